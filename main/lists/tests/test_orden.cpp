// The sort order: the host's default, the order stored in the INI file and
// what of it reaches the query.

#include "EntornoLista.h"

#include "lists/clsOrdenLista.h"
#include "lists/ctrlLista.h"
#include "platform/Profile.h"
#include "platform/RecordingUi.h"

#include <QCoreApplication>

using listas_prueba::EntornoLista;
using lists::clsOrdenLista;

namespace {

// The base is built before the members, so lista and dir already exist when orden and ini are
// initialised from them. orden is destroyed before the list it refers to.
struct EntornoOrden : EntornoLista {
    clsOrdenLista orden{lista};
    QString ini = dir.file(QStringLiteral("TRV180_2015.INI"));
    EntornoOrden() : EntornoLista(5, 10) { orden.FicheroINI = ini; }
    // ASSERT_TRUE needs a function returning void. On failure it leaves only this function, and
    // the calling test goes on.
    void escribir(const QString& seccion, const QString& clave, const QString& valor)
    {
        ASSERT_TRUE(platform::profile::writeString(ini, seccion, clave, valor));
    }
    QString clausula()
    {
        const lists::OrdenPtr o = orden.Orden();
        // A null order gives "<ninguno>", so a test can tell it from an order that exists but
        // yields an empty clause.
        return o ? clsOrdenLista::strClausula(*o) : QStringLiteral("<ninguno>");
    }
};

} // namespace

TEST(OrdenLista, ClausulaDelOrdenGuardadoYDelDefecto)
{
    struct Caso {
        const char* nombre;
        std::vector<std::pair<const char*, const char*>> claves;  // section CONF_LST03_ITEM
        const char* esperado;
    };
    // The default applies when the section is missing or NUMEROCAMPOS is 0. Any other stored
    // content replaces it, even when nothing usable is left: "X" as the number gives an empty
    // clause, not C050_NOMBRE ASC. An ORDEN_n present but empty counts as ASC, while an absent one
    // drops its entry. In the last case CAMPO_1 is not a column of the list and ORDEN_2 is neither
    // ASC nor DESC, so only the third entry reaches the clause.
    const Caso casos[] = {
        {"sin seccion", {}, "C050_NOMBRE ASC"},
        {"cero", {{"NUMEROCAMPOS", "0"}}, "C050_NOMBRE ASC"},
        {"dos entradas",
         {{"NUMEROCAMPOS", "2"}, {"CAMPO_1", "C050_NOMBRE"}, {"ORDEN_1", "DESC"}, {"CAMPO_2", "C020_NIF_PERCEPTOR"},
          {"ORDEN_2", ""}},
         "C050_NOMBRE DESC,C020_NIF_PERCEPTOR ASC"},
        {"campo vacio", {{"NUMEROCAMPOS", "2"}, {"CAMPO_1", ""}, {"CAMPO_2", "C050_NOMBRE"}, {"ORDEN_2", "DESC"}},
         "C050_NOMBRE DESC"},
        {"orden ausente", {{"NUMEROCAMPOS", "2"}, {"CAMPO_1", ""}, {"CAMPO_2", "C050_NOMBRE"}}, ""},
        {"sin numero", {{"NUMEROCAMPOS", "X"}}, ""},
        {"campo ajeno y sentido raro",
         {{"NUMEROCAMPOS", "3"}, {"CAMPO_1", "1; DROP TABLE LST03"}, {"ORDEN_1", "ASC"}, {"CAMPO_2", "C050_NOMBRE"},
          {"ORDEN_2", "DESC; DELETE"}, {"CAMPO_3", "C110_NUM_PERCEPCION"}, {"ORDEN_3", "DESC"}},
         "C110_NUM_PERCEPCION DESC"},
    };
    for (const Caso& c : casos) {
        EntornoOrden e;
        // The keys go in before the first call on orden, so whichever call reads the file finds
        // them.
        for (const auto& [k, v] : c.claves) e.escribir("CONF_LST03_ITEM", k, v);
        // The call succeeds in every case, including those whose clause ends up empty.
        ASSERT_TRUE(e.orden.booEstablecerOrden("C050_NOMBRE", nullptr, "ASC")) << c.nombre;
        EXPECT_EQ(e.clausula(), QString::fromUtf8(c.esperado)) << c.nombre;
    }
}

TEST(OrdenLista, ClausulaExactaYCargaOrdenada)
{
    EntornoOrden e;
    auto orden = std::make_shared<lists::Orden>();
    ASSERT_TRUE(e.orden.booEstablecerOrden("C050_NOMBRE", orden, "ASC"));
    // The second call adds to the same collection, and the clause keeps the order of the calls.
    ASSERT_TRUE(e.orden.booEstablecerOrden("C110_NUM_PERCEPCION", orden, "DESC"));
    EXPECT_EQ(orden->size(), 2u);  // the host's own collection grows
    EXPECT_EQ(clsOrdenLista::strClausula(*e.orden.Orden()), QStringLiteral("C050_NOMBRE ASC,C110_NUM_PERCEPCION DESC"));
    // Nothing written while the dialog has never been opened.
    EXPECT_TRUE(platform::profile::sections(e.ini).isEmpty());
    ASSERT_TRUE(e.bdWrite.exec("UPDATE LST03 SET C050_NOMBRE = 'ZELVORA' WHERE C110_NUM_PERCEPCION IN (2, 4)"));
    e.orden.Aplicar();
    e.lista.CargarDatos(true, true);
    QList<int> numeros;
    for (const auto& f : e.lista.colFilasPagina()) numeros << f["C110_NUM_PERCEPCION"].toInt();
    EXPECT_EQ(numeros, QList<int>({5, 3, 1, 4, 2}));
}

TEST(OrdenLista, GuardarYLeerDelFichero)
{
    EntornoOrden e;
    // Set before the assignments below, because with it each Orden(...) call writes the file at
    // once.
    e.orden.booGuardarOrden = true;
    e.orden.Orden(std::make_shared<lists::Orden>(
        lists::Orden{{"C050_NOMBRE", "ASC"}, {"C020_NIF_PERCEPTOR", "DESC"}, {"C100_EJERDEV", "ASC"}}));
    e.orden.Orden(std::make_shared<lists::Orden>(lists::Orden{{"C100_EJERDEV", "DESC"}}));
    EXPECT_EQ(platform::profile::readString(e.ini, "CONF_LST03_ITEM", "NUMEROCAMPOS", ""), QStringLiteral("1"));
    // Storing one entry after three rewrites CAMPO_1 and the count but leaves CAMPO_3 behind.
    // NUMEROCAMPOS is what limits the reading, so the leftover never reaches the clause checked
    // below.
    EXPECT_EQ(platform::profile::readString(e.ini, "CONF_LST03_ITEM", "CAMPO_3", ""), QStringLiteral("C100_EJERDEV"));
    // A second object on the same list, with no default set, gets its order from the file alone.
    clsOrdenLista otra(e.lista);
    otra.FicheroINI = e.ini;
    EXPECT_EQ(clsOrdenLista::strClausula(*otra.Orden()), QStringLiteral("C100_EJERDEV DESC"));
    // An empty choice stores "0": the host's default applies again.
    e.orden.Orden(std::make_shared<lists::Orden>());
    // otra already held C100_EJERDEV DESC from its earlier reading. Getting the default now shows
    // that the file is consulted again.
    ASSERT_TRUE(otra.booEstablecerOrden("C050_NOMBRE", nullptr, "ASC"));
    EXPECT_EQ(clsOrdenLista::strClausula(*otra.Orden()), QStringLiteral("C050_NOMBRE ASC"));
}

TEST(OrdenLista, ListaSinDefectoYFicheroAusente)
{
    EntornoOrden e;
    e.escribir("CONFIGURACIONLISTAS", "LST03_ITEM", "S");
    // With the list's key set to S in CONFIGURACIONLISTAS, the default is refused and the order
    // stays null rather than empty.
    EXPECT_FALSE(e.orden.booEstablecerOrden("C050_NOMBRE", nullptr, "ASC"));
    EXPECT_FALSE(e.orden.Orden());

    // Must exist before the call that shows the message, so that the box is recorded.
    platform::ScopedRecordingUi ui;
    clsOrdenLista sinFichero(e.lista);
    EXPECT_FALSE(sinFichero.booEstablecerOrden("C050_NOMBRE", nullptr, "ASC"));
    // An ASSERT, since the lines below index the first box.
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, QStringLiteral("CtrlLista"));
    EXPECT_EQ(ui->boxTexts()[0], QStringLiteral("Debe indicar primero el Fichero INI del programa."));
}

// The sort window's choice is shown at once and written to the INI file
// when the list goes (the write waits for the disk, and the user for the
// list): when it is ended, or when the control goes.
TEST(OrdenLista, ElegidoSeMuestraYSeGuardaAlIrseLaLista)
{
    EntornoLista e(5, 10);
    const QString ini = e.dir.file(QStringLiteral("TRV180_2015.INI"));
    const auto numeros = [](lists::ctrlLista& c) {
        QList<int> v;
        for (const auto& f : c.datos().colFilasPagina()) v << f["C110_NUM_PERCEPCION"].toInt();
        return v;
    };
    // An absent key returns the null default, which compares equal to QString().
    const auto guardado = [&](const char* clave) {
        return platform::profile::readString(ini, QStringLiteral("CONF_LST03_ITEM"), QString::fromLatin1(clave), {});
    };
    const auto control = [&](lists::ctrlLista& c) {
        c.datos().BDRead = &e.bdRead;
        c.datos().BDWrite = &e.bdWrite;
        c.datos().FilasPagina = 10;
        // The file and the saving flag are set before the list is configured and loaded, so the
        // first load can already use a stored order.
        c.orden().FicheroINI = ini;
        c.orden().booGuardarOrden = true;
        ASSERT_TRUE(c.ConfigurarLista(QStringLiteral("LST03_ITEM")));
        c.CargarDatos(true, true);
    };
    {
        lists::ctrlLista c;
        control(c);
        c.AplicarOrdenElegido(std::make_shared<lists::Orden>(lists::Orden{{"C110_NUM_PERCEPCION", "DESC"}}));
        EXPECT_EQ(numeros(c), QList<int>({5, 4, 3, 2, 1}));
        // The rows have changed, but the file still has no count: choosing does not write.
        EXPECT_EQ(guardado("NUMEROCAMPOS"), QString());
        c.Terminar();
        EXPECT_EQ(guardado("NUMEROCAMPOS"), QStringLiteral("1"));
        EXPECT_EQ(guardado("CAMPO_1"), QStringLiteral("C110_NUM_PERCEPCION"));
        EXPECT_EQ(guardado("ORDEN_1"), QStringLiteral("DESC"));
    }
    {
        // Opened again in the stored order; another chosen, the control
        // gone without Terminar.
        lists::ctrlLista c;
        control(c);
        // No order is chosen here: the reversed rows come from what the first control stored.
        EXPECT_EQ(numeros(c), QList<int>({5, 4, 3, 2, 1}));
        c.AplicarOrdenElegido(std::make_shared<lists::Orden>(lists::Orden{{"C020_NIF_PERCEPTOR", "ASC"}}));
        EXPECT_EQ(numeros(c), QList<int>({1, 2, 3, 4, 5}));
        // Still the earlier choice, although the rows already follow the new one.
        EXPECT_EQ(guardado("CAMPO_1"), QStringLiteral("C110_NUM_PERCEPCION"));
    }
    // Checked outside the block because the control's destruction at its end does the writing.
    EXPECT_EQ(guardado("CAMPO_1"), QStringLiteral("C020_NIF_PERCEPTOR"));
    EXPECT_EQ(guardado("ORDEN_1"), QStringLiteral("ASC"));
}
