// The channel and function-key tables: which entries the four rows show and their texts,
// then the drawn rows (the cursor row in green, the lockout-only redraw).
#include <gtest/gtest.h>

#include "functions/rules/channel_text.h"
#include "panel/colours.h"
#include "panel/draw_context.h"
#include "panel/rules/table_rows.h"
#include "support/panel_fixture.h"
#include "support/surface_pixels.h"

namespace {
std::string text(const std::vector<TableCell>& cells, int x) {
    for (const TableCell& c : cells)
        if (c.x == x) return c.text;
    return "<none>";
}

// The text rows of a table, from the well's left edge to its right, clear of its borders.
QRect rowArea(int r) {
    return area(13, 32 + 17 * r, 347, 32 + 17 * r + 15);
}

class ChanTablesTest : public PanelFixture {
protected:
    const QImage& img() { return panel().surface(); }
};
}  // namespace

TEST(ChanTableRows, FunctionKeyRowsFromScrollTop14) {
    const char* keys[4] = {"Ctrl F7", "Ctrl F8", "    F1", "    F2"};
    for (int r = 0; r < 4; ++r) {
        const int slot = tableRowEntry(14, r, 16);
        EXPECT_EQ(text(funcKeyRowCells(slot, 14200000, 3500000, CW), 39), keys[r]) << r;
    }
    const auto cells = funcKeyRowCells(0, 14200000, 3500000, CW);
    EXPECT_EQ(text(cells, 112), "14,200.000");
    EXPECT_EQ(text(cells, 197), " 3,500.000");
    EXPECT_EQ(text(cells, 295), " CW");
    EXPECT_EQ(text(funcKeyRowCells(3, 0, 0, 7), 295), "") << "a mode without a name";
}

TEST(ChanTableRows, ChannelRowsFromScrollTop98) {
    BPF_FILTERS filters[13] = {{3, "2.4kHz"}, {7, "500Hz"}};
    const char* numbers[4] = {"99", "100", "1", "2"};
    for (int r = 0; r < 4; ++r) {
        const int i = tableRowEntry(98, r, 100);
        EXPECT_EQ(text(channelRowCells(i, clearedChannel(), filters, false), 24), numbers[r]) << r;
    }
    const auto empty = channelRowCells(97, clearedChannel(), filters, false);
    EXPECT_EQ(text(empty, 52), "off");
    EXPECT_EQ(text(empty, 74), "    30.000");
    EXPECT_EQ(text(empty, 138), "    30.000");
    EXPECT_EQ(text(empty, 199), "USB");
    EXPECT_EQ(text(empty, 228), "0.150");
    EXPECT_EQ(text(empty, 260), "2.4kHz");

    const CHAN locked{1, 30000000, 7100000, AM, 249, 12};
    const auto row = channelRowCells(14, locked, filters, false);
    EXPECT_EQ(text(row, 52), "on  ");
    EXPECT_EQ(text(row, 24), "15");
    EXPECT_EQ(text(row, 74), "30,000.000");
    EXPECT_EQ(text(row, 199), " AM");
    EXPECT_EQ(text(row, 260), "") << "no filter row has that value";
    const auto lockoutOnly = channelRowCells(14, locked, filters, true);
    ASSERT_EQ(lockoutOnly.size(), 1u);
    EXPECT_EQ(lockoutOnly[0].x, 52);

    // Out-of-range scroll positions still land on an entry.
    EXPECT_EQ(tableRowEntry(-1, 0, 100), 99);
    EXPECT_EQ(tableRowEntry(203, 1, 100), 4);
}

TEST_F(ChanTablesTest, CursorRowIsGreenTheOthersWhite) {
    DFrame& d = panel();
    for (CHAN& c : d.chan) c = clearedChannel();
    d.scroll_top = 98;
    d.scroll_pos = 0;  // channel 1, the third row
    d.DrawChannels(0);
    for (int r = 0; r < 4; ++r) {
        const bool cursor = r == 2;
        EXPECT_EQ(countOf(img(), rowArea(r), LtGreen) > 0, cursor) << r;
        EXPECT_EQ(countOf(img(), rowArea(r), White) > 0, !cursor) << r;
        EXPECT_TRUE(onlyColours(img(), rowArea(r), {Black, cursor ? LtGreen : White})) << r;
    }
    EXPECT_GT(countOf(img(), area(13, 12, 347, 30), LtYellow), 0) << "the headings";

    d.DrawFuncKeys(0);
    d.scroll_top = 14;
    d.scroll_pos = 15;
    d.DrawFuncKeys(1);
    EXPECT_GT(countOf(img(), rowArea(1), LtGreen), 0);
    EXPECT_EQ(countOf(img(), rowArea(0), LtGreen), 0);
}

TEST_F(ChanTablesTest, LockoutRedrawTouchesOnlyItsColumn) {
    DFrame& d = panel();
    for (CHAN& c : d.chan) c = clearedChannel();
    d.scroll_top = 0;
    d.scroll_pos = 3;
    d.DrawChannels(0);
    const QImage before = img().copy();
    d.chan[1].lockout = 1;
    d.chan[1].freq_a = 14200000;  // not redrawn by the lockout-only pass
    d.DrawChannels(2);
    const QImage after = img().copy();
    int changedInColumn = 0, changedElsewhere = 0;
    for (int y = 30; y < 97; ++y) {
        for (int x = 13; x < 347; ++x) {
            if (pixelAt(before, x, y) == pixelAt(after, x, y)) continue;
            ++(x >= 52 && x < 74 ? changedInColumn : changedElsewhere);
        }
    }
    EXPECT_GT(changedInColumn, 0) << "row 2 now reads on";
    EXPECT_EQ(changedElsewhere, 0);
}
