// The viewer of the file to present opening the form-180 data file of one
// declaration of 1,000 or 10,000 recipients of generated names: the shown
// window's load of its record tree, as the search command runs it. The
// figures are the process's CPU time and its peak memory during the load
// (MB_pico, the resident high-water mark, reset before each load), up to
// the loaded tree laid out and painted.
//
// Lean reference: a bare tree widget of the same lines, read line by line,
// each recipient under the declaration (Lean_ArbolVisor).
//
// Run by hand, on one core:
//   taskset -c 3 build/bench/visor_bench --benchmark_repetitions=3

#include "formats/bench/Fichero180Generado.h"
#include "platform/RecordingUi.h"
#include "viewer/F_PANTALLA_VISOR.h"
#include "viewer/clsVisor.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <memory>

namespace {

using testsupport::salir;

const QString kDefiniciones = QStringLiteral(ZKQ_BUILD_PROGRAM_DIR "/TRV180R15.MDB");

class Entorno {
public:
    Entorno()
    {
        if (!m_dir.isValid()) salir("no temporary folder");
        qputenv("ZKQ_STATE_DIR", QFile::encodeName(m_dir.filePath("estado")));
        QDir().mkpath(m_dir.filePath("estado"));
    }
    QString fichero(const QString& n) const { return m_dir.filePath(n); }

    // The data file of one declaration of n recipients.
    QString datos(int n)
    {
        const QString f = fichero(QStringLiteral("datos_%1.txt").arg(n));
        if (!QFileInfo::exists(f)) m_generador.escribir(f, n);
        return f;
    }

private:
    QTemporaryDir m_dir;
    testsupport::Fichero180Generado m_generador{kDefiniciones};
};

Entorno& entorno()
{
    static Entorno e;
    return e;
}

// The process's resident high-water mark starts again from what it holds
// now, once the memory freed by earlier runs has gone back to the system;
// pico() reads it in MB.
void reiniciarPico()
{
    malloc_trim(0);
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}
double pico()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmHWM:")) return l.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

void BM_AbrirFicheroVisor(benchmark::State& state)
{
    const QString datos = entorno().datos(int(state.range(0)));
    viewer::clsVisor visor;
    visor.strIdioma = QStringLiteral("C");
    visor.strBDL = kDefiniciones;
    visor.strTablaFormatoEntrada = QStringLiteral("MI_FORMATO_ENTRADA");
    visor.strMascaraFicDisquete = QStringLiteral("*.*");
    visor.strMascaraFicInternet = QStringLiteral("*.180");
    visor.strFicheroConfiguracion = entorno().fichero(QStringLiteral("VISOR.INI"));
    if (!visor.booInicializar()) {
        state.SkipWithError("the viewer did not start");
        return;
    }
    double mb = 0;
    int nodos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // No file remembered: the window opens empty, as on a first run.
        QFile::remove(visor.strFicheroConfiguracion);
        auto ventana = std::make_unique<viewer::F_PANTALLA_VISOR>(visor);
        ventana->show();
        QCoreApplication::processEvents();
        reiniciarPico();
        state.ResumeTiming();
        ventana->CargarArbol(datos);
        QCoreApplication::processEvents();  // the loaded tree laid out and painted
        state.PauseTiming();
        mb = pico();
        nodos = 0;
        for (QTreeWidgetItemIterator it(ventana->Arbol()); *it; ++it) ++nodos;
        ventana.reset();
        state.ResumeTiming();
    }
    if (nodos != state.range(0) + 2) state.SkipWithError("the tree does not hold every record");
    state.counters["MB_pico"] = mb;
}
BENCHMARK(BM_AbrirFicheroVisor)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The lean reference: the same lines into a bare tree, read line by line,
// every later record under the first.
void Lean_ArbolVisor(benchmark::State& state)
{
    const QString datos = entorno().datos(int(state.range(0)));
    double mb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto arbol = std::make_unique<QTreeWidget>();
        arbol->show();
        QCoreApplication::processEvents();
        reiniciarPico();
        state.ResumeTiming();
        QFile f(datos);
        if (!f.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot read the data file");
            return;
        }
        QTreeWidgetItem* declaracion = nullptr;
        while (!f.atEnd()) {
            const qint64 posicion = f.pos();
            const QByteArray linea = f.readLine().trimmed();
            if (linea.isEmpty()) continue;
            const QString texto = QString::fromLatin1(linea.left(1)) + QStringLiteral(": ") +
                                  QString::fromLatin1(linea.mid(17, 9)).trimmed();
            auto* nodo = declaracion ? new QTreeWidgetItem(declaracion, {texto})
                                     : new QTreeWidgetItem(arbol.get(), {texto});
            nodo->setData(0, Qt::UserRole + 1, posicion + 1);
            if (!declaracion) declaracion = nodo;
        }
        declaracion->setExpanded(true);
        QCoreApplication::processEvents();
        state.PauseTiming();
        mb = pico();
        arbol.reset();
        state.ResumeTiming();
    }
    state.counters["MB_pico"] = mb;
}
BENCHMARK(Lean_ArbolVisor)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::ScopedRecordingUi ui;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
