// The lean reference of the data benchmark: the same recipient lines and
// their persons stored in a copy of the shipped empty user database and
// read back by key straight on the SQLite C API, with the conversions the
// mapping makes done inline (amounts as reals, zeros as Null). Two
// prepared INSERTs in one transaction; one prepared keyed SELECT.

#include "FilasPerceptor.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdexcept>

// The shipped empty user database with the declarant, from data_bench.cpp.
QString strBaseUsuarioLean(const QTemporaryDir& dir);

namespace {

using perceptores::Linea;

// The connection and its copied database live as long as the object, so rows stored by guardar()
// are there for a later leer(). Statements, in contrast, are prepared and finalized within one
// call, which puts their preparation into the measured work.
class Lean {
public:
    Lean()
    {
        // The copy is made inside m_dir, and SQLite takes the file name as UTF-8.
        const QByteArray ruta = strBaseUsuarioLean(m_dir).toUtf8();
        if (sqlite3_open(ruta.constData(), &m_db) != SQLITE_OK) throw std::runtime_error("open");
        // SQLite enforces foreign keys per connection and by default leaves them off, so without
        // this the inserts would skip the reference checks.
        exec("PRAGMA foreign_keys = ON");
    }
    // Runs before the members are destroyed, so the file is closed by the time m_dir removes its
    // directory.
    ~Lean() { sqlite3_close(m_db); }

    void guardar()
    {
        exec("DELETE FROM PERCEPTOR");
        sqlite3_stmt* borrar = preparar("DELETE FROM PERSONAS WHERE NIF <> ?");
        texto(borrar, 1, perceptores::kNifDeclarante);
        if (sqlite3_step(borrar) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(m_db));
        sqlite3_finalize(borrar);
        // Takes the write lock at once and gathers all the inserts into one commit instead of one
        // per statement.
        exec("BEGIN IMMEDIATE");
        sqlite3_stmt* persona = preparar("INSERT INTO PERSONAS (NIF, NOMBRE, CODPROV, DESCPROV) VALUES (?,?,?,?)");
        sqlite3_stmt* linea = preparar(
            "INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC, COD_REPRESENTADO, MODALIDAD, BASERET, "
            "PORCRET, RETINGR, EJERDEV, SITUACION, REFERENCIA_CAT, TIPO_VIA, VIA, NUM_CASA, MUNICIPIO, MUNICIPIO_COD, "
            "CODPROV_ARREN, DESC_PROV_ARREN, CP) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        const auto& p = perceptores::plantillas();
        for (int n = 1; n <= perceptores::kLineas; ++n) {
            // Same choice as the mapping's side makes: n = 1 takes template 1, n = 999 template
            // 999 and n = 1000 template 0 again.
            const Linea& l = p[size_t(n) % p.size()];
            const QString nif = testsupport::nifGenerado(n);
            texto(persona, 1, nif);
            texto(persona, 2, l.nombre);
            sqlite3_bind_int(persona, 3, perceptores::kCodProvincia);
            sqlite3_bind_text(persona, 4, perceptores::kProvincia, -1, SQLITE_STATIC);
            paso(persona);
            // Parameters count from 1 and must follow the column list of the INSERT: the declarant
            // is 1, the three amounts are 6 to 8 and CP is 19. A column added in the middle needs
            // its bind at the same place here.
            int c = 1;
            texto(linea, c++, perceptores::kNifDeclarante);
            sqlite3_bind_int64(linea, c++, n);
            texto(linea, c++, nif);
            sqlite3_bind_text(linea, c++, "0", 1, SQLITE_STATIC);
            entero(linea, c++, l.modalidad);
            for (common::Currency a : {l.base, l.porcentaje, l.retencion}) {
                // The generated amounts all start from n % 100000 + 1 or a fixed rate, so the Null
                // branch is not taken with these lines.
                if (a.isZero()) sqlite3_bind_null(linea, c++);
                else sqlite3_bind_double(linea, c++, a.toDouble());
            }
            entero(linea, c++, l.ejercicioDevengo);
            entero(linea, c++, l.situacion);
            texto(linea, c++, l.referenciaCatastral);
            sqlite3_bind_text(linea, c++, perceptores::kTipoVia, -1, SQLITE_STATIC);
            texto(linea, c++, l.via);
            texto(linea, c++, l.numCasa);
            sqlite3_bind_text(linea, c++, perceptores::kMunicipio, -1, SQLITE_STATIC);
            sqlite3_bind_text(linea, c++, perceptores::kMunicipioCod, -1, SQLITE_STATIC);
            sqlite3_bind_int(linea, c++, perceptores::kCodProvincia);
            sqlite3_bind_text(linea, c++, perceptores::kProvincia, -1, SQLITE_STATIC);
            sqlite3_bind_text(linea, c++, perceptores::kCodPostal, -1, SQLITE_STATIC);
            paso(linea);
        }
        sqlite3_finalize(persona);
        sqlite3_finalize(linea);
        exec("COMMIT");
    }

    // Returns the sum of the raw BASERET values, which depends on every row read. Needs a
    // guardar() before it, as a missing line number throws.
    int64_t leer()
    {
        sqlite3_stmt* st = preparar(
            "SELECT NIFPERC, COD_REPRESENTADO, MODALIDAD, BASERET, PORCRET, RETINGR, EJERDEV, SITUACION, "
            "REFERENCIA_CAT, TIPO_VIA, VIA, NUM_CASA, MUNICIPIO, MUNICIPIO_COD, CODPROV_ARREN, DESC_PROV_ARREN, CP "
            "FROM PERCEPTOR WHERE NIFDECL_PERC = ? AND NUM_PERCEPCION = ?");
        // Bound once: sqlite3_reset keeps the bindings, so the loop only changes parameter 2.
        texto(st, 1, perceptores::kNifDeclarante);
        int64_t suma = 0;
        Linea l;
        QString nif, codigo, tipoVia, municipio, codMunicipio, provincia, cp;
        int32_t codProv = 0;
        for (int n = 1; n <= perceptores::kLineas; ++n) {
            sqlite3_bind_int64(st, 2, n);
            if (sqlite3_step(st) != SQLITE_ROW) throw std::runtime_error("fila no encontrada");
            // Result columns count from 0, unlike parameters: NIFPERC is 0, the amounts are 3 to 5
            // and CP is 16.
            int c = 0;
            nif = texto(st, c++);
            codigo = texto(st, c++);
            l.modalidad = sqlite3_column_int(st, c++);
            for (common::Currency* a : {&l.base, &l.porcentaje, &l.retencion}) {
                // The index is used for both the type and the value, so c may advance only once.
                // The type is asked first, because it is undefined after a converting read.
                const int col = c++;
                *a = sqlite3_column_type(st, col) == SQLITE_NULL ? common::Currency()
                                                                 : common::Currency::fromDouble(sqlite3_column_double(st, col));
            }
            l.ejercicioDevengo = sqlite3_column_int(st, c++);
            l.situacion = sqlite3_column_int(st, c++);
            l.referenciaCatastral = texto(st, c++);
            tipoVia = texto(st, c++);
            l.via = texto(st, c++);
            l.numCasa = texto(st, c++);
            municipio = texto(st, c++);
            codMunicipio = texto(st, c++);
            codProv = sqlite3_column_int(st, c++);
            provincia = texto(st, c++);
            cp = texto(st, c++);
            // A statement that is still on a row refuses new bindings, so it is reset before the
            // next n. The texts have been copied by then, as SQLite's pointers do not outlive the
            // reset.
            sqlite3_reset(st);
            suma += l.base.raw();
        }
        sqlite3_finalize(st);
        // codProv is not used otherwise; this keeps its read from being optimized away.
        benchmark::DoNotOptimize(codProv);
        return suma;
    }

private:
    void exec(const char* sql)
    {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(m_db));
    }
    // The caller owns the statement and has to finalize it.
    sqlite3_stmt* preparar(const char* sql)
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(m_db));
        return st;
    }
    // For statements that return no rows. The reset makes the statement ready for the next
    // bindings but leaves the old ones, so each round binds every parameter again.
    void paso(sqlite3_stmt* st)
    {
        if (sqlite3_step(st) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(m_db));
        sqlite3_reset(st);
    }
    static void entero(sqlite3_stmt* st, int c, int32_t v)
    {
        if (v == 0) sqlite3_bind_null(st, c);
        else sqlite3_bind_int(st, c, v);
    }
    static void texto(sqlite3_stmt* st, int c, const QString& t)
    {
        const QByteArray u = t.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since u is gone on return. The constants
        // bound with SQLITE_STATIC last for the whole program and need no copy.
        sqlite3_bind_text(st, c, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    }
    static QString texto(sqlite3_stmt* st, int c)
    {
        // A NULL column gives a null pointer and length 0, which becomes an empty string.
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
    }

    QTemporaryDir m_dir;
    sqlite3* m_db = nullptr;
};

// Built on the first call and shared by both benchmarks, so they work on the same database.
Lean& lean()
{
    static Lean l;
    return l;
}

void Lean_Guardar(benchmark::State& state)
{
    // Builds the static templates before the timed loop.
    perceptores::plantillas();
    for (auto _ : state) lean().guardar();
    state.SetItemsProcessed(state.iterations() * perceptores::kLineas);
}

void Lean_Leer(benchmark::State& state)
{
    // Fills the table outside the timed loop, so reading does not depend on Lean_Guardar having
    // run.
    lean().guardar();
    for (auto _ : state) benchmark::DoNotOptimize(lean().leer());
    state.SetItemsProcessed(state.iterations() * perceptores::kLineas);
}

} // namespace

// One iteration is already a pass over all kLineas lines; further samples come from repetitions.
BENCHMARK(Lean_Guardar)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Lean_Leer)->Unit(benchmark::kMillisecond)->Iterations(1);
