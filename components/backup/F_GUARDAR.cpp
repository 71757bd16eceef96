/*
 * Lets the user pick a folder and type a name, and turns the two into the path of the backup to
 * write. Accept follows the name box: each change of its text enables the button or disables it,
 * blanks alone counting as no name. The extension is added only when strArchivoEscogido builds the
 * path.
 */
#include "backup/F_GUARDAR.h"

#include "backup/ArbolCarpetas.h"
#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "screens/Twips.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

namespace backup {

namespace tw = screens::twips;

F_GUARDAR::F_GUARDAR(QWidget* parent) : SelectorCopia(parent, QStringLiteral("cmd_click"))
{
    namespace fc = common::formcontrols;
    setObjectName(QStringLiteral("F_GUARDAR"));
    setFixedSize(tw::px(5565), tw::px(3720));

    m_frame1 = new QFrame(this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    m_frame1->setFrameShape(QFrame::NoFrame);
    m_frame1->setStyleSheet(QStringLiteral("QFrame#Frame1 { background: #E0E0E0; }"));
    m_frame1->setGeometry(tw::rect(0, 0, 3855, 3705));
    m_frame1->lower();
    fc::registerControl(m_frame1, QStringLiteral("Frame1"));
    // The tree takes the place of the drive list above the folder list.
    m_carpeta->setParent(m_frame1);
    // Set after the change of parent, because these coordinates are relative to the frame.
    m_carpeta->setGeometry(tw::rect(90, 150, 3675, 3015));
    m_txtArchivo = new QLineEdit(m_frame1);
    m_txtArchivo->setGeometry(tw::rect(90, 3300, 3675, 285));
    fc::registerControl(m_txtArchivo, QStringLiteral("txtArchivo"));
    m_cmd[0]->setGeometry(tw::rect(4080, 150, 1335, 435));
    m_cmd[1]->setGeometry(tw::rect(4080, 630, 1335, 435));
    // Tab goes as the window reads: the tree, the name under it, the buttons.
    setTabOrder(m_carpeta, m_txtArchivo);
    setTabOrder(m_txtArchivo, m_cmd[0]);
    setTabOrder(m_cmd[0], m_cmd[1]);
    connect(m_txtArchivo, &QLineEdit::textChanged, this,
            [this](const QString& t) { m_cmd[0]->setEnabled(!t.trimmed().isEmpty()); });
}

void F_GUARDAR::Form_Load()
{
    common::StepTrap trap(QStringLiteral("Form Load"));
    trap.step([&] { m_carpeta->setCarpeta(strPathDefecto); });
    trap.step([&] {
        // Filling the box sends textChanged, and that is what enables Accept for a name the user
        // has not typed.
        if (!strArchivoDefecto.isEmpty()) m_txtArchivo->setText(strArchivoDefecto);
    });
    trap.step([&] {
        PonerTextos("Indicar el nombre del fichero donde crear la copia de seguridad",
                    "Adierazi segurtasun kopia gordeko den fitxategiaren izena");
    });
    m_txtArchivo->setFocus();
}

QString F_GUARDAR::strNombreElegido() const
{
    return m_txtArchivo->text().trimmed();
}

QString F_GUARDAR::strArchivoEscogido() const
{
    QString nombre = m_strArchivo;
    if (!nombre.isEmpty()) {
        // The cut is at the first dot, not the last: "renta.v2.zkq" becomes "renta" and then
        // "renta.ZKQ". An empty name skips this, so a cancelled choice does not turn into a bare
        // extension.
        const qsizetype punto = nombre.indexOf(QLatin1Char('.'));
        if (punto >= 0) nombre = nombre.left(punto);
        nombre += QStringLiteral(".ZKQ");
    }
    return strCarpetaElegida() + nombre;
}

} // namespace backup
