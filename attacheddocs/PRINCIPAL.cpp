/*
 * Keeps one process-wide set of managers for the letter being worked on, together with the helpers
 * that run on them. InicializarModulo empties any earlier set and builds the managers one after
 * the other, because the later ones load their definitions from the databases opened first. The
 * accessors hand out references into that set and throw once LiberarModulo has emptied it. The
 * data helpers turn properties of the letter into SQL and back through the object and connection
 * managers, and the window helpers take their texts and controls from the same set.
 */
#include "attacheddocs/PRINCIPAL.h"

#include "attacheddocs/clsEscrito.h"
#include "attacheddocs/clsGestorPeriodos.h"

#include "common/BFG_FOR.h"
#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "data/clsGestorConexSQL.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include "platform/FileWriting.h"
#include "platform/Folders.h"
#include "platform/UiService.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "screens/GestorObjetosSQL.h"
#include "screens/ModControles.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace anexos::PRINCIPAL {

using common::Coleccion;
using common::ColeccionPtr;
using common::RunTimeError;
using common::StepTrap;

namespace {

// A null member means that the module is not started, or that its start stopped before that
// manager. The set is the only owner, so emptying it ends the life of what the accessors have
// handed out.
struct Gestores {
    std::unique_ptr<data::clsInterfazAlmacDAO36> objBDEscritura;
    std::unique_ptr<data::clsInterfazAlmacDAO36> objBDLectura;
    std::unique_ptr<messages::clsGestorMensajes> objGestorMensajes;
    std::unique_ptr<screens::clsGestorPantallas> objGestorPantallas;
    std::unique_ptr<objects::clsgestorObjetos> objGestorObjetos;
    std::unique_ptr<data::clsGestorConexSQL> objGestorConexSQL;
    std::unique_ptr<printengine::ClsProcesadorImpresion> objProcesadorImpresion;
};

Gestores& gestores()
{
    static Gestores g;
    return g;
}

// Turns an absent manager into error 91, which a caller's StepTrap can catch, instead of a null
// dereference. The reference must not be kept beyond the next LiberarModulo or InicializarModulo.
template <typename T>
T& requerido(const std::unique_ptr<T>& p)
{
    if (!p) throw RunTimeError(91);
    return *p;
}

// Held apart from Gestores so that LiberarModulo leaves it alone: once installed, the factory
// serves each later run of the module.
FabricaListaEscritos& fabricaLista()
{
    static FabricaListaEscritos f = nullptr;
    return f;
}

// The same twelve keys that the Asignar methods of clsEscrito write. A key added there has to be
// added here too, or a person given without that field will lack the key instead of holding an
// empty text.
const char* const kClavesPersona[] = {"NIF", "NOM", "VIA", "NUM", "PISO", "CPO", "MUN", "PRO", "TEL", "EMAIL", "ESC", "PTA"};

} // namespace

data::clsInterfazAlmacDAO36& objBDEscritura() { return requerido(gestores().objBDEscritura); }
data::clsInterfazAlmacDAO36& objBDLectura() { return requerido(gestores().objBDLectura); }
messages::clsGestorMensajes& objGestorMensajes() { return requerido(gestores().objGestorMensajes); }
screens::clsGestorPantallas& objGestorPantallas() { return requerido(gestores().objGestorPantallas); }
objects::clsgestorObjetos& objGestorObjetos() { return requerido(gestores().objGestorObjetos); }
data::clsGestorConexSQL& objGestorConexSQL() { return requerido(gestores().objGestorConexSQL); }
printengine::ClsProcesadorImpresion& objProcesadorImpresion() { return requerido(gestores().objProcesadorImpresion); }

// The lookup gives a pointer to the stored pointer, so both the missing entry and the empty one
// are tested before the double dereference.
screens::clsInterfazPantalla& objInterfazPantalla(const QString& p_strNombre)
{
    auto* i = objGestorPantallas().Interfaces().find(p_strNombre);
    if (!i || !*i) throw RunTimeError(common::rterr::ElementNotFound);
    return **i;
}

// The writing database is the first manager that InicializarModulo creates, and it exists before
// its connection is tried. The answer is therefore also true after a start that failed at or after
// that step, until LiberarModulo runs.
bool booModuloCargado()
{
    return gestores().objBDEscritura != nullptr;
}

QString strCarpetaBiblioteca()
{
    // The program lives in "_AN" below the main program's folder; a test
    // or a host that names the program folder names that folder.
    if (!qEnvironmentVariableIsEmpty("ZKQ_PROGRAM_DIR")) return platform::programFolder();
    const QString propia = platform::programFolder();
    // For example, a program folder "/apps/main/_an" gives "/apps/main", as the case of the name
    // does not count, while "/apps/main" is returned unchanged.
    if (QFileInfo(propia).fileName().compare(QLatin1String("_AN"), Qt::CaseInsensitive) == 0)
        return QFileInfo(propia).absolutePath();
    return propia;
}

QString strRutaModulo(const QString& p_strNombre)
{
    return platform::joinPath(platform::joinPath(strCarpetaBiblioteca(), QStringLiteral("_AN")), p_strNombre);
}

// The existing database is returned untouched, since it holds the user's letters; only a missing
// file or a link leads to a copy. The owner's write permission is added after copying because the
// shipped file may be read-only and the copy has to be written to.
QString strBDEscrituraPropia()
{
    const QString destino =
        platform::joinPath(platform::stateFolder(QString::fromLatin1(kNombreBiblioteca)), QStringLiteral("ANW15.MDB"));
    // A link at the name is not the database: the database would be
    // written wherever it points.
    if (QFileInfo::exists(destino) && !QFileInfo(destino).isSymLink()) return destino;
    // Copied beside the name and renamed in one step: a copy cut short never
    // passes for the database, and a link at the name is replaced.
    if (platform::copyFileReplacing(strRutaModulo(QStringLiteral("ANW15.MDB")), destino))
        QFile::setPermissions(destino, QFile::permissions(destino) | QFileDevice::WriteOwner);
    // The path is returned whether or not the copy succeeded; a database that cannot be opened
    // shows up when InicializarModulo connects to it.
    return destino;
}

// Builds the set in order of dependence: both databases, the messages, the three managers loaded
// from the reading database, the print processor and last the letter's periods. On false, whatever
// was already created stays in place, so the caller has to call LiberarModulo, as MostrarEscrito
// does.
bool InicializarModulo(bool p_booPruebas, const QString& p_strDocumento, const QString& p_strIdioma,
                       clsEscrito& p_objEscrito)
{
    StepTrap trap(QStringLiteral("Inicializar"));
    LiberarModulo();  // every letter run builds a fresh set
    Gestores& g = gestores();
    bool fallo = false;
    // Runs a start-up step only while none has failed. A step fails by throwing inside the trap or
    // by answering false, and from then on the remaining ones are skipped, so a step may rely on
    // the results of those before it.
    auto paso = [&](auto&& f) {
        if (fallo) return;
        bool ok = false;
        if (!trap.step([&] { ok = f(); }) || !ok) fallo = true;
    };
    paso([&] {
        // A host that names its own database has the letters stored there; a blank path falls back
        // to the module's own copy.
        QString ruta = p_objEscrito.strBDEscrituraTRV();
        if (ruta.trimmed().isEmpty()) ruta = strBDEscrituraPropia();
        g.objBDEscritura = std::make_unique<data::clsInterfazAlmacDAO36>();
        return g.objBDEscritura->booConectar(ruta, false, false, kEjercicio);
    });
    paso([&] {
        g.objBDLectura = std::make_unique<data::clsInterfazAlmacDAO36>();
        return g.objBDLectura->booConectar(strRutaModulo(QStringLiteral("ANR15.MDB")), false, true, kEjercicio);
    });
    paso([&] {
        g.objGestorMensajes = std::make_unique<messages::clsGestorMensajes>();
        return g.objGestorMensajes->booInicializar(strRutaModulo(QStringLiteral("ANR15.MDB")), QStringLiteral("CON"),
                                                   QStringLiteral("CON"), kEjercicio);
    });
    // The three managers' own answers are not looked at: what they could not
    // load they have reported, and the letter's steps fail on it.
    paso([&] {
        // The reading database can be dereferenced here without a check because paso does not get
        // this far unless its connection succeeded.
        g.objGestorPantallas = std::make_unique<screens::clsGestorPantallas>();
        g.objGestorPantallas->booCargarGestorPantallas(*g.objBDLectura, kEjercicio);
        return true;
    });
    paso([&] {
        g.objGestorObjetos = std::make_unique<objects::clsgestorObjetos>();
        g.objGestorObjetos->booCargarGestorObjetos(*requerido(g.objBDLectura).Dtb(), QStringLiteral("OBJETOS"));
        return true;
    });
    paso([&] {
        g.objGestorConexSQL = std::make_unique<data::clsGestorConexSQL>();
        g.objGestorConexSQL->booCargarConexiones(*g.objBDLectura);
        return true;
    });
    paso([&] {
        g.objProcesadorImpresion =
            std::make_unique<printengine::ClsProcesadorImpresion>(printengine::FamiliaMotor::DocumentosAnexos);
        return g.objProcesadorImpresion->booIniciar(
            *requerido(g.objBDLectura).Dtb(), p_strIdioma, p_strDocumento, strRutaModulo(QStringLiteral("_WMF")),
            QString::fromLatin1(kAplicacion), kVersionMayor, kVersionMenor, p_booPruebas ? 1 : 0,
            QStringLiteral("MI_DEFIMP_DOCUMENTOS"), QStringLiteral("MI_DEFIMP_PAGINAS"), QStringLiteral("MI_DEFIMP_CAMPOS"),
            QStringLiteral("MI_DEFIMP_LISTAS"), QStringLiteral("MI_MENSAJES_PROIMP"), QStringLiteral("PARTIDAS MAESTRO"));
    });
    // Made even after a failed step, as the host learns what it forgot.
    const QString ayuda = p_objEscrito.strBDProgramaAyuda();
    // This test stands outside paso on purpose: a blank path is reported even when an earlier step
    // has failed, and it fails the start by itself.
    if (ayuda.trimmed().isEmpty()) {
        platform::msgBox(QStringLiteral("Falta pasar el parámetro de la base de datos"), platform::MsgButtons::Ok,
                         platform::MsgIcon::None, QString::fromLatin1(kNombreBiblioteca));
        fallo = true;
    }
    // This database is open only until the function returns. The period object has to take what it
    // needs during Inicializar and must not hold on to the connection.
    std::unique_ptr<data::clsInterfazAlmacDAO36> bdAyuda;
    paso([&] {
        bdAyuda = std::make_unique<data::clsInterfazAlmacDAO36>();
        return bdAyuda->booConectar(ayuda, false, true, kEjercicio);
    });
    paso([&] {
        // The period object belongs to the letter, not to the set of managers, so LiberarModulo
        // does not release it.
        if (!p_objEscrito.objPeriodo()) throw RunTimeError(91);
        p_objEscrito.objPeriodo()->Inicializar(*bdAyuda, p_strIdioma);
        return true;
    });
    return !fallo;
}

// Each release has its own catch, so one that throws does not keep the others from running. The
// screen, object and connection managers go before the databases they were loaded from. Resetting
// an empty pointer does nothing, which is why a second call, or one after a partial start, is
// harmless.
void LiberarModulo()
{
    Gestores& g = gestores();
    auto callado = [](auto&& f) {
        try {
            f();
        } catch (...) {
        }
    };
    callado([&] { g.objGestorPantallas.reset(); });
    callado([&] { g.objGestorObjetos.reset(); });
    callado([&] { g.objGestorConexSQL.reset(); });
    callado([&] { g.objBDLectura.reset(); });
    callado([&] { g.objBDEscritura.reset(); });
    // The temporary folders are removed through the processor, so this has to come before its
    // reset. It is a release of its own, so a failure here still lets the processor go.
    callado([&] {
        if (g.objProcesadorImpresion) g.objProcesadorImpresion->DestruirCarpetasTemporales();
    });
    callado([&] { g.objProcesadorImpresion.reset(); });
    callado([&] { g.objGestorMensajes.reset(); });
}

// The letter data serves as both input and output: the values already in p_colDatos give the
// SELECT its conditions, and the row found is written back into the same collection. False means
// that no statement could be made, that it failed or found no row, or that a step threw.
bool RecuperarDatosConexion(const QString& p_strConexion, Coleccion& p_colDatos)
{
    StepTrap trap(QStringLiteral("Recuperar datos conexion"));
    bool ok = false;
    trap.step([&] {
        screens::GestorObjetosSQL objetos(objGestorObjetos());
        data::ListaSentencias sql;
        if (!objGestorConexSQL().booGenerarSELECT(p_strConexion, p_colDatos, objetos, sql) || sql.isEmpty()) return;
        Coleccion filas;
        // Collections count from 1. Only the first statement is run and only its first row is
        // used, so further rows are ignored.
        if (!objBDEscritura().booRecuperarValoresSQL(sql.item(1), filas) || filas.isEmpty()) return;
        const ColeccionPtr fila = filas.item(1).value<ColeccionPtr>();
        if (!fila) return;
        objGestorConexSQL().booBAS_MEM(p_strConexion, *fila, p_colDatos, objetos);
        ok = true;
    });
    return ok;
}

// Looks up the message by the finding's TIP and COD and adds the description of the property in
// CMP1 when there is one. The caller has to set p_booRespuesta to false beforehand: a Yes sets it
// to true, while a No leaves it as it was. The unnamed flag has no effect.
void MostrarError(const Coleccion& p_colErrores, const QString& p_strObjeto, const QString& p_strIdioma,
                  const QString& p_strTitulo, QString& p_strCampo, bool, bool p_booPreguntar, bool& p_booRespuesta)
{
    StepTrap trap(QStringLiteral("Mostrar Error"));
    trap.step([&] {
        const ColeccionPtr error = p_colErrores.item(1).value<ColeccionPtr>();
        if (!error) throw RunTimeError(91);
        QString texto = objGestorMensajes().strMensaje(error->item(QStringLiteral("TIP")).toString(),
                                                       error->item(QStringLiteral("COD")).toInt(), p_strIdioma);
        const QString campo = error->item(QStringLiteral("CMP1")).toString();
        if (!campo.isEmpty())
            texto += QStringLiteral(":\n") + objGestorObjetos().strDescripcion(p_strObjeto, campo, p_strIdioma);
        // Set before the box appears, and also when the finding names no property, so that a field
        // left from an earlier finding does not receive the focus.
        p_strCampo = campo;
        if (p_booPreguntar) {
            if (platform::msgBox(texto, platform::MsgButtons::YesNo, platform::MsgIcon::Question, p_strTitulo)
                == platform::MsgResult::Yes)
                p_booRespuesta = true;
        } else {
            platform::msgBox(texto, platform::MsgButtons::Ok, platform::MsgIcon::Information, p_strTitulo);
        }
    });
}

// A host may assign only some fields of a person. Filling in the others as empty texts lets later
// code read each key without testing for it.
void CrearColeccionPersona(Coleccion& p_colPersona)
{
    for (const char* clave : kClavesPersona) {
        const QString k = QString::fromLatin1(clave);
        if (!p_colPersona.contains(k)) p_colPersona.add(QString(), k);
    }
}

QString DescripcionPeriodo(const QString& p_strOrden, const QString& p_strIdioma)
{
    StepTrap trap(QStringLiteral("Descripción período"));
    QString texto;
    trap.step([&] {
        // Only exactly "E" selects the TXTEUS column; any other language, the empty one included,
        // reads TXTCAS. A column name cannot be bound as a parameter, so it is put into the text,
        // but it can only be one of these two literals.
        const QString columna = p_strIdioma == QLatin1String("E") ? QStringLiteral("TXTEUS") : QStringLiteral("TXTCAS");
        Coleccion filas;
        // The order is compared as a number: "05" is bound as 5 and finds the row whose ORDEN is
        // 5.
        const data::SentenciaSQL sql(QStringLiteral("SELECT %1 FROM LISTA_PERIODOS WHERE ORDEN = ?").arg(columna),
                                     {qint64(common::Val(p_strOrden))});
        if (!objBDLectura().booRecuperarDatosSQL(sql, filas, false) || filas.isEmpty()) return;
        // The first field of the first row, as the SELECT names a single column. A failure before
        // this point leaves the text empty.
        texto = filas.item(1).value<ColeccionPtr>()->item(1).toString();
    });
    return texto;
}

// Reads the whole letter under its current number and takes one property out of it. booBAS_MEM
// puts a newly made record into datos before it reads the database, so for a letter not yet stored
// the second step can still answer with that record's initial value.
void RecuperarTexto(QString& p_strTexto, const QString& p_strObjeto, const QString& p_strPropiedad,
                    clsEscrito& p_objEscrito, bool& p_booAlta)
{
    StepTrap trap(QStringLiteral("Guardar Texto"));
    Coleccion datos;
    trap.step([&] {
        // A letter that could be read exists already, so the next save has to be an UPDATE.
        // Otherwise the caller's flag stays as it was.
        if (p_objEscrito.booBAS_MEM(datos)) p_booAlta = false;
    });
    trap.step([&] {
        const ColeccionPtr registro = datos.item(p_strObjeto).value<ColeccionPtr>();
        if (!registro) throw RunTimeError(91);
        objGestorObjetos().RecuperarValor(p_strObjeto, p_strPropiedad, p_strTexto, *registro);
    });
}

// Works on a newly made record in which only this property is filled in, and booMEM_BAS then adds
// the sequence number. A connection that writes other columns would take them from the new record,
// not from the stored letter.
void GuardarTexto(const QString& p_strTexto, const QString& p_strConexion, const QString& p_strObjeto,
                  const QString& p_strPropiedad, clsEscrito& p_objEscrito, const QString& p_strIdioma,
                  bool& p_booAlta)
{
    StepTrap trap(QStringLiteral("Guardar Texto"));
    trap.step([&] {
        const ColeccionPtr registro = common::newColeccion();
        p_objEscrito.booNuevo(*registro);
        Coleccion datos;
        // The collection holds the shared pointer, so the value assigned to registro after this
        // line is also seen through datos.
        datos.add(QVariant::fromValue(registro), p_strObjeto);
        objGestorObjetos().AsignarValor(p_strObjeto, p_strPropiedad, p_strTexto, *registro);
        // After a successful insert the caller's flag turns false and the next save updates the
        // same letter. A failed save leaves the flag alone, so the insert can be tried again.
        if (p_objEscrito.booMEM_BAS(datos, p_strIdioma, p_strConexion, p_booAlta, false)) p_booAlta = false;
    });
}

void EstablecerFabricaListaEscritos(FabricaListaEscritos p_fabrica)
{
    fabricaLista() = p_fabrica;
}

// Shows the list modally, limited by the window's kind and the taxpayer's NIF, and points the
// letter at the one chosen. If the list cannot be made or the user chooses none, the number stays
// 0 and the letter and p_booAlta are left unchanged.
void RecuperarDatos(const Coleccion& p_colContribuyente, iVentanaEscrito& p_Ventana, clsEscrito& p_objEscrito,
                    bool& p_booAlta, const QString& p_strIdioma)
{
    StepTrap trap(QStringLiteral("Recuperar Datos"));
    const QString nombre = p_Ventana.strNombre();
    const bool rectificacion = nombre == QLatin1String("F_RECTIF");
    const bool requerimiento = nombre == QLatin1String("F_REQUER");
    const bool recurso = nombre == QLatin1String("F_RECURSO");
    QString nif;
    trap.step([&] {
        // With no taxpayer given the NIF stays empty. The count is tested first because an empty
        // collection has no such key to read.
        if (p_colContribuyente.count() > 0) nif = p_colContribuyente.item(QStringLiteral("NIF")).toString();
    });
    int32_t secuencia = 0;
    trap.step([&] {
        if (!fabricaLista()) throw RunTimeError(91);
        std::unique_ptr<iListaEscritos> lista = fabricaLista()();
        lista->Inicializar(rectificacion, requerimiento, recurso, nif, p_Ventana.strCaption(), p_strIdioma);
        lista->MostrarModal();
        secuencia = lista->lngSecuencia();
    });
    trap.step([&] { p_Ventana.lngSecuencia(secuencia); });
    // If the user picks letter 7, the letter takes 7 as its fixed number and p_booAlta turns
    // false, so the next save updates letter 7 instead of inserting one under a new number.
    if (secuencia > 0) {
        p_objEscrito.lngSecuencia(secuencia);
        p_objEscrito.booPrimeraVez(false);
        p_booAlta = false;
    }
}

void MostrarValor(QWidget* p_Form, const QString& p_strPropiedad, const QString& p_strValor,
                  const QString& p_strInterfaz, const QString& p_strObjeto, bool p_booForzar, bool p_booForzar2)
{
    StepTrap trap(QStringLiteral("Mostrar Valor"));
    trap.step([&] {
        // The control is found through the screen definitions, by interface, object and property.
        // An answer of true with no control is treated like a failed search.
        QObject* control = nullptr;
        if (!objGestorPantallas().booObtenerReferenciaControl(p_Form, p_strInterfaz, p_strObjeto, p_strPropiedad,
                                                               control)
            || !control)
            throw RunTimeError(common::rterr::ControlNotFound);
        const QString actual = screens::ModControles::leerMiembro(control, "Text").toString();
        // Blanks alone count as empty. What the user has typed is overwritten only when one of the
        // two flags is set.
        if (common::trimBlanks(actual).isEmpty() || p_booForzar || p_booForzar2)
            screens::ModControles::escribirMiembro(control, "Text", p_strValor);
    });
}

double lngPAN_VAL(const QString& p_strValor)
{
    return double(BFG_FOR::lngBAS_VAL(p_strValor));
}

} // namespace anexos::PRINCIPAL
