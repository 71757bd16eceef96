#pragma once
// The started main program the main program's benchmarks run on: a program
// folder of its own with the definition databases the build made, state,
// work and Windows folders in one temporary folder, and a user database.

#include "shell/Contexto.h"
#include "shell/Mdi.h"
#include "shell/TRV180_MAIN.h"

#include "data/clsInterfazAlmacDAO36.h"
#include "platform/Clock.h"
#include "platform/RecordingUi.h"
#include "platform/SqlEngine.h"
#include "platform/testsupport/DatosGenerados.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QFile>
#include <QTemporaryDir>
#include <QVariantList>
#include <QList>
#include <QPair>

#include <map>
#include <optional>

namespace bench {

using testsupport::nifGenerado;
using testsupport::salir;

// The process's peak resident memory of one step: the kernel's high-water
// mark is set back to what is resident now (Linux's clear_refs) before the
// step and read after it, so the figure is the started program's whole
// resident memory at the step's peak, apart from any peak before it. When
// the mark cannot be set back it counts from the process's start.
inline bool reiniciarPicoMemoria()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5", 1) == 1;
}
inline double picoMemoriaMB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmHWM:")) return l.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// The 10-I printer window as the user fills it for a batch: every
// certificate to a PDF of that name, not opened.
inline QList<QPair<QString, QString>> impresora10I(const QString& p_strPdf)
{
    return {{"LOC", "BILBAO"}, {"FEC", "05/03/2016"}, {"IMP", ""},          {"INT", "1"},
            {"ADM", "1"},      {"PREV", " "},         {"ABRIRPDF", "N"}, {"FICPDF", p_strPdf}};
}

class ProgramaBench {
public:
    ProgramaBench()
    {
        if (!m_dir.isValid()) salir("no temporary folder");
        for (const char* sub : {"prog/MI115", "estado", "trabajo", "windows", "tmp"}) QDir(m_dir.path()).mkpath(sub);
        const QDir build(QStringLiteral(ZKQ_BUILD_PROGRAM_DIR));
        for (const char* f : {"TRV180R15.MDB", "TRV10IR15.MDB", "TRV180W15VB.MDB", "TRV180N15.MDB", "AKV",
                              "MI115/TRV115R16.MDB"}) {
            const QString destino = m_dir.filePath(QStringLiteral("prog/") + QLatin1String(f));
            if (!QFile::copy(build.filePath(QLatin1String(f)), destino)) salir("cannot copy the program folder");
            QFile(destino).setPermissions(QFile(destino).permissions() | QFile::WriteOwner);
        }
        qputenv("ZKQ_PROGRAM_DIR", QFile::encodeName(m_dir.filePath("prog")));
        qputenv("ZKQ_STATE_DIR", QFile::encodeName(m_dir.filePath("estado")));
        qputenv("ZKQ_WORK_DIR", QFile::encodeName(m_dir.filePath("trabajo")));
        qputenv("ZKQ_WINDIR", QFile::encodeName(m_dir.filePath("windows")));
        ctx.dialogosInstalacion.booPreguntarRed = [] { return false; };
        ctx.dialogosInstalacion.booPedirCarpeta = [](QString&) { return false; };
        if (!shell::TRV180_MAIN::Main(ctx)) salir("the program did not start");
    }
    virtual ~ProgramaBench() { shell::TRV180_MAIN::LiberarGestores(ctx); }
    ProgramaBench(const ProgramaBench&) = delete;
    ProgramaBench& operator=(const ProgramaBench&) = delete;

    platform::sql::Database& bd() { return *ctx.objBDEscritura->Dtb(); }
    QString fichero(const QString& n) const { return m_dir.filePath(n); }

    void exec(const char* texto, const QVariantList& valores = {})
    {
        auto st = bd().prepare(QString::fromLatin1(texto));
        for (int i = 0; i < valores.size(); ++i) st.bind(i + 1, valores.at(i));
        if (!st.exec()) salir(texto);
    }

    // n recipient lines of the declarant inserted bare, with their persons
    // (tax number and name of recipient primero + i, line primero + i + 1),
    // inside the caller's transaction.
    void perceptoresBare(const QString& p_strNifDeclarante, int primero, int n)
    {
        testsupport::perceptoresBare(bd(), p_strNifDeclarante, primero, n);
    }

    // The tax number of a declarant of n recipient lines, stored on first
    // use: one declarant for each size, each with persons of its own (the
    // first is B48000004).
    QString declarante(int n)
    {
        const auto it = m_declarantes.find(n);
        if (it != m_declarantes.end()) return it->second;
        const QString d = m_declarantes.empty()
                              ? QStringLiteral("B48000004")
                              : QStringLiteral("B4800%1").arg(m_declarantes.size() * 8 + 4, 4, 10, QLatin1Char('0'));
        bd().beginTransaction();
        exec("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, 'ZELVORA ASESORES SL')", {d});
        exec("INSERT INTO DECLARANTE (NIF, TIPO_CONTACTO, NOMB_PERS, TELF_PERS, EJERCICIO, ACCESO, TIPODECLARACIONC, "
             "TIPODECLARACIONS) VALUES (?, 'O', 'RUIZ SOLA EVA', 944111222, 2015, 'S', ' ', ' ')",
             {d});
        perceptoresBare(d, m_lineas, n);
        bd().commit();
        m_primeros[n] = m_lineas;
        m_lineas += n;
        m_declarantes[n] = d;
        return d;
    }
    // The window of that kind shown in the main window, if any.
    template <typename T>
    T* hija()
    {
        for (QMdiSubWindow* m : ctx.objMdi->areaMdi()->subWindowList())
            if (auto* w = qobject_cast<T*>(m->widget()); w && w->isVisible()) return w;
        return nullptr;
    }
    // The number of the first generated recipient of that declarant.
    int primero(int n) const { return m_primeros.at(n); }

    shell::Contexto ctx;

private:
    QTemporaryDir m_dir;
    std::map<int, QString> m_declarantes;
    std::map<int, int> m_primeros;
    int m_lineas = 0;
};

// The benchmarks' main(): offscreen, every box recorded; with
// ZKQ_BENCH_SALIDA set the clock stands still, so two builds' outputs can
// be compared byte for byte. terminar ends the program before the
// application goes.
inline int ejecutar(int argc, char** argv, void (*terminar)())
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::ScopedRecordingUi ui;
    std::optional<platform::ScopedClock> reloj;
    if (qEnvironmentVariableIsSet("ZKQ_BENCH_SALIDA"))
        reloj.emplace(QDateTime(QDate(2016, 1, 20), QTime(10, 30, 0)));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    terminar();
    return 0;
}

} // namespace bench
