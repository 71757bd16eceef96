#include "submission/clsCampoConsulta.h"

#include "submission/clsGesPresentacion.h"

#include "common/BFG_STR.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"

#include <QRegularExpression>
#include <cmath>

namespace submission {

namespace {

QString texto(const common::Coleccion& valores, const char* columna) {
    const QVariant* v = valores.find(QString::fromLatin1(columna));
    if (!v) throw common::RunTimeError(common::rterr::ElementNotFound,
                                       QStringLiteral("No se encuentra la columna %1 en la definición.")
                                           .arg(QString::fromLatin1(columna)));
    return v->toString();
}

QString clave(const common::Coleccion& valores, const char* columna) {
    return texto(valores, columna).trimmed().toUpper();
}

// The number at the start of the text, rounded to a whole number.
double numero(const common::Coleccion& valores, const char* columna) {
    return std::round(common::Val(texto(valores, columna)));
}

bool castellano(const clsGesPresentacion* gestor) {
    return !gestor || gestor->strIdioma() == QLatin1String("C");
}

} // namespace

QString clsCampoConsulta::strCampoTabla() const {
    return castellano(objGesPresentacion) ? strCampoTablaCas : strCampoTablaEus;
}

bool clsCampoConsulta::booCargar(const common::Coleccion& p_Valores) {
    common::StepTrap trap(QStringLiteral("Cargar Valores de Campo"));
    const bool cas = castellano(objGesPresentacion);
    trap.step([&] {
        strNombre = clave(p_Valores, "CAMPO");
        strTipo = clave(p_Valores, "TIPO");
        lngLongitud = int32_t(numero(p_Valores, "LONGITUD"));
        strAlinecion = clave(p_Valores, "ALINEACION");
        strDescripcion = texto(p_Valores, cas ? "DES_CAS" : "DES_EUS");
        booVisible = clave(p_Valores, "VISIBLE") == QLatin1String("S");
        booOrdenable = clave(p_Valores, "ORDENABLE") == QLatin1String("S");
        intOrdenInicial = int16_t(numero(p_Valores, "ORDEN_INICIAL"));
        strValorSeleccion.clear();
        strCampoTablaCas = clave(p_Valores, "CAMPO_TABLA_CAS");
        strCampoTablaEus = clave(p_Valores, "CAMPO_TABLA_EUS");
        if (strCampoTablaCas.isEmpty()) strCampoTablaCas = strNombre;
        if (strCampoTablaEus.isEmpty()) strCampoTablaEus = strCampoTablaCas;
        strTitulo = texto(p_Valores, cas ? "TIT_CAS" : "TIT_EUS");
        strFormateo = clave(p_Valores, "FORMATEO");
        if (!booVisible) strAlinecion = QStringLiteral("I");
        if (strNombre.isEmpty())
            throw common::RunTimeError(common::rterr::InvalidPropertyValue,
                                       QStringLiteral("Una columna de la definición no tiene nombre."));
    });
    return !trap.failed();
}

QVariant clsCampoConsulta::vntValorSQL() const {
    const QString valor = strValorSeleccion.trimmed();
    if (valor.isEmpty()) return {};
    if (strTipo == QLatin1String("STR")) return valor;
    // A plain number: optional sign, digits, optional decimal point (the
    // drop-downs read decimals with the regional separator).
    static const QRegularExpression entero(QStringLiteral("^[+-]?[0-9]{1,18}$"));
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]*[.,][0-9]+$"));
    if (entero.match(valor).hasMatch()) return QVariant::fromValue<qint64>(valor.toLongLong());
    if (decimal.match(valor).hasMatch()) return QString(valor).replace(u',', u'.').toDouble();
    return valor;
}

int32_t clsCampoConsulta::lngColAlignment() const {
    if (strAlinecion == QLatin1String("C")) return 2;
    if (strAlinecion == QLatin1String("D")) return 1;
    return 0;
}

QString clsCampoConsulta::strValorFormateado(const QString& p_strValor) const {
    int16_t alineacion = 11;
    if (strAlinecion == QLatin1String("D")) alineacion = 10;
    else if (strAlinecion == QLatin1String("C")) alineacion = 12;
    return BFG_STR::strAjustar(p_strValor, alineacion, lngLongitud);
}

} // namespace submission
