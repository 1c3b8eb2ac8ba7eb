#include "panel/fonts.h"

#include <QFontMetrics>
#include <algorithm>

QFont cellFont(int height, int width, const QString& face) {
    QFont f(face);
    f.setWeight(QFont::Normal);
    f.setItalic(false);
    f.setUnderline(false);
    f.setStrikeOut(false);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setStyleStrategy(QFont::NoAntialias);
    int px = height;
    for (; px > 4; --px) {
        f.setPixelSize(px);
        if (QFontMetrics(f).height() <= height) break;
    }
    f.setPixelSize(px);
    if (const int avg = QFontMetrics(f).averageCharWidth(); avg > 0)
        f.setStretch(std::clamp(100 * width / avg, 50, 200));
    return f;
}

QFont panelFont(int height, int width) { return cellFont(std::max(height, 11), std::max(width, 5)); }
