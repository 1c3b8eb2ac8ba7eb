#include "functions/rules/meter_scales.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include "core/rules/radio_types.h"

int clampDbm(int dbm) {
    return std::clamp(dbm, -128, 0);
}
int clampAlc(int alc) {
    return std::clamp(alc, 0, 20);
}
int clampFwdPwr(int fwd) {
    return std::clamp(fwd, 0, 100);
}
int clampRefPwr(int ref) {
    return std::clamp(ref, 0, 50);
}
float clampVswr(float vswr) {
    return std::clamp(vswr, 1.0f, 5.0f);
}

// 128 dB over 180 pixels, two pixels of headroom above 0 dBm.
double dbmOffset(double dbm) {
    return (dbm * 180) / -128.0 - 2;
}
double alcOffset(double alc) {
    return (20 - alc) / 20 * 180;
}
double fwdPwrOffset(double fwd) {
    return (100 - fwd) / 100 * 120 + 60;
}
double refPwrOffset(double ref) {
    return (50 - ref) / 50 * 180;
}
double vswrOffset(double vswr) {
    return (5 - vswr) / 4 * 180;
}

int barRow(double d) {
    return static_cast<int>(kBarTop + d);
}

double rxHoldTime(int agc) {
    return static_cast<float>(agc * 1.0 / 255 * 20);
}

void stepPeak(float& peak, int& count, double reading, double hold, float resetValue, bool reset) {
    ++count;
    if (count > hold || reset) {
        count = 0;
        peak = resetValue;
    }
    if (reading > peak) {
        peak = static_cast<float>(reading);
        count = 0;
    }
}

BarStrip barStrip(double d, int last, bool fillToBottom) {
    BarStrip s{};
    s.blankBottom = barRow(d);
    s.fill = last + 5 > d;
    s.fillTop = barRow(d);
    s.fillBottom = fillToBottom ? kBarBottom : std::min(last + 105, kBarBottom);
    s.last = static_cast<int>(d);
    return s;
}

bool redrawChangesNothing(const MeterRedraw& drawn, const MeterRedraw& next) {
    if (next.peakTop != drawn.peakTop || next.peakColour != drawn.peakColour) return false;
    const auto inBox = [&](int row) { return row >= next.peakTop && row < next.peakTop + kMarkerHeight; };
    const BarStrip& was = drawn.strip;
    const BarStrip& now = next.strip;
    // The fill is drawn over the blank, and the box over both.
    const auto wasFilled = [&](int row) { return was.fill && row >= was.fillTop && row < was.fillBottom; };
    const auto wasBlanked = [&](int row) {
        return row >= kBlankTop && row < was.blankBottom && !wasFilled(row);
    };
    for (int row = kBlankTop; row < now.blankBottom; ++row)
        if (!inBox(row) && !wasBlanked(row)) return false;
    if (now.fill)
        for (int row = now.fillTop; row < now.fillBottom; ++row)
            if (!inBox(row) && !wasFilled(row)) return false;
    return true;
}

namespace {
// A receive mark k dB below 0 dBm, its text cell centred on the level.
ScaleText rxMark(int x, double k, const char* text) {
    return {x, static_cast<int>(kBarTop + k * (180 / 128.0) - 8), text};
}

// A transmit mark at num/den of the bar's height from the top.
ScaleText txMark(int x, int num, int den, const char* text) {
    return {x, static_cast<int>(kBarTop + num * 180.0 / den - 8), text};
}

void rxTicks(std::vector<ScaleText>& out, std::initializer_list<double> ks) {
    for (double k : ks) out.push_back(rxMark(406, k, "-"));
}
}  // namespace

std::vector<ScaleText> rxScale(int meter_rx) {
    std::vector<ScaleText> s;
    switch (meter_rx) {
        case rx_meter::SUnits:
            s = {rxMark(379, 1, "+75  --"),   rxMark(379, 16, "+60  --"),   rxMark(379, 31, "+45  --"),
                 rxMark(379, 46, "+30  --"),  rxMark(379, 61, "+15  --"),   rxMark(378, 76, "  S9  --"),
                 rxMark(378, 91, "  S6  --"), rxMark(378, 106, "  S3  --"), rxMark(378, 121, "  S0  --")};
            rxTicks(s, {6, 11, 21, 26, 36, 41, 51, 56, 66, 71, 81, 86, 96, 101, 111, 116});
            break;
        case rx_meter::Volts:
            s = {rxMark(367, 7.25, "100mV --"),    rxMark(367, 27.25, "  10mV --"),
                 rxMark(367, 47.25, "    1mV --"), rxMark(369, 67.25, "100uV --"),
                 rxMark(369, 87.25, "  10uV --"),  rxMark(369, 107.25, "    1uV --"),
                 rxMark(369, 127.25, "   .1uV --")};
            rxTicks(s, {12.25, 17.25, 22.25, 32.25, 37.25, 42.25, 52.25, 57.25, 62.25, 72.25, 77.25, 82.25,
                        92.25, 97.25, 102.25, 112.25, 117.25, 122.25});
            break;
        case rx_meter::Dbm:
            s = {{376, 93, "     0  --"},      rxMark(376, 15, "  -15  --"), rxMark(376, 30, "  -30  --"),
                 rxMark(376, 45, "  -45  --"), rxMark(376, 60, "  -60  --"), rxMark(376, 75, "  -75  --"),
                 rxMark(376, 90, "  -90  --"), rxMark(376, 104, "-104  --"), rxMark(376, 116, "-116  --"),
                 rxMark(376, 128, "-128  --")};
            rxTicks(s, {5, 10, 20, 25, 35, 40, 50, 55, 65, 70, 80, 85, 95, 100, 108, 112, 120, 124});
            break;
        default:
            break;
    }
    return s;
}

const char* rxTitle(int meter_rx) {
    switch (meter_rx) {
        case rx_meter::SUnits:
            return "S Units";
        case rx_meter::Volts:
            return " Volts";
        case rx_meter::Dbm:
            return "  dBm";
        default:
            return "";
    }
}

std::vector<ScaleText> txLeftScale(int meter_tx) {
    std::vector<ScaleText> s;
    if (meter_tx & tx_meter::Alc) {
        s = {{460, 75, "ALC"},           {452, 93, "20 --"},        txMark(452, 1, 4, "15 --"),
             txMark(452, 1, 2, "10 --"), txMark(458, 3, 4, "5 --"), txMark(452, 1, 1, "0 dB")};
        for (int k = 1; k < 20; ++k)
            if (k % 5 != 0) s.push_back(txMark(470, k, 20, "-"));
    } else if (meter_tx & tx_meter::FwdPower) {
        s = {{460, 75, "FWD"}};
        for (int k = 1; k < 30; ++k)
            if (k % 5 != 0) s.push_back(txMark(470, k, 30, "-"));
        for (int k : {1, 3, 5}) s.push_back(txMark(468, k, 6, "--"));
        s.push_back(txMark(454, 1, 1, "0 W"));
    }
    return s;
}

std::vector<ScaleText> txRightScale(int meter_tx) {
    std::vector<ScaleText> s;
    if (meter_tx & tx_meter::RefPower) {
        s = {{490, 75, "REF"}, {505, 93, "--50"}};
        for (int k = 1; k < 20; ++k)
            if (k % 5 != 0) s.push_back(txMark(505, k, 20, "-"));
        s.push_back(txMark(505, 1, 4, "--"));
        s.push_back(txMark(505, 3, 4, "--"));
        s.push_back(txMark(505, 1, 2, "--25"));
        s.push_back(txMark(505, 1, 1, "--0%"));
    } else if (meter_tx & tx_meter::Swr) {
        s = {{490, 75, "VSWR"},          {505, 93, "--5:1"},        txMark(505, 1, 4, "--4:1"),
             txMark(505, 1, 2, "--3:1"), txMark(505, 5, 8, "--"),   txMark(505, 6, 8, "--2:1"),
             txMark(505, 7, 8, "--"),    txMark(505, 1, 1, "--1:1")};
    }
    return s;
}

std::vector<PowerLabel> fwdPwrLabels(int pwr_out) {
    const auto decimal = [](int n, int y) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", n);
        return PowerLabel{n < 10 ? 464 : n < 100 ? 458 : 452, y, text};
    };
    std::vector<PowerLabel> labels;
    const int top = static_cast<int>(pwr_out * 1.5);
    labels.push_back(pwr_out == 1 ? PowerLabel{455, kFwdPwrLabelRows[0], "1.5"}
                                  : decimal(top, kFwdPwrLabelRows[0]));
    labels.push_back(decimal(pwr_out, kFwdPwrLabelRows[1]));
    const int lower = static_cast<int>(pwr_out * 0.5);
    labels.push_back(lower < 1 ? PowerLabel{460, kFwdPwrLabelRows[2], ".5"}
                               : decimal(lower, kFwdPwrLabelRows[2]));
    return labels;
}

int squelchArrowY(int squelch_level) {
    return static_cast<int>(squelch_level * -1 * 180 / -128.0 + kBarTop);
}

const char* faultText(int fault) {
    switch (fault) {
        case 215:
            return " Temp Fault ";
        case 216:
            return " Synth Fault ";
        case 217:
            return " Test Fault ";
        default:
            return nullptr;
    }
}

int vswrWarning(float vswr) {
    if (vswr < 2.0f) return 0;
    if (vswr < 3.0f) return 1;
    return 2;
}
