#pragma once
// The form font the twip geometry of the screens is designed for (8.25-point
// sans serif, drawn in the metric-compatible Liberation Sans): the
// program's default font, so captions fit whatever the desktop's font is.

#include <QFont>

namespace screens {

inline QFont fuentePantalla()
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(8.25);
    return f;
}

} // namespace screens
