// The host's buttons that follow whether the list has records, and the
// inner list's mouse and key events passed to the host.

#include "EntornoLista.h"

#include "lists/ctrlLista.h"

#include "common/FormControls.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace fc = common::formcontrols;

TEST(ControlLista, ControlesDependientesSiguenALaLista)
{
    listas_prueba::EntornoLista e(0, 10);
    QWidget host;
    QPushButton* cmd[3];
    for (int i = 0; i < 3; ++i) {
        cmd[i] = new QPushButton(&host);
        fc::registerControl(cmd[i], QStringLiteral("cmd"), i);
    }
    lists::ctrlLista c(&host);
    c.datos().BDRead = &e.bdRead;
    c.datos().BDWrite = &e.bdWrite;
    c.datos().FilasPagina = 10;
    c.orden().FicheroINI = e.dir.file(QStringLiteral("TRV180_2015.INI"));
    ASSERT_TRUE(c.ConfigurarLista("LST03_ITEM"));
    c.objFormulario = &host;
    // Names match without regard to case; one the form lacks is skipped.
    c.AddControlDependiente("CMD", 1);
    c.AddControlDependiente("cmd", 2);
    c.AddControlDependiente("cmdNoExiste", 4);
    int avisosHost = 0;
    c.datos().CambioHabilitada = [&](bool) { ++avisosHost; };
    c.CargarDatos(true, true);
    EXPECT_TRUE(cmd[0]->isEnabled());  // not registered: stays enabled
    EXPECT_FALSE(cmd[1]->isEnabled());
    EXPECT_FALSE(cmd[2]->isEnabled());
    e.agregar(1, "ZELVORA");
    c.CargarDatos(true, true);
    EXPECT_TRUE(cmd[1]->isEnabled());
    EXPECT_TRUE(cmd[2]->isEnabled());
    // The host's own callback still runs.
    EXPECT_EQ(avisosHost, 2);
    // Without a form nothing changes and nothing fails.
    c.objFormulario = nullptr;
    c.HabilitarControlesDependientes(false);
    EXPECT_TRUE(cmd[1]->isEnabled());
}

TEST(ControlLista, EventosDeLaListaPasanAlHost)
{
    QWidget host;
    host.resize(600, 400);
    lists::ctrlLista c(&host);
    host.show();
    QStringList eventos;
    QObject::connect(&c, &lists::ctrlLista::KeyDown, [&](int16_t k, int16_t s) { eventos << QStringLiteral("KeyDown %1 %2").arg(k).arg(s); });
    QObject::connect(&c, &lists::ctrlLista::KeyUp, [&](int16_t k, int16_t s) { eventos << QStringLiteral("KeyUp %1 %2").arg(k).arg(s); });
    QObject::connect(&c, &lists::ctrlLista::KeyPress, [&](int16_t a) { eventos << QStringLiteral("KeyPress %1").arg(a); });
    QObject::connect(&c, &lists::ctrlLista::MouseDown, [&](int16_t b, int16_t s, float x, float y) {
        eventos << QStringLiteral("MouseDown %1 %2 %3 %4").arg(b).arg(s).arg(double(x)).arg(double(y));
    });
    QObject::connect(&c, &lists::ctrlLista::MouseUp, [&](int16_t b, int16_t, float, float) { eventos << QStringLiteral("MouseUp %1").arg(b); });
    QObject::connect(&c, &lists::ctrlLista::Click, [&] { eventos << QStringLiteral("Click"); });
    QTest::keyClick(c.lsvLista(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(c.lsvLista(), Qt::Key_A);
    QTest::mouseClick(c.lsvLista()->viewport(), Qt::LeftButton, Qt::ControlModifier, QPoint(10, 4));
    QTest::mouseClick(c.lsvLista()->viewport(), Qt::RightButton, {}, QPoint(10, 4));
    // Shift itself is a key too, as on a real keyboard.
    EXPECT_EQ(eventos, (QStringList{"KeyDown 16 1", "KeyDown 40 1", "KeyUp 40 1", "KeyUp 16 0", "KeyDown 65 0", "KeyPress 97", "KeyUp 65 0",
                                    "MouseDown 1 2 150 60", "MouseUp 1", "Click", "MouseDown 2 0 150 60",
                                    "MouseUp 2"}));
}
