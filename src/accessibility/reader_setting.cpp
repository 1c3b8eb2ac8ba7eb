#include "accessibility/reader_setting.h"

#include <algorithm>

#include "accessibility/panel_elements.h"
#include "core/dframe.h"

void setBarByReader(DFrame& f, int bar, int target) {
    const int select = bar == 6 ? 3 : 4;
    if (f.select != select) {
        // As Tab moves the keyboard to the bar.
        f.RestoreDisp();
        f.ClearSelect();
        f.select = select;
        f.DrawPot(bar, 0, 0, 2);
    }
    const int step = target - barPosition(f, bar);
    if (step == 0) return;
    f.UpdatePot(step);
    // As the step key's release: the knob at rest, the change in the undo ring.
    f.DrawPot(bar, 0, 0, 2);
    f.SaveHist();
}

void setVolumeByReader(DFrame& f, int target) {
    if (f.CommandInhibit('V')) return;
    const int step = std::clamp(target, 0, 255) - f.volume;
    if (step == 0 && f.vol_mute == 0) return;
    f.vol_mute = 0;
    if (f.DrawVol(step, 0, 0) != 1) f.Notify('V');
    f.DrawVol(0, 0, 0);
    f.SaveHist();
}
