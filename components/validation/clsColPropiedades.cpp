/*
 * Reads entries of a shared keyed collection and converts them to text, integers, currency or
 * double. The typed getters pass through booTieneValor and then buscar, so an absent, Empty or
 * Null entry gives a blank or zero, and a conversion runs just on a real value. Propiedad bypasses
 * that path and asks the collection directly, leaving a missing entry to the collection's own
 * handling. The collection has to be set first, or Propiedad throws error 91 while the other
 * readers behave as if nothing were stored.
 */
#include "components/validation/clsColPropiedades.h"

#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "platform/Regional.h"

#include <QDate>
#include <cmath>

namespace validation {

namespace {

// A number written as the run time writes it: the regional decimal
// separator, no thousands separators.
QString textoNumero(double valor)
{
    // Fifteen significant digits hide binary noise, so 0.1 + 0.2 reads 0.3. Very large or very
    // small values come out in exponent form.
    QString t = QString::number(valor, 'g', 15);
    t.replace(u'.', platform::decimalSeparator());
    return t;
}

QString textoDe(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<common::Currency>()) {
        const common::Currency c = v.value<common::Currency>();
        QString t = QString::number(std::llabs(c.raw()) / common::Currency::kScale);
        // The fraction is padded to four digits before its trailing zeros are cut: a remainder of
        // 500 becomes "0500" and then "05", not "5".
        QString dec = QStringLiteral("%1").arg(std::llabs(c.raw()) % common::Currency::kScale, 4, 10, QChar(u'0'));
        while (dec.endsWith(u'0')) dec.chop(1);
        if (!dec.isEmpty()) t += platform::decimalSeparator() + dec;
        // The sign comes from the raw amount, because the digits were built from absolute values
        // and a whole part of 0 could not carry it.
        return c.raw() < 0 ? QStringLiteral("-") + t : t;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
    case QMetaType::Double:
    case QMetaType::Float:
        return textoNumero(v.toDouble());
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    default:
        return v.toString();
    }
}

double dobleDe(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<common::Currency>()) return v.value<common::Currency>().toDouble();
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? -1.0 : 0.0;
    if (common::isNumberType(v)) return v.toDouble();
    if (v.typeId() == QMetaType::QString) {
        if (const auto d = common::parseNumeric(v.toString())) return *d;
    }
    // Text that does not parse falls through to here, as do the types not handled above.
    throw common::ConversionError(common::rterr::TypeMismatch, "Type mismatch");
}

} // namespace

const QVariant* clsColPropiedades::buscar(const QVariant& clave) const
{
    if (!m_col) return nullptr;
    // The variant's type picks the lookup: the number 2 means the second position, the text "2"
    // means a key. The result points at the stored item, so callers copy it at once.
    return common::isNumberType(clave) ? m_col->findAt(int(clave.toLongLong())) : m_col->find(clave.toString());
}

QVariant clsColPropiedades::Propiedad(const QVariant& p_varClave) const
{
    if (!m_col) throw common::RunTimeError(91);
    if (common::isNumberType(p_varClave)) return m_col->item(int(p_varClave.toLongLong()));
    return m_col->item(p_varClave.toString());
}

bool clsColPropiedades::booExiste(const QVariant& p_varClave, QVariant* p_varValor) const
{
    const QVariant* v = buscar(p_varClave);
    if (!v) return false;
    if (p_varValor) *p_varValor = *v;
    return true;
}

bool clsColPropiedades::booTieneValor(const QVariant& p_varClave, QVariant* p_varValor) const
{
    const QVariant* v = buscar(p_varClave);
    // On false p_varValor is left untouched, so callers must test the result before using it.
    if (!v || !v->isValid() || v->isNull()) return false;
    if (p_varValor) *p_varValor = *v;
    return true;
}

QString clsColPropiedades::strPropiedad(const QVariant& p_varClave) const
{
    QVariant v;
    return booTieneValor(p_varClave, &v) ? textoDe(v) : QString();
}

qint32 clsColPropiedades::lngPropiedad(const QVariant& p_varClave) const
{
    QVariant v;
    return booTieneValor(p_varClave, &v) ? common::CLng(v) : 0;
}

qint16 clsColPropiedades::intPropiedad(const QVariant& p_varClave) const
{
    QVariant v;
    return booTieneValor(p_varClave, &v) ? common::CInt(v) : qint16(0);
}

common::Currency clsColPropiedades::curPropiedad(const QVariant& p_varClave) const
{
    QVariant v;
    if (!booTieneValor(p_varClave, &v)) return common::Currency();
    // A stored currency is returned as it is, since a detour through double could lose digits of a
    // large amount.
    if (v.metaType() == QMetaType::fromType<common::Currency>()) return v.value<common::Currency>();
    return common::Currency::fromDouble(dobleDe(v));
}

double clsColPropiedades::dblPropiedad(const QVariant& p_varClave) const
{
    QVariant v;
    return booTieneValor(p_varClave, &v) ? dobleDe(v) : 0.0;
}

} // namespace validation
