/*
 * Builds the sentences, in Spanish or Basque, that tell a user why something beside a database, or
 * the database file itself, stops its use, and what to do. The findings arrive already made in
 * UnfinishedChange and PlantedCheck; the reason functions choose a sentence by shape or kind.
 * notAJournalRemedy() first sets apart what may hold a change, then an index file, and only then
 * suggests removal. For an index file it calls lockHolder(), which finds the process through the
 * kernel's locks and names it from /proc, and lockHolderText() words the answer. Nothing is kept
 * between calls.
 */
#include "platform/TrustNotices.h"

#include "platform/SqlFileLayer.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::trust {

namespace {

// Spaces and letter case do not matter, so " e " and "E" both give Basque. An empty or unknown
// code gives Spanish, so there is a text for each value.
bool basque(const QString& idioma)
{
    return idioma.trimmed().toUpper() == QLatin1String("E");
}

// Both literals are read as UTF-8, which the accented words need. The result is often still a
// template whose %1, %2 the caller fills with arg(), so both languages must use the same numbers,
// though their order in the sentence may differ.
QString text(const QString& idioma, const char* cas, const char* eus)
{
    return QString::fromUtf8(basque(idioma) ? eus : cas);
}

// The command that takes it away, for the remedy's words.
QString removal(const UnfinishedChange& found)
{
    // A folder needs -r because plain rm refuses directories. A folder at /d/x.db-wal gives "rm -r
    // '/d/x.db-wal'", a pipe there "rm '/d/x.db-wal'". On a symbolic link rm takes away the link
    // and not its target.
    return (found.shape == BesideShape::Folder ? QStringLiteral("rm -r '%1'") : QStringLiteral("rm '%1'"))
        .arg(found.journal);
}

// The engine's lock bytes in a database file (SQLite's os_unix: the pending
// byte at 1 GiB, the reserved byte after it, then the shared range), and
// the write lock of WAL mode in the `-shm` (the first of its lock bytes).
constexpr off_t kPendingByte = 0x40000000;
// These offsets have to match the ones SQLite locks: with a wrong one lockHolder() would ask about
// bytes nobody locks and would find no holder.
constexpr off_t kReservedByte = kPendingByte + 1;
// The pending byte, the reserved byte and the 510 shared ones, 512 in a row: from 1073741824 to
// 1073742335.
constexpr off_t kLockBytes = 2 + 510;
constexpr off_t kWalWriteLock = 120;
// Bytes 120 to 128: the write lock, the checkpoint and recovery locks (121 and 122), the five read
// marks (123 to 127), and byte 128, which a session keeps locked while it has the index open.
constexpr off_t kWalLockBytes = 9;
constexpr off_t kWalReadMarks = kWalWriteLock + 3;
constexpr off_t kWalReadMarkBytes = 5;

// The effective user of a process, from what the kernel says of it (the
// owner of /proc/<pid> is root for a process that may not be dumped).
bool processUser(pid_t pid, uid_t& uid)
{
    // uid may be used only when this returns true: with no status file, no "Uid:" line or a number
    // that does not parse, the result is false.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith("Uid:")) continue;
        // The line holds the real, effective, saved and file system ids, split by tabs.
        // "Uid:\t1000\t0\t0\t0" becomes "1000 0 0 0", and ids[1] is the effective one, here 0.
        const QList<QByteArray> ids = line.mid(4).simplified().split(' ');
        bool ok = false;
        if (ids.size() >= 2) uid = uid_t(ids[1].toULong(&ok));
        return ok;
    }
    return false;
}

// Of a journal or `-wal` that may hold what a change overwrote in the
// file: it is never to be removed (the database would be left damaged,
// half changed). Its owner, where it is their own program's unfinished
// change, makes it theirs alone (its group's and others' write taken away,
// its other names removed), and their next start undoes it; anyone else
// asks that owner. A journal of a change of several databases only the
// administrator may sort out.
QString changeRemedy(const UnfinishedChange& found, const QString& idioma)
{
    // The name's ending decides the wording, since the two hold opposite things: a `-wal` has new
    // content not yet in the database, a rollback journal the old content to put back. Whatever
    // does not end in "-wal" is described as a journal.
    const bool wal = found.journal.endsWith(QLatin1String("-wal"));
    const QString keep =
        wal ? text(idioma,
                   "No lo quite: guarda cambios que aún no están en la base de datos, y quitarlo la dejaría dañada",
                   "Ez ezazu kendu: datu-basean oraindik ez dauden aldaketak gordetzen ditu, eta kentzeak "
                   "hondatuta utziko luke")
            : text(idioma,
                   "No lo quite: guarda lo que un cambio a medias ha sobrescrito en la base de datos, y quitarlo la "
                   "dejaría dañada",
                   "Ez ezazu kendu: amaitu gabeko aldaketa batek datu-basean gainidatzi duena gordetzen du, eta "
                   "kentzeak hondatuta utziko luke");
    // The same step in two grammatical forms: "own" speaks to the owner directly, "theirs" goes
    // inside a request that somebody else passes on to the owner.
    QString own;
    QString theirs;
    // All three shapes are cured by the same command, as go-w takes the write permission from
    // group and others. With an access list it also clears the mask's write bit, so a user named
    // in the list loses write access too.
    if (found.shape == BesideShape::GroupWritable || found.shape == BesideShape::UserWritable
        || found.shape == BesideShape::OpenToOthers) {
        own = text(idioma, "hágalo solo suyo (chmod go-w '%1')", "egin ezazu zurea bakarrik (chmod go-w '%1')")
                  .arg(found.journal);
        theirs = text(idioma, "lo haga solo suyo (chmod go-w '%1')", "berea bakarrik egiteko (chmod go-w '%1')")
                     .arg(found.journal);
    } else if (found.shape == BesideShape::HardLink) {
        // Here permissions are not what is wrong, so no chmod is given. The "no '%1'" matters: the
        // name the engine looks for must stay, and only the others go.
        own = text(idioma, "quítele los otros nombres que tiene (no '%1')",
                   "ken iezazkiozu dituen beste izenak (ez '%1')")
                  .arg(found.journal);
        theirs = text(idioma, "le quite los otros nombres que tiene (no '%1')",
                      "dituen beste izenak kentzeko (ez '%1')")
                     .arg(found.journal);
    } else {
        // For the remaining shapes there is no step the owner could take alone, so the text ends
        // with a request to have it checked and gives no command.
        return (found.ownedByUser ? text(idioma, "%1. Pida al administrador que lo compruebe",
                                         "%1. Eskatu administratzaileari egiaztatzeko")
                                        .arg(keep)
                                  : text(idioma, "%1. Pida al usuario '%2' o al administrador que lo compruebe",
                                         "%1. Eskatu '%2' erabiltzaileari edo administratzaileari egiaztatzeko")
                                        .arg(keep, found.owner));
    }
    // The command is given under a condition, that the change comes from the user's own program,
    // because making the file theirs alone is what lets the next start act on it.
    if (found.ownedByUser)
        return text(idioma,
                    "Es suyo. %1. Si no es un cambio a medias de su propio programa, pida al administrador que lo "
                    "compruebe; si lo es, %2",
                    "Zurea da. %1. Zure programaren amaitu gabeko aldaketa bat ez bada, eskatu administratzaileari "
                    "egiaztatzeko; hala bada, %2")
            .arg(keep, own);
    // %4 follows the same split as "keep": the next start carries a `-wal` forward into the
    // database, but rolls a journal back. Passing all the values in one arg() call keeps a "%2"
    // inside a path or name from being taken for a placeholder.
    return text(idioma,
                "%1. Pida al usuario '%2' que, si es un cambio a medias de su programa, %3 y vuelva a iniciar el "
                "programa, que %4; si no lo es, pida al administrador que lo compruebe",
                "%1. Eskatu '%2' erabiltzaileari, haren programaren amaitu gabeko aldaketa bat bada, %3 eta programa "
                "berriro abiarazteko, %4; hala ez bada, eskatu administratzaileari egiaztatzeko")
        .arg(keep, found.owner, theirs,
             wal ? text(idioma, "lo pasará a la base de datos", "datu-basera eramango baitu")
                 : text(idioma, "lo deshará", "desegingo baitu"));
}

// A file at the `-shm`'s name, which a program that has the database open
// in WAL mode keeps mapped (and holds its lock bytes) all the while:
// removed under it, the next to open the database builds a second index of
// the one `-wal`, and two writers with an index each may damage the
// database. The holder is asked of the kernel's locks on that very file or
// on the database (never through a descriptor opened here).
bool indexFile(const UnfinishedChange& found)
{
    // A link, pipe, special file or folder at this name is not an index the engine could have
    // mapped, so it goes straight to the plain removal advice. A hard link does count, because it
    // is a regular file that may be in use.
    return found.journal.endsWith(QLatin1String("-shm")) && found.shape != BesideShape::Link
           && found.shape != BesideShape::Pipe && found.shape != BesideShape::NotAFile
           && found.shape != BesideShape::Folder;
}

// Expects a holder that was found. Its description is the subject of the sentence, as in "Está
// usando la base de datos el usuario 'ana'", which is why lockHolderText() begins in lower case.
QString indexInUseRemedy(const LockHolder& holder, const QString& idioma)
{
    return text(idioma,
                "Está usando la base de datos %1: no lo quite mientras la tenga abierta, que quien la abriera "
                "después haría otro índice junto al suyo y la base de datos podría quedar dañada; espere a que ese "
                "programa cierre la base de datos",
                "%1 datu-basea erabiltzen ari da: ez ezazu kendu irekita duen bitartean, ondoren irekitzen duenak "
                "beste aurkibide bat egingo bailuke harenaren ondoan, eta datu-basea hondatuta gera liteke; itxaron "
                "programa horrek datu-basea itxi arte")
        .arg(lockHolderText(holder, idioma));
}

} // namespace

QString notAJournalReason(const UnfinishedChange& found, const QString& idioma)
{
    using Kind = BesideShape;
    // An empty text means there is nothing to explain; notAJournalRemedy() has the same guard, so
    // reason and remedy are either both given or both empty.
    if (!found.notAJournal()) return {};
    if (found.shape == Kind::OpenToOthers)
        return text(idioma,
                    "en '%1' hay un fichero del usuario '%2' que cualquier usuario puede modificar, también quien no "
                    "comparte los datos, así que no se toma por un cambio a medias de nadie ni se deshace",
                    "'%1'-(e)n '%2' erabiltzailearen fitxategi bat dago, edozein erabiltzailek alda dezakeena, baita "
                    "datuak partekatzen ez dituenak ere; beraz, ez da inoren amaitu gabeko aldaketatzat hartzen, "
                    "eta ez da desegiten")
            .arg(found.journal, found.owner);
    // This has to come before the general ForeignIndex case below, which would otherwise catch the
    // unreadable index too and give another cause for it.
    if (found.shape == Kind::ForeignIndex && found.unreadable)
        return text(idioma,
                    "en '%1' hay un fichero del usuario '%2' que usted no puede leer: es el índice de los cambios de "
                    "la base de datos (modo WAL), no un cambio, pero sin poder leerlo el motor no abre la base de "
                    "datos mientras esté ahí",
                    "'%1'-(e)n '%2' erabiltzailearen fitxategi bat dago, zuk irakurri ezin duzuna: datu-basearen "
                    "aldaketen aurkibidea da (WAL modua), ez aldaketa bat, baina irakurri ezin duenez motorrak ez du "
                    "datu-basea irekitzen hor dagoen bitartean")
            .arg(found.journal, found.owner);
    if (found.shape == Kind::ForeignIndex)
        return text(idioma,
                    "en '%1' hay un fichero del usuario '%2' que puede haber escrito quien no puede escribir en la "
                    "base de datos, así que el motor no lo toma por el índice de sus cambios (modo WAL) ni abre la "
                    "base de datos mientras esté ahí",
                    "'%1'-(e)n '%2' erabiltzailearen fitxategi bat dago, datu-basean idatzi ezin duenak idatz "
                    "zezakeena; beraz, motorrak ez du bere aldaketen aurkibidetzat hartzen (WAL modua), eta ez du "
                    "datu-basea irekitzen hor dagoen bitartean")
            .arg(found.journal, found.owner);
    if (found.shape == Kind::BlankForeign)
        return text(idioma,
                    "en '%1' hay un diario sin ningún cambio del usuario '%2', que puede haber escrito quien no puede "
                    "escribir en la base de datos, así que el motor no lo usa ni abre la base de datos mientras esté "
                    "ahí",
                    "'%1'-(e)n '%2' erabiltzailearen aldaketarik gabeko egunkari bat dago, datu-basean idatzi ezin "
                    "duenak idatz zezakeena; beraz, motorrak ez du erabiltzen, eta ez du datu-basea irekitzen hor "
                    "dagoen bitartean")
            .arg(found.journal, found.owner);
    if (found.shape == Kind::SuperJournalElsewhere)
        return text(idioma,
                    "en '%1' hay un diario del usuario '%2' que nombra el superdiario '%3', que no es de esta base de "
                    "datos, así que no lo deshace volver a iniciar ningún programa",
                    "'%1'-(e)n '%2' erabiltzailearen egunkari bat dago, datu-base honena ez den '%3' superegunkaria "
                    "izendatzen duena; beraz, ez du desegiten inolako programa berriro abiarazteak")
            .arg(found.journal, found.owner, found.superJournal);
    // Both this shape and UserWritable tell who else could have written the file: here a group,
    // from found.group, and there one single user let in by an access list, from found.writer.
    if (found.shape == Kind::GroupWritable)
        return text(idioma,
                    "en '%1' hay un fichero del usuario '%2' que puede modificar cualquiera del grupo '%3', que no "
                    "puede escribir en la base de datos: cualquiera de ellos puede haberlo escrito, así que no se "
                    "toma por un cambio a medias de nadie ni se deshace",
                    "'%1'-(e)n '%2' erabiltzailearen fitxategi bat dago, '%3' taldeko edozeinek alda dezakeena, "
                    "datu-basean idatzi ezin duen taldeak: edozeinek idatz zezakeen; beraz, ez da inoren amaitu "
                    "gabeko aldaketatzat hartzen, eta ez da desegiten")
            .arg(found.journal, found.owner, found.group);
    if (found.shape == Kind::UserWritable)
        return text(idioma,
                    "en '%1' hay un fichero del usuario '%2' que puede modificar el usuario '%3', a quien se lo "
                    "permite su lista de acceso (ACL) y que no puede escribir en la base de datos: puede haberlo "
                    "escrito él, así que no se toma por un cambio a medias de nadie ni se deshace",
                    "'%1'-(e)n '%2' erabiltzailearen fitxategi bat dago, '%3' erabiltzaileak alda dezakeena, bere "
                    "sarbide-zerrendak (ACL) baimentzen diolako, eta datu-basean idatzi ezin duenak: berak idatz "
                    "zezakeen; beraz, ez da inoren amaitu gabeko aldaketatzat hartzen, eta ez da desegiten")
            .arg(found.journal, found.owner, found.writer);
    // The other shapes share one sentence and differ only in the noun phrase put in as %3. A new
    // shape needs a branch above or a case here, or that place in the sentence is left blank.
    QString what;
    switch (found.shape) {
    case Kind::Link: what = text(idioma, "un enlace simbólico", "esteka sinboliko bat"); break;
    case Kind::Pipe: what = text(idioma, "una tubería con nombre", "izendun hodi bat"); break;
    case Kind::Folder: what = text(idioma, "una carpeta", "karpeta bat"); break;
    case Kind::NotAFile: what = text(idioma, "un fichero especial", "fitxategi berezi bat"); break;
    case Kind::HardLink:
        what = text(idioma, "un segundo nombre (un enlace duro) de otro fichero",
                    "beste fitxategi baten bigarren izen bat (esteka gogor bat)");
        break;
    case Kind::Empty: what = text(idioma, "un fichero vacío en el que usted no puede escribir", "zuk idatzi ezin duzun fitxategi huts bat"); break;
    default: break;
    }
    return text(idioma,
                "en '%1', donde el motor de la base de datos guarda los cambios que tiene a medias, hay %3 del "
                "usuario '%2'; no es ningún cambio a medias, así que no lo deshace volver a iniciar ningún programa",
                "'%1'-(e)n, datu-basearen motorrak amaitu gabeko aldaketak gordetzen dituen lekuan, '%2' "
                "erabiltzailearen %3 dago; ez da amaitu gabeko aldaketarik, eta ez du desegiten inolako programa "
                "berriro abiarazteak")
        .arg(found.journal, found.owner, what);
}

namespace {

// What takes away what holds no change, and who may.
QString removalRemedy(const UnfinishedChange& found, const QString& idioma)
{
    using Kind = BesideShape;
    // Comes before the ownership checks, so that even a user who could remove the file is sent to
    // the administrator: it may be a real change. Mode 0660 keeps reading and writing for owner
    // and group and takes away all access for others.
    if (found.shape == Kind::OpenToOthers)
        return text(idioma,
                    "Pida al administrador que compruebe qué es: si es un cambio a medias de un usuario del grupo, "
                    "que le dé los permisos 0660 (sudo chmod 0660 '%1'); si no, que lo quite (sudo rm '%1')",
                    "Eskatu administratzaileari zer den egiaztatzeko: taldeko erabiltzaile baten amaitu gabeko "
                    "aldaketa bada, eman diezaiola 0660 baimena (sudo chmod 0660 '%1'); bestela, ken dezala (sudo rm "
                    "'%1')")
            .arg(found.journal);
    // Only the Spanish words need this: "carpeta" and "tubería" are feminine, so "quítela" and not
    // "quítelo". Basque has no grammatical gender, and its two texts are the same.
    const bool feminine = found.shape == Kind::Folder || found.shape == Kind::Pipe;
    if (found.userMayRemove && found.ownedByUser)
        return (feminine ? text(idioma, "Es suya: quítela (%1)", "Zurea da: ken ezazu (%1)")
                         : text(idioma, "Es suyo: quítelo (%1)", "Zurea da: ken ezazu (%1)"))
            .arg(removal(found));
    // Reached when the user may remove the thing but does not own it, so the owner and the
    // administrator are offered as well as the command.
    if (found.userMayRemove)
        return (feminine ? text(idioma, "Quítela (%1), o pida al usuario '%2' o al administrador que la quite",
                                "Ken ezazu (%1), edo eskatu '%2' erabiltzaileari edo administratzaileari kentzeko")
                         : text(idioma, "Quítelo (%1), o pida al usuario '%2' o al administrador que lo quite",
                                "Ken ezazu (%1), edo eskatu '%2' erabiltzaileari edo administratzaileari kentzeko"))
            .arg(removal(found), found.owner);
    // In a sticky folder only its owner and the folder's may take it away.
    if (found.stickyFolder && !found.folderOwner.isEmpty() && found.folderOwner != found.owner)
        return (feminine ? text(idioma,
                                "Pida al usuario '%2', o al dueño de la carpeta ('%3'), o al administrador que la "
                                "quite (%1)",
                                "Eskatu '%2' erabiltzaileari, karpetaren jabeari ('%3') edo administratzaileari "
                                "kentzeko (%1)")
                         : text(idioma,
                                "Pida al usuario '%2', o al dueño de la carpeta ('%3'), o al administrador que lo "
                                "quite (%1)",
                                "Eskatu '%2' erabiltzaileari, karpetaren jabeari ('%3') edo administratzaileari "
                                "kentzeko (%1)"))
            .arg(removal(found), found.owner, found.folderOwner);
    // The user cannot remove it, so the command stands in brackets for whoever is asked. This is
    // also the case in a sticky folder when the folder's owner is unknown or is the file's owner,
    // since there is no second person to name.
    return (feminine ? text(idioma, "Pida al usuario '%2' o al administrador que la quite (%1)",
                            "Eskatu '%2' erabiltzaileari edo administratzaileari kentzeko (%1)")
                     : text(idioma, "Pida al usuario '%2' o al administrador que lo quite (%1)",
                            "Eskatu '%2' erabiltzaileari edo administratzaileari kentzeko (%1)"))
        .arg(removal(found), found.owner);
}

} // namespace

QString notAJournalRemedy(const UnfinishedChange& found, const QString& idioma)
{
    if (!found.notAJournal()) return {};
    // Must stay ahead of the other branches, both of which can lead to an rm command, and removing
    // something that holds a change would damage the database.
    if (found.holdsChange) return changeRemedy(found, idioma);
    if (indexFile(found)) {
        // Cutting the four characters of "-shm" gives the database's own path: "/d/x.db-shm"
        // becomes "/d/x.db". The locks are read again at each call, so the same file may get
        // either text.
        const LockHolder holder = lockHolder(found.journal.chopped(4));
        // A hidden holder counts too, since its pid is set even when its user is not known; the
        // advice is then still to wait.
        if (holder) return indexInUseRemedy(holder, idioma);
        return text(idioma,
                    "Solo puede quitarse sin dañar la base de datos mientras nadie la tenga abierta, y ahora nadie la "
                    "tiene. %1",
                    "Datu-basea hondatu gabe ken daiteke inork irekita ez duen bitartean bakarrik, eta orain inork "
                    "ez du irekita. %1")
            .arg(removalRemedy(found, idioma));
    }
    return removalRemedy(found, idioma);
}

// The path comes as its own argument and the rest from the check. Kinds other than the two handled
// here give an empty text, and foreignDatabaseRemedy() answers for the same two, so the pair stays
// in step.
QString foreignDatabaseReason(const PlantedCheck& found, const QString& bd, const QString& idioma)
{
    if (found.kind == Planted::OpenToOthers)
        return text(idioma,
                    "el fichero '%1', del usuario '%2', lo puede modificar cualquier usuario, también quien no "
                    "comparte los datos, así que no se escribe en él",
                    "'%1' fitxategia, '%2' erabiltzailearena, edozein erabiltzailek alda dezake, baita datuak "
                    "partekatzen ez dituenak ere; beraz, ez da bertan idazten")
            .arg(bd, found.owner);
    if (found.kind == Planted::Stranger)
        return text(idioma,
                    "el fichero '%1' es del usuario '%2', que no puede escribir en los datos de la carpeta (no es "
                    "del grupo '%3'), así que no se escribe en él",
                    "'%1' fitxategia '%2' erabiltzailearena da, eta hark ezin du karpetako datuetan idatzi (ez da "
                    "'%3' taldekoa); beraz, ez da bertan idazten")
            .arg(bd, found.owner, found.group);
    return {};
}

QString foreignDatabaseRemedy(const PlantedCheck& found, const QString& bd, const QString& idioma)
{
    // Widely writable does not mean worthless: it may be the group's real database, so correcting
    // its permissions is offered before removal. One arg() call fills both places where %1 stands.
    if (found.kind == Planted::OpenToOthers)
        return text(idioma,
                    "Pida al administrador que compruebe qué es: si es la base de datos del grupo, que le dé los "
                    "permisos 0660 (sudo chmod 0660 '%1'); si no, que la quite (sudo rm '%1')",
                    "Eskatu administratzaileari zer den egiaztatzeko: taldearen datu-basea bada, eman diezaiola 0660 "
                    "baimena (sudo chmod 0660 '%1'); bestela, ken dezala (sudo rm '%1')")
            .arg(bd);
    if (found.kind == Planted::Stranger)
        return text(idioma, "Pida al usuario '%2' o al administrador que la quite (rm '%1')",
                    "Eskatu '%2' erabiltzaileari edo administratzaileari kentzeko (rm '%1')")
            .arg(bd, found.owner);
    return {};
}

// Asks from the strongest sign to the weakest and stops at the first holder found, so a writer is
// named before a reader, and a reader before a session that is merely open. Changing the order
// would change who gets named and what the flags say.
LockHolder lockHolder(const QString& database)
{
    LockHolder r;
    namespace layer = platform::sql::filelayer;
    // The locks are looked up by file name, so the path is turned into the bytes the file system
    // uses. Adding "-shm" to it gives the index file.
    const QByteArray file = QFile::encodeName(database);
    // A writer holds the reserved byte (in WAL mode, the `-shm`'s write
    // lock). In WAL mode a reader holds one of the `-shm`'s read marks, and
    // every session open there the `-shm`'s other lock bytes and a shared
    // lock on the file, all the while; in rollback mode one that commits
    // holds the file's lock range with a write lock, and a reader with a
    // read lock. Asked of the kernel, never through a descriptor of the
    // file opened here.
    bool writeLock = false;
    pid_t pid = layer::lockHolder(file, kReservedByte, 1, &writeLock);
    if (pid <= 0) pid = layer::lockHolder(file + "-shm", kWalWriteLock, 1, &writeLock);
    // True when either of the two questions above found a process. It stays false for the read
    // marks and for an idle session.
    r.writing = pid > 0;
    if (pid <= 0) {
        pid = layer::lockHolder(file + "-shm", kWalReadMarks, kWalReadMarkBytes, &writeLock);
        r.reading = pid > 0;
    }
    // This range includes the bytes already asked about, so what it newly finds is a session with
    // no transaction of its own. An idle WAL session, say, shows only a lock on byte 128, and both
    // flags stay false.
    if (pid <= 0) pid = layer::lockHolder(file + "-shm", kWalWriteLock, kWalLockBytes, &writeLock);
    if (pid <= 0) {
        // Last, the whole range in the database file, for rollback mode. Here the byte does not
        // tell a writer from a reader, so the kind of lock decides: a write lock sets writing, a
        // read lock sets reading.
        pid = layer::lockHolder(file, kPendingByte, kLockBytes, &writeLock);
        r.writing = pid > 0 && writeLock;
        r.reading = pid > 0 && !writeLock;
    }
    // Returns a fresh value, whose pid of 0 makes it convert to false.
    if (pid <= 0) return {};
    r.pid = pid;
    uid_t uid = 0;
    if (!processUser(pid, uid)) {
        // The pid and the two flags are kept, so the caller still knows that a lock is held and of
        // what kind; user and program stay empty.
        r.hidden = true;
        return r;
    }
    r.user = userName(uid);
    // Effective ids are compared on both sides, as processUser() reads the effective one.
    r.user_is_me = uid == ::geteuid();
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    // The kernel ends comm with a line break, which trimmed() removes, and cuts the name to 15
    // characters. If it cannot be read the program stays empty, and lockHolderText() leaves it
    // out.
    if (comm.open(QIODevice::ReadOnly)) r.program = QString::fromLocal8Bit(comm.readAll()).trimmed();
    return r;
}

QString lockHolderText(const LockHolder& holder, const QString& idioma)
{
    // The order of these tests matters: without a holder no field means anything, and a hidden one
    // has no user name, so both must be dealt with before a name is put into a text.
    if (!holder) return text(idioma, "otro usuario o programa", "beste erabiltzaile edo programa bat");
    if (holder.hidden)
        return text(idioma, "un programa cuyo usuario este sistema no deja ver",
                    "sistema honek erakusten uzten ez duen erabiltzaile baten programa bat");
    // The user's own name is left out here, since "otro programa suyo" already says whose it is;
    // the program's name is added when it is known.
    if (holder.user_is_me)
        return holder.program.isEmpty() ? text(idioma, "otro programa suyo", "zure beste programa bat")
                                        : text(idioma, "otro programa suyo ('%1')", "zure beste programa bat ('%1')")
                                              .arg(holder.program);
    return holder.program.isEmpty()
               ? text(idioma, "el usuario '%1'", "'%1' erabiltzailea").arg(holder.user)
               : text(idioma, "el usuario '%1' (con el programa '%2')", "'%1' erabiltzailea ('%2' programarekin)")
                     .arg(holder.user, holder.program);
}

} // namespace platform::trust
