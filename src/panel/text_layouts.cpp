#include "panel/text_layouts.h"

#include <QFontMetrics>

namespace {
// Changing texts (frequencies, meter readings) would otherwise grow the store without bound.
constexpr qsizetype kMaxTextsPerFont = 4096;
constexpr std::size_t kMaxFonts = 64;

bool singleLine(const QString& text) {
    for (const QChar c : text)
        if (c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            return false;
    return true;
}
}  // namespace

const TextLayout* TextLayouts::find(QPainter& p, const QString& text) {
    if (!singleLine(text)) return nullptr;
    const QFont& font = p.font();
    FontTexts* entry = nullptr;
    for (FontTexts& f : fonts)
        if (f.font == font) {
            entry = &f;
            break;
        }
    if (!entry) {
        if (fonts.size() >= kMaxFonts) fonts.clear();
        fonts.push_back({font, p.fontMetrics().height(), {}});
        entry = &fonts.back();
    }
    if (const auto it = entry->texts.constFind(text); it != entry->texts.constEnd()) return &it.value();
    if (entry->texts.size() >= kMaxTextsPerFont) entry->texts.clear();
    TextLayout layout;
    layout.text = QStaticText(text);
    layout.text.setTextFormat(Qt::PlainText);
    layout.text.prepare(p.transform(), font);
    layout.width = p.fontMetrics().horizontalAdvance(text);
    layout.height = entry->height;
    return &entry->texts.insert(text, layout).value();
}

TextLayouts& panelTextLayouts() {
    thread_local TextLayouts layouts;
    return layouts;
}
