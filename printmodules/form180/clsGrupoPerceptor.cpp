/*
 * Checks one recipient record at a time and adds it to the declaration's count, sums and printed
 * list. The record is split into a raw collection, its amounts are checked against their ceilings
 * there, and it is then converted into an in-memory PERCEPTOR object on which the identification
 * and amount rules work in that order. The identification checks run even after an earlier check
 * failed, while the amount rules need a record without failures. The base passes from the amount
 * rules to the sums through m_curBaseRICPerceptor.
 */
#include "form180/clsGrupoPerceptor.h"

#include "form180/FuncionesEspecialesObjetos.h"
#include "form180/clsDeclaracion.h"
#include "form180/clsPresentacion.h"

#include "common/RunTimeError.h"
#include "formats/clsProcesadorFicheros.h"
#include "objects/clsgestorObjetos.h"
#include "platform/TextLanguage.h"
#include "printservices/ClsGestorErrores.h"
#include "printservices/clsGestorMensajes.h"
#include "printservices/clsGestorParametros.h"

using common::Currency;

namespace kwp180 {

namespace {
const QString kPERCEPTOR = QStringLiteral("PERCEPTOR");

// A missing object and a missing property both give an empty text, so a caller cannot tell them
// from a blank field.
QString texto(const common::Coleccion& mao, const QString& propiedad)
{
    const common::ColeccionPtr c = FuncionesEspecialesObjetos::colObjeto(mao, kPERCEPTOR);
    const QVariant* v = c ? c->find(propiedad) : nullptr;
    return v ? v->toString() : QString();
}
} // namespace

bool clsGrupoPerceptor::booValidar(const QString& p_strRegistro)
{
    if (!objDeclaracion || !objDeclaracion->objPresentacion) return false;
    form180rules::clsValidaciones180& reglas = *objDeclaracion->objPresentacion->objValidaciones180;
    bool correcto = true;
    common::StepTrap trap(platform::textIn(QStringLiteral("Validar Registro de Perceptor"),
                                           QStringLiteral("Hartzailearen erregistroa egiaztatu")));
    // The rules object belongs to the presentation and keeps these two values between calls. They
    // are set before the record is checked, so that the rules work with this declaration's number
    // and reference and not with those left by another one.
    trap.step([&] { reglas.lngNumeroDeclaracionProceso = objDeclaracion->lngNumeroDeclaracion; });
    trap.step([&] { reglas.strReferencia = objDeclaracion->strReferencia(); });
    trap.step([&] { correcto = booValidarRegistroPerceptor(p_strRegistro); });
    return correcto && !trap.failed();
}

bool clsGrupoPerceptor::booValidarRegistroPerceptor(const QString& p_strRegistro)
{
    clsPresentacion& p = *objDeclaracion->objPresentacion;
    form180rules::clsValidaciones180& reglas = *p.objValidaciones180;
    bool fallo = false;
    bool importes = false;
    common::StepTrap trap(platform::textIn(QStringLiteral("Validar Registro Perceptor"),
                                           QStringLiteral("Hartzailearen erregistroa egiaztatu")));
    common::Coleccion mao;
    common::Coleccion valores;
    QString formato;
    // A false from booFTO_MAO is turned into an exception so that trap.step returns false and the
    // trap records the failure. formato goes in empty and is compared with "2" below, so it must
    // come back filled.
    const bool leido = trap.step([&] {
        if (!p.objProcesadorFicheros->booFTO_MAO(p_strRegistro, mao, formato)) throw common::RunTimeError(common::rterr::InvalidArgument);
    });
    if (!leido) fallo = true;
    if (leido) {
        p.lngIncrNumRegDeclaracion(1);
        if (formato == QLatin1String("2")) {
            QString nif = texto(mao, QStringLiteral("NIF_PERC_PERC")).trimmed();
            if (nif.isEmpty()) nif = texto(mao, QStringLiteral("NIF_REP")).trimmed();
            trap.step([&] {
                if (!reglas.booValidarTopesImportes(mao, kPERCEPTOR, QStringLiteral("2"), nif)) fallo = true;
            });
            // The rules read and rewrite the record's values in their memory types.
            trap.step([&] {
                // The template is tried first; when booCrear returns false, the object is created
                // and filled through the object manager instead. The step throws only when both
                // ways fail.
                bool convertido = false;
                if (!p.plantilla(kPERCEPTOR).booCrear(mao, valores, convertido))
                    convertido = FuncionesEspecialesObjetos::booAgregarObjeto(*p.objGestorObjetos, kPERCEPTOR, valores)
                                 && FuncionesEspecialesObjetos::booMAO_MEM(*p.objGestorObjetos, mao, valores, kPERCEPTOR);
                if (!convertido) throw common::RunTimeError(common::rterr::InvalidArgument);
            });
            trap.step([&] {
                const common::ColeccionPtr perc = FuncionesEspecialesObjetos::colObjeto(valores, kPERCEPTOR);
                if (!perc) throw common::RunTimeError(common::rterr::ElementNotFound);
                if (!reglas.booValidarDatosObligatorios(*p.objGestorObjetos, *perc, kPERCEPTOR,
                                                        objDeclaracion->strReferencia(), QStringLiteral("2")))
                    fallo = true;
            });
            if (!booValidarIdentificacionPerceptor(valores, QStringLiteral("2"))) fallo = true;
            if (!fallo && !trap.failed()) {
                // importes says that the amount rules were run, not that they passed. A record
                // they refuse still enters the sums below, while one stopped by an earlier check
                // does not.
                importes = true;
                if (!booValidarImportesPerceptor(valores)) fallo = true;
            }
        }
    }
    // Even a record that could not be split is counted, so the total matches the records handed in
    // when the declaration compares it with the declarant's stated count.
    ++lng_TotalPerceptores;
    // Only values the amount rules turned into units enter the totals; a
    // record that failed an earlier rule (already a serious finding) stays
    // out of them rather than adding hundredths or another record's base.
    if (leido && formato == QLatin1String("2") && importes)
        if (!booAcumularDatosPerceptor(valores)) fallo = true;
    if (leido && formato == QLatin1String("2") && p.booLineasPedidas())
        common::StepTrap::silent().step([&] {
            const common::ColeccionPtr perc = FuncionesEspecialesObjetos::colObjeto(valores, kPERCEPTOR);
            if (!perc) return;
            // The rules left the base signed; the line prints its sign in
            // the sign box only, so the amount goes without it.
            common::Currency base;
            // The sums take their base from m_curBaseRICPerceptor, and valores is local to this
            // call, so the change reaches the printed line alone. A base of -150 is stored here as
            // 150. The silent trap keeps a failure in this block from altering the result of the
            // checks.
            p.objGestorObjetos->RecuperarValor(kPERCEPTOR, QStringLiteral("BASERETNUM_PERC"), base, *perc);
            if (base < common::Currency())
                p.objGestorObjetos->AsignarValor(kPERCEPTOR, QStringLiteral("BASERETNUM_PERC"),
                                                 QVariant::fromValue(-base), *perc);
            common::Coleccion linea;
            p.objGestorObjetos->booObtenerMAC_IMP(*perc, kPERCEPTOR, linea, false, QStringLiteral("C"));
            colLineasImpresion.append(p.colLineaListada(linea));
        });
    return !fallo && !trap.failed();
}

bool clsGrupoPerceptor::booValidarIdentificacionPerceptor(common::Coleccion& p_colValores, const QString& p_strTipo)
{
    clsPresentacion& p = *objDeclaracion->objPresentacion;
    form180rules::clsValidaciones180& reglas = *p.objValidaciones180;
    bool correcto = true;
    common::StepTrap trap{QString()};
    trap.step([&] {
        if (!reglas.booValidarEjercicio(objDeclaracion->intEjercicio(), p_colValores, kPERCEPTOR, p_strTipo))
            correcto = false;
    });
    QString nifDecl, nifPerc;
    trap.step([&] {
        const common::ColeccionPtr perc = FuncionesEspecialesObjetos::colObjeto(p_colValores, kPERCEPTOR);
        if (!perc) throw common::RunTimeError(common::rterr::ElementNotFound);
        nifDecl = perc->item(QStringLiteral("NIF_DECL_2")).toString();
        nifPerc = perc->item(QStringLiteral("NIF_PERC_PERC")).toString();
    });
    // Set before the rules that follow, so the shared rules object holds this recipient's number
    // and not the previous one's.
    reglas.strNifPerceptor = QStringLiteral("  NIF: ") + nifPerc;
    const QString declarante = objDeclaracion->strNIFDeclarante();
    auto anotar = [&](const QString& codigo) {
        correcto = false;
        const QString idioma = p.objGestorParametros->strParametro(QStringLiteral("IDIOMA"));
        const QString t = p.objGestorMensajes->strMensaje(codigo, QStringLiteral("GRV"), idioma) + QStringLiteral("  NIF: ")
                          + nifPerc;
        p.objGestorErrores->booActualizarFicheroErrores(objDeclaracion->lngNumeroDeclaracion, codigo,
                                                        QStringLiteral("GRV"), t, objDeclaracion->strReferencia());
    };
    // Both sides trimmed: a blank more or less is not another declarant.
    if (nifDecl.trimmed() != declarante.trimmed()) anotar(QStringLiteral("814"));
    // A recipient known through NIF_REP has a blank number here. Without the blank test it would
    // match a declarant number that could not be read, which is also empty, and give "815".
    if (!nifPerc.trimmed().isEmpty() && nifPerc.trimmed() == declarante.trimmed()) anotar(QStringLiteral("815"));
    trap.step([&] {
        if (!reglas.booValidarDatosPerceptor(p_colValores, p_strTipo)) correcto = false;
    });
    return correcto && !trap.failed();
}

bool clsGrupoPerceptor::booValidarImportesPerceptor(common::Coleccion& p_colValores)
{
    form180rules::clsValidaciones180& reglas = *objDeclaracion->objPresentacion->objValidaciones180;
    bool correcto = true;
    common::StepTrap trap{QString()};
    // Runs first because it takes m_curBaseRICPerceptor, which booAcumularDatosPerceptor later
    // adds to the sum. Each rule stands left of && so that an earlier failure does not skip it.
    trap.step([&] { correcto = reglas.booValidarImportes(p_colValores, m_curBaseRICPerceptor) && correcto; });
    trap.step([&] { correcto = reglas.booValidarModalidad(p_colValores) && correcto; });
    trap.step([&] { correcto = reglas.booValidarBaseRetenciones(p_colValores) && correcto; });
    trap.step([&] { correcto = reglas.booValidarPorcRetencion(p_colValores) && correcto; });
    trap.step([&] { correcto = reglas.booValidarRetencEIngr(p_colValores) && correcto; });
    trap.step([&] { correcto = reglas.booValidarEjDevengo(p_colValores) && correcto; });
    return correcto && !trap.failed();
}

bool clsGrupoPerceptor::booAcumularDatosPerceptor(common::Coleccion& p_colValores)
{
    clsPresentacion& p = *objDeclaracion->objPresentacion;
    common::StepTrap trap(platform::textIn(QStringLiteral("Acumular Datos del Perceptor"),
                                           QStringLiteral("Hartzailearen datuak metatu")));
    trap.step([&] {
        const common::ColeccionPtr perc = FuncionesEspecialesObjetos::colObjeto(p_colValores, kPERCEPTOR);
        if (!perc) throw common::RunTimeError(common::rterr::ElementNotFound);
        Currency retencion;
        // The withholding is read before either sum changes, so an exception leaves both as they
        // were and they go on covering the same records. Bases of 1000 and -200 sum to 800.
        p.objGestorObjetos->RecuperarValor(kPERCEPTOR, QStringLiteral("RETINGR_PERC"), retencion, *perc);
        curBaseRIC += m_curBaseRICPerceptor;
        curRETIC += retencion;
    });
    return !trap.failed();
}

} // namespace kwp180
