/*
 * Checks box values read from a file and stores them in a return's values. The length table, the
 * decimal point and the ceiling work on the text of the value; booAsignarFIC_DEC then asks the
 * object manager for the property's memory type, converts the text through booValorMemoria and
 * writes it into the object's record. Run-time errors leave the basic functions as exceptions,
 * while those taking a strPaso trap them.
 */
#include "shared/Partidas.h"

#include "common/Currency.h"
#include "common/FCC.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "common/KeyedCollection.h"
#include "objects/clsgestorObjetos.h"
#include "platform/TextLanguage.h"
#include "platform/UiService.h"

#include <QMap>
#include <cmath>

namespace pmshared::Partidas {

namespace {

// The exact length a value of the box type must have, and the finding type to raise when it
// differs.
struct TipoCaja {
    int longitud;
    const char* hallazgo;
};

const QMap<QString, TipoCaja>& tiposCaja()
{
    // Built once, on first use. Keys are matched exactly, so a type with blanks or small letters
    // is unknown here, although the ceiling and decimal point functions trim and capitalise it
    // first.
    static const QMap<QString, TipoCaja> tipos{
        {"P00IM", {16, "GRV"}}, {"P00N0", {15, "GRV"}}, {"P00P2", {6, "GRV"}}, {"P00P3", {7, "GRV"}},
        {"P00D2", {14, "GRV"}}, {"P00D3", {15, "GRV"}}, {"P00MR", {1, "AVI"}}, {"P00EP", {7, "AVI"}},
        {"P00TX", {40, "AVI"}}, {"P00FE", {10, "AVI"}},
    };
    return tipos;
}

} // namespace

bool booLongitudTipo(const QString& strTipo, int& intLongitud, QString& strTipoHallazgo)
{
    const auto it = tiposCaja().constFind(strTipo);
    if (it == tiposCaja().constEnd()) {
        // Both outputs are cleared for an unknown type, so no length from an earlier box is left
        // in them.
        intLongitud = 0;
        strTipoHallazgo.clear();
        return false;
    }
    intLongitud = it->longitud;
    strTipoHallazgo = QString::fromLatin1(it->hallazgo);
    return true;
}

QString strPartida2(const QString& strPartida)
{
    const QString t = common::trimBlanks(strPartida);
    // The original text is returned here, blanks included, not the trimmed one.
    if (!common::IsNumeric(t)) return strPartida;
    // Two is a minimum width: " 5 " gives "05" and "123" stays "123". Any decimals are cut off.
    return QStringLiteral("%1").arg(qlonglong(common::Val(t)), 2, 10, QLatin1Char('0'));
}

QString strConvertirValorFIC(const QString& strTipo, const QString& strValor)
{
    if (common::trimBlanks(strTipo).toUpper() != QLatin1String("P00IM")) return strValor;
    if (strValor.size() < 2) throw common::RunTimeError(common::rterr::InvalidArgument);
    // "12345" becomes "123.45", and a value of just two digits, "45", becomes ".45".
    return strValor.left(strValor.size() - 2) + u'.' + strValor.right(2);
}

bool booDentroTope(const QString& strTipo, int32_t lngNum, const QString& strValor)
{
    const QString tipo = common::trimBlanks(strTipo).toUpper();
    if (tipo == QLatin1String("P00IM")) {
        // Below 3 no whole digit would be left before the decimals; above 16 the scaled ceiling
        // would no longer fit in 64 bits.
        if (lngNum < 3 || lngNum > 16) throw common::RunTimeError(common::rterr::Overflow);
        // n - 2 nines and .99, in hundredths.
        int64_t centesimas = 0;
        for (int i = 0; i < lngNum; ++i) centesimas = centesimas * 10 + 9;
        // Currency counts in ten-thousandths, hence the factor of 100. With NUM 5, 99999
        // hundredths become 999.99.
        const common::Currency tope = common::Currency::fromRaw(centesimas) * int64_t(100);
        common::Currency valor = FCC::curConvBAS_MEM(strValor, 2);
        // The ceiling applies to the size of the amount, so negative amounts are compared without
        // their sign.
        if (valor < common::Currency()) valor = -valor;
        return !(valor > tope);
    }
    if (tipo == QLatin1String("P00N0")) {
        // Nine nines is the largest such ceiling that an int32_t can hold.
        if (lngNum < 1 || lngNum > 9) throw common::RunTimeError(common::rterr::Overflow);
        int32_t tope = 0;
        for (int i = 0; i < lngNum; ++i) tope = tope * 10 + 9;
        // The ceiling itself passes: with NUM 3, "999" and "-999" are accepted and "1000" is not.
        return !(std::fabs(common::Val(strValor)) > double(tope));
    }
    return true;
}

bool booValorMemoria(const QString& strTipoMemoria, const QString& strValor, QVariant& valor)
{
    // Type names must match exactly; for an unknown one valor is left as the caller passed it.
    if (strTipoMemoria == QLatin1String("CUR"))
        valor = QVariant::fromValue(FCC::curConvBAS_MEM(strValor, 2));
    else if (strTipoMemoria == QLatin1String("STR"))
        valor = FCC::strConvFIC_MEM(strValor);
    else if (strTipoMemoria == QLatin1String("LNG"))
        valor = QVariant(qint32(FCC::lngConvFIC_MEM(strValor)));
    else if (strTipoMemoria == QLatin1String("BOO"))
        valor = FCC::booConvFIC_MEM(strValor);
    else
        return false;
    return true;
}

bool booAsignarFIC_DEC(objects::clsgestorObjetos& objGestorObjetos, const QString& strObjeto,
                       const QString& strPropiedad, const QString& strValor, common::Coleccion& colValores,
                       const QString& strPaso)
{
    common::StepTrap trap(strPaso);
    bool correcto = false;
    trap.step([&] {
        const QString tipo = objGestorObjetos.strTipoMemoria(strObjeto, strPropiedad);
        QVariant valor;
        if (!booValorMemoria(tipo, strValor, valor)) {
            platform::msgBox(platform::textIn(QStringLiteral("La propiedad '%1' del objeto '%2' tiene un tipo "
                                                             "desconocido '%3'."),
                                              QStringLiteral("'%2' objektuaren '%1' propietateak mota ezezaguna du: "
                                                             "'%3'."))
                                 .arg(strPropiedad, strObjeto, tipo),
                             platform::MsgButtons::Ok, platform::MsgIcon::Information,
                             platform::textIn(QStringLiteral("Asignar FIC_DEC"), QStringLiteral("FIC_DEC esleitu")));
            // Leaves only the step; correcto is still false, so the caller learns that nothing was
            // stored.
            return;
        }
        // The record must already be in colValores under the object's name. The pointer is shared,
        // so the value set through it lands in the caller's collection.
        const common::ColeccionPtr registro = colValores.item(strObjeto).value<common::ColeccionPtr>();
        if (!registro) throw common::RunTimeError(common::rterr::TypeMismatch);
        objGestorObjetos.AsignarValor(strObjeto, strPropiedad, valor, *registro);
        // Reached only when nothing above has thrown.
        correcto = true;
    });
    return correcto && !trap.failed();
}

QString strConvertirValorFIC(const QString& strTipo, const QString& strValor, const QString& strPaso)
{
    common::StepTrap trap(strPaso);
    // Starts as the input, so a trapped error, such as a one-character "P00IM" value, returns the
    // text unchanged.
    QString resultado = strValor;
    trap.step([&] { resultado = strConvertirValorFIC(strTipo, strValor); });
    return resultado;
}

} // namespace pmshared::Partidas
