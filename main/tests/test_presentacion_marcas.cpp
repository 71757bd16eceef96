// Marks left in the user database: the presentation stamp on presented
// returns and the validation mark of a recipient line.

#include "test_presentacion_entorno.h"

#include "platform/Clock.h"

namespace {

using common::Coleccion;

// Starts from two declarants of 2015, the first with two lines and the second with one, and a 115
// return with counter 7. With a second declarant present, a stamp that reaches too many rows can
// be seen.
class MarcasPresentacion : public EntornoPresentacion {
protected:
    void SetUp() override
    {
        EntornoPresentacion::SetUp();
        // A fatal failure in the base ends only the base's own function, as it throws nothing by
        // default. Without this check the inserts would go on with an environment that is half set
        // up.
        if (HasFatalFailure()) return;
        declaranteConLineas("A0000001", 2, 2015);
        declaranteConLineas("B0000002", 1, 2015);
        sql("INSERT INTO DECLARACION_115 (NIF, EJERCICIO, PERIODO, CONTADOR) VALUES ('A0000001', 2015, '1T', 7)");
    }
    // The pairs are written key first for reading, while add takes the value first; the order is
    // turned round here.
    static Coleccion clave(std::initializer_list<std::pair<const char*, QString>> campos)
    {
        Coleccion c;
        for (const auto& [k, v] : campos) c.add(v, QString::fromLatin1(k));
        return c;
    }
    // Returns the first row as text. A null comes out as "<null>", to tell it from an empty
    // string, and no row at all as an empty list.
    QStringList fila(const QString& sqlText, const QVariantList& v = {})
    {
        auto st = bd().prepare(sqlText);
        // Parameters are numbered from 1 and the list from 0.
        for (int i = 0; i < v.size(); ++i) st.bind(i + 1, v.at(i));
        QStringList r;
        if (st.next())
            for (int i = 0; i < st.columnCount(); ++i) r << (st.isNull(i) ? QString("<null>") : st.value(i).toString());
        return r;
    }
    // Fixes the time for the whole test. The single digits of 5 March, 9:07:03 show that the
    // stamps are padded with zeros: "05/03/2016" and "09:07:03".
    platform::ScopedClock reloj{QDateTime(QDate(2016, 3, 5), QTime(9, 7, 3))};
};

// The blanks around the tax number, the exercise and the destination must not matter: " I " is
// stored as "I".
TEST_F(MarcasPresentacion, Formulario180SellaElDeclaranteDelEjercicio)
{
    ASSERT_TRUE(pres->ActualizarTablasPresentacion(clave({{"NIF", " A0000001 "}, {"EJERCICIO", "2015"}}), " I ", false, "E"));
    EXPECT_EQ(fila("SELECT FECHA, HORA, DESTINO FROM DECLARANTE WHERE NIF = 'A0000001'"),
              QStringList({"05/03/2016", "09:07:03", "I"}));
    EXPECT_EQ(fila("SELECT FECHA, HORA, DESTINO FROM DECLARANTE WHERE NIF = 'B0000002'"),
              QStringList({"<null>", "<null>", "<null>"}));
    // Another exercise, an empty tax number or exercise 0 stamp nothing.
    for (const auto& c : {clave({{"NIF", "B0000002"}, {"EJERCICIO", "2016"}}), clave({{"NIF", ""}, {"EJERCICIO", "2015"}}),
                          clave({{"NIF", "B0000002"}, {"EJERCICIO", "0"}})})
        EXPECT_TRUE(pres->ActualizarTablasPresentacion(c, "P", false, "E"));
    EXPECT_EQ(cuenta("DECLARANTE", "FECHA IS NOT NULL"), 1);
    // An empty destination is written as null.
    ASSERT_TRUE(pres->ActualizarTablasPresentacion(clave({{"NIF", "A0000001"}, {"EJERCICIO", "2015 "}}), "", false, "E"));
    EXPECT_EQ(fila("SELECT DESTINO FROM DECLARANTE WHERE NIF = 'A0000001'"), QStringList({"<null>"}));
    EXPECT_TRUE(ui->boxTexts().isEmpty()) << boxes().toStdString();
}

TEST_F(MarcasPresentacion, Formulario115Domiciliacion)
{
    // With origin "E" the destination picks the entity that decides: ENTIDAD for "I",
    // ENT_DECLARANTE for "P", where "0000" gives "N" and another code "S". With a different origin
    // the origin itself decides: "2095" gives "S" although both entities are "0000", and an empty
    // one gives "N" although both are filled.
    struct Caso {
        QString destino, origen, entidad, entDeclarante, esperado;
    } casos[] = {
        {"I", "E", "0000", "2095", "N"}, {"I", "E", "2095", "0000", "S"}, {"P", "E", "2095", "0000", "N"},
        {"P", "E", "0000", "2095", "S"}, {"I", "2095", "0000", "0000", "S"}, {"P", "", "2095", "2095", "N"},
    };
    // The same return is stamped again in each case, and the expected values change between
    // neighbouring cases, or the destination does, so a call that wrote nothing would be seen.
    for (const auto& c : casos) {
        const Coleccion k = clave({{"NIF", "A0000001"}, {"EJERCICIO", "2015"}, {"PER_COD", " 1T "}, {"CONTADOR", "7"},
                                   {"ENTIDAD", c.entidad}, {"ENT_DECLARANTE", c.entDeclarante}});
        ASSERT_TRUE(pres->ActualizarTablasPresentacion(k, c.destino, true, c.origen));
        EXPECT_EQ(fila("SELECT FECHA, HORA, DESTINO, DOMICILIACION FROM DECLARACION_115 WHERE CONTADOR = 7"),
                  QStringList({"05/03/2016", "09:07:03", c.destino, c.esperado}))
            << c.destino.toStdString() << "/" << c.origen.toStdString() << "/" << c.entidad.toStdString();
    }
    // Counter 0 matches no return.
    sql("UPDATE DECLARACION_115 SET DESTINO = NULL");
    ASSERT_TRUE(pres->ActualizarTablasPresentacion(
        clave({{"NIF", "A0000001"}, {"EJERCICIO", "2015"}, {"PER_COD", "1T"}, {"CONTADOR", "0"}}), "I", true, ""));
    // The destinations were cleared just before, so one written by this call would be counted.
    EXPECT_EQ(cuenta("DECLARACION_115", "DESTINO IS NOT NULL"), 0);
}

TEST_F(MarcasPresentacion, MarcaDeLaLineaDeUnDeclarante)
{
    // The first declarant has two lines. Marking the lower one leaves the other to show that the
    // mark stays on a single line.
    const int lineaA = valor("SELECT MIN(NUM_PERCEPCION) FROM PERCEPTOR WHERE NIFDECL_PERC = 'A0000001'").toInt();
    const int lineaB = valor("SELECT NUM_PERCEPCION FROM PERCEPTOR WHERE NIFDECL_PERC = 'B0000002'").toInt();
    Coleccion perceptor;
    // The line number is given here as text with blanks, and as a number further down; both forms
    // are accepted.
    perceptor.add(QString(" %1 ").arg(lineaA), "NUM_PERCEPCION");
    ASSERT_TRUE(pres->ActualizarMarcaError(perceptor, "A0000001", "*"));
    ASSERT_TRUE(pres->ActualizarMarcaError(perceptor, "A0000001", "@"));  // the second mark stays
    EXPECT_EQ(valor("SELECT MARCA FROM PERCEPTOR WHERE NUM_PERCEPCION = ?", {lineaA}).toString(), "@");
    EXPECT_EQ(cuenta("PERCEPTOR", "MARCA IS NOT NULL"), 1);
    // Another declarant's line number under this declarant is no line of
    // it: nothing changes, and that is no failure.
    Coleccion ajeno;
    ajeno.add(QVariant(lineaB), "NUM_PERCEPCION");
    ASSERT_TRUE(pres->ActualizarMarcaError(ajeno, "A0000001", "*"));
    EXPECT_EQ(cuenta("PERCEPTOR", "MARCA IS NOT NULL"), 1);
    EXPECT_TRUE(ui->boxTexts().isEmpty()) << boxes().toStdString();
}

// The triggers refuse the update with a known text. They run once per matched row, so the keys
// used below must belong to existing rows, or the statements would succeed without touching
// anything.
TEST_F(MarcasPresentacion, SentenciaRechazadaSeAvisa)
{
    sql("CREATE TRIGGER no_marca BEFORE UPDATE ON PERCEPTOR BEGIN SELECT RAISE(ABORT, 'rechazada'); END");
    sql("CREATE TRIGGER no_sello BEFORE UPDATE ON DECLARANTE BEGIN SELECT RAISE(ABORT, 'rechazada'); END");
    Coleccion perceptor;
    perceptor.add(QString("1"), "NUM_PERCEPCION");
    EXPECT_FALSE(pres->ActualizarMarcaError(perceptor, "A0000001", "*"));
    EXPECT_FALSE(pres->ActualizarTablasPresentacion(clave({{"NIF", "A0000001"}, {"EJERCICIO", "2015"}}), "I", false, "E"));
    // One box for each refused statement, in the order of the calls. The size is asserted first
    // because at() needs both to exist.
    ASSERT_EQ(ui->boxes().size(), 2);
    EXPECT_EQ(ui->boxes().at(0).title, QString("Actualizar Marca Error"));
    EXPECT_EQ(ui->boxes().at(1).title, QString("Actualizar Tabla"));
    EXPECT_TRUE(ui->boxes().at(1).text.contains("rechazada")) << ui->boxes().at(1).text.toStdString();
}

// The stamps of one run go in one transaction: the second declarant's
// refused statement leaves the first unstamped too, and the user is told.
TEST_F(MarcasPresentacion, UnaMarcaRechazadaNoDejaNingunaYLoDice)
{
    sql("CREATE TRIGGER no_sello BEFORE UPDATE ON DECLARANTE WHEN NEW.NIF = 'B0000002' "
        "BEGIN SELECT RAISE(ABORT, 'rechazada'); END");
    // Stops at the first refusal and returns false, which is the sign for the transaction to be
    // undone.
    auto marcar = [&](std::initializer_list<const char*> nifs) {
        return pres->booMarcarEnUnaTransaccion(
            [&] {
                for (const char* nif : nifs)
                    if (!pres->ActualizarTablasPresentacion(clave({{"NIF", nif}, {"EJERCICIO", "2015"}}), "I", false, "E"))
                        return false;
                return true;
            },
            "Realizar Presentacion");
    };
    // The order matters: the first declarant is stamped before the second is refused, so there is
    // something to undo.
    EXPECT_FALSE(marcar({"A0000001", "B0000002"}));
    EXPECT_EQ(cuenta("DECLARANTE", "FECHA IS NOT NULL"), 0);
    // The first box comes from the refused statement, and the second from the transaction, under
    // the title passed to it.
    ASSERT_EQ(ui->boxes().size(), 2);
    EXPECT_EQ(ui->boxes().at(1).title, QString("Realizar Presentacion"));
    EXPECT_TRUE(ui->boxes().at(1).text.contains("ninguna")) << ui->boxes().at(1).text.toStdString();
    // The connection is usable afterwards: a run that succeeds stamps all.
    EXPECT_TRUE(marcar({"A0000001"}));
    EXPECT_EQ(cuenta("DECLARANTE", "FECHA IS NOT NULL"), 1);
}

} // namespace
