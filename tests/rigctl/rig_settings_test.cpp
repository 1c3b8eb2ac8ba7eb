// The rig control's own settings file, and the Special menu's switch that keeps it.
#include "rigctl/rig_settings.h"

#include <gtest/gtest.h>

#include <QTcpServer>

#include "remote/remote_server.h"
#include "support/panel_fixture.h"

TEST(RigSettings, ReadsWhatItWritesAndDefaultsTheRest) {
    const struct {
        const char* text;
        bool enabled;
        unsigned port;
        int pttTimeout = 600;
    } cases[] = {
        {"", false, 4532},
        {"rigctl on\n", true, 4532},
        {"# note\nrigctl on\nport 4600\n", true, 4600},
        {"rigctl yes\nport 0\n", false, 4532},  // unknown value, port out of range
        {"port 65536\nrigctl off\n", false, 4532},
        {"port 45x\n", false, 4532},
        {"\x01\x02\x03", false, 4532},
        {"ptt_timeout 0\n", false, 4532, 0},  // no time-out
        {"ptt_timeout 90\n", false, 4532, 90},
        {"ptt_timeout -5\nptt_timeout 1e3\nptt_timeout 99999999999\n", false, 4532, 600},
    };
    for (const auto& c : cases) {
        const RigSettings s = parseRigSettings(c.text);
        EXPECT_EQ(s.enabled, c.enabled) << c.text;
        EXPECT_EQ(s.port, c.port) << c.text;
        EXPECT_EQ(s.ptt_timeout, c.pttTimeout) << c.text;
        const RigSettings back = parseRigSettings(rigSettingsText(s));
        EXPECT_EQ(back.enabled, s.enabled);
        EXPECT_EQ(back.port, s.port);
        EXPECT_EQ(back.ptt_timeout, s.ptt_timeout);
    }
}

namespace {
class RigSwitch : public PanelFixture {};
}  // namespace

TEST_F(RigSwitch, MenuSwitchIsRememberedAndStartsTheServerNextTime) {
    writeFile(kRigSettingsFile, {'p', 'o', 'r', 't', ' ', '0', '\n'});  // any free port, off
    DFrame& d = connected();
    d.startupBlock();
    EXPECT_FALSE(d.rigControlOn());

    d.CmSpRigCtlOn();
    EXPECT_TRUE(d.rigControlOn());
    EXPECT_EQ(readRigSettings(path(kRigSettingsFile)).enabled, true);

    exitPanel();  // the next start finds it on
    DFrame& again = connected();
    again.startupBlock();
    EXPECT_TRUE(again.rigControlOn());
    again.CmSpRigCtlOff();
    EXPECT_FALSE(again.rigControlOn());
    EXPECT_EQ(readRigSettings(path(kRigSettingsFile)).enabled, false);
    EXPECT_TRUE(pf.dlg.shown.empty());
}

TEST_F(RigSwitch, BusyPortIsReportedAndLeftOff) {
    QTcpServer other;
    ASSERT_TRUE(other.listen(QHostAddress::LocalHost, 0));
    DFrame& d = connected();
    d.rig_settings.port = other.serverPort();
    d.CmSpRigCtlOn();
    EXPECT_FALSE(d.rigControlOn());
    ASSERT_EQ(pf.dlg.shown.size(), 1u);
    EXPECT_NE(pf.dlg.shown[0].text.find("Unable to start network rig control"), std::string::npos);
    EXPECT_EQ(readRigSettings(path(kRigSettingsFile)).enabled, false);
}

// flrig's XML-RPC: its lines are read, started with the panel, and kept when the menu switch
// rewrites the file.
TEST_F(RigSwitch, FlrigLinesStartItsServerAndSurviveTheMenuSwitch) {
    const struct {
        const char* text;
        bool flrig;
        unsigned port;
    } cases[] = {{"", false, 12345},
                 {"flrig on\n", true, 12345},
                 {"flrig on\nflrig_port 12346\nport 4600\n", true, 12346},
                 {"flrig yes\nflrig_port 0\n", false, 12345}};
    for (const auto& c : cases) {
        const RigSettings s = parseRigSettings(c.text);
        EXPECT_EQ(s.flrig, c.flrig) << c.text;
        EXPECT_EQ(s.flrig_port, c.port) << c.text;
        const RigSettings back = parseRigSettings(rigSettingsText(s));
        EXPECT_EQ(back.flrig, s.flrig) << c.text;
        EXPECT_EQ(back.flrig_port, s.flrig_port) << c.text;
    }

    QTcpServer probe;  // a free port for the server
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 free = probe.serverPort();
    probe.close();
    const std::string text = "flrig on\nflrig_port " + std::to_string(free) + "\n";
    writeFile(kRigSettingsFile, std::vector<std::uint8_t>(text.begin(), text.end()));
    DFrame& d = connected();
    d.startupBlock();
    EXPECT_TRUE(d.flrigOn());
    EXPECT_FALSE(d.rigControlOn());
    EXPECT_EQ(d.flrigServer()->port(), free);
    d.rig_settings.port = 0;
    d.CmSpRigCtlOn();
    d.CmSpRigCtlOff();
    EXPECT_TRUE(d.flrigOn()) << "rig control's switch is rig control's";
    const RigSettings kept = readRigSettings(path(kRigSettingsFile));
    EXPECT_TRUE(kept.flrig);
    EXPECT_EQ(kept.flrig_port, free);
    EXPECT_TRUE(pf.dlg.shown.empty());
}
