#include "panel/draw_context.h"

#include <QFontMetrics>
#include <QVariant>
#include <QWidget>
#include <cstdlib>

#include "core/dframe.h"
#include "panel/colours.h"
#include "panel/text_layouts.h"

namespace {
// The innermost open context of a window is kept on the window itself, so nested drawing
// routines find the painter that already holds the surface.
constexpr const char* kOpenContext = "zt640OpenDrawContext";

QFont aliased(const QFont& f) {
    QFont a(f);
    a.setStyleStrategy(QFont::StyleStrategy(a.styleStrategy() | QFont::NoAntialias));
    return a;
}
}  // namespace

DrawContext::DrawContext(DFrame& frame, Repaint repaint) : frame_(frame), repaint_(repaint) {
    outer_ = static_cast<DrawContext*>(frame_.property(kOpenContext).value<void*>());
    if (outer_) {
        p_ = outer_->p_;
    } else {
        QImage& image = frame_.surface();
        if (image.isNull()) {
            // Not shown yet (a test, a screenshot before the first resize): the panel's size.
            image = QImage(800, 600, QImage::Format_RGB32);
            image.fill(LtGray);
        }
        own_.begin(&image);
        own_.setRenderHint(QPainter::Antialiasing, false);
        own_.setRenderHint(QPainter::TextAntialiasing, false);
        own_.setRenderHint(QPainter::SmoothPixmapTransform, false);
    }
    frame_.setProperty(kOpenContext, QVariant::fromValue(static_cast<void*>(this)));
    font_ = aliased(frame_.tfont[5]);
    pen_ = frame_.tpnDark;
}

DrawContext::~DrawContext() {
    if (outer_) {
        outer_->touched_ |= touched_;
        frame_.setProperty(kOpenContext, QVariant::fromValue(static_cast<void*>(outer_)));
        return;
    }
    own_.end();
    frame_.setProperty(kOpenContext, QVariant());
    if (repaint_ == Repaint::Deferred || touched_.isEmpty()) return;
    if (QWidget* view = frame_.centralWidget()) {
        view->update(touched_);
    } else {
        frame_.update(touched_);
    }
}

void DrawContext::selectFont(const QFont& font) {
    font_ = aliased(font);
}

QRect DrawContext::textCell(int x, int y, const QString& text) {
    p_->setFont(font_);
    if (const TextLayout* t = panelTextLayouts().find(*p_, text)) return QRect(x, y, t->width, t->height);
    const QFontMetrics fm = p_->fontMetrics();
    return QRect(x, y, fm.horizontalAdvance(text), fm.height());
}

void DrawContext::textOut(int x, int y, const QString& text) {
    p_->setFont(font_);
    const TextLayout* t = panelTextLayouts().find(*p_, text);
    const QRect cell = t ? QRect(x, y, t->width, t->height) : textCell(x, y, text);
    if (!transparent_) p_->fillRect(cell, bk_);
    p_->setPen(text_);
    if (t)
        p_->drawStaticText(cell.topLeft(), t->text);
    else
        p_->drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
    // Glyphs may overhang their advance by a pixel or two.
    touch(cell.adjusted(-2, 0, 2, 0));
}

void DrawContext::fillRect(int left, int top, int right, int bottom, const QBrush& brush) {
    if (right <= left || bottom <= top) return;
    const QRect r(left, top, right - left, bottom - top);
    p_->fillRect(r, brush);
    touch(r);
}

void DrawContext::setPixel(int x, int y, const QColor& c) {
    const QRect r(x, y, 1, 1);
    p_->fillRect(r, c);
    touch(r);
}

void DrawContext::lineTo(int x, int y) {
    segment(pos_, QPoint(x, y));
    pos_ = QPoint(x, y);
}

void DrawContext::polyline(std::initializer_list<QPoint> points) {
    const QPoint* prev = nullptr;
    for (const QPoint& pt : points) {
        if (prev) segment(*prev, pt);
        prev = &pt;
    }
}

void DrawContext::segment(QPoint from, QPoint to) {
    const QColor c = pen_.color();
    const int x0 = from.x(), y0 = from.y(), x1 = to.x(), y1 = to.y();
    if (y0 == y1) {
        if (x1 > x0) fillRect(x0, y0, x1, y0 + 1, c);
        if (x1 < x0) fillRect(x1 + 1, y0, x0 + 1, y0 + 1, c);
        return;
    }
    if (x0 == x1) {
        if (y1 > y0) fillRect(x0, y0, x0 + 1, y1, c);
        if (y1 < y0) fillRect(x0, y1 + 1, x0 + 1, y0 + 1, c);
        return;
    }
    // Bresenham, every point but the last.
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy, x = x0, y = y0;
    while (x != x1 || y != y1) {
        setPixel(x, y, c);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void DrawContext::frameRect(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) return;
    const QColor c = pen_.color();
    fillRect(left, top, right, top + 1, c);
    fillRect(left, bottom - 1, right, bottom, c);
    fillRect(left, top, left + 1, bottom, c);
    fillRect(right - 1, top, right, bottom, c);
}

void DrawContext::rectangle(int left, int top, int right, int bottom, const QBrush& brush) {
    fillRect(left + 1, top + 1, right - 1, bottom - 1, brush);
    frameRect(left, top, right, bottom);
}
