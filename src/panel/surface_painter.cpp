#include "panel/surface_painter.h"

#include <QFontMetrics>
#include <algorithm>
#include <cstdlib>

#include "panel/text_layouts.h"

SurfacePainter::SurfacePainter(QImage& image, SurfacePainter* outer) : image_(image) {
    if (outer) root_ = outer->root_;
}

SurfacePainter::~SurfacePainter() {
    end();
}

void SurfacePainter::end() {
    if (own_ && own_->isActive()) own_->end();
}

QPainter& SurfacePainter::painter() {
    // Made and begun on first use: most redraws of a meter fill rectangles only, which need
    // none.
    std::optional<QPainter>& own = root_->own_;
    if (!own) own.emplace();
    QPainter& p = *own;
    if (!p.isActive()) {
        p.begin(&image_);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    }
    return p;
}

bool SurfacePainter::fillDirect(const QRect& r, const QBrush& brush) {
    const QImage::Format f = image_.format();
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied)
        return false;
    if (brush.style() != Qt::SolidPattern || brush.color().alpha() != 255) return false;
    // Whole device pixels per unit only, and never a buffer shared with a copy (writing
    // would detach it from under the painter).
    const qreal ratio = image_.devicePixelRatio();
    const int k = static_cast<int>(ratio);
    if (k != ratio || k < 1 || !image_.isDetached()) return false;
    const QRect d = QRect(r.x() * k, r.y() * k, r.width() * k, r.height() * k) & image_.rect();
    if (d.isEmpty()) return true;
    const quint32 pixel = brush.color().rgb();
    uchar* bits = image_.bits();
    const qsizetype stride = image_.bytesPerLine();
    for (int y = d.top(); y <= d.bottom(); ++y) {
        auto* row = reinterpret_cast<quint32*>(bits + y * stride);
        std::fill(row + d.left(), row + d.right() + 1, pixel);
    }
    return true;
}

void SurfacePainter::selectFont(const QFont& font) {
    font_ = font;
    aliasedFont_.reset();
}

const QFont& SurfacePainter::font() const {
    if (!font_) font_.emplace();
    return *font_;
}

const QFont& SurfacePainter::textFont() {
    // Made on first use: a redraw that writes no text needs no font of its own.
    if (!aliasedFont_) {
        aliasedFont_ = font();
        aliasedFont_->setStyleStrategy(
            QFont::StyleStrategy(aliasedFont_->styleStrategy() | QFont::NoAntialias));
    }
    return *aliasedFont_;
}

QRect SurfacePainter::textCell(int x, int y, const QString& text) {
    QPainter& p = painter();
    p.setFont(textFont());
    if (const TextLayout* t = panelTextLayouts().find(p, text)) return QRect(x, y, t->width, t->height);
    const QFontMetrics fm = p.fontMetrics();
    return QRect(x, y, fm.horizontalAdvance(text), fm.height());
}

void SurfacePainter::textOut(int x, int y, const QString& text) {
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

void SurfacePainter::fillRect(int left, int top, int right, int bottom, const QBrush& brush) {
    if (right <= left || bottom <= top) return;
    const QRect r(left, top, right - left, bottom - top);
    if (!fillDirect(r, brush)) painter().fillRect(r, brush);
    touch(r);
}

void SurfacePainter::setPixel(int x, int y, const QColor& c) {
    const QRect r(x, y, 1, 1);
    if (!fillDirect(r, c)) painter().fillRect(r, c);
    touch(r);
}

void SurfacePainter::lineTo(int x, int y) {
    segment(pos_, QPoint(x, y));
    pos_ = QPoint(x, y);
}

void SurfacePainter::polyline(std::initializer_list<QPoint> points) {
    const QPoint* prev = nullptr;
    for (const QPoint& pt : points) {
        if (prev) segment(*prev, pt);
        prev = &pt;
    }
}

void SurfacePainter::polyline(const std::vector<QPoint>& points) {
    for (std::size_t i = 1; i < points.size(); ++i) segment(points[i - 1], points[i]);
}

void SurfacePainter::segment(QPoint from, QPoint to) {
    const QColor c = penColor_;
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
    // Bresenham, every point but the last. Neighbouring points in a row or a column are
    // filled as one rectangle: a fill per pixel was most of a steep trace's redraw.
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy, x = x0, y = y0;
    QRect run;
    const auto flush = [&] {
        if (!run.isNull()) fillRect(run.left(), run.top(), run.right() + 1, run.bottom() + 1, c);
    };
    while (x != x1 || y != y1) {
        const QRect pixel(x, y, 1, 1);
        const QRect joined = run | pixel;
        if (!run.isNull() && (joined.width() == 1 || joined.height() == 1) &&
            joined.width() * joined.height() == run.width() * run.height() + 1) {
            run = joined;
        } else {
            flush();
            run = pixel;
        }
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
    flush();
}

void SurfacePainter::frameRect(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) return;
    const QColor c = penColor_;
    fillRect(left, top, right, top + 1, c);
    fillRect(left, bottom - 1, right, bottom, c);
    fillRect(left, top, left + 1, bottom, c);
    fillRect(right - 1, top, right, bottom, c);
}

void SurfacePainter::rectangle(int left, int top, int right, int bottom, const QBrush& brush) {
    fillRect(left + 1, top + 1, right - 1, bottom - 1, brush);
    frameRect(left, top, right, bottom);
}
