/*
 * Checks that the type is ZIP, then picks one of three operations and leaves the archive work to
 * platform::zip. Every refusal passes through one lambda that logs the text and yields false, so a
 * caller reads the reason from the log.
 */
#include "printengine/clsServicioFicherosZip.h"

#include "common/BFG_FIC.h"
#include "platform/ZipArchive.h"
#include "printengine/B_FUN_IMAGEN.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace printengine {

using namespace B_FUN_IMAGEN;

bool clsServicioFicherosZip::booEjecutarServicio(const QString& tipo, const QString& operacion,
                                                 const ColeccionPtr& parametros, ColeccionPtr& log)
{
    const QString procedimiento = QStringLiteral("booEjecutarServicio");
    // A missing collection, a missing key and a blank value all give the empty string, so the
    // operations below do not tell them apart.
    auto parametro = [&](const char* n) {
        const QVariant* v = parametros ? parametros->find(QString::fromLatin1(n)) : nullptr;
        return v ? v->toString().trimmed() : QString();
    };
    // Returns false so that a branch can log and leave in one statement.
    auto error = [&](const QString& t) {
        AgregarLogError(t, procedimiento, log, false);
        return false;
    };
    if (codigo(tipo) != QLatin1String("ZIP")) return error(QStringLiteral("Servicio desconocido: '%1'.").arg(tipo));
    const QString op = codigo(operacion);
    const QString zip = parametro("FIC_ZIP");
    QString motivo;
    if (op == QLatin1String("COMPRIMIR")) {
        if (!platform::zip::createArchive(zip, {parametro("FICHERO")}, QString(), &motivo))
            return error(QStringLiteral("No se pudo comprimir '%1': %2").arg(parametro("FICHERO"), motivo));
        return true;
    }
    if (op == QLatin1String("DESCOMPRIMIR")) {
        // Unpacked aside; only an archive of exactly one file gives it.
        QTemporaryDir aparte(QDir(BFG_FIC::strDirectorioTemporal()).filePath(QStringLiteral("ZKQXXXXXX")));
        // The temporary folder removes itself on every way out of this branch, with whatever was
        // unpacked into it.
        if (!aparte.isValid() || !platform::zip::extractAll(zip, aparte.path(), QString(), &motivo))
            return error(QStringLiteral("No se pudo descomprimir '%1': %2").arg(zip, motivo));
        // Folders are listed as well, so one file beside one folder counts as two, and a lone
        // folder passes the count but fails isFile().
        const QFileInfoList miembros = QDir(aparte.path()).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
        if (miembros.size() != 1 || !miembros.first().isFile())
            return error(QStringLiteral("El archivo '%1' no contiene un único fichero.").arg(zip));
        // FICHERO is first touched here, after the archive has proved to hold one file.
        if (!BFG_FIC::booCopiarFichero(miembros.first().filePath(), parametro("FICHERO")))
            return error(QStringLiteral("No se pudo escribir '%1'.").arg(parametro("FICHERO")));
        return true;
    }
    if (op == QLatin1String("DESCOMPRIMIR_CARPETA")) {
        if (!platform::zip::extractAll(zip, parametro("CARPETA"), QString(), &motivo))
            return error(QStringLiteral("No se pudo descomprimir '%1': %2").arg(zip, motivo));
        return true;
    }
    return error(QStringLiteral("Operación desconocida: '%1'.").arg(operacion));
}

} // namespace printengine
