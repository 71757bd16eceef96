/*
 * Checks how an error record turns its code, object, field and extra text into message texts in
 * two languages, and how a key list normalises keys and refuses duplicates. The record tests build
 * a temporary error base, open it through the error manager and read hand-made records against it;
 * the key list test needs no base. A recording UI stands in for the message boxes, so a test can
 * assert which boxes were shown, in what order, or that there were none.
 */
#include "BasesPrueba.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsIdentificacion.h"
#include "messages/clsRegError.h"
#include "platform/RecordingUi.h"

#include <gtest/gtest.h>

using messages::clsIdentificacion;
using messages::clsRegError;
using platform::ScopedRecordingUi;
using testsupport::TempDir;

namespace {

// Sets just the four inputs the texts depend on; a test that needs the object index, the field
// index or the field value fills them in afterwards.
clsRegError registro(int32_t codigo, const QString& objeto, const QString& campo, const QString& complemento = {})
{
    clsRegError r;
    r.lngCodigo = codigo;
    r.strObjeto = objeto;
    r.objCampo->strNombre = campo;
    r.strTextoComplementario = complemento;
    return r;
}

} // namespace

TEST(clsRegError, ThreeTextFormsInBothLanguages)
{
    TempDir dir;
    auto gestor = pruebas::gestorErrores(pruebas::crearBaseErrores(dir));
    struct Caso {
        clsRegError r;
        const char* idioma;
        const char* texto;
        const char* campo;  // what the third argument holds afterwards
    };
    // A field name with "$" picks the kind of message instead of a field, and the third argument
    // then keeps "previo"; blanks and case in that name make no difference. The lower-case "e"
    // yields the Spanish text, unlike "E". An extra text is joined with ". ", so "NIF incorrecto"
    // and "B12" give "NIF incorrecto. B12".
    const std::vector<Caso> casos = {
        {registro(10, "PERCEPTOR", "NIF"), "C", "Campo: NIF del perceptor\rNIF incorrecto", "NIF"},
        {registro(10, "PERCEPTOR", "NIF"), "E", "Eremua: Hartzailearen IFZ\rIFZ okerra", "NIF"},
        {registro(10, "PERCEPTOR", "NIF", "B12"), "e", "Campo: NIF del perceptor\rNIF incorrecto. B12", "NIF"},
        {registro(20, "PERCEPTOR", "$AVISO"), "C", "Aviso: Importe alto en 2015", "previo"},
        {registro(20, "PERCEPTOR", " $aviso "), "E", "Oharra: Zenbateko altua 2015", "previo"},
        {registro(11, "DECLARANTE", "$GENERAL", "FALTA"), "C", "Error: Falta el nombre. FALTA", "previo"},
        {registro(11, "DECLARANTE", "$general"), "E", "Akatsa: Izena falta da", "previo"},
    };
    ScopedRecordingUi ui;
    for (const Caso& caso : casos) {
        // Set anew for each case, so that a name written by the case before cannot pass for an
        // untouched argument.
        QString campo = "previo";
        EXPECT_EQ(caso.r.strMsgBox(*gestor, caso.idioma, campo), caso.texto);
        EXPECT_EQ(campo, caso.campo);
    }
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(clsRegError, MissingDefinitionsGiveAnEmptyTextAfterTheirBoxes)
{
    TempDir dir;
    auto gestor = pruebas::gestorErrores(pruebas::crearBaseErrores(dir));
    ScopedRecordingUi ui;
    QString campo;
    EXPECT_EQ(registro(99, "PERCEPTOR", "$GENERAL").strMsgBox(*gestor, "C", campo), "");
    QStringList titulos;
    for (const auto& b : ui->boxes()) titulos << b.title;
    // The order matters: the failed lookup of code 99 reports first, and strMsgBox adds its own
    // box after it.
    EXPECT_EQ(titulos, (QStringList{"Propiedad Obtener Error", "strMsgBox"}));

    ui->clear();
    EXPECT_EQ(registro(10, "perceptor", "cif").strMsgBox(*gestor, "C", campo), "");
    // The field name comes back in upper case even though no text could be built for it.
    EXPECT_EQ(campo, "CIF");
}

TEST(clsRegError, PartsAndFlatCopy)
{
    TempDir dir;
    auto gestor = pruebas::gestorErrores(pruebas::crearBaseErrores(dir));
    ScopedRecordingUi ui;
    // Preset to "x" so that an argument that was emptied can be told from one that was not
    // written.
    QString campo = "x", error = "x", tipo = "x";
    registro(20, "PERCEPTOR", "$AVISO", "MAS").ObtenerPartesError(*gestor, "C", campo, error, tipo);
    EXPECT_EQ(campo, "");
    EXPECT_EQ(error, "Importe alto en 2015. MAS");
    EXPECT_EQ(tipo, "AVISO");
    registro(10, "PERCEPTOR", "NOMBRE").ObtenerPartesError(*gestor, "E", campo, error, tipo);
    EXPECT_EQ(campo, "Izena");
    EXPECT_EQ(error, "IFZ okerra");
    EXPECT_EQ(tipo, "GRAVE");
    EXPECT_TRUE(ui->boxes().isEmpty());

    clsRegError r = registro(10, "PERCEPTOR", "NIF", "VER");
    r.lngObjetoNdx = 4;
    r.objCampo->lngNdx = 2;
    r.objCampo->strValor = "X1";
    r.colValoresAdicionales = common::newColeccion();
    auto p = r.objPropiedades(*gestor, "E");
    EXPECT_EQ(p->strObjeto_Nombre, "PERCEPTOR");
    EXPECT_EQ(p->strObjeto_Descripcion, "Hartzailea");
    EXPECT_EQ(p->strObjeto_Index, "4");
    EXPECT_EQ(p->strCampo_Nombre, "NIF");
    EXPECT_EQ(p->strCampo_Index, "2");
    EXPECT_EQ(p->strCampo_Valor, "X1");
    EXPECT_EQ(p->strCampo_Descripcion, "Hartzailearen IFZ");
    EXPECT_EQ(p->strCampoAdicional_Nombre + p->strCampoAdicional_Valor + p->strCampoAdicional_Descripcion, "");
    EXPECT_EQ(p->strCampoAdicional_Index, "0");
    EXPECT_EQ(p->strError_Tipo, "GRAVE");
    EXPECT_EQ(p->strError_Codigo, 10);
    // The flat copy keeps the extra text apart in strTextoComplementario, whereas
    // ObtenerPartesError joins it to the error text.
    EXPECT_EQ(p->strError_Descripcion, "IFZ okerra");
    EXPECT_EQ(p->strTextoComplementario, "VER");
    EXPECT_EQ(p->colValoresAdicionales, r.colValoresAdicionales);
    EXPECT_EQ(r.objPropiedades(*gestor, "e")->strError_Descripcion, "NIF incorrecto");
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(clsIdentificacion, KeysAndValuesAreNormalisedInTheCallersVariables)
{
    ScopedRecordingUi ui;
    clsIdentificacion claves;
    QString clave = " nif ", valor = " b12 ";
    EXPECT_TRUE(claves.booAgregarClave(clave, valor));
    EXPECT_EQ(clave, "NIF");
    EXPECT_EQ(valor, "B12");
    QString otra = "Nif", otroValor = "x";
    // "Nif" normalises to the key already held, so it is refused, and the lookup below still finds
    // the first value, "B12".
    EXPECT_FALSE(claves.booAgregarClave(otra, otroValor));
    QString buscar = " nif";
    EXPECT_EQ(claves.strValorClave(buscar), "B12");
    EXPECT_EQ(buscar, "NIF");
    QString ausente = "cif";
    EXPECT_EQ(claves.strValorClave(ausente), "");
    // ASSERT rather than EXPECT, because the lines below index the list.
    ASSERT_EQ(ui->boxes().size(), 2);
    EXPECT_EQ(ui->boxes()[0].title, "Agregar Clave");
    EXPECT_EQ(ui->boxes()[0].text, "La clave NIF ya existe en la lista de claves");
    EXPECT_EQ(ui->boxes()[1].title, "Valor Clave");
    EXPECT_EQ(ui->boxes()[1].text, "La clave CIF no existe en la lista de claves");
}
