#include "panel/fonts.h"

#include <QFontMetrics>
#include <QHash>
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

QFont panelFont(int height, int width) {
    return cellFont(std::max(height, 11), std::max(width, 5));
}

namespace {
bool fits(const QFont& f, std::initializer_list<TextRoom> texts) {
    const QFontMetrics fm(f);
    for (const TextRoom& t : texts)
        if (fm.horizontalAdvance(t.text) > t.room) return false;
    return true;
}
}  // namespace

QFont fittedFont(const QFont& font, std::initializer_list<TextRoom> texts) {
    thread_local QHash<QString, QFont> fitted;
    QString key = font.key();
    for (const TextRoom& t : texts)
        key += QLatin1Char('\x1f') + t.text + QLatin1Char('\x1e') + QString::number(t.room);
    if (const auto it = fitted.constFind(key); it != fitted.constEnd()) return it.value();
    if (fitted.size() > 256) fitted.clear();  // the panel asks for a handful; this only bounds it

    QFont f = font;
    if (!fits(f, texts)) {
        int stretch = f.stretch() > 0 ? f.stretch() : 100;
        while (stretch > 40 && !fits(f, texts)) f.setStretch(--stretch);
        for (int px = f.pixelSize(); px > 5 && !fits(f, texts);) f.setPixelSize(--px);
    }
    return fitted.insert(key, f).value();
}
