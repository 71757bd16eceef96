// Paging over 100,000 recipient lines: first, middle and last page, a find
// near the end and re-positioning on a key, in the recipient list's order.
//   lists_bench [--benchmark_filter=...]

#include "lists/clsDatosLista.h"
#include "lists/clsOrdenLista.h"

#include "platform/SqlEngine.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kFilas = 100000;

struct Entorno {
    QTemporaryDir dir;
    platform::sql::Database bdRead, bdWrite;
    lists::clsDatosLista lista;

    Entorno()
    {
        bdRead.open(QStringLiteral(ZKQ_BENCH_DEFINICIONES), platform::sql::OpenMode::ReadOnly);
        bdWrite.open(dir.filePath(QStringLiteral("TRV180W15.MDB")), platform::sql::OpenMode::Shared, true);
        bdWrite.execScript(QStringLiteral(
            "CREATE TABLE LST03 (C010_COD_REPRESENTADO INTEGER, C020_NIF_PERCEPTOR TEXT, C030_NIF_DECLARANTE TEXT,"
            " NIF_REPRESENTANTE TEXT, C050_NOMBRE TEXT, C060_MODALIDAD TEXT, C070_BASERET REAL, C080_PORCRET REAL,"
            " C090_RETINGR REAL, C100_EJERDEV INTEGER, C110_NUM_PERCEPCION INTEGER, MARCA TEXT);"
            "CREATE INDEX LST03_NOMBRE ON LST03 (C050_NOMBRE, C020_NIF_PERCEPTOR, C010_COD_REPRESENTADO,"
            " C110_NUM_PERCEPCION, C030_NIF_DECLARANTE)"));
        bdWrite.beginTransaction();
        auto st = bdWrite.prepare(QStringLiteral(
            "INSERT INTO LST03 VALUES (0, ?, '11111111H', NULL, ?, 'DINERARIA', 1234.5, 19, 234.56, 2015, ?, NULL)"));
        for (int i = 1; i <= kFilas; ++i) {
            st.bind(1, QStringLiteral("%1A").arg(i, 8, 10, QLatin1Char('0')));
            st.bind(2, QStringLiteral("NOMBRE %1").arg((i * 7919) % kFilas, 6, 10, QLatin1Char('0')));
            st.bind(3, i);
            st.exec();
        }
        bdWrite.commit();
        lista.BDRead = &bdRead;
        lista.BDWrite = &bdWrite;
        lista.FilasPagina = 17;
        lista.ConfigurarLista(QStringLiteral("LST03_ITEM"));
        lista.colOrden = {QStringLiteral("C050_NOMBRE ASC")};
        lista.CargarDatos(true, true);
    }
};

Entorno& entorno()
{
    static Entorno e;
    return e;
}

void BM_PrimeraPagina(benchmark::State& state)
{
    auto& l = entorno().lista;
    for (auto _ : state) l.Primero();
}
BENCHMARK(BM_PrimeraPagina)->Unit(benchmark::kMillisecond);

void BM_PaginaCentral(benchmark::State& state)
{
    auto& l = entorno().lista;
    for (auto _ : state) l.IrPaginaTexto(QString::number(l.lngNumPaginas() / 2));
}
BENCHMARK(BM_PaginaCentral)->Unit(benchmark::kMillisecond);

void BM_UltimaPagina(benchmark::State& state)
{
    auto& l = entorno().lista;
    for (auto _ : state) l.Ultimo();
}
BENCHMARK(BM_UltimaPagina)->Unit(benchmark::kMillisecond);

void BM_CargaCompleta(benchmark::State& state)
{
    auto& l = entorno().lista;
    for (auto _ : state) l.CargarDatos(true, true);
}
BENCHMARK(BM_CargaCompleta)->Unit(benchmark::kMillisecond);

void BM_BuscarCercaDelFinal(benchmark::State& state)
{
    auto& l = entorno().lista;
    for (auto _ : state) l.Buscar(QStringLiteral("NOMBRE 099990"), QStringLiteral("C050_NOMBRE"), 1, false);
}
BENCHMARK(BM_BuscarCercaDelFinal)->Unit(benchmark::kMillisecond);

void BM_Posicionar(benchmark::State& state)
{
    auto& l = entorno().lista;
    common::Coleccion claves;
    claves.add(QStringLiteral("00099000A"), QStringLiteral("C020_NIF_PERCEPTOR"));
    claves.add(QStringLiteral("0"), QStringLiteral("C010_COD_REPRESENTADO"));
    claves.add(QStringLiteral("99000"), QStringLiteral("C110_NUM_PERCEPCION"));
    claves.add(QStringLiteral("11111111H"), QStringLiteral("C030_NIF_DECLARANTE"));
    for (auto _ : state) l.Posicionar(&claves);
}
BENCHMARK(BM_Posicionar)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
