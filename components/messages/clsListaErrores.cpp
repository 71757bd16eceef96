#include "messages/clsListaErrores.h"

#include "common/RunTimeError.h"
#include "messages/BaseDefiniciones.h"
#include "messages/clsGestorErrores.h"

#include <optional>

namespace messages {

namespace {

using common::ColeccionPtr;
using common::RunTimeError;
using common::StepTrap;
using common::trimBlanks;

constexpr int kObjetoNoEstablecido = 91;
// The order of a generic field: after every real one.
constexpr int32_t kOrdenCampoGenerico = 99999999;
// A finding without definition comes after every defined one.
constexpr int32_t kOrdenSinDefinicion = INT32_MAX;

void cajaInformacion(const QString& strTexto, const QString& strTitulo)
{
    platform::msgBox(strTexto, platform::MsgButtons::Ok, platform::MsgIcon::Information, strTitulo);
}

bool booEnBlanco(const QString& strTexto)
{
    return trimBlanks(strTexto).isEmpty();
}

// Whether the manager knows a definition; a missing manager is trapped and
// reported under strTitulo.
template <typename Buscar>
bool booExisteDef(const QString& strTitulo, clsGestorErrores* objGestor, Buscar buscar)
{
    StepTrap trap(strTitulo);
    bool booExiste = false;
    trap.step([&] {
        if (!objGestor) throw RunTimeError(kObjetoNoEstablecido);
        booExiste = buscar(*objGestor);
    });
    return booExiste && !trap.failed();
}

} // namespace

clsListaErrores::clsListaErrores()
    : m_colErrores(std::make_shared<ColRegErrores>()),
      m_colIdentificadores(common::newColeccion()),
      m_objGestorErrores(std::make_shared<clsGestorErrores>())
{
}

clsListaErrores::~clsListaErrores() = default;

// --- Adding ----------------------------------------------------------------

bool clsListaErrores::booAgregarError(int32_t p_lngCodigo, QString& p_strObjeto, int32_t p_lngObjetoNdx,
                                      QString& p_strCampo, QString& p_strCampoAdicional, int32_t p_lngNdxCampo,
                                      int32_t p_lngNdxCampoAdicional, QString& p_strValorCampo,
                                      QString& p_strValorCampoAdicional, QString& p_strTextoComplementario,
                                      common::ColeccionPtr p_colValoresAdicionales, bool p_booMostrar,
                                      bool p_booTxtComp_SinMay)
{
    StepTrap trap(QStringLiteral("Agregar Error"));
    bool booFallo = false;

    trap.step([&] {
        p_strObjeto = detail::strNormalizar(p_strObjeto);
        p_strCampo = detail::strNormalizar(p_strCampo);
        if (!booEnBlanco(p_strCampoAdicional)) p_strCampoAdicional = detail::strNormalizar(p_strCampoAdicional);
        if (!booEnBlanco(p_strValorCampo)) p_strValorCampo = detail::strNormalizar(p_strValorCampo);
        if (!booEnBlanco(p_strValorCampoAdicional))
            p_strValorCampoAdicional = detail::strNormalizar(p_strValorCampoAdicional);
        if (!booEnBlanco(p_strTextoComplementario)) {
            p_strTextoComplementario = trimBlanks(p_strTextoComplementario);
            if (!p_booTxtComp_SinMay) p_strTextoComplementario = p_strTextoComplementario.toUpper();
        }
    });
    booFallo = trap.failed();

    // The definitions; each lookup shows its own box when it finds nothing.
    // A finding without one is still recorded, as a serious entry that
    // says what is missing: counts, listings and the first-error look-up
    // must all see that something was found.
    QString strAusente;
    const QString strDelError = QStringLiteral(" (error ") + QString::number(p_lngCodigo) + QLatin1Char(')');
    if (!booFallo) {
        if (!booExisteDefError(p_lngCodigo)) {
            strAusente = QStringLiteral("Falta la definición del error ") + QString::number(p_lngCodigo);
        } else if (!booExisteDefObjeto(p_strObjeto)) {
            strAusente = QStringLiteral("Falta la definición del objeto '") + p_strObjeto + QLatin1Char('\'')
                + strDelError;
        } else {
            bool booGenerico = false;
            trap.step([&] { booGenerico = m_objGestorErrores->booCampoGenerico(p_strCampo); });
            if (trap.failed()) {
                booFallo = true;
            } else if (!booGenerico && !booExisteDefCampo(p_strObjeto, p_strCampo)) {
                strAusente = QStringLiteral("Falta la definición del campo '") + p_strCampo
                    + QStringLiteral("' del objeto '") + p_strObjeto + QLatin1Char('\'') + strDelError;
            } else if (!booEnBlanco(p_strCampoAdicional) && !booExisteDefCampo(p_strObjeto, p_strCampoAdicional)) {
                strAusente = QStringLiteral("Falta la definición del campo '") + p_strCampoAdicional
                    + QStringLiteral("' del objeto '") + p_strObjeto + QLatin1Char('\'') + strDelError;
            }
        }
    }
    const bool booSinDefinicion = !strAusente.isEmpty();
    if (booSinDefinicion) ++m_lngNumNoRegistrados;

    RegErrorPtr objRegistro;
    if (!booFallo) {
        objRegistro = objCrearRegError(p_lngCodigo, p_strObjeto, p_lngObjetoNdx, p_strCampo, p_strCampoAdicional,
                                       p_lngNdxCampo, p_lngNdxCampoAdicional, p_strValorCampo,
                                       p_strValorCampoAdicional, p_strTextoComplementario, p_colValoresAdicionales,
                                       p_booMostrar);
        if (!objRegistro) {
            cajaInformacion(QStringLiteral("Error en la creación del Registro de Error"), QStringLiteral("Agregar Error"));
            booFallo = true;
        } else {
            objRegistro->strDefinicionAusente = strAusente;
        }
    }

    if (!booFallo) {
        trap.step([&] {
            bool booAviso = false;
            bool booGrave = true;
            bool booMensaje = false;
            if (!booSinDefinicion) {
                const DefErrorPtr objDef = m_objGestorErrores->objDefError(objRegistro->lngCodigo);
                if (!objDef) throw RunTimeError(kObjetoNoEstablecido);
                const clsGestorErrores& objGE = *m_objGestorErrores;
                booAviso = objDef->booEsAviso(objGE);
                booGrave = objDef->booEsGrave(objGE);
                booMensaje = objDef->booEsMensaje(objGE);
            }
            if (booAviso && m_lngNumMax_Avisos > 0 && m_lngNumAvisos >= m_lngNumMax_Avisos) {
                m_booDemasiadosAvisos = true;
                return;
            }
            if (booGrave && m_lngNumMax_Errores > 0 && m_lngNumGraves >= m_lngNumMax_Errores) {
                m_booDemasiadosGraves = true;
                return;
            }
            if (booAviso)
                ++m_lngNumAvisos;
            else if (booGrave)
                ++m_lngNumGraves;
            else if (booMensaje)
                ++m_lngNumMensajes;
            if (!m_colErrores) m_colErrores = std::make_shared<ColRegErrores>();
            m_colErrores->add(objRegistro);
        });
        booFallo = trap.failed();
    }
    // The caller learns that a definition was missing.
    if (booSinDefinicion) return false;
    return !booFallo;
}

bool clsListaErrores::booAgregarError(int32_t p_lngCodigo, const QString& p_strObjeto, int32_t p_lngObjetoNdx,
                                      const QString& p_strCampo, const QString& p_strCampoAdicional,
                                      int32_t p_lngNdxCampo, int32_t p_lngNdxCampoAdicional,
                                      const QString& p_strValorCampo, const QString& p_strValorCampoAdicional,
                                      const QString& p_strTextoComplementario,
                                      common::ColeccionPtr p_colValoresAdicionales, bool p_booMostrar,
                                      bool p_booTxtComp_SinMay)
{
    QString strObjeto = p_strObjeto;
    QString strCampo = p_strCampo;
    QString strCampoAdicional = p_strCampoAdicional;
    QString strValorCampo = p_strValorCampo;
    QString strValorCampoAdicional = p_strValorCampoAdicional;
    QString strTextoComplementario = p_strTextoComplementario;
    return booAgregarError(p_lngCodigo, strObjeto, p_lngObjetoNdx, strCampo, strCampoAdicional, p_lngNdxCampo,
                           p_lngNdxCampoAdicional, strValorCampo, strValorCampoAdicional, strTextoComplementario,
                           std::move(p_colValoresAdicionales), p_booMostrar, p_booTxtComp_SinMay);
}

bool clsListaErrores::booExisteDefError(int32_t lngCodigo)
{
    return booExisteDef(QStringLiteral("Existe Error"), m_objGestorErrores.get(),
                        [&](clsGestorErrores& gestor) { return gestor.objDefError(lngCodigo) != nullptr; });
}

bool clsListaErrores::booExisteDefObjeto(QString& strObjeto)
{
    return booExisteDef(QStringLiteral("Existe Objeto"), m_objGestorErrores.get(),
                        [&](clsGestorErrores& gestor) { return gestor.objDefObjeto(strObjeto) != nullptr; });
}

bool clsListaErrores::booExisteDefCampo(QString& strObjeto, QString& strCampo)
{
    return booExisteDef(QStringLiteral("Existe Campo"), m_objGestorErrores.get(),
                        [&](clsGestorErrores& gestor) { return gestor.objDefCampo(strObjeto, strCampo) != nullptr; });
}

RegErrorPtr clsListaErrores::objCrearRegError(int32_t lngCodigo, const QString& strObjeto, int32_t lngObjetoNdx,
                                              const QString& strCampo, const QString& strCampoAdicional,
                                              int32_t lngNdxCampo, int32_t lngNdxCampoAdicional,
                                              const QString& strValorCampo, const QString& strValorCampoAdicional,
                                              const QString& strTextoComplementario,
                                              const common::ColeccionPtr& colValoresAdicionales, bool booMostrar)
{
    const QString strTitulo = QStringLiteral("Crear Objeto RegError");
    StepTrap trap(strTitulo);
    RegErrorPtr objRegistro;
    trap.step([&] {
        auto objNuevo = std::make_shared<clsRegError>();
        objNuevo->lngCodigo = lngCodigo;
        objNuevo->strObjeto = detail::strNormalizar(strObjeto);
        objNuevo->lngObjetoNdx = lngObjetoNdx;
        objNuevo->strTextoComplementario = trimBlanks(strTextoComplementario);
        objNuevo->booMostrar = booMostrar;
        // Counted here, whether or not a limit keeps the record out later.
        if (!booMostrar) ++m_lngNumNoMostrados;
        objNuevo->colValoresAdicionales = colValoresAdicionales ? colValoresAdicionales : common::newColeccion();
        objNuevo->objCampo = objCrearCampoRegError(strCampo, lngNdxCampo, strValorCampo);
        if (!objNuevo->objCampo) {
            cajaInformacion(QStringLiteral("Error en la creación del campo"), strTitulo);
            return;
        }
        if (!booEnBlanco(strCampoAdicional)) {
            objNuevo->objCampoAdicional = objCrearCampoRegError(strCampoAdicional, lngNdxCampoAdicional,
                                                                strValorCampoAdicional);
            if (!objNuevo->objCampoAdicional) {
                cajaInformacion(QStringLiteral("Error en la creación del campo adicional"), strTitulo);
                return;
            }
        }
        objRegistro = std::move(objNuevo);
    });
    return trap.failed() ? nullptr : objRegistro;
}

CampoRegErrorPtr clsListaErrores::objCrearCampoRegError(const QString& strNombre, int32_t lngNdx,
                                                        const QString& strValor)
{
    StepTrap trap(QStringLiteral("Crear Objeto CampoRegError"));
    CampoRegErrorPtr objCampo;
    trap.step([&] {
        auto objNuevo = std::make_shared<clsCampoRegError>();
        objNuevo->strNombre = detail::strNormalizar(strNombre);
        objNuevo->lngNdx = lngNdx;
        objNuevo->strValor = detail::strNormalizar(strValor);
        objCampo = std::move(objNuevo);
    });
    return objCampo;
}

// --- First record of a type ------------------------------------------------

bool clsListaErrores::booEsDelTipo(const clsRegError& objRegistro, const QString& strTipo) const
{
    if (!m_objGestorErrores) throw RunTimeError(kObjetoNoEstablecido);
    return m_objGestorErrores->booRegistroEsDelTipo(objRegistro, strTipo);
}

QString clsListaErrores::strPrimerObjetoErroneo(const QString& strTipo)
{
    StepTrap trap(QStringLiteral("Primer Objeto Erróneo"));
    QString strPrimero;
    trap.step([&] {
        if (!m_colErrores) return;
        std::optional<int32_t> lngMenor;
        for (const auto& entrada : *m_colErrores) {
            const RegErrorPtr& objRegistro = entrada.value;
            if (!objRegistro || !booEsDelTipo(*objRegistro, strTipo)) continue;
            int32_t lngOrden = kOrdenSinDefinicion;
            if (!objRegistro->booSinDefinicion()) {
                const QString strObjeto = objRegistro->strObjeto;
                const DefObjetoPtr objDef = m_objGestorErrores->objDefObjeto(strObjeto);
                if (!objDef) throw RunTimeError(kObjetoNoEstablecido);
                lngOrden = objDef->lngOrden;
            }
            if (!lngMenor || lngOrden < *lngMenor) {
                lngMenor = lngOrden;
                strPrimero = objRegistro->strObjeto;
            }
        }
    });
    return trap.failed() ? QString() : strPrimero;
}

QString clsListaErrores::strPrimerCampoErroneo(const QString& strTipo, const QString& strObjeto)
{
    StepTrap trap(QStringLiteral("Primer Objeto Erróneo"));
    QString strPrimero;
    trap.step([&] {
        if (!m_colErrores) return;
        std::optional<int32_t> lngMenor;
        for (const auto& entrada : *m_colErrores) {
            const RegErrorPtr& objRegistro = entrada.value;
            if (!objRegistro || objRegistro->strObjeto != strObjeto || !booEsDelTipo(*objRegistro, strTipo)) continue;
            const QString strCampo = objRegistro->objCampo ? objRegistro->objCampo->strNombre : QString();
            int32_t lngOrden = kOrdenCampoGenerico;
            if (objRegistro->booSinDefinicion()) {
                lngOrden = kOrdenSinDefinicion;
            } else if (!m_objGestorErrores->booCampoGenerico(strCampo)) {
                const DefCampoPtr objDef = m_objGestorErrores->objDefCampo(strObjeto, strCampo);
                if (!objDef) throw RunTimeError(kObjetoNoEstablecido);
                lngOrden = objDef->lngOrden;
            }
            if (!lngMenor || lngOrden < *lngMenor) {
                lngMenor = lngOrden;
                strPrimero = strCampo;
            }
        }
    });
    return trap.failed() ? QString() : strPrimero;
}

RegErrorPtr clsListaErrores::objPrimerObjeto(const QString& strTipo, bool booInformar)
{
    StepTrap trap(QStringLiteral("objPrimerObjeto: ") + strTipo);
    RegErrorPtr objPrimero;
    const bool booCorrecto = trap.step([&] {
        if (!m_colErrores) return;
        const QString strObjeto = strPrimerObjetoErroneo(strTipo);
        const QString strCampo = strPrimerCampoErroneo(strTipo, strObjeto);
        std::optional<int32_t> lngMenor;
        for (const auto& entrada : *m_colErrores) {
            const RegErrorPtr& objRegistro = entrada.value;
            if (!objRegistro || objRegistro->strObjeto != strObjeto) continue;
            if ((objRegistro->objCampo ? objRegistro->objCampo->strNombre : QString()) != strCampo) continue;
            if (!booEsDelTipo(*objRegistro, strTipo)) continue;
            int32_t lngOrden = kOrdenSinDefinicion;
            if (!objRegistro->booSinDefinicion()) {
                const DefErrorPtr objDef = m_objGestorErrores->objDefError(objRegistro->lngCodigo);
                if (!objDef) throw RunTimeError(kObjetoNoEstablecido);
                lngOrden = objDef->lngOrden;
            }
            if (!lngMenor || lngOrden < *lngMenor) {
                lngMenor = lngOrden;
                objPrimero = objRegistro;
            }
        }
    });
    if (!booCorrecto) return nullptr;
    if (!objPrimero && booInformar)
        platform::msgBox(QStringLiteral("No se pudo encontrar ningún registro del tipo '") + strTipo
                             + QStringLiteral("' en la lista de errores."),
                         platform::MsgButtons::Ok, platform::MsgIcon::Information);
    return objPrimero;
}

RegErrorPtr clsListaErrores::objPrimerAviso()
{
    return objPrimerObjeto(QStringLiteral("AVISO"), false);
}

RegErrorPtr clsListaErrores::objPrimerError()
{
    return objPrimerObjeto(QStringLiteral("GRAVE"), true);
}

RegErrorPtr clsListaErrores::objPrimerMensaje()
{
    return objPrimerObjeto(QStringLiteral("MENSAJE"), true);
}

QString clsListaErrores::strMensajePrimerError(const clsGestorErrores& p_objGesErrores, const QString& p_strIdioma)
{
    if (!booHayErroresGraves()) return QString();
    const RegErrorPtr objRegistro = objPrimerError();
    return objRegistro ? objRegistro->strMsgBox(p_objGesErrores, p_strIdioma) : QString();
}

QString clsListaErrores::strMensajePrimerAviso(const clsGestorErrores& p_objGesErrores, const QString& p_strIdioma)
{
    if (!booHayAvisos()) return QString();
    const RegErrorPtr objRegistro = objPrimerAviso();
    return objRegistro ? objRegistro->strMsgBox(p_objGesErrores, p_strIdioma) : QString();
}

// --- Listings and counts ---------------------------------------------------

ColeccionPtr clsListaErrores::colErroresEnTexto(const clsGestorErrores& objGesErrores, const QString& strIdioma,
                                                const QString& strTipo)
{
    StepTrap trap(QStringLiteral("colErroresEnTexto"));
    ColeccionPtr colTextos = common::newColeccion();
    trap.step([&] {
        if (!m_colErrores) return;
        for (const auto& entrada : *m_colErrores) {
            const RegErrorPtr& objRegistro = entrada.value;
            if (!objRegistro) throw RunTimeError(kObjetoNoEstablecido);
            QString strTipoRegistro = objGesErrores.strCodigoGRAVE();
            if (!objRegistro->booSinDefinicion()) {
                const DefErrorPtr objDef = objGesErrores.objDefError(objRegistro->lngCodigo);
                if (!objDef) throw RunTimeError(kObjetoNoEstablecido);
                strTipoRegistro = objDef->strTipo;
            }
            if (strTipoRegistro == strTipo) colTextos->add(objRegistro->strMsgBox(objGesErrores, strIdioma));
        }
    });
    return trap.failed() ? nullptr : colTextos;
}

ColeccionPtr clsListaErrores::colListadoErrores(const clsGestorErrores& p_objGesErrores, const QString& p_strIdioma)
{
    return colErroresEnTexto(p_objGesErrores, p_strIdioma, QStringLiteral("GRAVE"));
}

ColeccionPtr clsListaErrores::colListadoAvisos(const clsGestorErrores& p_objGesErrores, const QString& p_strIdioma)
{
    return colErroresEnTexto(p_objGesErrores, p_strIdioma, QStringLiteral("AVISO"));
}

ColeccionPtr clsListaErrores::colListadoGenerico(const clsGestorErrores& p_objGesErrores, const QString& p_strIdioma)
{
    StepTrap trap(QStringLiteral("colListadoGenerico"));
    ColeccionPtr colListado = common::newColeccion();
    trap.step([&] {
        if (!m_colErrores) return;
        for (const auto& entrada : *m_colErrores) {
            const RegErrorPtr& objRegistro = entrada.value;
            if (!objRegistro) throw RunTimeError(kObjetoNoEstablecido);
            QString strDesCampo, strDesError, strTipo;
            objRegistro->ObtenerPartesError(p_objGesErrores, p_strIdioma, strDesCampo, strDesError, strTipo);
            QString strCompleto = objRegistro->strMsgBox(p_objGesErrores, p_strIdioma);
            strCompleto.replace(QLatin1Char('\n'), QLatin1Char('.'));
            strCompleto.replace(QLatin1Char('\r'), QLatin1Char(' '));
            const bool booTipoConocido = strTipo == QLatin1String("AVISO") || strTipo == QLatin1String("GRAVE")
                || strTipo == QLatin1String("MENSAJE");
            ColeccionPtr colEntrada = common::newColeccion();
            colEntrada->add(booTipoConocido ? strTipo : QString(), QStringLiteral("TIPO"));
            colEntrada->add(strCompleto, QStringLiteral("MENSAJE_COMPLETO"));
            colEntrada->add(strDesCampo, QStringLiteral("DES_CAMPO"));
            colEntrada->add(strDesError, QStringLiteral("DES_ERROR"));
            colEntrada->add(objRegistro->booMostrar, QStringLiteral("MOSTRAR"));
            colListado->add(QVariant::fromValue(colEntrada));
        }
    });
    return trap.failed() ? nullptr : colListado;
}

bool clsListaErrores::booHayRegistros(const QString& p_strTipo)
{
    StepTrap trap(QStringLiteral("booHayRegistros"));
    bool booHay = false;
    trap.step([&] {
        if (!m_colErrores) return;
        for (const auto& entrada : *m_colErrores) {
            if (entrada.value && booEsDelTipo(*entrada.value, p_strTipo)) {
                booHay = true;
                return;
            }
        }
    });
    return booHay && !trap.failed();
}

bool clsListaErrores::booHayErroresGraves()
{
    return m_lngNumNoRegistrados > 0 || booHayRegistros(QStringLiteral("GRAVE"));
}

bool clsListaErrores::booHayAvisos()
{
    return booHayRegistros(QStringLiteral("AVISO"));
}

bool clsListaErrores::booHayMensajes()
{
    return booHayRegistros(QStringLiteral("MENSAJE"));
}

void clsListaErrores::ObtenerPartesError(const clsGestorErrores& p_objGestorErrores, int32_t p_lngError,
                                         const QString& p_strIdioma, QString& p_strDescripcionCampo,
                                         QString& p_strDescripcionError, QString& p_strTipo)
{
    p_strDescripcionCampo.clear();
    p_strDescripcionError.clear();
    p_strTipo.clear();
    if (!m_colErrores) return;
    const RegErrorPtr* objRegistro = m_colErrores->findAt(p_lngError);
    if (!objRegistro || !*objRegistro) return;
    (*objRegistro)->ObtenerPartesError(p_objGestorErrores, p_strIdioma, p_strDescripcionCampo, p_strDescripcionError,
                                       p_strTipo);
}

int32_t clsListaErrores::lngNumElementosRegistrados() const
{
    return m_colErrores ? m_colErrores->count() : 0;
}

int32_t clsListaErrores::lngNumErrores() const
{
    return m_colErrores ? m_colErrores->count() : 0;
}

int32_t clsListaErrores::lngNumRegistrosDelTipo(const clsGestorErrores& objGesErr, const QString& strTipo) const
{
    if (!m_colErrores) return 0;
    int32_t lngNum = 0;
    for (const auto& entrada : *m_colErrores) {
        if (!entrada.value) continue;
        if (entrada.value->booSinDefinicion()) {
            if (strTipo == objGesErr.strCodigoGRAVE()) ++lngNum;
            continue;
        }
        const DefErrorPtr objDef = objGesErr.objDefError(entrada.value->lngCodigo);
        if (!objDef) continue;
        const bool booDelTipo = strTipo == objGesErr.strCodigoGRAVE() ? objDef->booEsGrave(objGesErr)
            : strTipo == objGesErr.strCodigoAVISO()                    ? objDef->booEsAviso(objGesErr)
                                                                       : objDef->booEsMensaje(objGesErr);
        if (booDelTipo) ++lngNum;
    }
    return lngNum;
}

int32_t clsListaErrores::lngNumErroresGraves(const clsGestorErrores& p_objGesErr) const
{
    return lngNumRegistrosDelTipo(p_objGesErr, QStringLiteral("GRAVE"));
}

int32_t clsListaErrores::lngNumAvisos(const clsGestorErrores& p_objGesErr) const
{
    return lngNumRegistrosDelTipo(p_objGesErr, QStringLiteral("AVISO"));
}

int32_t clsListaErrores::lngNumMensajes(const clsGestorErrores& p_objGesErr) const
{
    return lngNumRegistrosDelTipo(p_objGesErr, QStringLiteral("MENSAJE"));
}

QString clsListaErrores::strCodigoGRAVE() const
{
    return m_objGestorErrores ? m_objGestorErrores->strCodigoGRAVE() : QString();
}

QString clsListaErrores::strCodigoAVISO() const
{
    return m_objGestorErrores ? m_objGestorErrores->strCodigoAVISO() : QString();
}

QString clsListaErrores::strCodigoMENSAJE() const
{
    return m_objGestorErrores ? m_objGestorErrores->strCodigoMENSAJE() : QString();
}

PropiedadesErrorPtr clsListaErrores::objPropiedadesRegistro(int32_t p_lngRegistro, const clsGestorErrores& p_objGE,
                                                            const QString& p_strIdioma) const
{
    if (!m_colErrores) return nullptr;
    const RegErrorPtr* objRegistro = m_colErrores->findAt(p_lngRegistro);
    if (!objRegistro || !*objRegistro) return nullptr;
    return (*objRegistro)->objPropiedades(p_objGE, p_strIdioma);
}

// --- The message dialog ----------------------------------------------------

void clsListaErrores::GestionMensaje(const QString& p_strIdioma, const QString& p_strTitulo, bool& p_booHayErrorGrave,
                                     bool& p_booContinuar, bool& p_booEnfocar, QString& p_strObjeto,
                                     QString& p_strPropiedad, bool p_booSimboloError)
{
    p_booHayErrorGrave = false;
    p_booContinuar = true;
    p_booEnfocar = false;
    p_strObjeto.clear();
    p_strPropiedad.clear();

    StepTrap trap(QStringLiteral("GestionMensaje"));
    const QString strPregunta = p_strIdioma == QLatin1String("E") ? QStringLiteral("Jarraitu nahi duzu?")
                                                                  : QStringLiteral("¿Desea continuar?");
    const QString strSaltos = QStringLiteral("\r\n\r\n");

    // Asks about one warning; false when the user answers No.
    const auto preguntar = [&](const clsRegError& objRegistro) {
        p_strObjeto = objRegistro.strObjeto;
        const QString strTexto = objRegistro.strMsgBox(*m_objGestorErrores, p_strIdioma, p_strPropiedad);
        return platform::msgBox(strTexto + strSaltos + strPregunta, platform::MsgButtons::YesNo,
                                platform::MsgIcon::Question, p_strTitulo)
            != platform::MsgResult::No;
    };

    if (booHayErroresGraves()) {
        p_booHayErrorGrave = true;
        p_booContinuar = false;
        const RegErrorPtr objRegistro = objPrimerError();
        if (!objRegistro) return;
        trap.step([&] {
            if (!m_objGestorErrores) throw RunTimeError(kObjetoNoEstablecido);
            p_strObjeto = objRegistro->strObjeto;
            const QString strTexto = objRegistro->strMsgBox(*m_objGestorErrores, p_strIdioma, p_strPropiedad);
            p_booEnfocar = !p_strPropiedad.isEmpty();
            platform::msgBox(strTexto, platform::MsgButtons::Ok,
                             p_booSimboloError ? platform::MsgIcon::Critical : platform::MsgIcon::Exclamation,
                             p_strTitulo);
        });
        return;
    }

    if (!booHayAvisos()) return;
    const RegErrorPtr objPrimero = objPrimerAviso();
    if (!objPrimero) return;
    trap.step([&] {
        if (!m_objGestorErrores) throw RunTimeError(kObjetoNoEstablecido);
        if (!preguntar(*objPrimero)) p_booContinuar = false;
    });
    if (!p_booContinuar) {
        p_booEnfocar = !p_strPropiedad.isEmpty();
        return;
    }
    if (m_lngNumAvisos <= 1 || !m_colErrores) return;
    trap.step([&] {
        for (const auto& entrada : *m_colErrores) {
            const RegErrorPtr& objRegistro = entrada.value;
            if (!objRegistro || objRegistro->lngCodigo == objPrimero->lngCodigo) continue;
            if (!booEsDelTipo(*objRegistro, QStringLiteral("AVISO"))) continue;
            if (!preguntar(*objRegistro)) {
                p_booContinuar = false;
                p_booEnfocar = !p_strPropiedad.isEmpty();
                return;
            }
        }
    });
}

} // namespace messages
