#include "platform/key_repeat.h"

#include <QGuiApplication>

// The build defines ZT640_HAVE_X11 when it links libX11.
#if defined(ZT640_HAVE_X11) && __has_include(<X11/XKBlib.h>)
#include <X11/XKBlib.h>

void useDetectableKeyRepeat() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) return;
    Bool supported = False;
    XkbSetDetectableAutoRepeat(display, True, &supported);
    XFlush(display);
}
#else
void useDetectableKeyRepeat() {}
#endif
