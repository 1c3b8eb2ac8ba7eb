// Texts whose room the panel's coordinates fix: drawn in the substitute face they must stay
// inside it, so that redrawing one leaves nothing of the last one and nothing of its
// neighbours is overwritten. Each scenario writes the whole panel as a picture beside the
// test programs (screens/), for a look with the eye.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "panel/colours.h"
#include "support/panel_fixture.h"
#include "support/surface_pixels.h"

namespace {
class TextFit : public PanelFixture {
protected:
    DFrame& painted() {
        DFrame& d = panel();
        d.PaintPanel();
        return d;
    }
    QImage copy(const QRect& r) { return panel().surface().copy(scaled(r)); }
    QRect scaled(const QRect& r) {
        const qreal k = panel().surface().devicePixelRatio();
        return QRect(static_cast<int>(r.x() * k), static_cast<int>(r.y() * k),
                     static_cast<int>(r.width() * k), static_cast<int>(r.height() * k));
    }
    // The logical columns of `area` where the two pictures of it differ.
    static std::vector<int> differingColumns(const QImage& a, const QImage& b, const QRect& r) {
        std::vector<int> cols;
        const qreal k = a.devicePixelRatio();
        for (int x = 0; x < r.width(); ++x)
            for (int y = 0; y < r.height(); ++y)
                if (a.pixelColor(static_cast<int>(x * k), static_cast<int>(y * k)) !=
                    b.pixelColor(static_cast<int>(x * k), static_cast<int>(y * k))) {
                    cols.push_back(r.left() + x);
                    break;
                }
        return cols;
    }
    static std::string columns(const std::vector<int>& cols) {
        std::string s;
        for (int c : cols) s += std::to_string(c) + " ";
        return s;
    }
    void screenshot(const std::string& name) {
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screens");
        QDir().mkpath(dir);
        const QString file = dir + QLatin1Char('/') + QString::fromStdString(name) + QStringLiteral(".png");
        panel().surface().save(file);
        std::printf("screenshot: %s\n", file.toLocal8Bit().constData());
    }
};
}  // namespace

// The once-a-second redraw writes the seconds where the whole field put them: after it the
// field is what a whole redraw of that second draws, column for column.
TEST_F(TextFit, ClockSecondsLandWhereTheWholeFieldPutThem) {
    DFrame& d = painted();
    const QRect well = area(362, 10, 528, 45);
    for (const int sec : {31, 47, 59}) {
        pf.clk.hundredths = hundredthsOf(10, 20, 29);
        d.refresh = 1;
        d.DrawDateTime();
        pf.clk.hundredths = hundredthsOf(10, 20, sec);
        d.DrawDateTime();  // the seconds alone
        ASSERT_EQ(d.refresh, 0);
        const QImage stepped = copy(well);
        d.refresh = 1;
        d.DrawDateTime();  // the whole field at the same second
        const QImage whole = copy(well);
        EXPECT_EQ(columns(differingColumns(stepped, whole, well)), "") << "second " << sec;
    }
    screenshot("clock_seconds");
}

// The function-key status writes 24 blanks and then the status; the longest status stays
// inside the blanks, so the next one leaves no grey behind.
TEST_F(TextFit, FunctionKeyStatusStaysInsideItsBlanks) {
    DFrame& d = painted();
    const QRect row = area(232, 15, 350, 26);
    d.Fkey = 1;
    d.DrawDispVal(26, 0);
    const QImage shortOne = copy(row);
    for (const bool shift : {false, true}) {
        pf.kbd.shift = shift;
        d.Fkey = 16;  // " Ctrl+F8 Recall ", the longest
        d.DrawDispVal(26, 0);
        pf.kbd.shift = false;
        d.Fkey = 1;
        d.DrawDispVal(26, 0);
        EXPECT_EQ(columns(differingColumns(copy(row), shortOne, row)), "") << "shift " << shift;
    }
    d.Fkey = 9;
    d.DrawDispVal(26, 0);
    EXPECT_NE(countOf(d.surface(), area(232, 15, 304, 26), LtBlue), 0) << "the status is shown";
    screenshot("function_key_status");
}

// "5x" and its blank stay left of the volume scale: the tick at (316,157) and the well's
// shade line at x 320 survive the indicator coming and going.
TEST_F(TextFit, FiveTimesIndicatorLeavesTheVolumeScale) {
    DFrame& d = painted();
    const QRect all = area(0, 0, 535, 360);
    const QImage before = copy(all);
    pf.kbd.shift = true;
    d.Draw5xTune(0);
    EXPECT_NE(countOf(d.surface(), area(301, 156, 316, 174), LtBlue), 0) << "5x is shown";
    screenshot("five_x_on");
    pf.kbd.shift = false;
    d.Draw5xTune(0);
    EXPECT_EQ(columns(differingColumns(copy(all), before, all)), "");
    screenshot("five_x_off");
}

// With the transverter on the band bar's limits have six digits; the upper one stays left
// of the "Volume" title, which is left as drawn.
TEST_F(TextFit, TransverterBandLimitsLeaveTheVolumeTitle) {
    DFrame& d = panel();
    g.trans_on_off = 1;
    g.trans_offset = 116000000;
    d.PaintPanel();  // 14.2 MHz: the limits read 128000 and 130999
    const QRect title = area(312, 105, 360, 124);
    const QImage panelTitle = copy(title);
    d.DrawVol(0, 0, 1);  // the title alone, over its own cell
    EXPECT_EQ(columns(differingColumns(copy(title), panelTitle, title)), "");
    EXPECT_NE(countOf(d.surface(), area(278, 115, 312, 128), Black), 0) << "the upper limit is shown";
    EXPECT_NE(countOf(d.surface(), area(129, 115, 165, 128), Black), 0) << "the lower limit is shown";
    screenshot("transverter_band_limits");
}
