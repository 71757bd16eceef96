/*
 * Builds a new certificate and gives its print form, both by passing the four object records one
 * by one to the objects manager, whose pointer must be set beforehand. The results land in
 * collections of the caller. Each loop stops at the first failure, so a false result can leave a
 * partly filled collection behind.
 */
#include "cert10i/clsDeclaracion10I.h"

#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "objects/clsgestorObjetos.h"
#include "platform/TextLanguage.h"

namespace cert10i {

using common::Coleccion;
using common::ColeccionPtr;
using common::RunTimeError;
using common::StepTrap;

const QStringList& clsDeclaracion10I::lstObjetos()
{
    // Order of creation only: booObtenerMAC_IMP keeps a list of its own, with OTROS second, so a
    // new object has to be added to both.
    static const QStringList objetos{QStringLiteral("DEC10I"), QStringLiteral("PERCEPTOR"), QStringLiteral("PAGADOR"),
                                     QStringLiteral("OTROS")};
    return objetos;
}

bool clsDeclaracion10I::booNuevo(Coleccion& p_colDeclaracion)
{
    StepTrap trap(platform::textIn(QStringLiteral("Nuevo"), QStringLiteral("Berria")));
    bool correcto = true;
    for (const QString& objeto : lstObjetos()) {
        // correcto holds the result of the last object alone, hence the check after each one.
        trap.step([&] { correcto = booAgregarObjeto(objeto, p_colDeclaracion); });
        if (!correcto || trap.failed()) break;
    }
    return correcto && !trap.failed();
}

bool clsDeclaracion10I::booAgregarObjeto(const QString& strObjeto, Coleccion& colDeclaracion)
{
    StepTrap trap(platform::textIn(QStringLiteral("Agregar Objeto"), QStringLiteral("Objektua gehitu")));
    bool correcto = false;
    trap.step([&] {
        const QString clave = common::trimBlanks(strObjeto).toUpper();
        auto objeto = std::make_shared<Coleccion>();
        if (!objGestorObjetos->booCrearObjeto(clave, *objeto)) return;
        // Calling booNuevo on a collection that already has "DEC10I" ends here, at the first
        // object.
        if (!colDeclaracion.add(QVariant::fromValue(objeto), clave)) throw RunTimeError(common::rterr::DuplicateKey);
        correcto = true;
    });
    return correcto && !trap.failed();
}

bool clsDeclaracion10I::booObtenerMAC_IMP(const Coleccion& p_colValoresDeclaracion, Coleccion& p_colMAC_IMP)
{
    StepTrap trap{QString()};
    bool correcto = true;
    while (p_colMAC_IMP.count() > 0) p_colMAC_IMP.remove(1);
    // The items of the four objects go into one collection, so this order is the order in which
    // they are produced.
    for (const QString& objeto : {QStringLiteral("DEC10I"), QStringLiteral("OTROS"), QStringLiteral("PERCEPTOR"),
                                  QStringLiteral("PAGADOR")}) {
        trap.step([&] {
            // value() gives a null pointer when the entry holds another type, which the next line
            // turns into an error.
            const ColeccionPtr registro = p_colValoresDeclaracion.item(objeto).value<ColeccionPtr>();
            if (!registro) throw RunTimeError(common::rterr::TypeMismatch);
            // The printed certificate is always in Spanish form.
            correcto = objGestorObjetos->booObtenerMAC_IMP(*registro, objeto, p_colMAC_IMP, false, QStringLiteral("C"));
        });
        if (!correcto || trap.failed()) break;
    }
    return correcto && !trap.failed();
}

} // namespace cert10i
