/*
 * Asks for the place and date of signature, the copies and the printer before a letter is printed,
 * and answers through booAceptarPulsado. Values live in the stored options, in the list
 * m_colParametros and in the boxes on screen, and the void... methods move them from one to the
 * next. Showing the dialog fills the list and then the boxes; accepting goes the other way, with
 * booValidar standing between the list and the stored options. strIdioma and booAdministracion
 * have to be set before the dialog is shown, because the texts, the date order and the visible
 * boxes are settled then.
 */
#include "attacheddocs/F_IMPRESORA.h"

#include "attacheddocs/PRINCIPAL.h"

#include "common/FormControls.h"
#include "common/OpcionesImpresionINI.h"
#include "common/RunTimeError.h"
#include "messages/clsGestorMensajes.h"
#include "platform/Clock.h"
#include "platform/UiService.h"
#include "printengine/B_PRINTER.h"
#include "screens/Twips.h"
#include "validation/clsValFecha.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace anexos {

namespace fc = common::formcontrols;
namespace tw = screens::twips;
namespace opciones = common::opcionesimpresion;

namespace {
// Indexes shared by m_txt, m_lbl and the rows of sitios, so they have to change together. Qt tabs
// through widgets in creation order, so the date, index 3, is reached after the copies although it
// stands at the left of the top row.
enum { kFecha = 3, kLocalidad = 0, kInteresado = 1, kAdministracion = 2 };
}

F_IMPRESORA::F_IMPRESORA(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(tw::rect(0, 0, 4650, 2085).size());
    m_fra = new QFrame(this);
    m_fra->setFrameShape(QFrame::NoFrame);
    m_fra->setAutoFillBackground(true);
    QPalette p = m_fra->palette();
    p.setColor(QPalette::Window, QColor(224, 224, 224));
    m_fra->setPalette(p);
    m_fra->setGeometry(tw::rect(0, 0, 4635, 1485));
    fc::registerControl(m_fra, QStringLiteral("Fra"), 0);

    // Label corner (lx, ly), box corner (x, y) and box width (an), in twips.
    struct Sitio {
        int lx, ly, x, y, an;
    };
    const Sitio sitios[4] = {{1290, 255, 1260, 450, 2745},
                             {915, 870, 2550, 810, 630},
                             {915, 1140, 2550, 1095, 645},
                             {300, 255, 270, 450, 930}};
    for (int i = 0; i < 4; ++i) {
        m_lbl[i] = new QLabel(m_fra);
        m_lbl[i]->move(tw::rect(sitios[i].lx, sitios[i].ly, 0, 0).topLeft());
        fc::registerControl(m_lbl[i], QStringLiteral("Lbl"), i);
        m_txt[i] = new QLineEdit(m_fra);
        m_txt[i]->setGeometry(tw::rect(sitios[i].x, sitios[i].y, sitios[i].an, 240));
        m_txt[i]->installEventFilter(this);
        fc::registerControl(m_txt[i], QStringLiteral("txt"), i);
    }
    m_txt[kInteresado]->setAlignment(Qt::AlignCenter);
    m_txt[kAdministracion]->setAlignment(Qt::AlignCenter);
    m_lbl[4] = new QLabel(m_fra);
    m_lbl[4]->move(tw::rect(3195, 855, 0, 0).topLeft());
    m_lbl[4]->hide();
    fc::registerControl(m_lbl[4], QStringLiteral("Lbl"), 4);

    m_cboImpresoras = new QComboBox(this);
    m_cboImpresoras->setGeometry(tw::rect(120, 1695, 2175, 285));
    fc::registerControl(m_cboImpresoras, QStringLiteral("cboImpresoras"));
    const int x[2] = {2385, 3510};
    for (int i = 0; i < 2; ++i) {
        m_cmd[i] = new QPushButton(this);
        m_cmd[i]->setGeometry(tw::rect(x[i], 1635, 1095, 375));
        fc::registerControl(m_cmd[i], QStringLiteral("Cmd"), i);
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    m_cmd[0]->setDefault(true);
    m_cmd[1]->setAutoDefault(false);

    // The keys have to be in the list before a value is set, since the setter only overwrites
    // entries it finds.
    for (const char* clave : {"LOC", "FEC", "IMP", "INT", "ADM"})
        m_colParametros.append({QString::fromLatin1(clave), QString()});
    strValorParametro(QStringLiteral("INT"), QStringLiteral("1"));
    strValorParametro(QStringLiteral("ADM"), QStringLiteral("1"));
}

// Keys are compared without regard to case, so "loc" finds "LOC".
QString F_IMPRESORA::strValorParametro(const QString& p_strParametro) const {
    for (const auto& par : m_colParametros)
        if (par.first.compare(p_strParametro, Qt::CaseInsensitive) == 0) return par.second;
    platform::msgBox(QStringLiteral("No existe la clave: ") + p_strParametro, platform::MsgButtons::Ok,
                     platform::MsgIcon::Information, QStringLiteral("Get Parametros"));
    return QString();
}

void F_IMPRESORA::strValorParametro(const QString& p_strParametro, const QString& p_strValor) {
    for (auto& par : m_colParametros)
        if (par.first.compare(p_strParametro, Qt::CaseInsensitive) == 0) {
            par.second = p_strValor;
            return;
        }
    platform::msgBox(QStringLiteral("Intentaba insertar una Clave ") + p_strParametro + QStringLiteral(" incorrecta"),
                     platform::MsgButtons::Ok, platform::MsgIcon::Information, QStringLiteral("Let Parametro"));
}

QString F_IMPRESORA::strPAN(int p_lngCodigo) const {
    return PRINCIPAL::objGestorMensajes().strMensaje(QStringLiteral("PAN"), p_lngCodigo, strIdioma);
}

// Positions count from 1: 1 is the wrong-date text and 2 the wrong-copies text, in the order
// Form_Load puts them in m_colMensajes. Any other position gives an empty string.
QString F_IMPRESORA::strObtenerMensaje(int p_intPosicion) const {
    return p_intPosicion >= 1 && p_intPosicion <= m_colMensajes.size() ? m_colMensajes.at(p_intPosicion - 1)
                                                                         : QString();
}

// The load runs before the base class handles the event, so the boxes are filled by the time the
// dialog appears. Values left over from an earlier showing are replaced.
void F_IMPRESORA::showEvent(QShowEvent* event) {
    Form_Load();
    QDialog::showEvent(event);
}

// The order of the steps matters: the printer list and the date must be ready before
// voidMEMORIA_PANTALLA, which looks up the remembered printer in the combo and copies the date to
// its box.
void F_IMPRESORA::Form_Load() {
    m_booAceptarPulsado = false;
    common::StepTrap trap(QStringLiteral("Form_Load"));
    trap.step([&] {
        m_cmd[0]->setText(strPAN(13));
        m_cmd[1]->setText(strPAN(14));
        m_lbl[kLocalidad]->setText(strPAN(15));
        m_lbl[kInteresado]->setText(strPAN(booAdministracion ? 16 : 17));
        m_lbl[kAdministracion]->setText(strPAN(18));
        m_lbl[kFecha]->setText(strPAN(19));
        m_lbl[4]->setText(strPAN(20));
        setWindowTitle(strPAN(24));
        // With booAdministracion false the administration copies disappear, but the hidden box is
        // still filled and read back, so its count goes on being stored with the others.
        for (QWidget* w : {static_cast<QWidget*>(m_lbl[kAdministracion]), static_cast<QWidget*>(m_txt[kAdministracion])})
            w->setVisible(booAdministracion);
        for (QLabel* l : m_lbl) l->adjustSize();
        m_colMensajes = {strPAN(21), strPAN(23)};
    });
    trap.step([&] {
        m_txt[kLocalidad]->setMaxLength(20);
        m_txt[kInteresado]->setMaxLength(2);
        m_txt[kAdministracion]->setMaxLength(2);
        m_txt[kFecha]->setMaxLength(10);
    });
    trap.step([&] {
        m_cboImpresoras->clear();
        const QString actual = printengine::B_PRINTER::strImpresoraActual();
        for (const QString& nombre : printengine::B_PRINTER::ImpresorasInstaladas()) {
            m_cboImpresoras->addItem(nombre);
            // Qt selects the first item added to an empty combo, so that one stays chosen if the
            // current printer is not in the list. A remembered printer found later by
            // voidMEMORIA_PANTALLA takes precedence over both.
            if (nombre == actual) m_cboImpresoras->setCurrentIndex(m_cboImpresoras->count() - 1);
        }
    });
    // Without an installed printer Aceptar stays disabled and the dialog can only be cancelled.
    trap.step([&] { m_cmd[0]->setEnabled(m_cboImpresoras->count() > 0); });
    trap.step([&] {
        // Language "E" puts the year first: 5 March 2024 is 2024/03/05 there and 05/03/2024
        // otherwise. teclaFecha and booValidar use the same test, so a change of format has to be
        // made in all three.
        strValorParametro(QStringLiteral("FEC"),
                          platform::today().toString(strIdioma == QLatin1String("E") ? QStringLiteral("yyyy/MM/dd")
                                                                                    : QStringLiteral("dd/MM/yyyy")));
    });
    trap.step([&] { voidDISCO_MEMORIA(); });
    trap.step([&] { voidMEMORIA_PANTALLA(); });
}

// kClaves pairs each option key with its name in the stored options and a default;
// voidMEMORIA_DISCO walks the same table, so both directions cover the same options.
void F_IMPRESORA::voidDISCO_MEMORIA() {
    for (const auto& c : opciones::kClaves)
        strValorParametro(QString::fromLatin1(c.opcion),
                          opciones::strLeer(QString::fromLatin1(c.ini), QString::fromLatin1(c.defecto)));
}

void F_IMPRESORA::voidMEMORIA_DISCO() {
    for (const auto& c : opciones::kClaves)
        opciones::Escribir(QString::fromLatin1(c.ini), strValorParametro(QString::fromLatin1(c.opcion)));
}

void F_IMPRESORA::voidMEMORIA_PANTALLA() {
    m_txt[kLocalidad]->setText(strValorParametro(QStringLiteral("LOC")));
    const QString interesado = strValorParametro(QStringLiteral("INT"));
    bool numero = false;
    const double copias = interesado.trimmed().toDouble(&numero);
    // A count that is not a number above zero is shown as 1, so "0" or "" in the list appears as
    // "1". The list itself changes only when the boxes are next read.
    m_txt[kInteresado]->setText(numero && copias > 0 ? interesado : QStringLiteral("1"));
    m_txt[kAdministracion]->setText(strValorParametro(QStringLiteral("ADM")));
    m_txt[kFecha]->setText(strValorParametro(QStringLiteral("FEC")));
    const int i = m_cboImpresoras->findText(strValorParametro(QStringLiteral("IMP")), Qt::MatchExactly);
    // If the remembered printer is no longer installed, the selection made by Form_Load stays.
    if (i >= 0) m_cboImpresoras->setCurrentIndex(i);
}

// Place is put in capitals here as well as in eventFilter, which sees single keys but not pasted
// text.
void F_IMPRESORA::voidPANTALLA_MEMORIA() {
    strValorParametro(QStringLiteral("LOC"), m_txt[kLocalidad]->text().trimmed().toUpper());
    strValorParametro(QStringLiteral("INT"), opciones::strNumeroCopias(m_txt[kInteresado]->text()));
    strValorParametro(QStringLiteral("ADM"), opciones::strNumeroCopias(m_txt[kAdministracion]->text()));
    strValorParametro(QStringLiteral("FEC"), m_txt[kFecha]->text().trimmed());
    strValorParametro(QStringLiteral("IMP"), m_cboImpresoras->currentText());
}

// Digits alone go into the date box; the separators come by themselves.
bool F_IMPRESORA::teclaFecha(QKeyEvent* tecla) {
    QLineEdit* caja = m_txt[kFecha];
    // Either key empties the whole box, so the separators never have to be deleted one at a time.
    if (tecla->key() == Qt::Key_Backspace || tecla->key() == Qt::Key_Delete) {
        caja->clear();
        return true;
    }
    const QString texto = tecla->text();
    // isDigit also accepts digits of other scripts; the comparison with '9' keeps those out.
    // Returning true swallows the key, and false lets the box handle it.
    if (texto.size() != 1 || !texto.at(0).isDigit() || texto.at(0).unicode() > '9') {
        // Moving keys (Tab, arrows, Enter) keep their role.
        return !texto.isEmpty() && texto.at(0).isPrint();
    }
    // The selection goes before the length test. On focus the full ten characters are selected,
    // and without this step the first digit typed over them would be refused.
    if (caja->hasSelectedText()) caja->del();
    if (caja->text().size() >= caja->maxLength()) return true;
    caja->insert(texto);
    const int largo = caja->text().size();
    const bool ano = strIdioma == QLatin1String("E");
    // The separator follows the digit that completes a group. Typing 05032024 gives "05/" at
    // length 2 and "05/03/" at length 5; with the year first, 20240305 gives "2024/" at length 4
    // and "2024/03/" at length 7.
    if ((!ano && (largo == 2 || largo == 5)) || (ano && (largo == 4 || largo == 7))) {
        caja->setText(caja->text() + u'/');
        caja->end(false);
    }
    return true;
}

// Sees the events of the four text boxes before they do: it selects the text on entry, steers the
// keys and tidies the values on exit.
bool F_IMPRESORA::eventFilter(QObject* watched, QEvent* event) {
    auto* caja = qobject_cast<QLineEdit*>(watched);
    if (!caja) return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        // Put off until the current event is over, because the box's own handling of the focus or
        // mouse click comes after this filter and could undo the selection.
        QTimer::singleShot(0, caja, [caja] { caja->selectAll(); });
    } else if (event->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(event);
        if (caja == m_txt[kFecha]) return teclaFecha(tecla);
        const QString texto = tecla->text();
        // Only text that capitals would change is replaced; digits and capitals go on to the box
        // as usual.
        if (!texto.isEmpty() && texto.at(0).isPrint() && texto != texto.toUpper()) {
            caja->insert(texto.toUpper());
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && isVisible()) {
        // Reading the boxes and writing them back shows the user the values as they will be used,
        // trimmed, in capitals and with the copies normalised.
        voidPANTALLA_MEMORIA();
        voidMEMORIA_PANTALLA();
    }
    return QDialog::eventFilter(watched, event);
}

void F_IMPRESORA::keyPressEvent(QKeyEvent* event) {
    // Enter moves on, as Tab does; Aceptar takes it only when it has the focus.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !qobject_cast<QPushButton*>(focusWidget())) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Button 1 cancels and button 0 accepts. The accepted flag is cleared first and set only just
// before accept(), so after a failed check the dialog stays open with the flag false.
void F_IMPRESORA::cmd_Click(int p_intIndice) {
    try {
        m_booAceptarPulsado = false;
        if (p_intIndice == 1) {
            reject();
            return;
        }
        voidPANTALLA_MEMORIA();
        if (!booValidar()) return;
        // A failure to store the options is shown but does not stop the print: the values are
        // still in the list, and the dialog is accepted.
        try {
            voidMEMORIA_DISCO();
        } catch (const std::exception& e) {
            platform::msgBox(QString::fromUtf8(e.what()), platform::MsgButtons::Ok, platform::MsgIcon::Information,
                             QStringLiteral("Cmd_click"));
        }
        m_booAceptarPulsado = true;
        accept();
    } catch (const std::exception& e) {
        platform::msgBox(QString::fromUtf8(e.what()), platform::MsgButtons::Ok, platform::MsgIcon::Information,
                         QStringLiteral("Cmd_click"));
    }
}

// The focus moves after the box is closed, which leaves the user in the field to correct with its
// text selected.
void F_IMPRESORA::caja(const QString& texto, QWidget* foco) {
    platform::msgBox(texto, platform::MsgButtons::Ok, platform::MsgIcon::Information, windowTitle());
    if (foco) foco->setFocus();
}

// An exception during the check counts as a missing value, so the dialog is not accepted.
bool F_IMPRESORA::booDatoObligatorio(const QString& p_strParametro, QWidget* p_control) {
    try {
        if (!strValorParametro(p_strParametro).isEmpty()) return true;
        caja(strPAN(26), p_control);
    } catch (const std::exception& e) {
        platform::msgBox(QString::fromUtf8(e.what()), platform::MsgButtons::Ok, platform::MsgIcon::Information,
                         QStringLiteral("Dato Obligatorio"));
    }
    return false;
}

// Stops at the first failure, so the user gets one message at a time. It reads the list, so
// voidPANTALLA_MEMORIA has to run before it.
bool F_IMPRESORA::booValidar() {
    if (!booDatoObligatorio(QStringLiteral("LOC"), m_txt[kLocalidad])) return false;
    if (!booDatoObligatorio(QStringLiteral("FEC"), m_txt[kFecha])) return false;
    validation::clsValFecha fecha;
    fecha.Formato(strIdioma == QLatin1String("E") ? validation::tipffaaaammdd : validation::tipffDDMMAAAA);
    fecha.strValor(m_txt[kFecha]->text().trimmed());
    if (!fecha.booVal_Correcto()) {
        caja(strObtenerMensaje(1), m_txt[kFecha]);
        return false;
    }
    // Only the copies the user sees count: a hidden administration count
    // would otherwise let a run of no copies pass.
    if (!opciones::booCopiasValidas(strValorParametro(QStringLiteral("INT")), strValorParametro(QStringLiteral("ADM")),
                                    booAdministracion)) {
        caja(strObtenerMensaje(2), m_txt[kInteresado]);
        return false;
    }
    return true;
}

} // namespace anexos
