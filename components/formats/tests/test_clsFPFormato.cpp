// A record type of a custom format file: its section, derived data,
// identification of lines, values of a line and their validation.

#include "CamposFPPrueba.h"
#include "FormatosPrueba.h"

#include "formats/clsFPFormato.h"

#include "platform/Profile.h"
#include "platform/testsupport/TestFolders.h"

#include <gtest/gtest.h>

using formats::clsFPCampo;
using formats::clsFPFormato;
using formats::FPCampoPtr;
using testsupport::TempDir;

namespace {

using pruebas::campo;

FPCampoPtr clave(const QString& nombre, const QString& tipo, int32_t inicio, int32_t longitud, const QString& valor)
{
    FPCampoPtr c = campo(nombre, tipo, inicio, longitud);
    c->booClave(true);
    c->strValorDefecto(valor);
    return c;
}

void agregar(clsFPFormato& f, const FPCampoPtr& c)
{
    ASSERT_TRUE(f.colCampos().add(c, c->strNombre()));
}

} // namespace

TEST(FPFormato, SeccionesPorDefectoYLongitud)
{
    platform::ScopedRecordingUi ui;
    TempDir dir;
    const QString ini = dir.file("f.ini");
    ASSERT_TRUE(testsupport::writeBytes(ini, "[Formato07]\r\nNOMBRE=R1\r\n"
                                             "[Formato12]\r\nNOMBRE=R2\r\nNUM_CAMPOS=2\r\n"
                                             "[Formato12_Campo01]\r\nNOMBRE=A\r\nP_INICIAL=1\r\nLONGITUD=3\r\n"
                                             "[Formato12_Campo02]\r\nNOMBRE=B\r\nP_INICIAL=10\r\nLONGITUD=5\r\n"));
    clsFPFormato sinCampos;
    ASSERT_TRUE(sinCampos.booCargar(ini, 7));
    EXPECT_EQ(sinCampos.strClaveFormatoINI(), "Formato07");
    EXPECT_EQ(sinCampos.strDescripcionEUS(), "@");
    EXPECT_EQ(sinCampos.colCampos().count(), 0);
    EXPECT_EQ(sinCampos.lnglongitud(), 0);

    clsFPFormato f;
    ASSERT_TRUE(f.booCargar(ini, 12));
    EXPECT_EQ(f.strNombre(), "R2");
    EXPECT_EQ(f.lnglongitud(), 14);
    EXPECT_EQ(f.colCampos()["b"]->lngNumero(), 2);
    EXPECT_TRUE(ui->boxes().isEmpty());

    f.lngNumero(100);
    EXPECT_EQ(f.strClaveFormatoINI(), "Formato100");
}

TEST(FPFormato, CamposRepetidosOSinSeccion)
{
    platform::ScopedRecordingUi ui;
    TempDir dir;
    const QString ini = dir.file("f.ini");
    ASSERT_TRUE(testsupport::writeBytes(ini, "[Formato01]\r\nNOMBRE=R1\r\nNUM_CAMPOS=3\r\n"
                                             "[Formato01_Campo01]\r\nNOMBRE=Nif\r\n"
                                             "[Formato01_Campo02]\r\nNOMBRE=NIF\r\n"
                                             "[Formato01_Campo03]\r\nNOMBRE=Otro\r\n"));
    clsFPFormato f;
    EXPECT_FALSE(f.booCargar(ini, 1));
    ASSERT_EQ(f.colCampos().count(), 2);
    EXPECT_EQ(f.colCampos().keyAt(1), "Nif");
    EXPECT_EQ(f.colCampos().keyAt(2), "Otro");
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, "Cargar Formato Personalizado");
    EXPECT_EQ(ui->boxes()[0].text, "Esta clave ya está asociada a un elemento de esta colección");

    // A count far beyond the sections the file holds: section 4 could be
    // there and fails nameless; beyond the file's 4 sections one failure
    // ends the walk.
    ui->clear();
    ASSERT_TRUE(platform::profile::writeString(ini, "Formato01", "NUM_CAMPOS", "2000000000"));
    clsFPFormato grande;
    EXPECT_FALSE(grande.booCargar(ini, 1));
    EXPECT_EQ(grande.colCampos().count(), 2);
    EXPECT_EQ(ui->boxTexts(), QStringList({"Esta clave ya está asociada a un elemento de esta colección",
                                           "Llamada a procedimiento o argumento no válidos",
                                           "Llamada a procedimiento o argumento no válidos"}));
}

TEST(FPFormato, GuardarPorPosicion)
{
    platform::ScopedRecordingUi ui;
    TempDir dir;
    const QString ini = dir.file("f.ini");
    clsFPFormato f;
    f.strNombre(QStringLiteral("R1"));
    agregar(f, campo("A", "TXT", 1, 2));
    agregar(f, campo("B", "TXT", 3, 2));
    agregar(f, campo("C", "TXT", 5, 2));
    ASSERT_TRUE(f.booGuardar(ini, 2));
    EXPECT_EQ(f.lngNumero(), 2);

    // B removed: C moves down to section 2, section 3 stays beyond NUM_CAMPOS.
    f.colCampos().remove(QStringLiteral("B"));
    ASSERT_TRUE(f.booGuardar(ini, 2));
    auto leer = [&](const QString& s, const char* k) { return platform::profile::readString(ini, s, k, "?"); };
    EXPECT_EQ(leer("Formato02", "NUM_CAMPOS"), "2");
    EXPECT_EQ(leer("Formato02_Campo02", "NOMBRE"), "C");
    EXPECT_EQ(leer("Formato02_Campo03", "NOMBRE"), "C");
    clsFPFormato leido;
    ASSERT_TRUE(leido.booCargar(ini, 2));
    EXPECT_EQ(leido.colCampos().count(), 2);

    // One field under its own number.
    FPCampoPtr a = f.colCampos()["A"];
    a->lngNumero(9);
    a->strTag(QStringLiteral("marca"));
    ASSERT_TRUE(f.booGuardarCampo(ini, a));
    EXPECT_EQ(leer("Formato02_Campo09", "TAG"), "marca");
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(FPFormato, IdentificarLinea)
{
    platform::ScopedRecordingUi ui;
    clsFPFormato f;
    agregar(f, clave("TIPO", "NUM", 1, 3, "5"));
    agregar(f, clave("CLASE", "TXT", 4, 4, "ABC"));
    agregar(f, campo("RESTO", "TXT", 8, 3));
    f.GenerarDatosCalculados();
    const struct {
        const char* linea;
        bool esperado;
    } casos[] = {
        {"005abc xyz", true}, {"  5ABC ", true},  {"005 ABC", true},   {"005AB C", false},
        {"006ABC ", false},   {"5  ABC ", true},  {"0005ABC", false},  {"005", false},
    };
    for (const auto& c : casos) EXPECT_EQ(f.booIdentificarRegistro(c.linea), c.esperado) << c.linea;

    // A line too short for the key field reads the empty text: "0" for NUM.
    clsFPFormato cero;
    agregar(cero, clave("TIPO", "NUM", 5, 2, "0"));
    cero.GenerarDatosCalculados();
    EXPECT_TRUE(cero.booIdentificarRegistro("abc"));

    // Without key fields nothing is identified.
    clsFPFormato sinClave;
    agregar(sinClave, campo("A", "TXT", 1, 3));
    sinClave.GenerarDatosCalculados();
    EXPECT_FALSE(sinClave.booIdentificarRegistro("abc"));
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(FPFormato, ValoresDeUnaLinea)
{
    platform::ScopedRecordingUi ui;
    clsFPFormato f;
    agregar(f, campo("A", "TXT", 1, 3, 4));
    agregar(f, campo("B", "NUM", 4, 3, 0));
    FPCampoPtr oculto = campo("C", "TXT", 7, 2, 9);
    oculto->booImportable(false);
    agregar(f, oculto);
    f.GenerarDatosCalculados();
    const QString linea = QStringLiteral(" a 012xy");

    common::Coleccion valores;
    valores.add(QStringLiteral("se vacía"), QStringLiteral("K_1"));
    f.ObtenerValores(linea, valores);
    EXPECT_EQ(valores.count(), 2);
    EXPECT_EQ(valores["K_4"].toString(), " a ");
    EXPECT_EQ(valores["K_9"].toString(), "");

    f.ObtenerValores(linea, valores, true, true);
    EXPECT_EQ(prueba::textos(valores), QStringList({" a ", "012", "xy"}));
    EXPECT_EQ(valores.keyAt(2), "B");
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(FPFormato, Validar)
{
    platform::ScopedRecordingUi ui;
    clsFPFormato f;
    f.strNombre(QStringLiteral("R1"));
    FPCampoPtr a = campo("A", "TXT", 1, 3);
    a->booObligatorio(true);
    FPCampoPtr n = campo("N", "NUM", 4, 3);
    n->booObligatorio(true);
    FPCampoPtr oculto = campo("O", "TXT", 7, 2);
    oculto->booImportable(false);
    oculto->booObligatorio(true);
    for (const auto& c : {a, n, oculto}) agregar(f, c);

    common::Coleccion datos;
    datos.add(QString(), "A");
    datos.add(QStringLiteral("x1"), "N");
    datos.add(QString(), "O");
    common::Coleccion errores;
    EXPECT_FALSE(f.booValidar(datos, errores));
    EXPECT_EQ(prueba::textos(errores),
              QStringList({"Campo obligatorio vacío: 'A'.", "Campo obligatorio vacío: 'N'.",
                           "El campo 'N' es númerico, pero tiene contenido alfanumérico: 'x1'."}));

    // Non-importable fields on request; mandatory texts left out on request.
    errores.clear();
    EXPECT_FALSE(f.booValidar(datos, errores, true, false));
    EXPECT_EQ(prueba::textos(errores), QStringList({"El campo 'N' es númerico, pero tiene contenido alfanumérico: 'x1'."}));

    datos.clear();
    datos.add(QStringLiteral("abc"), "A");
    datos.add(QStringLiteral("001"), "N");
    errores.clear();
    EXPECT_TRUE(f.booValidar(datos, errores));
    EXPECT_TRUE(ui->boxes().isEmpty());

    // A value that is not there is an error of the operation; the walk goes on.
    datos.remove(QStringLiteral("A"));
    datos["N"] = QStringLiteral("x");
    EXPECT_FALSE(f.booValidar(datos, errores));
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, "Validar Registro Tipo 'R1'.");
    EXPECT_EQ(errores.count(), 2);
}

TEST(FPFormato, DatosDelFormato)
{
    clsFPFormato f;
    f.strNombre(QStringLiteral("R1"));
    agregar(f, campo("A", "TXT", 1, 3));
    agregar(f, campo("B", "NUM", 4, 2));
    common::Coleccion datos;
    f.ObtenerDatosFormato(datos);
    ASSERT_EQ(datos.count(), 2);
    const common::ColeccionPtr segunda = datos[2].value<common::ColeccionPtr>();
    ASSERT_TRUE(segunda);
    ASSERT_EQ(segunda->count(), 13);
    EXPECT_EQ((*segunda)[1].toString(), "R1");
    EXPECT_EQ((*segunda)[2].toInt(), 2);
    EXPECT_EQ((*segunda)[3].toInt(), 4);
    EXPECT_EQ((*segunda)[8].toString(), "B");
}
