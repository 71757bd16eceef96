#pragma once
// A list block of a layout page: a variable number of like lines (elements)
// printed by the list's fields, in one or more sublists, with a totals line
// after each sublist, and the annex page where the lines that do not fit go.

#include "platform/SqlEngine.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/Utilidades.h"

#include <QString>
#include <cstdint>

namespace printengine {

class clsPaginaImpresion;

class clsListaImpresion {
public:
    QString strID_Documento;
    QString strID_Pagina;
    QString strID_Lista;
    QString strID_PaginaDefinicion;
    int32_t lngContador = 0;
    int32_t lngLineas = 0;
    int32_t lngSalto = 0;
    QString strOrientacion;
    QString strID_PaginaAnexo;
    int32_t lngAdi_Px = 0;
    int32_t lngAdi_Py = 0;
    int32_t lngAdi_NumLineas = 0;
    int32_t lngSublista_Numero = 0;
    int32_t lngSublista_Salto = 0;
    QString strSublista_Tipo;
    QString strCampoLibre;
    int32_t lngNumBarra = 0;

    bool booListaConAnexoPersonalizado() const { return codigo(strID_PaginaAnexo) != codigo(strID_Pagina); }
    int32_t lngCapacidad() const;
    ColCamposPtr colCampos() const;
    int32_t lngIncrementoX() const { return codigo(strOrientacion) == QLatin1String("C") ? lngSalto : 0; }
    int32_t lngIncrementoY() const { return codigo(strOrientacion) == QLatin1String("C") ? 0 : lngSalto; }
    bool booNuevaVersion() const { return lngContador == 0; }
    bool booExterna() const { return strID_Pagina != strID_PaginaDefinicion; }
    bool booCargar(const clsPaginaImpresion& p_Pagina, const ColeccionPtr& p_colPropiedades,
                   platform::sql::Database& p_Dtb, const QString& p_strTablaCampos,
                   const QString& p_strTablaPartidasMaestro);
    bool booImprimir(ClsProcesadorImpresion& p_objPi, const ColeccionPtr& p_colDatos,
                     bool p_booRecuperarDatosPorContador = true);
    bool booImprimirElementoLista(ClsProcesadorImpresion& p_objPi, const ColeccionPtr& p_colDatos,
                                  int32_t p_lngSubLista, int32_t p_lngNumElemento,
                                  bool p_booRecuperarDatosPorContador = true,
                                  const QString& p_strTipoElemento = QStringLiteral("DETALLE"));

private:
    bool booCargarCampos(platform::sql::Database& dtb, const QString& tablaCampos, const QString& tablaPartidas);
    bool booComprobarParametros(const ColeccionPtr& datos);

    ColCamposPtr m_colCampos;
};

// A table name from the layout's arguments as an SQL identifier.
QString identificadorSQL(const QString& nombre);

} // namespace printengine
