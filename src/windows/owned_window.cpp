#include "windows/owned_window.h"

#include <QWidget>
#include <QWindow>

void showOwnedBy(QWidget& window, QWidget& owner) {
    // Qt names an owner to the window manager only for the transient window types: the window
    // becomes a (modeless) dialog, with the title bar and buttons it asked for.
    window.setWindowFlags((window.windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    window.winId();
    owner.window()->winId();
    if (QWindow* handle = window.windowHandle()) handle->setTransientParent(owner.window()->windowHandle());
    window.show();
}
