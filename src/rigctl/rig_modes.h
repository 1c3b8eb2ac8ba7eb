#pragma once
// The radio's modes and receive filters in the network protocol's terms: mode names, the
// protocol's mode bits, and the passband of each filter.
#include <optional>
#include <string>
#include <vector>

#include "rigctl/rig_protocol.h"

// "USB", "LSB", "CW", "AM", "FM" for the panel's modes 4, 5, 2, 1, 3.
std::string rigModeName(int mode);
std::optional<int> rigModeFromName(const std::string& name);

// The passband of filter `bpf`, Hz; 0 for the data filters, whose width the radio does not state.
int rigPassband(int bpf);

// The filter nearest to `passband` among those the mode may use: in AM and FM the mode's own
// filter, otherwise the nine voice and CW filters (a tie goes to the wider one).
int rigNearestFilter(int mode, int passband);

// The protocol's picture of the radio for \dump_state.
RigCaps rigCaps();
