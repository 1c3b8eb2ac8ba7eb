#pragma once
// The radio state as the panel knows it, grouped by role, composed from the vocabulary of
// core/radio_types.h. DFrame inherits these groups, so every operation reads the members by
// their own names; the settings files read and write them without knowing the window.
#include "core/rules/log_data.h"
#include "core/rules/radio_types.h"
#include "core/window_globals.h"

// The two serial ports and the modes of operation that decide whether they are used.
struct LinkState {
    int com_port = 0;       // radio port number, 0 = none
    int com_port_type = 1;  // 1 serial, 2 USB adapter
    // portbase, knobbase: the UART base of ports 1-4. Nothing here reads them (there is no
    // direct access); they stay because the port tests assert them.
    int portbase = 0;
    int com_dev = -1;  // handle: >= 0 while the port is open through the system
    int knob_port = 0;
    int knob_port_type = 1;
    int knobbase = 0;
    int knob_com_dev = -1;
    int demo = 0;
    int logi = 0;
    int logi_fd = 0;
    int logi_update = 0;
    char port_line[40] = "";  // the port opened last, its name and line settings: "COM1:9600,n,8,1"
    // The link's working state: the start-up block has run, failed re-initialisations in a
    // row, the dialer told of a reconnection, and the knob's last turn and its still-time.
    int init_radio = 0, offline_cnt = 0, snd_reconnect = 1;
    int knob_rotation = 0, knob_damping = 0;
};

// The values of PanelState::fClick: which panel element was pressed last and so which
// frequency field owns the keyboard, or which table is shown in place of the settings.
namespace click {
constexpr int None = 0;
constexpr int Vfo = 1;        // VFO button held
constexpr int Mode = 2;       // Mode button held
constexpr int FreqA = 3;      // the receive frequency has the tuning focus: the normal state
constexpr int FreqB = 4;      // the transmit frequency has it
constexpr int Volume = 5;     // volume bar dragged
constexpr int UpperBar = 6;   // upper slide bar dragged
constexpr int LowerBar = 7;   // lower slide bar dragged
constexpr int Reset = 8;      // RESET button held
constexpr int Channels = 11;  // the memory-channel table is shown
constexpr int Equal = 12;     // the "=" button was used
constexpr int Tune = 13;      // TUNE button held
constexpr int BandBar = 14;   // band bar dragged
constexpr int FuncKeys = 15;  // the function-key table is shown

// A table stands where the Current Settings block is drawn.
constexpr bool tableShown(int fClick) {
    return fClick == Channels || fClick == FuncKeys;
}
}  // namespace click

// What the panel shows and how the operator is working it.
struct PanelState {
    char freq_type_buf[12] = "";
    int freq_type = 0, freq_type_dec = 0;
    double dfreq = 0.0;
    int bp_band = 0, bp_lower = 12000, bp_upper = 14999;
    int last_ssb_bpf = 3, pre_ct_bpf = 3, vol_mute = 0;
    int lockit = 0;
    int channel = 100;
    int scan = 0, hold_scan = 0, pause_scan = 0;
    int squelch_busy = 0, last_squelch = 0;
    int antenna = 1, ant_override = 4;
    int forever = 0, focus = 0;
    int cyear = 0, cmonth = 0, cday = 0, chour = 0, cminute = 0, csecond = 0;
    int pot_0 = 4, pot_1 = 5, next_pot = 6;
    int select = 0, fClick = click::FreqA, Rx_Tx = 0, retry = 0;
    int scroll_pos = 0, scroll_top = 0, scroll_bottom = 0;
    int listen = 2, refresh = 0, cal = 0, tlm_lock = 0;
    int const_tune = 0;
    int digit = 4, tuning_step = 0, tuning_max = 0, Fkey = 0;
    int wwv_toggle = 0, pre_wwv_mode = 4;
    i32 pre_wwv_freq = 14200000;
    int ctcss_select = 0;             // the tone chosen last in the CTCSS dialog
    int blink = 0, blink_select = 0;  // the blink tick's phase and what blinks
    int detail_ug = 0;                // a user guide viewer closed to make room for the next one
    char help_caption[40] = "";       // the title of the help page shown last, its box's caption
    // The window, once the start-up block has run. Nothing reads it (the auxiliary windows hold
    // the DFrame by reference); it stays because the start-up test asserts it.
    void* zt640_hwnd = nullptr;
};

// The window timers' ids (DFrame::SetTimer, KillTimer, EvTimer).
namespace timer_id {
constexpr int AutoRepeat = 1;    // a held digit or arrow repeats its press
constexpr int Telemetry = 2;     // reads the radio's telemetry, 50 ms
constexpr int Housekeeping = 3;  // the clock, the port checks and the watchdog, 1 s
constexpr int Scan = 4;          // one scan step
constexpr int Calibration = 5;   // the frequency-reference calibration's waits
constexpr int Blink = 6;         // blinking and the deferred key releases, 250 ms
constexpr int Reconnect = 8;     // asks the dialer to reconnect once the radio stays off line
}  // namespace timer_id

// The values of InputState::fDrag: what the held mouse button is doing.
namespace drag {
constexpr int None = 0;
constexpr int Volume = 5;      // volume bar dragged
constexpr int UpperBar = 6;    // upper slide bar dragged (the value is the bar's number)
constexpr int LowerBar = 7;    // lower slide bar dragged
constexpr int DigitUp = 9;     // a frequency digit held to step upwards
constexpr int DigitDown = 10;  // ... and downwards
constexpr int BandBar = 14;    // band bar dragged
}  // namespace drag

// The keyboard and mouse working state, from a press to its release or replay.
struct InputState {
    int up_dn = 0, freq_rate = 250;  // a digit held: auto-repeat on, and its period in ms
    int arrowkey = 0, arrowpos = 0;  // an up/down arrow tunes; a left/right arrow is down
    int fDrag = drag::None;
    int spacebar = 0;     // 1 while the space bar holds the transmitter
    int last_key_dn = 0;  // the key whose release a Retry replays
    struct Point {
        int x = 0, y = 0;
    } rpt, mpt;  // where the mouse was released / pressed
};

// The latest telemetry, as the meters show it.
struct MeterState {
    int dbm = -128, alc = 0, fwd_pwr = 0, ref_pwr = 0;
    float vswr = 1.0f;
    float heat_sink = 17.5f;
    int fault = 0, fault_cnt = 0;
    int heat_sink_idx = 0;
    int heat_sink_buf[20]{};  // the last 20 readings; heat_sink is their mean
};

// Every member group of the main window: what a test builds as a value and what the files
// read and write.
struct RadioState : RadioSetting,
                    StationTables,
                    StationOptions,
                    LinkState,
                    PanelState,
                    InputState,
                    MeterState {};

// The values of AppGlobals::band_sweep.
namespace sweep {
constexpr int Idle = 0;           // no sweep in use, or one being set up
constexpr int Running = 1;        // the telemetry bytes are sweep samples
constexpr int StopRequested = 2;  // the next tick that reads a byte ends the sweep
constexpr int Finished = 3;       // the result is shown: zoom, scroll, read-out and tune act
constexpr int Wrapping = 4;       // a continuous sweep starts its next pass
constexpr int Restart = 5;        // the sweep window asks for the next sweep, same settings
constexpr int Closed = 6;         // the window was closed while sweeping

// The next tick that reads a byte runs the end handling.
constexpr bool ending(int band_sweep) {
    return band_sweep == StopRequested || band_sweep == Closed;
}
}  // namespace sweep

// What the auxiliary windows share with the main window. One instance, owned by the
// application and handed to each window by reference.
struct AppGlobals : LogbookGlobals,
                    SweepGlobals,
                    SmithGlobals,
                    CwWindowGlobals,
                    LogWindowGlobals,
                    GuideGlobals {
    int win_os = 2;  // 1 "Win 3.x1", 2 "Win 95/98", 3 "Win NT"
    int lpt_port = 1;
    int trans_on_off = 0;
    i32 trans_offset = 0;
    int cur_mode = 4;
    int send_mode = 2;
    // band sweep
    i32 bs_freq_span = 100000;
    int bs_res_band = 1000;
    int bs_sweep_type = 1;
    i32 bs_center_freq = 14200000;
    int band_sweep = sweep::Idle, bs_data_cnt = 0, bs_data_steps = 0;
    // A frequency in hertz (0 = none) chosen elsewhere, by a typed entry, the sweep window or
    // rig control, that the next receive or transmit frequency dialog takes instead of asking.
    int pending_freq = 0;
    // auxiliary window positions
    int log_win_x = 150, log_win_y = 90;
    int smith_win_x = 150, smith_win_y = 90;
    int sweep_win_x = 150, sweep_win_y = 90;
    int uguide_win_x = 150, uguide_win_y = 90;
    int cw_win_x = 150, cw_win_y = 90;
    int cwbuf_win_x = 150, cwbuf_win_y = 90;
    // logbooks
    char logA[16] = "", logB[16] = "", logC[16] = "";
    int logABC_select = 1;
    // antenna impedance table and the port code it is read for
    ANT_IMP ant_imp[kAntImpRecords]{};
    int ai_ant = 1;
    // what the band sweep and CW windows share with the keys, the knob and the timers
    int cmd_cnt = 0;
    int grid_horz = 1;
    int morse_char = 0;
};
