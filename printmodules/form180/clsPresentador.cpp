#include "form180/clsPresentador.h"

#include "form180/FuncionesEspecialesObjetos.h"
#include "form180/clsPresentacion.h"

#include "common/RunTimeError.h"
#include "formats/clsProcesadorFicheros.h"
#include "objects/clsgestorObjetos.h"
#include "platform/TextLanguage.h"
#include "printservices/clsGestorParametros.h"

namespace kwp180 {

bool clsPresentador::booCargarRegistro(const QString& p_strRegistro, const QString& p_strTipo,
                                       bool& p_booDatosObligatoriosOk)
{
    if (!objPresentacion) return false;
    clsPresentacion& p = *objPresentacion;
    const QString objeto = QStringLiteral("PRESENTADOR");
    const int esperados = p_strTipo == QLatin1String("0") ? 0 : 1;
    if (colRegistros.size() != esperados) {
        p.booAnotarDirecto(QStringLiteral("805"));
        return false;
    }
    bool fallo = false;
    common::StepTrap trap(platform::textIn(QStringLiteral("Cargar Registro Presentador"),
                                           QStringLiteral("Aurkezlearen erregistroa kargatu")));
    QString copia = p_strRegistro;
    trap.step([&] { booGuardarRegistro(copia, p_strTipo); });
    common::Coleccion mao;
    trap.step([&] {
        QString formato = p_strTipo;
        if (!p.objProcesadorFicheros->booFTO_MAO(copia, mao, formato)) fallo = true;
    });
    if (!fallo)
        trap.step([&] {
            if (!FuncionesEspecialesObjetos::booMAO_MEM(*p.objGestorObjetos, mao, colValores, objeto)) fallo = true;
        });
    if (!fallo && !trap.failed()) {
        if (p_strTipo == QLatin1String("0")) p.lngIncrNumRegDeclaracion(1);
        trap.step([&] {
            const common::ColeccionPtr pres = FuncionesEspecialesObjetos::colObjeto(colValores, objeto);
            if (!pres) throw common::RunTimeError(common::rterr::ElementNotFound);
            if (!p.objValidaciones180->booValidarDatosObligatorios(*p.objGestorObjetos, *pres, objeto, p.strReferencia(),
                                                                  p_strTipo))
                p_booDatosObligatoriosOk = false;
        });
        trap.step([&] {
            if (!p.objValidaciones180->booValidarEjercicio(p.intEjercicio(), colValores, objeto, p_strTipo)) fallo = true;
        });
        if (p_strTipo == QLatin1String("6"))
            trap.step([&] {
                if (!p.objValidaciones180->booValidarDatosPresentador(colValores)) fallo = true;
            });
    }
    return !fallo && !trap.failed();
}

bool clsPresentador::booGuardarRegistro(QString& p_strRegistro, const QString& p_strTipo)
{
    if (!objPresentacion) return false;
    clsPresentacion& p = *objPresentacion;
    bool correcto = true;
    common::StepTrap trap(platform::textIn(QStringLiteral("Guardar registro"), QStringLiteral("Erregistroa gorde")));
    if (p_strTipo == QLatin1String("0")) {
        auto asignar = [&](const QString& campo, const QString& valor) {
            trap.step([&] {
                QString error;
                if (!p.objProcesadorFicheros->booFTO_AsignarValor(p_strRegistro, valor, campo, QString(), 0, QString(),
                                                                  true, error))
                    correcto = false;
            });
        };
        asignar(QStringLiteral("SOPORTE_PRES"), QStringLiteral("C"));
        bool zkq = false;
        trap.step([&] { zkq = p.objGestorParametros->BooZkq(); });
        asignar(QStringLiteral("ORIG_FICH_PRES"), zkq ? QStringLiteral("Y") : QStringLiteral("M"));
        asignar(QStringLiteral("SELLO_PRES"), p.strSelloDigital);
    }
    colRegistros << p_strRegistro;
    return correcto && !trap.failed();
}

bool clsPresentador::booValidar(bool& p_booError)
{
    if (!objPresentacion) return false;
    clsPresentacion& p = *objPresentacion;
    common::StepTrap trap(
        platform::textIn(QStringLiteral("Validar Presentador"), QStringLiteral("Aurkezlea egiaztatu")));
    trap.step([&] {
        const common::ColeccionPtr pres = FuncionesEspecialesObjetos::colObjeto(colValores, QStringLiteral("PRESENTADOR"));
        if (!pres) throw common::RunTimeError(common::rterr::ElementNotFound);
        int32_t total = 0;
        p.objGestorObjetos->RecuperarValor(QStringLiteral("PRESENTADOR"), QStringLiteral("TOT_DECL_PRES"), total, *pres);
        if (total < 2) {
            p_booError = true;
            p.booAnotarDirecto(QStringLiteral("847"));
        }
    });
    return !trap.failed();
}

} // namespace kwp180
