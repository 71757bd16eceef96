#pragma once
// The presentation manager: what a client uses to present the returns of
// one model. It loads its message table and the selection list's
// definition from the model's definition database, the user's saved sort
// order and filter values from an INI file, opens the user database,
// shows the selection screen and waits for it, and owns the dialogs, the
// error tree and the services that a presentation uses.
//
// Client order: set the fields, booCargarConfiguracion, (when it loaded)
// booMostrarPantallaSeleccion, then Cerrar in every case. Cerrar saves the
// personal configuration only when a load succeeded, and only once.

#include "submission/FormaPago.h"
#include "submission/ModuloImpresion.h"
#include "submission/clsCampoConsulta.h"
#include "submission/clsComboConsulta.h"

#include "common/KeyedCollection.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <memory>

class QWidget;

namespace common { class clsGesMSG; }
namespace platform::sql { class Database; }

namespace submission {

class clsArbolErrores;
class iPresentacion;
class F_AVANCE;
class F_AVISOFORMAPAGO;
class F_CAMBIARFP;
class F_IBAN;
class F_IMPRESORA;
class F_SELECCION;
class frmProgreso;

using ColeccionCampos = common::KeyedCollection<std::shared_ptr<clsCampoConsulta>>;
using ColeccionCombos = common::KeyedCollection<std::shared_ptr<clsComboConsulta>>;

class clsGesPresentacion : public iGesFormaPago {
public:
    clsGesPresentacion();
    // Runs Cerrar.
    ~clsGesPresentacion() override;
    clsGesPresentacion(const clsGesPresentacion&) = delete;
    clsGesPresentacion& operator=(const clsGesPresentacion&) = delete;

    // ---- Settings (plain values; nothing happens when they are set) ----
    bool booPosibilidadElegirImpresora = false;
    QString strNombre = QStringLiteral("PRESENTACION");
    QString strIdioma() const override { return m_strIdioma; }
    void strIdioma(const QString& p_strIdioma) { m_strIdioma = p_strIdioma; }
    QString strCaption;
    QString strBD;
    std::unique_ptr<platform::sql::Database> dtbW;
    QString strConsulta;
    bool booExclusivo = false;
    QString strFicConfiguracion;
    iPresentacion* objPresentacion = nullptr;
    bool booHabilitarFormaPago = false;
    bool booHabilitarInternet = true;
    iDatosBanco* objGrabDatosBanco() override { return m_objGrabDatosBanco; }
    void objGrabDatosBanco(iDatosBanco* p_obj) { m_objGrabDatosBanco = p_obj; }
    QString strModelo;
    bool booHabilitarImpDeclaracion = true;

    // ---- The selection list (see clsCampoConsulta, clsComboConsulta) ----
    ColeccionCampos colCampos;
    ColeccionCombos colCombos;
    // Rows of the list: each a QVariant holding a common::ColeccionPtr of
    // texts keyed by the query columns, in the columns' order.
    common::Coleccion colDeclaraciones;
    ColeccionCampos colOrden;

    // ---- Windows and services owned by the manager ----
    std::unique_ptr<F_AVISOFORMAPAGO> frmAvisoCartaPago;
    std::unique_ptr<F_CAMBIARFP> frmCambiarFP;
    std::unique_ptr<F_IBAN> frmIBAN;
    // The selection screen, from booMostrarPantallaSeleccion until Cerrar.
    std::unique_ptr<F_SELECCION> frmSeleccion;
    std::unique_ptr<common::clsGesMSG> objGestorMensajes;
    std::unique_ptr<clsArbolErrores> objArbolErrores;

    // Saves the personal configuration (after a successful load, once) and
    // releases everything. May be called more than once.
    void Cerrar();
    // True once Cerrar has run: the collections and windows are gone.
    bool booCerrado() const { return m_booCerrado; }
    bool booCargarConfiguracion(const QString& p_strBDL);

    // The SELECT of the list: identifiers quoted and checked against the
    // query's columns, every filter value a "?" bound in order with
    // p_parametros. Empty after a failure (reported under "strSQL_SELECT").
    QString strSQL_SELECT(QVariantList& p_parametros);
    // The statement of a filter's entries (its two columns checked); false
    // after a reported failure.
    bool booSentenciaValoresFiltro(const clsComboConsulta& p_combo, QString& p_strSQL);
    void CargarConfiguracionPersonal();
    void GuardarConfiguracionPersonal();
    bool booCargarDeclaraciones();
    bool booMostrarPantallaSeleccion();
    QString strListaOrdenacion() const;
    bool booComprobarCampoComun(const QString& p_strCampo, const common::Coleccion& p_colDeclaraciones);

    // Payment-form windows and messages.
    void MostrarFormularioAvisoCartaPago(QWidget* p_Formulario);
    void MostrarFormularioCambiarFP();
    void MostrarMensajeDomiciliacionCartaPago(int16_t p_intDomi, int16_t p_intCP, bool& p_booCancelado,
                                              QWidget* p_Formulario);
    void MostrarMensajeSinOpcionCambioFP(const QString& p_strMensaje);
    bool booMostrarPantallaIBAN();
    // Prints nothing: the manager keeps no record set of its own for it.
    void ImprimirLista() {}

    // Texts of the online-service prompt, read at load.
    QString strTerraPagoPregunta;
    QString strTerraPagoCheck;
    QString strTerraPagoAviso;

    // ---- Output side ----
    // Output options, file names, print-module run, printer chooser,
    // progress windows and the online-service prompt; implemented in
    // clsGesPresentacion_Salida.cpp over the windows and functions of
    // F_IMPRESORA.h, NombresFichero.h, ModuloImpresion.h, F_IMP_BASICA.h,
    // F_AVANCE.h, frmProgreso.h and F_TERRAPAGO.h.
    std::unique_ptr<F_IMPRESORA> frmImpresora;
    std::unique_ptr<F_AVANCE> frmAvance;
    std::unique_ptr<submission::frmProgreso> frmProgreso;

    void MostrarFormularioImpresion();
    void MostrarFormularioAvance();
    void MostrarFormularioProgreso();
    // Empty text when no free name is left (after a box).
    QString strNombreFicheroInternet(int16_t p_intEjercicio, const QString& p_strPeriodicidad,
                                     int16_t p_intNumeroPeriodo, int32_t p_lngNumDeclaraciones,
                                     const QString& p_strNif, const QString& p_strModelo, const QString& p_strRuta);
    QString strNombreFicheroPDF(int16_t p_intEjercicio, const QString& p_strPeriodicidad, int16_t p_intNumeroPeriodo,
                                int32_t p_lngNumDeclaraciones, const QString& p_strNif, const QString& p_strModelo,
                                const QString& p_strRuta, bool p_booImpColectiva, const QString& p_strPrefijo);
    // Starts the print module with its arguments (never one joined command
    // line) and waits for its end; the result tells how a failed run failed.
    ResultadoModulo booLlamarModuloImpresion(const QString& p_strPrograma, const QStringList& p_colArgumentos,
                                             const QString& p_strFicheroErrores = QString());
    // The module's error file in the file window, in the manager's language.
    void booMostrarFichero(const QString& p_strFichero);
    // Shows the selection screen again after a run (nothing without one).
    void booActivarFormularioSeleccion();
    void ActivarFormularioSeleccion();
    bool booMostrarConexionTerraPago();
    bool booElegirImpresora(QString& p_strTitulo, QString& p_strPrinter, int32_t& p_lngCopias);

private:
    // Creation and release of the output side's windows (constructor and
    // Cerrar call them).
    void CrearVentanasSalida();
    void LiberarVentanasSalida();
    // ---- end of the output side ----

    bool booCargarCampos(platform::sql::Database& p_Dtb);
    bool booCargarCombos(platform::sql::Database& p_Dtb);
    void CargarOrdenacionInicial();
    // The query's columns (upper-cased), read once per load.
    bool booColumnasConsulta(QStringList& p_columnas);
    QString strColumna(const QString& p_strCampoTabla, const QStringList& p_columnas) const;

    QString m_strIdioma = QStringLiteral("C");
    iDatosBanco* m_objGrabDatosBanco = nullptr;
    bool m_booCerrado = false;
    bool m_booGuardarAlCerrar = false;
};

// The default INI of an unconfigured manager: the program folder's
// "KW15_SUBM.INI".
QString strFicConfiguracionPorDefecto();

} // namespace submission
