/*
 * Turns numbered messages and the findings of an error list into text for the user, in the
 * language asked for. The managers held by the context supply the texts, and one that is absent is
 * treated as a run-time error. Errors caught here are shown in a box and become a plain result,
 * such as an empty string, false or -1. booObtenerErroresArbol reshapes what booObtenerColeccion
 * gathers, and that gathering takes the serious records out of the caller's list, using
 * intClaveError to find each position.
 */
#include "shell/Mensajes.h"

#include "shell/Contexto.h"

#include "common/RunTimeError.h"
#include "messages/clsDefCampo.h"
#include "messages/clsDefError.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsGestorMensajes.h"
#include "messages/clsListaErrores.h"
#include "messages/clsRegError.h"
#include "platform/UiService.h"

#include <QWidget>

namespace shell::TRV180_MAIN {

namespace {

// Call it only from inside a catch block: the text comes from the exception being handled, and
// outside a handler there is none.
void caja(const QString& titulo)
{
    platform::msgBox(common::errorTextOf(std::current_exception()), platform::MsgButtons::Ok,
                     platform::MsgIcon::Information, titulo);
}

} // namespace

QString strObtenerMensaje(Contexto& ctx, const QString& p_strGrupo, int32_t p_lngNumero, const QString& p_strIdioma)
{
    try {
        // Thrown inside the try so that an absent manager ends like a failed lookup: a box, then
        // an empty string.
        if (!ctx.objGestorMensajes) throw common::RunTimeError(91);
        return ctx.objGestorMensajes->strMensaje(p_strGrupo, p_lngNumero, p_strIdioma);
    } catch (...) {
        caja(QStringLiteral("Obtener Mensaje"));
        return QString();
    }
}

void MostrarError(Contexto& ctx, messages::clsListaErrores& p_objLista, const QString& p_strIdioma,
                  const QString& p_strTitulo, QString& p_strCampo)
{
    QString texto;
    try {
        const messages::RegErrorPtr r = p_objLista.objPrimerError();
        // With no first error there is nothing to tell: no box appears and p_strCampo keeps its
        // value.
        if (!r) return;
        if (!ctx.objGestorErrores) throw common::RunTimeError(91);
        texto = r->strMsgBox(*ctx.objGestorErrores, p_strIdioma, p_strCampo);
    } catch (...) {
        caja(QStringLiteral("Mostrar Error"));
    }
    platform::msgBox(texto, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, p_strTitulo);
}

bool booObtenerColeccion(Contexto& ctx, messages::clsListaErrores& p_objLista, const QString& p_strIdioma,
                         common::Coleccion& p_colTextos)
{
    bool ok = true;
    const bool euskera = p_strIdioma == QLatin1String("E");
    // Runs one step on its own: a failure shows a box and makes the final result false, but the
    // work goes on. The collection can therefore hold rows even when false is returned.
    auto paso = [&](auto&& f) {
        try {
            f();
        } catch (...) {
            caja(QStringLiteral("booObtenerColeccion"));
            ok = false;
        }
    };
    int veces = 0;
    paso([&] {
        if (!ctx.objGestorErrores || !p_objLista.colErrores()) throw common::RunTimeError(91);
        // Counted once, before removals shrink the list, so the loop is bounded. If this step
        // fails, veces stays 0 and the loop, which uses the manager unchecked, never starts.
        veces = p_objLista.colErrores()->count();
    });
    for (int n = 0; n < veces; ++n) {
        // Records that are not serious stay in the list: asking for a first
        // serious error that is not there would fail every later pass.
        bool hayGrave = false;
        const messages::ColRegErroresPtr col = p_objLista.colErrores();
        for (int i = 1; col && i <= col->count(); ++i)
            if (col->item(i) && ctx.objGestorErrores->booRegistroEsGrave(*col->item(i))) hayGrave = true;
        if (!hayGrave) break;
        messages::RegErrorPtr r;
        paso([&] { r = p_objLista.objPrimerError(); });
        if (!r) continue;
        // One row per finding: error description, field description, value. Empty parts are left
        // out, so position does not identify a part: without a field description, a value of "12"
        // comes second.
        auto textos = common::newColeccion();
        paso([&] {
            const messages::DefErrorPtr def = ctx.objGestorErrores->objDefError(r->lngCodigo);
            const QString texto = def ? (euskera ? def->strDesEus : def->strDesCas) : QString();
            if (!texto.isEmpty()) textos->add(texto);
        });
        paso([&] {
            // A general finding names no field of the object.
            if (r->objCampo->strNombre.isEmpty() || ctx.objGestorErrores->booCampoGenerico(r->objCampo->strNombre))
                return;
            const messages::DefCampoPtr campo = ctx.objGestorErrores->objDefCampo(r->strObjeto, r->objCampo->strNombre);
            const QString texto = campo ? (euskera ? campo->strDesEus : campo->strDesCas) : QString();
            if (!texto.isEmpty()) textos->add(texto);
        });
        if (!r->objCampo->strValor.isEmpty()) textos->add(r->objCampo->strValor);
        p_colTextos.add(QVariant::fromValue(textos));
        paso([&] {
            // Removing the record lets the next pass reach another one. Positions start at 1, so
            // the test also catches the -1 of a failed search.
            const int16_t pos = intClaveError(p_objLista, r->strObjeto, r->objCampo->strNombre, r->lngCodigo);
            if (pos < 1 || !p_objLista.colErrores()->remove(pos)) throw common::RunTimeError(common::rterr::SubscriptOutOfRange);
        });
    }
    return ok;
}

bool booObtenerErroresArbol(Contexto& ctx, messages::clsListaErrores& p_objLista, const QString& p_strIdioma,
                            QList<QStringList>& p_colErrores)
{
    common::Coleccion textos;
    // On failure p_colErrores is left untouched, although records already handled are gone from
    // p_objLista.
    if (!booObtenerColeccion(ctx, p_objLista, p_strIdioma, textos)) return false;
    for (const auto& v : textos) {
        QStringList l;
        if (const common::ColeccionPtr t = v.value.value<common::ColeccionPtr>())
            for (const auto& x : *t) l << x.value.toString();
        p_colErrores << l;
    }
    return true;
}

int16_t intClaveError(messages::clsListaErrores& p_objLista, const QString& p_strObjeto, const QString& p_strCampo,
                      int32_t p_lngCodigo)
{
    try {
        const messages::ColRegErroresPtr col = p_objLista.colErrores();
        if (!col) throw common::RunTimeError(91);
        for (int i = 1; i <= col->count(); ++i) {
            const messages::RegErrorPtr& r = col->item(i);
            if (r && r->strObjeto == p_strObjeto && r->objCampo->strNombre == p_strCampo && r->lngCodigo == p_lngCodigo)
                return static_cast<int16_t>(i);
        }
        return -1;
    } catch (...) {
        caja(QStringLiteral("Clave Error"));
        return -1;
    }
}

void PonerVentanaEncima(QWidget* p_Ventana)
{
    if (!p_Ventana) return;
    // Qt hides a visible window when its flags change, so the show() that follows is needed.
    p_Ventana->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    p_Ventana->show();
}

} // namespace shell::TRV180_MAIN
