#pragma once
// Laid-out texts, kept for reuse: shaping a text again for every draw cost the panel most of
// its drawing time (the frequency displays redraw their digits on every tuning step). A text
// is kept with its advance width and its font's line height; single-line texts only.
#include <QFont>
#include <QHash>
#include <QPainter>
#include <QStaticText>
#include <QString>
#include <vector>

struct TextLayout {
    QStaticText text;
    int width = 0;   // horizontal advance
    int height = 0;  // the font's line height
};

class TextLayouts {
public:
    // The layout of `text` in the painter's current font; nothing for a text that spans lines
    // or holds tabs (the caller draws those the general way).
    const TextLayout* find(QPainter& p, const QString& text);

private:
    struct FontTexts {
        QFont font;
        int height = 0;
        QHash<QString, TextLayout> texts;
    };
    std::vector<FontTexts> fonts;
};

// The layouts the panel's drawing shares (the UI thread's).
TextLayouts& panelTextLayouts();
