#include "panel/draw_context.h"

#include <QWidget>

#include "core/dframe.h"
#include "panel/colours.h"
#include "panel/surface_damage.h"

// The window's surface, made at the panel's size when it is not shown yet (a test, a
// screenshot before the first resize).
QImage& DrawContext::preparedSurface(DFrame& frame) {
    QImage& image = frame.surface();
    if (!frame.openContext && image.isNull()) {
        image = QImage(800, 600, QImage::Format_RGB32);
        image.fill(LtGray);
    }
    return image;
}

// The innermost open context of a window is kept on the window itself, so nested drawing
// routines find the outermost one, which holds the surface's painter.
DrawContext::DrawContext(DFrame& frame, Repaint repaint)
    : SurfacePainter(preparedSurface(frame), frame.openContext),
      frame_(frame),
      outer_(frame.openContext),
      repaint_(repaint) {
    frame_.openContext = this;
    if (!outer_) keyAtOpen_ = image().cacheKey();
    selectFont(frame_.tfont[5]);
    selectPen(frame_.tpnDark);
}

DrawContext::~DrawContext() {
    frame_.openContext = outer_;
    if (outer_) {
        outer_->touch(touched());
        if (recorded_) recorded_->forget();
        return;
    }
    end();
    const QRect touched = this->touched();
    const qint64 key = frame_.surface().cacheKey();
    for (DrawnArea* area : frame_.drawnAreas()) area->drawnOver(touched, keyAtOpen_, key);
    if (recorded_) recorded_->drawn(touched, key);
    if (touched.isEmpty()) return;
    // Routines redraw their whole part whatever changed (a meter on every telemetry byte):
    // the window is asked to show only the pixels that differ from what it shows already,
    // so a redraw that changes nothing costs the window system nothing.
    const QImage& image = frame_.surface();
    const qreal ratio = image.devicePixelRatio();
    const QRect device =
        QRectF(QRectF(touched).topLeft() * ratio, QRectF(touched).size() * ratio).toAlignedRect();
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
