#include "screens/ImpresoraListado.h"

#include <QPageLayout>

namespace screens {

namespace {

std::unique_ptr<iImpresoraListado>& instalada()
{
    static std::unique_ptr<iImpresoraListado> impresora;
    return impresora;
}

} // namespace

ImpresoraListadoQt::ImpresoraListadoQt(const QString& rutaPdf)
    : m_printer(QPrinter::HighResolution), m_impresora(m_printer)
{
    if (!rutaPdf.isEmpty()) {
        m_printer.setOutputFormat(QPrinter::PdfFormat);
        m_printer.setOutputFileName(rutaPdf);
    }
}

ImpresoraListadoQt::~ImpresoraListadoQt()
{
    m_impresora.terminar();
}

void ImpresoraListadoQt::setHorizontal(bool horizontal)
{
    m_printer.setPageOrientation(horizontal ? QPageLayout::Landscape : QPageLayout::Portrait);
}

iImpresoraListado& impresoraListado()
{
    if (!instalada()) instalada() = std::make_unique<ImpresoraListadoQt>();
    return *instalada();
}

std::unique_ptr<iImpresoraListado> setImpresoraListado(std::unique_ptr<iImpresoraListado> impresora)
{
    std::unique_ptr<iImpresoraListado> anterior = std::move(instalada());
    instalada() = std::move(impresora);
    return anterior;
}

} // namespace screens
