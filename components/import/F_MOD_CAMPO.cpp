#include "import/F_MOD_CAMPO.h"

#include "import/clsGesImportacion.h"

#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace importacion {

namespace fc = common::formcontrols;

namespace {

constexpr int px(int twips) { return (twips + 7) / 15; }

} // namespace

F_MOD_CAMPO::F_MOD_CAMPO(clsGesImportacion* p_objGestorImportacion, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      objGestorImportacion(p_objGestorImportacion)
{
    setModal(true);
    setFixedSize(px(6000), px(3690));
    auto* fra = new QFrame(this);
    fra->setGeometry(px(60), px(60), px(5880), px(3000));
    fra->setFrameShape(QFrame::StyledPanel);
    fc::registerControl(fra, QStringLiteral("Fra"));
    const struct {
        int indice, x, y, ancho, alto;
        const char* tag;
    } etiquetas[7] = {{0, 120, 120, 1500, 255, "M_REGISTRO"},        {1, 120, 480, 1500, 255, "M_CAMPO"},
                      {2, 120, 1200, 1800, 255, "M_POSICION_INICIAL"}, {3, 120, 2040, 1800, 255, "M_LONGITUD"},
                      {4, 3120, 1140, 2640, 600, "M_AVISO_POSICION"},  {5, 120, 2400, 1800, 255, "M_LONGITUD_MAXIMA"},
                      {6, 3120, 2040, 2640, 600, "M_AVISO_LONGITUD"}};
    for (const auto& e : etiquetas) {
        m_lbl[e.indice] = new QLabel(QString::fromLatin1(e.tag), fra);
        m_lbl[e.indice]->setGeometry(px(e.x), px(e.y), px(e.ancho), px(e.alto));
        m_lbl[e.indice]->setWordWrap(true);
        m_lbl[e.indice]->setProperty("Tag", QString::fromLatin1(e.tag));
        fc::registerControl(m_lbl[e.indice], QStringLiteral("lbl"), e.indice);
    }
    const struct {
        int x, y;
        const char* texto;
    } datos[4] = {{1680, 120, "(Descripción del registro)"},
                  {1680, 480, "(Descripción del campo)"},
                  {1680, 780, "(Obligatoriedad)"},
                  {2040, 2400, "(Cantidad)"}};
    for (int i = 0; i < 4; ++i) {
        m_lblDato[i] = new QLabel(QString::fromUtf8(datos[i].texto), fra);
        // The amount starts further right: its box ends at the frame's edge.
        m_lblDato[i]->setGeometry(px(datos[i].x), px(datos[i].y), px(i == 3 ? 3780 : 4000), px(255));
        fc::registerControl(m_lblDato[i], QStringLiteral("lblDato"), i);
    }
    for (int i = 0; i < 2; ++i) {
        m_txt[i] = new QLineEdit(fra);
        m_txt[i]->setGeometry(px(2040), px(i == 0 ? 1170 : 2010), px(900), px(315));
        m_txt[i]->setAlignment(Qt::AlignCenter);
        m_txt[i]->installEventFilter(this);
        fc::registerControl(m_txt[i], QStringLiteral("txt"), i);
    }
    const char* botones[2] = {"M_ACEPTAR", "M_CANCELAR"};
    for (int i = 0; i < 2; ++i) {
        m_cmd[i] = new QPushButton(QString::fromLatin1(botones[i]), this);
        m_cmd[i]->setGeometry(px(i == 0 ? 3000 : 4500), px(3150), px(1380), px(405));
        m_cmd[i]->setAutoDefault(false);
        m_cmd[i]->setProperty("Tag", QString::fromLatin1(botones[i]));
        fc::registerControl(m_cmd[i], QStringLiteral("cmd"), i);
    }
    Cargar();
}

void F_MOD_CAMPO::Cargar()
{
    common::StepTrap trap(QStringLiteral("Form Load"));
    trap.step([&] {
        if (!objGestorImportacion) throw common::RunTimeError(91);
        objGestorImportacion->objGestorMensajes.CargarMensajes(this, QString());
    });
}

bool F_MOD_CAMPO::eventFilter(QObject* watched, QEvent* event)
{
    for (QLineEdit* t : m_txt) {
        if (watched != t) continue;
        if (event->type() == QEvent::FocusIn) {
            QTimer::singleShot(0, t, [t] { t->selectAll(); });
        } else if (event->type() == QEvent::FocusOut) {
            // The number the text begins with (0 when none).
            t->setText(QString::number(qint64(common::Val(t->text()))));
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace importacion
