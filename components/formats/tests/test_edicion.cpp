// Editing formats in memory: removing, renaming and listing formats, the
// empty field, and positions after an edit.

#include "FormatosPrueba.h"

#include <gtest/gtest.h>

using namespace formats;
using prueba::BaseFormatos;
using prueba::campo;

namespace {

struct Motor {
    BaseFormatos base;
    clsProcesadorFicheros motor;
    Motor()
    {
        base.agregarTipo("R01", {campo("A", "TXT", 3), campo("B", "NUM", 4), campo("C", "TXT", 5)});
        base.agregarTipo("R02", {campo("X", "TXT", 2)});
        EXPECT_TRUE(base.cargar(motor));
    }
    FormatoPtr r01() { return motor.colFormatos()["R01"]; }
};

} // namespace

TEST(Edicion, BorrarYRenombrarFormatos)
{
    platform::ScopedRecordingUi ui;
    Motor m;
    EXPECT_TRUE(m.motor.booModificarFormato("R01", "r99"));
    EXPECT_EQ(m.motor.strNombreFormato(1), "R99");
    EXPECT_TRUE(m.motor.colFormatos().contains("r99"));
    EXPECT_FALSE(m.motor.colFormatos().contains("R01"));
    EXPECT_TRUE(ui->boxes().isEmpty());

    EXPECT_FALSE(m.motor.booModificarFormato("R99", "r99"));
    EXPECT_EQ(prueba::titulosCajas(*ui), (QStringList{"Modificar Formato", "Error del Formato"}));
    EXPECT_EQ(ui->boxes()[1].text, "El Formato r99 definido existe");
    EXPECT_EQ(m.motor.strNombreFormato(1), "R99");

    ui->clear();
    EXPECT_FALSE(m.motor.booModificarFormato("R77", "R78"));
    EXPECT_EQ(prueba::titulosCajas(*ui), QStringList{"Modificar Formato"});

    ui->clear();
    EXPECT_TRUE(m.motor.booBorrarFormato("r99"));
    EXPECT_FALSE(m.motor.booBorrarFormato("r99"));
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].text, "No existe r99' en la Colección de Formatos");
    EXPECT_EQ(ui->boxes()[0].title, "Error del Formato");

    common::Coleccion nombres;
    nombres.add(QStringLiteral("viejo"));
    ASSERT_TRUE(m.motor.booAgregarFormato(" r03 "));
    m.motor.ColeccionFormato(nombres);
    EXPECT_EQ(prueba::textos(nombres), (QStringList{"R02", "R03"}));
    EXPECT_FALSE(m.motor.booAgregarFormato(""));
}

TEST(Edicion, CampoVacio)
{
    platform::ScopedRecordingUi ui;
    Motor m;
    m.motor.InsertarCampoVacio("r01", "b");
    EXPECT_TRUE(ui->boxes().isEmpty());
    EXPECT_EQ(m.r01()->colCampos().keyAt(2), "CPO_KKK");
    EXPECT_EQ(m.r01()->lnglongitud(), 12);
    EXPECT_EQ(m.r01()->campo("C", "")->lngPosicionInicial(0), 8);

    m.motor.InsertarCampoVacio("R01", "C");
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].text, "No puede insertar dos Campos vacíos a la vez");
    EXPECT_EQ(ui->boxes()[0].title, "Agregar Vacío");
    EXPECT_EQ(m.r01()->colCampos().count(), 4);
    EXPECT_EQ(m.r01()->intCamposVacios(), 2);

    ui->clear();
    m.motor.InsertarCampoVacio("R05", "C");
    EXPECT_EQ(prueba::titulosCajas(*ui), (QStringList{"Insertar Campo Vacio", ""}));
    EXPECT_EQ(ui->boxes()[1].text, "No se encuentra el formato 'R05'");
    EXPECT_EQ(ui->boxes()[1].icon, platform::MsgIcon::None);

    ui->clear();
    EXPECT_TRUE(m.r01()->booBorrarCampo(""));
    EXPECT_FALSE(m.r01()->booBorrarCampo(""));
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].text, "No existe ' CPO_KKK' en la Colección de Formato");
    EXPECT_EQ(ui->boxes()[0].title, "Error del Campo");

    ui->clear();
    EXPECT_FALSE(m.motor.colFormatos()["R02"]->booBorrarCampo(""));
    EXPECT_EQ(prueba::textosCajas(*ui), QStringList{"No existe ' ' en la Colección de Formato"});
}

TEST(Edicion, BorrarUnCampoMueveLosSiguientes)
{
    platform::ScopedRecordingUi ui;
    Motor m;
    EXPECT_TRUE(m.r01()->booBorrarCampo("b"));
    EXPECT_EQ(m.r01()->lnglongitud(), 8);
    EXPECT_EQ(m.r01()->campo("C", "")->lngPosicionInicial(0), 4);

    // Built and taken apart at the new places.
    common::Coleccion maestro;
    maestro.add(QStringLiteral("AAA"));
    maestro.add(QStringLiteral("CCCCC"));
    const QString registro = m.motor.strCOL_FTO("R01", maestro);
    EXPECT_EQ(registro, "AAACCCCC");
    EXPECT_EQ(m.motor.strFTO_ExtraerCampo(registro, "C", "", 0, "R01"), "CCCCC");
    EXPECT_TRUE(ui->boxes().isEmpty());
}
