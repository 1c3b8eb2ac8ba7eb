// The client area's keyboard and focus, handed to the main window's handlers as virtual-key
// codes. A held key is a run of key-downs and one key-up (platform/key_repeat.h); a release
// that Qt still marks as a repeat is dropped.
#include <QFocusEvent>
#include <QKeyEvent>

#include "core/dframe.h"
#include "core/panel_view.h"
#include "core/rules/qt_key_codes.h"

namespace {
unsigned translate(const QKeyEvent* event) {
    return virtualKey(static_cast<Qt::Key>(event->key()), event->modifiers(), event->text());
}
}  // namespace

void PanelView::keyPressEvent(QKeyEvent* event) {
    if (systemKey(static_cast<Qt::Key>(event->key()), event->modifiers())) return;
    const unsigned vk = translate(event);
    if (vk == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    frame_.EvKeyDown(vk, 1, 0);
    frame_.releaseMouseCaptureIfNoDrag();  // Esc ends a drag
}

void PanelView::keyReleaseEvent(QKeyEvent* event) {
    // Every real release is delivered, Alt held or not: no key-down is left without its key-up.
    if (event->isAutoRepeat()) return;
    const unsigned vk = translate(event);
    if (vk == 0) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    frame_.EvKeyUp(vk, 1, 0);
    frame_.releaseMouseCaptureIfNoDrag();
}

// The view's pixels do not depend on the focus: the base class's handlers, which only repaint the
// whole view, are left out, so a focus change costs no repaint.
void PanelView::focusInEvent(QFocusEvent*) {
    frame_.EvSetFocus();
}

void PanelView::focusOutEvent(QFocusEvent*) {
    frame_.EvKillFocus();
    frame_.releaseMouseCaptureIfNoDrag();
}
