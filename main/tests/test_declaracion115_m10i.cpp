// The 10-I certificate: sums of the recipient's lines, its store, the line
// number of a batch recipient and its data-file records.

#include "CasosPaginaCodigos.h"
#include "ProgramaArrancado.h"

#include "records/ClsM10I.h"
#include "records/clsPerceptor.h"

#include "platform/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using common::Coleccion;
using common::ColeccionPtr;
using common::Currency;

namespace {

Currency cur(const char* texto)
{
    // Four-decimal amounts written as text, so the test does no arithmetic.
    const QString t = QString::fromLatin1(texto);
    const bool negativo = t.startsWith('-');
    const QStringList partes = t.mid(negativo ? 1 : 0).split('.');
    int64_t raw = partes.at(0).toLongLong() * 10000;
    if (partes.size() > 1) raw += partes.at(1).leftJustified(4, '0').toLongLong();
    return Currency::fromRaw(negativo ? -raw : raw);
}

class Certificado10I : public ProgramaArrancado {
protected:
    void SetUp() override
    {
        ProgramaArrancado::SetUp();
        declarante("B48000000", "ZELVORA ALOKAIRUAK SL");
        persona("12345678Z", "GARAIALDE ETXEBERRIA ANE");
        decl = nuevo("DECLARANTE");
        poner(*decl, "DECLARANTE", "NIF", QStringLiteral("B48000000"));
    }
    void linea(int numero, const QString& nif, int modalidad, const char* base, const char* reten, int ejerdev,
               const QString& cod = QStringLiteral("0"))
    {
        sql("INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC, COD_REPRESENTADO, MODALIDAD, BASERET, "
            "RETINGR, EJERDEV) VALUES ('B48000000', ?, ?, ?, ?, ?, ?, ?)",
            {numero, nif, cod, modalidad, QString::fromLatin1(base), QString::fromLatin1(reten), ejerdev});
    }
    ColeccionPtr perceptor(const QString& nif, int numero)
    {
        auto p = common::newColeccion();
        bool interno = true;
        EXPECT_TRUE(records::clsPerceptor(ctx).booBAS_MEM(*p, *decl, nif, "0", numero, interno)) << boxes().toStdString();
        return p;
    }
    Currency importe(const Coleccion& r, const char* prop) { return r.item(QString::fromLatin1(prop)).value<Currency>(); }

    ColeccionPtr decl;
};

TEST_F(Certificado10I, SumasDeLasLineasDelEjercicio)
{
    linea(3, "12345678Z", 1, "1000", "190", 2015);
    linea(4, "12345678Z", 1, "500.25", "95.05", 0);    // current exercise
    linea(5, "12345678Z", 2, "300", "30", 2015);       // in kind
    linea(6, "12345678Z", 0, "0.0001", "0.0001", 2015); // modality 0 is in kind
    linea(7, "12345678Z", 2, "-50", "-5", 2015);       // signed
    linea(8, "12345678Z", 1, "999", "99", 2014);
    linea(9, "12345678Z", 1, "7777", "777", 2015, "1"); // another representative code
    auto perc = perceptor("12345678Z", 3);

    struct Caso { int ejercicio; const char *impint, *reten, *valor, *ingcta; };
    records::ClsM10I m10i(ctx);
    for (const Caso& c : {Caso{2015, "1500.25", "285.05", "250.0001", "25.0001"},
                          Caso{2015, "1500.25", "285.05", "250.0001", "25.0001"}, // the store carries nothing over
                          Caso{2014, "999", "99", "0", "0"},
                          Caso{2013, "0", "0", "0", "0"}}) {
        Coleccion cert;
        // Never stored: false, but the sums are there.
        EXPECT_FALSE(m10i.booBAS_MEM(cert, *decl, *perc, c.ejercicio));
        EXPECT_EQ(cert.item("EJERCICIO").toInt(), c.ejercicio);
        EXPECT_EQ(importe(cert, "IMPINT"), cur(c.impint)) << c.ejercicio;
        EXPECT_EQ(importe(cert, "RETEN"), cur(c.reten)) << c.ejercicio;
        EXPECT_EQ(importe(cert, "VALOR"), cur(c.valor)) << c.ejercicio;
        EXPECT_EQ(importe(cert, "INGCTA"), cur(c.ingcta)) << c.ejercicio;
    }
}

TEST_F(Certificado10I, LineasAnadidasDirectamente)
{
    records::ClsRetenciones ret(ctx);
    auto l = nuevo("PERCEPTOR");
    poner(*l, "PERCEPTOR", "EJERDEV", QVariant::fromValue<qint32>(0));
    poner(*l, "PERCEPTOR", "MODALIDAD", QVariant::fromValue<qint32>(1));
    poner(*l, "PERCEPTOR", "BASERET", QVariant::fromValue(cur("10.5")));
    poner(*l, "PERCEPTOR", "RETINGR", QVariant::fromValue(cur("1.05")));
    Coleccion envoltorio;
    envoltorio.add(QVariant::fromValue(l), "PERCEPTOR");
    EXPECT_TRUE(ret.booAnyadirRegistro(envoltorio, 2009)); // exercise 0 goes anywhere
    poner(*l, "PERCEPTOR", "EJERDEV", QVariant::fromValue<qint32>(2014));
    EXPECT_TRUE(ret.booAnyadirRegistro(envoltorio, 2015));
    EXPECT_EQ(ret.lngLineas(), 1);

    Coleccion certificado;
    certificado.add(QVariant::fromValue(nuevo("DEC_10I")), "DEC_10I");
    ASSERT_TRUE(ret.booObtenerDatos10I(certificado));
    ASSERT_TRUE(ret.booObtenerDatos10I(certificado));
    const Coleccion& c = *certificado.item("DEC_10I").value<ColeccionPtr>();
    EXPECT_EQ(importe(c, "IMPINT"), cur("21"));
    EXPECT_EQ(importe(c, "RETEN"), cur("2.1"));
}

TEST_F(Certificado10I, GrabarYLeerLasFechas)
{
    linea(3, "12345678Z", 1, "1000", "190", 2015);
    auto perc = perceptor("12345678Z", 3);
    records::ClsM10I m10i(ctx);
    auto cert = common::newColeccion();
    m10i.booBAS_MEM(*cert, *decl, *perc, 2015);
    poner(*cert, "DEC_10I", "FECINI", QStringLiteral("01/07/2015"));
    poner(*cert, "DEC_10I", "FECFIN", QStringLiteral("30/06/2016"));
    Coleccion bundle;
    bundle.add(QVariant::fromValue(cert), "DEC_10I");
    bundle.add(QVariant::fromValue(decl), "DECLARANTE");
    bundle.add(QVariant::fromValue(perc), "PERCEPTOR");
    ASSERT_TRUE(m10i.booMEM_BAS(bundle, true, "C")) << boxes().toStdString();
    EXPECT_EQ(valor("SELECT M10I_DEC_NIF || M10I_PER_NIF || M10I_COD_REP || EJERCICIO || FECINI FROM M10I").toString(),
              "B4800000012345678Z020152015-07-01"); // dates kept in the database's date form

    // A second insert of the same key: message CLS 8, the row unchanged.
    poner(*cert, "DEC_10I", "FECINI", QStringLiteral("02/07/2015"));
    ui->clear();
    EXPECT_FALSE(m10i.booMEM_BAS(bundle, true, "C"));
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes().at(0).title, "Zelvorako Foru Kontzelua");
    EXPECT_EQ(valor("SELECT FECINI FROM M10I").toString(), "2015-07-01");

    // Load: the dates come back, the amounts are the fresh sums.
    sql("UPDATE PERCEPTOR SET BASERET = 2000");
    Coleccion leido;
    ASSERT_TRUE(m10i.booBAS_MEM(leido, *decl, *perc, 2015));
    // The mapping reads a date column back day-month-year with dashes.
    EXPECT_EQ(texto(leido, "FECFIN").replace('-', '/'), "30/06/2016");
    EXPECT_EQ(importe(leido, "IMPINT"), cur("2000"));

    // An update of a row deleted meanwhile fails.
    sql("DELETE FROM M10I");
    ui->clear();
    EXPECT_FALSE(m10i.booMEM_BAS(bundle, false, "C"));
    EXPECT_EQ(ui->boxes().size(), 1);
}

TEST_F(Certificado10I, NumeroDeLineaYCertificadoDeLote)
{
    persona("~~0000012", "");
    linea(7, "12345678Z", 1, "100", "19", 2015);
    linea(3, "12345678Z", 1, "200", "38", 2015);
    linea(12, "~~0000012", 1, "300", "57", 0);
    records::ClsM10I m10i(ctx);
    struct Caso { const char *decl, *perc, *cod; bool ok; int num; };
    for (const Caso& c : {Caso{"B48000000", "12345678Z", "0", true, 3}, Caso{" B48000000 ", "12345678Z ", " 0", true, 3},
                          Caso{"", "12345678Z", "0", true, 0}, Caso{"B48000000", "12345678Z", "", true, 0},
                          Caso{"B48000000", "87654321X", "0", false, 0}, Caso{"B48000000", "12345678Z", "1", false, 0},
                          Caso{"B48000000", "~~0000012", "0", true, 12}}) {
        int32_t num = -1;
        EXPECT_EQ(m10i.booCodPer(c.decl, c.perc, c.cod, num), c.ok) << c.perc << c.cod;
        EXPECT_EQ(num, c.num) << c.perc << c.cod;
    }

    // A recipient without a NIF has its lines summed by its internal one.
    Coleccion lote;
    ASSERT_TRUE(m10i.booCalcularDeclaraciones10I("B48000000", "~~0000012", "0", 12, 2015, lote)) << boxes().toStdString();
    const Coleccion& cert = *lote.item("DEC_10I").value<ColeccionPtr>();
    EXPECT_EQ(importe(cert, "IMPINT"), cur("300"));
    EXPECT_EQ(importe(cert, "RETEN"), cur("57"));
    EXPECT_EQ(texto(*lote.item("PERCEPTOR").value<ColeccionPtr>(), "NIFPERC"), "");

    // An unknown declarant gives nothing.
    EXPECT_FALSE(m10i.booCalcularDeclaraciones10I("A48999999", "12345678Z", "0", 3, 2015, lote));
    EXPECT_TRUE(lote.isEmpty());
}


class Fichero10I : public Certificado10I {
protected:
    // A certificate collection as a presentation hands it over.
    Coleccion certificado()
    {
        Coleccion c;
        auto cert = nuevo("DEC_10I");
        auto perc = nuevo("PERCEPTOR");
        auto otros = nuevo("OTROS");
        auto d = nuevo("DECLARANTE");
        poner(*d, "DECLARANTE", "NIF", QStringLiteral("B48000000"));
        poner(*d, "DECLARANTE", "NOMBRE", QStringLiteral("ZELVORA ALOKAIRUAK SL"));
        poner(*perc, "PERCEPTOR", "NIFPERC", QStringLiteral("12345678Z"));
        poner(*perc, "PERCEPTOR", "NOMBRE_PERCEPTOR", QStringLiteral("   "));
        poner(*otros, "OTROS", "MODELO", QStringLiteral("10I"));
        poner(*cert, "DEC_10I", "RETEN", QVariant::fromValue(cur("234.56")));
        poner(*cert, "DEC_10I", "IMPINT", QVariant::fromValue(cur("1234.5")));
        poner(*cert, "DEC_10I", "VALOR", QVariant::fromValue(cur("0.005")));
        poner(*cert, "DEC_10I", "FECINI", QStringLiteral("01/07/2015"));
        poner(*cert, "DEC_10I", "FECFIN", QStringLiteral("          "));
        c.add(QVariant::fromValue(cert), "DEC_10I");
        c.add(QVariant::fromValue(d), "DECLARANTE");
        c.add(QVariant::fromValue(perc), "PERCEPTOR");
        c.add(QVariant::fromValue(otros), "OTROS");
        return c;
    }
    QByteArray leer(const QString& f)
    {
        QFile file(f);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    }
    QVariant valorEn(const char* texto, const char* a, const char* b = nullptr)
    {
        auto st = ctx.objBD10I->Dtb()->prepare(QString::fromLatin1(texto));
        st.bind(1, QString::fromLatin1(a));
        if (b) st.bind(2, QString::fromLatin1(b));
        return st.next() ? st.value(0) : QVariant();
    }
    QTemporaryDir dir;
};

TEST_F(Fichero10I, RegistrosDelCertificado)
{
    const QString f = dir.filePath("ZKQDAT.TXT");
    Coleccion c = certificado();
    records::ClsM10I m10i(ctx);
    ASSERT_TRUE(m10i.booCrearFicheroDatosM10I(c, f)) << boxes().toStdString();
    const QList<QByteArray> lineas = leer(f).split('\n');
    ASSERT_EQ(lineas.size(), 12) << leer(f).constData();
    EXPECT_TRUE(lineas.last().isEmpty());

    // The three records are as long as their layouts; the amounts sit in
    // cents where the layout puts them.
    auto longitud = [&](const char* tipo) {
        return valorEn("SELECT SUM(LONGITUD) FROM MI_FORMATO_ENTRADA WHERE TIPO_REG = ?", tipo).toInt();
    };
    auto posicion = [&](const char* tipo, const char* campo) {
        return valorEn("SELECT coalesce(SUM(LONGITUD), 0) FROM MI_FORMATO_ENTRADA WHERE TIPO_REG = ?1 AND ORDEN < "
                       "(SELECT ORDEN FROM MI_FORMATO_ENTRADA WHERE TIPO_REG = ?1 AND NOMBRE = ?2)",
                       tipo, campo)
            .toInt();
    };
    const char* tipos[] = {"R01", "R04", "R05"};
    const int esperadas[] = {67, 153, 176};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(lineas.at(i).endsWith('\r'));
        EXPECT_EQ(lineas.at(i).size() - 1, longitud(tipos[i]));
        EXPECT_EQ(lineas.at(i).size() - 1, esperadas[i]);
        EXPECT_TRUE(lineas.at(i).startsWith(tipos[i]));
    }
    EXPECT_EQ(lineas.at(0).mid(posicion("R01", "MODELO"), 9), "10I20150A");
    EXPECT_EQ(lineas.at(2).mid(posicion("R05", "IMPINT"), 14), "+0000000123450");
    EXPECT_EQ(lineas.at(2).mid(posicion("R05", "RETEN"), 14), "+0000000023456");
    EXPECT_EQ(lineas.at(2).mid(posicion("R05", "FECINI"), 10), "01/07/2015");
    EXPECT_EQ(lineas.at(1).mid(posicion("R04", "NIF_DECLARANTE"), 9), "B48000000");

    // Box records: recipient, certificate, declarant, each in property
    // order; a blank date gives none, a blank text still gives one; 0.005
    // is brought to a cent first.
    const QList<QByteArray> cajas = {
        "P00TX00111" + QByteArray("12345678Z").leftJustified(40),
        "P00TX00112" + QByteArray(40, ' '),
        "P00IM00121+000000000123450",
        "P00IM00122+000000000023456",
        "P00IM00123+000000000000001",
        "P00FE0012501/07/2015",
        "P00TX00101" + QByteArray("B48000000").leftJustified(40),
        "P00TX00102" + QByteArray("ZELVORA ALOKAIRUAK SL").leftJustified(40),
    };
    for (int i = 0; i < cajas.size(); ++i) EXPECT_EQ(lineas.at(3 + i), cajas.at(i) + "\r") << i;
}

TEST_F(Fichero10I, NadaSeEscribeSiFaltaUnRegistro)
{
    const QString f = dir.filePath("ZKQDAT.TXT");
    records::ClsM10I m10i(ctx);
    Coleccion primero = certificado();
    ASSERT_TRUE(m10i.booCrearFicheroDatosM10I(primero, f));
    const QByteArray antes = leer(f);

    // A missing object: nothing of that certificate.
    for (const char* caso : {"OTROS", "DECLARANTE"}) {
        Coleccion c = certificado();
        c.remove(QString::fromLatin1(caso));
        EXPECT_FALSE(m10i.booCrearFicheroDatosM10I(c, f)) << caso;
        EXPECT_EQ(leer(f), antes) << caso;
    }

    // A negative sum is written with its sign, as its box record has it.
    {
        const QString g = dir.filePath("NEGATIVO.TXT");
        Coleccion c = certificado();
        poner(*c.item("DEC_10I").value<ColeccionPtr>(), "DEC_10I", "RETEN", QVariant::fromValue(cur("-1234.5")));
        ASSERT_TRUE(m10i.booCrearFicheroDatosM10I(c, g));
        const QList<QByteArray> l = leer(g).split('\n');
        ASSERT_GT(l.size(), 3);
        EXPECT_TRUE(l.at(2).startsWith("R05"));
        EXPECT_TRUE(l.at(2).contains("-0000000123450")) << l.at(2).toStdString();
        EXPECT_EQ(l.at(2).size() - 1, 176);
    }

    // A second certificate follows the first, group after group.
    Coleccion segundo = certificado();
    poner(*segundo.item("PERCEPTOR").value<ColeccionPtr>(), "PERCEPTOR", "NIFPERC", QStringLiteral("87654321X"));
    ASSERT_TRUE(m10i.booCrearFicheroDatosM10I(segundo, f));
    const QByteArray despues = leer(f);
    ASSERT_TRUE(despues.startsWith(antes));
    EXPECT_TRUE(despues.mid(antes.size()).startsWith("R01"));
    EXPECT_TRUE(despues.mid(antes.size()).contains("P00TX0011187654321X"));
}

// A name with a character the file's page lacks is refused naming the
// record's field and the character, and nothing is written; the euro sign
// goes out as its byte.
TEST_F(Fichero10I, NombreFueraDeLaPaginaDeCodigosSeRechazaNombrandoElCampo)
{
    records::ClsM10I m10i(ctx);
    for (const pruebas::CasoPaginaCodigos& c : pruebas::casosPaginaCodigos()) {
        SCOPED_TRACE(c.nombre);
        const QString f = dir.filePath(QStringLiteral("ZKQDAT_%1.TXT").arg(c.nombre));
        Coleccion cert = certificado();
        poner(*cert.item("DECLARANTE").value<ColeccionPtr>(), "DECLARANTE", "NOMBRE", "ZELVORA " + c.letra + " SL");
        ui->clear();
        EXPECT_EQ(m10i.booCrearFicheroDatosM10I(cert, f), c.escrito) << boxes().toStdString();
        if (c.escrito) {
            EXPECT_TRUE(leer(f).contains(QByteArray("ZELVORA \x80 SL")));
            EXPECT_FALSE(leer(f).contains('?'));
        } else {
            EXPECT_FALSE(QFile::exists(f));
            ASSERT_EQ(ui->boxes().size(), 1) << boxes().toStdString();
            EXPECT_TRUE(boxes().contains("el campo '")) << boxes().toStdString();
            EXPECT_TRUE(boxes().contains("'" + c.letra + "'")) << boxes().toStdString();
            // Which certificate: its declarant and its recipient.
            EXPECT_TRUE(ui->boxes()[0].text.endsWith("\n\nDeclarante: B48000000 ZELVORA " + c.letra +
                                                     " SL\nPerceptor: 12345678Z"))
                << boxes().toStdString();
        }
    }
}

} // namespace
