/*
 * Opens a record screen and waits for it, passes data between its controls and a collection, and
 * creates its labels and text boxes. The definition and the interface used for this are looked up
 * in objGestorPantallas by strNombre, so the name given to the constructor must match the one they
 * are kept under. booActivo ties opening to closing: the wait depends on it and closeEvent clears
 * it.
 */
#include "declarants/PantallaRegistro.h"

#include "declarants/VentanaHija.h"

#include "shell/Contexto.h"
#include "shell/Mensajes.h"

#include "screens/EsperaVentana.h"
#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "objects/clsgestorObjetos.h"
#include "screens/Twips.h"
#include "screens/clsGestorPantallas.h"
#include "screens/ctlTextBox.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>

namespace declarants {

namespace fc = common::formcontrols;
namespace tw = screens::twips;

PantallaRegistro::PantallaRegistro(shell::Contexto& ctx, const QString& p_strNombre, QWidget* parent)
    : QWidget(parent), strNombre(p_strNombre), m_ctx(ctx)
{
    setObjectName(p_strNombre);
    // The screen has to outlive its closing: the wait in MostrarYEsperar is given a test that
    // reads booActivo, and the caller may still want the results.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void PantallaRegistro::MostrarYEsperar()
{
    MostrarHija(m_ctx, this);
    screens::EsperarCierre(this, [this] { return booActivo; });
}

bool PantallaRegistro::booInicializar()
{
    if (!m_ctx.objGestorPantallas || !m_ctx.objGestorObjetos) throw common::RunTimeError(91);
    // Both tests are needed: find gives null for an unknown name, and the entry found may itself
    // be empty. Either way the result is false, not an error.
    auto* def = m_ctx.objGestorPantallas->Definiciones().find(strNombre);
    bool ok = def && *def && (*def)->booInicializarPantalla(this, strIdioma, false);
    // A screen without bound fields (a list) has no interface.
    if (m_ctx.objGestorPantallas->Interfaces().find(strNombre))
        m_ctx.objGestorPantallas->InicializarInterfaz(this, *m_ctx.objGestorObjetos, strNombre, strIdioma);
    return ok;
}

bool PantallaRegistro::booPAN_MEM(common::Coleccion& p_colDatos)
{
    auto* i = m_ctx.objGestorPantallas->Interfaces().find(strNombre);
    // Unlike booInicializar, this treats a missing interface as an error, so a screen without
    // bound fields must not call it. booMEM_PAN follows the same rule.
    if (!i || !*i) throw common::RunTimeError(common::rterr::ElementNotFound);
    return (*i)->booPAN_MEM(this, p_colDatos, *m_ctx.objGestorObjetos, strIdioma);
}

bool PantallaRegistro::booMEM_PAN(common::Coleccion& p_colDatos)
{
    auto* i = m_ctx.objGestorPantallas->Interfaces().find(strNombre);
    if (!i || !*i) throw common::RunTimeError(common::rterr::ElementNotFound);
    return (*i)->booMEM_PAN(this, p_colDatos, *m_ctx.objGestorObjetos, strIdioma);
}

void PantallaRegistro::DesHabilitar(const QString& p_strObjeto, const QString& p_strPropiedad)
{
    m_ctx.objGestorPantallas->DesHabilitar(p_strObjeto, p_strPropiedad, this, strNombre, false);
}

void PantallaRegistro::Enfocar(const QString& p_strObjeto, const QString& p_strPropiedad)
{
    m_ctx.objGestorPantallas->Enfocar(p_strObjeto, p_strPropiedad, this, strNombre);
}

QString PantallaRegistro::strMensaje(const QString& p_strGrupo, int32_t p_lngNumero) const
{
    return shell::TRV180_MAIN::strObtenerMensaje(m_ctx, p_strGrupo, p_lngNumero, strIdioma);
}

common::ColeccionPtr PantallaRegistro::registro(const common::Coleccion& p_colDatos, const QString& p_strObjeto) const
{
    const common::ColeccionPtr r = p_colDatos.item(p_strObjeto).value<common::ColeccionPtr>();
    // value() gives a null pointer when the entry is not a collection; throwing here lets callers
    // use the result without testing it.
    if (!r) throw common::RunTimeError(common::rterr::TypeMismatch);
    return r;
}

QLabel* PantallaRegistro::crearTitulo(QWidget* padre, int32_t ancho)
{
    auto* titulo = new QLabel(padre);
    titulo->setGeometry(tw::rect(0, 0, ancho, 495));
    titulo->setAutoFillBackground(true);
    titulo->setStyleSheet(QStringLiteral("background-color: #000080; color: white; font-size: 12pt; "
                                         "font-weight: bold; padding-left: 40px;"));
    fc::registerControl(titulo, QStringLiteral("lblTitulo"), 0);
    // Created after the title, so it is stacked above it; the title's 40px left padding moves the
    // caption to the right to make room.
    auto* escudo = new QLabel(padre);
    escudo->setGeometry(tw::rect(60, 30, 480, 435));
    escudo->setScaledContents(true);
    fc::registerControl(escudo, QStringLiteral("imgEscudo"));
    return titulo;
}

screens::ctlTextBox* PantallaRegistro::crearTexto(QWidget* padre, int indice, int32_t left, int32_t top, int32_t width)
{
    auto* t = new screens::ctlTextBox(padre);
    t->setGeometry(tw::rect(left, top, width, 315));
    fc::registerControl(t, QStringLiteral("txt"), indice);
    return t;
}

QLabel* PantallaRegistro::crearEtiqueta(QWidget* padre, int indice, const QString& caption, int32_t left, int32_t top,
                                        int32_t width, bool negrita)
{
    auto* l = new QLabel(caption, padre);
    l->setGeometry(tw::rect(left, top, width, 255));
    if (negrita) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    fc::registerControl(l, QStringLiteral("lbl"), indice);
    return l;
}

void PantallaRegistro::keyPressEvent(QKeyEvent* e)
{
    // Enter moves on to the next field, as Tab does.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Reached only when the focused control has not taken the key. Returning without the base
        // call leaves the event accepted, so it does not travel on to the parent.
        focusNextChild();
        return;
    }
    QWidget::keyPressEvent(e);
}

void PantallaRegistro::closeEvent(QCloseEvent* e)
{
    // An error in Descargar must not stop the closing, or booActivo would stay true and the caller
    // would go on waiting. Cerrada comes last, so its receivers already find booActivo false.
    try {
        Descargar();
    } catch (...) {
    }
    booActivo = false;
    QWidget::closeEvent(e);
    emit Cerrada();
}

} // namespace declarants
