#include "common/clsManejadorControles.h"

#include "common/FormControls.h"
#include "platform/Folders.h"
#include "platform/Profile.h"
#include "platform/RecordingUi.h"
#include "platform/UiService.h"
#include "platform/testsupport/TestFolders.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

using common::clsManejadorControles;
namespace fc = common::formcontrols;
using platform::MsgIcon;

namespace {

const QString kDefault = "Programa";

QWidget* child(QWidget* form, const QString& name, QRect geometry, int index = -1)
{
    auto* w = new QWidget(form);
    fc::registerControl(w, name, index);
    w->setGeometry(geometry);
    return w;
}

class ManejadorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::setDefaultTitle(kDefault);
        form = std::make_unique<QWidget>();
        form->resize(6000, 4000);
    }
    QStringList titles()
    {
        QStringList t;
        for (const auto& b : ui->boxes()) t << b.title;
        return t;
    }

    platform::ScopedRecordingUi ui;
    std::unique_ptr<QWidget> form;
    clsManejadorControles manager;
};

} // namespace

// The worked figures: start width 6000, form now 6900 (dW = -900), and
// the half values of dW = -901.
TEST_F(ManejadorTest, WidthFollowsTheFormByItsProportion)
{
    manager.InicializarFormularioNormal(form.get());
    ASSERT_EQ(manager.lngAnchoInicial(), 6000);
    QWidget* p1 = child(form.get(), "p1", {0, 0, 3000, 100});
    QWidget* p2 = child(form.get(), "p2", {0, 0, 3000, 100});
    QWidget* p4 = child(form.get(), "p4", {0, 0, 3000, 100});
    QWidget* odd = child(form.get(), "odd", {0, 0, 3001, 100});
    manager.AsignarControlAdaptable(p1, true, false, false, false, 1, 1);
    manager.AsignarControlAdaptable(p2, true, false, false, false, 2, 1);
    manager.AsignarControlAdaptable(p4, true, false, false, false, 4, 1);
    manager.AsignarControlAdaptable(odd, true, false, false, false, 2, 1);

    form->resize(6900, 4000);
    manager.Resize(form.get());
    EXPECT_EQ(p1->width(), 3900);
    EXPECT_EQ(p2->width(), 3450);
    EXPECT_EQ(p4->width(), 3225);

    form->resize(6901, 4000);
    manager.Resize(form.get());
    EXPECT_EQ(p2->width(), 3450);   // 3450.5 to even
    EXPECT_EQ(odd->width(), 3452);  // 3451.5 to even
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST_F(ManejadorTest, PositionsHeightsAndTheStartSize)
{
    manager.InicializarFormularioNormal(form.get());
    QWidget* mover = child(form.get(), "mover", {0, 500, 200, 300});
    QWidget* both = child(form.get(), "both", {10, 1000, 200, 300});
    QWidget* shrink = child(form.get(), "shrink", {10, 10, 1000, 300});
    manager.AsignarControlAdaptable(mover, false, false, true, false, 1, 1);
    manager.AsignarControlAdaptable(both, false, true, false, true, 1, 2);
    manager.AsignarControlAdaptable(shrink, true, false, false, false, 1, 1);

    form->resize(6900, 4400);
    manager.Resize(form.get());
    EXPECT_EQ(mover->x(), 900);
    EXPECT_EQ(both->height(), 500);  // height and top use the height proportion
    EXPECT_EQ(both->y(), 1200);
    EXPECT_EQ(both->x(), 10);

    // Back to the start size: a registered 0 is never applied again.
    form->resize(6000, 4000);
    manager.Resize(form.get());
    EXPECT_EQ(mover->x(), 900);
    EXPECT_EQ(both->height(), 300);
    EXPECT_EQ(both->y(), 1000);

    // Shrinking until a width is 0 or below keeps the previous one.
    form->resize(5500, 4000);
    manager.Resize(form.get());
    EXPECT_EQ(shrink->width(), 500);
    form->resize(4900, 4000);
    manager.Resize(form.get());
    EXPECT_EQ(shrink->width(), 500);
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST_F(ManejadorTest, ControlArraysAndMissingControls)
{
    manager.InicializarFormularioNormal(form.get());
    QWidget* member = child(form.get(), "txt", {0, 0, 100, 10}, 2);
    QWidget* other = child(form.get(), "txt", {0, 0, 100, 10}, 3);
    QWidget* gone = child(form.get(), "gone", {0, 0, 100, 10});
    QWidget* zero = child(form.get(), "zero", {0, 0, 100, 10});
    manager.AsignarControlAdaptable(member, true, false, false, false, 1, 1);
    manager.AsignarControlAdaptable(gone, true, false, false, false, 1, 1);
    manager.AsignarControlAdaptable(zero, true, false, false, false, 0, 1);
    delete gone;

    form->resize(6050, 4000);
    manager.Resize(form.get());
    EXPECT_EQ(member->width(), 150);
    EXPECT_EQ(other->width(), 100);
    EXPECT_EQ(zero->width(), 100);  // proportion 0 fails that computation only
    const auto boxes = ui->boxes();
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(boxes[0].title, "Resize Control");
    EXPECT_EQ(boxes[1].text, "No se pudo recuperar el control 'gone'.");
    EXPECT_EQ(boxes[1].title, kDefault);
    EXPECT_EQ(boxes[1].icon, MsgIcon::Information);
    EXPECT_EQ(boxes[2].title, "Resize Control");
    EXPECT_EQ(boxes[2].text, "División por cero");

    ui->clear();
    delete member;
    manager.Resize(form.get());
    ASSERT_GE(ui->boxes().size(), 2);
    EXPECT_EQ(ui->boxes()[1].text, "No se pudo recuperar el control 'txt' de índice '2'.");
}

TEST_F(ManejadorTest, StartSizeRules)
{
    QWidget* c = child(form.get(), "c", {0, 0, 100, 10});
    manager.AsignarControlAdaptable(c, true, false, false, false, 1, 1);
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].text, "No ha inicializado todavía el control");
    EXPECT_EQ(ui->boxes()[0].title, "Desarrollo");
    ui->clear();
    form->resize(7000, 4000);
    manager.Resize(form.get());  // nothing registered: nothing happens
    EXPECT_TRUE(ui->boxes().isEmpty());
    EXPECT_EQ(c->width(), 100);

    QMdiArea area;
    QWidget* mdiForm = new QWidget;
    area.addSubWindow(mdiForm);
    manager.InicializarFormularioNormal(mdiForm);
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].text,
              "Lo formularios MDIChild deben inicilizarse con la función InicializarFormularioMDIChild");
    EXPECT_EQ(ui->boxes()[0].icon, MsgIcon::None);
    EXPECT_EQ(manager.lngAnchoInicial(), -1);
    ui->clear();
    manager.InicializarFormularioMdiChild(form.get(), 10, 10);
    EXPECT_EQ(ui->boxes()[0].text,
              "Lo formularios Normales (no MDIchild) deben inicilizarse con la función InicializarFormularioNormal");
    manager.InicializarFormularioMdiChild(mdiForm, 500, 400);
    EXPECT_EQ(manager.lngAnchoInicial(), 500);
    EXPECT_EQ(manager.lngAltoInicial(), 400);
}

TEST_F(ManejadorTest, RememberedValues)
{
    testsupport::TempDir dir;
    const QString ini = dir.file("valores.ini");
    manager.InicializarFormularioNormal(form.get());
    auto* a = new QLineEdit(form.get());
    fc::registerControl(a, "txtA");
    auto* b = new QLineEdit(form.get());
    fc::registerControl(b, "txtB", 1);
    auto* check = new QCheckBox(form.get());
    fc::registerControl(check, "chk");
    manager.AsignarControlConMemoria(a, " SEC ", " A ", "  defecto  ");
    manager.AsignarControlConMemoria(b, "SEC", "B", "");
    manager.AsignarControlConMemoria(check, "SEC", "C", "true");

    ASSERT_TRUE(platform::profile::writeString(ini, "SEC", "B", "  guardado  "));
    manager.CargarControlesConMemoria(form.get(), ini);
    EXPECT_EQ(a->text(), "defecto");
    EXPECT_EQ(b->text(), "guardado");
    EXPECT_TRUE(check->isChecked());

    // A remembered folder longer than a Windows buffer comes back whole.
    QString carpeta = QStringLiteral("/home/iñaki/Mis documentos");
    while (carpeta.size() < 300) carpeta += QStringLiteral("/Año 2015");
    ASSERT_TRUE(platform::profile::writeString(ini, "SEC", "A", carpeta));
    manager.CargarControlesConMemoria(form.get(), ini);
    EXPECT_EQ(a->text(), carpeta);

    a->setText("nuevo");
    check->setChecked(false);
    manager.GuardarControlesConMemoria(form.get(), ini);
    EXPECT_EQ(platform::profile::readString(ini, "SEC", "A", ""), "nuevo");
    EXPECT_EQ(platform::profile::readString(ini, "SEC", "C", ""), "false");
    EXPECT_TRUE(ui->boxes().isEmpty());

    // Once a control is not found, no later control receives a value.
    a->setText("");
    b->setText("");
    delete check;
    auto* late = new QLineEdit(form.get());
    fc::registerControl(late, "late");
    manager.AsignarControlConMemoria(late, "SEC", "L", "tarde");
    manager.CargarControlesConMemoria(form.get(), ini);
    EXPECT_EQ(a->text(), "nuevo");
    EXPECT_EQ(late->text(), "");
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, "Cargar Controles con Memoria");
}

TEST_F(ManejadorTest, AValueThatCannotBeReadWritesBackTheStoredOne)
{
    testsupport::TempDir dir;
    const QString ini = dir.file("v.ini");
    manager.InicializarFormularioNormal(form.get());
    auto* label = new QLabel(form.get());  // no value property
    fc::registerControl(label, "lbl");
    manager.AsignarControlConMemoria(label, "S", "K", "def");
    ASSERT_TRUE(platform::profile::writeString(ini, "S", "K", "stored"));
    manager.GuardarControlesConMemoria(form.get(), ini);
    EXPECT_EQ(platform::profile::readString(ini, "S", "K", ""), "stored");
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, "Guardar Controles con Memoria");
}

TEST(clsManejadorControlesReduced, IniFileOfTheLibrary)
{
    platform::ScopedRecordingUi ui;
    clsManejadorControles manager(clsManejadorControles::Version::Reducida, "KW15_PRUEBA");
    EXPECT_EQ(manager.strFicheroConfiguracion, platform::joinPath(platform::stateFolder(), "KW15_PRUEBA.INI"));
    QWidget form;
    form.resize(100, 100);
    manager.InicializarFormularioNormal(&form);
    auto* edit = new QLineEdit(&form);
    fc::registerControl(edit, "txt");
    manager.AsignarControlConMemoria(edit, "S", "K", "uno");
    manager.CargarControlesConMemoria(&form);
    EXPECT_EQ(edit->text(), "uno");
    edit->setText("dos");
    manager.GuardarControlesConMemoria(&form);
    EXPECT_EQ(platform::profile::readString(manager.strFicheroConfiguracion, "S", "K", ""), "dos");
}

TEST_F(ManejadorTest, EnabledStates)
{
    QWidget* on = child(form.get(), "on", {});
    QWidget* off = child(form.get(), "off", {});
    QWidget* arr = child(form.get(), "arr", {}, 4);
    off->setEnabled(false);
    auto* timer = new QTimer(form.get());  // no enabled state: left out
    timer->setObjectName("tmr");

    manager.GuardarEstadoControles(form.get());
    manager.DeshabilitarControles(form.get());
    EXPECT_FALSE(on->isEnabled());
    EXPECT_FALSE(arr->isEnabled());
    manager.RecuperarEstadoControles(form.get());
    EXPECT_TRUE(on->isEnabled());
    EXPECT_FALSE(off->isEnabled());
    EXPECT_TRUE(arr->isEnabled());
    manager.DeshabilitarControles(form.get());
    manager.RecuperarEstadoControles(form.get());  // the saved states stay
    EXPECT_TRUE(on->isEnabled());
    EXPECT_TRUE(ui->boxes().isEmpty());

    // A second save replaces the states.
    on->setEnabled(false);
    manager.GuardarEstadoControles(form.get());
    on->setEnabled(true);
    manager.RecuperarEstadoControles(form.get());
    EXPECT_FALSE(on->isEnabled());

    // A control no longer on the form: two boxes (lookup, assignment).
    delete arr;
    manager.RecuperarEstadoControles(form.get());
    EXPECT_EQ(titles(), (QStringList{"Restaurar Control", "Restaurar Control"}));
}

TEST_F(ManejadorTest, TagAccess)
{
    auto* first = new QLineEdit(form.get());
    fc::registerControl(first, "txt1");
    first->setProperty("Tag", " nif ");
    first->setText("  12345678Z ");
    auto* dup = new QLineEdit(form.get());
    fc::registerControl(dup, "txt2");
    dup->setProperty("Tag", "NIF");
    auto* label = new QLabel(form.get());
    fc::registerControl(label, "lbl");
    label->setProperty("Tag", "Etiqueta");
    label->setText(" Nombre ");

    EXPECT_EQ(manager.strValorControl("NIF"), "");  // no index yet
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].text, "No se pudo encontrar ningún control con el TAG: 'NIF'");
    EXPECT_EQ(ui->boxes()[0].icon, MsgIcon::Information);
    ui->clear();

    manager.RecuperarTagControles(form.get());
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].text, "Hay valor de Tag duplicado: 'NIF'.");
    EXPECT_EQ(ui->boxes()[0].icon, MsgIcon::None);
    EXPECT_EQ(ui->boxes()[0].title, kDefault);
    ui->clear();

    EXPECT_EQ(manager.strValorControl(" nif"), "12345678Z");
    manager.strValorControl("Nif", " nuevo ");
    EXPECT_EQ(first->text(), " nuevo ");
    EXPECT_EQ(manager.strValorControl("etiqueta"), "Nombre");
    manager.strValorControl("ETIQUETA", "Apellido");
    EXPECT_EQ(label->text(), "Apellido");
    EXPECT_TRUE(ui->boxes().isEmpty());

    EXPECT_EQ(manager.strValorControl(""), "");
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].text, "No se pudo encontrar ningún control con el TAG: ''");
    ui->clear();
    manager.strValorControl("", "x");  // nothing at all
    EXPECT_TRUE(ui->boxes().isEmpty());
}
