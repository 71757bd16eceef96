#pragma once
// The saved-document manager: opens a ".zkq" file (or its ".zkx" variant,
// whose print records travel as XML), unpacks and decodes it, reads its
// documents into clsDocZKQ objects and makes sure every page image is in the
// template library, copying it from the file or fetching what is missing
// with the FTP job. It also holds what the saved documents, the container
// reader, the library archives and the viewer window need from the client.
//
// Every library path is built from names the file gives (document code,
// version, image name); a document with a name that could lead outside the
// library is refused and nothing of it is written.

#include "printengine/B_DOCZKQ.h"
#include "printengine/Utilidades.h"
#include "printengine/iGesDocZKQ.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace printengine {

class ClsProcesadorImpresion;
class clsDocZKQ;

using DocumentosZKQ = QList<std::shared_ptr<clsDocZKQ>>;

class clsGesDocZKQ : public iGesDocZKQ, public iDescompresorBiblioteca {
public:
    clsGesDocZKQ();

    // The client's objects are not owned: each must outlive the manager's
    // use of it.
    iServicioFicheros* objInterfaz() const override { return m_objInterfaz; }
    void setObjInterfaz(iServicioFicheros* v) { m_objInterfaz = v; }
    platform::sql::Database* objDTB() const override { return m_objDTB; }
    void setObjDTB(platform::sql::Database* v) { m_objDTB = v; }
    std::shared_ptr<iTrabajoFTP> objFTP() const override { return m_objFTP; }
    void setObjFTP(std::shared_ptr<iTrabajoFTP> v) { m_objFTP = std::move(v); }
    ClsProcesadorImpresion* objPI() const { return m_objPI; }
    void setObjPI(ClsProcesadorImpresion* v) { m_objPI = v; }
    QString strBiblioteca() const override { return m_strBiblioteca; }
    void setStrBiblioteca(const QString& v) { m_strBiblioteca = v; }
    QString strArchivoINI() const { return m_strArchivoINI; }
    void setStrArchivoINI(const QString& v) { m_strArchivoINI = v; }
    bool booLogActivo() const { return m_booLogActivo; }
    void setBooLogActivo(bool v) { m_booLogActivo = v; }

    // Unpacks a library archive into a version folder: only the archive's
    // own members are decoded and put in place, each replaced only when its
    // content differs.
    bool booDescomprimirCarpeta(const QString& p_strArchivo, const QString& p_strCarpetaDestino,
                                ColeccionPtr& p_colErrores) override;
    bool booDescomprimir(const QString& p_strArchivo, const QString& p_strDestino, ColeccionPtr& p_colErrores);
    // Reads every document of a saved-document file into p_colDocumentos (a
    // new list); on failure it holds the documents completed before it.
    bool booCargar(const QString& p_strArchivo, DocumentosZKQ& p_colDocumentos);
    // Shows the file (or, when it cannot be opened, the blank document) in
    // the viewer window and returns when the window closes.
    void PrevisualizarDocumento(const QString& p_strDocumento, const QString& p_strDocumentoBlanco);

    bool booGestionarComprimidoBiblioteca(bool p_booTransferencia, const QString& p_strBiblioteca,
                                          const QString& p_strCodigo, const QString& p_strVersion,
                                          ColeccionPtr& p_colLog) override;

private:
    bool booCargarDeFicheroZKQ(const QString& p_strFichero, DocumentosZKQ& p_colDocumentos, ColeccionPtr& p_colLog);
    bool booCargarDeColeccionZKQ(const QStringList& p_colRegsRIM, DocumentosZKQ& p_colDocumentos,
                                 const QString& p_strBiblioteca, const ColeccionPtr& p_colArchivosWMF,
                                 const ColeccionPtr& p_colVariables, ColeccionPtr& p_colLog);
    bool booCargarDeFicheroXML(const QString& p_strFichero, DocumentosZKQ& p_colDocumentos, ColeccionPtr& p_colLog);
    QString strTipoSeccionPrincipal(const QString& p_strLinea) const;
    static void DescomponerCampoHTML(const QString& p_strLinea, QString& p_strNombre, QString& p_strValor);
    bool booLocalizarPreimpresos(const clsDocZKQ& p_objDoc, std::shared_ptr<iTrabajoFTP> p_objFTP,
                                 ColeccionPtr& p_colLog);

    iServicioFicheros* m_objInterfaz = nullptr;
    platform::sql::Database* m_objDTB = nullptr;
    std::shared_ptr<iTrabajoFTP> m_objFTP;
    ClsProcesadorImpresion* m_objPI = nullptr;
    QString m_strBiblioteca;
    QString m_strArchivoINI;
    bool m_booLogActivo = false;
    QStringList m_colSeccionesPrincipales;
};

} // namespace printengine
