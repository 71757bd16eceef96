// The update function's message store and the update index file.

#include "updates/clsActualizacion.h"
#include "updates/clsGesActualiz.h"
#include "updates/clsGesMsgDll.h"

#include "common/FormControls.h"
#include "platform/RecordingUi.h"
#include "platform/TextCodec.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using updates::clsActualizacion;
using updates::clsGesMsgDll;

// Checks the message store, which keeps texts by number and puts them on a window's labels, and
// the reader of the update index file. The store tests load texts with CargarMensaje and look them
// up singly or through the labels' Tag. The index tests share a fixture: bueno() gives the lines
// of a valid index with chosen lines swapped, fichero() writes them to disk, and
// booCargarArchivoIAV loads the result. Message boxes are recorded, so a test can also check that
// none was shown.
TEST(AlmacenMensajes, IdiomaCodigosYDefectos)
{
    platform::ScopedRecordingUi ui;
    // Just the capital E picks the Basque text; a lower-case e, an empty language and an unknown X
    // get the Spanish one.
    for (const char* idioma : {"E", "e", "C", "", "X"}) {
        clsGesMsgDll m;
        m.strIdioma = QString::fromLatin1(idioma);
        updates::B_MAIN::CargarMensaje(&m, "GESACTS", "7", "Siete", "Zazpi");
        EXPECT_EQ(m.strMensaje(7, "d"), QString(idioma == QLatin1String("E") ? "Zazpi" : "Siete")) << idioma;
    }
    clsGesMsgDll m;
    // Codes come as text and are turned into numbers: " 7" and "007" both give 7, and "x", which
    // has no digits, gives 0.
    m.CargarMensaje("a", " 7");
    m.CargarMensaje("b", "007");  // the same code: the first text stays
    m.CargarMensaje("cero", "x");
    EXPECT_EQ(m.strMensaje(7, "d"), QString("a"));
    EXPECT_EQ(m.strMensaje(0, "d"), QString("cero"));
    // Code 53 was not loaded, so the caller's default comes back with a $ in front.
    EXPECT_EQ(m.strMensaje(53, "Sali&r"), QString("$Sali&r"));
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes().first().title, QString("CargarMensaje"));
    // Without a store the loader reports the failure under the same title.
    updates::B_MAIN::CargarMensaje(nullptr, "GESACTS", "1", "a", "b");
    EXPECT_EQ(ui->boxes().last().title, QString("CargarMensaje"));
}

TEST(AlmacenMensajes, CaptionsDeUnaVentanaPorSuTag)
{
    clsGesMsgDll m;
    m.CargarMensaje("doce", "12");
    QWidget w;
    w.setWindowTitle("titulo");
    struct Caso {
        const char* tag;
        const char* antes;
        const char* despues;
    };
    // The tag is trimmed and its case ignored, so " M12 " takes message 12. A bare M, an empty tag
    // and T12 leave the caption alone. MSG: counts as code 0, which this store lacks, so the
    // caption stays with a $ in front, as with M99. M5 is missing too, but an empty caption gets
    // no $.
    const Caso casos[] = {
        {"m12", "x", "doce"}, {" M12 ", "x", "doce"}, {"M", "x", "x"},   {"", "x", "x"},
        {"MSG:", "x", "$x"},  {"M5", "", ""},         {"T12", "x", "x"}, {"M99", "nueve", "$nueve"},
    };
    QList<QLabel*> etiquetas;
    int i = 0;
    for (const Caso& c : casos) {
        auto* l = new QLabel(c.antes, &w);
        common::formcontrols::registerControl(l, "lbl", i++);
        l->setProperty("Tag", c.tag);
        etiquetas << l;
    }
    m.CargarMensajesFormulario(&w);
    for (int k = 0; k < etiquetas.size(); ++k) EXPECT_EQ(etiquetas[k]->text(), QString(casos[k].despues)) << casos[k].tag;
    EXPECT_EQ(w.windowTitle(), QString("titulo"));
}

TEST(AlmacenMensajes, TablaDeLaActualizacionCompleta)
{
    const auto& t = updates::clsGesActualiz::mensajes();
    // Codes run from 1 without gaps, so index i holds code i + 1: t[55] below is message 56, and
    // t[18] and t[23] are messages 19 and 24, which share one Spanish text.
    for (size_t i = 0; i < t.size(); ++i) {
        EXPECT_EQ(t[i].codigo, int(i + 1));
        EXPECT_FALSE(QString::fromUtf8(t[i].cas).isEmpty());
        EXPECT_FALSE(QString::fromUtf8(t[i].eus).isEmpty());
    }
    EXPECT_EQ(QString::fromUtf8(t[55].eus), QString("Egunerapenen kudeaketa"));
    EXPECT_STREQ(t[18].cas, t[23].cas);
}

class IndiceActualizacion : public ::testing::Test {
protected:
    QString fichero(const QStringList& lineas)
    {
        const QString ruta = dir.filePath(QString("iav%1.txt").arg(++n));
        // EXPECT, because a fatal ASSERT returns without a value and cannot be used in a function
        // that returns a QString.
        EXPECT_TRUE(platform::writeTextLines(ruta, lineas));
        return ruta;
    }
    QStringList bueno(const QStringList& cambios = {}) const
    {
        // Valid on purpose in spite of its oddities: blanks around a key's =, lines without = or
        // without a key, and an APPMAJOR=9 in another section that must not replace the 2.
        QStringList l = {"; cabecera que se ignora", "[Current Version]", QString("CHECK=") + updates::kCheckIndice,
                         "APPMAJOR=2", "APPMINOR=5", "APPREVISION=3", "FILE = ftp://servidor.invalid/a b/inst.exe ",
                         "SIZE= 1234", "CONTROL=abc ", "DATE=20/12/2015", "OTRA=1", "sin igual", "=valor",
                         "[OTRA]", "APPMAJOR=9", "[INF/C]", "", "Cambio uno", "  sangrado", "", "[inf/eus]", "Aldaketa"};
        // A change replaces the lines that start with its key and =, in whatever section:
        // APPMAJOR=0 also replaces the 9 under [OTRA]. "FILE =" has a blank before the =, so a
        // change to FILE= would not reach it.
        for (const QString& c : cambios) {
            const QString clave = c.section('=', 0, 0) + "=";
            for (QString& x : l)
                if (x.startsWith(clave)) x = c;
        }
        return l;
    }
    QTemporaryDir dir;
    int n = 0;
    platform::ScopedRecordingUi ui;
};

TEST_F(IndiceActualizacion, FicheroBuenoConSusCamposEInformes)
{
    clsActualizacion a;
    ASSERT_TRUE(a.booCargarArchivoIAV(fichero(bueno()))) << a.strMensajeError.toStdString();
    EXPECT_EQ(a.lngAppMajor, 2);
    EXPECT_EQ(a.lngAppMinor, 5);
    EXPECT_EQ(a.lngAppRevision, 3);
    EXPECT_EQ(a.strFile, QString("ftp://servidor.invalid/a b/inst.exe"));
    EXPECT_EQ(a.lngSize, 1234);
    // The control text keeps its trailing blank, while the file address above loses its own.
    EXPECT_EQ(a.strControl, QString("abc "));
    EXPECT_EQ(a.strDescripcionVersion_Numero(), QString("2.5.3"));
    EXPECT_EQ(a.strDescripcionVersion(), QString("v2.5.3 20/12/2015"));
    // 2 * 10000 + 5 * 100 + 3 = 20503.
    EXPECT_EQ(a.lngVersionUnica(), 20503);
    EXPECT_EQ(a.colInforme(" c "), QStringList({"", "Cambio uno", "  sangrado", ""}));
    EXPECT_EQ(a.colInforme("E"), QStringList({"Aldaketa"}));
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST_F(IndiceActualizacion, FicherosMalFormados)
{
    const QString check = QString("CHECK=") + updates::kCheckIndice;
    struct Caso {
        const char* nombre;
        QStringList lineas;
        QString error;
    };
    QStringList unInforme = bueno();
    unInforme = unInforme.mid(0, unInforme.indexOf("[inf/eus]"));
    QStringList sinFecha = bueno();
    sinFecha.removeAll("DATE=20/12/2015");
    // The first letter after INF/ decides the language, so [INF/Cx] is a second Spanish report.
    QStringList dosC = bueno();
    dosC << "[INF/Cx]" << "otra";
    const Caso casos[] = {
        {"check tras un blanco", bueno({QString("CHECK= ") + updates::kCheckIndice}),
         QString("Check incorrecto : ' %1 '.").arg(updates::kCheckIndice)},
        {"un solo informe", unInforme, "Número de informes incorrecto: '1'."},
        {"version 0.0", bueno({"APPMAJOR=0", "APPMINOR=0", "APPREVISION=7"}), "Versión incorrecta: 0.0.7"},
        {"fecha vacia", bueno({"DATE="}), "No se pudo recuperar el campo fecha."},
        {"sin fecha", sinFecha, "No se pudo recuperar el campo fecha."},
        {"dos informes en castellano", dosC, "Error de Ejecución: "},
        {"numero fuera de rango", bueno({"SIZE=99999999999"}), "Error de Ejecución: "},
    };
    for (const Caso& c : casos) {
        clsActualizacion a;
        EXPECT_FALSE(a.booCargarArchivoIAV(fichero(c.lineas))) << c.nombre;
        EXPECT_TRUE(a.strMensajeError.startsWith(c.error)) << c.nombre << ": " << a.strMensajeError.toStdString();
    }
    // A number after blanks still counts; a text without one is 0.
    clsActualizacion a;
    // A revision without digits reads as 0, and a revision of 0 is left out of the version text:
    // 2.5, not 2.5.0.
    ASSERT_TRUE(a.booCargarArchivoIAV(fichero(bueno({"SIZE=   77kb", "APPREVISION=x"}))));
    EXPECT_EQ(a.lngSize, 77);
    EXPECT_EQ(a.strDescripcionVersion_Numero(), QString("2.5"));
    EXPECT_TRUE(ui->boxes().isEmpty());
    // A missing file: its box, and the last error stays.
    a.strMensajeError = "antes";
    EXPECT_FALSE(a.booCargarArchivoIAV(dir.filePath("no.txt")));
    EXPECT_EQ(a.strMensajeError, QString("antes"));
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes().first().text, QString("No se encuentra el archivo '%1'.").arg(dir.filePath("no.txt")));
}

TEST_F(IndiceActualizacion, InformeDeOtroIdiomaYNumerosDeVersion)
{
    QStringList soloEus = bueno();
    // Renamed, not removed: the file must still hold two reports or it would be refused.
    soloEus[soloEus.indexOf("[INF/C]")] = "[INF/X]";
    clsActualizacion a;
    ASSERT_TRUE(a.booCargarArchivoIAV(fichero(soloEus)));
    // No Spanish report: the file's first one.
    EXPECT_EQ(a.colInforme("C"), QStringList({"", "Cambio uno", "  sangrado", ""}));
    EXPECT_EQ(a.colInforme("E"), QStringList({"Aldaketa"}));
    clsActualizacion b;
    ASSERT_TRUE(b.booCargarArchivoIAV(fichero(bueno())));
    EXPECT_EQ(b.colInforme("F"), b.colInforme("C"));
    // Minor and revision have two digits each, so 1.100.0 gives 10000 + 100 * 100 = 20000, the
    // same as 2.0.0.
    EXPECT_EQ(updates::lngVersionUnica(1, 100, 0), updates::lngVersionUnica(2, 0, 0));
    // 300000 * 10000 is 3000000000, beyond a signed 32-bit number; the result is then 0.
    EXPECT_EQ(updates::lngVersionUnica(300000, 0, 0), 0);
}

} // namespace
