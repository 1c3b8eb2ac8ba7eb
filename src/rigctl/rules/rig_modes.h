#pragma once
// The radio's modes and receive filters in the network protocol's terms: mode names, the
// protocol's mode bits, and the passband of each filter. The data modes are the sidebands
// with one of the radio's two data filters.
#include <optional>
#include <string>
#include <vector>

#include "rigctl/rules/rig_protocol.h"

struct RigMode {
    int mode;   // the panel's mode: USB 4, LSB 5, CW 2, AM 1, FM 3
    bool data;  // PKTUSB, PKTLSB: a sideband with a data filter
};

// "USB", "LSB", "CW", "AM", "FM", and "PKTUSB", "PKTLSB" for a sideband with a data filter.
std::string rigModeName(int mode, int bpf);
std::optional<RigMode> rigModeFromName(const std::string& name);

bool isDataFilter(int bpf);

// The passband of filter `bpf`, Hz (the data filters' nominal widths included).
int rigPassband(int bpf);

// The filter a mode request leaves in use, `current` being the one in use now: `passband` > 0
// takes the nearest filter the mode may use (a tie goes to the wider one); 0 or -1 keeps the
// current filter when it suits the mode and otherwise takes the mode's normal one (2.4 kHz in
// the sidebands, 500 Hz in CW, "DAT Hi" in the data modes). AM and FM have their own filter.
int rigFilterFor(RigMode m, int passband, int current);

// The protocol's picture of the radio for \dump_state.
RigCaps rigCaps();
