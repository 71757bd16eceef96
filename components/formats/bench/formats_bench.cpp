// Throughput of the file-format engine on the shipped record layouts (the
// definition database's MI_FORMATO_ENTRADA, as the presentation and the
// print module load them), on the recipient record of form 180 (500
// characters, 33 fields): records built from a counter master, and records
// taken apart into an object master and a positional list (both
// identifying the record type) and into a counter master (type named).
// Also the load of a custom format file of one record type with 2,000
// fields.
//
// Run by hand, next to the lean reference (formats_lean.cpp) in the same
// program, on one core and interleaved:
//   taskset -c 3 build/bench/formats_bench --benchmark_repetitions=5
//       --benchmark_enable_random_interleaving=true

#include "Fichero180Generado.h"

#include "formats/clsFPFichero.h"
#include "formats/clsProcesadorFicheros.h"
#include "platform/testsupport/BenchHumo.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using common::Coleccion;
using formats::clsProcesadorFicheros;

namespace {

const int kRegistros = testsupport::tamanoBench(100000, 1000);
const QString kTipo = QStringLiteral("2");

testsupport::Fichero180Generado& generador()
{
    static testsupport::Fichero180Generado g(QStringLiteral(ZKQ_BUILD_PROGRAM_DIR "/TRV180R15.MDB"));
    return g;
}

const clsProcesadorFicheros& motor() { return generador().motor(); }

// Distinct records of recipients (their names differ), made outside the
// timed loops.
const QStringList& registros()
{
    static const QStringList lista = [] {
        QStringList l;
        for (int i = 0; i < 1000; ++i) l << generador().perceptor(i * 7919 + 1);
        return l;
    }();
    return lista;
}

// Their counter masters, as a record builder hands them over.
const std::vector<Coleccion>& maestros()
{
    static const std::vector<Coleccion> lista = [] {
        std::vector<Coleccion> v;
        for (const QString& r : registros()) {
            Coleccion m;
            QString tipo = kTipo;
            if (!motor().booFTO_MAC(r, m, tipo) || motor().strGenerarRegistro(kTipo, m) != r)
                testsupport::salir("a recipient record does not come back from its counter master");
            v.push_back(std::move(m));
        }
        return v;
    }();
    return lista;
}

} // namespace

// The records, for the lean reference (formats_lean.cpp).
const QStringList& registrosBanco()
{
    return registros();
}

namespace {

void BM_Construir(benchmark::State& state)
{
    const clsProcesadorFicheros& motor = ::motor();
    const auto& lista = maestros();
    for (auto _ : state) {
        for (int i = 0; i < kRegistros; ++i) {
            QString registro = motor.strGenerarRegistro(kTipo, lista[size_t(i) % lista.size()]);
            if (registro.size() != 500) state.SkipWithError("registro vacío");
            benchmark::DoNotOptimize(registro);
        }
    }
    state.SetItemsProcessed(state.iterations() * kRegistros);
}
BENCHMARK(BM_Construir)->Unit(benchmark::kMillisecond)->MinTime(testsupport::tiempoMinimoBench(2.0));

void BM_DescomponerMAO(benchmark::State& state)
{
    const clsProcesadorFicheros& motor = ::motor();
    const QStringList& lista = registros();
    Coleccion maestro;
    for (auto _ : state) {
        for (int i = 0; i < kRegistros; ++i) {
            QString formato;  // identified from the record
            if (!motor.booFTO_MAO(lista[i % lista.size()], maestro, formato)) state.SkipWithError("sin formato");
            benchmark::DoNotOptimize(maestro);
        }
    }
    state.SetItemsProcessed(state.iterations() * kRegistros);
}
BENCHMARK(BM_DescomponerMAO)->Unit(benchmark::kMillisecond)->MinTime(testsupport::tiempoMinimoBench(2.0));

void BM_DescomponerMAC(benchmark::State& state)
{
    const clsProcesadorFicheros& motor = ::motor();
    const QStringList& lista = registros();
    Coleccion maestro;
    for (auto _ : state) {
        for (int i = 0; i < kRegistros; ++i) {
            QString formato = kTipo;
            if (!motor.booFTO_MAC(lista[i % lista.size()], maestro, formato)) state.SkipWithError("sin formato");
            benchmark::DoNotOptimize(maestro);
        }
    }
    state.SetItemsProcessed(state.iterations() * kRegistros);
}
BENCHMARK(BM_DescomponerMAC)->Unit(benchmark::kMillisecond)->MinTime(testsupport::tiempoMinimoBench(2.0));

void BM_DescomponerCOL(benchmark::State& state)
{
    const clsProcesadorFicheros& motor = ::motor();
    const QStringList& lista = registros();
    Coleccion posiciones;
    for (auto _ : state) {
        for (int i = 0; i < kRegistros; ++i) {
            if (!motor.booFTO_COL(lista[i % lista.size()], posiciones)) state.SkipWithError("sin formato");
            benchmark::DoNotOptimize(posiciones);
        }
    }
    state.SetItemsProcessed(state.iterations() * kRegistros);
}
BENCHMARK(BM_DescomponerCOL)->Unit(benchmark::kMillisecond)->MinTime(testsupport::tiempoMinimoBench(2.0));

void BM_CargarFormatoPersonalizado(benchmark::State& state)
{
    static QTemporaryDir dir;
    const QString ini = dir.filePath("GRANDE.INI");
    {
        auto formato = std::make_shared<formats::clsFPFormato>();
        formato->strNombre("GRANDE");
        for (int i = 1; i <= 2000; ++i) {
            auto campo = std::make_shared<formats::clsFPCampo>();
            campo->strNombre(QStringLiteral("CAMPO%1").arg(i));
            campo->lngPosicionInicial(i);
            campo->lnglongitud(1);
            campo->lngContador(i);
            formato->colCampos().add(campo, campo->strNombre());
        }
        formats::clsFPFichero fichero;
        fichero.colFormatos().add(formato, "GRANDE");
        if (!fichero.booGuardar(ini)) state.SkipWithError("no se pudo guardar el fichero");
    }
    for (auto _ : state) {
        formats::clsFPFichero fichero;
        if (!fichero.booCargar(ini) || fichero.colFormatos()["GRANDE"]->colCampos().count() != 2000)
            state.SkipWithError("no se pudo cargar el fichero");
    }
}
BENCHMARK(BM_CargarFormatoPersonalizado)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
