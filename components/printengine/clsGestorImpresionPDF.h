#pragma once
// The PDF output manager: the PDF template libraries and their pages read
// from the definition database, the check that every layout page image has
// its template page, and values written onto the template page that
// matches each layout page, at millimetre positions.

#include "platform/SqlEngine.h"
#include "printengine/Utilidades.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace printengine {

class clsDocPDF;

class clsBibliotecaPDF {
public:
    QString strCodigo;
    QString strDescripcion;
    QString strFicheroPDF;
    ColeccionPtr colPaginas() const { return m_paginas; }

private:
    ColeccionPtr m_paginas = common::newColeccion();
};

class clsGestorImpresionPDF {
public:
    bool booInicializar(platform::sql::Database& p_Dtb, const QString& p_strCarpetaOrigen);
    bool booImprimirValor(clsDocPDF* p_objPDF, int32_t p_lngX, int32_t p_lngY, const QString& p_strValor,
                          bool p_booImagen, double p_dblRotacion);
    bool booNuevaPagina(clsDocPDF* p_objPDF, const QString& p_strFicheroWMF, QString p_strOrientacion);
    bool booIniciarDocPDF(clsDocPDF& p_objPDF, const QString& p_strCodigo);

    static double dblMilimetrosX(double twips) { return twips * 190.0 / 10755.0 + 6.0; }
    static double dblMilimetrosY(double twips) { return twips * 277.0 / 15755.0 + 9.0; }
    int32_t lngNumBibliotecas() const { return m_bibliotecas.count(); }

private:
    bool booComprobarMetafiles(platform::sql::Database& dtb);
    bool booObtenerReferenciaPDF(const QString& fichero, const QString& biblioteca, int32_t& pagina);

    common::KeyedCollection<std::shared_ptr<clsBibliotecaPDF>> m_bibliotecas;
};

} // namespace printengine
