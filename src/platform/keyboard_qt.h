#pragma once
#include <QAbstractNativeEventFilter>
#include <QObject>

#include "platform/keyboard.h"

// Shift, Ctrl and Caps Lock as the keyboard has them right now, whichever window has the
// focus and whoever toggled Caps Lock. Under X11 the state is read from the server once, on
// first use, and then kept from the keyboard's state notifications (XKB), which the server
// sends to every client on each change: asking costs no request. On other platforms
// (offscreen, Wayland) Shift and Ctrl are those of the last input event and Caps Lock reads as
// off, since guessing it from key presses goes wrong whenever it was toggled elsewhere.
class QtKeyboard : public Keyboard, private QAbstractNativeEventFilter {
public:
    QtKeyboard() = default;
    ~QtKeyboard() override;
    QtKeyboard(const QtKeyboard&) = delete;
    QtKeyboard& operator=(const QtKeyboard&) = delete;

    bool shiftDown() override;
    bool ctrlDown() override;
    bool capsLockOn() override;
    void onCapsLockChange(std::function<void()> changed) override;

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    bool followServer();  // true while the state comes from the X server

    enum class Source { Unknown, Server, Events } source_ = Source::Unknown;
    int xkbEvent_ = -1;    // the XKB extension's event code
    unsigned mods_ = 0;    // the effective modifiers, X's masks
    unsigned locked_ = 0;  // the locked modifiers
    std::function<void()> capsLockChanged_;
    QObject queue_;  // the change is run from the event loop, never after the keyboard is gone
};
