#include "common/clsGestorVariables.h"

#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "platform/Regional.h"

#include <cmath>

namespace common {

namespace {

const QString kAbre = QStringLiteral("{$");
const QString kCierra = QStringLiteral("$}");

// The run-time's standard text of a double: up to 15 significant digits, no
// thousands separators, the regional decimal separator.
QString strTextoDoble(double valor)
{
    if (std::isfinite(valor) && std::fabs(valor) < 1e15 && valor == std::trunc(valor))
        return QString::number(qint64(valor));
    QString texto = QString::number(valor, 'g', 15).toUpper();
    texto.replace(QLatin1Char('.'), platform::decimalSeparator());
    return texto;
}

} // namespace

clsGestorVariables::clsGestorVariables()
    : m_colOperadores{QString(), QStringLiteral("+"), QStringLiteral("-")}
{
}

bool clsGestorVariables::booAgregarVariable(const QString& p_strNombre, const QString& p_strValor)
{
    StepTrap trap(QStringLiteral("booAgregarVariable"));
    trap.step([&] {
        const QString strNombre = trimBlanks(p_strNombre.toUpper());
        if (!m_colVariables.add(Variable{strNombre, p_strValor}, strNombre))
            throw RunTimeError(rterr::DuplicateKey);
    });
    return !trap.failed();
}

QString clsGestorVariables::strReemplazarVariables(const QString& p_strTexto) const
{
    StepTrap trap(QStringLiteral("strReemplazarVariables"));
    QString strTexto = p_strTexto;
    for (const auto& entrada : m_colVariables) {
        for (const QString& strOperador : m_colOperadores) {
            // Nothing left to replace: the later variables end here too.
            if (!strTexto.contains(kAbre) || !strTexto.contains(kCierra)) break;
            trap.step([&] {
                const Variable& variable = entrada.value;
                const QString strBuscar = kAbre + variable.strNombre + strOperador;
                if (strOperador.isEmpty()) {
                    strTexto.replace(strBuscar + kCierra, variable.strValor);
                    return;
                }
                const qsizetype inicio = strTexto.indexOf(strBuscar);
                if (inicio < 0) return;
                const qsizetype cierre = strTexto.indexOf(kCierra, inicio + 1);
                if (cierre < 0) return;
                const QString strToken = strTexto.mid(inicio, cierre + kCierra.size() - inicio);
                QString strDesplazamiento = strToken;
                strDesplazamiento.remove(strBuscar);
                strDesplazamiento.remove(kCierra);
                if (!IsNumeric(strDesplazamiento)) return;
                const double valor = Val(variable.strValor);
                const double desplazamiento = Val(strDesplazamiento);
                const double resultado = strOperador == QLatin1String("+") ? valor + desplazamiento
                                                                           : valor - desplazamiento;
                strTexto.replace(strToken, strTextoDoble(resultado).trimmed());
            });
        }
    }
    return trap.failed() ? p_strTexto : strTexto;
}

} // namespace common
