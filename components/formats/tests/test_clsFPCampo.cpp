// A field of a custom format file: its section, its text in a line, key
// values, the judgement of values and its output text.

#include "FormatosPrueba.h"

#include "formats/clsFPCampo.h"

#include "platform/Profile.h"
#include "platform/Regional.h"
#include "platform/testsupport/TestFolders.h"

#include <gtest/gtest.h>

using formats::clsFPCampo;
using testsupport::TempDir;

namespace {

// A field of the given type, start and length.
clsFPCampo campo(const QString& tipo, int32_t inicio, int32_t longitud, bool obligatorio = false)
{
    clsFPCampo c;
    c.strNombre(QStringLiteral("Importe"));
    c.strTipo(tipo);
    c.lngPosicionInicial(inicio);
    c.lnglongitud(longitud);
    c.booObligatorio(obligatorio);
    return c;
}

void escribirIni(const QString& ruta, const QByteArray& texto)
{
    ASSERT_TRUE(testsupport::writeBytes(ruta, texto));
}

} // namespace

TEST(FPCampo, CampoNuevoGuardadoYLeido)
{
    platform::ScopedRecordingUi ui;
    TempDir dir;
    const QString ini = dir.file("f.ini");
    clsFPCampo nuevo;
    nuevo.strNombre(QStringLiteral("NIF"));
    ASSERT_TRUE(nuevo.booGuardar(ini, QStringLiteral("Formato03"), 12));
    EXPECT_EQ(nuevo.lngNumero(), 0);

    const QString seccion = QStringLiteral("Formato03_Campo12");
    EXPECT_EQ(platform::profile::keys(ini, seccion),
              QStringList({"NOMBRE", "OBLIGATORIO", "CLAVE", "DES_CAS", "DES_EUS", "TIPO", "P_INICIAL", "LONGITUD",
                           "LMAX", "VDEF", "IMPORTABLE", "MODIFICABLE", "TAG", "CONTADOR"}));
    auto leer = [&](const char* clave) { return platform::profile::readString(ini, seccion, clave, "?"); };
    EXPECT_EQ(leer("LMAX"), "-1");
    EXPECT_EQ(leer("IMPORTABLE"), "N");
    EXPECT_EQ(leer("MODIFICABLE"), "S");
    EXPECT_EQ(leer("P_INICIAL"), "0");
    EXPECT_EQ(leer("DES_EUS"), "@");
    EXPECT_EQ(leer("TIPO"), "TXT");

    clsFPCampo leido;
    ASSERT_TRUE(leido.booCargar(ini, QStringLiteral("Formato03"), 12));
    EXPECT_EQ(leido.strNombre(), "NIF");
    EXPECT_EQ(leido.lngLongitudMaxima(), -1);
    EXPECT_FALSE(leido.booImportable());
    EXPECT_TRUE(leido.booModificable());
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(FPCampo, ValoresAlCargar)
{
    platform::ScopedRecordingUi ui;
    TempDir dir;
    const QString ini = dir.file("f.ini");
    escribirIni(ini, "[F_Campo01]\r\nNOMBRE=A\r\n"
                     "[F_Campo02]\r\nNOMBRE=B\r\nTIPO=NUM\r\nVDEF=   \r\nOBLIGATORIO=s\r\nCLAVE=S\r\n"
                     "[F_Campo03]\r\nNOMBRE=C\r\nTIPO=num\r\nVDEF=7\r\n"
                     "[F_Campo04]\r\nNOMBRE=D\r\nTIPO=NUM\r\nVDEF=005\r\nCONTADOR=12ab\r\n"
                     "[F_Campo05]\r\nNOMBRE=E\r\nVDEF= abc \r\nCONTADOR=ab\r\nIMPORTABLE=N\r\n");
    clsFPCampo c[5];
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(c[i].booCargar(ini, "F", i + 1)) << i;

    // Absent keys.
    EXPECT_EQ(c[0].lngLongitudMaxima(), 0);
    EXPECT_TRUE(c[0].booImportable());
    EXPECT_TRUE(c[0].booModificable());
    EXPECT_EQ(c[0].strDescripcionEUS(), "@");
    EXPECT_EQ(c[0].strTipo(), "TXT");
    EXPECT_EQ(c[0].lngContador(), 0);
    // Flags: only exactly "S".
    EXPECT_FALSE(c[1].booObligatorio());
    EXPECT_TRUE(c[1].booClave());
    // Defaults become key values.
    EXPECT_EQ(c[1].strValorDefecto(), "0");
    EXPECT_EQ(c[2].strValorDefecto(), "");
    EXPECT_EQ(c[3].strValorDefecto(), "5");
    EXPECT_EQ(c[4].strValorDefecto(), "ABC");
    // The counter is read leniently.
    EXPECT_EQ(c[3].lngContador(), 12);
    EXPECT_EQ(c[4].lngContador(), 0);
    EXPECT_FALSE(c[4].booImportable());
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(FPCampo, NumeroQueNoEsNumeroFallaPeroSigueLeyendo)
{
    platform::ScopedRecordingUi ui;
    TempDir dir;
    const QString ini = dir.file("f.ini");
    escribirIni(ini, "[F_Campo01]\r\nNOMBRE=A\r\nP_INICIAL=x\r\nLONGITUD=4\r\nTAG=t\r\n");
    clsFPCampo c;
    EXPECT_FALSE(c.booCargar(ini, "F", 1));
    EXPECT_EQ(c.lnglongitud(), 4);
    EXPECT_EQ(c.strTag(), "t");
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, "Cargar campo de formato personalizado");
    EXPECT_EQ(ui->boxes()[0].text, "No coinciden los tipos");
}

TEST(FPCampo, GuardarEnCarpetaQueNoExisteFalla)
{
    platform::ScopedRecordingUi ui;
    TempDir dir;
    clsFPCampo c;
    c.strNombre(QStringLiteral("A"));
    EXPECT_FALSE(c.booGuardar(dir.file("no/existe/f.ini"), "Formato01", 1));
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, "Guardar campo de formato personalizado");
}

TEST(FPCampo, TextoDelCampoEnLaLinea)
{
    const struct {
        int32_t inicio, longitud;
        QString linea, esperado;
    } casos[] = {
        {8, 5, "1234567890", "890"},
        {8, 5, "1234567", ""},
        {8, 5, "12345678", "8"},
        {1, 3, " 2 4", " 2 "},
        {1, 0, "1234", ""},
        {0, 3, "1234", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(campo("TXT", c.inicio, c.longitud).strExtraerValor(c.linea), c.esperado) << c.inicio << "," << c.longitud;
}

TEST(FPCampo, ValorClave)
{
    platform::ScopedDecimalSeparator coma(QStringLiteral(","));
    EXPECT_EQ(campo("NUM", 1, 3).strValorClave("005"), "5");
    EXPECT_EQ(campo("NUM", 1, 3).strValorClave("  5"), "5");
    EXPECT_EQ(campo("NUM", 1, 3).strValorClave(""), "0");
    EXPECT_EQ(campo("NUM", 1, 3).strValorClave("1 2x"), "12");
    EXPECT_EQ(campo("NUM", 1, 3).strValorClave("1.5"), "1,5");
    EXPECT_EQ(campo("TXT", 1, 3).strValorClave(" abc "), "ABC");
    EXPECT_EQ(campo("txt", 1, 3).strValorClave("abc"), "");
}

TEST(FPCampo, JuicioDeValores)
{
    const struct {
        const char* tipo;
        const char* valor;
        bool obligatorio, tipoErroneo;
    } casos[] = {
        // Only the digits before the first other character count, so " 1"
        // is empty as well as of the wrong type.
        {"NUM", "", true, false},   {"NUM", "000", true, false}, {"NUM", "a1", true, true},
        {"NUM", " 1", true, true},  {"NUM", "-1", true, true},  {"NUM", "12", false, false},
        {"NUM", "10a", false, true}, {"NUM", "0a", true, true},  {"TXT", "", true, false},    {"TXT", "   ", false, false},
        {"X", "", false, false},
    };
    for (const auto& c : casos) {
        bool obligatorio = true, tipoErroneo = true;
        const bool correcto = campo(c.tipo, 1, 3, true).booValidar(c.valor, obligatorio, tipoErroneo);
        EXPECT_EQ(obligatorio, c.obligatorio) << c.tipo << " '" << c.valor << "'";
        EXPECT_EQ(tipoErroneo, c.tipoErroneo) << c.tipo << " '" << c.valor << "'";
        EXPECT_EQ(correcto, !c.obligatorio && !c.tipoErroneo) << c.tipo << " '" << c.valor << "'";
    }
    // Not mandatory: an empty value passes.
    bool obligatorio = true, tipoErroneo = true;
    EXPECT_TRUE(campo("NUM", 1, 3).booValidar("", obligatorio, tipoErroneo));
}

TEST(FPCampo, TextoDeSalida)
{
    platform::ScopedRecordingUi ui;
    const struct {
        const char* tipo;
        QVariant valor;
        const char* esperado;
    } casos[] = {
        {"NUM", "123", "00123"},     {"NUM", "1234567", "34567"}, {"NUM", " 42 ", "00042"},
        {"NUM", 7, "00007"},         {"TXT", "ab", "ab   "},      {"TXT", "abcdefg", "abcde"},
        {"TXT", "  ab  ", "ab   "},  {"NUM", QVariant(), "00000"}, {"TXT", QVariant(), "     "},
        {"OTRO", "abcdefg", "abcdefg"},
    };
    for (const auto& c : casos) {
        common::Coleccion valores;
        if (c.valor.isValid()) valores.add(c.valor, QStringLiteral("IMPORTE"));
        EXPECT_EQ(campo(c.tipo, 1, 5).strObtenerValorSalida(valores), c.esperado) << c.tipo << " " << c.esperado;
    }
    EXPECT_TRUE(ui->boxes().isEmpty());

    // A decimal comma: told, and only the digits before it are used.
    common::Coleccion valores;
    valores.add(QStringLiteral("12,5"), QStringLiteral("importe"));
    EXPECT_EQ(campo("NUM", 1, 5).strObtenerValorSalida(valores), "00012");
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, "Fichero con Formato Personalizado");
    EXPECT_EQ(ui->boxes()[0].text, "Intenta asignar un valor no numérico '12,5' al campo 'Importe'.\r\n"
                                   "El valor que será asignado será: '12'");
}

TEST(FPCampo, DatosDelCampo)
{
    clsFPCampo c = campo("NUM", 4, 6, true);
    c.strDescripcionCAS(QStringLiteral("Importe total"));
    c.strValorDefecto(QStringLiteral("0"));
    common::Coleccion datos;
    datos.add(QStringLiteral("previo"));
    c.ObtenerDatosCampo(datos);
    ASSERT_EQ(datos.count(), 12);
    const QVariantList esperado = {4, 9, 6, "NUM", "0", "Importe", "Importe total", true, false, 6,
                                   "IMPORTACION_OCULTO"};
    for (int i = 0; i < 11; ++i) EXPECT_EQ(datos[i + 2], esperado[i]) << i;
    c.booImportable(true);
    datos.clear();
    c.ObtenerDatosCampo(datos);
    EXPECT_EQ(datos[11].toString(), "");
}
