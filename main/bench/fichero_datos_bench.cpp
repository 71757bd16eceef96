// The main program's data file of a form-180 presentation for one large
// declarant (1,000, 10,000 or 100,000 recipients of generated names and tax
// numbers), written from a real user database by the presentation's own
// code, as the run does before it starts the print module. The figure is
// the CPU time of the writing thread; MB_pico is the process's peak resident
// memory while it writes (the started program's own included).
//
// Lean reference: the same recipients read with one bare query and their
// records padded by hand into the file (Lean_FicheroDatosMain).
//
// Run by hand, on one core:
//   taskset -c 3 build/bench/fichero_datos_bench --benchmark_repetitions=3
// With ZKQ_BENCH_SALIDA naming a folder, the clock stands still and each
// size's data file is kept there (DATOS_<recipients>.TXT), so that the
// files of two builds can be compared byte for byte.

#include "ProgramaBench.h"
#include "presentation/ClsPresentacion.h"
#include "presentation/FicheroDatos180.h"
#include "shell/Contexto.h"
#include "shell/TRV180_MAIN.h"

#include "data/clsInterfazAlmacDAO36.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Clock.h"
#include "platform/RecordingUi.h"
#include "platform/SqlEngine.h"
#include "platform/TextCodec.h"
#include "submission/clsArbolErrores.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>

namespace {

// The started main program on a program folder of its own, with a user
// database holding one declarant of each size asked for.
class Programa : public bench::ProgramaBench {
public:
    Programa() { pres = std::make_unique<presentation::ClsPresentacion>(ctx); }

    // Ended before the program's managers.
    std::unique_ptr<presentation::ClsPresentacion> pres;
};

// Ended before the application, as the program ends its managers.
std::unique_ptr<Programa> g_programa;

Programa& programa()
{
    if (!g_programa) g_programa = std::make_unique<Programa>();
    return *g_programa;
}

void BM_FicheroDatos180(benchmark::State& state)
{
    Programa& p = programa();
    const QString nifDecl = p.declarante(int(state.range(0)));
    const QString f = p.fichero(QStringLiteral("DATOS.TXT"));
    submission::clsArbolErrores arbol;
    auto otros = common::newColeccion();
    p.ctx.objGestorObjetos->booCrearObjeto(QStringLiteral("OTROS"), *otros);
    for (auto _ : state) {
        QFile(f).resize(0);
        bench::reiniciarPicoMemoria();
        presentation::clsFicheroDatos180 datos(p.ctx, *p.pres, arbol, QStringLiteral("C"));
        bool hallazgos = false;
        if (!datos.booGenerar({nifDecl}, otros, f, hallazgos) || hallazgos) {
            state.SkipWithError("the data file was not written");
            return;
        }
    }
    state.counters["MB_pico"] = bench::picoMemoriaMB();
    state.counters["MB_salida"] = double(QFile(f).size()) / (1024.0 * 1024.0);
    const QString salida = qEnvironmentVariable("ZKQ_BENCH_SALIDA");
    if (!salida.isEmpty()) {
        const QString copia = QDir(salida).filePath(QStringLiteral("DATOS_%1.TXT").arg(state.range(0)));
        QFile::remove(copia);
        if (!QFile::copy(f, copia)) state.SkipWithError("the data file could not be kept");
    }
}
BENCHMARK(BM_FicheroDatos180)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The lean reference: the same recipients by one bare query, each record
// padded by hand.
QString campo(const QString& t, int n) { return t.leftJustified(n, u' ', true); }
QString cifras(qint64 v, int n) { return QStringLiteral("%1").arg(v, n, 10, QLatin1Char('0')); }

void Lean_FicheroDatosMain(benchmark::State& state)
{
    Programa& p = programa();
    const QString nifDecl = p.declarante(int(state.range(0)));
    const QString f = p.fichero(QStringLiteral("lean.txt"));
    for (auto _ : state) {
        auto st = p.bd().prepare(QStringLiteral(
            "SELECT R.NIFPERC, P.NOMBRE, R.MODALIDAD, R.BASERET, R.PORCRET, R.RETINGR, R.EJERDEV, R.SITUACION, "
            "R.TIPO_VIA, R.VIA FROM PERCEPTOR R LEFT JOIN PERSONAS P ON P.NIF = R.NIFPERC WHERE R.NIFDECL_PERC = ? "
            "ORDER BY P.NOMBRE"));
        st.bind(1, nifDecl);
        QByteArray bytes;
        while (st.next()) {
            QString r;
            r.reserve(500);
            r += u'2';
            r += cifras(180, 3) + cifras(2015, 4) + campo(nifDecl, 9) + campo(st.value(0).toString(), 9)
                 + campo(QString(), 9) + campo(st.value(1).toString(), 40) + cifras(48, 2)
                 + cifras(st.value(2).toLongLong(), 1) + u' ' + cifras(qint64(st.value(3).toDouble() * 100), 13)
                 + cifras(qint64(st.value(4).toDouble() * 100), 5) + cifras(qint64(st.value(5).toDouble() * 100), 13)
                 + cifras(st.value(6).toLongLong(), 4) + cifras(st.value(7).toLongLong(), 1) + campo(QString(), 20)
                 + campo(st.value(8).toString(), 5) + campo(st.value(9).toString(), 50);
            r = campo(r, 500);
            bytes += platform::encode(r);
            bytes += "\r\n";
        }
        QFile out(f);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) state.SkipWithError("write failed");
    }
}
BENCHMARK(Lean_FicheroDatosMain)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::ejecutar(argc, argv, [] { g_programa.reset(); });
}
