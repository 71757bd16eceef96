// The start screen shown while the main program starts.

#include "common/FormControls.h"
#include "screens/F_INICIO.h"
#include "screens/clsGestorPantallas.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

QString etiqueta(QWidget* f, const char* nombre)
{
    return qobject_cast<QLabel*>(common::formcontrols::find(f, nombre))->text();
}

} // namespace

TEST(Inicio, ShowsTextsAndSteps)
{
    screens::clsGestorPantallas g;
    std::unique_ptr<screens::F_INICIO> f;
    g.ObtenerPantallaInicio(f);
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->isVisible());
    f->strAplicacion = "Aplicacion\r\nModelo 180-115";
    f->strEjercicio = "2015";
    f->show();
    EXPECT_EQ(etiqueta(f.get(), "lblCaption"), "Zelvorako Foru Kontzelua");
    EXPECT_EQ(etiqueta(f.get(), "lblAplicacion"), "Aplicacion\r\nModelo 180-115");
    EXPECT_EQ(etiqueta(f.get(), "lblEjercicio"), "2015");
    EXPECT_EQ(etiqueta(f.get(), "lblMensaje"), "Iniciando Aplicación ...");
    // Set after the load: not shown.
    f->strEjercicio = "2016";
    f->strMensaje("Procesando Tareas ...");
    EXPECT_EQ(etiqueta(f.get(), "lblMensaje"), "Procesando Tareas ... ...");
    EXPECT_EQ(etiqueta(f.get(), "lblEjercicio"), "2015");
    EXPECT_EQ(f->size(), QSize(288, 371));
    f->Descargar();
    EXPECT_FALSE(f->isVisible());

    screens::F_INICIO vacio;
    vacio.show();
    EXPECT_EQ(etiqueta(&vacio, "lblCaption"), "Zelvorako Foru Kontzelua");
    EXPECT_EQ(etiqueta(&vacio, "lblAplicacion"), "");
    EXPECT_EQ(etiqueta(&vacio, "lblEjercicio"), "");
}
