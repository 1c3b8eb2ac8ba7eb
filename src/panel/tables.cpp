// The memory-channel and function-key tables that share the settings well with the
// Current Settings block: four rows at a time, the row under the keyboard cursor in green.
#include "core/dframe.h"
#include "panel/colours.h"
#include "panel/draw_context.h"
#include "panel/rules/table_rows.h"

namespace {
constexpr int kRows = 4;
int rowY(int r) {
    return 32 + 17 * r;
}

QString latin1(const std::string& s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

// The well and the yellow headings, underlined by a run of underscores drawn over them.
void drawHeadings(DFrame& d, DrawContext& dc, std::initializer_list<TableCell> headings) {
    d.Display3D(10, 10, 350, 100);
    dc.setTextColor(LtYellow);
    for (const TableCell& h : headings) dc.textOut(h.x, 14, latin1(h.text));
    dc.setTransparent(true);
    dc.textOut(16, 16, QString(55, QLatin1Char('_')));
    dc.setTransparent(false);
}

void drawCells(DrawContext& dc, int y, bool cursor, const std::vector<TableCell>& cells) {
    dc.setTextColor(cursor ? LtGreen : White);
    for (const TableCell& c : cells) dc.textOut(c.x, y, latin1(c.text));
}
}  // namespace

void DFrame::DrawFuncKeys(int how) {
    DrawContext dc(*this);
    dc.selectFont(tfont[5]);
    dc.setBkColor(Black);
    if (how == 0) drawHeadings(*this, dc, {{44, "Fkey"}, {132, "Rx"}, {217, "Tx"}, {292, "Mode"}});
    if (how == 1) dc.fillRect(13, 30, 347, 97, tbr[brush::Black]);
    for (int r = 0; r < kRows; ++r) {
        const int i = tableRowEntry(scroll_top, r, 16);
        drawCells(dc, rowY(r), i == scroll_pos,
                  funcKeyRowCells(i, fdata[i][0], fdata[i][1], StationTables::data[i][0]));
    }
}

void DFrame::DrawChannels(int how) {
    DrawContext dc(*this);
    dc.selectFont(tfont[5]);
    dc.setBkColor(Black);
    if (how == 0)
        drawHeadings(
            *this, dc,
            {{18, "Chan"}, {50, "L/O"}, {92, "Rx"}, {156, "Tx"}, {197, "Mode"}, {233, "AGC"}, {276, "BPF"}});
    if (how == 1) dc.fillRect(13, 30, 324, 97, tbr[brush::Black]);
    for (int r = 0; r < kRows; ++r) {
        const int i = tableRowEntry(scroll_top, r, kChannels);
        drawCells(dc, rowY(r), i == scroll_pos, channelRowCells(i, chan[i], bpf_fil, how == 2));
    }
}
