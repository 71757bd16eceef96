// The main program: the start-up road, then the main window's event loop.

#include "shell/Contexto.h"
#include "shell/TRV180_MAIN.h"

#include "platform/Folders.h"
#include "platform/QtUi.h"
#include "platform/UiService.h"
#include "screens/FuentePantalla.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::setProgramName("TRV180_2015");
    platform::installDesktopUi();
    platform::setDefaultTitle("TRV180_2015");
    // Captions are sized for the form font, not the desktop's.
    app.setFont(screens::fuentePantalla());
    app.setApplicationVersion(QStringLiteral("1.0.0"));

    shell::Contexto ctx;
    if (!shell::TRV180_MAIN::Main(ctx)) return 1;
    return app.exec();
}
