// The payment-slip barcodes: receipt number, records and EAN-128 bitmaps
// that a standard reader decodes.

#include "ToolkitTestSupport.h"

#include "toolkit/F_BARCODE.h"
#include "toolkit/clsZkqCode1D.h"

#include "platform/Clock.h"
#include "platform/Folders.h"
#include "platform/Profile.h"
#include "platform/RecordingUi.h"
#include "platform/TextCodec.h"
#include "platform/testsupport/SinPrivilegios.h"
#include "platform/testsupport/TestFolders.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using common::Currency;
using toolkit::clsZkqCode1D;
using namespace toolkit::tests;

namespace {

struct Slip {
    bool ok = false;
    QString idReg, idBmp, justReg, justBmp, contReg, contBmp;
};

Slip generate(clsZkqCode1D& code, const QString& nif, bool pf, const QString& name, int year,
              const QString& period, Currency amount, const QString& model = QStringLiteral("115"))
{
    Slip s;
    s.ok = code.booGenerarEtiquetas(model, nif, pf, name, year, period, amount, s.idReg, s.idBmp, s.justReg,
                                    s.justBmp, s.contReg, s.contBmp);
    return s;
}

class PaymentSlip : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile::remove(clsZkqCode1D::testFilePath());
        QFile::remove(settingsFile());
    }
    void TearDown() override
    {
        QFile::remove(clsZkqCode1D::testFilePath());
        QFile::remove(settingsFile());
    }
    static QString settingsFile() { return platform::windowsFolder() + "/ZKQCODE1D.INI"; }
    static void forceReceipt(const QString& enabled, const QString& value)
    {
        platform::profile::writeString(clsZkqCode1D::testFilePath(), "TEST", "ENABLED", enabled);
        platform::profile::writeString(clsZkqCode1D::testFilePath(), "TEST", "VALUE", value);
    }
    static void removeBitmaps(const Slip& s)
    {
        for (const QString& p : {s.idBmp, s.justBmp, s.contBmp}) clsZkqCode1D::BorrarBMP(p);
    }

    platform::ScopedRecordingUi ui;
};

// The folder of the run's own that holds a bitmap: in the temporary folder,
// named with the process and six characters drawn when it was made, and the
// user's alone. Empty when the bitmap lies elsewhere.
QString runFolder(const QString& bitmap)
{
    const QFileInfo folder(QFileInfo(bitmap).path());
    const QRegularExpression name(QStringLiteral("^ZKQ-%1-[0-9A-Za-z]{6}$").arg(::getpid()));
    if (folder.path() != QFileInfo(QDir::tempPath()).absoluteFilePath() || !name.match(folder.fileName()).hasMatch()
        || !folder.isDir() || (folder.permissions() & 0x0077) != QFileDevice::Permissions())
        return QString();
    return folder.filePath();
}

// What the temporary folder holds.
QStringList tempEntries()
{
    return QDir::temp().entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Fixed random fractions.
clsZkqCode1D::RandomSource fixed(double value)
{
    return [value]() { return value; };
}

} // namespace

TEST_F(PaymentSlip, WorkedExampleDecodesAsGs1_128)
{
    forceReceipt("y", "12345678");
    clsZkqCode1D code(fixed(0.5));
    // "ABCDX EFGX HX" has the name code ABCDEFGH; its first four letters go in.
    const Slip s = generate(code, "12345678Z", true, "ABCDX EFGX HX", 2015, "01", Currency::fromRaw(12345000));
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.idReg, "900167502412345678ZABCD");
    EXPECT_EQ(s.justReg, "1153123456783");
    EXPECT_EQ(s.contReg, "905397502411531234567830000001234501151512345678Z01ABCD");
    // All three in one folder of the run's own, by the names that carry
    // their printed sizes.
    const QString folder = runFolder(s.idBmp);
    ASSERT_FALSE(folder.isEmpty()) << s.idBmp.toStdString();
    EXPECT_EQ(s.idBmp, folder + "/ZKQBMPRBC_B_4900_600_12345678.BMP");
    EXPECT_EQ(s.justBmp, folder + "/ZKQBMPRBC_A_4100_600_12345678.BMP");
    EXPECT_EQ(s.contBmp, folder + "/ZKQBMPRBC_C_7700_800_12345678.BMP");
    EXPECT_TRUE(ui->calls().isEmpty());

    // Each bitmap is as wide as its control and 675 twips high, and reads
    // as a GS1-128 symbol (a leading FNC1) holding its record.
    struct Expect {
        QString bmp, data;
        int width;
    };
    const QList<Expect> expected{{s.idBmp, s.idReg, 520},
                                 {s.justBmp, "900177502401153123456783", 427},
                                 {s.contBmp, s.contReg, 933}};
    for (const Expect& e : expected) {
        const QImage image(e.bmp);
        ASSERT_FALSE(image.isNull()) << e.bmp.toStdString();
        EXPECT_EQ(image.width(), e.width);
        EXPECT_EQ(image.height(), 45);
        // On paper the slip is white around the symbol.
        QImage padded(image.width() + 60, image.height() + 20, QImage::Format_RGB32);
        padded.fill(Qt::white);
        QPainter(&padded).drawImage(30, 10, image);
        const QString png = e.bmp + ".png";
        ASSERT_TRUE(padded.save(png));
        const QString report = zxingReport(png, "Code128");
        EXPECT_TRUE(report.contains("Identifier: ]C1")) << report.toStdString();
        EXPECT_EQ(QString::fromLatin1(zxingBytes(png, "Code128")), e.data);
        QFile::remove(png);
    }
    // The folder goes with its last bitmap.
    removeBitmaps(s);
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(PaymentSlip, CheckDigitSevenAndTheFields)
{
    forceReceipt("Y", "87654321");
    clsZkqCode1D code(fixed(0.1));
    Slip s = generate(code, "X1234567", false, "EMPRESA SA", 5, "4T", Currency::fromRaw(-10000), "0115");
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.justReg, "1153876543217");
    EXPECT_EQ(s.idReg, "9001675024X1234567     ");  // short tax number padded, no name code
    EXPECT_EQ(s.contReg, "905397502411538765432170000000000001150" "5" "X1234567 4T    ");
    removeBitmaps(s);

    // A long tax number keeps its first nine characters; an amount of twelve
    // digits in cents fills its field.
    s = generate(code, "1234567890Z", false, "", 2015, "01", Currency::fromRaw(99999999999900LL));
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.contReg.mid(23, 12), "999999999999");
    EXPECT_EQ(s.idReg.mid(10, 9), "123456789");
    removeBitmaps(s);

    // One digit more cannot be carried whole: no slip at all, and no bitmap
    // left behind, rather than a barcode of another amount.
    const QStringList antes = tempEntries();
    s = generate(code, "12345678Z", false, "", 2015, "01", Currency::fromUnits(19999999999LL) + Currency::fromRaw(9900));
    EXPECT_FALSE(s.ok);
    EXPECT_TRUE(s.contReg.isEmpty());
    EXPECT_EQ(tempEntries(), antes);
}

TEST_F(PaymentSlip, ReceiptNumberFromTheDigest)
{
    platform::ScopedClock clock(QDateTime(QDate(2016, 1, 20), QTime(9, 5, 7)));
    clsZkqCode1D code(fixed(0.123456789));
    const QString source = "12345678Z" "20160120" "090507" "12345678";
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash(source.toLatin1(), QCryptographicHash::Md5).toHex().toUpper());
    QString expected;
    for (qsizetype i = digest.size() - 1; i >= 0 && expected.size() < 8; --i)
        if (digest.at(i).isDigit()) expected.prepend(digest.at(i));
    EXPECT_EQ(code.strGenerarClaveMD5("12345678Z", "20160120", "090507", 8), expected);

    const Slip s = generate(code, "12345678Z", true, "RUIZ ANA", 2016, "01", Currency());
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.justReg.mid(4, 8), expected);
    EXPECT_TRUE(s.justBmp.endsWith("_" + expected + ".BMP"));
    EXPECT_EQ(s.contReg.mid(23, 12), "000000000000");
    removeBitmaps(s);
}

TEST_F(PaymentSlip, TestFileOnlyWithEightCharacters)
{
    clsZkqCode1D code(fixed(0.5));
    for (const QString& value : {QStringLiteral("1234567"), QStringLiteral("123456789")}) {
        forceReceipt("Y", value);
        const Slip s = generate(code, "12345678Z", false, "", 2015, "01", Currency());
        ASSERT_TRUE(s.ok);
        EXPECT_NE(s.justReg.mid(4, value.size()), value);
        removeBitmaps(s);
    }
    forceReceipt("N", "00000001");
    Slip s = generate(code, "12345678Z", false, "", 2015, "01", Currency());
    EXPECT_NE(s.justReg.mid(4, 8), "00000001");
    removeBitmaps(s);
    forceReceipt(" y ", "00000001");
    s = generate(code, "12345678Z", false, "", 2015, "01", Currency());
    EXPECT_EQ(s.justReg.mid(4, 8), "00000001");
    removeBitmaps(s);
}

TEST_F(PaymentSlip, SettingsFileChangesDefaults)
{
    forceReceipt("Y", "12345678");
    platform::profile::writeString(settingsFile(), "F02", "CABECERA", "11111");
    platform::profile::writeString(settingsFile(), "F02", "EMISOR", "75025");
    platform::profile::writeString(settingsFile(), "F01", "EMISOR", "22222");
    clsZkqCode1D code(fixed(0.5));
    EXPECT_EQ(code.strValorDefecto("F02", "CABECERA"), "11111");
    const Slip s = generate(code, "12345678Z", false, "", 2015, "01", Currency());
    ASSERT_TRUE(s.ok);
    // Sum 115312420703: remainder 4.
    EXPECT_EQ(s.justReg, "1153123456784");
    EXPECT_TRUE(s.idReg.startsWith("9001622222"));
    EXPECT_TRUE(s.contReg.startsWith("9053975024"));  // F03 keeps its own
    removeBitmaps(s);
}

TEST_F(PaymentSlip, AFailedBitmapLeavesNothing)
{
    forceReceipt("Y", "12345678");
    clsZkqCode1D code(fixed(0.5));
    // While its bitmaps are kept the run keeps its folder: a folder put
    // where the receipt bitmap goes there stops it from being written.
    const Slip first = generate(code, "12345678Z", false, "", 2015, "01", Currency());
    ASSERT_TRUE(first.ok);
    const QString blocked = first.justBmp;
    ASSERT_TRUE(QFile::remove(blocked));
    ASSERT_TRUE(QDir().mkpath(blocked));
    const Slip s = generate(code, "12345678Z", false, "", 2015, "01", Currency());
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.idReg + s.idBmp + s.justReg + s.justBmp + s.contReg + s.contBmp, "");
    EXPECT_FALSE(QFileInfo::exists(first.idBmp));
    EXPECT_FALSE(QFileInfo::exists(first.contBmp));
    QDir(blocked).removeRecursively();
    QDir().rmdir(QFileInfo(blocked).path());
}

TEST_F(PaymentSlip, OneRecordOfTheCaller)
{
    platform::ScopedClock clock(QDateTime(QDate(2015, 12, 31), QTime(23, 59, 59)));
    clsZkqCode1D code(fixed(0.5));
    QString path = "unchanged";
    ASSERT_TRUE(code.booObtenerBMP_EAN128("90123", path, 4100, 600, 6400));
    const QString folder = runFolder(path);
    ASSERT_FALSE(folder.isEmpty()) << path.toStdString();
    EXPECT_EQ(path, folder + "/ZKQBMPRBC_D_4100_600_20151231235959.BMP");
    EXPECT_EQ(QImage(path).width(), 427);
    clsZkqCode1D::BorrarBMP(path);
    EXPECT_FALSE(QFileInfo::exists(folder));
}

// In a temporary folder all users share (sticky, as /tmp is), another user
// got first to the names the bitmaps go by: a file of theirs, a link to the
// user's own file and a link into a folder of theirs. The slip is still
// drawn whole, in the run's own folder, which goes with its bitmaps; what
// the other user planted stays as it was and the user's file is untouched.
TEST_F(PaymentSlip, NamesTakenByAnotherUserInASharedFolder)
{
    forceReceipt("Y", "12345678");
    testsupport::TempDir dir;
    ASSERT_TRUE(testsupport::darAlHijo(dir.path()));
    const QString shared = dir.file("compartida");
    const QString loot = dir.file("botin");
    const QString victim = dir.file("victima.txt");
    QStringList planted = testsupport::nombresTomadosEnCarpetaCompartida(shared, testsupport::uidDelHijo());
    ASSERT_FALSE(planted.isEmpty());
    ASSERT_TRUE(QDir().mkpath(loot));
    ASSERT_TRUE(testsupport::writeBytes(victim, "INTACTO"));
    ASSERT_TRUE(testsupport::darAlHijo(victim));
    ASSERT_EQ(::chmod(QFile::encodeName(loot).constData(), 0777), 0);
    const bool root = ::geteuid() == 0;
    const auto theirs = [&](const QString& path) {
        return !root || ::lchown(QFile::encodeName(path).constData(), 65533, 65533) == 0;
    };
    ASSERT_TRUE(theirs(loot));
    const QString file = shared + "/ZKQBMPRBC_B_4900_600_12345678.BMP";
    const QString toVictim = shared + "/ZKQBMPRBC_A_4100_600_12345678.BMP";
    const QString toLoot = shared + "/ZKQBMPRBC_C_7700_800_12345678.BMP";
    const QString dated = shared + "/ZKQBMPRBC_D_4100_600_20151231235959.BMP";
    for (const QString& f : {file, dated}) {
        ASSERT_TRUE(testsupport::writeBytes(f, "AJENO"));
        ASSERT_TRUE(theirs(f));
    }
    ASSERT_EQ(::symlink(QFile::encodeName(victim).constData(), QFile::encodeName(toVictim).constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(loot + "/robado.bmp").constData(), QFile::encodeName(toLoot).constData()), 0);
    ASSERT_TRUE(theirs(toVictim) && theirs(toLoot));
    for (const QString& f : {file, toVictim, toLoot, dated}) planted << QFileInfo(f).fileName();
    planted.sort();

    const testsupport::ResultadoHijo r = testsupport::ejecutarSinPrivilegios([&] {
        QStringList faults;
        qputenv("TMPDIR", QFile::encodeName(shared));
        clsZkqCode1D code(fixed(0.5));
        const Slip s = generate(code, "12345678Z", false, "", 2015, "01", Currency());
        if (!s.ok) return QStringLiteral("no slip: ") + ui->boxTexts().join(QStringLiteral(" | "));
        const QString folder = runFolder(s.justBmp);
        if (folder.isEmpty() || QFileInfo(folder).path() != shared) faults << QStringLiteral("in ") + s.justBmp;
        for (const QString& bmp : {s.idBmp, s.justBmp, s.contBmp})
            if (QFileInfo(bmp).path() != folder || QImage(bmp).height() != 45) faults << QStringLiteral("bitmap ") + bmp;
        if (QFileInfo(s.justBmp).fileName() != QLatin1String("ZKQBMPRBC_A_4100_600_12345678.BMP"))
            faults << s.justBmp;
        QString one;
        {
            platform::ScopedClock clock(QDateTime(QDate(2015, 12, 31), QTime(23, 59, 59)));
            if (!code.booObtenerBMP_EAN128("90123", one, 4100, 600, 6400) || QImage(one).width() != 427
                || one != folder + QStringLiteral("/ZKQBMPRBC_D_4100_600_20151231235959.BMP"))
                faults << QStringLiteral("one record: ") + one;
        }
        removeBitmaps(s);
        clsZkqCode1D::BorrarBMP(one);
        if (QFileInfo::exists(folder)) faults << QStringLiteral("left ") + folder;
        if (!ui->boxes().isEmpty()) faults << ui->boxTexts().join(QStringLiteral(" | "));
        return faults.join(QStringLiteral(" || "));
    });
    ZKQ_OMITIR_SI_OMITIDO(r);
    ASSERT_TRUE(r.booTerminado) << r.strFallo.toStdString();
    EXPECT_EQ(r.strSalida.toStdString(), "");
    EXPECT_EQ(QDir(shared).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
              planted);
    EXPECT_EQ(testsupport::readBytes(file), "AJENO");
    EXPECT_EQ(testsupport::readBytes(dated), "AJENO");
    EXPECT_EQ(QFileInfo(toVictim).symLinkTarget(), victim);
    EXPECT_EQ(QFileInfo(toLoot).symLinkTarget(), loot + "/robado.bmp");
    EXPECT_EQ(testsupport::readBytes(victim), "INTACTO");
    EXPECT_EQ(QDir(loot).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

TEST(BarcodeWindow, SavesWhereAsked)
{
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    toolkit::F_BARCODE window;
    // An older file at the path is replaced.
    ASSERT_TRUE(testsupport::writeBytes(dir.file("a.BMP"), "old"));
    ASSERT_TRUE(window.booObtenerCodigoBarras("1234", dir.file("a.BMP"), 3000));
    EXPECT_EQ(QImage(dir.file("a.BMP")).size(), QSize(200, 45));
    // Without an extension, or with another one, ".bmp" takes its place.
    ASSERT_TRUE(window.booObtenerCodigoBarras("1234", dir.file("b"), 3000));
    EXPECT_TRUE(QFileInfo::exists(dir.file("b.bmp")));
    ASSERT_TRUE(window.booObtenerCodigoBarras("1234", dir.file("c.txt"), 3000));
    EXPECT_TRUE(QFileInfo::exists(dir.file("c.bmp")));
    // A folder that does not exist: false, nothing written.
    EXPECT_FALSE(window.booObtenerCodigoBarras("1234", dir.file("no/d.bmp"), 3000));
    window.Cerrar();
    EXPECT_TRUE(ui->calls().isEmpty());
}
