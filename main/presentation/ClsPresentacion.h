#pragma once
// The main program's side of a presentation of returns: what the selection
// screen calls back (the check of a selection), and what every run shares:
// the output options, the file names it proposes, the marks it leaves on
// the presented returns and the recipients with findings.

#include "submission/iPresentacion.h"

#include "common/KeyedCollection.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace messages { class clsListaErrores; }
namespace shell { struct Contexto; }
namespace submission {
class F_AVISOFORMAPAGO;
class F_CAMBIARFP;
class F_IMPRESORA;
}
class QWidget;

namespace presentation {

struct Ejecucion115;

class ClsPresentacion : public submission::iPresentacion {
public:
    explicit ClsPresentacion(shell::Contexto& p_ctx);
    ~ClsPresentacion() override;
    ClsPresentacion(const ClsPresentacion&) = delete;
    ClsPresentacion& operator=(const ClsPresentacion&) = delete;

    QString strIdioma = QStringLiteral("C");
    bool booTerraPagoMostrado = false;
    bool booModelo115 = false;

    // ---- Selection check ----
    // p_colDatos: the selected rows (items QVariant(ColeccionPtr) of texts
    // keyed by the list's columns), or in screen mode the one form-115
    // return's records under "DECLARANTE", "DEC_115" and "OTROS_115".
    // p_strTipo "P" print or "I" Internet. Findings (messages "VAL" in the
    // object's language) are appended in order; true when none was added
    // and nothing failed.
    bool booValidarSeleccion(common::Coleccion& p_colDatos, QString& p_strTipo, QStringList& p_colErrores) override;
    bool booValidarSeleccion(common::Coleccion& p_colDatos, const QString& p_strTipo, QStringList& p_colErrores,
                             bool p_booPantalla);
    // Whether one return may go without direct debit: its total must not
    // exceed 99,999,999.99. p_lngPosicion is 1-based.
    bool booValidarImporteTotal(bool p_booDomiciliada, const common::Coleccion& p_colDatos, int32_t p_lngNumero,
                                QStringList& p_colErrores, bool p_booPantalla, int32_t p_lngPosicion);
    // The records that the selected declarants bring to a form-180 data
    // file; each declarant counted once.
    int32_t lngNumTotalReg(const common::Coleccion& p_colFilas);

    // ---- Runs ----
    // The form-180 presentation run of the selection screen: options, data
    // file with its validation, print module, marks on the presented
    // returns only after a good run (exit status 0 and an error file that
    // says so), exchange files kept under fixed names. A manager of model
    // "115" gets the form-115 run (booRealizarPresentacion115).
    bool booRealizarPresentacion(common::Coleccion& p_colSeleccion, QString& p_strTipo, bool& p_booRecargar,
                                 submission::clsGesPresentacion& p_objGesPresentacion) override;
    // The 10-I printing: p_strTipo "I" one certificate (its records under
    // "DEC_10I", "DECLARANTE" and "PERCEPTOR"), "C" a batch (one row per
    // recipient, all of one declarant). Without a manager the run makes and
    // closes one of its own. Marks nothing in the stored data; true when
    // the run did not fail (a batch whose every certificate was rejected
    // has not failed). p_booRefresh is always left false. A batch empties
    // p_colDatos once its certificates are written: at 100,000 recipients
    // their rows would wait with the box that ends the run.
    bool booRealizarPresentacionM10I(common::Coleccion& p_colDatos, const QString& p_strTipo, bool& p_booRefresh,
                                     submission::clsGesPresentacion* p_objPresentacion = nullptr);
    // The payment-form button of the selection screen (the main program
    // never enables it): a return with a total to pay gets the change
    // dialog, and an accepted change is stored as the return's bank data.
    // False when cancelled or not stored.
    bool booModificarFormaPago(submission::clsGesPresentacion& p_objGesPresentacion,
                               common::ColeccionPtr p_colFila) override;

    // ---- Form 115 (Presentacion115.cpp) ----
    // The form-115 run. p_colDatos: the selected rows of the list (with
    // p_objGesPresentacion, the selection screen's manager), or, with no
    // manager, the entry screen's stored records "DEC_115" and "DECLARANTE"
    // of one return (the run then uses a manager of its own). True when the
    // module ran and its error file says the run succeeded.
    bool booRealizarPresentacion115(common::Coleccion& p_colDatos, const QString& p_strTipo, bool& p_booRecargar,
                                    submission::clsGesPresentacion* p_objGesPresentacion);
    // Among the rows with a total to pay, those whose declarant pays by
    // direct debit and those that go with a payment letter.
    void CalculoFormaPago(int16_t& p_intDomiciliacion, int16_t& p_intCartaPago, const common::Coleccion& p_colFilas);
    void AsignarAplazamientoDeuda(common::Coleccion& p_colObjetos, const QString& p_strDeuda,
                                  const QString& p_strAplazamiento);
    // The payment-form notice before one return goes to the Internet file,
    // then the ceiling of a payment letter. False when the ceiling is passed
    // or a step failed.
    bool booAvisoDatosBancarios(submission::clsGesPresentacion& p_objGesPresentacion, common::Coleccion& p_colObjetos,
                                bool& p_booCancelado, bool& p_booModificado, QWidget* p_Formulario);
    // The findings of one return under its group "K_<position>".
    void MostrarMensajesError(submission::clsGesPresentacion& p_objGesPresentacion,
                              messages::clsListaErrores& p_objLista, const QString& p_strNif,
                              const QString& p_strNombre, int32_t p_lngNumero, bool p_booGrupoCreado);
    // One return of the run: from a selection row (p_colFila) or from the
    // entry screen's stored records (p_colRegistros).
    bool booPrepararDeclaracion115(Ejecucion115& p_run, const common::Coleccion* p_colFila,
                                   common::Coleccion* p_colRegistros);
    // How the payment-form windows are shown (tests answer them).
    std::function<void(submission::F_AVISOFORMAPAGO&, QWidget*)> fnMostrarAviso;
    std::function<void(submission::F_CAMBIARFP&)> fnMostrarCambiarFP;

    // ---- Output file names ----
    // p_strTipo "INTERNET" or "PDF"; empty when the input is refused (a bad
    // period code, a negative exercise, no model) or no free name is left.
    QString strNombreFicheroSalida(const QString& p_strTipo, int32_t p_intEjercicio, const QString& p_strPeriodo,
                                   int32_t p_lngNumDeclaraciones, const QString& p_strModelo, QString& p_strNif,
                                   bool& p_booImpColectiva);

    // ---- Output options (form 180) ----
    // Gives the dialog its settings and proposed names, shows it and, when
    // accepted, puts the option values into p_colOpciones ("LOC", "FEC",
    // "IMP", "INT", "ADM", "DIA", "MES", "ANIO", "FICNET") and hands back
    // the PDF path and whether to open it. False when cancelled or failed.
    bool booSeleccionImpresora(submission::F_IMPRESORA& p_frmImpresora, const QString& p_strTipo,
                               common::Coleccion& p_colOpciones, QString& p_strNif, int32_t& p_lngNumDeclaraciones,
                               int32_t& p_lngEjercicio, QString& p_strFicheroPDF, bool& p_booAbrirPDF);
    // The same on the options dialog of the run's manager.
    bool booSeleccionImpresora(submission::clsGesPresentacion& p_objGesPresentacion, const QString& p_strTipo,
                               common::Coleccion& p_colOpciones, QString& p_strNif, int32_t& p_lngNumDeclaraciones,
                               int32_t& p_lngEjercicio, QString& p_strFicheroPDF, bool& p_booAbrirPDF);
    // The options step of a form-115 run and of a 10-I run: the values read
    // back (texts as the dialog gives them unless said otherwise).
    struct OpcionesSalida {
        QString strFicheroInternet;  // form 115, mode "I": "FIN"
        QString strImpresora;
        QString strLocalidad;
        QString strFecha;
        QString strPrevisualizar;
        QString strFicheroPDF;
        bool booAbrirPDF = false;
        int16_t intCopiasInteresado = 0;      // form 115 (print mode)
        int16_t intCopiasAdministracion = 0;  // form 115 (print mode)
        int32_t lngCopiasInteresado = 0;      // 10-I: 0 when empty or not a number
        QString strDeuda = QStringLiteral("N");
        QString strAplazamiento = QStringLiteral("N");
        QString strDia, strMes, strAnio;  // signing date parts (print mode)
    };
    // p_booDesdeSeleccion: started from the selection screen (a batch
    // printed from there gets no preview). p_strNif: the one return's
    // declarant, ignored for several returns. False when cancelled or
    // failed (box titled "Realizar Presentacion").
    bool booOpciones115(submission::F_IMPRESORA& p_frmImpresora, const QString& p_strTipo, bool p_booDesdeSeleccion,
                        int32_t p_lngNumDeclaraciones, int32_t p_lngEjercicio, const QString& p_strPeriodo,
                        const QString& p_strNif, OpcionesSalida& p_opciones);
    // p_strNif: the recipient's number, used for one certificate only.
    // p_booLote: the batch road, which never offers the preview (not even
    // for a batch of one).
    bool booOpciones10I(submission::F_IMPRESORA& p_frmImpresora, int32_t p_lngNumCertificados,
                        const QString& p_strNif, OpcionesSalida& p_opciones, bool p_booLote = false);
    // How the dialog is shown (tests answer it without a window).
    std::function<void(submission::F_IMPRESORA&)> fnMostrarImpresora;
    // The signing date "DD/MM/YYYY" as day, month name (the MESES list's
    // text in the object's language) and year; false for any other text.
    bool booPartesFechaFirma(const QString& p_strFecha, int32_t& p_intDia, QString& p_strMes, int32_t& p_intAnio);

    // ---- Parameter file of a form-180 run ----
    // Section [Parametros] from the options list; false when a key could
    // not be written.
    bool EscribirINIParametros(const common::Coleccion& p_colOpciones, const QString& p_strTipo,
                               const QString& p_strFicheroDatos, const QString& p_strFicheroErrores,
                               const QString& p_strFicheroParametros, const QString& p_strFicheroPDF,
                               bool p_booAbrirPDF);

    // ---- Marks ----
    // Stamps date, time and destination on a presented return (form 115:
    // also whether it is paid by direct debit). p_strOrigenDomiciliacion
    // "E" takes the entity from the key record, any other text is the
    // entity itself. A refused statement is reported and gives false.
    bool ActualizarTablasPresentacion(const common::Coleccion& p_colClave, const QString& p_strDestino,
                                      bool p_booModelo115, const QString& p_strOrigenDomiciliacion);
    // Runs p_marcar (the stamps of one run's returns) in one transaction:
    // when any stamp fails, none stays and a box titled p_strTitulo says so.
    bool booMarcarEnUnaTransaccion(const std::function<bool()>& p_marcar, const QString& p_strTitulo);
    // The validation mark of one recipient line, found by its full key: the
    // declarant's tax number and the line's NUM_PERCEPCION. False after a
    // box when the statement failed.
    bool ActualizarMarcaError(const common::Coleccion& p_colPerceptor, const QString& p_strNifDeclarante,
                              const QString& p_strMarca);

protected:
    shell::Contexto& ctx;
    QString strMensaje(int32_t p_lngNumero) const;

    // Working records of a run.
    common::ColeccionPtr colPresentador;
    common::ColeccionPtr colDeclaracion;
    common::ColeccionPtr colOtros;
    common::ColeccionPtr colPerceptores;
    submission::clsGesPresentacion* objGestorPresentacion = nullptr;
};

} // namespace presentation
