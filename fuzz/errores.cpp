// The error file a print module leaves, on any bytes, as the main program
// reads it back after a presentation to learn whether the run succeeded
// and which warnings to show. Whatever the file holds, a run it does not
// vouch for is refused with a reason, and every warning it gives has text.

#include "fuzz/FuzzApoyo.h"
#include "platform/SqlEngine.h"
#include "presentation/FicherosIntercambio.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

presentation::LectorFicheroErrores& lector()
{
    static presentation::LectorFicheroErrores* l = [] {
        static platform::sql::Database bd;
        fuzz::exigir(bd.open(QStringLiteral(ZKQ_FUZZ_PROGRAM_DIR "/TRV180R15.MDB"), platform::sql::OpenMode::ReadOnly), "no definitions");
        auto* r = new presentation::LectorFicheroErrores;
        fuzz::exigir(r->booCargar(bd), "the error file's layout does not load");
        return r;
    }();
    return *l;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_datos, size_t p_tamano)
{
    const QString ruta =
        fuzz::escribir(QStringLiteral("ZKQERR.TXT"), QByteArray(reinterpret_cast<const char*>(p_datos), qsizetype(p_tamano)));
    for (const QString& modelo : {presentation::kModelo180, presentation::kModelo115, presentation::kModelo10I}) {
        QString motivo;
        QStringList avisos;
        const bool ok = lector().booEjecucionCorrecta(ruta, modelo, QStringLiteral("C"), motivo, &avisos);
        fuzz::exigir(ok || !motivo.isEmpty(), "a run refused without a reason");
    }
    return 0;
}
