// The 10-I print module KWP10I15: started by the main program with the path
// of a parameter file, it prints the 10-I certificates of a data file and
// leaves its findings in an error file.

#include "cert10i/Modulo10I.h"
#include "cert10i/Principal10I.h"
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
    pmshared::IniciarPrograma(cert10i::kAplicacion);
    pmshared::InstalarUi();
    return cert10i::Main(QCoreApplication::arguments().mid(1).join(u' '));
}
