#include "messages/clsGestorMensajes.h"

#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "messages/BaseDefiniciones.h"

namespace messages {

namespace {

using common::RunTimeError;
using common::StepTrap;
using common::trimBlanks;
using platform::sql::Database;
using platform::sql::Statement;

constexpr int kObjetoNoEstablecido = 91;
constexpr int kUsoNoValidoNull = 94;
constexpr int kElementoNoEncontrado = 3265;
constexpr int kErrorMotor = 3000;

// The value of a named column of the current row; a missing column or a
// Null fails the way reading it did in the original engine.
QVariant valorColumna(const Statement& st, const QString& strColumna)
{
    const int ndx = st.columnIndex(trimBlanks(strColumna));
    if (ndx < 0)
        throw RunTimeError(kElementoNoEncontrado, QStringLiteral("No se encontró el elemento '") + strColumna
                                                      + QStringLiteral("' en esta colección."));
    if (st.isNull(ndx)) throw RunTimeError(kUsoNoValidoNull, QStringLiteral("Uso no válido de Null"));
    return st.value(ndx);
}

QString textoColumna(const Statement& st, const QString& strColumna)
{
    const QVariant valor = valorColumna(st, strColumna);
    if (valor.typeId() == QMetaType::QByteArray) return QString::fromUtf8(valor.toByteArray());
    return valor.toString();
}

// Prepares "SELECT * FROM table WHERE group = ? [AND code = ?]" with the
// names checked against the schema and the values bound.
Statement abrirConsulta(Database& db, const QString& strTabla, const QString& strCampoObjeto,
                        const QString& strGrupo, const QString* strCampoCodigo = nullptr, int32_t lngCodigo = 0)
{
    if (!db.isOpen()) throw RunTimeError(kObjetoNoEstablecido);
    const QString tabla = detail::strTablaExistente(db, strTabla);
    const QString columnaGrupo = detail::strColumnaExistente(db, tabla, strCampoObjeto);
    QString sql = QStringLiteral("SELECT * FROM ") + Database::quoteIdentifier(tabla) + QStringLiteral(" WHERE ")
        + Database::quoteIdentifier(columnaGrupo) + QStringLiteral(" = ? COLLATE NOCASE");
    if (strCampoCodigo) {
        const QString columnaCodigo = detail::strColumnaExistente(db, tabla, *strCampoCodigo);
        sql += QStringLiteral(" AND ") + Database::quoteIdentifier(columnaCodigo) + QStringLiteral(" = ?");
    }
    Statement st = db.prepare(sql);
    if (!st.isValid()) throw RunTimeError(kErrorMotor, detail::strDescripcionMotor(db.lastError()));
    st.bind(1, strGrupo);
    if (strCampoCodigo) st.bind(2, qint64(lngCodigo));
    return st;
}

} // namespace

clsGestorMensajes::clsGestorMensajes()
    : m_strCampoCas(QStringLiteral("TXT_CAS")),
      m_strCampoEus(QStringLiteral("TXT_EUS")),
      m_strCampoObjeto(QStringLiteral("OBJETO")),
      m_strCampoCodigo(QStringLiteral("CODIGO")),
      m_strTabla(QStringLiteral("MENSAJES")),
      m_objVariables(std::make_unique<common::clsGestorVariables>())
{
}

clsGestorMensajes::~clsGestorMensajes()
{
    CerrarBaseDatos();
}

bool clsGestorMensajes::booInicializar(const QString& p_strBaseDatos, const QString& p_strTablaGlobal,
                                       const QString& p_strTablaLocal, int32_t p_lngEjercicio)
{
    StepTrap trap(QStringLiteral("Inicializar gestor Mensajes"));
    bool booFallo = false;
    const QString strGlobal = detail::strNormalizar(p_strTablaGlobal);
    const QString strLocal = detail::strNormalizar(p_strTablaLocal);

    trap.step([&] {
        if (p_lngEjercicio > 0) {
            m_objVariables = std::make_unique<common::clsGestorVariables>();
            m_objVariables->booAgregarVariable(QStringLiteral("EJERCICIO"), QString::number(p_lngEjercicio));
        }
    });
    if (!booConectarBaseDatos(p_strBaseDatos)) booFallo = true;
    if (!booFallo && !booCargarTabla(strGlobal, m_objTablaGlobal)) booFallo = true;
    if (!booFallo && !booCargarTabla(strLocal, m_objTablaLocal)) booFallo = true;
    if (!booFallo) {
        while (m_colInmediatos.count() > 0) m_colInmediatos.remove(1);
    }
    return !booFallo && !trap.failed();
}

bool clsGestorMensajes::booCargarTablaMensajes(const QString& p_strNombre)
{
    const QString strNombre = detail::strNormalizar(p_strNombre);
    if (strNombre.isEmpty()) return false;
    if (strNombre == m_objTablaLocal.strNombre()) return true;
    return booCargarTabla(strNombre, m_objTablaLocal);
}

QString clsGestorMensajes::strMensaje(const QString& p_strObjeto, int32_t p_lngCodigo, const QString& p_strIdioma)
{
    StepTrap trap(QStringLiteral("Obtener Mensaje"));
    QString strTexto;
    trap.step([&] {
        const QString strObjeto = detail::strNormalizar(p_strObjeto);
        QString strIdioma = detail::strNormalizar(p_strIdioma);
        if (strIdioma != QLatin1String("E")) strIdioma = QStringLiteral("C");
        if (strObjeto == m_objTablaGlobal.strNombre())
            strTexto = m_objTablaGlobal.strMensaje(p_lngCodigo, strIdioma);
        else if (strObjeto == m_objTablaLocal.strNombre())
            strTexto = m_objTablaLocal.strMensaje(p_lngCodigo, strIdioma);
        else
            strTexto = strMensajeInmediato(strObjeto, p_lngCodigo, strIdioma);
    });
    return trimBlanks(strTexto);
}

QString clsGestorMensajes::strMensajeInmediato(const QString& p_strObjeto, int32_t p_lngCodigo,
                                               const QString& p_strIdioma)
{
    StepTrap trap(QStringLiteral("Mensaje Inmediato"));
    const QString strObjeto = detail::strNormalizar(p_strObjeto);
    const QString strIdioma = detail::strNormalizar(p_strIdioma);
    const QString strClave = strClaveInmediato(strObjeto, p_lngCodigo, strIdioma);

    const QString strCacheado = strBuscarInmediato(strClave);
    if (!strCacheado.isEmpty()) return trimBlanks(strCacheado);

    QString strTexto;
    const bool booLeido = trap.step([&] {
        Statement st = abrirConsulta(m_dtbMensajes, m_strTabla, m_strCampoObjeto, strObjeto, &m_strCampoCodigo,
                                     p_lngCodigo);
        if (st.next()) {
            const QString& strColumna = strIdioma == QLatin1String("E") ? m_strCampoEus : m_strCampoCas;
            strTexto = m_objVariables->strReemplazarVariables(textoColumna(st, strColumna));
        } else if (st.error()) {
            throw RunTimeError(kErrorMotor, detail::strDescripcionMotor(st.error()));
        }
    });
    if (!booLeido) return QString();
    if (!strTexto.isEmpty()) GuardarInmediato(strClave, strTexto);
    return trimBlanks(strTexto);
}

void clsGestorMensajes::CerrarBaseDatos()
{
    m_dtbMensajes.close();
}

bool clsGestorMensajes::booConectarBaseDatos(const QString& strBaseDatos)
{
    CerrarBaseDatos();
    StepTrap trap(QStringLiteral("Conectar Servidor de Mensajes"));
    trap.step([&] {
        if (!m_dtbMensajes.open(strBaseDatos, platform::sql::OpenMode::ReadOnly))
            throw RunTimeError(kErrorMotor, detail::strDescripcionMotor(m_dtbMensajes.lastError(), strBaseDatos));
    });
    return !trap.failed();
}

bool clsGestorMensajes::booCargarTabla(const QString& strGrupo, clsTablaMensajes& objTabla)
{
    StepTrap trap(QStringLiteral("Cargar Tabla"));
    const QString strNombre = detail::strNormalizar(strGrupo);
    objTabla.Inicializar();
    objTabla.setStrNombre(strNombre);

    Statement st;
    if (!trap.step([&] { st = abrirConsulta(m_dtbMensajes, m_strTabla, m_strCampoObjeto, strNombre); }))
        return false;

    bool booFallo = false;
    for (;;) {
        bool booHayFila = false;
        trap.step([&] {
            booHayFila = st.next();
            if (!booHayFila && st.error()) throw RunTimeError(kErrorMotor, detail::strDescripcionMotor(st.error()));
        });
        if (!booHayFila) break;
        // A row that cannot be read is reported and skipped; the others load.
        trap.step([&] {
            const int32_t lngCodigo = common::CLng(valorColumna(st, m_strCampoCodigo));
            const QString strCas = m_objVariables->strReemplazarVariables(textoColumna(st, m_strCampoCas));
            const QString strEus = m_objVariables->strReemplazarVariables(textoColumna(st, m_strCampoEus));
            if (!objTabla.booAgregarMensaje(lngCodigo, strCas, strEus)) booFallo = true;
        });
    }
    return !booFallo && !trap.failed();
}

QString clsGestorMensajes::strClaveInmediato(const QString& strObjeto, int32_t lngCodigo,
                                             const QString& strIdioma) const
{
    return detail::strNormalizar(detail::strNormalizar(strObjeto) + QLatin1Char('_')
                                 + detail::strCodigoSeisDigitos(lngCodigo) + QLatin1Char('_')
                                 + detail::strNormalizar(strIdioma));
}

QString clsGestorMensajes::strBuscarInmediato(const QString& strClave) const
{
    const QString* strTexto = m_colInmediatos.find(strClave);
    return strTexto ? *strTexto : QString();
}

void clsGestorMensajes::GuardarInmediato(const QString& strClave, const QString& strTexto)
{
    // First in, first out: a text read again from the cache keeps its place.
    if (m_colInmediatos.count() == kMaxInmediatos) m_colInmediatos.remove(1);
    m_colInmediatos.add(trimBlanks(strTexto), strClave);
}

} // namespace messages
