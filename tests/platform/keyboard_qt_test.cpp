#include "platform/keyboard_qt.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

// Without a windowing system behind it (the offscreen platform) nothing reads as held or on,
// and asking must not reach for an X display that is not there.
TEST(QtKeyboard, OffscreenReportsNothingHeld) {
    ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
    QtKeyboard keyboard;
    EXPECT_FALSE(keyboard.shiftDown());
    EXPECT_FALSE(keyboard.ctrlDown());
    EXPECT_FALSE(keyboard.capsLockOn());
}

#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>

namespace {
// An Xvfb of its own (it picks a free display and names it on standard output) and the
// keyboard probe on it; both are killed when the test ends, however it ends.
class XKeyboard : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty() ||
            QStandardPaths::findExecutable("xdotool").isEmpty())
            GTEST_SKIP() << "Xvfb and xdotool are needed";
        xvfb_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "640x480x24", "-nolisten", "tcp"});
        ASSERT_TRUE(xvfb_.waitForStarted());
        QByteArray number;
        for (QDeadlineTimer t(10000); !number.endsWith('\n') && !t.hasExpired();) {
            xvfb_.waitForReadyRead(100);
            number += xvfb_.readAllStandardOutput();
        }
        ASSERT_TRUE(number.endsWith('\n')) << "Xvfb named no display";
        display_ = ":" + QString::fromLatin1(number.trimmed());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display_);
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("XDG_RUNTIME_DIR", runtime_.path());
        // Under the sanitizers: the X keyboard library reads its keymap names unterminated,
        // which is not the probe's fault.
        if (env.contains("ASAN_OPTIONS"))
            env.insert("ASAN_OPTIONS",
                       env.value("ASAN_OPTIONS").replace("strict_string_checks=1", "strict_string_checks=0"));
        probe_.setProcessEnvironment(env);
        probe_.start(ZT640_KEYBOARD_PROBE, {});
        ASSERT_TRUE(probe_.waitForStarted());
    }
    void TearDown() override {
        for (QProcess* p : {&probe_, &xvfb_}) {
            p->kill();
            p->waitForFinished();
        }
    }

    struct State {
        bool shift, ctrl, caps;
        unsigned requests;
    };
    State state() {
        probe_.write("state\n");
        while (!probe_.canReadLine() && probe_.waitForReadyRead(5000)) {
        }
        State s{};
        unsigned shift = 9, ctrl = 9, caps = 9;
        EXPECT_EQ(
            std::sscanf(probe_.readLine().constData(), "%u %u %u %u", &shift, &ctrl, &caps, &s.requests), 4);
        s.shift = shift == 1;
        s.ctrl = ctrl == 1;
        s.caps = caps == 1;
        return s;
    }
    // Asks until `pick` of the state is `want` (the server's notice may take a moment).
    template <typename Pick>
    State until(Pick pick, bool want) {
        State s = state();
        for (QDeadlineTimer t(5000); pick(s) != want && !t.hasExpired(); s = state()) QThread::msleep(10);
        return s;
    }
    void xdotool(const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display_);
        p.setProcessEnvironment(env);
        p.start("xdotool", args);
        ASSERT_TRUE(p.waitForFinished(5000));
        ASSERT_EQ(p.exitCode(), 0);
    }

    QTemporaryDir runtime_;
    QProcess xvfb_, probe_;
    QString display_;
};
}  // namespace

// Keys pressed and Caps Lock toggled by another client (xdotool, as a second keyboard or
// another program would) are seen, and asking sends the X server no request at all.
TEST_F(XKeyboard, FollowsTheServerWithoutAskingIt) {
    State s = state();
    EXPECT_FALSE(s.shift || s.ctrl || s.caps);
    EXPECT_EQ(s.requests, 0u);

    struct Case {
        const char* key;
        bool (*pick)(const State&);
    };
    const Case held[] = {{"shift", [](const State& x) { return x.shift; }},
                         {"ctrl", [](const State& x) { return x.ctrl; }}};
    for (const Case& c : held) {
        SCOPED_TRACE(c.key);
        xdotool({"keydown", c.key});
        s = until(c.pick, true);
        EXPECT_TRUE(c.pick(s));
        EXPECT_EQ(s.requests, 0u);
        xdotool({"keyup", c.key});
        EXPECT_FALSE(c.pick(until(c.pick, false)));
    }

    const auto caps = [](const State& x) { return x.caps; };
    xdotool({"key", "Caps_Lock"});
    s = until(caps, true);
    EXPECT_TRUE(s.caps);
    EXPECT_FALSE(s.shift);
    EXPECT_EQ(s.requests, 0u);
    xdotool({"key", "Caps_Lock"});
    EXPECT_FALSE(until(caps, false).caps);
}
