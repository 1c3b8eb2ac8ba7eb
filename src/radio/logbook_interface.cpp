// Publishing frequencies and mode to the logbook interface file that other logging programs
// read. The file itself is opened and exchanged by the interface commands; until the
// interface is switched on there is nothing to publish to.
#include "core/dframe.h"

void DFrame::LogiPublishMode(int mode_sent) { (void)mode_sent; }

void DFrame::LogiPublishFreq(int letter, i32 frequency) {
    (void)letter;
    (void)frequency;
}
