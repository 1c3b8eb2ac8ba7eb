// The memory channels: saving the current setting into a channel or a group, clearing,
// opening the channel table for recall, the print-out, and the channel and group boxes.
#include <memory>

#include "core/dframe.h"
#include "functions/rules/channel_text.h"

namespace {
// Asks until the typed text is accepted. The button is not looked at: Cancel gives back
// the initial text, which every caller accepts.
template <class Accept>
int askUntilAccepted(Dialogs& dialogs, const char* caption, const char* prompt, int limit, Accept accept) {
    const std::string initial = "0";
    for (;;) {
        const std::optional<std::string> typed = dialogs.inputBox(caption, prompt, initial, limit);
        if (const std::optional<int> v = accept(typed ? *typed : initial)) return *v;
    }
}

void endFreqType(DFrame& d) {
    if (d.freq_type != 0) d.ClearFreqType();
}

CHAN currentSetting(const DFrame& d) {
    return {0, d.freq_a, d.freq_b, d.mode, d.agc, d.bpf};
}

void redrawTableIfShown(DFrame& d) {
    if (d.fClick == click::Channels) d.DrawChannels(1);
}

// Saving needs a scan that stands still; clearing and recall need none at all.
bool refuseWhileStepping(DFrame& d) {
    if (d.scan > 0 && d.pause_scan == 0) {
        d.Notify(49);
        return true;
    }
    return false;
}

bool refuseWhileScanning(DFrame& d, int code) {
    if (d.scan > 0) {
        d.Notify(code);
        return true;
    }
    return false;
}
}  // namespace

int DFrame::GetChannel() {
    return askUntilAccepted(pf.dialogs(), "Channel Selection", "Enter memory channel (1 - 100)", 3,
                            acceptChannel);
}

int DFrame::GetGroup() {
    return askUntilAccepted(pf.dialogs(), "Group Selection", "Enter memory group (1 - 5)", 1, acceptGroup);
}

void DFrame::CmChanSavChan() {
    endFreqType(*this);
    if (refuseWhileStepping(*this)) return;
    const int n = GetChannel();
    if (n == 0) return;
    chan[n - 1] = currentSetting(*this);
    redrawTableIfShown(*this);
}

void DFrame::CmChanSavGrp() {
    endFreqType(*this);
    if (refuseWhileStepping(*this)) return;
    const int group = GetGroup();
    if (group == 0) return;
    // The first empty channel of the group; a full group gives up its last one.
    const int first = (group - 1) * 20;
    int target = first + 19;
    for (int i = first; i < first + 20; ++i) {
        if (channelEmpty(chan[i])) {
            target = i;
            break;
        }
    }
    chan[target] = currentSetting(*this);
    redrawTableIfShown(*this);
}

void DFrame::CmChanClrChan() {
    endFreqType(*this);
    if (refuseWhileScanning(*this, 50)) return;
    const int n = GetChannel();
    if (n == 0) return;
    chan[n - 1] = clearedChannel();
    redrawTableIfShown(*this);
}

void DFrame::CmChanClrGrp() {
    endFreqType(*this);
    if (refuseWhileScanning(*this, 50)) return;
    const int group = GetGroup();
    if (group == 0) return;
    for (int i = (group - 1) * 20; i < group * 20; ++i) chan[i] = clearedChannel();
    redrawTableIfShown(*this);
}

void DFrame::CmChanClrAll() {
    endFreqType(*this);
    if (refuseWhileScanning(*this, 50)) return;
    for (CHAN& c : chan) c = clearedChannel();
    redrawTableIfShown(*this);
}

void DFrame::CmChanRecall() {
    endFreqType(*this);
    if (lockit == 1) return;
    if (refuseWhileScanning(*this, 52)) return;
    if (const_tune == 1) UpdateConstTune(0);
    ClearSelect();
    select = keyfocus::None;
    fClick = click::Channels;
    // The cursor starts on the channel last tuned, else where it was.
    if (channel >= 0 && channel < kChannels) scroll_pos = channel;
    scroll_top = scroll_pos;
    scroll_bottom = scroll_pos + 3;
    if (scroll_bottom >= kChannels) scroll_bottom -= kChannels;
    DrawChannels(0);
}

void DFrame::CmChanPrint() {
    endFreqType(*this);
    RestoreDisp();
    const std::unique_ptr<PrintSink> printer = pf.printer().open(g.lpt_port);
    if (!printer) return;  // no printer: nothing is said
    printer->write(printHeader());
    for (int i = 0; i < kChannels; ++i) printer->write(printLine(i + 1, chan[i], bpf_fil));
    printer->write("\f");
    printer->close();
}
