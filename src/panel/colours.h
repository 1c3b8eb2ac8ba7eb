#pragma once
// The ten colours of the panel, by the names the drawing routines use.
#include <QColor>

inline const QColor Black{0, 0, 0};
inline const QColor LtGray{192, 192, 192};
inline const QColor Gray{128, 128, 128};
inline const QColor LtRed{255, 0, 0};
inline const QColor LtGreen{0, 255, 0};
inline const QColor LtYellow{255, 255, 0};
inline const QColor LtBlue{0, 0, 255};
inline const QColor LtMagenta{255, 0, 255};
inline const QColor LtCyan{0, 255, 255};
inline const QColor White{255, 255, 255};

// The main window's brushes, DFrame::tbr, by their colours.
namespace brush {
constexpr int LtGray = 0;
constexpr int LtRed = 1;
constexpr int LtBlue = 2;
constexpr int LtMagenta = 3;  // a slide bar's knob at rest
constexpr int Moving = 4;     // the knob while it moves: blue as LtBlue
constexpr int Black = 5;
constexpr int LtGreen = 6;
constexpr int Count = 7;
}  // namespace brush
