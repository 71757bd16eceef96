#pragma once
// Another program in the middle of a large change to a database: a copy of
// the test program that runs the statement in a transaction with a cache of
// a few pages, so that the engine has written pages of the change into the
// file (and what they were into the journal) long before it ends, and then
// stops. The test keeps it so (a program still at work) or kills it (a
// power cut, a killed session).

#include <QProcess>
#include <QString>
#include <sys/types.h>

namespace testsupport {

class CambioAMedias {
public:
    CambioAMedias(const QString& p_strBD, const QString& p_strSql);
    // Kills it if it is still there.
    ~CambioAMedias();
    CambioAMedias(const CambioAMedias&) = delete;
    CambioAMedias& operator=(const CambioAMedias&) = delete;

    // It stopped in the middle of the change; false when it ended first
    // (the statement failed).
    bool booParado() const { return m_booParado; }
    // Kills it where it stands and collects it.
    void matar();

private:
    pid_t m_pid = -1;
    bool m_booParado = false;
};

// The same change made by another program (python's sqlite3 module, not
// this program's engine) killed in its middle, as p_intMiembro when that is
// 1, 2 or kExtrano (SinPrivilegios.h) and as this process when 0, with the
// umask given: its journal is what that program leaves, with the modes and
// group its engine gives it. False when python3 could not run it or the
// journal is not left hot; the text says why.
bool booCambioAMediasDeOtroPrograma(const QString& p_strBD, const QString& p_strSql, int p_intMiembro = 0,
                                    mode_t p_umask = 022, QString* p_strMotivo = nullptr);

// A member's change (strMuchasPersonas()) killed in its middle, by
// another program (as above) or by a copy of this program: the two ways a
// killed writer leaves its journal. False when it was not left so; the
// text says why.
bool booCambioDeMiembroMuerto(const QString& p_strBD, bool p_booOtroPrograma, int p_intMiembro, mode_t p_umask,
                              QString* p_strMotivo);

// Another program that keeps a database in WAL mode, as the sqlite3 tool
// leaves it after one "PRAGMA journal_mode=WAL" (the file keeps the mode):
// the sqlite3 tool or python's sqlite3 module, run as p_intMiembro (1, 2 or
// kExtrano; 0: as this process) with the umask given, puts the database in
// WAL mode, commits the statement with no checkpoint after it, so that the
// rows it committed stand only in the -wal, says so on its output, and
// waits there with the database open: a session merely left open, or,
// killed (matar()), one that ended without closing it.
class EscritorWal {
public:
    enum class Programa { Herramienta, Python };
    EscritorWal(const QString& p_strBD, const QString& p_strSql, Programa p_programa, int p_intMiembro = 0,
                mode_t p_umask = 022);
    // Kills it if it is still there.
    ~EscritorWal();
    EscritorWal(const EscritorWal&) = delete;
    EscritorWal& operator=(const EscritorWal&) = delete;

    // Empty once it has committed and waits; otherwise why not.
    const QString& strFallo() const { return m_strFallo; }
    // SIGKILL where it waits: its -wal and -shm stay as they are.
    void matar();

private:
    QProcess m_proceso;
    QString m_strFallo;
};

// Another program that holds what it took on a database: python's sqlite3
// module runs the statements (';' between them; a BEGIN keeps its
// transaction open), says so, and keeps its locks until terminar(), when it
// runs p_strAlFinal (a COMMIT, a ROLLBACK) and ends. As p_intMiembro (1, 2
// or kExtrano; 0: as this process) with the umask given.
class OtroProgramaQueRetiene {
public:
    OtroProgramaQueRetiene(const QString& p_strBD, const QString& p_strSentencias, const QString& p_strAlFinal = {},
                           int p_intMiembro = 0, mode_t p_umask = 022);
    ~OtroProgramaQueRetiene() { terminar(); }
    OtroProgramaQueRetiene(const OtroProgramaQueRetiene&) = delete;
    OtroProgramaQueRetiene& operator=(const OtroProgramaQueRetiene&) = delete;

    // Its statements ran and it holds what they took.
    bool listo() const { return m_booListo; }
    qint64 pid() const { return m_proceso.processId(); }
    // Its name as this machine gives it (/proc/<pid>/comm).
    QString programa() const;
    void terminar();

private:
    QProcess m_proceso;
    bool m_booListo = false;
};

// What another member put beside the owner's database through a file of
// the owner's: p_intDueno makes p_strHueco, the group's to write (0660);
// p_intOtro writes into it the bytes of p_strDiario (a hot journal of a
// database of their own) and renames it to p_strJunto. The file keeps its
// owner. Empty when done, else why not.
QString strPonerPorFicheroDelDueno(const QString& p_strHueco, const QString& p_strDiario, const QString& p_strJunto,
                                   int p_intDueno = 1, int p_intOtro = 2);

// python3 as the system has it, which every user may run; empty when it
// is not installed.
QString strPython();

// The first column of the first row of the query, as python's sqlite3
// module reads the database (opened read-only, so it changes nothing),
// or the error it met, beginning "error:".
QString strConsultaPython(const QString& p_strBD, const QString& p_strSql);

// A hot journal such as the engine writes beside the database, whose one
// page record changes nothing (page 1 as it stands) and which names the
// super-journal given, as a journal of a change of several databases does.
QByteArray diarioConSuperDiario(const QString& p_strBD, const QByteArray& p_super);

// The statement of a large change to the user database's persons: two
// thousand new ones.
QString strMuchasPersonas();

} // namespace testsupport
