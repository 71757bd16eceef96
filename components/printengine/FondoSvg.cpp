/*
 * Draws an SVG background in two passes: separarTextos takes the text elements out of the file
 * into a list and leaves the rest as a smaller SVG in memory, then booDibujarFondoSvg renders that
 * SVG and draws the texts over it. Texts therefore end up above all shapes, whatever their order
 * in the file.
 */
#include "printengine/FondoSvg.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace printengine {

namespace {

// One text element in the SVG's own units; punto is the start, middle or end of its baseline,
// depending on ancla.
struct TextoFondo {
    QPointF punto;
    QString texto;
    QString familia;
    double tamano = 0;
    bool negrita = false;
    QString ancla;
};

// Copies the file token by token and diverts each text element into textos. On false, sinTextos
// and textos may be partly filled and only error is of use.
bool separarTextos(const QString& ruta, QByteArray& sinTextos, QList<TextoFondo>& textos, QString& error)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        error = f.errorString();
        return false;
    }
    QXmlStreamReader r(&f);
    QXmlStreamWriter w(&sinTextos);
    // Used for texts that name no family; a font-family on the svg element replaces it for the
    // texts that follow.
    QString familiaRaiz = QStringLiteral("Liberation Sans");
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("text")) {
            const QXmlStreamAttributes a = r.attributes();
            for (const auto& at : a) {
                static const QStringList admitidos{"x", "y", "font-size", "font-weight", "font-family", "text-anchor", "fill"};
                // Anything else, such as a transform, would be lost without notice when drawing,
                // so the file is refused instead.
                if (!admitidos.contains(at.qualifiedName().toString())) {
                    error = QStringLiteral("text attribute '%1' cannot be drawn as text").arg(at.qualifiedName().toString());
                    return false;
                }
            }
            TextoFondo t;
            t.punto = QPointF(a.value(QLatin1String("x")).toDouble(), a.value(QLatin1String("y")).toDouble());
            t.familia = a.hasAttribute(QLatin1String("font-family")) ? a.value(QLatin1String("font-family")).toString()
                                                                     : familiaRaiz;
            t.tamano = a.value(QLatin1String("font-size")).toDouble();
            t.negrita = a.value(QLatin1String("font-weight")) == QLatin1String("bold");
            t.ancla = a.value(QLatin1String("text-anchor")).toString();
            // Reads through the closing tag, so neither end of the element reaches the writer. A
            // nested element raises an error in the reader.
            t.texto = r.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
            // A missing or unreadable font-size converts to 0 and is refused here too.
            if (r.hasError() || t.tamano <= 0) {
                error = QStringLiteral("a text must be plain and have a font-size");
                return false;
            }
            textos << t;
            continue;
        }
        if (r.isStartElement() && r.name() == QLatin1String("svg")
            && r.attributes().hasAttribute(QLatin1String("font-family")))
            familiaRaiz = r.attributes().value(QLatin1String("font-family")).toString();
        if (!r.isStartDocument() && !r.isEndDocument()) w.writeCurrentToken(r);
    }
    if (r.hasError()) {
        error = r.errorString();
        return false;
    }
    return true;
}

} // namespace

bool booDibujarFondoSvg(QPainter& pintor, const QString& ruta, const QRectF& destino, QString* error)
{
    QString motivo;
    QByteArray sinTextos;
    QList<TextoFondo> textos;
    bool ok = separarTextos(ruta, sinTextos, textos, motivo);
    QSvgRenderer svg;
    if (ok && !svg.load(sinTextos)) {
        motivo = QStringLiteral("not a readable SVG");
        ok = false;
    }
    const QRectF caja = svg.viewBoxF();
    // An empty viewBox would mean dividing by zero in the scale below.
    if (ok && caja.isEmpty()) {
        motivo = QStringLiteral("the SVG has no size");
        ok = false;
    }
    if (!ok) {
        if (error) *error = motivo;
        return false;
    }
    svg.render(&pintor, destino);
    pintor.save();
    pintor.translate(destino.topLeft());
    // Maps SVG units to the target as Qt Svg does; the shift by the box's corner applies to a
    // point first. With box (10, 20, 200 x 100) and target (50, 60, 400 x 300), the point (110,
    // 70) goes to (100, 50), then (200, 150), then (250, 210).
    pintor.scale(destino.width() / caja.width(), destino.height() / caja.height());
    pintor.translate(-caja.topLeft());
    pintor.setPen(Qt::black);
    for (const TextoFondo& t : textos) {
        QFont fuente(t.familia);
        // Pixel sizes are whole and must be above zero: 10.4 becomes 10, and 0.3 is raised to 1.
        fuente.setPixelSize(qMax(1, qRound(t.tamano)));  // user units
        fuente.setBold(t.negrita);
        pintor.setFont(fuente);
        double x = t.punto.x();
        // Measured for the device being painted, since widths can differ between devices. With x =
        // 100 and a width of 30, "end" starts at 70 and "middle" at 85.
        const double ancho = QFontMetricsF(fuente, pintor.device()).horizontalAdvance(t.texto);
        if (t.ancla == QLatin1String("end")) x -= ancho;
        else if (t.ancla == QLatin1String("middle")) x -= ancho / 2;
        pintor.drawText(QPointF(x, t.punto.y()), t.texto);
    }
    pintor.restore();
    return true;
}

} // namespace printengine
