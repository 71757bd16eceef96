// The main program: the start-up road, then the main window's event loop.

#include "shell/Arranque.h"
#include "shell/Contexto.h"
#include "shell/TRV180_MAIN.h"

#include "platform/Folders.h"
#include "platform/QtUi.h"
#include "platform/StopPoint.h"
#include "platform/UiService.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    shell::IniciarPrograma();
    platform::installDesktopUi();
    app.setApplicationVersion(QStringLiteral("1.0.0"));

    shell::Contexto ctx;
    if (!shell::TRV180_MAIN::Main(ctx)) return 1;
    // Where the start-up benchmark stops the program: the main window is
    // shown and the events its showing queued have been handled.
    QTimer::singleShot(0, [] { platform::stopPoint("ventana_principal"); });
    return app.exec();
}
