#include "platform/PdfDocument.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString ejecutar(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(60000)) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST(PdfDocument, PagesKeepTheirOrderSizeAndTextAcrossManyPages)
{
    // Enough pages that the page tree is not a trivial one; each page's
    // text and size must still be its own, in the order added.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    platform::PdfDocument pdf;
    const int paginas = 60;
    for (int n = 1; n <= paginas; ++n) {
        pdf.setOrientation(n % 7 == 0 ? 2 : 1);
        ASSERT_TRUE(pdf.addPage()) << pdf.lastError().toStdString();
        ASSERT_TRUE(pdf.selectFont(QStringLiteral("Courier"), 10));
        ASSERT_TRUE(pdf.writeText(20, 20, QStringLiteral("HOJA %1").arg(n, 3, 10, QLatin1Char('0'))));
        ASSERT_EQ(pdf.pageCount(), n);
    }
    const QString ruta = dir.filePath(QStringLiteral("paginas.pdf"));
    ASSERT_TRUE(pdf.save(ruta)) << pdf.lastError().toStdString();
    EXPECT_EQ(pdf.pageCount(), paginas);

    QProcess check;
    check.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), ruta});
    ASSERT_TRUE(check.waitForFinished(60000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
    const QStringList textos =
        ejecutar(QStringLiteral("pdftotext"), {ruta, QStringLiteral("-")}).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GE(textos.size(), paginas);
    for (int n = 1; n <= paginas; ++n)
        EXPECT_EQ(textos[n - 1].trimmed(), QStringLiteral("HOJA %1").arg(n, 3, 10, QLatin1Char('0')));
    const QString info = ejecutar(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                             QString::number(paginas), ruta});
    for (int n : {1, 7, 8, 56, 60}) {
        const QString tamano = n % 7 == 0 ? QStringLiteral("842 x 595") : QStringLiteral("595 x 842");
        EXPECT_TRUE(info.contains(QStringLiteral("Page %1 size: %2").arg(n, 4).arg(tamano))
                    || info.contains(QStringLiteral("Page %1 size:  %2").arg(n, 4).arg(tamano)))
            << n;
    }
}

TEST(PdfDocument, PlainTextIsWrittenAsTheLibraryWritesAnyOtherText)
{
    // Plain ASCII takes a shorter road than other text; both must give the
    // same operators, and every page must name the font in its resources.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    platform::PdfDocument pdf;
    for (int pagina = 1; pagina <= 2; ++pagina) {
        ASSERT_TRUE(pdf.addPage());
        ASSERT_TRUE(pdf.selectFont(QStringLiteral("Courier"), 8));
        ASSERT_TRUE(pdf.writeText(12.5, 30, QStringLiteral("ZELVORA 48")));
    }
    // The same position and length, through the library: "Ñ" is not ASCII.
    ASSERT_TRUE(pdf.writeText(12.5, 30, QString::fromUtf8("ÑELVORA 48")));
    ASSERT_TRUE(pdf.writeText(40, 60, QStringLiteral("A\tB")));
    ASSERT_TRUE(pdf.writeText(40, 70, QString()));
    const QString ruta = dir.filePath(QStringLiteral("texto.pdf"));
    ASSERT_TRUE(pdf.save(ruta)) << pdf.lastError().toStdString();

    const QString plano = dir.filePath(QStringLiteral("plano.pdf"));
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--stream-data=uncompress"), QStringLiteral("--normalize-content=n"),
                                        QStringLiteral("--object-streams=disable"), ruta, plano});
    ASSERT_TRUE(qpdf.waitForFinished(60000));
    ASSERT_EQ(qpdf.exitCode(), 0);
    QFile f(plano);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const QByteArray ascii = "Td <5A454C564F5241203438> Tj";
    const QByteArray otro = "Td <D1454C564F5241203438> Tj";
    ASSERT_EQ(bytes.count(ascii), 2);
    ASSERT_EQ(bytes.count(otro), 1);
    // The operators before each text: from BT to the string.
    auto bloque = [&](qsizetype fin) { return bytes.mid(bytes.lastIndexOf("BT\n", fin), fin - bytes.lastIndexOf("BT\n", fin)); };
    const QByteArray a = bloque(bytes.lastIndexOf(ascii)), b = bloque(bytes.indexOf(otro));
    EXPECT_EQ(a, b);
    EXPECT_TRUE(a.startsWith("BT\n/Ft")) << a.toStdString();
    EXPECT_TRUE(a.endsWith(" 8.000 Tf\n100.000 Tz\n0.000 Tc\n35.433\n756.961\n")) << a.toStdString();
    EXPECT_EQ(bytes.count("/Resources << /Font << /Ft"), 2);
    const QStringList textos =
        ejecutar(QStringLiteral("pdftotext"), {ruta, QStringLiteral("-")}).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GE(textos.size(), 2);
    EXPECT_TRUE(textos[0].contains(QStringLiteral("ZELVORA 48")));
    EXPECT_TRUE(textos[1].contains(QStringLiteral("ELVORA 48")));
    EXPECT_TRUE(textos[1].contains(QStringLiteral("B")));
}

TEST(PdfDocument, SaveAsksItsCallerAsItGoesAndAStopWritesNothing)
{
    // A document of a third of a megabyte: the caller is asked several times while
    // it is written, and the file is the same as one saved without asking.
    // Stopped at the third question, nothing reaches the name, the document
    // that stood there stays, and the stop is told apart from a failure.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    platform::PdfDocument pdf;
    for (int n = 1; n <= 400; ++n) {
        ASSERT_TRUE(pdf.addPage());
        ASSERT_TRUE(pdf.selectFont(QStringLiteral("Courier"), 8));
        for (int linea = 0; linea < 60; ++linea)
            ASSERT_TRUE(pdf.writeText(10, 10 + linea * 4, QStringLiteral("HOJA %1 LINEA %2 ZELVORA").arg(n).arg(linea)));
    }
    const QString libre = dir.filePath(QStringLiteral("libre.pdf"));
    ASSERT_TRUE(pdf.save(libre)) << pdf.lastError().toStdString();
    EXPECT_FALSE(pdf.cancelled());

    int preguntas = 0;
    const QString avisado = dir.filePath(QStringLiteral("avisado.pdf"));
    ASSERT_TRUE(pdf.save(avisado, [&] { return ++preguntas > 0; })) << pdf.lastError().toStdString();
    EXPECT_GE(preguntas, 3);
    QFile a(libre), b(avisado);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_TRUE(a.readAll() == b.readAll());

    const QString parado = dir.filePath(QStringLiteral("parado.pdf"));
    {
        QFile viejo(parado);
        ASSERT_TRUE(viejo.open(QIODevice::WriteOnly) && viejo.write("%PDF-1.3 viejo") > 0);
    }
    int hechas = 0;
    EXPECT_FALSE(pdf.save(parado, [&] { return ++hechas < 3; }));
    EXPECT_EQ(hechas, 3);
    EXPECT_TRUE(pdf.cancelled());
    QFile viejo(parado);
    ASSERT_TRUE(viejo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(viejo.readAll() == QByteArray("%PDF-1.3 viejo"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3)
        << QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString();
}
