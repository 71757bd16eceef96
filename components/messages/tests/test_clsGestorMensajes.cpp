#include "BasesPrueba.h"
#include "messages/clsGestorMensajes.h"
#include "messages/clsTablaMensajes.h"
#include "platform/RecordingUi.h"

#include <gtest/gtest.h>

using messages::clsGestorMensajes;
using messages::clsTablaMensajes;
using platform::MsgIcon;
using platform::ScopedRecordingUi;
using testsupport::TempDir;

namespace {

struct GestorListo {
    TempDir dir;
    QString ruta;
    clsGestorMensajes gestor;
    explicit GestorListo(const QString& extraSql = QString(), int32_t ejercicio = 2015)
    {
        ruta = pruebas::crearBaseMensajes(dir, extraSql);
        ScopedRecordingUi ui;
        EXPECT_TRUE(gestor.booInicializar(ruta, QStringLiteral(" con "), QStringLiteral("pan"), ejercicio));
        EXPECT_TRUE(ui->boxes().isEmpty());
    }
};

} // namespace

TEST(clsGestorMensajes, GlobalThenLocalFromMemoryOthersReadOnceAndCached)
{
    GestorListo g;
    ScopedRecordingUi ui;
    EXPECT_EQ(g.gestor.objTablaGlobal().strNombre(), "CON");
    EXPECT_EQ(g.gestor.objTablaLocal().strNombre(), "PAN");

    // Language trimmed and upper-cased; anything but "E" is Spanish.
    EXPECT_EQ(g.gestor.strMensaje(" con ", 5, "e"), "Ados");
    EXPECT_EQ(g.gestor.strMensaje("CON", 5, " E "), "Ados");
    for (const char* idioma : {"C", "X", "", "EU"}) EXPECT_EQ(g.gestor.strMensaje("con", 5, idioma), "Aceptar");
    EXPECT_EQ(g.gestor.strMensaje("Pan", 1, "E"), "Aurkezlea");
    EXPECT_EQ(g.gestor.lngNumInmediatos(), 0);

    // A change in the file does not reach the groups held in memory; other
    // groups are read on demand, once.
    pruebas::ejecutar(g.ruta, "UPDATE MENSAJES SET TXT_CAS = 'cambiado', TXT_EUS = 'aldatua';");
    EXPECT_EQ(g.gestor.strMensaje("CON", 5, "C"), "Aceptar");
    EXPECT_EQ(g.gestor.strMensaje("PAN", 1, "C"), "Presentador");
    EXPECT_EQ(g.gestor.strMensaje("val", 14, "C"), "cambiado");
    EXPECT_EQ(g.gestor.lngNumInmediatos(), 1);
    pruebas::ejecutar(g.ruta, "UPDATE MENSAJES SET TXT_CAS = 'otra vez';");
    EXPECT_EQ(g.gestor.strMensaje("VAL", 14, "C"), "cambiado");
    EXPECT_EQ(g.gestor.strMensaje("VAL", 14, "E"), "aldatua");
    EXPECT_EQ(g.gestor.lngNumInmediatos(), 2);

    // The immediate read keeps any language code apart in its key.
    EXPECT_EQ(g.gestor.strMensajeInmediato("VAL", 14, "x"), "otra vez");
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(clsGestorMensajes, TextsComeBackTrimmedButTheTableKeepsThemAsStored)
{
    GestorListo g;
    ScopedRecordingUi ui;
    EXPECT_EQ(g.gestor.objTablaGlobal().strMensaje(5, "C"), " Aceptar ");
    EXPECT_EQ(g.gestor.strMensaje("CON", 5, "C"), "Aceptar");
    EXPECT_EQ(g.gestor.strMensajeInmediato("VAL", 14, "C"), "Certificado correcto");
    EXPECT_EQ(g.gestor.strMensaje("VAL", 14, "C"), "Certificado correcto");
}

TEST(clsGestorMensajes, MissingCodeOfACachedGroupWarnsOtherGroupsStaySilent)
{
    GestorListo g;
    ScopedRecordingUi ui;
    EXPECT_EQ(g.gestor.strMensaje("con", 99, "e"), "");
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, "Mensaje");
    EXPECT_EQ(ui->boxes()[0].text, "No se encuentra el mensaje número '99':'E' en la tabla 'CON'");
    EXPECT_EQ(ui->boxes()[0].icon, MsgIcon::Exclamation);

    ui->clear();
    EXPECT_EQ(g.gestor.strMensaje("VAL", 99, "C"), "");
    EXPECT_EQ(g.gestor.strMensaje("NADA", 1, "C"), "");
    EXPECT_TRUE(ui->boxes().isEmpty());
    EXPECT_EQ(g.gestor.lngNumInmediatos(), 0);
}

TEST(clsGestorMensajes, YearPlaceholders)
{
    GestorListo g;
    ScopedRecordingUi ui;
    EXPECT_EQ(g.gestor.strMensaje("CON", 6, "C"), "Ejercicio 2015");
    EXPECT_EQ(g.gestor.strMensaje("CON", 6, "E"), "2015 ekitaldia");
    EXPECT_EQ(g.gestor.strMensaje("CON", 7, "C"), "Anterior 2014");
    EXPECT_EQ(g.gestor.strMensaje("CON", 8, "E"), "Hurrengoa 2017");
    // Read on demand as well.
    EXPECT_TRUE(g.gestor.booCargarTablaMensajes("VAL"));
    EXPECT_EQ(g.gestor.strMensaje("PAN", 2, "C"), "Resumen 2015");

    // Year 0 on a fresh manager: the placeholders stay as written.
    GestorListo sinAno(QString(), 0);
    EXPECT_EQ(sinAno.gestor.strMensaje("CON", 6, "C"), "Ejercicio {$EJERCICIO$}");
    EXPECT_EQ(sinAno.gestor.strMensaje("CON", 7, "C"), "Anterior {$EJERCICIO-1$}");
}

TEST(clsGestorMensajes, CacheHolds500TextsFirstInFirstOut)
{
    GestorListo g;
    ScopedRecordingUi ui;
    for (int i = 1; i <= 500; ++i) EXPECT_EQ(g.gestor.strMensaje("GEN", i, "C"), QStringLiteral("Texto %1").arg(i));
    EXPECT_EQ(g.gestor.lngNumInmediatos(), 500);

    pruebas::ejecutar(g.ruta, "UPDATE MENSAJES SET TXT_CAS = 'Nuevo ' || CODIGO WHERE OBJETO = 'GEN';");
    // Reading a cached text again does not move it.
    EXPECT_EQ(g.gestor.strMensaje("GEN", 1, "C"), "Texto 1");
    EXPECT_EQ(g.gestor.strMensaje("GEN", 501, "C"), "Nuevo 501");
    EXPECT_EQ(g.gestor.lngNumInmediatos(), 500);
    // The first text cached went out; the second stayed until the first
    // came back in.
    EXPECT_EQ(g.gestor.strMensaje("GEN", 2, "C"), "Texto 2");
    EXPECT_EQ(g.gestor.strMensaje("GEN", 1, "C"), "Nuevo 1");
    EXPECT_EQ(g.gestor.strMensaje("GEN", 3, "C"), "Texto 3");
    EXPECT_EQ(g.gestor.strMensaje("GEN", 2, "C"), "Nuevo 2");
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(clsGestorMensajes, LocalTableCanBeSwitched)
{
    GestorListo g;
    ScopedRecordingUi ui;
    EXPECT_FALSE(g.gestor.booCargarTablaMensajes("  "));
    EXPECT_TRUE(g.gestor.booCargarTablaMensajes(" pan "));
    EXPECT_TRUE(g.gestor.booCargarTablaMensajes("val"));
    EXPECT_EQ(g.gestor.objTablaLocal().strNombre(), "VAL");
    EXPECT_EQ(g.gestor.strMensaje("VAL", 14, "E"), "Ziurtagiri zuzena");
    EXPECT_EQ(g.gestor.lngNumInmediatos(), 0);
    // The previous local group now goes to the database.
    EXPECT_EQ(g.gestor.strMensaje("PAN", 1, "C"), "Presentador");
    EXPECT_EQ(g.gestor.lngNumInmediatos(), 1);
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(clsGestorMensajes, GroupAndTableNamesNeverChangeTheStatement)
{
    GestorListo g;
    ScopedRecordingUi ui;
    EXPECT_EQ(g.gestor.strMensaje("o'x", 3, "C"), "Con comilla");
    EXPECT_EQ(g.gestor.strMensaje("CON' OR '1'='1", 5, "C"), "");
    EXPECT_TRUE(ui->boxes().isEmpty());

    clsGestorMensajes otro;
    otro.setStrTabla("MENSAJES; DROP TABLE MENSAJES");
    EXPECT_FALSE(otro.booInicializar(g.ruta, "CON", "CON", 2015));
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, "Cargar Tabla");
    EXPECT_EQ(g.gestor.strMensaje("VAL", 14, "E"), "Ziurtagiri zuzena");
}

TEST(clsGestorMensajes, BadRowsAreReportedAndSkipped)
{
    TempDir dir;
    const QString ruta = pruebas::crearBaseMensajes(
        dir, "INSERT INTO MENSAJES VALUES ('CON', 40, 'Sin euskera', NULL);"
             "INSERT INTO MENSAJES VALUES ('CON', 5, 'Repetido', 'Errepikatua');");
    ScopedRecordingUi ui;
    clsGestorMensajes gestor;
    EXPECT_FALSE(gestor.booInicializar(ruta, "CON", "PAN", 2015));
    QStringList titulos;
    for (const auto& b : ui->boxes()) titulos << b.title;
    EXPECT_EQ(titulos, (QStringList{"Cargar Tabla", "Agregar Mensaje", "Agregar Mensaje"}));
    EXPECT_EQ(ui->boxes()[0].text, "Uso no válido de Null");
    // The first row of a code stays; the other rows loaded.
    ui->clear();
    EXPECT_EQ(gestor.strMensaje("CON", 5, "C"), "Aceptar");
    EXPECT_EQ(gestor.strMensaje("CON", 6, "C"), "Ejercicio 2015");
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(clsGestorMensajes, FailuresBeforeAndWithoutADatabase)
{
    ScopedRecordingUi ui;
    clsGestorMensajes gestor;
    EXPECT_EQ(gestor.strMensaje("", 1, "C"), "");
    EXPECT_EQ(gestor.strMensaje("PAN", 1, "C"), "");
    ASSERT_EQ(ui->boxes().size(), 2);
    EXPECT_EQ(ui->boxes()[0].title, "Mensaje");
    EXPECT_EQ(ui->boxes()[0].text, "No se encuentra el mensaje número '1':'C' en la tabla ''");
    EXPECT_EQ(ui->boxes()[1].title, "Mensaje Inmediato");
    EXPECT_EQ(gestor.lngNumInmediatos(), 0);

    ui->clear();
    TempDir dir;
    EXPECT_FALSE(gestor.booInicializar(dir.file("NOEXISTE.MDB"), "CON", "CON", 2015));
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, "Conectar Servidor de Mensajes");
    EXPECT_EQ(ui->boxes()[0].text, "No se encuentra el archivo '" + dir.file("NOEXISTE.MDB") + "'.");
    EXPECT_EQ(ui->boxes()[0].icon, MsgIcon::Information);
    EXPECT_FALSE(gestor.booBaseDatosAbierta());
}

TEST(clsTablaMensajes, KeysBySixDigitCodeAndLanguage)
{
    ScopedRecordingUi ui;
    clsTablaMensajes tabla;
    EXPECT_TRUE(tabla.booAgregarMensaje(-5, "menos", "minus"));
    EXPECT_TRUE(tabla.booAgregarMensaje(1234567, "largo", "luzea"));
    EXPECT_EQ(tabla.strMensaje(-5, " e"), "minus");
    EXPECT_EQ(tabla.strMensaje(-5, "?"), "menos");
    EXPECT_EQ(tabla.strMensaje(1234567, "E"), "luzea");
    EXPECT_FALSE(tabla.booAgregarMensaje(-5, "otra", "beste"));
    EXPECT_EQ(ui->boxes().size(), 2);
    EXPECT_EQ(tabla.strMensaje(-5, "C"), "menos");
    tabla.Inicializar();
    EXPECT_EQ(tabla.lngNumMensajes(), 0);
    EXPECT_EQ(tabla.strNombre(), "");
}
