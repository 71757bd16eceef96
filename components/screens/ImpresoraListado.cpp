#include "screens/ImpresoraListado.h"

#include <QPageLayout>

namespace screens {

namespace {

std::unique_ptr<iImpresoraListado>& instalada()
{
    static std::unique_ptr<iImpresoraListado> impresora;
    return impresora;
}

// The system's default printer, made on first use when none is installed.
std::unique_ptr<iImpresoraListado>& predeterminada()
{
    static std::unique_ptr<iImpresoraListado> impresora;
    return impresora;
}

} // namespace

ImpresoraListadoQt::ImpresoraListadoQt(const QString& rutaPdf)
    : m_printer(QPrinter::HighResolution), m_impresora(m_printer)
{
    if (!rutaPdf.isEmpty()) {
        m_pdf = std::make_unique<platform::ReplacingFile>(rutaPdf);
        m_printer.setOutputFormat(QPrinter::PdfFormat);
        // Should the name's folder refuse a new file, the printer's own
        // failure to open it is what the listing reports.
        m_printer.setOutputFileName(m_pdf->openForPath());
    }
}

ImpresoraListadoQt::~ImpresoraListadoQt()
{
    terminar();
}

void ImpresoraListadoQt::terminar()
{
    m_impresora.terminar();
    if (m_pdf) m_pdf->commitIfWritten();
    m_pdf.reset();
}

void ImpresoraListadoQt::setHorizontal(bool horizontal)
{
    m_printer.setPageOrientation(horizontal ? QPageLayout::Landscape : QPageLayout::Portrait);
}

iImpresoraListado& impresoraListado()
{
    if (instalada()) return *instalada();
    if (!predeterminada()) predeterminada() = std::make_unique<ImpresoraListadoQt>();
    return *predeterminada();
}

std::unique_ptr<iImpresoraListado> setImpresoraListado(std::unique_ptr<iImpresoraListado> impresora)
{
    std::unique_ptr<iImpresoraListado> anterior = std::move(instalada());
    instalada() = std::move(impresora);
    return anterior;
}

bool booImpresoraListadoInstalada() { return bool(instalada()); }

} // namespace screens
