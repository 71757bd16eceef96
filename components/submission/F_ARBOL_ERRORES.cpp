/*
 * Shows groups of errors as a tree in a resizable dialog and prints the same tree as a listing, on
 * a printer or to a PDF file. The owner must set the messages, the errors and the model before the
 * dialog is first shown, because the load runs once, from the first show event. While loading,
 * each tree item is also noted in a list in the order it was made. Printing works from that list,
 * not from the tree, so whatever adds an item must add it to both.
 */
#include "submission/F_ARBOL_ERRORES.h"

#include "submission/F_AVANCE.h"
#include "submission/clsArbolErrores.h"

#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "common/clsGesMSG.h"
#include "platform/UiService.h"
#include "printengine/B_PRINTER.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QGroupBox>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

namespace submission {

namespace {

// There are 1440 twips to an inch and so 15 to a pixel at 96 dots an inch. The division drops any
// remainder; the designed 8640 by 6585 gives exactly 576 by 439.
constexpr int px(int twips) { return twips / 15; }

// The messages' language, for the PDF entry and its chooser.
QString idiomaDe(const common::clsGesMSG* m) { return m ? m->strIdioma : QStringLiteral("C"); }

QIcon icono(int imagen) {
    QStyle* s = QApplication::style();
    switch (imagen) {
    // An entry is a serious finding (only those reach the tree, and they
    // stop the run): the error sign, not the warning triangle.
    case 1: return s->standardIcon(QStyle::SP_MessageBoxCritical);
    case 2: return s->standardIcon(QStyle::SP_DirIcon);
    case 3: return s->standardIcon(QStyle::SP_MessageBoxInformation);
    // An empty icon, which leaves the item without a picture.
    default: return QIcon();
    }
}

// Reports a problem met while loading and lets the load go on.
void cajaCarga(const QString& texto) {
    platform::msgBox(texto, platform::MsgButtons::Ok, platform::MsgIcon::Information, QStringLiteral("Form Load"));
}

} // namespace

// Only builds and places the controls; the captions, printers and tree are filled in by Cargar.
F_ARBOL_ERRORES::F_ARBOL_ERRORES(QWidget* parent) : QDialog(parent) {
    // A long tree is read better in a larger window: the border can be
    // dragged out from the designed size (see resizeEvent).
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    // The smallest size is the designed one, so the differences worked out in resizeEvent are not
    // negative and no control shrinks below its design.
    setMinimumSize(px(8640), px(6585));
    resize(px(8640), px(6585));
    setWindowIcon(icono(1));

    m_fra = new QGroupBox(this);
    m_fra->setFlat(true);
    m_fra->setStyleSheet(QStringLiteral("QGroupBox { background: #E0E0E0; border: none; }"));
    m_fra->setGeometry(0, 0, px(8625), px(5955));
    common::formcontrols::registerControl(m_fra, QStringLiteral("Fra"));

    // A child of the frame, as are the printer list and the print button, so its position counts
    // from the frame's corner and not the window's.
    m_arbol = new QTreeWidget(m_fra);
    m_arbol->setHeaderHidden(true);
    m_arbol->setGeometry(px(150), px(180), px(8295), px(5235));
    common::formcontrols::registerControl(m_arbol, QStringLiteral("Arbol"));

    m_cboImpresoras = new QComboBox(m_fra);
    m_cboImpresoras->setEditable(false);
    m_cboImpresoras->setGeometry(px(150), px(5550), px(7785), px(315));
    common::formcontrols::registerControl(m_cboImpresoras, QStringLiteral("cboImpresoras"));

    m_cmdImprimir = new QPushButton(m_fra);
    m_cmdImprimir->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    m_cmdImprimir->setGeometry(px(8010), px(5520), px(435), px(345));
    common::formcontrols::registerControl(m_cmdImprimir, QStringLiteral("cmdImprimir"));
    connect(m_cmdImprimir, &QPushButton::clicked, this, [this] { cmdImprimir_Click(); });

    m_cmdSalir = new QPushButton(this);
    m_cmdSalir->setGeometry(px(7470), px(6060), px(1125), px(465));
    m_cmdSalir->setProperty("Tag", QStringLiteral("M_SALIR"));
    // In a dialog, push buttons answer to Enter unless told otherwise; this keeps Enter from
    // closing the window through this one.
    m_cmdSalir->setAutoDefault(false);
    common::formcontrols::registerControl(m_cmdSalir, QStringLiteral("cmd"), 4);
    connect(m_cmdSalir, &QPushButton::clicked, this, &QDialog::accept);
}

F_ARBOL_ERRORES::~F_ARBOL_ERRORES() = default;

// Works from the designed sizes, not from the last ones, so rounding errors do not pile up over
// many resizes. At 600 pixels wide dW is 24, and the tree goes from 553 to 577. The numbers repeat
// those of the constructor and must change with them.
void F_ARBOL_ERRORES::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Every control keeps its distance from the right and bottom edges: the
    // tree and its frame grow, the buttons move, the printer list does both.
    const int dW = width() - px(8640);
    const int dH = height() - px(6585);
    m_fra->resize(px(8625) + dW, px(5955) + dH);
    m_arbol->resize(px(8295) + dW, px(5235) + dH);
    m_cboImpresoras->setGeometry(px(150), px(5550) + dH, px(7785) + dW, px(315));
    m_cmdImprimir->move(px(8010) + dW, px(5520) + dH);
    m_cmdSalir->move(px(7470) + dW, px(6060) + dH);
}

// Loads before the window appears, and only the first time; a later show keeps the tree as it is.
void F_ARBOL_ERRORES::showEvent(QShowEvent* event) {
    if (!m_cargado) Cargar();
    QDialog::showEvent(event);
}

void F_ARBOL_ERRORES::Cargar() {
    // Set before any work because the load handles events and may show message boxes, during which
    // another show event must not start it again.
    m_cargado = true;
    if (objGestorMensajes) {
        try {
            // If the captions cannot be loaded the reason is shown and the load continues, so the
            // errors can still be read.
            objGestorMensajes->CargarMensajes(this, QStringLiteral("M_LISTA_ERRORES"));
        } catch (const std::exception& e) {
            cajaCarga(QString::fromUtf8(e.what()));
        }
    }

    const QStringList impresoras = printengine::B_PRINTER::ImpresorasInstaladas();
    const QString actual = printengine::B_PRINTER::strImpresoraPredeterminada().trimmed().toUpper();
    m_cboImpresoras->clear();
    for (const QString& nombre : impresoras) {
        m_cboImpresoras->addItem(nombre);
        // Names are compared without outer blanks or case. Qt has already selected the first item
        // added, so when no name matches the default printer, the first one stays chosen.
        if (nombre.trimmed().toUpper() == actual) m_cboImpresoras->setCurrentIndex(m_cboImpresoras->count() - 1);
    }
    // A PDF file where no printer is installed, or instead of one.
    m_cboImpresoras->addItem(printengine::B_PRINTER::strEntradaPdf(idiomaDe(objGestorMensajes)));
    if (m_cboImpresoras->currentIndex() < 0) m_cboImpresoras->setCurrentIndex(0);
    m_cmdImprimir->setEnabled(true);

    m_arbol->clear();
    // Clearing the tree deletes its items, so the pointers kept here must go with them.
    m_ordenNodos.clear();
    if (!colErrores) return;
    const int total = colErrores->count();
    auto avance = nuevaVentanaAvance(strTextoMensaje(objGestorMensajes, QStringLiteral("M_CARGA_ERRORES")),
                                     strTextoMensaje(objGestorMensajes, QStringLiteral("M_CANCELAR")), 1, total, false);
    const QString espere = strTextoMensaje(objGestorMensajes, QStringLiteral("M_ESPERE"));
    // Finds a group's item by its key in capitals. A parent is looked up among the groups already
    // placed, so it must come before its children in the collection.
    QHash<QString, QTreeWidgetItem*> nodos;
    int n = 0;
    for (const auto& e : *colErrores) {
        if (avance) avance->Avanzar(espere);
        // Counts every group met, even one that could not be placed. With a limit of 100 and 103
        // groups, the 101st adds the notice with the number 3 and ends the loop.
        if (++n > kMaximoGrupos) {
            // Say so rather than end the tree silently.
            auto* aviso = new QTreeWidgetItem(m_arbol, QStringList{
                strTextoMensaje(objGestorMensajes, QStringLiteral("M_GRUPOS_OMITIDOS")).trimmed() +
                QLatin1Char(' ') + QString::number(total - kMaximoGrupos)});
            aviso->setIcon(0, icono(3));
            m_ordenNodos.append(aviso);
            break;
        }
        // Keeps the windows painted and responsive while a long list loads.
        QCoreApplication::processEvents();
        const clsGrupoErrores& g = *e.value;
        QTreeWidgetItem* nodo = nullptr;
        if (g.strClavePadre.isEmpty()) {
            nodo = new QTreeWidgetItem(m_arbol, QStringList{g.strDescripcion});
        } else {
            QTreeWidgetItem* padre = nodos.value(g.strClavePadre.toUpper());
            if (!padre) {
                // The parent group was never added: the group cannot be placed.
                cajaCarga(common::runTimeErrorText(common::rterr::ElementNotFound));
                // The group's entries are skipped with it, and its key is not noted, so its own
                // child groups are reported and skipped as well.
                continue;
            }
            nodo = new QTreeWidgetItem(padre, QStringList{g.strDescripcion});
            nodo->setIcon(0, icono(2));
        }
        nodos.insert(g.strClave.toUpper(), nodo);
        m_ordenNodos.append(nodo);
        nodo->setExpanded(g.booDesplegado);
        // A picture chosen by the group replaces the folder given to child groups; 0 leaves things
        // as they are.
        if (g.intImagen() > 0) nodo->setIcon(0, icono(g.intImagen()));
        for (const QStringList& entrada : g.colErrores) {
            // QStringList::value gives an empty text for a position that is not there, so a short
            // entry is not an error. An entry whose text comes out blank is left out of the tree
            // and of the listing.
            const QString texto = strTextoEntrada(entrada.value(0), entrada.value(1), entrada.value(2));
            if (!texto.trimmed().isEmpty()) {
                auto* hoja = new QTreeWidgetItem(nodo, QStringList{texto});
                hoja->setIcon(0, icono(1));
                m_ordenNodos.append(hoja);
            }
            QCoreApplication::processEvents();
        }
    }
    if (avance) avance->Descargar(true);
}

// Gives each item's text with its depth, found by counting its parents: 0 for a top group, 1 for
// its entries, 2 for the entries of a child group.
QList<NodoListado> F_ARBOL_ERRORES::colNodosListado() const {
    QList<NodoListado> nodos;
    for (const QTreeWidgetItem* it : m_ordenNodos) {
        int prof = 0;
        for (const QTreeWidgetItem* p = it->parent(); p; p = p->parent()) ++prof;
        nodos.append({prof, it->text(0)});
    }
    return nodos;
}

// Prints on the printer it is given, so it can be called without the print button. On failure it
// tells the user and returns false.
bool F_ARBOL_ERRORES::booImprimir(QPrinter& p_printer) {
    CabeceraListado cab;
    const QDateTime ahora = QDateTime::currentDateTime();
    cab.strFecha = ahora.toString(QStringLiteral("dd/MM/yyyy"));
    cab.strHora = ahora.toString(QStringLiteral("HH:mm:ss"));
    cab.strTitulo = windowTitle();
    cab.strModelo = strModelo;
    // Without a message manager the heading is in Spanish, in line with idiomaDe.
    cab.booCastellano = !objGestorMensajes || objGestorMensajes->strIdioma.trimmed().toUpper() == QLatin1String("C");
    const bool ok = booImprimirListado(p_printer, lstLineasListado(colNodosListado()), cab, lngTamaLetraListado);
    if (!ok)
        platform::msgBox(QStringLiteral("No se ha podido imprimir el listado de errores."),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, QStringLiteral("Imprimir"));
    return ok;
}

void F_ARBOL_ERRORES::cmdImprimir_Click() {
    if (m_cboImpresoras->count() == 0) return;
    // Declared before the destination that refers to it, so it is also destroyed after it.
    QPrinter printer(QPrinter::HighResolution);
    printengine::B_PRINTER::DestinoImpresion destino(printer, m_cboImpresoras->currentText(), idiomaDe(objGestorMensajes),
                                                     windowTitle());
    // Leaves before the wait cursor is set; each set needs its own restore.
    if (!destino.booListo()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The output is completed only if the listing was printed.
    if (booImprimir(printer)) destino.terminar();
    QApplication::restoreOverrideCursor();
}

} // namespace submission
