#pragma once
// Code run as a user without privileges. Run as root (as CI runs the
// suite), every access check passes, so a test of what a user may not read,
// write or list runs its code in a child process that has dropped to
// another user (uid and gid 65534, no extra groups). Run as a normal user,
// the child keeps the user: the checks already hold.
//
// The child sees the test program's folders: before it starts, the folders
// that the environment names (state, Windows, work, temporary, runtime)
// and the ones given with darAlHijo() are handed to its user, and the test
// root is made passable for it. A test root it cannot reach (the temporary
// folder private, a parent folder above it closed to other users) makes
// the run "omitido", saying so: the test skips rather than fails on such a
// machine. Wherever the build folder lies (below a home of mode 0700, say),
// the child reaches the program folder: where its user cannot, the program
// folder is copied into the test root, open to every user, and
// ZKQ_PROGRAM_DIR names the copy from then on.

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <sys/types.h>
#include <vector>

namespace testsupport {

// The users a test of other users needs.
enum class Usuarios {
    SinPrivilegios,  // a user without privileges: 65534 as root, else the user itself
    Otro,            // a user other than the one running the suite
    Miembros,        // the two members of a group, and the stranger outside it
};

// Why the users a test needs cannot run its code here, or empty when they
// can: the one wording of every such skip, true as root and not, wherever
// the temporary and build folders lie. A test skips through the macros
// below, never with a reason of its own:
//   ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);   // before it starts
//   ZKQ_OMITIR_SI_OMITIDO(resultado);                   // a ResultadoHijo
//   if (testsupport::booOmitirCaso(Usuarios::Miembros, c.nombre)) continue;
QString strPorQueSeOmite(Usuarios p_usuarios);

// One case of a test (a row of its table, a part of it) that needs those
// users, where they cannot run here: says that the case is skipped and why,
// and is true; the test goes on with its other cases.
bool booOmitirCaso(Usuarios p_usuarios, const QString& p_strCaso);

#define ZKQ_OMITIR_SIN(usuarios)                                                              \
    if (const QString zkq_razon = ::testsupport::strPorQueSeOmite(usuarios); !zkq_razon.isEmpty()) \
    GTEST_SKIP() << zkq_razon.toStdString()

#define ZKQ_OMITIR_SI_OMITIDO(resultado) \
    if ((resultado).booOmitido) GTEST_SKIP() << (resultado).strFallo.toStdString()

// The user the child runs as: 65534 when the suite runs as root, else the
// user itself.
bool booHijoCambiaDeUsuario();
uid_t uidDelHijo();
gid_t gidDelHijo();

// Drops the process to the child's user for good (nothing to do when the
// child keeps the user); the text says why it could not.
QString strCambiarAlUsuarioDelHijo();

// Hands a file or folder (and everything in it, links not followed) to the
// child's user, and makes the folders from the test root down to it
// passable for that user. Nothing to do when the child keeps the user.
bool darAlHijo(const QString& p_strRuta);

struct ResultadoHijo {
    bool booTerminado = false;  // the function returned (no exception, no crash)
    bool booOmitido = false;    // the child could not reach the test folders
    QString strSalida;          // what the function returned
    QString strFallo;           // why it did not run or end, when it did not
};

// Why code run as the child's user cannot reach the test folders here (the
// folder that user cannot pass on the way), or empty when it can.
QString strSinHijo();

// The first folder on the way to the path, the path itself last (needing
// the access mode given), that the child's user cannot pass; empty when it
// reaches the path.
QString strDondeNoLlegaElHijo(const QString& p_strRuta, int p_intModo);

// A program a test starts itself as another user (prepararProceso...
// below) is started at the path this gives: the path itself where that
// user reaches it, else a copy in the test root (one within the program
// folder, the program folder's copy), which the users without privileges
// and the members may run.
QString strProgramaAlcanzable(const QString& p_strRuta);

// Copies a file or folder (links kept as links) so that every user may
// read it, and run what its owner could run.
bool copiarParaTodos(const QString& p_strOrigen, const QString& p_strDestino);

// Runs the function in a forked copy of the test program, as the child's
// user, and returns what it returned (an empty text is the usual "all
// went well"). The copy has none of the threads of the test program and
// must open its own databases; it is forked only while the test program
// runs on one thread (Bifurcar.h), else the result says which others run. Waits for its end, however long, up to
// p_intPlazoMs; a child that outlives the limit is killed.
ResultadoHijo ejecutarSinPrivilegios(const std::function<QString()>& p_funcion, int p_intPlazoMs = 20 * 60 * 1000);

// Two members of one group, as two users of a work folder that their group
// shares: each with a uid and a primary group of its own (neither root),
// both in the group gidGrupoCompartido(), each with the umask a test gives.
// Only the superuser can become them, and they reach the test folders only
// where the temporary folder is open to them: elsewhere booHayMiembros()
// is false (strSinMiembros() says why) and a test of two users skips
// through ZKQ_OMITIR_SIN(Usuarios::Miembros).
bool booHayMiembros();
// Why there are no members here, or empty when there are.
QString strSinMiembros();
uid_t uidMiembro(int p_intMiembro);  // 1 or 2; kExtrano for the stranger
gid_t gidGrupoCompartido();
// A third local user of the machine, outside the group (a uid and primary
// group of its own, nothing else): run as "member" kExtrano, it is the
// stranger of a work folder open to all.
constexpr int kExtrano = 3;

// Members made otherwise while it lives: the member (1, 2 or kExtrano) gets
// the primary group given and is listed in the groups given, as users made
// with `useradd -N -g <group>` share one primary group (a `users` group, a
// directory service's common group) that no group list names them in. The
// users have no entry in the user database (passwd): what decides who they
// are is what the kernel gives their processes.
class MiembroConGrupos {
public:
    MiembroConGrupos(int p_intMiembro, gid_t p_gidPrimario, const std::vector<gid_t>& p_grupos);
    ~MiembroConGrupos();
    MiembroConGrupos(const MiembroConGrupos&) = delete;
    MiembroConGrupos& operator=(const MiembroConGrupos&) = delete;

private:
    int m_intMiembro;
};
// A group that none of the users a test becomes has but where a test gives
// it (as primary group, or listed), as a `users` group is.
gid_t gidGrupoComun();

// A forked copy of the test program running a function as a member, to be
// waited for when the test is ready. The function may stop itself
// (raise(SIGSTOP)) where the test wants it held; esperarParada() then
// returns, and the test continues it or kills it.
class HijoMiembro {
public:
    HijoMiembro(int p_intMiembro, mode_t p_umask, const std::function<QString()>& p_funcion);
    ~HijoMiembro();
    HijoMiembro(const HijoMiembro&) = delete;
    HijoMiembro& operator=(const HijoMiembro&) = delete;
    pid_t pid() const { return m_pid; }
    bool esperarParada() const;
    // Waits for its end (killing it after the limit) and says how it ended.
    ResultadoHijo esperar(int p_intPlazoMs = 20 * 60 * 1000);

private:
    pid_t m_pid = -1;
    int m_fd = -1;
    bool m_booOmitido = false;
    QString m_strFallo;
};

// For a test of what others may do to a file they reach: makes the folders
// of the test root down to the path passable to every user. Omitido (saying
// which folder closes the way) where others still cannot reach the path, a
// folder above the test root being closed to them; a test skips then
// through ZKQ_OMITIR_SI_OMITIDO.
ResultadoHijo abrirCaminoAOtros(const QString& p_strRuta);

// Runs the function as the member and waits for it.
ResultadoHijo ejecutarComoMiembro(int p_intMiembro, mode_t p_umask, const std::function<QString()>& p_funcion);

// /proc as a machine may have it, for the code a test runs: mounted with
// hidepid=2 (each user sees only its own processes), or not at all.
enum class ProcAqui { OcultaProcesos, Ninguno };
// Runs the function in a forked copy of the test program that keeps its
// user (the superuser's, which a member's run inside it drops), in a mount
// namespace of its own where /proc is as told: the machine's /proc and
// mounts stay as they are. Needs the superuser, as the members do; where
// the namespace cannot be made, the result is "omitido" and says why.
ResultadoHijo ejecutarConProc(ProcAqui p_proc, const std::function<QString()>& p_funcion);

// Opens the test root and everything below it (links not followed) to every
// user, for code run as a member that uses the test's state, program and
// work folders; a test then closes or shares again what it needs to.
void abrirPruebasATodos();

// For a program a test starts itself, as a member with that umask. Start it
// at strProgramaAlcanzable(); an environment given to the process before
// gets the program folder the member reaches.
void prepararProcesoComoMiembro(QProcess& p_proceso, int p_intMiembro, mode_t p_umask);

// For a program a test starts itself: the process drops to the child's
// user before it starts (the folders given as above; the program at
// strProgramaAlcanzable(), as for a member).
void prepararProcesoSinPrivilegios(QProcess& p_proceso);

// A temporary folder all users share (sticky, as /tmp is), made at
// p_strRuta, where another user got first to the names "ZKQ" and
// "ZKQ-<p_uid>": folders open to everyone, of a user that is neither root
// nor the child's (65533) when the suite runs as root, else the user's own.
// Gives those names; none when the folders could not be made.
QStringList nombresTomadosEnCarpetaCompartida(const QString& p_strRuta, uid_t p_uid);

// A folder the child's user may pass through but not list nor write in,
// as a folder of mode 0711 owned by another user is (as root: owned by
// root, mode 0711; as a normal user: mode 0111, owner's reading taken
// away). Make what lies below it first. The folder gets back a mode that
// lets the test program remove it when the object ends.
class SoloPaso {
public:
    explicit SoloPaso(const QString& p_strCarpeta);
    ~SoloPaso();
    SoloPaso(const SoloPaso&) = delete;
    SoloPaso& operator=(const SoloPaso&) = delete;
    bool booHecho() const { return m_booHecho; }

private:
    QString m_strCarpeta;
    bool m_booHecho = false;
};

} // namespace testsupport
