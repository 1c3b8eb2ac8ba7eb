#include "core/rules/hit_test.h"

#include "core/rules/radio_types.h"

const RegionRect kPanelRegions[kPanelRegionCount] = {
    {PanelRegion::RxDisplay, {145, 145, 300, 185}},  {PanelRegion::TxDisplay, {145, 215, 300, 255}},
    {PanelRegion::VolumeBar, {320, 125, 350, 255}},  {PanelRegion::ModeButton, {35, 145, 105, 185}},
    {PanelRegion::VfoButton, {35, 215, 105, 255}},   {PanelRegion::EqualButton, {116, 188, 144, 212}},
    {PanelRegion::BandBar, {145, 128, 300, 140}},    {PanelRegion::UpperTrack, {35, 276, 350, 290}},
    {PanelRegion::LowerTrack, {35, 316, 350, 330}},  {PanelRegion::VolumeMin, {320, 255, 350, 269}},
    {PanelRegion::ResetLabel, {0, 0, 0, 0}},         {PanelRegion::DateTime, {362, 10, 528, 45}},
    {PanelRegion::TuneButton, {375, 322, 427, 351}}, {PanelRegion::ResetButton, {463, 322, 515, 351}},
    {PanelRegion::Settings, {62, 35, 348, 95}},      {PanelRegion::RxMeterScale, {364, 72, 438, 90}},
    {PanelRegion::TxMeterScale, {452, 72, 526, 90}},
};

const ResetLabel kResetLabels[kResetLabelCount] = {
    {2, 'I', {172, 294, 212, 308}, {172, 334, 212, 348}},   // " IF Shift "
    {3, 'n', {11, 276, 35, 290}, {11, 316, 35, 330}},       // " Off"
    {12, 'A', {33, 290, 58, 306}, {33, 330, 58, 346}},      // "Slow"
    {28, 'L', {21, 290, 67, 306}, {21, 330, 67, 346}},      // "-127 dBm"
    {22, 'E', {174, 294, 210, 308}, {174, 334, 210, 348}},  // " Tx Eq "
    {32, 'j', {177, 294, 205, 308}, {177, 334, 205, 348}},  // " RIT "
};

const CellRect kSettingsCells[kSettingsCellCount] = {
    {SettingsCell::Bpf, {62, 35, 130, 50}},
    {SettingsCell::IfShift, {62, 50, 130, 65}},
    {SettingsCell::Notch, {62, 65, 130, 80}},
    {SettingsCell::PowerOut, {62, 80, 130, 95}},
    {SettingsCell::AntPort, {182, 35, 225, 50}},
    {SettingsCell::AntTuner, {182, 50, 225, 65}},
    {SettingsCell::Agc, {182, 65, 225, 80}},
    {SettingsCell::TxEq, {182, 80, 225, 95}},
    // The top row of the third column holds two switches with dead space between them.
    {SettingsCell::Attenuator, {261, 35, 280, 50}},
    {SettingsCell::PreAmp, {323, 35, 348, 50}},
    {SettingsCell::SquelchType, {260, 50, 348, 65}},
    {SettingsCell::CwOffset, {260, 65, 348, 80}},
    {SettingsCell::Rit, {260, 80, 348, 95}},
};

const HitRect& regionRect(PanelRegion region) {
    static constexpr HitRect none{0, 0, 0, 0};
    for (const RegionRect& r : kPanelRegions)
        if (r.region == region) return r.rect;
    return none;
}

const ResetLabel* resetLabelAt(int x, int y, BarFocus focus) {
    for (const ResetLabel& l : kResetLabels) {
        if (focus.select == keyfocus::UpperBar && focus.pot_0 == l.param && l.upper.contains(x, y)) return &l;
        if (focus.select == keyfocus::LowerBar && focus.pot_1 == l.param && l.lower.contains(x, y)) return &l;
    }
    return nullptr;
}

PanelHit panelHitAt(int x, int y, BarFocus focus) {
    for (const RegionRect& r : kPanelRegions) {
        if (r.region == PanelRegion::ResetLabel) {
            if (const ResetLabel* l = resetLabelAt(x, y, focus)) return {r.region, l};
            continue;
        }
        if (r.rect.contains(x, y)) return {r.region, nullptr};
    }
    return {PanelRegion::None, nullptr};
}

int digitAt(int x) {
    // 16-pixel columns from the right edge of the display leftwards.
    for (int digit = 1; digit < 8; ++digit)
        if (x > 276 - 16 * (digit - 1)) return digit;
    return 8;
}

bool inDigitColumn(int x, int digit) {
    const int left = 276 - 16 * (digit - 1);
    return left <= x && x <= left + 16;
}

bool stepsDown(int y, bool transmit) {
    return y > (transmit ? 235 : 165);
}

bool nearHeldPoint(int x, int y, int held_x, int held_y) {
    return HitRect{held_x - 5, held_y - 5, held_x + 5, held_y + 5}.contains(x, y);
}

int tableRowAt(int y) {
    if (y < 30) return -1;
    if (y > 81) return 3;
    if (y > 64) return 2;
    if (y > 47) return 1;
    return 0;
}

SettingsCell settingsCellAt(int x, int y) {
    for (const CellRect& c : kSettingsCells)
        if (c.rect.contains(x, y)) return c.cell;
    return SettingsCell::None;
}
