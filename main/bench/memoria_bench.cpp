// The memory of one run of the started program over a large declarant
// (1,000, 10,000 or 100,000 recipients): the roads a user takes one after
// another in the same process, each as the user takes it, and what each
// leaves resident once it has ended.
//
// - importacion: Utilidades › Importar datos from the main window's menu,
//   the wizard's file check and import of one declarant (the file of
//   importacion_bench), the wizard closed;
// - lista: the declarant list from the menu, the recipient list from it
//   (its first page of every line), both closed;
// - presentacion: the declarant's contact and summary completed (bare, as
//   the user completes them on its screen after an import; outside the
//   step), then Impresión › 180 from the menu, the declarant chosen on
//   the selection screen and presented to print (the printer window
//   answered, every line checked and written to the data file) up to the
//   print module, a stand-in in the benchmark's program folder that ends
//   as a good run ends (its error file's closing record, status 0), and
//   the box that tells the run ended well; what is resident while that
//   box waits for the user is presentacion_caja; the screen closed; its
//   idle figure while the screen is still open after the run is
//   presentacion_abierta (the user leaves it open to present again);
// - certificados10I: the recipient list's 10-I button, every recipient
//   chosen, the printer window answered, the batch's certificates checked
//   and written to the data file up to the print module (a stand-in, as
//   above) and its box (certificados10I_caja while it waits); its idle
//   figure while the list it was run from is still open is
//   certificados10I_lista; then the lists closed;
// - copia and restauracion: Utilidades › Hacer copia of the user database
//   (the declarant and its recipients), then Recuperar copia of that
//   backup over it, each chooser, question and report answered as the
//   user answers them;
// - importacion2: the same import once more, the user database emptied of
//   the declarant first (bare statements, then what they took given back
//   as a road's end gives it back: step vaciado).
//
// Counters, in MB: <step>_pico is the process's peak resident memory
// through the step (the kernel's high-water mark set back to what is
// resident before it, /proc/self/clear_refs), <step>_reposo what stays
// resident once the step has ended and its events have run, <step>_en_uso
// how much of the heap the program still uses then (glibc's count): what
// is resident beyond it is free heap not given back; inicio_reposo is the
// started program before any road; a road after which the program stays
// idle more than 50 MB over it, or waiting on a road's closing box more
// than 50 MB over it, fails the benchmark. pico_por_paso is 1
// when the mark could be set back; 0 when it could not, and then each
// peak counts from the process's start. Each size is a run of its own program, but the
// process's heap is shared: run one size a process by hand:
//   taskset -c 3 build/bench/memoria_bench --benchmark_filter=/100000
// The roads' figures in one table are written to the standard error as
// they are taken, with the database engine's own share of the heap in use
// (motor: its page caches, above all).

#include "FicheroImportacion.h"
#include "ProgramaBench.h"

#include "declarants/F_DECLARANTE_LISTA.h"
#include "lists/ctrlLista.h"
#include "recipients/F_PERCEPTOR_LISTA.h"
#include "shell/Mensajes.h"
#include "shell/Mdi.h"

#include "returns115/F_ELEGIR_PERCEPTORES.h"
#include "returns115/F_PROCESO10I.h"

#include "backup/F_ELEGIR.h"
#include "backup/F_GUARDAR.h"
#include "backup/F_INFORME_CS.h"
#include "import/F_IMPORTAR.h"
#include "platform/Memory.h"
#include "platform/TextCodec.h"
#include "platform/testsupport/AlMostrarse.h"
#include "submission/F_IMPRESORA.h"
#include "submission/F_SELECCION.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <malloc.h>
#include <sqlite3.h>
#include <functional>
#include <memory>
#include <utility>

namespace {

const QString kNifDeclarante = QStringLiteral("B48000004");
const QString kNifPresentador = QStringLiteral("12345678Z");

using bench::salir;

// How far above the started program's idle memory the program may stay,
// idle, once a road has ended.
constexpr double kMargenReposoMB = 50;
using testsupport::AlMostrarse;

// What is resident now, in MB (VmRSS).
double residenteMB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmRSS:")) return l.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// Of what is resident, the heap's blocks in use (glibc's count, mapped
// blocks included) and the database engine's own share of them, in MB.
double montonEnUsoMB()
{
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}
double motorEnUsoMB() { return double(sqlite3_memory_used()) / (1024.0 * 1024.0); }

// What stays resident, in use and the engine's, in MB.
struct Reposo {
    double residente = 0, enUso = 0, motor = 0;
};
Reposo medirReposo() { return {residenteMB(), montonEnUsoMB(), motorEnUsoMB()}; }

// The program idle: what its windows left to run has run, the windows
// closed are gone.
void reposar()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// While it lives, the windows a run opens modally: the printer window
// filled with these values and accepted, any other closed.
class Modales {
public:
    explicit Modales(QList<QPair<QString, QString>> p_valores) : m_valores(std::move(p_valores))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) return;
            if (auto* impresora = qobject_cast<submission::F_IMPRESORA*>(w)) {
                for (const auto& [k, v] : m_valores) impresora->strValorParametro(k, v);
                impresora->booAceptarPulsado = true;
                impresora->accept();
            } else {
                w->close();
            }
        });
        m_timer.start(20);
    }

private:
    QList<QPair<QString, QString>> m_valores;
    QTimer m_timer;
};

// The box that tells a presentation or a batch ended well.
const QString kTerminada = QString::fromUtf8("La presentación ha terminado");

// The recording UI, which also measures what is resident while the box
// that ends a run waits for the user, as the program stays while the user
// reads it.
class CajasMedidas : public platform::RecordingUi {
public:
    platform::MsgResult messageBox(const platform::MessageBoxCall& p_Caja) override
    {
        if (p_Caja.text.startsWith(kTerminada)) {
            m_Caja = medirReposo();
            m_booCaja = true;
        }
        return RecordingUi::messageBox(p_Caja);
    }
    // What was resident at the last such box since the last call; false
    // when none was shown.
    bool booCaja(Reposo& p_Caja)
    {
        p_Caja = m_Caja;
        return std::exchange(m_booCaja, false);
    }

private:
    Reposo m_Caja;
    bool m_booCaja = false;
};

class Programa : public bench::ProgramaBench {
public:
    Programa()
    {
        m_previa = platform::setUi(std::make_unique<CajasMedidas>());
        // The print modules: stand-ins that end as a good run of each
        // ends, so every road goes on to its closing box.
        moduloSustituto(QStringLiteral("MODIMP/KWP18015"), QStringLiteral("180"), QStringLiteral("098"));
        moduloSustituto(QStringLiteral("M10I/KWP10I15"), QStringLiteral("10I"), QStringLiteral("102"));
        // The presenter, without whom neither the import nor the
        // presentation starts.
        exec("INSERT INTO PERSONAS (NIF, NOMBRE, SIGLAS, VIA, DESCPROV, CODPROV, MUNICIPIO, COD_POS) "
             "VALUES (?, 'GARCIA LOPEZ JUAN', 'CL', 'MAYOR', 'ZELVORA', 48, 'BILBAO', '48001')",
             {kNifPresentador});
        exec("INSERT INTO PRESENTADOR (COD_PRESENTADOR, NIF_PRES, TIPO_CONTACTO, NOM_PERSONA, TEL_PERSONA) "
             "VALUES ('PRESENTADOR', ?, 'P', 'GARCIA LOPEZ JUAN', 944000000)",
             {kNifPresentador});
    }

    ~Programa() override { platform::setUi(std::move(m_previa)); }

    CajasMedidas& cajas() { return dynamic_cast<CajasMedidas&>(platform::ui()); }

    // A print module that copies a good run's error file (the closing
    // record of that model, in the shipped layout) to the error file its
    // parameter file names (in the files' code page: a folder's "ñ" is one
    // byte there), and ends with status 0.
    void moduloSustituto(const QString& p_strRuta, const QString& p_strModelo, const QString& p_strCierre)
    {
        formats::clsProcesadorFicheros motor;
        if (!motor.booFormatos_Cargar(*ctx.objBDLectura->Dtb(), QStringLiteral("MI_FORMATO_LOG")))
            salir("cannot load the error-file layout");
        common::Coleccion v;
        for (const QVariant& x : {QVariant(1), QVariant(p_strModelo), QVariant(QString()), QVariant(QString()),
                                  QVariant(p_strCierre), QVariant(QString()), QVariant(QStringLiteral("MEN")),
                                  QVariant(QString()), QVariant(QStringLiteral("fin"))})
            v.add(x);
        const QString errores = fichero(QStringLiteral("errores_") + p_strModelo + QStringLiteral(".txt"));
        if (!platform::writeTextLines(errores, {motor.strCOL_FTO(QStringLiteral("ERROR"), v)}))
            salir("cannot write the stand-in's error file");
        const QString ruta = fichero(QStringLiteral("prog/") + p_strRuta);
        QDir().mkpath(QFileInfo(ruta).path());
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly) ||
            f.write(("#!/bin/sh\ncp '" + errores +
                     "' \"$(sed -n 's/^FICHEROERRORES=//p' \"$1\" | tr -d '\\r' | iconv -f CP1252 -t UTF-8)\"\n")
                        .toUtf8()) < 0)
            salir("cannot write a stand-in module");
        f.close();
        f.setPermissions(f.permissions() | QFile::ExeOwner);
    }

    // The user database as before the import: the presenter only.
    void vaciar()
    {
        exec("DELETE FROM PERCEPTOR");
        exec("DELETE FROM MARCAS_IMPORTACION");
        exec("DELETE FROM DECLARANTE");
        exec("DELETE FROM PERSONAS WHERE NIF <> ?", {kNifPresentador});
    }

    // Utilidades › Importar datos: the wizard, once the menu has shown
    // it, given the file, checked, imported and closed.
    bool importar(const QString& p_strRuta)
    {
        bool llego = false;
        // The menu runs events before the wizard is shown: looked for at
        // each turn until it is there.
        QTimer asistente;
        QObject::connect(&asistente, &QTimer::timeout, [&] {
            importacion::F_IMPORTAR* f = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* i = qobject_cast<importacion::F_IMPORTAR*>(w); i && i->isVisible()) f = i;
            if (!f) return;
            asistente.stop();
            f->txtFichero()->setText(p_strRuta);
            f->cmd(1)->click();  // the file check
            f->cmd(1)->click();  // nothing held yet: no question
            f->cmd(1)->click();  // the import
            llego = f->intPaso() == 3;
            f->cmd(2)->click();  // Salir
        });
        asistente.start(0);
        ctx.objMdi->MnuImportarDatos_Click();
        return llego && lineas() > 0;
    }

    // The declarant list from the menu and the recipient list from it,
    // shown; null when it is not.
    recipients::F_PERCEPTOR_LISTA* abrirListaPerceptores()
    {
        ctx.objMdi->MnuDec_Click(1);
        auto* declarantes = hija<declarants::F_DECLARANTE_LISTA>();
        if (!declarantes) return nullptr;
        declarantes->cmd_Click(6);
        reposar();
        return hija<recipients::F_PERCEPTOR_LISTA>();
    }

    // The declarant list from the menu, the recipient list from it, both
    // closed.
    bool abrirYCerrarLista(int n)
    {
        auto* perceptores = abrirListaPerceptores();
        if (!perceptores || perceptores->grdPerceptores()->datos().lngNumRegistros() != n) return false;
        for (QMdiSubWindow* m : ctx.objMdi->areaMdi()->subWindowList()) m->close();
        reposar();
        return ctx.objMdi->areaMdi()->subWindowList().isEmpty();
    }

    // Impresión › 180 from the menu: the declarant chosen on the selection
    // screen and presented to print (the printer window answered as the
    // user fills it, every other window the run opens closed), the screen
    // closed; true when the run ended with the box that says so, what was
    // resident while it waited in p_Caja.
    bool presentar(Reposo& p_Abierta, Reposo& p_Caja)
    {
        auto& cajas = this->cajas();
        cajas.clear();
        cajas.booCaja(p_Caja);
        bool presentado = false;
        // The selection screen, once it is shown: each click runs in its
        // own turn of the events.
        QTimer seleccion;
        QObject::connect(&seleccion, &QTimer::timeout, [&] {
            submission::F_SELECCION* f = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* s = qobject_cast<submission::F_SELECCION*>(w); s && s->isVisible()) f = s;
            if (!f || f->lstPresentacion()->topLevelItemCount() != 1) return;
            seleccion.stop();
            f->lstPresentacion()->topLevelItem(0)->setSelected(true);
            f->cmd(1)->click();  // Imprimir
            presentado = true;
            // The screen left open once its run has ended.
            reposar();
            p_Abierta = medirReposo();
            f->cmd(4)->click();  // Salir
        });
        seleccion.start(0);
        Modales modales({{"LOC", "BILBAO"}, {"FEC", "05/03/2016"}, {"IMP", ""}, {"INT", "0"}, {"ADM", "0"}});
        ctx.objMdi->mnuImpresion180_Click();
        if (!presentado) return false;
        if (cajas.booCaja(p_Caja)) return true;
        for (const auto& c : cajas.boxes()) std::fprintf(stderr, "box: %s\n", qPrintable(c.text));
        return false;
    }

    // The recipient list's 10-I button: every recipient chosen, the
    // printer window answered, the progress window closed by the user when
    // it waits for that; the lists closed. True when the batch ended with
    // the box that says so, what was resident while it waited in p_Caja.
    bool certificados10I(int n, Reposo& p_ListaAbierta, Reposo& p_Caja)
    {
        auto& cajas = this->cajas();
        cajas.clear();
        cajas.booCaja(p_Caja);
        auto* perceptores = abrirListaPerceptores();
        if (!perceptores) return false;
        int elegidos = 0;
        AlMostrarse<returns115::F_ELEGIR_PERCEPTORES> eleccion([&](returns115::F_ELEGIR_PERCEPTORES& f) {
            f.cmd_Click(2);  // Seleccionar todos
            f.cmd_Click(0);
            elegidos = int(f.colPerceptoresElegidos().count());
        });
        Modales modales(bench::impresora10I(fichero(QStringLiteral("10I.PDF"))));
        // The progress window, once its lines are all there and it waits.
        QTimer proceso;
        QObject::connect(&proceso, &QTimer::timeout, [] {
            for (QWidget* w : QApplication::allWidgets())
                if (auto* p = qobject_cast<returns115::F_PROCESO10I*>(w); p && p->isVisible() && p->booActivo)
                    if (p->cmdSalir()->isEnabled()) p->Cerrar();
        });
        proceso.start(50);
        perceptores->cmd_Click(5);
        proceso.stop();
        // The recipient list the batch was run from, still open.
        reposar();
        p_ListaAbierta = medirReposo();
        const bool modulo = cajas.booCaja(p_Caja);
        if (!modulo)
            for (const auto& c : cajas.boxes()) std::fprintf(stderr, "box: %s\n", qPrintable(c.text));
        for (QMdiSubWindow* m : ctx.objMdi->areaMdi()->subWindowList()) m->close();
        reposar();
        return eleccion.booVisto() && elegidos == n && modulo && ctx.objMdi->areaMdi()->subWindowList().isEmpty();
    }

    // Utilidades › Hacer copia, the backup named in the chooser.
    bool copiar()
    {
        AlMostrarse<backup::F_GUARDAR> guardar([](backup::F_GUARDAR& f) {
            f.txtArchivo()->setText(QStringLiteral("Copia.dat"));
            f.cmd(0)->click();
        });
        return ctx.objMdi->MnuHacerCopia_Click() && guardar.booVisto();
    }

    // Utilidades › Recuperar copia of that backup: chosen, its question
    // answered Yes and its content accepted; true when the program says
    // the restore is done.
    bool restaurar()
    {
        auto& cajas = dynamic_cast<platform::RecordingUi&>(platform::ui());
        cajas.clear();
        AlMostrarse<backup::F_INFORME_CS> informe([](backup::F_INFORME_CS& r) { r.Cmd(0)->click(); });
        AlMostrarse<backup::F_ELEGIR> elegir([](backup::F_ELEGIR& f) {
            f.Archivo()->setCurrentRow(0);
            emit f.Archivo()->itemClicked(f.Archivo()->item(0));
            f.cmd(0)->click();
        });
        cajas.queueAnswer(platform::MsgResult::Yes);
        ctx.objMdi->MnuRecuperarCopia_Click();
        const QString hecho = shell::TRV180_MAIN::strObtenerMensaje(ctx, QStringLiteral("PAN"), 16, QStringLiteral("C"));
        for (const auto& c : cajas.boxes())
            if (c.text == hecho) return elegir.booVisto() && informe.booVisto();
        for (const auto& c : cajas.boxes()) std::fprintf(stderr, "box: %s\n", qPrintable(c.text));
        return false;
    }

    int lineas()
    {
        return bd().scalar(QStringLiteral("SELECT COUNT(*) FROM PERCEPTOR WHERE NIFDECL_PERC = ?"), {kNifDeclarante})
            .toInt();
    }

private:
    std::unique_ptr<platform::UiService> m_previa;
};

// Ended before the application, as the program ends its managers.
std::unique_ptr<Programa> g_programa;

void BM_MemoriaDeUnaSesion(benchmark::State& state)
{
    const int n = int(state.range(0));
    for (auto _ : state) {
        g_programa = std::make_unique<Programa>();
        Programa& p = *g_programa;
        const QString ruta = p.fichero(QStringLiteral("importar_%1.txt").arg(n));
        bench::FicheroImportacion(*p.ctx.objProcesadorFicheros).escribir(ruta, kNifDeclarante, n);
        reposar();
        const bool porPaso = bench::reiniciarPicoMemoria();
        state.counters["pico_por_paso"] = porPaso ? 1 : 0;
        const double inicio = residenteMB();
        state.counters["inicio_reposo"] = inicio;
        std::fprintf(stderr, "%-24s %9s %9s %9s %9s\n", "paso", "pico MB", "reposo MB", "en uso", "motor");
        std::fprintf(stderr, "%-24s %9s %9.1f %9.1f %9.1f\n", "inicio", "", inicio, montonEnUsoMB(), motorEnUsoMB());
        // Every road gives back what it took: idle, the program stays
        // within kMargenReposoMB of its start.
        std::string excedidos;
        const auto anotar = [&](const std::string& nombre, const Reposo& r) {
            state.counters[nombre + "_reposo"] = r.residente;
            state.counters[nombre + "_en_uso"] = r.enUso;
            if (r.residente > inicio + kMargenReposoMB)
                excedidos += (excedidos.empty() ? "" : ", ") + nombre + " " + std::to_string(int(r.residente)) + " MB";
        };
        const auto paso = [&](const char* nombre, const std::function<bool()>& road) {
            bench::reiniciarPicoMemoria();
            if (!road()) {
                state.SkipWithError((std::string("the step did not end as it should: ") + nombre).c_str());
                return false;
            }
            const double pico = bench::picoMemoriaMB();
            reposar();
            const Reposo r = medirReposo();
            state.counters[std::string(nombre) + "_pico"] = pico;
            anotar(nombre, r);
            std::fprintf(stderr, "%-24s %9.1f %9.1f %9.1f %9.1f\n", nombre, pico, r.residente, r.enUso, r.motor);
            return true;
        };
        // What stays while the window the road ran from is still open, as
        // the user leaves it to go on, or while its closing box waits.
        const auto abierta = [&](const char* nombre, const Reposo& r) {
            anotar(nombre, r);
            std::fprintf(stderr, "%-24s %9s %9.1f %9.1f %9.1f\n", nombre, "", r.residente, r.enUso, r.motor);
        };
        if (!paso("1_importacion", [&] { return p.importar(ruta) && p.lineas() == n; })) break;
        if (!paso("2_lista", [&] { return p.abrirYCerrarLista(n); })) break;
        // The declarant's contact and summary, as the user completes them
        // on its screen after an import (bare, outside the steps).
        p.exec("UPDATE DECLARANTE SET TIPO_CONTACTO = 'O', NOMB_PERS = 'RUIZ SOLA EVA', TELF_PERS = 944111222, "
               "ACCESO = 'S', TIPODECLARACIONC = ' ', TIPODECLARACIONS = ' ' WHERE NIF = ?",
               {kNifDeclarante});
        Reposo r, caja;
        if (!paso("3_presentacion", [&] { return p.presentar(r, caja); })) break;
        abierta("3_presentacion_caja", caja);
        abierta("3_presentacion_abierta", r);
        if (!paso("4_certificados10I", [&] { return p.certificados10I(n, r, caja); })) break;
        abierta("4_certificados10I_caja", caja);
        abierta("4_certificados10I_lista", r);
        if (!paso("5_copia", [&] { return p.copiar(); })) break;
        if (!paso("6_restauracion", [&] { return p.restaurar() && p.lineas() == n; })) break;
        if (!paso("7_vaciado", [&] {
                p.vaciar();
                // Given back as a road's end gives it back, so that the
                // second import starts where the first did.
                platform::returnFreeMemory();
                return p.lineas() == 0;
            }))
            break;
        if (!paso("8_importacion2", [&] { return p.importar(ruta) && p.lineas() == n; })) break;
        g_programa.reset();
        if (!excedidos.empty())
            state.SkipWithError(("idle more than " + std::to_string(int(kMargenReposoMB)) + " MB over the start's " +
                                 std::to_string(int(inicio)) + " MB: " + excedidos)
                                    .c_str());
    }
}
BENCHMARK(BM_MemoriaDeUnaSesion)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return bench::ejecutar(argc, argv, [] { g_programa.reset(); });
}
