// Masters taken apart record after record into the same collection: what
// is written over must be what emptying and filling it would give, and
// collections that someone else holds are never written over.

#include "FormatosPrueba.h"

#include <gtest/gtest.h>

using namespace formats;
using common::Coleccion;
using common::ColeccionPtr;
using prueba::BaseFormatos;
using prueba::campo;
using prueba::Fila;

namespace {

Fila definidor(const QString& valor)
{
    Fila f = campo("TIPO", "TXT", 2);
    f.defineReg = "S";
    f.valDef = valor;
    return f;
}

Fila deObjeto(Fila f, const QString& objeto, const QString& propiedad)
{
    f.objeto = objeto;
    f.propiedad = propiedad;
    return f;
}

// A collection written out with its keys, nested collections in brackets.
QString volcado(const Coleccion& col)
{
    QStringList partes;
    for (const auto& e : col) {
        const ColeccionPtr hijo = e.value.value<ColeccionPtr>();
        partes << e.key + "=" + (hijo ? "[" + volcado(*hijo) + "]" : "'" + e.value.toString() + "'");
    }
    return partes.join(", ");
}

// "RA": two objects, a table of 2 rows between fields of the first object,
// fields without object, and counters; "RB": another layout of the same
// objects.
struct Motor {
    BaseFormatos base;
    clsProcesadorFicheros motor;
    Motor()
    {
        base.agregarTipo("RA", {definidor("RA"), deObjeto(campo("NIF", "TXT", 9, 1), "DECL", "NIF"),
                                deObjeto(campo("IMPORTE", "CENT+-", 8, 2), "DECL", "IMPORTE"),
                                deObjeto(campo("NOMBRE", "TXT", 6, 3), "PERC", "NOMBRE"),
                                prueba::tabla("T", 2, 2),
                                deObjeto(campo("CLAVE", "TXT", 2), "LIN", "CLAVE"),
                                deObjeto(campo("BASE", "NUM", 3), "LIN", "BASE"),
                                campo("LIBRE", "TXT", 3, 4),
                                deObjeto(campo("FIN", "TXT", 2, 5), "DECL", "FIN")});
        base.agregarTipo("RB", {definidor("RB"), deObjeto(campo("NOMBRE", "TXT", 6, 1), "PERC", "NOMBRE"),
                                deObjeto(campo("NIF", "TXT", 9, 2), "DECL", "NIF")});
        EXPECT_TRUE(base.cargar(motor));
    }

    // A record of "RA" whose texts all differ with n.
    QString ra(int n)
    {
        const QString d = QString::number(n % 10);
        return "RA" + QString(9, d[0]) + "+000" + d + "000" + QString(6, d[0]) + "A" + d + "00" + d + "B" + d + "01"
               + d + "LL" + d + "F" + d;
    }

    QString fresco(const QString& registro, bool objetos)
    {
        Coleccion m;
        QString formato = objetos ? QString() : registro.left(2);
        const bool ok = objetos ? motor.booFTO_MAO(registro, m, formato) : motor.booFTO_MAC(registro, m, formato);
        return (ok ? "ok " : "ko ") + formato + ": " + volcado(m);
    }

    QString reutilizado(const QString& registro, Coleccion& m, bool objetos)
    {
        QString formato = objetos ? QString() : registro.left(2);
        const bool ok = objetos ? motor.booFTO_MAO(registro, m, formato) : motor.booFTO_MAC(registro, m, formato);
        return (ok ? "ok " : "ko ") + formato + ": " + volcado(m);
    }
};

} // namespace

TEST(MaestroReutilizado, WritingOverGivesWhatAFreshFillGives)
{
    platform::ScopedRecordingUi ui;
    Motor m;
    ASSERT_EQ(m.ra(1).size(), 2 + 9 + 8 + 6 + 2 * 5 + 3 + 2);
    for (bool objetos : {true, false}) {
        Coleccion maestro;
        // Records of one format, of another, one that no format identifies.
        for (const QString& registro : {m.ra(1), m.ra(2), m.ra(3), QString("RB" + QString(6, 'n') + "000000000"),
                                        m.ra(4), QString("ZZ"), m.ra(5)}) {
            const QString esperado = m.fresco(registro, objetos);
            EXPECT_EQ(m.reutilizado(registro, maestro, objetos), esperado) << qPrintable(registro);
        }
    }
    EXPECT_EQ(m.reutilizado(m.ra(7), *std::make_unique<Coleccion>(), true),
              "ok RA: DECL=[NIF='777777777', IMPORTE='+0007000', FIN='F7'], PERC=[NOMBRE='777777'], "
              "=[LIN=[CLAVE='A7', BASE='007']], =[LIN=[CLAVE='B7', BASE='017']]");
}

TEST(MaestroReutilizado, CollectionsHeldElsewhereOrChangedAreNotWrittenOver)
{
    platform::ScopedRecordingUi ui;
    Motor m;
    Coleccion maestro;
    QString formato;
    ASSERT_TRUE(m.motor.booFTO_MAO(m.ra(1), maestro, formato));

    // The caller keeps the first record's object: it keeps its texts.
    const ColeccionPtr decl1 = maestro["DECL"].value<ColeccionPtr>();
    const ColeccionPtr fila1 = maestro[3].value<ColeccionPtr>();
    formato.clear();
    ASSERT_TRUE(m.motor.booFTO_MAO(m.ra(2), maestro, formato));
    EXPECT_EQ(decl1->item("NIF").toString(), "111111111");
    EXPECT_EQ(fila1->item("LIN").value<ColeccionPtr>()->item("CLAVE").toString(), "A1");
    EXPECT_EQ(volcado(maestro), m.fresco(m.ra(2), true).mid(7));

    // A master the caller changed is emptied and filled again.
    maestro["PERC"].value<ColeccionPtr>()->add(QString("extra"), "OTRA");
    maestro.add(QString("suelto"), "SUELTO");
    formato.clear();
    ASSERT_TRUE(m.motor.booFTO_MAO(m.ra(3), maestro, formato));
    EXPECT_EQ(volcado(maestro), m.fresco(m.ra(3), true).mid(7));

    maestro["DECL"].value<ColeccionPtr>()->remove("FIN");
    formato.clear();
    ASSERT_TRUE(m.motor.booFTO_MAO(m.ra(4), maestro, formato));
    EXPECT_EQ(volcado(maestro), m.fresco(m.ra(4), true).mid(7));

    // The same for a counter master whose key the caller replaced.
    Coleccion mac;
    formato = "RA";
    ASSERT_TRUE(m.motor.booFTO_MAC(m.ra(1), mac, formato));
    mac.remove("K_2");
    mac.addAfter(QString("x"), "k_2", 1);
    ASSERT_TRUE(m.motor.booFTO_MAC(m.ra(2), mac, formato));
    EXPECT_EQ(volcado(mac), m.fresco(m.ra(2), false).mid(7));
    EXPECT_EQ(mac.keyAt(2), "K_2");
}
