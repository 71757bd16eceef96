#include "screens/clsDefinicionPantalla.h"

#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "screens/ModControles.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace screens {

using common::StepTrap;

bool clsDefinicionPantalla::booObtenerDefinicionModificada(const QStringList& p_colDefinicion,
                                                           QStringList& p_colDefinicionModificada,
                                                           const common::clsGestorVariables& p_objGestorVariables) const
{
    StepTrap trap(QStringLiteral("booObtenerDefinicionModificada"));
    auto valor = [&](int posicion) {
        if (posicion > p_colDefinicion.size()) throw common::RunTimeError(common::rterr::SubscriptOutOfRange);
        return p_colDefinicion.at(posicion - 1);
    };
    for (int i = 1; i <= 6; ++i) {
        QString texto;
        trap.step([&] {
            texto = valor(i);
            if (i == 4 || i == 5) texto = p_objGestorVariables.strReemplazarVariables(texto);
        });
        p_colDefinicionModificada << texto;
    }
    return !trap.failed();
}

bool clsDefinicionPantalla::booInicializarPantalla(QWidget* p_Form, const QString& p_strIdioma, bool p_booCentrar)
{
    StepTrap trap(QStringLiteral("Inicializar Pantalla"));
    if (p_booCentrar) {
        trap.step([&] {
            const QScreen* pantalla = p_Form->screen() ? p_Form->screen() : QGuiApplication::primaryScreen();
            const QRect zona = pantalla->geometry();
            const QRect marco = p_Form->frameGeometry();
            p_Form->move(zona.x() + (zona.width() - marco.width()) / 2, zona.y() + (zona.height() - marco.height()) / 2);
        });
    }
    bool ok = !trap.failed();
    for (const QStringList& fila : Controles) {
        QString nombre, descripcion, tipo;
        int32_t indice = 0;
        trap.step([&] {
            nombre = fila.value(1);
            indice = int32_t(common::Val(fila.value(2)));
            descripcion = p_strIdioma == QLatin1String("E") ? fila.value(4) : fila.value(3);
            tipo = fila.value(5);
        });
        QObject* control = nullptr;
        if (!ModControles::booBuscarControl(p_Form, nombre, indice, tipo, control)) {
            ok = false;
            continue;
        }
        ModControles::AsignarDescripcion(control, tipo, descripcion);
    }
    return ok && !trap.failed();
}

} // namespace screens
