// The printed listing (as text and as a PDF read back) and the text file.

#include "EntornoLista.h"

#include "lists/ImpresionLista.h"
#include "lists/clsListadoLista.h"

#include "platform/Clock.h"
#include "platform/RecordingUi.h"
#include "platform/Regional.h"
#include "platform/testsupport/ComprobarPdf.h"
#include "printengine/B_PRINTER.h"

#include <QDir>
#include <QPrinter>
#include <QProcess>

using namespace lists;
using listas_prueba::EntornoLista;

namespace {

// Checks a listing in its three outcomes: lines of text, a printed PDF and a text file. Some tests
// build records and column definitions by hand and compare the lines of LineasImpresas or hand
// them to ImprimirLineas; those of clsImpresionLista start from a loaded list and follow the whole
// order, with its question, its messages and the file it leaves. Answers and file names are queued
// in the recording interface before the order that asks for them, since nobody is there to reply.
std::vector<clsControlLista> columnas()
{
    std::vector<clsControlLista> def(4);
    // In order: field, heading, type, length, alignment and width. OCULTA has width 0, which keeps
    // it out of the listing.
    const char* datos[4][6] = {{"NIF", "NIF", "STR", "9", "I", "1000"},
                               {"BASE", "Base", "IMP", "6", "D", "1000"},
                               {"OCULTA", "Oculta", "STR", "3", "I", "0"},
                               {"FECHA", "Número fecha", "FE", "10", "C", "1000"}};
    for (int i = 0; i < 4; ++i) {
        def[i].strOrigenDato = QString::fromUtf8(datos[i][0]);
        // Decoded as UTF-8 to keep the accent of "Número fecha", which the text file test looks
        // for as a single byte.
        def[i].strEtiqueta = QString::fromUtf8(datos[i][1]);
        def[i].strTipoDato = QString::fromUtf8(datos[i][2]);
        def[i].intMaxLong = int16_t(QString::fromUtf8(datos[i][3]).toInt());
        def[i].strAlineacion = QString::fromUtf8(datos[i][4]);
        def[i].lngAncho = QString::fromUtf8(datos[i][5]).toInt();
    }
    return def;
}

// An invalid QVariant as base or fecha stands for an empty field. OCULTA holds a visible "x", so
// the exact comparison of lines would show it if the hidden column were printed.
common::Coleccion fila(const QString& nif, const QVariant& base, const QVariant& fecha)
{
    common::Coleccion f;
    f.add(nif, "NIF");
    f.add(base, "BASE");
    f.add("x", "OCULTA");
    f.add(fecha, "FECHA");
    return f;
}

} // namespace

TEST(ListadoImpreso, LineasConMarcasTotalesYAnchosDelTextoFormateado)
{
    // The expected amounts have a decimal comma, so the separator is fixed here instead of
    // depending on the machine.
    platform::setDecimalSeparator(QStringLiteral(","));
    std::vector<common::Coleccion> filas = {fila("11111111H", 1234567.5, "20151231"), fila("22222222J", 0.5, QVariant()),
                                            fila("33333333P", QVariant(), "20160101")};
    OpcionesListado op;
    // Blanks and lower case on purpose: the name must still match the field BASE.
    op.colTotales = {" base "};
    // Only the first record is marked: the next ones must not inherit it.
    const auto lineas = LineasImpresas(columnas(), filas, op, [](common::Coleccion& f, QString& marca) {
        if (f["NIF"].toString() == "11111111H") marca = "@";
    });
    QStringList texto;
    for (const auto& l : lineas) texto << l.texto;
    // The date column widens to its whole heading rather than cutting it.
    const QString g(46, '-');
    // BASE declares a length of 6, yet 1.234.567,50 takes 12 characters and is printed whole, so
    // the column follows the formatted text. The total is 1.234.567,50 + 0,50; the empty amount of
    // the third record prints as blanks and adds nothing.
    EXPECT_EQ(texto, QStringList({g,
                                  "      NIF               Base Número fecha",
                                  g,
                                  "",
                                  "   1.@ 11111111H 1.234.567,50   20151231  ",
                                  "   2.  22222222J         0,50             ",
                                  "   3.  33333333P                20160101  ",
                                  "",
                                  g,
                                  "                1.234.568,00             ",
                                  g}));
    EXPECT_TRUE(lineas[1].booNegrita);
    EXPECT_FALSE(lineas[4].booNegrita);
}

// Totals are added as exact amounts rounded to cents, not as doubles. In the last case the raw
// values 50, -50 and 50 are half cents: each rounds away from zero, giving 0,01 - 0,01 + 0,01 =
// 0,01. Rounding halves upwards would give 0,02, and rounding them to even 0,00.
TEST(ListadoImpreso, TotalesExactosEnCentimos)
{
    platform::setDecimalSeparator(QStringLiteral(","));
    OpcionesListado op;
    op.colTotales = {"BASE"};
    // With totals asked for, the listing ends in the totals line and a closing rule, so the total
    // is the last line but one. On a listing too short for that, at() throws instead of reading
    // outside the vector.
    auto total = [&](const std::vector<common::Coleccion>& filas) {
        const auto lineas = LineasImpresas(columnas(), filas, op);
        return lineas.at(lineas.size() - 2).texto.trimmed();
    };
    // Many cents, as an amount, a number and a regional text.
    std::vector<common::Coleccion> centimos;
    for (int i = 0; i < 100000; ++i) {
        // Currency counts ten-thousandths, so a raw 100 is one cent. The double 0.01 is not
        // exactly a cent in binary, and 100,000 of them summed as doubles could drift from
        // 1.000,00.
        const QVariant v = i % 3 == 0   ? QVariant::fromValue(common::Currency::fromRaw(100))
                           : i % 3 == 1 ? QVariant(0.01)
                                        : QVariant(QStringLiteral("0,01"));
        centimos.push_back(fila("1", v, QVariant()));
    }
    EXPECT_EQ(total(centimos), "1.000,00");

    // Amounts beyond a double's cents: each line and the total stay exact.
    const auto grande = common::Currency::fromRaw(999999999999999900LL);  // 99.999.999.999.999,99
    // At this size neighbouring doubles lie more than a cent apart, so passing through one would
    // lose the last digits. The added cent carries through every digit, from 99.999.999.999.999,99
    // to 100.000.000.000.000,00.
    std::vector<common::Coleccion> grandes = {fila("1", QVariant::fromValue(grande), QVariant()),
                                              fila("2", QVariant::fromValue(common::Currency::fromRaw(100)), QVariant())};
    const auto lineas = LineasImpresas(columnas(), grandes, op);
    bool linea = false;
    for (const auto& l : lineas) linea = linea || l.texto.contains("99.999.999.999.999,99");
    EXPECT_TRUE(linea);
    EXPECT_EQ(total(grandes), "100.000.000.000.000,00");
    // Half a cent rounds away from zero on every line before the sum.
    EXPECT_EQ(total({fila("1", QVariant::fromValue(common::Currency::fromRaw(50)), QVariant()),
                     fila("2", QVariant::fromValue(common::Currency::fromRaw(-50)), QVariant()),
                     fila("3", QVariant::fromValue(common::Currency::fromRaw(50)), QVariant())}),
              "0,01");
}

TEST(ListadoImpreso, NumerosDeRegistroDeCincoCifrasYCabeceraConTitulo)
{
    std::vector<common::Coleccion> filas;
    // The last number, 10000, has five digits, so the number column must widen for every record:
    // the first one is printed with four blanks before its 1.
    for (int i = 0; i < 10000; ++i) filas.push_back(fila("1", 1, QVariant()));
    OpcionesListado op;
    op.strTitulo = "perceptores";
    op.strModelo = "180";
    // A fixed moment, so that the date in the heading can be compared.
    op.momento = QDateTime(QDate(2026, 12, 17), QTime(1, 2, 3));
    const auto lineas = LineasImpresas(columnas(), filas, op);
    EXPECT_TRUE(lineas[1].texto.endsWith("Fecha : 17/12/2026")) << lineas[1].texto.toStdString();
    EXPECT_TRUE(lineas[2].texto.startsWith("          PERCEPTORES")) << lineas[2].texto.toStdString();
    EXPECT_TRUE(lineas[3].texto.endsWith("Modelo:        180")) << lineas[3].texto.toStdString();
    EXPECT_TRUE(lineas.back().texto.startsWith("10000. ")) << lineas.back().texto.toStdString();
    // No totals are asked for here, so the records are the last 10,000 lines and nothing follows
    // them.
    EXPECT_TRUE(lineas[lineas.size() - 10000].texto.startsWith("    1. "));
}

TEST(ListadoImpreso, ImpresoEnPdfYLeidoDeVuelta)
{
    platform::setDecimalSeparator(QStringLiteral(","));
    platform::ScopedRecordingUi ui;
    ui->queueAnswer(platform::MsgResult::Yes);
    // 25 records in pages of 10: finding record 25 in the PDF shows that the listing covers the
    // whole list, not just the page on screen.
    EntornoLista e(25, 10);
    e.lista.CargarDatos(true, true);
    testsupport::TempDir dir;
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(dir.file("listado.pdf"));
    clsImpresionLista imp;
    imp.impresora = &impresora;
    imp.strTituloImpresion = "Perceptores";
    imp.strTituloModelo = "180";
    imp.intTamanoFuenteImpresion = 9;
    imp.colTotalesImpresion = {"C070_BASERET", "C090_RETINGR"};
    imp.Imprimir(e.lista);
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, QStringLiteral("Perceptores"));
    EXPECT_EQ(ui->boxTexts()[0], QStringLiteral("Va a imprimir los datos. ¿Está Vd. seguro?"));
    QProcess p;
    // Needs the pdftotext program on the machine; if it cannot start, the wait fails and the test
    // stops there. The final "-" sends the text to standard output.
    p.start("pdftotext", {"-layout", dir.file("listado.pdf"), "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains("PERCEPTORES")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("25. "));
    EXPECT_TRUE(texto.contains(EntornoLista::nif(25)));
    EXPECT_TRUE(texto.contains("30.862,50")) << texto.toStdString();  // 25 x 1.234,50
    EXPECT_TRUE(texto.contains("5.864,00"));                         // 25 x 234,56

    // No: nothing printed; a host's cancel skips the question and is reset.
    ui->clear();
    ui->queueAnswer(platform::MsgResult::No);
    imp.impresora = nullptr;
    imp.Imprimir(e.lista);
    // The hook runs before the question, so the order can still be stopped without asking
    // anything.
    imp.BeforePrint = [&] { imp.booCancelarImpresion = true; };
    imp.Imprimir(e.lista);
    // The one box is the question answered No; the cancelled order added none.
    EXPECT_EQ(ui->boxes().size(), 1);
    EXPECT_FALSE(imp.booCancelarImpresion);
}

// No printer installed: the listing goes to a PDF file the user names, and
// says where it went once it is there; a cancelled name prints nothing.
TEST(ListadoImpreso, SinImpresoraVaAUnPdfQueSeElige)
{
    platform::setDecimalSeparator(QStringLiteral(","));
    platform::ScopedRecordingUi ui;
    // An empty list means a machine without printers, whatever the real one has.
    printengine::B_PRINTER::EstablecerImpresorasInstaladas(QStringList());
    EntornoLista e(25, 10);
    e.lista.CargarDatos(true, true);
    testsupport::TempDir dir;
    const QString pdf = dir.file("perceptores.pdf");
    clsImpresionLista imp;
    imp.strTituloImpresion = "Perceptores";
    imp.colTotalesImpresion = {"C070_BASERET"};
    ui->queueAnswer(platform::MsgResult::Yes);
    // Only one name is queued: the second order finds none, which counts as cancelling the file
    // dialog.
    ui->queueFile(pdf);
    imp.Imprimir(e.lista);
    ui->queueAnswer(platform::MsgResult::Yes);
    imp.Imprimir(e.lista);  // the name cancelled
    // This setting is shared by the whole process, so it is put back before the first ASSERT,
    // which on failure would leave the test with it still in force.
    printengine::B_PRINTER::EstablecerImpresorasInstaladas(std::nullopt);
    const QString pregunta = QStringLiteral("Va a imprimir los datos. ¿Está Vd. seguro?");
    // Question, notice of the file written, question again: cancelling the name shows no box of
    // its own.
    EXPECT_EQ(ui->boxTexts(), QStringList({pregunta, "Documento PDF: " + pdf, pregunta}));
    ASSERT_EQ(ui->boxes().size(), 3);
    EXPECT_EQ(ui->boxes()[1].title, "Perceptores");
    EXPECT_EQ(ui->boxes()[1].icon, platform::MsgIcon::Information);
    EXPECT_EQ(imp.strFicheroEscrito, "");  // the last one, cancelled, wrote nothing
    ASSERT_TRUE(testsupport::pdfCorrecto(pdf));
    const QString texto = testsupport::textoPdf(pdf);
    EXPECT_TRUE(texto.contains("PERCEPTORES")) << texto.toStdString();
    EXPECT_TRUE(texto.contains(EntornoLista::nif(25)));
    EXPECT_TRUE(texto.contains("30.862,50")) << texto.toStdString();
    // Hidden files are listed too, so a temporary or half-written file left beside the PDF would
    // be noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"perceptores.pdf"}));
}

TEST(ListadoFichero, Windows1252ConCrLfYNombresUnicos)
{
    platform::setDecimalSeparator(QStringLiteral(","));
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    const QDateTime momento(QDate(2026, 12, 17), QTime(1, 2, 3));
    const QString ruta1 = strNombreFicheroImpresion(dir.file("PERCEPTORES.TXT"), momento);
    // The moment goes between the name and the extension, as year, month, day, hour, minute and
    // second.
    EXPECT_EQ(ruta1, dir.file("PERCEPTORES_20261217010203.TXT"));
    std::vector<common::Coleccion> filas = {fila("11111111H", 1234.5, "20151231")};
    ASSERT_TRUE(ImprimirAFichero("Perceptores", "ZELVORA", &filas, columnas(), ruta1, false, momento));
    // Same folder, name and moment as before, but the first file now exists, so another name must
    // come out.
    const QString ruta2 = strNombreFicheroImpresion(dir.file("PERCEPTORES.TXT"), momento);
    EXPECT_NE(ruta2, ruta1);
    const QByteArray bytes = testsupport::readBytes(ruta1);
    EXPECT_TRUE(bytes.contains("N\xfamero"));  // ú in Windows-1252
    // The text file writes the date 20151231 as 31/12/2015, while the printed lines leave it as
    // stored.
    EXPECT_TRUE(bytes.contains(" 11111111H 1.234,50 31/12/2015\r\n")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("          Data eta Ordua/Fecha y Hora : 17/12/2026 01:02:03\r\n"));
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
    // Appending: four empty lines, then the next listing.
    ASSERT_TRUE(ImprimirAFichero("Perceptores", "ZELVORA", nullptr, columnas(), ruta1, true, momento));
    ASSERT_TRUE(ImprimirAFichero("Perceptores", "ZELVORA", &filas, columnas(), ruta1, true, momento));
    EXPECT_TRUE(testsupport::readBytes(ruta1).contains("-\r\n\r\n\r\n\r\n\r\n\r\n-"));
    // Writing the file shows no message by itself; the notice belongs to the print order, tested
    // below.
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(ListadoFichero, DesdeLaOrdenDeImprimirSoloAvisaSiSeEscribio)
{
    platform::ScopedRecordingUi ui;
    EntornoLista e(3, 10);
    e.lista.CargarDatos(true, true);
    // With the clock stopped, both orders fall in the same second and would get the same name but
    // for the _2 added to the second.
    platform::ScopedClock reloj(QDateTime(QDate(2026, 12, 17), QTime(1, 2, 3)));
    clsImpresionLista imp;
    imp.strTituloImpresion = "Perceptores";
    imp.strMensajeFicImpresion = "Listado en";
    // Naming a file sends the order to text: no question is asked, so no answer is queued.
    imp.strFicheroImpresion = e.dir.file("L.TXT");
    imp.Imprimir(e.lista);
    imp.Imprimir(e.lista);  // same second: another file
    ASSERT_EQ(ui->boxTexts().size(), 2);
    EXPECT_EQ(ui->boxTexts()[0], "Listado en " + e.dir.file("L_20261217010203.TXT"));
    EXPECT_EQ(ui->boxTexts()[1], "Listado en " + e.dir.file("L_20261217010203_2.TXT"));
    EXPECT_EQ(ui->boxes()[0].title, QStringLiteral("Perceptores"));
    ui->clear();
    // The folder does not exist, so the file cannot be created. The only box is then the error,
    // under its own title, without the "Listado en" notice.
    imp.strFicheroImpresion = e.dir.file("no/existe/L.TXT");
    imp.Imprimir(e.lista);
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, QStringLiteral("Imprimir ListView"));
    EXPECT_TRUE(imp.strFicheroEscrito.isEmpty());
}

// A listing wider than the page (many columns, long headings) is printed
// whole: every heading and the last column's values read back from the
// PDF, none cut at the page's edge, in either orientation.
TEST(ListadoImpreso, ListadoAnchoEnteroEnLaPagina)
{
    const char* datos[][4] = {{"NIF", "NIF del declarante", "STR", "9"},
                              {"NOMBRE", "Apellidos y nombre o razón social", "STR", "60"},
                              {"EJERCICIO", "Ejercicio", "NUM", "4"},
                              {"PERCEPTORES", "Número de perceptores", "NUM", "6"},
                              {"IMPORTE", "Importe total de las retenciones", "IMP", "14"},
                              {"FECHA", "Fecha de presentación", "STR", "10"}};
    // Taking for each column the longer of its heading and its length gives 18 + 60 + 9 + 21 + 32
    // + 21 = 161 characters, before record numbers and gaps.
    std::vector<clsControlLista> def(std::size(datos));
    for (size_t i = 0; i < def.size(); ++i) {
        def[i].strOrigenDato = QString::fromUtf8(datos[i][0]);
        def[i].strEtiqueta = QString::fromUtf8(datos[i][1]);
        def[i].strTipoDato = QString::fromUtf8(datos[i][2]);
        def[i].intMaxLong = int16_t(QString::fromUtf8(datos[i][3]).toInt());
        def[i].strAlineacion = QStringLiteral("I");
        def[i].lngAncho = 1000;
    }
    common::Coleccion f;
    f.add("B48000004", "NIF");
    f.add("ZELVORA ASESORES SL", "NOMBRE");
    f.add(2015, "EJERCICIO");
    f.add(3, "PERCEPTORES");
    f.add("1000", "IMPORTE");
    f.add("18/12/2026", "FECHA");
    OpcionesListado op;
    op.strTitulo = QStringLiteral("Declarantes");
    op.strModelo = QStringLiteral("180");
    op.momento = QDateTime(QDate(2026, 12, 18), QTime(10, 0));
    // The lines are built once and printed both ways, so fitting them to the page is left to
    // ImprimirLineas.
    const auto lineas = LineasImpresas(def, {f}, op);
    testsupport::TempDir dir;
    for (const bool apaisado : {true, false}) {
        SCOPED_TRACE(apaisado ? "landscape" : "portrait");
        const QString pdf = dir.file(apaisado ? "apaisado.pdf" : "vertical.pdf");
        QPrinter impresora(QPrinter::HighResolution);
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(pdf);
        ASSERT_TRUE(ImprimirLineas(lineas, impresora, apaisado, 9));
        ASSERT_TRUE(testsupport::pdfCorrecto(pdf));
        const QString texto = testsupport::textoPdf(pdf);
        // The heading must be found in one piece: one cut at the edge or split over two lines
        // would not match.
        for (const auto& d : datos) EXPECT_TRUE(texto.contains(QString::fromUtf8(d[1]))) << d[1] << "\n" << texto.toStdString();
        // The date is in the last column, the first to be lost at the right edge.
        EXPECT_TRUE(texto.contains("18/12/2026")) << texto.toStdString();
    }
}
