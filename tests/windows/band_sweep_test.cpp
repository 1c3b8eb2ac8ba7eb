// The band sweep driven as the operator does: the settings dialog, the start with its
// measuring configuration, the steps in the telemetry tick, the end that gives the operator's
// setting back, and a window closed during a sweep.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "windows/band_sweep_fixture.h"

namespace {
// A setting that the measuring configuration changes almost everywhere.
void operatorSetting(DFrame& f) {
    f.freq_a = f.freq_b = 14200000;
    f.mode = USB;
    f.bpf = 3;
    f.ifshift = 140;
    f.notch = 10;
    f.auto_notch = 1;
    f.squelch = 1;
    f.squelch_level = 90;
    f.noise_red = 1;
    f.nrl = 5;
    f.agc = 100;
    f.agc_action = 15;
    f.rit = 500;
    f.volume = 150;
    f.vox_on_off = 1;
    f.vox = 60;
}
}  // namespace

class BandSweep : public SweepFixture {
protected:
    // What giving the current setting back puts on the wire: the whole setting, then the
    // refreshed listening state (receiving on A).
    std::vector<ScriptedSerial::Frame> settingFrames() {
        DFrame& f = d();
        pf.radio.clearRecord();
        f.Defaults('s');
        auto frames = pf.radio.frames;
        const auto listen = valueFrame('F', 2);
        frames.emplace_back(listen.begin(), listen.end());
        pf.radio.clearRecord();
        pf.radio.discard(true, false);
        return frames;
    }
};

TEST_F(BandSweep, DialogRefusesACentreOutsideTheReceiversRangeAndAsksAgain) {
    const struct {
        const char* text;
        bool accepted;
        i32 hz;
    } cases[] = {
        {"249.999", false, 0}, {"30000.001", false, 0}, {"250", true, 250000}, {"30000", true, 30000000}};
    for (const auto& c : cases) {
        pf.dlg.bandSweepShown.clear();
        g.bs_center_freq = 14200000;
        pf.dlg.bandSweepAnswers.push_back(choose(c.text, 5, 1, 4));
        // A second showing is cancelled: the refusal changes nothing.
        const int result = d().GetSweepBand();
        EXPECT_EQ(result, c.accepted ? 1 : 0) << c.text;
        if (c.accepted) {
            EXPECT_EQ(pf.dlg.bandSweepShown.size(), 1u) << c.text;
            EXPECT_EQ(g.bs_center_freq, c.hz) << c.text;
            EXPECT_EQ(g.bs_freq_span, 500000);
            EXPECT_EQ(g.bs_res_band, 100);
            EXPECT_EQ(g.bs_sweep_type, 4);
            g.bs_freq_span = 100000;
            g.bs_res_band = 1000;
            g.bs_sweep_type = 1;
        } else {
            ASSERT_EQ(pf.dlg.bandSweepShown.size(), 2u) << c.text;
            const TSweepStruct& again = pf.dlg.bandSweepShown[1];
            EXPECT_STREQ(again.cfreq, "") << c.text;
            EXPECT_EQ(again.span5, 1) << "the buttons stay as the operator left them";
            EXPECT_EQ(again.res1, 1);
            EXPECT_EQ(again.sweep4, 1);
            EXPECT_EQ(g.bs_center_freq, 14200000) << c.text;
            EXPECT_EQ(g.bs_freq_span, 100000) << c.text;
        }
    }
}

TEST_F(BandSweep, DialogOffersTheReceiveFrequencyAndNever250kHzLess) {
    DFrame& f = d();
    f.freq_a = 100000;
    f.CmSpBandSweep();  // cancelled
    f.freq_a = 14250000;
    f.CmSpBandSweep();
    ASSERT_EQ(pf.dlg.bandSweepShown.size(), 2u);
    EXPECT_STREQ(pf.dlg.bandSweepShown[0].cfreq, "  250.000");
    const TSweepStruct& offered = pf.dlg.bandSweepShown[1];
    EXPECT_STREQ(offered.cfreq, "14250.000");
    EXPECT_EQ(offered.span3 + offered.res4 + offered.sweep1, 3) << "100 kHz, 1000 Hz, single";
}

TEST_F(BandSweep, CancelLeavesTheSweepAndTheRadioAlone) {
    DFrame& f = d();
    f.freq_a = 7050000;
    f.CmSpBandSweep();
    EXPECT_TRUE(pf.radio.frames.empty());
    EXPECT_EQ(g.band_sweep, 0);
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(f.lockit, 0);
    EXPECT_EQ(g.bs_freq_span, 100000);
}

TEST_F(BandSweep, NothingStartsWhileLockedOrScanning) {
    DFrame& f = d();
    f.lockit = 1;
    f.CmSpBandSweep();
    f.lockit = 0;
    f.scan = 1;
    f.CmSpBandSweep();
    EXPECT_TRUE(pf.dlg.bandSweepShown.empty());
    EXPECT_TRUE(pf.radio.frames.empty());
}

TEST_F(BandSweep, StartMutesAndPutsTheReceiverIntoItsMeasuringConfiguration) {
    DFrame& f = d();
    operatorSetting(f);
    pf.dlg.bandSweepAnswers.push_back(choose("14200", 1, 2, 1));  // 25 kHz at 200 Hz
    f.CmSpBandSweep();

    const std::string letters = pf.radio.letters();
    ASSERT_NE(letters.find('V'), std::string::npos);
    EXPECT_LT(letters.find('V'), letters.find('M')) << letters;
    EXPECT_TRUE(sent('V', 0));
    EXPECT_TRUE(sent('M', 2));
    EXPECT_TRUE(sent('X', 0));
    EXPECT_TRUE(sent('Q', 0));
    EXPECT_TRUE(sent('L', 127));
    EXPECT_TRUE(sent('O', 0));
    EXPECT_TRUE(sent('B', 8));
    EXPECT_TRUE(sent('A', 0));
    EXPECT_TRUE(sent('g', 255));
    EXPECT_EQ(letters.back(), 'R');
    EXPECT_EQ(words('R').back(), wordOf(14187500));
    EXPECT_TRUE(pf.dlg.shown.empty()) << pf.dlg.shown.front().text;

    EXPECT_EQ(g.band_sweep, 1);
    EXPECT_EQ(g.bs_data_steps, 125);
    EXPECT_EQ(g.bs_data_cnt, 0);
    EXPECT_EQ(g.bs_data[0], -1);
    EXPECT_EQ(f.lockit, 1);
    EXPECT_EQ(f.mode, CW);
    EXPECT_EQ(f.rit, 0);
    EXPECT_EQ(f.auto_notch, 0);
    EXPECT_EQ(f.ifshift, 128);
    EXPECT_EQ(f.squelch_level, 127);
    EXPECT_NE(window(), nullptr);
    EXPECT_EQ(f.freq_a, 14200000) << "the sweep retunes the radio, not the setting";
}

TEST_F(BandSweep, ARefusedSetupCommandIsReportedAndTheSweepRunsAnyway) {
    const struct {
        char letter;
        const char* message;
        const char* after;  // letters the set-up still sends after the refused one
    } cases[] = {
        {'V', "Unable to command Volume level.\nPlease check radio.", "MInXQLOABAgR"},
        {'M', "Unable to command Mode.\nPlease check radio.", "InXQLOABAgR"},
        {'X', "Unable to command VOX level.\nPlease check radio.", "QLOABAgR"},
        {'g', "Unable to command AGC action.\nPlease check radio.", "R"},
    };
    for (const auto& c : cases) {
        DFrame& f = d();
        operatorSetting(f);
        const RadioSetting before = f;
        const auto acknowledging = pf.radio.onFrame;
        // The refusal is for the set-up's command, not for the operator's value sent back.
        bool settingUp = true;
        pf.radio.onFrame = [&](ScriptedSerial& s, const ScriptedSerial::Frame& fr) {
            if (fr[1] == c.letter && settingUp)
                s.queue(254);
            else
                acknowledging(s, fr);
        };
        // While the message is open the tick goes on and reads telemetry, but steps nothing.
        std::size_t retunesUnderTheBox = 0;
        pf.dlg.whileShown = [&] {
            const std::size_t before = words('R').size();
            pf.radio.queue(44);
            tick();
            runEvents(20);
            retunesUnderTheBox += words('R').size() - before;
        };
        pf.dlg.shown.clear();
        pf.dlg.bandSweepAnswers.push_back(choose("14200", 3, 4, 1));
        pf.radio.clearRecord();
        f.CmSpBandSweep();
        settingUp = false;
        EXPECT_EQ(pf.dlg.texts(), std::vector<std::string>{c.message}) << c.letter;
        EXPECT_EQ(retunesUnderTheBox, 0u) << c.letter;
        const std::string letters = pf.radio.letters();
        const std::size_t refused = letters.find(c.letter);
        ASSERT_NE(refused, std::string::npos) << letters;
        std::string rest;
        for (char l : letters.substr(refused + 1))
            if (l != c.letter) rest += l;
        EXPECT_EQ(rest, c.after) << "the set-up goes on after a refused " << c.letter << ": " << letters;
        ASSERT_EQ(g.band_sweep, sweep::Running) << c.letter;
        EXPECT_EQ(f.lockit, 1);

        pf.dlg.whileShown = nullptr;
        tickUntilEnded();
        EXPECT_EQ(g.band_sweep, sweep::Finished) << c.letter;
        EXPECT_EQ(g.bs_data_cnt, 101) << c.letter;
        EXPECT_EQ(f.lockit, 0);
        EXPECT_EQ(f.mode, before.mode);
        EXPECT_EQ(f.freq_a, before.freq_a);
        EXPECT_EQ(pf.dlg.shown.size(), 1u) << "the setting goes back without a message";
        pf.radio.onFrame = acknowledging;
    }
}

TEST_F(BandSweep, ARefusedRestartLeavesTheWindowAsItWas) {
    DFrame& f = d();
    startSweep("14200");
    tickUntilEnded();
    ASSERT_EQ(g.band_sweep, 3);
    f.lockit = 1;
    g.band_sweep = 5;  // SWEEP pressed in the window
    f.CmSpBandSweep();
    EXPECT_EQ(g.band_sweep, 3);
}

TEST_F(BandSweep, ATickTakesOneStepAndTheLineTheRestWithAKeepAliveEveryFiftyPoints) {
    startSweep("14200");  // 100 kHz at 1000 Hz: 101 points
    tick();
    EXPECT_EQ(g.bs_data_cnt, 1) << "the first level comes with the tick, which takes one step";
    EXPECT_EQ(pf.radio.letters(), "R");
    ASSERT_TRUE(runUntil([this] { return g.bs_data_cnt == 60; }));
    EXPECT_EQ(pf.radio.letters(), std::string(50, 'R') + "d" + std::string(10, 'R'));
    // Each retune steps one resolution on from the start.
    const auto w = words('R');
    EXPECT_EQ(w.front(), wordOf(14151000));
    EXPECT_EQ(w.back(), wordOf(14210000));
    EXPECT_EQ(g.band_sweep, 1);
}

TEST_F(BandSweep, ASingleSweepEndsAndSendsTheOperatorsSettingBack) {
    DFrame& f = d();
    operatorSetting(f);
    const auto expected = settingFrames();
    const RadioSetting before = f;
    startSweep("14200");
    tickUntilEnded();
    EXPECT_EQ(g.band_sweep, 3);
    EXPECT_EQ(g.bs_data_cnt, 101);
    EXPECT_NE(g.bs_data[100], -1);
    EXPECT_EQ(g.bs_data[101], -1);

    // Every byte after the sweep's last retune is the whole setting and the listening state.
    const auto& frames = pf.radio.frames;
    ASSERT_GT(frames.size(), expected.size());
    const std::vector<ScriptedSerial::Frame> tail(frames.end() - static_cast<long>(expected.size()),
                                                  frames.end());
    EXPECT_EQ(tail, expected);
    EXPECT_EQ(words('R').size(), 100u + 1u) << "100 retunes and the restored frequency";

    EXPECT_EQ(f.mode, before.mode);
    EXPECT_EQ(f.rit, before.rit);
    EXPECT_EQ(f.ifshift, before.ifshift);
    EXPECT_EQ(f.squelch, before.squelch);
    EXPECT_EQ(f.noise_red, before.noise_red);
    EXPECT_EQ(f.auto_notch, before.auto_notch);
    EXPECT_EQ(f.squelch_level, before.squelch_level);
    EXPECT_EQ(f.freq_a, before.freq_a);
    EXPECT_EQ(f.lockit, 0);
    EXPECT_EQ(f.fClick, 3);
    EXPECT_EQ(f.dbm, -g.bs_data[100]) << "the byte in hand is ordinary telemetry afterwards";
    EXPECT_TRUE(pf.dlg.shown.empty());
}

TEST_F(BandSweep, AContinuousSweepWrapsWithoutSendingTheStartAgain) {
    startSweep("7100", 1, 5, 2);  // 25 kHz at 2000 Hz: 12 steps, slow decay
    tick();
    ASSERT_TRUE(runUntil([this] { return words('R').size() == 12 && g.bs_data_cnt == 0; }));
    EXPECT_EQ(g.band_sweep, 1);
    EXPECT_EQ(g.bs_data_cnt, 0);
    EXPECT_EQ(g.bs_freq, 7087500.0);
    const auto first = words('R');
    ASSERT_EQ(first.size(), 12u);
    EXPECT_EQ(first.back(), wordOf(7111500));
    EXPECT_EQ(g.bs_data[12], levelAfterRetune(12));

    // The radio is still on the last frequency: its next level is point 0 of the new pass,
    // and the next retune goes to the second frequency.
    pf.radio.clearRecord();
    pf.radio.queue(33);
    tick();
    EXPECT_EQ(g.bs_data[0], 33);
    EXPECT_EQ(g.bs_data_cnt, 1);
    ASSERT_FALSE(words('R').empty());
    EXPECT_EQ(words('R').front(), wordOf(7089500));
    EXPECT_EQ(g.band_sweep, 1);
}

TEST_F(BandSweep, LevelsThatStayEqualEndTheSweepWhenTheWaitRunsOut) {
    levelAfterRetune = [](int) { return 70; };
    startSweep("14200");
    tickUntilEnded();
    EXPECT_EQ(g.band_sweep, 3);
    EXPECT_EQ(g.bs_data_cnt, 1);
    EXPECT_TRUE(pf.dlg.shown.empty());
}

TEST_F(BandSweep, ARefusedRetuneEndsTheSweepWithoutAMessage) {
    d();
    const std::uint32_t refused = wordOf(14153000);
    auto acknowledging = pf.radio.onFrame;
    pf.radio.onFrame = [this, refused, acknowledging](ScriptedSerial& s, const ScriptedSerial::Frame& fr) {
        const bool retune = fr[1] == 'R' && fr.size() == 7;
        const std::uint32_t w = retune ? ScriptedSerial::frameWord(fr) : 0;
        if (retune && w == refused)
            s.queue(254);
        else
            acknowledging(s, fr);
    };
    startSweep("14200");
    tickUntilEnded();
    EXPECT_EQ(g.band_sweep, 3);
    EXPECT_EQ(g.bs_data_cnt, 3);
    EXPECT_TRUE(pf.dlg.shown.empty());
    EXPECT_EQ(d().lockit, 0);
}

TEST_F(BandSweep, ClosingTheWindowDuringASweepRestoresWithoutDrawing) {
    DFrame& f = d();
    operatorSetting(f);
    const auto expected = settingFrames();
    startSweep("14200");
    tick();
    ASSERT_NE(window(), nullptr);
    g.pending_freq = 14160000;
    window()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(g.band_sweep, 6);
    EXPECT_EQ(g.pending_freq, 0);

    pf.radio.clearRecord();
    pf.radio.queue(50);
    tick();
    EXPECT_EQ(g.band_sweep, 0);
    EXPECT_EQ(window(), nullptr) << "nothing is drawn, so no window comes back";
    EXPECT_EQ(pf.radio.frames, expected);
    EXPECT_EQ(f.lockit, 0);
    EXPECT_EQ(f.mode, USB);

    // With no window in use the next sweep is centred on the receiver again.
    f.freq_a = 7050000;
    pf.dlg.bandSweepShown.clear();
    f.CmSpBandSweep();
    ASSERT_EQ(pf.dlg.bandSweepShown.size(), 1u);
    EXPECT_STREQ(pf.dlg.bandSweepShown[0].cfreq, " 7050.000");
}

TEST_F(BandSweep, ASquelchByteAtATickStepsNothingAndEveryLevelIsStoredAgainstItsFrequency) {
    // The stand-in radio answers a retune with the level of the frequency it is on, and streams
    // that level whenever nothing else waits; every other tick finds a squelch report (129) in
    // front of the queue, which the tick's read takes, dropping the rest.
    d();
    auto level = [](long hz) { return 30 + static_cast<int>(hz / 1000 % 40); };
    long tuned = 14200000;
    pf.radio.onFrame = [&](ScriptedSerial& s, const ScriptedSerial::Frame& fr) {
        if (fr[1] == 'd' || fr[1] == 'v') return;
        s.queue(255);
        if (fr[1] != 'R') return;
        tuned = s.frequencies('R').back();
        s.queue(level(tuned));
    };
    startSweep("14200");  // 100 kHz at 1000 Hz: 101 points, 14,150 to 14,250 kHz
    for (int n = 0; n < 1000 && g.band_sweep == sweep::Running; ++n) {
        if (!pf.radio.inputWaiting()) pf.radio.queue(level(tuned));
        if (n % 2 == 0) {
            std::vector<int> waiting;
            for (int b; (b = pf.radio.read()) >= 0;) waiting.push_back(b);
            pf.radio.queue(129);
            for (int b : waiting) pf.radio.queue(b);
        }
        tick();
        runEvents(5);
    }
    ASSERT_EQ(g.band_sweep, sweep::Finished);
    ASSERT_EQ(g.bs_data_cnt, 101);
    for (int i = 0; i <= 100; ++i) ASSERT_EQ(g.bs_data[i], level(14150000 + 1000L * i)) << "point " << i;
    const std::vector<long> retunes = pf.radio.frequencies('R');
    ASSERT_EQ(retunes.size(), 101u) << "100 steps and the operator's frequency";
    EXPECT_EQ(retunes.front(), 14151000);
    EXPECT_EQ(retunes[99], 14250000);
}

TEST_F(BandSweep, TheWindowClosedUnderASetupMessageCancelsTheSweep) {
    DFrame& f = d();
    operatorSetting(f);
    const auto acknowledging = pf.radio.onFrame;
    bool settingUp = true;
    pf.radio.onFrame = [&](ScriptedSerial& s, const ScriptedSerial::Frame& fr) {
        if (fr[1] == 'X' && settingUp)
            s.queue(254);
        else
            acknowledging(s, fr);
    };
    pf.dlg.whileShown = [&] {
        settingUp = false;
        ASSERT_NE(window(), nullptr);
        window()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    pf.dlg.bandSweepAnswers.push_back(choose("14200"));
    f.CmSpBandSweep();
    pf.dlg.whileShown = nullptr;
    EXPECT_EQ(pf.dlg.texts(), std::vector<std::string>{"Unable to command VOX level.\nPlease check radio."});
    EXPECT_EQ(g.band_sweep, sweep::Idle);
    EXPECT_EQ(window(), nullptr) << "nothing is drawn, so no window comes back";
    EXPECT_EQ(f.lockit, 0);
    EXPECT_EQ(f.mode, USB) << "the operator's setting back";
    const std::size_t retunes = words('R').size();
    pf.radio.queue(50);
    tick();
    runEvents(20);
    EXPECT_EQ(words('R').size(), retunes) << "nothing is swept";
}

TEST_F(BandSweep, ASweepStoppedWhileItWaitsForALevelLeavesNoWaitToTheNext) {
    startSweep("14200");
    tick();  // the first point; the sweep now waits on the line for the second
    ASSERT_EQ(g.bs_data_cnt, 1);
    window()->EvKeyDown(27);
    tick();  // the tick with a byte ends it
    ASSERT_EQ(g.band_sweep, sweep::Finished);
    pf.clk.hundredths += 100;  // a second later, S
    pf.radio.clearRecord();
    window()->EvKeyUp(83);
    ASSERT_EQ(g.band_sweep, sweep::Running);
    pf.radio.read();  // the level after the set-up's retune is lost: a squelch report comes first
    pf.radio.queue(129);
    runEvents(20);
    EXPECT_EQ(g.band_sweep, sweep::Running) << "no old wait ran out on the new sweep";
    tick();  // the squelch report steps nothing
    pf.radio.queue(55);
    tickUntilEnded();
    EXPECT_EQ(g.band_sweep, sweep::Finished);
    EXPECT_EQ(g.bs_data_cnt, 101);
}
