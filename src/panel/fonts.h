#pragma once
#include <QFont>
#include <QString>

// Fonts are asked for, as the panel's layout gives them, by character-cell height and average
// width in pixels. Any readable face will do so long as the rows fit the fixed coordinates:
// the largest pixel size whose cell fits the height, stretched to the width, no antialiasing.
QFont cellFont(int height, int width, const QString& face = QStringLiteral("DejaVu Sans"));

// The same with the smallest cell (8 x 3, a bitmap font's on the original system, unreadable
// drawn as outlines) raised to 11 x 5, which still fits the 15-pixel rows.
QFont panelFont(int height, int width);
