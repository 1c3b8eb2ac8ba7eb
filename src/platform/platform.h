#pragma once
#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/serial_device.h"
#include "platform/sound.h"

// Everything the panel needs of the operating system, handed to the main window at
// construction. The program uses the Qt/POSIX implementation; tests use doubles.
class Platform {
public:
    virtual ~Platform() = default;
    virtual SerialDevice& radioPort() = 0;
    virtual SerialDevice& knobPort() = 0;
    virtual Clock& clock() = 0;
    virtual Dialogs& dialogs() = 0;
    virtual Sound& sound() = 0;
    virtual Printer& printer() = 0;
    virtual Desktop& desktop() = 0;
    virtual Keyboard& keyboard() = 0;
    // The device a port number of a type stands for (1 serial, 2 USB adapter).
    virtual std::string devicePath(int port, int type) = 0;
};
