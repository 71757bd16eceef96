// The lean reference of the data benchmark: the same rows stored and read
// back by key straight on the SQLite C API, with the conversions the
// mapping makes done inline (amounts rounded to two decimals as reals,
// dates reordered, the flag as "S"/"N", zeros as Null). One prepared INSERT
// in one transaction; one prepared keyed SELECT.

#include "FilasBanco.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdexcept>

namespace {

using banco::Fila;

class Lean {
public:
    Lean()
    {
        const QByteArray ruta = m_dir.filePath("LEAN.MDB").toUtf8();
        if (sqlite3_open(ruta.constData(), &m_db) != SQLITE_OK) throw std::runtime_error("open");
        exec(banco::strCrearTabla().toUtf8());
    }
    ~Lean() { sqlite3_close(m_db); }

    void guardar()
    {
        exec("DELETE FROM BANCO");
        exec("BEGIN IMMEDIATE");
        sqlite3_stmt* st = preparar("INSERT INTO BANCO VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        const auto& p = banco::plantillas();
        for (int n = 1; n <= banco::kFilas; ++n) {
            const Fila& f = p[size_t(n) % p.size()];
            int c = 1;
            sqlite3_bind_int64(st, c++, n);
            for (const QString& t : f.textos) texto(st, c++, t);
            for (common::Currency a : f.importes) {
                const common::Currency r = a.rounded(2);
                if (a.isZero()) sqlite3_bind_null(st, c++);
                else sqlite3_bind_double(st, c++, r.toDouble());
            }
            for (int32_t e : f.enteros) {
                if (e == 0) sqlite3_bind_null(st, c++);
                else sqlite3_bind_int64(st, c++, e);
            }
            for (const QString& d : f.fechas) {
                const QString iso = d.mid(6, 4) + QLatin1Char('-') + d.mid(3, 2) + QLatin1Char('-') + d.left(2);
                texto(st, c++, iso);
            }
            sqlite3_bind_text(st, c++, f.marca ? "S" : "N", 1, SQLITE_STATIC);
            if (sqlite3_step(st) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(m_db));
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        exec("COMMIT");
    }

    int64_t leer()
    {
        sqlite3_stmt* st = preparar("SELECT C01, C02, C03, C04, C05, C06, C07, C08, C09, C10, C11, C12, C13, C14,"
                                    " C15, C16, C17, C18, C19, C20 FROM BANCO WHERE C01 = ?");
        int64_t suma = 0;
        Fila f;
        for (int n = 1; n <= banco::kFilas; ++n) {
            sqlite3_bind_int64(st, 1, n);
            if (sqlite3_step(st) != SQLITE_ROW) throw std::runtime_error("fila no encontrada");
            int c = 1;
            for (QString& t : f.textos) t = texto(st, c++);
            for (common::Currency& a : f.importes) {
                const int col = c++;
                a = sqlite3_column_type(st, col) == SQLITE_NULL ? common::Currency()
                                                                 : common::Currency::fromDouble(sqlite3_column_double(st, col));
            }
            for (int32_t& e : f.enteros) e = sqlite3_column_int(st, c++);
            for (QString& d : f.fechas) {
                const QString iso = texto(st, c++);
                d = iso.mid(8, 2) + QLatin1Char('-') + iso.mid(5, 2) + QLatin1Char('-') + iso.left(4);
            }
            f.marca = texto(st, c++) == QLatin1String("S");
            sqlite3_reset(st);
            suma += f.importes[0].raw();
        }
        sqlite3_finalize(st);
        return suma;
    }

private:
    void exec(const char* sql)
    {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(m_db));
    }
    sqlite3_stmt* preparar(const char* sql)
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(m_db));
        return st;
    }
    static void texto(sqlite3_stmt* st, int c, const QString& t)
    {
        const QByteArray u = t.toUtf8();
        sqlite3_bind_text(st, c, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    }
    static QString texto(sqlite3_stmt* st, int c)
    {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
    }

    QTemporaryDir m_dir;
    sqlite3* m_db = nullptr;
};

Lean& lean()
{
    static Lean l;
    return l;
}

void Lean_Guardar(benchmark::State& state)
{
    banco::plantillas();
    for (auto _ : state) lean().guardar();
    state.SetItemsProcessed(state.iterations() * banco::kFilas);
}

void Lean_Leer(benchmark::State& state)
{
    lean().guardar();
    for (auto _ : state) benchmark::DoNotOptimize(lean().leer());
    state.SetItemsProcessed(state.iterations() * banco::kFilas);
}

} // namespace

BENCHMARK(Lean_Guardar)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Lean_Leer)->Unit(benchmark::kMillisecond)->Iterations(1);
