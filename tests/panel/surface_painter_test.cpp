#include "panel/surface_painter.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <vector>

#include "panel/colours.h"
#include "panel/fonts.h"
#include "support/surface_pixels.h"

namespace {
struct Pixel {
    int x, y;
    bool drawn;
};

struct Case {
    const char* name;
    void (*draw)(SurfacePainter&);
    std::vector<Pixel> pixels;
};

const Case kCases[] = {
    {"horizontal line: start in, end out",
     [](SurfacePainter& dc) {
         dc.polyline({{10, 10}, {15, 10}});
     },
     {{10, 10, true}, {14, 10, true}, {15, 10, false}, {9, 10, false}}},
    {"leftward line",
     [](SurfacePainter& dc) {
         dc.polyline({{15, 10}, {10, 10}});
     },
     {{15, 10, true}, {11, 10, true}, {10, 10, false}}},
    {"vertical lines both ways",
     [](SurfacePainter& dc) {
         dc.moveTo(10, 10);
         dc.lineTo(10, 14);
         dc.moveTo(20, 14);
         dc.lineTo(20, 10);
     },
     {{10, 10, true}, {10, 13, true}, {10, 14, false}, {20, 14, true}, {20, 11, true}, {20, 10, false}}},
    {"diagonal",
     [](SurfacePainter& dc) {
         dc.polyline({{10, 10}, {13, 13}});
     },
     {{10, 10, true}, {11, 11, true}, {12, 12, true}, {13, 13, false}}},
    {"steep line drawn in column runs",
     [](SurfacePainter& dc) {
         dc.polyline({{10, 10}, {12, 16}});
     },
     {{10, 10, true},
      {10, 11, true},
      {10, 12, false},
      {11, 11, false},
      {11, 12, true},
      {11, 14, true},
      {11, 15, false},
      {12, 15, true},
      {12, 16, false}}},
    {"closed polyline leaves no gap at its corners",
     [](SurfacePainter& dc) {
         dc.polyline({{10, 10}, {14, 10}, {14, 14}, {10, 14}, {10, 10}});
     },
     {{10, 10, true}, {14, 10, true}, {14, 14, true}, {10, 14, true}, {12, 12, false}}},
    {"fill: left/top in, right/bottom out; empty draws nothing",
     [](SurfacePainter& dc) {
         dc.fillRect(10, 10, 13, 12, LtRed);
         dc.fillRect(30, 30, 30, 40, LtRed);
     },
     {{10, 10, true}, {12, 11, true}, {13, 10, false}, {10, 12, false}, {30, 30, false}}},
    {"frame covers left..right-1, top..bottom-1",
     [](SurfacePainter& dc) { dc.frameRect(10, 10, 15, 14); },
     {{10, 10, true}, {14, 13, true}, {15, 13, false}, {14, 14, false}, {12, 12, false}}},
};

// Each case on an image the painter fills directly and on one only the QPainter can draw:
// the two paths must agree pixel for pixel.
class SurfacePainterPrimitives : public ::testing::TestWithParam<QImage::Format> {};

TEST_P(SurfacePainterPrimitives, FollowThePixelRules) {
    for (const Case& c : kCases) {
        QImage image(40, 40, GetParam());
        image.fill(Black);
        {
            SurfacePainter dc(image);
            dc.selectPen(QPen(LtRed));
            c.draw(dc);
        }
        for (const Pixel& p : c.pixels)
            EXPECT_EQ(pixelAt(image, p.x, p.y) == LtRed, p.drawn) << c.name << " at " << p.x << "," << p.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, SurfacePainterPrimitives,
                         ::testing::Values(QImage::Format_RGB32, QImage::Format_RGB888));

TEST(SurfacePainter, TextCellAnchoredTopLeftOpaqueOrTransparent) {
    QImage image(120, 40, QImage::Format_RGB32);
    image.fill(LtGray);
    QRect cell, clear;
    {
        SurfacePainter dc(image);
        dc.selectFont(panelFont(8, 3));
        dc.setTextColor(White);
        dc.setBkColor(Black);
        cell = dc.textCell(10, 5, QStringLiteral("W"));
        dc.textOut(10, 5, QStringLiteral("W"));
        dc.setTransparent(true);
        clear = dc.textCell(60, 5, QStringLiteral("W"));
        dc.textOut(60, 5, QStringLiteral("W"));
        EXPECT_TRUE(dc.touched().contains(cell));
    }
    ASSERT_EQ(cell.topLeft(), QPoint(10, 5));
    ASSERT_GT(cell.width(), 0);
    // Opaque: the whole cell is background or glyph, and nothing outside it changed.
    EXPECT_TRUE(onlyColours(image, cell, {Black, White}));
    EXPECT_GT(countOf(image, cell, White), 0);
    EXPECT_EQ(pixelAt(image, 9, 5), LtGray);
    EXPECT_EQ(pixelAt(image, 10, 4), LtGray);
    // Transparent: the glyph over the old background, no background colour.
    EXPECT_EQ(countOf(image, clear, Black), 0);
    EXPECT_GT(countOf(image, clear, White), 0);
}
}  // namespace
