#pragma once
// The texts of the memory channels: reading the operator's typed answers with their
// re-ask rules, the 10-character frequency field, and the lines of the print-out.
#include <optional>
#include <string>

#include "core/rules/radio_types.h"

constexpr i32 kEmptyChannelFreq = 30000;  // a transmit frequency of 30 kHz marks an empty channel

bool channelEmpty(const CHAN& c);
CHAN clearedChannel();

// Leading number of a typed text, the way the C library reads one: blanks, a sign, digits
// (and a fraction for the real form); text that is not a number reads as 0.
int leadingInt(const std::string& text);
double leadingNumber(const std::string& text);

// The typed answer's value when it is accepted; nothing when the box must be asked again.
std::optional<int> acceptChannel(const std::string& text);  // 0 to 100, 0 = none
std::optional<int> acceptGroup(const std::string& text);    // 0 to 5, 0 = none
std::optional<float> acceptDwell(const std::string& text);  // 0.2 to 10.0 seconds
std::string dwellText(float dwell);                         // the dwell box's initial text

// Ten characters, digits placed from the right with "." before the last three and ","
// before the three ahead of them, a separator only with a digit left of it:
// 14200000 -> "14,200.000", 30000 -> "    30.000". Digits beyond the field are dropped.
std::string frequencyField(i32 hertz);

// " AM", " CW", " FM", "USB", "LSB" for the tables; "" for any other value.
const char* modeTableText(int mode);
// "AM    " ... "LSB   " for the print-out; "" for any other value.
const char* modePrintName(int mode);
// The name of the first filter whose value is bpf; "" when none is.
std::string filterName(const BPF_FILTERS (&filters)[13], int bpf);

// The print-out: the header block, then one line per channel (number 1 to 100).
std::string printHeader();
std::string printLine(int number, const CHAN& c, const BPF_FILTERS (&filters)[13]);
