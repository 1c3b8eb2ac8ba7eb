// The logbook interface file that other logging programs read and write: opening it, the
// menu switch, publishing what the panel commands and the once-a-second exchange of requests.
// The file is shared: it is opened in place, never truncated or replaced.
#include <fcntl.h>
#include <unistd.h>

#include "core/dframe.h"
#include "radio/rules/frames.h"
#include "radio/rules/logbook_interface_file.h"

namespace {
void closeFd(int& fd) {
    if (fd > 0) ::close(fd);
    fd = 0;
}
}  // namespace

int DFrame::LogiOpen() {
    closeFd(logi_fd);
    // Created readable and writable for everyone the user's umask allows.
    int fd = ::open(logiFileName(com_port).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd == 0) {
        // 0 stands for "not open": keep the file on another descriptor.
        const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 1);
        ::close(fd);
        fd = moved;
    }
    if (fd < 0) {
        pf.dialogs().messageBox("Unable to open logbook interface file.", caption, Buttons::Ok);
        return 0;
    }
    logi_fd = fd;
    // The opening write does not wait for the busy word: the state the panel starts from wins.
    const auto image = logiOpeningImage(freq_a, freq_b, mode);
    if (::pwrite(fd, image.data(), image.size(), 0) != static_cast<ssize_t>(image.size())) {
        // A partner sees a short file as no requests; the next publications fill it in.
        logi_update = kLogiPendingA | kLogiPendingB | kLogiPendingMode;
    }
    logiReleaseBusy(fd);
    return 1;
}

void DFrame::LogiClose() {
    closeFd(logi_fd);
}

void DFrame::CmSpLogIOn() {
    if (freq_type != 0) ClearFreqType();
    if (lockit == 1) return;
    RestoreDisp();
    if (logi == 1) return;
    if (LogiOpen() == 1) logi = 1;
}

void DFrame::CmSpLogIOff() {
    if (freq_type != 0) ClearFreqType();
    if (lockit == 1) return;
    RestoreDisp();
    if (logi != 1) return;
    logi = 0;
    LogiClose();
}

void DFrame::LogiPublishMode(int mode_sent) {
    if (logi_fd <= 0) return;
    if (!logiClaimBusy(logi_fd)) {
        logi_update |= kLogiPendingMode;
        return;
    }
    logiWrite16(logi_fd, kLogiMode, mode_sent);
    logiReleaseBusy(logi_fd);
}

void DFrame::LogiPublishFreq(int letter, i32 frequency) {
    if (logi_fd <= 0) return;
    const int fields = logiFrequencyFields(letter, vfo);
    if (!logiClaimBusy(logi_fd)) {
        logi_update |= fields;
        return;
    }
    if (fields & kLogiPendingA) logiWrite32(logi_fd, kLogiFreqA, frequency);
    if (fields & kLogiPendingB) logiWrite32(logi_fd, kLogiFreqB, frequency);
    logiReleaseBusy(logi_fd);
}

namespace {
void writePendingFields(DFrame& d) {
    if (d.logi_update & kLogiPendingA) logiWrite32(d.logi_fd, kLogiFreqA, d.freq_a);
    if (d.logi_update & kLogiPendingB) logiWrite32(d.logi_fd, kLogiFreqB, d.freq_b);
    if (d.logi_update & kLogiPendingMode) logiWrite16(d.logi_fd, kLogiMode, d.mode);
    d.logi_update = 0;
}

// The radio is sent the whole hertz of the clamped frequency: that is what the panel keeps.
i32 frequencySent(i32 requested) {
    return static_cast<i32>(clampFrequency(requested));
}

// Tunes to the frequencies asked for and clears the requests acted on; true when one was.
// The commands publish while the busy word is ours, so they only mark their fields pending;
// the next second writes them.
bool takeFrequencyRequests(DFrame& d) {
    bool tuned = false;
    const i32 reqA = logiRead32(d.logi_fd, kLogiReqFreqA);
    if (logiFrequencyRequest(reqA)) {
        if (d.Send_frq('R', reqA) == 1) {
            d.freq_a = frequencySent(reqA);
            if (d.vfo == vfo::Simplex) d.freq_b = d.freq_a;
        }
        logiWrite32(d.logi_fd, kLogiReqFreqA, 0);
        tuned = true;
    }
    const i32 reqB = logiRead32(d.logi_fd, kLogiReqFreqB);
    if (logiFrequencyRequest(reqB) && d.vfo == vfo::Split) {
        if (d.Send_frq('t', reqB) == 1) d.freq_b = frequencySent(reqB);
        logiWrite32(d.logi_fd, kLogiReqFreqB, 0);
        tuned = true;
    }
    return tuned;
}

// The mode asked for, cleared from the file; 0 when there is none.
int takeModeRequest(int fd) {
    const int reqMode = logiRead16(fd, kLogiReqMode);
    if (!logiModeRequest(reqMode)) return 0;
    logiWrite16(fd, kLogiReqMode, 0);
    return reqMode;
}
}  // namespace

void DFrame::logiExchange() {
    if (logi_fd <= 0 || !logiClaimBusy(logi_fd)) return;  // the partner writes: next second
    writePendingFields(*this);
    const bool tuned = takeFrequencyRequests(*this);
    const int reqMode = takeModeRequest(logi_fd);
    // What may open a message box comes after the file is given back: a box stays open as long
    // as the operator likes, and the partner must not be locked out meanwhile.
    logiReleaseBusy(logi_fd);
    if (tuned) {
        fClick = click::FreqA;
        DrawFreqA(0, 0);
        DrawFreqB(0, 0);
        SetListen();
    }
    if (reqMode != 0) {
        UpdateMode(reqMode);
        DrawMode(0, 0);
    }
}
