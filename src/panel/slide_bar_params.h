#pragma once
// The 19 parameters a general slide bar can show: what the bar says about each, how a
// stored value maps to the knob and back, the clamps, the command that carries it and what
// follows an accepted change. Pure: the bar's drawing routine only sequences these rules
// with the send, the store and the drawing.
#include <QColor>
#include <QString>
#include <vector>

#include "core/state.h"

// Bar geometry shared by both general bars (pixels).
constexpr int kBarLeft = 35;
constexpr int kBarRight = 350;
constexpr int kKnobWidth = 20;
constexpr int kBarTravel = kBarRight - kBarLeft - kKnobWidth;  // 295
constexpr int kKnobMin = kBarLeft;                             // the knob's left edge
constexpr int kKnobMax = kBarRight - kKnobWidth;               // 330

// Whether the title is drawn grey because the parameter does nothing in the current setting.
enum class Greying {
    Never,
    AmFm,        // AM or FM
    NrLevel,     // AM, FM, or noise reduction off with the automatic notch on
    NotchDepth,  // AM, FM, noise reduction on, or the automatic notch off
};

// Which tick row the bar shows under its track.
enum class TickRow { Standard, IfShift, KeyerSpeed, TxEq };

// A step that the current setting makes meaningless: it is dropped, and counts as done.
enum class StepGuard {
    None,
    NrLevel,     // only with noise reduction on or the automatic notch off
    NotchDepth,  // only with noise reduction off and the automatic notch on
};

// How the value byte is derived from the stored value.
enum class Sent {
    Plain,
    Offset128,  // 'I', 'E': a signed byte about the centre 128
    Agc,        // 'A': faster while noise reduction is on
    Rit,        // through the RIT sender, coarse or fine
};

struct BarText {
    const char* text;
    int x;
};

// A piece of the title. The bars of mic/CW gain and voice/CW sidetone name both of their
// meanings: the one that applies in the current mode takes the title's style, the other
// one and the separator stay in the plain style.
enum class TitleRole { Title, InCw, OutsideCw, Separator };
struct TitlePart {
    const char* text;
    int x;
    TitleRole role;
};

// What follows an acknowledged change, in this order.
struct FollowUp {
    int dispVal = 0;               // Current Settings field redrawn highlighted, 0 none
    bool clearsAutoNotch = false;  // a mouse set of the manual notch ends the automatic one
    bool powerChecks = false;      // temperature fault and forward-power scale
    bool squelchArrow = false;
    bool freqA = false;  // the receive display shows freq_a + rit
};

struct SlideBarParam {
    int id = 0;
    std::vector<TitlePart> title;  // in drawing order for a mode outside CW
    std::vector<BarText> labels;   // end labels
    int RadioSetting::*member = nullptr;
    char letter = 0;                        // the command letter; 'j' for the RIT
    int RadioSetting::*cwMember = nullptr;  // in CW, when it differs
    Greying greying = Greying::Never;
    TickRow ticks = TickRow::Standard;
    int scale = 255;        // stored value range across the travel
    bool inverted = false;  // the bar runs from `top` down: stored = top - position value
    int top = 255;
    int lo = 0, hi = 255, loInAm = 0;  // clamps; loInAm 0: AM clamps as the other modes
    Sent sent = Sent::Plain;
    bool rit = false;      // position-based scale
    bool voxGate = false;  // sent only while VOX is on; otherwise just stored
    StepGuard stepGuard = StepGuard::None;
    FollowUp follow{};
};

// The row for a parameter id, or null for an id no bar can show.
const SlideBarParam* slideBarParam(int id);

// One piece of the title as drawn: focused says it takes the style chosen by `select`
// (or the grey of an inactive parameter).
struct TitleRun {
    QString text;
    int x;
    bool focused;
};
std::vector<TitleRun> titleRuns(const SlideBarParam& p, int mode);

bool barGreyed(const SlideBarParam& p, const RadioSetting& s);

struct TitleStyle {
    QColor text, background;
};
// Grey for an inactive parameter; White on LtBlue for select 2 or 3; else Black on LtGray.
TitleStyle titleStyle(bool greyed, int select);
// The plain style of the second meaning and its separator.
TitleStyle plainTitleStyle();

// The x positions of the tick marks, the two end ticks included.
std::vector<int> tickPositions(TickRow row);

// The member the bar edits in this setting (mic or CW gain, voice or CW sidetone by mode).
int RadioSetting::*barMember(const SlideBarParam& p, int mode);

// The stored value for a mouse x: through the scale, the inversion and the clamps (the RIT
// through its own scale, from the knob centre).
int valueFromMouse(const SlideBarParam& p, int x, int mode);

// The stored value after a step of `step` units (already multiplied for Shift); the
// inverted bars move the other way so that a positive step moves the knob right.
int valueAfterStep(const SlideBarParam& p, int stored, int step, int mode);

// The knob's left edge for a stored value, clamped to the travel.
int knobLeft(const SlideBarParam& p, int stored);

// The value byte's source for the letter: the caller's sender takes the low eight bits.
int sentValue(const SlideBarParam& p, int stored, const RadioSetting& s);

enum class StepAction { Send, StoreOnly, Drop };
// What an operator change does in the current setting: sent, stored without a command
// (VOX off), or, for a step only, dropped (the noise-reduction pair).
StepAction barAction(const SlideBarParam& p, const RadioSetting& s, bool isStep);

// Lowering the power to 10 W or less ends a heat-sink temperature fault.
bool tempFaultCleared(int fault, int pwr_out);
