// Antenna port choice from the operator's table of frequency ranges.
#include "functions/antenna.h"

#include "core/dframe.h"

namespace {
int portFor(const ANT_PORT (&table)[kAntPorts], i32 f) {
    if (f <= 0) return 0;
    for (const ANT_PORT& row : table)
        if (row.lower <= f && f <= row.upper) return row.port;
    return 1;  // outside every range: port A
}
}  // namespace

int antPortCode(const ANT_PORT (&table)[kAntPorts], i32 rx, i32 tx) {
    const int r = portFor(table, rx);
    const int t = portFor(table, tx);
    if (r == 1 && t == 2) return 0;
    return r | t;
}

int DFrame::FindAntPort(i32 rx, i32 tx) {
    const int code = antPortCode(ant_port, rx, tx);
    if (code != antenna) {
        antenna = code;
        DrawDispVal(30, 0);
        g.ai_ant = code;
    }
    return code;
}
