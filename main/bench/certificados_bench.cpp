// The 10-I certificates of every recipient of one large declarant (10,000
// and 100,000 recipient lines), as the recipient list's 10-I button runs
// them in the started program over a user database made from the shipped
// template:
//
// - BM_EleccionPerceptores: the choice of recipients (F_ELEGIR_PERCEPTORES)
//   loaded, "Seleccionar todos" pressed and accepted, up to the chosen
//   recipients as the recipient list hands them to the batch, with the
//   dialog's end (the records handed over go with the batch, untimed);
// - BM_Certificados10I: the batch of every chosen recipient through the
//   presentation's own run with its progress window (each certificate read,
//   checked and written to the data file), up to the print module, which
//   the benchmark's program folder does not hold: its start fails and says
//   so, after everything the main program does.
//
// The figure is the CPU time of the thread; the batch also gives the wall
// time the user waits (pared_s), the process's CPU time (CPU_s) and the
// ratio of the two (pared_CPU): what the batch waits for beyond its
// computing (the disk, above all) shows there. Lean reference: one bare
// query per recipient of its lines through the template's index
// (Lean_LineasPorPerceptor).
//
// Run by hand, on one core:
//   taskset -c 3 build/bench/certificados_bench
// The 100,000 case takes some seconds to generate and some minutes to run.

#include "ProgramaBench.h"

#include "platform/testsupport/BenchHumo.h"

#include "presentation/ClsPresentacion.h"
#include "returns115/F_ELEGIR_PERCEPTORES.h"
#include "submission/F_IMPRESORA.h"

#include <QPushButton>

#include <chrono>
#include <ctime>
#include <map>
#include <memory>

namespace {

using common::Coleccion;
using common::ColeccionPtr;

using Programa = bench::ProgramaBench;

// The recipients of the case (a few hundred in the suite's smoke run).
int tamano(const benchmark::State& state)
{
    return testsupport::tamanoBench(int(state.range(0)), 200);
}

std::unique_ptr<Programa> g_programa;

Programa& programa()
{
    if (!g_programa) g_programa = std::make_unique<Programa>();
    return *g_programa;
}

// Seconds of CPU of the whole process so far.
double cpuProceso()
{
    timespec t {};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The recipients chosen as the dialog hands them to the run.
Coleccion elegir(Programa& p, const QString& p_strNif, benchmark::State* state)
{
    returns115::F_ELEGIR_PERCEPTORES dialogo(p.ctx);
    dialogo.strNifDeclarante = p_strNif;
    dialogo.strNombreDeclarante = QStringLiteral("ZELVORA ASESORES SL");
    dialogo.Cargar();
    dialogo.cmd_Click(2);
    dialogo.cmd_Click(0);
    if (!dialogo.booAceptado) {
        if (state) state->SkipWithError("the recipients were not accepted");
        return {};
    }
    // What the recipient list hands the batch.
    return dialogo.colPerceptoresElegidos();
}

void BM_EleccionPerceptores(benchmark::State& state)
{
    Programa& p = programa();
    const QString nif = p.declarante(tamano(state));
    qsizetype elegidos = 0;
    for (auto _ : state) {
        Coleccion perceptores = elegir(p, nif, &state);
        // The chosen recipients are the batch's from here on, and go when
        // it ends: what the user waits for ends as the batch is handed them.
        state.PauseTiming();
        elegidos = perceptores.count();
        perceptores.clear();
        state.ResumeTiming();
    }
    if (elegidos != tamano(state)) state.SkipWithError("not every recipient was chosen");
}
BENCHMARK(BM_EleccionPerceptores)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Certificados10I(benchmark::State& state)
{
    Programa& p = programa();
    Coleccion perceptores = elegir(p, p.declarante(tamano(state)), &state);
    const QString pdf = p.fichero(QStringLiteral("10I.PDF"));
    double pared = 0, cpu = 0;
    for (auto _ : state) {
        presentation::ClsPresentacion pres(p.ctx);
        pres.fnMostrarImpresora = [&](submission::F_IMPRESORA& f) {
            for (const auto& [k, v] : bench::impresora10I(pdf)) f.strValorParametro(k, v);
            f.booAceptarPulsado = true;
        };
        bool refresco = false;
        const auto inicio = std::chrono::steady_clock::now();
        const double cpuInicio = cpuProceso();
        pres.booRealizarPresentacionM10I(perceptores, QStringLiteral("C"), refresco);
        pared += std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        cpu += cpuProceso() - cpuInicio;
    }
    state.counters["pared_s"] = benchmark::Counter(pared, benchmark::Counter::kAvgIterations);
    state.counters["CPU_s"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.counters["pared_CPU"] = cpu > 0 ? pared / cpu : 0;
}
BENCHMARK(BM_Certificados10I)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The lean reference: each recipient's lines read bare through the index
// of the declarant, recipient and code.
void Lean_LineasPorPerceptor(benchmark::State& state)
{
    Programa& p = programa();
    const QString nif = p.declarante(tamano(state));
    const int primero = p.primero(tamano(state));
    for (auto _ : state) {
        auto st = p.bd().prepare(QStringLiteral(
            "SELECT NUM_PERCEPCION, BASERET, RETINGR FROM PERCEPTOR INDEXED BY PERCEPTOR_PERSONA "
            "WHERE NIFDECL_PERC = ? AND NIFPERC = ? AND COD_REPRESENTADO = '0' ORDER BY NUM_PERCEPCION"));
        qint64 suma = 0;
        for (int i = 0; i < tamano(state); ++i) {
            st.bind(1, nif);
            st.bind(2, bench::nifGenerado(primero + i));
            while (st.next()) suma += st.value(0).toLongLong();
            st.reset();
        }
        benchmark::DoNotOptimize(suma);
    }
}
BENCHMARK(Lean_LineasPorPerceptor)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::ejecutar(argc, argv, [] { g_programa.reset(); });
}
