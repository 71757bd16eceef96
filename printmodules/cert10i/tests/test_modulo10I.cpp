// Runs of the real KWP10I15 program: exit status, the error file read back
// with the error-file layout, the record lengths and line ends of the data
// file, and a failed start.

#include "Prueba10I.h"

#include "cert10i/Principal10I.h"
#include "platform/RecordingUi.h"
#include "platform/TextCodec.h"
#include "printservices/frmProgreso.h"
#include <QLabel>
#include "shared/clsMainBase.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QRegularExpression>
#include <gtest/gtest.h>

using prueba10i::Ficheros10I;

namespace {

QString conLongitud(QString linea, int longitud)
{
    return longitud < linea.size() ? linea.left(longitud) : linea.leftJustified(longitud);
}

} // namespace

// The certificate's findings carry the reference of its payer's record
// ("R04"), or the run's "REF" and number when that field is blank.
TEST(Modulo10I, OneGoodCertificateReadsToTheEndWithItsCopies)
{
    for (const QString& referencia : {QString(), QStringLiteral("ZKQ0000004711")}) {
        SCOPED_TRACE(referencia.toStdString());
        Ficheros10I f;
        QStringList lineas = f.certificado();
        for (QString& l : lineas)
            if (l.startsWith(QLatin1String("R04")) && !referencia.isEmpty())
                l.replace(139, 13, referencia);  // REFERENCIA, positions 140-152
        f.escribirDatos(lineas);
        f.escribirParametros();
        ASSERT_EQ(f.ejecutar(), 0);
        EXPECT_EQ(f.resumen(), QStringList({"094/MEN/0", "098/MEN/1", "102/MEN/0"}));
        const auto h = f.hallazgos();
        EXPECT_EQ(h.value(1).referencia, referencia.isEmpty() ? QStringLiteral("REF0000001") : referencia);
        for (const char* copia : {"ZKQPAR.TXT", "ZKQDAT.TXT", "ZKQERR.TXT"})
            EXPECT_TRUE(QFile::exists(QDir(f.estado()).filePath(copia))) << copia;
    }
}

TEST(Modulo10I, HeaderLengthsStopTheReadOnlyForTheThreeMeasuredRecords)
{
    struct Caso {
        const char* tipo;
        int longitud;
        int salida;
        QStringList resumen;
    };
    const QList<Caso> casos = {
        {"R04", 152, 1, {"094/MEN/0", "820/GRV/0", "103/MEN/0"}},
        {"R04", 153, 0, {"094/MEN/0", "098/MEN/1", "102/MEN/0"}},
        {"R04", 154, 1, {"094/MEN/0", "820/GRV/0", "103/MEN/0"}},
        {"R01", 66, 1, {"094/MEN/0", "820/GRV/0", "103/MEN/0"}},
        {"R05", 177, 1, {"094/MEN/0", "820/GRV/0", "103/MEN/0"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + std::to_string(c.longitud));
        Ficheros10I f;
        QStringList lineas = f.certificado();
        for (QString& l : lineas)
            if (l.startsWith(QLatin1String(c.tipo))) l = conLongitud(l, c.longitud);
        f.escribirDatos(lineas);
        f.escribirParametros();
        EXPECT_EQ(f.ejecutar(), c.salida);
        EXPECT_EQ(f.resumen(), c.resumen);
        const auto h = f.hallazgos();
        if (c.salida == 1) {
            EXPECT_TRUE(h.value(1).descripcion.endsWith(QStringLiteral("%1)").arg(c.tipo)));
        }
    }
}

// A NUL or a byte the code page leaves undefined in the recipient's name
// is refused, naming the field, instead of printing as a blank.
TEST(Modulo10I, CaracterIndefinidoSeRechazaNombrandoElCampo)
{
    for (const char16_t c : pmprueba::kCaracteresIndefinidos) {
        SCOPED_TRACE(int(c));
        Ficheros10I f;
        f.escribirDatos(pmprueba::conCaracter(f.certificado(), 2, 14, c));  // R05 NOMBRE_PERCEPTOR
        f.escribirParametros();
        pmprueba::comprobarRechazoIndefinido(f, f.ejecutar(), c, QStringLiteral("NOMBRE_PERCEPTOR"));
    }
}

TEST(Modulo10I, LineEndsBlankLinesAndUnmeasuredHeaderTypes)
{
    Ficheros10I base;
    const QStringList dos = base.certificado() + base.certificado(QStringLiteral("87654321X"));
    struct Caso {
        const char* nombre;
        QStringList lineas;
        QByteArray fin;
    };
    QStringList conBlancos = dos;
    conBlancos.insert(2, QString());
    conBlancos.insert(5, QStringLiteral("     "));
    QStringList conR06 = base.certificado();
    conR06.insert(3, QStringLiteral("R06").leftJustified(40));
    const QList<Caso> casos = {
        {"CR LF", dos, "\r\n"},
        {"LF alone", dos, "\n"},
        {"CR alone", dos, "\r"},
        {"blank lines", conBlancos, "\r\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Ficheros10I f;
        f.escribirDatos(c.lineas, c.fin);
        f.escribirParametros();
        EXPECT_EQ(f.ejecutar(), 0);
        EXPECT_EQ(f.resumen(), QStringList({"094/MEN/0", "098/MEN/1", "098/MEN/2", "102/MEN/0"}));
    }
    // An R06 line (never written by the main program) has no length to
    // break: the certificate fails on its format, the read goes on.
    Ficheros10I f;
    f.escribirDatos(conR06);
    f.escribirParametros();
    EXPECT_EQ(f.ejecutar(), 0);
    const QStringList r = f.resumen();
    EXPECT_FALSE(r.join(' ').contains("820")) << r.join(' ').toStdString();
    EXPECT_EQ(r.last(), "102/MEN/0");
}

TEST(Modulo10I, EmptyDataFileClosesWell)
{
    Ficheros10I f;
    f.escribirDatos({});
    f.escribirParametros();
    EXPECT_EQ(f.ejecutar(), 0);
    EXPECT_EQ(f.resumen(), QStringList({"094/MEN/0", "102/MEN/0"}));
}

TEST(Modulo10I, FailedStartsLeaveOneSeriousRecord)
{
    {
        SCOPED_TRACE("data file missing");
        Ficheros10I f;
        f.escribirParametros();
        EXPECT_EQ(f.ejecutar(), 2);
        const auto h = f.hallazgos();
        ASSERT_EQ(h.size(), 1);
        EXPECT_EQ(h[0].codigo, "534");
        EXPECT_EQ(h[0].tipo, "GRV");
        EXPECT_EQ(QString(h[0].descripcion).remove(u' '),
                  QString("No se encuentra el fichero de datos (" + f.datos() + ")").remove(u' '));
    }
    {
        // The step that failed and why, not the generic text alone.
        SCOPED_TRACE("data file not named");
        Ficheros10I f;
        f.escribirDatos(f.certificado());
        f.escribirParametros({{"FICHERODATOS", ""}});
        EXPECT_EQ(f.ejecutar(), 2);
        const auto h = f.hallazgos();
        ASSERT_EQ(h.size(), 1) << f.resumen().join(' ').toStdString();
        EXPECT_EQ(h[0].codigo, "103");
        EXPECT_EQ(h[0].tipo, "GRV");
        EXPECT_EQ(h[0].descripcion.toStdString(),
                  "Error en la inicialización de objetos: Validando Fichero de parámetros ... Error en Fichero de "
                  "Parámetros. Se espera un valor en la entrada 'FICHERODATOS' de la sección 'Parametros'");
    }
    {
        SCOPED_TRACE("definition database missing");
        Ficheros10I f;
        f.escribirDatos(f.certificado());
        f.escribirParametros();
        QProcessEnvironment env;
        env.insert(QStringLiteral("ZKQ_PROGRAM_DIR"), f.fichero(QStringLiteral("vacio")));
        EXPECT_EQ(f.ejecutar({f.parametros()}, env), 2);
        const auto h = f.hallazgos();
        ASSERT_EQ(h.size(), 1);
        EXPECT_EQ(h[0].codigo, "103");
        EXPECT_EQ(h[0].tipo, "GRV");
    }
    {
        SCOPED_TRACE("no parameter file, no display");
        Ficheros10I f;
        EXPECT_EQ(f.ejecutar({}), 2);
    }
}

// A run that fails on what only a box would say (the module runs offscreen,
// nobody is at the screen) still says why in its error file: the box is a
// warning "995" before the closing "103".
TEST(Modulo10I, AFailureOnlyABoxTellsIsWrittenInTheErrorFile)
{
    Ficheros10I f;
    f.escribirDatos(f.certificado());
    f.escribirParametros();
    QProcessEnvironment env;
    // The template library of the PDF document is missing.
    const QString programa = f.programaSin({"TRV10IR15.MDB", "M10I"}, "M10I/KWP10I15.PDF");
    env.insert(QStringLiteral("ZKQ_PROGRAM_DIR"), programa);
    EXPECT_EQ(f.ejecutar({f.parametros()}, env), 1) << f.salida().toStdString();
    const QStringList resumen = f.resumen();
    ASSERT_FALSE(resumen.isEmpty());
    EXPECT_EQ(resumen.first(), "094/MEN/0");
    EXPECT_EQ(resumen.last(), "103/MEN/0");
    QStringList avisos;
    for (const auto& h : f.hallazgos())
        if (h.codigo == "995" && h.tipo == "AVI") avisos << h.descripcion;
    // Each box under the program's name, the default title.
    const QStringList esperados = {
        "KWP10I15: Error al iniciar el documento. No existe la biblioteca: '" + programa + "/M10I/KWP10I15.PDF'.",
        "KWP10I15: No se encuentra la biblioteca de impresos 'KWP10I15':"};
    EXPECT_EQ(avisos, esperados) << resumen.join(' ').toStdString();
    EXPECT_FALSE(QFile::exists(f.pdf()));
}

TEST(Modulo10I, GoldenRunOfThreeCertificates)
{
    Ficheros10I f;
    // Good; a box amount of 15 characters; a box the definitions do not know.
    QStringList segundo = f.certificado(QStringLiteral("87654321X"));
    for (QString& l : segundo)
        if (l.startsWith(QLatin1String("P00IM")) && l.mid(5, 5).toInt() == 121) l.chop(1);
    QStringList tercero = f.certificado(QStringLiteral("11111111H"));
    tercero << f.caja(QStringLiteral("P00TX"), 199, {QStringLiteral("X")});
    f.escribirDatos(f.certificado() + segundo + tercero);
    f.escribirParametros();
    ASSERT_EQ(f.ejecutar(), 0);

    // Byte for byte after the opening record, which carries the moment and
    // the data file's path.
    const QByteArray obtenido = testsupport::readBytes(f.errores());
    QList<QByteArray> lineas = obtenido.split('\n');
    const QRegularExpression apertura(QStringLiteral("^\\d{7} .{13} (094|000) "));
    ASSERT_TRUE(apertura.match(QString::fromLatin1(lineas.value(0))).hasMatch()) << obtenido.toStdString();
    while (!lineas.isEmpty() && apertura.match(QString::fromLatin1(lineas.first())).hasMatch()) lineas.removeFirst();
    const QByteArray esperado = testsupport::readBytes(QStringLiteral(ZKQ_TEST_DATA "/errores_tres_certificados.txt"));
    EXPECT_EQ(lineas.join('\n').toStdString(), esperado.toStdString());
}

// A batch cancelled in its progress window while its second certificate is
// made ends as a cancel and leaves no document of the one done before.
TEST(Modulo10I, LoteCanceladoNoDejaDocumento)
{
    Ficheros10I f;
    f.escribirDatos(f.certificado() + f.certificado(QStringLiteral("87654321X")) + f.certificado(QStringLiteral("11111111H")));
    f.escribirParametros();
    platform::ScopedRecordingUi ui;
    QString alCancelar;
    QTimer sondeo;
    sondeo.setInterval(0);
    QObject::connect(&sondeo, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = dynamic_cast<printservices::frmProgreso*>(w))
                if (alCancelar.isEmpty() && v->lblProcesoGeneral()->text().endsWith(QLatin1String(" 2"))) {
                    alCancelar = v->lblProcesoGeneral()->text();
                    v->booCancelado = true;
                }
    });
    sondeo.start();
    const int estado = cert10i::Main(f.parametros());
    sondeo.stop();
    EXPECT_EQ(estado, int(pmshared::Resultado::Cancelado));
    ASSERT_FALSE(alCancelar.isEmpty()) << f.resumen().join(u' ').toStdString();
    EXPECT_FALSE(QFileInfo::exists(f.pdf()));
    const QString resumen = f.resumen().join(u' ');
    EXPECT_TRUE(resumen.contains(QLatin1String("098/MEN/1")) && resumen.contains(QLatin1String("111/MEN/2"))
                && !resumen.contains(QLatin1String("/3")))
        << resumen.toStdString();
}
