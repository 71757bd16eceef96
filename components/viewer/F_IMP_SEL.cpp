/*
 * Builds the controls in the constructor but fills their texts and the printer list at the first
 * show, so strIdioma and strTitulo must be set between the two. Accepting copies the input into
 * the public fields and closes the dialog only if the number of copies is in range; otherwise a
 * message is shown and the dialog stays open. The caller reads booAceptarPulsado first, because
 * the other fields are also written on a refused attempt.
 */
#include "viewer/F_IMP_SEL.h"

#include "common/FormControls.h"
#include "common/VbConv.h"
#include "platform/UiService.h"
#include "printengine/B_PRINTER.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace viewer {

namespace {
// Twips to pixels at 96 dots an inch, 1440 / 96 = 15 twips each: px(4650) is 310. The division
// drops any remainder.
constexpr int px(int twips) { return twips / 15; }
} // namespace

F_IMP_SEL::F_IMP_SEL(QWidget* parent) : QDialog(parent)
{
    namespace fc = common::formcontrols;
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(px(4650), px(1860));
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(6.75);
    setFont(f);

    auto* fra = new QFrame(this);
    fra->setFrameShape(QFrame::NoFrame);
    fra->setAutoFillBackground(true);
    fra->setStyleSheet(QStringLiteral("QFrame { background: #E0E0E0; }"));
    fra->setGeometry(0, 0, px(4635), px(1245));
    fc::registerControl(fra, QStringLiteral("Fra"));

    m_lbl[0] = new QLabel(fra);
    // Two lines: the request is longer than one line of the box in either
    // language; the list moves down to make room.
    m_lbl[0]->setGeometry(px(360), px(30), px(4125), px(450));
    m_lbl[0]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_lbl[0]->setWordWrap(true);
    m_cbo = new QComboBox(fra);
    m_cbo->setGeometry(px(360), px(495), px(3735), px(285));
    m_lbl[1] = new QLabel(fra);
    m_lbl[1]->setGeometry(px(915), px(870), px(1545), px(165));
    m_lbl[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_txt = new QLineEdit(fra);
    m_txt->setGeometry(px(2550), px(810), px(630), px(240));
    m_txt->setAlignment(Qt::AlignCenter);
    m_txt->setMaxLength(2);
    for (int i = 0; i < 2; ++i) fc::registerControl(m_lbl[i], QStringLiteral("Lbl"), i);
    fc::registerControl(m_cbo, QStringLiteral("cboImpresoras"));
    fc::registerControl(m_txt, QStringLiteral("txt"), 1);

    for (int i = 0; i < 2; ++i) {
        m_cmd[i] = new QPushButton(this);
        m_cmd[i]->setGeometry(px(i == 0 ? 2385 : 3510), px(1395), px(1095), px(375));
        fc::registerControl(m_cmd[i], QStringLiteral("Cmd"), i);
    }
    m_cmd[0]->setDefault(true);
    connect(m_cmd[0], &QPushButton::clicked, this, [this] { Aceptar(); });
    connect(m_cmd[1], &QPushButton::clicked, this, [this] {
        booAceptarPulsado = false;
        reject();
    });
    // Keys and focus changes reach these two controls, not the dialog, so eventFilter has to be
    // installed on each.
    m_txt->installEventFilter(this);
    m_cbo->installEventFilter(this);
}

void F_IMP_SEL::showEvent(QShowEvent* event)
{
    // Only the first show fills the controls; showing the same dialog again keeps the printer and
    // copies as they were left.
    if (!m_cargado) {
        m_cargado = true;
        Cargar();
    }
    QDialog::showEvent(event);
}

void F_IMP_SEL::Cargar()
{
    const bool eus = strIdioma == QLatin1String("EUS");
    setWindowTitle(strTitulo);
    m_cmd[0]->setText(eus ? QStringLiteral("&Onartu") : QStringLiteral("&Aceptar"));
    m_cmd[1]->setText(eus ? QStringLiteral("&Utzi") : QStringLiteral("&Cancelar"));
    m_lbl[1]->setText(eus ? QStringLiteral("Kopiak") : QStringLiteral("Copias"));
    m_lbl[0]->setText(eus ? QStringLiteral("Datuak inprimatzeko erabili nahi duzun inprimagailua aukeratu")
                          : QStringLiteral("Seleccione la impresora en la que desea imprimir los datos"));
    m_txt->setText(QStringLiteral("1"));
    m_cbo->clear();
    const QString actual = printengine::B_PRINTER::strImpresoraActual();
    int elegida = -1;
    // With two printers of which the second is the current one, elegida becomes 2 - 1 = 1. It
    // stays -1 if no name matches.
    for (const QString& nombre : printengine::B_PRINTER::ImpresorasInstaladas()) {
        m_cbo->addItem(nombre);
        if (nombre == actual) elegida = m_cbo->count() - 1;
    }
    // A PDF file where no printer is installed, or instead of one.
    m_cbo->addItem(printengine::B_PRINTER::strEntradaPdf(strIdioma));
    // The PDF entry is preselected only when it stands alone.
    if (elegida < 0 && m_cbo->count() == 1) elegida = 0;
    // An index of -1 is passed on purpose: the combo box selects its first item by itself when
    // filled, and this clears that selection.
    m_cbo->setCurrentIndex(elegida);
    m_cmd[0]->setEnabled(m_cbo->count() > 0);
}

int32_t F_IMP_SEL::lngLeerCopias(const QString& p_strTexto)
{
    // Text "1.5" gives 2 and ".5" gives 0, which Aceptar then refuses.
    return int32_t(common::roundHalfEven(common::Val(p_strTexto)));
}

void F_IMP_SEL::Aceptar()
{
    // Cleared before the check, so a refused number cannot leave an earlier true behind.
    booAceptarPulsado = false;
    lngCopias = lngLeerCopias(m_txt->text());
    strImpresora = m_cbo->currentText();
    // A printer is asked for 1 to 99 copies; nothing else means anything.
    if (lngCopias >= 1 && lngCopias <= 99) {
        booAceptarPulsado = true;
        accept();
        return;
    }
    const bool eus = strIdioma == QLatin1String("EUS");
    // Zero has its own message. The box holds two characters, so the other one answers negatives
    // such as "-5".
    const QString texto = lngCopias == 0
                              ? (eus ? QStringLiteral("0 aldaki inprimatzeko eskatu duzu")
                                     : QStringLiteral("El número de copias no puede ser 0"))
                              : (eus ? QStringLiteral("Kopia kopurua 1 eta 99 artekoa izan behar da")
                                     : QStringLiteral("El número de copias debe estar entre 1 y 99"));
    platform::msgBox(texto, platform::MsgButtons::Ok, platform::MsgIcon::Information, windowTitle());
    m_txt->setFocus();
    m_txt->selectAll();
}

bool F_IMP_SEL::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Returning true keeps Enter from the default button. Enter in the copies box thus moves
        // to the accept button, and a second Enter presses it.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    } else if (event->type() == QEvent::FocusIn && watched == m_txt) {
        // Delayed until the current event is done, since the mouse press that gave the focus would
        // clear a selection made now. With m_txt as context, the call is dropped if the box is
        // destroyed first.
        QTimer::singleShot(0, m_txt, [t = m_txt] { t->selectAll(); });
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace viewer
