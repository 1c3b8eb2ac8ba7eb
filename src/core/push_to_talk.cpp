// The space bar's push-to-talk, held from the keyboard or by another program, and its release
// on every way a hold can end: key-up, focus lost, a request, the end of the session.
#include <cstdio>

#include "core/dframe.h"
#include "radio/frames.h"

bool DFrame::transmitting() const {
    // A held push-to-talk keys the transmitter before the telemetry says so.
    return Rx_Tx == 1 || (spacebar == 1 && talk_letter == 'x');
}

// Space held: the transmitter keyed, or in CW the spotting tone. 1 keyed, 0 the radio did not
// take it (the release still sends the key-up), -1 refused or already held.
int DFrame::PushToTalk() {
    if (spacebar == 1) return -1;
    const int letter = mode == CW ? 'k' : 'x';
    if (CommandInhibit(letter)) return -1;
    if (letter == 'x' && const_tune == 1) UpdateConstTune(0);
    const int r = Send_cmd(letter, 1);
    spacebar = 1;
    // The release undoes this letter whatever the mode is by then.
    talk_letter = letter;
    talk_from_keys = remote == nullptr;
    if (r != 1) Notify(letter);
    return r == 1 ? 1 : 0;
}

// Space released: 1 when the radio took the key-up or nothing was held.
int DFrame::ReleaseTalk() {
    if (spacebar != 1) return 1;  // the press was refused: nothing is held
    spacebar = 0;
    const int letter = talk_letter;
    talk_letter = 0;
    if (Send_cmd(letter, 0) == 1) return 1;
    Notify(letter);
    return 0;
}

void DFrame::keysLostFocus() {
    // The key-up goes to the window that took the focus; a hold of another program stays.
    if (spacebar == 1 && talk_from_keys) ReleaseTalk();
}

void DFrame::releaseTransmitter() {
    int letter = 0;
    if (spacebar == 1)
        letter = talk_letter;
    else if (const_tune == 1 || (Rx_Tx == 1 && mode != CW))
        letter = 'x';
    spacebar = 0;
    talk_letter = 0;
    const_tune = 0;
    if (letter == 0 || com_dev < 0) return;  // a closed port has nothing on the air
    // No message box: the session is ending, perhaps on a signal.
    if (Send_cmd(letter, 0) != 1)
        std::fprintf(stderr, "zt640: the radio did not acknowledge the release of the %s\n",
                     letterName(letter));
}
