#pragma once
#include <QFont>
#include <QString>
#include <initializer_list>

// Fonts are asked for, as the panel's layout gives them, by character-cell height and average
// width in pixels. Any readable face will do so long as the rows fit the fixed coordinates:
// the largest pixel size whose cell fits the height, stretched to the width, no antialiasing.
QFont cellFont(int height, int width, const QString& face = QStringLiteral("DejaVu Sans"));

// The same with the smallest cell (8 x 3, a bitmap font's on the original system, unreadable
// drawn as outlines) raised to 11 x 5, which still fits the 15-pixel rows.
QFont panelFont(int height, int width);

// Where a text's room is fixed by the panel's coordinates and the face would overrun it, the
// text is drawn in its font narrowed to the room: the stretch lowered a step at a time, and
// below half width the size. A text that fits keeps the font itself. Kept for reuse, so a
// drawing routine may ask on every draw.
struct TextRoom {
    QString text;
    int room;  // pixels from the text's x
};
QFont fittedFont(const QFont& font, std::initializer_list<TextRoom> texts);
inline QFont fittedFont(const QFont& font, const QString& text, int room) {
    return fittedFont(font, {{text, room}});
}
