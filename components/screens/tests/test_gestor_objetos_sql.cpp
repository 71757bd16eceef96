// The object manager as the SQL mapping asks for it: a row's values put
// into their records in one pass, each property's slot kept from one row to
// the next.

#include "PantallasPrueba.h"

#include "common/Currency.h"
#include "screens/GestorObjetosSQL.h"

#include <gtest/gtest.h>

using common::Coleccion;

namespace {

class GestorObjetosSQLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bd.propiedad("LINEA", 1, "NIF", "STR", 9);
        bd.propiedad("LINEA", 2, "NUMERO", "LNG", 9);
        bd.propiedad("LINEA", 3, "BASE", "CUR", 2, 2);
        bd.propiedad("LINEA", 4, "NOMBRE", "STR", 40);
        ASSERT_TRUE(bd.cargarObjetos(gestor));
        ui->clear();
    }

    // One row moved as the mapping moves it: each property by its memory
    // type and kept slot, then the pass ended.
    void pasada(Coleccion& registro, const QList<std::pair<QString, QVariant>>& fila)
    {
        for (const auto& [propiedad, valor] : fila) {
            QVariant v = valor;
            sql.AsignarValorEnHueco("LINEA", propiedad, sql.strTipoMemoria("LINEA", propiedad), huecos[propiedad], v,
                                     registro);
        }
        sql.TerminarPasada();
    }

    static QStringList claves(const Coleccion& registro)
    {
        QStringList r;
        for (const auto& e : registro) r << e.key;
        return r;
    }

    platform::ScopedRecordingUi ui;
    prueba::BaseDefiniciones bd;
    objects::clsgestorObjetos gestor;
    screens::GestorObjetosSQL sql{gestor};
    std::map<QString, int> huecos;  // as the mapping keeps them, one per column
};

} // namespace

TEST_F(GestorObjetosSQLTest, RowsGoIntoRecordsOfAnyLayoutAsOneAssignmentAfterAnother)
{
    const QList<std::pair<QString, QVariant>> fila1{{"NOMBRE", QString("ORTIZ PEÑA ANE")},
                                                    {"NUMERO", QVariant::fromValue<qint32>(7)},
                                                    {"BASE", QVariant::fromValue(common::Currency::fromRaw(125000))}};
    const QList<std::pair<QString, QVariant>> fila2{{"NOMBRE", QString("ZUBIRI ARANA JON")},
                                                    {"NUMERO", QVariant::fromValue<qint32>(8)},
                                                    {"BASE", QVariant::fromValue(common::Currency::fromRaw(30000))}};
    // Whatever slots were kept before (none, another property's), a record
    // as the manager makes it takes two rows, the second finding each
    // property in the slot the first kept, as the same values assigned one
    // after another by name.
    Coleccion porNombre;
    ASSERT_TRUE(gestor.booCrearObjeto("LINEA", porNombre));
    for (const auto& fila : {fila1, fila2})
        for (const auto& [propiedad, valor] : fila) gestor.AsignarValor("LINEA", propiedad, valor, porNombre);
    for (int antes : {-1, 0, 3}) {
        SCOPED_TRACE(antes);
        huecos["NOMBRE"] = huecos["NUMERO"] = huecos["BASE"] = antes;
        Coleccion nuevo;
        ASSERT_TRUE(gestor.booCrearObjeto("LINEA", nuevo));
        pasada(nuevo, fila1);
        pasada(nuevo, fila2);
        EXPECT_EQ(claves(nuevo), claves(porNombre));
        for (const char* p : {"NIF", "NUMERO", "BASE", "NOMBRE"}) EXPECT_EQ(nuevo.item(p), porNombre.item(p)) << p;
    }

    // A record whose slots differ (its properties added in another order,
    // one spelt in small letters): the kept slots hold other properties, so
    // each value is put in by name, and the record ends as those
    // assignments leave it.
    Coleccion otro;
    otro.add(QVariant::fromValue<qint32>(0), "numero");
    otro.add(QVariant(QString()), "NOMBRE");
    otro.add(QVariant::fromValue(common::Currency()), "BASE");
    otro.add(QVariant(QString("X")), "NIF");
    pasada(otro, fila2);
    EXPECT_EQ(claves(otro), (QStringList{"NIF", "NOMBRE", "NUMERO", "BASE"}));
    EXPECT_EQ(otro.item("NOMBRE"), QVariant(QString("ZUBIRI ARANA JON")));
    EXPECT_EQ(otro.item("numero"), QVariant::fromValue<qint32>(8));
    EXPECT_EQ(otro.item("BASE"), fila2[2].second);
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST_F(GestorObjetosSQLTest, AMissingPropertyOrAValueOfAnotherTypeIsRefusedAsByName)
{
    struct Caso {
        const char* nombre;
        bool quitarNumero;  // the record lacks the property
        QVariant valor;
    };
    for (const Caso& c : {Caso{"missing", true, QVariant::fromValue<qint32>(7)}, Caso{"other type", false, QVariant(QString("7"))}}) {
        SCOPED_TRACE(c.nombre);
        Coleccion esperado, registro;
        ASSERT_TRUE(gestor.booCrearObjeto("LINEA", esperado));
        if (c.quitarNumero) esperado.remove("NUMERO");
        registro = esperado;
        ui->clear();
        QVariant v = c.valor;
        sql.AsignarValorEnPasada("LINEA", "NUMERO", v, esperado);
        sql.TerminarPasada();
        const QStringList cajasPorNombre = prueba::cajas(*ui);
        ASSERT_FALSE(cajasPorNombre.isEmpty());
        ui->clear();
        huecos["NUMERO"] = 1;  // the slot it has in a whole record
        pasada(registro, {{"NUMERO", c.valor}});
        EXPECT_EQ(prueba::cajas(*ui), cajasPorNombre);
        EXPECT_EQ(claves(registro), claves(esperado));
        if (!c.quitarNumero) {
            EXPECT_EQ(registro.item("NUMERO"), esperado.item("NUMERO"));
        }
    }
}
