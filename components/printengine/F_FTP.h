#pragma once
// The strip that fetches files from an FTP server into local folders: it
// fetches only the files missing locally (or, when one was registered, the
// single archive that holds them all), creates missing local folders, checks
// that each file arrived and keeps timestamped error lines. Used by clsFTP,
// one window per transfer.

#include "printengine/ctlFTP.h"

#include <QList>
#include <QStringList>
#include <QWidget>
#include <optional>

class QLabel;

namespace printengine {

// The files registered for one transfer, in order, and at most one archive
// that holds them all (a later archive replaces an earlier one).
struct RegistroArchivos {
    struct Entrada {
        QString archivo, carpetaServidor, carpetaLocal;
        QString strRutaLocal() const;
    };
    QList<Entrada> archivos;
    std::optional<Entrada> comprimido;
    void Agregar(const QString& p_strArchivo, const QString& p_strServidor, const QString& p_strLocal,
                 bool p_booComprimido);
    void Vaciar();
};

class F_FTP : public QWidget {
    Q_OBJECT
public:
    explicit F_FTP(QWidget* parent = nullptr);
    ~F_FTP() override;

    // Given by the job's caller; shown nowhere, handed only to the control.
    QString strURL;
    QString strUsuario;
    QString strPassword;

    void Mostrar();
    void Descargar();
    void AgregarArchivo(const QString& p_strArchivo, const QString& p_strSubRutaFTP, const QString& p_strRutaDestino,
                        bool p_booComprimido);
    bool booTransferirArchivos(bool p_booForzarTransferencia, bool& p_booFTP_Realizado);

    const QStringList& colErrores() const { return m_errores; }
    bool booProcesoCorrecto() const { return m_errores.isEmpty(); }

    // Seconds one step of the server dialogue may take.
    int lngSegundosLimite = 30;

    QLabel* lblMensaje() const { return m_lblMensaje; }
    ctlFTP& control() { return m_ctl; }

    // A server folder as sent after "CD ": trimmed, "\" when empty, with a
    // leading "\".
    static QString strCarpetaServidor(const QString& p_strSubRuta);

private:
    using Entrada = RegistroArchivos::Entrada;
    bool booEjecutar(int p_intTipo, const QString& p_strComando);
    void AgregarError(const QString& p_strTexto);
    void Mensaje(const QString& p_strTexto);

    RegistroArchivos m_registro;
    QStringList m_errores;
    bool m_mostrado = false;
    QLabel* m_img[2];
    QLabel* m_lblMensaje;
    ctlFTP m_ctl;
};

} // namespace printengine
