// Names of the Internet file and the PDF document.

#include "submission/NombresFichero.h"

#include "platform/Clock.h"
#include "platform/RecordingUi.h"
#include "platform/testsupport/TestFolders.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace submission;

namespace {

// Creates an empty file at the path, or empties the one already there, so that a name counts as
// taken. The helper returns void because ASSERT_TRUE needs it, and a failed open ends only this
// helper: the calling test goes on with the file missing.
void tocar(const QString& ruta) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

} // namespace

TEST(NombresFichero, TablaDeEjemplos) {
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    const QString s = dir.path();
    struct Caso {
        bool pdf;
        // The year is padded to four digits (15 gives 0015) and the period to two. One declaration
        // with a number gives "i" and the declarant, while 0, -4 or 37 declarations without one
        // give "c" and a running number. At most eight characters of the cleaned number remain: "
        // 12345678z " gives 12345678, "A1234" stays whole.
        int16_t ejercicio;
        const char* periodicidad;
        int16_t periodo;
        int32_t declaraciones;
        const char* nif;
        const char* modelo;
        bool colectiva;
        const char* esperado;
    } casos[] = {
        {false, 2015, "a", 0, 1, " 12345678z ", "180", false, "2015A00i12345678.180"},
        {false, 2015, "A", 0, 37, "", "180", false, "2015A00cE000001.180"},
        {false, 2016, "T", 3, 1, "X1234567L", "115", false, "2016T03iX1234567.115"},
        {true, 2016, "M", 11, 1, "X1234567L", "115", false, "2016M11iX1234567_115.PDF"},
        {true, 2016, "M", 11, 12, "", "10I", true, "10I_E000001.PDF"},
        {false, 15, "S", 2, 0, "", " 180 ", false, "0015S02cE000001.180"},
        {false, 2015, "m", 3, -4, "", "180", false, "2015M03cE000001.180"},
        // A stored number with blanks and separators: capitals and digits only.
        {false, 2015, "A", 0, 1, "b-12 345/67", "180", false, "2015A00iB1234567.180"},
        {false, 2015, "A", 0, 1, "A1234", "180", false, "2015A00iA1234.180"},
        {true, 2015, "A", 0, 1, " x12.345 ", "10I", true, "10I_X12345.PDF"},
    };
    for (const Caso& c : casos) {
        // The PDF call gets the folder with its closing slash and the Internet call without it,
        // yet both must come back with a single separator before the name.
        const QString r = c.pdf ? strNombreFicheroPDF(c.ejercicio, QString::fromLatin1(c.periodicidad), c.periodo,
                                                      c.declaraciones, QString::fromLatin1(c.nif),
                                                      QString::fromLatin1(c.modelo), s + "/", c.colectiva,
                                                      QStringLiteral("10I"))
                                : strNombreFicheroInternet(c.ejercicio, QString::fromLatin1(c.periodicidad), c.periodo,
                                                           c.declaraciones, QString::fromLatin1(c.nif),
                                                           QString::fromLatin1(c.modelo), s);
        EXPECT_EQ(r, s + "/" + QString::fromLatin1(c.esperado)) << c.esperado;
    }
    // Odd blanks, small letters, year 15 and zero or negative counts are put right silently; a box
    // here would mean that one of them is now treated as a user's mistake.
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join('\n').toStdString();
    // No folder: the name alone.
    EXPECT_EQ(strNombreFicheroInternet(2015, "A", 0, 1, "12345678Z", "180", QString()),
              QStringLiteral("2015A00i12345678.180"));
}

TEST(NombresFichero, CorreccionesConSuAviso) {
    // A year outside the accepted range is replaced by the clock's year, so the clock has to stand
    // still at 2016 for the first two rows.
    platform::ScopedClock reloj(QDateTime(QDate(2016, 5, 4), QTime(10, 0)));
    struct Caso {
        int16_t ejercicio;
        const char* periodicidad;
        int16_t periodo;
        const char* nombre;
        const char* aviso;  // empty: none
    } casos[] = {
        {10000, "A", 0, "2016A00c", "Ejercicio incorrecto '10000' se asume '2016'"},
        {-1, "A", 0, "2016A00c", "Ejercicio incorrecto '-1' se asume '2016'"},
        {2015, "Q", 7, "2015X07c", "Periodicidad para el nombre del fichero de internet incorrecta: 'Q'"},
        {2015, "M", 13, "2015M00c", "Número de periodo erróneo '13' se asume 0"},
        {2015, "M", 0, "2015M00c", "Número de periodo erróneo '0' para una periodicidad 'M'.(Se asume 0)."},
        {2015, "T", 5, "2015T00c", "Número de periodo erróneo '5' para una periodicidad 'T'.(Se asume 0)."},
        {2015, "S", 3, "2015S00c", "Número de periodo erróneo '3' para una periodicidad 'S'.(Se asume 0)."},
        {2015, "A", 4, "2015A00c", ""},
    };
    for (const Caso& c : casos) {
        // A new recorder for each row keeps the boxes of one case out of the next one's count.
        platform::ScopedRecordingUi ui;
        // Two declarations and no number make every name collective, so the table holds just the
        // part up to "c". Period 13 must give one box: it becomes 0 without the second warning
        // that a typed 0 gets for "M" in the row below it.
        const QString r = strNombreFicheroInternet(c.ejercicio, QString::fromLatin1(c.periodicidad), c.periodo, 2,
                                                   QString(), "180", QString());
        EXPECT_EQ(r, QString::fromLatin1(c.nombre) + "E000001.180") << c.nombre;
        // Comparing whole lists checks the text and the number of boxes together; an empty warning
        // stands for an empty list.
        const QStringList esperado =
            *c.aviso ? QStringList{QString::fromUtf8(c.aviso)} : QStringList{};
        EXPECT_EQ(ui->boxTexts(), esperado) << c.nombre;
        for (const auto& b : ui->boxes()) EXPECT_EQ(b.buttons, platform::MsgButtons::Ok);
    }
}

TEST(NombresFichero, NuncaDevuelveUnFicheroQueExiste) {
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    const QString s = dir.path();
    tocar(s + "/2015A00cE000001.180");
    tocar(s + "/2015A00cE000002.180");
    // The running number starts at 1 and has nothing to do with the 37 declarations: 000001 and
    // 000002 are taken, so 000003 comes out.
    EXPECT_EQ(strNombreFicheroInternet(2015, "A", 0, 37, "", "180", s), s + "/2015A00cE000003.180");

    // One return whose name is taken keeps the declarant and gets a number.
    tocar(s + "/2015A00i12345678.180");
    EXPECT_EQ(strNombreFicheroInternet(2015, "A", 0, 1, "12345678Z", "180", s), s + "/2015A00i12345678_000001.180");
    tocar(s + "/10I_X1.PDF");
    EXPECT_EQ(strNombreFicheroPDF(2015, "A", 0, 1, "x1", "10I", s, true, "10I"), s + "/10I_X1_000001.PDF");

    // Every number taken: no name, and the user is told.
    for (int n = 1; n <= kMaximoNumeroFichero; ++n)
        tocar(s + QStringLiteral("/2016T01cE%1.115").arg(n, 6, 10, QLatin1Char('0')));
    // Drops whatever was recorded before, so the count below belongs to the last call alone.
    ui->clear();
    EXPECT_EQ(strNombreFicheroInternet(2016, "T", 1, 3, "", "115", s), QString());
    ASSERT_EQ(ui->boxTexts().size(), 1);
    EXPECT_TRUE(ui->boxTexts().first().startsWith("No queda ningún nombre libre"));
}
