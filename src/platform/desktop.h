#pragma once
#include <functional>
#include <string>

// Other programs' windows: another copy of the panel, the companion dialer, the logbook
// program. Each is known by its caption.
class Desktop {
public:
    virtual ~Desktop() = default;
    virtual bool exists(const std::string& caption) = 0;
    virtual bool sendCommand(const std::string& caption, int commandId) = 0;
    virtual bool sendKey(const std::string& caption, int virtualKey) = 0;
    virtual bool giveFocus(const std::string& caption) = 0;
    // Registers our own caption so that others find us; messages sent to it arrive through
    // the handlers. False when another program already holds the caption.
    virtual bool registerCaption(const std::string& caption, std::function<void(int command)> onCommand,
                                 std::function<void(int key)> onKey) = 0;
    virtual void unregisterCaption() = 0;
    // Starts a program from a path; false when it cannot be started.
    virtual bool startProgram(const std::string& path) = 0;
};
