#include "shell/F_RED.h"

#include "shell/F_SELECDIRECT.h"

#include "common/BFG_FIC.h"
#include "common/FormControls.h"
#include "platform/FileWriting.h"
#include "platform/UiService.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace shell {

namespace {

QLabel* banda(QWidget* parent, QVBoxLayout* layout)
{
    auto* titulo = new QLabel(QStringLiteral("Instalación en Red"), parent);
    titulo->setObjectName(QStringLiteral("Label1"));
    titulo->setStyleSheet(QStringLiteral("background:#000080;color:white;font-weight:bold;padding:6px"));
    layout->addWidget(titulo);
    return titulo;
}

// The window keeps its designed size, grown only where the program's font
// needs more room than that size leaves its controls: a layout squeezed below
// its minimum crushes the text box and cuts its text.
void fijarTamano(QDialog* dialogo, int anchoTwips, int altoTwips)
{
    dialogo->ensurePolished();
    dialogo->setFixedSize(QSize(anchoTwips / 15, altoTwips / 15).expandedTo(dialogo->minimumSizeHint()));
}

} // namespace

F_RED::F_RED(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_RED"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    banda(this, layout);
    auto* fra = new QGroupBox(this);
    fra->setObjectName(QStringLiteral("Fra"));
    auto* fl = new QVBoxLayout(fra);
    auto* lbl = new QLabel(QStringLiteral("Seleccione el tipo de Instalación"), fra);
    lbl->setStyleSheet(QStringLiteral("font-weight:bold"));
    fl->addWidget(lbl);
    const char* const textos[2] = {"Instalación NO de Red", "Instalación en Red"};
    for (int i = 0; i < 2; ++i) {
        m_optRed[i] = new QRadioButton(QString::fromUtf8(textos[i]), fra);
        common::formcontrols::registerControl(m_optRed[i], QStringLiteral("optRed"), i);
        fl->addWidget(m_optRed[i]);
    }
    m_optRed[0]->setChecked(true);
    layout->addWidget(fra);
    auto* cmd = new QPushButton(QStringLiteral("&Continuar"), this);
    common::formcontrols::registerControl(cmd, QStringLiteral("Cmd"), -1);
    layout->addWidget(cmd);
    connect(cmd, &QPushButton::clicked, this, [this] {
        booRed = m_optRed[1]->isChecked();
        accept();
    });
    fijarTamano(this, 5460, 2430);
}

F_RUTA_BD::F_RUTA_BD(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_RUTA_BD"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    // Narrow side margins: the panel's one-line label takes nearly the
    // whole width of the window.
    layout->setContentsMargins(4, layout->contentsMargins().top(), 4, layout->contentsMargins().bottom());
    banda(this, layout);
    auto* fra = new QGroupBox(this);
    auto* fl = new QVBoxLayout(fra);
    fl->setContentsMargins(6, fl->contentsMargins().top(), 6, fl->contentsMargins().bottom());
    fl->addWidget(new QLabel(QStringLiteral("Indique la Carpeta de Red donde el programa ubicará los datos compartidos"), fra));
    auto* fila = new QHBoxLayout;
    m_txt = new QLineEdit(fra);
    common::formcontrols::registerControl(m_txt, QStringLiteral("Txt"), 0);
    fila->addWidget(m_txt);
    const char* const textos[3] = {"&Examinar", "&Aceptar", "&Cancelar"};
    QPushButton* cmd[3];
    for (int i = 0; i < 3; ++i) {
        cmd[i] = new QPushButton(QString::fromUtf8(textos[i]), i == 0 ? static_cast<QWidget*>(fra) : this);
        common::formcontrols::registerControl(cmd[i], QStringLiteral("Cmd"), i);
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
    }
    fila->addWidget(cmd[0]);
    fl->addLayout(fila);
    layout->addWidget(fra);
    auto* botones = new QHBoxLayout;
    botones->addWidget(cmd[1]);
    botones->addWidget(cmd[2]);
    layout->addLayout(botones);
    fijarTamano(this, 6120, 2025);
}

void F_RUTA_BD::Cmd_Click(int p_intIndice)
{
    booAceptado = false;
    switch (p_intIndice) {
    case 0: {
        F_SELECDIRECT dialogo(this);
        dialogo.exec();
        if (dialogo.booAceptado) m_txt->setText(dialogo.strPath.trimmed());
        break;
    }
    case 1: {
        QString ruta = m_txt->text().trimmed();
        if (ruta.isEmpty()) {
            platform::msgBox(QStringLiteral("Debe especificar la ruta."), platform::MsgButtons::Ok,
                             platform::MsgIcon::Information, QString());
            m_txt->setFocus();
            return;
        }
        while (ruta.size() > 1 && (ruta.endsWith(QLatin1Char('\\')) || ruta.endsWith(QLatin1Char('/')))) ruta.chop(1);
        // The folder the user names for the shared data: a link there is
        // theirs (or the administrator's) and leads to it.
        platform::acceptLinkAtFolderNamedByUser(ruta);
        if (!BFG_FIC::booCrearCarpetaExtendida(ruta)) {
            platform::msgBox(QStringLiteral("No se ha podido crear la carpeta ") + ruta, platform::MsgButtons::Ok,
                             platform::MsgIcon::Information, QStringLiteral("Buscar Base de Datos"));
            return;
        }
        strRuta = ruta;
        booAceptado = true;
        accept();
        break;
    }
    default:
        reject();
    }
}

} // namespace shell
