#include "import/clsGestorMarImpTRV.h"

#include "common/RunTimeError.h"
#include "platform/Profile.h"
#include "platform/SqlEngine.h"
#include "platform/TextCodec.h"

#include <QStringList>

namespace importacion {

using common::RunTimeError;

namespace {

[[noreturn]] void fallo(const platform::sql::Database& p_Dtb)
{
    throw RunTimeError(common::rterr::DeviceIoError, p_Dtb.lastError().message);
}

} // namespace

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
        while (st.next()) lineas << st.value(0).toString().trimmed().toUpper();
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

bool clsGestorMarImpTRV::booMarcar(const QString& p_strIdentificador, platform::sql::Database& p_Dtb)
{
    const QString id = p_strIdentificador.trimmed().toUpper();
    if (id.isEmpty()) return true;
    common::StepTrap trap(QStringLiteral("booMarcar"));
    return trap.step([&] {
        if (!p_Dtb.exec(QStringLiteral("DELETE FROM MARCAS_IMPORTACION WHERE IDENTIFICADOR = ?"), {id})) fallo(p_Dtb);
        if (!p_Dtb.exec(QStringLiteral("INSERT INTO MARCAS_IMPORTACION (IDENTIFICADOR) VALUES (?)"), {id}))
            fallo(p_Dtb);
    });
}

} // namespace importacion
