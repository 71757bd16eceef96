#include "printservices/clsGestorMensajes.h"

#include "printservices/ClsGestorErrores.h"

#include "common/BFG_BAS.h"
#include "common/RunTimeError.h"
#include "platform/TextLanguage.h"
#include "platform/UiService.h"

namespace printservices {

using common::ColeccionPtr;
using common::RunTimeError;
namespace rterr = common::rterr;

bool clsGestorMensajes::booCargarMensajes(platform::sql::Database& p_Dtb, const QString& p_strTabla)
{
    common::StepTrap trap(platform::textIn(QStringLiteral("Cargar Tabla"), QStringLiteral("Taula kargatu")));
    m_tabla.Clear();
    m_tabla.strCampoCas(QStringLiteral("DES_CAS"));
    m_tabla.strCampoEus(QStringLiteral("DES_EUS"));
    ColeccionPtr filas;
    trap.step([&] {
        const QString sql = QStringLiteral("SELECT * FROM ") + platform::sql::Database::quoteIdentifier(p_strTabla)
                            + QStringLiteral(" ORDER BY [CODIGO]");
        filas = BFG_BAS::colConsultaDAO(p_Dtb, sql, 0, QString(), false, false, false);
    });
    if (!filas) return false;
    bool correcto = true;
    for (const auto& e : *filas) {
        trap.step([&] {
            const ColeccionPtr fila = e.value.value<ColeccionPtr>();
            const QVariant* tipo = fila ? fila->find(QStringLiteral("TIPO")) : nullptr;
            const QVariant* codigo = fila ? fila->find(QStringLiteral("CODIGO")) : nullptr;
            if (!tipo || !codigo) throw RunTimeError(rterr::InvalidArgument);
            if (!m_tabla.booAgregarMensaje(tipo->toString(), codigo->toString(), fila)) correcto = false;
        });
    }
    return correcto && !trap.failed();
}

QString strMensajeAusente(const QString& p_strTipo, const QString& p_strCodigo)
{
    return platform::textIn(QStringLiteral("No se encuentra el mensaje Tipo: '%1', Código: '%2'"),
                            QStringLiteral("Ez da mezua aurkitu. Mota: '%1', kodea: '%2'"))
        .arg(p_strTipo, p_strCodigo);
}

QString clsGestorMensajes::strMensaje(const QString& p_strCodigo, const QString& p_strTipo, const QString& p_strIdioma)
{
    QString resultado;
    common::StepTrap trap(platform::textIn(QStringLiteral("Obtener Mensaje"), QStringLiteral("Mezua lortu")));
    trap.step([&] {
        const QString codigo = p_strCodigo.toUpper().trimmed();
        const QString tipo = p_strTipo.toUpper().trimmed();
        const QString idioma = p_strIdioma.toUpper().trimmed() == QLatin1String("E") ? QStringLiteral("E")
                                                                                     : QStringLiteral("C");
        const std::optional<QString> texto = m_tabla.strMensaje(tipo, codigo, idioma);
        if (texto) {
            resultado = texto->trimmed();
            return;
        }
        const QString aviso = strMensajeAusente(tipo, codigo);
        if (m_objGestorErrores)
            m_objGestorErrores->booActualizarFicheroErrores(0, QStringLiteral("000"), QStringLiteral("AVI"), aviso,
                                                            QString());
        else
            platform::msgBox(aviso, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                             platform::textIn(QStringLiteral("Mensaje"), QStringLiteral("Mezua")));
    });
    return resultado;
}

} // namespace printservices
