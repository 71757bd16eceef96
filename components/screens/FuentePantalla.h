#pragma once
// The form font the twip geometry of the screens is designed for: the
// programs' default font (platform::startProgram), so captions fit whatever
// the desktop's font is.

#include "platform/QtUi.h"

#include <QFont>

namespace screens {

inline QFont fuentePantalla()
{
    return platform::formFont();
}

} // namespace screens
