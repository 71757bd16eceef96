/*
 * Runs the common part of a modal chooser dialog. The constructor builds the folder tree and the
 * two buttons, and the first show calls the derived class's Form_Load. Both buttons and reject()
 * end in cmd_Click, which stores or clears the folder and name, sets booAceptar and closes the
 * dialog.
 */
#include "backup/SelectorCopia.h"

#include "backup/ArbolCarpetas.h"
#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "platform/FileWriting.h"

#include <QPushButton>

namespace backup {

SelectorCopia::SelectorCopia(QWidget* parent, const QString& p_strTitulo)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_strTitulo(p_strTitulo)
{
    setModal(true);
    m_carpeta = new ArbolCarpetas(this);
    common::formcontrols::registerControl(m_carpeta, QStringLiteral("Carpeta"));
    for (int i = 0; i < 2; ++i) {
        m_cmd[i] = new QPushButton(this);
        // Only Accept may act as the default button, so Enter does not cancel just because Cancel
        // has the focus.
        m_cmd[i]->setAutoDefault(i == 0);
        common::formcontrols::registerControl(m_cmd[i], QStringLiteral("cmd"), i);
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    m_cmd[0]->setDefault(true);
}

void SelectorCopia::showEvent(QShowEvent* event)
{
    // Form_Load waits for the first show because a virtual call from the constructor would not
    // reach the derived class; later shows skip it.
    if (!m_booCargado) {
        m_booCargado = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void SelectorCopia::PonerTextos(const char* p_cas, const char* p_eus)
{
    const bool eus = strIdioma == QLatin1String("E");
    setWindowTitle(QString::fromUtf8(eus ? p_eus : p_cas));
    m_cmd[0]->setText(eus ? QStringLiteral("&Onartu") : QStringLiteral("&Aceptar"));
    m_cmd[1]->setText(eus ? QStringLiteral("&Ezeztatu") : QStringLiteral("&Cancelar"));
}

void SelectorCopia::cmd_Click(int p_intIndice)
{
    common::StepTrap trap(m_strTitulo);
    if (p_intIndice == 0) {
        // Enter reaches here also while Accept is not offered.
        if (!m_cmd[0]->isEnabled()) return;
        trap.step([&] { m_strArchivo = strNombreElegido(); });
        trap.step([&] { m_strCarpeta = m_carpeta->carpeta(); });
        // The user's folder: a link the user made there leads to it.
        platform::acceptLinkAtFolderNamedByUser(m_strCarpeta);
        booAceptar = true;
        QDialog::accept();
    } else {
        m_strCarpeta.clear();
        m_strArchivo.clear();
        booAceptar = false;
        // Called on the base class: the override of reject() calls cmd_Click(1) and would recurse
        // without end.
        QDialog::reject();
    }
}

void SelectorCopia::reject()
{
    cmd_Click(1);
}

QString SelectorCopia::strCarpetaElegida() const
{
    QString carpeta = m_strCarpeta.trimmed();
    // "/datos" becomes "/datos/", while "/" and an empty folder stay as they are.
    if (!carpeta.isEmpty() && !carpeta.endsWith(QLatin1Char('/'))) carpeta += QLatin1Char('/');
    return carpeta;
}

} // namespace backup
