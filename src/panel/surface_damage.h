#pragma once
// Which pixels of the panel's surface differ from what the window was last asked to show.
#include <QImage>
#include <QRect>

// Compares `surface` with `shown` inside `area` (device pixels), copies the differing pixels
// into `shown` and returns their bounding rectangle, empty when nothing changed. A `shown`
// image of another size or format is taken to differ everywhere and becomes a copy of
// `surface`.
QRect takeChangedPixels(const QImage& surface, QImage& shown, const QRect& area);
