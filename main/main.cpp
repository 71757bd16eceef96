// The main program: the start-up road, then the main window's event loop.

#include "shell/Arranque.h"
#include "shell/Contexto.h"
#include "shell/Mdi.h"
#include "shell/TRV180_MAIN.h"

#include "platform/Folders.h"
#include "platform/QtUi.h"
#include "platform/StopPoint.h"
#include "platform/UiService.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace {

// Where the start-up benchmark stops the program: the main window has been
// painted for the first time and that paint has reached the screen.
class PrimeraPintura : public QObject {
public:
    explicit PrimeraPintura(const shell::Contexto& ctx) : m_ctx(ctx) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && m_ctx.objMdi && o == m_ctx.objMdi.get()) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, [] { platform::stopPoint("ventana_principal"); });
        }
        return false;
    }

private:
    const shell::Contexto& m_ctx;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    shell::IniciarPrograma();
    platform::installDesktopUi();
    app.setApplicationVersion(QStringLiteral("1.0.0"));

    shell::Contexto ctx;
    PrimeraPintura pintura(ctx);
    if (qEnvironmentVariableIsSet("ZKQ_PRUEBA_PARADA")) app.installEventFilter(&pintura);
    if (!shell::TRV180_MAIN::Main(ctx)) return 1;
    return app.exec();
}
