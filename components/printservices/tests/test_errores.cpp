#include "BasePrueba.h"

#include "printservices/ClsGestorErrores.h"
#include "printservices/clsGestorMensajes.h"

#include "formats/clsProcesadorFicheros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using printservices::ClsGestorErrores;

namespace {

class FicheroErrores : public ::testing::Test {
protected:
    void preparar(int anchoDescripcion)
    {
        base.crearFormatoLog(anchoDescripcion);
        ruta = base.carpeta().file("ERRORES.TXT");
        g.strFicheroErrores(ruta);
        ASSERT_TRUE(g.booInicializar(base.db(), "MI_FORMATO_LOG"));
    }
    // The TIPO_ERROR of each line, read back as the main program does.
    QStringList tiposLeidos()
    {
        formats::clsProcesadorFicheros lector;
        EXPECT_TRUE(lector.booFormatos_Cargar(base.db(), "MI_FORMATO_LOG"));
        QStringList tipos;
        for (const QString& linea : prueba::lineasCRLF(ruta))
            tipos << lector.strFTO_ExtraerCampo(linea, "TIPO_ERROR", "", 0, "").trimmed();
        return tipos;
    }

    prueba::BaseDefiniciones base;
    QString ruta;
    ClsGestorErrores g;
    platform::ScopedRecordingUi ui;
};

TEST_F(FicheroErrores, LongDescriptionsAreSplitAtBlanksOverRecords)
{
    preparar(10);
    ASSERT_TRUE(g.booAbrirFicErrores());
    EXPECT_TRUE(g.booActualizarFicheroErrores(7, "094", "GRV", "UNO DOS TRES CUATRO", "B48000001"));
    EXPECT_TRUE(g.booActualizarFicheroErrores(7, "095", " avi ", "ABCDEFGHIJKLMNO PQ", ""));
    EXPECT_TRUE(g.booActualizarFicheroErrores(0, "096", "MEN", "EXACTAMEN.", "R"));
    EXPECT_TRUE(g.booActualizarFicheroErrores(0, "097", "GRV", "0123456789 X", ""));
    // An empty text still leaves its record: the finding must not vanish.
    EXPECT_TRUE(g.booActualizarFicheroErrores(3, "098", "GRV", "", "REF"));
    EXPECT_TRUE(g.booCerrarFicErrores());
    const QStringList esperadas{
        "000007 B48000001            094 GRV   UNO DOS   ",
        "000007 B48000001            000 ----- TRES      ",
        "000007 B48000001            000 ----- CUATRO    ",
        "000007                      095 avi   ABCDEFGHIJ",
        "000007                      000 ----- KLMNO PQ  ",
        "000000 R                    096 MEN   EXACTAMEN.",
        "000000                      097 GRV   0123456789",
        "000000                      000 ----- X         ",
        "000003 REF                  098 GRV             ",
    };
    EXPECT_EQ(prueba::lineasCRLF(ruta), esperadas);
    EXPECT_EQ(tiposLeidos(), (QStringList{"GRV", "-----", "-----", "avi", "-----", "MEN", "GRV", "-----", "GRV"}));
    EXPECT_TRUE(ui->boxes().isEmpty());
    EXPECT_EQ(g.lngErroresGraves(), 3);
    EXPECT_EQ(g.lngAvisos(), 1);
    EXPECT_EQ(g.lngMensajes(), 1);
}

TEST_F(FicheroErrores, LimitsAcceptTheFindingThatPassesThemAndDropTheRest)
{
    preparar(100);
    ASSERT_TRUE(g.booAbrirFicErrores());
    for (int i = 1; i <= 1002; ++i) EXPECT_TRUE(g.booActualizarFicheroErrores(i, "001", "GRV", "grave", ""));
    for (int i = 1; i <= 2502; ++i) EXPECT_TRUE(g.booActualizarFicheroErrores(i, "002", "AVISO", "aviso", ""));
    for (int i = 1; i <= 3000; ++i) EXPECT_TRUE(g.booActualizarFicheroErrores(i, "003", "MEN", "m", ""));
    EXPECT_TRUE(g.booActualizarFicheroErrores(1, "004", "OTRO", "sin cuenta", ""));
    g.booCerrarFicErrores();
    EXPECT_EQ(g.lngErroresGraves(), 1001);
    EXPECT_TRUE(g.booDemasiadosErroresGraves());
    EXPECT_EQ(g.lngAvisos(), 2501);
    EXPECT_TRUE(g.booDemasiadosAvisos());
    EXPECT_FALSE(g.booDemasiadosMensajes());
    const QStringList tipos = tiposLeidos();
    EXPECT_EQ(tipos.count("GRV"), 1001);
    EXPECT_EQ(tipos.count("AVISO"), 2501);
    EXPECT_EQ(tipos.count("MEN"), 3000);
    EXPECT_EQ(tipos.count("OTRO"), 1);
    EXPECT_TRUE(prueba::lineasCRLF(ruta)[1000].startsWith("001001"));

    // A limit of 0 or below never drops anything.
    ClsGestorErrores sinLimite;
    sinLimite.lngNumMaximoErrores(0);
    common::Coleccion lista;
    for (int i = 0; i < 1005; ++i) sinLimite.booActualizarColeccionErrores(1, "1", "grave ", "d", "", lista);
    EXPECT_EQ(lista.count(), 1005);
    EXPECT_FALSE(sinLimite.booDemasiadosErroresGraves());
    EXPECT_EQ(lista.item(1).value<common::ColeccionPtr>()->item("TIPO").toString(), "grave ");
}

TEST_F(FicheroErrores, WritingFailuresAreReportedNeverSilent)
{
    preparar(20);
    // Not open yet: counted, not written, and said.
    EXPECT_FALSE(g.booActualizarFicheroErrores(1, "001", "GRV", "x", ""));
    EXPECT_EQ(g.lngErroresGraves(), 1);
    EXPECT_EQ(prueba::titulos(*ui), QStringList{"Escritura De Fichero Errores"});

    ui->clear();
    ASSERT_TRUE(g.booAbrirFicErrores());
    EXPECT_FALSE(g.booActualizarFicheroErrores(1, "001", "GRV", QString::fromUtf8("texto \u20ac\u0436"), ""));
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_TRUE(ui->boxes()[0].text.contains("'DESCRIPCION'")) << ui->boxes()[0].text.toStdString();
    EXPECT_EQ(ui->boxes()[0].title, "Escribir Fichero Errores");
    g.booCerrarFicErrores();
    EXPECT_TRUE(prueba::lineasCRLF(ruta).isEmpty());

    ClsGestorErrores otro;
    otro.strFicheroErrores(base.carpeta().file("no/existe/E.TXT"));
    ui->clear();
    EXPECT_FALSE(otro.booAbrirFicErrores());
    EXPECT_EQ(prueba::titulos(*ui), QStringList{QString()});
}

TEST_F(FicheroErrores, AppendingOperationsAddToTheEndAndOpeningEmpties)
{
    preparar(20);
    testsupport::writeBytes(ruta, "viejo\r\n");
    g.strCodigoErroresEjecucion("999");
    EXPECT_TRUE(g.booGrabarErrorEjGrave("fallo de ejecucion", "R1"));
    common::Coleccion lista;
    lista.add(QVariant::fromValue(ClsGestorErrores::colNuevaEntrada(2, "010", "AVI", "uno", "")));
    lista.add(QVariant::fromValue(ClsGestorErrores::colNuevaEntrada(3, "011", "MEN", "dos", "")));
    EXPECT_TRUE(g.booGrabarListaErrores(lista));
    EXPECT_TRUE(g.booGrabarError(*ClsGestorErrores::colNuevaEntrada(4, "012", "GRV", "tres", "")));
    const QStringList lineas = prueba::lineasCRLF(ruta);
    ASSERT_EQ(lineas.size(), 5);
    EXPECT_EQ(lineas[0], "viejo");
    EXPECT_EQ(lineas[1].mid(28, 9), "999 GRV  ");  // seen as serious by the reader
    EXPECT_EQ(g.lngErroresGraves(), 0);           // appending does not count

    ASSERT_TRUE(g.booAbrirFicErrores());
    g.booCerrarFicErrores();
    EXPECT_TRUE(testsupport::readBytes(ruta).isEmpty());
}

// The error file may sit in a folder others can write: a link planted at
// its name is replaced, for opening and for appending, and the line written
// is at the name while the file is still open (the main program reads it).
TEST_F(FicheroErrores, ALinkAtTheNameIsReplacedNeverWrittenThrough)
{
    preparar(20);
    testsupport::TempDir fuera;
    const QString victima = fuera.file("victima.txt");
    ASSERT_TRUE(testsupport::writeBytes(victima, "valioso\r\n"));
    ASSERT_TRUE(QFile::link(victima, ruta));
    EXPECT_TRUE(g.booGrabarError(*ClsGestorErrores::colNuevaEntrada(4, "012", "AVI", "uno", "")));
    EXPECT_FALSE(QFileInfo(ruta).isSymLink());
    EXPECT_EQ(prueba::lineasCRLF(ruta).size(), 1);

    QFile::remove(ruta);
    ASSERT_TRUE(QFile::link(fuera.file("nuevo.txt"), ruta));
    ASSERT_TRUE(g.booAbrirFicErrores());
    EXPECT_TRUE(g.booActualizarFicheroErrores(1, "001", "GRV", "dos", ""));
    EXPECT_EQ(tiposLeidos(), QStringList{"GRV"});
    g.booCerrarFicErrores();
    EXPECT_EQ(testsupport::readBytes(victima), "valioso\r\n");
    EXPECT_EQ(QDir(fuera.path()).entryList(QDir::Files), QStringList{"victima.txt"});
}

// --- Messages ---------------------------------------------------------------------------

TEST(Mensajes, LookupByCodeTypeAndLanguage)
{
    prueba::BaseDefiniciones base;
    base.crearMensajes();
    base.mensaje("094", "GRV", "  Falta el NIF  ", "IFZ falta da");
    base.mensaje("094", "MEN", "Mensaje", QVariant());
    base.mensaje("095", "AVI", "Primero", "Lehena");
    base.mensaje("095", "avi", "Segundo", "Bigarrena");
    base.mensaje("096", "MEN", "Otro", "Beste");
    platform::ScopedRecordingUi ui;
    printservices::clsGestorMensajes m;
    EXPECT_FALSE(m.booCargarMensajes(base.db(), "MI_MENSAJES"));
    EXPECT_EQ(prueba::titulos(*ui), QStringList{"Agregar Mensaje"});
    ui->clear();

    struct Caso {
        QString codigo, tipo, idioma, texto;
    } casos[] = {
        {"094", "GRV", "C", "Falta el NIF"}, {" 094 ", "grv", " e ", "IFZ falta da"}, {"094", "GRV", "", "Falta el NIF"},
        {"094", "GRV", "c", "Falta el NIF"}, {"094", "GRV", "X", "Falta el NIF"},     {"094", "MEN", "E", ""},
        {"095", "AVI", "E", "Lehena"},       {"096", "MEN", "E", "Beste"},
    };
    for (const Caso& c : casos) EXPECT_EQ(m.strMensaje(c.codigo, c.tipo, c.idioma), c.texto) << c.codigo.toStdString();
    EXPECT_TRUE(ui->boxes().isEmpty());

    EXPECT_EQ(m.strMensaje("94", "GRV", "C"), "");
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].text, "No se encuentra el mensaje Tipo: 'GRV', Código: '94'");
    EXPECT_EQ(ui->boxes()[0].title, "Mensaje");
    EXPECT_EQ(ui->boxes()[0].icon, platform::MsgIcon::Exclamation);

    // A second load holds the second table only.
    base.sql("CREATE TABLE OTROS (CODIGO TEXT, TIPO TEXT, DES_CAS TEXT, DES_EUS TEXT)");
    base.sql("INSERT INTO OTROS VALUES ('001','MEN','Nuevo','Berria')");
    EXPECT_TRUE(m.booCargarMensajes(base.db(), "OTROS"));
    EXPECT_EQ(m.strMensaje("001", "MEN", "C"), "Nuevo");
    ui->clear();
    EXPECT_EQ(m.strMensaje("096", "MEN", "C"), "");
    EXPECT_EQ(ui->boxes().size(), 1);
}

TEST(Mensajes, AMissingMessageOfARunWithAnErrorFileIsRecordedThereNotAsked)
{
    prueba::BaseDefiniciones base;
    base.crearMensajes();
    base.crearFormatoLog(60);
    platform::ScopedRecordingUi ui;
    ClsGestorErrores errores;
    errores.strFicheroErrores(base.carpeta().file("E.TXT"));
    ASSERT_TRUE(errores.booInicializar(base.db(), "MI_FORMATO_LOG"));
    ASSERT_TRUE(errores.booAbrirFicErrores());
    printservices::clsGestorMensajes m;
    ASSERT_TRUE(m.booCargarMensajes(base.db(), "MI_MENSAJES"));
    m.objGestorErrores(&errores);
    EXPECT_EQ(m.strMensaje("123", "GRV", "C"), "");
    errores.booCerrarFicErrores();
    EXPECT_TRUE(ui->boxes().isEmpty());
    EXPECT_EQ(prueba::lineasCRLF(base.carpeta().file("E.TXT")),
              QStringList{QString("000000                      000 AVI   No se encuentra el mensaje Tipo: 'GRV', Código: '123'")
                              .leftJustified(38 + 60)});
}

} // namespace

namespace {

// The layout the programs ship: every print module's copy builds records
// that the main program's copy (form 180) reads back as the same finding.
TEST(FicheroErroresInstalado, ShippedLayoutsAgreeWithTheMainProgramsReader)
{
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    platform::sql::Database principal;
    ASSERT_TRUE(principal.open(QStringLiteral(ZKQ_BUILD_PROGRAM_DIR "/TRV180R15.MDB"),
                               platform::sql::OpenMode::ReadOnly));
    formats::clsProcesadorFicheros lector;
    ASSERT_TRUE(lector.booFormatos_Cargar(principal, "MI_FORMATO_LOG"));
    for (const QString db : {"TRV180R15.MDB", "TRV10IR15.MDB", "MI115/TRV115R16.MDB"}) {
        platform::sql::Database def;
        ASSERT_TRUE(def.open(QStringLiteral(ZKQ_BUILD_PROGRAM_DIR) + "/" + db, platform::sql::OpenMode::ReadOnly));
        ClsGestorErrores g;
        g.strFicheroErrores(dir.file("E.TXT"));
        ASSERT_TRUE(g.booInicializar(def, "MI_FORMATO_LOG"));
        ASSERT_TRUE(g.booAbrirFicErrores());
        EXPECT_TRUE(g.booActualizarFicheroErrores(12, "094", "AVI", QString(150, QLatin1Char('x')), "48000001"));
        EXPECT_TRUE(g.booActualizarFicheroErrores(12, "095", "GRV", "El NIF del perceptor no es válido", "48000001"));
        g.booCerrarFicErrores();
        QStringList tipos, descripciones;
        for (const QString& linea : prueba::lineasCRLF(dir.file("E.TXT"))) {
            tipos << lector.strFTO_ExtraerCampo(linea, "TIPO_ERROR", "", 0, "").trimmed();
            descripciones << lector.strFTO_ExtraerCampo(linea, "DESCRIPCION_ERROR", "", 0, "").trimmed();
        }
        EXPECT_EQ(tipos, (QStringList{"AVI", "-----", "GRV"})) << db.toStdString();
        EXPECT_EQ(descripciones.last(), "El NIF del perceptor no es válido");
    }
    EXPECT_TRUE(ui->boxes().isEmpty());
}

} // namespace
