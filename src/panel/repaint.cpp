// The full repaint: the whole panel, composed in a fixed order by the same routines that
// redraw its parts one at a time. The window's rectangle is stored by the paint handling
// before it gets here.
#include "core/dframe.h"
#include "functions/rules/setting_bars.h"
#include "panel/draw_context.h"

void DFrame::PaintPanel() {
    // One context for the whole repaint: every routine below nests into it, and the window
    // is asked once for the area all of them touched.
    DrawContext dc(*this);
    const QSizeF size = surface().deviceIndependentSize();
    dc.fillRect(0, 0, static_cast<int>(size.width()), static_cast<int>(size.height()), tbr[brush::LtGray]);

    DrawMode(0, select == keyfocus::Mode ? 2 : 1);
    DrawVFO(0, select == keyfocus::Vfo ? 2 : 1);
    DrawEqual(0, 1);

    if (freq_type != 0) ClearFreqType();

    DrawFreqA(0, 1);
    DrawFreqB(0, 0);
    DrawFreqA(0, 2);
    Draw5xTune(1);
    DrawVol(0, 0, 1);
    DrawBandPot(0, 1);

    DrawRxMeter();
    DrawTxMeter();
    refresh = 1;
    DrawDateTime();
    DrawTemp(0);
    DrawSpecProc(0);
    DrawNoiseRed(0);

    DrawTune(0, select == keyfocus::Tune ? 2 : 1);
    DrawReset(0, select == keyfocus::Reset ? 2 : 1);
    DrawPot(kUpperBar, 0, 0, select == keyfocus::UpperBar ? 2 : 1);
    DrawPot(kLowerBar, 0, 0, select == keyfocus::LowerBar ? 2 : 1);

    if (fClick == click::Channels && scan == 0) {
        DrawChannels(0);
    } else if (fClick != click::FuncKeys) {
        DrawDispLabel();
        for (int i = 1; i <= 34; ++i) DrawDispVal(i, 0);
    } else {
        DrawFuncKeys(0);
    }

    if (scan >= 1) DrawScan(hold_scan < 1 ? pause_scan + 1 : 3);

    if (key_legend == 1) DrawKeyLegend();
}
