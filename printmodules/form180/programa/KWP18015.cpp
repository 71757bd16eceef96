// The form-180 print module: one argument, the parameter file; the exit
// status tells the main program whether the run succeeded.

#include "form180/Principal.h"
#include "shared/UiDesatendida.h"
#include "shared/Arranque.h"

#include "platform/Folders.h"
#include "platform/UiService.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Started with no display, the module runs unattended rather than fail
    // to start.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    pmshared::IniciarPrograma(QString::fromLatin1(kwp180::Principal::kNombrePrograma));
    pmshared::InstalarUi();
    const QString linea = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    return kwp180::Principal::Main(linea);
}
