#pragma once
// The main window's stored rectangle (its frame, in screen pixels) checked before it is used.
#include <QList>
#include <QRect>

// The smallest frame the panel is restored to: as narrow as the panel without its key legend,
// as tall as the menu bar and the Current Settings block.
constexpr int kMinWindowWidth = 550, kMinWindowHeight = 120;
// The factory rectangle.
constexpr QRect kFactoryWindowRect{5, 35, 635, 410};

// `stored` when it is at least the minimum size and a corner strip of its top edge (where the
// title bar is) lies on one of the screens; otherwise the factory rectangle.
QRect usableWindowRect(QRect stored, const QList<QRect>& screens);
