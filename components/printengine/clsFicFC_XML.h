#pragma once
// The common transmission format's page file: the print engine's file mode
// hands it the box lines of every printed page; at close it expands the
// list bookmarks, keeps only the first page of number 25, adds the
// reinvestment boxes and writes the ENVIO document under the page file's
// path. This is the writer the engine creates when a client names a
// common-format file.
//
// The page file is Windows-1252 text, one line a box element or bookmark;
// the finished document is ISO-8859-1.

#include "printengine/FamiliaMotor.h"
#include "platform/FileWriting.h"
#include "printengine/clsGeneradorFtoComun.h"
#include "printengine/clsInfoListasXML.h"
#include "printengine/iFicFC_XML.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <memory>

namespace printengine {

class clsFicFC_XML : public iFicFC_XML {
public:
    explicit clsFicFC_XML(FamiliaMotor familia = FamiliaMotor::General);
    // Finishes a document still open; deletes a file whose name it chose.
    ~clsFicFC_XML() override;
    clsFicFC_XML(const clsFicFC_XML&) = delete;
    clsFicFC_XML& operator=(const clsFicFC_XML&) = delete;

    std::shared_ptr<clsInfoListasXML> objInfoListasXML() const { return m_objInfoListasXML; }
    void objInfoListasXML(std::shared_ptr<clsInfoListasXML> o) { m_objInfoListasXML = std::move(o); }
    std::shared_ptr<clsGeneradorFtoComun> objGeneradorFtoComun() const { return m_objGeneradorFtoComun; }
    void objGeneradorFtoComun(std::shared_ptr<clsGeneradorFtoComun> o) { m_objGeneradorFtoComun = std::move(o); }
    QString strBD() const { return m_strBD; }
    void strBD(const QString& ruta) override { m_strBD = ruta; }
    QString strFichero() const { return m_strFichero; }

    // An empty name writes to a new temporary "PRNW" file, deleted when the
    // object goes (copy it out with booCopiar first).
    bool booCrear(const QString& p_strFichero, const ColeccionPtr& p_colValoresObjetoPropiedad) override;
    bool booEscribirRegistro(const QString& p_strRegistro);
    bool booEscribirColeccion(const QStringList& p_colRegistros) override;
    bool booCerrar() override;
    bool booCopiar(const QString& p_strDestino);

    QString strModelo() override;
    void ConversionZelvora_Comun(int32_t partida, int32_t secuencia, int32_t& partidaComun, int32_t& secuenciaComun,
                                 QString& tipoComun, QString& valorError) override;
    bool booListaRegistrada(const QString& clave) override;
    bool booAgregarDatosLista(const QString& lista, const ColeccionPtr& datos, int32_t numero) override;

    // Keeps the first page of number N of the page file only, and lets the
    // reinvestment generator add its boxes after the boxes that call them.
    bool booEliminarSegundasPaginasTFI(const QString& fichero, int32_t numeroPagina);

private:
    FamiliaMotor m_familia;
    std::shared_ptr<clsInfoListasXML> m_objInfoListasXML;
    std::shared_ptr<clsGeneradorFtoComun> m_objGeneradorFtoComun;
    QString m_strBD;
    bool m_booTemporal = false;
    QString m_strFichero;
    std::unique_ptr<platform::ReplacingFile> m_fichero;
    bool m_booAbierto = false;
};

// The engine's writer for a family; the general one is what the engine
// makes when no other factory is installed.
FabricaFicFC_XML fabricaFicFC_XML(FamiliaMotor familia);

} // namespace printengine
