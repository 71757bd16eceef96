#pragma once
// Letters for the code-page refusal tests of every data file: the euro sign
// is in the single-byte page, the others are not.

#include <QString>
#include <array>

namespace pruebas {

struct CasoPaginaCodigos {
    const char* nombre;
    QString letra;
    bool escrito;
};

inline const std::array<CasoPaginaCodigos, 4>& casosPaginaCodigos()
{
    static const std::array<CasoPaginaCodigos, 4> casos{{
        {"euro", QString::fromUtf8("€"), true},
        {"omega", QString::fromUtf8("Ω"), false},
        {"emoji", QString::fromUtf8("😀"), false},
        {"letra china", QString::fromUtf8("中"), false},
    }};
    return casos;
}

} // namespace pruebas
