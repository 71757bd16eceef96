// Consistency of the shipped databases, checked on the files the build put
// in the program folder: each loads in the component that reads it, the SQL
// mapping matches the user-database template, and the object counters,
// record formats and record lengths agree with one another.

#include "RutasDefiniciones.h"

#include "common/Currency.h"
#include "data/clsGestorConexSQL.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "formats/ClsFormato.h"
#include "formats/clsProcesadorFicheros.h"
#include "import/clsGesImportacion.h"
#include "objects/clsgestorObjetos.h"
#include "platform/RecordingUi.h"
#include "platform/SqlEngine.h"
#include "platform/testsupport/TestFolders.h"
#include "printengine/BFG_FOR_FIC.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>

namespace sql = platform::sql;
using common::Coleccion;
using common::Currency;

namespace {

// Besides the form-180 formats, this database holds OBJETOS, the property table whose counters the
// formats of the other two forms refer to as well. That is why several tests open it next to the
// database they check.
const QString kR180 = QStringLiteral("TRV180R15.MDB");
const QString kR115 = QStringLiteral("MI115/TRV115R16.MDB");
const QString kR10I = QStringLiteral("TRV10IR15.MDB");
const QString kPlantilla = QStringLiteral("TRV180W15VB.MDB");
const QString kRed = QStringLiteral("TRV180N15.MDB");

// Opens a shipped database read-only, so a test cannot alter the file that the others read. A
// failed open is recorded with ADD_FAILURE because the fatal gtest macros return from the
// function, which a constructor does not allow.
struct Base {
    sql::Database db;
    explicit Base(const QString& nombre)
    {
        if (!db.open(rutaDefinicion(nombre), sql::OpenMode::ReadOnly)) ADD_FAILURE() << nombre.toStdString();
    }
    // Returns the whole result, with the cells of a row in the order of the SELECT list. A query
    // that does not prepare fails the test and gives an empty list, so the callers'
    // value(0).value(0) then yields a null variant that reads as 0 or as an empty text.
    QList<QVariantList> filas(const QString& consulta)
    {
        QList<QVariantList> out;
        sql::Statement st = db.prepare(consulta);
        EXPECT_TRUE(st.isValid()) << consulta.toStdString() << ": " << db.lastError().message.toStdString();
        while (st.isValid() && st.next()) {
            QVariantList fila;
            for (int i = 0; i < st.columnCount(); ++i) fila << st.value(i);
            out << fila;
        }
        return out;
    }
};

// Which objects feed each record type: their counters share one value
// collection, so they must not repeat, and every field counter must be one of them.
const QMap<QString, QMap<QString, QStringList>>& alimentacion()
{
    // Database, then record type, then objects. The keys double as the full list of record types
    // expected in MI_FORMATO_ENTRADA, so a new type must be added here too. An empty object list
    // means that no field of that record may have a counter: the property map built from it is
    // empty, and a counter other than 0 fails the lookup.
    static const QMap<QString, QMap<QString, QStringList>> mapa{
        {kR180,
         {{"0", {"PRESENTADOR", "OTROS"}},
          {"6", {"PRESENTADOR", "OTROS"}},
          {"1", {"DECLARANTE", "DEC_180", "OTROS"}},
          {"8", {"DECLARANTE", "DEC_180", "OTROS"}},
          {"2", {"DECLARANTE", "PERCEPTOR", "OTROS"}}}},
        {kR115,
         {{"R01", {"DEC_115", "DECLARANTE", "OTROS_115"}},
          {"R02", {"DEC_115", "DECLARANTE", "OTROS_115"}},
          {"RA3", {"DEC_115", "DECLARANTE", "OTROS_115"}},
          {"R04", {"DEC_115", "DECLARANTE", "OTROS_115"}},
          {"R05", {"DEC_115", "DECLARANTE", "OTROS_115"}},
          {"R06", {"DEC_115", "DECLARANTE", "OTROS_115"}},
          {"P00IM", {}},
          {"P00N0", {}},
          {"P00P2", {}}}},
        {kR10I,
         {{"R01", {"DEC_10I", "DECLARANTE", "PERCEPTOR", "OTROS"}},
          {"R04", {"DEC_10I", "DECLARANTE", "PERCEPTOR", "OTROS"}},
          {"R05", {"DEC_10I", "DECLARANTE", "PERCEPTOR", "OTROS"}},
          {"P00IM", {}},
          {"P00FE", {}},
          {"P00TX", {}}}},
    };
    return mapa;
}

// One row of OBJETOS without its counter, which is the key of the map that holds it. For a text
// field, num is the smallest length that does not cut the property.
struct Propiedad {
    QString objeto, campo, tipo, tipoDato;
    int num = 0;
};

// Properties of OBJETOS keyed by counter, for the objects given.
QMap<int, Propiedad> porContador(Base& r180, const QStringList& objetos, QStringList& repetidos)
{
    QMap<int, Propiedad> mapa;
    for (const QVariantList& f :
         r180.filas("SELECT OBJETO, CAMPO, TIPO, TIPO_DATO, NUM, CONTADOR FROM OBJETOS WHERE CONTADOR > 0")) {
        // Repeats are looked for among the given objects alone. Two objects that do not feed the
        // same record may use the same counter without being reported.
        if (!objetos.contains(f[0].toString())) continue;
        const int c = f[5].toInt();
        // The entry names the property met second, as OBJETO.CAMPO/CONTADOR. The insert below then
        // replaces the first one in the map, so a caller should check repetidos before relying on
        // the result.
        if (mapa.contains(c)) repetidos << QStringLiteral("%1.%2/%3").arg(f[0].toString(), f[1].toString()).arg(c);
        mapa.insert(c, {f[0].toString(), f[1].toString(), f[2].toString(), f[3].toString(), f[4].toInt()});
    }
    return mapa;
}

bool esNumerico(const QString& tipoCampo)
{
    // Any type code other than TXT counts as numeric, so a new text type would have to be added
    // here, or its fields would skip the length check.
    return tipoCampo != QLatin1String("TXT");
}

} // namespace

TEST(Definiciones, EveryDatabaseIsBuiltAndSound)
{
    for (const QString& nombre : {kR180, kR115, kR10I, kPlantilla, kRed}) {
        SCOPED_TRACE(nombre.toStdString());
        ASSERT_TRUE(QFileInfo::exists(rutaDefinicion(nombre)));
        Base b(nombre);
        // SQLite answers integrity_check with a single row "ok" when it finds no damage, and with
        // a description of the problems otherwise.
        EXPECT_EQ(b.filas("PRAGMA integrity_check").value(0).value(0).toString(), "ok");
        EXPECT_TRUE(b.filas("PRAGMA foreign_key_check").isEmpty());
    }
    Base plantilla(kPlantilla);
    // MAX over an empty table is null, which toInt turns into 0, so a template without a version
    // row fails here as well.
    EXPECT_GT(plantilla.filas("SELECT MAX(NUMERO) FROM T_VERSION").value(0).value(0).toInt(), 0);
}

TEST(Definiciones, LoadersAcceptTheFormDefinitions)
{
    // Declared ahead of the loaders so that the boxes they raise are recorded. The last check of
    // the test then turns any box into a failure, even when the load itself returned true.
    platform::ScopedRecordingUi ui;
    Base r180(kR180);
    objects::clsgestorObjetos objetos;
    EXPECT_TRUE(objetos.booCargarGestorObjetos(r180.db, "OBJETOS"));
    for (const char* nombre : {"PRESENTADOR", "OTROS", "DECLARANTE", "DEC_180", "PERCEPTOR", "DEC_115", "OTROS_115",
                                  "DEC_10I", "LST01_ITEM", "LST02_ITEM", "LST03_ITEM", "CONSULTA_PER"}) {
        Coleccion registro;
        EXPECT_TRUE(objetos.booCrearObjeto(nombre, registro)) << nombre;
    }
    // The list of returns keeps its selection by property 1.
    Coleccion lista;
    objetos.ObtenerListaPropiedades("LST02_ITEM", lista);
    // Fatal, because the next check reads an item of this list. The count also catches a property
    // added to or removed from LST02_ITEM.
    ASSERT_EQ(lista.count(), 8);
    EXPECT_EQ(lista.item(1).toString(), "CONTADOR");

    for (const QString& nombre : {kR180, kR115, kR10I}) {
        Base b(nombre);
        for (const char* tabla : {"MI_FORMATO_ENTRADA", "MI_FORMATO_LOG"}) {
            // A new processor for each table keeps the formats of one load from being mixed with
            // those of another.
            formats::clsProcesadorFicheros motor;
            EXPECT_TRUE(motor.booFormatos_Cargar(b.db, tabla)) << nombre.toStdString() << " " << tabla;
        }
    }
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join("\n").toStdString();
}

TEST(Definiciones, ConnectionsMatchTheUserDatabaseAndTheObjects)
{
    platform::ScopedRecordingUi ui;
    data::clsInterfazAlmacDAO36 lectura;
    ASSERT_TRUE(lectura.booConectar(rutaDefinicion(kR180), false, true, 2015));
    data::clsGestorConexSQL conexiones;
    ASSERT_TRUE(conexiones.booCargarConexiones(lectura));

    // The design check the start-up makes on a fresh user database.
    data::clsInterfazAlmacDAO36 usuario;
    ASSERT_TRUE(usuario.booConectar(rutaDefinicion(kPlantilla), false, true, 2015));
    Coleccion diseno;
    // The mapping itself supplies the expected design: the connections read from the form-180
    // database fill diseno, and the template is then validated against it. A column that is mapped
    // but absent from the template shows up there.
    conexiones.DisenoBaseDatos(diseno);
    // Guards the next check, since an empty design would leave it nothing to compare.
    EXPECT_GT(diseno.count(), 0);
    EXPECT_TRUE(usuario.booValidarDisenoBaseDatos(diseno).toBool()) << ui->boxTexts().join("\n").toStdString();

    Base r180(kR180);
    QSet<QString> nombres;
    for (const QVariantList& f : r180.filas("SELECT DISTINCT CONEXION FROM INTERFACES_BAS")) nombres << f[0].toString();
    for (const char* n : {"DATOS_PERSONA", "DATOS_PERSONAPRESENTADOR", "DATOS_PERSONA_PRESENTADOR", "DATOS_PRESENTADOR",
                          "DATOS_DECLARANTE", "DATOS_DECLARACION", "DATOS_PERSONAPERCEPTOR", "DATOS_PERCEPTOR",
                          "DATOS_DEC115", "DATOS_BANCARIOS", "DATOS_M10I", "LISTA_DECLARACIONES"})
        EXPECT_TRUE(nombres.contains(n)) << n;

    // Each mapped property exists and its memory type suits the column's SQL form.
    const auto filas = r180.filas(
        "SELECT B.CONEXION, B.CAMPO, B.TIPO_BAS, B.CLAVE, O.TIPO FROM INTERFACES_BAS B"
        " LEFT JOIN OBJETOS O ON O.OBJETO = B.OBJETO AND O.CAMPO = B.PROPIEDAD");
    QMap<QString, int> claves;
    for (const QVariantList& f : filas) {
        const QString donde = f[0].toString() + "." + f[1].toString();
        // The LEFT JOIN keeps a mapping row whose property does not exist and gives it a null
        // TIPO, which becomes an empty text and is reported below. An inner join would drop the
        // row and hide the mistake.
        const QString tipo = f[4].toString();
        EXPECT_FALSE(tipo.isEmpty()) << donde.toStdString() << ": no such property";
        // A NUM column may be held as LNG or CUR. Every other column type has to be held as STR.
        if (f[2] == "NUM") {
            EXPECT_TRUE(tipo == "LNG" || tipo == "CUR") << donde.toStdString();
        } else {
            EXPECT_EQ(tipo, "STR") << donde.toStdString();
        }
        // Counts the key columns of each connection. A connection with none gets no entry here,
        // and the lookup below then reads 0 for it.
        if (f[3] == "S") ++claves[f[0].toString()];
    }
    // Every connection addresses its row by a key.
    for (const QString& n : nombres) EXPECT_GT(claves.value(n), 0) << n.toStdString();
    // The 10-I certificate keeps only its keys and the two dates.
    QStringList m10i;
    for (const QVariantList& f : r180.filas("SELECT CAMPO FROM INTERFACES_BAS WHERE CONEXION = 'DATOS_M10I' ORDER BY CAMPO"))
        m10i << f[0].toString();
    // The query sorts by CAMPO and does not remove repeats, so the expected names stand in
    // alphabetical order and a column mapped twice would fail too.
    EXPECT_EQ(m10i, QStringList({"EJERCICIO", "FECFIN", "FECINI", "M10I_COD_REP", "M10I_DEC_NIF", "M10I_PER_NIF"}));
}

TEST(Definiciones, FormatFieldsAndCountersAddUp)
{
    Base r180(kR180);
    // Fixed total lengths, stated apart from the database so that a changed LONGITUD does not pass
    // just because the sum still agrees with itself. Types not listed, among them all those of
    // form 115, are compared with the sum of their own fields only.
    const QMap<QString, QMap<QString, int>> longitudes{
        {kR180, {{"0", 500}, {"6", 99}, {"1", 500}, {"8", 459}, {"2", 500}}},
        {kR10I, {{"R01", 67}, {"R04", 153}, {"R05", 176}}},
    };
    // Width of what follows the box number in a box record.
    const QMap<QString, int> cajas{{"P00IM", 16}, {"P00FE", 10}, {"P00TX", 40}, {"P00N0", 15}, {"P00P2", 6}};

    for (auto bd = alimentacion().begin(); bd != alimentacion().end(); ++bd) {
        Base b(bd.key());
        formats::clsProcesadorFicheros motor;
        ASSERT_TRUE(motor.booFormatos_Cargar(b.db, "MI_FORMATO_ENTRADA"));
        QStringList tipos;
        for (const QVariantList& f : b.filas("SELECT DISTINCT TIPO_REG FROM MI_FORMATO_ENTRADA ORDER BY 1")) tipos << f[0].toString();
        // Comparing the sets works in both directions: a record type missing from the database
        // fails, and so does one that alimentacion does not know.
        EXPECT_EQ(QSet<QString>(tipos.begin(), tipos.end()),
                  QSet<QString>(bd.value().keyBegin(), bd.value().keyEnd())) << bd.key().toStdString();

        for (auto reg = bd.value().begin(); reg != bd.value().end(); ++reg) {
            const QString tipo = reg.key();
            SCOPED_TRACE((bd.key() + " " + tipo).toStdString());
            QStringList repetidos;
            // The properties come from the form-180 database for all three forms; just the fields
            // come from the database in b.
            const QMap<int, Propiedad> props = porContador(r180, reg.value(), repetidos);
            EXPECT_TRUE(repetidos.isEmpty()) << repetidos.join(", ").toStdString();

            int suma = 0, despuesDeCaja = 0;
            const auto campos = b.filas(QStringLiteral("SELECT NOMBRE, TIPO_DATO, LONGITUD, CONTADOR, DEFINE_REG, VAL_DEF"
                                                       " FROM MI_FORMATO_ENTRADA WHERE TIPO_REG = '%1' ORDER BY ORDEN").arg(tipo));
            // Fatal, because the next checks read the first row.
            ASSERT_FALSE(campos.isEmpty());
            EXPECT_EQ(campos[0][0].toString(), "TIPO_REG");
            EXPECT_EQ(campos[0][4].toString(), "S");
            // The first field is marked as defining the record and has the type code itself as its
            // default value. A record therefore starts with its own type, which is what sets one
            // line of a file apart from another.
            EXPECT_EQ(campos[0][5].toString(), tipo);
            for (int i = 0; i < campos.size(); ++i) {
                const QVariantList& c = campos[i];
                const QString campo = c[0].toString(), tipoCampo = c[1].toString();
                const int longitud = c[2].toInt(), contador = c[3].toInt();
                // Added before the jump for fields without a counter, since fillers and constants
                // take up room in the record too.
                suma += longitud;
                // Skips the first two fields, the record type and the box number, so the sum is
                // the width of the box's content. For P00IM it has to come to 16.
                if (i >= 2) despuesDeCaja += longitud;
                // Counter 0 marks a field that no property feeds, so there is nothing more to
                // compare.
                if (contador == 0) continue;
                // A counter outside the feeding objects would find no value in the collection the
                // record is built from. The check is fatal because the property is read next.
                ASSERT_TRUE(props.contains(contador)) << campo.toStdString() << ": counter " << contador;
                // On a const QMap this operator returns a copy. Binding it to a const reference
                // keeps that copy alive to the end of the loop pass.
                const Propiedad& p = props[contador];
                if (p.tipo == "CUR") {
                    EXPECT_TRUE(esNumerico(tipoCampo)) << campo.toStdString();
                }
                if (!esNumerico(tipoCampo)) {
                    // A text field must be at least as long as its property: one with NUM 9 in a
                    // field of 8 would lose its last character. Numeric fields are left out of
                    // this comparison.
                    EXPECT_GE(longitud, p.num) << campo.toStdString() << " cuts " << p.campo.toStdString();
                }
            }
            const formats::FormatoPtr* formato = motor.colFormatos().find(tipo);
            ASSERT_TRUE(formato);
            // The length the component works out must equal the plain sum of LONGITUD, so both
            // read the layout in the same way.
            EXPECT_EQ((*formato)->lnglongitud(), suma);
            // For a database without an entry, value() gives an empty map, so its types pass by
            // without a fixed length to meet.
            if (longitudes.value(bd.key()).contains(tipo)) {
                EXPECT_EQ(suma, longitudes[bd.key()][tipo]);
            }
            if (cajas.contains(tipo)) {
                // The width counted from the third field on rests on this: the second field has to
                // be the box number.
                EXPECT_EQ(campos[1][0].toString(), "PARTIDA");
                EXPECT_EQ(despuesDeCaja, cajas[tipo]);
            }
        }
    }
}

// The form-115 presentation builds its records from one value collection
// keyed by the property counters of DEC_115, DECLARANTE and OTROS_115: each
// field's counter must be the counter of the property it stands for.
TEST(Definiciones, Form115FieldsTakeThePropertyTheyNameAndBoxesAreUnique)
{
    Base r180(kR180), r115(kR115);
    QMap<QString, int> contadores;  // "OBJETO.CAMPO" -> counter
    for (const QVariantList& f : r180.filas("SELECT OBJETO, CAMPO, CONTADOR FROM OBJETOS "
                                            "WHERE OBJETO IN ('DEC_115', 'DECLARANTE', 'OTROS_115')"))
        contadores.insert(f[0].toString() + "." + f[1].toString(), f[2].toInt());
    // Fields named apart from their property.
    const QMap<QString, QString> otroNombre{{"R02.PROVINCIA", "DESCPROV"}, {"RA3.IBAN_1", "CODIBAN_1"},
                                            {"RA3.IBAN_2", "CODIBAN_2"},   {"RA3.IBAN_3", "CODIBAN_3"},
                                            {"RA3.IBAN_4", "CODIBAN_4"},   {"RA3.IBAN_5", "CODIBAN_5"},
                                            {"RA3.IBAN_6", "CODIBAN_6"}};
    int campos = 0;
    // The cast makes the comparison numeric even if the column holds its counters as text.
    for (const QVariantList& f : r115.filas("SELECT TIPO_REG, NOMBRE, CONTADOR FROM MI_FORMATO_ENTRADA "
                                            "WHERE CAST(CONTADOR AS INTEGER) > 0")) {
        const QString campo = f[0].toString() + "." + f[1].toString();
        // The table of exceptions is asked first and the field's own name is the fallback.
        // RA3.IBAN_1 is looked up as CODIBAN_1, while a field that is not listed stands for the
        // property with its own name.
        const QString propiedad = otroNombre.value(campo, f[1].toString());
        QStringList duenos;
        for (const char* o : {"DEC_115", "DECLARANTE", "OTROS_115"})
            if (contadores.value(QString::fromLatin1(o) + "." + propiedad) == f[2].toInt()) duenos << o;
        // Exactly one object must have a property of that name with that counter. None means that
        // the field would print some other property's value. A property that does not exist reads
        // as counter 0 and cannot match by accident, because the query gives only counters above
        // 0.
        EXPECT_EQ(duenos.size(), 1) << campo.toStdString() << " counter " << f[2].toInt();
        ++campos;
    }
    // Keeps the loop from passing on a nearly empty result, for instance if the counters were lost
    // from the format.
    EXPECT_GT(campos, 30);
    // The account footer and the reference the presentation sets reach a field.
    for (const char* p : {"OTROS_115.PIE_PAG", "OTROS_115.REFERENCIA", "OTROS_115.MODELO"}) {
        const int c = contadores.value(QString::fromLatin1(p));
        EXPECT_EQ(r115.filas(QStringLiteral("SELECT 1 FROM MI_FORMATO_ENTRADA WHERE CAST(CONTADOR AS INTEGER) = %1").arg(c)).size(), 1)
            << p;
    }
    // Box numbers of the return: unique, each an amount or a whole number.
    const auto cajas = r180.filas("SELECT PARTIDA, COUNT(*), MIN(TIPO_DATO), MAX(TIPO_DATO) FROM OBJETOS "
                                  "WHERE OBJETO = 'DEC_115' AND PARTIDA > 0 GROUP BY PARTIDA ORDER BY PARTIDA");
    // Fatal, and together with the sorted query it lets the loop demand that the boxes run from 1
    // to 7 without a gap.
    ASSERT_EQ(cajas.size(), 7);
    for (int i = 0; i < cajas.size(); ++i) {
        EXPECT_EQ(cajas[i][0].toInt(), i + 1);
        EXPECT_EQ(cajas[i][1].toInt(), 1);
        // MIN and MAX being equal means that all rows of the box have one type, which must be one
        // of these two.
        EXPECT_TRUE(cajas[i][2] == cajas[i][3] && (cajas[i][2] == "IMPORTE" || cajas[i][2] == "ENTERO"));
    }
}

TEST(Definiciones, ErrorFileLayoutIsTheSameEverywhere)
{
    QList<QList<QVariantList>> copias;
    for (const QString& nombre : {kR180, kR115, kR10I}) {
        Base b(nombre);
        // The fixed order makes the lists comparable cell by cell. With SELECT * the column order
        // counts as well, so the three tables must be defined alike and not just hold the same
        // rows.
        copias << b.filas("SELECT * FROM MI_FORMATO_LOG ORDER BY TIPO_REG, ORDEN");
    }
    // Checked before the rows at 6 and 8 are read. Their column 2 is the third column of the
    // table.
    ASSERT_EQ(copias[0].size(), 9);
    EXPECT_EQ(copias[0][6][2].toString(), "TIPO_ERROR");
    EXPECT_EQ(copias[0][8][2].toString(), "DESCRIPCION_ERROR");
    EXPECT_EQ(copias[1], copias[0]);
    EXPECT_EQ(copias[2], copias[0]);
}

// Records built the way the presentation builds them land each value in its field.
TEST(Definiciones, RecordsCarryTheirValuesWhereTheFormatSays)
{
    platform::ScopedRecordingUi ui;
    Base r180(kR180), r10i(kR10I);
    objects::clsgestorObjetos objetos;
    ASSERT_TRUE(objetos.booCargarGestorObjetos(r180.db, "OBJETOS"));
    formats::clsProcesadorFicheros f180, f10i;
    ASSERT_TRUE(f180.booFormatos_Cargar(r180.db, "MI_FORMATO_ENTRADA"));
    ASSERT_TRUE(f10i.booFormatos_Cargar(r10i.db, "MI_FORMATO_ENTRADA"));

    Coleccion declarante, resumen, otros, perceptor, certificado;
    ASSERT_TRUE(objetos.booCrearObjeto("DECLARANTE", declarante));
    ASSERT_TRUE(objetos.booCrearObjeto("DEC_180", resumen));
    ASSERT_TRUE(objetos.booCrearObjeto("OTROS", otros));
    ASSERT_TRUE(objetos.booCrearObjeto("PERCEPTOR", perceptor));
    ASSERT_TRUE(objetos.booCrearObjeto("DEC_10I", certificado));
    objetos.AsignarValor("DECLARANTE", "NIF", QStringLiteral("12345678Z"), declarante);
    objetos.AsignarValor("DECLARANTE", "NOMBRE", QStringLiteral("ZELVORA ALOKAIRUAK SA"), declarante);
    // The raw value counts ten-thousandths, so 1234500 is 123.45. The certificate's 12345000 is
    // 1234.50.
    objetos.AsignarValor("DEC_180", "IMP_RESUMEN_03", Currency::fromRaw(1234500), resumen);
    objetos.AsignarValor("PERCEPTOR", "NIFPERC", QStringLiteral("87654321X"), perceptor);
    objetos.AsignarValor("DEC_10I", "IMPINT", Currency::fromRaw(12345000), certificado);

    // Form 180: amounts lose their point before the build, as the presentation does.
    Coleccion mac;
    // The three calls add to the same collection, keyed by property counter. This is the merge
    // that requires counters not to repeat among the objects feeding a record.
    ASSERT_TRUE(objetos.booObtenerMAC_FIC(declarante, "DECLARANTE", mac));
    ASSERT_TRUE(objetos.booObtenerMAC_FIC(resumen, "DEC_180", mac));
    ASSERT_TRUE(objetos.booObtenerMAC_FIC(otros, "OTROS", mac));
    // A value's key is "K_" followed by the counter of its property, so the counter has to be
    // asked for and not written here as a number.
    const QString clave = QStringLiteral("K_%1").arg(objetos.lngContador("DEC_180", "IMP_RESUMEN_03"));
    // "123.45" becomes "12345", the amount in cents. The old entry is taken out before the new
    // text goes in under the same key.
    const QString importe = mac.item(clave).toString().remove('.');
    mac.remove(clave);
    mac.add(importe, clave);
    const QString uno = f180.strMAC_FTO("1", mac);
    // Fatal, since the fields below are cut out of this line by position and a wrong length would
    // make each of them misleading.
    ASSERT_EQ(uno.size(), 500) << ui->boxTexts().join("\n").toStdString();
    EXPECT_EQ(uno.left(1), "1");
    EXPECT_EQ(f180.strFTO_ExtraerCampo(uno, "NIF_DECL_1", "", 0, "1"), "12345678Z");
    // Nothing in this test assigns the model or the year, so both come from the shipped
    // definitions.
    EXPECT_EQ(f180.strFTO_ExtraerCampo(uno, "MODELO_1", "", 0, "1"), "180");
    EXPECT_EQ(f180.strFTO_ExtraerCampo(uno, "EJERCICIO_1", "", 0, "1"), "2015");
    // The 12345 cents are filled with zeros on the left up to the 13 characters of the field.
    EXPECT_EQ(f180.strFTO_ExtraerCampo(uno, "IMP_RESUMEN_03", "", 0, "1"), "0000000012345");
    // The same collection serves record 8, whose counters come from the same three objects.
    EXPECT_EQ(f180.strMAC_FTO("8", mac).size(), 459);

    // 10-I: the certificate's amounts keep their point and the field writes cents.
    Coleccion mac10;
    // The four objects merged here are the ones alimentacion lists for the 10-I records. Leaving
    // one out would leave the fields it feeds without a value.
    ASSERT_TRUE(objetos.booObtenerMAC_FIC(certificado, "DEC_10I", mac10));
    ASSERT_TRUE(objetos.booObtenerMAC_FIC(declarante, "DECLARANTE", mac10));
    ASSERT_TRUE(objetos.booObtenerMAC_FIC(perceptor, "PERCEPTOR", mac10));
    ASSERT_TRUE(objetos.booObtenerMAC_FIC(otros, "OTROS", mac10));
    const QString r05 = f10i.strMAC_FTO("R05", mac10);
    ASSERT_EQ(r05.size(), 176) << ui->boxTexts().join("\n").toStdString();
    EXPECT_EQ(f10i.strFTO_ExtraerCampo(r05, "NIF_PERCEPTOR", "", 0, "R05"), "87654321X");
    // 1234.50 is written as 123450 cents after a sign, in 13 digits. The point was not removed
    // beforehand here, so the conversion to cents is done while the field is written.
    EXPECT_EQ(f10i.strFTO_ExtraerCampo(r05, "IMPINT", "", 0, "R05"), "+0000000123450");
    EXPECT_EQ(f10i.strMAC_FTO("R01", mac10).size(), 67);
    EXPECT_EQ(f10i.strMAC_FTO("R04", mac10).size(), 153);
}

TEST(Definiciones, UserTemplateQueriesRunAndLocksAreExclusive)
{
    testsupport::TempDir dir;
    const QString copia = dir.file("TRV180W15.MDB");
    // The test inserts rows, so it works on a copy and leaves the shipped template as it is for
    // the other tests.
    ASSERT_TRUE(QFile::copy(rutaDefinicion(kPlantilla), copia));
    sql::Database db;
    ASSERT_TRUE(db.open(copia, sql::OpenMode::Shared));
    // Every stored query prepares; views have their row too.
    sql::Statement st = db.prepare("SELECT NOMBRE, SQL FROM CONSULTAS");
    QSet<QString> consultas;
    while (st.next()) {
        consultas << st.value(0).toString();
        // Preparing a statement resolves its tables and columns without running it, which is
        // enough to find a query that names something the template does not have.
        EXPECT_TRUE(db.prepare(st.value(1).toString()).isValid()) << st.value(0).toString().toStdString();
    }
    for (const QString& v : db.views()) EXPECT_TRUE(consultas.contains(v)) << v.toStdString();
    for (const char* n : {"LST01", "LST03", "LISTA_PERCEPTORES", "LISTA_DONANTES", "CONSULTA_PER_CAS", "CONSULTA_PER_EUS",
                          "RESUMEN_DECLARANTES", "RESUMEN_PRESENTADOR"})
        EXPECT_TRUE(consultas.contains(n)) << n;

    // A recipient line needs its person; a line number is never taken twice.
    ASSERT_TRUE(db.exec("PRAGMA foreign_keys = ON"));
    EXPECT_FALSE(db.exec("INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC) VALUES ('12345678Z', 2, '87654321X')"));
    ASSERT_TRUE(db.exec("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('87654321X', 'ETXEBERRIA ZELAIA MIREN')"));
    ASSERT_TRUE(db.exec("INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC) VALUES ('12345678Z', 2, '87654321X')"));
    // Another declarant with the same line number 2 is refused: the number is unique across the
    // whole table and not per declarant.
    EXPECT_FALSE(db.exec("INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC) VALUES ('11111111H', 2, '87654321X')"));
    sql::Statement lista = db.prepare("SELECT C020_NIF_PERCEPTOR, C050_NOMBRE FROM LST03 WHERE C030_NIF_DECLARANTE = ?");
    lista.bind(1, QStringLiteral("12345678Z"));
    ASSERT_TRUE(lista.next());
    // The name was given only in the PERSONAS row, so finding it here shows that LST03 brings the
    // person and the recipient line together.
    EXPECT_EQ(lista.value(1).toString(), "ETXEBERRIA ZELAIA MIREN");

    const QString red = dir.file("TRV180N15.MDB");
    ASSERT_TRUE(QFile::copy(rutaDefinicion(kRed), red));
    sql::Database bloqueos;
    ASSERT_TRUE(bloqueos.open(red, sql::OpenMode::Shared));
    EXPECT_TRUE(bloqueos.exec("INSERT INTO BLOQUEOS VALUES ('DECLARANTE', '12345678Z', 'Usuario_0001.TXT')"));
    // The second insert differs only in the user file, so the lock is unique by its kind and key.
    // A second user is turned away by the database itself, with no need to look for the row first.
    EXPECT_FALSE(bloqueos.exec("INSERT INTO BLOQUEOS VALUES ('DECLARANTE', '12345678Z', 'Usuario_0002.TXT')"));
}

// A statement inside a transaction whose undo runs to megabytes (every line
// of a large declarant rewritten at once) is carried out, or undone alone
// when it fails, as a small one is: never refused as a full disk.
TEST(Definiciones, UserTemplateTakesAStatementOfAnyUndoInATransaction)
{
    testsupport::TempDir dir;
    const QString copia = dir.file("TRV180W15.MDB");
    // Each line carries 900 characters in VIA, so rewriting them all replaces some 5.4 million
    // characters in one statement. The second case and the expected results contain 6000 as a
    // literal and must change together with this constant.
    constexpr int kLineas = 6000;  // about 10 MB of pages before the statement
    // A recursive query that yields the numbers 1 to kLineas; it goes in front of both inserts to
    // make their rows without a loop in the test.
    const QString lineas = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(kLineas);
    struct Caso {
        const char* nombre;
        const char* cambio;  // rewrites every line; the last one may clash with line 1
        bool hecho;
    };
    for (const Caso& caso : {
             Caso{"carried out", "UPDATE PERCEPTOR SET VIA = printf('%.900c', 'B'), MODALIDAD = 2", true},
             Caso{"undone alone", "UPDATE PERCEPTOR SET VIA = printf('%.900c', 'B'), MODALIDAD = 2, NUM_PERCEPCION = "
                                  "CASE NUM_PERCEPCION WHEN 6000 THEN 1 ELSE NUM_PERCEPCION END", false},
         }) {
        SCOPED_TRACE(caso.nombre);
        // QFile::copy does not overwrite, so the copy of the previous pass goes first. On the
        // first pass there is nothing to remove, which is why the result is not checked.
        QFile::remove(copia);
        ASSERT_TRUE(QFile::copy(rutaDefinicion(kPlantilla), copia));
        QFile(copia).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        {
            sql::Database db;
            ASSERT_TRUE(db.open(copia, sql::OpenMode::Shared));
            // Both inserts and the rewrite share this transaction, so the rewrite runs with all
            // the new pages still uncommitted.
            ASSERT_TRUE(db.beginTransaction());
            ASSERT_TRUE(db.exec(lineas + "INSERT INTO PERSONAS (NIF, NOMBRE) SELECT printf('%08dA', i), "
                                         "'PERCEPTOR ' || i FROM n"));
            ASSERT_TRUE(db.exec(lineas + "INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC, VIA, MODALIDAD) "
                                         "SELECT '12345678Z', i, printf('%08dA', i), printf('%.900c', 'A'), 1 FROM n"))
                << db.lastError().message.toStdString();
            const bool hecho = db.exec(QString::fromLatin1(caso.cambio));
            EXPECT_EQ(hecho, caso.hecho) << db.lastError().message.toStdString();
            if (!hecho) {
                // The kind tells a clash of numbers, the refusal this case wants, from a lack of
                // room for the undo data, which would also return false.
                EXPECT_EQ(db.lastError().kind, sql::ErrorKind::DuplicateKey) << db.lastError().message.toStdString();
            }
            // The commit must succeed in both cases: a failed statement is undone by itself and
            // leaves the transaction open with the inserted rows in it.
            ASSERT_TRUE(db.commit()) << db.lastError().message.toStdString();
        }
        // What the file holds, read by the engine's own shell.
        QProcess shell;
        // Needs the sqlite3 program on the search path. The block above has already destroyed the
        // test's own connection, so the shell sees what was committed to the file.
        shell.start(QStringLiteral("sqlite3"),
                    {copia, QStringLiteral("SELECT count(*), count(DISTINCT NUM_PERCEPCION), min(VIA) = max(VIA), "
                                           "substr(min(VIA), 1, 1), sum(MODALIDAD) FROM PERCEPTOR")});
        ASSERT_TRUE(shell.waitForFinished(-1));
        // Read as rows, distinct numbers, all VIA equal, first letter of VIA and sum of MODALIDAD.
        // After the rewrite that is 6000 lines with B and 6000 x 2 = 12000; after the undo it is
        // the letter A and 6000 x 1 = 6000. A half-undone statement would break the equality or
        // the sum.
        EXPECT_EQ(QString::fromUtf8(shell.readAllStandardOutput()).trimmed(),
                  caso.hecho ? QStringLiteral("6000|6000|1|B|12000") : QStringLiteral("6000|6000|1|A|6000"));
    }
}

// Every period code fits the properties and fields that carry it.
TEST(Definiciones, PeriodCodesFitWhereTheyAreStored)
{
    Base r180(kR180), r115(kR115);
    // A missing row reads as length 0 here and in the next query, so any code that is not empty
    // would then fail below.
    const int propiedad =
        r180.filas("SELECT NUM FROM OBJETOS WHERE OBJETO = 'DEC_115' AND CAMPO = 'PERIODO'").value(0).value(0).toInt();
    const int campo =
        r115.filas("SELECT LONGITUD FROM MI_FORMATO_ENTRADA WHERE TIPO_REG = 'R01' AND NOMBRE = 'PERIODO'").value(0).value(0).toInt();
    const auto codigos = r180.filas("SELECT CODIGO FROM LISTA_PERIODOS");
    // Without a code the loop would check nothing and the test would pass.
    ASSERT_FALSE(codigos.isEmpty());
    for (const QVariantList& f : codigos) {
        EXPECT_LE(f[0].toString().size(), propiedad) << f[0].toString().toStdString();
        EXPECT_LE(f[0].toString().size(), campo) << f[0].toString().toStdString();
    }
}

// List columns and query-screen fields name fields of the stored queries
// they read, in the user-database template.
TEST(Definiciones, ListsAndQueryScreensReadExistingFields)
{
    Base r180(kR180), plantilla(kPlantilla);
    // Gives the column names, in upper case, of the stored query or table called origen, and an
    // empty set when the template has neither. Callers compare in upper case too, so the spelling
    // of the definitions does not matter.
    auto columnas = [&](const QString& origen) {
        QSet<QString> out;
        const QString sqlConsulta =
            plantilla.filas(QStringLiteral("SELECT SQL FROM CONSULTAS WHERE NOMBRE = '%1'").arg(origen)).value(0).value(0).toString();
        // A table or view with that name is preferred and read with SELECT *. Otherwise the text
        // stored in CONSULTAS is used, which stays empty when there is no such row.
        const QString sentencia = plantilla.db.tableName(origen).isEmpty() ? sqlConsulta : "SELECT * FROM [" + origen + "]";
        if (sentencia.isEmpty()) return out;
        sql::Statement st = plantilla.db.prepare(sentencia);
        // The names are known once the statement is prepared; no row has to be fetched, so an
        // empty template serves.
        for (const QString& c : st.columnNames()) out << c.toUpper();
        return out;
    };
    const auto listas = r180.filas("SELECT dgNombre, dgTabla, dgOrigenDato FROM DefGListas");
    const auto seleccion = r180.filas("SELECT NOMBRE_BD FROM CONSULTA_CAMPOS_SELECCION UNION SELECT NOMBRE_BD FROM CONSULTA_CAMPOS_SALIDA");
    // Skips only when both sources are empty. If just one has rows, that one is checked and the
    // other loop has nothing to do.
    if (listas.isEmpty() && seleccion.isEmpty()) GTEST_SKIP() << "no list columns shipped yet";
    for (const QVariantList& f : listas) {
        const QSet<QString> cols = columnas(f[1].toString());
        // Tells a list whose query does not exist from one whose query lacks the column, which the
        // next check reports.
        EXPECT_FALSE(cols.isEmpty()) << f[0].toString().toStdString() << ": no query " << f[1].toString().toStdString();
        EXPECT_TRUE(cols.contains(f[2].toString().toUpper()))
            << f[0].toString().toStdString() << ": " << f[2].toString().toStdString();
    }
    // The selection and output fields are shared by the two language versions, so both queries
    // have to offer every one of them.
    for (const char* consulta : {"CONSULTA_PER_CAS", "CONSULTA_PER_EUS"}) {
        const QSet<QString> cols = columnas(consulta);
        for (const QVariantList& f : seleccion)
            EXPECT_TRUE(cols.contains(f[0].toString().toUpper())) << consulta << ": " << f[0].toString().toStdString();
    }
}

// The import manager loads its entities from the form-180 definitions:
// every message its windows ask for has both texts, every entity's parent
// is an entity, and each entity's record type is a layout of the import
// format.
TEST(Definiciones, ImportManagerMessagesAndEntities)
{
    Base r180(kR180);
    QMap<QString, QVariantList> mensajes;
    for (const QVariantList& f : r180.filas("SELECT CODIGO, DES_CAS, DES_EUS FROM IMPORTACION_MENSAJES"))
        mensajes.insert(f[0].toString(), f);
    // The codes come from the import module itself, so a message newly asked for there fails here
    // until the database has its row.
    for (const QString& codigo : importacion::codigosMensajesImportacion()) {
        // Fatal, because reading a missing code below would give an empty row without cells 1 and
        // 2, the Spanish and Basque texts.
        ASSERT_TRUE(mensajes.contains(codigo)) << codigo.toStdString();
        EXPECT_FALSE(mensajes[codigo][1].toString().trimmed().isEmpty()) << codigo.toStdString();
        EXPECT_FALSE(mensajes[codigo][2].toString().trimmed().isEmpty()) << codigo.toStdString();
    }
    QSet<QString> tipos;
    for (const QVariantList& f : r180.filas("SELECT DISTINCT TIPO_REG FROM MI_FORMATO_ENTRADA")) tipos << f[0].toString();
    platform::ScopedRecordingUi ui;
    for (const char* idioma : {"C", "E"}) {
        importacion::clsGesImportacion gestor;
        // The language is set before booInicializar, and each language gets a new manager, so the
        // texts checked below belong to one load in one language.
        gestor.strIdioma = idioma;
        ASSERT_TRUE(gestor.booInicializar(rutaDefinicion(kR180))) << ui->boxTexts().join('|').toStdString();
        ASSERT_FALSE(gestor.colEntidades.isEmpty());
        int comprueban = 0;
        for (const auto& e : gestor.colEntidades) {
            const importacion::clsEntidad& entidad = *e.value;
            // Holds for every entity without exception, so one at the top of the tree must also
            // name a parent that can be found.
            EXPECT_TRUE(gestor.objEntidad(entidad.strPadre)) << entidad.strNombre.toStdString();
            EXPECT_TRUE(tipos.contains(entidad.strTipoRegistro)) << entidad.strNombre.toStdString();
            for (const QString& t : {entidad.strDescripcionPlural, entidad.strMensajeRechazo})
                EXPECT_FALSE(t.trimmed().isEmpty()) << entidad.strNombre.toStdString();
            if (entidad.booComprobarExistencia()) {
                ++comprueban;
                // The phrases are required only of an entity that checks for existing records,
                // since the check sits inside that condition.
                for (const QString& frase : entidad.colFrases) EXPECT_FALSE(frase.trimmed().isEmpty());
            }
        }
        // Counted for each language separately: neither none nor two entities may ask it.
        EXPECT_EQ(comprueban, 1) << "one entity asks the existing-records question";
    }
    EXPECT_TRUE(ui->boxTexts().isEmpty());
}

namespace {

// Every list total is a box the model's layout prints ("*": any model's).
TEST(Definiciones, ListTotalsAreBoxesOfTheirModel)
{
    Base r180(kR180);
    // For each total, counts the layout fields that print its box: from the field's counter
    // through PARTIDAS MAESTRO to the box number. Model '*' accepts a field of any document, any
    // other model only those of its own. A count of 0 is a total whose box appears nowhere.
    const auto totales = r180.filas(QStringLiteral(
        "SELECT T.NUM_PARTIDA, T.MODELO, (SELECT COUNT(*) FROM MI_DEFIMP_CAMPOS C JOIN [PARTIDAS MAESTRO] P "
        "ON P.CONTADOR = C.CONTADORPARTIDA WHERE P.PARTIDA = T.NUM_PARTIDA AND (T.MODELO = '*' OR C.ID_DOCUMENTO = "
        "T.MODELO)) FROM MI_TOTALES_LISTADOS T"));
    EXPECT_FALSE(totales.isEmpty());
    for (const QVariantList& f : totales)
        EXPECT_GT(f[2].toInt(), 0) << f[1].toString().toStdString() << " " << f[0].toInt();
}

// The backup content report shows field i of the declarants' summary in
// column i: its column rows name the summary's fields, in order.
TEST(Definiciones, BackupReportColumnsFollowTheDeclarantsSummary)
{
    Base r180(kR180), plantilla(kPlantilla);
    QStringList campos;
    for (const QVariantList& f : r180.filas("SELECT CAMPO FROM COPIASEGURIDAD_CAMPOS ORDER BY ORDEN"))
        campos << f[0].toString().toUpper();
    sql::Statement st = plantilla.db.prepare("SELECT * FROM RESUMEN_DECLARANTES");
    ASSERT_TRUE(st.isValid());
    QStringList vista;
    for (const QString& c : st.columnNames()) vista << c.toUpper();
    // Compares names, number and order at once. A column inserted in the middle of the view would
    // move every later one under the wrong heading, and this is where it shows.
    EXPECT_EQ(campos, vista);
}

} // namespace

namespace {

// The container's header records: every record it asks for, with the
// fields it reads and writes, set apart by identifying fields that survive
// fitting, with widths that hold every value it writes.
TEST(Definiciones, ContainerHeaderRecordsHoldWhatTheContainerWrites)
{
    namespace F = printengine::BFG_FOR_FIC;
    platform::ScopedRecordingUi ui;
    Base r180(kR180);
    common::Coleccion filas;
    for (const QVariantList& f :
         r180.filas("SELECT REGISTRO, ORDEN, CAMPO, TIPO, LONGITUD, VAL_DEFECTO, DEFINE_REG FROM FORMATO_ZKQ "
                    "ORDER BY REGISTRO, ORDEN")) {
        // One collection per row, with its cells stored under their column names, is the form in
        // which the rows are handed to colFormatoDeFilas. The name list below must keep the order
        // and number of the SELECT columns, because the two are paired by index.
        auto fila = common::newColeccion();
        const char* columnas[] = {"REGISTRO", "ORDEN", "CAMPO", "TIPO", "LONGITUD", "VAL_DEFECTO", "DEFINE_REG"};
        for (int i = 0; i < 7; ++i) fila->add(f[i].toString(), QString::fromLatin1(columnas[i]));
        filas.add(QVariant::fromValue(fila));
    }
    const F::FormatoPtr formato = F::colFormatoDeFilas(QStringLiteral("ZKQ"), filas);
    ASSERT_TRUE(formato);
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join('|').toStdString();

    // The longest page code any shipped layout prints.
    int codigoMasLargo = 0;
    // Takes the file name without its extension, so 18001C.SVG counts as 6 characters. The longest
    // one of the three databases, in either language, becomes the least width of COD_WMF.
    for (const QString& bd : {kR180, kR115, kR10I})
        for (const QVariantList& f : Base(bd).filas("SELECT FIC_CAS FROM MI_DEFIMP_PAGINAS UNION SELECT FIC_EUS FROM MI_DEFIMP_PAGINAS"))
            codigoMasLargo = qMax(codigoMasLargo, int(QFileInfo(f[0].toString()).completeBaseName().size()));

    struct Requisito {
        const char* registro;
        QStringList campos;  // besides the identifying ones; no other in records the container writes
        // When true, the record must have exactly the fields listed, besides the identifying ones.
        // When false, as for CF2, it must have at least those and may have more.
        bool escrito;
    } requisitos[] = {
        {"DEF", {"TIPO", "SUBTIPO"}, true},
        {"CF1", {"NUM_WMF", "LONG_RIM", "NUM_RIM", "NUM_VARS"}, true},
        {"CF2", {"LON_XML", "NUM_VARS"}, false},
        {"CAW", {"COD_WMF", "LON_WMF"}, true},
        {"VR:", {"VARIABLE"}, true},
    };
    // Minimum width and kind of each value field: text, or digits enough for
    // a count of 99,999 or a size of 2 GB.
    const QMap<QString, std::pair<int, bool>> anchos{
        {"TIPO", {3, false}},     {"SUBTIPO", {7, false}},   {"COD_WMF", {codigoMasLargo, false}},
        {"VARIABLE", {60, false}}, {"NUM_WMF", {5, true}},   {"NUM_RIM", {5, true}},
        {"NUM_VARS", {5, true}},  {"LONG_RIM", {10, true}},  {"LON_WMF", {10, true}},
        {"LON_XML", {10, true}}};
    for (const auto& r : requisitos) {
        const F::RegistroPtr reg = F::colRegistroFormato(formato, QString::fromLatin1(r.registro));
        ASSERT_TRUE(reg) << r.registro;
        EXPECT_FALSE(reg->REG_CPOS_TIPO.isEmpty()) << r.registro;
        QStringList valorCampos;
        common::Coleccion valores;
        for (const auto& c : reg->REG_CPOS) {
            // Identifying fields carry a fixed value from the format. It has to fit its own width,
            // since a cut value would no longer tell the record apart. They are not offered as
            // values to write.
            if (c->CPO_DEFINE_TIPO) {
                EXPECT_TRUE(F::booValorCabe(*c, c->CPO_VAL)) << r.registro << " " << c->CPO_NOM.toStdString();
                continue;
            }
            valorCampos << c->CPO_NOM;
            // A field without an entry in anchos counts as text with no least width, so in records
            // that are not written here an extra field is not judged by its length.
            const auto ancho = anchos.value(c->CPO_NOM, {0, false});
            EXPECT_EQ(c->CPO_TIP == QLatin1String("NUM"), ancho.second) << c->CPO_NOM.toStdString();
            // Length 0 is accepted solely for a text field at the end of the record, where the
            // value can run to the end of the line. Anywhere else it has to meet the least width.
            const bool libre = c->CPO_LON == 0 && c == reg->REG_CPOS.last() && !ancho.second;
            EXPECT_TRUE(libre || c->CPO_LON >= ancho.first) << c->CPO_NOM.toStdString() << " " << c->CPO_LON;
            // Fills the field to its least width: NUM_WMF gets 99999 and TIPO gets xxx. A text
            // without a least width still gets one character, so that there is something to read
            // back.
            valores.add(ancho.second ? QString(ancho.first, u'9') : QString(qMax(ancho.first, 1), u'x'), c->CPO_NOM);
        }
        for (const QString& c : r.campos) EXPECT_TRUE(valorCampos.contains(c)) << r.registro << " " << c.toStdString();
        if (r.escrito) {
            EXPECT_EQ(valorCampos.size(), r.campos.size()) << r.registro;
        }
        // A line of the record, with its widest values, is identified as that
        // record and gives its values back.
        const QString linea = F::strGenerarRegistro(reg, valores);
        QString nombre;
        EXPECT_TRUE(F::booIdentificarRegistro(formato, linea, nombre)) << r.registro;
        EXPECT_EQ(nombre, QString::fromLatin1(r.registro));
        const auto leidos = F::colValoresRegistro(linea, reg);
        for (const auto& v : valores) {
            const QString leido = leidos->item(v.key).toString();
            const bool numero = anchos.value(v.key).second;
            // Numbers are compared by value, because the field may come back filled to a greater
            // width, while text must come back as it was. LONG_RIM is tested with ten nines, which
            // do not fit in a 32-bit integer, hence toLongLong.
            EXPECT_EQ(numero ? QString::number(leido.toLongLong()) : leido, v.value.toString())
                << r.registro << " " << v.key.toStdString();
        }
    }
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join('|').toStdString();
}

// Each button of a screen, and each entry of a menu array (the entries of
// one menu), has its own Alt letter in Basque, so the letter presses that
// button or entry and no other (two buttons sharing one only take the focus
// in turn; two entries of an open menu only take the highlight in turn: the
// declarant menu's "Ireki" and "Irten" both had "I"). The Spanish captions
// are the screens' own design texts, which share "N" and "M" on the two
// lists of declarants and recipients.
TEST(Pantallas, CadaBotonTieneSuLetraEnEuskera)
{
    // Returns the lower-case Alt letter of a caption, or a null character if it has none. A
    // doubled && is a printed ampersand, so the search jumps over the pair: in "A && &Bai" it goes
    // from position 2 to position 4, finds the single & at 5 and returns b.
    const auto letra = [](const QString& t) -> QChar {
        for (qsizetype i = t.indexOf(u'&'); i >= 0 && i + 1 < t.size(); i = t.indexOf(u'&', i + 2))
            if (t.at(i + 1) != u'&') return t.at(i + 1).toLower();
        return QChar();
    };
    for (const QString& nombre : {kR180, QStringLiteral("_AN/ANR15.MDB")}) {
        Base b(nombre);
        // Groups captions by screen and letter. Menu entries use the screen and control name as
        // their key, so the entries of one menu are compared with one another and not with the
        // buttons of the screen.
        QMap<QString, QMap<QChar, QStringList>> porPantalla;
        for (const QVariantList& f : b.filas(
                 "SELECT PANTALLA, DES_EUS FROM DEFINICIONES_PAN WHERE TIPOCONTROL = 'BOTON' "
                 "UNION ALL SELECT PANTALLA || ' ' || CONTROL, DES_EUS FROM DEFINICIONES_PAN "
                 "WHERE TIPOCONTROL = 'MENU' AND INDICE >= 0 ORDER BY 1, 2")) {
            const QChar l = letra(f.at(1).toString());
            // Captions without a letter are left out; otherwise they would all meet under the null
            // character and look like a clash.
            if (!l.isNull()) porPantalla[f.at(0).toString()][l] << f.at(1).toString();
        }
        QStringList compartidas;
        for (auto p = porPantalla.cbegin(); p != porPantalla.cend(); ++p)
            for (auto l = p->cbegin(); l != p->cend(); ++l)
                if (l->size() > 1) compartidas << p.key() + ": " + l->join(" / ");
        // All clashes of the database are gathered first, so a single failure lists every screen
        // with the captions that share a letter.
        EXPECT_EQ(compartidas, QStringList()) << nombre.toStdString();
    }
}

} // namespace
