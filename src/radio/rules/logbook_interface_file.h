#pragma once
// The small file through which other logging programs follow the radio and ask it to tune:
// its 22-byte layout, its name per radio port, the rules for what a publication touches and
// which requests count, and the busy-word claim on an open descriptor.
#include <array>
#include <cstdint>
#include <string>

#include "core/rules/radio_types.h"

// Byte offsets of the fields; every value is little-endian.
enum LogiOffset : int {
    kLogiBusy = 0,       // int16: 1 while one side writes
    kLogiFreqA = 2,      // int32, published by the panel
    kLogiFreqB = 6,      // int32
    kLogiMode = 10,      // int16
    kLogiReqFreqA = 12,  // int32, left by another program, 0 = none; cleared by the panel
    kLogiReqFreqB = 16,  // int32
    kLogiReqMode = 20,   // int16
};
constexpr int kLogiFileSize = 22;

// Fields waiting to be written (logi_update), and the fields one publication writes.
enum LogiField : int { kLogiPendingA = 1, kLogiPendingB = 2, kLogiPendingMode = 4 };

// "./ZT640_" + the port in at least two digits + ".DAT".
std::string logiFileName(int com_port);

// The whole file as the panel writes it on opening: busy 1, the current state, no requests.
std::array<std::uint8_t, kLogiFileSize> logiOpeningImage(i32 freq_a, i32 freq_b, int mode);

// The frequency fields a published 'R', 'T' or 't' touches: both in simplex (vfo 1); in split
// A for 'R' and B for the transmit letters.
int logiFrequencyFields(int letter, int vfo);

// A requested frequency is taken from 30 kHz to 30 MHz inclusive; a mode from 1 to 5.
bool logiFrequencyRequest(i32 hz);
bool logiModeRequest(int mode);

// On an open descriptor of the file. A read past the end gives 0.
int logiRead16(int fd, int offset);
i32 logiRead32(int fd, int offset);
bool logiWrite16(int fd, int offset, int value);
bool logiWrite32(int fd, int offset, i32 value);

// Tests the busy word and, when it is 0, sets it to 1: true when the panel now holds the file.
// A write lock on the word's two bytes is held across the test and the set, so that two
// programs that lock cannot both see 0; a program that does not lock still follows the word.
// A lock that another program holds is not waited for: the file counts as busy.
bool logiClaimBusy(int fd);
void logiReleaseBusy(int fd);
