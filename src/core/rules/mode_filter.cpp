#include "core/rules/mode_filter.h"

#include "core/rules/radio_types.h"
#include "radio/radio_description.h"

int nextMode(int mode, int how) {
    if (how == 0) return mode + 1 > LSB ? AM : mode + 1;
    if (how == -1) return mode - 1 < AM ? LSB : mode - 1;
    return how;
}

ModeFilter modeFilter(int oldMode, int newMode, int bpf, int lastSsbBpf, int cwFil) {
    switch (newMode) {
        case AM:
            return {kAmFilter, false};
        case FM:
            return {kFmFilter, false};
        case CW:
            return {cwFilter(cwFil == 1), true};
        default: {
            const bool fromSideband = oldMode == USB || oldMode == LSB;
            return {fromSideband ? bpf : lastSsbBpf, true};
        }
    }
}

int parmToCmd(int id) {
    // Index 0 is unused; ids 21, 23 to 26 and 30 are display fields without a command.
    static const char letters[35] = {0,   'B', 'I', 'n', 'W', 'm', 'P', 'X', 'Y', 'y', 'U', 'a',
                                     'A', 'G', 'Q', 'q', 'S', 'D', 'w', 's', 'C', 0,   'E', 0,
                                     0,   0,   0,   'p', 'L', 'o', 0,   'H', 'j', 'g', 'o'};
    if (id < 1 || id > 34) return 0;
    return letters[id];
}
