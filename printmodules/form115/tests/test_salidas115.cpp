// What a form-115 return carries to its outputs: the calculated values, the
// PDF417 symbol of its data record and the three payment-slip barcodes, read
// back by outside readers.

#include "Proceso115Prueba.h"

#include "form115/Modulo115.h"

#include "platform/Clock.h"
#include "platform/DclCompression.h"
#include "platform/Folders.h"
#include "platform/Profile.h"
#include "platform/RecordingUi.h"
#include "platform/TextCodec.h"
#include "toolkit/clsZkqCode1D.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using common::Coleccion;
using common::ColeccionPtr;
using common::Currency;
using prueba115::Declaracion;
using prueba115::Proceso;

namespace {

struct Salidas {
    platform::ScopedRecordingUi ui;
    Proceso p;

    Coleccion& obj(Coleccion& c, const char* o) { return *c.item(o).value<ColeccionPtr>(); }
    void poner(Coleccion& c, const char* o, const char* prop, const QVariant& v)
    {
        p.objetos.AsignarValor(o, prop, v, obj(c, o));
    }
    QString txt(Coleccion& c, const char* o, const char* prop) { return p.valor<QString>(c, o, prop); }
    // A return as the loader leaves it: 1T, 2016, the given total and the
    // IBAN parts (check digits first).
    Coleccion declaracion(Currency total, const QStringList& iban = {})
    {
        Coleccion c = p.nueva();
        poner(c, "DECLARANTE", "NIF", QStringLiteral("12345678Z"));
        poner(c, "DECLARANTE", "NOMBRE", QStringLiteral("ETXEBERRIA GARCIA ANE"));
        poner(c, "DEC115", "MODELO", QStringLiteral("115"));
        poner(c, "DEC115", "PERIODO", QStringLiteral("1T"));
        poner(c, "DEC115", "EJERCICIO", QVariant(qint32(2016)));
        poner(c, "DEC115", "GP7_TOTAL", QVariant::fromValue(total));
        if (!iban.isEmpty()) {
            for (int i = 0; i < 6; ++i)
                poner(c, "DECLARANTE", QStringLiteral("CODIBAN_%1").arg(i + 1).toLatin1().constData(), iban[i]);
            poner(c, "DECLARANTE", "CODIBAN", QStringLiteral("ES") + iban.join(QString()));
            poner(c, "DEC115", "ENTIDAD", iban[1]);
            poner(c, "DEC115", "SUCURSAL", QString::number(iban[2].toInt()));
            poner(c, "DEC115", "DC", iban[3].left(2));
            poner(c, "DEC115", "CUENTA", iban[3].mid(2) + iban[4] + iban[5]);
        }
        return c;
    }
    void internet(bool si) { p.parametros.strParametro("F_INTERNET", si ? p.m.fichero("DATOS.115") : QString()); }
    bool calcular(Coleccion& c, bool internet)
    {
        this->internet(internet);
        return p.mi.booObtenerValoresCalculados(c, internet, true);
    }
};

const QStringList kIBAN{"91", "2100", "0418", "4502", "0005", "1332"};

QByteArray ejecutar(const QString& programa, const QStringList& argumentos, int* estado = nullptr)
{
    QProcess proceso;
    proceso.start(programa, argumentos);
    if (!proceso.waitForFinished(60000)) proceso.kill();
    if (estado) *estado = proceso.exitStatus() == QProcess::NormalExit ? proceso.exitCode() : -1;
    return proceso.readAllStandardOutput();
}

// A bitmap on white paper, as a reader sees it printed.
QString enPapel(const QString& bmp)
{
    const QImage imagen(bmp);
    QImage papel(imagen.width() + 60, imagen.height() + 40, QImage::Format_RGB32);
    papel.fill(Qt::white);
    QPainter(&papel).drawImage(30, 20, imagen);
    const QString png = bmp + ".png";
    papel.save(png);
    return png;
}

} // namespace

// Total × kind of run × account.
TEST(Salidas115, ValoresCalculadosSegunTotalEjecucionYCuenta)
{
    struct Caso {
        const char* nombre;
        qint64 total;  // in ten-thousandths
        bool internet;
        bool iban;
        const char *entrada, *operacion, *rdo, *fp, *tipoRes, *impTot, *domic, *cuenta, *formaPago;
    };
    const QString completa = "21000418450200051332";
    const QList<Caso> casos = {
        {"cero por Internet con IBAN", 0, true, true, "D", "1", "2", "3", "", "0,00", "0", "00000000  0000000000", ""},
        {"negativo por Internet", -123000, true, true, "D", "1", "2", "3", "", "-12,30", "0", "00000000  0000000000", ""},
        {"a ingresar por Internet con IBAN", 12345000, true, true, "R", "3", "3", "2", "I", "1.234,50", "1",
         "21000418450200051332", "ES91-2100-0418-4502-0005-1332"},
        {"a ingresar por Internet sin IBAN", 12345000, true, false, "R", "3", "3", "1", "I", "1.234,50", "0",
         "00000000  0000000000", "Carta de pago"},
        {"a ingresar impresa con IBAN", 12345000, false, true, "F", "3", "0", "0", "", "", "0", "00000000  0000000000",
         ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        Salidas s;
        Coleccion c = s.declaracion(Currency::fromRaw(k.total), k.iban ? kIBAN : QStringList());
        ASSERT_TRUE(s.calcular(c, k.internet));
        EXPECT_EQ(s.txt(c, "OTROS", "PDF_TIPO_ENTRADA"), k.entrada);
        EXPECT_EQ(s.txt(c, "OTROS", "PDF_TIPO_OPERACION"), k.operacion);
        EXPECT_EQ(s.p.valor<Currency>(c, "OTROS", "PDF_RESULTADO"), Currency::fromRaw(k.total));
        EXPECT_EQ(QString::number(s.p.valor<qint32>(c, "OTROS", "XML_RDO_XML")), k.rdo);
        EXPECT_EQ(QString::number(s.p.valor<qint32>(c, "OTROS", "XML_FP_XML")), k.fp);
        EXPECT_EQ(s.txt(c, "XMLIMP", "XML_TIPO_RESULTADO"), k.tipoRes);
        EXPECT_EQ(s.txt(c, "OTROS", "XML_IMP_TOT"), k.impTot);
        EXPECT_EQ(s.txt(c, "XMLIMP", "XML_RESULTADO"), k.impTot);
        EXPECT_EQ(s.txt(c, "OTROS", "DOMIC_PDF"), k.domic);
        EXPECT_EQ(s.txt(c, "OTROS", "CUENTA_COMPLETA"), k.cuenta);
        // The printed account box: the account with a direct debit, else blank.
        EXPECT_EQ(s.txt(c, "OTROS", "IMP_CUENTA"), QString(k.domic) == "1" ? k.cuenta : "");
        EXPECT_EQ(s.txt(c, "XMLIMP", "XML_FORMA_PAGO"), k.formaPago);
        const bool domiciliada = QString(k.domic) == "1";
        EXPECT_EQ(s.txt(c, "OTROS", "PIE_PAG"), domiciliada ? k.formaPago : "");
        EXPECT_EQ(s.txt(c, "DECLARANTE", "CODIBAN").isEmpty(), !domiciliada);
        EXPECT_EQ(s.txt(c, "DEC115", "SUCURSAL"), domiciliada ? "0418" : "");
        EXPECT_EQ(s.txt(c, "OTROS", "PDF_CAJA"), k.internet ? "INTERNET" : "");
        EXPECT_EQ(s.txt(c, "OTROS", "PDF_DAT"), k.internet ? "" : "P");
        EXPECT_EQ(s.txt(c, "OTROS", "PDF_LEIDO"), k.internet ? "" : "S");
        EXPECT_EQ(s.txt(c, "OTROS", "PDF_ORIGEN_GRAB"), k.internet ? "2" : "1");
        EXPECT_EQ(s.txt(c, "XMLIMP", "XML_MODELO"), "115");
        EXPECT_EQ(s.txt(c, "XMLIMP", "XML_ORIGEN"), "KWP11516");
        EXPECT_EQ(s.txt(c, "OTROS", "PDF_EJERCICIO_GB"), "16");
        EXPECT_TRUE(s.ui->boxes().isEmpty()) << s.ui->boxTexts().join("\n").toStdString();
    }
}

TEST(Salidas115, PeriodosEpigrafesYTextos)
{
    struct Periodo {
        const char *entrada, *codigo, *propiedad, *pdf, *texto;
    };
    const QList<Periodo> periodos = {
        {"2t", "2T", "COD_PERIODO_TRIM", "2", "Segundo trimestre"},
        {"5", "05", "COD_PERIODO_MEN", "Y", "Mayo"},
        {"12M", "12", "COD_PERIODO_MEN", "D", "Diciembre"},
        {"0A", "0A", "COD_PERIODO_MEN", "", "----------------"},
        {"5T", "5T", "COD_PERIODO_TRIM", "5", "----------------"},
    };
    for (const Periodo& k : periodos) {
        SCOPED_TRACE(k.entrada);
        Salidas s;
        Coleccion c = s.declaracion(Currency());
        s.poner(c, "DEC115", "PERIODO", QString(k.entrada));
        ASSERT_TRUE(s.calcular(c, false));
        EXPECT_EQ(s.txt(c, "DEC115", "COD_PERIODO"), k.codigo);
        EXPECT_EQ(s.txt(c, "DEC115", k.propiedad), k.codigo);
        EXPECT_EQ(s.txt(c, "OTROS", "PDF_PERIODO"), k.pdf);
        EXPECT_EQ(s.txt(c, "XMLIMP", "XML_COD_PERIODO"), k.pdf);
        EXPECT_EQ(s.txt(c, "OTROS", "IMP_LIT_PERIODO"), k.texto);
        EXPECT_EQ(s.txt(c, "XMLIMP", "XML_PERIODO"), k.texto);
    }
    struct Epigrafe {
        qint32 valor;
        const char *clave, *resto, *restoXML, *todo;
    };
    for (const Epigrafe& k : {Epigrafe{0, "", "", "0", ""}, Epigrafe{7, "7", "", "0", "7"},
                              Epigrafe{8612, "8", "612", "612", "8612"}}) {
        SCOPED_TRACE(k.valor);
        Salidas s;
        Coleccion c = s.declaracion(Currency());
        s.poner(c, "DECLARANTE", "EPIGRAFE", QVariant(k.valor));
        ASSERT_TRUE(s.calcular(c, false));
        EXPECT_EQ(s.txt(c, "OTROS", "AP_EPI_CLAVE"), k.clave);
        EXPECT_EQ(s.txt(c, "OTROS", "AP_EPI_RESTO"), k.resto);
        EXPECT_EQ(s.txt(c, "OTROS", "AP_EPI_RESTO_XML"), k.restoXML);
        EXPECT_EQ(s.txt(c, "OTROS", "AP_EPI_TODO"), k.todo);
    }
    Salidas s;
    Coleccion c = s.declaracion(Currency());
    s.poner(c, "OTROS", "APLAZAM", QVariant(true));
    s.poner(c, "OTROS", "DEUDA", QVariant(true));
    s.poner(c, "DEC115", "IDIOMA", QStringLiteral("c"));
    ASSERT_TRUE(s.calcular(c, false));
    EXPECT_EQ(s.txt(c, "OTROS", "IMP_LIT_APLA_DEUDA"), "Deuda reconocida");
    EXPECT_EQ(s.txt(c, "OTROS", "IMP_LIT_COMPLEMENTARIA"), "");
    EXPECT_EQ(s.txt(c, "DEC115", "IDIOMA"), "C");
}

// One generator per run: under a fixed clock two returns still get
// different stamps, each the same in the return and its Internet sheet.
TEST(Salidas115, DosDeclaracionesConSellosDistintos)
{
    platform::ScopedClock reloj(QDateTime(QDate(2016, 4, 20), QTime(10, 30, 0)));
    Salidas s;
    Coleccion a = s.declaracion(Currency::fromUnits(5));
    Coleccion b = s.declaracion(Currency::fromUnits(5));
    ASSERT_TRUE(s.calcular(a, true));
    ASSERT_TRUE(s.calcular(b, true));
    const QString sa = s.txt(a, "DEC115", "SELLO");
    const QString sb = s.txt(b, "DEC115", "SELLO");
    EXPECT_EQ(sa.size(), 13);
    EXPECT_TRUE(sa.startsWith("ZKQ "));
    EXPECT_NE(sa, sb);
    EXPECT_EQ(s.txt(a, "XMLIMP", "XML_SELLOHOJA"), sa);
    EXPECT_EQ(s.txt(a, "OTROS", "PDF_FEC_INGRESO_8"), "20160420");
    EXPECT_EQ(s.txt(a, "OTROS", "PDF_FEC_INGRESO_6"), "160420");
    EXPECT_EQ(s.txt(a, "OTROS", "VERSION"), "V1.0 1-2009");
    EXPECT_EQ(s.txt(a, "XMLIMP", "XML_VERSION"), "V1.0 1-2009");
}

// A whole return processed: its PDF417 symbol read by an outside reader is
// the control record followed by exactly the return's "PDF115" record, whose
// fields map back to the data file; its three slip barcodes read as GS1-128
// with the texts stored in the return.
TEST(Salidas115, SimboloPDF417YCodigosDeBarrasLegibles)
{
    Salidas s;
    const QStringList registros = s.p.m.registros(Declaracion());
    s.p.m.escribirDatos(registros);
    QStringList lineas = registros;
    Coleccion valores;
    ASSERT_TRUE(s.p.mi.booProcesarDeclaracion(lineas, valores, "REF0000001", s.p.progreso, s.p.pdf));
    EXPECT_TRUE(s.ui->boxes().isEmpty()) << s.ui->boxTexts().join("\n").toStdString();

    // PDF417: one block, "1 of 1" in its Macro control block. The symbol
    // went with the return (no copy was asked for): drawn again through the
    // same step.
    EXPECT_EQ(s.txt(valores, "OTROS", "PDF_BMP_01"), "");
    Coleccion colPDF;
    ASSERT_TRUE(s.p.mi.booObtenerFicheroPDF(valores, false, false, colPDF));
    const QString simbolo = s.txt(valores, "OTROS", "PDF_BMP_01");
    ASSERT_TRUE(QFileInfo::exists(simbolo)) << simbolo.toStdString();
    const QString png = enPapel(simbolo);
    int estado = -1;
    const QString informe = QString::fromUtf8(ejecutar("ZXingReader", {"-format", "PDF417", png}, &estado));
    ASSERT_EQ(estado, 0) << informe.toStdString();
    EXPECT_TRUE(informe.contains(QRegularExpression("Structured Append: symbol 1 of 1"))) << informe.toStdString();
    const QByteArray bytes = ejecutar("ZXingReader", {"-bytes", "-format", "PDF417", png});
    QByteArray expandido;
    ASSERT_EQ(platform::dcl::explode(bytes, expandido), 0);
    ASSERT_GT(expandido.size(), 100);
    EXPECT_TRUE(expandido.startsWith("ZKQCODIGO")) << expandido.left(100).toStdString();
    const QByteArray registro = expandido.mid(100);
    EXPECT_TRUE(registro.startsWith("PDF115")) << registro.toStdString();
    ASSERT_TRUE(testsupport::writeBytes(s.p.m.fichero("registro.txt"), registro));
    const QString script = QStringLiteral(ZKQ_TEST_DATA "/../scripts/registro_pdf115.py");
    const QString salida = QString::fromUtf8(
        ejecutar("python3", {script, prueba115::rutaDefinicion115(), s.p.m.datos(), s.p.m.fichero("registro.txt")},
                 &estado));
    EXPECT_EQ(estado, 0) << salida.toStdString();
    EXPECT_TRUE(salida.contains("OK GP7_TOTAL")) << salida.toStdString();
    QFile::remove(png);
    QFile::remove(simbolo);

    // The slip: the bitmaps are gone after the return, so draw them again
    // through the same step and read them.
    QStringList bitmaps;
    ASSERT_TRUE(s.p.mi.booObtenerCodigosBarras(valores, bitmaps));
    ASSERT_EQ(bitmaps.size(), 3);
    const QString justificante = s.txt(valores, "OTROS", "CB_DESC_JUSTIFICANTE");
    ASSERT_EQ(justificante.size(), 13);
    // Check digit: the remainder by 7 of the first twelve digits plus the
    // issuer 75024, 7 for remainder 0.
    const qint64 suma = justificante.left(12).toLongLong() + 75024;
    const int resto = int(suma % 7);
    EXPECT_EQ(justificante.right(1).toInt(), resto == 0 ? 7 : resto) << justificante.toStdString();
    EXPECT_EQ(bitmaps[0], s.txt(valores, "OTROS", "CB_BMP_IDENTIFICACION"));
    EXPECT_EQ(bitmaps[1], s.txt(valores, "OTROS", "CB_BMP_JUSTIFICANTE"));
    EXPECT_EQ(bitmaps[2], s.txt(valores, "OTROS", "CB_BMP_DATOS_CONTABLES"));
    const QStringList textos = {s.txt(valores, "OTROS", "CB_DESC_IDENTIFICACION"), QString(),
                                s.txt(valores, "OTROS", "CB_DESC_DATOS_CONTABLES")};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QString imagen = enPapel(bitmaps[i]);
        const QString leido = QString::fromUtf8(ejecutar("ZXingReader", {"-format", "Code128", imagen}));
        EXPECT_TRUE(leido.contains("Identifier: ]C1")) << leido.toStdString();
        const QString datos = QString::fromLatin1(ejecutar("ZXingReader", {"-bytes", "-format", "Code128", imagen}));
        if (i == 1)
            EXPECT_TRUE(datos.contains(justificante)) << datos.toStdString();
        else
            EXPECT_EQ(datos, textos[i]);
        QFile::remove(imagen);
        QFile::remove(bitmaps[i]);
    }
    // The name code of a natural person: the first letters of the name.
    EXPECT_TRUE(textos[0].contains("12345678Z")) << textos[0].toStdString();
}

namespace {

// The installation's settings in a program folder of the test's own.
struct Instalacion {
    testsupport::TempDir dir;
    QByteArray anterior = qgetenv("ZKQ_PROGRAM_DIR");
    explicit Instalacion(bool copias)
    {
        qputenv("ZKQ_PROGRAM_DIR", dir.path().toLocal8Bit());
        for (const char* clave : {"COPIA_ZKQPDF", "COPIA_ZKQEAN"})
            platform::profile::writeString(dir.file("Instal.ini"), "Opciones", clave, copias ? "s" : "N");
    }
    ~Instalacion() { qputenv("ZKQ_PROGRAM_DIR", anterior); }
};

} // namespace

// The clear copies of the PDF417 data and the slip texts hold tax numbers:
// they are written to the module's state folder only when asked for.
TEST(Salidas115, CopiasEnClaroSoloCuandoSePiden)
{
    for (const bool copias : {false, true}) {
        SCOPED_TRACE(copias);
        Salidas s;
        Instalacion instalacion(copias);
        const QString pdf = platform::joinPath(form115::strCarpetaEstado(), "ZKQPDF.TXT");
        const QString ean = platform::joinPath(form115::strCarpetaEstado(), "ZKQEAN.TXT");
        QFile::remove(pdf);
        QFile::remove(ean);
        for (int n = 1; n <= 2; ++n) {
            QStringList lineas = s.p.m.registros(Declaracion());
            Coleccion valores;
            s.p.mi.lngNumeroDeclaracionProceso(n);
            ASSERT_TRUE(s.p.mi.booProcesarDeclaracion(lineas, valores, "REF", s.p.progreso, s.p.pdf));
            QFile::remove(s.txt(valores, "OTROS", "PDF_BMP_01"));
        }
        EXPECT_EQ(QFileInfo::exists(pdf), copias);
        EXPECT_EQ(QFileInfo::exists(ean), copias);
        if (!copias) continue;
        const QByteArray datos = testsupport::readBytes(pdf);
        EXPECT_TRUE(datos.startsWith("PDF115") && datos.endsWith("\r\n") && datos.count("\r\n") == 1);
        // Three lines a return, those of the first return first.
        const QList<QByteArray> lineas = testsupport::readBytes(ean).split('\n');
        ASSERT_EQ(lineas.size(), 7);
        EXPECT_EQ(lineas[1].trimmed().size(), 13);
        EXPECT_EQ(lineas[4].trimmed().size(), 13);
        EXPECT_NE(lineas[1], lineas[4]);
    }
}

// A return whose PDF417 data record cannot be built, or whose slip cannot
// get its barcodes, is never printed without them: it fails with a serious
// finding of its own.
TEST(Salidas115, SinSimboloOSinCodigosLaDeclaracionFalla)
{
    {
        Salidas s;
        formats::clsProcesadorFicheros sinFormato;
        s.p.mi.objProcesadorPDF = &sinFormato;
        QStringList lineas = s.p.m.registros(Declaracion());
        Coleccion valores;
        EXPECT_FALSE(s.p.mi.booProcesarDeclaracion(lineas, valores, "REF", s.p.progreso, s.p.pdf));
        EXPECT_EQ(s.p.resumen(), "120/GRV 099/MEN");
        EXPECT_EQ(s.txt(valores, "OTROS", "PDF_BMP_01"), "");
    }
    {
        Salidas s;
        QStringList lineas = s.p.m.registros(Declaracion());
        Coleccion valores;
        // The payment-proof bitmap cannot be written where it must go.
        platform::profile::writeString(toolkit::clsZkqCode1D::testFilePath(), "TEST", "ENABLED", "Y");
        platform::profile::writeString(toolkit::clsZkqCode1D::testFilePath(), "TEST", "VALUE", "12345678");
        // The run keeps its folder of bitmaps while bitmaps of the same
        // receipt number are kept there: a folder takes the receipt's name.
        QString idReg, idBmp, justReg, bloqueado, contReg, contBmp;
        ASSERT_TRUE(toolkit::clsZkqCode1D().booGenerarEtiquetas("115", "12345678Z", false, "", 2016, "01", Currency(), idReg,
                                                                idBmp, justReg, bloqueado, contReg, contBmp));
        ASSERT_TRUE(QFile::remove(bloqueado));
        ASSERT_TRUE(QDir().mkpath(bloqueado));
        const bool correcto = s.p.mi.booProcesarDeclaracion(lineas, valores, "REF", s.p.progreso, s.p.pdf);
        QDir(bloqueado).removeRecursively();
        EXPECT_FALSE(QFileInfo::exists(idBmp));
        EXPECT_FALSE(QFileInfo::exists(contBmp));
        QDir().rmdir(QFileInfo(bloqueado).path());
        QFile::remove(toolkit::clsZkqCode1D::testFilePath());
        EXPECT_FALSE(correcto);
        // The symbol made before the failure went with the return.
        EXPECT_EQ(s.txt(valores, "OTROS", "PDF_BMP_01"), "");
        EXPECT_EQ(s.p.resumen(), "127/GRV 099/MEN");
        EXPECT_EQ(s.txt(valores, "OTROS", "CB_DESC_JUSTIFICANTE"), "");
    }
}

// "Lugar y fecha": the place of the print options before the date; a run
// without a place (Internet) prints the date alone.
TEST(Salidas115, LugarYFechaImpresos)
{
    struct Caso {
        const char *localidad, *espera;
    };
    for (const Caso& k : {Caso{"BILBAO", "BILBAO, 05 ABRIL 2016"}, Caso{"  ", "05 ABRIL 2016"}}) {
        SCOPED_TRACE(k.localidad);
        Salidas s;
        Coleccion c = s.declaracion(Currency());
        s.poner(c, "DEC115", "LOCALIDAD", QString(k.localidad));
        s.poner(c, "DEC115", "DIA", QStringLiteral("05"));
        s.poner(c, "DEC115", "MES", QStringLiteral("ABRIL"));
        s.poner(c, "DEC115", "ANYO", QStringLiteral("2016"));
        ASSERT_TRUE(s.calcular(c, false));
        EXPECT_EQ(s.txt(c, "DEC115", "IMP_FECHA"), k.espera);
    }
}
