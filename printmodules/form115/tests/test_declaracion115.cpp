// The return record: its four objects, the file form with its box table,
// the print form and the helpers the rules share, over a small object
// table made here.

#include "form115/clsDeclaracion115.h"

#include "common/Currency.h"
#include "objects/clsgestorObjetos.h"
#include "platform/RecordingUi.h"
#include "platform/SqlEngine.h"
#include "platform/testsupport/TestFolders.h"

#include <gtest/gtest.h>

using common::Coleccion;
using common::ColeccionPtr;
using common::Currency;
using form115::clsDeclaracion115;

namespace {

Currency C(const char* texto)
{
    return Currency::fromDouble(QString(texto).toDouble());
}

// CONTADOR becomes the "K_n" key of a property in the forms, and 0 keeps it out of them. PARTIDA
// is the box number, and the box table depends on it alone: PDF_CAJA has counter 0 and still gets
// the entry K_9906. The tests change single rows by CAMPO, so the field names they use must stay
// unique.
const char* kObjetos = R"SQL(
CREATE TABLE MI_OBJETOS (OBJETO TEXT, ORDEN INTEGER, CAMPO TEXT, NUM INTEGER, LON_EXT INTEGER, LON_SAL INTEGER,
  DECIMALES INTEGER, CONTADOR INTEGER, CONTADOR_ALTERNATIVO INTEGER, TIPO TEXT, TIPO_DATO TEXT, TIPO_EXT TEXT,
  TIPO_SAL TEXT, MODALIDAD TEXT, TAG TEXT, OBLIGATORIO TEXT, ADMITE_NEG TEXT, DES_CAS TEXT, DES_EUS TEXT,
  VAL_DEF TEXT, PARTIDA INTEGER, SUBPARTIDA TEXT, VAR_XML TEXT);
INSERT INTO MI_OBJETOS (OBJETO, ORDEN, CAMPO, NUM, DECIMALES, CONTADOR, TIPO, TIPO_DATO, DES_CAS, DES_EUS, VAL_DEF, PARTIDA) VALUES
 ('DECLARANTE', 1, 'NIF', 9, 0, 301, 'STR', 'TEXTO', 'NIF', 'IFZ', '', 0),
 ('DECLARANTE', 2, 'NOMBRE', 40, 0, 302, 'STR', 'TEXTO', 'Nombre', 'Izena', '', 0),
 ('DECLARANTE', 3, 'RESERVA', 13, 2, 0, 'CUR', 'IMPORTE', 'Reserva', 'Erreserba', '', 9950),
 ('DEC115', 1, 'MODELO', 3, 0, 701, 'STR', 'TEXTO', 'Modelo', 'Eredua', '115', 0),
 ('DEC115', 2, 'GP1_NUM_ARR', 9, 0, 606, 'LNG', 'ENTERO', 'Casilla 1', '1. laukia', '', 1),
 ('DEC115', 3, 'GP2_IMP_ARR', 13, 2, 607, 'CUR', 'IMPORTE', 'Casilla 2', '2. laukia', '', 2),
 ('DEC115', 4, 'GP3_IMP_RETENCION', 13, 2, 608, 'CUR', 'IMPORTE', 'Casilla 3', '3. laukia', '', 3),
 ('DEC115', 5, 'GP4_NUM_ARR', 9, 0, 609, 'LNG', 'ENTERO', 'Casilla 4', '4. laukia', '', 4),
 ('DEC115', 6, 'GP5_VALOR_RET', 13, 2, 610, 'CUR', 'IMPORTE', 'Casilla 5', '5. laukia', '', 5),
 ('DEC115', 7, 'GP6_IMP_ING', 13, 2, 611, 'CUR', 'IMPORTE', 'Casilla 6', '6. laukia', '', 6),
 ('DEC115', 8, 'GP7_TOTAL', 13, 2, 612, 'CUR', 'IMPORTE', 'Casilla 7', '7. laukia', '', 7),
 ('DEC115', 9, 'LOCALIDAD', 30, 0, 702, 'STR', 'TEXTO', 'Localidad', 'Herria', '', 8),
 ('DEC115', 10, 'RESERVA_9905', 13, 2, 0, 'CUR', 'IMPORTE', 'Reserva', 'Erreserba', '', 9905),
 ('DEC115', 11, 'RESERVA_9900', 13, 2, 0, 'CUR', 'IMPORTE', 'Reserva', 'Erreserba', '', 9900),
 ('OTROS', 1, 'IMP_REFERENCIA', 13, 0, 707, 'STR', 'TEXTO', 'Referencia', 'Erreferentzia', '', 0),
 ('OTROS', 2, 'PDF_RESULTADO', 13, 2, 716, 'CUR', 'IMPORTE', 'Resultado', 'Emaitza', '', 0),
 ('OTROS', 3, 'APLAZAM', 1, 0, 614, 'BOO', 'LOGICO', 'Aplazamiento', 'Geroratzea', '', 0),
 ('OTROS', 4, 'PDF_CAJA', 13, 2, 0, 'CUR', 'IMPORTE', 'Caja', 'Kutxa', '', 9906),
 ('XMLIMP', 1, 'XML_NIF', 9, 0, 906, 'STR', 'TEXTO', 'NIF', 'IFZ', '', 0),
 ('XMLIMP', 2, 'XML_EJERCICIO', 4, 0, 913, 'LNG', 'ENTERO', 'Ejercicio', 'Ekitaldia', '', 0);
)SQL";

// dir is declared first and so destroyed last: the folder outlives the database opened inside it.
struct Definiciones {
    testsupport::TempDir dir;
    platform::sql::Database db;
    objects::clsgestorObjetos objetos;

    // ajuste is SQL run after the rows are inserted and before the manager loads them, so that the
    // load reads the altered definitions. The checks are EXPECT because gtest's ASSERT cannot be
    // used in a constructor.
    explicit Definiciones(const QString& ajuste = QString())
    {
        EXPECT_TRUE(db.open(dir.file("def.db"), platform::sql::OpenMode::Shared, true));
        EXPECT_TRUE(db.execScript(QString::fromUtf8(kObjetos)));
        if (!ajuste.isEmpty()) {
            EXPECT_TRUE(db.execScript(ajuste));
        }
        EXPECT_TRUE(objetos.booCargarGestorObjetos(db, "MI_OBJETOS"));
    }

    Coleccion nueva()
    {
        Coleccion declaracion;
        clsDeclaracion115 registro;
        EXPECT_TRUE(registro.booNuevo(objetos, declaracion));
        return declaracion;
    }

    // The return holds its objects by shared pointer, so the value written here is seen through
    // declaracion itself. objeto must name an object the return already has, because the pointer
    // is dereferenced unchecked.
    void asignar(Coleccion& declaracion, const QString& objeto, const QString& propiedad, const QVariant& valor)
    {
        objetos.AsignarValor(objeto, propiedad, valor, *declaracion.item(objeto).value<ColeccionPtr>());
    }
};

// Positions run from 1 to count(). The keys come out in position order, so comparing two lists
// checks the order as well as the content.
QStringList claves(const Coleccion& c)
{
    QStringList out;
    for (int i = 1; i <= c.count(); ++i) out << c.keyAt(i);
    return out;
}

} // namespace

TEST(Declaracion115, NuevoCreaLosCuatroObjetosUnaSolaVez)
{
    // The recorder must exist before the first call that may show a box. Its count covers the
    // whole test, so the single box expected at the end is the total of both booNuevo calls.
    platform::ScopedRecordingUi ui;
    Definiciones d;
    Coleccion declaracion = d.nueva();
    EXPECT_EQ(claves(declaracion), (QStringList{"DECLARANTE", "DEC115", "OTROS", "XMLIMP"}));
    // Nothing in the test assigns MODELO; the "115" comes from its VAL_DEF when the object is
    // created.
    QString modelo;
    d.objetos.RecuperarValor("DEC115", "MODELO", modelo, *declaracion.item("DEC115").value<ColeccionPtr>());
    EXPECT_EQ(modelo, "115");

    // A return that already holds the declarant gets nothing more.
    Coleccion otra;
    otra.add(QVariant::fromValue(std::make_shared<Coleccion>()), "DECLARANTE");
    clsDeclaracion115 registro;
    EXPECT_FALSE(registro.booNuevo(d.objetos, otra));
    EXPECT_EQ(claves(otra), QStringList{"DECLARANTE"});
    EXPECT_EQ(ui->boxes().size(), 1);
}

TEST(Declaracion115, FormaFicheroConResultadoSinPuntoYTablaDeCasillas)
{
    platform::ScopedRecordingUi ui;
    Definiciones d;
    Coleccion declaracion = d.nueva();
    d.asignar(declaracion, "DECLARANTE", "NIF", QString("12345678Z"));
    // Partida 9950 on the first object: a value above 9900 that must not reach the box table.
    d.asignar(declaracion, "DECLARANTE", "RESERVA", QVariant::fromValue(C("8")));
    d.asignar(declaracion, "DEC115", "GP1_NUM_ARR", qint32(3));
    d.asignar(declaracion, "DEC115", "GP2_IMP_ARR", QVariant::fromValue(C("1000")));
    d.asignar(declaracion, "DEC115", "LOCALIDAD", QString("BILBAO"));
    d.asignar(declaracion, "DEC115", "RESERVA_9905", QVariant::fromValue(C("5")));
    d.asignar(declaracion, "DEC115", "RESERVA_9900", QVariant::fromValue(C("9")));
    d.asignar(declaracion, "OTROS", "PDF_RESULTADO", QVariant::fromValue(C("1234.5")));
    d.asignar(declaracion, "OTROS", "PDF_CAJA", QVariant::fromValue(C("7")));
    d.asignar(declaracion, "XMLIMP", "XML_NIF", QString("12345678Z"));

    // An entry left from an earlier return shows that the method empties the collection it is
    // given before filling it.
    Coleccion mac;
    mac.add(QString("de otra declaración"), "K_1");
    clsDeclaracion115 registro;
    ASSERT_TRUE(registro.booObtenerMAC_FIC(d.objetos, declaracion, mac));
    EXPECT_FALSE(mac.contains("K_1"));
    // With two decimals 1234.5 is written 1234.50, and without the point it is 123450.
    EXPECT_EQ(mac.item("K_716").toString(), "123450");
    EXPECT_EQ(mac.item("K_301").toString(), "12345678Z");
    // The result moves behind the items of the first three objects, before
    // those of XMLIMP; the box table comes last.
    const QStringList orden = claves(mac);
    // By ORDEN the result (2) would stand before APLAZAM (3), giving K_716, K_614, K_906. The
    // expected K_614, K_716, K_906 therefore proves the move. PDF_CAJA, the last of OTROS, has no
    // counter and puts nothing between them.
    EXPECT_EQ(orden.indexOf("K_716"), orden.indexOf("K_906") - 1);
    EXPECT_EQ(orden.indexOf("K_614"), orden.indexOf("K_716") - 1);
    EXPECT_EQ(orden.last(), "TABLA_PARTIDAS");

    const ColeccionPtr tabla = mac.item("TABLA_PARTIDAS").value<ColeccionPtr>();
    // Stops the test here, since the pointer is dereferenced in the checks that follow.
    ASSERT_TRUE(tabla);
    // Boxes above 9900 of DECLARANTE and DEC115 are dropped, those of OTROS
    // kept; 9900 itself stays; text boxes and empty values have no entry.
    EXPECT_EQ(claves(*tabla), (QStringList{"K_1", "K_2", "K_9900", "K_9906"}));
    // Each entry is a collection of its own with the box number and the value, both read as text.
    // The value has no point either: 7 gives 700 and 1000 gives 100000.
    const ColeccionPtr caja = tabla->item("K_9906").value<ColeccionPtr>();
    EXPECT_EQ(caja->item("PARTIDA").toString(), "9906");
    EXPECT_EQ(caja->item("VALOR").toString(), "700");
    EXPECT_EQ(tabla->item("K_2").value<ColeccionPtr>()->item("VALOR").toString(), "100000");
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join("\n").toStdString();
}

TEST(Declaracion115, FormasConContadorRepetidoOResultadoSinContador)
{
    platform::ScopedRecordingUi ui;
    {
        // Two properties with one counter: the second addition fails.
        Definiciones d("UPDATE MI_OBJETOS SET CONTADOR = 301 WHERE CAMPO = 'XML_NIF';");
        Coleccion declaracion = d.nueva();
        Coleccion fic, imp;
        clsDeclaracion115 registro;
        // NIF of DECLARANTE takes K_301 first and XML_NIF of XMLIMP then asks for the same key.
        // The failure ends the work before the box table is added.
        EXPECT_FALSE(registro.booObtenerMAC_FIC(d.objetos, declaracion, fic));
        EXPECT_FALSE(fic.contains("TABLA_PARTIDAS"));
        EXPECT_FALSE(registro.booObtenerMAC_IMP(d.objetos, declaracion, imp, false));
    }
    {
        // Without a counter the result is in neither form and nothing moves.
        Definiciones d("UPDATE MI_OBJETOS SET CONTADOR = 0 WHERE CAMPO = 'PDF_RESULTADO';");
        Coleccion declaracion = d.nueva();
        Coleccion fic;
        clsDeclaracion115 registro;
        ASSERT_TRUE(registro.booObtenerMAC_FIC(d.objetos, declaracion, fic));
        const QStringList orden = claves(fic);
        EXPECT_FALSE(orden.contains("K_716"));
        // The two must be neighbours. The check cannot pass with both keys missing, as indexOf
        // would give -1 on each side and -1 + 1 is 0.
        EXPECT_EQ(orden.indexOf("K_614") + 1, orden.indexOf("K_906"));
    }
}

TEST(Declaracion115, FormaImpresionEnCastellanoIgualParaInternet)
{
    platform::ScopedRecordingUi ui;
    Definiciones d;
    Coleccion declaracion = d.nueva();
    d.asignar(declaracion, "DEC115", "GP2_IMP_ARR", QVariant::fromValue(C("1234.5")));
    d.asignar(declaracion, "OTROS", "APLAZAM", true);
    Coleccion impresion, internet;
    impresion.add(QString("resto"), "K_999");
    clsDeclaracion115 registro;
    ASSERT_TRUE(registro.booObtenerMAC_IMP(d.objetos, declaracion, impresion, false));
    ASSERT_TRUE(registro.booObtenerMAC_IMP(d.objetos, declaracion, internet, true));
    EXPECT_FALSE(impresion.contains("K_999"));
    EXPECT_FALSE(impresion.contains("TABLA_PARTIDAS"));
    // Unlike the file form, the print form keeps the separators: a point for thousands and a comma
    // for decimals.
    EXPECT_EQ(impresion.item("K_607").toString(), "1.234,50");
    // The keys are compared first and stop the test if they differ, so that equal positions in the
    // loop mean equal keys.
    ASSERT_EQ(claves(impresion), claves(internet));
    for (int i = 1; i <= impresion.count(); ++i) EXPECT_EQ(impresion.item(i), internet.item(i));
}

TEST(Declaracion115, ValoresDeLasSieteCasillas)
{
    platform::ScopedRecordingUi ui;
    Definiciones d;
    Coleccion declaracion = d.nueva();
    d.asignar(declaracion, "DEC115", "GP4_NUM_ARR", qint32(2));
    d.asignar(declaracion, "DEC115", "GP7_TOTAL", QVariant::fromValue(C("-3.25")));
    Coleccion valores;
    ASSERT_TRUE(clsDeclaracion115::booObtenerValoresPartidas(valores, declaracion, d.objetos));
    // Only boxes 4 and 7 were given values, yet all seven have an entry. That lets a caller use
    // the box number as the position.
    ASSERT_EQ(valores.count(), 7);
    EXPECT_EQ(valores.item(4).toInt(), 2);
    // toInt() would also accept a number held as text, so the stored type is checked separately.
    EXPECT_EQ(valores.item(4).metaType(), QMetaType::fromType<qint32>());
    EXPECT_EQ(valores.item(7).value<Currency>(), C("-3.25"));

    // A box the definitions do not know makes the collection incomplete.
    Definiciones sinCasilla("UPDATE MI_OBJETOS SET PARTIDA = 0 WHERE CAMPO = 'GP5_VALOR_RET';");
    Coleccion otra = sinCasilla.nueva();
    Coleccion incompletos;
    // Box 5 is not found but the other six are still added. With six entries there is no position
    // 7 for box 7, so a caller must look at the result before reading by position.
    EXPECT_FALSE(clsDeclaracion115::booObtenerValoresPartidas(incompletos, otra, sinCasilla.objetos));
    EXPECT_EQ(incompletos.count(), 6);
}

TEST(Declaracion115, AyudasDeTexto)
{
    struct Caso {
        const char* texto;
        int palabras;
    };
    // Blanks and commas both separate words and a run of them counts once, so "ANE  ETXEBERRIA,
    // GARCIA" has 3. Separators at either end add nothing, and a tab does not separate.
    for (const Caso& c : {Caso{"ANE  ETXEBERRIA, GARCIA", 3}, Caso{" ,, , ", 0}, Caso{"", 0}, Caso{"ANE\tMIREN", 1},
                          Caso{",ANE,", 1}})
        EXPECT_EQ(clsDeclaracion115::lngNumeroPalabras(c.texto), c.palabras) << c.texto;

    // Every occurrence goes, not just the first. A blank given as the character to remove leaves
    // the text as it was.
    EXPECT_EQ(clsDeclaracion115::strEliminarCaracter("1.234.50", "."), "123450");
    EXPECT_EQ(clsDeclaracion115::strEliminarCaracter("A B", " "), "A B");

    platform::ScopedRecordingUi ui;
    Coleccion c;
    c.add(QString("a"), "K_1");
    c.add(QString("b"), "K_2");
    // The replacement is a removal followed by an addition, so K_1 loses its first place and ends
    // behind K_2. Code that relies on positions must allow for this.
    clsDeclaracion115::SustituirValor(c, "K_1", "z");
    EXPECT_EQ(claves(c), (QStringList{"K_2", "K_1"}));
    EXPECT_EQ(c.item("K_1").toString(), "z");
    // A key that is not there: the box for the removal, and the value added.
    clsDeclaracion115::SustituirValor(c, "K_3", "y");
    EXPECT_EQ(c.item("K_3").toString(), "y");
    // One box in total also shows that replacing K_1, which was there, raised none.
    ASSERT_EQ(ui->boxes().size(), 1);
    // The title ends in a blank, and the comparison needs it.
    EXPECT_EQ(ui->boxes().first().title, "Sustituir Valor ");
}
