// The processing of one certificate in the process: record checks, box
// records, the certificate record and its calculated values, with the run's
// managers loaded from the shipped definition database and the findings
// read back from the error file.

#include "Prueba10I.h"

#include "cert10i/clsDeclaracion10I.h"
#include "cert10i/clsMI10I.h"

#include "common/Currency.h"
#include "objects/clsgestorObjetos.h"
#include "platform/RecordingUi.h"
#include "printservices/ClsGestorErrores.h"
#include "printservices/clsGestorMensajes.h"
#include "printservices/clsGestorParametros.h"
#include "printengine/B_PRINTER.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/clsDocPDF.h"
#include "platform/Folders.h"

#include <QProcess>
#include <QRegularExpression>

#include <QFile>
#include <gtest/gtest.h>

using common::Coleccion;
using prueba10i::Ficheros10I;

namespace {

// Runs the steps of a certificate inside the test process. The managers are members loaded by
// SetUp, and the certificate object works on plain pointers to them, so they must outlive it.
class Certificado10I : public ::testing::Test {
protected:
    // The parameter file has to exist before it is loaded, and the error file needs its name
    // before it is initialised and opened. A failed assertion here keeps the test body from
    // running. The number 4 and the reference set at the end are what the tests look for in the
    // findings.
    void SetUp() override
    {
        f.escribirParametros({{"IDIOMA", idioma}});
        bool aceptado = true;
        ASSERT_TRUE(parametros.booCargarConfiguracion(f.db(), "MI_PARAMETROS"));
        ASSERT_TRUE(parametros.booCargar_FicParametros(f.parametros(), aceptado, false));
        ASSERT_TRUE(objetos.booCargarGestorObjetos(f.db(), "MI_OBJETOS"));
        ASSERT_TRUE(formatos.booFormatos_Cargar(f.db(), "MI_FORMATO_ENTRADA"));
        ASSERT_TRUE(mensajes.booCargarMensajes(f.db(), "MI_MENSAJES"));
        errores.strFicheroErrores(f.errores());
        ASSERT_TRUE(errores.booInicializar(f.db(), "MI_FORMATO_LOG"));
        ASSERT_TRUE(errores.booAbrirFicErrores());
        mi.objProcesadorFicheros = &formatos;
        mi.objGestorObjetos = &objetos;
        mi.objGestorParametros = &parametros;
        // Stays null for tests that call single steps; only procesar sets a print processor.
        mi.objProcesadorImpresion = nullptr;
        mi.objGestorErrores = &errores;
        mi.objGestorMensajes = &mensajes;
        mi.lngNumeroDeclaracionProceso(4);
        mi.strReferencia("REF0000004");
    }
    // Closes the error file before reading it back, so call it after the last check that can write
    // a finding.
    QList<prueba10i::Hallazgo> hallazgos()
    {
        errores.booCerrarFicErrores();
        return f.hallazgos();
    }
    // Takes the message in "C" whatever the run's language is, so it fits tests that run in that
    // language.
    QString texto(const char* codigo, const char* tipo) { return mensajes.strMensaje(codigo, tipo, "C"); }
    Coleccion nuevo()
    {
        Coleccion col;
        clsDecl().booNuevo(col);
        return col;
    }
    // Returned by value with pointers to the fixture's managers. It carries no certificate number;
    // a test that tells findings apart by number must set one.
    cert10i::clsDeclaracion10I clsDecl()
    {
        cert10i::clsDeclaracion10I d;
        d.objGestorObjetos = &objetos;
        d.objGestorErrores = &errores;
        d.objGestorMensajes = &mensajes;
        d.objGestorParametros = &parametros;
        return d;
    }
    // A certificate is a collection of objects, each itself a collection behind a pointer, so the
    // value is read in two steps: the object by its name, then its property.
    QString valor(const Coleccion& col, const QString& objeto, const QString& propiedad)
    {
        QString v;
        objetos.RecuperarValor(objeto, propiedad, v, *col.item(objeto).value<common::ColeccionPtr>());
        return v;
    }
    // Writes through the pointer held in the certificate, so the change is seen by whatever reads
    // the same certificate afterwards.
    void poner(Coleccion& col, const QString& objeto, const QString& propiedad, const QString& v)
    {
        objetos.AsignarValor(objeto, propiedad, v, *col.item(objeto).value<common::ColeccionPtr>());
    }

    // Runs the certificate's whole processing with the run's print processor
    // started on the shipped layout, as the read run does.
    bool procesar(const QStringList& lineas, bool ultimo, printengine::clsDocPDF& pdf,
                  printengine::ClsProcesadorImpresion& impresion)
    {
        // A working copy, because the processing consumes the list it is given.
        QStringList registros = lineas;
        // The pointer stays in place after the return, so the caller has to clear it before its
        // print processor goes out of scope.
        mi.objProcesadorImpresion = &impresion;
        return mi.booProcesarDeclaracion(registros, ultimo, pdf);
    }
    bool iniciar(printengine::ClsProcesadorImpresion& impresion)
    {
        return impresion.booIniciar(f.db(), idioma, "10I",
                                    platform::joinPath(platform::programFolder(), "M10I/_WMF"), "KWP10I15", 1, 0, 0);
    }

    // Read by SetUp when it writes the parameter file, so a derived fixture must set it in its
    // constructor.
    QString idioma = "C";
    platform::ScopedRecordingUi ui;
    Ficheros10I f;
    printservices::clsGestorParametros parametros;
    objects::clsgestorObjetos objetos;
    formats::clsProcesadorFicheros formatos;
    printservices::clsGestorMensajes mensajes;
    printservices::ClsGestorErrores errores;
    // Declared last, so it is destroyed first, while the managers it points to still exist.
    cert10i::clsMI10I mi;
};

// Breaks the good certificate in three ways: no "R05", two of them, and no "R01". Each must give
// one "148" whose text ends with the reason.
TEST_F(Certificado10I, RecordConditionsNameWhatIsMissingOrRepeated)
{
    const QStringList bueno = f.certificado();
    QStringList sinR05 = bueno;
    // Index 2 is the "R05", after "R01" and "R04". The next list gets a second copy of it at index
    // 3, right behind the first.
    sinR05.removeAt(2);
    QStringList dosR05 = bueno;
    dosR05.insert(3, bueno.at(2));
    QStringList sinR01 = bueno.mid(1);
    EXPECT_TRUE(mi.booComprobarCondicionesRegistros(bueno));
    EXPECT_FALSE(mi.booComprobarCondicionesRegistros(sinR05));
    EXPECT_FALSE(mi.booComprobarCondicionesRegistros(dosR05));
    EXPECT_FALSE(mi.booComprobarCondicionesRegistros(sinR01));
    const QString t148 = texto("148", "GRV") + ". ";
    const auto h = hallazgos();
    // Three findings for four lists also proves that the good one wrote nothing. It is an
    // assertion that stops the test because the entries are read by index below.
    ASSERT_EQ(h.size(), 3);
    for (const auto& x : h) {
        EXPECT_EQ(x.codigo, "148");
        EXPECT_EQ(x.numero, 4);
        EXPECT_EQ(x.referencia, "REF0000004");
    }
    EXPECT_EQ(h[0].descripcion, t148 + texto("147", "GRV"));
    EXPECT_EQ(h[1].descripcion, t148 + texto("147", "GRV"));
    EXPECT_EQ(h[2].descripcion, t148 + texto("051", "GRV"));
}

// Loads box records one case at a time. A serious fault ("GRV") makes the loading fail, while a
// notice ("AVI") is written and the loading still succeeds.
TEST_F(Certificado10I, BoxRecordsLoadWithTheirChecks)
{
    struct Caso {
        const char* nombre;
        QString caja;
        bool correcto;
        QStringList hallazgos; // code: description
    };
    // Cutting one character gives a "P00IM" of 15 instead of 16, and the next line a "P00FE" of 9
    // instead of 10. The short amount is refused; the short date is only noted.
    const QString p00im15 = f.caja("P00IM", 121, {"+", qint32(100)}).chopped(1);
    const QString p00fe9 = f.caja("P00FE", 125, {"01012015"}).chopped(1);
    // The code of a finding and the message that opens its text can differ: the unknown box is
    // filed under "158" but starts with the text of "148", and the wrong type is filed under "148"
    // with the text of "161" behind.
    const QList<Caso> casos = {
        {"P00IM of 15", p00im15, false, {"186: " + texto("186", "GRV") + " 00121 (P00IM-16)"}},
        {"P00FE of 9", p00fe9, true, {"187: " + texto("187", "AVI") + " 00125 (P00FE-10)"}},
        {"unknown box", f.caja("P00TX", 199, {"X"}), false,
         {"158: " + texto("148", "GRV") + ". " + texto("158", "GRV") + " 199"}},
        {"type of box 121", f.caja("P00TX", 121, {"1"}), false,
         {"148: " + texto("148", "GRV") + ". " + texto("161", "GRV") + " 121 P00TX"}},
        {"R03 and RA3 carry no rule", f.registro("R01").replace(0, 3, "R03"), true, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Coleccion col = nuevo();
        QStringList registros = {c.caja};
        // The last case sends two records, "R03" and the same line as "RA3"; neither may leave a
        // finding.
        if (QString(c.nombre).startsWith("R03")) registros << QString(c.caja).replace(0, 3, "RA3");
        EXPECT_EQ(mi.booCargarRegistrosDeclaracion(registros, col), c.correcto);
        // A successful loading must have consumed its records. After a failure the list may still
        // hold some, so nothing is asked of it.
        EXPECT_TRUE(registros.isEmpty() || !c.correcto);
    }
    // The findings of all the cases are compared at once and in order, because the error file is
    // closed to read it. A missing or extra one shows up as a difference in the whole list.
    QStringList obtenidos;
    for (const auto& h : hallazgos()) obtenidos << h.codigo + ": " + h.descripcion;
    QStringList esperados;
    for (const Caso& c : casos) esperados += c.hallazgos;
    EXPECT_EQ(obtenidos, esperados);
}

// Follows values from the lines to the objects. Box 121 holds "+" and 100000, which must arrive as
// 1000 units: the decimal point goes before the last two digits.
TEST_F(Certificado10I, BoxValuesReachTheObjectsWithTheDecimalPoint)
{
    Coleccion col = nuevo();
    QStringList registros = f.certificado();
    ASSERT_TRUE(mi.booCargarRegistrosDeclaracion(registros, col));
    common::Currency importe;
    objetos.RecuperarValor("DEC10I", "IMPORTE", importe, *col.item("DEC10I").value<common::ColeccionPtr>());
    EXPECT_EQ(importe, common::Currency::fromUnits(1000));
    EXPECT_EQ(valor(col, "PERCEPTOR", "NIF").trimmed(), "12345678Z");
    EXPECT_EQ(valor(col, "PAGADOR", "NIF").trimmed(), "B95000006");
    // No box of this certificate holds the place, so it has to come from a header record.
    EXPECT_EQ(valor(col, "DEC10I", "LOCALIDAD").trimmed(), "BILBAO");
    EXPECT_TRUE(hallazgos().isEmpty());
}

// Checks the order in which the objects are created, and that the creation stops at the first one
// without a definition.
TEST_F(Certificado10I, NewCertificateStopsAtAnUndefinedObject)
{
    Coleccion col = nuevo();
    EXPECT_EQ(col.count(), 4);
    QStringList claves;
    for (const auto& e : col) claves << e.key;
    EXPECT_EQ(claves, QStringList({"DEC10I", "PERCEPTOR", "PAGADOR", "OTROS"}));

    // Definitions without PAGADOR: the objects before it stay, OTROS is not tried.
    testsupport::TempDir dir;
    // The definitions are changed in a copy, so the shipped database stays as it is for the other
    // tests.
    const QString copia = dir.file("SIN_PAGADOR.MDB");
    ASSERT_TRUE(QFile::copy(prueba10i::rutaDefinicion10I(), copia));
    // QFile::copy carries over the permissions of the source, so a copy of a read-only database
    // could not be changed without this.
    QFile(copia).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    {
        // The block ends the writing connection before the copy is opened again for reading.
        platform::sql::Database db;
        ASSERT_TRUE(db.open(copia, platform::sql::OpenMode::Shared));
        ASSERT_TRUE(db.exec("DELETE FROM MI_OBJETOS WHERE OBJETO = 'PAGADOR'"));
        db.close();
    }
    platform::sql::Database db;
    ASSERT_TRUE(db.open(copia, platform::sql::OpenMode::ReadOnly));
    objects::clsgestorObjetos sinPagador;
    ASSERT_TRUE(sinPagador.booCargarGestorObjetos(db, "MI_OBJETOS"));
    cert10i::clsDeclaracion10I d;
    // Only the object manager is set: creating the objects has to work without the other managers.
    d.objGestorObjetos = &sinPagador;
    Coleccion parcial;
    EXPECT_FALSE(d.booNuevo(parcial));
    QStringList parciales;
    for (const auto& e : parcial) parciales << e.key;
    // A failed creation does not empty the collection, so the caller gets a partial certificate
    // and must go by the result.
    EXPECT_EQ(parciales, QStringList({"DEC10I", "PERCEPTOR"}));
}

// Sets the raw values of a certificate, computes the calculated ones and compares the signature
// line, the language and the period dates.
TEST_F(Certificado10I, CalculatedValues)
{
    // The first line holds what is put into the certificate, the second what must be found
    // afterwards.
    struct Caso {
        QString localidad, dia, mes, anyo, idioma, inicio, fin;
        QString fecha, idiomaFinal, inicioFinal, finFinal;
    };
    // Dates become dd/mm/yyyy: "01012015" gives "01/01/2015" and "1-3-2015" gives "01/03/2015",
    // but "32/01/2015" is no date and stays as it was. The language "c" becomes "C", and an
    // unknown or empty one also ends as "C". Blank signature parts give an empty line, while a
    // missing place alone leaves ", 15 ENERO 2016".
    const QList<Caso> casos = {
        {"BILBAO", "15", "ENERO", "2016", "E", "01012015", "31/12/2015", "BILBAO, 15 ENERO 2016", "E", "01/01/2015",
         "31/12/2015"},
        {"", "", "", "", "c", "1-3-2015", "", "", "C", "01/03/2015", ""},
        {"  ", " ", "", "", "X", "32/01/2015", "", "", "C", "32/01/2015", ""},
        {"", "15", "ENERO", "2016", "", "", "31122015", ", 15 ENERO 2016", "C", "", "31/12/2015"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.localidad + "|" + c.idioma + "|" + c.inicio).toStdString());
        Coleccion col = nuevo();
        poner(col, "DEC10I", "LOCALIDAD", c.localidad);
        poner(col, "DEC10I", "DIA", c.dia);
        poner(col, "DEC10I", "MES", c.mes);
        poner(col, "DEC10I", "ANYO", c.anyo);
        poner(col, "DEC10I", "IDIOMA", c.idioma);
        poner(col, "DEC10I", "FEC_INI", c.inicio);
        poner(col, "DEC10I", "FEC_FIN", c.fin);
        ASSERT_TRUE(mi.booObtenerValoresCalculados(col, true));
        EXPECT_EQ(valor(col, "OTROS", "IMP_FECHA"), c.fecha);
        EXPECT_EQ(valor(col, "DEC10I", "IDIOMA"), c.idiomaFinal);
        EXPECT_EQ(valor(col, "DEC10I", "FEC_INI"), c.inicioFinal);
        EXPECT_EQ(valor(col, "DEC10I", "FEC_FIN"), c.finFinal);
        // Only the end of the label is compared, so the part before it is left open.
        EXPECT_TRUE(valor(col, "OTROS", "IMP_VERSION").endsWith("-2008")) << valor(col, "OTROS", "IMP_VERSION").toStdString();
    }
    // The payer's street number as the data file gives it: without its
    // leading zeros, and blank when there is none.
    for (const auto& [numero, impreso] : {std::pair<QString, QString>{"00003", "3"}, {"00120", "120"}, {"00000", ""}, {"", ""}}) {
        SCOPED_TRACE(numero.toStdString());
        Coleccion col = nuevo();
        poner(col, "PAGADOR", "NUMERO", numero);
        ASSERT_TRUE(mi.booObtenerValoresCalculados(col, true));
        EXPECT_EQ(valor(col, "PAGADOR", "NUMERO"), impreso);
    }
    // None of the cases may show a message box, not even the one with an impossible date.
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join("\n").toStdString();
}

class CertificadoEnEuskera : public Certificado10I {
protected:
    // Set in the constructor because SetUp, which runs after it, writes the language into the
    // parameter file.
    CertificadoEnEuskera() { idioma = "E"; }
};

// With the run in "E", the print values of the certificate must equal those the object manager
// gives when asked for "C".
TEST_F(CertificadoEnEuskera, PrintValuesAreAlwaysInSpanishForm)
{
    Coleccion col = nuevo();
    objetos.AsignarValor("DEC10I", "IMPORTE", common::Currency::fromUnits(1234),
                         *col.item("DEC10I").value<common::ColeccionPtr>());
    Coleccion mac;
    // A leftover entry from an earlier certificate: it must be gone after the call, which shows
    // that the collection is refilled and not added to.
    mac.add(QString("viejo"), "K_1");
    ASSERT_TRUE(clsDecl().booObtenerMAC_IMP(col, mac));
    EXPECT_FALSE((mac.find("K_1") != nullptr));
    ASSERT_TRUE((mac.find("K_803") != nullptr));
    Coleccion enC;
    objetos.booObtenerMAC_IMP(*col.item("DEC10I").value<common::ColeccionPtr>(), "DEC10I", enC, false, "C");
    EXPECT_EQ(mac.item("K_803").toString(), enC.item("K_803").toString());
    EXPECT_FALSE((mac.find("K_0") != nullptr));
}

// Counts the pages with the external program pdfinfo, which must be on the path. If it is absent,
// fails or prints no "Pages:" line, the result is -1, which matches no expected count.
int paginasPdf(const QString& pdf)
{
    QProcess p;
    p.start("pdfinfo", {pdf});
    p.waitForFinished(60000);
    const auto m = QRegularExpression("^Pages:\\s+(\\d+)", QRegularExpression::MultilineOption).match(QString::fromUtf8(p.readAll()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The content rules, one certificate per case: a good certificate with
// the case's changes, the findings it gets ("code/type") and the result.
TEST_F(Certificado10I, ContentRules)
{
    using common::Currency;
    // One value to overwrite in the good certificate, by object and property.
    struct Cambio {
        QString objeto, propiedad;
        QVariant valor;
    };
    struct Caso {
        const char* nombre;
        QList<Cambio> cambios;
        QStringList hallazgos;
        bool valido;
        // True when the validation must have emptied the day, month, year and place of the
        // signature.
        bool firmaBorrada = false;
    };
    auto importe = [](qint64 unidades) { return QVariant::fromValue(Currency::fromUnits(unidades)); };
    // A case that only has "AVI" findings stays valid; one "GRV" is enough to refuse it. Limits
    // are tested at equality: a withholding of 1000 on an amount of 1000 gives "910", and a period
    // that starts and ends on 31122015 gives "960". Blanks are not treated alike: a NIF is
    // compared without them, but the period "0A " is refused while "00A" passes. A faulty
    // signature is a notice, and its fields are cleared.
    const QList<Caso> casos = {
        {"good", {}, {}, true},
        // Each missing value of the certificate is reported once, and stops
        // the certificate's other checks (the year 0 gives no "720").
        {"two mandatory values", {{"DEC10I", "EJERCICIO", qint32(0)}, {"DEC10I", "MODELO", ""}}, {"740/GRV", "740/GRV"}, false},
        {"recipient without name", {{"PERCEPTOR", "NOMBRE", " "}}, {"740/GRV"}, false},
        {"recipient without NIF", {{"PERCEPTOR", "NIF", ""}}, {"740/GRV"}, false},
        {"same NIFs, one with blanks", {{"PAGADOR", "NIF", " 12345678Z "}}, {"810/GRV"}, false},
        {"both NIFs blank", {{"PERCEPTOR", "NIF", ""}, {"PAGADOR", "NIF", ""}}, {"740/GRV", "810/GRV"}, false},
        {"company with one word", {{"PAGADOR", "NOMBRE", "ZELVORA"}}, {}, true},
        {"person with two words", {{"PERCEPTOR", "NOMBRE", "GARCIA ANE"}}, {"013/GRV"}, false},
        {"person with no word", {{"PERCEPTOR", "NOMBRE", " , "}}, {"013/GRV"}, false},
        {"company with no word", {{"PAGADOR", "NOMBRE", ","}}, {"610/GRV"}, false},
        {"foreigner, two words and a comma", {{"PERCEPTOR", "NIF", "X1234567L"}, {"PERCEPTOR", "NOMBRE", "GARCIA,ANE"}}, {}, true},
        {"foreigner, one word", {{"PERCEPTOR", "NIF", "X1234567L"}, {"PERCEPTOR", "NOMBRE", "ANE"}}, {"012/GRV"}, false},
        {"unreadable NIF, one word", {{"PERCEPTOR", "NIF", "ABC"}, {"PERCEPTOR", "NOMBRE", "ANE"}}, {"870/GRV"}, false},
        {"wrong letter, two words", {{"PERCEPTOR", "NIF", "12345678A"}, {"PERCEPTOR", "NOMBRE", "GARCIA ANE"}},
         {"870/GRV", "013/GRV"}, false},
        {"payer NIF wrong", {{"PAGADOR", "NIF", "B95000007"}}, {"640/GRV"}, false},
        {"year and period", {{"DEC10I", "EJERCICIO", qint32(2014)}, {"DEC10I", "PERIODO", "0A "}}, {"720/GRV", "725/GRV"}, false},
        {"period 00A", {{"DEC10I", "PERIODO", "00A"}}, {}, true},
        {"model in lower case", {{"DEC10I", "MODELO", "10i"}}, {"730/GRV"}, false},
        {"language in lower case", {{"DEC10I", "IDIOMA", "c"}}, {"770/AVI"}, true},
        {"amounts all 0", {{"DEC10I", "IMPORTE", importe(0)}, {"DEC10I", "RETENCION", importe(0)}}, {"890/GRV"}, false},
        {"negative amount", {{"DEC10I", "IMPORTE", importe(-1)}, {"DEC10I", "RETENCION", importe(0)}}, {"900/GRV"}, false},
        {"withholding equal to amount", {{"DEC10I", "RETENCION", importe(1000)}}, {"910/GRV"}, false},
        {"withholding of nothing", {{"DEC10I", "RETENCION", importe(10)}, {"DEC10I", "IMPORTE", importe(0)},
                                    {"DEC10I", "VALORACION", importe(500)}, {"DEC10I", "INGRESOS", importe(95)}},
         {"910/GRV"}, false},
        {"payment on account equal to valuation", {{"DEC10I", "VALORACION", importe(500)}, {"DEC10I", "INGRESOS", importe(500)}},
         {"920/GRV"}, false},
        {"the same date twice", {{"DEC10I", "FEC_INI", "31122015"}}, {"960/GRV"}, false},
        {"start on day 32, no end", {{"DEC10I", "FEC_INI", "32012015"}, {"DEC10I", "FEC_FIN", ""}}, {"930/GRV"}, false},
        {"end not a date", {{"DEC10I", "FEC_FIN", "31132015"}}, {"940/GRV"}, false},
        {"only the end", {{"DEC10I", "FEC_INI", ""}}, {"950/GRV"}, false},
        {"no period dates", {{"DEC10I", "FEC_INI", ""}, {"DEC10I", "FEC_FIN", ""}}, {}, true},
        {"signature day 5", {{"DEC10I", "DIA", "5"}, {"DEC10I", "MES", "3"}}, {}, true},
        {"signature day 32", {{"DEC10I", "DIA", "32"}}, {"750/AVI"}, true, true},
        // The whole date: the 31st of February is no date.
        {"signature 31 February", {{"DEC10I", "DIA", "31"}, {"DEC10I", "MES", "FEBRERO"}}, {"750/AVI"}, true, true},
        {"signature month unknown", {{"DEC10I", "MES", "ENEROS"}}, {"750/AVI"}, true, true},
        {"signature without place", {{"DEC10I", "LOCALIDAD", " "}}, {"760/AVI"}, true, true},
    };
    // Numbers the certificates from 1, so the findings of all the cases can share one error file
    // and still be told apart.
    int numero = 0;
    QList<Coleccion> certificados;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Coleccion col = nuevo();
        const QList<Cambio> base = {
            {"DEC10I", "IMPORTE", importe(1000)},      {"DEC10I", "RETENCION", importe(190)},
            {"DEC10I", "FEC_INI", "01012015"},         {"DEC10I", "FEC_FIN", "31122015"},
            {"DEC10I", "LOCALIDAD", "BILBAO"},         {"DEC10I", "DIA", "15"},
            {"DEC10I", "MES", "ENERO"},                {"DEC10I", "ANYO", "2016"},
            {"PERCEPTOR", "NIF", "12345678Z"},         {"PERCEPTOR", "NOMBRE", "ETXEBERRIA GARCIA ANE"},
            {"PAGADOR", "NIF", "B95000006"},           {"PAGADOR", "NOMBRE", "ZELVORA ALOKAIRUAK SL"},
        };
        // The changes come after the base values and the later assignment wins: a case with a
        // withholding of 1000 overwrites the 190 set before.
        for (const Cambio& k : base + c.cambios)
            objetos.AsignarValor(k.objeto, k.propiedad, k.valor, *col.item(k.objeto).value<common::ColeccionPtr>());
        cert10i::clsDeclaracion10I d = clsDecl();
        d.lngNumeroDeclaracionProceso(++numero);
        EXPECT_EQ(d.booValidar(col), c.valido);
        QStringList firma;
        for (const char* p : {"DIA", "MES", "ANYO", "LOCALIDAD"}) firma << valor(col, "DEC10I", p);
        // The joined text is empty only when all four fields are, so a signature that is cleared
        // in part fails a case that expects it cleared.
        EXPECT_EQ(firma.join("").isEmpty(), c.firmaBorrada) << firma.join("|").toStdString();
        certificados << col;
    }
    // Read once, after the last case, because this closes the error file.
    const auto todos = hallazgos();
    for (int i = 0; i < casos.size(); ++i) {
        SCOPED_TRACE(casos[i].nombre);
        QStringList obtenidos;
        // Case i was validated with number i + 1, since the counter is raised before it is used.
        for (const auto& h : todos)
            if (h.numero == i + 1) obtenidos << h.codigo + "/" + h.tipo;
        EXPECT_EQ(obtenidos, casos[i].hallazgos);
    }
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join("\n").toStdString();

    // The descriptions: message, the property's description, the NIF label.
    auto descripcion = [&](int caso, int n) {
        // Gives finding n of a case, counted from 0. The counter only moves on findings of that
        // case, because the second condition is not evaluated for the others. A finding that does
        // not exist gives an empty text, which fails the comparison.
        int visto = 0;
        for (const auto& h : todos)
            if (h.numero == caso && visto++ == n) return h.descripcion;
        return QString();
    };
    const QString etiqueta = texto("500", "MEN").trimmed() + " = ";
    // Gives the certificate number of a case, from 1, so cases can be added or moved without
    // changing the checks below. An unknown name gives 0, a number no certificate has.
    auto indice = [&](const char* nombre) {
        for (int i = 0; i < casos.size(); ++i)
            if (QString(casos[i].nombre) == nombre) return i + 1;
        return 0;
    };
    // A missing value is named by its property's description, and the recipient's NIF follows in
    // brackets when there is one.
    EXPECT_EQ(descripcion(indice("recipient without name"), 0),
              texto("740", "GRV").trimmed() + ". " + objetos.strDescripcion("PERCEPTOR", "NOMBRE", "C") + " (" + etiqueta
                  + "12345678Z)");
    // Here the NIF itself is missing, so the text ends with the description and has no brackets.
    EXPECT_EQ(descripcion(indice("recipient without NIF"), 0),
              texto("740", "GRV").trimmed() + ". " + objetos.strDescripcion("PERCEPTOR", "NIF", "C"));
    EXPECT_EQ(descripcion(indice("two mandatory values"), 0),
              texto("740", "GRV").trimmed() + ". " + objetos.strDescripcion("DEC10I", "EJERCICIO", "C"));
    // The payer's NIF was set as " 12345678Z ". The rule ignores the blanks when it compares, but
    // the text keeps the one in front.
    EXPECT_EQ(descripcion(indice("same NIFs, one with blanks"), 0), texto("810", "GRV").trimmed() + ": " + etiqueta + " 12345678Z");  // the file reader trims the end
    // Two blank NIFs also count as equal, and with no NIF to show the label is left out.
    EXPECT_EQ(descripcion(indice("both NIFs blank"), 1), texto("810", "GRV").trimmed());
    EXPECT_EQ(descripcion(indice("person with two words"), 0), texto("013", "GRV").trimmed() + ": " + etiqueta + "12345678Z");
    // "ABC" cannot be read as a NIF, so the message stands alone, without the label.
    EXPECT_EQ(descripcion(indice("unreadable NIF, one word"), 0), texto("870", "GRV").trimmed());
}

// For tests that print to a printer. The output file and the installed printers are set through
// static calls, so they hold for the whole process and not just for one test.
class CopiasEnProceso : public Certificado10I {
protected:
    // Runs even when an assertion ends the test early, so the printer settings do not reach the
    // tests that follow.
    void TearDown() override
    {
        printengine::B_PRINTER::EstablecerFicheroSalida(QString());
        printengine::B_PRINTER::EstablecerImpresorasInstaladas(std::nullopt);
    }
    QStringList cajas() { return ui->boxTexts(); }
};

// Two certificates on the printer road: with "SOLO_UN_DOC" = "X" every copy
// of the run is one print job, ended after the last certificate; any other
// text, lower-case "x" included, ends a job with each copy. The printer's
// output goes to a PDF file, which each new job starts afresh.
TEST_F(CopiasEnProceso, OnePrintJobOnlyWithUpperCaseX)
{
    // The expected pages also tell the cases apart below: 2 means that one job holds both copies,
    // 1 that the second job replaced the first in the output file.
    struct Caso {
        const char* soloUnDoc;
        int paginas;
    };
    for (const Caso& c : {Caso{"X", 2}, Caso{"x", 1}}) {
        SCOPED_TRACE(c.soloUnDoc);
        // An empty PDF name together with a printer name sends the copies to the printer instead
        // of the PDF document.
        f.escribirParametros({{"FicheroPDF", ""}, {"IMPRESORA", "LASER-1"}, {"SOLO_UN_DOC", c.soloUnDoc},
                              {"PREVISUALIZAR", "X"}});
        // A manager of its own for each case, since the fixture's one was loaded in SetUp from the
        // parameter file as it was then.
        printservices::clsGestorParametros par;
        bool aceptado = true;
        ASSERT_TRUE(par.booCargarConfiguracion(f.db(), "MI_PARAMETROS"));
        ASSERT_TRUE(par.booCargar_FicParametros(f.parametros(), aceptado, false));
        mi.objGestorParametros = &par;
        // The installed printers and the output file are set before the print processor starts.
        printengine::B_PRINTER::EstablecerImpresorasInstaladas(QStringList{"LASER-1"});
        const QString salida = f.fichero(QStringLiteral("IMPRESORA_%1.PDF").arg(c.paginas));
        printengine::B_PRINTER::EstablecerFicheroSalida(salida);
        printengine::ClsProcesadorImpresion impresion;
        ASSERT_TRUE(iniciar(impresion)) << ui->boxTexts().join("\n").toStdString();
        printengine::clsDocPDF pdf;
        // A preview with nobody at the screen goes straight to the printer.
        const int32_t antes = printengine::B_PRINTER::lngDocumentosTerminados();
        // The job counter belongs to the process, so only the difference counts. With "X" it is 0
        // after this certificate and 1 after the last; with "x" it is 1 and then 2.
        EXPECT_TRUE(procesar(f.certificado(), false, pdf, impresion));
        // One job per copy, or the run's one job still open.
        EXPECT_EQ(printengine::B_PRINTER::lngDocumentosTerminados() - antes, c.paginas == 2 ? 0 : 1);
        // The true marks the last certificate of the run, which is what ends the shared job. A
        // different NIF makes it a second recipient.
        EXPECT_TRUE(procesar(f.certificado("00000000T"), true, pdf, impresion));
        EXPECT_EQ(printengine::B_PRINTER::lngDocumentosTerminados() - antes, c.paginas == 2 ? 1 : 2);
        printengine::B_PRINTER::EstablecerFicheroSalida(QString());
        EXPECT_EQ(paginasPdf(salida), c.paginas);
        // Nothing may have gone into the PDF document when the copies go to the printer.
        EXPECT_EQ(pdf.lngNumPaginas(), 0);
        EXPECT_TRUE(cajas().isEmpty()) << cajas().join("\n").toStdString();
        // Both pointers lead to objects of this pass of the loop, so they are put back before
        // those objects are destroyed.
        mi.objGestorParametros = &parametros;
        mi.objProcesadorImpresion = nullptr;
    }
}

} // namespace
