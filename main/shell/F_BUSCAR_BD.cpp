#include "shell/F_BUSCAR_BD.h"

#include "shell/clsObtenerBdAnterior.h"

#include "common/BFG_BAS.h"
#include "common/BFG_FIC.h"
#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "platform/UiService.h"
#include "screens/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace shell {

namespace {

namespace tw = screens::twips;
namespace fc = common::formcontrols;

// The file-name part of a path (after its last separator).
QString nombre(const QString& ruta)
{
    return BFG_FIC::strExtraerNombre(ruta);
}

} // namespace

F_BUSCAR_BD::F_BUSCAR_BD(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("F_BUSCAR_BD"));
    setFixedSize(tw::px(7200), tw::px(2700));
    auto* panel = new QFrame(this);
    panel->setGeometry(tw::rect(0, 0, 7200, 1920));
    panel->setAutoFillBackground(true);
    QPalette gris = panel->palette();
    gris.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    panel->setPalette(gris);

    m_lblInstruccion = new QLabel(panel);
    fc::registerControl(m_lblInstruccion, QStringLiteral("lblInstruccion"));
    m_lblInstruccion->setGeometry(tw::rect(120, 120, 6960, 480));
    m_lblInstruccion->setWordWrap(true);
    auto* nota = new QLabel(QStringLiteral("Nota: sólo podrá ejecutar este proceso en este momento. "), panel);
    fc::registerControl(nota, QStringLiteral("lblNota"));
    nota->setGeometry(tw::rect(120, 660, 6960, 285));
    QFont f = nota->font();
    f.setBold(true);
    f.setPointSize(7);
    nota->setFont(f);
    m_txtRuta = new QLineEdit(panel);
    fc::registerControl(m_txtRuta, QStringLiteral("txtRuta"));
    m_txtRuta->setGeometry(tw::rect(120, 1140, 5520, 315));
    auto* examinar = new QPushButton(QStringLiteral("&Examinar"), panel);
    fc::registerControl(examinar, QStringLiteral("cmdExaminar"));
    examinar->setGeometry(tw::rect(5760, 1110, 1320, 375));
    auto* aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    fc::registerControl(aceptar, QStringLiteral("cmdAceptar"));
    aceptar->setGeometry(tw::rect(4320, 2100, 1320, 375));
    aceptar->setDefault(true);
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    fc::registerControl(cancelar, QStringLiteral("cmdCancelar"));
    cancelar->setGeometry(tw::rect(5760, 2100, 1320, 375));
    connect(examinar, &QPushButton::clicked, this, [this] { cmdExaminar_Click(); });
    connect(aceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
}

void F_BUSCAR_BD::showEvent(QShowEvent* e)
{
    if (!m_booCargado) {
        m_booCargado = true;
        Form_Load();
    }
    QDialog::showEvent(e);
}

void F_BUSCAR_BD::Form_Load()
{
    common::StepTrap trap(QStringLiteral("Form Load"));
    trap.step([&] {
        booAceptado = false;
        setWindowTitle(strAplicacion + QStringLiteral(" - Recuperación de datos de la versión anterior."));
        m_lblInstruccion->setText(QStringLiteral("Indique la ubicación del archivo ") + nombre(strBDE)
                                  + QStringLiteral(" si desea importar los datos que tenía grabados en la versión "
                                                   "anterior."));
        m_txtRuta->setText(strBDE);
    });
}

void F_BUSCAR_BD::Avisar(const QString& p_strTexto)
{
    platform::msgBox(p_strTexto, platform::MsgButtons::Ok, platform::MsgIcon::Information, windowTitle());
    m_txtRuta->setFocus();
}

void F_BUSCAR_BD::cmdExaminar_Click()
{
    booAceptado = false;
    common::StepTrap trap(QStringLiteral("Buscar Base de Datos"));
    trap.step([&] {
        platform::FileDialogCall llamada;
        llamada.kind = platform::FileDialogCall::Kind::Open;
        llamada.title = windowTitle();
        llamada.initialPath = m_txtRuta->text();
        llamada.filter = strFiltro;
        const QString elegido = platform::ui().chooseFile(llamada);
        if (!elegido.isEmpty()) m_txtRuta->setText(elegido);
    });
}

void F_BUSCAR_BD::cmdAceptar_Click()
{
    booAceptado = false;
    common::StepTrap trap(QStringLiteral("Buscar Base de Datos"));
    trap.step([&] {
        const QString ruta = m_txtRuta->text();
        if (!BFG_FIC::booExisteFichero(ruta)) return Avisar(strErrorFicheroInexistente);
        const QString esperado = nombre(strBDE).trimmed().toUpper();
        if (nombre(ruta).trimmed().toUpper() != esperado)
            return Avisar(strErrorNombreFichero + QStringLiteral(" '") + esperado + QLatin1Char('\''));
        // A file of that name that is not a user database the copy can read
        // would only fail later, half-way.
        if (!TRV180_MAIN::booEsBDAnterior(ruta)) {
            BFG_BAS::MensajeBDanteriorIncorrecta();
            m_txtRuta->setFocus();
            return;
        }
        strBDE = ruta;
        booAceptado = true;
        accept();
    });
}

void F_BUSCAR_BD::cmdCancelar_Click()
{
    booAceptado = false;
    reject();
}

} // namespace shell
