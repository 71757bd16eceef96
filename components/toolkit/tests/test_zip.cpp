// The zip compressor, checked against the zip and unzip programs.

#include "ToolkitTestSupport.h"

#include "toolkit/clsCompresorZip.h"

#include "platform/RecordingUi.h"
#include "platform/ZipArchive.h"
#include "platform/testsupport/TestFolders.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <unistd.h>

using toolkit::clsCompresorZip;
using namespace toolkit::tests;

namespace {

// Keeps the order of the collection, so the tests that compare this list check the order of the
// entries as well as their names.
QStringList names(const clsCompresorZip& zip)
{
    QStringList out;
    for (const auto& e : *zip.colFiles()) out << e.value.toString();
    return out;
}

// The CRC-32 that zip headers carry, worked out bit by bit with the reflected polynomial: the
// register starts with all bits set and is inverted at the end.
quint32 crc32(const QByteArray& data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : data) {
        // Through quint8, because a signed char such as 0xC3 would be extended with ones and
        // disturb the upper 24 bits.
        crc ^= quint8(c);
        // 0u - (crc & 1u) is 0 or 0xFFFFFFFF, so the polynomial is mixed in only when the bit
        // shifted out is 1.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Zip numbers go low byte first: 20 is written as 14 00 in hexadecimal.
void le16(QByteArray& out, quint16 v)
{
    out.append(char(v & 0xFF)).append(char(v >> 8));
}

// The low half goes first, so 0x04034b50 comes out as 50 4b 03 04, the "PK" mark of a local
// header.
void le32(QByteArray& out, quint32 v)
{
    le16(out, quint16(v & 0xFFFF));
    le16(out, quint16(v >> 16));
}

// A zip archive of stored entries with any names, also those the zip
// program would never write.
bool writeZip(const QString& archive, const QStringList& entries)
{
    // Every entry holds these same four bytes, which the tests look for after extracting.
    const QByteArray content("evil");
    QByteArray body, central;
    for (const QString& e : entries) {
        const QByteArray name = e.toUtf8();
        // Taken before the local header is added, as the central record must point at the header's
        // first byte. After "fine.txt" the next entry starts at 42: 30 bytes of header, 8 of name
        // and 4 of content.
        const quint32 offset = quint32(body.size());
        // The run of fields from the flags to the extra length is the same in the local header and
        // in the central record; building it once keeps the two in agreement.
        QByteArray common;
        le16(common, 0);  // flags
        le16(common, 0);  // stored
        le32(common, 0);  // time and date
        le32(common, crc32(content));
        // Stored data has the same size packed and unpacked, so the content size is written twice.
        le32(common, quint32(content.size()));
        le32(common, quint32(content.size()));
        le16(common, quint16(name.size()));
        le16(common, 0);  // extra
        // Local part: signature, version needed, shared fields, name and data. The central record
        // below has two version fields, made by and needed.
        le32(body, 0x04034b50);
        le16(body, 20);
        body += common + name + content;
        le32(central, 0x02014b50);
        le16(central, 20);
        le16(central, 20);
        central += common;
        le16(central, 0);  // comment
        le16(central, 0);  // disk
        le16(central, 0);  // internal attributes
        le32(central, 0);  // external attributes
        le32(central, offset);
        central += name;
    }
    QByteArray out = body + central;
    // The end record closes the file. With no entries, body and central are empty and these 22
    // bytes are the whole archive, which is how the empty archive test gets its input.
    le32(out, 0x06054b50);
    le16(out, 0);
    le16(out, 0);
    // Entries on this disk and entries in total, equal because the archive has a single part.
    le16(out, quint16(entries.size()));
    le16(out, quint16(entries.size()));
    le32(out, quint32(central.size()));
    // The central directory follows the entries directly, so its offset is the size of the body.
    le32(out, quint32(body.size()));
    le16(out, 0);
    return testsupport::writeBytes(archive, out);
}

// An archive of one deflated entry that declares the size given, whatever
// its content really is (the sizes go in the 64-bit fields, so any size can
// be declared).
bool writeDeflated(const QString& archive, const QByteArray& content, quint64 declared)
{
    const QByteArray zlib = qCompress(content, 9);
    // qCompress puts 4 bytes of length before the zlib stream, which has a 2-byte header and a
    // 4-byte checksum at its end. Zip wants the bare deflate data: of a 100-byte result, the 90
    // bytes from position 6 to 95.
    const QByteArray data = zlib.mid(6, zlib.size() - 10);  // length, zlib header and trailer off
    const QByteArray name("bomb.bin");
    QByteArray common;
    le16(common, 0);  // flags
    le16(common, 8);  // deflated
    le32(common, 0);  // time and date
    // The checksum is that of the real content, so the declared size is the one value that can be
    // untrue.
    le32(common, crc32(content));
    // All ones in both 32-bit sizes tells the reader to take them from the 64-bit extra field.
    le32(common, 0xFFFFFFFFu);
    le32(common, 0xFFFFFFFFu);
    le16(common, quint16(name.size()));
    // 20 bytes of extra field: 2 of tag, 2 of length and 16 for the two sizes.
    le16(common, 20);  // extra
    QByteArray extra;
    le16(extra, 0x0001);
    le16(extra, 16);
    // Unpacked size first, low half before high half: 1 << 60 is written as 0 and then 0x10000000.
    le32(extra, quint32(declared & 0xFFFFFFFFu));
    le32(extra, quint32(declared >> 32));
    // The packed size is true, so that the reader finds where the data ends; its upper half is
    // zero because the data is small.
    le32(extra, quint32(data.size()));
    le32(extra, 0);
    QByteArray out;
    le32(out, 0x04034b50);
    // Version 4.5 of the format is the one that brought in the 64-bit fields.
    le16(out, 45);
    out += common + name + extra + data;
    // Everything so far is the local part, so its size is also the offset of the central
    // directory.
    const quint32 start = quint32(out.size());
    le32(out, 0x02014b50);
    le16(out, 45);
    le16(out, 45);
    out += common;
    le16(out, 0);  // comment
    le16(out, 0);  // disk
    le16(out, 0);  // internal attributes
    le32(out, 0);  // external attributes
    le32(out, 0);  // offset
    out += name + extra;
    // Measured before the end record is added, which does not count as part of the directory.
    const quint32 size = quint32(out.size()) - start;
    le32(out, 0x06054b50);
    le16(out, 0);
    le16(out, 0);
    le16(out, 1);
    le16(out, 1);
    le32(out, size);
    le32(out, start);
    le16(out, 0);
    return testsupport::writeBytes(archive, out);
}

} // namespace

TEST(CompresorZip, WritesArchivesThatUnzipAccepts)
{
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    ASSERT_TRUE(testsupport::writeBytes(dir.file("Internet.xml"), QByteArray("<xml>declaración</xml>\r\n").repeated(50)));
    ASSERT_TRUE(testsupport::writeBytes(dir.file("Datos.TXT"), QByteArray("0180\r\n")));
    clsCompresorZip zip;
    zip.AddFile("  " + dir.file("Internet.xml") + "  ");  // blanks around, lower-case letters kept
    zip.AddFile(dir.file("Datos.TXT"));
    zip.AddFile("   ");  // left out
    ASSERT_TRUE(zip.booComprimir(dir.file("out.zip")));
    // A successful run empties the list, so the same files are not packed again by a second call.
    EXPECT_TRUE(zip.colFiles()->isEmpty());
    EXPECT_TRUE(ui->calls().isEmpty());

    // The unzip program checks the archive independently of our own reader: -t unpacks each entry
    // in memory and compares its checksum.
    const ToolResult test = runTool(QStringLiteral("unzip"), {QStringLiteral("-t"), dir.file("out.zip")});
    EXPECT_EQ(test.exitCode, 0) << test.out.constData();
    // -Z1 prints bare names, one per line. The files were added with full paths, so this also
    // shows that the folder is not stored and that the order is that of the AddFile calls.
    const ToolResult list = runTool(QStringLiteral("unzip"), {QStringLiteral("-Z1"), dir.file("out.zip")});
    EXPECT_EQ(QString::fromUtf8(list.out).split('\n', Qt::SkipEmptyParts),
              QStringList({"Internet.xml", "Datos.TXT"}));

    // And it reads back its own archive.
    clsCompresorZip back;
    ASSERT_TRUE(back.booDescomprimir(dir.file("out.zip"), dir.file("x")));
    EXPECT_EQ(names(back), QStringList({"Internet.xml", "Datos.TXT"}));
    // Entries are numbered from 1, in the order of the archive.
    EXPECT_EQ(testsupport::readBytes(back.strArchivo(1)), testsupport::readBytes(dir.file("Internet.xml")));
}

TEST(CompresorZip, ExtractsWhatTheZipProgramWrites)
{
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    ASSERT_TRUE(testsupport::writeBytes(dir.file("src/a.txt"), "first"));
    ASSERT_TRUE(testsupport::writeBytes(dir.file("src/sub/b.txt"), "second"));
    // Run from inside src, so that the stored names are relative to it; -r also writes an entry
    // for the folder sub itself.
    const ToolResult made = runTool(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-r"),
                                                            dir.file("made.zip"), QStringLiteral("a.txt"),
                                                            QStringLiteral("sub")},
                                    dir.file("src"));
    ASSERT_EQ(made.exitCode, 0);

    clsCompresorZip zip;
    // A value unlike the number of entries: it must still be 7 after three entries are extracted,
    // so extraction does not use it as a counter.
    zip.lngFiles(7);
    ASSERT_TRUE(zip.booDescomprimir(dir.file("made.zip"), dir.file("dest")));
    // The folder has its own place in the list, which makes sub/b.txt the third entry and not the
    // second.
    EXPECT_EQ(names(zip), QStringList({"a.txt", "sub/", "sub/b.txt"}));
    EXPECT_EQ(zip.strArchivo(1), dir.file("dest") + "/a.txt");
    EXPECT_EQ(testsupport::readBytes(zip.strArchivo(1)), QByteArray("first"));
    EXPECT_EQ(testsupport::readBytes(zip.strArchivo(3)), QByteArray("second"));
    // Positions outside 1 to 3 give an empty string, on either side of the range.
    EXPECT_EQ(zip.strArchivo(0), QString());
    EXPECT_EQ(zip.strArchivo(4), QString());
    EXPECT_EQ(zip.lngFiles(), 7);
    EXPECT_TRUE(ui->calls().isEmpty());
}

TEST(CompresorZip, PasswordProtectsBothWays)
{
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    ASSERT_TRUE(testsupport::writeBytes(dir.file("secret.txt"), "tax data"));
    clsCompresorZip zip;
    // The password has to be set before booComprimir, which packs the files with it.
    zip.strPassword("clave de prueba");
    zip.AddFile(dir.file("secret.txt"));
    ASSERT_TRUE(zip.booComprimir(dir.file("locked.zip")));

    // A new object for each attempt, so that neither a password nor a list is carried over from
    // the one before.
    clsCompresorZip noPassword;
    EXPECT_FALSE(noPassword.booDescomprimir(dir.file("locked.zip"), dir.file("a")));
    // After a refusal the list is empty and no path can be asked for.
    EXPECT_TRUE(noPassword.colFiles()->isEmpty());
    EXPECT_EQ(noPassword.strArchivo(1), QString());

    clsCompresorZip wrong;
    wrong.strPassword("otra clave");
    EXPECT_FALSE(wrong.booDescomprimir(dir.file("locked.zip"), dir.file("b")));

    clsCompresorZip right;
    right.strPassword("clave de prueba");
    ASSERT_TRUE(right.booDescomprimir(dir.file("locked.zip"), dir.file("c")));
    EXPECT_EQ(testsupport::readBytes(right.strArchivo(1)), QByteArray("tax data"));
    EXPECT_TRUE(ui->calls().isEmpty());
}

TEST(CompresorZip, RefusesEntriesThatLeaveTheFolder)
{
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    // The same archive without the bad name extracts.
    ASSERT_TRUE(writeZip(dir.file("good.zip"), {QStringLiteral("fine.txt"), QStringLiteral("sub/ok.txt")}));
    clsCompresorZip good;
    ASSERT_TRUE(good.booDescomprimir(dir.file("good.zip"), dir.file("inside/good")));
    EXPECT_EQ(testsupport::readBytes(good.strArchivo(2)), QByteArray("evil"));

    // A climb at the start, a climb after a normal part, an absolute path and a climb with a
    // backslash. "ok/../../evil.txt" goes into ok, back to dest and up to inside.
    for (const QString& evil : {QStringLiteral("../evil.txt"), QStringLiteral("ok/../../evil.txt"),
                                QStringLiteral("/tmp/evil.txt"), QStringLiteral("..\\evil.txt")}) {
        QFile::remove(dir.file("evil.zip"));
        // The good entry comes first: an extraction that checked names while writing would already
        // have left fine.txt when it met the bad one.
        ASSERT_TRUE(writeZip(dir.file("evil.zip"), {QStringLiteral("fine.txt"), evil}));
        clsCompresorZip zip;
        EXPECT_FALSE(zip.booDescomprimir(dir.file("evil.zip"), dir.file("inside/dest"))) << evil.toStdString();
        EXPECT_TRUE(zip.colFiles()->isEmpty());
        // The destination is inside/dest, so a name that climbs one level would land exactly here.
        EXPECT_FALSE(QFileInfo::exists(dir.file("inside/evil.txt")));
        EXPECT_FALSE(QFileInfo::exists(dir.file("inside/dest/fine.txt")));  // nothing at all is written
    }
}

// Names that leave nothing to write, and files that stand where another
// entry needs a folder (in the archive or already in the folder): refused,
// naming the archive and the entry, with nothing written. The first four
// once brought the program down.
TEST(CompresorZip, RefusesEntriesThatNameNothingOrCollide)
{
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    const QString nada = QStringLiteral("no es un nombre de fichero ni de carpeta");
    const QString enArchivo = QStringLiteral("necesita una carpeta '%1', y el archivo trae un fichero con ese nombre");
    const QString enDestino =
        QStringLiteral("necesita una carpeta '%1', y en la carpeta de destino hay un fichero con ese nombre");
    // The limit of a file name counts bytes and not letters: 128 letters of two bytes each make
    // 256, one over 255.
    QByteArray largo;
    for (int i = 0; i < 128; ++i) largo += "\xc3\xb1";  // "ñ"
    const QByteArray enCarpeta = "nueva/" + largo + "/b.txt", alFinal = "nueva/otra/" + largo;
    // The table below keeps bare pointers, so the two arrays they point into must stay alive and
    // unchanged until the loop ends.
    const char* largoEnCarpeta = enCarpeta.constData();
    const char* largoAlFinal = alFinal.constData();
    const QString demasiadoLargo = QString::fromUtf8("tiene un nombre demasiado largo: la parte '%1' ocupa 256 bytes, y "
                                                     "el sistema de archivos no admite más de 255")
                                       .arg(QString::fromUtf8(largo));
    // An empty carpeta or fichero means that nothing is prepared in the destination; the loop
    // tests their first character.
    const struct {
        QStringList entradas;
        const char* entrada;  // the one refused
        QString motivo;
        const char* carpeta;  // a folder already in the destination
        const char* fichero;  // a file already there
    } casos[] = {
        {{"."}, ".", nada, "", ""},
        {{"fine.txt", "./"}, "./", nada, "", ""},
        {{"./."}, "./.", nada, "", ""},
        {{"a/./."}, "a/./.", nada, "", ""},
        {{"a", "a/b"}, "a/b", enArchivo.arg("a"), "", ""},
        {{"a/b", "a"}, "a/b", enArchivo.arg("a"), "", ""},
        {{"a", "a/"}, "a/", enArchivo.arg("a"), "", ""},
        {{"x/y/z.txt", "x\\y"}, "x/y/z.txt", enArchivo.arg("x/y"), "", ""},
        {{"fine.txt", "ocupado/b.txt"}, "ocupado/b.txt", enDestino.arg("ocupado"), "", "ocupado"},
        {{"fine.txt", "ocupado/"}, "ocupado/", enDestino.arg("ocupado"), "", "ocupado"},
        {{"fine.txt", "hueco"}, "hueco",
         QStringLiteral("es un fichero, y en la carpeta de destino hay una carpeta con ese nombre"), "hueco", ""},
        // A part the file system cannot name (256 bytes in 128 letters):
        // told as too long before any folder on its way is made.
        {{"fine.txt", QString::fromUtf8(largoEnCarpeta)}, largoEnCarpeta, demasiadoLargo, "", ""},
        {{"fine.txt", QString::fromUtf8(largoAlFinal)}, largoAlFinal, demasiadoLargo, "", ""},
    };
    // Numbers the cases, so that each has an archive and a destination of its own and finds
    // nothing left by another: caso1.zip goes to dest1, and so on.
    int n = 0;
    for (const auto& c : casos) {
        const QString archivo = dir.file(QStringLiteral("caso%1.zip").arg(++n));
        ASSERT_TRUE(writeZip(archivo, c.entradas));
        const QString destino = dir.file(QStringLiteral("dest%1").arg(n));
        ASSERT_TRUE(QDir().mkpath(destino));
        if (*c.carpeta) {
            ASSERT_TRUE(QDir().mkpath(destino + "/" + c.carpeta));
        }
        if (*c.fichero) {
            ASSERT_TRUE(testsupport::writeBytes(destino + "/" + c.fichero, "mine"));
        }
        // The names present before the call. Comparing with them afterwards covers both an empty
        // destination and one with something prepared in it.
        const QStringList antes = QDir(destino).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        QString error;
        // Called directly and not through the compressor, because the text of the refusal comes
        // back in error.
        EXPECT_FALSE(platform::zip::extractAll(archivo, destino, QString(), &error)) << c.entrada;
        // The three values go in one arg call, which fills the places in a single pass; a '%1'
        // inside a path would not be taken for a place.
        EXPECT_EQ(error, QString::fromUtf8("La entrada '%1' del archivo '%2' %3.")
                             .arg(QString::fromUtf8(c.entrada), archivo, c.motivo));
        EXPECT_EQ(QDir(destino).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), antes) << c.entrada;
        if (*c.fichero) {
            // The list of names would not show that the file had been overwritten, so its content
            // is checked too.
            EXPECT_EQ(testsupport::readBytes(destino + "/" + c.fichero), QByteArray("mine"));
        }
    }
    EXPECT_TRUE(ui->calls().isEmpty());
}

TEST(CompresorZip, NeverWritesThroughLinksInTheFolder)
{
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    ASSERT_TRUE(testsupport::writeBytes(dir.file("outside/target.txt"), "intact"));
    ASSERT_TRUE(QDir().mkpath(dir.file("dest")));
    // Both links lead to the folder outside, one straight to a file and one to the folder, so a
    // write that followed either would show up there.
    ASSERT_TRUE(QFile::link(dir.file("outside/target.txt"), dir.file("dest/link.txt")));
    ASSERT_TRUE(QFile::link(dir.file("outside"), dir.file("dest/folder")));
    // An entry named like a link to a file, one below a link to a folder
    // (also through a "." part): the archive is refused, nothing is written.
    for (const QString& bad : {QStringLiteral("link.txt"), QStringLiteral("folder/new.txt"),
                               QStringLiteral("./folder/new.txt"), QStringLiteral("folder/")}) {
        QFile::remove(dir.file("bad.zip"));
        ASSERT_TRUE(writeZip(dir.file("bad.zip"), {QStringLiteral("fine.txt"), bad}));
        clsCompresorZip zip;
        EXPECT_FALSE(zip.booDescomprimir(dir.file("bad.zip"), dir.file("dest"))) << bad.toStdString();
        EXPECT_EQ(testsupport::readBytes(dir.file("outside/target.txt")), QByteArray("intact"));
        // Would list new.txt if the entry had been written through the folder link.
        EXPECT_EQ(QDir(dir.file("outside")).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
                  QStringList{"target.txt"});
        EXPECT_FALSE(QFileInfo::exists(dir.file("dest/fine.txt")));
        // The link itself must survive too: replacing it with a plain file would leave the target
        // intact but change the folder.
        EXPECT_TRUE(QFileInfo(dir.file("dest/link.txt")).isSymLink());
    }
    // A file that shares its contents with one elsewhere (a hard link) is
    // replaced, not written into.
    ASSERT_TRUE(::link(QFile::encodeName(dir.file("outside/target.txt")).constData(),
                       QFile::encodeName(dir.file("dest/hard.txt")).constData()) == 0);
    // The second entry needs two new folders, which shows that real folders are still made in a
    // destination that also contains links.
    ASSERT_TRUE(writeZip(dir.file("hard.zip"), {QStringLiteral("hard.txt"), QStringLiteral("sub/deeper/ok.txt")}));
    clsCompresorZip zip;
    ASSERT_TRUE(zip.booDescomprimir(dir.file("hard.zip"), dir.file("dest")));
    EXPECT_EQ(testsupport::readBytes(dir.file("dest/hard.txt")), QByteArray("evil"));
    EXPECT_EQ(testsupport::readBytes(dir.file("dest/sub/deeper/ok.txt")), QByteArray("evil"));
    // Together with the new content of hard.txt, this shows that the name now belongs to a
    // separate file: two names of one file would read the same.
    EXPECT_EQ(testsupport::readBytes(dir.file("outside/target.txt")), QByteArray("intact"));
}

TEST(CompresorZip, EmptyArchivesAndEmptyLists)
{
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    ASSERT_TRUE(writeZip(dir.file("empty.zip"), {}));
    clsCompresorZip zip;
    // An archive with no entries is a valid one: the call succeeds and the list is empty, unlike a
    // refusal, which answers false.
    EXPECT_TRUE(zip.booDescomprimir(dir.file("empty.zip"), dir.file("dest")));
    EXPECT_TRUE(zip.colFiles()->isEmpty());
    EXPECT_EQ(zip.strArchivo(1), QString());

    // Nothing to compress: the old archive is still removed.
    ASSERT_TRUE(testsupport::writeBytes(dir.file("old.zip"), "old"));
    clsCompresorZip none;
    // An empty list counts as a failure, although the file at the destination goes away.
    EXPECT_FALSE(none.booComprimir(dir.file("old.zip")));
    EXPECT_FALSE(QFileInfo::exists(dir.file("old.zip")));

    // A file that is not there: no archive and false.
    clsCompresorZip missing;
    missing.AddFile(dir.file("missing.txt"));
    EXPECT_FALSE(missing.booComprimir(dir.file("m.zip")));
    EXPECT_TRUE(missing.colFiles()->isEmpty());
    // The archive does not exist, and the object was used before: its earlier success does not
    // carry over.
    EXPECT_FALSE(zip.booDescomprimir(dir.file("not-an-archive.zip"), dir.file("d2")));
    EXPECT_TRUE(ui->calls().isEmpty());
}

// A small archive that unpacks to far more than it holds: one that declares
// more than the disk can take, or whose data runs past what its entry
// declares, is refused and leaves nothing behind.
TEST(CompresorZip, RefusesArchivesThatWouldFillTheDisk)
{
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    // 8 MiB of zeros is close to the best case for deflate, about a thousand to one, so the
    // archive takes only some kilobytes.
    const QByteArray zeros(8 * 1024 * 1024, '\0');
    // The same content, declared truly, extracts.
    ASSERT_TRUE(writeDeflated(dir.file("honest.zip"), zeros, quint64(zeros.size())));
    clsCompresorZip honest;
    ASSERT_TRUE(honest.booDescomprimir(dir.file("honest.zip"), dir.file("honest")));
    // Shows that the high ratio alone is no reason for a refusal; the two cases below differ from
    // this one just in the size they declare.
    EXPECT_EQ(QFileInfo(honest.strArchivo(1)).size(), zeros.size());

    // 1 << 60 can be refused from the declared size alone. 1000 fits on the disk, so that case is
    // noticed only when the data goes on past byte 1000.
    const struct {
        const char* caso;
        quint64 declarado;
        const char* motivo;
    } casos[] = {
        {"more than any disk", quint64(1) << 60, "no cabe en el espacio libre"},
        {"less than it holds", 1000, "contiene más de los 1000 bytes que declara"},
    };
    for (const auto& c : casos) {
        const QString archivo = dir.file(QStringLiteral("bomb.zip"));
        QFile::remove(archivo);
        ASSERT_TRUE(writeDeflated(archivo, zeros, c.declarado)) << c.caso;
        // The declared size makes the folder name different for each case, for example dest-1000.
        const QString destino = dir.file(QStringLiteral("dest-") + QString::number(c.declarado));
        QString error;
        EXPECT_FALSE(platform::zip::extractAll(archivo, destino, QString(), &error)) << c.caso;
        EXPECT_TRUE(error.contains(archivo)) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.motivo))) << error.toStdString();
        // Hidden files are listed as well, so a partly written file under a hidden name would be
        // noticed. A folder that was never made also gives an empty list.
        EXPECT_TRUE(QDir(destino).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty())
            << c.caso;
    }
    EXPECT_TRUE(ui->calls().isEmpty());
}

// What is wrong with an archive is said in Spanish, naming the archive (and
// the entry), never in the zip library's English.
TEST(CompresorZip, DiceEnCastellanoQueFallaDelArchivo)
{
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    ASSERT_TRUE(testsupport::writeBytes(dir.file("texto.zip"), "no soy un zip"));
    ASSERT_TRUE(writeZip(dir.file("fuera.zip"), {QStringLiteral("bien.txt"), QStringLiteral("../mal.txt")}));
    // Once the "." part is dropped, both names lead to the same file.
    ASSERT_TRUE(writeZip(dir.file("doble.zip"), {QStringLiteral("bien.txt"), QStringLiteral("./bien.txt")}));
    // The stored content no longer matches its checksum.
    ASSERT_TRUE(writeZip(dir.file("danado.zip"), {QStringLiteral("bien.txt")}));
    QByteArray bytes = testsupport::readBytes(dir.file("danado.zip"));
    // The replacement has the same length, so sizes and offsets still hold and the checksum is the
    // only thing that no longer fits.
    bytes.replace("evil", "EVIL");
    ASSERT_TRUE(testsupport::writeBytes(dir.file("danado.zip"), bytes));
    ASSERT_TRUE(testsupport::writeBytes(dir.file("secreto.txt"), "secreto"));
    ASSERT_TRUE(
        platform::zip::createArchive(dir.file("clave.zip"), {dir.file("secreto.txt")}, QStringLiteral("buena")));

    // motivo is a piece of the message or the whole sentence, where %1 stands for the path of the
    // archive.
    const struct {
        const char* archivo;
        const char* clave;
        const char* motivo;
    } casos[] = {
        {"texto.zip", "", "no es un archivo zip"},
        {"fuera.zip", "", "La entrada '../mal.txt' del archivo '%1' saldría de la carpeta de destino."},
        // Only one of the two would be left, and nothing would say which.
        {"doble.zip", "", "La entrada './bien.txt' del archivo '%1' está repetida."},
        {"danado.zip", "", "está dañado"},
        {"clave.zip", "mala", "necesita otra contraseña"},
        {"no-existe.zip", "", "no existe"},
    };
    for (const auto& c : casos) {
        const QString archivo = dir.file(QString::fromUtf8(c.archivo));
        QString error;
        EXPECT_FALSE(platform::zip::extractAll(archivo, dir.file("dest"), QString::fromUtf8(c.clave), &error))
            << c.archivo;
        // Whatever the reason, the message has the full path of the archive between quotes.
        EXPECT_TRUE(error.contains(QStringLiteral("'") + archivo + QStringLiteral("'"))) << error.toStdString();
        // Uses replace and not arg, because some texts have no %1 and arg would print a warning
        // for them.
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.motivo).replace(QStringLiteral("%1"), archivo)))
            << error.toStdString();
    }
    EXPECT_TRUE(ui->calls().isEmpty());
}
