// The saved-document viewer offscreen, on a ".zkq" file written by the
// saved document and read back by the manager: paging and its buttons, the
// page box, the page list, panning, a page whose image cannot be drawn,
// printing chosen pages and copies, saving under a new name, and the
// folders kept in the INI file.

#include "DocumentoPrueba.h"
#include "ZkqPrueba.h"

#include "common/BFG_FINI.h"
#include "common/clsB64.h"
#include "platform/Folders.h"
#include "platform/RecordingUi.h"
#include "platform/TextCodec.h"
#include "printengine/B_PRINTER.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/F_DOC_ZKQ.h"
#include "printengine/F_LISTA_PAGINAS.h"
#include "printengine/F_OPCIMP.h"
#include "printengine/clsDocZKQ.h"
#include "printengine/clsGesDocZKQ.h"
#include "printengine/clsServicioFicherosZip.h"

#include <QComboBox>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace printengine;
using pruebas::cuandoAparezca;
using pruebas::DocumentoPrueba;

namespace {

// Drives the viewer window as a user would and checks what it shows, prints, saves and stores. The
// fixture builds print records, saves them through a document manager as a four-page file, and
// each test opens a window on that same manager. A recording user interface takes the place of
// message boxes, file choosers and input prompts: answers are queued before the action that needs
// them, and calls are read back afterwards. The application's own dialogs are handled by
// callbacks, also registered before the action. Printing goes to PDF files whose pages and text
// are then counted and searched.
const QString kDefiniciones = QStringLiteral(ZKQ_TEST_DATA "/../../../../definitions/TRV180R15.MDB/");

// A placeable metafile header: a 6 x 3 inch frame, nothing drawable here.
QByteArray metarchivo()
{
    // The header alone gives the page its size, while the filler bytes after it yield no picture.
    // At 96 dots per inch the 6 x 3 inch frame becomes 576 x 288 pixels, the size the blank-page
    // test expects.
    QByteArray h = QByteArray::fromHex("d7cdc69a0000" "00000000" "c021e010" "a005" "00000000" "0000");
    return h + QByteArray(64, '\x03');
}

// Tells whether the rectangle holds at least one pixel darker than mid grey, so pale antialiased
// edges do not count as text. The edges of a QRect are inclusive, hence the "<=" in both loops: a
// zone at y 130 with height 12 covers rows 130 to 141. The zone must lie inside the image.
bool hayTinta(const QImage& img, const QRect& zona)
{
    for (int y = zona.top(); y <= zona.bottom(); ++y)
        for (int x = zona.left(); x <= zona.right(); ++x)
            if (qGray(img.pixel(x, y)) < 128) return true;
    return false;
}

// Four pages: two SVG images (page 3 shares page 1's) and a metafile on
// page 4; each page holds one value naming it.
class VisorZKQ : public ::testing::Test {
protected:
    // Prepares the engine, then the library folder, then the manager, and last the saved file,
    // because saving the document already uses the manager with its library and engine set. A
    // failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        QString mensajes;
        platform::readTextFile(kDefiniciones + QStringLiteral("MI_MENSAJES_PROIMP.sql"), mensajes,
                               platform::CodePage::Utf8);
        // The shipped texts of the engine, in place of the layout's own few.
        ASSERT_TRUE(doc.db().execScript(QStringLiteral("DELETE FROM MI_MENSAJES_PROIMP;") + mensajes));
        ASSERT_TRUE(pi.booIniciar(doc.db(), QStringLiteral("C"), QStringLiteral("TST"), doc.carpetaWMF(),
                                  QStringLiteral("TSTPRN"), 1, 0, 0));

        biblioteca = doc.ruta(QStringLiteral("BIB"));
        // The folder names repeat the CODIGO_APLICACION and VERSION_APLICACION of the DOC record
        // below; the page images are placed under that application and version.
        const QString version = biblioteca + QStringLiteral("/TST/V0100");
        QDir().mkpath(version);
        for (const char* p : {"P1", "P2"})
            QFile::copy(doc.carpetaWMF() + QStringLiteral("/%1.SVG").arg(QLatin1String(p)),
                        version + QStringLiteral("/%1.SVG").arg(QLatin1String(p)));
        testsupport::writeBytes(version + QStringLiteral("/P9.WMF"), metarchivo());

        ges.setObjDTB(&def.db);
        ges.setObjInterfaz(&zip);
        ges.setObjPI(&pi);
        ges.setStrBiblioteca(biblioteca);
        ges.setStrArchivoINI(doc.ruta(QStringLiteral("VISOR_ZKQ.INI")));

        // This document serves just to write the file. The tests work on what is read back from
        // disk, so writing and reading are both exercised.
        clsDocZKQ d;
        QStringList registros{QStringLiteral("DOC: CODIGO_APLICACION='TST' VERSION_APLICACION='V0100'")};
        // Image code and file of pages 1 to 4. Repeating P1 on page 3 checks that two pages can
        // share one image and still keep their own values.
        const char* paginas[4][2] = {{"P1", "P1.SVG"}, {"P2", "P2.SVG"}, {"P1", "P1.SVG"}, {"P9", "P9.WMF"}};
        for (int n = 1; n <= 4; ++n) {
            // The two-argument arg() fills %1 and %2 together, and the next arg() fills both
            // places of %3. For n = 2 this gives COD_PAGINA='P2', PREIMPRESO_WMF='P2.SVG',
            // NUM_HOJA='2' and DESCRIPCION='Hoja 2'. The CAM record that follows belongs to this
            // page, so the order of the records matters.
            registros << QStringLiteral("PAG: COD_PAGINA='%1' PREIMPRESO_WMF='%2' NUM_CAMPOS='1' NUM_HOJA='%3' "
                                        "DESCRIPCION='Hoja %3' ORIENTACION='V'")
                             .arg(QLatin1String(paginas[n - 1][0]), QLatin1String(paginas[n - 1][1]))
                             .arg(n)
                          << QStringLiteral("CAM: PX='1000' PY='2000' VALOR='VALOR PAGINA %1' TIPO='TXT'").arg(n);
        }
        for (const QString& r : registros) ASSERT_TRUE(d.booAgregarRegistroImpresion(r));
        archivo = doc.ruta(QStringLiteral("guardado.zkq"));
        ASSERT_TRUE(d.booGuardar(archivo, &ges));
        // Drops whatever was recorded during the preparation, so that tests looking at the first
        // call or at the number of boxes see their own calls alone.
        ui->clear();
    }
    // The output file and the printer list are static settings of B_PRINTER and would carry over
    // into the next test. Resetting them here also covers a test that stopped at a failed ASSERT.
    void TearDown() override
    {
        B_PRINTER::EstablecerFicheroSalida(QString());
        // No value removes the replacement list altogether. An empty list would mean something
        // else: a machine without printers, as one test below sets up.
        B_PRINTER::EstablecerImpresorasInstaladas(std::nullopt);
    }

    // The window with the file open, shown.
    void abrir(F_DOC_ZKQ& w)
    {
        // The manager must be set before the file is opened, since the window reads documents
        // through it. Running the event loop after show() lets the pending show and layout events
        // finish before a test reads positions.
        w.setObjGesDoc(&ges);
        ASSERT_TRUE(w.booAbrirDocumento(archivo, false));
        w.show();
        QCoreApplication::processEvents();
    }

    // A ".zkx" file of print records in XML: one document per count, each
    // a page of image P1 with the value "DOCUMENTO n".
    QString zkx(int documentos)
    {
        // Builds the file in three steps: the records as XML lines, that XML coded in base 64, and
        // the result compressed by the same service object the manager uses. With a count of 0 the
        // loop adds nothing and the file holds an empty IMPRESOS block, which is how a test gets a
        // valid file without documents.
        QStringList lineas{QStringLiteral("<R0>"), QStringLiteral("</R0>"), QStringLiteral("<IMPRESOS>")};
        // One REG per document, with its DOC, PAG and CAM records in that order. The description
        // and the value carry n, so a test can tell which document was opened.
        for (int n = 1; n <= documentos; ++n)
            lineas << QStringLiteral("<REG ORDEN='%1'>").arg(n)
                   << QStringLiteral("<SUBREG ORDEN='1'>DOC: CODIGO_APLICACION='TST' VERSION_APLICACION='V0100'</SUBREG>")
                   << QStringLiteral("<SUBREG ORDEN='2'>PAG: COD_PAGINA='P1' PREIMPRESO_WMF='P1.SVG' NUM_HOJA='1' "
                                     "DESCRIPCION='Documento %1'</SUBREG>")
                          .arg(n)
                   << QStringLiteral("<SUBREG ORDEN='3'>CAM: PX='1000' PY='2000' VALOR='DOCUMENTO %1' TIPO='TXT'</SUBREG>")
                          .arg(n)
                   << QStringLiteral("</REG>");
        lineas << QStringLiteral("</IMPRESOS>");
        const QString xml = doc.ruta(QStringLiteral("docs.xml")), b64 = doc.ruta(QStringLiteral("docs.b64"));
        // The count is part of the name, so zkx(3) and zkx(0) in one test give two separate files.
        // The XML and base 64 files in between are overwritten by each call.
        const QString salida = doc.ruta(QStringLiteral("docs%1.zkx").arg(documentos));
        EXPECT_TRUE(platform::writeTextLines(xml, lineas));
        common::clsB64 codec;
        // The codec's mode has to be set before it codes the file.
        EXPECT_TRUE(codec.booInicializarModoPropio());
        EXPECT_TRUE(codec.booCodificarFichero(xml, b64, true));
        auto parametros = common::newColeccion();
        parametros->add(b64, QStringLiteral("FICHERO"));
        parametros->add(salida, QStringLiteral("FIC_ZIP"));
        ColeccionPtr log;
        EXPECT_TRUE(zip.booEjecutarServicio(QStringLiteral("ZIP"), QStringLiteral("COMPRIMIR"), parametros, log));
        return salida;
    }

    // Which of first, previous, next and last are enabled, as "1100".
    static QString botones(F_DOC_ZKQ& w)
    {
        QString r;
        // Only indexes 0 to 3 go into the text. Print (4) and find (6) follow other rules and are
        // checked on their own by the tests.
        for (int i = 0; i < 4; ++i) r += w.cmdPaginacion(i)->isEnabled() ? u'1' : u'0';
        return r;
    }

    // Members are built in this order and destroyed in reverse. The recorder comes first so that
    // it is in place during the whole life of the others, and the manager comes after the
    // database, zip service and engine it is given pointers to.
    platform::ScopedRecordingUi ui;
    DocumentoPrueba doc;
    pruebas::Definicion def;
    ClsProcesadorImpresion pi;
    clsServicioFicherosZip zip;
    clsGesDocZKQ ges;
    QString biblioteca, archivo;
};

// Walks through the document by buttons, keys and page box, then asks for a page that does not
// exist. The steps build on each other, so changing one changes the page expected by those after
// it.
TEST_F(VisorZKQ, PagesWithClampedTargetsAndTheButtonsOfEachPlace)
{
    F_DOC_ZKQ w;
    abrir(w);
    EXPECT_EQ(w.windowTitle(), archivo);
    EXPECT_EQ(w.boton(QStringLiteral("IMPRIMIR"))->text(), QStringLiteral("Imprimir"));
    EXPECT_EQ(w.txtPagina()->text(), QStringLiteral("1 / 4"));
    EXPECT_EQ(w.lblDescripcionHoja()->text(), QStringLiteral("Hoja 1"));
    EXPECT_EQ(botones(w), QStringLiteral("0011"));
    // At 15 twips per pixel (1440 twips per inch, 96 pixels), 300 twips are 20 pixels.
    EXPECT_EQ(w.picPagina()->y(), 20);  // 300 twips below the top

    // Each step starts on the page the one before left. From page 1, next gives 2 and last gives
    // 4; next on page 4 stays on 4, and Page Up goes to 3. First gives 1, previous on page 1 stays
    // there, and Page Down ends on 2. The state reads "1100" on the last page, where only going
    // back is possible, and "0011" on the first.
    struct Paso {
        int boton;  // cmdPaginacion, or -1 Page Down, -2 Page Up
        int32_t pagina;
        const char* estado;
    } pasos[] = {{2, 2, "1111"}, {3, 4, "1100"}, {2, 4, "1100"}, {-2, 3, "1111"},
                 {0, 1, "0011"}, {1, 1, "0011"}, {-1, 2, "1111"}};
    for (const auto& p : pasos) {
        if (p.boton >= 0) w.cmdPaginacion_Click(p.boton);
        else QTest::keyClick(&w, p.boton == -1 ? Qt::Key_PageDown : Qt::Key_PageUp);
        EXPECT_EQ(w.lngPaginaActual(), p.pagina) << p.boton;
        EXPECT_EQ(botones(w), QString::fromLatin1(p.estado)) << p.boton;
        EXPECT_TRUE(w.cmdPaginacion(4)->isEnabled());
    }
    EXPECT_EQ(w.lblNumHoja()->text(), QStringLiteral("2"));

    // The page box: only a page of the document is taken, rounded half to
    // even; leaving the box shows the shown page again.
    for (auto [texto, pagina] : {std::pair{"7", 2}, {"0", 2}, {"x", 2}, {"2.5", 2}, {"3.5", 4}, {"3 hojas", 3}}) {
        // The shown page is 2 at the start. "7", "0" and "x" leave it there, as they are beyond
        // the last page, before the first and no number. "2.5" rounds to 2 and "3.5" to 4, and "3
        // hojas" is taken as its leading 3.
        w.txtPagina()->setText(QString::fromLatin1(texto));
        QTest::keyClick(w.txtPagina(), Qt::Key_Return);
        EXPECT_EQ(w.lngPaginaActual(), pagina) << texto;
    }
    // A refused number stays in the box until the focus leaves it. The event is sent directly, so
    // the check does not depend on the offscreen window really holding the focus.
    w.txtPagina()->setText(QStringLiteral("7"));
    QTest::keyClick(w.txtPagina(), Qt::Key_Return);
    QEvent salida(QEvent::FocusOut);
    QCoreApplication::sendEvent(w.txtPagina(), &salida);
    EXPECT_EQ(w.txtPagina()->text(), QStringLiteral("3 / 4"));
    // None of the refused entries brought up a message; they are ignored silently.
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();

    // A page outside the document: the message, and only the find button.
    w.CargarPagina(9, false);
    EXPECT_EQ(ui->boxTexts(), QStringList{QString::fromUtf8("No se puede cargar la página 9.")});
    EXPECT_EQ(botones(w), QStringLiteral("0000"));
    EXPECT_FALSE(w.cmdPaginacion(4)->isEnabled());
    EXPECT_TRUE(w.cmdPaginacion(6)->isEnabled());
    // The failed load leaves the current page number as it was, although the paging buttons are
    // now disabled.
    EXPECT_EQ(w.lngPaginaActual(), 3);
}

// Positions are compared with the place where the page first appeared, so the test does not depend
// on the size of the window.
TEST_F(VisorZKQ, PansByArrowsAndByDraggingAndChoosesFromThePageList)
{
    F_DOC_ZKQ w;
    abrir(w);
    const QPoint inicio = w.picPagina()->pos();
    // The names give the direction of the view, and the page moves the opposite way: "IZ" shifts
    // it 100 pixels to the right and "AB" 100 pixels up.
    w.imgMover_Click(QStringLiteral("IZ"));
    w.imgMover_Click(QStringLiteral("AB"));
    EXPECT_EQ(w.picPagina()->pos(), inicio + QPoint(100, -100));
    // Paging keeps the panned place.
    w.cmdPaginacion_Click(2);
    EXPECT_EQ(w.picPagina()->pos(), inicio + QPoint(100, -100));
    // Dragging moves the page with the mouse.
    QTest::mousePress(w.picPagina(), Qt::LeftButton, {}, QPoint(50, 50));
    // Built by hand so that the event carries the left button as held down. The mouse goes from
    // (50, 50) to (80, 40), which adds (30, -10) to the earlier (100, -100) and gives (130, -110).
    QMouseEvent mover(QEvent::MouseMove, QPointF(80, 40), w.picPagina()->mapToGlobal(QPointF(80, 40)), Qt::NoButton,
                      Qt::LeftButton, {});
    QCoreApplication::sendEvent(w.picPagina(), &mover);
    // The page has moved by (30, -10) under the mouse, so (50, 50) on the page is now the screen
    // point that was (80, 40). Releasing there adds no further movement.
    QTest::mouseRelease(w.picPagina(), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(w.picPagina()->pos(), inicio + QPoint(130, -110));
    w.imgMover_Click(QStringLiteral("CE"));
    // Centring puts half of the spare width on the left, never less than 0 when the page is wider
    // than its background, and the top at 1 rather than in the middle.
    EXPECT_EQ(w.picPagina()->pos(), QPoint(std::max(0, (w.picFondo()->width() - w.picPagina()->width()) / 2), 1));

    // The find button of the tool bar: the list shows every page, the shown
    // one chosen, under the viewer's own title.
    cuandoAparezca<F_LISTA_PAGINAS>([&](F_LISTA_PAGINAS* l) {
        EXPECT_EQ(l->windowTitle(), QStringLiteral("Seleccione la página que desea ver"));
        EXPECT_EQ(l->lvPaginas()->topLevelItemCount(), 4);
        // Rows count from zero and page 2 is the shown one, so row 1 is selected. Row 3, chosen
        // below, is page 4.
        EXPECT_TRUE(l->lvPaginas()->topLevelItem(1)->isSelected());
        // The old selection is removed first, so that the accepted list holds a single chosen
        // page.
        l->lvPaginas()->clearSelection();
        l->lvPaginas()->topLevelItem(3)->setSelected(true);
        l->cmd(0)->click();
    });
    w.boton(QStringLiteral("BUSCAR"))->trigger();
    EXPECT_EQ(w.lngPaginaActual(), 4);
    EXPECT_EQ(botones(w), QStringLiteral("1100"));
}

// Checks that a picture that fails to draw costs neither the page nor its values. The value at
// (1000, 2000) twips falls at about pixel (66, 133), inside the searched zone that spans columns
// 66 to 85 and rows 130 to 141.
TEST_F(VisorZKQ, AnImageThatCannotBeDrawnShowsABlankPageOfItsSizeWithItsValues)
{
    F_DOC_ZKQ w;
    abrir(w);
    w.cmdPaginacion_Click(3);
    EXPECT_EQ(w.lngPaginaActual(), 4);
    // The metafile's frame, 6 x 3 inches.
    EXPECT_EQ(w.imagenPagina().size(), QSize(576, 288));
    EXPECT_EQ(w.picPagina()->size(), QSize(576, 288));
    // The value at (1000, 2000) twips and the notice near the top.
    EXPECT_TRUE(hayTinta(w.imagenPagina(), QRect(66, 130, 20, 12)));
    EXPECT_TRUE(hayTinta(w.imagenPagina(), QRect(0, 14, 200, 12)));
    // The failure is told on the page itself and not in a message box.
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
}

// Prints a range with two copies and then the current page, both into the same file.
TEST_F(VisorZKQ, PrintsTheChosenPagesCopiesOutermostAsOneDocument)
{
    B_PRINTER::EstablecerImpresorasInstaladas(QStringList{QStringLiteral("Uno")});
    const QString salida = doc.ruta(QStringLiteral("impreso.pdf"));
    B_PRINTER::EstablecerFicheroSalida(salida);
    F_DOC_ZKQ w;
    abrir(w);
    // The callback is registered before the print action, because the dialog opens and closes
    // while that action is still running.
    cuandoAparezca<F_OPCIMP>([&](F_OPCIMP* o) {
        // Option 2 takes the range typed in the box, option 1 every page and option 0 the page on
        // show.
        o->optOpciones(2)->click();
        o->txtRango()->setText(QStringLiteral("2-3"));
        o->txtCopias()->setText(QStringLiteral("2"));
        o->cmd(0)->click();
    });
    w.boton(QStringLiteral("IMPRIMIR"))->trigger();
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
    ASSERT_TRUE(pruebas::pdfCorrecto(salida));
    ASSERT_EQ(pruebas::paginasPdf(salida), 4);
    // Two pages times two copies make four sheets. The range is repeated as a whole, 2, 3, 2, 3,
    // and not page by page as 2, 2, 3, 3.
    const int orden[] = {2, 3, 2, 3};
    for (int i = 0; i < 4; ++i) {
        // Limits pdftotext to one sheet, counted from 1, and sends the text to standard output.
        // This shows the order of the sheets, which the text of the whole file would not prove as
        // clearly.
        const QString texto = pruebas::ejecutar(QStringLiteral("pdftotext"),
                                                {QStringLiteral("-f"), QString::number(i + 1), QStringLiteral("-l"),
                                                 QString::number(i + 1), salida, QStringLiteral("-")});
        EXPECT_TRUE(texto.contains(QStringLiteral("VALOR PAGINA %1").arg(orden[i]))) << i << texto.toStdString();
        // Page 2 has image P2 and page 3 shares P1, so the printed form text must change along
        // with the value.
        EXPECT_TRUE(texto.contains(orden[i] == 2 ? QStringLiteral("IMPRESO P2") : QStringLiteral("IMPRESO P1")))
            << i;
    }
    // The controls are usable again.
    EXPECT_TRUE(w.cmdPaginacion(2)->isEnabled());
    EXPECT_TRUE(w.txtPagina()->isEnabled());

    // The page whose image cannot be drawn prints as a blank sheet with its
    // value and the notice.
    w.cmdPaginacion_Click(3);
    cuandoAparezca<F_OPCIMP>([&](F_OPCIMP* o) {
        o->optOpciones(0)->click();
        o->txtCopias()->setText(QStringLiteral("1"));
        o->cmd(0)->click();
    });
    w.boton(QStringLiteral("IMPRIMIR"))->trigger();
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
    // The second print replaces the first file: one page, not the earlier four plus one.
    ASSERT_EQ(pruebas::paginasPdf(salida), 1);
    const QString texto = pruebas::ejecutar(QStringLiteral("pdftotext"), {salida, QStringLiteral("-")});
    EXPECT_TRUE(texto.contains(QStringLiteral("VALOR PAGINA 4"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("No se puede mostrar la imagen de esta"))) << texto.toStdString();
}

// No printer installed: the list holds the PDF file entry, and the pages go
// as one document to the file the user names.
TEST_F(VisorZKQ, WithNoPrinterPrintsToAPdfTheUserNames)
{
    B_PRINTER::EstablecerImpresorasInstaladas(QStringList());
    F_DOC_ZKQ w;
    abrir(w);
    cuandoAparezca<F_OPCIMP>([&](F_OPCIMP* o) {
        ASSERT_EQ(o->cboImpresoras()->count(), 1);
        EXPECT_EQ(o->cboImpresoras()->currentText(), QStringLiteral("Generar un fichero PDF"));
        EXPECT_TRUE(o->cmd(0)->isEnabled());
        o->optOpciones(1)->click();  // every page
        o->txtCopias()->setText(QStringLiteral("1"));
        o->cmd(0)->click();
    });
    const QString salida = doc.ruta(QStringLiteral("documento.pdf"));
    // The name is queued before the action, since the file chooser is answered from this queue
    // while the print is running.
    ui->queueFile(salida);
    w.boton(QStringLiteral("IMPRIMIR"))->trigger();
    B_PRINTER::EstablecerImpresorasInstaladas(std::nullopt);
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
    ASSERT_TRUE(pruebas::pdfCorrecto(salida));
    EXPECT_EQ(pruebas::paginasPdf(salida), 4);
    EXPECT_TRUE(B_PRINTER::strFicheroSalida().isEmpty());  // the output comes back
}

// Covers a save that works, one the user declines, and an attempt to open a file that is no
// document.
TEST_F(VisorZKQ, SavesUnderANewNameAndShowsWhatWasWritten)
{
    F_DOC_ZKQ w;
    abrir(w);
    const QString carpeta = doc.ruta(QStringLiteral("copias"));
    QDir().mkpath(carpeta);
    const QString copia = carpeta + QStringLiteral("/copia.zkq");
    ui->queueFile(copia);
    w.boton(QStringLiteral("GUARDAR"))->trigger();
    ASSERT_TRUE(QFile::exists(copia));
    // After saving, the window shows the new file from its first page, and the folders for saving
    // and for opening both move to where it was written.
    EXPECT_EQ(w.windowTitle(), copia);
    EXPECT_EQ(w.lngNumPaginas(), 4);
    EXPECT_EQ(w.lngPaginaActual(), 1);
    EXPECT_EQ(w.strCarpetaGuardar(), carpeta);
    EXPECT_EQ(w.strCarpetaAbrir(), carpeta);
    ASSERT_EQ(ui->calls().first().kind, platform::RecordingUi::Call::Kind::ChooseFile);
    // No folder was stored yet, so the chooser started in the home folder.
    EXPECT_EQ(ui->calls().first().dialog.initialPath, platform::homeFolder());

    // Onto an existing file: answering No writes nothing and keeps the
    // folder setting.
    ui->clear();
    const QString otra = doc.ruta(QStringLiteral("existente.zkq"));
    // Known contents let the test prove that the file was not touched. The same file then serves
    // as one that cannot be loaded.
    testsupport::writeBytes(otra, "antes");
    ui->queueFile(otra);
    ui->queueAnswer(platform::MsgResult::No);
    w.boton(QStringLiteral("GUARDAR"))->trigger();
    EXPECT_EQ(ui->boxTexts(), QStringList{QString::fromUtf8("El archivo ya existe. ¿Desea reemplazarlo?")});
    EXPECT_EQ(testsupport::readBytes(otra), QByteArray("antes"));
    // The declined file lies in another folder, so the setting would have changed if it had been
    // stored before the question was answered.
    EXPECT_EQ(w.strCarpetaGuardar(), carpeta);

    // A file that is no saved document: the load message, the shown
    // document stays.
    ui->clear();
    ui->queueFile(otra);
    w.boton(QStringLiteral("ABRIR"))->trigger();
    EXPECT_EQ(ui->boxTexts(), QStringList{QStringLiteral("No se pudo cargar el documento guardado:\r\n") + otra});
    EXPECT_EQ(w.windowTitle(), copia);
    EXPECT_EQ(w.lngNumPaginas(), 4);
}

TEST_F(VisorZKQ, AFileOfSeveralDocumentsAsksWhichOneAndAWrongAnswerKeepsTheShownOne)
{
    F_DOC_ZKQ w;
    abrir(w);
    const QString tres = zkx(3);
    // Below the range, above it, not a number, and cancelled, which is the empty optional. With
    // three documents only 1 to 3 are accepted.
    for (const auto& respuesta : {std::optional<QString>(QStringLiteral("0")), std::optional<QString>(QStringLiteral("4")),
                                  std::optional<QString>(QStringLiteral("x")), std::optional<QString>()}) {
        ui->clear();
        ui->queueInput(respuesta);
        EXPECT_FALSE(w.booAbrirDocumento(tres, true)) << respuesta.value_or(QStringLiteral("cancel")).toStdString();
        // The prompt is the only call: a wrong answer brings neither an error message nor a second
        // question.
        ASSERT_EQ(ui->calls().size(), 1);
        EXPECT_EQ(ui->calls().first().prompt,
                  QString::fromUtf8("El archivo contiene 3 documentos.\r\nIndique el número del documento que desea "
                                    "visualizar (1-3)"));
        EXPECT_EQ(ui->calls().first().box.title, QStringLiteral("Abrir Documento"));
        EXPECT_EQ(w.windowTitle(), archivo);
        EXPECT_EQ(w.lngNumPaginas(), 4);
    }
    ui->clear();
    ui->queueInput(QStringLiteral("2"));
    ASSERT_TRUE(w.booAbrirDocumento(tres, true));
    EXPECT_EQ(w.windowTitle(), tres);
    EXPECT_EQ(w.lblDescripcionHoja()->text(), QStringLiteral("Documento 2"));
    EXPECT_EQ(w.txtPagina()->text(), QStringLiteral("1 / 1"));
    // One page: only find and print.
    EXPECT_EQ(botones(w), QStringLiteral("0000"));
    EXPECT_TRUE(w.cmdPaginacion(4)->isEnabled());
    EXPECT_TRUE(w.cmdPaginacion(6)->isEnabled());

    // A file without documents says so and keeps what was shown.
    ui->clear();
    EXPECT_FALSE(w.booAbrirDocumento(zkx(0), true));
    EXPECT_EQ(ui->boxTexts(), QStringList{QString::fromUtf8("No se pudo cargar ningún documento del archivo.")});
    EXPECT_EQ(w.windowTitle(), tres);
}

TEST_F(VisorZKQ, KeepsItsFoldersInTheIniFile)
{
    // The same path the fixture gave the manager, so values written straight into the file are the
    // ones the window reads.
    const QString ini = doc.ruta(QStringLiteral("VISOR_ZKQ.INI"));
    const QString existe = doc.ruta(QStringLiteral("abrir"));
    QDir().mkpath(existe);
    F_DOC_ZKQ w;
    w.setObjGesDoc(&ges);
    struct Caso {
        const char* nombre;
        QString guardado;
        QString leido;
    } casos[] = {
        {"exists", existe, existe},
        {"missing", doc.ruta(QStringLiteral("borrada")), platform::homeFolder()},
        {"empty", QString(), platform::homeFolder()},
    };
    for (const auto& c : casos) {
        // The window already exists when the value is written, so each round also shows that the
        // folder is read from the file at the time of asking.
        BFG_FINI::voidEscribirIni(ini, QStringLiteral("Opciones"), QStringLiteral("CarpetaAbrir"), c.guardado);
        EXPECT_EQ(w.strCarpetaAbrir(), c.leido) << c.nombre;
    }
    // A folder that does not exist is not written.
    w.strCarpetaGuardar(existe);
    w.strCarpetaGuardar(doc.ruta(QStringLiteral("no/existe")));
    EXPECT_EQ(BFG_FINI::StrLeerINI(ini, QStringLiteral("Opciones"), QStringLiteral("CarpetaGuardar"), QString()),
              existe);
    // The open dialog starts in the stored folder; cancelling changes
    // nothing.
    BFG_FINI::voidEscribirIni(ini, QStringLiteral("Opciones"), QStringLiteral("CarpetaAbrir"), existe);
    // An empty path makes the window ask for the file. No answer was queued, and the recorder then
    // acts as if the user had cancelled.
    EXPECT_FALSE(w.booAbrirDocumento(QString(), false));
    ASSERT_EQ(ui->calls().size(), 1);
    EXPECT_EQ(ui->calls().first().dialog.initialPath, existe);
    EXPECT_EQ(ui->calls().first().dialog.filter, QStringLiteral("Impresos (*.zkq)|*.zkq|Todos los archivos (*.*)|*.*"));
    EXPECT_FALSE(w.objDocZKQ());
}

// The second argument is the document shown when the first cannot be opened. Both rounds pass the
// good file there, so both expect four pages and its title.
TEST_F(VisorZKQ, PreviewShowsTheFileOrTheBlankDocumentUntilTheWindowCloses)
{
    for (const bool valido : {true, false}) {
        // A count no document can have, so the test fails if the callback never ran.
        int paginas = -1;
        QString titulo;
        cuandoAparezca<F_DOC_ZKQ>([&](F_DOC_ZKQ* w) {
            paginas = w->lngNumPaginas();
            titulo = w->windowTitle();
            // The preview call returns when its window closes, so the callback has to close it or
            // the test would wait here.
            QTest::keyClick(w, Qt::Key_Escape);
        });
        ges.PrevisualizarDocumento(valido ? archivo : doc.ruta(QStringLiteral("no_existe.zkq")), archivo);
        EXPECT_EQ(paginas, 4) << valido;
        EXPECT_EQ(titulo, archivo) << valido;
        EXPECT_EQ(pruebas::ventana<F_DOC_ZKQ>(), nullptr);
    }
}

} // namespace
