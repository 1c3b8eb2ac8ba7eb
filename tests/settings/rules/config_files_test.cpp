// The three configuration layouts: offsets, round trips, short files and mends of bad values.
#include "settings/rules/config_files.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <random>
#include <string>

namespace {
using Bytes = std::vector<std::uint8_t>;

int get16(const Bytes& b, std::size_t at) {
    return static_cast<std::int16_t>(b.at(at) | b.at(at + 1) << 8);
}
i32 get32(const Bytes& b, std::size_t at) {
    return static_cast<i32>(std::uint32_t(b.at(at)) | std::uint32_t(b.at(at + 1)) << 8 |
                            std::uint32_t(b.at(at + 2)) << 16 | std::uint32_t(b.at(at + 3)) << 24);
}
float getFloat(const Bytes& b, std::size_t at) {
    return std::bit_cast<float>(get32(b, at));
}
std::string getText(const Bytes& b, std::size_t at) {
    return reinterpret_cast<const char*>(&b.at(at));
}

void put16(Bytes& b, std::size_t at, int v) {
    b.at(at) = static_cast<std::uint8_t>(v);
    b.at(at + 1) = static_cast<std::uint8_t>(v >> 8);
}
void put32(Bytes& b, std::size_t at, i32 v) {
    for (int i = 0; i < 4; ++i)
        b.at(at + i) = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
}
void putFloat(Bytes& b, std::size_t at, float v) {
    put32(b, at, std::bit_cast<i32>(v));
}

Bytes randomBytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    Bytes b(n);
    for (auto& x : b) x = static_cast<std::uint8_t>(rng());
    return b;
}

// Main file offsets of the values that are mended when read.
constexpr std::size_t kMode = 14, kBpf = 28, kCwOff = 82, kCtcss = 96, kDwell = 112, kSpan = 116, kRes = 120,
                      kMeterRx = 146, kDispTemp = 150, kTuneColor = 154, kCallSign = 158, kSendMode = 202,
                      kLogSelect = 204, kLogA = 206;

// Function-key row i, column c, in the memory file.
constexpr std::size_t fkeyColumn(int i, int c) {
    return 2230 + 92 * i + 8 + 2 * c;
}

// A valid image of each file: random everywhere, with the mended fields in range, floats
// finite and texts terminated, so that every byte must survive a decode and encode.
Bytes validMainImage(unsigned seed) {
    Bytes b = randomBytes(kMainConfigSize, seed);
    put16(b, kMode, 2);
    put16(b, kBpf, 13);
    put16(b, kCwOff, 300);
    put16(b, kCtcss, 41);
    putFloat(b, kDwell, 2.5f);
    put32(b, kSpan, 500000);
    put16(b, kRes, 100);
    put16(b, kMeterRx, 3);
    put16(b, kDispTemp, 0);
    put16(b, kTuneColor, 1);
    put16(b, kSendMode, 3);
    put16(b, kLogSelect, 3);
    for (std::size_t end : {kCallSign + 12, kLogA + 16, kLogA + 32, kLogA + 48}) b.at(end - 1) = 0;
    return b;
}

Bytes validMemoryImage(unsigned seed) {
    Bytes b = randomBytes(kMemoryConfigSize, seed);
    for (int k = 0; k < kBands; ++k) put16(b, 10 * k + 8, 1 + k % 5);
    for (int c = 0; c < kChannels; ++c) {
        put16(b, 90 + 16 * c + 10, 1 + c % 5);
        put16(b, 90 + 16 * c + 14, 1 + c % 13);
    }
    for (int t = 0; t < kCwBuffers; ++t) b.at(1690 + 60 * t + 59) = 0;
    for (int i = 0; i < kStoredFunctionKeys; ++i) {
        put16(b, fkeyColumn(i, 0), 1 + i % 5);
        put16(b, fkeyColumn(i, 6), 1 + i % 13);
        put16(b, fkeyColumn(i, 25), 300 + 100 * (i % 6));
        put16(b, fkeyColumn(i, 40), i * 2);
    }
    return b;
}

Bytes validRamImage(unsigned seed) {
    Bytes b = randomBytes(kRamConfigSize, seed);
    for (int r = 0; r < kAntImpRecords; ++r) {
        putFloat(b, 4 + 14 * r + 6, 0.01f * static_cast<float>(r));
        putFloat(b, 4 + 14 * r + 10, -0.02f * static_cast<float>(r));
    }
    return b;
}

// Every value that later code uses as an index, divisor or text length lies in its range.
void checkMainInRange(const RadioState& s, const AppGlobals& g) {
    EXPECT_GE(s.mode, 1);
    EXPECT_LE(s.mode, 5);
    EXPECT_GE(s.bpf, 1);
    EXPECT_LE(s.bpf, 13);
    EXPECT_TRUE(s.cw_off >= 300 && s.cw_off <= 800 && s.cw_off % 100 == 0) << s.cw_off;
    EXPECT_GE(s.ctcss_tone, 0);
    EXPECT_LE(s.ctcss_tone, 41);
    EXPECT_GE(s.meter_rx, 1);
    EXPECT_LE(s.meter_rx, 3);
    EXPECT_GE(s.disp_temp, 0);
    EXPECT_LE(s.disp_temp, 2);
    EXPECT_GE(s.tune_color, 1);
    EXPECT_LE(s.tune_color, 3);
    EXPECT_GE(g.send_mode, 1);
    EXPECT_LE(g.send_mode, 3);
    EXPECT_GE(g.logABC_select, 1);
    EXPECT_LE(g.logABC_select, 3);
    ASSERT_GT(g.bs_res_band, 0);
    EXPECT_GE(g.bs_freq_span / g.bs_res_band, 1);
    EXPECT_LE(g.bs_freq_span / g.bs_res_band, 5000);
    EXPECT_LT(strnlen(s.call_sign, sizeof s.call_sign), sizeof s.call_sign);
    for (const char* t : {g.logA, g.logB, g.logC}) EXPECT_LT(strnlen(t, 16), 16u);
}

void checkMemoryInRange(const RadioState& s) {
    for (const BANDS& b : s.bands) EXPECT_TRUE(b.mode >= 1 && b.mode <= 5) << b.mode;
    for (const CHAN& c : s.chan) {
        EXPECT_TRUE(c.mode >= 1 && c.mode <= 5) << c.mode;
        EXPECT_TRUE(c.bpf >= 1 && c.bpf <= 13) << c.bpf;
    }
    for (const auto& t : s.cw_buf) EXPECT_LT(strnlen(t, kCwBufLen), std::size_t(kCwBufLen));
    for (int i = 0; i < kStoredFunctionKeys; ++i) {
        const int* row = s.data[i];
        EXPECT_TRUE(row[0] >= 1 && row[0] <= 5) << i;
        EXPECT_TRUE(row[6] >= 1 && row[6] <= 13) << i;
        EXPECT_TRUE(row[25] >= 300 && row[25] <= 800 && row[25] % 100 == 0) << i;
        EXPECT_TRUE(row[40] >= 0 && row[40] <= 41) << i;
    }
}
}  // namespace

TEST(ConfigLayout, EncodedSizes) {
    RadioState s;
    AppGlobals g;
    EXPECT_EQ(encodeMainConfig(s, g).size(), kMainConfigSize);
    EXPECT_EQ(encodeMemoryConfig(s).size(), kMemoryConfigSize);
    EXPECT_EQ(encodeRamConfig(s, g).size(), kRamConfigSize);
    EXPECT_EQ(kMainConfigSize, 254u);
    EXPECT_EQ(kMemoryConfigSize, 3802u);
    EXPECT_EQ(kRamConfigSize, 900u);
}

TEST(ConfigLayout, MainFileOffsets) {
    RadioState s;
    AppGlobals g;
    s.freq_a = 7012345;
    s.freq_b = -21000001;
    g.trans_offset = 116000000;
    g.trans_on_off = 1;
    s.mode = 5;
    s.auto_notch_depth = 39;  // column 39, stored before bpf (column 6)
    s.bpf = 7;
    s.cw_gain = 37;  // column 37, stored between mic and volume
    s.squelch_hold = 0;
    s.cw_off = 600;
    s.ctcss_tone = 12;
    s.tx_bw = 1;
    s.scan_a = 3500000;
    s.dwell = 0.2f;
    g.bs_freq_span = 25000;
    g.bs_res_band = 2000;
    g.win_os = 3;
    s.meter_rx = rx_meter::Volts;
    s.key_legend = 0;
    std::strcpy(s.call_sign, "DL1ABC");
    s.attr_x = -7;
    g.cwbuf_win_y = 321;
    g.send_mode = 1;
    g.logABC_select = 3;
    std::strcpy(g.logA, "ZLOG0001.DAT");
    std::strcpy(g.logC, "ZLOG0003.DAT");
    const Bytes b = encodeMainConfig(s, g);

    const struct {
        std::size_t at;
        int size;
        i32 expected;
    } ints[] = {
        {0, 4, 7012345},   {4, 4, -21000001}, {8, 4, 116000000}, {12, 2, 1},   {14, 2, 5},  {26, 2, 39},
        {28, 2, 7},        {40, 2, 37},       {68, 2, 0},        {82, 2, 600}, {96, 2, 12}, {98, 2, 1},
        {100, 4, 3500000}, {116, 4, 25000},   {120, 2, 2000},    {128, 2, 3},  {146, 2, 2}, {156, 2, 0},
        {170, 2, -7},      {200, 2, 321},     {202, 2, 1},       {204, 2, 3},
    };
    for (const auto& f : ints)
        EXPECT_EQ(f.size == 2 ? get16(b, f.at) : get32(b, f.at), f.expected) << "at " << f.at;
    EXPECT_EQ(getFloat(b, 112), 0.2f);
    EXPECT_EQ(getText(b, 158), "DL1ABC");
    EXPECT_EQ(getText(b, 206), "ZLOG0001.DAT");
    EXPECT_EQ(getText(b, 222), "");
    EXPECT_EQ(getText(b, 238), "ZLOG0003.DAT");
}

TEST(ConfigLayout, MemoryAndRamFileOffsets) {
    RadioState s;
    AppGlobals g;
    s.bands[8] = {28000000, 28100000, 2};
    s.chan[0] = {1, 7000000, 7001000, 3, 200, 5};
    s.chan[99].bpf = 11;
    std::strcpy(s.cw_buf[0], "CQ CQ");
    std::strcpy(s.cw_buf[8], "73");
    s.fdata[0][0] = 3600000;
    s.fdata[0][1] = 3700000;
    s.data[0][0] = 2;
    s.data[0][41] = 1;
    s.data[15][41] = 2;
    s.fdata[16][0] = 99;  // the scratch row is not stored
    s.ant_port[0] = {1800000, 2000000, 2};
    s.ant_port[9].port = 2;
    const Bytes m = encodeMemoryConfig(s);
    const struct {
        std::size_t at;
        int size;
        i32 expected;
    } ints[] = {
        {80, 4, 28000000},  {84, 4, 28100000},  {88, 2, 2},    {90, 2, 1},   {92, 4, 7000000},
        {96, 4, 7001000},   {100, 2, 3},        {102, 2, 200}, {104, 2, 5},  {1688, 2, 11},
        {2230, 4, 3600000}, {2234, 4, 3700000}, {2238, 2, 2},  {2320, 2, 1}, {3700, 2, 2},
        {3702, 4, 1800000}, {3706, 4, 2000000}, {3710, 2, 2},  {3800, 2, 2},
    };
    for (const auto& f : ints)
        EXPECT_EQ(f.size == 2 ? get16(m, f.at) : get32(m, f.at), f.expected) << "at " << f.at;
    EXPECT_EQ(getText(m, 1690), "CQ CQ");
    EXPECT_EQ(getText(m, 1690 + 8 * 60), "73");

    s.ref_cal_freq = 15000000;
    g.ant_imp[0] = {2, 14100000, 0.5f, -1.25f};
    g.ant_imp[63] = {1, 29000000, 0.75f, 3.0f};
    const Bytes r = encodeRamConfig(s, g);
    EXPECT_EQ(get32(r, 0), 15000000);
    EXPECT_EQ(get16(r, 4), 2);
    EXPECT_EQ(get32(r, 6), 14100000);
    EXPECT_EQ(getFloat(r, 10), 0.5f);
    EXPECT_EQ(getFloat(r, 14), -1.25f);
    EXPECT_EQ(get32(r, 4 + 63 * 14 + 2), 29000000);
    EXPECT_EQ(getFloat(r, 4 + 63 * 14 + 10), 3.0f);
}

TEST(ConfigLayout, EveryByteOfAValidFileSurvivesDecodeAndEncode) {
    for (unsigned seed = 1; seed <= 5; ++seed) {
        RadioState s;
        AppGlobals g;
        const Bytes main = validMainImage(seed), mem = validMemoryImage(seed), ram = validRamImage(seed);
        decodeMainConfig(main, s, g);
        decodeMemoryConfig(mem, s);
        decodeRamConfig(ram, s, g);
        EXPECT_EQ(encodeMainConfig(s, g), main) << seed;
        EXPECT_EQ(encodeMemoryConfig(s), mem) << seed;
        EXPECT_EQ(encodeRamConfig(s, g), ram) << seed;
    }
}

TEST(ConfigLayout, DecodedValuesLandInTheirMembers) {
    RadioState src;
    AppGlobals gsrc;
    src.freq_a = 21250000;
    src.vfo = vfo::Split;
    src.rit = -750;
    src.dwell = 7.5f;
    std::strcpy(src.call_sign, "W1AW");
    gsrc.bs_center_freq = 1;  // not stored
    gsrc.logABC_select = 2;
    src.chan[42] = {0, 18100000, 18110000, 5, 100, 4};
    src.data[9][36] = 990;
    src.ref_cal_freq = 5000000;
    gsrc.ant_imp[17] = {2, 7000000, 0.25f, 1.5f};

    RadioState s;
    AppGlobals g;
    decodeMainConfig(encodeMainConfig(src, gsrc), s, g);
    decodeMemoryConfig(encodeMemoryConfig(src), s);
    decodeRamConfig(encodeRamConfig(src, gsrc), s, g);
    EXPECT_EQ(s.freq_a, 21250000);
    EXPECT_EQ(s.vfo, vfo::Split);
    EXPECT_EQ(s.rit, -750);
    EXPECT_EQ(s.dwell, 7.5f);
    EXPECT_STREQ(s.call_sign, "W1AW");
    EXPECT_EQ(g.bs_center_freq, AppGlobals{}.bs_center_freq);
    EXPECT_EQ(g.logABC_select, 2);
    EXPECT_EQ(s.chan[42].freq_b, 18110000);
    EXPECT_EQ(s.chan[42].bpf, 4);
    EXPECT_EQ(s.data[9][36], 990);
    EXPECT_EQ(s.ref_cal_freq, 5000000);
    EXPECT_EQ(g.ant_imp[17].phase, 1.5f);
}

TEST(ConfigLayout, AShortFileLeavesLaterFieldsAsTheyWere) {
    // Cut points inside and at the edge of a field: a field cut off by the end is not applied.
    RadioState src;
    AppGlobals gsrc;
    src.mode = 2;
    src.vfo = vfo::Split;
    std::strcpy(gsrc.logC, "ZLOG0009.DAT");
    const Bytes main = encodeMainConfig(src, gsrc);
    const struct {
        std::size_t length;
        bool mode, vfo;
    } mainCuts[] = {
        {0, false, false}, {14, false, false}, {15, false, false},
        {16, true, false}, {17, true, false},  {18, true, true},
    };
    for (const auto& c : mainCuts) {
        RadioState s;
        AppGlobals g;
        s.mode = 5;
        s.vfo = vfo::ToSplit;
        std::strcpy(g.logC, "keep");
        decodeMainConfig(std::span(main).first(c.length), s, g);
        EXPECT_EQ(s.mode, c.mode ? 2 : 5) << c.length;
        EXPECT_EQ(s.vfo, c.vfo ? 2 : 4) << c.length;
        EXPECT_STREQ(g.logC, "keep") << c.length;
    }
    {
        // Two bytes left for the long transverter offset: neither it nor the int after it
        // (which would fit) is applied.
        AppGlobals g2src;
        g2src.trans_offset = 0x00010005;
        g2src.trans_on_off = 1;
        RadioState s;
        AppGlobals g;
        g.trans_on_off = 0;
        const Bytes b = encodeMainConfig(src, g2src);
        decodeMainConfig(std::span(b).first(10), s, g);
        EXPECT_EQ(g.trans_offset, 0);
        EXPECT_EQ(g.trans_on_off, 0);
    }
    {
        RadioState s;
        AppGlobals g;
        std::strcpy(g.logC, "keep");
        decodeMainConfig(std::span(main).first(kMainConfigSize - 1), s, g);
        EXPECT_STREQ(g.logC, "keep") << "a text cut short is not applied either";
    }

    src.data[0][40] = 7;
    src.data[0][41] = 1;
    src.ant_port[0].port = 2;
    const Bytes mem = encodeMemoryConfig(src);
    RadioState s;
    s.data[0][41] = 2;
    s.ant_port[0].port = 1;
    decodeMemoryConfig(std::span(mem).first(fkeyColumn(0, 41) + 1), s);
    EXPECT_EQ(s.data[0][40], 7);
    EXPECT_EQ(s.data[0][41], 2);
    EXPECT_EQ(s.ant_port[0].port, 1);

    AppGlobals gsrc2;
    gsrc2.ant_imp[9] = {2, 123, 0.5f, 0.5f};
    gsrc2.ant_imp[10] = {2, 456, 0.5f, 0.5f};
    const Bytes ram = encodeRamConfig(src, gsrc2);
    AppGlobals g;
    decodeRamConfig(std::span(ram).first(4 + 14 * 10 + 7), s, g);
    EXPECT_EQ(g.ant_imp[9].freq, 123);
    EXPECT_EQ(g.ant_imp[10].freq, 456) << "port and freq of record 10 fit";
    EXPECT_EQ(g.ant_imp[10].rho, 0.0f) << "rho of record 10 is cut off";
}

TEST(ConfigMends, MainFileValuesThatIndexDivideOrSize) {
    using Get = int (*)(const RadioState&, const AppGlobals&);
    const Get mode = [](const RadioState& s, const AppGlobals&) { return s.mode; };
    const Get bpf = [](const RadioState& s, const AppGlobals&) { return s.bpf; };
    const Get cwOff = [](const RadioState& s, const AppGlobals&) { return s.cw_off; };
    const Get ctcss = [](const RadioState& s, const AppGlobals&) { return s.ctcss_tone; };
    const Get meterRx = [](const RadioState& s, const AppGlobals&) { return s.meter_rx; };
    const Get dispTemp = [](const RadioState& s, const AppGlobals&) { return s.disp_temp; };
    const Get tuneColor = [](const RadioState& s, const AppGlobals&) { return s.tune_color; };
    const Get sendMode = [](const RadioState&, const AppGlobals& g) { return g.send_mode; };
    const Get logSelect = [](const RadioState&, const AppGlobals& g) { return g.logABC_select; };
    const struct {
        const char* name;
        std::size_t at;
        int stored;
        Get get;
        int expected;
    } cases[] = {
        {"mode", kMode, 0, mode, 4},
        {"mode", kMode, 6, mode, 4},
        {"mode", kMode, 1, mode, 1},
        {"mode", kMode, 5, mode, 5},
        {"bpf", kBpf, 0, bpf, 3},
        {"bpf", kBpf, 14, bpf, 3},
        {"bpf", kBpf, 13, bpf, 13},
        {"bpf", kBpf, 1, bpf, 1},
        {"cw_off", kCwOff, 250, cwOff, 800},
        {"cw_off", kCwOff, 900, cwOff, 800},
        {"cw_off", kCwOff, 550, cwOff, 800},
        {"cw_off", kCwOff, 300, cwOff, 300},
        {"cw_off", kCwOff, 700, cwOff, 700},
        {"ctcss", kCtcss, -1, ctcss, 0},
        {"ctcss", kCtcss, 42, ctcss, 0},
        {"ctcss", kCtcss, 41, ctcss, 41},
        {"meter_rx", kMeterRx, 0, meterRx, 1},
        {"meter_rx", kMeterRx, 4, meterRx, 1},
        {"meter_rx", kMeterRx, 3, meterRx, 3},
        {"disp_temp", kDispTemp, -1, dispTemp, 2},
        {"disp_temp", kDispTemp, 3, dispTemp, 2},
        {"disp_temp", kDispTemp, 0, dispTemp, 0},
        {"tune_color", kTuneColor, 0, tuneColor, 3},
        {"tune_color", kTuneColor, 4, tuneColor, 3},
        {"tune_color", kTuneColor, 1, tuneColor, 1},
        {"send_mode", kSendMode, 0, sendMode, 2},
        {"send_mode", kSendMode, 4, sendMode, 2},
        {"send_mode", kSendMode, 3, sendMode, 3},
        {"logABC_select", kLogSelect, 0, logSelect, 1},
        {"logABC_select", kLogSelect, 4, logSelect, 1},
        {"logABC_select", kLogSelect, 2, logSelect, 2},
    };
    const Bytes valid = validMainImage(7);
    for (const auto& c : cases) {
        Bytes b = valid;
        put16(b, c.at, c.stored);
        RadioState s;
        AppGlobals g;
        decodeMainConfig(b, s, g);
        EXPECT_EQ(c.get(s, g), c.expected) << c.name << " stored " << c.stored;
    }
}

TEST(ConfigMends, SweepSpanAndResolution) {
    const struct {
        i32 span;
        int res;
        i32 span_after;
        int res_after;
    } cases[] = {
        {100000, 0, 100000, 1000},                                  // no divisor: the factory resolution
        {200000, -500, 200000, 1000},  {500000, 100, 500000, 100},  // 5000 steps: the largest sweep
        {500100, 100, 100000, 1000},                                // 5001 steps
        {2000000000, 1, 100000, 1000}, {50, 100, 100000, 1000},     // no step at all
        {-100000, 1000, 100000, 1000}, {25000, 2000, 25000, 2000},
    };
    for (const auto& c : cases) {
        Bytes b = validMainImage(3);
        put32(b, kSpan, c.span);
        put16(b, kRes, c.res);
        RadioState s;
        AppGlobals g;
        decodeMainConfig(b, s, g);
        EXPECT_EQ(g.bs_freq_span, c.span_after) << c.span << "/" << c.res;
        EXPECT_EQ(g.bs_res_band, c.res_after) << c.span << "/" << c.res;
    }
}

TEST(ConfigMends, TextsWithoutTerminatorAreCutAtTheirLastByte) {
    Bytes main = validMainImage(4);
    std::memset(&main.at(kCallSign), 'A', 12);
    std::memset(&main.at(kLogA + 16), 'B', 16);
    RadioState s;
    AppGlobals g;
    decodeMainConfig(main, s, g);
    EXPECT_STREQ(s.call_sign, "AAAAAAAAAAA");
    EXPECT_STREQ(g.logB, "BBBBBBBBBBBBBBB");

    Bytes mem = validMemoryImage(4);
    std::memset(&mem.at(1690 + 3 * 60), 'C', 60);
    decodeMemoryConfig(mem, s);
    EXPECT_EQ(std::string(s.cw_buf[3]), std::string(59, 'C'));
}

TEST(ConfigMends, StoredRowsChannelsAndBands) {
    Bytes mem = validMemoryImage(5);
    put16(mem, fkeyColumn(3, 0), 9);     // mode
    put16(mem, fkeyColumn(3, 6), 0);     // bpf
    put16(mem, fkeyColumn(3, 25), 850);  // cw_off
    put16(mem, fkeyColumn(3, 40), 50);   // ctcss_tone
    put16(mem, fkeyColumn(3, 7), 999);   // agc is a level, not an index: kept
    put16(mem, 90 + 16 * 7 + 10, -3);    // channel 7 mode
    put16(mem, 90 + 16 * 7 + 14, 20);    // channel 7 bpf
    put16(mem, 10 * 2 + 8, 0);           // band 2 mode
    RadioState s;
    decodeMemoryConfig(mem, s);
    EXPECT_EQ(s.data[3][0], 4);
    EXPECT_EQ(s.data[3][6], 3);
    EXPECT_EQ(s.data[3][25], 800);
    EXPECT_EQ(s.data[3][40], 0);
    EXPECT_EQ(s.data[3][7], 999);
    EXPECT_EQ(s.chan[7].mode, 4);
    EXPECT_EQ(s.chan[7].bpf, 3);
    EXPECT_EQ(s.bands[2].mode, 4);
    EXPECT_EQ(s.data[4][0], 1 + 4 % 5) << "a good row is untouched";
}

TEST(ConfigMends, AnyInputDecodesIntoRange) {
    // Empty, short, exact, oversized, all-zero and all-ones inputs, from a state with the
    // mended values in range: whatever the bytes, nothing later indexes past a table.
    std::vector<Bytes> inputs = {{}, Bytes(kMemoryConfigSize * 2, 0x00), Bytes(kMemoryConfigSize * 2, 0xFF)};
    for (unsigned seed = 0; seed < 40; ++seed)
        inputs.push_back(randomBytes(std::mt19937(seed)() % (2 * kMemoryConfigSize), seed));
    for (const Bytes& in : inputs) {
        RadioState s;
        AppGlobals g;
        decodeMainConfig(in, s, g);
        decodeMemoryConfig(in, s);
        decodeRamConfig(in, s, g);
        SCOPED_TRACE(in.size());
        checkMainInRange(s, g);
        checkMemoryInRange(s);
    }
}

TEST(ConfigMends, MendSettingKeepsGoodValuesAndFixesBadOnes) {
    RadioSetting good;
    good.mode = LSB;
    good.bpf = 12;
    good.cw_off = 500;
    good.ctcss_tone = 40;
    RadioSetting s = good;
    mendSetting(s);
    EXPECT_EQ(s.mode, LSB);
    EXPECT_EQ(s.bpf, 12);
    EXPECT_EQ(s.cw_off, 500);
    EXPECT_EQ(s.ctcss_tone, 40);
    s.mode = -32768;
    s.bpf = 32767;
    s.cw_off = 0;
    s.ctcss_tone = 100;
    mendSetting(s);
    EXPECT_EQ(s.mode, USB);
    EXPECT_EQ(s.bpf, 3);
    EXPECT_EQ(s.cw_off, 800);
    EXPECT_EQ(s.ctcss_tone, 0);
}

TEST(ConfigFactory, ContentsOfMissingFiles) {
    RadioState s;
    AppGlobals g;
    std::memset(s.call_sign, 'x', sizeof s.call_sign);
    std::strcpy(g.logB, "old");
    g.bs_res_band = 7;
    s.meter_tx = 1;
    g.cw_win_y = 0;
    mainConfigFactory(s, g);
    EXPECT_STREQ(s.call_sign, "CALLSIGN");
    EXPECT_STREQ(g.logB, "");
    EXPECT_EQ(g.bs_res_band, 1000);
    EXPECT_EQ(s.meter_tx, 6);
    EXPECT_EQ(g.cw_win_y, 90);
    EXPECT_EQ(s.attr_h, 410);
    EXPECT_EQ(s.squelch_hold, 1);
    EXPECT_EQ(s.dwell, 1.0f);

    memoryConfigFactory(s);
    EXPECT_EQ(s.bands[0].freq_a, 1600000);
    EXPECT_EQ(s.bands[8].freq_b, 24000000);
    EXPECT_EQ(s.bands[8].mode, USB);
    EXPECT_EQ(s.chan[99].freq_b, 30000);
    EXPECT_EQ(s.chan[99].agc, 249);
    EXPECT_EQ(s.ant_port[8].upper, 28999999);
    EXPECT_EQ(s.ant_port[9].lower, 29000000);
    EXPECT_EQ(s.ant_port[9].upper, 30000000);
    for (int i = 1; i < kAntPorts; ++i) EXPECT_EQ(s.ant_port[i].lower, s.ant_port[i - 1].upper + 1) << i;

    g.ant_imp[5] = {2, 99, 1.0f, 1.0f};
    ramConfigFactory(s, g);
    EXPECT_EQ(s.ref_cal_freq, 10000000);
    EXPECT_EQ(g.ant_imp[5].port, 1);
    EXPECT_EQ(g.ant_imp[5].freq, 0);
    EXPECT_EQ(g.ant_imp[5].rho, 0.0f);
}
