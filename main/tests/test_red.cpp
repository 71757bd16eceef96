// Network mode between real processes on one work folder: slot files held
// under locks, record locks in the network database, exclusive access.

#include "CarpetaPrograma.h"

#include "shell/clsGestorRed.h"

#include "platform/Profile.h"
#include "platform/RecordingUi.h"
#include "platform/SqlEngine.h"
#include "platform/testsupport/Esperas.h"
#include "platform/testsupport/SinPrivilegios.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <memory>

using shell::clsGestorRed;

namespace {

class Red : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(QDir(CarpetaPrograma::carpetaBuild()).filePath("TRV180N15.MDB"), bd()));
        QFile(bd()).setPermissions(QFile(bd()).permissions() | QFile::WriteOwner);
    }
    QString usuarios() const { return m_trabajo.file("_Usuarios"); }
    QString bd() const { return m_trabajo.file("TRV180N15.MDB"); }

    // Another copy; empty unique_ptr when it did not get ready.
    std::unique_ptr<QProcess> otraCopia(const QStringList& extra, const char* modo = "shared", int* salida = nullptr)
    {
        auto p = std::make_unique<QProcess>();
        p->start(QStringLiteral(ZKQ_RED_PROBE), QStringList{usuarios(), bd(), QString::fromLatin1(modo)} + extra);
        if (!p->waitForStarted(testsupport::kPlazoMs)) return nullptr;
        while (!p->canReadLine()) {
            if (!p->waitForReadyRead(testsupport::kPlazoMs)) {
                p->waitForFinished(testsupport::kPlazoMs);
                if (salida) *salida = p->exitCode();
                return nullptr;
            }
        }
        const QString linea = QString::fromUtf8(p->readLine()).trimmed();
        if (!linea.startsWith(QLatin1String("LISTO"))) return nullptr;
        m_ultimoUsuario = linea.mid(6);
        return p;
    }
    static void terminar(QProcess& p)
    {
        p.closeWriteChannel();
        p.waitForFinished(testsupport::kPlazoMs);
    }
    std::unique_ptr<clsGestorRed> conectar()
    {
        auto red = std::make_unique<clsGestorRed>();
        QString u = usuarios();
        EXPECT_TRUE(red->booInicializar(u));
        red->strBD_RED = bd();
        EXPECT_TRUE(red->booConectarAccesoCompartido());
        return red;
    }
    QStringList filas()
    {
        platform::sql::Database d;
        EXPECT_TRUE(d.open(bd(), platform::sql::OpenMode::ReadOnly));
        QStringList r;
        auto st = d.prepare("SELECT OBJETO, VALOR, USUARIO FROM BLOQUEOS ORDER BY OBJETO, VALOR");
        while (st.next()) r << st.value(0).toString() + "/" + st.value(1).toString() + "/" + st.value(2).toString();
        return r;
    }

    testsupport::TempDir m_trabajo;
    QString m_ultimoUsuario;
    platform::ScopedRecordingUi m_ui;
};

} // namespace

TEST_F(Red, HuecosNumeradosYReutilizados)
{
    auto a = otraCopia({});
    ASSERT_TRUE(a);
    EXPECT_EQ(m_ultimoUsuario, "Usuario_0001.TXT");
    auto b = otraCopia({});
    ASSERT_TRUE(b);
    EXPECT_EQ(m_ultimoUsuario, "Usuario_0002.TXT");
    terminar(*a);
    EXPECT_EQ(a->exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(usuarios() + "/Usuario_0001.TXT"));
    auto c = conectar();
    EXPECT_EQ(c->strUsuario(), "Usuario_0001.TXT");
    // A file left by a copy that died is free again.
    c.reset();
    QFile dejado(usuarios() + "/Usuario_0001.TXT");
    ASSERT_TRUE(dejado.open(QIODevice::WriteOnly));
    dejado.close();
    auto d = conectar();
    EXPECT_EQ(d->strUsuario(), "Usuario_0001.TXT");
    terminar(*b);
}

TEST_F(Red, BloqueoDeOtraCopiaViva)
{
    auto a = otraCopia({"declarante", " 12345678z "});
    ASSERT_TRUE(a);
    auto yo = conectar();
    EXPECT_FALSE(yo->booBloquear("DECLARANTE", "12345678Z"));
    EXPECT_EQ(yo->strUsuarioenLinea, "Usuario_0001.TXT");
    // Releasing by value never drops another running copy's lock.
    yo->Desbloquear("DECLARANTE", "12345678Z");
    EXPECT_EQ(filas(), QStringList{"DECLARANTE/12345678Z/Usuario_0001.TXT"});
    terminar(*a);
    EXPECT_TRUE(filas().isEmpty());
    EXPECT_TRUE(yo->booBloquear("DECLARANTE", "12345678Z"));
}

TEST_F(Red, CopiaMatadaSeHereda)
{
    auto a = otraCopia({"DECLARANTE", "A", "PRESENTADOR", "B"});
    ASSERT_TRUE(a);
    auto yo = conectar();
    ASSERT_TRUE(yo->booBloquear("PRESENTADOR", "C"));
    ::kill(static_cast<pid_t>(a->processId()), SIGKILL);
    a->waitForFinished(testsupport::kPlazoMs);
    // Its slot file is still there, but nobody holds it any more.
    EXPECT_TRUE(QFileInfo::exists(usuarios() + "/Usuario_0001.TXT"));
    EXPECT_TRUE(yo->booBloquear("DECLARANTE", "A"));
    EXPECT_EQ(yo->strUsuarioenLinea, QString());
    EXPECT_EQ(filas(), (QStringList{"DECLARANTE/A/Usuario_0002.TXT", "PRESENTADOR/C/Usuario_0002.TXT"}));
    EXPECT_FALSE(QFileInfo::exists(usuarios() + "/Usuario_0001.TXT"));
}

// The holder of a lock row is read from the shared network database, which
// anyone who may write the work folder can change: a holder that is not a
// slot name the program makes names no file to open or delete, whatever it
// holds, and its row is a stale one that gives way.
TEST_F(Red, TitularQueNoEsUnaRanuraNoTocaNingunFichero)
{
    testsupport::TempDir fuera;
    const QString victima = fuera.file("v.txt");
    ASSERT_TRUE(testsupport::writeBytes(victima, "del usuario"));
    // Files in the users folder itself under names no slot has.
    for (const char* n : {"Otro.TXT", "Usuario_0000.TXT", "usuario_0003.txt", "Usuario_12345.TXT"})
        ASSERT_TRUE(testsupport::writeBytes(usuarios() + "/" + n, "x"));
    auto yo = conectar();
    const QStringList titulares = {QDir(usuarios()).relativeFilePath(victima),
                                   victima,
                                   "Otro.TXT",
                                   "Usuario_0000.TXT",
                                   "usuario_0003.txt",
                                   "Usuario_12345.TXT",
                                   // Blanks around a slot name, or no name at all: the stale
                                   // row goes by exactly what it holds.
                                   " Usuario_0005.TXT",
                                   "Usuario_0005.TXT ",
                                   "   ",
                                   ""};
    for (int i = 0; i < titulares.size(); ++i) {
        SCOPED_TRACE(titulares.at(i).toStdString());
        const QString nif = QStringLiteral("N%1").arg(i);
        {
            platform::sql::Database d;
            ASSERT_TRUE(d.open(bd()));
            ASSERT_TRUE(d.exec("INSERT INTO BLOQUEOS (OBJETO, VALOR, USUARIO) VALUES ('DECLARANTE', ?, ?)",
                               {nif, titulares.at(i)}));
        }
        EXPECT_TRUE(yo->booBloquear("DECLARANTE", nif));
        EXPECT_EQ(yo->strUsuarioenLinea, QString());
        EXPECT_TRUE(filas().contains("DECLARANTE/" + nif + "/Usuario_0001.TXT"));
    }
    EXPECT_EQ(testsupport::readBytes(victima), QByteArray("del usuario"));
    EXPECT_EQ(QDir(usuarios()).entryList(QDir::Files, QDir::Name),
              (QStringList{"Otro.TXT", "Usuario_0000.TXT", "Usuario_0001.TXT", "Usuario_12345.TXT", "usuario_0003.txt"}));
}

// The users folder is shared too: a link planted at its name would put the
// slot file in the folder it names, and delete that folder's file of the
// slot's name at the end. The link is refused and said, nothing made or
// deleted there; a link at a slot name is no slot either.
TEST_F(Red, EnlacesEnLaCarpetaDeUsuarios)
{
    testsupport::TempDir otra;
    ASSERT_TRUE(testsupport::writeBytes(otra.file("Usuario_0001.TXT"), "de antes"));
    ASSERT_TRUE(QFile::link(otra.path(), usuarios()));
    {
        clsGestorRed red;
        QString u = usuarios();
        EXPECT_FALSE(red.booInicializar(u));
        EXPECT_EQ(red.strEnlaceEncontrado(), usuarios());
        EXPECT_FALSE(red.booActivo());
    }
    EXPECT_EQ(QDir(otra.path()).entryList(QDir::Files), QStringList{"Usuario_0001.TXT"});
    EXPECT_EQ(testsupport::readBytes(otra.file("Usuario_0001.TXT")), QByteArray("de antes"));

    // A real folder, with a link at the first slot's name: the copy takes
    // the next slot; a lock row of the link's name gives way, and only the
    // link goes.
    ASSERT_TRUE(QFile::remove(usuarios()));
    ASSERT_TRUE(QDir().mkpath(usuarios()));
    ASSERT_TRUE(QFile::link(otra.file("Usuario_0001.TXT"), usuarios() + "/Usuario_0001.TXT"));
    auto yo = conectar();
    EXPECT_EQ(yo->strUsuario(), "Usuario_0002.TXT");
    {
        platform::sql::Database d;
        ASSERT_TRUE(d.open(bd()));
        ASSERT_TRUE(d.exec("INSERT INTO BLOQUEOS (OBJETO, VALOR, USUARIO) VALUES ('DECLARANTE', 'A', 'Usuario_0001.TXT')"));
    }
    EXPECT_TRUE(yo->booBloquear("DECLARANTE", "A"));
    EXPECT_FALSE(QFileInfo(usuarios() + "/Usuario_0001.TXT").isSymLink());
    yo.reset();
    EXPECT_EQ(testsupport::readBytes(otra.file("Usuario_0001.TXT")), QByteArray("de antes"));
    EXPECT_TRUE(QDir(usuarios()).entryList(QDir::Files | QDir::System).isEmpty());
}

TEST_F(Red, AccesoExclusivo)
{
    auto a = otraCopia({"DECLARANTE", "A"});
    ASSERT_TRUE(a);
    auto yo = conectar();
    ASSERT_TRUE(yo->booBloquear("PRESENTADOR", "P"));
    // Refused while another copy is connected: back to shared, no locks kept.
    EXPECT_FALSE(yo->booConectarAccesoExclusivo());
    EXPECT_TRUE(yo->booConectado());
    EXPECT_EQ(filas(), QStringList{"DECLARANTE/A/Usuario_0001.TXT"});
    terminar(*a);

    ASSERT_TRUE(yo->booBloquear("PRESENTADOR", "P"));
    ASSERT_TRUE(yo->booConectarAccesoExclusivo());
    EXPECT_TRUE(filas().isEmpty());
    // Nobody else can connect meanwhile.
    int salida = -1;
    EXPECT_FALSE(otraCopia({}, "shared", &salida));
    EXPECT_EQ(salida, 2);
    ASSERT_TRUE(yo->booConectarAccesoCompartido());
    auto b = otraCopia({});
    EXPECT_TRUE(b);
    if (b) terminar(*b);
}

TEST_F(Red, BloqueosDeUnaCopia)
{
    auto yo = conectar();
    EXPECT_TRUE(yo->booBloquear(" declarante ", "x1"));
    EXPECT_TRUE(yo->booBloquear("DECLARANTE", "X1"));
    EXPECT_TRUE(yo->booBloquear("DECLARANTE", "  "));
    EXPECT_TRUE(yo->booBloquear("PRESENTADOR", "P"));
    EXPECT_EQ(filas(), (QStringList{"DECLARANTE/-/Usuario_0001.TXT", "DECLARANTE/X1/Usuario_0001.TXT",
                                    "PRESENTADOR/P/Usuario_0001.TXT"}));
    EXPECT_FALSE(yo->booBloquear("  ", "X"));
    ASSERT_EQ(m_ui->boxes().size(), 1);
    EXPECT_EQ(m_ui->boxes().first().text, QString::fromUtf8("Debe especificar el Objeto que desea bloquear."));
    EXPECT_EQ(m_ui->boxes().first().title, "Red");
    yo->Desbloquear("declarante", "");
    EXPECT_EQ(filas(), QStringList{"PRESENTADOR/P/Usuario_0001.TXT"});
    // Released: rows and slot file gone.
    yo.reset();
    EXPECT_TRUE(filas().isEmpty());
    EXPECT_TRUE(QDir(usuarios()).entryList(QDir::Files).isEmpty());
}

TEST_F(Red, ConexionSinBaseOSinRuta)
{
    auto yo = std::make_unique<clsGestorRed>();
    QString u = usuarios();
    ASSERT_TRUE(yo->booInicializar(u));
    EXPECT_FALSE(yo->booConectarAccesoCompartido());
    ASSERT_EQ(m_ui->boxTexts(),
              QStringList{"Debe establecer la propiedad strBD_RED antes de utilizar la función booConectar"});
    yo->strBD_RED = m_trabajo.file("NO_EXISTE.MDB");
    EXPECT_FALSE(yo->booConectarAccesoCompartido());
    EXPECT_FALSE(yo->booConectado());
    EXPECT_FALSE(QFileInfo::exists(m_trabajo.file("NO_EXISTE.MDB")));
}

TEST(RedConfiguracion, SoloSiONoDeciden)
{
    CarpetaPrograma prog;
    platform::ScopedRecordingUi ui;
    platform::profile::writeString(prog.file("A.INI"), "Configuracion Red", "Habilitado", "S");
    {
        clsGestorRed red;
        EXPECT_TRUE(red.booRedHabilitada());
        EXPECT_EQ(red.strFicheroConfiguracion(), QString());
    }
    platform::profile::writeString(prog.file("A.INI"), "Configuracion Red", "Habilitado", " si ");
    platform::profile::writeString(prog.file("A.INI"), "Configuracion Red", "Carpeta Usuarios", prog.file("U"));
    clsGestorRed red;
    EXPECT_TRUE(red.booRedHabilitada());
    EXPECT_EQ(red.strCarpetaUsuarios(), prog.file("U"));
    EXPECT_EQ(red.strFicheroConfiguracion(), prog.file("A.INI"));
}

// Two members of the group that shares the work folder, with the usual
// umask: the users folder the first one makes, and the slot a killed copy
// of one leaves, serve the other; a users folder an older run closed to
// the group is named with its reason, and mended by its owner's next run.
TEST(RedCompartida, CarpetaDeUsuariosDeUnMiembroSirveAlOtro)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    const gid_t grupo = testsupport::gidGrupoCompartido();
    struct Caso {
        const char* nombre;
        mode_t trabajo;
        mode_t umask;
    };
    const Caso casos[] = {
        {"setgid folder, umask 022", 02770, 022},
        {"setgid folder, umask 002", 02770, 002},
        {"folder open to all, umask 022", 0777, 022},
        {"folder open to all, umask 002", 0777, 002},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testsupport::TempDir raiz;
        ASSERT_EQ(::chmod(QFile::encodeName(raiz.path()).constData(), 0711), 0);
        const QString trabajo = raiz.file("trabajo");
        ASSERT_TRUE(QDir().mkpath(trabajo));
        ASSERT_EQ(::chown(QFile::encodeName(trabajo).constData(), 0, grupo), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(trabajo).constData(), c.trabajo), 0);
        const QString usuarios = trabajo + "/_Usuarios";
        const auto entrar = [&](bool retener) {
            return [&, retener] {
                clsGestorRed red;
                QString u = usuarios;
                if (!red.booInicializar(u)) return "fallo: " + red.strMotivoCarpetaUsuarios();
                if (retener) std::raise(SIGSTOP);
                return red.strUsuario();
            };
        };
        testsupport::HijoMiembro uno(1, c.umask, entrar(true));
        ASSERT_TRUE(uno.esperarParada());
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(usuarios).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode_t(02770));
        EXPECT_EQ(st.st_gid, grupo);
        EXPECT_EQ(testsupport::ejecutarComoMiembro(2, c.umask, entrar(false)).strSalida, "Usuario_0002.TXT");
        ::kill(uno.pid(), SIGKILL);
        uno.esperar();
        // The killed copy's slot is still there, free for anyone of the group.
        EXPECT_TRUE(QFileInfo::exists(usuarios + "/Usuario_0001.TXT"));
        EXPECT_EQ(testsupport::ejecutarComoMiembro(2, c.umask, entrar(false)).strSalida, "Usuario_0001.TXT");

        // As an older run of the first member left it.
        ASSERT_EQ(::chown(QFile::encodeName(usuarios).constData(), testsupport::uidMiembro(1),
                          gid_t(testsupport::uidMiembro(1))), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(usuarios).constData(), 0755), 0);
        EXPECT_EQ(testsupport::ejecutarComoMiembro(2, c.umask, entrar(false)).strSalida, "fallo: permiso denegado");
        EXPECT_EQ(testsupport::ejecutarComoMiembro(1, c.umask, entrar(false)).strSalida, "Usuario_0001.TXT");
        EXPECT_EQ(testsupport::ejecutarComoMiembro(2, c.umask, entrar(false)).strSalida, "Usuario_0001.TXT");
    }
}

// Every connected copy locks the network database's access file, so the
// file the first member's connection makes, under the usual umask, must let
// the other member connect beside it, and alone once it has gone.
TEST(RedCompartida, FicheroDeAccesoDeUnMiembroSirveAlOtro)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    const gid_t grupo = testsupport::gidGrupoCompartido();
    testsupport::TempDir raiz;
    ASSERT_EQ(::chmod(QFile::encodeName(raiz.path()).constData(), 0711), 0);
    const QString trabajo = raiz.file("Gestoría Año 2015");
    ASSERT_TRUE(QDir().mkpath(trabajo));
    ASSERT_EQ(::chown(QFile::encodeName(trabajo).constData(), 0, grupo), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(trabajo).constData(), 02770), 0);
    const QString bd = trabajo + "/TRV180N15.MDB";
    ASSERT_TRUE(QFile::copy(QDir(CarpetaPrograma::carpetaBuild()).filePath("TRV180N15.MDB"), bd));
    ASSERT_EQ(::chown(QFile::encodeName(bd).constData(), testsupport::uidMiembro(1), grupo), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(bd).constData(), 0660), 0);
    const auto entrar = [&](bool retener, bool exclusivo) {
        return [&, retener, exclusivo] {
            clsGestorRed red;
            QString u = trabajo + "/_Usuarios";
            if (!red.booInicializar(u)) return "fallo: " + red.strMotivoCarpetaUsuarios();
            red.strBD_RED = bd;
            if (!(exclusivo ? red.booConectarAccesoExclusivo() : red.booConectarAccesoCompartido()))
                return QStringLiteral("sin conexión");
            if (retener) std::raise(SIGSTOP);
            return QStringLiteral("conectado");
        };
    };
    testsupport::HijoMiembro uno(1, 022, entrar(true, false));
    ASSERT_TRUE(uno.esperarParada());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(clsGestorRed::strFicheroAcceso(bd)).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, mode_t(0660));
    EXPECT_EQ(st.st_gid, grupo);
    EXPECT_EQ(testsupport::ejecutarComoMiembro(2, 022, entrar(false, false)).strSalida, "conectado");
    ::kill(uno.pid(), SIGKILL);
    uno.esperar();
    EXPECT_EQ(testsupport::ejecutarComoMiembro(2, 022, entrar(false, true)).strSalida, "conectado");
}

// A users folder whose every slot name holds a file another member may keep
// to itself (made read-only under an older run's umask) is full for the
// other member, who may write the folder: told so, not as a refusal of the
// folder. The first name set free is taken.
TEST(RedCompartida, CarpetaDeUsuariosLlenaDeFicherosDeOtroMiembro)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    const gid_t grupo = testsupport::gidGrupoCompartido();
    testsupport::TempDir raiz;
    ASSERT_EQ(::chmod(QFile::encodeName(raiz.path()).constData(), 0711), 0);
    const QString usuarios = raiz.file("trabajo/_Usuarios");
    ASSERT_TRUE(QDir().mkpath(usuarios));
    for (const QString& carpeta : {raiz.file("trabajo"), usuarios}) {
        ASSERT_EQ(::chown(QFile::encodeName(carpeta).constData(), 0, grupo), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(carpeta).constData(), 02770), 0);
    }
    const uid_t uno = testsupport::uidMiembro(1);
    for (int n = 1; n <= 9999; ++n) {
        const QByteArray f = QFile::encodeName(usuarios + QString("/Usuario_%1.TXT").arg(n, 4, 10, QChar('0')));
        const int fd = ::open(f.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0) << f.constData();
        ASSERT_EQ(::fchown(fd, uno, gid_t(uno)), 0);
        ::close(fd);
    }
    const auto entrar = [&] {
        clsGestorRed red;
        QString u = usuarios;
        if (!red.booInicializar(u)) return "fallo: " + red.strMotivoCarpetaUsuarios();
        return red.strUsuario();
    };
    EXPECT_EQ(testsupport::ejecutarComoMiembro(2, 022, entrar).strSalida,
              "fallo: están ocupados todos sus puestos, de Usuario_0001.TXT a Usuario_9999.TXT");
    ASSERT_TRUE(QFile::remove(usuarios + "/Usuario_4321.TXT"));
    EXPECT_EQ(testsupport::ejecutarComoMiembro(2, 022, entrar).strSalida, "Usuario_4321.TXT");
}
