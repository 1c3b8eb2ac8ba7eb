// The small status fields: the date and time in local time or UTC, the heat-sink
// temperature, the blinking SP/CT/NR indicators, and constant-tune's command sequence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/colours.h"
#include "panel/draw_context.h"
#include "panel/indicator_text.h"
#include "panel/rules/date_time.h"
#include "radio/radio_description.h"
#include "support/panel_fixture.h"
#include "support/surface_pixels.h"

namespace {
QString degrees(const char* before, char unit) {
    return QString::fromLatin1(before) + QChar(0x00B0) + QLatin1Char(unit);
}
}  // namespace

TEST(IndicatorText, UtcCarriesIntoTheNextOrPreviousDayMonthAndYear) {
    const struct {
        Stamp local;
        int hr, min;
        const char *date, *time;
    } cases[] = {
        {{2000, 2, 28, 23, 30, 15}, 1, 0, "29 Feb 00", "00:30:15"},  // leap year by the 400 rule
        {{1999, 2, 28, 23, 30, 15}, 1, 0, "01 Mar 99", "00:30:15"},
        {{2100, 2, 28, 23, 30, 15}, 1, 0, "01 Mar 00", "00:30:15"},  // not leap by the 100 rule
        {{1999, 3, 1, 0, 15, 0}, -1, 0, "28 Feb 99", "23:15:00"},
        {{2024, 3, 1, 0, 15, 0}, -1, 0, "29 Feb 24", "23:15:00"},
        {{1999, 1, 1, 0, 15, 0}, -1, 0, "31 Dec 98", "23:15:00"},
        {{1999, 12, 31, 23, 30, 0}, 0, 30, "01 Jan 00", "00:00:00"},
        {{1998, 4, 30, 22, 50, 0},
         1,
         15,
         "01 May 98",
         "00:05:00"},  // minutes carry into the hour, then the day
        {{1998, 6, 10, 10, 20, 5}, 5, 45, "10 Jun 98", "16:05:05"},
        {{1998, 6, 10, 5, 10, 0}, -5, -30, "09 Jun 98", "23:40:00"},
        {{1998, 3, 5, 9, 5, 7}, 0, 0, "05 Mar 98", "09:05:07"},
    };
    for (const auto& c : cases) {
        const Stamp utc = withUtcOffset(c.local, c.hr, c.min);
        EXPECT_EQ(dateText(utc).toStdString(), c.date) << c.date;
        EXPECT_EQ(timeText(utc).toStdString(), c.time) << c.date;
    }
    EXPECT_EQ(secondsText(7), "07");
    EXPECT_EQ(secondsText(42), "42");
}

TEST(IndicatorText, HeatSinkInBothUnitsWithItsFloor) {
    const struct {
        float t;
        int unit;
        QString text;
    } cases[] = {
        {25.0f, 2, degrees("  25.0 ", 'C')},  {25.0f, 1, degrees("  77.0 ", 'F')},
        {17.5f, 2, degrees("<17.5 ", 'C')},   {17.5f, 1, degrees("<63.5 ", 'F')},
        {3.0f, 2, degrees("<17.5 ", 'C')},    {17.6f, 1, degrees("  63.7 ", 'F')},
        {100.0f, 1, degrees(" 212.0 ", 'F')}, {100.0f, 2, degrees("  100.0 ", 'C')},
    };
    for (const auto& c : cases) EXPECT_EQ(temperatureText(c.t, c.unit), c.text) << c.t << " unit " << c.unit;
}

namespace {
class Indicators : public PanelFixture {
protected:
    const QImage& img() { return panel().surface(); }
    QColor at(int x, int y) { return pixelAt(img(), x, y); }
    void mark(const QRect& r) {
        DrawContext dc(panel());
        dc.fillRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1, QBrush(LtMagenta));
    }
};
}  // namespace

TEST_F(Indicators, ClockReadingAppliesTheOffsetOnlyWhenAsked) {
    DFrame& d = panel();
    pf.clk.today = {1999, 2, 28, 0};
    pf.clk.hundredths = hundredthsOf(23, 30, 15);
    d.utc_hr = 1;
    d.GetDateTime(0);
    EXPECT_EQ(d.cday, 28);
    EXPECT_EQ(d.chour, 23);
    d.GetDateTime(1);
    EXPECT_EQ(d.cyear, 1999);
    EXPECT_EQ(d.cmonth, 3);
    EXPECT_EQ(d.cday, 1);
    EXPECT_EQ(d.chour, 0);
    EXPECT_EQ(d.cminute, 30);
    EXPECT_EQ(d.csecond, 15);
}

TEST_F(Indicators, WithinAMinuteOnlyTheSecondsAreRedrawn) {
    DFrame& d = panel();
    const QRect inside = area(364, 12, 526, 43);  // the well inside its bevel
    QRect seconds;
    {
        DrawContext dc(d);
        dc.selectFont(d.tfont[2]);
        seconds = dc.textCell(496, 17, QStringLiteral("00")) & inside;
    }
    pf.clk.hundredths = hundredthsOf(10, 20, 30);
    d.utc_flag = 1;
    d.refresh = 1;
    d.DrawDateTime();
    EXPECT_EQ(d.refresh, 0);
    EXPECT_GT(countOf(img(), area(372, 17, 445, 38), White), 0) << "the date";
    EXPECT_GT(countOf(img(), area(452, 17, 526, 43), LtCyan), 0) << "the time and the UTC mark";

    mark(inside);
    pf.clk.hundredths = hundredthsOf(10, 20, 31);
    d.DrawDateTime();
    EXPECT_EQ(countOf(img(), seconds, LtMagenta), 0) << "the seconds were written";
    EXPECT_EQ(countOf(img(), inside, LtMagenta),
              inside.width() * inside.height() - seconds.width() * seconds.height())
        << "the date, the minutes and the UTC mark are left as drawn";

    pf.clk.hundredths = hundredthsOf(10, 21, 0);
    d.DrawDateTime();
    EXPECT_EQ(countOf(img(), inside, LtMagenta), 0) << "a new minute redraws the whole field";
}

TEST_F(Indicators, TemperatureFieldWellBannerAndValueOnlyRedraw) {
    DFrame& d = panel();
    const QRect value = area(44, 106, 96, 122);
    d.heat_sink = 25.0f;
    d.disp_temp = 0;
    d.DrawTemp(0);
    EXPECT_EQ(at(96, 122), LtGray) << "no well";
    EXPECT_EQ(countOf(img(), area(17, 104, 100, 126), LtGreen), 0);
    EXPECT_GT(countOf(img(), area(17, 104, 100, 126), Black), 0) << "the name banner";

    d.disp_temp = 2;
    d.DrawTemp(0);
    EXPECT_EQ(at(96, 122), Black) << "the well";
    EXPECT_GT(countOf(img(), value, LtGreen), 0);
    EXPECT_GT(countOf(img(), area(17, 102, 40, 126), Black), 0) << "the Heat Sink label";

    mark(area(17, 102, 42, 126));
    d.heat_sink = 40.0f;
    d.DrawTemp(1);
    EXPECT_EQ(at(20, 110), LtMagenta) << "the label is left alone";
    EXPECT_GT(countOf(img(), value, LtGreen), 0);
    EXPECT_TRUE(onlyColours(img(), value, {Black, LtGreen}));
}

TEST_F(Indicators, SpCtNrLitDimAndBlank) {
    DFrame& d = panel();
    const struct {
        const char* name;
        int DFrame::*member;
        void (DFrame::*draw)(int);
        int y;
    } indicators[] = {{"SP", &DFrame::spec_proc, &DFrame::DrawSpecProc, 145},
                      {"CT", &DFrame::const_tune, &DFrame::DrawConstTune, 159},
                      {"NR", &DFrame::noise_red, &DFrame::DrawNoiseRed, 173}};
    for (const auto& i : indicators) {
        const QRect cell = area(5, i.y, 24, i.y + 8);
        d.*i.member = 1;
        (d.*i.draw)(0);
        EXPECT_GT(countOf(img(), cell, LtGreen), 0) << i.name;
        EXPECT_TRUE(onlyColours(img(), cell, {LtGreen, Black})) << i.name;
        (d.*i.draw)(1);
        EXPECT_EQ(countOf(img(), cell, LtGreen), 0) << i.name;
        EXPECT_GT(countOf(img(), cell, Black), 0) << i.name;
        EXPECT_TRUE(onlyColours(img(), cell, {LtGray, Black})) << i.name;
        d.*i.member = 0;
        (d.*i.draw)(0);
        EXPECT_TRUE(onlyColours(img(), cell, {LtGray})) << i.name;
    }
    // Noise reduction means nothing in AM and FM: no indicator there.
    const QRect nr = area(5, 173, 24, 181);
    d.noise_red = 1;
    for (int mode : {AM, FM}) {
        d.mode = mode;
        d.DrawNoiseRed(0);
        EXPECT_TRUE(onlyColours(img(), nr, {LtGray})) << mode;
    }
}

namespace {
class IndicatorConstantTune : public PanelFixture {
protected:
    struct Sent {
        char letter;
        int value;
        long long at;  // the fake clock when the frame went out
    };
    void SetUp() override {
        d = &connected();
        d->tlm_lock = 40;
        pf.radio.onFrame = [this](ScriptedSerial& s, const ScriptedSerial::Frame& f) {
            sent.push_back({static_cast<char>(f[1]), static_cast<std::int8_t>(f[2]), pf.clk.hundredths});
            if (f[1] == 'd' || f[1] == 'v') return;
            s.queue(255);
            if (f[1] == 'x' && f[2] == 0 && receiveAfterRelease) s.queue(40);
        };
    }
    std::string letters() const {
        std::string l;
        for (const Sent& s : sent) l += s.letter;
        return l;
    }
    const Sent& first(char letter) const {
        for (const Sent& s : sent)
            if (s.letter == letter) return s;
        static const Sent none{0, -999, 0};
        ADD_FAILURE() << "no '" << letter << "' in " << letters();
        return none;
    }
    const Sent& last(char letter) const {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->letter == letter) return *it;
        return first(letter);
    }
    DFrame* d = nullptr;
    std::vector<Sent> sent;
    bool receiveAfterRelease = false;
};
}  // namespace

TEST_F(IndicatorConstantTune, OnSendsAPlainCarrierAndKeysAQuarterSecondLater) {
    d->tx_eq = 140;
    d->spec_proc = 1;
    d->bpf = 4;
    d->DrawConstTune(0);
    d->UpdateConstTune(1);
    EXPECT_EQ(letters(), "vEPMx");
    EXPECT_EQ(first('v').value, 6);
    EXPECT_EQ(first('E').value, 0);
    EXPECT_EQ(first('P').value, 0);
    EXPECT_EQ(first('M').value, USB);
    EXPECT_EQ(first('x').value, 1);
    EXPECT_GE(first('x').at - first('M').at, 25) << "the quarter-second wait before keying";
    EXPECT_EQ(d->const_tune, 1);
    EXPECT_EQ(d->pre_ct_bpf, 4);
    EXPECT_EQ(d->tx_eq, 140) << "the panel's own settings keep their values";
    EXPECT_EQ(d->spec_proc, 1);
    EXPECT_EQ(d->mode, USB);
    EXPECT_GT(countOf(d->surface(), area(5, 159, 24, 167), LtGreen), 0) << "the CT indicator lit";
}

TEST_F(IndicatorConstantTune, OffWaitsASecondWatchingTheTelemetryThenPutsTheSettingBack) {
    d->UpdateConstTune(1);
    sent.clear();
    d->Rx_Tx = 1;
    d->tx_eq = 140;
    d->spec_proc = 1;
    g.cur_mode = LSB;
    d->pre_ct_bpf = 5;
    receiveAfterRelease = true;
    d->UpdateConstTune(0);
    ASSERT_GE(letters().size(), 4u);
    EXPECT_EQ(letters().substr(0, 4), "xvEP") << letters();
    EXPECT_EQ(first('x').value, 0);
    EXPECT_EQ(first('v').value, 5);
    EXPECT_EQ(first('E').value, 12) << "tx_eq about its centre, as a signed byte";
    EXPECT_EQ(first('P').value, 1);
    EXPECT_EQ(first('M').value, LSB);
    EXPECT_EQ(last('B').value, 5) << "the filter in use before constant-tune, after the mode's own";
    EXPECT_GE(first('v').at - first('x').at, 100) << "four quarter seconds";
    EXPECT_EQ(d->Rx_Tx, 0) << "a telemetry tick saw the end of the transmission";
    EXPECT_EQ(d->dbm, -40);
    EXPECT_EQ(d->const_tune, 0);
    EXPECT_TRUE(onlyColours(d->surface(), area(5, 159, 24, 167), {LtGray}));
}

TEST_F(IndicatorConstantTune, TheWaitLastsFourRoundsWhileTheRadioStillTransmits) {
    d->const_tune = 1;
    d->Rx_Tx = 1;
    d->UpdateConstTune(0);
    EXPECT_EQ(d->tlm_lock, 36) << "one silent tick after each quarter second";
    EXPECT_EQ(d->Rx_Tx, 1);
    EXPECT_EQ(d->const_tune, 0);
}

// The carrier's USB is the panel's own change: the mode shown goes back to the radio, with no
// box, whether the radio is heard back on receive after the release or still transmitting.
TEST_F(IndicatorConstantTune, OffPutsTheShownModeBackWhateverTheRadioStillReports) {
    for (const bool heardOnReceive : {true, false}) {
        for (const int shown : {CW, LSB, AM, FM}) {
            SCOPED_TRACE(testing::Message()
                         << "mode " << shown << (heardOnReceive ? ", receiving" : ", transmitting"));
            d->mode = shown;
            g.cur_mode = shown;
            d->bpf = d->pre_ct_bpf = shown == AM ? kAmFilter : shown == FM ? kFmFilter : 4;
            d->UpdateConstTune(1);
            d->Rx_Tx = 1;  // the carrier seen by the telemetry
            sent.clear();
            pf.dlg.shown.clear();
            receiveAfterRelease = heardOnReceive;
            d->UpdateConstTune(0);
            EXPECT_EQ(pf.dlg.texts(), std::vector<std::string>{});
            EXPECT_EQ(last('M').value, shown) << letters();
            EXPECT_EQ(d->mode, shown);
            EXPECT_EQ(d->Rx_Tx, heardOnReceive ? 0 : 1);
            d->Rx_Tx = 0;
        }
    }
}

TEST_F(IndicatorConstantTune, RefusedWhileLockedScanningOrTransmitting) {
    const struct {
        int on, lockit, scan, Rx_Tx;
    } cases[] = {{1, 1, 0, 0}, {1, 0, 3, 0}, {1, 0, 0, 1}, {0, 1, 0, 0}};
    for (const auto& c : cases) {
        d->const_tune = 1 - c.on;
        d->lockit = c.lockit;
        d->scan = c.scan;
        d->Rx_Tx = c.Rx_Tx;
        d->UpdateConstTune(c.on);
        EXPECT_EQ(d->const_tune, 1 - c.on) << c.on << c.lockit << c.scan << c.Rx_Tx;
        EXPECT_EQ(letters(), "") << c.on << c.lockit << c.scan << c.Rx_Tx;
    }
}

// The "UTC" mark under the time: clear of the digits' ink by a row at least, inside the well.
TEST_F(Indicators, UtcMarkStandsClearOfTheTimeDigits) {
    DFrame& d = panel();
    const QRect inside = area(364, 12, 526, 43);   // the well inside its bevel
    pf.clk.hundredths = hundredthsOf(18, 58, 48);  // digits reaching as low as the face draws them
    const auto field = [&](int utc) {
        d.utc_flag = utc;
        d.utc_hr = 0;
        d.utc_min = 0;
        d.refresh = 1;
        d.DrawDateTime();
        return img().copy();
    };
    const QImage local = field(0), utc = field(1);
    std::vector<QPoint> digits, mark;
    for (int y = 0; y < 60; ++y)
        for (int x = 440; x < 540; ++x) {
            if (pixelAt(local, x, y) == LtCyan) digits.push_back({x, y});
            if (pixelAt(utc, x, y) != pixelAt(local, x, y)) mark.push_back({x, y});
        }
    ASSERT_FALSE(digits.empty());
    ASSERT_FALSE(mark.empty()) << "the mark is drawn";
    int nearest = 1000;
    for (const QPoint& m : mark) {
        EXPECT_TRUE(inside.contains(m)) << "mark pixel (" << m.x() << "," << m.y() << ") outside the well";
        for (const QPoint& p : digits)
            nearest = std::min(nearest, std::max(std::abs(m.x() - p.x()), std::abs(m.y() - p.y())));
    }
    EXPECT_GE(nearest, 2) << "the mark touches the digits";
}
