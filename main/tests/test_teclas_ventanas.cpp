// Keys and windows as a user of the started program meets them: Escape
// leaves every screen by its cancel button (a list by its exit button), in
// both languages; the recipient screen opens inside the main window and Tab
// reaches each of its boxes.

#include "AjusteTextos.h"
#include "ProgramaArrancado.h"

#include "declarants/F_DECLARANTE.h"
#include "declarants/F_DECLARANTE_LISTA.h"
#include "declarants/F_PRESENTADOR.h"
#include "queries/F_CONSULTA_PER.h"
#include "records/clsPresentador.h"
#include "recipients/F_PERCEPTOR.h"
#include "recipients/F_PERCEPTOR_LISTA.h"
#include "records/clsDeclaracion115.h"
#include "records/clsPerceptor.h"
#include "returns115/F_DECLARACION115.h"
#include "returns115/F_DECLARACION_LISTA.h"

#include "common/FormControls.h"
#include "platform/Folders.h"
#include "screens/ctlTextBox.h"

#include <QAbstractButton>
#include <QDir>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include <functional>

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

    common::ColeccionPtr registro;
};

} // namespace

TEST_F(Teclas, EscapePulsaCancelarOCierraLaLista)
{
    struct Pantalla {
        const char* nombre;
        std::function<QWidget*(const QString& idioma)> crear;
    };
    const Pantalla pantallas[] = {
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
        {"F_PRESENTADOR",
         [&] {
             auto r = common::newColeccion();
             records::clsPresentador(ctx).booBAS_MEM(*r);
             auto* f = new declarants::F_PRESENTADOR(ctx);
             f->colDatos.add(QVariant::fromValue(r), "PRESENTADOR");
             return f;
         }},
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
