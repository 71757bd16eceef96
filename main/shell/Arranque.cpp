/*
 * Takes the main program from its application object to its exit status, entering the event loop
 * only when TRV180_MAIN::Main succeeds and returning 1 otherwise.
 */
#include "shell/Arranque.h"

#include "shell/Contexto.h"
#include "shell/Mdi.h"
#include "shell/TRV180_MAIN.h"

#include "platform/QtUi.h"
#include "platform/StopPoint.h"
#include "platform/UiService.h"

#include <QEvent>
#include <QTimer>

namespace shell {

namespace {

// Where the start-up benchmark stops the program: the main window has been
// painted for the first time and that paint has reached the screen.
class PrimeraPintura : public QObject {
public:
    explicit PrimeraPintura(const Contexto& ctx) : m_ctx(ctx) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && m_ctx.objMdi && o == m_ctx.objMdi.get()) {
            qApp->removeEventFilter(this);
            // The filter sees the paint before the window does; the zero timer lets the painting
            // finish before the stop point is reached.
            QTimer::singleShot(0, [] { platform::stopPoint("ventana_principal"); });
        }
        return false;
    }

private:
    const Contexto& m_ctx;
};

} // namespace

void IniciarPrograma()
{
    platform::startProgram(QStringLiteral("TRV180_2015"));
}

int EjecutarPrograma(int& argc, char** argv, const FabricaAplicacion& p_aplicacion)
{
    const std::unique_ptr<QApplication> aplicacion =
        p_aplicacion ? p_aplicacion(argc, argv) : std::make_unique<QApplication>(argc, argv);
    QApplication& app = *aplicacion;
    IniciarPrograma();
    platform::installDesktopUi();
    app.setApplicationVersion(QStringLiteral("1.0.0"));

    // Locals are destroyed in reverse order: the filter goes before the context it refers to, and
    // both go while the QApplication still exists.
    Contexto ctx;
    PrimeraPintura pintura(ctx);
    if (qEnvironmentVariableIsSet("ZKQ_PRUEBA_PARADA")) app.installEventFilter(&pintura);
    if (!TRV180_MAIN::Main(ctx)) return 1;
    return app.exec();
}

} // namespace shell
