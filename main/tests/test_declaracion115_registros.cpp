// The form-115 return record and its bank data on a started program.

#include "CopiasSonda.h"
#include "ProgramaArrancado.h"

#include "records/clsDeclaracion115.h"

#include "data/clsInterfazAlmacDAO36.h"
#include "platform/testsupport/Esperas.h"

#include <QProcess>

using common::Coleccion;
using common::ColeccionPtr;
using common::Currency;

namespace {

// Holds one declarant collection, decl, through a test; nueva prepares a return in memory and
// guardar stores it together with decl, so a test can read the result from the same collection or
// from the table.
class Registro115 : public ProgramaArrancado {
protected:
    // The base start comes first, because declarante and nuevo work on the started program. The
    // NIF in decl repeats the stored declarant's, which ties the saved returns to that row.
    void SetUp() override
    {
        ProgramaArrancado::SetUp();
        declarante("B48000000", "ZELVORA ALOKAIRUAK SL");
        decl = nuevo("DECLARANTE");
        poner(*decl, "DECLARANTE", "NIF", QStringLiteral("B48000000"));
    }
    // EXPECT and not ASSERT, since gtest's ASSERT macros need a void function. The counter is left
    // alone: a return gets its number when guardar adds it.
    ColeccionPtr nueva(const QString& periodo, int ejercicio = 2016)
    {
        auto r = common::newColeccion();
        EXPECT_TRUE(records::clsDeclaracion115(ctx).booNueva(*r));
        poner(*r, "DEC_115", "PERIODO", periodo);
        poner(*r, "DEC_115", "EJERCICIO", QVariant::fromValue<qint32>(ejercicio));
        return r;
    }
    // The bundle carries the pointer, not a copy of the return, so the counter given by the save
    // can be read from r afterwards. With alta true a row is added; with false the row must
    // already exist.
    bool guardar(const ColeccionPtr& r, bool alta)
    {
        Coleccion bundle;
        bundle.add(QVariant::fromValue(r), "DEC_115");
        bundle.add(QVariant::fromValue(decl), "DECLARANTE");
        bundle.add(QVariant::fromValue(nuevo("OTROS_115")), "OTROS_115");
        return records::clsDeclaracion115(ctx).booMEM_BAS(bundle, alta, "C");
    }
    int contador(const Coleccion& r) { return r.item("CONTADOR").toInt(); }
    ColeccionPtr decl;
};

TEST_F(Registro115, ContadorDeLaTablaEntera)
{
    auto primera = nueva("1T");
    ASSERT_TRUE(guardar(primera, true)) << boxes().toStdString();
    EXPECT_EQ(contador(*primera), 1);

    // Counters of other declarants and periods count too.
    declarante("A48111111", "OTRO DECLARANTE SA");
    // Neither counting rows (2, so 3) nor the declarant's own highest counter (1, so 2) gives the
    // expected 8: the next number is the table's highest, 7, plus one.
    sql("INSERT INTO DECLARACION_115 (NIF, EJERCICIO, PERIODO, CONTADOR) VALUES ('A48111111', 2015, '3T', 7)");
    auto otra = nueva("2T");
    ASSERT_TRUE(guardar(otra, true));
    EXPECT_EQ(contador(*otra), 8);
    EXPECT_EQ(cuenta("DECLARACION_115", "NIF = 'B48000000' AND CONTADOR = 8 AND PERIODO = '2T'"), 1);
}

TEST_F(Registro115, CargaPorEjercicioPeriodoYContador)
{
    auto r = nueva("2T");
    poner(*r, "DEC_115", "IMPORTE_RETEN", QVariant::fromValue(Currency::fromRaw(1005000)));
    ASSERT_TRUE(guardar(r, true));

    records::clsDeclaracion115 d(ctx);
    Coleccion leida;
    // The blanks and the lower case are part of the check: the period asked for is brought to 2T
    // before the lookup, and 2T is what the collection holds.
    ASSERT_TRUE(d.booBAS_MEM(leida, *decl, 2016, " 2t ", 1)) << boxes().toStdString();
    EXPECT_EQ(texto(leida, "PERIODO"), "2T");
    EXPECT_EQ(leida.item("IMPORTE_RETEN").value<Currency>(), Currency::fromRaw(1005000));

    // Nothing asked: defaults and true.
    for (const auto& [ejercicio, periodo] : {std::pair{2016, QString()}, std::pair{0, QStringLiteral("2T")}}) {
        // In the first round leida still holds the withholding loaded above, so a zero amount
        // shows that the collection was reset and not just left alone.
        ASSERT_TRUE(d.booBAS_MEM(leida, *decl, ejercicio, periodo, 1));
        EXPECT_EQ(leida.item("IMPORTE_RETEN").value<Currency>(), Currency());
    }
    // A missing return: false, defaults and the three keys.
    EXPECT_FALSE(d.booBAS_MEM(leida, *decl, 2016, "3T", 1));
    EXPECT_EQ(texto(leida, "PERIODO"), "3T");
    EXPECT_EQ(leida.item("EJERCICIO").toInt(), 2016);
    EXPECT_EQ(leida.item("IMPORTE_RETEN").value<Currency>(), Currency());
}

TEST_F(Registro115, GrabarUnaDeclaracionBorradaEntretantoFalla)
{
    auto r = nueva("1T");
    ASSERT_TRUE(guardar(r, true));
    poner(*r, "DEC_115", "NUM_ARR_DIN", QVariant::fromValue<qint32>(3));
    ASSERT_TRUE(guardar(r, false));
    EXPECT_EQ(valor("SELECT NUM_ARR_DIN FROM DECLARACION_115").toInt(), 3);

    sql("DELETE FROM DECLARACION_115");
    ui->clear();
    // The boxes were cleared so that the one counted belongs to this save. An update that matches
    // no row must fail; turning it into an insert would bring a deleted return back.
    EXPECT_FALSE(guardar(r, false));
    EXPECT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(cuenta("DECLARACION_115"), 0);

    // Deleting a row that is gone leaves nothing to undo.
    ASSERT_TRUE(guardar(r, true));
    EXPECT_TRUE(records::clsDeclaracion115(ctx).booEliminar(*r, *decl, "C"));
    EXPECT_EQ(cuenta("DECLARACION_115"), 0);
}

TEST_F(Registro115, Calcular)
{
    struct Caso { int64_t reten, ingCta, total; };
    // Raw integers keep the sums exact: 1005000 + 202500 = 1207500, and -1005000 + 202500 =
    // -802500, so a negative total is kept as it is. Both flags start as S to show that Calcular
    // sets them to N.
    for (const Caso& c : {Caso{1005000, 202500, 1207500}, Caso{-1005000, 202500, -802500}, Caso{1, 2, 3}}) {
        auto r = nueva("1T");
        poner(*r, "DEC_115", "IMPORTE_RETEN", QVariant::fromValue(Currency::fromRaw(c.reten)));
        poner(*r, "DEC_115", "IMPORTE_ING_CTA", QVariant::fromValue(Currency::fromRaw(c.ingCta)));
        poner(*r, "DEC_115", "DEUDA", QStringLiteral("S"));
        poner(*r, "DEC_115", "APLAZAMIENTO", QStringLiteral("S"));
        records::clsDeclaracion115(ctx).Calcular(*r);
        EXPECT_EQ(r->item("IMPORTE_TOTAL").value<Currency>(), Currency::fromRaw(c.total));
        EXPECT_EQ(texto(*r, "DEUDA"), "N");
        EXPECT_EQ(texto(*r, "APLAZAMIENTO"), "N");
    }
    EXPECT_TRUE(ui->boxes().isEmpty()) << boxes().toStdString();
}

TEST_F(Registro115, DatosBancarios)
{
    auto r = nueva("4T", 2015);
    ASSERT_TRUE(guardar(r, true));

    records::ClsObjGrabarDatosBanco banco(ctx);
    banco.strNif = "B48000000";
    banco.lngEjercicio = 2015;
    banco.strPeriodo = "4T";
    banco.lngContador = contador(*r);
    banco.strEntidad = "2095";
    banco.strSucursal = "0001";
    banco.strDC = "12";
    banco.strCuenta = "1234567890";
    banco.strCodigoIBAN = "ES7620950001121234567890";
    ASSERT_TRUE(banco.booMEM_BAS()) << boxes().toStdString();
    // The slash splits the account from the IBAN. The four parts joined, 2095 0001 12 1234567890,
    // are the last twenty digits of the IBAN.
    EXPECT_EQ(valor("SELECT ENTIDAD || SUCURSAL || DIGCONTROL || NUMCUENTA || '/' || CODIBAN FROM DECLARACION_115")
                  .toString(),
              "20950001121234567890/ES7620950001121234567890");

    // Read back into a return collection.
    auto leida = nueva("4T", 2015);
    poner(*leida, "DEC_115", "CONTADOR", QVariant::fromValue<qint32>(contador(*r)));
    Coleccion bundle;
    bundle.add(QVariant::fromValue(leida), "DEC_115");
    bundle.add(QVariant::fromValue(decl), "DECLARANTE");
    ASSERT_TRUE(banco.booBAS_MEM(bundle));
    EXPECT_EQ(texto(*leida, "NUMCUENTA"), "1234567890");
    EXPECT_EQ(texto(*leida, "CODIBAN"), "ES7620950001121234567890");

    // Through the payment-form interface, empty texts clear the account.
    submission::iDatosBanco& interfaz = banco;
    submission::DatosBanco vacio;
    vacio.strNif = "B48000000";
    vacio.lngEjercicio = 2015;
    vacio.strPeriodo = "4T";
    vacio.lngContador = contador(*r);
    vacio.strModelo = "115";
    vacio.booCodigoIBAN = true;
    ASSERT_TRUE(interfaz.booMEM_BAS(vacio));
    // In SQL a NULL joined to a text gives NULL, so without coalesce a NULL in ENTIDAD would hide
    // an IBAN that had not been cleared.
    EXPECT_EQ(valor("SELECT coalesce(ENTIDAD, '') || coalesce(CODIBAN, '') FROM DECLARACION_115").toString(), "");

    // A return that is not stored takes no bank data.
    ui->clear();
    vacio.lngContador = 99;
    EXPECT_FALSE(interfaz.booMEM_BAS(vacio));
    EXPECT_EQ(ui->boxes().size(), 1);
    poner(*leida, "DEC_115", "CONTADOR", QVariant::fromValue<qint32>(99));
    // The marker makes a partial load visible: a failed read must leave the collection's account
    // as it was.
    poner(*leida, "DEC_115", "NUMCUENTA", QStringLiteral("SIN TOCAR"));
    EXPECT_FALSE(banco.booBAS_MEM(bundle));
    EXPECT_EQ(texto(*leida, "NUMCUENTA"), "SIN TOCAR");
}

TEST_F(Registro115, DosCopiasGrabandoALaVezNoRepitenContador)
{
    const int porCopia = 20;
    auto copias = arrancarCopias(ZKQ_DECLARACIONES115_PROBE, 2,
                                 {ctx.objBDLectura->Dtb()->path(), bd().path(), QStringLiteral("B48000000"),
                                  QString::number(porCopia)});
    // A failed start is a recorded gtest failure; going on would use copies that may not be there.
    if (HasFailure()) return;
    // Return by return, the two copies and this one store at once.
    const QList<int> propias = grabarALaVez(copias, porCopia, [&] {
        auto r = nueva("2T");
        // Counters start at 1, so 0 can stand for a failed save.
        return guardar(r, true) ? contador(*r) : 0;
    });
    EXPECT_EQ(propias.size(), porCopia) << boxes().toStdString();
    // Had the writers run one after another, distinct counters would prove nothing about
    // simultaneous saves.
    EXPECT_TRUE(booIntercaladas({propias, copias[0]->numeros, copias[1]->numeros}))
        << "the copies did not store at the same time";
    const int total = 3 * porCopia;
    EXPECT_EQ(cuenta("DECLARACION_115"), total);
    // Three writers with 20 returns each must give 60/1/60: sixty different counters from 1 to 60
    // have neither repeats nor gaps. arg fills both %1 marks with the total.
    EXPECT_EQ(valor("SELECT COUNT(DISTINCT CONTADOR) || '/' || MIN(CONTADOR) || '/' || MAX(CONTADOR) FROM DECLARACION_115")
                  .toString(),
              QStringLiteral("%1/1/%1").arg(total));
}

} // namespace

namespace {

TEST_F(Registro115, ValidarMuestraElPrimerHallazgo)
{
    // An empty return breaks the form-115 rules: one warning box, false.
    auto vacia = nueva("1T");
    Coleccion bundle;
    bundle.add(QVariant::fromValue(vacia), "DEC_115");
    bundle.add(QVariant::fromValue(decl), "DECLARANTE");
    QString prop = "SIN TOCAR";
    EXPECT_FALSE(records::clsDeclaracion115(ctx).booVALIDAR(bundle, prop, "C"));
    ASSERT_EQ(ui->boxes().size(), 1) << boxes().toStdString();
    EXPECT_EQ(ui->boxes().at(0).title, "Zelvorako Foru Kontzelua");

    // A return with money rents and their withholding passes in silence.
    ui->clear();
    // The bundle points to vacia, so these changes reach the second check without building it
    // again. The marker in prop shows that a return that passes leaves it untouched.
    poner(*vacia, "DEC_115", "NUM_ARR_DIN", QVariant::fromValue<qint32>(1));
    poner(*vacia, "DEC_115", "IMPORTE_ARR", QVariant::fromValue(Currency::fromUnits(1000)));
    poner(*vacia, "DEC_115", "IMPORTE_RETEN", QVariant::fromValue(Currency::fromUnits(190)));
    prop = "SIN TOCAR";
    EXPECT_TRUE(records::clsDeclaracion115(ctx).booVALIDAR(bundle, prop, "C")) << boxes().toStdString();
    EXPECT_EQ(prop, "SIN TOCAR");
    EXPECT_TRUE(ui->boxes().isEmpty());
}

} // namespace
