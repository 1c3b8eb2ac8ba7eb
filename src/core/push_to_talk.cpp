// The space bar's push-to-talk, held from the keyboard or by another program, and its release
// on every way a hold can end: key-up, focus lost, a request, the end of the session.
#include <cstdio>

#include "core/dframe.h"
#include "core/rules/telemetry.h"
#include "radio/rules/frames.h"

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

// Space released: 1 when the radio took the key-up or nothing was to be released. The radio
// may be on the air with nothing here holding the key (a release lost with the link, a panel
// before this one ended while keyed): whenever the telemetry says it transmits, the release
// unkeys it too, unless what transmits is the panel's constant tune or the keyer's Morse.
int DFrame::ReleaseTalk() {
    int held = 0;
    if (spacebar == 1) {
        spacebar = 0;
        held = talk_letter;
        talk_letter = 0;
    }
    int result = 1;
    if (held != 0 && sendRelease(held) != 1) {
        Notify(held);
        result = 0;
    }
    if (held != 'x' && Rx_Tx == 1 && const_tune == 0 && mode != CW && sendRelease('x') != 1) {
        Notify('x');
        result = 0;
    }
    return result;
}

int DFrame::sendRelease(int letter) {
    if (pending_release == letter) pending_release = 0;  // goes now
    if (Send_cmd(letter, 0) == 1) return 1;
    // Owed to the radio until it takes it; the transmitter's release before the tone's.
    if (letter == 'x' || pending_release == 0) pending_release = letter;
    return 0;
}

int DFrame::deliverPendingRelease() {
    const int letter = pending_release;
    if (letter == 0) return 1;
    if (demo == 1 || !pf.radioPort().connected()) return 0;
    pending_release = 0;  // not sent again from inside its own send
    const auto frame = valueFrame(letter, convertValue(letter, 0));
    if (writeFrame(frame.data(), static_cast<int>(frame.size()), awaitsAcknowledgement(letter)) == 1)
        return 1;
    if (pending_release == 0 || letter == 'x') pending_release = letter;
    return 0;
}

void DFrame::releaseOrphanedTransmitter(int b) {
    if (!first_reinit) return;
    first_reinit = false;
    const Telemetry t = classifyTelemetry(b);
    const bool onAir = t == Telemetry::Alc || t == Telemetry::Forward || t == Telemetry::Reflected;
    if (!onAir || spacebar == 1 || const_tune == 1) return;
    pending_release = 'x';
    if (deliverPendingRelease() == 1)
        std::fprintf(stderr,
                     "zt640: the radio was transmitting at start-up with nothing here keying it: "
                     "push-to-talk released\n");
    else
        std::fprintf(stderr,
                     "zt640: the radio was transmitting at start-up with nothing here keying it, and "
                     "did not acknowledge the release: it goes again before the next command\n");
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
    else
        letter = pending_release;
    pending_release = 0;
    spacebar = 0;
    talk_letter = 0;
    const_tune = 0;
    if (letter == 0 || com_dev < 0) return;  // a closed port has nothing on the air
    // No message box: the session is ending, perhaps on a signal.
    if (Send_cmd(letter, 0) != 1)
        std::fprintf(stderr, "zt640: the radio did not acknowledge the release of the %s\n",
                     letterName(letter));
}
