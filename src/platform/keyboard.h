#pragma once

class Keyboard {
public:
    virtual ~Keyboard() = default;
    virtual bool shiftDown() = 0;
    virtual bool ctrlDown() = 0;
    virtual bool capsLockOn() = 0;
};
