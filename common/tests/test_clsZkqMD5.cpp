#include "common/clsZkqMD5.h"

#include "platform/Folders.h"
#include "platform/Profile.h"
#include "platform/RecordingUi.h"
#include "platform/testsupport/TestFolders.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using common::clsMD5;
using common::clsZkqMD5;

namespace {

QString keyedDigest(const QByteArray& content, const QString& key)
{
    testsupport::TempDir dir;
    const QString path = dir.file("plain");
    testsupport::writeBytes(path, content);
    clsMD5 md5;
    return md5.DigestFileToHexStr(path, 0, key.isEmpty() ? std::nullopt : std::optional<QString>(key));
}

// Points the program folder at a temporary folder while it lives.
class ScopedProgramFolder {
public:
    ScopedProgramFolder() : m_old(qgetenv("ZKQ_PROGRAM_DIR")) { qputenv("ZKQ_PROGRAM_DIR", m_dir.path().toLocal8Bit()); }
    ~ScopedProgramFolder() { qputenv("ZKQ_PROGRAM_DIR", m_old); }
    QString path() const { return m_dir.path(); }

private:
    testsupport::TempDir m_dir;
    QByteArray m_old;
};

} // namespace

TEST(clsZkqMD5, SealInPlaceAddsTheLineAndChecks)
{
    testsupport::TempDir dir;
    const QString path = dir.file("decl.xml");
    const QByteArray content = "<a>uno</a>";
    ASSERT_TRUE(testsupport::writeBytes(path, content));
    clsZkqMD5 seal;
    seal.strClave("CLAVE DE PRUEBA");
    seal.booUtilizarTemporal(false);
    ASSERT_TRUE(seal.booCodificarFichero(path));
    EXPECT_EQ(seal.strFicheroCodificado(), path);
    const QByteArray sealed = testsupport::readBytes(path);
    ASSERT_EQ(sealed.size(), content.size() + 35);
    EXPECT_EQ(sealed.left(content.size()), content);
    EXPECT_EQ(sealed.mid(content.size()), "Z" + seal.strMD5().toLatin1() + "\r\n");
    EXPECT_EQ(seal.strMD5(), keyedDigest(content, "CLAVE DE PRUEBA"));

    ASSERT_TRUE(seal.booDecodificarFichero(path));
    EXPECT_EQ(seal.strMarcaFichero(), seal.strMD5());
    EXPECT_EQ(seal.intError(), 0);
    EXPECT_EQ(testsupport::readBytes(path), sealed);  // a check changes nothing

    // In-place seals are never deleted by DestruirFicheroTemporal.
    seal.DestruirFicheroTemporal();
    EXPECT_TRUE(QFileInfo::exists(path));
}

TEST(clsZkqMD5, TemporaryCopyLeavesTheFileAlone)
{
    testsupport::TempDir dir;
    const QString path = dir.file("doc");
    ASSERT_TRUE(testsupport::writeBytes(path, "datos"));
    clsZkqMD5 seal;
    ASSERT_TRUE(seal.booCodificarFichero(path));
    EXPECT_EQ(testsupport::readBytes(path), "datos");
    const QString copy = seal.strFicheroCodificado();
    ASSERT_NE(copy, path);
    EXPECT_EQ(testsupport::readBytes(copy).size(), 5 + 35);
    EXPECT_TRUE(seal.booDecodificarFichero(copy));
    EXPECT_EQ(seal.strFicheroCodificado(), copy);
    seal.DestruirFicheroTemporal();
    EXPECT_FALSE(QFileInfo::exists(copy));
}

TEST(clsZkqMD5, TamperingAndOtherKeysFail)
{
    testsupport::TempDir dir;
    const QString path = dir.file("f");
    ASSERT_TRUE(testsupport::writeBytes(path, "contenido del fichero"));
    clsZkqMD5 seal;
    seal.booUtilizarTemporal(false);
    ASSERT_TRUE(seal.booCodificarFichero(path));
    const QByteArray sealed = testsupport::readBytes(path);

    auto check = [&](const QByteArray& bytes, const QString* key = nullptr) {
        testsupport::writeBytes(path, bytes);
        clsZkqMD5 checker;
        if (key) checker.strClave(*key);
        const bool ok = checker.booDecodificarFichero(path);
        if (!ok) {
            EXPECT_EQ(checker.intError(), -2);
            EXPECT_TRUE(checker.booClaveIncorrecta());
            EXPECT_EQ(checker.strError(), "La clave del fichero no coincide con su contenido.");
        }
        return ok;
    };
    QByteArray changed = sealed;
    changed[3] = 'X';
    EXPECT_FALSE(check(changed));
    const QString other = "OTRA CLAVE";
    EXPECT_FALSE(check(sealed, &other));
    // Only the 32 digits count: the "Z" and the line end are not looked at.
    QByteArray frame = sealed;
    frame[frame.size() - 35] = 'Q';
    frame[frame.size() - 1] = '!';
    EXPECT_TRUE(check(frame));
    // Digits in small letters do not match.
    QByteArray lower = sealed.left(sealed.size() - 34) + sealed.right(34).toLower();
    EXPECT_FALSE(check(lower));
    // No seal at all.
    EXPECT_FALSE(check(QByteArray(60, 'n')));
    // A file sealed twice checks: the first line is content.
    testsupport::writeBytes(path, sealed);
    ASSERT_TRUE(seal.booCodificarFichero(path));
    EXPECT_TRUE(check(testsupport::readBytes(path)));
}

TEST(clsZkqMD5, KeysEmptyShortPaddedAndTooLong)
{
    testsupport::TempDir dir;
    const QString path = dir.file("empty");
    ASSERT_TRUE(testsupport::writeBytes(path, ""));
    // An empty file seals to the digest of the key block alone.
    clsZkqMD5 seal;
    seal.booUtilizarTemporal(false);
    seal.strClave("AB");
    ASSERT_TRUE(seal.booCodificarFichero(path));
    EXPECT_EQ(testsupport::readBytes(path).size(), 35);
    clsMD5 md5;
    EXPECT_EQ(seal.strMD5(), md5.DigestStrToHexStr(QString("AB").leftJustified(64, ' ')));
    EXPECT_TRUE(seal.booDecodificarFichero(path));
    seal.strClave(QString("AB").leftJustified(64, ' '));
    EXPECT_TRUE(seal.booDecodificarFichero(path));

    // No key: the plain digest.
    const QString plainPath = dir.file("plain");
    ASSERT_TRUE(testsupport::writeBytes(plainPath, "x"));
    seal.strClave("");
    ASSERT_TRUE(seal.booCodificarFichero(plainPath));
    EXPECT_EQ(seal.strMD5(), md5.DigestStrToHexStr("x"));

    // 65 characters: the box, and the key in force stays.
    platform::ScopedRecordingUi ui;
    seal.strClave(QString(65, 'K'));
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].text, "La longitud de la clave no puede ser superior a 64 caracteres.");
    EXPECT_EQ(ui->boxes()[0].title, "ZKQ");
    EXPECT_EQ(ui->boxes()[0].icon, platform::MsgIcon::Information);
    EXPECT_TRUE(seal.booDecodificarFichero(plainPath));
}

TEST(clsZkqMD5, DefaultKeyIsAnInstallationSetting)
{
    testsupport::TempDir dir;
    const QString path = dir.file("f");
    ASSERT_TRUE(testsupport::writeBytes(path, "abc"));
    ScopedProgramFolder program;

    clsZkqMD5 builtIn;
    builtIn.booUtilizarTemporal(false);
    ASSERT_TRUE(builtIn.booCodificarFichero(path));
    clsZkqMD5 noKey;
    noKey.strClave("");
    EXPECT_FALSE(noKey.booDecodificarFichero(path));  // a default key is in force
    EXPECT_TRUE(clsZkqMD5().booDecodificarFichero(path));

    ASSERT_TRUE(platform::profile::writeString(program.path() + "/Instal.ini", "Opciones", "CLAVE_SELLO",
                                               "CLAVE INSTALADA"));
    clsZkqMD5 configured;
    EXPECT_FALSE(configured.booDecodificarFichero(path));
    clsZkqMD5 explicitKey;
    explicitKey.strClave("CLAVE INSTALADA");
    configured.booUtilizarTemporal(false);
    ASSERT_TRUE(configured.booCodificarFichero(path));
    EXPECT_TRUE(explicitKey.booDecodificarFichero(path));
}

TEST(clsZkqMD5, FailuresAndTheirTexts)
{
    testsupport::TempDir dir;
    platform::ScopedRecordingUi ui;
    clsZkqMD5 seal;
    EXPECT_FALSE(seal.booCodificarFichero(dir.file("missing")));
    EXPECT_EQ(seal.intError(), 53);
    EXPECT_FALSE(seal.booDecodificarFichero(dir.file("missing")));
    EXPECT_EQ(seal.intError(), 53);
    EXPECT_FALSE(seal.strError().isEmpty());
    EXPECT_TRUE(ui->boxes().isEmpty());  // the class shows nothing of its own
    seal.MsgBoxError();
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, "MD5");
    EXPECT_EQ(ui->boxes()[0].text, seal.strError());

    // Shorter than the seal line: bad record number from the digest.
    const QString tiny = dir.file("tiny");
    ASSERT_TRUE(testsupport::writeBytes(tiny, "abc"));
    EXPECT_FALSE(seal.booDecodificarFichero(tiny));
    EXPECT_EQ(seal.intError(), 63);
}
