#include "printengine/clsConversorPartidas.h"

#include "common/RunTimeError.h"

#include <initializer_list>

namespace printengine {

namespace {
constexpr int32_t kCualquiera = -1;  // the any-sequence rows
} // namespace

QString clsConversorPartidas::strClaveConversion(int32_t partida, int32_t secuencia)
{
    return secuencia >= 0 ? QStringLiteral("K_%1_%2").arg(partida).arg(secuencia) : QStringLiteral("K_%1_K").arg(partida);
}

void clsConversorPartidas::AgregarConversion(const Fila& fila)
{
    auto f = std::make_shared<const Fila>(fila);
    const QString claveZ = strClaveConversion(f->NP_ZELVORA, f->NS_ZELVORA);
    const QString claveC = strClaveConversion(f->NP_COMUN, f->NS_COMUN);
    // A clashing key is reported and the row still goes to the other index.
    auto agregar = [](QHash<QString, std::shared_ptr<const Fila>>& indice, const QString& clave,
                      const std::shared_ptr<const Fila>& fila) {
        if (indice.contains(clave)) {
            common::msgBoxUntitled(common::runTimeErrorText(common::rterr::DuplicateKey), platform::MsgButtons::Ok,
                                   platform::MsgIcon::Information);
            return;
        }
        indice.insert(clave, fila);
    };
    agregar(m_colConversionesZelvora, claveZ, f);
    agregar(m_colConversionesComun, claveC, f);
    m_filas.push_back(f);
}

void clsConversorPartidas::AgregarConversiones(const QString& p_strModelo)
{
    const bool anexos = m_familia == FamiliaMotor::DocumentosAnexos;
    // A plain row: own box and sequence to common box and sequence.
    auto fila = [this](int32_t npz, int32_t nsz, int32_t npc, int32_t nsc) {
        AgregarConversion({npz, nsz, QString(), npc, nsc, QString(), QString(), true, false, false});
    };
    // A box of any sequence whose value must be a whole number in the common
    // format, vec standing in for one that is not.
    auto entera = [this](int32_t n, const char* vec) {
        AgregarConversion({n, kCualquiera, QStringLiteral("TX"), n, kCualquiera, QStringLiteral("ENT"),
                           QString::fromLatin1(vec), true, false, false});
    };

    if (p_strModelo == QLatin1String("220")) {
        entera(2002, "99");
        QList<int32_t> tabla{2025, 2031, 2026, 2027, 2028, 2033, 2029};
        if (anexos) tabla.removeAll(2033);
        for (int32_t s = 2; s <= 17; ++s)
            for (int32_t c : tabla) fila(c, s, c, s - 2);
        // The first row of the table goes to boxes of its own, once.
        const QList<std::pair<int32_t, int32_t>> unicas{{2025, 2020}, {2031, 2030}, {2026, 2021}, {2027, 2022},
                                                         {2028, 2023}, {2033, 2032}, {2029, 2024}};
        for (const auto& [z, c] : unicas) {
            if (anexos && z == 2033) continue;
            AgregarConversion({z, 1, QString(), c, kCualquiera, QString(), QString(), true, true, z == 2029});
        }
        fila(1719, 0, 1719, 1);
        fila(1710, 0, 1710, 1);
        fila(-1710, 0, 1710, 2);
        fila(-1711, 0, 1710, 3);
        for (int32_t s = 1; s <= 100; ++s)
            for (int32_t k = 0; k <= 5; ++k) fila(10138 + k, s, 2800 + k, s);
        QList<int32_t> ceros{6020, 6120, 6220, 6320, 6420, 6160, 6180};
        if (anexos) ceros = ceros.mid(0, 5);
        for (int32_t n : ceros) entera(n, "0000");
    } else {
        for (int32_t n = 1800; n <= (anexos ? 1813 : 1810); ++n) fila(n, 1, n, 0);
        // The reinvestment table: six boxes a year, the first (year label)
        // and the fourth (coefficient) being generated, not printed.
        auto reinversion = [this](int32_t desde, int32_t hasta) {
            for (int32_t n = desde; n <= hasta; ++n) {
                const int32_t posicion = (n - desde) % 6;
                AgregarConversion(
                    {n, 1, QString(), n, 0, QString(), QString(), posicion != 0 && posicion != 3, false, false});
            }
        };
        reinversion(1814, 1999);
        if (!anexos) reinversion(2016, 2021);
        for (int32_t n = 2000; n <= 2011; ++n) fila(n, 1, n, 0);
        fila(-5249, kCualquiera, 6605, kCualquiera);
        entera(3576, "99");
        entera(3573, "99");
        fila(-2308, 0, 1710, 1);
        fila(-2309, 0, 1710, 2);
        fila(-2310, 0, 1710, 3);
        if (!anexos) {
            entera(2375, "0000");
            entera(6478, "0000");
        }
    }

    for (int32_t n = 1700; n <= 1707; ++n) fila(n, 0, n, 1);
    for (int32_t n = 2320; n <= 2324; ++n) fila(n, 0, n, 1);
    for (int32_t k = 0; k <= 44; ++k) fila(9800 + k, 0, 2320 + k % 5, 2 + k / 5);
    for (int32_t s = 1; s <= 5; ++s) fila(-6200, s, 2454, s);
    for (int32_t s = 1; s <= 5; ++s) fila(-6202, s, 2459, s);
    for (int32_t n : {4004, 4014, 4023, 4035, 2715, 2716, 6000, 6100, 6200, 6300, 6400, 7502, 7514, 7524}) {
        if (anexos && (n == 2715 || n == 2716 || n >= 7500)) continue;
        entera(n, "0000");
    }
    booAgregada = true;
}

void clsConversorPartidas::ConversionZelvora_Comun(int32_t p_lngNumParZelvora, int32_t p_lngNumSecZelvora,
                                                   int32_t& p_lngNumParComun, int32_t& p_lngNumSecComun,
                                                   QString& p_strTipoComun, QString& p_strVecComun)
{
    p_lngNumParComun = p_lngNumParZelvora;
    p_lngNumSecComun = p_lngNumSecZelvora;
    if (const auto f = m_colConversionesZelvora.value(strClaveConversion(p_lngNumParZelvora, p_lngNumSecZelvora))) {
        if (f->CONVERSION_UNICA) {
            if (m_booConversionUnicaRealizada) return;
            if (f->ULTIMO_INDICADOR) m_booConversionUnicaRealizada = true;
        }
        p_lngNumParComun = f->NP_COMUN;
        p_lngNumSecComun = f->NS_COMUN;
        p_strTipoComun = f->TP_COMUN;
        p_strVecComun = f->VEC_COMUN;
        return;
    }
    if (const auto f = m_colConversionesZelvora.value(strClaveConversion(p_lngNumParZelvora, kCualquiera))) {
        p_lngNumParComun = f->NP_COMUN;
        p_strTipoComun = f->TP_COMUN;
        p_strVecComun = f->VEC_COMUN;
    }
}

void clsConversorPartidas::ConversionComun_Zelvora(int32_t p_lngNumParComun, int32_t p_lngNumSecComun,
                                                   int32_t& p_lngNumParZelvora, int32_t& p_lngNumSecZelvora,
                                                   QString& p_strTipoZelvora, bool& p_booGenerable)
{
    p_booGenerable = true;
    p_lngNumParZelvora = p_lngNumParComun;
    p_lngNumSecZelvora = p_lngNumSecComun;
    if (const auto f = m_colConversionesComun.value(strClaveConversion(p_lngNumParComun, p_lngNumSecComun))) {
        p_lngNumParZelvora = f->NP_ZELVORA;
        p_lngNumSecZelvora = f->NS_ZELVORA;
        p_booGenerable = f->GENERABLE_ZELVORA;
        p_strTipoZelvora = f->TP_ZELVORA;
    } else if (const auto g = m_colConversionesComun.value(strClaveConversion(p_lngNumParComun, kCualquiera))) {
        p_lngNumParZelvora = g->NP_ZELVORA;
        p_booGenerable = g->GENERABLE_ZELVORA;
        p_strTipoZelvora = g->TP_ZELVORA;
    }
}

} // namespace printengine
