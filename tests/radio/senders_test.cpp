// The senders against a scripted radio: frames on the wire, the acknowledgement wait and
// the side effects on the state.
#include <gtest/gtest.h>

#include "radio/rules/frames.h"
#include "support/panel_fixture.h"

namespace {
class Senders : public PanelFixture {
protected:
    DFrame& p() { return connected(); }
    std::vector<std::uint8_t> frame(std::size_t i) const { return pf.radio.frames.at(i); }
};
}  // namespace

TEST_F(Senders, OpensThePortWithItsLineSettings) {
    DFrame& d = p();
    EXPECT_TRUE(pf.radio.isOpen());
    EXPECT_EQ(pf.radio.device, "/dev/ttyS0");
    EXPECT_EQ(pf.radio.settings, "9600,n,8,1");
    EXPECT_STREQ(d.port_line, "COM1:9600,n,8,1");
    EXPECT_EQ(d.portbase, 0x3F8);
}

TEST_F(Senders, DemoSetsTheBaseButOpensNothing) {
    DFrame& d = panel();
    d.demo = 1;
    d.com_port = 3;
    d.Set_radio_com();
    EXPECT_EQ(d.portbase, 0x3E8);
    EXPECT_FALSE(pf.radio.isOpen());
    d.com_port = 7;  // numbers past 4 leave the base as it was
    d.Set_radio_com();
    EXPECT_EQ(d.portbase, 0x3E8);
}

TEST_F(Senders, TelemetryReadReturnsZeroForAZeroByteAndMinusOneForNothing) {
    DFrame& d = p();
    EXPECT_EQ(d.Get_tlm(1), -1);
    pf.radio.queue(0);
    pf.radio.queue(17);
    pf.radio.queue(18);
    EXPECT_EQ(d.Get_tlm(1), 0);  // and the rest of the queue is dropped
    EXPECT_EQ(d.Get_tlm(1), -1);
}

TEST_F(Senders, ReceiveFrequencyOnPortA) {
    DFrame& d = p();
    EXPECT_EQ(d.Send_frq('R', 14200000.0), 1);
    ASSERT_EQ(pf.radio.frames.size(), 1u);
    EXPECT_EQ(frame(0), (std::vector<std::uint8_t>{0x02, 0x52, 0x4B, 0xE4, 0xB1, 0x7E, 0x03}));
    EXPECT_EQ(d.freq_a, 14200000) << "the caller stores the frequency, not the sender";
}

TEST_F(Senders, PortCodeFromTheTableForEachLetter) {
    DFrame& d = p();
    d.ant_port[0] = {1600000, 2999999, 1};
    d.ant_port[1] = {3000000, 5999999, 2};
    d.vfo = vfo::Split;
    d.freq_a = 2500000;
    d.freq_b = 3500000;
    d.Send_frq('R', 2500000.0);  // receive A, transmit B
    EXPECT_EQ(frame(0)[2] >> 6, 0);
    EXPECT_EQ(d.antenna, 0);
    d.freq_a = 3500000;
    d.freq_b = 2500000;
    d.Send_frq('T', 2500000.0);  // receive B, transmit A
    EXPECT_EQ(frame(1)[2] >> 6, 3);
    d.vfo = vfo::Simplex;
    d.Send_frq('R', 3500000.0);
    EXPECT_EQ(frame(2)[2] >> 6, 2);
    d.ant_override = 1;  // forced by the operator
    d.Send_frq('t', 3500000.0);
    EXPECT_EQ(frame(3)[2] >> 6, 1);
}

TEST_F(Senders, TransmitRefusalSendsNothing) {
    DFrame& d = p();
    d.Rx_Tx = 1;
    d.vfo = vfo::Simplex;
    EXPECT_EQ(d.Send_frq('T', 7000000.0), 0);
    EXPECT_EQ(d.Send_frq('R', 7000000.0), 0);
    EXPECT_TRUE(pf.radio.written.empty());
    EXPECT_EQ(d.Send_frq('t', 7000000.0), 1);
    d.vfo = vfo::Split;
    EXPECT_EQ(d.Send_frq('R', 7000000.0), 1);
    EXPECT_EQ(pf.radio.letters(), "tR");
}

TEST_F(Senders, SilentRadioCostsThreeAttemptsOfTwentyHundredths) {
    DFrame& d = p();
    pf.radio.onFrame = ScriptedSerial::silent();
    const long long start = pf.clk.hundredths;
    EXPECT_EQ(d.Send_cmd('W', 50), 0);
    EXPECT_EQ(pf.radio.letters(), "WWW");
    const long long spent = pf.clk.hundredths - start;
    // Three windows of twenty hundredths make 60; the upper limit allows two more per attempt for
    // clock reads around each wait.
    EXPECT_GE(spent, 60);
    EXPECT_LE(spent, 66);
    EXPECT_EQ(d.Send_frq('R', 7000000.0), 0);
    EXPECT_EQ(pf.radio.letters(), "WWWRRR");
}

TEST_F(Senders, RefusalEndsEachAttemptAtOnce) {
    DFrame& d = p();
    pf.radio.onFrame = ScriptedSerial::refuseAll();
    // The scripted clock moves one hundredth per read, so the number of reads measures the
    // waiting. Three full windows would need about sixty.
    const int before = pf.clk.reads;
    EXPECT_EQ(d.Send_cmd('G', 1), 0);
    EXPECT_EQ(pf.radio.letters(), "GGG");
    EXPECT_LT(pf.clk.reads - before, 10) << "a refusal must not wait out the window";
}

TEST_F(Senders, LateAcknowledgementIsTakenWithoutSendingAgain) {
    DFrame& d = p();
    // The first window takes twenty reads (one hundredth each); the 255 turns up just after it.
    pf.radio.onFrame = [](ScriptedSerial& s, const ScriptedSerial::Frame&) { s.queueAfterReads(255, 21); };
    // A single W means the sender looks for an answer once more after the window closes and before
    // it repeats. Without that look the radio would get the command twice.
    EXPECT_EQ(d.Send_cmd('W', 50), 1);
    EXPECT_EQ(pf.radio.letters(), "W");
}

TEST_F(Senders, TelemetryWhileWaitingIsDropped) {
    DFrame& d = p();
    pf.radio.onFrame = [](ScriptedSerial& s, const ScriptedSerial::Frame&) {
        s.queue(40);
        s.queue(128);
        s.queue(255);
    };
    EXPECT_EQ(d.Send_cmd('A', 100), 1);
    EXPECT_EQ(pf.radio.letters(), "A");
}

TEST_F(Senders, AFloodWithoutAcknowledgementEndsWithTheWindow) {
    DFrame& d = p();
    constexpr int kFlood = 1000;  // per frame: far more than a window's worth
    pf.radio.onFrame = [](ScriptedSerial& s, const ScriptedSerial::Frame&) {
        for (int i = 0; i < kFlood; ++i) s.queue(40);
    };
    const long long start = pf.clk.hundredths;
    EXPECT_EQ(d.Send_cmd('W', 50), 0);
    EXPECT_EQ(pf.radio.letters(), "WWW");
    EXPECT_LE(pf.clk.hundredths - start, 66);
    int unread = 0;
    while (d.Char_in_com(0) >= 0) ++unread;
    // Three frames queue 3000 bytes. More than 2000 left over means the three attempts together
    // used up fewer than 1000, so a steady stream cannot hold the wait open.
    EXPECT_GT(unread, 2 * kFlood) << "the wait read the flood instead of watching the clock";
}

TEST_F(Senders, KeepAliveAndCwBufferAwaitNothing) {
    DFrame& d = p();
    pf.radio.onFrame = ScriptedSerial::silent();
    pf.radio.close();  // no radio at all
    pf.radio.opened = true;
    EXPECT_EQ(d.Send_cmd('d', 0), 1);
    EXPECT_EQ(d.Send_cmd('v', 3), 1);
    EXPECT_EQ(pf.radio.letters(), "dv");
}

TEST_F(Senders, ConvertedValuesOnTheWire) {
    DFrame& d = p();
    d.Send_cmd('H', 128);
    d.Send_cmd('V', 128);
    d.Send_cmd('V', 0);
    EXPECT_EQ(frame(0)[2], 32);
    // 128 becomes 152, yet 0 must stay 0, so V is not a plain addition of 24.
    EXPECT_EQ(frame(1)[2], 152);
    EXPECT_EQ(frame(2)[2], 0);
}

TEST_F(Senders, DemoSucceedsWithoutIoAndStillSwitchesToSplit) {
    DFrame& d = p();
    d.demo = 1;
    d.vfo = vfo::ToSplit;
    EXPECT_EQ(d.Send_cmd('F', 4), 1);
    EXPECT_EQ(d.vfo, vfo::Split);
    EXPECT_EQ(d.Send_frq('R', 7000000.0), 1);
    EXPECT_TRUE(pf.radio.written.empty());
}

TEST_F(Senders, SplitSwitchHappensWhetherOrNotAcknowledged) {
    DFrame& d = p();
    pf.radio.onFrame = ScriptedSerial::refuseAll();
    d.vfo = vfo::ToSplit;
    EXPECT_EQ(d.Send_cmd('F', 4), 0);
    EXPECT_EQ(d.vfo, vfo::Split);
}

TEST_F(Senders, FunctionKeyIndicatorClearedByEveryCommandButKeepAlive) {
    DFrame& d = p();
    d.Fkey = 5;
    d.Send_cmd('d', 0);
    EXPECT_EQ(d.Fkey, 5);
    d.Send_cmd('W', 10);
    EXPECT_EQ(d.Fkey, 0);
    d.Fkey = 3;
    d.Send_frq('r', 10000000.0);
    EXPECT_EQ(d.Fkey, 0);
}

TEST_F(Senders, FilterInSideBandIsRemembered) {
    DFrame& d = p();
    d.mode = USB;
    d.Send_cmd('B', 7);
    EXPECT_EQ(d.last_ssb_bpf, 7);
    d.mode = CW;
    // The mode at the time of sending decides: 8 is sent in CW and leaves the remembered 7 alone.
    d.Send_cmd('B', 8);
    EXPECT_EQ(d.last_ssb_bpf, 7);
}
