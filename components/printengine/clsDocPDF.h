#pragma once
// The engine's PDF document: pages copied from a template PDF, values
// written at millimetre positions, saved under the assigned name. Wraps one
// instance of the PDF component (platform::PdfDocument).

#include "platform/PdfDocument.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace printengine {

class clsDocPDF {
public:
    clsDocPDF();

    bool booIniciado() const { return m_iniciado; }
    QString strNombreFicheroPDF() const { return m_nombre; }
    int32_t lngNumPaginas() const { return m_paginas; }
    bool booIniciarDocumento(const QString& p_strBiblioteca);
    bool booGenerarDocumentoPDF_Como(const QString& p_strNombre, bool p_booAbrir);
    bool booGenerarDocumentoPDF(bool p_booAbrir);
    void AsignarNombreFichero(const QString& p_strNombre) { m_nombre = p_strNombre; }
    void ReNew();
    // Asked while the document is written (see platform::PdfDocument::save):
    // a long save lets the caller's window through; false stops it, nothing
    // is written and booGuardadoCancelado says so.
    std::function<bool()> fnSeguirGuardando;
    bool booGuardadoCancelado() const { return m_guardadoCancelado; }

    // Engine-internal.
    bool booNuevaPagina(const QString& orientacion, int32_t pagina);
    QString strCodigoBiblioteca;
    platform::PdfDocument* objComponentePDF() const { return m_componente.get(); }

private:
    bool boo_GenerarDocumentoPDF(const QString& ruta, bool abrir);

    std::unique_ptr<platform::PdfDocument> m_componente;
    QString m_plantilla;
    bool m_iniciado = false;
    QString m_nombre;
    int32_t m_paginas = 0;
    bool m_guardadoCancelado = false;
};

// The component check and the record of its failures in ZKQ.INI.
namespace B_IMPRESION_PDF {
bool booTestLibreriaPdfCom();
void RegistrarErrorZKQ_INI(const QString& texto);
} // namespace B_IMPRESION_PDF

} // namespace printengine
