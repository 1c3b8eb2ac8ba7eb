#include "windows/cw_windows.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <cstring>
#include <string>

#include "functions/rules/morse.h"
#include "support/panel_fixture.h"

namespace {
class CwWin : public PanelFixture {
protected:
    DFrame& d = connected();

    CwWin() {
        d.mode = CW;
        g.cur_mode = CW;
    }

    TCWLiveType& liveType() {
        d.CmCWLiveType();
        EXPECT_NE(g.CWLiveTypePtr, nullptr);
        pf.radio.clearRecord();
        return *g.CWLiveTypePtr;
    }

    static void press(QWidget& w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier,
                      const QString& text = {}) {
        QKeyEvent down(QEvent::KeyPress, key, mods, text);
        QCoreApplication::sendEvent(&w, &down);
        QKeyEvent up(QEvent::KeyRelease, key, mods, text);
        QCoreApplication::sendEvent(&w, &up);
    }

    static void type(QWidget& w, const std::string& keys) {
        for (const char c : keys) {
            if (c == ' ')
                press(w, Qt::Key_Space, Qt::NoModifier, " ");
            else if (c == '\n')
                press(w, Qt::Key_Return, Qt::NoModifier, "\r");
            else
                press(w, static_cast<Qt::Key>(c), Qt::NoModifier, QString(QChar(c).toLower()));
        }
    }

    // The 'v' commands on the wire read back as text: a character per end of character, '_' for
    // a word space, '!' for the abort.
    std::string keyed() const {
        std::string text;
        std::uint8_t pattern = 1;
        for (const auto& f : pf.radio.frames) {
            if (f[1] != 'v') {
                text += '?';
                continue;
            }
            switch (f[2]) {
                case kCwDot:
                    pattern = static_cast<std::uint8_t>(pattern << 1);
                    break;
                case kCwDash:
                    pattern = static_cast<std::uint8_t>(pattern << 1 | 1);
                    break;
                case kCwEndOfChar:
                    text += characterOf(pattern);
                    pattern = 1;
                    break;
                case kCwWordSpace:
                    text += '_';
                    break;
                case kCwStop:
                    text += '!';
                    break;
                default:
                    text += '?';
            }
        }
        return text;
    }

    static char characterOf(std::uint8_t pattern) {
        for (int c = 33; c < 127; ++c)
            if (c != ' ' && !(c >= 'a' && c <= 'z') && morsePattern(static_cast<char>(c)) == pattern)
                return static_cast<char>(c);
        return '?';
    }
};
}  // namespace

TEST_F(CwWin, LiveTypeOpensOnceAtItsPlace) {
    g.cw_win_x = 210;
    g.cw_win_y = 130;
    const int hist = d.hist_new;
    d.CmCWLiveType();
    TCWLiveType* w = g.CWLiveTypePtr;
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isWindow());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "ZT640R CW Live Type    Word Mode");
    EXPECT_EQ(w->pos(), QPoint(210, 130));
    EXPECT_NE(d.hist_new, hist) << "the settings history is recorded when the window opens";

    const int histOpen = d.hist_new;
    d.CmCWLiveType();
    EXPECT_EQ(g.CWLiveTypePtr, w) << "the open window is reused";
    EXPECT_EQ(d.hist_new, histOpen);
    EXPECT_TRUE(pf.radio.frames.empty()) << "already in CW: nothing to send";

    w->move(250, 160);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(g.CWLiveTypePtr, nullptr);
    EXPECT_EQ(g.cw_win_x, 250);
    EXPECT_EQ(g.cw_win_y, 160);
}

TEST_F(CwWin, LiveTypeSwitchesThePanelToCw) {
    d.mode = USB;
    g.cur_mode = USB;
    d.CmCWLiveType();
    ASSERT_FALSE(pf.radio.frames.empty());
    EXPECT_EQ(pf.radio.frames[0][1], 'M');
    EXPECT_EQ(pf.radio.frames[0][2], CW);
    EXPECT_EQ(d.mode, CW);
    EXPECT_EQ(g.cur_mode, CW);

    // Back in focus after the panel left CW, the window asks for CW again.
    d.mode = USB;
    g.cur_mode = USB;
    g.cmd_cnt = 0;
    pf.radio.clearRecord();
    g.CWLiveTypePtr->EvSetFocus();
    ASSERT_FALSE(pf.radio.frames.empty());
    EXPECT_EQ(pf.radio.frames[0][1], 'M');
    EXPECT_EQ(d.mode, CW);

    pf.radio.clearRecord();
    g.CWLiveTypePtr->EvSetFocus();
    EXPECT_TRUE(pf.radio.frames.empty()) << "already in CW";
}

TEST_F(CwWin, CharacterWordAndLineModesHandOverCqCq) {
    // The keyed text after each key of "CQ CQ" and Enter.
    const struct {
        Qt::Key modeKey;
        const char* afterEachKey[6];
    } cases[] = {
        {Qt::Key_F1, {"C", "CQ", "CQ_", "CQ_C", "CQ_CQ", "CQ_CQ"}},
        {Qt::Key_F2, {"", "", "CQ_", "CQ_", "CQ_", "CQ_"}},
        {Qt::Key_F3, {"", "", "", "", "", "CQ_CQ_"}},
    };
    TCWLiveType& w = liveType();
    for (const auto& c : cases) {
        press(w, c.modeKey);
        press(w, Qt::Key_PageDown);
        pf.radio.clearRecord();
        const std::string keys = "CQ CQ\n";
        for (std::size_t i = 0; i < keys.size(); ++i) {
            type(w, keys.substr(i, 1));
            EXPECT_EQ(keyed(), c.afterEachKey[i]) << "mode " << g.send_mode << ", key " << i;
        }
    }
    EXPECT_EQ(g.send_mode, kLineMode);
    EXPECT_EQ(w.windowTitle(), "ZT640R CW Live Type    Line Mode");
}

TEST_F(CwWin, ShiftedDigitsWithoutMorseAreIgnored) {
    TCWLiveType& w = liveType();
    press(w, Qt::Key_F1);
    const struct {
        Qt::Key key;
        const char* text;
    } ignored[] = {{Qt::Key_Exclam, "!"},  {Qt::Key_At, "@"},          {Qt::Key_NumberSign, "#"},
                   {Qt::Key_Percent, "%"}, {Qt::Key_AsciiCircum, "^"}, {Qt::Key_Ampersand, "&"}};
    for (const auto& k : ignored) press(w, k.key, Qt::ShiftModifier, k.text);
    EXPECT_EQ(keyed(), "");
    EXPECT_EQ(w.typing().line2_idx, 0);

    press(w, Qt::Key_Dollar, Qt::ShiftModifier, "$");
    press(w, Qt::Key_Asterisk, Qt::ShiftModifier, "*");
    press(w, Qt::Key_ParenLeft, Qt::ShiftModifier, "(");
    EXPECT_EQ(keyed(), "$*(");
    EXPECT_STREQ(w.typing().line2, "$*(");
}

TEST_F(CwWin, EscAbortsTheTransmission) {
    TCWLiveType& w = liveType();
    type(w, "CQ D");
    press(w, Qt::Key_Escape);
    EXPECT_EQ(keyed(), "CQ_!");
    EXPECT_STREQ(w.typing().line2, "CQ D") << "the display stays";
    EXPECT_EQ(w.typing().cbuf_idx, 0);
    type(w, "E ");
    EXPECT_EQ(keyed(), "CQ_!E_") << "the forgotten D is not sent";
}

TEST_F(CwWin, TabGivesThePanelTheKeyboard) {
    TCWLiveType& w = liveType();
    type(w, "CQ");
    ASSERT_NE(d.centralWidget(), nullptr);
    press(w, Qt::Key_Tab, Qt::NoModifier, "\t");
    EXPECT_EQ(d.focusWidget(), d.centralWidget());
    EXPECT_STREQ(w.typing().line2, "CQ") << "Tab types nothing";
    EXPECT_EQ(keyed(), "");
}

TEST_F(CwWin, CursorBlinksOnTimerSeven) {
    TCWLiveType& w = liveType();
    EXPECT_FALSE(w.cursorTimerRunning());
    w.grab();  // the first paint starts the cursor
    EXPECT_TRUE(w.cursorTimerRunning());
    EXPECT_EQ(w.init_cwlivetype, 1);

    type(w, "CQ");
    EXPECT_EQ(w.shownLowerLine(), "CQ_");
    const char* phases[] = {"CQ_", "CQ_", "CQ_", "CQ  ", "CQ_"};
    for (const char* shown : phases) {
        w.EvTimer(7);
        EXPECT_EQ(w.shownLowerLine(), shown) << "blink " << w.blink;
    }
    EXPECT_EQ(w.blink, 1);
    type(w, "D");
    EXPECT_EQ(w.blink, 0) << "every key starts the cursor over";
    press(w, Qt::Key_Backspace);
    EXPECT_EQ(w.shownLowerLine(), "CQ_     ");

    w.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(g.CWLiveTypePtr, nullptr);
}

TEST_F(CwWin, BufferWindowListsTheNineBuffers) {
    std::strcpy(d.cw_buf[0], "CQ DE N0CALL");
    std::memset(d.cw_buf[8], 'E', kCwBufLen - 1);
    d.cw_buf[8][kCwBufLen - 1] = '\0';
    g.cwbuf_win_x = 170;
    g.cwbuf_win_y = 95;
    d.CmCWBufDsp();
    TCWBuf* w = g.CWBufPtr;
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isWindow());
    EXPECT_EQ(w->windowTitle(), "ZT640R CW Buffers");
    EXPECT_EQ(w->pos(), QPoint(170, 95));
    EXPECT_STREQ(g.tbuf[0], "1. CQ DE N0CALL");
    EXPECT_STREQ(g.tbuf[1], "2. ");
    EXPECT_EQ(std::string(g.tbuf[8]), "9. " + std::string(59, 'E')) << "a full buffer fits its line";

    std::strcpy(d.cw_buf[1], "TEST");
    d.freq_type = 1;
    d.CmCWBufDsp();
    EXPECT_EQ(g.CWBufPtr, w) << "the open window is repainted";
    EXPECT_STREQ(g.tbuf[1], "2. TEST");
    EXPECT_EQ(d.freq_type, 0) << "a typed frequency is cancelled";

    w->move(180, 100);
    w->EvKillFocus();
    EXPECT_EQ(g.cwbuf_win_x, 180);
    EXPECT_EQ(g.cwbuf_win_y, 100);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(g.CWBufPtr, nullptr);
}
