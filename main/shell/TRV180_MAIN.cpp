/*
 * Starts the program and holds the lookups its screens share. Main fills the Contexto step by
 * step: installation, backup program, pending tasks, update search, network access, databases, and
 * then the managers loaded from those databases. Later steps dereference what earlier ones
 * created, so their order matters, and a single failure flag keeps them from running on missing
 * objects. A failed start ends in LiberarGestores, a good one in the main window. The remaining
 * functions search the lists that booCargarListas left in the Contexto and report failures in
 * message boxes.
 */
#include "shell/TRV180_MAIN.h"

#include "shell/ClsConfInstalacion.h"
#include "backup/ClsConversionBD.h"
#include "backup/FicherosCopia.h"
#include "shell/Contexto.h"
#include "shell/Mdi.h"
#include "shell/clsObtenerBdAnterior.h"
#include "shell/clsGestorRed.h"
#include "shell/clsInstalacion.h"
#include "shell/clsProcesadorTareas.h"

#include "common/BFG_ConfigRegional.h"
#include "common/BFG_FIC.h"
#include "common/BFG_FINI.h"
#include "common/B_Utilidades_Comun.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "data/clsGestorConexSQL.h"
#include "data/MotorDatos.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "formats/clsProcesadorFicheros.h"
#include "import/clsGestorMarImpTRV.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include "platform/FileWriting.h"
#include "platform/Folders.h"
#include "platform/QtUi.h"
#include "platform/SqlFileLayer.h"
#include "platform/TemporaryFiles.h"
#include "platform/UiService.h"
#include "rules/Hallazgos.h"
#include "rules/clsGesVal115.h"
#include "rules/clsGesVal180.h"
#include "screens/F_INICIO.h"
#include "screens/clsGestorPantallas.h"
#include "updates/clsGesActualiz.h"

#include <QCoreApplication>

#include <functional>

namespace shell::TRV180_MAIN {

namespace {

const char* const kTitulo = "Zelvorako Foru Kontzelua";
const char* const kINI = "TRV180_2015.INI";
constexpr int32_t kEjercicio = 2015;
// Model 115 is opened with its own year, one later than the year used for the other databases.
constexpr int32_t kEjercicio115 = 2016;

// The program folder holds the reading databases and the files shipped with the program; the
// user's own data is looked for in the work folder instead.
QString strPrograma(const QString& nombre) { return BFG_FIC::strComponerRuta(platform::programFolder(), nombre); }

// The backup program: ours ships without an extension.
QString strProgramaAKV() { return strPrograma(QStringLiteral("AKV")); }

} // namespace

QString strCarpetaINI() { return platform::stateFolder(); }

// Main and booAKV read and write their settings in this one file, and its path also goes to the
// installation and the update search.
QString strFicheroINIPrograma() { return BFG_FIC::strComponerRuta(strCarpetaINI(), QString::fromLatin1(kINI)); }

QString strNombreAplicacion() { return QStringLiteral("Vezuzudoduz u dazazavi r evavov"); }

// The years are written out here, apart from kEjercicio and kEjercicio115, so a change of year has
// to touch both places.
QString strTextoEjercicio() { return QStringLiteral("2015") + QStringLiteral("-") + QStringLiteral("2016"); }

// Missing or non-numeric parts count as 0: "15.2" gives 15, 2 and 0. Main passes "revision above
// 0" to the update search as a flag, so the third part changes behaviour and is more than a label.
void VersionPrograma(int32_t& p_lngMayor, int32_t& p_lngMenor, int32_t& p_lngRevision)
{
    const QStringList partes = QCoreApplication::applicationVersion().split(QLatin1Char('.'));
    auto numero = [&](int i) { return i < partes.size() ? partes.at(i).trimmed().toInt() : 0; };
    p_lngMayor = numero(0);
    p_lngMenor = numero(1);
    p_lngRevision = numero(2);
}

// Returns true once the main window is shown, and false after the user has been told of the
// failure. The managers stay in the Contexto after a successful start, because the screens go on
// using them.
bool Main(Contexto& ctx)
{
    bool booFallo = false;
    // One failure flag: each step runs only while it is clear; an untrapped
    // failure shows its description titled "Main" and sets it.
    auto paso = [&](const std::function<bool()>& f) {
        try {
            // A step that answers false sets the flag without a message of its own; only an
            // exception is shown here. Steps that return false therefore explain themselves first
            // or leave it to the closing message.
            if (!f()) booFallo = true;
        } catch (...) {
            platform::msgBox(common::errorTextOf(std::current_exception()), platform::MsgButtons::Ok,
                             platform::MsgIcon::Information, QStringLiteral("Main"));
            booFallo = true;
        }
    };
    auto pasoSiNoFallo = [&](const std::function<bool()>& f) {
        // The flag is read when the step is reached, so after the first failure the later steps
        // are passed over without being called.
        if (!booFallo) paso(f);
    };

    // The language is read straight from the INI file, with "C" as default, because the messages
    // of the next checks need it long before any manager is loaded.
    const QString carpeta = strCarpetaINI();
    ctx.strFicheroINI = strFicheroINIPrograma();
    const QString strIdioma = B_Utilidades_Comun::str_LeerINI(carpeta, QString::fromLatin1(kINI), QStringLiteral("Opciones"),
                                                              QStringLiteral("Idioma"), QStringLiteral("C"));
    BFG_ConfigRegional::ComprobarConfiguracionRegional();

    // Without /proc no database can be looked at safely, nor its holder
    // named: told as such, rather than as a database that cannot be opened.
    if (!platform::sql::filelayer::procMounted()) {
        // Both texts are written out here because the message manager is loaded from a database,
        // and none can be opened yet. "C" selects Spanish and any other language code Basque.
        platform::msgBox(
            strIdioma == QLatin1String("C")
                ? QString::fromUtf8("El programa necesita el sistema de ficheros /proc, que no está montado en este "
                                    "sistema: sin él no puede mirar sus bases de datos sin soltar los cerrojos que "
                                    "las protegen, ni saber quién las está usando. Pida al administrador que lo monte "
                                    "(mount -t proc proc /proc) y vuelva a iniciar el programa. No se ha cambiado "
                                    "nada.")
                : QString::fromUtf8("Programak /proc fitxategi-sistema behar du, eta ez dago muntatuta sistema "
                                    "honetan: hura gabe ezin ditu bere datu-baseak begiratu haiek babesten dituzten "
                                    "giltzarrapoak askatu gabe, ezta nork erabiltzen dituen jakin ere. Eskatu "
                                    "administratzaileari muntatzeko (mount -t proc proc /proc) eta abiarazi berriro "
                                    "programa. Ez da ezer aldatu."),
            platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, QString::fromUtf8(kTitulo));
        // Nothing has been created in the Contexto at this point, so there is nothing to release.
        return false;
    }

    paso([&] {
        ctx.objConversionBD = std::make_unique<ClsConversionBD>();
        // The flag of each pair is passed on to booAgregarTabla: true for the tables of records,
        // false for the lists and the "T_" tables.
        const std::pair<const char*, bool> tablas[] = {
            {"PERSONAS", true},         {"PRESENTADOR", true},       {"DECLARANTE", true},
            {"PERCEPTOR", true},        {"DECLARACION_115", true},   {"M10I", true},
            {"MARCAS_IMPORTACION", true}, {"DA_PERSONAS", true},     {"DA_RECTIFICACION", true},
            {"DA_RECURSO", true},       {"DA_REQUERIMIENTO", true},  {"LISTA_PERIODOS", false},
            {"T_DESTINOS", false},      {"T_MODALIDAD", false},      {"T_VERSION", false},
            {"DA_LISTA_PERIODOS", false}};
        for (const auto& [tabla, traspasar] : tablas) ctx.objConversionBD->booAgregarTabla(QString::fromLatin1(tabla), traspasar);
        return true;
    });

    // Both answers are kept outside the step because they decide much later whether last year's
    // data is offered.
    bool booPrimeraVez = false;
    bool booPrimerPuesto = false;
    // This step is run with paso, so it is tried even if registering the tables has just failed.
    paso([&] {
        ClsConfInstalacion conf;
        conf.strBDVacia = QStringLiteral("TRV180W15VB.MDB");
        // A plain pointer: the Contexto keeps ownership, and conf is gone when the step ends.
        conf.clsConverBD = ctx.objConversionBD.get();
        conf.dialogos = ctx.dialogosInstalacion;
        conf.AgregarArchivosRed(strPrograma(QStringLiteral("TRV180W15.MDB")), QStringLiteral("BD_ESCRITURA"));
        conf.AgregarArchivosRed(strPrograma(QStringLiteral("TRV180N15.MDB")), QString());
        conf.StrFicheroINI = ctx.strFicheroINI;
        // The answer is held back until the other results have been copied out, since conf does
        // not outlive the step. The work folder is therefore set even when the installation
        // reports failure.
        const bool ok = conf.booCompletarInstalacion();
        booPrimeraVez = conf.booPrimeraVez();
        booPrimerPuesto = conf.booPrimerPuesto();
        ctx.strCarpetaTrabajo = conf.strCarpetaTrabajo();
        return ok;
    });

    // Needs the work folder set by the installation step, and comes before this start-up opens any
    // of its databases.
    pasoSiNoFallo([&] { return booAKV(ctx); });
    pasoSiNoFallo([&] {
        return clsInstalacion(ctx.strCarpetaTrabajo).booCompletarInstalacion(carpeta, QString::fromLatin1(kINI));
    });

    // Always created; loaded only further on.
    ctx.objGestorPantallas = std::make_unique<screens::clsGestorPantallas>();

    // Declared outside the steps so that the window stays open through all of them. It may remain
    // null, which is why each use checks it first.
    std::unique_ptr<screens::F_INICIO> inicio;
    pasoSiNoFallo([&] {
        ctx.objGestorPantallas->ObtenerPantallaInicio(inicio);
        if (inicio) {
            inicio->strAplicacion = strNombreAplicacion() + QStringLiteral("\r\n\r\n") + QStringLiteral("Modelo 180-115")
                                    + QStringLiteral("\r\n");
            inicio->strEjercicio = strTextoEjercicio();
            inicio->show();
        }
        return true;
    });
    auto mensaje = [&](const QString& texto) {
        // After a failure the text is left alone, so the window goes on showing the last stage
        // announced before it.
        if (inicio && !booFallo) inicio->strMensaje(texto);
    };

    mensaje(QStringLiteral("Procesando Tareas"));
    // Pending tasks are processed before the databases are opened below, so they find none of them
    // held by this start-up.
    pasoSiNoFallo([&] {
        clsProcesadorTareas tareas(ctx.strCarpetaTrabajo);
        tareas.TRV_ProcesarTareasPendientes();
        return true;
    });

    // The automatic update search: it never stops the start-up, and its
    // answer waits for the main window.
    bool booNuevaVersion = false;
    // Kept until the main window exists; both answers are handed to it just before it is shown.
    QString strMensajeVersion;
    mensaje(QStringLiteral("Buscando Actualizaciones"));
    pasoSiNoFallo([&] {
        // The same version numbers go to the search twice: as the three parts to compare and as
        // the flag for a revision above 0.
        int32_t mayor = 0, menor = 0, revision = 0;
        VersionPrograma(mayor, menor, revision);
        updates::clsGesActualiz().ComprobarActualizaciones(revision > 0, strIdioma, ctx.strFicheroINI, mayor, menor,
                                                           revision, ctx.strCarpetaTrabajo, booNuevaVersion,
                                                           strMensajeVersion);
        return true;
    });

    mensaje(QStringLiteral("Abriendo el Interfaz de Red"));
    pasoSiNoFallo([&] {
        ctx.objGestorRed = std::make_unique<clsGestorRed>();
        // A link planted where the network mode keeps its files is named,
        // rather than taken for another user's lock.
        auto avisarEnlace = [&] {
            // Answers true when it has shown a message, so that the callers do not add a second
            // one for the same cause.
            const QString enlace = ctx.objGestorRed->strEnlaceEncontrado();
            if (enlace.isEmpty()) return false;
            platform::msgBox(QStringLiteral("No se puede usar '") + enlace
                                 + QStringLiteral("' porque es un enlace simbólico."),
                             platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, QString::fromUtf8(kTitulo));
            return true;
        };
        QString usuarios = BFG_FIC::strComponerRuta(ctx.strCarpetaTrabajo, QStringLiteral("_Usuarios"));
        if (!ctx.objGestorRed->booInicializar(usuarios)) {
            const QString motivo = ctx.objGestorRed->strMotivoCarpetaUsuarios();
            // At most one specific message appears: a link if one was found, otherwise the reason
            // for the folder. With neither, the user sees just the closing message of the
            // start-up.
            if (!avisarEnlace() && !motivo.isEmpty())
                platform::msgBox(QStringLiteral("No se puede usar la carpeta de usuarios de la red '") + usuarios
                                     + QStringLiteral("': ") + motivo + QStringLiteral("."),
                                 platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, QString::fromUtf8(kTitulo));
            return false;
        }
        // Has to be set before the connection attempts that follow; the messages further down also
        // use it to name or look for the file.
        ctx.objGestorRed->strBD_RED = BFG_FIC::strComponerRuta(ctx.strCarpetaTrabajo, QStringLiteral("TRV180N15.MDB"));
        // Scratch copies of the user database that a killed restore or
        // conversion left behind go, while no other copy works here.
        if (ctx.objGestorRed->booActivo() && ctx.objGestorRed->booConectarAccesoExclusivo())
            backup::BorrarRestosTemporales(ctx.strCarpetaTrabajo);
        // The state folder is this user's alone: a writer's unfinished file
        // there is a leftover once its process has ended.
        platform::removeReplacingLeftovers(platform::stateFolder());
        // So are the files a killed presentation or module left in the
        // temporary folder, marked with their ended process.
        platform::removeTemporaryLeftovers();
        // Normal work needs shared access only. The exclusive attempt above serves the cleaning of
        // scratch copies, and its failure just skips that cleaning, since another workstation may
        // well be running.
        if (ctx.objGestorRed->booConectarAccesoCompartido()) return true;
        if (avisarEnlace()) return false;
        // A network database refused for what it is, or for what stands
        // beside it, is told so, with the file and what to do: no one else
        // runs the program.
        if (ctx.objGestorRed->errConexion().kind == platform::sql::ErrorKind::ForeignChange) {
            // When no reason is found for the foreign change, control falls through to the general
            // message below.
            if (const QString motivo = data::motor::strMotivoJunto(ctx.objGestorRed->strBD_RED, true); !motivo.isEmpty()) {
                platform::msgBox(motivo, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                                 QString::fromUtf8(kTitulo));
                return false;
            }
        }
        // A file that exists but could not be connected is reported as held by another user; a
        // file that is not there gets its own text.
        platform::msgBox(BFG_FIC::booExisteFichero(ctx.objGestorRed->strBD_RED)
                             ? QStringLiteral("El programa está bloqueado por otro usuario.")
                             : QStringLiteral("La base de datos de red no existe."),
                         platform::MsgButtons::Ok, platform::MsgIcon::Information, QString::fromUtf8(kTitulo));
        return false;
    });

    // The object is stored in the Contexto before it connects. If the connection fails it stays
    // there unconnected until LiberarGestores, and the failure flag keeps later steps from using
    // it.
    auto abrir = [&](std::unique_ptr<data::clsInterfazAlmacDAO36>& bd, const QString& ruta, bool soloLectura,
                     int32_t ejercicio) {
        bd = std::make_unique<data::clsInterfazAlmacDAO36>();
        return bd->booConectar(ruta, false, soloLectura, ejercicio);
    };
    mensaje(QStringLiteral("Abriendo base de datos de lectura"));
    pasoSiNoFallo([&] { return abrir(ctx.objBDLectura, strPrograma(QStringLiteral("TRV180R15.MDB")), true, kEjercicio); });
    mensaje(QStringLiteral("Abriendo base de datos de lectura"));
    pasoSiNoFallo([&] { return abrir(ctx.objBD10I, strPrograma(QStringLiteral("TRV10IR15.MDB")), true, kEjercicio); });
    mensaje(QStringLiteral("Abriendo base de datos de lectura"));
    pasoSiNoFallo(
        [&] { return abrir(ctx.objBD115, strPrograma(QStringLiteral("MI115/TRV115R16.MDB")), true, kEjercicio115); });
    mensaje(QStringLiteral("Abriendo base de datos de escritura"));
    // The one database of the four opened for writing, and the one taken from the work folder,
    // where the user's data lives.
    pasoSiNoFallo([&] {
        return abrir(ctx.objBDEscritura, BFG_FIC::strComponerRuta(ctx.strCarpetaTrabajo, QStringLiteral("TRV180W15.MDB")),
                     false, kEjercicio);
    });
    // The import-marks table; its answer does not stop the start-up.
    pasoSiNoFallo([&] {
        // objBDEscritura can be dereferenced because this step is skipped when opening it failed.
        // The answer is ignored, but an exception would still count as a failed start.
        importacion::clsGestorMarImpTRV().booComprobarBD(*ctx.objBDEscritura->Dtb());
        return true;
    });

    mensaje(QStringLiteral("Cargando el gestor de mensajes"));
    pasoSiNoFallo([&] {
        // Opens the reading database by its path, whereas the screen and object managers below are
        // given the connection already open.
        ctx.objGestorMensajes = std::make_unique<messages::clsGestorMensajes>();
        return ctx.objGestorMensajes->booInicializar(strPrograma(QStringLiteral("TRV180R15.MDB")), QStringLiteral("CON"),
                                                     QStringLiteral("CON"), kEjercicio);
    });
    mensaje(QStringLiteral("Cargando el gestor de pantallas"));
    // The manager itself was created early for the start window; its definitions have to wait
    // until the reading database is open.
    pasoSiNoFallo([&] { return ctx.objGestorPantallas->booCargarGestorPantallas(*ctx.objBDLectura, kEjercicio); });
    mensaje(QStringLiteral("Cargando el gestor de objetos"));
    pasoSiNoFallo([&] {
        // Shared ownership: both validation managers below receive this same object and may hold
        // it alongside the Contexto.
        ctx.objGestorObjetos = std::make_shared<objects::clsgestorObjetos>();
        return ctx.objGestorObjetos->booCargarGestorObjetos(*ctx.objBDLectura->Dtb(), QStringLiteral("OBJETOS"));
    });
    pasoSiNoFallo([&] {
        // Has to exist before the call, because booCargarListas refuses to work without a
        // collection to fill.
        ctx.colListas = std::make_shared<common::Coleccion>();
        return booCargarListas(ctx);
    });
    mensaje(QStringLiteral("Cargando el gestor de errores"));
    pasoSiNoFallo([&] {
        ctx.objGestorErrores = std::make_shared<messages::clsGestorErrores>();
        // The table names and the database path are set first, as booInicializar itself is given
        // nothing but the year.
        ctx.objGestorErrores->setStrTablaErrores(QStringLiteral("LISTA_ERRORES"));
        ctx.objGestorErrores->setStrTablaMaestroObjetos(QStringLiteral("MAESTRO_OBJETOS"));
        ctx.objGestorErrores->setStrTablaObjetos(QStringLiteral("OBJETOS"));
        ctx.objGestorErrores->setStrBDL(strPrograma(QStringLiteral("TRV180R15.MDB")));
        // Every finding the rules can raise must have its definition.
        return ctx.objGestorErrores->booInicializar(kEjercicio) && rules::booHallazgosDefinidos(*ctx.objGestorErrores);
    });
    mensaje(QStringLiteral("Cargando el gestor de validaciones"));
    pasoSiNoFallo([&] {
        // The names passed here are those of the objects in the definitions, so the object manager
        // and the lists must have been loaded before.
        ctx.objGesVal180 = std::make_unique<rules::clsGesVal180>();
        return ctx.objGesVal180->booInicializar(ctx.objGestorObjetos, ctx.colListas, QStringLiteral("PRESENTADOR"),
                                                QStringLiteral("DECLARANTE"), QStringLiteral("DEC_180"),
                                                QStringLiteral("PERCEPTOR"), QStringLiteral("Titulo"),
                                                QStringLiteral("DEC_10I"));
    });
    mensaje(QStringLiteral("Cargando el gestor de validaciones"));
    pasoSiNoFallo([&] {
        // Works on the same objects and lists as the 180 manager, but is given the declarant and
        // the 115 declaration alone.
        ctx.objGesVal115 = std::make_unique<rules::clsGesVal115>();
        return ctx.objGesVal115->booInicializar(ctx.objGestorObjetos, ctx.colListas, QStringLiteral("DECLARANTE"),
                                                QStringLiteral("DEC_115"));
    });
    mensaje(QStringLiteral("Cargando el gestor de conexiones SQL"));
    pasoSiNoFallo([&] {
        ctx.objGestorConexSQL = std::make_unique<data::clsGestorConexSQL>();
        return ctx.objGestorConexSQL->booCargarConexiones(*ctx.objBDLectura);
    });
    // The layout expected by the loaded connections is compared with the user's database. A
    // mismatch stops the start here, before any screen runs a generated statement on it.
    pasoSiNoFallo([&] {
        common::Coleccion diseno;
        ctx.objGestorConexSQL->DisenoBaseDatos(diseno);
        return ctx.objBDEscritura->booValidarDisenoBaseDatos(diseno).toBool();
    });
    mensaje(QStringLiteral("Cargando el gestor de ficheros"));
    // A plain test is enough because cargar traps failures for itself. Entering with the flag
    // clear also means that the three databases dereferenced below have been opened.
    if (!booFallo) {
        // All three engines are loaded even when one fails.
        auto cargar = [&](std::unique_ptr<formats::clsProcesadorFicheros>& p, data::clsInterfazAlmacDAO36& bd) {
            paso([&] {
                p = std::make_unique<formats::clsProcesadorFicheros>();
                return p->booFormatos_Cargar(*bd.Dtb(), QStringLiteral("MI_FORMATO_ENTRADA"));
            });
        };
        cargar(ctx.objProcesadorFicheros, *ctx.objBDLectura);
        cargar(ctx.objProcesadorFicheros10I, *ctx.objBD10I);
        cargar(ctx.objProcesadorFicheros115, *ctx.objBD115);
    }
    // First run of the first workstation: last year's data, once. Its
    // windows wait for a person, so an unattended run (no desktop UI) skips
    // it unless a test answers them.
    const bool booAtendido =
        ctx.dialogosAnterior.booMostrarBuscar || dynamic_cast<platform::QtUi*>(&platform::ui()) != nullptr;
    // All four conditions are needed. It comes last because by then every manager and database the
    // data may need is loaded, and its outcome does not affect the start.
    if (!booFallo && booPrimeraVez && booPrimerPuesto && booAtendido) RecuperarDatosEjercicioAnterior(ctx, strIdioma);

    // The start window is closed on both paths, so neither the failure message nor the main window
    // appears behind it.
    if (inicio) {
        inicio->Descargar();
        inicio.reset();
    }

    // Closes every failed start that got past the /proc check, whether or not the step that failed
    // has already shown a message.
    if (booFallo) {
        platform::msgBox(QStringLiteral("No se pudo iniciar correctamente la carga de la aplicación '")
                             + strNombreAplicacion() + QStringLiteral("-") + strTextoEjercicio() + QStringLiteral("'."),
                         platform::MsgButtons::Ok, platform::MsgIcon::Critical, QString::fromUtf8(kTitulo));
        LiberarGestores(ctx);
        return false;
    }

    // Written only now, so a first start that fails leaves the entry untouched. A failure to write
    // it is shown, but the flag is no longer looked at and the main window still opens.
    paso([&] {
        B_Utilidades_Comun::str_EscribirINI(carpeta, QString::fromLatin1(kINI), QStringLiteral("Instalacion"),
                                            QStringLiteral("PrimeraVez"), QStringLiteral("N"));
        return true;
    });
    ctx.objMdi = std::make_unique<Mdi>(ctx);
    // The language and the update answer are set before show, so the window has them from its
    // first appearance.
    ctx.objMdi->setStrIdioma(strIdioma);
    ctx.objMdi->booNuevaActualizacion = booNuevaVersion;
    ctx.objMdi->strMensajeActualizacion = strMensajeVersion;
    ctx.objMdi->show();
    return true;
}

// Prepares the INI entries of the backup program and starts it unless it is switched off. Returns
// true when it is switched off, so that this does not count as a failed start.
bool booAKV(Contexto& ctx)
{
    try {
        const QString archivo = BFG_FIC::strComponerRuta(ctx.strCarpetaTrabajo, QStringLiteral("TRV180_2015.AKV"));
        const QString datos = BFG_FIC::strComponerRuta(ctx.strCarpetaTrabajo, QStringLiteral("TRV180W15.MDB"));
        // Both paths are written on each start, even when the program is switched off, so the
        // entries follow the work folder if it changes.
        B_Utilidades_Comun::str_EscribirINI2(ctx.strFicheroINI, QStringLiteral("AKV"), QStringLiteral("ArchivoAKV"), archivo);
        B_Utilidades_Comun::str_EscribirINI2(ctx.strFicheroINI, QStringLiteral("AKV_AGREGAR"), QStringLiteral("Archivo"),
                                             datos);
        // The program runs when the entry is absent, because the default is "S". Only an "N" in
        // capitals turns it off; blanks around it do not matter.
        if (BFG_FINI::StrLeerINI(ctx.strFicheroINI, QStringLiteral("AKV"), QStringLiteral("Activa"), QStringLiteral("S"))
                .trimmed()
            == QLatin1String("N"))
            return true;
        // An argument vector: paths with blanks reach the program whole.
        return B_Utilidades_Comun::booLanzarProceso({strProgramaAKV(), ctx.strFicheroINI}, true);
    } catch (...) {
        platform::msgBox(common::errorTextOf(std::current_exception()) + QStringLiteral("\r\nen TRV180_MAIN.booAKV.\r\n"),
                         platform::MsgButtons::Ok, platform::MsgIcon::Information, QStringLiteral("Error"));
        return false;
    }
}

// Works on a start that stopped halfway, since resetting an empty pointer does nothing, and can be
// called more than once. For the shared objects it gives up the Contexto's share only: they are
// destroyed when the last holder lets go. The main window is not among what it releases.
void LiberarGestores(Contexto& ctx)
{
    ctx.objGestorPantallas.reset();
    ctx.objGestorObjetos.reset();
    ctx.objGestorConexSQL.reset();
    ctx.objBDLectura.reset();
    ctx.objBD10I.reset();
    ctx.objBD115.reset();
    ctx.objBDEscritura.reset();
    ctx.colListas.reset();
    ctx.objGesVal180.reset();
    ctx.objGesVal115.reset();
    ctx.objGestorMensajes.reset();
    ctx.objProcesadorFicheros.reset();
    ctx.objProcesadorFicheros10I.reset();
    ctx.objProcesadorFicheros115.reset();
    ctx.objGestorRed.reset();
    ctx.objGestorErrores.reset();
    ctx.objConversionBD.reset();
}

// Fills the shared collection with one list per name. On failure it returns false without a
// message, and the lists added before the failing one stay in the collection.
bool booCargarListas(Contexto& ctx)
{
    if (!ctx.objBDLectura || !ctx.colListas) return false;
    data::clsInterfazAlmacDAO36& bd = *ctx.objBDLectura;
    common::Coleccion& listas = *ctx.colListas;
    // One row per list, with the fields in nearly the order booAgregarLista takes them: name, key
    // column and whether it is numeric, the text columns for the two languages, sort column and
    // table.
    struct Lista {
        const char* nombre;
        const char* codigo;
        bool numerico;
        const char* cas;
        const char* eus;
        const char* orden;
        const char* tabla;
        bool claveOrden;
    };
    // One table may feed several lists: CODIGOS, PERIODOS, INI_PER and FIN_PER all read
    // LISTA_PERIODOS with different columns. INI_PER and FIN_PER fill the two text places with
    // DIAS and a month column, so their values are not translations of each other.
    static const Lista planas[] = {
        {"SIGLAS", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_SIGLAS", false},
        {"PROVINCIAS", "CODIGO", true, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_PROVINCIAS", false},
        {"MUNICIPIOS", "CONTADOR", true, "TXT_CAS", "TXT_EUS", "CONTADOR", "LISTA_MUNICIPIOS", false},
        {"ERRORES", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_ERRORES", false},
        {"CODIGOS", "ORDEN", false, "CODIGO", "CODIGO", "ORDEN", "LISTA_PERIODOS", false},
        {"PERIODOS", "ORDEN", false, "TXT_CAS", "TXT_EUS", "ORDEN", "LISTA_PERIODOS", false},
        {"INI_PER", "CODIGO", false, "DIAS", "MESINI", "MESINI", "LISTA_PERIODOS", false},
        {"FIN_PER", "CODIGO", false, "DIAS", "MESFIN", "MESFIN", "LISTA_PERIODOS", false},
        {"MESES", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_MESES", false},
        {"MODALIDAD", "CODIGO", true, "DES_CAS", "DES_EUS", "CODIGO", "LISTA_MODALIDAD", false},
        {"TIPO_VIA", "TVIAN", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_TIPO_VIA", true},
        {"SITUACION", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_SITUACION", false},
        {"PROV_SITUACION_2", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_PROV_SIT_INM_2", false},
    };
    try {
        for (const Lista& l : planas)
            if (!bd.booAgregarLista(QString::fromLatin1(l.nombre), QString::fromLatin1(l.codigo), l.numerico,
                                    QString::fromLatin1(l.cas), QString::fromLatin1(l.eus), QString::fromLatin1(l.orden),
                                    QString::fromLatin1(l.tabla), listas, l.claveOrden))
                return false;
        // Loaded apart from the table above because it also needs COD_PROVINCIA, a column the
        // plain lists have no place for.
        return bd.booAgregarLista_Extendida(QStringLiteral("MUNICIPIOS_ESP"), QStringLiteral("COD_MUNICIPIO"), true,
                                            QStringLiteral("TXT_CAS"), QStringLiteral("TXT_EUS"),
                                            QStringLiteral("TXT_CAS"), QStringLiteral("LISTA_MUNICIPIOS_ESP"), listas,
                                            false, QStringLiteral("COD_PROVINCIA"), true);
    } catch (...) {
        return false;
    }
}

// Makes the key under which an item is looked up in a list. A text code is trimmed and put in
// capitals, so " ab " gives "K_AB"; a numeric code is reduced to its value.
QString strClaveLista(const QString& p_strCodigo, bool p_booNumerico)
{
    if (!p_booNumerico) return QStringLiteral("K_") + p_strCodigo.trimmed().toUpper();
    // The code's numeric value (blanks ignored), so "07" and "7" share one
    // key; a code that is no number has no key: "" finds no item, where a
    // key of 0 would find the item coded 0.
    QString texto = p_strCodigo;
    // Blanks inside the number go too: "4 8" is read as 48.
    texto.remove(QLatin1Char(' '));
    const std::optional<double> valor = common::parseNumeric(texto);
    if (!valor) return QString();
    // Up to fifteen significant digits, with no trailing zeros: "007" gives "K_7" and 48020 gives
    // "K_48020".
    return QStringLiteral("K_") + QString::number(*valor, 'g', 15);
}

namespace {

// The reference points into a collection owned by listas, so it is valid only while that entry
// stays there. An entry that is not a list raises a type mismatch instead of passing for an empty
// one.
const common::Coleccion& lista(const common::Coleccion& listas, const QString& nombre)
{
    const common::ColeccionPtr l = listas.item(nombre.trimmed().toUpper()).value<common::ColeccionPtr>();
    if (!l) throw common::RunTimeError(common::rterr::TypeMismatch);
    return *l;
}

QString strTextoItem(const QVariant& v, const QString& idioma)
{
    const common::ColeccionPtr item = v.value<common::ColeccionPtr>();
    if (!item) throw common::RunTimeError(common::rterr::TypeMismatch);
    // "E" selects the Basque text; any other language code gets the Spanish one.
    return item->item(idioma == QLatin1String("E") ? QStringLiteral("DES_EUS") : QStringLiteral("DES_CAS")).toString();
}

// Runs one step; a failure shows its description titled with the task and
// marks the procedure failed, and the next step still runs.
template <typename F>
void paso(bool& ok, const QString& tarea, F&& f)
{
    try {
        f();
    } catch (...) {
        platform::msgBox(common::errorTextOf(std::current_exception()), platform::MsgButtons::Ok,
                         platform::MsgIcon::Information, tarea);
        // The flag only goes from true to false, so one failed step marks the whole procedure
        // however the later ones end.
        ok = false;
    }
}

} // namespace

// Completes what was typed in a box from a list, in three trapped steps: find the list, normalise
// the box's text, search. Finding no match is not a failure: the box keeps its text, trimmed and
// in capitals, and the result is true.
bool booBuscarCampoConFiltro(Contexto& ctx, QObject& p_txt, const QString& p_strLista, const QString& p_strIdioma,
                             int32_t p_lngFiltro)
{
    const QString tarea = QStringLiteral("booBuscarCampoConFiltro");
    bool ok = true;
    // Stays null if the first step fails. The box is still normalised, and the search then raises
    // an error of its own unless the box is empty.
    const common::Coleccion* buscada = nullptr;
    paso(ok, tarea, [&] {
        if (!ctx.colListas) throw common::RunTimeError(91);
        const common::Coleccion& l = lista(*ctx.colListas, p_strLista);
        // A filter other than 0 selects a sublist by its numeric key: filter 48 looks for "K_48".
        // The list named must then hold lists as its items.
        if (p_lngFiltro != 0) {
            const common::ColeccionPtr sub =
                l.item(strClaveLista(QString::number(p_lngFiltro), true)).value<common::ColeccionPtr>();
            if (!sub) throw common::RunTimeError(common::rterr::TypeMismatch);
            // The plain pointer stays usable after sub goes out of scope, because the outer list
            // still holds the sublist.
            buscada = sub.get();
        } else {
            buscada = &l;
        }
    });
    QString texto;
    paso(ok, tarea, [&] {
        texto = p_txt.property("Text").toString().trimmed().toUpper();
        p_txt.setProperty("Text", texto);
    });
    paso(ok, tarea, [&] {
        // An empty box is left empty; without this test the prefix search would accept the first
        // item, since every text begins with an empty one.
        if (texto.isEmpty()) return;
        if (!buscada) throw common::RunTimeError(common::rterr::SubscriptOutOfRange);
        // A code typed in place of a name (a province's "20") becomes the
        // name the box takes: left as it was, the box passed for empty.
        bool numero = false;
        const int codigo = texto.toInt(&numero);
        // 0 and negative numbers are not taken as codes. This also keeps items whose code is not a
        // number from matching, because those convert to 0.
        if (numero && codigo > 0)
            for (int i = 1; i <= buscada->count(); ++i) {
                const common::ColeccionPtr item = buscada->item(i).value<common::ColeccionPtr>();
                const QVariant* c = item ? item->find(QStringLiteral("CODIGO")) : nullptr;
                // Compared as numbers, so a typed "7" finds the code "07". If no code matches, the
                // digits are tried as the beginning of a name below.
                if (!c || c->toString().trimmed().toInt() != codigo) continue;
                p_txt.setProperty("Text", strTextoItem(buscada->item(i), p_strIdioma).trimmed().toUpper());
                return;
            }
        for (int i = 1; i <= buscada->count(); ++i) {
            const QString descripcion = strTextoItem(buscada->item(i), p_strIdioma).trimmed().toUpper();
            // The first description in list order that begins with the text wins. With GIPUZKOA
            // ahead of GIRONA, "GI" becomes GIPUZKOA and "GIR" becomes GIRONA.
            if (descripcion.left(texto.size()) == texto) {
                p_txt.setProperty("Text", descripcion);
                return;
            }
        }
    });
    return ok;
}

bool booBuscarCampo(Contexto& ctx, QObject& p_txt, const QString& p_strLista, const QString& p_strIdioma)
{
    bool ok = true;
    // Filter 0 makes the search run over the list itself and not over one of its sublists.
    paso(ok, QStringLiteral("booBuscarCampo"), [&] { booBuscarCampoConFiltro(ctx, p_txt, p_strLista, p_strIdioma, 0); });
    return ok;
}

// Writes the description only when the code is found; otherwise p_strDescripcion keeps what the
// caller put in it and the result is still true. The caller should therefore set it beforehand if
// it must tell the two cases apart.
bool booBuscarDescripcion(Contexto& ctx, QString& p_strDescripcion, const QString& p_strLista,
                          const QString& p_strIdioma, int32_t p_lngCodigo)
{
    // Code 0 stands for no code, so neither the list nor the description is touched.
    if (p_lngCodigo == 0) return true;
    bool ok = true;
    paso(ok, QStringLiteral("booBuscarDescripcion"), [&] {
        if (!ctx.colListas) throw common::RunTimeError(91);
        const common::Coleccion& l = lista(*ctx.colListas, p_strLista);
        const QString codigo = QString::number(p_lngCodigo);
        for (int i = 1; i <= l.count(); ++i) {
            const common::ColeccionPtr item = l.item(i).value<common::ColeccionPtr>();
            // The codes are compared as text after trimming, so 20 matches a stored " 20 ".
            if (item && item->item(QStringLiteral("CODIGO")).toString().trimmed().toUpper() == codigo) {
                p_strDescripcion = strTextoItem(l.item(i), p_strIdioma).trimmed().toUpper();
                return;
            }
        }
    });
    return ok;
}

// Passes the request on to the screen manager. A missing manager or a failure inside it is shown
// in a box and gives false, so the calling screen never sees an exception.
bool DesHabilitarControl(Contexto& ctx, const QString& p_strObjeto, const QString& p_strPropiedad, QWidget* p_Form,
                         const QString& p_strInterfaz)
{
    bool ok = true;
    paso(ok, QStringLiteral("DesHabilitar Control"), [&] {
        if (!ctx.objGestorPantallas) throw common::RunTimeError(91);
        ctx.objGestorPantallas->DesHabilitar(p_strObjeto, p_strPropiedad, p_Form, p_strInterfaz);
    });
    return ok;
}

} // namespace shell::TRV180_MAIN
