/*
 * Builds the 10-I certificate of a declarant and recipient for one year, and validates it, stores
 * it and writes it to the data file of the print module. The declarant and recipient are loaded
 * first; the recipient's lines of the year are then gathered in m_Retenciones and totalled into
 * the certificate, and its stored data are read last. The records travel together in one
 * collection, keyed by object name, which storing and file writing also expect. The data file
 * object outlives a single certificate, so a run appends to it and must close it at the end.
 * Errors inside a step turn into a false result.
 */
#include "records/ClsM10I.h"

#include "records/RegistrosComun.h"
#include "records/clsDeclarante.h"
#include "records/clsPerceptor.h"
#include "shell/Contexto.h"
#include "shell/Mensajes.h"
#include "shell/Registros.h"

#include "common/FCC.h"
#include "common/RunTimeError.h"
#include "data/clsGestorConexSQL.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "formats/clsProcesadorFicheros.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsListaErrores.h"
#include "objects/clsgestorObjetos.h"
#include "platform/FileWriting.h"
#include "platform/TextCodec.h"
#include "platform/UiService.h"
#include "rules/clsGesVal180.h"
#include "screens/GestorObjetosSQL.h"

namespace records {

namespace MAIN = shell::TRV180_MAIN;
using common::Coleccion;
using common::ColeccionPtr;
using common::Currency;
using common::RunTimeError;
using common::StepTrap;

namespace {

// These names serve twice: as keys of the records in a collection and as object names for the
// object manager, so both uses must stay in agreement.
const QString kDec10I = QStringLiteral("DEC_10I");
const QString kDeclarante = QStringLiteral("DECLARANTE");
const QString kPerceptor = QStringLiteral("PERCEPTOR");
const QString kOtros = QStringLiteral("OTROS");
const QString kTitulo = QStringLiteral("Zelvorako Foru Kontzelua");

// Called inside the trapped steps, so a context without its object manager makes the calling
// method return false.
const objects::clsgestorObjetos& gestor(shell::Contexto& ctx)
{
    if (!ctx.objGestorObjetos) throw RunTimeError(91);
    return *ctx.objGestorObjetos;
}

// The running total lives in the certificate record itself: it is read, increased and written
// back. Calling this again for the same line would count that line twice.
void sumar(const objects::clsgestorObjetos& objetos, Coleccion& registro, const QString& propiedad, Currency valor)
{
    Currency actual;
    objetos.RecuperarValor(kDec10I, propiedad, actual, registro);
    objetos.AsignarValor(kDec10I, propiedad, actual + valor, registro);
}

} // namespace

// --- ClsRetenciones -------------------------------------------------------------

bool ClsRetenciones::booAnyadirRegistro(const Coleccion& p_colDatos, int32_t p_lngEjercicioM10I)
{
    // A line of another year is left out without being a failure, so true does not prove that the
    // line was added.
    StepTrap trap(QStringLiteral("ClsRetenciones:AñadirRegistro"));
    trap.step([&] {
        const objects::clsgestorObjetos& objetos = gestor(m_ctx);
        const Coleccion& linea = registroDe(p_colDatos, kPerceptor);
        int32_t ejercicio = 0;
        Linea l;
        objetos.RecuperarValor(kPerceptor, QStringLiteral("EJERDEV"), ejercicio, linea);
        objetos.RecuperarValor(kPerceptor, QStringLiteral("MODALIDAD"), l.lngModalidad, linea);
        objetos.RecuperarValor(kPerceptor, QStringLiteral("BASERET"), l.curBase, linea);
        objetos.RecuperarValor(kPerceptor, QStringLiteral("RETINGR"), l.curReten, linea);
        // A year of 0 is let through because booRecuperarDatos10I has already placed such a line
        // in a year without writing that year into the record. For a certificate of 2020, lines
        // with 0 or 2020 are kept and one with 2019 is skipped.
        if (ejercicio != 0 && ejercicio != p_lngEjercicioM10I) return;
        m_Lineas.push_back(l);
    });
    return !trap.failed();
}

// Adds to whatever the certificate already holds, so it expects a newly created one and should run
// once for it.
bool ClsRetenciones::booObtenerDatos10I(Coleccion& p_colDatosM10I)
{
    StepTrap trap(QStringLiteral("ClsRetenciones:ObtenerDatos10I"));
    trap.step([&] {
        const objects::clsgestorObjetos& objetos = gestor(m_ctx);
        Coleccion& certificado = registroDe(p_colDatosM10I, kDec10I);
        for (const Linea& l : m_Lineas) {
            // Modality 1 feeds RETEN and IMPINT, and other values feed INGCTA and VALOR. Lines of
            // base 100 with 19 and base 30 with 5.70 in modality 1, and base 50 with 9.50 in
            // modality 2, give RETEN 24.70, IMPINT 130, INGCTA 9.50 and VALOR 50.
            if (l.lngModalidad == 1) {
                sumar(objetos, certificado, QStringLiteral("RETEN"), l.curReten);
                sumar(objetos, certificado, QStringLiteral("IMPINT"), l.curBase);
            } else {
                sumar(objetos, certificado, QStringLiteral("INGCTA"), l.curReten);
                sumar(objetos, certificado, QStringLiteral("VALOR"), l.curBase);
            }
        }
    });
    return !trap.failed();
}

void ClsRetenciones::VaciarRegistros()
{
    m_Lineas.clear();
}

// --- ClsM10I ------------------------------------------------------------------

bool ClsM10I::booNUEVO(Coleccion& p_colDatos)
{
    // The collection is emptied first, so whatever the caller had in p_colDatos is lost.
    StepTrap trap(QStringLiteral("M10I NUEVO"));
    trap.step([&] {
        p_colDatos.clear();
        gestor(m_ctx).booCrearObjeto(kDec10I, p_colDatos);
    });
    return !trap.failed();
}

// A false result does not mean that p_colDatos is unusable: the totals may be complete and only
// the reading of the stored data may have failed, which booCalcularDeclaraciones10I accepts.
bool ClsM10I::booBAS_MEM(Coleccion& p_colDatos, Coleccion& p_colDeclarante, Coleccion& p_colPerceptor,
                         int32_t p_lngEjercicio)
{
    StepTrap trap(QStringLiteral("(10I) BAS->MEM"));
    bool ok = booNUEVO(p_colDatos);
    Coleccion trabajo;
    trap.step([&] {
        // trabajo gathers the caller's three records under the names the later calls look up, and
        // what those calls write reaches p_colDatos through it.
        trabajo.add(QVariant::fromValue(ptrRegistro(p_colDatos)), kDec10I);
        trabajo.add(QVariant::fromValue(ptrRegistro(p_colDeclarante)), kDeclarante);
        trabajo.add(QVariant::fromValue(ptrRegistro(p_colPerceptor)), kPerceptor);
        // The year must be in the certificate before the lines are gathered, because
        // booRecuperarDatos10I reads it back from there to choose them.
        gestor(m_ctx).AsignarValor(kDec10I, QStringLiteral("EJERCICIO"), QVariant::fromValue<qint32>(p_lngEjercicio),
                                   p_colDatos);
    });
    if (trap.failed()) ok = false;
    // Lines are totalled only if they were all gathered, so an incomplete set does not end up as a
    // total that looks valid.
    if (ok) {
        ok = booRecuperarDatos10I(trabajo);
        if (ok) ok = m_Retenciones.booObtenerDatos10I(trabajo);
    }
    // No line of this certificate may reach the next one.
    m_Retenciones.VaciarRegistros();
    trap.step([&] {
        if (ok) ok = MAIN::booRecuperarDatosConexion(m_ctx, QStringLiteral("DATOS_M10I"), trabajo);
    });
    return ok && !trap.failed();
}

// Finds the numbers of the recipient's lines, loads each line in full and hands those of the
// certificate's year to m_Retenciones. A line that cannot be read makes the result false, but the
// rest are still tried. A recipient without lines is no failure.
bool ClsM10I::booRecuperarDatos10I(Coleccion& p_colDatos)
{
    StepTrap trap(QStringLiteral("Funciones generales de colecciones booRecuperarDatos10I"));
    bool ok = true;
    trap.step([&] {
        if (!m_ctx.objBDEscritura) throw RunTimeError(91);
        const objects::clsgestorObjetos& objetos = gestor(m_ctx);
        Coleccion& declarante = registroDe(p_colDatos, kDeclarante);
        const Coleccion& perceptor = registroDe(p_colDatos, kPerceptor);
        const Coleccion& certificado = registroDe(p_colDatos, kDec10I);
        QString nifDecl, nifPerc, codRep;
        objetos.RecuperarValor(kDeclarante, QStringLiteral("NIF"), nifDecl, declarante);
        objetos.RecuperarValor(kPerceptor, QStringLiteral("NIFPERC"), nifPerc, perceptor);
        objetos.RecuperarValor(kPerceptor, QStringLiteral("COD_REPRESENTADO"), codRep, perceptor);
        // A recipient without a NIF is stored under its internal identifier,
        // which its load moved out of NIFPERC: its lines are found by that.
        if (common::trimBlanks(nifPerc).isEmpty())
            objetos.RecuperarValor(kPerceptor, QStringLiteral("NIF_INTERNO"), nifPerc, perceptor);
        int32_t ejercicio = 0;
        objetos.RecuperarValor(kDec10I, QStringLiteral("EJERCICIO"), ejercicio, certificado);

        Coleccion filas;
        // Through the index of the declarant, recipient and code: left to
        // itself the engine takes an index of the declarant alone and walks
        // every line of the declarant, for each certificate of a run.
        const data::SentenciaSQL sql(
            QStringLiteral("SELECT [NIFDECL_PERC], [NIFPERC], [COD_REPRESENTADO], [NUM_PERCEPCION] FROM [PERCEPTOR] "
                           "INDEXED BY [PERCEPTOR_PERSONA] "
                           "WHERE [NIFDECL_PERC] = ? AND [NIFPERC] = ? AND [COD_REPRESENTADO] = ? "
                           "ORDER BY [NUM_PERCEPCION]"),
            {nifDecl, nifPerc, codRep});
        if (!m_ctx.objBDEscritura->booRecuperarDatosSQL(sql, filas)) {
            ok = false;
            return;
        }
        clsPerceptor lineas(m_ctx);
        // Collections count from 1.
        for (int i = 1; i <= filas.count(); ++i) {
            const ColeccionPtr fila = filas.item(i).value<ColeccionPtr>();
            if (!fila || fila->count() < 4) {
                ok = false;
                continue;
            }
            // The fourth column of the SELECT is NUM_PERCEPCION; changing the column order there
            // means changing this index and the count tested above.
            const int32_t numero = int32_t(common::trimBlanks(fila->item(4).toString()).toLongLong());
            auto linea = common::newColeccion();
            bool interno = true;
            // nifPerc may hold the internal identifier here, the same value the lines were found
            // by.
            if (!lineas.booBAS_MEM(*linea, declarante, nifPerc, codRep, numero, interno)) {
                ok = false;
                continue;
            }
            int32_t ejerdev = 0;
            objetos.RecuperarValor(kPerceptor, QStringLiteral("EJERDEV"), ejerdev, *linea);
            // A line without a year counts for kEjercicioActual10I: it enters the certificate of
            // that year and no other. The replacement is local, and the record keeps its 0.
            if (ejerdev == 0) ejerdev = kEjercicioActual10I;
            if (ejerdev != ejercicio) continue;
            // booAnyadirRegistro looks for the line under the name PERCEPTOR, so the bare record
            // is wrapped in a collection first.
            Coleccion envoltorio;
            envoltorio.add(QVariant::fromValue(linea), kPerceptor);
            if (!m_Retenciones.booAnyadirRegistro(envoltorio, ejercicio)) ok = false;
        }
    });
    return ok && !trap.failed();
}

// p_booAlta chooses between an insert and an update of the same connection definition. Just the
// confirmed transaction sets ok; the returns before it leave the transaction unconfirmed and the
// result false.
bool ClsM10I::booMEM_BAS(Coleccion& p_colDatos, bool p_booAlta, const QString& p_strIdioma)
{
    const QString titulo = QStringLiteral("(10I) MEM->BAS");
    StepTrap trap(titulo);
    bool ok = false;
    trap.step([&] {
        if (!m_ctx.objGestorConexSQL || !m_ctx.objBDEscritura) throw RunTimeError(91);
        screens::GestorObjetosSQL objetosSQL(gestor(m_ctx));
        data::ListaSentencias sql;
        const QString conexion = QStringLiteral("DATOS_M10I");
        const bool generado = p_booAlta ? m_ctx.objGestorConexSQL->booGenerarINSERT(conexion, p_colDatos, objetosSQL, sql)
                                        : m_ctx.objGestorConexSQL->booGenerarUPDATE(conexion, p_colDatos, objetosSQL, sql);
        // A certificate is one row, so exactly one statement is expected; another count stores
        // nothing.
        if (!generado || sql.count() != 1) return;
        data::clsInterfazAlmacDAO36& bd = *m_ctx.objBDEscritura;
        TransaccionEscritura transaccion(bd);
        if (!transaccion.booIniciada()) return;
        // A new certificate needs its declarant already stored. The check runs inside the
        // transaction of the insert, and an update does without it.
        if (p_booAlta) {
            QString nifDeclarante;
            gestor(m_ctx).RecuperarValor(kDeclarante, QStringLiteral("NIF"), nifDeclarante,
                                         registroDe(p_colDatos, kDeclarante));
            if (!booDeclaranteGrabado(bd, nifDeclarante, kTitulo)) return;
        }
        int filas = 0;
        if (!booEjecutar(bd, sql.item(1), true, false, filas)) {
            // Only a duplicate key gets its text here, in the language passed in; it means that
            // the certificate already exists.
            if (bd.booClaveDuplicada())
                platform::msgBox(MAIN::strObtenerMensaje(m_ctx, QStringLiteral("CLS"), 8, p_strIdioma),
                                 platform::MsgButtons::Ok, platform::MsgIcon::Information, kTitulo);
            return;
        }
        // A certificate removed meanwhile (its declarant deleted) keeps
        // nothing: say so rather than report a store.
        if (filas == 0) {
            platform::msgBox(QStringLiteral("No se encuentra en la base de datos el registro que se quiere modificar."),
                             platform::MsgButtons::Ok, platform::MsgIcon::Information, titulo);
            return;
        }
        ok = transaccion.booConfirmar();
    });
    return ok && !trap.failed();
}

// The rules fill the error list, and only a failed validation shows it. p_strProp goes to
// MostrarError alone, so after a successful validation it keeps the value it came with.
bool ClsM10I::booVALIDAR(Coleccion& p_colDatos, QString& p_strProp, const QString& p_strIdioma)
{
    StepTrap trap(QStringLiteral("(M10I) Validar"));
    bool ok = false;
    trap.step([&] {
        if (!m_ctx.objGestorErrores || !m_ctx.objGesVal180) throw RunTimeError(91);
        std::shared_ptr<messages::clsListaErrores> lista = m_ctx.objGestorErrores->objCrearListaErrores();
        if (!lista) throw RunTimeError(91);
        ok = m_ctx.objGesVal180->booValidarM10I(p_colDatos, p_strIdioma, *lista);
        if (!ok) MAIN::MostrarError(m_ctx, *lista, p_strIdioma, kTitulo, p_strProp);
    });
    return ok && !trap.failed();
}

// If the declarant cannot be loaded, the method stops and p_colDeclaraciones stays empty. If only
// the recipient fails, the result is false but the three records are still delivered.
bool ClsM10I::booCalcularDeclaraciones10I(const QString& p_strNifDeclarante, const QString& p_strNifPerceptor,
                                          const QString& p_strCodRep, int32_t p_lngCodPer, int32_t p_lngEjercicio,
                                          Coleccion& p_colDeclaraciones)
{
    StepTrap trap(QStringLiteral("Funciones generales de colecciones:booCalcular10I"));
    bool ok = true;
    p_colDeclaraciones.clear();
    auto declarante = common::newColeccion();
    auto perceptor = common::newColeccion();
    auto certificado = common::newColeccion();
    trap.step([&] {
        clsDeclarante decl(m_ctx);
        if (!decl.booBAS_MEM(declarante, p_strNifDeclarante)) {
            ok = false;
            return;
        }
        bool interno = true;
        if (!clsPerceptor(m_ctx).booBAS_MEM(*perceptor, *declarante, p_strNifPerceptor, p_strCodRep, p_lngCodPer,
                                            interno))
            ok = false;
        // A certificate with no stored row is the usual case here.
        booBAS_MEM(*certificado, *declarante, *perceptor, p_lngEjercicio);
        // The collection is complete for storing, but the data file also needs a record under
        // OTROS, which the caller has to add.
        p_colDeclaraciones.add(QVariant::fromValue(certificado), kDec10I);
        p_colDeclaraciones.add(QVariant::fromValue(declarante), kDeclarante);
        p_colDeclaraciones.add(QVariant::fromValue(perceptor), kPerceptor);
    });
    return ok && !trap.failed();
}

// With a blank among the three keys the answer is true with number 0, as there is nothing to look
// up. With full keys but no line, the answer is false, also with 0.
bool ClsM10I::booCodPer(const QString& p_strNifDeclarante, const QString& p_strNifPerceptor,
                        const QString& p_strCodRep, int32_t& p_lngCodPer)
{
    StepTrap trap(QStringLiteral("Funciones generales de colecciones:booCodPer"));
    p_lngCodPer = 0;
    const QString nifDecl = common::trimBlanks(p_strNifDeclarante);
    const QString nifPerc = common::trimBlanks(p_strNifPerceptor);
    const QString codRep = common::trimBlanks(p_strCodRep);
    if (nifDecl.isEmpty() || nifPerc.isEmpty() || codRep.isEmpty()) return true;
    bool ok = false;
    trap.step([&] {
        if (!m_ctx.objBDEscritura) throw RunTimeError(91);
        Coleccion filas;
        // The lowest line number: the one the recipient list shows first;
        // read through the index of the three, as the certificate's lines.
        const data::SentenciaSQL sql(
            QStringLiteral("SELECT MIN([NUM_PERCEPCION]) FROM [PERCEPTOR] INDEXED BY [PERCEPTOR_PERSONA] "
                           "WHERE [NIFDECL_PERC] = ? AND [NIFPERC] = ? "
                           "AND [COD_REPRESENTADO] = ? HAVING COUNT(*) > 0"),
            {nifDecl, nifPerc, codRep});
        if (!m_ctx.objBDEscritura->booRecuperarDatosSQL(sql, filas) || filas.isEmpty()) return;
        const ColeccionPtr fila = filas.item(1).value<ColeccionPtr>();
        if (!fila || fila->isEmpty()) return;
        p_lngCodPer = int32_t(common::trimBlanks(fila->item(1).toString()).toLongLong());
        ok = true;
    });
    return ok && !trap.failed();
}

// --- Data file ------------------------------------------------------------------

ClsM10I::ClsM10I(shell::Contexto& ctx) : m_ctx(ctx), m_Retenciones(ctx) {}

ClsM10I::~ClsM10I() = default;

// Without an open file there is nothing to do and the answer is true. The sync comes before the
// release because its result and reason could not be obtained afterwards; the file is let go even
// when the sync fails.
bool ClsM10I::booCerrarFicheroDatosM10I(QString* p_strMotivo)
{
    if (!m_ficheroDatos) return true;
    const bool ok = !m_ficheroDatos->isOpen() || m_ficheroDatos->sync(p_strMotivo);
    m_ficheroDatos.reset();
    return ok;
}

// All lines of the certificate are generated and checked in memory first, and the file is touched
// last. A failure in those stages therefore leaves no part of the certificate in the file.
bool ClsM10I::booCrearFicheroDatosM10I(Coleccion& p_colDatos, const QString& p_strFichero)
{
    StepTrap trap(QStringLiteral("(M10I) ObtenerRegistros"));
    Coleccion valores;
    QStringList registros;
    bool ok = booCargarMAC10I(p_colDatos, valores);
    trap.step([&] {
        if (!ok) return;
        if (!m_ctx.objProcesadorFicheros10I) throw RunTimeError(91);
        // The order of this list is the order of the records in the file, with the box lines after
        // them.
        for (const char* tipo : {"R01", "R04", "R05"}) {
            const QString r = m_ctx.objProcesadorFicheros10I->strGenerarRegistro(QString::fromLatin1(tipo), valores);
            // The engine has said why in its own box; an empty line must not
            // reach the print module as if it were the record.
            if (r.isEmpty()) {
                ok = false;
                return;
            }
            registros.append(r);
        }
        // The box lines are grouped by object in this order, and within an object they follow its
        // property list.
        for (const QString& objeto : {kPerceptor, kDec10I, kDeclarante})
            if (!booRecuperarPartidas10I(objeto, p_colDatos, registros)) {
                ok = false;
                return;
            }
    });
    if (trap.failed()) ok = false;
    // A value the file's page cannot hold is refused naming its field,
    // before any line is written.
    if (ok)
        trap.step([&] {
            for (const QString& r : registros) {
                // An empty answer means that the line fits the page. The first line refused ends
                // the check, so the user sees one box per certificate.
                const QString rechazo = m_ctx.objProcesadorFicheros10I->strRechazoPagina(r);
                if (rechazo.isEmpty()) continue;
                const Coleccion& perceptor = registroDe(p_colDatos, kPerceptor);
                platform::msgBox(strRechazoConLinea(rechazo, registroDe(p_colDatos, kDeclarante), &perceptor), platform::MsgButtons::Ok, platform::MsgIcon::Information, kTitulo);
                ok = false;
                return;
            }
        });
    if (ok)
        trap.step([&] {
            // The same file object serves the following certificates as long as the path stays the
            // same; a different path starts a new one. booCerrarFicheroDatosM10I ends the run and
            // reports whether the sync succeeded.
            if (!m_ficheroDatos || m_ficheroDatos->path() != p_strFichero)
                m_ficheroDatos = std::make_unique<platform::AppendingFile>(p_strFichero);
            ok = platform::appendTextLines(*m_ficheroDatos, registros, platform::CodePage::Ansi1252);
        });
    return ok && !trap.failed();
}

// Turns the four records into the one set of values that the R records are generated from. A
// missing record makes the result false, though the others are still loaded.
bool ClsM10I::booCargarMAC10I(Coleccion& p_colDatos, Coleccion& p_colValores)
{
    StepTrap trap(QStringLiteral("Cargar MAC"));
    bool ok = true;
    trap.step([&] {
        const objects::clsgestorObjetos& objetos = gestor(m_ctx);
        for (const QString& objeto : {kDec10I, kDeclarante, kPerceptor, kOtros}) {
            if (!p_colDatos.contains(objeto)) {
                ok = false;
                continue;
            }
            if (!objetos.booObtenerMAC_FIC(registroDe(p_colDatos, objeto), objeto, p_colValores)) ok = false;
        }
        // Runs after the loop above because it works on the values already gathered there. The
        // certificate's own object takes no part in it.
        for (const QString& objeto : {kPerceptor, kOtros, kDeclarante})
            if (!MAIN::AgregarDatosDuplicados(objetos, p_colValores, objeto)) ok = false;
    });
    return ok && !trap.failed();
}

// Produces one line for each property that has a box number and a value. The data type and output
// type of the property decide the kind of line: P00IM for amounts, P00FE for dates, P00TX for
// plain texts. Other combinations produce none.
bool ClsM10I::booRecuperarPartidas10I(const QString& p_strObjeto, Coleccion& p_colDatos, QStringList& p_Registros)
{
    StepTrap trap(QStringLiteral("Recuperar partidas"));
    bool ok = true;
    trap.step([&] {
        const objects::clsgestorObjetos& objetos = gestor(m_ctx);
        // Relies on the caller having checked that the file engine exists, as
        // booCrearFicheroDatosM10I does before it calls.
        const formats::clsProcesadorFicheros& motor = *m_ctx.objProcesadorFicheros10I;
        const Coleccion& registro = registroDe(p_colDatos, p_strObjeto);
        Coleccion propiedades;
        objetos.ObtenerListaPropiedades(p_strObjeto, propiedades);
        // An empty result is still appended, but it also clears ok, which ends the loop below and
        // makes the caller drop the whole list before writing.
        auto generar = [&](const QString& tipo, const QVariantList& campos) {
            Coleccion c;
            for (const QVariant& v : campos) c.add(v);
            const QString r = motor.strCOL_FTO(tipo, c);
            if (r.isEmpty()) ok = false;
            p_Registros.append(r);
        };
        for (int i = 1; i <= propiedades.count() && ok; ++i) {
            const QString propiedad = propiedades.item(i).toString();
            const int32_t partida = objetos.lngPartida(p_strObjeto, propiedad);
            // A property without a positive box number has no place among the box lines.
            if (partida <= 0) continue;
            const QString tipoDato = objetos.strTipoDato(p_strObjeto, propiedad);
            const QString tipoSalida = objetos.strTipoSalida(p_strObjeto, propiedad);
            const QVariant casilla = QVariant::fromValue<qint32>(partida);
            if (tipoDato.contains(QLatin1String("IMPORTE"))) {
                Currency importe;
                objetos.RecuperarValor(p_strObjeto, propiedad, importe, registro);
                // A zero amount gets no line, so its box is absent from the file rather than
                // filled with 0.
                if (importe == Currency()) continue;
                // Hundredths of the amount brought to cents, so a fourth
                // decimal never turns into a fraction of the file's integer.
                const int64_t centimos = FCC::curRedondear(importe, 2).raw() / (Currency::kScale / 100);
                // The sign travels in a field of its own and the number goes without it: -12.35
                // gives "-" and 1235.
                generar(QStringLiteral("P00IM"),
                        {QStringLiteral("P00IM"), casilla, QString(centimos < 0 ? QStringLiteral("-") : QStringLiteral("+")),
                         QVariant::fromValue<qint64>(centimos < 0 ? -centimos : centimos)});
            } else if (tipoDato == QLatin1String("TEXTO") && tipoSalida == QLatin1String("FE")) {
                QString fecha;
                objetos.RecuperarValor(p_strObjeto, propiedad, fecha, registro);
                // A date made up of blanks counts as missing and gets no line.
                if (fecha.trimmed().isEmpty()) continue;
                generar(QStringLiteral("P00FE"), {QStringLiteral("P00FE"), casilla, fecha});
            } else if (tipoDato == QLatin1String("TEXTO") && tipoSalida.isEmpty()) {
                QString texto;
                objetos.RecuperarValor(p_strObjeto, propiedad, texto, registro);
                // Only an empty text is skipped here; one made up of blanks still gives a line,
                // unlike a date.
                if (texto.isEmpty()) continue;
                generar(QStringLiteral("P00TX"), {QStringLiteral("P00TX"), casilla, texto});
            }
        }
    });
    return ok && !trap.failed();
}

} // namespace records
