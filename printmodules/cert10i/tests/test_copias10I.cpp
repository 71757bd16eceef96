// Printed copies of the real KWP10I15 program on the PDF road, read back
// with outside tools: qpdf checks the document, pdfinfo counts its pages and
// pdftotext -bbox finds every value inside the box the page background
// draws for it (the SVG rect whose id is "K_" and the value's counter).

#include "Prueba10I.h"

#include "platform/Folders.h"

#include <QFile>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using prueba10i::Ficheros10I;

namespace {

struct Palabra {
    QString texto;
    QRectF caja; // points, from the page's top left
};

QString ejecutarHerramienta(const QString& programa, const QStringList& argumentos, int* salida = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    p.waitForFinished(60000);
    if (salida) *salida = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAll());
}

int paginasPdf(const QString& pdf)
{
    const QRegularExpression re(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    const auto m = re.match(ejecutarHerramienta(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The words of every page, as pdftotext -bbox lays them out.
QList<QList<Palabra>> palabrasPdf(const QString& pdf)
{
    QList<QList<Palabra>> paginas;
    QXmlStreamReader xml(ejecutarHerramienta(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == QLatin1String("page")) paginas.append(QList<Palabra>());
        if (xml.name() != QLatin1String("word") || paginas.isEmpty()) continue;
        const auto a = xml.attributes();
        const QRectF caja(QPointF(a.value("xMin").toDouble(), a.value("yMin").toDouble()),
                          QPointF(a.value("xMax").toDouble(), a.value("yMax").toDouble()));
        paginas.last().append({xml.readElementText(), caja});
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return paginas;
}

// The boxes of a page background, by counter, in points of the PDF page
// (the background's twips land at x mm = twips*190/10755+6, y mm =
// twips*277/15755+9).
QMap<int, QRectF> cajasFondo(const QString& svg)
{
    QMap<int, QRectF> cajas;
    QFile f(svg);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << svg.toStdString();
    QXmlStreamReader xml(&f);
    const double pt = 72.0 / 25.4;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("rect")) continue;
        const auto a = xml.attributes();
        const QString id = a.value("id").toString();
        if (!id.startsWith(QLatin1String("K_"))) continue;
        const double x = a.value("x").toDouble(), y = a.value("y").toDouble();
        const double w = a.value("width").toDouble(), h = a.value("height").toDouble();
        auto mmX = [](double tw) { return tw * 190.0 / 10755.0 + 6.0; };
        auto mmY = [](double tw) { return tw * 277.0 / 15755.0 + 9.0; };
        cajas.insert(id.mid(2).toInt(), QRectF(QPointF(mmX(x) * pt, mmY(y) * pt), QPointF(mmX(x + w) * pt, mmY(y + h) * pt)));
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return cajas;
}

// The words of the page that lie wholly inside the box, in reading order:
// the printed value (below the box's caption), or the caption.
constexpr double kPuntosCaption = 4.0 * 72.0 / 25.4; // the caption's band: 4 mm
QString textoEnCaja(const QList<Palabra>& pagina, const QRectF& caja, bool booCaption = false)
{
    QStringList dentro;
    for (const Palabra& p : pagina) {
        if (!caja.contains(p.caja)) continue;
        if ((p.caja.top() < caja.top() + kPuntosCaption) == booCaption) dentro << p.texto;
    }
    return dentro.join(u' ');
}

QString rutaFondo(const QString& nombre)
{
    return platform::joinPath(platform::programFolder(), QStringLiteral("M10I/_WMF/") + nombre);
}

// A certificate with its own recipient and amounts (hundredths).
QStringList certificado(Ficheros10I& f, const QString& nif, int importe, int retencion)
{
    QStringList lineas = f.certificado(nif);
    for (QString& l : lineas) {
        if (!l.startsWith(QLatin1String("P00IM"))) continue;
        const int partida = l.mid(5, 5).toInt();
        if (partida == 121) l = f.caja(QStringLiteral("P00IM"), 121, {QStringLiteral("+"), qint32(importe)});
        if (partida == 122) l = f.caja(QStringLiteral("P00IM"), 122, {QStringLiteral("+"), qint32(retencion)});
    }
    return lineas;
}

} // namespace

TEST(Copias10I, GoodCertificatesPrintEachCopyWithEveryValueInItsBox)
{
    Ficheros10I f;
    // Good; a box amount of 15 characters (the certificate fails); good.
    QStringList malo = f.certificado(QStringLiteral("87654321X"));
    for (QString& l : malo)
        if (l.startsWith(QLatin1String("P00IM")) && l.mid(5, 5).toInt() == 121) l.chop(1);
    f.escribirDatos(certificado(f, "12345678Z", 100000, 19000) + malo + certificado(f, "00000000T", 250000, 47500));
    f.escribirParametros({{"COPIASINTERESADO", "2"}});
    ASSERT_EQ(f.ejecutar(), 0);
    EXPECT_EQ(f.resumen(), QStringList({"094/MEN/0", "098/MEN/1", "186/GRV/2", "099/MEN/2", "098/MEN/3", "102/MEN/0"}));

    int rc = -1;
    const QString qpdf = ejecutarHerramienta(QStringLiteral("qpdf"), {QStringLiteral("--check"), f.pdf()}, &rc);
    EXPECT_EQ(rc, 0) << qpdf.toStdString();
    ASSERT_EQ(paginasPdf(f.pdf()), 4); // two copies of each good certificate

    const QMap<int, QRectF> cajas = cajasFondo(rutaFondo(QStringLiteral("10I01C.SVG")));
    const QList<QList<Palabra>> paginas = palabrasPdf(f.pdf());
    ASSERT_EQ(paginas.size(), 4);
    struct Esperado {
        QString nif, importe, retencion;
    };
    const Esperado certificados[] = {{"12345678Z", "1.000,00", "190,00"}, {"00000000T", "2.500,00", "475,00"}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        const Esperado& e = certificados[i / 2];
        const QList<Palabra>& pagina = paginas[i];
        const QMap<int, QString> valores = {
            {301, "B95000006"},  {302, "ZELVORA ALOKAIRUAK SL"}, {304, "NAGUSIA"},     {310, "BILBAO"},
            {313, "48001"},      {501, e.nif},                   {502, "ETXEBERRIA GARCIA ANE"},
            {801, "2015"},       {807, "01/01/2015"},            {808, "31/12/2015"}, {803, e.importe},
            {804, e.retencion},  {902, "BILBAO, 15 ENERO 2016"},
        };
        for (auto it = valores.begin(); it != valores.end(); ++it) {
            ASSERT_TRUE(cajas.contains(it.key())) << it.key();
            EXPECT_EQ(textoEnCaja(pagina, cajas[it.key()]), it.value()) << "K_" << it.key();
        }
        EXPECT_FALSE(textoEnCaja(pagina, cajas[903]).isEmpty()) << "copy mark";
        EXPECT_FALSE(textoEnCaja(pagina, cajas[901]).isEmpty()) << "version";
        for (const Palabra& p : pagina) EXPECT_NE(p.texto, "87654321X");
    }
}

TEST(Copias10I, CopyCountLanguageAndMarks)
{
    struct Caso {
        const char* nombre;
        QMap<QString, QString> parametros;
        int paginas; // -1: no document at all
    };
    const QList<Caso> casos = {
        {"COP_INT abc prints nothing", {{"COPIASINTERESADO", "abc"}}, -1},
        {"COP_INT 0 prints nothing", {{"COPIASINTERESADO", "0"}}, -1},
        {"lower-case marks are no marks", {{"PREVISUALIZAR", "x"}, {"SOLO_UN_DOC", "x"}}, 1},
        {"a preview with nobody at the screen never waits", {{"PREVISUALIZAR", "X"}, {"SOLO_UN_DOC", "X"}}, 1},
        {"Basque run", {{"IDIOMA", "E"}, {"COPIASINTERESADO", "3"}}, 3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Ficheros10I f;
        f.escribirDatos(f.certificado());
        f.escribirParametros(c.parametros);
        ASSERT_EQ(f.ejecutar(), 0);
        // Printing nothing is no failure: the certificate is still processed.
        EXPECT_EQ(f.resumen(), QStringList({"094/MEN/0", "098/MEN/1", "102/MEN/0"}));
        if (c.paginas < 0) {
            EXPECT_FALSE(QFile::exists(f.pdf()));
            continue;
        }
        ASSERT_EQ(paginasPdf(f.pdf()), c.paginas);
        // The copy mark in the run's language.
        const bool euskera = c.parametros.value("IDIOMA") == QLatin1String("E");
        auto consulta = f.db().prepare(QStringLiteral("SELECT %1 FROM MI_MENSAJES WHERE TIPO = 'MEN' AND CODIGO = '146'")
                                           .arg(euskera ? "DES_EUS" : "DES_CAS"));
        ASSERT_TRUE(consulta.next());
        const QString marca = consulta.value(0).toString().trimmed();
        consulta.reset();
        ASSERT_FALSE(marca.isEmpty());
        const QMap<int, QRectF> cajas = cajasFondo(rutaFondo(euskera ? "10I01E.SVG" : "10I01C.SVG"));
        // The copy mark in its box, on the background of the run's language.
        for (const QList<Palabra>& pagina : palabrasPdf(f.pdf())) {
            EXPECT_EQ(textoEnCaja(pagina, cajas[903]), marca);
            EXPECT_EQ(textoEnCaja(pagina, cajas[903], true), euskera ? "Alea" : "Ejemplar");
        }
    }
}
