// "Modificar Nif" of one large declarant (10,000 and 100,000 recipient
// lines) in the started program over a user database made from the
// shipped template: the dialog's Accept with a new valid tax number typed,
// every line moved to it in one transaction, as the declarant list runs it.
// Each iteration moves the declarant to the next tax number. The figure is
// the CPU time of the thread.
//
// Lean reference: the same lines moved by one bare UPDATE in a transaction
// (Lean_MoverLineas).
//
// Run by hand, on one core:
//   taskset -c 3 build/bench/nif_bench

#include "ProgramaBench.h"
#include "recipients/F_NIF.h"
#include "recipients/clsModNifPrivada.h"
#include "shell/Contexto.h"

#include "objects/clsgestorObjetos.h"
#include "platform/SqlEngine.h"

#include <QLineEdit>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

std::unique_ptr<bench::ProgramaBench> g_programa;

bench::ProgramaBench& programa()
{
    if (!g_programa) g_programa = std::make_unique<bench::ProgramaBench>();
    return *g_programa;
}

// The declarant's tax number now, per size (it moves every iteration), and
// the next unused personal tax number to move it to.
std::map<int, QString> g_actual;
int g_siguiente = 9000000;

bool cambiar(bench::ProgramaBench& p, const QString& actual, const QString& nuevo)
{
    recipients::clsModNifPrivada cambio(p.ctx);
    auto* f = cambio.frmNif();
    f->strNif = actual;
    f->strTabla = QStringLiteral("DECLARANTE");
    f->strCampo = QStringLiteral("NIF");
    f->strMensajeDup = QStringLiteral("DUPLICADO");
    f->strMensajeProhibido = QStringLiteral("PROHIBIDO");
    auto decl = common::newColeccion();
    p.ctx.objGestorObjetos->booCrearObjeto(QStringLiteral("DECLARANTE"), *decl);
    p.ctx.objGestorObjetos->AsignarValor(QStringLiteral("DECLARANTE"), QStringLiteral("NIF"), actual, *decl);
    cambio.colDatos().add(QVariant::fromValue(decl), QStringLiteral("DECLARANTE"));
    f->Cargar();
    f->txt()->setText(nuevo);
    f->txt_LostFocus();
    f->cmd_Click(0);
    return f->booModificado;
}

void BM_ModificarNif(benchmark::State& state)
{
    bench::ProgramaBench& p = programa();
    const int n = int(state.range(0));
    if (!g_actual.count(n)) g_actual[n] = p.declarante(n);
    for (auto _ : state) {
        state.PauseTiming();
        const QString nuevo = testsupport::nifGenerado(g_siguiente++);
        state.ResumeTiming();
        if (!cambiar(p, g_actual[n], nuevo)) {
            state.SkipWithError("the tax number was not changed");
            return;
        }
        g_actual[n] = nuevo;
    }
    const int lineas = p.bd().scalar(QStringLiteral("SELECT COUNT(*) FROM PERCEPTOR WHERE NIFDECL_PERC = ?"),
                                     {g_actual[n]}).toInt();
    if (lineas != n) state.SkipWithError("not every line moved");
}
BENCHMARK(BM_ModificarNif)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();

void Lean_MoverLineas(benchmark::State& state)
{
    bench::ProgramaBench& p = programa();
    const int n = int(state.range(0));
    if (!g_actual.count(n)) g_actual[n] = p.declarante(n);
    platform::sql::Database& bd = p.bd();
    for (auto _ : state) {
        const QString nuevo = testsupport::nifGenerado(g_siguiente++);
        bd.beginTransaction();
        p.exec("INSERT INTO PERSONAS (NIF, NOMBRE) SELECT ?, NOMBRE FROM PERSONAS WHERE NIF = ?", {nuevo, g_actual[n]});
        p.exec("UPDATE DECLARANTE SET NIF = ? WHERE NIF = ?", {nuevo, g_actual[n]});
        p.exec("UPDATE PERCEPTOR SET NIFDECL_PERC = ? WHERE NIFDECL_PERC = ?", {nuevo, g_actual[n]});
        bd.commit();
        g_actual[n] = nuevo;
    }
}
BENCHMARK(Lean_MoverLineas)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();

} // namespace

int main(int argc, char** argv)
{
    return bench::ejecutar(argc, argv, [] { g_programa.reset(); });
}
