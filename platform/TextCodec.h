#pragma once
// Code pages at the file edge. In memory every text is a QString; on disk
// texts are Windows-1252 (the ANSI page) or CP850 (the OEM page).
//
// Both single-byte pages map every one of the 256 byte values to one
// character, so decoding and encoding again gives back the same bytes. The
// five byte values Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) map to the control characters of the same number (U+0081 ...), as
// the Windows conversion does; this keeps INI and data files byte for byte
// through a read and a write.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

class AppendingFile;

// Latin1: ISO-8859-1, for documents that declare it (it lacks the
// characters Windows-1252 puts at 0x80-0x9F, such as "€").
enum class CodePage { Ansi1252, Oem850, Utf8, Latin1 };

// Characters the page cannot hold become "?": one byte for each UTF-16 unit
// of the text, so the byte count equals the QString length.
QByteArray encode(const QString& text, CodePage page = CodePage::Ansi1252);
QString decode(const QByteArray& bytes, CodePage page = CodePage::Ansi1252);
// True when every character of text exists in the page.
bool representable(const QString& text, CodePage page = CodePage::Ansi1252);

// Text a file's page cannot hold is refused, never written as "?". The
// message that refuses it, naming what holds it (what: "el campo 'NOMBRE'",
// "la línea 3", ...) and the first character the page lacks, with its code;
// empty when the page holds all of text.
QString unrepresentableMessage(const QString& what, const QString& text, CodePage page = CodePage::Ansi1252);
// Which return and line an official file's refused record is of, put below
// the refusal: the declarant's tax number and name, and the recipient's
// when the record is a recipient's (empty: none), so that among thousands
// of lines the user finds it. A name is shown as it reads (a stored name
// that is not UTF-8 as the lists show it). The refusal as it is when empty.
QString withRefusedLine(const QString& refusal, const QString& declarantNif, const QString& declarantName,
                        const QString& recipientNif = QString(), const QString& recipientName = QString());

// OemToChar / CharToOem over text already in memory, same length as the
// argument. oemToAnsi takes a text whose characters stand for the bytes of
// CP850 text as read with the ANSI page (each character is its 1252 byte),
// reads those bytes as CP850 and returns the characters they mean (a
// character that the ANSI page lacks becomes "?"). ansiToOem is the reverse:
// the text encoded in CP850, those bytes read back as 1252.
QString oemToAnsi(const QString& oemText);
QString ansiToOem(const QString& ansiText);

// Splits text into lines at CR LF, CR or LF; a last line without a line end
// counts, an empty text has no lines.
QStringList splitLines(const QString& text);

// Whole text files. readTextFile fails (returns false) when the file cannot
// be read and gives the text as it stands (line ends included). A write of
// a line the page cannot hold writes nothing, says so in a box naming the
// line and the character, and returns false.
// writeTextFile splits text into lines (splitLines) and writes each line
// followed by CR LF, as writeTextLines does. A write replaces the file
// through a temporary file in the same folder, so a crash leaves either the
// old file or the new one. An append adds CR LF first when the file ends in
// a line without line end, so lines are never glued together.
bool readTextFile(const QString& path, QString& text, CodePage page = CodePage::Ansi1252);
bool readTextLines(const QString& path, QStringList& lines, CodePage page = CodePage::Ansi1252);
bool writeTextFile(const QString& path, const QString& text, CodePage page = CodePage::Ansi1252);
bool writeTextLines(const QString& path, const QStringList& lines, CodePage page = CodePage::Ansi1252,
                    bool append = false);
// The lines added to a file the caller keeps open across many appends
// (opened on the first), with the same checks and line ends as an append
// of writeTextLines; not synced: the caller syncs once when done.
bool appendTextLines(AppendingFile& file, const QStringList& lines, CodePage page = CodePage::Ansi1252);

} // namespace platform
