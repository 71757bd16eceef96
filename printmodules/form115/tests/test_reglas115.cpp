// The content rules of a form-115 return: mandatory data, tax number and
// name, model and period, direct debit, signature, deferral and debt, and
// the amounts, on returns built over the shipped object definitions.

#include "Proceso115Prueba.h"

#include "form115/clsDeclaracion115.h"

#include "platform/RecordingUi.h"

#include <gtest/gtest.h>

using common::Coleccion;
using common::Currency;
using prueba115::Proceso;

namespace {

// One of these is built for each case, so settings and findings of one validation do not reach the
// next. The usual order is valida(), then poner() or importe() to spoil one thing, then validar().
struct Reglas {
    // Declared before p, so it is in place while p is built and is destroyed after it.
    platform::ScopedRecordingUi ui;
    Proceso p;

    // The value goes into the inner collection that c holds by pointer under the object's name.
    // That pointer is dereferenced unchecked, so the object must already exist in c, as it does
    // after p.nueva().
    void poner(Coleccion& c, const char* objeto, const char* propiedad, const QVariant& valor)
    {
        p.objetos.AsignarValor(objeto, propiedad, valor, *c.item(objeto).value<common::ColeccionPtr>());
    }
    void importe(Coleccion& c, const char* propiedad, const char* valor)
    {
        // Currency's raw value counts ten-thousandths, so "190.01" becomes 1900100. Rounding
        // matters because the product of a double may fall just below the whole number, and
        // truncation would then lose a unit. Text that is not a number makes std::stod throw.
        poner(c, "DEC115", propiedad, QVariant::fromValue(Currency::fromRaw(qint64(std::llround(std::stod(valor) * 10000)))));
    }
    // A return every rule accepts: a resident natural person, 1T, one
    // recipient with a base of 1,000.00 and 190.00 withheld.
    Coleccion valida()
    {
        Coleccion c = p.nueva();
        poner(c, "DECLARANTE", "NIF", QStringLiteral("12345678Z"));
        poner(c, "DECLARANTE", "NOMBRE", QStringLiteral("ETXEBERRIA GARCIA ANE"));
        poner(c, "DEC115", "MODELO", QStringLiteral("115"));
        poner(c, "DEC115", "PERIODO", QStringLiteral("1T"));
        poner(c, "DEC115", "EJERCICIO", QVariant(qint32(2016)));
        poner(c, "DEC115", "LOCALIDAD", QStringLiteral("BILBAO"));
        poner(c, "DEC115", "DIA", QStringLiteral("15"));
        poner(c, "DEC115", "MES", QStringLiteral("ENERO"));
        poner(c, "DEC115", "ANYO", QStringLiteral("2016"));
        // One recipient, base and withheld amount belong together, and the total must equal the
        // 190 withheld. Boxes 4 to 6 stay as p.nueva() leaves them.
        poner(c, "DEC115", "GP1_NUM_ARR", QVariant(qint32(1)));
        importe(c, "GP2_IMP_ARR", "1000");
        importe(c, "GP3_IMP_RETENCION", "190");
        importe(c, "GP7_TOTAL", "190");
        return c;
    }
    // A file path in F_INTERNET is what marks an Internet run, and an empty value marks the other
    // kind. Only the parameter is set here.
    void internet(bool si) { p.parametros.strParametro("F_INTERNET", si ? p.m.fichero("DATOS.115") : QString()); }
    // The codes written, in order, and the result.
    QString validar(const Coleccion& c, bool* resultado = nullptr)
    {
        form115::clsDeclaracion115 d;
        d.objGestorErrores = &p.errores;
        d.objGestorMensajes = &p.mensajes;
        d.objGestorParametros = &p.parametros;
        d.lngNumeroDeclaracionProceso(1);
        // The const on c does not protect the objects inside it, which are held by pointer: the
        // validator can blank the signature there, and FirmaYAplazamiento reads that back from the
        // same c.
        const bool r = d.booValidar(p.objetos, c);
        if (resultado) *resultado = r;
        return p.resumen();
    }
};

} // namespace

TEST(Reglas115, DeclaracionCorrectaSinHallazgos)
{
    Reglas r;
    bool ok = false;
    EXPECT_EQ(r.validar(r.valida(), &ok), "");
    EXPECT_TRUE(ok);
    EXPECT_TRUE(r.ui->boxes().isEmpty()) << r.ui->boxTexts().join("\n").toStdString();
}

// Boxes: N1 A B N4 C D T, Internet run, direct debit, expected codes.
TEST(Reglas115, Importes)
{
    struct Caso {
        qint32 n1;
        const char *a, *b;
        qint32 n4;
        const char *c, *d, *t;
        bool internet;
        const char* codigos;
    };
    // The total must be B plus D: 190 + 0 against 190.01 gives 139. Withholding 1000 on a base of
    // 1000 gives 132, while half the base passes. The ceiling lies between 99999999.99, accepted,
    // and 100000000, refused with 160. That 160 row also has B equal to A and a total that does
    // not add up, yet neither 132 nor 139 appears, which shows the other checks stopped.
    const QList<Caso> casos = {
        {2, "1000", "190", 0, "0", "0", "190", false, ""},
        {2, "1000", "190", 0, "0", "0", "190.01", false, "139/GRV"},
        {1, "1000", "1000", 0, "0", "0", "1000", false, "132/GRV"},
        {0, "0", "50", 0, "0", "0", "50", false, "140/GRV"},
        {0, "0", "0", 1, "0", "50", "50", false, "138/GRV 141/GRV"},
        {0, "0", "0", 0, "0", "0", "0", false, "142/GRV"},
        {-1, "1000", "190", 0, "0", "0", "190", false, "136/GRV"},
        {1, "-5", "0", 0, "0", "0", "0", false, "131/GRV 132/GRV 140/GRV"},
        {0, "0", "0", 1, "100", "-1", "-1", false, "138/GRV"},
        // Without direct debit in an Internet file the total has a ceiling,
        // which stops the other amount checks.
        {1, "1000", "1000", 0, "0", "0", "100000000", true, "160/GRV"},
        {1, "200000000", "99999999.99", 0, "0", "0", "99999999.99", true, ""},
        {1, "200000000", "100000000", 0, "0", "0", "100000000", false, ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.t);
        Reglas r;
        r.internet(k.internet);
        Coleccion c = r.valida();
        // All seven boxes are overwritten, so no amount from valida() can influence a case.
        r.poner(c, "DEC115", "GP1_NUM_ARR", QVariant(k.n1));
        r.poner(c, "DEC115", "GP4_NUM_ARR", QVariant(k.n4));
        r.importe(c, "GP2_IMP_ARR", k.a);
        r.importe(c, "GP3_IMP_RETENCION", k.b);
        r.importe(c, "GP5_VALOR_RET", k.c);
        r.importe(c, "GP6_IMP_ING", k.d);
        r.importe(c, "GP7_TOTAL", k.t);
        bool ok = true;
        EXPECT_EQ(r.validar(c, &ok).toStdString(), std::string(k.codigos)) << k.n1 << " " << k.a << " " << k.b;
        // The codes in this table are all GRV, so a single one must make the result false.
        // Warnings (AVI) behave differently, as FirmaYAplazamiento shows.
        EXPECT_EQ(ok, QString(k.codigos).isEmpty());
    }
}

TEST(Reglas115, ModeloYPeriodo)
{
    struct Caso {
        const char* modelo;
        const char* periodo;
        bool internet;
        const char* codigos;
    };
    // A period is a whole number and a letter: up to 4 with T, 1 to 12 with M, and a leading zero
    // is allowed. Nothing is trimmed, so "1T " and "115 " are refused. 12M is valid in form but
    // passes only in an Internet run, otherwise it gives 014. With model 116 the same printed 12M
    // gives 005 alone, so a wrong model hides the period finding.
    const QList<Caso> casos = {
        {"115", "4T", false, ""},        {"115", "2T", false, ""},          {"115", "01T", false, ""},
        {"115", "12M", true, ""},        {"115", "12M", false, "014/GRV"},  {"116", "12M", false, "005/GRV"},
        {"115", "5T", false, "006/GRV"}, {"115", "1.5T", false, "006/GRV"}, {"115", "1T ", true, "006/GRV"},
        {"115", "13M", true, "006/GRV"}, {"115", "0M", true, "006/GRV"},    {"115", "1A", true, "006/GRV"},
        {"115 ", "1T", false, "005/GRV"},
    };
    for (const Caso& k : casos) {
        // The bar between the two values makes a trailing blank in the model visible in a failure
        // message.
        SCOPED_TRACE(std::string(k.modelo) + "|" + k.periodo);
        Reglas r;
        r.internet(k.internet);
        Coleccion c = r.valida();
        r.poner(c, "DEC115", "MODELO", QString(k.modelo));
        r.poner(c, "DEC115", "PERIODO", QString(k.periodo));
        EXPECT_EQ(r.validar(c).toStdString(), std::string(k.codigos));
    }
}

// The name rule depends on the kind of tax number.
TEST(Reglas115, NifYNombreSegunTipo)
{
    struct Caso {
        const char* nif;
        const char* nombre;
        const char* codigos;
    };
    // Two words are too few for 12345678Z, unless a comma separates the surnames; they are enough
    // for the X number, and one word is enough for the A number. In the last row the name is
    // acceptable, so 010 comes from the control letter alone: 12345678 leaves 14 when divided by
    // 23, which calls for Z, not A.
    const QList<Caso> casos = {
        {"12345678Z", "GARCIA ANE", "013/GRV"},
        {"12345678Z", "GARCIA,LOPEZ ANE", ""},
        {"X1234567L", "SMITH JOHN", ""},
        {"X1234567L", "SMITH", "012/GRV"},
        {"A58818501", "ZELVORA", ""},
        {"12345678A", "ETXEBERRIA GARCIA ANE", "010/GRV"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nif);
        Reglas r;
        Coleccion c = r.valida();
        r.poner(c, "DECLARANTE", "NIF", QString(k.nif));
        r.poner(c, "DECLARANTE", "NOMBRE", QString(k.nombre));
        EXPECT_EQ(r.validar(c).toStdString(), std::string(k.codigos));
    }
    // The invalid tax number is named in the finding.
    Reglas r;
    Coleccion c = r.valida();
    r.poner(c, "DECLARANTE", "NIF", QStringLiteral("12345678A"));
    r.validar(c);
    const auto h = r.p.m.hallazgos();
    // Stops the test here if the count differs, since h[0] below would be out of range on an empty
    // list.
    ASSERT_EQ(h.size(), 1);
    EXPECT_EQ(h[0].descripcion, r.p.texto("010") + "12345678A");
}

TEST(Reglas115, DatosObligatorios)
{
    // A declarant without name: one 095 naming it, no name rule; the rules of
    // the return still run.
    {
        // A name of blanks counts as missing. The period 5T is a second, deliberate fault: its 006
        // proves that the return's rules ran after the declarant's 095.
        Reglas r;
        Coleccion c = r.valida();
        r.poner(c, "DECLARANTE", "NOMBRE", QString("   "));
        r.poner(c, "DEC115", "PERIODO", QString("5T"));
        EXPECT_EQ(r.validar(c), "095/GRV 006/GRV");
        EXPECT_EQ(r.p.m.hallazgos()[0].descripcion, r.p.texto("095") + "Apellidos y nombre o razón social");
    }
    // A return without period: its 095 and none of the return's other rules.
    {
        Reglas r;
        Coleccion c = r.valida();
        r.poner(c, "DEC115", "PERIODO", QString());
        // A total of 1 against 190 withheld would give 139 if the amount rules ran, so the lone
        // 095 shows they were skipped.
        r.importe(c, "GP7_TOTAL", "1");
        EXPECT_EQ(r.validar(c), "095/GRV");
    }
}

// The direct-debit account: only a present account is checked, with the
// one test the whole program uses.
TEST(Reglas115, Domiciliacion)
{
    struct Caso {
        QStringList partes;
        bool internet;
        const char* total;
        const char* codigos;
    };
    // The total of 100000000 in an Internet run reveals whether an account was seen. Without one
    // the ceiling applies and gives 160; with one the ceiling is lifted and the sum check gives
    // 139, because only 190 was withheld. The first part holds the check digits, so 92 in place of
    // 91 makes the same account fail with 025.
    const QList<Caso> casos = {
        {{"", "", "", "", "", ""}, true, "100000000", "160/GRV"},
        {{"00", "0000", "0000", "0000", "0000", "0000"}, true, "100000000", "160/GRV"},
        // Check digits alone carry no account.
        {{"91", "0000", "0000", "0000", "0000", "0000"}, false, "190", ""},
        {{"91", "2100", "0418", "4502", "0005", "1332"}, true, "100000000", "139/GRV"},
        {{"91", "2100", "0418", "4502", "0005", "1332"}, false, "190", ""},
        {{"92", "2100", "0418", "4502", "0005", "1332"}, false, "190", "025/GRV"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.partes.join('|').toStdString());
        Reglas r;
        r.internet(k.internet);
        Coleccion c = r.valida();
        // Parts 0 to 5 go to CODIBAN_1 to CODIBAN_6, so each case must list six. The temporary
        // that holds the property name lives until the call ends, which keeps its pointer valid.
        for (int i = 0; i < 6; ++i)
            r.poner(c, "DECLARANTE", QStringLiteral("CODIBAN_%1").arg(i + 1).toLatin1().constData(), k.partes[i]);
        r.importe(c, "GP7_TOTAL", k.total);
        EXPECT_EQ(r.validar(c).toStdString(), std::string(k.codigos));
    }
}

// The signature only warns; a warned signature is blanked for printing.
TEST(Reglas115, FirmaYAplazamiento)
{
    struct Caso {
        const char *localidad, *dia, *mes, *anyo;
        const char* codigos;
        bool vaciada;
    };
    // The month may be a Spanish or Basque name or a number, and 29 February passes because 2016
    // is a leap year. An empty day breaks both the date and the completeness of the signature, so
    // it gives 028 and then 026; an empty place gives only 026.
    const QList<Caso> casos = {
        {"BILBAO", "31", "ENERO", "2016", "", false},
        {"BILBAO", "31", "urtarrila", "2016", "", false},
        {"BILBAO", "29", "02", "2016", "", false},
        // The whole date is checked: 31 February and an unknown month warn.
        {"BILBAO", "31", "FEBRERO", "2016", "028/AVI", true},
        {"BILBAO", "15", "BRUMARIO", "2016", "028/AVI", true},
        {"BILBAO", "32", "ENERO", "2016", "028/AVI", true},
        {"BILBAO", "", "ENERO", "2016", "028/AVI 026/AVI", true},
        {"", "15", "ENERO", "2016", "026/AVI", true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.dia) + " " + k.mes);
        Reglas r;
        Coleccion c = r.valida();
        r.poner(c, "DEC115", "LOCALIDAD", QString(k.localidad));
        r.poner(c, "DEC115", "DIA", QString(k.dia));
        r.poner(c, "DEC115", "MES", QString(k.mes));
        r.poner(c, "DEC115", "ANYO", QString(k.anyo));
        bool ok = false;
        EXPECT_EQ(r.validar(c, &ok).toStdString(), std::string(k.codigos));
        // Holds for the warned rows too: an AVI finding leaves the return valid.
        EXPECT_TRUE(ok);
        const QString firma = r.p.valor<QString>(c, "DEC115", "LOCALIDAD") + r.p.valor<QString>(c, "DEC115", "DIA")
                              + r.p.valor<QString>(c, "DEC115", "MES") + r.p.valor<QString>(c, "DEC115", "ANYO");
        // The joined text is empty only if all four fields are, so in the row without a place the
        // day, month and year must have been cleared as well.
        EXPECT_EQ(firma.isEmpty(), k.vaciada) << firma.toStdString();
    }
    Reglas r;
    Coleccion c = r.valida();
    // The deferral flag is the only change to an accepted return, so 029 stems from it alone, and
    // as a warning it must leave the result true.
    r.p.objetos.AsignarValor("OTROS", "APLAZAM", QVariant(true), *c.item("OTROS").value<common::ColeccionPtr>());
    bool ok = false;
    EXPECT_EQ(r.validar(c, &ok), "029/AVI");
    EXPECT_TRUE(ok);
}
