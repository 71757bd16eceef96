/*
 * Carries the restore's data to the report window and brings the user's answer back. InformeCopia
 * builds a fresh caller object for each question, copies the paths, language and titles into it,
 * registers the queries and opens the window modally. The answer is read once the window has
 * closed, and it stays a refusal unless the user accepted.
 */
#include "backup/ClsLLamarInforme.h"

#include "backup/F_INFORME_CS.h"
#include "common/RunTimeError.h"
#include "platform/UiService.h"

#include <QApplication>

namespace backup {

bool ClsLLamarInforme::booAgregarConsultas(const QString& p_strNombreConsultas)
{
    // Key and value are the same name: the window looks a query up by key and takes the query's
    // name from the value.
    if (m_colConsultas.add(p_strNombreConsultas, p_strNombreConsultas)) return true;
    platform::msgBox(common::runTimeErrorText(common::rterr::DuplicateKey), platform::MsgButtons::Ok,
                     platform::MsgIcon::Information, QStringLiteral("Agregar Consultas"));
    return false;
}

void ClsLLamarInforme::MostrarFormularioInforme()
{
    common::StepTrap trap(QStringLiteral("Mostrar Formulario Imforme"));
    trap.step([&] {
        QWidget* padre = qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::activeWindow() : nullptr;
        F_INFORME_CS f(padre);
        f.strBDE = strBDE;
        f.strBDL = strBDL;
        f.strConfiguracion = strConfiguracion;
        f.strRutaCs = strRutaCs;
        f.strBDPlantilla = strBDPlantilla;
        f.strIdioma(strIdioma);
        f.colConsultas = m_colConsultas;
        f.strTituloListaElementos = strTituloListaElementos;
        f.strTituloNumElementos = strTituloNumElementos;
        f.exec();
        // Not reached when the step fails earlier; a fresh object then keeps its false, the same
        // as a refusal.
        booAceptar = f.booAceptar;
    });
}

bool InformeCopia::booAceptar(const DatosInforme& p_datos)
{
    ClsLLamarInforme informe;
    informe.strBDL = p_datos.strBDL;
    informe.strConfiguracion = p_datos.strConfiguracion;
    informe.strRutaCs = p_datos.strRutaCs;
    informe.strIdioma = p_datos.strIdioma;
    informe.strBDE = p_datos.strBDE;
    informe.strBDPlantilla = p_datos.strBDPlantilla;
    for (const QString& c : p_datos.colConsultas) informe.booAgregarConsultas(c);
    informe.strTituloListaElementos = p_datos.strTituloListaElementos;
    informe.strTituloNumElementos = p_datos.strTituloNumElementos;
    informe.MostrarFormularioInforme();
    return informe.booAceptar;
}

} // namespace backup
