/*
 * Keeps the state of one presentation and answers questions about it: totals over its
 * declarations, the record counter, the checks that need every declaration, the printed subset of
 * a recipient's line, and the final clean-up. The content rules get at it through the nested
 * Reglas adapter, which forwards to the managers and lists. Those are plain pointers, null after
 * construction, so the run has to set them before rules or checks are used. Most work runs inside
 * StepTrap steps, and the checks fold a trapped error into their result. Settings and templates
 * are read on first use and then kept.
 */
#include "form180/clsPresentacion.h"

#include "form180/FuncionesEspecialesObjetos.h"
#include "form180/Principal.h"
#include "form180/clsLstDescrip.h"

#include "common/RunTimeError.h"
#include "common/FCC.h"
#include "common/VbConv.h"
#include "objects/clsgestorObjetos.h"
#include "platform/TextLanguage.h"
#include "printservices/ClsGestorErrores.h"
#include "printservices/clsGestorMensajes.h"
#include "printservices/clsGestorParametros.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/Utilidades.h"
#include "printengine/clsDocPDF.h"
#include "platform/SqlEngine.h"

#include <QFile>

#include <limits>

using common::Currency;

namespace kwp180 {

// What the content rules need of the presentation.
class clsPresentacion::Reglas : public form180rules::iPresentacion180 {
public:
    // Holds a plain reference: the presentation owns this adapter, so the reference stays good for
    // the adapter's whole life.
    explicit Reglas(clsPresentacion& p) : m_p(p) {}

    objects::clsgestorObjetos& objGestorObjetos() override { return *m_p.objGestorObjetos; }
    QString strParametro(const QString& strNombre) override { return m_p.objGestorParametros->strParametro(strNombre); }
    QString strMensaje(const QString& strCodigo, const QString& strTipo, const QString& strIdioma) override
    {
        return m_p.objGestorMensajes->strMensaje(strCodigo, strTipo, strIdioma);
    }
    bool booActualizarFicheroErrores(int32_t lngNumero, const QString& strCodigo, const QString& strTipo,
                                     const QString& strDescripcion, const QString& strReferencia) override
    {
        return m_p.objGestorErrores->booActualizarFicheroErrores(lngNumero, strCodigo, strTipo, strDescripcion,
                                                                 strReferencia);
    }
    void AnotarFicheroErrores(const QString& strTipo, const QString& strCodigo, const QString& strReferencia,
                              const QString& strExtra) override
    {
        Principal::AnotarFicheroErrores(m_p, strTipo, strCodigo, strReferencia, strExtra);
    }
    bool booObtenerDescripcion(form180rules::ListaDescripciones lista, const QString& strClave, QString& strDescripcion,
                               bool booPorClave, const QString& strCampo) override
    {
        // Stays null for a list value outside the four cases or a list the run has not set; the
        // lookup then answers false.
        clsLstDescrip* l = nullptr;
        switch (lista) {
        case form180rules::ListaDescripciones::SitInmueble: l = m_p.objSitInmueble; break;
        case form180rules::ListaDescripciones::TVIA: l = m_p.objTVIA; break;
        case form180rules::ListaDescripciones::ProvinciasArren: l = m_p.objProvincias_Arren; break;
        case form180rules::ListaDescripciones::ProvinciasSituacion2: l = m_p.objProvincias_Situacion2; break;
        }
        // Cleared before the lookup so that a missing list cannot leave the caller with the text
        // of an earlier one.
        strDescripcion.clear();
        return l && l->booObtenerDescripcion(strClave, strDescripcion, booPorClave, strCampo);
    }
    // The pointer returned owns nothing: it holds only while DEC_180 stays in colOtros, and it is
    // null when that object is absent.
    common::Coleccion* colDEC180() override
    {
        const common::ColeccionPtr c = FuncionesEspecialesObjetos::colObjeto(m_p.colOtros, QStringLiteral("DEC_180"));
        return c.get();
    }

private:
    clsPresentacion& m_p;
};

clsPresentacion::clsPresentacion()
    : objValidaciones180(std::make_unique<form180rules::clsValidaciones180>())
    , objPresentador(std::make_unique<clsPresentador>(this))
    , m_objReglas(std::make_unique<Reglas>(*this))
{
    // The rules keep a raw pointer to the adapter, which Terminar sets back to null before either
    // object is destroyed.
    objValidaciones180->objPresentacion = m_objReglas.get();
    // Runs while the manager pointers are still null, so nothing done here may count on parameters
    // or messages.
    CrearFicherosTemporales();
}

clsPresentacion::~clsPresentacion()
{
    Terminar();
}

// Gives an empty string when the objects manager, the presenter or its PRESENTADOR object is
// missing, so presentation findings can still be written without a presenter.
QString clsPresentacion::strReferencia() const
{
    QString referencia;
    common::StepTrap(platform::textIn(QStringLiteral("Referencia"), QStringLiteral("Erreferentzia"))).step([&] {
        if (!objGestorObjetos || !objPresentador) return;
        const common::ColeccionPtr pres =
            FuncionesEspecialesObjetos::colObjeto(objPresentador->colValores, QStringLiteral("PRESENTADOR"));
        if (!pres) return;
        objGestorObjetos->RecuperarValor(QStringLiteral("PRESENTADOR"), QStringLiteral("REFERENCIA_IMPRESION_PRES"),
                                         referencia, *pres);
    });
    return referencia;
}

Currency clsPresentacion::curBaseRIC() const
{
    Currency suma;
    // Each addition has a trap of its own, so a declaration whose amount fails does not stop the
    // ones after it from being added.
    for (const auto& d : colDeclaraciones)
        common::StepTrap(platform::textIn(QStringLiteral("Base Vezuzudoduz u Dazazavi r Evavov"),
                                          QStringLiteral("Atxikipenen eta konturako sarreren oinarria")))
            .step([&] { suma += d->objGrupoPerceptor->curBaseRIC; });
    return suma;
}

Currency clsPresentacion::curRETIC() const
{
    Currency suma;
    for (const auto& d : colDeclaraciones)
        common::StepTrap(platform::textIn(QStringLiteral("Vezuzudoduz u Dazazavi r Evavov"),
                                          QStringLiteral("Atxikipenak eta konturako sarrerak")))
            .step([&] { suma += d->objGrupoPerceptor->curRETIC; });
    return suma;
}

void clsPresentacion::lngIncrNumRegDeclaracion(int32_t p_lngIncremento)
{
    common::StepTrap(
        platform::textIn(QStringLiteral("Número Reg Declaración"), QStringLiteral("Aitorpenaren erregistro-zenbakia")))
        .step([&] {
            // Added in 64 bits so the range test sees the true sum: 2147483647 plus 1 gives
            // 2147483648, which throws before the member is assigned.
            const int64_t nuevo = int64_t(m_lngNumRegDeclaracion) + p_lngIncremento;
            if (nuevo > std::numeric_limits<int32_t>::max() || nuevo < std::numeric_limits<int32_t>::min())
                throw common::RunTimeError(common::rterr::Overflow);
            m_lngNumRegDeclaracion = int32_t(nuevo);
        });
}

bool clsPresentacion::booAnotarDirecto(const QString& p_strCodigo, const QString& p_strTipo)
{
    const QString idioma = objGestorParametros->strParametro(QStringLiteral("IDIOMA"));
    QString texto = objGestorMensajes->strMensaje(p_strCodigo, p_strTipo, idioma).trimmed();
    // A code with no text, or only blanks, gets the substitute text, so the finding is not written
    // with an empty description.
    if (texto.isEmpty()) texto = Principal::strMensajeAusente(p_strTipo, p_strCodigo);
    return objGestorErrores->booActualizarFicheroErrores(0, p_strCodigo, p_strTipo, texto, strReferencia());
}

// Can be called again: an OTROS object already present is kept with its values. Without the
// objects manager a new one cannot be added and the result is false.
bool clsPresentacion::booAsignarValoresPorDefecto()
{
    // The presentation-wide OTROS values (the PDF417 fields of a record "1").
    if (FuncionesEspecialesObjetos::colObjeto(colOtros, QStringLiteral("OTROS"))) return true;
    return objGestorObjetos && FuncionesEspecialesObjetos::booAgregarObjeto(*objGestorObjetos, QStringLiteral("OTROS"), colOtros);
}

bool clsPresentacion::booValidar()
{
    bool correcto = true;
    common::StepTrap trap(
        platform::textIn(QStringLiteral("Validar Presentación"), QStringLiteral("Aurkezpena egiaztatu")));
    // Declared outside the steps because the first one fills them and the next two compare against
    // them.
    int32_t lngTotPerc = 0;
    int32_t lngTotDecl = 0;
    trap.step([&] {
        const common::ColeccionPtr pres =
            FuncionesEspecialesObjetos::colObjeto(objPresentador->colValores, QStringLiteral("PRESENTADOR"));
        // Thrown inside the step, so a missing presenter makes the whole check fail through the
        // trap.
        if (!pres) throw common::RunTimeError(common::rterr::ElementNotFound);
        objGestorObjetos->RecuperarValor(QStringLiteral("PRESENTADOR"), QStringLiteral("TOT_PERC_PRES"), lngTotPerc, *pres);
        objGestorObjetos->RecuperarValor(QStringLiteral("PRESENTADOR"), QStringLiteral("TOT_DECL_PRES"), lngTotDecl, *pres);
    });
    trap.step([&] {
        // With 3 declarations announced and 2 held, "800" is written and the result turns false,
        // but the other checks still follow.
        if (int32_t(colDeclaraciones.size()) != lngTotDecl) {
            correcto = false;
            booAnotarDirecto(QStringLiteral("800"));
        }
    });
    trap.step([&] {
        int32_t suma = 0;
        // Adds the recipients counted in each declaration: groups of 40 and 25 match an announced
        // 65, while an announced 66 gives "801".
        for (const auto& d : colDeclaraciones) suma += d->objGrupoPerceptor->lng_TotalPerceptores;
        if (suma != lngTotPerc) {
            correcto = false;
            booAnotarDirecto(QStringLiteral("801"));
        }
    });
    trap.step([&] {
        // Declarant tax numbers, upper-cased and trimmed, must not repeat.
        common::Coleccion nifs;
        bool repetido = false;
        for (const auto& d : colDeclaraciones) {
            const QString nif = d->strNIFDeclarante().trimmed().toUpper();
            // The collection refuses a key it already holds, which is how a repeat is noticed: "
            // x1 " and "X1" both become "X1". The flag keeps it to one "832" however many repeats
            // there are.
            if (!nifs.add(nif, nif)) repetido = true;
        }
        if (repetido) {
            correcto = false;
            booAnotarDirecto(QStringLiteral("832"));
        }
    });
    // A check stopped by an error also counts as not passed, even when no finding was written for
    // it.
    return correcto && !trap.failed();
}

bool clsPresentacion::booValidar_NumRegPresentacion()
{
    bool correcto = true;
    common::StepTrap trap{QString()};
    trap.step([&] {
        if (objGestorParametros->strParametro(QStringLiteral("F_INTERNET")).trimmed().isEmpty()) return;
        // The limit itself is accepted: 50000 records pass and 50001 do not.
        if (m_lngNumRegDeclaracion <= 50000) return;
        const QString codigo = objPresentador->colRegistros.isEmpty() ? QStringLiteral("843") : QStringLiteral("842");
        // Written through Principal, so this finding carries the record counter, where those of
        // booValidar carry 0.
        Principal::AnotarFicheroErrores(*this, QStringLiteral("GRV"), codigo, strReferencia(), QString());
        correcto = false;
    });
    return correcto && !trap.failed();
}

void clsPresentacion::Terminar()
{
    // Cut first, so the rules cannot reach the presentation while the rest is taken apart.
    if (objValidaciones180) objValidaciones180->objPresentacion = nullptr;
    if (objPresentador) objPresentador->Terminar();
    while (!colDeclaraciones.empty()) {
        // Each declaration breaks its own links while it is still in the list, and only then is it
        // erased and destroyed.
        if (colDeclaraciones.front()) colDeclaraciones.front()->Terminar();
        colDeclaraciones.erase(colDeclaraciones.begin());
    }
    objDocPDF.reset();
    if (objProcesadorImpresion) {
        // Has to come before the reset, since the folders are removed through the engine itself.
        objProcesadorImpresion->DestruirCarpetasTemporales();
        objProcesadorImpresion.reset();
    }
    if (!strFicheroDisco.isEmpty()) {
        QFile::remove(strFicheroDisco);
        // The emptied name, like the reset pointers, makes a second call do nothing here; the
        // destructor calls this again after an explicit call.
        strFicheroDisco.clear();
    }
}

bool clsPresentacion::booInternet()
{
    if (m_intInternet < 0) {
        // Set before the read, so a failed read counts as no Internet run and is not tried again.
        // The first call fixes the answer, so the parameters must be loaded by then.
        m_intInternet = 0;
        common::StepTrap::silent().step([&] {
            if (objGestorParametros)
                m_intInternet = objGestorParametros->strParametro(QStringLiteral("F_INTERNET")).trimmed().isEmpty() ? 0 : 1;
        });
    }
    return m_intInternet == 1;
}

bool clsPresentacion::booSimbolosPedidos()
{
    if (m_intSimbolosPedidos < 0) {
        m_intSimbolosPedidos = 0;
        common::StepTrap::silent().step([&] {
            if (!objGestorParametros) return;
            const int32_t copias = FCC::lngConvFIC_MEM(objGestorParametros->strParametro(QStringLiteral("COP_ADM")));
            // COP_ADM of 2 gives 1 in a paper or PDF run and 0 in an Internet run; no copies gives
            // 0 in both.
            m_intSimbolosPedidos = !booInternet() && copias > 0 ? 1 : 0;
        });
    }
    return m_intSimbolosPedidos == 1;
}

const FuncionesEspecialesObjetos::PlantillaObjeto& clsPresentacion::plantilla(const QString& p_strObjeto)
{
    auto it = m_colPlantillas.find(p_strObjeto);
    if (it == m_colPlantillas.end()) {
        // The entry is stored before it is prepared, so each name is prepared at most once. The
        // reference handed out stays valid as others are added, because map entries do not move.
        it = m_colPlantillas.emplace(p_strObjeto, FuncionesEspecialesObjetos::PlantillaObjeto()).first;
        if (objGestorObjetos) it->second.booPreparar(*objGestorObjetos, p_strObjeto);
    }
    return it->second;
}

const QString clsPresentacion::kListaPerceptores = QStringLiteral("PERCEPTORES");

common::ColeccionPtr clsPresentacion::colLineaListada(const common::Coleccion& p_colLinea)
{
    if (m_intClavesLista < 0) {
        // Stays 0 if the query fails or finds no key, and every line is then copied whole.
        m_intClavesLista = 0;
        common::StepTrap::silent().step([&] {
            if (!Principal::dtbDefiniciones) return;
            // Every field of the list, on any page: the list's pages and
            // its annex pages read their lines by these keys only.
            auto st = Principal::dtbDefiniciones->prepare(
                QStringLiteral("SELECT DISTINCT CONTADORPARTIDA FROM MI_DEFIMP_CAMPOS WHERE LST_ID = ?"));
            st.bind(1, kListaPerceptores);
            QStringList claves;
            while (st.next()) {
                const QString clave = printengine::strClaveContador(printengine::lngNumero(st.value(0)));
                // Compared without regard to case, as in the search below, so one field cannot
                // hold two slots.
                if (!claves.contains(clave, Qt::CaseInsensitive)) claves << clave;
            }
            m_colClavesLista = claves;
            // One slot for each key, at the same index as in m_colClavesLista; the two lists must
            // keep the same length and order.
            m_colUltimosValores = QList<QVariant>(claves.size());
            m_intClavesLista = claves.isEmpty() ? 0 : 1;
        });
    }
    if (m_intClavesLista == 0) return std::make_shared<common::Coleccion>(p_colLinea);
    auto linea = common::newColeccion();
    linea->reserve(int(m_colClavesLista.size()));
    for (const auto& e : p_colLinea) {
        qsizetype i = 0;
        while (i < m_colClavesLista.size() && m_colClavesLista.at(i).compare(e.key, Qt::CaseInsensitive) != 0) ++i;
        // A value that no field of the list prints is dropped here, which is what keeps the
        // waiting lines small.
        if (i == m_colClavesLista.size()) continue;
        QVariant& ultimo = m_colUltimosValores[i];
        // An equal value leaves the slot alone, so the line takes the earlier copy and shares its
        // text. For A, A, B under one key, the second line reuses the first A and the third
        // replaces it with B.
        if (ultimo != e.value) ultimo = e.value;
        linea->add(ultimo, m_colClavesLista.at(i));
    }
    return linea;
}

bool clsPresentacion::booLineasPedidas()
{
    // Uses the same stored answer as booSimbolosPedidos, so the two cannot disagree within a run.
    return !booInternet();
}

} // namespace kwp180
