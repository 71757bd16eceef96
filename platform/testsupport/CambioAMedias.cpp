#include "platform/testsupport/CambioAMedias.h"

#include "platform/SqlEngine.h"
#include "platform/testsupport/Esperas.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

CambioAMedias::CambioAMedias(const QString& p_strBD, const QString& p_strSql)
{
    m_pid = ::fork();
    if (m_pid == 0) {
        platform::sql::Database d;
        if (!d.open(p_strBD) || !d.exec(QStringLiteral("PRAGMA cache_size=2")) || !d.beginTransaction()
            || !d.exec(p_strSql))
            ::_exit(2);
        ::raise(SIGSTOP);
        ::_exit(0);
    }
    m_booParado = m_pid > 0 && esperarParada(m_pid);
}

CambioAMedias::~CambioAMedias() { matar(); }

void CambioAMedias::matar()
{
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGKILL);
    while (::waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
}

QString strMuchasPersonas()
{
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                          "INSERT INTO PERSONAS (NIF, NOMBRE) SELECT 'X' || i, printf('%060d', i) FROM n");
}

} // namespace testsupport
