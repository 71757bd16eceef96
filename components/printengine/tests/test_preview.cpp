// The preview window offscreen: paging, the page list, panning, the draft
// print options and the answer handed back to the opener.

#include "DocumentoPrueba.h"

#include "platform/RecordingUi.h"
#include "printengine/B_PRINTER.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/F_LISTA_PAGINAS.h"
#include "printengine/F_OPCIMP.h"
#include "printengine/F_PREVIEW.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace printengine;
using pruebas::DocumentoPrueba;
using pruebas::cuandoAparezca;

namespace {

// Each test starts from a finished file-mode copy of three pages, and boxes shown while it was
// being made are already forgotten. The tests open the preview on that copy and drive the window
// from a handler they registered beforehand.
class Previsualizacion : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so no test runs with a
        // processor that did not start or a null copy.
        ASSERT_TRUE(pi.booIniciar(doc.db(), QStringLiteral("C"), QStringLiteral("TST"), doc.carpetaWMF(),
                                  QStringLiteral("TSTPRN"), 1, 0, 0));
        copia = pi.objProcesadorImpresion_ModoFichero(QStringLiteral("A"), QStringLiteral("REF9"), true, QString(), nullptr);
        ASSERT_TRUE(copia);
        // The three pages share the same page code and differ only in value 101, so that word
        // tells which page was drawn. Value 102 holds the reference in lower case, while the copy
        // was made with "REF9".
        for (const char* v : {"PRIMERA", "SEGUNDA", "TERCERA"})
            copia->ImprimirPagina(DocumentoPrueba::mac({{101, QString::fromLatin1(v)}, {102, QStringLiteral("ref9")}}),
                                  QStringLiteral("P1"), QString());
        copia->FinalizarDocumento();
        ui->clear();
    }
    void TearDown() override
    {
        // The B_PRINTER settings are static and would reach the next test if they were not put
        // back. std::nullopt drops the test's list, whereas an empty list stands for no printer
        // installed.
        pi.DestruirCarpetasTemporales();
        B_PRINTER::EstablecerFicheroSalida(QString());
        B_PRINTER::EstablecerImpresorasInstaladas(std::nullopt);
    }

    // Members are destroyed in reverse order, so the copy goes before the processor that made it,
    // and the box recorder outlives them both.
    platform::ScopedRecordingUi ui;
    DocumentoPrueba doc;
    ClsProcesadorImpresion pi;
    std::unique_ptr<ClsProcesadorImpresion> copia;
};

TEST_F(Previsualizacion, PagesThroughTheDocumentAndHandsBackTheRequest)
{
    QStringList visto;
    bool comprobado = false;
    // The handler has to be registered before the preview is opened, because the results are
    // checked as soon as that call returns. It sets comprobado near its end, so a window that
    // never appeared cannot pass for a success.
    cuandoAparezca<F_PREVIEW>([&](F_PREVIEW* w) {
        EXPECT_EQ(w->txtPagina()->text(), QStringLiteral("1 / 3"));
        EXPECT_EQ(w->cmd(0)->text(), QString::fromUtf8("Obtener declaración"));
        EXPECT_EQ(w->cmd(1)->text(), QStringLiteral("Cancelar"));
        EXPECT_FALSE(w->cmdPaginacion(4)->isVisibleTo(w));  // no draft print here
        EXPECT_FALSE(w->cmdPaginacion(0)->isEnabled());
        EXPECT_TRUE(w->cmdPaginacion(3)->isEnabled());
        EXPECT_EQ(w->lblDescripcionHoja()->text(), QStringLiteral("Hoja resumen"));
        EXPECT_FALSE(w->imagenPagina().isNull());
        w->cmdPaginacion(2)->click();
        // visto collects the page box after each move and is compared once the window has closed:
        // button 2 gives "2 / 3", Page Down "3 / 3", and a further Page Down "3 / 3" again.
        visto << w->txtPagina()->text();
        QTest::keyClick(w, Qt::Key_PageDown);
        visto << w->txtPagina()->text();
        EXPECT_FALSE(w->cmdPaginacion(2)->isEnabled());
        QTest::keyClick(w, Qt::Key_PageDown);  // on the last page: nothing
        visto << w->txtPagina()->text();
        // The page box: a number out of range changes nothing.
        w->txtPagina()->setText(QStringLiteral("9"));
        QTest::keyClick(w->txtPagina(), Qt::Key_Return);
        EXPECT_EQ(w->lngPaginaActual(), 3);
        w->txtPagina()->setText(QStringLiteral("1"));
        QTest::keyClick(w->txtPagina(), Qt::Key_Return);
        EXPECT_EQ(w->lngPaginaActual(), 1);
        // Panning and centring.
        const QPoint antes = w->picPagina()->pos();
        w->Mover(QStringLiteral("IZ"));
        // "IZ" adds 100 to the picture's x, so the picture itself moves to the right.
        EXPECT_EQ(w->picPagina()->x(), antes.x() + 100);
        w->Mover(QStringLiteral("CE"));
        // The centred position is held at 0 when the page is wider than its background: widths of
        // 400 and 600 would give -100, which becomes 0.
        EXPECT_EQ(w->picPagina()->x(), std::max(0, (w->picFondo()->width() - w->picPagina()->width()) / 2));
        // The page list: choose page 2.
        cuandoAparezca<F_LISTA_PAGINAS>([&](F_LISTA_PAGINAS* l) {
            // This handler is registered before button 6 is clicked, since the page number is read
            // straight after that click and must already reflect the choice made in the list.
            EXPECT_EQ(l->lvPaginas()->topLevelItemCount(), 3);
            EXPECT_TRUE(l->lvPaginas()->topLevelItem(0)->isSelected());
            // Every column in sight, the description's too.
            const QHeaderView* cabecera = l->lvPaginas()->header();
            // A column's right edge is its position plus its size; beyond the viewport's width the
            // user would have to scroll to read it.
            for (int c = 0; c < cabecera->count(); ++c)
                EXPECT_LE(cabecera->sectionViewportPosition(c) + cabecera->sectionSize(c),
                          l->lvPaginas()->viewport()->width())
                    << "column " << c;
            // Row 0 is selected when the list opens. Clearing it first leaves row 1 as the sole
            // choice whatever the selection mode is.
            l->lvPaginas()->clearSelection();
            // Rows count from 0 and pages from 1, so row 1 is page 2.
            l->lvPaginas()->topLevelItem(1)->setSelected(true);
            l->cmd(0)->click();
        });
        w->cmdPaginacion(6)->click();
        EXPECT_EQ(w->lngPaginaActual(), 2);
        comprobado = true;
        w->cmd(0)->click();
    });
    // Starts false, so the true expected afterwards can only come from the preview's answer to
    // button 0.
    bool pedida = false;
    copia->Preview_ModoDeclaracion(QStringLiteral("ref9"), QStringLiteral("C"), QString(), pedida);
    EXPECT_TRUE(comprobado);
    EXPECT_TRUE(pedida);
    EXPECT_EQ(visto, (QStringList{"2 / 3", "3 / 3", "3 / 3"}));
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
}

TEST_F(Previsualizacion, DraftPrintSendsEachChosenPageAsADocument)
{
    // The wanted printer is second in the list, so picking the first entry by default would not
    // pass. The name given to the preview has blanks around it and another case, and must still
    // match.
    B_PRINTER::EstablecerImpresorasInstaladas(QStringList{QStringLiteral("Uno"), QStringLiteral("Borradores")});
    const QString salida = doc.ruta(QStringLiteral("borrador.pdf"));
    B_PRINTER::EstablecerFicheroSalida(salida);
    // The counter is static and may already have counted documents from other tests, so the
    // difference is what gets checked.
    const int antes = B_PRINTER::lngDocumentosTerminados();
    cuandoAparezca<F_PREVIEW>([&](F_PREVIEW* w) {
        EXPECT_FALSE(w->cmd(0)->isVisibleTo(w));  // draft preview: no action button
        cuandoAparezca<F_OPCIMP>([&](F_OPCIMP* o) {
            EXPECT_EQ(o->cboImpresoras()->currentText(), QStringLiteral("Borradores"));
            o->optOpciones(2)->click();
            EXPECT_TRUE(o->txtRango()->isEnabled());
            o->txtRango()->setText(QStringLiteral("3, 1"));
            o->txtCopias()->setText(QStringLiteral("2"));
            o->cmd(0)->click();
        });
        w->cmdPaginacion(4)->click();
        // Closes the preview, which lets Preview_ModoBorrador return to the test.
        w->cmd(1)->click();
    });
    copia->Preview_ModoBorrador(QStringLiteral("REF9"), QStringLiteral("C"), QStringLiteral(" borradores "));
    // Two pages by two copies make four documents, one for each page of each copy.
    EXPECT_EQ(B_PRINTER::lngDocumentosTerminados() - antes, 4);
    // The last document is page 1 as a draft: the reference replaced by the
    // draft word and the not-valid-copy text.
    const QString texto = pruebas::ejecutar(QStringLiteral("pdftotext"), {salida, QStringLiteral("-")});
    EXPECT_TRUE(texto.contains(QStringLiteral("PRIMERA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("BORRADOR")));
    // The comparison is case-sensitive and the page was printed with "ref9", while the preview is
    // told "REF9": the reference has to be found whatever its case.
    EXPECT_FALSE(texto.contains(QStringLiteral("ref9")));
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Ejemplar no válido para su presentación")));
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
}

// No printer installed: the draft options offer a PDF file, and the chosen
// pages and copies go to the file the user names as one document.
TEST_F(Previsualizacion, DraftPrintWithNoPrinterGoesToOnePdf)
{
    B_PRINTER::EstablecerImpresorasInstaladas(QStringList());
    const QString salida = doc.ruta(QStringLiteral("borrador.pdf"));
    const int antes = B_PRINTER::lngDocumentosTerminados();
    cuandoAparezca<F_PREVIEW>([&](F_PREVIEW* w) {
        cuandoAparezca<F_OPCIMP>([&](F_OPCIMP* o) {
            // With an empty printer list, the PDF entry is the one choice in the box.
            ASSERT_EQ(o->cboImpresoras()->count(), 1);
            EXPECT_EQ(o->cboImpresoras()->currentText(), QStringLiteral("Generar un fichero PDF"));
            o->optOpciones(2)->click();
            o->txtRango()->setText(QStringLiteral("3, 1"));
            o->txtCopias()->setText(QStringLiteral("2"));
            o->cmd(0)->click();
        });
        // The answer to the file question is queued before the click on button 4, because that
        // click is what leads to the question.
        ui->queueFile(salida);
        w->cmdPaginacion(4)->click();
        w->cmd(1)->click();
    });
    copia->Preview_ModoBorrador(QStringLiteral("REF9"), QStringLiteral("C"), QString());
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
    EXPECT_EQ(B_PRINTER::lngDocumentosTerminados() - antes, 1);
    ASSERT_TRUE(pruebas::pdfCorrecto(salida));
    // The same choice as with a printer, pages 3 and 1 twice, now gives one document of 2 x 2 = 4
    // pages, with each page's word found twice.
    EXPECT_EQ(pruebas::paginasPdf(salida), 4);
    const QString texto = testsupport::textoPdf(salida);
    EXPECT_EQ(texto.count(QStringLiteral("TERCERA")), 2) << texto.toStdString();
    EXPECT_EQ(texto.count(QStringLiteral("PRIMERA")), 2);
    EXPECT_TRUE(texto.contains(QStringLiteral("BORRADOR")));
    EXPECT_FALSE(texto.contains(QStringLiteral("ref9")));
    EXPECT_TRUE(B_PRINTER::strFicheroSalida().isEmpty());  // the output comes back
}

TEST_F(Previsualizacion, OnlyAFileModeCopyPreviews)
{
    // Set to true before each call, so a false afterwards proves that the call wrote it.
    bool pedida = true;
    pi.Preview_ModoDeclaracion(QString(), QString(), QString(), pedida);
    EXPECT_FALSE(pedida);
    // The processor itself refuses without a message; the printer-mode copy further down refuses
    // with exactly one box.
    EXPECT_TRUE(ui->boxes().isEmpty());
    B_PRINTER::EstablecerImpresorasInstaladas(QStringList{QStringLiteral("Uno")});
    auto impresora = pi.objProcesadorImpresion_ModoImpresion(QString());
    ASSERT_TRUE(impresora);
    // A printer-mode copy has no print-record file, which is what the preview would read.
    EXPECT_TRUE(impresora->strFicheroDOC().isEmpty());
    pedida = true;
    impresora->Preview_ModoLibre(QString(), QString(), pedida);
    EXPECT_FALSE(pedida);
    EXPECT_EQ(ui->boxTexts(), QStringList{QString::fromUtf8("La función de previsualización solo está disponible en modo FICHERO")});
}

TEST(OpcionesBorrador, PageListsRangesAndCopies)
{
    platform::ScopedRecordingUi ui;
    B_PRINTER::EstablecerImpresorasInstaladas(QStringList{QStringLiteral("Uno")});
    // An empty page list stands for a range that must be refused.
    struct Caso {
        const char* rango;
        QList<int32_t> paginas;
    } casos[] = {
        {"1, 5, 4-8", {1, 5, 4, 5, 6, 7, 8}}, {"3 - 5", {3, 4, 5}}, {"4-4", {4}}, {"1, 2,", {1, 2}},
        {"8-4", {}}, {"4-", {}}, {"-4", {}}, {"4-8-9", {}}, {"1,,2", {}}, {"0", {}}, {"11", {}}, {"", {}},
    };
    for (const auto& c : casos) {
        // A new form for each case keeps pages gathered by an earlier range out of the comparison.
        // With limits 1 and 10, "0" and "11" fall just outside. "1, 5, 4-8" keeps its order and
        // its repeated 5, and a comma is accepted at the end but not doubled in the middle.
        F_OPCIMP o;
        o.lngPaginaMin = 1;
        o.lngPaginaMax = 10;
        const bool ok = o.booAgregarIntervalo(QString::fromLatin1(c.rango));
        EXPECT_EQ(ok, !c.paginas.isEmpty()) << c.rango;
        if (ok) {
            EXPECT_EQ(o.colPaginas, c.paginas) << c.rango;
        }
    }
    // Copies: rounded half to even, and bounded.
    for (auto [texto, copias, aceptado] : {std::tuple{"2.5", 2, true}, {"3.5", 4, true}, {"x", 0, true}, {"100", 0, false}}) {
        F_OPCIMP o;
        o.lngPaginaMin = 1;
        o.lngPaginaMax = 3;
        o.lngPaginaActual = 2;
        o.show();
        o.txtCopias()->setText(QString::fromLatin1(texto));
        ui->clear();
        o.cmd(0)->click();
        EXPECT_EQ(o.booAceptar, aceptado) << texto;
        if (aceptado) {
            EXPECT_EQ(o.lngCopias, copias) << texto;
            // No option was clicked and no range typed, so the page printed is the current one, 2.
            EXPECT_EQ(o.colPaginas, QList<int32_t>{2});
        } else {
            EXPECT_TRUE(ui->boxTexts().join("|").contains(QString::fromUtf8("no puede ser mayor que 99")));
        }
    }
    // No pages: Accept stays disabled.
    F_OPCIMP vacio;
    vacio.show();
    EXPECT_FALSE(vacio.cmd(0)->isEnabled());
    // This test has no fixture to tidy up after it, so it drops the static printer list itself.
    B_PRINTER::EstablecerImpresorasInstaladas(std::nullopt);
}

} // namespace
