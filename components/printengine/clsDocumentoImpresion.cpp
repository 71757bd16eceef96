#include "printengine/clsDocumentoImpresion.h"

#include "common/BFG_STR.h"
#include "common/RunTimeError.h"

namespace printengine {

bool clsDocumentoImpresion::booAsignarPopiedades(const ColeccionPtr& fila)
{
    common::StepTrap trap{QString()};
    trap.step([&] {
        strCodigo = codigo(strItem(fila, QStringLiteral("ID_DOCUMENTO")));
        strDescripcion = strItem(fila, QStringLiteral("DESCRIPCION")).trimmed();
        m_marcas = common::newColeccion();
        BFG_STR::DescomponerCadena(codigo(strItem(fila, QStringLiteral("MARCAS"))), QStringLiteral(","), *m_marcas, 0,
                                   true, true);
    });
    return !trap.failed();
}

bool clsDocumentoImpresion::booMarcaRegistrada(const QString& p_strMarca) const
{
    const QString n = codigo(p_strMarca);
    const QVariant* v = m_marcas ? m_marcas->find(n) : nullptr;
    return v && v->toString() == n;
}

} // namespace printengine
