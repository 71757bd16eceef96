/*
 * Gathers the engine's message boxes, text helpers, access to nested collections and number
 * reading. Failures of conversion leave through lanzar as run-time errors, and cajaError turns a
 * caught one into a box. Both number readers share one parser: leerEnteroFichero rounds the scaled
 * amount that leerImporteFichero returns, so the two accept the same texts.
 */
#include "ModUtilidades.h"

#include "platform/UiService.h"

namespace formats::util {

void cajaInformacion(const QString& texto, const QString& titulo)
{
    platform::MessageBoxCall caja;
    caja.text = texto;
    caja.title = titulo;
    caja.icon = platform::MsgIcon::Information;
    caja.buttons = platform::MsgButtons::Ok;
    platform::ui().messageBox(caja);
}

void cajaInformacionSinTitulo(const QString& texto)
{
    cajaInformacion(texto, QString());
}

void cajaSimple(const QString& texto)
{
    platform::MessageBoxCall caja;
    caja.text = texto;
    caja.icon = platform::MsgIcon::None;
    caja.buttons = platform::MsgButtons::Ok;
    platform::ui().messageBox(caja);
}

QString descripcionError(const std::exception_ptr& error)
{
    return common::errorTextOf(error);
}

void cajaError(const std::exception_ptr& error, const QString& titulo)
{
    cajaInformacion(descripcionError(error), titulo);
}

void lanzar(int numero)
{
    throw common::RunTimeError(numero);
}

QString recortar(const QString& texto)
{
    qsizetype b = 0, e = texto.size();
    while (b < e && texto[b] == u' ') ++b;
    while (e > b && texto[e - 1] == u' ') --e;
    // With nothing to trim the text itself is returned, without building a new one. A text of
    // blanks only ends with b equal to e and gives an empty text.
    if (b == 0 && e == texto.size()) return texto;
    return texto.mid(b, e - b);
}

QString repetir(QChar caracter, int64_t count)
{
    if (count < 0) lanzar(common::rterr::InvalidArgument);
    return QString(qsizetype(count), caracter);
}

namespace {

QString textoImporte(common::Currency importe)
{
    int64_t raw = importe.raw();
    const bool negativo = raw < 0;
    // The magnitude as unsigned, so that the lowest amount has one too.
    const uint64_t magnitud = negativo ? uint64_t(0) - uint64_t(raw) : uint64_t(raw);
    QString texto = QString::number(magnitud / uint64_t(common::Currency::kScale));
    uint64_t decimales = magnitud % uint64_t(common::Currency::kScale);
    if (decimales != 0) {
        // The padding keeps the leading zeros of the fraction: raw 10050 has remainder 50, which
        // becomes "0050", then "005", and the result is "1.005". The chopping loop must stop,
        // since a remainder other than zero has a digit other than zero.
        QString d = QString::number(decimales).rightJustified(4, u'0');
        while (d.endsWith(u'0')) d.chop(1);
        texto += u'.' + d;
    }
    return negativo ? u'-' + texto : texto;
}

} // namespace

QString textoDeValor(const QVariant& valor)
{
    const int tipo = valor.typeId();
    switch (tipo) {
    case QMetaType::QString: return *static_cast<const QString*>(valor.constData());
    case QMetaType::UnknownType: return QString();
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::SChar: return QString::number(valor.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UChar: return QString::number(valor.toULongLong());
    default: break;
    }
    // The id of a type registered at run time cannot be a case label, so amounts are tested after
    // the switch.
    if (tipo == qMetaTypeId<common::Currency>())
        return textoImporte(*static_cast<const common::Currency*>(valor.constData()));
    lanzar(common::rterr::TypeMismatch);
}

common::ColeccionPtr coleccionDe(const QVariant& valor)
{
    const common::ColeccionPtr* p = punteroColeccion(valor);
    return p ? *p : common::ColeccionPtr();
}

const common::ColeccionPtr* punteroColeccion(const QVariant& valor)
{
    if (valor.typeId() != qMetaTypeId<common::ColeccionPtr>()) return nullptr;
    return static_cast<const common::ColeccionPtr*>(valor.constData());
}

const QVariant* buscarSinMayusculas(const common::Coleccion& coleccion, const QString& clave)
{
    // A few entries are found sooner by comparing than by hashing.
    if (coleccion.count() > 8) return coleccion.find(clave);
    // Without this, an empty key would match an entry whose stored key is empty.
    if (clave.isEmpty()) return nullptr;
    for (const auto& e : coleccion)
        if (e.key.size() == clave.size() && e.key.compare(clave, Qt::CaseInsensitive) == 0) return &e.value;
    return coleccion.find(clave);
}

common::Currency leerImporteFichero(const QString& texto)
{
    const QString t = recortar(texto);
    qsizetype i = 0;
    bool negativo = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
        negativo = t[i] == u'-';
        ++i;
    }
    __int128 entero = 0;
    int digitos = 0;
    // isDigit also accepts digits of other scripts, whose codes would give wrong values when '0'
    // is subtracted, hence the ASCII limit.
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) {
        entero = entero * 10 + (t[i].unicode() - u'0');
        // Checking at each digit keeps the 128-bit total from overflowing, however long the text
        // is.
        if (entero > __int128(INT64_MAX)) lanzar(common::rterr::Overflow);
        ++i;
        ++digitos;
    }
    __int128 fraccion = 0;  // ten-thousandths
    int decimales = 0;
    bool redondeoArriba = false;
    if (i < t.size() && t[i] == u'.') {
        ++i;
        while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) {
            const int d = t[i].unicode() - u'0';
            // Four decimals are kept and the fifth alone decides the rounding; later ones are only
            // checked to be digits. "-1.23456" gives 1 and 2345, rounds up to 12346 and ends as
            // raw -12346.
            if (decimales < 4)
                fraccion = fraccion * 10 + d;
            else if (decimales == 4)
                redondeoArriba = d >= 5;
            ++decimales;
            ++digitos;
            ++i;
        }
    }
    // "5." and ".5" pass, while an empty text, a lone sign or a lone "." has no digit and fails,
    // as does anything left over after the number.
    if (i != t.size() || digitos == 0) lanzar(common::rterr::TypeMismatch);
    for (int k = decimales; k < 4; ++k) fraccion *= 10;
    __int128 raw = entero * common::Currency::kScale + fraccion + (redondeoArriba ? 1 : 0);
    if (negativo) raw = -raw;
    // The range is checked after rounding and sign, so the lowest amount, whose magnitude is one
    // above the highest, can still be read.
    if (raw > __int128(INT64_MAX) || raw < __int128(INT64_MIN)) lanzar(common::rterr::Overflow);
    return common::Currency::fromRaw(int64_t(raw));
}

int32_t leerEnteroFichero(const QString& texto)
{
    const int64_t raw = leerImporteFichero(texto).raw();
    const int64_t escala = common::Currency::kScale;
    int64_t cociente = raw / escala;
    const int64_t resto = raw % escala;
    const int64_t doble = (resto < 0 ? -resto : resto) * 2;
    // Twice the remainder is compared with the scale to find halves without fractions: 2.5 stays
    // at 2, 3.5 goes to 4 and -3.5 to -4. The step follows the sign of raw because the division
    // truncates towards zero.
    if (doble > escala || (doble == escala && (cociente % 2) != 0)) cociente += raw < 0 ? -1 : 1;
    if (cociente > INT32_MAX || cociente < INT32_MIN) lanzar(common::rterr::Overflow);
    return int32_t(cociente);
}

QString lineaGuiones()
{
    return QString(100, u'-');
}

} // namespace formats::util
