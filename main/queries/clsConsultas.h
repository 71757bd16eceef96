#pragma once
// The table-driven query engine of a query screen: which condition box
// filters which field of a stored query of the user database, which fields
// the result list shows, totals and prints, and the sort order the program
// keeps for the screen in its INI file. The screen is reached by its
// controls' names: condition boxes "txt" (index = the selection field's
// INDICE), buttons "cmd" (1 print, 4 sort), status label "lblEstado"(0).

#include "common/Currency.h"
#include "common/KeyedCollection.h"
#include "lists/clsOrdenLista.h"
#include "platform/SqlEngine.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QTreeWidget;
class QWidget;

namespace lists {
class frmListaOrdenar;
}
namespace shell {
struct Contexto;
}

namespace queries {

// One row of CONSULTA_CAMPOS_SELECCION.
struct CampoSeleccion {
    QString NOMBRE_BD;
    QString DESCRIPCION;
    QString TIPO_DATO_BD;  // TXT, FEC, IMP, CUR4, NUM
    int INDICE = 0;
    QString ESPECIAL;
    QString OPERADOR;
    bool booEspecial() const { return !ESPECIAL.trimmed().isEmpty(); }
};

// One row of CONSULTA_CAMPOS_SALIDA plus its list column.
struct CampoSalida {
    QString NOMBRE_BD;
    QString DES_CAS;
    QString DES_CAS_ABR;
    QString DES_EUS;
    QString DES_EUS_ABR;
    QString ALINEACION;
    int LONGITUD = 0;
    QString TIPO_DATO;
    QString ANCHURA_PAN;
    int ANCHURA_IMP = 0;
    QString TOTALIZAR;
    QString INVISIBLE;
    int ORDEN = 0;
    int COL_LIS = 0;  // 1.. for visible columns, 0 for invisible ones

    bool booVisible() const { return INVISIBLE.trimmed().isEmpty(); }
    bool booTotalizar() const { return !TOTALIZAR.trimmed().isEmpty(); }
    QString strTipo() const { return TIPO_DATO.trimmed().toUpper(); }
    QString strDescripcion(const QString& idioma) const;
    // The short title when it is not blank, else the long one.
    QString strTitulo(const QString& idioma) const;
    QString strAbreviada(const QString& idioma) const;
};

// A total of a run: one per totalled column, or an additional one.
struct Total {
    QString DESCRIPCION;
    common::Currency VALOR;
    QString TIPO;  // empty: no type
    bool booTieneTipo = false;
};

// A host that adds to a run (the recipient screen sets none).
class iControlConsultas {
public:
    virtual ~iControlConsultas() = default;
    virtual void IniciarConsulta() = 0;
    virtual void ElementoListado(common::Coleccion& fila) = 0;
    virtual void ObtenerTotalesAdicionales(std::vector<Total>& totales) = 0;
};

// A statement and the values bound to its "?" in order.
struct Sentencia {
    QString strSQL;
    QVariantList parametros;
};

// Where a printed listing goes: lines, pages, the end of the document.
class iSalidaListado {
public:
    virtual ~iSalidaListado() = default;
    // Lines of text a page holds, before the header's 22 are taken off.
    virtual int intLineasPagina() = 0;
    virtual bool booAltaCalidad() = 0;
    virtual void Linea(const QString& texto) = 0;
    virtual bool booNuevaPagina() = 0;
    virtual bool booTerminar() = 0;
};

class clsConsultas {
public:
    explicit clsConsultas(shell::Contexto& ctx);
    ~clsConsultas();
    clsConsultas(const clsConsultas&) = delete;
    clsConsultas& operator=(const clsConsultas&) = delete;

    std::vector<CampoSeleccion> colCamposSeleccion;
    std::vector<CampoSalida> colCamposSalida;
    QString strConsultaDatos;
    std::unique_ptr<platform::sql::Database> DtbLectura;
    std::unique_ptr<platform::sql::Database> DtbEscritura;
    QString strIdioma = QStringLiteral("C");
    bool booApaisado = true;
    QString StrFicheroINI;  // file name inside the program folder
    QString strTituloImpreso;
    QString strTituloNumRegs;
    QString strTituloModelo;
    bool booLetraGrande = false;
    iControlConsultas* objControlConsultas = nullptr;

    // --- Set-up -------------------------------------------------------------
    bool booInicializar(QWidget* p_Form, QTreeWidget* p_objListView);
    bool booCargarCombo(QComboBox* p_objComboBox, const QString& p_strSQL, QStringList* p_colValoresAuxiliares);
    void Resize(QWidget* p_Form);
    void ObtenerCamposOrdenarPor();
    static bool booExisteCampoConsulta(platform::sql::Database& p_Dtb, const QString& p_strConsulta,
                                       const QString& p_strCampo);

    // --- A query run ----------------------------------------------------------
    bool booCargarListView(QWidget* p_Form, QTreeWidget* p_objListView, int32_t p_lngCodMen, bool p_booOrdenar);
    // The statement for the filled boxes (index, text), in the screen's order.
    bool booGenerarConsulta(const std::vector<std::pair<int, QString>>& p_cajas, Sentencia& p_sentencia);
    bool booExisteCampoSeleccion(int p_intIndice) const;
    const CampoSeleccion* campoSeleccion(int p_intIndice) const;

    // --- Result list -----------------------------------------------------------
    void OrdenarList(QWidget* p_Form, QTreeWidget* p_objList, int p_intColumna);
    void VaciarCampos(QWidget* p_Form, QTreeWidget* p_objListView);
    bool booNUEVO(const QString& p_strOBJConsulta, common::Coleccion& p_Objeto);

    // --- Printing ----------------------------------------------------------------
    // Blank file name: the listing printer.
    bool booImprimirListView(QWidget* p_Form, QTreeWidget* p_objListView, const QString& p_strFichero);
    // The same into any output (file or printer); the page of a file has no
    // breaks.
    bool booImprimir(QWidget* p_Form, QTreeWidget* p_objListView, iSalidaListado& p_salida, bool p_booFichero);
    int32_t lngTotalAnchoColumna() const;
    // The printer a listing goes to (landscape, font size); unset: the
    // system's default printer. Tests install one that writes a PDF.
    std::function<std::unique_ptr<iSalidaListado>(bool apaisado, int puntos)> FabricaImpresora;
    QStringList colPiePagina() const;

    // --- Sort order ---------------------------------------------------------------
    void OrdenarPor(QWidget* p_Form, QTreeWidget* p_objListView, int32_t p_lngCodMen, bool p_booOrdenar);
    // Shows the sort dialog modally (tests drive it without a loop).
    std::function<void(lists::frmListaOrdenar&)> MostrarDialogoOrden;
    // The kept order of the screen, as read from the INI file: only entries
    // that name a sortable column with "ASC" or "DESC".
    void LeerOrden();
    void EscribirOrden() const;
    const lists::OrdenPtr& colOrden() const { return m_colOrden; }
    // Each entry: CAMPO (field) and DESCRIPCION.
    const std::vector<std::pair<QString, QString>>& colCamposOrdenables() const { return m_colCamposOrdenables; }
    QString strFicheroOrden() const;
    QString strSeccionOrden() const { return QStringLiteral("Consultas_") + m_strPantalla; }

    // --- What the last run left -----------------------------------------------
    const std::vector<Total>& colTotales() const { return m_colTotales; }
    const std::vector<Total>& colTotalesAdicionales() const { return m_colTotalesAdicionales; }
    int32_t lngNumRegistros() const { return m_lngNumRegistros; }
    bool booAnchuraExcedida() const { return m_booAnchuraExcedida; }
    // The status line a run wrote (also for tests).
    QString strLineaEstado() const;

    // Result-list colours.
    static void PonerColorLista(QTreeWidget* p_lista, bool p_booBlanco);

private:
    bool booComprobarCampos(QWidget* p_Form);
    void ConfigurarLista(QWidget* p_Form, QTreeWidget* p_lista);
    QString strMensaje(const QString& grupo, int numero) const;
    // The printing pieces.
    int intColSalida(int p_intPosicion) const;
    QStringList lineasCabecera(int pagina, int paginas, int H, const QString& fecha, const QString& hora,
                               QTreeWidget* lista, const std::vector<int>& anchos) const;
    QStringList lineasPie(bool p_booFichero, int W) const;
    QStringList lineasTotales(const QString& sangria) const;

    shell::Contexto& m_ctx;
    QString m_strPantalla;
    int m_intAltoInicial = 0;
    int m_intAnchoInicial = 0;
    int m_intAltoActual = 0;
    int m_intAnchoActual = 0;
    std::vector<Total> m_colTotales;
    std::vector<int> m_colTotalesColumna;  // output column (0-based) of each total
    std::vector<Total> m_colTotalesAdicionales;
    bool m_booAnchuraExcedida = false;
    int32_t m_lngNumRegistros = 0;
    int32_t m_lngCodMen = -1;
    lists::OrdenPtr m_colOrden;
    std::vector<std::pair<QString, QString>> m_colCamposOrdenables;
    std::vector<Qt::Alignment> m_alineaciones;  // per list column
};

// The value of a box as the statement binds it, by the selection field's
// type: TXT as typed (for LIKE a pattern with the user's "*" and "?" as
// wildcards and every other character literal, escaped with "\"), IMP and
// CUR4 as amounts read the way the screen's amount boxes show them (2 and 4
// decimals: "100" is 100.00), NUM the number the text begins with, FEC the
// database form of the date. False (and a description) when it cannot be
// read.
bool booValorCondicion(const CampoSeleccion& p_campo, const QString& p_strTexto, QVariant& p_valor,
                       QString& p_strError);

} // namespace queries
