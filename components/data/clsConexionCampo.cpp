#include "data/clsConexionCampo.h"

#include "common/FCC.h"
#include "common/RunTimeError.h"
#include "data/MotorDatos.h"
#include "platform/UiService.h"

namespace data {

using common::RunTimeError;
using common::StepTrap;

QString clsConexionCampo::strNombreSQL() const
{
    return QLatin1Char('[') + common::trimBlanks(strNombre.toUpper()) + QLatin1Char(']');
}

bool clsConexionCampo::booCargarPropiedades(const QString& p_strConexion, const QString& p_strTabla,
                                            const QStringList& p_Fila)
{
    StepTrap trap(QStringLiteral("Cargar Propiedades"));
    bool ok = true;
    trap.step([&] {
        auto valor = [&](int posicion) {
            if (posicion > p_Fila.size()) throw RunTimeError(common::rterr::SubscriptOutOfRange);
            return common::trimBlanks(p_Fila.at(posicion - 1).toUpper());
        };
        strNombre = valor(1);
        booClave = valor(2) == QLatin1String("S");
        strObjeto = valor(3);
        strPropiedad = valor(4);
        strTipo = valor(5);
        // The column name goes between brackets into every statement.
        motor::strNombreSQL(strNombre);
        if (strTipo != QLatin1String("TXT") && strTipo != QLatin1String("NUM") && strTipo != QLatin1String("FEC")) {
            platform::msgBox(QStringLiteral("Tipo de campo de conexión incorrecto: ") + p_strConexion
                                 + QLatin1Char(',') + p_strTabla + QLatin1Char(',') + strNombre
                                 + QStringLiteral(" de tipo '") + strTipo + QLatin1Char('\''),
                             platform::MsgButtons::Ok, platform::MsgIcon::Information,
                             QStringLiteral("Carga de Campo"));
            ok = false;
        }
    });
    return ok && !trap.failed();
}

bool clsConexionCampo::strValorBAS(const common::Coleccion& p_Valores, iGestorObjetos& p_GestorObjetos,
                                   QVariant& p_Valor) const
{
    StepTrap trap(QStringLiteral("strValorBAS"));
    p_Valor = QVariant();
    trap.step([&] {
        const common::ColeccionPtr registro = p_Valores.item(strObjeto).value<common::ColeccionPtr>();
        if (!registro) throw RunTimeError(common::rterr::TypeMismatch);
        const QVariant valorMemoria = registro->item(strPropiedad);
        const int32_t n = p_GestorObjetos.lngNumero(strObjeto, strPropiedad);
        const QString strBAS = FCC::strConvMEM_BAS(valorMemoria, n).trimmed();
        if (strBAS.isEmpty()) return;  // NULL
        if (strTipo == QLatin1String("NUM")) {
            const QVariant numero = motor::varNumeroSQL(strBAS);
            p_Valor = numero.isValid() ? numero : QVariant(strBAS);
        } else if (strTipo == QLatin1String("FEC")) {
            const QString strFecha = FCC::strFechaMEM_BAS(strBAS);
            if (strFecha.isEmpty())
                throw RunTimeError(common::rterr::InvalidPropertyValue,
                                   QStringLiteral("La fecha '") + strBAS + QStringLiteral("' de la propiedad '")
                                       + strPropiedad + QStringLiteral("' del objeto '") + strObjeto
                                       + QStringLiteral("' no es válida."));
            p_Valor = strFecha;
        } else {
            p_Valor = strBAS;
        }
    });
    return !trap.failed();
}

} // namespace data
