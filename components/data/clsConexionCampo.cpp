/*
 * Ties one column of a table to a property of an object and turns the property's value in memory
 * into the value the column stores. booCargarPropiedades sets the names and the type, on which
 * everything else relies. strValorBAS then finds the object's record with registroDe and passes it
 * to booValorBAS, which a caller holding the record can also use directly. The result tells
 * failure apart from NULL: true with an empty QVariant means NULL.
 */
#include "data/clsConexionCampo.h"

#include "data/LecturaRegistro.h"

#include "common/FCC.h"
#include "common/RunTimeError.h"
#include "data/MotorDatos.h"
#include "data/ValoresBAS.h"
#include "platform/UiService.h"

namespace data {

using common::RunTimeError;
using common::StepTrap;

QString clsConexionCampo::strNombreSQL() const
{
    // For example, " nombre " gives [NOMBRE].
    return QLatin1Char('[') + common::trimBlanks(strNombre.toUpper()) + QLatin1Char(']');
}

// Expects the row without its table name: column, key flag, object, property, type. All are
// trimmed and upper-cased, so later comparisons can be exact. On a wrong type the fields keep what
// was read, and only the result tells of the failure.
bool clsConexionCampo::booCargarPropiedades(const QString& p_strConexion, const QString& p_strTabla,
                                            const QStringList& p_Fila)
{
    StepTrap trap(QStringLiteral("Cargar Propiedades"));
    bool ok = true;
    trap.step([&] {
        auto valor = [&](int posicion) {
            // Positions are 1-based: valor(5) reads index 4, so a row of four values throws and
            // the load returns false.
            if (posicion > p_Fila.size()) throw RunTimeError(common::rterr::SubscriptOutOfRange);
            return common::trimBlanks(p_Fila.at(posicion - 1).toUpper());
        };
        strNombre = valor(1);
        booClave = valor(2) == QLatin1String("S");
        strObjeto = valor(3);
        strPropiedad = valor(4);
        strTipo = valor(5);
        strTabla = common::trimBlanks(p_strTabla.toUpper());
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
    return booValorBAS(registroDe(p_Valores), p_Valores, p_GestorObjetos, p_Valor);
}

// Returns a pointer that owns nothing and is valid only while the record itself lives. It is null
// when the object has no entry or its entry holds another type or an empty pointer.
const common::Coleccion* clsConexionCampo::registroDe(const common::Coleccion& p_Valores) const
{
    const QVariant* item = p_Valores.find(strObjeto);
    if (!item || item->metaType() != QMetaType::fromType<common::ColeccionPtr>()) return nullptr;
    // The type check above makes this cast valid, and it reads the pointer in place without
    // copying it.
    return static_cast<const common::ColeccionPtr*>(item->constData())->get();
}

// p_Registro should be what registroDe returns for the same p_Valores; the collection itself is
// consulted only when the record is null.
bool clsConexionCampo::booValorBAS(const common::Coleccion* p_Registro, const common::Coleccion& p_Valores,
                                   iGestorObjetos& p_GestorObjetos, QVariant& p_Valor) const
{
    StepTrap trap(QStringLiteral("strValorBAS"));
    p_Valor = QVariant();
    trap.step([&] {
        // Without the record, the look-up fails as it always did.
        if (!p_Registro) {
            if (!p_Valores.item(strObjeto).value<common::ColeccionPtr>())
                throw RunTimeError(common::rterr::TypeMismatch);
            return;
        }
        const QVariant* encontrado = nullptr;
        // The position where the property was last found is only a hint. Its range and key are
        // checked before use, so a stale value costs a look-up and never gives a wrong property.
        // That is also why relaxed order is enough between threads.
        const int posicion = m_posicion.valor.load(std::memory_order_relaxed);
        if (posicion >= 0 && posicion < p_Registro->count()) {
            const auto& entrada = *(p_Registro->begin() + posicion);
            if (valores::mismaClave(entrada.key, strPropiedad)) encontrado = &entrada.value;
        }
        if (!encontrado) {
            encontrado = &p_Registro->item(strPropiedad);  // a missing property fails as it always did
            // position() counts from 1 and the hint from 0: the third entry is stored as 2.
            m_posicion.valor.store(p_Registro->position(strPropiedad) - 1, std::memory_order_relaxed);
        }
        const QVariant& valorMemoria = *encontrado;
        if (const LecturaRegistro* lectura = LecturaRegistro::De(*p_Registro))
            if (const QVariant* leido = lectura->varLeido(strTabla, strPropiedad, valorMemoria)) {
                // A value supplied by the record's reading goes out as it is, ahead of every
                // conversion below.
                p_Valor = *leido;
                return;
            }
        // Serves as the maximum length of a text; zero or less means no limit in the check below.
        const int32_t n = p_GestorObjetos.lngNumero(strObjeto, strPropiedad);
        if (valores::booValorColumna(valorMemoria, n, strTipo, p_Valor)) return;
        QString strBAS;
        if (valorMemoria.typeId() == QMetaType::QString) {
            // A text without blanks around it that fits its length is its
            // own column text.
            const QString& s = *static_cast<const QString*>(valorMemoria.constData());
            // With n = 5, "AB" is taken directly, while " AB" and "ABCDEF" go through
            // strConvMEM_BAS.
            if (!s.isEmpty() && !s.front().isSpace() && !s.back().isSpace() && (n <= 0 || s.size() <= n))
                strBAS = s;
            // Memo texts are cut to n but not trimmed, so their outer blanks are kept.
            if (!s.isEmpty() && valores::booMemo(n, strTipo)) {
                p_Valor = s.left(n);
                return;
            }
        }
        if (strBAS.isEmpty()) strBAS = FCC::strConvMEM_BAS(valorMemoria, n).trimmed();
        if (strBAS.isEmpty()) return;  // NULL
        if (valores::esTipo(strTipo, "NUM")) {
            // A text that does not pass as a number is handed over unchanged as text instead of
            // failing.
            if (!valores::booNumeroSQL(strBAS)) {
                p_Valor = strBAS;
                return;
            }
            p_Valor = motor::varNumeroSQL(strBAS);
        } else if (valores::esTipo(strTipo, "FEC")) {
            QString strFecha;
            // The general conversion runs only when the first one does not accept the text. If it
            // yields nothing either, the throw makes the method return false, so a bad date is not
            // stored as NULL.
            if (!valores::booFechaMEM_BAS(strBAS, strFecha)) strFecha = FCC::strFechaMEM_BAS(strBAS);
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
