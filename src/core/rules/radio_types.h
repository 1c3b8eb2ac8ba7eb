#pragma once
// The panel's vocabulary: the integer types, the modes, the records of the tables and the
// files, and their sizes. Plain data that every rule may use; the main window's working
// state and the windows' shared state are composed from it in core/state.h.
#include <cstdint>

// "int" fields of the files and tables are 16 bits wide and "long" fields 32 bits; in memory
// an int is held as int and a long as int32_t.
using i32 = std::int32_t;

struct BPF_FILTERS {
    int val;
    char str[12];
};

struct CW_OFFSETS {
    int val;
    char str[12];
};

// A command letter and its inhibit bits: 1 refused while transmitting, 2 inactive in AM and
// FM, 4 inactive in CW.
struct COMMANDS {
    int cmd;
    int inh;
};

struct CHAN {
    int lockout;
    i32 freq_a;
    i32 freq_b;
    int mode;
    int agc;
    int bpf;
};

struct BANDS {
    i32 freq_a;
    i32 freq_b;
    int mode;
};

struct ANT_PORT {
    i32 lower;
    i32 upper;  // inclusive
    int port;   // 1 = A, 2 = B
};

struct ANT_IMP {
    int port;
    i32 freq;
    float rho;
    float phase;
};

enum Mode { AM = 1, CW = 2, FM = 3, USB = 4, LSB = 5 };

constexpr int kSettingColumns = 42;
constexpr int kDataSlots = 17;  // 16 function-key memories and the scratch slot
constexpr int kScratchSlot = 16;
constexpr int kHistEntries = 10;
constexpr int kChannels = 100;
constexpr int kBands = 9;
constexpr int kAntPorts = 10;
constexpr int kCwBuffers = 9;
constexpr int kCwBufLen = 60;
constexpr int kAntImpRecords = 64;

// The values of vfo. ToSplit is held only between a recalled snapshot that turns split on and
// the 'F' command that does it (sent with the value 4); once sent, vfo is Split.
namespace vfo {
constexpr int Simplex = 1;  // "SIMPLEX": receive and transmit on frequency A
constexpr int Split = 2;    // "SPLIT": receive on A, transmit on B
constexpr int ToSplit = 4;  // switching to split
}  // namespace vfo

// The values of meter_rx: the receive meter's scale.
namespace rx_meter {
constexpr int SUnits = 1;
constexpr int Volts = 2;
constexpr int Dbm = 3;
}  // namespace rx_meter

// The bits of meter_tx: the transmit meter's left bar shows ALC or forward power, its right
// bar reflected power or SWR; one bit of each pair is set.
namespace tx_meter {
constexpr int Alc = 1;
constexpr int FwdPower = 2;
constexpr int RefPower = 4;
constexpr int Swr = 8;
}  // namespace tx_meter

// The receive and transmit setting: both frequencies and the 42 snapshot columns.
struct RadioSetting {
    i32 freq_a = 14200000;
    i32 freq_b = 14200000;
    int mode = 4;              // col 0
    int vfo = vfo::Simplex;    // col 1
    int ifshift = 128;         // col 2
    int notch = 0;             // col 3
    int notch_width = 0;       // col 4
    int auto_notch = 0;        // col 5
    int bpf = 3;               // col 6
    int agc = 249;             // col 7
    int att = 0;               // col 8
    int pwr_out = 100;         // col 9
    int mic = 128;             // col 10
    int volume = 128;          // col 11
    int vox = 0;               // col 12
    int antivox = 0;           // col 13
    int vox_dly = 128;         // col 14
    int cw_key_qsk = 0;        // col 15
    int cw_key_spd = 128;      // col 16
    int cw_key_dyn = 128;      // col 17
    int cw_key_wt = 128;       // col 18
    int cw_key_sdtn = 128;     // col 19
    int cw_key_mode = 2;       // col 20
    int squelch = 0;           // col 21
    int amp = 0;               // col 22
    int spec_proc = 0;         // col 23
    int ant_tun = 0;           // col 24
    int cw_off = 800;          // col 25
    int cw_fil = 0;            // col 26
    int tx_eq = 128;           // col 27
    int pre_amp = 0;           // col 28
    int squelch_level = 127;   // col 29
    int spec_mon = 0;          // col 30
    int noise_red = 0;         // col 31
    int nrl = 0;               // col 32
    int spec_comp = 0;         // col 33
    int spec_mon_sdtn = 128;   // col 34
    int vox_on_off = 0;        // col 35
    int rit = 0;               // col 36
    int cw_gain = 128;         // col 37
    int agc_action = 15;       // col 38
    int auto_notch_depth = 0;  // col 39
    int ctcss_tone = 0;        // col 40 (shared with the CTCSS dialog through the main window)
    int tx_bw = 2;             // col 41
};

// The columns of a snapshot row, in row order.
using SettingColumn = int RadioSetting::*;
extern const SettingColumn kColumns[kSettingColumns];

// Memories, snapshots and the undo ring.
struct StationTables {
    CHAN chan[kChannels]{};
    BANDS bands[kBands]{};
    ANT_PORT ant_port[kAntPorts]{};
    char cw_buf[kCwBuffers][kCwBufLen]{};
    int data[kDataSlots][kSettingColumns]{};
    i32 fdata[kDataSlots][2]{};
    int hist[kHistEntries][kSettingColumns + 1]{};  // column 42 is fClick
    i32 fhist[kHistEntries][2]{};
    int hist_cur = -1, hist_new = -1, hist_old = -1;
    i32 ref_cal_freq = 10000000;
};

// Station options kept in the settings file.
struct StationOptions {
    char call_sign[12] = "CALLSIGN";
    int utc_hr = 0, utc_min = 0, utc_flag = 0;
    int meter_rx = rx_meter::SUnits, meter_tx = tx_meter::FwdPower | tx_meter::RefPower, disp_temp = 2;
    int caps_lock_tune = 0, tune_color = 3, key_legend = 1;
    int attr_x = 5, attr_y = 35, attr_w = 635, attr_h = 410;
    int squelch_hold = 1;
    i32 scan_a = 14200000, scan_b = 14230000, scan_step = 1000;
    float dwell = 1.0f;
};

// The values of select: the panel control that has the keyboard (Tab moves it along).
namespace keyfocus {
constexpr int None = 0;
constexpr int Mode = 1;      // the mode button
constexpr int Vfo = 2;       // the VFO button
constexpr int UpperBar = 3;  // the upper slide bar, showing pot_0
constexpr int LowerBar = 4;  // the lower slide bar, showing pot_1
constexpr int Tune = 5;      // the TUNE button
constexpr int Reset = 6;     // the RESET button
}  // namespace keyfocus
