// Viewer attributes, importability and the content tests of number shapes.

#include "FormatosPrueba.h"

#include "common/RunTimeError.h"

#include <gtest/gtest.h>

using namespace formats;

namespace {

// Builds a field from a definition row in which each column is present though mostly empty, so
// that no box about a missing property disturbs the tests' box counts.
ClsCampo campoConVisor(const QString& visor)
{
    common::Coleccion fila;
    for (const char* c : {"NOMBRE", "TIPO_DATO", "VAL_DEF", "DESCRIPCION", "OBJETO", "PROPIEDAD", "CONTADOR",
                          "LONGITUD", "DEFINE_REG", "OBLIGATORIO"})
        fila.add(QString(), c);
    fila.add(visor, "TIPO_VISOR");
    // The name is set because the duplicate-attribute box quotes it.
    fila.item("NOMBRE") = QStringLiteral("CAMPO");
    ClsCampo campo;
    campo.booAsignarPropiedades(fila, "F", "T");
    return campo;
}

} // namespace

TEST(Atributos, AtributosEImportable)
{
    platform::ScopedRecordingUi ui;
    // An attribute counts only when a comma follows it: "FILLER,OCULTO" yields just FILLER, and
    // "FILLER" alone yields nothing, so that field stays importable. Names are trimmed and
    // upper-cased, and empty pieces are dropped. FILLER, OCULTO and IMPORTACION_OCULTO each bar
    // importing; NUMERICO does not.
    const std::tuple<const char*, QStringList, bool> casos[] = {
        {"FILLER", {}, true},
        {"FILLER,", {"FILLER"}, false},
        {"FILLER,OCULTO", {"FILLER"}, false},
        {"FILLER,OCULTO,", {"FILLER", "OCULTO"}, false},
        {" OCULTO , FILLER , ", {"OCULTO", "FILLER"}, false},
        {"oculto,", {"OCULTO"}, false},
        {"IMPORTACION_OCULTO,", {"IMPORTACION_OCULTO"}, false},
        {"NUMERICO,", {"NUMERICO"}, true},
        {",,A,,B,", {"A", "B"}, true},
        {"", {}, true},
    };
    for (const auto& [visor, atributos, importable] : casos) {
        const ClsCampo campo = campoConVisor(visor);
        common::Coleccion col;
        campo.ObtenerAtributosTipoVisor(col);
        EXPECT_EQ(prueba::textos(col), atributos) << visor;
        // Looked up in lower case to show that the search ignores case.
        for (const QString& a : atributos) EXPECT_TRUE(ClsCampo::booTieneAtributo(col, a.toLower()));
        EXPECT_EQ(campo.booImportable(), importable) << visor;
    }
    EXPECT_TRUE(ui->boxes().isEmpty());

    // A repeated attribute is kept once, and the second one raises a duplicate-key box naming the
    // field, the whole viewer text and the attribute concerned.
    const ClsCampo repetido = campoConVisor("FILLER,FILLER,");
    common::Coleccion col;
    repetido.ObtenerAtributosTipoVisor(col);
    EXPECT_EQ(prueba::textos(col), QStringList{"FILLER"});
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, "Obtener Atributos Tipo Visor");
    EXPECT_EQ(ui->boxes()[0].text,
              common::runTimeErrorText(common::rterr::DuplicateKey) + "\r\nCAMPO(FILLER,FILLER,|FILLER)");
    EXPECT_FALSE(repetido.booImportable());
}

TEST(Atributos, PruebasDeContenido)
{
    struct Caso {
        const char* texto;
        bool digitos, conSigno, n, dec3Signo, dec3;
    };
    // Empty text passes the digit and decimal tests but not the signed or N ones. The N shape
    // needs at least two characters, the first of which may be a letter, sign or blank: "N5"
    // passes, "5" and "NN" do not. With three decimals "12" and "0012.500" pass unsigned, while
    // "12500", which lacks the point, and "0012,500" fail. The signed form wants a sign unless the
    // text is empty, and a lone "+" is enough.
    const Caso casos[] = {
        // text         digits conSigno N     dec3+- dec3
        {"", true, false, false, true, true},
        {"12", true, false, true, false, true},
        {"12 3", false, false, false, false, false},
        {"+", false, false, false, true, false},
        {"+0", false, true, true, true, false},
        {"5", true, false, false, false, true},
        {"N5", false, false, true, false, false},
        {"-5", false, true, true, true, false},
        {" 5", false, false, true, false, false},
        {"55", true, false, true, false, true},
        {"NN", false, false, false, false, false},
        {"+012.500", false, false, false, true, false},
        {"0012.500", false, false, false, false, true},
        {"0012,500", false, false, false, false, false},
        {"12500", true, false, true, false, false},
        {"+12", false, true, true, true, false},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(ClsCampo::booSoloDigitos(c.texto), c.digitos) << c.texto;
        // Expected to agree with booSoloDigitos on each sample, hence the shared column.
        EXPECT_EQ(ClsCampo::booEsNumerico(c.texto), c.digitos) << c.texto;
        EXPECT_EQ(ClsCampo::booNumeroConSigno(c.texto), c.conSigno) << c.texto;
        EXPECT_EQ(ClsCampo::booNumeroN(c.texto), c.n) << c.texto;
        EXPECT_EQ(ClsCampo::booDecimalConSigno(c.texto, 3), c.dec3Signo) << c.texto;
        EXPECT_EQ(ClsCampo::booDecimalSinSigno(c.texto, 3), c.dec3) << c.texto;
    }
}
