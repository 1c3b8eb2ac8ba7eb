#pragma once
// The CTCSS tones the radio can add to an FM transmission. The radio knows a tone by its
// position in this list, sent as the value of command 'f'.
#include "platform/dialog_records.h"

constexpr int kCtcssToneCount = 42;
extern const char* const kCtcssTones[kCtcssToneCount];

// The dialog's record: every tone in list order, the one at `current` highlighted (none when
// `current` is outside the list).
TCTCSSToneStruct ctcssRecord(int current);

// The tone chosen when OK closed the dialog: the highlighted entry, else the entry equal to
// the typed text; -1 when the text names no tone of the list.
int ctcssChoice(const TCTCSSToneStruct& record);
