#pragma once
// A frequency typed on the keyboard, in kilohertz with an optional decimal point, held as text
// in the entry buffer (12 characters with its terminator).
#include "core/rules/radio_types.h"

enum class TypedDigit {
    Ignored,  // a "0" as the first character
    Appended,
    Full,  // the entry already holds its most digits: it is to be cleared
};

// Appends a digit character. The entry holds at most 8 digits, 9 with the transverter on;
// the decimal point does not count.
TypedDigit appendTypedDigit(char (&buf)[12], char digit, bool transverterOn);

// Takes the last character off; a trailing decimal point goes together with the digit before
// it. True when the decimal point went.
bool dropTypedChar(char (&buf)[12]);

// The typed kilohertz in hertz, less the transverter offset while the transverter is on (the
// typed value is then the transverter's frequency).
double typedHertz(const char* buf, bool transverterOn, i32 offset);

// 30 kHz to 30 MHz, both included.
bool typedFrequencyInRange(double hertz);

// Appends the decimal point.
void appendTypedPoint(char (&buf)[12]);
