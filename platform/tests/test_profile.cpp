#include "platform/Profile.h"
#include "platform/RecordingUi.h"
#include "platform/testsupport/SinPrivilegios.h"
#include "platform/testsupport/TestFolders.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <unistd.h>

namespace profile = platform::profile;
using namespace Qt::Literals::StringLiterals;

namespace {

const QByteArray kLong300 = QByteArray(250, 'x') + QByteArray(50, 'y');

// A settings file as people and programs leave them: comments, blank lines,
// odd spacing, mixed line ends, a section named twice (once in other
// letter case) and Windows-1252 names ("\xD1" is Ñ, "\xDA" Ú, "\xF1" ñ).
const QByteArray kFixture = QByteArray(
    "; written by hand\r\n"
    "Orphan=before any section\r\n"
    "[Opciones]\r\n"
    "Ruta = /datos/trv \r\n"
    "Quoted=\" spaced \"\r\n"
    "Single='x'\r\n"
    "Mismatch=\"abc'\r\n"
    "NoEquals\r\n"
    "Empty=\r\n"
    "Dup=first\r\n"
    "Dup=second\r\n"
    "  Indented  =\t value \t\r\n"
    ";Comment=1\r\n"
    "Largo=") + kLong300 + QByteArray("\r\n"
    "\r\n"
    "[ \xD1" "AND\xDA ]\n"
    "Clave=\xF1\r"
    "[opciones]\r\n"
    "Dup=third\r\n"
    "Later=in the second copy\r\n");

class Profile : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(testsupport::writeBytes(path, kFixture)); }
    QByteArray bytes() const { return testsupport::readBytes(path); }

    testsupport::TempDir dir;
    QString path = dir.file("TEST.INI");
};

} // namespace

TEST_F(Profile, ReadsLikeTheWindowsProfileReader)
{
    const QString long300 = QString::fromLatin1(kLong300);
    struct Case {
        const char* what;
        QString section, key, defaultValue;
        QString expected;
    } const cases[] = {
        {"blanks around the value go", "Opciones", "Ruta", "d", "/datos/trv"},
        {"names in other letter case", "OPCIONES", "rUTA", "d", "/datos/trv"},
        {"blanks around the asked names", " Opciones ", " Ruta\t", "d", "/datos/trv"},
        {"one pair of double quotes goes", "Opciones", "Quoted", "d", " spaced "},
        {"one pair of single quotes goes", "Opciones", "Single", "d", "x"},
        {"quotes that do not match stay", "Opciones", "Mismatch", "d", "\"abc'"},
        {"a line without = is no key", "Opciones", "NoEquals", "d", "d"},
        {"an empty value is a value", "Opciones", "Empty", "d", ""},
        {"the first of two keys wins", "opciones", "dup", "d", "first"},
        {"blanks and tabs around name and value", "Opciones", "Indented", "d", "value"},
        {"a comment is no key", "Opciones", ";Comment", "d", "d"},
        {"a 300-character value comes whole", "Opciones", "Largo", "d", long300},
        {"non-ASCII names in other case, LF and CR ends", u"ñandú"_s, "CLAVE", "d", u"ñ"_s},
        {"a key of the second copy of a section", "Opciones", "Later", "d", "in the second copy"},
        {"a key before any section is in none", "", "Orphan", "d", "d"},
        {"missing key: default without trailing blanks", "Opciones", "Nada", "  def \t ", "  def"},
        {"missing section", "Nada", "Ruta", "def", "def"},
        {"a long default comes whole", "Nada", "Ruta", long300, long300},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(profile::readString(path, c.section, c.key, c.defaultValue), c.expected) << c.what;
    }
    EXPECT_EQ(profile::readString(dir.file("MISSING.INI"), "Opciones", "Ruta", "def "), "def");
    EXPECT_EQ(profile::readString(dir.path(), "Opciones", "Ruta", "def"), "def"); // a folder, not a file

    // No buffer cuts a value: a path cut to 255 or 1023 characters would
    // name another file.
    QString ruta = u"/home/iñaki/Mis documentos"_s;
    while (ruta.size() < 2000) ruta += u"/Año 2015"_s;
    ruta += u"/ZKQDAT.TXT"_s;
    ASSERT_TRUE(profile::writeString(path, "Parametros", "F_DATOS", ruta));
    EXPECT_EQ(profile::readString(path, "Parametros", "F_DATOS", "d"), ruta);
}

TEST_F(Profile, ListsKeysAndSections)
{
    EXPECT_EQ(profile::keys(path, "OPCIONES"),
              QStringList({"Ruta", "Quoted", "Single", "Mismatch", "Empty", "Dup", "Indented", "Largo", "Later"}));
    EXPECT_EQ(profile::keys(path, u"Ñandú"_s), QStringList({"Clave"}));
    EXPECT_EQ(profile::sections(path), QStringList({"Opciones", u"ÑANDÚ"_s}));
    EXPECT_TRUE(profile::keys(path, "Nada").isEmpty());
    EXPECT_TRUE(profile::keys(dir.file("MISSING.INI"), "Opciones").isEmpty());
    EXPECT_TRUE(profile::sections(dir.file("MISSING.INI")).isEmpty());
}

TEST_F(Profile, WriteChangesOnlyTheLineItTouches)
{
    struct Case {
        const char* what;
        QString section, key, value;
        QByteArray from, to; // the fixture with `from` replaced by `to`
    } const cases[] = {
        {"an existing key keeps its spelling and line end", "OPCIONES", "ruta", u"/otra ruta ñ"_s,
         "Ruta = /datos/trv \r\n", "Ruta=/otra ruta \xF1\r\n"},
        {"indentation stays", "Opciones", "indented", "v", "  Indented  =\t value \t\r\n", "  Indented=v\r\n"},
        {"the first of two keys", "Opciones", "Dup", "1", "Dup=first\r\n", "Dup=1\r\n"},
        {"a key only in the second copy", "Opciones", "Later", "2",
         "Later=in the second copy\r\n", "Later=2\r\n"},
        {"a line that ends in CR only", u"ñandú"_s, "clave", "n", "Clave=\xF1\r", "Clave=n\r"},
        {"a new key goes after the section's last line", "Opciones", "Nueva", "1",
         "Largo=" + kLong300 + "\r\n\r\n", "Largo=" + kLong300 + "\r\nNueva=1\r\n\r\n"},
        {"a new section goes at the end", "Nueva", "K", "v",
         "Later=in the second copy\r\n", "Later=in the second copy\r\n\r\n[Nueva]\r\nK=v\r\n"},
        {"a character of the page outside ASCII", "Opciones", "Empty", u"5 € ñ"_s,
         "Empty=\r\n", "Empty=5 \x80 \xF1\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(testsupport::writeBytes(path, kFixture));
        ASSERT_TRUE(profile::writeString(path, c.section, c.key, c.value));
        QByteArray expected = kFixture;
        ASSERT_TRUE(expected.contains(c.from));
        expected.replace(expected.indexOf(c.from), c.from.size(), c.to);
        EXPECT_EQ(bytes(), expected);
    }
    // What was written reads back.
    ASSERT_TRUE(profile::writeString(path, "Opciones", "Quoted", u"  Año  "_s));
    EXPECT_EQ(profile::readString(path, "opciones", "QUOTED", ""), u"Año"_s);
}

TEST_F(Profile, TextThePageCannotHoldIsRefusedNamingKeyAndCharacter)
{
    struct Case {
        QString section, key, value, text;
    } const cases[] = {
        {"Opciones", "Empty", u"5 € ı"_s,
         u"No se puede escribir la clave 'Empty' de la sección 'Opciones' en el fichero: el carácter 'ı' (U+0131) "
         u"no existe en su juego de caracteres."_s},
        {u"Ŝección"_s, "K", "v",
         u"No se puede escribir la clave 'K' de la sección 'Ŝección' en el fichero: el carácter 'Ŝ' (U+015C) no "
         u"existe en su juego de caracteres."_s},
        {"Opciones", "Nueva", u"a😀"_s,
         u"No se puede escribir la clave 'Nueva' de la sección 'Opciones' en el fichero: el carácter '😀' (U+1F600) "
         u"no existe en su juego de caracteres."_s},
    };
    for (const Case& c : cases) {
        platform::ScopedRecordingUi ui;
        ASSERT_TRUE(testsupport::writeBytes(path, kFixture));
        EXPECT_FALSE(profile::writeString(path, c.section, c.key, c.value));
        EXPECT_EQ(bytes(), kFixture);
        EXPECT_EQ(ui->boxTexts(), QStringList{c.text});
        // Held in a batch, the same.
        profile::Batch batch(path);
        EXPECT_FALSE(profile::writeString(path, c.section, c.key, c.value));
        EXPECT_TRUE(batch.commit());
        EXPECT_EQ(bytes(), kFixture);
    }
}

TEST_F(Profile, WriteCreatesFileSectionAndKeyAndNeverGluesLines)
{
    const QString fresh = dir.file("Nuevo.ini");
    ASSERT_TRUE(profile::writeString(fresh, "Parametros", "TIPO_ORIGEN", "I"));
    EXPECT_EQ(testsupport::readBytes(fresh), QByteArray("[Parametros]\r\nTIPO_ORIGEN=I\r\n"));
    EXPECT_EQ(profile::readString(fresh, "PARAMETROS", "tipo_origen", "x"), "I");

    struct Case {
        const char* what;
        QByteArray before;
        QString section, key;
        QByteArray after;
    } const cases[] = {
        {"the only line, a header without line end", "[Parametros]", "Parametros", "K",
         "[Parametros]\r\nK=v\r\n"},
        {"a last key without line end", "[S]\r\nA=1", "S", "K", "[S]\r\nA=1\r\nK=v\r\n"},
        {"a new section after a last line without line end", "[S]\nA=1", "T", "K",
         "[S]\nA=1\r\n\r\n[T]\r\nK=v\r\n"},
        {"the only line, a key without line end, rewritten", "[S]\r\nK=old", "S", "K", "[S]\r\nK=v"},
        {"an empty file", "", "S", "K", "[S]\r\nK=v\r\n"},
        {"a file of comments only", "; c\n", "S", "K", "; c\n\r\n[S]\r\nK=v\r\n"},
        {"blank lines of a last section stay after the new key", "[S]\r\nA=1\r\n\r\n", "S", "K",
         "[S]\r\nA=1\r\nK=v\r\n\r\n"},
        {"an empty section", "[S]\r\n[T]\r\n", "S", "K", "[S]\r\nK=v\r\n[T]\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(testsupport::writeBytes(path, c.before));
        ASSERT_TRUE(profile::writeString(path, c.section, c.key, "v"));
        EXPECT_EQ(bytes(), c.after);
        EXPECT_EQ(profile::readString(path, c.section, c.key, "d"), "v");
    }
}

TEST_F(Profile, DeletesKeysAndSections)
{
    ASSERT_TRUE(profile::deleteKey(path, "OPCIONES", "dup"));
    QByteArray expected = kFixture;
    expected.replace("Dup=first\r\nDup=second\r\n", "").replace("Dup=third\r\n", "");
    EXPECT_EQ(bytes(), expected);
    EXPECT_EQ(profile::readString(path, "Opciones", "Dup", "gone"), "gone");

    ASSERT_TRUE(profile::deleteKey(path, "Opciones", "Nada"));
    ASSERT_TRUE(profile::deleteKey(path, "Nada", "Ruta"));
    EXPECT_EQ(bytes(), expected);

    ASSERT_TRUE(profile::deleteSection(path, "opciones"));
    EXPECT_EQ(bytes(), QByteArray("; written by hand\r\nOrphan=before any section\r\n[ \xD1" "AND\xDA ]\nClave=\xF1\r"));
    EXPECT_EQ(profile::sections(path), QStringList({u"ÑANDÚ"_s}));

    ASSERT_TRUE(profile::deleteSection(path, u"ñandú"_s));
    EXPECT_EQ(bytes(), QByteArray("; written by hand\r\nOrphan=before any section\r\n"));

    const QString missing = dir.file("MISSING.INI");
    EXPECT_TRUE(profile::deleteKey(missing, "S", "K"));
    EXPECT_TRUE(profile::deleteSection(missing, "S"));
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(Profile, RefusesWritesThatWouldAddOtherLines)
{
    EXPECT_FALSE(profile::writeString(path, "Opciones", "Ruta", "x\r\n[Otra]\r\nK=1"));
    EXPECT_FALSE(profile::writeString(path, "Opciones", "Ruta", "x\ny"));
    EXPECT_FALSE(profile::writeString(path, "Opciones]\r\n[X", "Ruta", "x"));
    EXPECT_FALSE(profile::writeString(path, "Opciones", "A=B", "x"));
    EXPECT_FALSE(profile::writeString(path, "Opciones", ";A", "x"));
    EXPECT_FALSE(profile::writeString(path, "Opciones", "[A]", "x"));
    EXPECT_FALSE(profile::writeString(path, "Opciones", " ", "x"));
    EXPECT_FALSE(profile::writeString(path, "", "Ruta", "x"));
    EXPECT_EQ(bytes(), kFixture);
}

TEST_F(Profile, WritesThroughANewFile)
{
    // The old content stays whole under another name: the write made a new
    // file and put it in place, and left no temporary file behind.
    const QString old = dir.file("old-link");
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(old).constData()), 0);
    const auto rights = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, rights));
    ASSERT_TRUE(profile::writeString(path, "Opciones", "Ruta", "nueva"));
    EXPECT_EQ(QFile::permissions(path) & 0x7077, rights); // the new file keeps the old one's rights
    EXPECT_EQ(testsupport::readBytes(old), kFixture);
    EXPECT_EQ(profile::readString(path, "Opciones", "Ruta", ""), "nueva");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);

    EXPECT_FALSE(profile::writeString(dir.file("no/such/folder/A.INI"), "S", "K", "v"));
}

// Run as a user without privileges: root reads any file.
TEST_F(Profile, NeverReplacesAFileItCannotRead)
{
    ASSERT_TRUE(testsupport::darAlHijo(dir.path()));
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
    const testsupport::ResultadoHijo r = testsupport::ejecutarSinPrivilegios([&] {
        QStringList fallos;
        if (QFile(path).open(QIODevice::ReadOnly)) fallos << "leído";
        if (profile::writeString(path, "Opciones", "Ruta", "x")) fallos << "escrito";
        if (profile::deleteSection(path, "Opciones")) fallos << "sección borrada";
        return fallos.join(u' ');
    });
    ZKQ_OMITIR_SI_OMITIDO(r);
    ASSERT_TRUE(r.booTerminado) << r.strFallo.toStdString();
    EXPECT_EQ(r.strSalida, QString());
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_EQ(bytes(), kFixture);
}

TEST(ProfileBatch, WritesTheFileOnceAndReadsItsOwnChanges)
{
    testsupport::TempDir dir;
    const QString path = dir.file(u"lote.ini"_s);
    ASSERT_TRUE(testsupport::writeBytes(path, "; cabecera\r\n[A]\r\nk=1\r\n"));
    {
        profile::Batch lote(path);
        EXPECT_TRUE(profile::writeString(path, u"a"_s, u"K"_s, u"2"_s));
        EXPECT_TRUE(profile::writeString(path, u"B"_s, u"x"_s, u"3"_s));
        EXPECT_TRUE(profile::deleteKey(path, u"B"_s, u"nada"_s));
        {
            profile::Batch interior(path);  // the outer batch keeps the file
            EXPECT_TRUE(profile::writeString(path, u"B"_s, u"y"_s, u"4"_s));
            EXPECT_TRUE(interior.commit());
        }
        // Reads see the batch; the disk does not change until the commit.
        EXPECT_EQ(profile::readString(path, u"A"_s, u"k"_s, u""_s), u"2"_s);
        EXPECT_EQ(profile::keys(path, u"b"_s), QStringList({u"x"_s, u"y"_s}));
        EXPECT_EQ(testsupport::readBytes(path), QByteArray("; cabecera\r\n[A]\r\nk=1\r\n"));
        EXPECT_TRUE(lote.commit());
        EXPECT_TRUE(lote.commit());
    }
    EXPECT_EQ(testsupport::readBytes(path), QByteArray("; cabecera\r\n[A]\r\nk=2\r\n\r\n[B]\r\nx=3\r\ny=4\r\n"));
    // Without a batch every call goes to the disk again.
    EXPECT_TRUE(profile::writeString(path, u"A"_s, u"k"_s, u"5"_s));
    EXPECT_EQ(profile::readString(path, u"A"_s, u"k"_s, u""_s), u"5"_s);
}

TEST(ProfileBatch, ThatCannotWriteReportsItAtCommit)
{
    testsupport::TempDir dir;
    const QString path = dir.file(u"no/existe/lote.ini"_s);
    profile::Batch lote(path);
    EXPECT_TRUE(profile::writeString(path, u"A"_s, u"k"_s, u"1"_s));
    EXPECT_FALSE(lote.commit());
    EXPECT_FALSE(lote.commit());
    EXPECT_FALSE(QFile::exists(path));
}
