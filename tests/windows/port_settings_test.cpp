#include "windows/port_settings.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dialog_port_settings.h"
#include "support/panel_fixture.h"

namespace {
template <std::size_t N>
void put(char (&field)[N], const char* text) {
    std::memset(field, 0, N);
    std::memcpy(field, text, std::min(std::strlen(text), N - 1));
}

TComPortStruct record(int os, const char* radio, const char* knob) {
    TComPortStruct r;
    r.op_sys1 = os == 1;
    r.op_sys2 = os == 2;
    r.op_sys3 = os == 3;
    put(r.com_port, radio);
    put(r.knob_port, knob);
    r.com_type1 = r.knob_type1 = 1;
    return r;
}

// A radio line that notes what happens to it, and whether the telemetry tick ran meanwhile.
class WatchedLine : public ScriptedSerial {
public:
    const DFrame* frame = nullptr;
    std::vector<std::string> events;
    bool tickRan = false;

    bool open(const std::string& dev, int rx, int tx) override {
        note("open " + dev);
        return ScriptedSerial::open(dev, rx, tx);
    }
    void close() override {
        note("close");
        ScriptedSerial::close();
    }

private:
    void note(const std::string& what) {
        events.push_back(what);
        if (frame && frame->timerRunning(timer_id::Telemetry)) tickRan = true;
    }
};

class PortDialog : public PanelFixture {
protected:
    WatchedLine line;

    // The panel running on serial radio port 1, its telemetry tick on.
    DFrame& running() {
        DFrame& d = panel();
        pf.radioDevice = &line;
        connected();
        d.SetTimer(timer_id::Telemetry, 50);
        line.frame = &d;
        line.events.clear();
        return d;
    }

    void answer(std::function<void(TComPortStruct&)> edit) {
        pf.dlg.portSettingsAnswers.push_back([edit](TComPortStruct& r) {
            edit(r);
            return true;
        });
    }
    static void set(TComPortStruct& r, int os, const char* radio, int radioType, const char* knob,
                    int knobType) {
        r.op_sys1 = os == 1;
        r.op_sys2 = os == 2;
        r.op_sys3 = os == 3;
        put(r.com_port, radio);
        r.com_type1 = radioType == 1;
        r.com_type2 = radioType == 2;
        put(r.knob_port, knob);
        r.knob_type1 = knobType == 1;
        r.knob_type2 = knobType == 2;
    }
};
}  // namespace

TEST(PortDialogRules, FillsTheButtonsAndNumbersFromTheSettings) {
    const struct {
        PortChoice c;
        int os1, os2, os3;
        const char *radio, *knob;
        int radioUsb, knobUsb;
    } cases[] = {
        {{1, 3, 1, 0, 1}, 1, 0, 0, "3", "0", 0, 0},
        {{2, 5, 2, 2, 1}, 0, 1, 0, "5", "2", 1, 0},
        {{3, 127, 1, 12, 2}, 0, 0, 1, "127", "12", 0, 1},
        {{0, 0, 0, 0, 7}, 0, 1, 0, "0", "0", 0, 0},  // stray values: Win 95/98 and serial
    };
    for (const auto& c : cases) {
        const TComPortStruct r = portRecord(c.c);
        EXPECT_EQ(r.op_sys1, c.os1) << c.c.win_os;
        EXPECT_EQ(r.op_sys2, c.os2) << c.c.win_os;
        EXPECT_EQ(r.op_sys3, c.os3) << c.c.win_os;
        EXPECT_STREQ(r.com_port, c.radio);
        EXPECT_STREQ(r.knob_port, c.knob);
        EXPECT_EQ(r.com_type2, c.radioUsb);
        EXPECT_EQ(r.com_type1, 1 - c.radioUsb);
        EXPECT_EQ(r.knob_type2, c.knobUsb);
        EXPECT_EQ(r.knob_type1, 1 - c.knobUsb);

        const PortChoice back = portChoice(r);
        EXPECT_EQ(back.win_os, c.os1 ? 1 : c.os3 ? 3 : 2);
        EXPECT_EQ(back.com_port, c.c.com_port);
        EXPECT_EQ(back.knob_port, c.c.knob_port);
        EXPECT_EQ(back.com_port_type, c.radioUsb ? 2 : 1);
        EXPECT_EQ(back.knob_port_type, c.knobUsb ? 2 : 1);
    }
}

TEST(PortDialogRules, EmptiesTheFieldsThatBreakARule) {
    const struct {
        int os;
        const char *radio, *knob;
        bool radioEmptied, knobEmptied;
    } cases[] = {
        {1, "5", "0", true, false},    {2, "5", "0", false, false},   {1, "4", "3", false, false},
        {1, "4", "5", false, true},    {2, "2", "2", false, true},    {2, "0", "0", false, true},
        {3, "127", "0", false, false}, {3, "128", "1", true, false},  {2, "-1", "1", true, false},
        {2, "1", "-3", false, true},   {2, "abc", "1", false, false}, {2, "", "1", false, false},
        {2, "abc", "", false, true},   {2, " 7x", "7", false, true},
    };
    for (const auto& c : cases) {
        TComPortStruct r = record(c.os, c.radio, c.knob);
        EXPECT_EQ(validatePortRecord(r), !c.radioEmptied && !c.knobEmptied)
            << c.os << " " << c.radio << " " << c.knob;
        EXPECT_STREQ(r.com_port, c.radioEmptied ? "" : c.radio) << c.os << " " << c.radio << " " << c.knob;
        EXPECT_STREQ(r.knob_port, c.knobEmptied ? "" : c.knob) << c.os << " " << c.radio << " " << c.knob;
        EXPECT_EQ(r.op_sys1, c.os == 1) << "the other choices stay";
    }
    EXPECT_EQ(portNumber("12a"), 12);
    EXPECT_EQ(portNumber("x12"), 0);
}

TEST_F(PortDialog, Win3WithPort5ComesBackWithTheRadioFieldEmptied) {
    DFrame& d = running();
    answer([](TComPortStruct& r) { set(r, 1, "5", 1, "0", 1); });
    answer([](TComPortStruct& r) { put(r.com_port, "3"); });
    EXPECT_TRUE(d.portDialog());
    ASSERT_EQ(pf.dlg.portSettingsShown.size(), 2u);
    const TComPortStruct& again = pf.dlg.portSettingsShown[1];
    EXPECT_STREQ(again.com_port, "");
    EXPECT_EQ(again.op_sys1, 1);
    EXPECT_STREQ(again.knob_port, "0");
    EXPECT_EQ(d.com_port, 3);
    EXPECT_EQ(g.win_os, 1);
    EXPECT_EQ(d.title(), "Norwind ZT640R Com3");
}

TEST_F(PortDialog, EqualRadioAndKnobPortsEmptyTheKnobField) {
    DFrame& d = running();
    answer([](TComPortStruct& r) { set(r, 2, "2", 1, "2", 1); });
    EXPECT_FALSE(d.portDialog()) << "cancelled when shown again";
    ASSERT_EQ(pf.dlg.portSettingsShown.size(), 2u);
    EXPECT_STREQ(pf.dlg.portSettingsShown[1].com_port, "2");
    EXPECT_STREQ(pf.dlg.portSettingsShown[1].knob_port, "");
    EXPECT_EQ(d.com_port, 1) << "nothing applied";
}

TEST_F(PortDialog, ApplyingReplacesThePortsWhileTheTickIsStopped) {
    DFrame& d = running();
    answer([](TComPortStruct& r) {
        EXPECT_STREQ(r.com_port, "1");
        EXPECT_EQ(r.devicePath(5, 2), "/dev/ttyUSB4") << "the record names the devices of the ports";
        set(r, 3, "5", 1, "3", 2);
    });
    EXPECT_TRUE(d.portDialog());

    ASSERT_FALSE(line.events.empty());
    EXPECT_EQ(line.events.front(), "close") << "the old port is closed first";
    EXPECT_EQ(line.events.back(), "open /dev/ttyS4");
    EXPECT_FALSE(line.tickRan) << "no telemetry tick while the ports change";
    EXPECT_TRUE(line.isOpen());
    EXPECT_EQ(line.settings, "9600,n,8,1");
    EXPECT_TRUE(pf.knob.opened);
    EXPECT_EQ(pf.knob.device, "/dev/ttyUSB2");
    EXPECT_EQ(pf.knob.settings, "1200,n,7,1");
    EXPECT_TRUE(d.timerRunning(timer_id::Telemetry));

    EXPECT_EQ(g.win_os, 3);
    EXPECT_EQ(d.com_port, 5);
    EXPECT_EQ(d.com_port_type, 1);
    EXPECT_EQ(d.knob_port, 3);
    EXPECT_EQ(d.knob_port_type, 2);
    EXPECT_EQ(d.title(), "Norwind ZT640R Com5");
    EXPECT_EQ(d.windowTitle(), "Norwind ZT640R Com5");
    EXPECT_EQ(pf.desk.registered, "Norwind ZT640R Com5") << "another copy finds us by the new caption";
}

TEST_F(PortDialog, PortZeroOpensNothing) {
    DFrame& d = running();
    answer([](TComPortStruct& r) { set(r, 2, "0", 1, "4", 1); });
    EXPECT_TRUE(d.portDialog());
    EXPECT_FALSE(line.isOpen());
    EXPECT_EQ(line.events, std::vector<std::string>{"close"});
    EXPECT_EQ(d.title(), "Norwind ZT640R Com0");
    EXPECT_TRUE(pf.knob.opened);

    answer([](TComPortStruct& r) { set(r, 2, "2", 1, "0", 1); });
    pf.knob.device.clear();
    EXPECT_TRUE(d.portDialog());
    EXPECT_FALSE(pf.knob.opened) << "knob 0: no knob port";
    EXPECT_TRUE(pf.knob.device.empty());
}

TEST_F(PortDialog, CancelLeavesPortsTimerAndCaption) {
    DFrame& d = running();
    d.setCaption("Norwind ZT640R Com1");
    d.CmSpComPort();  // no answer scripted: Cancel
    EXPECT_EQ(pf.dlg.portSettingsShown.size(), 1u);
    EXPECT_TRUE(line.events.empty());
    EXPECT_TRUE(line.isOpen());
    EXPECT_TRUE(d.timerRunning(timer_id::Telemetry));
    EXPECT_EQ(d.title(), "Norwind ZT640R Com1");
    EXPECT_EQ(d.com_port, 1);
}

TEST_F(PortDialog, TheFirstPaintAsksForAPortWhenNoneIsSet) {
    DFrame& d = panel();
    ASSERT_EQ(d.com_port, 0);
    answer([](TComPortStruct& r) { set(r, 2, "2", 1, "0", 1); });
    d.startupBlock();
    EXPECT_EQ(pf.dlg.portSettingsShown.size(), 1u);
    EXPECT_EQ(d.com_port, 2);
    EXPECT_TRUE(pf.radio.opened);
    EXPECT_EQ(pf.radio.device, "/dev/ttyS1");
    EXPECT_TRUE(d.timerRunning(timer_id::Telemetry));
    EXPECT_EQ(d.title(), "Norwind ZT640R Com2");
}

TEST(PortDialogForm, ShowsTheChoicesAndTheDeviceOfEachPort) {
    PortSettingsDialog form;
    TComPortStruct r = portRecord({1, 5, 1, 3, 2});
    r.devicePath = [](int port, int type) { return (type == 2 ? "usb" : "serial") + std::to_string(port); };
    form.load(r);
    EXPECT_TRUE(form.button(150)->isChecked());
    EXPECT_FALSE(form.button(151)->isChecked());
    EXPECT_EQ(form.field(101)->text(), "5");
    EXPECT_TRUE(form.button(154)->isChecked());
    EXPECT_TRUE(form.button(158)->isChecked());
    EXPECT_EQ(form.radioDevice()->text(), "serial5");
    EXPECT_EQ(form.knobDevice()->text(), "usb3");

    // The devices follow the operator's edits.
    form.field(101)->setText("7");
    form.button(155)->setChecked(true);
    form.field(102)->setText("0");
    EXPECT_EQ(form.radioDevice()->text(), "usb7");
    EXPECT_EQ(form.knobDevice()->text(), "none");

    form.button(152)->setChecked(true);
    TComPortStruct out;
    form.store(out);
    EXPECT_EQ(out.op_sys1, 0);
    EXPECT_EQ(out.op_sys3, 1);
    EXPECT_STREQ(out.com_port, "7");
    EXPECT_EQ(out.com_type1, 0);
    EXPECT_EQ(out.com_type2, 1);
    EXPECT_STREQ(out.knob_port, "0");
    EXPECT_EQ(out.knob_type2, 1);
    EXPECT_EQ(form.field(101)->maxLength(), 3);
}
