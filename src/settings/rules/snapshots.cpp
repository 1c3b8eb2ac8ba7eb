#include "settings/rules/snapshots.h"

namespace {
constexpr int kColMode = 0;
constexpr int kColVfo = 1;
constexpr int kColClick = kSettingColumns;  // the undo ring's extra column

int nextHist(int i) {
    return i + 1 == kHistEntries ? 0 : i + 1;
}
}  // namespace

void saveData(RadioState& s, int slot) {
    if (slot < 0 || slot >= kDataSlots) return;
    s.fdata[slot][0] = s.freq_a;
    s.fdata[slot][1] = s.freq_b;
    for (int c = 0; c < kSettingColumns; ++c) s.data[slot][c] = s.*kColumns[c];
}

void resetData(RadioState& s, AppGlobals& g, int slot) {
    if (slot == kFactorySlot) {
        static_cast<RadioSetting&>(s) = RadioSetting{};  // its initialisers are the factory values
        g.bs_center_freq = s.freq_a;
        g.trans_on_off = 0;
        g.trans_offset = 0;
        g.cur_mode = s.mode;
        return;
    }
    if (slot < 0 || slot >= kDataSlots) return;
    const int* row = s.data[slot];
    s.freq_a = s.fdata[slot][0];
    if (slot != kScratchSlot) g.bs_center_freq = s.freq_a;
    s.freq_b = s.fdata[slot][1];
    s.mode = row[kColMode];
    s.vfo = (s.vfo == vfo::Simplex && row[kColVfo] == vfo::Split) ? vfo::ToSplit : row[kColVfo];
    for (int c = kColVfo + 1; c < kSettingColumns; ++c) s.*kColumns[c] = row[c];
    g.cur_mode = s.mode;
}

void saveHist(RadioState& s) {
    if (s.hist_cur < -1 || s.hist_cur >= kHistEntries) return;
    s.hist_cur = nextHist(s.hist_cur);
    s.hist_new = s.hist_cur;
    if (s.hist_new == s.hist_old) s.hist_old = nextHist(s.hist_old);
    s.fhist[s.hist_new][0] = s.freq_a;
    s.fhist[s.hist_new][1] = s.freq_b;
    for (int c = 0; c < kSettingColumns; ++c) s.hist[s.hist_new][c] = s.*kColumns[c];
    s.hist[s.hist_new][kColClick] = s.fClick;
}
