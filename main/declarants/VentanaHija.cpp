#include "declarants/VentanaHija.h"

#include "recipients/F_NIF.h"
#include "recipients/clsModNifPrivada.h"
#include "shell/Contexto.h"
#include "shell/Mensajes.h"
#include "shell/Mdi.h"
#include "shell/ModuloEscritos.h"

#include "common/RunTimeError.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace declarants {

namespace {

[[noreturn]] void noDisponible()
{
    throw common::RunTimeError(common::rterr::NotSupported,
                               QStringLiteral("Esta opción no está disponible en esta versión del programa."));
}

} // namespace

void MostrarHija(shell::Contexto& ctx, QWidget* p_Form)
{
    QMdiArea* area = ctx.objMdi ? ctx.objMdi->areaMdi() : nullptr;
    if (!area) {
        p_Form->show();
        p_Form->activateWindow();
        return;
    }
    area->setActiveSubWindow(shell::MostrarEnMarco(area, p_Form, false));
}

void AbrirListaPerceptores(shell::Contexto& ctx, const common::ColeccionPtr& p_colDeclarante,
                           const common::ColeccionPtr& p_colPerceptor, const QString&)
{
    if (!ctx.objMdi) noDisponible();
    ctx.objMdi->ListaPerceptores(p_colDeclarante, p_colPerceptor);
}

void AbrirListaDeclaraciones(shell::Contexto& ctx, const common::ColeccionPtr& p_colDeclarante,
                             const common::ColeccionPtr& p_colDeclaracion, const QString&)
{
    if (!ctx.objMdi) noDisponible();
    ctx.objMdi->ListaDeclaraciones(p_colDeclarante, p_colDeclaracion);
}

bool CambiarNifDeclarante(shell::Contexto& ctx, const common::ColeccionPtr& p_colDeclarante,
                          const QString& p_strIdioma, QString& p_strNuevoNif, const QVariant& p_varNifGuardado)
{
    recipients::clsModNifPrivada cambio(ctx);
    recipients::F_NIF& dialogo = *cambio.frmNif();
    dialogo.intAppRevision = 0;
    dialogo.strNif = p_colDeclarante->item(QStringLiteral("NIF")).toString();
    dialogo.varNifGuardado = p_varNifGuardado;
    dialogo.strIdioma = p_strIdioma;
    dialogo.strMensajeDup = shell::TRV180_MAIN::strObtenerMensaje(ctx, QStringLiteral("CLS"), 6, p_strIdioma);
    dialogo.strTabla = QStringLiteral("DECLARANTE");
    dialogo.strCampo = QStringLiteral("NIF");
    dialogo.strMensajeProhibido = shell::TRV180_MAIN::strObtenerMensaje(ctx, QStringLiteral("CLS"), 7, p_strIdioma);
    cambio.colDatos().add(QVariant::fromValue(p_colDeclarante), QStringLiteral("DECLARANTE"));
    cambio.ModificarNif();
    if (!dialogo.booModificado) return false;
    p_strNuevoNif = dialogo.strNif;
    return true;
}

void AbrirEscrito(shell::Contexto& ctx, int p_intEscrito, const QString& p_strNif, const QString& p_strNombre,
                  const QString& p_strIdioma)
{
    static const char* const escritos[] = {"RECTIFICACION", "REQUERIMIENTO", "RECURSO"};
    if (p_intEscrito < 1 || p_intEscrito > 3) noDisponible();
    shell::AbrirModuloEscritos(ctx, QString::fromLatin1(escritos[p_intEscrito - 1]), p_strIdioma, p_strNif,
                               p_strNombre);
}

bool booEscritoDisponible(int p_intEscrito)
{
    return p_intEscrito >= 1 && p_intEscrito <= 3;
}

} // namespace declarants
