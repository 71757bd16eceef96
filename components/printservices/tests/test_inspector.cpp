#include "BasePrueba.h"

#include "printservices/clsInspectorFicheros.h"

#include <gtest/gtest.h>

using printservices::clsInspectorFicheros;

namespace {

QString fichero(const testsupport::TempDir& dir, const QString& nombre, const QByteArray& contenido)
{
    const QString ruta = dir.file(nombre);
    EXPECT_TRUE(testsupport::writeBytes(ruta, contenido));
    return ruta;
}

// A form-180 data file: one "1" record and n - 1 "2" records.
QByteArray datos180(int registros)
{
    QByteArray b = "1180DECLARANTE\r\n";
    b.reserve(registros * 20);
    for (int i = 1; i < registros; ++i) b += "2180PERCEPTOR\r\n";
    return b;
}

TEST(Inspector, PresetAnswersAtTheThresholdBoundary)
{
    testsupport::TempDir dir;
    clsInspectorFicheros ins;
    const QString justo = fichero(dir, "A.TXT", datos180(50000));
    EXPECT_FALSE(ins.booCalculoGeneral_MarcaH(justo, 0));
    EXPECT_EQ(ins.lngRegistrosProcesados(), 50000);
    // Blank lines and records "6"/"8" never count, the file's end needs no line end.
    const QString uno = fichero(dir, "B.TXT", "\r\n  6X\r\n" + datos180(50001) + "8Z\r\n\r\n2LAST");
    EXPECT_TRUE(ins.booCalculoGeneral_MarcaH(uno, -5));
    EXPECT_EQ(ins.lngRegistrosProcesados(), 50001);
    EXPECT_TRUE(ins.booCalculoGeneral_MarcaH(justo, 10));
    EXPECT_EQ(ins.lngRegistrosProcesados(), 11);
}

TEST(Inspector, RulesOfTheReading)
{
    testsupport::TempDir dir;
    platform::ScopedRecordingUi ui;
    clsInspectorFicheros ins;
    EXPECT_FALSE(ins.booCalculoGeneral_MarcaH(fichero(dir, "C.TXT", "0CABECERA\r\n1X\r\n2X\r\n"), 1));
    EXPECT_EQ(ins.lngRegistrosProcesados(), 0);
    EXPECT_FALSE(ins.booCalculoGeneral_MarcaH(fichero(dir, "D.TXT", "\r\n8X\r\n2X\r\n1X\r\n"), 1));
    EXPECT_EQ(ins.lngRegistrosProcesados(), 1);
    // Leading blanks and lower case: "  1x" is of type "1"; CR alone ends a line too.
    EXPECT_TRUE(ins.booCalculoGeneral_MarcaH(fichero(dir, "E.TXT", "  1x\r2\n3\r\n"), 2));
    EXPECT_EQ(ins.lngRegistrosProcesados(), 3);

    // A missing file: false at once, the count kept, no box.
    EXPECT_FALSE(ins.booProcesarFichero(dir.file("NO.TXT"), 0));
    EXPECT_EQ(ins.lngRegistrosProcesados(), 3);
    EXPECT_TRUE(ui->boxes().isEmpty());

    // No rules, no maximum: every line counts, empty ones too.
    ins.Clear();
    EXPECT_TRUE(ins.booProcesarFichero(fichero(dir, "F.TXT", "a\r\n\r\n \r\n0b\r\n"), 0));
    EXPECT_EQ(ins.lngRegistrosProcesados(), 4);
    ins.AgregarTipoRegistroIgnorable(" ab ");
    ins.AgregarTipoRegistroExcluyente("z");
    EXPECT_FALSE(ins.booProcesarFichero(fichero(dir, "G.TXT", "ABC\r\na\r\nZ9\r\nq\r\n"), 0));
    EXPECT_EQ(ins.lngRegistrosProcesados(), 1);
}

TEST(Marcas, StatisticsMark)
{
    const printservices::clsMarcasEspeciales m;
    struct Caso {
        bool zkq;
        QString origen;
        bool importado;
        QString marca;
    } casos[] = {
        {false, "C", true, "M"}, {false, "", false, "M"}, {true, "C", true, "U"},  {true, " c ", false, "V"},
        {true, "I", true, "W"},  {true, "", false, "X"},  {true, "CC", false, "X"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(m.strMarcaEstadistica(c.zkq, c.origen, c.importado), c.marca) << c.origen.toStdString();
}

} // namespace
