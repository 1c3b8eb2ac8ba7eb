// A band sweep in the real panel under openbox against the simulator: while it runs the
// pointer moves over its window and keys are pressed, and what the radio receives is the
// sequence recorded in tests/desktop/wire/; Esc stops it within a step or two, not at the end
// of a burst of steps; and a finished trace stays where it was measured when the receiver is
// retuned afterwards.
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <fstream>

#include "desktop/desktop_fixture.h"
#include "sim/tuning_word.h"

namespace {
// One frame a line: the letter and its value, or for a frequency its hertz.
std::string lines(const std::vector<RadioSim::Frame>& frames) {
    std::string out;
    for (const auto& f : frames) {
        out += f.letter;
        out += ' ';
        out += f.frequency ? std::to_string(zt640sim::frequencyOfWord(f.word & zt640sim::kWordFrequencyMask))
                           : std::to_string(f.value);
        out += '\n';
    }
    return out;
}
}  // namespace

class DesktopSweep : public DesktopFixture {
protected:
    std::vector<RadioSim::Frame> all() {
        return radio().withSim([](RadioSim& s) { return s.frames(); });
    }
    std::size_t retunes() { return frames('R').size(); }
    unsigned long sweepWindow() {
        return xdotool({"search", "--onlyvisible", "--name", "Band Sweep Display"})
            .section('\n', 0, 0)
            .toULong();
    }
    void pointerInSweep(int px, int py) {
        xdotool({"mousemove", "--window", QString::number(sweepWindow()), QString::number(px),
                 QString::number(py)});
    }
    // Special, Band Sweep Display, OK on the dialog as offered.
    void startFromTheMenu() {
        focusPanel();
        key("alt+s");
        key("s");
        ASSERT_TRUE(waitUntil([this] { return !otherWindows().empty(); }, 3000)) << "the sweep's settings";
        clearFrames();
        key("Return");
        ASSERT_TRUE(waitUntil([this] { return sweepWindow() != 0; }, 3000)) << "the sweep window";
    }
    // The restore ends with the listening state 'F', and the whole setting sent after it ends
    // with 'F' too: the sweep and its end are over once an 'F' is the last frame for a while.
    bool ended(int ms = 5000) {
        std::size_t seen = 0;
        QElapsedTimer still;
        return waitUntil(
            [&] {
                const auto f = all();
                if (f.size() != seen) {
                    seen = f.size();
                    still.start();
                }
                return !f.empty() && f.back().letter == 'F' && retunes() > 2 && still.elapsed() >= 500;
            },
            ms);
    }
};

TEST_F(DesktopSweep, ASweepWithThePointerMovingAndKeysPressedSendsTheRecordedFrames) {
    startDesktop();
    writeSettings();
    ASSERT_TRUE(startPanel());
    startFromTheMenu();
    // While it runs: the pointer across the grid and back, Down (no zoom while sweeping) and a
    // key in the main window.
    for (int i = 0; i < 12 && retunes() < 90; ++i) {
        pointerInSweep(40 + 25 * i, 60 + 15 * i);
        if (i == 3) key("Down");
        if (i == 6) key("shift");
    }
    ASSERT_TRUE(ended()) << lines(all());
    // The periodic keep-alive of the one-second timer may fall anywhere; the sweep's own follow
    // the 50th and 100th retune.
    std::vector<RadioSim::Frame> sweepFrames;
    int r = 0;
    for (const auto& f : all()) {
        if (f.letter == 'R') ++r;
        if (f.letter == 'd' && r != 51 && r != 101) continue;
        sweepFrames.push_back(f);
    }
    const std::string actual = lines(sweepFrames);
    QFile want(QStringLiteral(ZT640_SOURCE_DIR "/tests/desktop/wire/sweep-factory-setting.txt"));
    ASSERT_TRUE(want.open(QIODevice::ReadOnly));
    const std::string recorded = want.readAll().toStdString();
    if (actual != recorded) std::ofstream(::testing::TempDir() + "sweep-factory-setting.txt") << actual;
    EXPECT_EQ(actual, recorded) << "this run's frames are in " << ::testing::TempDir();
}

TEST_F(DesktopSweep, EscStopsTheSweepWithinAStepOrTwo) {
    startDesktop();
    writeSettings();
    ASSERT_TRUE(startPanel());
    startFromTheMenu();
    ASSERT_TRUE(ended());
    // The next sweep from its window, stopped with Esc in the middle of its second twenty steps.
    xdotool({"windowactivate", "--sync", QString::number(sweepWindow())});
    clearFrames();
    key("s");
    ASSERT_TRUE(waitUntil([this] { return retunes() >= 24; }, 5000));
    key("Escape");
    const std::size_t atTheKey = retunes();
    ASSERT_TRUE(ended());
    // The restore sends the receive frequency once more.
    const std::size_t swept = retunes() - 1;
    EXPECT_LT(swept, 101u) << "stopped";
    EXPECT_LE(swept, atTheKey + 6) << "retunes after the key, of " << atTheKey << " before it";
}

TEST_F(DesktopSweep, RetuningAfterASweepLeavesTheTraceAndItsLabelsWhereTheyWereMeasured) {
    startDesktop();
    writeSettings();
    ASSERT_TRUE(startPanel());
    startFromTheMenu();
    ASSERT_TRUE(ended());
    const unsigned long w = sweepWindow();
    const long centre = radio().withSim([](RadioSim& s) { return s.receiveHz(); });
    auto zoomedIn = [&] {
        xdotool({"windowactivate", "--sync", QString::number(w)});
        pointerInSweep(350, 350);  // outside the grid: no read-out
        key("Down");
        QThread::msleep(300);
        return screenshot(w);
    };
    const QImage measured = zoomedIn();
    key("Up");
    QThread::msleep(200);
    focusPanel();
    key("Up");  // the receiver one step up
    ASSERT_TRUE(waitUntil(
        [&] { return radio().withSim([](RadioSim& s) { return s.receiveHz(); }) != centre; }, 2000));
    const QImage after = zoomedIn();
    EXPECT_EQ(after, measured) << "the same labels and trace after the retune";

    // A click at the grid's centre tunes to the centre the trace was measured around.
    key("Escape");
    QThread::msleep(200);
    clearFrames();
    pointerInSweep(180, 150);
    xdotool({"click", "1"});
    ASSERT_TRUE(waitUntil([this] { return retunes() > 0; }, 2000));
    EXPECT_EQ(zt640sim::frequencyOfWord(frames('R').front().word & zt640sim::kWordFrequencyMask), centre);
}
