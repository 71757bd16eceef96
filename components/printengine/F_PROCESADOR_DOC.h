#pragma once
// The print-to-file processor of a file-mode copy: records the document's
// pages, backgrounds and values as a print-record file in the run's
// temporary folder, and copies the pictures that values name into it.

#include "printengine/B_FUN_IMAGEN.h"
#include "printengine/iFicFC_XML.h"

#include <QHash>
#include <QString>
#include <memory>

namespace printengine {

class ClsProcesadorImpresion;
class clsDocPDF;

// The print-record files whose pages were all drawn into a PDF document as
// they were finished, by file path: sending one to that document draws
// nothing more.
using FicherosDibujados = QHash<QString, clsDocPDF*>;

class F_PROCESADOR_DOC {
public:
    F_PROCESADOR_DOC() = default;
    ~F_PROCESADOR_DOC();
    F_PROCESADOR_DOC(const F_PROCESADOR_DOC&) = delete;
    F_PROCESADOR_DOC& operator=(const F_PROCESADOR_DOC&) = delete;
    bool booModoGeneracionFicXML() const { return m_xml != nullptr; }
    QString strFicheroDOC() const;
    bool booIniciarDOC(const QString& p_strCarpetaTMP, const QString& p_strTipoEjemplar,
                       const QString& p_strReferenciaDocumento, int32_t p_lngModoSalida,
                       ClsProcesadorImpresion* p_objPi, const QString& p_strFicheroImpresionXML,
                       const ColeccionPtr& p_colValoresObjetoPropiedad);
    void NuevaPagina();
    void FinDocumento();
    bool booCargarPreimpreso(const QString& p_strFileImagen, const QString& p_strNumHoja,
                             const QString& p_strDescripcion, const QString& p_strOrientacion,
                             const QString& p_strEspecial, const QString& p_strIdentificativo,
                             const QString& p_strIdPagFtoComun);
    bool booImprimirValor(int32_t p_lngX, int32_t p_lngY, const QString& p_strValor, QString p_strTipo,
                          const QString& p_strPartida_Contador, int32_t p_lngPartida_Secuencia, bool p_booPruebas,
                          int32_t p_lngPartida_Numero, const QString& p_strPartida_Tipo,
                          const QString& p_strListaMarca, const QString& p_strListaID, const QString& p_strListaTipo,
                          const QString& p_strListaFtoComun, bool p_booTest, int32_t p_lngNumBarra,
                          const QString& p_strTag);
    bool booGuardarPagina();
    void Cerrar();
    // Each page from now on is also drawn into pdf once saved; when the
    // document ends whole, its file is entered in dibujados.
    void DibujarPaginasEn(clsDocPDF* pdf, const std::shared_ptr<FicherosDibujados>& dibujados);
    // A file's key in FicherosDibujados.
    static QString strClaveDibujado(const QString& ruta);

    QString strCarpeta() const { return m_carpeta; }
    // A page failed to save: the document is incomplete, and FinDocumento
    // removes the print-record file rather than leave a partial document.
    bool booErrorGuardado() const { return m_errorGuardado; }

private:
    QString strCrearImagenTemporal(const QString& ruta);

    QString m_carpeta;
    ClsProcesadorImpresion* m_pi = nullptr;
    ColeccionPtr m_propiedadesDoc;
    bool m_pendiente = false;
    std::unique_ptr<B_FUN_IMAGEN::PaginaCompuesta> m_pagina;
    int32_t m_paginas = 0;
    EscritorFichero m_fichero;
    int32_t m_imagenes = 0;
    bool m_errorGuardado = false;
    std::unique_ptr<iFicFC_XML> m_xml;
    clsDocPDF* m_pdf = nullptr;
    std::shared_ptr<FicherosDibujados> m_dibujados;
};

} // namespace printengine
