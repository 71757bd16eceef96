// The main program's data file of a form-180 presentation for one large
// declarant (1,000 or 10,000 recipients of generated names and tax
// numbers), written from a real user database by the presentation's own
// code, as the run does before it starts the print module. The figure is
// the CPU time of the writing thread.
//
// Lean reference: the same recipients read with one bare query and their
// records padded by hand into the file (Lean_FicheroDatosMain).
//
// Run by hand, on one core:
//   taskset -c 3 build/bench/fichero_datos_bench --benchmark_repetitions=3
// With ZKQ_BENCH_SALIDA naming a folder, the clock stands still and each
// size's data file is kept there (DATOS_<recipients>.TXT), so that the
// files of two builds can be compared byte for byte.

#include "platform/testsupport/DatosGenerados.h"
#include "presentation/ClsPresentacion.h"
#include "presentation/FicheroDatos180.h"
#include "shell/Contexto.h"
#include "shell/TRV180_MAIN.h"

#include "data/clsInterfazAlmacDAO36.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Clock.h"
#include "platform/RecordingUi.h"
#include "platform/SqlEngine.h"
#include "platform/TextCodec.h"
#include "submission/clsArbolErrores.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>

namespace {

const QString kNifDeclarante = QStringLiteral("B48000004");

using testsupport::salir;
const auto nombre = testsupport::nombreGenerado;

// A valid personal tax number: eight digits and their check letter.
QString nif(int n)
{
    static const char kLetras[] = "TRWAGMYFPDXBNJZSQVHLCKE";
    const int numero = 10000000 + n;
    return QString::number(numero) + QLatin1Char(kLetras[numero % 23]);
}

// The started main program on a program folder of its own, with a user
// database holding one declarant of each size asked for.
class Programa {
public:
    Programa()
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
        pres = std::make_unique<presentation::ClsPresentacion>(ctx);
    }
    ~Programa()
    {
        pres.reset();
        shell::TRV180_MAIN::LiberarGestores(ctx);
    }

    platform::sql::Database& bd() { return *ctx.objBDEscritura->Dtb(); }
    QString fichero(const QString& n) const { return m_dir.filePath(n); }

    // The declarant's tax number for n recipients, stored on first use.
    QString declarante(int n)
    {
        const auto it = m_declarantes.find(n);
        if (it != m_declarantes.end()) return it->second;
        const QString nifDecl = QStringLiteral("B4800%1").arg(m_declarantes.size() * 8 + 4, 4, 10, QLatin1Char('0'));
        const QString d = m_declarantes.empty() ? kNifDeclarante : nifDecl;
        platform::sql::Database& db = bd();
        db.beginTransaction();
        exec("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, 'ZELVORA ASESORES SL')", {d});
        exec("INSERT INTO DECLARANTE (NIF, TIPO_CONTACTO, NOMB_PERS, TELF_PERS, EJERCICIO, ACCESO, TIPODECLARACIONC, "
             "TIPODECLARACIONS) VALUES (?, 'O', 'RUIZ SOLA EVA', 944111222, 2015, 'S', ' ', ' ')",
             {d});
        auto persona = db.prepare(QStringLiteral(
            "INSERT OR IGNORE INTO PERSONAS (NIF, NOMBRE, CODPROV, DESCPROV) VALUES (?, ?, 48, 'ZELVORA')"));
        auto linea = db.prepare(QStringLiteral(
            "INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC, COD_REPRESENTADO, MODALIDAD, BASERET, "
            "PORCRET, RETINGR, EJERDEV, SITUACION, REFERENCIA_CAT, CODPROV_ARREN, DESC_PROV_ARREN, TIPO_VIA, VIA, "
            "MUNICIPIO, MUNICIPIO_COD, CP) VALUES (?, ?, ?, '0', 1, 1000, 20, 200, 2015, 2, 'U1234567E', 48, "
            "'ZELVORA', 'CALLE', 'NAGUSIA', 'BILBAO', '48020', '48001')"));
        for (int i = 0; i < n; ++i) {
            persona.bind(1, nif(m_lineas + i));
            persona.bind(2, nombre(m_lineas + i));
            if (!persona.exec()) salir("cannot store a person");
            linea.bind(1, d);
            linea.bind(2, m_lineas + i + 1);
            linea.bind(3, nif(m_lineas + i));
            if (!linea.exec()) salir("cannot store a recipient line");
        }
        db.commit();
        m_lineas += n;
        m_declarantes[n] = d;
        return d;
    }

    shell::Contexto ctx;
    std::unique_ptr<presentation::ClsPresentacion> pres;

private:
    void exec(const char* texto, const QVariantList& valores)
    {
        auto st = bd().prepare(QString::fromLatin1(texto));
        for (int i = 0; i < valores.size(); ++i) st.bind(i + 1, valores.at(i));
        if (!st.exec()) salir(texto);
    }

    QTemporaryDir m_dir;
    std::map<int, QString> m_declarantes;
    int m_lineas = 0;
};

// Ended before the application, as the program ends its managers.
std::unique_ptr<Programa> g_programa;

Programa& programa()
{
    if (!g_programa) g_programa = std::make_unique<Programa>();
    return *g_programa;
}

void BM_FicheroDatos180(benchmark::State& state)
{
    Programa& p = programa();
    const QString nifDecl = p.declarante(int(state.range(0)));
    const QString f = p.fichero(QStringLiteral("DATOS.TXT"));
    submission::clsArbolErrores arbol;
    auto otros = common::newColeccion();
    p.ctx.objGestorObjetos->booCrearObjeto(QStringLiteral("OTROS"), *otros);
    for (auto _ : state) {
        QFile(f).resize(0);
        presentation::clsFicheroDatos180 datos(p.ctx, *p.pres, arbol, QStringLiteral("C"));
        bool hallazgos = false;
        if (!datos.booGenerar({nifDecl}, otros, f, hallazgos) || hallazgos) {
            state.SkipWithError("the data file was not written");
            return;
        }
    }
    state.counters["MB_salida"] = double(QFile(f).size()) / (1024.0 * 1024.0);
    const QString salida = qEnvironmentVariable("ZKQ_BENCH_SALIDA");
    if (!salida.isEmpty()) {
        const QString copia = QDir(salida).filePath(QStringLiteral("DATOS_%1.TXT").arg(state.range(0)));
        QFile::remove(copia);
        if (!QFile::copy(f, copia)) state.SkipWithError("the data file could not be kept");
    }
}
BENCHMARK(BM_FicheroDatos180)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The lean reference: the same recipients by one bare query, each record
// padded by hand.
QString campo(const QString& t, int n) { return t.leftJustified(n, u' ', true); }
QString cifras(qint64 v, int n) { return QStringLiteral("%1").arg(v, n, 10, QLatin1Char('0')); }

void Lean_FicheroDatosMain(benchmark::State& state)
{
    Programa& p = programa();
    const QString nifDecl = p.declarante(int(state.range(0)));
    const QString f = p.fichero(QStringLiteral("lean.txt"));
    for (auto _ : state) {
        auto st = p.bd().prepare(QStringLiteral(
            "SELECT R.NIFPERC, P.NOMBRE, R.MODALIDAD, R.BASERET, R.PORCRET, R.RETINGR, R.EJERDEV, R.SITUACION, "
            "R.TIPO_VIA, R.VIA FROM PERCEPTOR R LEFT JOIN PERSONAS P ON P.NIF = R.NIFPERC WHERE R.NIFDECL_PERC = ? "
            "ORDER BY P.NOMBRE"));
        st.bind(1, nifDecl);
        QByteArray bytes;
        while (st.next()) {
            QString r;
            r.reserve(500);
            r += u'2';
            r += cifras(180, 3) + cifras(2015, 4) + campo(nifDecl, 9) + campo(st.value(0).toString(), 9)
                 + campo(QString(), 9) + campo(st.value(1).toString(), 40) + cifras(48, 2)
                 + cifras(st.value(2).toLongLong(), 1) + u' ' + cifras(qint64(st.value(3).toDouble() * 100), 13)
                 + cifras(qint64(st.value(4).toDouble() * 100), 5) + cifras(qint64(st.value(5).toDouble() * 100), 13)
                 + cifras(st.value(6).toLongLong(), 4) + cifras(st.value(7).toLongLong(), 1) + campo(QString(), 20)
                 + campo(st.value(8).toString(), 5) + campo(st.value(9).toString(), 50);
            r = campo(r, 500);
            bytes += platform::encode(r);
            bytes += "\r\n";
        }
        QFile out(f);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) state.SkipWithError("write failed");
    }
}
BENCHMARK(Lean_FicheroDatosMain)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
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
    g_programa.reset();
    return 0;
}
