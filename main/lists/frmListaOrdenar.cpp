/*
 * Lets the user build a sort order by moving columns between an available and a chosen list, with
 * buttons, drags, double clicks and a direction menu. The lists hold no state of their own: each
 * handler collects the selected rows or the dropped text, passes them to m_logica and then calls
 * Mostrar, which rebuilds both lists from it. Row numbers therefore mean positions in m_logica's
 * lists, and they must be read before the rebuild.
 */
#include "lists/frmListaOrdenar.h"

#include "lists/TextosLista.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QStandardItemModel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>

namespace lists {

namespace {
constexpr int kTwip = 15;
QRect twips(int x, int y, int w, int h) { return QRect(x / kTwip, y / kTwip, w / kTwip, h / kTwip); }
} // namespace

// One of the dialog's two lists: a report of one titled column whose
// entries can be dragged (the drag carries the entry's text) and which
// takes drops of such a text. The dialog decides what a drop does; the
// list itself never moves or removes entries.
class ListaOrdenar : public QListWidget {
public:
    ListaOrdenar(const QString& p_strTitulo, QWidget* parent) : QListWidget(parent)
    {
        setDragEnabled(true);
        setAcceptDrops(true);
        setDragDropMode(QAbstractItemView::DragDrop);
        setDefaultDropAction(Qt::CopyAction);
        setDropIndicatorShown(false);
        viewport()->setAcceptDrops(true);
        m_modeloCabecera.setHorizontalHeaderLabels({p_strTitulo});
        // A list widget has no header of its own, so a separate header view is laid over a strip
        // kept free above the viewport.
        m_cabecera = new QHeaderView(Qt::Horizontal, this);
        m_cabecera->setObjectName(QStringLiteral("cabecera"));
        m_cabecera->setModel(&m_modeloCabecera);
        // A standalone header view is not clickable by default and would not emit sectionClicked,
        // which the dialog uses to reverse the available list.
        m_cabecera->setSectionsClickable(true);
        m_cabecera->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_cabecera->resizeSection(0, 4080 / kTwip);
        setViewportMargins(0, m_cabecera->sizeHint().height(), 0, 0);
    }
    QHeaderView* cabecera() const { return m_cabecera; }
    void ImagenCabecera(const QIcon& p_icono) { m_modeloCabecera.setHeaderData(0, Qt::Horizontal, p_icono, Qt::DecorationRole); }
    // The dropped text and the row under the drop point (-1: none).
    std::function<void(const QString&, int)> Soltar;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QListWidget::resizeEvent(event);
        // Read after the base class has laid out the viewport. The header goes right above it:
        // with a viewport top of 25 and a header 24 high, it starts at 1.
        const QRect v = viewport()->geometry();
        const int alto = m_cabecera->sizeHint().height();
        m_cabecera->setGeometry(v.left(), v.top() - alto, v.width(), alto);
    }
    QStringList mimeTypes() const override { return {QStringLiteral("text/plain")}; }
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override
    {
        // The entry under the mouse when it is among the dragged ones.
        auto* datos = new QMimeData;
        // Only one entry's text travels, even when several are selected: the current one if it is
        // being dragged, otherwise the first. With no entry the data has no text, and Aceptar
        // refuses it.
        const QListWidgetItem* item = items.contains(currentItem()) ? currentItem() : items.value(0);
        if (item) datos->setText(item->text());
        return datos;
    }
    void dragEnterEvent(QDragEnterEvent* event) override { Aceptar(event); }
    void dragMoveEvent(QDragMoveEvent* event) override { Aceptar(event); }
    void dropEvent(QDropEvent* event) override
    {
        // The base handler is not called, so nothing is inserted here; the change reaches the list
        // through Soltar and the rebuild that follows.
        if (!Aceptar(event)) return;
        const QModelIndex i = indexAt(event->position().toPoint());
        if (Soltar) Soltar(event->mimeData()->text(), i.isValid() ? i.row() : -1);
    }

private:
    // A copy as far as the drag is concerned, so that the source list never
    // removes what it dragged.
    static bool Aceptar(QDropEvent* event)
    {
        if (!event->mimeData() || !event->mimeData()->hasText()) {
            event->ignore();
            return false;
        }
        event->setDropAction(Qt::CopyAction);
        event->accept();
        return true;
    }

    // No rows and one column: it feeds the header its title and icon, while the entries stay in
    // the list widget.
    QStandardItemModel m_modeloCabecera{0, 1};
    QHeaderView* m_cabecera;
};

frmListaOrdenar::frmListaOrdenar(int p_intIdioma, const std::vector<clsControlLista>& p_colDefinicion,
                                 const QStringList& p_camposOrdenables, const OrdenPtr& p_orden, QWidget* parent)
    : QDialog(parent), m_intIdioma(p_intIdioma)
{
    setObjectName(QStringLiteral("frmListaOrdenar"));
    setModal(true);
    setFixedSize(7575 / kTwip, 3630 / kTwip);
    setWindowTitle(strTextoLista(110 + m_intIdioma));
    auto* fra = new QWidget(this);
    fra->setGeometry(twips(-15, -15, 6240, 3630));
    fra->setAutoFillBackground(true);
    // A style sheet also applies to child widgets, so the labels and lists below set backgrounds
    // of their own.
    fra->setStyleSheet(QStringLiteral("background-color: rgb(224,224,224)"));
    const char* estilo = "color: rgb(192,255,255); background-color: rgb(0,0,128); font-weight: bold";
    auto* lbl0 = new QLabel(strTextoLista(111 + m_intIdioma), fra);
    lbl0->setGeometry(twips(150, 165, 2685, 435));
    auto* lbl1 = new QLabel(strTextoLista(112 + m_intIdioma), fra);
    lbl1->setGeometry(twips(3390, 165, 2730, 435));
    for (QLabel* l : {lbl0, lbl1}) {
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        l->setStyleSheet(QString::fromLatin1(estilo));
    }
    m_lvCampos = new ListaOrdenar(strTextoLista(113 + m_intIdioma), fra);
    m_lvCampos->setObjectName(QStringLiteral("lvCampos"));
    m_lvCampos->setGeometry(twips(150, 615, 2685, 2880));
    m_lvOrden = new ListaOrdenar(strTextoLista(113 + m_intIdioma), fra);
    m_lvOrden->setObjectName(QStringLiteral("lvOrden"));
    m_lvOrden->setGeometry(twips(3390, 615, 2730, 2880));
    for (ListaOrdenar* l : {m_lvCampos, m_lvOrden}) {
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
        l->setStyleSheet(QStringLiteral("background-color: white"));
    }
    // The index fixes the meaning used by the connections below: 0 moves all in, 1 the selected
    // in, 2 the selected out, 3 all out.
    const char* flechas[4] = {">>", ">", "<", "<<"};
    for (int i = 0; i < 4; ++i) {
        m_cmdOrden[i] = new QPushButton(QString::fromLatin1(flechas[i]), fra);
        m_cmdOrden[i]->setObjectName(QStringLiteral("cmdOrden_%1").arg(i));
        m_cmdOrden[i]->setGeometry(twips(2910, 1245 + 405 * i, 405, 330));
    }
    for (int i = 0; i < 2; ++i) {
        m_cmdOrdenar[i] = new QPushButton(strTextoLista(108 + i + m_intIdioma), this);
        m_cmdOrdenar[i]->setObjectName(QStringLiteral("cmdOrdenar_%1").arg(i));
        m_cmdOrdenar[i]->setGeometry(twips(6360, 120 + 435 * i, 1155, 375));
    }
    // The handlers ask for the direction through this function object at each use, so assigning
    // another one replaces the popup menu from the next click on.
    ElegirSentido = [this] { return intMenu(); };

    // The logic must be loaded before the first Mostrar, which reads both lists from it.
    m_logica.Cargar(p_colDefinicion, p_camposOrdenables, p_orden);
    Mostrar();
    MostrarCabecera();

    connect(m_lvCampos->cabecera(), &QHeaderView::sectionClicked, this, [this] {
        m_logica.InvertirOrdenDisponibles();
        Mostrar();
        MostrarCabecera();
    });
    // The drop row is ignored here; only the chosen list passes on a position, -1 when the drop
    // hits no entry.
    m_lvCampos->Soltar = [this](const QString& texto, int) {
        m_logica.SoltarEnDisponibles(texto);
        Mostrar();
    };
    m_lvOrden->Soltar = [this](const QString& texto, int fila) {
        m_logica.SoltarEnElegidos(texto, fila);
        Mostrar();
    };

    connect(m_cmdOrden[0], &QPushButton::clicked, this, [this] {
        // The menu opens only when there is something to move. Dismissing it passes 0 on to
        // m_logica.
        if (!m_logica.Disponibles().isEmpty()) m_logica.TodosDentro(ElegirSentido());
        Mostrar();
    });
    connect(m_cmdOrden[1], &QPushButton::clicked, this, [this] {
        // Collected before the menu and the rebuild, since Mostrar clears the lists and their
        // selection with them.
        const auto filas = filasSeleccionadas(m_lvCampos);
        if (!filas.empty()) m_logica.SeleccionadosDentro(filas, ElegirSentido());
        Mostrar();
    });
    connect(m_cmdOrden[2], &QPushButton::clicked, this, [this] {
        m_logica.SeleccionadosFuera(filasSeleccionadas(m_lvOrden));
        Mostrar();
    });
    connect(m_cmdOrden[3], &QPushButton::clicked, this, [this] {
        m_logica.TodosFuera();
        Mostrar();
    });
    connect(m_lvOrden, &QListWidget::itemDoubleClicked, this, [this] {
        m_logica.InvertirSentido(filasSeleccionadas(m_lvOrden));
        Mostrar();
    });
    m_lvOrden->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_lvOrden, &QWidget::customContextMenuRequested, this, [this] {
        const auto filas = filasSeleccionadas(m_lvOrden);
        // With nothing selected no menu appears. Otherwise the chosen direction goes to all
        // selected rows, not just the one under the mouse.
        if (filas.empty()) return;
        m_logica.EstablecerSentido(filas, ElegirSentido());
        Mostrar();
    });
    // Keeps the selection in one list at a time. clearSelection does not emit itemPressed, so the
    // two handlers cannot trigger each other.
    connect(m_lvCampos, &QListWidget::itemPressed, this, [this] { m_lvOrden->clearSelection(); });
    connect(m_lvOrden, &QListWidget::itemPressed, this, [this] { m_lvCampos->clearSelection(); });
    connect(m_cmdOrdenar[0], &QPushButton::clicked, this, [this] {
        m_logica.Aceptar();
        // The dialog closes only if Aceptar left the flag set; otherwise it stays open for more
        // changes.
        if (m_logica.booAceptar) accept();
    });
    connect(m_cmdOrdenar[1], &QPushButton::clicked, this, [this] {
        m_logica.booAceptar = false;
        reject();
    });
}

QListWidget* frmListaOrdenar::lvCampos() const
{
    return m_lvCampos;
}

QListWidget* frmListaOrdenar::lvOrden() const
{
    return m_lvOrden;
}

// Gives null for a null pointer or for a list that is not a ListaOrdenar.
QHeaderView* frmListaOrdenar::cabecera(QListWidget* p_lista) const
{
    auto* l = dynamic_cast<ListaOrdenar*>(p_lista);
    return l ? l->cabecera() : nullptr;
}

void frmListaOrdenar::MostrarCabecera()
{
    // The available list's header mark: its sorting direction.
    m_lvCampos->ImagenCabecera(
        style()->standardIcon(m_logica.booDisponiblesDescendente() ? QStyle::SP_ArrowDown : QStyle::SP_ArrowUp));
}

// Blocks until the menu closes and returns 1 for ascending, 2 for descending and 0 when it is
// dismissed, because exec then returns null.
int frmListaOrdenar::intMenu()
{
    QMenu menu(this);
    QAction* asc = menu.addAction(strTextoLista(114 + m_intIdioma));
    menu.addSeparator();
    QAction* desc = menu.addAction(strTextoLista(115 + m_intIdioma));
    QAction* elegida = menu.exec(QCursor::pos());
    return elegida == asc ? 1 : elegida == desc ? 2 : 0;
}

// Walks the rows from top to bottom, so the result is ascending whatever the order of the clicks:
// selecting row 2 and then row 0 gives {0, 2}.
std::vector<int> frmListaOrdenar::filasSeleccionadas(QListWidget* lista) const
{
    std::vector<int> filas;
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->isSelected()) filas.push_back(i);
    return filas;
}

void frmListaOrdenar::Mostrar()
{
    m_lvCampos->clear();
    m_lvCampos->addItems(m_logica.Disponibles());
    m_lvOrden->clear();
    for (const auto& e : m_logica.Elegidos()) {
        // Passing the list to the constructor appends the item and makes the list its owner; the
        // next clear deletes it.
        auto* item = new QListWidgetItem(e.texto, m_lvOrden);
        // Only kAsc gets the up arrow; any other value shows the down arrow.
        item->setIcon(style()->standardIcon(e.imagen == clsOrdenDialogo::kAsc ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown));
        item->setData(Qt::UserRole, e.imagen);
    }
}

} // namespace lists
