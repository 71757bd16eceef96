// Save and restore in a work folder that a group shares, by two members
// who keep the usual umask: what one makes, leaves or holds there never
// stops the other.

#include "Ayudantes.h"

#include "backup/CarpetaProvisional.h"
#include "platform/DescriptionLock.h"
#include "platform/RecordingUi.h"
#include "platform/SqlEngine.h"
#include "platform/Trust.h"
#include "platform/testsupport/CambioAMedias.h"
#include "platform/testsupport/Esperas.h"
#include "platform/testsupport/SinPrivilegios.h"
#include "platform/testsupport/TestFolders.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace pruebas;
using platform::ScopedRecordingUi;

namespace {

const QString kClave = "COP_180_2015";

struct Modo {
    mode_t permisos = 0;
    gid_t grupo = 0;
    uid_t dueno = 0;
};

Modo modo(const QString& ruta)
{
    struct stat st {};
    ::lstat(QFile::encodeName(ruta).constData(), &st);
    return {mode_t(st.st_mode & 07777), st.st_gid, st.st_uid};
}

// Owners are given only where users can be changed; the modes always.
void dar(const QString& ruta, uid_t dueno, gid_t grupo, mode_t permisos)
{
    if (testsupport::booHayMiembros()) {
        ASSERT_EQ(::lchown(QFile::encodeName(ruta).constData(), dueno, grupo), 0) << ruta.toStdString();
    }
    ASSERT_EQ(::chmod(QFile::encodeName(ruta).constData(), permisos), 0) << ruta.toStdString();
}

// A work folder of the group (setgid 2770, or open to all 0777, both of the
// group), holding a user database that member 1 made for the group; a
// folder of member 2's own beside it.
struct Compartida {
    testsupport::TempDir raiz;
    QString trabajo = raiz.file("Año 2015/trabajo");
    QString propia = raiz.file("propia");
    QString plantilla = raiz.file("TRV180W15VB.MDB");
    QString bd = trabajo + "/TRV180W15.MDB";

    explicit Compartida(mode_t permisosTrabajo)
    {
        const gid_t grupo = testsupport::gidGrupoCompartido();
        ::chmod(QFile::encodeName(raiz.path()).constData(), 0711);
        QDir().mkpath(trabajo);
        QDir().mkpath(propia);
        QFile::copy(ZKQ_BUILD_PROGRAM_DIR "/TRV180W15VB.MDB", plantilla);
        dar(plantilla, 0, 0, 0644);
        QFile::copy(plantilla, bd);
        Ejecutar(bd, "INSERT INTO PERSONAS (NIF, NOMBRE, CODPROV, DESCPROV) VALUES "
                     "('12345678Z', 'ZELVORA ASESORES SL', 48, 'ZELVORA');"
                     "INSERT INTO DECLARANTE (NIF, EJERCICIO, IMP_RESUMEN_01) VALUES ('12345678Z', 2015, 1234.56);");
        dar(bd, testsupport::uidMiembro(1), grupo, 0660);
        dar(trabajo, 0, grupo, permisosTrabajo);
        dar(propia, testsupport::uidMiembro(2), gid_t(testsupport::uidMiembro(2)), 0700);
        dar(QFileInfo(trabajo).path(), 0, 0, 0755);
    }

    void Configurar(GestorPrueba& g, const QString& copia) const
    {
        g.strClave = kClave;
        g.strModelo = "180";
        g.intEjercicio = 2015;
        g.strCarpetaTrabajo = trabajo;
        g.strCarpetaSeleccionArchivos = trabajo;
        g.strBDPlantilla = plantilla;
        g.booAgregarFichero("", "TRV180W15.MDB");
        RegistrarTablas(*g.objConversorBD, plantilla);
        g.colRespuestas << copia;
    }

    // A save or restore as run in the child: empty when it went well,
    // otherwise the boxes it showed.
    QString Ejecutar1(bool salvar, const QString& copia) const
    {
        ScopedRecordingUi ui;
        // Saving over a backup that stands is confirmed.
        const bool sobre = salvar && QFileInfo::exists(copia);
        if (sobre) ui->queueAnswer(platform::MsgResult::Yes);
        GestorPrueba g;
        Configurar(g, copia);
        QString ruta;
        bool cancelado = false;
        const bool ok = salvar ? g.booSalvar(ruta, cancelado) : g.booRestaurar(cancelado, true);
        const QStringList cajas = ui->boxTexts().mid(sobre ? 1 : 0);
        return ok && !cancelado && cajas.isEmpty() ? QString() : "fallo: " + cajas.join(" | ");
    }

    // The same as a member with the umask given.
    std::string ComoMiembro(int miembro, mode_t umask, bool salvar, const QString& copia) const
    {
        const testsupport::ResultadoHijo r =
            testsupport::ejecutarComoMiembro(miembro, umask, [&] { return Ejecutar1(salvar, copia); });
        return (r.booTerminado ? r.strSalida : "no terminó: " + r.strFallo).toStdString();
    }
};

struct Caso {
    const char* nombre;
    mode_t trabajo;
    mode_t umask;
};
const Caso kCasos[] = {
    {"setgid folder, umask 022", 02770, 022},
    {"setgid folder, umask 002", 02770, 002},
    {"folder open to all, umask 022", 0777, 022},
    {"folder open to all, umask 002", 0777, 002},
};

} // namespace

// What one member's save and restore make in the work folder (the backup,
// "_bak" and its numbered copies, "_TmpCs") serves the other member, and
// every copy of the data stays the group's: never open to others, whatever
// either umask, also when one saves over the other's backup.
TEST(CopiaCompartida, LoQueHaceUnMiembroSirveAlOtro)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    const gid_t grupo = testsupport::gidGrupoCompartido();
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nombre);
        Compartida e(c.trabajo);
        const QString copia = e.trabajo + "/Copia Seguridad 180 2015.ZKQ";
        ASSERT_EQ(e.ComoMiembro(1, c.umask, true, copia), "");
        ASSERT_EQ(e.ComoMiembro(1, c.umask, false, copia), "");
        EXPECT_EQ(e.ComoMiembro(2, c.umask, false, copia), "");
        // Saved over by one and by the other again: each keeps the right to
        // replace the other's.
        EXPECT_EQ(e.ComoMiembro(2, c.umask, true, copia), "");
        EXPECT_EQ(e.ComoMiembro(1, c.umask, true, copia), "");
        EXPECT_EQ(e.ComoMiembro(2, c.umask, false, copia), "");

        const Modo bak = modo(e.trabajo + "/_bak");
        EXPECT_EQ(bak.permisos, mode_t(02770));
        EXPECT_EQ(bak.grupo, grupo);
        const QStringList copias = QDir(e.trabajo + "/_bak").entryList(QDir::Files);
        EXPECT_EQ(copias, (QStringList{"TRV180W151.BAK", "TRV180W152.BAK", "TRV180W153.BAK"}));
        for (const QString& f : copias + QStringList{"../" + QFileInfo(copia).fileName(), "../TRV180W15.MDB"}) {
            SCOPED_TRACE(f.toStdString());
            const Modo m = modo(e.trabajo + "/_bak/" + f);
            EXPECT_EQ(m.permisos, mode_t(0660));
            EXPECT_EQ(m.grupo, grupo);
        }
        EXPECT_FALSE(QFileInfo::exists(e.trabajo + "/_TmpCs"));
    }
}

// A member's save stopped half-way (its scratch folder live) and then
// killed: the other member saves and restores beside it, into a folder of
// its own too, and after the kill as well; the killed run's leftovers go
// when their owner runs again.
TEST(CopiaCompartida, GuardadoVivoOMatadoDeUnMiembroNoDetieneAlOtro)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nombre);
        Compartida e(c.trabajo);
        const QString copia = e.trabajo + "/Copia.ZKQ";
        ASSERT_EQ(e.ComoMiembro(1, c.umask, true, copia), "");

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ZKQ_PRUEBA_PARADA", "copia_colocando");
        p.setProcessEnvironment(env);
        testsupport::prepararProcesoComoMiembro(p, 1, c.umask);
        p.start(testsupport::strProgramaAlcanzable(ZKQ_RESTAURAR_PROBE), {e.trabajo, e.trabajo + "/Nueva.ZKQ", e.plantilla, "salvar"});
        ASSERT_TRUE(p.waitForStarted(testsupport::kPlazoMs));
        ASSERT_TRUE(testsupport::esperarParada(p.processId())) << "the save ended before it could be held";
        ASSERT_FALSE(QDir(e.trabajo + "/_TmpCs").isEmpty());

        EXPECT_EQ(e.ComoMiembro(2, c.umask, true, e.propia + "/Mia.ZKQ"), "");
        EXPECT_EQ(e.ComoMiembro(2, c.umask, false, copia), "");
        p.kill();
        ASSERT_TRUE(p.waitForFinished(testsupport::kPlazoMs));
        EXPECT_EQ(e.ComoMiembro(2, c.umask, true, e.propia + "/Mia.ZKQ"), "");
        EXPECT_EQ(e.ComoMiembro(2, c.umask, false, copia), "");
        EXPECT_TRUE(QFileInfo::exists(e.trabajo + "/_TmpCs"));
        EXPECT_EQ(e.ComoMiembro(1, c.umask, true, copia), "");
        EXPECT_FALSE(QFileInfo::exists(e.trabajo + "/_TmpCs"));
    }
}

// A "_TmpCs" another member left that cannot serve this one (closed to
// the group by an older run under its umask, closed on purpose, something
// that is no folder, a lock that is no file): the member it keeps out saves
// and restores in a folder of its own, removed after each run, and the
// owner's next run opens a closed one to the group again. Where this
// member's own folder cannot be made either, the box names it and why.
TEST(CopiaCompartida, CarpetaProvisionalInservibleDeOtroMiembro)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    const uid_t uno = testsupport::uidMiembro(1);
    const gid_t suyo = gid_t(uno);
    struct Caso {
        const char* nombre;
        std::function<void(const QString&)> plantar;
        bool vuelveAlGrupo;  // the owner's next run mends it (and, empty, removes it)
    };
    const auto cerrada = [&](mode_t permisos) {
        return [=](const QString& tmp) {
            ASSERT_TRUE(QDir().mkpath(tmp + "/R1234"));
            ASSERT_TRUE(testsupport::writeBytes(tmp + "/.bloqueo", ""));
            ASSERT_TRUE(testsupport::writeBytes(tmp + "/R1234/.vivo", ""));
            dar(tmp + "/R1234/.vivo", uno, suyo, 0600);
            dar(tmp + "/R1234", uno, suyo, 0700);
            dar(tmp + "/.bloqueo", uno, suyo, 0644);
            dar(tmp, uno, suyo, permisos);
        };
    };
    const Caso casos[] = {
        {"readable, its lock not writable", cerrada(0755), true},
        {"closed to the group", cerrada(0700), true},
        {"a file", [&](const QString& tmp) {
             ASSERT_TRUE(testsupport::writeBytes(tmp, "de otro"));
             dar(tmp, uno, suyo, 0644);
         }, false},
        {"its lock a folder", [&](const QString& tmp) {
             ASSERT_TRUE(QDir().mkpath(tmp + "/.bloqueo"));
             dar(tmp + "/.bloqueo", uno, suyo, 0700);
             dar(tmp, uno, testsupport::gidGrupoCompartido(), 02770);
         }, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Compartida e(02770);
        const QString copia = e.trabajo + "/Copia.ZKQ";
        ASSERT_EQ(e.ComoMiembro(1, 022, true, copia), "");
        const QString tmp = e.trabajo + "/_TmpCs";
        ASSERT_NO_FATAL_FAILURE(c.plantar(tmp));

        EXPECT_EQ(e.ComoMiembro(2, 022, true, e.propia + "/Mia.ZKQ"), "");
        EXPECT_EQ(e.ComoMiembro(2, 022, false, copia), "");
        const QString propia = e.trabajo + "/_TmpCs-" + QString::number(testsupport::uidMiembro(2));
        EXPECT_FALSE(QFileInfo::exists(propia));
        EXPECT_EQ(e.ComoMiembro(1, 022, true, copia), "");
        EXPECT_EQ(QFileInfo::exists(tmp), !c.vuelveAlGrupo);

        // The member's own folder taken by another's file as well.
        if (c.vuelveAlGrupo) {
            ASSERT_NO_FATAL_FAILURE(c.plantar(tmp));
        }
        ASSERT_TRUE(testsupport::writeBytes(propia, "de otro"));
        dar(propia, uno, suyo, 0644);
        EXPECT_EQ(e.ComoMiembro(2, 022, false, copia),
                  "fallo: No se pudo usar la carpeta provisional '" + propia.toStdString() + "': no es una carpeta");
    }
}

// Another copy that holds the lock of "_TmpCs" (any member holding it on
// purpose, or a copy stopped or hung while it holds it) is waited for a few
// seconds at a time, each time asking whether to wait on: never for ever,
// never without a word. Once it lets go the save runs.
TEST(CopiaCompartida, BloqueoRetenidoSeEsperaConAvisoYConLimite)
{
    Compartida e(0750);
    const QString tmp = e.trabajo + "/_TmpCs";
    const QString aviso = QString::fromUtf8("Otra copia del programa está usando la carpeta '%1' desde hace más de 10 "
                                            "segundos. ¿Desea seguir esperando a que termine?")
                              .arg(tmp);
    struct Caso {
        const char* nombre;
        bool salvar;
        int esperas;  // boxes answered "wait on" before the last
    };
    // Each box comes after a wait of its own, cut short here.
    constexpr int kEsperaMs = 250;
    const backup::CarpetaProvisional::EsperaDePrueba espera(kEsperaMs);
    const auto intentar = [&](const Caso& c) {
        SCOPED_TRACE(c.nombre);
        ScopedRecordingUi ui;
        for (int i = 0; i < c.esperas; ++i) ui->queueAnswer(platform::MsgResult::Retry);
        GestorPrueba g;
        e.Configurar(g, e.propia + "/Copia.ZKQ");
        QString ruta;
        bool cancelado = false;
        QElapsedTimer reloj;
        reloj.start();
        EXPECT_FALSE(c.salvar ? g.booSalvar(ruta, cancelado) : g.booRestaurar(cancelado, true));
        EXPECT_GE(reloj.elapsed(), (c.esperas + 1) * kEsperaMs);
        EXPECT_EQ(ui->boxTexts(), QStringList(c.esperas + 1, aviso));
        EXPECT_EQ(ui->boxes().value(0).buttons, platform::MsgButtons::RetryCancel);
        EXPECT_FALSE(QFileInfo::exists(e.propia + "/Copia.ZKQ"));
    };

    // Held for reading by a member who may only read it.
    ASSERT_TRUE(QDir().mkpath(tmp));
    ASSERT_TRUE(testsupport::writeBytes(tmp + "/.bloqueo", ""));
    ::chmod(QFile::encodeName(tmp + "/.bloqueo").constData(), 0664);
    const int ajeno = ::open(QFile::encodeName(tmp + "/.bloqueo").constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(ajeno, 0);
    ASSERT_TRUE(platform::lockDescription(ajeno, platform::DescriptionLock::Shared));
    intentar({"read lock, save", true, 1});
    intentar({"read lock, restore", false, 0});
    ::close(ajeno);

    // A copy stopped while it holds it.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZKQ_PRUEBA_PARADA", "carpeta_provisional");
    p.setProcessEnvironment(env);
    p.start(ZKQ_RESTAURAR_PROBE, {e.trabajo, e.propia + "/Otra.ZKQ", e.plantilla, "salvar"});
    ASSERT_TRUE(p.waitForStarted(testsupport::kPlazoMs));
    ASSERT_TRUE(testsupport::esperarParada(p.processId())) << "the save ended before it could be held";
    intentar({"stopped copy, save", true, 0});
    p.kill();
    ASSERT_TRUE(p.waitForFinished(testsupport::kPlazoMs));

    ScopedRecordingUi ui;
    GestorPrueba g;
    e.Configurar(g, e.propia + "/Copia.ZKQ");
    QString ruta;
    bool cancelado = false;
    EXPECT_TRUE(g.booSalvar(ruta, cancelado)) << ui->boxTexts().join(" | ").toStdString();
    EXPECT_TRUE(ui->boxTexts().isEmpty());
}

// A member's change killed half-way, whose journal the other member may not
// read (left with its writer's own group by another program's engine in a
// folder without the setgid bit, or closed to the group): the other
// member's restore replaces nothing and keeps no copy, the save writes no
// backup of the half-changed file, and each says whose change it is. The
// member who made it saves and restores as ever once that member's program
// has undone it (one its group may write, of the member's own group, once
// that member has made it theirs alone: no list tells who else has that
// group as their primary one).
TEST(CopiaCompartida, CambioQueElOtroNoPuedeDeshacerNoSeCopiaNiSeSustituye)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    struct Caso {
        const char* nombre;
        mode_t trabajo;
        bool otroPrograma;
        mode_t diario;  // 0: as its writer left it
        bool suGrupo;   // left of its writer's own group, which may write it
    };
    const Caso casos[] = {
        {"another program, folder open to all", 0777, true, 0, true},
        {"another program, journal closed to the group", 02770, true, 0600, false},
        {"this program, journal closed to the group", 02770, false, 0600, false},
    };
    const QString restaurar = QString::fromUtf8(
        "No se ha restaurado la copia de seguridad: el usuario '%2' tiene a medias un cambio en la base de datos '%1' "
        "que usted no puede deshacer (su programa se cerró sin terminarlo, o sigue trabajando). Los datos del "
        "programa siguen como estaban. Espere a que termine, o pida a ese usuario que vuelva a iniciar el programa, y "
        "vuelva a intentarlo.");
    const QString salvar = QString::fromUtf8(
        "No se ha hecho la copia de seguridad: el usuario '%2' tiene a medias un cambio en la base de datos '%1' que "
        "usted no puede deshacer (su programa se cerró sin terminarlo, o sigue trabajando). Espere a que termine, o "
        "pida a ese usuario que vuelva a iniciar el programa, y vuelva a intentarlo.");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Compartida e(c.trabajo);
        const QString copia = e.propia + "/Copia.ZKQ";
        ASSERT_EQ(e.ComoMiembro(2, 022, true, copia), "");
        QString motivo;
        ASSERT_TRUE(testsupport::booCambioDeMiembroMuerto(e.bd, c.otroPrograma, 1, 022, &motivo)) << motivo.toStdString();
        if (c.diario) {
            ASSERT_EQ(::chmod(QFile::encodeName(e.bd + "-journal").constData(), c.diario), 0);
        }
        const QByteArray antes = Bytes(e.bd);
        const QString dueno = platform::trust::userName(testsupport::uidMiembro(1));
        EXPECT_EQ(e.ComoMiembro(2, 022, false, copia), ("fallo: " + restaurar.arg(e.bd, dueno)).toStdString());
        const QString nueva = e.propia + "/Nueva.ZKQ";
        EXPECT_EQ(e.ComoMiembro(2, 022, true, nueva), ("fallo: " + salvar.arg(e.bd, dueno)).toStdString());
        EXPECT_TRUE(Bytes(e.bd) == antes);
        EXPECT_TRUE(QFileInfo::exists(e.bd + "-journal"));
        EXPECT_FALSE(QFileInfo::exists(nueva));
        EXPECT_EQ(QDir(e.trabajo + "/_bak").entryList(QDir::Files), QStringList());

        const QString suya = e.trabajo + "/Suya.ZKQ";
        if (c.suGrupo) {
            EXPECT_EQ(testsupport::ejecutarComoMiembro(1, 022, [&] {
                          return QString::number(::chmod(QFile::encodeName(e.bd + "-journal").constData(), 0640));
                      }).strSalida,
                      "0");
        }
        EXPECT_EQ(e.ComoMiembro(1, 022, true, suya), "");
        EXPECT_FALSE(QFileInfo::exists(e.bd + "-journal"));
        EXPECT_EQ(e.ComoMiembro(1, 022, false, suya), "");
        platform::sql::Database d;
        ASSERT_TRUE(d.open(e.bd, platform::sql::OpenMode::ReadOnly));
        EXPECT_EQ(d.scalar("SELECT count(*) FROM PERSONAS").toInt(), 1);
    }
}

// Member A keeps the shared user database in WAL mode (the sqlite3 tool or
// python, after one "PRAGMA journal_mode=WAL"), with a thousand persons A
// committed still in the -wal alone, A's session open or killed after its
// commit. Member B's save holds every committed row. B's restore folds a
// killed session's -wal into the file first (B's numbered copy holds every
// row, the group's) and leaves no -wal or -shm beside the new file, which
// opens sound for A too; while A's session is open it changes nothing and
// names A. A -wal that B may not read (closed to the group) stops B's save
// and restore alike, naming A, with nothing changed.
TEST(CopiaCompartida, FilasQueOtroMiembroTieneEnElWal)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    using Programa = testsupport::EscritorWal::Programa;
    struct Caso {
        const char* nombre;
        Programa programa;
        bool matar;
        bool cerrado = false;  // the -wal closed to the group afterwards
    };
    const Caso casos[] = {
        {"sqlite3 tool, killed", Programa::Herramienta, true},
        {"sqlite3 tool, session open", Programa::Herramienta, false},
        {"python, killed", Programa::Python, true},
        {"python, session open", Programa::Python, false},
        {"sqlite3 tool, killed, its -wal closed to the group", Programa::Herramienta, true, true},
    };
    const QString mil = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                        "INSERT INTO PERSONAS (NIF, NOMBRE) SELECT 'W' || i, 'ZELVORA ' || i FROM n";
    const auto personas = [](const QString& bd) {
        return testsupport::strConsultaPython(bd, "SELECT count(*) FROM PERSONAS") + " "
               + testsupport::strConsultaPython(bd, "PRAGMA integrity_check");
    };
    const QString restaurar = QString::fromUtf8(
        "No se ha restaurado la copia de seguridad: el usuario '%2' tiene a medias un cambio en la base de datos '%1' "
        "que usted no puede deshacer (su programa se cerró sin terminarlo, o sigue trabajando). Los datos del "
        "programa siguen como estaban. Espere a que termine, o pida a ese usuario que vuelva a iniciar el programa, y "
        "vuelva a intentarlo.");
    const QString salvar = QString::fromUtf8(
        "No se ha hecho la copia de seguridad: el usuario '%2' tiene a medias un cambio en la base de datos '%1' que "
        "usted no puede deshacer (su programa se cerró sin terminarlo, o sigue trabajando). Espere a que termine, o "
        "pida a ese usuario que vuelva a iniciar el programa, y vuelva a intentarlo.");
    const gid_t grupo = testsupport::gidGrupoCompartido();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Compartida e(02770);
        const QString antes = e.trabajo + "/Antes.ZKQ";
        ASSERT_EQ(e.ComoMiembro(2, 022, true, antes), "");
        testsupport::EscritorWal otro(e.bd, mil, c.programa, 1, 022);
        ASSERT_EQ(otro.strFallo(), "");
        if (c.matar) otro.matar();
        const QString dueno = platform::trust::userName(testsupport::uidMiembro(1));
        const QString nueva = e.propia + "/Nueva.ZKQ";
        if (c.cerrado) {
            ASSERT_EQ(::chmod(QFile::encodeName(e.bd + "-wal").constData(), 0600), 0);
            const QByteArray bd = Bytes(e.bd);
            EXPECT_EQ(e.ComoMiembro(2, 022, true, nueva), "fallo: " + salvar.arg(e.bd, dueno).toStdString());
            EXPECT_EQ(e.ComoMiembro(2, 022, false, antes), "fallo: " + restaurar.arg(e.bd, dueno).toStdString());
            EXPECT_FALSE(QFileInfo::exists(nueva));
            EXPECT_TRUE(Bytes(e.bd) == bd);
            EXPECT_EQ(QDir(e.trabajo + "/_bak").entryList(QDir::Files), QStringList());
            continue;
        }
        EXPECT_EQ(e.ComoMiembro(2, 022, true, nueva), "");
        testsupport::TempDir x;
        EXPECT_EQ(personas(ExtraerPrimero(nueva, kClave, x.path())), "1001 ok");

        const QByteArray bd = Bytes(e.bd);
        const QByteArray wal = Bytes(e.bd + "-wal");
        if (c.matar) {
            EXPECT_EQ(e.ComoMiembro(2, 022, false, antes), "");
            EXPECT_FALSE(QFileInfo::exists(e.bd + "-wal"));
            EXPECT_FALSE(QFileInfo::exists(e.bd + "-shm"));
            EXPECT_EQ(personas(e.bd), "1 ok");
            const QString bak = e.trabajo + "/_bak/TRV180W151.BAK";
            EXPECT_EQ(personas(bak), "1001 ok");
            EXPECT_EQ(modo(bak).permisos, mode_t(0660));
            EXPECT_EQ(modo(bak).grupo, grupo);
            EXPECT_EQ(modo(e.bd).permisos, mode_t(0660));
            EXPECT_EQ(modo(e.bd).grupo, grupo);
            EXPECT_EQ(e.ComoMiembro(1, 022, true, e.trabajo + "/Suya.ZKQ"), "");
        } else {
            // A session merely open is told as using it, by the lock it
            // holds, never as a change of anyone's.
            EXPECT_EQ(e.ComoMiembro(2, 022, false, antes),
                      QString::fromUtf8("fallo: No se ha restaurado la copia de seguridad: en este momento está usando "
                                        "la base de datos '%1' el usuario '%2' (con el programa '%3'). Los datos del "
                                        "programa siguen como estaban. Vuelva a intentarlo cuando termine.")
                          .arg(e.bd, dueno, c.programa == Programa::Python ? "python3" : "sqlite3")
                          .toStdString());
            EXPECT_TRUE(Bytes(e.bd) == bd);
            EXPECT_TRUE(Bytes(e.bd + "-wal") == wal);
            EXPECT_EQ(QDir(e.trabajo + "/_bak").entryList(QDir::Files), QStringList());
            otro.matar();
            EXPECT_EQ(personas(e.bd), "1001 ok");
        }
    }
}

namespace {

// Member 1's save (to nueva) and restore (of copia), refused by what stands
// beside the database: each box says why (motivo) and what to do (remedio).
void cajasDeLoQueHayJunto(const Compartida& e, const QString& nueva, const QString& copia, const QString& motivo,
                          const QString& remedio)
{
    EXPECT_EQ(e.ComoMiembro(1, 022, true, nueva),
              QString::fromUtf8("fallo: No se ha hecho la copia de seguridad: junto a la base de datos '%1', %2. %3, y "
                                "vuelva a intentarlo.")
                  .arg(e.bd, motivo, remedio)
                  .toStdString());
    EXPECT_EQ(e.ComoMiembro(1, 022, false, copia),
              QString::fromUtf8("fallo: No se ha restaurado la copia de seguridad: junto a la base de datos '%1', %2. Los "
                                "datos del programa siguen como estaban. %3, y vuelva a intentarlo.")
                  .arg(e.bd, motivo, remedio)
                  .toStdString());
}

} // namespace

// What another member put at one of the engine's names beside the database
// that is no journal (a pipe at the `-wal`'s, a link at the journal's):
// neither a save nor a restore reads it, waits on it or changes anything,
// and each box says what stands there, whose it is and to remove it. A
// `_bak` of another member's that the group may not write: the restore
// says whose it is and why, and changes nothing.
TEST(CopiaCompartida, LoQueNoEsUnDiarioYElBakCerradoSeDicenConSuDueno)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    const QString otro = platform::trust::userName(testsupport::uidMiembro(2));
    struct Caso {
        const char* nombre;
        const char* sufijo;
        std::function<bool(const QString&)> poner;
        const char* que;
        const char* quitar;
    };
    const Caso casos[] = {
        {"a pipe at the wal's name", "-wal",
         [](const QString& n) { return ::mkfifo(QFile::encodeName(n).constData(), 0640) == 0; },
         "una tubería con nombre", "Quítela (rm '%1'), o pida al usuario '%2' o al administrador que la quite"},
        {"a link at the journal's name", "-journal",
         [](const QString& n) { return QFile::link("/etc/passwd", n); }, "un enlace simbólico",
         "Quítelo (rm '%1'), o pida al usuario '%2' o al administrador que lo quite"},
        {"a link at the shm's name, no -wal", "-shm", [](const QString& n) { return QFile::link("/etc/passwd", n); },
         "un enlace simbólico", "Quítelo (rm '%1'), o pida al usuario '%2' o al administrador que lo quite"},
        {"a pipe at the shm's name, no -wal", "-shm",
         [](const QString& n) { return ::mkfifo(QFile::encodeName(n).constData(), 0640) == 0; },
         "una tubería con nombre", "Quítela (rm '%1'), o pida al usuario '%2' o al administrador que la quite"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Compartida e(02770);
        const QString copia = e.trabajo + "/Copia.ZKQ";
        ASSERT_EQ(e.ComoMiembro(1, 022, true, copia), "");
        const QString puesto = e.bd + c.sufijo;
        ASSERT_EQ(testsupport::ejecutarComoMiembro(2, 022, [&] { return c.poner(puesto) ? QString() : "no puesto"; })
                      .strSalida,
                  "");
        const QByteArray antes = Bytes(e.bd);
        const QString motivo = QString::fromUtf8("en '%1', donde el motor de la base de datos guarda los cambios que "
                                                 "tiene a medias, hay %2 del usuario '%3'; no es ningún cambio a "
                                                 "medias, así que no lo deshace volver a iniciar ningún programa")
                                   .arg(puesto, QString::fromUtf8(c.que), otro);
        const QString remedio = QString::fromUtf8(c.quitar).arg(puesto, otro);
        const QString nueva = e.trabajo + "/Nueva.ZKQ";
        cajasDeLoQueHayJunto(e, nueva, copia, motivo, remedio);
        EXPECT_FALSE(QFileInfo::exists(nueva));
        EXPECT_TRUE(Bytes(e.bd) == antes);
        EXPECT_EQ(QDir(e.trabajo + "/_bak").entryList(QDir::Files), QStringList());
    }
    {
        SCOPED_TRACE("another member's _bak closed to the group");
        Compartida e(02770);
        const QString copia = e.trabajo + "/Copia.ZKQ";
        ASSERT_EQ(e.ComoMiembro(1, 022, true, copia), "");
        const QString bak = e.trabajo + "/_bak";
        ASSERT_EQ(testsupport::ejecutarComoMiembro(2, 022, [&] { return QDir().mkdir(bak) ? QString() : "sin _bak"; })
                      .strSalida,
                  "");
        const Modo m = modo(bak);
        const QByteArray antes = Bytes(e.bd);
        const QString grupo = platform::trust::groupName(testsupport::gidGrupoCompartido());
        EXPECT_EQ(e.ComoMiembro(1, 022, false, copia),
                  QString::fromUtf8(
                      "fallo: No se ha restaurado la copia de seguridad: antes de sustituir la base de datos '%1' se "
                      "guarda una copia suya en la carpeta '%2', y usted no puede escribir en ella: es del usuario "
                      "'%3' y del grupo '%4', con los permisos %5. Los datos del programa siguen como estaban. Pida a "
                      "ese usuario o al administrador que la abra al grupo de la carpeta de trabajo (sudo chgrp %4 "
                      "'%2'; sudo chmod 2770 '%2') y vuelva a intentarlo.")
                      .arg(e.bd, bak, otro, grupo, QString::number(m.permisos, 8).rightJustified(4, '0'))
                      .toStdString());
        EXPECT_TRUE(Bytes(e.bd) == antes);
        EXPECT_EQ(QDir(bak).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }
}

// Another member only reading the database (python's sqlite3: "BEGIN;
// SELECT", a read transaction held), in rollback mode and in WAL mode: the
// restore changes nothing and says who is reading it, never that a change
// is half done. Another member's -shm closed to the group (0600) beside the
// database in WAL mode: the save and the restore say it is that member's
// index, no change; while that member's session has the database open,
// who uses it and to wait until it closes it, never to remove the -shm;
// once it has ended, to remove it; removed as told, the save holds every
// row.
TEST(CopiaCompartida, LectorYShmCerradoDeOtroMiembroSeDicenComoLoQueSon)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    const QString uno = platform::trust::userName(testsupport::uidMiembro(1));
    const QString dos = platform::trust::userName(testsupport::uidMiembro(2));
    const auto modoWal = [](const QString& bd) {
        // The file keeps the mode once its last connection has gone.
        return testsupport::ejecutarComoMiembro(1, 022, [&] {
                   platform::sql::Database d;
                   return d.open(bd) ? d.scalar("PRAGMA journal_mode=WAL").toString() : QStringLiteral("sin abrir");
               })
            .strSalida;
    };
    for (const bool wal : {false, true}) {
        SCOPED_TRACE(wal ? "a reader in WAL mode" : "a reader in rollback mode");
        Compartida e(02770);
        const QString copia = e.trabajo + "/Copia.ZKQ";
        ASSERT_EQ(e.ComoMiembro(1, 022, true, copia), "");
        if (wal) {
            ASSERT_EQ(modoWal(e.bd), "wal");
        }
        testsupport::OtroProgramaQueRetiene lector(e.bd, "BEGIN;SELECT * FROM PERSONAS", "COMMIT", 1);
        ASSERT_TRUE(lector.listo());
        const QByteArray antes = Bytes(e.bd);
        EXPECT_EQ(e.ComoMiembro(2, 022, false, copia),
                  QString::fromUtf8("fallo: No se ha restaurado la copia de seguridad: en este momento está leyendo la "
                                    "base de datos '%1' el usuario '%2' (con el programa '%3'). Los datos del programa "
                                    "siguen como estaban. Vuelva a intentarlo cuando termine.")
                      .arg(e.bd, uno, lector.programa())
                      .toStdString());
        EXPECT_TRUE(Bytes(e.bd) == antes);
        EXPECT_EQ(QDir(e.trabajo + "/_bak").entryList(QDir::Files), QStringList());
        lector.terminar();
        EXPECT_EQ(e.ComoMiembro(2, 022, false, copia), "");
    }
    {
        SCOPED_TRACE("another member's -shm closed to the group");
        Compartida e(02770);
        const QString copia = e.trabajo + "/Copia.ZKQ";
        ASSERT_EQ(e.ComoMiembro(1, 022, true, copia), "");
        ASSERT_EQ(modoWal(e.bd), "wal");
        const QString shm = e.bd + "-shm";
        ASSERT_EQ(testsupport::ejecutarComoMiembro(2, 077, [&] {
                      return testsupport::writeBytes(shm, QByteArray(32768, 's')) ? QString() : QStringLiteral("no");
                  }).strSalida,
                  "");
        ASSERT_EQ(modo(shm).permisos, mode_t(0600));
        const QByteArray antes = Bytes(e.bd);
        const QString motivo = QString::fromUtf8("en '%1' hay un fichero del usuario '%2' que usted no puede leer: es "
                                                 "el índice de los cambios de la base de datos (modo WAL), no un "
                                                 "cambio, pero sin poder leerlo el motor no abre la base de datos "
                                                 "mientras esté ahí")
                                   .arg(shm, dos);
        const QString remedio =
            QString::fromUtf8("Solo puede quitarse sin dañar la base de datos mientras nadie la tenga abierta, y ahora "
                              "nadie la tiene. Quítelo (rm '%1'), o pida al usuario '%2' o al administrador que lo "
                              "quite")
                .arg(shm, dos);
        const QString nueva = e.trabajo + "/Nueva.ZKQ";
        {
            // While a session of that member's has the database open in
            // WAL mode, mapping that -shm, it is not to be removed: the box
            // names who uses the database, also where this system hides
            // who it is.
            testsupport::OtroProgramaQueRetiene sesion(e.bd, "SELECT count(*) FROM PERSONAS", {}, 2);
            ASSERT_TRUE(sesion.listo());
            ASSERT_EQ(modo(shm).permisos, mode_t(0600));
            const QString enUso =
                QString::fromUtf8("Está usando la base de datos %1: no lo quite mientras la tenga abierta, que quien "
                                  "la abriera después haría otro índice junto al suyo y la base de datos podría "
                                  "quedar dañada; espere a que ese programa cierre la base de datos");
            cajasDeLoQueHayJunto(
                e, nueva, copia, motivo,
                enUso.arg(QString::fromUtf8("el usuario '%1' (con el programa '%2')").arg(dos, sesion.programa())));
            const testsupport::ResultadoHijo r =
                testsupport::ejecutarConProc(testsupport::ProcAqui::OcultaProcesos,
                                             [&] { return QString::fromStdString(e.ComoMiembro(1, 022, true, nueva)); });
            if (r.booOmitido) {
                std::printf("[ skipped ] hidepid=2: %s\n", qPrintable(r.strFallo));
            } else {
                ASSERT_TRUE(r.booTerminado) << r.strFallo.toStdString();
                EXPECT_EQ(r.strSalida,
                          QString::fromUtf8("fallo: No se ha hecho la copia de seguridad: junto a la base de datos "
                                            "'%1', %2. %3, y vuelva a intentarlo.")
                              .arg(e.bd, motivo,
                                   enUso.arg(QString::fromUtf8(
                                       "un programa cuyo usuario este sistema no deja ver"))));
            }
            EXPECT_TRUE(QFileInfo::exists(shm));
            // Ended without closing the database: the -shm stays.
            ASSERT_EQ(::kill(pid_t(sesion.pid()), SIGKILL), 0);
            sesion.terminar();
        }
        cajasDeLoQueHayJunto(e, nueva, copia, motivo, remedio);
        EXPECT_FALSE(QFileInfo::exists(nueva));
        EXPECT_TRUE(Bytes(e.bd) == antes);
        // As the box says.
        ASSERT_EQ(testsupport::ejecutarComoMiembro(1, 022, [&] {
                      return QFile::remove(shm) ? QString() : QStringLiteral("sin quitar");
                  }).strSalida,
                  "");
        EXPECT_EQ(e.ComoMiembro(1, 022, true, nueva), "");
        testsupport::TempDir x;
        EXPECT_EQ(testsupport::strConsultaPython(ExtraerPrimero(nueva, kClave, x.path()), "PRAGMA integrity_check"),
                  "ok");
    }
}

// /proc mounted with hidepid=2 (each user sees only its own processes): a
// member's -wal that a killed session of its own left, which the other
// member's read transaction keeps from being folded in. The member's
// restore says that a program it may not see is reading the database,
// never that the member has a change half done, nor names the member to
// themselves.
TEST(CopiaCompartida, LectorQueEsteSistemaNoDejaVerSeDiceAsi)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    Compartida e(02770);
    const QString copia = e.trabajo + "/Copia.ZKQ";
    ASSERT_EQ(e.ComoMiembro(2, 022, true, copia), "");
    const QString mil = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                        "INSERT INTO PERSONAS (NIF, NOMBRE) SELECT 'W' || i, 'ZELVORA ' || i FROM n";
    testsupport::EscritorWal suyo(e.bd, mil, testsupport::EscritorWal::Programa::Herramienta, 2);
    ASSERT_EQ(suyo.strFallo(), "");
    suyo.matar();
    testsupport::OtroProgramaQueRetiene lector(e.bd, "BEGIN;SELECT count(*) FROM PERSONAS", "COMMIT", 1);
    ASSERT_TRUE(lector.listo());
    const QByteArray antes = Bytes(e.bd);
    const testsupport::ResultadoHijo r = testsupport::ejecutarConProc(
        testsupport::ProcAqui::OcultaProcesos, [&] { return QString::fromStdString(e.ComoMiembro(2, 022, false, copia)); });
    ZKQ_OMITIR_SI_OMITIDO(r);
    ASSERT_TRUE(r.booTerminado) << r.strFallo.toStdString();
    EXPECT_EQ(r.strSalida, QString::fromUtf8("fallo: No se ha restaurado la copia de seguridad: en este momento está "
                                             "leyendo la base de datos '%1' un programa cuyo usuario este sistema no "
                                             "deja ver. Los datos del programa siguen como estaban. Vuelva a "
                                             "intentarlo cuando termine.")
                               .arg(e.bd));
    EXPECT_TRUE(Bytes(e.bd) == antes);
    EXPECT_EQ(QDir(e.trabajo + "/_bak").entryList(QDir::Files), QStringList());
    lector.terminar();
    EXPECT_EQ(e.ComoMiembro(2, 022, false, copia), "");
    EXPECT_EQ(testsupport::strConsultaPython(e.bd, "PRAGMA integrity_check"), "ok");
}

// A -shm alone (no -wal), a file another member or a user outside the group
// (in a folder open to all) left beside the database in rollback mode: it
// indexes no -wal, so it stops neither a save nor a restore, which hold
// every row and leave it as it was (nobody's file is written or removed).
TEST(CopiaCompartida, ShmSoloNoDetieneLaCopiaNiSeToca)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    const auto personas = [](const QString& bd) {
        return testsupport::strConsultaPython(bd, "SELECT count(*) FROM PERSONAS") + " "
               + testsupport::strConsultaPython(bd, "PRAGMA integrity_check");
    };
    for (const bool extrano : {false, true}) {
        SCOPED_TRACE(extrano ? "a stranger's, folder open to all" : "the other member's");
        Compartida e(extrano ? 0777 : 02770);
        const QString copia = e.trabajo + "/Copia.ZKQ";
        ASSERT_EQ(e.ComoMiembro(1, 022, true, copia), "");
        const QString shm = e.bd + "-shm";
        const QByteArray bytes(32768, 's');
        const int quien = extrano ? testsupport::kExtrano : 2;
        ASSERT_EQ(testsupport::ejecutarComoMiembro(quien, 022, [&] {
                      return testsupport::writeBytes(shm, bytes) ? QString() : QStringLiteral("sin fichero");
                  }).strSalida,
                  "");
        Ejecutar(e.bd, "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('B48000000', 'ZELVORA ALOKAIRUAK SL')");
        const QString nueva = e.trabajo + "/Nueva.ZKQ";
        EXPECT_EQ(e.ComoMiembro(1, 022, true, nueva), "");
        testsupport::TempDir x;
        EXPECT_EQ(personas(ExtraerPrimero(nueva, kClave, x.path())), "2 ok");
        EXPECT_EQ(e.ComoMiembro(1, 022, false, copia), "");
        EXPECT_EQ(personas(e.bd), "1 ok");
        EXPECT_EQ(personas(e.trabajo + "/_bak/TRV180W151.BAK"), "2 ok");
        EXPECT_TRUE(Bytes(shm) == bytes);
        EXPECT_EQ(modo(shm).dueno, testsupport::uidMiembro(quien));
        EXPECT_FALSE(QFileInfo::exists(e.bd + "-wal"));
    }
}

// The restore holds the database it replaces, with its write lock, from
// its last look at what stands beside it up to the rename: the sqlite3 tool
// that another member starts just then, to put it in WAL mode and commit a
// thousand rows, can commit nothing into the old file (whose rows the
// rename would lose, and whose -wal the new file would take for its own);
// run again after the restore, it commits into the new file. No committed
// row is lost, and the file opens sound.
TEST(CopiaCompartida, WalQueApareceAlSustituirNoPierdeFilas)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    const QString mil = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                        "INSERT INTO PERSONAS (NIF, NOMBRE) SELECT 'W' || i, 'ZELVORA ' || i FROM n";
    const auto personas = [](const QString& bd) {
        return testsupport::strConsultaPython(bd, "SELECT count(*) FROM PERSONAS") + " "
               + testsupport::strConsultaPython(bd, "PRAGMA integrity_check");
    };
    Compartida e(02770);
    const QString copia = e.trabajo + "/Copia.ZKQ";
    ASSERT_EQ(e.ComoMiembro(2, 022, true, copia), "");
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZKQ_PRUEBA_PARADA", "copia_sustituyendo");
    p.setProcessEnvironment(env);
    testsupport::prepararProcesoComoMiembro(p, 2, 022);
    p.start(testsupport::strProgramaAlcanzable(ZKQ_RESTAURAR_PROBE), {e.trabajo, copia, e.plantilla, "restaurar"});
    ASSERT_TRUE(p.waitForStarted(testsupport::kPlazoMs));
    ASSERT_TRUE(testsupport::esperarParada(p.processId())) << "the restore ended before it could be held";
    bool confirmado = false;
    {
        testsupport::EscritorWal otro(e.bd, mil, testsupport::EscritorWal::Programa::Herramienta, 1, 022);
        confirmado = otro.strFallo().isEmpty();
        EXPECT_FALSE(confirmado) << "the tool committed into the file the restore replaces";
        EXPECT_TRUE(otro.strFallo().contains("database is locked")) << otro.strFallo().toStdString();
    }
    ::kill(pid_t(p.processId()), SIGCONT);
    ASSERT_TRUE(p.waitForFinished(testsupport::kPlazoMs));
    const QString salida = QString::fromUtf8(p.readAll());
    EXPECT_EQ(p.exitCode(), 0) << salida.toStdString();
    EXPECT_EQ(personas(e.bd), confirmado ? "1001 ok" : "1 ok");
    EXPECT_FALSE(QFileInfo::exists(e.bd + "-wal"));
    {
        testsupport::EscritorWal otro(e.bd, mil, testsupport::EscritorWal::Programa::Herramienta, 1, 022);
        ASSERT_EQ(otro.strFallo(), "");
        otro.matar();
    }
    EXPECT_EQ(personas(e.bd), "1001 ok");
}

// Members who share one primary group, the work folder's (useradd -N -g:
// listed in no group), the user database only its owner may write (0640):
// the other member writes a hot journal of a database of their own into a
// file of the owner's that the group may write, and renames it to the
// journal's name. The owner's save writes no backup and the restore
// replaces nothing and keeps no copy in "_bak": each names what stands
// there, and the database keeps its bytes.
TEST(CopiaCompartida, DiarioQuePuedeEscribirElGrupoPrimarioComunNoSeCopiaNiSustituye)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    const gid_t grupo = testsupport::gidGrupoCompartido();
    testsupport::MiembroConGrupos uno(1, grupo, {});
    testsupport::MiembroConGrupos dos(2, grupo, {});
    Compartida e(02770);
    dar(e.bd, testsupport::uidMiembro(1), grupo, 0640);
    const QString copia = e.trabajo + "/Copia.ZKQ";
    ASSERT_EQ(e.ComoMiembro(1, 022, true, copia), "");
    const QString suya = e.trabajo + "/SUYA.MDB";
    ASSERT_TRUE(QFile::copy(e.plantilla, suya));
    dar(suya, testsupport::uidMiembro(2), grupo, 0640);
    QString motivo;
    ASSERT_TRUE(testsupport::booCambioAMediasDeOtroPrograma(suya, testsupport::strMuchasPersonas(), 2, 022, &motivo))
        << motivo.toStdString();
    const QString diario = e.bd + "-journal";
    ASSERT_EQ(testsupport::strPonerPorFicheroDelDueno(e.trabajo + "/DEL_DUENO.TXT", suya + "-journal", diario), "");
    const QByteArray antes = Bytes(e.bd);
    const QString nueva = e.trabajo + "/Nueva.ZKQ";
    for (const bool salvar : {true, false}) {
        SCOPED_TRACE(salvar ? "save" : "restore");
        const QString caja = QString::fromStdString(e.ComoMiembro(1, 022, salvar, salvar ? nueva : copia));
        EXPECT_TRUE(caja.startsWith("fallo: ")) << caja.toStdString();
        EXPECT_TRUE(caja.contains(diario)) << caja.toStdString();
        EXPECT_TRUE(caja.contains(QString("'%1'").arg(platform::trust::groupName(grupo)))) << caja.toStdString();
    }
    EXPECT_TRUE(Bytes(e.bd) == antes);
    EXPECT_TRUE(QFileInfo::exists(diario));
    EXPECT_FALSE(QFileInfo::exists(nueva));
    EXPECT_EQ(QDir(e.trabajo + "/_bak").entryList(QDir::Files), QStringList());
}
