#pragma once
// The UI service of a run with nobody at the screen: every box answers at
// once as the headless service does, and its title and text are handed to
// the run's error file (kept until the file can take them), so what a
// person would have read is never lost.

#include "platform/UiService.h"

#include <QList>
#include <QPair>
#include <functional>

namespace pmshared {

class UiDesatendida : public platform::HeadlessUi {
public:
    using Sumidero = std::function<void(const QString& titulo, const QString& texto)>;

    platform::MsgResult messageBox(const platform::MessageBoxCall& call) override;

    // The installed unattended service, or null when a person answers the
    // boxes.
    static UiDesatendida* instalada();
    // Where the boxes go from now on (an empty function keeps them); the
    // boxes kept so far are handed over at once.
    void establecerSumidero(Sumidero sumidero);
    // The boxes kept so far (title and text), handed over and forgotten:
    // for a run that ends before its error file opens.
    QList<QPair<QString, QString>> tomarPendientes();

private:
    QList<QPair<QString, QString>> m_pendientes;
    Sumidero m_sumidero;
    bool m_escribiendo = false;
};

// Installs the desktop service when a person can answer boxes, the
// unattended one otherwise.
void InstalarUi();

} // namespace pmshared
