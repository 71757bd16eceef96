#include "shell/ClsConversionBD.h"

#include "platform/SqlEngine.h"
#include "platform/UiService.h"

#include <QFileInfo>

namespace shell {

namespace {

const char* const kTitulo = "ZKQ";

QString strIdentificador(const QString& nombre) { return platform::sql::Database::quoteIdentifier(nombre); }

} // namespace

bool ClsConversionBD::booAgregarTabla(const QString& p_strTabla, bool p_booTraspasarDatos)
{
    const QString nombre = p_strTabla.trimmed().toUpper();
    if (nombre.isEmpty()) return false;
    for (const Tabla& t : m_colTablas)
        if (t.strNombre == nombre) return false;
    m_colTablas.append({nombre, p_booTraspasarDatos});
    return true;
}

int32_t ClsConversionBD::lngVersionBD(const QString& p_strBD) const
{
    platform::sql::Database dtb;
    if (!QFileInfo(p_strBD).isFile() || !dtb.open(p_strBD, platform::sql::OpenMode::ReadOnly)) {
        platform::msgBox(QStringLiteral("No se encuentra la base de datos: ") + p_strBD, platform::MsgButtons::Ok,
                         platform::MsgIcon::Information, QString::fromUtf8(kTitulo));
        return 0;
    }
    const QVariant v = dtb.scalar(QStringLiteral("SELECT MAX(NUMERO) FROM T_VERSION"));
    return v.isValid() ? static_cast<int32_t>(qRound64(v.toDouble())) : 0;
}

bool ClsConversionBD::booTranspasarDatos(const QString& p_strBD_Origen, const QString& p_strBD_Destino) const
{
    platform::sql::Database dtb;
    if (!QFileInfo(p_strBD_Origen).isFile() || !dtb.open(p_strBD_Destino, platform::sql::OpenMode::Exclusive)) {
        platform::msgBox(QStringLiteral("No se pudo abrir la base de datos: ") + p_strBD_Origen,
                         platform::MsgButtons::Ok, platform::MsgIcon::Information, QString::fromUtf8(kTitulo));
        return false;
    }
    if (!dtb.exec(QStringLiteral("ATTACH DATABASE ? AS origen"), {p_strBD_Origen})) return false;
    platform::sql::Database origen;
    if (!origen.open(p_strBD_Origen, platform::sql::OpenMode::ReadOnly)) return false;

    bool ok = dtb.beginTransaction();
    for (const Tabla& t : m_colTablas) {
        if (!ok) break;
        if (!t.booTraspasarDatos) continue;
        const QString destino = dtb.tableName(t.strNombre);
        const QString fuente = origen.tableName(t.strNombre);
        if (destino.isEmpty() || fuente.isEmpty()) continue;
        const QStringList columnasOrigen = origen.columns(fuente);
        QStringList comunes;
        for (const QString& c : dtb.columns(destino))
            if (columnasOrigen.contains(c, Qt::CaseInsensitive)) comunes << strIdentificador(c);
        if (comunes.isEmpty()) continue;
        const QString lista = comunes.join(QLatin1String(", "));
        ok = dtb.exec(QStringLiteral("DELETE FROM main.") + strIdentificador(destino))
             && dtb.exec(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM origen.%3")
                             .arg(strIdentificador(destino), lista, strIdentificador(fuente)));
    }
    if (ok) ok = dtb.commit();
    if (!ok) {
        const QString motivo = dtb.lastError().message;
        dtb.rollback();
        platform::msgBox(QStringLiteral("No se pudieron traspasar los datos de ") + p_strBD_Origen + QStringLiteral(": ")
                             + motivo,
                         platform::MsgButtons::Ok, platform::MsgIcon::Information, QString::fromUtf8(kTitulo));
    }
    origen.close();
    dtb.exec(QStringLiteral("DETACH DATABASE origen"));
    return ok;
}

} // namespace shell
