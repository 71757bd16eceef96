#pragma once
// The presentation of one run: the managers and description lists it was
// handed, the presenter, the declarations in file order, the run's stamp
// and record counter, and the steps of the end of the presentation (its
// checks and the outputs).
//
// The outputs are not built yet: the print-engine start reports plain print
// or PDF from the parameters, the removable-unit step does nothing, and an
// output that was asked for (printed copies, a PDF document, the Internet
// file) reports failure, so a run never claims an output it did not make.

#include "form180/clsDeclaracion.h"
#include "form180/clsPresentador.h"

#include "common/Currency.h"
#include "common/KeyedCollection.h"
#include "form180rules/clsValidaciones180.h"
#include "form180rules/iPresentacion180.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace formats {
class clsProcesadorFicheros;
}
namespace objects {
class clsgestorObjetos;
}
namespace printservices {
class clsGestorParametros;
class clsGestorMensajes;
class ClsGestorErrores;
class clsGestor_XML;
} // namespace printservices

namespace kwp180 {

class clsLstDescrip;

class clsPresentacion {
public:
    clsPresentacion();
    ~clsPresentacion();
    clsPresentacion(const clsPresentacion&) = delete;
    clsPresentacion& operator=(const clsPresentacion&) = delete;

    // Managers and lists of the run (owned by the run object).
    formats::clsProcesadorFicheros* objProcesadorFicheros = nullptr;
    printservices::clsGestorParametros* objGestorParametros = nullptr;
    objects::clsgestorObjetos* objGestorObjetos = nullptr;
    printservices::clsGestorMensajes* objGestorMensajes = nullptr;
    printservices::ClsGestorErrores* objGestorErrores = nullptr;
    formats::clsProcesadorFicheros* objProcesadorPDF = nullptr;
    printservices::clsGestor_XML* objGestorXML = nullptr;
    clsLstDescrip* objListaProvincias = nullptr;
    clsLstDescrip* objProvincias = nullptr;
    clsLstDescrip* objSitInmueble = nullptr;
    clsLstDescrip* objTVIA = nullptr;
    clsLstDescrip* objProvincias_Arren = nullptr;
    clsLstDescrip* objProvincias_Situacion2 = nullptr;

    QString strSelloDigital;
    bool booSoporteH = false;

    // The content rules, which reach this presentation through
    // objReglasPresentacion.
    std::unique_ptr<form180rules::clsValidaciones180> objValidaciones180;
    std::unique_ptr<clsPresentador> objPresentador;
    std::vector<std::unique_ptr<clsDeclaracion>> colDeclaraciones;
    // Presentation-wide objects (DEC_180, OTROS) and Internet objects.
    common::Coleccion colOtros;
    common::Coleccion colInternet;

    // The fiscal year this module serves.
    int16_t intEjercicio() const { return 2015; }
    // The presenter's REFERENCIA_IMPRESION_PRES: the reference of the
    // presentation-level findings.
    QString strReferencia() const;
    // Sums of the declarations' recipient groups.
    common::Currency curBaseRIC() const;
    common::Currency curRETIC() const;
    int32_t intNumeroDeclaracion() const { return int32_t(colDeclaraciones.size()); }
    // Accepted records "0", "1" and "2" so far (each counted once): the
    // record number of the findings written through
    // Principal::AnotarFicheroErrores, and the base of the Internet limit.
    int32_t lngNumRegDeclaracion() const { return m_lngNumRegDeclaracion; }
    // Adds to the counter; an overflow leaves it unchanged (box "Número Reg
    // Declaración").
    void lngIncrNumRegDeclaracion(int32_t p_lngIncremento);

    bool booAsignarValoresPorDefecto();
    // The checks that need the whole presentation: declarations and
    // recipients announced by the presenter ("800", "801") and repeated
    // declarants ("832").
    bool booValidar();
    // An Internet run holds at most 50,000 records: "842" ("843" without a
    // presenter) beyond.
    bool booValidar_NumRegPresentacion();
    // Starts the print engine; tells whether printed copies and a PDF
    // document were asked for.
    bool booIniciarProcesadorImpresion(bool& p_booImpresionNormal, bool& p_booImpresionPDF);
    bool booSeleccionarUnidad(bool& p_booCancelado);
    bool booObtenerSalidas(bool p_booExistePresentador, bool p_booImpresionNormal, bool p_booImpresionPDF);
    bool booObtenerInternet(bool p_booExistePresentador, bool p_booImpresionNormal, bool p_booImpresionPDF);
    // Saves the PDF document; false when it was not written.
    bool booGenerarDocumentoPDF(bool p_booAbrir);

    // Breaks every back-reference; safe to call twice.
    void Terminar();

    // A finding written directly with record number 0 and the presentation's
    // reference.
    bool booAnotarDirecto(const QString& p_strCodigo, const QString& p_strTipo = QStringLiteral("GRV"));

private:
    class Reglas;
    int32_t m_lngNumRegDeclaracion = 0;
    std::unique_ptr<Reglas> m_objReglas;
};

} // namespace kwp180
