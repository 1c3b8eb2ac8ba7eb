// Runs QtKeyboard on a real X display for the keyboard's X-level test. For each line "state"
// on standard input it handles the pending events, asks each key 20 times and prints
// "shift ctrl caps requests": the three states (0 or 1) and how many X requests the 60
// questions sent, counted by the connection's request sequence numbers.
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdio>
#include <iostream>
#include <string>

#include "platform/keyboard_qt.h"

namespace {
unsigned sequenceMark(xcb_connection_t* c) {
    const xcb_get_input_focus_cookie_t cookie = xcb_get_input_focus(c);
    xcb_discard_reply(c, cookie.sequence);
    return cookie.sequence;
}
}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return 2;
    xcb_connection_t* c = x11->connection();
    QtKeyboard keyboard;
    for (std::string line; std::getline(std::cin, line);) {
        if (line != "state") continue;
        QCoreApplication::processEvents();
        keyboard.capsLockOn();  // the one reading on first use is not counted
        const unsigned before = sequenceMark(c);
        bool shift = false, ctrl = false, caps = false;
        for (int i = 0; i < 20; ++i) {
            shift = keyboard.shiftDown();
            ctrl = keyboard.ctrlDown();
            caps = keyboard.capsLockOn();
        }
        const unsigned requests = sequenceMark(c) - before - 1;
        std::printf("%d %d %d %u\n", shift, ctrl, caps, requests);
        std::fflush(stdout);
    }
    return 0;
}
