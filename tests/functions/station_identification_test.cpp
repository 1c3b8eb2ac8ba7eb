// The radio identification: the block reader's start byte, sum and give-up count, and the
// box the Version command shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "functions/rules/identification.h"
#include "support/panel_fixture.h"

namespace {
using Status = IdentificationReader::Status;

// Serial 123456, hardware B2, firmware 3.12; a 253 among the data is ordinary data.
std::vector<int> block(int serialLow = 0x40) {
    std::vector<int> b = {0, 1, 0xE2, serialLow, 'B', 2, 3, 12};
    int sum = 0;
    for (int v : b) sum += v;
    b.push_back(sum >> 8);
    b.push_back(sum & 0xFF);
    return b;
}

Status feed(IdentificationReader& r, const std::vector<int>& bytes) {
    Status s = Status::Reading;
    for (int b : bytes) s = r.poll(b);
    return s;
}

const std::string kFull =
    "\n"
    "       Serial Number: 123456\n\n"
    "       Hardware Version: B2\n\n"
    "       Firmware Version: 3.12\n\n"
    "       Software Version: 4.41\n";
const std::string kVersionOnly = "\n       Software Version: 4.41\n";
}  // namespace

TEST(StationIdentification, ReaderWaitsForTheStartByteAndChecksTheSum) {
    IdentificationReader r;
    std::vector<int> bytes = {17, 200, -1, 253};
    for (int b : block()) bytes.push_back(b);
    EXPECT_EQ(feed(r, bytes), Status::Complete);
    const auto id = identification(r);
    ASSERT_TRUE(id);
    EXPECT_EQ(id->serial, 123456);
    EXPECT_EQ(identificationText(id), kFull);

    IdentificationReader startInData;
    std::vector<int> withStart = {253, 253, 0, 0, 0, 'A', 1, 253, 253};  // sum 253+65+1+253+253 = 825
    withStart.push_back(825 >> 8);
    withStart.push_back(825 & 0xFF);
    EXPECT_EQ(feed(startInData, withStart), Status::Complete);
    ASSERT_TRUE(identification(startInData));
    EXPECT_EQ(identification(startInData)->serial, static_cast<std::int32_t>(0xFD000000u))
        << "the four bytes make a 32-bit signed number";

    IdentificationReader wrongSum;
    std::vector<int> bad = {253};
    for (int b : block()) bad.push_back(b);
    bad.back() ^= 1;
    EXPECT_EQ(feed(wrongSum, bad), Status::Complete);
    EXPECT_FALSE(identification(wrongSum));
    EXPECT_EQ(identificationText(identification(wrongSum)), kVersionOnly);
}

TEST(StationIdentification, ReaderGivesUpAfter30000PollsWithNothingToStore) {
    // Noise before the start byte counts as an empty poll; the start byte and each stored
    // byte begin the count again.
    IdentificationReader r;
    for (int i = 0; i < 29999; ++i) ASSERT_EQ(r.poll(i % 2 ? -1 : 7), Status::Reading) << i;
    EXPECT_EQ(r.poll(253), Status::Reading);
    for (int i = 0; i < 29999; ++i) ASSERT_EQ(r.poll(-1), Status::Reading) << i;
    EXPECT_EQ(r.poll(5), Status::Reading);
    for (int i = 0; i < 29999; ++i) ASSERT_EQ(r.poll(-1), Status::Reading) << i;
    EXPECT_EQ(r.poll(-1), Status::GaveUp);
    EXPECT_EQ(r.count(), 1);
    EXPECT_FALSE(identification(r));
}

namespace {
class StationVersion : public PanelFixture {
protected:
    // The radio acknowledges 'b' 0 and sends `reply` after it.
    void radioReplies(std::vector<int> reply) {
        pf.radio.onFrame = [reply](ScriptedSerial& s, const ScriptedSerial::Frame& f) {
            if (f[1] == 'd' || f[1] == 'v') return;
            s.queue(255);
            if (f[1] == 'b' && f[2] == 0)
                for (int b : reply) s.queue(b);
        };
    }
};
}  // namespace

TEST_F(StationVersion, TheBoxShowsTheRadiosIdentityAndRestartsTheTimers) {
    DFrame& d = connected();
    std::vector<int> reply = {40, 253};
    for (int b : block()) reply.push_back(b);
    radioReplies(reply);
    d.CmSpVersion();
    ASSERT_EQ(pf.radio.frames.size(), 1u);
    EXPECT_EQ(pf.radio.frames[0], (ScriptedSerial::Frame{2, 'b', 0, 3}));
    ASSERT_EQ(pf.dlg.shown.size(), 1u);
    EXPECT_EQ(pf.dlg.shown[0].text, kFull);
    EXPECT_EQ(pf.dlg.shown[0].caption, "ZT640R IDENTIFICATION DATA");
    EXPECT_TRUE(d.timerRunning(timer_id::Telemetry));
    EXPECT_TRUE(d.timerRunning(timer_id::Housekeeping));
}

TEST_F(StationVersion, AWrongSumOrASilentRadioShowsOnlyTheSoftwareVersion) {
    DFrame& d = connected();
    std::vector<int> reply = {253};
    for (int b : block()) reply.push_back(b);
    reply[1] ^= 0x10;  // one serial byte changed in transit
    radioReplies(reply);
    d.CmSpVersion();
    radioReplies({});
    d.CmSpVersion();
    EXPECT_EQ(pf.dlg.texts(), (std::vector<std::string>{kVersionOnly, kVersionOnly}));
}

TEST_F(StationVersion, RefusedWhileLockedOrTransmittingAndReportedWhenNotAcknowledged) {
    DFrame& d = connected();
    d.lockit = 1;
    d.CmSpVersion();
    d.lockit = 0;
    d.Rx_Tx = 1;
    d.CmSpVersion();  // the transmit refusal, Cancel
    EXPECT_TRUE(pf.radio.frames.empty());
    d.Rx_Tx = 0;
    pf.radio.onFrame = ScriptedSerial::refuseAll();
    pf.dlg.shown.clear();
    d.CmSpVersion();
    EXPECT_EQ(pf.dlg.texts(), std::vector<std::string>{"Unable to command BITE.\nPlease check radio."});
}
