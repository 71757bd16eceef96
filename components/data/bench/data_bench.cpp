// Storing and reading back 100,000 rows of a 20-column table through the
// SQL mapping's generated INSERT and SELECT, on a real database file.
//   data_bench [--benchmark_filter=...]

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

constexpr int kFilas = 100000;

// Column i (1-based) of the table: C01 the key, then texts, amounts,
// integers, dates and a flag.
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
    int32_t lngNumero(const QString&, const QString& p) override { return m_def.value(p).numero; }
    QString strTipoMemoria(const QString&, const QString& p) override { return m_def.value(p).tipoMemoria; }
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

// The record of row n.
void rellenar(Coleccion& registro, int n)
{
    registro.clear();
    for (const Columna& c : columnas()) {
        QVariant valor;
        if (c.tipoMemoria == "LNG")
            valor = QVariant::fromValue<int32_t>(c.nombre == "C01" ? n : n % 1000 + 1);
        else if (c.tipoMemoria == "STR" && c.tipoBas == "TXT")
            valor = QStringLiteral("Texto %1 de la fila %2").arg(c.nombre).arg(n);
        else if (c.tipoMemoria == "CUR")
            valor = QVariant::fromValue(Currency::fromRaw(qint64(n) * 12345 + 1));
        else if (c.tipoMemoria == "STR")
            valor = QStringLiteral("%1-%2-2015").arg(n % 28 + 1, 2, 10, QLatin1Char('0')).arg(n % 12 + 1, 2, 10, QLatin1Char('0'));
        else
            valor = n % 2 == 0;
        registro.add(valor, c.nombre);
    }
}

struct Entorno {
    QTemporaryDir dir;
    data::clsInterfazAlmacDAO36 definiciones, usuario;
    data::clsGestorConexSQL gestor;
    GestorObjetos objetos;

    Entorno()
    {
        const QString rutaDef = dir.filePath("TRV180R15.MDB"), rutaUsu = dir.filePath("TRV180W15.MDB");
        platform::sql::Database def, usu;
        QString tabla = "CREATE TABLE BANCO (";
        def.open(rutaDef, platform::sql::OpenMode::Shared, true);
        def.execScript("CREATE TABLE INTERFACES_BAS (CONEXION, TABLA, CAMPO, CLAVE, OBJETO, PROPIEDAD, TIPO_BAS)");
        def.beginTransaction();
        for (const Columna& c : columnas()) {
            def.exec("INSERT INTO INTERFACES_BAS VALUES ('DATOS_BANCO', 'BANCO', ?, ?, 'BANCO', ?, ?)",
                     {c.nombre, c.nombre == "C01" ? "S" : "N", c.nombre, c.tipoBas});
            tabla += c.nombre + (c.tipoBas == "NUM" ? " NUMERIC" : " TEXT")
                     + (c.nombre == "C01" ? " PRIMARY KEY" : "") + (c.nombre == "C20" ? ")" : ", ");
        }
        def.commit();
        def.close();
        usu.open(rutaUsu, platform::sql::OpenMode::Shared, true);
        usu.execScript(tabla);
        usu.close();
        if (!definiciones.booConectar(rutaDef, false, true, 2015) || !usuario.booConectar(rutaUsu, false, false, 2015)
            || !gestor.booCargarConexiones(definiciones))
            throw std::runtime_error("no se pudo preparar la prueba");
    }

    // Stores every row through generated INSERT statements, in one transaction.
    void guardar()
    {
        usuario.booEjecutarSQL(data::SentenciaSQL("DELETE FROM BANCO"), true, true);
        auto registro = common::newColeccion();
        Coleccion valores;
        valores.add(QVariant::fromValue(registro), "BANCO");
        usuario.booIniciarTransaccion();
        for (int n = 1; n <= kFilas; ++n) {
            rellenar(*registro, n);
            data::ListaSentencias lista;
            if (!gestor.booGenerarINSERT("DATOS_BANCO", valores, objetos, lista)
                || !usuario.booEjecutarSQL(lista.item(1), true, true))
                throw std::runtime_error("fallo al guardar");
        }
        usuario.booConfirmarTransaccion();
    }

    // Reads every row back by its key and moves it into a record.
    int64_t leer()
    {
        auto registro = common::newColeccion();
        Coleccion valores;
        valores.add(QVariant::fromValue(registro), "BANCO");
        int64_t suma = 0;
        for (int n = 1; n <= kFilas; ++n) {
            registro->clear();
            registro->add(QVariant::fromValue<int32_t>(n), "C01");
            data::ListaSentencias lista;
            Coleccion filas;
            if (!gestor.booGenerarSELECT("DATOS_BANCO", valores, objetos, lista)) throw std::runtime_error("SELECT");
            if (!usuario.booRecuperarDatosSQL(lista.item(1), filas) || filas.count() != 1)
                throw std::runtime_error("fila no encontrada");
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
    state.SetItemsProcessed(state.iterations() * kFilas);
}

void Leer(benchmark::State& state)
{
    entorno().guardar();
    for (auto _ : state) benchmark::DoNotOptimize(entorno().leer());
    state.SetItemsProcessed(state.iterations() * kFilas);
}

} // namespace

BENCHMARK(Guardar)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Leer)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
