#include "records/clsDeclaracion115.h"

#include "records/RegistrosComun.h"
#include "shell/Contexto.h"
#include "shell/Mensajes.h"
#include "shell/Registros.h"

#include "common/FCC.h"
#include "common/RunTimeError.h"
#include "data/clsGestorConexSQL.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsListaErrores.h"
#include "objects/clsgestorObjetos.h"
#include "platform/UiService.h"
#include "rules/clsGesVal115.h"
#include "screens/GestorObjetosSQL.h"

#include <limits>

namespace records {

namespace MAIN = shell::TRV180_MAIN;
using common::Coleccion;
using common::ColeccionPtr;
using common::Currency;
using common::RunTimeError;
using common::StepTrap;

namespace {

const QString kDec115 = QStringLiteral("DEC_115");
const QString kDeclarante = QStringLiteral("DECLARANTE");
const QString kTitulo = QStringLiteral("Zelvorako Foru Kontzelua");
const QString kNoEncontrado = QStringLiteral("No se encuentra en la base de datos el registro que se quiere modificar.");

QString primerValor(const Coleccion& filas)
{
    if (filas.isEmpty()) return QString();
    const ColeccionPtr fila = filas.item(1).value<ColeccionPtr>();
    return fila && !fila->isEmpty() ? fila->item(1).toString() : QString();
}

void avisoNoEncontrado(const QString& titulo)
{
    platform::msgBox(kNoEncontrado, platform::MsgButtons::Ok, platform::MsgIcon::Information, titulo);
}

} // namespace

bool clsDeclaracion115::booNueva(Coleccion& p_colDatos)
{
    StepTrap trap(QStringLiteral("Declaración NUEVA"));
    trap.step([&] {
        p_colDatos.clear();
        if (!m_ctx.objGestorObjetos) throw RunTimeError(91);
        m_ctx.objGestorObjetos->booCrearObjeto(kDec115, p_colDatos);
    });
    return !trap.failed();
}

bool clsDeclaracion115::booBAS_MEM(Coleccion& p_colDatos, Coleccion& p_colDeclarante, int32_t p_lngEjercicio,
                                   const QString& p_strPeriodo, int32_t p_lngContador)
{
    StepTrap trap(QStringLiteral("(cabecera declaración) BAS->MEM"));
    const QString strPeriodo = common::trimBlanks(p_strPeriodo.toUpper());
    bool ok = booNueva(p_colDatos);
    trap.step([&] {
        if (!ok || strPeriodo.isEmpty() || p_lngEjercicio == 0) return;
        const objects::clsgestorObjetos& objetos = *m_ctx.objGestorObjetos;
        objetos.AsignarValor(kDec115, QStringLiteral("EJERCICIO"), QVariant::fromValue<qint32>(p_lngEjercicio),
                             p_colDatos);
        objetos.AsignarValor(kDec115, QStringLiteral("PERIODO"), QVariant(strPeriodo), p_colDatos);
        objetos.AsignarValor(kDec115, QStringLiteral("CONTADOR"), QVariant::fromValue<qint32>(p_lngContador),
                             p_colDatos);
        Coleccion bundle;
        bundle.add(QVariant::fromValue(ptrRegistro(p_colDatos)), kDec115);
        bundle.add(QVariant::fromValue(ptrRegistro(p_colDeclarante)), kDeclarante);
        ok = MAIN::booRecuperarDatosConexion(m_ctx, QStringLiteral("DATOS_DEC115"), bundle);
    });
    return ok && !trap.failed();
}

bool clsDeclaracion115::booMEM_BAS(Coleccion& p_colDatos, bool p_booAlta, const QString& p_strIdioma)
{
    const QString titulo = QStringLiteral("(Declaración)MEM->BAS");
    StepTrap trap(titulo);
    bool ok = false;
    trap.step([&] {
        if (!m_ctx.objGestorConexSQL || !m_ctx.objGestorObjetos || !m_ctx.objBDEscritura) throw RunTimeError(91);
        data::clsInterfazAlmacDAO36& bd = *m_ctx.objBDEscritura;
        Coleccion& declaracion = registroDe(p_colDatos, kDec115);
        // The counter is read and used under the write lock, so no other
        // copy can take the same one in between.
        TransaccionEscritura transaccion(bd);
        if (!transaccion.booIniciada()) return;
        if (p_booAlta) {
            QString nifDeclarante;
            m_ctx.objGestorObjetos->RecuperarValor(kDeclarante, QStringLiteral("NIF"), nifDeclarante,
                                                   registroDe(p_colDatos, kDeclarante));
            if (!booDeclaranteGrabado(bd, nifDeclarante, kTitulo)) return;
            Coleccion filas;
            if (!bd.booRecuperarDatosSQL(data::SentenciaSQL(QStringLiteral("SELECT MAX([CONTADOR]) FROM [DECLARACION_115]")),
                                         filas))
                return;
            const QString strMax = common::trimBlanks(primerValor(filas));
            const qint64 maximo = strMax.isEmpty() ? 0 : strMax.toLongLong();
            if (maximo + 1 > std::numeric_limits<int32_t>::max()) throw RunTimeError(common::rterr::Overflow);
            m_ctx.objGestorObjetos->AsignarValor(kDec115, QStringLiteral("CONTADOR"),
                                                 QVariant::fromValue<qint32>(int32_t(maximo + 1)), declaracion);
        }
        // The return's screen has no bank boxes: the account a presentation
        // stored for the return stays as stored.
        if (!p_booAlta) MAIN::booRecuperarDatosConexion(m_ctx, QStringLiteral("DATOS_BANCARIOS"), p_colDatos);
        screens::GestorObjetosSQL objetosSQL(*m_ctx.objGestorObjetos);
        data::ListaSentencias sql;
        const QString conexion = QStringLiteral("DATOS_DEC115");
        const bool generado = p_booAlta ? m_ctx.objGestorConexSQL->booGenerarINSERT(conexion, p_colDatos, objetosSQL, sql)
                                        : m_ctx.objGestorConexSQL->booGenerarUPDATE(conexion, p_colDatos, objetosSQL, sql);
        if (!generado || sql.count() != 1) return;
        int filas = 0;
        if (!booEjecutar(bd, sql.item(1), true, false, filas)) {
            if (bd.booClaveDuplicada())
                platform::msgBox(MAIN::strObtenerMensaje(m_ctx, QStringLiteral("CLS"), 2, p_strIdioma),
                                 platform::MsgButtons::Ok, platform::MsgIcon::Information, kTitulo);
            return;
        }
        // A return deleted meanwhile (another copy, the list) is not stored
        // by an update that finds no row.
        if (filas == 0) {
            avisoNoEncontrado(titulo);
            return;
        }
        ok = transaccion.booConfirmar();
    });
    return ok && !trap.failed();
}

bool clsDeclaracion115::booEliminar(Coleccion& p_colDatos, Coleccion& p_colDeclarante, const QString& p_strIdioma)
{
    Q_UNUSED(p_strIdioma);
    StepTrap trap(QStringLiteral("(declaración) ELIMINAR"));
    bool ok = false;
    trap.step([&] {
        if (!m_ctx.objGestorConexSQL || !m_ctx.objGestorObjetos || !m_ctx.objBDEscritura) throw RunTimeError(91);
        Coleccion bundle;
        bundle.add(QVariant::fromValue(ptrRegistro(p_colDatos)), kDec115);
        bundle.add(QVariant::fromValue(ptrRegistro(p_colDeclarante)), kDeclarante);
        screens::GestorObjetosSQL objetosSQL(*m_ctx.objGestorObjetos);
        data::ListaSentencias sql;
        if (!m_ctx.objGestorConexSQL->booGenerarDELETE(QStringLiteral("DATOS_DEC115"), bundle, objetosSQL, sql)
            || sql.count() != 1)
            return;
        ok = m_ctx.objBDEscritura->booEjecutarSQL(sql.item(1), true, false);
    });
    return ok && !trap.failed();
}

void clsDeclaracion115::Calcular(Coleccion& p_colDatos)
{
    StepTrap trap(QStringLiteral("Calcular"));
    Currency reten, ingCta;
    auto objetos = [&]() -> const objects::clsgestorObjetos& {
        if (!m_ctx.objGestorObjetos) throw RunTimeError(91);
        return *m_ctx.objGestorObjetos;
    };
    trap.step([&] {
        objetos().RecuperarValor(kDec115, QStringLiteral("IMPORTE_RETEN"), reten, p_colDatos);
        objetos().RecuperarValor(kDec115, QStringLiteral("IMPORTE_ING_CTA"), ingCta, p_colDatos);
    });
    trap.step([&] { objetos().AsignarValor(kDec115, QStringLiteral("IMPORTE_TOTAL"), reten + ingCta, p_colDatos); });
    trap.step([&] {
        objetos().AsignarValor(kDec115, QStringLiteral("DEUDA"), QVariant(QStringLiteral("N")), p_colDatos);
        objetos().AsignarValor(kDec115, QStringLiteral("APLAZAMIENTO"), QVariant(QStringLiteral("N")), p_colDatos);
    });
}

bool clsDeclaracion115::booVALIDAR(Coleccion& p_colDatos, QString& p_strPropiedad, const QString& p_strIdioma)
{
    StepTrap trap(QStringLiteral("(Declarción) VALIDAR"));
    bool ok = false;
    trap.step([&] {
        if (!m_ctx.objGestorErrores || !m_ctx.objGesVal115) throw RunTimeError(91);
        std::shared_ptr<messages::clsListaErrores> lista = m_ctx.objGestorErrores->objCrearListaErrores();
        if (!lista) throw RunTimeError(91);
        ok = m_ctx.objGesVal115->booValidarDeclaracion(registroDe(p_colDatos, kDec115), *lista);
        if (!ok) MAIN::MostrarError(m_ctx, *lista, p_strIdioma, kTitulo, p_strPropiedad);
    });
    return ok && !trap.failed();
}

bool ClsObjGrabarDatosBanco::booMEM_BAS()
{
    const QString titulo = QStringLiteral("MEM->BAS");
    StepTrap trap(titulo);
    bool ok = false;
    trap.step([&] {
        if (!m_ctx.objGestorConexSQL || !m_ctx.objGestorObjetos || !m_ctx.objBDEscritura) throw RunTimeError(91);
        auto declaracion = common::newColeccion();
        declaracion->add(QVariant::fromValue<qint32>(lngEjercicio), QStringLiteral("EJERCICIO"));
        declaracion->add(QVariant(strPeriodo), QStringLiteral("PERIODO"));
        declaracion->add(QVariant::fromValue<qint32>(lngContador), QStringLiteral("CONTADOR"));
        declaracion->add(QVariant(strCuenta), QStringLiteral("NUMCUENTA"));
        declaracion->add(QVariant(strEntidad), QStringLiteral("ENTIDAD"));
        declaracion->add(QVariant(strDC), QStringLiteral("DIGCONTROL"));
        declaracion->add(QVariant(strSucursal), QStringLiteral("SUCURSAL"));
        declaracion->add(QVariant(strCodigoIBAN), QStringLiteral("CODIBAN"));
        auto declarante = common::newColeccion();
        declarante->add(QVariant(strNif), QStringLiteral("NIF"));
        Coleccion bundle;
        bundle.add(QVariant::fromValue(declaracion), kDec115);
        bundle.add(QVariant::fromValue(declarante), kDeclarante);

        screens::GestorObjetosSQL objetosSQL(*m_ctx.objGestorObjetos);
        data::ListaSentencias sql;
        if (!m_ctx.objGestorConexSQL->booGenerarUPDATE(QStringLiteral("DATOS_BANCARIOS"), bundle, objetosSQL, sql)
            || sql.count() != 1)
            return;
        int filas = 0;
        if (!booEjecutar(*m_ctx.objBDEscritura, sql.item(1), true, false, filas)) return;
        // The bank data belong to a stored return: none found, nothing kept.
        if (filas == 0) {
            avisoNoEncontrado(titulo);
            return;
        }
        ok = true;
    });
    return ok && !trap.failed();
}

bool ClsObjGrabarDatosBanco::booMEM_BAS(const submission::DatosBanco& p_datos)
{
    strNif = p_datos.strNif;
    lngEjercicio = p_datos.lngEjercicio;
    strPeriodo = p_datos.strPeriodo;
    lngContador = p_datos.lngContador;
    strModelo = p_datos.strModelo;
    strCuenta = p_datos.strCuenta;
    strDC = p_datos.strDC;
    strEntidad = p_datos.strEntidad;
    strSucursal = p_datos.strSucursal;
    strIdioma = p_datos.strIdioma;
    strCodigoIBAN = p_datos.strCodigoIBAN;
    booCodigoIBAN = p_datos.booCodigoIBAN;
    return booMEM_BAS();
}

bool ClsObjGrabarDatosBanco::booBAS_MEM(Coleccion& p_colDatos)
{
    StepTrap trap(QStringLiteral("(cabecera declaración) BAS->MEM"));
    bool ok = false;
    trap.step([&] { ok = MAIN::booRecuperarDatosConexion(m_ctx, QStringLiteral("DATOS_BANCARIOS"), p_colDatos); });
    return ok && !trap.failed();
}

} // namespace records
