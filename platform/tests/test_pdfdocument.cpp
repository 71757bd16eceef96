#include "platform/PdfDocument.h"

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
