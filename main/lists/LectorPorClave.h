#pragma once
// The reader of an ordered source: the rows of a SELECT (with the values of
// its filter) in a stable order, the list's order made total by its key
// columns, read a page at a time; a row's number is its 1-based position in
// that order.
//
// When the source is ordered by one column (either way) and its keys, a
// page is read from the row at the edge of the page shown (its sort value
// and its key), a page far away from the value at its place and a count of
// the rows before it, so that an index on the filter, the sort column and
// the keys serves every move; where the sort column goes one way and the
// keys the other (a descending list), the groups of one sort value are read
// one after another. Other orders are read by counting rows from the start.
// Every value is bound; nothing typed or stored reaches the statement text.

#include "platform/SqlEngine.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace lists {

// A statement of the reader that failed: the engine's own words, as the
// list tells them.
struct FalloLectura : std::runtime_error {
    explicit FalloLectura(const QString& m) : std::runtime_error(m.toStdString()), texto(m) {}
    QString texto;
};

// The find dialog's comparison: the value as text (trimmed, upper case)
// contains the text (mode 0: the 1-based place where it starts), equals it
// (1) or begins with it (2); 0 when not.
int32_t intCompararBusqueda(const QString& p_strTexto, const QString& p_strValor, int16_t p_intModo);

// What the file held when read: the engine's count of the commits of
// other connections (other copies of the program, other programs) and of
// this connection's own changes. Equal versions mean the same rows; no
// version (the engine cannot tell) equals none.
struct VersionFichero {
    qint64 datos = -1;
    qint64 cambios = -1;
    bool booConocida() const { return datos >= 0; }
    bool operator==(const VersionFichero& o) const { return booConocida() && datos == o.datos && cambios == o.cambios; }
};

// Every text of the field as the file held them at that version, each
// once, with its number of lines: what the searches of every value compare
// in place of reading every line again.
struct TextosDeCampo {
    QString campo;
    QString fuente;
    QVariantList parametros;
    VersionFichero version;
    bool booUtiles = false;
    std::string textos;
    // Each text as the dialog compares it (trimmed, in capitals), where it
    // can be made in place; else the dialog's own way compares it.
    std::string plegados;
    std::vector<uint32_t> finTexto, finPlegado, lineas;
    std::vector<bool> lento;
};

class LectorPorClave {
public:
    // A row as read: every column of the source, in its order, each as
    // the engine gave it (a text that is not UTF-8 as a StoredText of its
    // bytes), so that a row's key and position are bound back unchanged.
    using Fila = QVariantList;
    // The values of a row's order columns (the sort column first, then the
    // keys): where a read by key starts or ends.
    using Borde = QVariantList;
    struct ColumnaOrden {
        QString campo;
        bool booDesc = false;
    };

    using Version = VersionFichero;
    static Version versionDe(platform::sql::Database* p_bd);

    // The source, the values of its parameters, its whole order (the keys
    // last), its key columns and its number of rows, counted at version
    // p_version (read before the count). Forgets the page shown.
    void Preparar(platform::sql::Database* p_bd, const QString& p_strFuente, const QVariantList& p_parametros,
                  std::vector<ColumnaOrden> p_orden, const QStringList& p_claves, int32_t p_lngRegistros,
                  Version p_version = {});
    // Whether the file may hold other rows than when the rows were counted
    // (another copy or program changed it since): the rows' numbers of the
    // page shown and the count no longer hold.
    bool booCambiado() const { return !(versionDe(m_bd) == m_version); }
    // The source's count at the file's version p_version, where the reader
    // counted it (a search that walked every line), without counting again.
    std::optional<int32_t> lngTotalSabido(const platform::sql::Database* p_bd, const QString& p_strFuente,
                                          const QVariantList& p_parametros, const Version& p_version) const;
    // The rows counted again at version p_version: the page shown is
    // forgotten, the row a search found and the current row are kept.
    void Recontado(int32_t p_lngRegistros, Version p_version);
    // Whether the source is read by key (else by counting rows).
    bool booPorClave() const { return m_booPorClave; }
    // The source's columns, empty when it could not be read.
    const QStringList& columnas() const { return m_columnas; }

    // n rows after the first desde (0-based), without keeping them.
    // p_dudosa (when given) tells whether the rows' numbers may not be
    // theirs in the file as it is now (see leerMostradaDeNuevo).
    std::vector<Fila> leerPagina(int32_t desde, int32_t n, bool* p_dudosa = nullptr) const;
    // The page shown (its first row desde) read again from its first
    // row's key: the rows already read shown again where they were (a row
    // deleted meanwhile missing, one added or moved among them in its
    // place), without counting the rows before it. The rows keep the
    // numbers of the page as shown, which may no longer be theirs once the
    // file changed (p_dudosa). Any other page is read as leerPagina does.
    std::vector<Fila> leerMostradaDeNuevo(int32_t desde, int32_t n, bool& p_dudosa) const;
    // The page the list shows: where the next read by key starts.
    void Mostrada(int32_t desde, std::vector<Fila> filas, bool p_dudosa = false);
    void OlvidarMostrada();
    const std::vector<Fila>& filasMostradas() const { return m_crudas; }
    // Whether the numbers of the rows shown may not be theirs in the file.
    bool booMostradaDudosa() const { return m_booDudosa; }
    // The count holds at version p_ahora as it held at p_antes: this
    // connection's own change in between kept every row of the source (a
    // row's values stored). The page shown may hold other rows at its
    // numbers now, so its numbers are no longer taken for theirs.
    void CuentaVigente(const Version& p_antes, const Version& p_ahora);
    // The rows p_desde..p_hasta around row p, read afresh from p's own key
    // when p is shown (a row deleted meanwhile is then missing; none at
    // all when p itself is gone, its key finding it no more);
    // p_desde becomes the number of the first row read. Row p becomes the
    // current row, from whose key a search goes on.
    std::vector<Fila> leerAlrededor(int32_t p, int32_t& p_desde, int32_t p_hasta) const;

    // The first row after row p_lngDesde (0: from the start) that the
    // engine finds meeting the filter (bound values) and the caller's test
    // of the row read whole; 0 when none. By key only.
    // p_lngCerca: where the row found likely lies (its number before),
    // so that its number is counted from the nearer end of the list.
    int32_t lngPrimeraFiltrada(const QString& p_strFiltro, const QVariantList& p_valores, int32_t p_lngDesde,
                               const std::function<bool(const platform::sql::Statement&)>& p_cumple,
                               int32_t p_lngCerca = 0) const;
    // The find dialog's search of a field: the number of the first row
    // after p_lngDesde (0: from the start) whose value meets the
    // comparison, 0 when none; no value when the engine cannot make the
    // comparison (the caller compares the rows itself). By key only. The
    // start is the row of that number as read last (the current row, or
    // one of the page shown), found again by its key; the row found is
    // numbered as the file holds it now, and becomes the current row.
    std::optional<int32_t> lngPrimeraCoincidencia(const QString& p_strTexto, const QString& p_strCampo,
                                                  int16_t p_intModo, int32_t p_lngDesde) const;
    // A row found by a search is remembered, so that the page shown next
    // is read around it; forgotten once shown.
    void OlvidarPista() const { m_pista = {}; }

private:
    struct Segmento {
        QString condicion;
        QString orden;
        QVariantList valores;
        // The groups meeting the condition one after another, nearest
        // first (the sort column read downwards when xDesc), each read in
        // the order: for a direction no index can give in one pass.
        bool booPorGrupos = false;
        bool xDesc = false;
    };
    struct Pista {
        int32_t n = 0;
        Borde borde;
    };

    Borde borde(const Fila& f) const;
    bool booBordeCompleto(const Borde& b) const;
    std::vector<Fila> leerSegmentos(const std::vector<Segmento>& segmentos, int32_t n, int32_t saltar = 0) const;
    void leerSegmento(const QString& condicion, const QString& orden, const QVariantList& valores, int32_t n,
                      int32_t saltar, std::vector<Fila>& filas) const;
    std::vector<Fila> leerAdelante(const Borde* b, bool incluido, int32_t n) const;
    std::vector<Fila> leerAtras(const Borde* b, int32_t n) const;
    std::vector<Fila> leerPosicion(int32_t s, int32_t n) const;
    std::vector<Fila> leerDesplazamiento(int32_t s, int32_t n) const;
    std::vector<Segmento> segmentosGrupos(const QVariant* v, bool p_booAdelante) const;
    QString strCondicionDespues(const Borde& b, QVariantList& valores) const;
    // A stretch of a field's values, where matches may lie.
    struct Tramo {
        QString condicion;
        QVariantList valores;
    };
    enum class Pocas { Ninguna, Hallada, Muchas };
    QString strCoincidencias(const QString& condicion, const QVariantList& valores, const std::vector<Tramo>& p_tramos,
                             QVariantList& p_todos) const;
    Pocas primeraEntrePocas(const QString& condicion, const QVariantList& valores, const std::vector<Tramo>& p_tramos,
                            const Borde* desde, Borde& p_primera, const QString& p_strBusqueda) const;
    bool booPrimeraCoincidencia(const QString& condicion, const QVariantList& valores,
                                const std::vector<Tramo>& p_tramos, const Borde* desde, Borde& p_primera) const;
    // Where a search of every text of the field finds its matches, from
    // the field's texts kept as the file holds them now: the stretch
    // holding them (those texts alone when they are few lines, else the
    // texts between the first and the last of them), each bound as the
    // engine holds it; false when they cannot serve (unknown version,
    // other values than texts).
    struct Coincidentes {
        Tramo tramo;
        bool booMuchas = false;
    };
    bool booCoincidentes(const QString& p_strCampo, const QString& p_strTexto, int16_t p_intModo,
                         Coincidentes& p_c) const;
    bool booValoresAlDia(const QString& p_strCampo) const;
    // The field's texts kept as the file holds them now (m_valores), with
    // the list's count at that version; false when they cannot be kept.
    bool booAnotarTextos(const QString& p_strCampo) const;
    int32_t lngTotal() const;
    // Whether the source's field holds text as the engine compares it (its
    // declared type's affinity).
    bool booCampoTexto(const QString& p_strCampo) const;
    int32_t lngContar(const QString& condicion, const QVariantList& valores) const;
    int32_t lngFueraDelGrupo(const QVariant& v, bool p_booAntes) const;
    // The lines before (or after) the edge in the list's order.
    int32_t lngAlLadoDe(const Borde& b, bool p_booAntes) const;
    int32_t lngNumeroDe(const Borde& b, int32_t p_lngCerca = 0) const;
    // Whether the number of rows is known for the file as it is now
    // without counting them.
    bool booTotalConocido() const;
    bool booBordeDe(int32_t n, Borde& b) const;
    QString strColumnasOrden(bool p_booSinIndice) const;
    platform::sql::CachedStatement sentencia(const QString& sql, const QVariantList& valores) const;

    platform::sql::Database* m_bd = nullptr;
    QString m_strFuente;
    QVariantList m_parametros;
    std::vector<ColumnaOrden> m_orden;
    QStringList m_claves;
    int32_t m_lngRegistros = 0;
    Version m_version;
    // The rows counted again after the file changed, at that version.
    mutable Version m_versionTotal;
    mutable int32_t m_lngTotal = 0;

    QStringList m_columnas;
    std::vector<bool> m_texto;
    std::vector<int> m_posOrden;
    bool m_booPorClave = false;
    // The raw rows of the page shown and the number of the row before them.
    std::vector<Fila> m_crudas;
    int32_t m_lngDesdeLeido = -1;
    // The page shown was read again from its key after the file changed.
    bool m_booDudosa = false;
    mutable Pista m_pista;
    // The current row as last read or found: its number then and its key.
    mutable Pista m_actual;
    // Every match of the last search of a few, in the list's order, as
    // the file held them at that version.
    struct Halladas {
        QString busqueda;
        Version version;
        std::vector<Borde> filas;
    };
    mutable Halladas m_halladas;
    mutable TextosDeCampo m_valores;
};

} // namespace lists
