#pragma once
// Another program in the middle of a large change to a database: a copy of
// the test program that runs the statement in a transaction with a cache of
// a few pages, so that the engine has written pages of the change into the
// file (and what they were into the journal) long before it ends, and then
// stops. The test keeps it so (a program still at work) or kills it (a
// power cut, a killed session).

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

// The statement of a large change to the user database's persons: two
// thousand new ones.
QString strMuchasPersonas();

} // namespace testsupport
