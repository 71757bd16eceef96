/*
 * Handles one field of a fixed-width record: its definition, its place in the record, and the
 * conversion of values to and from file form. booAsignarPropiedades loads the definition and
 * booAgregar_LngIni_Campos then gives the field its position; extraction, assignment and
 * verification depend on both. The builds choose a value by property, counter, position or name,
 * and pass it through agregarValor to AgregarValorFormateado, which adds the type's prefix and
 * suffix around the part written by parteEn. In the other direction strExtraerValor cuts the field
 * out of a record for the loading and checking methods. Most failures are told in a box and
 * returned as false or a cleared flag.
 */
#include "ClsCampo.h"

#include "ModFunction.h"
#include "ModUtilidades.h"
#include "clsInformeErrores.h"

#include "common/VbConv.h"

namespace formats {

using common::Coleccion;
using common::ColeccionPtr;
namespace rterr = common::rterr;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Only "0" to "9" count. QChar::isDigit would also accept the digits of other scripts, which have
// no place in the file.
bool esDigito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool esSigno(QChar c)
{
    return c == u'+' || c == u'-';
}

// Gives the text without tabs and line breaks, which would break the fixed-width line. The usual
// value has none and is returned as it is; the copy is built only when the first such character
// turns up, and then from the start of the value.
QString sinSaltos(const QString& valor)
{
    for (QChar c : valor) {
        if (c == u'\t' || c == u'\n' || c == u'\r') {
            QString limpio;
            limpio.reserve(valor.size());
            for (QChar d : valor)
                if (d != u'\t' && d != u'\n' && d != u'\r') limpio += d;
            return limpio;
        }
    }
    return valor;
}

// Text for a refused value. The text type accepts whatever it is given, so its message appears
// only when the definition itself cannot be met, such as a negative length.
QString mensajeRechazo(TipoFormateo tipo, const QString& valor, const QString& nombre)
{
    switch (tipo) {
    case TipoFormateo::Texto:
        return "Intenta asignar un valor erróneo '" + valor + "' en un campo de texto '" + nombre + "'.";
    case TipoFormateo::Numero:
        return "Valor incorrecto '" + valor + "' para el campo numérico sin signo '" + nombre + "'";
    case TipoFormateo::NumeroSigno:
        return "Valor incorrecto '" + valor + "' para campo numérico con signo '" + nombre + "'";
    case TipoFormateo::NumeroN: return "Valor incorreco '" + valor + "' para campo tipo NUMN '" + nombre + "'";
    case TipoFormateo::Dec3Signo:
        return "Valor incorrecto '" + valor + "' para campo con 3 decimales y signo '" + nombre + "'";
    case TipoFormateo::Dec3:
        return "Valor incorrecto  '" + valor + "' para campo con 3 decimales sin signo '" + nombre + "'";
    case TipoFormateo::Cent:
        return "Valor incorrecto '" + valor + "' para campo en centieuros sin signo '" + nombre + "'";
    case TipoFormateo::CentSigno:
        return "Valor incorrecto '" + valor + "' para campo en centieuros con signo '" + nombre + "'";
    case TipoFormateo::Cent3:
        return "Valor incorrecto '" + valor + "' para campo en milieuros sin signo '" + nombre + "'";
    case TipoFormateo::Cent3Signo:
        return "Valor incorrecto '" + valor + "' para campo en milieuros con signo '" + nombre + "'";
    }
    return QString();
}

QString textoObligatorio(const QString& nombre)
{
    // No blank between the name and "es": the system's own text.
    return "El campo " + nombre + "es obligatorio. No tiene valor";
}

} // namespace

// --- Definition ----------------------------------------------------------

int32_t ClsCampo::lngLongRealCampo() const
{
    // The width in the record is the defined length plus the type's prefix and suffix. With an
    // unknown type there is no m_tipo and the length stands alone.
    int32_t largo = m_intLongCampo;
    if (m_tipo) largo += int32_t(m_tipo->prefijo.size() + m_tipo->sufijo.size());
    return largo;
}

// A missing column is told in a box and read as an empty text. It does not throw, so
// booAsignarPropiedades can still return true.
QString ClsCampo::leerColumna(const Coleccion& fila, const QString& columna, const QString& formato,
                              const QString& tablaBD) const
{
    const QVariant* valor = fila.find(columna);
    if (!valor) {
        util::cajaInformacionSinTitulo("No se pudo recuperar la propiedad '" + columna + "' del formato '" + formato +
                                       "' de la tabla '" + tablaBD + "'.");
        return QString();
    }
    return valor->toString();
}

// Loads the definition from one row of the formats table. Each property is read in a step of its
// own, so one that fails is told and the rest are still loaded; the result is false if some step
// threw.
bool ClsCampo::booAsignarPropiedades(const Coleccion& p_Datos, const QString& p_strFormato,
                                     const QString& p_strTablaBD)
{
    bool correcto = true;
    auto paso = [&](auto&& f) {
        try {
            f();
        } catch (...) {
            util::cajaError(std::current_exception(), QStringLiteral("Asignar Propiedades"));
            correcto = false;
        }
    };
    auto columna = [&](const char* nombre) {
        return leerColumna(p_Datos, QString::fromLatin1(nombre), p_strFormato, p_strTablaBD);
    };
    paso([&] { m_strNombreCampo = util::mayusRecortado(columna("NOMBRE")); });
    paso([&] {
        m_strTipoCampo = util::mayusRecortado(columna("TIPO_DATO"));
        // Null when the code is not a known type; the methods that use m_tipo test for that.
        m_tipo = ModTiposCampo::buscarTipo(m_strTipoCampo);
    });
    paso([&] { m_strCampoCiego = util::mayusRecortado(columna("VAL_DEF")); });
    paso([&] { m_strCampoDescripcion = columna("DESCRIPCION"); });
    paso([&] { m_strObjeto = util::mayusRecortado(columna("OBJETO")); });
    paso([&] { m_strPropiedad = util::mayusRecortado(columna("PROPIEDAD")); });
    paso([&] { m_strTipoVisor = util::mayusRecortado(columna("TIPO_VISOR")); });
    paso([&] {
        // The 0 is set first so that a text that is not a number, or a conversion that throws,
        // leaves the field without a counter. The length below works the same way.
        m_lngContador = 0;
        const QString texto = columna("CONTADOR");
        if (common::IsNumeric(texto)) m_lngContador = common::CLng(QVariant(texto));
    });
    // The key under which a value by counter is stored and looked up: counter 12 gives "K_12". It
    // is built after the counter is read and must be built again if the counter changes.
    m_strClaveContador = "K_" + QString::number(m_lngContador);
    paso([&] {
        m_intLongCampo = 0;
        const QString texto = columna("LONGITUD");
        if (common::IsNumeric(texto)) m_intLongCampo = common::CInt(QVariant(texto));
    });
    paso([&] { m_booDefineTipo = util::mayusRecortado(columna("DEFINE_REG")) == QLatin1String("S"); });
    paso([&] { m_booObligatorio = util::mayusRecortado(columna("OBLIGATORIO")) == QLatin1String("S"); });
    // The default of a known type, kept for the builds.
    if (m_tipo) {
        // FILLER in VAL_DEF is a mark and not a value, so such a field takes the zero of its type.
        // This needs both the type and VAL_DEF, so it comes after their steps.
        const bool propio = !m_strCampoCiego.isEmpty() && m_strCampoCiego != QLatin1String("FILLER");
        m_strDefecto = propio ? m_strCampoCiego : ceroDelTipo(m_tipo->formateo);
    }
    return correcto;
}

// --- Positions -------------------------------------------------------------

bool ClsCampo::booAgregar_LngIni_Campos(bool p_booTrue, int32_t& p_lngInicial, int32_t p_lngLongitudFila,
                                        int32_t p_lngFilasTabla)
{
    bool correcto = true;
    m_booEnTabla = p_booTrue;
    // p_lngInicial enters as the position of this field and leaves as that of the next, so the
    // fields must be visited in record order with the same variable.
    m_lngPosicionInicial = p_lngInicial;
    if (p_booTrue) {
        m_lngLongitudFilaTabla = p_lngLongitudFila;
        m_lngFilasTabla = p_lngFilasTabla;
        // With a row length of 0 each row would start at the same place. The result is false, but
        // the position still advances below, so the remaining fields get theirs.
        if (p_lngLongitudFila == 0) {
            util::cajaInformacion(QStringLiteral("La longitud de la fila no puede ser 0 en un campo de una tabla."),
                                  QStringLiteral("Establecer posiciones iniciales"));
            correcto = false;
        }
    } else {
        m_lngLongitudFilaTabla = 0;
        m_lngFilasTabla = 0;
    }
    // The sum is made in 64 bits because it could pass the 32-bit limit before being compared with
    // it. In that case p_lngInicial keeps its old value.
    const int64_t siguiente = int64_t(p_lngInicial) + lngLongRealCampo();
    if (siguiente > INT32_MAX) {
        util::cajaInformacion(common::runTimeErrorText(rterr::Overflow), QStringLiteral("lngPosicionInicial"));
        return false;
    }
    p_lngInicial = int32_t(siguiente);
    return correcto;
}

// Position of the field counted from 1. Outside a table the row is ignored; inside one it must be
// 1 or more, and a refused row gives 0 after a box, which callers take as "no position".
int32_t ClsCampo::lngPosicionInicial(int32_t p_lngFila) const
{
    if (!m_booEnTabla) return m_lngPosicionInicial;
    if (p_lngFila <= 0) {
        util::cajaInformacion(QStringLiteral("Debe especificar el número de la fila del campo que desea recuperar."),
                              QStringLiteral("Posición Inicial"));
        return 0;
    }
    // A row beyond the table would reach into whatever follows the table.
    if (m_lngFilasTabla >= 0 && p_lngFila > m_lngFilasTabla) {
        // The box names both numbers so that the user can see which row was asked for.
        util::cajaInformacion("La fila " + QString::number(p_lngFila) + " supera las " +
                                  QString::number(m_lngFilasTabla) + " filas de la tabla.",
                              QStringLiteral("Posición Inicial"));
        return 0;
    }
    // Rows are laid one after another: with rows of 50 characters and a field that starts at 10,
    // row 3 starts at 2 * 50 + 10 = 110.
    const int64_t inicio = int64_t(p_lngFila - 1) * m_lngLongitudFilaTabla + m_lngPosicionInicial;
    if (inicio > INT32_MAX) {
        util::cajaInformacion(common::runTimeErrorText(rterr::Overflow), QStringLiteral("lngPosicionInicial"));
        return 0;
    }
    return int32_t(inicio);
}

// Gives the position just after the field, not that of its last character: a field of 3 that
// starts at 5 gives 8. The listings below subtract 1 because they show the last character.
int32_t ClsCampo::lngPosicionFinal(int32_t p_lngFila) const
{
    const int32_t inicio = lngPosicionInicial(p_lngFila);
    // In a table 0 means that the row was refused and already told, so no length is added to it.
    if (inicio == 0 && m_booEnTabla) return 0;
    const int64_t fin = int64_t(inicio) + lngLongRealCampo();
    if (fin > INT32_MAX) {
        util::cajaInformacion(common::runTimeErrorText(rterr::Overflow), QStringLiteral("lngPosicionFinal"));
        return 0;
    }
    return int32_t(fin);
}

// Gives the field as it stands in the record, with prefix, suffix and blanks. A record that ends
// before the field gives an empty text, and one that ends inside it gives the shorter piece.
QString ClsCampo::strExtraerValor(const QString& p_strRegistro, int32_t p_lngFila) const
{
    const int32_t inicio = lngPosicionInicial(p_lngFila);
    if (inicio <= 0 || inicio > p_strRegistro.size()) return QString();
    return p_strRegistro.mid(inicio - 1, lngLongRealCampo());
}

bool ClsCampo::booCumpleObligatorio(const QString& p_strValor) const
{
    // Only an empty text lacks a value; a field full of blanks passes.
    return !m_booObligatorio || !p_strValor.isEmpty();
}

// --- Types and file form ---------------------------------------------------

TipoFormateo ClsCampo::tipoFormateo() const
{
    // An unknown type is told on each call and then treated as text, so that the field can still
    // be written with its length.
    if (m_tipo) return m_tipo->formateo;
    util::cajaSimple("Tipo de campo desconocido '" + m_strTipoCampo + "'");
    return TipoFormateo::Texto;
}

QString ClsCampo::strTipoFormateo() const
{
    return ModTiposCampo::strClaveFormateo(tipoFormateo());
}

QString ClsCampo::strPrefijoTipo() const
{
    return m_tipo ? m_tipo->prefijo : QString();
}

QString ClsCampo::strSufijoTipo() const
{
    return m_tipo ? m_tipo->sufijo : QString();
}

bool ClsCampo::booEsImporte() const
{
    return m_tipo && ModTiposCampo::booEsImporte(m_tipo->formateo);
}

namespace {

// Trims only the blank character, and returns a view into the caller's text, which must outlive
// it.
QStringView recortarVista(QStringView t)
{
    qsizetype b = 0, e = t.size();
    while (b < e && t[b] == u' ') ++b;
    while (e > b && t[e - 1] == u' ') --e;
    return t.mid(b, e - b);
}

bool soloDigitos(QStringView t)
{
    // An empty text passes, so a caller that needs at least one digit tests for that itself.
    for (QChar c : t)
        if (!esDigito(c)) return false;
    return true;
}

// Leading (trailing) zeros dropped, the last (first) character kept.
QStringView sinCerosInicio(QStringView t)
{
    while (t.size() > 1 && t[0] == u'0') t = t.mid(1);
    return t;
}

// The mirror for decimals: "500" becomes "5" and "000" becomes "0". An empty text stays empty.
QStringView sinCerosFinal(QStringView t)
{
    while (t.size() > 1 && t[t.size() - 1] == u'0') t.chop(1);
    return t;
}

void agregarRepetido(QString& destino, qsizetype veces, QChar c)
{
    // A negative count would make resize cut characters already written to the record. The error
    // thrown instead is turned into a box by the callers.
    if (veces < 0) util::lanzar(rterr::InvalidArgument);
    destino.resize(destino.size() + veces, c);
}

} // namespace

// Writes the trimmed text from the left and fills up with blanks, or cuts it to the length. With
// length 5, "AB" gives "AB" and three blanks, and "ABCDEFG" gives "ABCDE". A cut is not reported
// as a refusal.
bool ClsCampo::textoEn(QString& destino, QStringView valor) const
{
    const int largo = m_intLongCampo;
    if (largo < 0) util::lanzar(rterr::InvalidArgument);
    const QStringView t = recortarVista(valor);
    if (t.size() < largo) {
        destino += t;
        agregarRepetido(destino, largo - t.size(), u' ');
    } else {
        destino += t.left(largo);
    }
    return true;
}

// Writes a whole number filled with zeros to exactly the defined length. With length 5, "0042"
// gives "00042" without sign and "-7" gives "-0007" with it. A value that does not fit or is not a
// number writes the zero fill and returns false.
bool ClsCampo::numeroEn(QString& destino, QStringView valor, TipoFormateo tipo) const
{
    const int largo = m_intLongCampo;
    const QStringView t = recortarVista(valor);
    // The fill keeps the width of a refused value, so the fields after it stay in place; the false
    // result lets the caller say that the value was not taken.
    auto relleno = [&](bool conSigno) {
        if (conSigno) {
            if (largo - 1 < 0) util::lanzar(rterr::InvalidArgument);
            destino += u'+';
            agregarRepetido(destino, largo - 1, u'0');
        } else {
            agregarRepetido(destino, largo, u'0');
        }
        return false;
    };
    if (tipo == TipoFormateo::Numero) {
        if (largo < 0) util::lanzar(rterr::InvalidArgument);
        // An empty value passes this test and comes out as all zeros, accepted.
        if (!soloDigitos(t)) return relleno(false);
        // Leading zeros are dropped before the length is compared, so "000123" still fits a field
        // of 3.
        const QStringView digitos = sinCerosInicio(t);
        if (digitos.size() > largo) return relleno(false);
        agregarRepetido(destino, largo - digitos.size(), u'0');
        destino += digitos;
        return true;
    }
    // One place is needed for the sign, so a length of 0 cannot be met.
    if (largo - 1 < 0) util::lanzar(rterr::InvalidArgument);
    QChar signo = u'+';
    QStringView digitos = t;
    // No value counts as +0 for the signed types.
    if (t.isEmpty()) {
        digitos = u"0";
    } else if (tipo == TipoFormateo::NumeroN && t[0] == u'N') {
        // For this type a leading "N" is another way to write the minus: with length 5, "N12"
        // becomes "-0012".
        signo = u'-';
        digitos = t.mid(1);
    } else if (esSigno(t[0])) {
        signo = t[0];
        digitos = t.mid(1);
    }
    // A sign followed by digits, at least one.
    if (digitos.isEmpty() || !soloDigitos(digitos)) return relleno(true);
    digitos = sinCerosInicio(digitos);
    // The sign takes one of the places: a field of 5 holds at most four digits.
    if (digitos.size() + 1 > largo) return relleno(true);
    destino += signo;
    agregarRepetido(destino, largo - 1 - digitos.size(), u'0');
    destino += digitos;
    return true;
}

// Writes a decimal in fixed places, without rounding. With length 10, 3 decimals, sign and point,
// "-12.5" leaves 10 - 3 - 1 - 1 = 5 whole places and gives "-00012.500". With length 6, 2
// decimals, no sign and no point, "1.5" gives "000150".
bool ClsCampo::decimalEn(QString& destino, QStringView valor, int16_t decimales, bool conSigno, bool sinPunto) const
{
    const int64_t enteros = int64_t(lngLongRealCampo()) - decimales - (conSigno ? 1 : 0) - (sinPunto ? 0 : 1);
    // Checked before anything is written: a length too short for the decimals, the sign and the
    // point is an error of the definition and not of the value.
    if (enteros < 0 || decimales < 0) util::lanzar(rterr::InvalidArgument);
    auto relleno = [&] {
        if (conSigno) destino += u'+';
        agregarRepetido(destino, enteros, u'0');
        if (!sinPunto) destino += u'.';
        agregarRepetido(destino, decimales, u'0');
        return false;
    };
    // An optional sign first, digits, and one "." (file forms always take
    // "." as the decimal point); blanks and anything else are refused.
    qsizetype i = 0;
    QChar signo;
    // At most one sign is taken, and only in the first place.
    if (!valor.isEmpty() && esSigno(valor[0])) signo = valor[i++];
    const qsizetype inicioEntera = i;
    while (i < valor.size() && esDigito(valor[i])) ++i;
    QStringView entera = valor.mid(inicioEntera, i - inicioEntera);
    QStringView decimal;
    if (i < valor.size() && valor[i] == u'.') {
        const qsizetype inicioDecimal = ++i;
        while (i < valor.size() && esDigito(valor[i])) ++i;
        decimal = valor.mid(inicioDecimal, i - inicioDecimal);
    }
    // Whatever stopped the scan before the end, such as a blank, a comma or a second point,
    // refuses the value. An empty value gets through and is written as zeros.
    if (i != valor.size()) return relleno();
    // Zeros that carry no value are removed from both ends first, so "0012.500" can fit where its
    // digits as written would not.
    entera = sinCerosInicio(entera);
    decimal = sinCerosFinal(decimal);
    // Nothing is rounded or cut.
    if (decimal.size() > decimales || entera.size() > enteros) return relleno();
    // An unsigned field has nowhere to show a minus, so the value is refused rather than stored as
    // positive; a plus is accepted and left out.
    if (!conSigno && signo == u'-') return relleno();
    if (conSigno) destino += signo.isNull() ? QChar(u'+') : signo;
    // Zeros go before the whole part and after the decimals, so the point, written or implied,
    // falls in the same place for each value.
    agregarRepetido(destino, enteros - entera.size(), u'0');
    destino += entera;
    if (!sinPunto) destino += u'.';
    destino += decimal;
    agregarRepetido(destino, decimales - decimal.size(), u'0');
    return true;
}

// Sends the value to the writer for its type and appends only the value part, without prefix or
// suffix. False means that a fill was written, or nothing at all if the definition could not be
// met.
bool ClsCampo::parteEn(QString& destino, QStringView valor, TipoFormateo tipo) const
{
    // The record may already hold earlier fields, so the length at entry is kept: on an error only
    // what this call added is taken away.
    const qsizetype inicio = destino.size();
    QString titulo;
    try {
        switch (tipo) {
        // The title is set before the call so that the handler below can name the conversion that
        // threw.
        case TipoFormateo::Texto: titulo = QStringLiteral("Formatear Valor Texto"); return textoEn(destino, valor);
        case TipoFormateo::Numero:
        case TipoFormateo::NumeroSigno: titulo = QStringLiteral("Formatear Valor Numerico"); return numeroEn(destino, valor, tipo);
        case TipoFormateo::NumeroN: titulo = QStringLiteral("Formatear Valor N"); return numeroEn(destino, valor, tipo);
        default: break;
        }
        titulo = QStringLiteral("Formatear Valor Decimal");
        switch (tipo) {
        case TipoFormateo::Dec3Signo: return decimalEn(destino, valor, 3, true, false);
        case TipoFormateo::Dec3: return decimalEn(destino, valor, 3, false, false);
        // The amounts in hundredths or thousandths are written without the point: 12.34 ends in
        // "1234".
        case TipoFormateo::Cent: return decimalEn(destino, valor, 2, false, true);
        case TipoFormateo::CentSigno: return decimalEn(destino, valor, 2, true, true);
        case TipoFormateo::Cent3: return decimalEn(destino, valor, 3, false, true);
        case TipoFormateo::Cent3Signo: return decimalEn(destino, valor, 3, true, true);
        default: return false;
        }
    } catch (...) {
        // A definition that cannot be met: no value part at all.
        destino.truncate(inicio);
        util::cajaError(std::current_exception(), titulo);
        return false;
    }
}

// Appends the complete field to p_strDestino: prefix, value part and suffix. A refused value is
// still appended as its fill, so the return value or p_strMensaje must be checked. The message is
// filled even when no box is wanted, for callers that show it themselves.
bool ClsCampo::AgregarValorFormateado(QString& p_strDestino, const QString& p_strValor, bool p_booMostrarMensaje,
                                      QString& p_strMensaje) const
{
    // Cleared on entry so that a text in it afterwards belongs to this call; BooAsignarValor
    // decides by that.
    p_strMensaje.clear();
    const QString limpio = sinSaltos(p_strValor);
    const QStringView valor = limpio;
    const TipoFormateo tipo = tipoFormateo();
    if (m_tipo) p_strDestino += m_tipo->prefijo;
    bool tomado = false;
    try {
        tomado = parteEn(p_strDestino, valor, tipo);
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("Formatear Valor"));
    }
    if (!tomado) {
        p_strMensaje = mensajeRechazo(tipo, valor.toString(), m_strNombreCampo);
        if (p_booMostrarMensaje) util::cajaInformacion(p_strMensaje, QStringLiteral("Formatear Valor Fichero"));
    }
    if (m_tipo) p_strDestino += m_tipo->sufijo;
    return tomado;
}

QString ClsCampo::strFormatearValor(const QString& p_strValor, bool p_booMostrarMensaje, QString& p_strMensaje) const
{
    QString texto;
    texto.reserve(lngLongRealCampo());
    AgregarValorFormateado(texto, p_strValor, p_booMostrarMensaje, p_strMensaje);
    return texto;
}

// This method and the ones that follow it give the value part alone for a type chosen by the
// caller, whatever the field's own type is; the length is still the field's.
bool ClsCampo::booFormatearValorTexto(const QString& p_strValor, QString& p_strParte) const
{
    p_strParte.clear();
    return parteEn(p_strParte, p_strValor, TipoFormateo::Texto);
}

bool ClsCampo::booFormatearValorNumerico(const QString& p_strValor, bool p_booConSigno, QString& p_strParte) const
{
    p_strParte.clear();
    return parteEn(p_strParte, p_strValor, p_booConSigno ? TipoFormateo::NumeroSigno : TipoFormateo::Numero);
}

bool ClsCampo::booFormatearValorN(const QString& p_strValor, QString& p_strParte) const
{
    p_strParte.clear();
    return parteEn(p_strParte, p_strValor, TipoFormateo::NumeroN);
}

bool ClsCampo::booFormatearValorDecimal(const QString& p_strValor, int16_t p_intDecimales, QString& p_strParte,
                                        bool p_booConSigno, bool p_booSinPunto) const
{
    p_strParte.clear();
    // Calls decimalEn directly because the number of decimals is free here, while parteEn has it
    // fixed for each type; so the clearing and the box on an error are repeated.
    try {
        return decimalEn(p_strParte, p_strValor, p_intDecimales, p_booConSigno, p_booSinPunto);
    } catch (...) {
        p_strParte.clear();
        util::cajaError(std::current_exception(), QStringLiteral("Formatear Valor Decimal"));
        return false;
    }
}

// Splits a number into sign, whole part and decimals with the separator given: "-12,50" with ","
// gives "-", "12" and "5". On false the parts hold what was read up to the refused character.
bool ClsCampo::booDescomponerNumero(const QString& p_strValor, const QString& p_strSeparador, QString& p_strSigno,
                                    QString& p_strEntera, QString& p_strDecimal)
{
    try {
        p_strSigno.clear();
        p_strEntera.clear();
        p_strDecimal.clear();
        bool error = false;
        bool enDecimales = false;
        // Stops at the first character that does not belong: a sign after the first place, a
        // second separator, or anything else. A separator text that is not exactly one character
        // never matches.
        for (qsizetype i = 0; i < p_strValor.size() && !error; ++i) {
            const QChar c = p_strValor[i];
            if (esDigito(c)) {
                (enDecimales ? p_strDecimal : p_strEntera) += c;
            } else if (esSigno(c)) {
                if (i == 0)
                    p_strSigno = c;
                else
                    error = true;
            } else if (p_strSeparador.size() == 1 && c == p_strSeparador[0] && !enDecimales) {
                enDecimales = true;
            } else {
                error = true;
            }
        }
        // The zeros are removed after the scan, when both parts are complete.
        p_strEntera = strQuitarCerosInicio(p_strEntera);
        p_strDecimal = strQuitarCerosFinal(p_strDecimal);
        return !error;
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("Descomponer Numero"));
        return false;
    }
}

// The last character is kept, so "000" gives "0" and not an empty text.
QString ClsCampo::strQuitarCerosInicio(const QString& p_strTexto)
{
    const QString texto = util::recortar(p_strTexto);
    qsizetype i = 0;
    while (i < texto.size() - 1 && texto[i] == u'0') ++i;
    return i == 0 ? texto : texto.mid(i);
}

QString ClsCampo::strQuitarCerosFinal(const QString& p_strTexto)
{
    const QString texto = util::recortar(p_strTexto);
    qsizetype fin = texto.size();
    while (fin > 1 && texto[fin - 1] == u'0') --fin;
    return fin == texto.size() ? texto : texto.left(fin);
}

// The default of a field with no value of its own, as the writers accept it. Text and the amounts
// without a point give an empty text, which decimalEn turns into zeros.
QString ClsCampo::ceroDelTipo(TipoFormateo tipo)
{
    switch (tipo) {
    case TipoFormateo::Numero: return QStringLiteral("0");
    case TipoFormateo::NumeroSigno:
    case TipoFormateo::NumeroN: return QStringLiteral("+0");
    case TipoFormateo::Dec3Signo: return QStringLiteral("+0.000");
    case TipoFormateo::Dec3: return QStringLiteral("0.000");
    default: return QString();
    }
}

QString ClsCampo::strValorPorDefecto() const
{
    try {
        // Prepared by booAsignarPropiedades for a known type; the rest of this method serves only
        // fields whose type is unknown.
        if (m_tipo) return m_strDefecto;
        // VAL_DEF is kept trimmed and upper-cased.
        if (!m_strCampoCiego.isEmpty() && m_strCampoCiego != QLatin1String("FILLER")) return m_strCampoCiego;
        // Shows the box for the unknown type through tipoFormateo and gives an empty text, as for
        // text fields.
        return ceroDelTipo(tipoFormateo());
    } catch (...) {
        util::cajaError(std::current_exception(), "Valor Defecto '" + m_strNombreCampo + "'");
        return QString();
    }
}

void ClsCampo::ObtenerListaTipos(Coleccion& p_Col)
{
    p_Col.clear();
    for (const QString& codigo : ModTiposCampo::listaCodigos()) p_Col.add(codigo);
}

// --- Attributes and content tests -------------------------------------------

void ClsCampo::ObtenerAtributosTipoVisor(Coleccion& p_colAtributos) const
{
    // Cuts the list at its commas. Each item is added under its own text as key, so that
    // booTieneAtributo can look it up.
    QString resto = util::mayusRecortado(m_strTipoVisor);
    for (;;) {
        const qsizetype coma = resto.indexOf(u',');
        // An item counts only when a comma closes it: "FILLER,OCULTO," gives two attributes, and
        // text after the last comma is not added.
        if (coma < 0) break;
        if (coma > 0) {
            const QString item = util::recortar(resto.left(coma));
            // A repeated attribute is told, and the first one stays.
            if (!item.isEmpty() && !p_colAtributos.add(item, item)) {
                util::cajaInformacion(common::runTimeErrorText(rterr::DuplicateKey) + kCrLf + m_strNombreCampo + "(" +
                                          m_strTipoVisor + "|" + item + ")",
                                      QStringLiteral("Obtener Atributos Tipo Visor"));
            }
        }
        resto = util::recortar(resto.mid(coma + 1));
    }
}

// A field can be imported unless its viewer type carries one of the three marks. An error answers
// no, so a doubtful field is left out.
bool ClsCampo::booImportable() const
{
    try {
        Coleccion atributos;
        ObtenerAtributosTipoVisor(atributos);
        const bool relleno = booTieneAtributo(atributos, QStringLiteral("FILLER"));
        const bool oculto = booTieneAtributo(atributos, QStringLiteral("OCULTO"));
        const bool ocultoImportacion = booTieneAtributo(atributos, QStringLiteral("IMPORTACION_OCULTO"));
        return !relleno && !oculto && !ocultoImportacion;
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("booImportable"));
        return false;
    }
}

bool ClsCampo::booTieneAtributo(const Coleccion& p_colAtributos, const QString& p_strAtributo)
{
    return p_colAtributos.contains(p_strAtributo);
}

bool ClsCampo::booSoloDigitos(const QString& p_strTexto)
{
    for (QChar c : p_strTexto)
        if (!esDigito(c)) return false;
    return true;
}

bool ClsCampo::booEsNumerico(const QString& p_strTexto)
{
    return booSoloDigitos(p_strTexto);
}

// Needs a sign and at least one digit: "+5" passes, "5" and "+" do not. This is the form in which
// numeroEn writes signed numbers.
bool ClsCampo::booNumeroConSigno(const QString& p_strTexto)
{
    if (p_strTexto.size() < 2 || !esSigno(p_strTexto[0])) return false;
    for (qsizetype i = 1; i < p_strTexto.size(); ++i)
        if (!esDigito(p_strTexto[i])) return false;
    return true;
}

// Accepts more than numeroEn writes: the first place may be "N", a sign, a blank or a digit, and
// the rest must be digits.
bool ClsCampo::booNumeroN(const QString& p_strTexto)
{
    if (p_strTexto.size() < 2) return false;
    const QChar primero = p_strTexto[0];
    if (!(primero == u'N' || esSigno(primero) || primero == u' ' || esDigito(primero))) return false;
    for (qsizetype i = 1; i < p_strTexto.size(); ++i)
        if (!esDigito(p_strTexto[i])) return false;
    return true;
}

// The point is placed by counting from the end. For "+12.345" and 3 decimals it is 7 - 3 = 4, so
// the first place must be a sign, the fourth the point, and the others digits.
bool ClsCampo::booDecimalConSigno(const QString& p_strTexto, int16_t p_intDecimales)
{
    const qsizetype punto = p_strTexto.size() - p_intDecimales;  // 1-based position of the point
    for (qsizetype i = 1; i <= p_strTexto.size(); ++i) {
        const QChar c = p_strTexto[i - 1];
        if (i == 1) {
            if (!esSigno(c)) return false;
        } else if (i == punto) {
            if (c != u'.') return false;
        } else if (!esDigito(c)) {
            return false;
        }
    }
    return true;
}

bool ClsCampo::booDecimalSinSigno(const QString& p_strTexto, int16_t p_intDecimales)
{
    // The same count from the end: in "12.345" the point must stand at 6 - 3 = 3.
    const qsizetype punto = p_strTexto.size() - p_intDecimales;
    for (qsizetype i = 1; i <= p_strTexto.size(); ++i) {
        const QChar c = p_strTexto[i - 1];
        if (i == punto) {
            if (c != u'.') return false;
        } else if (!esDigito(c)) {
            return false;
        }
    }
    return true;
}

// --- Record builds ----------------------------------------------------------

void ClsCampo::agregarValor(QString& destino, const QString& valor, bool fallo, NoEncontrado aviso,
                            bool probarObligatorio, bool* correcto) const
{
    // Common end of the builds. An empty value in a mandatory field is told and counts as a
    // failure; the defaults used as they are do not go through this test.
    if (probarObligatorio && !booCumpleObligatorio(valor)) {
        util::cajaInformacion(textoObligatorio(m_strNombreCampo), QStringLiteral("Carga Maestro"));
        fallo = true;
    }
    // A build that has its own "not found" text gets it shown here as a second box, also when the
    // failure was the missing mandatory value.
    if (fallo && aviso != NoEncontrado::Ninguno) {
        QString texto;
        switch (aviso) {
        case NoEncontrado::Propiedad:
            texto = "No se encuentra la propiedad '" + m_strPropiedad + "' en el objeto '" + m_strObjeto + "'.";
            break;
        case NoEncontrado::Contador:
            texto = "No se encuentra el contador '" + QString::number(m_lngContador) + "' en el objeto '" +
                    m_strObjeto + "'.";
            break;
        case NoEncontrado::Campo:
            texto = "No se encuentra el Campo '" + m_strNombreCampo + "' en el objeto '" + m_strObjeto + "'.";
            break;
        case NoEncontrado::Ninguno: break;
        }
        util::cajaInformacion(texto, QStringLiteral("Valor Fichero"));
    }
    QString mensaje;
    // The field is written even after a failure, with the default or the fill, so that the fields
    // after it keep their positions.
    const bool tomado = AgregarValorFormateado(destino, valor, true, mensaje);
    // The flag is only ever lowered. A caller sets it to true once, passes it through all the
    // fields of the record, and a single failure remains visible at the end.
    if (correcto && (fallo || !tomado)) *correcto = false;
}

void ClsCampo::AgregarValorFichero_PorObjetoyPropiedad(QString& p_strRegistro, const Coleccion& p_Datos,
                                                       bool* p_booCorrecto) const
{
    // Set before the search: if that throws, the assignment does not happen and the default is
    // what gets written.
    QString valor = strValorPorDefecto();
    // A field that carries no property takes its default as it is.
    if (m_strObjeto.isEmpty() && m_strPropiedad.isEmpty())
        return agregarValor(p_strRegistro, valor, false, NoEncontrado::Ninguno, false, p_booCorrecto);
    bool fallo = false;
    try {
        const ColeccionPtr objeto = util::coleccionDe(p_Datos.item(m_strObjeto));
        // A value under the object's name that is not a collection ends in the same way as a
        // missing property.
        if (!objeto) util::lanzar(rterr::TypeMismatch);
        valor = util::textoDeValor(objeto->item(m_strPropiedad));
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("Valor Fichero"));
        fallo = true;
    }
    agregarValor(p_strRegistro, valor, fallo, NoEncontrado::Propiedad, true, p_booCorrecto);
}

// p_vntEncontrado lets a caller that has already looked up the counter pass the value in; when it
// is null the value is searched under the "K_" key.
void ClsCampo::AgregarValorFichero_PorContador(QString& p_strRegistro, const Coleccion& p_Datos,
                                               bool* p_booCorrecto, const QVariant* p_vntEncontrado) const
{
    QString valor = strValorPorDefecto();
    // A field without a counter takes its default as it is.
    if (m_lngContador == 0)
        return agregarValor(p_strRegistro, valor, false, NoEncontrado::Ninguno, false, p_booCorrecto);
    bool fallo = false;
    const QVariant* encontrado = p_vntEncontrado ? p_vntEncontrado : p_Datos.find(m_strClaveContador);
    if (encontrado) {
        try {
            valor = util::textoDeValor(*encontrado);
        } catch (...) {
            // No box here, because agregarValor shows the one for a counter not found.
            fallo = true;
        }
    } else {
        fallo = true;
    }
    agregarValor(p_strRegistro, valor, fallo, NoEncontrado::Contador, true, p_booCorrecto);
}

void ClsCampo::AgregarValorFichero_Col(QString& p_strRegistro, const Coleccion& p_Datos, int16_t p_intPosicion,
                                       bool* p_booCorrecto) const
{
    QString valor = strValorPorDefecto();
    // A position with no value keeps the default and is not a failure in itself, but an empty
    // default in a mandatory field is.
    if (const QVariant* encontrado = p_Datos.findAt(p_intPosicion)) {
        try {
            valor = util::textoDeValor(*encontrado);
        } catch (...) {
            // A positional value has no message of its own when it cannot be
            // read, but the record is not to be used.
            if (p_booCorrecto) *p_booCorrecto = false;
        }
    }
    agregarValor(p_strRegistro, valor, false, NoEncontrado::Ninguno, true, p_booCorrecto);
}

void ClsCampo::AgregarValorFichero_ValDefect(QString& p_strRegistro, bool* p_booCorrecto) const
{
    // The default is written without the mandatory test, so a mandatory field without a default
    // does not lower the flag by being empty.
    agregarValor(p_strRegistro, strValorPorDefecto(), false, NoEncontrado::Ninguno, false, p_booCorrecto);
}

void ClsCampo::AgregarValorFichero_PorNombre(QString& p_strRegistro, const Coleccion& p_colFila,
                                             bool* p_booCorrecto) const
{
    QString valor = strValorPorDefecto();
    bool fallo = false;
    // An empty row means that no values were given, and the default is used; in a row with values,
    // a missing name is a failure.
    if (!p_colFila.isEmpty()) {
        try {
            // The name is searched without regard to letter case, since m_strNombreCampo is kept
            // in capitals and the row's keys may not be.
            const QVariant* encontrado = util::buscarSinMayusculas(p_colFila, util::recortar(m_strNombreCampo));
            if (!encontrado) util::lanzar(rterr::InvalidArgument);
            valor = util::textoDeValor(*encontrado);
        } catch (...) {
            util::cajaError(std::current_exception(), QStringLiteral("Valor Fichero"));
            fallo = true;
        }
    }
    agregarValor(p_strRegistro, valor, fallo, NoEncontrado::Campo, true, p_booCorrecto);
}

// This form and the next ones return the field alone: they start from an empty text and call the
// appending form, so both give the same characters.
QString ClsCampo::strValorFichero_PorObjetoyPropiedad(const Coleccion& p_Datos, bool* p_booCorrecto) const
{
    QString texto;
    AgregarValorFichero_PorObjetoyPropiedad(texto, p_Datos, p_booCorrecto);
    return texto;
}

QString ClsCampo::strValorFichero_PorContador(const Coleccion& p_Datos, bool* p_booCorrecto) const
{
    QString texto;
    AgregarValorFichero_PorContador(texto, p_Datos, p_booCorrecto);
    return texto;
}

QString ClsCampo::strValorFichero_Col(const Coleccion& p_Datos, int16_t p_intPosicion, bool* p_booCorrecto) const
{
    QString texto;
    AgregarValorFichero_Col(texto, p_Datos, p_intPosicion, p_booCorrecto);
    return texto;
}

QString ClsCampo::strValorFichero_ValDefect(bool* p_booCorrecto) const
{
    QString texto;
    AgregarValorFichero_ValDefect(texto, p_booCorrecto);
    return texto;
}

QString ClsCampo::strValorFichero_PorNombre(const Coleccion& p_colFila, bool* p_booCorrecto) const
{
    QString texto;
    AgregarValorFichero_PorNombre(texto, p_colFila, p_booCorrecto);
    return texto;
}

// --- Taking records apart ---------------------------------------------------

void ClsCampo::AgregarObjetoMaestro(Coleccion& p_Maestro) const
{
    // The first field of an object creates its collection and later ones find it there, so several
    // fields gather their properties in one place.
    if (p_Maestro.contains(m_strObjeto)) return;
    ColeccionPtr objeto = common::newColeccion();
    objeto->reserve(m_lngCamposDelObjeto);
    p_Maestro.add(QVariant::fromValue(std::move(objeto)), m_strObjeto);
}

// Takes the field out of a record into the master in the layout asked for: MAO makes a collection
// per object with its properties as keys, MAP a plain list of object, property and value, and MAC
// a flat list by counter. Fields without an object, property or counter are passed over with true,
// and so is another code.
bool ClsCampo::booCargar_Maestro(const QString& p_strRegistro, int16_t p_intFila, Coleccion& p_Maestro,
                                 const QString& p_strCodigo, CacheObjetoMaestro* p_cache) const
{
    try {
        const bool conObjeto = !m_strObjeto.isEmpty() && !m_strPropiedad.isEmpty();
        if (p_strCodigo == QLatin1String("MAO")) {
            if (!conObjeto) return true;
            Coleccion* objeto = nullptr;
            // Consecutive fields often belong to the same object, and the cache spares the search.
            // Both the master and the object name must match, or the value would go into another
            // collection.
            if (p_cache && p_cache->maestro == &p_Maestro && p_cache->objeto == m_strObjeto) {
                objeto = p_cache->coleccion;
            } else {
                AgregarObjetoMaestro(p_Maestro);
                objeto = util::coleccionDe(p_Maestro.item(m_strObjeto)).get();
                if (!objeto) util::lanzar(rterr::TypeMismatch);
                // The cache keeps a plain pointer, which is valid only while the master holds that
                // collection: it must not be used after the object is removed or the master is
                // emptied.
                if (p_cache) *p_cache = CacheObjetoMaestro{&p_Maestro, m_strObjeto, objeto};
            }
            if (!objeto->add(strExtraerValor(p_strRegistro, p_intFila), m_strPropiedad))
                util::lanzar(rterr::DuplicateKey);
        } else if (p_strCodigo == QLatin1String("MAP")) {
            if (!conObjeto) return true;
            ColeccionPtr terna = common::newColeccion();
            terna->add(m_strObjeto, QStringLiteral("OBJETO"));
            terna->add(m_strPropiedad, QStringLiteral("PROPIEDAD"));
            terna->add(strExtraerValor(p_strRegistro, p_intFila), QStringLiteral("VALOR"));
            // Added without a key, so the same property may appear several times, which MAO
            // refuses as a duplicate.
            p_Maestro.add(QVariant::fromValue(terna));
        } else if (p_strCodigo == QLatin1String("MAC")) {
            if (m_lngContador == 0) return true;
            // Two fields with the same counter, or a second load into the same master, collide
            // here: the box is shown and the first value stays.
            if (!p_Maestro.add(strExtraerValor(p_strRegistro, p_intFila), m_strClaveContador))
                util::lanzar(rterr::DuplicateKey);
        }
        return true;
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("Carga Maestro"));
        return false;
    }
}

// Adds the value without a key, so its place in p_Datos depends on the order in which the fields
// are visited. A mandatory field without a value adds nothing.
bool ClsCampo::booLlenarColeccion(const QString& p_strRegistro, int16_t p_intFila, Coleccion& p_Datos) const
{
    try {
        const QString valor = strExtraerValor(p_strRegistro, p_intFila);
        if (!booCumpleObligatorio(valor)) {
            util::cajaInformacion(textoObligatorio(m_strNombreCampo), QStringLiteral("Carga Maestro"));
            return false;
        }
        p_Datos.add(valor);
        return true;
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("Llenar_COL"));
        return false;
    }
}

bool ClsCampo::booFTO_CamposValoresCOL(const QString& p_strRegistro, int16_t p_intFila, Coleccion& p_Datos) const
{
    try {
        const QString valor = strExtraerValor(p_strRegistro, p_intFila);
        if (!booCumpleObligatorio(valor)) {
            util::cajaInformacion(textoObligatorio(m_strNombreCampo), QStringLiteral("Carga Maestro Campos Valores"));
            return false;
        }
        // The row number is joined to the name so that the rows of a table can be told apart:
        // IMPORTE in row 3 becomes IMPORTE3. Row 0, for a field outside a table, leaves the name
        // as it is.
        const QString nombre = p_intFila != 0 ? m_strNombreCampo + QString::number(p_intFila) : m_strNombreCampo;
        ColeccionPtr par = common::newColeccion();
        par->add(nombre, QStringLiteral("CAMPO"));
        par->add(valor, QStringLiteral("VALOR"));
        p_Datos.add(QVariant::fromValue(par));
        return true;
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("FTO CamposValoresCOL"));
        return false;
    }
}

// Replaces the field inside p_strRegistro. The new text is put together apart and assigned at the
// end, so a refused value or an error leaves the record as it was.
bool ClsCampo::BooAsignarValor(QString& p_strRegistro, const QString& p_strValor, int16_t p_intFila,
                               bool p_booMostrarMensajeError, QString& p_strMensajeError) const
{
    try {
        const int32_t inicio = lngPosicionInicial(p_intFila);
        if (inicio <= 0) {
            if (m_booEnTabla) return false;  // the row was refused with its own box
            util::lanzar(rterr::InvalidArgument);
        }
        // First position after the field: with a start of 5 and a width of 3 it is 8, so the first
        // 4 characters are kept, the new value follows, and the rest goes on from position 8.
        const int32_t fin = inicio + lngLongRealCampo();
        const QString valor = strFormatearValor(p_strValor, p_booMostrarMensajeError, p_strMensajeError);
        // A refused value would put the type's fill where the old value
        // stood: the record keeps what it had.
        if (!p_strMensajeError.isEmpty()) return false;
        QString registro = p_strRegistro.left(inicio - 1);
        registro += valor;
        // A record that ends at the field or before has nothing to carry over.
        if (p_strRegistro.size() >= fin) registro += QStringView(p_strRegistro).mid(fin - 1);
        p_strRegistro = registro;
        return true;
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("Asignar Valor"));
        return false;
    }
}

// Adds the line of this property to the list. p_strUltimoObjeto travels from call to call, so the
// heading appears once for each run of fields of the same object. The listing also takes the first
// entry out of the object's collection, so the master is not whole afterwards.
bool ClsCampo::booLstbox_Maestro(Coleccion& p_Maestro, Coleccion& p_colList, QString& p_strUltimoObjeto) const
{
    if (m_strObjeto.isEmpty() || m_strPropiedad.isEmpty()) return true;
    bool correcto = true;
    if (m_strObjeto != p_strUltimoObjeto) {
        p_colList.add(QStringLiteral(" "));
        p_colList.add("    Objeto: " + m_strObjeto);
        p_colList.add(QStringLiteral(" "));
        p_strUltimoObjeto = m_strObjeto;
    }
    // An empty master is told, but the result stays true; the heading has already been added by
    // then.
    if (p_Maestro.isEmpty()) {
        util::cajaInformacion(QStringLiteral("La colección esta incompleta ,faltan datos"),
                              QStringLiteral("Carga de Listbox"));
        return true;
    }
    ColeccionPtr objeto;
    try {
        objeto = util::coleccionDe(p_Maestro.item(m_strObjeto));
        if (!objeto) util::lanzar(rterr::TypeMismatch);
        const QString valor = util::textoDeValor(objeto->item(m_strPropiedad));
        p_colList.add("    Propiedad  " + m_strPropiedad + " " + valor);
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("Carga de Listbox"));
        correcto = false;
    }
    // The listing consumes what it listed.
    if (objeto) objeto->remove(1);
    return correcto;
}

// --- Verification -----------------------------------------------------------

void ClsCampo::agregarHallazgo(Coleccion& errores, clsInformeErrores* informe, int32_t fila, const QString& texto,
                               const QString& valorNota, int32_t tipoNota, const QString& textoNota) const
{
    // The plain text goes to p_Errores in any case; the note with its kind is added only when a
    // report was passed.
    errores.add(texto);
    if (informe) informe->AgregarNota(*this, fila, valorNota, tipoNota, textoNota, QStringLiteral("@"));
}

// Checks one field of a record already built: mandatory value, prefix, suffix and content. It does
// not stop at the first finding, so one field can add several. True means no findings; an error
// during the check also gives false.
bool ClsCampo::booVerificarRegistro(const QString& p_strRegistro, int32_t p_lngFila, Coleccion& p_Errores,
                                    clsInformeErrores* p_objInforme, bool p_booValidarNum) const
{
    bool sinHallazgos = true;
    try {
        const QString bruto = strExtraerValor(p_strRegistro, p_lngFila);
        // Only a finding names the field's position in words.
        const int32_t posicion = lngPosicionInicial(p_lngFila);
        const auto inicio = [posicion] { return QString::number(posicion); };
        if (!booCumpleObligatorio(bruto)) {
            agregarHallazgo(p_Errores, p_objInforme, p_lngFila,
                            "El campo " + m_strNombreCampo + "es obligatorio." + " " + "No tiene valor.", bruto, 1,
                            QStringLiteral("Falta dato obligatorio"));
            sinHallazgos = false;
        }
        const QString prefijo = strPrefijoTipo();
        const QString sufijo = strSufijoTipo();
        const QString partePrefijo = prefijo.isEmpty() ? QString() : bruto.left(prefijo.size());
        const QString parteSufijo = sufijo.isEmpty() ? QString() : bruto.right(sufijo.size());
        // The content checks look only at the part between the prefix and the suffix.
        const QString valor = bruto.mid(prefijo.size(), m_intLongCampo);
        if (partePrefijo != prefijo) {
            agregarHallazgo(p_Errores, p_objInforme, p_lngFila,
                            "El prefijo de campo no es correcto " + m_strNombreCampo + " " + inicio(), valor, 3,
                            QStringLiteral("El prefijo del campo no es correcto"));
            sinHallazgos = false;
        }
        if (parteSufijo != sufijo) {
            agregarHallazgo(p_Errores, p_objInforme, p_lngFila,
                            "El sufijo de campo no es correcto " + m_strNombreCampo + " " + inicio(), valor, 3,
                            QStringLiteral("El sufijo del campo no es correcto"));
            sinHallazgos = false;
        }
        // These three helpers add the finding for their kind of number and lower sinHallazgos.
        // They capture by reference, so they work on the value of this call.
        auto digitos = [&] {
            if (booSoloDigitos(valor)) return;
            agregarHallazgo(p_Errores, p_objInforme, p_lngFila,
                            "Contenido Alfanumerico en un Campo numérico " + m_strNombreCampo + " " + inicio(), valor, 2,
                            QStringLiteral("Contenido incorrecto en campo numérico"));
            sinHallazgos = false;
        };
        auto conSigno = [&](bool correctoContenido) {
            if (correctoContenido) return;
            agregarHallazgo(p_Errores, p_objInforme, p_lngFila,
                            "Contenido Erroneo en un Campo numérico con signo" + m_strNombreCampo + " " + inicio(), valor,
                            2, QStringLiteral("Contenido incorrecto en campo numérico con signo"));
            sinHallazgos = false;
        };
        auto tresDecimales = [&](bool correctoContenido, const QString& textoNota) {
            if (correctoContenido) return;
            agregarHallazgo(p_Errores, p_objInforme, p_lngFila,
                            "Contenido Erroneo en un Campo numérico con 3 decimales" + m_strNombreCampo + " " + inicio(),
                            valor, 2, textoNota);
            sinHallazgos = false;
        };
        switch (tipoFormateo()) {
        case TipoFormateo::Numero:
            // Plain "NUM" only when asked; the marker types always.
            if (p_booValidarNum || !prefijo.isEmpty()) digitos();
            break;
        // The signed checks need at least two characters, so a field cut short by the end of the
        // record is a finding here, while an empty one passes the check for digits.
        case TipoFormateo::NumeroSigno: conSigno(booNumeroConSigno(valor)); break;
        case TipoFormateo::NumeroN: conSigno(booNumeroN(valor)); break;
        case TipoFormateo::Dec3Signo:
            tresDecimales(booDecimalConSigno(valor, 3),
                          QStringLiteral("Contenido incorrecto en campo numérico con 3 decimales"));
            break;
        case TipoFormateo::Dec3:
            tresDecimales(booDecimalSinSigno(valor, 3),
                          QStringLiteral("Contenido incorrecto en campo numérico con 3 decimales sin signo"));
            break;
        // Amounts in hundredths or thousandths: digits, with the sign first
        // for the signed types, like the whole numbers they are written as.
        case TipoFormateo::Cent:
        case TipoFormateo::Cent3: digitos(); break;
        case TipoFormateo::CentSigno:
        case TipoFormateo::Cent3Signo: conSigno(booNumeroConSigno(valor)); break;
        case TipoFormateo::Texto: break;
        }
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("Verificar Registro_Campo"));
        return false;
    }
    return sinHallazgos;
}

// --- Listings -----------------------------------------------------------------

void ClsCampo::PropiedadesGrid(Coleccion& p_Lista) const
{
    try {
        const QString tab = QStringLiteral("\t");
        // A line separated by tabs: whoever shows it depends on the order of the columns, so a new
        // one in the middle moves those after it. A counter of 0 is shown as "-", since it means
        // that the field has none.
        QString fila = (m_lngContador == 0 ? QStringLiteral("-") : QString::number(m_lngContador));
        fila += tab + m_strNombreCampo;
        fila += tab + m_strTipoCampo;
        fila += tab + QString::number(m_intLongCampo);
        fila += tab + m_strCampoCiego;
        fila += tab + (m_booDefineTipo ? QStringLiteral("S") : QStringLiteral(" "));
        fila += tab + m_strCampoDescripcion;
        fila += tab + (m_booObligatorio ? QStringLiteral("S") : QStringLiteral(" "));
        fila += tab + m_strObjeto;
        fila += tab + m_strPropiedad;
        fila += tab + m_strTipoVisor;
        p_Lista.add(fila);
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("Propiedades Grid"));
    }
}

// The entries are added without keys, so a reader finds them by position: twelve in a fixed order,
// with the defined length both fourth and eleventh. If an error cuts the method short, the entries
// added before it remain.
void ClsCampo::ObtenerDatosCampo(int16_t p_intNumero, int32_t p_lngFila, Coleccion& p_colEntrada) const
{
    try {
        const int32_t inicio = lngPosicionInicial(p_lngFila);
        p_colEntrada.add(QVariant::fromValue<qint16>(p_intNumero));
        p_colEntrada.add(QVariant::fromValue<qint32>(inicio));
        // The last character is included: a field of 3 that starts at 5 ends at 7.
        p_colEntrada.add(QVariant::fromValue<qint32>(inicio + lngLongRealCampo() - 1));
        p_colEntrada.add(QVariant::fromValue<qint16>(m_intLongCampo));
        p_colEntrada.add(m_strTipoCampo);
        p_colEntrada.add(strValorPorDefecto());
        p_colEntrada.add(m_strNombreCampo);
        p_colEntrada.add(m_strCampoDescripcion);
        p_colEntrada.add(m_booObligatorio);
        p_colEntrada.add(m_booDefineTipo);
        p_colEntrada.add(QVariant::fromValue<qint16>(m_intLongCampo));
        p_colEntrada.add(m_strTipoVisor);
    } catch (...) {
        // A field's entry passes its failures over.
    }
}

QString ClsCampo::strLineaInforme(int16_t p_intNumero, int32_t p_lngFila) const
{
    using ModFunction::strFijarLongitudNumero;
    using ModFunction::strFijarLongitudTexto;
    // For a refused row this is 0, after the box, and the line is still written with it.
    const int32_t inicio = lngPosicionInicial(p_lngFila);
    const QString blanco = QStringLiteral(" ");
    // Columns of fixed width: five numbers of 5 places divided by blanks, then texts of 5, 10 and
    // 40 that follow one another without a blank between them. The heading of the listing has to
    // use the same widths.
    return strFijarLongitudNumero(p_intNumero, 5) + blanco + strFijarLongitudNumero(inicio, 5) + blanco +
           strFijarLongitudNumero(inicio + lngLongRealCampo() - 1, 5) + blanco +
           strFijarLongitudNumero(m_intLongCampo, 5) + blanco + strFijarLongitudNumero(m_lngContador, 5) + blanco +
           strFijarLongitudTexto(5, m_strTipoCampo, true) + strFijarLongitudTexto(10, strValorPorDefecto(), true) +
           strFijarLongitudTexto(40, m_strNombreCampo, true);
}

void ClsCampo::ObtenerInforme(int32_t p_lngFila, Coleccion& p_Datos, int16_t p_intNumero) const
{
    try {
        p_Datos.add(strLineaInforme(p_intNumero, p_lngFila));
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("Obtener Informe"));
    }
}

} // namespace formats
