/*
 * Shows the result of a query as a paged list, with one current record, snapshots of that record
 * and its two neighbours, and searches that move to a match. ConfigurarLista supplies the column
 * definition that the SQL, the order and the formatting draw on; CargarDatos then counts the
 * records, prepares m_lector, sets the page and fills the selection. Records are known by their
 * number from 1 in the order of ordenColumnas, so paging, searching and full reads must all use
 * that same order. The count is kept with the file's version and reused while both the query and
 * the version stay the same.
 */
#include "lists/clsDatosLista.h"

#include "common/RunTimeError.h"
#include "data/MotorDatos.h"
#include "platform/BusyWait.h"
#include "platform/UiService.h"

#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace lists {

namespace {

// Failures of the list's operations: the description, then where.
void MostrarError(const QString& descripcion, const char* operacion)
{
    platform::msgBox(descripcion + QStringLiteral("\r\nen ctrlLista.") + QLatin1String(operacion)
                         + QStringLiteral(".\r\n"),
                     platform::MsgButtons::Ok, platform::MsgIcon::Information, QStringLiteral("Error"));
}

// A value as the list shows it: a text read as the engine holds it in
// bytes that are not UTF-8 reads as any text that cannot be decoded.
QVariant mostrado(const QVariant& v)
{
    // fromUtf8 puts replacement characters where bytes cannot be decoded, so this text serves for
    // display only; varGuardado gives back the value as it was read.
    if (v.metaType() == QMetaType::fromType<platform::sql::StoredText>())
        return QString::fromUtf8(v.value<platform::sql::StoredText>().bytes);
    return v;
}

// The values of a line that the engine gave in bytes that are not UTF-8,
// by column, kept with the line (and every copy of it) as it is shown.
class ValoresGuardados : public common::AnexoColeccion {
public:
    // Keyed by the column name in upper case, so that varGuardado finds a value whatever the case
    // of the name asked for.
    QHash<QString, QVariant> valores;
};

// Notes on the line the values of the row that it shows decoded.
void AnotarGuardados(common::Coleccion& p_fila, const LectorPorClave::Fila& p_f, const QStringList& p_columnas)
{
    std::shared_ptr<ValoresGuardados> nota;
    for (int i = 0; i < p_f.size() && i < p_columnas.size(); ++i) {
        if (p_f.at(i).metaType() != QMetaType::fromType<platform::sql::StoredText>()) continue;
        // Created at the first such value, so a line without them gets no annex.
        if (!nota) nota = std::make_shared<ValoresGuardados>();
        nota->valores.insert(p_columnas.at(i).toUpper(), p_f.at(i));
    }
    if (nota) p_fila.anexo(std::move(nota));
}

} // namespace

// Looks first in the line's annex for the value as the engine gave it, and falls back to the one
// the line shows. A column the line does not have gives an invalid QVariant.
QVariant clsDatosLista::varGuardado(const common::Coleccion& p_colFila, const QString& p_strCampo)
{
    if (const auto* nota = dynamic_cast<const ValoresGuardados*>(p_colFila.anexo().get())) {
        const auto it = nota->valores.constFind(p_strCampo.toUpper());
        if (it != nota->valores.constEnd()) return *it;
    }
    const QVariant* v = p_colFila.find(p_strCampo);
    return v ? *v : QVariant();
}

// An unknown code leaves the language as it was. The language picks the label column while
// ConfigurarLista reads the rows, so a later change does not alter labels already loaded.
void clsDatosLista::Idioma(const QString& p_strIdioma)
{
    const QString s = p_strIdioma.toUpper();
    if (s == QLatin1String("E") || s == QLatin1String("EUS")) m_strIdioma = QStringLiteral("EUS");
    else if (s == QLatin1String("C") || s == QLatin1String("CAS")) m_strIdioma = QStringLiteral("CAS");
}

// Builds the definition, the keys and any error in locals and touches the members only once the
// whole table has been read. A failure therefore shows its messages and leaves the previous
// configuration in force.
bool clsDatosLista::ConfigurarLista(const QString& p_strNombre, const QString& p_strTabla)
{
    std::vector<clsControlLista> definicion;
    QStringList claves;
    QString error;
    if (!BDRead || !BDRead->isOpen()) {
        error = QStringLiteral("No hay base de datos de definiciones.");
    } else if (!data::motor::booNombreValido(p_strTabla)) {
        // The table name becomes part of the statement text, where a parameter cannot stand, so it
        // has to pass this check first; the list name is bound instead.
        error = QStringLiteral("Nombre de tabla no válido: ") + p_strTabla;
    } else {
        auto st = BDRead->prepare(QStringLiteral("SELECT * FROM ") + data::motor::strNombreSQL(p_strTabla)
                                  + QStringLiteral(" WHERE dgNombre = ? ORDER BY dgPosicion"));
        st.bind(1, p_strNombre);
        QSet<QString> nombres;
        int16_t fila = 0;
        while (st.isValid() && st.next()) {
            common::Coleccion registro;
            for (int i = 0; i < st.columnCount(); ++i) registro.add(st.value(i), st.columnName(i));
            clsControlLista c = clsControlLista::desdeFila(registro, ++fila, m_strIdioma);
            const QString clave = c.strOrigenDato.trimmed().toUpper();
            // Source names are compared trimmed and without regard to case, so "Codigo" and
            // "CODIGO " clash. Columns with a blank source may repeat.
            if (!clave.isEmpty() && nombres.contains(clave)) {
                error = QStringLiteral("La clave ya está asociada con un elemento de esta colección: ")
                    + c.strOrigenDato;
                break;
            }
            nombres.insert(clave);
            if (c.booEsClave) claves << c.strOrigenDato;
            definicion.push_back(c);
        }
        // Reached after the loop ends either way: next() returning false can mean the last row or
        // a failed read, and only the statement's error tells them apart.
        if (error.isEmpty() && (!st.isValid() || st.error())) error = st.error().message;
    }
    if (!error.isEmpty()) {
        platform::msgBox(error);
        platform::msgBox(QStringLiteral("Error en la configuración de la lista: ") + p_strNombre);
        return false;
    }
    m_strNombreLista = p_strNombre;
    m_lngAnchoTotal = 0;
    // Negative widths are left out of the total that lngFilasPorPagina compares with the visible
    // width.
    for (const auto& c : definicion)
        if (c.lngAncho >= 0) m_lngAnchoTotal += c.lngAncho;
    m_definicion = std::move(definicion);
    m_colClaves += claves;
    return true;
}

// The name must match the definition exactly, case included; a column that is not found is treated
// as text.
TipoClase clsDatosLista::booTipo(const QString& p_strOrigen) const
{
    for (const auto& c : m_definicion)
        if (c.strOrigenDato == p_strOrigen) return c.intClase();
    return kTexto;
}

// A non-zero FilasPagina wins over the measured height. Otherwise, columns wider than the visible
// width take 250 off the height first: with a height of 4750 and a visible width of 5000, a total
// width of 4000 gives 4750 / 225 = 21 rows and one of 6000 gives 4500 / 225 = 20. The result can
// be zero, so callers raise it to at least 1.
int32_t clsDatosLista::lngFilasPorPagina() const
{
    if (FilasPagina != 0) return FilasPagina;
    if (lngAnchoListaVisible < 0) return int32_t(std::nearbyint(HeightLista / 225.0));
    if (lngAnchoListaVisible >= m_lngAnchoTotal) return lngAltoInicial / 225;
    return (lngAltoInicial - 250) / 225;
}

// Uses strSQLSelect when it is not blank and otherwise selects the defined columns, naming each
// table once. Several tables are joined by commas alone, so the conditions that link them must
// come in strSQLWhere. That text is appended after its own WHERE, and its placeholders are filled
// from varParametrosWhere.
QString clsDatosLista::strSQLBase() const
{
    QString sql = strSQLSelect;
    if (sql.trimmed().isEmpty()) {
        QStringList campos, tablas;
        for (const auto& c : m_definicion) {
            campos << data::motor::strNombreSQL(c.strTabla) + QLatin1Char('.') + data::motor::strNombreSQL(c.strOrigenDato);
            const QString t = data::motor::strNombreSQL(c.strTabla);
            if (!tablas.contains(t)) tablas << t;
        }
        sql = QStringLiteral("SELECT ") + campos.join(QLatin1Char(',')) + QStringLiteral(" FROM ")
            + tablas.join(QLatin1Char(','));
    }
    if (!strSQLWhere.trimmed().isEmpty()) sql += QStringLiteral(" WHERE ") + strSQLWhere;
    return sql;
}

// Reads entries of the form "field DESC"; a second word other than DESC, or none, means ascending.
// With colOrden holding "nombre DESC" and "NOMBRE" and the key "id", the result is nombre
// descending, then id ascending. Names that are not valid are dropped, since they would enter the
// statement as text.
std::vector<LectorPorClave::ColumnaOrden> clsDatosLista::ordenColumnas() const
{
    std::vector<LectorPorClave::ColumnaOrden> orden;
    QSet<QString> usados;
    for (const QString& e : colOrden) {
        const QString campo = e.section(QLatin1Char(' '), 0, 0);
        const bool desc = e.section(QLatin1Char(' '), 1, 1).toUpper() == QLatin1String("DESC");
        if (!data::motor::booNombreValido(campo) || usados.contains(campo.toUpper())) continue;
        usados.insert(campo.toUpper());
        orden.push_back({campo, desc});
    }
    // The key columns (or every column) make the order total, so that a
    // record keeps its number from one page to the next.
    const QStringList desempate = m_colClaves.isEmpty() ? [this] {
        QStringList l;
        for (const auto& c : m_definicion) l << c.strOrigenDato;
        return l;
    }() : m_colClaves;
    for (const QString& campo : desempate) {
        if (!data::motor::booNombreValido(campo) || usados.contains(campo.toUpper())) continue;
        usados.insert(campo.toUpper());
        orden.push_back({campo, false});
    }
    return orden;
}

// Gives as SQL the same order that CargarDatos hands to m_lector, so a row number counted in a
// statement agrees with the number the pages use.
QString clsDatosLista::strOrdenSQL() const
{
    QStringList partes;
    for (const LectorPorClave::ColumnaOrden& c : ordenColumnas())
        partes << data::motor::strNombreSQL(c.campo) + (c.booDesc ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    return partes.join(QLatin1Char(','));
}

// Binds the parameters of strSQLWhere first and the extra ones after them. A statement passed here
// must therefore place its own placeholders behind the text of strSQLBase.
platform::sql::Statement clsDatosLista::consulta(const QString& sql, const QVariantList& extra) const
{
    auto st = BDWrite->prepare(sql);
    int i = 1;
    for (const QVariant& v : varParametrosWhere) st.bind(i++, v);
    for (const QVariant& v : extra) st.bind(i++, v);
    return st;
}

// Makes the line to show from a row. Amounts and percentages become formatted text with null
// written as zero, and other nulls become empty text. Cells are matched to the definition by
// position, so the query must return its columns in the order of m_definicion; cells beyond it are
// treated as text.
common::Coleccion clsDatosLista::colDatos(const LectorPorClave::Fila& f, int32_t n) const
{
    common::Coleccion fila;
    for (int i = 0; i < f.size(); ++i) {
        const TipoClase clase = i < int(m_definicion.size()) ? booTipo(m_definicion[size_t(i)].strOrigenDato) : kTexto;
        QVariant v = mostrado(f.at(i));
        if (clase == kImporte || clase == kPorcentaje) {
            const int dec = clase == kImporte ? 2 : m_definicion[size_t(i)].intDecimales();
            v = strFormatoNumero(v.isNull() ? 0.0 : v.toDouble(), dec);
        } else if (v.isNull()) {
            v = QString();
        }
        fila.add(v, i < m_lector.columnas().size() ? m_lector.columnas().at(i) : QString());
    }
    // The record's number travels with the line; lngBuscarClave finds a shown line by it.
    fila.add(QVariant(n), QStringLiteral("K_CLAVE"));
    AnotarGuardados(fila, f, m_lector.columnas());
    return fila;
}

// The same formatting for a row straight from a statement, with the names taken from that
// statement and no annex of stored values.
common::Coleccion clsDatosLista::colDatos(const platform::sql::Statement& st, int32_t n) const
{
    common::Coleccion fila;
    for (int i = 0; i < st.columnCount(); ++i) {
        const TipoClase clase = i < int(m_definicion.size()) ? booTipo(m_definicion[size_t(i)].strOrigenDato) : kTexto;
        QVariant v = st.value(i);
        if (clase == kImporte || clase == kPorcentaje) {
            const int dec = clase == kImporte ? 2 : m_definicion[size_t(i)].intDecimales();
            v = strFormatoNumero(v.isNull() ? 0.0 : v.toDouble(), dec);
        } else if (v.isNull()) {
            v = QString();
        }
        fila.add(v, st.columnName(i));
    }
    fila.add(QVariant(n), QStringLiteral("K_CLAVE"));
    return fila;
}


// A list that exceeds the page by at most two rows is shown whole. With 20 rows per page, 22
// records fill one page of 22, while 23 records make pages of 20. CargarDatos, Recontar and
// SeleccionarFilaLista apply the same limit and have to change together with this one.
int32_t clsDatosLista::lngFilasMostradas() const
{
    const int32_t r = std::max<int32_t>(lngFilasPorPagina(), 1);
    return m_lngRegistros <= r + 2 ? r + 2 : r;
}

void clsDatosLista::CargarDatos(bool p_booActualizarConsulta, bool p_booActualizarContador)
{
    if (!BDWrite || !BDWrite->isOpen()) return;
    // Without a new query only the rows of the current page are read again; the count, the page
    // number and the selection stay as they are.
    if (!p_booActualizarConsulta) {
        CargarElementos(true);
        return;
    }
    LectorPorClave::Version version;
    const int32_t n = lngContarRegistros(version);
    // A failed count leaves m_booAbierta false and is handled below like an empty list.
    m_lngRegistros = m_booAbierta ? n : 0;
    m_lector.Preparar(BDWrite, strSQLBase(), varParametrosWhere, ordenColumnas(), m_colClaves, m_lngRegistros,
                      version);
    if (m_lngRegistros == 0) {
        // Empty: the list is disabled and emptied; the snapshots stay.
        m_booDeshabilitada = true;
        m_filas.clear();
        m_marcas.clear();
        if (CambioHabilitadaControl) CambioHabilitadaControl(false);
        if (CambioHabilitada) CambioHabilitada(false);
        return;
    }
    if (m_booDeshabilitada) {
        m_booDeshabilitada = false;
        if (CambioHabilitadaControl) CambioHabilitadaControl(true);
        if (CambioHabilitada) CambioHabilitada(true);
    }
    const int32_t r = std::max<int32_t>(lngFilasPorPagina(), 1);
    // Taken before m_lngNumPaginas changes: a list that had a single page and now has several
    // starts again at the first.
    const bool eraUnaPagina = m_lngNumPaginas <= 1;
    if (n <= r + 2) {
        // The flag is set here without calling the callbacks, so the next load that finds records
        // clears it and reports the list as enabled again.
        m_booDeshabilitada = true;
        m_lngNumPaginas = 1;
        m_lngPaginaActual = 1;
        m_strTextoPagina = QStringLiteral("1 / 1");
    } else {
        // Rounds up: 45 records at 20 per page give 2 full pages and a third with 5.
        m_lngNumPaginas = n / r + (n % r != 0 ? 1 : 0);
        if (p_booActualizarContador || eraUnaPagina || m_lngPaginaActual < 1) ActualizarContadorPaginas(1);
        // A page kept beyond the new last page would show no rows under a
        // stale counter: take the last page instead.
        else if (m_lngPaginaActual > m_lngNumPaginas) ActualizarContadorPaginas(m_lngNumPaginas);
        else ActualizarContadorPaginas(m_lngPaginaActual);
    }
    CargarElementos();
    // Keeps the selection inside the list: none becomes the first record, and a number past the
    // end becomes the last.
    if (m_lngFilaActual == 0) m_lngFilaActual = 1;
    if (m_lngFilaActual > m_lngRegistros) m_lngFilaActual = m_lngRegistros;
    RellenarElemento(m_lngFilaActual);
}

// Tries the cheapest source first: the kept count, then a total that m_lector already knows, then
// a COUNT(*) over the query. m_booAbierta tells the caller whether the number can be used, as it
// turns false when the statement fails or throws.
int32_t clsDatosLista::lngContarRegistros(LectorPorClave::Version& p_version)
{
    // The file's version before the count: a change that comes between
    // the two shows as a change after the count.
    p_version = LectorPorClave::versionDe(BDWrite);
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM (") + strSQLBase() + QLatin1Char(')');
    // Unchanged since the last count: the same number, without reading
    // every line again.
    if (m_booAbierta && m_cuenta && m_cuenta->version == p_version && m_cuenta->fichero == BDWrite->path()
        && m_cuenta->sql == sql && m_cuenta->parametros == varParametrosWhere)
        return m_cuenta->n;
    // Dropped before counting, so that a failed count leaves no old number behind.
    m_cuenta.reset();
    // Counted by a search that walked every line of the file as it is now.
    if (m_booAbierta)
        if (const std::optional<int32_t> n = m_lector.lngTotalSabido(BDWrite, strSQLBase(), varParametrosWhere, p_version)) {
            m_cuenta = Cuenta{BDWrite->path(), sql, varParametrosWhere, p_version, *n};
            return *n;
        }
    int32_t n = 0;
    try {
        auto st = consulta(sql);
        if (st.isValid() && st.next()) n = int32_t(st.value(0).toLongLong());
        m_booAbierta = st.isValid() && !st.error();
    } catch (...) {
        m_booAbierta = false;
    }
    if (m_booAbierta) m_cuenta = Cuenta{BDWrite->path(), sql, varParametrosWhere, p_version, n};
    return n;
}

// Carries the kept count over to the file's current version, so that a write does not force a new
// count. Nothing here checks the number of rows, so it suits only a write of the caller's own that
// neither adds to nor removes from the list; p_antes must be the version taken before that write.
void clsDatosLista::ConservarCuenta(const LectorPorClave::Version& p_antes)
{
    // Another connection's commit since p_antes may have added or deleted
    // rows: then the count is taken again when the list is next read.
    const LectorPorClave::Version ahora = versionFichero();
    if (!m_booAbierta || !m_cuenta || !(m_cuenta->version == p_antes) || !ahora.booConocida()
        || ahora.datos != p_antes.datos)
        return;
    m_cuenta->version = ahora;
    m_lector.CuentaVigente(p_antes, ahora);
}

void clsDatosLista::Recontar()
{
    // Another copy or program changed the file since the list was loaded:
    // the count and the pages as it holds it now.
    const int32_t r = std::max<int32_t>(lngFilasPorPagina(), 1);
    LectorPorClave::Version version;
    const int32_t n = lngContarRegistros(version);
    // In a single page lngFilasMostradas is r + 2 instead of r, so crossing this limit changes the
    // length of the page as well as the number of pages.
    if (!m_booAbierta || n <= r + 2 || m_lngRegistros <= r + 2) {
        // Into or out of a single page: loaded afresh.
        CargarDatos(true, false);
        return;
    }
    m_lngRegistros = n;
    m_lector.Recontado(n, version);
    m_lngNumPaginas = n / r + (n % r != 0 ? 1 : 0);
    // The page shown stands for no place now: the selection that follows
    // reads its page again.
    m_lngPaginaActual = 0;
}

// Reads the current page into m_filas and m_marcas, which are emptied first and so stay empty if
// the read fails. With 20 rows per page, page 3 starts at offset 40 and its first line is number
// 41. A page number of 0 reads from the beginning.
void clsDatosLista::CargarElementos(bool p_booDeNuevo)
{
    m_filas.clear();
    m_marcas.clear();
    if (!m_booAbierta || m_lngRegistros == 0) return;
    const int32_t r = std::max<int32_t>(lngFilasPorPagina(), 1);
    const int32_t desde = m_lngPaginaActual > 0 ? r * (m_lngPaginaActual - 1) : 0;
    try {
        try {
            bool dudosa = false;
            std::vector<LectorPorClave::Fila> filas = p_booDeNuevo
                ? m_lector.leerMostradaDeNuevo(desde, lngFilasMostradas(), dudosa)
                : m_lector.leerPagina(desde, lngFilasMostradas(), &dudosa);
            m_lector.Mostrada(desde, std::move(filas), dudosa);
        } catch (...) {
            // m_filas is already empty, so the reader must not go on holding a shown page; the
            // outer handlers then report the failure.
            m_lector.OlvidarMostrada();
            throw;
        }
        int32_t n = desde;
        for (const LectorPorClave::Fila& f : m_lector.filasMostradas()) {
            common::Coleccion fila = colDatos(f, ++n);
            QString marca;
            // The callback can alter the line, set its mark, or empty it to keep it off the list:
            // K_CLAVE has already been added, so a line is empty here only if the callback made it
            // so. The number n still advances for a line left out, and m_filas and m_marcas keep
            // the same length.
            if (BeforeShow) BeforeShow(fila, marca);
            if (fila.isEmpty()) continue;
            m_filas.push_back(std::move(fila));
            m_marcas << marca;
        }
    } catch (const FalloLectura& e) {
        MostrarError(e.texto, "CargarElementos");
    } catch (const std::exception&) {
        MostrarError(common::errorTextOf(std::current_exception()), "CargarElementos");
    }
}

// A page outside 1 to m_lngNumPaginas changes neither the number nor the text.
bool clsDatosLista::ActualizarContadorPaginas(int32_t p)
{
    if (p <= 0 || p > m_lngNumPaginas) return false;
    m_lngPaginaActual = p;
    m_strTextoPagina = QString::number(p) + QStringLiteral(" / ") + QString::number(m_lngNumPaginas);
    return true;
}

void clsDatosLista::Primero() { ActualizarContadorPaginas(1); CargarElementos(); }
// On the first page the counter refuses page 0, so the same page is simply read again; Siguiente
// does likewise on the last page.
void clsDatosLista::Anterior() { ActualizarContadorPaginas(m_lngPaginaActual - 1); CargarElementos(); }
void clsDatosLista::Siguiente() { ActualizarContadorPaginas(m_lngPaginaActual + 1); CargarElementos(); }
void clsDatosLista::Ultimo() { ActualizarContadorPaginas(m_lngNumPaginas); CargarElementos(); }

// Accepts the counter's own text as well as a bare number: "3 / 12" gives 3. Decimals go to the
// nearest page, a number past the end goes to the last page, and text that is not a number or
// rounds to zero or less is ignored.
void clsDatosLista::IrPaginaTexto(const QString& p_strTexto)
{
    const QString numero = p_strTexto.section(QLatin1Char('/'), 0, 0).trimmed();
    bool ok = false;
    const double v = numero.toDouble(&ok);
    if (!ok) return;
    const int32_t p = int32_t(std::nearbyint(v));
    if (p <= 0) return;
    ActualizarContadorPaginas(p < m_lngNumPaginas ? p : m_lngNumPaginas);
    CargarElementos();
}

void clsDatosLista::InicializarColecciones()
{
    colElementoSeleccionado = common::newColeccion();
    colElementoSiguiente = common::newColeccion();
    colElementoAnterior = common::newColeccion();
}

// Fills one snapshot from the rows that colVecinos read. False means that the list was reloaded,
// or the selection given up, on the way, so the caller must not fill the remaining snapshots from
// its old rows.
bool clsDatosLista::booCargarElemento(common::ColeccionPtr& p_destino, int32_t n, const Vecinos& p_vecinos)
{
    // A null pointer marks a place outside the list, such as the one before the first record, as
    // opposed to a collection that is merely empty.
    if (n < 1 || n > m_lngRegistros) {
        p_destino.reset();
        return true;
    }
    // For n below desde this wraps to a huge index; the first test of the next line rejects that
    // case.
    const size_t i = size_t(n - p_vecinos.desde);
    if (n >= p_vecinos.desde && i < p_vecinos.filas.size()) {
        p_destino = p_vecinos.filas[i];
        return true;
    }
    // Not read because the read failed: the snapshot stays empty.
    if (!p_vecinos.booLeidos) return true;
    // Missing again from the list just loaded for it: the list does not
    // find its own line by its key. Nothing is selected, and the user is
    // told, rather than loading once more for ever.
    if (m_booRecargaPorFalta) {
        p_destino.reset();
        MostrarError(QStringLiteral("No se encuentra de nuevo la línea %1 de la lista; no queda ninguna elegida.")
                         .arg(m_lngFilaActual),
                     "RellenarElemento");
        return false;
    }
    // The record is gone (another user deleted it): reload and select the
    // record now at the current number.
    if (m_lngFilaActual >= n) --m_lngFilaActual;
    m_booRecargaPorFalta = true;
    // CargarDatos comes back to this method through RellenarElemento, and the flag limits that to
    // one reload. The guard clears it on every way out, exceptions included.
    const auto fin = qScopeGuard([this] { m_booRecargaPorFalta = false; });
    CargarDatos(true, true);
    SeleccionarFilaLista(m_lngFilaActual);
    return false;
}

// Reads from p - 1 to p + 1, cut to the limits of the list: for record 1 that is 1 and 2.
// booLeidos stays false when the read fails or there is nothing in range, which lets
// booCargarElemento tell a failed read from a deleted record.
clsDatosLista::Vecinos clsDatosLista::colVecinos(int32_t p) const
{
    Vecinos v;
    v.desde = std::max<int32_t>(p - 1, 1);
    const int32_t hasta = std::min<int32_t>(p + 1, m_lngRegistros);
    if (v.desde > hasta) return v;
    std::vector<LectorPorClave::Fila> crudas;
    try {
        crudas = m_lector.leerAlrededor(p, v.desde, hasta);
    } catch (const std::exception&) {
        return v;
    }
    QStringList columnas;
    for (const auto& c : m_definicion) columnas << c.strOrigenDato;
    for (const LectorPorClave::Fila& f : crudas) {
        auto fila = common::newColeccion();
        for (int i = 0; i < f.size() && i < int(m_definicion.size()); ++i) {
            const auto& c = m_definicion[size_t(i)];
            QVariant valor = mostrado(f.at(i));
            // Unlike the shown lines, the snapshots keep numbers unformatted, and a null number
            // becomes "0" rather than "0.00". Null texts and dates become empty text.
            if (valor.isNull()) {
                const TipoClase clase = booTipo(c.strOrigenDato);
                valor = (clase == kTexto || clase == kFecha) ? QString() : QStringLiteral("0");
            }
            fila->add(valor, c.strOrigenDato);
        }
        AnotarGuardados(*fila, f, columnas);
        v.filas.push_back(fila);
    }
    v.booLeidos = true;
    return v;
}

// Starts from three new, empty collections, so for p of 0 nothing is selected. When a neighbour
// sets off a reload, the nested call has already filled the snapshots, and the && chain stops this
// one from overwriting them. ItemSelChange is called at the end in every case.
void clsDatosLista::RellenarElemento(int32_t p)
{
    InicializarColecciones();
    if (p > 0) {
        // The record and its neighbours in one read: reaching a row by its
        // number walks the list up to it, once instead of three times.
        const Vecinos vecinos = colVecinos(p);
        if (booCargarElemento(colElementoAnterior, p - 1, vecinos)
            && booCargarElemento(colElementoSiguiente, p + 1, vecinos))
            booCargarElemento(colElementoSeleccionado, p, vecinos);
    }
    if (ItemSelChange) ItemSelChange();
}

// Finds only lines on the shown page and gives 0 for others; ClicFila then clears the selection.
int32_t clsDatosLista::lngBuscarClave(int32_t n) const
{
    for (const auto& f : m_filas) {
        const QVariant* v = f.find(QStringLiteral("K_CLAVE"));
        if (v && v->toInt() == n) return n;
    }
    return 0;
}

void clsDatosLista::ClicFila(int32_t n)
{
    m_lngFilaActual = lngBuscarClave(n);
    RellenarElemento(m_lngFilaActual);
}

// Shows the page that holds record n and returns its place there, from 1. With 20 rows per page,
// record 45 is place 5 of page 3, and record 40 is place 20 of page 2, which is why a remainder of
// 0 gives s. A page already on show is not read again unless the reader doubts it.
int32_t clsDatosLista::SeleccionarFilaLista(int32_t n)
{
    int32_t s = std::max<int32_t>(lngFilasPorPagina(), 1);
    if (m_booAbierta && m_lngRegistros <= s + 2) s += 2;
    const int32_t r = n % s;
    const int32_t pagina = n / s + (r != 0 ? 1 : 0);
    // A page shown again after the file changed is read again at its
    // number.
    if (pagina != m_lngPaginaActual || m_lector.booMostradaDudosa()) {
        ActualizarContadorPaginas(pagina);
        CargarElementos();
    }
    return r == 0 ? s : r;
}

// Returns the number of the first record after p_lngDesde that meets every condition, or 0 if
// there is none or no condition is given.
int32_t clsDatosLista::lngBuscar(const std::vector<Condicion>& p_condiciones, int32_t p_lngDesde,
                                 int32_t p_lngCerca) const
{
    if (!m_booAbierta || m_lngRegistros == 0 || p_condiciones.empty()) return 0;
    // Only the compared fields are read, in the list's order, and compared
    // here: the values never become part of the statement.
    QStringList campos;
    std::vector<QVariant> numeros;
    // A text field that must equal a value narrows the rows read to those
    // the engine finds equal (an index on the key serves it); the
    // comparison below still decides.
    QStringList filtro;
    QVariantList valoresFiltro;
    for (const Condicion& c : p_condiciones) {
        campos << data::motor::strNombreSQL(c.strCampo);
        const TipoClase clase = booTipo(c.strCampo);
        QVariant numero;
        if (c.modo == Condicion::Igual && (clase == kNumero || clase == kImporte || clase == kPorcentaje))
            numero = data::motor::varNumeroSQL(c.strValor.trimmed());
        else if (c.modo == Condicion::Igual && clase == kTexto) {
            filtro << data::motor::strNombreSQL(c.strCampo) + QStringLiteral(" = ?");
            valoresFiltro << c.strValor;
        }
        // One entry per condition, so that the indexes match; an invalid one sends the comparison
        // to the text rules below.
        numeros.push_back(numero);
    }
    // Column i of the statement holds condition i's field unless told.
    const auto cumple = [&](const platform::sql::Statement& st, const std::vector<int>* columnas = nullptr) {
        bool ok = true;
        for (size_t i = 0; i < p_condiciones.size() && ok; ++i) {
            const Condicion& c = p_condiciones[i];
            const QVariant v = st.value(columnas ? (*columnas)[i] : int(i));
            if (numeros[i].isValid()) {
                // Compared as numbers, so a different way of writing the same number still
                // matches. A null field equals nothing, not even zero.
                ok = !v.isNull() && v.toDouble() == numeros[i].toDouble();
            } else if (c.modo == Condicion::Igual) {
                ok = !v.isNull() && v.toString() == c.strValor;
            } else {
                const QString texto = v.toString();
                // Prefix and contained text ignore case, while the equality above is exact.
                ok = c.modo == Condicion::Comienzo ? texto.startsWith(c.strValor, Qt::CaseInsensitive)
                                                   : texto.contains(c.strValor, Qt::CaseInsensitive);
            }
        }
        return ok;
    };
    // This way needs both the reader's access by key and at least one text equality to filter by;
    // otherwise the whole list is walked further down.
    if (m_lector.booPorClave() && !filtro.isEmpty()) {
        std::vector<int> columnas;
        for (const Condicion& c : p_condiciones) {
            int pos = -1;
            const QStringList& nombres = m_lector.columnas();
            for (int j = 0; j < nombres.size() && pos < 0; ++j)
                if (nombres.at(j).compare(c.strCampo, Qt::CaseInsensitive) == 0) pos = j;
            // A condition on a field that the list does not have cannot be met.
            if (pos < 0) return 0;
            columnas.push_back(pos);
        }
        return m_lector.lngPrimeraFiltrada(filtro.join(QStringLiteral(" AND ")), valoresFiltro, p_lngDesde,
                                           [&](const platform::sql::Statement& st) { return cumple(st, &columnas); },
                                           p_lngCerca);
    }
    // SQLite takes OFFSET only after a LIMIT, and -1 means no limit. Counting starts from the same
    // offset, so after skipping 10 records the first row read is number 11.
    auto st = consulta(QStringLiteral("SELECT ") + campos.join(QLatin1Char(',')) + QStringLiteral(" FROM (")
                           + strSQLBase() + QStringLiteral(") ORDER BY ") + strOrdenSQL()
                           + QStringLiteral(" LIMIT -1 OFFSET ?"),
                       {std::max<int32_t>(p_lngDesde, 0)});
    int32_t n = std::max<int32_t>(p_lngDesde, 0);
    while (st.isValid() && st.next()) {
        ++n;
        if (cumple(st)) return n;
    }
    return 0;
}

// Moves the current number and the page to the first match and returns whether there was one. It
// does not fill the snapshots; Posicionar does that itself afterwards.
bool clsDatosLista::BuscarPosicion(const std::vector<Condicion>& p_condiciones)
{
    try {
        // Counted again first when the file changed, so that the record's
        // number is counted from the nearer end.
        if (m_lector.booPorClave() && m_lector.booCambiado()) Recontar();
        const int32_t n = lngBuscar(p_condiciones, 0, m_lngFilaActual);
        if (n == 0) return false;
        m_lngFilaActual = n;
        SeleccionarFilaLista(n);
        m_lector.OlvidarPista();
        return true;
    } catch (const FalloLectura& e) {
        m_lector.OlvidarPista();
        MostrarError(e.texto, "BuscarPosicion");
        return false;
    } catch (const std::exception&) {
        m_lector.OlvidarPista();
        MostrarError(common::errorTextOf(std::current_exception()), "BuscarPosicion");
        return false;
    }
}

// Goes back to a record by its key values. Without values it uses the first snapshot that is not
// empty: the selected record, then the next, then the previous.
void clsDatosLista::Posicionar(const common::Coleccion* p_colValores)
{
    const common::Coleccion* valores = nullptr;
    if (p_colValores && !p_colValores->isEmpty()) valores = p_colValores;
    else {
        for (const auto* c : {&colElementoSeleccionado, &colElementoSiguiente, &colElementoAnterior})
            if (*c && !(*c)->isEmpty()) {
                valores = c->get();
                break;
            }
    }
    if (!valores || m_lngRegistros == 0 || m_colClaves.isEmpty()) return;
    std::vector<Condicion> condiciones;
    for (const QString& clave : m_colClaves) {
        const QVariant* v = valores->find(clave);
        // Keys that are missing or null take no part in the search. If none is left, the search
        // finds nothing and the current number stays.
        if (!v || v->isNull()) continue;
        condiciones.push_back({clave, v->toString(), Condicion::Igual});
    }
    BuscarPosicion(condiciones);
    // Done whether or not the search succeeded, so the page and the snapshots match
    // m_lngFilaActual in either case.
    SeleccionarFilaLista(m_lngFilaActual);
    RellenarElemento(m_lngFilaActual);
}

int32_t clsDatosLista::intBuscarCadena(const QString& p_strTexto, const QString& p_strValor, int16_t p_intModo)
{
    return intCompararBusqueda(p_strTexto, p_strValor, p_intModo);
}

// Searches one field from the beginning, or from the record after the current one when
// p_booSiguiente is set, and does not wrap round at the end. A match moves the current number and
// the page but leaves the snapshots to the caller.
bool clsDatosLista::Buscar(const QString& p_strTexto, const QString& p_strCampo, int16_t p_intModo, bool p_booSiguiente)
{
    if (!m_booAbierta || m_lngRegistros == 0) return false;
    try {
        const int32_t desde = p_booSiguiente ? std::max<int32_t>(m_lngFilaActual, 0) : 0;
        // Three outcomes: no value means that the reader cannot answer and the rows are walked
        // below, 0 means no match, and another number is the record found.
        if (const std::optional<int32_t> n = m_lector.lngPrimeraCoincidencia(p_strTexto, p_strCampo, p_intModo, desde)) {
            if (*n == 0) return false;
            // Counted again before the page is worked out, because SeleccionarFilaLista relies on
            // the current total.
            if (m_lector.booCambiado()) Recontar();
            m_lngFilaActual = *n;
            SeleccionarFilaLista(*n);
            m_lector.OlvidarPista();
            return true;
        }
        // Only the searched field is read, in the list's order, from the
        // record after the start; the comparison is the dialog's own.
        auto st = consulta(QStringLiteral("SELECT ") + data::motor::strNombreSQL(p_strCampo) + QStringLiteral(" FROM (")
                               + strSQLBase() + QStringLiteral(") ORDER BY ") + strOrdenSQL()
                               + QStringLiteral(" LIMIT -1 OFFSET ?"),
                           {desde});
        int32_t n = desde;
        while (st.isValid() && st.next()) {
            ++n;
            if (intBuscarCadena(p_strTexto, data::motor::strTextoValor(st.value(0)), p_intModo) > 0) {
                m_lngFilaActual = n;
                SeleccionarFilaLista(n);
                return true;
            }
        }
        if (st.error()) MostrarError(st.error().message, "Buscar");
    } catch (const FalloLectura& e) {
        m_lector.OlvidarPista();
        MostrarError(e.texto, "Buscar");
    } catch (const std::exception&) {
        m_lector.OlvidarPista();
        MostrarError(common::errorTextOf(std::current_exception()), "Buscar");
    }
    return false;
}

void clsDatosLista::InicializarColeccionSeleccion(common::Coleccion& p_colSeleccion, const QStringList& p_claves)
{
    for (const QString& c : p_claves) p_colSeleccion.add(c);
}

void clsDatosLista::ModificarCampoElementoSel(common::Coleccion& p_colSeleccion, const QString& p_strClave,
                                              const QString& p_strValor)
{
    p_colSeleccion.remove(p_strClave);
    p_colSeleccion.add(p_strValor, p_strClave);
}

// Every record formatted as in the pages and numbered in the same order, but without passing
// through BeforeShow.
std::vector<common::Coleccion> clsDatosLista::colTodasLasFilas() const
{
    std::vector<common::Coleccion> filas;
    if (!m_booAbierta) return filas;
    auto st = consulta(QStringLiteral("SELECT * FROM (") + strSQLBase() + QStringLiteral(") ORDER BY ") + strOrdenSQL());
    int32_t n = 0;
    while (st.isValid() && st.next()) filas.push_back(colDatos(st, ++n));
    return filas;
}

// Every record with the values as the statement gives them, nulls included and nothing formatted.
// K_CLAVE follows the list's order, as it does in the pages.
std::vector<common::Coleccion> clsDatosLista::colLeerRegistros() const
{
    std::vector<common::Coleccion> filas;
    if (!m_booAbierta) return filas;
    auto st = consulta(QStringLiteral("SELECT * FROM (") + strSQLBase() + QStringLiteral(") ORDER BY ") + strOrdenSQL());
    int32_t n = 0;
    while (st.isValid() && st.next()) {
        platform::BusyWait::step();
        common::Coleccion fila;
        for (int i = 0; i < st.columnCount(); ++i) fila.add(st.value(i), st.columnName(i));
        fila.add(QVariant(++n), QStringLiteral("K_CLAVE"));
        filas.push_back(std::move(fila));
    }
    return filas;
}

// Drops the snapshots and the shown page but keeps the definition and the kept count. With
// m_booAbierta false, searches and reads return nothing until CargarDatos counts the records
// again.
void clsDatosLista::Terminar()
{
    colElementoSeleccionado.reset();
    colElementoSiguiente.reset();
    colElementoAnterior.reset();
    m_filas.clear();
    m_marcas.clear();
    m_lector.OlvidarMostrada();
    m_booAbierta = false;
}

} // namespace lists
