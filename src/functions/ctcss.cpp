// The CTCSS tone dialog (Tx menu) and its tone list.
#include "functions/ctcss.h"

#include <cstring>
#include <iterator>

#include "core/dframe.h"
#include "functions/slide_bar_commands.h"

const char* const kCtcssTones[kCtcssToneCount] = {
    "67.0",  "69.3",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",  "88.5",  "91.5",  "94.8",
    "97.4",  "100.0", "103.5", "107.2", "110.9", "114.8", "118.8", "123.0", "127.3", "131.8", "136.5",
    "141.3", "146.2", "151.4", "156.7", "162.2", "167.9", "173.8", "179.9", "186.2", "192.8", "203.5",
    "206.5", "210.7", "218.1", "225.7", "229.1", "233.6", "241.8", "250.3", "254.1",
};

TCTCSSToneStruct ctcssRecord(int current) {
    TCTCSSToneStruct r;
    r.list.assign(std::begin(kCtcssTones), std::end(kCtcssTones));
    if (current >= 0 && current < kCtcssToneCount) {
        r.selection = current;
        std::memcpy(r.text, kCtcssTones[current], std::strlen(kCtcssTones[current]) + 1);
    }
    return r;
}

int ctcssChoice(const TCTCSSToneStruct& record) {
    if (record.selection >= 0 && record.selection < kCtcssToneCount) return record.selection;
    const std::size_t n = strnlen(record.text, sizeof record.text);
    for (int i = 0; i < kCtcssToneCount; ++i)
        if (std::strlen(kCtcssTones[i]) == n && std::memcmp(kCtcssTones[i], record.text, n) == 0) return i;
    return -1;
}

void DFrame::CmTxCTCSS() {
    endFrequencyEntry(*this);
    if (!settingOpen(*this, 'f')) return;
    TCTCSSToneStruct record = ctcssRecord(ctcss_tone);
    if (!pf.dialogs().ctcssTone(record)) return;
    // Only the list's tones are valid values: a text that names none of them sends nothing.
    const int choice = ctcssChoice(record);
    if (choice < 0) return;
    ctcss_select = choice;
    RestoreDisp();
    if (Send_cmd('f', ctcss_select) != 1) {
        Notify('f');
        return;
    }
    ctcss_tone = ctcss_select;
    SaveHist();
}
