// The recipient list and the declarant list of the started program over
// one declarant of 10,000 and 100,000 recipients: the user database the
// program makes from its template, the recipients stored as the program
// stores them with real-looking names and sorted columns (perceptoresReales),
// the declarant list opened from the menu and the recipient list from it,
// as the user opens them. Every operation of the lists, in every order the
// recipient list offers (each column it shows, both ways): first, next,
// previous, middle and last page, a page typed in the page box, a full
// reload, each kind of search (a tax number near the end; the name equal
// to the group's or to a line's, "begins with" and "contains", each first
// and next) and the re-positioning after a save (reload keeping the page,
// then the saved line found by its keys), and a line's screen opened with
// "Modificar" and accepted (the line checked and stored, the list shown
// again on it). The figure is the CPU time of the
// user-interface thread.
//
// Lean reference: a page read bare by the engine through the template's
// index, from the key at its edge (Lean_PaginaPorClave), and the count of
// the declarant's lines (Lean_Recuento).
//
// Run by hand, on one core:
//   taskset -c 3 build/bench/lists_bench --benchmark_repetitions=5

#include "PerceptoresReales.h"
#include "ProgramaBench.h"

#include "declarants/F_DECLARANTE_LISTA.h"
#include "lists/ctrlLista.h"
#include "lists/LectorPorClave.h"
#include "lists/clsOrdenLista.h"
#include "recipients/F_PERCEPTOR.h"
#include "recipients/F_PERCEPTOR_LISTA.h"
#include "shell/Mdi.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <sqlite3.h>

#include <ctime>
#include <map>
#include <memory>

namespace {

const QString kNifDeclarante = QStringLiteral("B48000004");
using bench::salir;

// The orders the recipient list offers.
const char* const kColumnas[] = {"C020_NIF_PERCEPTOR", "C050_NOMBRE",  "NIF_REPRESENTANTE", "C060_MODALIDAD",
                                 "C070_BASERET",       "C080_PORCRET", "C090_RETINGR",      "C100_EJERDEV"};

class Programa : public bench::ProgramaBench {
public:
    explicit Programa(int n) : m_n(n)
    {
        bd().beginTransaction();
        // The presenter, without whom the declarant menu asks for one first.
        exec("INSERT INTO PERSONAS (NIF, NOMBRE, CODPROV, DESCPROV) VALUES ('12345678Z', 'GARCIA LOPEZ JUAN', 48, "
             "'ZELVORA'), (?, 'ZELVORA ASESORES SL', 48, 'ZELVORA')",
             {kNifDeclarante});
        exec("INSERT INTO PRESENTADOR (COD_PRESENTADOR, NIF_PRES, TIPO_CONTACTO, NOM_PERSONA, TEL_PERSONA) "
             "VALUES ('PRESENTADOR', '12345678Z', 'P', 'GARCIA LOPEZ JUAN', 944000000)");
        exec("INSERT INTO DECLARANTE (NIF, TIPO_CONTACTO, EJERCICIO) VALUES (?, 'P', 2015)", {kNifDeclarante});
        bench::perceptoresReales(bd(), kNifDeclarante, n);
        if (!bd().commit()) salir("cannot store the recipients");
        bench::comprobarFamilias(bd(), kNifDeclarante);
        // The declarant list from the menu, the recipient list from it.
        ctx.objMdi->MnuDec_Click(1);
        declarantes = hija<declarants::F_DECLARANTE_LISTA>();
        if (!declarantes || declarantes->grdDeclarantes()->datos().lngNumRegistros() != 1)
            salir("the declarant list did not open");
        declarantes->cmd_Click(6);
        perceptores = hija<recipients::F_PERCEPTOR_LISTA>();
        if (!perceptores || lista().datos().lngNumRegistros() != n) salir("the recipient list did not open");
        ctx.objMdi->MnuDec_Click(1);
        declarantes = hija<declarants::F_DECLARANTE_LISTA>();
        if (!declarantes) salir("the declarant list did not open again");
    }

    lists::ctrlLista& lista() { return *perceptores->grdPerceptores(); }
    lists::ctrlLista& listaDeclarantes() { return *declarantes->grdDeclarantes(); }
    int n() const { return m_n; }

    // The order the sort dialog hands over.
    void ordenar(lists::ctrlLista& l, const QString& campo, bool desc)
    {
        auto o = std::make_shared<lists::Orden>();
        o->push_back({campo, desc ? QStringLiteral("DESC") : QStringLiteral("ASC")});
        l.AplicarOrdenElegido(o);
    }

    static void pulsar(lists::ctrlLista& l, const char* boton)
    {
        auto* b = l.findChild<QPushButton*>(QString::fromLatin1(boton));
        if (!b) salir("no page button");
        b->click();
    }

    static void irAPagina(lists::ctrlLista& l, int32_t p)
    {
        auto* t = l.findChild<QLineEdit*>(QStringLiteral("txtPag"));
        if (!t) salir("no page box");
        t->setText(QString::number(p));
        emit t->returnPressed();
    }

    // The keys of line n, as the recipient list gathers them after a save.
    static common::Coleccion claves(lists::ctrlLista& l, int32_t n)
    {
        l.datos().SeleccionarFilaLista(n);
        l.datos().ClicFila(n);
        const common::ColeccionPtr sel = l.datos().colElementoSeleccionado;
        if (!sel || sel->isEmpty()) salir("no selected line");
        common::Coleccion c;
        lists::clsDatosLista::InicializarColeccionSeleccion(c, l.datos().colClaves());
        for (const QString& k : l.datos().colClaves())
            lists::clsDatosLista::ModificarCampoElementoSel(c, k, sel->item(k).toString());
        return c;
    }

    recipients::F_PERCEPTOR_LISTA* perceptores = nullptr;
    declarants::F_DECLARANTE_LISTA* declarantes = nullptr;

private:
    int m_n;
};

std::map<int, std::unique_ptr<Programa>> g_programas;

// A search for a name no line has, which leaves no matches kept: the
// search timed after it is the first of its text, as the user's is.
void otraBusqueda(lists::ctrlLista& l)
{
    l.datos().Buscar(QStringLiteral("ZZZ NADIE"), QStringLiteral("C050_NOMBRE"), 1, false);
}

Programa& programa(int n)
{
    auto& p = g_programas[n];
    if (!p) p = std::make_unique<Programa>(n);
    return *p;
}

// The recipient list in the order of the case: column, direction.
lists::ctrlLista& listaOrdenada(benchmark::State& state)
{
    Programa& p = programa(int(state.range(0)));
    const QString campo = QString::fromLatin1(kColumnas[state.range(1) / 2]);
    const bool desc = state.range(1) % 2 == 1;
    lists::ctrlLista& l = p.lista();
    if (l.datos().colOrden != QStringList{campo + (desc ? QStringLiteral(" DESC") : QStringLiteral(" ASC"))})
        p.ordenar(l, campo, desc);
    state.SetLabel((campo + (desc ? QStringLiteral(" DESC") : QStringLiteral(" ASC"))).toStdString());
    return l;
}

void Ordenes(benchmark::internal::Benchmark* b)
{
    for (int n : {10000, 100000})
        for (int o = 0; o < 16; ++o) b->Args({n, o});
    b->Unit(benchmark::kMillisecond);
}

void BM_PrimeraPagina(benchmark::State& state)
{
    lists::ctrlLista& l = listaOrdenada(state);
    for (auto _ : state) {
        state.PauseTiming();
        Programa::irAPagina(l, 3);
        state.ResumeTiming();
        Programa::pulsar(l, "cmdPrimero");
    }
}
BENCHMARK(BM_PrimeraPagina)->Apply(Ordenes);

void BM_PaginaSiguiente(benchmark::State& state)
{
    lists::ctrlLista& l = listaOrdenada(state);
    Programa::irAPagina(l, l.datos().lngNumPaginas() / 2);
    for (auto _ : state) Programa::pulsar(l, "cmdSiguiente");
}
BENCHMARK(BM_PaginaSiguiente)->Apply(Ordenes);

void BM_PaginaAnterior(benchmark::State& state)
{
    lists::ctrlLista& l = listaOrdenada(state);
    Programa::irAPagina(l, l.datos().lngNumPaginas() - 1);
    for (auto _ : state) Programa::pulsar(l, "cmdAnterior");
}
BENCHMARK(BM_PaginaAnterior)->Apply(Ordenes);

void BM_PaginaCentral(benchmark::State& state)
{
    lists::ctrlLista& l = listaOrdenada(state);
    for (auto _ : state) {
        state.PauseTiming();
        Programa::pulsar(l, "cmdPrimero");
        state.ResumeTiming();
        Programa::irAPagina(l, l.datos().lngNumPaginas() / 2);
    }
}
BENCHMARK(BM_PaginaCentral)->Apply(Ordenes);

void BM_UltimaPagina(benchmark::State& state)
{
    lists::ctrlLista& l = listaOrdenada(state);
    for (auto _ : state) {
        state.PauseTiming();
        Programa::pulsar(l, "cmdPrimero");
        state.ResumeTiming();
        Programa::pulsar(l, "cmdUltimo");
    }
}
BENCHMARK(BM_UltimaPagina)->Apply(Ordenes);

// A page typed in the page box: each time another, spread over the list.
void BM_PaginaEscrita(benchmark::State& state)
{
    lists::ctrlLista& l = listaOrdenada(state);
    int32_t k = 0;
    for (auto _ : state) {
        const int32_t paginas = l.datos().lngNumPaginas();
        Programa::irAPagina(l, 1 + int32_t((int64_t(++k) * 7919) % paginas));
    }
}
BENCHMARK(BM_PaginaEscrita)->Apply(Ordenes);

void BM_CargaCompleta(benchmark::State& state)
{
    lists::ctrlLista& l = listaOrdenada(state);
    for (auto _ : state) l.CargarDatos(true, true);
}
BENCHMARK(BM_CargaCompleta)->Apply(Ordenes);

// "Buscar Primero" of the tax number of a line near the end of the list
// (its person's other line, if any, may come first).
void BM_BuscarNifCercaDelFinal(benchmark::State& state)
{
    lists::ctrlLista& l = listaOrdenada(state);
    const int32_t n = l.datos().lngNumRegistros() - 5;
    l.datos().SeleccionarFilaLista(n);
    l.datos().ClicFila(n);
    const QString nif = l.datos().colElementoSeleccionado->item(QStringLiteral("C020_NIF_PERCEPTOR")).toString();
    for (auto _ : state) {
        state.PauseTiming();
        otraBusqueda(l);
        state.ResumeTiming();
        if (!l.datos().Buscar(nif, QStringLiteral("C020_NIF_PERCEPTOR"), 1, false) || l.datos().lngFilaActual() > n)
            salir("the tax number was not found");
    }
}
BENCHMARK(BM_BuscarNifCercaDelFinal)->Apply(Ordenes);

// The name searches of the find dialog, "Buscar Primero" and "Buscar
// Siguiente" from that match: the group's name exactly (9 % of the lines),
// the whole name of a line near the end, its first 12 characters ("begins
// with") and 8 from its eighth ("contains"). Each first search follows a
// search of another text, as the user's first does.
void BM_BuscarNombre(benchmark::State& state)
{
    lists::ctrlLista& l = listaOrdenada(state);
    const int32_t n = l.datos().lngNumRegistros() - 5;
    l.datos().SeleccionarFilaLista(n);
    l.datos().ClicFila(n);
    const QString nombre = l.datos().colElementoSeleccionado->item(QStringLiteral("C050_NOMBRE")).toString();
    const int caso = int(state.range(2) % 4);
    const bool siguiente = state.range(2) >= 4;
    static const char* const kCasos[] = {"group's name", "equals", "begins with", "contains"};
    const QString texto = caso == 0 ? QStringLiteral("INMOBILIARIA ZELVORA SA")
        : caso == 1                 ? nombre
        : caso == 2                 ? nombre.left(12)
                                    : nombre.mid(7, 8);
    const int16_t modo = caso <= 1 ? 1 : caso == 2 ? 2 : 0;
    for (auto _ : state) {
        state.PauseTiming();
        otraBusqueda(l);
        if (siguiente) {
            l.datos().Buscar(texto, QStringLiteral("C050_NOMBRE"), modo, false);
            state.ResumeTiming();
            l.datos().Buscar(texto, QStringLiteral("C050_NOMBRE"), modo, true);
        } else {
            state.ResumeTiming();
            if (!l.datos().Buscar(texto, QStringLiteral("C050_NOMBRE"), modo, false)) salir("the name was not found");
        }
    }
    state.SetLabel(std::string(kCasos[caso]) + (siguiente ? ", next" : ", first"));
}
BENCHMARK(BM_BuscarNombre)->Apply([](benchmark::internal::Benchmark* b) {
    for (int n : {10000, 100000})
        for (int o = 0; o < 16; ++o)
            for (int caso = 0; caso < 8; ++caso) b->Args({n, o, caso});
    b->Unit(benchmark::kMillisecond);
});

// The search families (63, 64 and 65 lines lying apart), "begins with"
// and "contains", "Buscar Primero" and "Buscar Siguiente" from the first
// match: just below, at and just over the matches a search orders by
// themselves.
void BM_BuscarFamilia(benchmark::State& state)
{
    lists::ctrlLista& l = listaOrdenada(state);
    const bench::Familia& f = bench::kFamilias[size_t(state.range(2) % 3)];
    const bool contiene = state.range(2) % 6 >= 3;
    const bool siguiente = state.range(2) >= 6;
    const QString texto = QString::fromUtf8(contiene ? f.contiene : f.comienzo);
    const int16_t modo = contiene ? 0 : 2;
    for (auto _ : state) {
        state.PauseTiming();
        otraBusqueda(l);
        if (siguiente) {
            if (!l.datos().Buscar(texto, QStringLiteral("C050_NOMBRE"), modo, false)) salir("the family was not found");
            state.ResumeTiming();
            if (!l.datos().Buscar(texto, QStringLiteral("C050_NOMBRE"), modo, true)) salir("no second of the family");
        } else {
            state.ResumeTiming();
            if (!l.datos().Buscar(texto, QStringLiteral("C050_NOMBRE"), modo, false)) salir("the family was not found");
        }
    }
    state.SetLabel(std::string(kColumnas[state.range(1) / 2]) + (state.range(1) % 2 ? " DESC, " : " ASC, ")
                   + std::to_string(f.lineas) + (contiene ? " contains" : " begins with")
                   + (siguiente ? ", next" : ", first"));
}
BENCHMARK(BM_BuscarFamilia)->Apply([](benchmark::internal::Benchmark* b) {
    for (int n : {10000, 100000})
        for (int o = 0; o < 16; ++o)
            for (int caso = 0; caso < 12; ++caso) b->Args({n, o, caso});
    b->Unit(benchmark::kMillisecond);
});

// "Contains" of a family and of 8 characters of a line's name near the
// end, "Buscar Primero", each after a change of the file (a line stored
// again by the program's own connection, as a save does): the first search
// of the file as it now is.
void BM_BuscarTrasCambio(benchmark::State& state)
{
    Programa& p = programa(int(state.range(0)));
    lists::ctrlLista& l = listaOrdenada(state);
    const int caso = int(state.range(2));
    QString texto;
    if (caso < 3) {
        texto = QString::fromUtf8(bench::kFamilias[caso].contiene);
    } else {
        const int32_t n = l.datos().lngNumRegistros() - 5;
        l.datos().SeleccionarFilaLista(n);
        l.datos().ClicFila(n);
        texto = l.datos().colElementoSeleccionado->item(QStringLiteral("C050_NOMBRE")).toString().mid(7, 8);
    }
    for (auto _ : state) {
        state.PauseTiming();
        otraBusqueda(l);
        p.exec("UPDATE PERCEPTOR SET MARCA = MARCA WHERE NUM_PERCEPCION = (SELECT min(NUM_PERCEPCION) FROM PERCEPTOR)");
        state.ResumeTiming();
        if (!l.datos().Buscar(texto, QStringLiteral("C050_NOMBRE"), 0, false)) salir("the text was not found");
    }
    state.SetLabel(std::string(kColumnas[state.range(1) / 2]) + (state.range(1) % 2 ? " DESC, " : " ASC, ")
                   + "contains " + texto.toStdString());
}
BENCHMARK(BM_BuscarTrasCambio)->Apply([](benchmark::internal::Benchmark* b) {
    for (int n : {10000, 100000})
        for (int o = 0; o < 16; ++o)
            for (int caso = 0; caso < 4; ++caso) b->Args({n, o, caso});
    b->Unit(benchmark::kMillisecond);
});

// What the recipient list does after a save: the list loaded again on its
// page, then the saved line found by its keys.
void BM_RecargarYPosicionar(benchmark::State& state)
{
    lists::ctrlLista& l = listaOrdenada(state);
    const int32_t n = l.datos().lngNumRegistros() * 3 / 4;
    const common::Coleccion claves = Programa::claves(l, n);
    for (auto _ : state) {
        l.CargarDatos(true);
        l.Posicionar(&claves);
        if (l.datos().lngFilaActual() != n) salir("re-positioning found another line");
    }
}
BENCHMARK(BM_RecargarYPosicionar)->Apply(Ordenes);

// "Modificar" on a line near three quarters down the list and its
// screen's Aceptar with nothing changed, as the user does it: the line
// checked and stored, the screen closed, the list loaded again on its
// page and the line shown again. The figure is the wall time from the
// Aceptar to the line shown again; beside it cpu_ms, the thread's CPU
// time over the same, and pantalla_ms and pantalla_cpu_ms, the line's
// screen's own part (its checks and its store, up to its closing). The
// line is one the screen stores as it is (lineaQueSeGuardaIgual), so that
// it keeps its place.
void BM_ModificarYAceptar(benchmark::State& state)
{
    Programa& p = programa(int(state.range(0)));
    lists::ctrlLista& l = listaOrdenada(state);
    lists::clsDatosLista& d = l.datos();
    const int32_t n = bench::lineaQueSeGuardaIgual(p.bd(), kNifDeclarante, d.strOrdenSQL());
    if (n == 0) salir("no line its screen stores as it is");
    Programa::claves(l, n);
    const QString numero = d.colElementoSeleccionado->item(QStringLiteral("C110_NUM_PERCEPCION")).toString();
    // The stored line, every column, which the save must leave as it is.
    const auto guardada = [&] {
        QVariantList v;
        auto st = p.bd().prepare(QStringLiteral("SELECT * FROM PERCEPTOR WHERE NUM_PERCEPCION = ?"));
        st.bind(1, numero.toInt());
        if (st.next())
            for (int i = 0; i < st.columnCount(); ++i) v << st.value(i);
        return v;
    };
    const QVariantList antes = guardada();
    // Wall and thread CPU times, ms.
    const auto reloj = [](clockid_t c) {
        timespec ts{};
        ::clock_gettime(c, &ts);
        return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
    };
    double pantalla = 0, pantallaCpu = 0, cpu = 0, t0 = 0, c0 = 0;
    p.perceptores->alAbrirEditor = [&](recipients::F_PERCEPTOR& f) {
        // The screen laid out and painted, as the user sees it before the
        // click.
        QCoreApplication::processEvents();
        t0 = reloj(CLOCK_MONOTONIC);
        c0 = reloj(CLOCK_THREAD_CPUTIME_ID);
        f.cmd_Click(0);
        pantalla += reloj(CLOCK_MONOTONIC) - t0;
        pantallaCpu += reloj(CLOCK_THREAD_CPUTIME_ID) - c0;
    };
    for (auto _ : state) {
        p.perceptores->cmd_Click(1);
        state.SetIterationTime((reloj(CLOCK_MONOTONIC) - t0) / 1e3);
        cpu += reloj(CLOCK_THREAD_CPUTIME_ID) - c0;
        if (d.lngFilaActual() != n
            || d.colElementoSeleccionado->item(QStringLiteral("C110_NUM_PERCEPCION")).toString() != numero)
            salir("the line accepted is not the one shown again");
        if (guardada() != antes) salir("the line accepted unchanged was stored changed");
        // The screen's frame goes once the program's event loop runs, as it
        // does between the user's clicks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    p.perceptores->alAbrirEditor = nullptr;
    const auto media = [](double v) { return benchmark::Counter(v, benchmark::Counter::kAvgIterations); };
    state.counters["cpu_ms"] = media(cpu);
    state.counters["pantalla_ms"] = media(pantalla);
    state.counters["pantalla_cpu_ms"] = media(pantallaCpu);
}
BENCHMARK(BM_ModificarYAceptar)->Apply(Ordenes)->UseManualTime();

// The declarant list of the same database: reload and re-positioning on
// the declarant, in its order by name.
void BM_ListaDeclarantes(benchmark::State& state)
{
    Programa& p = programa(int(state.range(0)));
    lists::ctrlLista& l = p.listaDeclarantes();
    for (auto _ : state) {
        l.CargarDatos(true, true);
        common::Coleccion claves;
        lists::clsDatosLista::InicializarColeccionSeleccion(claves, l.datos().colClaves());
        lists::clsDatosLista::ModificarCampoElementoSel(claves, QStringLiteral("C010_NIF"), kNifDeclarante);
        l.Posicionar(&claves);
        l.datos().Buscar(QStringLiteral("ZELVORA"), QStringLiteral("C020_NOMBRE"), 0, false);
    }
}
BENCHMARK(BM_ListaDeclarantes)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Lean reference: the bare engine on the same file.
struct Bare {
    sqlite3* db = nullptr;
    explicit Bare(Programa& p)
    {
        if (sqlite3_open_v2(p.bd().path().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            salir("cannot open the user database bare");
    }
    ~Bare() { sqlite3_close(db); }
};

void Lean_PaginaPorClave(benchmark::State& state)
{
    Programa& p = programa(int(state.range(0)));
    Bare b(p);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(b.db,
                       "SELECT * FROM PERCEPTOR WHERE NIFDECL_PERC = ?1 AND NOMBRE_PERC > ?2 ORDER BY NOMBRE_PERC, "
                       "NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION LIMIT 17",
                       -1, &st, nullptr);
    sqlite3_bind_text(st, 1, "B48000004", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, "M", -1, SQLITE_STATIC);
    for (auto _ : state) {
        int filas = 0;
        while (sqlite3_step(st) == SQLITE_ROW) ++filas;
        sqlite3_reset(st);
        if (filas != 17) salir("the bare page is short");
    }
    sqlite3_finalize(st);
}
BENCHMARK(Lean_PaginaPorClave)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void Lean_Recuento(benchmark::State& state)
{
    Programa& p = programa(int(state.range(0)));
    Bare b(p);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(b.db, "SELECT COUNT(*) FROM PERCEPTOR WHERE NIFDECL_PERC = ?1", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, "B48000004", -1, SQLITE_STATIC);
    for (auto _ : state) {
        sqlite3_step(st);
        benchmark::DoNotOptimize(sqlite3_column_int(st, 0));
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}
BENCHMARK(Lean_Recuento)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::ejecutar(argc, argv, [] { g_programas.clear(); });
}
