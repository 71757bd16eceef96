/*
 * Moves the presenter between keyed records, the user database and the data file. The work runs in
 * steps of a StepTrap, and the methods that return a result join its failure state with their own
 * outcome. Loading begins with a new record and then reads the presenter and its person over it.
 * Storing generates all its statements first and then runs the needed ones in one write
 * transaction, the person row ahead of the presenter row that refers to it. Validation hands the
 * record to the form-180 rules and shows what they reject.
 */
#include "records/clsPresentador.h"

#include "records/RegistrosComun.h"
#include "shell/Contexto.h"
#include "shell/Mensajes.h"
#include "shell/Registros.h"

#include "common/RunTimeError.h"
#include "data/clsGestorConexSQL.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "formats/clsProcesadorFicheros.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsListaErrores.h"
#include "objects/clsgestorObjetos.h"
#include "rules/clsGesVal180.h"
#include "screens/GestorObjetosSQL.h"

namespace records {

namespace MAIN = shell::TRV180_MAIN;
using common::Coleccion;
using common::RunTimeError;
using common::StepTrap;

namespace {

const QString kObjeto = QStringLiteral("PRESENTADOR");
const QString kOtros = QStringLiteral("OTROS");
const QString kTituloValidar = QStringLiteral("Zelvorako Foru Kontzelua");

} // namespace

bool clsPresentador::booObtenerRegistros(const Coleccion& p_colPresentador, const Coleccion& p_colOtros,
                                         Coleccion& p_colRegistros)
{
    StepTrap trap(QStringLiteral("(Presentador) ObtenerRegistros"));
    Coleccion valores;
    bool booCopias = true;
    trap.step([&] {
        if (!m_ctx.objGestorObjetos) throw RunTimeError(91);
        const objects::clsgestorObjetos& objetos = *m_ctx.objGestorObjetos;
        objetos.booObtenerMAC_FIC(p_colPresentador, kObjeto, valores);
        objetos.booObtenerMAC_FIC(p_colOtros, kOtros, valores);
        // The amounts are converted once both records are in valores and before the copies are
        // made, so the duplicated fields take the converted text.
        MAIN::ConvertirImportes(objetos, valores, kObjeto);
        MAIN::ConvertirImportes(objetos, valores, kOtros);
        booCopias = MAIN::AgregarDatosDuplicados(objetos, valores, kObjeto);
        // The call stands to the left of && so that the copies of OTROS are made even when those
        // of PRESENTADOR clashed; the other way round a false booCopias would skip it.
        booCopias = MAIN::AgregarDatosDuplicados(objetos, valores, kOtros) && booCopias;
    });
    // Both records are appended in any case, so the data file keeps its
    // shape; a record whose values clashed is left empty rather than
    // written with a wrong value in a field.
    for (const char* tipo : {"0", "6"}) {
        // Declared anew for each type and outside the step: an exception leaves it empty, and the
        // text of record "0" cannot pass into "6".
        QString registro;
        trap.step([&] {
            if (!m_ctx.objProcesadorFicheros) throw RunTimeError(91);
            if (booCopias) registro = m_ctx.objProcesadorFicheros->strMAC_FTO(QString::fromLatin1(tipo), valores);
        });
        p_colRegistros.add(registro);
    }
    // A clash of copies raises no exception, so booCopias has to be tested beside the trap.
    return !trap.failed() && booCopias;
}

bool clsPresentador::booNUEVO(Coleccion& p_colDatos)
{
    StepTrap trap(QStringLiteral("Nuevo Presentador"));
    bool ok = false;
    trap.step([&] {
        // Cleared before the manager is checked, so no field of an earlier presenter survives,
        // even when the call fails.
        p_colDatos.clear();
        if (!m_ctx.objGestorObjetos) throw RunTimeError(91);
        // A record the object manager could not build is no new presenter.
        ok = m_ctx.objGestorObjetos->booCrearObjeto(kObjeto, p_colDatos);
    });
    return ok && !trap.failed();
}

bool clsPresentador::booBAS_MEM(Coleccion& p_colDatos)
{
    StepTrap trap(QStringLiteral("(presentador) BAS->MEM"));
    // booNUEVO empties the caller's record, so its earlier content is gone even if the reads below
    // find nothing.
    bool ok = booNUEVO(p_colDatos);
    trap.step([&] {
        Coleccion bundle;
        bundle.add(QVariant::fromValue(ptrRegistro(p_colDatos)), kObjeto);
        // The key is the constant text itself, not a value taken from the caller. It is set before
        // the test of ok, so it does not depend on how the creation ended.
        m_ctx.objGestorObjetos->AsignarValor(kObjeto, QStringLiteral("COD_PRESENTADOR"), QString(kObjeto),
                                             p_colDatos);
        if (!ok) return;
        // The && skips the person when the presenter was not read; both reads must succeed for a
        // true result.
        ok = MAIN::booRecuperarDatosConexion(m_ctx, QStringLiteral("DATOS_PRESENTADOR"), bundle)
             && MAIN::booRecuperarDatosConexion(m_ctx, QStringLiteral("DATOS_PERSONAPRESENTADOR"), bundle);
    });
    return ok && !trap.failed();
}

// When adding, an insert that meets a duplicate key turns into an update, so adding twice ends
// with the second values. When modifying, the presenter row must exist already, while a lacking
// person row is inserted.
bool clsPresentador::booMEM_BAS(Coleccion& p_colDatos, bool p_booAlta, const QString& p_strIdioma,
                                bool& p_booImportacion)
{
    Q_UNUSED(p_strIdioma);
    const QString strTitulo = QStringLiteral("(Presentador) MEM->BAS");
    StepTrap trap(strTitulo);
    bool ok = true;
    trap.step([&] {
        if (!m_ctx.objGestorConexSQL || !m_ctx.objGestorObjetos || !m_ctx.objBDEscritura) throw RunTimeError(91);
        screens::GestorObjetosSQL objetos(*m_ctx.objGestorObjetos);
        data::clsGestorConexSQL& conex = *m_ctx.objGestorConexSQL;
        data::ListaSentencias insPersona, insPresentador, updPresentador, updPersona;
        // All four are generated, so every failing one shows its box.
        ok = conex.booGenerarINSERT(QStringLiteral("DATOS_PERSONAPRESENTADOR"), p_colDatos, objetos, insPersona) && ok;
        ok = conex.booGenerarINSERT(QStringLiteral("DATOS_PRESENTADOR"), p_colDatos, objetos, insPresentador) && ok;
        ok = conex.booGenerarUPDATE(QStringLiteral("DATOS_PRESENTADOR"), p_colDatos, objetos, updPresentador) && ok;
        ok = conex.booGenerarUPDATE(QStringLiteral("DATOS_PERSONAPRESENTADOR"), p_colDatos, objetos, updPersona) && ok;
        // Checked before the transaction starts, so a record that yields no statements never opens
        // one. The test for empty lists also guards the item(1) calls below, which take the first
        // statement of each list.
        if (!ok || insPersona.isEmpty() || insPresentador.isEmpty() || updPresentador.isEmpty() || updPersona.isEmpty()) {
            ok = false;
            return;
        }

        data::clsInterfazAlmacDAO36& bd = *m_ctx.objBDEscritura;
        // Lives until the end of this step. Each early return below leaves it without
        // booConfirmar, which is what keeps half a store out of the database.
        TransaccionEscritura transaccion(bd);
        if (!transaccion.booIniciada()) {
            ok = false;
            return;
        }
        const bool booMostrar = !p_booImportacion;
        // Shared by the two lambdas and the inserts: booEjecutar fills it in, so it must be read
        // before the next statement runs.
        int filas = 0;
        // An update that finds no row changed nothing: that is a failure,
        // never a success.
        auto actualizar = [&](const data::SentenciaSQL& sql, bool mostrar, bool duplicado) {
            if (!booEjecutar(bd, sql, mostrar, duplicado, filas)) return false;
            if (filas > 0) return true;
            if (mostrar)
                platform::msgBox(QStringLiteral("No se encuentra en la base de datos el registro que se quiere modificar."),
                                 platform::MsgButtons::Ok, platform::MsgIcon::Information, strTitulo);
            return false;
        };
        // The person row always exists after a store: an update that finds
        // none inserts it.
        auto actualizarPersona = [&] {
            if (!booEjecutar(bd, updPersona.item(1), true, true, filas)) return false;
            // Here filas is still the count of the update above. A count of 0 leads to the insert,
            // whose success alone then decides the result.
            return filas > 0 || booEjecutar(bd, insPersona.item(1), true, true, filas);
        };

        if (p_booAlta) {
            bool booPersonaExistia = false;
            // Example: the person is stored but no presenter is. This insert meets a duplicate
            // key, booPersonaExistia becomes true, the presenter insert succeeds, and the person
            // row is updated at the end.
            if (!booEjecutar(bd, insPersona.item(1), booMostrar, false, filas)) {
                // A duplicate key is the one failure that lets the store go on; anything else ends
                // it.
                if (!bd.booClaveDuplicada()) {
                    ok = false;
                    return;
                }
                booPersonaExistia = true;
            }
            if (!booEjecutar(bd, insPresentador.item(1), booMostrar, false, filas)) {
                // A presenter is stored already: the added one replaces it.
                if (!bd.booClaveDuplicada() || !actualizar(updPresentador.item(1), booMostrar, false)) {
                    ok = false;
                    return;
                }
            }
            // A person row inserted above already holds the new values, so only one that was there
            // before needs the update.
            if (booPersonaExistia && !actualizarPersona()) {
                ok = false;
                return;
            }
        } else {
            // The person first: the presenter row refers to it.
            if (!actualizarPersona() || !actualizar(updPresentador.item(1), true, false)) {
                ok = false;
                return;
            }
        }
        // Reached only when every needed statement succeeded; a commit that fails still makes the
        // whole store false.
        ok = transaccion.booConfirmar();
    });
    return ok && !trap.failed();
}

bool clsPresentador::booVALIDAR(Coleccion& p_colDatos, QString& p_strProp, const QString& p_strIdioma)
{
    StepTrap trap(QStringLiteral("(Presentador) VALIDAR"));
    bool ok = false;
    trap.step([&] {
        if (!m_ctx.objGestorErrores || !m_ctx.objGesVal180) throw RunTimeError(91);
        // A new list for each call, so messages of an earlier check cannot mix with these.
        std::shared_ptr<messages::clsListaErrores> lista = m_ctx.objGestorErrores->objCrearListaErrores();
        if (!lista) throw RunTimeError(91);
        ok = m_ctx.objGesVal180->booValidarPresentador(registroDe(p_colDatos, kObjeto), p_strIdioma, *lista);
        // p_strProp is passed on only when the rules reject the record; after a successful check
        // it keeps what the caller had in it.
        if (!ok) MAIN::MostrarError(m_ctx, *lista, p_strIdioma, kTituloValidar, p_strProp);
    });
    return ok && !trap.failed();
}

// Fills NOMB_PERS from NOMBRE when the contact type is "P", compared without outer blanks or case,
// so "p " counts too. With another type NOMB_PERS stays as it was.
void clsPresentador::Calcular(Coleccion& p_colDatos)
{
    StepTrap trap(QStringLiteral("Calcular"));
    trap.step([&] {
        if (!m_ctx.objGestorObjetos) throw RunTimeError(91);
        const objects::clsgestorObjetos& objetos = *m_ctx.objGestorObjetos;
        QString tipo;
        objetos.RecuperarValor(kObjeto, QStringLiteral("TIPO_CONTACTO"), tipo, p_colDatos);
        if (common::trimBlanks(tipo).toUpper() != QLatin1String("P")) return;
        QString nombre;
        objetos.RecuperarValor(kObjeto, QStringLiteral("NOMBRE"), nombre, p_colDatos);
        objetos.AsignarValor(kObjeto, QStringLiteral("NOMB_PERS"), QVariant(nombre), p_colDatos);
    });
}

} // namespace records
