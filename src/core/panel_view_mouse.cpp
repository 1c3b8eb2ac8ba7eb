// The client area's mouse, handed to the main window's handlers in panel coordinates. Only the
// left button works the panel; a double click arrives as a second press.
#include <QMouseEvent>

#include "core/dframe.h"
#include "core/panel_view.h"

namespace {
// The key and button state as the handlers know it: 1 left button, 4 Shift, 8 Ctrl.
unsigned modKeys(const QMouseEvent* event) {
    unsigned k = 0;
    if (event->buttons() & Qt::LeftButton) k |= 1;
    if (event->modifiers() & Qt::ShiftModifier) k |= 4;
    if (event->modifiers() & Qt::ControlModifier) k |= 8;
    return k;
}

QPoint at(const QMouseEvent* event) {
    return event->position().toPoint();
}
}  // namespace

void PanelView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    frame_.EvLButtonDown(modKeys(event), at(event));
    frame_.releaseMouseCaptureIfNoDrag();
}

void PanelView::mouseMoveEvent(QMouseEvent* event) {
    frame_.EvMouseMove(modKeys(event), at(event));
    frame_.releaseMouseCaptureIfNoDrag();
}

void PanelView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    frame_.EvLButtonUp(modKeys(event), at(event));
    frame_.releaseMouseCaptureIfNoDrag();
}

void PanelView::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    frame_.forever = 0;
}
