// The check of a selection before a presentation: every finding in order,
// the record limit of a form-180 Internet file on real user data, the
// amount ceiling without direct debit.

#include "test_presentacion_entorno.h"

#include "common/Currency.h"

namespace {

using common::Coleccion;

// Checks which findings stop a presentation, written as the message numbers that vals turns into
// expected texts. Most tests fill a Coleccion with rows through agregarFila and pass it to
// validar, which returns the findings of booValidarSeleccion; the whole list is compared, so an
// extra finding fails as much as a missing one. pres->booModelo115 selects the form-115 rules and
// must be set before the call. In screen mode the collection carries the return's records, under
// keys such as DEC_115, instead of rows.
class SeleccionPresentacion : public EntornoPresentacion {
protected:
    QStringList validar(Coleccion& sel, const QString& tipo, bool* resultado = nullptr)
    {
        QStringList errores;
        QString t = tipo;
        const bool r = pres->booValidarSeleccion(sel, t, errores);
        if (resultado) *resultado = r;
        // Holds for each call made through validar: the method returns true exactly when it leaves
        // no findings.
        EXPECT_EQ(r, errores.isEmpty()) << errores.join(" | ").toStdString();
        return errores;
    }
};

TEST_F(SeleccionPresentacion, Formulario180EnPapelSoloFallaSiNoHayNada)
{
    Coleccion vacia;
    EXPECT_EQ(validar(vacia, "P"), vals({10}));
    Coleccion sel;
    // A repeated declarant and mixed years are findings for an Internet file only; on paper this
    // selection passes.
    agregarFila(sel, {{"NIF", "A"}, {"EJERCICIO", "2015"}});
    agregarFila(sel, {{"NIF", "A"}, {"EJERCICIO", "2016"}});
    EXPECT_TRUE(validar(sel, "P").isEmpty());
    EXPECT_EQ(validar(vacia, "I"), vals({10}));
    EXPECT_TRUE(ui->boxTexts().isEmpty()) << boxes().toStdString();
}

TEST_F(SeleccionPresentacion, LimiteDeRegistrosDelFicheroInternet)
{
    // Each declarant brings its "1" and "8" records and one "2" per line;
    // several returns add the presenter's record.
    declaranteConLineas("A0000001", 49998);   // 50,000 records
    declaranteConLineas("B0000002", 49999);   // 50,001
    declaranteConLineas("C0000003", 24998);   // 25,000
    declaranteConLineas("D0000004", 24997);   // 24,999
    declaranteConLineas("E0000005", 24998);   // 25,000
    // The limit is 50,000 records. A alone has 49,998 + 2 and passes; B has one more and gives 16.
    // For several returns the presenter's record counts too: C and D reach 25,000 + 24,999 + 1 =
    // 50,000 and pass, C and E reach 50,001 and give 17.
    struct Caso {
        QStringList nifs;
        QStringList esperado;
    } casos[] = {
        {{"A0000001"}, {}},
        {{"B0000002"}, vals({16})},
        {{"C0000003", "D0000004"}, {}},            // 49,999 + 1
        {{"C0000003", "E0000005"}, vals({17})},    // 50,000 + 1
        {{"D0000004", "SINFILAS"}, {}},            // a declarant without rows adds nothing
    };
    for (const auto& c : casos) {
        Coleccion sel;
        // All rows share one year, since differing years give finding 18 and skip the size tests.
        for (const QString& n : c.nifs) agregarFila(sel, {{"NIF", n}, {"EJERCICIO", "2015"}});
        EXPECT_EQ(validar(sel, "I"), c.esperado) << c.nifs.join(",").toStdString();
    }
    // Counting: a declarant selected twice counts once; nobody known gives 0.
    Coleccion dos;
    agregarFila(dos, {{"NIF", "C0000003"}});
    agregarFila(dos, {{"NIF", "C0000003"}});
    // 24,998 lines and the declarant's own two records make 25,000; counting the repeated row
    // again would give 50,000.
    EXPECT_EQ(pres->lngNumTotalReg(dos), 25000);
    Coleccion nadie;
    agregarFila(nadie, {{"NIF", "X' OR '1'='1"}});
    EXPECT_EQ(pres->lngNumTotalReg(nadie), 0);
}

TEST_F(SeleccionPresentacion, DeclaranteRepetidoAunqueNoSeanVecinos)
{
    for (bool m115 : {false, true}) {
        pres->booModelo115 = m115;
        Coleccion vecinos, separados, distintos;
        for (const char* n : {"A", " A ", "B"}) agregarFila(vecinos, {{"NIF", n}, {"EJERCICIO", "2015"}, {"PER_COD", "1T"}});
        // Here B stands between the two rows of A, so comparing each row only with its neighbour
        // would miss the repeat.
        for (const char* n : {"A", "B", "A"}) agregarFila(separados, {{"NIF", n}, {"EJERCICIO", "2015"}, {"PER_COD", "1T"}});
        for (const char* n : {"A", "B", "C"}) agregarFila(distintos, {{"NIF", n}, {"EJERCICIO", "2015"}, {"PER_COD", "1T"}});
        EXPECT_EQ(validar(vecinos, "I"), vals({19}));
        EXPECT_EQ(validar(separados, "I"), vals({19}));
        EXPECT_TRUE(validar(distintos, "I").isEmpty());
        EXPECT_TRUE(validar(separados, "P").isEmpty());  // only an Internet file needs distinct declarants
    }
}

TEST_F(SeleccionPresentacion, EjerciciosDistintosSaltanLasPruebasDeTamano)
{
    Coleccion sel;
    for (int i = 0; i < 101; ++i)
        agregarFila(sel, {{"NIF", QString("N%1").arg(i)}, {"EJERCICIO", i == 50 ? "2016" : "2015"}});
    // The odd year in row 50 is reported alone; finding 11, for too many returns, appears below
    // once all 101 rows share a year.
    EXPECT_EQ(validar(sel, "I"), vals({18}));
    Coleccion mismo;
    for (int i = 0; i < 101; ++i) agregarFila(mismo, {{"NIF", QString("N%1").arg(i)}, {"EJERCICIO", "2015"}});
    EXPECT_EQ(validar(mismo, "I"), vals({11}));
    // Form 115: the period must be common too, and counts as a second finding.
    pres->booModelo115 = true;
    Coleccion periodos;
    agregarFila(periodos, {{"NIF", "A"}, {"EJERCICIO", "2015"}, {"PER_COD", "1T"}, {"IMPORTE_TOTAL", "1"}});
    // B differs from A in both year and period, so 18 appears twice, once for each.
    agregarFila(periodos, {{"NIF", "B"}, {"EJERCICIO", "2016"}, {"PER_COD", "2T"}, {"IMPORTE_TOTAL", "1"}});
    EXPECT_EQ(validar(periodos, "I"), vals({18, 18}));
}

TEST_F(SeleccionPresentacion, Formulario115MensualNoSeImprime)
{
    pres->booModelo115 = true;
    Coleccion sel;
    agregarFila(sel, {{"NIF", "A"}, {"EJERCICIO", "2015"}, {"PER_COD", "1T"}});
    agregarFila(sel, {{"NIF", "B"}, {"EJERCICIO", "2015"}, {"PER_COD", "02M"}});
    agregarFila(sel, {{"NIF", "C"}, {"EJERCICIO", "2015"}, {"PER_COD", "03M"}});
    EXPECT_EQ(validar(sel, "P"), vals({9}));
    pres->booModelo115 = false;  // form 180 has no periods to look at
    EXPECT_TRUE(validar(sel, "P").isEmpty());

    // Screen mode: the return's own record.
    pres->booModelo115 = false;
    // booModelo115 is false here, so the finding must come from the PERIODO of the DEC_115 record
    // rather than from that switch.
    auto dec = nuevo("DEC_115");
    poner(*dec, "DEC_115", "PERIODO", QString("05M"));
    Coleccion pantalla;
    pantalla.add(QVariant::fromValue(nuevo("DECLARANTE")), "DECLARANTE");
    pantalla.add(QVariant::fromValue(dec), "DEC_115");
    pantalla.add(QVariant::fromValue(nuevo("OTROS_115")), "OTROS_115");
    QStringList errores;
    EXPECT_FALSE(pres->booValidarSeleccion(pantalla, "P", errores, true));
    EXPECT_EQ(errores, vals({9}));
    errores.clear();
    EXPECT_TRUE(pres->booValidarSeleccion(pantalla, "I", errores, true)) << errores.join("|").toStdString();
}

TEST_F(SeleccionPresentacion, ImporteSinDomiciliacion)
{
    pres->booModelo115 = true;
    // The ceiling is crossed at 100,000,000.00; one cent less passes without an account. From
    // there a non-zero ENTIDAD or NUMCUENTA is enough to count as direct debit, while zeros or
    // empty text are not. An empty amount is no finding.
    struct Caso {
        const char* importe;
        const char* entidad;
        const char* cuenta;
        QStringList esperado;
    } casos[] = {
        {"99999999.99", "", "", {}},
        {"100000000.00", "", "", vals({21})},
        {"100000000", "0000", "0000000000", vals({21})},  // zeros are no account
        {"100000000", "2095", "0000000000", {}},
        {"100000000", "", "1234567890", {}},
        {"", "", "", {}},
    };
    for (const auto& c : casos) {
        Coleccion sel;
        // This small first return makes the selection two rows long, as this check needs, and puts
        // the tested amount in the second row, where a look at the first alone would miss it.
        agregarFila(sel, {{"NIF", "A"}, {"EJERCICIO", "2015"}, {"PER_COD", "1T"}, {"IMPORTE_TOTAL", "1"}});
        agregarFila(sel, {{"NIF", "B"}, {"EJERCICIO", "2015"}, {"PER_COD", "1T"}, {"IMPORTE_TOTAL", c.importe},
                          {"ENTIDAD", c.entidad}, {"SUCURSAL", ""}, {"DIGCONTROL", ""}, {"NUMCUENTA", c.cuenta}});
        EXPECT_EQ(validar(sel, "I"), c.esperado) << c.importe << " " << c.entidad;
    }
    // A single return is tested during its run, not here.
    Coleccion una;
    agregarFila(una, {{"NIF", "A"}, {"EJERCICIO", "2015"}, {"PER_COD", "1T"}, {"IMPORTE_TOTAL", "200000000"}});
    EXPECT_TRUE(validar(una, "I").isEmpty());
    // The run's own test of one return gives finding 20.
    QStringList errores;
    EXPECT_FALSE(pres->booValidarImporteTotal(false, una, 1, errores, false, 1));
    EXPECT_EQ(errores, vals({20}));
    // Screen mode reads the amount of the return's own record.
    auto dec = nuevo("DEC_115");
    Coleccion pantalla;
    pantalla.add(QVariant::fromValue(dec), "DEC_115");
    // unidades counts cents: 9,999,999,999 is 99,999,999.99 and 10,000,000,000 is 100,000,000.00.
    // Both exceed 32 bits, and the factor 100 below turns cents into ten-thousandths, the raw unit
    // of Currency.
    for (const auto& [unidades, pasa] : {std::pair<int64_t, bool>{9999999999LL, true}, {10000000000LL, false}}) {
        // pantalla holds a pointer to dec, so the new amount is seen without adding the record
        // again.
        poner(*dec, "DEC_115", "IMPORTE_TOTAL", QVariant::fromValue(common::Currency::fromRaw(unidades * 100)));
        errores.clear();
        EXPECT_EQ(pres->booValidarImporteTotal(false, pantalla, 1, errores, true, 1), pasa) << unidades;
        EXPECT_EQ(errores, pasa ? QStringList() : vals({20}));
        errores.clear();
        EXPECT_TRUE(pres->booValidarImporteTotal(true, pantalla, 1, errores, true, 1));  // direct debit
    }
    EXPECT_TRUE(ui->boxTexts().isEmpty()) << boxes().toStdString();
}

} // namespace
