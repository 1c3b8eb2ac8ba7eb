// The sunken well, the push button and the caption styles drawn on them.
#include "core/dframe.h"
#include "panel/colours.h"
#include "panel/draw_context.h"

void DFrame::Display3D(int left, int top, int right, int bottom) {
    DrawContext dc(*this);
    dc.selectPen(tpnLight);
    dc.polyline({{left, bottom}, {right, bottom}, {right, top}});
    dc.polyline({{left + 1, bottom - 1}, {right - 1, bottom - 1}, {right - 1, top + 1}});
    dc.selectPen(tpnShade);
    dc.polyline({{left, bottom}, {left, top}, {right, top}});
    dc.polyline({{left + 1, bottom - 1}, {left + 1, top + 1}, {right - 1, top + 1}});
    dc.fillRect(left + 2, top + 2, right - 1, bottom - 1, tbr[brush::Black]);
}

namespace {
// The closed ring k pixels inside the rectangle, corners included on all four sides, so
// that the rings and bevels of a button nest one pixel apart.
void ring(DrawContext& dc, int k, int left, int top, int right, int bottom) {
    dc.polyline({{left + k, top + k},
                 {right - k, top + k},
                 {right - k, bottom - k},
                 {left + k, bottom - k},
                 {left + k, top + k}});
}

void lowerRightEdge(DrawContext& dc, int k, int left, int top, int right, int bottom) {
    dc.polyline({{left + k, bottom - k}, {right - k, bottom - k}, {right - k, top + k}});
}

void upperLeftEdge(DrawContext& dc, int k, int left, int top, int right, int bottom) {
    dc.polyline({{left + k, bottom - k}, {left + k, top + k}, {right - k, top + k}});
}
}  // namespace

void DFrame::Button3D(int pressed, int left, int top, int right, int bottom) {
    DrawContext dc(*this);
    dc.selectPen(tpnDark);
    ring(dc, 0, left, top, right, bottom);
    ring(dc, 1, left, top, right, bottom);
    if (pressed == 0) {
        dc.selectPen(tpnShade);
        for (int k = 2; k <= 4; ++k) lowerRightEdge(dc, k, left, top, right, bottom);
        dc.selectPen(tpnLight);
        for (int k = 2; k <= 3; ++k) upperLeftEdge(dc, k, left, top, right, bottom);
        dc.fillRect(left + 4, top + 4, right - 4, bottom - 4, tbr[brush::LtRed]);
    } else {
        ring(dc, 2, left, top, right, bottom);
        dc.polyline({{left + 3, bottom - 3}, {right - 3, bottom - 3}, {right - 3, top + 2}});
        dc.selectPen(tpnShade);
        dc.polyline({{left + 3, bottom - 4}, {left + 3, top + 3}, {right - 3, top + 3}});
        lowerRightEdge(dc, 4, left, top, right, bottom);
        dc.fillRect(left + 4, top + 4, right - 4, bottom - 4, tbr[brush::LtBlue]);
    }
}

void embossedCaption(SurfacePainter& dc, int x, int y, const QString& text) {
    const QColor text0 = dc.textColor();
    const bool transparent0 = dc.transparent();
    dc.setTransparent(true);
    dc.setTextColor(Gray);
    dc.textOut(x + 2, y + 1, text);
    dc.setTextColor(White);
    dc.textOut(x + 1, y, text);
    dc.textOut(x, y, text);
    dc.setTextColor(text0);
    dc.setTransparent(transparent0);
}

void sectionTitle(DrawContext& dc, int select, int x, int y, const QString& text) {
    if (select != 1 && select != 2) return;
    dc.setTransparent(false);
    dc.setTextColor(select == 2 ? White : Black);
    dc.setBkColor(select == 2 ? LtBlue : LtGray);
    dc.textOut(x, y, text);
}
