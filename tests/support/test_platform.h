#pragma once
#include <map>
#include <string>

#include "platform/platform.h"
#include "support/fake_clock.h"
#include "support/recording_platform.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_serial.h"

// The platform of a test: every service is a double the test can script and read back.
class TestPlatform : public Platform {
public:
    ScriptedSerial radio;
    ScriptedSerial knob;
    SerialDevice* radioDevice = &radio;  // a test may put another line in its place
    Clock* clockImpl = &clk;             // and another clock
    std::map<int, std::string> devices;  // port numbers pointed at other devices
    FakeClock clk;
    ScriptedDialogs dlg;
    RecordingSound snd;
    MemoryPrinter prn;
    RecordingDesktop desk;
    SettableKeyboard kbd;

    TestPlatform() { knob.onFrame = ScriptedSerial::silent(); }
    SerialDevice& radioPort() override { return *radioDevice; }
    SerialDevice& knobPort() override { return knob; }
    Clock& clock() override { return *clockImpl; }
    Dialogs& dialogs() override { return dlg; }
    Sound& sound() override { return snd; }
    Printer& printer() override { return prn; }
    Desktop& desktop() override { return desk; }
    Keyboard& keyboard() override { return kbd; }
    std::string devicePath(int port, int type) override {
        if (const auto it = devices.find(port); it != devices.end()) return it->second;
        return (type == 2 ? "/dev/ttyUSB" : "/dev/ttyS") + std::to_string(port - 1);
    }
};
