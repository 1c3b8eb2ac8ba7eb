// The panel on line through ser2net, with the line control of RFC 2217 and as raw TCP: it
// tunes, reads the radio's blocks with every byte value intact, and rides out the server
// going away without ever holding the window.
#include <gtest/gtest.h>

#include "functions/rules/impedance_block.h"
#include "remote/remote_fixture.h"

namespace {
constexpr int kOnLineMs = 5000;
constexpr int kOfflineMs = 4000;  // 40 silent ticks and a margin
constexpr long kStallLimitMs = 100;

const bool kBothForms[] = {false, true};
const char* formName(bool rfc2217) {
    return rfc2217 ? "rfc2217://" : "tcp://";
}

class RemoteLink : public RemoteFixture {};
}  // namespace

TEST_F(RemoteLink, GoesOnLineAndTunesThroughBothUrlForms) {
    for (const bool rfc2217 : kBothForms) {
        SCOPED_TRACE(formName(rfc2217));
        radio.withSim([](RadioSim& s) { s.clearFrames(); });
        DFrame& d = connectTo(ser2net->url(rfc2217));
        ASSERT_GE(runUntil(kOnLineMs, [&] { return online(); }), 0) << "not on line through ser2net";
        EXPECT_TRUE(lettersOf(radio.withSim([](RadioSim& s) { return s.frames(); })).count('R'))
            << "the setting goes out on connection";

        ASSERT_EQ(d.Send_frq('R', 7074000), 1);
        EXPECT_EQ(radio.withSim([](RadioSim& s) { return s.receiveHz(); }), 7074000);
        ASSERT_EQ(d.Send_cmd('W', 50), 1);
        EXPECT_EQ(radio.withSim([](RadioSim& s) { return s.power(); }), 50);
        exitPanel();
        line.close();
        ASSERT_TRUE(ser2net->waitUntilDeviceFree());
    }
}

TEST_F(RemoteLink, BlocksCrossWithTheTelnetByteValuesIntact) {
    // 253 starts a block, 254 refuses and 255 acknowledges; over telnet 255 is also IAC.
    zt640sim::Identification id;
    id.serial = 0x00FDFEFF;
    id.hardwareNumber = 255;
    id.firmwareMinor = 254;
    radio.withSim([&](RadioSim& s) {
        s.setIdentification(id);
        s.setImpedanceRecord(0, {0x40, 0xFF, 0xFF, 0xFD});
        s.setImpedanceRecord(1, {0x7F, 0xFE, 0xFF, 0xFF});
    });
    for (const bool rfc2217 : kBothForms) {
        SCOPED_TRACE(formName(rfc2217));
        pf.dlg.shown.clear();
        DFrame& d = connectTo(ser2net->url(rfc2217));
        ASSERT_GE(runUntil(kOnLineMs, [&] { return online(); }), 0);

        d.CmSpVersion();
        ASSERT_FALSE(pf.dlg.shown.empty());
        const std::string text = pf.dlg.shown.back().text;
        EXPECT_NE(text.find("Serial Number: 16645887"), std::string::npos) << text;
        EXPECT_NE(text.find("Hardware Version: B255"), std::string::npos) << text;
        EXPECT_NE(text.find("Firmware Version: 1.254"), std::string::npos) << text;

        pf.dlg.shown.clear();
        for (ANT_IMP& a : g.ant_imp) a = {1, 123, 0.75f, 0.5f};
        d.CmAntAIRet();
        EXPECT_TRUE(pf.dlg.shown.empty()) << pf.dlg.shown.front().text;
        ImpedanceBlock sent;
        const auto records = radio.withSim([](RadioSim& s) { return s.impedances().records(); });
        for (int i = 0; i < kAntImpRecords; ++i)
            for (int k = 0; k < 4; ++k) sent.tdata[4 * i + k] = records[i][k];
        ANT_IMP expected[kAntImpRecords];
        convertImpedanceBlock(sent, expected);
        sortImpedances(expected);
        for (int i = 0; i < kAntImpRecords; ++i) {
            EXPECT_EQ(g.ant_imp[i].port, expected[i].port) << i;
            EXPECT_EQ(g.ant_imp[i].freq, expected[i].freq) << i;
            EXPECT_EQ(g.ant_imp[i].rho, expected[i].rho) << i;
            EXPECT_EQ(g.ant_imp[i].phase, expected[i].phase) << i;
        }
        exitPanel();
        line.close();
        ASSERT_TRUE(ser2net->waitUntilDeviceFree());
    }
}

TEST_F(RemoteLink, ServerKilledGoesOffLineAndRestartedReinitialisesWithoutHoldingTheWindow) {
    DFrame& d = connectTo(ser2net->url(true));
    ASSERT_GE(runUntil(kOnLineMs, [&] { return online(); }), 0);
    const std::set<char> firstSetting = lettersOf(radio.withSim([](RadioSim& s) { return s.frames(); }));

    ser2net->kill();
    ASSERT_GE(runUntil(kOfflineMs, [&] { return !online(); }), 0) << "still on line without the server";
    EXPECT_LE(longestStall, kStallLimitMs) << "the window was held while the link went down";
    // The housekeeping second tries to connect meanwhile, and is refused; the operator keeps
    // tuning, and each step's command fails at once.
    QTimer keys;
    QObject::connect(&keys, &QTimer::timeout, [&] {
        d.EvKeyDown(38, 0, 0);
        d.EvKeyUp(38, 0, 0);
    });
    keys.start(300);
    runFor(2500);
    keys.stop();
    EXPECT_FALSE(online());
    EXPECT_LE(longestStall, kStallLimitMs) << "the window was held while reconnecting";
    EXPECT_FALSE(pf.dlg.shown.empty()) << "the operator is told the radio does not answer";

    radio.withSim([](RadioSim& s) { s.clearFrames(); });
    ASSERT_TRUE(ser2net->start()) << ser2net->output();
    ASSERT_GE(runUntil(kOnLineMs, [&] { return online(); }), 0)
        << "the panel did not come back with the server";
    const auto again = radio.withSim([](RadioSim& s) { return s.frames(); });
    const std::set<char> letters = lettersOf(again);
    for (char c : firstSetting) EXPECT_TRUE(letters.count(c)) << "not sent again on return: " << c;
    EXPECT_TRUE(std::any_of(again.begin(), again.end(),
                            [](const RadioSim::Frame& f) { return f.frequency && f.letter == 'R'; }));
    EXPECT_TRUE(line.network().lineControl()) << "line control negotiated again";
}
