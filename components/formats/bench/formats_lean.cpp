// The lean reference of the take-apart benchmark: the same recipient
// records cut into their field texts by a plain QString loop over the
// field positions (worked out before timing starts from the shipped
// layout's lengths, read with one bare query), into storage reused from
// record to record. "Por objeto" keeps every field of the record after
// checking the record type as the identification does; "por contador"
// keeps the fields with a counter.

#include "platform/SqlEngine.h"
#include "platform/testsupport/BenchHumo.h"
#include "platform/testsupport/DatosGenerados.h"

#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <vector>

// The records of formats_bench.cpp.
const QStringList& registrosBanco();

namespace {

const int kRegistros = testsupport::tamanoBench(100000, 1000);

struct Tramo {
    int inicio, longitud;
};

struct Posiciones {
    std::vector<Tramo> campos;    // every field
    std::vector<Tramo> contador;  // fields with a counter
    Posiciones()
    {
        platform::sql::Database db;
        if (!db.open(QStringLiteral(ZKQ_BUILD_PROGRAM_DIR "/TRV180R15.MDB"), platform::sql::OpenMode::ReadOnly))
            testsupport::salir("cannot open the definitions");
        auto st = db.prepare(QStringLiteral(
            "SELECT LONGITUD, CONTADOR FROM MI_FORMATO_ENTRADA WHERE TIPO_REG = '2' ORDER BY ORDEN"));
        int p = 0;
        while (st.next()) {
            const int longitud = st.value(0).toString().toInt();
            campos.push_back({p, longitud});
            if (st.value(1).toString().toInt() != 0) contador.push_back({p, longitud});
            p += longitud;
        }
        if (p != 500) testsupport::salir("the recipient record's layout is not 500 characters");
    }
};

const Posiciones& posiciones()
{
    static const Posiciones p;
    return p;
}

void Lean_DescomponerMAO(benchmark::State& state)
{
    const QStringList& lista = registrosBanco();
    const Posiciones& pos = posiciones();
    std::vector<QString> objeto(pos.campos.size());
    for (auto _ : state) {
        for (int i = 0; i < kRegistros; ++i) {
            const QString& r = lista[i % lista.size()];
            if (r.isEmpty() || r.at(0) != u'2') state.SkipWithError("sin formato");
            for (size_t c = 0; c < pos.campos.size(); ++c) objeto[c] = r.mid(pos.campos[c].inicio, pos.campos[c].longitud);
            benchmark::DoNotOptimize(objeto.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kRegistros);
}
BENCHMARK(Lean_DescomponerMAO)->Unit(benchmark::kMillisecond)->MinTime(testsupport::tiempoMinimoBench(2.0));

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
BENCHMARK(Lean_DescomponerMAC)->Unit(benchmark::kMillisecond)->MinTime(testsupport::tiempoMinimoBench(2.0));

} // namespace
