/*
 * Prints text lines through a QPrinter, opening the document only when its first line arrives:
 * that line creates the printer, settles the destination and begins the painter, and later lines
 * reuse them until the document is ended. A held painter is what marks a document as open. The
 * process-wide printer sits in a function-local static, made on first request unless one was
 * installed before.
 */
#include "iImpresoraTexto.h"

#include "printengine/B_PRINTER.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

namespace formats {

namespace {

// The system's default printer through Qt, one document at a time.
class ImpresoraTextoQt : public iImpresoraTexto {
public:
    ~ImpresoraTextoQt() override { finalizarDocumento(); }

    void setFuente(const QString& nombre, double puntos) override
    {
        // "Courier New" is drawn with its metric twin.
        const QString familia =
            nombre.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Liberation Mono")
                                                                                     : nombre;
        m_fuente = QFont(familia);
        m_fuente.setStyleHint(QFont::TypeWriter);
        if (puntos > 0) m_fuente.setPointSizeF(puntos);
    }

    bool imprimirLinea(const QString& texto) override
    {
        // The user gave no name for this document's PDF: its lines are not
        // printed, and not reported one by one.
        if (m_cancelado) return true;
        if (!m_pintor) {
            m_impresora = std::make_unique<QPrinter>(QPrinter::HighResolution);
            // With no printer installed the whole document goes to one PDF
            // file the user names.
            m_destino = std::make_unique<printengine::B_PRINTER::DestinoImpresion>(*m_impresora, QString(),
                                                                                  QStringLiteral("C"), QString());
            if (!m_destino->booListo()) {
                m_destino.reset();
                m_cancelado = true;
                return true;
            }
            // The painter becomes a member only once begin succeeds; after a failure no document
            // counts as open and the next line starts over.
            auto pintor = std::make_unique<QPainter>();
            if (!pintor->begin(m_impresora.get())) {
                m_destino.reset();
                return false;
            }
            m_pintor = std::move(pintor);
            m_y = 0;
        }
        const QFont fuente(m_fuente, m_impresora.get());
        m_pintor->setFont(fuente);
        const QFontMetricsF medidas(fuente, m_impresora.get());
        // A line that would cross the bottom moves to a new page: with spacing 100 and height
        // 1050, the line at 1000 no longer fits. The m_y > 0 test lets a line taller than the page
        // be drawn at the top instead of leaving a blank page.
        if (m_y > 0 && m_y + medidas.lineSpacing() > m_pintor->viewport().height()) {
            if (!m_impresora->newPage()) return false;
            m_y = 0;
        }
        // drawText places the baseline, so the ascent is added to keep the line's top at m_y.
        m_pintor->drawText(QPointF(0, m_y + medidas.ascent()), texto);
        m_y += medidas.lineSpacing();
        return true;
    }

    bool finalizarDocumento() override
    {
        // Cleared before the early return, because a cancelled document never has a painter; the
        // next document asks for a destination again.
        m_cancelado = false;
        if (!m_pintor) return true;
        // Painting must end before the destination is finished; either step failing makes the
        // result false, but both are released.
        bool correcto = m_pintor->end();
        m_pintor.reset();
        if (m_destino && !m_destino->terminar()) correcto = false;
        m_destino.reset();
        return correcto;
    }

private:
    std::unique_ptr<QPrinter> m_impresora;
    std::unique_ptr<printengine::B_PRINTER::DestinoImpresion> m_destino;
    bool m_cancelado = false;
    std::unique_ptr<QPainter> m_pintor;
    QFont m_fuente;
    double m_y = 0;
};

std::unique_ptr<iImpresoraTexto>& instalada()
{
    static std::unique_ptr<iImpresoraTexto> impresora;
    return impresora;
}

} // namespace

iImpresoraTexto& impresoraTexto()
{
    auto& impresora = instalada();
    if (!impresora) impresora = std::make_unique<ImpresoraTextoQt>();
    return *impresora;
}

std::unique_ptr<iImpresoraTexto> setImpresoraTexto(std::unique_ptr<iImpresoraTexto> impresora)
{
    // Ownership of the old printer goes to the caller. Installing null makes the next
    // impresoraTexto() build the Qt default again.
    std::unique_ptr<iImpresoraTexto> anterior = std::move(instalada());
    instalada() = std::move(impresora);
    return anterior;
}

} // namespace formats
