/*
 * Loads the stored presenter into a new record collection and hands it to the presenter screen
 * registered in the menu links. The collection is shared, so the screen can keep it after this
 * function returns.
 */
#include "shell/MostrarDatosPresentador.h"

#include "shell/Contexto.h"
#include "shell/EnlacesMenu.h"

#include "records/clsPresentador.h"

#include "common/RunTimeError.h"

#include <QApplication>

namespace shell::TRV180_MAIN {

using common::StepTrap;

void MostrarDatosPresentador(Contexto& ctx, QWidget* p_Padre, const QString& p_strIdioma)
{
    StepTrap trap(QStringLiteral("Mostrar Datos Presentador"));
    auto registro = std::make_shared<common::Coleccion>();
    trap.step([&] {
        records::clsPresentador presentador(ctx);
        presentador.booBAS_MEM(*registro);
    });
    trap.step([&] {
        const auto& pantalla = enlacesMenu().presentador;
        // With no screen registered the step ends without opening anything.
        if (!pantalla) return;
        pantalla(ctx, p_Padre, registro, p_strIdioma);
        QApplication::processEvents();
    });
}

} // namespace shell::TRV180_MAIN
