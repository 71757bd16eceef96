// One appeal written end to end through its windows (persons,
// identification, allegations, suspension request) and read back row by
// row from the user database.

#include "EntornoAnexos.h"

#include "attacheddocs/F_ALEG_DOCU.h"
#include "attacheddocs/F_CABECERA.h"
#include "attacheddocs/F_ESCRITO.h"
#include "attacheddocs/F_PERSONAS.h"
#include "attacheddocs/F_SOL_SUSPENSION.h"
#include "attacheddocs/clsRecurso.h"

#include "common/FormControls.h"
#include "platform/Clock.h"
#include "screens/ctlTextBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace anexos::pruebas {
namespace {

namespace fc = common::formcontrols;

// Acts on the next modal window of type T once it is up.
template <typename T>
void responder(std::function<void(T&)> accion)
{
    // The zero timer only queues the action, and the event loop of the modal window then runs it.
    // responder must therefore be called before the click that opens the window, as that click
    // does not return until the window closes. The action is captured by value because responder
    // has returned by then.
    QTimer::singleShot(0, [accion] {
        auto* v = qobject_cast<T*>(QApplication::activeModalWidget());
        ASSERT_NE(v, nullptr);
        accion(*v);
    });
}

class AnexosExtremo : public EntornoAnexos {
protected:
    void TearDown() override
    {
        // The clock is a global setting, so it is put back here or later tests in the same program
        // would go on living in 2015.
        platform::setClock({});
        EntornoAnexos::TearDown();
    }
};

TEST_F(AnexosExtremo, UnRecursoEscritoPorSusVentanas)
{
    platform::setClock([] { return QDateTime(QDate(2015, 6, 1), QTime(12, 0)); });
    clsRecurso e;
    // The tax number and name are set on the letter and not typed in any window below, yet the
    // stored row must contain them.
    e.AsignarNIF(false, QStringLiteral("B48000012"));
    e.AsignarNombre(false, QStringLiteral("EMPRESA DE PRUEBA SL"));
    PRINCIPAL::CrearColeccionPersona(*e.colContribuyente());
    ASSERT_TRUE(arrancar(e));
    std::unique_ptr<F_ESCRITO> v(F_RECURSO());
    v->Inicializar(e, e.colContribuyente(), e.colRepresentante(), "C", "180");
    v->show();

    responder<F_PERSONAS>([](F_PERSONAS& f) {
        for (auto [i, t] : {std::pair{6, "CALLE MAYOR 1"}, std::pair{9, "48001"}, std::pair{10, "BILBAO"},
                            std::pair{11, "ZELVORA"}}) {
            // setText does not move the focus, so the handler for leaving the field is called by
            // hand to let the window process the value as it would for a user.
            f.txt(i)->setText(QString::fromLatin1(t));
            f.txt_LostFocus(i);
        }
        f.cmd_Click(0);
    });
    v->cmd_Click(0);
    // Each step opens the next: this button is enabled once the persons are stored. On failure the
    // text of any box shown explains why.
    ASSERT_TRUE(v->cmd(1)->isEnabled()) << m_ui->boxTexts().join(u'|').toStdString();

    responder<F_CABECERA>([](F_CABECERA& f) {
        f.chk(5)->setChecked(true);  // a penalty
        f.txt(1)->setText(QStringLiteral("EXP-2015-9"));
        f.cmd_Click(0);
    });
    v->cmd_Click(1);
    ASSERT_TRUE(v->cmd(4)->isEnabled()) << m_ui->boxTexts().join(u'|').toStdString();

    responder<F_ALEG_DOCU>([](F_ALEG_DOCU& f) {
        qobject_cast<QPlainTextEdit*>(fc::find(&f, "txtMemo", 0))->setPlainText(QStringLiteral("La sanción no procede."));
        qobject_cast<QPushButton*>(fc::find(&f, "cmd", 0))->click();
    });
    v->cmd_Click(2);

    responder<F_SOL_SUSPENSION>([](F_SOL_SUSPENSION& f) {
        // Checkbox 1 is the one read back as AVAL "S"; the deposit is left unticked and comes back
        // as "N".
        qobject_cast<QCheckBox*>(fc::find(&f, "chk", 1))->setChecked(true);
        f.cmd_Click(0);
    });
    v->cmd_Click(4);
    EXPECT_FALSE(v->booAlta());

    EXPECT_EQ(filas("SELECT SECUENCIA, REC_NIF, REC_NOM, REC_VIA, REC_CPO, MODELO, EJERCICIO, PERIODO, SANCION, "
                    "LIQ_ING_DEV, NUM_EXP, ALEGACIONES, AVAL, DEPOSITO FROM DA_RECURSO"),
              (QList<QStringList>{{"1", "B48000012", "EMPRESA DE PRUEBA SL", "CALLE MAYOR 1", "48001", "180", "2015",
                                   "17", "S", "N", "EXP-2015-9", "La sanción no procede.", "S", "N"}}));
    // The town is read from the persons table. A single row is expected because no representative
    // was entered.
    EXPECT_EQ(filas("SELECT NIF, NOM, MUN FROM DA_PERSONAS"),
              (QList<QStringList>{{"B48000012", "EMPRESA DE PRUEBA SL", "BILBAO"}}));
    EXPECT_TRUE(m_ui->boxes().isEmpty()) << m_ui->boxTexts().join(u'|').toStdString();
}

} // namespace
} // namespace anexos::pruebas
