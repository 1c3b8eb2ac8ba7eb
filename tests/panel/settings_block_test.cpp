#include <gtest/gtest.h>

#include "panel/colours.h"
#include "panel/draw_context.h"
#include "support/panel_fixture.h"
#include "support/surface_pixels.h"

namespace {
// Inside the settings well, clear of its edges.
const QRect kBlockInside = area(12, 12, 349, 99);

class SettingsBlockTest : public PanelFixture {
protected:
    void SetUp() override {
        DrawContext dc(panel());
        dc.fillRect(0, 0, 640, 370, LtGray);
        panel().Display3D(10, 10, 350, 100);
    }
    const QImage& img() { return panel().surface(); }
    // Where a text lands: its cell in the given font.
    QRect cell(int font, int x, int y, const QString& text) {
        DrawContext dc(panel());
        dc.selectFont(panel().tfont[font]);
        return dc.textCell(x, y, text);
    }
    QRect blankCell(int x, int y, int spaces) { return cell(5, x, y, QString(spaces, QLatin1Char(' '))); }
};
}  // namespace

TEST_F(SettingsBlockTest, HighlightedValueIsWhiteOnBlue) {
    panel().mode = USB;
    const QRect power = blankCell(62, 80, 12);
    panel().DrawDispVal(4, 1);
    EXPECT_GT(countOf(img(), power, LtBlue), 0);
    EXPECT_GT(countOf(img(), power, White), 0);
    EXPECT_TRUE(onlyColours(img(), power, {White, LtBlue}));

    panel().DrawDispVal(4, 0);
    EXPECT_EQ(countOf(img(), power, LtBlue), 0);
    EXPECT_GT(countOf(img(), power, LtGreen), 0);
    EXPECT_TRUE(onlyColours(img(), power, {LtGreen, Black}));
}

TEST_F(SettingsBlockTest, ValueInactiveInAmOrFmIsGreyOnBlackEvenHighlighted) {
    const QRect filter = blankCell(62, 35, 21);
    for (const int m : {AM, FM}) {
        panel().mode = m;
        panel().bpf = 12;
        panel().DrawDispVal(1, 1);
        EXPECT_GT(countOf(img(), filter, LtGray), 0) << m;
        EXPECT_TRUE(onlyColours(img(), filter, {LtGray, Black})) << m;
    }
    // Power out is never inactive.
    panel().mode = AM;
    panel().DrawDispVal(4, 2);
    EXPECT_GT(countOf(img(), blankCell(62, 80, 12), LtBlue), 0);
}

TEST_F(SettingsBlockTest, FunctionKeyStatusBlankThenLabel) {
    const QRect status = blankCell(232, 15, 24);
    panel().Fkey = 0;
    panel().DrawDispVal(26, 0);
    EXPECT_TRUE(onlyColours(img(), status, {Black}));

    panel().Fkey = 9;
    panel().DrawDispVal(26, 0);
    EXPECT_GT(countOf(img(), status, LtGray), 0);
    EXPECT_GT(countOf(img(), status, LtBlue), 0);
}

TEST_F(SettingsBlockTest, CallSignOnYellowInItsBlackBox) {
    panel().DrawDispVal(25, 1);
    EXPECT_EQ(pixelAt(img(), 16, 14), Black);
    EXPECT_EQ(pixelAt(img(), 131, 31), Black);
    EXPECT_GT(countOf(img(), area(17, 15, 132, 32), LtYellow), 0);
    EXPECT_GT(countOf(img(), area(17, 15, 132, 32), LtRed), 0);
}

TEST_F(SettingsBlockTest, LabelsInWhite) {
    panel().DrawDispLabel();
    EXPECT_GT(countOf(img(), area(132, 15, 220, 30), White), 0);  // "Current Settings"
    EXPECT_GT(countOf(img(), area(17, 35, 60, 43), White), 0);    // "BPF:"
    EXPECT_GT(countOf(img(), area(230, 80, 260, 88), White), 0);  // "RIT:"
    EXPECT_EQ(countOf(img(), kBlockInside, LtYellow), 0);
}

TEST_F(SettingsBlockTest, CalibrationShowsItsMessageAndSuppressesValues) {
    panel().cal = 1;
    panel().DrawDispLabel();
    EXPECT_GT(countOf(img(), area(40, 30, 340, 46), LtYellow), 0);
    EXPECT_GT(countOf(img(), area(40, 50, 340, 66), LtYellow), 0);
    EXPECT_EQ(countOf(img(), kBlockInside, White), 0);

    const QImage before = img().copy();
    for (int i = 0; i <= 35; ++i) panel().DrawDispVal(i, 1);
    EXPECT_EQ(img(), before);
}

TEST_F(SettingsBlockTest, FullRepaintDuringCalibrationShowsOnlyTheMessage) {
    {
        DrawContext dc(panel());
        dc.fillRect(0, 0, 640, 370, LtRed);
    }
    panel().cal = 1;
    panel().fClick = 3;
    panel().PaintPanel();
    EXPECT_GT(countOf(img(), area(40, 30, 340, 66), LtYellow), 0);
    EXPECT_EQ(countOf(img(), kBlockInside, White), 0);
    EXPECT_EQ(countOf(img(), kBlockInside, LtGreen), 0);
    EXPECT_EQ(pixelAt(img(), 2, 365), LtGray);  // the background went down first
}

TEST_F(SettingsBlockTest, FullRepaintDrawsLabelsAndValues) {
    panel().fClick = 3;
    panel().mode = USB;
    panel().PaintPanel();
    EXPECT_GT(countOf(img(), area(132, 15, 220, 30), White), 0);
    EXPECT_GT(countOf(img(), blankCell(62, 35, 21), LtGreen), 0);                      // the filter
    EXPECT_GT(countOf(img(), cell(5, 277, 80, QStringLiteral(" Off ")), LtGreen), 0);  // the RIT
}

// Sending the whole setting in AM puts the AM filter in use without a 'B': the field that
// showed the stored filter shows the AM one from then on, as a redraw of it would.
TEST_F(SettingsBlockTest, WholeSettingSentInAmShowsTheAmFilter) {
    DFrame& d = connected();
    d.mode = AM;
    d.bpf = 3;
    d.DrawDispVal(1, 0);  // the first paint: the stored filter
    const qreal r = img().devicePixelRatio();
    const QRect filter = blankCell(62, 35, 21);
    const QRect device(static_cast<int>(filter.x() * r), static_cast<int>(filter.y() * r),
                       static_cast<int>(filter.width() * r), static_cast<int>(filter.height() * r));
    ASSERT_TRUE(d.reinitialiseRadio());
    EXPECT_EQ(d.bpf, 12);
    EXPECT_EQ(pf.radio.values('B'), std::vector<int>{});
    const QImage shown = img().copy(device);
    d.DrawDispVal(1, 0);
    EXPECT_TRUE(img().copy(device) == shown) << "the field still showed the stored filter";
}
