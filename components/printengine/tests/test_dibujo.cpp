// Printer drawing, the watermarks of development builds, the PDF document's
// own checks, picture copies in the document folder and bar-code sizes.

#include "DocumentoPrueba.h"

#include "platform/RecordingUi.h"
#include "printengine/B_FUN_IMAGEN.h"
#include "printengine/B_PRINTER.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/F_PROCESADOR_DOC.h"
#include "printengine/clsDocPDF.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

using namespace printengine;
using pruebas::DocumentoPrueba;

namespace {

class Dibujo : public ::testing::Test {
protected:
    void SetUp() override
    {
        B_PRINTER::EstablecerImpresorasInstaladas(QStringList{QStringLiteral("Pruebas")});
        B_PRINTER::EstablecerFicheroSalida(salida);
    }
    void TearDown() override
    {
        B_PRINTER::EstablecerFicheroSalida(QString());
        B_PRINTER::EstablecerImpresorasInstaladas(std::nullopt);
        pi.DestruirCarpetasTemporales();
    }
    bool iniciar(int revision)
    {
        return pi.booIniciar(doc.db(), QStringLiteral("C"), QStringLiteral("TST"), doc.carpetaWMF(), QStringLiteral("T"), 1,
                             0, revision);
    }
    platform::ScopedRecordingUi ui;
    DocumentoPrueba doc;
    QString salida = doc.ruta(QStringLiteral("impresora.pdf"));
    ClsProcesadorImpresion pi;
};

TEST_F(Dibujo, PrinterModeCopyDrawsPagesInTheirOrientationWithTheDevelopmentMark)
{
    ASSERT_TRUE(iniciar(1));
    doc.db().exec(QStringLiteral("UPDATE MI_DEFIMP_PAGINAS SET ORIENTACION = 'h' WHERE ID_PAGINA = 'PL'"));
    ClsProcesadorImpresion horizontal;
    ASSERT_TRUE(horizontal.booIniciar(doc.db(), QStringLiteral("C"), QStringLiteral("TST"), doc.carpetaWMF(),
                                      QStringLiteral("T"), 1, 0, 1));
    auto copia = horizontal.objProcesadorImpresion_ModoImpresion(QStringLiteral("PRUEBAS"));
    ASSERT_TRUE(copia);
    copia->ImprimirPagina(DocumentoPrueba::mac({{101, QStringLiteral("L#ORO")}, {102, QStringLiteral("1")}}),
                          QStringLiteral("P1"), QString());
    copia->ImprimirPagina(DocumentoPrueba::mac({{402, QStringLiteral("APAISADO")}, {401, QString()}}), QStringLiteral("PL"), QString());
    copia->FinalizarDocumento();
    ASSERT_TRUE(pruebas::pdfCorrecto(salida));
    EXPECT_EQ(pruebas::paginasPdf(salida), 2);
    const QString info = pruebas::ejecutar(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                                       QStringLiteral("-l"), QStringLiteral("2"), salida});
    EXPECT_TRUE(info.contains(QStringLiteral("Page    1 size:  595 x 842")))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Page    2 size:  842 x 595")))
        << info.toStdString();
    const QString texto = pruebas::ejecutar(QStringLiteral("pdftotext"), {salida, QStringLiteral("-")});
    EXPECT_TRUE(texto.contains(QStringLiteral("L'ORO")));
    EXPECT_TRUE(texto.contains(QStringLiteral("APAISADO")));
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Ejemplar no válido para su presentación.")));
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
    horizontal.DestruirCarpetasTemporales();
}

TEST_F(Dibujo, PdfOfADevelopmentBuildCarriesTheMarks)
{
    ASSERT_TRUE(iniciar(1));
    auto copia = pi.objProcesadorImpresion_ModoFichero(QStringLiteral("A"), QString(), true, QString(), nullptr);
    ASSERT_TRUE(copia);
    copia->ImprimirPagina(DocumentoPrueba::mac({{101, QStringLiteral("VALOR")}, {102, QStringLiteral("1")}}),
                          QStringLiteral("P1"), QString());
    copia->FinalizarDocumento();
    // The client's own document, started through the processor.
    clsDocPDF pdf;
    pdf.AsignarNombreFichero(doc.ruta(QStringLiteral("desarrollo.pdf")));
    ASSERT_TRUE(pi.booIniciarDocumentoPDF(pdf, QString()));  // the only library
    ASSERT_TRUE(copia->booImprimirPDF_DocFichero(copia->strFicheroDOC(), &pdf, QString(), QString(), false));
    ASSERT_TRUE(copia->booImprimirPDF_DocFichero(copia->strFicheroDOC(), &pdf, QString(), QString(), false));
    EXPECT_EQ(pdf.lngNumPaginas(), 2);
    // An older document under the name is replaced whole, and nothing is
    // left beside it.
    {
        QFile antiguo(pdf.strNombreFicheroPDF());
        ASSERT_TRUE(antiguo.open(QIODevice::WriteOnly));
        antiguo.write("antiguo");
    }
    ASSERT_TRUE(pdf.booGenerarDocumentoPDF(false));
    ASSERT_TRUE(pruebas::pdfCorrecto(pdf.strNombreFicheroPDF()));
    EXPECT_FALSE(QFileInfo::exists(pdf.strNombreFicheroPDF() + QStringLiteral(".tmp")));
    EXPECT_EQ(pruebas::paginasPdf(pdf.strNombreFicheroPDF()), 2);
    const QString texto = pruebas::ejecutar(QStringLiteral("pdftotext"), {pdf.strNombreFicheroPDF(), QStringLiteral("-")});
    // The diagonal marks are text turned by 315 degrees, three a page.
    const QString qdf = doc.ruta(QStringLiteral("desarrollo.qdf"));
    pruebas::ejecutar(QStringLiteral("qpdf"), {QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"),
                                               pdf.strNombreFicheroPDF(), qdf});
    QFile f(qdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray contenido = f.readAll();
    EXPECT_EQ(contenido.count("en Desarrollo) Tj"), 6);
    EXPECT_EQ(contenido.count("0.707106781186547 -0.707106781186548 0.707106781186548 0.707106781186547 "), 12);
    EXPECT_TRUE(texto.contains(QStringLiteral("VALOR")));
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
}

TEST_F(Dibujo, PdfDocumentRefusesWhatItCannotDo)
{
    clsDocPDF pdf;
    EXPECT_FALSE(pdf.booGenerarDocumentoPDF(false));
    EXPECT_EQ(ui->boxTexts(), QStringList{QStringLiteral("Debe asignar el nombre del fichero a generar.")});
    ui->clear();
    EXPECT_TRUE(pdf.booIniciarDocumento(QString()));
    EXPECT_FALSE(pdf.booIniciado());
    EXPECT_FALSE(pdf.booNuevaPagina(QStringLiteral("V"), 1));
    EXPECT_EQ(ui->boxTexts(), QStringList{QString::fromUtf8("No se puede cargar la página ya que no se ha iniciado el documento.")});
    ui->clear();
    EXPECT_FALSE(pdf.booIniciarDocumento(doc.ruta(QStringLiteral("NO.PDF"))));
    EXPECT_EQ(ui->boxTexts().size(), 1);
    // No printer installed: a printer-mode copy cannot start.
    ASSERT_TRUE(iniciar(0));
    B_PRINTER::EstablecerImpresorasInstaladas(QStringList{});
    ui->clear();
    EXPECT_FALSE(pi.objProcesadorImpresion_ModoImpresion(QString()));
    EXPECT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, QStringLiteral("Error Impresora"));
}

TEST_F(Dibujo, PicturesAreCopiedIntoTheDocumentFolderUnderNumberedNames)
{
    ASSERT_TRUE(iniciar(0));
    auto copia = pi.objProcesadorImpresion_ModoFichero(QStringLiteral("A"), QString(), true, QString(), nullptr);
    ASSERT_TRUE(copia);
    QImage img(10, 10, QImage::Format_RGB32);
    img.fill(Qt::white);
    const QString logo = doc.ruta(QStringLiteral("LOGO.PNG")), barras = doc.ruta(QStringLiteral("ZKQBMPRBC_7_1200_600_1.PNG"));
    ASSERT_TRUE(img.save(logo));
    ASSERT_TRUE(img.save(barras));
    F_PROCESADOR_DOC* p = copia->objProcesadorDOC();
    ASSERT_TRUE(p->booImprimirValor(0, 0, barras, QStringLiteral("BMP"), QStringLiteral("1"), 0, false, 1, QString(), QString(),
                                    QString(), QString(), QString(), true, 0, QString()));
    ASSERT_TRUE(p->booImprimirValor(0, 0, logo, QStringLiteral("BMP"), QStringLiteral("1"), 0, false, 1, QString(), QString(),
                                    QString(), QString(), QString(), true, 0, QString()));
    EXPECT_FALSE(p->booImprimirValor(0, 0, doc.ruta(QStringLiteral("NO.PNG")), QStringLiteral("BMP"), QStringLiteral("1"), 0,
                                     false, 1, QString(), QString(), QString(), QString(), QString(), true, 0, QString()));
    const QString carpeta = QFileInfo(copia->strFicheroDOC()).absolutePath();
    EXPECT_TRUE(QFileInfo::exists(carpeta + QStringLiteral("/ZKQBMPRBC_7_1200_600_1_T0000001.PNG")));
    EXPECT_TRUE(QFileInfo::exists(carpeta + QStringLiteral("/T0000002_LOGO.PNG")));
    int32_t w = 0, h = 0;
    EXPECT_TRUE(B_FUN_IMAGEN::booObtenerDimensionesImagen(carpeta + QStringLiteral("/ZKQBMPRBC_7_1200_600_1_T0000001.PNG"), w, h));
    EXPECT_EQ(w, 1200);
    EXPECT_EQ(h, 600);
    EXPECT_FALSE(B_FUN_IMAGEN::booObtenerDimensionesImagen(QStringLiteral("/x/LOGO.BMP"), w, h));
    EXPECT_FALSE(B_FUN_IMAGEN::booObtenerDimensionesImagen(QStringLiteral("/x/ZKQBMPRBC_7_1200.BMP"), w, h));
}

} // namespace

// A printer is taken by its device name, trimmed and in any case; an empty
// name keeps the current printer, and so does a name no installed printer
// has; only with no printer installed does the selection fail, and say so.
TEST_F(Dibujo, PrinterSelectionByNameKeepsTheCurrentOneWhenNoneMatches)
{
    B_PRINTER::EstablecerImpresorasInstaladas(QStringList{QStringLiteral("Primera"), QStringLiteral("Segunda")});
    EXPECT_EQ(B_PRINTER::strImpresoraActual(), QStringLiteral("Primera"));
    struct Caso {
        const char* nombre;
        const char* actual;
    };
    const Caso casos[] = {{"  sEGUNDA ", "Segunda"}, {"", "Segunda"}, {"   ", "Segunda"},
                          {"Tercera", "Segunda"},   {"PRIMERA", "Primera"}, {"Segunda Tercera", "Primera"}};
    for (const Caso& c : casos) {
        EXPECT_TRUE(B_PRINTER::booSeleccionarImpresora(QString::fromUtf8(c.nombre))) << c.nombre;
        EXPECT_EQ(B_PRINTER::strImpresoraActual(), QString::fromUtf8(c.actual)) << c.nombre;
        EXPECT_TRUE(B_PRINTER::booPrepararImpresora(QString::fromUtf8(c.nombre), 1)) << c.nombre;
    }
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();

    B_PRINTER::EstablecerImpresorasInstaladas(QStringList{});
    EXPECT_FALSE(B_PRINTER::booSeleccionarImpresora(QStringLiteral("Primera")));
    EXPECT_FALSE(B_PRINTER::booPrepararImpresora(QString(), 1));
    ASSERT_EQ(ui->boxes().size(), 2);
    EXPECT_EQ(ui->boxes()[0].title, QStringLiteral("Error Impresora"));
    EXPECT_EQ(ui->boxes()[0].text, QStringLiteral("No hay ninguna impresora instalada."));
}
