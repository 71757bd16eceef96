/*
 * Reads SQL results into keyed collections of text and answers existence questions about tables,
 * stored queries and rows. Both overloads of booBAS_CargarColeccion empty the target and end in
 * leerFilas, the one place where rows become records and where engine or key failures become a box
 * and a false. colConsultaDAO and booDAO_ExisteRegistro build on that reading, while the literal
 * functions only form text. The last part stores the enabled flags of a form's controls in a
 * collection, which must have been filled before ModificarEstadoControles finds anything to
 * change.
 */
#include "common/BFG_BAS.h"

#include "common/BFG_COL.h"
#include "common/BFG_STR.h"
#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "common/VbVariant.h"
#include "platform/TextCodec.h"
#include "platform/TextLanguage.h"
#include "platform/UiService.h"

#include <QRegularExpression>
#include <QObject>
#include <QWidget>

namespace BFG_BAS {

namespace {

using common::Coleccion;
using common::ColeccionPtr;
using common::RunTimeError;
using common::trimBlanks;
namespace rterr = common::rterr;
namespace sql = platform::sql;

const QString kTituloConsulta = QStringLiteral("Consulta Base Datos");

void cajaInformacion(const QString& texto, const QString& titulo)
{
    platform::msgBox(texto, platform::MsgButtons::Ok, platform::MsgIcon::Information, titulo);
}

// A failure of the engine, with its own words.
class ErrorMotor : public std::runtime_error {
public:
    explicit ErrorMotor(const QString& texto) : std::runtime_error(texto.toStdString()), m_texto(texto) {}
    const QString& texto() const { return m_texto; }

private:
    QString m_texto;
};

// The two known kinds are told apart by their class; an exception of another kind is reported as a
// type mismatch, whatever its own what() says.
QString descripcionDe(const std::exception& e)
{
    if (auto m = dynamic_cast<const ErrorMotor*>(&e)) return m->texto();
    if (auto rt = dynamic_cast<const RunTimeError*>(&e)) return rt->description();
    return common::runTimeErrorText(rterr::TypeMismatch);
}

// A column's value as text; Null gives an empty text.
QString textoValor(const QVariant& v)
{
    // A null variant can still carry a type, so it is sorted out before the switch; a null double
    // would otherwise be converted to 0.
    if (!v.isValid() || v.isNull()) return QString();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return common::vb::doubleText(v.toDouble());  // as the run-time writes it
    case QMetaType::QByteArray:
        // Bytes are decoded as code page 1252; the toString() of the default branch would take
        // them for UTF-8.
        return platform::decode(v.toByteArray(), platform::CodePage::Ansi1252);
    default:
        return v.toString();
    }
}

QString nombreColumna(const QString& nombre)
{
    return trimBlanks(nombre.toUpper());
}

// The text that a key field stands for in a row record of either form.
QString textoCampo(const Coleccion& fila, const QString& campo)
{
    const QVariant* v = fila.find(campo);
    if (!v) throw RunTimeError(rterr::InvalidArgument);
    // The type of the item tells the two forms apart: with booNombreValor it is a NOMBRE and VALOR
    // record and the text lies under VALOR, otherwise the item itself is the text.
    if (v->canConvert<ColeccionPtr>() && v->value<ColeccionPtr>()) {
        const QVariant* valor = v->value<ColeccionPtr>()->find(QStringLiteral("VALOR"));
        return valor ? valor->toString() : QString();
    }
    return v->toString();
}

bool leerFilas(sql::Statement& st, bool primeraYaLeida, Coleccion& colResultado, int32_t lngMaximo,
               const QString& strCamposClave, bool booNombreValor)
{
    try {
        Coleccion partes;
        BFG_STR::DescomponerCadena(strCamposClave, QStringLiteral(","), partes, 0, true, false);
        // Blank pieces are dropped, so "ID, ,ANO" gives the two fields ID and ANO, and an empty
        // list gives rows without a key.
        QStringList campos;
        for (const auto& e : partes)
            if (!trimBlanks(e.value.toString()).isEmpty()) campos << trimBlanks(e.value.toString());

        const int columnas = st.columnCount();
        QStringList nombres;
        for (int i = 0; i < columnas; ++i) nombres << nombreColumna(st.columnName(i));

        int32_t leidas = 0;
        // With primeraYaLeida the statement already stands on a row; the short-circuit keeps
        // next() from being called, which would step past that row unread.
        bool hayFila = primeraYaLeida || st.next();
        while (hayFila) {
            ++leidas;
            ColeccionPtr fila = common::newColeccion();
            for (int i = 0; i < columnas; ++i) {
                const QString valor = textoValor(st.value(i));
                QVariant item = valor;
                if (booNombreValor) {
                    ColeccionPtr par = common::newColeccion();
                    par->add(nombres.at(i), QStringLiteral("NOMBRE"));
                    par->add(valor, QStringLiteral("VALOR"));
                    item = QVariant::fromValue(par);
                }
                // Names are compared after nombreColumna, so a statement that returns both id and
                // ID fails on its first row; such columns need different aliases.
                if (!fila->add(item, nombres.at(i))) throw RunTimeError(rterr::DuplicateKey);
            }
            QString clave;
            for (const QString& campo : std::as_const(campos)) {
                // The underscore is added only when something stands before it: the parts "" and
                // "B" give "B", while "A" and "" give "A_".
                if (!clave.isEmpty()) clave += QLatin1Char('_');
                clave += trimBlanks(textoCampo(*fila, campo).toUpper());
            }
            if (!colResultado.add(QVariant::fromValue(fila), clave)) throw RunTimeError(rterr::DuplicateKey);
            // The limit is tested before next(), so with a limit of 1 the statement still stands
            // on the row just read when the loop ends.
            if (lngMaximo > 0 && leidas >= lngMaximo) break;
            hayFila = st.next();
        }
        // next() answers false at the end of the rows and also on a failure; only the statement's
        // error tells the two apart.
        if (st.error()) throw ErrorMotor(st.error().message);
        return true;
    } catch (const std::exception& e) {
        cajaInformacion(descripcionDe(e), kTituloConsulta);
        return false;
    }
}

// The stored name of a column of the table, found without regard to case.
QString columnaDe(sql::Database& db, const QString& tabla, const QString& campo)
{
    for (const QString& c : db.columns(tabla))
        if (c.compare(trimBlanks(campo), Qt::CaseInsensitive) == 0) return c;
    return QString();
}

} // namespace

bool booBAS_CargarColeccion(sql::Database& dtbBaseDatos, Coleccion& colResultado, const QString& strSQL,
                            int32_t lngMaximo, const QString& strCamposClave, bool booNombreValor, bool booSnapshot,
                            const QVariantList& parametros)
{
    Q_UNUSED(booSnapshot);
    // Emptying comes before the statement is prepared, so a failure leaves an empty collection and
    // not the rows of an earlier reading.
    BFG_COL::VaciarColeccion(colResultado);
    sql::Statement st = dtbBaseDatos.prepare(strSQL);
    if (!st.isValid()) {
        const sql::Error error = dtbBaseDatos.lastError();
        if (error) cajaInformacion(error.message, kTituloConsulta);
        return false;
    }
    for (int i = 0; i < parametros.size(); ++i) {
        if (!st.bind(i + 1, parametros.at(i))) {
            cajaInformacion(st.error().message, kTituloConsulta);
            return false;
        }
    }
    return leerFilas(st, false, colResultado, lngMaximo, strCamposClave, booNombreValor);
}

bool booBAS_CargarColeccion(sql::Database& dtbBaseDatos, Coleccion& colResultado, const QString& strSQL,
                            int32_t lngMaximo, const QString& strCamposClave, bool booNombreValor, bool booSnapshot,
                            sql::Statement* rsDatos)
{
    // Without an open statement strSQL has to be run after all; the empty parameter list selects
    // the other overload, so this one does not call itself.
    if (!rsDatos)
        return booBAS_CargarColeccion(dtbBaseDatos, colResultado, strSQL, lngMaximo, strCamposClave, booNombreValor,
                                      booSnapshot, QVariantList());
    BFG_COL::VaciarColeccion(colResultado);
    if (!rsDatos->isValid()) return false;
    return leerFilas(*rsDatos, true, colResultado, lngMaximo, strCamposClave, booNombreValor);
}

ColeccionPtr colConsultaDAO(sql::Database& dtbBaseDatos, const QString& strSQL, int32_t lngMaximo,
                            const QString& strCamposClave, bool booSinUso, bool booNombreValor, bool booSnapshot,
                            const QVariantList& parametros)
{
    Q_UNUSED(booSinUso);
    ColeccionPtr resultado = common::newColeccion();
    // On failure the rows read so far are dropped with the collection, and the null pointer tells
    // a failed reading from one that found no rows.
    if (!booBAS_CargarColeccion(dtbBaseDatos, *resultado, strSQL, lngMaximo, strCamposClave, booNombreValor,
                                booSnapshot, parametros))
        return ColeccionPtr();
    return resultado;
}

QString strValorSQL(const QString& strValor, const QString& strDelimitador)
{
    // This test comes before the one for the delimiter, so an empty number gives NULL and not the
    // empty text of a value that is no number. Blanks alone are not empty here; strValorSQL_Text
    // trims them first.
    if (strValor.isEmpty()) return QStringLiteral("NULL");
    if (strDelimitador.isEmpty()) {
        // Only a number may enter a statement unquoted.
        static const QRegularExpression numero(
            QStringLiteral("^ *[-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][-+]?[0-9]+)? *$"));
        // A decimal comma becomes a point before the check: "1,5" gives 1.5, whereas "1.234,5"
        // becomes "1.234.5", does not match and gives an empty text.
        QString valor = strValor;
        valor.replace(QLatin1Char(','), QLatin1Char('.'));
        return numero.match(valor).hasMatch() ? valor : QString();
    }
    // The engine reads text literals between single quotes; a double-quoted
    // text could be taken for a column name.
    QString valor = strValor;
    // Without the doubling an inner quote would end the literal early: L'Alt has to be written as
    // 'L''Alt'.
    valor.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + valor + QLatin1Char('\'');
}

QString strValorSQL_Text(const QString& strValor)
{
    // Trimming comes before the test for empty, so a text of blanks alone becomes NULL instead of
    // a quoted run of blanks.
    const QString valor = trimBlanks(strValor);
    return valor.isEmpty() ? QStringLiteral("NULL") : strValorSQL(valor, QStringLiteral("'"));
}

QString strValorSQL_Num(int32_t lngNumero)
{
    return lngNumero == 0 ? QStringLiteral("NULL") : QString::number(lngNumero);
}

bool booExisteTabla(sql::Database& dtbBaseDatos, const QString& strTabla)
{
    return dtbBaseDatos.isOpen() && !strTabla.isEmpty() && dtbBaseDatos.hasTable(strTabla);
}

bool booExisteConsulta(sql::Database& dtbBaseDatos, const QString& strNombre)
{
    if (!dtbBaseDatos.isOpen() || strNombre.isEmpty()) return false;
    // Stored queries are rows of an ordinary table, looked up by their NOMBRE. tableName gives
    // that table's stored name, and an empty answer means that the database has no such table and
    // therefore no stored queries, which is not treated as an error.
    const QString consultas = dtbBaseDatos.tableName(QStringLiteral("CONSULTAS"));
    if (consultas.isEmpty()) return false;
    const QVariant hay = dtbBaseDatos.scalar(QStringLiteral("SELECT 1 FROM ") + sql::Database::quoteIdentifier(consultas)
                                                 + QStringLiteral(" WHERE NOMBRE = ?1 COLLATE NOCASE LIMIT 1"),
                                             {strNombre});
    return hay.isValid();
}

bool booComprobarBD(const QString& strBaseDatos, int32_t lngTipo, const QString& strObjeto)
{
    sql::Database db;
    if (!db.open(strBaseDatos, sql::OpenMode::ExclusiveReadOnly)) {
        cajaInformacion(db.lastError().message, QStringLiteral("Comprobar Base de Datos"));
        return false;
    }
    switch (lngTipo) {
    case 1: return booExisteTabla(db, strObjeto);
    case 2: return booExisteConsulta(db, strObjeto);
    default: return false;
    }
}

bool booExisteRegistro(const QString& strBaseDatos, const QString& strTabla, const QString& strCampo,
                       const QVariant& vntValor, const QString& strCondicion, const QVariantList& parametrosCondicion)
{
    sql::Database db;
    if (!db.open(strBaseDatos, sql::OpenMode::ReadOnly)) {
        cajaInformacion(db.lastError().message, kTituloConsulta);
        return false;
    }
    return booDAO_ExisteRegistro(db, strTabla, strCampo, vntValor, strCondicion, parametrosCondicion);
}

bool booDAO_ExisteRegistro(sql::Database& dtbBaseDatos, const QString& strTabla, const QString& strCampo,
                           const QVariant& vntValor, const QString& strCondicion,
                           const QVariantList& parametrosCondicion)
{
    // Table and field become part of the statement only as names that the
    // database holds; the engine would refuse any other.
    const QString tabla = dtbBaseDatos.tableName(strTabla);
    if (tabla.isEmpty()) {
        cajaInformacion(platform::textIn(QStringLiteral("No se encuentra la tabla '%1'"),
                                         QStringLiteral("Ez da '%1' taula aurkitu"))
                            .arg(strTabla),
                        kTituloConsulta);
        return false;
    }
    const QString campo = columnaDe(dtbBaseDatos, tabla, strCampo);
    if (campo.isEmpty()) {
        cajaInformacion(platform::textIn(QStringLiteral("No se encuentra el campo '%1' en la tabla '%2'"),
                                         QStringLiteral("Ez da '%1' eremua aurkitu '%2' taulan"))
                            .arg(strCampo, strTabla),
                        kTituloConsulta);
        return false;
    }
    const QString c = sql::Database::quoteIdentifier(campo);
    QString sentencia = QStringLiteral("SELECT ") + c + QStringLiteral(" FROM ") + sql::Database::quoteIdentifier(tabla)
        + QStringLiteral(" WHERE ") + c + QStringLiteral("=?");
    if (!strCondicion.isEmpty()) sentencia += QStringLiteral(" AND ") + strCondicion;

    // The reading gets no key fields, so several rows with the same value are all added and none
    // fails as a duplicate.
    Coleccion filas;
    // The order of the list matters: the "?" for vntValor stands before those of strCondicion, so
    // its value has to be bound first.
    if (!booBAS_CargarColeccion(dtbBaseDatos, filas, sentencia, 0, QString(), false, false,
                                QVariantList{vntValor} + parametrosCondicion))
        return false;
    return filas.count() > 0;
}

bool booPreguntaRecuperar()
{
    platform::MessageBoxCall caja;
    caja.title = QStringLiteral("Zelvorako Foru Kontzelua");
    caja.text = QStringLiteral("No se ha encontrado la instalación del programa del ejercicio anterior.\r\n"
                               "¿Desea intentar recuperar datos del Ejercicio anterior de todas formas?");
    caja.icon = platform::MsgIcon::Question;
    caja.buttons = platform::MsgButtons::YesNo;
    caja.defaultButton = 1;
    return platform::ui().messageBox(caja) == platform::MsgResult::Yes;
}

void MensajeBDanteriorIncorrecta()
{
    platform::msgBox(QStringLiteral("La base de datos escogida no corresponde al programa del ejercicio anterior"),
                     platform::MsgButtons::Ok, platform::MsgIcon::Information,
                     QStringLiteral("Zelvoraako Foru Kontzelua"));
}

// --- Enabled states of a form's controls ---------------------------------

void GuardarEstadoControles(QWidget* frmFormulario, Coleccion& colEstado, bool booDeshabilitar)
{
    namespace fc = common::formcontrols;
    BFG_COL::VaciarColeccion(colEstado);
    if (!frmFormulario) return;
    for (QObject* control : fc::controls(frmFormulario)) {
        // A control without an enabled state gets no entry.
        try {
            const bool habilitado = fc::get(control, "Enabled").toBool();
            ColeccionPtr entrada = common::newColeccion();
            entrada->add(fc::name(control), QStringLiteral("NAME"));
            entrada->add(QVariant::fromValue<int32_t>(fc::index(control)), QStringLiteral("INDEX"));
            entrada->add(habilitado, QStringLiteral("ENABLED"));
            colEstado.add(QVariant::fromValue(entrada));
        } catch (const std::exception&) {
        }
    }
    // Disabling waits until the whole form has been walked and its flags stored. It leaves ENABLED
    // in the entries untouched, so RestaurarEstadoControles can bring the states back later.
    if (booDeshabilitar) ModificarEstadoControles(frmFormulario, colEstado, kDeshabilitar);
}

void RestaurarEstadoControles(QWidget* frmFormulario, Coleccion& colEstado)
{
    ModificarEstadoControles(frmFormulario, colEstado, kRestaurar);
}

void ModificarEstadoControles(QWidget* frmFormulario, Coleccion& colEstado, int32_t intModo)
{
    namespace fc = common::formcontrols;
    if (!frmFormulario || intModo < kHabilitar || intModo > kRestaurar) return;
    for (const auto& e : colEstado) {
        // A control that cannot be found or changed is passed over.
        try {
            const ColeccionPtr entrada = e.value.value<ColeccionPtr>();
            if (!entrada) continue;
            // The entries hold no pointer to a control, so each one is looked up again by name and
            // index at the moment of the change.
            QObject* control = fc::find(frmFormulario, entrada->item(QStringLiteral("NAME")).toString(),
                                        entrada->item(QStringLiteral("INDEX")).toInt());
            // The stored flag counts only for kRestaurar; the other two modes use the entries
            // merely as a list of the controls to change.
            const bool habilitado = intModo == kHabilitar   ? true
                                    : intModo == kDeshabilitar ? false
                                                               : entrada->item(QStringLiteral("ENABLED")).toBool();
            fc::set(control, "Enabled", habilitado);
        } catch (const std::exception&) {
        }
    }
}

} // namespace BFG_BAS
