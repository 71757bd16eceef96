// Tag-driven adjustments of a data-file record's values.

#include "CarpetaPrograma.h"

#include "shell/Registros.h"

#include "objects/clsgestorObjetos.h"
#include "platform/RecordingUi.h"
#include "platform/SqlEngine.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace MAIN = shell::TRV180_MAIN;

namespace {

class Etiquetas : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString bd = dir.file("def.db");
        ASSERT_TRUE(QFile::copy(QDir(CarpetaPrograma::carpetaBuild()).filePath("TRV180R15.MDB"), bd));
        QFile(bd).setPermissions(QFile(bd).permissions() | QFile::WriteOwner);
        platform::sql::Database db;
        ASSERT_TRUE(db.open(bd, platform::sql::OpenMode::Shared));
        const char* filas[][5] = {
            // campo, contador, tipo, tipo dato, tag
            {"IMPORTE", "401", "CUR", "IMPORTE", "imp, c12"}, {"NEGATIVO", "402", "CUR", "IMPORTE", "IMP"},
            {"CERO", "403", "CUR", "IMPORTE", "IMP"},         {"NOMBRE", "404", "STR", "TEXTO", "C, X12, PROTEGIDO"},
            {"DUP1", "405", "STR", "TEXTO", "C20"},           {"DUP2", "406", "STR", "TEXTO", "C20"},
            {"SINCONT", "0", "STR", "TEXTO", "C30"},
        };
        int orden = 0;
        for (const auto& f : filas)
            ASSERT_TRUE(db.exec("INSERT INTO OBJETOS (OBJETO, ORDEN, CAMPO, NUM, LON_EXT, LON_SAL, DECIMALES, CONTADOR, "
                                "CONTADOR_ALTERNATIVO, TIPO, TIPO_DATO, TAG, OBLIGATORIO, ADMITE_NEG, DES_CAS, DES_EUS, "
                                "PARTIDA) VALUES ('PRU', ?, ?, 13, 13, 13, 2, ?, 0, ?, ?, ?, 'N', 'S', 'x', 'x', 0)",
                                {++orden, f[0], QString(f[1]).toInt(), f[2], f[3], f[4]}))
                << db.lastError().message.toStdString();
        ASSERT_TRUE(objetos.booCargarGestorObjetos(db, "OBJETOS"));
        valores.add(QString("1234.50"), "K_401");
        valores.add(QString("-1234.50"), "K_402");
        valores.add(QString("0"), "K_403");
        valores.add(QString("ZELVORA"), "K_404");
        valores.add(QString("PRIMERO"), "K_405");
        valores.add(QString("SEGUNDO"), "K_406");
    }
    testsupport::TempDir dir;
    objects::clsgestorObjetos objetos;
    common::Coleccion valores;
    platform::ScopedRecordingUi ui;
};

} // namespace

TEST_F(Etiquetas, ImportesYCopias)
{
    MAIN::ConvertirImportes(objetos, valores, "PRU");
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
    EXPECT_EQ(valores.item("K_401").toString(), "123450");
    EXPECT_EQ(valores.item("K_402").toString(), "-123450");
    EXPECT_EQ(valores.item("K_403").toString(), "0");
    EXPECT_EQ(valores.item("K_404").toString(), "ZELVORA");

    // DUP1 and DUP2 both copy to 20: the second is a clash that fails the
    // record, and the first value stays.
    EXPECT_FALSE(MAIN::AgregarDatosDuplicados(objetos, valores, "PRU"));
    EXPECT_EQ(valores.item("K_12").toString(), "123450");
    EXPECT_EQ(valores.item("K_20").toString(), "PRIMERO");
    EXPECT_FALSE(valores.contains("K_0"));
    EXPECT_FALSE(valores.contains("K_30"));
    ASSERT_EQ(ui->boxes().size(), 2);
    EXPECT_EQ(ui->boxes().at(0).title, "Agregar Datos Duplicados");
    EXPECT_EQ(ui->boxes().at(1).text, "PRU:DUP2 -> K_20(SEGUNDO)");
}

TEST_F(Etiquetas, SinChoqueElRegistroVale)
{
    common::Coleccion v;
    v.add(QString("10.05"), "K_401");
    v.add(QString("7"), "K_402");
    v.add(QString("0"), "K_403");
    v.add(QString("X"), "K_404");
    v.add(QString("A"), "K_405");
    v.add(QString("B"), "K_406");
    v.add(QString("ya"), "K_12");
    // A copy onto a position that already holds a value is refused too.
    MAIN::ConvertirImportes(objetos, v, "PRU");
    EXPECT_FALSE(MAIN::AgregarDatosDuplicados(objetos, v, "PRU"));
    EXPECT_EQ(v.item("K_12").toString(), "ya");
    EXPECT_EQ(v.item("K_401").toString(), "1005");
}
