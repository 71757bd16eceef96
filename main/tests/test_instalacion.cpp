// Installation: the first-run choice and the user database's version, on
// real SQLite files.

#include "CarpetaPrograma.h"

#include "shell/ClsConfInstalacion.h"
#include "backup/ClsConversionBD.h"

#include "platform/RecordingUi.h"
#include "platform/SqlEngine.h"
#include "platform/Trust.h"
#include "platform/testsupport/CambioAMedias.h"
#include "platform/testsupport/DisenoAnterior.h"
#include "platform/testsupport/Esperas.h"
#include "platform/testsupport/SinPrivilegios.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

using shell::ClsConfInstalacion;
using backup::ClsConversionBD;

namespace {

void ejecutar(const QString& bd, const QString& sql)
{
    platform::sql::Database d;
    ASSERT_TRUE(d.open(bd, platform::sql::OpenMode::Shared));
    ASSERT_TRUE(d.execScript(sql)) << d.lastError().message.toStdString();
}

QString valor(const QString& bd, const QString& sql)
{
    platform::sql::Database d;
    if (!d.open(bd, platform::sql::OpenMode::ReadOnly)) return "<sin abrir>";
    return d.scalar(sql).toString();
}

void version(const QString& bd, int numero)
{
    ejecutar(bd, numero == 0 ? QString("DELETE FROM T_VERSION;")
                             : QString("DELETE FROM T_VERSION; INSERT INTO T_VERSION VALUES (%1);").arg(numero));
}

struct Instalacion {
    CarpetaPrograma prog;
    ClsConversionBD conv;
    ClsConfInstalacion conf;
    int preguntasRed = 0;
    QStringList carpetas;  // answers of the folder dialog; empty = cancel

    Instalacion()
    {
        // The converter knows every table of the layout (stored queries
        // aside); only PERSONAS is carried over in these tests.
        platform::sql::Database plantilla;
        if (plantilla.open(prog.file("TRV180W15VB.MDB"), platform::sql::OpenMode::ReadOnly))
            for (const QString& t : plantilla.tables())
                if (t != "CONSULTAS") conv.booAgregarTabla(t, t == "PERSONAS");
        conf.strBDVacia = "TRV180W15VB.MDB";
        conf.clsConverBD = &conv;
        conf.StrFicheroINI = prog.ini();
        conf.AgregarArchivosRed(prog.file("TRV180W15.MDB"), "BD_ESCRITURA");
        conf.AgregarArchivosRed(prog.file("TRV180N15.MDB"), "");
        conf.dialogos.booPreguntarRed = [this] { return ++preguntasRed == 1 && !carpetas.isEmpty(); };
        conf.dialogos.booPedirCarpeta = [this](QString& ruta) {
            if (carpetas.isEmpty()) return false;
            ruta = carpetas.takeFirst();
            return true;
        };
        prog.escribirIni("Instalacion", "PrimeraVez", "N");
    }
    QString usuario() const { return prog.datos("TRV180W15.MDB"); }
};

} // namespace

TEST(VersionBD, Parejas)
{
    struct Caso {
        int plantilla;
        int usuario;
        bool ok;
        bool actualiza;
        const char* caja;
    };
    const Caso casos[] = {
        {5, 4, true, true, nullptr},
        {4, 5, false, false, "Está trabajando con una versión de programa inferior, debe instalarse la versión superior"},
        {5, 5, true, false, nullptr},
        {0, 4, false, false, "La versión de base de datos de escritura no es valida : 0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("%1/%2").arg(c.plantilla).arg(c.usuario).toStdString());
        Instalacion i;
        ASSERT_TRUE(QFile::copy(i.prog.file("TRV180W15VB.MDB"), i.usuario()));
        version(i.usuario(), c.usuario);
        ejecutar(i.usuario(), "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'ZELVORA SL');");
        version(i.prog.file("TRV180W15VB.MDB"), c.plantilla);
        ejecutar(i.prog.file("TRV180W15VB.MDB"), "ALTER TABLE PERSONAS ADD COLUMN NUEVA TEXT DEFAULT 'n';");
        platform::ScopedRecordingUi ui;
        EXPECT_EQ(i.conf.booCompletarInstalacion(), c.ok);
        if (c.caja) {
            ASSERT_EQ(ui->boxes().size(), 1);
            EXPECT_EQ(ui->boxes().first().text, QString::fromUtf8(c.caja));
            EXPECT_EQ(ui->boxes().first().title, "ZKQ");
        } else {
            EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
        }
        EXPECT_EQ(valor(i.usuario(), "SELECT NOMBRE FROM PERSONAS"), "ZELVORA SL");
        EXPECT_EQ(valor(i.usuario(), "SELECT MAX(NUMERO) FROM T_VERSION").toInt(),
                  c.actualiza ? c.plantilla : c.usuario);
        EXPECT_EQ(valor(i.usuario(), "SELECT COUNT(*) FROM pragma_table_info('PERSONAS') WHERE name='NUEVA'"),
                  c.actualiza ? "1" : "0");
        // The old file is kept beside the upgraded one; no temporary is left.
        EXPECT_EQ(QFileInfo::exists(i.usuario() + ".ANTERIOR"), c.actualiza);
        if (c.actualiza) {
            EXPECT_EQ(valor(i.usuario() + ".ANTERIOR", "SELECT MAX(NUMERO) FROM T_VERSION").toInt(), c.usuario);
        }
        EXPECT_TRUE(QDir(i.prog.trabajo()).entryList({"ZKQ*"}).isEmpty());
    }
}

// Another copy at work on the folder (a colleague's, maybe of the older
// version) keeps the user database open, and would go on storing into the
// old file, unseen, once the upgraded one took its name: the upgrade is
// refused at once, said once, the file untouched. Once that copy has
// ended, the next start upgrades.
TEST(VersionBD, OtraCopiaEnMarchaAplazaLaActualizacion)
{
    Instalacion i;
    ASSERT_TRUE(QFile::copy(i.prog.file("TRV180W15VB.MDB"), i.usuario()));
    version(i.usuario(), 4);
    ejecutar(i.usuario(), "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'ZELVORA SL');");
    version(i.prog.file("TRV180W15VB.MDB"), 5);
    const QString red = i.prog.datos("TRV180N15.MDB");
    ASSERT_TRUE(QFile::copy(i.prog.file("TRV180N15.MDB"), red));
    QProcess otra;
    otra.start(QStringLiteral(ZKQ_RED_PROBE), {i.prog.datos("_Usuarios"), red, "shared"});
    ASSERT_TRUE(otra.waitForStarted(testsupport::kPlazoMs));
    while (!otra.canReadLine()) ASSERT_TRUE(otra.waitForReadyRead(testsupport::kPlazoMs));
    ASSERT_TRUE(otra.readLine().startsWith("LISTO")) << otra.readAllStandardError().toStdString();
    struct stat antes {}, despues {};
    ASSERT_EQ(::stat(QFile::encodeName(i.usuario()).constData(), &antes), 0);
    {
        platform::ScopedRecordingUi ui;
        EXPECT_FALSE(i.conf.booCompletarInstalacion());
        ASSERT_EQ(ui->boxes().size(), 1) << ui->boxTexts().join(" | ").toStdString();
        EXPECT_EQ(ui->boxes().first().text,
                  QString::fromUtf8("No se ha podido adaptar la base de datos del programa '%1' a esta versión: otro "
                                    "usuario está trabajando con ella. Los datos del programa siguen como estaban. "
                                    "Vuelva a iniciar el programa cuando los demás usuarios lo hayan cerrado.")
                      .arg(i.usuario()));
    }
    ASSERT_EQ(::stat(QFile::encodeName(i.usuario()).constData(), &despues), 0);
    EXPECT_EQ(despues.st_ino, antes.st_ino);
    EXPECT_EQ(valor(i.usuario(), "SELECT MAX(NUMERO) FROM T_VERSION"), "4");
    EXPECT_FALSE(QFileInfo::exists(i.usuario() + ".ANTERIOR"));

    otra.closeWriteChannel();
    ASSERT_TRUE(otra.waitForFinished(testsupport::kPlazoMs));
    EXPECT_EQ(otra.exitCode(), 0);
    platform::ScopedRecordingUi ui;
    EXPECT_TRUE(i.conf.booCompletarInstalacion()) << ui->boxTexts().join(" | ").toStdString();
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
    EXPECT_EQ(valor(i.usuario(), "SELECT MAX(NUMERO) FROM T_VERSION"), "5");
    EXPECT_EQ(valor(i.usuario(), "SELECT NOMBRE FROM PERSONAS"), "ZELVORA SL");
}

// The start-up upgrade of a user database made from the template, whose
// converter carries over every table that holds the user's data.
void prepararBaseAMejorar(Instalacion& i, ClsConversionBD& conv)
{
    for (const char* t : {"PERSONAS", "PRESENTADOR", "DECLARANTE", "PERCEPTOR", "DECLARACION_115", "M10I",
                          "MARCAS_IMPORTACION", "DA_PERSONAS", "DA_RECTIFICACION", "DA_RECURSO", "DA_REQUERIMIENTO"})
        conv.booAgregarTabla(t, true);
    for (const char* t : {"LISTA_PERIODOS", "T_DESTINOS", "T_MODALIDAD", "T_VERSION", "DA_LISTA_PERIODOS"})
        conv.booAgregarTabla(t, false);
    i.conf.clsConverBD = &conv;
    ASSERT_TRUE(QFile::copy(i.prog.file("TRV180W15VB.MDB"), i.usuario()));
    QFile(i.usuario()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

// A database of the layout before the recipient list read its lines in name
// order by index (no name kept with the line, the view joining the persons)
// comes out of the start-up upgrade with the names in its lines, the index
// and the triggers that keep them.
TEST(VersionBD, BaseAnteriorTomaLosNombresDeLasLineasYSuIndice)
{
    Instalacion i;
    ClsConversionBD conv;
    ASSERT_NO_FATAL_FAILURE(prepararBaseAMejorar(i, conv));
    ejecutar(i.usuario(),
             "DROP TRIGGER PERCEPTOR_NOMBRE_ALTA; DROP TRIGGER PERCEPTOR_NOMBRE_CAMBIO; DROP TRIGGER PERSONAS_NOMBRE_ALTA;"
             "DROP TRIGGER PERSONAS_NOMBRE_CAMBIO; DROP INDEX PERCEPTOR_NOMBRE; DROP INDEX PERCEPTOR_NIF;"
             "DROP VIEW LST03; CREATE VIEW LST03 AS SELECT R.NIFPERC AS C020_NIF_PERCEPTOR, P.NOMBRE AS C050_NOMBRE "
             "FROM PERCEPTOR R LEFT JOIN PERSONAS P ON P.NIF = R.NIFPERC;"
             "ALTER TABLE PERCEPTOR DROP COLUMN NOMBRE_PERC; DELETE FROM T_VERSION WHERE NUMERO > 2;"
             "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('B48000004', 'ZELVORA ASESORES SL'), ('12345678Z', 'GARCIA "
             "LOPEZ JUAN'), ('87654321X', NULL);"
             "INSERT INTO DECLARANTE (NIF, EJERCICIO) VALUES ('B48000004', 2015);"
             "INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC) VALUES ('B48000004', 1, '12345678Z'), "
             "('B48000004', 2, '87654321X'), ('B48000004', 3, '12345678Z');");
    const QString antes = valor(i.usuario(), "SELECT MAX(NUMERO) FROM T_VERSION");
    platform::ScopedRecordingUi ui;
    ASSERT_TRUE(i.conf.booCompletarInstalacion()) << ui->boxTexts().join(" | ").toStdString();
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
    EXPECT_LT(antes.toInt(), valor(i.usuario(), "SELECT MAX(NUMERO) FROM T_VERSION").toInt());
    EXPECT_EQ(valor(i.usuario(), "SELECT group_concat(coalesce(NOMBRE_PERC, '-'), '|') FROM (SELECT NOMBRE_PERC FROM "
                                 "PERCEPTOR ORDER BY NUM_PERCEPCION)"),
              "GARCIA LOPEZ JUAN|-|GARCIA LOPEZ JUAN");
    EXPECT_EQ(valor(i.usuario(), "SELECT group_concat(name, ' ') FROM (SELECT name FROM sqlite_schema WHERE name IN "
                                 "('PERCEPTOR_NOMBRE', 'PERSONAS_NOMBRE_CAMBIO') ORDER BY name)"),
              "PERCEPTOR_NOMBRE PERSONAS_NOMBRE_CAMBIO");
    ejecutar(i.usuario(), "UPDATE PERSONAS SET NOMBRE = 'GARCIA LOPEZ JUANA' WHERE NIF = '12345678Z';");
    EXPECT_EQ(valor(i.usuario(), "SELECT C050_NOMBRE FROM LST03 WHERE C110_NUM_PERCEPCION = 3"), "GARCIA LOPEZ JUANA");
}

// The lines of the declarant in each indexed order of the recipient list,
// both ways, as their line numbers.
QString ordenesLista(const QString& bd)
{
    QStringList r;
    for (const char* c : testsupport::kOrdenesLista)
        for (const char* sentido : {" ASC", " DESC"})
            r << valor(bd, QString("SELECT group_concat(C110_NUM_PERCEPCION, ',') FROM (SELECT C110_NUM_PERCEPCION FROM "
                                   "LST03 WHERE C030_NIF_DECLARANTE = 'B48000004' ORDER BY %1%2, C020_NIF_PERCEPTOR, "
                                   "C010_COD_REPRESENTADO, C110_NUM_PERCEPCION, C030_NIF_DECLARANTE)")
                               .arg(c, sentido));
    return r.join(" | ");
}

// The indexes and triggers of a database and its recipient lines' table,
// as their text.
QString objetosBD(const QString& bd)
{
    return valor(bd, "SELECT group_concat(type || '|' || name || '|' || ifnull(sql, ''), '\n') FROM (SELECT * FROM "
                     "sqlite_schema WHERE type IN ('index', 'trigger') OR name = 'PERCEPTOR' ORDER BY type, name)");
}

// A database of the layout before the list had an index for each of its
// orders comes out of the start-up upgrade with the template's indexes and
// triggers, its lines in the same order in each.
TEST(VersionBD, BaseDelDisenoAnteriorTomaLosIndicesDeCadaOrden)
{
    Instalacion i;
    ClsConversionBD conv;
    ASSERT_NO_FATAL_FAILURE(prepararBaseAMejorar(i, conv));
    ejecutar(i.usuario(), testsupport::kVolverAlDiseno3);
    // Lines with equal, null and distinct values in every sorted column.
    QString lineas;
    for (int n = 1; n <= 12; ++n)
        lineas += QString("%1('B48000004', %2, '1000000%3A', '%4', %5, %6, %7, %8, %9, %10)")
                      .arg(n > 1 ? "," : "")
                      .arg(20 - n)
                      .arg(n % 4)
                      .arg(n % 2)
                      .arg(n % 3 ? "NULL" : "'12345678Z'")
                      .arg(n % 2 + 1)
                      .arg(n % 5 ? QString::number((n * 7) % 4 * 100.5) : QString("NULL"))
                      .arg(n % 3 ? 19 : 20)
                      .arg((n * 3) % 5 * 10)
                      .arg(n % 4 ? 2015 : 2014);
    ejecutar(i.usuario(), "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('B48000004', 'ZELVORA ASESORES SL'), "
                          "('10000000A', 'GARCIA LOPEZ JUAN'), ('10000001A', 'ZELVORA'), ('10000002A', NULL), "
                          "('10000003A', 'GARCIA LOPEZ JUAN');"
                          "INSERT INTO DECLARANTE (NIF, EJERCICIO) VALUES ('B48000004', 2015);"
                          "INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC, COD_REPRESENTADO, NIF_REP, "
                          "MODALIDAD, BASERET, PORCRET, RETINGR, EJERDEV) VALUES "
                          + lineas + ";");
    ASSERT_EQ(valor(i.usuario(), "SELECT MAX(NUMERO) FROM T_VERSION"), "3");
    const QString antes = ordenesLista(i.usuario());
    ASSERT_NE(objetosBD(i.usuario()), objetosBD(i.prog.file("TRV180W15VB.MDB")));
    platform::ScopedRecordingUi ui;
    ASSERT_TRUE(i.conf.booCompletarInstalacion()) << ui->boxTexts().join(" | ").toStdString();
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
    EXPECT_EQ(valor(i.usuario(), "SELECT MAX(NUMERO) FROM T_VERSION"),
              valor(i.prog.file("TRV180W15VB.MDB"), "SELECT MAX(NUMERO) FROM T_VERSION"));
    EXPECT_EQ(objetosBD(i.usuario()), objetosBD(i.prog.file("TRV180W15VB.MDB")));
    EXPECT_TRUE(objetosBD(i.usuario()).contains("PERCEPTOR_EJERCICIO"));
    EXPECT_EQ(ordenesLista(i.usuario()), antes);
    EXPECT_EQ(valor(i.usuario(), "SELECT count(*) FROM PERCEPTOR R LEFT JOIN PERSONAS P ON P.NIF = R.NIFPERC "
                                 "WHERE R.NOMBRE_PERC IS NOT P.NOMBRE"),
              "0");
}

// An upgrade the converter refuses leaves the user database as it was, and
// says so in the user's language, why in terms of the data: never the
// engine's words, never the file the new layout was built in.
TEST(VersionBD, TraspasoFallidoDejaIntactoElFicheroYLoDiceEnSuIdioma)
{
    const char* disparador =
        "CREATE TRIGGER NO_ENTRA BEFORE INSERT ON PERSONAS BEGIN SELECT RAISE(ABORT, 'rechazado'); END;";
    // The user's PERSONAS without its key, holding a tax number twice.
    const char* repetido = "PRAGMA foreign_keys = OFF; PRAGMA legacy_alter_table = ON;"
                           "CREATE TABLE OTRA AS SELECT * FROM PERSONAS; DROP TABLE PERSONAS;"
                           "ALTER TABLE OTRA RENAME TO PERSONAS;"
                           "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'ZELVORA BIS SL');";
    const char* cas = "No se ha podido adaptar la base de datos del programa '%1' a esta versión: %2. Los datos del "
                      "programa siguen como estaban.";
    const char* eus = "Ezin izan da programaren '%1' datu-basea bertsio honetara egokitu: %2. Programaren datuak "
                      "lehen bezala daude.";
    struct Caso {
        const char* nombre;
        const char* plantilla;  // made to the shipped template
        const char* usuario;    // made to the user database
        const char* idioma;
        const char* caja;
        const char* motivo;
    };
    const Caso casos[] = {
        {"refused by the template's trigger", disparador, "", "C", cas,
         "sus datos no se han podido pasar a la estructura de esta versión"},
        {"repeated tax number", "", repetido, "C", cas, "la tabla PERSONAS repite un valor de NIF, que no puede repetirse"},
        {"repeated tax number, in Basque", "", repetido, "E", eus,
         "PERSONAS taulak NIF balio bat errepikatzen du, eta ezin da errepikatu"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Instalacion i;
        i.prog.escribirIni("Opciones", "Idioma", c.idioma);
        ASSERT_TRUE(QFile::copy(i.prog.file("TRV180W15VB.MDB"), i.usuario()));
        ejecutar(i.usuario(), "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'ZELVORA SL');");
        ejecutar(i.usuario(), c.usuario);
        version(i.prog.file("TRV180W15VB.MDB"), 9);
        ejecutar(i.prog.file("TRV180W15VB.MDB"), c.plantilla);
        QFile f(i.usuario());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray antes = f.readAll();
        f.close();
        platform::ScopedRecordingUi ui;
        EXPECT_FALSE(i.conf.booCompletarInstalacion());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), antes);
        EXPECT_EQ(ui->boxTexts(), QStringList{QString::fromUtf8(c.caja).arg(i.usuario(), QString::fromUtf8(c.motivo))});
        EXPECT_FALSE(QFileInfo::exists(i.usuario() + ".ANTERIOR"));
        EXPECT_TRUE(QDir(i.prog.trabajo()).entryList({"ZKQ*", "_TmpCs"}).isEmpty());
    }
}

// A user database that cannot be read stops the start with one box in the
// user's language, naming the file and why, saying nothing was changed:
// never the engine's words nor a scratch file's name.
TEST(VersionBD, IlegibleSeDiceUnaVezEnSuIdiomaSinTocarNada)
{
    const char* cas = "No se puede leer la base de datos del programa '%1': %2. No se ha cambiado nada.";
    const char* eus = "Ezin da programaren '%1' datu-basea irakurri: %2. Ez da ezer aldatu.";
    enum class Hacer { Texto, Vacio, Truncado, SinVersion, SinPermiso };
    struct Caso {
        const char* nombre;
        Hacer hacer;
        const char* idioma;
        const char* caja;
        const char* motivo;
    };
    const Caso casos[] = {
        {"text file", Hacer::Texto, "C", cas, "no es una base de datos"},
        {"text file, in Basque", Hacer::Texto, "E", eus, "ez da datu-base bat"},
        {"empty file", Hacer::Vacio, "C", cas, "no es una base de datos"},
        {"truncated", Hacer::Truncado, "C", cas, "está dañada o incompleta"},
        {"truncated, in Basque", Hacer::Truncado, "E", eus, "hondatuta edo osatu gabe dago"},
        {"no version table", Hacer::SinVersion, "C", cas, "falta la tabla T_VERSION"},
        {"mode 0000", Hacer::SinPermiso, "C", cas, "no tiene permiso para leerla"},
        {"mode 0000, in Basque", Hacer::SinPermiso, "E", eus, "ez duzu hura irakurtzeko baimenik"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Instalacion i;
        i.prog.escribirIni("Opciones", "Idioma", c.idioma);
        // An older template, so that a database read as older would be
        // upgraded.
        ASSERT_TRUE(QFile::copy(i.prog.file("TRV180W15VB.MDB"), i.usuario()));
        version(i.prog.file("TRV180W15VB.MDB"), 9);
        QFile f(i.usuario());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        switch (c.hacer) {
        case Hacer::Texto:
            ASSERT_TRUE(f.resize(0));
            f.write("NIF;NOMBRE\r\n12345678Z;ZELVORA SL\r\n");
            break;
        case Hacer::Vacio: ASSERT_TRUE(f.resize(0)); break;
        case Hacer::Truncado: ASSERT_TRUE(f.resize(2000)); break;
        default: break;
        }
        f.close();
        if (c.hacer == Hacer::SinVersion) ejecutar(i.usuario(), "DROP TABLE T_VERSION;");
        QFile::setPermissions(i.usuario(), c.hacer == Hacer::SinPermiso ? QFileDevice::Permissions()
                                                                        : QFile::ReadOwner | QFile::WriteOwner);
        QByteArray antes;
        if (c.hacer != Hacer::SinPermiso) {
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            antes = f.readAll();
            f.close();
        }
        const QString esperada = QString::fromUtf8(c.caja).arg(i.usuario(), QString::fromUtf8(c.motivo));
        const auto arrancar = [&] {
            platform::ScopedRecordingUi ui;
            const bool ok = i.conf.booCompletarInstalacion();
            return (ok ? QStringLiteral("arranca") : QStringLiteral("no arranca")) + " | " + ui->boxTexts().join(" | ");
        };
        if (c.hacer == Hacer::SinPermiso) {
            ASSERT_TRUE(testsupport::darAlHijo(i.prog.path()));
            const testsupport::ResultadoHijo r = testsupport::ejecutarSinPrivilegios(arrancar);
            ZKQ_OMITIR_SI_OMITIDO(r);
            ASSERT_TRUE(r.booTerminado) << r.strFallo.toStdString();
            EXPECT_EQ(r.strSalida, "no arranca | " + esperada);
        } else {
            EXPECT_EQ(arrancar(), "no arranca | " + esperada);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), antes);
            f.close();
        }
        const QStringList quedan =
            QDir(i.prog.trabajo()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        EXPECT_EQ(quedan.filter(QRegularExpression("ZKQ|_TmpCs|\\.ANTERIOR$")), QStringList());
        QFile::setPermissions(i.usuario(), QFile::ReadOwner | QFile::WriteOwner);
    }
}

// The upgrade's scratch copy lives in a folder of its run's own, which the
// next start removes if the run is killed; the upgraded database serves the
// same users as the old one, and the old one kept beside it no others. The
// umask is opened wide so that a file given no mode of its own shows it.
TEST(VersionBD, ActualizacionEnCarpetaPropiaConLosPermisosDeLaBase)
{
    struct Espia : backup::iConversorPersonalizado {
        QString trabajo, destino;
        QStringList vistos;
        bool booTraspasarDatos(backup::ClsConversionBD&, QString&, QString& p_strDestino, QString&, bool&) override
        {
            destino = p_strDestino;
            vistos = QDir(trabajo).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
            return false;
        }
    } espia;
    Instalacion i;
    espia.trabajo = i.prog.trabajo();
    i.conv.objConversorPersonalizado = &espia;
    ASSERT_TRUE(QFile::copy(i.prog.file("TRV180W15VB.MDB"), i.usuario()));
    version(i.usuario(), 4);
    ejecutar(i.usuario(), "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'ZELVORA SL');");
    version(i.prog.file("TRV180W15VB.MDB"), 5);
    gid_t grupo = ::getegid();
    if (::geteuid() == 0) {
        grupo = 65534;
    } else {
        gid_t grupos[256];
        const int n = ::getgroups(256, grupos);
        for (int k = 0; k < n; ++k)
            if (grupos[k] != ::getegid()) grupo = grupos[k];
    }
    const QByteArray bd = QFile::encodeName(i.usuario());
    ASSERT_EQ(::chown(bd.constData(), uid_t(-1), grupo), 0);
    ASSERT_EQ(::chmod(bd.constData(), 0660), 0);
    // A work folder that group shares: elsewhere a local installation's
    // data are made the user's alone at the start.
    const QByteArray carpeta = QFile::encodeName(i.prog.trabajo());
    ASSERT_EQ(::chown(carpeta.constData(), uid_t(-1), grupo), 0);
    ASSERT_EQ(::chmod(carpeta.constData(), 02770), 0);

    const mode_t mascara = ::umask(0);
    platform::ScopedRecordingUi ui;
    const bool ok = i.conf.booCompletarInstalacion();
    ::umask(mascara);
    ASSERT_TRUE(ok) << ui->boxTexts().join(" | ").toStdString();
    EXPECT_EQ(valor(i.usuario(), "SELECT MAX(NUMERO) FROM T_VERSION").toInt(), 5);
    EXPECT_EQ(valor(i.usuario(), "SELECT NOMBRE FROM PERSONAS"), "ZELVORA SL");

    EXPECT_TRUE(espia.destino.startsWith(QFileInfo(i.usuario()).absolutePath() + "/_TmpCs/"))
        << espia.destino.toStdString();
    EXPECT_TRUE(espia.vistos.filter("ZKQ").isEmpty()) << espia.vistos.join(" ").toStdString();
    for (const QString& f : {i.usuario(), i.usuario() + ".ANTERIOR"}) {
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(f).constData(), &st), 0) << f.toStdString();
        EXPECT_EQ(st.st_mode & 0777, mode_t(0660)) << f.toStdString();
        EXPECT_EQ(st.st_gid, grupo) << f.toStdString();
    }
    const QStringList quedan = QDir(i.prog.trabajo()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(quedan.filter(QRegularExpression("ZKQ|_TmpCs|\\.tmp$")), QStringList());
}

TEST(PrimeraVez, LocalYRed)
{
    {
        SCOPED_TRACE("local");
        Instalacion i;
        i.prog.escribirIni("Instalacion", "PrimeraVez", "s");
        platform::ScopedRecordingUi ui;
        EXPECT_TRUE(i.conf.booCompletarInstalacion());
        EXPECT_EQ(i.prog.leerIni("Instalacion", "TipoInstalacion"), "LOCAL");
        EXPECT_EQ(i.prog.leerIni("Instalacion", "CarpetaRed"), "");
        // The data go to the work folder, never to the program folder.
        EXPECT_EQ(i.conf.strCarpetaTrabajo(), i.prog.trabajo());
        EXPECT_TRUE(i.conf.booPrimerPuesto());
        EXPECT_TRUE(QFileInfo::exists(i.usuario()));
        EXPECT_TRUE(QFileInfo::exists(i.prog.datos("TRV180N15.MDB")));
        EXPECT_FALSE(QFileInfo::exists(i.prog.file("TRV180W15.MDB")));
    }
    {
        SCOPED_TRACE("network folder: one file only is refused, then an empty one is filled");
        Instalacion i;
        i.prog.escribirIni("Instalacion", "PrimeraVez", "S");
        testsupport::TempDir media, vacia;
        ASSERT_TRUE(QFile::copy(i.prog.file("TRV180N15.MDB"), media.file("TRV180N15.MDB")));
        const QString red = vacia.file("Datos Compartidos");
        ASSERT_TRUE(QDir().mkpath(red));
        i.carpetas = {media.path(), red};
        platform::ScopedRecordingUi ui;
        EXPECT_TRUE(i.conf.booCompletarInstalacion()) << ui->boxTexts().join(" | ").toStdString();
        ASSERT_FALSE(ui->boxes().isEmpty());
        EXPECT_EQ(ui->boxes().first().text,
                  QString::fromUtf8("La ruta indicada: ") + media.path() + QString::fromUtf8(" no es válida."));
        EXPECT_EQ(i.prog.leerIni("Instalacion", "TipoInstalacion"), "RED");
        EXPECT_EQ(i.prog.leerIni("Instalacion", "CarpetaRed"), red);
        EXPECT_TRUE(QFileInfo::exists(red + "/TRV180W15.MDB"));
        EXPECT_TRUE(QFileInfo::exists(red + "/TRV180N15.MDB"));
        EXPECT_TRUE(i.conf.booPrimerPuesto());
        EXPECT_EQ(i.conf.strCarpetaTrabajo(), red);
    }
    {
        // The user database is copied before the network database: a copy
        // of the second that fails leaves neither, so the folder can be
        // chosen again once the cause is mended.
        SCOPED_TRACE("a failed copy leaves the network folder as it was");
        testsupport::TempDir vacia;
        const QString red = vacia.file("Datos Compartidos");
        ASSERT_TRUE(QDir().mkpath(red));
        {
            Instalacion i;
            i.prog.escribirIni("Instalacion", "PrimeraVez", "S");
            ASSERT_TRUE(QFile::remove(i.prog.file("TRV180N15.MDB")));
            i.carpetas = {red};
            platform::ScopedRecordingUi ui;
            i.conf.booCompletarInstalacion();
            ASSERT_FALSE(ui->boxes().isEmpty());
            EXPECT_EQ(ui->boxes().first().title, "Copiar Archivo de Red");
            EXPECT_EQ(QDir(red).entryList(QDir::Files | QDir::Hidden), QStringList());
        }
        Instalacion i;
        i.prog.escribirIni("Instalacion", "PrimeraVez", "S");
        i.carpetas = {red};
        platform::ScopedRecordingUi ui;
        EXPECT_TRUE(i.conf.booCompletarInstalacion()) << ui->boxTexts().join(" | ").toStdString();
        EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
        EXPECT_TRUE(QFileInfo::exists(red + "/TRV180W15.MDB"));
        EXPECT_TRUE(QFileInfo::exists(red + "/TRV180N15.MDB"));
        EXPECT_EQ(i.conf.strCarpetaTrabajo(), red);
    }
    {
        SCOPED_TRACE("network folder that already holds both files: not the first workstation");
        Instalacion i;
        i.prog.escribirIni("Instalacion", "PrimeraVez", "S");
        testsupport::TempDir llena;
        ASSERT_TRUE(QFile::copy(i.prog.file("TRV180N15.MDB"), llena.file("TRV180N15.MDB")));
        ASSERT_TRUE(QFile::copy(i.prog.file("TRV180W15VB.MDB"), llena.file("TRV180W15.MDB")));
        i.carpetas = {llena.path()};
        platform::ScopedRecordingUi ui;
        EXPECT_TRUE(i.conf.booCompletarInstalacion()) << ui->boxTexts().join(" | ").toStdString();
        EXPECT_FALSE(i.conf.booPrimerPuesto());
        EXPECT_FALSE(QFileInfo::exists(i.usuario()));
    }
}

TEST(Plantilla, NuncaSobrescribe)
{
    testsupport::TempDir d;
    ASSERT_TRUE(testsupport::writeBytes(d.file("plantilla"), "nuevo"));
    ASSERT_TRUE(testsupport::writeBytes(d.file("vivo"), "datos del usuario"));
    EXPECT_FALSE(ClsConfInstalacion::booCrearDesdePlantilla(d.file("plantilla"), d.file("vivo")));
    EXPECT_EQ(testsupport::readBytes(d.file("vivo")), "datos del usuario");
    EXPECT_TRUE(ClsConfInstalacion::booCrearDesdePlantilla(d.file("plantilla"), d.file("otro")));
    EXPECT_EQ(testsupport::readBytes(d.file("otro")), "nuevo");
    EXPECT_EQ(QDir(d.path()).entryList(QDir::Files).size(), 3);
}

// The first start of one member in a work folder its group shares makes the
// user and network databases for the whole group, whatever that member's
// umask: the other member can write both (in a folder of the group with
// or without the setgid bit).
TEST(VersionBD, BasesNuevasDeUnMiembroSirvenAlOtro)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    const gid_t grupo = testsupport::gidGrupoCompartido();
    for (const mode_t carpeta : {mode_t(02770), mode_t(0770)}) {
        SCOPED_TRACE(QString::number(carpeta, 8).toStdString());
        Instalacion i;
        // The test's folders open to the members; the work folder the group's.
        testsupport::abrirPruebasATodos();
        const QByteArray trabajo = QFile::encodeName(i.prog.trabajo());
        ASSERT_EQ(::chown(trabajo.constData(), 0, grupo), 0);
        ASSERT_EQ(::chmod(trabajo.constData(), carpeta), 0);
        const testsupport::ResultadoHijo primero = testsupport::ejecutarComoMiembro(1, 022, [&] {
            platform::ScopedRecordingUi ui;
            return i.conf.booCompletarInstalacion() ? QString() : ui->boxTexts().join(" | ");
        });
        ASSERT_TRUE(primero.booTerminado) << primero.strFallo.toStdString();
        ASSERT_EQ(primero.strSalida.toStdString(), "");
        for (const QString& bd : {i.usuario(), i.prog.datos("TRV180N15.MDB")}) {
            SCOPED_TRACE(bd.toStdString());
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(bd).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, mode_t(0660));
            EXPECT_EQ(st.st_gid, grupo);
            const testsupport::ResultadoHijo otro = testsupport::ejecutarComoMiembro(2, 022, [&] {
                platform::sql::Database d;
                return d.open(bd, platform::sql::OpenMode::Shared) && d.exec("CREATE TABLE ESCRITA (A)")
                           ? QString()
                           : d.lastError().message;
            });
            EXPECT_TRUE(otro.booTerminado) << otro.strFallo.toStdString();
            EXPECT_EQ(otro.strSalida.toStdString(), "");
        }
    }
}

// A member's start-up upgrade in a work folder its group shares, under the
// usual umask: the upgraded database and the old one kept beside it serve
// the group as the old one did, and no one else.
TEST(VersionBD, ActualizacionDeUnMiembroSirveAlGrupo)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    const gid_t grupo = testsupport::gidGrupoCompartido();
    Instalacion i;
    ASSERT_TRUE(QFile::copy(i.prog.file("TRV180W15VB.MDB"), i.usuario()));
    version(i.usuario(), 4);
    ejecutar(i.usuario(), "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'ZELVORA SL');");
    version(i.prog.file("TRV180W15VB.MDB"), 5);
    testsupport::abrirPruebasATodos();
    const QByteArray trabajo = QFile::encodeName(i.prog.trabajo());
    ASSERT_EQ(::chown(trabajo.constData(), 0, grupo), 0);
    ASSERT_EQ(::chmod(trabajo.constData(), 02770), 0);
    // The folder above is no one's to share.
    ASSERT_EQ(::chmod(QFile::encodeName(QFileInfo(i.prog.trabajo()).path()).constData(), 0755), 0);
    const QByteArray bd = QFile::encodeName(i.usuario());
    ASSERT_EQ(::chown(bd.constData(), testsupport::uidMiembro(1), grupo), 0);
    ASSERT_EQ(::chmod(bd.constData(), 0660), 0);
    const testsupport::ResultadoHijo r = testsupport::ejecutarComoMiembro(2, 022, [&] {
        platform::ScopedRecordingUi ui;
        return i.conf.booCompletarInstalacion() ? ui->boxTexts().join(" | ") : "fallo: " + ui->boxTexts().join(" | ");
    });
    ASSERT_TRUE(r.booTerminado) << r.strFallo.toStdString();
    ASSERT_EQ(r.strSalida.toStdString(), "");
    EXPECT_EQ(valor(i.usuario(), "SELECT MAX(NUMERO) FROM T_VERSION"), "5");
    EXPECT_EQ(valor(i.usuario() + ".ANTERIOR", "SELECT NOMBRE FROM PERSONAS"), "ZELVORA SL");
    for (const QString& f : {i.usuario(), i.usuario() + ".ANTERIOR"}) {
        SCOPED_TRACE(f.toStdString());
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(f).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode_t(0660));
        EXPECT_EQ(st.st_gid, grupo);
    }
}

// Another member's scratch folder closed to the group (an older run's under
// its umask) never keeps a member's start from the upgrade: it is made in a
// folder of the member's own. Where that cannot be made either, the box
// names it and why, not the work folder; so does the box of the network
// database the start could not make there.
TEST(VersionBD, CarpetaProvisionalCerradaDeOtroMiembroNoImpideLaActualizacion)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    const gid_t grupo = testsupport::gidGrupoCompartido();
    const uid_t uno = testsupport::uidMiembro(1);
    struct Caso {
        const char* nombre;
        bool propiaTomada;  // the member's own scratch folder's name holds another's file
        bool redHecha;      // the other member's start made the network database
    };
    const Caso casos[] = {
        {"the member's own folder free", false, true},
        {"the member's own folder taken", true, true},
        {"the member's own folder taken, no network database", true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Instalacion i;
        ASSERT_TRUE(QFile::copy(i.prog.file("TRV180W15VB.MDB"), i.usuario()));
        version(i.usuario(), 4);
        ejecutar(i.usuario(), "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'ZELVORA SL');");
        version(i.prog.file("TRV180W15VB.MDB"), 5);
        if (c.redHecha) {
            ASSERT_TRUE(QFile::copy(i.prog.file("TRV180N15.MDB"), i.prog.datos("TRV180N15.MDB")));
        }
        testsupport::abrirPruebasATodos();
        const QString trabajo = i.prog.trabajo();
        ASSERT_EQ(::chown(QFile::encodeName(trabajo).constData(), 0, grupo), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(trabajo).constData(), 02770), 0);
        ASSERT_EQ(::chown(QFile::encodeName(i.usuario()).constData(), uno, grupo), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(i.usuario()).constData(), 0660), 0);
        // The network database as the other member's start made it for the group.
        if (c.redHecha) {
            ASSERT_EQ(::chown(QFile::encodeName(i.prog.datos("TRV180N15.MDB")).constData(), uno, grupo), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(i.prog.datos("TRV180N15.MDB")).constData(), 0660), 0);
        }
        const QString tmp = trabajo + "/_TmpCs";
        ASSERT_TRUE(QDir().mkpath(tmp));
        ASSERT_EQ(::chown(QFile::encodeName(tmp).constData(), uno, gid_t(uno)), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(tmp).constData(), 0700), 0);
        const QString propia = trabajo + "/_TmpCs-" + QString::number(testsupport::uidMiembro(2));
        if (c.propiaTomada) {
            ASSERT_TRUE(testsupport::writeBytes(propia, "de otro"));
            ASSERT_EQ(::chown(QFile::encodeName(propia).constData(), uno, gid_t(uno)), 0);
        }
        const testsupport::ResultadoHijo r = testsupport::ejecutarComoMiembro(2, 022, [&] {
            platform::ScopedRecordingUi ui;
            const bool ok = i.conf.booCompletarInstalacion();
            return (ok ? QString() : QStringLiteral("fallo: ")) + ui->boxTexts().join(" | ");
        });
        ASSERT_TRUE(r.booTerminado) << r.strFallo.toStdString();
        const QString carpeta = "la carpeta provisional '" + propia + "': no es una carpeta";
        if (!c.redHecha) {
            EXPECT_EQ(r.strSalida, "fallo: No se pudo copiar el archivo.\r\nOrigen: " + i.prog.file("TRV180N15.MDB")
                                       + "\r\nDestino: " + i.prog.datos("TRV180N15.MDB")
                                       + "\r\nMotivo: No se pudo usar " + carpeta);
        } else if (c.propiaTomada) {
            EXPECT_EQ(r.strSalida, QString::fromUtf8("fallo: No se ha podido adaptar la base de datos del programa "
                                                     "'%1' a esta versión: no se pudo usar %2. Los datos del programa "
                                                     "siguen como estaban.")
                                       .arg(i.usuario(), carpeta));
        } else {
            EXPECT_EQ(r.strSalida, "");
            EXPECT_EQ(valor(i.usuario(), "SELECT MAX(NUMERO) FROM T_VERSION"), "5");
            EXPECT_EQ(valor(i.usuario(), "SELECT NOMBRE FROM PERSONAS"), "ZELVORA SL");
            EXPECT_FALSE(QFileInfo::exists(propia));
        }
        if (c.propiaTomada) {
            EXPECT_EQ(valor(i.usuario(), "SELECT MAX(NUMERO) FROM T_VERSION"), "4");
            EXPECT_FALSE(QFileInfo::exists(i.usuario() + ".ANTERIOR"));
        }
    }
}

namespace {

// An installation whose work folder its group shares (setgid 2770 unless
// told), holding a user database that member 1 made for the group.
struct InstalacionDelGrupo : Instalacion {
    explicit InstalacionDelGrupo(mode_t p_carpeta = 02770)
    {
        testsupport::abrirPruebasATodos();
        QFile::copy(prog.file("TRV180W15VB.MDB"), usuario());
        dar(usuario(), testsupport::uidMiembro(1), 0660);
        dar(prog.trabajo(), 0, p_carpeta);
    }
    static void dar(const QString& ruta, uid_t dueno, mode_t modo, gid_t grupo = testsupport::gidGrupoCompartido())
    {
        ASSERT_EQ(::chown(QFile::encodeName(ruta).constData(), dueno, grupo), 0) << ruta.toStdString();
        ASSERT_EQ(::chmod(QFile::encodeName(ruta).constData(), modo), 0) << ruta.toStdString();
    }
    // A network installation in the work folder, as members of a group
    // share one.
    void enRed()
    {
        prog.escribirIni("Instalacion", "TipoInstalacion", "RED");
        prog.escribirIni("Instalacion", "CarpetaRed", prog.trabajo());
    }
    // The start's installation step as a member: whether it goes on, and
    // its boxes.
    QString arrancar(int miembro)
    {
        const testsupport::ResultadoHijo r = testsupport::ejecutarComoMiembro(miembro, 022, [&] {
            platform::ScopedRecordingUi ui;
            const bool ok = conf.booCompletarInstalacion();
            return (ok ? QStringLiteral("arranca") : QStringLiteral("no arranca")) + " | " + ui->boxTexts().join(" | ");
        });
        return r.booTerminado ? r.strSalida : "no terminó: " + r.strFallo;
    }
};

} // namespace

// A member's change killed half-way, whose journal the other member may not
// read (closed to the group): the other member's start says whose change
// is in progress and what to do, never that the database is damaged, and
// touches nothing; the member who made it starts again and finds every row
// as it was kept.
TEST(VersionBD, CambioQueOtroMiembroDejoAMediasSeDiceDeQuienEs)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    for (const bool otroPrograma : {true, false}) {
        SCOPED_TRACE(otroPrograma ? "killed python" : "killed copy of this program");
        InstalacionDelGrupo i;
        ejecutar(i.usuario(), "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('B48000000', 'ZELVORA ALOKAIRUAK SL');");
        if (HasFatalFailure()) return;
        QString motivo;
        ASSERT_TRUE(testsupport::booCambioDeMiembroMuerto(i.usuario(), otroPrograma, 1, 022, &motivo)) << motivo.toStdString();
        ASSERT_EQ(::chmod(QFile::encodeName(i.usuario() + "-journal").constData(), 0600), 0);
        const QByteArray antes = testsupport::readBytes(i.usuario());
        EXPECT_EQ(i.arrancar(2),
                  QString::fromUtf8(
                      "no arranca | No se puede abrir la base de datos del programa '%1': el usuario '%2' tiene a "
                      "medias un cambio en ella que usted no puede deshacer (su programa se cerró sin terminarlo, o "
                      "sigue trabajando). Pida a ese usuario que vuelva a iniciar el programa, que deshará el cambio, "
                      "o espere a que termine, y vuelva a iniciar el suyo; no recupere ninguna copia de seguridad "
                      "mientras tanto. No se ha cambiado nada.")
                      .arg(i.usuario(), platform::trust::userName(testsupport::uidMiembro(1))));
        EXPECT_TRUE(testsupport::readBytes(i.usuario()) == antes);
        EXPECT_EQ(i.arrancar(1), "arranca | ");
        EXPECT_EQ(valor(i.usuario(), "SELECT count(*) || ' ' || max(NOMBRE) FROM PERSONAS"), "1 ZELVORA ALOKAIRUAK SL");
        EXPECT_FALSE(QFileInfo::exists(i.usuario() + "-journal"));
    }
}

namespace {

// Does what a box says, as the member told: the command it gives in
// brackets ("(chmod go-w '…')", "(rm '…')"), run by the shell. Empty when it
// ran; otherwise why not.
QString hacerLoQueDice(const QString& p_strCaja, int p_intMiembro)
{
    static const QRegularExpression orden(QStringLiteral(R"(\(((?:chmod|rm) [^()]*'[^']*')\))"));
    const QRegularExpressionMatch m = orden.match(p_strCaja);
    if (!m.hasMatch()) return "la caja no da ninguna orden: " + p_strCaja;
    QProcess sh;
    testsupport::prepararProcesoComoMiembro(sh, p_intMiembro, 022);
    sh.setProcessChannelMode(QProcess::MergedChannels);
    sh.start("/bin/sh", {"-c", m.captured(1)});
    if (!sh.waitForFinished(testsupport::kPlazoMs) || sh.exitCode() != 0)
        return m.captured(1) + ": " + QString::fromLocal8Bit(sh.readAll());
    return {};
}

} // namespace

// Member 1's own change killed half-way (its pages already in the file),
// whose journal or -wal the engine may not take as it stands: writable by
// the group while the database was narrowed to 0640 after, open to all, or
// with a second name. No box tells anyone to remove it (removing a journal
// that holds pages to undo leaves the database malformed, half changed):
// the other member is told to ask member 1; member 1 is told how to make it
// theirs alone. Done as member 1's boxes say, start after start, the next
// start undoes the change (or folds the -wal in): the database is whole, as
// a tool no one here wrote checks it, with every row it had.
TEST(VersionBD, CambioAMediasRechazadoSeDeshaceHaciendoLoQueDiceLaCaja)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    const QString uno = platform::trust::userName(testsupport::uidMiembro(1));
    const QString grupo = platform::trust::groupName(testsupport::gidGrupoCompartido());
    const QString mil = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                        "INSERT INTO PERSONAS (NIF, NOMBRE) SELECT 'W' || i, 'ZELVORA ' || i FROM n";
    struct Caso {
        const char* nombre;
        bool wal;
        const char* sufijo;
        // What is done to the files after the kill.
        std::function<void(InstalacionDelGrupo&, const QString&)> dejar;
        const char* motivo;       // %1 the file, %2 its owner, %3 the group
        const char* remedio1;     // member 1's: %1 the file
        const char* remedio2;     // member 2's: %1 the file, %2 member 1
        const char* personas;     // what the database holds once undone
    };
    const char* const kGuarda = "No lo quite: guarda lo que un cambio a medias ha sobrescrito en la base de datos, y "
                                "quitarlo la dejaría dañada";
    const char* const kGrupo = "en '%1' hay un fichero del usuario '%2' que puede modificar cualquiera del grupo '%3', "
                               "que no puede escribir en la base de datos: cualquiera de ellos puede haberlo escrito, "
                               "así que no se toma por un cambio a medias de nadie ni se deshace";
    const auto modos = [](mode_t bd, mode_t diario) {
        return [=](InstalacionDelGrupo& i, const QString& d) {
            ASSERT_EQ(::chmod(QFile::encodeName(i.usuario()).constData(), bd), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(d).constData(), diario), 0);
        };
    };
    const Caso casos[] = {
        {"its journal 0660, the database narrowed to 0640", false, "-journal", modos(0640, 0660), kGrupo,
         "Es suyo. %G. Si no es un cambio a medias de su propio programa, pida al administrador que lo compruebe; si "
         "lo es, hágalo solo suyo (chmod go-w '%1')",
         "%G. Pida al usuario '%2' que, si es un cambio a medias de su programa, lo haga solo suyo (chmod go-w '%1') "
         "y vuelva a iniciar el programa, que lo deshará; si no lo es, pida al administrador que lo compruebe",
         "1001 ZELVORA ALOKAIRUAK SL"},
        {"its journal open to all", false, "-journal", modos(0660, 0666),
         "en '%1' hay un fichero del usuario '%2' que cualquier usuario puede modificar, también quien no comparte los "
         "datos, así que no se toma por un cambio a medias de nadie ni se deshace",
         "Es suyo. %G. Si no es un cambio a medias de su propio programa, pida al administrador que lo compruebe; si "
         "lo es, hágalo solo suyo (chmod go-w '%1')",
         "%G. Pida al usuario '%2' que, si es un cambio a medias de su programa, lo haga solo suyo (chmod go-w '%1') "
         "y vuelva a iniciar el programa, que lo deshará; si no lo es, pida al administrador que lo compruebe",
         "1001 ZELVORA ALOKAIRUAK SL"},
        {"its journal with a second name", false, "-journal",
         [](InstalacionDelGrupo&, const QString& d) {
             ASSERT_EQ(::link(QFile::encodeName(d).constData(), QFile::encodeName(d + ".otro").constData()), 0);
         },
         "en '%1', donde el motor de la base de datos guarda los cambios que tiene a medias, hay un segundo nombre (un "
         "enlace duro) de otro fichero del usuario '%2'; no es ningún cambio a medias, así que no lo deshace volver a "
         "iniciar ningún programa",
         "Es suyo. %G. Si no es un cambio a medias de su propio programa, pida al administrador que lo compruebe; si "
         "lo es, quítele los otros nombres que tiene (no '%1')",
         "%G. Pida al usuario '%2' que, si es un cambio a medias de su programa, le quite los otros nombres que tiene "
         "(no '%1') y vuelva a iniciar el programa, que lo deshará; si no lo es, pida al administrador que lo "
         "compruebe",
         "1001 ZELVORA ALOKAIRUAK SL"},
        {"its -wal 0660, the database narrowed to 0640", true, "-wal", modos(0640, 0660), kGrupo,
         "Es suyo. %W. Si no es un cambio a medias de su propio programa, pida al administrador que lo compruebe; si "
         "lo es, hágalo solo suyo (chmod go-w '%1')",
         "%W. Pida al usuario '%2' que, si es un cambio a medias de su programa, lo haga solo suyo (chmod go-w '%1') "
         "y vuelva a iniciar el programa, que lo pasará a la base de datos; si no lo es, pida al administrador que lo "
         "compruebe",
         "2001 ZELVORA ALOKAIRUAK SL"},
    };
    const char* const kGuardaWal =
        "No lo quite: guarda cambios que aún no están en la base de datos, y quitarlo la dejaría dañada";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        InstalacionDelGrupo i;
        if (HasFatalFailure()) return;
        i.enRed();
        // Rows enough that the killed change rewrites pages they stand in.
        ejecutar(i.usuario(), "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('B48000000', 'ZELVORA ALOKAIRUAK SL');"
                              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                              "INSERT INTO PERSONAS (NIF, NOMBRE) SELECT 'S' || i, 'ZELVORA ' || i FROM n;");
        if (HasFatalFailure()) return;
        std::unique_ptr<testsupport::EscritorWal> escritor;
        if (c.wal) {
            escritor = std::make_unique<testsupport::EscritorWal>(i.usuario(), mil,
                                                                  testsupport::EscritorWal::Programa::Herramienta, 1);
            ASSERT_EQ(escritor->strFallo(), "");
            escritor->matar();
        } else {
            QString motivo;
            ASSERT_TRUE(testsupport::booCambioDeMiembroMuerto(i.usuario(), false, 1, 022, &motivo))
                << motivo.toStdString();
        }
        const QString diario = i.usuario() + c.sufijo;
        c.dejar(i, diario);
        if (HasFatalFailure()) return;
        const QByteArray antes = testsupport::readBytes(i.usuario());
        const QByteArray diarioAntes = testsupport::readBytes(diario);
        const auto caja = [&](const char* remedio) {
            const QString motivo =
                QString::fromUtf8(c.motivo).replace("%1", diario).replace("%2", uno).replace("%3", grupo);
            return QString::fromUtf8("no arranca | No se puede abrir la base de datos del programa '%1': %2. %3, y "
                                     "después vuelva a iniciar el programa. No se ha cambiado nada.")
                .arg(i.usuario(), motivo,
                     QString::fromUtf8(remedio)
                         .replace("%G", QString::fromUtf8(kGuarda))
                         .replace("%W", QString::fromUtf8(kGuardaWal))
                         .replace("%1", diario)
                         .replace("%2", uno));
        };
        EXPECT_EQ(i.arrancar(2), caja(c.remedio2));
        EXPECT_EQ(i.arrancar(1), caja(c.remedio1));
        EXPECT_TRUE(testsupport::readBytes(i.usuario()) == antes);
        EXPECT_TRUE(testsupport::readBytes(diario) == diarioAntes);
        // As member 1's boxes say, until the start goes on.
        QString salida = i.arrancar(1);
        for (int paso = 0; paso < 4 && salida.startsWith("no arranca"); ++paso) {
            if (QFileInfo::exists(diario + ".otro") && salida.contains("otros nombres")) {
                ASSERT_TRUE(QFile::remove(diario + ".otro"));
            } else {
                const QString hecho = hacerLoQueDice(salida, 1);
                ASSERT_EQ(hecho, "") << salida.toStdString();
            }
            salida = i.arrancar(1);
        }
        EXPECT_EQ(salida, "arranca | ");
        EXPECT_FALSE(QFileInfo::exists(i.usuario() + "-journal"));
        EXPECT_EQ(testsupport::strConsultaPython(i.usuario(), "PRAGMA integrity_check"), "ok");
        EXPECT_EQ(testsupport::strConsultaPython(i.usuario(), "SELECT count(*) || ' ' || max(NOMBRE) FROM PERSONAS"),
                  c.personas);
    }
}

// The other member's -shm closed to the group (0600) beside the user
// database in WAL mode: the start says it is that member's index, no
// change, never that the member has a change half done. While a program of
// that member (python's sqlite3, a connection left open in WAL mode with a
// thousand rows in the -wal) keeps it mapped, the box names that program
// and says to wait until it closes the database, never to remove the -shm
// (the next to open it would build a second index of the one -wal). Once
// that program has ended, the box says to remove it, while nobody has the
// database open; removed as told, the program starts, folds the -wal in,
// and the database is whole with every row.
TEST(VersionBD, ShmCerradoDeOtroMiembroSeDiceComoIndice)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    InstalacionDelGrupo i;
    if (HasFatalFailure()) return;
    i.enRed();
    const QString antes = testsupport::strConsultaPython(i.usuario(), "SELECT count(*) FROM PERSONAS");
    const QString shm = i.usuario() + "-shm";
    const QString dos = platform::trust::userName(testsupport::uidMiembro(2));
    const QString motivo = QString::fromUtf8(
                               "No se puede abrir la base de datos del programa '%1': en '%2' hay un fichero del "
                               "usuario '%3' que usted no puede leer: es el índice de los cambios de la base de datos "
                               "(modo WAL), no un cambio, pero sin poder leerlo el motor no abre la base de datos "
                               "mientras esté ahí. ")
                               .arg(i.usuario(), shm, dos);
    testsupport::OtroProgramaQueRetiene sesion(
        i.usuario(),
        "PRAGMA journal_mode=WAL;PRAGMA wal_autocheckpoint=0;WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
        "FROM n WHERE i < 1000) INSERT INTO PERSONAS (NIF, NOMBRE) SELECT 'W' || i, 'ZELVORA ' || i FROM n",
        {}, 2);
    ASSERT_TRUE(sesion.listo());
    // Its own, closed to the group while it keeps it mapped.
    ASSERT_EQ(testsupport::ejecutarComoMiembro(2, 022, [&] {
                  return ::chmod(QFile::encodeName(shm).constData(), 0600) == 0 ? QString() : QStringLiteral("no");
              }).strSalida,
              "");
    EXPECT_EQ(i.arrancar(1),
              "no arranca | " + motivo
                  + QString::fromUtf8("Está usando la base de datos el usuario '%1' (con el programa '%2'): no lo "
                                      "quite mientras la tenga abierta, que quien la abriera después haría otro índice "
                                      "junto al suyo y la base de datos podría quedar dañada; espere a que ese "
                                      "programa cierre la base de datos, y después vuelva a iniciar el programa. No "
                                      "se ha cambiado nada.")
                        .arg(dos, sesion.programa()));
    EXPECT_TRUE(QFileInfo::exists(shm));
    // Ended without closing the database: its -wal and -shm stay.
    ASSERT_EQ(::kill(pid_t(sesion.pid()), SIGKILL), 0);
    sesion.terminar();
    ASSERT_TRUE(QFileInfo::exists(i.usuario() + "-wal"));
    const QString salida = i.arrancar(1);
    EXPECT_EQ(salida, "no arranca | " + motivo
                          + QString::fromUtf8("Solo puede quitarse sin dañar la base de datos mientras nadie la tenga "
                                              "abierta, y ahora nadie la tiene. Quítelo (rm '%1'), o pida al usuario "
                                              "'%2' o al administrador que lo quite, y después vuelva a iniciar el "
                                              "programa. No se ha cambiado nada.")
                                .arg(shm, dos));
    ASSERT_EQ(hacerLoQueDice(salida, 1), "");
    EXPECT_EQ(i.arrancar(1), "arranca | ");
    EXPECT_EQ(testsupport::strConsultaPython(i.usuario(), "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(testsupport::strConsultaPython(i.usuario(), "SELECT count(*) FROM PERSONAS"),
              QString::number(antes.toInt() + 1000));
    EXPECT_EQ(testsupport::strConsultaPython(i.usuario(), "SELECT count(*) FROM PERSONAS WHERE NIF LIKE 'W%'"), "1000");
}

// A work folder that users outside its group may write, and a database or
// folder at one of the program's names that someone outside the group may
// have put there or may change: the start names it and what to do, and
// uses nothing (a stranger who put a database open to all at the user
// database's name, in a folder open to all, gets nothing written into it).
TEST(VersionBD, LoQuePudoPonerAlguienDeFueraDelGrupoNoSeUsa)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    const QString grupo = platform::trust::groupName(testsupport::gidGrupoCompartido());
    const uid_t extrano = testsupport::uidMiembro(testsupport::kExtrano);
    struct Caso {
        const char* nombre;
        mode_t carpeta;
        const char* nombrePuesto;  // what stands in the way, in the work folder ("" the folder)
        std::function<void(InstalacionDelGrupo&)> poner;
        const char* caja;  // %1 what stands in the way, %2 a user or mode, %3 the group
    };
    const Caso casos[] = {
        {"a stranger's database open to all, in a folder open to all", 0777, "",
         [&](InstalacionDelGrupo& i) {
             ASSERT_EQ(testsupport::ejecutarComoMiembro(testsupport::kExtrano, 022, [&] {
                           const QByteArray bd = QFile::encodeName(i.usuario());
                           if (::rename(bd.constData(), (bd + ".apartada").constData()) != 0) return QString("no apartada");
                           QFile f(i.usuario());
                           if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(QFileDevice::Permissions(0x6666)))
                               return QString("no puesta");
                           return QString();
                       }).strSalida,
                       "");
         },
         "La carpeta de trabajo '%1' no sirve como carpeta compartida: pueden escribir en ella usuarios que no son de "
         "su grupo (permisos %2, grupo '%3'), y cualquiera de ellos podría poner o cambiar ahí los ficheros del "
         "programa. Pida al administrador que le dé el grupo de los usuarios que comparten los datos y los permisos "
         "2770 (sudo chgrp %3 '%1'; sudo chmod 2770 '%1') y vuelva a iniciar el programa. No se ha cambiado nada."},
        {"the user database open to all", 02770, "TRV180W15.MDB",
         [](InstalacionDelGrupo& i) { InstalacionDelGrupo::dar(i.usuario(), testsupport::uidMiembro(1), 0666); },
         "No se puede usar '%1': cualquier usuario puede modificarlo, también quien no es del grupo '%3' de la "
         "carpeta de trabajo. Pida al administrador que compruebe qué contiene: si son datos del grupo, que le dé los "
         "permisos 0660 (sudo chmod 0660 '%1'); si no, que lo aparte de la carpeta. Después vuelva a iniciar el "
         "programa. No se ha cambiado nada."},
        {"a network database of a user outside the group", 02770, "TRV180N15.MDB",
         [&](InstalacionDelGrupo& i) {
             QFile::copy(i.prog.file("TRV180N15.MDB"), i.prog.datos("TRV180N15.MDB"));
             InstalacionDelGrupo::dar(i.prog.datos("TRV180N15.MDB"), extrano, 0644, gid_t(extrano));
         },
         "No se puede usar '%1': es del usuario '%2' y no del grupo '%3' de la carpeta de trabajo, así que puede "
         "haberlo puesto ahí alguien que no comparte los datos. Pida al administrador que compruebe qué contiene: si "
         "son datos del grupo, que le dé ese grupo (sudo chgrp %3 '%1'); si no, que lo aparte de la carpeta. Después "
         "vuelva a iniciar el programa. No se ha cambiado nada."},
        {"a folder of copies open to all", 02770, "_bak",
         [](InstalacionDelGrupo& i) {
             QDir().mkpath(i.prog.datos("_bak"));
             InstalacionDelGrupo::dar(i.prog.datos("_bak"), testsupport::uidMiembro(1), 0777);
         },
         "No se puede usar '%1': cualquier usuario puede modificarlo, también quien no es del grupo '%3' de la "
         "carpeta de trabajo. Pida al administrador que compruebe qué contiene: si son datos del grupo, que le dé los "
         "permisos 2770 (sudo chmod 2770 '%1'); si no, que lo aparte de la carpeta. Después vuelva a iniciar el "
         "programa. No se ha cambiado nada."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        InstalacionDelGrupo i(c.carpeta);
        if (HasFatalFailure()) return;
        i.enRed();
        c.poner(i);
        if (HasFatalFailure()) return;
        const QString puesto = *c.nombrePuesto ? i.prog.datos(c.nombrePuesto) : i.prog.trabajo();
        const QStringList antes = QDir(i.prog.trabajo()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        const QByteArray datos = testsupport::readBytes(i.usuario());
        const QString segundo = *c.nombrePuesto ? platform::trust::userName(extrano)
                                                : QString::number(c.carpeta, 8).rightJustified(4, '0');
        EXPECT_EQ(i.arrancar(1),
                  "no arranca | " + QString::fromUtf8(c.caja).replace("%1", puesto).replace("%2", segundo).replace("%3", grupo));
        EXPECT_EQ(QDir(i.prog.trabajo()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), antes);
        EXPECT_TRUE(testsupport::readBytes(i.usuario()) == datos);
    }
}

// Another program keeps the user database in WAL mode (the sqlite3 tool,
// after one "PRAGMA journal_mode=WAL"), with a thousand persons it committed
// still in the -wal alone. Killed after its commit: the upgrade folds the
// -wal into the file first, so the old file kept aside and the upgraded one
// hold every person, and no -wal is left beside the new file (which the
// next open would apply to it). Its session still open: the upgrade is not
// made, the box says whose change it is, and nothing changes.
TEST(VersionBD, FilasQueOtroProgramaTieneEnElWal)
{
    const QString mil = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                        "INSERT INTO PERSONAS (NIF, NOMBRE) SELECT 'W' || i, 'ZELVORA ' || i FROM n";
    const auto personas = [](const QString& bd) {
        return testsupport::strConsultaPython(bd, "SELECT count(*) FROM PERSONAS") + " "
               + testsupport::strConsultaPython(bd, "PRAGMA integrity_check");
    };
    for (const bool matar : {true, false}) {
        SCOPED_TRACE(matar ? "killed" : "session open");
        Instalacion i;
        ASSERT_TRUE(QFile::copy(i.prog.file("TRV180W15VB.MDB"), i.usuario()));
        version(i.usuario(), 4);
        ejecutar(i.usuario(), "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'ZELVORA SL');");
        version(i.prog.file("TRV180W15VB.MDB"), 5);
        testsupport::EscritorWal otro(i.usuario(), mil, testsupport::EscritorWal::Programa::Herramienta);
        ASSERT_EQ(otro.strFallo(), "");
        if (matar) otro.matar();
        const QByteArray antes = testsupport::readBytes(i.usuario());
        platform::ScopedRecordingUi ui;
        EXPECT_EQ(i.conf.booCompletarInstalacion(), matar);
        if (matar) {
            EXPECT_EQ(ui->boxTexts(), QStringList());
            EXPECT_EQ(personas(i.usuario()), "1001 ok");
            EXPECT_EQ(personas(i.usuario() + ".ANTERIOR"), "1001 ok");
            EXPECT_FALSE(QFileInfo::exists(i.usuario() + "-wal"));
            EXPECT_FALSE(QFileInfo::exists(i.usuario() + "-shm"));
            EXPECT_EQ(valor(i.usuario(), "SELECT MAX(NUMERO) FROM T_VERSION"), "5");
        } else {
            // Named as the program that holds it, the user's own.
            EXPECT_EQ(ui->boxTexts(),
                      QStringList{QString::fromUtf8(
                                      "No se ha podido adaptar la base de datos del programa '%1' a esta versión: la "
                                      "está usando otro programa suyo ('sqlite3'); vuelva a iniciar el programa "
                                      "cuando deje de usarla. Los datos del programa siguen como estaban.")
                                      .arg(i.usuario())});
            EXPECT_TRUE(testsupport::readBytes(i.usuario()) == antes);
            EXPECT_FALSE(QFileInfo::exists(i.usuario() + ".ANTERIOR"));
            otro.matar();
            EXPECT_EQ(personas(i.usuario()), "1001 ok");
        }
    }
}

// What a member put at the journal's name (or the `-wal`'s, or the
// `-shm`'s with no `-wal`) that is no journal: every start, the planter's
// too, is told what stands there, whose it is and to remove it, never to
// ask the planter to start again (which undoes nothing); nothing is
// changed. An empty journal the planter may write is no change for the
// planter's own start.
TEST(VersionBD, LoQueNoEsUnDiarioSeDiceComoLoQueEsConSuDueno)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    const QString planta = platform::trust::userName(testsupport::uidMiembro(2));
    const char* const kQuitalo = "Quítelo (rm '%1'), o pida al usuario '%2' o al administrador que lo quite";
    const char* const kQuitala = "Quítela (%3 '%1'), o pida al usuario '%2' o al administrador que la quite";
    struct Caso {
        const char* nombre;
        const char* sufijo;
        std::function<QString(const QString&)> poner;  // as the planter, at that name
        const char* que;                                // what stands there ("" open to all)
        const char* otro;                               // what the other member is told to do
        const char* suyo;                               // what the planter is told ("" it starts)
    };
    const Caso casos[] = {
        {"a link at the journal's name", "-journal",
         [](const QString& n) { return QFile::link("/etc/passwd", n) ? QString() : "sin enlace"; },
         "un enlace simbólico", kQuitalo, "Es suyo: quítelo (rm '%1')"},
        {"a pipe at the journal's name", "-journal",
         [](const QString& n) { return ::mkfifo(QFile::encodeName(n).constData(), 0640) == 0 ? QString() : "sin tubería"; },
         "una tubería con nombre", kQuitala, "Es suya: quítela (rm '%1')"},
        {"a folder at the wal's name", "-wal",
         [](const QString& n) { return QDir().mkdir(n) ? QString() : "sin carpeta"; }, "una carpeta", kQuitala,
         "Es suya: quítela (rm -r '%1')"},
        {"a pipe at the wal's name", "-wal",
         [](const QString& n) { return ::mkfifo(QFile::encodeName(n).constData(), 0640) == 0 ? QString() : "sin tubería"; },
         "una tubería con nombre", kQuitala, "Es suya: quítela (rm '%1')"},
        {"a pipe at the shm's name, no -wal", "-shm",
         [](const QString& n) { return ::mkfifo(QFile::encodeName(n).constData(), 0640) == 0 ? QString() : "sin tubería"; },
         "una tubería con nombre", kQuitala, "Es suya: quítela (rm '%1')"},
        {"a link at the shm's name, no -wal", "-shm",
         [](const QString& n) { return QFile::link("/etc/passwd", n) ? QString() : "sin enlace"; },
         "un enlace simbólico", kQuitalo, "Es suyo: quítelo (rm '%1')"},
        {"an empty journal the other member may not write", "-journal",
         [](const QString& n) { return testsupport::writeBytes(n, "") ? QString() : "sin fichero"; },
         "un fichero vacío en el que usted no puede escribir", kQuitalo, ""},
        {"a journal open to all", "-journal",
         [](const QString& n) {
             return testsupport::writeBytes(n, QByteArray(4096, 'x')) && ::chmod(QFile::encodeName(n).constData(), 0666) == 0
                        ? QString()
                        : "sin fichero";
         },
         "", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        InstalacionDelGrupo i;
        if (HasFatalFailure()) return;
        i.enRed();
        const QString puesto = i.usuario() + c.sufijo;
        ASSERT_EQ(testsupport::ejecutarComoMiembro(2, 022, [&] { return c.poner(puesto); }).strSalida, "");
        const QByteArray antes = testsupport::readBytes(i.usuario());
        const auto caja = [&](const QString& remedio) {
            const QString motivo =
                *c.que ? QString::fromUtf8("en '%1', donde el motor de la base de datos guarda los cambios que tiene a "
                                           "medias, hay %2 del usuario '%3'; no es ningún cambio a medias, así que no "
                                           "lo deshace volver a iniciar ningún programa")
                             .arg(puesto, QString::fromUtf8(c.que), planta)
                       : QString::fromUtf8("en '%1' hay un fichero del usuario '%2' que cualquier usuario puede "
                                           "modificar, también quien no comparte los datos, así que no se toma por un "
                                           "cambio a medias de nadie ni se deshace")
                             .arg(puesto, planta);
            return QString::fromUtf8("no arranca | No se puede abrir la base de datos del programa '%1': %2. %3, y "
                                     "después vuelva a iniciar el programa. No se ha cambiado nada.")
                .arg(i.usuario(), motivo, remedio);
        };
        const QString abierto = QString::fromUtf8(
                                    "Pida al administrador que compruebe qué es: si es un cambio a medias de un usuario "
                                    "del grupo, que le dé los permisos 0660 (sudo chmod 0660 '%1'); si no, que lo quite "
                                    "(sudo rm '%1')")
                                    .arg(puesto);
        EXPECT_EQ(i.arrancar(1), caja(*c.que ? QString::fromUtf8(c.otro)
                                                   .arg(puesto, planta,
                                                        QFileInfo(puesto).isDir() ? "rm -r" : "rm")
                                             : abierto));
        EXPECT_TRUE(testsupport::readBytes(i.usuario()) == antes);
        EXPECT_EQ(i.arrancar(2), !*c.que  ? caja(abierto)
                                 : *c.suyo ? caja(QString::fromUtf8(c.suyo).arg(puesto))
                                           : QString("arranca | "));
    }
}

// Members who share one primary group, the work folder's (useradd -N -g:
// listed in no group), the user database only its owner may write (0640):
// the other member writes a hot journal of a database of their own into a
// file of the owner's that the group may write, and renames it to the
// journal's name. The owner's start refuses it, naming the group that may
// write it, and the database keeps its bytes.
TEST(VersionBD, DiarioQuePuedeEscribirElGrupoPrimarioComunNoEntra)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    const gid_t grupo = testsupport::gidGrupoCompartido();
    testsupport::MiembroConGrupos uno(1, grupo, {});
    testsupport::MiembroConGrupos dos(2, grupo, {});
    InstalacionDelGrupo i;
    if (HasFatalFailure()) return;
    i.enRed();
    InstalacionDelGrupo::dar(i.usuario(), testsupport::uidMiembro(1), 0640);
    const QString suya = i.prog.trabajo() + "/SUYA.MDB";
    ASSERT_TRUE(QFile::copy(i.prog.file("TRV180W15VB.MDB"), suya));
    InstalacionDelGrupo::dar(suya, testsupport::uidMiembro(2), 0640);
    QString motivo;
    ASSERT_TRUE(testsupport::booCambioAMediasDeOtroPrograma(suya, testsupport::strMuchasPersonas(), 2, 022, &motivo))
        << motivo.toStdString();
    const QString diario = i.usuario() + "-journal";
    ASSERT_EQ(testsupport::strPonerPorFicheroDelDueno(i.prog.trabajo() + "/DEL_DUENO.TXT", suya + "-journal", diario), "");
    const QByteArray antes = testsupport::readBytes(i.usuario());
    const QString caja = i.arrancar(1);
    EXPECT_TRUE(caja.startsWith("no arranca | ")) << caja.toStdString();
    EXPECT_TRUE(caja.contains(QString("'%1'").arg(diario))) << caja.toStdString();
    EXPECT_TRUE(caja.contains(QString("'%1'").arg(platform::trust::groupName(grupo)))) << caja.toStdString();
    EXPECT_TRUE(testsupport::readBytes(i.usuario()) == antes);
    EXPECT_TRUE(QFileInfo::exists(diario));
}

// A work folder open to all as `mkdir` and `chmod 777` leave it (of the
// group root): the box gives the group to give it as well as the mode;
// after only the mode is given, no member may enter it, which is what the
// start says (the user database is there, not missing). A local
// installation's folder open to all is told in a local installation's
// words. Nothing is changed.
TEST(VersionBD, CarpetaDeTrabajoSeDiceConSuGrupoYSiSePuedeEntrar)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    const QString grupo = platform::trust::groupName(testsupport::gidGrupoCompartido());
    const QString raiz = platform::trust::groupName(0);
    {
        SCOPED_TRACE("a network folder of root's, open to all, then 2770");
        InstalacionDelGrupo i;
        if (HasFatalFailure()) return;
        i.enRed();
        InstalacionDelGrupo::dar(i.prog.trabajo(), 0, 0777, 0);
        EXPECT_EQ(i.arrancar(1),
                  QString::fromUtf8(
                      "no arranca | La carpeta de trabajo '%1' no sirve como carpeta compartida: pueden escribir en "
                      "ella usuarios que no son de su grupo (permisos 0777, grupo '%2'), y cualquiera de ellos podría "
                      "poner o cambiar ahí los ficheros del programa. Pida al administrador que le dé el grupo de los "
                      "usuarios que comparten los datos y los permisos 2770 (sudo chgrp %3 '%1'; sudo chmod 2770 "
                      "'%1') y vuelva a iniciar el programa. No se ha cambiado nada.")
                      .arg(i.prog.trabajo(), raiz, grupo));
        InstalacionDelGrupo::dar(i.prog.trabajo(), 0, 02770, 0);
        const QString cerrada = QString::fromUtf8(
                                    "no arranca | No se puede entrar en la carpeta de trabajo '%1': es del usuario "
                                    "'%2' y del grupo '%3', con los permisos 2770, y usted no puede entrar en ella. "
                                    "Pida al administrador que le dé el grupo de los usuarios que comparten los datos "
                                    "(sudo chgrp %4 '%1'; sudo chmod 2770 '%1') y vuelva a iniciar el programa. No se "
                                    "ha cambiado nada.")
                                    .arg(i.prog.trabajo(), platform::trust::userName(0), raiz, grupo);
        EXPECT_EQ(i.arrancar(1), cerrada);
        EXPECT_EQ(i.arrancar(2), cerrada);
    }
    {
        SCOPED_TRACE("a local installation's folder open to all");
        InstalacionDelGrupo i;
        if (HasFatalFailure()) return;
        InstalacionDelGrupo::dar(i.prog.trabajo(), testsupport::uidMiembro(1), 0777);
        const QStringList antes = QDir(i.prog.trabajo()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        EXPECT_EQ(i.arrancar(1),
                  QString::fromUtf8("no arranca | La carpeta de trabajo '%1' de esta instalación local la pueden "
                                    "escribir todos los usuarios (permisos 0777), y cualquiera de ellos podría poner o "
                                    "cambiar ahí sus datos. Quíteles ese permiso (chmod 0700 '%1') y vuelva a iniciar "
                                    "el programa. No se ha cambiado nada.")
                      .arg(i.prog.trabajo()));
        EXPECT_EQ(QDir(i.prog.trabajo()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), antes);
    }
}

// At the first run, a network folder open to all is judged before anything
// is made in it: the box says why, the folder stays empty and the
// installation stays unchosen, so that the next start asks again.
TEST(PrimeraVez, CarpetaDeRedAbiertaATodosNoSeTocaAntesDeJuzgarla)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    InstalacionDelGrupo i;
    if (HasFatalFailure()) return;
    const QString red = i.prog.trabajo() + "/Red abierta";
    ASSERT_TRUE(QDir().mkpath(red));
    InstalacionDelGrupo::dar(red, 0, 0777, 0);
    i.prog.escribirIni("Instalacion", "PrimeraVez", "S");
    i.carpetas = {red};
    EXPECT_EQ(i.arrancar(1),
              QString::fromUtf8(
                  "no arranca | La carpeta de trabajo '%1' no sirve como carpeta compartida: pueden escribir en ella "
                  "usuarios que no son de su grupo (permisos 0777, grupo '%2'), y cualquiera de ellos podría poner o "
                  "cambiar ahí los ficheros del programa. Pida al administrador que le dé el grupo de los usuarios "
                  "que comparten los datos y los permisos 2770 (sudo chgrp %3 '%1'; sudo chmod 2770 '%1') y vuelva a "
                  "iniciar el programa. No se ha cambiado nada.")
                  .arg(red, platform::trust::groupName(0),
                       platform::trust::groupName(testsupport::gidGrupoCompartido())));
    EXPECT_EQ(QDir(red).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    EXPECT_EQ(i.prog.leerIni("Instalacion", "TipoInstalacion"), "<ninguno>");
    EXPECT_EQ(i.prog.leerIni("Instalacion", "PrimeraVez"), "S");
}
