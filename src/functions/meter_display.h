#pragma once
// The meters' drawing state: peak holds, their counters, the last bar heights, the VSWR
// warning. The main window inherits it, so the drawing and handling code reads these members
// by their own names. Lives for the whole run; never saved.
#include "functions/rules/meter_scales.h"
#include "panel/drawn_area.h"

struct MeterDisplay {
    // Held peaks. The start values put every peak marker at the bottom of its scale.
    float peak_dbm = -126.0f;
    float peak_alc = 0.5f;
    float peak_fwd_pwr = 4.0f;
    float peak_ref_pwr = 1.3f;
    float peak_vswr = 1.1f;
    int rx_cnt = 0;  // updates since the receive peak last changed
    int tx_cnt = 0;  // one counter for both transmit bars
    // Offsets drawn last time, so that an update repaints only what changed.
    int last_rx = 178;
    int last_tx1 = 180;
    int last_tx2 = 180;
    int warn = -1;  // VSWR warning shown: 0 none, 1 yellow, 2 red, -1 not yet drawn
    // The receive bar's last redraw and where it stands; the squelch field's state drawn last
    // (1 closed, 2 busy) and where. Neither counts until its area stands.
    MeterRedraw rx_drawn{};
    DrawnArea rx_drawn_area;
    int squelch_drawn = 0;
    DrawnArea squelch_drawn_area;
};
