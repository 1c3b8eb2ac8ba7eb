// The panel's rectangles and the pure tests of a point against them.
#include "core/rules/hit_test.h"

#include <gtest/gtest.h>

namespace {
constexpr BarFocus kNoFocus{0, 4, 5};

PanelRegion regionAt(int x, int y, BarFocus f = kNoFocus) {
    return panelHitAt(x, y, f).region;
}
}  // namespace

TEST(HitRegions, EachRectangleHoldsItsLeftTopAndExcludesItsRightBottom) {
    for (const RegionRect& r : kPanelRegions) {
        if (r.region == PanelRegion::ResetLabel) continue;
        const HitRect& b = r.rect;
        const int i = static_cast<int>(r.region);
        EXPECT_EQ(regionAt(b.left, b.top), r.region) << i;
        EXPECT_EQ(regionAt(b.right - 1, b.bottom - 1), r.region) << i;
        EXPECT_NE(regionAt(b.right, b.top), r.region) << i;
        EXPECT_NE(regionAt(b.left, b.bottom), r.region) << i;
        EXPECT_NE(regionAt(b.left - 1, b.top), r.region) << i;
        EXPECT_NE(regionAt(b.left, b.top - 1), r.region) << i;
    }
}

TEST(HitRegions, PointsOfThePanel) {
    const struct {
        int x, y;
        PanelRegion region;
    } cases[] = {
        {145, 145, PanelRegion::RxDisplay},   {299, 184, PanelRegion::RxDisplay},
        {300, 160, PanelRegion::None},        {200, 215, PanelRegion::TxDisplay},
        {320, 254, PanelRegion::VolumeBar},   {320, 255, PanelRegion::VolumeMin},
        {349, 268, PanelRegion::VolumeMin},   {320, 269, PanelRegion::None},
        {70, 150, PanelRegion::ModeButton},   {105, 150, PanelRegion::None},
        {70, 230, PanelRegion::VfoButton},    {130, 200, PanelRegion::EqualButton},
        {200, 128, PanelRegion::BandBar},     {200, 140, PanelRegion::None},
        {35, 276, PanelRegion::UpperTrack},   {349, 289, PanelRegion::UpperTrack},
        {200, 290, PanelRegion::None},        {35, 316, PanelRegion::LowerTrack},
        {362, 10, PanelRegion::DateTime},     {400, 330, PanelRegion::TuneButton},
        {480, 330, PanelRegion::ResetButton}, {62, 35, PanelRegion::Settings},
        {140, 40, PanelRegion::Settings},     {347, 94, PanelRegion::Settings},
        {400, 80, PanelRegion::RxMeterScale}, {486, 80, PanelRegion::TxMeterScale},
        {445, 80, PanelRegion::None},         {20, 280, PanelRegion::None},  // no bar shows the notch
    };
    for (const auto& c : cases) EXPECT_EQ(regionAt(c.x, c.y), c.region) << c.x << "," << c.y;
}

TEST(HitResetLabels, OnlyTheFocusedBarsParameterAnswers) {
    const struct {
        BarFocus focus;
        int x, y;
        int param;  // 0: no label
    } cases[] = {
        {{4, 5, 3}, 11, 316, 3},    {{4, 5, 3}, 34, 329, 3},
        {{4, 5, 3}, 35, 320, 0},  // 35: the lower track
        {{3, 5, 3}, 20, 320, 0},    {{4, 5, 2}, 20, 320, 0},
        {{4, 5, 3}, 20, 280, 0},  // upper label, lower bar
        {{3, 3, 5}, 20, 280, 3},    {{3, 2, 5}, 172, 294, 2},
        {{3, 2, 5}, 212, 300, 0},   {{4, 5, 2}, 190, 340, 2},
        {{3, 22, 5}, 174, 294, 22}, {{3, 22, 5}, 173, 294, 0},
        {{3, 12, 5}, 33, 290, 12},  {{3, 28, 5}, 21, 305, 28},
        {{3, 28, 5}, 21, 306, 0},   {{4, 5, 32}, 177, 334, 32},
        {{4, 5, 32}, 205, 334, 0},  {{0, 3, 3}, 20, 280, 0},
    };
    for (const auto& c : cases) {
        const PanelHit h = panelHitAt(c.x, c.y, c.focus);
        if (c.param == 0) {
            EXPECT_NE(h.region, PanelRegion::ResetLabel) << c.x << "," << c.y;
            continue;
        }
        ASSERT_EQ(h.region, PanelRegion::ResetLabel) << c.x << "," << c.y;
        EXPECT_EQ(h.label->param, c.param) << c.x << "," << c.y;
    }
}

TEST(HitDigits, ColumnsFromTheRightEdge) {
    const struct {
        int x, digit;
    } cases[] = {{299, 1}, {295, 1}, {277, 1}, {276, 2}, {261, 2}, {260, 3}, {245, 3}, {244, 4}, {229, 4},
                 {228, 5}, {213, 5}, {212, 6}, {197, 6}, {196, 7}, {181, 7}, {180, 8}, {145, 8}};
    for (const auto& c : cases) EXPECT_EQ(digitAt(c.x), c.digit) << c.x;
}

TEST(HitDigits, StepsOnlyInsideTheDigitsColumnBothEndsIncluded) {
    const struct {
        int x, digit;
        bool steps;
    } cases[] = {{276, 1, true},  {292, 1, true}, {293, 1, false}, {295, 1, false},
                 {275, 1, false}, {260, 2, true}, {276, 2, true},  {259, 2, false},
                 {164, 8, true},  {180, 8, true}, {163, 8, false}, {150, 8, false}};
    for (const auto& c : cases)
        EXPECT_EQ(inDigitColumn(c.x, c.digit), c.steps) << c.x << " digit " << c.digit;
}

TEST(HitDigits, LowerHalfStepsDown) {
    EXPECT_FALSE(stepsDown(165, false));
    EXPECT_TRUE(stepsDown(166, false));
    EXPECT_FALSE(stepsDown(235, true));
    EXPECT_TRUE(stepsDown(236, true));
}

TEST(HitDigits, HeldDigitAllowsATenPixelSquare) {
    const struct {
        int x, y;
        bool inside;
    } cases[] = {{95, 195, true},  {104, 204, true},  {105, 200, false}, {100, 205, false},
                 {94, 200, false}, {100, 194, false}, {100, 200, true}};
    for (const auto& c : cases) EXPECT_EQ(nearHeldPoint(c.x, c.y, 100, 200), c.inside) << c.x << "," << c.y;
}

TEST(HitTables, RowsByHeight) {
    const struct {
        int y, row;
    } cases[] = {{10, -1}, {29, -1}, {30, 0}, {47, 0}, {48, 1}, {64, 1}, {65, 2}, {81, 2}, {82, 3}, {99, 3}};
    for (const auto& c : cases) EXPECT_EQ(tableRowAt(c.y), c.row) << c.y;
    EXPECT_TRUE(kTableWell.contains(10, 10));
    EXPECT_FALSE(kTableWell.contains(350, 50));
    EXPECT_FALSE(kTableWell.contains(100, 100));
}

TEST(HitSettingsCells, ColumnsAndRows) {
    using C = SettingsCell;
    const struct {
        int x, y;
        C cell;
    } cases[] = {
        {62, 35, C::Bpf},       {129, 49, C::Bpf},         {100, 50, C::IfShift},    {100, 64, C::IfShift},
        {100, 65, C::Notch},    {100, 79, C::Notch},       {100, 80, C::PowerOut},   {129, 94, C::PowerOut},
        {130, 40, C::None},     {140, 40, C::None},        {181, 40, C::None},       {182, 40, C::AntPort},
        {224, 55, C::AntTuner}, {200, 70, C::Agc},         {200, 85, C::TxEq},       {225, 85, C::None},
        {259, 40, C::None},     {260, 40, C::None},        {261, 40, C::Attenuator}, {279, 49, C::Attenuator},
        {280, 40, C::None},     {322, 40, C::None},        {323, 40, C::PreAmp},     {347, 40, C::PreAmp},
        {348, 40, C::None},     {260, 50, C::SquelchType}, {300, 70, C::CwOffset},   {347, 94, C::Rit},
        {300, 95, C::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<int>(settingsCellAt(c.x, c.y)), static_cast<int>(c.cell)) << c.x << "," << c.y;
}

TEST(HitMeterScales, TransmitScaleSplitsAt486) {
    EXPECT_TRUE(onLeftTxScale(452));
    EXPECT_TRUE(onLeftTxScale(486));
    EXPECT_FALSE(onLeftTxScale(487));
}
