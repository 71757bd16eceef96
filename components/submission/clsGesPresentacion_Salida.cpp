// The manager's output side: it owns the options dialog and the two
// progress windows, and hands the client's calls on to the output
// functions (file names, print-module run, file window, printer chooser,
// online-service prompt).

#include "submission/clsGesPresentacion.h"

#include "submission/F_AVANCE.h"
#include "submission/F_IMPRESORA.h"
#include "submission/F_IMP_BASICA.h"
#include "submission/F_SELECCION.h"
#include "submission/F_TERRAPAGO.h"
#include "submission/NombresFichero.h"
#include "submission/frmProgreso.h"

#include "common/RunTimeError.h"
#include "common/clsGesMSG.h"

namespace submission {

void clsGesPresentacion::CrearVentanasSalida() {
    common::StepTrap trap = common::StepTrap::silent();
    trap.step([&] { frmImpresora = std::make_unique<F_IMPRESORA>(); });
    trap.step([&] { frmAvance = std::make_unique<F_AVANCE>(); });
    trap.step([&] { frmProgreso = std::make_unique<submission::frmProgreso>(); });
}

void clsGesPresentacion::LiberarVentanasSalida() {
    common::StepTrap trap = common::StepTrap::silent();
    trap.step([&] { frmImpresora.reset(); });
    trap.step([&] { frmAvance.reset(); });
    trap.step([&] { frmProgreso.reset(); });
}

void clsGesPresentacion::MostrarFormularioImpresion() {
    if (frmImpresora) submission::MostrarFormularioImpresion(*frmImpresora);
}

void clsGesPresentacion::MostrarFormularioAvance() {
    if (frmAvance) submission::MostrarFormularioAvance(*frmAvance, objGestorMensajes.get());
}

void clsGesPresentacion::MostrarFormularioProgreso() {
    if (frmProgreso) submission::MostrarFormularioProgreso(*frmProgreso, objGestorMensajes.get());
}

QString clsGesPresentacion::strNombreFicheroInternet(int16_t p_intEjercicio, const QString& p_strPeriodicidad,
                                                     int16_t p_intNumeroPeriodo, int32_t p_lngNumDeclaraciones,
                                                     const QString& p_strNif, const QString& p_strModelo,
                                                     const QString& p_strRuta) {
    return submission::strNombreFicheroInternet(p_intEjercicio, p_strPeriodicidad, p_intNumeroPeriodo,
                                                p_lngNumDeclaraciones, p_strNif, p_strModelo, p_strRuta);
}

QString clsGesPresentacion::strNombreFicheroPDF(int16_t p_intEjercicio, const QString& p_strPeriodicidad,
                                                int16_t p_intNumeroPeriodo, int32_t p_lngNumDeclaraciones,
                                                const QString& p_strNif, const QString& p_strModelo,
                                                const QString& p_strRuta, bool p_booImpColectiva,
                                                const QString& p_strPrefijo) {
    return submission::strNombreFicheroPDF(p_intEjercicio, p_strPeriodicidad, p_intNumeroPeriodo,
                                           p_lngNumDeclaraciones, p_strNif, p_strModelo, p_strRuta, p_booImpColectiva,
                                           p_strPrefijo);
}

ResultadoModulo clsGesPresentacion::booLlamarModuloImpresion(const QString& p_strPrograma,
                                                             const QStringList& p_colArgumentos,
                                                             const QString& p_strFicheroErrores) {
    return submission::booLlamarModuloImpresion(p_strPrograma, p_colArgumentos, p_strFicheroErrores);
}

void clsGesPresentacion::booMostrarFichero(const QString& p_strFichero) {
    submission::booMostrarFichero(p_strFichero, strIdioma());
}

void clsGesPresentacion::booActivarFormularioSeleccion() { ActivarFormularioSeleccion(); }

void clsGesPresentacion::ActivarFormularioSeleccion() {
    common::StepTrap::silent().step([&] {
        if (!frmSeleccion) return;
        frmSeleccion->show();
        frmSeleccion->activateWindow();
    });
}

bool clsGesPresentacion::booMostrarConexionTerraPago() {
    return submission::booMostrarConexionTerraPago(m_strIdioma, strTerraPagoPregunta, strTerraPagoCheck,
                                                   strTerraPagoAviso, strFicConfiguracion);
}

bool clsGesPresentacion::booElegirImpresora(QString& p_strTitulo, QString& p_strPrinter, int32_t& p_lngCopias) {
    return submission::booElegirImpresora(m_strIdioma, p_strTitulo, p_strPrinter, p_lngCopias);
}

} // namespace submission
