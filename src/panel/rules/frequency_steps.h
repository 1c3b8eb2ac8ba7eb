#pragma once
// The arithmetic behind the two frequency displays: digit steps with round-to-5 and the
// tuning acceleration, the commanded range, the 11-character display text and the typed
// kilohertz entries. Pure: the display routines only sequence these with the sends and
// the drawing.
#include <optional>
#include <string>
#include <string_view>

#include "core/rules/radio_types.h"
#include "radio/radio_description.h"

constexpr i32 kLowestTunable = kLowestTunableHz;
constexpr i32 kHighestTunable = kHighestTunableHz;

// Every commanded frequency is held inside the radio's range.
double clampToTunable(double hz);
bool withinTunable(double hz);

// Digit d (1 = units) of v; 0 where v is shorter.
int digitOf(long long v, int d);
// How many decimal digits v has (no leading zeros; 0 has none).
int digitCount(long long v);
long long powerOfTen(int exponent);

// Shift held, or Caps Lock on while it is chosen for tuning.
bool roundToFive(bool shiftDown, bool capsLockOn, int caps_lock_tune);

struct DigitStep {
    i32 freq = 0;         // the frequency being stepped
    int val = 0;          // +d steps digit d up, -d down
    bool round5 = false;  // land digit d on the next multiple of 5, clearing the digits below
    int tuning_step = 0;  // acceleration multiplier, 0 = none
    int tuning_max = 0;   // 1 once the digit has been snapped back to where the tuning began
    i32 history = 0;      // the same display's frequency in the latest history entry
};

struct StepOutcome {
    bool unchanged = false;  // a downward step of a digit beyond the number: nothing happens
    bool takesMax = false;   // the first step of 10: tuning_max becomes 1
    double freq = 0.0;       // the new frequency, inside the tunable range
};

StepOutcome stepFrequency(const DigitStep& s);

// What a display shows, in hertz: the receive side carries the RIT; both carry the
// transverter offset while it is on.
long long shownReceive(i32 freq_a, int rit, int trans_on_off, i32 trans_offset);
long long shownTransmit(i32 freq_b, int trans_on_off, i32 trans_offset);

// The 11-character field in kilohertz with three decimals and a thousands comma, right
// aligned in spaces (" 14,250.000"). A separator stands only between digits.
std::string frequencyText(long long hz);

// The display's glyph columns, fixed whatever the number's length: 14-pixel digits and
// 6-pixel separators, so the digit cursor always lands on its digit. Left x of text position
// 0..10.
int frequencyColumn(int position);
// The digit cursor's x offset from the display's left edge for `digit` (8 and above: 10 MHz).
int cursorOffset(int digit);

// A typed or entered number of kilohertz, read exactly to the hertz (decimals past the
// third are dropped: the double 32.001 times 1000 truncates to 32000, as about one
// tunable entry in 160 would). Leading blanks, a sign and an exponent ("1.4e4") are read;
// reading stops at the first other character, and text without digits reads as 0, as a C
// library conversion would. Infinity and not-a-number read as far outside every range.
long long kilohertzToHertz(std::string_view text);

// The frequency dialogs: the prompt with the limits, the initial text ("14250.000" for
// 14 250 000 Hz) and the field's length.
std::string frequencyPrompt(int trans_on_off, i32 trans_offset);
std::string dialogFrequencyText(long long hz);
int dialogFieldLength(int trans_on_off);

// The transverter offset dialog: its initial text ("%7.3f" of megahertz) and the accepted
// value in hertz, or nothing when outside 0 ... 500 MHz.
std::string offsetText(i32 trans_offset);
std::optional<i32> parseOffset(std::string_view text);
