/*
 * Sets up a declarant's tick-box dialog, queries its rows and answers its three buttons, leaving
 * the adaptable controls and the way of closing to the derived dialog. IniciarPantalla reads
 * strIdioma, strNifDeclarante and strNombreDeclarante, so they must be filled in before it runs.
 * booConsultar puts the rows in m_colFilas, and cmd_Click hands the ticked ones back through
 * colNifsSeleccionados and booAceptado. The list is reached through virtual methods, so a derived
 * dialog can use another kind of list and keep the buttons as they are.
 */
#include "recipients/ListaEleccion.h"

#include "returns115/Comun115.h"
#include "shell/Contexto.h"
#include "shell/Mensajes.h"

#include "common/RunTimeError.h"
#include "common/clsListView.h"
#include "common/clsManejadorControles.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "platform/UiService.h"
#include "screens/Twips.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace recipients {

namespace MAIN = shell::TRV180_MAIN;
using returns115::booPaso;
namespace tw = screens::twips;

ListaEleccion::ListaEleccion(shell::Contexto& ctx, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_objControles(std::make_unique<common::clsManejadorControles>()),
      m_objLista(std::make_unique<common::clsListView>())
{
}

ListaEleccion::~ListaEleccion() = default;

void ListaEleccion::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // A failed layout is dropped silently: an exception must not travel out through Qt's event
    // loop.
    try {
        m_objControles->Resize(this);
    } catch (...) {
    }
}

void ListaEleccion::IniciarPantalla(const QString& p_strTitulo)
{
    // The definition is looked up by objectName(), so the derived dialog must have set it by now;
    // without a definition the step does nothing.
    booPaso(p_strTitulo, [&] {
        if (auto* def = m_ctx.objGestorPantallas->Definiciones().find(objectName()))
            (*def)->booInicializarPantalla(this, strIdioma, false);
    });
    booPaso(p_strTitulo, [&] {
        m_objControles->InicializarFormularioNormal(this);
        AsignarControlesAdaptables();
    });
    booPaso(QStringLiteral("IniciarLista"), [&] {
        IniciarLista(MAIN::strObtenerMensaje(m_ctx, QStringLiteral("PAN"), 73, strIdioma), tw::px(1500),
                     MAIN::strObtenerMensaje(m_ctx, QStringLiteral("PAN"), 74, strIdioma), tw::px(4100));
    });
    booPaso(p_strTitulo, [&] {
        m_lbl->setText(MAIN::strObtenerMensaje(m_ctx, QStringLiteral("GRP"), 2, strIdioma) + QStringLiteral("  ")
                       + strNifDeclarante + QStringLiteral(" - ") + strNombreDeclarante);
    });
}

void ListaEleccion::IniciarLista(const QString& p_strTitulo1, int p_intAncho1, const QString& p_strTitulo2,
                                 int p_intAncho2)
{
    m_objLista->Conectar(m_lv, true, true, false);
    m_objLista->booAgregarColumna(p_strTitulo1, p_intAncho1);
    m_objLista->booAgregarColumna(p_strTitulo2, p_intAncho2);
}

common::Coleccion ListaEleccion::colFilasMarcadas() const
{
    return common::clsListView::colFilasMarcadas(m_lv, m_colFilas);
}

int ListaEleccion::intFilas() const
{
    return m_lv->topLevelItemCount();
}

void ListaEleccion::MarcarTodas(bool p_booMarcar)
{
    m_objLista->MarcarTodos(p_booMarcar);
}

common::Coleccion ListaEleccion::colParametrosConsulta() const
{
    common::Coleccion parametros;
    // One record per parameter, with its name under PARAMETRO and its value under VALOR.
    auto p = common::newColeccion();
    p->add(QStringLiteral("P1"), QStringLiteral("PARAMETRO"));
    p->add(strNifDeclarante, QStringLiteral("VALOR"));
    parametros.add(QVariant::fromValue(p));
    return parametros;
}

bool ListaEleccion::booConsultar(const QString& p_strConsulta)
{
    return m_ctx.objBDEscritura->booObtenerDatosQuery(p_strConsulta, colParametrosConsulta(), m_colFilas);
}

void ListaEleccion::cmd_Click(int p_intIndice)
{
    booPaso(QStringLiteral("Cmd Click"), [&] {
        if (p_intIndice == 0) {
            // Reset first, so that an attempt with nothing ticked leaves the dialog unaccepted; it
            // then shows a message and stays open.
            booAceptado = false;
            colNifsSeleccionados = colFilasMarcadas();
            if (!colNifsSeleccionados.isEmpty()) {
                booAceptado = true;
                Terminar(true);
            } else {
                platform::msgBox(MAIN::strObtenerMensaje(m_ctx, QStringLiteral("PAN"), 39, strIdioma),
                                 platform::MsgButtons::Ok, platform::MsgIcon::Information, windowTitle());
            }
        } else if (p_intIndice == 1) {
            booAceptado = false;
            Terminar(false);
        } else if (p_intIndice == 2) {
            // The flag follows this button, not the boxes ticked by hand. With three rows, the
            // first click ticks all three and shows text 76, the second unticks them and shows
            // text 75. An empty list leaves the flag, and so the caption, unchanged.
            if (intFilas() > 0) {
                m_booSeleccionarTodos = !m_booSeleccionarTodos;
                MarcarTodas(m_booSeleccionarTodos);
            }
            m_cmd[2]->setText(
                MAIN::strObtenerMensaje(m_ctx, QStringLiteral("PAN"), m_booSeleccionarTodos ? 76 : 75, strIdioma));
        }
    });
}

} // namespace recipients
