#pragma once
#include <QImage>
#include <QRect>

// Where a routine last drew on an image, for as long as nothing else has been drawn over it.
// Each outermost drawing context tells every such area what it touched, with the image's key
// before and after (panel/draw_context.cpp): an area it touched falls, the others take the new
// key. Anything else that writes to the image, or a new image, moves the key past the one an
// area holds, and it falls too. A routine about to draw over its own drawing again, with what
// leaves every pixel as it is, sees its area still standing and leaves the drawing out. The
// routine's context records the area (DrawContext::recordIn).
class DrawnArea {
public:
    bool standing(const QImage& image) const { return standing_ && key_ == image.cacheKey(); }
    void drawn(const QRect& area, qint64 key) {
        area_ = area;
        key_ = key;
        standing_ = !area.isEmpty();
    }
    void drawnOver(const QRect& area, qint64 keyBefore, qint64 keyAfter) {
        if (!standing_) return;
        if (key_ != keyBefore || area.intersects(area_))
            standing_ = false;
        else
            key_ = keyAfter;
    }
    void forget() { standing_ = false; }

private:
    QRect area_;
    qint64 key_ = 0;
    bool standing_ = false;
};
