#include "BasesPrueba.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsListaErrores.h"
#include "platform/RecordingUi.h"

#include <gtest/gtest.h>

using messages::clsDefError;
using messages::clsGestorErrores;
using platform::MsgIcon;
using platform::ScopedRecordingUi;
using testsupport::TempDir;

namespace {

QStringList titulos(const platform::RecordingUi& ui)
{
    QStringList out;
    for (const auto& b : ui.boxes()) out << b.title;
    return out;
}

QStringList claves(const auto& coleccion)
{
    QStringList out;
    for (const auto& e : coleccion) out << e.key;
    return out;
}

} // namespace

TEST(clsGestorErrores, LoadsDefinitionsInOrderWithTheYearPutIn)
{
    TempDir dir;
    const QString ruta = pruebas::crearBaseErrores(dir);
    ScopedRecordingUi ui;
    bool ok = false;
    auto gestor = pruebas::gestorErrores(ruta, 2015, &ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(ui->boxes().isEmpty());

    EXPECT_EQ(claves(*gestor->colErrores()), (QStringList{"10", "11", "20", "21", "30", "12"}));
    EXPECT_EQ(claves(*gestor->colObjetos()), (QStringList{"DECLARANTE", "PERCEPTOR"}));

    auto def = gestor->objDefError(20);
    ASSERT_TRUE(def);
    EXPECT_EQ(def->lngCodigo, 20);
    EXPECT_EQ(def->strDesCas, "Importe alto en 2015");
    EXPECT_EQ(def->strDesEus, "Zenbateko altua 2015");
    EXPECT_EQ(def->strTipo, "AVISO");
    EXPECT_EQ(def->lngOrden, 3);
    EXPECT_EQ(gestor->objDefError(21)->strDesCas, "Revise 2014");

    auto objeto = gestor->objDefObjeto(QStringLiteral("DECLARANTE"));
    ASSERT_TRUE(objeto);
    EXPECT_EQ(objeto->strDesEus, "Aitorlea 2015");
    // Field texts are stored as read.
    auto campo = gestor->objDefCampo(QStringLiteral("PERCEPTOR"), QStringLiteral("IMPORTE"));
    ASSERT_TRUE(campo);
    EXPECT_EQ(campo->strDesCas, "Importe {$EJERCICIO$}");
    EXPECT_EQ(claves(*gestor->objDefObjeto(QStringLiteral("PERCEPTOR"))->colCampos),
              (QStringList{"NIF", "NOMBRE", "IMPORTE"}));

    // Table names are kept upper-cased; the path keeps its letters.
    EXPECT_EQ(gestor->strTablaErrores(), "LISTA_ERRORES");
    EXPECT_EQ(gestor->strBDL(), ruta);

    // Year 0: the placeholders stay.
    auto sinAno = pruebas::gestorErrores(ruta, 0, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(sinAno->objDefError(20)->strDesCas, "Importe alto en {$EJERCICIO$}");
    EXPECT_EQ(sinAno->objDefObjeto(QStringLiteral("DECLARANTE"))->strDesCas, "Declarante {$EJERCICIO$}");
}

TEST(clsGestorErrores, TypeIsValidatedAndStoredInItsNormalForm)
{
    TempDir dir;
    const QString ruta = pruebas::crearBaseErrores(
        dir, "INSERT INTO LISTA_ERRORES VALUES ('0042', 'Aviso', 'Oharra', ' aviso ', 7);"
             "INSERT INTO LISTA_ERRORES VALUES ('43', 'Grave', 'Larria', 'grave', 8);");
    ScopedRecordingUi ui;
    bool ok = false;
    auto gestor = pruebas::gestorErrores(ruta, 2015, &ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(ui->boxes().isEmpty());
    // "0042" is stored under 42.
    auto def = gestor->objDefError(42);
    ASSERT_TRUE(def);
    EXPECT_EQ(def->strTipo, "AVISO");
    EXPECT_TRUE(def->booEsAviso(*gestor));
    EXPECT_FALSE(def->booEsGrave(*gestor));
    EXPECT_EQ(gestor->objDefError(43)->strTipo, "GRAVE");

    // The error file's short forms pass the loose tests but not the load.
    clsDefError corto;
    for (const auto& [tipo, grave, aviso, mensaje] : std::vector<std::tuple<QString, bool, bool, bool>>{
             {"GRV", true, false, false}, {" avi ", false, true, false}, {"men", false, false, true},
             {"GRAVES", false, false, false}}) {
        corto.strTipo = tipo;
        EXPECT_EQ(corto.booEsGrave(*gestor), grave) << tipo.toStdString();
        EXPECT_EQ(corto.booEsAviso(*gestor), aviso) << tipo.toStdString();
        EXPECT_EQ(corto.booEsMensaje(*gestor), mensaje) << tipo.toStdString();
    }
    QString tipo = " mensaje ";
    EXPECT_TRUE(clsDefError::booValidarTipoError(tipo));
    EXPECT_EQ(tipo, "MENSAJE");
    tipo = "GRV";
    EXPECT_FALSE(clsDefError::booValidarTipoError(tipo));
}

TEST(clsGestorErrores, LoadStopsAtAnInvalidTypeButObjectsStillLoad)
{
    TempDir dir;
    const QString ruta = pruebas::crearBaseErrores(
        dir, "UPDATE LISTA_ERRORES SET TIPO = 'grv' WHERE CODIGO = '20';");
    ScopedRecordingUi ui;
    bool ok = true;
    auto gestor = pruebas::gestorErrores(ruta, 2015, &ok);
    EXPECT_FALSE(ok);
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, "Cargar Errores");
    EXPECT_EQ(ui->boxes()[0].text, "El tipo de error GRV es inválido");
    EXPECT_EQ(claves(*gestor->colErrores()), (QStringList{"10", "11"}));
    EXPECT_EQ(gestor->colObjetos()->count(), 2);
}

TEST(clsGestorErrores, DuplicateCodesObjectsAndFieldsStopTheLoad)
{
    struct Caso {
        const char* sql;
        const char* titulo;
        const char* texto;
        int errores;
        int objetos;
    };
    const Caso casos[] = {
        {"INSERT INTO LISTA_ERRORES VALUES ('0010', 'x', 'x', 'GRAVE', 9);", "Cargar Errores",
         "El error con código 10 ya existe en la tabla de errores LISTA_ERRORES de la base de datos", 6, 2},
        {"INSERT INTO MAESTRO_OBJETOS VALUES ('PERCEPTOR', 'x', 'x', 9);", "Cargar Objetos - Campos",
         "El objeto PERCEPTOR ya existe en la tabla de maestro MAESTRO_OBJETOS de la base de datos", 6, 2},
        {"INSERT INTO OBJETOS VALUES ('PERCEPTOR', 'nombre', 'x', 'x', 9, 'STR');", "Cargar Campos",
         "El campo nombre del objeto PERCEPTOR ya existe en la tabla de objetos OBJETOS de la base de datos", 6, 1},
    };
    for (const Caso& caso : casos) {
        TempDir dir;
        const QString ruta = pruebas::crearBaseErrores(dir, caso.sql);
        ScopedRecordingUi ui;
        bool ok = true;
        auto gestor = pruebas::gestorErrores(ruta, 2015, &ok);
        EXPECT_FALSE(ok) << caso.sql;
        ASSERT_EQ(ui->boxes().size(), 1) << caso.sql;
        EXPECT_EQ(ui->boxes()[0].title, caso.titulo);
        EXPECT_EQ(ui->boxes()[0].text, caso.texto);
        EXPECT_EQ(gestor->colErrores()->count(), caso.errores) << caso.sql;
        EXPECT_EQ(gestor->colObjetos()->count(), caso.objetos) << caso.sql;
    }
}

TEST(clsGestorErrores, RowThatDoesNotConvertStopsAddingButTheLoopGoesOn)
{
    TempDir dir;
    const QString ruta = pruebas::crearBaseErrores(
        dir, "UPDATE LISTA_ERRORES SET CODIGO = 'X1' WHERE CODIGO = '20';"
             "UPDATE LISTA_ERRORES SET TIPO = 'MALO' WHERE CODIGO = '30';");
    ScopedRecordingUi ui;
    bool ok = true;
    auto gestor = pruebas::gestorErrores(ruta, 2015, &ok);
    EXPECT_FALSE(ok);
    // The bad code, then the invalid type of a later row still tested.
    EXPECT_EQ(titulos(*ui), (QStringList{"Cargar Errores", "Cargar Errores"}));
    EXPECT_EQ(ui->boxes()[0].text, "No coinciden los tipos");
    EXPECT_EQ(ui->boxes()[1].text, "El tipo de error MALO es inválido");
    EXPECT_EQ(claves(*gestor->colErrores()), (QStringList{"10", "11"}));
}

TEST(clsGestorErrores, MissingDatabaseAndTables)
{
    {
        TempDir dir;
        ScopedRecordingUi ui;
        bool ok = true;
        auto gestor = pruebas::gestorErrores(dir.file("NO.MDB"), 2015, &ok);
        EXPECT_FALSE(ok);
        EXPECT_EQ(titulos(*ui), QStringList{"Abrir Base Datos"});
        EXPECT_EQ(ui->boxes()[0].text, "No se encuentra el archivo '" + dir.file("NO.MDB") + "'.");
        EXPECT_EQ(gestor->colErrores()->count(), 0);
    }
    {
        TempDir dir;
        const QString ruta = pruebas::crearBaseErrores(dir, "DROP TABLE OBJETOS;");
        ScopedRecordingUi ui;
        bool ok = true;
        auto gestor = pruebas::gestorErrores(ruta, 2015, &ok);
        EXPECT_FALSE(ok);
        ASSERT_EQ(ui->boxes().size(), 1);
        EXPECT_EQ(ui->boxes()[0].title, "Cargar Campos");
        EXPECT_EQ(ui->boxes()[0].text, "No existe la tabla de objetos OBJETOS en la base de datos");
        EXPECT_EQ(gestor->colErrores()->count(), 6);
        EXPECT_EQ(gestor->colObjetos()->count(), 0);
    }
    {
        TempDir dir;
        const QString ruta = pruebas::crearBaseErrores(dir, "DELETE FROM LISTA_ERRORES;");
        ScopedRecordingUi ui;
        bool ok = false;
        auto gestor = pruebas::gestorErrores(ruta, 2015, &ok);
        EXPECT_TRUE(ok);
        EXPECT_FALSE(gestor->objDefError(10));
        EXPECT_EQ(titulos(*ui), QStringList{"Propiedad Obtener Error"});
    }
}

TEST(clsGestorErrores, LookupsNormaliseTheCallersNamesAndReportWhatIsMissing)
{
    TempDir dir;
    const QString ruta = pruebas::crearBaseErrores(
        dir, "INSERT INTO MAESTRO_OBJETOS VALUES ('O''BRIEN', 'Comilla', 'Komatxoa', 3);"
             "INSERT INTO MAESTRO_OBJETOS VALUES ('VACIO', 'Vacío', 'Hutsa', 4);"
             "INSERT INTO OBJETOS VALUES ('O''BRIEN', 'CAMPO1', 'Campo uno', 'Lehen eremua', 1, 'STR');");
    auto gestor = pruebas::gestorErrores(ruta);
    ScopedRecordingUi ui;

    QString objeto = "  perceptor ";
    EXPECT_TRUE(gestor->objDefObjeto(objeto));
    EXPECT_EQ(objeto, "PERCEPTOR");
    QString obj2 = " o'brien", campo = "campo1 ";
    auto defCampo = gestor->objDefCampo(obj2, campo);
    ASSERT_TRUE(defCampo);
    EXPECT_EQ(defCampo->strDesEus, "Lehen eremua");
    EXPECT_EQ(obj2, "O'BRIEN");
    EXPECT_EQ(campo, "CAMPO1");
    EXPECT_TRUE(ui->boxes().isEmpty());

    EXPECT_FALSE(gestor->objDefError(99));
    EXPECT_FALSE(gestor->objDefCampo(QStringLiteral("nadie"), QStringLiteral("NIF")));
    EXPECT_FALSE(gestor->objDefCampo(QStringLiteral("VACIO"), QStringLiteral("nif")));
    ASSERT_EQ(ui->boxes().size(), 3);
    EXPECT_EQ(titulos(*ui), (QStringList{"Propiedad Obtener Error", "Propiedad Obtener Objeto",
                                          "Propiedad Obtener Campo"}));
    EXPECT_EQ(ui->boxes()[0].text, "No existe el error con código 99 en la tabla de errores LISTA_ERRORES");
    EXPECT_EQ(ui->boxes()[1].text, "No existe el objeto NADIE en la tabla de objetos OBJETOS");
    EXPECT_EQ(ui->boxes()[2].text, "No existe el campo NIF en el objeto VACIO");
    for (const auto& b : ui->boxes()) EXPECT_EQ(b.icon, MsgIcon::Information);

    for (const auto& [nombre, generico] : std::vector<std::pair<QString, bool>>{
             {" $general ", true}, {"$AVISO", true}, {"$GENERALES", false}, {"NIF", false}, {"", false}})
        EXPECT_EQ(gestor->booCampoGenerico(nombre), generico) << nombre.toStdString();
}

TEST(clsGestorErrores, SecondInitialisationFailsAndAListNeedsASharedManager)
{
    TempDir dir;
    const QString ruta = pruebas::crearBaseErrores(dir);
    auto gestor = pruebas::gestorErrores(ruta);
    ScopedRecordingUi ui;
    EXPECT_FALSE(gestor->booInicializar(2015));
    EXPECT_EQ(titulos(*ui), (QStringList{"booAgregarVariable", "Cargar Errores", "Cargar Objetos - Campos"}));

    auto lista = gestor->objCrearListaErrores();
    ASSERT_TRUE(lista);
    EXPECT_EQ(lista->objGestorErrores(), gestor);

    ui->clear();
    clsGestorErrores suelto;
    EXPECT_FALSE(suelto.objCrearListaErrores());
    EXPECT_EQ(titulos(*ui), QStringList{"Crear Lista Errores"});
}

TEST(clsGestorErrores, OrdenSortsByNumberAlsoWhereTheColumnHoldsTexts)
{
    TempDir dir;
    // Text columns: sorted as texts, "10" would come before "9".
    const QString ruta = pruebas::crearBaseErrores(
        dir, "DROP TABLE LISTA_ERRORES; DROP TABLE MAESTRO_OBJETOS; DROP TABLE OBJETOS;"
             "CREATE TABLE LISTA_ERRORES (CODIGO TEXT, TXT_CAS TEXT, TXT_EUS TEXT, TIPO TEXT, ORDEN TEXT);"
             "INSERT INTO LISTA_ERRORES VALUES ('40', 'Diez', 'Hamar', 'GRAVE', '10');"
             "INSERT INTO LISTA_ERRORES VALUES ('41', 'Nueve', 'Bederatzi', 'GRAVE', '9');"
             "INSERT INTO LISTA_ERRORES VALUES ('42', 'Dos', 'Bi', 'AVISO', '2');"
             "CREATE TABLE MAESTRO_OBJETOS (OBJETO TEXT, DES_CAS TEXT, DES_EUS TEXT, ORDEN TEXT);"
             "INSERT INTO MAESTRO_OBJETOS VALUES ('PERCEPTOR', 'Perceptor', 'Hartzailea', '10');"
             "INSERT INTO MAESTRO_OBJETOS VALUES ('DECLARANTE', 'Declarante', 'Aitorlea', '9');"
             "CREATE TABLE OBJETOS (OBJETO TEXT, CAMPO TEXT, DES_CAS TEXT, DES_EUS TEXT, ORDEN TEXT);"
             "INSERT INTO OBJETOS VALUES ('PERCEPTOR', 'IMPORTE', 'Importe', 'Zenbatekoa', '10');"
             "INSERT INTO OBJETOS VALUES ('PERCEPTOR', 'NIF', 'NIF', 'IFZ', '9');"
             "INSERT INTO OBJETOS VALUES ('DECLARANTE', 'NIF', 'NIF', 'IFZ', '1');");
    ScopedRecordingUi ui;
    bool ok = false;
    auto gestor = pruebas::gestorErrores(ruta, 2015, &ok);
    ASSERT_TRUE(ok) << ui->boxTexts().join("|").toStdString();
    EXPECT_EQ(claves(*gestor->colErrores()), (QStringList{"42", "41", "40"}));
    EXPECT_EQ(claves(*gestor->colObjetos()), (QStringList{"DECLARANTE", "PERCEPTOR"}));
    EXPECT_EQ(claves(*gestor->objDefObjeto(QStringLiteral("PERCEPTOR"))->colCampos), (QStringList{"NIF", "IMPORTE"}));
}
