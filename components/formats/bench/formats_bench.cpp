// Throughput of the file-format engine on a 250-character record format
// with 19 fields and a repeated table of 3 rows of 3 fields: records built
// from a counter master (with the table's rows), and records taken apart
// into an object master and a positional list (both identifying the format
// and holding the table's rows) and into a counter master (format named;
// tables take no part in it). Also the load of a custom format file of
// one record type with 2,000 fields.
//
// Run by hand, next to the lean reference (formats_lean.cpp) in the same
// program, on one core and interleaved:
//   taskset -c 3 build/bench/formats_bench --benchmark_repetitions=5
//       --benchmark_enable_random_interleaving=true

#include "formats/clsFPFichero.h"
#include "formats/clsProcesadorFicheros.h"

#include "platform/SqlEngine.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

using common::Coleccion;
using common::ColeccionPtr;
using formats::clsProcesadorFicheros;

namespace {

constexpr int kRegistros = 100000;

struct Definicion {
    const char* nombre;
    const char* tipo;
    int longitud;
    const char* contador;
};

// 250 characters: 3 + 9 + 40 + 4 + 2 + 1 + 13 + 13 + 6 + 13 + 10 + 5 + 4 + 2
// + 8 + 30 + 3 * 14 + 20 + 15 + 10.
const Definicion kFilas[] = {
    {"TIPO", "TXT", 3, "0"},        {"NIF", "TXT", 9, "1"},        {"NOMBRE", "TXT", 40, "2"},
    {"EJERCICIO", "NUM", 4, "3"},   {"PERIODO", "TXT", 2, "4"},    {"MODALIDAD", "NUM", 1, "5"},
    {"BASE", "CENT", 13, "6"},      {"RETENCION", "CENT+-", 13, "7"}, {"PORCENTAJE", "DEC3", 6, "8"},
    {"CUOTA", "CENT+-", 13, "9"},   {"ORDEN", "NE+", 6, "10"},     {"AJUSTE", "NUM+-", 5, "11"},
    {"CODIGO", "NUMN", 4, "12"},    {"PROVINCIA", "NUM", 2, "13"}, {"FECHA", "NUM", 8, "14"},
    {"DOMICILIO", "TXT", 30, "15"}, {"LINEAS", "3", 3, "TAB"},     {"CLAVE", "TXT", 2, "0"},
    {"IMPORTE", "CENT", 11, "0"},   {"MARCA", "TXT", 1, "0"},      {"OBSERVACIONES", "TXT", 20, "16"},
    {"TOTAL", "CENT+-", 15, "17"},  {"RELLENO", "TXT", 10, "0"},
};

class Banco {
public:
    Banco()
    {
        if (!m_dir.isValid() || !m_db.open(m_dir.filePath("BENCH.MDB"), platform::sql::OpenMode::Shared, true)) {
            std::fprintf(stderr, "no se pudo crear la base de formatos\n");
            std::exit(1);
        }
        m_db.execScript("CREATE TABLE MI_FORMATO_ENTRADA (TIPO_REG TEXT, ORDEN INTEGER, NOMBRE TEXT, TIPO_DATO TEXT,"
                        " LONGITUD TEXT, CONTADOR TEXT, DEFINE_REG TEXT, VAL_DEF TEXT, DESCRIPCION TEXT, OBJETO TEXT,"
                        " PROPIEDAD TEXT, TIPO_VISOR TEXT, OBLIGATORIO TEXT)");
        int orden = 0;
        for (const Definicion& d : kFilas) {
            const bool tipo = QLatin1String(d.nombre) == QLatin1String("TIPO");
            const bool enTabla = QByteArray("CLAVE IMPORTE MARCA").contains(d.nombre);
            m_db.exec("INSERT INTO MI_FORMATO_ENTRADA VALUES ('R01',?,?,?,?,?,?,?,?,?,?,'','N')",
                      {++orden, d.nombre, d.tipo, d.longitud, d.contador, tipo ? "S" : "N", tipo ? "R01" : "",
                       QString("Campo ") + d.nombre, enTabla ? "LINEA" : "DECLARANTE", d.nombre});
        }
        if (!m_motor.booFormatos_Cargar(m_db, "MI_FORMATO_ENTRADA") ||
            m_motor.colFormatos()["R01"]->lnglongitud() != 250) {
            std::fprintf(stderr, "el formato de prueba no se cargó bien\n");
            std::exit(1);
        }
    }

    // A counter master with the rows of the table, as a record builder
    // hands it over.
    Coleccion maestro(int n) const
    {
        Coleccion m;
        const QString i = QString::number(n);
        m.add(QString("%1Z").arg(n % 100000000, 8, 10, QChar('0')), "K_1");
        m.add("NOMBRE DEL PERCEPTOR " + i, "K_2");
        m.add(QStringLiteral("2015"), "K_3");
        m.add(QStringLiteral("4T"), "K_4");
        m.add(QString::number(n % 10), "K_5");
        m.add(i + ".25", "K_6");
        m.add("-" + i + ".5", "K_7");
        m.add(QStringLiteral("19.5"), "K_8");
        m.add(i + ".01", "K_9");
        m.add(QString::number(n % 100000), "K_10");
        m.add(QString::number(-(n % 1000)), "K_11");
        m.add(QStringLiteral("N12"), "K_12");
        m.add(QStringLiteral("48"), "K_13");
        m.add(QStringLiteral("20151231"), "K_14");
        m.add(QStringLiteral("CALLE MAYOR 1"), "K_15");
        m.add(QStringLiteral("SIN OBSERVACIONES"), "K_16");
        m.add(i + ".99", "K_17");
        ColeccionPtr filas = common::newColeccion();
        for (int r = 0; r < 3; ++r) {
            ColeccionPtr fila = common::newColeccion();
            fila->add(QString::number(r + 1).rightJustified(2, '0'), "CLAVE");
            fila->add(QString::number(n % 1000 + r) + ".5", "IMPORTE");
            fila->add(QStringLiteral("X"), "MARCA");
            filas->add(QVariant::fromValue(fila));
        }
        m.add(QVariant::fromValue(filas), "LINEAS");
        return m;
    }

    clsProcesadorFicheros& motor() { return m_motor; }

private:
    QTemporaryDir m_dir;
    platform::sql::Database m_db;
    clsProcesadorFicheros m_motor;
};

Banco& banco()
{
    static Banco b;
    return b;
}

// Distinct masters and records, prepared outside the timed loops.
const std::vector<Coleccion>& maestros()
{
    static const std::vector<Coleccion> lista = [] {
        std::vector<Coleccion> v;
        for (int i = 0; i < 1000; ++i) v.push_back(banco().maestro(i * 7919 + 1));
        return v;
    }();
    return lista;
}

const QStringList& registros()
{
    static const QStringList lista = [] {
        QStringList l;
        for (const Coleccion& m : maestros()) l << banco().motor().strGenerarRegistro("R01", m);
        return l;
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
    clsProcesadorFicheros& motor = banco().motor();
    const auto& lista = maestros();
    for (auto _ : state) {
        for (int i = 0; i < kRegistros; ++i) {
            QString registro = motor.strGenerarRegistro("R01", lista[size_t(i) % lista.size()]);
            if (registro.size() != 250) state.SkipWithError("registro vacío");
            benchmark::DoNotOptimize(registro);
        }
    }
    state.SetItemsProcessed(state.iterations() * kRegistros);
}
BENCHMARK(BM_Construir)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_DescomponerMAO(benchmark::State& state)
{
    clsProcesadorFicheros& motor = banco().motor();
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
BENCHMARK(BM_DescomponerMAO)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_DescomponerMAC(benchmark::State& state)
{
    clsProcesadorFicheros& motor = banco().motor();
    const QStringList& lista = registros();
    Coleccion maestro;
    for (auto _ : state) {
        for (int i = 0; i < kRegistros; ++i) {
            QString formato = QStringLiteral("R01");
            if (!motor.booFTO_MAC(lista[i % lista.size()], maestro, formato)) state.SkipWithError("sin formato");
            benchmark::DoNotOptimize(maestro);
        }
    }
    state.SetItemsProcessed(state.iterations() * kRegistros);
}
BENCHMARK(BM_DescomponerMAC)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_DescomponerCOL(benchmark::State& state)
{
    clsProcesadorFicheros& motor = banco().motor();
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
BENCHMARK(BM_DescomponerCOL)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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
