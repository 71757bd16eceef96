#pragma once
// The rules of the form-115 return. The common rules live in objComun,
// which also holds the code lists (this manager's own rules read none).

#include "common/KeyedCollection.h"
#include "messages/clsListaErrores.h"
#include "rules/ReglasBase.h"
#include "rules/clsValComun.h"

#include <QString>

namespace rules {

class clsGesVal115 {
public:
    clsGesVal115();

    const ValComunPtr& objComun() const { return m_objComun; }
    // A replacement is the host's to initialise.
    void setObjComun(ValComunPtr p_objComun) { m_objComun = std::move(p_objComun); }

    bool booInicializar(GestorObjetosPtr p_objGestorObjetos, common::ColeccionPtr p_colListas,
                        const QString& p_strObjDeclarante, const QString& p_strObjDeclaracion);
    // Mandatory properties, the empty return, the money and kind groups and
    // the amount ceilings.
    bool booValidarDeclaracion(const common::Coleccion& p_colDatos, messages::clsListaErrores& p_objListaErrores);
    // True when every "IMPORTE" and "ENTERO" property (but EJERCICIO and
    // CONTADOR) is 0. Reports nothing.
    bool booSinImportes(const common::Coleccion& p_colDatos);

    const QString& strObjDeclaracion() const { return m_strObjDeclaracion; }

private:
    // One group of a count, a base and a tax: finding 88 when only some of
    // the three are given, lngHallazgoTope when the tax is not below the base.
    bool booValidarGrupo(const common::Coleccion& colDatos, const QString& strNumero, const QString& strBase,
                         const QString& strCuota, int32_t lngHallazgoTope, messages::clsListaErrores& objListaErrores,
                         common::StepTrap& trap);
    clsValComun& comun() const;

    ValComunPtr m_objComun;
    GestorObjetosPtr m_objGestorObjetos;
    QString m_strObjDeclaracion;
};

} // namespace rules
