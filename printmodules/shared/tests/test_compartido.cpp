// The routines both print modules compile in: the copy routine, the INI
// reader, code pages and host folding (checked against iconv), the version
// label and the reference stamp.

#include "shared/FuncionesBasicas.h"
#include "shared/Principal.h"
#include "shared/clsReferencia.h"

#include "platform/Clock.h"
#include "platform/RecordingUi.h"
#include "platform/TextCodec.h"
#include "platform/testsupport/TestFolders.h"
#include "platform/testsupport/Esperas.h"
#include "printservices/clsGestorParametros.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <deque>

namespace fb = pmshared::FuncionesBasicas;
using testsupport::TempDir;

namespace {

// Bytes converted by the system's iconv.
QByteArray iconv(const QByteArray& bytes, const char* from, const char* to)
{
    QProcess p;
    p.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QString::fromLatin1(from), QStringLiteral("-t"),
                                      QString::fromLatin1(to)});
    p.waitForStarted(testsupport::kPlazoMs);
    p.write(bytes);
    p.closeWriteChannel();
    p.waitForFinished(testsupport::kPlazoMs);
    EXPECT_EQ(p.exitCode(), 0) << from << " -> " << to;
    return p.readAllStandardOutput();
}

} // namespace

TEST(CopiaModulo, NombresIgualesNoCopianYUnFalloDeCopiaNoEsFalloDeLaRutina)
{
    TempDir dir;
    const QString origen = dir.file(QStringLiteral("datos.txt"));
    ASSERT_TRUE(testsupport::writeBytes(origen, "uno\r\n"));
    platform::ScopedRecordingUi ui;

    EXPECT_TRUE(pmshared::Principal::booRealizarCopia(origen, origen));
    EXPECT_TRUE(ui->boxes().isEmpty());

    const QString destino = dir.file(QStringLiteral("ZKQDAT.TXT"));
    EXPECT_TRUE(pmshared::Principal::booRealizarCopia(origen, destino));
    EXPECT_EQ(testsupport::readBytes(destino), QByteArray("uno\r\n"));

    // A missing source: the copy routine says so, the result stays true.
    EXPECT_TRUE(pmshared::Principal::booRealizarCopia(dir.file(QStringLiteral("no.txt")), destino));
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_TRUE(ui->boxes().at(0).title.endsWith(QStringLiteral(":booCopiarFichero")));
}

TEST(FuncionesBasicasModulo, ValorINIAusenteDaElDefectoYUnValorLargoLlegaEntero)
{
    TempDir dir;
    const QString ini = dir.file(QStringLiteral("KWP18015.ini"));
    const QByteArray largo(300, 'x');
    ASSERT_TRUE(testsupport::writeBytes(ini, "[Configuracion]\r\nBdDesarrollo=/datos/TRV180R15.MDB\r\nLargo=" + largo +
                                                 "\r\n"));
    EXPECT_EQ(fb::strObtenerValorINI(ini, QStringLiteral("configuracion"), QStringLiteral("bddesarrollo"), QString()),
              QStringLiteral("/datos/TRV180R15.MDB"));
    EXPECT_EQ(fb::strObtenerValorINI(ini, QStringLiteral("Configuracion"), QStringLiteral("Otra"), QStringLiteral("N")),
              QStringLiteral("N"));
    EXPECT_EQ(fb::strObtenerValorINI(ini, QStringLiteral("Configuracion"), QStringLiteral("Otra"), QString()), QString());
    EXPECT_EQ(fb::strObtenerValorINI(ini, QStringLiteral("Configuracion"), QStringLiteral("Largo"), QString()),
              QString::fromLatin1(largo));
}

// A line of an OEM data file, read as the ANSI page reads it, comes back to
// its letters, and the folding keeps "Ñ", capitalises "ñ" and strips the
// accents of capitals; the host text in the OEM page decodes with iconv to
// the folded text.
TEST(FuncionesBasicasModulo, OemAnsiYPlegadoHostCoincidenConIconv)
{
    const QString original = QStringLiteral("Ñandú ñoño ÁÉÍÓÚ Ü ç <a*b#c>");
    const QByteArray oem = iconv(original.toUtf8(), "UTF-8", "CP850");
    ASSERT_EQ(oem.size(), original.size());
    const QString leida = platform::decode(oem, platform::CodePage::Ansi1252);

    QString ansi = fb::strOEMaANSI(leida);
    EXPECT_EQ(ansi, original);
    EXPECT_EQ(fb::strANSIaOEM(ansi), leida);
    EXPECT_EQ(fb::strOEMaANSI(QString()), QString());
    EXPECT_EQ(fb::strANSIaOEM(QString()), QString());

    QString completa = ansi;
    ASSERT_TRUE(fb::booConvertirCadenaHOSTCompleta(completa));
    EXPECT_EQ(completa, QStringLiteral("ÑANDU ÑOÑO AEIOU U C (A B C)"));

    // Capitals only: "*", "#", "<" and ">" stay before the OEM conversion.
    QString host = ansi;
    const QString oemHost = fb::strPrepararCadenaHOST(host);
    EXPECT_EQ(host, QStringLiteral("ÑANDU ÑOÑO AEIOU U C <A*B#C>"));
    const QByteArray bytes = platform::encode(oemHost, platform::CodePage::Ansi1252);
    EXPECT_EQ(QString::fromUtf8(iconv(bytes, "CP850", "UTF-8")), host);
}

TEST(FuncionesBasicasModulo, EtiquetaVersion)
{
    TempDir dir;
    const QString conZkq = dir.file(QStringLiteral("con.ini"));
    const QString sinZkq = dir.file(QStringLiteral("sin.ini"));
    ASSERT_TRUE(testsupport::writeBytes(conZkq, "[Parametros]\r\nZKQ=s \r\n"));
    ASSERT_TRUE(testsupport::writeBytes(sinZkq, "[Parametros]\r\nIDIOMA=C\r\n"));
    printservices::clsGestorParametros con, sin;
    con.strFicheroParametros(conZkq);
    sin.strFicheroParametros(sinZkq);

    struct Caso {
        const printservices::clsGestorParametros* parametros;
        fb::VersionPrograma version;
        const char* sufijo;
        const char* etiqueta;
    } casos[] = {
        {&con, {1, 0, 0}, "2014", "V1.0 1-2014"},
        {&sin, {1, 0, 0}, "2014", "V1.0 2-2014"},
        {&con, {1, 2, 3}, "2009", "V1.2.3 1-2009"},
        {&con, {1, 0, 0}, "   ", "V1.0 1"},
        {&con, {1, 0, 0}, " x ", "V1.0 1- x "},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(fb::strEtiquetaVersion(*c.parametros, QString::fromUtf8(c.sufijo), c.version),
                  QString::fromUtf8(c.etiqueta));
}

namespace {

// A source that replays the given numbers, then 0.
std::function<double()> secuencia(std::deque<double> valores)
{
    auto cola = std::make_shared<std::deque<double>>(std::move(valores));
    return [cola] {
        if (cola->empty()) return 0.0;
        const double v = cola->front();
        cola->pop_front();
        return v;
    };
}

bool caracterDeSello(QChar c)
{
    return (c >= u'A' && c <= u'V') || (c >= u'0' && c <= u'9');
}

} // namespace

TEST(Referencia, SelloConRelojFijoYFuenteConocida)
{
    // 2015-03-07 14:25:00: second 0, hour 14, day 7, month 3, minute 25, year 2015.
    platform::ScopedClock reloj(QDateTime(QDate(2015, 3, 7), QTime(14, 25, 0)));
    // Odd draws pick letters ("A" + n mod 22), even ones digits ("9" - n mod 10):
    // A (0), 5 (14), H (7), 6 (3), D (25), N (2015); then three random characters:
    // (n 123, k 2 -> coded, odd -> letter 123 % 22 = 13 "N"),
    // (n 456, k 8 -> digit 6), (n 789, k 5 -> coded, even -> "9" - 9 = "0").
    pmshared::clsReferencia ref(secuencia({0.1, 0.0, 0.3, 0.2, 0.5, 0.9,   // the six date and time parts
                                           0.1235, 0.025, 0.1, 0.4565, 0.085, 0.7895, 0.055, 0.0}));
    EXPECT_EQ(ref.strValor(), QStringLiteral("ZKQ A5H6DN" "N60"));
}

TEST(Referencia, SemillaFijaRepiteYElFormatoSeCumple)
{
    platform::ScopedClock reloj(QDateTime(QDate(2015, 12, 31), QTime(23, 59, 0)));
    pmshared::clsReferencia a(42u), b(42u);
    const QString sa = a.strValor();
    EXPECT_EQ(sa, b.strValor());
    ASSERT_EQ(sa.size(), 13);
    EXPECT_TRUE(sa.startsWith(QStringLiteral("ZKQ ")));
    EXPECT_TRUE(sa.at(4) == u'A' || sa.at(4) == u'9');  // second 0
    EXPECT_TRUE(sa.at(9) == u'N' || sa.at(9) == u'4');  // year 2015
    for (int i = 4; i < sa.size(); ++i) EXPECT_TRUE(caracterDeSello(sa.at(i))) << qPrintable(sa);

    pmshared::clsReferencia c(7u);
    c.strPrefijo(QStringLiteral("AB"));
    c.intLongitud(11);
    QString sc = c.strValor();
    EXPECT_TRUE(sc.startsWith(QStringLiteral("AB  ")));
    EXPECT_EQ(sc.size(), 11);
    c.intLongitud(10);
    c.intLongitud(5);
    c.strPrefijo(QString());
    c.strPrefijo(QStringLiteral("ABCDEF"));
    sc = c.strValor();
    EXPECT_EQ(sc.size(), 11);
    EXPECT_TRUE(sc.startsWith(QStringLiteral("ABCD")));

    // The default generator gives stamps of the same form.
    pmshared::clsReferencia d;
    const QString sd = d.strValor();
    ASSERT_EQ(sd.size(), 13);
    for (int i = 4; i < sd.size(); ++i) EXPECT_TRUE(caracterDeSello(sd.at(i)));
}
