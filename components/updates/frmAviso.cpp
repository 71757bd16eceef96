/*
 * Builds the notice dialog in code: nested frames placed in twips, holding labels, two radio
 * buttons and an Accept button, each registered under a name and carrying an "M" code in its "Tag"
 * property. The captions start out in Spanish, and once the controls exist the message store, when
 * there is one, goes over the form. The store is used during construction and not kept. The result
 * travels through intOpcion, which the accept handler raises to 1 for the second radio button; any
 * other way out leaves it at 0.
 */
#include "updates/frmAviso.h"

#include "updates/clsGesMsgDll.h"

#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "screens/Twips.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace updates {

namespace {

// Twip geometry (QWidget::rect would hide the helper's name).
QRect twr(int32_t l, int32_t t, int32_t w, int32_t h) { return screens::twips::rect(l, t, w, h); }
namespace fc = common::formcontrols;

QFont fuente(double puntos, bool negrita = false)
{
    QFont f(QStringLiteral("Liberation Sans"));
    // The size is set as a real number because the heading asks for 11.25 points, which an integer
    // point size could not hold.
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    return f;
}

QLabel* etiqueta(QWidget* padre, const char* nombre, int indice, const char* tag, const QString& texto, QRect geo,
                 const QFont& f, const char* color)
{
    auto* l = new QLabel(texto, padre);
    fc::registerControl(l, QString::fromLatin1(nombre), indice);
    l->setProperty("Tag", QString::fromLatin1(tag));
    l->setGeometry(geo);
    l->setFont(f);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A style sheet set on a frame reaches its children too, so the label states its own
    // transparent background and lets the frame's white or plain surface show through.
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(QLatin1String(color)));
    return l;
}

} // namespace

frmAviso::frmAviso(const clsGesMsgDll* p_objGesMsg, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAviso"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(screens::twips::rect(0, 0, 10425, 5130).size());
    setWindowTitle(QStringLiteral("Aviso"));

    auto* cabecera = new QFrame(this);
    fc::registerControl(cabecera, QStringLiteral("fra"), 0);
    cabecera->setGeometry(twr(15, 0, 10455, 1170));
    cabecera->setStyleSheet(QStringLiteral("background: white;"));
    etiqueta(cabecera, "lbl", 0, "M1", QStringLiteral("Proceso de actualización de la aplicación"),
             twr(975, 300, 5100, 330), fuente(11.25, true), "#404040");

    auto* cuerpo = new QFrame(this);
    fc::registerControl(cuerpo, QStringLiteral("frmPaso"), 1);
    // The frame starts 30 twips left of the form and ends at -30 + 10455 = 10425, exactly the
    // form's width.
    cuerpo->setGeometry(twr(-30, 1185, 10455, 3270));
    etiqueta(cuerpo, "lblEstado", 3, "M65",
             QStringLiteral("El proceso de búsqueda de actualización automática no se ha completado correctamente. El "
                            "fallo ha podido deberse al antivirus o al firewall del equipo. Revise las configuraciones."),
             twr(1035, 105, 7410, 495), fuente(9), "#C00000");
    etiqueta(cuerpo, "lblEstado", 5, "M66", QStringLiteral("Elija la opción que desea hacer a continuación"),
             twr(1035, 750, 9075, 285), fuente(9, true), "#404040");
    auto* opciones = new QFrame(cuerpo);
    fc::registerControl(opciones, QStringLiteral("fra"), 1);
    opciones->setGeometry(twr(1020, 1125, 8925, 1605));
    auto* grupo = new QButtonGroup(this);
    const char* tags[2] = {"M67", "M68"};
    const QString textos[2] = {QStringLiteral("Reintentar la búsqueda."),
                               QStringLiteral("Desactivar la opción de búsqueda automática")};
    const QRect geos[2] = {twr(270, 75, 7305, 240), twr(255, 435, 7305, 240)};
    for (int i = 0; i < 2; ++i) {
        // Neither button is checked here, so accepting without a choice counts as a retry.
        m_opt[i] = new QRadioButton(textos[i], opciones);
        fc::registerControl(m_opt[i], QStringLiteral("opt"), i);
        m_opt[i]->setProperty("Tag", QString::fromLatin1(tags[i]));
        m_opt[i]->setGeometry(geos[i]);
        m_opt[i]->setFont(fuente(9));
        grupo->addButton(m_opt[i], i);
    }
    etiqueta(opciones, "lblAviso", -1, "M69",
             QStringLiteral("Si desactiva la búsqueda automática deberá buscar posibles actualizaciones de la aplicación "
                            "pulsando el botón habilitado para ello."),
             twr(330, 810, 7590, 525), fuente(9), "#000000");
    auto* aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    fc::registerControl(aceptar, QStringLiteral("cmdAceptar"));
    aceptar->setProperty("Tag", QStringLiteral("M70"));
    aceptar->setGeometry(twr(8790, 4575, 1425, 510));
    aceptar->setDefault(true);
    connect(aceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });

    // Load: the caption, then every tagged caption, in the store's language.
    try {
        // Without a store the title becomes empty, replacing the "Aviso" set above. A failure
        // while reading it is shown in a box and goes no further, so the dialog is still usable.
        setWindowTitle(p_objGesMsg ? p_objGesMsg->strMensaje(56, QStringLiteral("Gestión de actualizaciones"))
                                   : QString());
    } catch (...) {
        platform::msgBox(common::errorTextOf(std::current_exception()) + QStringLiteral("\r\nen frmAviso.Form_Load.\r\n"),
                         platform::MsgButtons::Ok, platform::MsgIcon::Information, QStringLiteral("Error"));
    }
    // This has to stay last: a control created after it would keep its Spanish caption. Without a
    // store the captions stay as written above.
    if (p_objGesMsg) p_objGesMsg->CargarMensajesFormulario(this);
}

void frmAviso::cmdAceptar_Click()
{
    // The result is stored before accept() ends the dialog, so the caller finds it ready. Nothing
    // sets it back to 0, which is the value it has from the start.
    if (m_opt[1]->isChecked()) intOpcion = 1;
    accept();
}

} // namespace updates
