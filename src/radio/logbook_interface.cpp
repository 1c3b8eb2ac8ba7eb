// The logbook interface file that other logging programs read and write: opening it, the
// menu switch, publishing what the panel commands and the once-a-second exchange of requests.
// The file is shared: it is opened in place, never truncated or replaced.
#include <fcntl.h>
#include <unistd.h>

#include "core/dframe.h"
#include "radio/logbook_interface_file.h"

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

void DFrame::logiExchange() {
    if (logi_fd <= 0 || !logiClaimBusy(logi_fd)) return;  // the partner writes: next second

    if (logi_update & kLogiPendingA) logiWrite32(logi_fd, kLogiFreqA, freq_a);
    if (logi_update & kLogiPendingB) logiWrite32(logi_fd, kLogiFreqB, freq_b);
    if (logi_update & kLogiPendingMode) logiWrite16(logi_fd, kLogiMode, mode);
    logi_update = 0;

    // The commands below publish while the busy word is ours, so they only mark their
    // fields pending; the next second writes them.
    bool tuned = false;
    const i32 reqA = logiRead32(logi_fd, kLogiReqFreqA);
    if (logiFrequencyRequest(reqA)) {
        if (Send_frq('R', reqA) == 1) {
            freq_a = reqA;
            if (vfo == 1) freq_b = reqA;
        }
        logiWrite32(logi_fd, kLogiReqFreqA, 0);
        tuned = true;
    }
    const i32 reqB = logiRead32(logi_fd, kLogiReqFreqB);
    if (logiFrequencyRequest(reqB) && vfo == 2) {
        if (Send_frq('t', reqB) == 1) freq_b = reqB;
        logiWrite32(logi_fd, kLogiReqFreqB, 0);
        tuned = true;
    }
    if (tuned) {
        fClick = click::FreqA;
        DrawFreqA(0, 0);
        DrawFreqB(0, 0);
        SetListen();
    }

    const int reqMode = logiRead16(logi_fd, kLogiReqMode);
    if (logiModeRequest(reqMode)) {
        UpdateMode(reqMode);
        DrawMode(0, 0);
        logiWrite16(logi_fd, kLogiReqMode, 0);
    }
    logiReleaseBusy(logi_fd);
}
