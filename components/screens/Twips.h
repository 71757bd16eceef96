#pragma once
// Window geometry is designed in twips; widgets are placed in pixels at
// 96 dpi (15 twips a pixel).

#include <QRect>
#include <cstdint>

namespace screens::twips {

constexpr int kPorPixel = 15;

inline int px(int32_t twips)
{
    return int((twips >= 0 ? twips + kPorPixel / 2 : twips - kPorPixel / 2) / kPorPixel);
}
inline int32_t tw(int pixels)
{
    return int32_t(pixels) * kPorPixel;
}
inline QRect rect(int32_t left, int32_t top, int32_t width, int32_t height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

} // namespace screens::twips
