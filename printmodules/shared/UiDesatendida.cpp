/*
 * Answers boxes without a person and keeps what they said for the error file. InstalarUi chooses
 * the service; with the unattended one, messageBox passes each box to the sink, or keeps it until
 * establecerSumidero or tomarPendientes collects it. The file-level pointer does not own the
 * service, and instalada checks it against the service in use.
 */
#include "shared/UiDesatendida.h"

#include "platform/QtUi.h"

#include <QApplication>
#include <QGuiApplication>

namespace pmshared {

namespace {
UiDesatendida* g_instalada = nullptr;
}

platform::MsgResult UiDesatendida::messageBox(const platform::MessageBoxCall& call)
{
    // A box raised while a box is being written (the error file failing)
    // is not written again.
    if (!m_escribiendo) {
        if (m_sumidero) {
            m_escribiendo = true;
            m_sumidero(call.title, call.text);
            m_escribiendo = false;
        } else {
            m_pendientes.append({call.title, call.text});
        }
    }
    // The answer comes from the headless service whether or not the box was recorded.
    return platform::HeadlessUi::messageBox(call);
}

UiDesatendida* UiDesatendida::instalada()
{
    // The comparison guards against a service installed later by other means: the pointer would
    // then no longer be the one in use, and null is returned.
    return g_instalada && &platform::ui() == g_instalada ? g_instalada : nullptr;
}

void UiDesatendida::establecerSumidero(Sumidero sumidero)
{
    m_sumidero = std::move(sumidero);
    if (!m_sumidero) return;
    // The list is copied and emptied before delivery, and the flag is up meanwhile, so a box
    // raised by the sink itself neither changes the list being walked nor gets recorded.
    const auto pendientes = m_pendientes;
    m_pendientes.clear();
    m_escribiendo = true;
    for (const auto& p : pendientes) m_sumidero(p.first, p.second);
    m_escribiendo = false;
}

QList<QPair<QString, QString>> UiDesatendida::tomarPendientes()
{
    QList<QPair<QString, QString>> pendientes;
    pendientes.swap(m_pendientes);
    return pendientes;
}

void InstalarUi()
{
    // The same test as booHayPantalla but without its override, so forcing that answer does not
    // change which service is installed.
    const bool pantalla = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr
                          && QGuiApplication::platformName() != QLatin1String("offscreen")
                          && QGuiApplication::platformName() != QLatin1String("minimal");
    if (pantalla) {
        platform::setUi(std::make_unique<platform::QtUi>());
        platform::installQtTranslation(QStringLiteral("C"));
        g_instalada = nullptr;
        return;
    }
    auto ui = std::make_unique<UiDesatendida>();
    // The pointer is taken before the move, which leaves ui empty and gives ownership to the
    // platform.
    g_instalada = ui.get();
    platform::setUi(std::move(ui));
}

} // namespace pmshared
