/*
 * Turns the loaded columns of one table into statements with "?" marks and their values, and moves
 * a row read back into the records. booCargarTabla must run first: it fills colCampos and discards
 * what was cached for the old columns. textos() then builds the four fixed statements once, and
 * the generators gather the values. Values are bound by position, so each generator must list them
 * in the order the text names its columns, which comes from walking colCampos. booBAS_MEM relies
 * on the same order when it pairs the row's values with the columns.
 */
#include "data/clsConexionTabla.h"

#include "common/FCC.h"
#include "common/RunTimeError.h"
#include "data/LecturaRegistro.h"
#include "data/MotorDatos.h"
#include "data/ValoresBAS.h"
#include "platform/SqlEngine.h"
#include "platform/UiService.h"

#include <algorithm>
#include <optional>

namespace data {

using common::Coleccion;
using common::ColeccionPtr;
using common::RunTimeError;
using common::StepTrap;

namespace {

// Comparison operators a grid condition may use.
const QStringList kOperadores{QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral("!="),
                              QStringLiteral("<"),  QStringLiteral(">"),  QStringLiteral("<="),
                              QStringLiteral(">="), QStringLiteral("LIKE"), QStringLiteral("NOT LIKE")};
// Sort directions; empty sorts ascending.
const QStringList kOrdenes{QString(), QStringLiteral("ASC"), QStringLiteral("DESC")};

// The record of each column's object, looked up once for a run of columns
// of the same object.
class Registros {
public:
    explicit Registros(const Coleccion& p_Valores) : m_valores(p_Valores) {}
    bool valor(const clsConexionCampo& campo, iGestorObjetos& gestor, QVariant& valor)
    {
        // Only the last object is remembered: columns of objects A, A, B, B cost two look-ups,
        // while A, B, A costs three.
        if (!m_objeto || !valores::mismoTexto(*m_objeto, campo.strObjeto)) {
            m_registro = campo.registroDe(m_valores);
            // A missing record is not remembered, so the next column of that object looks again,
            // and booValorBAS gets the null that makes it report the failure.
            m_objeto = m_registro ? &campo.strObjeto : nullptr;
        }
        return campo.booValorBAS(m_registro, m_valores, gestor, valor);
    }

private:
    const Coleccion& m_valores;
    // Points into a column's own strObjeto, so the columns must not be moved or reloaded while
    // this object is in use.
    const QString* m_objeto = nullptr;
    const Coleccion* m_registro = nullptr;
};

} // namespace

// The name as it stands in every statement of the table: " clientes " becomes [CLIENTES].
QString clsConexionTabla::strNombreSQL() const
{
    return QLatin1Char('[') + common::trimBlanks(strNombre.toUpper()) + QLatin1Char(']');
}

// The separator goes in only when both sides hold text, so a loop can start from an empty string:
// "" and "[A]" give "[A]", then "[B]" gives "[A], [B]". Both sides are trimmed but the separator
// is not, which keeps the blanks of " AND ".
QString clsConexionTabla::strConcatenar(const QString& p_strTexto, const QString& p_strPieza,
                                        const QString& p_strSeparador)
{
    const QString strTexto = common::trimBlanks(p_strTexto);
    const QString strPieza = common::trimBlanks(p_strPieza);
    if (strPieza.isEmpty()) return strTexto;
    if (strTexto.isEmpty()) return strPieza;
    return strTexto + p_strSeparador + strPieza;
}

// Always throws, so it is called inside a trap's step, which turns the error into a box and marks
// the trap as failed.
void clsConexionTabla::rechazar(const QString& p_strMotivo) const
{
    throw RunTimeError(common::rterr::InvalidArgument, QStringLiteral("La tabla ") + strNombreSQL()
                                                           + QStringLiteral(" de la conexión ") + strConexion
                                                           + QLatin1Char(' ') + p_strMotivo);
}

bool clsConexionTabla::booCargarTabla(const QString& p_strConexion, const QString& p_strTabla,
                                      QList<QStringList>& p_Filas)
{
    StepTrap trap(QStringLiteral("Cargar Tabla"));
    // The texts and the type memory describe the old columns by position; kept past this point,
    // they would pair the new values with the wrong names.
    colCampos.clear();
    m_textos.reset();
    m_memoria.set(nullptr);
    // A new list for each load: it is filled below through this pointer while m_tablaLeida already
    // shares it, and notes that hold the list of an earlier load keep theirs unchanged.
    auto tablaLeida = std::make_shared<TablaLeida>();
    m_tablaLeida = tablaLeida;
    strConexion = p_strConexion;
    strNombre = p_strTabla;
    // The result is dropped: the call is made for the error it may raise, which ends the load
    // before any column is taken.
    if (!trap.step([&] { motor::strNombreSQL(strNombre); })) return false;
    QString strObjetoAnterior;
    // Rows are taken from the front, and each is removed only once its column is in. After a
    // failure the row that caused it is therefore still the first of the list; after success the
    // list is empty.
    while (!p_Filas.isEmpty()) {
        clsConexionCampo campo;
        if (!campo.booCargarPropiedades(p_strConexion, p_strTabla, p_Filas.first())) return false;
        // Columns of one object share its name, so that runs of them are
        // told apart by a pointer.
        if (campo.strObjeto == strObjetoAnterior)
            campo.strObjeto = strObjetoAnterior;
        else
            strObjetoAnterior = campo.strObjeto;
        // A column name can stand only once in a table: a second row with the same name is refused
        // as a duplicate key and ends the load.
        if (!trap.step([&] {
                if (!colCampos.add(campo, campo.strNombre)) throw RunTimeError(common::rterr::DuplicateKey);
            }))
            return false;
        tablaLeida->strTabla = campo.strTabla;
        // Must grow in step with colCampos, since booBAS_MEM notes a value by its column's
        // position in this list.
        tablaLeida->colPropiedades.push_back(campo.strPropiedad);
        p_Filas.removeFirst();
    }
    return true;
}

// Compares exactly, case included, so both names must be given as the columns keep them. When
// several columns map the same property the first one wins; when none does the answer is an empty
// text.
QString clsConexionTabla::strNombreCampoBas(const QString& p_strObjeto, const QString& p_strPropiedad) const
{
    for (const auto& entrada : colCampos)
        if (entrada.value.strObjeto == p_strObjeto && entrada.value.strPropiedad == p_strPropiedad)
            return entrada.value.strNombre;
    return QString();
}

// For a table T with key column A and columns B and C, the texts are "INSERT INTO [T] ([A], [B],
// [C]) VALUES (?, ?, ?)" and "UPDATE [T] SET [B]=?, [C]=? WHERE [A]=?". The reference points into
// the cached object, so it must not be held across a new load.
const clsConexionTabla::Textos& clsConexionTabla::textos() const
{
    if (m_textos) return *m_textos;
    auto textos = std::make_shared<Textos>();
    const QString strComa = QStringLiteral(", ");
    QString strValores, strAsignaciones, strClave;
    for (const auto& entrada : colCampos) {
        const clsConexionCampo& campo = entrada.value;
        const QString strNombre = campo.strNombreSQL();
        textos->strCampos = strConcatenar(textos->strCampos, strNombre, strComa);
        strValores = strConcatenar(strValores, QStringLiteral("?"), strComa);
        // Key columns go to the condition and the others to the SET list, never both: an UPDATE
        // finds a row by its key and does not change that key.
        if (campo.booClave) {
            strClave = strConcatenar(strClave, strNombre + QStringLiteral("=?"), QStringLiteral(" AND "));
            ++textos->intClaves;
        } else {
            strAsignaciones = strConcatenar(strAsignaciones, strNombre + QStringLiteral("=?"), strComa);
        }
    }
    // A table of key columns only has nothing to change: its row is
    // written as it stands, so the list keeps one statement per table.
    if (strAsignaciones.isEmpty()) {
        // With a single key column A this gives "SET [A]=[A]". It has no "?" in it, so the UPDATE
        // still binds the key values alone.
        for (const auto& entrada : colCampos)
            strAsignaciones = strConcatenar(
                strAsignaciones, entrada.value.strNombreSQL() + QLatin1Char('=') + entrada.value.strNombreSQL(), strComa);
    }
    textos->strInsert = QStringLiteral("INSERT INTO ") + strNombreSQL() + QStringLiteral(" (") + textos->strCampos
                        + QStringLiteral(") VALUES (") + strValores + QLatin1Char(')');
    // Without key columns strClave is empty and this text ends at WHERE. booValoresClave refuses
    // such a table before UPDATE, SELECT or DELETE takes its text.
    textos->strUpdate = QStringLiteral("UPDATE ") + strNombreSQL() + QStringLiteral(" SET ") + strAsignaciones
                        + QStringLiteral(" WHERE ") + strClave;
    textos->strSelect = QStringLiteral("SELECT ") + textos->strCampos + QStringLiteral(" FROM ") + strNombreSQL()
                        + QStringLiteral(" WHERE ") + strClave;
    textos->strDelete = QStringLiteral("DELETE FROM ") + strNombreSQL() + QStringLiteral(" WHERE ") + strClave;
    // Stored only when complete, so an exception while building leaves the cache empty and the
    // next call starts again.
    m_textos = std::move(textos);
    return *m_textos;
}

// Collects the key values in column order, the order of the marks in the condition. INSERT asks
// for values but accepts a table without keys, SELECT asks for key columns but accepts empty
// values, and UPDATE and DELETE ask for both. After a false result the list may hold only some of
// the keys and must not be used.
bool clsConexionTabla::booValoresClave(const Coleccion& p_Valores, iGestorObjetos& p_GestorObjetos,
                                       const QString& p_strTitulo, bool p_booExigirClave, bool p_booExigirValor,
                                       QVariantList& p_colValores) const
{
    StepTrap trap(p_strTitulo);
    // Two kinds of failure are kept apart: ok turns false when a column could not give its value,
    // which has already shown its own box, and the trap records the refusals made here.
    bool ok = true;
    bool booHayClave = false;
    p_colValores.clear();
    p_colValores.reserve(textos().intClaves);
    Registros registros(p_Valores);
    for (const auto& entrada : colCampos) {
        const clsConexionCampo& campo = entrada.value;
        if (!campo.booClave) continue;
        QVariant valor;
        if (!registros.valor(campo, p_GestorObjetos, valor)) {
            ok = false;
            break;
        }
        // An invalid QVariant stands for an empty value. When SELECT lets it through it is bound
        // as NULL, and in SQL a comparison with NULL by "=" is not true for any row.
        if (!valor.isValid() && p_booExigirValor) {
            trap.step([&] { rechazar(QStringLiteral("no tiene valor para la columna clave ") + campo.strNombreSQL() + QLatin1Char('.')); });
            // Stops at the first empty key, so the user sees one box and not one for each key
            // column.
            break;
        }
        booHayClave = true;
        p_colValores << valor;
    }
    // Asked only after a loop without failures; otherwise a key refused above would also be
    // reported as a table without key columns.
    if (ok && !trap.failed() && p_booExigirClave && !booHayClave)
        trap.step([&] { rechazar(QStringLiteral("no tiene columnas clave.")); });
    return ok && !trap.failed();
}

// Checks the keys before it reads the other columns, then lists one value for each column in the
// order of the text. p_SQL is emptied first and filled last, so a failure leaves an empty
// statement and not an earlier one.
bool clsConexionTabla::booGenerarINSERT(const Coleccion& p_Valores, iGestorObjetos& p_GestorObjetos,
                                        SentenciaSQL& p_SQL) const
{
    const QString strTitulo = QStringLiteral("Generar Insert");
    p_SQL = SentenciaSQL();
    QVariantList claves;
    if (!booValoresClave(p_Valores, p_GestorObjetos, strTitulo, false, true, claves)) return false;
    SentenciaSQL sentencia;
    sentencia.colValores.reserve(colCampos.count());
    // Counts the key columns passed so far. With columns A, K1, B, K2 and keys (7, 9), the values
    // come out as a, 7, b, 9.
    qsizetype k = 0;
    Registros registros(p_Valores);
    for (const auto& entrada : colCampos) {
        // The key values were taken just before, by the same rule.
        if (entrada.value.booClave && k < claves.size()) {
            sentencia.colValores << claves.at(k++);
            continue;
        }
        QVariant valor;
        // A column that fails ends the whole statement: leaving out its value would shift those
        // after it to the wrong marks.
        if (!registros.valor(entrada.value, p_GestorObjetos, valor)) return false;
        sentencia.colValores << valor;
    }
    sentencia.strSQL = textos().strInsert;
    p_SQL = std::move(sentencia);
    return true;
}

// Refuses a table without keys or with an empty key value, then reads the columns that are not
// keys. The order differs from that of INSERT, because the text names the key columns last.
bool clsConexionTabla::booGenerarUPDATE(const Coleccion& p_Valores, iGestorObjetos& p_GestorObjetos,
                                        SentenciaSQL& p_SQL) const
{
    p_SQL = SentenciaSQL();
    QVariantList claves;
    if (!booValoresClave(p_Valores, p_GestorObjetos, QStringLiteral("Generar Update"), true, true, claves)) return false;
    SentenciaSQL sentencia;
    sentencia.colValores.reserve(colCampos.count());
    Registros registros(p_Valores);
    for (const auto& entrada : colCampos) {
        const clsConexionCampo& campo = entrada.value;
        if (campo.booClave) continue;
        QVariant valor;
        if (!registros.valor(campo, p_GestorObjetos, valor)) return false;
        sentencia.colValores << valor;
    }
    sentencia.strSQL = textos().strUpdate;
    // The keys must come after the SET values: for "SET [B]=?, [C]=? WHERE [A]=?" the list is b,
    // c, a.
    sentencia.colValores += claves;
    p_SQL = std::move(sentencia);
    return true;
}

// Binds only the key values. The row comes back with its columns in the order of colCampos, the
// order in which booBAS_MEM takes them.
bool clsConexionTabla::booGenerarSELECT(const Coleccion& p_Valores, iGestorObjetos& p_GestorObjetos,
                                        SentenciaSQL& p_SQL) const
{
    p_SQL = SentenciaSQL();
    QVariantList claves;
    if (!booValoresClave(p_Valores, p_GestorObjetos, QStringLiteral("Generar Select"), true, false, claves)) return false;
    p_SQL = SentenciaSQL(textos().strSelect, std::move(claves));
    return true;
}

// Binds only the key values and demands all of them, so that the condition names one complete key.
bool clsConexionTabla::booGenerarDELETE(const Coleccion& p_Valores, iGestorObjetos& p_GestorObjetos,
                                        SentenciaSQL& p_SQL) const
{
    p_SQL = SentenciaSQL();
    QVariantList claves;
    if (!booValoresClave(p_Valores, p_GestorObjetos, QStringLiteral("Generar Delete"), true, true, claves)) return false;
    p_SQL = SentenciaSQL(textos().strDelete, std::move(claves));
    return true;
}

// Builds its text on every call, since conditions and order come from the caller. Column names are
// taken from the loaded columns, operators and directions must be in the fixed lists, and values
// are bound through "?".
bool clsConexionTabla::booGenerarCONSULTA(const Coleccion& p_Valores, const Coleccion& p_CamposOrden,
                                          const Coleccion& p_CamposWhere, iGestorObjetos& p_GestorObjetos,
                                          SentenciaSQL& p_strSQL) const
{
    StepTrap trap(QStringLiteral("Generar CONSULTA"));
    p_strSQL = SentenciaSQL();
    SentenciaSQL sentencia;
    // A return inside the step leaves only the lambda, so this flag carries out a failure that the
    // trap did not see.
    bool ok = true;
    trap.step([&] {
        QString strCampos;
        for (const auto& entrada : colCampos)
            strCampos = strConcatenar(strCampos, entrada.value.strNombreSQL(), QStringLiteral(", "));

        // Conditions: the column must be one of the table's, the operator
        // one of the known ones; a condition without a value is left out.
        QString strCondicion;
        for (const auto& entrada : p_CamposWhere) {
            const ColeccionPtr item = entrada.value.value<ColeccionPtr>();
            if (!item) throw RunTimeError(common::rterr::TypeMismatch);
            const clsConexionCampo& campo = colCampos.item(item->item(QStringLiteral("CAMPO")).toString());
            // The operator becomes part of the text and cannot be bound, so it must match the list
            // once trimmed and upper-cased: " like " is accepted as LIKE.
            const QString strOperador =
                common::trimBlanks(item->item(QStringLiteral("OPERADOR")).toString()).toUpper();
            if (!kOperadores.contains(strOperador))
                throw RunTimeError(common::rterr::InvalidArgument,
                                   QStringLiteral("Operador de consulta no válido: '") + strOperador + QLatin1Char('\''));
            QVariant valor;
            if (!campo.strValorBAS(p_Valores, p_GestorObjetos, valor)) {
                ok = false;
                return;
            }
            // Tested after the operator, so an unknown operator is refused even when its value is
            // empty. Condition and value are left out together: A = 5 with an empty B gives "
            // WHERE [A] = ?" and one value.
            if (!valor.isValid()) continue;
            strCondicion = strConcatenar(strCondicion, campo.strNombreSQL() + QLatin1Char(' ') + strOperador
                                                           + QStringLiteral(" ?"),
                                         QStringLiteral(" AND "));
            sentencia.colValores << valor;
        }
        if (!strCondicion.isEmpty()) strCondicion = QStringLiteral(" WHERE ") + strCondicion;

        // Order: pairs of column and direction, or plain column names.
        QString strOrden;
        // The first entry decides how all are read. After a first pair, a later plain name is a
        // type mismatch; the count is tested first because an empty list has no item 1.
        const bool booPares = p_CamposOrden.count() > 0
                              && p_CamposOrden.item(1).metaType() == QMetaType::fromType<ColeccionPtr>();
        for (const auto& entrada : p_CamposOrden) {
            QString strCampo, strTipo = QStringLiteral("ASC");
            if (booPares) {
                const ColeccionPtr par = entrada.value.value<ColeccionPtr>();
                if (!par) throw RunTimeError(common::rterr::TypeMismatch);
                strCampo = par->item(QStringLiteral("CAMPO")).toString();
                strTipo = common::trimBlanks(par->item(QStringLiteral("TIPO_ORDEN")).toString()).toUpper();
            } else {
                strCampo = entrada.value.toString();
            }
            const clsConexionCampo& campo = colCampos.item(strCampo);
            if (!kOrdenes.contains(strTipo))
                throw RunTimeError(common::rterr::InvalidArgument,
                                   QStringLiteral("Orden de consulta no válido: '") + strTipo + QLatin1Char('\''));
            // The direction is added after the join. An empty one leaves a trailing blank, which
            // the next join trims: A without direction and B with DESC give "[A], [B] DESC". The
            // trim after the loop does the same for the last column.
            strOrden = strConcatenar(strOrden, campo.strNombreSQL(), QStringLiteral(", ")) + QLatin1Char(' ') + strTipo;
        }
        strOrden = common::trimBlanks(strOrden);
        if (!strOrden.isEmpty()) strOrden = QStringLiteral(" ORDER BY ") + strOrden;

        // DISTINCT returns rows that are equal in all the table's columns once.
        sentencia.strSQL = common::trimBlanks(QStringLiteral("SELECT DISTINCT ") + strCampos + QStringLiteral(" FROM ")
                                              + strNombreSQL() + strCondicion + strOrden);
    });
    if (!ok || trap.failed()) return false;
    p_strSQL = sentencia;
    return true;
}

// Converts the value at each position to its property's memory type and assigns it to the record
// p_MEM holds for the column's object, which must already be there. Each column runs in its own
// step, and one failure makes the result false.
bool clsConexionTabla::booBAS_MEM(const Coleccion& p_BAS, Coleccion& p_MEM, iGestorObjetos& p_GestorObjetos) const
{
    StepTrap trap(QStringLiteral("BAS->MEM"));
    // The record of the last object found, so that the fields of one object
    // do not look it up again.
    const QString* strObjetoAnterior = nullptr;
    ColeccionPtr registroAnterior;
    // Taken once, so the whole row is judged by one version. Version 0 means that nothing
    // remembered is used and nothing is kept.
    const uint64_t version = p_GestorObjetos.lngVersionDefiniciones();
    // This copy of the pointer keeps the memory alive for the whole pass, even if another row
    // replaces the shared one meanwhile.
    std::shared_ptr<const Memoria> memoria = m_memoria.get();
    // The entries are matched to columns by position, so a different column count makes them
    // useless even under the same version.
    if (memoria && (version == 0 || memoria->version != version || memoria->campos.size() != size_t(colCampos.count())))
        memoria.reset();
    // Made on the first row of a version; a column whose property was not
    // found stays to be asked again, with its boxes, on every row.
    std::shared_ptr<Memoria> nueva;
    if (!memoria && version != 0) {
        nueva = std::make_shared<Memoria>();
        nueva->version = version;
        nueva->campos.resize(size_t(colCampos.count()));
    }
    // What each record was read as, noted on it once the row is in, its
    // columns named by the table's list of them (one made for this row when
    // the columns changed since they were loaded).
    // A record that only gives the row a key (the declarant of a recipient
    // line) is not this row's: it keeps its own note.
    std::shared_ptr<const TablaLeida> tablaLeida = m_tablaLeida;
    if (!tablaLeida || tablaLeida->colPropiedades.size() != size_t(colCampos.count())) {
        auto tabla = std::make_shared<TablaLeida>();
        for (const auto& entrada : colCampos) {
            tabla->strTabla = entrada.value.strTabla;
            tabla->colPropiedades.push_back(entrada.value.strPropiedad);
        }
        tablaLeida = std::move(tabla);
    }
    struct Lectura {
        ColeccionPtr registro;
        LecturaRegistro::Parte parte;
        bool booPropia;
    };
    std::vector<Lectura> lecturas;
    lecturas.reserve(2);  // the row's own record and one it takes a key from, nearly always
    int i = 0;
    for (const auto& entrada : colCampos) {
        ++i;
        const clsConexionCampo& campo = entrada.value;
        trap.step([&] {
            const QVariant& motorLeido = p_BAS.item(i);
            // A text in bytes that are not UTF-8 reads as any text that
            // cannot be decoded; its bytes are kept in the note.
            const bool booIlegible = booTextoIlegible(motorLeido);
            // Declared outside the condition because bas may refer to it until the end of the
            // step.
            std::optional<QVariant> textoIlegible;
            if (booIlegible) textoIlegible.emplace(QString::fromUtf8(motorLeido.value<platform::sql::StoredText>().bytes));
            const QVariant& bas = booIlegible ? *textoIlegible : motorLeido;
            // The type as the definitions answered it, kept by the table's
            // memory (which this pass holds) or asked now.
            QString strTipoPreguntado;
            // Points either to the text just asked for or to the one in the memory, which spares a
            // copy of the type for each column.
            const QString* tipoMemoria = &strTipoPreguntado;
            int32_t n = 0;
            if (memoria && memoria->campos[size_t(i - 1)]) {
                tipoMemoria = &memoria->campos[size_t(i - 1)]->first;
                n = memoria->campos[size_t(i - 1)]->second;
            } else {
                strTipoPreguntado = p_GestorObjetos.strTipoMemoria(campo.strObjeto, campo.strPropiedad);
                n = p_GestorObjetos.lngNumero(campo.strObjeto, campo.strPropiedad);
                if (nueva && !strTipoPreguntado.isEmpty())
                    nueva->campos[size_t(i - 1)] = std::make_pair(strTipoPreguntado, n);
            }
            const QString& strTipoMemoria = *tipoMemoria;
            const bool booTexto = bas.typeId() == QMetaType::QString;
            QVariant valor;
            // Texts go straight to the text conversions. An engine value is first converted
            // directly and is turned into text only when booValorMemoria declines it.
            if (booTexto || !valores::booValorMemoria(bas, strTipoMemoria, n, valor)) {
                // A value of the engine reads as the text the rows of texts hold.
                QString strValorMotor;
                if (!booTexto) strValorMotor = common::trimBlanks(motor::strTextoValor(bas));
                // The cast reads the string inside the QVariant without copying it, which is valid
                // only because booTexto has confirmed the type.
                const QString& strTexto = booTexto ? *static_cast<const QString*>(bas.constData()) : strValorMotor;
                if (valores::esTipo(strTipoMemoria, "CUR")) {
                    valor = QVariant::fromValue(FCC::curConvBAS_MEM(strTexto, n));
                } else if (valores::esTipo(strTipoMemoria, "LNG")) {
                    valor = QVariant::fromValue<int32_t>(FCC::lngConvBAS_MEM(strTexto, n));
                } else if (valores::esTipo(strTipoMemoria, "BOO")) {
                    valor = FCC::booConvBAS_MEM(strTexto);
                } else if (valores::esTipo(strTipoMemoria, "STR")) {
                    QString strFecha;
                    // A date column takes the converted date only when the text reads as one;
                    // otherwise it goes on as ordinary text. A memo given as text is cut to its
                    // first n characters, and the rest go through strConvBAS_MEM.
                    if (valores::esTipo(campo.strTipo, "FEC")
                        && valores::booFechaBAS_MEM(common::trimBlanks(strTexto), strFecha))
                        valor = strFecha;
                    else if (booTexto && valores::booMemo(n, campo.strTipo))
                        valor = strTexto.left(n);
                    else
                        valor = FCC::strConvBAS_MEM(strTexto, n, campo.strTipo);
                } else {
                    // An unknown type is reported here without raising an error: the property gets
                    // an empty text and the step goes on.
                    platform::msgBox(QStringLiteral("Error en el tipo de la propiedad '") + campo.strPropiedad
                                         + QStringLiteral("' del objeto '") + campo.strObjeto
                                         + QStringLiteral("', el tipo '") + strTipoMemoria
                                         + QStringLiteral("' no es tratable."),
                                     platform::MsgButtons::Ok, platform::MsgIcon::Information,
                                     QStringLiteral("Gestor de Conexiones SQL"));
                    valor = QString();
                }
            }
            if (!strObjetoAnterior || !valores::mismoTexto(*strObjetoAnterior, campo.strObjeto)) {
                // Cleared before the look-up, so that if it raises an error the old name is not
                // left paired with another object's record.
                strObjetoAnterior = nullptr;
                registroAnterior = p_MEM.item(campo.strObjeto).value<ColeccionPtr>();
                if (!registroAnterior) throw RunTimeError(common::rterr::TypeMismatch);
                strObjetoAnterior = &campo.strObjeto;
            }
            // Matched by the record itself and not by the run of columns, so an object whose
            // columns are not adjacent still has a single reading.
            auto lectura = std::find_if(lecturas.begin(), lecturas.end(),
                                        [&](const Lectura& l) { return l.registro == registroAnterior; });
            if (lectura == lecturas.end())
                lectura = lecturas.insert(lecturas.end(), Lectura{registroAnterior, {tablaLeida, {}}, false});
            // Room for the row once it is the record's own.
            if (!campo.booClave && !lectura->booPropia) {
                // The first column outside the key makes the record the row's own. The room asked
                // for is the full column count, the most values one record can receive.
                LecturaRegistro::Reservar(*registroAnterior, lectura->parte, size_t(colCampos.count()));
                lectura->booPropia = true;
            }
            // Positions here count from 0, as in colPropiedades, while p_BAS counts from 1: the
            // third column is read as item 3 and noted as 2.
            lectura->parte.colValores.emplace_back(motorLeido, valor, size_t(i - 1));
            int hueco = campo.intHuecoMemoria();
            const int huecoAntes = hueco;
            // hueco goes in as the place to try first and may come back changed; it is stored on
            // the column only when it differs.
            p_GestorObjetos.AsignarValorEnHueco(campo.strObjeto, campo.strPropiedad, strTipoMemoria, hueco, valor,
                                                *registroAnterior);
            if (hueco != huecoAntes) campo.intHuecoMemoria(hueco);
        });
    }
    // Called once per row, after the last column and also when a column has failed.
    p_GestorObjetos.TerminarPasada();
    for (Lectura& l : lecturas)
        if (l.booPropia) LecturaRegistro::Anotar(*l.registro, std::move(l.parte));
    // Shared only now that every column has been through the loop, so other rows never see it half
    // filled.
    if (nueva) m_memoria.set(std::move(nueva));
    return !trap.failed();
}

// Appends one entry with the table's name under TABLA and its column names under CAMPOS. The entry
// joins the list last, so an error while building it leaves the list as it was.
void clsConexionTabla::DisenoBaseDatos(Coleccion& p_Lista) const
{
    StepTrap trap(QStringLiteral("Diseño Base Datos"));
    trap.step([&] {
        auto entrada = common::newColeccion();
        auto campos = common::newColeccion();
        for (const auto& campo : colCampos) campos->add(campo.value.strNombreSQL());
        entrada->add(strNombreSQL(), QStringLiteral("TABLA"));
        entrada->add(QVariant::fromValue(campos), QStringLiteral("CAMPOS"));
        p_Lista.add(QVariant::fromValue(entrada));
    });
}

} // namespace data
