// The small bilingual store: simple messages and screen captions.

#include "shell/clsGesMsgSencillo.h"

#include "common/FormControls.h"
#include "platform/RecordingUi.h"
#include "platform/SqlEngine.h"
#include "platform/testsupport/TestFolders.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

using shell::clsGesMsgSencillo;

TEST(MensajesSencillos, SimplesPorCodigoEIdioma)
{
    platform::ScopedRecordingUi ui;
    clsGesMsgSencillo m;
    EXPECT_TRUE(m.booAgregarMensajeSimple(" tit ", "Contacto", "Harremana"));
    EXPECT_FALSE(m.booAgregarMensajeSimple("TIT", "Otro", "Beste"));
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes().first().title, "booAgregarMensajeSimple");
    EXPECT_EQ(m.strObtenerMensaje("Tit"), "Contacto");
    m.strIdioma = "E";
    EXPECT_EQ(m.strObtenerMensaje("TIT"), "Harremana");
    EXPECT_EQ(m.strObtenerMensaje("NADA"), "");
    EXPECT_EQ(ui->boxes().last().text, QString::fromUtf8("No se pudo encontrar el mensaje 'NADA' en el idioma 'E'."));
}

TEST(MensajesSencillos, DesdeUnaBaseDeDatos)
{
    testsupport::TempDir d;
    platform::sql::Database db;
    ASSERT_TRUE(db.open(d.file("m.db"), platform::sql::OpenMode::Shared, true));
    ASSERT_TRUE(db.execScript("CREATE TABLE M (CODIGO TEXT, CAS TEXT, EUS TEXT);"
                              "INSERT INTO M VALUES ('A', 'Uno', 'Bat'), ('B', 'Dos', 'Bi');"
                              "CREATE TABLE P (PANTALLA TEXT, CONTROL TEXT, INDICE INTEGER, CAS TEXT, EUS TEXT, CODIGO TEXT);"
                              "INSERT INTO P VALUES ('f_attcon', '', 0, 'Contacto', 'Harremana', '1'),"
                              "('F_ATTCON', 'lbl', 1, 'Telefono', 'Telefonoa', '2');"));
    platform::ScopedRecordingUi ui;
    clsGesMsgSencillo m;
    EXPECT_TRUE(m.booCargarMensajesSimplesBD(db, "SELECT CODIGO, CAS, EUS FROM M ORDER BY CODIGO"));
    EXPECT_EQ(m.strObtenerMensaje("b"), "Dos");
    EXPECT_TRUE(m.booCargarMensajesPantallaBD(db, "SELECT PANTALLA, CONTROL, INDICE, CAS, EUS, CODIGO FROM P"));
    QWidget form;
    auto* l0 = new QLabel("x", &form);
    auto* l1 = new QLabel("y", &form);
    common::formcontrols::registerControl(l0, "lbl", 0);
    common::formcontrols::registerControl(l1, "lbl", 1);
    m.strIdioma = "E";
    m.Pantalla_CargarMensajes(&form, " f_attcon ");
    EXPECT_EQ(form.windowTitle(), "Harremana");
    EXPECT_EQ(l1->text(), "Telefonoa");
    EXPECT_EQ(l0->text(), "x");
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(MensajesSencillos, ControlQueFaltaAvisaYSigue)
{
    platform::ScopedRecordingUi ui;
    clsGesMsgSencillo m;
    m.booAgregarMensajePantalla("F", "cmd", 2, "Falta", "Falta");
    m.booAgregarMensajePantalla("F", "cmd", 0, "Aceptar", "Onartu");
    m.booAgregarMensajePantalla("OTRA", "", 0, "Otra", "Beste");
    QWidget form;
    form.setWindowTitle("sin cambio");
    auto* b = new QPushButton("?", &form);
    common::formcontrols::registerControl(b, "cmd");
    m.Pantalla_CargarMensajes(&form, "f");
    ASSERT_EQ(ui->boxTexts(), QStringList{"No se encuentra el control cmd(2) de la pantalla 'F'."});
    EXPECT_EQ(b->text(), "Aceptar");
    EXPECT_EQ(form.windowTitle(), "sin cambio");
    m.Pantalla_CargarMensajes(&form, "NINGUNA");
    EXPECT_EQ(form.windowTitle(), "sin cambio");
}
