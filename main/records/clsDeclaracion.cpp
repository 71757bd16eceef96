#include "records/clsDeclaracion.h"

#include "shell/Contexto.h"
#include "shell/Mensajes.h"
#include "shell/Registros.h"

#include "common/Currency.h"
#include "common/RunTimeError.h"
#include "data/clsGestorConexSQL.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsListaErrores.h"
#include "objects/clsgestorObjetos.h"
#include "platform/UiService.h"
#include "rules/clsGesVal180.h"
#include "screens/GestorObjetosSQL.h"

namespace records {

namespace {

const QString kObjeto = QStringLiteral("DEC_180");

void caja(const QString& titulo)
{
    platform::msgBox(common::errorTextOf(std::current_exception()), platform::MsgButtons::Ok,
                     platform::MsgIcon::Information, titulo);
}

void exigir(bool condicion)
{
    if (!condicion) throw common::RunTimeError(91);
}

common::Coleccion par(const common::ColeccionPtr& declaracion, const common::ColeccionPtr& declarante)
{
    common::Coleccion b;
    b.add(QVariant::fromValue(declaracion), kObjeto);
    b.add(QVariant::fromValue(declarante), QStringLiteral("DECLARANTE"));
    return b;
}

} // namespace

bool clsDeclaracion::booObtenerPerceptores(const QString& p_strNif, common::Coleccion& p_colPerceptores)
{
    try {
        exigir(bool(m_ctx.objBDEscritura));
        const data::SentenciaSQL sql(
            // Lines of one name in the order they were stored, as the
            // engine has always given them.
            QStringLiteral("SELECT C020_NIF_PERCEPTOR, C010_COD_REPRESENTADO, C110_NUM_PERCEPCION, C050_NOMBRE "
                           "FROM LST03 WHERE C030_NIF_DECLARANTE = ? ORDER BY C050_NOMBRE, C110_NUM_PERCEPCION"),
            {p_strNif});
        // A query that cannot run must not pass for a declarant without
        // recipients.
        return m_ctx.objBDEscritura->booRecuperarDatosSQL(sql, p_colPerceptores, false);
    } catch (...) {
        caja(QStringLiteral("Obtener Perceptores"));
        return false;
    }
}

bool clsDeclaracion::booNUEVO(common::Coleccion& p_colDatos)
{
    try {
        p_colDatos.clear();
        exigir(bool(m_ctx.objGestorObjetos));
        m_ctx.objGestorObjetos->booCrearObjeto(kObjeto, p_colDatos);
        return true;
    } catch (...) {
        caja(QStringLiteral("Declaración NUEVA"));
        return false;
    }
}

bool clsDeclaracion::booBAS_MEM(const common::ColeccionPtr& p_colDeclaracion,
                                const common::ColeccionPtr& p_colDeclarante)
{
    try {
        exigir(p_colDeclaracion && p_colDeclarante);
        if (!booNUEVO(*p_colDeclaracion)) return false;
        common::Coleccion b = par(p_colDeclaracion, p_colDeclarante);
        return shell::TRV180_MAIN::booRecuperarDatosConexion(m_ctx, QStringLiteral("DATOS_DECLARACION"), b);
    } catch (...) {
        caja(QStringLiteral("(Declaración) BAS->MEM"));
        return false;
    }
}

bool clsDeclaracion::booMEM_BAS(common::Coleccion& p_colDatos, bool p_booAlta, const QString&)
{
    try {
        exigir(m_ctx.objBDEscritura && m_ctx.objGestorConexSQL && m_ctx.objGestorObjetos);
        data::ListaSentencias sql;
        if (!p_booAlta) {
            screens::GestorObjetosSQL objetos(*m_ctx.objGestorObjetos);
            if (!m_ctx.objGestorConexSQL->booGenerarUPDATE(QStringLiteral("DATOS_DECLARACION"), p_colDatos, objetos,
                                                           sql))
                return false;
        }
        if (sql.count() == 0) throw common::RunTimeError(common::rterr::SubscriptOutOfRange);
        return m_ctx.objBDEscritura->booEjecutarSQL(sql.item(1), true, true);
    } catch (...) {
        caja(QStringLiteral("(Declaración) MEM->BAS"));
        return false;
    }
}

bool clsDeclaracion::booEliminar(const common::ColeccionPtr& p_colDeclaracion,
                                 const common::ColeccionPtr& p_colDeclarante, const QString&)
{
    try {
        exigir(p_colDeclaracion && p_colDeclarante && m_ctx.objBDEscritura && m_ctx.objGestorConexSQL
               && m_ctx.objGestorObjetos);
        common::Coleccion b = par(p_colDeclaracion, p_colDeclarante);
        screens::GestorObjetosSQL objetos(*m_ctx.objGestorObjetos);
        data::ListaSentencias sql;
        if (!m_ctx.objGestorConexSQL->booGenerarDELETE(QStringLiteral("DATOS_DECLARACION"), b, objetos, sql))
            return false;
        if (sql.count() != 1) return false;
        return m_ctx.objBDEscritura->booEjecutarSQL(sql.item(1), true, false);
    } catch (...) {
        caja(QStringLiteral("(Declaración) ELIMINAR"));
        return false;
    }
}

void clsDeclaracion::Calcular(common::Coleccion& p_colDeclaracion)
{
    try {
        exigir(bool(m_ctx.objGestorObjetos));
        const objects::clsgestorObjetos& objetos = *m_ctx.objGestorObjetos;
        objetos.AsignarValor(kObjeto, QStringLiteral("EJERCICIO"), QVariant::fromValue<qint32>(2015), p_colDeclaracion);
        common::Currency total;
        for (int mes = 1; mes <= 12; ++mes) {
            common::Currency importe;
            objetos.RecuperarValor(kObjeto, QStringLiteral("IMP_RESUMEN_%1").arg(mes, 2, 10, QLatin1Char('0')), importe,
                                   p_colDeclaracion);
            total += importe;
        }
        objetos.AsignarValor(kObjeto, QStringLiteral("IMP_RESUMEN_TOTAL"), total, p_colDeclaracion);
    } catch (...) {
        caja(QStringLiteral("Calcular"));
    }
}

bool clsDeclaracion::booVALIDAR(common::Coleccion& p_colDatos, QString& p_strProp, const QString& p_strIdioma)
{
    try {
        exigir(m_ctx.objGestorErrores && m_ctx.objGesVal180);
        const std::shared_ptr<messages::clsListaErrores> lista = m_ctx.objGestorErrores->objCrearListaErrores();
        exigir(bool(lista));
        const common::ColeccionPtr registro = p_colDatos.item(kObjeto).value<common::ColeccionPtr>();
        exigir(bool(registro));
        if (m_ctx.objGesVal180->booValidarDeclaracion(*registro, *lista)) return true;
        shell::TRV180_MAIN::MostrarError(m_ctx, *lista, p_strIdioma, QStringLiteral("Zelvorako Foru Kontzelua"),
                                         p_strProp);
        return false;
    } catch (...) {
        caja(QStringLiteral("(Declaración) VALIDAR"));
        return false;
    }
}

} // namespace records
