// The start-up road on a fresh program folder, driven with recorded boxes.

#include "CarpetaPrograma.h"

#include "shell/Contexto.h"
#include "shell/Mdi.h"
#include "shell/TRV180_MAIN.h"
#include "shell/clsGestorRed.h"

#include "data/clsInterfazAlmacDAO36.h"
#include "presentation/FicherosIntercambio.h"

#include "platform/FileWriting.h"
#include "platform/Folders.h"

#include "platform/RecordingUi.h"
#include "platform/SqlEngine.h"
#include "platform/Profile.h"
#include "platform/ZipArchive.h"
#include "platform/testsupport/CambioAMedias.h"
#include "platform/testsupport/Esperas.h"
#include "platform/testsupport/SinPrivilegios.h"
#include "platform/testsupport/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using shell::Contexto;
namespace MAIN = shell::TRV180_MAIN;

namespace {

const QString kCierre = QStringLiteral(
    "No se pudo iniciar correctamente la carga de la aplicación 'Vezuzudoduz u dazazavi r evavov-2015-2016'.");

void instalacionLocal(Contexto& ctx)
{
    ctx.dialogosInstalacion.booPreguntarRed = [] { return false; };
    ctx.dialogosInstalacion.booPedirCarpeta = [](QString&) { return false; };
}

// A start of the local installation that does not reach the main window:
// the boxes it showed.
QList<platform::MessageBoxCall> cajasDeArranqueFallido()
{
    platform::ScopedRecordingUi ui;
    Contexto ctx;
    instalacionLocal(ctx);
    EXPECT_FALSE(MAIN::Main(ctx));
    MAIN::LiberarGestores(ctx);
    ctx.objMdi.reset();
    return ui->boxes();
}

QStringList textos(const QList<platform::MessageBoxCall>& p_cajas)
{
    QStringList t;
    for (const platform::MessageBoxCall& c : p_cajas) t << c.text;
    return t;
}

QStringList contenido(const QString& carpeta)
{
    QStringList n = QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    n.sort();
    return n;
}

} // namespace

TEST(Arranque, CarpetaNuevaLlegaALaVentanaPrincipal)
{
    CarpetaPrograma prog;
    platform::ScopedRecordingUi ui;
    Contexto ctx;
    instalacionLocal(ctx);
    ASSERT_TRUE(MAIN::Main(ctx)) << ui->boxTexts().join(" | ").toStdString();
    EXPECT_TRUE(ui->boxTexts().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
    ASSERT_TRUE(ctx.objMdi);
    EXPECT_TRUE(ctx.objMdi->isVisible());
    EXPECT_EQ(ctx.objMdi->strIdioma(), QStringLiteral("C"));
    EXPECT_EQ(ctx.strCarpetaTrabajo, prog.trabajo());
    // The user database came from the template, the first run is over and
    // the settled choice is recorded.
    EXPECT_TRUE(QFileInfo::exists(prog.datos("TRV180W15.MDB")));
    EXPECT_EQ(prog.leerIni("Instalacion", "PrimeraVez"), QStringLiteral("N"));
    EXPECT_EQ(prog.leerIni("Instalacion", "TipoInstalacion"), QStringLiteral("LOCAL"));
    EXPECT_EQ(prog.leerIni("Instalacion", "CarpetaRed"), QString());
    EXPECT_EQ(prog.leerIni("AKV", "ArchivoAKV"), prog.datos("TRV180_2015.AKV"));
    EXPECT_EQ(prog.leerIni("AKV_AGREGAR", "Archivo"), prog.datos("TRV180W15.MDB"));
    // Every manager is up, and the lists the rules read are there.
    EXPECT_TRUE(ctx.objGestorRed && ctx.objGestorRed->booConectado());
    EXPECT_EQ(ctx.objGestorRed->strUsuario(), QStringLiteral("Usuario_0001.TXT"));
    EXPECT_TRUE(ctx.objProcesadorFicheros && ctx.objProcesadorFicheros10I && ctx.objProcesadorFicheros115);
    ASSERT_TRUE(ctx.colListas);
    EXPECT_TRUE(ctx.colListas->contains(QStringLiteral("PROVINCIAS")));
    EXPECT_TRUE(ctx.colListas->contains(QStringLiteral("MUNICIPIOS_ESP")));

    // A second start: no first-run question, and the backup program now
    // archives both databases of the work folder.
    Contexto ctx2;
    ctx2.dialogosInstalacion.booPreguntarRed = [] {
        ADD_FAILURE() << "installation asked again";
        return false;
    };
    MAIN::LiberarGestores(ctx);
    ctx.objMdi.reset();
    ASSERT_TRUE(MAIN::Main(ctx2)) << ui->boxTexts().join(" | ").toStdString();
    EXPECT_EQ(platform::zip::entryCount(prog.datos("TRV180_2015.AKV"), QString()), 2);
}

// A machine without /proc (a container that does not mount it), in a mount
// namespace of the test's own: the start says that the program needs it
// and what to ask for, never that a database cannot be opened; nothing is
// made in the work folder.
TEST(Arranque, SinProcSeDiceQueLoNecesita)
{
    CarpetaPrograma prog;
    const testsupport::ResultadoHijo r = testsupport::ejecutarConProc(testsupport::ProcAqui::Ninguno, [&] {
        platform::ScopedRecordingUi ui;
        Contexto ctx;
        instalacionLocal(ctx);
        const bool ok = MAIN::Main(ctx);
        return (ok ? QStringLiteral("arranca | ") : QStringLiteral("no arranca | ")) + ui->boxTexts().join(" | ");
    });
    ZKQ_OMITIR_SI_OMITIDO(r);
    ASSERT_TRUE(r.booTerminado) << r.strFallo.toStdString();
    EXPECT_EQ(r.strSalida, QString::fromUtf8("no arranca | El programa necesita el sistema de ficheros /proc, que no "
                                             "está montado en este sistema: sin él no puede mirar sus bases de datos "
                                             "sin soltar los cerrojos que las protegen, ni saber quién las está "
                                             "usando. Pida al administrador que lo monte (mount -t proc proc /proc) y "
                                             "vuelva a iniciar el programa. No se ha cambiado nada."));
    EXPECT_EQ(contenido(prog.trabajo()), QStringList());
}

TEST(Arranque, FaltaUnaBaseDeDefinicionesYCierraConElTextoExacto)
{
    CarpetaPrograma prog;
    ASSERT_TRUE(QFile::remove(prog.file("TRV10IR15.MDB")));
    platform::ScopedRecordingUi ui;
    for (int i = 0; i < 4; ++i) ui->queueAnswer(platform::MsgResult::Cancel);
    Contexto ctx;
    instalacionLocal(ctx);
    EXPECT_FALSE(MAIN::Main(ctx));
    const QList<platform::MessageBoxCall> cajas = ui->boxes();
    ASSERT_FALSE(cajas.isEmpty());
    EXPECT_EQ(cajas.last().text, kCierre);
    EXPECT_EQ(cajas.last().title, QStringLiteral("Zelvorako Foru Kontzelua"));
    EXPECT_EQ(cajas.last().icon, platform::MsgIcon::Critical);
    // Released, first run not over, no window.
    EXPECT_FALSE(ctx.objMdi);
    EXPECT_FALSE(ctx.objBDLectura);
    EXPECT_FALSE(ctx.objGestorRed);
    EXPECT_FALSE(ctx.objGestorPantallas);
    EXPECT_EQ(prog.leerIni("Instalacion", "PrimeraVez"), QStringLiteral("<ninguno>"));
    EXPECT_FALSE(QFileInfo::exists(prog.datos("_Usuarios/Usuario_0001.TXT")));
}

TEST(Arranque, RedDesactivadaAvisaYArranca)
{
    CarpetaPrograma prog;
    const QString config = prog.file("RED.INI");
    platform::profile::writeString(config, "Configuracion Red", "Habilitado", "  no ");
    platform::ScopedRecordingUi ui;
    Contexto ctx;
    instalacionLocal(ctx);
    ASSERT_TRUE(MAIN::Main(ctx)) << ui->boxTexts().join(" | ").toStdString();
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes().first().text,
              QStringLiteral("La Aplicación se ejecutará sin gestión de usuarios en Red.\r\n\r\nComprobar configuración en: '")
                  + config + QStringLiteral("'."));
    EXPECT_TRUE(QDir(prog.datos("_Usuarios")).exists());
    EXPECT_TRUE(QDir(prog.datos("_Usuarios")).entryList(QDir::Files).isEmpty());
}

TEST(Arranque, FallosDeLaRed)
{
    struct Caso {
        const char* nombre;
        bool quitarRed;
        const char* texto;
        // A link planted in the work folder, to a file or folder outside
        // that holds what the name should; the text names it.
        const char* enlace = nullptr;
    };
    const Caso casos[] = {
        {"missing network database", true, "La base de datos de red no existe."},
        {"held exclusively by another copy", false, "El programa está bloqueado por otro usuario."},
        {"users folder", true, "", "_Usuarios"},
        {"network database", true, "", "TRV180N15.MDB"},
        {"network database's journal", false, "", "TRV180N15.MDB-journal"},
        {"access file", false, "", "TRV180N15.MDB.acceso"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        CarpetaPrograma prog;
        testsupport::TempDir fuera;
        QString texto = QString::fromUtf8(c.texto);
        if (c.enlace) {
            const QString nombre = QString::fromLatin1(c.enlace);
            const QString destino = fuera.file(nombre);
            if (nombre == QLatin1String("_Usuarios")) {
                ASSERT_TRUE(QDir().mkpath(destino));
            } else {
                ASSERT_TRUE(QFile::copy(prog.file("TRV180N15.MDB"), destino));
            }
            ASSERT_TRUE(QFile::link(destino, prog.datos(nombre)));
            texto = QStringLiteral("No se puede usar '") + prog.datos(nombre)
                    + QStringLiteral("' porque es un enlace simbólico.");
        }
        if (c.quitarRed) {
            ASSERT_TRUE(QFile::remove(prog.file("TRV180N15.MDB")));
        }
        shell::clsGestorRed otra;
        if (!c.quitarRed && !c.enlace) {
            // The other copy holds the work folder's network database.
            ASSERT_TRUE(QFile::copy(prog.file("TRV180N15.MDB"), prog.datos("TRV180N15.MDB")));
            QString usuarios = prog.datos("_Usuarios");
            ASSERT_TRUE(otra.booInicializar(usuarios));
            otra.strBD_RED = prog.datos("TRV180N15.MDB");
            ASSERT_TRUE(otra.booConectarAccesoExclusivo());
        }
        const QStringList antes = QDir(fuera.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        {
            const QList<platform::MessageBoxCall> cajas = cajasDeArranqueFallido();
            ASSERT_EQ(cajas.size(), 2) << textos(cajas).join(" | ").toStdString();
            EXPECT_EQ(cajas.at(0).text, texto);
            EXPECT_EQ(cajas.at(0).title, QStringLiteral("Zelvorako Foru Kontzelua"));
            EXPECT_EQ(cajas.at(1).text, kCierre);
        }
        // Nothing made where a link points.
        EXPECT_EQ(QDir(fuera.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), antes);
        if (c.enlace && QString::fromLatin1(c.enlace) == QLatin1String("_Usuarios")) {
            EXPECT_TRUE(QDir(fuera.file("_Usuarios")).isEmpty());
        }
    }
}

// A users folder that another member's older run left closed to the group
// stops this member's start with a box that names it and why, before the
// closing one (that one alone said nothing of the reason).
TEST(Arranque, CarpetaDeUsuariosCerradaSeNombraConSuMotivo)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    CarpetaPrograma prog;
    ASSERT_TRUE(QFile::copy(prog.file("TRV180N15.MDB"), prog.datos("TRV180N15.MDB")));
    testsupport::abrirPruebasATodos();
    // A work folder of the group, as members share one.
    const gid_t grupo = testsupport::gidGrupoCompartido();
    ASSERT_EQ(::chown(QFile::encodeName(prog.trabajo()).constData(), 0, grupo), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(prog.trabajo()).constData(), 02770), 0);
    ASSERT_EQ(::chown(QFile::encodeName(prog.datos("TRV180N15.MDB")).constData(), testsupport::uidMiembro(1), grupo), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(prog.datos("TRV180N15.MDB")).constData(), 0660), 0);
    const QString usuarios = prog.datos("_Usuarios");
    ASSERT_TRUE(QDir().mkpath(usuarios));
    const uid_t otro = testsupport::uidMiembro(1);
    ASSERT_EQ(::chown(QFile::encodeName(usuarios).constData(), otro, gid_t(otro)), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(usuarios).constData(), 0755), 0);
    const testsupport::ResultadoHijo r = testsupport::ejecutarComoMiembro(2, 022, [] {
        platform::ScopedRecordingUi ui;
        Contexto ctx;
        instalacionLocal(ctx);
        const bool ok = MAIN::Main(ctx);
        return (ok ? QStringLiteral("arranca") : QStringLiteral("no arranca")) + " | " + ui->boxTexts().join(" | ");
    });
    ZKQ_OMITIR_SI_OMITIDO(r);
    ASSERT_TRUE(r.booTerminado) << r.strFallo.toStdString();
    EXPECT_EQ(r.strSalida.toStdString(),
              ("no arranca | No se puede usar la carpeta de usuarios de la red '" + usuarios
               + "': permiso denegado. | " + kCierre)
                  .toStdString());
}

TEST(Arranque, CopiaAutomatica)
{
    struct Caso {
        const char* activa;
        bool quitarPrograma;
        bool arranca;
    };
    // Only exactly "N" switches the backup off.
    const Caso casos[] = {{"N", true, true}, {" N ", true, true}, {"n", true, false}, {"NO", true, false},
                          {"S", false, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.activa);
        CarpetaPrograma prog;
        prog.escribirIni("AKV", "Activa", QString::fromLatin1(c.activa));
        if (c.quitarPrograma) {
            ASSERT_TRUE(QFile::remove(prog.file("AKV")));
        }
        platform::ScopedRecordingUi ui;
        Contexto ctx;
        instalacionLocal(ctx);
        EXPECT_EQ(MAIN::Main(ctx), c.arranca) << ui->boxTexts().join(" | ").toStdString();
        EXPECT_EQ(prog.leerIni("AKV", "ArchivoAKV"), prog.datos("TRV180_2015.AKV"));
        if (!c.arranca) {
            ASSERT_EQ(ui->boxes().size(), 2);
            EXPECT_EQ(ui->boxes().at(0).title, QStringLiteral("booLanzarProceso"));
            EXPECT_EQ(ui->boxes().at(1).text, kCierre);
            // Nothing after the backup but the screen manager object.
            EXPECT_TRUE(ctx.objGestorPantallas == nullptr);  // released by the closing step
            EXPECT_FALSE(QDir(prog.datos("_Usuarios")).exists());
        }
    }
}

// Step 7: what the program INI lists is copied where missing (beside the
// program: in the state folder, the program folder staying as installed);
// an INI that cannot be read as such stops the start.
TEST(Arranque, FicherosDeInstalacion)
{
    for (const bool legible : {true, false}) {
        SCOPED_TRACE(legible ? "lista legible" : "cuenta ilegible");
        CarpetaPrograma prog;
        QFile f(prog.file("plantilla.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        platform::profile::writeString(prog.ini(), "Configuracion", "ArchivosInstalacion", legible ? "1" : "uno");
        platform::profile::writeString(prog.ini(), "ArchivosInstalacion1", "NombreOrigen", "($APPPATH)\\plantilla.txt");
        platform::profile::writeString(prog.ini(), "ArchivosInstalacion1", "NombreDestino1", "($APPPATH)\\copia.txt");
        platform::ScopedRecordingUi ui;
        Contexto ctx;
        instalacionLocal(ctx);
        EXPECT_EQ(MAIN::Main(ctx), legible) << ui->boxTexts().join(" | ").toStdString();
        EXPECT_EQ(QFileInfo::exists(prog.estado() + "/copia.txt"), legible);
        EXPECT_FALSE(QFileInfo::exists(prog.file("copia.txt")));
        if (!legible) {
            ASSERT_FALSE(ui->boxes().isEmpty());
            EXPECT_EQ(ui->boxes().last().text, kCierre);
        }
    }
}

// A start killed while the user database is being made from its template,
// after the copy and before it takes its name: once the next start has run,
// the work folder holds what a start never killed leaves there.
TEST(Arranque, MuertoAlCrearLaBaseDeUsuarioNoDejaNadaTrasElSiguiente)
{
    QStringList esperados;
    {
        CarpetaPrograma limpio;
        platform::ScopedRecordingUi ui;
        Contexto ctx;
        instalacionLocal(ctx);
        ASSERT_TRUE(MAIN::Main(ctx)) << ui->boxTexts().join(" | ").toStdString();
        esperados = contenido(limpio.trabajo());
        MAIN::LiberarGestores(ctx);
        ctx.objMdi.reset();
    }
    ASSERT_TRUE(esperados.contains(QStringLiteral("TRV180W15.MDB")));

    CarpetaPrograma prog;
    // Past the first-run question, which a child could not answer.
    prog.escribirIni("Instalacion", "PrimeraVez", "N");
    QProcess muerto;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZKQ_PRUEBA_PARADA", "plantilla_copiada");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    muerto.setProcessEnvironment(env);
    muerto.start(ZKQ_BUILD_PROGRAM_DIR "/TRV180_2015", {});
    ASSERT_TRUE(muerto.waitForStarted(testsupport::kPlazoMs));
    ASSERT_TRUE(testsupport::esperarParada(muerto.processId()))
        << "the start ended before it could be killed: " << muerto.readAllStandardError().toStdString();
    muerto.kill();
    ASSERT_TRUE(muerto.waitForFinished(testsupport::kPlazoMs));
    ASSERT_FALSE(QFileInfo::exists(prog.datos("TRV180W15.MDB")));

    platform::ScopedRecordingUi ui;
    Contexto ctx;
    instalacionLocal(ctx);
    ASSERT_TRUE(MAIN::Main(ctx)) << ui->boxTexts().join(" | ").toStdString();
    EXPECT_EQ(contenido(prog.trabajo()), esperados);
    MAIN::LiberarGestores(ctx);
    ctx.objMdi.reset();
}

namespace {

// A start of the local installation that reaches the main window, then
// what the test does with it, and the end of the run.
void arrancarYCerrar(const std::function<void(Contexto&, platform::RecordingUi&)>& p_entretanto = {})
{
    platform::ScopedRecordingUi ui;
    Contexto ctx;
    instalacionLocal(ctx);
    ASSERT_TRUE(MAIN::Main(ctx)) << ui->boxTexts().join(" | ").toStdString();
    if (p_entretanto) p_entretanto(ctx, ui.get());
    MAIN::LiberarGestores(ctx);
    ctx.objMdi.reset();
}

// The engine's own check of a database, and one number a query gives.
QString integridad(const QString& bd)
{
    platform::sql::Database d;
    if (!d.open(bd, platform::sql::OpenMode::ReadOnly)) return d.lastError().message;
    return d.scalar(QStringLiteral("PRAGMA integrity_check")).toString();
}

int numero(const QString& bd, const QString& sql)
{
    platform::sql::Database d;
    if (!d.open(bd, platform::sql::OpenMode::ReadOnly)) return -1;
    return d.scalar(sql).toInt();
}

// A copy that stores a recipient line, killed once its rows are written
// and before they are kept.
void matarAlConfirmar(const CarpetaPrograma& prog, const QString& bd)
{
    QProcess muerto;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZKQ_PRUEBA_PARADA", "grabacion_confirmando");
    muerto.setProcessEnvironment(env);
    muerto.start(QStringLiteral(ZKQ_PERCEPTORES_PROBE), {prog.file("TRV180R15.MDB"), bd, "B48000000", "1"});
    ASSERT_TRUE(muerto.waitForStarted(testsupport::kPlazoMs));
    while (!muerto.canReadLine()) ASSERT_TRUE(muerto.waitForReadyRead(testsupport::kPlazoMs));
    ASSERT_EQ(muerto.readLine().trimmed(), QByteArray("LISTO")) << muerto.readAllStandardError().toStdString();
    muerto.write("ya\n");
    while (muerto.bytesToWrite() > 0) ASSERT_TRUE(muerto.waitForBytesWritten(testsupport::kPlazoMs));
    ASSERT_TRUE(testsupport::esperarParada(muerto.processId()))
        << "the store ended before it could be killed: " << muerto.readAllStandardOutput().toStdString();
    muerto.kill();
    ASSERT_TRUE(muerto.waitForFinished(testsupport::kPlazoMs));
}

} // namespace

// A copy killed while it stores (before its change is kept, or while the
// engine writes it into the file, as a power cut leaves it): the next start
// reaches the main window without a word; the user database is whole and
// shows nothing of the half store, and so does the automatic backup that
// start makes.
TEST(Arranque, GrabacionMuertaNoImpideElSiguiente)
{
    for (const bool enLaBase : {false, true}) {
        SCOPED_TRACE(enLaBase ? "killed writing the file" : "killed before it was kept");
        CarpetaPrograma prog;
        const QString bd = prog.datos("TRV180W15.MDB");
        arrancarYCerrar([](Contexto& ctx, platform::RecordingUi&) {
            const auto dtb = ctx.objBDEscritura->Dtb();
            ASSERT_TRUE(dtb->exec(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('B48000000', 'ZELVORA ALOKAIRUAK SL')")));
            ASSERT_TRUE(dtb->exec(QStringLiteral("INSERT INTO DECLARANTE (NIF, TIPO_CONTACTO) VALUES ('B48000000', 'R')")));
        });
        if (HasFatalFailure()) return;
        if (enLaBase) {
            // Killed while the engine writes a large change into the file
            // itself (the pages of an import or a change of tax number).
            testsupport::CambioAMedias muerto(bd, testsupport::strMuchasPersonas());
            ASSERT_TRUE(muerto.booParado());
            muerto.matar();
        } else {
            matarAlConfirmar(prog, bd);
        }
        if (HasFatalFailure()) return;

        arrancarYCerrar([](Contexto&, platform::RecordingUi& ui) {
            EXPECT_TRUE(ui.boxTexts().isEmpty()) << ui.boxTexts().join(" | ").toStdString();
        });
        EXPECT_EQ(integridad(bd), QStringLiteral("ok"));
        EXPECT_EQ(numero(bd, QStringLiteral("SELECT COUNT(*) FROM PERCEPTOR")), 0);
        EXPECT_EQ(numero(bd, QStringLiteral("SELECT COUNT(*) FROM PERSONAS")), 1);
        EXPECT_EQ(numero(bd, QStringLiteral("SELECT COUNT(*) FROM DECLARANTE")), 1);

        testsupport::TempDir copia;
        QString error;
        ASSERT_TRUE(platform::zip::extractAll(prog.datos("TRV180_2015.AKV"), copia.path(), QString(), &error))
            << error.toStdString();
        EXPECT_EQ(integridad(copia.file("TRV180W15.MDB")), QStringLiteral("ok"));
        EXPECT_EQ(numero(copia.file("TRV180W15.MDB"), QStringLiteral("SELECT COUNT(*) FROM PERSONAS")), 1);
    }
}

// Another copy holds the user database for a change of its own (a large
// import, a copy stopped half-way through a store): the start cannot read
// it and says so as it is, never that the database is damaged; once that
// copy has let go, the next start goes on.
TEST(Arranque, BaseRetenidaPorOtraCopiaSeDiceAsi)
{
    CarpetaPrograma prog;
    const QString bd = prog.datos("TRV180W15.MDB");
    arrancarYCerrar();
    if (HasFatalFailure()) return;
    auto otra = std::make_unique<testsupport::CambioAMedias>(bd, testsupport::strMuchasPersonas());
    ASSERT_TRUE(otra->booParado());
    {
        platform::ScopedRecordingUi ui;
        Contexto ctx;
        instalacionLocal(ctx);
        EXPECT_FALSE(MAIN::Main(ctx));
        ASSERT_EQ(ui->boxes().size(), 2) << ui->boxTexts().join(" | ").toStdString();
        EXPECT_EQ(ui->boxes().at(0).text,
                  QString::fromUtf8("No se puede leer la base de datos del programa '%1': otro usuario o programa la "
                                    "está usando en este momento; vuelva a intentarlo cuando termine. No se ha "
                                    "cambiado nada.")
                      .arg(bd));
        EXPECT_EQ(ui->boxes().at(1).text, kCierre);
        MAIN::LiberarGestores(ctx);
        ctx.objMdi.reset();
    }
    otra.reset();
    arrancarYCerrar();
}

// A journal beside the user database (the user's own, which the rule
// trusts) that names a file outside the database's folder as its
// super-journal, which the engine would delete once it rolled the journal
// back: the start deletes nothing and changes nothing in the database.
TEST(Arranque, DiarioQueNombraOtroFicheroNoLoBorra)
{
    CarpetaPrograma prog;
    const QString bd = prog.datos("TRV180W15.MDB");
    arrancarYCerrar();
    if (HasFatalFailure()) return;
    const QString otro = prog.file("OTRO.MDB");
    ASSERT_TRUE(testsupport::writeBytes(otro, "datos de otro"));
    ASSERT_TRUE(testsupport::writeBytes(bd + "-journal", testsupport::diarioConSuperDiario(bd, QFile::encodeName(otro))));
    const QByteArray antes = testsupport::readBytes(bd);
    {
        platform::ScopedRecordingUi ui;
        Contexto ctx;
        instalacionLocal(ctx);
        EXPECT_FALSE(MAIN::Main(ctx));
        EXPECT_FALSE(ui->boxes().isEmpty());
        MAIN::LiberarGestores(ctx);
        ctx.objMdi.reset();
    }
    EXPECT_TRUE(testsupport::readBytes(otro) == "datos de otro");
    EXPECT_TRUE(testsupport::readBytes(bd) == antes);
}

namespace {

// The files and folders below a folder (itself included), each with its
// mode, that others may write, or that anyone but the user may read.
QStringList abiertosAOtros(const QString& p_strCarpeta, bool p_booTambienLeer)
{
    QStringList r;
    const std::function<void(const QString&)> ver = [&](const QString& ruta) {
        struct stat st {};
        if (::lstat(QFile::encodeName(ruta).constData(), &st) != 0 || S_ISLNK(st.st_mode)) return;
        const mode_t abierto = p_booTambienLeer ? mode_t(077) : mode_t(S_IWOTH);
        if (st.st_mode & abierto)
            r << QStringLiteral("%1 %2").arg(ruta).arg(uint(st.st_mode & 07777), 4, 8, QLatin1Char('0'));
        if (S_ISDIR(st.st_mode))
            for (const QString& n : contenido(ruta)) ver(ruta + u'/' + n);
    };
    ver(p_strCarpeta);
    return r;
}

} // namespace

// Under umask 000 the first start of a local installation, in a work folder
// the user made (0755) and where none stands yet, reaches the main window,
// and so does the next; nothing it made may be written by others, and what
// holds the data (the work folder's files, the state folder's) is the
// user's alone.
TEST(Arranque, PrimerArranqueConUmaskCero)
{
    for (const mode_t mascara : {mode_t(0), mode_t(022)}) {
        for (const bool existe : {true, false}) {
            SCOPED_TRACE(QString("umask %1, %2").arg(uint(mascara), 3, 8, QLatin1Char('0'))
                             .arg(existe ? "work folder 0755" : "no work folder")
                             .toStdString());
            CarpetaPrograma prog;
            testsupport::TempDir raiz;
            QString trabajo = prog.trabajo();
            if (existe) {
                ASSERT_EQ(::chmod(QFile::encodeName(trabajo).constData(), 0755), 0);
            } else {
                trabajo = raiz.file("ZKQ/TRV180_2015");
                qputenv("ZKQ_WORK_DIR", QFile::encodeName(trabajo));
            }
            const mode_t anterior = ::umask(mascara);
            for (int vez = 1; vez <= 2; ++vez) {
                SCOPED_TRACE(vez);
                arrancarYCerrar([](Contexto&, platform::RecordingUi& ui) {
                    EXPECT_TRUE(ui.boxTexts().isEmpty()) << ui.boxTexts().join(" | ").toStdString();
                });
            }
            ::umask(anterior);
            if (!existe) {
                EXPECT_EQ(abiertosAOtros(raiz.file("ZKQ"), true), QStringList());
            } else {
                QStringList dentro;
                for (const QString& n : contenido(trabajo)) dentro << abiertosAOtros(trabajo + u'/' + n, true);
                EXPECT_EQ(dentro, QStringList());
            }
            EXPECT_TRUE(QFileInfo::exists(trabajo + "/TRV180W15.MDB"));
            EXPECT_TRUE(QFileInfo::exists(trabajo + "/TRV180_2015.AKV"));
            QStringList estado;
            for (const QString& n : contenido(prog.estado())) estado << abiertosAOtros(prog.estado() + u'/' + n, true);
            EXPECT_EQ(estado, QStringList());
            qputenv("ZKQ_WORK_DIR", QFile::encodeName(prog.trabajo()));
        }
    }
}

// What the previous release made under umask 000 (the databases, the lock
// file and the automatic backup 0666, the users folder 0777) is taken as it
// is below a folder closed to others; where others reach it, the start
// names the file, its mode and the chmod to give it, and nothing else.
TEST(Arranque, FicherosAbiertosDeLaVersionAnteriorSoloSiLosAlcanzanOtros)
{
    for (const bool alcanzables : {false, true}) {
        SCOPED_TRACE(alcanzables ? "others reach them" : "below a folder closed to others");
        CarpetaPrograma prog;
        arrancarYCerrar();
        if (HasFatalFailure()) return;
        for (const char* f : {"TRV180W15.MDB", "TRV180N15.MDB", "TRV180N15.MDB.acceso", "TRV180_2015.AKV"})
            ASSERT_EQ(::chmod(QFile::encodeName(prog.datos(f)).constData(), 0666), 0) << f;
        ASSERT_EQ(::chmod(QFile::encodeName(prog.datos("_Usuarios")).constData(), 0777), 0);
        if (alcanzables) {
            const testsupport::ResultadoHijo camino = testsupport::abrirCaminoAOtros(prog.datos("TRV180W15.MDB"));
            ZKQ_OMITIR_SI_OMITIDO(camino);
            ASSERT_EQ(::chmod(QFile::encodeName(prog.trabajo()).constData(), 0755), 0);
            const QString bd = prog.datos("TRV180W15.MDB");
            EXPECT_EQ(textos(cajasDeArranqueFallido()),
                      QStringList({QString::fromUtf8("No se puede usar '%1': cualquier usuario puede modificarlo "
                                                     "(permisos 0666), y los datos de esta instalación local son solo "
                                                     "suyos. Quíteles ese permiso (chmod 0600 '%1') y vuelva a "
                                                     "iniciar el programa. No se ha cambiado nada.")
                                       .arg(bd),
                                   kCierre}));
            // As told, and the users folder in its own words.
            ASSERT_EQ(::chmod(QFile::encodeName(bd).constData(), 0600), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(prog.datos("TRV180N15.MDB")).constData(), 0600), 0);
            const QStringList segundo = textos(cajasDeArranqueFallido());
            ASSERT_FALSE(segundo.isEmpty());
            EXPECT_EQ(segundo.first(),
                      QString::fromUtf8("No se puede usar '%1': cualquier usuario puede modificarlo (permisos 0777), y "
                                        "los datos de esta instalación local son solo suyos. Quíteles ese permiso "
                                        "(chmod 0700 '%1') y vuelva a iniciar el programa. No se ha cambiado nada.")
                          .arg(prog.datos("_Usuarios")));
        } else {
            ASSERT_EQ(::chmod(QFile::encodeName(prog.trabajo()).constData(), 0700), 0);
            arrancarYCerrar([](Contexto&, platform::RecordingUi& ui) {
                EXPECT_TRUE(ui.boxTexts().isEmpty()) << ui.boxTexts().join(" | ").toStdString();
            });
            // The program's own lock, slots folder and backup are its own
            // again; the databases are as they were.
            EXPECT_EQ(abiertosAOtros(prog.datos("_Usuarios"), false), QStringList());
            EXPECT_EQ(abiertosAOtros(prog.datos("TRV180N15.MDB.acceso"), false), QStringList());
            EXPECT_EQ(abiertosAOtros(prog.datos("TRV180_2015.AKV"), false), QStringList());
        }
    }
}

namespace {

// The files of those a user without privileges can open to read, joined.
testsupport::ResultadoHijo leidosPorOtroUsuario(const QStringList& p_Ficheros)
{
    return testsupport::ejecutarSinPrivilegios([&] {
        QStringList leidos;
        for (const QString& d : p_Ficheros) {
            QFile f(d);
            if (f.open(QIODevice::ReadOnly)) leidos << d;
        }
        return leidos.join(" | ");
    });
}

} // namespace

// In a home made as useradd makes it (0755), with the default state and work
// folders, another local user reads nothing of what a start and a
// presentation's kept exchange files and the import's log hold.
TEST(Arranque, OtroUsuarioNoLeeLosDatosDeUnaInstalacionLocal)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Otro);
    CarpetaPrograma prog;
    testsupport::TempDir casa;
    ASSERT_EQ(::chmod(QFile::encodeName(casa.path()).constData(), 0755), 0);
    const testsupport::ResultadoHijo camino = testsupport::abrirCaminoAOtros(casa.file("x"));
    ZKQ_OMITIR_SI_OMITIDO(camino);
    // The program's defaults, below that home.
    const QByteArray antes = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(casa.path()));
    for (const char* v : {"ZKQ_STATE_DIR", "ZKQ_WORK_DIR", "XDG_DATA_HOME"}) qunsetenv(v);
    const mode_t mascara = ::umask(0);
    QString estado;
    arrancarYCerrar([&](Contexto&, platform::RecordingUi& ui) {
        EXPECT_TRUE(ui.boxTexts().isEmpty()) << ui.boxTexts().join(" | ").toStdString();
        presentation::FicherosIntercambio f;
        ASSERT_TRUE(f.booCrear(true)) << f.strMotivo.toStdString();
        for (const QString& t : {f.strDatos, f.strErrores, f.strParametros, f.strMarcas})
            ASSERT_TRUE(testsupport::writeBytes(t, "B48000000ZELVORA ALOKAIRUAK SL"));
        f.Guardar();
        estado = platform::stateFolder();
        ASSERT_TRUE(platform::appendFileReplacing(estado + "/Importacion.Log", "B48000000 ZELVORA\r\n"));
    });
    ::umask(mascara);
    qputenv("HOME", antes);
    ASSERT_FALSE(estado.isEmpty());
    ASSERT_TRUE(estado.startsWith(casa.path()));
    QStringList datos;
    for (const char* n : {"ZKQDAT.TXT", "ZKQERR.TXT", "ZKQPAR.TXT", "ZKQMAR.TXT", "Importacion.Log", "TRV180_2015.INI"})
        datos << estado + u'/' + QLatin1String(n);
    const QString trabajo = casa.file("ZKQ/TRV180_2015");
    for (const char* n : {"TRV180W15.MDB", "TRV180N15.MDB", "TRV180_2015.AKV"}) datos << trabajo + u'/' + QLatin1String(n);
    for (const QString& d : datos) EXPECT_TRUE(QFileInfo::exists(d)) << d.toStdString();
    // Nothing in the home but the home itself is open to others.
    QStringList dentro;
    for (const QString& n : contenido(casa.path())) dentro << abiertosAOtros(casa.path() + u'/' + n, true);
    EXPECT_EQ(dentro, QStringList());
    const testsupport::ResultadoHijo otro = leidosPorOtroUsuario(datos);
    ZKQ_OMITIR_SI_OMITIDO(otro);
    ASSERT_TRUE(otro.booTerminado) << otro.strFallo.toStdString();
    EXPECT_EQ(otro.strSalida, QString());
}

namespace {

// What python's sqlite3 finds in the database: its integrity check and the
// names of its people, or the error.
QString vistoPorPython(const QString& bd)
{
    QProcess py;
    py.start(QStringLiteral("python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import sqlite3, sys\n"
                             "c = sqlite3.connect('file:' + sys.argv[1] + '?mode=ro', uri=True)\n"
                             "print(c.execute('PRAGMA integrity_check').fetchone()[0], end=' ')\n"
                             "print(','.join(r[0] for r in c.execute('SELECT NOMBRE FROM PERSONAS ORDER BY NIF')))\n"),
              bd});
    if (!py.waitForFinished(testsupport::kPlazoMs) || py.exitCode() != 0)
        return QString::fromLocal8Bit(py.readAllStandardError());
    return QString::fromUtf8(py.readAllStandardOutput()).trimmed();
}

} // namespace

// What a previous release left under umask 022 in a local installation and
// in a state folder the user named (files 0644 and 0666, folders 0755 and
// 0777), where others reach them: after one start nothing of it is read or
// written by others, the program reaches the main window with the data
// whole, another local user reads none of it, and a link at one of those
// names leaves its target as it was.
TEST(Arranque, InstalacionLocalDeLaVersionAnteriorQuedaSoloDelUsuario)
{
    CarpetaPrograma prog;
    const mode_t mascara = ::umask(022);
    arrancarYCerrar();
    ::umask(mascara);
    if (HasFatalFailure()) return;
    const QString bd = prog.datos("TRV180W15.MDB");
    {
        QProcess py;
        py.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sqlite3, sys\n"
                                 "c = sqlite3.connect(sys.argv[1])\n"
                                 "c.execute(\"INSERT INTO PERSONAS (NIF, NOMBRE, CODPROV, DESCPROV) VALUES "
                                 "('B48000000', 'ZELVORA ALOKAIRUAK SL', 48, 'ZELVORA')\")\n"
                                 "c.commit()\n"),
                  bd});
        ASSERT_TRUE(py.waitForFinished(testsupport::kPlazoMs));
        ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    }
    // A state folder the user named, as the previous release kept it: its
    // own name is the user's choice, what it holds is the program's.
    testsupport::TempDir estado;
    ASSERT_TRUE(QFile::copy(prog.ini(), estado.file("TRV180_2015.INI")));
    for (const char* n : {"ZKQDAT.TXT", "ZKQPAR.TXT", "ZKQMAR.TXT", "Importacion.Log"})
        ASSERT_TRUE(testsupport::writeBytes(estado.file(n), "B48000000ZELVORA ALOKAIRUAK SL")) << n;
    // Links at an exchange file's name and at a slot's, to a file of the user's elsewhere.
    testsupport::TempDir fuera;
    const QString destino = fuera.file("destino.txt");
    ASSERT_TRUE(testsupport::writeBytes(destino, "de otro sitio"));
    ASSERT_EQ(::chmod(QFile::encodeName(destino).constData(), 0644), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(destino).constData(), QFile::encodeName(estado.file("ZKQERR.TXT")).constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(destino).constData(),
                        QFile::encodeName(prog.datos("_Usuarios/ENLACE")).constData()),
              0);
    ASSERT_TRUE(QDir().mkpath(prog.datos("_bak/Salida")));
    ASSERT_TRUE(testsupport::writeBytes(prog.datos("_bak/Salida/180.pdf"), "%PDF-1.4"));
    const std::function<void(const QString&, mode_t, mode_t)> abrir = [&](const QString& ruta, mode_t fichero,
                                                                           mode_t carpeta) {
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(ruta).constData(), &st), 0) << ruta.toStdString();
        if (S_ISLNK(st.st_mode)) return;
        ASSERT_EQ(::chmod(QFile::encodeName(ruta).constData(), S_ISDIR(st.st_mode) ? carpeta : fichero), 0);
        if (S_ISDIR(st.st_mode))
            for (const QString& n : contenido(ruta)) abrir(ruta + u'/' + n, fichero, carpeta);
    };
    for (const QString& n : contenido(prog.trabajo())) abrir(prog.datos(n), 0644, 0755);
    for (const QString& n : contenido(estado.path())) abrir(estado.file(n), 0644, 0755);
    // The previous release's open ones where no one else may write them in,
    // only below a folder of the user's.
    ASSERT_EQ(::chmod(QFile::encodeName(prog.datos("_bak/Salida")).constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(prog.datos("_bak/Salida/180.pdf")).constData(), 0666), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(estado.file("ZKQPAR.TXT")).constData(), 0666), 0);
    // Another user's file there is that user's to keep as it is.
    const QString ajeno = prog.datos("_bak/Salida/ajeno.pdf");
    const bool hayAjeno = ::geteuid() == 0;
    if (hayAjeno) {
        ASSERT_TRUE(testsupport::writeBytes(ajeno, "%PDF-1.4"));
        ASSERT_EQ(::chmod(QFile::encodeName(ajeno).constData(), 0644), 0);
        ASSERT_EQ(::chown(QFile::encodeName(ajeno).constData(), 65534, 65534), 0);
    }
    for (const QString& carpeta : {prog.trabajo(), estado.path()}) {
        const testsupport::ResultadoHijo camino = testsupport::abrirCaminoAOtros(carpeta + "/x");
        ZKQ_OMITIR_SI_OMITIDO(camino);
        ASSERT_EQ(::chmod(QFile::encodeName(carpeta).constData(), 0755), 0);
    }
    QStringList datos;
    for (const char* n : {"TRV180W15.MDB", "TRV180N15.MDB", "TRV180_2015.AKV", "_bak/Salida/180.pdf"}) datos << prog.datos(n);
    for (const QString& n : contenido(prog.datos("_Usuarios")))
        if (n != QLatin1String("ENLACE")) datos << prog.datos("_Usuarios/" + n);
    for (const char* n : {"ZKQDAT.TXT", "ZKQPAR.TXT", "ZKQMAR.TXT", "Importacion.Log", "TRV180_2015.INI"})
        datos << estado.file(n);
    const QByteArray antes = qgetenv("ZKQ_STATE_DIR");
    qputenv("ZKQ_STATE_DIR", QFile::encodeName(estado.path()));
    arrancarYCerrar([](Contexto& ctx, platform::RecordingUi& ui) {
        EXPECT_TRUE(ui.boxTexts().isEmpty()) << ui.boxTexts().join(" | ").toStdString();
        EXPECT_TRUE(ctx.objMdi);
    });
    qputenv("ZKQ_STATE_DIR", antes);
    QStringList abiertos;
    for (const QString& n : contenido(prog.trabajo())) abiertos << abiertosAOtros(prog.datos(n), true);
    for (const QString& n : contenido(estado.path())) abiertos << abiertosAOtros(estado.file(n), true);
    if (hayAjeno) {
        EXPECT_TRUE(abiertos.removeOne(ajeno + " 0644")) << abiertos.join(" | ").toStdString();
    }
    EXPECT_EQ(abiertos, QStringList());
    // The names the user chose stay as the user made them.
    EXPECT_EQ(QFileInfo(estado.path()).permissions() & QFile::ReadOther, QFile::ReadOther);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(destino).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode_t(0644));
    EXPECT_EQ(vistoPorPython(bd), QStringLiteral("ok ZELVORA ALOKAIRUAK SL"));
    EXPECT_TRUE(testsupport::readBytes(estado.file("ZKQDAT.TXT")) == "B48000000ZELVORA ALOKAIRUAK SL");
    for (const QString& d : datos) EXPECT_TRUE(QFileInfo::exists(d)) << d.toStdString();
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Otro);
    // (The folders the environment names would be given to that user.)
    for (const char* v : {"ZKQ_STATE_DIR", "ZKQ_WORK_DIR"}) qunsetenv(v);
    const testsupport::ResultadoHijo otro = leidosPorOtroUsuario(datos);
    ZKQ_OMITIR_SI_OMITIDO(otro);
    ASSERT_TRUE(otro.booTerminado) << otro.strFallo.toStdString();
    EXPECT_EQ(otro.strSalida, QString());
}

// The network database refused for what stands beside it (a folder at its
// journal's name): the box names it and what to do, never that another
// user holds the program.
TEST(Arranque, BaseDeRedRechazadaSeDiceConSuFichero)
{
    CarpetaPrograma prog;
    arrancarYCerrar();
    if (HasFatalFailure()) return;
    const QString diario = prog.datos("TRV180N15.MDB-journal");
    ASSERT_TRUE(QDir().mkdir(diario));
    const QStringList vistos = textos(cajasDeArranqueFallido());
    ASSERT_EQ(vistos.size(), 2) << vistos.join(" | ").toStdString();
    EXPECT_TRUE(vistos.first().startsWith("No se puede abrir la base de datos '" + prog.datos("TRV180N15.MDB") + "': "))
        << vistos.first().toStdString();
    EXPECT_TRUE(vistos.first().contains(diario)) << vistos.first().toStdString();
    EXPECT_EQ(vistos.last(), kCierre);
}
