#include <gtest/gtest.h>

#include "panel/colours.h"
#include "panel/draw_context.h"
#include "support/panel_fixture.h"
#include "support/surface_pixels.h"

namespace {
struct Px {
    int x, y;
    QColor colour;
};

class PrimitivesTest : public PanelFixture {
protected:
    void SetUp() override {
        DrawContext dc(panel());
        dc.fillRect(0, 0, 640, 370, LtGray);
    }
    void expectPixels(std::initializer_list<Px> pixels) {
        for (const Px& p : pixels)
            EXPECT_EQ(pixelAt(panel().surface(), p.x, p.y).name().toStdString(),
                      p.colour.name().toStdString())
                << "at " << p.x << "," << p.y;
    }
};
}  // namespace

// clang-format off
TEST_F(PrimitivesTest, Display3DSunkenWell) {
    panel().Display3D(10, 10, 350, 100);
    expectPixels({
        // outer ring: grey top and left, white bottom and right; the top-right corner is left
        {10, 10, Gray}, {349, 10, Gray}, {350, 10, LtGray}, {10, 100, Gray}, {10, 11, Gray},
        {11, 100, White}, {350, 100, White}, {350, 11, White},
        // inner ring
        {11, 11, Gray}, {348, 11, Gray}, {349, 11, LtGray}, {11, 99, Gray}, {11, 12, Gray},
        {12, 99, White}, {349, 99, White}, {349, 12, White},
        // black inside
        {12, 12, Black}, {348, 98, Black}, {180, 55, Black},
        // nothing outside
        {9, 50, LtGray}, {351, 50, LtGray}, {50, 9, LtGray}, {50, 101, LtGray}});
}

TEST_F(PrimitivesTest, Button3DReleasedRaisedRedFace) {
    panel().Button3D(0, 35, 145, 105, 185);
    expectPixels({
        // two black rings, corners included on all sides
        {35, 145, Black}, {105, 145, Black}, {105, 185, Black}, {35, 185, Black}, {36, 146, Black},
        {104, 184, Black}, {70, 145, Black}, {70, 186, LtGray}, {106, 165, LtGray},
        // white left and top at insets 2 and 3, grey right and bottom at insets 2 to 4
        {37, 165, White}, {38, 165, White}, {70, 147, White}, {70, 148, White}, {37, 183, White},
        {101, 165, Gray}, {102, 165, Gray}, {103, 165, Gray}, {70, 181, Gray}, {70, 182, Gray},
        {70, 183, Gray}, {103, 147, LtGray},
        // the face (39,149)-(101,181)
        {39, 165, LtRed}, {100, 165, LtRed}, {70, 149, LtRed}, {70, 180, LtRed}, {39, 149, LtRed}});
}

TEST_F(PrimitivesTest, Button3DPressedSunkenBlueFace) {
    panel().Button3D(1, 35, 145, 105, 185);
    expectPixels({
        // three black rings
        {35, 145, Black}, {36, 146, Black}, {37, 147, Black}, {103, 183, Black}, {105, 185, Black},
        // black bottom and right at inset 3
        {102, 165, Black}, {70, 182, Black}, {38, 182, Black},
        // grey left and top at inset 3, bottom and right at inset 4
        {38, 165, Gray}, {70, 148, Gray}, {101, 148, Gray}, {101, 165, Gray}, {70, 181, Gray},
        // the face
        {39, 165, LtBlue}, {100, 165, LtBlue}, {70, 149, LtBlue}, {70, 180, LtBlue}});
}
// clang-format on

TEST_F(PrimitivesTest, EmbossedCaptionIsTransparentAndKeepsTheContext) {
    QColor textAfter;
    bool transparentAfter = true;
    {
        DrawContext dc(panel());
        dc.fillRect(100, 100, 200, 140, Black);
        dc.selectFont(panel().tfont[1]);
        dc.setTextColor(LtGreen);
        dc.setBkColor(LtRed);
        embossedCaption(dc, 110, 105, QStringLiteral("USB"));
        textAfter = dc.textColor();
        transparentAfter = dc.transparent();
    }
    const QImage& img = panel().surface();
    const QRect box = area(100, 100, 200, 140);
    EXPECT_GT(countOf(img, box, White), 0);
    EXPECT_GT(countOf(img, box, Gray), 0);
    EXPECT_TRUE(onlyColours(img, box, {Black, White, Gray}));
    EXPECT_EQ(textAfter, LtGreen);
    EXPECT_FALSE(transparentAfter);
}

TEST_F(PrimitivesTest, SectionTitleBySelect) {
    const struct {
        int select;
        QColor text, background;
    } cases[] = {{1, Black, LtGray}, {2, White, LtBlue}};
    for (const auto& c : cases) {
        QRect cell;
        {
            DrawContext dc(panel());
            dc.fillRect(0, 0, 640, 370, LtMagenta);
            dc.selectFont(panel().tfont[3]);
            dc.setTextColor(LtCyan);
            dc.setBkColor(LtCyan);
            cell = dc.textCell(50, 127, QStringLiteral(" Mode "));
            sectionTitle(dc, c.select, 50, 127, QStringLiteral(" Mode "));
        }
        const QImage& img = panel().surface();
        EXPECT_TRUE(onlyColours(img, cell, {c.text, c.background})) << c.select;
        EXPECT_GT(countOf(img, cell, c.text), 0) << c.select;
    }
    {
        DrawContext dc(panel());
        dc.fillRect(0, 0, 640, 370, LtMagenta);
        sectionTitle(dc, 0, 50, 127, QStringLiteral(" Mode "));
    }
    EXPECT_EQ(countOf(panel().surface(), area(40, 120, 150, 160), LtMagenta), 110 * 40);
}
