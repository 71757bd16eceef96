// Another running copy that stores recipient lines into one user database
// at the same time as the test (the frame: SondaGrabacion.h); the lines
// have no NIF, so each takes an internal NIF made from its line number.
//   trv180_perceptores_probe <definition database> <user database> <declarant NIF> <lines>

#include "SondaGrabacion.h"

#include "records/clsPerceptor.h"

#include <memory>

int main(int argc, char** argv)
{
    return sonda::EjecutarSondaGrabacion(argc, argv, [](shell::Contexto& ctx, const common::ColeccionPtr& declarante) {
        auto perceptor = std::make_shared<records::clsPerceptor>(ctx);
        return sonda::Grabar([&ctx, declarante, perceptor](int i) {
            auto registro = common::newColeccion();
            perceptor->booNUEVO(*registro);
            ctx.objGestorObjetos->AsignarValor(
                QStringLiteral("PERCEPTOR"), QStringLiteral("NOMBRE_PERCEPTOR"),
                QVariant(QStringLiteral("PERCEPTOR %1 %2").arg(QCoreApplication::applicationPid()).arg(i)), *registro);
            common::Coleccion bundle;
            bundle.add(QVariant::fromValue(registro), QStringLiteral("PERCEPTOR"));
            bundle.add(QVariant::fromValue(declarante), QStringLiteral("DECLARANTE"));
            bool importacion = false, anterior = false;
            if (!perceptor->booMEM_BAS(bundle, true, QStringLiteral("C"), importacion, anterior)) return 0;
            qint32 numero = 0;
            ctx.objGestorObjetos->RecuperarValor(QStringLiteral("PERCEPTOR"), QStringLiteral("NUM_PERCEPCION"), numero,
                                                 *registro);
            return int(numero);
        });
    });
}
