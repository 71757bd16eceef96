#include "common/OrdenTextos.h"

#include <algorithm>

namespace common {

namespace {

// The first eight UTF-16 code units of a text, in two numbers that compare
// as the units do (a text that ends sooner is padded with zeros, below any
// character): most comparisons of a sort are decided there, without reading
// the texts themselves, which lie all over the memory.
struct Prefijo {
    quint64 a = 0, b = 0;
    explicit Prefijo(const QString& t)
    {
        const qsizetype n = std::min<qsizetype>(t.size(), 8);
        for (qsizetype i = 0; i < n; ++i) (i < 4 ? a : b) |= quint64(t.at(i).unicode()) << (16 * (3 - i % 4));
    }
};

// Below zero, x before y; above, y before x.
int comparar(const Prefijo& px, const Prefijo& py, const QString& tx, const QString& ty)
{
    if (px.a != py.a) return px.a < py.a ? -1 : 1;
    if (px.b != py.b) return px.b < py.b ? -1 : 1;
    return tx.compare(ty);
}

} // namespace

std::vector<int> ordenPorTextos(int p_n, const std::function<const QString&(int)>& p_texto, bool p_descendente,
                                const std::function<const QString&(int)>& p_desempate, bool p_desempateDescendente)
{
    if (p_n < 2) return {};
    struct Fila {
        Prefijo prefijo;
        Prefijo desempate;
        const QString* texto;
        const QString* textoDesempate;
        int antes;
    };
    static const QString vacio;
    const bool conDesempate = bool(p_desempate);
    std::vector<Fila> filas;
    filas.reserve(size_t(p_n));
    for (int i = 0; i < p_n; ++i) {
        const QString& t = p_texto(i);
        const QString& d = conDesempate ? p_desempate(i) : vacio;
        filas.push_back({Prefijo(t), Prefijo(d), &t, &d, i});
    }
    const auto menor = [&](const Fila& x, const Fila& y) {
        const int c = comparar(x.prefijo, y.prefijo, *x.texto, *y.texto);
        if (c != 0) return p_descendente ? c > 0 : c < 0;
        if (!conDesempate) return false;
        const int d = comparar(x.desempate, y.desempate, *x.textoDesempate, *y.textoDesempate);
        return p_desempateDescendente ? d > 0 : d < 0;
    };
    bool enOrden = true;
    for (int i = 1; i < p_n && enOrden; ++i) enOrden = !menor(filas[size_t(i)], filas[size_t(i - 1)]);
    if (enOrden) return {};
    std::stable_sort(filas.begin(), filas.end(), menor);
    std::vector<int> orden;
    orden.reserve(size_t(p_n));
    for (const Fila& f : filas) orden.push_back(f.antes);
    return orden;
}

} // namespace common
