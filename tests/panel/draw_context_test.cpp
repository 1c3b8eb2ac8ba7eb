#include "panel/draw_context.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QRegion>
#include <random>

#include "panel/colours.h"
#include "support/panel_fixture.h"
#include "support/surface_pixels.h"

namespace {
class DrawContextTest : public PanelFixture {
protected:
    void SetUp() override {
        DrawContext dc(panel());
        dc.fillRect(0, 0, 400, 300, LtGray);
    }
    QColor at(int x, int y) { return pixelAt(panel().surface(), x, y); }
};
}  // namespace

TEST_F(DrawContextTest, MakesThePanelSizedSurfaceWhenTheWindowHasNone) {
    panel().surface() = QImage();
    { DrawContext dc(panel()); }
    EXPECT_EQ(panel().surface().size(), QSize(800, 600));
    EXPECT_EQ(at(799, 599), LtGray);
}

TEST_F(DrawContextTest, FillIncludesLeftTopAndExcludesRightBottom) {
    {
        DrawContext dc(panel());
        dc.fillRect(20, 20, 23, 22, LtRed);
        dc.fillRect(30, 30, 30, 40, LtRed);  // empty
    }
    EXPECT_EQ(at(20, 20), LtRed);
    EXPECT_EQ(at(22, 21), LtRed);
    EXPECT_EQ(at(23, 20), LtGray);
    EXPECT_EQ(at(20, 22), LtGray);
    EXPECT_EQ(at(19, 20), LtGray);
    EXPECT_EQ(at(30, 30), LtGray);
}

TEST_F(DrawContextTest, LinesIncludeTheirStartAndExcludeTheirEnd) {
    {
        DrawContext dc(panel());
        dc.selectPen(QPen(LtRed));
        dc.moveTo(30, 30);
        dc.lineTo(35, 30);  // right
        dc.lineTo(35, 25);  // up
        EXPECT_EQ(dc.position(), QPoint(35, 25));
        dc.selectPen(QPen(LtBlue));
        dc.polyline({{60, 40}, {56, 40}, {56, 44}});  // left, then down
        dc.polyline({{70, 70}, {74, 74}});            // diagonal
    }
    for (int x = 30; x <= 34; ++x) EXPECT_EQ(at(x, 30), LtRed) << x;
    for (int y = 26; y <= 30; ++y) EXPECT_EQ(at(35, y), LtRed) << y;
    EXPECT_EQ(at(35, 25), LtGray);
    EXPECT_EQ(at(29, 30), LtGray);
    EXPECT_EQ(at(36, 30), LtGray);

    for (int x = 56; x <= 60; ++x) EXPECT_EQ(at(x, 40), LtBlue) << x;
    EXPECT_EQ(at(56, 43), LtBlue);
    EXPECT_EQ(at(56, 44), LtGray);
    EXPECT_EQ(at(61, 40), LtGray);

    for (int i = 0; i < 4; ++i) EXPECT_EQ(at(70 + i, 70 + i), LtBlue) << i;
    EXPECT_EQ(at(74, 74), LtGray);
}

TEST_F(DrawContextTest, FrameRectOutlinesLeftToRightMinusOne) {
    {
        DrawContext dc(panel());
        dc.selectPen(QPen(Black));
        dc.frameRect(50, 50, 54, 53);
        dc.rectangle(80, 80, 84, 84, QBrush(LtMagenta));
    }
    for (const QPoint p : {QPoint(50, 50), QPoint(53, 50), QPoint(50, 52), QPoint(53, 52), QPoint(51, 50)})
        EXPECT_EQ(at(p.x(), p.y()), Black) << p.x() << "," << p.y();
    EXPECT_EQ(at(51, 51), LtGray);
    EXPECT_EQ(at(54, 50), LtGray);
    EXPECT_EQ(at(50, 53), LtGray);

    EXPECT_EQ(at(80, 80), Black);
    EXPECT_EQ(at(83, 83), Black);
    EXPECT_EQ(at(81, 81), LtMagenta);
    EXPECT_EQ(at(82, 82), LtMagenta);
    EXPECT_EQ(at(84, 84), LtGray);
}

TEST_F(DrawContextTest, TextCellIsAnchoredAtItsTopLeft) {
    QRect cell;
    {
        DrawContext dc(panel());
        dc.selectFont(panel().tfont[4]);
        dc.setTextColor(White);
        dc.setBkColor(LtBlue);
        cell = dc.textCell(100, 100, QStringLiteral("Hg"));
        dc.textOut(100, 100, QStringLiteral("Hg"));
    }
    ASSERT_GT(cell.width(), 0);
    EXPECT_EQ(cell.topLeft(), QPoint(100, 100));
    const QImage& img = panel().surface();
    const QRect around = cell.adjusted(-3, -20, 3, 20);
    // The cell is filled with the background, the glyphs lie inside it, nothing outside.
    EXPECT_GT(countOf(img, cell, White), 0);
    EXPECT_EQ(countOf(img, around, White), countOf(img, cell, White));
    EXPECT_TRUE(onlyColours(img, cell, {White, LtBlue}));
    EXPECT_EQ(countOf(img, around, LtBlue) + countOf(img, around, White), cell.width() * cell.height());
    // Upper half of the cell carries ink: the text is not hung from its baseline.
    EXPECT_GT(countOf(img, QRect(cell.left(), cell.top(), cell.width(), cell.height() / 2), White), 0);
}

TEST_F(DrawContextTest, TransparentTextLeavesTheBackground) {
    {
        DrawContext dc(panel());
        dc.fillRect(100, 100, 200, 140, Black);
        dc.setTransparent(true);
        dc.setBkColor(LtRed);
        dc.setTextColor(LtGreen);
        dc.selectFont(panel().tfont[4]);
        dc.textOut(110, 110, QStringLiteral("MMM   "));
    }
    const QImage& img = panel().surface();
    EXPECT_GT(countOf(img, area(100, 100, 200, 140), LtGreen), 0);
    EXPECT_EQ(countOf(img, area(100, 100, 200, 140), LtRed), 0);
}

TEST_F(DrawContextTest, NestedContextSharesThePainterFromTheDefaultState) {
    DrawContext outer(panel());
    outer.setTextColor(LtRed);
    outer.setTransparent(true);
    outer.fillRect(10, 10, 12, 12, LtBlue);
    {
        DrawContext inner(panel());
        EXPECT_EQ(inner.textColor(), Black);
        EXPECT_FALSE(inner.transparent());
        inner.fillRect(200, 200, 210, 205, LtRed);
    }
    // The outer context still draws, and answers for what the nested one touched.
    outer.fillRect(12, 12, 13, 13, LtGreen);
    EXPECT_TRUE(outer.touched().contains(area(200, 200, 210, 205)));
    EXPECT_TRUE(outer.touched().contains(area(10, 10, 13, 13)));
    EXPECT_EQ(outer.textColor(), LtRed);
}

TEST_F(DrawContextTest, LogicalUnitsOnAHighDensitySurface) {
    QImage hi(400, 400, QImage::Format_RGB32);
    hi.setDevicePixelRatio(2.0);
    hi.fill(LtGray);
    panel().surface() = hi;
    {
        DrawContext dc(panel());
        dc.fillRect(10, 10, 11, 11, LtRed);
        dc.selectPen(QPen(LtBlue));
        dc.polyline({{20, 20}, {23, 20}});
    }
    const QImage& img = panel().surface();
    EXPECT_EQ(img.pixelColor(20, 20), LtRed);
    EXPECT_EQ(img.pixelColor(21, 21), LtRed);
    EXPECT_EQ(img.pixelColor(22, 20), LtGray);
    EXPECT_EQ(img.pixelColor(45, 41), LtBlue);
    EXPECT_EQ(img.pixelColor(46, 40), LtGray);
}

namespace {
// The panel shown, and the paint events its view receives.
class PanelRepaints : public PanelFixture, public QObject {
protected:
    void SetUp() override {
        DFrame& f = connected();
        f.show();
        settle();
        f.centralWidget()->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            ++paints;
            painted += static_cast<QPaintEvent*>(e)->region();
        }
        return false;
    }
    static void settle() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    void reset() {
        paints = 0;
        painted = QRegion();
    }
    int paints = 0;
    QRegion painted;
};
}  // namespace

// Each telemetry byte redraws its meter or field whole; when the byte changes nothing on the
// panel, the window is asked to show nothing, and when it does, only what changed.
TEST_F(PanelRepaints, ATelemetryByteThatChangesNothingPaintsNothing) {
    const struct {
        const char* what;
        int byte;
    } cases[] = {
        {"receive level", 60}, {"squelch open", 128}, {"squelch closed", 129}, {"receive level", 90}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        frame->decodeTelemetry(c.byte);
        settle();
        reset();
        for (int i = 0; i < 5; ++i) frame->decodeTelemetry(c.byte);
        settle();
        EXPECT_EQ(paints, 0);
    }
    // A stronger signal raises the receive bar: its column is painted, nothing beside it.
    frame->decodeTelemetry(40);
    settle();
    EXPECT_GE(paints, 1);
    EXPECT_FALSE(painted.isEmpty());
    EXPECT_TRUE(QRegion(417, 98, 16, 182).contains(painted.boundingRect())) << painted.boundingRect().x();
}

// A receive reading, or a squelch byte, that would set no pixel is not drawn at all; the panel
// must still look exactly as drawing it would have left it. Beside the panel a second one
// draws every byte whole (it is made to forget what it drew before each), and after each byte
// of a long noisy stream, with jumps, squelch bytes, the off-line colours, the meter drawn
// afresh and other writes over the bar and the field, the two agree.
using ReceiveMeter = PanelFixture;

TEST_F(ReceiveMeter, ReadingsLeftOutLeaveThePanelAsDrawingThemWould) {
    TestPlatform pf2;
    AppGlobals g2;
    DFrame whole("Norwind ZT640R", pf2, g2);
    whole.com_port = 1;
    whole.Set_radio_com();
    DFrame* panels[] = {&connected(), &whole};
    for (DFrame* p : panels) {
        p->PaintPanel();
        p->tlm_lock = 40;
    }
    ASSERT_EQ(frame->surface(), whole.surface());
    std::mt19937 rng(7);
    int level = 60, unchanged = 0;
    unsigned r = 0;
    for (int i = 0; i < 4000; ++i) {
        r = rng() % 100;
        int byte = level;
        if (r < 3) {
            level = static_cast<int>(rng() % 128);
            byte = level;
        } else if (r < 10) {
            byte = r % 2 ? 128 : 129;
        } else if (r < 11) {
            for (DFrame* p : panels) {  // off or on line: the meter's face drawn afresh
                p->tlm_lock = p->tlm_lock ? 0 : 40;
                p->DrawRxMeter();
                p->DrawTxMeter();  // off line its letters cross the receive bar
            }
        } else if (r < 13) {
            for (DFrame* p : panels) {  // anything else drawn over the bar or the squelch field
                DrawContext dc(*p);
                if (r == 11) dc.fillRect(420, 100, 430, 279, LtRed);
                if (r == 12) dc.fillRect(380, 55, 390, 60, LtRed);
            }
            if (r == 12) byte = whole.squelch_busy ? 128 : 129;  // the state it shows
        } else if (r < 15) {
            for (DFrame* p : panels) {  // written on the image without a drawing context
                p->surface().setPixel(425, 120, qRgb(255, 0, 0));
                p->surface().setPixel(385, 57, qRgb(255, 0, 0));
            }
            if (r == 14) byte = whole.squelch_busy ? 128 : 129;
        } else {
            level = std::clamp(level + static_cast<int>(rng() % 5) - 2, 0, 127);
            byte = level;
        }
        const QImage before = frame->surface().copy();
        // Nothing it drew counts: the next byte is drawn whole.
        whole.rx_drawn.peakColour = 0;  // no brush's colour
        whole.squelch_drawn = 0;
        for (DFrame* p : panels) p->decodeTelemetry(byte);
        if (frame->surface() != whole.surface()) {
            QRect diff;
            for (int y = 0; y < whole.surface().height(); ++y)
                for (int x = 0; x < whole.surface().width(); ++x)
                    if (frame->surface().pixel(x, y) != whole.surface().pixel(x, y))
                        diff |= QRect(x, y, 1, 1);
            ADD_FAILURE() << "the panels differ after byte " << i << " (" << byte << ") at " << diff.x()
                          << "," << diff.y() << " " << diff.width() << "x" << diff.height() << " r " << r;
            break;
        }
        unchanged += byte < 128 && frame->surface() == before;
    }
    EXPECT_GT(unchanged, 1000) << "readings that set no pixel";
}
