// Storing and reading back 100,000 recipient lines of one declarant through
// the SQL mapping's generated INSERT and SELECT, as a recipient's store and
// read run them: the shipped connections DATOS_PERSONAPERCEPTOR and
// DATOS_PERCEPTOR of the definition database, the object manager loaded
// from its object definitions, into a user database made from the shipped
// template (its keys, references and indexes). Next to the lean reference
// (data_lean.cpp) doing the same work straight on the SQLite C API. Both
// sides take their lines from FilasPerceptor.h, made before timing starts.
// Compare them in one run, on one core, interleaved:
//   taskset -c 3 data_bench --benchmark_repetitions=5
//       --benchmark_enable_random_interleaving=true

#include "FilasPerceptor.h"

#include "data/clsGestorConexSQL.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "objects/clsgestorObjetos.h"
#include "platform/SqlEngine.h"
#include "screens/GestorObjetosSQL.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <stdexcept>

using common::Coleccion;
using common::ColeccionPtr;
using common::Currency;

namespace {

const QString kPerceptor = QStringLiteral("PERCEPTOR");
const QString kDeclarante = QStringLiteral("DECLARANTE");
const QString kConexionPersona = QStringLiteral("DATOS_PERSONAPERCEPTOR");
const QString kConexionLinea = QStringLiteral("DATOS_PERCEPTOR");

// A copy of the shipped empty user database, with the declarant in it.
QString baseUsuario(const QTemporaryDir& dir, const QString& nombre)
{
    const QString ruta = dir.filePath(nombre);
    if (!QFile::copy(QStringLiteral(ZKQ_BUILD_PROGRAM_DIR "/TRV180W15VB.MDB"), ruta))
        throw std::runtime_error("no se pudo copiar la plantilla de la base de datos");
    QFile(ruta).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    platform::sql::Database db;
    if (!db.open(ruta, platform::sql::OpenMode::Shared)
        || !db.exec("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, 'ZELVORA ASESORES SL')", {perceptores::kNifDeclarante})
        || !db.exec("INSERT INTO DECLARANTE (NIF, TIPO_CONTACTO, NOMB_PERS, TELF_PERS, EJERCICIO, ACCESO, "
                    "TIPODECLARACIONC, TIPODECLARACIONS) VALUES (?, 'O', 'RUIZ SOLA EVA', 944111222, 2015, 'S', ' ', ' ')",
                    {perceptores::kNifDeclarante}))
        throw std::runtime_error("no se pudo guardar el declarante");
    return ruta;
}

struct Entorno {
    QTemporaryDir dir;
    data::clsInterfazAlmacDAO36 definiciones, usuario;
    data::clsGestorConexSQL gestor;
    objects::clsgestorObjetos objetos;
    std::unique_ptr<screens::GestorObjetosSQL> objetosSQL;
    Coleccion declarante;
    std::vector<Coleccion> lineas;  // one record of "PERCEPTOR" per line of FilasPerceptor.h

    Entorno()
    {
        if (!definiciones.booConectar(QStringLiteral(ZKQ_BUILD_PROGRAM_DIR "/TRV180R15.MDB"), false, true, 2015)
            || !usuario.booConectar(baseUsuario(dir, QStringLiteral("TRV180W15.MDB")), false, false, 2015)
            || !objetos.booCargarGestorObjetos(*definiciones.Dtb(), QStringLiteral("OBJETOS"))
            || !gestor.booCargarConexiones(definiciones) || !objetos.booCrearObjeto(kDeclarante, declarante))
            throw std::runtime_error("no se pudo preparar la prueba");
        objetosSQL = std::make_unique<screens::GestorObjetosSQL>(objetos);
        objetos.AsignarValor(kDeclarante, QStringLiteral("NIF"), QVariant(perceptores::kNifDeclarante), declarante);
        for (const perceptores::Linea& l : perceptores::plantillas()) {
            Coleccion r;
            if (!objetos.booCrearObjeto(kPerceptor, r)) throw std::runtime_error("PERCEPTOR");
            auto texto = [&](const char* p, const QString& v) { objetos.AsignarValor(kPerceptor, QLatin1String(p), QVariant(v), r); };
            auto entero = [&](const char* p, int32_t v) {
                objetos.AsignarValor(kPerceptor, QLatin1String(p), QVariant::fromValue<qint32>(v), r);
            };
            auto importe = [&](const char* p, Currency v) { objetos.AsignarValor(kPerceptor, QLatin1String(p), v, r); };
            texto("NOMBRE_PERCEPTOR", l.nombre);
            entero("CODPROV_PERC", perceptores::kCodProvincia);
            texto("DESC_PROV_PERC", QLatin1String(perceptores::kProvincia));
            texto("COD_REPRESENTADO", QStringLiteral("0"));
            entero("MODALIDAD", l.modalidad);
            importe("BASERET", l.base);
            importe("PORCRET", l.porcentaje);
            importe("RETINGR", l.retencion);
            entero("EJERDEV", l.ejercicioDevengo);
            entero("SITUACION", l.situacion);
            texto("REFERENCIA_CAT", l.referenciaCatastral);
            entero("CODPROV_ARREN", perceptores::kCodProvincia);
            texto("DESC_PROV_ARREN", QLatin1String(perceptores::kProvincia));
            texto("TIPO_VIA", QLatin1String(perceptores::kTipoVia));
            texto("VIA", l.via);
            texto("NUM_CASA", l.numCasa);
            texto("MUNICIPIO", QLatin1String(perceptores::kMunicipio));
            texto("MUNICIPIO_COD", QLatin1String(perceptores::kMunicipioCod));
            texto("CP", QLatin1String(perceptores::kCodPostal));
            lineas.push_back(std::move(r));
        }
    }

    // The records the mapping reads, the line and its declarant, handed
    // over by reference as the recipient's record does.
    Coleccion bundle(Coleccion& linea)
    {
        Coleccion b;
        b.add(QVariant::fromValue(ColeccionPtr(ColeccionPtr(), &linea)), kPerceptor);
        b.add(QVariant::fromValue(ColeccionPtr(ColeccionPtr(), &declarante)), kDeclarante);
        return b;
    }

    void claves(Coleccion& linea, int n)
    {
        objetos.AsignarValor(kPerceptor, QStringLiteral("NIFPERC"), QVariant(testsupport::nifGenerado(n)), linea);
        objetos.AsignarValor(kPerceptor, QStringLiteral("NUM_PERCEPCION"), QVariant::fromValue<qint32>(n), linea);
    }

    // Stores every line with its person, as a new recipient's store does:
    // the person's INSERT and the line's, generated and run, in one
    // transaction.
    void guardar()
    {
        usuario.booEjecutarSQL(data::SentenciaSQL(QStringLiteral("DELETE FROM PERCEPTOR")), true, true);
        usuario.booEjecutarSQL(data::SentenciaSQL(QStringLiteral("DELETE FROM PERSONAS WHERE NIF <> ?"),
                                                  {perceptores::kNifDeclarante}),
                               true, true);
        usuario.booIniciarTransaccion();
        for (int n = 1; n <= perceptores::kLineas; ++n) {
            Coleccion& linea = lineas[size_t(n) % lineas.size()];
            claves(linea, n);
            Coleccion b = bundle(linea);
            data::ListaSentencias persona, fila;
            if (!gestor.booGenerarINSERT(kConexionPersona, b, *objetosSQL, persona)
                || !gestor.booGenerarINSERT(kConexionLinea, b, *objetosSQL, fila)
                || !usuario.booEjecutarSQL(persona.item(1), true, true) || !usuario.booEjecutarSQL(fila.item(1), true, true))
                throw std::runtime_error("fallo al guardar");
        }
        usuario.booConfirmarTransaccion();
    }

    // Reads every line back by its key and moves it into one record, as a
    // recipient's read does; with booTextos through the reader of trimmed
    // texts.
    int64_t leer(bool booTextos)
    {
        Coleccion linea;
        objetos.booCrearObjeto(kPerceptor, linea);
        Coleccion valores = bundle(linea);
        int64_t suma = 0;
        for (int n = 1; n <= perceptores::kLineas; ++n) {
            claves(linea, n);
            data::ListaSentencias lista;
            Coleccion filas;
            if (!gestor.booGenerarSELECT(kConexionLinea, valores, *objetosSQL, lista)) throw std::runtime_error("SELECT");
            const bool ok = booTextos ? usuario.booRecuperarDatosSQL(lista.item(1), filas)
                                      : usuario.booRecuperarValoresSQL(lista.item(1), filas);
            if (!ok || filas.count() != 1) throw std::runtime_error("fila no encontrada");
            if (!gestor.booBAS_MEM(kConexionLinea, *filas.item(1).value<ColeccionPtr>(), valores, *objetosSQL).toBool())
                throw std::runtime_error("BAS->MEM");
            Currency base;
            objetos.RecuperarValor(kPerceptor, QStringLiteral("BASERET"), base, linea);
            suma += base.raw();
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
    state.SetItemsProcessed(state.iterations() * perceptores::kLineas);
}

void Leer(benchmark::State& state)
{
    entorno().guardar();
    for (auto _ : state) benchmark::DoNotOptimize(entorno().leer(false));
    state.SetItemsProcessed(state.iterations() * perceptores::kLineas);
}

void Leer_Textos(benchmark::State& state)
{
    entorno().guardar();
    for (auto _ : state) benchmark::DoNotOptimize(entorno().leer(true));
    state.SetItemsProcessed(state.iterations() * perceptores::kLineas);
}

// Opening the user database to write, as every window and store of the
// program does (the interface's open, shared), the open ending with the one
// question whether another program left the file in WAL mode; and that
// question alone on an open connection (PRAGMA journal_mode).
void Abrir(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString ruta = baseUsuario(dir, QStringLiteral("ABRIR.MDB"));
    for (auto _ : state) {
        data::clsInterfazAlmacDAO36 bd;
        if (!bd.booConectar(ruta, false, false, 2015)) throw std::runtime_error("no se pudo abrir la base de datos");
        bd.CerrarBD();
    }
}

void ModoDiario(benchmark::State& state)
{
    QTemporaryDir dir;
    platform::sql::Database db;
    if (!db.open(baseUsuario(dir, QStringLiteral("MODO.MDB")), platform::sql::OpenMode::Shared))
        throw std::runtime_error("no se pudo abrir la base de datos");
    for (auto _ : state)
        if (db.scalar(QStringLiteral("PRAGMA journal_mode")).toString() != QLatin1String("delete"))
            throw std::runtime_error("no está en modo de diario");
}

} // namespace

// The shipped empty user database, for the lean reference.
QString strBaseUsuarioLean(const QTemporaryDir& dir)
{
    return baseUsuario(dir, QStringLiteral("LEAN.MDB"));
}

BENCHMARK(Guardar)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Leer)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Leer_Textos)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Abrir)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(ModoDiario)->Unit(benchmark::kMicrosecond)->Iterations(3000);

BENCHMARK_MAIN();
