#pragma once
// Tests of the print modules: a PDF read back with outside tools (pdfinfo
// for its pages, pdftotext -bbox for its words) against the boxes the page
// backgrounds draw for the values (the SVG rect whose id is "K_" and the
// counter). A background's twips land at x mm = twips*190/10755+6,
// y mm = twips*277/15755+9, as the PDF road places the values.

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>

namespace paginaspdf {

struct Palabra {
    QString texto;
    QRectF caja; // points, from the page's top left
};

inline QString ejecutar(const QString& programa, const QStringList& argumentos, int* salida = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    p.waitForFinished(120000);
    if (salida) *salida = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAll());
}

// The number of pages; -1 when the file is missing or unreadable.
inline int paginas(const QString& pdf)
{
    if (!QFile::exists(pdf)) return -1;
    const QRegularExpression re(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    const auto m = re.match(ejecutar(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The words of every page, as pdftotext -bbox lays them out.
inline QList<QList<Palabra>> palabras(const QString& pdf)
{
    QList<QList<Palabra>> out;
    QXmlStreamReader xml(ejecutar(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == QLatin1String("page")) out.append(QList<Palabra>());
        if (xml.name() != QLatin1String("word") || out.isEmpty()) continue;
        const auto a = xml.attributes();
        const QRectF caja(QPointF(a.value("xMin").toDouble(), a.value("yMin").toDouble()),
                          QPointF(a.value("xMax").toDouble(), a.value("yMax").toDouble()));
        out.last().append({xml.readElementText(), caja});
    }
    return out;
}

// The rects of a background whose id starts with p_strPrefijo, by the rest
// of the id, in points of the PDF page.
inline QMap<QString, QRectF> cajas(const QString& svg, const QString& p_strPrefijo = QStringLiteral("K_"))
{
    QMap<QString, QRectF> out;
    QFile f(svg);
    if (!f.open(QIODevice::ReadOnly)) return out;
    QXmlStreamReader xml(&f);
    const double pt = 72.0 / 25.4;
    auto mmX = [](double tw) { return tw * 190.0 / 10755.0 + 6.0; };
    auto mmY = [](double tw) { return tw * 277.0 / 15755.0 + 9.0; };
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("rect")) continue;
        const auto a = xml.attributes();
        const QString id = a.value("id").toString();
        if (!id.startsWith(p_strPrefijo)) continue;
        const double x = a.value("x").toDouble(), y = a.value("y").toDouble();
        const double w = a.value("width").toDouble(), h = a.value("height").toDouble();
        out.insert(id.mid(p_strPrefijo.size()),
                   QRectF(QPointF(mmX(x) * pt, mmY(y) * pt), QPointF(mmX(x + w) * pt, mmY(y + h) * pt)));
    }
    return out;
}

// The words of the page that lie wholly inside the box, in reading order.
inline QString textoEnCaja(const QList<Palabra>& pagina, const QRectF& caja)
{
    QStringList dentro;
    for (const Palabra& p : pagina)
        if (caja.contains(p.caja)) dentro << p.texto;
    return dentro.join(u' ');
}

} // namespace paginaspdf
