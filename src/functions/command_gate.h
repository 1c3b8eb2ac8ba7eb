#pragma once
#include <string>

#include "core/state.h"

// The inhibit bits of a letter, or -1 when the letter is not in the table.
int inhibitBits(const COMMANDS (&commands)[48], int letter);

// The fixed texts of the scanning and notch refusals, codes 49 to 54; null for other codes.
const char* notifyText(int code);

// The whole failure text for a code: a fixed text, or the letter's name in the standard phrase.
std::string notifyMessage(int code);
