// The start of the main program as the user starts it: the program
// TRV180_2015 of the build's program folder, run as a process of its own up
// to its main window shown, on a work folder whose user database the
// program made from its template at a first start and which then holds one
// declarant of 10,000 or 100,000 recipients. The program stops itself once
// the main window is shown and the events its showing queued are handled
// (stop point "ventana_principal"), and is killed there.
//
// The figure is the time the user waits: from the start of the process to
// that point (wall time; the start waits for the automatic backup AKV,
// which runs as a process of its own). Beside it, CPU_s is the CPU time of
// the program and of the children it waited for (AKV), and MB_copia the
// size of the automatic backup the start wrote. BM_ArranqueSinCopia runs the
// same start with the automatic backup switched off ([AKV] Activa=N), to
// show the backup's share.
//
// Lean reference: the bare zip tool compressing the same two databases of
// the work folder at the level the automatic backup uses, deflate's fastest
// (Lean_Zip; wall time, CPU_s beside).
//
// Run by hand, on one core:
//   taskset -c 3 build/bench/arranque_bench --benchmark_repetitions=10
// The program is shown offscreen unless QT_QPA_PLATFORM names another
// platform (e.g. QT_QPA_PLATFORM=xcb DISPLAY=:16 under Xvfb).

#include "ProgramaBench.h"

#include "shell/Mdi.h"

#include "platform/Profile.h"
#include "platform/testsupport/Esperas.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <map>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using testsupport::salir;

// CPU seconds of a process stopped or still running: its own and those of
// the children it has waited for.
double cpuDe(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray linea = f.readAll();
    // The fields after the program's name, which may hold blanks.
    const QList<QByteArray> campos = linea.mid(linea.lastIndexOf(')') + 2).split(' ');
    if (campos.size() < 15) return -1;
    // utime, stime, cutime and cstime are fields 14 to 17 of the line.
    double ticks = 0;
    for (int i = 11; i <= 14; ++i) ticks += campos.at(i).toDouble();
    return ticks / double(::sysconf(_SC_CLK_TCK));
}

double cpuHijos()
{
    rusage r{};
    ::getrusage(RUSAGE_CHILDREN, &r);
    auto segundos = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return segundos(r.ru_utime) + segundos(r.ru_stime);
}

// A state, work and Windows folder of their own, brought to the program's
// layout by a first start, with one declarant of n recipients.
class Puesto {
public:
    explicit Puesto(int n)
    {
        if (!m_dir.isValid()) salir("no temporary folder");
        for (const char* sub : {"estado", "trabajo", "windows", "tmp"}) QDir(m_dir.path()).mkpath(sub);
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("ZKQ_STATE_DIR"), m_dir.filePath("estado"));
        m_env.insert(QStringLiteral("ZKQ_WORK_DIR"), m_dir.filePath("trabajo"));
        m_env.insert(QStringLiteral("ZKQ_WINDIR"), m_dir.filePath("windows"));
        m_env.insert(QStringLiteral("TMPDIR"), m_dir.filePath("tmp"));
        m_env.remove(QStringLiteral("ZKQ_PROGRAM_DIR"));

        // The first start, in this process with its questions answered as a
        // local installation: it makes the user database from the template
        // and records the choice, so the starts timed ask nothing.
        for (const QString& k : {QStringLiteral("ZKQ_STATE_DIR"), QStringLiteral("ZKQ_WORK_DIR"),
                                 QStringLiteral("ZKQ_WINDIR")})
            qputenv(k.toLatin1().constData(), QFile::encodeName(m_env.value(k)));
        qputenv("ZKQ_PROGRAM_DIR", ZKQ_BUILD_PROGRAM_DIR);
        {
            shell::Contexto ctx;
            ctx.dialogosInstalacion.booPreguntarRed = [] { return false; };
            ctx.dialogosInstalacion.booPedirCarpeta = [](QString&) { return false; };
            if (!shell::TRV180_MAIN::Main(ctx)) salir("the first start failed");
            m_ini = ctx.strFicheroINI;
            shell::TRV180_MAIN::LiberarGestores(ctx);
            ctx.objMdi.reset();
        }

        platform::sql::Database db;
        if (!db.open(trabajo("TRV180W15.MDB"), platform::sql::OpenMode::Shared, false))
            salir("cannot open the user database");
        const QString nif = QStringLiteral("B48000004");
        if (!db.beginTransaction()) salir("cannot write the user database");
        auto persona = db.prepare(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, 'ZELVORA ASESORES SL')"));
        persona.bind(1, nif);
        auto declarante = db.prepare(QStringLiteral(
            "INSERT INTO DECLARANTE (NIF, TIPO_CONTACTO, NOMB_PERS, TELF_PERS, EJERCICIO, ACCESO, TIPODECLARACIONC, "
            "TIPODECLARACIONS) VALUES (?, 'O', 'RUIZ SOLA EVA', 944111222, 2015, 'S', ' ', ' ')"));
        declarante.bind(1, nif);
        if (!persona.exec() || !declarante.exec()) salir("cannot store the declarant");
        testsupport::perceptoresBare(db, nif, 0, n);
        if (!db.commit()) salir("cannot write the user database");
        db.close();
    }

    QString trabajo(const char* n) const { return m_dir.filePath(QStringLiteral("trabajo/") + QLatin1String(n)); }

    void copiaActiva(bool activa)
    {
        platform::profile::writeString(m_ini, QStringLiteral("AKV"), QStringLiteral("Activa"),
                                       activa ? QStringLiteral("S") : QStringLiteral("N"));
    }

    struct Medida {
        double segundos = -1, cpu = -1;
    };

    // One start of the program, up to its main window.
    Medida arrancar()
    {
        QProcess p;
        QProcessEnvironment env = m_env;
        env.insert(QStringLiteral("ZKQ_PRUEBA_PARADA"), QStringLiteral("ventana_principal"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer reloj;
        reloj.start();
        p.start(QStringLiteral(ZKQ_BUILD_PROGRAM_DIR "/TRV180_2015"), {});
        if (!p.waitForStarted(-1)) return {};
        Medida m;
        if (testsupport::esperarParada(p.processId())) {
            m.segundos = double(reloj.nsecsElapsed()) / 1e9;
            m.cpu = cpuDe(p.processId());
        }
        p.kill();
        p.waitForFinished(-1);
        return m;
    }

    // The lean reference: the zip tool on the same two databases, at the
    // automatic backup's level.
    Medida zip()
    {
        const QString archivo = m_dir.filePath("tmp/lean.zip");
        QFile::remove(archivo);
        QProcess p;
        const double antes = cpuHijos();
        QElapsedTimer reloj;
        reloj.start();
        p.start(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-j"), QStringLiteral("-1"), archivo,
                                        trabajo("TRV180W15.MDB"), trabajo("TRV180N15.MDB")});
        if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
        return {double(reloj.nsecsElapsed()) / 1e9, cpuHijos() - antes};
    }

private:
    QTemporaryDir m_dir;
    QProcessEnvironment m_env;
    QString m_ini;
};

Puesto& puesto(int n)
{
    static std::map<int, std::unique_ptr<Puesto>> puestos;
    auto& p = puestos[n];
    if (!p) p = std::make_unique<Puesto>(n);
    return *p;
}

// Times each run of one size's work folder; false when a run failed.
template <typename Correr>
bool medir(benchmark::State& state, Correr correr, const char* fallo)
{
    double cpu = 0;
    for (auto _ : state) {
        const Puesto::Medida m = correr();
        if (m.segundos < 0) {
            state.SkipWithError(fallo);
            return false;
        }
        state.SetIterationTime(m.segundos);
        cpu += m.cpu;
    }
    state.counters["CPU_s"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    return true;
}

void arranques(benchmark::State& state, bool copia)
{
    Puesto& p = puesto(int(state.range(0)));
    p.copiaActiva(copia);
    if (!medir(state, [&] { return p.arrancar(); }, "the program did not reach its main window")) return;
    if (copia) state.counters["MB_copia"] = double(QFileInfo(p.trabajo("TRV180_2015.AKV")).size()) / (1024.0 * 1024.0);
    state.counters["MB_datos"] = double(QFileInfo(p.trabajo("TRV180W15.MDB")).size()) / (1024.0 * 1024.0);
}

void BM_Arranque(benchmark::State& state) { arranques(state, true); }
BENCHMARK(BM_Arranque)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ArranqueSinCopia(benchmark::State& state) { arranques(state, false); }
BENCHMARK(BM_ArranqueSinCopia)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void Lean_Zip(benchmark::State& state)
{
    Puesto& p = puesto(int(state.range(0)));
    medir(state, [&] { return p.zip(); }, "the zip tool failed");
}
BENCHMARK(Lean_Zip)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    // The program started is shown where the caller asks; offscreen when
    // nothing is asked.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::ScopedRecordingUi ui;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
