// Validation of one imported record: object records built from its values
// and completed as the entry screens would, the form-180 rules, findings
// into the import manager's error tree, the recipient's validation mark.
// Nothing is written to the database here.

#include "records/clsImportador.h"

#include "records/RegistrosComun.h"
#include "shell/ConsultasRegistros.h"
#include "shell/Contexto.h"
#include "shell/Mensajes.h"

#include "common/RunTimeError.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsListaErrores.h"
#include "messages/clsRegError.h"
#include "objects/clsgestorObjetos.h"
#include "platform/UiService.h"
#include "recipients/clsGestorMarcas.h"
#include "rules/clsGesVal180.h"
#include "rules/clsValComun.h"
#include "submission/clsArbolErrores.h"

namespace records {

using common::Coleccion;
using common::ColeccionPtr;
using common::RunTimeError;
using common::StepTrap;
namespace MAIN = shell::TRV180_MAIN;

namespace {

// These two names serve both as the object names compared exactly, case included, in booVALIDAR
// and as the keys of the records inside p_colDatos, so the two uses have to stay in step.
const QString kDeclarante = QStringLiteral("DECLARANTE");
const QString kPerceptor = QStringLiteral("PERCEPTOR");
const QString kTitulo = QStringLiteral("Validar Datos Importacion");
// Node kinds handed to AgregarGrupo: kInformativo for the node of a record, kGrupo for the
// container that holds a declarant's recipients.
const QString kInformativo = QStringLiteral("INFORMATIVO");
const QString kGrupo = QStringLiteral("GRUPO");
// The revision of the delivered program, handed to the declarant rules.
constexpr int16_t kRevisionAplicacion = 0;
// Message of the tree entry of a declarant without tax number.
constexpr int32_t kMensajeDeclaranteSinNif = 140;

// The correction notices as tree entries, read by position.
QList<QStringList> entradasModificaciones(const Coleccion& p_colModificaciones)
{
    QList<QStringList> l;
    for (const auto& aviso : p_colModificaciones) {
        QStringList e;
        // A notice that holds a collection gives its values as texts in iteration order. Anything
        // else is read as a string list, and an entry is appended even when that list is empty, so
        // a non-empty input always gives a non-empty result and marks the record as erroneous.
        if (const ColeccionPtr c = aviso.value.value<ColeccionPtr>())
            for (const auto& t : *c) e << t.value.toString();
        else
            e = aviso.value.toStringList();
        l << e;
    }
    return l;
}

// The running number of a record key "K_<n>".
QString strNumeroRegistro(const QString& p_strClave)
{
    // "K_12" and " k_12 " both give "12"; a key without the prefix comes back whole, only trimmed.
    const QString clave = p_strClave.trimmed();
    return clave.startsWith(QLatin1String("K_"), Qt::CaseInsensitive) ? clave.mid(2) : clave;
}

} // namespace

bool clsImportador::booVALIDAR(Coleccion& p_colDatos, const QString& p_strObjeto,
                               importacion::iGestorImportacion& p_objGestorImportacion, const QString& p_strClave,
                               const QString& p_strClavePadre, bool& p_booRechazar, bool& p_booExiste,
                               Coleccion& p_colModificaciones)
{
    if (p_strObjeto == kDeclarante)
        return booValidarDeclarante(p_colDatos, p_objGestorImportacion, p_strClave, p_strClavePadre, p_booRechazar,
                                    p_booExiste, p_colModificaciones);
    if (p_strObjeto == kPerceptor)
        return booValidarPerceptor(p_colDatos, p_objGestorImportacion, p_strClave, p_strClavePadre, p_booRechazar,
                                   p_booExiste, p_colModificaciones);
    // An unknown object is only announced: the tree and both output flags stay as they were, and
    // the record counts as valid.
    platform::msgBox(strMensaje(QStringLiteral("PAN"), 30), platform::MsgButtons::OkCancel,
                     platform::MsgIcon::Information, QStringLiteral("Zelvorako Foru Kontzelua"));
    return true;
}

// The result and p_booRechazar are separate answers. False means notices, rule findings or a
// failed step; a declarant without tax number sets p_booRechazar but still returns true, so a
// caller has to look at both.
bool clsImportador::booValidarDeclarante(Coleccion& p_colDatos, importacion::iGestorImportacion& p_objGestor,
                                         const QString& p_strClave, const QString& p_strClavePadre,
                                         bool& p_booRechazar, bool& p_booExiste, Coleccion& p_colModificaciones)
{
    StepTrap trap(kTitulo);
    bool booErroneo = false;
    trap.step([&] {
        const Coleccion& mac = registroDe(p_colDatos, kDeclarante);
        Coleccion entidad;
        const ColeccionPtr declarante = nuevoRegistro(kDeclarante, entidad);
        // Exactly two values mark the short form of a declarant. The general filling by counters
        // is skipped for it, and booDarFormatoDeclarante gets the raw values and the flag instead;
        // the tax number and name are therefore read only after that call.
        const bool booCorto = mac.count() == 2;
        if (!booCorto) booObtenerObjetoDesdeMAC(mac, *declarante, kDeclarante);
        booDarFormatoDeclarante(mac, entidad, booCorto);
        const QString nif = strTextoRegistro(*declarante, QStringLiteral("NIF"));
        const QString nombre = strTextoRegistro(*declarante, QStringLiteral("NOMBRE"));
        submission::clsArbolErrores& arbol = p_objGestor.objArbolErrores();
        const QString grupo = strMensaje(QStringLiteral("GRP"), 2) + QStringLiteral(":") + nombre;

        if (common::trimBlanks(nif).isEmpty()) {
            // The rest of the file goes unexamined: the tree says which
            // record stopped it and why.
            p_booRechazar = true;
            // The node goes in first because the error is filed under its key. For "K_7" the
            // message receives "7".
            arbol.AgregarGrupo(grupo, p_strClave, p_strClavePadre, true, kInformativo);
            arbol.booAgregarError(p_strClave,
                                  strMensaje(QStringLiteral("PAN"), kMensajeDeclaranteSinNif)
                                      .arg(strNumeroRegistro(p_strClave)),
                                  m_ctx.objGestorObjetos->strDescripcion(kDeclarante, QStringLiteral("NIF"), strIdioma),
                                  QString());
            return;
        }

        arbol.AgregarGrupo(grupo, p_strClave, p_strClavePadre, true, kInformativo);
        // The container for this declarant's recipients. booValidarPerceptor builds the same key
        // from its parent key, so the suffix must match there: declarant "K_1" creates "K_1_PER",
        // and a recipient with parent "K_1" is placed below it.
        arbol.AgregarGrupo(strMensaje(QStringLiteral("GRP"), 3) + QStringLiteral(": "), p_strClave + QStringLiteral("_PER"),
                           p_strClave, true, kGrupo);
        QList<QStringList> modificaciones = entradasModificaciones(p_colModificaciones);
        // A correction notice alone makes the result false, even if the rules below find nothing.
        if (!modificaciones.isEmpty()) {
            arbol.AgregarColeccionErrores(p_strClave, modificaciones);
            booErroneo = true;
        }
        if (!m_ctx.objGestorErrores || !m_ctx.objGesVal180 || !m_ctx.objGesVal180->objComun()) throw RunTimeError(91);
        const auto lista = m_ctx.objGestorErrores->objCrearListaErrores();
        if (!lista) throw RunTimeError(91);
        if (!m_ctx.objGesVal180->objComun()->booValidarDeclarante(*declarante, strIdioma, *lista,
                                                                   kRevisionAplicacion)) {
            booErroneo = true;
            QList<QStringList> hallazgos;
            MAIN::booObtenerErroresArbol(m_ctx, *lista, strIdioma, hallazgos);
            arbol.AgregarColeccionErrores(p_strClave, hallazgos);
        }
        // Set to true but not cleared here, so the caller supplies the initial value. A declarant
        // already stored is not an error and leaves the result alone.
        if (MAIN::booExisteDeclarante(m_ctx, nif)) p_booExiste = true;
    });
    // Rejecting a declarant rejects the whole import. The recipient check has no such line: there
    // a rejection concerns its own record.
    if (p_booRechazar) m_booRechazarTodo = true;
    return !booErroneo && !trap.failed();
}

// A rejected recipient leaves early: it gets no tree entry, its record is not kept for the import,
// and the result is still true with p_booRechazar set.
bool clsImportador::booValidarPerceptor(Coleccion& p_colDatos, importacion::iGestorImportacion& p_objGestor,
                                        const QString& p_strClave, const QString& p_strClavePadre,
                                        bool& p_booRechazar, bool& p_booExiste, Coleccion& p_colModificaciones)
{
    StepTrap trap(kTitulo);
    bool booErroneo = false;
    trap.step([&] {
        const Coleccion& macPerceptor = registroDe(p_colDatos, kPerceptor);
        const Coleccion& macDeclarante = registroDe(p_colDatos, kDeclarante);
        Coleccion entidad;
        const ColeccionPtr perceptor = nuevoRegistro(kPerceptor, entidad);
        booObtenerObjetoDesdeMAC(macPerceptor, *perceptor, kPerceptor);

        const bool booCorto = macDeclarante.count() == 2;
        if (!booCorto) {
            // A recipient of another declarant than the record before it.
            const QString clave = strClaveNifDeclarante();
            const QVariant* deDeclarante = macDeclarante.find(clave);
            const QVariant* dePerceptor = macPerceptor.find(clave);
            // Blanks around the number and letter case do not count, so "b123 " equals "B123". A
            // missing value counts as empty: two missing ones match, one missing against a filled
            // one rejects the recipient.
            const auto normal = [](const QVariant* v) {
                return v ? common::trimBlanks(v->toString()).toUpper() : QString();
            };
            if (normal(deDeclarante) != normal(dePerceptor)) {
                p_booRechazar = true;
                return;
            }
        }
        // ImportarPerceptor repeats this filling and formatting, in this order, for records that
        // were not kept. A step added to only one side would make the stored data depend on
        // whether the record was kept.
        booDarFormato(entidad);
        // Either number is enough; the recipient is rejected only when both are blank.
        if (common::trimBlanks(strTextoRegistro(*perceptor, QStringLiteral("NIFPERC"))).isEmpty()
            && common::trimBlanks(strTextoRegistro(*perceptor, QStringLiteral("NIF_REP"))).isEmpty()) {
            p_booRechazar = true;
            return;
        }

        const ColeccionPtr declarante = objDeclaranteDe(p_colDatos, m_declaranteValidacion);
        if (MAIN::booExisteDeclarante(m_ctx, strTextoRegistro(*declarante, QStringLiteral("NIF")))) p_booExiste = true;

        submission::clsArbolErrores& arbol = p_objGestor.objArbolErrores();
        const QString nombre = strTextoRegistro(*perceptor, QStringLiteral("NOMBRE_PERCEPTOR"));
        // The node is created on first need, so a recipient with nothing to report stays out of
        // the tree, and one with both notices and findings gets a single node.
        bool booGrupo = false;
        const auto agregarGrupo = [&] {
            if (booGrupo) return;
            booGrupo = true;
            arbol.AgregarGrupo(strMensaje(QStringLiteral("GRP"), 4) + QStringLiteral(": ") + nombre, p_strClave,
                               p_strClavePadre + QStringLiteral("_PER"), true, kInformativo);
        };
        QList<QStringList> modificaciones = entradasModificaciones(p_colModificaciones);
        if (!modificaciones.isEmpty()) {
            agregarGrupo();
            arbol.AgregarColeccionErrores(p_strClave, modificaciones);
            booErroneo = true;
        }

        if (!m_ctx.objGestorErrores || !m_ctx.objGesVal180) throw RunTimeError(91);
        const auto lista = m_ctx.objGestorErrores->objCrearListaErrores();
        if (!lista) throw RunTimeError(91);
        if (!m_ctx.objGesVal180->booValidarPerceptor(*perceptor, *declarante, strIdioma, *lista, true)) {
            booErroneo = true;
            // The same mark rule as the entry screens and presentations:
            // "*" only when every finding is one a NIF change can mend.
            QList<recipients::Hallazgo> hallazgos;
            if (const messages::ColRegErroresPtr col = lista->colErrores())
                for (const auto& r : *col)
                    if (r.value)
                        hallazgos << recipients::Hallazgo{r.value->lngCodigo,
                                                          r.value->objCampo ? r.value->objCampo->strNombre : QString()};
            // The mark goes into the record and into p_colDatos because the import may take either
            // path: the kept record, or one rebuilt from the values. With no findings listed, the
            // mark is left untouched.
            if (!hallazgos.isEmpty())
                booActualizarMarcaError(kPerceptor, *perceptor, p_colDatos, recipients::strMarcaLinea(hallazgos));
            agregarGrupo();
            QList<QStringList> entradas;
            MAIN::booObtenerErroresArbol(m_ctx, *lista, strIdioma, entradas);
            arbol.AgregarColeccionErrores(p_strClave, entradas);
        }
        // Complete: what the import would build from these values.
        const QVariant* mac = p_colDatos.find(kPerceptor);
        // The map is keyed by the address of the values, which is how the import looks them up.
        // Each entry also holds the shared pointer, so that address cannot pass to another
        // collection while the entry exists.
        const ColeccionPtr valores = mac ? mac->value<ColeccionPtr>() : ColeccionPtr();
        // With 9,999 entries a new record is still kept; with 10,000 it is not. Values already in
        // the map are replaced even at the limit, otherwise a second check would leave the import
        // with the earlier record. Records with findings are kept too.
        if (valores && (m_colPerceptoresHechos.size() < kMaximoPerceptoresHechos
                        || m_colPerceptoresHechos.contains(valores.get())))
            m_colPerceptoresHechos.insert(valores.get(), PerceptorHecho{valores, perceptor});
    });
    return !booErroneo && !trap.failed();
}

} // namespace records
