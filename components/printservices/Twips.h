#pragma once
// The windows of this library are laid out in twips, 15 to a pixel.

#include <QRect>

namespace printservices {

constexpr int px(int twips)
{
    return twips / 15;
}

inline QRect rectTwips(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

} // namespace printservices
