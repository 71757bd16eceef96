/*
 * Exercises the shared utilities against real files, processes and widgets: INI names and keys,
 * program starts, opening of targets, the Enter key and the version in the caption. Message boxes
 * and open requests are caught by a ScopedRecordingUi, which has to exist before the call under
 * test. Several tests change state of the whole process, such as the working folder or the
 * application version, and put it back so that later tests are not affected.
 */
#include "common/B_API.h"
#include "common/B_Utilidades_Comun.h"
#include "platform/Folders.h"
#include "platform/Profile.h"
#include "platform/RecordingUi.h"
#include "platform/TextCodec.h"
#include "platform/testsupport/Esperas.h"
#include "platform/testsupport/TestFolders.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using platform::MsgIcon;
using platform::ScopedRecordingUi;
using testsupport::TempDir;

namespace {

// Switches the working folder of the whole process for the life of the object. The old path is
// read in the initializer list, before the body changes it.
class CarpetaActual {
public:
    explicit CarpetaActual(const QString& carpeta) : m_antes(QDir::currentPath()) { QDir::setCurrent(carpeta); }
    ~CarpetaActual() { QDir::setCurrent(m_antes); }

private:
    QString m_antes;
};

} // namespace

TEST(B_Utilidades_Comun, NamesIniFiles)
{
    TempDir t;
    // Declared after the temporary folder and so destroyed first: the process has left the folder
    // by the time TempDir goes away.
    CarpetaActual cd(t.path());
    const QString windows = platform::windowsFolder();
    // The ($windir) mark is recognised in either case and with blanks around it. An empty folder
    // means the current one, and a slash is added only if the folder lacks it.
    const struct {
        QString carpeta, fichero, esperado;
    } casos[] = {
        {" ($windir) ", "ZKQ.INI", windows + "/ZKQ.INI"},
        {"($WINDIR)", " a.ini ", windows + "/a.ini"},
        {"", "a.ini", QDir::currentPath() + "/a.ini"},
        {"/datos/", "a.ini", "/datos/a.ini"},
        {"/datos", "a.ini", "/datos/a.ini"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(B_Utilidades_Comun::str_NombreFichero(c.carpeta, c.fichero), c.esperado) << c.carpeta.toStdString();
    EXPECT_EQ(B_Utilidades_Comun::str_CarpetaWindows(), windows);
    EXPECT_EQ(B_Utilidades_Comun::strObtenerDatosBuffer("abcdef", 3), "abc");
    EXPECT_EQ(B_Utilidades_Comun::strObtenerDatosBuffer("abcdef", 0), "");
    // A negative length counts as zero.
    EXPECT_EQ(B_Utilidades_Comun::strObtenerDatosBuffer("abcdef", -2), "");
}

TEST(B_Utilidades_Comun, ReadsAndWritesIniKeys)
{
    TempDir t;
    const QString largo(300, 'v');
    B_Utilidades_Comun::str_EscribirINI(t.path(), "prog.ini", "Opciones", "Largo", largo);
    // This form takes the full path in one piece. The section differs from the one above only in
    // case, and both keys are read back below through the same section name.
    B_Utilidades_Comun::str_EscribirINI2(t.file("prog.ini"), "opciones", "Otra", "  x  ");
    B_Utilidades_Comun::str_EscribirINI("($WINDIR)", "COMUN.INI", "S", "K", "w");
    // Sections and keys are found whatever their case. Values and defaults come back trimmed: "  x
    // " is read as "x" and "def " as "def". A missing file gives the default just as a missing key
    // does.
    const struct {
        QString carpeta, fichero, seccion, clave, defecto, esperado;
    } casos[] = {
        {t.path(), "prog.ini", "OPCIONES", "largo", "", largo},  // longer than 255 comes back whole
        {t.path() + "/", "prog.ini", "Opciones", "otra", "", "x"},
        {t.path(), "prog.ini", "Opciones", "falta", "def ", "def"},
        {t.path(), "no.ini", "Opciones", "falta", "d", "d"},
        {" ($WinDir)", "COMUN.INI", "s", "k", "", "w"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(B_Utilidades_Comun::str_LeerINI(c.carpeta, c.fichero, c.seccion, c.clave, c.defecto), c.esperado)
            << c.clave.toStdString();
    EXPECT_TRUE(QFileInfo::exists(platform::windowsFolder() + "/COMUN.INI"));
    // This file lies outside the temporary folder, so it has to be removed by hand. The checks
    // above are EXPECT and let the test run on to here.
    QFile::remove(platform::windowsFolder() + "/COMUN.INI");
}

TEST(B_Utilidades_Comun, StartsProgramsAndWaits)
{
    TempDir t;
    ScopedRecordingUi ui;
    const QString marca = t.file("marca");
    // Nothing to start.
    EXPECT_TRUE(B_Utilidades_Comun::booLanzarProceso({"   "}, true, 1));
    EXPECT_TRUE(B_Utilidades_Comun::booLanzarProceso({}, true, 1));
    // Waited for: what the program leaves is there on return.
    EXPECT_TRUE(B_Utilidades_Comun::booLanzarProceso({"/bin/sh", "-c", "echo hecho > \"$1\"", "sh", marca}, true, 1));
    EXPECT_TRUE(QFileInfo::exists(marca));
    // Not waited for: the call returns while the program waits at a gate
    // that only this test opens, after the call.
    const QString marca2 = t.file("marca 2");
    testsupport::Compuerta compuerta(t.file("compuerta"));
    EXPECT_TRUE(B_Utilidades_Comun::booLanzarProceso(
        {"/bin/sh", "-c", compuerta.strEsperarShell() + "; : > \"$1\"", "sh", marca2}, false, 1));
    // Holds at any machine speed, because the program cannot get past the gate before abrir()
    // below.
    EXPECT_FALSE(QFileInfo::exists(marca2));
    EXPECT_TRUE(ui->boxes().isEmpty());
    ASSERT_TRUE(compuerta.abrir());
    // The file appears at some moment after the gate opens, hence the wait with a limit instead of
    // a direct check.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(marca2); }, testsupport::kPlazoMs));

    EXPECT_FALSE(B_Utilidades_Comun::booLanzarProceso({t.file("no-existe")}, true, 1));
    const auto cajas = ui->boxes();
    ASSERT_EQ(cajas.size(), 1);
    EXPECT_EQ(cajas[0].title, "booLanzarProceso");
    EXPECT_EQ(cajas[0].text, "No se encontró el archivo");
    EXPECT_EQ(cajas[0].icon, MsgIcon::Information);
}

TEST(B_API, StartsProgramsHandingBackTheError)
{
    TempDir t;
    ScopedRecordingUi ui;
    QString error = "previo";
    // Count and wait flag stand the other way round than in B_Utilidades_Comun::booLanzarProceso.
    // Both convert to each other, so a swap would still compile. The old error text is cleared
    // even with nothing to start.
    EXPECT_TRUE(B_API::booLanzarProceso({" "}, 1, true, error));
    EXPECT_EQ(error, "");
    EXPECT_TRUE(B_API::booLanzarProceso({"true"}, 1, true, error));
    EXPECT_EQ(error, "");
    // A program that cannot be started is reported without waiting too, both in the error text and
    // in a box.
    EXPECT_FALSE(B_API::booLanzarProceso({t.file("falta.exe"), "x"}, 1, false, error));
    EXPECT_EQ(error, "No se encontró el archivo");
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, "booLanzarProceso");
    EXPECT_EQ(ui->boxes()[0].text, "No se encontró el archivo");
}

TEST(B_API, OpensThroughTheUiService)
{
    ScopedRecordingUi ui;
    EXPECT_TRUE(B_API::booAbrirConProgramaAsociado(nullptr, "/datos/mi fichero.ini", "", ""));
    B_API::ExplorarCarpeta(nullptr, "/datos/descargas");
    EXPECT_EQ(ui->openedTargets(), QStringList({"/datos/mi fichero.ini", "/datos/descargas"}));
    ui->setShellOpenResult(false);
    EXPECT_TRUE(B_API::booAbrirConProgramaAsociado(nullptr, "/x", "", ""));  // the opener's answer is not looked at
    EXPECT_TRUE(ui->boxes().isEmpty());
}

// The key code is passed by reference: 13 comes back as 0, and the focus moves on.
TEST(B_Utilidades_Comun, EnterMovesToTheNextField)
{
    QWidget form;
    auto* uno = new QLineEdit(&form);
    auto* dos = new QLineEdit(&form);
    auto* capa = new QVBoxLayout(&form);
    capa->addWidget(uno);
    capa->addWidget(dos);
    form.show();
    QApplication::setActiveWindow(&form);
    // QApplication::focusWidget() needs an active window, so the test cannot go on without one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, testsupport::kPlazoMs));
    uno->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), uno);

    int16_t tecla = 13;
    B_Utilidades_Comun::EnviarTecla_Tab(tecla);
    EXPECT_EQ(tecla, 0);
    // Lets queued key and focus events be delivered before the focus is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), dos);
    EXPECT_EQ(uno->text(), "");
}

TEST(B_Utilidades_Comun, PutsTheVersionInTheCaption)
{
    const QString antes = QCoreApplication::applicationVersion();
    const struct {
        // The parts are read as numbers, so "03" shows as 3. A third part other than zero adds
        // "Test" and is shown; zero or absent, it is left out.
        QString version, titulo;
    } casos[] = {
        {"2.3.0", "Programa (v2.3)"},
        {"2.03.7", "Programa (Test v2.3.7)"},
        {"1.0", "Programa (v1.0)"},
    };
    for (const auto& c : casos) {
        QCoreApplication::setApplicationVersion(c.version);
        QWidget form;
        form.setWindowTitle("Programa");
        B_Utilidades_Comun::PonerVersion(&form);
        EXPECT_EQ(form.windowTitle(), c.titulo);
    }
    QCoreApplication::setApplicationVersion(antes);
    // A null form must be tolerated.
    B_Utilidades_Comun::PonerVersion(nullptr);
}
