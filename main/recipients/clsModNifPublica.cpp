/*
 * Replaces one NIF by another in one table and takes the person table and the queued statements
 * along in a single transaction. The owner first fills in the public texts and names, registers
 * the tables that count as using a NIF and queues the follow-up statements, then calls the change.
 * The lookups and the question to the user come before the transaction opens, so no transaction
 * waits for an answer. After that the writes run in a fixed order, and a failure in one of them
 * undoes those before it. A false result carries its reason in the message argument, which stays
 * empty when the user declined.
 */
#include "recipients/clsModNifPublica.h"

#include "records/RegistrosComun.h"

#include "common/RunTimeError.h"
#include "platform/BusyWait.h"
#include "platform/SqlEngine.h"
#include "platform/UiService.h"

namespace recipients {

using platform::sql::Database;
using platform::sql::ErrorKind;

namespace {

// Names cannot be bound like values, so they are quoted here before they enter the statement text;
// blanks around a configured name are dropped first.
QString q(const QString& nombre) { return Database::quoteIdentifier(common::trimBlanks(nombre)); }

// True when the statement returns at least one row; a failing query throws.
bool booHayFilas(Database& dtb, const QString& sql, const QVariantList& valores)
{
    platform::sql::Statement st = dtb.prepare(sql);
    if (!st.isValid()) throw common::RunTimeError(3000, dtb.lastError().message);
    // Parameters count from 1 while the list counts from 0, so the first value goes to parameter
    // 1.
    for (int i = 0; i < valores.size(); ++i) st.bind(i + 1, valores.at(i));
    const bool hay = st.next();
    // A false from next() can mean no row or a failed read. Without this check a failed read would
    // pass for "NIF not in use", and the change would go on to delete person data.
    if (st.error()) throw common::RunTimeError(3000, st.error().message);
    return hay;
}

// Runs a changing statement; the engine's refusal comes back in p_Error.
bool booEjecutar(Database& dtb, const QString& sql, const QVariantList& valores, platform::sql::Error& p_Error)
{
    // Both a statement that cannot be prepared and one that fails while running end as false with
    // p_Error filled. The caller needs the error's kind, not just its text, to choose between
    // refusing and copying the person row.
    platform::sql::Statement st = dtb.prepare(sql);
    if (!st.isValid()) {
        p_Error = dtb.lastError();
        return false;
    }
    for (int i = 0; i < valores.size(); ++i) st.bind(i + 1, valores.at(i));
    if (st.exec()) return true;
    p_Error = st.error();
    return false;
}

} // namespace

// The pairs stay registered from one change to the next, unlike the queued follow-up statements.
bool clsModNifPublica::booAgregarTabla(const QString& p_strTabla, const QString& p_strCampoNif)
{
    m_colTablas.push_back({p_strTabla, p_strCampoNif});
    return true;
}

void clsModNifPublica::AgregarSeguimiento(const QString& p_strSQL, const QVariantList& p_colValores)
{
    m_colSeguimiento.push_back({p_strSQL, p_colValores});
}

// Returns true after the commit and on no other path. p_strCampo and p_strCampoMarcaError are
// optional: a blank name leaves out the extra condition or the clearing of the error mark.
bool clsModNifPublica::booModificacionNif(const QString& p_strTabla, const QString& p_strCampoNif,
                                          const QString& p_strMensajeDup, const QVariant& p_varNifAnterior,
                                          const QString& p_strNifNuevo, Database& p_Dtb, QString& p_strMensaje,
                                          const QString& p_strCampo, const QVariant& p_varValor,
                                          const QString& p_strCampoMarcaError, const QVariant& p_varValorErrorNif)
{
    p_strMensaje.clear();
    // The queue is taken over and emptied before anything can fail or be declined, so statements
    // meant for this change cannot run with a later one.
    const std::vector<Seguimiento> seguimiento = std::move(m_colSeguimiento);
    m_colSeguimiento.clear();
    try {
        // 1. Is the new NIF in use in any registered table?
        bool booEnUso = false;
        // One hit is enough, so the search stops at the first registered table that holds the new
        // NIF.
        for (const Par& par : m_colTablas) {
            if (booHayFilas(p_Dtb,
                            QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?").arg(q(par.strCampo), q(par.strTabla)),
                            {p_strNifNuevo})) {
                booEnUso = true;
                break;
            }
        }
        // 2. A known person under it: only with the user's consent.
        if (booEnUso) {
            platform::sql::Statement st = p_Dtb.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                                            .arg(q(strCampoNombrePersonas), q(strTablaPersonas),
                                                                 q(strCampoNifPersonas)));
            if (!st.isValid()) throw common::RunTimeError(3000, p_Dtb.lastError().message);
            st.bind(1, p_strNifNuevo);
            // Without a person row, or with a blank name, the name stays empty and the change goes
            // on without a question.
            QString strNombre;
            if (st.next()) strNombre = common::trimBlanks(st.value(0).toString());
            if (st.error()) throw common::RunTimeError(3000, st.error().message);
            st.reset();
            if (!strNombre.isEmpty()) {
                const QString texto = strMSG_NifCoincidente + QStringLiteral("\r\n\r\n") + p_strNifNuevo
                                      + QStringLiteral(" - ") + strNombre + QStringLiteral("\r\n\r\n")
                                      + strMSG_DeseaContinuar;
                // No and Cancel both end here. Nothing has been written yet, and the empty
                // p_strMensaje lets the caller tell this exit from a failure.
                if (platform::msgBox(texto, platform::MsgButtons::YesNoCancel, platform::MsgIcon::Question,
                                     QStringLiteral("Zelvorako Foru Kontzelua"))
                    != platform::MsgResult::Yes)
                    return false;
            }
        }

        // A declarant's lines move with it: seconds at many thousands, under
        // the busy pointer, and a second click on Accept meanwhile refused.
        platform::BusyWait espera;
        if (!p_Dtb.beginTransaction()) throw common::RunTimeError(3000, p_Dtb.lastError().message);
        // Used by the refusing exits below. The test avoids a rollback when the transaction has
        // already ended.
        auto deshacer = [&] {
            if (p_Dtb.inTransaction()) p_Dtb.rollback();
        };
        platform::sql::Error error;
        // 3. Person data left under a NIF that nothing uses go.
        if (!booEnUso
            && !booEjecutar(p_Dtb, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(q(strTablaPersonas), q(strCampoNifPersonas)),
                            {p_strNifNuevo}, error)) {
            deshacer();
            p_strMensaje = error.message;
            return false;
        }

        // 4. The change, clearing a NIF error mark of the changed rows.
        QString strCondicion = QStringLiteral("%1 = ?").arg(q(p_strCampoNif));
        // The values must stand in the order of the question marks in strCondicion: the old NIF
        // first, then p_varValor if p_strCampo is given.
        QVariantList valoresCondicion{p_varNifAnterior};
        if (!common::trimBlanks(p_strCampo).isEmpty()) {
            strCondicion += QStringLiteral(" AND %1 = ?").arg(q(p_strCampo));
            valoresCondicion << p_varValor;
        }
        QString strSet = QStringLiteral("%1 = ?").arg(q(p_strCampoNif));
        // The mark is cleared only if a row meeting the condition holds exactly
        // p_varValorErrorNif; otherwise the column stays out of the SET.
        if (!common::trimBlanks(p_strCampoMarcaError).isEmpty()
            && booHayFilas(p_Dtb,
                           QStringLiteral("SELECT %1 FROM %2 WHERE %3 AND %4 = ?")
                               .arg(q(p_strCampoNif), q(p_strTabla), strCondicion, q(p_strCampoMarcaError)),
                           valoresCondicion + QVariantList{p_varValorErrorNif}))
            strSet += QStringLiteral(", %1 = NULL").arg(q(p_strCampoMarcaError));
        const QString strCambio = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(q(p_strTabla), strSet, strCondicion);
        // The SET comes before the WHERE in the text, so the new NIF goes first. With p_strCampo
        // given, the three parameters are new NIF, old NIF, p_varValor.
        const QVariantList valoresCambio = QVariantList{p_strNifNuevo} + valoresCondicion;

        // 5. Run it; a NIF without person row gets a copy of the old one's.
        // A change that finds no row is no change: never told as done.
        const auto booCambiado = [&] {
            // The count belongs to the latest changing statement, so this has to be asked right
            // after strCambio and before the follow-ups run.
            if (p_Dtb.changes() > 0) return true;
            deshacer();
            p_strMensaje = records::strRegistroNoEncontrado();
            return false;
        };
        if (booEjecutar(p_Dtb, strCambio, valoresCambio, error)) {
            if (!booCambiado()) return false;
        } else {
            if (error.kind == ErrorKind::DuplicateKey) {
                deshacer();
                p_strMensaje = p_strMensajeDup;
                return false;
            }
            // Only a missing related record can be cured, by giving the new NIF a person row;
            // other errors end the change with the engine's text.
            if (error.kind != ErrorKind::RelatedRecord) {
                deshacer();
                p_strMensaje = error.message;
                return false;
            }
            // The copy is made inside the open transaction, so it disappears again if the second
            // attempt or a follow-up fails.
            if (!booDuplicarRegistro(p_Dtb, p_varNifAnterior, p_strNifNuevo)) {
                deshacer();
                // Nothing to copy: said plainly rather than failing in silence.
                p_strMensaje = QStringLiteral("No hay datos personales grabados para el NIF ")
                               + p_varNifAnterior.toString() + QStringLiteral(".");
                return false;
            }
            // The same statement with the same values; only the person row added in between makes
            // a different outcome possible.
            if (!booEjecutar(p_Dtb, strCambio, valoresCambio, error)) {
                deshacer();
                p_strMensaje = error.message;
                return false;
            }
            if (!booCambiado()) return false;
        }
        // The tables that hold the same NIF follow it.
        for (const Seguimiento& s : seguimiento) {
            // A follow-up that touches no row is accepted, since only a failure is tested: the NIF
            // need not occur in the tables that follow.
            if (!booEjecutar(p_Dtb, s.strSQL, s.colValores, error)) {
                deshacer();
                p_strMensaje = error.kind == ErrorKind::DuplicateKey ? p_strMensajeDup : error.message;
                return false;
            }
        }
        if (!p_Dtb.commit()) {
            // The commit's error is read before the rollback, which could replace it.
            p_strMensaje = p_Dtb.lastError().message;
            deshacer();
            return false;
        }
        return true;
    } catch (...) {
        // The exception may come from the lookups, before the transaction began, hence the test.
        // The lambda above is local to the try block and out of reach here.
        if (p_Dtb.inTransaction()) p_Dtb.rollback();
        p_strMensaje = common::errorTextOf(std::current_exception());
        return false;
    }
}

// Opens no transaction of its own and so works within the caller's. Without a row under the old
// NIF it returns false silently; an error is shown in a box and also gives false.
bool clsModNifPublica::booDuplicarRegistro(Database& p_Dtb, const QVariant& p_varNif, const QString& p_strNifNuevo)
{
    try {
        platform::sql::Statement st = p_Dtb.prepare(
            QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(q(strTablaPersonas), q(strCampoNifPersonas)));
        if (!st.isValid()) throw common::RunTimeError(3000, p_Dtb.lastError().message);
        st.bind(1, p_varNif);
        if (!st.next()) {
            if (st.error()) throw common::RunTimeError(3000, st.error().message);
            return false;
        }
        QStringList columnas, marcas;
        QVariantList valores;
        // Names, question marks and values grow together, so their positions match: three columns
        // give three names, "?, ?, ?" and three values. Reading the columns from the result lets
        // the copy include whatever columns the table has.
        for (int i = 0; i < st.columnCount(); ++i) {
            const QString columna = st.columnName(i);
            columnas << q(columna);
            marcas << QStringLiteral("?");
            // The person's data go over as stored, whatever their bytes.
            QVariant v = st.valueAsStored(i);
            // The column name is put in upper case but strCampoNifPersonas is not, so the owner
            // must supply it in upper case and without blanks around it. Otherwise the copy would
            // keep the old NIF.
            if (common::trimBlanks(columna).toUpper() == strCampoNifPersonas)
                v = p_strNifNuevo;
            else if (v.typeId() == QMetaType::QString && v.toString().isEmpty())
                v = QVariant();
            valores << v;
        }
        // The read is finished before the insert into the same table.
        st.reset();
        platform::sql::Error error;
        if (!booEjecutar(p_Dtb,
                         QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(q(strTablaPersonas), columnas.join(QStringLiteral(", ")),
                                  marcas.join(QStringLiteral(", "))),
                         valores, error))
            throw common::RunTimeError(3000, error.message);
        return true;
    } catch (...) {
        common::msgBoxUntitled(common::errorTextOf(std::current_exception()), platform::MsgButtons::Ok,
                               platform::MsgIcon::Information);
        return false;
    }
}

} // namespace recipients
