#include "shell/EnlacesMenu.h"

#include "shell/Contexto.h"
#include "shell/Mdi.h"
#include "shell/ModuloEscritos.h"

#include "declarants/F_DECLARANTE_LISTA.h"
#include "declarants/F_PRESENTADOR.h"
#include "presentation/ClsPresentacion.h"
#include "queries/F_CONSULTA_PER.h"
#include "recipients/F_PERCEPTOR_LISTA.h"
#include "records/ImportarDatos.h"
#include "records/clsDeclarante.h"
#include "returns115/EnlacesPresentacion.h"
#include "returns115/F_DECLARACION_LISTA.h"
#include "returns115/F_M10I.h"
#include "recipients/F_PERCEPTOR.h"
#include "submission/clsGesPresentacion.h"
#include "updates/clsGesActualiz.h"
#include "updates/clsGesParamApp.h"
#include "viewer/clsVisor.h"

#include "platform/Folders.h"
#include "platform/Memory.h"
#include "shell/TRV180_MAIN.h"

#include "backup/clsGestorCopiaSeguridad.h"
#include "common/BFG_FIC.h"

#include <QCoreApplication>

namespace shell {

// One entry per screen or component; fill an entry when its screen lands
// (include its header above and build the screen in the lambda). Entries
// left empty keep their menu entry disabled.
EnlacesMenu enlacesPorDefecto()
{
    EnlacesMenu e;
    e.buscarActualizaciones = [](Contexto& ctx, const QString& idioma, bool& terminar, bool& copia) {
        int32_t mayor = 0, menor = 0, revision = 0;
        TRV180_MAIN::VersionPrograma(mayor, menor, revision);
        updates::clsGesActualiz().GestionarActualizaciones(revision > 0, idioma, ctx.strFicheroINI, mayor, menor,
                                                           revision, ctx.strCarpetaTrabajo, terminar, copia);
    };
    e.parametros = [](Contexto& ctx, const QString& idioma) {
        int32_t mayor = 0, menor = 0, revision = 0;
        TRV180_MAIN::VersionPrograma(mayor, menor, revision);
        const bool akv = true;
        updates::clsGesParamApp().Gestionar(
            idioma, ctx.strFicheroINI, BFG_FIC::strComponerRuta(ctx.strCarpetaTrabajo, QStringLiteral("TRV180W15.MDB")),
            BFG_FIC::strComponerRuta(ctx.strCarpetaTrabajo, QStringLiteral("TRV180N15.MDB")),
            QCoreApplication::applicationFilePath(), mayor, menor, revision, akv);
    };
    e.nuevoDeclarante = [](Contexto& ctx, common::Coleccion& datos) {
        return records::clsDeclarante(ctx).booNUEVO(datos);
    };
    e.listaDeclarantes = [](Contexto& ctx, const common::ColeccionPtr& dec, bool sel,
                            const QString& idioma) -> QWidget* {
        auto* f = new declarants::F_DECLARANTE_LISTA(ctx);
        f->strIdioma = idioma;
        if (dec) {
            f->colDatos.add(QVariant::fromValue(dec), QStringLiteral("DECLARANTE"));
            const QVariant* nif = dec->find(QStringLiteral("NIF"));
            f->strNif = nif ? nif->toString() : QString();
        }
        f->booSeleccionar = sel;
        return f;
    };
    e.presentador = [](Contexto& ctx, QWidget* padre, const common::ColeccionPtr& registro, const QString& idioma) {
        declarants::F_PRESENTADOR f(ctx, padre);
        f.strIdioma = idioma;
        f.colDatos.add(QVariant::fromValue(registro), QStringLiteral("PRESENTADOR"));
        f.exec();
    };
    e.listaPerceptores = [](Contexto& ctx, const common::ColeccionPtr& dec, const common::ColeccionPtr& perc,
                            const QString& idioma) -> QWidget* {
        // Shown in the main window's frame, not on its own first.
        return recipients::ListaPerceptores(ctx, dec, perc, idioma, nullptr, false);
    };
    e.listaDeclaraciones = [](Contexto& ctx, const common::ColeccionPtr& dec, const common::ColeccionPtr& decl180,
                              const QString& idioma) -> QWidget* {
        auto* f = new returns115::F_DECLARACION_LISTA(ctx);
        f->setAttribute(Qt::WA_DeleteOnClose, true);
        f->strIdioma = idioma;
        if (dec) f->colDatos.add(QVariant::fromValue(dec), QStringLiteral("DECLARANTE"));
        if (decl180) f->colDatos.add(QVariant::fromValue(decl180), QStringLiteral("DEC_180"));
        return f;
    };
    e.presentacion = [](Contexto& ctx, const PeticionPresentacion& p) {
        {
            presentation::ClsPresentacion presentacion(ctx);
            submission::clsGesPresentacion gestor;
            presentacion.strIdioma = p.strIdioma;
            gestor.strIdioma(p.strIdioma);
            gestor.strModelo = p.strModelo;
            gestor.strBD = p.strBD;
            gestor.strCaption = p.strCaption;
            gestor.strConsulta = p.strConsulta;
            gestor.strFicConfiguracion = p.strFicConfiguracion;
            // The whole-database exclusivity is the window's; the manager opens shared.
            gestor.booExclusivo = false;
            presentacion.booModelo115 = p.booModelo115;
            gestor.objPresentacion = &presentacion;
            if (gestor.booCargarConfiguracion(p.strBDLectura)) gestor.booMostrarPantallaSeleccion();
            gestor.Cerrar();
        }
        // What the checks and the data file held goes back with the run,
        // once its objects are gone.
        platform::returnFreeMemory();
    };
    e.importarDatos = [](Contexto& ctx, const QString& idioma) { records::ImportarDatos(ctx, idioma); };
    e.hacerCopia = [](Contexto&, const PeticionCopia& p, QString& ruta, bool& cancelado) {
        backup::clsGestorCopiaSeguridad gestor;
        gestor.strIdioma = p.strIdioma;
        gestor.strClave = p.strClave;
        gestor.strModelo = p.strModelo;
        gestor.intEjercicio = p.intEjercicio;
        gestor.strCarpetaTrabajo = p.strCarpetaTrabajo;
        gestor.strCarpetaSeleccionArchivos = p.strCarpetaSeleccionArchivos;
        bool ok = true;
        for (const QString& f : p.colFicheros) ok = ok && gestor.booAgregarFichero(QString(), f);
        return ok && gestor.booSalvar(ruta, cancelado);
    };
    e.recuperarCopia = [](Contexto&, const PeticionRestaurar& p, bool& cancelado) {
        bool ok = false;
        {
            backup::clsGestorCopiaSeguridad gestor;
            gestor.strIdioma = p.strIdioma;
            gestor.strClave = p.strClave;
            gestor.strCarpetaTrabajo = p.strCarpetaTrabajo;
            gestor.strCarpetaSeleccionArchivos = p.strCarpetaSeleccionArchivos;
            gestor.strBDLectura = p.strBDLectura;
            gestor.strFIni = p.strFIni;
            gestor.colConsultas = p.colConsultas;
            gestor.strBDPlantilla = p.strBDPlantilla;
            if (p.objConversorBD) gestor.objConversorBD = p.objConversorBD;
            for (const QString& f : p.colFicheros) gestor.booAgregarFichero(QString(), f);
            ok = gestor.booRestaurar(cancelado, true);
        }
        // The unpacking, the checks and the carrying of every row over took
        // pages the engine freed into the heap: they go back with the run.
        platform::returnFreeMemory();
        return ok;
    };
    e.visor = [](Contexto& ctx, const QString& idioma) {
        viewer::clsVisor visor;
        // The last file shown is the user's: kept with the program's state,
        // never in the program folder.
        visor.strFicheroConfiguracion = platform::joinPath(platform::stateFolder(), QStringLiteral("VISOR.INI"));
        visor.strIdioma = idioma;
        visor.strBDL = platform::joinPath(platform::programFolder(), QStringLiteral("TRV180R15.MDB"));
        visor.strTablaFormatoEntrada = QStringLiteral("MI_FORMATO_ENTRADA");
        visor.strMascaraFicDisquete = QStringLiteral("*.*");
        visor.strMascaraFicInternet = QStringLiteral("*.180");
        visor.strCarpetaInicial = ctx.strCarpetaTrabajo;
        if (visor.booInicializar()) visor.Mostrar();
    };
    e.consultas = [](Contexto& ctx, const QString& idioma, const QString& bdLectura, const QString& bdEscritura) {
        queries::MostrarConsultaPerceptores(ctx, idioma, bdLectura, bdEscritura);
    };
    // The letters run in the attached-documents module's own program, waited for.
    e.escrito = [](Contexto& ctx, const QString& documento, const QString& idioma) {
        AbrirModuloEscritos(ctx, documento, idioma);
    };
    return e;
}

void EnlazarVentanaPrincipal(Mdi* p_Mdi)
{
    // The recipient list goes back to the declarant list through the window.
    recipients::AccionesListaPerceptores acciones;
    if (p_Mdi) {
        acciones.ListaDeclarantes = [p_Mdi](const common::ColeccionPtr& dec, bool seleccionar) {
            p_Mdi->ListaDeclarantes(dec, seleccionar);
        };
        // The recipient screen's 10-I command opens the certificate screen.
        recipients::EstablecerAbridorCertificado10I(
            [p_Mdi](recipients::F_PERCEPTOR& f, int32_t ejercicio, bool alta) {
                returns115::AbrirCertificado10I(p_Mdi->contexto(), f, ejercicio, alta);
            });
        // The 10-I batch of the chosen recipients goes to the 10-I run.
        acciones.Certificados10I = [p_Mdi](common::Coleccion perceptores, const QString& idioma) {
            returns115::Certificados10I(p_Mdi->contexto(), std::move(perceptores), idioma);
        };
        // The 10-I printing of the certificate screen and of that batch.
        returns115::EstablecerPresentacionM10I([](presentation::ClsPresentacion& p, common::Coleccion& datos,
                                                  const QString& tipo, bool& refrescar) {
            return p.booRealizarPresentacionM10I(datos, tipo, refrescar);
        });
        // The print and Internet commands of a form-115 return's own screen.
        returns115::EstablecerPresentacion115([](presentation::ClsPresentacion& p, common::Coleccion& datos,
                                                 const QString& tipo, bool& refrescar) {
            return p.booRealizarPresentacion115(datos, tipo, refrescar, nullptr);
        });
    } else {
        returns115::EstablecerPresentacionM10I({});
        returns115::EstablecerPresentacion115({});
        recipients::EstablecerAbridorCertificado10I({});
    }
    recipients::EstablecerAccionesListaPerceptores(acciones);
}

EnlacesMenu& enlacesMenu()
{
    static EnlacesMenu enlaces = enlacesPorDefecto();
    return enlaces;
}

} // namespace shell
