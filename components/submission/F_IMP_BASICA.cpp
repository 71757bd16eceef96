/*
 * A modal chooser collects a printer and a number of copies, and hands them back to its caller
 * only once they are accepted. booElegirImpresora sets the language and runs the dialog; showing
 * it triggers Cargar, which fills the texts and the printer list. Accept passes the copies text
 * through lngCopiasValidas, and a refused count keeps the dialog open. The outcome travels through
 * booAceptarPulsado, which has to be checked before the name and copies are used.
 */
#include "submission/F_IMP_BASICA.h"

#include "common/FormControls.h"
#include "common/VbConv.h"
#include "platform/UiService.h"
#include "printengine/B_PRINTER.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cmath>

namespace submission {

namespace {
// Layout measures are in twips, at 15 to a pixel, and integer division drops any remainder: 4650
// becomes 310 pixels.
constexpr int px(int twips) { return twips / 15; }
} // namespace

int32_t lngCopiasValidas(const QString& p_strTexto) {
    // Rounding comes before the range test, so 0.5 goes to the even 0 and is refused, while 1.5
    // becomes 2 and 99.4 becomes 99. The finite test must stay: a NaN fails both comparisons and
    // would otherwise reach the integer cast, which is undefined for it.
    const double v = common::roundHalfEven(common::Val(p_strTexto));
    if (!std::isfinite(v) || v < 1 || v > 99) return 0;
    return int32_t(v);
}

F_IMP_BASICA::F_IMP_BASICA(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(px(4650), px(1860));
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(6.75);
    setFont(f);
    namespace fc = common::formcontrols;

    m_lbl[0] = new QLabel(this);
    m_lbl[0]->setGeometry(px(120), px(120), px(4410), px(375));
    m_lbl[0]->setWordWrap(true);
    m_cboImpresoras = new QComboBox(this);
    m_cboImpresoras->setEditable(false);
    m_cboImpresoras->setGeometry(px(120), px(540), px(4410), px(315));
    m_lbl[1] = new QLabel(this);
    m_lbl[1]->setGeometry(px(120), px(1020), px(900), px(240));
    m_txt = new QLineEdit(this);
    m_txt->setAlignment(Qt::AlignCenter);
    m_txt->setGeometry(px(1080), px(990), px(495), px(285));
    m_txt->installEventFilter(this);
    for (int i = 0; i < 2; ++i) fc::registerControl(m_lbl[i], QStringLiteral("Lbl"), i);
    fc::registerControl(m_cboImpresoras, QStringLiteral("cboImpresoras"));
    fc::registerControl(m_txt, QStringLiteral("Txt"), 1);
    for (int i = 0; i < 2; ++i) {
        m_cmd[i] = new QPushButton(this);
        m_cmd[i]->setGeometry(px(i == 0 ? 2220 : 3420), px(1380), px(1095), px(375));
        fc::registerControl(m_cmd[i], QStringLiteral("Cmd"), i);
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
    }
    m_cmd[0]->setDefault(true);
}

F_IMP_BASICA::~F_IMP_BASICA() = default;

// Loading comes before the base handler and reads strIdioma, so the language must be set before
// showing. Each show puts the copies back to 1 and rebuilds the printer list.
void F_IMP_BASICA::showEvent(QShowEvent* event) {
    Cargar();
    QDialog::showEvent(event);
}

bool F_IMP_BASICA::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_txt && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, m_txt, [t = m_txt] { t->selectAll(); });
    return QDialog::eventFilter(watched, event);
}

void F_IMP_BASICA::keyPressEvent(QKeyEvent* event) {
    // Enter that Accept cannot take (no printer) moves on, as Tab does.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !m_cmd[0]->isEnabled() &&
        !qobject_cast<QPushButton*>(focusWidget())) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

void F_IMP_BASICA::Cargar() {
    const bool cas = strIdioma == QLatin1String("C");
    auto t = [cas](const char* c, const char* e) { return QString::fromUtf8(cas ? c : e); };
    setWindowTitle(t("Selección de declaraciones", "Aitorpenen hautapena"));
    m_lbl[0]->setText(t("Seleccione la impresora en la que desea imprimir el listado",
                        "Zerrenda inprimatzeko erabili nahi duzun inprimagailua aukeratu"));
    m_lbl[1]->setText(t("Copias", "Kopiak"));
    m_cmd[0]->setText(t("&Aceptar", "&Onartu"));
    m_cmd[1]->setText(t("&Cancelar", "&Ezeztatu"));
    m_txt->setMaxLength(2);
    m_txt->setText(QStringLiteral("1"));
    m_cboImpresoras->clear();
    const QString actual = printengine::B_PRINTER::strImpresoraPredeterminada();
    for (const QString& nombre : printengine::B_PRINTER::ImpresorasInstaladas()) {
        m_cboImpresoras->addItem(nombre);
        // Qt selects the first item added to an empty combo by itself. With printers A and B and a
        // default that is neither, A would stay chosen; resetting the index to -1 after the loop
        // undoes that, and the PDF entry added later does not select itself.
        if (nombre == actual) m_cboImpresoras->setCurrentIndex(m_cboImpresoras->count() - 1);
    }
    // No printer the current one: nothing chosen until the user picks one.
    if (!printengine::B_PRINTER::ImpresorasInstaladas().contains(actual)) m_cboImpresoras->setCurrentIndex(-1);
    // A PDF file where no printer is installed, or instead of one.
    m_cboImpresoras->addItem(printengine::B_PRINTER::strEntradaPdf(strIdioma));
    // A count of 1 means that the PDF entry stands alone, so it can be chosen for the user.
    if (m_cboImpresoras->count() == 1) m_cboImpresoras->setCurrentIndex(0);
    m_cmd[0]->setEnabled(true);
}

void F_IMP_BASICA::Cmd_Click(int index) {
    // Clearing the flag first means that a refused Accept or a Cancel cannot leave an earlier
    // acceptance standing.
    booAceptarPulsado = false;
    if (index == 1) {
        reject();
        return;
    }
    lngCopias = lngCopiasValidas(m_txt->text());
    // The name is the combo's visible text, so the PDF entry reaches the caller just as a
    // printer's name does.
    strImpresora = m_cboImpresoras->currentText();
    if (lngCopias != 0) {
        booAceptarPulsado = true;
        accept();
        return;
    }
    const bool cas = strIdioma == QLatin1String("C");
    platform::msgBox(cas ? QStringLiteral("El número de copias no puede ser 0")
                         : QStringLiteral("0 aldaki inprimatzeko eskatu duzu"),
                     platform::MsgButtons::Ok, platform::MsgIcon::Information, windowTitle());
    m_txt->setFocus();
}

bool booElegirImpresora(const QString& p_strIdioma, QString& p_strTitulo, QString& p_strPrinter,
                        int32_t& p_lngCopias) {
    try {
        F_IMP_BASICA dialogo;
        dialogo.strIdioma = p_strIdioma;
        dialogo.exec();
        // The outputs are assigned only past this test, as lngCopias and strImpresora may already
        // hold values from a refused attempt.
        if (!dialogo.booAceptarPulsado) return false;
        p_strTitulo = dialogo.windowTitle();
        p_strPrinter = dialogo.strImpresora;
        p_lngCopias = dialogo.lngCopias;
        return true;
    } catch (const std::exception& e) {
        platform::msgBox(QString::fromUtf8(e.what()), platform::MsgButtons::Ok, platform::MsgIcon::Information,
                         QStringLiteral("Elegir impresora"));
        return false;
    }
}

} // namespace submission
