// Building records from masters: by counter, by object and property, by
// position and from defaults; repeated tables; refused and missing values;
// listing a master.

#include "FormatosPrueba.h"

#include "common/Currency.h"

#include <gtest/gtest.h>

using namespace formats;
using common::Coleccion;
using common::ColeccionPtr;
using prueba::BaseFormatos;
using prueba::campo;
using prueba::Fila;

namespace {

// The row comes in by value, so the caller's copy stays as it was. The mandatory flag is
// overwritten on both paths: an "S" set before the call is lost unless true is passed here.
Fila conObjeto(Fila f, const QString& objeto, const QString& propiedad, bool obligatorio = false)
{
    f.objeto = objeto;
    f.propiedad = propiedad;
    f.obligatorio = obligatorio ? "S" : "N";
    return f;
}

// Builds the field that identifies a record. The masters below carry no entry for it when they go
// by counter or by object, so the "R01" or "R02" at the head of those records comes from valDef.
Fila definidor(const QString& valor)
{
    Fila f = campo("TIPO", "TXT", 3);
    f.defineReg = "S";
    f.valDef = valor;
    return f;
}

// Three formats for the tests to share. Members are destroyed in reverse order, so the engine goes
// before the base it was loaded from; keep the base declared first.
struct Motor {
    BaseFormatos base;
    clsProcesadorFicheros motor;
    Motor()
    {
        // The filler is mandatory but has neither counter nor object, so only a positional master
        // can give it a value. The other routes write its four blanks.
        Fila relleno = campo("RELLENO", "TXT", 4);
        relleno.obligatorio = "S";
        base.agregarTipo("R01", {definidor("R01"), conObjeto(campo("NIF", "TXT", 9, 12), "DECLARANTE", "NIF", true),
                                 conObjeto(campo("IMPORTE", "CENT+-", 10, 13), "DECLARANTE", "IMPORTE"),
                                 relleno});
        // The table row announces 2 rows of the 2 fields that follow it, so BASE and CLAVE must
        // come straight after it. The record takes 3 + 2 x (6 + 2) + 2 = 21 characters.
        base.agregarTipo("R02", {definidor("R02"), prueba::tabla("LINEAS", 2, 2),
                                 conObjeto(campo("BASE", "CENT", 6), "PERCEPTOR", "BASE"),
                                 conObjeto(campo("CLAVE", "TXT", 2), "PERCEPTOR", "CLAVE"),
                                 campo("FIN", "NUM", 2, 3)});
        // No field here has a counter or an object; this format is filled by position.
        base.agregarTipo("R03", {definidor("R03"), campo("A", "TXT", 2), campo("B", "NUM", 3)});
        // An ASSERT macro returns from the function it stands in, which a constructor does not
        // allow, so a failed load is reported and the test goes on.
        EXPECT_TRUE(base.cargar(motor));
    }
};

// The keys are "K_" plus the counter, and must match the 12 and 13 given to the R01 fields. The
// amount is a QVariant so that texts, integers, currency amounts and doubles can all be tried.
Coleccion maestroMac(const QString& nif, const QVariant& importe)
{
    Coleccion m;
    m.add(nif, "K_12");
    m.add(importe, "K_13");
    return m;
}

// A table row is keyed by field name, not by counter, even inside a master that goes by counter.
ColeccionPtr fila(const QString& base, const QString& clave)
{
    ColeccionPtr f = common::newColeccion();
    f->add(base, "BASE");
    f->add(clave, "CLAVE");
    return f;
}

} // namespace

TEST(Construccion, PorContador)
{
    platform::ScopedRecordingUi ui;
    Motor m;
    const Coleccion maestro = maestroMac("12345678Z", "-1234.5");
    const QString esperado = "R0112345678Z-000123450    ";
    // The format name is accepted with blanks around it and in lower case. The amount is written
    // in hundredths, a sign and nine digits: -1234.5 gives -000123450.
    EXPECT_EQ(m.motor.strMAC_FTO(" r01 ", maestro), esperado);
    EXPECT_EQ(m.motor.strGenerarRegistro("R01", maestro), esperado);
    // Whole numbers and amounts are written by their digits, with ".".
    EXPECT_EQ(m.motor.strMAC_FTO("R01", maestroMac("1", QVariant::fromValue(common::Currency::fromRaw(-12345000)))),
              "R011        -000123450    ");
    // An integer counts as whole units, not as hundredths: 42 becomes 4200, written +000004200.
    EXPECT_EQ(m.motor.strMAC_FTO("R01", maestroMac("1", 42)), "R011        +000004200    ");
    EXPECT_TRUE(ui->boxes().isEmpty()) << prueba::textosCajas(*ui).join("|").toStdString();
}

TEST(Construccion, ValorQueFaltaOQueSeRechaza)
{
    platform::ScopedRecordingUi ui;
    Motor m;
    // The amount is not mandatory, yet a master without its key stops the build. Optional does not
    // mean that the entry may be absent.
    Coleccion sinImporte;
    sinImporte.add(QStringLiteral("12345678Z"), "K_12");
    EXPECT_EQ(m.motor.strMAC_FTO("R01", sinImporte), "");
    EXPECT_EQ(prueba::textosCajas(*ui),
              QStringList{"No se encuentra el contador '13' en el objeto 'DECLARANTE'."});
    EXPECT_EQ(ui->boxes()[0].title, "Valor Fichero");

    // A comma, a number that does not fit, a double: refused, and no record
    // is built with zeros in the amount's place.
    const QList<QVariant> rechazados = {QStringLiteral("1234,50"), QStringLiteral("123456789.01"), QVariant(12.5)};
    for (const QVariant& importe : rechazados) {
        // Emptied on each turn, so that every refused value has to raise a box of its own.
        ui->clear();
        EXPECT_EQ(m.motor.strMAC_FTO("R01", maestroMac("12345678Z", importe)), "") << importe.toString().toStdString();
        EXPECT_FALSE(ui->boxes().isEmpty());
    }
    ui->clear();
    m.motor.strMAC_FTO("R01", maestroMac("12345678Z", "1234,50"));
    EXPECT_EQ(prueba::textosCajas(*ui),
              QStringList{"Valor incorrecto '1234,50' para campo en centieuros con signo 'IMPORTE'"});
    EXPECT_EQ(prueba::titulosCajas(*ui), QStringList{"Formatear Valor Fichero"});

    // A text that is too long is cut, and the record stands.
    ui->clear();
    // The field holds nine characters, so "12345678ZXYZ" loses its last three. Unlike an amount
    // that does not fit, this raises no box.
    EXPECT_EQ(m.motor.strMAC_FTO("R01", maestroMac("12345678ZXYZ", "0")), "R0112345678Z+000000000    ");
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(Construccion, MaestroVacioYFormatoDesconocido)
{
    platform::ScopedRecordingUi ui;
    Motor m;
    // The message shows the name already trimmed and in capitals: "r01 " is reported as 'R01'.
    EXPECT_EQ(m.motor.strMAC_FTO("r01 ", Coleccion()), "");
    EXPECT_EQ(prueba::textosCajas(*ui), QStringList{"Intenta generar un registro del tipo 'R01' sin datos."});
    EXPECT_EQ(prueba::titulosCajas(*ui), QStringList{"Generar Registro"});
    ui->clear();
    // An unknown format raises two boxes: the first has a title that depends on the route taken,
    // the second is the same for both routes.
    EXPECT_EQ(m.motor.strMAC_FTO("R09", maestroMac("1", "1")), "");
    EXPECT_EQ(prueba::titulosCajas(*ui), (QStringList{"MAC_FTO", "Generar registro"}));
    EXPECT_EQ(ui->boxes()[1].text, "No se encuentra el formato 'R09'.");
    ui->clear();
    Coleccion col;
    col.add(QStringLiteral("x"));
    EXPECT_EQ(m.motor.strCOL_FTO("R09", col), "");
    EXPECT_EQ(prueba::titulosCajas(*ui), (QStringList{"strCOL_FTO", "Generar registro"}));
}

TEST(Construccion, PorObjetoYPropiedad)
{
    platform::ScopedRecordingUi ui;
    Motor m;
    // The master holds a pointer to this collection, so the changes made to it further down reach
    // the master without adding it again.
    ColeccionPtr declarante = common::newColeccion();
    declarante->add(QStringLiteral("12345678Z"), "NIF");
    declarante->add(QStringLiteral("5"), "IMPORTE");
    Coleccion maestro;
    maestro.add(QVariant::fromValue(declarante), "DECLARANTE");
    // The mandatory filler without object takes its default without a word.
    EXPECT_EQ(m.motor.strMAO_FTO("R01", maestro), "R0112345678Z+000000500    ");
    EXPECT_TRUE(ui->boxes().isEmpty());

    // The key stays, but an empty value in a mandatory property counts as not found. Two boxes
    // come out, the mandatory one first.
    declarante->item("NIF") = QString();
    EXPECT_EQ(m.motor.strMAO_FTO("R01", maestro), "");
    EXPECT_EQ(prueba::textosCajas(*ui),
              (QStringList{"El campo NIFes obligatorio. No tiene valor",
                           "No se encuentra la propiedad 'NIF' en el objeto 'DECLARANTE'."}));
    EXPECT_EQ(prueba::titulosCajas(*ui), (QStringList{"Carga Maestro", "Valor Fichero"}));

    ui->clear();
    // This time the optional property is gone altogether, which also leaves the record unbuilt.
    declarante->remove("IMPORTE");
    declarante->item("NIF") = QStringLiteral("1");
    EXPECT_EQ(m.motor.strMAO_FTO("R01", maestro), "");
    EXPECT_EQ(prueba::titulosCajas(*ui), (QStringList{"Valor Fichero", "Valor Fichero"}));
    EXPECT_EQ(ui->boxes()[1].text, "No se encuentra la propiedad 'IMPORTE' en el objeto 'DECLARANTE'.");
}

TEST(Construccion, PorPosicionYPorDefecto)
{
    platform::ScopedRecordingUi ui;
    Motor m;
    // Only the first position is given. The fields left over are completed by type: two blanks for
    // the text and 000 for the number.
    Coleccion corta;
    corta.add(QStringLiteral("R03"));
    EXPECT_EQ(m.motor.strCOL_FTO("R03", corta), "R03  000");
    Coleccion col;
    col.add(QStringLiteral("R01"));
    col.add(QStringLiteral("12345678Z"));
    col.add(QStringLiteral("7"));
    col.add(QStringLiteral("ABCD"));
    // The format has four fields, so this fifth item is ignored.
    col.add(QStringLiteral("sobra"));
    EXPECT_EQ(m.motor.strCOL_FTO("R01", col), "R0112345678Z+000000700ABCD");
    EXPECT_TRUE(ui->boxes().isEmpty());

    // A positional master runs the mandatory test on every field it builds.
    col.item(2) = QString();
    // Removing position 4 moves "sobra" into its place, so a second removal is needed to leave the
    // filler without an item.
    col.remove(4);
    col.remove(4);
    EXPECT_EQ(m.motor.strCOL_FTO("R01", col), "");
    // Both mandatory fields are reported, so the build does not stop at the first one that is
    // empty.
    EXPECT_EQ(prueba::textosCajas(*ui), (QStringList{"El campo NIFes obligatorio. No tiene valor",
                                                     "El campo RELLENOes obligatorio. No tiene valor"}));

    // Defaults only: no box, even for the empty mandatory fields.
    ui->clear();
    EXPECT_EQ(m.motor.strMAVAC_FTO("R01"), "R01         +000000000    ");
    EXPECT_EQ(m.motor.strGenerarRegistroValDefecto("r01"), "R01         +000000000    ");
    EXPECT_TRUE(ui->boxes().isEmpty());
    // A table has no default rows: the same call that works for R01 fails for a format with a
    // table.
    EXPECT_EQ(m.motor.strMAVAC_FTO("R02"), "");
    EXPECT_EQ(prueba::titulosCajas(*ui), (QStringList{"Fichero Datos", "Valor Fichero"}));
    EXPECT_EQ(ui->boxes()[1].text, "No se encuentra la Tabla 'LINEAS' en el objeto 'LINEAS'.");
}

TEST(Construccion, TablaRepetida)
{
    platform::ScopedRecordingUi ui;
    Motor m;
    ColeccionPtr filas = common::newColeccion();
    // One row for a table of two: the second is completed with defaults, 000000 and two blanks.
    filas->add(QVariant::fromValue(fila("12.5", "A")));
    Coleccion maestro;
    maestro.add(QStringLiteral("7"), "K_3");
    // The key is written in lower case on purpose; it is found as LINEAS, and removed under that
    // name below.
    maestro.add(QVariant::fromValue(filas), "lineas");
    EXPECT_EQ(m.motor.strMAC_FTO("R02", maestro), "R02001250A 000000  07");
    filas->add(QVariant::fromValue(fila("1", "B")));
    // A third row, beyond the two that the format allows, is left out without a box.
    filas->add(QVariant::fromValue(fila("2", "C")));
    EXPECT_EQ(m.motor.strMAC_FTO("R02", maestro), "R02001250A 000100B 07");
    EXPECT_TRUE(ui->boxes().isEmpty());

    // A row that lacks a field.
    filas->item(1).value<ColeccionPtr>()->remove("CLAVE");
    EXPECT_EQ(m.motor.strMAC_FTO("R02", maestro), "");
    EXPECT_EQ(prueba::titulosCajas(*ui), (QStringList{"Valor Fichero", "Valor Fichero"}));
    EXPECT_EQ(ui->boxes()[1].text, "No se encuentra el Campo 'CLAVE' en el objeto 'PERCEPTOR'.");

    // Rows that are not under the table's name.
    ui->clear();
    maestro.remove("LINEAS");
    EXPECT_EQ(m.motor.strMAC_FTO("R02", maestro), "");
    EXPECT_EQ(prueba::titulosCajas(*ui), (QStringList{"Fichero Datos", "Valor Fichero"}));
}

TEST(Construccion, MaestrosDesdeUnRegistroYListado)
{
    platform::ScopedRecordingUi ui;
    Motor m;
    const QString registro = "R0112345678Z+000000500ABCD";
    Coleccion maestro;
    QString formato;
    // The format name goes in empty and comes back with the one identified from the record.
    ASSERT_TRUE(m.motor.booFTO_MAO(registro, maestro, formato));
    EXPECT_EQ(formato, "R01");
    Coleccion lista;
    // An old item, to show that the listing empties the list before filling it.
    lista.add(QStringLiteral("viejo"));
    EXPECT_TRUE(m.motor.booLstbox_Maestro_For("R01", maestro, lista));
    const QString guiones(100, '-');
    // Only the fields with an object are listed: neither the type nor the filler's "ABCD" appears.
    // Values come out as they stand in the record, so the amount keeps its sign and zeros.
    EXPECT_EQ(prueba::textos(lista), (QStringList{guiones, "    Formato: R01", guiones, " ", "    Objeto: DECLARANTE",
                                                  " ", "    Propiedad  NIF 12345678Z",
                                                  "    Propiedad  IMPORTE +000000500"}));
    EXPECT_TRUE(ui->boxes().isEmpty());
    // The listing consumed the master.
    EXPECT_FALSE(m.motor.booLstbox_Maestro_For("R01", maestro, lista));
    EXPECT_EQ(prueba::titulosCajas(*ui), (QStringList{"Carga de Listbox", "Carga de Listbox"}));
    ui->clear();
    // The master is empty by now, but the box is the one for the format, which is therefore looked
    // at first.
    EXPECT_FALSE(m.motor.booLstbox_Maestro_For("r09", maestro, lista));
    EXPECT_EQ(prueba::titulosCajas(*ui), QStringList{"Listbox_MAO"});
}

TEST(Construccion, ContadorRepetidoAlLlenarUnMaestro)
{
    platform::ScopedRecordingUi ui;
    BaseFormatos base;
    // A and B share counter 5, so both want the key K_5.
    base.agregarTipo("R01", {definidor("R01"), campo("A", "TXT", 2, 5), campo("B", "TXT", 2, 5), campo("C", "TXT", 2, 6)});
    clsProcesadorFicheros motor;
    ASSERT_TRUE(base.cargar(motor));
    Coleccion maestro;
    QString formato = "R01";
    EXPECT_FALSE(motor.booFTO_MAC("R01aabbcc", maestro, formato));
    // The filling stops at the repeated key: "aa" stays, "bb" is refused and C, whose counter is
    // free, is not reached.
    EXPECT_EQ(prueba::textos(maestro), QStringList{"aa"});
    EXPECT_EQ(prueba::titulosCajas(*ui), QStringList{"Carga Maestro"});
}
