/*
 * Looks into the user's write database for a stored presenter and for declarants, and opens the
 * presenter screen on the stored record. The public functions do their work inside StepTrap steps,
 * so a closed database or a failed query ends as a negative or zero answer instead of reaching the
 * caller. The screen itself is reached through the presentador entry of enlacesMenu().
 */
#include "shell/ExistenciaRegistros.h"

#include "shell/Contexto.h"
#include "shell/EnlacesMenu.h"

#include "records/clsPresentador.h"

#include "common/RunTimeError.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "platform/SqlEngine.h"

#include <QApplication>

namespace shell::TRV180_MAIN {

using common::RunTimeError;
using common::StepTrap;

namespace {

// Tests the holder, its connection and the open state in that order, as each test dereferences
// what the one before it checked. It throws, so call it inside a trap step.
platform::sql::Database& bdEscritura(Contexto& ctx)
{
    if (!ctx.objBDEscritura || !ctx.objBDEscritura->Dtb() || !ctx.objBDEscritura->Dtb()->isOpen())
        throw RunTimeError(91);
    return *ctx.objBDEscritura->Dtb();
}

} // namespace

bool booExistePresentador(Contexto& ctx)
{
    StepTrap trap(QStringLiteral("Existe Presentador"));
    bool existe = false;
    trap.step([&] {
        platform::sql::Statement st = bdEscritura(ctx).prepare(QStringLiteral("SELECT NIF_PRES FROM PRESENTADOR"));
        if (!st.isValid()) throw RunTimeError(3078, bdEscritura(ctx).lastError().message);
        // An empty table leaves existe false, and a NIF made only of blanks counts as absent.
        if (st.next()) existe = !st.value(0).toString().trimmed().isEmpty();
    });
    return existe && !trap.failed();
}

int32_t lngExisteRetenedor(Contexto& ctx)
{
    StepTrap trap(QStringLiteral("Existe Retenedor"));
    int32_t n = 0;
    trap.step([&] {
        platform::sql::Database& bd = bdEscritura(ctx);
        const QVariant v = bd.scalar(QStringLiteral("SELECT COUNT(NIF) FROM DECLARANTE"));
        // COUNT gives 0 on an empty table, so an invalid value means that the query failed, not
        // that there are no declarants.
        if (!v.isValid()) throw RunTimeError(3078, bd.lastError().message);
        n = int32_t(v.toLongLong());
    });
    return trap.failed() ? 0 : n;
}

void MostrarDatosPresentador(Contexto& ctx, QWidget* p_Padre, const QString& p_strIdioma)
{
    StepTrap trap(QStringLiteral("Mostrar Datos Presentador"));
    // Created outside the steps because the first one fills it and the second hands the same
    // record to the screen.
    auto registro = std::make_shared<common::Coleccion>();
    trap.step([&] {
        records::clsPresentador presentador(ctx);
        presentador.booBAS_MEM(*registro);
    });
    trap.step([&] {
        const auto& pantalla = enlacesMenu().presentador;
        // An empty menu entry means there is no screen to open; this return leaves only the step.
        if (!pantalla) return;
        pantalla(ctx, p_Padre, registro, p_strIdioma);
        QApplication::processEvents();
    });
}

} // namespace shell::TRV180_MAIN
