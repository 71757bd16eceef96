// The recipient list's screen as the user meets it: the real program
// TRV180_2015 started as a process of its own under Xvfb (its own display,
// the Spanish keyboard), on a work folder whose user database the program
// made from its template at a first start, holding one declarant of 10,000
// and 100,000 recipients with real-looking names and the search families
// (PerceptoresReales.h, as lists_bench has them). The benchmark drives it as
// a user does, with xdotool: the declarant list from the menu, the recipient
// list from its button, the sort window (a column, ascending or descending,
// Aceptar), the page buttons and the page box, the find window ("Comienzo
// del campo" and "Cualquier parte del campo", Buscar Primero and Buscar
// Siguiente), a line changed and accepted (the list loaded again on its page
// and the line shown again), and a search after a second connection to the
// file (python's sqlite3) added and deleted lines while the list was open.
//
// The figure is the time from the key or the click that asks for the result
// (the moment the program's window receives it) to the window painted with
// it, both on the monotonic clock: the benchmark's own build of the
// program (pantalla_lista_sonda.cpp: the program's library and start, with
// a probe) writes them when ZKQ_SONDA_RESPUESTA names a file. Beside it:
// cpu_ms, the
// CPU time of the program's main thread over the whole action (the
// kernel's schedstat), and xdotool_ms, from the start of the xdotool that
// sent it. Every search's row is checked
// against a plain ORDER BY over the list's view with the find window's own
// comparison; a wrong row stops the benchmark.
//
// Needs Xvfb, xdotool and setxkbmap (scripts/debian-packages.txt). Run by
// hand, on one core (the program started inherits it; the display server
// and xdotool run on any):
//   taskset -c 3 build/bench/pantalla_lista_bench --benchmark_repetitions=5
// The 100,000 case takes about a minute to generate; every case of a size
// some minutes. ZKQ_BENCH_PUESTO=<folder> keeps the work folder there and
// prints how to start the program on it by hand. ZKQ_BENCH_PERF=<file>
// records the program with perf (call graphs) during the timed actions only.

#include "PerceptoresReales.h"

#include "shell/Contexto.h"
#include "shell/Mdi.h"
#include "shell/TRV180_MAIN.h"

#include "lists/LectorPorClave.h"
#include "platform/RecordingUi.h"
#include "platform/SqlEngine.h"
#include "platform/testsupport/BenchHumo.h"
#include "platform/testsupport/DatosGenerados.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace {

using bench::salir;

const QString kNifDeclarante = QStringLiteral("B48000004");

// The orders the recipient list offers, by the labels of its sort window.
struct Columna {
    const char* campo;
    const char* etiqueta;
};
const Columna kColumnas[] = {{"C020_NIF_PERCEPTOR", "NIF perceptor"},
                             {"C050_NOMBRE", "Apellidos y nombre o razón social"},
                             {"NIF_REPRESENTANTE", "NIF representante"},
                             {"C060_MODALIDAD", "Modalidad"},
                             {"C070_BASERET", "Base de retención"},
                             {"C080_PORCRET", "% Retención"},
                             {"C090_RETINGR", "Retenciones e ingresos a cuenta"},
                             {"C100_EJERDEV", "Ejercicio devengo"}};

// The display server and the tools that drive the program run on any
// core: the program alone is pinned where the benchmark is (taskset), as
// a user's program is one process among the display's. Each ends with the
// benchmark (conElBanco).
void cualquierNucleo(QProcess& p)
{
    p.setChildProcessModifier([] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        cpu_set_t todos;
        CPU_ZERO(&todos);
        for (int i = 0; i < CPU_SETSIZE; ++i) CPU_SET(i, &todos);
        ::sched_setaffinity(0, sizeof todos, &todos);
    });
}

// The program ends with the benchmark, even one that stops without its
// destructors (a sanitizer's abort): left running on its display, it would
// hold the suite's run open.
void conElBanco(QProcess& p)
{
    p.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

long long ahora()
{
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

// The recipients of a case (4,000 in the suite's smoke run: as few
// as the search families leave room for).
int tamano(int n)
{
    return testsupport::tamanoBench(n, 4000);
}

// A control of a window shown, where the probe last saw it.
struct Control {
    QString ventana, nombre, texto;
    QRect r;
    bool habilitado = false;
};

// What the probe last wrote of the windows shown.
struct Estado {
    std::vector<Control> controles;
    struct Lista {
        QString anfitrion;
        int fila = 0, registros = 0;
        QString pagina;
        QStringList seleccion;
        // The page's rows: where each is, its cells.
        std::vector<std::pair<QRect, QStringList>> filas;
    };
    std::vector<Lista> listas;
    std::vector<std::pair<QString, QRect>> menus;
    QStringList ventanas;
};

// One action's figures.
struct Medida {
    double ms = -1, cpu_ms = -1, xdotool_ms = -1;
};

// The program's probe file, read as it grows.
class Sonda {
public:
    explicit Sonda(const QString& p_ruta) : m_ruta(p_ruta) {}

    // Reads what was added; true when anything was.
    bool leer()
    {
        QFile f(m_ruta);
        if (!f.open(QIODevice::ReadOnly)) return false;
        if (!f.seek(m_leido)) return false;
        const QByteArray nuevo = f.readAll();
        const qsizetype fin = nuevo.lastIndexOf('\n');
        if (fin < 0) return false;
        m_leido += fin + 1;
        for (const QByteArray& l : nuevo.left(fin).split('\n')) linea(QString::fromUtf8(l));
        return true;
    }

    struct Evento {
        char tipo;  // E input, F input handled, P window painted
        long long t;
        int clase = 0, detalle = 0;
    };
    std::vector<Evento> eventos;
    Estado estado;
    // A paint came after the last state written (the program writes it
    // once the paints stop).
    bool pendiente = false;

private:
    void linea(const QString& l)
    {
        const QStringList c = l.split(QLatin1Char(l.startsWith(QLatin1Char('E')) || l.startsWith(QLatin1Char('F'))
                                                           || l.startsWith(QLatin1Char('P'))
                                                       ? ' '
                                                       : '\t'));
        if (c.isEmpty()) return;
        const QString t = c.at(0);
        if (t == QLatin1String("E") && c.size() >= 4) {
            eventos.push_back({'E', c.at(1).toLongLong(), c.at(2).toInt(), c.at(3).toInt()});
        } else if (t == QLatin1String("F") && c.size() >= 2) {
            eventos.push_back({'F', c.at(1).toLongLong()});
        } else if (t == QLatin1String("P") && c.size() >= 2) {
            eventos.push_back({'P', c.at(1).toLongLong()});
            pendiente = true;
        } else if (t == QLatin1String("-")) {
            pendiente = false;
            if (m_hay) estado = m_bloque;
            m_bloque = {};
            m_hay = false;
        } else {
            if (!m_hay) m_bloque = {};
            m_hay = true;
            const auto rect = [&](int i) {
                return QRect(c.value(i).toInt(), c.value(i + 1).toInt(), c.value(i + 2).toInt(), c.value(i + 3).toInt());
            };
            if (t == QLatin1String("V") && c.size() >= 7) {
                m_ventana = c.at(1);
                m_bloque.ventanas << c.at(1) + QLatin1Char('\t') + c.at(2) + QLatin1Char('\t') + c.value(7);
            } else if (t == QLatin1String("C") && c.size() >= 8) {
                m_bloque.controles.push_back({m_ventana, c.at(1), c.at(2), rect(3), c.at(7) == QLatin1String("1")});
            } else if (t == QLatin1String("L") && c.size() >= 6) {
                m_bloque.listas.push_back({c.at(1), c.at(2).toInt(), c.at(3).toInt(), c.at(4),
                                           c.mid(5).join(QLatin1Char('\t')).split(QLatin1Char('|')), {}});
            } else if (t == QLatin1String("R") && c.size() >= 6 && !m_bloque.listas.empty()) {
                m_bloque.listas.back().filas.emplace_back(rect(1), c.mid(5).join(QLatin1Char('\t')).split(QLatin1Char('|')));
            } else if (t == QLatin1String("I") && c.size() >= 7) {
                m_bloque.controles.push_back({m_ventana, c.at(1) + QLatin1Char('/') + c.at(2), c.at(2), rect(3), true});
            } else if (t == QLatin1String("M") && c.size() >= 6) {
                m_bloque.menus.emplace_back(c.at(1), rect(2));
            }
        }
    }

    QString m_ruta;
    qint64 m_leido = 0;
    Estado m_bloque;
    bool m_hay = false;
    QString m_ventana;
};

// The work folder, the display and the started program.
class Puesto {
public:
    explicit Puesto(int n) : m_n(n)
    {
        const QByteArray fijo = qgetenv("ZKQ_BENCH_PUESTO");
        if (!fijo.isEmpty()) {
            m_raiz = QString::fromLocal8Bit(fijo) + QStringLiteral("/%1").arg(n);
            QDir(m_raiz).removeRecursively();
        } else {
            m_dir.emplace();
            if (!m_dir->isValid()) salir("no temporary folder");
            m_raiz = m_dir->path();
        }
        for (const char* sub : {"estado", "trabajo", "windows", "tmp"}) QDir(m_raiz).mkpath(QLatin1String(sub));
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("ZKQ_STATE_DIR"), ruta("estado"));
        m_env.insert(QStringLiteral("ZKQ_WORK_DIR"), ruta("trabajo"));
        m_env.insert(QStringLiteral("ZKQ_WINDIR"), ruta("windows"));
        m_env.insert(QStringLiteral("TMPDIR"), ruta("tmp"));
        m_env.remove(QStringLiteral("ZKQ_PROGRAM_DIR"));
        m_env.remove(QStringLiteral("ZKQ_PRUEBA_PARADA"));

        // The first start, in this process, answered as a local
        // installation: the user database from the template.
        for (const char* k : {"ZKQ_STATE_DIR", "ZKQ_WORK_DIR", "ZKQ_WINDIR"})
            qputenv(k, QFile::encodeName(m_env.value(QLatin1String(k))));
        qputenv("ZKQ_PROGRAM_DIR", ZKQ_BUILD_PROGRAM_DIR);
        {
            shell::Contexto ctx;
            ctx.dialogosInstalacion.booPreguntarRed = [] { return false; };
            ctx.dialogosInstalacion.booPedirCarpeta = [](QString&) { return false; };
            if (!shell::TRV180_MAIN::Main(ctx)) salir("the first start failed");
            shell::TRV180_MAIN::LiberarGestores(ctx);
            ctx.objMdi.reset();
        }
        platform::sql::Database db;
        if (!db.open(base(), platform::sql::OpenMode::Shared, false)) salir("cannot open the user database");
        if (!db.beginTransaction()) salir("cannot write the user database");
        const auto exec = [&](const char* sql, const QVariantList& v = {}) {
            auto st = db.prepare(QString::fromLatin1(sql));
            for (int i = 0; i < v.size(); ++i) st.bind(i + 1, v.at(i));
            if (!st.exec()) salir(sql);
        };
        // The presenter, without whom the declarant menu asks for one first.
        exec("INSERT INTO PERSONAS (NIF, NOMBRE, CODPROV, DESCPROV) VALUES ('12345678Z', 'GARCIA LOPEZ JUAN', 48, "
             "'ZELVORA'), (?, 'ZELVORA ASESORES SL', 48, 'ZELVORA')",
             {kNifDeclarante});
        exec("INSERT INTO PRESENTADOR (COD_PRESENTADOR, NIF_PRES, TIPO_CONTACTO, NOM_PERSONA, TEL_PERSONA) "
             "VALUES ('PRESENTADOR', '12345678Z', 'P', 'GARCIA LOPEZ JUAN', 944000000)");
        exec("INSERT INTO DECLARANTE (NIF, TIPO_CONTACTO, EJERCICIO) VALUES (?, 'P', 2015)", {kNifDeclarante});
        bench::perceptoresReales(db, kNifDeclarante, n);
        if (!db.commit()) salir("cannot store the recipients");
        bench::comprobarFamilias(db, kNifDeclarante);
        db.close();
        if (m_dir) return;
        std::cout << "puesto: " << m_raiz.toStdString() << "\n  env";
        for (const char* k : {"ZKQ_STATE_DIR", "ZKQ_WORK_DIR", "ZKQ_WINDIR", "TMPDIR"})
            std::cout << ' ' << k << "='" << m_env.value(QLatin1String(k)).toStdString() << '\'';
        std::cout << " " ZKQ_BUILD_PROGRAM_DIR "/TRV180_2015\n";
    }
    ~Puesto() { parar(); }
    Puesto(const Puesto&) = delete;
    Puesto& operator=(const Puesto&) = delete;

    QString ruta(const char* sub) const { return m_raiz + QLatin1Char('/') + QLatin1String(sub); }
    QString base() const { return ruta("trabajo") + QStringLiteral("/TRV180W15.MDB"); }
    int n() const { return m_n; }

    // Xvfb on a display of its own, the Spanish keyboard, the program with
    // its probe, up to its main window painted.
    void arrancar()
    {
        if (m_programa) return;
        m_xvfb = std::make_unique<QProcess>();
        m_xvfb->setProcessChannelMode(QProcess::SeparateChannels);
        cualquierNucleo(*m_xvfb);
        m_xvfb->start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                               QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                                               QStringLiteral("tcp")});
        if (!m_xvfb->waitForStarted(-1)) salir("Xvfb did not start");
        QByteArray numero;
        while (!numero.contains('\n')) {
            if (!m_xvfb->waitForReadyRead(60000)) salir("Xvfb gave no display");
            numero += m_xvfb->readAllStandardOutput();
        }
        m_display = QStringLiteral(":") + QString::fromLatin1(numero.trimmed());
        herramienta(QStringLiteral("setxkbmap"), {QStringLiteral("-display"), m_display, QStringLiteral("es")});
        QFile::remove(ruta("sonda.txt"));
        m_sonda = std::make_unique<Sonda>(ruta("sonda.txt"));
        QProcessEnvironment env = m_env;
        env.insert(QStringLiteral("DISPLAY"), m_display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("ZKQ_SONDA_RESPUESTA"), ruta("sonda.txt"));
        // The probed build lives outside the program folder, which it is
        // told.
        env.insert(QStringLiteral("ZKQ_PROGRAM_DIR"), QStringLiteral(ZKQ_BUILD_PROGRAM_DIR));
        m_programa = std::make_unique<QProcess>();
        conElBanco(*m_programa);
        m_programa->setProcessEnvironment(env);
        m_programa->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_programa->start(QStringLiteral(ZKQ_PROGRAMA_SONDA), {});
        if (!m_programa->waitForStarted(-1)) salir("the program did not start");
        esperarQue([&] { return hayBoton(QStringLiteral("Declarante")); }, "the main window did not show its menu");
        const QString perf = qEnvironmentVariable("ZKQ_BENCH_PERF");
        if (!perf.isEmpty()) {
            // Started disabled; enabled around each timed action through
            // its control pipe.
            m_control = ruta("perf.ctl");
            const QString ack = ruta("perf.ack");
            QFile::remove(m_control);
            QFile::remove(ack);
            if (::mkfifo(QFile::encodeName(m_control).constData(), 0600) != 0
                || ::mkfifo(QFile::encodeName(ack).constData(), 0600) != 0)
                salir("no perf control pipe");
            m_perf = std::make_unique<QProcess>();
            m_perf->setProcessChannelMode(QProcess::ForwardedChannels);
            cualquierNucleo(*m_perf);
            m_perf->start(QStringLiteral("perf"),
                          {QStringLiteral("record"), QStringLiteral("--call-graph"), QStringLiteral("dwarf,32768"),
                           QStringLiteral("-F"), QStringLiteral("2000"), QStringLiteral("-D"), QStringLiteral("-1"),
                           QStringLiteral("--control"), QStringLiteral("fifo:") + m_control + QLatin1Char(',') + ack, QStringLiteral("-p"),
                           QString::number(m_programa->processId()), QStringLiteral("-o"), perf});
            if (!m_perf->waitForStarted(-1)) salir("perf did not start");
            m_fifo = ::open(QFile::encodeName(m_control).constData(), O_WRONLY);
            m_ack = ::open(QFile::encodeName(ack).constData(), O_RDONLY);
        }
    }
    void perf(const char* p_orden)
    {
        if (m_fifo < 0) return;
        const std::string l = std::string(p_orden) + "\n";
        if (::write(m_fifo, l.data(), l.size()) < 0) salir("perf's control pipe is closed");
        // perf says when it has done it.
        char r[8];
        if (::read(m_ack, r, sizeof r) <= 0) salir("perf did not answer");
    }

    void parar()
    {
        if (m_perf) {
            if (m_fifo >= 0) ::close(m_fifo);
            if (m_ack >= 0) ::close(m_ack);
            m_fifo = m_ack = -1;
            m_perf->terminate();
            m_perf->waitForFinished(-1);
            m_perf.reset();
        }
        if (m_programa) {
            m_programa->kill();
            m_programa->waitForFinished(-1);
            m_programa.reset();
        }
        if (m_xvfb) {
            m_xvfb->terminate();
            if (!m_xvfb->waitForFinished(10000)) m_xvfb->kill();
            m_xvfb->waitForFinished(-1);
            m_xvfb.reset();
        }
    }

    const Estado& estado() const { return m_sonda->estado; }
    // The next action is the one timed.
    bool medir = false;

    // Runs xdotool and waits until the program has gone quiet; the figure
    // runs from the first input of the kind asked (a key press, a button
    // release) the program received after the start to its last paint.
    Medida accion(const QStringList& p_args, QEvent::Type p_disparo = QEvent::None, bool p_booEntrada = true)
    {
        if (!m_programa || m_programa->state() != QProcess::Running) salir("the program is not running");
        m_sonda->leer();
        const size_t desde = m_sonda->eventos.size();
        // perf records the action that the caller times (medir), alone.
        const bool medida = std::exchange(medir, false);
        if (medida) perf("enable");
        const long long cpu0 = cpuPrograma();
        const long long t0 = ahora();
        herramienta(QStringLiteral("xdotool"), p_args);
        // Quiet: the input reached the window, and since then for 100 ms
        // nothing was painted and the program's main thread did not run
        // and waits in its event loop's poll (not on the disk, say).
        long long ultimo = ahora(), cpuVisto = cpuPrograma();
        const long long limite = ultimo + 120LL * 1000000000LL;
        bool entrada = !p_booEntrada;
        for (;;) {
            if (m_sonda->leer()) ultimo = ahora();
            if (const long long c = cpuPrograma(); c != cpuVisto || !enSuBucle()) {
                cpuVisto = c;
                ultimo = ahora();
            }
            for (size_t i = desde; !entrada && i < m_sonda->eventos.size(); ++i)
                entrada = m_sonda->eventos[i].tipo == 'E';
            if (entrada && ahora() - ultimo > 100LL * 1000000) break;
            if (ahora() > limite) salir("the program did not answer an input");
            QThread::usleep(2000);
        }
        // The state after the last paint, which a loaded machine may write
        // late.
        while (m_sonda->pendiente) {
            if (ahora() > limite) salir("the program did not write what it shows");
            QThread::usleep(2000);
            m_sonda->leer();
        }
        const long long cpu = cpuPrograma();
        if (medida) perf("disable");
        Medida m;
        if (ahora() - t0 > 2000LL * 1000000)
            std::cerr << "slow: " << double(ahora() - t0) / 1e9 << " s for xdotool " << p_args.join(QLatin1Char(' ')).toStdString()
                      << '\n';
        if (p_disparo == QEvent::None) return m;
        const auto& ev = m_sonda->eventos;
        size_t e = desde;
        // A key's press, not that of the modifiers held with it (the X key
        // codes of Xvfb's keyboard: control, shifts, alt, alt gr, super).
        const auto modificador = [](int k) {
            return k == 37 || k == 105 || k == 50 || k == 62 || k == 64 || k == 108 || k == 133 || k == 134;
        };
        const int clase = p_disparo == QEvent::KeyPress ? 2 : p_disparo == QEvent::MouseButtonPress ? 4 : 5;
        while (e < ev.size()
               && !(ev[e].tipo == 'E' && ev[e].clase == clase && !(clase == 2 && modificador(ev[e].detalle))))
            ++e;
        if (e == ev.size()) salir("the program did not receive the input that asks");
        long long pintado = -1;
        for (size_t i = e + 1; i < ev.size(); ++i) {
            if (ev[i].tipo == 'P') pintado = ev[i].t;
        }
        if (pintado < 0) return m;
        m.ms = double(pintado - ev[e].t) / 1e6;
        m.cpu_ms = double(cpu - cpu0) / 1e6;
        m.xdotool_ms = double(pintado - t0) / 1e6;
        return m;
    }

    // Where a control of the windows shown is (by its name, or its text
    // when the name is empty), or nullopt.
    std::optional<Control> control(const QString& p_nombre, const QString& p_ventana = {}) const
    {
        for (const Control& c : estado().controles)
            if ((c.nombre == p_nombre || c.texto == p_nombre)
                && (p_ventana.isEmpty() || c.ventana == p_ventana))
                return c;
        return std::nullopt;
    }
    bool hayBoton(const QString& p_menu) const
    {
        for (const auto& [t, r] : estado().menus)
            if (t == p_menu) return true;
        return false;
    }
    QPoint centro(const QRect& r) const { return r.center(); }

    Medida clic(const QPoint& p, QEvent::Type p_disparo = QEvent::MouseButtonRelease)
    {
        accion({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())},
               QEvent::None, false);
        return accion({QStringLiteral("click"), QStringLiteral("1")}, p_disparo);
    }
    Medida clicEn(const QString& p_control, const QString& p_ventana = {})
    {
        const std::optional<Control> c = control(p_control, p_ventana);
        if (!c) {
            for (const Control& d : estado().controles)
                std::cerr << d.ventana.toStdString() << " | " << d.nombre.toStdString() << " | " << d.texto.toStdString() << '\n';
            salir(qPrintable(QStringLiteral("no control ") + p_control));
        }
        return clic(c->r.center());
    }
    // A menu's entry; false when it did not show within two seconds (a
    // loaded machine may paint a menu late).
    bool hayMenu(const QString& p_texto)
    {
        const long long limite = ahora() + 2000LL * 1000000;
        for (;;) {
            m_sonda->leer();
            for (const auto& [t, r] : estado().menus)
                if (t == p_texto) return true;
            if (ahora() > limite) return false;
            QThread::usleep(5000);
        }
    }
    Medida clicMenu(const QString& p_texto)
    {
        if (hayMenu(p_texto))
            for (const auto& [t, r] : estado().menus)
                if (t == p_texto) return clic(r.center());
        salir(qPrintable(QStringLiteral("no menu entry ") + p_texto));
    }
    Medida tecla(const QString& p_tecla)
    {
        return accion({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), p_tecla}, QEvent::KeyPress);
    }
    void escribir(const QString& p_texto)
    {
        accion({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("1"), p_texto});
    }

    template <typename F>
    void esperarQue(F&& f, const char* fallo)
    {
        const long long limite = ahora() + 120LL * 1000000000LL;
        while (!(m_sonda->leer(), f())) {
            if (ahora() > limite || m_programa->state() != QProcess::Running) salir(fallo);
            QThread::usleep(5000);
        }
    }

    // Whether the program's main thread waits in poll (the system call it
    // is in: 7 poll, 271 ppoll; 219 a poll restarted after a debugger let
    // go of it).
    bool enSuBucle() const
    {
        QFile f(QStringLiteral("/proc/%1/syscall").arg(m_programa->processId()));
        if (!f.open(QIODevice::ReadOnly)) return true;
        const QByteArray n = f.readAll().split(' ').value(0);
        return n == "7" || n == "271" || n == "219";
    }

    // Nanoseconds the program's main thread has run.
    long long cpuPrograma() const
    {
        QFile f(QStringLiteral("/proc/%1/schedstat").arg(m_programa->processId()));
        if (!f.open(QIODevice::ReadOnly)) return 0;
        return f.readAll().split(' ').value(0).toLongLong();
    }

    void herramienta(const QString& p_programa, const QStringList& p_args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        cualquierNucleo(p);
        p.start(p_programa, p_args);
        if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            salir(qPrintable(p_programa + QStringLiteral(" failed: ") + p_args.join(QLatin1Char(' '))));
    }

    // The list's rows as the file holds them now, in the order of the case
    // (the column, then the keys, as the list completes it): the row
    // numbers of the first p_cuantas lines whose name the find window's
    // comparison matches.
    std::vector<int> coincidencias(int p_orden, const QString& p_texto, int16_t p_modo, int p_cuantas) const
    {
        std::vector<int> v;
        auto st = filas(p_orden);
        for (int fila = 1; v.size() < size_t(p_cuantas) && st.next(); ++fila)
            if (lists::intCompararBusqueda(p_texto, st.value(0).toString(), p_modo) > 0) v.push_back(fila);
        return v;
    }
    // The name of row p_fila in that order.
    QString nombreEnFila(int p_orden, int p_fila) const
    {
        auto st = filas(p_orden);
        for (int fila = 1; st.next(); ++fila)
            if (fila == p_fila) return st.value(0).toString();
        salir("no such row");
    }

    // The number, in that order, of the line near three quarters down the
    // list that the line's screen stores as it is (PerceptoresReales.h).
    int lineaQueSeGuardaIgual(int p_orden) const
    {
        platform::sql::Database db;
        if (!db.open(base(), platform::sql::OpenMode::ReadOnly, false)) salir("cannot read the user database");
        return bench::lineaQueSeGuardaIgual(db, kNifDeclarante, strOrden(p_orden));
    }

    // A second connection to the file, python's sqlite3, as another copy
    // of the program: p_altas lines added (each of a person of its own
    // named p_nombre, values spread over every order), then p_bajas lines
    // of other names deleted from p_desde on in line number order.
    void otraCopia(const QString& p_nombre, int p_altas, int p_bajas, int p_desde)
    {
        QStringList nifs;
        for (int i = 0; i < p_altas; ++i) nifs << testsupport::nifGenerado(500000 + m_altas++);
        static const char* const kGuion = R"py(
import sqlite3, sys
base, decl, nombre, bajas, desde = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5])
nifs = sys.argv[6:]
c = sqlite3.connect(base, timeout=60)
c.execute("BEGIN IMMEDIATE")
num = c.execute("SELECT COALESCE(MAX(NUM_PERCEPCION), 0) FROM PERCEPTOR WHERE NIFDECL_PERC = ?", (decl,)).fetchone()[0]
for i, nif in enumerate(nifs):
    num += 1
    k = num * 7919 % 50000
    c.execute("INSERT INTO PERSONAS (NIF, NOMBRE, CODPROV, DESCPROV) VALUES (?, ?, 48, 'ZELVORA')", (nif, nombre))
    c.execute("INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC, COD_REPRESENTADO, NIF_REP, MODALIDAD, "
              "BASERET, PORCRET, RETINGR, EJERDEV, SITUACION, REFERENCIA_CAT, CODPROV_ARREN, DESC_PROV_ARREN, "
              "TIPO_VIA, VIA, MUNICIPIO, MUNICIPIO_COD, CP) VALUES (?, ?, ?, '0', ?, ?, ?, ?, ?, ?, 2, 'U1234567E', "
              "48, 'ZELVORA', 'CALLE', 'NAGUSIA', 'BILBAO', '48020', '48001')",
              (decl, num, nif, "%08dZ" % (num % 977) if i % 3 == 0 else None, 1 + i % 2, k * 12.5,
               None if i % 7 == 0 else (19 if i % 7 == 1 else 20), k * 2.5, 2010 + i % 6))
c.execute("DELETE FROM PERCEPTOR WHERE NIFDECL_PERC = ? AND NUM_PERCEPCION IN (SELECT NUM_PERCEPCION FROM PERCEPTOR "
          "WHERE NIFDECL_PERC = ? AND NOMBRE_PERC NOT LIKE '%ZUBELDIA%' ORDER BY NUM_PERCEPCION LIMIT ? OFFSET ?)",
          (decl, decl, bajas, desde))
c.commit()
)py";
        QProcess py;
        py.setProcessChannelMode(QProcess::ForwardedChannels);
        cualquierNucleo(py);
        py.start(QStringLiteral("python3"), QStringList{QStringLiteral("-c"), QString::fromLatin1(kGuion), base(),
                                                        kNifDeclarante, p_nombre, QString::number(p_bajas),
                                                        QString::number(p_desde)}
                                                + nifs);
        if (!py.waitForFinished(-1) || py.exitStatus() != QProcess::NormalExit || py.exitCode() != 0)
            salir("the second connection did not change the file");
    }
    int lineas() const
    {
        platform::sql::Database db;
        if (!db.open(base(), platform::sql::OpenMode::ReadOnly, false)) salir("cannot read the user database");
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM PERCEPTOR WHERE NIFDECL_PERC = ?"), {kNifDeclarante}).toInt();
    }

private:
    // The order of the case: the column, then the keys, as the list
    // completes it.
    static QString strOrden(int p_orden)
    {
        const QString campo = QString::fromLatin1(kColumnas[p_orden / 2].campo);
        QStringList orden{campo + (p_orden % 2 ? QStringLiteral(" DESC") : QStringLiteral(" ASC"))};
        for (const char* k : {"C020_NIF_PERCEPTOR", "C010_COD_REPRESENTADO", "C110_NUM_PERCEPCION"})
            if (campo != QLatin1String(k)) orden << QLatin1String(k) + QStringLiteral(" ASC");
        return orden.join(QLatin1Char(','));
    }
    platform::sql::Statement filas(int p_orden) const
    {
        // One connection for each question, so that it reads the file as
        // it is now.
        m_lectura = std::make_unique<platform::sql::Database>();
        if (!m_lectura->open(base(), platform::sql::OpenMode::ReadOnly, false)) salir("cannot read the user database");
        auto st = m_lectura->prepare(QStringLiteral("SELECT C050_NOMBRE FROM LST03 WHERE C030_NIF_DECLARANTE = ? ORDER BY ")
                                     + strOrden(p_orden));
        st.bind(1, kNifDeclarante);
        return st;
    }
    mutable std::unique_ptr<platform::sql::Database> m_lectura;
    int m_altas = 0;
    int m_n;
    std::optional<QTemporaryDir> m_dir;
    QString m_raiz;
    QProcessEnvironment m_env;
    QString m_display;
    std::unique_ptr<QProcess> m_xvfb, m_programa, m_perf;
    QString m_control;
    int m_fifo = -1, m_ack = -1;
    std::unique_ptr<Sonda> m_sonda;
};

std::map<int, std::unique_ptr<Puesto>> g_puestos;

Puesto& puesto(int n)
{
    auto& p = g_puestos[tamano(n)];
    if (!p) {
        p = std::make_unique<Puesto>(tamano(n));
        p->arrancar();
    }
    return *p;
}

// The figures of one timed action.
void anotar(benchmark::State& state, const Medida& m, double& cpu, double& xdotool)
{
    if (m.ms < 0) salir("nothing was painted after the input that asks");
    state.SetIterationTime(m.ms / 1e3);
    cpu += m.cpu_ms;
    xdotool += m.xdotool_ms;
}
void contadores(benchmark::State& state, double cpu, double xdotool)
{
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.counters["xdotool_ms"] = benchmark::Counter(xdotool, benchmark::Counter::kAvgIterations);
}

// The user's screens on the way: the declarant list from the menu (the
// opening screen accepted wherever it comes up), the recipient list from
// its button.
const Estado::Lista* listaDe(const Puesto& p, const char* p_anfitrion)
{
    for (const auto& l : p.estado().listas)
        if (l.anfitrion == QLatin1String(p_anfitrion)) return &l;
    return nullptr;
}
const Estado::Lista& perceptores(const Puesto& p)
{
    const Estado::Lista* l = listaDe(p, "recipients::F_PERCEPTOR_LISTA");
    if (!l) salir("the recipient list is not shown");
    return *l;
}
bool hayVentana(const Puesto& p, const char* p_clase)
{
    for (const QString& v : p.estado().ventanas)
        if (v.startsWith(QLatin1String(p_clase) + QLatin1Char('\t'))) return true;
    return false;
}

Medida abrirPerceptores(Puesto& p, bool p_medir = true)
{
    // The opening screen, when it is up (at the start, over the declarant
    // list), accepted first.
    if (hayVentana(p, "shell::F_ESCUDO")) p.clicEn(QStringLiteral("&Onartu/Aceptar"));
    if (!listaDe(p, "declarants::F_DECLARANTE_LISTA")) {
        // The menu opened again when a click did not open it.
        for (int vez = 0; vez < 3 && !(vez > 0 && p.hayMenu(QStringLiteral("&Abrir"))); ++vez)
            p.clicMenu(QStringLiteral("Declarante"));
        p.clicMenu(QStringLiteral("&Abrir"));
    }
    if (hayVentana(p, "shell::F_ESCUDO")) p.clicEn(QStringLiteral("&Onartu/Aceptar"));
    p.medir = p_medir;
    const Medida m = p.tecla(QStringLiteral("alt+p"));
    if (perceptores(p).registros != p.lineas()) salir("the recipient list does not show every line");
    return m;
}

void cerrarBusqueda(Puesto& p);

// The recipient list on the screen, in the order of the case, through the
// sort window as the user gives it: every field out, the column in, its
// direction from the menu, Aceptar (timed when asked).
int g_orden = -1;
Medida ordenar(Puesto& p, int p_orden)
{
    if (!listaDe(p, "recipients::F_PERCEPTOR_LISTA")) {
        abrirPerceptores(p, false);
        g_orden = 2;
    }
    const Columna& c = kColumnas[p_orden / 2];
    cerrarBusqueda(p);
    p.clicEn(QStringLiteral("cmdOrden"));
    if (!hayVentana(p, "lists::frmListaOrdenar")) salir("the sort window did not open");
    p.clicEn(QStringLiteral("cmdOrden_3"));
    p.clicEn(QStringLiteral("lvCampos/") + QString::fromUtf8(c.etiqueta));
    p.clicEn(QStringLiteral("cmdOrden_1"));
    p.clicMenu(p_orden % 2 ? QStringLiteral("Descendente") : QStringLiteral("Ascendente"));
    if (!p.control(QStringLiteral("lvOrden/") + QString::fromUtf8(c.etiqueta))) salir("the column is not in the order");
    p.medir = true;
    Medida m = p.clicEn(QStringLiteral("cmdOrdenar_0"));
    // Once in a long run the click on Aceptar did not reach the button
    // (the window painted it pressed and let go, and stayed): clicked again.
    if (hayVentana(p, "lists::frmListaOrdenar")) {
        std::cerr << "Aceptar clicked again\n";
        p.medir = true;
        m = p.clicEn(QStringLiteral("cmdOrdenar_0"));
    }
    if (hayVentana(p, "lists::frmListaOrdenar")) salir("the sort window did not close");
    g_orden = p_orden;
    return m;
}
void enOrden(benchmark::State& state, Puesto& p)
{
    const int o = int(state.range(1));
    if (g_orden != o) ordenar(p, o);
    state.SetLabel(std::string(kColumnas[o / 2].campo) + (o % 2 ? " DESC" : " ASC"));
}

// Every order at each size (in the smoke run two), with p_casos cases each.
void Casos(benchmark::internal::Benchmark* b, int p_casos)
{
    for (int n : {10000, 100000})
        for (int o = 0; o < 16; ++o)
            for (int k = 0; k < p_casos; ++k)
                if (!testsupport::humo() || o == 0 || o == 7) b->Args({n, o, k});
    b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(testsupport::humo() ? 1 : 3);
}
void Ordenes(benchmark::internal::Benchmark* b)
{
    for (int n : {10000, 100000})
        for (int o = 0; o < 16; ++o)
            if (!testsupport::humo() || o == 0 || o == 7) b->Args({n, o});
    b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(testsupport::humo() ? 1 : 3);
}
std::string etiqueta(int o)
{
    return std::string(kColumnas[o / 2].campo) + (o % 2 ? " DESC" : " ASC");
}

void BM_AbrirLista(benchmark::State& state)
{
    Puesto& p = puesto(int(state.range(0)));
    double cpu = 0, xdotool = 0;
    for (auto _ : state) {
        if (listaDe(p, "recipients::F_PERCEPTOR_LISTA")) p.tecla(QStringLiteral("alt+s"));
        anotar(state, abrirPerceptores(p), cpu, xdotool);
    }
    g_orden = -1;
    contadores(state, cpu, xdotool);
}
BENCHMARK(BM_AbrirLista)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(
    testsupport::humo() ? 1 : 3);

// The sort window's Aceptar: the list loaded again in the new order and
// the selected line shown again.
void BM_Ordenar(benchmark::State& state)
{
    Puesto& p = puesto(int(state.range(0)));
    double cpu = 0, xdotool = 0;
    const int o = int(state.range(1));
    for (auto _ : state) {
        ordenar(p, o == 0 ? 1 : 0);
        anotar(state, ordenar(p, o), cpu, xdotool);
    }
    state.SetLabel(etiqueta(o));
    contadores(state, cpu, xdotool);
}
BENCHMARK(BM_Ordenar)->Apply(Ordenes);

// A page typed in the page box and Enter.
Medida irAPagina(Puesto& p, int p_pagina, bool p_medir = true)
{
    cerrarBusqueda(p);
    p.clicEn(QStringLiteral("txtPag"));
    p.accion({QStringLiteral("key"), QStringLiteral("ctrl+a")}, QEvent::None, true);
    p.escribir(QString::number(p_pagina));
    p.medir = p_medir;
    const Medida m = p.tecla(QStringLiteral("Return"));
    if (p_medir && !perceptores(p).pagina.startsWith(QString::number(p_pagina) + QLatin1Char(' ')))
        salir("the typed page is not shown");
    return m;
}
int paginas(const Puesto& p)
{
    return perceptores(p).pagina.section(QLatin1Char('/'), 1).trimmed().toInt();
}

// The page buttons and the page box: first, next, previous, last, a page
// typed (each time another, spread over the list).
void BM_Pagina(benchmark::State& state)
{
    Puesto& p = puesto(int(state.range(0)));
    enOrden(state, p);
    static const char* const kBotones[] = {"cmdPrimero", "cmdSiguiente", "cmdAnterior", "cmdUltimo", "txtPag"};
    const int k = int(state.range(2));
    double cpu = 0, xdotool = 0;
    int vez = 0;
    for (auto _ : state) {
        const int total = paginas(p);
        const int antes = k == 0 ? 3 : k == 1 ? total / 2 : k == 2 ? total - 1 : 1;
        if (k < 4) {
            irAPagina(p, antes, false);
            const QString pagina = perceptores(p).pagina;
            p.medir = true;
            anotar(state, p.clicEn(QString::fromLatin1(kBotones[k])), cpu, xdotool);
            const int ahora = perceptores(p).pagina.section(QLatin1Char(' '), 0, 0).toInt();
            const int esperada = k == 0 ? 1 : k == 1 ? antes + 1 : k == 2 ? antes - 1 : total;
            if (ahora != esperada) salir("the page button showed another page");
            (void)pagina;
        } else {
            anotar(state, irAPagina(p, 1 + int((qint64(++vez) * 7919) % total)), cpu, xdotool);
        }
    }
    state.SetLabel(etiqueta(int(state.range(1))) + ", " + kBotones[k]);
    contadores(state, cpu, xdotool);
}
BENCHMARK(BM_Pagina)->Apply([](benchmark::internal::Benchmark* b) { Casos(b, 5); });

// The find window open over the list, on the name field, in the mode
// asked (0 "Cualquier parte del campo", 2 "Comienzo del campo"), with the
// text typed.
const char* const kModos[] = {"Cualquier parte del campo", "Hacer coincidir todo el campo", "Comienzo del campo"};
void elegir(Puesto& p, const char* p_combo, int p_indice, const QString& p_texto)
{
    const std::optional<Control> c = p.control(QString::fromLatin1(p_combo));
    if (c && c->texto == p_texto) return;
    p.clicEn(QString::fromLatin1(p_combo));
    p.accion({QStringLiteral("key"), QStringLiteral("Home")});
    for (int i = 0; i < p_indice; ++i) p.accion({QStringLiteral("key"), QStringLiteral("Down")});
    p.accion({QStringLiteral("key"), QStringLiteral("Return")});
    const std::optional<Control> d = p.control(QString::fromLatin1(p_combo));
    if (!d || d->texto != p_texto) salir("the find window's choice was not taken");
}
void prepararBusqueda(Puesto& p, const QString& p_texto, int16_t p_modo)
{
    if (!hayVentana(p, "lists::frmListaBuscar")) {
        p.clicEn(QStringLiteral("cmdBuscar"));
        if (!hayVentana(p, "lists::frmListaBuscar")) salir("the find window did not open");
    }
    elegir(p, "cboBuscar_0", 1, QString::fromUtf8(kColumnas[1].etiqueta));
    elegir(p, "cboBuscar_1", p_modo, QString::fromUtf8(kModos[p_modo]));
    p.clicEn(QStringLiteral("txtBuscar"));
    p.accion({QStringLiteral("key"), QStringLiteral("ctrl+a")});
    p.escribir(p_texto);
    const std::optional<Control> t = p.control(QStringLiteral("txtBuscar"));
    if (!t || t->texto != p_texto) {
        std::cerr << "typed '" << p_texto.toStdString() << "', the box holds '" << (t ? t->texto.toStdString() : "")
                  << "'\n";
        salir("the text was not typed in the find window");
    }
}
void cerrarBusqueda(Puesto& p)
{
    if (hayVentana(p, "lists::frmListaBuscar")) p.tecla(QStringLiteral("alt+c"));
}

// Buscar Primero or Buscar Siguiente, checked: the row is the one a plain
// ORDER BY gives, and its name matches.
Medida buscar(Puesto& p, bool p_siguiente, int p_fila, const QString& p_texto, int16_t p_modo)
{
    p.medir = true;
    const Medida m = p.tecla(p_siguiente ? QStringLiteral("alt+s") : QStringLiteral("alt+r"));
    const Estado::Lista& l = perceptores(p);
    if (l.fila != p_fila || lists::intCompararBusqueda(p_texto, l.seleccion.value(1), p_modo) <= 0) {
        std::cerr << "search " << p_texto.toStdString() << (p_siguiente ? " next" : " first") << ": row " << l.fila
                  << " (" << l.seleccion.value(1).toStdString() << "), ORDER BY gives " << p_fila << '\n';
        salir("the search showed another row than ORDER BY gives");
    }
    return m;
}

// "Comienzo del campo" and "Cualquier parte del campo" of the names: the
// families of 63, 64 and 65 lines lying apart, and the name of a line near
// the end of the list (its first 12 characters; 8 from its eighth), Buscar
// Primero timed, Buscar Siguiente beside it (siguiente_ms). Each first
// search follows one of another text, as the user's first does.
void BM_Buscar(benchmark::State& state)
{
    Puesto& p = puesto(int(state.range(0)));
    const int o = int(state.range(1)), k = int(state.range(2));
    if (g_orden != o) {
        cerrarBusqueda(p);
        enOrden(state, p);
    }
    const int16_t modo = k < 4 ? 2 : 0;
    QString texto;
    if (k % 4 < 3) {
        texto = QString::fromUtf8(modo == 2 ? bench::kFamilias[k % 4].comienzo : bench::kFamilias[k % 4].contiene);
    } else {
        // The nearest to the end from its fifth last whose text xdotool
        // types as it is (plain letters: an accented one it may drop).
        for (int fila = p.lineas() - 5; texto.isEmpty() && fila > 0; --fila) {
            const QString nombre = p.nombreEnFila(o, fila).trimmed();
            texto = modo == 2 ? nombre.left(12) : nombre.mid(7, 8);
            // Cleared after the look, never while its characters are read.
            if (std::any_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.unicode() > 126 || c.unicode() < 32; }))
                texto.clear();
        }
    }
    std::vector<int> filas = p.coincidencias(o, texto, modo, 2);
    if (filas.empty()) salir("the search text has no line");
    // A text of one line: Buscar Siguiente finds none and leaves the row.
    if (filas.size() == 1) filas.push_back(filas[0]);
    double cpu = 0, xdotool = 0, siguiente = 0;
    for (auto _ : state) {
        prepararBusqueda(p, QStringLiteral("ZZZ NADIE"), modo);
        p.tecla(QStringLiteral("alt+r"));
        prepararBusqueda(p, texto, modo);
        anotar(state, buscar(p, false, filas[0], texto, modo), cpu, xdotool);
        siguiente += buscar(p, true, filas[1], texto, modo).ms;
    }
    state.SetLabel(etiqueta(o) + ", " + (modo == 2 ? "begins with " : "contains ") + texto.toStdString());
    contadores(state, cpu, xdotool);
    state.counters["siguiente_ms"] = benchmark::Counter(siguiente, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Buscar)->Apply([](benchmark::internal::Benchmark* b) { Casos(b, 8); });

// A search after a second connection (python's sqlite3) added 40 lines of
// a family's name and deleted 500 others while the list was open: "begins
// with" (case 0) and "contains" (case 1, the first search of the file as
// it now is, which compares every name), the rows ORDER BY gives over the
// file as it is now.
void BM_BuscarTrasOtraCopia(benchmark::State& state)
{
    Puesto& p = puesto(int(state.range(0)));
    const int o = int(state.range(1));
    const int16_t modo = state.range(2) == 0 ? 2 : 0;
    if (g_orden != o) {
        cerrarBusqueda(p);
        enOrden(state, p);
    }
    const bench::Familia& f = bench::kFamilias[2];
    const QString texto = QString::fromUtf8(modo == 2 ? f.comienzo : f.contiene);
    double cpu = 0, xdotool = 0, siguiente = 0, peor = 0, peorSiguiente = 0;
    int vez = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepararBusqueda(p, QStringLiteral("ZZZ NADIE"), modo);
        p.tecla(QStringLiteral("alt+r"));
        p.otraCopia(QString::fromUtf8(f.nombre), 40, 500, (p.lineas() / 7) * (++vez % 6));
        const std::vector<int> filas = p.coincidencias(o, texto, modo, 2);
        if (filas.size() < 2) salir("the family has fewer than two lines");
        prepararBusqueda(p, texto, modo);
        state.ResumeTiming();
        const Medida m = buscar(p, false, filas[0], texto, modo);
        anotar(state, m, cpu, xdotool);
        if (perceptores(p).registros != p.lineas()) salir("the list counts other lines than the file holds");
        const double s = buscar(p, true, filas[1], texto, modo).ms;
        siguiente += s;
        peor = std::max(peor, m.ms);
        peorSiguiente = std::max(peorSiguiente, s);
    }
    state.SetLabel(etiqueta(o) + (modo == 2 ? ", begins with " : ", contains ") + texto.toStdString());
    contadores(state, cpu, xdotool);
    state.counters["siguiente_ms"] = benchmark::Counter(siguiente, benchmark::Counter::kAvgIterations);
    // The slowest of the iterations, first and next: the goal holds for each.
    state.counters["max_ms"] = peor;
    state.counters["siguiente_max_ms"] = peorSiguiente;
}
BENCHMARK(BM_BuscarTrasOtraCopia)->Apply([](benchmark::internal::Benchmark* b) { Casos(b, 2); });

// A line changed and accepted, as after a save: the line nearest three
// quarters down the list that its screen stores as it is chosen on its
// page, "Modificar", the line's screen accepted as it is (Aceptar timed):
// the line stored, the list loaded again on its page and the line shown
// again.
void BM_ModificarYAceptar(benchmark::State& state)
{
    Puesto& p = puesto(int(state.range(0)));
    const int o = int(state.range(1));
    double cpu = 0, xdotool = 0;
    for (auto _ : state) {
        // Each time from the list opened afresh, so that no iteration
        // starts where the one before left the screens.
        cerrarBusqueda(p);
        if (listaDe(p, "recipients::F_PERCEPTOR_LISTA")) p.tecla(QStringLiteral("alt+s"));
        abrirPerceptores(p, false);
        g_orden = -1;
        enOrden(state, p);
        // The line nearest three quarters down that the line's screen
        // stores as it is, so that it keeps its place, found on its page.
        const int n = p.lineaQueSeGuardaIgual(o);
        if (n == 0) salir("no line its screen stores as it is");
        QPoint donde;
        QStringList celdas;
        const int registros = perceptores(p).registros;
        int pag = int((qint64(n - 1) * paginas(p)) / registros) + 1;
        for (int vez = 0; donde.isNull() && vez < 4; ++vez) {
            irAPagina(p, pag);
            const auto& filas = perceptores(p).filas;
            // A row's number is its cell before the last.
            const auto numero = [](const std::pair<QRect, QStringList>& f) {
                return f.second.value(f.second.size() - 2).toInt();
            };
            for (const auto& f : filas)
                if (numero(f) == n) {
                    donde = f.first.center();
                    celdas = f.second;
                }
            if (donde.isNull() && !filas.empty()) pag += n < numero(filas.front()) ? -1 : 1;
        }
        if (donde.isNull()) salir("the line to accept is not on its page");
        p.clic(donde);
        if (perceptores(p).seleccion != celdas) {
            std::cerr << "row clicked again: " << perceptores(p).seleccion.join(QLatin1Char('|')).toStdString() << '\n';
            p.clic(donde);
        }
        if (perceptores(p).seleccion != celdas) salir("the line clicked is not selected");
        p.tecla(QStringLiteral("alt+m"));
        p.medir = true;
        anotar(state, p.clicEn(QStringLiteral("&Aceptar")), cpu, xdotool);
        const Estado::Lista& l = perceptores(p);
        // The selected row is the same line, every cell as before, its row
        // number (the cell before the last) too.
        if (l.seleccion != celdas) {
            std::cerr << "before: " << celdas.join(QLatin1Char('|')).toStdString()
                      << "\nafter: row " << l.fila << ' ' << l.seleccion.join(QLatin1Char('|')).toStdString() << '\n';
            for (const QString& v : p.estado().ventanas) std::cerr << v.toStdString() << '\n';
            salir("the line accepted is not the one shown again");
        }
    }
    state.SetLabel(etiqueta(o));
    contadores(state, cpu, xdotool);
}
BENCHMARK(BM_ModificarYAceptar)->Apply(Ordenes);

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
    g_puestos.clear();
    return 0;
}
