#include "submission/F_AVISOFORMAPAGO.h"

#include "submission/F_CAMBIARFP.h"

#include "common/FormControls.h"
#include "platform/UiService.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace submission {

namespace {

constexpr int px(int twips) { return twips / 15; }

} // namespace

QString strCuentaAviso(bool booCodigoIBAN, const QString& strCodigoIBAN, const QString& strEntidad,
                       const QString& strSucursal, const QString& strDC, const QString& strCuenta) {
    if (booCodigoIBAN) {
        QStringList grupos;
        for (int i = 0; i < 24; i += 4) grupos << strCodigoIBAN.mid(i, 4);
        return grupos.join(QLatin1Char(' '));
    }
    return QStringList{strEntidad.trimmed(), strSucursal.trimmed(), strDC.trimmed(), strCuenta.trimmed()}.join(
        QLatin1Char('-'));
}

F_AVISOFORMAPAGO::F_AVISOFORMAPAGO(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(px(5820), px(2550));
    namespace fc = common::formcontrols;

    auto* frame = new QGroupBox(this);
    frame->setFlat(true);
    frame->setStyleSheet(QStringLiteral("QGroupBox { background: #E0E0E0; border: none; }"));
    // Designed 30 twips above the window's top edge (a border-hiding trick
    // of framed panels; this one has no border): it starts at the edge, its
    // contents 30 twips higher up in it, so all stays where designed.
    constexpr int kArriba = 30;
    frame->setGeometry(0, 0, px(5805), px(1905 - kArriba));
    fc::registerControl(frame, QStringLiteral("Frame1"));

    const int geo[4][4] = {{615, 240, 4845, 300}, {810, 840, 1815, 330}, {2685, 840, 2925, 330},
                           {810, 1260, 4230, 390}};
    for (int i = 0; i < 4; ++i) {
        m_lbl[i] = new QLabel(frame);
        m_lbl[i]->setGeometry(px(geo[i][0]), px(geo[i][1] - kArriba), px(geo[i][2]), px(geo[i][3]));
        m_lbl[i]->setWordWrap(i == 3);
        fc::registerControl(m_lbl[i], QStringLiteral("Lbl"), i);
    }
    QFont negrita = m_lbl[1]->font();
    negrita.setBold(true);
    m_lbl[1]->setFont(negrita);
    m_lbl[2]->setFont(negrita);

    m_image1 = new QLabel(frame);
    m_image1->setGeometry(px(150), px(855 - kArriba), px(480), px(480));
    m_image1->setScaledContents(true);
    m_image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    fc::registerControl(m_image1, QStringLiteral("Image1"));

    const int botones[3][2] = {{600, 1350}, {2055, 1890}, {4065, 1350}};
    for (int i = 0; i < 3; ++i) {
        m_cmd[i] = new QPushButton(this);
        m_cmd[i]->setAutoDefault(false);
        m_cmd[i]->setGeometry(px(botones[i][0]), px(1995), px(botones[i][1]), px(450));
        fc::registerControl(m_cmd[i], QStringLiteral("Cmd"), i);
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
    }
}

F_AVISOFORMAPAGO::~F_AVISOFORMAPAGO() = default;

QString F_AVISOFORMAPAGO::strIdioma() const {
    return objGesPresentacion ? objGesPresentacion->strIdioma() : QStringLiteral("C");
}

void F_AVISOFORMAPAGO::showEvent(QShowEvent* event) {
    Cargar();
    QDialog::showEvent(event);
}

void F_AVISOFORMAPAGO::Cargar() {
    // A change accepted in an earlier presentation must not ask this one to
    // refresh.
    booModificado = false;
    const bool cas = strIdioma() == QLatin1String("C");
    auto t = [cas](const char* c, const char* e) { return QString::fromUtf8(cas ? c : e); };
    setWindowTitle(t("Forma de Pago", "Ordainketa Mota"));
    m_cmd[0]->setText(t("&Aceptar", "&Onartu"));
    m_cmd[1]->setText(t("Cambiar &Forma de Pago", "&Aldatu Ordainketa Mota"));
    m_cmd[2]->setText(t("&Cancelar", "&Ezeztatu"));
    m_lbl[0]->setText(t("La Declaración será tramitada con la siguiente forma de pago",
                        "Aitorpena ordainbide honen bidez bideratuko dute"));
    m_cmd[1]->setEnabled(!booNoCambiarFP);
    MEM_PAN();
}

void F_AVISOFORMAPAGO::MEM_PAN() {
    const bool cas = strIdioma() == QLatin1String("C");
    if (booDomiciliacion) {
        m_lbl[1]->setText(cas ? QStringLiteral("Domiciliación") : QStringLiteral("Banku Helbideraketa"));
        m_lbl[2]->setText(strCuentaAviso(booCodigoIBAN, strCodigoIBAN, strEntidad, strSucursal, strDC, strCuenta));
        m_lbl[3]->setVisible(false);
        m_lbl[2]->setVisible(true);
    } else {
        m_lbl[1]->setText(cas ? QStringLiteral("Carta de Pago") : QStringLiteral("Ordain gutuna"));
        m_lbl[3]->setText(
            cas ? QStringLiteral("NOTA: Las declaraciones con carta de pago no podrán ser anuladas una vez transmitidas")
                : QStringLiteral("OHARRA: Ordainketa-gutuna duten aitorpenak ezin izango dituzte ezereztu igorri ostean"));
        m_lbl[2]->setVisible(false);
        m_lbl[3]->setVisible(true);
    }
}

void F_AVISOFORMAPAGO::Cmd_Click(int index) {
    booAceptar = false;
    if (index == 0) {
        iDatosBanco* almacen = objGesPresentacion ? objGesPresentacion->objGrabDatosBanco() : nullptr;
        if (!almacen) {
            platform::msgBox(QStringLiteral("No se han podido guardar los datos bancarios de la declaración."),
                             platform::MsgButtons::Ok, platform::MsgIcon::Information, QStringLiteral("cmd_Click"));
            return;
        }
        DatosBanco d;
        d.strNif = strNif;
        d.strCuenta = strCuenta;
        d.strDC = strDC;
        d.strEntidad = strEntidad;
        d.strSucursal = strSucursal;
        d.strIdioma = strIdioma();
        d.lngEjercicio = lngEjercicio;
        d.strPeriodo = strPeriodo;
        d.lngContador = lngContador;
        d.strModelo = strModelo;
        d.strCodigoIBAN = strCodigoIBAN;
        d.booCodigoIBAN = booCodigoIBAN;
        // The store has said why it failed; the user may retry or cancel.
        if (!almacen->booMEM_BAS(d)) return;
        booAceptar = true;
        accept();
        return;
    }
    if (index == 1) {
        F_CAMBIARFP cambio(this);
        cambio.booDomiciliacion = booDomiciliacion;
        cambio.strCuenta = strCuenta;
        cambio.strEntidad = strEntidad;
        cambio.strDC = strDC;
        cambio.strSucursal = strSucursal;
        cambio.strNif = strNif;
        cambio.lngEjercicio = lngEjercicio;
        cambio.strPeriodo = strPeriodo;
        cambio.lngContador = lngContador;
        cambio.strModelo = strModelo;
        cambio.strCodigoIBAN = strCodigoIBAN;
        cambio.booCodigoIBAN = booCodigoIBAN;
        cambio.objGesPresentacion = objGesPresentacion;
        m_cambio = &cambio;
        cambio.exec();
        m_cambio = nullptr;
        if (cambio.booAceptar) {
            booModificado = true;
            strCuenta = cambio.strCuenta;
            strEntidad = cambio.strEntidad;
            strSucursal = cambio.strSucursal;
            strDC = cambio.strDC;
            booDomiciliacion = cambio.booDomiciliacion;
            strCodigoIBAN = cambio.strCodigoIBAN;
            booCodigoIBAN = cambio.booCodigoIBAN;
            MEM_PAN();
        }
        return;
    }
    reject();
}

void MostrarFormularioAvisoCartaPago(F_AVISOFORMAPAGO& p_aviso, QWidget* p_Formulario) {
    if (p_Formulario) p_Formulario->setVisible(false);
    p_aviso.exec();
    if (p_Formulario) p_Formulario->setVisible(true);
}

} // namespace submission
