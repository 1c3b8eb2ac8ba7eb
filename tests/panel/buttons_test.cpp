// The five push buttons: faces, titles, captions and the equal button's arrows.
#include "panel/buttons.h"

#include <gtest/gtest.h>

#include <vector>

#include "panel/colours.h"
#include "panel/draw_context.h"
#include "support/panel_fixture.h"
#include "support/surface_pixels.h"

namespace {
using DrawButton = void (DFrame::*)(int, int);

struct ButtonPlace {
    const char* name;
    DrawButton draw;
    QRect face;   // inside the bevels, clear of the caption
    QRect title;  // a piece of the title's cell; empty for the equal button
};

const ButtonPlace kButtons[] = {
    {"Mode", &DFrame::DrawMode, area(39, 149, 48, 153), area(50, 127, 60, 140)},
    {"VFO", &DFrame::DrawVFO, area(39, 219, 41, 225), area(54, 197, 64, 210)},
    {"Equal", &DFrame::DrawEqual, area(120, 192, 123, 208), QRect()},
    {"TUNE", &DFrame::DrawTune, area(379, 326, 384, 330), area(360, 307, 370, 316)},
    {"RESET", &DFrame::DrawReset, area(467, 326, 470, 330), area(448, 307, 458, 316)},
};

class ButtonPanel : public PanelFixture {
protected:
    void SetUp() override {
        DrawContext dc(panel());
        dc.fillRect(0, 0, 640, 370, LtMagenta);
    }
    const QImage& img() { return panel().surface(); }
    QImage region(const QRect& r) { return img().copy(r); }
};

class ButtonFaces : public ButtonPanel {};
class ButtonCaptions : public ButtonPanel {};
}  // namespace

TEST_F(ButtonFaces, PressedBlueReleasedRed) {
    for (const ButtonPlace& b : kButtons) {
        (panel().*b.draw)(1, 0);
        EXPECT_TRUE(onlyColours(img(), b.face, {LtBlue})) << b.name;
        (panel().*b.draw)(0, 0);
        EXPECT_TRUE(onlyColours(img(), b.face, {LtRed})) << b.name;
    }
}

TEST_F(ButtonFaces, TitleStyles) {
    for (const ButtonPlace& b : kButtons) {
        if (b.title.isEmpty()) continue;
        (panel().*b.draw)(0, 0);
        EXPECT_TRUE(onlyColours(img(), b.title, {LtMagenta})) << b.name << ": select 0 leaves it";
        (panel().*b.draw)(0, 1);
        EXPECT_GT(countOf(img(), b.title, LtGray), 0) << b.name;
        EXPECT_GT(countOf(img(), b.title, Black), 0) << b.name;
        EXPECT_TRUE(onlyColours(img(), b.title, {LtGray, Black})) << b.name;
        (panel().*b.draw)(0, 2);
        EXPECT_GT(countOf(img(), b.title, White), 0) << b.name;
        EXPECT_TRUE(onlyColours(img(), b.title, {LtBlue, White})) << b.name;
    }
}

TEST_F(ButtonFaces, EqualArrowsOnlyWhenAsked) {
    const QRect upper = area(131, 175, 132, 188), lower = area(131, 213, 132, 226);
    panel().DrawEqual(0, 0);
    EXPECT_TRUE(onlyColours(img(), upper, {LtMagenta}));
    EXPECT_TRUE(onlyColours(img(), lower, {LtMagenta}));
    panel().DrawEqual(0, 1);
    EXPECT_TRUE(onlyColours(img(), upper, {Black}));
    EXPECT_TRUE(onlyColours(img(), lower, {Black}));
    // The heads: tips at 174 and 226, strokes short of their ends at (127|135, 179|221).
    for (const QPoint pt : {QPoint(131, 174), QPoint(128, 178), QPoint(134, 178), QPoint(131, 226),
                            QPoint(128, 222), QPoint(134, 222)})
        EXPECT_EQ(pixelAt(img(), pt.x(), pt.y()), Black) << pt.x() << "," << pt.y();
    for (const QPoint pt : {QPoint(127, 179), QPoint(135, 179), QPoint(127, 221), QPoint(135, 221),
                            QPoint(131, 173), QPoint(131, 227)})
        EXPECT_EQ(pixelAt(img(), pt.x(), pt.y()), LtMagenta) << pt.x() << "," << pt.y();
}

TEST(ButtonCaptionText, ModeAndVfo) {
    const struct {
        int mode, qsk;
        const char* text;
        int y;
        bool qskShown;
    } modes[] = {
        {AM, 0, " AM", 154, false},  {CW, 0, " CW", 154, false},  {FM, 0, " FM", 154, false},
        {USB, 0, "USB", 154, false}, {LSB, 1, "LSB", 154, false}, {CW, 1, " CW", 148, true},
    };
    for (const auto& m : modes) {
        const ModeCaption c = modeCaption(m.mode, m.qsk);
        EXPECT_STREQ(c.text, m.text) << m.mode;
        EXPECT_EQ(c.y, m.y) << m.mode;
        EXPECT_EQ(c.qsk, m.qskShown) << m.mode;
    }
    EXPECT_STREQ(vfoCaption(1).text, "SIMPLEX");
    EXPECT_EQ(vfoCaption(1).x, 41);
    EXPECT_STREQ(vfoCaption(2).text, "SPLIT");
    EXPECT_EQ(vfoCaption(2).x, 52);
}

TEST_F(ButtonCaptions, EachModeEmbossedOnTheFace) {
    const QRect caption = area(39, 149, 101, 181);
    std::vector<QImage> seen;
    for (const int mode : {AM, CW, FM, USB, LSB}) {
        panel().mode = mode;
        panel().DrawMode(0, 0);
        EXPECT_GT(countOf(img(), caption, White), 0) << mode;
        EXPECT_GT(countOf(img(), caption, Gray), 0) << mode;
        EXPECT_TRUE(onlyColours(img(), caption, {LtRed, White, Gray})) << mode;
        for (const QImage& before : seen) EXPECT_NE(region(caption), before) << mode << ": its own caption";
        seen.push_back(region(caption));
    }
}

TEST_F(ButtonCaptions, QskRaisesTheModeAndAddsItsLabel) {
    panel().mode = CW;
    panel().cw_key_qsk = 0;
    panel().DrawMode(0, 0);
    // Below the caption's letters, and above them.
    const QRect low = area(60, 174, 100, 181), high = area(39, 149, 101, 157);
    EXPECT_EQ(countOf(img(), low, White), 0);
    EXPECT_EQ(countOf(img(), high, White), 0);
    panel().cw_key_qsk = 1;
    panel().DrawMode(0, 0);
    EXPECT_GT(countOf(img(), low, White), 0) << "QSK";
    EXPECT_GT(countOf(img(), high, White), 0) << "the raised caption";
}

TEST_F(ButtonCaptions, VfoSaysSimplexOrSplit) {
    const QRect face = area(39, 219, 101, 251);
    panel().vfo = vfo::Simplex;
    panel().DrawVFO(0, 0);
    const QImage simplex = region(face);
    EXPECT_GT(countOf(img(), face, White), 0);
    panel().vfo = vfo::Split;
    panel().DrawVFO(0, 0);
    EXPECT_GT(countOf(img(), face, White), 0);
    EXPECT_NE(region(face), simplex);
}
