/*
 * Keeps one replaceable function for each of the two presentation runs and forwards the screens'
 * calls to it. A run has to be registered before a screen command can reach it; otherwise the user
 * gets a message and the caller false.
 */
#include "returns115/EnlacesPresentacion.h"

#include "presentation/ClsPresentacion.h"

#include "platform/UiService.h"

namespace returns115 {

namespace {

Presentacion115& run115()
{
    // Created on first use, so a registration made early in the program still finds it
    // constructed.
    static Presentacion115 r;
    return r;
}

PresentacionM10I& run10I()
{
    static PresentacionM10I r;
    return r;
}

void noDisponible(const QString& p_strIdioma, const QString& p_strTitulo)
{
    platform::msgBox(p_strIdioma == QLatin1String("E")
                         ? QStringLiteral("Aukera hau ez dago erabilgarri programaren bertsio honetan.")
                         : QStringLiteral("Esta opción no está disponible en esta versión del programa."),
                     platform::MsgButtons::Ok, platform::MsgIcon::Information, p_strTitulo);
}

} // namespace

void EstablecerPresentacion115(Presentacion115 p_Run)
{
    // Replaces the earlier run; moving in an empty function leaves none registered.
    run115() = std::move(p_Run);
}

void EstablecerPresentacionM10I(PresentacionM10I p_Run)
{
    run10I() = std::move(p_Run);
}

bool booHayPresentacion115()
{
    return static_cast<bool>(run115());
}

bool booHayPresentacionM10I()
{
    return static_cast<bool>(run10I());
}

bool booRealizarPresentacion115(presentation::ClsPresentacion& p_objPresentacion, common::Coleccion& p_colDatos,
                                const QString& p_strTipo, bool& p_booRefrescar, const QString& p_strTitulo)
{
    if (!run115()) {
        // p_booRefrescar is left untouched on this path, and p_strTitulo is used on no other.
        noDisponible(p_objPresentacion.strIdioma, p_strTitulo);
        return false;
    }
    return run115()(p_objPresentacion, p_colDatos, p_strTipo, p_booRefrescar);
}

bool booRealizarPresentacionM10I(presentation::ClsPresentacion& p_objPresentacion, common::Coleccion& p_colDatos,
                                 const QString& p_strTipo, bool& p_booRefrescar, const QString& p_strTitulo)
{
    if (!run10I()) {
        noDisponible(p_objPresentacion.strIdioma, p_strTitulo);
        return false;
    }
    return run10I()(p_objPresentacion, p_colDatos, p_strTipo, p_booRefrescar);
}

void Certificados10I(shell::Contexto& ctx, common::Coleccion p_colPerceptores, const QString& p_strIdioma)
{
    presentation::ClsPresentacion presentacion(ctx);
    // Set before the call, because the "not available" box also takes its language from this
    // object.
    presentacion.strIdioma = p_strIdioma;
    bool refrescar = false;
    // The run gets this function's own parameter by reference and may empty it. Neither its result
    // nor refrescar goes back to the caller.
    booRealizarPresentacionM10I(presentacion, p_colPerceptores, QStringLiteral("C"), refrescar, QStringLiteral("10I"));
}

} // namespace returns115
