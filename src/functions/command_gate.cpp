// The gate every operator change passes before anything is sent, and the one failure message.
#include "functions/command_gate.h"

#include <algorithm>

#include "core/dframe.h"
#include "radio/rules/frames.h"

int inhibitBits(const COMMANDS (&commands)[48], int letter) {
    for (const COMMANDS& c : commands)
        if (c.cmd == letter) return c.inh;
    return -1;
}

const char* notifyText(int code) {
    switch (code) {
        case 49:
            return "Scanning must be paused or stopped\nbefore data can be saved.";
        case 50:
            return "Scanning must be stopped before\nmemory can be cleared.";
        case 51:
            return "Scanning cannot be initiated, level\nsensitive squelch is at a minimum.";
        case 52:
            return "Scanning must be stopped before\ndata can be recalled.";
        case 53:
            return "Automatic notch depth is inactive when\nnoise reduction is on or auto notch is off.";
        case 54:
            return "Noise reduction level is inactive when\nnoise reduction is off and auto notch is on.";
        default:
            return nullptr;
    }
}

std::string notifyMessage(int code) {
    if (const char* fixed = notifyText(code)) return fixed;
    return std::string("Unable to command ") + letterName(code) + ".\nPlease check radio.";
}

int DFrame::CommandInhibit(int letter) {
    const int inh = inhibitBits(commands, letter);
    if (inh < 0) return 1;
    const bool onAir = transmitting() && !ownRestore;
    if (remote != nullptr) {
        // A request from another program is refused without a message; it gets the refusal
        // as its reply, and a transmission is not waited out.
        const bool refused =
            (onAir && (inh & 1)) || ((mode == AM || mode == FM) && (inh & 2)) || (mode == CW && (inh & 4));
        if (refused) remote->refused = true;
        return refused ? 1 : 0;
    }
    Dialogs& d = pf.dialogs();
    if (onAir && (inh & 1)) {
        const Answer a = d.messageBox("Unable to change this parameter\nwhile the radio is transmitting.",
                                      caption, Buttons::RetryCancel);
        if (a != Answer::Retry || transmitting()) return 1;
        retry = 1;
    }
    if ((mode == AM || mode == FM) && (inh & 2)) {
        d.messageBox("This parameter is inactive in AM/FM mode.", caption, Buttons::OkCancel);
        return 1;
    }
    if (mode == CW && (inh & 4)) {
        d.messageBox("This parameter is inactive in CW mode.", caption, Buttons::OkCancel);
        return 1;
    }
    return 0;
}

int DFrame::Notify(int code) {
    if (remote != nullptr) {
        remote->failed = true;
        return static_cast<int>(Answer::Cancel);
    }
    // Under an open box the timers go on, and a failing link fails the same way again: one box
    // of a kind says it, however often it happens meanwhile.
    const std::string text = notifyMessage(code);
    if (std::find(open_notices.begin(), open_notices.end(), text) != open_notices.end())
        return static_cast<int>(Answer::Cancel);
    open_notices.push_back(text);
    const Answer a = pf.dialogs().messageBox(text, caption, Buttons::OkCancel);
    open_notices.erase(std::find(open_notices.begin(), open_notices.end(), text));
    return static_cast<int>(a);
}
