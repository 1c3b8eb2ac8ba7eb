#pragma once
#include "core/rules/radio_types.h"

// The fixed tables the main window fills at construction, taken from the radio's description
// (radio/radio_description.h).
extern const BPF_FILTERS (&kBpfFilters)[13];
extern const CW_OFFSETS (&kCwOffsets)[6];
extern const COMMANDS (&kCommands)[48];
