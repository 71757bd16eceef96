// Storing and reading back 100,000 rows of a 20-column table through the
// SQL mapping's generated INSERT and SELECT, on a real database file, next
// to the lean reference (data_lean.cpp) doing the same work straight on the
// SQLite C API. Both sides take their rows from FilasBanco.h, made before
// timing starts. Compare them in one run, on one core, interleaved:
//   taskset -c 3 data_bench --benchmark_repetitions=5
//       --benchmark_enable_random_interleaving=true

#include "FilasBanco.h"

#include "common/Currency.h"
#include "data/clsGestorConexSQL.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "platform/SqlEngine.h"

#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using common::Coleccion;
using common::ColeccionPtr;
using common::Currency;

namespace {

// Column i (1-based) of the table, as the mapping's definition rows and
// the object definitions give it.
struct Columna {
    QString nombre, tipoBas, tipoMemoria;
    int32_t numero;
};

QList<Columna> columnas()
{
    QList<Columna> c;
    for (int i = 1; i <= 20; ++i) {
        const QString nombre = QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0'));
        if (i == 1 || (i >= 12 && i <= 15))
            c << Columna{nombre, "NUM", "LNG", 9};
        else if (i <= 7)
            c << Columna{nombre, "TXT", "STR", 30};
        else if (i <= 11)
            c << Columna{nombre, "NUM", "CUR", 2};
        else if (i <= 19)
            c << Columna{nombre, "FEC", "STR", 10};
        else
            c << Columna{nombre, "TXT", "BOO", 1};
    }
    return c;
}

class GestorObjetos : public data::iGestorObjetos {
public:
    GestorObjetos()
    {
        for (const Columna& c : columnas()) m_def.insert(c.nombre, c);
    }
    int32_t lngNumero(const QString&, const QString& p) override { return m_def.constFind(p)->numero; }
    QString strTipoMemoria(const QString&, const QString& p) override { return m_def.constFind(p)->tipoMemoria; }
    void AsignarValor(const QString&, const QString& p, QVariant& valor, Coleccion& objeto) override
    {
        if (QVariant* actual = objeto.find(p))
            *actual = valor;
        else
            objeto.add(valor, p);
    }

private:
    QHash<QString, Columna> m_def;
};

// A row of FilasBanco.h as the record of object "BANCO".
ColeccionPtr registro(const banco::Fila& f)
{
    auto r = common::newColeccion();
    r->add(QVariant::fromValue<int32_t>(0), "C01");
    int i = 2;
    auto nombre = [&] { return QStringLiteral("C%1").arg(i++, 2, 10, QLatin1Char('0')); };
    for (const QString& t : f.textos) r->add(t, nombre());
    for (Currency a : f.importes) r->add(QVariant::fromValue(a), nombre());
    for (int32_t e : f.enteros) r->add(QVariant::fromValue(e), nombre());
    for (const QString& d : f.fechas) r->add(d, nombre());
    r->add(f.marca, nombre());
    return r;
}

struct Entorno {
    QTemporaryDir dir;
    data::clsInterfazAlmacDAO36 definiciones, usuario;
    data::clsGestorConexSQL gestor;
    GestorObjetos objetos;
    std::vector<Coleccion> valores;  // one per row of FilasBanco.h: "BANCO" -> its record
    std::vector<ColeccionPtr> registros;  // the same records

    Entorno()
    {
        const QString rutaDef = dir.filePath("TRV180R15.MDB"), rutaUsu = dir.filePath("TRV180W15.MDB");
        platform::sql::Database def, usu;
        def.open(rutaDef, platform::sql::OpenMode::Shared, true);
        def.execScript("CREATE TABLE INTERFACES_BAS (CONEXION, TABLA, CAMPO, CLAVE, OBJETO, PROPIEDAD, TIPO_BAS)");
        def.beginTransaction();
        for (const Columna& c : columnas())
            def.exec("INSERT INTO INTERFACES_BAS VALUES ('DATOS_BANCO', 'BANCO', ?, ?, 'BANCO', ?, ?)",
                     {c.nombre, c.nombre == "C01" ? "S" : "N", c.nombre, c.tipoBas});
        def.commit();
        def.close();
        usu.open(rutaUsu, platform::sql::OpenMode::Shared, true);
        usu.execScript(banco::strCrearTabla());
        usu.close();
        if (!definiciones.booConectar(rutaDef, false, true, 2015) || !usuario.booConectar(rutaUsu, false, false, 2015)
            || !gestor.booCargarConexiones(definiciones))
            throw std::runtime_error("no se pudo preparar la prueba");
        for (const banco::Fila& f : banco::plantillas()) {
            Coleccion v;
            registros.push_back(registro(f));
            v.add(QVariant::fromValue(registros.back()), "BANCO");
            valores.push_back(std::move(v));
        }
    }

    // Stores every row through generated INSERT statements, in one transaction.
    void guardar()
    {
        usuario.booEjecutarSQL(data::SentenciaSQL("DELETE FROM BANCO"), true, true);
        usuario.booIniciarTransaccion();
        for (int n = 1; n <= banco::kFilas; ++n) {
            const size_t i = size_t(n) % valores.size();
            Coleccion& v = valores[i];
            registros[i]->item(1) = QVariant::fromValue<int32_t>(n);
            data::ListaSentencias lista;
            if (!gestor.booGenerarINSERT("DATOS_BANCO", v, objetos, lista)
                || !usuario.booEjecutarSQL(lista.item(1), true, true))
                throw std::runtime_error("fallo al guardar");
        }
        usuario.booConfirmarTransaccion();
    }

    // Reads every row back by its key and moves it into one record; with
    // booTextos through the reader of trimmed texts.
    int64_t leer(bool booTextos)
    {
        auto registro = common::newColeccion();
        registro->add(QVariant::fromValue<int32_t>(0), "C01");
        Coleccion valores;
        valores.add(QVariant::fromValue(registro), "BANCO");
        int64_t suma = 0;
        for (int n = 1; n <= banco::kFilas; ++n) {
            registro->item(1) = QVariant::fromValue<int32_t>(n);
            data::ListaSentencias lista;
            Coleccion filas;
            if (!gestor.booGenerarSELECT("DATOS_BANCO", valores, objetos, lista)) throw std::runtime_error("SELECT");
            const bool ok = booTextos ? usuario.booRecuperarDatosSQL(lista.item(1), filas)
                                      : usuario.booRecuperarValoresSQL(lista.item(1), filas);
            if (!ok || filas.count() != 1) throw std::runtime_error("fila no encontrada");
            if (!gestor.booBAS_MEM("DATOS_BANCO", *filas.item(1).value<ColeccionPtr>(), valores, objetos).toBool())
                throw std::runtime_error("BAS->MEM");
            suma += registro->item("C08").value<Currency>().raw();
        }
        return suma;
    }
};

Entorno& entorno()
{
    static Entorno e;
    return e;
}

void Guardar(benchmark::State& state)
{
    for (auto _ : state) entorno().guardar();
    state.SetItemsProcessed(state.iterations() * banco::kFilas);
}

void Leer(benchmark::State& state)
{
    entorno().guardar();
    for (auto _ : state) benchmark::DoNotOptimize(entorno().leer(false));
    state.SetItemsProcessed(state.iterations() * banco::kFilas);
}

void Leer_Textos(benchmark::State& state)
{
    entorno().guardar();
    for (auto _ : state) benchmark::DoNotOptimize(entorno().leer(true));
    state.SetItemsProcessed(state.iterations() * banco::kFilas);
}

} // namespace

BENCHMARK(Guardar)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Leer)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Leer_Textos)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
