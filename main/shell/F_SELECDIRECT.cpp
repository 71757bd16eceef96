/*
 * Builds a modal-style dialog that lets the user walk the folder tree and hands back the folder
 * chosen. Loading is put off until the first show, so the caller sets the language and start
 * folder after construction and before showing it. Clicks in the folder list, picks in the volume
 * list and newly made folders lead to MostrarCarpeta, which sets m_strCarpeta and rebuilds the
 * list, the selected volume and the path label from it. Select copies m_strCarpeta to strPath and
 * raises booAceptado, and the caller reads both once the dialog ends.
 */
#include "shell/F_SELECDIRECT.h"

#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "platform/FileWriting.h"
#include "platform/Folders.h"
#include "platform/UiService.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QVBoxLayout>

namespace shell {

namespace {

// Blanks and letter case are ignored, so " c " counts as Spanish; an empty string does not and
// gives Basque.
bool cas(const QString& idioma) { return idioma.trimmed().toUpper() == QLatin1String("C"); }

QString t(bool c, const char* es, const char* eu) { return QString::fromUtf8(c ? es : eu); }

// The volumes to choose from: "/" first, then every other mount point.
QStringList unidades()
{
    QStringList r{QStringLiteral("/")};
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        const QString raiz = v.rootPath();
        // The contains test drops a volume mounted twice at one path, and the "/" already placed
        // first.
        if (v.isValid() && v.isReady() && !r.contains(raiz)) r << raiz;
    }
    return r;
}

} // namespace

QString strAcortarRuta(const QString& p_strRuta, const std::function<bool(const QString&)>& p_fnCabe)
{
    // The caller's p_fnCabe decides what fits, so this function needs no font or width. A path
    // that fits, or one with no "/", comes back unchanged.
    if (p_fnCabe(p_strRuta)) return p_strRuta;
    const qsizetype barra = p_strRuta.indexOf(QLatin1Char('/'));
    if (barra < 0) return p_strRuta;
    QString cabeza = p_strRuta.left(barra + 1);
    QString resto = p_strRuta.mid(barra + 1);
    QString texto = p_strRuta;
    // With "/a/b/c" and nothing fitting, the text goes to "/../b/c" and then "/../../c", where the
    // rest "c" has no "/" left and the loop ends. The last name is never cut, so the result may
    // still be too wide.
    while (!p_fnCabe(texto) && resto.contains(QLatin1Char('/'))) {
        cabeza += QStringLiteral("../");
        resto = resto.mid(resto.indexOf(QLatin1Char('/')) + 1);
        texto = cabeza + resto;
    }
    // A deep folder's chain of steps may not fit even before its last
    // name alone: the steps are given as one.
    if (!p_fnCabe(texto) && cabeza.size() > barra + 1 + 3)
        texto = p_strRuta.left(barra + 1) + QStringLiteral(".../") + resto;
    return texto;
}

F_SELECDIRECT::F_SELECDIRECT(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_SELECDIRECT"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(4395 / 15, 4230 / 15);
    auto* layout = new QHBoxLayout(this);
    m_fra = new QGroupBox(this);
    m_fra->setObjectName(QStringLiteral("Fra"));
    auto* fl = new QVBoxLayout(m_fra);
    for (int i = 0; i < 3; ++i) {
        m_lbl[i] = new QLabel(m_fra);
        common::formcontrols::registerControl(m_lbl[i], QStringLiteral("Lbl"), i);
    }
    m_lbl[0]->setStyleSheet(QStringLiteral("font-weight:bold"));
    m_lbl[2]->setStyleSheet(QStringLiteral("font-weight:bold"));
    m_dir = new QListWidget(m_fra);
    common::formcontrols::registerControl(m_dir, QStringLiteral("Dir"));
    m_drive = new QComboBox(m_fra);
    common::formcontrols::registerControl(m_drive, QStringLiteral("DriveListBox"));
    // The folder label is shortened to the width the panel gives it (again
    // whenever that changes); its text must not widen the panel.
    m_lbl[1]->setSizePolicy(QSizePolicy::Ignored, m_lbl[1]->sizePolicy().verticalPolicy());
    m_lbl[1]->installEventFilter(this);
    // The Basque heading takes two lines in the panel's width.
    m_lbl[0]->setWordWrap(true);
    fl->addWidget(m_lbl[0]);
    fl->addWidget(m_lbl[1]);
    fl->addWidget(m_dir, 1);
    fl->addWidget(m_lbl[2]);
    fl->addWidget(m_drive);
    layout->addWidget(m_fra, 1);
    auto* botones = new QVBoxLayout;
    // The order here is the order on screen, with the create button on top; the indices stay those
    // that Cmd_Click switches on.
    for (int i : {2, 0, 1}) {
        m_cmd[i] = new QPushButton(this);
        common::formcontrols::registerControl(m_cmd[i], QStringLiteral("Cmd"), i);
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
        botones->addWidget(m_cmd[i]);
    }
    botones->addStretch();
    layout->addLayout(botones);
    connect(m_dir, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { Dir_Click(m_dir->row(item)); });
    // The activated signal comes from the user's choice only. A signal that also fires on
    // setCurrentIndex would make MostrarCarpeta, which sets the index, jump from the folder just
    // opened to the root of its volume.
    connect(m_drive, &QComboBox::activated, this, [this](int i) { Drive_Change(i); });
}

void F_SELECDIRECT::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs on the first show only, so showing the dialog again keeps the folder the user had
    // reached.
    if (!m_booCargado) Form_Load();
    AcortarEtiqueta();
}

void F_SELECDIRECT::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    AcortarEtiqueta();
}

bool F_SELECDIRECT::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_lbl[1] && event->type() == QEvent::Resize) AcortarEtiqueta();
    return QDialog::eventFilter(watched, event);
}

void F_SELECDIRECT::Form_Load()
{
    // Set before the work, so a step that fails is not tried again at the next show.
    m_booCargado = true;
    common::StepTrap trap(QStringLiteral("Form Load"));
    trap.step([&] {
        const bool c = cas(strIdioma);
        setWindowTitle(t(c, "Seleccionar directorio", "Aukeratu Direktorioa"));
        m_lbl[0]->setText(t(c, "Unidad o carpeta destino:", "Destinoko unitatea edo karpeta:"));
        m_lbl[2]->setText(t(c, "Unidades", "Unitateak"));
        m_cmd[0]->setText(t(c, "&Seleccionar", "&Aukeratu"));
        m_cmd[1]->setText(t(c, "&Cancelar", "&Utzi"));
        m_cmd[2]->setText(t(c, "C&rear Carpeta", "Sortu &Karpeta"));
        m_drive->clear();
        // The volumes must be in the list before MostrarCarpeta runs, because it looks there for
        // the one to select.
        m_drive->addItems(unidades());
        // The default of a folder that is not there is the user's own one.
        const QString inicio = platform::fromNativeSeparators(strArchivoDefecto.trimmed());
        MostrarCarpeta(!inicio.isEmpty() && QFileInfo(inicio).isDir() ? inicio : platform::homeFolder());
    });
}

void F_SELECDIRECT::MostrarCarpeta(const QString& p_strCarpeta)
{
    // The path is made absolute and cleaned of "." and ".." parts, which the prefix comparison
    // with the mount points below relies on.
    m_strCarpeta = QDir::cleanPath(QFileInfo(p_strCarpeta).absoluteFilePath());
    m_dir->clear();
    // The folder's ancestors from the root down, then its sub-folders.
    QStringList ancestros;
    for (QDir d(m_strCarpeta);; ) {
        ancestros.prepend(d.absolutePath());
        // cdUp fails at the root, which ends the loop. For "/a/b" the list is then "/", "/a",
        // "/a/b", shown with indents of 0, 2 and 4 spaces, and the sub-folders get 6.
        if (!d.cdUp()) break;
    }
    int nivel = 0;
    for (const QString& a : ancestros) {
        auto* item = new QListWidgetItem(QString(nivel * 2, QLatin1Char(' ')) +
                                         (a == QLatin1String("/") ? a : QFileInfo(a).fileName()));
        // The row's text is only an indented name; Dir_Click takes the full path from this data.
        item->setData(Qt::UserRole, a);
        m_dir->addItem(item);
        ++nivel;
    }
    // Must come before the sub-folders are added: at this point the last row is the current folder
    // itself.
    m_dir->setCurrentRow(m_dir->count() - 1);
    for (const QString& s : QDir(m_strCarpeta).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        auto* item = new QListWidgetItem(QString(nivel * 2, QLatin1Char(' ')) + s);
        item->setData(Qt::UserRole, QDir(m_strCarpeta).filePath(s));
        m_dir->addItem(item);
    }
    // The volume the folder lies on: the longest mount point before it.
    int unidad = -1;
    qsizetype largo = -1;
    for (int i = 0; i < m_drive->count(); ++i) {
        const QString raiz = m_drive->itemText(i);
        // The added "/" keeps "/mnt/usb" from matching a folder under "/mnt/usb2". For
        // "/mnt/usb/x" both "/" and "/mnt/usb" match, and the longer one wins.
        const bool dentro = raiz == QLatin1String("/") || m_strCarpeta == raiz ||
                            m_strCarpeta.startsWith(raiz + QLatin1Char('/'));
        if (dentro && raiz.size() > largo) {
            unidad = i;
            largo = raiz.size();
        }
    }
    if (unidad >= 0) m_drive->setCurrentIndex(unidad);
    m_lbl[1]->setText(m_strCarpeta);
    AcortarEtiqueta();
}

void F_SELECDIRECT::AcortarEtiqueta()
{
    if (!m_lbl[1] || !m_fra) return;
    const QFontMetrics fm = m_lbl[1]->fontMetrics();
    const int ancho = m_lbl[1]->contentsRect().width();
    // Shortens from the full m_strCarpeta each time, not from the label's present text, so folders
    // dropped at a narrow width come back when the label grows.
    m_lbl[1]->setText(strAcortarRuta(m_strCarpeta, [&](const QString& s) { return fm.horizontalAdvance(s) <= ancho; }));
}

void F_SELECDIRECT::Dir_Click(int p_intFila)
{
    common::StepTrap trap(QStringLiteral("Dir List Box"));
    trap.step([&] {
        // toString gives a copy of the path that outlives the item, which MostrarCarpeta deletes
        // when it clears the list.
        if (QListWidgetItem* item = m_dir->item(p_intFila)) MostrarCarpeta(item->data(Qt::UserRole).toString());
    });
}

void F_SELECDIRECT::Drive_Change(int p_intFila)
{
    common::StepTrap trap(QStringLiteral("Drive Change "));
    trap.step([&] {
        if (p_intFila >= 0 && p_intFila < m_drive->count()) MostrarCarpeta(m_drive->itemText(p_intFila));
    });
}

void F_SELECDIRECT::Cmd_Click(int p_intIndice)
{
    common::StepTrap trap(QStringLiteral("Click Boton"));
    trap.step([&] {
        switch (p_intIndice) {
        case 0:
            // Both results are set before accept ends the dialog. Cancelling leaves them as they
            // were.
            booAceptado = true;
            strPath = m_strCarpeta;
            accept();
            break;
        case 1:
            reject();
            break;
        case 2: {
            const bool c = cas(strIdioma);
            const std::optional<QString> nombre =
                platform::ui().inputBox(t(c, "Escriba el nombre de la nueva carpeta", "Idatzi karpeta berriaren izena"),
                                        t(c, "Crear Carpeta", "Sortu Karpeta"), QString());
            // No value or a blank name makes no folder; the return leaves only this step's lambda,
            // and the dialog stays open.
            if (!nombre || nombre->trimmed().isEmpty()) return;
            // The name as typed, inside the folder shown; the path keeps its
            // letter case (the file system tells cases apart).
            const QString nueva = QDir(m_strCarpeta).filePath(*nombre);
            platform::makeFolder(nueva);
            // Looks at the disk after the call, so a folder that was already there is opened too;
            // when there is none, the list stays on the current folder.
            if (QFileInfo(nueva).isDir()) MostrarCarpeta(nueva);
            break;
        }
        default:
            break;
        }
    });
}

} // namespace shell
