#include "platform/TextLanguage.h"

#include <atomic>

namespace platform {

namespace {
// Read by the zip writer's threads too.
std::atomic<bool> g_euskera{false};
} // namespace

void setTextLanguage(const QString& idioma)
{
    g_euskera = idioma.trimmed().toUpper() == QLatin1String("E");
}

bool basqueTexts() { return g_euskera; }

} // namespace platform
