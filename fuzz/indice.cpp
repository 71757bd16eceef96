// The update index file on any bytes, as the update check fetches it from
// the address the INI names: read and checked. Whatever the file holds,
// a refused index says why, and an accepted one names a version and its
// report in every language the wizard may ask for.

#include "fuzz/FuzzApoyo.h"
#include "platform/RecordingUi.h"
#include "updates/clsActualizacion.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_datos, size_t p_tamano)
{
    platform::ScopedRecordingUi ui;
    const QString ruta = fuzz::escribir(QStringLiteral("ACTUALIZACIONES.TXT"),
                                        QByteArray(reinterpret_cast<const char*>(p_datos), qsizetype(p_tamano)));
    updates::clsActualizacion a;
    if (!a.booCargarArchivoIAV(ruta)) {
        fuzz::exigir(!a.strMensajeError.isEmpty(), "an index refused without a reason");
        return 0;
    }
    fuzz::exigir(!a.strDescripcionVersion().isEmpty(), "an accepted index with no version text");
    for (const char* idioma : {"C", "E", "X"}) a.colInforme(QString::fromLatin1(idioma));
    a.intCompararVersion(1, 0, 0);
    a.lngVersionUnica();
    return 0;
}
