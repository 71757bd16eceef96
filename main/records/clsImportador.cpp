/*
 * Turns the raw values of an import, keyed "K_" plus a property's counter, into typed DECLARANTE
 * and PERCEPTOR records. A record starts as a copy of its object's defaults,
 * booObtenerObjetoDesdeMAC converts the raw values into it, and the two format methods then settle
 * names, signs, province names and contact type. Work that repeats from record to record is kept:
 * templates, property lists, province names and the last declarant made. CargarFormato has to run
 * at the start of a file check, because it renews the lists and drops the province names and
 * recipients kept from the one before.
 */
#include "records/clsImportador.h"

#include "records/RegistrosComun.h"
#include "shell/Contexto.h"
#include "shell/Mensajes.h"
#include "shell/Registros.h"
#include "shell/TRV180_MAIN.h"

#include "common/BFG_FOR.h"
#include "common/FCC.h"
#include "common/RunTimeError.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "objects/clsgestorObjetos.h"

namespace records {

using common::Coleccion;
using common::ColeccionPtr;
using common::RunTimeError;
using common::StepTrap;
namespace MAIN = shell::TRV180_MAIN;

namespace {

const QString kDeclarante = QStringLiteral("DECLARANTE");
const QString kPerceptor = QStringLiteral("PERCEPTOR");

// The item under a key, looked for first where it stood last time
// (p_intPos, which becomes its place): the masters and new records of one
// object keep their keys in the same places, so the key is compared once
// instead of hashed and searched.
const QVariant* enPosicion(const Coleccion& p_col, const QString& p_strClave, int& p_intPos)
{
    // Places count from 1, and 0 means not known yet. If a key stood third last time, the third
    // key is compared first; when another key stands there, the search runs and the new place is
    // kept. A key that is not found sets the place back to 0.
    if (p_intPos > 0 && p_col.keyAt(p_intPos) == p_strClave) return p_col.findAt(p_intPos);
    const QVariant* v = p_col.find(p_strClave);
    p_intPos = v ? p_col.position(p_strClave) : 0;
    return v;
}

} // namespace

clsImportador::clsImportador(shell::Contexto& ctx) : m_ctx(ctx) {}

clsImportador::~clsImportador()
{
    // An import cut short leaves no declarant half stored.
    if (m_grupo && m_grupo->transaccion) m_grupo->transaccion->Deshacer();
}

// The format argument is not used. Templates and property lists are left alone here, since they
// depend on the object definitions and not on the lists.
void clsImportador::CargarFormato(const QString&)
{
    // A file check begins: the lists are read afresh.
    m_listasFijas.reset();
    // booDescProv recognises its list by address and language alone, so it would not notice a list
    // whose contents had changed in place. This reset is what makes it read the names again.
    m_descripcionesProvincia = {};
    m_colPerceptoresHechos.clear();
    // Without the rules object m_listasFijas stays without a value, so test it before use.
    if (m_ctx.objGesVal180) m_listasFijas.emplace(*m_ctx.objGesVal180);
}

// Answers that no record is special and leaves both output arguments as they came.
bool clsImportador::booIdentificarRegistrosEspeciales(const QString&, QString&, bool&, const QString&)
{
    return false;
}

// Finds a province's name in the column of the language, "C" or "E"; any other language is a plain
// false. p_strProv is written only on success, and never with an empty name, so a caller may keep
// its earlier text when the answer is false.
bool clsImportador::booObtenerDescProv(const Coleccion& p_colProvincias, int32_t p_lngCod, const QString& p_strIdioma,
                                       QString& p_strProv)
{
    QString columna;
    if (p_strIdioma == QLatin1String("C"))
        columna = QStringLiteral("DES_CAS");
    else if (p_strIdioma == QLatin1String("E"))
        columna = QStringLiteral("DES_EUS");
    else
        return false;
    // By the code's own key: a list whose codes are not 1..n (a gap, a
    // code above the count) still finds every code it holds.
    const QVariant* item = p_colProvincias.find(MAIN::strClaveLista(QString::number(p_lngCod), true));
    if (!item) return false;
    const ColeccionPtr provincia = item->value<ColeccionPtr>();
    // The record found must carry the same code that was asked for; an entry filed under another
    // code's key is treated as not found.
    if (!provincia || BFG_FOR::lngBAS_VAL(strTextoRegistro(*provincia, QStringLiteral("CODIGO"))) != p_lngCod) return false;
    const QString descripcion = strTextoRegistro(*provincia, columna);
    if (descripcion.isEmpty()) return false;
    p_strProv = descripcion;
    return true;
}

// Remembers the answer for each code, failures included, so a code missing from the list is
// searched once and not again for every recipient that carries it.
bool clsImportador::booDescProv(const Coleccion& p_colProvincias, int32_t p_lngCod, QString& p_strProv)
{
    DescripcionesProvincia& d = m_descripcionesProvincia;
    // The names kept belong to one list in one language; a change of either empties them, or a
    // name in the former language would be given out.
    if (d.lista != &p_colProvincias || d.strIdioma != strIdioma) d = {&p_colProvincias, strIdioma, {}};
    auto it = d.porCodigo.constFind(p_lngCod);
    if (it == d.porCodigo.constEnd()) {
        QString prov;
        // A null string stands for "not found". It cannot be mistaken for a name, because
        // booObtenerDescProv refuses empty ones.
        if (!booObtenerDescProv(p_colProvincias, p_lngCod, strIdioma, prov)) prov = QString();
        it = d.porCodigo.insert(p_lngCod, prov);
    }
    if (it->isNull()) return false;
    p_strProv = *it;
    return true;
}

// Puts a new record with the defaults into the entity, in place of the one it had for that object,
// and returns it. The entity and the caller share that record, so values written through the
// returned pointer are seen in both.
ColeccionPtr clsImportador::nuevoRegistro(const QString& p_strObjeto, Coleccion& p_colEntidad)
{
    if (!m_ctx.objGestorObjetos) throw RunTimeError(91);
    // The defaults come from the definitions, which an import does not
    // change: each object's new record is made once and copied.
    auto plantilla = m_colPlantillas.find(p_strObjeto);
    if (plantilla == m_colPlantillas.end()) {
        Coleccion nuevo;
        // A failed creation throws before the insert, so no half-made template is kept and the
        // next call tries again.
        if (!m_ctx.objGestorObjetos->booCrearObjeto(p_strObjeto, nuevo)) throw RunTimeError(91);
        plantilla = m_colPlantillas.insert(p_strObjeto, nuevo);
    }
    // The copy matters: writing into the template itself would carry one record's values into the
    // next.
    ColeccionPtr r = std::make_shared<Coleccion>(*plantilla);
    p_colEntidad.remove(p_strObjeto);
    p_colEntidad.add(QVariant::fromValue(r), p_strObjeto);
    return r;
}

QString clsImportador::strMensaje(const QString& p_strGrupo, int32_t p_lngNumero) const
{
    return MAIN::strObtenerMensaje(m_ctx, p_strGrupo, p_lngNumero, strIdioma);
}

QString clsImportador::strClaveNifDeclarante() const
{
    // Declarant and recipient records carry the declarant's tax number
    // under the counter of the declarant's NIF.
    const int32_t contador = m_ctx.objGestorObjetos->lngContador(kDeclarante, QStringLiteral("NIF"));
    // A counter of 5 gives "K_5". One below 1 cannot form a key and is an error here, whereas
    // propiedadesMAC merely passes over such a property.
    if (contador <= 0) throw RunTimeError(common::rterr::SubscriptOutOfRange);
    return QStringLiteral("K_") + QString::number(contador);
}

// Builds an object's list on first use and returns the kept one afterwards. The object manager
// must have been checked by the caller. Do not hold the reference across a call for another
// object, which inserts into the same container.
const std::vector<clsImportador::PropiedadMAC>& clsImportador::propiedadesMAC(const QString& p_strObjeto)
{
    auto it = m_colPropiedadesMAC.find(p_strObjeto);
    if (it != m_colPropiedadesMAC.end()) return *it;
    const objects::clsgestorObjetos& objetos = *m_ctx.objGestorObjetos;
    std::vector<PropiedadMAC> lista;
    Coleccion propiedades;
    objetos.ObtenerListaPropiedades(p_strObjeto, propiedades);
    for (const auto& entrada : propiedades) {
        PropiedadMAC p;
        p.strPropiedad = entrada.value.toString();
        const int32_t contador = objetos.lngContador(p_strObjeto, p.strPropiedad);
        // A property without a counter has no key among the raw values, so there is nothing to
        // convert for it.
        if (contador <= 0) continue;
        p.strClave = QStringLiteral("K_") + QString::number(contador);
        p.strTipo = objetos.strTipoMemoria(p_strObjeto, p.strPropiedad);
        using Memoria = PropiedadMAC::Memoria;
        // The type's text is turned into an enumerator once, which spares a string comparison for
        // every value of every record.
        p.memoria = p.strTipo == QLatin1String("CUR")   ? Memoria::Importe
                    : p.strTipo == QLatin1String("STR") ? Memoria::Texto
                    : p.strTipo == QLatin1String("LNG") ? Memoria::Entero
                                                        : Memoria::Otra;
        if (p.strTipo == QLatin1String("CUR")) {
            // The tag decides the conversion later on: "IMP" amounts need no count of decimals,
            // and the others are read with the property's own.
            p.booImporte = objetos.strTag(p_strObjeto, p.strPropiedad) == QLatin1String("IMP");
            if (!p.booImporte) p.intDecimales = objetos.intDecimales(p_strObjeto, p.strPropiedad);
        }
        lista.push_back(std::move(p));
    }
    return *m_colPropiedadesMAC.insert(p_strObjeto, std::move(lista));
}

// Converts each raw value to the memory type of its property and applies them all at the end. A
// property with no raw value, or of a type other than amount, text or integer, keeps what the
// record had, normally its default.
bool clsImportador::booObtenerObjetoDesdeMAC(const Coleccion& p_colMAC, Coleccion& p_colObjeto,
                                             const QString& p_strObjeto)
{
    StepTrap trap(QStringLiteral("Obtener Objeto desde MAC"));
    trap.step([&] {
        if (!m_ctx.objGestorObjetos) throw RunTimeError(91);
        const objects::clsgestorObjetos& objetos = *m_ctx.objGestorObjetos;
        // The values go into the record together, as one write after
        // another would leave it: a record rebuilt once, not its index
        // renumbered for every value.
        const std::vector<PropiedadMAC>& propiedades = propiedadesMAC(p_strObjeto);
        objects::Asignaciones asignaciones;
        asignaciones.reserve(propiedades.size());
        using Memoria = PropiedadMAC::Memoria;
        for (const PropiedadMAC& p : propiedades) {
            if (p.memoria == Memoria::Otra) continue;
            // The place found is kept in the property's own entry, from one record to the next,
            // although the list is reached through a const reference. A wrong place costs only a
            // search, because enPosicion compares the key first.
            const QVariant* enMAC = enPosicion(p_colMAC, p.strClave, p.intPosMAC);
            if (!enMAC) continue;
            const QString valor = enMAC->toString();
            QVariant v;
            if (p.memoria == Memoria::Importe) {
                // File forms write amounts with "." whatever the regional
                // settings; tagged amounts carry two implied decimals.
                v = QVariant::fromValue(p.booImporte ? BFG_FOR::curFIC_VAL(valor, QStringLiteral("E"))
                                                     : FCC::curConvBAS_MEM(valor, p.intDecimales));
            } else if (p.memoria == Memoria::Texto) {
                v = QVariant(common::trimBlanks(valor));
            } else {
                v = QVariant::fromValue<qint32>(BFG_FOR::lngBAS_VAL(common::trimBlanks(valor)));
            }
            // The value is made of the property's memory type: a property
            // the record has takes it; the manager's own check (and its box)
            // for anything else.
            if (enPosicion(p_colObjeto, p.strPropiedad, p.intPosRegistro)
                || objetos.booAsignable(p_strObjeto, p.strPropiedad, v, p_colObjeto))
                asignaciones.emplace_back(p.strPropiedad, std::move(v));
        }
        // Nothing has been written before this point, so an exception during the conversion leaves
        // the record as it was. A value the manager refuses is left out of the list and does not
        // by itself make the result false.
        objects::clsgestorObjetos::AplicarAsignaciones(asignaciones, p_colObjeto);
    });
    return !trap.failed();
}

// Recipients that share one raw declarant get one finished record, recognised by the pointer of
// the raw one. A change made through the returned pointer therefore shows for all of them. The
// record is returned even when a step failed; the failure is known by p_objHecho coming back
// empty.
ColeccionPtr clsImportador::objDeclaranteDe(const Coleccion& p_colDatos, DeclaranteHecho& p_objHecho)
{
    const QVariant* v = p_colDatos.find(kDeclarante);
    const ColeccionPtr mac = v ? v->value<ColeccionPtr>() : ColeccionPtr();
    // The null test is needed: an empty p_objHecho holds a null mac too, and two nulls would
    // compare equal and return no record.
    if (mac && mac == p_objHecho.mac) return p_objHecho.registro;
    const Coleccion& macDeclarante = registroDe(p_colDatos, kDeclarante);
    Coleccion entidad;
    const ColeccionPtr declarante = nuevoRegistro(kDeclarante, entidad);
    // Two raw values mean the short form, which holds just tax number and name. It skips the
    // conversion by key, as booDarFormatoDeclarante reads both by position.
    const bool booCorto = macDeclarante.count() == 2;
    bool ok = booCorto || booObtenerObjetoDesdeMAC(macDeclarante, *declarante, kDeclarante);
    // The call stands before && ok so that the record is formatted even when the conversion
    // failed.
    ok = booDarFormatoDeclarante(macDeclarante, entidad, booCorto) && ok;
    // Kept only when made without a failure, so a failure is met again.
    p_objHecho = ok ? DeclaranteHecho{mac, declarante} : DeclaranteHecho{};
    return declarante;
}

bool clsImportador::booDarFormatoDeclarante(const Coleccion& p_colMAC, Coleccion& p_colEntidad,
                                            bool p_booDeclaranteCorto)
{
    StepTrap trap(QStringLiteral("Dar Formato Declarante"));
    trap.step([&] {
        if (!m_ctx.objGestorObjetos) throw RunTimeError(91);
        const objects::clsgestorObjetos& objetos = *m_ctx.objGestorObjetos;
        Coleccion& declarante = registroDe(p_colEntidad, kDeclarante);
        if (p_booDeclaranteCorto) {
            // Two values by position: tax number and name, whatever keys.
            const QString nif = common::trimBlanks(p_colMAC.item(1).toString());
            objetos.AsignarValor(kDeclarante, QStringLiteral("NIF"), QVariant(nif), declarante);
            objetos.AsignarValor(kDeclarante, QStringLiteral("NOMBRE"),
                                 QVariant(MAIN::strFormatearNombre(common::trimBlanks(p_colMAC.item(2).toString()), nif)),
                                 declarante);
            // Leaves the step, not the method: the short form keeps the defaults for its contact,
            // province and TIPO_CONTACTO.
            return;
        }
        // The province's name from its code, as a recipient's is: the file
        // carries the code alone, and the forms print the name the person
        // row keeps.
        if (strTextoRegistro(declarante, QStringLiteral("DESCPROV")).isEmpty()) {
            // Without a province list, or with a code it lacks, DESCPROV stays empty and the
            // record is not failed for it.
            const QVariant* lista = m_ctx.colListas ? m_ctx.colListas->find(QStringLiteral("PROVINCIAS")) : nullptr;
            const ColeccionPtr provincias = lista ? lista->value<ColeccionPtr>() : ColeccionPtr();
            qint32 lngCod = 0;
            objetos.RecuperarValor(kDeclarante, QStringLiteral("CODPROV"), lngCod, declarante);
            QString prov;
            if (provincias && booDescProv(*provincias, lngCod, prov))
                objetos.AsignarValor(kDeclarante, QStringLiteral("DESCPROV"), QVariant(prov), declarante);
        }
        const QString contacto =
            MAIN::strFormatearNombre(strTextoRegistro(declarante, QStringLiteral("NOMB_PERS")), QStringLiteral("00000002W"));
        objetos.AsignarValor(kDeclarante, QStringLiteral("NOMB_PERS"), QVariant(contacto), declarante);
        const QString nombre =
            MAIN::strFormatearNombre(strTextoRegistro(declarante, QStringLiteral("NOMBRE")), strTextoRegistro(declarante, QStringLiteral("NIF")));
        objetos.AsignarValor(kDeclarante, QStringLiteral("NOMBRE"), QVariant(nombre), declarante);
        // "R" when contact and declarant have the same name, "P" when the contact is the
        // presenter, "O" otherwise. With declarant X and presenter Y, contact X gives "R", Y gives
        // "P" and Z gives "O". The names are compared after formatting, so they must all have been
        // through strFormatearNombre first. clsDeclarante::Calcular acts on the same letters.
        QString tipo = QStringLiteral("R");
        if (nombre != contacto) {
            if (!m_ctx.objBDEscritura) throw RunTimeError(91);
            Coleccion filas;
            // The presenter is read only when the names differ. A failed query throws, so that it
            // is not taken for a table without presenter, which would let a "P" become "O".
            if (!m_ctx.objBDEscritura->booRecuperarDatosSQL(
                    data::SentenciaSQL(QStringLiteral("SELECT NOM_PERSONA FROM PRESENTADOR")), filas))
                throw RunTimeError(3001, QStringLiteral("Consulta fallida"));
            QString persona;
            // Only the first column of the first row counts; with no row persona stays empty and
            // that is what is compared.
            if (!filas.isEmpty())
                if (const ColeccionPtr fila = filas.item(1).value<ColeccionPtr>(); fila && !fila->isEmpty())
                    persona = fila->item(1).toString();
            tipo = MAIN::strFormatearNombre(persona, QStringLiteral("00000001R")) == contacto ? QStringLiteral("P")
                                                                                              : QStringLiteral("O");
        }
        objetos.AsignarValor(kDeclarante, QStringLiteral("TIPO_CONTACTO"), QVariant(tipo), declarante);
    });
    return !trap.failed();
}

// Finishes a recipient whose raw values have been converted. Run it once for each record:
// SIGNOBASE is not changed, so a second run would reverse the base's sign again.
bool clsImportador::booDarFormato(Coleccion& p_colEntidad)
{
    StepTrap trap(QStringLiteral("Dar Formato"));
    trap.step([&] {
        if (!m_ctx.objGestorObjetos) throw RunTimeError(91);
        const objects::clsgestorObjetos& objetos = *m_ctx.objGestorObjetos;
        Coleccion& perceptor = registroDe(p_colEntidad, kPerceptor);
        const QString nif = strTextoRegistro(perceptor, QStringLiteral("NIFPERC"));
        const QString nifRep = strTextoRegistro(perceptor, QStringLiteral("NIF_REP"));
        // A record with neither tax number keeps its name and these two fields as converted. One
        // with only NIF_REP still has its name formatted, with an empty tax number.
        if (!nif.isEmpty() || !nifRep.isEmpty()) {
            objetos.AsignarValor(kPerceptor, QStringLiteral("NOMBRE_PERCEPTOR"),
                                 QVariant(MAIN::strFormatearNombre(strTextoRegistro(perceptor, QStringLiteral("NOMBRE_PERCEPTOR")), nif)),
                                 perceptor);
            objetos.AsignarValor(kPerceptor, QStringLiteral("NUM_PERCEPCION"), QVariant::fromValue<qint32>(1), perceptor);
            objetos.AsignarValor(kPerceptor, QStringLiteral("COD_REPRESENTADO"), QVariant(QStringLiteral("0")),
                                 perceptor);
        }
        // The sign comes apart from the amount: BASERET 150.00 with SIGNOBASE "N" becomes -150.00,
        // and any other sign leaves it as read.
        if (strTextoRegistro(perceptor, QStringLiteral("SIGNOBASE")) == QLatin1String("N")) {
            common::Currency base;
            objetos.RecuperarValor(kPerceptor, QStringLiteral("BASERET"), base, perceptor);
            objetos.AsignarValor(kPerceptor, QStringLiteral("BASERET"), -base, perceptor);
        }
        const QVariant* lista = m_ctx.colListas ? m_ctx.colListas->find(QStringLiteral("PROVINCIAS")) : nullptr;
        const ColeccionPtr provincias = lista ? lista->value<ColeccionPtr>() : ColeccionPtr();
        if (!provincias) return;
        // The same lookup serves the recipient's province and the ARREN one. lngCod starts from 0
        // for each pair, so the first code cannot leak into the second, and a code not found
        // leaves the description as it was.
        for (const auto& [codigo, descripcion] : {std::pair{QStringLiteral("CODPROV_PERC"), QStringLiteral("DESC_PROV_PERC")},
                                                  std::pair{QStringLiteral("CODPROV_ARREN"), QStringLiteral("DESC_PROV_ARREN")}}) {
            qint32 lngCod = 0;
            objetos.RecuperarValor(kPerceptor, codigo, lngCod, perceptor);
            QString prov;
            if (booDescProv(*provincias, lngCod, prov))
                objetos.AsignarValor(kPerceptor, descripcion, QVariant(prov), perceptor);
        }
    });
    return !trap.failed();
}

// Writes the validation mark twice, into the typed record and into the raw one under the key of
// MARCA, so that both tell the same. p_colObjeto is the record itself, while p_colDatos is the
// bundle that holds the raw record.
bool clsImportador::booActualizarMarcaError(const QString& p_strObjeto, Coleccion& p_colObjeto, Coleccion& p_colDatos,
                                            const QString& p_strMarca)
{
    if (p_strObjeto != kPerceptor) return false;
    StepTrap trap(QStringLiteral("Actualizar Marca Error"));
    trap.step([&] {
        if (!m_ctx.objGestorObjetos) throw RunTimeError(91);
        const objects::clsgestorObjetos& objetos = *m_ctx.objGestorObjetos;
        objetos.AsignarValor(kPerceptor, QStringLiteral("MARCA"), QVariant(p_strMarca), p_colObjeto);
        const int32_t contador = objetos.lngContador(kPerceptor, QStringLiteral("MARCA"));
        if (contador <= 0) throw RunTimeError(common::rterr::SubscriptOutOfRange);
        Coleccion& mac = registroDe(p_colDatos, kPerceptor);
        // The latest validation's mark stands, should a record be checked
        // twice.
        const QString clave = QStringLiteral("K_") + QString::number(contador);
        // Taking the key out and adding it again may shift the places of other keys; enPosicion
        // copes with that, but code that reads this record by number would not.
        mac.remove(clave);
        mac.add(QVariant(p_strMarca), clave);
    });
    // True says that the object is one that takes a mark; a failure trapped in the step does not
    // change the answer.
    return true;
}

} // namespace records
