#pragma once
// The data side of the list control: the list's columns, its query on the
// user database, the pages, the current record and its three snapshots.
// The widget only shows the current page and forwards keys and clicks, so
// everything here runs without a window. The rows are read in the list's
// order by LectorPorClave; positioning and searching bind every value, and
// nothing typed or stored reaches the statement text.

#include "lists/LectorPorClave.h"
#include "lists/clsControlLista.h"

#include "common/KeyedCollection.h"
#include "platform/SqlEngine.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>
#include <vector>

namespace lists {

// One condition of a search: the field, and the value it must equal, start
// with or contain.
struct Condicion {
    enum Modo { Igual, Comienzo, Contiene };
    QString strCampo;
    QString strValor;
    Modo modo = Igual;
};

class clsDatosLista {
public:
    // The two databases: the column table and the data.
    platform::sql::Database* BDRead = nullptr;
    platform::sql::Database* BDWrite = nullptr;

    // Rows per page fixed by the host (0: from the height), the list's
    // height as loaded, the list's width (-1: unknown); twips.
    int32_t FilasPagina = 0;
    int32_t lngAltoInicial = 0;
    int32_t HeightLista = 1700;
    int32_t lngAnchoListaVisible = 7000;

    QString strSQLSelect;
    // The filter (without "where") and the values of its parameters.
    QString strSQLWhere;
    QVariantList varParametrosWhere;

    // "CAS"/"EUS" from "C", "CAS", "E", "EUS" in any case; anything else
    // keeps the language.
    void Idioma(const QString& p_strIdioma);
    QString strIdioma() const { return m_strIdioma; }
    int intIdioma() const { return m_strIdioma == QLatin1String("EUS") ? 100 : 0; }

    // Reads the columns of the list; false (no columns) when the table
    // cannot be read or two rows share a field name.
    bool ConfigurarLista(const QString& p_strNombre, const QString& p_strTabla = QStringLiteral("DefGListas"));
    const std::vector<clsControlLista>& Definicion() const { return m_definicion; }
    const QStringList& colClaves() const { return m_colClaves; }
    QString strNombreLista() const { return m_strNombreLista; }
    int32_t lngAnchoTotal() const { return m_lngAnchoTotal; }
    // The class of the first column named so; text when none is.
    TipoClase booTipo(const QString& p_strOrigen) const;

    int32_t lngFilasPorPagina() const;

    // Order: entries "FIELD ASC|DESC" (validated by the sort order); empty
    // for none.
    QStringList colOrden;

    // Loads (runs the query again when p_booActualizarConsulta) and shows
    // the current page; p_booActualizarContador goes back to page 1.
    // Without running the query, the rows already read are shown again
    // from the first one's key, as they are in the file now.
    void CargarDatos(bool p_booActualizarConsulta, bool p_booActualizarContador = false);
    // The file's version, as a host notes it before a change of its own.
    LectorPorClave::Version versionFichero() const { return LectorPorClave::versionDe(BDWrite); }
    // The host changed the file itself through BDWrite from version
    // p_antes on, keeping every row of the result (a line's values
    // stored): when the list was counted at p_antes and no other
    // connection wrote since, the count stands without counting again.
    void ConservarCuenta(const LectorPorClave::Version& p_antes);
    int32_t lngNumRegistros() const { return m_lngRegistros; }
    int32_t lngPaginaActual() const { return m_lngPaginaActual; }
    int32_t lngNumPaginas() const { return m_lngNumPaginas; }
    int32_t lngFilaActual() const { return m_lngFilaActual; }
    void setFilaActual(int32_t n) { m_lngFilaActual = n; }
    // Rows of the current page: page size, or all records when they fit
    // with two to spare.
    int32_t lngFilasMostradas() const;
    bool booUnaPagina() const { return m_lngRegistros > 0 && m_lngNumPaginas == 1; }
    bool booDeshabilitada() const { return m_booDeshabilitada; }
    QString strTextoPagina() const { return m_strTextoPagina; }

    // The rows shown (row records with "K_CLAVE") and their marks.
    const std::vector<common::Coleccion>& colFilasPagina() const { return m_filas; }
    const QStringList& colMarcas() const { return m_marcas; }

    // Page moves: the page counter accepts 1..lngNumPaginas, then the
    // current page is shown again.
    void Primero();
    void Anterior();
    void Siguiente();
    void Ultimo();
    // The page box's Enter: the number before "/"; 0 or less does nothing,
    // beyond the last goes to the last.
    void IrPaginaTexto(const QString& p_strTexto);
    bool ActualizarContadorPaginas(int32_t p);

    // Selection.
    common::ColeccionPtr colElementoSeleccionado, colElementoSiguiente, colElementoAnterior;
    void RellenarElemento(int32_t p);
    // A click on the row holding record n (its "CLAVE").
    void ClicFila(int32_t n);
    int32_t lngBuscarClave(int32_t n) const;
    // Shows the page of record n; the 1-based row of it on that page.
    int32_t SeleccionarFilaLista(int32_t n);
    // Brings the record with the key values back into view and selects it;
    // null: the current snapshots.
    void Posicionar(const common::Coleccion* p_colValores = nullptr);
    // The first record (after record p_lngDesde) meeting every condition;
    // 0 when none.
    // p_lngCerca: the record's number before, where it likely still is.
    int32_t lngBuscar(const std::vector<Condicion>& p_condiciones, int32_t p_lngDesde = 0, int32_t p_lngCerca = 0) const;
    // Moves the current record to the first record meeting the conditions
    // and shows its page; false when none does.
    bool BuscarPosicion(const std::vector<Condicion>& p_condiciones);

    // The find dialog's search over the whole result, in list order: the
    // field's value as text (trimmed, upper case) contains (mode 0), equals
    // (1) or begins with (2) the text. Next starts after the current record
    // and never wraps. A match becomes the current record and its page is
    // shown; the snapshots are left for the dialog's closing.
    bool Buscar(const QString& p_strTexto, const QString& p_strCampo, int16_t p_intModo, bool p_booSiguiente);
    // > 0 on a match; both texts are compared trimmed and upper-cased.
    static int32_t intBuscarCadena(const QString& p_strTexto, const QString& p_strValor, int16_t p_intModo);

    static void InicializarColeccionSeleccion(common::Coleccion& p_colSeleccion, const QStringList& p_claves);
    // A line's value as the engine stored it: a text in bytes that are not
    // UTF-8 (which the line holds as it shows) as a StoredText of them, to
    // be bound to reach that line's rows; otherwise the line's value.
    static QVariant varGuardado(const common::Coleccion& p_colFila, const QString& p_strCampo);
    static void ModificarCampoElementoSel(common::Coleccion& p_colSeleccion, const QString& p_strClave,
                                          const QString& p_strValor);

    // Every record of the query, in order, as row records (listings); the
    // values as the list shows them.
    std::vector<common::Coleccion> colTodasLasFilas() const;
    // The same records with their values as read (Null invalid), for the
    // printed and written listings.
    std::vector<common::Coleccion> colLeerRegistros() const;

    // Events: a row about to be shown (the host may change it or set its
    // mark; an emptied row is not shown); the selection changed; the list
    // went empty or came back.
    std::function<void(common::Coleccion&, QString&)> BeforeShow;
    std::function<void()> ItemSelChange;
    std::function<void(bool)> CambioHabilitada;
    // The same change for the control's widget (its dependent controls);
    // runs before the host's CambioHabilitada.
    std::function<void(bool)> CambioHabilitadaControl;

    // The statements (for the order and the listings).
    QString strSQLBase() const;
    QString strOrdenSQL() const;

    // Releases the snapshots and the result.
    void Terminar();

private:
    std::vector<LectorPorClave::ColumnaOrden> ordenColumnas() const;
    common::Coleccion colDatos(const LectorPorClave::Fila& f, int32_t n) const;
    common::Coleccion colDatos(const platform::sql::Statement& st, int32_t n) const;
    // The snapshots of the rows around a record (p - 1 to p + 1 within the
    // list), read together.
    struct Vecinos {
        int32_t desde = 1;  // the number of the first row read
        std::vector<common::ColeccionPtr> filas;
        bool booLeidos = false;  // false when the read failed
    };
    Vecinos colVecinos(int32_t p) const;
    bool booCargarElemento(common::ColeccionPtr& p_destino, int32_t n, const Vecinos& p_vecinos);
    void CargarElementos(bool p_booDeNuevo = false);
    int32_t lngContarRegistros(LectorPorClave::Version& p_version);
    void Recontar();
    void InicializarColecciones();
    platform::sql::Statement consulta(const QString& sql, const QVariantList& extra = {}) const;

    std::vector<clsControlLista> m_definicion;
    QStringList m_colClaves;
    QString m_strNombreLista;
    QString m_strIdioma = QStringLiteral("CAS");
    int32_t m_lngAnchoTotal = 0;

    bool m_booAbierta = false;
    int32_t m_lngRegistros = 0;
    int32_t m_lngPaginaActual = 0;
    int32_t m_lngNumPaginas = 0;
    int32_t m_lngFilaActual = 0;
    bool m_booDeshabilitada = false;
    QString m_strTextoPagina;
    std::vector<common::Coleccion> m_filas;
    QStringList m_marcas;

    // How the query is read, and the raw rows of the page shown.
    LectorPorClave m_lector;
    // The last count: of which file, statement and parameters, at which
    // version of the file. The same count at the same version is the same
    // number (a new order, a reload on the page).
    struct Cuenta {
        QString fichero;
        QString sql;
        QVariantList parametros;
        LectorPorClave::Version version;
        int32_t n = 0;
    };
    std::optional<Cuenta> m_cuenta;
    // The list is being loaded again because the line to select was
    // missing from what was read around it.
    bool m_booRecargaPorFalta = false;
};

} // namespace lists
