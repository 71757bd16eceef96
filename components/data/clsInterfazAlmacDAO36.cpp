#include "data/clsInterfazAlmacDAO36.h"

#include "common/BFG_BAS.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "data/MotorDatos.h"
#include "platform/StopPoint.h"
#include "platform/UiService.h"

#include <atomic>

namespace data {

using common::Coleccion;
using common::ColeccionPtr;
using common::RunTimeError;
using common::StepTrap;
using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;

namespace {

std::atomic<int> g_intEsperaBloqueoMs{2000};

const QString kTituloBaseDatos = QStringLiteral("Base de Datos");

// The positions of a list definition.
enum { kCodigo, kDesCas, kDesEus, kOrden, kTabla };

ColeccionPtr coleccionDe(const QVariant& item)
{
    ColeccionPtr col = item.value<ColeccionPtr>();
    if (!col) throw RunTimeError(common::rterr::TypeMismatch);
    return col;
}

Coleccion coleccionTextos(std::initializer_list<QString> textos)
{
    Coleccion col;
    for (const QString& t : textos) col.add(t);
    return col;
}

MsgResult preguntaReintentar(const QString& strTexto)
{
    platform::MessageBoxCall call;
    call.text = strTexto;
    call.title = kTituloBaseDatos;
    call.icon = MsgIcon::Exclamation;
    call.buttons = MsgButtons::RetryCancel;
    return platform::ui().messageBox(call);
}

} // namespace

clsInterfazAlmacDAO36::clsInterfazAlmacDAO36()
    : m_objSGBD(std::make_unique<clsSGBD>()), m_objGestorVariables(std::make_unique<common::clsGestorVariables>())
{
}

clsInterfazAlmacDAO36::~clsInterfazAlmacDAO36()
{
    CerrarBD();
}

void clsInterfazAlmacDAO36::setEsperaBloqueoMs(int p_intMs)
{
    g_intEsperaBloqueoMs = std::max(0, p_intMs);
}

int clsInterfazAlmacDAO36::intEsperaBloqueoMs()
{
    return g_intEsperaBloqueoMs;
}

// ------------------------------------------------------------- statements

bool clsInterfazAlmacDAO36::booEjecutarSQL(const SentenciaSQL& p_strSQL, bool p_booMensajeError,
                                           bool p_booMensajeSiDuplicado)
{
    int32_t lngCodError = 0;
    return booEjecutarSQL(p_strSQL, p_booMensajeError, p_booMensajeSiDuplicado, lngCodError);
}

bool clsInterfazAlmacDAO36::booEjecutarSQL(const SentenciaSQL& p_strSQL, bool p_booMensajeError,
                                           bool p_booMensajeSiDuplicado, int32_t& p_lngCodError)
{
    try {
        return m_objSGBD->booEjecutarSQL(m_Dtb.get(), p_strSQL, p_booMensajeError, p_booMensajeSiDuplicado,
                                         p_lngCodError);
    } catch (...) {
        return false;
    }
}

bool clsInterfazAlmacDAO36::booClaveDuplicada() const
{
    return m_objSGBD->booClaveDuplicada();
}

bool clsInterfazAlmacDAO36::booEjecutarListaSQL(const ListaSentencias& p_colSQL, bool p_booMensajeError,
                                                bool p_booMensajeSiDuplicado)
{
    int32_t lngCodError = 0;
    return booEjecutarListaSQL(p_colSQL, p_booMensajeError, p_booMensajeSiDuplicado, lngCodError);
}

bool clsInterfazAlmacDAO36::booEjecutarListaSQL(const ListaSentencias& p_colSQL, bool p_booMensajeError,
                                                bool p_booMensajeSiDuplicado, int32_t& p_lngCodError)
{
    platform::sql::Database* dtb = m_Dtb.get();
    // Inside the caller's transaction the list is a savepoint of it, so a
    // failure undoes only the list.
    const bool booPropia = !(dtb && dtb->inTransaction());
    const SentenciaSQL inicio = booPropia ? SentenciaSQL("BEGIN IMMEDIATE") : SentenciaSQL("SAVEPOINT lista_sql");
    if (!m_objSGBD->booEjecutarSQL(dtb, inicio, p_booMensajeError, p_booMensajeSiDuplicado, p_lngCodError))
        return false;
    auto deshacer = [&] {
        // The engine may have ended the transaction itself (a full disk, a
        // lost lock); then there is nothing left to undo.
        if (!dtb->inTransaction()) return;
        dtb->execScript(booPropia ? QStringLiteral("ROLLBACK")
                                  : QStringLiteral("ROLLBACK TO lista_sql; RELEASE lista_sql"));
    };
    for (const auto& entrada : p_colSQL) {
        if (!m_objSGBD->booEjecutarSQL(dtb, entrada.value, p_booMensajeError, p_booMensajeSiDuplicado,
                                       p_lngCodError)) {
            deshacer();
            return false;
        }
    }
    if (booPropia) platform::stopPoint("grabacion_confirmando");
    const SentenciaSQL fin = booPropia ? SentenciaSQL("COMMIT") : SentenciaSQL("RELEASE lista_sql");
    if (!m_objSGBD->booEjecutarSQL(dtb, fin, p_booMensajeError, p_booMensajeSiDuplicado, p_lngCodError)) {
        deshacer();
        return false;
    }
    return true;
}

bool clsInterfazAlmacDAO36::booIniciarTransaccion()
{
    return booEjecutarSQL(SentenciaSQL("BEGIN IMMEDIATE"), true, true);
}

bool clsInterfazAlmacDAO36::booConfirmarTransaccion()
{
    // Where a test kills a store half-way: its rows written, not yet kept.
    platform::stopPoint("grabacion_confirmando");
    return booEjecutarSQL(SentenciaSQL("COMMIT"), true, true);
}

void clsInterfazAlmacDAO36::DeshacerTransaccion()
{
    if (m_Dtb && m_Dtb->inTransaction()) m_Dtb->rollback();
}

// ------------------------------------------------------ opening and closing

bool clsInterfazAlmacDAO36::booConectar(const QString& p_strBD, bool p_booExclusivo, bool p_booSoloLectura,
                                        int32_t p_lngEjercicio)
{
    // Exclusive opens are probes of their callers: they fail silently.
    const bool booPreguntar = !p_booExclusivo;
    CerrarBD();
    if (p_lngEjercicio != 0) {
        m_objGestorVariables = std::make_unique<common::clsGestorVariables>();
        m_objGestorVariables->booAgregarVariable(QStringLiteral("EJERCICIO"), QString::number(p_lngEjercicio));
    }
    for (;;) {
        platform::sql::Error error;
        // Always the same object: screens keep its address, and after a
        // close and a new connection (a restore, an import) they reach the
        // new one through it instead of a freed one.
        if (!m_DtbConexion) m_DtbConexion = std::make_shared<platform::sql::Database>();
        std::shared_ptr<platform::sql::Database> dtb = m_DtbConexion;
        if (m_objSGBD->booAbrirBaseDatos(dtb, p_strBD, p_booExclusivo, p_booSoloLectura, g_intEsperaBloqueoMs,
                                         error)) {
            m_Dtb = std::move(dtb);
            return true;
        }
        if (!booPreguntar) return false;
        // Held by another copy: the box says whose it is.
        const QString strTexto = error.kind == platform::sql::ErrorKind::Busy
                                     ? motor::strTextoAbiertaPorOtro(p_strBD, false)
                                     : motor::strDescripcion(error, true, p_strBD);
        if (preguntaReintentar(strTexto) != MsgResult::Retry) return false;
    }
}

bool clsInterfazAlmacDAO36::booModoExclusivo(const QString& p_strBD, bool& p_booCancel)
{
    p_booCancel = false;
    for (;;) {
        platform::sql::Database dtb;
        if (dtb.open(p_strBD, platform::sql::OpenMode::ExclusiveReadOnly, false, g_intEsperaBloqueoMs)) {
            dtb.close();
            return true;
        }
        const platform::sql::Error error = dtb.lastError();
        const QString strTexto = error.kind == platform::sql::ErrorKind::Busy
                                     ? motor::strTextoAbiertaPorOtro(p_strBD, true)
                                     : motor::strDescripcion(error, true, p_strBD);
        if (preguntaReintentar(strTexto) != MsgResult::Retry) {
            // Giving up never means the caller has the file to itself.
            p_booCancel = true;
            return false;
        }
    }
}

void clsInterfazAlmacDAO36::CerrarBD()
{
    if (m_Dtb) m_Dtb->close();
    m_Dtb.reset();
}

// -------------------------------------------------------------------- reads

bool clsInterfazAlmacDAO36::booConstruirWHERE(const Coleccion& p_Opciones, SentenciaSQL& p_strWhere)
{
    StepTrap trap(QStringLiteral("Construir Where"));
    SentenciaSQL where;
    for (const auto& entrada : p_Opciones) {
        if (!trap.step([&] {
                const ColeccionPtr opcion = coleccionDe(entrada.value);
                const QString strCampo = opcion->item(QStringLiteral("CAMPO")).toString();
                const QString strValor = opcion->item(QStringLiteral("VALOR")).toString();
                QVariant valor = strValor;
                if (opcion->item(QStringLiteral("TIPO")).toString() == QLatin1String("NUMERICO")) {
                    valor = motor::varNumeroSQL(strValor.trimmed());
                    if (!valor.isValid())
                        throw RunTimeError(common::rterr::TypeMismatch,
                                           QStringLiteral("El valor del campo '") + strCampo
                                               + QStringLiteral("' no es un número: '") + strValor
                                               + QStringLiteral("'"));
                }
                if (!where.strSQL.isEmpty()) where.strSQL += QStringLiteral(" AND ");
                where.strSQL += motor::strNombreSQL(strCampo) + QStringLiteral("=?");
                where.colValores << valor;
            }))
            break;
    }
    p_strWhere = where;
    return !trap.failed();
}

bool clsInterfazAlmacDAO36::booRecuperarDatos(Coleccion& p_Campos, Coleccion& p_Tablas, Coleccion& p_Opciones,
                                              Coleccion& p_CamposOrdenacion, Coleccion& p_Datos)
{
    StepTrap trap(QStringLiteral("Recuperar Datos"));
    bool ok = false;
    trap.step([&] {
        SentenciaSQL where;
        if (!booConstruirWHERE(p_Opciones, where)) return;
        ok = m_objSGBD->booRecuperarDatos(m_Dtb.get(), p_Campos, p_Tablas, where, p_CamposOrdenacion, p_Datos,
                                          SentenciaSQL());
    });
    return ok && !trap.failed();
}

bool clsInterfazAlmacDAO36::booRecuperarDatosSQL(const SentenciaSQL& p_strSQL, Coleccion& p_Datos, bool p_booIndexar)
{
    try {
        Coleccion campos, tablas, orden;
        return m_objSGBD->booRecuperarDatos_Extendida(m_Dtb.get(), campos, tablas, SentenciaSQL(), orden, p_Datos,
                                                      p_strSQL, p_booIndexar);
    } catch (...) {
        return false;
    }
}

bool clsInterfazAlmacDAO36::booRecuperarValoresSQL(const SentenciaSQL& p_strSQL, Coleccion& p_Datos)
{
    try {
        return m_objSGBD->booRecuperarValores(m_Dtb.get(), p_strSQL, p_Datos);
    } catch (...) {
        return false;
    }
}

bool clsInterfazAlmacDAO36::booObtenerDatosQuery(const QString& p_strNombreQuery,
                                                 const Coleccion& p_colParametrosQuery, Coleccion& p_colResultado)
{
    try {
        return m_objSGBD->booObtenerDatosQuery(m_Dtb.get(), p_strNombreQuery, p_colParametrosQuery, p_colResultado)
            .toBool();
    } catch (...) {
        return false;
    }
}

bool clsInterfazAlmacDAO36::booLeerFilasQuery(const QString& p_strNombreQuery, const Coleccion& p_colParametrosQuery,
                                              QStringList& p_colNombres, std::vector<QString>& p_vecValores)
{
    try {
        return m_objSGBD->booLeerFilasQuery(m_Dtb.get(), p_strNombreQuery, p_colParametrosQuery, p_colNombres,
                                            p_vecValores)
            .toBool();
    } catch (...) {
        p_vecValores.clear();
        return false;
    }
}

bool clsInterfazAlmacDAO36::booCargarColeccion(Coleccion& p_Col, const SentenciaSQL& p_strSQL, int32_t p_lngMaximo)
{
    if (!m_Dtb) {
        platform::msgBox(common::runTimeErrorText(motor::kSinBaseDatos), MsgButtons::Ok, MsgIcon::Information,
                         QStringLiteral("Consulta Base Datos"));
        return false;
    }
    return BFG_BAS::booBAS_CargarColeccion(*m_Dtb, p_Col, p_strSQL.strSQL, p_lngMaximo, QString(), false, false,
                                           p_strSQL.colValores);
}

// ------------------------------------------------------------- code lists

QString clsInterfazAlmacDAO36::strCodigo(const QString& p_strValor, bool p_booNumerico)
{
    // A numeric code is the number at the start of the value ("007" is 7).
    return p_booNumerico ? motor::strTextoDoble(common::Val(p_strValor)) : common::trimBlanks(p_strValor.toUpper());
}

QString clsInterfazAlmacDAO36::strClaveLista(const QString& p_strValor, bool p_booNumerico)
{
    return QStringLiteral("K_") + strCodigo(p_strValor, p_booNumerico);
}

bool clsInterfazAlmacDAO36::booAgregarLista(const QString& p_strNombre, const QString& p_strCampoCodigo,
                                            bool p_booCodigoNumerico, const QString& p_strCampoDesCas,
                                            const QString& p_strCampoDesEus, const QString& p_strCampoOrden,
                                            const QString& p_strTabla, Coleccion& p_Listas, bool p_booKeyOrden)
{
    StepTrap trap(QStringLiteral("booAgregarLista"));
    bool ok = false;
    trap.step([&] {
        ok = booAgregarLista_Extendida(p_strNombre, p_strCampoCodigo, p_booCodigoNumerico, p_strCampoDesCas,
                                       p_strCampoDesEus, p_strCampoOrden, p_strTabla, p_Listas, p_booKeyOrden,
                                       QString(), false);
    });
    return ok && !trap.failed();
}

bool clsInterfazAlmacDAO36::booAgregarLista_Extendida(const QString& p_strNombre, const QString& p_strCampoCodigo,
                                                      bool p_booCodigoNumerico, const QString& p_strCampoDesCas,
                                                      const QString& p_strCampoDesEus,
                                                      const QString& p_strCampoOrden, const QString& p_strTabla,
                                                      Coleccion& p_Listas, bool p_booKeyOrden,
                                                      const QString& p_strCampoFiltro, bool p_booFiltroNumerico)
{
    StepTrap trap(QStringLiteral("Agregar Lista"));
    const ColeccionPtr lista = common::newColeccion();
    const QStringList definicion{p_strCampoCodigo, p_strCampoDesCas, p_strCampoDesEus, p_strCampoOrden, p_strTabla};
    const bool ok = !p_strCampoFiltro.isEmpty()
                        ? booCrearListaConFiltro(*lista, definicion, p_booCodigoNumerico, p_booKeyOrden,
                                                 p_strCampoFiltro, p_booFiltroNumerico)
                        : booCrearLista(*lista, definicion, p_booCodigoNumerico, p_booKeyOrden);
    if (ok) {
        trap.step([&] {
            if (!p_Listas.add(QVariant::fromValue(lista), common::trimBlanks(p_strNombre.toUpper())))
                throw RunTimeError(common::rterr::DuplicateKey);
        });
    }
    return ok && !trap.failed();
}

bool clsInterfazAlmacDAO36::booCrearLista(Coleccion& p_Lista, const QStringList& p_Definicion,
                                          bool p_booCodigoNumerico, bool p_booKeyOrden)
{
    p_Lista.clear();
    Coleccion campos = coleccionTextos(
        {p_Definicion[kCodigo], p_Definicion[kDesCas], p_Definicion[kDesEus], p_Definicion[kOrden]});
    Coleccion tablas = coleccionTextos({p_Definicion[kTabla]});
    Coleccion opciones;
    // A list keyed by order comes in that order; any other list in the order
    // of its selected columns, code first, so no reader depends on the
    // engine's plan for the DISTINCT rows.
    Coleccion orden = p_booKeyOrden ? coleccionTextos({p_Definicion[kOrden]})
                                    : coleccionTextos({p_Definicion[kCodigo], p_Definicion[kDesCas],
                                                       p_Definicion[kDesEus], p_Definicion[kOrden]});
    Coleccion filas;
    if (!booRecuperarDatos(campos, tablas, opciones, orden, filas)) return false;

    StepTrap trap(QStringLiteral("Crear Lista"));
    for (const auto& entrada : filas) {
        if (!trap.step([&] {
                const Coleccion& fila = *coleccionDe(entrada.value);
                const QString strCodigoItem = strCodigo(fila.item(1).toString(), p_booCodigoNumerico);
                auto item = common::newColeccion();
                item->add(strCodigoItem, QStringLiteral("CODIGO"));
                item->add(m_objGestorVariables->strReemplazarVariables(fila.item(2).toString()),
                          QStringLiteral("DES_CAS"));
                item->add(m_objGestorVariables->strReemplazarVariables(fila.item(3).toString()),
                          QStringLiteral("DES_EUS"));
                const QString strClave =
                    QStringLiteral("K_") + (p_booKeyOrden ? fila.item(4).toString() : strCodigoItem);
                if (!p_Lista.add(QVariant::fromValue(item), strClave)) throw RunTimeError(common::rterr::DuplicateKey);
            }))
            break;
    }
    return !trap.failed();
}

bool clsInterfazAlmacDAO36::booCrearListaConFiltro(Coleccion& p_Lista, const QStringList& p_Definicion,
                                                   bool p_booCodigoNumerico, bool /*p_booKeyOrden*/,
                                                   const QString& p_strCampoFiltro, bool p_booFiltroNumerico)
{
    const QString strTitulo = QStringLiteral("booCrearListaConFiltro");
    StepTrap trap(strTitulo);
    bool ok = false;
    trap.step([&] {
        p_Lista.clear();
        if (!m_Dtb) throw RunTimeError(motor::kSinBaseDatos);
        const QString strTabla = motor::strNombreSQL(p_Definicion[kTabla]);
        const QString strFiltro = motor::strNombreSQL(p_strCampoFiltro);
        const QString strCondicion =
            QStringLiteral("WHERE ") + motor::strNombreSQL(p_Definicion[kCodigo]) + QStringLiteral(" IS NOT NULL");

        // One group per filter value.
        Coleccion grupos;
        if (!BFG_BAS::booBAS_CargarColeccion(*m_Dtb, grupos,
                                             QStringLiteral("SELECT DISTINCT ") + strFiltro + QStringLiteral(" FROM ")
                                                 + strTabla + QLatin1Char(' ') + strCondicion
                                                 + QStringLiteral(" ORDER BY ") + strFiltro,
                                             0, QString(), false, false))
            return;
        for (const auto& entrada : grupos) {
            const QString strClave = strClaveLista(coleccionDe(entrada.value)->item(1).toString(), p_booFiltroNumerico);
            if (!p_Lista.add(QVariant::fromValue(common::newColeccion()), strClave))
                throw RunTimeError(common::rterr::DuplicateKey);
        }

        // Each item in the group of its filter value.
        Coleccion filas;
        if (!BFG_BAS::booBAS_CargarColeccion(*m_Dtb, filas,
                                             QStringLiteral("SELECT * FROM ") + strTabla + QLatin1Char(' ')
                                                 + strCondicion + QStringLiteral(" ORDER BY ")
                                                 + motor::strNombreSQL(p_Definicion[kOrden]),
                                             0, QString(), false, false))
            return;
        auto leer = [&](const Coleccion& fila, const QString& strCampo) {
            // Year placeholders are resolved here as in the plain lists.
            return common::trimBlanks(
                m_objGestorVariables->strReemplazarVariables(fila.item(strCampo).toString()).toUpper());
        };
        for (const auto& entrada : filas) {
            const Coleccion& fila = *coleccionDe(entrada.value);
            const QString strCodigoItem = strCodigo(leer(fila, p_Definicion[kCodigo]), p_booCodigoNumerico);
            const QString strValorFiltro = leer(fila, p_strCampoFiltro);
            auto item = common::newColeccion();
            item->add(strCodigoItem, QStringLiteral("CODIGO"));
            item->add(leer(fila, p_Definicion[kDesCas]), QStringLiteral("DES_CAS"));
            item->add(leer(fila, p_Definicion[kDesEus]), QStringLiteral("DES_EUS"));
            item->add(strValorFiltro, p_strCampoFiltro);

            const QVariant* grupo = p_Lista.find(strClaveLista(strValorFiltro, p_booFiltroNumerico));
            if (!grupo) {
                platform::msgBox(common::runTimeErrorText(common::rterr::InvalidArgument), MsgButtons::Ok,
                                 MsgIcon::Information, strTitulo);
                common::msgBoxUntitled(QStringLiteral("No se pudo obtener los valores asociados al filtro"),
                                       MsgButtons::Ok, MsgIcon::Information);
                return;
            }
            if (!coleccionDe(*grupo)->add(QVariant::fromValue(item), strClaveLista(strCodigoItem, p_booCodigoNumerico))) {
                platform::msgBox(common::runTimeErrorText(common::rterr::DuplicateKey), MsgButtons::Ok,
                                 MsgIcon::Information, strTitulo);
                platform::msgBox(QStringLiteral("Error al agregar el valor con clave"), MsgButtons::Ok);
                return;
            }
        }
        ok = true;
    });
    return ok && !trap.failed();
}

// ----------------------------------------------------------- design check

QVariant clsInterfazAlmacDAO36::booValidarDisenoBaseDatos(Coleccion& p_Diseno)
{
    try {
        return m_objSGBD->booValidarDisenoBaseDatos(m_Dtb.get(), p_Diseno);
    } catch (...) {
        return QVariant();
    }
}

} // namespace data
