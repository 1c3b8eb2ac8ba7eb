// What a screen reader is told for the drawn values: tables of readings.
#include "accessibility/accessible_texts.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <cmath>
#include <limits>

#include "functions/rules/rit_scale.h"
#include "panel/slide_bar_params.h"

namespace {
struct Reading {
    QString got, want;
};

void expectAll(const std::vector<Reading>& cases) {
    for (const Reading& c : cases) EXPECT_EQ(c.got.toStdString(), c.want.toStdString());
}
}  // namespace

TEST(ReaderTexts, FrequencyWithItsTuningDigit) {
    expectAll({
        {frequencyReading(14200000, 3), "14,200.000 kHz, digit 100 Hz"},
        {frequencyReading(14200000, 4), "14,200.000 kHz, digit 1 kHz"},
        {frequencyReading(14200000, 0), "14,200.000 kHz"},  // the display without the cursor
        {frequencyReading(30000, 1), "30.000 kHz, digit 1 Hz"},
        {frequencyReading(1830500, 7), "1,830.500 kHz, digit 1 MHz"},
        {frequencyReading(29999990, 8), "29,999.990 kHz, digit 10 MHz"},
        {frequencyReading(144300000, 6), "144,300.000 kHz, digit 100 kHz"},  // with a transverter
    });
}

TEST(ReaderTexts, CaretOnTheTuningDigit) {
    const QString f = frequencyReading(14200000, 3);  // "14,200.000 kHz, digit 100 Hz"
    const struct { int digit, position; } cases[] = {{1, 9}, {3, 7}, {4, 5}, {6, 3}, {7, 1}, {8, 0}, {9, -1}};
    for (const auto& c : cases) EXPECT_EQ(digitPosition(f, c.digit), c.position) << c.digit;
    EXPECT_EQ(digitPosition(frequencyReading(30000, 1), 5), 0);  // "30.000 kHz"
}

TEST(ReaderTexts, SMeterAsItsScaleReads) {
    // S9 at -76 dBm, 5 dB to the S unit, S0 at -121 dBm and below; readings are clamped.
    expectAll({
        {sMeterReading(-200), "S0"},
        {sMeterReading(-128), "S0"},
        {sMeterReading(-121), "S0"},
        {sMeterReading(-117), "S0"},
        {sMeterReading(-116), "S1"},
        {sMeterReading(-91), "S6"},
        {sMeterReading(-77), "S8"},
        {sMeterReading(-76), "S9"},
        {sMeterReading(-75), "S9+1 dB"},
        {sMeterReading(-56), "S9+20 dB"},
        {sMeterReading(0), "S9+76 dB"},
        {sMeterReading(5), "S9+76 dB"},
    });
}

TEST(ReaderTexts, ReceiveMeterInEachScale) {
    expectAll({
        {receiveMeterReading(1, -56), "S9+20 dB"},
        {receiveMeterReading(2, -127), "0.10 microvolts"},
        {receiveMeterReading(2, -107), "1.0 microvolts"},  // the "1uV" mark at -107.25 dBm
        {receiveMeterReading(2, -7), "102.9 millivolts"},
        {receiveMeterReading(3, -73), "-73 dBm"},
        {receiveMeterReading(3, 9), "0 dBm"},
        {receiveMeterReading(0, -73), ""},
    });
}

TEST(ReaderTexts, TransmitMeterByItsScales) {
    MeterState m;
    m.alc = 5;
    m.fwd_pwr = 50;
    m.ref_pwr = 10;
    m.vswr = 1.9f;
    expectAll({
        {transmitLeftReading(6, m, 100), "forward 50 W"},
        {transmitLeftReading(6, m, 5), "forward 2 W"},  // watts truncated
        {transmitRightReading(6, m, 100), "reflected 5.0 W"},
        {transmitLeftReading(9, m, 100), "ALC 5 dB"},
        {transmitRightReading(9, m, 100), "SWR 1.9"},
        {swrReading(0.0f), "SWR no reading"},  // under 5 W forward
        {swrReading(7.0f), "SWR 5.0"},         // the top of the scale
        {alcReading(40), "ALC 20 dB"},
    });
}

TEST(ReaderTexts, StatusFieldAndVolume) {
    expectAll({
        {statusReading(215, 1, 2), "Temp Fault"},  // a fault hides the others
        {statusReading(0, 1, 1), "VSWR"},
        {statusReading(0, 1, 0), "Squelch Busy"},
        {statusReading(0, 0, 0), ""},
        {volumeReading(255, 0), "100 %"},
        {volumeReading(128, 0), "50 %"},
        {volumeReading(128, 1), "muted"},
    });
}

TEST(ReaderTexts, SlideBarsReadTheirPrintedValue) {
    RadioState s;
    s.mode = USB;
    s.pwr_out = 40;
    s.ifshift = 127;
    s.agc = 255;
    s.squelch_level = 127;
    s.spec_comp = 255;
    s.vox = 0;
    s.antivox = 255;
    s.mic = 128;
    s.rit = -1250;
    expectAll({
        {barReading(4, s), "40W"},
        {barReading(2, s), "-10Hz"},
        {barReading(12, s), "1.049s"},
        {barReading(28, s), "-127 dBm"},
        {barReading(31, s), "18 dB"},
        {barReading(7, s), "0 %, Low to High"},
        {barReading(8, s), "100 %, Low to High"},
        {barReading(5, s), "50 %, Low to High"},
        {barReading(32, s), "-1.25kHz"},
        {barReading(99, s), ""},  // no bar shows it
    });
    s.squelch_level = 0;
    EXPECT_EQ(barReading(28, s).toStdString(), "0 dBm");
}

// The number a reader speaks for a bar is the one the bar's reading prints, at every position
// of every bar that prints a number; the others (Tx Eq "Bass", "Flat", "Treble") speak the
// share of the travel.
TEST(ReaderTexts, BarNumberIsThePrintedNumber) {
    const QRegularExpression number(QStringLiteral("^([-+]?[0-9]+(\\.[0-9]+)?)"));
    for (int id : {2, 3, 4, 5, 7, 8, 9, 12, 16, 17, 18, 19, 28, 29, 31, 32, 33, 34}) {
        const SlideBarParam* p = slideBarParam(id);
        ASSERT_NE(p, nullptr) << id;
        const int lo = p->rit ? kRitPosMin : p->inverted ? p->top - p->hi : p->lo;
        const int hi = p->rit ? kRitPosMax : p->inverted ? p->top - p->lo : p->hi;
        for (int pos = lo; pos <= hi; ++pos) {
            RadioState s;
            s.mode = USB;
            s.*barMember(*p, s.mode) = p->rit ? calcRit(pos) : p->inverted ? p->top - pos : pos;
            const QString reading = barReading(id, s);
            const QRegularExpressionMatch m = number.match(reading);
            const double printed = m.hasMatch() ? m.captured(1).toDouble() : 0.0;  // "Off": 0
            EXPECT_DOUBLE_EQ(barNumber(id, pos), printed)
                << id << " at " << pos << ": " << reading.toStdString();
        }
    }
    EXPECT_EQ(barNumberStep(2), 10);
    EXPECT_EQ(barNumberStep(12), 0.001);
    EXPECT_EQ(barNumberStep(32), 0.01);
    EXPECT_EQ(barNumberStep(5), 1);
}

// A reader's value goes to the position that prints the nearest number: out of range to the
// nearer end, never wrapped; a NaN sets nothing.
TEST(ReaderTexts, ReaderValueToTheNearestPosition) {
    const auto power = [](int pos) { return barNumber(4, pos); };
    const auto agc = [](int pos) { return barNumber(12, pos); };  // seconds, falling with the position
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        int lo, hi;
        std::function<double(int)> numberAt;
        std::optional<int> want;
    } cases[] = {
        {40, 1, 100, power, 40},
        {40.4, 1, 100, power, 40},
        {40.6, 1, 100, power, 41},
        {0, 1, 100, power, 1},
        {-2147483649.0, 1, 100, power, 1},  // below an int: the lowest, not a wrapped 100 W
        {4294967396.0, 1, 100, power, 100},
        {1e300, 1, 100, power, 100},
        {-inf, 1, 100, power, 1},
        {inf, 1, 100, power, 100},
        {std::nan(""), 1, 100, power, std::nullopt},
        {-std::nan(""), 5, 100, power, std::nullopt},
        {50, 5, 100, power, 50},
        {2, 5, 100, power, 5},  // AM: the keyboard's 5 W floor
        {barNumber(12, 0), 0, 253, agc, 0},
        {1000, 0, 253, agc, 0},  // the slowest setting
        {0, 0, 253, agc, 253},
        {50, 0, 255, volumeShare, 127},  // the first position that prints 50 %
        {-1e9, 0, 255, volumeShare, 0},
        {inf, 0, 255, volumeShare, 255},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nearestPosition(c.value, c.lo, c.hi, c.numberAt), c.want) << c.value;
}
