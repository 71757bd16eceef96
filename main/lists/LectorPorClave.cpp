#include "lists/LectorPorClave.h"

#include "data/MotorDatos.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <sqlite3.h>
#include <string_view>

namespace lists {

int32_t intCompararBusqueda(const QString& p_strTexto, const QString& p_strValor, int16_t p_intModo)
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

// A page by key: with the order (X, K...) (X either way, the keys K
// ascending), the rows after a row are those of its own group (X equal)
// with greater keys, then the groups beyond it; each such piece is one
// statement an index on the filter and X reads without sorting the list.
// The rows before a row are the same pieces the other way round. Null X
// values come first in an ascending order and last in a descending one, as
// the engine sorts them.

namespace {

QString q(const QString& campo) { return data::motor::strNombreSQL(campo); }

QString strGrupoSinLineas(const QString& campo)
{
    return QStringLiteral("No se encuentran las líneas de un valor de %1 que la base de datos acaba de dar; "
                          "la lista deja de leer.")
        .arg(campo);
}

const QString kCoincide = QStringLiteral("ZKQ_LISTA_COINCIDE");
const QString kAnota = QStringLiteral("ZKQ_LISTA_ANOTA");

// Up to this many matches of a search are ordered among themselves, each
// line read by the engine, and kept for the next search of the same text;
// more lie close together somewhere.
constexpr int32_t kPocas = 1024;

// The rows a search with many matches walks in the list's order before it
// finds every match over the field's index instead: with more than 1,024
// matches spread over 100,000 lines one is all but surely met within it.
constexpr int32_t kTramo = 4096;
// The walk a search tries before comparing every value: with matches on
// one line in a hundred it meets one nineteen times in twenty.
constexpr int32_t kTramoCorto = 300;
// The room the texts of a field a search compares may take in memory,
// twice (as stored and as compared): 25 characters a line take 5 MB at
// 100,000 lines.
constexpr size_t kSitioTextos = size_t(64) << 20;

// A value's text as the dialog compares it, trimmed and in capitals, made
// from its UTF-8 bytes in place: plain and accented letters of the first
// Latin block (every name of the list but a rare few), each capital as
// long as its small letter; -1 for any other character, whose capital
// the dialog's own way decides, or a text longer than the room given.
int intMayusculas(const unsigned char* v, int n, char* p_destino, int p_lngSitio)
{
    const auto blanco = [](unsigned char c) { return c == ' ' || (c >= 0x09 && c <= 0x0d); };
    while (n > 0 && blanco(v[n - 1])) --n;
    while (n > 0 && blanco(*v)) ++v, --n;
    if (n > p_lngSitio) return -1;
    for (int i = 0; i < n; ++i) {
        const unsigned char c = v[i];
        if (c < 0x80) {
            p_destino[i] = char(c - ((unsigned(c) - 'a' < 26u) << 5));
            continue;
        }
        // U+00C0..U+00FF: the small letters U+00E0..U+00FE (but the sign
        // U+00F7) have their capital 0x20 below; sharp s and y with
        // diaeresis have none in the block.
        if (c != 0xc3 || i + 1 >= n) return -1;
        const unsigned char d = v[i + 1];
        if (d < 0x80 || d > 0xbf || d == 0x9f || d == 0xbf) return -1;
        p_destino[i] = char(c);
        p_destino[i + 1] = char(d >= 0xa0 && d != 0xb7 ? d - 0x20 : d);
        ++i;
    }
    return n;
}

// The find dialog's comparison of a value's UTF-8 bytes with the text
// (trimmed and in capitals): 1 when it holds, 0 when not, -1 when the
// value has a character the dialog's own way must capitalise.
int intCompararBytes(const unsigned char* p_valor, int p_lngValor, std::string_view p_texto, int p_intModo)
{
    char valor[256];
    const int n = intMayusculas(p_valor, p_lngValor, valor, int(sizeof valor));
    if (n < 0) return -1;
    const std::string_view v(valor, size_t(n));
    switch (p_intModo) {
    case 0: return int(v.find(p_texto) != std::string_view::npos);
    case 1: return int(v == p_texto);
    case 2: return int(v.substr(0, p_texto.size()) == p_texto);
    default: return 0;
    }
}

// The texts of a field the engine hands over as it walks the field's index,
// kept for the searches (TextosDeCampo): each once, with its number of
// lines (equal texts come one after another).
struct Grabacion {
    TextosDeCampo& v;
    bool booUtil = true;
    size_t ultimo = 0;

    void Anotar(sqlite3_value* p_valor)
    {
        if (!booUtil) return;
        // A number or a blob is not kept: the engine compares every line.
        if (sqlite3_value_type(p_valor) != SQLITE_TEXT) {
            booUtil = false;
            return;
        }
        const auto* b = reinterpret_cast<const char*>(sqlite3_value_text(p_valor));
        const size_t n = size_t(sqlite3_value_bytes(p_valor));
        if (!b) b = "";
        if (!v.lineas.empty() && n == v.textos.size() - ultimo && std::memcmp(v.textos.data() + ultimo, b, n) == 0) {
            ++v.lineas.back();
            return;
        }
        if (v.textos.size() + n > kSitioTextos) {
            booUtil = false;
            return;
        }
        ultimo = v.textos.size();
        v.textos.append(b, n);
        v.finTexto.push_back(uint32_t(v.textos.size()));
        char plegado[256];
        const int m = intMayusculas(reinterpret_cast<const unsigned char*>(b), int(n), plegado, int(sizeof plegado));
        v.lento.push_back(m < 0);
        if (m > 0) v.plegados.append(plegado, size_t(m));
        v.finPlegado.push_back(uint32_t(v.plegados.size()));
        v.lineas.push_back(1);
    }
};
thread_local Grabacion* t_grabacion = nullptr;

// The find dialog's comparison as a function of the engine's:
// ZKQ_LISTA_COINCIDE(value, text, mode) with the text already trimmed and
// in capitals. It runs for every line a search compares (100,000 of one
// declarant), so it is the engine's own call: a value of letters the
// dialog would capitalise in place is compared as its bytes where the
// engine keeps them (UTF-8 matches only at a character's start); any other
// goes the dialog's own way.
void coincide(sqlite3_context* p_contexto, int p_lngArgumentos, sqlite3_value** p_argumentos)
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(p_argumentos[1]));
    const std::string_view texto(t ? t : "", t ? size_t(sqlite3_value_bytes(p_argumentos[1])) : 0);
    const int modo = sqlite3_value_int(p_argumentos[2]);
    // Nothing may leave a function of the engine but its result.
    try {
        int r = -1;
        if (sqlite3_value_type(p_argumentos[0]) == SQLITE_TEXT) {
            const unsigned char* v = sqlite3_value_text(p_argumentos[0]);
            if (v) r = intCompararBytes(v, sqlite3_value_bytes(p_argumentos[0]), texto, modo);
        }
        if (r < 0) {
            const platform::sql::FunctionArguments a(p_argumentos, p_lngArgumentos);
            r = intCompararBusqueda(QString::fromUtf8(texto.data(), qsizetype(texto.size())),
                                    data::motor::strTextoValor(a.value(0)), int16_t(modo))
                > 0;
        }
        sqlite3_result_int(p_contexto, r);
    } catch (...) {
        sqlite3_result_error_nomem(p_contexto);
    }
}

// ZKQ_LISTA_ANOTA(value): the value kept by the recording under way; 1
// once the texts cannot be kept (a value that is not text, no room), which
// ends the walk.
void anota(sqlite3_context* p_contexto, int, sqlite3_value** p_argumentos)
{
    try {
        if (t_grabacion) t_grabacion->Anotar(p_argumentos[0]);
        sqlite3_result_int(p_contexto, !t_grabacion || !t_grabacion->booUtil);
    } catch (...) {
        if (t_grabacion) t_grabacion->booUtil = false;
        sqlite3_result_error_nomem(p_contexto);
    }
}

// The comparison is made known to the connection once.
bool booFuncionBuscar(platform::sql::Database& bd)
{
    return (bd.hasFunction(kCoincide, 3) || bd.createEngineFunction(kCoincide, 3, coincide))
        && (bd.hasFunction(kAnota, 1) || bd.createEngineFunction(kAnota, 1, anota));
}

} // namespace

LectorPorClave::Version LectorPorClave::versionDe(platform::sql::Database* p_bd)
{
    Version v;
    if (!p_bd || !p_bd->isOpen()) return v;
    auto st = p_bd->cached(QStringLiteral("SELECT data_version, total_changes() FROM pragma_data_version()"));
    if (!st.isValid() || !st->next()) return v;
    v.datos = st->value(0).toLongLong();
    v.cambios = st->value(1).toLongLong();
    return v;
}

void LectorPorClave::Preparar(platform::sql::Database* p_bd, const QString& p_strFuente,
                              const QVariantList& p_parametros, std::vector<ColumnaOrden> p_orden,
                              const QStringList& p_claves, int32_t p_lngRegistros, Version p_version)
{
    m_bd = p_bd;
    m_strFuente = p_strFuente;
    m_parametros = p_parametros;
    m_orden = std::move(p_orden);
    m_claves = p_claves;
    m_lngRegistros = p_lngRegistros;
    m_version = p_version;
    m_versionTotal = {};
    m_columnas.clear();
    m_crudas.clear();
    m_lngDesdeLeido = -1;
    m_booDudosa = false;
    m_pista = {};
    m_actual = {};
    m_halladas = {};
    m_posOrden.clear();
    m_booPorClave = false;
    if (!m_bd) return;
    // A source the engine refuses is read by counting, and says so then.
    auto st = m_bd->cached(QStringLiteral("SELECT * FROM (") + m_strFuente + QStringLiteral(") LIMIT 0"));
    if (!st.isValid()) return;
    m_columnas = st->columnNames();
    m_texto.clear();
    for (int i = 0; i < m_columnas.size(); ++i) {
        // The engine's rule of a declared type's affinity.
        const QString t = st->declaredType(i).toUpper();
        m_texto.push_back(!t.contains(QLatin1String("INT"))
                          && (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB"))
                              || t.contains(QLatin1String("TEXT"))));
    }
    if (m_orden.empty() || m_claves.isEmpty()) return;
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
        if (i > 0 && (m_orden[i].booDesc || !m_claves.contains(m_orden[i].campo, Qt::CaseInsensitive))) return;
        m_posOrden.push_back(encontrada);
    }
    m_booPorClave = true;
}

platform::sql::CachedStatement LectorPorClave::sentencia(const QString& sql, const QVariantList& valores) const
{
    auto st = m_bd->cached(sql);
    if (!st.isValid()) throw FalloLectura(m_bd->lastError().message);
    int i = 1;
    for (const QVariant& v : m_parametros) st->bind(i++, v);
    for (const QVariant& v : valores) st->bind(i++, v);
    return st;
}

void LectorPorClave::Mostrada(int32_t desde, std::vector<Fila> filas, bool p_dudosa)
{
    m_crudas = std::move(filas);
    m_lngDesdeLeido = desde;
    m_booDudosa = p_dudosa;
}

void LectorPorClave::OlvidarMostrada()
{
    m_crudas.clear();
    m_lngDesdeLeido = -1;
    m_booDudosa = false;
}

void LectorPorClave::CuentaVigente(const Version& p_antes, const Version& p_ahora)
{
    if (!(m_version == p_antes) || !p_ahora.booConocida()) return;
    m_version = p_ahora;
    m_versionTotal = {};
    if (m_lngDesdeLeido >= 0) m_booDudosa = true;
}

void LectorPorClave::Recontado(int32_t p_lngRegistros, Version p_version)
{
    m_lngRegistros = p_lngRegistros;
    m_version = p_version;
    m_versionTotal = {};
    OlvidarMostrada();
}

bool LectorPorClave::booCampoTexto(const QString& p_strCampo) const
{
    for (int i = 0; i < m_columnas.size() && size_t(i) < m_texto.size(); ++i)
        if (m_columnas.at(i).compare(p_strCampo, Qt::CaseInsensitive) == 0) return m_texto[size_t(i)];
    return false;
}

int32_t LectorPorClave::lngTotal() const
{
    // The count of the load while the file is unchanged; else counted
    // again, once for each version of the file.
    const Version v = versionDe(m_bd);
    if (v == m_version) return m_lngRegistros;
    if (!(v == m_versionTotal)) {
        m_lngTotal = lngContar(QStringLiteral("1"), {});
        m_versionTotal = v;
    }
    return m_lngTotal;
}

std::optional<int32_t> LectorPorClave::lngTotalSabido(const platform::sql::Database* p_bd, const QString& p_strFuente,
                                                      const QVariantList& p_parametros, const Version& p_version) const
{
    if (p_bd != m_bd || p_strFuente != m_strFuente || p_parametros != m_parametros || !(p_version == m_versionTotal))
        return std::nullopt;
    return m_lngTotal;
}

LectorPorClave::Borde LectorPorClave::borde(const Fila& f) const
{
    Borde b;
    for (int pos : m_posOrden) b << (pos < f.size() ? f.at(pos) : QVariant());
    return b;
}

bool LectorPorClave::booBordeCompleto(const Borde& b) const
{
    if (b.size() != int(m_orden.size())) return false;
    for (int i = 1; i < b.size(); ++i)
        if (b.at(i).isNull() || !b.at(i).isValid()) return false;
    return true;
}

void LectorPorClave::leerSegmento(const QString& condicion, const QString& orden, const QVariantList& valores, int32_t n,
                                 int32_t saltar, std::vector<Fila>& filas) const
{
    auto st = m_bd->cached(QStringLiteral("SELECT * FROM (") + m_strFuente + QStringLiteral(") WHERE ") + condicion
                              + QStringLiteral(" ORDER BY ") + orden + QStringLiteral(" LIMIT ? OFFSET ?"));
    if (!st.isValid()) throw FalloLectura(m_bd->lastError().message);
    int i = 1;
    for (const QVariant& v : m_parametros) st->bind(i++, v);
    for (const QVariant& v : valores) st->bind(i++, v);
    st->bind(i++, n);
    st->bind(i++, saltar);
    const int columnas = st->columnCount();
    while (st->next()) {
        Fila f;
        f.reserve(columnas);
        for (int c = 0; c < columnas; ++c) f << st->valueAsStored(c);
        filas.push_back(std::move(f));
    }
    if (st->error()) throw FalloLectura(st->error().message);
}

std::vector<LectorPorClave::Fila> LectorPorClave::leerSegmentos(const std::vector<Segmento>& segmentos, int32_t n,
                                                                  int32_t saltar) const
{
    std::vector<Fila> filas;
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
            auto st = m_bd->cached(QStringLiteral("SELECT ") + x + QStringLiteral(" FROM (") + m_strFuente
                                      + QStringLiteral(") WHERE ") + condicion + QStringLiteral(" ORDER BY ") + x
                                      + (seg.xDesc ? QStringLiteral(" DESC") : QStringLiteral(" ASC"))
                                      + QStringLiteral(" LIMIT 1"));
            if (!st.isValid()) throw FalloLectura(m_bd->lastError().message);
            int i = 1;
            for (const QVariant& v : m_parametros) st->bind(i++, v);
            for (const QVariant& v : valores) st->bind(i++, v);
            if (!st->next()) {
                if (st->error()) throw FalloLectura(st->error().message);
                break;
            }
            const QVariant v = st->valueAsStored(0);
            st->reset();
            const size_t antes = filas.size();
            leerSegmento(x + QStringLiteral(" = ?"), seg.orden, {v}, n - int32_t(filas.size()), saltar, filas);
            // A value the engine gave whose group then yields no line
            // would be given again for ever: the walk stops and says so.
            if (filas.size() == antes && saltar == 0) throw FalloLectura(strGrupoSinLineas(m_orden[0].campo));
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
std::vector<LectorPorClave::Segmento> LectorPorClave::segmentosGrupos(const QVariant* v, bool p_booAdelante) const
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

std::vector<LectorPorClave::Fila> LectorPorClave::leerAdelante(const Borde* b, bool incluido, int32_t n) const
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

std::vector<LectorPorClave::Fila> LectorPorClave::leerAtras(const Borde* b, int32_t n) const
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
    std::vector<Fila> filas = leerSegmentos(segmentos, n);
    std::reverse(filas.begin(), filas.end());
    return filas;
}

int32_t LectorPorClave::lngContar(const QString& condicion, const QVariantList& valores) const
{
    auto st = m_bd->cached(QStringLiteral("SELECT COUNT(*) FROM (") + m_strFuente + QStringLiteral(") WHERE ")
                              + condicion);
    if (!st.isValid()) throw FalloLectura(m_bd->lastError().message);
    int i = 1;
    for (const QVariant& v : m_parametros) st->bind(i++, v);
    for (const QVariant& v : valores) st->bind(i++, v);
    if (!st->next()) throw FalloLectura(st->error() ? st->error().message : m_bd->lastError().message);
    return int32_t(st->value(0).toLongLong());
}

// The rows of the groups before (or after) the group of sort value v.
int32_t LectorPorClave::lngFueraDelGrupo(const QVariant& v, bool p_booAntes) const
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

int32_t LectorPorClave::lngAlLadoDe(const Borde& b, bool p_booAntes) const
{
    const QString x = q(m_orden[0].campo);
    const QVariant& v = b.at(0);
    int32_t n = lngFueraDelGrupo(v, p_booAntes);
    if (m_orden.size() > 1) {
        QStringList claves, marcas;
        for (size_t i = 1; i < m_orden.size(); ++i) {
            claves << q(m_orden[i].campo);
            marcas << QStringLiteral("?");
        }
        n += lngContar((v.isNull() ? x + QStringLiteral(" IS NULL") : x + QStringLiteral(" = ?")) + QStringLiteral(" AND (")
                           + claves.join(QLatin1Char(',')) + (p_booAntes ? QStringLiteral(") < (") : QStringLiteral(") > ("))
                           + marcas.join(QLatin1Char(',')) + QLatin1Char(')'),
                       (v.isNull() ? QVariantList{} : QVariantList{v}) + sinPrimero(b));
    }
    return n;
}

std::vector<LectorPorClave::Fila> LectorPorClave::leerPosicion(int32_t s, int32_t n) const
{
    if (n <= 0 || s < 0) return {};
    if (s == 0) return leerAdelante(nullptr, false, n);
    // The sort value at the place: the engine steps over index entries
    // without reading the rows; then the place within its group.
    const QString x = q(m_orden[0].campo);
    // A place in the second half is reached from the end: the steps and
    // the count cover the rows after it.
    const int32_t total = lngTotal();
    const bool desdeElFinal = s >= total / 2 && s < total;
    QVariant v;
    {
        const bool desc = m_orden[0].booDesc != desdeElFinal;
        auto st = m_bd->cached(QStringLiteral("SELECT ") + x + QStringLiteral(" FROM (") + m_strFuente
                                  + QStringLiteral(") ORDER BY ") + x
                                  + (desc ? QStringLiteral(" DESC") : QStringLiteral(" ASC"))
                                  + QStringLiteral(" LIMIT 1 OFFSET ?"));
        if (!st.isValid()) throw FalloLectura(m_bd->lastError().message);
        int i = 1;
        for (const QVariant& p : m_parametros) st->bind(i++, p);
        st->bind(i, desdeElFinal ? total - 1 - s : s);
        if (!st->next()) {
            if (st->error()) throw FalloLectura(st->error().message);
            return {};
        }
        v = st->valueAsStored(0);
    }
    const int32_t antes = desdeElFinal
        ? total - lngFueraDelGrupo(v, false)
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

std::vector<LectorPorClave::Fila> LectorPorClave::leerDesplazamiento(int32_t s, int32_t n) const
{
    std::vector<Fila> filas;
    auto st = sentencia(QStringLiteral("SELECT * FROM (") + m_strFuente + QStringLiteral(") ORDER BY ")
                            + strColumnasOrden(false) + QStringLiteral(" LIMIT ? OFFSET ?"),
                        {n, s});
    while (st->next()) {
        Fila f;
        for (int c = 0; c < st->columnCount(); ++c) f << st->valueAsStored(c);
        filas.push_back(std::move(f));
    }
    if (st->error()) throw FalloLectura(st->error().message);
    return filas;
}

std::vector<LectorPorClave::Fila> LectorPorClave::leerPagina(int32_t desde, int32_t n, bool* p_dudosa) const
{
    if (p_dudosa) *p_dudosa = false;
    if (!m_booPorClave) return leerDesplazamiento(desde, n);
    const int32_t leidas = int32_t(m_crudas.size());
    // Around the row a search found, when it is on this page.
    if (m_pista.n > desde && m_pista.n <= desde + n && booBordeCompleto(m_pista.borde)) {
        const int32_t k = m_pista.n - desde - 1;
        std::vector<Fila> filas = leerAtras(&m_pista.borde, k);
        if (int32_t(filas.size()) == k) {
            for (Fila& f : leerAdelante(&m_pista.borde, true, n - k)) filas.push_back(std::move(f));
            return filas;
        }
    }
    if (m_lngDesdeLeido >= 0 && leidas > 0) {
        // The next or the previous page: from the edge of the one shown,
        // numbered on from it.
        const Borde ultimo = borde(m_crudas.back()), primero = borde(m_crudas.front());
        if (p_dudosa) *p_dudosa = m_booDudosa;
        if (desde == m_lngDesdeLeido + leidas && booBordeCompleto(ultimo)) return leerAdelante(&ultimo, false, n);
        if (desde + n == m_lngDesdeLeido && booBordeCompleto(primero)) return leerAtras(&primero, n);
        if (p_dudosa) *p_dudosa = false;
    }
    if (desde == 0) return leerAdelante(nullptr, false, n);
    // The last page: its rows counted from the end.
    if (const int32_t total = lngTotal(); desde + n >= total) return leerAtras(nullptr, total - desde);
    return leerPosicion(desde, n);
}

std::vector<LectorPorClave::Fila> LectorPorClave::leerMostradaDeNuevo(int32_t desde, int32_t n, bool& p_dudosa) const
{
    Borde primero;
    if (!m_booPorClave || desde != m_lngDesdeLeido || m_crudas.empty()
        || !booBordeCompleto(primero = borde(m_crudas.front())))
        return leerPagina(desde, n, &p_dudosa);
    // Unchanged since the count, the rows from the first one's key are the
    // page's own.
    p_dudosa = m_booDudosa || booCambiado();
    return leerAdelante(&primero, true, n);
}

bool LectorPorClave::booTotalConocido() const
{
    const Version v = versionDe(m_bd);
    return v == m_version || v == m_versionTotal;
}

int32_t LectorPorClave::lngNumeroDe(const Borde& b, int32_t p_lngCerca) const
{
    // A row of the page shown has its number while the file is as it was
    // counted and the page was read; any other is counted, from the end
    // nearer to where it lay when the number of rows is known.
    if (m_lngDesdeLeido >= 0 && !m_crudas.empty() && !booCambiado() && !m_booDudosa)
        for (size_t i = 0; i < m_crudas.size(); ++i)
            if (borde(m_crudas[i]) == b) return m_lngDesdeLeido + int32_t(i) + 1;
    if (p_lngCerca > 0 && booTotalConocido()) {
        const int32_t total = lngTotal();
        if (p_lngCerca > total / 2) return total - lngAlLadoDe(b, false);
    }
    return lngAlLadoDe(b, true) + 1;
}

bool LectorPorClave::booBordeDe(int32_t n, Borde& b) const
{
    // The row of that number as read last: the current row, a row of the
    // page shown, else the row at that place now.
    if (m_actual.n == n && n > 0 && booBordeCompleto(m_actual.borde)) {
        b = m_actual.borde;
        return true;
    }
    const int32_t i = n - m_lngDesdeLeido - 1;
    if (m_lngDesdeLeido >= 0 && i >= 0 && i < int32_t(m_crudas.size())) {
        b = borde(m_crudas[size_t(i)]);
        return booBordeCompleto(b);
    }
    const std::vector<Fila> f = leerPosicion(n - 1, 1);
    if (f.empty()) return false;
    b = borde(f.front());
    return booBordeCompleto(b);
}

QString LectorPorClave::strCondicionDespues(const Borde& b, QVariantList& valores) const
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

// The source's rows whose field meets the comparison, each stretch of the
// field's index its own part (the engine walks the whole index for
// stretches joined by OR): their order columns. The engine compares each
// value over the field's index and reads the row of a match alone. Every
// bound value is added to p_todos in its place.
QString LectorPorClave::strCoincidencias(const QString& condicion, const QVariantList& valores,
                                         const std::vector<Tramo>& p_tramos, QVariantList& p_todos) const
{
    QStringList columnas;
    for (const ColumnaOrden& c : m_orden) columnas << q(c.campo);
    QStringList partes;
    const std::vector<Tramo> tramos = p_tramos.empty() ? std::vector<Tramo>{{QStringLiteral("1"), {}}} : p_tramos;
    for (const Tramo& t : tramos) {
        partes << QStringLiteral("SELECT ") + columnas.join(QLatin1Char(',')) + QStringLiteral(" FROM (") + m_strFuente
                + QStringLiteral(") WHERE ") + t.condicion + QStringLiteral(" AND ") + condicion;
        p_todos << m_parametros << t.valores << valores;
    }
    return partes.join(QStringLiteral(" UNION ALL "));
}

bool LectorPorClave::booValoresAlDia(const QString& p_strCampo) const
{
    const TextosDeCampo& v = m_valores;
    return v.booUtiles && v.version == versionDe(m_bd) && v.campo == p_strCampo && v.fuente == m_strFuente
        && v.parametros == m_parametros;
}

bool LectorPorClave::booAnotarTextos(const QString& p_strCampo) const
{
    // Every line's value of the field is handed to the recording as the
    // engine walks the field's index (the nulls apart), reading no line;
    // the lines walked and the nulls are the list's count besides.
    TextosDeCampo& v = m_valores;
    v = {};
    const Version version = versionDe(m_bd);
    if (!version.booConocida() || !booCampoTexto(p_strCampo)) return false;
    const size_t lineas = size_t(std::max(m_lngRegistros, 0));
    v.textos.reserve(std::min(lineas * 32, kSitioTextos));
    v.plegados.reserve(std::min(lineas * 32, kSitioTextos));
    for (auto* l : {&v.finTexto, &v.finPlegado, &v.lineas}) l->reserve(lineas);
    v.lento.reserve(lineas);
    Grabacion g{v};
    struct Fin {
        ~Fin() { t_grabacion = nullptr; }
    } fin;
    t_grabacion = &g;
    const QString f = q(p_strCampo);
    QStringList partes;
    QVariantList valores;
    for (const QString& tramo : {f + QStringLiteral(" < ''"), f + QStringLiteral(" >= ''")}) {
        partes << QStringLiteral("SELECT 1 FROM (") + m_strFuente + QStringLiteral(") WHERE ") + tramo
                + QStringLiteral(" AND ") + kAnota + QLatin1Char('(') + f + QLatin1Char(')');
        valores << m_parametros;
    }
    int32_t nulos = 0;
    try {
        auto st = sentencia(partes.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" LIMIT 1"), valores);
        if (st->next()) g.booUtil = false;
        if (st->error()) throw FalloLectura(st->error().message);
        st->reset();
        if (g.booUtil) nulos = lngContar(f + QStringLiteral(" IS NULL"), {});
    } catch (...) {
        v = {};
        throw;
    }
    t_grabacion = nullptr;
    // A change of the file by another connection while it was walked
    // leaves nothing kept: the walk and the count may not agree.
    if (!g.booUtil || !(versionDe(m_bd) == version)) {
        v = {};
        return false;
    }
    v.campo = p_strCampo;
    v.fuente = m_strFuente;
    v.parametros = m_parametros;
    v.version = version;
    v.booUtiles = true;
    qint64 n = nulos;
    for (uint32_t l : v.lineas) n += l;
    if (n <= std::numeric_limits<int32_t>::max()) {
        m_lngTotal = int32_t(n);
        m_versionTotal = version;
    }
    return true;
}

bool LectorPorClave::booCoincidentes(const QString& p_strCampo, const QString& p_strTexto, int16_t p_intModo,
                                     Coincidentes& p_c) const
{
    const TextosDeCampo& v = m_valores;
    if (p_strTexto.isEmpty() || !booValoresAlDia(p_strCampo)) return false;
    // The texts the dialog's comparison holds for.
    const QByteArray t = p_strTexto.toUtf8();
    const std::string_view texto(t.constData(), size_t(t.size()));
    const auto valor = [&](size_t i) {
        const size_t a = i ? v.finTexto[i - 1] : 0;
        return QByteArrayView(v.textos.data() + a, qsizetype(v.finTexto[i] - a));
    };
    const auto bytes = [&](size_t i) {
        const QByteArrayView b = valor(i);
        return std::string_view(b.data(), size_t(b.size()));
    };
    std::vector<size_t> halladas;
    qint64 lineas = 0;
    size_t menor = 0, mayor = 0;
    for (size_t i = 0; i < v.lineas.size(); ++i) {
        bool cumple = false;
        if (v.lento[i]) {
            cumple = intCompararBusqueda(p_strTexto, QString::fromUtf8(valor(i)), p_intModo) > 0;
        } else {
            const size_t a = i ? v.finPlegado[i - 1] : 0;
            const std::string_view p(v.plegados.data() + a, v.finPlegado[i] - a);
            switch (p_intModo) {
            case 0: cumple = p.find(texto) != std::string_view::npos; break;
            case 1: cumple = p == texto; break;
            case 2: cumple = p.substr(0, texto.size()) == texto; break;
            default: break;
            }
        }
        if (!cumple) continue;
        if (halladas.empty() || bytes(i) < bytes(menor)) menor = i;
        if (halladas.empty() || bytes(mayor) < bytes(i)) mayor = i;
        if (halladas.empty() || lineas + v.lineas[i] <= kPocas) halladas.push_back(i);
        lineas += v.lineas[i];
    }
    // Each text is bound as the engine holds it: one that is not UTF-8
    // as its bytes.
    QVariantList valores;
    const auto enlazar = [&](size_t i) {
        const QByteArrayView b = valor(i);
        const QString s = QString::fromUtf8(b);
        if (QByteArrayView(s.toUtf8()) != b) valores << QVariant::fromValue(platform::sql::StoredText{b.toByteArray()});
        else valores << s;
        return true;
    };
    if (halladas.empty()) {
        p_c = {{QStringLiteral("0"), {}}, false};
        return true;
    }
    const QString f = q(p_strCampo);
    if (lineas > kPocas) {
        // Many: every match lies between the least and the greatest of
        // their texts, as bytes.
        if (!enlazar(menor) || !enlazar(mayor)) return false;
        p_c = {{f + QStringLiteral(" >= ? COLLATE BINARY AND ") + f + QStringLiteral(" <= ? COLLATE BINARY"), valores},
               true};
        return true;
    }
    // A few: those texts' lines alone, found over the field's index (the
    // list of texts a power of two long, filled with nulls that match
    // nothing, so that few statements serve every search).
    for (size_t i : halladas)
        if (!enlazar(i)) return false;
    size_t largo = 1;
    while (largo < halladas.size()) largo *= 2;
    QStringList marcas;
    for (size_t i = 0; i < largo; ++i) marcas << QStringLiteral("?");
    while (size_t(valores.size()) < largo) valores << QVariant();
    p_c = {{f + QStringLiteral(" IN (") + marcas.join(QLatin1Char(',')) + QLatin1Char(')'), valores}, false};
    return true;
}

LectorPorClave::Pocas LectorPorClave::primeraEntrePocas(const QString& condicion, const QVariantList& valores,
                                                      const std::vector<Tramo>& p_tramos, const Borde* desde,
                                                      Borde& p_primera, const QString& p_strBusqueda) const
{
    // Up to kPocas matches, and how many there are; those after the start
    // in the list's order come first (the engine's own comparison: a null
    // result means not after), in that order, then the others.
    m_halladas = {};
    const Version version = versionDe(m_bd);
    QVariantList despues, todos;
    const QString cond = desde ? strCondicionDespues(*desde, despues) : QStringLiteral("1");
    const QString partes = strCoincidencias(condicion, valores, p_tramos, todos);
    QStringList columnas;
    for (const ColumnaOrden& c : m_orden) columnas << q(c.campo);
    auto st = m_bd->cached(QStringLiteral("SELECT ") + columnas.join(QLatin1Char(',')) + QStringLiteral(", ZKQ_N, (")
                           + cond + QStringLiteral(") IS 1 AS ZKQ_DESPUES FROM (SELECT *, count(*) OVER () AS ZKQ_N FROM (")
                           + partes + QStringLiteral(" LIMIT ?)) ORDER BY ZKQ_DESPUES DESC, ")
                           + strColumnasOrden(false));
    if (!st.isValid()) throw FalloLectura(m_bd->lastError().message);
    int i = 1;
    for (const QVariant& v : despues) st->bind(i++, v);
    for (const QVariant& v : todos) st->bind(i++, v);
    st->bind(i, kPocas + 1);
    const int n = int(columnas.size());
    const auto leida = [&] {
        Borde b;
        for (int c = 0; c < n; ++c) b << st->valueAsStored(c);
        return b;
    };
    if (!st->next()) {
        if (st->error()) throw FalloLectura(st->error().message);
        return Pocas::Ninguna;
    }
    const qint64 total = st->value(n).toLongLong();
    if (total > kPocas) return Pocas::Muchas;
    const bool hallada = st->value(n + 1).toInt() == 1;
    if (hallada) p_primera = leida();
    // A few matches are kept in the list's order for the next search of
    // the same text while the file stays as it is.
    if (version.booConocida()) {
        std::vector<Borde> antes, tras;
        (hallada ? tras : antes).push_back(leida());
        while (st->next()) (st->value(n + 1).toInt() == 1 ? tras : antes).push_back(leida());
        if (st->error()) throw FalloLectura(st->error().message);
        m_halladas.busqueda = p_strBusqueda;
        m_halladas.version = version;
        m_halladas.filas = std::move(antes);
        for (Borde& b : tras) m_halladas.filas.push_back(std::move(b));
    }
    return hallada ? Pocas::Hallada : Pocas::Ninguna;
}

bool LectorPorClave::booPrimeraCoincidencia(const QString& condicion, const QVariantList& valores,
                                            const std::vector<Tramo>& p_tramos, const Borde* desde,
                                            Borde& p_primera) const
{
    // Every match, the first after the start in the list's order.
    QVariantList todos;
    QString sql = QStringLiteral("SELECT * FROM (") + strCoincidencias(condicion, valores, p_tramos, todos)
        + QLatin1Char(')');
    if (desde) sql += QStringLiteral(" WHERE ") + strCondicionDespues(*desde, todos);
    auto st = m_bd->cached(sql + QStringLiteral(" ORDER BY ") + strColumnasOrden(false) + QStringLiteral(" LIMIT 1"));
    if (!st.isValid()) throw FalloLectura(m_bd->lastError().message);
    int i = 1;
    for (const QVariant& v : todos) st->bind(i++, v);
    if (!st->next()) {
        if (st->error()) throw FalloLectura(st->error().message);
        return false;
    }
    Borde b;
    for (size_t c = 0; c < m_orden.size(); ++c) b << st->valueAsStored(int(c));
    p_primera = std::move(b);
    return true;
}

QString LectorPorClave::strColumnasOrden(bool p_booSinIndice) const
{
    // "+" keeps the column (and its collation) but not the index: a search
    // reads the filtered rows as they lie and keeps only the first.
    QStringList l;
    for (const ColumnaOrden& c : m_orden)
        l << (p_booSinIndice ? QStringLiteral("+") : QString()) + q(c.campo)
                 + (c.booDesc ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    return l.join(QLatin1Char(','));
}

std::vector<LectorPorClave::Fila> LectorPorClave::leerAlrededor(int32_t p, int32_t& p_desde, int32_t p_hasta) const
{
    std::vector<Fila> crudas;
    const int32_t i = p - m_lngDesdeLeido - 1;
    Borde b;
    if (m_booPorClave && m_lngDesdeLeido >= 0 && i >= 0 && i < int32_t(m_crudas.size())
        && booBordeCompleto(b = borde(m_crudas[size_t(i)]))) {
        // Read afresh from the record's own key: a record another user
        // deleted meanwhile is missing from what comes back.
        if (p > p_desde) {
            crudas = leerAtras(&b, p - p_desde);
            p_desde = p - int32_t(crudas.size());
        }
        if (p <= p_hasta)
            for (Fila& f : leerAdelante(&b, true, p_hasta - p + 1)) crudas.push_back(std::move(f));
        // The current row, unless another user deleted it meanwhile (or
        // its key finds it no more): then the rows read are not its
        // neighbours at their numbers, and none is given.
        const size_t j = size_t(p - p_desde);
        if (j < crudas.size() && borde(crudas[j]) == b) {
            m_actual = {p, b};
        } else {
            m_actual = {};
            crudas.clear();
            p_desde = p;
        }
    } else if (m_booPorClave) {
        crudas = leerPosicion(p_desde - 1, p_hasta - p_desde + 1);
        const size_t j = size_t(p - p_desde);
        Borde actual;
        if (p >= p_desde && j < crudas.size() && booBordeCompleto(actual = borde(crudas[j]))) m_actual = {p, actual};
        else m_actual = {};
    } else {
        crudas = leerDesplazamiento(p_desde - 1, p_hasta - p_desde + 1);
    }
    return crudas;
}

int32_t LectorPorClave::lngPrimeraFiltrada(const QString& p_strFiltro, const QVariantList& p_valores,
                                           int32_t p_lngDesde,
                                           const std::function<bool(const platform::sql::Statement&)>& p_cumple,
                                           int32_t p_lngCerca) const
{
    if (!m_booPorClave) return 0;
    // The candidates in the list's order, after the record p_lngDesde;
    // the number of the first that meets every condition is a count of
    // the rows before it.
    QVariantList valores = p_valores;
    QString condicion = p_strFiltro;
    if (p_lngDesde > 0) {
        Borde b;
        if (!booBordeDe(p_lngDesde, b)) return 0;
        condicion += QStringLiteral(" AND ") + strCondicionDespues(b, valores);
    }
    // Every column is read: an index holding only some of them would
    // otherwise be walked whole rather than the key's index searched.
    auto st = sentencia(QStringLiteral("SELECT * FROM (") + m_strFuente + QStringLiteral(") WHERE ") + condicion
                            + QStringLiteral(" ORDER BY ") + strColumnasOrden(true),
                        valores);
    while (st->next()) {
        if (!p_cumple(*st)) continue;
        Borde b;
        for (int pos : m_posOrden) b << st->valueAsStored(pos);
        if (!booBordeCompleto(b)) break;
        st->reset();
        const int32_t n = lngNumeroDe(b, p_lngCerca);
        m_pista = {n, b};
        m_actual = m_pista;
        return n;
    }
    if (st->error()) throw FalloLectura(st->error().message);
    return 0;
}

std::optional<int32_t> LectorPorClave::lngPrimeraCoincidencia(const QString& p_strTexto, const QString& p_strCampo,
                                                              int16_t p_intModo, int32_t p_lngDesde) const
{
    if (!m_booPorClave || !m_bd || !booFuncionBuscar(*m_bd)) return std::nullopt;
    // The engine compares every row the dialog's way and keeps the first
    // in the list's order after the start; its number is a count of the
    // rows before it.
    const QVariantList valores{p_strTexto.trimmed().toUpper(), p_intModo};
    const QString condicion = kCoincide + QLatin1Char('(') + q(p_strCampo) + QStringLiteral(", ?, ?)");
    Borde bDesde;
    if (p_lngDesde > 0 && !booBordeDe(p_lngDesde, bDesde)) return 0;
    const Borde* desde = p_lngDesde > 0 ? &bDesde : nullptr;
    // Where the compared field is one of the order's own columns, the
    // order's index holds it: the list is walked in its order, reading no
    // line, up to the first match (to the end of the list if need be),
    // unless the stretches below hold every match.
    bool enElOrden = false;
    for (const ColumnaOrden& c : m_orden) enElOrden = enElOrden || c.campo.compare(p_strCampo, Qt::CaseInsensitive) == 0;
    // Otherwise the matches are found over an index that holds the
    // compared field, reading the line of a match alone. A value equal to
    // the text or beginning with it starts, once its blanks are trimmed,
    // with the text's leading plain characters that have no small letter
    // (digits, signs, blanks) and then a character whose capital is the
    // text's next: that letter itself or its small letter, or a character
    // beyond the plain ones; or it is a number, or it starts with a blank
    // or with a character beyond the plain ones. Only those stretches of
    // the field's index are compared. (Against a field that does not hold
    // text, a bound prefix of digits would become a number: a text that
    // begins with one is compared whole there, as one that begins with a
    // control character anywhere.)
    std::vector<Tramo> tramos;
    const QString texto = p_strTexto.trimmed().toUpper();
    const auto llano = [](char16_t c) { return c >= 0x20 && c < 0x7f && !(c >= u'A' && c <= u'Z'); };
    int32_t k = 0;
    while (k < texto.size() && llano(texto.at(k).unicode())) ++k;
    const char16_t inicial = texto.isEmpty() ? 0 : texto.at(0).unicode();
    if ((p_intModo == 1 || p_intModo == 2) && ((inicial > 0x20 && inicial < 0x7f) || inicial >= 0x80)
        && (k == 0 || booCampoTexto(p_strCampo))) {
        const QString f = q(p_strCampo);
        tramos = {{f + QStringLiteral(" < ''"), {}},
                  {f + QStringLiteral(" >= char(9) AND ") + f + QStringLiteral(" < char(14)"), {}},
                  {f + QStringLiteral(" >= ' ' AND ") + f + QStringLiteral(" < '!'"), {}},
                  {f + QStringLiteral(" >= CAST(x'80' AS TEXT)"), {}}};
        // The texts that begin with p: from p itself up to p with its last
        // character the next one.
        const auto siguiente = [](QString p) {
            p.back() = QChar(char16_t(p.back().unicode() + 1));
            return p;
        };
        const auto comienzan = [&](const QString& p) {
            tramos.push_back({f + QStringLiteral(" >= ? AND ") + f + QStringLiteral(" < ?"), {p, siguiente(p)}});
        };
        const QString prefijo = texto.left(k);
        if (k == texto.size()) {
            comienzan(prefijo);
        } else {
            const char16_t c = texto.at(k).unicode();
            if (c >= u'A' && c <= u'Z')
                for (const char16_t l : {c, char16_t(c - u'A' + u'a')}) comienzan(prefijo + QChar(l));
            if (k > 0)
                tramos.push_back({f + QStringLiteral(" >= ? || CAST(x'80' AS TEXT) AND ") + f + QStringLiteral(" < ?"),
                                  {prefijo, siguiente(prefijo)}});
        }
    }
    const auto hallada = [&](Borde b) -> int32_t {
        const int32_t n = lngNumeroDe(b);
        m_pista = {n, std::move(b)};
        m_actual = m_pista;
        return n;
    };
    // A text that holds anything else may lie anywhere but in the nulls:
    // the field's index is read whole.
    bool porTramos = !tramos.empty();
    if (!porTramos && !texto.isEmpty())
        tramos = {{q(p_strCampo) + QStringLiteral(" < ''"), {}}, {q(p_strCampo) + QStringLiteral(" >= ''"), {}}};
    Borde primera;
    // The next of a few matches kept by the search before, when the start
    // is one of them and the file is as it was.
    const QString busqueda = p_strCampo.toUpper() + QChar(0x1f) + texto + QChar(0x1f) + QString::number(p_intModo);
    if (!m_halladas.filas.empty() && m_halladas.busqueda == busqueda && versionDe(m_bd) == m_halladas.version) {
        const std::vector<Borde>& f = m_halladas.filas;
        const size_t i = desde ? size_t(std::find(f.begin(), f.end(), bDesde) - f.begin()) + 1 : 0;
        if (i <= f.size()) return i == f.size() ? 0 : hallada(f[i]);
    }
    // The list is walked in its order from the start over the order's
    // index, the compared field read from each line walked, for a stretch
    // of p_lngTramo lines (where the order's index holds the compared
    // field, reading no line, to the end). Reading the field of every line
    // instead cost a lookup of each line of the list.
    QStringList columnasOrden;
    for (const ColumnaOrden& c : m_orden) columnasOrden << q(c.campo);
    const QString campo = q(p_strCampo);
    // Where the walk over the order's index may start and end (the
    // stretch of the sort column holding every match), when known.
    Tramo rango;
    QVariantList despues;
    const QString condicionDespues = desde ? strCondicionDespues(bDesde, despues) : QStringLiteral("1");
    // The first row meeting the comparison among those of the condition,
    // in the given order. Where the order's index holds the compared field
    // the engine compares each entry as it walks, to the end; otherwise
    // the walk's stretch is read first (the compared value by its own
    // name, whatever the source's columns are called), then compared.
    const auto caminar = [&](const QString& columnas, const QString& cond, const QVariantList& valoresCond,
                             const QString& orden, int32_t p_lngTramo) {
        if (enElOrden)
            return sentencia(QStringLiteral("SELECT ") + columnas + QStringLiteral(" FROM (") + m_strFuente
                                 + QStringLiteral(") WHERE ") + cond + QStringLiteral(" AND ") + rango.condicion
                                 + condicion + QStringLiteral(" ORDER BY ") + orden + QStringLiteral(" LIMIT 1"),
                             valoresCond + rango.valores + valores);
        return sentencia(QStringLiteral("SELECT ") + columnas + QStringLiteral(" FROM (SELECT ")
                             + columnasOrden.join(QLatin1Char(',')) + QStringLiteral(", ") + campo
                             + QStringLiteral(" AS ZKQ_VALOR FROM (") + m_strFuente + QStringLiteral(") WHERE ") + cond
                             + QStringLiteral(" ORDER BY ") + orden + QStringLiteral(" LIMIT ?) WHERE ") + kCoincide
                             + QStringLiteral("(ZKQ_VALOR, ?, ?) LIMIT 1"),
                         valoresCond + QVariantList{p_lngTramo} + valores);
    };
    QStringList claves, clavesAtras;
    for (size_t i = 1; i < m_orden.size(); ++i) {
        claves << q(m_orden[i].campo) + QStringLiteral(" ASC");
        clavesAtras << q(m_orden[i].campo) + QStringLiteral(" DESC");
    }
    const QString x = q(m_orden[0].campo);
    const auto leida = [&](platform::sql::CachedStatement& st) {
        Borde b;
        for (size_t i = 0; i < m_orden.size(); ++i) b << st->valueAsStored(int(i));
        st->reset();
        return b;
    };
    const auto caminata = [&](int32_t p_lngTramo) -> std::optional<Borde> {
        if (!m_orden[0].booDesc || claves.isEmpty()) {
            auto st = caminar(columnasOrden.join(QLatin1Char(',')), condicionDespues, despues, strColumnasOrden(false),
                              p_lngTramo);
            if (st->next()) return leida(st);
            if (st->error()) throw FalloLectura(st->error().message);
            return std::nullopt;
        }
        // A descending list reads its sort column downwards and its keys
        // upwards, which the index gives only group by group: walked
        // downwards whole, the first match met is in the first group that
        // holds one; that group is then walked upwards to its first.
        QVariant v;
        {
            auto st = caminar(x, condicionDespues, despues, x + QStringLiteral(" DESC,") + clavesAtras.join(QLatin1Char(',')),
                              p_lngTramo);
            if (!st->next()) {
                if (st->error()) throw FalloLectura(st->error().message);
                return std::nullopt;
            }
            v = st->valueAsStored(0);
        }
        auto st = caminar(columnasOrden.join(QLatin1Char(',')),
                          x + (v.isNull() ? QStringLiteral(" IS NULL AND ") : QStringLiteral(" = ? AND ")) + condicionDespues,
                          (v.isNull() ? QVariantList{} : QVariantList{v}) + despues, claves.join(QLatin1Char(',')),
                          p_lngTramo);
        if (st->next()) return leida(st);
        if (st->error()) throw FalloLectura(st->error().message);
        return std::nullopt;
    };
    // Many matches lie close together somewhere; where the field is not
    // the order's, a short walk first finds one of matches that are not
    // few (one line in a hundred or more) without comparing every value.
    if (!enElOrden)
        if (std::optional<Borde> b = caminata(kTramoCorto)) return hallada(std::move(*b));
    // Where every value of the field would be compared, its texts kept
    // as the file holds them now are compared instead, and the engine
    // reads the lines of those that match, or walks the stretch that
    // holds them. A search of the stretches of the index whose matches are
    // many looks at the texts only where the walk below would otherwise
    // go to the end: in the order of the field itself.
    const bool enSuOrden = m_orden[0].campo.compare(p_strCampo, Qt::CaseInsensitive) == 0;
    bool muchas = false;
    const auto conLosTextos = [&] {
        Coincidentes c;
        if (!booCoincidentes(p_strCampo, texto, p_intModo, c)) return false;
        tramos = {c.tramo};
        muchas = c.booMuchas;
        if (muchas && enSuOrden) rango = {c.tramo.condicion + QStringLiteral(" AND "), c.tramo.valores};
        return true;
    };
    const bool todos = !porTramos && !texto.isEmpty();
    if (!porTramos) porTramos = conLosTextos();
    // Texts not kept for the file as it is now are kept first, where the
    // engine would otherwise compare every value: walking the field's index
    // and handing each value over costs less than comparing each, and the
    // next searches compare them in memory.
    if (todos && !porTramos && !enElOrden) porTramos = booAnotarTextos(p_strCampo) && conLosTextos();
    if ((!enElOrden || porTramos) && !muchas) {
        switch (primeraEntrePocas(condicion, valores, tramos, desde, primera, busqueda)) {
        case Pocas::Ninguna: return 0;
        case Pocas::Hallada: return hallada(primera);
        case Pocas::Muchas: break;
        }
        if (!muchas && enSuOrden) conLosTextos();
    }
    // More than a few: a longer walk, where one all but surely lies;
    // failing that, every match is found as above and ordered.
    if (std::optional<Borde> b = caminata(kTramo)) return hallada(std::move(*b));
    // The walk over the order's index holding the field went to the end.
    if (enElOrden) return 0;
    return booPrimeraCoincidencia(condicion, valores, tramos, desde, primera) ? hallada(primera) : 0;
}

} // namespace lists
