// The database interface: opening, exclusive access between processes,
// statements that change data, and the read members.

#include "DatosPrueba.h"

#include "common/RunTimeError.h"
#include "data/MotorDatos.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "platform/Regional.h"
#include "platform/Trust.h"
#include "platform/testsupport/CambioAMedias.h"
#include "platform/testsupport/TestFolders.h"
#include "platform/testsupport/Cerrojos.h"
#include "platform/testsupport/Esperas.h"
#include "platform/testsupport/SinPrivilegios.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace prueba;
using data::clsInterfazAlmacDAO36;
using data::SentenciaSQL;
using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;

namespace {

const char* kEsquema =
    "CREATE TABLE PERSONA (NIF TEXT PRIMARY KEY, NOMBRE TEXT, FECHA_ALTA TEXT);"
    "CREATE TABLE PERCEPTOR (NIF TEXT NOT NULL REFERENCES PERSONA(NIF), EJERCICIO INTEGER NOT NULL,"
    " IMPORTE REAL, ACTIVO TEXT, PRIMARY KEY (NIF, EJERCICIO));"
    "INSERT INTO PERSONA VALUES ('11111111H', '  Ana  ', '2015-01-31');"
    "INSERT INTO PERSONA VALUES ('22222222J', 'O''Brien', NULL);"
    "INSERT INTO PERCEPTOR VALUES ('11111111H', 2015, 1234.5, 'S');"
    "CREATE TABLE CONSULTAS (NOMBRE TEXT PRIMARY KEY, SQL TEXT);"
    "INSERT INTO CONSULTAS VALUES ('LISTA_PERCEPTORES',"
    " 'SELECT P.NIF, P.NOMBRE, R.IMPORTE FROM PERSONA P JOIN PERCEPTOR R ON R.NIF = P.NIF"
    " WHERE R.EJERCICIO = :pEJERCICIO ORDER BY P.NIF');";

class InterfazTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        clsInterfazAlmacDAO36::setEsperaBloqueoMs(100);
        ruta = dir.file("TRV180W15.MDB");
        ASSERT_TRUE(crearBase(ruta, kEsquema));
        ASSERT_TRUE(bd.booConectar(ruta, false, false, 2015));
    }

    int contar(const QString& sql) { return bd.Dtb()->scalar(sql).toInt(); }

    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    QString ruta;
    clsInterfazAlmacDAO36 bd;
};

// Another process that holds a database file until it is told to let go.
class Tenedor {
public:
    Tenedor(const QString& ruta, const QString& modo)
    {
        m_proceso.start(QStringLiteral(ZKQ_DATA_PROBE), {QStringLiteral("hold"), ruta, modo});
        m_listo = m_proceso.waitForReadyRead(testsupport::kPlazoMs) && m_proceso.readLine().trimmed() == "LISTO";
    }
    ~Tenedor() { soltar(); }
    bool listo() const { return m_listo; }
    // Its program's name as this machine gives it.
    QString programa() const
    {
        QFile comm(QStringLiteral("/proc/%1/comm").arg(m_proceso.processId()));
        return comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.readAll()).trimmed() : QString();
    }
    void soltar()
    {
        if (m_proceso.state() == QProcess::NotRunning) return;
        m_proceso.closeWriteChannel();
        m_proceso.waitForFinished(testsupport::kPlazoMs);
    }

private:
    QProcess m_proceso;
    bool m_listo = false;
};

int probar(const QString& ruta, const QString& modo)
{
    QProcess proceso;
    proceso.start(QStringLiteral(ZKQ_DATA_PROBE), {QStringLiteral("try"), ruta, modo});
    if (!proceso.waitForFinished(testsupport::kPlazoMs) || proceso.exitStatus() != QProcess::NormalExit) return -1;
    return proceso.exitCode();
}

// A UI that runs an action when a box comes, then answers from the script.
class UiConAccion : public platform::RecordingUi {
public:
    std::function<void()> alPreguntar;
    MsgResult messageBox(const platform::MessageBoxCall& call) override
    {
        if (alPreguntar) std::exchange(alPreguntar, nullptr)();
        return RecordingUi::messageBox(call);
    }
};

} // namespace

// ------------------------------------------------------------------ statements

TEST_F(InterfazTest, DuplicateKeyIsToldApartAndBoxedOnlyWhenAsked)
{
    const SentenciaSQL repetida("INSERT INTO PERSONA (NIF, NOMBRE) VALUES (?, ?)",
                                {QStringLiteral("11111111H"), QStringLiteral("Otra")});
    struct Caso {
        bool mensaje, siDuplicado, caja;
    } casos[] = {{true, false, false}, {true, true, true}, {false, true, false}, {false, false, false}};
    for (const Caso& c : casos) {
        ui->clear();
        int32_t cod = 0;
        EXPECT_FALSE(bd.booEjecutarSQL(repetida, c.mensaje, c.siDuplicado, cod));
        EXPECT_EQ(cod, 3022);
        EXPECT_TRUE(bd.booClaveDuplicada());
        ASSERT_EQ(ui->boxes().size(), c.caja ? 1 : 0);
        if (c.caja) {
            const auto box = ui->boxes()[0];
            EXPECT_EQ(box.title, QStringLiteral("Error de grabación en Base de Datos "));
            EXPECT_EQ(box.icon, MsgIcon::Information);
            EXPECT_EQ(box.buttons, MsgButtons::Ok);
            EXPECT_EQ(box.text, data::motor::strTextoError(3022)
                                    + "\r\n\r\nINSERT INTO PERSONA (NIF, NOMBRE) VALUES ('11111111H', 'Otra')");
        }
    }
    // A statement that runs clears the flag and leaves the caller's code alone.
    int32_t cod = 77;
    EXPECT_TRUE(bd.booEjecutarSQL(SentenciaSQL("UPDATE PERSONA SET NOMBRE = ? WHERE NIF = ?",
                                               {QStringLiteral("Ana"), QStringLiteral("11111111H")}),
                                  true, true, cod));
    EXPECT_EQ(cod, 77);
    EXPECT_FALSE(bd.booClaveDuplicada());
    EXPECT_EQ(contar("SELECT count(*) FROM PERSONA"), 2);
}

TEST_F(InterfazTest, OtherRefusalsCarryTheirNumbers)
{
    struct Caso {
        SentenciaSQL sql;
        int32_t numero;
    } casos[] = {
        // A recipient whose person does not exist: a related record is required.
        {SentenciaSQL("INSERT INTO PERCEPTOR (NIF, EJERCICIO) VALUES (?, ?)", {QStringLiteral("99999999R"), 2015}),
         3201},
        {SentenciaSQL("INSERT INTO PERCEPTOR (NIF, EJERCICIO) VALUES (?, NULL)", {QStringLiteral("11111111H")}), 3314},
        {SentenciaSQL("DELETE FROM NO_EXISTE"), 3000},
        // Values are counted against the statement's parameters.
        {SentenciaSQL("DELETE FROM PERSONA WHERE NIF = ?"), 3000},
    };
    for (const Caso& c : casos) {
        ui->clear();
        int32_t cod = 0;
        EXPECT_FALSE(bd.booEjecutarSQL(c.sql, false, false, cod)) << qPrintable(c.sql.strSQL);
        EXPECT_EQ(cod, c.numero) << qPrintable(c.sql.strSQL);
        EXPECT_FALSE(bd.booClaveDuplicada());
        EXPECT_TRUE(ui->boxes().isEmpty());
    }
    EXPECT_EQ(contar("SELECT count(*) FROM PERSONA"), 2);

    // Without a database: the run-time's "no object" error.
    clsInterfazAlmacDAO36 cerrada;
    int32_t cod = 0;
    EXPECT_FALSE(cerrada.booEjecutarSQL(SentenciaSQL("DELETE FROM PERSONA"), true, false, cod));
    EXPECT_EQ(cod, 91);
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_TRUE(ui->boxes()[0].text.startsWith(common::runTimeErrorText(91) + "\r\n\r\n"));
}

TEST_F(InterfazTest, ValuesAreNeverPartOfTheStatement)
{
    const QString hostil = QStringLiteral("x'); DROP TABLE PERSONA; --");
    EXPECT_TRUE(bd.booEjecutarSQL(SentenciaSQL("INSERT INTO PERSONA (NIF, NOMBRE) VALUES (?, ?)",
                                               {QStringLiteral("33333333P"), hostil}),
                                  true, true));
    EXPECT_EQ(bd.Dtb()->scalar("SELECT NOMBRE FROM PERSONA WHERE NIF = '33333333P'").toString(), hostil);
    // The box shows the value as a literal, its quote doubled.
    EXPECT_EQ(SentenciaSQL("UPDATE T SET A = ?, B = '?', [C?] = ? WHERE D = ?",
                           {hostil, QVariant(), 2.5})
                  .strTextoVisible(),
              QStringLiteral("UPDATE T SET A = 'x''); DROP TABLE PERSONA; --', B = '?', [C?] = NULL WHERE D = 2.5"));
}

TEST_F(InterfazTest, StatementListIsAllOrNothing)
{
    data::ListaSentencias lista;
    lista.add(SentenciaSQL("INSERT INTO PERSONA (NIF) VALUES (?)", {QStringLiteral("44444444A")}));
    lista.add(SentenciaSQL("INSERT INTO PERCEPTOR (NIF, EJERCICIO) VALUES (?, ?)", {QStringLiteral("44444444A"), 2015}));
    lista.add(SentenciaSQL("INSERT INTO PERSONA (NIF) VALUES (?)", {QStringLiteral("11111111H")}));  // duplicate
    int32_t cod = 0;
    EXPECT_FALSE(bd.booEjecutarListaSQL(lista, true, false, cod));
    EXPECT_EQ(cod, 3022);
    EXPECT_TRUE(bd.booClaveDuplicada());
    EXPECT_TRUE(ui->boxes().isEmpty());
    EXPECT_EQ(contar("SELECT count(*) FROM PERSONA WHERE NIF = '44444444A'"), 0);
    EXPECT_EQ(contar("SELECT count(*) FROM PERCEPTOR WHERE NIF = '44444444A'"), 0);
    EXPECT_FALSE(bd.Dtb()->inTransaction());

    lista.remove(3);
    EXPECT_TRUE(bd.booEjecutarListaSQL(lista, true, true));
    EXPECT_EQ(contar("SELECT count(*) FROM PERCEPTOR WHERE NIF = '44444444A'"), 1);

    // Inside the caller's transaction a failed list undoes only itself.
    ASSERT_TRUE(bd.booIniciarTransaccion());
    EXPECT_TRUE(bd.booEjecutarSQL(SentenciaSQL("INSERT INTO PERSONA (NIF) VALUES ('55555555K')"), true, true));
    EXPECT_FALSE(bd.booEjecutarListaSQL(lista, false, false));
    EXPECT_TRUE(bd.Dtb()->inTransaction());
    EXPECT_TRUE(bd.booConfirmarTransaccion());
    EXPECT_EQ(contar("SELECT count(*) FROM PERSONA WHERE NIF = '55555555K'"), 1);

    ASSERT_TRUE(bd.booIniciarTransaccion());
    EXPECT_TRUE(bd.booEjecutarSQL(SentenciaSQL("DELETE FROM PERCEPTOR"), true, true));
    bd.DeshacerTransaccion();
    EXPECT_EQ(contar("SELECT count(*) FROM PERCEPTOR"), 2);
}

// ------------------------------------------------------------------- opening

TEST_F(InterfazTest, SharedOpenOfAMissingFileAsksRetryOrCancel)
{
    const QString falta = dir.file("TRV180R15.MDB");
    ui->queueAnswer(MsgResult::Cancel);
    EXPECT_FALSE(bd.booConectar(falta, false, true, 2015));
    EXPECT_EQ(bd.Dtb(), nullptr);  // the first database was closed before
    ASSERT_EQ(ui->boxes().size(), 1);
    const auto box = ui->boxes()[0];
    EXPECT_EQ(box.title, QStringLiteral("Base de Datos"));
    EXPECT_EQ(box.icon, MsgIcon::Exclamation);
    EXPECT_EQ(box.buttons, MsgButtons::RetryCancel);
    EXPECT_EQ(box.text, "No se encuentra el archivo '" + falta + "'.");

    // Retry after the file has been put back.
    auto guion = std::make_unique<UiConAccion>();
    UiConAccion* pregunta = guion.get();
    pregunta->alPreguntar = [&] { QFile::copy(ruta, falta); };
    pregunta->queueAnswer(MsgResult::Retry);
    auto anterior = platform::setUi(std::move(guion));
    EXPECT_TRUE(bd.booConectar(falta, false, true, 0));
    platform::setUi(std::move(anterior));
    ASSERT_NE(bd.Dtb(), nullptr);
    EXPECT_EQ(bd.Dtb()->path(), falta);

    // Read-only: a write is refused.
    int32_t cod = 0;
    EXPECT_FALSE(bd.booEjecutarSQL(SentenciaSQL("DELETE FROM PERCEPTOR"), false, false, cod));
    EXPECT_EQ(cod, 3027);
}

TEST_F(InterfazTest, ClosingTwiceOrNeverOpenedIsQuiet)
{
    bd.CerrarBD();
    bd.CerrarBD();
    EXPECT_EQ(bd.Dtb(), nullptr);
    clsInterfazAlmacDAO36 nueva;
    nueva.CerrarBD();
    EXPECT_TRUE(ui->calls().isEmpty());
}

// Screens keep the address of the open database; a restore closes it and
// opens the file that took its place. The address stays the same object
// and reaches the new file; a statement of the old connection is dropped
// safely instead of running on a freed one.
TEST_F(InterfazTest, ReopeningKeepsTheSameDatabaseObject)
{
    platform::sql::Database* guardada = bd.Dtb().get();
    auto viejo = guardada->prepare("SELECT count(*) FROM PERSONA");
    ASSERT_TRUE(viejo.isValid());
    bd.CerrarBD();
    EXPECT_FALSE(bd.Dtb());
    EXPECT_FALSE(guardada->isOpen());
    EXPECT_FALSE(guardada->prepare("SELECT 1").isValid());
    EXPECT_FALSE(viejo.isValid());
    EXPECT_FALSE(viejo.next());
    // The file is replaced by a rename while closed, as a restore does.
    const QString nueva = dir.file("nueva.MDB");
    ASSERT_TRUE(crearBase(nueva, kEsquema));
    {
        platform::sql::Database d;
        ASSERT_TRUE(d.open(nueva));
        ASSERT_TRUE(d.exec("INSERT INTO PERSONA (NIF, NOMBRE) VALUES ('33333333P', 'NUEVA')"));
    }
    ASSERT_EQ(std::rename(QFile::encodeName(nueva).constData(), QFile::encodeName(ruta).constData()), 0);
    ASSERT_TRUE(bd.booConectar(ruta, false, false, 2015));
    EXPECT_EQ(bd.Dtb().get(), guardada);
    EXPECT_EQ(guardada->scalar("SELECT count(*) FROM PERSONA").toInt(), 3);
    EXPECT_TRUE(guardada->exec("UPDATE PERSONA SET NOMBRE = 'CAMBIADA' WHERE NIF = '33333333P'"));
    EXPECT_EQ(contar("SELECT count(*) FROM PERSONA WHERE NOMBRE = 'CAMBIADA'"), 1);
    // A failed open leaves no database to use, and the address still safe.
    QFile::remove(ruta);
    ui->queueAnswer(MsgResult::Cancel);
    EXPECT_FALSE(bd.booConectar(ruta, false, false, 2015));
    EXPECT_FALSE(bd.Dtb());
    EXPECT_FALSE(guardada->isOpen());
}

TEST_F(InterfazTest, ExclusiveAccessBetweenProcesses)
{
    // Ours exclusively: the other process finds it busy, also for reading.
    clsInterfazAlmacDAO36 nuestra;
    ASSERT_TRUE(nuestra.booConectar(ruta, true, false, 0));
    bd.CerrarBD();
    EXPECT_EQ(probar(ruta, "shared"), 3);
    EXPECT_EQ(probar(ruta, "exclusive"), 3);
    nuestra.CerrarBD();
    EXPECT_EQ(probar(ruta, "exclusive"), 0);

    // Theirs exclusively.
    Tenedor otro(ruta, "exclusive");
    ASSERT_TRUE(otro.listo());
    EXPECT_FALSE(nuestra.booConectar(ruta, true, true, 0));  // an exclusive open fails silently
    EXPECT_TRUE(ui->calls().isEmpty());

    ui->queueAnswer(MsgResult::Cancel);
    EXPECT_FALSE(nuestra.booConectar(ruta, false, false, 0));
    ASSERT_EQ(ui->boxes().size(), 1);
    // Each box says who holds it.
    EXPECT_EQ(ui->boxes()[0].text, "La base de datos \r\n" + ruta + "\r\nestá abierta en modo exclusivo por otro "
                                       "programa suyo ('" + otro.programa() + "').");

    ui->clear();
    ui->queueAnswer(MsgResult::Cancel);
    bool cancelado = false;
    EXPECT_FALSE(nuestra.booModoExclusivo(ruta, cancelado));  // busy and given up: never "exclusive"
    EXPECT_TRUE(cancelado);
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, QStringLiteral("Base de Datos"));
    EXPECT_EQ(ui->boxes()[0].buttons, MsgButtons::RetryCancel);
    EXPECT_EQ(ui->boxes()[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(ui->boxes()[0].text, "No se ha podido abrir la base de datos \r\n" + ruta
                                       + "\r\nporque la está usando otro programa suyo ('" + otro.programa() + "')");

    // Retry once the other process has let go.
    auto guion = std::make_unique<UiConAccion>();
    guion->alPreguntar = [&] { otro.soltar(); };
    guion->queueAnswer(MsgResult::Retry);
    auto anterior = platform::setUi(std::move(guion));
    EXPECT_TRUE(nuestra.booModoExclusivo(ruta, cancelado));
    EXPECT_FALSE(cancelado);
    platform::setUi(std::move(anterior));
    EXPECT_EQ(nuestra.Dtb(), nullptr);  // the probe leaves nothing open
    EXPECT_EQ(probar(ruta, "exclusive"), 0);
}

TEST_F(InterfazTest, ExclusiveProbeOfAFreeOrUnreadableFile)
{
    bool cancelado = true;
    const auto antes = bd.Dtb();
    EXPECT_TRUE(bd.booModoExclusivo(ruta, cancelado));
    EXPECT_FALSE(cancelado);
    EXPECT_EQ(bd.Dtb(), antes);
    EXPECT_TRUE(ui->calls().isEmpty());

    const QString basura = dir.file("BASURA.MDB");
    ASSERT_TRUE(testsupport::writeBytes(basura, QByteArray(4096, 'x')));
    ui->queueAnswer(MsgResult::Cancel);
    EXPECT_FALSE(bd.booModoExclusivo(basura, cancelado));
    EXPECT_TRUE(cancelado);
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_TRUE(ui->boxes()[0].text.startsWith("Error del motor de base de datos"));
}

// --------------------------------------------------------------------- reads

TEST_F(InterfazTest, GeneratedSelectText)
{
    data::clsSGBD sgbd;
    struct Caso {
        Coleccion campos, tablas;
        SentenciaSQL where;
        Coleccion orden;
        const char* texto;
    } casos[] = {
        {textos({"A", "B"}), textos({"T"}), {}, {}, "SELECT DISTINCT [A],[B] FROM [T]"},
        {textos({"CODIGO", "TXT_CAS"}), textos({"LISTA_MESES"}), {}, textos({"CODIGO"}),
         "SELECT DISTINCT [CODIGO],[TXT_CAS] FROM [LISTA_MESES]  ORDER BY [CODIGO]"},
        {textos({"a"}), textos({"T1", "T2"}), SentenciaSQL("[X]=?", {1}), textos({"a", "b"}),
         "SELECT DISTINCT [a] FROM [T1],[T2] WHERE [X]=? ORDER BY [a],[b]"},
    };
    for (const Caso& c : casos) EXPECT_EQ(sgbd.strConstruirSELECT(c.campos, c.tablas, c.where, c.orden).strSQL, c.texto);
    EXPECT_TRUE(ui->calls().isEmpty());

    // A name that could close its brackets early is refused.
    EXPECT_TRUE(sgbd.strConstruirSELECT(textos({"A] FROM T; --"}), textos({"T"}), {}, {}).isEmpty());
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, QStringLiteral("Lista Campos"));
}

TEST_F(InterfazTest, RecuperarDatosRowsConditionsAndOrder)
{
    auto opcion = [](const char* campo, const char* tipo, const QString& valor) {
        return v(registro({{"CAMPO", campo}, {"TIPO", tipo}, {"VALOR", valor}}));
    };
    Coleccion filas;
    filas.add(QStringLiteral("fila anterior"));
    Coleccion campos = textos({"NIF", "NOMBRE", "FECHA_ALTA"}), tablas = textos({"PERSONA"}), orden = textos({"NIF"});
    Coleccion opciones;
    ASSERT_TRUE(bd.booRecuperarDatos(campos, tablas, opciones, orden, filas));
    EXPECT_EQ(filasDe(filas), (QList<QStringList>{{"11111111H", "Ana", "2015-01-31"}, {"22222222J", "O'Brien", ""}}));

    // A quote in a text value, two conditions joined; "numerico" in lower case is a text.
    opciones.add(opcion("NOMBRE", "TXT", "O'Brien"));
    opciones.add(opcion("NIF", "numerico", "22222222J"));
    ASSERT_TRUE(bd.booRecuperarDatos(campos, tablas, opciones, orden, filas));
    EXPECT_EQ(filasDe(filas), (QList<QStringList>{{"22222222J", "O'Brien", ""}}));

    Coleccion numericas;
    numericas.add(opcion("EJERCICIO", "NUMERICO", "2015"));
    Coleccion camposP = textos({"NIF", "IMPORTE"}), tablasP = textos({"PERCEPTOR"}), sinOrden;
    platform::ScopedDecimalSeparator coma(",");
    ASSERT_TRUE(bd.booRecuperarDatos(camposP, tablasP, numericas, sinOrden, filas));
    EXPECT_EQ(filasDe(filas), (QList<QStringList>{{"11111111H", "1234,5"}}));

    // A numeric value that is not a number: no statement runs.
    numericas.add(opcion("NIF", "NUMERICO", "1 OR 1=1"));
    filas.add(QStringLiteral("queda"));
    EXPECT_FALSE(bd.booRecuperarDatos(camposP, tablasP, numericas, sinOrden, filas));
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, QStringLiteral("Construir Where"));

    // Identical rows come once; an empty field list cannot run.
    ui->clear();
    ASSERT_TRUE(bd.booEjecutarSQL(SentenciaSQL("UPDATE PERSONA SET NOMBRE = 'X'"), true, true));
    Coleccion soloNombre = textos({"NOMBRE"}), vacios;
    ASSERT_TRUE(bd.booRecuperarDatos(soloNombre, tablas, vacios, vacios, filas));
    EXPECT_EQ(filas.count(), 1);
    Coleccion ninguno;
    EXPECT_FALSE(bd.booRecuperarDatos(ninguno, tablas, vacios, vacios, filas));
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, QStringLiteral("Consulta SQL"));
}

TEST_F(InterfazTest, RecuperarDatosSQLPositionalOrIndexed)
{
    Coleccion filas;
    filas.add(QStringLiteral("anterior"));
    ASSERT_TRUE(bd.booRecuperarDatosSQL(SentenciaSQL("SELECT NIF, NOMBRE, FECHA_ALTA FROM PERSONA WHERE NIF = ?",
                                                     {QStringLiteral("11111111H")}),
                                        filas));
    ASSERT_EQ(filas.count(), 1);
    EXPECT_EQ(fila(filas, 1), (QStringList{"11111111H", "Ana", "2015-01-31"}));
    EXPECT_TRUE(col(filas.item(1))->keyAt(1).isEmpty());

    ASSERT_TRUE(bd.booRecuperarDatosSQL("SELECT NIF, NOMBRE FROM PERSONA ORDER BY NIF DESC", filas, true));
    ASSERT_EQ(filas.count(), 2);
    EXPECT_EQ(col(filas.item(1))->item("nif").toString(), QStringLiteral("22222222J"));
    EXPECT_EQ(col(filas.item(2))->item("NOMBRE").toString(), QStringLiteral("Ana"));

    ASSERT_TRUE(bd.booRecuperarDatosSQL("SELECT NIF FROM PERSONA WHERE NIF = 'nadie'", filas));
    EXPECT_EQ(filas.count(), 0);

    EXPECT_FALSE(bd.booRecuperarDatosSQL("SELECT NADA FROM PERSONA", filas));
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, QStringLiteral("Consulta SQL"));
}

TEST_F(InterfazTest, StoredQueryWithNamedParameters)
{
    auto parametro = [](const char* nombre, const QVariant& valor) {
        return v(registro({{"PARAMETRO", nombre}, {"VALOR", valor}}));
    };
    Coleccion parametros;
    parametros.add(parametro("pEJERCICIO", 2015));
    Coleccion filas;
    filas.add(QStringLiteral("anterior"));
    platform::ScopedDecimalSeparator punto(".");
    ASSERT_TRUE(bd.booObtenerDatosQuery("lista_perceptores", parametros, filas));
    ASSERT_EQ(filas.count(), 1);
    const ColeccionPtr r = col(filas.item(1));
    EXPECT_EQ(r->item("NOMBRE").toString(), QStringLiteral("  Ana  "));  // not trimmed
    EXPECT_EQ(r->item("importe").toString(), QStringLiteral("1234.5"));
    EXPECT_EQ(parametros.count(), 1);

    EXPECT_FALSE(bd.booObtenerDatosQuery("LISTA_DONANTES", parametros, filas));
    EXPECT_EQ(filas.count(), 0);
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, QStringLiteral("booObtenerDatosQuery"));
    EXPECT_EQ(ui->boxes()[0].text, QStringLiteral("No se encuentra la consulta 'LISTA_DONANTES' en la base de datos."));
}

// The stored queries are rows of the user database, a file others may write
// in a shared work folder: a stored text that would write, attach a file or
// change a setting is refused, and nothing happens.
TEST_F(InterfazTest, StoredQueryOnlyReads)
{
    const QString fuera = dir.file("fuera.db");
    const QStringList textos = {
        "DELETE FROM PERCEPTOR",
        "INSERT INTO PERSONA VALUES ('33333333P', 'X', NULL)",
        "ATTACH DATABASE '" + fuera + "' AS fuera",
        "PRAGMA foreign_keys = OFF",
        "DROP TABLE PERCEPTOR",
        "WITH x AS (SELECT 1) DELETE FROM PERCEPTOR",
    };
    for (const QString& texto : textos) {
        SCOPED_TRACE(texto.toStdString());
        ASSERT_TRUE(bd.Dtb()->exec("INSERT OR REPLACE INTO CONSULTAS VALUES ('PLANTADA', ?)", {texto}));
        ui->clear();
        Coleccion filas;
        EXPECT_FALSE(bd.booObtenerDatosQuery("PLANTADA", Coleccion(), filas));
        EXPECT_EQ(ui->boxes().size(), 1);
    }
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PERCEPTOR"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PERSONA"), 2);
    EXPECT_EQ(contar("PRAGMA foreign_keys"), 1);
    EXPECT_FALSE(QFileInfo::exists(fuera));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM pragma_database_list"), 1);
}

TEST_F(InterfazTest, CargarColeccionKeysByNameAndLimits)
{
    Coleccion filas;
    ASSERT_TRUE(bd.booCargarColeccion(filas, "SELECT nif, NOMBRE FROM PERSONA ORDER BY NIF", 0));
    ASSERT_EQ(filas.count(), 2);
    EXPECT_EQ(col(filas.item(1))->keyAt(1), QStringLiteral("NIF"));
    EXPECT_EQ(col(filas.item(1))->item("NOMBRE").toString(), QStringLiteral("  Ana  "));
    ASSERT_TRUE(bd.booCargarColeccion(filas, "SELECT NIF FROM PERSONA", 1));
    EXPECT_EQ(filas.count(), 1);
    ASSERT_TRUE(bd.booCargarColeccion(filas, SentenciaSQL("SELECT NIF FROM PERSONA WHERE NOMBRE = ?", {"O'Brien"}), 0));
    ASSERT_EQ(filas.count(), 1);
    EXPECT_EQ(col(filas.item(1))->item("NIF").toString(), QStringLiteral("22222222J"));
}

// ------------------------------------------------------ what stops a store

namespace {

// Another program in the middle of a change of its own, between its BEGIN
// IMMEDIATE and its end, which comes when the test ends it: as this process,
// or as a member of the group (1 or 2).
class CambioDePython : public testsupport::OtroProgramaQueRetiene {
public:
    explicit CambioDePython(const QString& ruta, int miembro = 0)
        : OtroProgramaQueRetiene(ruta, QStringLiteral("BEGIN IMMEDIATE;INSERT INTO PERSONA (NIF) VALUES ('99999999R')"),
                                 QStringLiteral("ROLLBACK"), miembro)
    {
    }
};

} // namespace

// A store that finds the database held by another program's change asks
// whether to try again, as an open that finds it held does, naming who
// holds it; given up, nothing is stored and no other box follows; tried
// again once that change has ended, it stores.
TEST_F(InterfazTest, GrabacionConLaBaseOcupadaPreguntaSiReintentarYDiceQuienLaTiene)
{
    const QString rutaMotor = bd.Dtb()->path();
    data::ListaSentencias lista;
    lista.add(SentenciaSQL("INSERT INTO PERSONA (NIF) VALUES ('33333333P')"));
    {
        CambioDePython otro(ruta);
        ASSERT_TRUE(otro.listo());
        const QString texto = "No se ha podido grabar en la base de datos \r\n" + rutaMotor
                              + "\r\nporque en este momento la está cambiando otro programa suyo ('" + otro.programa()
                              + "'). Pulse Reintentar cuando termine, o Cancelar para no grabar.";
        for (int vez = 0; vez < 2; ++vez) {
            SCOPED_TRACE(vez == 0 ? "a transaction of the caller" : "a list of statements");
            ui->clear();
            ui->queueAnswer(MsgResult::Cancel);
            int32_t cod = 0;
            const bool grabado =
                vez == 0 ? bd.booIniciarTransaccion()
                         : bd.booEjecutarListaSQL(lista, true, true, cod);
            EXPECT_FALSE(grabado);
            ASSERT_EQ(ui->boxes().size(), 1);
            EXPECT_EQ(ui->boxes()[0].title, QStringLiteral("Base de Datos"));
            EXPECT_EQ(ui->boxes()[0].buttons, MsgButtons::RetryCancel);
            EXPECT_EQ(ui->boxes()[0].icon, MsgIcon::Exclamation);
            EXPECT_EQ(ui->boxes()[0].text, texto);
            EXPECT_FALSE(bd.Dtb()->inTransaction());
        }
        // Tried again once the other program has ended its change.
        auto guion = std::make_unique<UiConAccion>();
        UiConAccion* pregunta = guion.get();
        pregunta->alPreguntar = [&] { otro.terminar(); };
        pregunta->queueAnswer(MsgResult::Retry);
        auto anterior = platform::setUi(std::move(guion));
        EXPECT_TRUE(bd.booEjecutarListaSQL(lista, true, true));
        ASSERT_EQ(pregunta->boxes().size(), 1);
        EXPECT_EQ(pregunta->boxes()[0].text, texto);
        platform::setUi(std::move(anterior));
    }
    EXPECT_EQ(contar("SELECT count(*) FROM PERSONA WHERE NIF = '33333333P'"), 1);
    EXPECT_EQ(contar("SELECT count(*) FROM PERSONA WHERE NIF = '99999999R'"), 0);
}

using testsupport::misCerrojos;

// A COMMIT that finds another copy reading past the wait (a colleague's
// backup reading the whole file) keeps its transaction and its locks while
// the box asks: a second writer (another program) that tries to store while
// the box is shown is refused, and Reintentar then stores, the file whole.
TEST_F(InterfazTest, CommitOcupadoConservaSusCerrojosMientrasPregunta)
{
    const QString py = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (py.isEmpty()) GTEST_SKIP() << "python3 is missing";
    ASSERT_TRUE(bd.booIniciarTransaccion());
    ASSERT_TRUE(bd.booEjecutarSQL(SentenciaSQL("INSERT INTO PERSONA (NIF) VALUES ('33333333P')"), true, true));
    testsupport::OtroProgramaQueRetiene lector(ruta, QStringLiteral("BEGIN;SELECT count(*) FROM PERSONA"),
                                              QStringLiteral("COMMIT"));
    ASSERT_TRUE(lector.listo());
    const QStringList antes = misCerrojos();
    QStringList enLaCaja;
    QString otro;
    auto guion = std::make_unique<UiConAccion>();
    UiConAccion* pregunta = guion.get();
    QStringList trasMirar;
    pregunta->alPreguntar = [&] {
        enLaCaja = misCerrojos();
        // The other boxes' looks leave them too.
        data::motor::strTextoAbiertaPorOtro(ruta, true);
        data::motor::strTextoOcupada(ruta);
        data::motor::strMotivoJunto(ruta);
        trasMirar = misCerrojos();
        QProcess escritor;
        escritor.start(py, {QStringLiteral("-c"),
                            QStringLiteral("import sqlite3, sys\n"
                                           "c = sqlite3.connect(sys.argv[1], isolation_level=None, timeout=0.2)\n"
                                           "try:\n"
                                           "    c.execute('BEGIN IMMEDIATE')\n"
                                           "    c.execute(\"INSERT INTO PERSONA (NIF) VALUES ('44444444A')\")\n"
                                           "    c.execute('COMMIT')\n"
                                           "    print('grabado')\n"
                                           "except sqlite3.Error as e:\n"
                                           "    print('error: ' + str(e))\n"),
                            ruta});
        escritor.waitForFinished(testsupport::kPlazoMs);
        otro = QString::fromUtf8(escritor.readAllStandardOutput()).trimmed();
        lector.terminar();
    };
    pregunta->queueAnswer(MsgResult::Retry);
    auto anterior = platform::setUi(std::move(guion));
    EXPECT_TRUE(bd.booConfirmarTransaccion());
    ASSERT_EQ(pregunta->boxes().size(), 1);
    EXPECT_TRUE(pregunta->boxes()[0].text.startsWith("No se ha podido grabar en la base de datos"))
        << pregunta->boxes()[0].text.toStdString();
    platform::setUi(std::move(anterior));
    // While the box was shown the store held the locks it held before and
    // the pending lock its COMMIT took (the reserved byte with it).
    ASSERT_EQ(antes.size(), 2);
    ASSERT_TRUE(antes[1].endsWith(" 1073741825 1073741825")) << antes.join('\n').toStdString();
    QStringList esperado = antes;
    esperado[1].replace(" 1073741825 1073741825", " 1073741824 1073741825");
    EXPECT_EQ(enLaCaja, esperado);
    EXPECT_EQ(trasMirar, esperado);
    EXPECT_EQ(otro, "error: database is locked");
    EXPECT_EQ(testsupport::strConsultaPython(ruta, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(testsupport::strConsultaPython(ruta, "SELECT count(*) FROM PERSONA WHERE NIF = '33333333P'"), "1");
    EXPECT_EQ(testsupport::strConsultaPython(ruta, "SELECT count(*) FROM PERSONA WHERE NIF = '44444444A'"),
              otro == "grabado" ? "1" : "0");
}

namespace {

// A work folder of the group (setgid 2770) holding member 1's database of
// the group, with the mode given; in WAL mode, where asked, with no -wal
// beside it.
struct BaseDelGrupo {
    testsupport::TempDir dir;
    QString ruta;
    bool hecha = false;
    BaseDelGrupo(mode_t modo, bool wal)
    {
        ::chmod(QFile::encodeName(dir.path()).constData(), 0711);
        const QString trabajo = dir.file("trabajo");
        ruta = trabajo + "/TRV180W15.MDB";
        const gid_t grupo = testsupport::gidGrupoCompartido();
        if (!QDir().mkpath(trabajo) || ::chown(QFile::encodeName(trabajo).constData(), 0, grupo) != 0
            || ::chmod(QFile::encodeName(trabajo).constData(), 02770) != 0 || !crearBase(ruta, kEsquema))
            return;
        if (wal) {
            // The file keeps the mode once its last connection has gone.
            platform::sql::Database db;
            if (!db.open(ruta) || db.scalar("PRAGMA journal_mode=WAL").toString() != "wal") return;
        }
        hecha = ::chown(QFile::encodeName(ruta).constData(), testsupport::uidMiembro(1), grupo) == 0
                && ::chmod(QFile::encodeName(ruta).constData(), modo) == 0;
    }
};

// Member 1 opens the database for writing and gives up at the first box:
// "1" or "0" for opened, then the boxes' texts, " | " between them.
testsupport::ResultadoHijo aperturaDelMiembro1(const QString& ruta)
{
    return testsupport::ejecutarComoMiembro(1, 022, [&] {
        platform::ScopedRecordingUi ui;
        ui->queueAnswer(MsgResult::Cancel);
        clsInterfazAlmacDAO36 bd;
        const bool abierta = bd.booConectar(ruta, false, false, 2015);
        return QString::number(abierta) + " | " + ui->boxTexts().join(" | ");
    });
}

} // namespace

// Another member of the group (a uid of its own) holds the shared database
// with python's sqlite3 module, for a change of its own or only reading it
// (a read transaction, which keeps a commit out as well): the member whose
// store finds it busy is asked whether to try again, told that user's name
// and program and what it does, not "otro programa suyo".
TEST(InterfazCompartida, BaseOcupadaPorOtroMiembroDiceQuien)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    struct Caso {
        const char* nombre;
        const char* sentencias;
        const char* hace;
    };
    const Caso casos[] = {
        {"a change", "BEGIN IMMEDIATE;INSERT INTO PERSONA (NIF) VALUES ('99999999R')", "cambiando"},
        {"a read transaction", "BEGIN;SELECT * FROM PERSONA", "leyendo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const BaseDelGrupo g(0660, false);
        ASSERT_TRUE(g.hecha);
        const QString& ruta = g.ruta;
        testsupport::OtroProgramaQueRetiene otro(ruta, c.sentencias, "ROLLBACK", 2);
        ASSERT_TRUE(otro.listo());
        const QString programa = otro.programa();
        const testsupport::ResultadoHijo r = testsupport::ejecutarComoMiembro(1, 022, [&] {
            platform::ScopedRecordingUi ui;
            clsInterfazAlmacDAO36::setEsperaBloqueoMs(100);
            clsInterfazAlmacDAO36 bd;
            if (!bd.booConectar(ruta, false, false, 2015)) return QStringLiteral("sin abrir");
            data::ListaSentencias lista;
            lista.add(SentenciaSQL("INSERT INTO PERSONA (NIF) VALUES ('33333333P')"));
            ui->queueAnswer(MsgResult::Cancel);
            int32_t cod = 0;
            const bool grabado = bd.booEjecutarListaSQL(lista, true, true, cod);
            QStringList visto{QString::number(grabado), bd.Dtb()->path()};
            for (const auto& caja : ui->boxes()) visto << caja.text;
            return visto.join(" | ");
        });
        otro.terminar();
        ASSERT_TRUE(r.booTerminado) << r.strFallo.toStdString();
        const QStringList visto = r.strSalida.split(" | ");
        ASSERT_EQ(visto.size(), 3) << r.strSalida.toStdString();
        EXPECT_EQ(visto[0], "0");
        EXPECT_EQ(visto[2], "No se ha podido grabar en la base de datos \r\n" + visto[1]
                                + "\r\nporque en este momento la está " + c.hace + " el usuario '"
                                + platform::trust::userName(testsupport::uidMiembro(2)) + "' (con el programa '"
                                + programa + "'). Pulse Reintentar cuando termine, o Cancelar para no grabar.");
    }
}

// A database in WAL mode (no `-wal` beside it now) only its owner may write,
// and a `-shm` the other member put beside it, which the engine may not
// take for its own, readable or not (0600): the owner's open is refused, and
// the box says whose the file is and which it is, an index and no change of
// anyone's, never "otro usuario" nor a change half done, and, nobody having
// the database open, to remove it; removed as the box says, the database
// opens whole.
TEST(InterfazCompartida, ShmDeOtroMiembroSeDiceDeQuien)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    for (const mode_t modo : {mode_t(0644), mode_t(0600)}) {
        SCOPED_TRACE(modo == 0600 ? "0600" : "0644");
        const BaseDelGrupo g(0640, true);
        ASSERT_TRUE(g.hecha);
        const QString& ruta = g.ruta;
        ASSERT_FALSE(QFileInfo::exists(ruta + "-wal"));
        const QString shm = ruta + "-shm";
        ASSERT_EQ(testsupport::ejecutarComoMiembro(2, 022, [&] {
                      QFile f(shm);
                      return f.open(QIODevice::WriteOnly) && f.write(QByteArray(32768, 's')) == 32768
                                     && f.setPermissions(QFileDevice::Permissions(modo == 0600 ? 0x6000 : 0x6444))
                                 ? QString()
                                 : f.errorString();
                  }).strSalida,
                  "");
        const testsupport::ResultadoHijo r = aperturaDelMiembro1(ruta);
        ASSERT_TRUE(r.booTerminado) << r.strFallo.toStdString();
        // Not a change of anyone's: what it is, whose, and who may take it away.
        const QString otro = platform::trust::userName(testsupport::uidMiembro(2));
        const QString motivo =
            modo == 0600 ? QString::fromUtf8("en '%1' hay un fichero del usuario '%2' que usted no puede leer: es el "
                                             "índice de los cambios de la base de datos (modo WAL), no un cambio, pero "
                                             "sin poder leerlo el motor no abre la base de datos mientras esté ahí")
                         : QString::fromUtf8("en '%1' hay un fichero del usuario '%2' que puede haber escrito quien no "
                                             "puede escribir en la base de datos, así que el motor no lo toma por el "
                                             "índice de sus cambios (modo WAL) ni abre la base de datos mientras esté "
                                             "ahí");
        EXPECT_EQ(r.strSalida, QString::fromUtf8("0 | No se puede abrir la base de datos '%1': %2. Solo puede quitarse "
                                                 "sin dañar la base de datos mientras nadie la tenga abierta, y ahora "
                                                 "nadie la tiene. Quítelo (rm '%3'), o pida al usuario '%4' o al "
                                                 "administrador que lo quite, y vuelva a intentarlo.")
                                   .arg(ruta, motivo.arg(shm, otro), shm, otro));
        EXPECT_EQ(QFileInfo(shm).size(), 32768);
        ASSERT_EQ(testsupport::ejecutarComoMiembro(1, 022, [&] {
                      return QFile::remove(shm) ? QString() : QStringLiteral("sin quitar");
                  }).strSalida,
                  "");
        EXPECT_EQ(aperturaDelMiembro1(ruta).strSalida, "1 | ");
        EXPECT_EQ(testsupport::strConsultaPython(ruta, "PRAGMA integrity_check"), "ok");
    }
}

// Something put at the journal's name while the database is open, which is
// no journal: the store is refused with a box that says what stands there,
// whose it is and what to do, never in the engine's words alone.
TEST_F(InterfazTest, LoQueHayEnElNombreDelDiarioSeDiceComoLoQueEs)
{
    const QString diario = ruta + "-journal";
    const QString otro = dir.file("OTRO.MDB");
    ASSERT_TRUE(QFile::copy(ruta, otro));
    const QString usuario = platform::trust::userName(::geteuid());
    struct Caso {
        const char* nombre;
        std::function<bool()> poner;
        const char* que;
        const char* quitar;
    } casos[] = {
        {"a link", [&] { return QFile::link(otro, diario); }, "un enlace simbólico", "Es suyo: quítelo (rm '%1')"},
        {"a folder", [&] { return QDir().mkdir(diario); }, "una carpeta", "Es suya: quítela (rm -r '%1')"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ui->clear();
        ASSERT_TRUE(c.poner());
        EXPECT_FALSE(bd.booEjecutarSQL(SentenciaSQL("INSERT INTO PERSONA (NIF) VALUES ('33333333P')"), true, true));
        ASSERT_EQ(ui->boxes().size(), 1);
        EXPECT_EQ(ui->boxes()[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(ui->boxes()[0].text,
                  QString::fromUtf8("No se puede grabar en la base de datos '%1': en '%2', donde el motor de la base de "
                                    "datos guarda los cambios que tiene a medias, hay %3 del usuario '%4'; no es "
                                    "ningún cambio a medias, así que no lo deshace volver a iniciar ningún programa. "
                                    "%5, y vuelva a intentarlo.")
                      .arg(bd.Dtb()->path(), bd.Dtb()->path() + "-journal", QString::fromUtf8(c.que), usuario,
                           QString::fromUtf8(c.quitar).arg(bd.Dtb()->path() + "-journal")));
        QFileInfo(diario).isDir() ? QDir(diario).removeRecursively() : QFile::remove(diario);
        EXPECT_EQ(contar("SELECT count(*) FROM PERSONA WHERE NIF = '33333333P'"), 0);
    }
    // Found when the database is opened: the open's box says it too.
    const QString rutaMotor = bd.Dtb()->path();
    bd.CerrarBD();
    ASSERT_TRUE(QFile::link(otro, diario));
    ui->clear();
    ui->queueAnswer(MsgResult::Cancel);
    EXPECT_FALSE(bd.booConectar(ruta, false, false, 2015));
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].buttons, MsgButtons::RetryCancel);
    EXPECT_EQ(ui->boxes()[0].text,
              QString::fromUtf8("No se puede abrir la base de datos '%1': en '%2', donde el motor de la base de datos "
                                "guarda los cambios que tiene a medias, hay un enlace simbólico del usuario '%3'; no es "
                                "ningún cambio a medias, así que no lo deshace volver a iniciar ningún programa. Es "
                                "suyo: quítelo (rm '%2'), y vuelva a intentarlo.")
                  .arg(ruta, ruta + "-journal", usuario));
    QFile::remove(diario);
    EXPECT_TRUE(bd.booConectar(ruta, false, false, 2015)) << rutaMotor.toStdString();
}

// What stands at the journal's name and no start undoes, put there by the
// other member in a sticky group folder: a journal naming a super-journal
// outside the folder (the other member may write the database), and a
// blank journal, as another program's persistent journal leaves one, of a
// member outside the trust rule (the database only its owner may write).
// The owner's open is refused, and the box says what stands there, whose it
// is, that removing it ends it, and who may: in a sticky folder, its owner
// or the folder's.
TEST(InterfazCompartida, LoQueNingunArranqueDeshaceSeDiceYQuienPuedeQuitarlo)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    struct Caso {
        const char* nombre;
        mode_t bd;  // 0640: the other member may not write it
    };
    const QString super = testsupport::testRoot() + "/OTRA.MDB-mj0123AB9C1";
    const Caso casos[] = {
        {"a foreign super-journal's name", 0660},
        {"a blank journal outside the trust rule", 0640},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const bool blanco = c.bd == 0640;
        testsupport::TempDir dir;
        ::chmod(QFile::encodeName(dir.path()).constData(), 0711);
        const QString trabajo = dir.file("trabajo");
        const QString ruta = trabajo + "/TRV180W15.MDB";
        const gid_t grupo = testsupport::gidGrupoCompartido();
        ASSERT_TRUE(QDir().mkpath(trabajo));
        ASSERT_EQ(::chown(QFile::encodeName(trabajo).constData(), 0, grupo), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(trabajo).constData(), 03770), 0);
        ASSERT_TRUE(crearBase(ruta, kEsquema));
        ASSERT_EQ(::chown(QFile::encodeName(ruta).constData(), testsupport::uidMiembro(1), grupo), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(ruta).constData(), c.bd), 0);
        const QString diario = ruta + "-journal";
        const QByteArray bytes = blanco ? QByteArray(4096, '\0') : testsupport::diarioConSuperDiario(ruta, super.toUtf8());
        ASSERT_FALSE(bytes.isEmpty());
        ASSERT_EQ(testsupport::ejecutarComoMiembro(2, 022, [&] {
                      return testsupport::writeBytes(diario, bytes) ? QString() : QStringLiteral("no escrito");
                  }).strSalida,
                  "");
        const QByteArray antes = testsupport::readBytes(ruta);
        const testsupport::ResultadoHijo r = aperturaDelMiembro1(ruta);
        ASSERT_TRUE(r.booTerminado) << r.strFallo.toStdString();
        const QString otro = platform::trust::userName(testsupport::uidMiembro(2));
        const QString motivo =
            blanco ? QString::fromUtf8("en '%1' hay un diario sin ningún cambio del usuario '%2', que puede haber "
                                       "escrito quien no puede escribir en la base de datos, así que el motor no lo "
                                       "usa ni abre la base de datos mientras esté ahí")
                         .arg(diario, otro)
                   : QString::fromUtf8("en '%1' hay un diario del usuario '%2' que nombra el superdiario '%3', que no "
                                       "es de esta base de datos, así que no lo deshace volver a iniciar ningún programa")
                         .arg(diario, otro, super);
        EXPECT_EQ(r.strSalida,
                  QString::fromUtf8("0 | No se puede abrir la base de datos '%1': %2. Pida al usuario '%3', o al dueño "
                                    "de la carpeta ('%4'), o al administrador que lo quite (rm '%5'), y vuelva a "
                                    "intentarlo.")
                      .arg(ruta, motivo, otro, platform::trust::userName(0), diario));
        EXPECT_TRUE(testsupport::readBytes(ruta) == antes);
        EXPECT_TRUE(testsupport::readBytes(diario) == bytes);
    }
}
