// What a screen reader is told for the drawn values: tables of readings.
#include "accessibility/accessible_texts.h"

#include <gtest/gtest.h>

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
