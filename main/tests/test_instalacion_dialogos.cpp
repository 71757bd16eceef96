// The first-run folder dialogs: the network folder (checked and created)
// and the folder chooser behind its "Examinar" button.

#include "shell/F_RED.h"
#include "shell/F_SELECDIRECT.h"

#include "common/FormControls.h"
#include "platform/RecordingUi.h"
#include "platform/testsupport/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using shell::F_RUTA_BD;
using shell::F_SELECDIRECT;
namespace fc = common::formcontrols;

namespace {

// The fit test is passed in as a predicate, so the cases count characters instead of measuring
// pixels. Leading folders turn into ".." one at a time until the text fits.
TEST(DialogosInstalacion, RutaAcortadaHastaCaber)
{
    struct Caso {
        QString ruta;
        int ancho;  // characters that fit
        QString esperada;
    };
    // Widths 22, 18 and 17 are exact fits: "/../ane/datos/zkq/2015" has 22 characters and
    // "/../../../../2015" has 17. At 16 even that last form is one too long, so the single "/..."
    // takes over. "/a/b/.../Copias" has twelve folders, which would need 36 characters of "/.."
    // before the name. "carpeta" has no folder to drop and comes back whole, although its 7
    // characters exceed 3.
    for (const Caso& c : {Caso{"/home/ane/datos/zkq/2015", 30, "/home/ane/datos/zkq/2015"},
                          Caso{"/home/ane/datos/zkq/2015", 22, "/../ane/datos/zkq/2015"},
                          Caso{"/home/ane/datos/zkq/2015", 18, "/../../../zkq/2015"},
                          Caso{"/home/ane/datos/zkq/2015", 17, "/../../../../2015"},  // only the last name left
                          // Too deep for the steps: they are given as one.
                          Caso{"/home/ane/datos/zkq/2015", 16, "/.../2015"},
                          Caso{"/a/b/c/d/e/f/g/h/i/j/k/l/Copias", 20, "/.../Copias"},
                          Caso{"carpeta", 3, "carpeta"}}) {
        EXPECT_EQ(shell::strAcortarRuta(c.ruta, [&](const QString& s) { return s.size() <= c.ancho; }), c.esperada)
            << c.ruta.toStdString() << " " << c.ancho;
    }
}

TEST(DialogosInstalacion, ElegirYCrearCarpeta)
{
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    QDir().mkpath(dir.file("Datos/zkq"));
    // Both passes share one temporary folder, so the second also finds the folder made by the
    // first. The new names differ by language, so each pass has to create its own.
    for (const char* idioma : {"c", "E"}) {
        SCOPED_TRACE(idioma);
        const bool cas = QString(idioma) == "c";
        F_SELECDIRECT f;
        // Language and starting folder are set before show(), since the captions and the current
        // folder are checked right after it.
        f.strIdioma = idioma;
        f.strArchivoDefecto = dir.file("Datos");
        f.show();
        EXPECT_EQ(f.windowTitle(), cas ? "Seleccionar directorio" : "Aukeratu Direktorioa");
        // text() keeps the ampersand that marks the shortcut letter, so it belongs in the expected
        // caption.
        EXPECT_EQ(f.Cmd(2)->text(), cas ? "C&rear Carpeta" : "Sortu &Karpeta");
        EXPECT_EQ(f.strCarpeta(), dir.file("Datos"));
        // The list: ancestors down to the folder, then its sub-folder.
        const auto filas = f.Dir()->findItems("zkq", Qt::MatchEndsWith);
        ASSERT_EQ(filas.size(), 1);
        f.Dir_Click(f.Dir()->row(filas[0]));
        EXPECT_EQ(f.strCarpeta(), dir.file("Datos/zkq"));
        // Clicking an ancestor row goes back up, which also puts the new folder under Datos and
        // not under zkq.
        f.Dir_Click(f.Dir()->row(f.Dir()->findItems("Datos", Qt::MatchEndsWith).value(0)));
        EXPECT_EQ(f.strCarpeta(), dir.file("Datos"));

        // A new folder inside the one shown, its name as typed; an empty
        // name makes nothing.
        ui->queueInput(QString("   "));
        // The answer has to be queued before the click, because the click is what asks for the
        // name. Three spaces count as an empty name.
        f.Cmd_Click(2);
        EXPECT_EQ(f.strCarpeta(), dir.file("Datos"));
        const QString nombre = cas ? "Nueva Carpeta" : "Karpeta Berria";
        ui->queueInput(nombre);
        f.Cmd_Click(2);
        EXPECT_TRUE(QFileInfo(dir.file("Datos/" + nombre)).isDir());
        EXPECT_EQ(f.strCarpeta(), dir.file("Datos/" + nombre));
        const auto& llamada = ui->calls().last();
        EXPECT_EQ(llamada.prompt, cas ? "Escriba el nombre de la nueva carpeta" : "Idatzi karpeta berriaren izena");
        EXPECT_EQ(llamada.box.title, cas ? "Crear Carpeta" : "Sortu Karpeta");

        f.Cmd_Click(0);
        EXPECT_TRUE(f.booAceptado);
        // strPath is checked only after accepting; until then the folder being browsed is read
        // through strCarpeta().
        EXPECT_EQ(f.strPath, dir.file("Datos/" + nombre));
    }
    // A starting folder that is not there: the user's home folder; cancel
    // leaves nothing chosen.
    F_SELECDIRECT f;
    f.strArchivoDefecto = dir.file("no_existe");
    f.show();
    EXPECT_EQ(f.strCarpeta(), QDir::homePath());
    f.Cmd_Click(1);
    EXPECT_FALSE(f.booAceptado);
    EXPECT_TRUE(f.strPath.isEmpty());
}

TEST(DialogosInstalacion, CarpetaDeRedComprobadaYCreada)
{
    testsupport::TempDir dir;
    // A plain file cannot hold a sub-folder, so creating "fichero/datos" fails whatever the user's
    // permissions.
    testsupport::writeBytes(dir.file("fichero"), "x");
    // The network folder an administrator keeps on another disk, reached
    // through a link of their own.
    ASSERT_TRUE(QDir().mkpath(dir.file(QStringLiteral("disco/Gestoría Año 2015"))));
    ASSERT_TRUE(QFile::link(dir.file(QStringLiteral("disco/Gestoría Año 2015")), dir.file(QStringLiteral("Datos enlace"))));
    struct Caso {
        QString texto;
        bool aceptado;
        QString ruta;
        QString caja, titulo;
    };
    // The first case trims the outer spaces and the final slash, then creates both "red" and
    // "datos". The link case must keep the link's own path, not its target. An empty titulo means
    // the title is not compared.
    const Caso casos[] = {
        {"  " + dir.file("red/datos") + "/ ", true, dir.file("red/datos"), "", ""},
        {dir.file(QStringLiteral("Datos enlace")), true, dir.file(QStringLiteral("Datos enlace")), "", ""},
        {"   ", false, "", "Debe especificar la ruta.", ""},
        {dir.file("fichero/datos"), false, "", "No se ha podido crear la carpeta " + dir.file("fichero/datos"),
         "Buscar Base de Datos"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        // A new recorder for each case keeps the box counts below from including earlier cases.
        platform::ScopedRecordingUi ui;
        F_RUTA_BD f;
        f.show();
        qobject_cast<QLineEdit*>(fc::find(&f, "Txt", 0))->setText(c.texto);
        // Button 1 accepts in this dialog, whereas in the folder chooser it cancels.
        qobject_cast<QPushButton*>(fc::find(&f, "Cmd", 1))->click();
        EXPECT_EQ(f.booAceptado, c.aceptado);
        EXPECT_EQ(f.strRuta, c.ruta);
        EXPECT_EQ(f.isVisible(), !c.aceptado) << "the window stays open";
        if (c.aceptado) {
            EXPECT_TRUE(QFileInfo(c.ruta).isDir());
            EXPECT_TRUE(ui->boxes().isEmpty());
        } else {
            // ASSERT ends the test here if there is no box, so at(0) is never read from an empty
            // list.
            ASSERT_EQ(ui->boxes().size(), 1);
            EXPECT_EQ(ui->boxes().at(0).text, c.caja);
            if (!c.titulo.isEmpty()) {
                EXPECT_EQ(ui->boxes().at(0).title, c.titulo);
            }
        }
    }
}

} // namespace
