// Setting snapshots and the undo ring.
#include "settings/rules/snapshots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {
// The factory setting, column by column, as the radio's documentation lists it.
constexpr int kFactoryRow[kSettingColumns] = {
    4, 1, 128, 0, 0,   0, 3,   249, 0,   100, 128, 128, 0, 0,   128, 0, 128, 128, 128, 128, 2,
    0, 0, 0,   0, 800, 0, 128, 0,   127, 0,   0,   0,   0, 128, 0,   0, 128, 15,  0,   0,   2};

// Every column different from the factory value and from its neighbours.
void scramble(RadioState& s) {
    for (int c = 0; c < kSettingColumns; ++c) s.*kColumns[c] = 1000 + c;
    s.freq_a = 7000000;
    s.freq_b = 7100000;
}

void pushWithFrequency(RadioState& s, i32 f) {
    s.freq_a = f;
    saveHist(s);
}

// The state as the start leaves it: one entry, all three indices 0.
RadioState started() {
    RadioState s;
    saveHist(s);
    s.hist_old = 0;
    return s;
}
}  // namespace

TEST(Snapshots, SaveThenResetRestoresEveryColumn) {
    RadioState s;
    AppGlobals g;
    scramble(s);
    s.vfo = vfo::Simplex;
    saveData(s, 5);
    EXPECT_EQ(s.fdata[5][0], 7000000);
    EXPECT_EQ(s.fdata[5][1], 7100000);
    for (int c = 0; c < kSettingColumns; ++c) EXPECT_EQ(s.data[5][c], c == 1 ? 1 : 1000 + c) << c;

    RadioState other;
    std::copy(&s.data[0][0], &s.data[0][0] + kDataSlots * kSettingColumns, &other.data[0][0]);
    std::copy(&s.fdata[0][0], &s.fdata[0][0] + kDataSlots * 2, &other.fdata[0][0]);
    resetData(other, g, 5);
    EXPECT_EQ(other.freq_a, 7000000);
    EXPECT_EQ(other.freq_b, 7100000);
    for (int c = 0; c < kSettingColumns; ++c) EXPECT_EQ(other.*kColumns[c], s.*kColumns[c]) << c;
    EXPECT_EQ(g.cur_mode, 1000);
    EXPECT_EQ(g.bs_center_freq, 7000000);
}

TEST(Snapshots, RecallingSplitWhileSimplexSwitchesThroughFour) {
    const struct {
        int current, stored, expected;
    } cases[] = {{1, 2, 4}, {2, 1, 1}, {1, 1, 1}, {2, 2, 2}, {4, 2, 2}};
    for (const auto& c : cases) {
        RadioState s;
        AppGlobals g;
        s.data[3][1] = c.stored;
        s.vfo = c.current;
        resetData(s, g, 3);
        EXPECT_EQ(s.vfo, c.expected) << c.current << " <- " << c.stored;
    }
}

TEST(Snapshots, OnlyTheScratchSlotLeavesTheSweepCentre) {
    for (int slot : {0, 15, 16}) {
        RadioState s;
        AppGlobals g;
        g.bs_center_freq = 1234;
        s.fdata[slot][0] = 3550000;
        s.data[slot][0] = CW;
        resetData(s, g, slot);
        EXPECT_EQ(s.freq_a, 3550000) << slot;
        EXPECT_EQ(g.bs_center_freq, slot == kScratchSlot ? 1234 : 3550000) << slot;
        EXPECT_EQ(g.cur_mode, CW) << slot;
    }
}

TEST(Snapshots, FactorySetting) {
    RadioState s;
    AppGlobals g;
    scramble(s);
    g.bs_center_freq = 1;
    g.trans_on_off = 1;
    g.trans_offset = 116000000;
    g.cur_mode = 2;
    resetData(s, g, kFactorySlot);
    for (int c = 0; c < kSettingColumns; ++c) EXPECT_EQ(s.*kColumns[c], kFactoryRow[c]) << "column " << c;
    EXPECT_EQ(s.freq_a, 14200000);
    EXPECT_EQ(s.freq_b, 14200000);
    EXPECT_EQ(g.bs_center_freq, 14200000);
    EXPECT_EQ(g.trans_on_off, 0);
    EXPECT_EQ(g.trans_offset, 0);
    EXPECT_EQ(g.cur_mode, USB);
}

TEST(Snapshots, SlotsOutsideTheTableChangeNothing) {
    RadioState s;
    AppGlobals g;
    scramble(s);
    for (int i = 0; i < kDataSlots; ++i) {
        std::fill(std::begin(s.data[i]), std::end(s.data[i]), 7);
        s.fdata[i][0] = s.fdata[i][1] = 77;
    }
    RadioState before = s;
    for (int slot : {-1, 17, 1000}) saveData(s, slot);
    for (int slot : {-1, 18, 1000}) resetData(s, g, slot);
    EXPECT_EQ(std::memcmp(s.data, before.data, sizeof s.data), 0);
    EXPECT_EQ(std::memcmp(s.fdata, before.fdata, sizeof s.fdata), 0);
    EXPECT_EQ(std::memcmp(s.hist, before.hist, sizeof s.hist), 0);
    for (int c = 0; c < kSettingColumns; ++c) EXPECT_EQ(s.*kColumns[c], before.*kColumns[c]) << c;
    EXPECT_EQ(s.freq_a, before.freq_a);
}

TEST(UndoRing, StartHoldsOneEntry) {
    RadioState s;
    s.freq_a = 10100000;
    s.freq_b = 10110000;
    s.mode = CW;
    s.fClick = 4;
    saveHist(s);
    s.hist_old = 0;
    EXPECT_EQ(s.hist_cur, 0);
    EXPECT_EQ(s.hist_new, 0);
    EXPECT_EQ(s.hist_old, 0);
    EXPECT_EQ(s.fhist[0][0], 10100000);
    EXPECT_EQ(s.fhist[0][1], 10110000);
    EXPECT_EQ(s.hist[0][0], CW);
    EXPECT_EQ(s.hist[0][41], 2);
    EXPECT_EQ(s.hist[0][kSettingColumns], 4) << "column 42 is fClick";
}

TEST(UndoRing, FullAfterNinePushesThenOverwritesTheOldest) {
    RadioState s = started();
    for (int i = 1; i <= 9; ++i) pushWithFrequency(s, 1000 + i);
    EXPECT_EQ(s.hist_cur, 9);
    EXPECT_EQ(s.hist_new, 9);
    EXPECT_EQ(s.hist_old, 0) << "ten entries, none lost";
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(s.fhist[i][0], 1000 + i);

    pushWithFrequency(s, 2000);
    EXPECT_EQ(s.hist_cur, 0);
    EXPECT_EQ(s.hist_new, 0);
    EXPECT_EQ(s.hist_old, 1);
    EXPECT_EQ(s.fhist[0][0], 2000);

    pushWithFrequency(s, 2001);
    EXPECT_EQ(s.hist_new, 1);
    EXPECT_EQ(s.hist_old, 2);
    EXPECT_EQ(s.fhist[2][0], 1002) << "the next oldest is kept";
}

TEST(UndoRing, APushAfterAnUndoDiscardsTheRedoEntries) {
    RadioState s = started();
    for (int i = 1; i <= 4; ++i) pushWithFrequency(s, 1000 + i);
    s.hist_cur = 2;  // two steps back
    pushWithFrequency(s, 3000);
    EXPECT_EQ(s.hist_cur, 3);
    EXPECT_EQ(s.hist_new, 3);
    EXPECT_EQ(s.hist_old, 0);
    EXPECT_EQ(s.fhist[3][0], 3000);

    // Wrapped ring: undo across the seam, then push.
    RadioState w = started();
    for (int i = 1; i <= 12; ++i) pushWithFrequency(w, 1000 + i);  // newest 2, oldest 3
    ASSERT_EQ(w.hist_new, 2);
    ASSERT_EQ(w.hist_old, 3);
    w.hist_cur = 9;
    pushWithFrequency(w, 4000);
    EXPECT_EQ(w.hist_new, 0);
    EXPECT_EQ(w.hist_old, 3);
    EXPECT_EQ(w.fhist[0][0], 4000);
}

TEST(UndoRing, ACorruptIndexWritesNothing) {
    for (int cur : {-2, 10, 500}) {
        RadioState s;
        s.hist_cur = cur;
        const RadioState before = s;
        saveHist(s);
        EXPECT_EQ(s.hist_cur, cur);
        EXPECT_EQ(std::memcmp(s.hist, before.hist, sizeof s.hist), 0);
        EXPECT_EQ(std::memcmp(s.fhist, before.fhist, sizeof s.fhist), 0);
    }
}
