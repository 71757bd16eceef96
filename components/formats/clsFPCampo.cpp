/*
 * Keeps one field of a custom record format: it saves and loads the field's definition, cuts its
 * value out of a record, validates values and fits them to the field's width for output. Positions
 * count from 1. Most work runs in steps of a StepTrap, so a failure shows up as false or an empty
 * text rather than as an exception to the caller. The type decides the treatment: NUM and TXT have
 * rules of their own, and any other type goes without checks or padding.
 */
#include "clsFPCampo.h"

#include "ModFormatoPersonalizado.h"
#include "ModUtilidades.h"

#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "common/VbVariant.h"

namespace formats {

namespace fp = ModFormatoPersonalizado;
using common::rterr::InvalidArgument;

namespace {

// Types are compared exactly with these, so "num" is neither of them.
const QString kNum = QStringLiteral("NUM");
const QString kTxt = QStringLiteral("TXT");

} // namespace

// booGuardar and booCargar both find their section through this name; changing its form would
// leave definitions already saved out of reach.
QString clsFPCampo::strClaveCampoINI(const QString& p_strClaveFormato, int32_t p_lngNumero) const
{
    return p_strClaveFormato + QStringLiteral("_Campo") + fp::strNumero00(p_lngNumero);
}

// The last position is inclusive: start 5 and length 3 end at 7. The sum is made in 64 bits, and a
// result that does not fit in 32 becomes 0.
int32_t clsFPCampo::lngPosicionFinal() const
{
    const int64_t fin = int64_t(m_lngPosicionInicial) + m_lnglongitud - 1;
    return fin > INT32_MAX || fin < INT32_MIN ? 0 : int32_t(fin);
}

bool clsFPCampo::booGuardar(const QString& p_strFichero, const QString& p_strClaveFormato, int32_t p_lngNumero) const
{
    common::StepTrap trap(QStringLiteral("Guardar campo de formato personalizado"));
    // Every key is written even after one failed; the cause is nearly always
    // the file itself, so only the first failure is shown.
    common::StepTrap silencioso = common::StepTrap::silent();
    const QString seccion = strClaveCampoINI(p_strClaveFormato, p_lngNumero);
    // These key names must match the ones booCargar reads.
    const std::pair<const char*, QString> claves[] = {
        {"NOMBRE", m_strNombre},
        {"OBLIGATORIO", fp::strFlag(m_booObligatorio)},
        {"CLAVE", fp::strFlag(m_booClave)},
        {"DES_CAS", m_strDescripcionCAS},
        {"DES_EUS", m_strDescripcionEUS},
        {"TIPO", m_strTipo},
        {"P_INICIAL", QString::number(m_lngPosicionInicial)},
        {"LONGITUD", QString::number(m_lnglongitud)},
        {"LMAX", QString::number(m_lngLongitudMaxima)},
        {"VDEF", m_strValorDefecto},
        {"IMPORTABLE", fp::strFlag(m_booImportable)},
        {"MODIFICABLE", fp::strFlag(m_booModificable)},
        {"TAG", m_strTag},
        {"CONTADOR", QString::number(m_lngContador)},
    };
    for (const auto& par : claves) {
        common::StepTrap& t = trap.failed() ? silencioso : trap;
        t.step([&] { fp::Escribir(p_strFichero, seccion, QString::fromLatin1(par.first), par.second); });
    }
    // The silent trap needs no check, as it takes over only once this one has failed.
    return !trap.failed();
}

bool clsFPCampo::booCargar(const QString& p_strFichero, const QString& p_strClaveFormatoINI, int32_t p_lngNumero)
{
    common::StepTrap trap(QStringLiteral("Cargar campo de formato personalizado"));
    const QString seccion = strClaveCampoINI(p_strClaveFormatoINI, p_lngNumero);
    auto leer = [&](const char* clave, const char* defecto) {
        return fp::strLeer(p_strFichero, seccion, QString::fromLatin1(clave), QString::fromLatin1(defecto));
    };
    // Each member is read in its own step, so one bad value does not stop the rest. After a false
    // result the object may hold a mixture of new and earlier values.
    trap.step([&] { m_strNombre = leer("NOMBRE", ""); });
    trap.step([&] { m_booObligatorio = fp::booFlag(leer("OBLIGATORIO", "N")); });
    trap.step([&] { m_booClave = fp::booFlag(leer("CLAVE", "N")); });
    trap.step([&] { m_strDescripcionCAS = leer("DES_CAS", ""); });
    trap.step([&] { m_strDescripcionEUS = leer("DES_EUS", "@"); });
    trap.step([&] { m_strTipo = leer("TIPO", "TXT"); });
    trap.step([&] { m_lngPosicionInicial = fp::lngEntero(leer("P_INICIAL", "0")); });
    trap.step([&] { m_lnglongitud = fp::lngEntero(leer("LONGITUD", "0")); });
    trap.step([&] { m_lngLongitudMaxima = fp::lngEntero(leer("LMAX", "0")); });
    trap.step([&] { m_strValorDefecto = leer("VDEF", ""); });
    trap.step([&] { m_booImportable = fp::booFlag(leer("IMPORTABLE", "S")); });
    trap.step([&] { m_booModificable = fp::booFlag(leer("MODIFICABLE", "S")); });
    trap.step([&] { m_strTag = leer("TAG", ""); });
    // The counter is read leniently: its leading number, 0 without one.
    trap.step([&] { m_lngContador = common::CLng(common::Val(leer("CONTADOR", ""))); });
    // This must follow the reading of TIPO and VDEF, because the type chooses the normal form: a
    // NUM default of "007" becomes "7" and a TXT default is trimmed and upper-cased. With any
    // other type the default ends up empty.
    trap.step([&] { m_strValorDefecto = strValorClave(m_strValorDefecto); });
    if (trap.failed()) return false;
    // A record is built as one text of its full length: a length beyond what
    // a record line can hold would ask for gigabytes.
    const int64_t fin = int64_t(m_lngPosicionInicial) + m_lnglongitud - 1;
    // The end is tested as well as the start and the length, since two values within the limit can
    // together pass it: a field of length 2 starting at the last position ends one beyond. Only
    // the upper side is tested; zero and negative numbers load.
    if (m_lngPosicionInicial > kLongitudMaximaRegistro || m_lnglongitud > kLongitudMaximaRegistro ||
        m_lngLongitudMaxima > kLongitudMaximaRegistro || fin > kLongitudMaximaRegistro) {
        util::cajaInformacion("El campo '" + m_strNombre + "' de la sección '" + seccion +
                                  "' pasa de la posición " + QString::number(kLongitudMaximaRegistro) +
                                  ", la última de un registro: empieza en " + QString::number(m_lngPosicionInicial) +
                                  " y tiene longitud " + QString::number(m_lnglongitud) + " (máxima " +
                                  QString::number(m_lngLongitudMaxima) + ").",
                              QStringLiteral("Cargar campo de formato personalizado"));
        return false;
    }
    return true;
}

QString clsFPCampo::strExtraerValor(const QString& p_strRegistro) const
{
    common::StepTrap trap("Extraer Valor del Campo '" + m_strNombre + "'.");
    QString valor;
    trap.step([&] {
        // A field without a valid place, or one starting after the end of the record, gives an
        // empty text. A record that ends inside the field gives what there is: start 3 and length
        // 4 on "ABCDE" yield "CDE".
        if (m_lnglongitud <= 0 || m_lngPosicionInicial <= 0 || p_strRegistro.size() < m_lngPosicionInicial) return;
        valor = p_strRegistro.mid(m_lngPosicionInicial - 1, m_lnglongitud);
    });
    return valor;
}

QString clsFPCampo::strValorClave(const QString& p_strValor) const
{
    // The braces matter: with parentheses this line would declare a function instead of a trap.
    common::StepTrap trap{QString()};
    QString clave;
    trap.step([&] {
        if (m_strTipo == kNum)
            clave = common::trimBlanks(common::vb::doubleText(common::Val(p_strValor)));
        else if (m_strTipo == kTxt)
            clave = common::trimBlanks(p_strValor).toUpper();
    });
    return clave;
}

// Stops at the first character that is not an ASCII digit, leaving the digits before it in
// p_strDigitos: "12A4" returns false with "12". Signs and points are refused too. An empty text
// returns true with p_booTodoCeros set, so it counts the same as "000".
bool clsFPCampo::booComprobarValorNumerico(const QString& p_strValor, QString& p_strDigitos, bool& p_booTodoCeros)
{
    p_strDigitos.clear();
    p_booTodoCeros = true;
    for (const QChar c : p_strValor) {
        if (c < u'0' || c > u'9') return false;
        p_strDigitos += c;
        if (c != u'0') p_booTodoCeros = false;
    }
    return true;
}

bool clsFPCampo::booValidar(const QString& p_strValor, bool& p_booErrorObligatorio, bool& p_booErrorTipo) const
{
    p_booErrorObligatorio = false;
    p_booErrorTipo = false;
    bool vacio = false;
    if (m_strTipo == kNum) {
        QString digitos;
        p_booErrorTipo = !booComprobarValorNumerico(p_strValor, digitos, vacio);
    } else if (m_strTipo == kTxt) {
        vacio = p_strValor.isEmpty();
    }
    // For NUM a value of zeros only counts as missing, so "000" fails in a mandatory field. For
    // TXT only the empty text does; blanks pass. Both errors can be set at once, as with "A5" in a
    // mandatory NUM field, where no digit comes before the letter.
    p_booErrorObligatorio = m_booObligatorio && vacio;
    return !p_booErrorObligatorio && !p_booErrorTipo;
}

QString clsFPCampo::strValorEnColeccion(const common::Coleccion& p_colValores) const
{
    // The lookup uses the field name trimmed and upper-cased. A value that is absent gives an
    // empty text, which a NUM field then turns into zeros on output.
    const QVariant* valor = p_colValores.find(util::mayusRecortado(m_strNombre));
    return valor ? common::vb::CStr(*valor) : QString();
}

QString clsFPCampo::strObtenerValorSalida(const common::Coleccion& p_colValores) const
{
    common::StepTrap trap(QStringLiteral("Obtener Valor Salida"));
    QString valor;
    trap.step([&] {
        valor = common::trimBlanks(strValorEnColeccion(p_colValores));
        QString digitos;
        bool ceros = false;
        if (m_strTipo == kNum && !booComprobarValorNumerico(valor, digitos, ceros)) {
            util::cajaInformacion("Intenta asignar un valor no numérico '" + valor + "' al campo '" + m_strNombre +
                                      "'.\r\nEl valor que será asignado será: '" + digitos + "'",
                                  QStringLiteral("Fichero con Formato Personalizado"));
            // Output goes on with the leading digits after the notice, so "12A4" in a NUM field of
            // length 6 is written as "000012".
            valor = digitos;
        }
        // Values of other types leave here at whatever length they have.
        if (m_strTipo != kNum && m_strTipo != kTxt) return;
        const int64_t diferencia = int64_t(m_lnglongitud) - valor.size();
        if (diferencia > 0) {
            valor = m_strTipo == kNum ? QString(qsizetype(diferencia), u'0') + valor
                                      : valor + QString(qsizetype(diferencia), u' ');
        } else if (diferencia < 0) {
            // QString's right and left return the whole text for a negative count, so the bad
            // length is raised as an error here and the result becomes empty.
            if (m_lnglongitud < 0) util::lanzar(InvalidArgument);
            // Numbers lose digits from the left and texts lose characters from the right: at
            // length 3, "12345" becomes "345" and "ABCDE" becomes "ABC".
            valor = m_strTipo == kNum ? valor.right(m_lnglongitud) : valor.left(m_lnglongitud);
        }
    });
    // A step that fails midway may leave an unfitted value behind, which must not reach a record.
    return trap.failed() ? QString() : valor;
}

void clsFPCampo::ObtenerDatosCampo(common::Coleccion& p_colValores) const
{
    common::StepTrap trap(QStringLiteral("Obtener Datos Campo"));
    // The items are added without keys, so a reader can tell them apart only by their order. The
    // last one is an empty text for an importable field, which keeps its place filled.
    const QVariant items[] = {
        QVariant(m_lngPosicionInicial),
        QVariant(lngPosicionFinal()),
        QVariant(m_lnglongitud),
        QVariant(m_strTipo),
        QVariant(m_strValorDefecto),
        QVariant(m_strNombre),
        QVariant(m_strDescripcionCAS),
        QVariant(m_booObligatorio),
        QVariant(m_booClave),
        QVariant(m_lnglongitud),
        QVariant(m_booImportable ? QString() : QStringLiteral("IMPORTACION_OCULTO")),
    };
    for (const QVariant& item : items) trap.step([&] { p_colValores.add(item); });
}

} // namespace formats
