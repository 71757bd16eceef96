// The whole road a print module takes: start, file-mode copy, pages and
// annexes into the print-record file, then that file printed into a PDF
// over the template library and on the printer (Qt's PDF output).

#include "DocumentoPrueba.h"

#include "platform/Clock.h"
#include "platform/RecordingUi.h"
#include "platform/TextCodec.h"
#include "printengine/B_FUN_IMAGEN.h"
#include "printengine/B_PRINTER.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/clsDocPDF.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace printengine;
using pruebas::DocumentoPrueba;

namespace {

// Turns a horizontal position in twips into PDF points, going through millimetres: 1000 gives
// 17.67 + 6 = 23.67 mm, about 67.1 points. The word boxes read from the PDF are compared in these
// units.
double mmX(double twips) { return (twips * 190.0 / 10755.0 + 6.0) * 72.0 / 25.4; }
double mmY(double twips) { return (twips * 277.0 / 15755.0 + 9.0) * 72.0 / 25.4; }

// Returns the first word that equals the text exactly, or null if there is none; page 0 searches
// the whole list. The pointer leads into the caller's list, so it is good only while that list
// lives unchanged.
const pruebas::Palabra* buscar(const QList<pruebas::Palabra>& ws, const QString& t, int pagina = 0)
{
    for (const auto& w : ws)
        if (w.texto == t && (pagina == 0 || w.pagina == pagina)) return &w;
    return nullptr;
}

// Gives each test a started processor, a fixed clock and a way to print the same three-sheet
// document. The tests make their own copy, print the document into its print-record file and then
// follow one road from there.
class Recorrido : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program code goes in as lower case and is expected back in upper case, both as the
        // file's name and in the DOC record. The 1 and 2 after it show up there as version
        // "V0102".
        ASSERT_TRUE(pi.booIniciar(doc.db(), QStringLiteral("C"), QStringLiteral("TST"), doc.carpetaWMF(),
                                  QStringLiteral("tstprn"), 1, 2, 0));
        ui->clear();
    }

    // A document of three sheets: P1, P2 with lines 1-5 of L1, and PA with
    // lines 6-13.
    QString imprimirDocumento(ClsProcesadorImpresion& copia, const QString& valor = QStringLiteral("ZELVORA"))
    {
        bool impresa = false;
        copia.ImprimirPagina(DocumentoPrueba::mac({{101, valor}, {102, QStringLiteral("12,50")}}),
                             QStringLiteral("P1"), QStringLiteral("Prueba"), false, nullptr, &impresa);
        EXPECT_TRUE(impresa);
        // Lists are handed over under their code, "L1". This one holds 13 lines of two values
        // each, plus a total in 213; five lines fit on P2 and the other eight go to the annex.
        auto listas = common::newColeccion();
        listas->add(var(DocumentoPrueba::datosTotales(DocumentoPrueba::lineas(13, QStringLiteral("N"), {211, 212}),
                                                      DocumentoPrueba::mac({{213, QStringLiteral("999")}}))),
                    QStringLiteral("L1"));
        // The page code is given in lower case on purpose of coverage: the pages must still come
        // out as P2 and PA.
        EXPECT_TRUE(copia.booImprimirPagina_y_Anexos(QStringLiteral("p2"), DocumentoPrueba::mac({{201, QStringLiteral("X")}}),
                                                     listas, false, &impresa));
        // The document is finished before its path is handed out, because callers read or print
        // the file straight away.
        copia.FinalizarDocumento();
        return copia.strFicheroDOC();
    }

    platform::ScopedRecordingUi ui;
    // The DOC record carries the date and time, so its exact text can be compared only with the
    // clock held still. Being declared before the processor, the clock is already fixed when that
    // one is built and stays so until it is gone.
    platform::ScopedClock reloj{QDateTime(QDate(2015, 3, 9), QTime(8, 5, 7))};
    DocumentoPrueba doc;
    ClsProcesadorImpresion pi;
};

TEST_F(Recorrido, PrintRecordFileHoldsEveryPageInItsGoldenForm)
{
    auto copia = pi.objProcesadorImpresion_ModoFichero(QStringLiteral("A"), QStringLiteral("ref-1"), true, QString(), nullptr);
    ASSERT_TRUE(copia);
    const QString fichero = imprimirDocumento(*copia);
    EXPECT_EQ(QFileInfo(fichero).fileName(), QStringLiteral("TSTPRN.TXT"));
    QByteArray bytes;
    {
        // The inner block closes the file before it is read again through the index and finally
        // deleted; an open handle can prevent deletion on some platforms.
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        bytes = f.readAll();
    }
    const QString wmf = doc.carpetaWMF();
    // The opening records in full: the document, its first page and that page's two values. Text
    // is filled with blanks on the right, "ZELVORA" to 10 characters, and amounts on the left,
    // "12,50" to 8. The template path is joined in because its folder depends on the run.
    QStringList esperado{
        "DOC: CODIGO_APLICACION='TSTPRN' VERSION_APLICACION='V0102' VERSION_LIBRERIA='1.0.0' TIPO_EJEMPLAR='A' "
        "REFERENCIA='ref-1' FECHA='09/03/2015' HORA='08:05:07'",
        "PAG: COD_PAGINA='P1' PREIMPRESO_WMF='" + wmf + "/P1.SVG' NUM_CAMPOS='2' NUM_HOJA='1' DESCRIPCION='Hoja resumen' "
        "GRUPO='' ID_CONTENIDO='' ORIENTACION='V' ESPECIAL='' IDENTIFICATIVO='P1' ID_PAG_FTO_COMUN='1'",
        "CAM: PX='1000' PY='2000' VALOR='ZELVORA   ' TIPO='TXT' PARTIDA_CONTADOR='101' PARTIDA_NUMERO='1' "
        "PARTIDA_SECUENCIA='0' PARTIDA_TIPO='TX' PAGINA_DESGLOSE='0' TAG='T1' LISTA_MARCA='' LISTA_ID='' LISTA_TIPO='' "
        "LISTA_FTO_COMUN=''",
        "CAM: PX='3000' PY='3000' VALOR='   12,50' TIPO='IMP' PARTIDA_CONTADOR='102' PARTIDA_NUMERO='2' "
        "PARTIDA_SECUENCIA='0' PARTIDA_TIPO='IM' PAGINA_DESGLOSE='0' TAG='' LISTA_MARCA='' LISTA_ID='' LISTA_TIPO='' "
        "LISTA_FTO_COMUN=''",
    };
    // The bytes are decoded as Windows-1252 and cut at CR LF, the ending of each record.
    const QStringList lineas = platform::decode(bytes, platform::CodePage::Ansi1252).split(QStringLiteral("\r\n"));
    ASSERT_GE(lineas.size(), 4);
    for (int i = 0; i < esperado.size(); ++i) EXPECT_EQ(lineas[i], esperado[i]) << i;
    // One DOC, three pages: P1 (2 values), P2 (1 + 5 lines x 2 + 1 total), PA (8 lines x 2).
    EXPECT_EQ(bytes.count("\r\nPAG:"), 3);
    EXPECT_EQ(bytes.count("\r\nCAM:"), 2 + 12 + 16);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_FALSE(bytes.contains('\n' + QByteArray("\n")));
    // Read back: the index and a page with its values.
    ColeccionPtr docProps;
    // One call gives two results: the page index as its return value, and the properties of the
    // DOC record through docProps.
    ColeccionPtr indice = B_FUN_IMAGEN::colCargarIndicePaginas(fichero, docProps);
    ASSERT_TRUE(indice);
    ASSERT_EQ(indice->count(), 3);
    // The property is asked for in lower case although the record writes REFERENCIA, so names have
    // to match whatever their case.
    EXPECT_EQ(B_FUN_IMAGEN::strPropiedadObjeto(docProps, QStringLiteral("referencia")), QStringLiteral("ref-1"));
    // The index counts from 1, so entry 3 is the annex, the last of the three pages.
    ColeccionPtr pa = B_FUN_IMAGEN::colCargarPagina_PorIndice(fichero, colItem(indice, 3));
    ASSERT_TRUE(pa);
    EXPECT_EQ(B_FUN_IMAGEN::strPropiedadPagina(pa, QStringLiteral("IDENTIFICATIVO")), QStringLiteral("PA"));
    ColeccionPtr campos = colItem(pa, QStringLiteral("CAMPOS"));
    ASSERT_EQ(campos->count(), 16);
    // Line 6 is the first line of the annex, at the annex position; line 7
    // one step (250) lower.
    auto prop = [&](int i, const char* n) { return B_FUN_IMAGEN::strPropiedadObjeto(colItem(campos, i), QString::fromLatin1(n)); };
    EXPECT_EQ(prop(1, "VALOR"), QStringLiteral("N6    "));
    EXPECT_EQ(prop(1, "PX"), QStringLiteral("1000"));
    EXPECT_EQ(prop(1, "PY"), QStringLiteral("1500"));
    EXPECT_EQ(prop(2, "PX"), QStringLiteral("4000"));
    EXPECT_EQ(prop(3, "PY"), QStringLiteral("1750"));
    EXPECT_EQ(prop(3, "PARTIDA_SECUENCIA"), QStringLiteral("2"));
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
    pi.DestruirCarpetasTemporales();
    EXPECT_FALSE(QFileInfo::exists(fichero));
}

TEST_F(Recorrido, PdfRoadWritesValuesAtTheMillimetrePositions)
{
    auto copia = pi.objProcesadorImpresion_ModoFichero(QStringLiteral("I"), QStringLiteral("R"), true, QString(), nullptr);
    ASSERT_TRUE(copia);
    const QString fichero = imprimirDocumento(*copia);
    const QString pdf = doc.ruta(QStringLiteral("salida.pdf"));
    // With no document object passed, the call makes the PDF itself under the name given; the next
    // test passes its own object instead.
    ASSERT_TRUE(copia->booImprimirPDF_DocFichero(fichero, nullptr, QStringLiteral("TST"), pdf, false));
    ASSERT_TRUE(pruebas::pdfCorrecto(pdf));
    EXPECT_EQ(pruebas::paginasPdf(pdf), 3);
    const auto ws = pruebas::palabrasPdf(pdf);
    // Values at x·190/10755+6 and y·277/15755+9 millimetres (y the baseline).
    struct Caso {
        // Each case holds a word, the page it must be on, and where its first visible character
        // starts, in twips. Filling blanks on the left shift that start: "12,50" has three of 96
        // twips, so it begins at 3000 + 288 = 3288, and "999" has five, so 4480. Lines go down in
        // steps of 250, which puts N13, the eighth of the annex, at 1500 + 1750 = 3250.
        const char* texto;
        int pagina, x, y;
    } casos[] = {{"ZELVORA", 1, 1000, 2000}, {"12,50", 1, 3000 + 3 * 96, 3000}, {"N1", 2, 1000, 3000},
                 {"N5", 2, 1000, 4000},      {"999", 2, 4000 + 5 * 96, 6000}, {"N6", 3, 1000, 1500},
                 {"N13", 3, 1000, 1500 + 7 * 250}};
    for (const auto& c : casos) {
        const auto* w = buscar(ws, QString::fromLatin1(c.texto), c.pagina);
        // Stops the test at a missing word, since the checks below follow the pointer.
        ASSERT_TRUE(w) << c.texto;
        EXPECT_NEAR(w->xMin, mmX(c.x), 1.0) << c.texto;
        // y grows downwards and the given position is the baseline. The word's box therefore
        // starts above it and ends close to it, with 2.5 points allowed for the part of the box
        // below the baseline.
        EXPECT_LT(w->yMin, mmY(c.y)) << c.texto;
        EXPECT_NEAR(w->yMax, mmY(c.y), 2.5) << c.texto;
    }
    // The template page lies under the values.
    EXPECT_TRUE(buscar(ws, QStringLiteral("PA"), 3));
    EXPECT_TRUE(buscar(ws, QStringLiteral("P1"), 1));
    // Right-aligned in a fixed-pitch font: "12,50" ends where the field ends.
    const auto* importe = buscar(ws, QStringLiteral("12,50"), 1);
    ASSERT_TRUE(importe);
    // The field is 8 characters wide at 4.8 points each, which is the same 96 twips, so its right
    // edge lies 38.4 points after its start.
    EXPECT_NEAR(importe->xMax, mmX(3000) + 8 * 4.8, 1.5);
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
    pi.DestruirCarpetasTemporales();
}

TEST_F(Recorrido, PagesDrawnAsTheyAreFinishedMakeTheSamePdfAsTheFileReadBack)
{
    // The file keeps apostrophes and double quotes as blanks; "#" is drawn
    // as an apostrophe.
    const QString valor = QStringLiteral("O'B \"C\"#D");
    // Builds one PDF and returns its file name. With alTerminar the copy draws its pages while
    // they are being finished; without it, the pages come only from the file read back. Both ways
    // must end with the same six pages.
    auto documento = [&](const QString& nombre, bool alTerminar) {
        clsDocPDF pdf;
        pdf.AsignarNombreFichero(doc.ruta(nombre));
        // The PDF document has to be started before the copy is tied to it; the end of the test
        // shows that a document not yet started is turned down.
        EXPECT_TRUE(pi.booIniciarDocumentoPDF(pdf, QString()));
        auto copia = pi.objProcesadorImpresion_ModoFichero(QStringLiteral("I"), QStringLiteral("R"), true, QString(),
                                                           nullptr);
        EXPECT_TRUE(copia);
        if (!copia) return QString();
        if (alTerminar) {
            EXPECT_TRUE(copia->booDibujarPaginasEnPDF(&pdf));
        }
        const QString fichero = imprimirDocumento(*copia, valor);
        // Already 3 when the pages were drawn on the way, still 0 when they were not.
        EXPECT_EQ(pdf.lngNumPaginas(), alTerminar ? 3 : 0);
        // Two copies sent by the processor the copy was made from, as the
        // print modules send them: the first of a drawn file adds nothing,
        // the second reads the file back.
        EXPECT_TRUE(pi.booImprimirPDF_DocFichero(fichero, &pdf, QString(), QString(), false));
        EXPECT_EQ(pdf.lngNumPaginas(), 3);
        EXPECT_TRUE(pi.booImprimirPDF_DocFichero(fichero, &pdf, QString(), QString(), false));
        EXPECT_EQ(pdf.lngNumPaginas(), 6);
        EXPECT_TRUE(pdf.booGenerarDocumentoPDF(false));
        return pdf.strNombreFicheroPDF();
    };
    const QString leido = documento(QStringLiteral("leido.pdf"), false);
    const QString vivo = documento(QStringLiteral("vivo.pdf"), true);
    ASSERT_TRUE(pruebas::pdfCorrecto(vivo));
    const QString texto = pruebas::ejecutar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), vivo, QStringLiteral("-")});
    EXPECT_EQ(texto, pruebas::ejecutar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), leido, QStringLiteral("-")}));
    // P1 is in the document twice and has one "#" before the D, hence two matches. The apostrophe
    // typed in the value stands before a B and would not be counted here.
    EXPECT_EQ(texto.count(QStringLiteral("'D")), 2) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u'"'));
    const auto a = pruebas::palabrasPdf(leido), b = pruebas::palabrasPdf(vivo);
    // Equal sizes are required first, because the loop uses the same index in both lists.
    ASSERT_EQ(a.size(), b.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].texto, b[i].texto);
        EXPECT_EQ(a[i].pagina, b[i].pagina);
        // Positions have to agree to the last few bits, not just look alike: both roads are
        // expected to do the same arithmetic on the same values.
        EXPECT_DOUBLE_EQ(a[i].xMin, b[i].xMin) << a[i].texto.toStdString();
        EXPECT_DOUBLE_EQ(a[i].yMin, b[i].yMin) << a[i].texto.toStdString();
    }
    // Only a file-mode copy draws as it goes, and only into a started document.
    clsDocPDF sinIniciar;
    auto copia = pi.objProcesadorImpresion_ModoFichero(QStringLiteral("I"), QStringLiteral("R"), true, QString(), nullptr);
    ASSERT_TRUE(copia);
    EXPECT_FALSE(copia->booDibujarPaginasEnPDF(&sinIniciar));
    EXPECT_FALSE(pi.booDibujarPaginasEnPDF(&sinIniciar));
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
    pi.DestruirCarpetasTemporales();
}

TEST_F(Recorrido, PrinterRoadDrawsTheSamePagesThroughQtPdfOutput)
{
    B_PRINTER::EstablecerImpresorasInstaladas(QStringList{QStringLiteral("Impresora de pruebas")});
    const QString salida = doc.ruta(QStringLiteral("impresora.pdf"));
    // Sends what would go to the printer into a PDF file, which lets the test count and read the
    // printed pages without a device.
    B_PRINTER::EstablecerFicheroSalida(salida);
    auto copia = pi.objProcesadorImpresion_ModoFichero(QStringLiteral("A"), QStringLiteral("R"), true, QString(), nullptr);
    ASSERT_TRUE(copia);
    const QString fichero = imprimirDocumento(*copia);
    // The printer's name is matched without regard to case or to blanks around it.
    ASSERT_TRUE(copia->booImprimir_DocFichero(fichero, QStringLiteral(" impresora DE pruebas "), true));
    ASSERT_TRUE(pruebas::pdfCorrecto(salida));
    EXPECT_EQ(pruebas::paginasPdf(salida), 3);
    const QString texto = pruebas::ejecutar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), salida, QStringLiteral("-")});
    EXPECT_TRUE(texto.contains(QStringLiteral("ZELVORA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("N13")));
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
    // The output file and the printer list are static, and this fixture has no TearDown, so the
    // test puts them back itself.
    B_PRINTER::EstablecerFicheroSalida(QString());
    B_PRINTER::EstablecerImpresorasInstaladas(std::nullopt);
    pi.DestruirCarpetasTemporales();
}

// The printer road with no printer named prints on the current printer; with
// none installed it says so, and never takes the PDF road (which then had no
// file name and showed "Nombre o número de archivo incorrecto").
TEST_F(Recorrido, PrinterRoadWithABlankNameUsesTheCurrentPrinter)
{
    auto copia = pi.objProcesadorImpresion_ModoFichero(QStringLiteral("A"), QStringLiteral("R"), true, QString(), nullptr);
    ASSERT_TRUE(copia);
    const QString fichero = imprimirDocumento(*copia);
    const QString salida = doc.ruta(QStringLiteral("actual.pdf"));
    B_PRINTER::EstablecerFicheroSalida(salida);
    B_PRINTER::EstablecerImpresorasInstaladas(QStringList{QStringLiteral("Impresora de pruebas")});
    // A name made of blanks counts as no name, and the one installed printer is used.
    EXPECT_TRUE(copia->booImprimir_DocFichero(fichero, QStringLiteral("  "), true));
    EXPECT_TRUE(pruebas::pdfCorrecto(salida));
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();

    // An empty list means that no printer is installed. The output file is still set, so the
    // refusal that follows must come from the missing printer.
    B_PRINTER::EstablecerImpresorasInstaladas(QStringList{});
    EXPECT_FALSE(copia->booImprimir_DocFichero(fichero, QString(), true));
    // The recorder was empty after the first printing, so whatever it holds now comes from the
    // second call.
    const QString cajas = ui->boxTexts().join(" | ");
    EXPECT_TRUE(cajas.contains(QStringLiteral("No hay ninguna impresora instalada"))) << cajas.toStdString();
    EXPECT_FALSE(cajas.contains(QStringLiteral("archivo incorrecto"))) << cajas.toStdString();
    B_PRINTER::EstablecerFicheroSalida(QString());
    B_PRINTER::EstablecerImpresorasInstaladas(std::nullopt);
    pi.DestruirCarpetasTemporales();
}

} // namespace
