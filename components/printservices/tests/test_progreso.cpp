#include "BasePrueba.h"

#include "printservices/clsGestorProgreso.h"
#include "printservices/frmProgreso.h"

#include "platform/Regional.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using common::Currency;
using printservices::clsGestorProgreso;

namespace {

TEST(Progreso, ButtonCaptionFollowsTheLanguageSetBeforeTheFirstTouch)
{
    const struct {
        QString idioma, caption;
    } casos[] = {{"C", "&Cancelar"}, {" c ", "&Cancelar"}, {"", "&Ezeztatu"}, {"E", "&Ezeztatu"}, {"X", "&Ezeztatu"}};
    for (const auto& c : casos) {
        clsGestorProgreso g;
        g.strIdioma(c.idioma);
        g.strTituloProceso("Modelo 180");
        EXPECT_EQ(g.ventana()->cmdCancelar()->text(), c.caption);
        EXPECT_EQ(g.ventana()->windowTitle(), "Modelo 180");
        g.strIdioma(c.idioma == "C" ? "E" : "C");  // too late to change it
        g.Mostrar();
        EXPECT_EQ(g.ventana()->cmdCancelar()->text(), c.caption);
    }
}

TEST(Progreso, PercentageBarAndTextPlaces)
{
    platform::ScopedDecimalSeparator coma(",");
    clsGestorProgreso g;
    g.strIdioma("C");
    g.curProgreso(Currency::fromUnits(0));
    g.Mostrar();
    g.strProcesoEnCurso("Leyendo");
    g.strProcesoGeneral("Documento 1");
    auto* v = g.ventana();
    EXPECT_EQ(v->lblProceso()->text(), "Leyendo");
    EXPECT_EQ(v->lblProcesoGeneral()->text(), "Documento 1");
    EXPECT_TRUE(v->lblProgreso()->isHidden());

    const auto textoAncho = [&] { return v->lblPorcentajeProgreso()->width() * 15; };
    g.curProgreso(Currency::fromUnits(5));
    EXPECT_EQ(v->lblPorcentajeProgreso()->text(), "5%");
    EXPECT_EQ(v->izquierdaTextoTwips(), 60);  // at the bar's left edge
    EXPECT_DOUBLE_EQ(v->anchoBarraTwips(), 5 * 4995 / 100.0);

    g.curProgreso(Currency::fromUnits(6));
    EXPECT_EQ(v->izquierdaTextoTwips(), int(6 * 4995 / 100.0 / 2) + 60 - textoAncho() / 2);

    g.curProgreso(Currency::fromDouble(12.5));
    EXPECT_EQ(v->lblPorcentajeProgreso()->text(), "12,5%");
    EXPECT_EQ(g.curProgreso(), Currency::fromUnits(12));  // half to even

    g.curProgreso(g.curProgreso() + Currency::fromUnits(118));
    EXPECT_EQ(v->lblPorcentajeProgreso()->text(), "100%");
    EXPECT_DOUBLE_EQ(v->anchoBarraTwips(), 4995);
    EXPECT_EQ(v->izquierdaTextoTwips(), 4995 / 2 + 60 - textoAncho() / 2);
    EXPECT_EQ(g.curProgreso(), Currency::fromUnits(100));
    EXPECT_FALSE(v->lblProgreso()->isHidden());

    g.curProgreso(Currency());
    EXPECT_TRUE(v->lblProgreso()->isHidden());
    EXPECT_TRUE(v->lblPorcentajeProgreso()->isHidden());
    EXPECT_EQ(g.curProgreso(), Currency());
}

TEST(Progreso, CancellingAsksAndOnlyYesSetsTheFlag)
{
    platform::ScopedRecordingUi ui;
    clsGestorProgreso g;
    g.strIdioma("C");
    g.strTituloProceso("Impresión");
    g.strMensajeCancelacion("¿Cancelar?");
    g.Mostrar();
    auto* v = g.ventana();

    ui->queueAnswer(platform::MsgResult::No);
    v->cmdCancelar()->click();
    EXPECT_FALSE(g.booCancelado());
    ui->queueAnswer(platform::MsgResult::No);
    v->close();  // the window system's close
    EXPECT_TRUE(v->isVisible());
    EXPECT_FALSE(g.booCancelado());

    ui->queueAnswer(platform::MsgResult::Yes);
    v->cmdCancelar()->click();
    ui->queueAnswer(platform::MsgResult::No);
    v->cmdCancelar()->click();
    EXPECT_TRUE(g.booCancelado());
    EXPECT_TRUE(v->isVisible());
    ASSERT_EQ(ui->boxes().size(), 4);
    EXPECT_EQ(ui->boxes()[0].text, "¿Cancelar?");
    EXPECT_EQ(ui->boxes()[0].title, "Impresión");
    EXPECT_EQ(ui->boxes()[0].icon, platform::MsgIcon::Question);
    EXPECT_EQ(ui->boxes()[0].buttons, platform::MsgButtons::YesNo);

    // Yes on the close question closes the window.
    clsGestorProgreso h;
    h.Mostrar();
    ui->queueAnswer(platform::MsgResult::Yes);
    h.ventana()->close();
    EXPECT_TRUE(h.booCancelado());
    EXPECT_FALSE(h.ventana()->isVisible());
    EXPECT_EQ(ui->boxes().last().text, "¿Está Vd. seguro que desea cancelar el proceso?");
}

} // namespace
