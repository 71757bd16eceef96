// The step window and the process window, driven as the callers drive them.

#include "submission/F_AVANCE.h"
#include "submission/frmProgreso.h"

#include "common/clsGesMSG.h"
#include "platform/Folders.h"
#include "platform/RecordingUi.h"
#include "platform/SqlEngine.h"
#include "platform/testsupport/Esperas.h"

#include <QDir>
#include <QTest>
#include <QTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace submission;

TEST(F_AVANCE, PasosMensajeYBarraLlena) {
    F_AVANCE v;
    v.lngMinimo = 1;
    v.lngMaximo = 10;
    v.lngIncremento = 4;
    v.Avanzar("antes de cargar");  // lost: the window is not loaded
    v.strMensaje("Inicio");
    v.Mostrar();
    EXPECT_EQ(v.lngValor(), 1);
    EXPECT_EQ(v.lblMensaje()->text(), QStringLiteral("Inicio"));

    v.Avanzar(kMantenerMensaje);
    EXPECT_EQ(v.lblMensaje()->text(), QStringLiteral("Inicio"));
    EXPECT_EQ(v.lngValor(), 5);
    v.Avanzar(QString());
    EXPECT_EQ(v.lblMensaje()->text(), QString());
    v.Avanzar("paso");  // 9 + 4 passes the maximum: exactly the maximum
    EXPECT_EQ(v.lngValor(), 10);
    EXPECT_EQ(v.pgbAvance()->value(), 10);
    v.Avanzar("lleno");
    EXPECT_EQ(v.lngValor(), 10);
    v.booAutoReverse = true;
    v.Avanzar("otra vuelta");
    EXPECT_EQ(v.lngValor(), 5);

    // Cancel only raises the flag.
    v.Descargar(false);
    v.booHabilitarCancelar = true;
    v.Mostrar();
    v.cmdCancelar()->click();
    EXPECT_TRUE(v.booCancelarPulsado);
    EXPECT_TRUE(v.isVisible());
    v.Avanzar("sigue");
    EXPECT_EQ(v.lngValor(), 5);
    v.Descargar(false);
    EXPECT_FALSE(v.isVisible());
}

TEST(F_AVANCE, DescargarConAvanceRapidoSiempreTermina) {
    {
        F_AVANCE v;
        v.booHabilitarCancelar = true;
        v.strMensaje("Cargando");
        v.Mostrar();
        v.Descargar(true);  // 99 steps of 1, message kept, Cancel disabled
        EXPECT_EQ(v.lngValor(), 100);
        EXPECT_EQ(v.lblMensaje()->text(), QStringLiteral("Cargando"));
        EXPECT_FALSE(v.cmdCancelar()->isEnabled());
        EXPECT_FALSE(v.isVisible());
    }
    for (int32_t paso : {0, -3}) {
        F_AVANCE v;
        v.lngIncremento = paso;
        v.booAutoReverse = true;
        v.Mostrar();
        v.Descargar(true);
        EXPECT_EQ(v.lngValor(), 100);
        EXPECT_FALSE(v.isVisible());
    }
    {
        // Never shown: nothing to fill.
        F_AVANCE v;
        v.Descargar(true);
        EXPECT_FALSE(v.isVisible());
    }
}

TEST(F_AVANCE, ElTemporizadorAvanzaHastaQueSeApaga) {
    F_AVANCE v;
    v.lngMaximo = 3;
    v.booAutoIncremento = true;
    v.booAutoReverse = true;
    v.dblSegundos = 0.005;
    v.Mostrar();
    EXPECT_EQ(v.tmrAvance()->interval(), 5);
    QList<int32_t> vistos;  // the value after each tick
    QObject::connect(v.tmrAvance(), &QTimer::timeout, [&] { vistos.append(v.lngValor()); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return vistos.size() >= 4; }, testsupport::kPlazoMs));
    // A full bar starts again. Showing the window may already have let a
    // tick pass, so the cycle is checked, not the value it starts from.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(vistos[i] == 2 || vistos[i] == 3) << vistos[i];
        if (i > 0) {
            EXPECT_NE(vistos[i], vistos[i - 1]);
        }
    }
    v.booAutoIncremento = false;
    const int32_t quieto = v.lngValor();
    // The timer goes on ticking: three more ticks leave the value alone.
    const qsizetype antes = vistos.size();
    ASSERT_TRUE(QTest::qWaitFor([&] { return vistos.size() >= antes + 3; }, testsupport::kPlazoMs));
    EXPECT_EQ(v.lngValor(), quieto);
    v.Descargar(false);
}

TEST(frmProgreso, AnchoDeLaBarra) {
    struct Caso {
        int32_t total;
        QList<int32_t> pasos;
        double ancho;
    } casos[] = {
        {10, QList<int32_t>(10, 1), 4895},
        {10, QList<int32_t>(11, 1), 4945},  // 5384.5 would pass the frame
        {10, {5}, 2447.5},
        {4, {1, 1}, 2447.5},
        {0, {1, 1, 1}, 0},
        {-2, {1}, 0},
        {10, {2, -5}, 979},  // a negative step changes nothing
    };
    for (const Caso& c : casos) {
        frmProgreso v;
        v.lngTotal(c.total);
        v.Mostrar();
        for (int32_t p : c.pasos) v.Incrementar(p, "@@##~%");
        EXPECT_DOUBLE_EQ(v.dblAnchoBarra(), c.ancho) << c.total << " " << c.pasos.size();
        EXPECT_EQ(v.lblBarra()->width(), int(c.ancho / 15));
        v.Descargar();
    }
}

TEST(frmProgreso, ComoLoLlevaLaPresentacion) {
    frmProgreso v;
    v.strTitulo("Presentación");
    v.lngTotal(2);
    v.Avanzar("antes");  // not loaded: ignored
    v.Mostrar();
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Presentación"));
    EXPECT_TRUE(v.lblBarra()->isHidden());
    v.Avanzar("DECLARANTE UNO");  // lngIncremento never set: only the line changes
    EXPECT_EQ(v.lblMensaje()->text(), QStringLiteral("DECLARANTE UNO"));
    EXPECT_EQ(v.lngCuenta(), 0);
    v.lngIncremento = 1;
    v.strProceso("B12345674");
    EXPECT_EQ(v.lblProceso()->text(), QStringLiteral("B12345674"));
    v.Avanzar("PERCEPTOR");
    v.Avanzar("@@##~%");
    EXPECT_EQ(v.lngCuenta(), 2);
    EXPECT_EQ(v.lblMensaje()->text(), QStringLiteral("PERCEPTOR"));
    EXPECT_DOUBLE_EQ(v.dblAnchoBarra(), 4895);
    v.lngTotal(3);  // a new declarant: the bar starts again
    EXPECT_EQ(v.lngCuenta(), 0);
    EXPECT_DOUBLE_EQ(v.dblAnchoBarra(), 0);
    v.Descargar();
    v.Mostrar();
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Presentación"));  // the process line never touched it

    // Clear: texts, count and cancel back to new; total and step stay, and
    // steps wait for the next load.
    v.booCancelarPulsado = true;
    v.Avanzar("uno");
    v.Clear();
    EXPECT_EQ(v.lngCuenta(), 0);
    EXPECT_FALSE(v.booCancelarPulsado);
    EXPECT_EQ(v.lngTotal(), 3);
    EXPECT_EQ(v.lngIncremento, 1);
    v.Avanzar("ignorado");
    EXPECT_EQ(v.lngCuenta(), 0);
    v.Mostrar();
    EXPECT_EQ(v.windowTitle(), QString());
    v.Avanzar("dos");
    EXPECT_EQ(v.lngCuenta(), 1);
    v.Descargar();
}

TEST(MostrarFormularios, TituloYCancelarDeLosMensajesDelGestor) {
    platform::ScopedRecordingUi ui;
    platform::sql::Database db;
    ASSERT_TRUE(db.open(QDir(platform::programFolder()).filePath(QStringLiteral("TRV180R15.MDB")),
                        platform::sql::OpenMode::ReadOnly));
    common::clsGesMSG msg;
    msg.strTabla = QStringLiteral("PRESENTACION_MENSAJES");
    ASSERT_TRUE(msg.booCargar(db));
    for (const char* idioma : {"C", "E"}) {
        msg.strIdioma = QString::fromLatin1(idioma);
        frmProgreso p;
        MostrarFormularioProgreso(p, &msg);
        EXPECT_EQ(p.windowTitle(), msg.strMensaje("M_TRANSMISION"));
        EXPECT_EQ(p.cmdCancelar()->text(), msg.strMensaje("M_CANCELAR"));
        EXPECT_TRUE(p.isVisible());
        p.Descargar();
        F_AVANCE a;
        MostrarFormularioAvance(a, &msg);
        EXPECT_EQ(a.lblTitulo()->text(), msg.strMensaje("M_TRANSMISION"));
        EXPECT_EQ(a.cmdCancelar()->text(), msg.strMensaje("M_CANCELAR"));
        a.Descargar(false);
    }
    // The prompt's texts exist in both languages.
    for (const char* c : {"M_TRANSMISION", "M_TERRAPAGO_PREGUNTA", "M_TERRAPAGO_CHECK", "M_TERRAPAGO_AVISO"}) {
        msg.strIdioma = "C";
        const QString cas = msg.strMensaje(QLatin1String(c));
        msg.strIdioma = "E";
        const QString eus = msg.strMensaje(QLatin1String(c));
        EXPECT_FALSE(cas.isEmpty()) << c;
        EXPECT_FALSE(eus.isEmpty()) << c;
        EXPECT_NE(cas, eus) << c;
    }
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join('\n').toStdString();
}
