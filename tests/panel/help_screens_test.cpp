// The Help menu's pages in message boxes, and the key legend beside the panel: its rows on the
// surface and the window widths that make room for it.
#include <gtest/gtest.h>

#include <string>

#include "panel/colours.h"
#include "panel/draw_context.h"
#include "panel/rules/help_text.h"
#include "support/panel_fixture.h"
#include "support/surface_pixels.h"

namespace {
std::vector<std::uint8_t> bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

class HelpScreens : public PanelFixture {
protected:
    // A help file with only ten pages, "Page 1" to "Page 10", separated by lone "@" lines.
    void writeTenPages() {
        std::string file = "Help text of the panel\r\n";
        for (int p = 1; p <= 10; ++p) file += "@\r\nPage " + std::to_string(p) + "\r\n";
        file += "@\r\n";
        writeFile("ZT640.TXT", bytes(file));
    }
    void clearSurface() {
        DrawContext dc(panel());
        dc.fillRect(0, 0, 800, 600, QBrush(LtGray));
    }
};
}  // namespace

TEST_F(HelpScreens, EachMenuItemShowsItsPageUnderItsTitle) {
    const struct {
        void (DFrame::*handler)();
        const char* title;
        std::string text;
    } cases[] = {
        {&DFrame::CmHelpFreq, "FREQUENCY TUNING", "Page 1"},
        {&DFrame::CmHelpButton, "RADIO BUTTONS", "Page 2"},
        {&DFrame::CmHelpSlide, "RADIO SLIDE BARS", "Page 3"},
        {&DFrame::CmHelpKeys, "SHORTCUT KEYS", "Page 4"},
        {&DFrame::CmHelpMainMenu, "ZT640R MAIN MENU", "Page 5"},
        {&DFrame::CmHelpFilters, "FILTERS MENU", "Page 6"},
        {&DFrame::CmHelpTx, "TX MENU", "Page 7"},
        {&DFrame::CmHelpRx, "RX MENU", "Page 8"},
        {&DFrame::CmHelpAnt, "ANT MENU", "Page 9"},
        {&DFrame::CmHelpCW, "CW MENU", "Page 10"},
        // The file has ten pages: the rest are empty boxes with their titles.
        {&DFrame::CmHelpMeters, "METERS MENU", ""},
        {&DFrame::CmHelpChannels, "CHANNELS MENU", ""},
        {&DFrame::CmHelpSpecial, "SPECIAL MENU", ""},
        {&DFrame::CmHelpFkey, "FUNCTION KEY MEMORY AND SETTINGS", ""},
        {&DFrame::CmHelpComPort, "COMMUNICATION PORT", ""},
    };
    writeTenPages();
    for (const auto& c : cases) {
        pf.dlg.shown.clear();
        (panel().*c.handler)();
        ASSERT_EQ(pf.dlg.shown.size(), 1u) << c.title;
        EXPECT_EQ(pf.dlg.shown[0].caption, c.title);
        EXPECT_EQ(pf.dlg.shown[0].text, c.text) << c.title;
        EXPECT_EQ(pf.dlg.shown[0].buttons, Buttons::OkCancel);
        EXPECT_STREQ(panel().help_caption, c.title);
    }
}

TEST_F(HelpScreens, MissingHelpFileShowsNothing) {
    panel().CmHelpKeys();
    EXPECT_TRUE(pf.dlg.shown.empty());
}

TEST_F(HelpScreens, PendingFrequencyEntryEndsFirst) {
    writeTenPages();
    for (int key : {'7', '0'}) panel().EvKeyDown(static_cast<unsigned>(key), 1, 0);
    ASSERT_EQ(panel().freq_type, 1);
    panel().CmHelpFreq();
    EXPECT_EQ(panel().freq_type, 0);
    EXPECT_STREQ(panel().freq_type_buf, "");
    ASSERT_EQ(pf.dlg.shown.size(), 1u);
}

TEST_F(HelpScreens, LegendDrawsThirtySixRowsOfKeyThenDescription) {
    clearSurface();
    panel().DrawKeyLegend();
    const QImage& img = panel().surface();
    for (int row = 0; row < kLegendRows; ++row) {
        // The row's own band: clear of the row above's descenders and the row below.
        const int y = legendRowY(row);
        int lastBlue = -1, firstBlack = 10000;
        for (int yy = y + 1; yy < y + 9; ++yy)
            for (int x = 530; x < 640; ++x) {
                const QColor c = pixelAt(img, x, yy);
                if (c == LtBlue) lastBlue = std::max(lastBlue, x);
                if (c == Black) firstBlack = std::min(firstBlack, x);
            }
        EXPECT_GE(lastBlue, kLegendKeyX) << "key of row " << row << " at y " << y;
        EXPECT_LT(firstBlack, 640) << "description of row " << row;
        EXPECT_LT(lastBlue, firstBlack) << "row " << row << ": the description starts after its key";
        EXPECT_EQ(countOf(img, area(530, y, kLegendKeyX - 1, y + 10), LtBlue), 0) << "keys start at x 538";
    }
    EXPECT_TRUE(onlyColours(img, area(530, legendRowY(kLegendRows) + 2, 640, 400), {LtGray}))
        << "nothing below row 36";
    EXPECT_TRUE(onlyColours(img, area(0, 0, 530, 400), {LtGray})) << "the legend stays in its column";
}

TEST_F(HelpScreens, FullRepaintDrawsTheLegendOnlyWhenOn) {
    const QRect column = area(536, 0, 640, 362);
    panel().key_legend = 0;
    panel().PaintPanel();
    EXPECT_TRUE(onlyColours(panel().surface(), column, {LtGray}));
    panel().key_legend = 1;
    panel().PaintPanel();
    EXPECT_GT(countOf(panel().surface(), column, LtBlue), 0);
}

TEST_F(HelpScreens, LegendOnAndOffResizeTheWindow) {
    const struct { int width, on, off; } cases[] = {{600, 635, 550}, {700, 700, 700}};
    for (const auto& c : cases) {
        panel().setGeometry(120, 80, c.width, 420);
        const QRect before = panel().frameGeometry();
        panel().CmHelpLegendOn();
        EXPECT_EQ(panel().key_legend, 1);
        EXPECT_EQ(panel().frameGeometry().width(), c.on) << c.width;
        EXPECT_EQ(panel().frameGeometry().topLeft(), before.topLeft());
        EXPECT_EQ(panel().frameGeometry().height(), before.height());
        panel().CmHelpLegendOff();
        EXPECT_EQ(panel().key_legend, 0);
        EXPECT_EQ(panel().frameGeometry().width(), c.off) << c.width;
        EXPECT_EQ(panel().frameGeometry().topLeft(), before.topLeft());
    }
}

TEST_F(HelpScreens, LegendOffRepaintsThePanelWithoutIt) {
    panel().setGeometry(120, 80, 700, 420);
    panel().CmHelpLegendOn();
    ASSERT_GT(countOf(panel().surface(), area(536, 0, 640, 362), LtBlue), 0);
    panel().CmHelpLegendOff();
    EXPECT_TRUE(onlyColours(panel().surface(), area(536, 0, 640, 362), {LtGray}));
}
