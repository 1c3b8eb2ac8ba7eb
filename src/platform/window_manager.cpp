#include "platform/window_manager.h"

#include <QGuiApplication>

// The build defines ZT640_HAVE_X11 when it links libX11.
#if defined(ZT640_HAVE_X11) && __has_include(<X11/Xlib.h>)
#include <X11/Xatom.h>
#include <X11/Xlib.h>

bool windowManagerRunning() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) return false;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const int r = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                     &type, &format, &items, &after, &data);
    const bool running = r == Success && type == XA_WINDOW && items == 1;
    if (data) XFree(data);
    return running;
}
#else
bool windowManagerRunning() {
    return false;
}
#endif
