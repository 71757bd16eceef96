#pragma once
// A page of the print layout: its properties and marks, its list blocks,
// its print fields (read on first use), and its printing on the processor's
// current output.

#include "platform/SqlEngine.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/Utilidades.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace printengine {

class clsDocumentoImpresion;
class clsListaImpresion;

using ColListas = common::KeyedCollection<std::shared_ptr<clsListaImpresion>>;
using ColListasPtr = std::shared_ptr<ColListas>;

class clsPaginaImpresion {
public:
    QString strDocumento;
    QString strCodigo;
    QString strDescripcion;
    QString strFichero;
    bool booVital = false;
    QString strTag;
    QString strOrientacion = QStringLiteral("V");
    QString strNumHoja;
    QString strAnexo;
    QString strEspecial;
    QString strIdPagFtoComun;
    int32_t lngNumBarra = 0;
    bool booInicioDeclaracion = false;

    int32_t lngOrientacion() const { return codigo(strOrientacion) == QLatin1String("H") ? 2 : 1; }
    ColListasPtr colListasImpresion() const { return m_listas; }
    ColListasPtr colListas() const { return m_listas; }
    bool booEsAnexo() const { return codigo(strAnexo) == QLatin1String("A"); }
    std::shared_ptr<clsListaImpresion> objListaImpresion(const QString& p_strCodigo);
    QString strMarca(const QString& p_strNombre) const;
    void strMarca(const QString& p_strNombre, const QString& valor);
    QString strPropiedadesGrid() const;
    QString strPropiedadesCampos(ClsProcesadorImpresion& p_objPi, int32_t p_lngNum);

    // Printing.
    void ImprimirPaginaPrueba(ClsProcesadorImpresion& p_objPi);
    void ImprimirPag(ClsProcesadorImpresion& p_objPi, const ColeccionPtr& p_Datos, bool p_booImprimirSiempre = false,
                     const ColeccionPtr& p_colDatosListas = nullptr, bool* p_booPaginaImpresa = nullptr);
    void ImprimirListado(ClsProcesadorImpresion& p_objPi, const ColeccionPtr& p_Datos, const ColeccionPtr& p_DatosList,
                         int32_t p_lngMax, int32_t p_lngSalto = 200);
    void ImprimirAnexo(ClsProcesadorImpresion& p_objPi, const ColeccionPtr& p_Datos);
    void ImprimirPreImpreso(ClsProcesadorImpresion& p_objPi);

    // Engine-internal.
    bool booAsignarPropiedades(platform::sql::Database& dtb, const clsDocumentoImpresion& documento,
                               const ColeccionPtr& fila, const QString& tablaListas, const QString& tablaCampos,
                               const QString& tablaPartidas);
    ColCamposPtr colCampos(ClsProcesadorImpresion& p_objPi);
    QString strRutaPreimpreso(const ClsProcesadorImpresion& pi) const;

private:
    bool booAsignarMarcas(const QString& marcas, const clsDocumentoImpresion& documento);
    bool booAgregarMarca(const QString& nombre, const QString& valor);
    bool booCargarListas(platform::sql::Database& dtb, const clsDocumentoImpresion& documento,
                         const QString& tablaListas, const QString& tablaCampos, const QString& tablaPartidas);
    void DibujarPagina(ClsProcesadorImpresion& pi, const ColeccionPtr& datos, const ColeccionPtr& listas);
    void DibujarPaginaListado(ClsProcesadorImpresion& pi, const ColeccionPtr& datos, const ColeccionPtr& lineas,
                              int32_t max, int32_t salto);

    ColeccionPtr m_marcas = common::newColeccion();
    ColListasPtr m_listas = std::make_shared<ColListas>();
    ColCamposPtr m_campos;
};

} // namespace printengine
