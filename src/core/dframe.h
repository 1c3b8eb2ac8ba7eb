#pragma once
// The panel's frame window. It owns the whole radio state (the member groups of state.h)
// and implements the operations; their bodies live in the subsystem folders, named after
// what they hold.
#include <QBrush>
#include <QFont>
#include <QMainWindow>
#include <QPen>
#include <string>

#include "core/state.h"
#include "platform/platform.h"

class DFrame : public QMainWindow, public RadioState {
    Q_OBJECT
public:
    DFrame(const char* title, Platform& platform, AppGlobals& globals);
    ~DFrame() override;

    Platform& platform() { return pf; }
    AppGlobals& globals() { return g; }
    const std::string& title() const { return caption; }

    // Serial ports (radio/serial_port.cpp)
    void Set_radio_com();
    void Set_knob_com();
    void Char_out_com(int byte);
    int Char_in_com(int flush);
    int Test_for_rx();
    int Get_tlm(int flush);
    bool radioApiMode() const;  // through the system's serial driver, not the UART registers
    bool knobApiMode() const;
    void closeApiPorts();       // at shutdown and before the port dialog applies new ports

    // Command senders (radio/senders.cpp)
    int Send_cmd(int letter, int value);
    int Send_frq(int letter, double frequency);

    // Logbook interface file publication after acknowledged 'M', 'R', 'T', 't'
    // (radio/logbook_interface.cpp)
    void LogiPublishMode(int mode_sent);
    void LogiPublishFreq(int letter, i32 frequency);

    // Antenna port choice (functions/antenna.cpp)
    int FindAntPort(i32 rx, i32 tx);

    // RIT sender (functions/rit.cpp)
    int SendRIT(int rit_value);

    // Band lookup and the band bar's range (functions/bands.cpp)
    int FindBand(i32 freq);
    void SaveBand();
    void SetBandPotRange();

    // Configuration files, snapshots and the undo ring (settings/defaults.cpp)
    int Defaults(char c);
    int DefaultsRead();   // 'r': the three files, the antenna port and the first undo entry
    int DefaultsWrite();  // 'w'
    int DefaultsSend();   // 's': the whole setting to the radio
    void SaveData(int slot);
    int ResetData(int slot);
    int ResetHistory();   // ResetData(18): apply hist[hist_cur], sending what changed
    void SaveHist();

    // Command gate and failure messages (functions/command_gate.cpp)
    int CommandInhibit(int letter);
    int Notify(int code);

    // Drawing entry points used by the link and settings layers; the panel drawing fills them
    // (panel/display_values.cpp, panel/slide_bars.cpp)
    void DrawDispVal(int id, int focus);
    void ClearSelect();
    void clearSlideBarSelection();  // a slide bar that has the keyboard gives it up

    // The fixed tables
    BPF_FILTERS bpf_fil[13];
    CW_OFFSETS cw_off_freq[6];
    COMMANDS commands[48];

    // Drawing objects
    QFont tfont[6];
    QBrush tbr[7];
    QPen tpnLight, tpnShade, tpnDark, tpnArrow;

private:
    // Waits up to 20 hundredths for the radio's answer: 1 on 255, 0 on 254 or time-out.
    int awaitAck();
    int sendFrame(const unsigned char* frame, int length, bool awaitReply);

    Platform& pf;
    AppGlobals& g;
    std::string caption;
};
