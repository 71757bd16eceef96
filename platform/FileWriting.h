#pragma once
// How every program writes a file and makes or empties a folder.
//
// The work folder may be shared by every user of a network installation and
// the state folder by anything running as the user, so whatever stands at a
// name a program writes may have been planted there: a symbolic link to a
// file elsewhere, a dangling link, a hard link. Nothing here ever opens an
// existing name for writing or follows a link at the final name:
//  - a file is written to a new file beside the name (created exclusively in
//    the name's folder, which is itself opened without following a link at
//    its last component unless the user named that folder, below) and
//    renamed over the name when complete; a rename
//    replaces a link itself, never its target, and a killed run leaves the
//    old file or the new one, never half of one;
//  - a folder is made, and emptied, without passing through a link at the
//    names it makes or empties.
// The new files carry one recognisable kind of name (".zkq-<16 hex
// digits>.tmp") and are locked while their writer works on them, so those
// left by a killed run can be told apart and removed, and a writer at
// work, whatever process or machine it runs on, keeps its file.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace platform {

// A file written beside its name and put in place by commit().
//
// open() takes WriteOnly (a new, empty file), and optionally Append or
// ReadWrite without Truncate: then the file's present content is copied
// first, read without following a link (a link at the name counts as no
// file, and linkIgnored() tells so). Whatever is not committed (a failed
// write, an early return, an exception) is removed when the object ends;
// close() commits (its failure is kept in errorText()). fileName() is the
// final name.
class ReplacingFile : public QFile {
public:
    explicit ReplacingFile(const QString& path);
    ~ReplacingFile() override;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    bool open(OpenMode mode) override;
    void close() override;
    QString fileName() const override;
    // Flushes, syncs and renames the new file over the name; false (and the
    // name untouched) when any step failed.
    bool commit();
    // Drops what was written; the name keeps what it had.
    void cancel();
    // For a file others watch grow (a log read while it is written): puts
    // the open new file in place now, with what it holds so far, and keeps
    // it open; later writes go to the file at the name through this
    // descriptor, never through the name. close() then only closes.
    bool publish();
    // For a writer that takes a path (a printer): makes the new file and
    // gives its path; let the writer write there, then commit().
    QString openForPath();
    QString temporaryPath() const;
    // For such a writer: commits what it wrote, or drops an empty file
    // (nothing was printed) and leaves the name as it was.
    bool commitIfWritten();
    // The reason of the last failure, for a message.
    QString errorText() const { return m_error; }
    // A link stood at the name when open() meant to keep its content.
    bool linkIgnored() const { return m_linkIgnored; }
    // The last failure was the system's refusal (EACCES, EPERM, EROFS).
    bool permissionDenied() const { return m_denied; }

private:
    bool fail(const QString& why);
    void discard();
    void releaseLock();

    QString m_path;
    QString m_folder;
    QByteArray m_name;
    QByteArray m_temporary;
    int m_dir = -1;
    int m_lock = -1;  // holds the unfinished file's lock
    bool m_linkIgnored = false;
    bool m_denied = false;
    QString m_error;
};

// The whole file at once; false when nothing was put in place.
bool writeFileReplacing(const QString& path, const QByteArray& bytes, QString* error = nullptr);
// Adds bytes at the end of a file kept across runs (a log, a list of
// tasks), in one write through a descriptor opened to append, so what
// several processes add at once all stays. The name is opened without
// following a link, relative to its folder: a link there is replaced by a
// new file holding the bytes. A file with other hard links is appended to
// in place like any other (written anew, what another process appends
// meanwhile would be lost). A file the user may not write is refused. With
// startOnNewLine, a file whose last byte ends no line gets CR LF first.
bool appendFileReplacing(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                         bool startOnNewLine = false);

// A file kept open to add to, for a run that appends many times (one
// certificate after another to its data file): each append is one write
// through the descriptor, opened as appendFileReplacing opens it, so a run
// killed half-way leaves only whole appends. Nothing is synced until sync(),
// so the run waits for the disk once, at its end.
class AppendingFile {
public:
    explicit AppendingFile(const QString& path);
    ~AppendingFile();
    AppendingFile(const AppendingFile&) = delete;
    AppendingFile& operator=(const AppendingFile&) = delete;

    QString path() const { return m_path; }
    bool isOpen() const { return m_fd >= 0; }
    // What open() does with a link at the name: a file whose earlier
    // content matters (a data file built batch by batch) refuses it, as a
    // new empty file would lose what it held.
    enum class LinkAtName { Replace, Refuse };
    // Opens the file, made when missing; a link at the name is replaced by
    // a new empty file (or refused), never written through.
    bool open(QString* error = nullptr, LinkAtName atLink = LinkAtName::Replace);
    // With startOnNewLine, a file whose last byte ends no line gets CR LF
    // first.
    bool append(const QByteArray& bytes, bool startOnNewLine = false, QString* error = nullptr);
    // What was appended, on the disk.
    bool sync(QString* error = nullptr);
    void close();

private:
    QString m_path;
    int m_fd = -1;
};
// Copies a file's bytes to a new file at the target name. A source that is
// the target is refused (it would lose the file).
bool copyFileReplacing(const QString& from, const QString& to, QString* error = nullptr);

// Whether a name is one of the new files this module writes.
bool isReplacingTemporary(const QString& name);
// Removes, from one folder, this user's new files that no writer holds
// (left by a killed run); links, folders, other users' files and files of
// other names are left alone.
void removeReplacingLeftovers(const QString& folder);
// Makes a writer's unfinished file in an open folder, under the kind of
// name above, locked while the returned descriptor (or a copy of it) is
// open; errno tells why on -1.
int createUnfinishedFile(int folder, QByteArray* name);

// A folder the user named for the program's files (the work folder, a
// folder chosen in a chooser, the folder of a file chosen to be saved) may
// itself be a link the user made to where those files are kept: the files
// written directly in it, and the folder when it is made, go where that
// link points. Links at every other folder name, those the programs make
// below it among them, are still never followed at the final name.
void acceptLinkAtFolderNamedByUser(const QString& folder);
bool isFolderNamedByUser(const QString& folder);

// The cause of a system error, for a message ("permiso denegado").
QString systemErrorText(int code);

enum class LinkAtFolder {
    Refuse,   // a link at the final name is an error, unless the user
              // named that folder (above)
    Replace   // the link itself is removed and a real folder made (a folder
              // the program owns: scratch, copies)
};

// Makes the folder and its missing parents. The folders it makes are entered
// without following links, and so is the final name: a link standing there
// is refused or replaced as asked. An existing real folder is fine.
bool makeFolder(const QString& path, LinkAtFolder atName = LinkAtFolder::Refuse, QString* error = nullptr);
// Makes the folder as makeFolder(Replace) does and removes everything in it,
// sub-folders too; a link inside is removed itself, never entered.
bool emptyFolder(const QString& path, QString* error = nullptr);
// Removes a folder with everything in it, never entering a link (a link at
// the name is removed itself). A missing folder is fine.
bool removeFolder(const QString& path, QString* error = nullptr);

} // namespace platform
