#pragma once
#include "platform/keyboard.h"

// Shift and Ctrl as the windowing system reports them right now. Caps Lock is the keyboard's
// indicator state under X11; on other platforms (offscreen, Wayland) it reads as off, since
// guessing it from key presses goes wrong whenever it was toggled outside our window.
class QtKeyboard : public Keyboard {
public:
    bool shiftDown() override;
    bool ctrlDown() override;
    bool capsLockOn() override;
};
