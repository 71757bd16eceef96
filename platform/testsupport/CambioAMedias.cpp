/*
 * Puts a database into the states another program can leave it in or hold it in: a change cut in
 * its middle, rows committed only to the -wal, locks kept open, a hot journal beside it. Each
 * helper process does its work up to a known point and then stops itself, kills itself or prints a
 * marker line. The constructors block until that point or until a wait runs out, so the test asks
 * booParado(), strFallo() or listo() before it relies on the state. In the functions that return
 * or fill in a reason, an empty text means success.
 */
#include "platform/testsupport/CambioAMedias.h"

#include "platform/SqlEngine.h"
#include "platform/testsupport/Bifurcar.h"
#include "platform/testsupport/Esperas.h"
#include "platform/testsupport/SinPrivilegios.h"
#include "platform/testsupport/TestFolders.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <csignal>
#include <cstring>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

namespace {

// The system's own program (python3, sqlite3), which every user may run
// (one the test runner put in its home may not be); empty when it is not
// installed.
QString strProgramaDelSistema(const QString& p_strNombre)
{
    // The system folders are searched before PATH, so a python3 that comes earlier in the runner's
    // PATH is taken only when neither folder has one.
    const QString programa = QStandardPaths::findExecutable(p_strNombre, {QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
    return programa.isEmpty() ? QStandardPaths::findExecutable(p_strNombre) : programa;
}

} // namespace

// The constructor forks, and the copy opens the database itself, because an SQLite connection must
// not be carried across a fork. The test program returns from here with the copy stopped inside
// its open transaction, holding its locks.
CambioAMedias::CambioAMedias(const QString& p_strBD, const QString& p_strSql)
{
    m_pid = bifurcar();
    if (m_pid == 0) {
        platform::sql::Database d;
        // With two pages of cache the engine has to spill changed pages into the file before any
        // commit. The copy leaves through _exit(), which skips the exit handlers and static
        // destructors inherited from the test program. Even if it were continued after SIGSTOP it
        // would end without committing.
        if (!d.open(p_strBD) || !d.exec(QStringLiteral("PRAGMA cache_size=2")) || !d.beginTransaction()
            || !d.exec(p_strSql))
            ::_exit(2);
        ::raise(SIGSTOP);
        ::_exit(0);
    }
    // Only the test program gets here. When bifurcar() made no copy, m_pid is -1 and booParado()
    // answers false without waiting.
    m_booParado = m_pid > 0 && esperarParada(m_pid);
}

CambioAMedias::~CambioAMedias() { matar(); }

void CambioAMedias::matar()
{
    // Makes a second call harmless, such as the destructor's after an explicit matar(). A pid of
    // -1 must not reach kill(), where it would mean every process the caller may signal.
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGKILL);
    // SIGKILL also ends a stopped process. Waiting for it here means its locks are gone when
    // matar() returns, and a signal that interrupts the wait only repeats it.
    while (::waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
}

bool booCambioAMediasDeOtroPrograma(const QString& p_strBD, const QString& p_strSql, int p_intMiembro, mode_t p_umask,
                                    QString* p_strMotivo)
{
    // A cache of two pages makes the engine write pages of the change into
    // the file long before it ends; the program then kills itself.
    static const char* const kGuion = "import os, signal, sqlite3, sys\n"
                                      "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                                      "c.execute('PRAGMA cache_size=2')\n"
                                      "c.execute('BEGIN')\n"
                                      "c.execute(sys.argv[2])\n"
                                      "os.kill(os.getpid(), signal.SIGKILL)\n";
    const QString python = strProgramaDelSistema(QStringLiteral("python3"));
    QProcess p;
    // In both branches the umask is set in the child, between fork and exec, so the test program's
    // own stays as it was.
    if (p_intMiembro != 0) prepararProcesoComoMiembro(p, p_intMiembro, p_umask);
    else p.setChildProcessModifier([=] { ::umask(p_umask); });
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(python, {QStringLiteral("-c"), QString::fromLatin1(kGuion), p_strBD, p_strSql});
    const bool terminado = p.waitForFinished(kPlazoMs);
    const QString salida = QString::fromLocal8Bit(p.readAll()).trimmed();
    QString motivo;
    // The checks go from the earliest failure to the latest. Death by SIGKILL is the expected end
    // and shows as CrashExit, while a normal exit means the script raised an error before reaching
    // its last line. A missing journal has size 0 here, just like an empty one.
    if (!terminado) motivo = QStringLiteral("python3 no terminó: ") + p.errorString();
    else if (p.exitStatus() != QProcess::CrashExit) motivo = QStringLiteral("python3 no se mató: ") + salida;
    else if (QFileInfo(p_strBD + QStringLiteral("-journal")).size() <= 0) motivo = QStringLiteral("no quedó diario");
    if (p_strMotivo) *p_strMotivo = motivo;
    return motivo.isEmpty();
}

bool booCambioDeMiembroMuerto(const QString& p_strBD, bool p_booOtroPrograma, int p_intMiembro, mode_t p_umask,
                              QString* p_strMotivo)
{
    if (p_booOtroPrograma)
        return booCambioAMediasDeOtroPrograma(p_strBD, strMuchasPersonas(), p_intMiembro, p_umask, p_strMotivo);
    // The text to return is made before muerto is destroyed, and its destructor then kills the
    // stopped copy. The change is therefore already dead, with its journal left behind, when the
    // function run as the member ends.
    const ResultadoHijo r = ejecutarComoMiembro(p_intMiembro, p_umask, [&] {
        CambioAMedias muerto(p_strBD, strMuchasPersonas());
        return muerto.booParado() ? QString() : QStringLiteral("no se paró");
    });
    const QString motivo = !r.booTerminado ? r.strFallo : r.strSalida;
    if (p_strMotivo) *p_strMotivo = motivo;
    return r.booTerminado && motivo.isEmpty();
}

QString strPonerPorFicheroDelDueno(const QString& p_strHueco, const QString& p_strDiario, const QString& p_strJunto,
                                   int p_intDueno, int p_intOtro)
{
    // The explicit chmod is needed because umask 022 takes the group's write permission from a new
    // file, and without it the second member could not write into this one.
    const ResultadoHijo hecho = ejecutarComoMiembro(p_intDueno, 022, [&] {
        return writeBytes(p_strHueco, "1") && ::chmod(QFile::encodeName(p_strHueco).constData(), 0660) == 0
                   ? QString()
                   : QStringLiteral("sin fichero del dueño");
    });
    if (!hecho.booTerminado || !hecho.strSalida.isEmpty()) return hecho.strFallo + hecho.strSalida;
    // Writing into the existing file and renaming it keeps the same inode, which is why the result
    // still belongs to p_intDueno although p_intOtro supplied its bytes.
    const ResultadoHijo puesto = ejecutarComoMiembro(p_intOtro, 022, [&] {
        return writeBytes(p_strHueco, readBytes(p_strDiario))
                       && ::rename(QFile::encodeName(p_strHueco).constData(), QFile::encodeName(p_strJunto).constData()) == 0
                   ? QString()
                   : QStringLiteral("no puesto: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    });
    return puesto.booTerminado ? puesto.strSalida : puesto.strFallo;
}

EscritorWal::EscritorWal(const QString& p_strBD, const QString& p_strSql, Programa p_programa, int p_intMiembro,
                         mode_t p_umask)
{
    // No checkpoint after the commit: the rows stay in the -wal until the
    // next one, which only a later connection makes.
    static const char* const kGuion = "import sqlite3, sys\n"
                                      "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                                      "print(c.execute('PRAGMA journal_mode=WAL').fetchone()[0])\n"
                                      "c.execute('PRAGMA wal_autocheckpoint=0')\n"
                                      "c.execute('BEGIN')\n"
                                      "c.execute(sys.argv[2])\n"
                                      "c.execute('COMMIT')\n"
                                      "print('HECHO', flush=True)\n"
                                      "sys.stdin.read()\n";
    const bool herramienta = p_programa == Programa::Herramienta;
    const QString nombre = herramienta ? QStringLiteral("sqlite3") : QStringLiteral("python3");
    const QString programa = strProgramaDelSistema(nombre);
    if (programa.isEmpty()) {
        m_strFallo = nombre + QStringLiteral(" no está instalado");
        return;
    }
    if (p_intMiembro != 0) prepararProcesoComoMiembro(m_proceso, p_intMiembro, p_umask);
    else m_proceso.setChildProcessModifier([=] { ::umask(p_umask); });
    m_proceso.setProcessChannelMode(QProcess::MergedChannels);
    if (herramienta) {
        // -bail: a statement that fails ends the tool before it says it
        // committed.
        m_proceso.start(programa, {QStringLiteral("-bail"), p_strBD});
        // The write channel stays open after these statements, so the tool waits for more input
        // with its connection open. The python script gets the same effect from its final
        // sys.stdin.read().
        m_proceso.write(("PRAGMA journal_mode=WAL;\nPRAGMA wal_autocheckpoint=0;\nBEGIN;\n" + p_strSql.toUtf8()
                         + ";\nCOMMIT;\nSELECT 'HECHO';\n"));
    } else {
        m_proceso.start(programa, {QStringLiteral("-c"), QString::fromLatin1(kGuion), p_strBD, p_strSql});
    }
    QByteArray salida;
    const QDeadlineTimer plazo(kPlazoMs);
    // Output is gathered across reads because the marker may arrive in pieces, for example
    // "wal\nHEC" and then "HO\n". The loop also ends when the program exits early or the time runs
    // out, and the checks below tell these cases apart.
    while (!salida.contains("HECHO\n") && m_proceso.state() != QProcess::NotRunning && !plazo.hasExpired()) {
        m_proceso.waitForReadyRead(int(qMax<qint64>(1, plazo.remainingTime())));
        salida += m_proceso.readAll();
    }
    salida += m_proceso.readAll();
    if (!salida.contains("HECHO\n"))
        m_strFallo = nombre + QStringLiteral(" no llegó a confirmar su cambio: ") + QString::fromLocal8Bit(salida).trimmed();
    else if (!salida.startsWith("wal\n"))
        m_strFallo = nombre + QStringLiteral(" no pasó la base al modo WAL: ") + QString::fromLocal8Bit(salida).trimmed();
    else if (QFileInfo(p_strBD + QStringLiteral("-wal")).size() <= 0)
        m_strFallo = QStringLiteral("no quedó nada en el -wal");
}

EscritorWal::~EscritorWal() { matar(); }

void EscritorWal::matar()
{
    // QProcess::kill() sends SIGKILL, so the connection is never closed in order and no closing
    // checkpoint moves the rows out of the -wal. The wait lets the process be gone before the test
    // looks at the files.
    if (m_proceso.state() == QProcess::NotRunning) return;
    m_proceso.kill();
    m_proceso.waitForFinished(kPlazoMs);
}

OtroProgramaQueRetiene::OtroProgramaQueRetiene(const QString& p_strBD, const QString& p_strSentencias,
                                               const QString& p_strAlFinal, int p_intMiembro, mode_t p_umask)
{
    // isolation_level=None stops python's module from opening transactions of its own, so only a
    // BEGIN among the statements keeps one open. The text is cut at each ';', so no statement may
    // have one inside a literal.
    static const char* const kGuion = "import sqlite3, sys\n"
                                      "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                                      "for s in sys.argv[2].split(';'):\n"
                                      "    c.execute(s).fetchone()\n"
                                      "print('LISTO', flush=True)\n"
                                      "sys.stdin.read()\n"
                                      "if sys.argv[3]:\n"
                                      "    c.execute(sys.argv[3])\n";
    const QString python = strPython();
    if (python.isEmpty()) return;
    if (p_intMiembro != 0) prepararProcesoComoMiembro(m_proceso, p_intMiembro, p_umask);
    else m_proceso.setChildProcessModifier([=] { ::umask(p_umask); });
    m_proceso.start(python, {QStringLiteral("-c"), QString::fromLatin1(kGuion), p_strBD, p_strSentencias, p_strAlFinal});
    m_booListo = m_proceso.waitForReadyRead(kPlazoMs) && m_proceso.readLine().trimmed() == "LISTO";
}

QString OtroProgramaQueRetiene::programa() const
{
    // Once the process has ended processId() is 0, there is no such entry in /proc, and the answer
    // is empty.
    QFile comm(QStringLiteral("/proc/%1/comm").arg(m_proceso.processId()));
    return comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.readAll()).trimmed() : QString();
}

void OtroProgramaQueRetiene::terminar()
{
    if (m_proceso.state() == QProcess::NotRunning) return;
    // Closing its input ends the script's sys.stdin.read(), after which it runs p_strAlFinal if
    // there is one and exits. With no final statement, a transaction still open is rolled back.
    // The kill is only for a program that outlasts the wait.
    m_proceso.closeWriteChannel();
    if (!m_proceso.waitForFinished(kPlazoMs)) {
        m_proceso.kill();
        m_proceso.waitForFinished(kPlazoMs);
    }
}

QString strPython()
{
    return strProgramaDelSistema(QStringLiteral("python3"));
}

QString strConsultaPython(const QString& p_strBD, const QString& p_strSql)
{
    static const char* const kGuion = "import pathlib, sqlite3, sys\n"
                                      "try:\n"
                                      "    c = sqlite3.connect(pathlib.Path(sys.argv[1]).resolve().as_uri() + '?mode=ro', uri=True)\n"
                                      "    print(c.execute(sys.argv[2]).fetchone()[0])\n"
                                      "except Exception as e:\n"
                                      "    print('error:', e)\n";
    const QString python = strProgramaDelSistema(QStringLiteral("python3"));
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(python, {QStringLiteral("-c"), QString::fromLatin1(kGuion), p_strBD, p_strSql});
    if (!p.waitForFinished(kPlazoMs)) return QStringLiteral("error: python3 no terminó");
    return QString::fromUtf8(p.readAll()).trimmed();
}

namespace {

void be32(QByteArray& p_bytes, quint32 p_valor)
{
    // Appends the highest byte first, as the journal's numbers are stored: 4096 becomes 00 00 10
    // 00.
    for (int i = 3; i >= 0; --i) p_bytes.append(char(p_valor >> (8 * i)));
}

} // namespace

QByteArray diarioConSuperDiario(const QString& p_strBD, const QByteArray& p_super)
{
    static const char kMagia[] = "\xd9\xd5\x05\xf9\x20\xa1\x63\xd7";
    QFile f(p_strBD);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray bd = f.readAll();
    if (bd.size() < 100) return {};
    // The page size is a big-endian pair in the database header: 0x10 0x00 gives 4096.
    const quint32 pagina = quint32(uchar(bd.at(16))) << 8 | uchar(bd.at(17));
    const quint32 sector = 512;
    const quint32 semilla = 0x5a5a1234;
    QByteArray j(kMagia, 8);
    be32(j, 1);  // records
    be32(j, semilla);
    // This is the file's present length in pages, 8 for 32768 bytes, so a rollback that cuts the
    // file to it takes nothing away.
    be32(j, quint32(bd.size()) / pagina);  // pages before the change
    be32(j, sector);
    be32(j, pagina);
    // The header fills a whole sector, and the first page record has to begin right after it, at
    // byte 512.
    j.resize(sector, '\0');
    const QByteArray primera = bd.left(qsizetype(pagina));
    be32(j, 1);
    j += primera;
    quint32 suma = semilla;
    // The sum starts from the header's seed and adds one byte in every 200, going down from the
    // page's end. For 4096 bytes those are offsets 3896, 3696 and so on to 96, twenty in all. A
    // rollback ignores a record whose sum does not match.
    for (int i = int(pagina) - 200; i > 0; i -= 200) suma += uchar(primera.at(i));
    be32(j, suma);
    // The name follows the number of the page of the lock byte, and its
    // length, its sum and the magic close the journal.
    be32(j, 0x40000000 / pagina + 1);
    // The number just before the name is 262145 for pages of 4096 bytes. The engine never stores
    // data in that page, so no ordinary record can carry its number.
    j += p_super;
    be32(j, quint32(p_super.size()));
    quint32 control = 0;
    // Bytes count as signed, whatever the platform's char is: 0xC3 in a UTF-8 name adds -61,
    // wrapping in the unsigned sum.
    for (const char c : p_super) control += quint32(int(static_cast<signed char>(c)));
    be32(j, control);
    j.append(kMagia, 8);
    return j;
}

QString strMuchasPersonas()
{
    // The names alone, 60 digits each, come to 120000 bytes, over 29 pages of 4096, far beyond a
    // cache of two. The NIF values run from X1 to X2000 each time, so a second run on the same
    // database repeats them.
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                          "INSERT INTO PERSONAS (NIF, NOMBRE) SELECT 'X' || i, printf('%060d', i) FROM n");
}

} // namespace testsupport
