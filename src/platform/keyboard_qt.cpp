#include "platform/keyboard_qt.h"

#include <QGuiApplication>

// The build defines ZT640_HAVE_X11 when it links libX11.
#if defined(ZT640_HAVE_X11) && __has_include(<X11/XKBlib.h>)
#define ZT640_CAPS_FROM_X11 1
#include <X11/XKBlib.h>
#endif

bool QtKeyboard::shiftDown() {
    return QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
}

bool QtKeyboard::ctrlDown() {
    return QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier;
}

bool QtKeyboard::capsLockOn() {
#ifdef ZT640_CAPS_FROM_X11
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) return false;
    unsigned int indicators = 0;
    if (XkbGetIndicatorState(display, XkbUseCoreKbd, &indicators) != Success) return false;
    return indicators & 1u;  // indicator 0 is Caps Lock on every keyboard map in use
#else
    return false;
#endif
}
