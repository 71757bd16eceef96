/*
 * Builds the return selection window and runs everything the user does in it against the manager
 * in objGesPresentacion. The first show event initialises texts, columns and filter combos from
 * that manager and then loads the rows; a changed filter or sort order leads back to CargarLista.
 * Button clicks first collect the selected positions in m_colSeleccionados, which the presentation
 * and payment form paths then read. Client callbacks may close the manager while these paths are
 * still running, so they keep local pointers and ask booGestorDisponible again before going on.
 * m_booCargando mutes combo signals during loading, and m_booOcupado holds back closing during a
 * presentation.
 */
#include "submission/F_SELECCION.h"

#include "submission/F_ORDEN.h"
#include "submission/ListadoSeleccion.h"
#include "submission/clsGesPresentacion.h"
#include "submission/iPresentacion.h"

#include "common/AnchoColumnas.h"
#include "common/BFG_BAS.h"
#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "common/clsGesMSG.h"
#include "platform/Memory.h"
#include "platform/UiService.h"
#include "printengine/B_PRINTER.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTreeWidget>
#include <optional>

namespace submission {

namespace {

// Converts twips to pixels at 15 per pixel, dropping any remainder: the window width 11205 gives
// 747, and 100 gives 6.
constexpr int px(int twips) { return twips / 15; }
QRect pxRect(const QRect& t) { return QRect(px(t.x()), px(t.y()), px(t.width()), px(t.height())); }

// Design places of the first filter and its label.
const QRect kCombo0(180, 480, 1515, 315);
// Both rectangles stay in twips because the later filter places are computed from them; pxRect
// converts when a geometry is set.
const QRect kEtiqueta0(210, 240, 1605, 225);

QFont fuentePequena(bool negrita = false, bool subrayada = false) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(6.75);
    f.setBold(negrita);
    f.setUnderline(subrayada);
    return f;
}

// Stores a message code on the control as the dynamic property "Tag". The constructor sets these
// codes before CargarMensajes is called on the window.
void etiqueta(QWidget* control, const char* codigo) {
    control->setProperty("Tag", QString::fromLatin1(codigo));
}

void informar(const QString& texto, const QString& titulo) {
    platform::msgBox(texto, platform::MsgButtons::Ok, platform::MsgIcon::Information, titulo);
}

// Shows the wait cursor for the lifetime of the object. Qt keeps override cursors on a stack, so
// instances may nest, and the destructor takes its own entry off also when the scope is left by
// return or exception.
class Reloj {
public:
    Reloj() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Reloj() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// Works in twips and returns one place for each width, in the same order; an empty input gives an
// empty result. With widths {0, 2000, 0}, filter 0 keeps x 180 and width 1515, filter 1 starts at
// 180 + 1515 + 100 = 1795 with width 2000, and filter 2 starts at 1795 + 2000 + 100 = 3895 with
// the design width 1515.
std::vector<PosicionFiltro> lstPosicionesFiltros(const std::vector<int32_t>& p_anchuras) {
    std::vector<PosicionFiltro> posiciones;
    for (size_t i = 0; i < p_anchuras.size(); ++i) {
        PosicionFiltro p;
        if (i == 0) {
            p.combo = kCombo0;
            p.etiqueta = kEtiqueta0;
        } else {
            // A new element takes element 0's other properties (its widths).
            const QRect& anterior = posiciones[i - 1].combo;
            // The start depends on the final width of the previous combo, so the places must be
            // computed in order and a place is stored only after its width has been applied.
            p.combo = QRect(anterior.x() + anterior.width() + 100, kCombo0.y(), kCombo0.width(), kCombo0.height());
            p.etiqueta = QRect(p.combo.x(), kEtiqueta0.y(), kEtiqueta0.width(), kEtiqueta0.height());
        }
        // A width of 0 or below means no width was given, and the design width stays.
        if (p_anchuras[i] > 0) {
            p.combo.setWidth(p_anchuras[i]);
            p.etiqueta.setWidth(p_anchuras[i]);
        }
        posiciones.push_back(p);
    }
    return posiciones;
}

// Creates the controls at their design places and connects them, but reads nothing from the
// manager: objGesPresentacion is still null here and is set by the owner before the window is
// shown.
F_SELECCION::F_SELECCION(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_controles(common::clsManejadorControles::Version::Reducida, QStringLiteral("KW15_SUBM")) {
    namespace fc = common::formcontrols;
    setFixedSize(px(11205), px(7155));
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("F_SELECCION { background: rgb(192,192,192); }"));
    setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));

    m_fra = new QGroupBox(this);
    m_fra->setFlat(true);
    m_fra->setStyleSheet(QStringLiteral("QGroupBox { background: rgb(224,224,224); border: none; }"));
    m_fra->setGeometry(0, 0, px(11205), px(7155));
    fc::registerControl(m_fra, QStringLiteral("fra"));

    m_lst = new QTreeWidget(m_fra);
    m_lst->setGeometry(px(150), px(900), px(10815), px(5235));
    fc::registerControl(m_lst, QStringLiteral("lstPresentacion"));

    // Filter 0 and its label are built here even if the manager defines no filters.
    // InicializarPantalla uses them as the model for fonts and tool tips of the further filters.
    auto* etiqueta0 = new QLabel(m_fra);
    etiqueta0->setGeometry(pxRect(kEtiqueta0));
    fc::registerControl(etiqueta0, QStringLiteral("lblCombo"), 0);
    m_lblCombo.push_back(etiqueta0);
    auto* combo0 = new QComboBox(m_fra);
    combo0->setGeometry(pxRect(kCombo0));
    fc::registerControl(combo0, QStringLiteral("cboSeleccion"), 0);
    // Qt emits this signal for changes made by code as well as by the user, so filling the combo
    // also reaches the handler; m_booCargando is what tells the two apart.
    connect(combo0, &QComboBox::currentIndexChanged, this, [this] { cboSeleccion_Click(0); });
    m_cbo.push_back(combo0);

    m_cmdSelAll = new QPushButton(m_fra);
    m_cmdSelAll->setGeometry(px(8880), px(270), px(1035), px(555));
    m_cmdSelAll->setFont(fuentePequena());
    etiqueta(m_cmdSelAll, "M_SEL_TODAS");
    fc::registerControl(m_cmdSelAll, QStringLiteral("cmdSelAll"));
    connect(m_cmdSelAll, &QPushButton::clicked, this, [this] {
        common::StepTrap::silent().step([&] { m_lista.SeleccionarTodos(); });
    });

    m_cmdImprimirLista = new QPushButton(m_fra);
    m_cmdImprimirLista->setGeometry(px(9930), px(270), px(1005), px(555));
    m_cmdImprimirLista->setFont(fuentePequena());
    etiqueta(m_cmdImprimirLista, "M_LISTA");
    fc::registerControl(m_cmdImprimirLista, QStringLiteral("cmdImprimirLista"));
    connect(m_cmdImprimirLista, &QPushButton::clicked, this, [this] { cmdImprimirLista_Click(); });

    struct Lugar {
        int x, y, w, h;
    };
    // The entries are in button index order, not in order from left to right: button 3 stands at x
    // 3435, between buttons 0 and 1.
    const Lugar botones[5] = {{150, 6480, 1695, 465}, {4890, 6480, 495, 465}, {7260, 6480, 495, 465},
                              {3435, 6480, 495, 465}, {9810, 6480, 1125, 465}};
    // Labels 0 to 3 stand to the right of the button with the same index. Label 4 does not belong
    // to button 4; it is the wide line above the button row, at y 6150.
    const Lugar etiquetas[5] = {{1920, 6435, 1440, 660}, {5475, 6555, 1680, 525}, {7800, 6555, 1905, 525},
                                {3975, 6555, 795, 495}, {150, 6150, 10800, 270}};
    for (int i = 0; i < 5; ++i) {
        m_cmd[i] = new QPushButton(m_fra);
        m_cmd[i]->setGeometry(px(botones[i].x), px(botones[i].y), px(botones[i].w), px(botones[i].h));
        m_cmd[i]->setAutoDefault(false);
        fc::registerControl(m_cmd[i], QStringLiteral("cmd"), i);
        // The index is captured by value, so each button keeps its own number after the loop has
        // ended.
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
        m_lbl[i] = new QLabel(m_fra);
        m_lbl[i]->setGeometry(px(etiquetas[i].x), px(etiquetas[i].y), px(etiquetas[i].w), px(etiquetas[i].h));
        m_lbl[i]->setWordWrap(true);
        fc::registerControl(m_lbl[i], QStringLiteral("lbl"), i);
    }
    etiqueta(m_cmd[0], "M_ORDENAR");
    etiqueta(m_cmd[4], "M_SALIR");
    m_cmd[1]->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    m_cmd[2]->setIcon(style()->standardIcon(QStyle::SP_DriveNetIcon));
    m_cmd[3]->setText(QStringLiteral("&"));
    // Button 3 and its label start hidden; InicializarPantalla shows them when the manager has
    // booHabilitarFormaPago set.
    m_cmd[3]->setVisible(false);
    m_lbl[0]->setFont(fuentePequena());
    m_lbl[0]->setStyleSheet(QStringLiteral("color: rgb(0,0,192);"));
    for (int i = 1; i <= 3; ++i) m_lbl[i]->setFont(fuentePequena(true));
    m_lbl[3]->setVisible(false);
    m_lbl[4]->setFont(fuentePequena(false, true));
    etiqueta(m_lbl[1], "M_IMPRIMIR");
    etiqueta(m_lbl[2], "M_INTERNET");
    etiqueta(m_lbl[3], "M_FORMA_PAGO");
    etiqueta(m_lbl[4], "M_TECLAS");
}

F_SELECCION::~F_SELECCION() = default;

// Loading waits for the first show because it needs the manager, which is set after construction.
// Later shows, for example after the window was hidden, keep the position and the loaded contents.
void F_SELECCION::showEvent(QShowEvent* event) {
    if (!m_booCargado) {
        // Set before Form_Load, so that another show event arriving during the load cannot start
        // it a second time.
        m_booCargado = true;
        if (const QScreen* pantalla = screen())
            move(pantalla->availableGeometry().center() - rect().center());
        Form_Load();
    }
    QWidget::showEvent(event);
}

// Qt can deliver a resize before the first show event, and so before Form_Load has given the
// controls to m_controles.
void F_SELECCION::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    common::StepTrap::silent().step([&] { m_controles.Resize(this); });
}

// False for a null pointer as well as for a closed manager. The answer can change during any
// client callback, since CerrarConGestor clears the pointer, so a result from before a callback
// must not be reused after it.
bool F_SELECCION::booGestorDisponible() const { return objGesPresentacion && !objGesPresentacion->booCerrado(); }

void F_SELECCION::Form_Load() {
    common::StepTrap trap(QStringLiteral("Form Load"));
    trap.step([&] {
        m_controles.InicializarFormularioNormal(this);
        m_controles.AsignarControlAdaptable(m_fra, true, true, false, false, 1, 1);
        m_controles.AsignarControlAdaptable(m_lst, true, true, false, false, 1, 1);
        for (int i = 0; i < 5; ++i) {
            m_controles.AsignarControlAdaptable(m_cmd[i], false, false, false, true, 1, 1);
            m_controles.AsignarControlAdaptable(m_lbl[i], false, false, false, true, 1, 1);
        }
        m_controles.AsignarControlAdaptable(m_cmdImprimirLista, false, false, true, false, 1, 1);
        m_controles.AsignarControlAdaptable(m_cmdSelAll, false, false, true, false, 1, 1);
        m_controles.AsignarControlAdaptable(m_cmd[4], false, false, true, true, 1, 1);
    });
    // Filling the combos changes their current index. Without the flag each change would store a
    // filter value and reload the list in the middle of the setup.
    m_booCargando = true;
    InicializarPantalla();
    CargarLista();
    m_booCargando = false;
}

// Takes the screen's texts, enabled functions, columns and filters from the manager. The work is
// split into trapped steps, and the order matters: texts come before the wrapping of captions, and
// columns before their stored configuration.
void F_SELECCION::InicializarPantalla() {
    common::StepTrap trap(QStringLiteral("Inicializar Pantalla"));
    clsGesPresentacion* g = objGesPresentacion;
    // Gives each step a checked reference. A missing or closed manager raises a run-time error
    // inside the step that asked, instead of a null access.
    auto gestor = [g]() -> clsGesPresentacion& {
        if (!g || g->booCerrado()) throw common::RunTimeError(91);
        return *g;
    };
    trap.step([&] { setWindowTitle(gestor().strCaption); });
    trap.step([&] {
        if (!gestor().objGestorMensajes) throw common::RunTimeError(91);
        gestor().objGestorMensajes->CargarMensajes(this, QString());
    });
    trap.step([&] {
        const bool fp = gestor().booHabilitarFormaPago;
        const bool internet = gestor().booHabilitarInternet;
        const bool impresion = gestor().booHabilitarImpDeclaracion;
        // Entry 0 is a filler so that the indexes match buttons 1 to 3. With printing on and
        // Internet off, button 1 and its label show while button 2 and its label are hidden.
        const bool estados[4] = {true, impresion, internet, fp};
        for (int i = 1; i <= 3; ++i) {
            m_cmd[i]->setEnabled(estados[i]);
            m_cmd[i]->setVisible(m_cmd[i]->isEnabled());
            m_lbl[i]->setEnabled(estados[i]);
            m_lbl[i]->setVisible(m_lbl[i]->isEnabled());
        }
    });
    trap.step([&] {
        m_cmdImprimirLista->setToolTip(gestor().objGestorMensajes->strMensaje(QStringLiteral("M_IMPRIMIR_LISTA")));
        m_cmdSelAll->setToolTip(gestor().objGestorMensajes->strMensaje(QStringLiteral("M_SELECCIONAR_TODAS")));
        // Wrapping works on the caption the button has at this moment, so it has to follow the
        // loading of the messages.
        common::formcontrols::wrapButtonCaption(m_cmdSelAll);
        common::formcontrols::wrapButtonCaption(m_cmdImprimirLista);
    });
    // The list gets its configuration file name first, then its widget, then the columns; the
    // stored configuration is read last, when the columns it applies to exist.
    trap.step([&] {
        m_lista.strFicheroConfiguracion = gestor().strFicConfiguracion;
        m_lista.Conectar(m_lst, true, false, true);
    });
    trap.step([&] {
        for (const auto& entrada : gestor().colCampos) {
            const clsCampoConsulta& campo = *entrada.value;
            m_lista.booAgregarColumna(campo.strTitulo, -1, campo.lngColAlignment(), campo.booVisible, 0, QString());
        }
    });
    trap.step([&] { m_lista.CargarConfiguracion(); });
    // Two passes over the filters: the first collects the widths, since a place depends on the
    // widths before it, and the second creates and fills the combos. Combo i, label i and place i
    // belong to the same filter.
    trap.step([&] {
        namespace fc = common::formcontrols;
        std::vector<int32_t> anchuras;
        for (const auto& entrada : gestor().colCombos) anchuras.push_back(entrada.value->lngAnchura);
        const std::vector<PosicionFiltro> lugares = lstPosicionesFiltros(anchuras);
        int i = 0;
        for (const auto& entrada : gestor().colCombos) {
            // Filter 0 exists since the constructor; the others are created here and appended, so
            // m_cbo.size() grows in step with i.
            if (i > 0) {
                auto* combo = new QComboBox(m_fra);
                combo->setFont(m_cbo[0]->font());
                combo->setToolTip(m_cbo[0]->toolTip());
                fc::registerControl(combo, QStringLiteral("cboSeleccion"), i);
                connect(combo, &QComboBox::currentIndexChanged, this, [this, i] { cboSeleccion_Click(i); });
                // Chains each new combo behind the previous one, so the Tab key goes through the
                // filters from left to right.
                setTabOrder(m_cbo[size_t(i - 1)], combo);
                // This runs inside the window's show event, when its children have already been
                // shown, and Qt does not show a child added later by itself.
                combo->setVisible(true);
                m_cbo.push_back(combo);
                auto* label = new QLabel(m_fra);
                label->setFont(m_lblCombo[0]->font());
                fc::registerControl(label, QStringLiteral("lblCombo"), i);
                label->setVisible(true);
                m_lblCombo.push_back(label);
            }
            m_cbo[size_t(i)]->setGeometry(pxRect(lugares[size_t(i)].combo));
            m_lblCombo[size_t(i)]->setGeometry(pxRect(lugares[size_t(i)].etiqueta));
            m_lblCombo[size_t(i)]->setText(entrada.value->strDescripcion);
            entrada.value->CargarComboBox(m_cbo[size_t(i)]);
            ++i;
        }
    });
}

// Reloads the declarations through the manager and rebuilds the rows, the sort order text and the
// button states. It is used for the first load and after each change of filter, sort order or
// data.
void F_SELECCION::CargarLista() {
    common::StepTrap trap(QStringLiteral("Cargar Lista"));
    // The old value is put back at the end instead of false: called from Form_Load the flag must
    // stay true, called from a combo click it returns to false.
    const bool cargando = m_booCargando;
    m_booCargando = true;
    {
        // The inner block ends the wait cursor before the loading flag is restored.
        Reloj reloj;
        trap.step([&] { m_lista.Clear(); });
        // The manager is checked again in each step, so no step relies on an earlier one having
        // succeeded.
        trap.step([&] {
            if (!booGestorDisponible()) throw common::RunTimeError(91);
            objGesPresentacion->booCargarDeclaraciones();
        });
        trap.step([&] {
            if (!booGestorDisponible()) throw common::RunTimeError(91);
            for (const auto& entrada : objGesPresentacion->colDeclaraciones) {
                const common::ColeccionPtr fila = entrada.value.value<common::ColeccionPtr>();
                // An entry that does not hold a collection pointer converts to a null pointer and
                // adds no row.
                if (fila) m_lista.booAgregarFila(*fila);
            }
            common::EnsancharColumnas(m_lst);
        });
        trap.step([&] {
            if (!booGestorDisponible()) throw common::RunTimeError(91);
            m_lbl[0]->setText(objGesPresentacion->strListaOrdenacion());
        });
        trap.step([&] {
            if (!booGestorDisponible()) throw common::RunTimeError(91);
            // An empty result greys the buttons out but does not hide them; visibility was decided
            // in InicializarPantalla. A function the manager has switched off therefore stays
            // hidden even when it is enabled here.
            const bool hay = objGesPresentacion->colDeclaraciones.count() > 0;
            m_cmd[1]->setEnabled(hay);
            m_lbl[1]->setEnabled(hay);
            m_cmd[2]->setEnabled(hay);
            m_lbl[2]->setEnabled(hay);
            if (objGesPresentacion->booHabilitarFormaPago) {
                m_cmd[3]->setEnabled(hay);
                m_lbl[3]->setEnabled(hay);
            }
        });
    }
    m_booCargando = cargando;
}

// Reads the filter values again and refills the combos, for use after a presentation has changed
// the data. The caller reloads the list afterwards, as combo signals are muted here.
void F_SELECCION::RefrescarCombos() {
    common::StepTrap trap{QString()};
    const bool cargando = m_booCargando;
    m_booCargando = true;
    trap.step([&] {
        if (!booGestorDisponible()) throw common::RunTimeError(91);
        int i = 0;
        for (const auto& entrada : objGesPresentacion->colCombos) {
            entrada.value->CargarValores();
            // The lookup gives null for a filter that has no combo; its values are still read.
            if (QComboBox* combo = cboSeleccion(i)) entrada.value->CargarComboBox(combo);
            ++i;
        }
    });
    m_booCargando = cargando;
}

// Passes the chosen index to the filter and reloads the list. The reload happens only if the value
// was really handed over: without a manager or filter, or after an error, the current rows stay.
void F_SELECCION::cboSeleccion_Click(int i) {
    if (m_booCargando) return;
    bool ok = false;
    common::StepTrap::silent().step([&] {
        if (!booGestorDisponible()) return;
        // The collection counts from 1 and the combos from 0, so combo 0 belongs to element 1.
        const auto* filtro = objGesPresentacion->colCombos.findAt(i + 1);
        if (!filtro) return;
        (*filtro)->lngValorSeleccionado(m_cbo[size_t(i)]->currentIndex());
        ok = true;
    });
    if (ok) CargarLista();
}

void F_SELECCION::cmd_Click(int index) {
    common::StepTrap trap(QStringLiteral("cmd Click"));
    // The selection is collected anew on each click, before the branch, because Presentar and
    // CambiarFormaPago read m_colSeleccionados and must not see positions from an earlier click.
    trap.step([&] {
        m_colSeleccionados.clear();
        m_lista.booElementosSeleccionados(m_colSeleccionados);
    });
    switch (index) {
    case 0:
        trap.step([&] {
            if (!booGestorDisponible()) throw common::RunTimeError(91);
            F_ORDEN orden(this);
            // The dialog needs the manager before exec, as it works on it directly. It has no
            // result to apply afterwards; its flag tells whether the order changed and the rows
            // must be loaded again.
            orden.objGesPresentacion = objGesPresentacion;
            orden.exec();
            if (orden.booDatosModificados) CargarLista();
        });
        break;
    case 1:
    case 2:
        Presentar(index);
        break;
    case 3:
        CambiarFormaPago();
        break;
    case 4:
        close();
        break;
    default:
        break;
    }
}

// Turns the selected positions into rows, lets the client validate them and then run the
// presentation, and reloads if asked to. A failure skips the later stages, but once the busy flag
// is set each path still reaches the restoring code at the end.
void F_SELECCION::Presentar(int index) {
    common::StepTrap trap(QStringLiteral("cmd Click"));
    // Kept in a local because CerrarConGestor may null the member during a callback. The local
    // pointer may be used after a callback only when booGestorDisponible confirms it.
    clsGesPresentacion* gestor = objGesPresentacion;
    if (!booGestorDisponible() || gestor->colDeclaraciones.isEmpty()) return;
    QString modo = index == 1 ? QStringLiteral("P") : QStringLiteral("I");
    common::Coleccion seleccion;
    trap.step([&] {
        for (const auto& posicion : m_colSeleccionados)
            seleccion.add(gestor->colDeclaraciones.item(posicion.value.toInt()));
    });
    bool booFallo = trap.failed();
    if (!gestor->objPresentacion) {
        informar(QStringLiteral("No se ha establecido el objeto presentacion"), windowTitle());
        booFallo = true;
    }
    iPresentacion* presentacion = gestor->objPresentacion;
    // From here closeEvent refuses to close and CerrarConGestor only notes the request, so the
    // window outlives the callbacks that run inside this method.
    m_booOcupado = true;
    common::Coleccion estados;
    BFG_BAS::GuardarEstadoControles(this, estados, true);
    if (!booFallo) {
        trap.step([&] {
            QStringList errores;
            if (!presentacion->booValidarSeleccion(seleccion, modo, errores)) {
                // Only the first error is shown; a refusal without any error text gives an empty
                // message.
                informar(errores.isEmpty() ? QString() : errores.first(), windowTitle());
                booFallo = true;
            }
        });
        booFallo = booFallo || trap.failed();
    }
    if (!booFallo) {
        // The client sets this flag during the run. It is honoured even if the presentation
        // reports failure, since part of the data may have changed by then.
        bool recargar = false;
        trap.step([&] {
            if (!presentacion->booRealizarPresentacion(seleccion, modo, recargar, *gestor)) booFallo = true;
        });
        booFallo = booFallo || trap.failed();
        // What the run's checks and files took goes back now, not when the
        // screen closes: the user leaves it open to present again.
        platform::returnFreeMemory();
        // A manager closed by the callback is not touched again.
        if (recargar && booGestorDisponible()) {
            RefrescarCombos();
            CargarLista();
        }
    }
    // Only a successful Internet presentation leads to the connection question, and only while the
    // manager is still open.
    if (!booFallo && modo == QLatin1String("I") && booGestorDisponible())
        trap.step([&] { gestor->booMostrarConexionTerraPago(); });
    BFG_BAS::RestaurarEstadoControles(this, estados);
    // Must be cleared before the close below, because closeEvent ignores the request while it is
    // set.
    m_booOcupado = false;
    if (m_booCerrarAlTerminar) close();
}

// Works on exactly one row: no selection returns silently, and two or more give a message in the
// manager's language.
void F_SELECCION::CambiarFormaPago() {
    common::StepTrap trap(QStringLiteral("cmd Click"));
    clsGesPresentacion* gestor = objGesPresentacion;
    if (!booGestorDisponible() || gestor->colDeclaraciones.isEmpty()) return;
    if (m_colSeleccionados.count() == 0) return;
    if (m_colSeleccionados.count() > 1) {
        informar(gestor->objGestorMensajes ? gestor->objGestorMensajes->strMensaje(QStringLiteral("M_FP_SELUNA"))
                                           : QString(),
                 gestor->strIdioma() == QLatin1String("C") ? QStringLiteral("Cambiar Forma de Pago")
                                                           : QStringLiteral("Aldatu Ordainera"));
        return;
    }
    // Collections count from 1, so item 1 is the only selected position.
    const int posicion = m_colSeleccionados.item(1).toInt();
    common::ColeccionPtr fila;
    if (!trap.step([&] { fila = gestor->colDeclaraciones.item(posicion).value<common::ColeccionPtr>(); })) return;
    if (!gestor->objPresentacion) {
        informar(QStringLiteral("No se ha establecido el objeto presentacion"), windowTitle());
        return;
    }
    bool recargar = false;
    trap.step([&] { recargar = gestor->objPresentacion->booModificarFormaPago(*gestor, fila); });
    // The callback may have closed the manager, so it is checked again before the reload.
    if (recargar && booGestorDisponible()) {
        CargarLista();
        // Rebuilding the list loses the selection. The row is selected again by its position, and
        // the silent trap covers a position that no longer exists.
        common::StepTrap::silent().step([&] { m_lista.SeleccionarFila(posicion); });
    }
    if (m_booCerrarAlTerminar) close();
}

// Prints at once when the manager offers no printer choice. Otherwise the chosen title becomes the
// application title just for the print, and both print branches put the old one back.
void F_SELECCION::cmdImprimirLista_Click() {
    if (!booGestorDisponible()) return;
    if (!objGesPresentacion->booPosibilidadElegirImpresora) {
        ImprimirLista();
        return;
    }
    const QString tituloAnterior = strTituloAplicacion();
    QString titulo, impresora;
    int32_t copias = 1;
    // Cancelling leaves before the title is touched, so there is nothing to restore.
    if (!objGesPresentacion->booElegirImpresora(titulo, impresora, copias)) return;
    EstablecerTituloAplicacion(titulo);
    // The PDF entry is handed on by name and leaves the configured list printer as it was.
    if (printengine::B_PRINTER::booEsEntradaPdf(impresora)) {
        ImprimirLista(impresora);
        EstablecerTituloAplicacion(tituloAnterior);
        return;
    }
    common::StepTrap::silent().step([&] {
        // Names are compared trimmed and in upper case, so " Laser1 " finds an installed "LASER1".
        // The installed spelling is the one stored, and an empty or unknown name changes nothing.
        const QString elegida = impresora.trimmed().toUpper();
        if (elegida.isEmpty() || elegida == strImpresoraListado().trimmed().toUpper()) return;
        for (const QString& nombre : printengine::B_PRINTER::ImpresorasInstaladas()) {
            if (nombre.trimmed().toUpper() != elegida) continue;
            // Copies are kept for printers that take them (Qt's printers do).
            EstablecerImpresoraListado(nombre, copias);
            break;
        }
    });
    ImprimirLista();
    EstablecerTituloAplicacion(tituloAnterior);
}

void F_SELECCION::ImprimirLista(const QString& p_strImpresora) {
    common::StepTrap trap(QStringLiteral("Imprimir Lista"));
    if (!booGestorDisponible()) return;
    QStringList lineas;
    trap.step([&] {
        common::clsGesMSG* msg = objGesPresentacion->objGestorMensajes.get();
        lineas = lstLineasListadoSeleccion(objGesPresentacion->colCampos, objGesPresentacion->colDeclaraciones,
                                           msg ? msg->strMensaje(QStringLiteral("M_IMPRESO_TITULO")) : QString(),
                                           msg ? msg->strMensaje(QStringLiteral("M_IMPRESO_NUMERO")) : QString());
    });
    std::unique_ptr<QPrinter> printer = crearImpresoraListado();
    // The PDF entry, or no printer installed: a PDF file the user names
    // (unless list prints already go to a file).
    std::optional<printengine::B_PRINTER::DestinoImpresion> destino;
    // A printer that already has an output file needs no question, and destino stays empty. It is
    // declared after printer and so is destroyed before it.
    if (printer->outputFileName().isEmpty()) {
        destino.emplace(*printer, p_strImpresora, objGesPresentacion->strIdioma(), windowTitle());
        if (!destino->booListo()) return;
    }
    // The wait cursor starts after the user has named the file, so it does not cover that dialog.
    Reloj reloj;
    trap.step([&] {
        if (!booImprimirListadoSeleccion(*printer, lineas))
            throw common::RunTimeError(482, QStringLiteral("Error de impresora"));
        // Reached only when printing succeeded, since the throw above leaves the step first.
        if (destino) destino->terminar();
    });
}

void F_SELECCION::CerrarConGestor() {
    // Cleared first, so that code still running further up the stack sees the manager as gone.
    objGesPresentacion = nullptr;
    setAttribute(Qt::WA_DeleteOnClose);
    if (m_booOcupado) {
        m_booCerrarAlTerminar = true;
        return;
    }
    if (booActivo) {
        // A window still open takes the normal path, which saves the list configuration and emits
        // Descargada. One already closed is only deleted, without a second signal, and deleteLater
        // waits for the event loop so that callers on the stack can finish.
        close();
    } else {
        deleteLater();
    }
}

void F_SELECCION::closeEvent(QCloseEvent* event) {
    if (m_booOcupado) {
        event->ignore();
        return;
    }
    common::StepTrap::silent().step([&] { m_lista.GuardarConfiguracion(); });
    // Set before the signal, because whoever waits for Descargada may look at booActivo as soon as
    // it arrives.
    booActivo = false;
    event->accept();
    emit Descargada();
}

} // namespace submission
