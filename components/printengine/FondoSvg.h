#pragma once
// Drawing a page background authored as SVG, the same on the printer and on
// the template PDFs the build makes from it. Qt Svg turns texts into
// outlines on a PDF page (every glyph a path: a megabyte a page, nothing a
// reader can search), so the background's <text> elements are drawn here
// as text and Qt Svg draws everything else. Only plain texts qualify: x, y,
// font-size, font-weight, font-family, text-anchor and fill, no transform,
// no nested element.

#include <QPainter>
#include <QRectF>
#include <QString>

namespace printengine {

// Draws the background file into the target rectangle (its viewBox
// stretched to it). False, with the reason, when the file is not readable
// or holds a text this routine cannot draw as text; nothing is drawn then.
bool booDibujarFondoSvg(QPainter& pintor, const QString& ruta, const QRectF& destino, QString* error = nullptr);

} // namespace printengine
