#include "submission/F_IBAN.h"

#include "common/FormControls.h"
#include "platform/UiService.h"
#include "validation/clsIBAN.h"
#include "validation/clsValBanco.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace submission {

namespace {

constexpr int px(int twips) { return twips / 15; }
constexpr int kLongitudes[4] = {4, 4, 2, 10};

} // namespace

QString strCalcularIBAN(const QString& entidad, const QString& sucursal, const QString& dc, const QString& cuenta) {
    const QString partes[4] = {entidad, sucursal, dc, cuenta};
    for (int i = 0; i < 4; ++i) {
        const QString t = partes[i].trimmed();
        if (t.isEmpty() || t.size() != kLongitudes[i]) return {};
    }
    validation::clsValBanco banco;
    banco.strEntidad(entidad);
    banco.strSucursal(sucursal);
    banco.strDC(dc);
    banco.strCuenta(cuenta);
    if (!banco.booValidar()) return {};
    const QString ccc = entidad + sucursal + dc + cuenta;
    validation::clsIBAN iban;
    QString dc4;
    if (!iban.booCalcularDC4_Spain(ccc, dc4)) return {};
    return dc4 + ccc;
}

QString strIBANLegible(const QString& iban) {
    if (iban.size() != 24) return {};
    QStringList grupos;
    for (int i = 0; i < 24; i += 4) grupos << iban.mid(i, 4);
    return grupos.join(QStringLiteral(" - "));
}

F_IBAN::F_IBAN(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(px(6570), px(3120));
    namespace fc = common::formcontrols;

    m_frame1 = new QGroupBox(this);
    m_frame1->setFlat(true);
    m_frame1->setStyleSheet(QStringLiteral("QGroupBox { background: #E0E0E0; border: none; }"));
    m_frame1->setGeometry(0, 0, px(6570), px(2520));
    fc::registerControl(m_frame1, QStringLiteral("Frame1"));

    m_lblMSG = new QLabel(m_frame1);
    m_lblMSG->setWordWrap(true);
    m_lblMSG->setStyleSheet(QStringLiteral("background: #FFFFE0;"));
    m_lblMSG->setGeometry(px(120), px(90), px(6330), px(600));
    fc::registerControl(m_lblMSG, QStringLiteral("lblMSG"));
    m_lblMSG2 = new QLabel(m_frame1);
    m_lblMSG2->setWordWrap(true);
    m_lblMSG2->setStyleSheet(QStringLiteral("background: #FFFFE0;"));
    m_lblMSG2->setGeometry(px(120), px(750), px(6330), px(600));
    fc::registerControl(m_lblMSG2, QStringLiteral("lblMSG2"));

    m_fraIBAN = new QGroupBox(m_frame1);
    m_fraIBAN->setFlat(true);
    m_fraIBAN->setStyleSheet(QStringLiteral("QGroupBox { border: none; }"));
    m_fraIBAN->setGeometry(px(120), px(1410), px(6330), px(1050));
    fc::registerControl(m_fraIBAN, QStringLiteral("fraIBAN"));

    // Each box starts past its label's longer caption (Basque "Entitatea",
    // Spanish "Sucursal").
    const int izquierdas[4] = {90, 1500, 2910, 3750};
    const int hastaCaja[4] = {720, 720, 420, 720};
    const int anchos[4] = {600, 600, 360, 1500};
    auto* digitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    for (int i = 0; i < 4; ++i) {
        m_lbl[i] = new QLabel(m_fraIBAN);
        m_lbl[i]->setGeometry(px(izquierdas[i]), px(120), px(720), px(285));
        fc::registerControl(m_lbl[i], QStringLiteral("lbl"), i);
        m_txt[i] = new QLineEdit(m_fraIBAN);
        m_txt[i]->setFrame(false);
        m_txt[i]->setMaxLength(kLongitudes[i]);
        // Digits only, typed or pasted: letters could only end in a failure.
        m_txt[i]->setValidator(digitos);
        m_txt[i]->setGeometry(px(izquierdas[i] + hastaCaja[i]), px(120), px(anchos[i]), px(285));
        fc::registerControl(m_txt[i], QStringLiteral("Txt"), i);
        connect(m_txt[i], &QLineEdit::textChanged, this, [this] { txt_Change(); });
    }
    m_lbl[4] = new QLabel(m_fraIBAN);
    QFont negrita = m_lbl[4]->font();
    negrita.setBold(true);
    m_lbl[4]->setFont(negrita);
    m_lbl[4]->setGeometry(px(90), px(570), px(1500), px(285));
    fc::registerControl(m_lbl[4], QStringLiteral("lbl"), 4);
    m_lblIBAN = new QLabel(m_fraIBAN);
    m_lblIBAN->setFont(negrita);
    m_lblIBAN->setAlignment(Qt::AlignCenter);
    m_lblIBAN->setGeometry(px(1590), px(570), px(4620), px(285));
    fc::registerControl(m_lblIBAN, QStringLiteral("lblIBAN"));

    for (int i = 0; i < 2; ++i) {
        m_cmd[i] = new QPushButton(this);
        m_cmd[i]->setAutoDefault(false);
        m_cmd[i]->setGeometry(px(i == 0 ? 3840 : 5220), px(2610), px(1230), px(405));
        fc::registerControl(m_cmd[i], QStringLiteral("cmd"), i);
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
}

F_IBAN::~F_IBAN() = default;

void F_IBAN::showEvent(QShowEvent* event) {
    if (!m_cargado) Cargar();
    QDialog::showEvent(event);
}

void F_IBAN::Cargar() {
    m_cargado = true;
    const bool cas = strIdioma == QLatin1String("C");
    auto t = [cas](const char* c, const char* e) { return QString::fromUtf8(cas ? c : e); };
    setWindowTitle(t("Cálculo IBAN", "IBANen kalkulua"));
    m_cmd[0]->setText(t("&Aceptar", "&Onartu"));
    m_cmd[1]->setText(t("&Cancelar", "&Ezeztatu"));
    m_lbl[0]->setText(t("Entidad", "Entitatea"));
    m_lbl[1]->setText(t("Sucursal", "Bulegoa"));
    m_lbl[2]->setText(t("D.C.", "K.D."));
    m_lbl[3]->setText(t("Cuenta", "Kontua"));
    m_lbl[4]->setText(t("Código IBAN", "IBAN kodea"));
    m_lblMSG->setText(t("A partir del 1 de febrero de 2014 el identificador de cuenta que se debe utilizar en la zona "
                        "SEPA(zona única de pagos en euros) es el IBAN(International Bank Account Number).",
                        "2014ko otsailaren 1etik aurrera, SEPA gunean (eurotan ordaintzeko gune bakarra) erabili behar "
                        "den kontuaren identifikatzailea IBAN (International Bank Account Number) kodea izango da."));
    m_lblMSG2->setText(t("Si usted lo desconoce  puede introducir su número de cuenta como lo venía realizando "
                         "anteriormente y el programa le calculará automáticamente el IBAN.",
                         "Baldin eta ez badakizu kode hori, zeure kontu-zenbakia sar dezakezu, orain arte egiten "
                         "zenuenez, eta programak modu automatikoan kalkulatuko du zuri dagokizun IBAN zenbakia."));
}

bool F_IBAN::booValidar() {
    return !strCalcularIBAN(m_txt[0]->text(), m_txt[1]->text(), m_txt[2]->text(), m_txt[3]->text()).isEmpty();
}

void F_IBAN::txt_Change() {
    m_strIBANCalculado =
        strCalcularIBAN(m_txt[0]->text(), m_txt[1]->text(), m_txt[2]->text(), m_txt[3]->text());
    m_lblIBAN->setText(strIBANLegible(m_strIBANCalculado));
}

void F_IBAN::cmd_Click(int index) {
    if (index == 0) {
        if (m_strIBANCalculado.size() == 24) {
            strIBAN = m_strIBANCalculado;
            accept();
            return;
        }
        platform::msgBox(strIdioma == QLatin1String("C")
                             ? QStringLiteral("Cuenta incorrecta o incompleta. Revise los datos introducidos")
                             : QStringLiteral("Okerrezko edo guztiz betetugabeko kontua. Sartutako datuak berrikusi"),
                         platform::MsgButtons::Ok, platform::MsgIcon::Critical, windowTitle());
        m_txt[3]->setFocus();
        return;
    }
    booCancelado = true;
    reject();
}

} // namespace submission
