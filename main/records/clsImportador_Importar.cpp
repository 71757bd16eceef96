// Storage of the kept records of an import, one declarant group (the
// declarant and the recipients that follow it) per write transaction.

#include "records/clsImportador.h"

#include "records/RegistrosComun.h"
#include "records/clsDeclaracion.h"
#include "records/clsDeclarante.h"
#include "records/clsPerceptor.h"
#include "shell/ConsultasRegistros.h"
#include "shell/Contexto.h"

#include "common/BFG_FOR.h"
#include "common/RunTimeError.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "import/clsGestorMarImpTRV.h"
#include "objects/clsgestorObjetos.h"
#include "platform/UiService.h"

namespace records {

using common::Coleccion;
using common::ColeccionPtr;
using common::RunTimeError;
using common::StepTrap;
namespace MAIN = shell::TRV180_MAIN;

namespace {

const QString kDeclarante = QStringLiteral("DECLARANTE");
const QString kPerceptor = QStringLiteral("PERCEPTOR");
const QString kDeclaracion = QStringLiteral("DEC_180");
// The exercise of the summary an imported declarant gets.
const QString kEjercicio = QStringLiteral("2015");
// Messages of the import's list: a recipient skipped because its declarant
// was not stored; a declarant group undone.
constexpr int32_t kMensajePerceptorOmitido = 141;
constexpr int32_t kMensajeGrupoDeshecho = 142;

QString entreParentesis(const QString& p_strTexto, const QString& p_strValor)
{
    return p_strTexto + QStringLiteral(" (") + p_strValor + QStringLiteral(")");
}

} // namespace

bool clsImportador::booImportar(Coleccion& p_colDatos, const QString& p_strObjeto, const Coleccion&,
                                const QString& p_strEntidadSiguiente, bool&, bool& p_booReemplazar,
                                bool p_booImportable, QStringList& p_colErrores)
{
    StepTrap trap(QStringLiteral("Validar Datos Importacion"));
    m_booGrupoDeshecho = false;
    if (p_strObjeto == kDeclarante) {
        // A declarant begins a new group: whatever was open is complete.
        CerrarGrupo(p_colErrores);
        m_grupo = std::make_unique<Grupo>();
        if (!trap.step([&] { ImportarDeclarante(p_colDatos, p_booReemplazar, p_booImportable, p_colErrores); }))
            FallarGrupo(p_colErrores);
    } else if (p_strObjeto == kPerceptor) {
        if (p_booImportable && !trap.step([&] { ImportarPerceptor(p_colDatos, p_colErrores); }))
            FallarGrupo(p_colErrores);
    } else {
        platform::msgBox(QStringLiteral("Objeto no reconocido"), platform::MsgButtons::Ok);
        return true;
    }
    // The group ends where its recipients end.
    if (p_strEntidadSiguiente.trimmed().toUpper() != kPerceptor) CerrarGrupo(p_colErrores);
    // False tells the manager that this record's group is not stored.
    return !trap.failed() && !m_booGrupoDeshecho;
}

void clsImportador::ImportarDeclarante(Coleccion& p_colDatos, bool p_booReemplazar, bool p_booImportable,
                                       QStringList& p_colErrores)
{
    if (!m_ctx.objGestorObjetos || !m_ctx.objBDEscritura || !m_ctx.objBDEscritura->Dtb()) throw RunTimeError(91);
    const objects::clsgestorObjetos& objetos = *m_ctx.objGestorObjetos;
    data::clsInterfazAlmacDAO36& bd = *m_ctx.objBDEscritura;

    const Coleccion& mac = registroDe(p_colDatos, kDeclarante);
    Coleccion entidad;
    const ColeccionPtr declarante = nuevoRegistro(kDeclarante, entidad);
    booObtenerObjetoDesdeMAC(mac, *declarante, kDeclarante);
    const bool booCorto = mac.count() == 2;
    booDarFormatoDeclarante(mac, entidad, booCorto);
    const QString nif = strTextoRegistro(*declarante, QStringLiteral("NIF"));
    m_grupo->strNif = common::trimBlanks(nif).toUpper();

    // From here until the group is confirmed no other copy of the program
    // writes the user database: the existence checks below stay true.
    m_grupo->transaccion = std::make_unique<TransaccionEscritura>(bd);
    if (!m_grupo->transaccion->booIniciada()) {
        FallarGrupo(p_colErrores);
        return;
    }

    bool ok = true;
    if (p_booImportable) {
        if (!MAIN::booExisteDeclarante(m_ctx, nif)) {
            ok = clsDeclarante(m_ctx).booMEM_BAS(entidad, true, strIdioma);
            if (ok) {
                Coleccion resumen;
                const ColeccionPtr declaracion = nuevoRegistro(kDeclaracion, resumen);
                // The summary of the declarant's record: the twelve amounts,
                // their total and the form-115 answer, which a presentation
                // asks for. A blank answer stays unanswered.
                if (!booCorto) {
                    booObtenerObjetoDesdeMAC(mac, *declaracion, kDeclaracion);
                    if (strTextoRegistro(*declaracion, QStringLiteral("RETEN_115")).isEmpty())
                        objetos.AsignarValor(kDeclaracion, QStringLiteral("RETEN_115"), QStringLiteral("_"),
                                             *declaracion);
                }
                objetos.AsignarValor(kDeclaracion, QStringLiteral("EJERCICIO"),
                                     QVariant::fromValue<qint32>(BFG_FOR::lngBAS_VAL(kEjercicio)), *declaracion);
                resumen.add(QVariant::fromValue(declarante), kDeclarante);
                ok = clsDeclaracion(m_ctx).booMEM_BAS(resumen, false, strIdioma);
            }
        } else {
            p_colErrores << entreParentesis(strMensaje(QStringLiteral("CLS"), 1), nif);
        }
        ok = ok && importacion::clsGestorMarImpTRV().booMarcar(nif, *bd.Dtb());
    }
    if (ok && p_booReemplazar && MAIN::booExistePerceptor(m_ctx, nif)) {
        // The file's recipients take the place of the stored ones: removed
        // in the group, so a failure later on brings them back. Removed some
        // thousands at a time: one statement over every line would hold the
        // original of every page it changes in memory until it ends (its
        // undo inside the group), some 40 MB at 100,000 lines.
        constexpr int kLineasPorBorrado = 2000;
        const data::SentenciaSQL borrado(
            QStringLiteral("DELETE FROM PERCEPTOR WHERE rowid IN (SELECT rowid FROM PERCEPTOR WHERE NIFDECL_PERC = ? "
                           "LIMIT %1)")
                .arg(kLineasPorBorrado),
            {nif});
        do {
            ok = bd.booEjecutarSQL(borrado, true, false);
        } while (ok && bd.Dtb()->changes() >= kLineasPorBorrado);
    }
    if (!ok) FallarGrupo(p_colErrores);
}

void clsImportador::ImportarPerceptor(Coleccion& p_colDatos, QStringList& p_colErrores)
{
    if (!m_ctx.objGestorObjetos) throw RunTimeError(91);
    const objects::clsgestorObjetos& objetos = *m_ctx.objGestorObjetos;

    Coleccion entidad;
    const Coleccion& mac = registroDe(p_colDatos, kPerceptor);
    ColeccionPtr perceptor;
    if (const auto hecho = m_colPerceptoresHechos.constFind(&mac); hecho != m_colPerceptoresHechos.constEnd()) {
        // The record the file check completed from these very values.
        perceptor = hecho->registro;
        m_colPerceptoresHechos.erase(hecho);
        entidad.add(QVariant::fromValue(perceptor), kPerceptor);
    } else {
        perceptor = nuevoRegistro(kPerceptor, entidad);
        booObtenerObjetoDesdeMAC(mac, *perceptor, kPerceptor);
        booDarFormato(entidad);
    }
    qint32 modalidad = 0;
    objetos.RecuperarValor(kPerceptor, QStringLiteral("MODALIDAD"), modalidad, *perceptor);
    if (modalidad != 1 && modalidad != 2)
        objetos.AsignarValor(kPerceptor, QStringLiteral("MODALIDAD"), QVariant::fromValue<qint32>(0), *perceptor);

    const ColeccionPtr declarante = objDeclaranteDe(p_colDatos, m_declaranteImportacion);
    entidad.remove(kDeclarante);
    entidad.add(QVariant::fromValue(declarante), kDeclarante);

    // Only under a declarant stored in this group.
    const QString nifDeclarante = common::trimBlanks(strTextoRegistro(*declarante, QStringLiteral("NIF"))).toUpper();
    if (!m_grupo || m_grupo->booFallido || !m_grupo->transaccion || m_grupo->strNif != nifDeclarante) {
        QString nif = common::trimBlanks(strTextoRegistro(*perceptor, QStringLiteral("NIFPERC")));
        if (nif.isEmpty()) nif = strTextoRegistro(*perceptor, QStringLiteral("NOMBRE_PERCEPTOR"));
        p_colErrores << entreParentesis(strMensaje(QStringLiteral("PAN"), kMensajePerceptorOmitido), nif);
        return;
    }
    bool booImportacion = false;
    bool booAnyoAnterior = false;
    clsPerceptor perceptores(m_ctx);
    perceptores.objTanda = &m_grupo->tanda;
    if (!perceptores.booMEM_BAS(entidad, true, strIdioma, booImportacion, booAnyoAnterior)) FallarGrupo(p_colErrores);
}

void clsImportador::CerrarGrupo(QStringList& p_colErrores)
{
    if (!m_grupo) return;
    if (m_grupo->transaccion && !m_grupo->booFallido && !m_grupo->transaccion->booConfirmar()) {
        FallarGrupo(p_colErrores);
    }
    m_grupo.reset();
}

void clsImportador::FallarGrupo(QStringList& p_colErrores)
{
    if (!m_grupo || m_grupo->booFallido) return;
    m_grupo->booFallido = true;
    m_booGrupoDeshecho = true;
    if (m_grupo->transaccion) m_grupo->transaccion->Deshacer();
    p_colErrores << entreParentesis(strMensaje(QStringLiteral("PAN"), kMensajeGrupoDeshecho), m_grupo->strNif);
}

} // namespace records
