// PDF417 symbols of a data file with its control record, read back by an
// outside reader.

#include "ToolkitTestSupport.h"

#include "toolkit/clsPDF.h"

#include "platform/Clock.h"
#include "platform/DclCompression.h"
#include "platform/Folders.h"
#include "platform/Profile.h"
#include "platform/RecordingUi.h"
#include "platform/TextCodec.h"
#include "platform/testsupport/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <gtest/gtest.h>

using toolkit::clsPDF;
using namespace toolkit::tests;

namespace {

QString zkqIni()
{
    return platform::windowsFolder() + QStringLiteral("/ZKQ.INI");
}

// A fresh shared INI for each test.
class Pdf417 : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile::remove(zkqIni());
        QFile::remove(platform::windowsFolder() + QStringLiteral("/Zkq.log"));
        QFile::remove(platform::stateFolder() + QStringLiteral("/ZKQPDF_SIN_RC.TXT"));
        QFile::remove(platform::stateFolder() + QStringLiteral("/ZKQPDF_CON_RC.TXT"));
    }
    void setting(const QString& key, const QString& value)
    {
        platform::profile::writeString(zkqIni(), QStringLiteral("PDF"), key, value);
    }

    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
};

// Records of a data file: lines of digits, letters and blanks that
// compress to about as many bytes as they have.
QByteArray dataFile(int lines, quint32 seed)
{
    QRandomGenerator gen(seed);
    const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 aeiou";
    QByteArray out;
    for (int l = 0; l < lines; ++l) {
        QByteArray line;
        for (int i = 0; i < 120; ++i) line.append(alphabet[gen.bounded(int(sizeof alphabet) - 1)]);
        out += line + "\r\n";
    }
    return out;
}

struct Block {
    QByteArray bytes;
    int index = 0;
    int count = 0;
};

// What the reader finds in one block: its bytes and its place in the
// sequence (1 of 1 when the symbol carries no sequence).
Block readBlock(const QString& image)
{
    Block b;
    b.bytes = zxingBytes(image, QStringLiteral("PDF417"));
    static const QRegularExpression sa(QStringLiteral("Structured Append: symbol (\\d+) of (\\d+)"));
    const QRegularExpressionMatch m = sa.match(zxingReport(image, QStringLiteral("PDF417")));
    b.index = m.hasMatch() ? m.captured(1).toInt() : 1;
    b.count = m.hasMatch() ? m.captured(2).toInt() : 1;
    return b;
}

// The symbols read back, joined in sequence order and expanded.
QByteArray readBack(const clsPDF& pdf)
{
    const int n = pdf.intNum_Bloques();
    QVector<QByteArray> parts(n);
    for (int i = 1; i <= n; ++i) {
        const Block b = readBlock(pdf.strNF_Bloque(int16_t(i)));
        EXPECT_FALSE(b.bytes.isEmpty()) << "block " << i;
        EXPECT_EQ(b.count, n);
        if (b.index >= 1 && b.index <= n) parts[b.index - 1] = b.bytes;
    }
    QByteArray joined;
    for (const QByteArray& p : parts) joined += p;
    QByteArray expanded;
    EXPECT_EQ(platform::dcl::explode(joined, expanded), 0);
    return expanded;
}

} // namespace

TEST_F(Pdf417, ControlRecordsOfBothTypes)
{
    // 14 bytes: 2 vowels (a, E), 3 digits, 2 blanks; a tab, an accented
    // letter and the line ends count as nothing.
    ASSERT_TRUE(testsupport::writeBytes(dir.file("d.txt"), "a1 E2\r\n3 \t\xe1x\r\n"));
    clsPDF pdf;
    EXPECT_EQ(pdf.strRegistroControl("A1", dir.file("d.txt")),
              QStringLiteral("ZKQCODIGOA1000000014000000002000000003000000002") + QString(50, ' ') + "ZKQ");
    EXPECT_EQ(pdf.strRegistroControl("A0", dir.file("d.txt")),
              QStringLiteral("ZKQCODIGOA0000000014") + QString(77, ' ') + "ZKQ");
    ASSERT_TRUE(testsupport::writeBytes(dir.file("empty.txt"), QByteArray()));
    EXPECT_EQ(pdf.strRegistroControl("A1", dir.file("empty.txt")),
              QStringLiteral("ZKQCODIGOA1") + QString(36, '0') + QString(50, ' ') + "ZKQ");
    EXPECT_TRUE(ui->calls().isEmpty());

    EXPECT_EQ(pdf.strRegistroControl("A1", dir.file("none.txt")), QString());
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes().at(0).text, "No se encuentra el archivo '" + dir.file("none.txt") + "'.");
    EXPECT_EQ(ui->boxes().at(0).title, "strRegistroControl");
}

TEST_F(Pdf417, DataFileOfABillionBytesGetsNoRecord)
{
    QFile big(dir.file("big.txt"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(1000000000));  // sparse: no disk used
    big.close();
    setting("Debug", "S");
    clsPDF pdf;
    pdf.strNF_Origen(dir.file("big.txt"));
    bool rc = false;
    EXPECT_FALSE(pdf.booGenerar(rc));
    EXPECT_TRUE(rc);
    EXPECT_EQ(ui->boxTexts(),
              QStringList({"Error de longitud en el área de datos al generar el registro de control.",
                           "No se pudo generar el registro de control del PDF"}));
    QStringList log;
    ASSERT_TRUE(platform::readTextLines(platform::windowsFolder() + "/Zkq.log", log));
    EXPECT_TRUE(log.contains("  Generación del RC: Error"));
    EXPECT_TRUE(log.contains("  Error: No se pudo comprimir correctamente el fichero."));
}

TEST_F(Pdf417, EightBlocksOfFiftyEightRowsReadBackByteForByte)
{
    const QByteArray data = dataFile(45, 7);
    ASSERT_TRUE(testsupport::writeBytes(dir.file("ZKQPDF.TXT"), data));
    clsPDF pdf;
    pdf.booBorrarBMPsCreados(false);
    pdf.intNum_Maximo_Bloques(8);
    pdf.intFormato(58);
    pdf.strNF_Origen(dir.file("ZKQPDF.TXT"));
    bool rc = false;
    ASSERT_TRUE(pdf.booGenerar(rc));
    EXPECT_TRUE(pdf.booGenerado());
    EXPECT_GE(pdf.intNum_Bloques(), 3);
    EXPECT_LE(pdf.intNum_Bloques(), 8);
    EXPECT_EQ(pdf.intError(), 0);
    EXPECT_EQ(pdf.strNF_Bloque(0), QString());
    EXPECT_EQ(pdf.strNF_Bloque(int16_t(pdf.intNum_Bloques() + 1)), QString());

    const QByteArray expanded = readBack(pdf);
    const QByteArray record = platform::encode(pdf.strRegistroControl("A1", dir.file("ZKQPDF.TXT")));
    ASSERT_EQ(record.size(), 100);
    EXPECT_EQ(expanded.left(100), record);
    EXPECT_TRUE(expanded.mid(100) == data);

    // Every block has the rows asked for (six pixels a row, plus the quiet
    // zone of two modules above and below).
    for (int i = 1; i <= pdf.intNum_Bloques(); ++i) {
        QImage image(pdf.strNF_Bloque(int16_t(i)));
        EXPECT_EQ(image.height(), 58 * 6 + 2 * 2 * 2) << i;
    }
    // What the run leaves behind: only the bitmaps.
    EXPECT_TRUE(ui->calls().isEmpty());
    QStringList blocks;
    for (int i = 1; i <= pdf.intNum_Bloques(); ++i) blocks << pdf.strNF_Bloque(int16_t(i));
    for (const QString& b : blocks) EXPECT_TRUE(QFileInfo::exists(b));
}

TEST_F(Pdf417, OneBlockOfTwentyFourRowsAndTheReaderOfTheRecord)
{
    const QByteArray data = dataFile(3, 3);
    ASSERT_TRUE(testsupport::writeBytes(dir.file("d115.txt"), data));
    setting("TipoRC", " a0 ");
    QStringList blocks;
    {
        clsPDF pdf;
        pdf.intNum_Maximo_Bloques(1);
        pdf.intFormato(24);
        pdf.strNF_Origen(dir.file("d115.txt"));
        bool rc = false;
        ASSERT_TRUE(pdf.booGenerar(rc));
        ASSERT_EQ(pdf.intNum_Bloques(), 1);
        const QByteArray expanded = readBack(pdf);
        EXPECT_EQ(expanded.left(11), QByteArray("ZKQCODIGOA0"));
        EXPECT_TRUE(expanded.mid(100) == data);

        // The file read back goes through the record reader.
        ASSERT_TRUE(testsupport::writeBytes(dir.file("back.txt"), expanded));
        QString out, code;
        EXPECT_TRUE(pdf.booExtraerRC(dir.file("back.txt"), out, code));
        EXPECT_EQ(code, "");
        EXPECT_TRUE(testsupport::readBytes(out) == data);
        blocks << pdf.strNF_Bloque(1);
    }
    // Released after a successful run with booBorrarBMPsCreados true: the
    // bitmaps are gone.
    EXPECT_FALSE(QFileInfo::exists(blocks.at(0)));
}

TEST_F(Pdf417, OneBlockCarriesTheMacroControlBlockAsASequenceDoes)
{
    // The same data as one block of 30 rows and as several of 6 rows: the
    // reader finds the sequence "1 of 1", with the file identification
    // that every block of the longer run carries.
    const QByteArray data = dataFile(2, 11);
    ASSERT_TRUE(testsupport::writeBytes(dir.file("d180.txt"), data));
    static const QRegularExpression sa(QStringLiteral("Structured Append: symbol (\\d+) of (\\d+) \\(parity/id: '(\\d+)'\\)"));
    QStringList ids;
    for (const int rows : {30, 6}) {
        clsPDF pdf;
        pdf.booBorrarBMPsCreados(false);
        pdf.intNum_Maximo_Bloques(8);
        pdf.intFormato(int16_t(rows));
        pdf.strNF_Origen(dir.file("d180.txt"));
        bool rc = false;
        ASSERT_TRUE(pdf.booGenerar(rc)) << rows;
        const int n = pdf.intNum_Bloques();
        EXPECT_EQ(n == 1, rows == 30) << n;
        for (int i = 1; i <= n; ++i) {
            const QString image = pdf.strNF_Bloque(int16_t(i));
            const QRegularExpressionMatch m = sa.match(zxingReport(image, QStringLiteral("PDF417")));
            ASSERT_TRUE(m.hasMatch()) << rows << " " << i;
            EXPECT_EQ(m.captured(1).toInt(), i);
            EXPECT_EQ(m.captured(2).toInt(), n);
            ids << m.captured(3);
            EXPECT_EQ(QImage(image).height(), rows * 6 + 2 * 2 * 2);
        }
        const QByteArray expanded = readBack(pdf);
        EXPECT_TRUE(expanded.mid(100) == data) << rows;
    }
    ASSERT_GE(ids.size(), 3);
    EXPECT_EQ(ids.count(ids.first()), ids.size()) << ids.join(' ').toStdString();
}

TEST_F(Pdf417, MoreBlocksThanAllowedAndTheErrorThatStays)
{
    ASSERT_TRUE(testsupport::writeBytes(dir.file("big.txt"), dataFile(30, 11)));
    ASSERT_TRUE(testsupport::writeBytes(dir.file("small.txt"), "0180 short\r\n"));
    clsPDF pdf;
    pdf.intNum_Maximo_Bloques(1);
    pdf.intFormato(24);
    pdf.strNF_Origen(dir.file("big.txt"));
    bool rc = false;
    EXPECT_FALSE(pdf.booGenerar(rc));
    EXPECT_EQ(pdf.intError(), 30);
    EXPECT_EQ(pdf.intNum_Bloques(), 0);

    pdf.strNF_Origen(dir.file("small.txt"));
    EXPECT_TRUE(pdf.booGenerar(rc));
    EXPECT_EQ(pdf.intError(), 30);  // nothing clears it
    EXPECT_EQ(pdf.intNum_Bloques(), 1);
}

TEST_F(Pdf417, RowsTheEncoderRefuses)
{
    ASSERT_TRUE(testsupport::writeBytes(dir.file("d.txt"), "0180\r\n"));
    setting("Debug", "S");
    clsPDF pdf;
    pdf.intFormato(2);
    pdf.strNF_Origen(dir.file("d.txt"));
    bool rc = false;
    EXPECT_FALSE(pdf.booGenerar(rc));
    EXPECT_EQ(pdf.intError(), 20);
    QStringList log;
    ASSERT_TRUE(platform::readTextLines(platform::windowsFolder() + "/Zkq.log", log));
    EXPECT_TRUE(log.contains("  Funcion SetupEncoder: Error"));
}

TEST_F(Pdf417, WithoutDataFileNothingHappens)
{
    clsPDF pdf;
    bool rc = false;
    EXPECT_FALSE(pdf.booGenerar(rc));
    EXPECT_TRUE(rc);
    EXPECT_FALSE(pdf.booIniciado());
    pdf.strNF_Origen("   ");
    EXPECT_FALSE(pdf.booIniciado());
    EXPECT_TRUE(ui->calls().isEmpty());
}

TEST_F(Pdf417, ARecordThatCannotBePutFirstStopsTheRun)
{
    // Symbols without their record would be taken for corrupt data: the run
    // must fail rather than encode the bare data file.
    ASSERT_TRUE(testsupport::writeBytes(dir.file("d.txt"), "0180 data\r\n"));
    setting("Debug", "S");
    clsPDF pdf;
    pdf.strNF_Origen(dir.file("d.txt"));
    const QByteArray tmp = qgetenv("TMPDIR");
    // A temporary "folder" that is a file: no temporary file can be made.
    ASSERT_TRUE(testsupport::writeBytes(dir.file("not-a-folder"), "x"));
    qputenv("TMPDIR", QFile::encodeName(dir.file("not-a-folder")));
    bool rc = false;
    const bool ok = pdf.booGenerar(rc);
    qputenv("TMPDIR", tmp);
    EXPECT_FALSE(ok);
    EXPECT_EQ(pdf.intNum_Bloques(), 0);
    // The temporary file that cannot be made, then the record that cannot
    // be written.
    ASSERT_EQ(ui->boxes().size(), 2);
    EXPECT_EQ(ui->boxes().at(1).title, "booAgregarRC");
    QStringList log;
    ASSERT_TRUE(platform::readTextLines(platform::windowsFolder() + "/Zkq.log", log));
    EXPECT_TRUE(log.contains("  Error: No se pudo agregar el RC al principio del fichero origen."));
    EXPECT_FALSE(log.contains("  Fichero comprimido correctamente."));
}

TEST_F(Pdf417, LogAndDebuggingCopiesOnlyWhenAsked)
{
    const QByteArray data("0180 ABC 123\r\n");
    ASSERT_TRUE(testsupport::writeBytes(dir.file("d.txt"), data));
    const QString sin = platform::stateFolder() + "/ZKQPDF_SIN_RC.TXT";
    const QString con = platform::stateFolder() + "/ZKQPDF_CON_RC.TXT";
    {
        clsPDF pdf;
        pdf.strNF_Origen(dir.file("d.txt"));
        bool rc = false;
        ASSERT_TRUE(pdf.booGenerar(rc));
    }
    EXPECT_FALSE(QFileInfo::exists(sin));
    EXPECT_FALSE(QFileInfo::exists(platform::windowsFolder() + "/Zkq.log"));

    setting("Debug", "s");
    setting("CopiaRC", "S");
    platform::ScopedClock clock(QDateTime(QDate(2015, 12, 31), QTime(23, 59, 58)));
    clsPDF pdf;
    pdf.strNF_Origen(dir.file("d.txt"));
    bool rc = false;
    ASSERT_TRUE(pdf.booGenerar(rc));
    EXPECT_TRUE(testsupport::readBytes(sin) == data);
    EXPECT_EQ(testsupport::readBytes(con).size(), data.size() + 100);
    QStringList log;
    ASSERT_TRUE(platform::readTextLines(platform::windowsFolder() + "/Zkq.log", log));
    const QStringList expectedStart{
        "Proceso de codificación iniciado a las 23:59:58 del día 31/12/2015.",
        "",
        "  Generación de registro de control (RC): Sí.",
        "  Tipo de RC: A1",
        "  Generación del RC: Ok",
        "  RC agregado correctamente.",
        "    Tamaño del fichero original:   14 bytes.",
        "    Tamaño del fichero nuevo:      114 bytes.",
        "    Diferencia:                    100 bytes.",
        "  Fichero comprimido correctamente."};
    EXPECT_EQ(log.mid(0, expectedStart.size()), expectedStart);
    EXPECT_TRUE(log.contains("  Funcion SetupEncoder: Ok"));
    EXPECT_TRUE(log.contains("  Funcion Codificación: Ok"));
    EXPECT_EQ(log.last(), "");
}

TEST_F(Pdf417, ExtractingTheRecordFindsEveryKindOfDamage)
{
    const QByteArray data("Vowels AEIOU and digits 12345\r\n");
    ASSERT_TRUE(testsupport::writeBytes(dir.file("d.txt"), data));
    clsPDF pdf;
    const QByteArray a1 = platform::encode(pdf.strRegistroControl("A1", dir.file("d.txt")));
    const QByteArray a0 = platform::encode(pdf.strRegistroControl("A0", dir.file("d.txt")));
    QByteArray vowelChanged = data;
    vowelChanged.replace("AEIOU", "AEIOX");

    struct Case {
        const char* name;
        QByteArray file;
        bool ok;
        QString code;
        int boxes;
    };
    const QList<Case> cases{
        {"short file", QByteArray("abc"), true, "", 0},
        {"no marker", QByteArray(120, 'x'), true, "", 0},
        {"lost byte", a1 + data.left(data.size() - 1), false, "L", 0},
        {"vowel changed A1", a1 + vowelChanged, false, "V", 0},
        {"vowel changed A0", a0 + vowelChanged, true, "", 0},
        {"unknown type", QByteArray(a1).replace(9, 2, "B7") + data, false, "F", 0},
        {"size not digits", QByteArray(a1).replace(11, 1, "x") + data, false, "F", 0},
        {"lower-case type", QByteArray(a1).replace(9, 2, "a1") + data, false, "V", 2},
    };
    for (const Case& c : cases) {
        ui->clear();
        ASSERT_TRUE(testsupport::writeBytes(dir.file("back.txt"), c.file));
        QString out, code;
        EXPECT_EQ(pdf.booExtraerRC(dir.file("back.txt"), out, code), c.ok) << c.name;
        EXPECT_EQ(code, c.code) << c.name;
        EXPECT_EQ(ui->boxes().size(), c.boxes) << c.name;
        // Without a record at the head, the whole file is the data.
        if (c.code.isEmpty() && c.file.left(9) != "ZKQCODIGO") {
            EXPECT_EQ(testsupport::readBytes(out), c.file) << c.name;
        }
    }

    ui->clear();
    QString out = "x", code = "x";
    EXPECT_FALSE(pdf.booExtraerRC(dir.file("missing.txt"), out, code));
    EXPECT_EQ(code, "-");
    EXPECT_EQ(out, "");
    EXPECT_EQ(ui->boxTexts(),
              QStringList{"No se encontró el fichero para extraer el RC: '" + dir.file("missing.txt") + "'."});
}
