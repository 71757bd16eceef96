#include "rules/ReglasBase.h"

#include "common/BFG_STR.h"
#include "common/VbConv.h"

namespace rules::detail {

using common::Coleccion;
using common::ColeccionPtr;

void agregar(messages::clsListaErrores& lista, int32_t lngCodigo, const QString& strObjeto, const QString& strCampo,
             const QString& strValor)
{
    lista.booAgregarError(lngCodigo, strObjeto, 0, strCampo, QString(), 0, 0, strValor, QString(), QString(), nullptr,
                          true, false);
}

namespace {
const Coleccion& coleccion(const QVariant& valor)
{
    const ColeccionPtr col = valor.value<ColeccionPtr>();
    if (!col) throw common::RunTimeError(common::rterr::TypeMismatch);
    return *col;
}
} // namespace

const Coleccion& lista(const ColeccionPtr& colListas, const QString& strNombre)
{
    if (!colListas) throw common::RunTimeError(91);
    return coleccion(colListas->item(strNombre));
}

const Coleccion& entrada(const Coleccion& colLista, const QString& strClave)
{
    return coleccion(colLista.item(strClave));
}

const Coleccion& entrada(const Coleccion& colLista, int posicion)
{
    return coleccion(colLista.item(posicion));
}

QString texto(const Coleccion& colEntrada, const QString& strCampo)
{
    return colEntrada.item(strCampo).toString();
}

QString strColumnaDescripcion(const QString& strIdioma)
{
    if (strIdioma == QLatin1String("C")) return QStringLiteral("DES_CAS");
    if (strIdioma == QLatin1String("E")) return QStringLiteral("DES_EUS");
    return QString();
}

int32_t lngNumero(const QString& strTexto)
{
    return common::CLng(QVariant(strTexto));
}

int lngContarPalabras(const QString& strNombre)
{
    Coleccion colPalabras;
    BFG_STR::DescomponerCadena(strNombre, QStringLiteral(" "), colPalabras, 0, true, false);
    return colPalabras.count();
}

} // namespace rules::detail
