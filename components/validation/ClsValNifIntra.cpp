#include "components/validation/ClsValNifIntra.h"

#include "components/validation/clsValidacion.h"

namespace validation {

namespace {

struct Pais {
    QStringList codigos;
    QList<int> longitudes;
    bool soloDigitos;
};

const QList<Pais>& tablaPaises()
{
    static const QList<Pais> tabla = {
        {{"DK", "FI", "LU", "SI", "HU", "MT"}, {8}, true},
        {{"CZ"}, {8, 9, 10}, true},
        {{"IE"}, {8, 9}, false},
        {{"AT", "CY"}, {9}, false},
        {{"DE", "EL", "PT", "EE"}, {9}, true},
        {{"BG"}, {9, 10}, true},
        {{"LT"}, {9, 12}, true},
        {{"PL", "SK", "BE"}, {10}, true},
        {{"RO"}, {2, 3, 4, 5, 6, 7, 8, 9, 10}, true},
        {{"FR"}, {11}, false},
        {{"IT", "LV", "HR"}, {11}, true},
        {{"NL"}, {12}, false},
        {{"SE"}, {12}, true},
        {{"GB"}, {5, 9, 12}, false},
    };
    return tabla;
}

} // namespace

bool ClsValNifIntra::booValidarNifIntracomunitario()
{
    const QString numero = quitarBlancos(m_strNifIntraComunitario);
    const QString pais = quitarBlancos(m_strCodPais);
    for (const Pais& fila : tablaPaises()) {
        if (!fila.codigos.contains(pais)) continue;
        common::KeyedCollection<QList<int>> colLongitudes;
        colLongitudes.add(fila.longitudes, m_strCodPais);
        return booComprobarLongitud(numero, fila.soloDigitos, m_strCodPais, colLongitudes);
    }
    return false;
}

bool ClsValNifIntra::booComprobarLongitud(const QString& numero, bool soloDigitos, const QString& codPais,
                                          const common::KeyedCollection<QList<int>>& longitudes)
{
    if (soloDigitos && !ComprobarNumeroNif(numero)) return false;
    const QList<int>* permitidas = longitudes.find(codPais);
    return permitidas && permitidas->contains(int(numero.size()));
}

bool ClsValNifIntra::ComprobarNumeroNif(const QString& numero)
{
    for (QChar c : numero)
        if (!esDigito(c)) return false;
    return true;
}

} // namespace validation
