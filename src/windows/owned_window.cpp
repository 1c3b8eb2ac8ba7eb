#include "windows/owned_window.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {
class PositionKeeper : public QObject {
public:
    PositionKeeper(QWidget& window, int& x, int& y) : QObject(&window), window_(window), x_(x), y_(y) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type t = event->type();
        if (watched == &window_ && window_.isVisible() && (t == QEvent::Move || t == QEvent::Close)) {
            const QPoint at = window_.frameGeometry().topLeft();
            x_ = at.x();
            y_ = at.y();
        }
        return false;
    }

private:
    QWidget& window_;
    int& x_;
    int& y_;
};
}  // namespace

void showOwnedBy(QWidget& window, QWidget& owner, int& x, int& y) {
    // Qt names an owner to the window manager only for the transient window types: the window
    // becomes a (modeless) dialog, with the title bar and buttons it asked for.
    window.setWindowFlags((window.windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    window.winId();
    owner.window()->winId();
    if (QWindow* handle = window.windowHandle()) handle->setTransientParent(owner.window()->windowHandle());
    window.installEventFilter(new PositionKeeper(window, x, y));
    window.show();
}
