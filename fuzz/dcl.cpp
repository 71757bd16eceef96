// The expander of the compressed parts of a backup, on any bytes, as a
// backup from elsewhere reaches it; and any bytes compressed and expanded
// again come back whole.

#include "fuzz/FuzzApoyo.h"
#include "platform/DclCompression.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_datos, size_t p_tamano)
{
    namespace dcl = platform::dcl;
    const QByteArray entrada(reinterpret_cast<const char*>(p_datos), qsizetype(p_tamano));
    QByteArray expandido;
    dcl::explode(entrada, expandido);

    for (const unsigned tipo : {dcl::kTypeBinary, dcl::kTypeAscii}) {
        QByteArray comprimido, vuelta;
        fuzz::exigir(dcl::implode(entrada, comprimido, tipo, 4096) == dcl::kOk, "cannot compress");
        fuzz::exigir(dcl::explode(comprimido, vuelta) == dcl::kOk && vuelta == entrada, "a round trip that changes the bytes");
    }
    return 0;
}
