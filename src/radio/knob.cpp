// The tuning knob's reports, turned into presses and releases of the up and down arrows, so that
// the knob tunes exactly as the arrow keys do.
#include <chrono>

#include "core/dframe.h"
#include "radio/knob_loop.h"
#include "radio/rules/knob_report.h"

namespace {
// A report's second byte is waited for by time, whatever the speed of the reads: two byte times
// at the knob's 1200 baud (17 ms) and the 16 ms a USB adapter may hold a byte before passing it.
constexpr auto kSecondByteWait = std::chrono::milliseconds(40);
constexpr int kStillPolls = 3000;

// The report's second byte: the next one that differs from the first, or -1 when none comes.
int secondByte(SerialDevice& port, int b1) {
    const auto deadline = std::chrono::steady_clock::now() + kSecondByteWait;
    for (;;) {
        const int b = port.read();
        if (b >= 0 && b != b1) return b;
        // A line repeating the first byte cannot hold the wait open either.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return -1;
        if (b < 0) port.waitReadable(static_cast<int>(left.count()));
    }
}
}  // namespace

void DFrame::Get_knob() {
    // The port is always driven through the serial driver here; there is no register access.
    SerialDevice& port = pf.knobPort();
    const int b1 = port.read();
    if (!knobReportStarts(b1)) {
        // No report: once the knob has been still for long enough its arrow is released.
        if (knob_damping > 0) --knob_damping;
        if (knob_damping == 0 && knob_rotation != kKnobStill) {
            const unsigned held = knobHeldKey(knob_rotation);
            knob_rotation = kKnobStill;
            EvKeyUp(held, 0, 0);
        }
        return;
    }

    const int b2 = secondByte(port, b1);
    if (b2 < 0 || !knobSecondByteValid(b2)) return;

    if (click::tableShown(fClick)) RestoreDisp();
    const KnobTurn turn = knobTurn(knobMotion(b1, b2));
    // A change of direction releases the old arrow first, so the tuning acceleration restarts.
    if (knob_rotation != kKnobStill && knob_rotation != turn.rotation)
        EvKeyUp(knobHeldKey(knob_rotation), 0, 0);
    knob_rotation = turn.rotation;
    // The key handler counts each press it admits as well, so a report normally yields one
    // step per telemetry byte.
    for (int i = 0; i < turn.presses; ++i) {
        if (g.cmd_cnt++ >= 2) break;
        EvKeyDown(turn.key, 0, 0);
    }
    knob_damping = kStillPolls;

    if (focus == 1 && forever == 0) {
        forever = 1;
        Forever();
    }
}

void DFrame::Forever() {
    // The loop runs while `forever` and `focus` are both 1, and is not an event loop of its own:
    // the knob is polled as its bytes arrive, between the other events, so the telemetry tick
    // and everything else go on as usual; whatever ends the loop clears `forever`.
    if (!knobLoop)
        knobLoop = new KnobLoop(
            this, [this] { knobLoopPoll(); }, [this] { knobLoopStill(); });
    knobLoop->start(pf.knobPort().descriptor());
    // The report that started the loop counts its still-time from now, as every later one does.
    if (knob_damping == kStillPolls) knobLoop->reported();
}

void DFrame::knobLoopPoll() {
    SerialDevice& port = pf.knobPort();
    if (forever != 1 || focus != 1 || !isVisible() || !port.isOpen() || port.lost()) {
        forever = 0;
        knobLoop->stop();
        return;
    }
    Get_knob();
    if (knob_damping == kStillPolls) knobLoop->reported();
    if (!port.isOpen() || port.lost()) {
        // Gone while it was read (a network link lost): its descriptor is no longer to be watched.
        forever = 0;
        knobLoop->stop();
        return;
    }
    knobLoop->watch(port.descriptor());
    if (port.holdsBytes()) knobLoop->pollAgain();
}

void DFrame::knobLoopStill() {
    // The knob has been still for the loop's still-time: the next poll without a report is the
    // last of the 3000, which releases the arrow.
    if (forever != 1 || knob_rotation == kKnobStill) return;
    knob_damping = 1;
    Get_knob();
}
