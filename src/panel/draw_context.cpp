#include "panel/draw_context.h"

#include <QFontMetrics>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

#include "core/dframe.h"
#include "panel/colours.h"
#include "panel/surface_damage.h"
#include "panel/text_layouts.h"

namespace {
QFont aliased(const QFont& f) {
    QFont a(f);
    a.setStyleStrategy(QFont::StyleStrategy(a.styleStrategy() | QFont::NoAntialias));
    return a;
}
}  // namespace

DrawContext::DrawContext(DFrame& frame, Repaint repaint) : frame_(frame), repaint_(repaint) {
    // The innermost open context of a window is kept on the window itself, so nested drawing
    // routines find the outermost one, which holds the surface.
    outer_ = frame_.openContext;
    if (outer_) {
        root_ = outer_->root_;
    } else {
        QImage& image = frame_.surface();
        if (image.isNull()) {
            // Not shown yet (a test, a screenshot before the first resize): the panel's size.
            image = QImage(800, 600, QImage::Format_RGB32);
            image.fill(LtGray);
        }
    }
    frame_.openContext = this;
    font_ = frame_.tfont[5];
    pen_ = frame_.tpnDark;
}

QPainter& DrawContext::painter() {
    // Made and begun on first use: most redraws of a meter fill rectangles only, which need
    // none.
    std::optional<QPainter>& own = root_->own_;
    if (!own) own.emplace();
    QPainter& p = *own;
    if (!p.isActive()) {
        p.begin(&frame_.surface());
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    }
    return p;
}

bool DrawContext::fillDirect(const QRect& r, const QBrush& brush) {
    QImage& image = frame_.surface();
    const QImage::Format f = image.format();
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied)
        return false;
    if (brush.style() != Qt::SolidPattern || brush.color().alpha() != 255) return false;
    // Whole device pixels per unit only, and never a buffer shared with a copy (writing
    // would detach it from under the painter).
    const qreal ratio = image.devicePixelRatio();
    const int k = static_cast<int>(ratio);
    if (k != ratio || k < 1 || !image.isDetached()) return false;
    const QRect d = QRect(r.x() * k, r.y() * k, r.width() * k, r.height() * k) & image.rect();
    if (d.isEmpty()) return true;
    const quint32 pixel = brush.color().rgb();
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int y = d.top(); y <= d.bottom(); ++y) {
        auto* row = reinterpret_cast<quint32*>(bits + y * stride);
        std::fill(row + d.left(), row + d.right() + 1, pixel);
    }
    return true;
}

DrawContext::~DrawContext() {
    frame_.openContext = outer_;
    if (outer_) {
        outer_->touched_ |= touched_;
        return;
    }
    if (own_ && own_->isActive()) own_->end();
    if (touched_.isEmpty()) return;
    // Routines redraw their whole part whatever changed (a meter on every telemetry byte):
    // the window is asked to show only the pixels that differ from what it shows already,
    // so a redraw that changes nothing costs the window system nothing.
    const QImage& image = frame_.surface();
    const qreal ratio = image.devicePixelRatio();
    const QRect device =
        QRectF(QRectF(touched_).topLeft() * ratio, QRectF(touched_).size() * ratio).toAlignedRect();
    const QRect changed = takeChangedPixels(image, frame_.shownImage, device);
    if (repaint_ == Repaint::Deferred || changed.isEmpty()) return;
    const QRect logical =
        QRectF(QPointF(changed.topLeft()) / ratio, QSizeF(changed.size()) / ratio).toAlignedRect();
    if (QWidget* view = frame_.centralWidget()) {
        view->update(logical);
    } else {
        frame_.update(logical);
    }
}

void DrawContext::selectFont(const QFont& font) {
    font_ = font;
    aliasedFont_.reset();
}

const QFont& DrawContext::textFont() {
    // Made on first use: a redraw that writes no text needs no font of its own.
    if (!aliasedFont_) aliasedFont_ = aliased(font_);
    return *aliasedFont_;
}

QRect DrawContext::textCell(int x, int y, const QString& text) {
    QPainter& p = painter();
    p.setFont(textFont());
    if (const TextLayout* t = panelTextLayouts().find(p, text)) return QRect(x, y, t->width, t->height);
    const QFontMetrics fm = p.fontMetrics();
    return QRect(x, y, fm.horizontalAdvance(text), fm.height());
}

void DrawContext::textOut(int x, int y, const QString& text) {
    QPainter& p = painter();
    p.setFont(textFont());
    const TextLayout* t = panelTextLayouts().find(p, text);
    const QRect cell = t ? QRect(x, y, t->width, t->height) : textCell(x, y, text);
    if (!transparent_ && !fillDirect(cell, bk_)) p.fillRect(cell, bk_);
    p.setPen(text_);
    if (t)
        p.drawStaticText(cell.topLeft(), t->text);
    else
        p.drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
    // Glyphs may overhang their advance by a pixel or two.
    touch(cell.adjusted(-2, 0, 2, 0));
}

void DrawContext::fillRect(int left, int top, int right, int bottom, const QBrush& brush) {
    if (right <= left || bottom <= top) return;
    const QRect r(left, top, right - left, bottom - top);
    if (!fillDirect(r, brush)) painter().fillRect(r, brush);
    touch(r);
}

void DrawContext::setPixel(int x, int y, const QColor& c) {
    const QRect r(x, y, 1, 1);
    if (!fillDirect(r, c)) painter().fillRect(r, c);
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
