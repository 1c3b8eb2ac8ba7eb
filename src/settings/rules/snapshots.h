#pragma once
// Setting snapshots (the function-key memories and the scratch slot) and the undo ring. Pure
// operations on the state; nothing is sent.
#include "core/state.h"

constexpr int kFactorySlot = 17;  // resetData: the factory setting

// data[slot] and fdata[slot] take the current setting; slot 0 to 16.
void saveData(RadioState& s, int slot);

// Slot 0 to 16: the setting stored in that slot. The scratch slot leaves bs_center_freq alone;
// a stored split recalled while simplex becomes vfo 4, switching to split when it is sent.
// Slot 17: the factory setting at 14200000 Hz with the transverter off.
// Either way cur_mode follows mode. Other slots change nothing.
void resetData(RadioState& s, AppGlobals& g, int slot);

// Pushes the current setting (column 42: fClick) onto the undo ring: the entry after the one
// shown becomes the newest, and a full ring loses its oldest entry.
void saveHist(RadioState& s);
