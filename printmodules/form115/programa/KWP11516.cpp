// The form-115 print module KWP11516: started by the main program with the
// path of a parameter file, it prints and presents the form-115 returns of
// a data file and leaves its findings in an error file.

#include "form115/Modulo115.h"
#include "form115/Principal115.h"
#include "shared/Arranque.h"
#include "shared/UiDesatendida.h"

#include "platform/Folders.h"
#include "platform/UiService.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    // Started without a display (a service, a terminal session) the module
    // still runs, unattended, on the offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    pmshared::IniciarPrograma(form115::kAplicacion);
    pmshared::InstalarUi();
    return form115::Main(QCoreApplication::arguments().mid(1).join(u' '));
}
