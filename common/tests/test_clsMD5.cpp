#include "common/clsMD5.h"

#include "platform/RecordingUi.h"
#include "platform/Regional.h"
#include "platform/testsupport/TestFolders.h"

#include <gtest/gtest.h>

using common::clsMD5;

namespace {

struct Vector {
    QByteArray input;
    const char* digest;
};

QString digestOf(const QByteArray& bytes)
{
    clsMD5 md5;
    return md5.DigestStrToHexStr(QString::fromLatin1(bytes));
}

class Progress : public common::IControlProceso {
public:
    explicit Progress(clsMD5* md5 = nullptr, int cancelAt = 0) : m_md5(md5), m_cancelAt(cancelAt) {}
    void ControlProceso(common::Coleccion& datos) override
    {
        reports << datos[1].toString();
        if (m_md5 && reports.size() == m_cancelAt) m_md5->booSolicitudCancelacion(true);
    }
    QStringList reports;

private:
    clsMD5* m_md5;
    int m_cancelAt;
};

} // namespace

// RFC 1321 appendix A.5, every length of which the padding rule leaves alone.
TEST(clsMD5, Rfc1321SuiteInCapitals)
{
    const Vector vectors[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
        {QByteArray("1234567890").repeated(8), "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const auto& v : vectors) EXPECT_EQ(digestOf(v.input), QLatin1String(v.digest)) << v.input.constData();
}

// The system's padding: length 56 mod 64, and 57..63 mod 64 from 64 bytes on.
TEST(clsMD5, PaddingDeviationsAndUntouchedNeighbours)
{
    const Vector vectors[] = {
        {QByteArray(56, 'a'), "959729528C4D3149AAED8B0ACA8859BB"},   // not RFC 1321
        {QByteArray(57, 'a'), "652B906D60AF96844EBD21B674F35E93"},   // RFC 1321
        {QByteArray(120, 'a'), "9636CF2D40650B47F6912AAC2B8A9649"},  // not RFC 1321
        {QByteArray(121, 'a'), "5F2AA09B083787F31CFC627C7902789C"},  // not RFC 1321
        {QByteArray(128, 'a'), "E510683B3F5FFE4093D021808BC6FF70"},  // RFC 1321
    };
    for (const auto& v : vectors) EXPECT_EQ(digestOf(v.input), QLatin1String(v.digest)) << v.input.size();
}

TEST(clsMD5, RegistersRotationAndEightBitText)
{
    clsMD5 md5;
    md5.MD5Init();
    EXPECT_EQ(md5.RegisterA(), "1732584193");
    EXPECT_EQ(md5.RegisterB(), "-271733879");

    int32_t value = 1, bits = 33;
    EXPECT_EQ(md5.LongLeftRotate(value, bits), 2);
    EXPECT_EQ(bits, 1);
    value = int32_t(0x80000000u);
    bits = 1;
    EXPECT_EQ(md5.LongLeftRotate(value, bits), 1);
    value = 5;
    bits = -3;
    EXPECT_EQ(md5.LongLeftRotate(value, bits), 5);

    // One byte a character, in Windows-1252: "ñ" is 0xF1.
    EXPECT_EQ(md5.DigestStrToHexStr(QString::fromUtf8("ñ")), digestOf(QByteArray("\xf1")));
}

TEST(clsMD5, FileDigestsAndFullLastBlock)
{
    testsupport::TempDir dir;
    const struct {
        QByteArray content;
        const char* digest;
    } files[] = {
        {QByteArray(), "D41D8CD98F00B204E9800998ECF8427E"},
        {QByteArray(64, 'a'), "E03F5782CD04D3C197C9945FCD973CE3"},  // last full block replaced
        {QByteArray(65, 'a'), "C743A45E0D2E6A95CB859ADAE0248435"},
        {QByteArray(200, 'a'), "887F30B43B2867F4A9ACCCEEE7D16E6C"},
    };
    clsMD5 md5;
    for (const auto& f : files) {
        const QString path = dir.file(QString("f%1").arg(f.content.size()));
        ASSERT_TRUE(testsupport::writeBytes(path, f.content));
        EXPECT_EQ(md5.DigestFileToHexStr(path), QLatin1String(f.digest)) << f.content.size();
        EXPECT_TRUE(md5.booProcesoOK());
        EXPECT_EQ(md5.strMarcaFichero(), "");
    }
}

TEST(clsMD5, KeyBlock)
{
    testsupport::TempDir dir;
    const QString path = dir.file("data");
    ASSERT_TRUE(testsupport::writeBytes(path, QByteArray(10, 'a')));
    clsMD5 md5;
    const QString plain = md5.DigestFileToHexStr(path);
    const QString keyed = md5.DigestFileToHexStr(path, 0, QString("KEY"));
    // 64 bytes "KEY" + blanks, then the file: 74 bytes, a length RFC 1321 agrees on.
    EXPECT_EQ(keyed, "2D8194A8D50FD5637D2043615629E1EF");
    EXPECT_NE(keyed, plain);
    EXPECT_EQ(md5.DigestFileToHexStr(path, 0, QString("KEY").leftJustified(64, ' ')), keyed);
    EXPECT_EQ(md5.DigestFileToHexStr(path, 0, QString("KEY").leftJustified(64, ' ') + "IGNORED"), keyed);
    // An empty key is a key block of 64 blanks; an omitted key is none.
    EXPECT_EQ(md5.DigestFileToHexStr(path, 0, QString("")),
              md5.DigestStrToHexStr(QString(64, ' ') + QString(10, 'a')));
    EXPECT_EQ(md5.DigestFileToHexStr(path), plain);
}

TEST(clsMD5, MarkIsLeftOutAndHandedBack)
{
    testsupport::TempDir dir;
    const QByteArray trailer = "Z0123456789ABCDEF0123456789ABCDEF\r\n";
    ASSERT_EQ(trailer.size(), 35);
    const QString path = dir.file("sealed");
    ASSERT_TRUE(testsupport::writeBytes(path, QByteArray("content") + trailer));
    clsMD5 md5;
    EXPECT_EQ(md5.DigestFileToHexStr(path, 35), md5.DigestStrToHexStr("content"));
    EXPECT_TRUE(md5.booProcesoOK());

    ASSERT_TRUE(testsupport::writeBytes(path, QByteArray("content") + trailer));
    md5.DigestFileToHexStr(path, 35);
    EXPECT_EQ(md5.strMarcaFichero(), "0123456789ABCDEF0123456789ABCDEF");

    // A file of exactly the mark length hashes only the key block.
    const QString onlyMark = dir.file("mark");
    ASSERT_TRUE(testsupport::writeBytes(onlyMark, trailer));
    EXPECT_EQ(md5.DigestFileToHexStr(onlyMark, 35, QString("K")),
              md5.DigestStrToHexStr(QString("K").leftJustified(64, ' ')));
    EXPECT_EQ(md5.strMarcaFichero(), "0123456789ABCDEF0123456789ABCDEF");

    // Shorter than the mark: bad record number.
    const QString tiny = dir.file("tiny");
    ASSERT_TRUE(testsupport::writeBytes(tiny, "abc"));
    md5.DigestFileToHexStr(tiny, 35);
    EXPECT_EQ(md5.intError(), 63);
    EXPECT_FALSE(md5.booProcesoOK());

    // Mark lengths that cannot be cut, or too long.
    md5.DigestFileToHexStr(path, 2);
    EXPECT_EQ(md5.intError(), 5);
    const QString longer = dir.file("longer");
    ASSERT_TRUE(testsupport::writeBytes(longer, QByteArray(100, 'm')));
    md5.DigestFileToHexStr(longer, 65);
    EXPECT_EQ(md5.intError(), 9);
    EXPECT_EQ(md5.strMarcaFichero(), QString(62, 'm'));  // characters 2 to 63
}

TEST(clsMD5, MissingFileEndsWithBadFileNumber)
{
    testsupport::TempDir dir;
    clsMD5 md5;
    const QString digest = md5.DigestFileToHexStr(dir.file("missing"));
    EXPECT_EQ(md5.intError(), 52);
    EXPECT_FALSE(md5.booProcesoOK());
    EXPECT_FALSE(md5.strError().isEmpty());
    EXPECT_EQ(digest.size(), 32);
}

TEST(clsMD5, ProgressBeforeEveryBlock)
{
    testsupport::TempDir dir;
    const QString path = dir.file("three");
    ASSERT_TRUE(testsupport::writeBytes(path, QByteArray(150, 'x')));
    clsMD5 md5;
    for (const char* sep : {",", "."}) {
        platform::ScopedDecimalSeparator regional(sep);
        Progress progress;
        const QString digest = md5.DigestFileToHexStr(path, 0, std::nullopt, &progress);
        EXPECT_EQ(digest, md5.DigestStrToHexStr(QString(150, 'x')));
        const QString s = sep;
        EXPECT_EQ(progress.reports, (QStringList{"33" + s + "33%", "66" + s + "67%", "100" + s + "00%"}));
    }
    const QString empty = dir.file("empty");
    ASSERT_TRUE(testsupport::writeBytes(empty, QByteArray()));
    Progress none;
    md5.DigestFileToHexStr(empty, 0, std::nullopt, &none);
    EXPECT_TRUE(none.reports.isEmpty());
}

TEST(clsMD5, CancelRequestAnsweredNoAndYes)
{
    testsupport::TempDir dir;
    const QString path = dir.file("data");
    ASSERT_TRUE(testsupport::writeBytes(path, QByteArray(300, 'y')));
    clsMD5 md5;
    md5.strMensajeSolicitudCancelacion("¿Cancelar?");
    const QString expected = md5.DigestFileToHexStr(path);

    platform::ScopedRecordingUi ui;
    {
        Progress progress(&md5, 2);
        ui->queueAnswer(platform::MsgResult::No);
        EXPECT_EQ(md5.DigestFileToHexStr(path, 0, std::nullopt, &progress), expected);
        EXPECT_TRUE(md5.booProcesoOK());
        EXPECT_FALSE(md5.booSolicitudCancelacion());
        EXPECT_EQ(progress.reports.size(), 5);
        ASSERT_EQ(ui->boxes().size(), 1);
        const auto box = ui->boxes().first();
        EXPECT_EQ(box.text, "¿Cancelar?");
        EXPECT_EQ(box.title, "");
        EXPECT_EQ(box.icon, platform::MsgIcon::Question);
        EXPECT_EQ(box.buttons, platform::MsgButtons::YesNo);
    }
    ui->clear();
    {
        Progress progress(&md5, 2);
        ui->queueAnswer(platform::MsgResult::Yes);
        EXPECT_EQ(md5.DigestFileToHexStr(path, 0, std::nullopt, &progress), "");
        EXPECT_TRUE(md5.booCancelado());
        EXPECT_FALSE(md5.booProcesoOK());
        EXPECT_TRUE(md5.booSolicitudCancelacion());
        EXPECT_EQ(md5.intError(), clsMD5::kErrorCancelado);
        EXPECT_EQ(progress.reports.size(), 2);
    }
    // The next digest starts clean.
    EXPECT_EQ(md5.DigestFileToHexStr(path), expected);
    EXPECT_TRUE(md5.booProcesoOK());
    EXPECT_FALSE(md5.booCancelado());
}
