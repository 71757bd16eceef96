// Windows opened one from another come back in the order the user left
// them: a window that closes gives the top and the keys back to the one it
// was opened from, at every depth (the declarant list, the recipient list,
// the recipient screen, and what that screen opens: a message box, the 10-I
// window and the print of its certificate, the municipality list), whether
// the recipient screen opens full size or not; and what the user types at
// once into a window just opened goes to it. Every key goes to the window
// that has the keyboard, as the keyboard sends it: the test clicks no box
// and gives no control the focus (its one click is on the municipality
// list's button, which takes no focus).

#include "AjusteTextos.h"
#include "ProgramaArrancado.h"

#include "declarants/F_DECLARANTE_LISTA.h"
#include "lists/ctrlLista.h"
#include "recipients/F_PERCEPTOR.h"
#include "recipients/F_PERCEPTOR_LISTA.h"
#include "returns115/EnlacesPresentacion.h"
#include "returns115/F_M10I.h"
#include "shell/EnlacesMenu.h"

#include "common/FormControls.h"
#include "platform/Process.h"
#include "platform/QtUi.h"
#include "platform/UiService.h"
#include "platform/testsupport/Esperas.h"
#include "platform/testsupport/Servidor.h"
#include "screens/F_LISTA.h"
#include "screens/ctlTextBox.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <string>
#include <vector>

namespace {

std::string nombre(const QWidget* w)
{
    if (!w) return "nothing";
    return (ajuste::nombreControl(w) + QStringLiteral(" (") + QString::fromLatin1(w->metaObject()->className())
            + QLatin1Char(')'))
        .toStdString();
}

// Keys as the keyboard sends them: to the window that has the keyboard,
// through the window system's delivery (access keys, modal windows).
void teclear(const QString& p_texto)
{
    for (QChar c : p_texto) {
        QWindow* ventana = QGuiApplication::focusWindow();
        if (!ventana) {
            ADD_FAILURE() << "no window has the keyboard for '" << QString(c).toStdString() << "'";
            return;
        }
        QTest::keyClick(ventana, c.toLatin1());
    }
}
void tecla(Qt::Key p_tecla, Qt::KeyboardModifiers p_mod = Qt::NoModifier)
{
    QWindow* ventana = QGuiApplication::focusWindow();
    if (!ventana) {
        ADD_FAILURE() << "no window has the keyboard";
        return;
    }
    QTest::keyClick(ventana, p_tecla, p_mod);
}

// The road's steps, each run as soon as the program goes back to its event
// loop after the one before (inside the wait of whatever window that step
// opened), before anything the window system sent meanwhile is handled:
// nothing waits for the windows to settle, as a user who types at once
// after a window opens does not. A step that opens
// a window waited for returns when it closes, so the steps after it run
// inside that window's wait.
class Camino : public QObject {
public:
    void paso(std::string p_nombre, std::function<void()> p_accion)
    {
        m_pasos.emplace_back(std::move(p_nombre), std::move(p_accion));
    }
    // Runs every step; true when all have run (within the limit of every
    // wait, which only ends a road that hangs).
    bool recorrer()
    {
        QEventLoop bucle;
        m_bucle = &bucle;
        // A road that hangs has its windows closed, the innermost first, so
        // each wait returns.
        QTimer limite;
        QObject::connect(&limite, &QTimer::timeout, &bucle, [&] {
            m_siguiente = m_pasos.size();
            limite.setInterval(100);
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
            else if (m_abiertos == 0) bucle.quit();
        });
        limite.start(testsupport::kPlazoMs);
        armar();
        if (m_hechos < m_pasos.size()) bucle.exec();
        m_bucle = nullptr;
        return m_hechos == m_pasos.size();
    }
    size_t hechos() const { return m_hechos; }

private:
    void armar()
    {
        if (m_siguiente >= m_pasos.size()) return;
        m_conexion = connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            // While the program waits for another (a print module) with its
            // windows disabled, the user waits too.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && !w->isEnabled() && platform::windowTakesKeys(w)) return;
            // Keys sent ahead as the server sends them are the user's
            // steps: he waits for what they do.
            if (testsupport::quedanTeclasPorAtender()) return;
            disconnect(m_conexion);
            QTimer::singleShot(0, this, [this] { correr(); });
        });
    }
    void correr()
    {
        const size_t i = m_siguiente++;
        armar();
        SCOPED_TRACE(m_pasos[i].first);
        ++m_abiertos;
        m_pasos[i].second();
        --m_abiertos;
        if (++m_hechos == m_pasos.size() && m_bucle) m_bucle->quit();
    }

    std::vector<std::pair<std::string, std::function<void()>>> m_pasos;
    size_t m_siguiente = 0;
    size_t m_hechos = 0;
    int m_abiertos = 0;
    QEventLoop* m_bucle = nullptr;
    QMetaObject::Connection m_conexion;
};

class VueltaVentanas : public ProgramaArrancado {
protected:
    void SetUp() override
    {
        ProgramaArrancado::SetUp();
        if (HasFatalFailure()) return;
        platform::installSharedAccessKeys();
        platform::installKeysFollowWindows();
        sql("INSERT INTO PERSONAS (NIF, NOMBRE, CODPROV, DESCPROV) VALUES ('B48000004', 'ZELVORA ASESORES SL', 48, "
            "'ZELVORA')");
        sql("INSERT INTO DECLARANTE (NIF, TIPO_CONTACTO, EJERCICIO) VALUES ('B48000004', 'P', 2015)");
        sql("INSERT INTO PERSONAS (NIF, NOMBRE, CODPROV, DESCPROV) VALUES ('11111111H', 'URIARTE ETXEBARRIA MIREN', "
            "48, 'ZELVORA')");
        // A rate the year does not allow (20 or 19.5 in 2015): the screen's
        // first check refuses it with a box.
        sql("INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC, COD_REPRESENTADO, MODALIDAD, BASERET, "
            "PORCRET, RETINGR, EJERDEV, SITUACION, REFERENCIA_CAT, CODPROV_ARREN, DESC_PROV_ARREN, TIPO_VIA, VIA, "
            "MUNICIPIO, MUNICIPIO_COD, CP) VALUES ('B48000004', 1, '11111111H', '0', 1, 12000, 19, 2400, 2015, 2, "
            "'U1234567E', 48, 'ZELVORA', 'CALLE', 'NAGUSIA', 'BILBAO', '48020', '48001')");
        declaranteLista = nuevo("DECLARANTE");
        poner(*declaranteLista, "DECLARANTE", "NIF", QStringLiteral("B48000004"));
        poner(*declaranteLista, "DECLARANTE", "NOMBRE", QStringLiteral("ZELVORA ASESORES SL"));
        // The certificate's print: the print module, waited for as the
        // real one is (the program's windows disabled meanwhile).
        returns115::EstablecerPresentacionM10I([this](presentation::ClsPresentacion&, common::Coleccion&,
                                                      const QString&, bool&) {
            const platform::ProcessResult r =
                platform::runProcess(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exit 0")}, true);
            EXPECT_TRUE(r.finished && r.exitCode == 0) << r.error.toStdString();
            ++impresiones;
            return true;
        });
    }
    void TearDown() override
    {
        if (ctx.objMdi) shell::EnlazarVentanaPrincipal(ctx.objMdi.get());
        ProgramaArrancado::TearDown();
    }

    template <typename T>
    T* visible()
    {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return t;
        return nullptr;
    }
    QWidget* control(QWidget* pantalla, const char* nombre, int indice)
    {
        return qobject_cast<QWidget*>(common::formcontrols::find(pantalla, QString::fromLatin1(nombre), indice));
    }
    QLineEdit* caja(QWidget* pantalla, int indice)
    {
        auto* c = qobject_cast<screens::ctlTextBox*>(control(pantalla, "txt", indice));
        return c ? c->txt() : nullptr;
    }

    // The child window of the screen is the one on top and active, the main
    // window has the keyboard and the focus is in that child.
    void enCima(QWidget* p_Pantalla)
    {
        ASSERT_TRUE(p_Pantalla) << "the screen is not open";
        shell::Mdi& mdi = *ctx.objMdi;
        QMdiArea* area = mdi.areaMdi();
        QMdiSubWindow* marco = nullptr;
        for (QWidget* w = p_Pantalla->parentWidget(); w && !marco; w = w->parentWidget())
            marco = qobject_cast<QMdiSubWindow*>(w);
        ASSERT_TRUE(marco) << nombre(p_Pantalla) << " is not in a child window";
        EXPECT_TRUE(marco->isVisible()) << nombre(p_Pantalla) << " is hidden";
        EXPECT_EQ(area->activeSubWindow(), marco)
            << "active child: " << nombre(area->activeSubWindow() ? area->activeSubWindow()->widget() : nullptr);
        QMdiSubWindow* arriba = nullptr;
        for (QMdiSubWindow* m : area->subWindowList(QMdiArea::StackingOrder))
            if (m->isVisible()) arriba = m;
        EXPECT_EQ(arriba, marco) << "on top: " << nombre(arriba ? arriba->widget() : nullptr);
        EXPECT_EQ(QApplication::activeWindow(), &mdi) << "active window: " << nombre(QApplication::activeWindow());
        EXPECT_EQ(QGuiApplication::focusWindow(), mdi.windowHandle());
        EXPECT_TRUE(mdi.isEnabled());
        const QWidget* foco = QApplication::focusWidget();
        EXPECT_TRUE(foco && marco->isAncestorOf(foco)) << "focus on " << nombre(foco);
    }
    // A window of its own (a box, a dialog) has the keyboard.
    void activa(QWidget* p_Ventana)
    {
        ASSERT_TRUE(p_Ventana) << "the window is not open";
        EXPECT_EQ(QApplication::activeWindow(), p_Ventana) << "active window: " << nombre(QApplication::activeWindow());
        EXPECT_EQ(QGuiApplication::focusWindow(), p_Ventana->windowHandle());
        const QWidget* foco = QApplication::focusWidget();
        EXPECT_TRUE(foco && p_Ventana->isAncestorOf(foco)) << "focus on " << nombre(foco);
    }

    // The road's first steps: the declarant list, its recipient list (kept
    // in p_Lista) and, with Alt+M, the recipient screen.
    void hastaLaPantallaDelPerceptor(Camino& p_Camino, recipients::F_PERCEPTOR_LISTA*& p_Lista)
    {
        p_Camino.paso("Declarante > Abrir", [this] {
            bool seleccionar = false;
            ctx.objMdi->ListaDeclarantes(declaranteLista, seleccionar);
        });
        p_Camino.paso("declarant list, Alt+P", [this] {
            enCima(visible<declarants::F_DECLARANTE_LISTA>());
            tecla(Qt::Key_P, Qt::AltModifier);
        });
        p_Camino.paso("recipient list, Alt+M", [this, &p_Lista] {
            p_Lista = visible<recipients::F_PERCEPTOR_LISTA>();
            enCima(p_Lista);
            tecla(Qt::Key_M, Qt::AltModifier);
        });
    }

    void recorrer(const QSize& p_Ventana, bool p_booLlena);
    // When the dates and Alt+A typed at once after Alt+I reach the program.
    enum class Tecleo {
        AlMostrarse,        // sent as the 10-I is shown, before it is seen
        AntesDeAtenderla,   // sent straight behind Alt+I, before the program handles it
        CargadaSinMapear,   // typed to the keys' window once the 10-I is loaded, before it is on screen
    };
    void fechasTrasAltI(Tecleo p_Tecleo);

    common::ColeccionPtr declaranteLista;
    int impresiones = 0;
};

void VueltaVentanas::recorrer(const QSize& p_Ventana, bool p_booLlena)
{
    shell::Mdi& mdi = *ctx.objMdi;
    mdi.showNormal();
    mdi.resize(p_Ventana);
    testsupport::vaciarEventos();
    // Message boxes as the user meets them: windows of their own.
    auto anterior = platform::setUi(std::make_unique<platform::QtUi>());
    const auto restaurar = qScopeGuard([&] { platform::setUi(std::move(anterior)); });

    declarants::F_DECLARANTE_LISTA* declarantes = nullptr;
    recipients::F_PERCEPTOR_LISTA* perceptores = nullptr;
    recipients::F_PERCEPTOR* pantalla = nullptr;
    QPointer<QWidget> certificado;

    Camino c;
    c.paso("Declarante > Abrir", [&] {
        bool seleccionar = false;
        mdi.ListaDeclarantes(declaranteLista, seleccionar);
    });
    c.paso("declarant list, Alt+P", [&] {
        declarantes = visible<declarants::F_DECLARANTE_LISTA>();
        enCima(declarantes);
        tecla(Qt::Key_P, Qt::AltModifier);
    });
    c.paso("recipient list, Alt+M", [&] {
        perceptores = visible<recipients::F_PERCEPTOR_LISTA>();
        enCima(perceptores);
        // The declarant list opens full size and the lists after it so;
        // the user may put the list back to its own size (the frame's
        // button), and its screen opens at its own size then.
        if (!p_booLlena && perceptores) qobject_cast<QMdiSubWindow*>(perceptores->parentWidget())->showNormal();
        tecla(Qt::Key_M, Qt::AltModifier);
    });
    c.paso("recipient screen, Alt+I", [&] {
        pantalla = visible<recipients::F_PERCEPTOR>();
        enCima(pantalla);
        ASSERT_TRUE(pantalla);
        QMdiSubWindow* marco = qobject_cast<QMdiSubWindow*>(pantalla->parentWidget());
        ASSERT_TRUE(marco);
        EXPECT_EQ(marco->isMaximized(), p_booLlena) << "the main window is " << p_Ventana.width() << "x"
                                                    << p_Ventana.height();
        // The rate the year does not allow: a box says so.
        tecla(Qt::Key_I, Qt::AltModifier);
    });
    c.paso("the rate's box, Enter", [&] {
        activa(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
        tecla(Qt::Key_Return);
    });
    c.paso("back from the box, the rate typed at once, Alt+I", [&] {
        enCima(pantalla);
        EXPECT_EQ(QApplication::focusWidget(), caja(pantalla, 7)) << "focus on " << nombre(QApplication::focusWidget());
        teclear(QStringLiteral("20"));
        EXPECT_EQ(caja(pantalla, 7)->text(), QStringLiteral("20"));
        tecla(Qt::Key_I, Qt::AltModifier);
    });
    c.paso("10-I window, its dates typed at once, Alt+I (print)", [&] {
        certificado = QApplication::activeModalWidget();
        ASSERT_TRUE(qobject_cast<returns115::F_M10I*>(certificado.data())) << nombre(certificado);
        activa(certificado);
        teclear(QStringLiteral("01/04/2015"));
        tecla(Qt::Key_Tab);
        teclear(QStringLiteral("31/03/2016"));
        auto* m10i = static_cast<returns115::F_M10I*>(certificado.data());
        EXPECT_EQ(m10i->txt(18)->Text(), QStringLiteral("01/04/2015"));
        EXPECT_EQ(m10i->txt(19)->Text(), QStringLiteral("31/03/2016"));
        tecla(Qt::Key_I, Qt::AltModifier);
    });
    c.paso("10-I window after the print, Alt+A", [&] {
        EXPECT_EQ(impresiones, 1);
        activa(certificado);
        tecla(Qt::Key_A, Qt::AltModifier);
    });
    c.paso("recipient screen after the 10-I window, Alt+I again", [&] {
        EXPECT_FALSE(certificado) << "the 10-I window is still open";
        enCima(pantalla);
        tecla(Qt::Key_I, Qt::AltModifier);
    });
    c.paso("10-I window again, print, then Cancelar", [&] {
        certificado = QApplication::activeModalWidget();
        activa(certificado);
        tecla(Qt::Key_I, Qt::AltModifier);
        EXPECT_EQ(impresiones, 2);
        activa(certificado);
        tecla(Qt::Key_C, Qt::AltModifier);
    });
    c.paso("recipient screen after the printed 10-I closed, municipality list", [&] {
        EXPECT_FALSE(certificado) << "the 10-I window is still open";
        enCima(pantalla);
        // The pick button takes no focus: the click leaves the keys where
        // they are.
        QTest::mouseClick(qobject_cast<QAbstractButton*>(control(pantalla, "cmdL", 4)), Qt::LeftButton);
    });
    c.paso("municipality list, Enter", [&] {
        activa(qobject_cast<screens::F_LISTA*>(QApplication::activeModalWidget()));
        tecla(Qt::Key_Return);
    });
    c.paso("recipient screen after the municipality list, Alt+C", [&] {
        enCima(pantalla);
        EXPECT_EQ(QApplication::focusWidget(), caja(pantalla, 27)) << "focus on " << nombre(QApplication::focusWidget());
        tecla(Qt::Key_C, Qt::AltModifier);
    });
    c.paso("recipient list after its screen, Alt+S", [&] {
        enCima(perceptores);
        EXPECT_TRUE(perceptores->grdPerceptores()->isEnabled());
        tecla(Qt::Key_S, Qt::AltModifier);
    });
    c.paso("declarant list after the recipient list", [&] { enCima(visible<declarants::F_DECLARANTE_LISTA>()); });
    EXPECT_TRUE(c.recorrer()) << "stopped after " << c.hechos() << " steps";

    // The dates typed reached the certificate, which was stored.
    EXPECT_EQ(valor("SELECT FECINI || ' ' || FECFIN FROM M10I WHERE M10I_PER_NIF = '11111111H'").toString(),
              QStringLiteral("2015-04-01 2016-03-31"));
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &mdi && w->isVisible() && platform::windowTakesKeys(w)) ADD_FAILURE() << nombre(w) << " left open";
}

} // namespace

TEST_F(VueltaVentanas, CadaVentanaCerradaDevuelveLaCimaYLasTeclasALaQueLaAbrio)
{
    struct Caso {
        const char* nombre;
        QSize ventana;
        bool booLlena;
    };
    for (const Caso& k : {Caso{"recipient screen full size", {800, 560}, true},
                          Caso{"recipient screen at its own size", {1600, 1000}, false}}) {
        SCOPED_TRACE(k.nombre);
        impresiones = 0;
        sql("DELETE FROM M10I");
        sql("UPDATE PERCEPTOR SET PORCRET = 19");
        recorrer(k.ventana, k.booLlena);
        if (HasFatalFailure()) return;
    }
}

// Keys typed at once after the Alt+I that opens the 10-I, before its window
// is seen (a type-ahead tool, a keyboard macro, a fast typist): under X the
// keyboard reaches the new window only some time after it is mapped, and
// the server sends what was typed meanwhile to the window that had it, the
// main window, which the 10-I blocks. The dates are stored whole and the
// keyboard is back on the recipient screen.
void VueltaVentanas::fechasTrasAltI(Tecleo p_Tecleo)
{
    shell::Mdi& mdi = *ctx.objMdi;
    mdi.showNormal();
    mdi.resize(800, 560);
    testsupport::vaciarEventos();
    auto anterior = platform::setUi(std::make_unique<platform::QtUi>());
    const auto restaurar = qScopeGuard([&] { platform::setUi(std::move(anterior)); });

    struct TeclasAlMostrarse : QObject {
        QWindow* teclado = nullptr;
        Tecleo tecleo = Tecleo::AlMostrarse;
        int veces = 0;
        bool eventFilter(QObject* p_Objeto, QEvent* p_Evento) override
        {
            if (p_Evento->type() != QEvent::Show) return false;
            if (tecleo == Tecleo::AlMostrarse && qobject_cast<returns115::F_M10I*>(p_Objeto)) {
                // As the 10-I is shown, before it is seen, the keys the
                // user typed after Alt+I reach the server, which sends
                // them to the main window.
                ++veces;
                enviarFechas(teclado);
            } else if (tecleo == Tecleo::CargadaSinMapear) {
                // The loaded 10-I's own window is about to be mapped: the
                // user sees it and types, into the window that has the
                // keys now.
                auto* ventana = qobject_cast<QWindow*>(p_Objeto);
                QWidget* m10i = nullptr;
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (ventana && w->windowHandle() == ventana && qobject_cast<returns115::F_M10I*>(w)) m10i = w;
                if (!m10i) return false;
                ++veces;
                EXPECT_EQ(static_cast<returns115::F_M10I*>(m10i)->txt(1)->Text(), QStringLiteral("11111111H"))
                    << "the 10-I is not loaded yet";
                EXPECT_EQ(QGuiApplication::focusWindow(), ventana) << "the keys go to another window";
                teclear(QStringLiteral("01/04/2015"));
                tecla(Qt::Key_Tab);
                teclear(QStringLiteral("31/03/2016"));
                testsupport::elServidorEnviaLaTecla(QGuiApplication::focusWindow(), Qt::Key_A, Qt::AltModifier);
            }
            return false;
        }
        static void enviarFechas(QWindow* p_Teclado)
        {
            testsupport::elServidorEnviaElTexto(p_Teclado, QStringLiteral("01/04/2015"));
            testsupport::elServidorEnviaLaTecla(p_Teclado, Qt::Key_Tab);
            testsupport::elServidorEnviaElTexto(p_Teclado, QStringLiteral("31/03/2016"));
            testsupport::elServidorEnviaLaTecla(p_Teclado, Qt::Key_A, Qt::AltModifier);
        }
    } teclasAlMostrarse;
    teclasAlMostrarse.teclado = mdi.windowHandle();
    teclasAlMostrarse.tecleo = p_Tecleo;

    recipients::F_PERCEPTOR_LISTA* perceptores = nullptr;
    recipients::F_PERCEPTOR* pantalla = nullptr;
    Camino c;
    hastaLaPantallaDelPerceptor(c, perceptores);
    c.paso("recipient screen, Alt+I", [&] {
        pantalla = visible<recipients::F_PERCEPTOR>();
        enCima(pantalla);
        // The rate the year does not allow: a box says so.
        tecla(Qt::Key_I, Qt::AltModifier);
    });
    c.paso("the rate's box, Enter", [&] {
        activa(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
        tecla(Qt::Key_Return);
    });
    c.paso("back from the box, the rate, Alt+I and at once the dates and Alt+A", [&] {
        enCima(pantalla);
        teclear(QStringLiteral("20"));
        if (p_Tecleo == Tecleo::AntesDeAtenderla) {
            testsupport::elServidorEnviaLaTecla(teclasAlMostrarse.teclado, Qt::Key_I, Qt::AltModifier);
            TeclasAlMostrarse::enviarFechas(teclasAlMostrarse.teclado);
            return;
        }
        qApp->installEventFilter(&teclasAlMostrarse);
        tecla(Qt::Key_I, Qt::AltModifier);
    });
    c.paso("recipient screen after the 10-I window, Alt+C", [&] {
        qApp->removeEventFilter(&teclasAlMostrarse);
        EXPECT_EQ(teclasAlMostrarse.veces, p_Tecleo == Tecleo::AntesDeAtenderla ? 0 : 1);
        EXPECT_FALSE(visible<returns115::F_M10I>()) << "the 10-I window is still open";
        enCima(pantalla);
        tecla(Qt::Key_C, Qt::AltModifier);
    });
    c.paso("recipient list after its screen, Alt+S", [&] {
        enCima(perceptores);
        tecla(Qt::Key_S, Qt::AltModifier);
    });
    EXPECT_TRUE(c.recorrer()) << "stopped after " << c.hechos() << " steps";
    qApp->removeEventFilter(&teclasAlMostrarse);
    EXPECT_EQ(valor("SELECT FECINI || ' ' || FECFIN FROM M10I WHERE M10I_PER_NIF = '11111111H'").toString(),
              QStringLiteral("2015-04-01 2016-03-31"));
}

TEST_F(VueltaVentanas, LasFechasTecleadasSinEsperarTrasAltILleganEnterasAlCertificado)
{
    fechasTrasAltI(Tecleo::AlMostrarse);
}

// Sent before the program has handled the Alt+I: the recipient screen,
// still the one with the keys while it checks and stores its line, does not
// take them (the name or the rate typed over and refused).
TEST_F(VueltaVentanas, LasFechasTecleadasTrasAltIAntesDeAtenderlaLleganEnterasAlCertificado)
{
    fechasTrasAltI(Tecleo::AntesDeAtenderla);
}

// Typed once the 10-I is loaded, before it is on screen (what a window does
// as it is shown, the 10-I's load of its certificate, takes time, all the
// more on a loaded machine): the keys' window is the 10-I from the moment
// it is seen, not the main window it is about to block.
TEST_F(VueltaVentanas, LasFechasTecleadasAlVerseElCertificadoLleganAEl)
{
    fechasTrasAltI(Tecleo::CargadaSinMapear);
}

// Alt+A on the 10-I and at once Alt+C, the recipient screen's Cancelar: the
// certificate is stored, its window closes, and then the recipient screen
// closes. The 10-I's buttons let the window handle what was due before
// their work, the keys typed after them too: Alt+C pressed the 10-I's own
// Cancelar in the middle of its Aceptar and the recipient screen stayed.
TEST_F(VueltaVentanas, AltCTecleadaTrasAltADelCertificadoCierraLaPantallaDelPerceptor)
{
    shell::Mdi& mdi = *ctx.objMdi;
    mdi.showNormal();
    mdi.resize(800, 560);
    testsupport::vaciarEventos();
    sql("UPDATE PERCEPTOR SET PORCRET = 20");
    auto anterior = platform::setUi(std::make_unique<platform::QtUi>());
    const auto restaurar = qScopeGuard([&] { platform::setUi(std::move(anterior)); });

    recipients::F_PERCEPTOR_LISTA* perceptores = nullptr;
    Camino c;
    hastaLaPantallaDelPerceptor(c, perceptores);
    c.paso("recipient screen, Alt+I", [&] {
        enCima(visible<recipients::F_PERCEPTOR>());
        tecla(Qt::Key_I, Qt::AltModifier);
    });
    c.paso("10-I window, the dates, then Alt+A and Alt+C together", [&] {
        QWidget* certificado = QApplication::activeModalWidget();
        ASSERT_TRUE(qobject_cast<returns115::F_M10I*>(certificado)) << nombre(certificado);
        activa(certificado);
        teclear(QStringLiteral("01/04/2015"));
        tecla(Qt::Key_Tab);
        teclear(QStringLiteral("31/03/2016"));
        testsupport::elServidorEnviaLaTecla(QGuiApplication::focusWindow(), Qt::Key_A, Qt::AltModifier);
        testsupport::elServidorEnviaLaTecla(QGuiApplication::focusWindow(), Qt::Key_C, Qt::AltModifier);
    });
    c.paso("recipient list after both windows, Alt+S", [&] {
        EXPECT_FALSE(visible<returns115::F_M10I>()) << "the 10-I window is still open";
        EXPECT_FALSE(visible<recipients::F_PERCEPTOR>()) << "the recipient screen is still open";
        enCima(perceptores);
        tecla(Qt::Key_S, Qt::AltModifier);
    });
    EXPECT_TRUE(c.recorrer()) << "stopped after " << c.hechos() << " steps";
    EXPECT_EQ(valor("SELECT FECINI || ' ' || FECFIN FROM M10I WHERE M10I_PER_NIF = '11111111H'").toString(),
              QStringLiteral("2015-04-01 2016-03-31"));
}
