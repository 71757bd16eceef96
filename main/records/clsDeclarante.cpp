/*
 * Carries a declarant record through load, store, delete, validation and the data file, using the
 * managers held in the context. The SQL generators and the loads take a bundle keyed by object
 * name. Loading starts from the defaults, and the stores go back through that same load to find a
 * stored address. Statements are generated and counted before a transaction opens, except the
 * person update made when a new declarant's person row exists already. An exception caught here
 * ends in a box titled after the operation, and in false where the method has a result.
 */
#include "records/clsDeclarante.h"

#include "records/RegistrosComun.h"

#include "shell/Contexto.h"
#include "shell/Mensajes.h"
#include "shell/Registros.h"

#include "common/RunTimeError.h"
#include "data/clsGestorConexSQL.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "formats/clsProcesadorFicheros.h"
#include "import/clsGestorMarImpTRV.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsListaErrores.h"
#include "objects/clsgestorObjetos.h"
#include "platform/UiService.h"
#include "rules/clsGesVal180.h"
#include "rules/clsValComun.h"
#include "screens/GestorObjetosSQL.h"

namespace records {

namespace {

const QString kObjeto = QStringLiteral("DECLARANTE");
const QString kTitulo = QStringLiteral("Zelvorako Foru Kontzelua");

// Call it from inside a catch block: the text comes from std::current_exception(), which is null
// when no exception is being handled.
void caja(const QString& titulo)
{
    platform::msgBox(common::errorTextOf(std::current_exception()), platform::MsgButtons::Ok,
                     platform::MsgIcon::Information, titulo);
}

// Turns a missing manager or record into an exception before it is used, so that the caller's
// catch shows it under that operation's title and no null pointer is followed.
void exigir(bool condicion)
{
    if (!condicion) throw common::RunTimeError(91);
}

// A bundle holding the caller's record itself under "DECLARANTE".
common::Coleccion bundle(const common::ColeccionPtr& registro)
{
    common::Coleccion b;
    b.add(QVariant::fromValue(registro), kObjeto);
    return b;
}

// A property the record lacks and one holding an empty text both come back empty, so callers
// cannot tell the two apart.
QString texto(const common::Coleccion& registro, const QString& propiedad)
{
    const QVariant* v = registro.find(propiedad);
    return v ? v->toString() : QString();
}

} // namespace

// The three records are gathered in one local value collection, worked over there and handed to
// the engine twice, so the caller's records stay as they are. Both texts must be in hand before
// the first add; that is what keeps a lone record "1" out of p_colRegistros.
bool clsDeclarante::booObtenerRegistros(const common::Coleccion& p_colDeclarante,
                                        const common::Coleccion& p_colDeclaracion, const common::Coleccion& p_colOtros,
                                        common::Coleccion& p_colRegistros)
{
    try {
        exigir(m_ctx.objGestorObjetos && m_ctx.objProcesadorFicheros);
        const objects::clsgestorObjetos& objetos = *m_ctx.objGestorObjetos;
        common::Coleccion valores;
        // The chain stops at the first object whose copy is refused. valores may then be half
        // filled, which does no harm because it is local and dropped by the return below.
        bool ok = objetos.booObtenerMAC_FIC(p_colDeclarante, kObjeto, valores, false)
                  && objetos.booObtenerMAC_FIC(p_colDeclaracion, QStringLiteral("DEC_180"), valores, false)
                  && objetos.booObtenerMAC_FIC(p_colOtros, QStringLiteral("OTROS"), valores, false);
        if (!ok) return false;
        for (const QString& o : {kObjeto, QStringLiteral("DEC_180"), QStringLiteral("OTROS")})
            shell::TRV180_MAIN::ConvertirImportes(objetos, valores, o);
        // The call stands to the left of && so that the remaining objects are still worked after
        // one has failed; with the operands swapped they would be skipped. One failure keeps ok
        // false to the end.
        for (const QString& o : {kObjeto, QStringLiteral("DEC_180"), QStringLiteral("OTROS")})
            ok = shell::TRV180_MAIN::AgregarDatosDuplicados(objetos, valores, o) && ok;
        if (!ok) return false;
        // A record the engine could not build comes back empty after its
        // own box: the data file must not go out with it.
        const QString r1 = m_ctx.objProcesadorFicheros->strMAC_FTO(QStringLiteral("1"), valores);
        const QString r8 = m_ctx.objProcesadorFicheros->strMAC_FTO(QStringLiteral("8"), valores);
        if (r1.isEmpty() || r8.isEmpty()) return false;
        p_colRegistros.add(r1);
        p_colRegistros.add(r8);
        return true;
    } catch (...) {
        caja(QStringLiteral("(Declarante) ObtenerRegistros"));
        return false;
    }
}

bool clsDeclarante::booNUEVO(common::Coleccion& p_colDatos)
{
    try {
        // The clear comes ahead of the check, so a missing object manager leaves the caller an
        // empty collection and not the previous declarant.
        p_colDatos.clear();
        exigir(bool(m_ctx.objGestorObjetos));
        return m_ctx.objGestorObjetos->booCrearObjeto(kObjeto, p_colDatos);
    } catch (...) {
        caja(QStringLiteral("Nuevo Declarante"));
        return false;
    }
}

// Resets the record, then lets two loads fill it, the second only if the first succeeds. The old
// values are gone even when the answer is false, so a caller that still needs them must load into
// a separate record, as CompletarDireccionGuardada does. A number given as " a1 " is looked up as
// "A1".
bool clsDeclarante::booBAS_MEM(const common::ColeccionPtr& p_colDatos, const QString& p_strNif)
{
    try {
        exigir(bool(p_colDatos));
        const QString nif = p_strNif.trimmed().toUpper();
        if (!booNUEVO(*p_colDatos)) return false;
        if (nif.isEmpty()) return true;
        // Has to precede the loads: the bundle is all they receive to tell which declarant is
        // wanted.
        m_ctx.objGestorObjetos->AsignarValor(kObjeto, QStringLiteral("NIF"), QVariant(nif), *p_colDatos);
        common::Coleccion b = bundle(p_colDatos);
        return shell::TRV180_MAIN::booRecuperarDatosConexion(m_ctx, QStringLiteral("DATOS_PERSONA"), b)
               && shell::TRV180_MAIN::booRecuperarDatosConexion(m_ctx, QStringLiteral("DATOS_DECLARANTE"), b);
    } catch (...) {
        caja(QStringLiteral("(declarante) BAS->MEM"));
        return false;
    }
}

// Loads the stored declarant into a record of its own and copies over what the bundle's record
// lacks. When that load answers false the record is left untouched and the store goes on. There is
// no catch here, so an exception rises to booMEM_BAS.
void clsDeclarante::CompletarDireccionGuardada(common::Coleccion& p_colDatos)
{
    const common::ColeccionPtr registro = p_colDatos.item(kObjeto).value<common::ColeccionPtr>();
    if (!registro) return;
    auto guardado = common::newColeccion();
    if (!booBAS_MEM(guardado, texto(*registro, QStringLiteral("NIF")))) return;
    // Empty means missing, blank, or a zero that is not held as text. A numeric 0 is therefore
    // filled from the stored row, while the text "0" counts as a value and stays.
    auto vacio = [](const QVariant* v) {
        return !v || v->toString().trimmed().isEmpty() || (v->typeId() != QMetaType::QString && v->toString() == u'0');
    };
    for (const char* p : {"SIGLAS", "VIA", "NUMERO", "LETRA", "ESCALERA", "PISO", "MANO", "MUNICIPIO", "CODPROV",
                          "DESCPROV", "COD_POS"}) {
        const QString propiedad = QString::fromLatin1(p);
        const QVariant* propio = registro->find(propiedad);
        const QVariant* anterior = guardado->find(propiedad);
        // Each field is judged by itself: a record with a new VIA and a blank PISO keeps its VIA
        // and takes the stored PISO. Blanking a box therefore never erases a stored part. A null
        // pointer counts as empty, so anterior is not null where it is dereferenced.
        if (vacio(propio) && !vacio(anterior))
            m_ctx.objGestorObjetos->AsignarValor(kObjeto, propiedad, *anterior, *registro);
    }
}

// An update must find its declarant row; an insert copes with a person row that is there already.
// The caller's record may come back changed, since the stored address is written into it and
// remains there even if the store fails afterwards.
bool clsDeclarante::booMEM_BAS(common::Coleccion& p_colDatos, bool p_booAlta, const QString& p_strIdioma)
{
    data::clsInterfazAlmacDAO36* bd = m_ctx.objBDEscritura.get();
    try {
        exigir(bd && m_ctx.objGestorConexSQL && m_ctx.objGestorObjetos);
        data::clsGestorConexSQL& conexiones = *m_ctx.objGestorConexSQL;
        screens::GestorObjetosSQL objetos(*m_ctx.objGestorObjetos);
        data::ListaSentencias sql;
        const QString persona = QStringLiteral("DATOS_PERSONA");
        const QString declarante = QStringLiteral("DATOS_DECLARANTE");

        if (!p_booAlta) {
            // The declarant screen has no address boxes: an address this
            // record leaves empty keeps the stored one.
            CompletarDireccionGuardada(p_colDatos);
            // The statements take their values from the record, so the address has to be complete
            // by now. Exactly two are required because they are run by position: 1 is the person,
            // 2 the declarant.
            if (!conexiones.booGenerarUPDATE(persona, p_colDatos, objetos, sql)
                || !conexiones.booGenerarUPDATE(declarante, p_colDatos, objetos, sql) || sql.count() != 2)
                return false;
            // Both rows or neither; a declarant row that is no longer there
            // (another copy deleted it) is no change, and is told.
            TransaccionEscritura transaccion(*bd);
            if (!transaccion.booIniciada()) return false;
            bool ok = bd->booEjecutarSQL(sql.item(1), true, true) && bd->booEjecutarSQL(sql.item(2), true, true);
            // changes() speaks for the last statement alone, here the declarant update, so it is
            // read before anything else runs. A failed statement gives encontrado = true, which
            // keeps the missing-row box for the case where the SQL ran and touched 0 rows.
            const bool encontrado = !ok || bd->Dtb()->changes() > 0;
            if (ok && encontrado) ok = transaccion.booConfirmar();
            // The transaction is ended before the box opens, so that no write lock is held while
            // the user reads it.
            transaccion.Deshacer();
            if (!encontrado)
                platform::msgBox(strRegistroNoEncontrado(),
                                 platform::MsgButtons::Ok, platform::MsgIcon::Information,
                                 QStringLiteral("(Declarante) MEM->BAS"));
            return ok && encontrado;
        }

        if (!conexiones.booGenerarINSERT(persona, p_colDatos, objetos, sql)
            || !conexiones.booGenerarINSERT(declarante, p_colDatos, objetos, sql) || sql.count() != 2)
            return false;
        // Both rows or neither: a declarant row that cannot go in takes
        // back the person row inserted for it.
        TransaccionEscritura transaccion(*bd);
        if (!transaccion.booIniciada()) return false;
        bool ok = false;
        bool duplicadoDeclarante = false;
        // Four outcomes: both rows go in; the person goes in but the declarant does not, and the
        // person is undone; the person exists and the declarant goes in, so the person is updated;
        // both exist, which sets duplicadoDeclarante. Any other failure leaves ok false.
        // booClaveDuplicada() is asked straight after the insert it concerns.
        if (bd->booEjecutarSQL(sql.item(1), true, false)) {
            ok = bd->booEjecutarSQL(sql.item(2), true, true);
        } else if (bd->booClaveDuplicada()) {
            // The person is known already (another role): insert the
            // declarant row and bring the person row up to date, keeping
            // its stored address, which the payer's boxes of every form print.
            if (bd->booEjecutarSQL(sql.item(2), true, false)) {
                // Comes after the declarant insert because the load behind it answers false when
                // either of the two rows is missing.
                CompletarDireccionGuardada(p_colDatos);
                // A list of its own, since the generators append: in sql this update would be item
                // 3, behind the two inserts.
                data::ListaSentencias actualizar;
                ok = conexiones.booGenerarUPDATE(persona, p_colDatos, objetos, actualizar) && actualizar.count() == 1
                     && bd->booEjecutarSQL(actualizar.item(1), true, true);
            } else {
                duplicadoDeclarante = bd->booClaveDuplicada();
            }
        }
        if (ok) ok = transaccion.booConfirmar();
        transaccion.Deshacer();
        if (duplicadoDeclarante)
            platform::msgBox(shell::TRV180_MAIN::strObtenerMensaje(m_ctx, QStringLiteral("CLS"), 6, p_strIdioma),
                             platform::MsgButtons::Ok, platform::MsgIcon::Information, kTitulo);
        return ok;
    } catch (...) {
        caja(QStringLiteral("(Declarante) MEM->BAS"));
        return false;
    }
}

bool clsDeclarante::booEliminar(const common::ColeccionPtr& p_colDatos, const QString&)
{
    try {
        exigir(p_colDatos && m_ctx.objBDEscritura && m_ctx.objGestorConexSQL && m_ctx.objGestorObjetos);
        common::Coleccion b = bundle(p_colDatos);
        // Taken as the record holds it: unlike booBAS_MEM, nothing is trimmed or upper-cased here,
        // and the statements below compare it by equality. The record should therefore come from a
        // load.
        const QString nif = texto(*p_colDatos, QStringLiteral("NIF"));
        screens::GestorObjetosSQL objetos(*m_ctx.objGestorObjetos);
        data::ListaSentencias sql;
        // What hangs on the declarant goes with it, so that no recipient
        // line, return or certificate is left without its declarant.
        sql.add(data::SentenciaSQL(QStringLiteral("DELETE FROM PERCEPTOR WHERE NIFDECL_PERC = ?"), {nif}));
        sql.add(data::SentenciaSQL(QStringLiteral("DELETE FROM DECLARACION_115 WHERE Nif = ?"), {nif}));
        sql.add(data::SentenciaSQL(QStringLiteral("DELETE FROM M10I WHERE M10I_DEC_NIF = ?"), {nif}));
        // Three statements are in the list already, so the generated one must bring it to four.
        // Any other count is refused before a transaction is begun.
        if (!m_ctx.objGestorConexSQL->booGenerarDELETE(QStringLiteral("DATOS_DECLARANTE"), b, objetos, sql)
            || sql.count() != 4)
            return false;
        // The rows and the declarant's import mark go together or not at all.
        data::clsInterfazAlmacDAO36& bd = *m_ctx.objBDEscritura;
        TransaccionEscritura transaccion(bd);
        if (!transaccion.booIniciada()) return false;
        bool ok = bd.booEjecutarListaSQL(sql, true, false);
        // Only the mark that is exactly this tax number: the recipients'
        // marks begin with it and stay.
        if (ok) ok = importacion::clsGestorMarImpTRV().booDesMarcar(nif, *bd.Dtb(), false);
        if (ok) ok = transaccion.booConfirmar();
        transaccion.Deshacer();
        return ok;
    } catch (...) {
        caja(QStringLiteral("(Declarante) ELIMINAR"));
        return false;
    }
}

bool clsDeclarante::booVALIDAR(common::Coleccion& p_colDatos, QString& p_strProp, const QString& p_strIdioma,
                               int16_t p_intAppRevision)
{
    try {
        exigir(m_ctx.objGestorErrores && m_ctx.objGesVal180 && m_ctx.objGesVal180->objComun());
        const std::shared_ptr<messages::clsListaErrores> lista = m_ctx.objGestorErrores->objCrearListaErrores();
        exigir(bool(lista));
        const common::ColeccionPtr registro = p_colDatos.item(kObjeto).value<common::ColeccionPtr>();
        exigir(bool(registro));
        // When the rules answer true, whatever they put in the list is dropped without a box and
        // p_strProp keeps the value it came with.
        if (m_ctx.objGesVal180->objComun()->booValidarDeclarante(*registro, p_strIdioma, *lista, p_intAppRevision))
            return true;
        shell::TRV180_MAIN::MostrarError(m_ctx, *lista, p_strIdioma, kTitulo, p_strProp);
        return false;
    } catch (...) {
        caja(QStringLiteral("(Declarante) VALIDAR"));
        return false;
    }
}

// Takes the declarant record itself, not a bundle as booMEM_BAS and booVALIDAR do. The type is
// compared upper-cased, so "p" works like "P".
void clsDeclarante::Calcular(const common::Coleccion& p_colPresentador, common::Coleccion& p_colDeclarante)
{
    try {
        exigir(bool(m_ctx.objGestorObjetos));
        const objects::clsgestorObjetos& objetos = *m_ctx.objGestorObjetos;
        const QString tipo = texto(p_colDeclarante, QStringLiteral("TIPO_CONTACTO")).toUpper();
        if (tipo == QLatin1String("P")) {
            objetos.AsignarValor(kObjeto, QStringLiteral("NOMB_PERS"),
                                 p_colPresentador.item(QStringLiteral("NOMB_PERS")), p_colDeclarante);
            objetos.AsignarValor(kObjeto, QStringLiteral("TELF_PERS"),
                                 p_colPresentador.item(QStringLiteral("TELF_PERS")), p_colDeclarante);
        } else if (tipo == QLatin1String("R")) {
            // Only the name is replaced here; TELF_PERS keeps what it had, whereas "P" overwrites
            // both.
            objetos.AsignarValor(kObjeto, QStringLiteral("NOMB_PERS"), p_colDeclarante.item(QStringLiteral("NOMBRE")),
                                 p_colDeclarante);
        }
    } catch (...) {
        caja(QStringLiteral("Calcular"));
    }
}

// Cuts by fixed places counted from 0: "ES001111222233" followed by ten 4s gives ENTIDAD "1111",
// SUCURSAL "2222", DIGCONTROL "33" and NUMCUENTA the ten 4s. The text is neither stripped of
// blanks nor checked, so an IBAN written in spaced groups is too long and leaves the old parts
// standing. Like Calcular, it takes the record itself.
void clsDeclarante::CalcularIBAN(common::Coleccion& p_colDatos)
{
    try {
        exigir(bool(m_ctx.objGestorObjetos));
        const QString iban = texto(p_colDatos, QStringLiteral("CODIBAN"));
        if (iban.size() != 24) return;
        const objects::clsgestorObjetos& objetos = *m_ctx.objGestorObjetos;
        objetos.AsignarValor(kObjeto, QStringLiteral("ENTIDAD"), iban.mid(4, 4), p_colDatos);
        objetos.AsignarValor(kObjeto, QStringLiteral("SUCURSAL"), iban.mid(8, 4), p_colDatos);
        objetos.AsignarValor(kObjeto, QStringLiteral("DIGCONTROL"), iban.mid(12, 2), p_colDatos);
        objetos.AsignarValor(kObjeto, QStringLiteral("NUMCUENTA"), iban.mid(14, 10), p_colDatos);
    } catch (...) {
        caja(QStringLiteral("Calcular"));
    }
}

} // namespace records
