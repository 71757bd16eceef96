#pragma once
// A document of the print layout and the mark names it registers.

#include "printengine/Utilidades.h"

namespace printengine {

class clsDocumentoImpresion {
public:
    QString strCodigo;
    QString strDescripcion;
    ColeccionPtr colMarcasRegistradas() const { return m_marcas; }
    bool booAsignarPopiedades(const ColeccionPtr& p_Datos);
    bool booMarcaRegistrada(const QString& p_strMarca) const;

private:
    ColeccionPtr m_marcas = common::newColeccion();
};

} // namespace printengine
