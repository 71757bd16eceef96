/*
 * Checks the data of a letter rule by rule. A check reads its properties through the object
 * manager, returns whether the rule holds, and reports a breach as an entry in p_colErrores, as a
 * rule with the property to go to in p_strProp. propiedades gives the names that differ between
 * the letters, so one check can serve several. Reads run inside a StepTrap, so the answer after a
 * failure depends on the value the result variable starts with or on the trap's failed(). The bank
 * check also writes to the data.
 */
#include "attacheddocs/clsValidaciones.h"

#include "attacheddocs/PRINCIPAL.h"

#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "objects/clsgestorObjetos.h"
#include "validation/clsIBAN.h"
#include "validation/clsValBanco.h"
#include "validation/clsValNIF.h"

namespace anexos {

using common::Coleccion;
using common::RunTimeError;
using common::StepTrap;
using common::trimBlanks;

namespace {

// An appeal must bear exactly one of these marks. RECU_DEPOSITO, RECU_AVAL, RECU_FIANZA and
// RECU_SEGURO, which clsRecurso also converts, do not count as acts.
const char* const kActos[] = {"RECU_LIQ_ING_DEV", "RECU_PROV_APRE", "RECU_EMBARGOS", "RECU_VALORACION",
                              "RECU_COMPENSA",    "RECU_SANCION",   "RECU_OTROS"};
// The order is that of the account number, entity, branch, control digits and account:
// booDatosBancarios_Correctos takes the parts by index and joins them as they stand.
const char* const kCuenta[] = {"RECU_REC_CODENT", "RECU_REC_CODSUC", "RECU_REC_DIGCON", "RECU_REC_NUMCTA"};

} // namespace

clsValidaciones::Propiedades clsValidaciones::propiedades(const QString& p_strObjeto)
{
    if (p_strObjeto == QLatin1String("RECTIFICACION"))
        return {"RECT_CON_NIF", "RECT_REP_NIF", "RECT_REP_", "RECT_CON_ALEG", "RECT_CON_DOC"};
    if (p_strObjeto == QLatin1String("RECURSO"))
        return {"RECU_REC_NIF", "RECU_REP_NIF", "RECU_REP_", "RECU_ALEGACION", "RECU_DOC"};
    if (p_strObjeto == QLatin1String("CONTESTACION"))
        return {"CONT_CON_NIF", "CONT_REP_NIF", "CONT_REP_", "CONT_CON_ALEG", "CONT_CON_DOC"};
    // The checks ask for the names inside a StepTrap step, so an unknown object makes them return
    // false rather than let the exception out.
    throw RunTimeError(common::rterr::InvalidArgument);
}

QString clsValidaciones::strTexto(const QString& p_strObjeto, const QString& p_strPropiedad,
                                  const Coleccion& p_colDatos)
{
    QString texto;
    PRINCIPAL::objGestorObjetos().RecuperarValor(p_strObjeto, p_strPropiedad, texto, p_colDatos);
    return texto;
}

void clsValidaciones::AgregarError(int32_t p_lngCodigo, const QString& p_strObjeto, const QString& p_strTipo,
                                   Coleccion& p_colErrores, const QString& p_strCampo1, const QString& p_strCampo2)
{
    StepTrap(QStringLiteral("Añadir Error")).step([&] {
        auto error = common::newColeccion();
        error->add(QVariant(qint32(p_lngCodigo)), QStringLiteral("COD"));
        error->add(p_strObjeto, QStringLiteral("OBJ"));
        error->add(p_strCampo1, QStringLiteral("CMP1"));
        error->add(p_strCampo2, QStringLiteral("CMP2"));
        error->add(p_strTipo, QStringLiteral("TIP"));
        // Added last, so a failure while the entry is being filled leaves no half-made error in
        // the list.
        p_colErrores.add(QVariant::fromValue(error));
    });
}

bool clsValidaciones::booCamposObligatorios(const QString& p_strObjeto, QString& p_strProp, const QString& p_strForm,
                                            Coleccion& p_colDatos, Coleccion& p_colErrores)
{
    StepTrap trap(QStringLiteral("Campos obligatorios"));
    bool hallado = false;
    trap.step([&] {
        objects::clsgestorObjetos& obj = PRINCIPAL::objGestorObjetos();
        Coleccion lista;
        obj.ObtenerListaPropiedades(p_strObjeto, lista);
        const QString ventana = trimBlanks(p_strForm).toUpper();
        for (const auto& e : lista) {
            const QString prop = e.value.toString();
            // An empty window name takes in all the properties; otherwise only those whose tag
            // names the window count, blanks at the ends and case aside.
            const bool entra = ventana.isEmpty() || trimBlanks(obj.strTag(p_strObjeto, prop)).toUpper() == ventana;
            if (entra && obj.booErrorDatoObligatorio(p_strObjeto, prop, p_colDatos)) {
                AgregarError(1, p_strObjeto, QStringLiteral("GRV"), p_colErrores, prop);
                p_strProp = prop;
                hallado = true;
                // Leaves the step at the first missing property, so one call reports a single
                // field.
                return;
            }
        }
    });
    // A failed step gives false without an entry of its own, so a refusal can come with nothing
    // new in p_colErrores.
    return !hallado && !trap.failed();
}

bool clsValidaciones::booCampoObligatorio(const QString& p_strObjeto, const QString& p_strProp,
                                          Coleccion& p_colDatos, Coleccion& p_colErrores)
{
    StepTrap trap(QStringLiteral("Campo obligatorio"));
    bool hallado = true;  // a check that cannot be made fails
    trap.step([&] {
        hallado = PRINCIPAL::objGestorObjetos().booErrorDatoObligatorio(p_strObjeto, p_strProp, p_colDatos);
    });
    // Here a failed check does add an entry, unlike in booCamposObligatorios, as hallado starts as
    // true.
    if (hallado) AgregarError(1, p_strObjeto, QStringLiteral("GRV"), p_colErrores, p_strProp);
    return !hallado;
}

bool clsValidaciones::booNIF_Correcto(const QString& p_strObjeto, QString& p_strProp, Coleccion& p_colDatos,
                                      Coleccion& p_colErrores, bool p_booContribuyente)
{
    StepTrap trap(QStringLiteral("NIF correcto"));
    bool correcto = false;
    QString prop;
    trap.step([&] {
        const Propiedades p = propiedades(p_strObjeto);
        prop = p_booContribuyente ? p.strNifContribuyente : p.strNifRepresentante;
        const QString valor = strTexto(p_strObjeto, prop, p_colDatos);
        // A representative is optional, so an empty NIF passes here; an empty taxpayer's NIF goes
        // on to clsValNIF like any other value.
        if (!p_booContribuyente && trimBlanks(valor).isEmpty()) {
            correcto = true;
            return;
        }
        validation::clsValNIF nif;
        nif.strValor(valor);
        correcto = nif.booVal_Correcto();
    });
    if (!correcto) {
        AgregarError(2, p_strObjeto, QStringLiteral("GRV"), p_colErrores, prop);
        p_strProp = prop;
    }
    return correcto;
}

bool clsValidaciones::booDatosBancarios_Correctos(const QString& p_strObjeto, QString& p_strProp,
                                                  Coleccion& p_colDatos, Coleccion& p_colErrores)
{
    StepTrap trap(QStringLiteral("Datos bancarios correctos"));
    bool correcto = false;
    trap.step([&] {
        objects::clsgestorObjetos& obj = PRINCIPAL::objGestorObjetos();
        QString partes[4];
        double suma = 0;
        for (int i = 0; i < 4; ++i) {
            partes[i] = strTexto(p_strObjeto, QString::fromLatin1(kCuenta[i]), p_colDatos);
            suma += common::Val(partes[i]);
        }
        // Val reads the number at the start of a text and gives 0 when there is none, so an
        // account left blank or typed as zeros adds up to 0 and counts as not given. A single part
        // above 0 brings on the full check.
        if (!(suma > 0)) {
            // No account given: its parts and the IBAN group are cleared.
            for (const char* p : kCuenta) obj.AsignarValor(p_strObjeto, QString::fromLatin1(p), QString(), p_colDatos);
            obj.AsignarValor(p_strObjeto, QStringLiteral("RECU_REC_CODIBAN_1"), QString(), p_colDatos);
            correcto = true;
            return;
        }
        validation::clsValBanco banco;
        banco.strEntidad(partes[0]);
        banco.strSucursal(partes[1]);
        banco.strDC(partes[2]);
        banco.strCuenta(partes[3]);
        if (!banco.booValidar()) return;
        // Set before the IBAN is worked out: the account has passed by now, and an IBAN group that
        // cannot be calculated leaves its property as it was without failing the check.
        correcto = true;
        validation::clsIBAN iban;
        QString dc4;
        if (iban.booCalcularDC4_Spain(partes[0] + partes[1] + partes[2] + partes[3], dc4))
            obj.AsignarValor(p_strObjeto, QStringLiteral("RECU_REC_CODIBAN_1"), dc4, p_colDatos);
    });
    if (!correcto) {
        AgregarError(3, p_strObjeto, QStringLiteral("GRV"), p_colErrores, QStringLiteral("RECU_REC_NUMCTA"));
        p_strProp = QStringLiteral("RECU_REC_NUMCTA");
    }
    return correcto;
}

bool clsValidaciones::booAlegDocRellenas(const QString& p_strObjeto, QString& p_strProp, Coleccion& p_colDatos,
                                         Coleccion& p_colErrores)
{
    StepTrap trap(QStringLiteral("Alegaciones/documentación rellenas"));
    bool rellenas = false;
    QString aleg;
    trap.step([&] {
        const Propiedades p = propiedades(p_strObjeto);
        aleg = p.strAlegaciones;
        rellenas = !trimBlanks(strTexto(p_strObjeto, p.strAlegaciones, p_colDatos)).isEmpty()
                   || !trimBlanks(strTexto(p_strObjeto, p.strDocumentacion, p_colDatos)).isEmpty();
    });
    if (!rellenas) {
        // The entry carries AVI where the other checks put GRV, and names no property; p_strProp
        // still points to the allegations.
        AgregarError(1, p_strObjeto, QStringLiteral("AVI"), p_colErrores);
        p_strProp = aleg;
    }
    return rellenas;
}

bool clsValidaciones::booDatosRepresentanteCorrectos(const QString& p_strObjeto, QString& p_strProp,
                                                     Coleccion& p_colDatos, Coleccion& p_colErrores)
{
    StepTrap trap(QStringLiteral("Datos del representante correctos"));
    bool correcto = false;
    trap.step([&] {
        const Propiedades p = propiedades(p_strObjeto);
        const QString nifRep = trimBlanks(strTexto(p_strObjeto, p.strNifRepresentante, p_colDatos));
        // With no NIF there must be no representative at all. If ExisteDatoRepresentante finds a
        // datum, the NIF is reported as missing with code 1; otherwise the letter simply has no
        // representative and passes.
        if (nifRep.isEmpty()) {
            if (ExisteDatoRepresentante(p_strObjeto, p.strPrefijoRepresentante, p_colDatos)) {
                AgregarError(1, p_strObjeto, QStringLiteral("GRV"), p_colErrores, p.strNifRepresentante);
                p_strProp = p.strNifRepresentante;
                return;
            }
            correcto = true;
            return;
        }
        const QString nifCon = trimBlanks(strTexto(p_strObjeto, p.strNifContribuyente, p_colDatos));
        // The NIFs are compared without case or blanks at the ends, so x1 and X1 count as equal.
        if (nifRep.toUpper() == nifCon.toUpper()) {
            AgregarError(6, p_strObjeto, QStringLiteral("GRV"), p_colErrores, p.strNifRepresentante);
            p_strProp = p.strNifRepresentante;
            return;
        }
        // These are compulsory once there is a NIF. NUM, PISO, TEL and EMAIL are left out, though
        // they count in ExisteDatoRepresentante. The first one found empty ends the check, with
        // its entry already added by CampoRepresentante.
        for (const char* s : {"NOM", "VIA", "CPO", "MUN", "PRO"}) {
            const QString prop = p.strPrefijoRepresentante + QString::fromLatin1(s);
            if (CampoRepresentante(prop, p_strObjeto, p_colDatos, p_colErrores)) {
                p_strProp = prop;
                return;
            }
        }
        correcto = true;
    });
    return correcto && !trap.failed();
}

bool clsValidaciones::CampoRepresentante(const QString& p_strPropiedad, const QString& p_strObjeto,
                                         Coleccion& p_colDatos, Coleccion& p_colErrores)
{
    StepTrap trap(QStringLiteral("Campo representante"));
    bool vacio = false;
    trap.step([&] {
        objects::clsgestorObjetos& obj = PRINCIPAL::objGestorObjetos();
        // The declared type decides what empty means: nothing but blanks for TEXTO, 0 for ENTERO.
        // A property of another type is not reported as empty.
        const QString tipo = obj.strTipoDato(p_strObjeto, p_strPropiedad);
        if (tipo == QLatin1String("TEXTO")) {
            vacio = trimBlanks(strTexto(p_strObjeto, p_strPropiedad, p_colDatos)).isEmpty();
        } else if (tipo == QLatin1String("ENTERO")) {
            qint32 n = 0;
            obj.RecuperarValor(p_strObjeto, p_strPropiedad, n, p_colDatos);
            vacio = n == 0;
        }
    });
    if (vacio) AgregarError(1, p_strObjeto, QStringLiteral("GRV"), p_colErrores, p_strPropiedad);
    return vacio;
}

bool clsValidaciones::ExisteDatoRepresentante(const QString& p_strObjeto, const QString& p_strPrefijo,
                                              Coleccion& p_colDatos)
{
    for (const char* s : {"NOM", "VIA", "NUM", "PISO", "CPO", "MUN", "PRO", "TEL", "EMAIL"}) {
        bool presente = true;  // a datum that cannot be read counts as present
        StepTrap(QStringLiteral("Existe dato representante")).step([&] {
            const QString valor = strTexto(p_strObjeto, p_strPrefijo + QString::fromLatin1(s), p_colDatos);
            // CPO is judged as a number, so 0 or 00000 does not count as a datum.
            if (QLatin1String(s) == QLatin1String("CPO"))
                presente = common::Val(valor) != 0;
            else
                presente = !trimBlanks(valor).isEmpty();
        });
        if (presente) return true;
    }
    return false;
}

bool clsValidaciones::booActoRecurrido(QString& p_strProp, Coleccion& p_colDatos, Coleccion& p_colErrores)
{
    StepTrap trap(QStringLiteral("Acto recurrido"));
    // Starts at -1, which cannot pass for one mark, so a failed read ends in error 4.
    int marcados = -1;
    trap.step([&] {
        // Exactly one act: a mark holds "S" (as stored) or "X" (as printed);
        // small letters are no mark.
        int n = 0;
        for (const char* a : kActos) {
            const QString valor = strTexto(QStringLiteral("RECURSO"), QString::fromLatin1(a), p_colDatos);
            if (valor.contains(QLatin1Char('S')) || valor.contains(QLatin1Char('X'))) ++n;
        }
        marcados = n;
    });
    if (marcados == 1) return true;
    AgregarError(4, QStringLiteral("RECURSO"), QStringLiteral("GRV"), p_colErrores);
    // No single mark is to blame, so p_strProp gets the first of kActos.
    p_strProp = QStringLiteral("RECU_LIQ_ING_DEV");
    return false;
}

} // namespace anexos
