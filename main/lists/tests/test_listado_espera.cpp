// Printing every record of a large list takes seconds: meanwhile the
// pointer is busy, the window is painted again when it is uncovered, and
// the print button clicked again is refused, not run once the first
// listing ends.

#include "EntornoLista.h"

#include "lists/ctrlLista.h"

#include "platform/RecordingUi.h"
#include "platform/Regional.h"
#include "platform/testsupport/Esperas.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>

namespace {

// Checks that a long listing keeps its window alive without letting a second order in. The test
// prints 3,000 records from a real list, and the BeforeShow hook works as a probe inside that run:
// at the tenth record it posts a repaint and a click, at the last it notes whether the window was
// painted and the wait cursor set. Both events are only posted, so they are handled during the
// listing only if the printing itself processes events.
struct Pinturas : QObject {
    int n = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) ++n;
        // False lets the paint go on to the window; true would swallow it.
        return false;
    }
};

// Posted, not sent: the click waits in the event queue, which owns the events, instead of running
// inside the hook.
void clicPendiente(QPushButton* p_boton)
{
    const QPointF centro = QRectF(p_boton->rect()).center();
    const QPointF global = p_boton->mapToGlobal(centro);
    for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(p_boton, new QMouseEvent(t, centro, global, Qt::LeftButton,
                                                             t == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                                           : Qt::NoButton,
                                                             Qt::NoModifier));
}

} // namespace

TEST(ListadoImpreso, MientrasImprimeSePintaEstaOcupadoYNoRepiteLaOrden)
{
    platform::setDecimalSeparator(QStringLiteral(","));
    platform::ScopedRecordingUi ui;
    constexpr int kFilas = 3000;
    listas_prueba::EntornoLista e(kFilas, 17);
    lists::ctrlLista c;
    c.datos().BDRead = &e.bdRead;
    c.datos().BDWrite = &e.bdWrite;
    c.datos().FilasPagina = 17;
    c.Idioma(QStringLiteral("C"));
    ASSERT_TRUE(c.ConfigurarLista(QStringLiteral("LST03_ITEM")));
    c.CargarDatos(true, true);
    c.show();
    testsupport::vaciarEventos();

    testsupport::TempDir dir;
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(dir.file(QStringLiteral("listado.pdf")));
    c.impresion().impresora = &impresora;
    int ordenes = 0;
    c.impresion().BeforePrint = [&] { ++ordenes; };
    Pinturas pinturas;
    c.installEventFilter(&pinturas);
    QPushButton* imprimir = c.boton(QStringLiteral("cmdImprimirLista"));

    int fila = 0, pintadasAntes = 0;
    bool pintadaDurante = false, ocupadoDurante = false;
    // Installed after the list was loaded and shown, so the count starts with the print order.
    c.datos().BeforeShow = [&](common::Coleccion&, QString&) {
        ++fila;
        if (fila == 10) {
            // The window uncovered, and the user presses print again.
            pintadasAntes = pinturas.n;
            c.update();
            QCoreApplication::postEvent(&c, new QEvent(QEvent::UpdateRequest));
            clicPendiente(imprimir);
        } else if (fila == kFilas) {
            // Read inside the last record's call, so a paint after the listing ends cannot count.
            pintadaDurante = pinturas.n > pintadasAntes;
            const QCursor* cursor = QGuiApplication::overrideCursor();
            ocupadoDurante = cursor && cursor->shape() == Qt::WaitCursor;
        }
    };
    ui->queueAnswer(platform::MsgResult::Yes);
    // A spare Yes: a second order, if one ran, would pass the question and raise ordenes to 2.
    ui->queueAnswer(platform::MsgResult::Yes);
    imprimir->click();
    // A click held back until the listing ended would run here, before the counts are checked.
    testsupport::vaciarEventos();

    EXPECT_EQ(fila, kFilas);
    EXPECT_TRUE(pintadaDurante);
    EXPECT_TRUE(ocupadoDurante);
    EXPECT_EQ(ordenes, 1);
    EXPECT_EQ(ui->boxTexts().count(QStringLiteral("Va a imprimir los datos. ¿Está Vd. seguro?")), 1);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
