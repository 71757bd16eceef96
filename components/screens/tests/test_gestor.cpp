// Loading the screen definitions from a real definition database, and the
// manager's look-ups.

#include "PantallasPrueba.h"

#include <gtest/gtest.h>

using prueba::BaseDefiniciones;
using screens::clsGestorPantallas;

namespace {

void formatosBasicos(BaseDefiniciones& bd)
{
    bd.formato({{"FORMATO", "IMP"}, {"FORMATO_GENERICO", "IMPORTE"}, {"SEPARADORES_MILES", "S"}, {"SIGNO", "N"}});
    bd.formato({{"FORMATO", "FEC"}, {"FORMATO_GENERICO", "FECHA"}});
}

} // namespace

TEST(Gestor, LoadsInterfacesDefinitionsAndFormats)
{
    platform::ScopedRecordingUi ui;
    BaseDefiniciones bd;
    formatosBasicos(bd);
    bd.enlace({"F_DECL", "DECLARANTE", "NIF", "txtNif", "-1", "CUSTOM_TEXTBOX", "", "IZQ"});
    bd.enlace({"F_DECL", "DECLARANTE", "IMPORTE", "txtImp", "-1", "CUSTOM_TEXTBOX", "IMP", "DER"});
    bd.enlace({"F_DECL", "DECLARANTE", "ALTA", "txtAlta", "0", "TEXTBOX", "NOPE", ""});
    bd.enlace({"F_OTRA", "X", "Y", "c", "", "LABEL", "", ""});
    bd.definicion({"F_DECL", "lblTitulo", "", "Ejercicio {$EJERCICIO$} y {$EJERCICIO-1$}", "{$EJERCICIO+1$} urtea",
                   "LABEL"});
    // Identical rows count once; rows differing only in captions are both kept.
    bd.definicion({"F_DECL", "cmd", "0", "Aceptar", "Onartu", "BOTON"});
    bd.definicion({"F_DECL", "cmd", "0", "Aceptar", "Onartu", "BOTON"});
    bd.definicion({"F_DECL", "cmd", "0", "Vale", "Ados", "BOTON"});

    clsGestorPantallas g;
    EXPECT_TRUE(bd.cargar(g, 2015));
    // A binding whose format is not loaded is reported and kept.
    EXPECT_EQ(prueba::cajas(*ui),
              QStringList{"Cargar Interfaces|Error en el control 'txtAlta(0) de la pantalla 'F_DECL: Su formato 'NOPE' "
                          "no está definido en la tabla INTERFACES_PAN_FORMATOS."});

    ASSERT_EQ(g.Interfaces().count(), 2);
    auto interfaz = g.Interfaces().item("f_decl");
    EXPECT_EQ(interfaz->strKey(), "F_DECL");
    EXPECT_EQ(interfaz->GestorPantallas, &g);
    ASSERT_EQ(interfaz->Controles.count(), 3);
    // Ordered by control name then index.
    EXPECT_EQ(interfaz->Controles.keyAt(1), "DECLARANTE_ALTA");
    EXPECT_EQ(interfaz->Controles.item("DECLARANTE_IMPORTE").value(6), "IMP");

    auto def = g.Definiciones().item("F_DECL");
    ASSERT_EQ(def->Controles.size(), 3);
    EXPECT_EQ(def->Controles[0], (QStringList{"F_DECL", "cmd", "0", "Aceptar", "Onartu", "BOTON"}));
    EXPECT_EQ(def->Controles[1].value(3), "Vale");
    EXPECT_EQ(def->Controles[2].value(3), "Ejercicio 2015 y 2014");
    EXPECT_EQ(def->Controles[2].value(4), "2016 urtea");

    EXPECT_TRUE(g.booExisteFormato("  "));
    EXPECT_TRUE(g.booExisteFormato(" imp "));
    EXPECT_FALSE(g.booExisteFormato("NOPE"));
    EXPECT_EQ(g.strClaveCampoInterfaz(" declarante", "nif "), "DECLARANTE_NIF");

    // Loading again leaves one copy of everything.
    ui->clear();
    EXPECT_TRUE(bd.cargar(g, 2015));
    EXPECT_EQ(g.Interfaces().count(), 2);
    EXPECT_EQ(g.Definiciones().item("F_DECL")->Controles.size(), 3);
    EXPECT_EQ(g.Formatos().count(), 2);
}

TEST(Gestor, YearZeroLeavesTokens)
{
    platform::ScopedRecordingUi ui;
    BaseDefiniciones bd;
    bd.definicion({"F", "lbl", "", "Año {$EJERCICIO$}", "", "LABEL"});
    clsGestorPantallas g;
    EXPECT_TRUE(bd.cargar(g, 0));
    EXPECT_EQ(g.Definiciones().item("F")->Controles[0].value(3), "Año {$EJERCICIO$}");
}

TEST(Gestor, OneScreenWhateverTheSpellingOfItsName)
{
    platform::ScopedRecordingUi ui;
    BaseDefiniciones bd;
    // "F_A" and "f_a" do not arrive together ("F_B" sorts between them).
    bd.enlace({"F_A", "O", "P1", "c1", "-1", "TEXTBOX", "", ""});
    bd.enlace({"F_B", "O", "P1", "c1", "-1", "TEXTBOX", "", ""});
    bd.enlace({"f_a", "O", "P2", "c2", "-1", "TEXTBOX", "", ""});
    bd.definicion({"F_A", "l1", "", "uno", "bat", "LABEL"});
    bd.definicion({"f_a", "l2", "", "dos", "bi", "LABEL"});
    clsGestorPantallas g;
    EXPECT_TRUE(bd.cargar(g, 2015));
    EXPECT_TRUE(ui->boxes().isEmpty());
    ASSERT_EQ(g.Interfaces().count(), 2);
    EXPECT_EQ(g.Interfaces().item("F_A")->Controles.count(), 2);
    EXPECT_EQ(g.Definiciones().item("f_A")->Controles.size(), 2);
}

TEST(Gestor, DuplicatesMakeTheLoadFail)
{
    {
        platform::ScopedRecordingUi ui;
        BaseDefiniciones bd;
        // One field key written two ways on one screen.
        bd.enlace({"F", "declarante", " nif", "a", "-1", "TEXTBOX", "", ""});
        bd.enlace({"F", "DECLARANTE", "NIF", "b", "-1", "TEXTBOX", "", ""});
        clsGestorPantallas g;
        EXPECT_FALSE(bd.cargar(g, 2015));
        ASSERT_EQ(ui->boxes().size(), 1);
        EXPECT_EQ(ui->boxes()[0].title, "Cargar Interfaces");
    }
    {
        platform::ScopedRecordingUi ui;
        BaseDefiniciones bd;
        bd.formato({{"FORMATO", "A"}, {"FORMATO_GENERICO", "FECHA"}});
        bd.formato({{"FORMATO", "a"}, {"FORMATO_GENERICO", "HORA"}});
        clsGestorPantallas g;
        EXPECT_FALSE(bd.cargar(g, 2015));
        ASSERT_EQ(ui->boxes().size(), 1);
        EXPECT_EQ(ui->boxes()[0].title, "Cargar Formatos");
    }
}

TEST(Gestor, MissingTableFailsTheLoad)
{
    platform::ScopedRecordingUi ui;
    BaseDefiniciones bd;
    bd.exec("DROP TABLE DEFINICIONES_PAN");
    clsGestorPantallas g;
    EXPECT_FALSE(bd.cargar(g, 2015));
    EXPECT_FALSE(ui->boxes().isEmpty());
}

TEST(Gestor, CopyFormat)
{
    platform::ScopedRecordingUi ui;
    BaseDefiniciones bd;
    formatosBasicos(bd);
    clsGestorPantallas g;
    ASSERT_TRUE(bd.cargar(g, 2015));
    screens::clsFormato f;
    f.lngNumeroMaximoDigitos = 9;
    g.CopiarFormato("imp", f);
    EXPECT_EQ(f.strFormato, "IMP");
    EXPECT_EQ(f.lngLongitud, 21);
    EXPECT_FALSE(f.booSigno);
    EXPECT_TRUE(f.booSeparadoresMiles);
    EXPECT_EQ(f.lngNumeroMaximoDigitos, 9);

    screens::clsFormato sin;
    sin.lngLongitud = 3;
    g.CopiarFormato("OTRO", sin);
    EXPECT_EQ(sin.lngLongitud, 3);
    EXPECT_EQ(sin.strFormato, "");
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, "");
}
