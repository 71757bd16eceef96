// The import of the Utilities menu for one declarant of 1,000 to 100,000
// recipients (generated names and tax numbers): the file written in the
// import format, then checked and imported through the wizard's steps by
// the program's own importer into a real user database, as the user does
// it. The figure is the CPU time of the user-interface thread, file check
// and import together; each run starts from a user database without the
// declarant. MB_pico is the process's peak resident memory through the
// check and the import (the started program's own included).
//
// Lean reference: the same persons and recipient lines inserted bare in one
// transaction (Lean_Importacion).
//
// Run by hand, on one core:
//   taskset -c 3 build/bench/importacion_bench --benchmark_repetitions=3
// With ZKQ_BENCH_SALIDA naming a folder, the clock stands still and the
// rows each size leaves in the user database are written there
// (FILAS_<recipients>.TXT), so that two builds can be compared byte for
// byte.

#include "FicheroImportacion.h"
#include "ProgramaBench.h"
#include "records/ImportarDatos.h"
#include "records/clsImportador.h"

#include "formats/clsProcesadorFicheros.h"
#include "import/F_IMPORTAR.h"
#include "import/clsGesImportacion.h"
#include "submission/clsArbolErrores.h"
#include "platform/Clock.h"
#include "platform/RecordingUi.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <benchmark/benchmark.h>

#include <limits>
#include <memory>
#include <optional>
#include <utility>

namespace {

const QString kNifDeclarante = QStringLiteral("B48000004");
const QString kNifPresentador = QStringLiteral("12345678Z");

using bench::salir;

class Programa : public bench::ProgramaBench {
public:
    Programa()
    {
        // The presenter whose contact person an imported declarant takes.
        exec("INSERT INTO PERSONAS (NIF, NOMBRE, CODPROV, DESCPROV) VALUES (?, 'GARCIA LOPEZ JUAN', 48, 'ZELVORA')",
             {kNifPresentador});
        exec("INSERT INTO PRESENTADOR (COD_PRESENTADOR, NIF_PRES, TIPO_CONTACTO, NOM_PERSONA, TEL_PERSONA) "
             "VALUES ('PRESENTADOR', ?, 'P', 'GARCIA LOPEZ JUAN', 944000000)",
             {kNifPresentador});
    }

    // The import file of one declarant with n recipients, written once.
    QString ficheroImportacion(int n)
    {
        const QString ruta = fichero(QStringLiteral("importar_%1.txt").arg(n));
        bench::FicheroImportacion(*ctx.objProcesadorFicheros).escribir(ruta, kNifDeclarante, n);
        return ruta;
    }

    // The user database as before any import: the presenter only.
    void vaciar()
    {
        exec("DELETE FROM PERCEPTOR");
        exec("DELETE FROM MARCAS_IMPORTACION");
        exec("DELETE FROM DECLARANTE");
        exec("DELETE FROM PERSONAS WHERE NIF <> ?", {kNifPresentador});
    }

    // Every row the import touches, one text line a row.
    QStringList filas()
    {
        QStringList l;
        for (const char* consulta :
             {"SELECT * FROM PERSONAS ORDER BY NIF", "SELECT * FROM DECLARANTE ORDER BY NIF",
              "SELECT * FROM PERCEPTOR ORDER BY NIFDECL_PERC, NUM_PERCEPCION",
              "SELECT * FROM MARCAS_IMPORTACION ORDER BY 1"}) {
            l << QString::fromLatin1(consulta);
            auto st = bd().prepare(QString::fromLatin1(consulta));
            while (st.next()) {
                QStringList f;
                for (int i = 0; i < st.columnCount(); ++i) {
                    const QVariant v = st.value(i);
                    f << (v.isNull() ? QStringLiteral("<NULL>") : v.toString());
                }
                l << f.join(u'|');
            }
        }
        return l;
    }

};

// Ended before the application, as the program ends its managers.
std::unique_ptr<Programa> g_programa;

Programa& programa()
{
    if (!g_programa) g_programa = std::make_unique<Programa>();
    return *g_programa;
}

// The import manager over the user database as before any import; null,
// the run marked, when it does not start.
std::unique_ptr<importacion::clsGesImportacion> prepararImportacion(benchmark::State& state, Programa& p,
                                                                     records::clsImportador& importador)
{
    p.vaciar();
    importador.strIdioma = QStringLiteral("C");
    auto gestor = records::objPrepararImportacion(p.ctx, QStringLiteral("C"), importador);
    if (!gestor) state.SkipWithError("the import manager did not start");
    return gestor;
}

void BM_Importacion(benchmark::State& state)
{
    Programa& p = programa();
    const int n = int(state.range(0));
    const QString ruta = p.ficheroImportacion(n);
    for (auto _ : state) {
        state.PauseTiming();
        records::clsImportador importador(p.ctx);
        const auto gestor = prepararImportacion(state, p, importador);
        if (!gestor) return;
        bench::reiniciarPicoMemoria();
        state.ResumeTiming();
        {
            importacion::F_IMPORTAR f(*gestor, QStringLiteral("C"));
            f.txtFichero()->setText(ruta);
            f.cmd(1)->click();  // the file check
            f.cmd(1)->click();  // nothing held yet: no question
            f.cmd(1)->click();  // the import
            if (f.intPaso() != 3) {
                state.SkipWithError("the wizard did not reach its last step");
                return;
            }
        }
    }
    state.counters["MB_pico"] = bench::picoMemoriaMB();
    auto cuenta = p.bd().prepare(QStringLiteral("SELECT COUNT(*) FROM PERCEPTOR WHERE NIFDECL_PERC = ?"));
    cuenta.bind(1, kNifDeclarante);
    if (!cuenta.next() || cuenta.value(0).toInt() != n) state.SkipWithError("not every recipient was stored");
    const QString salida = qEnvironmentVariable("ZKQ_BENCH_SALIDA");
    if (!salida.isEmpty() &&
        !platform::writeTextLines(QDir(salida).filePath(QStringLiteral("FILAS_%1.TXT").arg(n)), p.filas(),
                                  platform::CodePage::Utf8))
        state.SkipWithError("the rows could not be kept");
}
BENCHMARK(BM_Importacion)->Arg(1000)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// With ZKQ_BENCH_FICHERO naming an import file of one's own (and
// ZKQ_BENCH_SALIDA a folder), that file is checked and imported once, and
// everything the user is left with is written to RESULTADO.TXT: the counts
// and grids of the check, its error tree and log, the import's list, the
// boxes shown and every row stored, so two builds can be compared on any
// file. With ZKQ_BENCH_ARBOL_ENTERO set too, the tree keeps every finding
// past its cap.
void BM_ImportacionFichero(benchmark::State& state)
{
    const QString ruta = qEnvironmentVariable("ZKQ_BENCH_FICHERO");
    const QString salida = qEnvironmentVariable("ZKQ_BENCH_SALIDA");
    Programa& p = programa();
    QStringList l;
    for (auto _ : state) {
        state.PauseTiming();
        auto& cajas = dynamic_cast<platform::RecordingUi&>(platform::ui());
        cajas.clear();
        records::clsImportador importador(p.ctx);
        const auto gestor = prepararImportacion(state, p, importador);
        if (!gestor) return;
        // With ZKQ_BENCH_ARBOL_ENTERO the error tree keeps every finding.
        if (qEnvironmentVariableIsSet("ZKQ_BENCH_ARBOL_ENTERO"))
            gestor->objArbolErrores().lngNumeroMaximoErrores = std::numeric_limits<int32_t>::max();
        state.ResumeTiming();
        importacion::F_IMPORTAR f(*gestor, QStringLiteral("C"));
        f.txtFichero()->setText(ruta);
        f.cmd(1)->click();  // the file check
        state.PauseTiming();
        l << QStringLiteral("== check");
        for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, importacion::kFilaOtros}) {
            if (!f.lblProcesados(i) && !f.lblRechazados(i)) continue;
            const auto t = [](const QLabel* x) { return x ? x->text() : QStringLiteral("-"); };
            l << QStringLiteral("row %1: %2 %3 %4 %5 %6")
                     .arg(i)
                     .arg(t(f.lblEntidad(i)), t(f.lblProcesados(i)), t(f.lblCorrectos(i)), t(f.lblErroneos(i)),
                          t(f.lblRechazados(i)));
            if (const QTableWidget* g = f.GrdEntidad(i))
                for (int r = 0; r < g->rowCount(); ++r) {
                    QStringList celdas;
                    for (int c = 0; c < g->columnCount(); ++c)
                        celdas << (g->item(r, c) ? g->item(r, c)->text() : QStringLiteral("<none>"));
                    l << celdas.join(u'|');
                }
        }
        for (int i = 0; i < 5; ++i) l << QStringLiteral("cmd %1 %2").arg(i).arg(f.cmd(i)->isEnabled());
        const submission::clsArbolErrores& arbol = gestor->objArbolErrores();
        l << QStringLiteral("== tree %1 %2 %3").arg(arbol.lngNumErrores).arg(arbol.booDemasiadosErrores).arg(
                 arbol.lngErroresOmitidos);
        if (arbol.colErrores)
            for (const auto& g : *arbol.colErrores) {
                l << QStringLiteral("%1 < %2 : %3 [%4]")
                         .arg(g.value->strClave, g.value->strClavePadre, g.value->strDescripcion, g.value->strTipoGrupo);
                for (const QStringList& e : g.value->colErrores) l << QStringLiteral("    ") + e.join(u'|');
            }
        l << QStringLiteral("== log");
        QStringList log;
        platform::readTextLines(gestor->strFicheroLog, log);
        l << log;
        state.ResumeTiming();
        f.cmd(1)->click();  // nothing held yet: no question
        f.cmd(1)->click();  // the import
        state.PauseTiming();
        l << QStringLiteral("== import, step %1: %2").arg(f.intPaso()).arg(f.lbl9()->text());
        for (int i = 0; i < f.lstErrores()->count(); ++i) l << f.lstErrores()->item(i)->text();
        l << QStringLiteral("== boxes");
        for (const auto& c : cajas.boxes()) l << c.title + QStringLiteral(" | ") + c.text;
        state.ResumeTiming();
    }
    l << QStringLiteral("== rows") << p.filas();
    if (!platform::writeTextLines(QDir(salida).filePath(QStringLiteral("RESULTADO.TXT")), l,
                                  platform::CodePage::Utf8))
        state.SkipWithError("the result could not be kept");
}

// The lean reference: the declarant, the persons and the recipient lines
// inserted bare in one transaction.
void Lean_Importacion(benchmark::State& state)
{
    Programa& p = programa();
    const int n = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        p.vaciar();
        state.ResumeTiming();
        platform::sql::Database& db = p.bd();
        db.beginTransaction();
        p.exec("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, 'ZELVORA ASESORES SL')", {kNifDeclarante});
        p.exec("INSERT INTO DECLARANTE (NIF, TIPO_CONTACTO, EJERCICIO) VALUES (?, 'P', 2015)", {kNifDeclarante});
        p.perceptoresBare(kNifDeclarante, 0, n);
        db.commit();
    }
}
BENCHMARK(Lean_Importacion)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet("ZKQ_BENCH_FICHERO"))
        benchmark::RegisterBenchmark("BM_ImportacionFichero", BM_ImportacionFichero)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    return bench::ejecutar(argc, argv, [] { g_programa.reset(); });
}
