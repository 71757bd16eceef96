#include "rules/clsGesVal180.h"

#include "common/BFG_STR.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "rules/Hallazgos.h"
#include "validation/clsValFecha.h"
#include "validation/clsValNumFijo.h"

#include <QHash>
#include <cmath>
#include <map>
#include <vector>

namespace rules {

using common::Coleccion;
using common::Currency;
using common::StepTrap;
using common::trimBlanks;
using detail::agregar;
using detail::entrada;
using detail::lngNumero;
using detail::si;
using detail::texto;
using messages::clsListaErrores;

namespace {

const QString kTituloInicializar = QStringLiteral("Inicializar Gestor Validaciones");
// The private amount rules record on this object whatever the recipient
// object is called.
const QString kObjPerceptorFijo = QStringLiteral("PERCEPTOR");

// Amounts compared with the recipient's base, rate and withholding.
const Currency kLimiteBase = Currency::fromUnits(10000000000LL);
Currency porcentaje(int64_t lngDiezmilesimas)
{
    return Currency::fromRaw(lngDiezmilesimas);
}

QString strCeros(int32_t lngNumero, int lngAncho)
{
    return QStringLiteral("%1").arg(lngNumero, lngAncho, 10, QLatin1Char('0'));
}

} // namespace

clsGesVal180::clsGesVal180()
    : m_objComun(std::make_shared<clsValComun>()),
      m_objGestorObjetos(std::make_shared<objects::clsgestorObjetos>()),
      m_colListas(common::newColeccion())
{
}

// --- Indexed code lists --------------------------------------------------------------

// One list's entries in order, with the first position of each description,
// numeric code and trimmed code text.
struct clsGesVal180::IndiceLista {
    bool booHecho = false;
    bool booUsable = false;
    bool booCodigosNumericos = true;
    int lngEntradas = 0;
    std::vector<const Coleccion*> entradas;
    std::vector<int32_t> codigos;
    QHash<QString, int> porDesCas, porDesEus, porCodigoTexto;
    QHash<int32_t, int> porCodigo;

    // The first position whose description in strColumna is strBuscada; -1
    // when none is, or the column is not a description column.
    int posDescripcion(const QString& strColumna, const QString& strBuscada) const
    {
        if (strColumna == QLatin1String("DES_CAS")) return porDesCas.value(strBuscada, -1);
        if (strColumna == QLatin1String("DES_EUS")) return porDesEus.value(strBuscada, -1);
        return -1;
    }
    // The description at a position (0-based) in the language's text ("C"
    // Spanish, any other Basque).
    QString strDescripcion(int pos, const QString& strIdioma) const
    {
        return texto(*entradas[size_t(pos)],
                     strIdioma == QLatin1String("C") ? QStringLiteral("DES_CAS") : QStringLiteral("DES_EUS"));
    }
};

struct clsGesVal180::Indices {
    std::map<std::pair<const Coleccion*, Claves>, IndiceLista> listas;
};

clsGesVal180::ListasFijas::ListasFijas(clsGesVal180& p_objVal)
    : m_objVal(p_objVal), m_booPropias(!p_objVal.m_indices)
{
    if (m_booPropias) m_objVal.m_indices = std::make_shared<Indices>();
}

clsGesVal180::ListasFijas::~ListasFijas()
{
    if (m_booPropias) m_objVal.m_indices.reset();
}

namespace {

QString strClaveEntrada(int i, bool booTresCifras)
{
    return QStringLiteral("K_") + (booTresCifras ? strCeros(i, 3) : QString::number(i));
}

template <typename K>
void primera(QHash<K, int>& indice, const K& clave, int pos)
{
    if (!indice.contains(clave)) indice.insert(clave, pos);
}

} // namespace

const clsGesVal180::IndiceLista* clsGesVal180::indice(const Coleccion& colLista, Claves claves,
                                                      bool booCodigosNumericos) const
{
    if (!m_indices) return nullptr;
    IndiceLista& ind = m_indices->listas[{&colLista, claves}];
    if (!ind.booHecho || ind.lngEntradas != colLista.count()) {
        ind = IndiceLista();
        ind.booHecho = true;
        ind.lngEntradas = colLista.count();
        bool booUsable = true;
        for (int i = 1; booUsable && i <= colLista.count(); ++i) {
            const QVariant* v = claves == Claves::Posicion ? colLista.findAt(i)
                                                           : colLista.find(strClaveEntrada(i, claves == Claves::TresCifras));
            const common::ColeccionPtr e = v ? v->value<common::ColeccionPtr>() : common::ColeccionPtr();
            const QVariant* codigo = e ? e->find(QStringLiteral("CODIGO")) : nullptr;
            const QVariant* cas = e ? e->find(QStringLiteral("DES_CAS")) : nullptr;
            const QVariant* eus = e ? e->find(QStringLiteral("DES_EUS")) : nullptr;
            if (!codigo || !cas || !eus) {
                booUsable = false;
                break;
            }
            const int pos = i - 1;
            const QString strCodigo = codigo->toString();
            int32_t lngCodigo = 0;
            try {
                lngCodigo = lngNumero(strCodigo);
                primera(ind.porCodigo, lngCodigo, pos);
            } catch (...) {
                ind.booCodigosNumericos = false;
            }
            ind.entradas.push_back(e.get());
            ind.codigos.push_back(lngCodigo);
            primera(ind.porDesCas, cas->toString(), pos);
            primera(ind.porDesEus, eus->toString(), pos);
            primera(ind.porCodigoTexto, trimBlanks(strCodigo), pos);
        }
        ind.booUsable = booUsable;
    }
    if (!ind.booUsable || (booCodigosNumericos && !ind.booCodigosNumericos)) return nullptr;
    return &ind;
}

// The search of the situation, province and municipality look-ups: by
// code, the description in the language's text ("C" Spanish, any other
// Basque); by description in the language's column, the code.
void clsGesVal180::buscarEnIndice(const IndiceLista& ind, const QString& strColumna, const QString& strBuscada,
                                  bool booPorCodigo, const QString& strIdioma, bool& booCorrecta, QString& strTexto,
                                  int32_t& lngCodigo)
{
    if (booPorCodigo) {
        const int pos = ind.porCodigo.value(lngCodigo, -1);
        if (pos < 0) return;
        booCorrecta = true;
        strTexto = ind.strDescripcion(pos, strIdioma);
        return;
    }
    const int pos = ind.posDescripcion(strColumna, strBuscada);
    if (pos < 0) return;
    booCorrecta = true;
    lngCodigo = ind.codigos[size_t(pos)];
}

clsValComun& clsGesVal180::comun() const
{
    if (!m_objComun) throw common::RunTimeError(91);
    return *m_objComun;
}

bool clsGesVal180::booInicializar(GestorObjetosPtr p_objGestorObjetos, common::ColeccionPtr p_colListas,
                                  const QString& p_strObjPresentador, const QString& p_strObjDeclarante,
                                  const QString& p_strObjDeclaracion, const QString& p_strObjPerceptor,
                                  const QString& p_strObjTitulo, const QString& p_strOBJM10I)
{
    StepTrap trap(kTituloInicializar);
    bool booFallo = false;
    trap.step([&] {
        if (!p_objGestorObjetos) throw common::RunTimeError(91);
        m_objGestorObjetos = p_objGestorObjetos;
    });
    trap.step([&] {
        if (!p_colListas) throw common::RunTimeError(91);
        m_colListas = p_colListas;
    });
    m_strObjPresentador = p_strObjPresentador;
    m_strObjDeclarante = p_strObjDeclarante;
    m_strObjDeclaracion = p_strObjDeclaracion;
    m_strObjPerceptor = p_strObjPerceptor;
    m_strObjTitulo = p_strObjTitulo;
    m_strOBJM10I = p_strOBJM10I;
    trap.step([&] {
        if (!comun().booInicializar(p_objGestorObjetos, p_colListas, p_strObjDeclarante)) booFallo = true;
    });
    return !booFallo && !trap.failed();
}

// --- Presenter and summary -------------------------------------------------------

bool clsGesVal180::booValidarPresentador(const Coleccion& p_colDatos, const QString& p_strIdioma,
                                         clsListaErrores& p_objListaErrores)
{
    StepTrap trap(QStringLiteral("Validar Presentador"));
    bool booFallo = false;
    const QString& strObjeto = m_strObjPresentador;

    QString strNif, strNombre, strDescProv, strCodPos, strNombPers;
    int32_t lngTelefono = 0;
    trap.step([&] {
        strNif = leer<QString>(strObjeto, QStringLiteral("NIF"), p_colDatos);
        strNombre = leer<QString>(strObjeto, QStringLiteral("NOMBRE"), p_colDatos);
        strDescProv = leer<QString>(strObjeto, QStringLiteral("DESCPROV"), p_colDatos);
        strCodPos = leer<QString>(strObjeto, QStringLiteral("COD_POS"), p_colDatos);
        strNombPers = leer<QString>(strObjeto, QStringLiteral("NOMB_PERS"), p_colDatos);
        lngTelefono = leer<int32_t>(strObjeto, QStringLiteral("TELF_PERS"), p_colDatos);
    });

    if (si(trap, [&] { return !comun().booCamposObligatorios(strObjeto, p_colDatos, p_objListaErrores); }))
        booFallo = true;

    bool booPersonaFisica = false;
    if (si(trap, [&] { return !comun().booValidarNif(strNif, 0, booPersonaFisica); })) {
        agregar(p_objListaErrores, hallazgo::DatoIncorrecto, strObjeto, QStringLiteral("NIF"));
        booFallo = true;
    }
    if (si(trap, [&] { return !trimBlanks(strNombre).isEmpty(); })) {
        if (si(trap, [&] {
                return !comun().booValidarNombre(strNif, strNombre, strObjeto, QStringLiteral("NOMBRE"),
                                                 p_objListaErrores);
            }))
            booFallo = true;
    }
    if (si(trap, [&] { return !comun().booValidarDomicilio(strObjeto, p_colDatos, p_objListaErrores); }))
        booFallo = true;

    if (!trimBlanks(strDescProv).isEmpty()) {
        bool booCorrecta = false;
        int32_t lngCod = 0;
        if (si(trap, [&] {
                return !booValidarProvincia(lista(QStringLiteral("PROVINCIAS")), strDescProv, booCorrecta, p_strIdioma,
                                            lngCod);
            })) {
            agregar(p_objListaErrores, hallazgo::DatoIncorrecto, strObjeto, QStringLiteral("DESCPROV"));
            booFallo = true;
        }
    }
    if (!trimBlanks(strCodPos).isEmpty()) {
        bool booCorrecta = false;
        int32_t lngCod = 0;
        if (si(trap, [&] {
                return !booValidarCodPostal(lista(QStringLiteral("PROVINCIAS")), strCodPos, booCorrecta, p_strIdioma,
                                            lngCod);
            })) {
            agregar(p_objListaErrores, hallazgo::CodigoPostalSinProvincia, strObjeto, QStringLiteral("COD_POS"));
            booFallo = true;
        }
    }

    bool booDescartado = false;
    if (si(trap, [&] { return !comun().booValidarTipoContacto(p_colDatos, QStringLiteral("P"), strObjeto, booDescartado); })) {
        // The presenter as its own contact person must be a natural person.
        agregar(p_objListaErrores, hallazgo::ContactoPresentadorEntidad, strObjeto, QStringLiteral("NOMB_PERS"));
        booFallo = true;
    } else if (si(trap, [&] { return !comun().booValidarNombreContacto(strNombPers, strObjeto, p_objListaErrores); })) {
        booFallo = true;
    }

    if (si(trap, [&] { return !comun().booValidarTelefono(lngTelefono); })) {
        agregar(p_objListaErrores, hallazgo::DatoIncorrecto, strObjeto, QStringLiteral("TELF_PERS"));
        booFallo = true;
    }
    return !booFallo && !trap.failed();
}

bool clsGesVal180::booValidarDeclaracion(const Coleccion& p_colDatos, clsListaErrores& p_objListaErrores)
{
    StepTrap trap(QStringLiteral("Validar Declaración"));
    bool booFallo = false;
    const QString& strObjeto = m_strObjDeclaracion;

    if (si(trap, [&] { return !comun().booCamposObligatorios(strObjeto, p_colDatos, p_objListaErrores); }))
        booFallo = true;

    QString strReten115;
    trap.step([&] { strReten115 = leer<QString>(strObjeto, QStringLiteral("RETEN_115"), p_colDatos); });

    if (booSinImportes(p_colDatos)) {
        if (strReten115 == QLatin1String("_")) {
            agregar(p_objListaErrores, hallazgo::Reten115SinContestar, strObjeto, QStringLiteral("RETEN_115"));
            booFallo = true;
        } else if (strReten115 == QLatin1String("S")) {
            agregar(p_objListaErrores, hallazgo::Reten115SinImportes, strObjeto, QStringLiteral("$GENERAL"));
            booFallo = true;
        }
    } else if (strReten115 == QLatin1String("N")) {
        agregar(p_objListaErrores, hallazgo::Reten115ConImportes, strObjeto, QStringLiteral("RETEN_115"));
        booFallo = true;
    }

    if (si(trap, [&] { return !comun().booValidarTopesImportes(strObjeto, p_colDatos, p_objListaErrores); }))
        booFallo = true;
    return !booFallo && !trap.failed();
}

bool clsGesVal180::booSinImportes(const Coleccion& p_colDatos)
{
    StepTrap trap(QStringLiteral("Sin importes"));
    for (int n = 1; n <= 12; ++n) {
        // An amount that cannot be tested counts as one that is not zero.
        if (si(trap, [&] {
                return !leer<Currency>(m_strObjDeclaracion, QStringLiteral("IMP_RESUMEN_") + strCeros(n, 2), p_colDatos)
                            .isZero();
            }))
            return false;
    }
    return true;
}

bool clsGesVal180::booValidarProvincia(const Coleccion& p_colProvincias, const QString& p_strProv, bool& p_booCorrecta,
                                       const QString& p_strIdioma, int32_t& p_lngCod)
{
    StepTrap trap = StepTrap::silent();
    p_booCorrecta = false;
    const QString strColumna = detail::strColumnaDescripcion(p_strIdioma);
    trap.step([&] {
        if (const IndiceLista* ind = indice(p_colProvincias, Claves::Numero, true)) {
            const int pos = ind->posDescripcion(strColumna, p_strProv);
            if (pos < 0) return;
            p_booCorrecta = true;
            p_lngCod = ind->codigos[size_t(pos)];
            return;
        }
        for (int i = 1; i <= p_colProvincias.count(); ++i) {
            const Coleccion& colProvincia = entrada(p_colProvincias, QStringLiteral("K_") + QString::number(i));
            if (strColumna.isEmpty()) continue;
            if (texto(colProvincia, strColumna) == p_strProv) {
                p_booCorrecta = true;
                p_lngCod = lngNumero(texto(colProvincia, QStringLiteral("CODIGO")));
                break;
            }
        }
    });
    return !trap.failed() && p_lngCod != 0;
}

bool clsGesVal180::booValidarCodPostal(const Coleccion& colProvincias, const QString& strCodPostal, bool& booCorrecta,
                                       const QString& /*strIdioma*/, int32_t& lngCod)
{
    StepTrap trap = StepTrap::silent();
    booCorrecta = false;
    // The first two characters name the province; anything else compares as 0.
    int32_t lngProvincia = 0;
    trap.step([&] { lngProvincia = lngNumero(strCodPostal.left(2)); });
    trap.step([&] {
        if (const IndiceLista* ind = indice(colProvincias, Claves::Numero, true)) {
            const int pos = ind->porCodigo.value(lngProvincia, -1);
            if (pos < 0) return;
            booCorrecta = true;
            lngCod = ind->codigos[size_t(pos)];
            return;
        }
        for (int i = 1; i <= colProvincias.count(); ++i) {
            const Coleccion& colProvincia = entrada(colProvincias, QStringLiteral("K_") + QString::number(i));
            if (lngNumero(texto(colProvincia, QStringLiteral("CODIGO"))) == lngProvincia) {
                booCorrecta = true;
                lngCod = lngNumero(texto(colProvincia, QStringLiteral("CODIGO")));
                break;
            }
        }
    });
    return !trap.failed() && lngCod != 0;
}

// --- Recipient -------------------------------------------------------------------

bool clsGesVal180::booValidarPerceptor(const Coleccion& p_colDatos, const Coleccion& p_colDatosDeclarante,
                                       const QString& p_strIdioma, clsListaErrores& p_objListaErrores,
                                       bool p_booImportar)
{
    StepTrap trap(QStringLiteral("Validar Perceptor"));
    bool booFallo = false;
    const QString& strObjeto = m_strObjPerceptor;

    QString strNifPerc, strNifRep, strNombre, strDescProv, strNifDeclarante;
    int32_t lngCodProv = 0;
    trap.step([&] { strNifPerc = leer<QString>(strObjeto, QStringLiteral("NIFPERC"), p_colDatos); });
    trap.step([&] { strNifRep = leer<QString>(strObjeto, QStringLiteral("NIF_REP"), p_colDatos); });
    trap.step([&] { strNombre = leer<QString>(strObjeto, QStringLiteral("NOMBRE_PERCEPTOR"), p_colDatos); });
    trap.step([&] { strDescProv = leer<QString>(strObjeto, QStringLiteral("DESC_PROV_PERC"), p_colDatos); });
    trap.step([&] { lngCodProv = leer<int32_t>(strObjeto, QStringLiteral("CODPROV_PERC"), p_colDatos); });
    trap.step([&] { strNifDeclarante = leer<QString>(m_strObjDeclarante, QStringLiteral("NIF"), p_colDatosDeclarante); });

    if (si(trap, [&] { return !comun().booCamposObligatorios(strObjeto, p_colDatos, p_objListaErrores); }))
        booFallo = true;
    if (si(trap, [&] { return !comun().booValidarTopesImportes(strObjeto, p_colDatos, p_objListaErrores); }))
        booFallo = true;

    // The identity checks stop the rule at the first that fails.
    bool booPersonaFisica = false;
    if (!trimBlanks(strNifPerc).isEmpty()
        && si(trap, [&] { return !comun().booValidarNif(strNifPerc, 0, booPersonaFisica); })) {
        agregar(p_objListaErrores, hallazgo::DatoIncorrecto, strObjeto, QStringLiteral("NIFPERC"));
        return false;
    }
    if (!trimBlanks(strNifRep).isEmpty()
        && si(trap, [&] { return !comun().booValidarNif(strNifRep, 0, booPersonaFisica); })) {
        agregar(p_objListaErrores, hallazgo::DatoIncorrecto, strObjeto, QStringLiteral("NIF_REP"));
        return false;
    }
    if (strNifPerc == strNifDeclarante) {
        agregar(p_objListaErrores, hallazgo::PerceptorIgualDeclarante, strObjeto, QStringLiteral("NIFPERC"));
        return false;
    }
    // Two empty numbers are equal too: the finding's text covers both.
    if (strNifPerc == strNifRep) {
        agregar(p_objListaErrores, hallazgo::PerceptorIgualRepresentante, strObjeto, QStringLiteral("NIFPERC"));
        return false;
    }

    if (trimBlanks(strNombre).isEmpty()) {
        agregar(p_objListaErrores, hallazgo::DatoObligatorio, strObjeto, QStringLiteral("NOMBRE_PERCEPTOR"));
        booFallo = true;
    } else if (si(trap, [&] {
                   return !comun().booValidarNombre(strNifPerc, strNombre, strObjeto,
                                                    QStringLiteral("NOMBRE_PERCEPTOR"), p_objListaErrores);
               })) {
        booFallo = true;
    }

    if (lngCodProv == 0) {
        agregar(p_objListaErrores, hallazgo::DatoObligatorio, strObjeto,
                p_booImportar ? QStringLiteral("CODPROV_PERC") : QStringLiteral("DESC_PROV_PERC"));
        booFallo = true;
    } else {
        bool booCorrecta = false;
        int32_t lngCod = 0;
        if (si(trap, [&] {
                return !booValidarProvincia(lista(QStringLiteral("PROVINCIAS")), strDescProv, booCorrecta, p_strIdioma,
                                            lngCod);
            })) {
            agregar(p_objListaErrores, hallazgo::DatoIncorrecto, strObjeto, QStringLiteral("CODPROV_PERC"));
            booFallo = true;
        }
    }

    if (!booValidarModalidad(p_colDatos, p_objListaErrores, p_booImportar)) booFallo = true;
    if (!booValidarBaseRetenciones(p_colDatos, p_objListaErrores)) booFallo = true;
    if (!booValidarPorcentajeRetencion(p_colDatos, p_objListaErrores)) booFallo = true;
    if (!booValidarRetencionesIngresos(p_colDatos, p_objListaErrores)) booFallo = true;
    if (!booValidarEjercicioDevengo(p_colDatos, p_objListaErrores)) booFallo = true;
    if (!booValidarArrendamiento(p_colDatos, p_colDatosDeclarante, p_strIdioma, p_objListaErrores)) booFallo = true;
    return !booFallo && !trap.failed();
}

bool clsGesVal180::booValidarModalidad(const Coleccion& colDatos, clsListaErrores& objListaErrores, bool booImportar)
{
    StepTrap trap(QStringLiteral("Validar Modalidad"));
    bool booFallo = false;
    int32_t lngModalidad = 0;
    trap.step([&] { lngModalidad = leer<int32_t>(m_strObjPerceptor, QStringLiteral("MODALIDAD"), colDatos); });
    if (lngModalidad != 1 && lngModalidad != 2) {
        agregar(objListaErrores, booImportar ? hallazgo::ModalidadImportada : hallazgo::DatoObligatorio,
                kObjPerceptorFijo, QStringLiteral("MODALIDAD"));
        booFallo = true;
    }
    return !booFallo && !trap.failed();
}

bool clsGesVal180::booValidarBaseRetenciones(const Coleccion& colDatos, clsListaErrores& objListaErrores)
{
    StepTrap trap(QStringLiteral("Validar Base de Retenciones"));
    bool booFallo = false;
    Currency curBase;
    QString strSigno;
    trap.step([&] { curBase = leer<Currency>(m_strObjPerceptor, QStringLiteral("BASERET"), colDatos); });
    trap.step([&] { strSigno = leer<QString>(m_strObjPerceptor, QStringLiteral("SIGNOBASE"), colDatos); });

    if (curBase.isZero()) {
        agregar(objListaErrores, hallazgo::BaseCero, kObjPerceptorFijo, QStringLiteral("BASERET"));
        booFallo = true;
    }
    if (curBase > kLimiteBase) {
        agregar(objListaErrores, hallazgo::BaseSuperiorAlLimite, kObjPerceptorFijo, QStringLiteral("BASERET"));
        booFallo = true;
    }
    if (curBase < -kLimiteBase) {
        agregar(objListaErrores, hallazgo::BaseInferiorAlLimite, kObjPerceptorFijo, QStringLiteral("BASERET"));
        booFallo = true;
    }
    const QString strSignoNormal = trimBlanks(strSigno).toUpper();
    if (!strSignoNormal.isEmpty() && strSignoNormal != QLatin1String("N")) {
        agregar(objListaErrores, hallazgo::SignoBaseIncorrecto, kObjPerceptorFijo, QStringLiteral("SIGNOBASE"));
        booFallo = true;
    }
    return !booFallo && !trap.failed();
}

bool clsGesVal180::booValidarPorcentajeRetencion(const Coleccion& colDatos, clsListaErrores& objListaErrores)
{
    StepTrap trap(QStringLiteral("Validar Porcentaje de Retención"));
    bool booFallo = false;
    Currency curBase, curPorcentaje;
    int32_t lngEjercicio = 0;
    trap.step([&] { curBase = leer<Currency>(m_strObjPerceptor, QStringLiteral("BASERET"), colDatos); });
    trap.step([&] { curPorcentaje = leer<Currency>(m_strObjPerceptor, QStringLiteral("PORCRET"), colDatos); });
    trap.step([&] { lngEjercicio = leer<int32_t>(m_strObjPerceptor, QStringLiteral("EJERDEV"), colDatos); });

    if (curBase < Currency() && !curPorcentaje.isZero()) {
        agregar(objListaErrores, hallazgo::PorcentajeConBaseNegativa, kObjPerceptorFijo, QStringLiteral("PORCRET"));
        booFallo = true;
    }
    if (curBase > Currency()) {
        // The rates admitted by accrual year; 0 stands for the return's year.
        QList<Currency> lstAdmitidos;
        int32_t lngHallazgo = 0;
        if (lngEjercicio == 0 || lngEjercicio == detail::kEjercicio) {
            lstAdmitidos = {porcentaje(195000), porcentaje(200000)};
            lngHallazgo = hallazgo::PorcentajeEjercicioActual;
        } else if (lngEjercicio >= 2007 && lngEjercicio <= 2009) {
            lstAdmitidos = {porcentaje(180000)};
            lngHallazgo = hallazgo::Porcentaje2007a2009;
        } else if (lngEjercicio == 2010 || lngEjercicio == 2011) {
            lstAdmitidos = {porcentaje(190000)};
            lngHallazgo = hallazgo::Porcentaje2010y2011;
        } else if (lngEjercicio == 2012) {
            lstAdmitidos = {porcentaje(190000), porcentaje(210000)};
            lngHallazgo = hallazgo::Porcentaje2012;
        } else if (lngEjercicio == 2013 || lngEjercicio == 2014) {
            lstAdmitidos = {porcentaje(210000)};
            lngHallazgo = hallazgo::Porcentaje2013y2014;
        } else {
            lstAdmitidos = {porcentaje(150000), porcentaje(75000)};
            lngHallazgo = hallazgo::PorcentajeOtrosEjercicios;
        }
        if (!lstAdmitidos.contains(curPorcentaje)) {
            agregar(objListaErrores, lngHallazgo, kObjPerceptorFijo, QStringLiteral("PORCRET"));
            booFallo = true;
        }
    }
    return !booFallo && !trap.failed();
}

bool clsGesVal180::booValidarRetencionesIngresos(const Coleccion& colDatos, clsListaErrores& objListaErrores)
{
    StepTrap trap(QStringLiteral("Validar Vezuzudoduz u Dazazavi r Evavov"));
    bool booFallo = false;
    Currency curBase, curPorcentaje, curRetenciones;
    trap.step([&] { curBase = leer<Currency>(m_strObjPerceptor, QStringLiteral("BASERET"), colDatos); });
    trap.step([&] { curPorcentaje = leer<Currency>(m_strObjPerceptor, QStringLiteral("PORCRET"), colDatos); });
    trap.step([&] { curRetenciones = leer<Currency>(m_strObjPerceptor, QStringLiteral("RETINGR"), colDatos); });

    if (curPorcentaje.isZero() && !curRetenciones.isZero()) {
        agregar(objListaErrores, hallazgo::RetencionesSinPorcentaje, kObjPerceptorFijo, QStringLiteral("RETINGR"));
        booFallo = true;
    }
    // Only a warning: it leaves the result alone.
    if (curRetenciones < Currency())
        agregar(objListaErrores, hallazgo::RetencionesNegativas, kObjPerceptorFijo, QStringLiteral("RETINGR"));
    if (!curPorcentaje.isZero() && curRetenciones.isZero()) {
        agregar(objListaErrores, hallazgo::DatoObligatorio, kObjPerceptorFijo, QStringLiteral("RETINGR"));
        booFallo = true;
    }
    if (curBase >= Currency() && curRetenciones >= curBase) {
        agregar(objListaErrores, hallazgo::RetencionesNoInferioresBase, kObjPerceptorFijo, QStringLiteral("RETINGR"));
        booFallo = true;
    }
    return !booFallo && !trap.failed();
}

bool clsGesVal180::booValidarEjercicioDevengo(const Coleccion& colDatos, clsListaErrores& objListaErrores)
{
    StepTrap trap(QStringLiteral("Validar Ejercicio de Devengo"));
    bool booFallo = false;
    Currency curBase;
    int32_t lngEjercicio = 0;
    trap.step([&] { curBase = leer<Currency>(m_strObjPerceptor, QStringLiteral("BASERET"), colDatos); });
    trap.step([&] { lngEjercicio = leer<int32_t>(m_strObjPerceptor, QStringLiteral("EJERDEV"), colDatos); });

    if (curBase < Currency() && (lngEjercicio == 0 || lngEjercicio == detail::kEjercicio)) {
        agregar(objListaErrores, hallazgo::BaseNegativaEnElEjercicio, kObjPerceptorFijo, QStringLiteral("BASERET"));
        booFallo = true;
    }
    if (lngEjercicio > detail::kEjercicio) {
        agregar(objListaErrores, hallazgo::EjercicioDevengoPosterior, kObjPerceptorFijo, QStringLiteral("EJERDEV"));
        booFallo = true;
    }
    if (lngEjercicio != 0 && lngEjercicio <= 2004) {
        agregar(objListaErrores, hallazgo::EjercicioDevengoAnterior, kObjPerceptorFijo, QStringLiteral("EJERDEV"));
        booFallo = true;
    }
    return !booFallo && !trap.failed();
}

// --- 10-I certificate --------------------------------------------------------------

bool clsGesVal180::booValidarM10I(const Coleccion& p_colDatos, const QString& /*p_strIdioma*/,
                                  clsListaErrores& p_objListaErrores)
{
    StepTrap trap(QStringLiteral("booValidarM10I"));
    // Findings set the flag; so does a failure, or the rule could answer
    // true after it.
    bool booFallo = false;
    auto fallo = [&] { return booFallo || trap.failed(); };
    auto hallar = [&](int32_t lngCodigo, const QString& strObjeto, const QString& strCampo) {
        agregar(p_objListaErrores, lngCodigo, strObjeto, strCampo);
        booFallo = true;
    };
    auto registro = [&](const QString& strObjeto) -> const Coleccion& { return entrada(p_colDatos, strObjeto); };
    const QString& strCert = m_strOBJM10I;

    QString strRepresentado;
    trap.step([&] {
        strRepresentado = leer<QString>(m_strObjPerceptor, QStringLiteral("COD_REPRESENTADO"), registro(m_strObjPerceptor));
    });
    if (si(trap, [&] { return common::Val(strRepresentado) > 0; }))
        hallar(hallazgo::PerceptorRepresentado, m_strObjPerceptor, QStringLiteral("$GENERAL"));

    QString strInicio, strFin;
    trap.step([&] { strInicio = leer<QString>(strCert, QStringLiteral("FECINI"), registro(strCert)); });
    trap.step([&] { strFin = leer<QString>(strCert, QStringLiteral("FECFIN"), registro(strCert)); });
    const bool booHayInicio = !trimBlanks(strInicio).isEmpty();
    const bool booHayFin = !trimBlanks(strFin).isEmpty();

    if (!fallo()) {
        if (booHayInicio && !booHayFin) hallar(hallazgo::DatoRelacionadoObligatorio, strCert, QStringLiteral("FECFIN"));
        else if (!booHayInicio && booHayFin)
            hallar(hallazgo::DatoRelacionadoObligatorio, strCert, QStringLiteral("FECINI"));
    }
    if (!fallo() && booHayInicio) {
        validation::clsValFecha objInicio, objFin;
        trap.step([&] { objInicio.strValor(strInicio); });
        trap.step([&] { objFin.strValor(strFin); });
        if (si(trap, [&] { return !objInicio.booVal_Correcto(); }))
            hallar(hallazgo::DatoIncorrecto, strCert, QStringLiteral("FECINI"));
        if (si(trap, [&] { return !objFin.booVal_Correcto() && !fallo(); }))
            hallar(hallazgo::DatoIncorrecto, strCert, QStringLiteral("FECFIN"));
        if (!fallo() && si(trap, [&] { return objInicio.strFecha_aaaammdd() >= objFin.strFecha_aaaammdd(); }))
            hallar(hallazgo::FechaInicioNoAnterior, strCert, QStringLiteral("FECFIN"));
    }

    const QStringList lstImportes = {QStringLiteral("RETEN"), QStringLiteral("IMPINT"), QStringLiteral("INGCTA"),
                                     QStringLiteral("VALOR")};
    QList<Currency> importes;
    for (const QString& strImporte : lstImportes) {
        Currency cur;
        trap.step([&] { cur = leer<Currency>(strCert, strImporte, registro(strCert)); });
        importes << cur;
    }
    const Currency curReten = importes[0], curImpInt = importes[1], curIngCta = importes[2], curValor = importes[3];

    if (curReten.isZero() && curImpInt.isZero() && curIngCta.isZero() && curValor.isZero())
        hallar(hallazgo::CertificadoSinImportes, strCert, QStringLiteral("$GENERAL"));
    if (!fallo()) {
        // Every negative amount is reported, not only the first.
        bool booNegativo = false;
        for (int i = 0; i < lstImportes.size(); ++i) {
            if (importes[i] < Currency()) {
                agregar(p_objListaErrores, hallazgo::ImporteNegativo, strCert, lstImportes[i]);
                booNegativo = true;
            }
        }
        if (booNegativo) booFallo = true;
    }
    if (!fallo() && !curReten.isZero() && curReten >= curImpInt)
        hallar(hallazgo::RetencionesNoInferioresIntegro, strCert, QStringLiteral("RETEN"));
    if (!fallo() && !curIngCta.isZero() && curIngCta >= curValor)
        hallar(hallazgo::IngresosCuentaNoInferioresValor, strCert, QStringLiteral("INGCTA"));
    return !fallo();
}

// --- Leased property: look-ups -------------------------------------------------------

QString clsGesVal180::strClaveLista(const QString& strCodigo, bool booNumerico)
{
    StepTrap trap = StepTrap::silent();
    QString strClave;
    trap.step([&] {
        if (booNumerico) {
            const double dblValor = common::Val(strCodigo);
            strClave = QStringLiteral("K_") + QString::number(qint64(dblValor));
        } else {
            strClave = QStringLiteral("K_") + trimBlanks(strCodigo).toUpper();
        }
    });
    return trap.failed() ? QString() : strClave;
}

bool clsGesVal180::booValidarSituacion(const Coleccion& p_colSituacion, QString& p_strSituacion, bool& p_booCorrecta,
                                       const QString& p_strIdioma, int32_t& p_lngCodSituacion, bool p_booCodSituacion)
{
    StepTrap trap = StepTrap::silent();
    p_booCorrecta = false;
    const QString strColumna = detail::strColumnaDescripcion(p_strIdioma);
    trap.step([&] {
        const QString strBuscada = trimBlanks(p_strSituacion).toUpper();
        if (const IndiceLista* ind = indice(p_colSituacion, Claves::Numero, true)) {
            buscarEnIndice(*ind, strColumna, strBuscada, p_booCodSituacion, p_strIdioma, p_booCorrecta, p_strSituacion,
                           p_lngCodSituacion);
            return;
        }
        for (int i = 1; i <= p_colSituacion.count(); ++i) {
            const Coleccion& colSituacion = entrada(p_colSituacion, QStringLiteral("K_") + QString::number(i));
            if (p_booCodSituacion) {
                if (lngNumero(texto(colSituacion, QStringLiteral("CODIGO"))) != p_lngCodSituacion) continue;
                p_booCorrecta = true;
                p_strSituacion = texto(colSituacion, p_strIdioma == QLatin1String("C") ? QStringLiteral("DES_CAS")
                                                                                        : QStringLiteral("DES_EUS"));
                break;
            }
            if (strColumna.isEmpty() || texto(colSituacion, strColumna) != strBuscada) continue;
            p_booCorrecta = true;
            p_lngCodSituacion = lngNumero(texto(colSituacion, QStringLiteral("CODIGO")));
            break;
        }
    });
    return p_booCorrecta && !trap.failed();
}

bool clsGesVal180::booValidarProvinciaArrendamiento(const Coleccion& p_colProvincias, QString& p_strProvincia,
                                                    bool& p_booCorrecta, const QString& p_strIdioma,
                                                    int32_t& p_lngCodProvincia, bool p_booCodProvincia)
{
    StepTrap trap = StepTrap::silent();
    p_booCorrecta = false;
    const QString strColumna = detail::strColumnaDescripcion(p_strIdioma);
    const QString strBuscada = trimBlanks(p_strProvincia).toUpper();
    if (p_booCodProvincia) p_strProvincia.clear();
    else p_lngCodProvincia = 0;
    trap.step([&] {
        if (const IndiceLista* ind = indice(p_colProvincias, Claves::Numero, true)) {
            buscarEnIndice(*ind, strColumna, strBuscada, p_booCodProvincia, p_strIdioma, p_booCorrecta, p_strProvincia,
                           p_lngCodProvincia);
            return;
        }
        for (int i = 1; i <= p_colProvincias.count(); ++i) {
            const Coleccion& colProvincia = entrada(p_colProvincias, QStringLiteral("K_") + QString::number(i));
            if (p_booCodProvincia) {
                if (lngNumero(texto(colProvincia, QStringLiteral("CODIGO"))) != p_lngCodProvincia) continue;
                p_booCorrecta = true;
                p_strProvincia = texto(colProvincia, p_strIdioma == QLatin1String("C") ? QStringLiteral("DES_CAS")
                                                                                        : QStringLiteral("DES_EUS"));
                break;
            }
            if (strColumna.isEmpty() || texto(colProvincia, strColumna) != strBuscada) continue;
            p_booCorrecta = true;
            p_lngCodProvincia = lngNumero(texto(colProvincia, QStringLiteral("CODIGO")));
            break;
        }
    });
    return p_booCorrecta && !trap.failed();
}

bool clsGesVal180::booValidarMunicipioArrendamiento(const Coleccion& p_colMunicipios, QString& p_strMunicipio,
                                                    int32_t p_lngCodProv, bool& p_booCorrecta,
                                                    const QString& p_strIdioma, int32_t& p_lngCodMunicipio,
                                                    bool p_booCodMunicipio)
{
    StepTrap trap(QStringLiteral("booValidarMunicipioArrendamiento"));
    p_booCorrecta = false;
    const QString strColumna = detail::strColumnaDescripcion(p_strIdioma);
    const QString strBuscada = trimBlanks(p_strMunicipio).toUpper();
    if (p_booCodMunicipio) p_strMunicipio.clear();
    else p_lngCodMunicipio = 0;
    trap.step([&] {
        // A province without municipalities has no entry: a failure.
        const Coleccion& colProvincia = entrada(p_colMunicipios, strClaveLista(QString::number(p_lngCodProv), true));
        if (const IndiceLista* ind = indice(colProvincia, Claves::Posicion, true)) {
            buscarEnIndice(*ind, strColumna, strBuscada, p_booCodMunicipio, p_strIdioma, p_booCorrecta, p_strMunicipio,
                           p_lngCodMunicipio);
            return;
        }
        for (int i = 1; i <= colProvincia.count(); ++i) {
            const Coleccion& colMunicipio = entrada(colProvincia, i);
            if (p_booCodMunicipio) {
                if (lngNumero(texto(colMunicipio, QStringLiteral("CODIGO"))) != p_lngCodMunicipio) continue;
                p_booCorrecta = true;
                p_strMunicipio = texto(colMunicipio, p_strIdioma == QLatin1String("C") ? QStringLiteral("DES_CAS")
                                                                                        : QStringLiteral("DES_EUS"));
                break;
            }
            if (strColumna.isEmpty() || texto(colMunicipio, strColumna) != strBuscada) continue;
            p_booCorrecta = true;
            p_lngCodMunicipio = lngNumero(texto(colMunicipio, QStringLiteral("CODIGO")));
            break;
        }
    });
    return p_booCorrecta && !trap.failed();
}

bool clsGesVal180::booValidarTipoVia(const Coleccion& p_colSiglas, const QString& p_strCod, bool& p_booCorrecta,
                                     const QString& p_strIdioma, QString& p_strDesVia)
{
    StepTrap trap = StepTrap::silent();
    p_booCorrecta = false;
    p_strDesVia.clear();
    trap.step([&] {
        const QString strBuscado = trimBlanks(p_strCod);
        if (const IndiceLista* ind = indice(p_colSiglas, Claves::TresCifras, false)) {
            const int pos = ind->porCodigoTexto.value(strBuscado, -1);
            if (pos < 0) return;
            p_booCorrecta = true;
            p_strDesVia = ind->strDescripcion(pos, p_strIdioma);
            return;
        }
        // Keyed by the order column: the position written with three digits.
        for (int i = 1; i <= p_colSiglas.count(); ++i) {
            const Coleccion& colTipo = entrada(p_colSiglas, QStringLiteral("K_") + strCeros(i, 3));
            if (trimBlanks(texto(colTipo, QStringLiteral("CODIGO"))) != strBuscado) continue;
            p_booCorrecta = true;
            p_strDesVia = texto(colTipo, p_strIdioma == QLatin1String("C") ? QStringLiteral("DES_CAS")
                                                                            : QStringLiteral("DES_EUS"));
            break;
        }
    });
    return !p_strDesVia.isEmpty() && !trap.failed();
}

bool clsGesVal180::booValidarCodProvincia_Situacion_2(const Coleccion& p_colProvincias, const QString& p_strCod)
{
    StepTrap trap = StepTrap::silent();
    bool booListada = false;
    trap.step([&] {
        const Coleccion& colProvincia = entrada(p_colProvincias, QStringLiteral("K_") + trimBlanks(p_strCod).toUpper());
        booListada = !texto(colProvincia, QStringLiteral("DES_CAS")).isEmpty();
    });
    return booListada && !trap.failed();
}

// --- Leased property: the rule -------------------------------------------------------

bool clsGesVal180::booValidarArrendamiento(const Coleccion& p_Arrendamiento, const Coleccion& /*p_Declarante*/,
                                           const QString& p_strIdioma, clsListaErrores& p_objListaErrores)
{
    StepTrap trap(QStringLiteral("Validar Arrendamiento"));
    bool booFallo = false;
    auto fallo = [&] { return booFallo || trap.failed(); };
    const QString& strObjeto = m_strObjPerceptor;
    auto hallar = [&](int32_t lngCodigo, const QString& strCampo, const QString& strValor) {
        agregar(p_objListaErrores, lngCodigo, strObjeto, strCampo, strValor);
        booFallo = true;
    };
    // The names are literals, the same text every record, which the
    // definitions answer without searching.
    auto leerTexto = [&](const QString& campo) {
        QString str;
        trap.step([&] { str = leer<QString>(strObjeto, campo, p_Arrendamiento); });
        return str;
    };
    auto leerNumero = [&](const QString& campo) {
        int32_t lng = 0;
        trap.step([&] { lng = leer<int32_t>(strObjeto, campo, p_Arrendamiento); });
        return lng;
    };

    // 1. Situation.
    const int32_t lngSituacion = leerNumero(QStringLiteral("SITUACION"));
    if (lngSituacion != 0) {
        QString strDescripcion;
        bool booCorrecta = false;
        int32_t lngCodigo = lngSituacion;
        if (si(trap, [&] {
                return !booValidarSituacion(lista(QStringLiteral("SITUACION")), strDescripcion, booCorrecta,
                                            p_strIdioma, lngCodigo, true);
            }))
            hallar(hallazgo::DatoIncorrecto, QStringLiteral("SITUACION"), QString::number(lngSituacion));
    }

    // 2. Cadastral reference, only for a known situation.
    int32_t lngCodProv = 0;
    bool booCodProvLeido = false;
    if (!fallo()) {
        const QString strReferencia = leerTexto(QStringLiteral("REFERENCIA_CAT"));
        if (lngSituacion != 0 && lngSituacion != 3) {
            if (trimBlanks(strReferencia).isEmpty()) {
                hallar(hallazgo::DatoObligatorio, QStringLiteral("REFERENCIA_CAT"), QString());
            } else if (lngSituacion == 2) {
                lngCodProv = leerNumero(QStringLiteral("CODPROV_ARREN"));
                booCodProvLeido = true;
                if (lngCodProv == 48) {
                    // Nine characters starting with a digit cannot be a fixed
                    // number; anything else the validator judges.
                    bool booErronea = strReferencia.size() == 9 && strReferencia.at(0) >= u'0'
                        && strReferencia.at(0) <= u'9';
                    if (!booErronea) {
                        booErronea = si(trap, [&] {
                            validation::clsValNumFijo objNumFijo;
                            objNumFijo.booAutoFormato(false);
                            objNumFijo.strValor(strReferencia);
                            return !objNumFijo.booValCorrecto();
                        });
                    }
                    if (booErronea) hallar(hallazgo::DatoIncorrecto, QStringLiteral("REFERENCIA_CAT"), strReferencia);
                }
            }
        } else if (lngSituacion == 3 && !trimBlanks(strReferencia).isEmpty()) {
            hallar(hallazgo::ReferenciaEnSituacion3, QStringLiteral("REFERENCIA_CAT"), strReferencia);
        }
    }

    // 3. Street type.
    const QString strTipoVia = leerTexto(QStringLiteral("TIPO_VIA"));
    if (!trimBlanks(strTipoVia).isEmpty()) {
        bool booCorrecta = false;
        QString strDesVia;
        if (si(trap, [&] {
                return !booValidarTipoVia(lista(QStringLiteral("TIPO_VIA")), strTipoVia, booCorrecta, p_strIdioma,
                                          strDesVia);
            }))
            hallar(hallazgo::DatoIncorrecto, QStringLiteral("TIPO_VIA"), strTipoVia);
    }

    // 4. Province.
    int32_t lngCodDescripcion = 0;
    const QString strDescProv = leerTexto(QStringLiteral("DESC_PROV_ARREN"));
    if (trimBlanks(strDescProv).isEmpty()) {
        hallar(hallazgo::DatoObligatorio, QStringLiteral("DESC_PROV_ARREN"), QString());
    } else {
        QString strBuscada = strDescProv;
        bool booCorrecta = false;
        if (si(trap, [&] {
                return !booValidarProvinciaArrendamiento(lista(QStringLiteral("PROVINCIAS")), strBuscada, booCorrecta,
                                                         p_strIdioma, lngCodDescripcion, false);
            })) {
            lngCodDescripcion = 0;
            hallar(hallazgo::DatoIncorrecto, QStringLiteral("DESC_PROV_ARREN"), strDescProv);
        } else {
            if (!booCodProvLeido || lngCodProv == 0) lngCodProv = leerNumero(QStringLiteral("CODPROV_ARREN"));
            const QString strCodProv = QString::number(lngCodProv);
            if (lngCodProv != lngCodDescripcion) hallar(hallazgo::DatoIncorrecto, QStringLiteral("CODPROV_ARREN"), strCodProv);
            if (lngSituacion == 1 || lngSituacion == 2) {
                bool booListada = false;
                trap.step([&] {
                    booListada = booValidarCodProvincia_Situacion_2(lista(QStringLiteral("PROV_SITUACION_2")),
                                                                    strCeros(lngCodProv, 2));
                });
                if (!booListada && lngSituacion == 2)
                    hallar(hallazgo::ProvinciaFueraDeSituacion2, QStringLiteral("DESC_PROV_ARREN"), strCodProv);
                if (booListada && lngSituacion == 1)
                    hallar(hallazgo::ProvinciaDeSituacion2EnSituacion1, QStringLiteral("DESC_PROV_ARREN"), strCodProv);
            }
        }
    }

    // 5. Municipality, among the province's when the province is known.
    int32_t lngCodMunicipio = 0;
    const QString strMunicipio = leerTexto(QStringLiteral("MUNICIPIO"));
    if (trimBlanks(strMunicipio).isEmpty()) hallar(hallazgo::DatoObligatorio, QStringLiteral("MUNICIPIO"), QString());
    if (lngCodDescripcion != 0) {
        QString strBuscado = strMunicipio;
        bool booCorrecta = false;
        if (si(trap, [&] {
                return !booValidarMunicipioArrendamiento(lista(QStringLiteral("MUNICIPIOS_ESP")), strBuscado,
                                                         lngCodDescripcion, booCorrecta, p_strIdioma, lngCodMunicipio,
                                                         false);
            })) {
            lngCodMunicipio = 0;
            hallar(hallazgo::DatoIncorrecto, QStringLiteral("MUNICIPIO"), QString());
        }
    }

    // 6. Municipality code: five digits that agree with the municipality.
    const QString strCodMunicipio = trimBlanks(leerTexto(QStringLiteral("MUNICIPIO_COD")));
    if (!strCodMunicipio.isEmpty() && strCodMunicipio != QLatin1String("00000")) {
        if (strCodMunicipio.size() == 5 && BFG_STR::booTodoDigitos(strCodMunicipio)) {
            if (strCeros(lngCodMunicipio, 5) != strCodMunicipio)
                hallar(hallazgo::DatoIncorrecto, QStringLiteral("MUNICIPIO_COD"), strCodMunicipio);
        } else {
            hallar(hallazgo::CodigoMunicipioNoCincoDigitos, QStringLiteral("MUNICIPIO_COD"), strCodMunicipio);
        }
    }

    // 7. Postal code: five digits whose first two are a province's code.
    const QString strCodPostal = trimBlanks(leerTexto(QStringLiteral("CP")));
    if (!strCodPostal.isEmpty() && strCodPostal != QLatin1String("00000")) {
        if (strCodPostal.size() == 5 && BFG_STR::booTodoDigitos(strCodPostal)) {
            bool booCorrecta = false;
            int32_t lngCod = 0;
            if (si(trap, [&] {
                    return !booValidarCodPostal(lista(QStringLiteral("PROVINCIAS")), strCodPostal, booCorrecta,
                                                p_strIdioma, lngCod);
                }))
                hallar(hallazgo::CodigoPostalSinProvincia, QStringLiteral("CP"), strCodPostal);
        } else {
            hallar(hallazgo::CodigoPostalNoCincoDigitos, QStringLiteral("CP"), strCodPostal);
        }
    }

    // 8. Street: only an exactly empty name is missing.
    if (leerTexto(QStringLiteral("VIA")).isEmpty()) hallar(hallazgo::DatoObligatorio, QStringLiteral("VIA"), QString());
    return !fallo();
}

} // namespace rules
