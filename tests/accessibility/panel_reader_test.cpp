// The panel's elements, a bar set from a screen reader, and the change events, on the panel
// against a scripted radio.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QWidget>
#include <cmath>
#include <limits>

#include "accessibility/panel_accessible.h"
#include "accessibility/panel_elements.h"
#include "accessibility/reader_setting.h"
#include "core/panel_view.h"
#include "support/panel_fixture.h"

namespace {
class Reader : public PanelFixture {
protected:
    DFrame& d() { return panel(); }
    PanelElement get(int key) {
        for (const PanelElement& e : panelElements(d()))
            if (e.key == key) return e;
        ADD_FAILURE() << "no element " << key;
        return {};
    }
};

TEST_F(Reader, FocusFollowsTheKeyboard) {
    struct Case {
        int select, fClick, meter_focus, want;
    } cases[] = {
        {0, 3, 0, element::ReceiveFrequency},
        {0, 4, 0, element::TransmitFrequency},
        {1, 3, 0, element::Mode},
        {2, 3, 0, element::Vfo},
        {3, 3, 0, element::UpperBar},
        {4, 4, 0, element::LowerBar},
        {5, 3, 0, element::Tune},
        {6, 3, 0, element::Reset},
        {3, 3, 1, element::ReceiveMeter},
        {0, 3, 2, element::TransmitLeft},
        {0, 3, 3, element::TransmitRight},
    };
    for (const Case& c : cases) {
        d().select = c.select;
        d().fClick = c.fClick;
        d().meter_focus = c.meter_focus;
        EXPECT_EQ(focusedElement(d()), c.want) << c.select << " " << c.fClick << " " << c.meter_focus;
    }
    // F9 goes round the meters and back.
    d().meter_focus = 0;
    for (int want : {1, 2, 3, 0}) {
        d().MeterFocus();
        EXPECT_EQ(d().meter_focus, want);
    }
}

TEST_F(Reader, TheDigitCursorIsSaidOnTheTunedDisplayOnly) {
    d().freq_a = 14200000;
    d().freq_b = 7050000;
    d().digit = 3;
    d().fClick = 3;
    EXPECT_EQ(get(element::ReceiveFrequency).value.toStdString(), "14,200.000 kHz, digit 100 Hz");
    EXPECT_EQ(get(element::ReceiveFrequency).current, 142000) << "in steps of the digit";
    EXPECT_EQ(get(element::TransmitFrequency).value.toStdString(), "7,050.000 kHz");
    EXPECT_EQ(get(element::TransmitFrequency).current, 7050000);
    d().fClick = 4;
    EXPECT_EQ(get(element::ReceiveFrequency).value.toStdString(), "14,200.000 kHz");
    EXPECT_EQ(get(element::TransmitFrequency).value.toStdString(), "7,050.000 kHz, digit 100 Hz");
    EXPECT_EQ(get(element::TransmitFrequency).current, 70500);
    d().rit = 500;  // the receive display carries the RIT
    EXPECT_EQ(get(element::ReceiveFrequency).value.toStdString(), "14,200.500 kHz");
    EXPECT_EQ(get(element::ReceiveFrequency).current, 14200500);
}

TEST_F(Reader, TablesTakeThePlaceOfTheSettingsWithTheirRows) {
    auto has = [this](int key) {
        for (const PanelElement& e : panelElements(d()))
            if (e.key == key) return true;
        return false;
    };
    EXPECT_TRUE(has(element::SettingsField + 1));
    EXPECT_FALSE(has(element::FuncKeyTable));
    d().fClick = 15;
    d().scroll_top = 14;
    d().scroll_pos = 15;
    EXPECT_FALSE(has(element::SettingsField + 1));
    const PanelElement row = get(element::TableRow + 1);  // memory 16 on the second row
    EXPECT_EQ(row.parent, static_cast<int>(element::FuncKeyTable));
    EXPECT_TRUE(row.selected);
    EXPECT_TRUE(row.value.startsWith(QStringLiteral("Ctrl F8, "))) << row.value.toStdString();
    EXPECT_EQ(focusedElement(d()), element::TableRow + 1);
    EXPECT_FALSE(get(element::TableRow + 0).selected);
}

TEST_F(Reader, BarSetAsTheKeyboardSetsIt) {
    DFrame& f = connected();
    f.pot_0 = 4;  // power out on the upper bar
    f.pwr_out = 100;
    const int hist = f.hist_cur;
    setBarByReader(f, 6, 40);
    EXPECT_EQ(pf.radio.wire(), "W40");
    EXPECT_EQ(f.pwr_out, 40);
    EXPECT_EQ(f.select, keyfocus::UpperBar) << "the bar has the keyboard, as after Tab";
    EXPECT_NE(f.hist_cur, hist) << "the change is in the undo ring";
    EXPECT_EQ(get(element::UpperBar).value.toStdString(), "40W");
    EXPECT_EQ(get(element::UpperBar).current, 40);

    // The inverted bars count the keyboard's way: a higher number moves the knob right.
    f.pot_1 = 12;
    f.agc = 255;
    pf.radio.clearRecord();
    setBarByReader(f, 7, 53);
    EXPECT_EQ(f.agc, 202);
    EXPECT_EQ(pf.radio.values('A'), std::vector<int>{202});
    EXPECT_EQ(barPosition(f, 7), 53);

    // The clamps are the keyboard's: power never below 1 W.
    pf.radio.clearRecord();
    setBarByReader(f, 6, -50);
    EXPECT_EQ(f.pwr_out, 1);
}

TEST_F(Reader, LockGateAndRefusalApply) {
    DFrame& f = connected();
    f.pot_0 = 4;
    f.pwr_out = 100;
    f.lockit = 1;
    setBarByReader(f, 6, 40);
    EXPECT_EQ(pf.radio.wire(), "") << "locked";
    EXPECT_EQ(f.pwr_out, 100);

    f.lockit = 0;
    f.pot_0 = 2;  // the IF shift is inactive in AM
    f.mode = AM;
    f.ifshift = 128;
    pf.dlg.shown.clear();
    setBarByReader(f, 6, 100);
    EXPECT_EQ(pf.radio.wire(), "");
    EXPECT_EQ(f.ifshift, 128);
    ASSERT_FALSE(pf.dlg.shown.empty());

    f.mode = USB;
    f.pot_0 = 4;
    pf.radio.onFrame = ScriptedSerial::refuse("W");
    pf.dlg.shown.clear();
    setBarByReader(f, 6, 40);
    EXPECT_EQ(f.pwr_out, 100) << "the radio refused it";
    EXPECT_FALSE(pf.dlg.shown.empty()) << "and the operator is told";
}

TEST_F(Reader, VolumeSetAsItsKeysSetIt) {
    DFrame& f = connected();
    f.volume = 128;
    f.vol_mute = 1;
    setVolumeByReader(f, 300);
    EXPECT_EQ(pf.radio.values('V'), std::vector<int>{255});
    EXPECT_EQ(f.volume, 255);
    EXPECT_EQ(f.vol_mute, 0);
}

void waitMs(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
}

// Every announcement the panel makes, with the text or value it carries.
std::vector<std::pair<QAccessible::Event, QString>> announced;
void record(QAccessibleEvent* e) {
    QString text;
    if (e->type() == QAccessible::TextInserted)
        text = static_cast<QAccessibleTextInsertEvent*>(e)->textInserted();
    if (e->type() == QAccessible::TextRemoved)
        text = static_cast<QAccessibleTextRemoveEvent*>(e)->textRemoved();
    if (e->accessibleInterface()) text = e->accessibleInterface()->text(QAccessible::Name) + ": " + text;
    announced.push_back({e->type(), text});
}

class Announcements : public Reader {
protected:
    void SetUp() override { announced.clear(); }
    int count(QAccessible::Event type) {
        int n = 0;
        for (const auto& [t, text] : announced) n += t == type;
        return n;
    }
    std::vector<std::string> inserted() {
        std::vector<std::string> out;
        for (const auto& [type, text] : announced)
            if (type == QAccessible::TextInserted) out.push_back(text.toStdString());
        return out;
    }
};

TEST_F(Announcements, ChangesOfTheFocusedElementRateLimited) {
    DFrame& f = connected();
    QWidget* view = f.centralWidget();
    ASSERT_NE(view, nullptr);
    auto* access = new PanelAccess(f, *view, record);
    f.freq_a = 14200000;
    f.digit = 4;
    access->check();  // the receive frequency has the keyboard
    announced.clear();

    // A tuning step: the value changes (what readers speak of a spin box) and the text with it.
    f.freq_a = 14201000;
    access->check();
    ASSERT_EQ(inserted(), std::vector<std::string>{"Receive frequency: 14,201.000 kHz, digit 1 kHz"});
    EXPECT_EQ(count(QAccessible::ValueChanged), 1);

    // Two more steps at once: nothing now, the latest one when the interval is over.
    f.freq_a = 14202000;
    access->check();
    f.freq_a = 14203000;
    access->check();
    EXPECT_EQ(inserted().size(), 1u);
    QElapsedTimer t;
    t.start();
    while (inserted().size() < 2 && t.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(inserted(), (std::vector<std::string>{"Receive frequency: 14,201.000 kHz, digit 1 kHz",
                                                    "Receive frequency: 14,203.000 kHz, digit 1 kHz"}));
    EXPECT_EQ(count(QAccessible::ValueChanged), 2);
    EXPECT_GE(t.elapsed(), PanelAccess::kMinInterval / 2);

    // Left moves the digit: the number, in steps of the digit, changes with it, so the reader
    // speaks the text again. The caret rests on the digit; the description adds nothing to the
    // text, which says it all.
    announced.clear();
    waitMs(PanelAccess::kMinInterval);
    f.digit = 5;
    access->check();
    EXPECT_EQ(inserted(), std::vector<std::string>{"Receive frequency: 14,203.000 kHz, digit 10 kHz"});
    ASSERT_EQ(count(QAccessible::ValueChanged), 1);
    QAccessibleInterface* rx = access->interfaceFor(element::ReceiveFrequency);
    EXPECT_EQ(rx->role(), QAccessible::SpinBox);
    EXPECT_EQ(rx->valueInterface()->currentValue().toDouble(), 1420.3);
    EXPECT_EQ(rx->textInterface()->cursorPosition(), 4);
    EXPECT_EQ(rx->text(QAccessible::Description).toStdString(), "");

    // A moving meter says nothing, whether it has the focus or not: it is read when F9 gives
    // it the focus (its reading then is its description) and when the reader asks.
    announced.clear();
    f.dbm = -56;
    access->check();
    f.meter_focus = 1;
    access->check();
    ASSERT_EQ(access->focusedKey(), element::ReceiveMeter);
    QAccessibleInterface* meter = access->interfaceFor(element::ReceiveMeter);
    EXPECT_EQ(meter->text(QAccessible::Description).toStdString(), "S9+20 dB");
    EXPECT_EQ(meter->valueInterface(), nullptr) << "no share of a range to read as a percentage";
    announced.clear();
    for (int dbm : {-76, -60, -90}) {
        f.dbm = dbm;
        access->check();
        waitMs(PanelAccess::kMinInterval + 20);
    }
    EXPECT_TRUE(announced.empty()) << announced.size() << " announcements of a moving meter";

    // Up tunes, and the reader is back on the frequency to hear it.
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &up);
    EXPECT_EQ(f.meter_focus, 0);
    EXPECT_EQ(access->focusedKey(), element::ReceiveFrequency);

    // Up with the Mode button selected tunes: the reader goes to the frequency for it, Shift
    // (5x tuning) keeps it there, and any other key brings it back to the button.
    QKeyEvent comma(QEvent::KeyPress, Qt::Key_Comma, Qt::NoModifier);
    f.select = keyfocus::Mode;
    QCoreApplication::sendEvent(view, &comma);
    EXPECT_EQ(access->focusedKey(), element::Mode);
    QCoreApplication::sendEvent(view, &up);  // (the end-to-end test hears it tune)
    EXPECT_EQ(f.select, keyfocus::Mode);
    EXPECT_EQ(access->focusedKey(), element::ReceiveFrequency);
    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    QCoreApplication::sendEvent(view, &shift);
    EXPECT_EQ(access->focusedKey(), element::ReceiveFrequency);
    QCoreApplication::sendEvent(view, &comma);
    EXPECT_EQ(access->focusedKey(), element::Mode);
}

// Values set through the reader: the number the bar prints, within the keyboard's range,
// never wrapped; what is no number sets nothing.
TEST_F(Announcements, ReaderValuesClampedAsTheKeyboardsRange) {
    DFrame& f = connected();
    auto* access = new PanelAccess(f, *f.centralWidget(), record);
    f.pot_0 = 4;  // power out on the upper bar
    f.pot_1 = 5;  // the mic gain on the lower one
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        int key;
        double value;
        int RadioSetting::*member;
        int start, want;
        const char* wire;
    } cases[] = {
        {element::UpperBar, 40, &RadioSetting::pwr_out, 100, 40, "W40"},
        {element::UpperBar, -2147483649.0, &RadioSetting::pwr_out, 100, 1, "W1"},
        {element::UpperBar, 4294967296.0, &RadioSetting::pwr_out, 50, 100, "W100"},
        {element::UpperBar, -inf, &RadioSetting::pwr_out, 50, 1, "W1"},
        {element::UpperBar, inf, &RadioSetting::pwr_out, 50, 100, "W100"},
        {element::UpperBar, std::nan(""), &RadioSetting::pwr_out, 50, 50, ""},
        {element::LowerBar, 50, &RadioSetting::mic, 0, 128, "m128"},  // prints "50 %"
        {element::LowerBar, 1e300, &RadioSetting::mic, 0, 255, "m255"},
        {element::LowerBar, std::nan(""), &RadioSetting::mic, 10, 10, ""},
        {element::Volume, 100, &RadioSetting::volume, 0, 255, "V255"},
        {element::Volume, -inf, &RadioSetting::volume, 128, 0, "V0"},
        {element::Volume, std::nan(""), &RadioSetting::volume, 128, 128, ""},
    };
    for (const auto& c : cases) {
        f.*c.member = c.start;
        f.vol_mute = 0;
        pf.radio.clearRecord();
        access->setValue(c.key, c.value);
        EXPECT_EQ(f.*c.member, c.want) << c.key << " " << c.value;
        EXPECT_EQ(pf.radio.wire(), c.wire) << c.key << " " << c.value;
    }
    // The value read back is the number printed.
    f.mic = 128;
    PanelElement mic = get(element::LowerBar);
    EXPECT_EQ(mic.value.toStdString(), "50 %, Low to High");
    EXPECT_EQ(mic.current, 50);
    EXPECT_EQ(mic.minimum, 0);
    EXPECT_EQ(mic.maximum, 100);
}
}  // namespace
