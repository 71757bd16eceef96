/*
 * Turns SentenciaSQL objects and lists of names into prepared SQLite statements, runs them on the
 * database its caller passes in, and copies results into collections. Reads go through
 * booConsulta, which prepares and binds, and then through a loop that makes one row per record.
 * Stored queries take a path of their own, since their text comes from the table CONSULTAS and is
 * prepared under an authorizer. Failures inside helpers travel as RunTimeError up to a StepTrap,
 * which turns them into a false result. Only booEjecutarSQL writes the last error number, which
 * booClaveDuplicada reads afterwards.
 */
#include "data/clsSGBD.h"

#include "common/Currency.h"
#include "common/RunTimeError.h"
#include "data/MotorDatos.h"
#include "platform/UiService.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <sqlite3.h>

namespace data {

using common::Coleccion;
using common::ColeccionPtr;
using common::RunTimeError;
using common::StepTrap;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

const QString kTituloGrabacion = QStringLiteral("Error de grabación en Base de Datos ");
const QString kTituloDiseno = QStringLiteral("Comprobación del diseño de la Base de Datos");

// A failure of the engine as a run-time error with its description.
[[noreturn]] void errorMotor(const platform::sql::Error& error)
{
    throw RunTimeError(motor::lngNumeroError(error, false), motor::strDescripcion(error, false));
}

// The box of a statement that found the file held by another copy, as the
// open's: try again, or give up.
platform::MsgResult preguntaReintentar(const QString& strTexto)
{
    // The caller runs the statement again only on Retry; whatever else the box returns counts as
    // giving up.
    platform::MessageBoxCall call;
    call.text = strTexto;
    call.title = QStringLiteral("Base de Datos");
    call.icon = MsgIcon::Exclamation;
    call.buttons = MsgButtons::RetryCancel;
    return platform::ui().messageBox(call);
}

[[noreturn]] void sinBaseDatos()
{
    throw RunTimeError(motor::kSinBaseDatos);
}

// A stored query is text of the database that stores it, and the user
// database lies in the work folder, which others may write: a query may
// only read. A statement that would write, attach a file or change a
// setting is refused when it is prepared.
int autorizarConsulta(void*, int accion, const char*, const char*, const char*, const char*)
{
    // This is a list of what is allowed, so an action code that is not named here is refused as
    // well. SQLITE_RECURSIVE is needed for queries with a recursive WITH, and SQLITE_FUNCTION for
    // calls such as a sum or a date function.
    switch (accion) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE: return SQLITE_OK;
    default: return SQLITE_DENY;
    }
}

platform::sql::Statement prepararConsultaGuardada(platform::sql::Database* p_Dtb, const QString& p_strSQL)
{
    // The authorizer belongs to the connection, not to the statement. It is therefore taken off
    // right after the prepare; left in place, it would also refuse the program's own INSERT,
    // UPDATE or BEGIN on this database. The result may be an invalid statement, and p_Dtb must be
    // open when this is called.
    sqlite3_set_authorizer(p_Dtb->handle(), autorizarConsulta, nullptr);
    platform::sql::Statement rs = p_Dtb->prepare(p_strSQL);
    sqlite3_set_authorizer(p_Dtb->handle(), nullptr, nullptr);
    return rs;
}

// A value as the engine takes it: amounts as numbers.
QVariant valorMotor(const QVariant& valor)
{
    if (valor.metaType() == QMetaType::fromType<common::Currency>()) return valor.value<common::Currency>().toDouble();
    return valor;
}

// Binds the values by position to the markers of the text. The counts must agree exactly before
// anything is bound: a text with 3 markers and 2 values stops with "la sentencia espera 3 valores
// y se le dan 2". Without this test SQLite could take a marker that was never bound as NULL and
// run the statement all the same.
void enlazar(clsSGBD::Statement& rs, const SentenciaSQL& sentencia)
{
    if (rs.parameterCount() != sentencia.colValores.size())
        throw RunTimeError(motor::kErrorMotor,
                           motor::strTextoError(motor::kErrorMotor,
                                                QStringLiteral("la sentencia espera %1 valores y se le dan %2")
                                                    .arg(rs.parameterCount())
                                                    .arg(sentencia.colValores.size())));
    for (int i = 0; i < sentencia.colValores.size(); ++i) {
        // Bound in place: only an amount needs a value of its own.
        const QVariant& valor = sentencia.colValores.at(i);
        // Parameters count from 1 in the engine and the list from 0, hence i + 1.
        const bool ok = valor.metaType() == QMetaType::fromType<common::Currency>() ? rs.bind(i + 1, valorMotor(valor))
                                                                                    : rs.bind(i + 1, valor);
        if (!ok) errorMotor(rs.error());
    }
}

QString texto(const QVariant& item)
{
    // A nested collection has no text form, and toString would give an empty text for it. Throwing
    // here makes a wrongly built list show up as a type error instead of as an empty name.
    if (item.metaType() == QMetaType::fromType<ColeccionPtr>()) throw RunTimeError(common::rterr::TypeMismatch);
    return item.toString();
}

// A design name as the schema knows it: without its brackets.
QString sinCorchetes(const QString& strNombre)
{
    // Takes off one outer pair only, and blanks only outside it: " [Fecha alta] " becomes "Fecha
    // alta", while a name with a bracket at just one end stays as it is.
    QString s = strNombre.trimmed();
    if (s.startsWith(QLatin1Char('[')) && s.endsWith(QLatin1Char(']')) && s.size() >= 2) s = s.mid(1, s.size() - 2);
    return s;
}

} // namespace

bool clsSGBD::booClaveDuplicada() const
{
    // The answer holds until the next booEjecutarSQL, which resets the number at the start of each
    // attempt. Reads do not touch it, so a caller may read in between.
    return m_lngUltimoError == motor::kClaveDuplicada;
}

// Joins the names in collection order and stops at the first bad one. The output is written even
// then: with "A" followed by a refused name it holds "[A],", so callers must look at the result
// before using the list. An empty collection gives an empty list and true.
bool clsSGBD::strListaCampos(const Coleccion& p_Col, QString& p_strLista)
{
    StepTrap trap(QStringLiteral("Lista Campos"));
    QString strLista;
    for (const auto& entrada : p_Col) {
        if (!trap.step([&] {
                if (!strLista.isEmpty()) strLista += QLatin1Char(',');
                strLista += motor::strNombreSQL(texto(entrada.value));
            }))
            break;
    }
    p_strLista = strLista;
    return !trap.failed();
}

SentenciaSQL clsSGBD::strConstruirSELECT(const Coleccion& p_Campos, const Coleccion& p_Tablas,
                                         const SentenciaSQL& p_strWhere, const Coleccion& p_CamposOrdenacion)
{
    StepTrap trap(QStringLiteral("Construir SELECT"));
    SentenciaSQL sentencia;
    trap.step([&] {
        QString strCampos, strTablas, strOrden;
        // A failed list has already shown its own box. Returning without throwing leaves this trap
        // quiet, so no second box appears, and the statement goes back still empty, which is how
        // the caller learns of the failure.
        if (!strListaCampos(p_Campos, strCampos) || !strListaCampos(p_Tablas, strTablas)) return;
        if (p_CamposOrdenacion.count() > 0) {
            if (!strListaCampos(p_CamposOrdenacion, strOrden)) return;
            strOrden = QStringLiteral("ORDER BY ") + strOrden;
        }
        // The word WHERE is added here, so the condition must come without it. A condition of
        // blanks only counts as none.
        const QString strWhere = p_strWhere.strSQL.trimmed().isEmpty() ? QString()
                                                                         : QStringLiteral("WHERE ") + p_strWhere.strSQL;
        sentencia.strSQL = (QStringLiteral("SELECT DISTINCT ") + strCampos + QLatin1Char(' ')
                            + QStringLiteral("FROM ") + strTablas + QLatin1Char(' ') + strWhere + QLatin1Char(' ')
                            + strOrden)
                               .trimmed();
        // Field, table and sort names are written into the text, so the only markers are those of
        // the condition, and its values can be taken over in the same order.
        sentencia.colValores = p_strWhere.colValores;
    });
    if (trap.failed()) return {};
    return sentencia;
}

bool clsSGBD::booConsulta(Database* p_Dtb, const SentenciaSQL& p_strSQL, platform::sql::CachedStatement& p_rs)
{
    StepTrap trap(QStringLiteral("Consulta SQL"));
    trap.step([&] {
        if (!p_Dtb || !p_Dtb->isOpen()) sinBaseDatos();
        platform::sql::CachedStatement rs = p_Dtb->cached(p_strSQL.strSQL);
        if (!rs.isValid()) errorMotor(p_Dtb->lastError());
        enlazar(*rs, p_strSQL);
        // The output is assigned last, after a successful bind. On failure the caller's p_rs is
        // therefore unchanged and must not be stepped.
        p_rs = std::move(rs);
    });
    return !trap.failed();
}

// Differs from the overload above in that the caller gets a statement of its own, prepared anew,
// instead of the one the connection keeps. The type of the variable passed as p_rs picks between
// them.
bool clsSGBD::booConsulta(Database* p_Dtb, const SentenciaSQL& p_strSQL, Statement& p_rs)
{
    StepTrap trap(QStringLiteral("Consulta SQL"));
    trap.step([&] {
        if (!p_Dtb || !p_Dtb->isOpen()) sinBaseDatos();
        Statement rs = p_Dtb->prepare(p_strSQL.strSQL);
        if (!rs.isValid()) errorMotor(p_Dtb->lastError());
        enlazar(rs, p_strSQL);
        p_rs = std::move(rs);
    });
    return !trap.failed();
}

// Columns are matched to fields by position; the names serve only as keys and in messages. Extra
// columns in the result are ignored. On a failure the row keeps the values read up to that point,
// so the caller has to drop it.
bool clsSGBD::booObtenerValores_Extendida(const Statement& p_rs, const Coleccion& p_Campos, Coleccion& p_Fila,
                                          bool p_booIndexar)
{
    p_Fila.clear();
    int i = 0;
    for (const auto& entrada : p_Campos) {
        const QString strCampo = entrada.value.toString();
        // A trap for each field lets the box name the field that failed.
        StepTrap trap(QStringLiteral("booObtenerValores '") + strCampo + QLatin1Char('\''));
        // The result's columns stand in the order of the field names.
        const bool ok = trap.step([&] {
            if (i >= p_rs.columnCount()) throw RunTimeError(3265, QStringLiteral("No se encuentra el campo '")
                                                                       + strCampo + QStringLiteral("' en el resultado."));
            const QString strValor = common::trimBlanks(motor::strTextoValor(p_rs.value(i)));
            // With p_booIndexar, two fields of the same name collide here: for the fields A, B, A
            // the third add fails and the read stops on the first row.
            if (!p_Fila.add(strValor, p_booIndexar ? strCampo : QString()))
                throw RunTimeError(common::rterr::DuplicateKey);
        });
        if (!ok) return false;
        ++i;
    }
    return true;
}

bool clsSGBD::booObtenerValores(const Statement& p_rs, const Coleccion& p_Campos, Coleccion& p_Fila)
{
    return booObtenerValores_Extendida(p_rs, p_Campos, p_Fila, false);
}

bool clsSGBD::booRecuperarDatos_Extendida(Database* p_Dtb, Coleccion& p_Campos, Coleccion& p_Tablas,
                                          const SentenciaSQL& p_strWhere, Coleccion& p_CamposOrdenacion,
                                          Coleccion& p_Datos, const SentenciaSQL& p_strSQL, bool p_booIndexar)
{
    p_Datos.clear();
    // A ready statement wins over the parts; the fields then only name the columns, and tables,
    // condition and sort fields are not used.
    const SentenciaSQL sentencia =
        p_strSQL.isEmpty() ? strConstruirSELECT(p_Campos, p_Tablas, p_strWhere, p_CamposOrdenacion) : p_strSQL;
    if (sentencia.isEmpty()) return false;

    platform::sql::CachedStatement rs;
    if (!booConsulta(p_Dtb, sentencia, rs)) return false;

    bool booPrimera = true;
    bool ok = true;
    while (ok && rs->next()) {
        booPrimera = false;
        // The names are taken over on the first record and used for the rest. A result without
        // records leaves an empty p_Campos empty.
        if (p_Campos.isEmpty())
            for (const QString& strNombre : rs->columnNames()) p_Campos.add(strNombre);
        auto fila = common::newColeccion();
        ok = booObtenerValores_Extendida(*rs, p_Campos, *fila, p_booIndexar);
        // A row that could not be filled is not added, but the rows read before it stay in p_Datos
        // when the method returns false.
        if (ok) p_Datos.add(QVariant::fromValue(fila));
    }
    // next() gives false both at the end of the data and on an engine error, so the error has to
    // be asked for after the loop. When a row failed instead, its box has been shown already and
    // this is skipped.
    if (ok && rs->error()) {
        // The engine reports most refusals on the first step.
        StepTrap trap(booPrimera ? QStringLiteral("Consulta SQL") : QStringLiteral("booRecuperarDatos"));
        trap.step([&] { errorMotor(rs->error()); });
        ok = false;
    }
    return ok;
}

namespace {

// An empty row of that many values, made once per thread for each width:
// a row read is a copy of it filled in place, as its values would leave
// a row built value by value (which a read by key does for every record).
const Coleccion& filaVacia(int p_intColumnas)
{
    // The width is the index, so a row of 5 values needs 6 places. The pointers keep each template
    // where it is when the vector grows, and being per thread they need no lock. The template is
    // returned const because a change to it would show up in later rows of that width.
    thread_local std::vector<std::unique_ptr<Coleccion>> filas;
    if (size_t(p_intColumnas) >= filas.size()) filas.resize(size_t(p_intColumnas) + 1);
    std::unique_ptr<Coleccion>& fila = filas[size_t(p_intColumnas)];
    if (!fila) {
        fila = std::make_unique<Coleccion>();
        fila->reserve(p_intColumnas);
        for (int i = 0; i < p_intColumnas; ++i) fila->add(QVariant());
    }
    return *fila;
}

} // namespace

bool clsSGBD::booRecuperarValores(Database* p_Dtb, const SentenciaSQL& p_strSQL, Coleccion& p_Datos)
{
    p_Datos.clear();
    if (p_strSQL.isEmpty()) return false;
    platform::sql::CachedStatement rs;
    if (!booConsulta(p_Dtb, p_strSQL, rs)) return false;
    bool booPrimera = true;
    // The width comes from the prepared statement, so it is known before the first record and
    // holds for the whole loop.
    const int columnas = rs->columnCount();
    while (rs->next()) {
        booPrimera = false;
        auto fila = std::make_shared<Coleccion>(filaVacia(columnas));
        // Places in a collection count from 1: column 0 goes to place 1. The copy already has
        // exactly this many places, so each one is found and merely overwritten.
        for (int i = 0; i < columnas; ++i) *fila->findAt(i + 1) = rs->valueAsStored(i);
        p_Datos.add(QVariant::fromValue(std::move(fila)));
    }
    if (rs->error()) {
        StepTrap trap(booPrimera ? QStringLiteral("Consulta SQL") : QStringLiteral("booRecuperarDatos"));
        trap.step([&] { errorMotor(rs->error()); });
        return false;
    }
    return true;
}

bool clsSGBD::booRecuperarDatos(Database* p_Dtb, Coleccion& p_Campos, Coleccion& p_Tablas,
                                const SentenciaSQL& p_strWhere, Coleccion& p_CamposOrdenacion, Coleccion& p_Datos,
                                const SentenciaSQL& p_strSQL)
{
    return booRecuperarDatos_Extendida(p_Dtb, p_Campos, p_Tablas, p_strWhere, p_CamposOrdenacion, p_Datos, p_strSQL,
                                       false);
}

bool clsSGBD::booAbrirBaseDatos(std::shared_ptr<Database>& p_Dtb, const QString& p_strBD, bool p_booExclusivo,
                                bool p_booSoloLectura, int p_intEsperaMs, platform::sql::Error& p_Error)
{
    using platform::sql::OpenMode;
    const OpenMode modo = p_booExclusivo ? (p_booSoloLectura ? OpenMode::ExclusiveReadOnly : OpenMode::Exclusive)
                                         : (p_booSoloLectura ? OpenMode::ReadOnly : OpenMode::Shared);
    // An object that exists is opened again, so addresses taken from it remain usable. A new one
    // is given to p_Dtb only after a successful open; if that fails, a null p_Dtb stays null and
    // the reason is in p_Error.
    auto dtb = p_Dtb ? p_Dtb : std::make_shared<Database>();
    if (!dtb->open(p_strBD, modo, false, p_intEsperaMs)) {
        p_Error = dtb->lastError();
        return false;
    }
    p_Error = {};
    p_Dtb = std::move(dtb);
    return true;
}

bool clsSGBD::booValidarDisenoBaseDatos(Database* p_Dtb, Coleccion& p_Diseno)
{
    StepTrap trap(QStringLiteral("Validación del diseño de la base de datos"));
    bool ok = true;
    while (ok && p_Diseno.count() > 0 && !trap.failed()) {
        trap.step([&] {
            // The entry is copied out before it is removed, since removing it would otherwise take
            // away what is about to be checked. The failing entry is thus gone from the list too,
            // while those after it remain. An empty list passes.
            const QVariant entrada = p_Diseno.item(1);
            p_Diseno.remove(1);
            if (entrada.metaType() != QMetaType::fromType<ColeccionPtr>() || !entrada.value<ColeccionPtr>())
                throw RunTimeError(common::rterr::TypeMismatch);
            ok = booComprobarDisenoTabla(p_Dtb, *entrada.value<ColeccionPtr>());
        });
    }
    return ok && !trap.failed();
}

bool clsSGBD::booComprobarDisenoTabla(Database* p_Dtb, Coleccion& p_Entrada)
{
    try {
        const QString strNombre = p_Entrada.item(QStringLiteral("TABLA")).toString();
        // This pointer shares the entry's own collection, so the removals further down empty the
        // caller's list of columns as well.
        const ColeccionPtr colCampos = p_Entrada.item(QStringLiteral("CAMPOS")).value<ColeccionPtr>();
        if (!colCampos) throw RunTimeError(common::rterr::TypeMismatch);
        if (!p_Dtb || !p_Dtb->isOpen()) sinBaseDatos();

        // A table first, then a stored query; either way its column names.
        QString strClase;
        QStringList campos;
        // A table takes precedence over a stored query of the same name. The name found in the
        // schema, not the one from the list, is then used to read the columns.
        const QString strTabla = p_Dtb->tableName(sinCorchetes(strNombre));
        if (!strTabla.isEmpty()) {
            strClase = QStringLiteral("Tabla");
            campos = p_Dtb->columns(strTabla);
        } else if (!p_Dtb->tableName(QStringLiteral("CONSULTAS")).isEmpty()) {
            // Reached only when the table CONSULTAS exists, since without it this SELECT would
            // itself fail. NOCASE in SQLite equates only the letters A to Z, so accented letters
            // must match in case.
            const QVariant sql = p_Dtb->scalar(
                QStringLiteral("SELECT [SQL] FROM [CONSULTAS] WHERE [NOMBRE] = ? COLLATE NOCASE"),
                {sinCorchetes(strNombre)});
            if (sql.isValid()) {
                strClase = QStringLiteral("consulta");
                // The query is prepared but never stepped: SQLite knows the column names of a
                // SELECT once it is prepared, so no data is read and no parameter needs a value.
                const Statement rs = prepararConsultaGuardada(p_Dtb, sql.toString());
                campos = rs.columnNames();
            }
        }
        if (strClase.isEmpty()) {
            platform::msgBox(QStringLiteral("No existe la tabla ni la consulta '") + strNombre
                                 + QStringLiteral("' en la base de datos."),
                             MsgButtons::Ok, MsgIcon::Information, kTituloDiseno);
            return false;
        }
        // An entry with no columns passes as soon as its table or query exists. At the first
        // missing column the loop ends, leaving those after it in the list.
        while (colCampos->count() > 0) {
            const QString strCampo = colCampos->item(1).toString();
            colCampos->remove(1);
            const QString strBuscado = sinCorchetes(strCampo);
            const bool existe = std::any_of(campos.begin(), campos.end(), [&](const QString& c) {
                return c.compare(strBuscado, Qt::CaseInsensitive) == 0;
            });
            if (!existe) {
                platform::msgBox(QStringLiteral("No existe el campo '") + strCampo + QStringLiteral("' en la ")
                                     + strClase + QStringLiteral(" '") + strNombre
                                     + QStringLiteral("' de la base de datos."),
                                 MsgButtons::Ok, MsgIcon::Information, kTituloDiseno);
                return false;
            }
        }
        return true;
    } catch (...) {
        // Anything else makes the entry fail without a box of its own.
        return false;
    }
}

bool clsSGBD::booEjecutarSQL(Database* p_Dtb, const SentenciaSQL& p_strSQL, bool p_booMensajeError,
                             bool p_booMensajeSiDuplicado, int32_t& p_lngCodError)
{
    // The loop goes round again only when the user answers Retry to a busy file; success and all
    // other failures return from within it.
    for (;;) {
        m_lngUltimoError = 0;
        m_strUltimoError.clear();

        QString strDescripcion;
        // Keeps the engine's error beside the exception, which carries only a number and a
        // description. The file test further down needs the original.
        platform::sql::Error fallo;
        if (!p_Dtb || !p_Dtb->isOpen()) {
            m_lngUltimoError = motor::kSinBaseDatos;
        } else {
            try {
                platform::sql::CachedStatement rs = p_Dtb->cached(p_strSQL.strSQL);
                if (!rs.isValid()) {
                    fallo = p_Dtb->lastError();
                    errorMotor(fallo);
                }
                enlazar(*rs, p_strSQL);
                if (!rs->exec()) {
                    fallo = rs->error();
                    errorMotor(fallo);
                }
                // Success leaves p_lngCodError as the caller set it, so a caller that reads it
                // without looking at the result must set it to 0 first.
                return true;
            } catch (const RunTimeError& e) {
                m_lngUltimoError = e.number();
                strDescripcion = e.description();
            }
        }
        // Another copy holds the file for a change of its own: a statement
        // that found it so changed nothing, and may run again once that
        // change ends (one inside a transaction of ours, but its end, only
        // with the whole transaction).
        const bool booRepetible = m_lngUltimoError == motor::kBloqueada
                                  && (!p_Dtb->inTransaction()
                                      || p_strSQL.strSQL.trimmed().compare(QLatin1String("COMMIT"), Qt::CaseInsensitive)
                                             == 0);
        // Without p_booMensajeError nobody is asked: a busy file then takes the general path below
        // and comes back as a plain failure with its number. After a Cancel the method returns at
        // once, so the question is not followed by an error box.
        if (p_booMensajeError && booRepetible) {
            if (preguntaReintentar(motor::strTextoOcupada(p_Dtb->path())) == platform::MsgResult::Retry) continue;
            m_strUltimoError = motor::strTextoError(m_lngUltimoError);
            p_lngCodError = m_lngUltimoError;
            return false;
        }
        // The standard text of the number, not the description that came
        // with the error; the generic number keeps the engine's own words,
        // which never stand alone where the file's neighbours tell why.
        m_strUltimoError =
            m_lngUltimoError == motor::kErrorMotor ? strDescripcion : motor::strTextoError(m_lngUltimoError);
        // p_Dtb can be used here because the missing-database case has a number of its own and
        // never gets past the first test.
        const QString strJunto = m_lngUltimoError == motor::kErrorMotor && motor::booFalloDeFichero(fallo)
                                     ? motor::strMotivoJunto(p_Dtb->path())
                                     : QString();
        if (!strJunto.isEmpty()) m_strUltimoError = strJunto;
        // A duplicate key stays silent when p_booMensajeSiDuplicado is false: the caller gets
        // false and the number 3022, and can go on to an UPDATE, for example. When strJunto has a
        // text, it replaces both the error and the statement in the box.
        if (p_booMensajeError && (p_booMensajeSiDuplicado || m_lngUltimoError != motor::kClaveDuplicada))
            platform::msgBox(strJunto.isEmpty() ? m_strUltimoError + QStringLiteral("\r\n\r\n") + p_strSQL.strTextoVisible()
                                                : strJunto,
                             MsgButtons::Ok, strJunto.isEmpty() ? MsgIcon::Information : MsgIcon::Exclamation,
                             kTituloGrabacion);
        p_lngCodError = m_lngUltimoError;
        return false;
    }
}

namespace {

// The stored query (a row of CONSULTAS) prepared, with its named parameters
// set.
platform::sql::Statement consultaGuardada(platform::sql::Database* p_Dtb, const QString& p_strNombreQuery,
                                          const Coleccion& p_colParametrosQuery)
{
    // Reports failures by throwing, so it has to be called inside a StepTrap step, as both of its
    // callers do.
    if (!p_Dtb || !p_Dtb->isOpen()) sinBaseDatos();
    QVariant sql;
    if (!p_Dtb->tableName(QStringLiteral("CONSULTAS")).isEmpty())
        sql = p_Dtb->scalar(QStringLiteral("SELECT [SQL] FROM [CONSULTAS] WHERE [NOMBRE] = ? COLLATE NOCASE"),
                            {p_strNombreQuery});
    // A database without the table CONSULTAS and one without this query end the same way, since in
    // both cases the value was never filled.
    if (!sql.isValid())
        throw RunTimeError(3265, QStringLiteral("No se encuentra la consulta '") + p_strNombreQuery
                                     + QStringLiteral("' en la base de datos."));
    platform::sql::Statement rs = prepararConsultaGuardada(p_Dtb, sql.toString());
    if (!rs.isValid()) errorMotor(p_Dtb->lastError());
    // Parameters are bound by name, so their order in the list does not matter. A name that the
    // query lacks is an error; a parameter that the list leaves out stays unbound, which SQLite
    // reads as NULL.
    for (const auto& entrada : p_colParametrosQuery) {
        const ColeccionPtr parametro = entrada.value.value<ColeccionPtr>();
        if (!parametro) throw RunTimeError(common::rterr::TypeMismatch);
        const QString strParametro = parametro->item(QStringLiteral("PARAMETRO")).toString();
        if (!rs.bind(strParametro, valorMotor(parametro->item(QStringLiteral("VALOR")))))
            throw RunTimeError(3265, QStringLiteral("La consulta '") + p_strNombreQuery
                                         + QStringLiteral("' no tiene el parámetro '") + strParametro
                                         + QStringLiteral("'."));
    }
    return rs;
}

} // namespace

QVariant clsSGBD::booObtenerDatosQuery(Database* p_Dtb, const QString& p_strNombreQuery,
                                       const Coleccion& p_colParametrosQuery, Coleccion& p_colResultado)
{
    StepTrap trap(QStringLiteral("booObtenerDatosQuery"));
    trap.step([&] {
        p_colResultado.clear();
        Statement rs = consultaGuardada(p_Dtb, p_strNombreQuery, p_colParametrosQuery);
        const QStringList nombres = rs.columnNames();
        // Rows go to the result as they are read, so a failure midway returns false with the
        // earlier rows still in p_colResultado. Two columns of one name are noticed only when a
        // first record is stored; without records the query succeeds.
        while (rs.next()) {
            auto fila = common::newColeccion();
            for (int i = 0; i < nombres.size(); ++i)
                if (!fila->add(motor::strTextoValor(rs.value(i)), nombres.at(i)))
                    throw RunTimeError(common::rterr::DuplicateKey);
            p_colResultado.add(QVariant::fromValue(fila));
        }
        if (rs.error()) errorMotor(rs.error());
    });
    return !trap.failed();
}

QVariant clsSGBD::booLeerFilasQuery(Database* p_Dtb, const QString& p_strNombreQuery,
                                    const Coleccion& p_colParametrosQuery, QStringList& p_colNombres,
                                    std::vector<QString>& p_vecValores)
{
    StepTrap trap(QStringLiteral("booObtenerDatosQuery"));
    trap.step([&] {
        p_colNombres.clear();
        p_vecValores.clear();
        Statement rs = consultaGuardada(p_Dtb, p_strNombreQuery, p_colParametrosQuery);
        const QStringList nombres = rs.columnNames();
        // A row keyed by field name cannot hold two fields of one name.
        Coleccion claves;
        // The collection is used only for its refusal of repeated keys. The test comes before the
        // first record, so here a repeated name fails even when the query has no records.
        for (const QString& n : nombres)
            if (!claves.add(QVariant(), n)) throw RunTimeError(common::rterr::DuplicateKey);
        const int n = int(nombres.size());
        // With 3 names, the values of row 0 take places 0 to 2, and field 1 of row 2 lies at 2 * 3
        // + 1 = 7. Each field must push exactly one value, or all later places would shift.
        while (rs.next())
            for (int i = 0; i < n; ++i) {
                // A text as it is, without a QVariant between.
                QString v;
                // text() refuses what it cannot hand over directly, and such values take the same
                // conversion as in booObtenerDatosQuery, so that both methods give equal texts.
                if (!rs.text(i, v)) v = motor::strTextoValor(rs.value(i));
                p_vecValores.push_back(std::move(v));
            }
        if (rs.error()) errorMotor(rs.error());
        // The names are handed over last, after the error check. Together with the clearing of the
        // values below, this leaves both outputs empty on a failure, so a caller never meets
        // values without their names.
        p_colNombres = nombres;
    });
    if (trap.failed()) p_vecValores.clear();
    return !trap.failed();
}

} // namespace data
