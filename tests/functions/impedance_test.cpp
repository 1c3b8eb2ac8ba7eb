#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "functions/rules/impedance_block.h"
#include "radio/rules/frames.h"
#include "sim/blocks.h"
#include "support/panel_fixture.h"
#include "windows/smith_chart.h"

namespace {
using Bytes = std::vector<int>;

// A line that hands out `bytes` one per poll and then stays silent; counts the polls.
struct Line {
    Bytes bytes;
    std::size_t next = 0;
    long polls = 0;
    int operator()() {
        ++polls;
        return next < bytes.size() ? bytes[next++] : -1;
    }
};

ImpedanceBlock receive(Line& line) {
    return receiveImpedanceBlock([&line] { return line(); });
}

// 256 data bytes counting up from `first`, with their sum.
Bytes blockBody(int first = 0) {
    Bytes b;
    unsigned sum = 0;
    for (int i = 0; i < 256; ++i) {
        b.push_back((first + i) & 0xFF);
        sum += b.back();
    }
    b.push_back((sum >> 8) & 0xFF);
    b.push_back(sum & 0xFF);
    return b;
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

Bytes idle(int n) {
    return Bytes(static_cast<std::size_t>(n), -1);
}
}  // namespace

TEST(ImpedanceBlockReceive, StartByteDataAndChecksum) {
    const Bytes body = blockBody();
    Bytes damaged = concat({{253}, body});
    damaged.back() ^= 1;
    const struct {
        const char* what;
        Bytes line;
        int dcnt;
        bool complete;
    } cases[] = {
        {"clean", concat({{253}, body}), 258, true},
        {"noise and a wait before the start", concat({{0, 17, 129, 255}, idle(100), {253}, body}), 258, true},
        // after the start byte 253 is data: the body counts 253, 254, 255, 0, ...
        {"253 as data", concat({{253}, blockBody(253)}), 258, true},
        {"wrong checksum", damaged, 258, false},
        {"one byte short", concat({{253}, Bytes(body.begin(), body.end() - 1)}), 257, false},
        {"no start byte", Bytes(300, 7), 0, false},
    };
    for (const auto& c : cases) {
        Line line{c.line};
        const ImpedanceBlock b = receive(line);
        EXPECT_EQ(b.dcnt, c.dcnt) << c.what;
        EXPECT_EQ(b.complete(), c.complete) << c.what;
    }
}

TEST(ImpedanceBlockReceive, StopsAtTheLastByteAndKeepsTheSumOfTheData) {
    Line line{concat({{253}, blockBody(7), {99, 98}})};
    const ImpedanceBlock b = receive(line);
    EXPECT_EQ(line.next, 259u);  // the bytes after the block stay on the line
    EXPECT_EQ(b.dstart, 1);
    EXPECT_EQ(b.tdata[0], 7);
    EXPECT_EQ(b.tdata[255], (7 + 255) & 0xFF);
    EXPECT_EQ(b.dcksum, b.tdata[256] * 256 + b.tdata[257]);
}

TEST(ImpedanceBlockReceive, GivesUpAfter60000PollsThatStoreNothing) {
    const Bytes body = blockBody();
    const struct {
        const char* what;
        Bytes line;
        bool complete;
    } cases[] = {
        {"59999 idle polls before the start", concat({idle(59999), {253}, body}), true},
        {"60000 idle polls before the start", concat({idle(60000), {253}, body}), false},
        // noise before the start byte counts like an idle poll
        {"noise and idle polls make 60000", concat({Bytes(30000, 7), idle(30000), {253}, body}), false},
        // every stored byte starts the count again
        {"59999 idle polls inside the block",
         concat({{253},
                 Bytes(body.begin(), body.begin() + 100),
                 idle(59999),
                 Bytes(body.begin() + 100, body.end())}),
         true},
    };
    for (const auto& c : cases) {
        Line line{c.line};
        EXPECT_EQ(receive(line).complete(), c.complete) << c.what;
    }

    Line silent;
    EXPECT_EQ(receive(silent).dcnt, 0);
    EXPECT_EQ(silent.polls, 60000);
}

TEST(ImpedanceRecord, Conversion) {
    const float quarterTurn = 1.57079637f;  // a quarter of 6.2831853
    const struct {
        const char* what;
        unsigned char record[4];
        int port;
        i32 freq;
        float rho, phase;
    } cases[] = {
        // an empty record keeps only its port
        {"N 0 on port B", {0xC0, 0x00, 0x80, 0x40}, 2, 0, 0.0f, 0.0f},
        {"N 0 of a tuner record on port A", {0x40, 0x00, 0xFF, 0xFF}, 1, 0, 0.0f, 0.0f},
        // N 2560 is 75 MHz on the word scale: 0 Hz, below that negative
        {"N 2560, direct on A", {0x0A, 0x00, 128, 64}, 1, 0, 0.5f, quarterTurn},
        {"N 2559", {0x09, 0xFF, 1, 2}, 1, -29296, 0.00390625f, 0.0490873866f},
        {"highest code, direct on B", {0xFF, 0xFF, 255, 255}, 2, 404970703, 0.99609375f, 6.25864172f},
        // tuner settings: arrangement 1, 200 pF, 1.56 uH at 14 MHz
        {"tuner on A, s 1", {0x4B, 0xDE, 0x80 | 10, 20}, 1, 14003906, 0.836404979f, -0.799086511f},
        {"tuner on B, s 0, capacitor 0 as 1 pF", {0x8B, 0xDE, 0, 5}, 2, 14003906, 0.322718143f, -1.23336923f},
        // at 1.6 MHz a 1 pF capacitor's reactance is clamped to 1000
        {"tuner on B, s 0, clamped", {0x8A, 0x37, 0, 5}, 2, 1611328, 0.0389550924f, -1.52981853f},
        {"tuner on A, s 1, clamped", {0x4A, 0x37, 0x80, 0}, 1, 1611328, 0.000499999966f, 1.57129633f},
    };
    for (const auto& c : cases) {
        const ANT_IMP a = convertImpedanceRecord(c.record);
        EXPECT_EQ(a.port, c.port) << c.what;
        EXPECT_EQ(a.freq, c.freq) << c.what;
        EXPECT_FLOAT_EQ(a.rho, c.rho) << c.what;
        EXPECT_FLOAT_EQ(a.phase, c.phase) << c.what;
    }
    EXPECT_NEAR(quarterTurn, std::numbers::pi / 2, 1e-6);
}

TEST(ImpedanceSort, AscendingByFrequencyWithEqualEntriesInTheirOrder) {
    ANT_IMP t[kAntImpRecords];
    for (int i = 0; i < kAntImpRecords; ++i) t[i] = {1 + i % 2, 30000000 - 1000 * i, 0.01f * i, 0.0f};
    t[5] = {2, 0, 0.0f, 0.0f};
    t[20] = {1, -29296, 0.25f, 1.0f};
    t[40] = {1, 0, 0.0f, 0.0f};
    t[63] = {2, 30000000, 0.5f, 2.0f};  // equal to t[0]'s frequency, after it
    sortImpedances(t);

    EXPECT_EQ(t[0].freq, -29296);
    EXPECT_FLOAT_EQ(t[0].rho, 0.25f);  // every field moves with its entry
    EXPECT_EQ(t[1].freq, 0);
    EXPECT_EQ(t[1].port, 2);  // empty entries keep their order
    EXPECT_EQ(t[2].freq, 0);
    EXPECT_EQ(t[2].port, 1);
    for (int j = 0; j < kAntImpRecords - 1; ++j) EXPECT_LE(t[j].freq, t[j + 1].freq) << j;
    EXPECT_EQ(t[62].freq, 30000000);
    EXPECT_EQ(t[62].port, 1);
    EXPECT_EQ(t[63].port, 2);
    EXPECT_FLOAT_EQ(t[63].phase, 2.0f);
}

namespace {
ScriptedSerial::Frame value(int letter, int v) {
    const auto f = valueFrame(letter, convertValue(letter, v));
    return {f.begin(), f.end()};
}

bool isReadout(const ScriptedSerial::Frame& f) {
    return f[1] == 'b' && f[2] == 1;
}

// The radio's impedance records and the line after the read-out command.
class ImpedanceRetrieval : public PanelFixture {
protected:
    zt640sim::ImpedanceTable records{};
    std::vector<std::uint8_t> block;
    std::vector<int> before{17, 129, 255};  // telemetry and a stray acknowledgement before the start

    void SetUp() override {
        for (auto& r : records) r = zt640sim::emptyRecord(1);
        records[0] = zt640sim::directRecord(2, zt640sim::frequencyCode(7200000), {0.3, 0.4});
        records[1] = zt640sim::directRecord(1, zt640sim::frequencyCode(3600000), {-0.5, 0.1});
        records[2] = zt640sim::tunerRecord(2, zt640sim::frequencyCode(7050000), {0.2, -0.6});
        records[3] = zt640sim::emptyRecord(2);
        block = zt640sim::impedanceBlock(records);
        pf.radio.onFrame = [this](ScriptedSerial& s, const ScriptedSerial::Frame& f) {
            if (f[1] == 'd' || f[1] == 'v') return;
            s.queue(255);
            if (!isReadout(f)) return;
            for (int b : before) s.queue(b);
            for (std::uint8_t b : block) s.queue(b);
        };
    }

    DFrame& radioAt(i32 freq_a, int antenna) {
        DFrame& d = connected();
        d.freq_a = freq_a;
        d.antenna = antenna;
        d.volume = 100;
        for (ANT_IMP& a : g.ant_imp) a = {1, 123, 0.75f, 0.5f};  // what an earlier read-out left
        return d;
    }

    bool tableUntouched() const {
        for (const ANT_IMP& a : g.ant_imp)
            if (a.port != 1 || a.freq != 123 || a.rho != 0.75f || a.phase != 0.5f) return false;
        return true;
    }
};
}  // namespace

TEST_F(ImpedanceRetrieval, MutesReadsConvertsSortsShowsAndRestoresTheVolume) {
    DFrame& d = radioAt(7100000, 2);
    d.CmAntAIRet();

    ASSERT_EQ(pf.radio.letters(), "VbV");
    EXPECT_EQ(pf.radio.frames[0], value('V', 0));
    EXPECT_EQ(pf.radio.frames[1], value('b', 1));
    EXPECT_EQ(pf.radio.frames[2], value('V', 100));
    EXPECT_TRUE(pf.dlg.shown.empty());
    EXPECT_TRUE(d.timerRunning(timer_id::Telemetry));
    EXPECT_TRUE(d.timerRunning(timer_id::Housekeeping));
    EXPECT_EQ(g.ai_ant, 2);

    // Sixty-one empty entries first, then the three measurements by frequency.
    for (int i = 0; i < 61; ++i) EXPECT_EQ(g.ant_imp[i].freq, 0) << i;
    EXPECT_EQ(g.ant_imp[0].port, 2);  // the empty records in the radio's order: B first
    EXPECT_EQ(g.ant_imp[1].port, 1);
    const int order[3] = {1, 2, 0};
    for (int i = 0; i < 3; ++i) {
        const auto expected = zt640sim::decodeRecord(records[order[i]]);
        const ANT_IMP& a = g.ant_imp[61 + i];
        EXPECT_EQ(a.port, expected.port) << i;
        EXPECT_EQ(a.freq, expected.hz) << i;
        EXPECT_NEAR(a.rho, std::abs(expected.reflection), 1e-6) << i;
        EXPECT_NEAR(a.phase, std::arg(expected.reflection), 1e-6) << i;
    }

    ASSERT_NE(g.SmithChartPtr, nullptr);
    EXPECT_TRUE(g.SmithChartPtr->isVisible());
    EXPECT_EQ(g.smith_chart_freq, 7100000);
    EXPECT_EQ(g.SmithChartPtr->band_idx, 2);
}

TEST_F(ImpedanceRetrieval, IncompleteOrDamagedBlockChangesNothingAndSaysNothing) {
    const auto full = block;
    auto damaged = full;
    damaged.back() ^= 0x10;
    const struct {
        const char* what;
        std::vector<std::uint8_t> line;
    } cases[] = {
        {"wrong checksum", damaged},
        {"last byte missing", {full.begin(), full.end() - 1}},
        {"no start byte", {full.begin() + 1, full.end()}},
        {"nothing", {}},
    };
    DFrame& d = radioAt(7100000, 1);
    for (const auto& c : cases) {
        block = c.line;
        pf.radio.clearRecord();
        d.CmAntAIRet();
        EXPECT_EQ(pf.radio.letters(), "VbV") << c.what;
        EXPECT_TRUE(tableUntouched()) << c.what;
        EXPECT_EQ(g.SmithChartPtr, nullptr) << c.what;
        EXPECT_TRUE(d.timerRunning(timer_id::Telemetry) && d.timerRunning(timer_id::Housekeeping)) << c.what;
    }
    EXPECT_TRUE(pf.dlg.shown.empty());
}

namespace {
// The radio's line, noting whether the telemetry or the clock timer was running at any read
// between the read-out's acknowledgement and the next frame.
class WatchedLine : public SerialDevice {
public:
    WatchedLine(ScriptedSerial& line, const DFrame* const& frame) : line_(line), frame_(frame) {}
    bool timersDuringBlock = false;
    int blockReads = 0;

    bool open(const std::string& d, int rx, int tx) override { return line_.open(d, rx, tx); }
    bool apply(const std::string& s) override { return line_.apply(s); }
    void write(int byte) override {
        inBlock_ = false;
        const std::size_t frames = line_.frames.size();
        line_.write(byte);
        if (line_.frames.size() > frames && isReadout(line_.frames.back())) readoutSent_ = true;
    }
    int read() override {
        if (inBlock_) {
            ++blockReads;
            timersDuringBlock = timersDuringBlock || frame_->timerRunning(timer_id::Telemetry) ||
                                frame_->timerRunning(timer_id::Housekeeping);
        }
        const int b = line_.read();
        if (readoutSent_ && b == 255) {
            readoutSent_ = false;
            inBlock_ = true;
        }
        return b;
    }
    void discard(bool rx, bool tx) override { line_.discard(rx, tx); }
    void clearErrors() override { line_.clearErrors(); }
    void close() override { line_.close(); }
    bool isOpen() const override { return line_.isOpen(); }

private:
    ScriptedSerial& line_;
    const DFrame* const& frame_;
    bool readoutSent_ = false, inBlock_ = false;
};
}  // namespace

TEST_F(ImpedanceRetrieval, TelemetryAndClockTimersStopWhileTheBlockIsRead) {
    const DFrame* frameSeen = nullptr;
    WatchedLine line(pf.radio, frameSeen);
    pf.radioDevice = &line;
    DFrame& d = radioAt(7100000, 1);
    frameSeen = &d;
    d.SetTimer(timer_id::Telemetry, 50);
    d.SetTimer(timer_id::Housekeeping, 1000);
    d.CmAntAIRet();
    EXPECT_GT(line.blockReads, 258);
    EXPECT_FALSE(line.timersDuringBlock);
    EXPECT_TRUE(d.timerRunning(timer_id::Telemetry));
    EXPECT_TRUE(d.timerRunning(timer_id::Housekeeping));
    EXPECT_EQ(g.ant_imp[63].freq, zt640sim::decodeRecord(records[0]).hz);
    exitPanel();  // while the line it talks on still exists
}

TEST_F(ImpedanceRetrieval, RefusalsAndTheMutedVolume) {
    const std::string volumeFailed = "Unable to command Volume level.\nPlease check radio.";
    const std::string biteFailed = "Unable to command BITE.\nPlease check radio.";
    const struct {
        const char* what;
        std::string refused;
        int vol_mute;
        std::string letters;
        std::string firstMessage;
        bool read;
    } cases[] = {
        // the mute is not fatal: the read-out goes on
        {"volume refused", "V", 0, "VVVbVVV", volumeFailed, true},
        {"read-out refused", "b", 0, "VbbbV", biteFailed, false},
        {"operator's mute kept", "", 1, "Vb", "", true},
    };
    DFrame& d = radioAt(7100000, 1);
    const auto readout = pf.radio.onFrame;
    for (const auto& c : cases) {
        for (ANT_IMP& a : g.ant_imp) a = {1, 123, 0.75f, 0.5f};
        pf.radio.clearRecord();
        pf.radio.onFrame = [&c, readout](ScriptedSerial& s, const ScriptedSerial::Frame& f) {
            if (c.refused.find(static_cast<char>(f[1])) != std::string::npos) {
                s.queue(254);
                return;
            }
            readout(s, f);
        };
        pf.dlg.shown.clear();
        d.vol_mute = c.vol_mute;
        d.CmAntAIRet();
        EXPECT_EQ(pf.radio.letters(), c.letters) << c.what;
        if (c.firstMessage.empty())
            EXPECT_TRUE(pf.dlg.shown.empty()) << c.what;
        else
            EXPECT_EQ(pf.dlg.texts().front(), c.firstMessage) << c.what;
        EXPECT_EQ(tableUntouched(), !c.read) << c.what;
        EXPECT_EQ(g.SmithChartPtr != nullptr, c.read) << c.what;
        delete g.SmithChartPtr;
    }
}

TEST_F(ImpedanceRetrieval, LockedOrTransmittingSendsNothing) {
    DFrame& d = radioAt(7100000, 1);
    d.lockit = 1;
    d.CmAntAIRet();
    EXPECT_TRUE(pf.radio.frames.empty());
    EXPECT_TRUE(pf.dlg.shown.empty());

    d.lockit = 0;
    d.Rx_Tx = 1;
    d.CmAntAIRet();  // the gate's Retry/Cancel answers Cancel
    EXPECT_TRUE(pf.radio.frames.empty());
    ASSERT_EQ(pf.dlg.shown.size(), 1u);
    EXPECT_EQ(pf.dlg.shown[0].text, "Unable to change this parameter\nwhile the radio is transmitting.");
    EXPECT_TRUE(tableUntouched());
}
