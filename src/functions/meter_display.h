#pragma once
// The meters' drawing state: peak holds, their counters, the last bar heights, the VSWR warning. The main window inherits it, so the drawing and
// handling code reads these members by their own names.

struct MeterDisplay {
};
