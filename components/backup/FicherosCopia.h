#pragma once
// File and database steps shared by the backup manager and the converter:
// replacing a file in one step, databases opened with the engine's
// defensive settings (their content may come from a backup file), and the
// checks made on a database before it takes the user database's place.

#include <QString>
#include <QVariant>

#include <functional>

namespace platform::sql {
class Database;
enum class OpenMode;
} // namespace platform::sql

namespace backup {

// A new empty file in the folder ("ZKQ" names), for a scratch file of a
// run's own folder (CarpetaProvisional); empty on failure.
QString strTemporalEn(const QString& p_strCarpeta);

// Removes what killed runs of the backup, the restore and the converter
// left in the folder: their scratch folders (CarpetaProvisional) and the
// unfinished new files of their writers, there and in its "_bak". A file
// of the user's is never removed, whatever its name.
void BorrarRestosTemporales(const QString& p_strCarpeta);

// Puts p_strNuevo in the place of p_strDestino in one step (its content is
// flushed to the disk first); false, with both files as they were, when the
// rename fails. The new file takes the permissions and group of the file
// it replaces, so it serves the same users whoever restores it.
bool booSustituirFichero(const QString& p_strNuevo, const QString& p_strDestino);

class CarpetaProvisional;

// Before a file takes the database's place (whose -wal the next open would
// apply to that file, or whose rows only the -wal holds): what stands
// beside it is settled (platform/SqlEngine.h: a -wal folded into the file
// and the database put back in rollback mode), so that no -wal stands
// beside it. False, with the name of whose it is, when what stands there is
// another's (platform/Trust.h) or when another program holds the database
// in WAL mode (it cannot be folded while that program works).
bool booAsentarWal(const QString& p_strBD, QString& p_strDueno);

// Holds the database through the engine (p_dtb, until it is closed) with
// its write lock, in rollback mode, with nothing beside it that a file put
// in its place would take for its own: while it is held, no other program
// reads, writes or puts it in WAL mode, and one that opened it before the
// file is replaced writes nothing after (the engine refuses to write a file
// whose name has gone to another). False, with whose what stands there is
// (or whose the database is), when it cannot be held so.
bool booRetenerSinWal(platform::sql::Database& p_dtb, const QString& p_strBD, QString& p_strDueno);

// A copy of p_strOrigen in the run's scratch folder, given no more
// permissions than the origin (and its group, where the user may give it)
// before it takes a name of its own by a rename: a kept copy of the user's
// data is never more readable than the data. Given the folder where it
// will take its name, it is made as a new file there would be (in a folder
// its group shares, whatever the umask). Empty on failure.
QString strCopiaResguardada(const QString& p_strOrigen, const CarpetaProvisional& p_provisional,
                            const QString& p_strCarpetaDestino = QString());

// Copies a file beside the target and renames it over the target; the
// target is either untouched or the whole copy. Shows the copy service's
// box on failure.
bool booCopiarSustituyendo(const QString& p_strOrigen, const QString& p_strDestino);

// Opens a database whose schema may have been written by someone else:
// schema functions are not trusted and the defensive setting is on.
bool booAbrirDefensiva(platform::sql::Database& p_dtb, const QString& p_strBD, platform::sql::OpenMode p_modo);

// The layout version a database states: the largest NUMERO of its table
// T_VERSION, read only from a base table of that name (a backup's view of
// the name could run without end). Invalid when there is no such table or
// it holds no row; p_dtb's last error tells an engine failure.
QVariant varVersionBD(platform::sql::Database& p_dtb);

// Empty when the file is an SQLite database that passes the engine's
// integrity check; otherwise why not.
QString strComprobarBaseDatos(const QString& p_strBD);

// Empty when every row of the main database finds the row it refers to;
// otherwise the first table whose rows do not, and the table they refer to.
QString strRelacionesRotas(platform::sql::Database& p_dtb);

// Empty when p_strBD holds exactly the tables of p_strModelo, each with the
// same columns (names compared without regard to case or order); otherwise
// the first difference found.
QString strCompararEstructura(const QString& p_strModelo, const QString& p_strBD);

// Empty when p_strBD holds exactly the schema objects of p_strModelo
// (tables, indexes, views, triggers: type, name, table and SQL); otherwise
// the first other, missing or changed object, named.
QString strCompararObjetos(const QString& p_strModelo, const QString& p_strBD);

// Runs p_copiar, which fills the main database of p_dtb's open transaction
// in bulk, with that database's indexes that refuse nothing and the
// triggers that keep each recipient line's name set aside; then brings
// every line's name in line with its person, as those triggers would have,
// and makes the objects again, in the database's order, from their own
// stored text. Empty on success; otherwise why not (p_copiar's reason, or
// the engine's).
QString strLlenarEnBloque(platform::sql::Database& p_dtb, const std::function<QString()>& p_copiar);

// Makes p_strResultado (an existing file, overwritten) a copy of p_strModelo
// holding the rows that p_strOrigen keeps in the model's tables, so that
// only the model's schema objects and stored queries take the user
// database's place, whatever else p_strOrigen carries. The origin must hold
// the model's tables and columns (strCompararEstructura). Empty on success;
// otherwise why not.
QString strReconstruirDesdeModelo(const QString& p_strModelo, const QString& p_strOrigen,
                                  const QString& p_strResultado);

} // namespace backup
