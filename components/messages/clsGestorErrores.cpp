#include "messages/clsGestorErrores.h"

#include "common/BFG_BAS.h"
#include "common/BFG_COL.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "messages/BaseDefiniciones.h"
#include "messages/clsListaErrores.h"
#include "messages/clsRegError.h"
#include "platform/SqlEngine.h"

namespace messages {

namespace {

using common::Coleccion;
using common::ColeccionPtr;
using common::RunTimeError;
using common::StepTrap;

constexpr int kErrorMotor = 3000;

void mensaje(const QString& strTexto, const QString& strTitulo)
{
    platform::msgBox(strTexto, platform::MsgButtons::Ok, platform::MsgIcon::Information, strTitulo);
}

// The text of a row's column by its 1-based position in the statement.
QString columna(const Coleccion& filas, int fila, int posicion)
{
    const ColeccionPtr registro = filas.item(fila).value<ColeccionPtr>();
    if (!registro) throw RunTimeError(common::rterr::SubscriptOutOfRange);
    return registro->item(posicion).toString();
}

// A text literal with its single quotes doubled, as the statement is shown.
QString literal(const QString& strTexto)
{
    QString strDoblado = strTexto;
    strDoblado.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + strDoblado + QLatin1Char('\'');
}

// ORDEN sorts by number ("10" after "2") also where the column holds texts,
// as the object loader sorts it.
const QString kPorOrden = QStringLiteral(" ORDER BY CAST(ORDEN AS REAL)");

// Reads a whole definition table sorted by ORDEN; when the table is
// missing or the query fails, says so (strQueTabla names the table's kind).
bool booLeerTabla(platform::sql::Database& dtbBD, const QString& strTabla, const QString& strQueTabla,
                  const QString& strColumnas, const QString& strTitulo, Coleccion& colFilas)
{
    if (!BFG_BAS::booExisteTabla(dtbBD, strTabla)) {
        mensaje(QStringLiteral("No existe la tabla ") + strQueTabla + strTabla.toUpper()
                    + QStringLiteral(" en la base de datos"),
                strTitulo);
        return false;
    }
    const QString strSQL = QStringLiteral("SELECT ") + strColumnas + QStringLiteral(" FROM ")
        + detail::strNombreTablaSQL(strTabla) + kPorOrden;
    if (!BFG_BAS::booBAS_CargarColeccion(dtbBD, colFilas, strSQL, 0, QString(), false, false)) {
        mensaje(QStringLiteral("No se ha podido ejecutar la consulta [ ") + strSQL
                    + QStringLiteral(" ] en la base de datos"),
                strTitulo);
        return false;
    }
    return true;
}

} // namespace

clsGestorErrores::clsGestorErrores()
    : m_colErrores(std::make_shared<ColDefErrores>()), m_colObjetos(std::make_shared<ColDefObjetos>())
{
}

clsGestorErrores::~clsGestorErrores() = default;

DefErrorPtr clsGestorErrores::objDefError(int32_t p_lngCodigoError) const
{
    const QString strClave = QString::number(p_lngCodigoError);
    const DefErrorPtr* encontrado = m_colErrores ? m_colErrores->find(strClave) : nullptr;
    if (encontrado && *encontrado) return *encontrado;
    mensaje(QStringLiteral("No existe el error con código ") + strClave + QStringLiteral(" en la tabla de errores ")
                + m_strTablaErrores.toUpper(),
            QStringLiteral("Propiedad Obtener Error"));
    return nullptr;
}

DefObjetoPtr clsGestorErrores::objDefObjeto(QString& p_strNombreObjeto) const
{
    p_strNombreObjeto = detail::strNormalizar(p_strNombreObjeto);
    const DefObjetoPtr* encontrado = m_colObjetos ? m_colObjetos->find(p_strNombreObjeto) : nullptr;
    if (encontrado && *encontrado) return *encontrado;
    mensaje(QStringLiteral("No existe el objeto ") + p_strNombreObjeto + QStringLiteral(" en la tabla de objetos ")
                + m_strTablaObjetos.toUpper(),
            QStringLiteral("Propiedad Obtener Objeto"));
    return nullptr;
}

DefObjetoPtr clsGestorErrores::objDefObjeto(const QString& p_strNombreObjeto) const
{
    QString strNombre = p_strNombreObjeto;
    return objDefObjeto(strNombre);
}

DefCampoPtr clsGestorErrores::objDefCampo(QString& p_strNombreObjeto, QString& p_strNombreCampo) const
{
    p_strNombreObjeto = detail::strNormalizar(p_strNombreObjeto);
    p_strNombreCampo = detail::strNormalizar(p_strNombreCampo);
    const DefObjetoPtr objObjeto = objDefObjeto(p_strNombreObjeto);
    if (!objObjeto) return nullptr;
    return objObjeto->objCampo(p_strNombreCampo);
}

DefCampoPtr clsGestorErrores::objDefCampo(const QString& p_strNombreObjeto, const QString& p_strNombreCampo) const
{
    QString strObjeto = p_strNombreObjeto;
    QString strCampo = p_strNombreCampo;
    return objDefCampo(strObjeto, strCampo);
}

bool clsGestorErrores::booInicializar(int32_t p_lngEjercicio)
{
    StepTrap trap(QStringLiteral("Inicializar Gestor de Errores"));
    trap.step([&] {
        m_strTablaErrores = detail::strNormalizar(m_strTablaErrores);
        m_strTablaObjetos = detail::strNormalizar(m_strTablaObjetos);
        m_strTablaMaestroObjetos = detail::strNormalizar(m_strTablaMaestroObjetos);
        // A path keeps its letter case: the file system tells cases apart.
        m_strBDL = common::trimBlanks(m_strBDL);
    });
    trap.step([&] {
        if (p_lngEjercicio > 0)
            m_objVariables.booAgregarVariable(QStringLiteral("EJERCICIO"), QString::number(p_lngEjercicio));
    });
    if (!booAbrirBD()) return false;

    bool booCorrecto = true;
    if (!booCargarErrores()) booCorrecto = false;
    if (!booCargarObjetos()) booCorrecto = false;
    CerrarBD();
    return booCorrecto && !trap.failed();
}

std::shared_ptr<clsListaErrores> clsGestorErrores::objCrearListaErrores()
{
    StepTrap trap(QStringLiteral("Crear Lista Errores"));
    std::shared_ptr<clsListaErrores> objLista;
    trap.step([&] {
        GestorErroresPtr objYo = weak_from_this().lock();
        if (!objYo) throw RunTimeError(91);
        auto objNueva = std::make_shared<clsListaErrores>();
        objNueva->setObjGestorErrores(std::move(objYo));
        objLista = std::move(objNueva);
    });
    return objLista;
}

bool clsGestorErrores::booCampoGenerico(const QString& p_strCampo) const
{
    const QString strCampo = detail::strNormalizar(p_strCampo);
    return strCampo == strCampoGenerico_Aviso() || strCampo == strCampoGenerico_Error();
}

bool clsGestorErrores::booRegistroEsDelTipo(const clsRegError& p_objRegError, const QString& p_strTipo) const
{
    if (p_objRegError.booSinDefinicion()) return p_strTipo == strCodigoGRAVE();
    const DefErrorPtr objDef = objDefError(p_objRegError.lngCodigo);
    return objDef && objDef->strTipo == p_strTipo;
}

bool clsGestorErrores::booRegistroEsGrave(const clsRegError& p_objRegError) const
{
    return booRegistroEsDelTipo(p_objRegError, strCodigoGRAVE());
}

bool clsGestorErrores::booRegistroEsAviso(const clsRegError& p_objRegError) const
{
    return booRegistroEsDelTipo(p_objRegError, strCodigoAVISO());
}

bool clsGestorErrores::booRegistroEsMensaje(const clsRegError& p_objRegError) const
{
    return booRegistroEsDelTipo(p_objRegError, strCodigoMENSAJE());
}

bool clsGestorErrores::booAbrirBD()
{
    StepTrap trap(QStringLiteral("Abrir Base Datos"));
    trap.step([&] {
        auto dtb = std::make_unique<platform::sql::Database>();
        if (!dtb->open(m_strBDL, platform::sql::OpenMode::ReadOnly))
            throw RunTimeError(kErrorMotor, detail::strDescripcionMotor(dtb->lastError(), m_strBDL));
        m_dtbBDL = std::move(dtb);
    });
    return !trap.failed();
}

void clsGestorErrores::CerrarBD()
{
    StepTrap trap(QStringLiteral("CerrarBD"));
    trap.step([&] {
        if (m_dtbBDL) m_dtbBDL->close();
        m_dtbBDL.reset();
    });
}

bool clsGestorErrores::booCargarErrores()
{
    const QString strTitulo = QStringLiteral("Cargar Errores");
    StepTrap trap(strTitulo);
    Coleccion colFilas;
    if (!booLeerTabla(*m_dtbBDL, m_strTablaErrores, QStringLiteral("de errores "),
                      QStringLiteral("CODIGO, TXT_CAS, TXT_EUS, TIPO, ORDEN"), strTitulo, colFilas))
        return false;

    for (int fila = 1; fila <= colFilas.count(); ++fila) {
        auto objDef = std::make_shared<clsDefError>();
        trap.step([&] { objDef->lngCodigo = common::CLng(columna(colFilas, fila, 1)); });
        trap.step([&] { objDef->strDesCas = m_objVariables.strReemplazarVariables(columna(colFilas, fila, 2)); });
        trap.step([&] { objDef->strDesEus = m_objVariables.strReemplazarVariables(columna(colFilas, fila, 3)); });
        trap.step([&] { objDef->lngOrden = common::CLng(columna(colFilas, fila, 5)); });

        QString strTipo;
        trap.step([&] { strTipo = columna(colFilas, fila, 4); });
        QString strTipoNormal = strTipo;
        if (!clsDefError::booValidarTipoError(strTipoNormal)) {
            mensaje(QStringLiteral("El tipo de error ") + strTipo.toUpper() + QStringLiteral(" es inválido"),
                    strTitulo);
            return false;
        }
        // Stored in its normal form, so that the counters (which compare
        // loosely) and the serious-error checks (which compare exactly)
        // agree on a type written in small letters or with blanks.
        objDef->strTipo = strTipoNormal;

        if (trap.failed()) continue;
        const QString strClave = QString::number(objDef->lngCodigo);
        if (BFG_COL::booPertenece(strClave, m_colErrores)) {
            mensaje(QStringLiteral("El error con código ") + strClave + QStringLiteral(" ya existe en la tabla de errores ")
                        + m_strTablaErrores.toUpper() + QStringLiteral(" de la base de datos"),
                    strTitulo);
            return false;
        }
        m_colErrores->add(objDef, strClave);
    }
    return !trap.failed();
}

bool clsGestorErrores::booCargarObjetos()
{
    const QString strTitulo = QStringLiteral("Cargar Objetos - Campos");
    StepTrap trap(strTitulo);
    Coleccion colFilas;
    if (!booLeerTabla(*m_dtbBDL, m_strTablaMaestroObjetos, QStringLiteral("maestro "),
                      QStringLiteral("OBJETO, DES_CAS, DES_EUS, ORDEN"), strTitulo, colFilas))
        return false;

    for (int fila = 1; fila <= colFilas.count(); ++fila) {
        auto objDef = std::make_shared<clsDefObjeto>();
        trap.step([&] { objDef->strNombre = columna(colFilas, fila, 1); });
        trap.step([&] { objDef->strDesCas = m_objVariables.strReemplazarVariables(columna(colFilas, fila, 2)); });
        trap.step([&] { objDef->strDesEus = m_objVariables.strReemplazarVariables(columna(colFilas, fila, 3)); });
        trap.step([&] { objDef->lngOrden = common::CLng(columna(colFilas, fila, 4)); });
        objDef->colCampos = colCargarCampos(objDef->strNombre);
        if (!objDef->colCampos) return false;

        if (trap.failed()) continue;
        if (BFG_COL::booPertenece(objDef->strNombre, m_colObjetos)) {
            mensaje(QStringLiteral("El objeto ") + objDef->strNombre + QStringLiteral(" ya existe en la tabla de maestro ")
                        + m_strTablaMaestroObjetos.toUpper() + QStringLiteral(" de la base de datos"),
                    strTitulo);
            return false;
        }
        m_colObjetos->add(objDef, objDef->strNombre);
    }
    return !trap.failed();
}

ColDefCamposPtr clsGestorErrores::colCargarCampos(const QString& strNombreObjeto)
{
    const QString strTitulo = QStringLiteral("Cargar Campos");
    StepTrap trap(strTitulo);
    const QString strObjeto = detail::strNormalizar(strNombreObjeto);
    if (!BFG_BAS::booExisteTabla(*m_dtbBDL, m_strTablaObjetos)) {
        mensaje(QStringLiteral("No existe la tabla de objetos ") + m_strTablaObjetos.toUpper()
                    + QStringLiteral(" en la base de datos"),
                strTitulo);
        return nullptr;
    }
    const QString strCampos = QStringLiteral("SELECT CAMPO, DES_CAS, DES_EUS, ORDEN FROM ")
        + detail::strNombreTablaSQL(m_strTablaObjetos) + QStringLiteral(" WHERE OBJETO = ");
    // The object's name goes in as a bound value; the statement is shown with
    // it written as a literal.
    const QString strSQL = strCampos + QStringLiteral("? COLLATE NOCASE") + kPorOrden;
    const QString strSQLMostrada = strCampos + literal(strObjeto) + kPorOrden;
    Coleccion colFilas;
    if (!BFG_BAS::booBAS_CargarColeccion(*m_dtbBDL, colFilas, strSQL, 0, QString(), false, false,
                                         QVariantList{strObjeto})) {
        mensaje(QStringLiteral("No se ha podido ejecutar la consulta [ ") + strSQLMostrada
                    + QStringLiteral(" ] en la base de datos"),
                strTitulo);
        return nullptr;
    }

    auto colCampos = std::make_shared<ColDefCampos>();
    for (int fila = 1; fila <= colFilas.count(); ++fila) {
        auto objCampo = std::make_shared<clsDefCampo>();
        bool booLeido = trap.step([&] {
            objCampo->strNombre = columna(colFilas, fila, 1);
            objCampo->strDesCas = columna(colFilas, fila, 2);
            objCampo->strDesEus = columna(colFilas, fila, 3);
            objCampo->lngOrden = common::CLng(columna(colFilas, fila, 4));
        });
        if (!booLeido) return nullptr;
        if (BFG_COL::booPertenece(objCampo->strNombre, colCampos)) {
            mensaje(QStringLiteral("El campo ") + objCampo->strNombre + QStringLiteral(" del objeto ") + strObjeto
                        + QStringLiteral(" ya existe en la tabla de objetos ") + m_strTablaObjetos.toUpper()
                        + QStringLiteral(" de la base de datos"),
                    strTitulo);
            return nullptr;
        }
        colCampos->add(objCampo, objCampo->strNombre);
    }
    return colCampos;
}

} // namespace messages
