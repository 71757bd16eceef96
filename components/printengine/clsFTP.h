#pragma once
// The download job through which saved documents fetch what they lack from
// the authority's FTP server: registered files (and optionally the one
// archive holding them all) are fetched in an F_FTP window when missing
// locally. When the transfer fails and an archive was registered, the
// archive is looked for in the "ZKL" folder of the installed programs that
// "ZKQ.INI" lists under the caller's program code.

#include "printengine/F_FTP.h"
#include "printengine/Utilidades.h"
#include "printengine/iGesDocZKQ.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace printengine {

class clsFTP : public iTrabajoFTP {
public:
    // The server's address without the scheme, the user and the password,
    // given by the job's client; handed only to the transfer window.
    QString strURL() const override { return m_strURL; }
    void setStrURL(const QString& v) { m_strURL = v; }
    QString strUsuario() const { return m_strUsuario; }
    void setStrUsuario(const QString& v) { m_strUsuario = v; }
    QString strPassword() const { return m_strPassword; }
    void setStrPassword(const QString& v) { m_strPassword = v; }

    void NuevaTransferencia() override;
    void AgregarArchivo(const QString& p_strNombreArchivo, const QString& p_strSubCarpetaFTP,
                        const QString& p_strCarpetaDestino, bool p_booFicheroComprimido) override;
    // p_booMostrarVentana shows the transfer window's status line.
    bool booRecuperarArchivos(bool p_booMostrarVentana, bool& p_booFTP_Realizado,
                              const QString& p_strCodigoProgramaLocal, ColeccionPtr& p_colErrores) override;
    int32_t lngNumArchivos() const { return int32_t(m_registro.archivos.size()); }
    void GuardarInformeErrores(const QString& p_strFichero = QString());
    bool booLocalizarLibreriaEnProgramaAyuda(const QString& p_strCodigo, const QString& p_strLibreria,
                                             ColeccionPtr& p_colErrores);

    // The job's own error lines: those of its last failed transfer, kept for
    // GuardarInformeErrores.
    const QStringList& colErrores() const { return m_errores; }
    // Seconds one step of the server dialogue may take.
    int lngSegundosLimite = 30;

    // The candidate folders for a program code, in the order they are tried.
    static QStringList colCarpetasCandidatas(const QString& p_strCodigo);
    // Where the error report goes when no name is given.
    static QString strFicheroErroresDefecto();

private:
    QString m_strURL, m_strUsuario, m_strPassword;
    RegistroArchivos m_registro;
    QStringList m_errores;
};

} // namespace printengine
