#pragma once
// The presentation of one run: the managers and description lists it was
// handed, the presenter, the declarations in file order, the run's stamp
// and record counter, and the steps of the end of the presentation (its
// checks and the outputs).
//
// The outputs: the print engine and the run's PDF document, the
// removable-unit file and its copy, the printed copies with their PDF417
// symbols and label, and the composition of the printed values.

#include "form180/FuncionesEspecialesObjetos.h"
#include "form180/clsDeclaracion.h"
#include "form180/clsPresentador.h"

#include "common/Currency.h"
#include "common/KeyedCollection.h"
#include "form180rules/clsValidaciones180.h"
#include "form180rules/iPresentacion180.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace formats {
class clsProcesadorFicheros;
}
namespace objects {
class clsgestorObjetos;
}
namespace printengine {
class ClsProcesadorImpresion;
class clsDocPDF;
} // namespace printengine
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

    // Whether the run prints an administration copy, the only output that
    // carries PDF417 symbols (a paper or PDF run asking for one); without it
    // no PDF417 line is built. Read once from the parameters.
    bool booSimbolosPedidos();
    // Whether the run composes the declarants' cover pages, whose recipient
    // list prints each recipient's line: every run but an Internet one (its
    // pages and summary sheet carry no list). Read once from the parameters.
    bool booLineasPedidas();
    // An object's definition read once for the run (the objects built for
    // every recipient).
    const FuncionesEspecialesObjetos::PlantillaObjeto& plantilla(const QString& p_strObjeto);
    // The list of the declarants' cover pages that prints one line a
    // recipient.
    static const QString kListaPerceptores;
    // What a recipient's print line keeps until its declaration's cover
    // pages are composed: the values under the keys the list's fields print
    // (read once from the print definitions; the whole line when they cannot
    // be read), each key's text shared by every line, and a value equal to
    // the last line's under the same key shared with it. A large declarant's
    // lines all wait for its pages.
    common::ColeccionPtr colLineaListada(const common::Coleccion& p_colLinea);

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
    // Starts the print engine on document "180" (once per presentation)
    // and, in a PDF run, a new objDocPDF; exactly one flag ends true.
    bool booIniciarProcesadorImpresion(bool& p_booImpresionNormal, bool& p_booImpresionPDF);
    // The unit step: fills the unit data file and copies it to the folder
    // parameter UNIDAD names. p_booCancelado: the copy was not carried out.
    bool booSeleccionarUnidad(bool& p_booCancelado);
    void CrearFicherosTemporales();
    bool booObtenerFicheroDisquette();
    // The administration copy and the interested-party copies, to the
    // printer or appended to objDocPDF.
    bool booObtenerSalidas(bool p_booExistePresentador, bool p_booImpresionNormal, bool p_booImpresionPDF);
    // The Internet road (clsPresentacion_Internet.cpp): the presenter and
    // every declaration as entries of the XML manager, the Internet file
    // and its summary sheet.
    bool booObtenerInternet(bool p_booExistePresentador, bool p_booImpresionNormal, bool p_booImpresionPDF);
    // Saves objDocPDF; false when no PDF file was written.
    bool booGenerarDocumentoPDF(bool p_booAbrir);

    // --- Internet road (clsPresentacion_Internet.cpp) ---
    // The entries handed to the XML manager; p_strFicheroImpresion gets the
    // print-data file (prefix "ZKI") that one entry names.
    bool booDatosInternet(QString& p_strFicheroImpresion);
    bool booCalcularDatosComunes();
    // Before each entry: the INTERNET and Internet DEC_180 values of the
    // presenter entry (p_booPresentador) or of a declaration entry, from
    // the presenter's or the declarant's objects.
    bool booCalculosXML(bool p_booPresentador, const common::Coleccion& p_colValores);
    QString strDomicilioPresentador() const;
    bool booCalcularTelefono(const common::Coleccion& p_colValores, bool p_booPresentador);
    // The holder's phone when its contact person is the holder himself.
    bool booEsPersonaContacto(const common::Coleccion& p_colRegistro, const QString& p_strObjeto,
                              QString& p_strTelefono) const;
    // Writes the Internet file; findings "105" to "108" when it fails, and
    // then no file is left under the target name.
    bool booGenerarFicheroInternet();
    bool booImprimirHojaInternet(printengine::ClsProcesadorImpresion& p_objProcImp, printengine::clsDocPDF* p_objDocPDF,
                                 bool p_booImpresionNormal, bool p_booImpresionPDF);
    // 100 / declarations, a half to the even neighbour; 0 without any.
    static int32_t lngPasoProgreso(int32_t p_lngDeclaraciones);

    // Page groups of a copy, also used by the Internet road.
    bool booImprimirPresentador(bool p_booEjemplarAdministracion, printengine::ClsProcesadorImpresion& p_objDocumento,
                                bool p_booInternet);
    bool booImprimirCaratulasDeclarantes(bool p_booEjemplarAdministracion, int32_t p_lngParte,
                                         printengine::ClsProcesadorImpresion& p_objDocumento, bool p_booInternet);
    // The label page "18004" of the administration copy.
    bool booImprimirEtiquetas(bool p_booExistePresentador, printengine::ClsProcesadorImpresion& p_objDocumento);
    // The PDF417 symbols of a declaration, named in its PDF180 record.
    // p_booDemasiados, when given, says on false that the data need more
    // symbols than a declaration may carry.
    bool booCalcularBMP(clsDeclaracion& p_objDeclaracion, common::Coleccion& p_colPDF180,
                        bool* p_booDemasiados = nullptr);
    // Adds to the progress value and shows message p_strCodigo; the
    // general line shows the additional message and text (empty without
    // an additional code).
    void ActualizarVentanaProgreso(const QString& p_strCodigo, int32_t p_lngIncremento,
                                   const QString& p_strCodigoAdicional, const QString& p_strTextoAdicional);
    // Derived printed values (copy marks, stamp, postal code, province,
    // reference; complementary/substitute and support marks; the label).
    void ComponerPresentador(bool p_booEjemplarAdministracion);
    void ComponerDeclaraciones(bool p_booEjemplarAdministracion, int32_t p_lngDeclaracion);
    void ComponerEtiquetas(bool p_booExistePresentador, common::Coleccion& p_colEtiqueta);
    // Appends the trimmed word and one blank; a blank word changes nothing.
    static void AnadirPalabra(QString& p_strTexto, const QString& p_strPalabra);

    // The run's print engine (created by booIniciarProcesadorImpresion)
    // and the PDF document of a PDF run.
    std::unique_ptr<printengine::ClsProcesadorImpresion> objProcesadorImpresion;
    std::unique_ptr<printengine::clsDocPDF> objDocPDF;
    // The removable-unit data file (created empty with the presentation,
    // deleted by Terminar).
    QString strFicheroDisco;
    int32_t lngNumUnidades() const { return m_lngNumUnidades; }

    // Breaks every back-reference; safe to call twice.
    void Terminar();

    // A finding written directly with record number 0 and the presentation's
    // reference.
    bool booAnotarDirecto(const QString& p_strCodigo, const QString& p_strTipo = QStringLiteral("GRV"));

private:
    int m_intSimbolosPedidos = -1;
    int m_intInternet = -1;
    std::map<QString, FuncionesEspecialesObjetos::PlantillaObjeto> m_colPlantillas;
    // The keys the recipient list prints (read on the first line: -1 not
    // read yet, 0 none found) and the last line's value under each.
    int m_intClavesLista = -1;
    QStringList m_colClavesLista;
    QList<QVariant> m_colUltimosValores;
    // An Internet run (the Internet file's name given).
    bool booInternet();
    class Reglas;
    int32_t m_lngNumRegDeclaracion = 0;
    int32_t m_lngNumUnidades = 0;
    QString strIdioma() const;
    QString strMensajeMEN(const QString& p_strCodigo) const;
    QString strMensaje996(const QString& p_strTipo) const;
    std::unique_ptr<Reglas> m_objReglas;
};

} // namespace kwp180
