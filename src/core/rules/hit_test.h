#pragma once
// The panel's fixed rectangles and the tests of a client point against them. Nothing here
// knows the window: the mouse handlers ask which region, digit, row or cell a point falls in
// and then run the operation themselves.

// A rectangle holds its left and top edges and excludes its right and bottom ones.
struct HitRect {
    int left, top, right, bottom;
    constexpr bool contains(int x, int y) const { return left <= x && x < right && top <= y && y < bottom; }
};

// The regions a press is tested against; kPanelRegions lists them in the order of the tests.
enum class PanelRegion {
    None,
    RxDisplay,
    TxDisplay,
    VolumeBar,
    ModeButton,
    VfoButton,
    EqualButton,
    BandBar,
    UpperTrack,
    LowerTrack,
    VolumeMin,
    ResetLabel,  // no rectangle of its own: the labels of the focused bar (kResetLabels)
    DateTime,
    TuneButton,
    ResetButton,
    Settings,
    RxMeterScale,
    TxMeterScale,
};

struct RegionRect {
    PanelRegion region;
    HitRect rect;
};

inline constexpr int kPanelRegionCount = 17;
extern const RegionRect kPanelRegions[kPanelRegionCount];

// The rectangle of a region (the reset labels' entry is empty).
const HitRect& regionRect(PanelRegion region);

// The bar that has the keyboard (select 3 upper, 4 lower) and the parameters both bars show:
// the reset labels answer only for the focused bar's parameter.
struct BarFocus {
    int select, pot_0, pot_1;
};

// A label under a slide bar that puts its parameter back to its rest value.
struct ResetLabel {
    int param;
    int letter;  // the command letter its inhibit check uses
    HitRect upper, lower;
};

inline constexpr int kResetLabelCount = 6;
extern const ResetLabel kResetLabels[kResetLabelCount];

// The label of the focused bar's parameter under the point, or null.
const ResetLabel* resetLabelAt(int x, int y, BarFocus focus);

struct PanelHit {
    PanelRegion region;
    const ResetLabel* label;  // set for PanelRegion::ResetLabel
};

// The first region, in test order, that holds the point.
PanelHit panelHitAt(int x, int y, BarFocus focus);

// ---- the frequency displays

// The digit a press at x picks: 1 (1 Hz, rightmost) to 8 (10 MHz).
int digitAt(int x);
// A press steps a digit only inside that digit's column, both ends included.
bool inDigitColumn(int x, int digit);
// The lower half of a display steps down.
bool stepsDown(int y, bool transmit);
// A held digit keeps the pointer within a 10-pixel square around the last accepted point.
bool nearHeldPoint(int x, int y, int held_x, int held_y);

// ---- the channel and function-key tables in the settings well

inline constexpr HitRect kTableWell{10, 10, 350, 100};
// The table row (0 to 3) under y, or -1 on the title rows above them.
int tableRowAt(int y);

// ---- the Current Settings values

enum class SettingsCell {
    None,
    Bpf,
    IfShift,
    Notch,
    PowerOut,
    AntPort,
    AntTuner,
    Agc,
    TxEq,
    Attenuator,
    PreAmp,
    SquelchType,
    CwOffset,
    Rit,
};

struct CellRect {
    SettingsCell cell;
    HitRect rect;
};

inline constexpr int kSettingsCellCount = 13;
extern const CellRect kSettingsCells[kSettingsCellCount];

// The value under the point; None between the columns and outside the values.
SettingsCell settingsCellAt(int x, int y);

// ---- the meter scales

// The transmit scale's left half chooses the left bar's reading, the right half the right's.
inline constexpr bool onLeftTxScale(int x) {
    return x <= 486;
}
