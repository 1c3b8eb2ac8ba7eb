#pragma once
// The pure rules behind the setting-wide updates: where a mode step lands, which filter goes
// with a new mode, and which command letter carries a parameter id.

// The mode a step or a choice lands on: how 0 is the next mode (LSB wraps to AM), -1 the
// previous one (AM wraps to LSB), 1 to 5 that mode.
int nextMode(int mode, int how);

// The filter a mode change leaves behind, and whether the radio must be told.
struct ModeFilter {
    int bpf;
    bool send;
};
// AM and FM have fixed filters the radio picks itself; CW takes its narrow or wide default;
// the sidebands keep the current filter between themselves and get the last sideband filter
// back when coming from another mode.
ModeFilter modeFilter(int oldMode, int newMode, int bpf, int lastSsbBpf, int cwFil);

// The command letter of a parameter id (1 to 34), or 0 for an id without one.
int parmToCmd(int id);
