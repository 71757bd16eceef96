// Records: typed reads and writes, emptiness, counter keys, listings,
// copies and the dump file.

#include "DefinicionesPrueba.h"

#include "common/RunTimeError.h"
#include "platform/Regional.h"
#include "platform/TextCodec.h"

#include <QFileInfo>

using namespace prueba;
using objects::clsgestorObjetos;

namespace {

const QString kNoEsta = common::runTimeErrorText(common::rterr::InvalidArgument);

// "DEC" has one property of each treated type plus RARO, whose "DBL" is not treated. "OTRO" shares
// the name NIF but has another default, so a value taken from the wrong object would show.
class Registros : public ::testing::Test {
protected:
    void SetUp() override
    {
        d.fila("DEC", "1", "NUMERO", {{"TIPO", "LNG"}, {"VAL_DEF", "5"}, {"CONTADOR", "12"}});
        d.fila("DEC", "2", "IMPORTE", {{"TIPO", "CUR"}, {"DECIMALES", "2"}, {"VAL_DEF", "1.5"}});
        d.fila("DEC", "3", "MARCA", {{"TIPO", "BOO"}, {"VAL_DEF", "S"}});
        d.fila("DEC", "4", "NIF", {{"TIPO", "STR"}, {"VAL_DEF", "X"}});
        d.fila("DEC", "5", "RARO", {{"TIPO", "DBL"}});
        d.fila("OTRO", "1", "NIF", {{"TIPO", "STR"}, {"VAL_DEF", "Y"}});
        ASSERT_TRUE(d.cargar(g));
        ASSERT_TRUE(g.booCrearObjeto("DEC", r));
        // Creating "DEC" raises a box about the type of RARO; without this the tests that expect
        // no boxes would fail.
        ui->clear();
    }

    // The caller passes the verb together with its ending ("Intenta asignar a", "Intenta
    // recuperar"), since the two messages differ there. The object name is fixed to 'DEC'.
    QString mensaje(const char* accion, const char* propiedad, const char* tipo)
    {
        return QString(accion) + " la propiedad '" + propiedad + "' del objeto 'DEC' una variable que no es del tipo '"
               + tipo + "'";
    }

    platform::ScopedRecordingUi ui;
    Definiciones d;
    clsgestorObjetos g;
    common::Coleccion r;
};

} // namespace

TEST_F(Registros, NewRecordHoldsTheKnownTypesAtTheirDefaults)
{
    // Five properties are defined but the record has four items, because creation skips the
    // untreated type of RARO. The tests on listings, copies and the dump depend on this gap.
    ASSERT_EQ(r.count(), 4);
    EXPECT_EQ(r["NUMERO"], QVariant(qint32(5)));
    EXPECT_EQ(r["IMPORTE"], cur("1.5"));
    EXPECT_EQ(r["MARCA"], QVariant(true));
    EXPECT_EQ(r["NIF"], QVariant(QString("X")));
    EXPECT_FALSE(r.contains("RARO"));
}

TEST_F(Registros, WriteThenReadEachType)
{
    g.AsignarValor("DEC", "numero", qint32(-7), r);
    // All four decimals survive the round trip although the property declares DECIMALES 2: storing
    // a value does not round it.
    g.AsignarValor("DEC", "IMPORTE", C("1234.5678"), r);
    g.AsignarValor("DEC", "MARCA", false, r);
    g.AsignarValor("DEC", "NIF", QString("B95000000"), r);

    // The starting values differ from the expected ones, marca being true for instance, so a read
    // that did nothing would be noticed.
    qint32 numero = 0;
    common::Currency importe;
    bool marca = true;
    QString nif;
    g.RecuperarValor("DEC", "NUMERO", numero, r);
    g.RecuperarValor("DEC", "IMPORTE", importe, r);
    g.RecuperarValor("DEC", "MARCA", marca, r);
    g.RecuperarValor("DEC", "nif", nif, r);
    EXPECT_EQ(numero, -7);
    EXPECT_EQ(importe, C("1234.5678"));
    EXPECT_FALSE(marca);
    EXPECT_EQ(nif, "B95000000");
    // Assigning moves the item to the end of the record.
    EXPECT_EQ(r.keyAt(4), "NIF");
    EXPECT_TRUE(cajas(*ui).isEmpty());
}

TEST_F(Registros, ReadIntoAVariableOfAnotherTypeKeepsTheVariable)
{
    // On a type mismatch the read neither converts nor clears: the variable keeps what it had and
    // a box is shown.
    QString texto = "sin tocar";
    g.RecuperarValor("DEC", "IMPORTE", texto, r);
    EXPECT_EQ(texto, "sin tocar");
    qint16 corto = 3;
    QVariant variable = QVariant::fromValue(corto);  // a 16-bit integer is no "LNG"
    g.RecuperarValor("DEC", "NUMERO", variable, r);
    EXPECT_EQ(variable, QVariant::fromValue(corto));
    EXPECT_EQ(cajas(*ui), QStringList({caja("Recuperar Valor", mensaje("Intenta recuperar", "IMPORTE", "CUR")),
                                       caja("Recuperar Valor", mensaje("Intenta recuperar", "NUMERO", "LNG"))}));
}

TEST_F(Registros, WriteOfTheWrongTypeKeepsTheStoredValue)
{
    // Values that could be converted are refused as well: the text "12" for a number, 1 for a
    // logical value, and a double for an amount.
    g.AsignarValor("DEC", "NUMERO", QString("12"), r);
    g.AsignarValor("DEC", "MARCA", qint32(1), r);
    g.AsignarValor("DEC", "IMPORTE", 1.5, r);
    EXPECT_EQ(cajas(*ui), QStringList({caja("Asignar Valor", mensaje("Intenta asignar a", "NUMERO", "LNG")),
                                       caja("Asignar Valor", mensaje("Intenta asignar a", "MARCA", "BOO")),
                                       caja("Asignar Valor", mensaje("Intenta asignar a", "IMPORTE", "CUR"))}));
    // The refused writes lost nothing and moved nothing.
    ASSERT_EQ(r.count(), 4);
    // NUMERO is still first. An accepted write would have moved it to the end, so the position
    // shows that the item was not removed and put back.
    EXPECT_EQ(r.keyAt(1), "NUMERO");
    EXPECT_EQ(r["NUMERO"], QVariant(qint32(5)));
    EXPECT_EQ(r["MARCA"], QVariant(true));
    EXPECT_EQ(r["IMPORTE"], cur("1.5"));
}

TEST_F(Registros, WritesThatCannotHappenLeaveTheRecordAlone)
{
    // An unknown property and an unknown object end in the same box, so its text does not tell
    // them apart.
    g.AsignarValor("DEC", "NO_ESTA", QString("x"), r);
    g.AsignarValor("NO_CARGADO", "NIF", QString("x"), r);
    EXPECT_EQ(cajas(*ui), QStringList({caja("Asignar Valor", kNoEsta), caja("Asignar Valor", kNoEsta)}));
    EXPECT_EQ(r.count(), 4);
    EXPECT_EQ(r["NIF"], QVariant(QString("X")));

    // A property the record lacks is never added, and its read fails.
    common::Coleccion sinNif;
    g.AsignarValor("DEC", "NIF", QString("x"), sinNif);
    QString nif = "antes";
    g.RecuperarValor("DEC", "NIF", nif, sinNif);
    EXPECT_TRUE(sinNif.isEmpty());
    EXPECT_EQ(nif, "antes");
}

// Values checked first and put in together end as the same values written
// one after another: the same order (each moved to the end by its last
// write, under the name last given), the same values, a record still found
// by name; few values and many (which rebuild the record).
TEST(RegistrosEnPasada, LikeOneWriteAfterAnother)
{
    platform::ScopedRecordingUi ui;
    Definiciones d;
    for (int i = 1; i <= 30; ++i) d.fila("R", QString::number(i), "P" + QString::number(i));
    clsgestorObjetos g;
    ASSERT_TRUE(d.cargar(g));
    common::Coleccion base;
    ASSERT_TRUE(g.booCrearObjeto("R", base));

    // Joins position, name as last written, and value in one list, so that a single comparison
    // covers all three.
    auto claves = [](const common::Coleccion& c) {
        QStringList l;
        for (int i = 1; i <= c.count(); ++i) l << c.keyAt(i) + "=" + c[i].toString();
        return l;
    };
    // P3 is written twice, the second time as "p3". The record must end with P1=b and then p3=c:
    // the later write decides the place, the value and the spelling of the name.
    QList<objects::Asignaciones> casos = {
        {{"P3", QString("a")}, {"P1", QString("b")}, {"p3", QString("c")}},
        {},
    };
    // Adds the 15 even names from P30 down to P2, then p7 and P30 again, 17 writes in total. The
    // record must keep the 14 untouched odd names first, followed by P28 down to P2, p7 and
    // finally P30=ultima.
    for (int i = 30; i >= 1; i -= 2) casos[1].push_back({"P" + QString::number(i), QString("v%1").arg(i)});
    casos[1].push_back({"p7", QString("otra")});
    casos[1].push_back({"P30", QString("ultima")});
    for (const objects::Asignaciones& asignaciones : casos) {
        // Both records start as copies of the same base: one takes the writes one by one, the
        // other is only checked first and then filled in one pass.
        common::Coleccion una = base, juntas = base;
        for (const auto& [p, v] : asignaciones) {
            g.AsignarValor("R", p, v, una);
            EXPECT_TRUE(g.booAsignable("R", p, v, juntas));
        }
        EXPECT_EQ(claves(juntas), claves(base));  // checking changes nothing
        // A static call that receives no definitions, so it has nothing to check types or names
        // against. The caller must have passed each pair through booAsignable beforehand.
        clsgestorObjetos::AplicarAsignaciones(asignaciones, juntas);
        EXPECT_EQ(claves(juntas), claves(una)) << asignaciones.size();
        // Looks names up in lower case on one side and upper case on the other. The lookup ignores
        // case and must still give the right positions after the record has been rebuilt.
        for (int i = 1; i <= 30; ++i)
            EXPECT_EQ(juntas.position("p" + QString::number(i)), una.position("P" + QString::number(i)));
    }
    EXPECT_TRUE(cajas(*ui).isEmpty());
    // A value that cannot go in shows AsignarValor's boxes.
    EXPECT_FALSE(g.booAsignable("R", "NO", QString("x"), base));
    // P1 was defined without a TIPO and takes texts, so a qint32 is refused. Together with the
    // unknown name above, that makes two boxes.
    EXPECT_FALSE(g.booAsignable("R", "P1", qint32(1), base));
    EXPECT_EQ(cajas(*ui).size(), 2);
    EXPECT_EQ(cajas(*ui).first(), caja("Asignar Valor", kNoEsta));
}

TEST_F(Registros, UntreatedMemoryTypeIsNotChecked)
{
    common::Coleccion registro;
    // RARO is put in by hand because creation leaves it out, and AsignarValor needs the item to
    // exist. The double then replaces a text and is read into a variant that held a text, with no
    // type check either way.
    registro.add(QString("a"), "RARO");
    g.AsignarValor("DEC", "RARO", 2.5, registro);
    QVariant v = QString();
    g.RecuperarValor("DEC", "RARO", v, registro);
    EXPECT_EQ(v, QVariant(2.5));
    EXPECT_TRUE(cajas(*ui).isEmpty());
}

TEST_F(Registros, Emptiness)
{
    struct Caso {
        const char* propiedad;
        QVariant valor;
        bool vacio;
    };
    // Emptiness depends on the type: zero for amounts and numbers, nothing but blanks for texts. A
    // logical value is not empty even when false. 0.0001 is not empty either, so the amount is not
    // rounded to its two decimals before the test.
    const Caso casos[] = {
        {"IMPORTE", cur("0"), true},      {"IMPORTE", cur("0.0001"), false}, {"NUMERO", qint32(0), true},
        {"NUMERO", qint32(3), false},     {"NIF", QString("   "), true},     {"NIF", QString(" a "), false},
        {"MARCA", true, false},           {"MARCA", false, false},
    };
    for (const Caso& c : casos) {
        // The cases go through the real write, and several reuse a property, so each one replaces
        // the value of the one before.
        g.AsignarValor("DEC", c.propiedad, c.valor, r);
        EXPECT_EQ(g.booVacio("DEC", c.propiedad, r), c.vacio) << c.propiedad << " " << c.valor.toString().toStdString();
    }
    EXPECT_TRUE(cajas(*ui).isEmpty());

    // A property missing from the record counts as empty after the read's box.
    common::Coleccion vacio;
    EXPECT_TRUE(g.booVacio("DEC", "IMPORTE", vacio));
    EXPECT_EQ(cajas(*ui), QStringList({caja("Recuperar Valor", kNoEsta)}));

    ui->clear();
    // The type is judged before the value is read: the record has no RARO, yet no "Recuperar
    // Valor" box appears. An unknown type counts as not empty, unlike a missing item.
    EXPECT_FALSE(g.booVacio("DEC", "RARO", r));
    EXPECT_EQ(cajas(*ui), QStringList({caja("Gestor de Objetos",
                                            "La propiedad 'RARO' del objeto 'DEC' tiene un tipo desconocido 'DBL'")}));
}

TEST_F(Registros, CounterKey)
{
    QString clave = "sin tocar";
    // NIF defines no CONTADOR, so the answer is false and the caller's text is left as it was.
    EXPECT_FALSE(g.booContador("DEC", "NIF", r, clave));
    EXPECT_EQ(clave, "sin tocar");
    EXPECT_TRUE(g.booContador("DEC", "NUMERO", r, clave));
    // The key comes from the definition's CONTADOR, 12, and not from the value 5 stored in the
    // record.
    EXPECT_EQ(clave, "K_12");
    EXPECT_TRUE(cajas(*ui).isEmpty());
}

TEST_F(Registros, ListingWithDescriptionsAndTexts)
{
    platform::ScopedDecimalSeparator regional(",");
    g.AsignarValor("DEC", "IMPORTE", C("-12.5"), r);
    g.AsignarValor("DEC", "NIF", QString("  B1  "), r);
    common::Coleccion lista;
    // A leftover item shows that the list is emptied first: the count afterwards is 5, one for
    // each defined property, and not 6.
    lista.add(QString("viejo"));
    g.ListaValores("DEC", r, lista, "E");
    ASSERT_EQ(lista.count(), 5);
    QStringList filas;
    for (const auto& e : lista) {
        const auto item = e.value.value<common::ColeccionPtr>();
        filas << (*item)["PROPIEDAD"].toString() + "/" + (*item)["DESCRIPCION"].toString() + "/"
                     + (*item)["VALOR"].toString();
    }
    // The order is that of the definitions. In the record the two writes moved IMPORTE and NIF
    // behind MARCA, but the list still shows IMPORTE second. Amounts use the regional separator
    // and are not padded to two decimals, texts are trimmed, and RARO keeps its line with an empty
    // value.
    EXPECT_EQ(filas, QStringList({"NUMERO/Desk NUMERO/5", "IMPORTE/Desk IMPORTE/-12,5", "MARCA/Desk MARCA/Verdadero",
                                  "NIF/Desk NIF/B1", "RARO/Desk RARO/"}));
    EXPECT_EQ(cajas(*ui), QStringList({caja("Lista Valores", kNoEsta)}));  // RARO has no item

    ui->clear();
    g.ListaValores("NO", r, lista, "C");
    // The list is emptied even when the object is unknown, so no lines of the previous call
    // remain.
    EXPECT_TRUE(lista.isEmpty());
    EXPECT_EQ(cajas(*ui), QStringList({caja("Lista Valores", kNoEsta)}));
}

TEST_F(Registros, CopyReplacesTheDestination)
{
    // The four values are moved away from their defaults, so a destination that was merely created
    // would not pass as a copy.
    g.AsignarValor("DEC", "NUMERO", qint32(99), r);
    g.AsignarValor("DEC", "IMPORTE", C("0.01"), r);
    g.AsignarValor("DEC", "MARCA", false, r);
    g.AsignarValor("DEC", "NIF", QString("Z"), r);
    common::Coleccion destino;
    // The destination starts as an "OTRO" record with one property. Ending with the four of "DEC"
    // shows that it was rebuilt and not just filled in.
    ASSERT_TRUE(g.booCrearObjeto("OTRO", destino));
    // RARO cannot be copied and raises boxes, but the copy still counts as done.
    EXPECT_TRUE(g.booCopiarObjeto("DEC", r, destino));
    ASSERT_EQ(destino.count(), 4);
    for (const char* p : {"NUMERO", "IMPORTE", "MARCA", "NIF"}) EXPECT_EQ(destino[p], r[p]) << p;
    // The destination is made afresh first, which names the odd type too.
    EXPECT_EQ(cajas(*ui), QStringList({caja("Crear Objeto", "Propiedad de tipo desconocido 'DBL'"),
                                       caja("Copiar Objeto",
                                            "La propiedad 'RARO' del objeto 'DEC' tiene un tipo no tratable 'DBL'.")}));

    // A property the source lacks keeps the destination's default.
    ui->clear();
    // The destination holds 0.01 from the first copy. Getting 1.5 afterwards proves that it was
    // created again with its defaults before the values were copied.
    r.remove("IMPORTE");
    EXPECT_TRUE(g.booCopiarObjeto("DEC", r, destino));
    EXPECT_EQ(destino["IMPORTE"], cur("1.5"));
    EXPECT_EQ(destino["NUMERO"], QVariant(qint32(99)));
    EXPECT_TRUE(cajas(*ui).contains(caja("Recuperar Valor", kNoEsta)));

    ui->clear();
    EXPECT_FALSE(g.booCopiarObjeto("NO", r, destino));
    // A failed copy does not preserve the destination: its former contents are gone.
    EXPECT_TRUE(destino.isEmpty());
    EXPECT_EQ(cajas(*ui), QStringList({caja("Copiar Objeto", kNoEsta),
                                       caja(platform::defaultTitle(),
                                            "No se encuentra el objeto 'NO' en la lista de objetos.")}));
    EXPECT_EQ(ui->boxes()[1].icon, platform::MsgIcon::None);
}

TEST_F(Registros, CopiesBetweenValuesCollections)
{
    common::Coleccion origen, destino;
    g.AsignarValor("DEC", "NIF", QString("Q"), r);
    // The collection holds shared pointers to records, keyed by object name. This one points to a
    // copy of r, and it must be stored as that pointer type for the later reads to get it back.
    origen.add(QVariant::fromValue(std::make_shared<common::Coleccion>(r)), "DEC");

    EXPECT_TRUE(g.booAgregarObjeto_Col("DEC", origen, destino));
    ui->clear();
    EXPECT_FALSE(g.booAgregarObjeto_Col("DEC", origen, destino));
    // The first two boxes are skipped: the record is copied before the add is tried, and copying
    // "DEC" raises two boxes about RARO, as the copy test shows.
    EXPECT_EQ(cajas(*ui).mid(2), QStringList({caja("Agregar Objeto", common::runTimeErrorText(common::rterr::DuplicateKey)),
                                       caja("Agregar Objeto", "No se puedo agregar el objeto 'DEC' a la colección "
                                                              "destino de objetos.\r\nCompruebe que no le ha "
                                                              "agregado antes.")}));
    // The refused add leaves the first copy in place.
    ASSERT_EQ(destino.count(), 1);
    EXPECT_EQ((*destino["DEC"].value<common::ColeccionPtr>())["NIF"], QVariant(QString("Q")));

    ui->clear();
    // "OTRO" is a loaded definition but has no record in the source collection, and that is what
    // this call needs.
    EXPECT_FALSE(g.booAgregarObjeto_Col("OTRO", origen, destino));
    EXPECT_EQ(cajas(*ui),
              QStringList({caja("Agregar Objeto", kNoEsta),
                           caja("Agregar Objeto", "No se encuentra el objeto 'OTRO' en la colección origen de "
                                                  "objetos.\r\nCompruebe que lo ha insertado con la clave "
                                                  "correspondiente: 'OTRO'")}));
}

TEST_F(Registros, DefaultValuesCollection)
{
    common::Coleccion valores;
    EXPECT_TRUE(g.booAgregarObjetos(valores));
    // One record per loaded object, keyed by its name and in the order of loading.
    ASSERT_EQ(valores.count(), 2);
    EXPECT_EQ(valores.keyAt(1), "DEC");
    EXPECT_EQ((*valores["OTRO"].value<common::ColeccionPtr>())["NIF"], QVariant(QString("Y")));
    EXPECT_EQ(cajas(*ui), QStringList({caja("Crear Objeto", "Propiedad de tipo desconocido 'DBL'")}));

    ui->clear();
    EXPECT_FALSE(g.booAgregarObjetos(valores));
    // The first box is the one about RARO, raised while creating "DEC". The two that follow show
    // that a duplicate does not stop the loop: the second object is tried as well.
    EXPECT_EQ(cajas(*ui).mid(1), QStringList({caja("Agregar Objetos", common::runTimeErrorText(common::rterr::DuplicateKey)),
                                              caja("Agregar Objetos", common::runTimeErrorText(common::rterr::DuplicateKey))}));
}

TEST_F(Registros, DumpFile)
{
    platform::ScopedDecimalSeparator regional(",");
    testsupport::TempDir carpeta;
    g.AsignarValor("DEC", "IMPORTE", C("2.25"), r);
    // The file name is made from the object name, as in ZKQ_DEC.TXT for "DEC". Lines end in CR LF
    // and amounts use the regional separator.
    g.MostrarValoresObjeto(carpeta.path(), r, "DEC");
    // The unknown type's property has no item: the dump ends there.
    EXPECT_EQ(testsupport::readBytes(carpeta.file("ZKQ_DEC.TXT")),
              QByteArray("NUMERO=5\r\nIMPORTE=2,25\r\nMARCA=Verdadero\r\nNIF=X\r\n"));
    EXPECT_TRUE(cajas(*ui).isEmpty());

    // A folder that does not exist is not created, and the failure is silent.
    g.MostrarValoresObjeto(carpeta.path() + "/no_existe", r, "DEC");
    EXPECT_FALSE(QFileInfo::exists(carpeta.path() + "/no_existe/ZKQ_DEC.TXT"));
    EXPECT_TRUE(cajas(*ui).isEmpty());

    // The file is opened before the property list is requested, so an unknown object leaves an
    // empty file behind as well as a box.
    g.MostrarValoresObjeto(carpeta.path(), r, "NADA");
    EXPECT_TRUE(QFileInfo::exists(carpeta.file("ZKQ_NADA.TXT")));
    EXPECT_EQ(QFileInfo(carpeta.file("ZKQ_NADA.TXT")).size(), 0);
    EXPECT_EQ(cajas(*ui), QStringList({caja("Obtener Lista Propiedades", kNoEsta)}));
}
