#include "screens/F_LISTA.h"

#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "screens/FlexGrid.h"
#include "screens/Twips.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>

namespace screens {

using common::Coleccion;
using common::StepTrap;

namespace {

// A plain comparison of two codes: texts exactly, numbers by value.
bool igualValor(const QVariant& a, const QVariant& b)
{
    const bool textoA = a.metaType().id() == QMetaType::QString, textoB = b.metaType().id() == QMetaType::QString;
    if (textoA && textoB) return a.toString() == b.toString();
    if (common::isNumberType(a) || common::isNumberType(b)) {
        const auto na = common::isNumberType(a) ? std::optional<double>(a.toDouble()) : common::parseNumeric(a.toString());
        const auto nb = common::isNumberType(b) ? std::optional<double>(b.toDouble()) : common::parseNumeric(b.toString());
        return na && nb && *na == *nb;
    }
    return a.toString() == b.toString();
}

template <typename F>
void ignorar(F&& f)
{
    try {
        f();
    } catch (...) {
    }
}

} // namespace

bool booEntradaVisible(const QVariant& p_varCodigo, const Coleccion* p_colDatosAOcultar,
                       const Coleccion* p_colDatosAMostrar)
{
    bool visible = true;
    if (p_colDatosAOcultar)
        for (const auto& e : *p_colDatosAOcultar)
            if (igualValor(e.value, p_varCodigo)) {
                visible = false;
                break;
            }
    if (p_colDatosAMostrar) {
        visible = false;
        for (const auto& e : *p_colDatosAMostrar)
            if (igualValor(e.value, p_varCodigo)) {
                visible = true;
                break;
            }
    }
    return visible;
}

ContenidoLista PrepararContenidoLista(const Coleccion& p_Lista, const QString& p_strClaveDescripcion,
                                      const QString& p_strCodigo, const Coleccion* p_colDatosAOcultar,
                                      const Coleccion* p_colDatosAMostrar,
                                      const std::function<int32_t(const QString&)>& p_medir)
{
    ContenidoLista c;
    c.anchoDescripcion = 3500;
    auto entrada = [&](int i) { return p_Lista.item(i).value<common::ColeccionPtr>(); };
    // Hidden entries widen the column too.
    for (int i = 1; i <= p_Lista.count(); ++i)
        if (const auto e = entrada(i))
            c.anchoDescripcion = std::max(c.anchoDescripcion,
                                          p_medir(common::trimBlanks(e->item(p_strClaveDescripcion).toString().toUpper())));
    for (int i = 1; i <= p_Lista.count(); ++i) {
        const auto e = entrada(i);
        if (!e) continue;
        const QVariant codigo = e->item(QStringLiteral("CODIGO"));
        if (!booEntradaVisible(codigo, p_colDatosAOcultar, p_colDatosAMostrar)) continue;
        c.filas << codigo.toString() + QLatin1Char('\t') + e->item(p_strClaveDescripcion).toString();
        c.posiciones << i;
        if (codigo.toString().toUpper() == p_strCodigo.toUpper()) c.filaSeleccionada = int(c.filas.size()) - 1;
    }
    return c;
}

F_LISTA::F_LISTA(bool extendida, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                          | Qt::WindowCloseButtonHint),
      m_booExtendida(extendida), m_Manejador(common::clsManejadorControles::Version::Reducida)
{
    setObjectName(extendida ? QStringLiteral("F_LISTA_EXTENDIDA") : QStringLiteral("F_LISTA"));
    setModal(true);
    QPalette gris = palette();
    gris.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(gris);
    setAutoFillBackground(true);

    QFont fuenteGrid(QStringLiteral("Liberation Sans"));
    fuenteGrid.setPointSizeF(8.25);
    QFont fuenteOpcion(QStringLiteral("Liberation Sans"));
    fuenteOpcion.setPointSizeF(extendida ? 8.25 : 6.75);

    if (extendida) {
        resize(twips::px(12375), twips::px(5580));
        m_fraDescripcion = new QGroupBox(this);
        common::formcontrols::registerControl(m_fraDescripcion, QStringLiteral("fraDescripcion"));
        m_fraDescripcion->setGeometry(twips::rect(0, -60, 12375, 1125));
        m_lblDescripcion = new QLabel(m_fraDescripcion);
        common::formcontrols::registerControl(m_lblDescripcion, QStringLiteral("lblDescripcion"));
        m_lblDescripcion->setGeometry(twips::rect(120, 210, 12135, 825));
        m_lblDescripcion->setAlignment(Qt::AlignCenter);
        m_lblDescripcion->setWordWrap(true);
        m_lblDescripcion->setCursor(Qt::PointingHandCursor);
        QFont arial(QStringLiteral("Liberation Sans"));
        arial.setPointSizeF(8.25);
        m_lblDescripcion->setFont(arial);
        m_lblDescripcion->installEventFilter(this);
    } else {
        resize(twips::px(5400), twips::px(4470));
    }

    m_grdLista = new FlexGrid(this);
    common::formcontrols::registerControl(m_grdLista, QStringLiteral("grdLista"));
    m_grdLista->setFont(fuenteGrid);
    m_grdLista->setFixedRows(0);
    m_grdLista->setRows(1);
    m_grdLista->setCols(2);
    m_grdLista->setGeometry(extendida ? twips::rect(0, 1110, 12405, 3765) : twips::rect(60, 60, 5295, 3765));

    const QRect opciones[2][2] = {{twips::rect(60, 3900, 2580, 240), twips::rect(60, 4170, 2580, 210)},
                                  {twips::rect(60, 4980, 2580, 240), twips::rect(60, 5220, 2580, 240)}};
    const QRect botones[2][2] = {{twips::rect(2940, 3900, 1245, 525), twips::rect(4170, 3900, 1185, 525)},
                                 {twips::rect(9780, 4950, 1305, 555), twips::rect(11070, 4950, 1245, 555)}};
    for (int i = 0; i < 2; ++i) {
        m_opt[i] = new QRadioButton(this);
        common::formcontrols::registerControl(m_opt[i], QStringLiteral("opt"), i);
        m_opt[i]->setGeometry(opciones[extendida][i]);
        m_opt[i]->setFont(fuenteOpcion);
        connect(m_opt[i], &QRadioButton::clicked, this, [this, i] { Ordenar(i); });
        m_cmd[i] = new QPushButton(this);
        common::formcontrols::registerControl(m_cmd[i], QStringLiteral("cmd"), i);
        m_cmd[i]->setGeometry(botones[extendida][i]);
    }
    m_opt[0]->setChecked(true);
    m_cmd[0]->setDefault(true);
    m_cmd[1]->setAutoDefault(false);
    connect(m_cmd[0], &QPushButton::clicked, this, [this] { Aceptar(true); });
    connect(m_cmd[1], &QPushButton::clicked, this, [this] { Aceptar(false); });
    connect(m_grdLista, &QTableWidget::cellDoubleClicked, this, [this] { Aceptar(true); });
    connect(m_grdLista, &FlexGrid::SelChange, this, [this] {
        if (m_booSeleccionando) return;
        if (m_booExtendida) RefrescarDescripcion();
        SeleccionarFilaCompleta();
    });
    if (extendida) {
        m_grdLista->viewport()->installEventFilter(this);
        m_grdLista->installEventFilter(this);
    }
}

F_LISTA::~F_LISTA() = default;

int32_t F_LISTA::lngMedir(const QString& texto) const
{
    return twips::tw(QFontMetrics(m_grdLista->font()).horizontalAdvance(texto));
}

void F_LISTA::showEvent(QShowEvent* event)
{
    if (!m_booCargado) {
        m_booCargado = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void F_LISTA::Form_Load()
{
    StepTrap trap(QStringLiteral("Load"));
    const bool vasco = strIdioma == QLatin1String("E");
    trap.step([&] { setWindowTitle(QLatin1Char(' ') + strTitulo); });
    QString opcion1, opcion2;
    trap.step([&] {
        m_strClaveDescripcion = vasco ? QStringLiteral("DES_EUS") : QStringLiteral("DES_CAS");
        m_cmd[0]->setText(vasco ? QStringLiteral("&Onartu") : QStringLiteral("&Aceptar"));
        m_cmd[1]->setText(vasco ? QStringLiteral("&Utzi") : QStringLiteral("&Cancelar"));
        opcion1 = vasco ? QStringLiteral("Ordenatu kodearen arabera") : QStringLiteral("Ordenar por código");
        opcion2 = vasco ? QStringLiteral("Ordenatu deskripzioaren arabera") : QStringLiteral("Ordenar por descripción");
    });
    trap.step([&] {
        m_opt[0]->setText(common::trimBlanks(strDescripcionOption1).isEmpty() ? opcion1 : strDescripcionOption1);
        m_opt[1]->setText(common::trimBlanks(strDescripcionOption2).isEmpty() ? opcion2 : strDescripcionOption2);
    });

    ContenidoLista contenido;
    trap.step([&] {
        if (!Lista) throw common::RunTimeError(91);
        contenido = PrepararContenidoLista(*Lista, m_strClaveDescripcion, strCodigo, colDatosAOcultar,
                                           colDatosAMostrar, [this](const QString& t) { return lngMedir(t); });
    });
    trap.step([&] {
        m_grdLista->setColWidth(0, 1000);
        m_grdLista->setColAlignment(0, 3);
        m_grdLista->setColWidth(1, contenido.anchoDescripcion);
        m_grdLista->setColAlignment(1, 0);
        m_grdLista->setWordWrap(true);
        // The description wraps within the list's width instead of running
        // past it behind a scroll bar (AjustarDescripcion, at every size).
        m_grdLista->viewport()->installEventFilter(this);
    });
    trap.step([&] {
        for (int n = 0; n < contenido.filas.size(); ++n) {
            m_grdLista->AddItem(contenido.filas[n], n);
            m_grdLista->setRowData(n, contenido.posiciones[n]);
        }
        m_posiciones = contenido.posiciones;
        if (Lista && Lista->count() > 0) {
            m_grdLista->RemoveItem(m_grdLista->Rows() - 1);
        } else {
            m_cmd[0]->setEnabled(false);
            m_grdLista->setEnabled(false);
        }
    });
    trap.step([&] {
        if (m_grdLista->Rows() == 0) return;
        m_booSeleccionando = true;
        m_grdLista->setRow(contenido.filaSeleccionada);
        m_grdLista->setCol(0);
        m_grdLista->setColSel(m_grdLista->Cols() - 1);
        m_grdLista->setRowSel(contenido.filaSeleccionada);
        m_grdLista->setTopRow(contenido.filaSeleccionada);
        m_booSeleccionando = false;
    });
    m_booSeleccionando = false;
    trap.step([&] {
        m_opt[0]->setVisible(booOrdenable);
        m_opt[1]->setVisible(booOrdenable);
        m_opt[0]->setChecked(true);
        // The tick tells the user the rows are in code order: a list kept
        // in another order (the municipalities come by name) is put in it,
        // its chosen entry still chosen and on top.
        if (booOrdenable && m_grdLista->isEnabled() && m_grdLista->Rows() > 1) {
            const QScopedValueRollback guarda(m_booSeleccionando, true);
            // Without an entry of the current code the first row is chosen.
            const int elegida = contenido.filaSeleccionada;
            const int posicion = m_grdLista->TextMatrix(elegida, 0).toUpper() == strCodigo.toUpper()
                                     ? m_grdLista->RowData(elegida)
                                     : 0;
            m_grdLista->setCol(0);
            m_grdLista->SortGenericoAscendente();
            int fila = 0;
            for (int r = 0; r < m_grdLista->Rows() && posicion > 0; ++r)
                if (m_grdLista->RowData(r) == posicion) fila = r;
            m_grdLista->setRow(fila);
            m_grdLista->setCol(0);
            m_grdLista->setColSel(m_grdLista->Cols() - 1);
            m_grdLista->setRowSel(fila);
            m_grdLista->setTopRow(fila);
        }
    });
    trap.step([&] {
        m_Manejador.InicializarFormularioNormal(this);
        m_Manejador.AsignarControlAdaptable(m_grdLista, true, true, false, false, 1, 1);
        for (int i = 0; i < 2; ++i) m_Manejador.AsignarControlAdaptable(m_opt[i], false, false, false, true, 1, 1);
        for (int i = 0; i < 2; ++i) m_Manejador.AsignarControlAdaptable(m_cmd[i], false, false, true, true, 1, 1);
        if (m_booExtendida) {
            m_Manejador.AsignarControlAdaptable(m_fraDescripcion, true, false, false, false, 1, 1);
            m_Manejador.AsignarControlAdaptable(m_lblDescripcion, true, false, false, false, 1, 1);
        }
    });
    trap.step([&] {
        const QSize marco = frameGeometry().size() - size();
        if (lngAncho != 0) resize(twips::px(lngAncho) - marco.width(), height());
        if (lngAlto != 0) resize(width(), twips::px(lngAlto) - marco.height());
        if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
            const QRect zona = pantalla->geometry();
            move(zona.x() + (zona.width() - frameGeometry().width()) / 2,
                 zona.y() + (zona.height() - frameGeometry().height()) / 2);
        }
    });
    if (m_booExtendida) trap.step([&] { RefrescarDescripcion(); });
    trap.step([&] { AjustarDescripcion(); });
}

// The description column keeps its measured width where the list has room
// for it, and is narrowed to the room left otherwise, its text wrapping;
// rows grow to show their lines, and never shrink below the designed
// height.
void F_LISTA::AjustarDescripcion()
{
    if (m_grdLista->Cols() < 2 || m_grdLista->ColWidth(1) <= 0) return;
    const int hueco = m_grdLista->viewport()->width() - m_grdLista->columnWidth(0);
    const int ancho = std::max(1, std::min(twips::px(m_grdLista->ColWidth(1)), hueco));
    if (m_grdLista->columnWidth(1) != ancho) m_grdLista->setColumnWidth(1, ancho);
    const int minimo = m_grdLista->verticalHeader()->defaultSectionSize();
    for (int r = 0; r < m_grdLista->rowCount(); ++r) {
        m_grdLista->resizeRowToContents(r);
        if (m_grdLista->rowHeight(r) < minimo) m_grdLista->setRowHeight(r, minimo);
    }
}

void F_LISTA::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (m_booCargado) ignorar([&] { m_Manejador.Resize(this); });
}

void F_LISTA::SeleccionarFilaCompleta()
{
    if (m_grdLista->Rows() == 0) return;
    m_booSeleccionando = true;
    ignorar([&] {
        const int fila = m_grdLista->RowSel();
        m_grdLista->setRow(fila);
        m_grdLista->setCol(0);
        m_grdLista->setColSel(m_grdLista->Cols() - 1);
        m_grdLista->setRowSel(fila);
    });
    m_booSeleccionando = false;
}

void F_LISTA::RefrescarDescripcion()
{
    if (!m_lblDescripcion) return;
    m_lblDescripcion->clear();
    ignorar([&] {
        if (!Lista || Lista->count() == 0 || m_grdLista->Rows() == 0 || m_grdLista->RowSel() < 0) return;
        const int posicion = m_grdLista->RowData(m_grdLista->RowSel());
        if (posicion < 1) return;
        const auto entrada = Lista->item(posicion).value<common::ColeccionPtr>();
        if (entrada) m_lblDescripcion->setText(entrada->item(m_strClaveDescripcion).toString());
    });
}

void F_LISTA::Ordenar(int indice)
{
    ignorar([&] {
        if (m_grdLista->Rows() == 0) return;
        m_booSeleccionando = true;
        m_grdLista->setCol(indice);
        m_grdLista->SortGenericoAscendente();
        m_grdLista->setRow(0);
        m_grdLista->setCol(0);
        m_grdLista->setColSel(m_grdLista->Cols() - 1);
        m_booSeleccionando = false;
        m_grdLista->setRowSel(0);
    });
    m_booSeleccionando = false;
}

void F_LISTA::Aceptar(bool p_booAceptar)
{
    ignorar([&] {
        booAceptar = false;
        strCodigo.clear();
        strDescripcion.clear();
        if (p_booAceptar) {
            const int fila = m_grdLista->RowSel();
            if (fila >= 0) {
                strCodigo = m_grdLista->TextMatrix(fila, 0);
                strDescripcion = m_grdLista->TextMatrix(fila, 1);
            }
            booAceptar = true;
        }
    });
    ignorar([&] { m_Manejador.GuardarControlesConMemoria(this); });
    QDialog::done(booAceptar ? QDialog::Accepted : QDialog::Rejected);
}

void F_LISTA::reject()
{
    // Esc is the Cancel button.
    Aceptar(false);
}

void F_LISTA::closeEvent(QCloseEvent* event)
{
    // The close box chooses nothing and runs none of the cancel steps.
    ignorar([&] { m_Manejador.GuardarControlesConMemoria(this); });
    event->accept();
    QDialog::done(QDialog::Rejected);
}

bool F_LISTA::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == m_grdLista->viewport() && evento->type() == QEvent::Resize) ignorar([&] { AjustarDescripcion(); });
    if (m_booExtendida) {
        if (objeto == m_lblDescripcion && evento->type() == QEvent::MouseButtonRelease) {
            ignorar([&] {
                common::msgBoxUntitled(m_lblDescripcion->text(), platform::MsgButtons::Ok,
                                       platform::MsgIcon::Information);
            });
        } else if ((objeto == m_grdLista->viewport() && evento->type() == QEvent::MouseButtonRelease)
                   || (objeto == m_grdLista && evento->type() == QEvent::KeyRelease)) {
            RefrescarDescripcion();
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace screens
