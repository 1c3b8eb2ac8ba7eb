#pragma once
// What the Mode and VFO buttons say, and where.

// The Mode button's caption, embossed at (50, y); in CW with QSK keying it rises to make
// room for "QSK" below it.
struct ModeCaption {
    const char* text;
    int y;
    bool qsk;
};
ModeCaption modeCaption(int mode, int cw_key_qsk);

// The VFO button's caption, embossed at (x, 227).
struct VfoCaption {
    const char* text;
    int x;
};
VfoCaption vfoCaption(int vfo);
