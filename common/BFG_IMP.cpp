/*
 * Prints text line by line on a QPrinter, keeping the vertical position itself. ImprimirCadena
 * applies the font settings and then hands over the text; the first line opens the document
 * through empezar, and terminar or the destructor closes it. Font settings are only stored in
 * m_font and take effect with the next line printed.
 */
#include "common/BFG_IMP.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <exception>

namespace BFG_IMP {

namespace {

// The metric-compatible families that stand in for the system's fonts.
QString familiaSustituta(const QString& name)
{
    const QString key = name.trimmed().toLower();
    if (key == QLatin1String("courier new") || key == QLatin1String("courier")) return QStringLiteral("Liberation Mono");
    if (key == QLatin1String("arial") || key == QLatin1String("ms sans serif")) return QStringLiteral("Liberation Sans");
    if (key == QLatin1String("times new roman") || key == QLatin1String("times")) return QStringLiteral("Liberation Serif");
    return name;
}

// Each step on its own: a failing one is skipped.
template <typename F>
void paso(F&& f)
{
    try {
        // Only exceptions derived from std::exception are swallowed; the setting a failed step
        // should have changed keeps its earlier value.
        f();
    } catch (const std::exception&) {
    }
}

} // namespace

// The printer is held by reference and must outlive this object, whose destructor may still end
// the painting on it.
ImpresoraQt::ImpresoraQt(QPrinter& printer) : m_printer(printer)
{
    m_font.setStyleHint(QFont::TypeWriter);
}

ImpresoraQt::~ImpresoraQt()
{
    terminar();
}

void ImpresoraQt::setEscalaTwips()
{
    // Positions are kept in device units and converted where needed; the
    // scale only matters to callers that place text themselves.
}

void ImpresoraQt::setFuenteTransparente(bool transparente)
{
    m_transparente = transparente;
    if (m_painter) m_painter->setBackgroundMode(transparente ? Qt::TransparentMode : Qt::OpaqueMode);
}

void ImpresoraQt::setModoFondoTransparente()
{
    setFuenteTransparente(true);
}

void ImpresoraQt::setFuente(const QString& nombre)
{
    m_nombre = nombre;
    m_font.setFamily(familiaSustituta(nombre));
}

QString ImpresoraQt::fuente() const
{
    const QString resolved = QFontInfo(m_font).family();
    // A substitute in use is reported under the requested name, so ImprimirCadena does not take
    // "Liberation Mono" for a failed "Courier new".
    if (resolved.compare(familiaSustituta(m_nombre), Qt::CaseInsensitive) == 0) return m_nombre;
    return resolved;
}

void ImpresoraQt::setTamano(double puntos)
{
    if (puntos > 0) m_font.setPointSizeF(puntos);
}

void ImpresoraQt::setNegrita(bool negrita)
{
    m_font.setBold(negrita);
}

bool ImpresoraQt::empezar()
{
    if (m_painter) return true;
    auto painter = std::make_unique<QPainter>();
    // m_painter is set only after begin succeeds, so a non-null one means an open document, and a
    // failed start is tried again at the next line.
    if (!painter->begin(&m_printer)) return false;
    m_painter = std::move(painter);
    m_y = 0;
    return true;
}

void ImpresoraQt::imprimirLinea(const QString& texto)
{
    if (!empezar()) return;
    // Binding the font to the printer makes its size and metrics follow the printer's resolution.
    QFont font(m_font, &m_printer);
    m_painter->setFont(font);
    m_painter->setBackgroundMode(m_transparente ? Qt::TransparentMode : Qt::OpaqueMode);
    const QFontMetricsF metrics(font, &m_printer);
    const double height = m_painter->viewport().height();
    // The test on m_y keeps a line taller than the page from ejecting an empty one.
    if (m_y > 0 && m_y + metrics.lineSpacing() > height) nuevaPagina();
    // drawText takes the baseline, hence the ascent added to the top of the line.
    m_painter->drawText(QPointF(0, m_y + metrics.ascent()), texto);
    m_y += metrics.lineSpacing();
}

void ImpresoraQt::nuevaPagina()
{
    if (!empezar()) return;
    m_printer.newPage();
    m_y = 0;
}

void ImpresoraQt::terminar()
{
    // A repeated call does nothing, so the destructor can follow an explicit one.
    if (!m_painter) return;
    m_painter->end();
    m_painter.reset();
}

void ImprimirCadena(iImpresora& impresora, bool booNegrita, const QString& strTexto, int32_t lngTamano)
{
    paso([&] { impresora.setEscalaTwips(); });
    paso([&] { impresora.setFuenteTransparente(true); });
    paso([&] { impresora.setFuente(QStringLiteral("Courier new")); });
    paso([&] { impresora.setTamano(lngTamano); });
    paso([&] { impresora.setNegrita(booNegrita); });
    paso([&] { impresora.setModoFondoTransparente(); });
    paso([&] {
        // If another font is reported back, size, name and weight are set again, each on its own.
        if (!impresora.fuente().trimmed().toUpper().startsWith(QLatin1String("COURIER NEW"))) {
            paso([&] { impresora.setTamano(lngTamano); });
            paso([&] { impresora.setFuente(QStringLiteral("Courier")); });
            paso([&] { impresora.setNegrita(booNegrita); });
        }
    });
    paso([&] { impresora.imprimirLinea(strTexto); });
}

} // namespace BFG_IMP
