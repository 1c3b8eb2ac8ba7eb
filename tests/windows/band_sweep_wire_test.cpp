// The bytes a band sweep puts on the wire, from the start command to the operator's setting
// given back, compared frame by frame with the record in tests/windows/wire/: the measuring
// set-up, every retune in order, the keep-alive every 50 points, the wrap of a continuous
// sweep and the restore. However the panel waits for its levels, the radio sees the same.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <fstream>
#include <sstream>

#include "windows/band_sweep_fixture.h"

namespace {
std::string hexFrames(const std::vector<ScriptedSerial::Frame>& frames) {
    std::ostringstream out;
    for (const auto& f : frames) {
        for (std::size_t i = 0; i < f.size(); ++i) {
            char b[4];
            std::snprintf(b, sizeof b, i ? " %02x" : "%02x", f[i]);
            out << b;
        }
        out << '\n';
    }
    return out.str();
}

std::string recorded(const std::string& name) {
    std::ifstream in(std::string(ZT640_SOURCE_DIR) + "/tests/windows/wire/" + name);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

class SweepWire : public SweepFixture {
protected:
    void SetUp() override {
        DFrame& f = d();
        f.freq_a = f.freq_b = 14200000;
        f.mode = USB;
        f.ifshift = 140;
        f.auto_notch = 1;
        f.notch = 10;
        f.squelch = 1;
        f.squelch_level = 90;
        f.noise_red = 1;
        f.rit = 500;
        pf.radio.clearRecord();
    }

    // The sweep started from the menu and run until it has ended, ticking as the window's
    // timer does and letting the event loop run between ticks. Besides the level that follows
    // each retune, the radio streams a reading of 60 whenever nothing else is waiting.
    void runSweep(const char* centre, int span, int res, int type) {
        pf.dlg.bandSweepAnswers.push_back(choose(centre, span, res, type));
        d().CmSpBandSweep();
        for (int n = 0; n < 2000 && g.band_sweep != sweep::Finished && g.band_sweep != sweep::Idle; ++n) {
            if (!pf.radio.inputWaiting()) pf.radio.queue(60);
            tick();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::usleep(500);
        }
        ASSERT_EQ(g.band_sweep, sweep::Finished);
    }

    void expectRecorded(const std::string& name) {
        const std::string actual = hexFrames(pf.radio.frames);
        const std::string want = recorded(name);
        const std::string copy = ::testing::TempDir() + name + ".actual";
        if (actual != want) std::ofstream(copy) << actual;
        EXPECT_FALSE(want.empty()) << name << " is not recorded";
        EXPECT_EQ(actual, want) << "the wire differs from " << name << " (this run's in " << copy << ")";
    }
};

TEST_F(SweepWire, ASingleSweepOfAHundredAndOnePoints) {
    runSweep("14100", 3, 4, 1);  // 100 kHz at 1000 Hz: keep-alives after points 50 and 100
    EXPECT_EQ(g.bs_data_cnt, 101);
    expectRecorded("single-100k-1000.hex");
}

TEST_F(SweepWire, AContinuousSweepStoppedInItsThirdPass) {
    // The window's Esc arrives as the 30th retune goes out.
    int retune = 0;
    auto radio = pf.radio.onFrame;
    pf.radio.onFrame = [&](ScriptedSerial& s, const ScriptedSerial::Frame& fr) {
        radio(s, fr);
        if (fr[1] == 'R' && ++retune == 31 && window()) window()->EvKeyDown(27);
    };
    runSweep("7100", 1, 5, 2);  // 25 kHz at 2000 Hz: 13 points a pass, slow decay
    expectRecorded("continuous-25k-2000-stopped.hex");
}
