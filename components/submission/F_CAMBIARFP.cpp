#include "submission/F_CAMBIARFP.h"

#include "submission/F_IBAN.h"

#include "common/FormControls.h"
#include "platform/UiService.h"
#include "validation/clsIBAN.h"
#include "validation/clsValBanco.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>

namespace submission {

namespace {

constexpr int px(int twips) { return twips / 15; }
constexpr int kAnchos[10] = {4, 4, 2, 10, 2, 4, 4, 4, 4, 4};

} // namespace

F_CAMBIARFP::F_CAMBIARFP(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(px(4200), px(2370));
    namespace fc = common::formcontrols;

    m_fra = new QGroupBox(this);
    m_fra->setFlat(true);
    m_fra->setStyleSheet(QStringLiteral("QGroupBox { background: #E0E0E0; border: none; }"));
    m_fra->setGeometry(0, 0, px(4200), px(1740));
    fc::registerControl(m_fra, QStringLiteral("Fra"));

    for (int i = 0; i < 2; ++i) {
        m_opt[i] = new QRadioButton(m_fra);
        m_opt[i]->setGeometry(px(120), px(i == 0 ? 90 : 1350), px(3000), px(285));
        fc::registerControl(m_opt[i], QStringLiteral("Opt"), i);
        connect(m_opt[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on) ReglaOpcion();
        });
    }

    auto* digitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    auto caja = [&](QWidget* padre, int i, int x, int y, int w) {
        m_txt[i] = new QLineEdit(padre);
        m_txt[i]->setFrame(false);
        m_txt[i]->setMaxLength(kAnchos[i]);
        // Digits only, typed or pasted.
        m_txt[i]->setValidator(digitos);
        m_txt[i]->setStyleSheet(QStringLiteral("QLineEdit { background: white; color: black; }"
                                               "QLineEdit:focus { background: #0000FF; color: white; }"));
        m_txt[i]->setGeometry(px(x), px(y), px(w), px(285));
        fc::registerControl(m_txt[i], QStringLiteral("Txt"), i);
    };
    const int izq[4] = {400, 1000, 1600, 2000};
    const int ancho[4] = {540, 540, 330, 1500};
    for (int i = 0; i < 4; ++i) {
        m_lbl[i] = new QLabel(m_fra);
        m_lbl[i]->setGeometry(px(izq[i]), px(480), px(ancho[i] + 60), px(285));
        fc::registerControl(m_lbl[i], QStringLiteral("Lbl"), i);
        caja(m_fra, i, izq[i], 780, ancho[i]);
    }

    m_fraIBAN = new QGroupBox(m_fra);
    m_fraIBAN->setFlat(true);
    m_fraIBAN->setStyleSheet(QStringLiteral("QGroupBox { border: none; }"));
    m_fraIBAN->setGeometry(px(700), px(420), px(3720), px(720));
    fc::registerControl(m_fraIBAN, QStringLiteral("fraIBAN"));
    m_lbl[4] = new QLabel(m_fraIBAN);
    m_lbl[4]->setGeometry(px(360), 0, px(2000), px(285));
    fc::registerControl(m_lbl[4], QStringLiteral("Lbl"), 4);
    m_cmdL = new QPushButton(m_fraIBAN);
    m_cmdL->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    m_cmdL->setGeometry(0, px(330), px(330), px(285));
    m_cmdL->setAutoDefault(false);
    fc::registerControl(m_cmdL, QStringLiteral("cmdL"), 1);
    connect(m_cmdL, &QPushButton::clicked, this, [this] { cmdL_Click(); });
    m_lblIBAN = new QLabel(QStringLiteral("ES"), m_fraIBAN);
    m_lblIBAN->setStyleSheet(QStringLiteral("background: white;"));
    m_lblIBAN->setGeometry(px(360), px(330), px(270), px(285));
    fc::registerControl(m_lblIBAN, QStringLiteral("lblIBAN"));
    caja(m_fraIBAN, 4, 660, 330, 270);
    for (int i = 5; i < 10; ++i) caja(m_fraIBAN, i, 960 + (i - 5) * 540, 330, 510);

    for (int i = 0; i < 2; ++i) {
        m_cmd[i] = new QPushButton(this);
        m_cmd[i]->setAutoDefault(false);
        m_cmd[i]->setGeometry(px(i == 0 ? 1560 : 2880), px(1830), px(1200), px(420));
        fc::registerControl(m_cmd[i], QStringLiteral("cmd"), i);
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
}

F_CAMBIARFP::~F_CAMBIARFP() = default;

QString F_CAMBIARFP::strIdioma() const {
    return objGesPresentacion ? objGesPresentacion->strIdioma() : QStringLiteral("C");
}

void F_CAMBIARFP::showEvent(QShowEvent* event) {
    Cargar();
    QDialog::showEvent(event);
}

void F_CAMBIARFP::Cargar() {
    const bool cas = strIdioma() == QLatin1String("C");
    auto t = [cas](const char* c, const char* e) { return QString::fromUtf8(cas ? c : e); };
    setWindowTitle(t("Forma de Pago", "Ordainketa Mota"));
    m_cmd[0]->setText(t("&Aceptar", "&Onartu"));
    m_cmd[1]->setText(t("&Cancelar", "&Ezeztatu"));
    m_opt[0]->setText(t("Domiciliación", "Helbideratzea"));
    m_opt[1]->setText(t("Carta de Pago", "Ordain gutuna"));
    m_lbl[0]->setText(t("Entidad", "Entitatea"));
    m_lbl[1]->setText(t("Sucursal", "Bulegoa"));
    m_lbl[2]->setText(t("D.C.", "K.D."));
    m_lbl[3]->setText(t("Numero de Cuenta", "Kontuaren Zenbakia"));
    m_lbl[4]->setText(t("Código IBAN", "IBAN kodea"));

    for (int i = 0; i < 4; ++i) {
        m_lbl[i]->setVisible(!booCodigoIBAN);
        m_txt[i]->setVisible(!booCodigoIBAN);
    }
    m_fraIBAN->setVisible(booCodigoIBAN);
    m_fraIBAN->move(px(booCodigoIBAN ? 400 : 700), m_fraIBAN->y());

    // Selecting applies the option rule, as a click does.
    m_opt[booDomiciliacion ? 0 : 1]->setChecked(true);
    ReglaOpcion();
    m_fra->setEnabled(!booDeshabilitado);
    m_cmd[0]->setEnabled(!booDeshabilitado);
    MEM_PAN();
}

void F_CAMBIARFP::ReglaOpcion() {
    const bool domiciliacion = m_opt[0]->isChecked();
    const int desde = booCodigoIBAN ? 4 : 0;
    const int hasta = booCodigoIBAN ? 9 : 3;
    for (int i = desde; i <= hasta; ++i) {
        if (!domiciliacion) m_txt[i]->clear();
        m_txt[i]->setEnabled(domiciliacion);
    }
    if (booCodigoIBAN) m_cmdL->setEnabled(domiciliacion);
}

void F_CAMBIARFP::MEM_PAN() {
    if (!booCodigoIBAN) {
        m_txt[0]->setText(strEntidad);
        m_txt[1]->setText(strSucursal);
        m_txt[2]->setText(strDC);
        m_txt[3]->setText(strCuenta);
        return;
    }
    for (int i = 4; i <= 9; ++i) m_txt[i]->clear();
    const QString iban = strCodigoIBAN.trimmed();
    if (iban.size() != 24) return;
    m_txt[4]->setText(iban.mid(2, 2));
    for (int i = 0; i < 5; ++i) m_txt[5 + i]->setText(iban.mid(4 + 4 * i, 4));
}

void F_CAMBIARFP::PAN_MEM() {
    if (m_opt[1]->isChecked()) {
        strCuenta.clear();
        strDC.clear();
        strEntidad.clear();
        strSucursal.clear();
        strCodigoIBAN.clear();
        booDomiciliacion = false;
        return;
    }
    booDomiciliacion = true;
    if (booCodigoIBAN) {
        strCodigoIBAN = QStringLiteral("ES");
        for (int i = 4; i <= 9; ++i) strCodigoIBAN += m_txt[i]->text().trimmed();
        return;
    }
    // Parts come back at their widths ("0001", not "1"): they are stored
    // and printed as such.
    auto rellenar = [](const QString& t, int ancho) {
        const QString s = t.trimmed();
        return s.isEmpty() ? s : s.rightJustified(ancho, QLatin1Char('0'));
    };
    strCuenta = rellenar(m_txt[3]->text(), 10);
    strDC = rellenar(m_txt[2]->text(), 2);
    strSucursal = rellenar(m_txt[1]->text(), 4);
    strEntidad = rellenar(m_txt[0]->text(), 4);
}

bool F_CAMBIARFP::booValidarDatosBancarios() {
    const bool cas = strIdioma() == QLatin1String("C");
    if (booCodigoIBAN) {
        validation::clsIBAN iban;
        if (iban.booValidarCCC_IBAN(strCodigoIBAN)) return true;
        platform::msgBox(cas ? QStringLiteral("Código IBAN incorrecto") : QStringLiteral("IBAN kodea oker dago"),
                         platform::MsgButtons::Ok, platform::MsgIcon::Information, strTituloAvisos());
        return false;
    }
    validation::clsValBanco banco;
    banco.strCuenta(strCuenta);
    banco.strDC(strDC);
    banco.strSucursal(strSucursal);
    banco.strEntidad(strEntidad);
    if (banco.booValidar()) return true;
    platform::msgBox(cas ? QStringLiteral("Datos Bancarios Incorrectos") : QStringLiteral("Banku-Datuak oker daude"),
                     platform::MsgButtons::Ok, platform::MsgIcon::Information, strTituloAvisos());
    return false;
}

void F_CAMBIARFP::cmd_Click(int index) {
    QCoreApplication::processEvents();
    if (index != 0) {
        booAceptar = false;
        reject();
        return;
    }
    booAceptar = true;
    PAN_MEM();
    if (!booDomiciliacion || booValidarDatosBancarios()) accept();
}

void F_CAMBIARFP::cmdL_Click() {
    F_IBAN calculadora(this);
    calculadora.strIdioma = strIdioma();
    calculadora.exec();
    if (calculadora.booCancelado || calculadora.strIBAN.size() != 24) return;
    m_txt[4]->setText(calculadora.strIBAN.mid(2, 2));
    for (int i = 0; i < 5; ++i) m_txt[5 + i]->setText(calculadora.strIBAN.mid(4 + 4 * i, 4));
}

} // namespace submission
