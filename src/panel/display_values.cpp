// The "Current Settings" block: its frame and labels, and one value at a time.
#include "core/dframe.h"
#include "panel/colours.h"
#include "panel/display_text.h"
#include "panel/draw_context.h"
#include "panel/fonts.h"

void DFrame::DrawDispLabel() {
    DrawContext dc(*this);
    Display3D(10, 10, 350, 100);
    dc.selectFont(tfont[4]);
    dc.setBkColor(Black);
    if (cal == 1) {
        dc.setTextColor(LtYellow);
        dc.textOut(40, 30, QStringLiteral("Frequency Reference calibration is in progress."));
        dc.textOut(40, 50, QStringLiteral("It should take 5-10 seconds. Please wait."));
        return;
    }
    dc.setTextColor(White);
    dc.textOut(132, 15, QStringLiteral("Current Settings"));
    dc.selectFont(tfont[5]);
    static const struct {
        int x, y;
        const char* text;
    } labels[] = {{17, 35, "BPF:"},       {17, 50, "IF Shift:"},  {17, 65, "Notch:"},    {17, 80, "Pwr Out:"},
                  {134, 35, "Ant Port:"}, {134, 50, "Ant Tune:"}, {134, 65, "AGC:"},     {134, 80, "Tx Eq:"},
                  {230, 35, "Atten:"},    {280, 35, "Pre-amp:"},  {230, 50, "Squelch:"}, {230, 65, "CW Off:"},
                  {230, 80, "RIT:"}};
    for (const auto& l : labels) dc.textOut(l.x, l.y, QString::fromLatin1(l.text));
}

void DFrame::DrawDispVal(int val, int highlight) {
    if (cal == 1) return;
    const bool inactive = inactiveInAmFm(mode, ParmToCmd(val), commands);
    const DispValue v = dispValue(val, *this, platform().keyboard().shiftDown(), inactive);
    if (v.empty()) return;
    const ValueColours colours = valueColours(inactive, highlight);

    DrawContext dc(*this);
    if (v.blackFill)
        dc.fillRect(v.blackFill->left, v.blackFill->top, v.blackFill->right, v.blackFill->bottom,
                    tbr[brush::Black]);
    for (const TextRun& r : v.runs) {
        dc.selectFont(r.room > 0 ? fittedFont(tfont[r.font], r.text, r.room) : tfont[r.font]);
        dc.setTextColor(r.textColour.value_or(colours.text));
        dc.setBkColor(r.background.value_or(colours.background));
        dc.textOut(r.x, r.y, r.text);
    }
}
