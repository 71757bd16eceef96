// The restore of a backup holding one declarant of 1,000, 10,000 and
// 100,000 recipients (generated names and tax numbers) over the user
// database, as the Utilities menu runs it: the backup chosen, unpacked,
// checked, its content accepted, the numbered copy made, the data carried
// through the converter into the program's layout and the result put in
// the user database's place. The figure is the CPU time of the thread
// that runs it (the user waits on it with the window disabled); each run
// starts from the same user database and backup.
//
// Lean reference: the same rows copied bare by the engine from the
// backup's database into a copy of the empty user database, in one
// transaction (Lean_Restauracion).
//
// Run by hand, on one core:
//   taskset -c 3 build/bench/restauracion_bench --benchmark_repetitions=3

#include "backup/clsGestorCopiaSeguridad.h"
#include "platform/RecordingUi.h"
#include "platform/SqlEngine.h"
#include "platform/testsupport/DatosGenerados.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

using testsupport::salir;

const QString kClave = QStringLiteral("COP_180_2015");
const QString kNifDeclarante = QStringLiteral("B48000004");
const QString kNifPresentador = QStringLiteral("12345678Z");

// The content report accepts what it is shown, as a user does.
struct InformeAceptado : backup::iInformeContenido {
    bool booAceptar(const backup::DatosInforme&) override { return true; }
};

// The manager as the main program sets it up, its chooser answering the
// backup's name.
class Gestor : public backup::clsGestorCopiaSeguridad {
public:
    Gestor(const QString& trabajo, const QString& plantilla, backup::ClsConversionBD& conversor)
    {
        strClave = kClave;
        strModelo = QStringLiteral("180");
        intEjercicio = 2015;
        strCarpetaTrabajo = trabajo;
        strCarpetaSeleccionArchivos = trabajo;
        strBDPlantilla = plantilla;
        colConsultas = QStringList{QStringLiteral("RESUMEN_DECLARANTES"), QStringLiteral("RESUMEN_PRESENTADOR")};
        objInforme = &m_informe;
        objConversorBD = &conversor;
        booAgregarFichero(QString(), QStringLiteral("TRV180W15.MDB"));
    }
    QString strRespuesta;

protected:
    bool booElegirFicheroGuardar(QString& p_strRuta) override { return responder(p_strRuta); }
    bool booElegirFicheroRestaurar(QString& p_strRuta) override { return responder(p_strRuta); }

private:
    bool responder(QString& ruta)
    {
        ruta = strRespuesta;
        return true;
    }
    InformeAceptado m_informe;
};

// One size's work folder: the user database holding the declarant and its
// recipients, kept aside as it was; the backup saved from it; the bare
// database the lean reference reads.
class Fixture {
public:
    explicit Fixture(int n)
    {
        if (!m_dir.isValid()) salir("no temporary folder");
        QDir(m_dir.path()).mkpath(QStringLiteral("trabajo"));
        plantilla = m_dir.filePath(QStringLiteral("TRV180W15VB.MDB"));
        if (!QFile::copy(QStringLiteral(ZKQ_BUILD_PROGRAM_DIR "/TRV180W15VB.MDB"), plantilla))
            salir("cannot copy the empty user database");
        QFile(plantilla).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        trabajo = m_dir.filePath(QStringLiteral("trabajo"));
        bd = trabajo + QStringLiteral("/TRV180W15.MDB");
        original = m_dir.filePath(QStringLiteral("original.MDB"));
        copia = m_dir.filePath(QStringLiteral("Copia Seguridad 180 2015.ZKQ"));
        QFile::copy(plantilla, original);
        QFile(original).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        llenar(n);
        reponer();
        conversor = std::make_unique<backup::ClsConversionBD>();
        for (const char* t : {"PERSONAS", "PRESENTADOR", "DECLARANTE", "PERCEPTOR", "DECLARACION_115", "M10I",
                              "MARCAS_IMPORTACION", "DA_PERSONAS", "DA_RECTIFICACION", "DA_RECURSO", "DA_REQUERIMIENTO"})
            conversor->booAgregarTabla(QString::fromLatin1(t), true);
        for (const char* t : {"LISTA_PERIODOS", "T_DESTINOS", "T_MODALIDAD", "T_VERSION", "DA_LISTA_PERIODOS"})
            conversor->booAgregarTabla(QString::fromLatin1(t), false);
        Gestor g(trabajo, plantilla, *conversor);
        g.strRespuesta = copia;
        QString ruta;
        bool cancelado = false;
        if (!g.booSalvar(ruta, cancelado) || cancelado) salir("the backup could not be saved");
    }

    // The user database and the work folder as before a restore.
    void reponer()
    {
        QFile::remove(bd);
        if (!QFile::copy(original, bd)) salir("cannot put the user database back");
        QFile(bd).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        QDir(trabajo + QStringLiteral("/_bak")).removeRecursively();
    }

    QString plantilla, trabajo, bd, original, copia;
    std::unique_ptr<backup::ClsConversionBD> conversor;

private:
    void llenar(int n)
    {
        platform::sql::Database d;
        if (!d.open(original)) salir("cannot open the user database");
        auto exec = [&](const QString& texto, const QVariantList& valores) {
            auto st = d.prepare(texto);
            for (int i = 0; i < valores.size(); ++i) st.bind(i + 1, valores.at(i));
            if (!st.exec()) salir("cannot store the fixture's rows");
        };
        d.beginTransaction();
        exec(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE, CODPROV, DESCPROV) VALUES (?, 'GARCIA LOPEZ JUAN', 48, "
                            "'ZELVORA'), (?, 'ZELVORA ASESORES SL', 48, 'ZELVORA')"),
             {kNifPresentador, kNifDeclarante});
        exec(QStringLiteral("INSERT INTO PRESENTADOR (COD_PRESENTADOR, NIF_PRES, TIPO_CONTACTO, NOM_PERSONA) "
                            "VALUES ('PRESENTADOR', ?, 'P', 'GARCIA LOPEZ JUAN')"),
             {kNifPresentador});
        exec(QStringLiteral("INSERT INTO DECLARANTE (NIF, TIPO_CONTACTO, EJERCICIO) VALUES (?, 'P', 2015)"),
             {kNifDeclarante});
        testsupport::perceptoresBare(d, kNifDeclarante, 0, n);
        if (!d.commit()) salir("cannot store the fixture's rows");
    }

    QTemporaryDir m_dir;
};

platform::RecordingUi* g_ui = nullptr;

// Ended before the application goes.
std::map<int, std::unique_ptr<Fixture>> g_fixtures;

Fixture& fixture(int n)
{
    auto& f = g_fixtures[n];
    if (!f) f = std::make_unique<Fixture>(n);
    return *f;
}

int recuento(const QString& bd, const char* tabla)
{
    platform::sql::Database d;
    if (!d.open(bd, platform::sql::OpenMode::ReadOnly)) return -1;
    return d.scalar(QStringLiteral("SELECT count(*) FROM ") + QLatin1String(tabla)).toInt();
}

void BM_Restauracion(benchmark::State& state)
{
    const int n = int(state.range(0));
    Fixture& f = fixture(n);
    for (auto _ : state) {
        state.PauseTiming();
        f.reponer();
        Gestor g(f.trabajo, f.plantilla, *f.conversor);
        g.strRespuesta = f.copia;
        bool cancelado = false;
        state.ResumeTiming();
        if (!g.booRestaurar(cancelado, true) || cancelado) {
            std::fprintf(stderr, "%s\n", qPrintable(g_ui->boxTexts().join(QStringLiteral(" | "))));
            state.SkipWithError("the restore failed");
            return;
        }
    }
    if (recuento(f.bd, "PERCEPTOR") != n || recuento(f.bd, "PERSONAS") != n + 2)
        state.SkipWithError("the restored database does not hold every row");
}
BENCHMARK(BM_Restauracion)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The lean reference: the backup's rows copied table by table, parents
// first, into a copy of the empty user database in one transaction.
void Lean_Restauracion(benchmark::State& state)
{
    const int n = int(state.range(0));
    Fixture& f = fixture(n);
    const QString destino = f.trabajo + QStringLiteral("/LEAN.MDB");
    const char* tablas[] = {"T_VERSION",   "PERSONAS",    "PRESENTADOR",       "DECLARANTE",
                            "PERCEPTOR",   "DECLARACION_115", "M10I",          "MARCAS_IMPORTACION",
                            "LISTA_PERIODOS", "T_DESTINOS", "T_MODALIDAD",     "DA_PERSONAS",
                            "DA_REQUERIMIENTO", "DA_RECTIFICACION", "DA_RECURSO", "DA_LISTA_PERIODOS"};
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(destino);
        if (!QFile::copy(f.plantilla, destino)) salir("cannot copy the empty user database");
        QFile(destino).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        state.ResumeTiming();
        sqlite3* db = nullptr;
        bool ok = sqlite3_open(QFile::encodeName(destino).constData(), &db) == SQLITE_OK;
        ok = ok && sqlite3_exec(db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_stmt* attach = nullptr;
        const QByteArray origen = QFile::encodeName(f.original);
        ok = ok && sqlite3_prepare_v2(db, "ATTACH DATABASE ?1 AS origen", -1, &attach, nullptr) == SQLITE_OK
             && sqlite3_bind_text(attach, 1, origen.constData(), int(origen.size()), SQLITE_STATIC) == SQLITE_OK
             && sqlite3_step(attach) == SQLITE_DONE;
        sqlite3_finalize(attach);
        ok = ok && sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
        for (const char* t : tablas) {
            const QByteArray sql = QByteArray("DELETE FROM main.") + t + "; INSERT INTO main." + t
                                   + " SELECT * FROM origen." + t;
            ok = ok && sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        }
        ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
        if (!ok) {
            state.SkipWithError("the bare copy failed");
            return;
        }
    }
    if (recuento(destino, "PERCEPTOR") != n) state.SkipWithError("the bare copy does not hold every row");
}
BENCHMARK(Lean_Restauracion)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::ScopedRecordingUi ui;
    g_ui = &ui.get();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_fixtures.clear();
    return 0;
}
