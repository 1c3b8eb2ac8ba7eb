#pragma once
// The simpler doubles: they record what the panel asked for.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/sound.h"

class RecordingSound : public Sound {
public:
    std::vector<std::string> played;
    bool canPlay = true;
    bool play(const std::string& file) override {
        played.push_back(file);
        return canPlay;
    }
};

class MemoryPrinter : public Printer {
public:
    std::map<int, std::string> printed;  // port -> everything printed on it
    bool available = true;
    std::unique_ptr<PrintSink> open(int port) override;
};

class RecordingDesktop : public Desktop {
public:
    std::vector<std::string> running;  // captions of the other programs that exist
    std::vector<std::pair<std::string, int>> commands, keys;
    std::vector<std::string> focused, started;
    std::string registered;
    std::function<void(int)> onCommand, onKey;

    bool exists(const std::string& c) override;
    bool sendCommand(const std::string& c, int id) override;
    bool sendKey(const std::string& c, int key) override;
    bool giveFocus(const std::string& c) override;
    bool registerCaption(const std::string& c, std::function<void(int)> cmd,
                         std::function<void(int)> key) override;
    void unregisterCaption() override { registered.clear(); }
    bool startProgram(const std::string& path) override {
        started.push_back(path);
        return true;
    }
};

class SettableKeyboard : public Keyboard {
public:
    bool shift = false, ctrl = false, caps = false;
    bool shiftDown() override { return shift; }
    bool ctrlDown() override { return ctrl; }
    bool capsLockOn() override { return caps; }
};
