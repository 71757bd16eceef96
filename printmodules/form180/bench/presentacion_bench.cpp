// The presentation of one large declarant (one declaration of 1,000,
// 10,000 or, to a PDF, 100,000 recipients of generated names; an Internet
// file holds at most 50,000 records): the form-180 print
// module KWP18015 run as the main program runs it, to a PDF with the
// administration's and the interested party's copies, and to the Internet
// file. Each measures the module's own CPU time (user and system, from the
// finished child), its own peak memory and the size of what it wrote.
//
// Lean reference: the same data file written by a bare loop (fixed-width
// fields padded by hand, Windows-1252, CR LF), Lean_FicheroDatos.
//
// Run by hand, on one core, interleaved:
//   taskset -c 3 build/bench/presentacion_bench --benchmark_repetitions=3
//       --benchmark_enable_random_interleaving=true

#include "formats/bench/Fichero180Generado.h"

#include "platform/SqlEngine.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

#include <cerrno>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

namespace {

const QString kNif = QString::fromLatin1(testsupport::Fichero180Generado::kNif);

using testsupport::salir;
const auto nombre = testsupport::nombreGenerado;

// A program folder as the installation lays it out: the definition
// database and the module's page images and templates.
class Instalacion {
public:
    Instalacion()
    {
        if (!m_dir.isValid()) salir("no temporary folder");
        QDir().mkpath(programa());
        QDir().mkpath(m_dir.filePath("estado"));
        QDir().mkpath(m_dir.filePath("tmp"));
        if (!QFile::copy(QStringLiteral(ZKQ_BUILD_PROGRAM_DIR "/TRV180R15.MDB"), base())) salir("no TRV180R15.MDB");
        for (const char* carpeta : {"_WMF", "_PDF"}) {
            const QDir origen(QStringLiteral(ZKQ_BUILD_PROGRAM_DIR "/MODIMP/") + QString::fromLatin1(carpeta));
            const QString destino = programa() + QStringLiteral("/MODIMP/") + QString::fromLatin1(carpeta);
            QDir().mkpath(destino);
            for (const QString& f : origen.entryList(QDir::Files)) QFile::copy(origen.filePath(f), destino + u'/' + f);
        }
        m_generador.emplace(base());
    }

    QString programa() const { return m_dir.filePath("prog"); }
    QString base() const { return programa() + QStringLiteral("/TRV180R15.MDB"); }
    QString fichero(const QString& n) const { return m_dir.filePath(n); }

    // The data file of one declaration of n recipients.
    QString datos(int n)
    {
        const QString f = fichero(QStringLiteral("datos_%1.txt").arg(n));
        if (!QFileInfo::exists(f)) m_generador->escribir(f, n);
        return f;
    }

    // Runs the module on the data file with the given keys; its CPU seconds,
    // or a negative number when it did not end well.
    double ejecutar(const QString& datos, const std::map<QString, QString>& claves)
    {
        QByteArray ini = "[Parametros]\r\n";
        std::map<QString, QString> todas{{"FICHERODATOS", datos},
                                          {"FICHEROERRORES", fichero("errores.txt")},
                                          {"IDIOMA", "C"},
                                          {"ZKQ", "S"},
                                          {"COPIASINTERESADO", "0"},
                                          {"COPIASADMINISTRACION", "0"},
                                          {"UNIDAD", fichero("unidad")}};
        for (const auto& [k, v] : claves) todas[k] = v;
        for (const auto& [k, v] : todas) ini += platform::encode(k + u'=' + v) + "\r\n";
        QDir().mkpath(fichero("unidad"));
        QFile p(fichero("parametros.ini"));
        if (!p.open(QIODevice::WriteOnly) || p.write(ini) != ini.size()) salir("cannot write the parameters");
        p.close();

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZKQ_PROGRAM_DIR"), programa());
        env.insert(QStringLiteral("ZKQ_STATE_DIR"), fichero("estado"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // A temporary folder of the bench's own: the module refuses a shared
        // one another user owns, as on a machine shared by several people.
        env.insert(QStringLiteral("TMPDIR"), fichero("tmp"));
        // Started and waited for here, not through QProcess: the module's own
        // use comes from its own wait (RUSAGE_CHILDREN keeps the largest peak
        // of every child so far, so a later run would show an earlier one's).
        const QByteArray programaModulo = QByteArrayLiteral(ZKQ_KWP18015);
        const QByteArray parametros = QFile::encodeName(fichero("parametros.ini"));
        char* argv[] = {const_cast<char*>(programaModulo.constData()), const_cast<char*>(parametros.constData()),
                        nullptr};
        QList<QByteArray> variables;
        for (const QString& v : env.toStringList()) variables << QFile::encodeName(v);
        std::vector<char*> envp;
        for (QByteArray& v : variables) envp.push_back(v.data());
        envp.push_back(nullptr);
        pid_t pid = 0;
        if (::posix_spawn(&pid, programaModulo.constData(), nullptr, nullptr, argv, envp.data()) != 0) return -1;
        int estado = 0;
        rusage uso{};
        while (::wait4(pid, &estado, 0, &uso) < 0)
            if (errno != EINTR) return -1;
        if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) {
            // Why, as the module wrote it.
            QFile errores(fichero("errores.txt"));
            if (errores.open(QIODevice::ReadOnly)) std::fprintf(stderr, "%s\n", errores.readAll().constData());
            return -1;
        }
        auto segundos = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
        m_picoMB = double(uso.ru_maxrss) / 1024.0;
        return segundos(uso.ru_utime) + segundos(uso.ru_stime);
    }
    // The peak memory of the last module run.
    double picoMB() const { return m_picoMB; }

private:
    QTemporaryDir m_dir;
    std::optional<testsupport::Fichero180Generado> m_generador;
    double m_picoMB = 0;
};

Instalacion& instalacion()
{
    static Instalacion i;
    return i;
}

void medir(benchmark::State& state, const std::map<QString, QString>& claves, const QString& salida)
{
    Instalacion& inst = instalacion();
    const QString datos = inst.datos(int(state.range(0)));
    for (auto _ : state) {
        QFile::remove(salida);
        const double cpu = inst.ejecutar(datos, claves);
        if (cpu < 0) {
            state.SkipWithError("the module failed");
            return;
        }
        state.SetIterationTime(cpu);
    }
    state.counters["MB_salida"] = double(QFileInfo(salida).size()) / (1024.0 * 1024.0);
    state.counters["MB_pico"] = inst.picoMB();
}

void BM_ModuloPDF(benchmark::State& state)
{
    const QString pdf = instalacion().fichero(QStringLiteral("salida.pdf"));
    medir(state, {{"FicheroPDF", pdf}, {"COPIASADMINISTRACION", "1"}, {"COPIASINTERESADO", "1"}}, pdf);
}
BENCHMARK(BM_ModuloPDF)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ModuloInternet(benchmark::State& state)
{
    // The summary sheet goes to a PDF: the bench has no printer.
    const QString internet = instalacion().fichero(QStringLiteral("envio.180"));
    medir(state, {{"FICHEROINTERNET", internet}, {"FicheroPDF", instalacion().fichero(QStringLiteral("hoja.pdf"))}},
          internet);
}
BENCHMARK(BM_ModuloInternet)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The lean reference: the same data file by a bare loop.
QString campo(const QString& t, int n) { return t.leftJustified(n, u' ', true); }
QString cifras(qint64 v, int n) { return QStringLiteral("%1").arg(v, n, 10, QLatin1Char('0')); }

void Lean_FicheroDatos(benchmark::State& state)
{
    const int n = int(state.range(0));
    const QString f = instalacion().fichero(QStringLiteral("lean.txt"));
    for (auto _ : state) {
        QByteArray bytes;
        bytes.reserve(qsizetype(n + 4) * 502);
        for (int i = 0; i < n; ++i) {
            QString r;
            r.reserve(500);
            r += u'2';
            r += cifras(180, 3) + cifras(2015, 4) + campo(kNif, 9) + campo(QStringLiteral("33333333P"), 9)
                 + campo(QString(), 9) + campo(nombre(i), 40) + cifras(48, 2) + cifras(1, 1) + u' '
                 + cifras(100000, 13) + cifras(2000, 5) + cifras(20000, 13) + cifras(0, 4) + cifras(3, 1)
                 + campo(QString(), 20) + campo(QStringLiteral("CALLE"), 5) + campo(QStringLiteral("NAGUSIA"), 50)
                 + campo(QString(), 3) + campo(QStringLiteral("3"), 5);
            r = campo(r, 500);
            bytes += platform::encode(r);
            bytes += "\r\n";
        }
        QFile out(f);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) state.SkipWithError("write failed");
        out.close();
    }
}
BENCHMARK(Lean_FicheroDatos)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
