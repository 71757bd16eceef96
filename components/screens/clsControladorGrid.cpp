#include "screens/clsControladorGrid.h"

#include "common/AnchoColumnas.h"
#include "common/Currency.h"
#include "common/FCC.h"
#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "common/VbVariant.h"
#include "data/clsGestorConexSQL.h"
#include "data/iInterfazAlmacenamiento.h"
#include "objects/clsgestorObjetos.h"
#include "screens/FlexGrid.h"
#include "screens/GestorObjetosSQL.h"
#include "screens/ImpresoraListado.h"
#include "screens/ModListado.h"
#include "screens/clsGestorPantallas.h"

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>

namespace screens {

using common::Coleccion;
using common::ColeccionPtr;
using common::RunTimeError;
using common::StepTrap;

namespace {

template <typename F>
void ignorar(F&& f)
{
    try {
        f();
    } catch (...) {
    }
}

// The variant comparison of a selection value with a record's item.
bool igualValor(const QVariant& a, const QVariant& b)
{
    const auto esCur = [](const QVariant& v) { return v.metaType() == QMetaType::fromType<common::Currency>(); };
    if (esCur(a) || esCur(b)) {
        try {
            return common::vb::CCur(a) == common::vb::CCur(b);
        } catch (...) {
            return false;
        }
    }
    if (common::isNumberType(a) && common::isNumberType(b)) return a.toDouble() == b.toDouble();
    if (a.metaType() == QMetaType::fromType<bool>() || b.metaType() == QMetaType::fromType<bool>())
        return a.metaType() == b.metaType() && a.toBool() == b.toBool();
    return a.toString() == b.toString();
}

} // namespace

clsControladorGrid::clsControladorGrid() : m_Datos(common::newColeccion()) {}

void clsControladorGrid::ValoresSeleccion_ADD(const QVariant& p_varValor)
{
    m_colValoresSeleccion << p_varValor;
}

void clsControladorGrid::ValoresSeleccion_RESET()
{
    m_colValoresSeleccion.clear();
}

void clsControladorGrid::AddColumna(int32_t p_lngColumna, int32_t p_lngAncho, int32_t p_lngAlineacion)
{
    m_colColumnas << ColumnaGrid{p_lngColumna, p_lngAncho, p_lngAlineacion};
}

void clsControladorGrid::AddCondicionConsulta(const QString& p_strCampoItem, const QString& p_strOperando,
                                              const QVariant& p_varValor, const QString& p_strCampo)
{
    m_colCondicionesConsulta << Condicion{p_strCampoItem, p_strOperando, p_strCampo, p_varValor};
}

void clsControladorGrid::RemoveCondicionConsulta(const QString& p_strCampoItem)
{
    for (int i = 0; i < m_colCondicionesConsulta.size(); ++i)
        if (m_colCondicionesConsulta[i].strPropiedad == p_strCampoItem) {
            m_colCondicionesConsulta.removeAt(i);
            return;
        }
}

void clsControladorGrid::AddControlDependiente(const QString& p_strNombre, int32_t p_intIndex)
{
    m_colControlesDependientes << Dependiente{p_strNombre, p_intIndex};
}

void clsControladorGrid::AddCampoSeleccion(int32_t p_intNumero)
{
    m_colCamposSeleccion << p_intNumero;
}

void clsControladorGrid::Inicializar(clsGestorPantallas& p_GestorPantallas,
                                     data::clsGestorConexSQL& p_GestorConexionesSQL,
                                     data::iInterfazAlmacenamiento& p_GestorAlmacenamiento,
                                     const objects::clsgestorObjetos& p_GestorObjetos, QWidget* p_Form,
                                     const QString& p_strConexion, const QString& p_strItem, const QString&,
                                     FlexGrid* p_Grid)
{
    StepTrap trap(QStringLiteral("Inicialización del Grid ..."));
    m_objGestorPantallas = &p_GestorPantallas;
    m_objGestorConexionesSQL = &p_GestorConexionesSQL;
    m_objGestorAlmacenamiento = &p_GestorAlmacenamiento;
    m_objGestorObjetos = &p_GestorObjetos;
    m_objForm = p_Form;
    m_strConexion = p_strConexion;
    m_strItem = p_strItem;
    m_objGrid = p_Grid;
    for (Condicion& c : m_colCondicionesConsulta)
        trap.step([&] {
            if (!c.strCampo.isEmpty()) return;
            c.strCampo = m_objGestorConexionesSQL->strNombreCampoBas(m_strConexion, m_strItem, c.strPropiedad);
        });
    AplicarColumnasGrid();
}

void clsControladorGrid::AplicarColumnasGrid()
{
    StepTrap trap(QStringLiteral("Columnas del grid"));
    for (const ColumnaGrid& c : m_colColumnas) {
        trap.step([&] { m_objGrid->setColWidth(c.lngColumna - 1, c.lngAncho); });
        trap.step([&] { m_objGrid->setColAlignment(c.lngColumna - 1, c.lngAlineacion); });
    }
}

int32_t clsControladorGrid::lngFilas() const
{
    return m_Datos ? m_Datos->count() : 0;
}

int32_t clsControladorGrid::lngFilaSeleccionada() const
{
    int32_t r = 0;
    ignorar([&] { r = m_objGrid ? m_objGrid->RowSel() : 0; });
    return r;
}

QVariant clsControladorGrid::CargarGrid(const Coleccion& p_CamposOrden, bool p_booFilaTopRow)
{
    StepTrap trap(QStringLiteral("Cargar Grid"));
    m_Datos = common::newColeccion();
    CargarDatosLista(*m_Datos, p_CamposOrden);
    CargarFlexGrid(m_objGrid, *m_Datos, *m_objGestorObjetos, m_strItem, strIdioma);
    bool habilitar = false;
    trap.step([&] {
        if (m_Datos->isEmpty()) return;
        habilitar = true;
        const int32_t r = lngBuscarFilaSeleccion();
        if (r > 0) {
            SeleccionarFilaGrid(m_objGrid, r);
            ignorar([&] {
                if (p_booFilaTopRow && !m_objGrid->RowIsVisible(r)) m_objGrid->setTopRow(r);
            });
        }
    });
    HabilitarControlesDependientes(habilitar);
    return QVariant();
}

int32_t clsControladorGrid::lngBuscarFilaSeleccion() const
{
    if (m_colCamposSeleccion.isEmpty() || m_colCamposSeleccion.size() != m_colValoresSeleccion.size()) return -1;
    for (int i = 1; i <= m_Datos->count(); ++i) {
        const ColeccionPtr registro = m_Datos->item(i).value<ColeccionPtr>();
        if (!registro) continue;
        bool igual = true;
        for (int k = 0; k < m_colCamposSeleccion.size() && igual; ++k) {
            const QVariant* v = registro->findAt(m_colCamposSeleccion[k]);
            igual = v && igualValor(m_colValoresSeleccion[k], *v);
        }
        if (igual) return i;
    }
    return -1;
}

bool clsControladorGrid::CargarDatosLista(Coleccion& p_Datos, const Coleccion& p_CamposOrden)
{
    StepTrap trap(QStringLiteral("Carga de una lista"));
    p_Datos.clear();
    GestorObjetosSQL objetosSQL(*m_objGestorObjetos);
    bool fallo = false;

    auto ejemplo = common::newColeccion();
    trap.step([&] {
        if (!m_objGestorObjetos->booCrearObjeto(m_strItem, *ejemplo)) fallo = true;
        for (const Condicion& c : m_colCondicionesConsulta)
            m_objGestorObjetos->AsignarValor(m_strItem, c.strPropiedad, c.varValor, *ejemplo);
    });
    // A condition on an empty value matches no record: leaving it out of the
    // query would list every record (every declarant's returns for a
    // declarant not yet known).
    bool vacia = false;
    trap.step([&] {
        for (const Condicion& c : m_colCondicionesConsulta) {
            const QVariant valor = ejemplo->item(c.strPropiedad);
            const int32_t n = m_objGestorObjetos->lngNumero(m_strItem, c.strPropiedad);
            if (common::trimBlanks(FCC::strConvMEM_BAS(valor, n)).isEmpty()) vacia = true;
        }
    });
    if (vacia || fallo || trap.failed()) return !fallo && !trap.failed();

    Coleccion valores;
    valores.add(QVariant::fromValue(ejemplo), m_strItem);
    Coleccion donde;
    for (const Condicion& c : m_colCondicionesConsulta) {
        auto registro = common::newColeccion();
        registro->add(c.strPropiedad, QStringLiteral("PROPIEDAD"));
        registro->add(c.strOperador, QStringLiteral("OPERADOR"));
        registro->add(c.varValor, QStringLiteral("VALOR"));
        if (!c.strCampo.isEmpty()) registro->add(c.strCampo, QStringLiteral("CAMPO"));
        donde.add(QVariant::fromValue(registro));
    }
    data::SentenciaSQL consulta;
    trap.step([&] {
        if (!m_objGestorConexionesSQL->booGenerarCONSULTA(m_strConexion, valores, p_CamposOrden, donde, objetosSQL,
                                                          consulta))
            fallo = true;
    });
    Coleccion filas;
    if (!fallo && !trap.failed())
        trap.step([&] {
            if (!m_objGestorAlmacenamiento->booRecuperarDatosSQL(consulta, filas)) fallo = true;
        });
    if (fallo || trap.failed()) return false;

    // Rows are converted one at a time and dropped once converted.
    while (!filas.isEmpty()) {
        trap.step([&] {
            const ColeccionPtr fila = filas.item(1).value<ColeccionPtr>();
            auto registro = common::newColeccion();
            m_objGestorObjetos->booCrearObjeto(m_strItem, *registro);
            Coleccion mem;
            mem.add(QVariant::fromValue(registro), m_strItem);
            if (fila) m_objGestorConexionesSQL->booBAS_MEM(m_strConexion, *fila, mem, objetosSQL);
            p_Datos.add(QVariant::fromValue(registro));
        });
        filas.remove(1);
        QCoreApplication::processEvents();
    }
    return !fallo && !trap.failed();
}

QVariant clsControladorGrid::CargarFlexGrid(FlexGrid* p_Grid, const Coleccion& p_Datos,
                                            const objects::clsgestorObjetos& p_GestorObjetos,
                                            const QString& p_strObjeto, const QString& p_strIdioma)
{
    StepTrap trap(QStringLiteral("Cargar Grid"));
    trap.step([&] {
        while (p_Grid->Rows() > p_Grid->FixedRows() + 1) p_Grid->RemoveItem(1);
    });
    Coleccion propiedades;
    trap.step([&] { p_GestorObjetos.ObtenerListaPropiedades(p_strObjeto, propiedades); });
    std::shared_ptr<clsInterfazPantalla> interfaz;
    trap.step([&] { interfaz = m_objGestorPantallas->Interfaces().item(m_strItem); });
    for (int i = 1; i <= p_Datos.count(); ++i) {
        trap.step([&] {
            Coleccion valores;
            valores.add(p_Datos.item(i), m_strItem);
            if (!interfaz) throw RunTimeError(91);
            const QString texto = interfaz->strMEM_GRID(valores, *m_objGestorObjetos, m_objGestorPantallas, p_strIdioma);
            p_Grid->AddItem(texto, i);
        });
        QCoreApplication::processEvents();
    }
    trap.step([&] {
        p_Grid->setRow(0);
        for (int j = 1; j <= propiedades.count(); ++j) {
            p_Grid->setCol(j - 1);
            const auto definicion = p_GestorObjetos.Objetos().item(p_strObjeto);
            p_Grid->setText(definicion->strDescripcion(propiedades.item(j).toString(), p_strIdioma));
        }
    });
    trap.step([&] {
        if (p_Grid->Rows() > p_Grid->FixedRows() + 1) p_Grid->RemoveItem(p_Grid->Rows() - 1);
    });
    trap.step([&] {
        if (!p_Datos.isEmpty()) return;
        for (int c = 0; c < p_Grid->Cols(); ++c) {
            p_Grid->setCol(c);
            p_Grid->setRow(1);
            p_Grid->setText(QString());
        }
    });
    trap.step([&] { common::EnsancharColumnas(p_Grid); });
    SeleccionarFilaGrid(p_Grid, 1);
    return QVariant();
}

void clsControladorGrid::SeleccionarFilaGrid(FlexGrid* p_Grid, int32_t p_lngNum)
{
    ignorar([&] {
        const int r = p_lngNum + p_Grid->FixedRows() - 1;
        p_Grid->setCol(0);
        p_Grid->setRow(r);
        p_Grid->setColSel(p_Grid->Cols() - 1);
        p_Grid->setRowSel(r);
    });
}

void clsControladorGrid::HabilitarControlesDependientes(bool booHabilitar)
{
    for (const Dependiente& d : m_colControlesDependientes)
        ignorar([&] {
            common::formcontrols::set(common::formcontrols::find(m_objForm, d.strNombre, d.intIndex), "Enabled",
                                      booHabilitar);
        });
}

QVariant clsControladorGrid::ImprimirFlexGrid(const QString& p_strTitulo, const QString& p_strTitulo2,
                                              FlexGrid* p_Grid, const Coleccion& p_Datos,
                                              const objects::clsgestorObjetos& p_GestorObjetos,
                                              const QString& p_strObjeto, const QString& p_strIdioma,
                                              const QStringList& p_colTotales, bool p_booHorizontal, int32_t p_lngTama)
{
    StepTrap trap(QStringLiteral("Cargar Grid"));
    iImpresoraListado& impresora = impresoraListado();
    trap.step([&] {
        // The print job is named after the first title, or the second.
        if (!common::trimBlanks(p_strTitulo).isEmpty())
            impresora.setNombreTrabajo(p_strTitulo);
        else if (!common::trimBlanks(p_strTitulo2).isEmpty())
            impresora.setNombreTrabajo(p_strTitulo2);
    });
    const bool cursor = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    if (cursor) QApplication::setOverrideCursor(Qt::WaitCursor);
    trap.step([&] { impresora.setHorizontal(p_booHorizontal); });

    Coleccion propiedades;
    trap.step([&] { p_GestorObjetos.ObtenerListaPropiedades(p_strObjeto, propiedades); });
    QList<ModListado::Columna> columnas;
    for (int j = 1; j <= propiedades.count(); ++j) {
        ModListado::Columna c;
        const QString propiedad = propiedades.item(j).toString();
        trap.step([&] { c.lngLongitud = p_GestorObjetos.lngNumero(p_strObjeto, propiedad); });
        trap.step([&] {
            c.strCabecera = p_GestorObjetos.Objetos().item(p_strObjeto)->strDescripcion(propiedad, p_strIdioma);
        });
        trap.step([&] {
            c.booVisible = p_Grid->ColWidth(j - 1) > 0;
            c.intAlineacion = p_Grid->ColAlignment(j - 1);
        });
        for (const QString& t : p_colTotales)
            if (common::trimBlanks(t).toUpper() == common::trimBlanks(propiedad).toUpper()) c.booTotal = true;
        columnas << c;
    }
    std::shared_ptr<clsInterfazPantalla> interfaz;
    trap.step([&] { interfaz = m_objGestorPantallas->Interfaces().item(m_strItem); });
    QList<QStringList> registros;
    for (int i = 1; i <= p_Datos.count(); ++i) {
        QStringList textos;
        trap.step([&] {
            Coleccion valores;
            valores.add(p_Datos.item(i), m_strItem);
            if (interfaz) interfaz->MEM_LIST(valores, *m_objGestorObjetos, m_objGestorPantallas, p_strIdioma, &textos);
        });
        registros << textos;
    }

    const QList<ModListado::Linea> lineas =
        ModListado::Lineas(p_strTitulo, p_strTitulo2, columnas, registros, !p_colTotales.isEmpty());
    for (const ModListado::Linea& l : lineas)
        trap.step([&] { BFG_IMP::ImprimirCadena(impresora, l.booNegrita, l.strTexto, p_lngTama); });
    trap.step([&] { impresora.terminar(); });
    if (cursor) QApplication::restoreOverrideCursor();
    return QVariant();
}

} // namespace screens
