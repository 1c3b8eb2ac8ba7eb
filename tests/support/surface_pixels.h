#pragma once
// Reading the panel surface at logical coordinates, whatever its device-pixel ratio.
#include <QColor>
#include <QImage>
#include <QRect>
#include <initializer_list>

inline QColor pixelAt(const QImage& img, int x, int y) {
    const qreal r = img.devicePixelRatio();
    return img.pixelColor(static_cast<int>(x * r), static_cast<int>(y * r));
}

// How many logical pixels of `area` (left/top inside, right/bottom outside) have colour c.
inline int countOf(const QImage& img, const QRect& area, const QColor& c) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (pixelAt(img, x, y) == c) ++n;
    return n;
}

// True when every pixel of `area` has one of the colours.
inline bool onlyColours(const QImage& img, const QRect& area, std::initializer_list<QColor> colours) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            bool known = false;
            for (const QColor& c : colours) known = known || pixelAt(img, x, y) == c;
            if (!known) return false;
        }
    return true;
}

// The rectangle (left, top)-(right, bottom) with right and bottom outside.
inline QRect area(int left, int top, int right, int bottom) {
    return QRect(left, top, right - left, bottom - top);
}
