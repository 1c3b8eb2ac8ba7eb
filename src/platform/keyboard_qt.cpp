#include "platform/keyboard_qt.h"

#include <QAbstractEventDispatcher>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>

// The build defines ZT640_HAVE_X11 when it links libX11.
#if defined(ZT640_HAVE_X11) && __has_include(<X11/XKBlib.h>)
#define ZT640_KEYBOARD_FROM_X11 1
#include <X11/XKBlib.h>
#endif

namespace {
// X's modifier masks.
constexpr unsigned kShiftMask = 1u << 0, kLockMask = 1u << 1, kControlMask = 1u << 2;

// The XKB StateNotify event as it arrives (32 bytes): the event code, the XKB event type
// (StateNotify is 2), the sequence number, the time, the device, then the effective, base,
// latched and locked modifiers.
constexpr int kXkbStateNotify = 2;
constexpr int kOffXkbType = 1, kOffMods = 9, kOffLockedMods = 12;
}  // namespace

QtKeyboard::~QtKeyboard() {
    if (source_ == Source::Server && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool QtKeyboard::followServer() {
    if (source_ != Source::Unknown) return source_ == Source::Server;
    source_ = Source::Events;
#ifdef ZT640_KEYBOARD_FROM_X11
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) return false;
    int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!XkbQueryExtension(display, &opcode, &event, &error, &major, &minor)) return false;
    XkbStateRec state{};
    if (XkbGetState(display, XkbUseCoreKbd, &state) != Success) return false;
    // Qt's own connection already asks for every state notification of the core keyboard.
    xkbEvent_ = event;
    mods_ = state.mods;
    locked_ = state.locked_mods;
    QCoreApplication::instance()->installNativeEventFilter(this);
    source_ = Source::Server;
    return true;
#else
    return false;
#endif
}

bool QtKeyboard::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* bytes = static_cast<const unsigned char*>(message);
    if ((bytes[0] & 0x7f) != xkbEvent_ || bytes[kOffXkbType] != kXkbStateNotify) return false;
    mods_ = bytes[kOffMods];
    const unsigned was = locked_;
    locked_ = bytes[kOffLockedMods];
    if (((was ^ locked_) & kLockMask) && capsLockChanged_)
        QMetaObject::invokeMethod(
            &queue_,
            [this] {
                if (capsLockChanged_) capsLockChanged_();
            },
            Qt::QueuedConnection);
    return false;  // Qt keeps its own keyboard state from it too
}

void QtKeyboard::onCapsLockChange(std::function<void()> changed) {
    capsLockChanged_ = std::move(changed);
    followServer();  // the notifications are followed from now on
}

bool QtKeyboard::shiftDown() {
    if (followServer()) return mods_ & kShiftMask;
    return QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
}

bool QtKeyboard::ctrlDown() {
    if (followServer()) return mods_ & kControlMask;
    return QGuiApplication::keyboardModifiers() & Qt::ControlModifier;
}

bool QtKeyboard::capsLockOn() {
    return followServer() && (locked_ & kLockMask);
}
