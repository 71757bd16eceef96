#pragma once
// Drives one grid of a client window: loads the records of one list object
// (the item) through a query that the SQL mapping generates and the
// database interface runs, shows them with headings from the object
// definitions, selects again the record the client names after each load,
// enables a set of the window's controls only while the list has records,
// and prints the list as a plain listing.
//
// Grid layout: row 0 is the fixed heading row; data rows 1..n show the
// records of Datos in order; column c shows the (c+1)-th field of the
// screen interface named after the item.
//
// The client keeps ownership of every object it hands to Inicializar.

#include "common/KeyedCollection.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>

class QWidget;

namespace data {
class clsGestorConexSQL;
class iInterfazAlmacenamiento;
}
namespace objects {
class clsgestorObjetos;
}

namespace screens {

class FlexGrid;
class clsGestorPantallas;

class clsControladorGrid {
public:
    clsControladorGrid();

    // The records of the last load (each a common::ColeccionPtr), in grid
    // order; a new collection at every load.
    common::ColeccionPtr Datos() const { return m_Datos; }
    void Datos(common::ColeccionPtr p_Datos) { m_Datos = std::move(p_Datos); }
    QString strIdioma = QStringLiteral("C");

    void ValoresSeleccion_ADD(const QVariant& p_varValor);
    void ValoresSeleccion_RESET();
    void AddColumna(int32_t p_lngColumna, int32_t p_lngAncho, int32_t p_lngAlineacion);
    void Inicializar(clsGestorPantallas& p_GestorPantallas, data::clsGestorConexSQL& p_GestorConexionesSQL,
                     data::iInterfazAlmacenamiento& p_GestorAlmacenamiento,
                     const objects::clsgestorObjetos& p_GestorObjetos, QWidget* p_Form, const QString& p_strConexion,
                     const QString& p_strItem, const QString& p_strIdioma, FlexGrid* p_Grid);
    int32_t lngFilas() const;
    int32_t lngFilaSeleccionada() const;
    // A condition on an item property: operator one of =, <>, !=, <, >, <=,
    // >=, LIKE, NOT LIKE; the value in the property's memory type. A
    // condition whose value is empty matches no record.
    void AddCondicionConsulta(const QString& p_strCampoItem, const QString& p_strOperando, const QVariant& p_varValor,
                              const QString& p_strCampo = QString());
    void RemoveCondicionConsulta(const QString& p_strCampoItem);
    void AddControlDependiente(const QString& p_strNombre, int32_t p_intIndex);
    void AddCampoSeleccion(int32_t p_intNumero);
    // p_CamposOrden: column names, or records of "CAMPO" and "TIPO_ORDEN".
    QVariant CargarGrid(const common::Coleccion& p_CamposOrden, bool p_booFilaTopRow = false);
    QVariant CargarFlexGrid(FlexGrid* p_Grid, const common::Coleccion& p_Datos,
                            const objects::clsgestorObjetos& p_GestorObjetos, const QString& p_strObjeto,
                            const QString& p_strIdioma);
    // Prints the records as a listing on the listing printer; p_colTotales
    // names the properties to total.
    QVariant ImprimirFlexGrid(const QString& p_strTitulo, const QString& p_strTitulo2, FlexGrid* p_Grid,
                              const common::Coleccion& p_Datos, const objects::clsgestorObjetos& p_GestorObjetos,
                              const QString& p_strObjeto, const QString& p_strIdioma, const QStringList& p_colTotales,
                              bool p_booHorizontal, int32_t p_lngTama = 7);
    void SeleccionarFilaGrid(FlexGrid* p_Grid, int32_t p_lngNum);

private:
    struct Condicion {
        QString strPropiedad, strOperador, strCampo;
        QVariant varValor;
    };
    struct ColumnaGrid {
        int32_t lngColumna, lngAncho, lngAlineacion;
    };
    struct Dependiente {
        QString strNombre;
        int32_t intIndex;
    };

    void AplicarColumnasGrid();
    void HabilitarControlesDependientes(bool booHabilitar);
    int32_t lngBuscarFilaSeleccion() const;
    bool CargarDatosLista(common::Coleccion& p_Datos, const common::Coleccion& p_CamposOrden);

    common::ColeccionPtr m_Datos;
    QVariantList m_colValoresSeleccion;
    clsGestorPantallas* m_objGestorPantallas = nullptr;
    data::clsGestorConexSQL* m_objGestorConexionesSQL = nullptr;
    data::iInterfazAlmacenamiento* m_objGestorAlmacenamiento = nullptr;
    const objects::clsgestorObjetos* m_objGestorObjetos = nullptr;
    QWidget* m_objForm = nullptr;
    QString m_strConexion;
    QString m_strItem;
    QList<int32_t> m_colCamposSeleccion;
    QList<Dependiente> m_colControlesDependientes;
    QList<Condicion> m_colCondicionesConsulta;
    QList<ColumnaGrid> m_colColumnas;
    FlexGrid* m_objGrid = nullptr;
};

} // namespace screens
