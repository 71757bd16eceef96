// The lean reference of the take-apart benchmark: the same 250-character
// records cut into their field texts by a plain QString loop over the
// field positions (worked out before timing starts), into storage reused
// from record to record. "Por objeto" keeps every field of the record and
// of the table's three rows, after checking the record type as the
// identification does; "por contador" keeps the fields with a counter.

#include <QString>
#include <QStringList>
#include <array>
#include <benchmark/benchmark.h>
#include <vector>

// The records of formats_bench.cpp.
const QStringList& registrosBanco();

namespace {

constexpr int kRegistros = 100000;

struct Tramo {
    int inicio, longitud;
};

// Real lengths, markers included, in the record's order: the fields before
// the table, its three rows of three fields, the fields after it.
const std::array<int, 16> kAntes = {3, 9, 40, 4, 2, 1, 13, 13, 6, 13, 10, 5, 4, 2, 8, 30};
const std::array<int, 3> kFila = {2, 11, 1};
const std::array<int, 3> kDespues = {20, 15, 10};

struct Posiciones {
    std::vector<Tramo> campos;  // outside the table
    std::vector<Tramo> tabla;   // 3 rows x 3 fields
    std::vector<Tramo> contador;  // fields with a counter
    Posiciones()
    {
        int p = 0;
        for (int l : kAntes) campos.push_back({p, l}), p += l;
        for (int r = 0; r < 3; ++r)
            for (int l : kFila) tabla.push_back({p, l}), p += l;
        for (int l : kDespues) campos.push_back({p, l}), p += l;
        // Counters: every field before the table but the record type, the
        // observations and the total.
        for (size_t i = 1; i < kAntes.size(); ++i) contador.push_back(campos[i]);
        contador.push_back(campos[16]);
        contador.push_back(campos[17]);
    }
};

const Posiciones& posiciones()
{
    static const Posiciones p;
    return p;
}

bool esR01(const QString& r)
{
    QStringView tipo = QStringView(r).left(3).trimmed();
    return tipo == u"R01";
}

void Lean_DescomponerMAO(benchmark::State& state)
{
    const QStringList& lista = registrosBanco();
    const Posiciones& pos = posiciones();
    std::vector<QString> objeto(pos.campos.size()), filas(pos.tabla.size());
    for (auto _ : state) {
        for (int i = 0; i < kRegistros; ++i) {
            const QString& r = lista[i % lista.size()];
            if (!esR01(r)) state.SkipWithError("sin formato");
            for (size_t c = 0; c < pos.campos.size(); ++c) objeto[c] = r.mid(pos.campos[c].inicio, pos.campos[c].longitud);
            for (size_t c = 0; c < pos.tabla.size(); ++c) filas[c] = r.mid(pos.tabla[c].inicio, pos.tabla[c].longitud);
            benchmark::DoNotOptimize(objeto.data());
            benchmark::DoNotOptimize(filas.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kRegistros);
}
BENCHMARK(Lean_DescomponerMAO)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void Lean_DescomponerMAC(benchmark::State& state)
{
    const QStringList& lista = registrosBanco();
    const Posiciones& pos = posiciones();
    std::vector<QString> maestro(pos.contador.size());
    for (auto _ : state) {
        for (int i = 0; i < kRegistros; ++i) {
            const QString& r = lista[i % lista.size()];
            for (size_t c = 0; c < pos.contador.size(); ++c)
                maestro[c] = r.mid(pos.contador[c].inicio, pos.contador[c].longitud);
            benchmark::DoNotOptimize(maestro.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kRegistros);
}
BENCHMARK(Lean_DescomponerMAC)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
