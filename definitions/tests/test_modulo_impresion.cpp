// The form-180 print module's own definition rows, read the way the module
// reads them: its parameters through its parameter manager over a parameter
// file written like the main program's, and its description lists against
// the main program's code lists.

#include "MensajesModulo180.h"
#include "RutasDefiniciones.h"

#include "common/BFG_BAS.h"
#include "platform/Profile.h"
#include "platform/RecordingUi.h"
#include "platform/SqlEngine.h"
#include "platform/testsupport/TestFolders.h"
#include "printservices/Impresoras.h"
#include "printservices/clsGestorMensajes.h"
#include "printservices/clsGestorParametros.h"

#include <QMap>
#include <QSet>
#include <gtest/gtest.h>

namespace sql = platform::sql;

namespace {

const QString kR180 = QStringLiteral("TRV180R15.MDB");

struct ClaveMain {
    const char* clave;
    const char* valor;
};

// The keys of section [Parametros] in the order the main program writes them
// for a paper run.
const ClaveMain kFicheroPapel[] = {
    {"FICHERODATOS", "/tmp/ZKQ1.TMP"},  {"FICHEROERRORES", "/tmp/ZKQ2.TMP"}, {"FICHEROINTERNET", ""},
    {"COPIASINTERESADO", "2"},          {"COPIASADMINISTRACION", "1"},        {"IMPRESORA", "LASER-1"},
    {"ZKQ", "S"},                       {"IDIOMA", "E"},                      {"FicheroPDF", "/tmp/D180.PDF"},
    {"AbrirPDF", "N"},                  {"TIPO_ORIGEN", "C"},
};

void escribirFichero(const QString& fichero, const QMap<QString, QString>& cambios = {})
{
    for (const ClaveMain& c : kFicheroPapel) {
        const QString clave = QString::fromLatin1(c.clave);
        const QString valor = cambios.value(clave, QString::fromLatin1(c.valor));
        ASSERT_TRUE(platform::profile::writeString(fichero, "Parametros", clave, valor)) << c.clave;
    }
}

TEST(ModuloImpresion180, ParametersReadEveryKeyTheMainProgramWrites)
{
    platform::ScopedRecordingUi ui;
    printservices::ImpresorasDePrueba impresoras({"LASER-1", "LASER-2"}, "LASER-2");
    sql::Database db;
    ASSERT_TRUE(db.open(rutaDefinicion(kR180), sql::OpenMode::ReadOnly));
    testsupport::TempDir dir;

    // Paper run: every value the main program wrote reaches its parameter;
    // the three it never writes take defaults that mean an ordinary run.
    const QString papel = dir.file("PAPEL.INI");
    escribirFichero(papel);
    printservices::clsGestorParametros g;
    bool aceptado = false;
    ASSERT_TRUE(g.booCargarConfiguracion(db, "MI_PARAMETROS"));
    ASSERT_TRUE(g.booCargar_FicParametros(papel, aceptado, false));
    const QMap<QString, QString> esperado = {
        {"F_DATOS", "/tmp/ZKQ1.TMP"}, {"F_ERRORES", "/tmp/ZKQ2.TMP"}, {"F_INTERNET", ""},
        {"COP_INT", "2"},             {"COP_ADM", "1"},               {"IMPRESORA", "LASER-1"},
        {"IDIOMA", "E"},              {"F_PDF", "/tmp/D180.PDF"},    {"TIPO_ORIGEN", "C"},
        {"TIPO_CARACTERES", "ANSI"},  {"SOLO_UN_DOC", "N"},          {"UNIDAD", ""},
    };
    for (auto it = esperado.begin(); it != esperado.end(); ++it)
        EXPECT_EQ(g.strParametro(it.key()), it.value()) << it.key().toStdString();
    EXPECT_TRUE(g.BooZkq());
    EXPECT_FALSE(g.BooAbrirPDF());
    QString error;
    EXPECT_TRUE(g.booValidarParametros(error)) << error.toStdString();

    // Every parameter is either one of those or maps to a key of the file.
    QSet<QString> claves;
    for (const ClaveMain& c : kFicheroPapel) claves.insert(QString::fromLatin1(c.clave));
    for (const auto& e : *g.colDefiniciones()) {
        const common::ColeccionPtr def = e.value.value<common::ColeccionPtr>();
        const QString nombre = def->item("NOMBRE").toString();
        EXPECT_TRUE(esperado.contains(nombre)) << "unexpected parameter " << nombre.toStdString();
        EXPECT_EQ(def->item("SECCION_INI").toString(), "Parametros") << nombre.toStdString();
        const bool escrita = claves.contains(def->item("ENTRADA_INI").toString());
        const bool soloDefecto = nombre == "TIPO_CARACTERES" || nombre == "SOLO_UN_DOC" || nombre == "UNIDAD";
        EXPECT_NE(escrita, soloDefecto) << nombre.toStdString();
    }
    EXPECT_EQ(g.colDefiniciones()->count(), esperado.size());

    // Internet run: the copies are written empty, the Internet file named;
    // the file still validates, and an empty printer key means the default.
    const QString internet = dir.file("INTERNET.INI");
    escribirFichero(internet, {{"FICHEROINTERNET", "/tmp/D180.180"},
                               {"COPIASINTERESADO", ""},
                               {"COPIASADMINISTRACION", ""},
                               {"IMPRESORA", ""},
                               {"FicheroPDF", ""},
                               {"TIPO_ORIGEN", ""}});
    printservices::clsGestorParametros gi;
    ASSERT_TRUE(gi.booCargarConfiguracion(db, "MI_PARAMETROS"));
    ASSERT_TRUE(gi.booCargar_FicParametros(internet, aceptado, false));
    EXPECT_TRUE(gi.booValidarParametros(error)) << error.toStdString();
    EXPECT_EQ(gi.strParametro("F_INTERNET"), "/tmp/D180.180");
    EXPECT_EQ(gi.strParametro("IMPRESORA"), "LASER-2");
    EXPECT_EQ(gi.strParametro("COP_INT").toInt(), 0);

    // Without the data file the run is refused before it starts.
    const QString sinDatos = dir.file("SINDATOS.INI");
    escribirFichero(sinDatos, {{"FICHERODATOS", ""}});
    printservices::clsGestorParametros gs;
    ASSERT_TRUE(gs.booCargarConfiguracion(db, "MI_PARAMETROS"));
    ASSERT_TRUE(gs.booCargar_FicParametros(sinDatos, aceptado, false));
    EXPECT_FALSE(gs.booValidarParametros(error));
    EXPECT_TRUE(error.contains("FICHERODATOS")) << error.toStdString();

    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join("\n").toStdString();
}

// The module's five description lists, loaded as it loads them (whole table,
// rows keyed by the key column), agree with the main program's code lists.
TEST(ModuloImpresion180, DescriptionListsAgreeWithTheMainProgramsCodeLists)
{
    platform::ScopedRecordingUi ui;
    sql::Database db;
    ASSERT_TRUE(db.open(rutaDefinicion(kR180), sql::OpenMode::ReadOnly));
    auto lista = [&](const QString& tabla, const QString& clave) {
        common::ColeccionPtr filas =
            BFG_BAS::colConsultaDAO(db, "SELECT * FROM [" + tabla + "]", 0, clave, false, false, false);
        EXPECT_TRUE(filas) << tabla.toStdString();
        return filas ? filas : common::newColeccion();
    };
    auto descripcion = [](const common::ColeccionPtr& filas, const QString& clave) {
        const QVariant* fila = filas->find(clave);
        return fila ? fila->value<common::ColeccionPtr>()->item("TXT_CAS").toString() : QString("<missing>");
    };

    // Provinces: found both as two digits (leased-property checks) and as a
    // plain number (the presenter's province name), with the main list's name.
    const common::ColeccionPtr provincias = lista("MI_PROVINCIAS", "VALOR");
    const common::ColeccionPtr principal = lista("LISTA_PROVINCIAS", "CODIGO");
    ASSERT_EQ(principal->count(), 52);
    for (const auto& e : *principal) {
        const common::ColeccionPtr fila = e.value.value<common::ColeccionPtr>();
        const int codigo = fila->item("CODIGO").toInt();
        const QString nombre = fila->item("TXT_CAS").toString();
        EXPECT_EQ(descripcion(provincias, QString::asprintf("%02d", codigo)), nombre) << codigo;
        EXPECT_EQ(descripcion(provincias, QString::number(codigo)), nombre) << codigo;
    }
    EXPECT_EQ(provincias->count(), 52 + 9);
    EXPECT_EQ(descripcion(provincias, "48"), "ZELVORA");
    EXPECT_EQ(descripcion(provincias, "00"), "<missing>");
    EXPECT_EQ(descripcion(provincias, "53"), "<missing>");

    // The other three are the main program's own tables, read by the codes
    // the leased-property rules pass.
    const common::ColeccionPtr situacion = lista("LISTA_SITUACION", "CODIGO");
    for (const char* codigo : {"1", "2", "3", "4"}) EXPECT_NE(descripcion(situacion, codigo), "<missing>") << codigo;
    const common::ColeccionPtr situacion2 = lista("LISTA_PROV_SIT_INM_2", "CODIGO");
    for (const char* codigo : {"01", "20", "31", "48"})
        EXPECT_EQ(descripcion(situacion2, codigo), descripcion(provincias, codigo)) << codigo;
    const common::ColeccionPtr vias = lista("LISTA_TIPO_VIA", "CODIGO");
    bool calle = false;
    for (const auto& e : *vias) {
        const common::ColeccionPtr fila = e.value.value<common::ColeccionPtr>();
        EXPECT_EQ(fila->item("TVIAN").toString(), fila->item("TVIAN").toString().trimmed().toUpper());
        EXPECT_FALSE(fila->item("TXT_CAS").toString().trimmed().isEmpty());
        calle = calle || fila->item("TVIAN").toString() == "CALLE";
    }
    EXPECT_TRUE(calle);
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join("\n").toStdString();
}

// Every message the module uses is in its message table in both languages,
// read through the module's message manager, and the table holds no code the
// module does not use.
TEST(ModuloImpresion180, EveryRegisteredMessageIsInTheTableInBothLanguages)
{
    platform::ScopedRecordingUi ui;
    sql::Database db;
    ASSERT_TRUE(db.open(rutaDefinicion(kR180), sql::OpenMode::ReadOnly));
    printservices::clsGestorMensajes gestor;
    ASSERT_TRUE(gestor.booCargarMensajes(db, "MI_MENSAJES"));
    auto texto = [](std::string_view v) { return QString::fromUtf8(v.data(), qsizetype(v.size())); };
    QSet<QString> registrados;
    for (const mensajes180::MensajeModulo& m : mensajes180::kMensajesModulo180) {
        const QString tipo = texto(m.tipo);
        const QString codigo = texto(m.codigo);
        const QString clave = tipo + " " + codigo;
        EXPECT_TRUE(tipo == "GRV" || tipo == "AVI" || tipo == "MEN") << clave.toStdString();
        EXPECT_TRUE(codigo.size() == 3 && codigo.toInt() > 0) << clave.toStdString();
        EXPECT_FALSE(registrados.contains(clave)) << "registered twice: " << clave.toStdString();
        registrados.insert(clave);
        const QString cas = gestor.strMensaje(codigo, tipo, "C");
        const QString eus = gestor.strMensaje(codigo, tipo, "E");
        EXPECT_FALSE(cas.isEmpty()) << clave.toStdString();
        EXPECT_FALSE(eus.isEmpty()) << clave.toStdString();
        EXPECT_NE(cas, eus) << "Basque text missing: " << clave.toStdString();
    }
    sql::Statement st = db.prepare("SELECT TIPO, CODIGO FROM MI_MENSAJES");
    while (st.next()) {
        const QString clave = st.value(0).toString() + " " + st.value(1).toString();
        EXPECT_TRUE(registrados.contains(clave)) << "not in the registry: " << clave.toStdString();
    }
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join("\n").toStdString();
}

} // namespace
