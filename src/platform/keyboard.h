#pragma once
#include <functional>

class Keyboard {
public:
    virtual ~Keyboard() = default;
    virtual bool shiftDown() = 0;
    virtual bool ctrlDown() = 0;
    virtual bool capsLockOn() = 0;
    // `changed` runs, from the event loop, each time Caps Lock is switched on or off, whichever
    // window had the focus and whichever key event carried it; an empty function stops it.
    virtual void onCapsLockChange(std::function<void()> changed) { (void)changed; }
};
