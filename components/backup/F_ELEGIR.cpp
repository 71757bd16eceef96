/*
 * Fills a file list from the folder chosen in the tree and the pattern chosen in the combo, and
 * offers Accept once a file is picked. A change in either of the two rebuilds the list through
 * RefrescarArchivos. The combo's index is also the index into m_colTipos, so both must hold the
 * types in the same order.
 */
#include "backup/F_ELEGIR.h"

#include "backup/ArbolCarpetas.h"
#include "common/BFG_FIC.h"
#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "screens/Twips.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

namespace backup {

namespace tw = screens::twips;

F_ELEGIR::F_ELEGIR(QWidget* parent) : SelectorCopia(parent, QStringLiteral("Cmd_Click"))
{
    namespace fc = common::formcontrols;
    setObjectName(QStringLiteral("F_ELEGIR"));
    setFixedSize(tw::px(6705), tw::px(3795));
    setStyleSheet(QStringLiteral("QDialog#F_ELEGIR { background: #E0E0E0; }"));

    // The tree takes the place of the drive list above the folder list.
    m_carpeta->setGeometry(tw::rect(210, 150, 3000, 3015));
    m_cboExtension = new QComboBox(this);
    m_cboExtension->setGeometry(tw::rect(210, 3270, 3015, 315));
    fc::registerControl(m_cboExtension, QStringLiteral("cboExtension"));
    m_archivo = new QListWidget(this);
    m_archivo->setGeometry(tw::rect(3480, 150, 3000, 3015));
    fc::registerControl(m_archivo, QStringLiteral("Archivo"));
    m_cmd[0]->setGeometry(tw::rect(3540, 3270, 1335, 435));
    m_cmd[1]->setGeometry(tw::rect(5130, 3270, 1335, 435));
    // Tab goes as the window reads: the left half, then the file list and
    // the buttons under it.
    setTabOrder(m_carpeta, m_cboExtension);
    setTabOrder(m_cboExtension, m_archivo);
    setTabOrder(m_archivo, m_cmd[0]);
    setTabOrder(m_cmd[0], m_cmd[1]);

    connect(m_carpeta, &ArbolCarpetas::carpetaCambiada, this, [this] { RefrescarArchivos(); });
    connect(m_cboExtension, &QComboBox::currentIndexChanged, this, [this] { RefrescarArchivos(); });
    connect(m_archivo, &QListWidget::itemClicked, this, [this] { m_cmd[0]->setEnabled(true); });
    // A file chosen with the keys counts as one clicked.
    connect(m_archivo, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_archivo->selectedItems().isEmpty()) m_cmd[0]->setEnabled(true);
    });
}

void F_ELEGIR::AddExtension(const QString& p_strWildCard, const QString& p_strDes_Cas, const QString& p_StrDes_Eus)
{
    m_colTipos.append({p_strWildCard, p_strDes_Cas, p_StrDes_Eus});
}

void F_ELEGIR::Form_Load()
{
    common::StepTrap trap(QStringLiteral("Form Load"));
    const bool eus = strIdioma == QLatin1String("E");
    // Appended last, so index 0 is the caller's first type if there is one: after an AddExtension
    // with *.ZKQ the window opens on *.ZKQ, and with no call before it opens on *.*.
    trap.step([&] { AddExtension(QStringLiteral("*.*"), QStringLiteral("Todos los archivos"), QStringLiteral("Artxibo Guztiak")); });
    trap.step([&] {
        // The first item added to an empty combo becomes the current one; unblocked, that would
        // refresh the list before the starting folder is set.
        const QSignalBlocker bloqueo(m_cboExtension);
        for (const Tipo& t : m_colTipos)
            m_cboExtension->addItem((eus ? t.strEus : t.strCas) + QStringLiteral(" (") + t.strExt + QStringLiteral(")"));
    });
    trap.step([&] {
        if (m_cboExtension->count() > 0) m_cboExtension->setCurrentIndex(0);
    });
    trap.step([&] {
        if (!strPathDefecto.isEmpty()) m_carpeta->setCarpeta(strPathDefecto);
        // Called outright because the combo already stands at 0, so setting index 0 again sends no
        // signal that would fill the list.
        RefrescarArchivos();
    });
    trap.step([&] { m_cmd[0]->setEnabled(false); });
    trap.step([&] {
        PonerTextos("Seleccionar el fichero de copia de seguridad para restaurar",
                    "Hautatu berreskuratu beharreko segurtasun kopia dagoen fitxategia");
    });
}

// The list is emptied first, so a tree without a folder leaves it empty instead of showing the
// former folder's files. An index outside m_colTipos, such as the -1 of an empty combo, passes an
// empty pattern.
void F_ELEGIR::RefrescarArchivos()
{
    m_archivo->clear();
    const int tipo = m_cboExtension->currentIndex();
    if (m_carpeta->carpeta().isEmpty()) return;
    common::Coleccion ficheros;
    BFG_FIC::booObtenerListaArchivos(m_carpeta->carpeta(),
                                     tipo >= 0 && tipo < m_colTipos.size() ? m_colTipos[tipo].strExt : QString(),
                                     ficheros, false, 0, true);
    for (const auto& f : ficheros) m_archivo->addItem(f.value.toString());
}

QString F_ELEGIR::strNombreElegido() const
{
    QListWidgetItem* i = m_archivo->currentItem();
    return i ? i->text() : QString();
}

QString F_ELEGIR::strArchivoEscogido() const
{
    // No separator is put between the two parts, so strCarpetaElegida has to bring its own.
    return (strCarpetaElegida() + m_strArchivo.trimmed()).trimmed();
}

} // namespace backup
