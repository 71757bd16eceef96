/*
 * Checks how one line of text reaches a printer: which settings are sent, in what order, and what
 * follows when the font reported back is not the one asked for. The first two tests hand a
 * recording printer to ImprimirCadena and compare the whole call list, so a reordered or extra
 * setting fails them. The last prints through ImpresoraQt to a PDF and reads the text back with
 * pdftotext.
 */
#include "common/BFG_IMP.h"

#include "platform/testsupport/TestFolders.h"

#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// A printer that reports back a font of its choice and records every call.
class FakePrinter : public BFG_IMP::iImpresora {
public:
    explicit FakePrinter(QString reported) : m_reported(std::move(reported)) {}
    void setEscalaTwips() override { calls << "scale twips"; }
    void setFuenteTransparente(bool t) override { calls << QString("transparent %1").arg(t); }
    void setModoFondoTransparente() override { calls << "dc transparent"; }
    void setFuente(const QString& name) override
    {
        calls << "font " + name;
        m_name = name;
    }
    // Reading the font is not recorded, so the expected lists hold no entry for it. With an empty
    // m_reported the last name set comes back.
    QString fuente() const override { return m_reported.isEmpty() ? m_name : m_reported; }
    void setTamano(double points) override { calls << QString("size %1").arg(points); }
    void setNegrita(bool bold) override { calls << QString("bold %1").arg(bold); }
    void imprimirLinea(const QString& text) override { calls << "print " + text; }

    QStringList calls;

private:
    QString m_reported, m_name;
};

} // namespace

// The reported name differs only in case and outer blanks, which counts as a match, so no second
// font is set.
TEST(BfgImp, SetsTheFixedPitchFontThenPrints)
{
    FakePrinter printer(" courier new ");
    BFG_IMP::ImprimirCadena(printer, true, "Linea 1", 9);
    EXPECT_EQ(printer.calls, QStringList({"scale twips", "transparent 1", "font Courier new", "size 9", "bold 1",
                                          "dc transparent", "print Linea 1"}));
}

// A different reported name makes size, font and bold go out a second time, now with "Courier",
// before the text is printed.
TEST(BfgImp, FallsBackToCourierByTheReportedName)
{
    FakePrinter printer("Arial");
    BFG_IMP::ImprimirCadena(printer, false, "x", 7);
    EXPECT_EQ(printer.calls, QStringList({"scale twips", "transparent 1", "font Courier new", "size 7", "bold 0",
                                          "dc transparent", "size 7", "font Courier", "bold 0", "print x"}));
}

TEST(BfgImp, PrintsLinesOnPagesOfARealPrinter)
{
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext missing";
    testsupport::TempDir dir;
    const QString pdf = dir.file("lines.pdf");
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        BFG_IMP::ImpresoraQt impresora(printer);
        BFG_IMP::ImprimirCadena(impresora, true, "Listado de errores", 12);
        EXPECT_EQ(impresora.fuente(), "Courier new");
        for (int i = 1; i <= 120; ++i) BFG_IMP::ImprimirCadena(impresora, false, QString("Linea %1").arg(i), 10);
        // Ends the job inside the block, so that the PDF is complete before pdftotext opens it.
        impresora.terminar();
    }
    QProcess tool;
    tool.start(pdftotext, {"-layout", pdf, "-"});
    ASSERT_TRUE(tool.waitForFinished(30000));
    const QString text = QString::fromUtf8(tool.readAllStandardOutput());
    const QStringList pages = text.split(QChar('\f'), Qt::SkipEmptyParts);
    EXPECT_GE(pages.size(), 2) << "a full page goes on to the next one";
    EXPECT_TRUE(pages.first().trimmed().startsWith("Listado de errores"));
    qsizetype at = 0;
    for (int i = 1; i <= 120; ++i) {
        // The line break in the pattern keeps "Linea 1" from matching "Linea 10", and starting at
        // the previous hit proves the order.
        const qsizetype next = text.indexOf(QString("Linea %1\n").arg(i), at);
        ASSERT_GE(next, 0) << i;
        at = next;
    }
}
