// The two command senders: one frame, the acknowledgement wait and three attempts.
#include <cstdio>

#include "core/dframe.h"
#include "radio/rules/frames.h"

int DFrame::awaitAck() {
    // The window is 20 hundredths of the time of day; once the second has changed its
    // hundredths count from 100.
    const TimeOfDay start = pf.clock().timeOfDay();
    const int limit = start.hundredths + 20;
    for (;;) {
        const int b = Char_in_com(0);
        if (b == ACK) return 1;
        if (b == NAK) return 0;
        // Telemetry while waiting is dropped, and the clock is read whether or not bytes come:
        // a line that floods without acknowledging cannot hold the window open.
        const TimeOfDay now = pf.clock().timeOfDay();
        const int measure = now.hundredths + (now.second != start.second ? 100 : 0);
        if (measure >= limit) return 0;
        if (b < 0) pf.radioPort().waitReadable(2);
    }
}

int DFrame::sendFrame(const unsigned char* frame, int length, bool awaitReply) {
    // A port that is gone (an adapter pulled, a network link lost or not yet made) cannot
    // answer: the command fails at once instead of holding the window for three windows.
    if (!pf.radioPort().connected()) return 0;
    // A push-to-talk release the radio missed while the link was down goes before anything else.
    if (pending_release != 0 && deliverPendingRelease() == 1)
        std::fprintf(stderr, "zt640: the link is back: the push-to-talk release the radio missed was sent\n");
    return writeFrame(frame, length, awaitReply);
}

int DFrame::writeFrame(const unsigned char* frame, int length, bool awaitReply) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        // An acknowledgement that came after its window is taken without sending again.
        if (attempt > 0 && Char_in_com(0) == ACK) return 1;
        Frame_out_com(frame, length);
        if (!awaitReply) return 1;
        if (awaitAck()) return 1;
    }
    return 0;
}

int DFrame::Send_cmd(int letter, int value) {
    if (Fkey > 0 && letter != 'd') {
        Fkey = 0;
        DrawDispVal(26, 0);
    }
    if (letter == 'B' && (mode == USB || mode == LSB)) last_ssb_bpf = value;
    int result = 1;
    if (demo != 1) {
        const auto frame = valueFrame(letter, convertValue(letter, value));
        result = sendFrame(frame.data(), static_cast<int>(frame.size()), awaitsAcknowledgement(letter));
    }
    if (letter == 'F' && value == vfo::ToSplit) vfo = vfo::Split;
    if (letter == 'M' && result == 1 && logi == 1) LogiPublishMode(value);
    return result;
}

int DFrame::Send_frq(int letter, double frequency) {
    if (Fkey > 0) {
        Fkey = 0;
        DrawDispVal(26, 0);
    }
    if (transmitting() && (letter == 'T' || (letter == 'R' && vfo == vfo::Simplex))) return 0;

    const double f = clampFrequency(frequency);
    const i32 whole = static_cast<i32>(f);
    int port = 0;
    if (carriesAntennaPort(letter)) {
        if (ant_override == 4) {
            const bool simplex = vfo == vfo::Simplex;
            port = letter == 'R' ? FindAntPort(whole, simplex ? 0 : freq_b)
                                 : FindAntPort(simplex ? 0 : freq_a, whole);
        } else {
            port = ant_override;
        }
    }
    int result = 1;
    if (demo != 1) {
        const auto frame = frequencyFrame(letter, tuningWord(f), port);
        result = sendFrame(frame.data(), static_cast<int>(frame.size()), true);
    }
    if (carriesAntennaPort(letter) && result == 1 && logi == 1) LogiPublishFreq(letter, whole);
    return result;
}
