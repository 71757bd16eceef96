#include "updates/clsActualizacion.h"

#include "common/BFG_FIC.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "platform/TextCodec.h"
#include "platform/UiService.h"

#include <QRegularExpression>

#include <tuple>

namespace updates {

namespace {

// The number the value begins with (leading blanks skipped), rounded; 0
// without one; out of range is a failure of the load.
int32_t lngNumero(const QString& p_strValor)
{
    static const QRegularExpression numero(QStringLiteral("^[ \\t]*([+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?)"));
    const QRegularExpressionMatch m = numero.match(p_strValor);
    if (!m.hasMatch()) return 0;
    try {
        return common::CLng(m.captured(1).toDouble());
    } catch (const common::ConversionError&) {
        throw common::RunTimeError(common::rterr::Overflow);
    }
}

bool booCabecera(const QString& p_strLinea)
{
    return !p_strLinea.isEmpty() && p_strLinea.startsWith(QLatin1Char('[')) && p_strLinea.endsWith(QLatin1Char(']'));
}

} // namespace

int32_t lngVersionUnica(int32_t p_lngMajor, int32_t p_lngMinor, int32_t p_lngRevision)
{
    const int64_t v = int64_t(p_lngMajor) * 10000 + int64_t(p_lngMinor) * 100 + int64_t(p_lngRevision);
    return v > INT32_MAX || v < INT32_MIN ? 0 : int32_t(v);
}

bool clsActualizacion::booCargarArchivoIAV(const QString& p_strArchivo)
{
    m_colInformes.clear();
    if (!BFG_FIC::booExisteFichero(p_strArchivo)) {
        platform::msgBox(QStringLiteral("No se encuentra el archivo '") + p_strArchivo + QStringLiteral("'."),
                         platform::MsgButtons::Ok, platform::MsgIcon::Information);
        return false;
    }
    try {
        QStringList lineas;
        if (!platform::readTextLines(p_strArchivo, lineas))
            throw common::RunTimeError(common::rterr::DeviceIoError, p_strArchivo);
        QString seccion;
        int informe = -1;  // the current report, or none
        for (const QString& linea : lineas) {
            if (booCabecera(linea)) {
                seccion = linea.trimmed().toUpper();
                informe = -1;
                if (seccion.startsWith(QLatin1String("[INF/"))) {
                    const QString idioma = seccion.mid(5, 1);
                    for (const auto& [codigo, texto] : std::as_const(m_colInformes))
                        if (codigo == idioma) throw common::RunTimeError(common::rterr::DuplicateKey);
                    m_colInformes.append({idioma, {}});
                    informe = int(m_colInformes.size()) - 1;
                }
            } else if (informe >= 0) {
                m_colInformes[informe].second.append(linea);
            } else if (seccion == QLatin1String("[CURRENT VERSION]")) {
                const qsizetype igual = linea.indexOf(QLatin1Char('='));
                if (igual <= 0) continue;
                const QString clave = linea.left(igual).trimmed().toUpper();
                const QString valor = linea.mid(igual + 1);
                if (clave == QLatin1String("CHECK")) strCheck = valor;
                else if (clave == QLatin1String("APPMAJOR")) lngAppMajor = lngNumero(valor);
                else if (clave == QLatin1String("APPMINOR")) lngAppMinor = lngNumero(valor);
                else if (clave == QLatin1String("APPREVISION")) lngAppRevision = lngNumero(valor);
                else if (clave == QLatin1String("FILE")) strFile = valor.trimmed();
                else if (clave == QLatin1String("SIZE")) lngSize = lngNumero(valor);
                else if (clave == QLatin1String("CONTROL")) strControl = valor;
                else if (clave == QLatin1String("DATE")) strDate = valor;
            }
        }
    } catch (...) {
        strMensajeError = QStringLiteral("Error de Ejecución: ") + common::errorTextOf(std::current_exception());
        return false;
    }
    if (strCheck != QLatin1String(kCheckIndice)) {
        strMensajeError = QStringLiteral("Check incorrecto : '") + strCheck + QStringLiteral(" '.");
        return false;
    }
    if (m_colInformes.size() < 2) {
        strMensajeError = QStringLiteral("Número de informes incorrecto: '") + QString::number(m_colInformes.size())
                          + QStringLiteral("'.");
        return false;
    }
    if (lngAppMajor == 0 && lngAppMinor == 0) {
        strMensajeError = QStringLiteral("Versión incorrecta: %1.%2.%3").arg(lngAppMajor).arg(lngAppMinor).arg(lngAppRevision);
        return false;
    }
    if (strDate.isEmpty()) {
        strMensajeError = QStringLiteral("No se pudo recuperar el campo fecha.");
        return false;
    }
    return true;
}

QStringList clsActualizacion::colInforme(const QString& p_strIdioma) const
{
    const QString idioma = p_strIdioma.trimmed().toUpper();
    for (const auto& [codigo, lineas] : m_colInformes)
        if (codigo == idioma) return lineas;
    if (p_strIdioma != QLatin1String("C")) return colInforme(QStringLiteral("C"));
    return m_colInformes.isEmpty() ? QStringList() : m_colInformes.first().second;
}

QString clsActualizacion::strDescripcionVersion_Numero() const
{
    QString v = QString::number(lngAppMajor) + QLatin1Char('.') + QString::number(lngAppMinor);
    if (lngAppRevision != 0) v += QLatin1Char('.') + QString::number(lngAppRevision);
    return v;
}

QString clsActualizacion::strDescripcionVersion() const
{
    return QStringLiteral("v") + strDescripcionVersion_Numero() + QLatin1Char(' ') + strDate;
}

int32_t clsActualizacion::lngVersionUnica() const { return updates::lngVersionUnica(lngAppMajor, lngAppMinor, lngAppRevision); }

int clsActualizacion::intCompararVersion(int32_t p_lngMajor, int32_t p_lngMinor, int32_t p_lngRevision) const
{
    // Major, then minor, then revision.
    const auto esta = std::tie(lngAppMajor, lngAppMinor, lngAppRevision);
    const auto otra = std::tie(p_lngMajor, p_lngMinor, p_lngRevision);
    return esta < otra ? -1 : (otra < esta ? 1 : 0);
}

} // namespace updates
