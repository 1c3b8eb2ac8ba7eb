// The rig control's own settings file, and the Special menu's switch that keeps it.
#include "rigctl/rig_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QTcpServer>
#include <cstdio>
#include <cstdlib>

#include "platform/file_io.h"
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

// Every line not taken is named, with why; the value it would have set stays as it was.
TEST(RigSettings, EveryBadLineIsNamed) {
    const struct {
        const char* line;
        const char* why;  // nullptr: taken
    } cases[] = {
        {"rigctl on", nullptr},
        {"# rigctl on", nullptr},
        {"", nullptr},
        {"   ", nullptr},
        {"port 4533 # the second panel", nullptr},
        {"rigctl ON", "not \"on\" or \"off\""},
        {"rigctl", "no value"},
        {"port 0", "not a port from 1 to 65535"},
        {"port 65536", "not a port from 1 to 65535"},
        {"port 4532 4533", "more than one value"},
        {"ptt_timeout 2.5", "not a whole number of seconds from 0 to 86400"},
        {"ptt_timeout -1", "not a whole number of seconds from 0 to 86400"},
        {"ptt_timeout abc", "not a whole number of seconds from 0 to 86400"},
        {"listen 0", "not an address written in full (127.0.0.1, 0.0.0.0, ::)"},
        {"listen shack.local", "not an address written in full (127.0.0.1, 0.0.0.0, ::)"},
        {"allow 0/0", "not a network written in full with its prefix length (192.168.1.0/24, fd00::/8)"},
        {"allow 10.0.0.1", "not a network written in full with its prefix length (192.168.1.0/24, fd00::/8)"},
        {"alow 10.0.0.0/8", "not a setting of network rig control"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> problems;
        const RigSettings s = parseRigSettings(std::string("port 4600\n") + c.line + "\n", &problems);
        if (c.why == nullptr) {
            EXPECT_TRUE(problems.empty()) << c.line << ": " << (problems.empty() ? "" : problems[0]);
            continue;
        }
        ASSERT_EQ(problems.size(), 1u) << c.line;
        EXPECT_EQ(problems[0], std::string("ZTNET.CFG line 2 \"") + c.line + "\" ignored: " + c.why);
        EXPECT_EQ(s.listen, "127.0.0.1") << c.line;
        EXPECT_TRUE(s.allow.empty()) << c.line;
        EXPECT_EQ(s.ptt_timeout, 600) << c.line;
        EXPECT_FALSE(s.enabled) << c.line;
        EXPECT_EQ(s.port, 4600) << c.line;
    }
}

namespace {
// What `read` writes on stderr while it runs.
template <class F>
std::string stderrOf(F read) {
    std::fflush(stderr);
    char name[] = "/tmp/zt640-stderr-XXXXXX";
    const int fd = ::mkstemp(name);
    const int saved = ::dup(2);
    ::dup2(fd, 2);
    read();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::string text;
    char buf[4096];
    ::lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    ::close(fd);
    ::unlink(name);
    return text;
}
}  // namespace

// Read from the file, each problem is a line on stderr; a file past the read limit says so and
// names the last line it took.
TEST_F(RigSwitch, BadLinesAndAnOversizedFileAreToldOnStderr) {
    const std::string text = "rigctl on\nport 0\nlisten 0\n";
    writeFile(kRigSettingsFile, std::vector<std::uint8_t>(text.begin(), text.end()));
    RigSettings s;
    const std::string said = stderrOf([&] { s = readRigSettings(path(kRigSettingsFile)); });
    EXPECT_EQ(said,
              "zt640: ZTNET.CFG line 2 \"port 0\" ignored: not a port from 1 to 65535\n"
              "zt640: ZTNET.CFG line 3 \"listen 0\" ignored: not an address written in full (127.0.0.1, "
              "0.0.0.0, ::)\n");
    EXPECT_TRUE(s.enabled);

    // 1 MB of comment lines, then "rigctl on" beyond the limit.
    std::string big;
    while (big.size() < kMaxReadBytes) big += "# padding padding padding padding padding padding padding\n";
    const std::size_t whole = (kMaxReadBytes / 58);  // whole lines within the limit
    big += "rigctl on\n";
    writeFile(kRigSettingsFile, std::vector<std::uint8_t>(big.begin(), big.end()));
    const std::string cut = stderrOf([&] { s = readRigSettings(path(kRigSettingsFile)); });
    EXPECT_EQ(cut, "zt640: " + path(kRigSettingsFile) + " is larger than 1048576 bytes: what follows line " +
                       std::to_string(whole) + " is ignored\n");
    EXPECT_FALSE(s.enabled);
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
