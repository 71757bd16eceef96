#include "lists/clsDatosLista.h"

#include "common/RunTimeError.h"
#include "data/MotorDatos.h"
#include "platform/BusyWait.h"
#include "platform/UiService.h"

#include <QSet>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace lists {

namespace {

// Failures of the list's operations: the description, then where.
void MostrarError(const QString& descripcion, const char* operacion)
{
    platform::msgBox(descripcion + QStringLiteral("\r\nen ctrlLista.") + QLatin1String(operacion)
                         + QStringLiteral(".\r\n"),
                     platform::MsgButtons::Ok, platform::MsgIcon::Information, QStringLiteral("Error"));
}

} // namespace

void clsDatosLista::Idioma(const QString& p_strIdioma)
{
    const QString s = p_strIdioma.toUpper();
    if (s == QLatin1String("E") || s == QLatin1String("EUS")) m_strIdioma = QStringLiteral("EUS");
    else if (s == QLatin1String("C") || s == QLatin1String("CAS")) m_strIdioma = QStringLiteral("CAS");
}

bool clsDatosLista::ConfigurarLista(const QString& p_strNombre, const QString& p_strTabla)
{
    std::vector<clsControlLista> definicion;
    QStringList claves;
    QString error;
    if (!BDRead || !BDRead->isOpen()) {
        error = QStringLiteral("No hay base de datos de definiciones.");
    } else if (!data::motor::booNombreValido(p_strTabla)) {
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
            if (!clave.isEmpty() && nombres.contains(clave)) {
                error = QStringLiteral("La clave ya está asociada con un elemento de esta colección: ")
                    + c.strOrigenDato;
                break;
            }
            nombres.insert(clave);
            if (c.booEsClave) claves << c.strOrigenDato;
            definicion.push_back(c);
        }
        if (error.isEmpty() && (!st.isValid() || st.error())) error = st.error().message;
    }
    if (!error.isEmpty()) {
        platform::msgBox(error);
        platform::msgBox(QStringLiteral("Error en la configuración de la lista: ") + p_strNombre);
        return false;
    }
    m_strNombreLista = p_strNombre;
    m_lngAnchoTotal = 0;
    for (const auto& c : definicion)
        if (c.lngAncho >= 0) m_lngAnchoTotal += c.lngAncho;
    m_definicion = std::move(definicion);
    m_colClaves += claves;
    return true;
}

TipoClase clsDatosLista::booTipo(const QString& p_strOrigen) const
{
    for (const auto& c : m_definicion)
        if (c.strOrigenDato == p_strOrigen) return c.intClase();
    return kTexto;
}

int32_t clsDatosLista::lngFilasPorPagina() const
{
    if (FilasPagina != 0) return FilasPagina;
    if (lngAnchoListaVisible < 0) return int32_t(std::nearbyint(HeightLista / 225.0));
    if (lngAnchoListaVisible >= m_lngAnchoTotal) return lngAltoInicial / 225;
    return (lngAltoInicial - 250) / 225;
}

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

std::vector<clsDatosLista::ColumnaOrden> clsDatosLista::ordenColumnas() const
{
    std::vector<ColumnaOrden> orden;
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

QString clsDatosLista::strOrdenSQL() const
{
    QStringList partes;
    for (const ColumnaOrden& c : ordenColumnas())
        partes << data::motor::strNombreSQL(c.campo) + (c.booDesc ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    return partes.join(QLatin1Char(','));
}

platform::sql::Statement clsDatosLista::consulta(const QString& sql, const QVariantList& extra) const
{
    auto st = BDWrite->prepare(sql);
    int i = 1;
    for (const QVariant& v : varParametrosWhere) st.bind(i++, v);
    for (const QVariant& v : extra) st.bind(i++, v);
    return st;
}

common::Coleccion clsDatosLista::colDatos(const FilaCruda& f, int32_t n) const
{
    common::Coleccion fila;
    for (int i = 0; i < f.size(); ++i) {
        const TipoClase clase = i < int(m_definicion.size()) ? booTipo(m_definicion[size_t(i)].strOrigenDato) : kTexto;
        QVariant v = f.at(i);
        if (clase == kImporte || clase == kPorcentaje) {
            const int dec = clase == kImporte ? 2 : m_definicion[size_t(i)].intDecimales();
            v = strFormatoNumero(v.isNull() ? 0.0 : v.toDouble(), dec);
        } else if (v.isNull()) {
            v = QString();
        }
        fila.add(v, i < m_columnas.size() ? m_columnas.at(i) : QString());
    }
    fila.add(QVariant(n), QStringLiteral("K_CLAVE"));
    return fila;
}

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

// ---------------------------------------------------------------- reading
//
// A page by key: with the order (X, K...) (X either way, the keys K
// ascending), the rows after a row are those of its own group (X equal)
// with greater keys, then the groups beyond it; each such piece is one
// statement an index on the filter and X reads without sorting the list.
// The rows before a row are the same pieces the other way round. Null X
// values come first in an ascending order and last in a descending one, as
// the engine sorts them.

namespace {

// A statement that failed: its own words, as the list tells them.
struct FalloLectura : std::runtime_error {
    explicit FalloLectura(const QString& m) : std::runtime_error(m.toStdString()), texto(m) {}
    QString texto;
};

QString q(const QString& campo) { return data::motor::strNombreSQL(campo); }

// The find dialog's comparison as a function of the engine's:
// ZKQ_LISTA_COINCIDE(value, text, mode) with the text already trimmed and
// in capitals. A value of plain letters is compared in place; any other
// goes the dialog's own way.
void coincide(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const auto* texto = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    const int lonTexto = sqlite3_value_bytes(argv[1]);
    const int modo = sqlite3_value_int(argv[2]);
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
        const auto* v = reinterpret_cast<const unsigned char*>(sqlite3_value_text(argv[0]));
        int n = sqlite3_value_bytes(argv[0]);
        bool ascii = true;
        for (int i = 0; i < n && ascii; ++i) ascii = v[i] < 0x80;
        if (ascii) {
            const auto blanco = [](unsigned char c) { return c == ' ' || (c >= 0x09 && c <= 0x0d); };
            while (n > 0 && blanco(v[n - 1])) --n;
            while (n > 0 && blanco(*v)) ++v, --n;
            const auto mayuscula = [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; };
            const auto* t = reinterpret_cast<const unsigned char*>(texto ? texto : "");
            // Whether the text stands at position i of the value.
            const auto en = [&](int i) {
                for (int j = 0; j < lonTexto; ++j)
                    if (mayuscula(v[i + j]) != t[j]) return false;
                return true;
            };
            bool r = false;
            switch (modo) {
            case 0:
                for (int i = 0; i + lonTexto <= n && !r; ++i) r = en(i);
                break;
            case 1: r = n == lonTexto && en(0); break;
            case 2: r = lonTexto <= n && en(0); break;
            default: break;
            }
            sqlite3_result_int(ctx, r ? 1 : 0);
            return;
        }
    }
    QVariant valor;
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_INTEGER: valor = qint64(sqlite3_value_int64(argv[0])); break;
    case SQLITE_FLOAT: valor = sqlite3_value_double(argv[0]); break;
    case SQLITE_TEXT:
        valor = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])), sqlite3_value_bytes(argv[0]));
        break;
    case SQLITE_BLOB:
        valor = QByteArray(static_cast<const char*>(sqlite3_value_blob(argv[0])), sqlite3_value_bytes(argv[0]));
        break;
    default: break;
    }
    const QString t = QString::fromUtf8(texto ? texto : "", lonTexto);
    sqlite3_result_int(ctx, clsDatosLista::intBuscarCadena(t, data::motor::strTextoValor(valor), int16_t(modo)) > 0);
}

// The comparison is made known to the connection once.
bool booFuncionBuscar(platform::sql::Database& bd)
{
    sqlite3* h = bd.handle();
    if (!h) return false;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, "SELECT ZKQ_LISTA_COINCIDE(NULL, '', 0)", -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_finalize(st);
        return true;
    }
    return sqlite3_create_function_v2(h, "ZKQ_LISTA_COINCIDE", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, coincide,
                                      nullptr, nullptr, nullptr)
        == SQLITE_OK;
}

} // namespace

void clsDatosLista::PrepararLectura()
{
    m_columnas.clear();
    m_crudas.clear();
    m_lngDesdeLeido = -1;
    m_pista = {};
    m_orden = ordenColumnas();
    m_posOrden.clear();
    m_booPorClave = false;
    auto st = consulta(QStringLiteral("SELECT * FROM (") + strSQLBase() + QStringLiteral(") LIMIT 0"));
    if (!st.isValid()) return;
    m_columnas = st.columnNames();
    if (m_orden.empty() || m_colClaves.isEmpty()) return;
    // By key only when every column after the first is a key column read
    // ascending: the keys are never null, so a comparison of them in a row
    // value is the order itself.
    for (size_t i = 0; i < m_orden.size(); ++i) {
        const int pos = int(m_columnas.indexOf(m_orden[i].campo, 0));
        int encontrada = pos;
        if (encontrada < 0)
            for (int j = 0; j < m_columnas.size() && encontrada < 0; ++j)
                if (m_columnas.at(j).compare(m_orden[i].campo, Qt::CaseInsensitive) == 0) encontrada = j;
        if (encontrada < 0) return;
        if (i > 0 && (m_orden[i].booDesc || !m_colClaves.contains(m_orden[i].campo, Qt::CaseInsensitive))) return;
        m_posOrden.push_back(encontrada);
    }
    m_booPorClave = true;
}

clsDatosLista::Borde clsDatosLista::borde(const FilaCruda& f) const
{
    Borde b;
    for (int pos : m_posOrden) b << (pos < f.size() ? f.at(pos) : QVariant());
    return b;
}

bool clsDatosLista::booBordeCompleto(const Borde& b) const
{
    if (b.size() != int(m_orden.size())) return false;
    for (int i = 1; i < b.size(); ++i)
        if (b.at(i).isNull() || !b.at(i).isValid()) return false;
    return true;
}

void clsDatosLista::leerSegmento(const QString& condicion, const QString& orden, const QVariantList& valores, int32_t n,
                                 int32_t saltar, std::vector<FilaCruda>& filas) const
{
    auto st = BDWrite->cached(QStringLiteral("SELECT * FROM (") + strSQLBase() + QStringLiteral(") WHERE ") + condicion
                              + QStringLiteral(" ORDER BY ") + orden + QStringLiteral(" LIMIT ? OFFSET ?"));
    if (!st.isValid()) throw FalloLectura(BDWrite->lastError().message);
    int i = 1;
    for (const QVariant& v : varParametrosWhere) st->bind(i++, v);
    for (const QVariant& v : valores) st->bind(i++, v);
    st->bind(i++, n);
    st->bind(i++, saltar);
    const int columnas = st->columnCount();
    while (st->next()) {
        FilaCruda f;
        f.reserve(columnas);
        for (int c = 0; c < columnas; ++c) f << st->value(c);
        filas.push_back(std::move(f));
    }
    if (st->error()) throw FalloLectura(st->error().message);
}

std::vector<clsDatosLista::FilaCruda> clsDatosLista::leerSegmentos(const std::vector<Segmento>& segmentos, int32_t n,
                                                                  int32_t saltar) const
{
    std::vector<FilaCruda> filas;
    const QString x = m_orden.empty() ? QString() : q(m_orden[0].campo);
    for (const Segmento& seg : segmentos) {
        if (n - int32_t(filas.size()) <= 0) break;
        if (!seg.booPorGrupos) {
            leerSegmento(seg.condicion, seg.orden, seg.valores, n - int32_t(filas.size()), saltar, filas);
            saltar = 0;
            continue;
        }
        // Each group's sort value is found from the one before over the
        // index, then the group is read in its keys' order.
        QString condicion = seg.condicion;
        QVariantList valores = seg.valores;
        while (n - int32_t(filas.size()) > 0) {
            auto st = BDWrite->cached(QStringLiteral("SELECT ") + x + QStringLiteral(" FROM (") + strSQLBase()
                                      + QStringLiteral(") WHERE ") + condicion + QStringLiteral(" ORDER BY ") + x
                                      + (seg.xDesc ? QStringLiteral(" DESC") : QStringLiteral(" ASC"))
                                      + QStringLiteral(" LIMIT 1"));
            if (!st.isValid()) throw FalloLectura(BDWrite->lastError().message);
            int i = 1;
            for (const QVariant& v : varParametrosWhere) st->bind(i++, v);
            for (const QVariant& v : valores) st->bind(i++, v);
            if (!st->next()) {
                if (st->error()) throw FalloLectura(st->error().message);
                break;
            }
            const QVariant v = st->value(0);
            st->reset();
            leerSegmento(x + QStringLiteral(" = ?"), seg.orden, {v}, n - int32_t(filas.size()), saltar, filas);
            saltar = 0;
            condicion = x + (seg.xDesc ? QStringLiteral(" < ?") : QStringLiteral(" > ?"));
            valores = {v};
        }
    }
    return filas;
}

// The order of the keys (the columns after the sort column) either way;
// the sort column itself when the keys are all in it.
static QString strOrdenClaves(const std::vector<QString>& claves, const QString& x, bool desc)
{
    QStringList l;
    for (const QString& k : claves) l << k + (desc ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    return l.isEmpty() ? x : l.join(QLatin1Char(','));
}

// The groups beyond the sort value v in the reading's direction (after it
// in the list's order, or before it when reading backwards), nearest first;
// null v: the whole list from its start or its end.
std::vector<clsDatosLista::Segmento> clsDatosLista::segmentosGrupos(const QVariant* v, bool p_booAdelante) const
{
    const QString x = q(m_orden[0].campo);
    std::vector<QString> claves;
    for (size_t i = 1; i < m_orden.size(); ++i) claves.push_back(q(m_orden[i].campo));
    const QString k = strOrdenClaves(claves, x, !p_booAdelante);
    // The sort column is read downwards when the list descends and the
    // reading goes forwards, or the list ascends and it goes backwards.
    const bool xDesc = m_orden[0].booDesc == p_booAdelante;
    const QString orden = x + (xDesc ? QStringLiteral(" DESC") : QStringLiteral(" ASC"))
        + (claves.empty() ? QString() : QLatin1Char(',') + k);
    // The sort column one way and the keys the other: an index of the
    // order gives neither in one pass, so the groups are read one by one
    // (nulls lowest, as the engine sorts them).
    if (!claves.empty() && xDesc == p_booAdelante) {
        const Segmento nulos{x + QStringLiteral(" IS NULL"), k, {}};
        const Segmento valores{x + QStringLiteral(" IS NOT NULL"), k, {}, true, xDesc};
        if (!v) return xDesc ? std::vector<Segmento>{valores, nulos} : std::vector<Segmento>{nulos, valores};
        if (!xDesc) {
            if (v->isNull()) return {valores};
            return {{x + QStringLiteral(" > ?"), k, {*v}, true, false}};
        }
        if (v->isNull()) return {};
        return {{x + QStringLiteral(" < ?"), k, {*v}, true, true}, nulos};
    }
    // From either end the engine's own order of the nulls serves.
    if (!v) return {{QStringLiteral("1"), orden, {}}};
    // Nulls sort lowest: upwards they come before every value, downwards
    // after every value.
    if (!xDesc) {
        if (v->isNull()) return {{x + QStringLiteral(" IS NOT NULL"), orden, {}}};
        return {{x + QStringLiteral(" > ?"), orden, {*v}}};
    }
    if (v->isNull()) return {};
    return {{x + QStringLiteral(" < ?"), orden, {*v}}, {x + QStringLiteral(" IS NULL"), k, {}}};
}

// An edge's key values, without its sort value.
static QVariantList sinPrimero(const QVariantList& b) { return b.mid(1); }

std::vector<clsDatosLista::FilaCruda> clsDatosLista::leerAdelante(const Borde* b, bool incluido, int32_t n) const
{
    if (n <= 0) return {};
    if (!b) return leerSegmentos(segmentosGrupos(nullptr, true), n);
    const QString x = q(m_orden[0].campo);
    QStringList claves;
    for (size_t i = 1; i < m_orden.size(); ++i) claves << q(m_orden[i].campo);
    std::vector<Segmento> segmentos;
    const QVariant& v = b->at(0);
    const QString grupo = v.isNull() ? x + QStringLiteral(" IS NULL") : x + QStringLiteral(" = ?");
    const QVariantList valorGrupo = v.isNull() ? QVariantList{} : QVariantList{v};
    if (!claves.isEmpty()) {
        QStringList marcas;
        for (int i = 0; i < claves.size(); ++i) marcas << QStringLiteral("?");
        segmentos.push_back({grupo + QStringLiteral(" AND (") + claves.join(QLatin1Char(','))
                                 + (incluido ? QStringLiteral(") >= (") : QStringLiteral(") > (")) + marcas.join(QLatin1Char(','))
                                 + QLatin1Char(')'),
                             claves.join(QStringLiteral(" ASC,")) + QStringLiteral(" ASC"), valorGrupo + sinPrimero(*b)});
    } else if (incluido) {
        segmentos.push_back({grupo, x, valorGrupo});
    }
    for (Segmento& s : segmentosGrupos(&v, true)) segmentos.push_back(std::move(s));
    return leerSegmentos(segmentos, n);
}

std::vector<clsDatosLista::FilaCruda> clsDatosLista::leerAtras(const Borde* b, int32_t n) const
{
    if (n <= 0) return {};
    std::vector<Segmento> segmentos;
    if (b) {
        const QString x = q(m_orden[0].campo);
        QStringList claves;
        for (size_t i = 1; i < m_orden.size(); ++i) claves << q(m_orden[i].campo);
        const QVariant& v = b->at(0);
        if (!claves.isEmpty()) {
            QStringList marcas;
            for (int i = 0; i < claves.size(); ++i) marcas << QStringLiteral("?");
            segmentos.push_back({(v.isNull() ? x + QStringLiteral(" IS NULL") : x + QStringLiteral(" = ?"))
                                     + QStringLiteral(" AND (") + claves.join(QLatin1Char(',')) + QStringLiteral(") < (")
                                     + marcas.join(QLatin1Char(',')) + QLatin1Char(')'),
                                 claves.join(QStringLiteral(" DESC,")) + QStringLiteral(" DESC"),
                                 (v.isNull() ? QVariantList{} : QVariantList{v}) + sinPrimero(*b)});
        }
        for (Segmento& s : segmentosGrupos(&v, false)) segmentos.push_back(std::move(s));
    } else {
        segmentos = segmentosGrupos(nullptr, false);
    }
    std::vector<FilaCruda> filas = leerSegmentos(segmentos, n);
    std::reverse(filas.begin(), filas.end());
    return filas;
}

int32_t clsDatosLista::lngContar(const QString& condicion, const QVariantList& valores) const
{
    auto st = BDWrite->cached(QStringLiteral("SELECT COUNT(*) FROM (") + strSQLBase() + QStringLiteral(") WHERE ")
                              + condicion);
    if (!st.isValid()) throw FalloLectura(BDWrite->lastError().message);
    int i = 1;
    for (const QVariant& v : varParametrosWhere) st->bind(i++, v);
    for (const QVariant& v : valores) st->bind(i++, v);
    if (!st->next()) throw FalloLectura(st->error() ? st->error().message : BDWrite->lastError().message);
    return int32_t(st->value(0).toLongLong());
}

// The rows of the groups before (or after) the group of sort value v.
int32_t clsDatosLista::lngFueraDelGrupo(const QVariant& v, bool p_booAntes) const
{
    const QString x = q(m_orden[0].campo);
    // The lower values and the nulls lie before in an ascending list and
    // after in a descending one.
    if (p_booAntes != m_orden[0].booDesc) {
        if (v.isNull()) return 0;
        return lngContar(x + QStringLiteral(" < ?"), {v}) + lngContar(x + QStringLiteral(" IS NULL"), {});
    }
    if (v.isNull()) return lngContar(x + QStringLiteral(" IS NOT NULL"), {});
    return lngContar(x + QStringLiteral(" > ?"), {v});
}

int32_t clsDatosLista::lngAntesDe(const Borde& b) const
{
    const QString x = q(m_orden[0].campo);
    const QVariant& v = b.at(0);
    int32_t n = lngFueraDelGrupo(v, true);
    if (m_orden.size() > 1) {
        QStringList claves, marcas;
        for (size_t i = 1; i < m_orden.size(); ++i) {
            claves << q(m_orden[i].campo);
            marcas << QStringLiteral("?");
        }
        n += lngContar((v.isNull() ? x + QStringLiteral(" IS NULL") : x + QStringLiteral(" = ?")) + QStringLiteral(" AND (")
                           + claves.join(QLatin1Char(',')) + QStringLiteral(") < (") + marcas.join(QLatin1Char(','))
                           + QLatin1Char(')'),
                       (v.isNull() ? QVariantList{} : QVariantList{v}) + sinPrimero(b));
    }
    return n;
}

std::vector<clsDatosLista::FilaCruda> clsDatosLista::leerPosicion(int32_t s, int32_t n) const
{
    if (n <= 0 || s < 0) return {};
    if (s == 0) return leerAdelante(nullptr, false, n);
    // The sort value at the place: the engine steps over index entries
    // without reading the rows; then the place within its group.
    const QString x = q(m_orden[0].campo);
    // A place in the second half is reached from the end: the steps and
    // the count cover the rows after it.
    const bool desdeElFinal = s >= m_lngRegistros / 2 && s < m_lngRegistros;
    QVariant v;
    {
        const bool desc = m_orden[0].booDesc != desdeElFinal;
        auto st = BDWrite->cached(QStringLiteral("SELECT ") + x + QStringLiteral(" FROM (") + strSQLBase()
                                  + QStringLiteral(") ORDER BY ") + x
                                  + (desc ? QStringLiteral(" DESC") : QStringLiteral(" ASC"))
                                  + QStringLiteral(" LIMIT 1 OFFSET ?"));
        if (!st.isValid()) throw FalloLectura(BDWrite->lastError().message);
        int i = 1;
        for (const QVariant& p : varParametrosWhere) st->bind(i++, p);
        st->bind(i, desdeElFinal ? m_lngRegistros - 1 - s : s);
        if (!st->next()) {
            if (st->error()) throw FalloLectura(st->error().message);
            return {};
        }
        v = st->value(0);
    }
    const int32_t antes = desdeElFinal
        ? m_lngRegistros - lngFueraDelGrupo(v, false)
              - (v.isNull() ? lngContar(x + QStringLiteral(" IS NULL"), {}) : lngContar(x + QStringLiteral(" = ?"), {v}))
        : lngFueraDelGrupo(v, true);
    QStringList claves;
    for (size_t i = 1; i < m_orden.size(); ++i) claves << q(m_orden[i].campo);
    std::vector<Segmento> segmentos{{v.isNull() ? x + QStringLiteral(" IS NULL") : x + QStringLiteral(" = ?"),
                                     claves.isEmpty() ? x : claves.join(QStringLiteral(" ASC,")) + QStringLiteral(" ASC"),
                                     v.isNull() ? QVariantList{} : QVariantList{v}}};
    for (Segmento& seg : segmentosGrupos(&v, true)) segmentos.push_back(std::move(seg));
    return leerSegmentos(segmentos, n, std::max<int32_t>(s - antes, 0));
}

std::vector<clsDatosLista::FilaCruda> clsDatosLista::leerDesplazamiento(int32_t s, int32_t n) const
{
    std::vector<FilaCruda> filas;
    auto st = consulta(QStringLiteral("SELECT * FROM (") + strSQLBase() + QStringLiteral(") ORDER BY ") + strOrdenSQL()
                           + QStringLiteral(" LIMIT ? OFFSET ?"),
                       {n, s});
    while (st.isValid() && st.next()) {
        FilaCruda f;
        for (int c = 0; c < st.columnCount(); ++c) f << st.value(c);
        filas.push_back(std::move(f));
    }
    if (!st.isValid() || st.error()) throw FalloLectura(st.error().message);
    return filas;
}

std::vector<clsDatosLista::FilaCruda> clsDatosLista::leerPagina(int32_t desde, int32_t n) const
{
    if (!m_booPorClave) return leerDesplazamiento(desde, n);
    const int32_t leidas = int32_t(m_crudas.size());
    // Around the row a search found, when it is on this page.
    if (m_pista.n > desde && m_pista.n <= desde + n && booBordeCompleto(m_pista.borde)) {
        const int32_t k = m_pista.n - desde - 1;
        std::vector<FilaCruda> filas = leerAtras(&m_pista.borde, k);
        if (int32_t(filas.size()) == k) {
            for (FilaCruda& f : leerAdelante(&m_pista.borde, true, n - k)) filas.push_back(std::move(f));
            return filas;
        }
    }
    if (m_lngDesdeLeido >= 0 && leidas > 0) {
        // The next or the previous page: from the edge of the one shown.
        const Borde ultimo = borde(m_crudas.back()), primero = borde(m_crudas.front());
        if (desde == m_lngDesdeLeido + leidas && booBordeCompleto(ultimo)) return leerAdelante(&ultimo, false, n);
        if (desde + n == m_lngDesdeLeido && booBordeCompleto(primero)) return leerAtras(&primero, n);
    }
    if (desde == 0) return leerAdelante(nullptr, false, n);
    // The last page: its rows counted from the end.
    if (desde + n >= m_lngRegistros) return leerAtras(nullptr, m_lngRegistros - desde);
    return leerPosicion(desde, n);
}

int32_t clsDatosLista::lngNumeroDe(const Borde& b) const
{
    // A row of the page shown has its number; any other is counted.
    if (m_lngDesdeLeido >= 0)
        for (size_t i = 0; i < m_crudas.size(); ++i)
            if (borde(m_crudas[i]) == b) return m_lngDesdeLeido + int32_t(i) + 1;
    return lngAntesDe(b) + 1;
}

bool clsDatosLista::booBordeDe(int32_t n, Borde& b) const
{
    const int32_t i = n - m_lngDesdeLeido - 1;
    if (m_lngDesdeLeido >= 0 && i >= 0 && i < int32_t(m_crudas.size())) {
        b = borde(m_crudas[size_t(i)]);
        return booBordeCompleto(b);
    }
    const std::vector<FilaCruda> f = leerPosicion(n - 1, 1);
    if (f.empty()) return false;
    b = borde(f.front());
    return booBordeCompleto(b);
}

QString clsDatosLista::strCondicionDespues(const Borde& b, QVariantList& valores) const
{
    const QString x = q(m_orden[0].campo);
    const QVariant& v = b.at(0);
    QString claves;
    if (m_orden.size() > 1) {
        QStringList c, marcas;
        for (size_t i = 1; i < m_orden.size(); ++i) {
            c << q(m_orden[i].campo);
            marcas << QStringLiteral("?");
        }
        claves = QLatin1Char('(') + c.join(QLatin1Char(',')) + QStringLiteral(") > (") + marcas.join(QLatin1Char(','))
            + QLatin1Char(')');
    }
    const QVariantList k = sinPrimero(b);
    const bool hayClaves = !claves.isEmpty();
    if (!m_orden[0].booDesc) {
        if (v.isNull()) {
            if (hayClaves) valores << k;
            return QLatin1Char('(') + x + QStringLiteral(" IS NOT NULL") + (hayClaves ? QStringLiteral(" OR ") + claves : QString())
                + QLatin1Char(')');
        }
        valores << v;
        if (hayClaves) valores << v << k;
        return QLatin1Char('(') + x + QStringLiteral(" > ?")
            + (hayClaves ? QStringLiteral(" OR (") + x + QStringLiteral(" = ? AND ") + claves + QLatin1Char(')') : QString())
            + QLatin1Char(')');
    }
    if (v.isNull()) {
        if (!hayClaves) return QStringLiteral("0");
        valores << k;
        return QLatin1Char('(') + x + QStringLiteral(" IS NULL AND ") + claves + QLatin1Char(')');
    }
    valores << v;
    if (hayClaves) valores << v << k;
    return QLatin1Char('(') + x + QStringLiteral(" < ? OR ") + x + QStringLiteral(" IS NULL")
        + (hayClaves ? QStringLiteral(" OR (") + x + QStringLiteral(" = ? AND ") + claves + QLatin1Char(')') : QString())
        + QLatin1Char(')');
}

clsDatosLista::Pocas clsDatosLista::primeraEntrePocas(const QString& condicion, const QVariantList& valores,
                                                      const Borde* desde, Borde& p_primera) const
{
    // Up to this many matches are ordered by their keys; more are left to
    // the engine's reading of the whole list.
    constexpr int32_t kPocas = 64;
    QStringList claves, igualdad;
    for (const QString& c : m_colClaves) {
        claves << q(c);
        igualdad << q(c) + QStringLiteral(" = ?");
    }
    if (claves.isEmpty()) return Pocas::Muchas;
    std::vector<QVariantList> halladas;
    {
        auto st = BDWrite->cached(QStringLiteral("SELECT ") + claves.join(QLatin1Char(',')) + QStringLiteral(" FROM (")
                                  + strSQLBase() + QStringLiteral(") WHERE ") + condicion + QStringLiteral(" LIMIT ?"));
        if (!st.isValid()) throw FalloLectura(BDWrite->lastError().message);
        int i = 1;
        for (const QVariant& v : varParametrosWhere) st->bind(i++, v);
        for (const QVariant& v : valores) st->bind(i++, v);
        st->bind(i, kPocas + 1);
        while (st->next()) {
            QVariantList k;
            for (int c = 0; c < claves.size(); ++c) k << st->value(c);
            halladas.push_back(std::move(k));
        }
        if (st->error()) throw FalloLectura(st->error().message);
    }
    if (int32_t(halladas.size()) > kPocas) return Pocas::Muchas;
    // Each match is read by its keys, kept when it lies after the start
    // and before the first kept so far (the engine's own comparison: a
    // null result means not after).
    QStringList columnasOrden;
    for (const ColumnaOrden& c : m_orden) columnasOrden << q(c.campo);
    bool hallada = false;
    for (const QVariantList& k : halladas) {
        QVariantList extra = k;
        QString cond = igualdad.join(QStringLiteral(" AND "));
        if (desde) cond += QStringLiteral(" AND ") + strCondicionDespues(*desde, extra);
        if (hallada) cond += QStringLiteral(" AND (") + strCondicionDespues(p_primera, extra) + QStringLiteral(") IS NOT 1");
        auto st = BDWrite->cached(QStringLiteral("SELECT ") + columnasOrden.join(QLatin1Char(',')) + QStringLiteral(" FROM (")
                                  + strSQLBase() + QStringLiteral(") WHERE ") + cond);
        if (!st.isValid()) throw FalloLectura(BDWrite->lastError().message);
        int i = 1;
        for (const QVariant& v : varParametrosWhere) st->bind(i++, v);
        for (const QVariant& v : extra) st->bind(i++, v);
        if (st->next()) {
            Borde b;
            for (int c = 0; c < columnasOrden.size(); ++c) b << st->value(c);
            if (!booBordeCompleto(b)) return Pocas::Muchas;
            p_primera = std::move(b);
            hallada = true;
        }
        if (st->error()) throw FalloLectura(st->error().message);
    }
    return hallada ? Pocas::Hallada : Pocas::Ninguna;
}

QString clsDatosLista::strColumnasOrden(bool p_booSinIndice) const
{
    // "+" keeps the column (and its collation) but not the index: a search
    // reads the filtered rows as they lie and keeps only the first.
    QStringList l;
    for (const ColumnaOrden& c : m_orden)
        l << (p_booSinIndice ? QStringLiteral("+") : QString()) + q(c.campo)
                 + (c.booDesc ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    return l.join(QLatin1Char(','));
}


int32_t clsDatosLista::lngFilasMostradas() const
{
    const int32_t r = std::max<int32_t>(lngFilasPorPagina(), 1);
    return m_lngRegistros <= r + 2 ? r + 2 : r;
}

void clsDatosLista::CargarDatos(bool p_booActualizarConsulta, bool p_booActualizarContador)
{
    if (!BDWrite || !BDWrite->isOpen()) return;
    if (!p_booActualizarConsulta) {
        CargarElementos();
        return;
    }
    int32_t n = 0;
    try {
        auto st = consulta(QStringLiteral("SELECT COUNT(*) FROM (") + strSQLBase() + QLatin1Char(')'));
        if (st.isValid() && st.next()) n = int32_t(st.value(0).toLongLong());
        m_booAbierta = st.isValid() && !st.error();
    } catch (...) {
        m_booAbierta = false;
    }
    m_lngRegistros = m_booAbierta ? n : 0;
    try {
        PrepararLectura();
    } catch (...) {
        m_booPorClave = false;
    }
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
    const bool eraUnaPagina = m_lngNumPaginas <= 1;
    if (n <= r + 2) {
        m_booDeshabilitada = true;
        m_lngNumPaginas = 1;
        m_lngPaginaActual = 1;
        m_strTextoPagina = QStringLiteral("1 / 1");
    } else {
        m_lngNumPaginas = n / r + (n % r != 0 ? 1 : 0);
        if (p_booActualizarContador || eraUnaPagina || m_lngPaginaActual < 1) ActualizarContadorPaginas(1);
        // A page kept beyond the new last page would show no rows under a
        // stale counter: take the last page instead.
        else if (m_lngPaginaActual > m_lngNumPaginas) ActualizarContadorPaginas(m_lngNumPaginas);
        else ActualizarContadorPaginas(m_lngPaginaActual);
    }
    CargarElementos();
    if (m_lngFilaActual == 0) m_lngFilaActual = 1;
    if (m_lngFilaActual > m_lngRegistros) m_lngFilaActual = m_lngRegistros;
    RellenarElemento(m_lngFilaActual);
}

void clsDatosLista::CargarElementos()
{
    m_filas.clear();
    m_marcas.clear();
    if (!m_booAbierta || m_lngRegistros == 0) return;
    const int32_t r = std::max<int32_t>(lngFilasPorPagina(), 1);
    const int32_t desde = m_lngPaginaActual > 0 ? r * (m_lngPaginaActual - 1) : 0;
    try {
        std::vector<FilaCruda> crudas;
        try {
            crudas = leerPagina(desde, lngFilasMostradas());
        } catch (...) {
            m_crudas.clear();
            m_lngDesdeLeido = -1;
            throw;
        }
        m_crudas = std::move(crudas);
        m_lngDesdeLeido = desde;
        int32_t n = desde;
        for (const FilaCruda& f : m_crudas) {
            common::Coleccion fila = colDatos(f, ++n);
            QString marca;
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

bool clsDatosLista::ActualizarContadorPaginas(int32_t p)
{
    if (p <= 0 || p > m_lngNumPaginas) return false;
    m_lngPaginaActual = p;
    m_strTextoPagina = QString::number(p) + QStringLiteral(" / ") + QString::number(m_lngNumPaginas);
    return true;
}

void clsDatosLista::Primero() { ActualizarContadorPaginas(1); CargarElementos(); }
void clsDatosLista::Anterior() { ActualizarContadorPaginas(m_lngPaginaActual - 1); CargarElementos(); }
void clsDatosLista::Siguiente() { ActualizarContadorPaginas(m_lngPaginaActual + 1); CargarElementos(); }
void clsDatosLista::Ultimo() { ActualizarContadorPaginas(m_lngNumPaginas); CargarElementos(); }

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

bool clsDatosLista::booCargarElemento(common::ColeccionPtr& p_destino, int32_t n, const Vecinos& p_vecinos)
{
    if (n < 1 || n > m_lngRegistros) {
        p_destino.reset();
        return true;
    }
    const size_t i = size_t(n - p_vecinos.desde);
    if (n >= p_vecinos.desde && i < p_vecinos.filas.size()) {
        p_destino = p_vecinos.filas[i];
        return true;
    }
    // Not read because the read failed: the snapshot stays empty.
    if (!p_vecinos.booLeidos) return true;
    // The record is gone (another user deleted it): reload and select the
    // record now at the current number.
    if (m_lngFilaActual >= n) --m_lngFilaActual;
    CargarDatos(true, true);
    SeleccionarFilaLista(m_lngFilaActual);
    return false;
}

clsDatosLista::Vecinos clsDatosLista::colVecinos(int32_t p) const
{
    Vecinos v;
    v.desde = std::max<int32_t>(p - 1, 1);
    const int32_t hasta = std::min<int32_t>(p + 1, m_lngRegistros);
    if (v.desde > hasta) return v;
    std::vector<FilaCruda> crudas;
    try {
        const int32_t i = p - m_lngDesdeLeido - 1;
        Borde b;
        if (m_booPorClave && m_lngDesdeLeido >= 0 && i >= 0 && i < int32_t(m_crudas.size())
            && booBordeCompleto(b = borde(m_crudas[size_t(i)]))) {
            // Read afresh from the record's own key: a record another user
            // deleted meanwhile is missing from what comes back.
            if (p > v.desde) {
                crudas = leerAtras(&b, p - v.desde);
                v.desde = p - int32_t(crudas.size());
            }
            if (p <= hasta)
                for (FilaCruda& f : leerAdelante(&b, true, hasta - p + 1)) crudas.push_back(std::move(f));
        } else if (m_booPorClave) {
            crudas = leerPosicion(v.desde - 1, hasta - v.desde + 1);
        } else {
            crudas = leerDesplazamiento(v.desde - 1, hasta - v.desde + 1);
        }
    } catch (const std::exception&) {
        return v;
    }
    for (const FilaCruda& f : crudas) {
        auto fila = common::newColeccion();
        for (int i = 0; i < f.size() && i < int(m_definicion.size()); ++i) {
            const auto& c = m_definicion[size_t(i)];
            QVariant valor = f.at(i);
            if (valor.isNull()) {
                const TipoClase clase = booTipo(c.strOrigenDato);
                valor = (clase == kTexto || clase == kFecha) ? QString() : QStringLiteral("0");
            }
            fila->add(valor, c.strOrigenDato);
        }
        v.filas.push_back(fila);
    }
    v.booLeidos = true;
    return v;
}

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

int32_t clsDatosLista::SeleccionarFilaLista(int32_t n)
{
    int32_t s = std::max<int32_t>(lngFilasPorPagina(), 1);
    if (m_booAbierta && m_lngRegistros <= s + 2) s += 2;
    const int32_t r = n % s;
    const int32_t pagina = n / s + (r != 0 ? 1 : 0);
    if (pagina != m_lngPaginaActual) {
        ActualizarContadorPaginas(pagina);
        CargarElementos();
    }
    return r == 0 ? s : r;
}

int32_t clsDatosLista::lngBuscar(const std::vector<Condicion>& p_condiciones, int32_t p_lngDesde) const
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
        numeros.push_back(numero);
    }
    // Column i of the statement holds condition i's field unless told.
    const auto cumple = [&](const platform::sql::Statement& st, const std::vector<int>* columnas = nullptr) {
        bool ok = true;
        for (size_t i = 0; i < p_condiciones.size() && ok; ++i) {
            const Condicion& c = p_condiciones[i];
            const QVariant v = st.value(columnas ? (*columnas)[i] : int(i));
            if (numeros[i].isValid()) {
                ok = !v.isNull() && v.toDouble() == numeros[i].toDouble();
            } else if (c.modo == Condicion::Igual) {
                ok = !v.isNull() && v.toString() == c.strValor;
            } else {
                const QString texto = v.toString();
                ok = c.modo == Condicion::Comienzo ? texto.startsWith(c.strValor, Qt::CaseInsensitive)
                                                   : texto.contains(c.strValor, Qt::CaseInsensitive);
            }
        }
        return ok;
    };
    if (m_booPorClave && !filtro.isEmpty()) {
        // The candidates in the list's order, after the record p_lngDesde;
        // the number of the first that meets every condition is a count of
        // the rows before it.
        QVariantList valores = valoresFiltro;
        QString condicion = filtro.join(QStringLiteral(" AND "));
        if (p_lngDesde > 0) {
            Borde b;
            if (!booBordeDe(p_lngDesde, b)) return 0;
            condicion += QStringLiteral(" AND ") + strCondicionDespues(b, valores);
        }
        // Every column is read: an index holding only some of them would
        // otherwise be walked whole rather than the key's index searched.
        std::vector<int> columnas;
        for (const Condicion& c : p_condiciones) {
            int pos = -1;
            for (int j = 0; j < m_columnas.size() && pos < 0; ++j)
                if (m_columnas.at(j).compare(c.strCampo, Qt::CaseInsensitive) == 0) pos = j;
            if (pos < 0) return 0;
            columnas.push_back(pos);
        }
        auto st = consulta(QStringLiteral("SELECT * FROM (") + strSQLBase() + QStringLiteral(") WHERE ") + condicion
                               + QStringLiteral(" ORDER BY ") + strColumnasOrden(true),
                           valores);
        while (st.isValid() && st.next()) {
            if (!cumple(st, &columnas)) continue;
            Borde b;
            for (int pos : m_posOrden) b << st.value(pos);
            if (!booBordeCompleto(b)) break;
            const int32_t n = lngNumeroDe(b);
            m_pista = {n, b};
            return n;
        }
        if (!st.isValid() || st.error()) throw FalloLectura(st.error().message);
        return 0;
    }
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

bool clsDatosLista::BuscarPosicion(const std::vector<Condicion>& p_condiciones)
{
    try {
        const int32_t n = lngBuscar(p_condiciones);
        if (n == 0) return false;
        m_lngFilaActual = n;
        SeleccionarFilaLista(n);
        m_pista = {};
        return true;
    } catch (const FalloLectura& e) {
        m_pista = {};
        MostrarError(e.texto, "BuscarPosicion");
        return false;
    } catch (const std::exception&) {
        m_pista = {};
        MostrarError(common::errorTextOf(std::current_exception()), "BuscarPosicion");
        return false;
    }
}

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
        if (!v || v->isNull()) continue;
        condiciones.push_back({clave, v->toString(), Condicion::Igual});
    }
    BuscarPosicion(condiciones);
    SeleccionarFilaLista(m_lngFilaActual);
    RellenarElemento(m_lngFilaActual);
}

int32_t clsDatosLista::intBuscarCadena(const QString& p_strTexto, const QString& p_strValor, int16_t p_intModo)
{
    const QString texto = p_strTexto.trimmed().toUpper();
    const QString valor = p_strValor.trimmed().toUpper();
    switch (p_intModo) {
    case 0: return int32_t(valor.indexOf(texto)) + 1;
    case 1: return valor == texto ? 1 : 0;
    case 2: return valor.startsWith(texto) ? 1 : 0;
    default: return 0;
    }
}

bool clsDatosLista::Buscar(const QString& p_strTexto, const QString& p_strCampo, int16_t p_intModo, bool p_booSiguiente)
{
    if (!m_booAbierta || m_lngRegistros == 0) return false;
    try {
        const int32_t desde = p_booSiguiente ? std::max<int32_t>(m_lngFilaActual, 0) : 0;
        if (m_booPorClave && booFuncionBuscar(*BDWrite)) {
            // The engine compares every row the dialog's way and keeps the
            // first in the list's order after the start; its number is a
            // count of the rows before it.
            QVariantList valores{p_strTexto.trimmed().toUpper(), p_intModo};
            QString condicion = QStringLiteral("ZKQ_LISTA_COINCIDE(") + data::motor::strNombreSQL(p_strCampo)
                + QStringLiteral(", ?, ?)");
            Borde bDesde;
            if (desde > 0 && !booBordeDe(desde, bDesde)) return false;
            // A few matches are found over an index that holds the
            // compared field and the keys, then ordered among themselves.
            Borde primera;
            switch (primeraEntrePocas(condicion, valores, desde > 0 ? &bDesde : nullptr, primera)) {
            case Pocas::Ninguna: return false;
            case Pocas::Hallada: {
                const int32_t n = lngNumeroDe(primera);
                m_lngFilaActual = n;
                m_pista = {n, primera};
                SeleccionarFilaLista(n);
                m_pista = {};
                return true;
            }
            case Pocas::Muchas: break;
            }
            if (desde > 0) condicion += QStringLiteral(" AND ") + strCondicionDespues(bDesde, valores);
            QStringList columnasOrden;
            for (const ColumnaOrden& c : m_orden) columnasOrden << q(c.campo);
            auto st = consulta(QStringLiteral("SELECT ") + columnasOrden.join(QLatin1Char(',')) + QStringLiteral(" FROM (")
                                   + strSQLBase() + QStringLiteral(") WHERE ") + condicion + QStringLiteral(" ORDER BY ")
                                   + strColumnasOrden(true) + QStringLiteral(" LIMIT 1"),
                               valores);
            if (st.isValid() && st.next()) {
                Borde b;
                for (size_t i = 0; i < m_orden.size(); ++i) b << st.value(int(i));
                const int32_t n = lngNumeroDe(b);
                m_lngFilaActual = n;
                m_pista = {n, b};
                SeleccionarFilaLista(n);
                m_pista = {};
                return true;
            }
            if (!st.isValid() || st.error()) MostrarError(st.error().message, "Buscar");
            return false;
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
        m_pista = {};
        MostrarError(e.texto, "Buscar");
    } catch (const std::exception&) {
        m_pista = {};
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

std::vector<common::Coleccion> clsDatosLista::colTodasLasFilas() const
{
    std::vector<common::Coleccion> filas;
    if (!m_booAbierta) return filas;
    auto st = consulta(QStringLiteral("SELECT * FROM (") + strSQLBase() + QStringLiteral(") ORDER BY ") + strOrdenSQL());
    int32_t n = 0;
    while (st.isValid() && st.next()) filas.push_back(colDatos(st, ++n));
    return filas;
}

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

void clsDatosLista::Terminar()
{
    colElementoSeleccionado.reset();
    colElementoSiguiente.reset();
    colElementoAnterior.reset();
    m_filas.clear();
    m_marcas.clear();
    m_crudas.clear();
    m_lngDesdeLeido = -1;
    m_booAbierta = false;
}

} // namespace lists
