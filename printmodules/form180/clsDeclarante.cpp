/*
 * Loads a declarant's two records into one pair of value objects and runs the declarant's rules
 * over them. Record "1" creates the objects DECLARANTE and DEC_180 in colValores and record "8"
 * adds to the same ones, so the "1" must come first. Each load splits the record into a temporary
 * collection, checks its amounts, moves the values across, stamps the statistics mark and then
 * runs the year and mandatory-data checks. booValidar reads the values gathered from both records
 * and belongs after the "8".
 */
#include "form180/clsDeclarante.h"

#include "form180/FuncionesEspecialesObjetos.h"
#include "form180/Principal.h"
#include "form180/clsDeclaracion.h"
#include "form180/clsPresentacion.h"

#include "common/RunTimeError.h"
#include "formats/clsProcesadorFicheros.h"
#include "objects/clsgestorObjetos.h"
#include "platform/TextLanguage.h"
#include "printservices/clsGestorParametros.h"
#include "printservices/clsInspectorFicheros.h"
#include "toolkit/clsGestorMarImpMI.h"

namespace kwp180 {

namespace {
const QString kDECLARANTE = QStringLiteral("DECLARANTE");
const QString kDEC_180 = QStringLiteral("DEC_180");
} // namespace

// With no DECLARANTE object the tax number stays empty, and with no Principal::objGestorMarImp the
// number counts as not marked; neither stops the mark from being computed. objDeclaracion is used
// without a check because booCargarRegistro, the caller, has already returned on null.
QString clsDeclarante::strMarcaEstadistica()
{
    clsPresentacion& p = *objDeclaracion->objPresentacion;
    QString nif;
    const common::ColeccionPtr decl = FuncionesEspecialesObjetos::colObjeto(colValores, kDECLARANTE);
    if (decl) p.objGestorObjetos->RecuperarValor(kDECLARANTE, QStringLiteral("NIF_DECL_1"), nif, *decl);
    const bool marcado = Principal::objGestorMarImp && Principal::objGestorMarImp->booMarcado(nif);
    printservices::clsMarcasEspeciales marcas;
    return marcas.strMarcaEstadistica(p.objGestorParametros->BooZkq(),
                                      p.objGestorParametros->strParametro(QStringLiteral("TIPO_ORIGEN")), marcado);
}

bool clsDeclarante::booCargarRegistro(const QString& p_strRegistro, const QString& p_strTipo,
                                      bool& p_booDatosObligatoriosOk)
{
    if (!objDeclaracion || !objDeclaracion->objPresentacion) return false;
    clsPresentacion& p = *objDeclaracion->objPresentacion;
    form180rules::clsValidaciones180& reglas = *p.objValidaciones180;
    bool fallo = false;
    common::StepTrap trap(platform::textIn(QStringLiteral("Cargar Registro Declarante"),
                                           QStringLiteral("Aitortzailearen erregistroa kargatu")));
    const bool uno = p_strTipo == QLatin1String("1");
    int esperados = 1;
    // colRegistros must be empty for a "1" and hold exactly one record for an "8". A second "1"
    // finds size 1 against 0 and gives "804"; so does an "8" that arrives first, size 0 against 1.
    if (uno) {
        esperados = 0;
        trap.step([&] { FuncionesEspecialesObjetos::booAgregarObjeto(*p.objGestorObjetos, kDECLARANTE, colValores); });
        trap.step([&] { FuncionesEspecialesObjetos::booAgregarObjeto(*p.objGestorObjetos, kDEC_180, colValores); });
    }
    const int presentador = p.objPresentador->colRegistros.size();
    if (presentador != 0 && presentador != 2) {
        fallo = true;
        p.booAnotarDirecto(QStringLiteral("805"));
    }
    if (colRegistros.size() != esperados) {
        fallo = true;
        p.booAnotarDirecto(QStringLiteral("804"));
    }
    if (!fallo) {
        // The record is kept before it is split and checked, so a record that fails further down
        // still counts in colRegistros.
        colRegistros << p_strRegistro;
        common::Coleccion mao;
        trap.step([&] {
            QString formato = p_strTipo;
            if (!p.objProcesadorFicheros->booFTO_MAO(p_strRegistro, mao, formato)) fallo = true;
        });
        if (!fallo)
            trap.step([&] {
                QString campoNif;
                if (uno) {
                    // Counted once toward the record counter (the Internet
                    // limit counts records, not passes over them).
                    p.lngIncrNumRegDeclaracion(1);
                    reglas.strReferencia = objDeclaracion->strReferencia();
                    campoNif = QStringLiteral("NIF_DECL_1");
                } else {
                    const common::ColeccionPtr textos = FuncionesEspecialesObjetos::colObjeto(mao, kDECLARANTE);
                    const QVariant* ref = textos ? textos->find(QStringLiteral("REFERENCIA_DECL")) : nullptr;
                    reglas.strReferencia = ref ? ref->toString() : QString();
                    campoNif = QStringLiteral("NIF_DECL_8");
                }
                const common::ColeccionPtr textos = FuncionesEspecialesObjetos::colObjeto(mao, kDECLARANTE);
                const QVariant* nif = textos ? textos->find(campoNif) : nullptr;
                if (!reglas.booValidarTopesImportes(mao, kDEC_180, p_strTipo, nif ? nif->toString() : QString()))
                    fallo = true;
            });
        if (!fallo) {
            trap.step([&] {
                if (!FuncionesEspecialesObjetos::booMAO_MEM(*p.objGestorObjetos, mao, colValores, kDECLARANTE)) fallo = true;
            });
            trap.step([&] {
                if (!FuncionesEspecialesObjetos::booMAO_MEM(*p.objGestorObjetos, mao, colValores, kDEC_180)) fallo = true;
            });
            // The mark is worked out from NIF_DECL_1 in colValores, so this step has to follow the
            // two moves.
            trap.step([&] {
                const common::ColeccionPtr decl = FuncionesEspecialesObjetos::colObjeto(colValores, kDECLARANTE);
                if (!decl) throw common::RunTimeError(common::rterr::ElementNotFound);
                p.objGestorObjetos->AsignarValor(kDECLARANTE, QStringLiteral("MARCA_ESTADISTICA"), strMarcaEstadistica(),
                                                 *decl);
            });
        }
    }
    if (!fallo && !trap.failed()) {
        trap.step([&] {
            if (!reglas.booValidarEjercicio(objDeclaracion->intEjercicio(), colValores, kDECLARANTE, p_strTipo))
                fallo = true;
        });
        // This rule takes colValores as a whole, which is complete only once the "8" has been
        // moved in; a "1" therefore skips it.
        if (!uno)
            trap.step([&] {
                if (!reglas.booValidarDatosDeclarante(colValores, Principal::kVersion.intRevision)) fallo = true;
            });
        if (!booValidarObligatorios(p_strTipo)) p_booDatosObligatoriosOk = false;
    }
    // A step that throws does not touch fallo; it shows in trap.failed(), so both are needed.
    // booAdicionalCargado turns true here for an accepted "8" alone, and clsMain reads it to
    // refuse another "8" with "803".
    const bool correcto = !fallo && !trap.failed();
    booAdicionalCargado = !uno && correcto;
    return correcto;
}

bool clsDeclarante::booValidarObligatorios(const QString& p_strTipo)
{
    clsPresentacion& p = *objDeclaracion->objPresentacion;
    bool correcto = true;
    common::StepTrap trap(
        platform::textIn(QStringLiteral("Validar Obligatorios"), QStringLiteral("Derrigorrezkoak egiaztatu")));
    // Both objects are checked even when the first lacks data, so one pass can report the gaps of
    // both. An object missing from colValores throws and makes the result false through the trap.
    for (const QString& objeto : {kDECLARANTE, kDEC_180})
        trap.step([&] {
            const common::ColeccionPtr valores = FuncionesEspecialesObjetos::colObjeto(colValores, objeto);
            if (!valores) throw common::RunTimeError(common::rterr::ElementNotFound);
            if (!p.objValidaciones180->booValidarDatosObligatorios(*p.objGestorObjetos, *valores, objeto,
                                                                   objDeclaracion->strReferencia(), p_strTipo))
                correcto = false;
        });
    return correcto && !trap.failed();
}

bool clsDeclarante::booValidar()
{
    if (!objDeclaracion || !objDeclaracion->objPresentacion) return false;
    form180rules::clsValidaciones180& reglas = *objDeclaracion->objPresentacion->objValidaciones180;
    bool correcto = true;
    common::StepTrap trap(
        platform::textIn(QStringLiteral("Validar Declarante"), QStringLiteral("Aitortzailea egiaztatu")));
    // The rule stands to the left of && so that it runs whatever correcto already holds. With the
    // operands swapped, the first failed rule would leave the later ones unrun.
    trap.step([&] { correcto = reglas.booValidarDatosDeclaracion(colValores) && correcto; });
    trap.step([&] { correcto = reglas.booValidarDatosAuxiliares(colValores) && correcto; });
    trap.step([&] { correcto = reglas.booValidarImportesDeclarante(colValores) && correcto; });
    return correcto && !trap.failed();
}

} // namespace kwp180
