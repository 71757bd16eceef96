// The 10-I certificate: sums of the recipient's lines, its store, the line
// number of a batch recipient and its data-file records.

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

} // namespace
