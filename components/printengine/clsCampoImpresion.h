#pragma once
// One print field of a layout page or list block: where a value goes, how
// long it is, its kind and alignment, and the box counter under which the
// caller hands its value ("K_" + counter).

#include "printengine/Utilidades.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace printengine {

class ClsProcesadorImpresion;
class clsListaImpresion;

class clsCampoImpresion {
public:
    QString strDescripcion;
    QString strPagina;
    int32_t lngPx = 0;
    int32_t lngPy = 0;
    int32_t lngLongitud = 0;
    QString strTipo;
    QString strAlineacion;
    int32_t lngContador = 0;
    int32_t lngPartida_Numero = 0;
    QString strPartida_Tipo;
    QString strObjeto;
    QString strPropiedad;
    QString strVital;
    QString strTag;
    bool booTabla = false;
    QString strLST_ID;
    QString strLST_Tipo;
    QString strLST_FtoComun;
    int32_t lngSalto = 200;
    // A box the layout gives several lines (several fields of one page with
    // the same counter, top to bottom): the lengths of all its lines, and
    // which of them this field is (0 the first). Empty for a one-line box.
    QList<int32_t> colLineasCaja;
    int32_t lngLineaCaja = 0;

    bool booListaConAnexoPersonalizado() const { return true; }
    void ImprimirCampoPrueba(ClsProcesadorImpresion& p_objPi);
    QString strValor(const ColeccionPtr& p_Datos, ClsProcesadorImpresion* p_objPi);
    void ImprimirAnexo(ClsProcesadorImpresion& p_objPi, const ColeccionPtr& p_Datos, int32_t p_lngNumBarra);
    void ImprimirCampo(ClsProcesadorImpresion& p_objPi, const ColeccionPtr& p_Datos, int32_t p_lngNumBarra);
    void ImprimirCampoListaImpresion(ClsProcesadorImpresion& p_objPi, const clsListaImpresion& p_objLista,
                                     int32_t p_lngNumSubLista, int32_t p_lngNumElemento, const QString& p_strValor,
                                     int32_t p_lngNumBarra, bool p_booRecuperarValorColeccion = false,
                                     const ColeccionPtr& p_colDatos = nullptr);
    void ImprimirCampoListado(ClsProcesadorImpresion& p_objPi, const ColeccionPtr& p_Datos, int32_t p_lngFila,
                              int32_t p_lngNumBarra, int32_t p_lngSalto = 200);
    QString StrDatoPrueba();
    bool booListaNueva() const { return !strLST_ID.isEmpty(); }
    QString strPropiedadesGrid() const;
    bool booVital() const { return strVital != QLatin1String("N"); }

    // Engine-internal.
    bool booAsignarPropiedades(const ColeccionPtr& fila, bool silencioso, const QString& pagina);
    QString strAjustarValorImpresion(const QString& valor, ClsProcesadorImpresion* pi);
    // A value of the shape "($<digits>$...$)": a reference the filing
    // service replaces in the Internet file (a declaration's variable).
    static bool booReferenciaXML(const QString& valor);
    // A value spread over lines of these lengths: each line ends at its last
    // blank when the rest then fits the lines below, else at its length; the
    // blank a line ends at is not printed. What the last line cannot hold
    // stays on it (and is cut there as in any box).
    static QStringList colRepartirLineas(const QString& valor, const QList<int32_t>& longitudes);
    void ImprimirValorEnPosicion(ClsProcesadorImpresion& pi, const QString& valor, int32_t x, int32_t y,
                                 int32_t secuencia, int32_t barra);
    void ImprimirValorEnCampo(ClsProcesadorImpresion& pi, const QString& valor, int32_t barra);
    void ImprimirValorEnFila(ClsProcesadorImpresion& pi, const QString& valor, int32_t fila, int32_t barra);
};

} // namespace printengine
