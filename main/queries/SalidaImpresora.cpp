#include "queries/SalidaImpresora.h"

#include "platform/FileWriting.h"

#include <QFontMetrics>

#include <cmath>

namespace queries {

SalidaImpresora::SalidaImpresora(bool apaisado, int puntos, const QString& rutaPdf)
    : m_printer(QPrinter::HighResolution)
{
    if (!rutaPdf.isEmpty()) {
        m_pdf = std::make_unique<platform::ReplacingFile>(rutaPdf);
        m_printer.setOutputFormat(QPrinter::PdfFormat);
        m_printer.setOutputFileName(m_pdf->openForPath());
    }
    m_printer.setPageOrientation(apaisado ? QPageLayout::Landscape : QPageLayout::Portrait);
    m_printer.setFullPage(false);
    m_fuente = QFont(QStringLiteral("Courier New"));
    m_fuente.setStyleHint(QFont::Monospace);
    m_fuente.setFixedPitch(true);
    m_fuente.setPointSizeF(puntos);
}

SalidaImpresora::~SalidaImpresora()
{
    if (m_painter.isActive()) m_painter.end();
    if (m_pdf) m_pdf->commitIfWritten();
}

int SalidaImpresora::intLineasPagina()
{
    const QFontMetrics fm(m_fuente, &m_printer);
    const double alto = m_printer.pageRect(QPrinter::DevicePixel).height();
    // Rounded to the nearest line, halves to even.
    return int(std::nearbyint(alto / double(fm.height())));
}

bool SalidaImpresora::booAltaCalidad() { return m_printer.resolution() >= 1200; }

bool SalidaImpresora::booIniciar()
{
    if (m_painter.isActive()) return true;
    if (!m_painter.begin(&m_printer)) return false;
    m_painter.setFont(m_fuente);
    m_y = 0;
    return true;
}

void SalidaImpresora::Linea(const QString& texto)
{
    // A line that cannot be printed is dropped.
    if (!booIniciar()) return;
    const QFontMetrics fm(m_painter.font(), &m_printer);
    m_painter.drawText(0, m_y + fm.ascent(), texto);
    m_y += fm.height();
}

bool SalidaImpresora::booNuevaPagina()
{
    if (!booIniciar()) return false;
    m_y = 0;
    return m_printer.newPage();
}

bool SalidaImpresora::booTerminar()
{
    if (!booIniciar()) return false;
    const bool ok = m_painter.end();
    if (m_pdf) m_pdf->commitIfWritten();
    m_pdf.reset();
    return ok;
}

} // namespace queries
