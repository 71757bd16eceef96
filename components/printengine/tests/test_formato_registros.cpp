// Fixed-width records defined by rows: fitting, cutting, identifying and
// generating records, and the byte-range copy of the container.

#include "platform/RecordingUi.h"
#include "platform/TextCodec.h"
#include "platform/testsupport/TestFolders.h"
#include "printengine/BFG_FOR_FIC.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace printengine::BFG_FOR_FIC;

namespace {

TEST(FormatoRegistros, FittingAndCuttingFields)
{
    struct Ajuste {
        const char* tipo;
        int32_t longitud;
        const char* valor;
        const char* ajustado;
        bool cabe;  // written as it is, without losing anything
    } ajustes[] = {
        {"NUM", 6, "1.234", "001234", false}, {"NUM", 6, "-42", "000042", false}, {"NUM", 5, "1234567", "34567", false},
        {"NUM", 6, "42", "000042", true},     {"TXT", 5, "  abc ", "abc  ", true}, {"TXT", 5, "abcdefgh", "abcde", false},
        {"TXT", 0, " abc ", "abc", true},     {"NUM", 0, "a1b2", "12", false},      {"NUM", 3, "", "000", true},
    };
    for (const auto& a : ajustes) {
        Campo c;
        c.CPO_TIP = QString::fromLatin1(a.tipo);
        c.CPO_LON = a.longitud;
        EXPECT_EQ(strValorCampo(c, QString::fromLatin1(a.valor)), QString::fromLatin1(a.ajustado)) << a.valor;
        EXPECT_EQ(booValorCabe(c, QString::fromLatin1(a.valor)), a.cabe) << a.valor;
    }

    struct Corte {
        int32_t inicio, longitud;
        const char* texto;
        const char* valor;
    } cortes[] = {{4, 3, "ABCDE", "DE"}, {4, 3, "ABC", ""}, {11, 0, "0123456789  libre hasta el final del texto ", "libre hasta el final del texto"}};
    for (const auto& k : cortes) {
        Campo c;
        c.CPO_LON = k.longitud;
        c.POS_INI = k.inicio;
        c.POS_FIN = k.inicio + k.longitud - 1;
        EXPECT_EQ(strExtraerCampoRegistro(QString::fromLatin1(k.texto), c), QString::fromLatin1(k.valor)) << k.texto;
    }
}

TEST(FormatoRegistros, RecordsAreIdentifiedGeneratedAndRefusedWhenAValueDoesNotFit)
{
    platform::ScopedRecordingUi ui;
    FormatoPtr f = colNuevoFormato(QStringLiteral(" zkq "));
    RegistroPtr a = colNuevoRegistro(QStringLiteral("a"));
    RegistroPtr b = colNuevoRegistro(QStringLiteral("B"));
    ASSERT_TRUE(booAgregarRegistro(f, a));
    ASSERT_TRUE(booAgregarRegistro(f, b));
    EXPECT_FALSE(booAgregarRegistro(f, colNuevoRegistro(QStringLiteral("A"))));
    ASSERT_TRUE(colNuevoCampo(QStringLiteral("tipo"), QStringLiteral("TXT"), QStringLiteral("ra"), 3, true, a));
    ASSERT_TRUE(colNuevoCampo(QStringLiteral("n"), QStringLiteral("num"), QString(), 2, false, a));
    ASSERT_TRUE(colNuevoCampo(QStringLiteral("texto"), QStringLiteral("TXT"), QString(), 10, false, a));
    EXPECT_FALSE(colNuevoCampo(QStringLiteral("TEXTO"), QStringLiteral("TXT"), QString(), 1, false, a));
    ASSERT_TRUE(colNuevoCampo(QStringLiteral("tipo"), QStringLiteral("TXT"), QStringLiteral("R"), 1, true, b));
    ASSERT_TRUE(colNuevoCampo(QStringLiteral("resto"), QStringLiteral("TXT"), QString(), 0, false, b));
    ObtenerValoresCalculados(f);
    EXPECT_EQ(a->REG_LONGITUD, 15);
    EXPECT_EQ(a->REG_CPOS[2]->POS_INI, 6);
    EXPECT_EQ(a->REG_CPOS[2]->POS_FIN, 15);
    EXPECT_EQ(ui->boxes().size(), 2);  // the two names given twice

    common::Coleccion valores;
    valores.add(7, QStringLiteral("N"));
    valores.add(QStringLiteral("hola"), QStringLiteral("Texto"));
    const QString texto = strGenerarRegistro(colRegistroFormato(f, QStringLiteral(" a ")), valores);
    EXPECT_EQ(texto, QStringLiteral("RA 07hola      "));
    struct Identificacion {
        QString texto;
        const char* registro;
    } casos[] = {{texto, "A"}, {QStringLiteral("RB cualquier"), "B"}, {QStringLiteral("ra 07"), ""}, {QStringLiteral("X"), ""}};
    for (const auto& c : casos) {
        QString nombre;
        EXPECT_EQ(booIdentificarRegistro(f, c.texto, nombre), *c.registro != 0) << c.texto.toStdString();
        EXPECT_EQ(nombre, QString::fromLatin1(c.registro));
    }
    const auto leidos = colValoresRegistro(texto, a);
    EXPECT_EQ(leidos->item(QStringLiteral("texto")).toString(), QStringLiteral("hola"));
    EXPECT_EQ(leidos->item(QStringLiteral("N")).toString(), QStringLiteral("07"));

    // A missing value: two boxes, then blanks in its place.
    ui->clear();
    common::Coleccion sinTexto;
    sinTexto.add(7, QStringLiteral("N"));
    EXPECT_EQ(strGenerarRegistro(a, sinTexto), QStringLiteral("RA 07          "));
    ASSERT_EQ(ui->boxes().size(), 2);
    EXPECT_EQ(ui->boxTexts()[1], QStringLiteral("No se pudo recuperar el valor del campo 'TEXTO'."));
    // A value that would be cut or lose its sign is refused, naming its field.
    for (const QString& n : {QStringLiteral("123"), QStringLiteral("-1")}) {
        ui->clear();
        common::Coleccion malos;
        malos.add(n, QStringLiteral("N"));
        malos.add(QStringLiteral("x"), QStringLiteral("TEXTO"));
        EXPECT_EQ(strGenerarRegistro(a, malos), QString());
        ASSERT_EQ(ui->boxes().size(), 1);
        EXPECT_TRUE(ui->boxTexts()[0].contains(QStringLiteral("'N'"))) << ui->boxTexts()[0].toStdString();
    }
}

TEST(FormatoRegistros, ByteRangesAreCopiedWholeOrNotAtAll)
{
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    QByteArray datos;
    for (int i = 0; i < 20000; ++i) datos += char(i * 7 % 256);
    const QString fuente = dir.file(QStringLiteral("fuente.bin"));
    testsupport::writeBytes(fuente, datos);
    struct Caso {
        int64_t inicio, longitud;
        bool ok;
    } casos[] = {{101, 12345, true}, {1, 10000, true}, {20001, 0, true}, {1, 20000, true}, {15000, 5002, false}, {0, 5, false}};
    for (const auto& c : casos) {
        QString destino;
        EXPECT_EQ(booExtraerCadenadeFichero(fuente, c.inicio, c.longitud, destino, true), c.ok) << c.inicio;
        EXPECT_TRUE(QFileInfo(destino).fileName().startsWith(QStringLiteral("ZKQ")));
        const QByteArray esperado = c.ok ? datos.mid(c.inicio - 1, c.longitud) : QByteArray();
        EXPECT_EQ(testsupport::readBytes(destino), esperado) << c.inicio;
        QString texto;
        EXPECT_EQ(booExtraerCadenadeFichero(fuente, c.inicio, c.longitud, texto, false), c.ok);
        if (c.ok) {
            EXPECT_EQ(texto.size(), c.longitud);
            EXPECT_TRUE(platform::encode(texto) == datos.mid(c.inicio - 1, c.longitud)) << c.inicio;
        }
    }
    // A text is read in the system's ANSI page.
    const QString ansi = QString::fromUtf8("Año 2015: 12,50 € — «Ibáñez»");
    testsupport::writeBytes(fuente, "XX" + platform::encode(ansi) + "YY");
    QString texto;
    EXPECT_TRUE(booExtraerCadenadeFichero(fuente, 3, ansi.size(), texto, false));
    EXPECT_EQ(texto, ansi);
    QString nada;
    EXPECT_FALSE(booExtraerCadenadeFichero(dir.file(QStringLiteral("falta.bin")), 1, 1, nada, false));
}

} // namespace
