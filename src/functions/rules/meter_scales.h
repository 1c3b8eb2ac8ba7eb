#pragma once
// The rules of the two bar meters: scales and their marks, readings turned into bar offsets,
// peak holds, the incremental repaint of a bar, and the texts of the status fields. Pure;
// meters.cpp draws with them.
#include <string>
#include <vector>

// Every bar runs from y = 100 (full scale) down to y = 280 (zero). A reading becomes an
// offset d, in pixels below the top; the bar's top edge is at 100 + d.
constexpr int kBarTop = 100;
constexpr int kBlankTop = 98;    // the blanking rectangle starts two pixels above full scale
constexpr int kBarBottom = 279;  // fills stop above this row
constexpr int kMarkerHeight = 5;

// The x extent of one bar: the blanking rectangle and the peak box, and the narrower fill.
// Right edges are outside.
struct BarColumn {
    int clearLeft, clearRight;
    int fillLeft, fillRight;
};
constexpr BarColumn kRxBar{417, 433, 418, 432};
constexpr BarColumn kTxLeftBar{474, 489, 475, 488};
constexpr BarColumn kTxRightBar{490, 505, 491, 504};

// Readings clamped to what the scales show.
int clampDbm(int dbm);        // -128..0
int clampAlc(int alc);        // 0..20 dB
int clampFwdPwr(int fwd);     // 0..100 percent of the power setting
int clampRefPwr(int ref);     // 0..50 percent of forward power
float clampVswr(float vswr);  // 1.0..5.0

// Offsets of a reading, or of a held peak, below the top of its scale. Forward power fills
// only the lower two thirds: 100 % of the setting sits at 60.
double dbmOffset(double dbm);
double alcOffset(double alc);
double fwdPwrOffset(double fwd);
double refPwrOffset(double ref);
double vswrOffset(double vswr);

// The panel row of an offset, truncated.
int barRow(double d);

// What the peaks fall back to: each puts its marker at the bottom of the scale (row 275).
constexpr float kPeakDbmReset = -126.0f;
constexpr float kPeakAlcReset = 0.5f;
constexpr float kPeakFwdPwrReset = 4.0f;
constexpr float kPeakRefPwrReset = 1.3f;
constexpr float kPeakVswrReset = 1.1f;

// The receive peak is held for a number of updates that follows the AGC speed (0..20); the
// transmit peaks for 20 steps of their shared counter.
double rxHoldTime(int agc);
constexpr double kTxHoldTime = 20;

// One update of a held peak: the counter steps; past the hold time, or on a reset, the peak
// falls back; a higher reading raises it at once and restarts the count.
void stepPeak(float& peak, int& count, double reading, double hold, float resetValue, bool reset);

// The incremental repaint of a bar that moves from offset `last` to offset d: a black
// rectangle from row 98 down to the new top blanks everything above the level; when the level
// rose, or stayed within 5 pixels, a strip from the new top down to 5 pixels below the old top
// (or down to the bottom) is filled.
struct BarStrip {
    int blankBottom;  // the blanking rectangle's bottom edge (outside)
    bool fill;
    int fillTop, fillBottom;  // bottom outside
    int last;                 // the offset to remember, truncated
};
BarStrip barStrip(double d, int last, bool fillToBottom);

// One redraw of a bar, in rows: the blanking rectangle (its outline drawn in the blank's own
// colour), the fill, and the peak box drawn last, with the box's colour.
struct MeterRedraw {
    BarStrip strip;
    int peakTop;
    unsigned peakColour;
};
// True when drawing `next` over what drawing `drawn` left, with nothing drawn in between,
// sets no pixel: the box stays where it is in its colour, and every row the new redraw blanks
// or fills outside the box was blanked, or filled, by the one before.
bool redrawChangesNothing(const MeterRedraw& drawn, const MeterRedraw& next);

// A text of a scale, its top-left corner on the panel.
struct ScaleText {
    int x, y;
    const char* text;
};

// The receive scale: meter_rx 1 S units, 2 volts, 3 dBm; anything else draws nothing.
std::vector<ScaleText> rxScale(int meter_rx);
const char* rxTitle(int meter_rx);  // "" for an unknown scale

// The transmit scales, chosen by the bits of meter_tx: left 1 ALC else 2 forward power,
// right 4 reflected power else 8 VSWR. The title comes first. Forward power's three power
// labels are not among them: they follow the power setting (fwdPwrLabels).
std::vector<ScaleText> txLeftScale(int meter_tx);
std::vector<ScaleText> txRightScale(int meter_tx);

// The labels of the forward-power scale for a power setting in watts: 1.5 times the setting
// at the top, the setting itself, half of it; decimals right-aligned by their x.
struct PowerLabel {
    int x, y;
    std::string text;
};
std::vector<PowerLabel> fwdPwrLabels(int pwr_out);
constexpr int kFwdPwrLabelX = 452;
constexpr int kFwdPwrLabelRows[3] = {93, 152, 212};

// The row of the squelch arrow's tip for a threshold in dB below 0 dBm.
int squelchArrowY(int squelch_level);

// The status field's text for a fault code; null for a code without one.
const char* faultText(int fault);

// The VSWR warning a reading calls for: 0 none, 1 yellow from 2.0, 2 red from 3.0.
int vswrWarning(float vswr);
