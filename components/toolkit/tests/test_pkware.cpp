// The PKWARE compressor over the Data Compression Library.

#include "toolkit/clsCompresorPkware.h"

#include "platform/DclCompression.h"
#include "platform/RecordingUi.h"
#include "platform/testsupport/TestFolders.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using toolkit::clsCompresorPkware;

namespace {

// Takes ints so that values above 0x7F, such as 0x82, fit in the list without a cast; char(v)
// keeps the low eight bits.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values) out.append(char(v));
    return out;
}

} // namespace

TEST(DclCompression, ExpandsThePublishedVector)
{
    // The format's published example: a binary stream with a 1024-byte
    // dictionary that expands to "AIAIAIAIAIAIA".
    QByteArray out;
    EXPECT_EQ(platform::dcl::explode(bytes({0x00, 0x04, 0x82, 0x24, 0x25, 0x8f, 0x80, 0x7f}), out), 0);
    EXPECT_EQ(out, QByteArray("AIAIAIAIAIAIA"));
}

TEST(DclCompression, RefusesTruncatedAndForeignData)
{
    QByteArray packed, out;
    const QByteArray text = QByteArray("ZKQCODIGO").repeated(400);
    // The good stream must exist first, since the next check cuts it in half: 3600 bytes of text
    // are packed, and a stream that stops early has no end mark.
    ASSERT_EQ(platform::dcl::implode(text, packed, platform::dcl::kTypeAscii, 4096), 0);
    EXPECT_NE(platform::dcl::explode(packed.left(packed.size() / 2), out), 0);
    EXPECT_NE(platform::dcl::explode(QByteArray("not compressed at all"), out), 0);
    // A wrong type and a wrong dictionary size have separate codes; the library knows types 0 and
    // 1 and sizes of 1024, 2048 and 4096 bytes.
    EXPECT_EQ(platform::dcl::implode(text, packed, 7, 4096), platform::dcl::kInvalidType);
    EXPECT_EQ(platform::dcl::implode(text, packed, 1, 3000), platform::dcl::kInvalidDictionarySize);
}

TEST(CompresorPkware, RoundTripsFilesByteForByte)
{
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    QByteArray random(70000, '\0');
    // The fixed seed gives the same 70,000 bytes on every run, so a failure can be repeated.
    QRandomGenerator gen(42);
    for (char& c : random) c = char(gen.bounded(256));
    // From nothing to one byte, then 45,000 bytes that repeat every 15, then noise far longer than
    // the dictionary.
    const QList<QByteArray> contents{QByteArray(), QByteArray("x"), QByteArray("0180 1234 ABC\r\n").repeated(3000),
                                     random};
    clsCompresorPkware compressor;
    for (const QByteArray& content : contents) {
        // The three file names are reused on each pass, so both calls must also replace what the
        // pass before left.
        ASSERT_TRUE(testsupport::writeBytes(dir.file("in"), content));
        ASSERT_TRUE(compressor.bPKWCompress(dir.file("in"), dir.file("packed")));
        const QByteArray packed = testsupport::readBytes(dir.file("packed"));
        // The stream says what it was written with: type value 1 and a
        // 4096-byte dictionary (6 bits of offset).
        ASSERT_GE(packed.size(), 2);
        EXPECT_EQ(packed.at(0), 1);
        EXPECT_EQ(packed.at(1), 6);
        ASSERT_TRUE(compressor.bPKWExtract(dir.file("packed"), dir.file("out"))) << content.size();
        EXPECT_EQ(testsupport::readBytes(dir.file("out")), content);
    }
    EXPECT_TRUE(ui->calls().isEmpty());
}

TEST(CompresorPkware, FailsQuietlyWithoutUsableFiles)
{
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    ASSERT_TRUE(testsupport::writeBytes(dir.file("in"), "data"));
    clsCompresorPkware compressor;
    // The input is good here, so the failure can come only from the folder that does not exist.
    EXPECT_FALSE(compressor.bPKWCompress(dir.file("in"), dir.file("missing/folder/out")));
    EXPECT_FALSE(compressor.bPKWCompress(QString(), dir.file("out")));
    EXPECT_FALSE(compressor.bPKWCompress(dir.file("nothing"), dir.file("out")));
    // The text starts with 'd' (0x64), which is neither of the two type values a stream can begin
    // with.
    EXPECT_FALSE(compressor.bPKWExtract(dir.file("in"), dir.file("out2")));  // not compressed
    EXPECT_FALSE(compressor.bPKWExtract(dir.file("nothing"), dir.file("out3")));
    EXPECT_TRUE(ui->calls().isEmpty());
}
