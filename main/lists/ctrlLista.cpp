#include "lists/ctrlLista.h"

#include "lists/DisposicionLista.h"
#include "lists/TextosLista.h"
#include "lists/frmListaBuscar.h"
#include "lists/frmListaOrdenar.h"

#include "common/AnchoColumnas.h"
#include "common/FormControls.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <map>

namespace lists {

namespace {
constexpr int kTwip = 15;
const char* const kBotones[3] = {"cmdBuscar", "cmdOrden", "cmdImprimirLista"};
const char* const kPlazas[3] = {"BUSCAR", "ORDENAR", "IMPRIMIR"};
int pixeles(int32_t twips) { return int(std::lround(twips / double(kTwip))); }
QRect twips(int x, int y, int w, int h) { return QRect(x / kTwip, y / kTwip, w / kTwip, h / kTwip); }

// The three buttons' pictures, read once for each style: each is read
// from the style's image files in every size, which took 2 ms of each
// list's opening. Kept to the end of the run (never destroyed after the
// application).
QIcon iconoBoton(QStyle* p_estilo, QStyle::StandardPixmap p_icono)
{
    static auto& iconos = *new std::map<std::pair<QString, int>, QIcon>;
    auto [i, nuevo] = iconos.try_emplace({p_estilo->name(), int(p_icono)});
    if (nuevo) i->second = p_estilo->standardIcon(p_icono);
    return i->second;
}
} // namespace

ModeloPaginaLista::ModeloPaginaLista(const clsDatosLista& p_datos, QObject* parent)
    : QAbstractTableModel(parent), m_datos(p_datos)
{
}

void ModeloPaginaLista::Refrescar()
{
    beginResetModel();
    m_columnas.clear();
    const auto& def = m_datos.Definicion();
    for (size_t i = 0; i < def.size(); ++i)
        if (def[i].lngAncho >= 0) m_columnas.push_back(int(i));
    endResetModel();
}

const clsControlLista* ModeloPaginaLista::columna(int c) const
{
    return c >= 0 && c < int(m_columnas.size()) ? &m_datos.Definicion()[size_t(m_columnas[size_t(c)])] : nullptr;
}

int ModeloPaginaLista::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_datos.colFilasPagina().size());
}

int ModeloPaginaLista::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columnas.size()) + 1;
}

QVariant ModeloPaginaLista::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const auto& fila = m_datos.colFilasPagina()[size_t(index.row())];
    const clsControlLista* c = columna(index.column());
    if (role == Qt::DisplayRole) {
        // Each value by its own field name, so a column without a list
        // column never shifts the others.
        const QVariant* v = fila.find(c ? c->strOrigenDato : QStringLiteral("K_CLAVE"));
        return v ? *v : QVariant();
    }
    if (role == Qt::TextAlignmentRole && c) {
        const int a = intAlineacionLista(c->strAlineacion);
        return int((a == 0 ? Qt::AlignLeft : a == 1 ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter);
    }
    if (role == Qt::DecorationRole && index.column() == 0) {
        const QString marca = m_datos.colMarcas().value(index.row());
        if (marca == QLatin1String("@")) return QStringLiteral("MARCA_ERR");
        if (marca == QLatin1String("*")) return QStringLiteral("MARCA_NIF");
    }
    return {};
}

QVariant ModeloPaginaLista::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    const clsControlLista* c = columna(section);
    return c ? c->strEtiqueta : QStringLiteral("CLAVE");
}

ctrlLista::ctrlLista(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ctrlLista"));
    resize(5610 / kTwip, 2970 / kTwip);
    // The control's own background stays light grey whatever BackColor is.
    // It is painted (paintEvent), not put in the palette: the controls
    // inside would take their edges' and grid lines' shades from it where
    // no style sheet stops the palette at them.
    auto* franumreg = new QWidget(this);
    franumreg->setObjectName(QStringLiteral("franumreg"));
    franumreg->setGeometry(twips(45, 15, 5415, 285));
    m_franumreg = franumreg;
    for (int i = 0; i < 2; ++i) {
        m_lblNReg[i] = new QLabel(franumreg);
        m_lblNReg[i]->setObjectName(QStringLiteral("lblNReg_%1").arg(i));
        QFont f = m_lblNReg[i]->font();
        f.setBold(true);
        m_lblNReg[i]->setFont(f);
    }
    m_lblNReg[0]->move(45 / kTwip, 45 / kTwip);
    m_lblNReg[1]->setGeometry(twips(1665, 45, 1005, 195));
    m_lblNReg[1]->setAlignment(Qt::AlignCenter);
    const struct {
        const char* nombre;
        QRect r;
        QStyle::StandardPixmap icono;
    } botones[] = {{"cmdBuscar", twips(4095, 15, 405, 315), QStyle::SP_FileDialogContentsView},
                   {"cmdOrden", twips(4605, 15, 405, 315), QStyle::SP_FileDialogListView},
                   {"cmdImprimirLista", twips(5115, 15, 405, 315), QStyle::SP_DialogSaveButton}};
    for (const auto& b : botones) {
        auto* boton = new QPushButton(this);
        boton->setObjectName(QString::fromLatin1(b.nombre));
        boton->setGeometry(b.r);
        boton->setIcon(iconoBoton(style(), b.icono));
    }
    m_lsvLista = new QTableView(this);
    m_lsvLista->setObjectName(QStringLiteral("lsvLista"));
    m_lsvLista->setGeometry(twips(30, 330, 5535, 2235));
    m_lsvLista->setModel(&m_modelo);
    m_lsvLista->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lsvLista->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lsvLista->verticalHeader()->hide();
    // A row is one line, 225 twips high: the pages are counted so from the
    // list's height, so that a page's rows fill the list and all show.
    m_lsvLista->verticalHeader()->setMinimumSectionSize(1);
    m_lsvLista->verticalHeader()->setDefaultSectionSize(pixeles(225));
    m_lsvLista->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_lsvLista->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_fraBotonera = new QWidget(this);
    m_fraBotonera->setObjectName(QStringLiteral("fraBotonera"));
    m_fraBotonera->setGeometry(twips(720, 2565, 4110, 390));
    const struct {
        const char* nombre;
        int x;
        const char* texto;
    } pagina[] = {{"cmdPrimero", 75, "|<"}, {"cmdAnterior", 742, "<"}, {"cmdSiguiente", 2826, ">"}, {"cmdUltimo", 3510, ">|"}};
    for (const auto& b : pagina) {
        auto* boton = new QPushButton(QString::fromLatin1(b.texto), m_fraBotonera);
        boton->setObjectName(QString::fromLatin1(b.nombre));
        boton->setGeometry(twips(b.x, 45, 540, 285));
    }
    m_txtPag = new QLineEdit(m_fraBotonera);
    m_txtPag->setObjectName(QStringLiteral("txtPag"));
    m_txtPag->setGeometry(twips(1424, 45, 1260, 285));
    m_txtPag->setAlignment(Qt::AlignCenter);
    // Digits and one "/" only.
    m_txtPag->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*/?[0-9 ]*")), m_txtPag));
    for (int i = 0; i < 3; ++i) m_colPosicionesBotones.insert(QString::fromLatin1(kPlazas[i]), QString::number(m_lngIzquierdaBoton[i]));
    BackColor(BackColorPorDefecto());
    Idioma(QStringLiteral("C"));

    connect(boton("cmdPrimero"), &QPushButton::clicked, this, [this] { m_datos.Primero(); Mostrar(); });
    connect(boton("cmdAnterior"), &QPushButton::clicked, this, [this] { m_datos.Anterior(); Mostrar(); });
    connect(boton("cmdSiguiente"), &QPushButton::clicked, this, [this] { m_datos.Siguiente(); Mostrar(); });
    connect(boton("cmdUltimo"), &QPushButton::clicked, this, [this] { m_datos.Ultimo(); Mostrar(); });
    connect(m_txtPag, &QLineEdit::returnPressed, this, [this] { m_datos.IrPaginaTexto(m_txtPag->text()); Mostrar(); });
    connect(boton("cmdOrden"), &QPushButton::clicked, this, [this] { cmdOrden_Click(); });
    connect(boton("cmdImprimirLista"), &QPushButton::clicked, this, [this] { m_impresion.Imprimir(m_datos); });
    connect(boton("cmdBuscar"), &QPushButton::clicked, this, [this] { cmdBuscar_Click(); });
    connect(m_lsvLista, &QTableView::clicked, this, [this](const QModelIndex& i) { ClicFilaVista(i.row()); });
    connect(m_lsvLista, &QTableView::doubleClicked, this, [this] { emit DblClick(); });
    m_datos.ItemSelChange = [this] { emit ItemSelChange(); };
    m_datos.CambioHabilitadaControl = [this](bool hay) { HabilitarControlesDependientes(hay); };
    m_lsvLista->installEventFilter(this);
    m_lsvLista->viewport()->installEventFilter(this);
}

QPushButton* ctrlLista::boton(const QString& nombre) const
{
    return findChild<QPushButton*>(nombre);
}

void ctrlLista::Idioma(const QString& p_strIdioma)
{
    m_datos.Idioma(p_strIdioma);
    m_lblNReg[0]->setText(strTextoLista(101 + m_datos.intIdioma()));
    m_lblNReg[0]->adjustSize();
}

bool ctrlLista::ConfigurarLista(const QString& p_strNombre, const QString& p_strTabla)
{
    const bool ok = m_datos.ConfigurarLista(p_strNombre, p_strTabla);
    m_modelo.Refrescar();
    for (int c = 0; c + 1 < m_modelo.columnCount(); ++c) {
        const clsControlLista* col = m_modelo.columna(c);
        m_lsvLista->setColumnWidth(c, col->lngAncho / kTwip);
        m_lsvLista->setColumnHidden(c, col->lngAncho == 0);
    }
    m_lsvLista->setColumnHidden(m_modelo.columnCount() - 1, true);
    common::EnsancharColumnas(m_lsvLista);
    return ok;
}

void ctrlLista::CargarDatos(bool p_booActualizarConsulta, bool p_booActualizarContador)
{
    if (p_booActualizarConsulta) m_orden.Aplicar();
    m_datos.CargarDatos(p_booActualizarConsulta, p_booActualizarContador);
    if (p_booActualizarConsulta && m_datos.lngNumRegistros() > 0) {
        // One page needs no page bar: the list takes its height; a load of
        // several pages gives it back.
        const int32_t alto = m_fraBotonera->height() * kTwip;
        if (m_datos.booUnaPagina()) {
            if (!booBotoneraOculta) {
                m_fraBotonera->hide();
                booBotoneraOculta = true;
                HeightLista(m_lngHeightLista + alto);
            }
        } else if (booBotoneraOculta) {
            booBotoneraOculta = false;
            HeightLista(std::max<int32_t>(m_lngHeightLista - alto, 0));
        }
    }
    Mostrar();
}

void ctrlLista::Posicionar(const common::Coleccion* p_colValores)
{
    m_datos.Posicionar(p_colValores);
    Mostrar();
}

void ctrlLista::Mostrar()
{
    const bool hay = m_datos.lngNumRegistros() > 0;
    m_modelo.Refrescar();
    common::EnsancharColumnas(m_lsvLista);
    m_lsvLista->setEnabled(hay);
    for (const char* b : {"cmdBuscar", "cmdOrden", "cmdImprimirLista"}) boton(QString::fromLatin1(b))->setEnabled(hay);
    m_lblNReg[0]->setVisible(hay);
    m_lblNReg[1]->setText(hay ? QString::number(m_datos.lngNumRegistros()) : QString());
    m_fraBotonera->setVisible(hay && !m_datos.booUnaPagina());
    m_txtPag->setText(m_datos.strTextoPagina());
    // The current record's row, when it is on this page.
    const auto& filas = m_datos.colFilasPagina();
    for (size_t r = 0; r < filas.size(); ++r)
        if (filas[r]["K_CLAVE"].toInt() == m_datos.lngFilaActual()) m_lsvLista->selectRow(int(r));
}

void ctrlLista::AplicarOrdenElegido(const OrdenPtr& p_orden)
{
    // Stored for the next opening when the list goes (Terminar, or the
    // control's end): a store replaces the INI file and waits for the disk
    // (up to a third of a second on a busy one), which the user would wait
    // for before the list shows its new order.
    m_orden.Orden(p_orden, true);
    const common::ColeccionPtr seleccionado = m_datos.colElementoSeleccionado;
    CargarDatos(true, false);
    if (seleccionado) Posicionar(seleccionado.get());
}

ctrlLista::~ctrlLista()
{
    m_orden.GuardarPendiente();
}

void ctrlLista::cmdOrden_Click()
{
    m_orden.booGuardarOrden = true;
    QStringList campos;
    for (const auto& c : m_datos.Definicion())
        if (c.lngAncho > 0) campos << c.strEtiqueta;
    frmListaOrdenar dialogo(m_datos.intIdioma(), m_datos.Definicion(), campos, m_orden.Orden(), this);
    dialogo.exec();
    if (dialogo.booAceptar()) AplicarOrdenElegido(dialogo.Orden());
}

void ctrlLista::ClicFilaVista(int p_intFila)
{
    const int clave = m_modelo.data(m_modelo.index(p_intFila, m_modelo.columnCount() - 1), Qt::DisplayRole).toInt();
    m_datos.ClicFila(clave);
}

void ctrlLista::cmdBuscar_Click()
{
    // One window at a time: a second press only brings it forward.
    if (m_frmBuscar) {
        m_frmBuscar->activateWindow();
        return;
    }
    auto* frm = new frmListaBuscar(this);
    frm->strTextoBusqueda(m_strTextoBusqueda);
    frm->intIndexCampo(m_intIndexCampo);
    frm->intIndexCoincidir(m_intIndexCoincidir);
    frm->colCampos(m_datos.Definicion());
    frm->intIdioma(int16_t(m_datos.intIdioma()));
    m_frmBuscar = frm;
    // The window's buttons only change its state; the search runs here, and
    // the window stays open for the next one.
    connect(frm, &frmListaBuscar::EstadoCambiado, this, [this, frm](int16_t e) { EstadoBuscar(frm, e); });
    frm->show();
}

void ctrlLista::EstadoBuscar(frmListaBuscar* p_frm, int16_t p_intEstado)
{
    if (p_intEstado != frmListaBuscar::kBuscarPrimero && p_intEstado != frmListaBuscar::kBuscarSiguiente
        && p_intEstado != frmListaBuscar::kCerrado)
        return;
    m_strTextoBusqueda = p_frm->strTextoBusqueda();
    m_intIndexCampo = p_frm->intIndexCampo();
    m_intIndexCoincidir = p_frm->intIndexCoincidir();
    if (p_intEstado == frmListaBuscar::kCerrado) {
        p_frm->hide();
        p_frm->deleteLater();
        m_frmBuscar = nullptr;
        // Closing takes the selected row as if it had been clicked (the
        // search itself leaves the snapshots alone); not while the control
        // is being ended.
        if (!m_booTerminando) {
            const QModelIndexList filas = m_lsvLista->selectionModel()->selectedRows();
            if (!filas.isEmpty()) ClicFilaVista(filas.first().row());
        }
        return;
    }
    const auto& campos = p_frm->colCampos();
    if (m_intIndexCampo >= 0 && size_t(m_intIndexCampo) < campos.size()
        && m_datos.Buscar(m_strTextoBusqueda, campos[size_t(m_intIndexCampo)].strOrigenDato, m_intIndexCoincidir,
                          p_intEstado == frmListaBuscar::kBuscarSiguiente))
        Mostrar();
    p_frm->Estado(frmListaBuscar::kEsperando);
    p_frm->activateWindow();
}

void ctrlLista::Terminar()
{
    m_orden.GuardarPendiente();
    if (m_frmBuscar) {
        m_booTerminando = true;
        m_frmBuscar->Estado(frmListaBuscar::kCerrado);
        m_booTerminando = false;
    }
    m_colControlesDependientes.clear();
    objFormulario = nullptr;
    m_datos.Terminar();
}

void ctrlLista::WidthLista(int32_t p_lngAncho)
{
    if (p_lngAncho < 0) return;
    // The three buttons and their slots keep their distance to the list's
    // right edge (counted in twips, so pixels never drift).
    const int32_t d = p_lngAncho - m_lngWidthLista;
    m_lngWidthLista = p_lngAncho;
    for (int i = 0; i < 3; ++i) {
        MoverBoton(i, m_lngIzquierdaBoton[i] + d);
        QString& plaza = m_colPosicionesBotones[QString::fromLatin1(kPlazas[i])];
        plaza = QString::number(std::lround(plaza.toDouble()) + d);
    }
    // The grid starts a little in from the control's left edge: it ends at
    // the control's right edge, so its right border is not cut.
    m_lsvLista->resize(std::min(p_lngAncho / kTwip, std::max(0, width() - m_lsvLista->x())), m_lsvLista->height());
    m_datos.lngAnchoListaVisible = p_lngAncho;
}

void ctrlLista::MoverBoton(int p_intBoton, int32_t p_lngIzquierda)
{
    m_lngIzquierdaBoton[p_intBoton] = p_lngIzquierda;
    QPushButton* b = boton(QString::fromLatin1(kBotones[p_intBoton]));
    b->move(p_lngIzquierda / kTwip, b->y());
}

void ctrlLista::ColocarBotones()
{
    const PlazasBotones p = plazasBotones(m_booVisible[1], m_booVisible[2]);
    const auto plaza = [this](const char* nombre) {
        return int32_t(std::lround(m_colPosicionesBotones.value(QString::fromLatin1(nombre)).toDouble()));
    };
    MoverBoton(0, plaza(p.strBuscar));
    if (*p.strOrdenar) MoverBoton(1, plaza(p.strOrdenar));
    if (m_booVisible[2]) MoverBoton(2, plaza("IMPRIMIR"));
}

void ctrlLista::HeightLista(int32_t p_lngAlto)
{
    if (p_lngAlto < 0) return;
    m_lngHeightLista = p_lngAlto;
    m_lsvLista->resize(m_lsvLista->width(), p_lngAlto / kTwip);
    m_fraBotonera->move(m_fraBotonera->x(), m_lsvLista->y() + (p_lngAlto + 30) / kTwip);
    m_datos.HeightLista = p_lngAlto;
}

void ctrlLista::VisibleBuscar(bool v)
{
    m_booVisible[0] = v;
    boton(QStringLiteral("cmdBuscar"))->setVisible(v);
    EncuadrarControlLista();
}

void ctrlLista::VisibleOrdenar(bool v)
{
    m_booVisible[1] = v;
    boton(QStringLiteral("cmdOrden"))->setVisible(v);
    ColocarBotones();
    EncuadrarControlLista();
}

void ctrlLista::VisibleImprimir(bool v)
{
    m_booVisible[2] = v;
    boton(QStringLiteral("cmdImprimirLista"))->setVisible(v);
    ColocarBotones();
    EncuadrarControlLista();
}

void ctrlLista::VisibleNReg(bool v)
{
    m_booVisibleNReg = v;
    m_franumreg->setVisible(v);
    EncuadrarControlLista();
}

QString ctrlLista::strNumRegistros() const
{
    return m_lblNReg[0]->text();
}

void ctrlLista::strNumRegistros(const QString& p_strTexto)
{
    m_lblNReg[0]->setText(p_strTexto);
    m_lblNReg[0]->adjustSize();
    m_lblNReg[1]->move(m_lblNReg[0]->x() + m_lblNReg[0]->width() + pixeles(50), m_lblNReg[1]->y());
}

void ctrlLista::MoverContenido(int p_intPixeles)
{
    m_lsvLista->move(m_lsvLista->x(), m_lsvLista->y() + p_intPixeles);
    m_fraBotonera->move(m_fraBotonera->x(), m_fraBotonera->y() + p_intPixeles);
}

void ctrlLista::EncuadrarControlLista()
{
    booAjustarAncho = false;
    const int alto = boton(QStringLiteral("cmdBuscar"))->height();
    const bool alguno = m_booVisible[0] || m_booVisible[1] || m_booVisible[2] || m_booVisibleNReg;
    if (alguno && booSinBarraSuperior) {
        // Back again: 100 twips more than the removal took.
        MoverContenido(alto);
        lngAltoAnterior = 0;
        booAjustarAlto = false;
        resize(width(), height() + alto + pixeles(100));
        booAjustarAlto = true;
        booSinBarraSuperior = false;
    } else if (!alguno && !booSinBarraSuperior) {
        booSinBarraSuperior = true;
        MoverContenido(-alto);
        lngAltoAnterior = 0;
        booAjustarAlto = false;
        if (height() - alto > 0) resize(width(), height() - alto);
        booAjustarAlto = true;
    }
    booAjustarAncho = true;
}

void ctrlLista::MousePointer(int16_t p_intPuntero)
{
    m_intMousePointer = p_intPuntero;
    // The usual pointer numbers; anything else is the default pointer.
    switch (p_intPuntero) {
    case 1: setCursor(Qt::ArrowCursor); break;
    case 2: setCursor(Qt::CrossCursor); break;
    case 3: setCursor(Qt::IBeamCursor); break;
    case 11: setCursor(Qt::WaitCursor); break;
    case 12: setCursor(Qt::ForbiddenCursor); break;
    case 13: setCursor(Qt::BusyCursor); break;
    case 15: setCursor(Qt::SizeAllCursor); break;
    default: unsetCursor(); break;
    }
}

QColor ctrlLista::ForeColor() const
{
    return m_lsvLista->palette().color(QPalette::Text);
}

void ctrlLista::ForeColor(const QColor& p_color)
{
    QPalette p = m_lsvLista->palette();
    p.setColor(QPalette::Text, p_color);
    m_lsvLista->setPalette(p);
}

void ctrlLista::BackColor(const QColor& p_color)
{
    m_colorFondo = p_color;
    for (QWidget* w : {m_franumreg, m_fraBotonera}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, p_color);
        w->setPalette(p);
        w->setAutoFillBackground(true);
    }
}

QColor ctrlLista::ForeColorPorDefecto()
{
    return QApplication::palette().color(QPalette::Text);
}

QColor ctrlLista::BackColorPorDefecto()
{
    return QApplication::palette().color(QPalette::Button);
}

QVariantMap ctrlLista::GuardarPropiedades() const
{
    QVariantMap p;
    const auto guardar = [&p](const char* nombre, const QVariant& valor, const QVariant& defecto) {
        if (valor != defecto) p.insert(QString::fromLatin1(nombre), valor);
    };
    guardar("MousePointer", m_intMousePointer, int16_t(0));
    guardar("index", m_intIndex, int16_t(0));
    guardar("ForeColor", ForeColor(), ForeColorPorDefecto());
    guardar("Enabled", isEnabled(), true);
    guardar("WidthLista", m_lngWidthLista, int32_t(7000));
    guardar("HeightLista", m_lngHeightLista, int32_t(1700));
    guardar("FilasPagina", m_datos.FilasPagina, int32_t(0));
    guardar("BackColor", m_colorFondo, BackColorPorDefecto());
    guardar("strSQLSelect", m_datos.strSQLSelect, QString());
    guardar("VisibleBuscar", m_booVisible[0], true);
    guardar("VisibleOrdenar", m_booVisible[1], true);
    guardar("VisibleImprimir", m_booVisible[2], true);
    guardar("VisibleNReg", m_booVisibleNReg, true);
    return p;
}

void ctrlLista::LeerPropiedades(const QVariantMap& p_propiedades)
{
    const auto leer = [&p_propiedades](const char* nombre, const QVariant& defecto) {
        return p_propiedades.value(QString::fromLatin1(nombre), defecto);
    };
    MousePointer(int16_t(leer("MousePointer", 0).toInt()));
    m_intIndex = int16_t(leer("index", 0).toInt());
    ForeColor(leer("ForeColor", ForeColorPorDefecto()).value<QColor>());
    setEnabled(leer("Enabled", true).toBool());
    WidthLista(leer("WidthLista", 7000).toInt());
    HeightLista(leer("HeightLista", 1700).toInt());
    m_datos.FilasPagina = leer("FilasPagina", 0).toInt();
    // The pages are counted from the height the list was designed with.
    m_datos.lngAltoInicial = m_lngHeightLista;
    BackColor(leer("BackColor", BackColorPorDefecto()).value<QColor>());
    m_datos.strSQLSelect = leer("strSQLSelect", QString()).toString();
    m_booVisible[0] = leer("VisibleBuscar", true).toBool();
    m_booVisible[1] = leer("VisibleOrdenar", true).toBool();
    m_booVisible[2] = leer("VisibleImprimir", true).toBool();
    m_booVisibleNReg = leer("VisibleNReg", true).toBool();
    for (int i = 0; i < 3; ++i) boton(QString::fromLatin1(kBotones[i]))->setVisible(m_booVisible[i]);
    m_franumreg->setVisible(m_booVisibleNReg);
    ColocarBotones();
    EncuadrarControlLista();
}

void ctrlLista::paintEvent(QPaintEvent* event)
{
    QPainter(this).fillRect(rect(), QColor(0xE0, 0xE0, 0xE0));
    QWidget::paintEvent(event);
    // The inner list keeps its single-line border: one that lost it gets
    // it back (set only when changed, so painting never loops).
    for (QAbstractItemView* v : findChildren<QAbstractItemView*>())
        if (v->frameStyle() != (QFrame::Box | QFrame::Plain)) {
            v->setFrameStyle(QFrame::Box | QFrame::Plain);
            v->update();
        }
}

void ctrlLista::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    UserControl_Resize();
}

void ctrlLista::UserControl_Resize()
{
    DisposicionLista d;
    d.lngAnchoControl = width() * kTwip;
    d.lngAltoControl = height() * kTwip;
    d.lngIzquierdaLista = m_lsvLista->x() * kTwip;
    d.lngAnchoBotonera = m_fraBotonera->width() * kTwip;
    // A hidden page bar has given its height to the list already.
    d.lngAltoBotonera = booBotoneraOculta ? 0 : m_fraBotonera->height() * kTwip;
    d.lngAltoBuscar = boton(QStringLiteral("cmdBuscar"))->height() * kTwip;
    d.VisibleBuscar = m_booVisible[0];
    d.VisibleOrdenar = m_booVisible[1];
    d.VisibleImprimir = m_booVisible[2];
    d.booAjustarAncho = booAjustarAncho;
    d.booAjustarAlto = booAjustarAlto;
    d.lngAltoAnterior = lngAltoAnterior;
    const ResultadoDisposicion r = Disponer(d);
    if (r.WidthLista) WidthLista(*r.WidthLista);
    if (r.lngIzquierdaBotonera) m_fraBotonera->move(*r.lngIzquierdaBotonera / kTwip, m_fraBotonera->y());
    lngAltoAnterior = r.lngAltoAnterior;
    if (r.HeightLista) {
        HeightLista(*r.HeightLista);
        // The height the host first gives the control is the one its pages
        // are counted from, unless the host fixed it.
        if (m_datos.lngAltoInicial == 0) m_datos.lngAltoInicial = *r.HeightLista;
    }
}

void ctrlLista::AddControlDependiente(const QString& p_strNombre, int16_t p_intIndex)
{
    m_colControlesDependientes.emplace_back(p_strNombre, p_intIndex);
}

void ctrlLista::HabilitarControlesDependientes(bool p_booHabilitar)
{
    if (!objFormulario) return;
    for (const auto& [nombre, indice] : m_colControlesDependientes) {
        try {
            common::formcontrols::set(common::formcontrols::find(objFormulario, nombre, indice), "Enabled",
                                      p_booHabilitar);
        } catch (...) {
            // A control the form does not have is skipped.
        }
    }
}

namespace {
int16_t botones(Qt::MouseButtons b)
{
    return int16_t((b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0));
}
// The key codes hosts compare with: letters and digits as their upper-case
// character, the usual control keys by their keyboard numbers; 0 for the
// rest.
int16_t codigoTecla(int k)
{
    if ((k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z)) return int16_t(k);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return int16_t(112 + (k - Qt::Key_F1));
    switch (k) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}
int16_t mayusculas(Qt::KeyboardModifiers m)
{
    return int16_t((m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0));
}
} // namespace

bool ctrlLista::eventFilter(QObject* watched, QEvent* event)
{
    // The inner list's mouse and key events go to the host as they come;
    // coordinates in twips, as the host's screens measure.
    if (watched == m_lsvLista->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove: {
            const auto* m = static_cast<QMouseEvent*>(event);
            const int16_t b = botones(event->type() == QEvent::MouseMove ? m->buttons() : Qt::MouseButtons(m->button()));
            const int16_t s = mayusculas(m->modifiers());
            const float x = float(m->position().x() * kTwip), y = float(m->position().y() * kTwip);
            if (event->type() == QEvent::MouseButtonPress) emit MouseDown(b, s, x, y);
            else if (event->type() == QEvent::MouseButtonRelease) {
                emit MouseUp(b, s, x, y);
                if (m->button() == Qt::LeftButton) emit Click();
            } else emit MouseMove(b, s, x, y);
            break;
        }
        default: break;
        }
    } else if (watched == m_lsvLista && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const auto* k = static_cast<QKeyEvent*>(event);
        const int16_t codigo = codigoTecla(k->key());
        if (event->type() == QEvent::KeyPress) {
            emit KeyDown(codigo, mayusculas(k->modifiers()));
            if (!k->text().isEmpty()) emit KeyPress(int16_t(k->text().at(0).unicode()));
        } else {
            emit KeyUp(codigo, mayusculas(k->modifiers()));
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace lists
