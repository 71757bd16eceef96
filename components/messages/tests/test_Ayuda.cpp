#include "messages/F_INTERNET.h"
#include "messages/HistorialAyuda.h"
#include "messages/clsGestorAyuda.h"
#include "platform/RecordingUi.h"
#include "platform/testsupport/TestFolders.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using messages::AjusteAyuda;
using messages::clsGestorAyuda;
using messages::DestinoNavegacion;
using messages::EntradaHistorial;
using messages::EstadoExplorador;
using messages::F_INTERNET;
using messages::HistorialAyuda;
using messages::MedidasAyuda;
using platform::MsgIcon;
using platform::ScopedRecordingUi;
using testsupport::TempDir;

namespace {

QStringList tags(const QList<EntradaHistorial>& lista)
{
    QStringList out;
    for (const auto& e : lista) out << e.strTag;
    return out;
}

// A click on a link of the page that the history shows.
EstadoExplorador clic(const QString& url, const QString& nombre, const QString& texto)
{
    EstadoExplorador e;
    e.strLocationURL = url;
    e.strLocationName = nombre;
    e.strTituloDocumento = nombre;
    e.booHayElementoActivo = true;
    e.strTextoElementoActivo = texto;
    return e;
}

// Follows links a, b, c ... from the start page "inicio".
void seguir(HistorialAyuda& h, const QStringList& paginas)
{
    QString actual = "inicio";
    h.NavegacionCompletada(actual);
    for (const QString& p : paginas) {
        h.SolicitudNavegacion(p, QString(), clic(actual, actual, "enlace " + p));
        h.NavegacionCompletada(p);
        actual = p;
    }
}

} // namespace

TEST(HistorialAyuda, FollowingLinksRecordsTheStartPageAndEachPage)
{
    HistorialAyuda h;
    EXPECT_FALSE(h.booAtrasHabilitado());
    // The window's own navigation (nothing clicked) records nothing.
    h.SolicitudNavegacion("inicio", QString(), EstadoExplorador{});
    h.NavegacionCompletada("inicio");
    EXPECT_TRUE(h.colHistorialAtras().isEmpty());

    h.SolicitudNavegacion("a", QString(), clic("inicio", "inicio", "Enlace A"));
    EXPECT_EQ(h.strURLInicio(), "inicio");
    EXPECT_EQ(h.strTituloInicio(), "inicio");
    EXPECT_EQ(h.strURLActual(), "a");
    EXPECT_EQ(h.strTituloActual(), "Enlace A");
    ASSERT_EQ(h.colHistorialAtras().size(), 1);
    EXPECT_EQ(h.colHistorialAtras()[0], (EntradaHistorial{"inicio", "inicio", ""}));
    EXPECT_TRUE(h.booAtrasHabilitado());

    // A request from a page that is not the one shown (its name differs)
    // or while a history navigation runs is not recorded.
    h.NavegacionCompletada("a");
    h.SolicitudNavegacion("z", QString(), clic("a", "otro marco", "Z"));
    h.SolicitudNavegacion("b", QString(), clic("a", "a", "Enlace B"));
    EXPECT_EQ(tags(h.colHistorialAtras()), (QStringList{"a", "inicio"}));
    h.DescargaIniciada();
    h.SolicitudNavegacion("c", QString(), clic("b", "b", "C"));
    EXPECT_EQ(h.colHistorialAtras().size(), 2);
}

TEST(HistorialAyuda, ListsHoldNineEntriesAndSkipAnAddressWithinTheFirst)
{
    HistorialAyuda h;
    for (int i = 1; i <= 10; ++i) h.AgregarHistorialAtras(QStringLiteral("p%1").arg(i), "t", "");
    EXPECT_EQ(h.colHistorialAtras().size(), HistorialAyuda::kMaxEntradas);
    EXPECT_EQ(h.colHistorialAtras().first().strTag, "p10");
    EXPECT_EQ(h.colHistorialAtras().last().strTag, "p2");

    HistorialAyuda g;
    g.AgregarHistorialAdelante("file:///ayuda/pag.html#uno", "t", "");
    g.InicializarBotonera();
    EXPECT_FALSE(g.booAdelanteHabilitado());
    g.AgregarHistorialAdelante("file:///ayuda/pag.html#uno", "t", "");
    g.AgregarHistorialAdelante("pag.html", "t", "");
    EXPECT_EQ(g.colHistorialAdelante().size(), 1);
    EXPECT_TRUE(g.booAdelanteHabilitado());

    EXPECT_EQ(HistorialAyuda::strFormatearURL("x.html#"), "x.html");
    EXPECT_EQ(HistorialAyuda::strFormatearURL("x.html##"), "x.html#");
    EXPECT_EQ(HistorialAyuda::strFormatearURL("x.html#m"), "x.html#m");
}

TEST(HistorialAyuda, BackForwardAndPicks)
{
    HistorialAyuda h;
    seguir(h, {"a", "b", "c", "d"});
    EXPECT_EQ(tags(h.colHistorialAtras()), (QStringList{"c", "b", "a", "inicio"}));

    auto destino = h.Atras();
    EXPECT_EQ(destino, (DestinoNavegacion{"c", ""}));
    EXPECT_TRUE(h.booNavegandoHistorial());
    EXPECT_EQ(h.strURLActual(), "c");
    EXPECT_EQ(tags(h.colHistorialAdelante()), QStringList{"d"});
    EXPECT_TRUE(h.booAdelanteHabilitado());
    h.NavegacionCompletada("c");
    EXPECT_FALSE(h.booNavegandoHistorial());

    destino = h.Adelante();
    EXPECT_EQ(destino, (DestinoNavegacion{"d", ""}));
    EXPECT_EQ(tags(h.colHistorialAtras()), (QStringList{"c", "b", "a", "inicio"}));
    EXPECT_FALSE(h.booAdelanteHabilitado());
    h.NavegacionCompletada("d");

    // Pick 3 of the back list: the forward list then starts with the former
    // back entries 2 and 1 and the page that was current.
    destino = h.ElegirAtras(3);
    EXPECT_EQ(destino, (DestinoNavegacion{"a", ""}));
    EXPECT_EQ(h.strURLActual(), "a");
    EXPECT_EQ(tags(h.colHistorialAdelante()), (QStringList{"b", "c", "d"}));
    EXPECT_EQ(tags(h.colHistorialAtras()), QStringList{"inicio"});
    EXPECT_EQ(h.colHistorialAdelante()[2].strTitulo, "enlace d");

    destino = h.ElegirAtras(1);
    EXPECT_EQ(destino, (DestinoNavegacion{"inicio", ""}));
    EXPECT_FALSE(h.booAtrasHabilitado());
    EXPECT_FALSE(h.ElegirAtras(1));
    destino = h.ElegirAdelante(2);
    EXPECT_EQ(destino, (DestinoNavegacion{"b", ""}));
    EXPECT_EQ(tags(h.colHistorialAtras()), (QStringList{"a", "inicio"}));
}

TEST(HistorialAyuda, RefreshMakesTheCurrentPageTheStartPage)
{
    HistorialAyuda nada;
    EXPECT_FALSE(nada.Actualizar());  // before any link: only scrolls

    HistorialAyuda h;
    seguir(h, {"a#"});
    auto destino = h.Actualizar();
    EXPECT_EQ(destino, (DestinoNavegacion{"a", ""}));
    EXPECT_EQ(h.strURLInicio(), "a#");
    EXPECT_EQ(tags(h.colHistorialAtras()), (QStringList{"a#", "inicio"}));
    h.FinActualizar();
    EXPECT_FALSE(h.Actualizar());  // now on the start page

    // A page opened into a named frame: both lists are emptied.
    HistorialAyuda m;
    seguir(m, {"a"});
    m.SolicitudNavegacion("b", "marco", clic("a", "a", "B"));
    m.NavegacionCompletada("a");
    destino = m.Actualizar();
    EXPECT_EQ(destino, (DestinoNavegacion{"b", "marco"}));
    EXPECT_TRUE(m.colHistorialAtras().isEmpty());
    EXPECT_FALSE(m.booAtrasHabilitado() || m.booAdelanteHabilitado());
}

TEST(F_INTERNET, ResizeKeepsSizesAboveZero)
{
    const MedidasAyuda medidas{7755, 6285, 7695, 5310, 5955};
    AjusteAyuda a = F_INTERNET::Redimensionar(medidas, 15000, 9000);
    EXPECT_EQ(a.lngAnchoExplorador, 7695 + 15000 - 7755);
    EXPECT_EQ(a.lngAltoExplorador, 5310 + 9000 - 6285);
    EXPECT_EQ(a.lngTopBarra, 5955 + 9000 - 6285);
    a = F_INTERNET::Redimensionar(medidas, 7755 - 7695, 6285 - 5400);
    EXPECT_FALSE(a.lngAnchoExplorador);
    EXPECT_FALSE(a.lngAltoExplorador);
    EXPECT_EQ(a.lngTopBarra, 5955 - 5400);
}

TEST(F_INTERNET, ShowsThePageAndWalksItsHistory)
{
    TempDir dir;
    testsupport::writeBytes(dir.file("inicio_C.HTML"),
                            "<html><head><title> Normativa </title></head><body>"
                            "<p><a href=\"dos.html\">Segunda <b>página</b></a></p></body></html>");
    testsupport::writeBytes(dir.file("dos.html"), "<html><body><a href=\"inicio_C.HTML\">Vuelta</a></body></html>");

    for (const char* idioma : {"E", "e"}) {
        F_INTERNET w;
        w.strIdioma = idioma;
        w.Form_Load();
        EXPECT_EQ(w.boton("ATRAS")->text(), idioma == QString("E") ? "Aurrekoa" : "Atrás");
        EXPECT_EQ(w.boton("SALIR")->text(), idioma == QString("E") ? "Irten" : "Salir");
    }

    F_INTERNET w;
    w.strIdioma = "C";
    w.strURL = dir.file("inicio_C.HTML") + "#";
    EXPECT_EQ(w.windowTitle(), "Conexión a Internet +");
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.windowTitle(), "Normativa");
    EXPECT_TRUE(w.Explorador()->source().isLocalFile());
    EXPECT_FALSE(w.boton("ATRAS")->isEnabled());
    EXPECT_FALSE(w.boton("ADELANTE")->isEnabled());
    EXPECT_FALSE(w.pgb()->isVisible());

    // A click on the link: the start page goes into the back list under its
    // title, the new page under the link's text.
    emit w.Explorador()->anchorClicked(QUrl("dos.html"));
    EXPECT_EQ(w.Explorador()->source(), QUrl::fromLocalFile(dir.file("dos.html")));
    EXPECT_EQ(w.windowTitle(), "Ayuda");
    ASSERT_TRUE(w.boton("ATRAS")->isEnabled());
    ASSERT_EQ(w.boton("ATRAS")->menu()->actions().size(), 1);
    EXPECT_EQ(w.boton("ATRAS")->menu()->actions()[0]->text(), " Normativa ");
    EXPECT_EQ(w.historial().strTituloActual(), "Segunda página");

    w.boton("ATRAS")->click();
    EXPECT_EQ(w.Explorador()->source().toLocalFile(), dir.file("inicio_C.HTML"));
    EXPECT_EQ(w.windowTitle(), "Normativa");
    EXPECT_FALSE(w.boton("ATRAS")->isEnabled());
    EXPECT_TRUE(w.boton("ADELANTE")->isEnabled());
    w.boton("ADELANTE")->menu()->actions()[0]->trigger();
    QApplication::processEvents();
    EXPECT_EQ(w.Explorador()->source(), QUrl::fromLocalFile(dir.file("dos.html")));

    // Links the window cannot show go to the desktop.
    ScopedRecordingUi ui;
    emit w.Explorador()->anchorClicked(QUrl("https://example.org/"));
    EXPECT_EQ(ui->openedTargets(), QStringList{"https://example.org/"});
    EXPECT_EQ(w.Explorador()->source(), QUrl::fromLocalFile(dir.file("dos.html")));

    bool cerrada = false;
    QObject::connect(&w, &F_INTERNET::cerrada, [&] { cerrada = true; });
    w.boton("SALIR")->click();
    EXPECT_TRUE(cerrada);
    EXPECT_FALSE(w.isVisible());
}

TEST(F_INTERNET, ProgressBarShowsOnlyWithAMaximum)
{
    F_INTERNET w;
    w.Form_Load();
    w.show();
    w.ProgressChange(30, 100);
    EXPECT_TRUE(w.pgb()->isVisible());
    EXPECT_TRUE(w.panel(2)->isVisible());
    EXPECT_EQ(w.pgb()->value(), 30);
    EXPECT_EQ(w.panel(1)->width(), 467);  // 7000 twips
    w.ProgressChange(0, 0);
    EXPECT_FALSE(w.pgb()->isVisible());
    EXPECT_FALSE(w.panel(2)->isVisible());
    EXPECT_EQ(w.panel(1)->width(), 567);  // 8500 twips
    w.close();
}

TEST(clsGestorAyuda, HtmlPagesOpenInTheModalHelpWindow)
{
    TempDir dir;
    testsupport::writeBytes(dir.file("Normativa_E.HTML"), "<html><head><title>Araudia</title></head></html>");
    clsGestorAyuda ayuda;
    ayuda.setStrRuta(dir.path());

    QString urlVista, tituloVisto, atras;
    bool modal = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* v = qobject_cast<F_INTERNET*>(w); v && v->isVisible()) {
                QApplication::processEvents();
                urlVista = v->strURL;
                tituloVisto = v->windowTitle();
                atras = v->boton("ATRAS")->text();
                modal = v->windowModality() == Qt::ApplicationModal;
                v->boton("SALIR")->click();
            }
        }
    });
    ScopedRecordingUi ui;
    ayuda.MostrarAyuda("Normativa", "E", "", "HTML");
    EXPECT_EQ(urlVista, dir.file("Normativa_E.HTML") + "#");
    EXPECT_EQ(tituloVisto, "Araudia");
    EXPECT_EQ(atras, "Aurrekoa");
    EXPECT_TRUE(modal);
    EXPECT_TRUE(ui->calls().isEmpty());
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(qobject_cast<F_INTERNET*>(w));
}

TEST(clsGestorAyuda, OtherPagesGoToTheDesktopOrExplainWhyNot)
{
    TempDir dir;
    testsupport::writeBytes(dir.file("Guia_C.pdf"), "%PDF-1.4");
    testsupport::writeBytes(dir.file("Guia_C.html"), "<html></html>");
    clsGestorAyuda ayuda;
    EXPECT_EQ(clsGestorAyuda::strFicheroPagina(dir.path(), "Guia", "C", "pdf"), dir.file("Guia_C.pdf"));

    ScopedRecordingUi ui;
    EXPECT_FALSE(ayuda.Ayuda(dir.path(), "Guia", "C", "capitulo2", "pdf").isValid());
    // Lower-case "html" is not a help-window page.
    ayuda.Ayuda(dir.path(), "Guia", "C", "", "html");
    // Addresses of the pages, encoded, whatever the folder's name holds.
    QStringList abiertos;
    for (const QString& t : ui->openedTargets()) abiertos << QUrl(t, QUrl::StrictMode).toLocalFile();
    EXPECT_EQ(abiertos, (QStringList{dir.file("Guia_C.pdf"), dir.file("Guia_C.html")}));
    EXPECT_TRUE(ui->boxes().isEmpty());

    ui->clear();
    ayuda.Ayuda(dir.path(), "Guia", "E", "", "pdf");
    ayuda.Ayuda(dir.file("no-hay"), "Guia", "C", "", "pdf");
    ASSERT_EQ(ui->boxes().size(), 2);
    EXPECT_EQ(ui->boxes()[0].text, "File not found");
    EXPECT_EQ(ui->boxes()[0].title, platform::defaultTitle());
    EXPECT_EQ(ui->boxes()[0].icon, MsgIcon::None);
    EXPECT_EQ(ui->boxes()[1].text, "Path not found");
    EXPECT_TRUE(ui->openedTargets().isEmpty());
    EXPECT_EQ(clsGestorAyuda::strTextoErrorAsociacion(31), "No association for file extension");
    EXPECT_EQ(clsGestorAyuda::strTextoErrorAsociacion(7), "Unknown error");
}
