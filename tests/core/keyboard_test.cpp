// The keyboard as the operator uses it: what each key sends to the radio, what it changes on the
// panel, and what its release records in the undo ring. The pure rules first.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <cmath>
#include <string>
#include <vector>

#include "core/rules/key_map.h"
#include "core/rules/key_rules.h"
#include "core/rules/typed_frequency.h"
#include "radio/rules/frames.h"
#include "support/panel_fixture.h"

namespace {
constexpr unsigned kBackspace = 8, kTab = 9, kEnter = 13, kEsc = 27, kSpace = 32, kPageUp = 33,
                   kPageDown = 34, kEnd = 35, kHome = 36, kLeft = 37, kUp = 38, kRight = 39, kDown = 40,
                   kPadPoint = 110, kF3 = 114, kPoint = 190;

class KeyboardPanel : public PanelFixture {
protected:
    DFrame& d() {
        DFrame& f = connected();
        pf.dlg.shown.clear();
        return f;
    }
    void down(unsigned key) { panel().EvKeyDown(key, 1, 0); }
    void up(unsigned key) { panel().EvKeyUp(key, 1, 0); }
    // One press and release, as after a telemetry byte (which lets keys in again).
    void press(unsigned key) {
        g.cmd_cnt = 0;
        down(key);
        up(key);
    }
    void type(const std::string& keys) {
        for (char c : keys) press(c == '.' ? kPoint : c == '\n' ? kEnter : static_cast<unsigned>(c));
    }
    std::string letters() const { return pf.radio.letters(); }
    std::vector<long> tuned(char letter = 'R') const { return pf.radio.frequencies(letter); }
    int lastValue(char letter) const { return pf.radio.lastValue(letter); }
};

class KeyboardView : public KeyboardPanel {
protected:
    // Delivers an event to the client area the way the window system does.
    bool send(QEvent&& e) { return QCoreApplication::sendEvent(panel().centralWidget(), &e); }
    void key(QEvent::Type type, Qt::Key k, Qt::KeyboardModifiers mods, const char* text) {
        send(QKeyEvent(type, k, mods, QString::fromLatin1(text)));
    }
};
class KeyboardTyping : public KeyboardPanel {};
class KeyboardTables : public KeyboardPanel {};
class KeyboardFunctionKeys : public KeyboardPanel {};
class KeyboardLock : public KeyboardPanel {};
class UndoRing : public KeyboardPanel {};
}  // namespace

// ---- the pure rules

TEST(KeyMap, ShiftAndCtrlChooseTheFunctionKeyMemory) {
    const struct {
        unsigned key;
        bool shift, ctrl;
        KeyAction action;
        int slot;
    } cases[] = {
        {112, false, false, KeyAction::FuncKeyRecall, 0},
        {kF3, false, false, KeyAction::FuncKeyRecall, 2},
        {kF3, false, true, KeyAction::FuncKeyRecall, 10},
        {kF3, true, false, KeyAction::FuncKeySave, 2},
        {kF3, true, true, KeyAction::FuncKeySave, 10},
        {119, true, true, KeyAction::FuncKeySave, 15},
        {119, false, false, KeyAction::FuncKeyRecall, 7},
        // F9 is no memory: it takes the screen reader to the meters, whatever the modifiers.
        {120, false, false, KeyAction::MeterFocus, 0},
        {120, true, true, KeyAction::MeterFocus, 0},
        {121, false, false, KeyAction::None, 0},
    };
    for (const auto& c : cases) {
        const KeyBinding b = keyBinding(c.key, c.shift, c.ctrl);
        EXPECT_EQ(b.action, c.action) << c.key << " shift " << c.shift << " ctrl " << c.ctrl;
        EXPECT_EQ(b.arg, c.slot) << c.key << " shift " << c.shift << " ctrl " << c.ctrl;
    }
}

TEST(KeyMap, ShiftedLettersAndSymbolsHaveTheirOwnOperations) {
    const struct {
        unsigned key;
        bool shift, ctrl;
        KeyAction action;
        int arg;
        const char* what;
    } cases[] = {
        {'F', false, false, KeyAction::Mode, 3, "F: FM"},
        {'F', true, false, KeyAction::Menu, 805, "Shift+F: the function-key table"},
        {'G', false, false, KeyAction::Menu, 320, "G: AGC speed bar"},
        {'G', true, false, KeyAction::Menu, 321, "Shift+G: AGC action bar"},
        {'C', true, false, KeyAction::ModeCw, 1, "Shift+C: CW and the live-typing window"},
        {'S', true, false, KeyAction::ToggleSquelchType, 0, "Shift+S: squelch type"},
        {'S', false, true, KeyAction::SwitchVfo, 0, "Ctrl does not matter to S"},
        {'W', true, false, KeyAction::ReferenceToggle, 0, "Shift+W"},
        {187, false, false, KeyAction::Equalise, 0, "="},
        {187, true, false, KeyAction::VolumeUp, 0, "+"},
        {189, false, false, KeyAction::VolumeDown, 0, "-"},
        {101, false, true, KeyAction::SendCwBuffer, 5, "Ctrl+pad 5"},
        {101, false, false, KeyAction::None, 0, "pad 5 alone"},
        {'H', false, false, KeyAction::None, 0, "H"},
        {'J', true, false, KeyAction::None, 0, "Shift+J"},
        {122, false, false, KeyAction::None, 0, "F11"},
    };
    for (const auto& c : cases) {
        const KeyBinding b = keyBinding(c.key, c.shift, c.ctrl);
        EXPECT_EQ(b.action, c.action) << c.what;
        EXPECT_EQ(b.arg, c.arg) << c.what;
    }
    EXPECT_STREQ(keyBinding('B', false, false).popup.path, "Rx>Bands");
    EXPECT_STREQ(keyBinding(96, false, false).popup.path, "Filters>BPF");
    EXPECT_EQ(keyBinding(123, false, false).popup.x, 362);
}

TEST(KeyMap, ReleasesThatRecordTheChange) {
    const struct {
        unsigned key;
        bool shift, table, pushes;
    } cases[] = {
        {kEnter, false, true, true},   {kUp, false, false, true},         {kDown, false, true, false},
        {'A', false, false, true},     {'H', false, false, true},         {'R', false, false, false},
        {'X', true, false, false},     {'S', false, false, true},         {'S', true, false, false},
        {107, false, false, true},     {108, false, false, true},         {110, false, false, false},
        {112, true, false, true},      {119, false, false, true},         {120, false, false, false},
        {187, false, false, true},     {190, false, false, true},         {191, false, false, false},
        {kSpace, false, false, false}, {kBackspace, false, false, false}, {'5', false, false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(releasePushesUndo(c.key, c.shift, c.table), c.pushes)
            << c.key << " shift " << c.shift << " table " << c.table;
}

TEST(KeyRules, TableCursorWrapsAndTheWindowFollows) {
    const struct {
        int pos, top, rows, delta;
        TableCursor expected;
    } cases[] = {
        {0, 0, 100, -1, {99, 99, 2}}, {0, 0, 16, -1, {15, 15, 2}},   {99, 96, 100, 1, {0, 97, 0}},
        {3, 0, 16, 1, {4, 1, 4}},     {1, 0, 16, 1, {2, 0, 3}},      {2, 0, 16, -1, {1, 0, 3}},
        {15, 14, 16, 1, {0, 14, 1}},  {14, 14, 16, -1, {13, 13, 0}},
    };
    for (const auto& c : cases) {
        const TableCursor t = moveTableCursor(c.pos, c.top, c.rows, c.delta);
        EXPECT_EQ(t.pos, c.expected.pos) << c.pos << " " << c.delta;
        EXPECT_EQ(t.top, c.expected.top) << c.pos << " " << c.delta;
        EXPECT_EQ(t.bottom, c.expected.bottom) << c.pos << " " << c.delta;
    }
    const TableCursor last = tableLastRow(100);
    EXPECT_EQ(last.pos, 99);
    EXPECT_EQ(last.top, 96);
    EXPECT_EQ(last.bottom, 99);
}

TEST(KeyRules, SelectionCyclesThroughTheSixControlsAndNone) {
    int s = 0;
    std::vector<int> seen;
    for (int i = 0; i < 7; ++i) seen.push_back(s = nextSelect(s, false));
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 0}));
    EXPECT_EQ(nextSelect(0, true), 6);
    EXPECT_EQ(nextSelect(1, true), 0);
}

TEST(KeyRules, UndoStepsStopAtTheRingsEndsAndWrap) {
    EXPECT_EQ(undoStep(0, 0, 0, false), std::nullopt);
    EXPECT_EQ(undoStep(0, 0, 0, true), std::nullopt);
    EXPECT_EQ(undoStep(0, 1, 9, false), 9);  // back over the wrap
    EXPECT_EQ(undoStep(9, 1, 0, true), 0);   // forward over the wrap
    EXPECT_EQ(undoStep(4, 2, 4, true), std::nullopt);
    EXPECT_EQ(undoStep(4, 2, 4, false), 3);
}

TEST(KeyRules, DigitAndZeroRules) {
    EXPECT_EQ(movedDigit(8, 1), 8);
    EXPECT_EQ(movedDigit(1, -1), 1);
    EXPECT_EQ(movedDigit(4, 1), 5);
    const struct {
        int id, letter;
        bool redraw;
    } cases[] = {{2, 'I', true},   {3, 'n', true},  {12, 'A', true}, {22, 'E', true},
                 {28, 'L', false}, {32, 'j', true}, {4, 0, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(zeroRule(c.id).letter, c.letter) << c.id;
        EXPECT_EQ(zeroRule(c.id).redrawField, c.redraw) << c.id;
    }
}

TEST(KeyRules, TypedEntryCountsDigitsNotThePoint) {
    char buf[12] = "";
    EXPECT_EQ(appendTypedDigit(buf, '0', false), TypedDigit::Ignored);
    EXPECT_STREQ(buf, "");
    for (char c : std::string("1425012")) EXPECT_EQ(appendTypedDigit(buf, c, false), TypedDigit::Appended);
    appendTypedPoint(buf);
    EXPECT_EQ(appendTypedDigit(buf, '5', false), TypedDigit::Appended);  // the eighth digit
    EXPECT_EQ(appendTypedDigit(buf, '5', false), TypedDigit::Full);
    EXPECT_EQ(appendTypedDigit(buf, '5', true), TypedDigit::Appended);  // nine with the transverter
    EXPECT_STREQ(buf, "1425012.55");

    char point[12] = "1425.";
    EXPECT_TRUE(dropTypedChar(point));
    EXPECT_STREQ(point, "142");  // the point goes with the digit before it
    EXPECT_FALSE(dropTypedChar(point));
    EXPECT_STREQ(point, "14");

    EXPECT_DOUBLE_EQ(typedHertz("7000.", false, 0), 7000000.0);
    EXPECT_DOUBLE_EQ(typedHertz("144200.", true, 116000000), 28200000.0);
    EXPECT_DOUBLE_EQ(typedHertz("14250.125", false, 0), 14250125.0);
    EXPECT_FALSE(typedFrequencyInRange(29999.0));
    EXPECT_TRUE(typedFrequencyInRange(30000.0));
    EXPECT_TRUE(typedFrequencyInRange(30000000.0));
    EXPECT_FALSE(typedFrequencyInRange(30000001.0));
}

// ---- admission

TEST_F(KeyboardPanel, HeldArrowTunesTwoStepsPerTelemetryByte) {
    DFrame& p = d();
    g.cmd_cnt = 0;
    for (int i = 0; i < 5; ++i) down(kUp);  // auto-repeat with a radio that reports nothing back
    EXPECT_EQ(tuned(), (std::vector<long>{14201000, 14202000}));
    g.cmd_cnt = 0;  // the next telemetry byte
    down(kUp);
    up(kUp);
    EXPECT_EQ(p.freq_a, 14203000);
    EXPECT_EQ(panel().arrowkey, 0);
}

TEST_F(KeyboardPanel, DuringADragOnlyEscIsHandled) {
    DFrame& p = d();
    panel().fDrag = 6;
    press('A');
    press(kUp);
    EXPECT_EQ(letters(), "");
    EXPECT_EQ(p.mode, USB);
    press(kEsc);
    EXPECT_EQ(panel().fDrag, 0);
    EXPECT_EQ(p.fClick, 0);
}

TEST_F(KeyboardPanel, StepTunesTheActiveFrequencyAndLowDigitsAccelerate) {
    DFrame& p = d();
    p.vfo = vfo::Split;
    p.freq_b = 7000000;
    p.fClick = 4;
    p.digit = 2;
    g.cmd_cnt = 0;
    down(kDown);
    EXPECT_EQ(tuned('T'), std::vector<long>{6999990});
    EXPECT_EQ(p.tuning_step, 1);
    up(kDown);
    EXPECT_EQ(p.tuning_step, 0);
}

TEST_F(KeyboardPanel, LeftAndRightMoveTheDigitOncePerPress) {
    DFrame& p = d();
    g.cmd_cnt = 0;
    down(kLeft);
    down(kLeft);  // auto-repeat of a held key
    EXPECT_EQ(p.digit, 5);
    up(kLeft);
    for (int i = 0; i < 6; ++i) press(kRight);
    EXPECT_EQ(p.digit, 1);
    for (int i = 0; i < 9; ++i) press(kLeft);
    EXPECT_EQ(p.digit, 8);
}

TEST_F(KeyboardPanel, SpaceKeysTheTransmitterWhileHeld) {
    DFrame& p = d();
    g.cmd_cnt = 0;
    down(kSpace);
    down(kSpace);  // auto-repeat
    EXPECT_EQ(letters(), "x");
    EXPECT_EQ(lastValue('x'), 1);
    up(kSpace);
    EXPECT_EQ(letters(), "xx");
    EXPECT_EQ(lastValue('x'), 0);
    EXPECT_EQ(panel().spacebar, 0);

    p.mode = CW;  // the spotting tone instead
    pf.radio.clearRecord();
    press(kSpace);
    EXPECT_EQ(letters(), "kk");
}

TEST_F(KeyboardPanel, EscWhileSendingCwOnlyStopsTheMorse) {
    DFrame& p = d();
    p.mode = CW;
    p.Rx_Tx = 1;
    p.fClick = 11;
    p.select = keyfocus::UpperBar;
    press(kEsc);
    EXPECT_EQ(letters(), "v");
    EXPECT_EQ(lastValue('v'), 4);
    EXPECT_EQ(p.fClick, 11);
    EXPECT_EQ(p.select, keyfocus::UpperBar);
}

TEST_F(KeyboardPanel, EscOtherwiseDropsTheSelectionAndListensOnA) {
    DFrame& p = d();
    p.fClick = 4;
    p.select = keyfocus::LowerBar;
    p.listen = 3;
    press(kEsc);
    EXPECT_EQ(p.fClick, 0);
    EXPECT_EQ(p.select, keyfocus::None);
    EXPECT_EQ(p.listen, 2);
    EXPECT_EQ(lastValue('F'), 2);
}

TEST_F(KeyboardPanel, MuteTogglesTheAudioAndTheVox) {
    DFrame& p = d();
    p.vox_on_off = 1;
    p.vox = 90;
    press(kPadPoint);
    EXPECT_EQ(letters(), "VX");
    EXPECT_EQ(p.vol_mute, 1);
    EXPECT_EQ(lastValue('X'), 0);
    press(kPadPoint);
    EXPECT_EQ(letters(), "VXVX");
    EXPECT_EQ(p.vol_mute, 0);
    EXPECT_EQ(lastValue('X'), 90);
}

TEST_F(KeyboardPanel, VolumeKeysStepBySixAndUnmute) {
    DFrame& p = d();
    p.vol_mute = 1;
    press(107);  // pad "+"
    EXPECT_EQ(p.volume, 134);
    EXPECT_EQ(p.vol_mute, 0);
    press(189);  // "-"
    press(109);  // pad "-"
    EXPECT_EQ(p.volume, 122);
    pf.kbd.shift = true;
    press(187);  // "+"
    EXPECT_EQ(p.volume, 128);
    EXPECT_EQ(letters(), "VVVV");
}

TEST_F(KeyboardPanel, SlashPausesTheScanOrEndsItsHold) {
    DFrame& p = d();
    p.scan = 3;  // a band scan running
    press(191);
    EXPECT_EQ(p.pause_scan, 1);
    press(111);
    EXPECT_EQ(p.pause_scan, 0);
    p.hold_scan = 2;  // held by an open squelch: released, and the scan steps at once
    press(191);
    EXPECT_EQ(p.hold_scan, 0);
    EXPECT_EQ(p.pause_scan, 0);
    EXPECT_EQ(tuned(), std::vector<long>{14201000});
}

TEST_F(KeyboardPanel, LettersPutTheirParameterOnABarThatTheKeysStepAndZero) {
    DFrame& p = d();
    press('I');
    const int bar = p.pot_0 == 2 ? 3 : 4;
    ASSERT_EQ(bar == 3 ? p.pot_0 : p.pot_1, 2);
    EXPECT_EQ(p.select, bar);
    press(188);  // ","
    EXPECT_EQ(p.ifshift, 127);
    press(kPoint);
    press(kPoint);
    EXPECT_EQ(p.ifshift, 129);
    press('Z');
    EXPECT_EQ(p.ifshift, 128);
    EXPECT_EQ(lastValue('I'), 0);
}

TEST_F(KeyboardPanel, ToggleLettersSwitchTheirSetting) {
    DFrame& p = d();
    p.vox = 70;
    press('O');
    EXPECT_EQ(p.vox_on_off, 1);
    EXPECT_EQ(lastValue('X'), 70);
    press('O');
    EXPECT_EQ(p.vox_on_off, 0);
    EXPECT_EQ(lastValue('X'), 0);
    const int pushed = p.hist_cur;
    press('X');
    EXPECT_EQ(p.spec_proc, 1);
    press('X');
    EXPECT_EQ(p.spec_proc, 0);
    EXPECT_EQ(p.hist_cur, (pushed + 2) % 10);  // one entry each, from the toggle itself
}

TEST_F(KeyboardPanel, TabMovesTheSelectionAndShiftTabBack) {
    DFrame& p = d();
    press(kTab);
    press(kTab);
    EXPECT_EQ(p.select, keyfocus::Vfo);
    pf.kbd.shift = true;
    press(kTab);
    press(kTab);
    press(kTab);
    EXPECT_EQ(p.select, keyfocus::Reset);
}

TEST_F(KeyboardPanel, ReferenceToggleTwiceReturnsToFrequencyAndMode) {
    DFrame& p = d();
    p.freq_a = p.freq_b = 7050000;
    p.mode = LSB;
    pf.kbd.shift = true;
    press('W');
    EXPECT_EQ(p.freq_a, 10000000);
    EXPECT_EQ(p.freq_b, 10000000);
    EXPECT_EQ(p.mode, AM);
    EXPECT_EQ(p.wwv_toggle, 1);
    press('W');
    EXPECT_EQ(p.freq_a, 7050000);
    EXPECT_EQ(p.freq_b, 7050000);
    EXPECT_EQ(p.mode, LSB);
    EXPECT_EQ(p.wwv_toggle, 0);
    EXPECT_EQ(tuned(), (std::vector<long>{10000000, 7050000}));
    EXPECT_EQ(g.bs_center_freq, 7050000);
}

TEST_F(KeyboardPanel, ReleaseRecordsTheChangeInTheUndoRing) {
    DFrame& p = d();
    const int start = p.hist_cur;
    press('A');
    EXPECT_EQ(p.hist_cur, start + 1);
    EXPECT_EQ(p.hist[p.hist_cur][0], AM);
    pf.kbd.shift = true;
    press('S');  // the squelch type records itself
    EXPECT_EQ(p.hist_cur, start + 1);
}

// ---- the client area's key events

TEST_F(KeyboardView, KeyEventsReachTheHandlersAsVirtualKeys) {
    DFrame& p = d();
    key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    EXPECT_EQ(letters(), "x");
    key(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
    EXPECT_EQ(letters(), "xx");
    EXPECT_EQ(lastValue('x'), 0);

    g.cmd_cnt = 0;
    key(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t");  // not taken for a focus change
    EXPECT_EQ(p.select, keyfocus::Mode);
    g.cmd_cnt = 0;
    key(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, "7");
    EXPECT_STREQ(p.freq_type_buf, "7");
    key(QEvent::KeyPress, Qt::Key_0, Qt::KeypadModifier, "0");  // no digit: it ends the entry
    EXPECT_STREQ(p.freq_type_buf, "");
}

TEST_F(KeyboardView, FocusStartsAndEndsTheKnobLoopsCondition) {
    DFrame& p = d();
    send(QFocusEvent(QEvent::FocusIn));
    EXPECT_EQ(p.focus, 1);
    p.forever = 1;
    send(QFocusEvent(QEvent::FocusOut));
    EXPECT_EQ(p.focus, 0);
    EXPECT_EQ(p.forever, 0);
}

// ---- typed frequencies

TEST_F(KeyboardTyping, DigitsBuildTheEntryAndZeroCannotStartIt) {
    DFrame& p = d();
    type("0");
    EXPECT_EQ(p.freq_type, 0);
    type("700");
    EXPECT_STREQ(p.freq_type_buf, "700");
    EXPECT_EQ(p.freq_type, 1);
    type("00000");  // the eighth digit
    type("0");      // a ninth clears the entry
    EXPECT_STREQ(p.freq_type_buf, "");
    EXPECT_EQ(p.freq_type, 0);
    EXPECT_EQ(letters(), "");
}

TEST_F(KeyboardTyping, EnterTunesTheTypedKilohertz) {
    DFrame& p = d();
    type("7000\n");
    EXPECT_EQ(tuned(), std::vector<long>{7000000});
    EXPECT_EQ(p.freq_a, 7000000);
    EXPECT_EQ(p.freq_type, 0);

    p.vfo = vfo::Split;  // split, listening on B: the entry is the transmit frequency
    p.listen = 3;
    type("7100\n");
    EXPECT_EQ(tuned('T'), std::vector<long>{7100000});
    EXPECT_EQ(p.freq_b, 7100000);
    EXPECT_EQ(p.freq_a, 7000000);
}

TEST_F(KeyboardTyping, TheTypedValueIsTheTransvertersFrequency) {
    DFrame& p = d();
    g.trans_on_off = 1;
    g.trans_offset = 116000000;
    type("144200\n");
    EXPECT_EQ(tuned(), std::vector<long>{28200000});
    EXPECT_EQ(p.freq_a, 28200000);
}

TEST_F(KeyboardTyping, OutOfRangeEntriesTuneNothing) {
    DFrame& p = d();
    for (const char* entry : {"29\n", "30001\n", "30000.001\n"}) {
        type(entry);
        EXPECT_STREQ(p.freq_type_buf, "") << entry;
        EXPECT_EQ(p.freq_type, 0) << entry;
    }
    EXPECT_EQ(letters(), "");
    EXPECT_EQ(g.pending_freq, 0);
}

TEST_F(KeyboardTyping, PointAndErasing) {
    DFrame& p = d();
    type("14250.1");
    EXPECT_STREQ(p.freq_type_buf, "14250.1");
    press(kBackspace);
    press(kBackspace);  // the point goes with the digit before it
    EXPECT_STREQ(p.freq_type_buf, "1425");
    EXPECT_EQ(p.freq_type_dec, 0);
    type("0.");
    type(".");  // a second point clears the entry
    EXPECT_STREQ(p.freq_type_buf, "");
    type("12.");  // 12 kHz is out of range: cleared at once
    EXPECT_STREQ(p.freq_type_buf, "");
    EXPECT_EQ(letters(), "");  // Backspace erased and undid nothing
    EXPECT_TRUE(pf.snd.played.empty());
}

TEST_F(KeyboardTyping, AnotherKeyClearsTheEntryAndDoesItsJob) {
    DFrame& p = d();
    type("14");
    press('A');
    EXPECT_STREQ(p.freq_type_buf, "");
    EXPECT_EQ(p.mode, AM);
    EXPECT_EQ(lastValue('M'), AM);
}

// ---- the channel and function-key tables

TEST_F(KeyboardTables, ArrowsWrapTheCursorOverTheEnds) {
    DFrame& p = d();
    p.fClick = 11;
    press(kUp);
    EXPECT_EQ(p.scroll_pos, 99);
    EXPECT_EQ(p.scroll_top, 99);
    EXPECT_EQ(p.scroll_bottom, 2);
    press(kDown);
    EXPECT_EQ(p.scroll_pos, 0);

    p.fClick = 15;
    press(kUp);
    EXPECT_EQ(p.scroll_pos, 15);
    EXPECT_EQ(letters(), "");
    EXPECT_EQ(p.hist_cur, 0);  // a cursor move is no change
}

TEST_F(KeyboardTables, PageHomeAndEnd) {
    DFrame& p = d();
    p.fClick = 11;
    press(kPageUp);
    EXPECT_EQ(p.scroll_pos, 96);
    EXPECT_EQ(p.scroll_top, 96);
    EXPECT_EQ(p.scroll_bottom, 99);
    press(kHome);
    EXPECT_EQ(p.scroll_pos, 0);
    EXPECT_EQ(p.scroll_bottom, 3);
    p.fClick = 15;
    press(kEnd);
    EXPECT_EQ(p.scroll_pos, 15);
    EXPECT_EQ(p.scroll_top, 12);
    press(kPageDown);
    EXPECT_EQ(p.scroll_pos, 3);
    EXPECT_EQ(p.scroll_top, 0);
    EXPECT_EQ(p.scroll_bottom, 3);
}

TEST_F(KeyboardTables, EnterRecallsTheChannelUnderTheCursor) {
    DFrame& p = d();
    p.chan[5] = {0, 7040000, 7040000, CW, 200, 7};
    p.fClick = 11;
    p.scroll_pos = 5;
    press(kEnter);
    EXPECT_EQ(p.channel, 5);
    EXPECT_EQ(p.freq_a, 7040000);
    EXPECT_EQ(p.mode, CW);
    EXPECT_EQ(p.fClick, 3);
    EXPECT_EQ(tuned().back(), 7040000);  // resent last
}

TEST_F(KeyboardTables, InsertAndDeleteSetTheScanLockout) {
    DFrame& p = d();
    p.fClick = 11;
    p.scroll_pos = 7;
    press(46);
    EXPECT_EQ(p.chan[7].lockout, 1);
    press(45);
    EXPECT_EQ(p.chan[7].lockout, 0);
}

TEST_F(KeyboardTables, ALetterPutsTheSettingsBack) {
    DFrame& p = d();
    p.fClick = 15;
    press('A');
    EXPECT_EQ(p.fClick, 3);
    EXPECT_EQ(p.mode, AM);
}

// ---- function keys

TEST_F(KeyboardFunctionKeys, ShiftSavesAndCtrlTakesTheUpperEight) {
    DFrame& p = d();
    p.freq_a = p.freq_b = 3700000;
    p.mode = LSB;
    pf.kbd.shift = true;
    press(kF3);
    EXPECT_EQ(p.fdata[2][0], 3700000);
    EXPECT_EQ(p.StationTables::data[2][0], LSB);
    EXPECT_EQ(p.Fkey, 3);
    pf.kbd.ctrl = true;
    p.freq_a = p.freq_b = 21300000;
    press(kF3);
    EXPECT_EQ(p.fdata[10][0], 21300000);
    EXPECT_EQ(p.Fkey, 11);
    EXPECT_EQ(p.fdata[2][0], 3700000);
    EXPECT_EQ(pf.snd.played, (std::vector<std::string>{"./chimes.wav", "./chimes.wav"}));
    EXPECT_EQ(letters(), "");
}

TEST_F(KeyboardFunctionKeys, PlainAndCtrlRecall) {
    DFrame& p = d();
    p.fdata[2][0] = p.fdata[2][1] = 3700000;
    p.StationTables::data[2][0] = LSB;
    p.fdata[10][0] = p.fdata[10][1] = 21300000;
    p.StationTables::data[10][0] = CW;
    press(kF3);
    EXPECT_EQ(p.freq_a, 3700000);
    EXPECT_EQ(p.mode, LSB);
    EXPECT_EQ(p.Fkey, 3);
    EXPECT_EQ(tuned().back(), 3700000);
    pf.kbd.ctrl = true;
    press(kF3);
    EXPECT_EQ(p.freq_a, 21300000);
    EXPECT_EQ(p.mode, CW);
    EXPECT_EQ(p.Fkey, 11);
}

TEST_F(KeyboardView, AltCombinationsAreNoneOfThePanelsKeys) {
    d();
    for (const auto& [k, text] :
         {std::pair{Qt::Key_Space, " "}, std::pair{Qt::Key_L, "l"}, std::pair{Qt::Key_Up, ""}}) {
        key(QEvent::KeyPress, k, Qt::AltModifier, text);
        key(QEvent::KeyRelease, k, Qt::AltModifier, text);
    }
    EXPECT_EQ(letters(), "") << "no push-to-talk, no mode, no tuning";
    key(QEvent::KeyPress, Qt::Key_L, Qt::NoModifier, "l");
    EXPECT_EQ(letters().substr(0, 1), "M") << "the plain letter still switches to LSB";
}

// ---- the settings lock

TEST_F(KeyboardLock, LockedKeysSendNothing) {
    DFrame& p = d();
    p.lockit = 1;
    p.pot_0 = 2;
    const struct {
        unsigned key;
        int select;  // the control that has the keyboard, where the key needs one
    } keys[] = {{kUp, 0},       {kDown, 0}, {kSpace, 0}, {kEnter, 1}, {kEnter, 6},
                {kPadPoint, 0}, {'Z', 3},   {kLeft, 0},  {'A', 0},    {kBackspace, 0}};
    for (const auto& k : keys) {
        p.select = k.select;
        press(k.key);
    }
    pf.kbd.shift = true;
    press(kBackspace);
    press('W');  // over to the reference frequency
    EXPECT_EQ(letters(), "");
    EXPECT_EQ(p.digit, 4);
    EXPECT_EQ(p.mode, USB);
    EXPECT_TRUE(pf.snd.played.empty());
    EXPECT_TRUE(pf.dlg.shown.empty());
}

TEST_F(KeyboardPanel, ZeroSendsTheSelectedBarsRestValue) {
    DFrame& p = d();
    p.select = keyfocus::LowerBar;
    p.pot_1 = 2;
    p.ifshift = 40;
    press('Z');
    EXPECT_EQ(letters(), "I");
    EXPECT_EQ(lastValue('I'), 0);
    EXPECT_EQ(p.ifshift, 128);
}

// ---- undo and redo

TEST_F(UndoRing, UndoRightAfterStartDings) {
    DFrame& p = d();
    press(kBackspace);
    EXPECT_EQ(pf.snd.played, std::vector<std::string>{"./ding.wav"});
    EXPECT_EQ(p.hist_cur, 0);
    EXPECT_EQ(letters(), "");

    pf.snd.canPlay = false;  // no sound: the bell on standard output
    testing::internal::CaptureStdout();
    press(kBackspace);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\a");
}

TEST_F(UndoRing, UndoAndRedoSendOnlyWhatChanged) {
    DFrame& p = d();
    p.att = 1;
    p.SaveHist();  // entry 1: attenuator on
    p.volume = 90;
    p.SaveHist();  // entry 2: and the volume down
    pf.radio.clearRecord();

    press(kBackspace);
    EXPECT_EQ(p.hist_cur, 1);
    EXPECT_EQ(p.volume, 128);
    EXPECT_EQ(p.att, 1);
    EXPECT_EQ(letters(), "MRtVMBIF");
    press(kBackspace);
    EXPECT_EQ(p.hist_cur, 0);
    EXPECT_EQ(p.att, 0);
    press(kBackspace);
    EXPECT_EQ(pf.snd.played, std::vector<std::string>{"./ding.wav"});

    pf.radio.clearRecord();
    pf.kbd.shift = true;
    press(kBackspace);
    press(kBackspace);
    EXPECT_EQ(p.hist_cur, 2);
    EXPECT_EQ(p.volume, 90);
    EXPECT_EQ(letters(), "MRtGMBIFMRtVMBIF");
    press(kBackspace);
    EXPECT_EQ(pf.snd.played.size(), 2u);  // the newest entry: redo dings too
}
