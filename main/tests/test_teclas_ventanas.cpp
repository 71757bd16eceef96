// Keys and windows as a user of the started program meets them: Escape
// leaves every screen by its cancel button (a list by its exit button), in
// both languages; the recipient screen opens inside the main window and Tab
// reaches each of its boxes; an opener waits for its window sleeping until
// the next event, so keys are handled as they come; what is typed is stored
// also when an access key ends the typing.

#include "AjusteTextos.h"
#include "ProgramaArrancado.h"

#include "declarants/F_DECLARACION.h"
#include "declarants/F_DECLARANTE.h"
#include "declarants/F_DECLARANTE_LISTA.h"
#include "declarants/F_PRESENTADOR.h"
#include "declarants/VentanaHija.h"
#include "lists/frmListaBuscar.h"
#include "queries/F_CONSULTA_PER.h"
#include "records/ClsM10I.h"
#include "records/clsDeclaracion.h"
#include "records/clsDeclarante.h"
#include "records/clsPresentador.h"
#include "recipients/F_PERCEPTOR.h"
#include "recipients/F_PERCEPTOR_LISTA.h"
#include "records/clsDeclaracion115.h"
#include "records/clsPerceptor.h"
#include "returns115/F_DECLARACION115.h"
#include "returns115/F_DECLARACION_LISTA.h"
#include "returns115/F_M10I.h"
#include "returns115/F_PROCESO10I.h"
#include "shell/EnlacesMenu.h"

#include "common/FormControls.h"
#include "platform/Folders.h"
#include "platform/QtUi.h"
#include "platform/testsupport/Servidor.h"
#include "platform/testsupport/Esperas.h"
#include "printservices/frmCargarParametros.h"
#include "printservices/frmProgreso.h"
#include "screens/clsGestorPantallas.h"
#include "screens/ctlTextBox.h"
#include "screens/tests/LetrasTecleadas.h"
#include "viewer/F_IMP_SEL.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QDir>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <vector>

namespace {

class Teclas : public ProgramaArrancado {
protected:
    void SetUp() override
    {
        ProgramaArrancado::SetUp();
        declarante("12345678Z", "GARCIA LOPEZ ANA");
        registro = nuevo("DECLARANTE");
        poner(*registro, "DECLARANTE", "NIF", QStringLiteral("12345678Z"));
        poner(*registro, "DECLARANTE", "NOMBRE", QStringLiteral("GARCIA LOPEZ ANA"));
    }
    // The entry screens of a new recipient line and of a new form-115 return.
    QWidget* nuevoPerceptor(const QString& idioma)
    {
        auto linea = common::newColeccion();
        records::clsPerceptor(ctx).booNUEVO(*linea);
        auto* f = new recipients::F_PERCEPTOR(ctx);
        f->strIdioma = idioma;
        f->booAlta = true;
        f->colDatos.add(QVariant::fromValue(registro), "DECLARANTE");
        f->colDatos.add(QVariant::fromValue(linea), "PERCEPTOR");
        return f;
    }
    QWidget* nuevoPresentador()
    {
        auto r = common::newColeccion();
        records::clsPresentador(ctx).booBAS_MEM(*r);
        auto* f = new declarants::F_PRESENTADOR(ctx);
        f->colDatos.add(QVariant::fromValue(r), "PRESENTADOR");
        return f;
    }
    QWidget* nuevaDeclaracion115(const QString& idioma)
    {
        auto r = common::newColeccion();
        records::clsDeclaracion115(ctx).booNueva(*r);
        auto* f = new returns115::F_DECLARACION115(ctx);
        f->strIdioma = idioma;
        f->booAlta = true;
        f->colDatos.add(QVariant::fromValue(registro), "DECLARANTE");
        f->colDatos.add(QVariant::fromValue(r), "DEC_115");
        return f;
    }

    // A screen or list to open, in a language.
    struct Pantalla {
        const char* nombre;
        std::function<QWidget*(const QString& idioma)> crear;
    };
    // The entry screens and the lists of the records.
    std::vector<Pantalla> pantallasDeRegistro()
    {
        return {
            {"F_DECLARANTE",
             [&](const QString& idioma) {
                 auto* f = new declarants::F_DECLARANTE(ctx);
                 f->strIdioma = idioma;
                 return f;
             }},
            {"F_PERCEPTOR", [&](const QString& idioma) { return nuevoPerceptor(idioma); }},
            {"F_DECLARACION115", [&](const QString& idioma) { return nuevaDeclaracion115(idioma); }},
            {"F_DECLARANTE_LISTA",
             [&](const QString& idioma) {
                 auto* f = new declarants::F_DECLARANTE_LISTA(ctx);
                 f->strIdioma = idioma;
                 return f;
             }},
            {"F_PERCEPTOR_LISTA",
             [&](const QString& idioma) {
                 auto* f = new recipients::F_PERCEPTOR_LISTA(ctx);
                 f->strIdioma = idioma;
                 f->colDatos.add(QVariant::fromValue(registro), "DECLARANTE");
                 f->colDatos.add(QVariant::fromValue(nuevo("PERCEPTOR")), "PERCEPTOR");
                 return f;
             }},
            {"F_DECLARACION_LISTA",
             [&](const QString& idioma) {
                 auto* f = new returns115::F_DECLARACION_LISTA(ctx);
                 f->strIdioma = idioma;
                 f->colDatos.add(QVariant::fromValue(registro), "DECLARANTE");
                 f->colDatos.add(QVariant::fromValue(nuevo("DEC_180")), "DEC_180");
                 return f;
             }},
        };
    }

    common::ColeccionPtr registro;
};

// Runs an action once the program goes to sleep waiting for the next event.
// A wait that polls never sleeps: it gets the action after a generous limit
// instead, and `dormida` stays false.
class AlDormir : public QObject {
public:
    bool dormida = false;
    void armar(std::function<void()> p_Accion)
    {
        auto hecha = std::make_shared<bool>(false);
        auto accion = [hecha, p_Accion] {
            if (*hecha) return;
            *hecha = true;
            p_Accion();
        };
        m_conexion = connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                             [this, accion] {
                                 disconnect(m_conexion);
                                 dormida = true;
                                 QTimer::singleShot(0, this, accion);
                             });
        QTimer::singleShot(60000, this, accion);
    }

private:
    QMetaObject::Connection m_conexion;
};

} // namespace

TEST_F(Teclas, EscapePulsaCancelarOCierraLaLista)
{
    const std::vector<Pantalla> pantallas = pantallasDeRegistro();
    for (const char* idioma : {"C", "E"})
        for (const Pantalla& p : pantallas) {
            SCOPED_TRACE(std::string(p.nombre) + " " + idioma);
            QPointer<QWidget> w = p.crear(QString::fromLatin1(idioma));
            std::unique_ptr<QWidget> propia(w.data());
            w->show();
            QApplication::setActiveWindow(w);
            QCoreApplication::processEvents();
            ASSERT_TRUE(common::formcontrols::cancelButton(w)) << "no button for Escape";
            // From the first box or list of the screen, as the user starts.
            QTest::keyClick(w.data(), Qt::Key_Tab);
            QWidget* foco = QApplication::focusWidget();
            QTest::keyClick(foco && w->isAncestorOf(foco) ? foco : w.data(), Qt::Key_Escape);
            QCoreApplication::processEvents();
            EXPECT_TRUE(!w || !w->isVisible()) << "Escape left the screen open, focus on "
                                              << (foco ? foco->metaObject()->className() : "nothing");
            EXPECT_TRUE(ui->boxTexts().isEmpty()) << boxes().toStdString();
            ui->clear();
            if (!w) propia.release();
        }
}

// A popup list (an open combo) takes Escape first: the screen stays.
TEST_F(Teclas, EscapeEnUnaListaAbiertaNoCierraLaPantalla)
{
    declarants::F_DECLARANTE f(ctx);
    f.strIdioma = QStringLiteral("C");
    f.show();
    QApplication::setActiveWindow(&f);
    QCoreApplication::processEvents();
    auto* menu = new QMenu(&f);
    menu->addAction(QStringLiteral("ZELVORA"));
    menu->popup(f.mapToGlobal(QPoint(10, 10)));
    QCoreApplication::processEvents();
    ASSERT_TRUE(QApplication::activePopupWidget());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.isVisible());
}

// The recipient screen opens from its list as a child window of the main
// window.
TEST_F(Teclas, PantallaDePerceptorHijaDeLaVentanaPrincipal)
{
    auto perceptor = nuevo("PERCEPTOR");
    ctx.objMdi->ListaPerceptores(registro, perceptor);
    ASSERT_EQ(ctx.objMdi->areaMdi()->subWindowList().size(), 1);
    auto* lista = qobject_cast<recipients::F_PERCEPTOR_LISTA*>(ctx.objMdi->areaMdi()->subWindowList()[0]->widget());
    ASSERT_TRUE(lista);
    bool comprobada = false;
    lista->alAbrirEditor = [&](recipients::F_PERCEPTOR& f) {
        comprobada = true;
        EXPECT_FALSE(f.isWindow());
        EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(f.parentWidget()));
        EXPECT_EQ(ctx.objMdi->areaMdi()->subWindowList().size(), 2);
        f.cmd_Click(1);
    };
    lista->cmd_Click(0);
    EXPECT_TRUE(comprobada);
}

// Tab, and Enter as Tab, from the first box of each entry screen, reach
// every box the user can type in (the provinces' among them) before coming
// round again.
TEST_F(Teclas, TabYEnterRecorrenTodasLasCajas)
{
    struct Pantalla {
        const char* nombre;
        std::function<QWidget*()> crear;
    };
    const Pantalla pantallas[] = {
        {"F_DECLARANTE", [&] { return new declarants::F_DECLARANTE(ctx); }},
        {"F_PRESENTADOR", [&] { return nuevoPresentador(); }},
        {"F_CONSULTA_PER",
         [&] {
             auto* f = new queries::F_CONSULTA_PER(ctx);
             f->booDesarrollo = false;
             f->strBDLectura = QDir(platform::programFolder()).filePath("TRV180R15.MDB");
             f->strBDEscritura = QDir(ctx.strCarpetaTrabajo).filePath("TRV180W15.MDB");
             f->Cargar();
             return f;
         }},
        {"F_PERCEPTOR", [&] { return nuevoPerceptor(QStringLiteral("C")); }},
        {"F_DECLARACION115", [&] { return nuevaDeclaracion115(QStringLiteral("C")); }},
    };
    for (const Qt::Key tecla : {Qt::Key_Tab, Qt::Key_Return})
    for (const Pantalla& p : pantallas) {
        SCOPED_TRACE(std::string(p.nombre) + (tecla == Qt::Key_Tab ? " Tab" : " Enter"));
        std::unique_ptr<QWidget> w(p.crear());
        w->show();
        QApplication::setActiveWindow(w.get());
        QCoreApplication::processEvents();
        QList<QWidget*> cajas;
        for (QWidget* c : w->findChildren<QWidget*>())
            if ((c->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !c->focusProxy() && c->isVisibleTo(w.get())
                && c->isEnabled() && !qobject_cast<QAbstractButton*>(c)
                && !(qobject_cast<QLineEdit*>(c) && qobject_cast<QLineEdit*>(c)->isReadOnly()))
                cajas << c;
        ASSERT_FALSE(cajas.isEmpty());
        cajas.first()->setFocus();
        QList<QWidget*> alcanzadas;
        for (int paso = 0; paso < 3 * cajas.size() && alcanzadas.size() < cajas.size(); ++paso) {
            QWidget* foco = QApplication::focusWidget();
            if (cajas.contains(foco) && !alcanzadas.contains(foco)) alcanzadas << foco;
            QTest::keyClick(foco, tecla);
        }
        for (QWidget* c : cajas)
            EXPECT_TRUE(alcanzadas.contains(c)) << ajuste::nombreControl(c).toStdString() << " in "
                                                << ajuste::nombreControl(c->parentWidget()).toStdString()
                                                << " never reached";
    }
}

// The presenter's Tab goes as its screen reads, top to bottom and left to
// right: each "..." pick button right after the box it fills (street type,
// province), the contact's options before the contact's boxes, Aceptar and
// Cancelar last. The pick buttons came after the telephone.
TEST_F(Teclas, ElTabuladorDelPresentadorVaComoSeLeeLaPantalla)
{
    std::unique_ptr<QWidget> w(nuevoPresentador());
    auto* f = static_cast<declarants::F_PRESENTADOR*>(w.get());
    w->show();
    QApplication::setActiveWindow(w.get());
    QCoreApplication::processEvents();
    QList<QWidget*> esperado;
    for (int i : {0, 1, 2}) esperado << f->txt(i)->txt();
    esperado << f->cmdL(0);
    for (int i = 3; i <= 9; ++i) esperado << f->txt(i)->txt();
    esperado << f->cmdL(1) << f->txt(10)->txt() << f->txt(11)->txt() << f->Opt(0) << f->Opt(1) << f->txt(13)->txt()
             << f->txt(14)->txt() << f->cmd(0) << f->cmd(1);
    f->txt(0)->txt()->setFocus();
    QList<QWidget*> visto;
    for (int paso = 0; paso < 60 && !visto.contains(QApplication::focusWidget()); ++paso) {
        visto << QApplication::focusWidget();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    auto nombres = [](const QList<QWidget*>& ws) {
        QStringList n;
        for (QWidget* w : ws) n << ajuste::nombreControl(qobject_cast<QLineEdit*>(w) ? w->parentWidget() : w);
        return n.join(' ').toStdString();
    };
    // Of the two options, Tab stops at the chosen one only.
    EXPECT_NE(visto.contains(f->Opt(0)), visto.contains(f->Opt(1))) << nombres(visto);
    esperado.removeAll(visto.contains(f->Opt(0)) ? static_cast<QWidget*>(f->Opt(1)) : f->Opt(0));
    EXPECT_EQ(nombres(visto), nombres(esperado));
}

// Every opener that waits for a window it showed (the recipient list for
// its entry screen, the declarant list for the declarant screen, the 10-I
// batch for its progress window) lets the program sleep until the next
// event: a poll with a sleep between looks handled keys up to 100 ms late,
// and letters typed by tools that remap the keyboard for a moment were lost.
TEST_F(Teclas, QuienEsperaUnaVentanaDuermeHastaElSiguienteEvento)
{
    auto cerrarLas = [](const char* clase) {
        for (QWidget* w : QApplication::allWidgets())
            if (w->inherits(clase) && w->isVisible()) w->close();
    };
    struct Caso {
        const char* nombre;
        std::function<void(AlDormir&)> abrirYEsperar;
    };
    const Caso casos[] = {
        {"F_PERCEPTOR_LISTA Nuevo",
         [&](AlDormir& d) {
             auto perceptor = nuevo("PERCEPTOR");
             ctx.objMdi->ListaPerceptores(registro, perceptor);
             auto* lista = ctx.objMdi->findChild<recipients::F_PERCEPTOR_LISTA*>();
             ASSERT_TRUE(lista);
             lista->alAbrirEditor = [&](recipients::F_PERCEPTOR& f) {
                 d.armar([&f] { f.cmd_Click(1); });
             };
             lista->cmd_Click(0);
             lista->alAbrirEditor = {};
         }},
        {"F_DECLARANTE_LISTA Nuevo",
         [&](AlDormir& d) {
             bool seleccionar = false;
             ctx.objMdi->ListaDeclarantes(registro, seleccionar);
             auto* lista = ctx.objMdi->findChild<declarants::F_DECLARANTE_LISTA*>();
             ASSERT_TRUE(lista);
             d.armar([&] { cerrarLas("declarants::F_DECLARANTE"); });
             lista->cmd_Click(0);
         }},
        {"F_PROCESO10I",
         [&](AlDormir& d) {
             auto w = returns115::AbrirProceso10I(ctx, QStringLiteral("C"));
             d.armar([&] { w->Cerrar(); });
             w->EsperarCierre();
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        AlDormir d;
        c.abrirYEsperar(d);
        EXPECT_TRUE(d.dormida);
    }
}

// É, Ñ, ü, ç and ó typed as key events into every box of every entry screen
// that takes letters (the form-180 summary, the form-115 return and the
// 10-I certificate have none: their boxes take numbers and codes, or show
// the declarant and recipient locked): the box shows them (upper-cased
// where it upper-cases) and the screen hands them on to the record it
// stores.
TEST_F(Teclas, LetrasTecleadasEnCadaCajaDeCadaPantalla)
{
    struct Pantalla {
        const char* nombre;
        std::function<QWidget*()> crear;
    };
    const Pantalla pantallas[] = {
        {"F_PRESENTADOR", [&] { return nuevoPresentador(); }},
        {"F_DECLARANTE", [&] { return new declarants::F_DECLARANTE(ctx); }},
        {"F_PERCEPTOR", [&] { return nuevoPerceptor(QStringLiteral("C")); }},
    };
    for (const Pantalla& p : pantallas) {
        SCOPED_TRACE(p.nombre);
        std::unique_ptr<QWidget> w(p.crear());
        w->show();
        QCoreApplication::processEvents();
        auto* interfaz = ctx.objGestorPantallas->Interfaces().find(QString::fromLatin1(p.nombre));
        ASSERT_TRUE(interfaz && *interfaz);
        EXPECT_GT(letrastecleadas::comprobarPantalla(*w, **interfaz, *ctx.objGestorObjetos, QStringLiteral("C")), 0);
        ui->clear();
    }
}

// After every command that opens a child window, or brings one back (the
// 10-I batch's progress window closed over the recipient list, a closed
// screen's list), that window is the active child and wholly inside the
// main window's area; no other child is left out of reach.
TEST_F(Teclas, CadaVentanaHijaAbreDentroYActiva)
{
    QMdiArea* area = ctx.objMdi->areaMdi();
    auto texto = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    };
    auto nombre = [](const QWidget* w) { return w ? ajuste::nombreControl(w).toStdString() : std::string("(empty frame)"); };
    auto comprobar = [&](const std::string& orden, QWidget* esperada) {
        SCOPED_TRACE(orden);
        QCoreApplication::processEvents();
        ASSERT_TRUE(esperada);
        QCoreApplication::processEvents();
        QMdiSubWindow* marco = area->activeSubWindow();
        ASSERT_TRUE(marco) << "no active child window";
        EXPECT_EQ(marco->widget(), esperada) << "active: " << nombre(marco->widget());
        EXPECT_TRUE(marco->isVisible());
        // The keys go to it: the main window is the active one and the
        // focus is in the child.
        EXPECT_EQ(QApplication::activeWindow(), ctx.objMdi.get());
        const QWidget* foco = QApplication::focusWidget();
        EXPECT_TRUE(foco && marco->isAncestorOf(foco)) << "focus on " << nombre(foco);
        for (QMdiSubWindow* m : area->subWindowList()) {
            if (!m->isVisible()) continue;
            EXPECT_TRUE(area->viewport()->rect().contains(m->geometry()))
                << nombre(m->widget()) << " at " << texto(m->geometry()) << " outside "
                << texto(area->viewport()->rect());
        }
    };
    auto visible = [&](const char* clase) -> QWidget* {
        for (QWidget* w : ctx.objMdi->findChildren<QWidget*>())
            if (w->inherits(clase) && w->isVisible()) return w;
        return nullptr;
    };

    // Commands are given as the user gives them: a click on the button (which
    // takes the focus), or its access key.
    platform::installSharedAccessKeys();
    auto boton = [](QWidget* pantalla, int indice) {
        return qobject_cast<QAbstractButton*>(common::formcontrols::find(pantalla, QStringLiteral("cmd"), indice));
    };
    bool seleccionar = false;
    ctx.objMdi->ListaDeclarantes(registro, seleccionar);
    auto* declarantes = qobject_cast<declarants::F_DECLARANTE_LISTA*>(visible("declarants::F_DECLARANTE_LISTA"));
    comprobar("Declarante > Abrir", declarantes);
    ASSERT_TRUE(declarantes);

    // The declarant screen comes up over the list each time, the second
    // "Nuevo" as the first; Alt+N is "Nuevo" also while "Modificar Nif"
    // (the list has a declarant) shares its letter.
    ASSERT_TRUE(boton(declarantes, 5)->isEnabled());
    const std::pair<const char*, std::function<void()>> ordenes[] = {
        {"Nuevo", [&] { QTest::mouseClick(boton(declarantes, 0), Qt::LeftButton); }},
        {"Nuevo otra vez", [&] { QTest::mouseClick(boton(declarantes, 0), Qt::LeftButton); }},
        {"Alt+N", [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier); }},
        {"Modificar", [&] { QTest::mouseClick(boton(declarantes, 1), Qt::LeftButton); }},
    };
    for (const auto& [orden, dar] : ordenes) {
        AlDormir d;
        bool visto = false;
        d.armar([&, orden = orden] {
            visto = true;
            QWidget* f = visible("declarants::F_DECLARANTE");
            comprobar(orden, f);
            // A new declarant starts at its tax number; an existing one,
            // whose tax number is locked, at its name.
            if (auto* d = qobject_cast<declarants::F_DECLARANTE*>(f)) {
                const int caja = std::string(orden) == "Modificar" ? 1 : 0;
                EXPECT_EQ(QApplication::focusWidget(), d->txt(caja)->txt())
                    << orden << ": focus on "
                    << nombre(QApplication::focusWidget() ? QApplication::focusWidget()->parentWidget() : nullptr);
            }
            if (f) f->close();
        });
        dar();
        // An access key presses its button a moment later, as a click shows.
        EXPECT_TRUE(QTest::qWaitFor([&] { return visto; }, testsupport::kPlazoMs)) << orden;
        comprobar(std::string(orden) + ", closed", declarantes);
    }

    QTest::mouseClick(boton(declarantes, 6), Qt::LeftButton);
    auto* perceptores = qobject_cast<recipients::F_PERCEPTOR_LISTA*>(visible("recipients::F_PERCEPTOR_LISTA"));
    comprobar("Perceptores", perceptores);
    ASSERT_TRUE(perceptores);

    // A box or dialog that closes gives the keys back to the list.
    {
        QDialog cuadro(ctx.objMdi.get());
        QTimer::singleShot(0, &cuadro, [&] {
            QApplication::setActiveWindow(&cuadro);
            cuadro.reject();
        });
        cuadro.exec();
    }
    comprobar("Cuadro cerrado", perceptores);

    bool editado = false;
    perceptores->alAbrirEditor = [&](recipients::F_PERCEPTOR& f) {
        editado = true;
        comprobar("Nuevo perceptor", &f);
        f.cmd_Click(1);
    };
    perceptores->cmd_Click(0);
    perceptores->alAbrirEditor = {};
    EXPECT_TRUE(editado);
    comprobar("Nuevo perceptor, closed", perceptores);

    // The 10-I batch shows its progress maximised and closes it at the end:
    // the recipient list comes back as it was.
    {
        auto proceso = returns115::AbrirProceso10I(ctx, QStringLiteral("C"));
        comprobar("10-I", proceso.get());
        proceso->Cerrar();
    }
    comprobar("10-I, closed", perceptores);

    QTest::mouseClick(boton(perceptores, 4), Qt::LeftButton);
    declarantes = qobject_cast<declarants::F_DECLARANTE_LISTA*>(visible("declarants::F_DECLARANTE_LISTA"));
    comprobar("Perceptores > Salir", declarantes);
    ASSERT_TRUE(declarantes);

    QTest::mouseClick(boton(declarantes, 8), Qt::LeftButton);
    comprobar("Modelo 115", visible("returns115::F_DECLARACION_LISTA"));
}

// What is typed is stored however the typing ends. On each entry screen the
// boxes are typed into as a user does, each left for the next, and the last
// one is left by the access key of Aceptar (Alt and its letter, as a
// keyboard sends it): the button takes the focus before its press, as a
// click gives it, so the last box's leave steps (a province completed, the
// IBAN's account parts, a total) run before the screen is read. The stored
// row then holds what the boxes show.
TEST_F(Teclas, LoTecleadoSeGuardaAunqueUnaTeclaDeAccesoAcabeLaEscritura)
{
    platform::installSharedAccessKeys();
    struct Tecleo {
        int caja;  // txt(caja)
        const char* texto;
    };
    struct Guardado {
        const char* sql;      // one value of the stored row
        const char* valor;    // what it holds
        int caja;             // the box that shows it (-1: none), and how
        const char* mostrado;
    };
    struct Pantalla {
        const char* nombre;
        std::function<QWidget*()> crear;
        QList<Tecleo> tecleos;  // in this order; the last is left by the access key
        QList<Guardado> guardados;
        // What the screen needs besides its boxes, once it shows.
        std::function<void(QWidget&)> marcar = {};
    };
    records::clsDeclarante declarantes(ctx);
    auto declaranteGuardado = [&](const QString& nif) {
        auto r = common::newColeccion();
        EXPECT_TRUE(declarantes.booBAS_MEM(r, nif));
        return r;
    };
    const Pantalla pantallas[] = {
        {"F_PRESENTADOR",
         [&] { return nuevoPresentador(); },
         {{0, "87654321x"}, {1, "perez ruiz eva"}, {2, "cl"}, {3, "mayor"}, {4, "3"}, {5, "b"}, {6, "2"}, {7, "4"},
          {8, "iz"}, {10, "BILBAO"},
          {11, "48001"}, {13, "ruiz ruiz eva"}, {14, "944000111"}, {9, "zel"}},
         {{"SELECT DESCPROV FROM PERSONAS WHERE NIF = '87654321X'", "ZELVORA", 9, "ZELVORA"},
          {"SELECT CODPROV FROM PERSONAS WHERE NIF = '87654321X'", "48", -1, ""},
          {"SELECT NOMBRE FROM PERSONAS WHERE NIF = '87654321X'", "PEREZ RUIZ EVA", 1, "PEREZ RUIZ EVA"},
          {"SELECT COD_POS FROM PERSONAS WHERE NIF = '87654321X'", "48001", 11, "48001"},
          {"SELECT LETRA || '|' || ESCALERA || '|' || PISO || '|' || MANO FROM PERSONAS WHERE NIF = '87654321X'",
           "B|2|4|IZ", -1, ""},
          {"SELECT NOM_PERSONA || '|' || TEL_PERSONA FROM PRESENTADOR WHERE NIF_PRES = '87654321X'",
           "RUIZ RUIZ EVA|944000111", -1, ""}}},
        // The whole IBAN typed, each full group passing on to the next box.
        {"F_DECLARANTE",
         [&] { return new declarants::F_DECLARANTE(ctx); },
         {{0, "11111111h"}, {1, "martin ruiz luis"}, {13, "perez perez juan"}, {14, "944000111"},
          {12, "agirre lasa miren"}, {2, "9121000418450200051332"}},
         {{"SELECT CODIBAN FROM DECLARANTE WHERE NIF = '11111111H'", "ES9121000418450200051332", 7, "1332"},
          {"SELECT ENTIDAD || '|' || SUCURSAL || '|' || DIGCONTROL FROM DECLARANTE WHERE NIF = '11111111H'",
           "2100|0418|45", -1, ""},
          {"SELECT NUMCUENTA FROM DECLARANTE WHERE NIF = '11111111H'", "0200051332", 11, "0200051332"},
          {"SELECT NOMB_PERS FROM DECLARANTE WHERE NIF = '11111111H'", "PEREZ PEREZ JUAN", 13, "PEREZ PEREZ JUAN"},
          {"SELECT TELF_PERS FROM DECLARANTE WHERE NIF = '11111111H'", "944000111", 14, "944000111"},
          {"SELECT FIRMADO_10I FROM DECLARANTE WHERE NIF = '11111111H'", "AGIRRE LASA MIREN", 12,
           "AGIRRE LASA MIREN"}}},
        // A stored declarant's IBAN changed: no part of the old one stays.
        {"F_DECLARANTE modificado",
         [&] {
             sql("UPDATE DECLARANTE SET CODIBAN = 'ES9121000418450200051332', ENTIDAD = '2100', SUCURSAL = '0418', "
                 "DIGCONTROL = '45', NUMCUENTA = '0200051332' WHERE NIF = '12345678Z'");
             auto* f = new declarants::F_DECLARANTE(ctx);
             f->colDatos.add(QVariant::fromValue(declaranteGuardado(QStringLiteral("12345678Z"))), "DECLARANTE");
             return f;
         },
         {{2, "79"}, {3, "2100"}, {4, "0813"}, {5, "6101"}, {6, "2345"}, {7, "6789"}},
         {{"SELECT CODIBAN FROM DECLARANTE WHERE NIF = '12345678Z'", "ES7921000813610123456789", 7, "6789"},
          {"SELECT ENTIDAD || '|' || SUCURSAL || '|' || DIGCONTROL FROM DECLARANTE WHERE NIF = '12345678Z'",
           "2100|0813|61", -1, ""},
          {"SELECT NUMCUENTA FROM DECLARANTE WHERE NIF = '12345678Z'", "0123456789", 11, "0123456789"}}},
        {"F_PERCEPTOR",
         [&] { return nuevoPerceptor(QStringLiteral("C")); },
         {{0, "30567891v"}, {1, "lopez diaz eva"}, {6, "1000"}, {9, "2015"}, {7, "20"}, {8, "200"}, {5, "2"},
          {24, "ZELVORA"}, {27, "BILBAO"}, {12, "CALLE"}, {13, "MAYOR"}, {14, "NUM"}, {15, "12"}, {16, "BIS"},
          {21, "1"}, {20, "2"}, {19, "3"}, {18, "4"}, {17, "A"}, {23, "LOCAL 1"}, {22, "BILBAO"}, {25, "48001"},
          {11, "1234567E"}, {3, "zelv"}},
         {{"SELECT DESCPROV FROM PERSONAS WHERE NIF = '30567891V'", "ZELVORA", 3, "ZELVORA"},
          {"SELECT NOMBRE FROM PERSONAS WHERE NIF = '30567891V'", "LOPEZ DIAZ EVA", 1, "LOPEZ DIAZ EVA"},
          {"SELECT BASERET FROM PERCEPTOR WHERE NIFPERC = '30567891V'", "1000", 6, "1.000,00"},
          {"SELECT RETINGR FROM PERCEPTOR WHERE NIFPERC = '30567891V'", "200", 8, "200,00"},
          {"SELECT MUNICIPIO || '|' || CP FROM PERCEPTOR WHERE NIFPERC = '30567891V'", "BILBAO|48001", -1, ""},
          {"SELECT TIPO_NUM || '|' || CALIF_NUM || '|' || BLOQUE || '|' || PORTAL || '|' || ESCALERA || '|' || PLANTA "
           "|| '|' || PUERTA || '|' || COMPLEMENTO || '|' || LOCALIDAD FROM PERCEPTOR WHERE NIFPERC = '30567891V'",
           "NUM|BIS|1|2|3|4|A|LOCAL 1|BILBAO", -1, ""}},
         [](QWidget& f) { static_cast<recipients::F_PERCEPTOR&>(f).ChkMod(0)->setChecked(true); }},
        // The summary's total follows the last amount typed.
        {"F_DECLARACION",
         [&] {
             auto* f = new declarants::F_DECLARACION(ctx);
             auto d = declaranteGuardado(QStringLiteral("12345678Z"));
             auto r = common::newColeccion();
             records::clsDeclaracion(ctx).booBAS_MEM(r, d);
             f->colDatos.add(QVariant::fromValue(d), "DECLARANTE");
             f->colDatos.add(QVariant::fromValue(r), "DEC_180");
             return f;
         },
         {{3, "1234,5"}, {14, "0,5"}},
         {{"SELECT IMP_RESUMEN_01 FROM DECLARANTE WHERE NIF = '12345678Z'", "1234.5", 3, "1.234,50"},
          {"SELECT IMP_RESUMEN_12 FROM DECLARANTE WHERE NIF = '12345678Z'", "0.5", 14, "0,50"},
          {"SELECT IMP_RESUMEN_TOTAL FROM DECLARANTE WHERE NIF = '12345678Z'", "1235", 15, "1.235,00"}},
         [](QWidget& f) { static_cast<declarants::F_DECLARACION&>(f).chk(0)->setChecked(true); }},
        // The return's total follows the last payment typed.
        {"F_DECLARACION115",
         [&] {
             auto* f = static_cast<returns115::F_DECLARACION115*>(nuevaDeclaracion115(QStringLiteral("C")));
             const auto r = f->colDatos.item("DEC_115").value<common::ColeccionPtr>();
             poner(*r, "DEC_115", "EJERCICIO", QVariant::fromValue<qint32>(2016));
             poner(*r, "DEC_115", "PERIODO", QStringLiteral("3T"));
             return f;
         },
         {{0, "2"}, {1, "1000"}, {2, "100,5"}, {3, "1"}, {4, "500"}, {5, "20,25"}},
         {{"SELECT IMPORTE_RETEN FROM DECLARACION_115 WHERE NIF = '12345678Z'", "100.5", 2, "100,50"},
          {"SELECT IMPORTE_TOTAL FROM DECLARACION_115 WHERE NIF = '12345678Z'", "120.75", 6, "120,75"}}},
        {"F_M10I",
         [&] {
             perceptor("12345678Z", 1, "30567891V", "LOPEZ DIAZ EVA");
             sql("UPDATE PERCEPTOR SET COD_REPRESENTADO = '0', MODALIDAD = 1, BASERET = 1000, RETINGR = 190, "
                 "EJERDEV = 0");
             auto perc = nuevo("PERCEPTOR");
             poner(*perc, "PERCEPTOR", "NIFPERC", QStringLiteral("30567891V"));
             poner(*perc, "PERCEPTOR", "COD_REPRESENTADO", QStringLiteral("0"));
             poner(*perc, "PERCEPTOR", "NOMBRE_PERCEPTOR", QStringLiteral("LOPEZ DIAZ EVA"));
             auto cert = common::newColeccion();
             records::ClsM10I(ctx).booBAS_MEM(*cert, *registro, *perc, 2015);
             auto* f = new returns115::F_M10I(ctx);
             f->booAlta = true;
             f->colDatos.add(QVariant::fromValue(registro), "DECLARANTE");
             f->colDatos.add(QVariant::fromValue(perc), "PERCEPTOR");
             f->colDatos.add(QVariant::fromValue(cert), "DEC_10I");
             return f;
         },
         {{18, "01/02/2015"}, {19, "31/01/2016"}},
         {{"SELECT FECINI FROM M10I WHERE M10I_PER_NIF = '30567891V'", "2015-02-01", 18, "01/02/2015"},
          {"SELECT FECFIN FROM M10I WHERE M10I_PER_NIF = '30567891V'", "2016-01-31", 19, "31/01/2016"}}},
    };
    for (const Pantalla& p : pantallas) {
        SCOPED_TRACE(p.nombre);
        ui->clear();
        std::unique_ptr<QWidget> w(p.crear());
        w->show();
        QApplication::setActiveWindow(w.get());
        QCoreApplication::processEvents();
        if (p.marcar) p.marcar(*w);
        auto caja = [&](int i) {
            return qobject_cast<screens::ctlTextBox*>(common::formcontrols::find(w.get(), QStringLiteral("txt"), i));
        };
        for (const Tecleo& t : p.tecleos) {
            screens::ctlTextBox* c = caja(t.caja);
            ASSERT_TRUE(c) << "txt " << t.caja;
            c->Enfocar();
            c->txt()->selectAll();
            // Each key to where the focus is, as the keyboard sends it.
            for (QChar letra : QString::fromLatin1(t.texto)) QTest::keyClick(QApplication::focusWidget(), letra.toLatin1());
        }
        auto* aceptar = qobject_cast<QAbstractButton*>(common::formcontrols::find(w.get(), QStringLiteral("cmd"), 0));
        ASSERT_TRUE(aceptar);
        const QKeySequence tecla = QKeySequence::mnemonic(aceptar->text());
        ASSERT_FALSE(tecla.isEmpty()) << aceptar->text().toStdString();
        QWidget* foco = QApplication::focusWidget();
        ASSERT_TRUE(foco && w->isAncestorOf(foco));
        QTest::keyClick(foco, tecla[0].key(), tecla[0].keyboardModifiers());
        // The access key presses its button a moment later, as a click shows.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w->isVisible() || !ui->boxes().isEmpty(); }, testsupport::kPlazoMs));
        EXPECT_TRUE(ui->boxTexts().isEmpty()) << boxes().toStdString();
        for (const Guardado& g : p.guardados) {
            SCOPED_TRACE(g.sql);
            EXPECT_EQ(valor(QString::fromLatin1(g.sql)).toString(), QString::fromLatin1(g.valor));
            if (g.caja >= 0) {
                EXPECT_EQ(caja(g.caja)->Text(), QString::fromLatin1(g.mostrado)) << "txt " << g.caja;
            }
        }
    }
}

// Amounts typed after a click into their boxes, as a user goes down the
// summary with the mouse: the click selects the box's "0,00" as Tab does,
// so the stored amounts are the typed ones (the caret at the click gave
// "0,001234,5", stored as 0).
TEST_F(Teclas, UnImporteTecleadoTrasUnClicEnSuCajaSeGuardaComoSeTeclea)
{
    platform::installSharedAccessKeys();
    records::clsDeclarante declarantes(ctx);
    auto d = common::newColeccion();
    ASSERT_TRUE(declarantes.booBAS_MEM(d, QStringLiteral("12345678Z")));
    auto r = common::newColeccion();
    records::clsDeclaracion(ctx).booBAS_MEM(r, d);
    declarants::F_DECLARACION f(ctx);
    f.colDatos.add(QVariant::fromValue(d), "DECLARANTE");
    f.colDatos.add(QVariant::fromValue(r), "DEC_180");
    f.show();
    QApplication::setActiveWindow(&f);
    QCoreApplication::processEvents();
    f.chk(0)->setChecked(true);
    // From the last box back to the first, which has the focus at opening.
    const std::pair<int, const char*> tecleos[] = {{14, "0,5"}, {3, "1234,5"}};
    for (const auto& [i, texto] : tecleos) {
        auto* c = qobject_cast<screens::ctlTextBox*>(common::formcontrols::find(&f, QStringLiteral("txt"), i));
        ASSERT_TRUE(c);
        ASSERT_EQ(c->Text(), "0,00") << "txt " << i;
        // On the right-aligned digits' end, where the caret went after them.
        QTest::mouseClick(c->txt(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(c->txt()->width() - 4, c->txt()->height() / 2));
        ASSERT_EQ(QApplication::focusWidget(), c->txt());
        for (QChar letra : QString::fromLatin1(texto)) QTest::keyClick(QApplication::focusWidget(), letra.toLatin1());
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible() || !ui->boxes().isEmpty(); }, testsupport::kPlazoMs));
    EXPECT_TRUE(ui->boxTexts().isEmpty()) << boxes().toStdString();
    EXPECT_EQ(valor("SELECT IMP_RESUMEN_01 FROM DECLARANTE WHERE NIF = '12345678Z'").toString(), "1234.5");
    EXPECT_EQ(valor("SELECT IMP_RESUMEN_12 FROM DECLARANTE WHERE NIF = '12345678Z'").toString(), "0.5");
    EXPECT_EQ(valor("SELECT IMP_RESUMEN_TOTAL FROM DECLARANTE WHERE NIF = '12345678Z'").toString(), "1235");
}

// The entry and list screens have no close box: their frames inside the
// main window show none, nor the window menu whose Close (Ctrl+F4) would
// leave a screen past its Aceptar and Cancelar. The presenter's dialog
// keeps its close box, and closing by it is Cancelar: nothing is stored.
TEST_F(Teclas, LasPantallasHijasNoTienenBotonDeCerrar)
{
    records::clsDeclarante declarantes(ctx);
    auto d = common::newColeccion();
    ASSERT_TRUE(declarantes.booBAS_MEM(d, QStringLiteral("12345678Z")));
    const std::pair<const char*, std::function<QWidget*()>> pantallas[] = {
        {"F_DECLARANTE", [&] { return new declarants::F_DECLARANTE(ctx); }},
        {"F_DECLARANTE_LISTA", [&] { return new declarants::F_DECLARANTE_LISTA(ctx); }},
        {"F_PERCEPTOR", [&] { return nuevoPerceptor(QStringLiteral("C")); }},
        {"F_PERCEPTOR_LISTA",
         [&] {
             auto* f = new recipients::F_PERCEPTOR_LISTA(ctx);
             f->colDatos.add(QVariant::fromValue(registro), "DECLARANTE");
             f->colDatos.add(QVariant::fromValue(nuevo("PERCEPTOR")), "PERCEPTOR");
             return f;
         }},
        {"F_DECLARACION",
         [&] {
             auto* f = new declarants::F_DECLARACION(ctx);
             auto r = common::newColeccion();
             records::clsDeclaracion(ctx).booBAS_MEM(r, d);
             f->colDatos.add(QVariant::fromValue(d), "DECLARANTE");
             f->colDatos.add(QVariant::fromValue(r), "DEC_180");
             return f;
         }},
        {"F_DECLARACION115", [&] { return nuevaDeclaracion115(QStringLiteral("C")); }},
        {"F_DECLARACION_LISTA",
         [&] {
             auto* f = new returns115::F_DECLARACION_LISTA(ctx);
             f->colDatos.add(QVariant::fromValue(registro), "DECLARANTE");
             f->colDatos.add(QVariant::fromValue(nuevo("DEC_180")), "DEC_180");
             return f;
         }},
        {"F_PROCESO10I", [&] { return new returns115::F_PROCESO10I(ctx); }},
    };
    QMdiArea* area = ctx.objMdi->areaMdi();
    for (const auto& [nombre, crear] : pantallas) {
        SCOPED_TRACE(nombre);
        std::unique_ptr<QWidget> w(crear());
        declarants::MostrarHija(ctx, w.get());
        QCoreApplication::processEvents();
        auto* marco = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        ASSERT_TRUE(marco);
        const Qt::WindowFlags banderas = marco->windowFlags();
        EXPECT_FALSE(banderas & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(banderas & Qt::WindowSystemMenuHint);
        EXPECT_TRUE(banderas & Qt::WindowTitleHint);
        area->setActiveSubWindow(marco);
        QTest::keyClick(marco, Qt::Key_F4, Qt::ControlModifier);
        QTest::keyClick(marco, Qt::Key_W, Qt::ControlModifier);
        QCoreApplication::processEvents();
        EXPECT_TRUE(w->isVisible()) << "closed by the frame's keys";
        EXPECT_TRUE(ui->boxTexts().isEmpty()) << boxes().toStdString();
        ui->clear();
        w->close();
        QCoreApplication::processEvents();
    }

    auto* presentador = static_cast<declarants::F_PRESENTADOR*>(nuevoPresentador());
    std::unique_ptr<QWidget> propio(presentador);
    EXPECT_TRUE(presentador->windowFlags() & Qt::WindowCloseButtonHint);
    presentador->show();
    QApplication::setActiveWindow(presentador);
    QCoreApplication::processEvents();
    const std::pair<int, const char*> tecleos[] = {{0, "87654321x"}, {1, "perez ruiz eva"}};
    for (const auto& [i, texto] : tecleos) {
        auto* c = qobject_cast<screens::ctlTextBox*>(common::formcontrols::find(presentador, QStringLiteral("txt"), i));
        ASSERT_TRUE(c);
        c->Enfocar();
        for (QChar letra : QString::fromLatin1(texto)) QTest::keyClick(QApplication::focusWidget(), letra.toLatin1());
    }
    presentador->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(presentador->isVisible());
    EXPECT_FALSE(presentador->booAceptar);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM PRESENTADOR WHERE NIF_PRES = '87654321X'").toInt(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM PERSONAS WHERE NIF = '87654321X'").toInt(), 0);
}

// While a record list or entry screen is the active child window, the main
// window's menu bar shows the screen's own empty menu in place of its own
// menus, whose access keys then reach nothing: Alt+I in the recipient screen
// is its "10-I" (which checks the line first), never "Impresión/Internet"
// over the line being typed. A child without a menu of its own (the form-115 list) leaves the main
// menus in place, and they come back whole when the screens close.
TEST_F(Teclas, LasPantallasDeRegistroTapanLosMenusDeLaVentanaPrincipal)
{
    platform::installSharedAccessKeys();
    shell::EnlacesDePrueba enlaces;
    int presentaciones = 0;
    enlaces->presentacion = [&](shell::Contexto&, const shell::PeticionPresentacion&) { ++presentaciones; };
    shell::Mdi& mdi = *ctx.objMdi;
    QMenuBar* barra = mdi.menuBar();
    const QList<QAction*> propias = barra->actions();
    QAction* impresion = mdi.accion(QStringLiteral("mnuImpresion180"));
    ASSERT_TRUE(impresion && propias.contains(impresion));
    auto tapada = [&](const std::string& donde) {
        SCOPED_TRACE(donde);
        QCoreApplication::processEvents();
        for (QAction* a : propias) EXPECT_FALSE(barra->actions().contains(a)) << a->text().toStdString();
        EXPECT_EQ(barra->actions().size(), 1);
        if (!barra->actions().isEmpty()) {
            EXPECT_TRUE(barra->actions().first()->text().isEmpty());
        }
    };
    auto altI = [&] {
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco ? foco : static_cast<QWidget*>(&mdi), Qt::Key_I, Qt::AltModifier);
    };

    auto perceptor = nuevo("PERCEPTOR");
    mdi.ListaPerceptores(registro, perceptor);
    auto* lista = mdi.findChild<recipients::F_PERCEPTOR_LISTA*>();
    ASSERT_TRUE(lista);
    tapada("F_PERCEPTOR_LISTA");
    bool editado = false;
    lista->alAbrirEditor = [&](recipients::F_PERCEPTOR& f) {
        editado = true;
        tapada("F_PERCEPTOR");
        f.txt(0)->Enfocar();
        for (QChar letra : QStringLiteral("30567891v")) QTest::keyClick(QApplication::focusWidget(), letra.toLatin1());
        // Twice: a key the main window's menus shared went to each owner in
        // turn.
        for (int vez = 1; vez <= 2; ++vez) {
            const qsizetype antes = ui->boxes().size();
            altI();
            EXPECT_TRUE(QTest::qWaitFor([&] { return ui->boxes().size() > antes; }, testsupport::kPlazoMs))
                << "Alt+I " << vez << " pressed no 10-I";
            EXPECT_EQ(presentaciones, 0) << "Alt+I " << vez;
        }
        f.cmd_Click(1);
    };
    lista->cmd_Click(0);
    lista->alAbrirEditor = {};
    ASSERT_TRUE(editado);
    tapada("F_PERCEPTOR_LISTA, back");
    lista->close();
    QCoreApplication::processEvents();

    // A child of its own menus keeps the main window's.
    mdi.ListaDeclaraciones(registro, nuevo("DEC_180"));
    ASSERT_TRUE(mdi.findChild<returns115::F_DECLARACION_LISTA*>());
    QCoreApplication::processEvents();
    EXPECT_EQ(barra->actions(), propias);
    mdi.findChild<returns115::F_DECLARACION_LISTA*>()->close();
    QCoreApplication::processEvents();

    bool seleccionar = false;
    mdi.ListaDeclarantes(registro, seleccionar);
    QPointer<declarants::F_DECLARANTE_LISTA> declarantes = mdi.findChild<declarants::F_DECLARANTE_LISTA*>();
    ASSERT_TRUE(declarantes);
    tapada("F_DECLARANTE_LISTA");
    declarantes->close();
    for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(barra->actions(), propias);
    EXPECT_EQ(presentaciones, 0);
}

// A side window that the main window waits for with itself disabled (the
// viewer, the query screen) gives the keys back where they were when it
// closes: to what had the focus in the active child, not to the main window
// itself, where what the user typed next went nowhere until he clicked.
// A box answered over a window other than the main one (the print options,
// a modal dialog; the query screen, a window of its own while the main
// window is disabled) gives the keys back to that window. Without a window
// manager nobody else does: the focus falls to the screen's root, which the
// test stands for by leaving no window active once the box has closed.
TEST_F(Teclas, TrasUnCuadroSobreOtraVentanaLasTeclasVuelvenAElla)
{
    shell::Mdi& mdi = *ctx.objMdi;
    auto cuadroSobre = [](QWidget* ventana) {
        QMessageBox cuadro(QMessageBox::Information, QStringLiteral("Opciones de Impresión"),
                           QStringLiteral("Fecha incorrecta"), QMessageBox::Ok, ventana);
        cuadro.setWindowModality(Qt::ApplicationModal);
        cuadro.show();
        QApplication::setActiveWindow(&cuadro);
        QCoreApplication::processEvents();
        cuadro.hide();
        QApplication::setActiveWindow(nullptr);
    };
    {
        SCOPED_TRACE("modal dialog");
        QDialog opciones(&mdi);
        auto* localidad = new QLineEdit(&opciones);
        QWidget* activa = nullptr;
        QWidget* foco = nullptr;
        QTimer::singleShot(0, &opciones, [&] {
            QApplication::setActiveWindow(&opciones);
            localidad->setFocus();
            cuadroSobre(&opciones);
            testsupport::vaciarEventos();
            (void)QTest::qWaitFor([] { return QApplication::activeWindow() != nullptr; }, testsupport::kPlazoMs);
            activa = QApplication::activeWindow();
            foco = QApplication::focusWidget();
            opciones.reject();
        });
        opciones.exec();
        EXPECT_EQ(activa, &opciones);
        EXPECT_EQ(foco, localidad);
    }
    {
        SCOPED_TRACE("window of its own over the disabled main window");
        QWidget consulta(nullptr, Qt::Window);
        auto* caja = new QLineEdit(&consulta);
        consulta.show();
        mdi.setEnabled(false);
        QApplication::setActiveWindow(&consulta);
        caja->setFocus();
        cuadroSobre(&consulta);
        testsupport::vaciarEventos();
        (void)QTest::qWaitFor([] { return QApplication::activeWindow() != nullptr; }, testsupport::kPlazoMs);
        EXPECT_EQ(QApplication::activeWindow(), &consulta);
        EXPECT_EQ(QApplication::focusWidget(), caja);
        mdi.setEnabled(true);
    }
}

// A window that opens while the main window waits for it disabled (the
// query screen) gets the keys, which stayed with the disabled main window;
// a question of its own that closes over it (the Terrapago question over a
// presentation's selection screen) gives them back to it.
TEST_F(Teclas, UnaVentanaQueAbreSobreLaPrincipalDeshabilitadaTieneLasTeclas)
{
    platform::installKeysFollowWindows();
    shell::Mdi& mdi = *ctx.objMdi;
    testsupport::elServidorDaLasTeclasA(&mdi);
    mdi.setEnabled(false);
    QWidget seleccion(nullptr, Qt::Window);
    auto* caja = new QLineEdit(&seleccion);
    caja->setFocus();
    seleccion.show();
    // Where a bare X server leaves the focus.
    testsupport::elServidorDaLasTeclasA(&mdi);
    testsupport::vaciarEventos();
    (void)QTest::qWaitFor([&] { return QApplication::activeWindow() == &seleccion; }, testsupport::kPlazoMs);
    EXPECT_EQ(QApplication::activeWindow(), &seleccion);
    EXPECT_EQ(QApplication::focusWidget(), caja);

    {
        QDialog pregunta;
        pregunta.show();
        testsupport::elServidorDaLasTeclasA(&pregunta);
        QCoreApplication::processEvents();
        pregunta.hide();
        testsupport::elServidorDaLasTeclasA(&mdi);
    }
    testsupport::vaciarEventos();
    (void)QTest::qWaitFor([&] { return QApplication::activeWindow() == &seleccion; }, testsupport::kPlazoMs);
    EXPECT_EQ(QApplication::activeWindow(), &seleccion);
    EXPECT_EQ(QApplication::focusWidget(), caja);
    mdi.setEnabled(true);
}

TEST_F(Teclas, TrasUnaVentanaEsperadaLasTeclasVuelvenDondeEstaban)
{
    shell::EnlacesDePrueba enlaces;
    int esperas = 0;
    enlaces->visor = [&](shell::Contexto&, const QString&) { ++esperas; };
    enlaces->consultas = [&](shell::Contexto&, const QString&, const QString&, const QString&) { ++esperas; };
    shell::Mdi& mdi = *ctx.objMdi;
    QApplication::setActiveWindow(&mdi);
    mdi.ListaDeclaraciones(registro, nuevo("DEC_180"));
    auto* lista = mdi.findChild<returns115::F_DECLARACION_LISTA*>();
    ASSERT_TRUE(lista);
    QCoreApplication::processEvents();
    // Not the child's first control, which the window would fall back on.
    QWidget* primero = QApplication::focusWidget();
    ASSERT_TRUE(primero && lista->isAncestorOf(primero));
    QWidget* elegido = nullptr;
    for (QWidget* w = primero->nextInFocusChain(); !elegido && w != primero; w = w->nextInFocusChain())
        if (lista->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            elegido = w;
    ASSERT_TRUE(elegido);
    elegido->setFocus(Qt::TabFocusReason);
    const std::pair<const char*, std::function<void()>> ordenes[] = {
        {"MnuVisor", [&] { mdi.MnuVisor_Click(); }},
        {"mnuConsultas", [&] { mdi.mnuConsultas_Click(); }},
    };
    for (const auto& [orden, dar] : ordenes) {
        SCOPED_TRACE(orden);
        const int antes = esperas;
        dar();
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        EXPECT_EQ(esperas, antes + 1);
        EXPECT_TRUE(mdi.isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), elegido)
            << "focus on "
            << (QApplication::focusWidget() ? ajuste::nombreControl(QApplication::focusWidget()).toStdString()
                                            : std::string("nothing"));
    }
    EXPECT_TRUE(ui->boxTexts().isEmpty()) << boxes().toStdString();
    lista->close();
    QCoreApplication::processEvents();
}

// A child window without a menu of its own (the form-115 list) leaves the
// main window's menus in reach. A key that one of its buttons shares with
// them (in Basque the list's "Irten" and "Inprimaketa/Internet") is the
// button's at every press, not the menu's every other time.
TEST_F(Teclas, UnaTeclaDeUnBotonYDeLaBarraDeMenusEsDelBoton)
{
    platform::installSharedAccessKeys();
    shell::EnlacesDePrueba enlaces;
    int presentaciones = 0;
    enlaces->presentacion = [&](shell::Contexto&, const shell::PeticionPresentacion&) { ++presentaciones; };
    shell::Mdi& mdi = *ctx.objMdi;
    QPointer<QWidget> pantalla = new QWidget;
    auto* caja = new QLineEdit(pantalla);
    auto* boton = new QPushButton(QStringLiteral("&Imprimir"), pantalla);
    boton->move(0, 40);
    int pulsado = 0;
    QObject::connect(boton, &QPushButton::clicked, boton, [&] { ++pulsado; });
    mdi.MostrarHija(pantalla);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    ASSERT_TRUE(mdi.menuBar()->actions().contains(mdi.accion(QStringLiteral("mnuImpresion180"))));
    for (int vez = 1; vez <= 3; ++vez) {
        SCOPED_TRACE(vez);
        caja->setFocus();
        QTest::keyClick(caja, Qt::Key_I, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return pulsado >= vez || presentaciones > 0; }, testsupport::kPlazoMs));
        EXPECT_EQ(pulsado, vez);
        EXPECT_EQ(presentaciones, 0);
    }
    EXPECT_TRUE(ui->boxTexts().isEmpty()) << boxes().toStdString();
    if (pantalla) pantalla->close();
    QCoreApplication::processEvents();
}

// In each language every entry of each of the main window's menus, and
// of its menu bar, has its own Alt letter: with two entries on one letter
// (the Basque declarant menu's "Ireki" and "Irten") the letter only moves
// the highlight between them and opens neither.
TEST_F(Teclas, CadaEntradaDeUnMenuTieneSuLetraEnLosDosIdiomas)
{
    shell::Mdi& mdi = *ctx.objMdi;
    auto letra = [](const QString& t) -> QChar {
        for (qsizetype i = t.indexOf(u'&'); i >= 0 && i + 1 < t.size(); i = t.indexOf(u'&', i + 2))
            if (t.at(i + 1) != u'&') return t.at(i + 1).toLower();
        return QChar();
    };
    for (const char* idioma : {"E", "C"}) {
        SCOPED_TRACE(idioma);
        if (std::string(idioma) == "E")
            mdi.mnuIdEus_Click();
        else
            mdi.mnuIdCas_Click();
        QStringList compartidas;
        std::function<void(const QString&, const QList<QAction*>&)> revisar = [&](const QString& menu,
                                                                                  const QList<QAction*>& entradas) {
            QMap<QChar, QStringList> porLetra;
            for (QAction* a : entradas) {
                if (a->isSeparator() || !a->isVisible()) continue;
                if (const QChar l = letra(a->text()); !l.isNull()) porLetra[l] << a->text();
                if (a->menu()) revisar(a->text(), a->menu()->actions());
            }
            for (const QStringList& textos : porLetra)
                if (textos.size() > 1) compartidas << menu + ": " + textos.join(" / ");
        };
        revisar(QStringLiteral("(barra)"), mdi.menuBar()->actions());
        EXPECT_EQ(compartidas, QStringList());
    }
}

// Back from the screen a list's command opened (as a user gives it: its
// access key, or a click), the keys are on the button that was pressed:
// the list's frame, shown again as the screen's came up over it, had
// passed its focus on to the next button, and Enter then ran another
// command ("Modificar" after "Nuevo", "Modificar Nif" after "Modificar").
TEST_F(Teclas, TrasLaPantallaDeUnaOrdenLaListaSigueEnSuBoton)
{
    platform::installSharedAccessKeys();
    shell::Mdi& mdi = *ctx.objMdi;
    bool seleccionar = false;
    mdi.ListaDeclarantes(registro, seleccionar);
    auto* lista = mdi.findChild<declarants::F_DECLARANTE_LISTA*>();
    ASSERT_TRUE(lista);
    QCoreApplication::processEvents();
    auto boton = [&](int i) {
        return qobject_cast<QAbstractButton*>(common::formcontrols::find(lista, QStringLiteral("cmd"), i));
    };
    auto nombre = [](const QWidget* w) { return w ? ajuste::nombreControl(w).toStdString() : std::string("nothing"); };
    int abiertas = 0;
    lista->MostrarPantalla = [&](declarants::PantallaRegistro& p) {
        // Closed once it waits for the user.
        AlDormir d;
        d.armar([&] {
            ++abiertas;
            p.close();
        });
        p.MostrarYEsperar();
    };
    const std::pair<const char*, std::function<void()>> ordenes[] = {
        {"Alt+N", [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier); }},
        {"Modificar", [&] { QTest::mouseClick(boton(1), Qt::LeftButton); }},
    };
    const int pulsados[] = {0, 1};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(ordenes[k].first);
        const int antes = abiertas;
        ordenes[k].second();
        ASSERT_TRUE(QTest::qWaitFor([&] { return abiertas > antes; }, testsupport::kPlazoMs));
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == boton(pulsados[k]); },
                                    testsupport::kPlazoMs))
            << "focus on " << nombre(QApplication::focusWidget());
    }
    lista->close();
    QCoreApplication::processEvents();
}

// What is typed straight after a list's access key goes to the screen the
// key opens, however soon it comes: the keys are queued for the window
// before the key's press is handled, as the window system queues what a
// user types at once. Each screen opens filled, with the text of its first
// box selected, so the typing replaces it. The access key pressed its
// button only a tenth of a second later (Qt's pressed look), and what came
// meanwhile went to the list's button and was lost; and the list, shown
// again as the screen's frame came up over its maximised one, let the
// queued keys run to its button before the screen had its first box. On
// the declarant list Alt+M is shared with "Modelo 115" (the first of the
// two is pressed), Alt+R is the summary's own; then the recipient list's
// Alt+M.
TEST_F(Teclas, LoTecleadoNadaMasPulsarLaTeclaDeAccesoVaALaPantallaQueAbre)
{
    platform::installSharedAccessKeys();
    perceptor("12345678Z", 1, "11111111H", "RUIZ SOLA EVA");
    shell::Mdi& mdi = *ctx.objMdi;
    auto nombre = [](const QWidget* w) { return w ? ajuste::nombreControl(w).toStdString() : std::string("nothing"); };
    // What the focused box of the screen shows once the program waits.
    struct Lectura {
        bool abierta = false;
        QString enLaCaja;
        std::string foco;
    };
    auto leerAlDormir = [&](QWidget& p, const char* clase, Lectura& l) {
        auto* d = new AlDormir;
        d->setParent(&p);
        d->armar([&, clase, d] {
            l.abierta = p.inherits(clase);
            QWidget* w = QApplication::focusWidget();
            l.foco = nombre(w && w->parentWidget() ? w->parentWidget() : w);
            if (auto* caja = qobject_cast<QLineEdit*>(w); caja && p.isAncestorOf(caja)) l.enLaCaja = caja->text();
            d->deleteLater();
            p.close();
        });
    };
    // The keys queued for the main window, then the access key pressed.
    auto teclear = [&](Qt::Key tecla, const char* texto) {
        QWindow* ventana = mdi.windowHandle();
        ASSERT_TRUE(ventana);
        for (const char* l = texto; *l; ++l) {
            const auto k = Qt::Key(*l);
            const QString t(QChar::fromLatin1(*l));
            QCoreApplication::postEvent(ventana, new QKeyEvent(QEvent::KeyPress, k, Qt::NoModifier, t));
            QCoreApplication::postEvent(ventana, new QKeyEvent(QEvent::KeyRelease, k, Qt::NoModifier, t));
        }
        QTest::keyClick(QApplication::focusWidget(), tecla, Qt::AltModifier);
    };

    bool seleccionar = false;
    mdi.ListaDeclarantes(registro, seleccionar);
    auto* declarantes = mdi.findChild<declarants::F_DECLARANTE_LISTA*>();
    ASSERT_TRUE(declarantes);
    QCoreApplication::processEvents();
    struct Caso {
        Qt::Key tecla;
        const char* pantalla;
        const char* tecleado;
    };
    for (const Caso& c : {Caso{Qt::Key_M, "declarants::F_DECLARANTE", "XYZ"},
                          Caso{Qt::Key_R, "declarants::F_DECLARACION", "123"}}) {
        SCOPED_TRACE(c.pantalla);
        Lectura l;
        declarantes->MostrarPantalla = [&](declarants::PantallaRegistro& p) {
            leerAlDormir(p, c.pantalla, l);
            p.MostrarYEsperar();
        };
        teclear(c.tecla, c.tecleado);
        ASSERT_TRUE(QTest::qWaitFor([&] { return l.abierta; }, testsupport::kPlazoMs));
        EXPECT_EQ(l.enLaCaja, QString::fromLatin1(c.tecleado)) << "focus on " << l.foco;
    }
    declarantes->MostrarPantalla = [](declarants::PantallaRegistro& p) { p.MostrarYEsperar(); };

    QTest::mouseClick(qobject_cast<QAbstractButton*>(common::formcontrols::find(declarantes, "cmd", 6)), Qt::LeftButton);
    auto* perceptores = mdi.findChild<recipients::F_PERCEPTOR_LISTA*>();
    ASSERT_TRUE(perceptores);
    QCoreApplication::processEvents();
    {
        SCOPED_TRACE("recipients::F_PERCEPTOR");
        Lectura l;
        perceptores->alAbrirEditor = [&](recipients::F_PERCEPTOR& f) {
            leerAlDormir(f, "recipients::F_PERCEPTOR", l);
        };
        teclear(Qt::Key_M, "XYZ");
        ASSERT_TRUE(QTest::qWaitFor([&] { return l.abierta; }, testsupport::kPlazoMs));
        EXPECT_EQ(l.enLaCaja, QStringLiteral("XYZ")) << "focus on " << l.foco;
        perceptores->alAbrirEditor = {};
    }
    perceptores->close();
    QCoreApplication::processEvents();
}

namespace {

// Each key of a text to where the focus is, as the keyboard sends it.
void teclearDondeEstaElFoco(const char* texto)
{
    for (QChar letra : QString::fromLatin1(texto)) QTest::keyClick(QApplication::focusWidget(), letra.toLatin1());
}

screens::ctlTextBox* cajaDe(QWidget* pantalla, int indice)
{
    return qobject_cast<screens::ctlTextBox*>(common::formcontrols::find(pantalla, QStringLiteral("txt"), indice));
}

} // namespace

// A number its box cannot hold is refused when the box is left (by Tab,
// Enter or a click in the next box), and the focus stays in it with the
// number selected, as after a refused Aceptar: the correction typed at once
// replaces it. It went into the next box, and the year 2015 became 2000.
TEST_F(Teclas, TrasRechazarUnNumeroAlSalirLaCorreccionVaASuCaja)
{
    platform::installSharedAccessKeys();
    struct Caso {
        const char* nombre;
        std::function<QWidget*()> crear;
        int caja;         // the box typed in
        int siguiente;    // where its leaving goes
        const char* siguienteMuestra;  // what that box shows throughout
    };
    const Caso casos[] = {
        {"F_PERCEPTOR", [&] { return nuevoPerceptor(QStringLiteral("C")); }, 6, 9, "2015"},
        {"F_DECLARACION",
         [&] {
             auto* f = new declarants::F_DECLARACION(ctx);
             records::clsDeclarante declarantes(ctx);
             auto d = common::newColeccion();
             EXPECT_TRUE(declarantes.booBAS_MEM(d, QStringLiteral("12345678Z")));
             auto r = common::newColeccion();
             records::clsDeclaracion(ctx).booBAS_MEM(r, d);
             f->colDatos.add(QVariant::fromValue(d), "DECLARANTE");
             f->colDatos.add(QVariant::fromValue(r), "DEC_180");
             return f;
         },
         3, 4, "0,00"},
    };
    enum Salida { Tab, Enter, Clic };
    for (const Caso& c : casos)
        for (const Salida salida : {Tab, Enter, Clic}) {
            SCOPED_TRACE(std::string(c.nombre) + " " + (salida == Tab ? "Tab" : salida == Enter ? "Enter" : "click"));
            ui->clear();
            std::unique_ptr<QWidget> w(c.crear());
            w->show();
            QApplication::setActiveWindow(w.get());
            QCoreApplication::processEvents();
            screens::ctlTextBox* caja = cajaDe(w.get(), c.caja);
            screens::ctlTextBox* siguiente = cajaDe(w.get(), c.siguiente);
            ASSERT_TRUE(caja && siguiente);
            if (c.siguienteMuestra == std::string("2015")) siguiente->setText(QStringLiteral("2015"));
            caja->Enfocar();
            teclearDondeEstaElFoco("2000,125");
            if (salida == Clic)
                QTest::mouseClick(siguiente->txt(), Qt::LeftButton);
            else
                QTest::keyClick(QApplication::focusWidget(), salida == Tab ? Qt::Key_Tab : Qt::Key_Return);
            EXPECT_EQ(ui->boxTexts(),
                      QStringList{screens::TextoFormateado::strMensajeDesbordamiento(
                          QStringLiteral("2000,125"), caja->lngNumeroMaximoDigitos, caja->lngDecimales,
                          QStringLiteral("C"))});
            EXPECT_EQ(QApplication::focusWidget(), caja->txt());
            EXPECT_EQ(caja->txt()->selectedText(), "2000,125");
            EXPECT_EQ(caja->lngBackColor(), 0xFF0000);
            EXPECT_EQ(siguiente->lngBackColor(), 0xFFFFFF);
            teclearDondeEstaElFoco("2000");
            EXPECT_EQ(caja->Text(), "2000");
            EXPECT_EQ(siguiente->Text(), QString::fromLatin1(c.siguienteMuestra));
            // Corrected, the box is left as any other.
            ui->clear();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_TRUE(ui->boxTexts().isEmpty()) << boxes().toStdString();
            EXPECT_EQ(caja->Text(), "2.000,00");
            EXPECT_NE(QApplication::focusWidget(), caja->txt());
            w->close();
        }
}

// A screen whose first box gets the focus before the screen fills it (a
// child window shown over a list that is not maximised) selects the value,
// so the first keys replace it: "3" over the 2 arrangements of a form-115
// return gave 23, "5" over the summary's "0,00" gave "0,005".
TEST_F(Teclas, LasPrimerasTeclasDeUnaPantallaQueAbreLlenaSustituyenSuValor)
{
    platform::installSharedAccessKeys();
    struct Caso {
        const char* nombre;
        std::function<QWidget*()> crear;
        int caja;
        const char* mostrado;  // what the box shows when the screen opens
        const char* tecleado;
    };
    const Caso casos[] = {
        {"F_DECLARACION115 Modificar",
         [&] {
             auto* f = static_cast<returns115::F_DECLARACION115*>(nuevaDeclaracion115(QStringLiteral("C")));
             f->booAlta = false;
             const auto r = f->colDatos.item("DEC_115").value<common::ColeccionPtr>();
             poner(*r, "DEC_115", "EJERCICIO", QVariant::fromValue<qint32>(2016));
             poner(*r, "DEC_115", "PERIODO", QStringLiteral("1T"));
             poner(*r, "DEC_115", "NUM_ARR_DIN", QVariant::fromValue<qint32>(2));
             return f;
         },
         0, "2", "3"},
        {"F_DECLARACION",
         [&] {
             auto* f = new declarants::F_DECLARACION(ctx);
             records::clsDeclarante declarantes(ctx);
             auto d = common::newColeccion();
             EXPECT_TRUE(declarantes.booBAS_MEM(d, QStringLiteral("12345678Z")));
             auto r = common::newColeccion();
             records::clsDeclaracion(ctx).booBAS_MEM(r, d);
             f->colDatos.add(QVariant::fromValue(d), "DECLARANTE");
             f->colDatos.add(QVariant::fromValue(r), "DEC_180");
             return f;
         },
         3, "0,00", "5"},
    };
    QMdiArea* area = ctx.objMdi->areaMdi();
    for (const bool maximizada : {false, true})
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.nombre) + (maximizada ? " maximised" : ""));
            QWidget* w = c.crear();
            declarants::MostrarHija(ctx, w);
            if (maximizada && area->activeSubWindow()) area->activeSubWindow()->showMaximized();
            QCoreApplication::processEvents();
            screens::ctlTextBox* caja = cajaDe(w, c.caja);
            ASSERT_TRUE(caja);
            ASSERT_EQ(QApplication::focusWidget(), caja->txt());
            EXPECT_EQ(caja->Text(), QString::fromLatin1(c.mostrado));
            teclearDondeEstaElFoco(c.tecleado);
            EXPECT_EQ(caja->Text(), QString::fromLatin1(c.tecleado));
            w->close();
            QCoreApplication::processEvents();
            delete w;
        }
}

// An Alt+letter that no control of the window owns types nothing into the
// box the user is in ("PRUEBA" and Alt+X, Alt+Z stored "PRUEBAXZ" as the
// presenter's name; Alt+P in the list's search window typed "p"); a key
// that a button owns still presses it.
TEST_F(Teclas, UnaTeclaAltQueNingunControlTieneNoEscribe)
{
    platform::installSharedAccessKeys();
    {
        std::unique_ptr<QWidget> w(nuevoPresentador());
        w->show();
        QApplication::setActiveWindow(w.get());
        QCoreApplication::processEvents();
        screens::ctlTextBox* nombre = cajaDe(w.get(), 1);
        ASSERT_TRUE(nombre);
        nombre->Enfocar();
        teclearDondeEstaElFoco("prueba");
        for (const Qt::Key tecla : {Qt::Key_X, Qt::Key_Z, Qt::Key_1})
            QTest::keyClick(QApplication::focusWidget(), tecla, Qt::AltModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::AltModifier | Qt::ShiftModifier);
        EXPECT_EQ(nombre->Text(), "PRUEBA");
        EXPECT_EQ(QApplication::focusWidget(), nombre->txt());
        // Alt+C is Cancelar's.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w->isVisible(); }, testsupport::kPlazoMs));
    }
    lists::frmListaBuscar buscar;
    buscar.intIdioma(0);
    buscar.show();
    QApplication::setActiveWindow(&buscar);
    QCoreApplication::processEvents();
    buscar.txtBuscar()->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), buscar.txtBuscar());
    teclearDondeEstaElFoco("ga");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
    teclearDondeEstaElFoco("r");
    EXPECT_EQ(buscar.txtBuscar()->text(), "gar");
}

// Form 115: Aceptar refused for a withholding its box cannot hold keeps
// every box as it stood, as the summary and the 10-I do (the total went
// from 190,00 to 0,00 while the withholding box still showed 380,555),
// and so does a recalculation that a box's leave runs meanwhile.
TEST_F(Teclas, UnAceptarRechazadoDelModelo115DejaCadaCajaComoEstaba)
{
    platform::installSharedAccessKeys();
    for (const bool conClic : {false, true}) {
        SCOPED_TRACE(conClic ? "click on Aceptar" : "Alt+A");
        ui->clear();
        auto* f = static_cast<returns115::F_DECLARACION115*>(nuevaDeclaracion115(QStringLiteral("C")));
        std::unique_ptr<QWidget> w(f);
        const auto r = f->colDatos.item("DEC_115").value<common::ColeccionPtr>();
        poner(*r, "DEC_115", "EJERCICIO", QVariant::fromValue<qint32>(2016));
        poner(*r, "DEC_115", "PERIODO", QStringLiteral("1T"));
        f->show();
        QApplication::setActiveWindow(f);
        QCoreApplication::processEvents();
        for (const auto& [caja, texto] : {std::pair{0, "1"}, std::pair{1, "1000"}, std::pair{2, "190"}}) {
            f->txt(caja)->Enfocar();
            teclearDondeEstaElFoco(texto);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(f->txt(6)->Text(), "190,00");
        f->txt(2)->Enfocar();
        teclearDondeEstaElFoco("380,555");
        if (conClic)
            QTest::mouseClick(f->cmd(0), Qt::LeftButton);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !ui->boxes().isEmpty(); }, testsupport::kPlazoMs));
        testsupport::vaciarEventos();
        EXPECT_EQ(ui->boxTexts(), QStringList{screens::TextoFormateado::strMensajeDesbordamiento(
                                      QStringLiteral("380,555"), f->txt(2)->lngNumeroMaximoDigitos,
                                      f->txt(2)->lngDecimales, QStringLiteral("C"))});
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), f->txt(2)->txt());
        EXPECT_EQ(f->txt(2)->Text(), "380,555");
        EXPECT_EQ(f->txt(1)->Text(), "1.000,00");
        EXPECT_EQ(f->txt(6)->Text(), "190,00");
        f->txt_LostFocus(1);
        EXPECT_EQ(f->txt(6)->Text(), "190,00");
        EXPECT_EQ(f->txt(2)->Text(), "380,555");
        EXPECT_EQ(valor("SELECT COUNT(*) FROM DECLARACION_115").toInt(), 0);
        // Corrected, the total follows it and the return is stored.
        ui->clear();
        teclearDondeEstaElFoco("380,55");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !f->isVisible() || !ui->boxes().isEmpty(); }, testsupport::kPlazoMs));
        EXPECT_TRUE(ui->boxTexts().isEmpty()) << boxes().toStdString();
        EXPECT_EQ(valor("SELECT IMPORTE_TOTAL FROM DECLARACION_115 WHERE NIF = '12345678Z'").toString(), "380.55");
        sql("DELETE FROM DECLARACION_115");
    }
}

// The recipient screen's payment-kind boxes are reached by Tab where they
// are laid out, after the rate beside them and before the property's
// situation (they came after every box of the screen).
TEST_F(Teclas, LasCasillasDeModalidadDelPerceptorVanTrasElPorcentaje)
{
    std::unique_ptr<QWidget> w(nuevoPerceptor(QStringLiteral("C")));
    auto* f = static_cast<recipients::F_PERCEPTOR*>(w.get());
    f->show();
    QApplication::setActiveWindow(f);
    QCoreApplication::processEvents();
    f->txt(7)->Enfocar();
    QList<QWidget*> recorridos;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        recorridos << QApplication::focusWidget();
    }
    EXPECT_EQ(recorridos, (QList<QWidget*>{f->ChkMod(0), f->ChkMod(1), f->txt(5)->txt()}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), f->ChkMod(1));
}

// Every button of every window the programs build (as far as this table
// reaches) has its access key in both languages, no two alike in one
// window: Alt and the letter press it.
TEST_F(Teclas, CadaBotonDeCadaVentanaTieneSuLetraUnica)
{
    std::vector<Pantalla> ventanas = pantallasDeRegistro();
    ventanas.push_back({"F_PRESENTADOR", [&](const QString&) { return nuevoPresentador(); }});
    const Pantalla otras[] = {
        {"F_PROCESO10I",
         [&](const QString& idioma) {
             auto* f = new returns115::F_PROCESO10I(ctx);
             f->strIdioma = idioma;
             f->Cargar();
             f->FinValidacion();
             return f;
         }},
        {"F_CONSULTA_PER",
         [&](const QString& idioma) {
             auto* f = new queries::F_CONSULTA_PER(ctx);
             f->strIdioma = idioma;
             f->booDesarrollo = false;
             f->strBDLectura = QDir(platform::programFolder()).filePath("TRV180R15.MDB");
             f->strBDEscritura = QDir(ctx.strCarpetaTrabajo).filePath("TRV180W15.MDB");
             f->Cargar();
             return f;
         }},
        {"F_IMP_SEL",
         [](const QString& idioma) {
             auto* f = new viewer::F_IMP_SEL;
             f->strIdioma = idioma == QLatin1String("E") ? QStringLiteral("EUS") : QStringLiteral("CAS");
             return f;
         }},
        {"frmProgreso del módulo",
         [](const QString& idioma) {
             auto* f = new printservices::frmProgreso;
             f->strIdioma = idioma;
             f->Preparar();
             return f;
         }},
        {"frmCargarParametros", [](const QString&) { return new printservices::frmCargarParametros; }},
    };
    ventanas.insert(ventanas.end(), std::begin(otras), std::end(otras));
    for (const char* idioma : {"C", "E"})
        for (const Pantalla& v : ventanas) {
            SCOPED_TRACE(std::string(v.nombre) + " " + idioma);
            QPointer<QWidget> w = v.crear(QString::fromLatin1(idioma));
            std::unique_ptr<QWidget> propia(w.data());
            w->show();
            QCoreApplication::processEvents();
            QStringList textos;
            QList<QKeySequence> teclas;
            // The command buttons; a box's "..." opens its list, as F4 does.
            for (QPushButton* b : w->findChildren<QPushButton*>()) {
                if (!b->isVisibleTo(w) || b->text().isEmpty() || b->text() == QLatin1String("...")) continue;
                const QKeySequence tecla = QKeySequence::mnemonic(b->text());
                EXPECT_FALSE(tecla.isEmpty()) << "no access key: '" << b->text().toStdString() << "'";
                EXPECT_TRUE(tecla.isEmpty() || !teclas.contains(tecla))
                    << "access key twice: '" << b->text().toStdString() << "' among " << textos.join(" | ").toStdString();
                teclas << tecla;
                textos << b->text();
            }
            EXPECT_FALSE(textos.isEmpty());
            w->close();
            ui->clear();
            if (!w) propia.release();
        }
}
