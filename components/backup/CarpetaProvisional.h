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
// In a work folder its group shares, "_TmpCs" and its lock serve every
// member (group-writable, setgid, whatever the umask); a member for whom
// "_TmpCs" cannot serve (another's closed to them, something that is no
// folder, a lock that cannot be taken) works in "_TmpCs-<user number>",
// its own.
// A copy that holds the lock of "_TmpCs" for more than a moment is waited
// for a few seconds at a time, and only while the user agrees.

#include <QString>
#include <QStringList>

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
    // The user chose not to wait any longer for another copy that held
    // "_TmpCs" (there is nothing more to tell).
    bool booCancelada() const { return m_booCancelada; }
    // Whether the folder is still where its run made it: another user of a
    // shared work folder may rename it, or put a link at its name, while
    // the run works there (nothing then reaches what the name now leads to,
    // but the run's next steps fail).
    bool booIntacta() const;
    // The "_TmpCs" (or the user's own) the folder lives in, to name it.
    const QString& strBase() const { return m_strBase; }
    // A new empty file in the folder; empty on failure.
    QString strNuevo() const;

    // Removes from p_strCarpeta's "_TmpCs" what runs that ended left there,
    // and "_TmpCs" when nothing is left in it.
    static void BorrarAbandonadas(const QString& p_strCarpeta);

    // For tests only: while the object lives, a run waits this long for
    // another copy each time before it asks (the box still names the
    // program's own wait, which a user meets).
    class EsperaDePrueba {
    public:
        explicit EsperaDePrueba(int p_intMs);
        ~EsperaDePrueba();
        EsperaDePrueba(const EsperaDePrueba&) = delete;
        EsperaDePrueba& operator=(const EsperaDePrueba&) = delete;

    private:
        int m_intAnterior;
    };

private:
    static QStringList strBases(const QString& p_strCarpeta);
    bool booCrear(bool p_booCompartida);

    QString m_strBase;
    QString m_strRuta;
    QString m_strError;
    int m_fdVivo = -1;
    bool m_booCompartida = true;
    bool m_booInutilizable = false;
    bool m_booCancelada = false;
};

} // namespace backup
