// Another running copy that stores new form-115 returns into one user
// database at the same time as the test (the frame: SondaGrabacion.h).
//   trv180_declaraciones115_probe <definition database> <user database> <declarant NIF> <returns>

#include "SondaGrabacion.h"

#include "records/clsDeclaracion115.h"

#include <memory>

int main(int argc, char** argv)
{
    return sonda::EjecutarSondaGrabacion(argc, argv, [](shell::Contexto& ctx, const common::ColeccionPtr& declarante) {
        auto declaracion = std::make_shared<records::clsDeclaracion115>(ctx);
        return sonda::Grabar([&ctx, declarante, declaracion](int) {
            auto registro = common::newColeccion();
            declaracion->booNueva(*registro);
            ctx.objGestorObjetos->AsignarValor(QStringLiteral("DEC_115"), QStringLiteral("PERIODO"),
                                               QVariant(QStringLiteral("1T")), *registro);
            common::Coleccion bundle;
            bundle.add(QVariant::fromValue(registro), QStringLiteral("DEC_115"));
            bundle.add(QVariant::fromValue(declarante), QStringLiteral("DECLARANTE"));
            if (!declaracion->booMEM_BAS(bundle, true, QStringLiteral("C"))) return 0;
            qint32 contador = 0;
            ctx.objGestorObjetos->RecuperarValor(QStringLiteral("DEC_115"), QStringLiteral("CONTADOR"), contador,
                                                 *registro);
            return int(contador);
        });
    });
}
