#pragma once
#include <map>
#include <string>

#include "platform/clock_system.h"
#include "platform/desktop_local.h"
#include "platform/dialogs_qt.h"
#include "platform/keyboard_qt.h"
#include "platform/platform.h"
#include "platform/printer_lp.h"
#include "platform/serial_by_name.h"
#include "platform/sound_qt.h"

// The operating system as the program sees it: POSIX or network serial lines, the system clock, Qt
// dialogs and sound, lp, local sockets for the other programs, and the X11 keyboard state.
class QtPlatform : public Platform {
public:
    // Reads the port map of `portsFile` (relative to the working directory) once, here.
    explicit QtPlatform(const std::string& portsFile = "ZT640.PORTS");

    NamedSerialDevice& radioPort() override { return radio_; }
    NamedSerialDevice& knobPort() override { return knob_; }
    SystemClock& clock() override { return clock_; }
    QtDialogs& dialogs() override { return dialogs_; }
    QtSound& sound() override { return sound_; }
    LpPrinter& printer() override { return printer_; }
    LocalDesktop& desktop() override { return desktop_; }
    QtKeyboard& keyboard() override { return keyboard_; }
    std::string devicePath(int port, int type) override;

    // Points a port number at another device, whatever its type: the simulator's
    // pseudo-terminal under --simulate. Wins over the ports file.
    void overridePort(int port, std::string path);

private:
    std::map<int, std::string> ports_;
    NamedSerialDevice radio_;
    NamedSerialDevice knob_;
    SystemClock clock_;
    QtDialogs dialogs_;
    QtSound sound_;
    LpPrinter printer_;
    LocalDesktop desktop_;
    QtKeyboard keyboard_;
};
