/*
 * Checks a declarant's record and offers the single checks (tax number, names, contact, phone,
 * bank account, address, amounts) for other objects too. booInicializar supplies the object
 * manager, the code lists and the object name under which booValidarDeclarante reads its
 * properties, so it has to run first. The rules run steps that may throw inside a StepTrap, append
 * findings to the caller's list and answer with a bool. False can therefore mean a failed step
 * with no finding recorded. The two walks over an object's properties share the cache
 * m_colPropiedades, which propiedades fills on demand.
 */
#include "rules/clsValComun.h"

#include "common/RunTimeError.h"
#include "rules/Hallazgos.h"
#include "validation/clsIBAN.h"
#include "validation/clsValNIF.h"

#include <QHash>

namespace rules {

using common::Coleccion;
using common::Currency;
using common::StepTrap;
using common::trimBlanks;
using detail::agregar;
using detail::si;
using messages::clsListaErrores;

namespace {
const QString kTituloInicializar = QStringLiteral("Inicializar Gestor Validaciones");
} // namespace

// Both pointers start on default-made objects rather than null, and booInicializar replaces one
// only with a pointer that is not null.
clsValComun::clsValComun()
    : m_objGestorObjetos(std::make_shared<objects::clsgestorObjetos>()), m_colListas(common::newColeccion())
{
}

bool clsValComun::booInicializar(GestorObjetosPtr p_objGestorObjetos, common::ColeccionPtr p_colListas,
                                 const QString& p_strObjDeclarante)
{
    // Each pointer is checked in a step of its own: a null manager raises error 91 and keeps the
    // manager already held, yet the lists and the object name are still taken over. The result is
    // then false although part of the state has changed.
    StepTrap trap(kTituloInicializar);
    trap.step([&] {
        if (!p_objGestorObjetos) throw common::RunTimeError(91);
        m_objGestorObjetos = std::move(p_objGestorObjetos);
    });
    trap.step([&] {
        if (!p_colListas) throw common::RunTimeError(91);
        m_colListas = std::move(p_colListas);
    });
    m_strObjDeclarante = p_strObjDeclarante;
    return !trap.failed();
}

// --- Declarant ---------------------------------------------------------------

bool clsValComun::booValidarDeclarante(const Coleccion& p_colDatos, const QString& /*p_strIdioma*/,
                                       clsListaErrores& p_objListaErrores, int16_t p_intAppRevision)
{
    // The rules below run one after another without stopping at the first that fails, so one call
    // gathers the findings of them all. booFallo remembers a broken rule, the trap a broken step,
    // and either one makes the result false.
    StepTrap trap(QStringLiteral("Validar Declarante"));
    bool booFallo = false;
    const QString& strObjeto = m_strObjDeclarante;

    QString strNif, strNombre, strNombPers;
    int32_t lngTelefono = 0;
    // The four reads share one step, so a read that throws leaves its own variable and the later
    // ones empty or 0, and the rules below work on those values.
    trap.step([&] {
        strNif = leer<QString>(strObjeto, QStringLiteral("NIF"), p_colDatos);
        strNombre = leer<QString>(strObjeto, QStringLiteral("NOMBRE"), p_colDatos);
        strNombPers = leer<QString>(strObjeto, QStringLiteral("NOMB_PERS"), p_colDatos);
        lngTelefono = leer<int32_t>(strObjeto, QStringLiteral("TELF_PERS"), p_colDatos);
    });

    if (!booCamposObligatorios(strObjeto, p_colDatos, p_objListaErrores)) booFallo = true;
    if (!booValidarTopesImportes(strObjeto, p_colDatos, p_objListaErrores)) booFallo = true;
    if (!booValidarDatosBancarios(strObjeto, p_colDatos, p_objListaErrores)) booFallo = true;

    // Must start as false, because booValidarNif only ever sets it to true. The contact rule
    // further down relies on it.
    bool booPersonaFisica = false;
    if (si(trap, [&] { return !booValidarNif(strNif, p_intAppRevision, booPersonaFisica); })) {
        agregar(p_objListaErrores, hallazgo::DatoIncorrecto, strObjeto, QStringLiteral("NIF"));
        booFallo = true;
    }

    // A blank name skips the word count. It is reported by booCamposObligatorios above, provided
    // the definitions mark NOMBRE as mandatory.
    if (si(trap, [&] { return !trimBlanks(strNombre).isEmpty(); })) {
        if (!booValidarNombre(strNif, strNombre, strObjeto, QStringLiteral("NOMBRE"), p_objListaErrores))
            booFallo = true;
    }

    // Receives the natural-person answer of booValidarTipoContacto, which is not used here: the
    // next branch takes the one from booValidarNif, obtained with the caller's revision.
    bool booDescartado = false;
    if (si(trap, [&] { return !booValidarTipoContacto(p_colDatos, QStringLiteral("R"), strObjeto, booDescartado); })) {
        // The declarant as its own contact person must be a natural person.
        agregar(p_objListaErrores, hallazgo::ContactoDeclaranteEntidad, strObjeto, QStringLiteral("NOMB_PERS"));
        // The contact checks form one chain, so NOMB_PERS gets one finding from it at most. This
        // branch catches an entity that repeats its own name as contact person, whatever
        // TIPO_CONTACTO says; the word count comes last, for a contact that passed both.
        booFallo = true;
    } else if (si(trap, [&] { return !booPersonaFisica && trimBlanks(strNombPers) == trimBlanks(strNombre); })) {
        agregar(p_objListaErrores, hallazgo::ContactoDeclaranteEntidad, strObjeto, QStringLiteral("NOMB_PERS"));
        booFallo = true;
    } else if (!booValidarNombreContacto(strNombPers, strObjeto, p_objListaErrores)) {
        booFallo = true;
    }

    if (si(trap, [&] { return !booValidarTelefono(lngTelefono); })) {
        agregar(p_objListaErrores, hallazgo::DatoIncorrecto, strObjeto, QStringLiteral("TELF_PERS"));
        booFallo = true;
    }
    return !booFallo && !trap.failed();
}

// --- Walks over the properties -----------------------------------------------

Currency clsValComun::curTopeImporte(int32_t p_lngNumero)
{
    // A width of 2 or less leaves no digit for whole units. Width 5 gives three nines, 999,99.
    if (p_lngNumero <= 2) throw common::RunTimeError(common::rterr::InvalidArgument);
    // NUM - 2 nines as whole units, then ,99.
    int64_t lngUnidades = 0;
    for (int32_t i = 0; i < p_lngNumero - 2; ++i) {
        // Tested before multiplying, so that the next value, times the scale, still fits in 64
        // bits. Raw 9900 standing for ,99 means a scale of 10000: width 16 gives fourteen nines
        // and fits, while width 17 would need fifteen and throws Overflow.
        if (lngUnidades > (INT64_MAX / Currency::kScale - 9) / 10) throw common::RunTimeError(common::rterr::Overflow);
        lngUnidades = lngUnidades * 10 + 9;
    }
    return Currency::fromUnits(lngUnidades) + Currency::fromRaw(9900);
}

const clsValComun::Propiedades& clsValComun::propiedades(const QString& p_strObjeto,
                                                        const std::shared_ptr<const Coleccion>& p_colLista)
{
    // An entry is good only while the manager hands out the very same list object; another pointer
    // means the definitions must be read again. The entry also holds a shared pointer to its list,
    // so that address can't be reused by a new list and mistaken for the old one.
    auto it = m_colPropiedades.find(p_strObjeto);
    if (it != m_colPropiedades.end() && it->lista == p_colLista) return *it;
    Propiedades p;
    p.lista = p_colLista;
    for (const auto& entrada : *p_colLista) {
        const QString strPropiedad = entrada.value.toString();
        if (m_objGestorObjetos->booObligatorio(p_strObjeto, strPropiedad)) p.obligatorias << strPropiedad;
        if (m_objGestorObjetos->strTipoDato(p_strObjeto, strPropiedad) == QLatin1String("IMPORTE"))
            p.importes.emplace_back(strPropiedad, m_objGestorObjetos->lngNumero(p_strObjeto, strPropiedad));
    }
    // Stored only once complete, so a definition that throws midway leaves no partial entry.
    // Inserting replaces a stale entry of the same name. The reference points into the hash, so
    // callers must finish with it before anything else is inserted.
    return *m_colPropiedades.insert(p_strObjeto, std::move(p));
}

bool clsValComun::booValidarTopesImportes(const QString& p_strObjeto, const Coleccion& p_colDatos,
                                          clsListaErrores& p_objListaErrores)
{
    StepTrap trap(QStringLiteral("Topes Importes"));
    const Propiedades* colPropiedades = nullptr;
    trap.step([&] {
        if (!m_objGestorObjetos) throw common::RunTimeError(91);
        if (const auto lista = m_objGestorObjetos->ListaPropiedades(p_strObjeto))
            colPropiedades = &propiedades(p_strObjeto, lista);
    });
    // An object without a property list has nothing to check and passes, unless getting the list
    // failed.
    if (!colPropiedades) return !trap.failed();
    for (const auto& importe : colPropiedades->importes) {
        if (trap.failed()) break;
        // Named apart: a lambda may not capture a structured binding in every compiler the build takes.
        const auto& strPropiedad = importe.first;
        const auto lngNumero = importe.second;
        bool booEncontrado = false;
        trap.step([&] {
            // Worked out inside the step because an unusable width throws; the failure then ends
            // the loop and makes the result false without a finding.
            const Currency curTope = curTopeImporte(lngNumero);
            Currency curImporte = leer<Currency>(p_strObjeto, strPropiedad, p_colDatos);
            // The ceiling applies to the size of the amount, so with width 5 both 1000,00 and
            // -1000,00 are reported, while exactly 999,99 passes.
            if (curImporte < Currency()) curImporte = -curImporte;
            if (curImporte > curTope) {
                agregar(p_objListaErrores, hallazgo::ImporteSuperiorAlTope, p_strObjeto, strPropiedad);
                booEncontrado = true;
            }
        });
        if (booEncontrado) return false;
    }
    return !trap.failed();
}

bool clsValComun::booCamposObligatorios(const QString& p_strObjeto, const Coleccion& p_colDatos,
                                        clsListaErrores& p_objListaErrores)
{
    StepTrap trap(QStringLiteral("Campos obligatorios"));
    const Propiedades* colPropiedades = nullptr;
    trap.step([&] {
        if (!m_objGestorObjetos) throw common::RunTimeError(91);
        if (const auto lista = m_objGestorObjetos->ListaPropiedades(p_strObjeto))
            colPropiedades = &propiedades(p_strObjeto, lista);
    });
    if (!colPropiedades) return !trap.failed();
    // Only a mandatory property can be missing.
    for (const QString& strPropiedad : colPropiedades->obligatorias) {
        if (trap.failed()) break;
        bool booVacio = false;
        trap.step([&] { booVacio = m_objGestorObjetos->booVacio(p_strObjeto, strPropiedad, p_colDatos); });
        if (booVacio) {
            agregar(p_objListaErrores, hallazgo::DatoObligatorio, p_strObjeto, strPropiedad);
            // Stops at the first gap: with two mandatory properties empty, the second is reported
            // only once the first has been filled in.
            return false;
        }
    }
    return !trap.failed();
}

// --- Tax numbers, names, contact and phone -------------------------------------

bool clsValComun::booValidarNif(const QString& p_strNif, int16_t p_intAppRevision, bool& p_booPersonaFisica)
{
    StepTrap trap(QStringLiteral("Validar Nif"));
    bool booCorrecto = false;
    trap.step([&] {
        validation::clsValNIF objNif;
        objNif.intAppRevision(p_intAppRevision);
        objNif.strValor(p_strNif);
        booCorrecto = objNif.booVal_Correcto();
        // Asked whether or not the number proved correct, so the kind of person doesn't depend on
        // validity.
        if (objNif.booPF()) p_booPersonaFisica = true;
    });
    return booCorrecto && !trap.failed();
}

bool clsValComun::booEsPersonaFisica(const QString& strNif, bool& booPersonaFisica)
{
    // The return value says only whether the check could run; the answer is in booPersonaFisica,
    // which is false after a failure. Callers have to look at both.
    StepTrap trap(QStringLiteral("Persona Fisica"));
    booPersonaFisica = false;
    trap.step([&] {
        validation::clsValNIF objNif;
        objNif.strValor(strNif);
        booPersonaFisica = objNif.booPF();
    });
    return !trap.failed();
}

bool clsValComun::booEsNifExtranjero(const QString& strNif, bool& booExtranjero)
{
    StepTrap trap(QStringLiteral("Nif extranjero"));
    booExtranjero = false;
    trap.step([&] {
        validation::clsValNIF objNif;
        objNif.strValor(strNif);
        // Any of the three foreign forms is enough. As in booEsPersonaFisica, the return value
        // tells only that the check ran.
        booExtranjero = objNif.booPFExtranjeroConNie() || objNif.booPFExtranjeroConNieNoResidente()
            || objNif.booPFExtranjeroSinNie();
    });
    return !trap.failed();
}

bool clsValComun::booValidarNombre(const QString& p_strNif, const QString& p_strNombre, const QString& p_strObjeto,
                                   const QString& p_strPropiedad, clsListaErrores& p_objListaErrores)
{
    StepTrap trap(QStringLiteral("Validar Nombre"));
    bool booFallo = false;
    int lngPalabras = 0;
    trap.step([&] { lngPalabras = detail::lngContarPalabras(p_strNombre); });

    // The number decides how many words are needed: three for a natural person, two if foreign,
    // one for anybody else. A two-word name thus passes with a foreigner's number and fails with a
    // national one. If the kind can't be determined, the name is judged as an entity's, but the
    // result is already false.
    bool booPersonaFisica = false;
    if (!booEsPersonaFisica(p_strNif, booPersonaFisica)) booFallo = true;
    if (booPersonaFisica) {
        bool booExtranjero = false;
        if (!booEsNifExtranjero(p_strNif, booExtranjero)) booFallo = true;
        if (booExtranjero) {
            if (lngPalabras < 2) {
                agregar(p_objListaErrores, hallazgo::NombreMenosDeDosPalabras, p_strObjeto, p_strPropiedad);
                booFallo = true;
            }
        } else if (lngPalabras < 3) {
            agregar(p_objListaErrores, hallazgo::NombreMenosDeTresPalabras, p_strObjeto, p_strPropiedad);
            booFallo = true;
        }
    } else if (lngPalabras == 0) {
        agregar(p_objListaErrores, hallazgo::RazonSocialVacia, p_strObjeto, p_strPropiedad);
        booFallo = true;
    }
    return !booFallo && !trap.failed();
}

bool clsValComun::booValidarNombreContacto(const QString& p_strNombre, const QString& p_strObjeto,
                                           clsListaErrores& p_objListaErrores)
{
    StepTrap trap(QStringLiteral("Validar Nombre de Contacto"));
    bool booFallo = false;
    if (si(trap, [&] { return detail::lngContarPalabras(p_strNombre) < 2; })) {
        agregar(p_objListaErrores, hallazgo::NombreMenosDeDosPalabras, p_strObjeto, QStringLiteral("NOMB_PERS"));
        booFallo = true;
    }
    return !booFallo && !trap.failed();
}

bool clsValComun::booValidarTipoContacto(const Coleccion& p_colDatos, const QString& p_strTipo,
                                         const QString& p_strObjeto, bool& p_booPersonaFisica)
{
    StepTrap trap(QStringLiteral("Validar Tipo de Contacto"));
    bool booFallo = false;
    QString strNif, strTipoContacto;
    trap.step([&] {
        strNif = leer<QString>(p_strObjeto, QStringLiteral("NIF"), p_colDatos);
        strTipoContacto = leer<QString>(p_strObjeto, QStringLiteral("TIPO_CONTACTO"), p_colDatos);
    });
    bool booPersonaFisica = false;
    if (!booEsPersonaFisica(strNif, booPersonaFisica)) booFallo = true;
    // Handed back even when the rule fails. The method records no finding itself; that is left to
    // the caller.
    p_booPersonaFisica = booPersonaFisica;
    // Only a natural person can be its own contact person.
    if (strTipoContacto == p_strTipo && !booPersonaFisica) booFallo = true;
    return !booFallo && !trap.failed();
}

bool clsValComun::booValidarTelefono(int32_t p_lngTelefono)
{
    // 0 is "no phone"; a number has nine digits at least.
    return !(p_lngTelefono != 0 && p_lngTelefono < 100000000);
}

bool clsValComun::booValidarDatosBancarios(const QString& strObjeto, const Coleccion& colDatos,
                                           clsListaErrores& objListaErrores)
{
    // A failure here only explains itself; the finding blocks the record.
    StepTrap trap = StepTrap::silent();
    auto avisar = [&] {
        if (trap.failed())
            platform::msgBox(trap.lastText() + QStringLiteral("\nValidar Datos Bancarios\n"), platform::MsgButtons::Ok,
                             platform::MsgIcon::Information, QStringLiteral("Error"));
    };
    QString strIban;
    trap.step([&] { strIban = leer<QString>(strObjeto, QStringLiteral("CODIBAN"), colDatos); });
    avisar();
    // No account is acceptable. A read that failed also ends here, after its box, since strIban
    // stayed empty.
    if (trimBlanks(strIban).isEmpty()) return true;

    // Stays false if the validator throws, so such an account gets its box and then the finding as
    // well. The value is read from CODIBAN, but the finding is placed on CODIBAN_1.
    bool booCorrecto = false;
    StepTrap trapIban = StepTrap::silent();
    trapIban.step([&] {
        validation::clsIBAN objIban;
        booCorrecto = objIban.booValidarCCC_IBAN(strIban);
    });
    if (trapIban.failed())
        platform::msgBox(trapIban.lastText() + QStringLiteral("\nValidar Datos Bancarios\n"), platform::MsgButtons::Ok,
                         platform::MsgIcon::Information, QStringLiteral("Error"));
    if (!booCorrecto) {
        agregar(objListaErrores, hallazgo::IbanIncorrecto, strObjeto, QStringLiteral("CODIBAN_1"));
        return false;
    }
    return true;
}

// --- Address -----------------------------------------------------------------

bool clsValComun::booExisteCodigoLista(const Coleccion& colLista, const QString& strCodigo)
{
    // An unknown code is an ordinary answer here, so a failed look-up gives false through a silent
    // trap. An entry whose DES_CAS is empty counts as not existing.
    StepTrap trap = StepTrap::silent();
    bool booExiste = false;
    trap.step([&] {
        booExiste = !detail::texto(detail::entrada(colLista, QStringLiteral("K_") + strCodigo), QStringLiteral("DES_CAS"))
                         .isEmpty();
    });
    return booExiste && !trap.failed();
}

bool clsValComun::booValidarDomicilio(const QString& p_strObjeto, const Coleccion& p_colDatos,
                                      clsListaErrores& p_objListaErrores)
{
    // A failure shows its box but does not by itself fail the address.
    StepTrap trap(QStringLiteral("Validar domicilio"));
    bool booFallo = false;

    // The parts in reading order; NUMERO is the only number among them.
    const QStringList lstPartes = {QStringLiteral("SIGLAS"),   QStringLiteral("VIA"),      QStringLiteral("NUMERO"),
                                   QStringLiteral("LETRA"),    QStringLiteral("PISO"),     QStringLiteral("MANO"),
                                   QStringLiteral("ESCALERA"), QStringLiteral("MUNICIPIO"), QStringLiteral("DESCPROV"),
                                   QStringLiteral("COD_POS")};
    QHash<QString, QString> valores;
    bool booAlguno = false;
    for (const QString& strParte : lstPartes) {
        if (strParte == QLatin1String("NUMERO")) {
            int32_t lngNumero = 0;
            trap.step([&] { lngNumero = leer<int32_t>(p_strObjeto, strParte, p_colDatos); });
            // The number isn't stored in valores; it only counts as a sign that an address was
            // given, and 0 or less means none.
            if (lngNumero > 0) booAlguno = true;
            continue;
        }
        trap.step([&] { valores[strParte] = leer<QString>(p_strObjeto, strParte, p_colDatos); });
        if (!trimBlanks(valores.value(strParte)).isEmpty()) booAlguno = true;
    }

    // Any one part makes the five below mandatory. A record with just NUMERO 12 gets five
    // findings, whereas LETRA, PISO, MANO and ESCALERA can trigger the rule but are never
    // demanded. A part whose read failed has no entry in valores and counts as blank.
    if (booAlguno) {
        for (const char* parte : {"SIGLAS", "VIA", "DESCPROV", "MUNICIPIO", "COD_POS"}) {
            const QString strParte = QLatin1String(parte);
            if (trimBlanks(valores.value(strParte)).isEmpty()) {
                agregar(p_objListaErrores, hallazgo::DatoRelacionadoObligatorio, p_strObjeto, strParte);
                booFallo = true;
            }
        }
    }

    const QString strSiglas = valores.value(QStringLiteral("SIGLAS"));
    // A blank street type is not looked up, as the loop above has already reported it if it was
    // needed.
    if (!trimBlanks(strSiglas).isEmpty()) {
        // Looked up as read: no trimming, no numeric normalisation.
        if (si(trap, [&] { return !booExisteCodigoLista(detail::lista(m_colListas, QStringLiteral("SIGLAS")), strSiglas); })) {
            agregar(p_objListaErrores, hallazgo::DatoIncorrecto, p_strObjeto, QStringLiteral("SIGLAS"));
            booFallo = true;
        }
    }
    return !booFallo;
}

} // namespace rules
