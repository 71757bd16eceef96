#pragma once
// The scratch folder of one backup, restore or conversion: the unpacked
// backup, the databases being rebuilt with their engine's journals, the
// compressed copies, the numbered copy before it takes its name. It lives
// in "_TmpCs" of the folder the result goes to (so the result takes its
// place by a rename), is private to its user (0700) and is removed whole
// when its run ends. A killed run cannot remove it: while a run lives it
// holds a lock on a file inside, and the next run (or the start of the
// program) removes every folder of "_TmpCs" whose lock nobody holds, and
// "_TmpCs" itself once it is empty. Nothing outside "_TmpCs" is touched, so
// a file of the user's that looks like a scratch file is never removed.

#include <QString>

namespace backup {

class CarpetaProvisional {
public:
    // Made in p_strCarpeta's "_TmpCs"; strRuta() is empty (and strError()
    // says why) when it could not be made.
    explicit CarpetaProvisional(const QString& p_strCarpeta);
    ~CarpetaProvisional();
    CarpetaProvisional(const CarpetaProvisional&) = delete;
    CarpetaProvisional& operator=(const CarpetaProvisional&) = delete;

    const QString& strRuta() const { return m_strRuta; }
    const QString& strError() const { return m_strError; }
    // A new empty file in the folder; empty on failure.
    QString strNuevo() const;

    // Removes from p_strCarpeta's "_TmpCs" what runs that ended left there,
    // and "_TmpCs" when nothing is left in it.
    static void BorrarAbandonadas(const QString& p_strCarpeta);

private:
    QString m_strBase;
    QString m_strRuta;
    QString m_strError;
    int m_fdVivo = -1;
};

} // namespace backup
