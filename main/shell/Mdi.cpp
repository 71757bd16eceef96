#include "shell/Mdi.h"

#include "shell/Contexto.h"
#include "shell/TRV180_MAIN.h"

#include <QCloseEvent>

namespace shell {

Mdi::Mdi(Contexto& p_ctx, QWidget* parent) : QMainWindow(parent), m_ctx(p_ctx)
{
    setObjectName(QStringLiteral("Mdi"));
    setWindowTitle(TRV180_MAIN::strNombreAplicacion());
    resize(800, 600);
}

Mdi::~Mdi() = default;

void Mdi::closeEvent(QCloseEvent* event)
{
    // Closing the main window ends the run: every manager goes with it.
    TRV180_MAIN::LiberarGestores(m_ctx);
    event->accept();
}

} // namespace shell
