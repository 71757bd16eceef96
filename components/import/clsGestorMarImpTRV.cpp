#include "import/clsGestorMarImpTRV.h"

#include "common/RunTimeError.h"
#include "platform/Profile.h"
#include "platform/SqlEngine.h"
#include "platform/TextCodec.h"
#include "platform/UiService.h"

#include <QStringList>

namespace importacion {

using common::RunTimeError;

namespace {

const char* const kTabla = "MARCAS_IMPORTACION";
const char* const kCampo = "IDENTIFICADOR";

// The same definition as the empty user database's: text of at most 50
// characters (SQLite does not hold a declared size, so the check does).
const char* const kCrearTabla =
    "CREATE TABLE MARCAS_IMPORTACION (\n"
    "  IDENTIFICADOR TEXT NOT NULL PRIMARY KEY CHECK (length(IDENTIFICADOR) <= 50)\n"
    ")";

[[noreturn]] void fallo(const platform::sql::Database& p_Dtb)
{
    throw RunTimeError(common::rterr::DeviceIoError, p_Dtb.lastError().message);
}

// A statement whose refusal by the engine is an answer, not a failure to
// report: true when it ran.
bool booEjecutar(platform::sql::Database& p_Dtb, const QString& p_strSQL, const QVariantList& p_parametros = {})
{
    return p_Dtb.exec(p_strSQL, p_parametros);
}

QString strIdentificador(const QString& p_strIdentificador) { return p_strIdentificador.trimmed().toUpper(); }

// "Begins with" for LIKE: the identifier's own % and _ (and the escape
// character) are literal.
QString strPatronComienzo(const QString& p_strTexto)
{
    QString patron;
    for (const QChar c : p_strTexto) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\')) patron += QLatin1Char('\\');
        patron += c;
    }
    return patron + QLatin1Char('%');
}

} // namespace

bool clsGestorMarImpTRV::booMarcar(const QString& p_strIdentificador, platform::sql::Database& p_Dtb)
{
    const QString id = strIdentificador(p_strIdentificador);
    if (id.isEmpty()) return true;
    bool ok = false;
    common::StepTrap trap(QStringLiteral("booMarcar"));
    trap.step([&] {
        if (!booEjecutar(p_Dtb, QStringLiteral("DELETE FROM MARCAS_IMPORTACION WHERE IDENTIFICADOR = ?"), {id})) return;
        ok = booEjecutar(p_Dtb, QStringLiteral("INSERT INTO MARCAS_IMPORTACION (IDENTIFICADOR) VALUES (?)"), {id});
    });
    return ok && !trap.failed();
}

bool clsGestorMarImpTRV::booDesMarcar(const QString& p_strIdentificador, platform::sql::Database& p_Dtb,
                                      bool p_booTodosLosQueComiencenPor)
{
    const QString id = strIdentificador(p_strIdentificador);
    if (id.isEmpty()) return true;
    bool ok = false;
    common::StepTrap trap(QStringLiteral("booDesMarcar"));
    trap.step([&] {
        ok = p_booTodosLosQueComiencenPor
                 ? booEjecutar(p_Dtb,
                               QStringLiteral("DELETE FROM MARCAS_IMPORTACION WHERE IDENTIFICADOR LIKE ? ESCAPE '\\'"),
                               {strPatronComienzo(id)})
                 : booEjecutar(p_Dtb, QStringLiteral("DELETE FROM MARCAS_IMPORTACION WHERE IDENTIFICADOR = ?"), {id});
    });
    return ok && !trap.failed();
}

bool clsGestorMarImpTRV::booMarcado(const QString& p_strIdentificador, platform::sql::Database& p_Dtb)
{
    const QString id = strIdentificador(p_strIdentificador);
    if (id.isEmpty()) return false;
    bool marcado = false;
    common::StepTrap trap(QStringLiteral("booMarcado"));
    trap.step([&] {
        auto st = p_Dtb.prepare(QStringLiteral("SELECT IDENTIFICADOR FROM MARCAS_IMPORTACION WHERE IDENTIFICADOR = ?"));
        if (!st.isValid() || !st.bind(1, id)) fallo(p_Dtb);
        marcado = st.next();
        if (st.error()) throw RunTimeError(common::rterr::DeviceIoError, st.error().message);
    });
    return marcado && !trap.failed();
}

bool clsGestorMarImpTRV::booComprobarBD(platform::sql::Database& p_Dtb)
{
    bool ok = false;
    common::StepTrap trap(QStringLiteral("booComprobarBD"));
    trap.step([&] {
        // The names as stored, whatever their case or blanks.
        QString tabla;
        bool conCampo = false;
        const QStringList tablas = p_Dtb.tables();
        if (p_Dtb.lastError()) fallo(p_Dtb);
        for (const QString& t : tablas) {
            if (t.trimmed().toUpper() != QLatin1String(kTabla)) continue;
            tabla = t;
            for (const QString& c : p_Dtb.columns(t))
                if (c.trimmed().toUpper() == QLatin1String(kCampo)) conCampo = true;
            break;
        }
        if (!tabla.isEmpty() && conCampo) {
            ok = true;
            return;
        }
        if (!tabla.isEmpty()) {
            if (platform::msgBox(QStringLiteral("Ya existe la tabla '") + QLatin1String(kTabla)
                                     + QStringLiteral("' ¿Desea eliminarla?"),
                                 platform::MsgButtons::YesNo, platform::MsgIcon::Question)
                != platform::MsgResult::Yes)
                return;
            // The name as the schema holds it, quoted: it came from the file.
            QString citado = tabla;
            citado.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            if (!booEjecutar(p_Dtb, QStringLiteral("DROP TABLE \"") + citado + QLatin1Char('"'))) {
                platform::msgBox(QStringLiteral("No se pudo eliminar la tabla existente '") + QLatin1String(kTabla)
                                     + QStringLiteral("'."),
                                 platform::MsgButtons::Ok, platform::MsgIcon::Information);
                return;
            }
        }
        if (!booEjecutar(p_Dtb, QString::fromLatin1(kCrearTabla))) {
            platform::msgBox(QStringLiteral("No se pudo crear la tabla de marcas de importación."), platform::MsgButtons::Ok,
                             platform::MsgIcon::Information);
            return;
        }
        ok = true;
    });
    return ok && !trap.failed();
}

bool clsGestorMarImpTRV::booGenerarFicheroMarcas(platform::sql::Database& p_Dtb, const QString& p_strFicheroMarcas,
                                                 const QString& p_strFicheroParametros)
{
    common::StepTrap trap(QStringLiteral("booGenerarFicheroMarcas"));
    return trap.step([&] {
        auto st = p_Dtb.prepare(
            QStringLiteral("SELECT IDENTIFICADOR FROM MARCAS_IMPORTACION WHERE IDENTIFICADOR IS NOT NULL "
                           "ORDER BY IDENTIFICADOR"));
        if (!st.isValid()) fallo(p_Dtb);
        QStringList lineas;
        while (st.next()) {
            const QString id = strIdentificador(st.value(0).toString());
            if (!id.isEmpty()) lineas << id;
        }
        if (st.error()) throw RunTimeError(common::rterr::DeviceIoError, st.error().message);
        // The identifiers are the user's own stored texts: a write that
        // fails (unwritable file, a character the code page cannot hold)
        // leaves the run without a marks file, never with a partial one.
        if (!platform::writeTextLines(p_strFicheroMarcas, lineas))
            throw RunTimeError(common::rterr::PathFileAccessError, p_strFicheroMarcas);
        if (!platform::profile::writeString(p_strFicheroParametros, QStringLiteral("ZKQ"),
                                            QStringLiteral("FicheroMarcasImportacion"), p_strFicheroMarcas))
            throw RunTimeError(common::rterr::PathFileAccessError, p_strFicheroParametros);
    });
}

} // namespace importacion
