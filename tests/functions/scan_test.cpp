// Scanning: the step arithmetic and the band dialog's limits as tables, then the scans driven
// through timer 4 against the scripted radio, with the holds coming in through the telemetry.
#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QLineEdit>
#include <cmath>
#include <cstring>
#include <limits>

#include "functions/rules/channel_text.h"
#include "functions/rules/scan_rules.h"
#include "panel/colours.h"
#include "platform/dialog_band_selection.h"
#include "radio/rules/frames.h"
#include "support/panel_fixture.h"
#include "support/surface_pixels.h"

namespace {
const std::string kNotify51 = "Scanning cannot be initiated, level\nsensitive squelch is at a minimum.";
const std::string kNoChannels = "No active channels in this group.\nScanning is being terminated.";

CHAN active(i32 hz) {
    return {0, hz, hz, LSB, 249, 3};
}

std::function<bool(TScanStruct&)> typeBand(const char* start, const char* stop, const char* step) {
    return [=](TScanStruct& r) {
        std::snprintf(r.fstart, sizeof r.fstart, "%s", start);
        std::snprintf(r.fstop, sizeof r.fstop, "%s", stop);
        std::snprintf(r.fstep, sizeof r.fstep, "%s", step);
        return true;
    };
}

class ScanTest : public PanelFixture {
protected:
    DFrame& d() {
        if (frame) return *frame;
        DFrame& f = connected();
        f.squelch_level = 100;  // a squelch hold can work
        f.dwell = 0.5f;
        return f;
    }
    // The frequencies sent with `letter`, in order (the antenna bits taken off).
    std::vector<std::uint32_t> words(char letter) { return pf.radio.words(letter); }
    std::vector<std::uint32_t> wordsOf(std::initializer_list<i32> hz) {
        std::vector<std::uint32_t> w;
        for (i32 f : hz) w.push_back(tuningWord(f));
        return w;
    }
    // The periods of the window timers that run (on the window's child that owns them).
    std::vector<int> periods() {
        std::vector<int> p;
        QObject* owner = frame->findChild<QObject*>("windowTimers", Qt::FindDirectChildrenOnly);
        if (!owner) return p;
        for (const auto& t : QAbstractEventDispatcher::instance()->registeredTimers(owner))
            p.push_back(t.interval);
        return p;
    }
    void step() { d().EvTimer(timer_id::Scan); }
    // The scan indicator as drawn now, and as DrawScan(kind) would draw it.
    QImage indicator() { return d().surface().copy(QRect(150, 185, 120, 16)); }
    QImage indicatorOf(int kind) {
        const QImage now = d().surface().copy();
        d().DrawScan(kind);
        const QImage drawn = indicator();
        d().surface() = now;
        return drawn;
    }
    void telemetry(int byte) {
        pf.radio.queue(byte);
        d().EvTimer(timer_id::Telemetry);
    }
    void online() {
        telemetry(60);
        pf.radio.clearRecord();
        pf.dlg.shown.clear();
    }
    void startBand(const char* start, const char* stop, const char* stepKHz) {
        pf.dlg.bandSelectionAnswers.push_back(typeBand(start, stop, stepKHz));
        d().CmChanScanBand();
    }
    void startGroup(int group) {
        pf.dlg.inputs.push_back(std::to_string(group));
        d().CmChanScanMem();
    }
};
}  // namespace

TEST(ScanRules, StateTable) {
    const struct {
        int scan, pause, hold;
        ScanAction action;
    } cases[] = {
        {0, 0, 0, ScanAction::Stop},       {0, 1, 5, ScanAction::Stop},
        {1, 0, 0, ScanAction::MemoryNext}, {2, 0, 0, ScanAction::MemoryFirst},
        {3, 0, 0, ScanAction::BandNext},   {4, 0, 0, ScanAction::BandFirst},
        {1, 1, 0, ScanAction::Skip},       {3, 0, 2, ScanAction::Skip},
        {4, 0, 60, ScanAction::Skip},      {2, 1, 0, ScanAction::Skip},
        {5, 0, 0, ScanAction::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scanAction(c.scan, c.pause, c.hold), c.action) << c.scan << " " << c.pause << " " << c.hold;
}

TEST(ScanRules, GroupWrapAndSearch) {
    const struct { int from, next; } wraps[] = {{46, 47}, {58, 59}, {59, 40}, {19, 0}, {99, 80}, {0, 1}};
    for (const auto& w : wraps) EXPECT_EQ(nextInGroup(w.from), w.next) << w.from;

    CHAN chan[kChannels];
    for (CHAN& c : chan) c = clearedChannel();
    chan[46] = active(7050000);
    chan[45] = {1, 7000000, 7000000, LSB, 249, 3};  // locked out
    chan[44] = {0, 7000000, 30000, LSB, 249, 3};    // no transmit frequency: empty
    chan[43] = {2, 7000000, 7000000, LSB, 249, 3};  // only 1 locks out of the running scan
    EXPECT_EQ(findScanChannel(chan, 47, 21), 43) << "wraps from 59 to 40";
    EXPECT_EQ(findScanChannel(chan, 44, 21), 46);
    EXPECT_EQ(findScanChannel(chan, 47, 10), std::nullopt);
    EXPECT_EQ(findScanChannel(chan, 100, 21), std::nullopt);

    // A scan only starts from lockout 0, walking straight through the group.
    EXPECT_EQ(memoryScanStart(chan, 3).found, 46);
    EXPECT_EQ(memoryScanStart(chan, 3).channel, 46);
    EXPECT_EQ(memoryScanStart(chan, 2).found, std::nullopt);
    EXPECT_EQ(memoryScanStart(chan, 2).channel, 40) << "the walk ends past the group";
    EXPECT_EQ(memoryScanStart(chan, 5).channel, 100);
}

TEST(ScanRules, BandStepRestartsPastTheStop) {
    const struct {
        i32 freq, step, start, stop, next;
    } cases[] = {
        {14000000, 3000, 14000000, 14010000, 14003000},
        {14009000, 3000, 14000000, 14010000, 14000000},
        {14007000, 3000, 14000000, 14010000, 14010000},
        {7200000, -10000, 7200000, 7100000, 7190000},
        {7100000, -10000, 7200000, 7100000, 7200000},
        {3500000, 3000, 14000000, 14010000, 3503000},
        {std::numeric_limits<i32>::max() - 1, 10, 0, std::numeric_limits<i32>::max(), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nextBandFrequency(c.freq, c.step, c.start, c.stop), c.next) << c.freq;
}

TEST(ScanRules, TimerPeriodHeldToASaneRange) {
    const struct {
        float dwell;
        int ms;
    } cases[] = {
        {0.5f, 500},           {2.0f, 2000}, {0.2f, 200},   {10.0f, 10000},
        {0.01f, 100},          {-4.0f, 100}, {1e9f, 60000}, {std::numeric_limits<float>::infinity(), 60000},
        {std::nanf(""), 1000},
    };
    for (const auto& c : cases) EXPECT_EQ(scanPeriodMs(c.dwell), c.ms) << c.dwell;
}

TEST(ScanRules, BandLimitsAndTheFieldsTheyBlank) {
    const struct {
        const char *start, *stop, *step;
        bool bStart, bStop, bStep;
    } cases[] = {
        {"14000", "14010", "3", false, false, false},
        {"14000", "14005", "10", false, false, true},  // step at least the span
        {"14000", "14005", "5", false, false, true},
        {"14000", "14000", "1", false, true, true},  // stop = start leaves no span either
        {"29.999", "14000", "1", true, false, false},
        {"30", "30000", "0.001", false, false, false},
        {"30000.001", "30.0", "1", true, false, false},
        {"", "abc", "0.0009", true, true, true},
        {"7200", "7100", "10", false, false, false},
    };
    for (const auto& c : cases) {
        TScanStruct r{};
        typeBand(c.start, c.stop, c.step)(r);
        const BandFieldFaults f = checkBandLimits(readBandFields(r));
        EXPECT_EQ(f.start, c.bStart) << c.start << " " << c.stop << " " << c.step;
        EXPECT_EQ(f.stop, c.bStop) << c.start << " " << c.stop << " " << c.step;
        EXPECT_EQ(f.step, c.bStep) << c.start << " " << c.stop << " " << c.step;
    }
    TScanStruct r{};
    fillBandFields(r, 14200000, 30000, 1);
    EXPECT_STREQ(r.fstart, "14200.000");
    EXPECT_STREQ(r.fstop, "   30.000");
    EXPECT_STREQ(r.fstep, "    0.001");
    EXPECT_EQ(fieldHertz(r.fstep), 1);
    char full[12];
    std::memcpy(full, "12345678901x", 12);  // no NUL: read up to the field's end
    EXPECT_EQ(fieldHertz(full), std::numeric_limits<i32>::max());
}

TEST(ScanRules, BandSelectionFormCarriesTheRecord) {
    BandSelectionDialog form;
    TScanStruct r{};
    fillBandFields(r, 14000000, 14010000, 3000);
    form.load(r);
    EXPECT_EQ(form.startField()->text(), "14000.000");
    EXPECT_EQ(form.stepField()->text(), "    3.000");
    EXPECT_EQ(form.stopField()->maxLength(), 11);
    form.stopField()->setText("7100.5");
    form.stepField()->clear();
    form.store(r);
    EXPECT_STREQ(r.fstart, "14000.000");
    EXPECT_STREQ(r.fstop, "7100.5");
    EXPECT_STREQ(r.fstep, "");
}

TEST_F(ScanTest, GroupScanStepsWithinItsGroup) {
    const struct {
        int group;
        std::vector<int> activeChannels;
        std::vector<int> visits;
    } cases[] = {
        {3, {46}, {46, 46, 46, 46}},
        {3, {40, 59}, {40, 59, 40, 59}},
        {1, {5, 12}, {5, 12, 5}},
    };
    for (const auto& c : cases) {
        DFrame& f = d();
        for (CHAN& ch : f.chan) ch = clearedChannel();
        for (int i : c.activeChannels) f.chan[i] = active(3500000 + i * 1000);
        startGroup(c.group);
        ASSERT_EQ(f.scan, 2);
        for (int expected : c.visits) {
            pf.radio.clearRecord();
            step();
            EXPECT_EQ(f.scan, 1);
            EXPECT_EQ(f.channel, expected);
            EXPECT_EQ(words('R'), wordsOf({3500000 + expected * 1000})) << "channel " << expected + 1;
            EXPECT_EQ(f.freq_a, 3500000 + expected * 1000);
        }
        f.StopScan();
        EXPECT_FALSE(f.timerRunning(timer_id::Scan));
    }
}

TEST_F(ScanTest, DwellDecidesWhetherTheFirstStepIsImmediate) {
    const struct {
        float dwell;
        int period;
        bool immediate;
    } cases[] = {{0.5f, 500, false}, {1.0f, 1000, false}, {2.0f, 2000, true}};
    for (const auto& c : cases) {
        DFrame& f = d();
        f.chan[0] = active(3600000);
        f.dwell = c.dwell;
        startGroup(1);
        ASSERT_TRUE(f.timerRunning(timer_id::Scan));
        EXPECT_EQ(periods(), std::vector<int>{c.period}) << c.dwell;
        EXPECT_EQ(f.scan, c.immediate ? 1 : 2) << c.dwell;
        EXPECT_EQ(words('R').size(), c.immediate ? 1u : 0u) << c.dwell;
        f.StopScan();
        pf.radio.clearRecord();
    }
    EXPECT_TRUE(periods().empty());
}

TEST_F(ScanTest, GroupWithoutActiveChannelsEndsWithItsMessage) {
    DFrame& f = d();
    f.chan[45] = {1, 7000000, 7000000, LSB, 249, 3};  // locked out
    f.chan[46] = {0, 7000000, 30000, LSB, 249, 3};    // empty
    startGroup(3);
    EXPECT_EQ(pf.dlg.texts(), std::vector<std::string>{kNoChannels});
    EXPECT_EQ(f.scan, 0);
    EXPECT_FALSE(f.timerRunning(timer_id::Scan));
    EXPECT_EQ(f.channel, 60) << "the search went past the group's end";
}

TEST_F(ScanTest, SquelchHoldWithSquelchAtMinimumStartsNoScan) {
    DFrame& f = d();
    f.squelch_hold = 1;
    f.squelch_level = 127;
    f.chan[43] = active(7040000);
    startGroup(3);
    startBand("14000", "14010", "3");
    EXPECT_EQ(pf.dlg.texts(), std::vector<std::string>(2, kNotify51));
    EXPECT_EQ(f.scan, 0);
    EXPECT_FALSE(f.timerRunning(timer_id::Scan));
    EXPECT_EQ(f.channel, 43) << "keeps the qualifying channel";
    EXPECT_TRUE(words('R').empty());

    // With squelch hold off the level does not matter.
    f.squelch_hold = 0;
    startGroup(3);
    EXPECT_EQ(f.scan, 2);
}

TEST_F(ScanTest, BandScanVisitsTheRangeAndRestarts) {
    DFrame& f = d();
    f.vfo = vfo::Split;
    f.freq_b = 14300000;
    startBand("14000.000", "14010.000", "3.000");
    EXPECT_EQ(f.vfo, vfo::Simplex) << "a band scan runs in simplex";
    EXPECT_EQ(pf.radio.letters().find('F') != std::string::npos, true);
    EXPECT_EQ(f.scan, 4);
    EXPECT_EQ(f.scan_step, 3000);
    pf.radio.clearRecord();
    for (int i = 0; i < 5; ++i) step();
    EXPECT_EQ(words('R'), wordsOf({14000000, 14003000, 14006000, 14009000, 14000000}));
    EXPECT_EQ(f.scan, 3);
    EXPECT_EQ(f.freq_a, 14000000);
    EXPECT_EQ(f.freq_b, 14000000);
    EXPECT_EQ(f.globals().bs_center_freq, 14000000);
    EXPECT_EQ(f.bands[4].freq_a, 14000000) << "the band memory follows";
}

TEST_F(ScanTest, DownwardBandStoresANegativeStep) {
    DFrame& f = d();
    startBand("7200", "7100", "10");
    EXPECT_EQ(f.scan_a, 7200000);
    EXPECT_EQ(f.scan_b, 7100000);
    EXPECT_EQ(f.scan_step, -10000);
    for (int i = 0; i < 3; ++i) step();
    EXPECT_EQ(words('R'), wordsOf({7200000, 7190000, 7180000}));
    f.freq_a = 7100000;
    step();
    EXPECT_EQ(f.freq_a, 7200000) << "below the stop: the range restarts";
}

TEST_F(ScanTest, BandDialogBlanksTheOffendingFieldsUntilCancelled) {
    DFrame& f = d();
    f.scan_a = 14200000;
    f.scan_b = 14230000;
    f.scan_step = -1000;
    pf.dlg.bandSelectionAnswers.push_back(typeBand("14000", "14005", "10"));
    pf.dlg.bandSelectionAnswers.push_back(typeBand("14000", "14000", "1"));
    f.CmChanScanBand();  // the third showing is cancelled
    const auto& shown = pf.dlg.bandSelectionShown;
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_STREQ(shown[0].fstart, "14200.000");
    EXPECT_STREQ(shown[0].fstop, "14230.000");
    EXPECT_STREQ(shown[0].fstep, "    1.000") << "the step is shown positive";
    EXPECT_STREQ(shown[1].fstart, "14000");
    EXPECT_STREQ(shown[1].fstop, "14005");
    EXPECT_STREQ(shown[1].fstep, "");
    EXPECT_STREQ(shown[2].fstart, "14000");
    EXPECT_STREQ(shown[2].fstop, "");
    EXPECT_STREQ(shown[2].fstep, "");
    EXPECT_EQ(f.scan, 0);
    EXPECT_EQ(f.scan_a, 14200000) << "cancel keeps the old limits";
    EXPECT_EQ(f.scan_step, 1000);
    EXPECT_FALSE(f.timerRunning(timer_id::Scan));
}

TEST_F(ScanTest, RefusedFrequencyEndsTheBandScan) {
    DFrame& f = d();
    startBand("14000", "14010", "3");
    step();
    pf.radio.onFrame = ScriptedSerial::refuse("R");
    step();
    EXPECT_EQ(f.scan, 0);
    EXPECT_FALSE(f.timerRunning(timer_id::Scan));
    EXPECT_EQ(f.freq_a, 14000000);
    EXPECT_EQ(pf.dlg.texts(),
              std::vector<std::string>{"Unable to command Receive Frequency.\nPlease check radio."});
}

TEST_F(ScanTest, ScanRequestWhileScanningOrLockedIsIgnored) {
    DFrame& f = d();
    f.chan[0] = active(3600000);
    startGroup(1);
    pf.dlg.prompts.clear();
    startGroup(1);
    startBand("14000", "14010", "3");
    EXPECT_TRUE(pf.dlg.prompts.empty());
    EXPECT_TRUE(pf.dlg.bandSelectionShown.empty());
    EXPECT_EQ(f.scan, 2);
    f.StopScan();
    f.lockit = 1;
    startGroup(1);
    EXPECT_EQ(f.scan, 0);
    EXPECT_TRUE(pf.dlg.prompts.empty());
}

TEST_F(ScanTest, OpenSquelchHoldsTheScanForTwoSeconds) {
    DFrame& f = d();
    online();
    f.squelch_hold = 1;
    startBand("14000", "14010", "3");
    telemetry(128);
    EXPECT_EQ(f.hold_scan, 0) << "no hold before the first step";
    step();
    telemetry(128);
    EXPECT_EQ(f.hold_scan, 2);
    EXPECT_EQ(indicator(), indicatorOf(3)) << "Scan Hold";
    pf.radio.clearRecord();
    step();
    f.EvTimer(timer_id::Housekeeping);
    step();
    EXPECT_TRUE(words('R').empty()) << "held";
    f.EvTimer(timer_id::Housekeeping);
    EXPECT_EQ(f.hold_scan, 0);
    EXPECT_EQ(indicator(), indicatorOf(1)) << "Scan On again";
    EXPECT_TRUE(words('R').empty()) << "the end of the hold makes no step";
    step();
    EXPECT_EQ(words('R'), wordsOf({14003000}));

    f.squelch_hold = 0;
    telemetry(128);
    EXPECT_EQ(f.hold_scan, 0) << "squelch hold off";
}

TEST_F(ScanTest, TransmissionHoldsTheScanForAMinute) {
    DFrame& f = d();
    online();
    f.squelch_hold = 0;
    f.chan[20] = active(3600000);
    startGroup(2);
    telemetry(140);
    EXPECT_EQ(f.hold_scan, 60) << "any running scan, squelch hold or not";
    f.EvTimer(timer_id::Housekeeping);
    telemetry(150);
    EXPECT_EQ(f.hold_scan, 59) << "set when transmission begins, not by every byte";
    pf.radio.clearRecord();
    for (int i = 0; i < 58; ++i) {
        f.EvTimer(timer_id::Housekeeping);
        step();
    }
    EXPECT_EQ(f.hold_scan, 1);
    EXPECT_TRUE(words('R').empty());
    telemetry(60);  // back to receive: the hold runs on to its end all the same
    EXPECT_EQ(f.hold_scan, 1);
    step();
    EXPECT_TRUE(words('R').empty());
    f.EvTimer(timer_id::Housekeeping);
    step();
    EXPECT_EQ(words('R'), wordsOf({3600000}));
    EXPECT_EQ(f.scan, 1);
}

TEST_F(ScanTest, ModeAndVfoChangesPauseABandScanAndStopAMemoryScan) {
    using Change = void (*)(DFrame&);
    const Change changes[] = {+[](DFrame& f) { f.UpdateMode(0); }, +[](DFrame& f) { f.UpdateVFO(0); }};
    for (const Change change : changes) {
        DFrame& f = d();
        f.vfo = vfo::Simplex;
        startBand("14000", "14010", "3");
        step();
        change(f);
        EXPECT_EQ(f.scan, 3);
        EXPECT_EQ(f.pause_scan, 1);
        EXPECT_TRUE(f.timerRunning(timer_id::Scan));
        pf.radio.clearRecord();
        step();
        EXPECT_TRUE(words('R').empty()) << "paused";
        f.PauseScan(0);
        step();
        EXPECT_EQ(words('R'), wordsOf({14003000})) << "resumed";
        f.StopScan();

        f.vfo = vfo::Simplex;
        f.chan[0] = active(3600000);
        startGroup(1);
        step();
        change(f);
        EXPECT_EQ(f.scan, 0);
        EXPECT_EQ(f.pause_scan, 0);
        EXPECT_FALSE(f.timerRunning(timer_id::Scan));
    }
}

TEST_F(ScanTest, PauseTogglesOnlyARunningScan) {
    DFrame& f = d();
    f.PauseScan(0);
    EXPECT_EQ(f.pause_scan, 0) << "no scan";
    startBand("14000", "14010", "3");
    f.PauseScan(0);
    EXPECT_EQ(f.pause_scan, 1);
    f.PauseScan(1);
    EXPECT_EQ(f.pause_scan, 1) << "forced";
    f.PauseScan(0);
    EXPECT_EQ(f.pause_scan, 0);
    f.PauseScan(1);
    f.hold_scan = 5;
    f.StopScan();
    EXPECT_EQ(f.scan, 0);
    EXPECT_EQ(f.pause_scan, 0);
    EXPECT_EQ(f.hold_scan, 0);
}

TEST_F(ScanTest, DwellChangesOnlyWhenStoppedOrPaused) {
    DFrame& f = d();
    startBand("14000", "14010", "3");
    pf.dlg.inputs.push_back(std::string("3.0"));
    f.CmChanDwell();
    EXPECT_EQ(pf.dlg.texts(),
              std::vector<std::string>{"Scanning must be paused or stopped\nbefore dwell can be changed."});
    EXPECT_TRUE(pf.dlg.prompts.empty());
    EXPECT_FLOAT_EQ(f.dwell, 0.5f);

    f.PauseScan(1);
    pf.dlg.inputs = {std::string("0.1"), std::string("11"), std::string("abc"), std::string("2.5")};
    f.CmChanDwell();
    EXPECT_EQ(pf.dlg.prompts,
              std::vector<std::string>(4, "Scan Dwell Time|Enter dwell time (0.2 to 10 seconds)"));
    EXPECT_FLOAT_EQ(f.dwell, 2.5f);
    EXPECT_EQ(periods(), std::vector<int>{2500}) << "the paused scan's timer takes the new dwell";

    f.StopScan();
    f.dwell = std::nanf("");  // as a damaged file may give it
    f.CmChanDwell();          // cancelled
    EXPECT_TRUE(std::isnan(f.dwell)) << "cancel leaves the dwell alone";
}

TEST_F(ScanTest, SquelchHoldCommands) {
    DFrame& f = d();
    f.CmChanSqHoldOff();
    EXPECT_EQ(f.squelch_hold, 0);
    f.CmChanSqHoldOn();
    EXPECT_EQ(f.squelch_hold, 1);
    f.hold_scan = 2;
    f.lockit = 1;
    f.CmChanSqHoldOff();
    EXPECT_EQ(f.squelch_hold, 1) << "locked";
    f.lockit = 0;
    f.CmChanSqHoldOff();
    EXPECT_EQ(f.squelch_hold, 0);
    EXPECT_EQ(f.hold_scan, 0) << "a running squelch hold ends";
}

TEST_F(ScanTest, IndicatorBlankOrScanWithItsState) {
    DFrame& f = d();
    const QRect where = area(153, 187, 260, 200);
    f.DrawScan(0);
    EXPECT_TRUE(onlyColours(f.surface(), where, {LtGray}));
    QImage kinds[4];
    for (int kind = 1; kind <= 3; ++kind) {
        f.DrawScan(0);
        f.DrawScan(kind);
        EXPECT_GT(countOf(f.surface(), where, LtBlue), 0) << kind;
        EXPECT_TRUE(onlyColours(f.surface(), where, {LtGray, LtBlue})) << kind;
        kinds[kind] = indicator();
    }
    EXPECT_NE(kinds[1], kinds[2]);
    EXPECT_NE(kinds[2], kinds[3]);
    f.DrawScan(0);
    EXPECT_TRUE(onlyColours(f.surface(), where, {LtGray})) << "the blanks clear the longest state";
}
