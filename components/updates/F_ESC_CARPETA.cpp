/*
 * Every change of folder, whether from the list, the drive box or the first show, goes through
 * booAbrirCarpeta, which refreshes m_ruta, the path label, the list and the drive selection
 * together. The caller sets strCarpeta and strIdioma before showing the dialog, because Form_Load
 * reads them on the first show only. After that, strCarpeta changes only when cmd_Click accepts.
 */
#include "updates/F_ESC_CARPETA.h"

#include "common/FormControls.h"
#include "platform/Folders.h"
#include "screens/Twips.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>

namespace updates {

namespace {

QRect twr(int32_t l, int32_t t, int32_t w, int32_t h) { return screens::twips::rect(l, t, w, h); }
namespace fc = common::formcontrols;

const QString kSubir = QStringLiteral("..");

// The mounted file systems' roots, "/" first.
QStringList unidades()
{
    QStringList raices{QStringLiteral("/")};
    // The root "/" is put in by hand and kept out of the sort below, so it stays first and index 0
    // exists even if no volume is reported.
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady() && !raices.contains(v.rootPath())) raices << v.rootPath();
    std::sort(raices.begin() + 1, raices.end());
    return raices;
}

} // namespace

F_ESC_CARPETA::F_ESC_CARPETA(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_ESC_CARPETA"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twr(0, 0, 4800, 4560).size());
    setWindowTitle(QStringLiteral("Seleccionar Carpeta"));
    m_drive = new QComboBox(this);
    fc::registerControl(m_drive, QStringLiteral("Drive"));
    m_drive->setGeometry(twr(120, 120, 4560, 315));
    m_drive->addItems(unidades());
    m_lblRuta = new QLabel(this);
    fc::registerControl(m_lblRuta, QStringLiteral("lblRuta"));
    m_lblRuta->setGeometry(twr(120, 510, 4560, 255));
    m_folder = new QListWidget(this);
    fc::registerControl(m_folder, QStringLiteral("Folder"));
    m_folder->setGeometry(twr(120, 810, 4560, 3045));
    const char* textos[2] = {"&Aceptar", "&Cancelar"};
    for (int i = 0; i < 2; ++i) {
        m_cmd[i] = new QPushButton(QString::fromLatin1(textos[i]), this);
        fc::registerControl(m_cmd[i], QStringLiteral("cmd"), i);
        m_cmd[i]->setGeometry(twr(1800 + i * 1470, 3990, 1395, 375));
        // Without this a button could take the Enter that should open the folder selected in the
        // list.
        m_cmd[i]->setAutoDefault(false);
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    connect(m_folder, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        if (!item) return;
        // From /srv/datos the ".." row opens /srv; any other row is joined to m_ruta.
        booAbrirCarpeta(item->text() == kSubir ? QFileInfo(m_ruta).dir().absolutePath() : QDir(m_ruta).filePath(item->text()));
    });
    connect(m_drive, &QComboBox::activated, this, [this] { Drive_Change(); });
}

void F_ESC_CARPETA::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_booCargado) {
        m_booCargado = true;
        Form_Load();
    }
}

void F_ESC_CARPETA::Form_Load()
{
    try {
        if (strIdioma == QLatin1String("E")) {
            setWindowTitle(QStringLiteral("Karpeta aukeratu"));
            m_cmd[0]->setText(QStringLiteral("&Onartu"));
            m_cmd[1]->setText(QStringLiteral("&Ezeztatu"));
        }
        // An empty, missing or unreadable starting folder falls back to the home folder.
        if (!booAbrirCarpeta(strCarpeta)) booAbrirCarpeta(platform::homeFolder());
    } catch (...) {
    }
}

bool F_ESC_CARPETA::booAbrirCarpeta(const QString& p_strRuta)
{
    if (p_strRuta.trimmed().isEmpty()) return false;
    const QFileInfo info(p_strRuta);
    if (!info.isDir() || !info.isReadable()) return false;
    const QDir carpeta(info.absoluteFilePath());
    const QStringList hijas = carpeta.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    m_ruta = QDir::cleanPath(carpeta.absolutePath());
    fc::setPathText(m_lblRuta, m_ruta);
    m_folder->clear();
    if (!carpeta.isRoot()) m_folder->addItem(kSubir);
    m_folder->addItems(hijas);
    // The drive list follows: the longest root that holds the folder.
    int mejor = 0;
    for (int i = 0; i < m_drive->count(); ++i) {
        const QString raiz = m_drive->itemText(i);
        // The added slash stops /srv from matching /srvdatos. For /srv/datos/x with the roots /,
        // /srv and /srv/datos, the last one wins by length.
        const bool contiene = m_ruta == QDir::cleanPath(raiz) || m_ruta.startsWith(raiz.endsWith(QLatin1Char('/')) ? raiz : raiz + QLatin1Char('/'));
        if (contiene && raiz.size() > m_drive->itemText(mejor).size()) mejor = i;
    }
    // Setting the index from code does not emit activated, so Drive_Change is not entered again
    // from here.
    m_drive->setCurrentIndex(mejor);
    return true;
}

void F_ESC_CARPETA::Drive_Change()
{
    // A drive that cannot be read leaves the lists as they were.
    if (!booAbrirCarpeta(m_drive->currentText())) booAbrirCarpeta(m_ruta);
}

void F_ESC_CARPETA::cmd_Click(int p_intIndice)
{
    booAceptar = p_intIndice == 0;
    if (booAceptar) {
        strCarpeta = m_ruta;
        accept();
    } else {
        reject();
    }
}

} // namespace updates
