// The main program: for now an empty main window titled with the
// application name.

#include "platform/Folders.h"
#include "platform/QtUi.h"
#include "platform/UiService.h"

#include <QApplication>
#include <QMainWindow>

namespace {
const char* const kApplicationName = "Vezuzudoduz u dazazavi r evavov";
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::setProgramName("TRV180_2015");
    platform::installDesktopUi();
    platform::setDefaultTitle("TRV180_2015");

    QMainWindow window;
    window.setWindowTitle(QString::fromUtf8(kApplicationName));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
