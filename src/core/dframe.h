#pragma once
// The panel's frame window. It owns the whole radio state (the member groups of state.h)
// and implements the operations; their bodies live in the subsystem folders, named after
// what they hold.
#include <QBrush>
#include <QFont>
#include <QImage>
#include <QMainWindow>
#include <QPen>
#include <QPoint>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/state.h"
#include "functions/meter_display.h"
#include "panel/colours.h"
#include "panel/frequency_state.h"
#include "platform/platform.h"
#include "rigctl/rig_settings.h"

class QMenu;
class QAction;
class PanelRemote;
class RemoteServer;
class LoggerFeed;
class KnobLoop;
class SweepLoop;
class DrawContext;
class WindowTimers;

class DFrame : public QMainWindow, public RadioState, public MeterDisplay, public FrequencyDisplayState {
    Q_OBJECT
public:
    // Construction, the window's caption and the accessors (core/dframe.cpp, core/shell.cpp)
    DFrame(const char* title, Platform& platform, AppGlobals& globals);
    ~DFrame() override;

    Platform& platform() { return pf; }
    AppGlobals& globals() { return g; }
    const AppGlobals& globals() const { return g; }
    const std::string& title() const { return caption; }
    void setCaption(const std::string& text);  // the window title, also the message boxes' caption

    // Serial ports (radio/serial_port.cpp)
    void Set_radio_com();
    void Set_knob_com();
    void Char_out_com(int byte);
    void Frame_out_com(const unsigned char* frame, int length);  // a whole frame at once
    int Char_in_com(int flush);
    int Get_tlm(int flush);
    bool radioApiMode() const;  // always true: see radio/serial_port.cpp
    bool knobApiMode() const;
    void closeApiPorts();  // at shutdown and before the port dialog applies new ports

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

    // Configuration files, snapshots and the undo ring (settings/defaults.cpp, settings/resend.cpp)
    int Defaults(char c);
    int DefaultsRead();   // 'r': the three files, the antenna port and the first undo entry
    int DefaultsWrite();  // 'w'
    // The files that were there at start but could not be read: the exit leaves them alone.
    std::vector<std::string> config_unread;
    bool save_at_exit = true;  // false for a copy that ends at start-up because another one runs
    void tellFileNotWritten(const std::string& file, const std::string& why);
    int DefaultsSend();  // 's': the whole setting to the radio
    void SaveData(int slot);
    int ResetData(int slot);
    int ResetHistory();  // ResetData(18): apply hist[hist_cur], sending what changed
    void SaveHist();

    // Command gate and failure messages (functions/command_gate.cpp)
    int CommandInhibit(int letter);
    int Notify(int code);
    // Set while the panel puts back a setting it changed itself on the radio (the carrier's
    // mode after constant-tune): a transmission the radio still reports does not hold it back.
    bool ownRestore = false;
    // The failure messages open now: a second of the same kind is not stacked on the first.
    std::vector<std::string> open_notices;
    // While another program's request runs, the gate and the failure message do not ask the
    // operator: they mark the request refused or failed, and its reply says so.
    struct RemoteRequest {
        bool refused = false;
        bool failed = false;
    };
    RemoteRequest* remote = nullptr;

    // Application shell: menu, paint, start-up block, quit, the port dialog and the timers
    // (core/shell.cpp, core/menu.cpp, windows/port_settings.cpp, core/timer_loop.cpp)
    void command(int id);          // a menu command or a command id sent by another window
    void EvInitMenu(QMenu* menu);  // check marks, each time a menu opens
    void MenuCheckMark(QAction* item, int on);
    void Paint();  // every paint: attributes, the full repaint, the start-up block once
    void startupBlock();
    void CmQuit();
    void shutdown();    // Quit, window close and the termination signals end here
    bool portDialog();  // the port settings dialog; true when the operator confirmed
    void resizeSurface(QSize logical, qreal ratio);
    void storeWindowRect();  // attr_x..attr_h from the window's frame rectangle
    void SetTimer(int id, int ms);
    void KillTimer(int id);
    bool timerRunning(int id) const;

    // Timer loop and telemetry (core/timer_loop.cpp, core/telemetry.cpp, windows/user_guide.cpp)
    void EvTimer(unsigned id);
    void EvSetFocus();
    void EvKillFocus();
    void telemetryTick();
    void goOffline();
    bool reinitialiseRadio();  // false when the whole-setting send failed
    void decodeTelemetry(int b);
    void housekeeping();
    void blinkTick();
    void notifyDialer(int commandId);
    void restoreParkedSetting();  // after a sweep or a calibration: slot 16 back, sent whole
    void openUserGuide();         // the user guide asked for by the help (timer 3)

    // Parameter updates (core/parameter_updates.cpp)
    int ParmToCmd(int id);
    void UpdateMode(int how);
    void SetListen();
    void UpdateVFO(int pressed);
    void UpdateEqual();
    void SelectFreq();
    void SetChannel();
    void UpdatePot(int step);
    void UpdateRadio();
    void RecallFuncKey(int slot);
    void PageUp(int n);
    void PageDn(int n);

    // Panel surface and primitives, the settings display and the selection (panel/draw_context.cpp,
    // panel/primitives.cpp, panel/repaint.cpp, panel/display_values.cpp, core/selection.cpp)
    QImage& surface() { return panelImage; }
    void Display3D(int left, int top, int right, int bottom);
    void Button3D(int pressed, int left, int top, int right, int bottom);
    void PaintPanel();  // the full repaint, in its fixed order
    void DrawDispLabel();
    void DrawDispVal(int val, int highlight);
    void ClearSelect();
    void clearSlideBarSelection();  // a slide bar that has the keyboard gives it up

    // Filter, receive and transmit settings (functions/filters.cpp, functions/rx_settings.cpp,
    // functions/tx_settings.cpp)
    void UpdateBPF(int value);
    void UpdateManNotch();
    void UpdateAutoNotch();
    void UpdateNotchWidth(int value);
    void UpdateSpecProc(int value);
    void UpdateSpecMon(int value);
    void UpdateVOX(int value);
    void UpdateAmp(int value);
    void UpdateTxBW(int value);
    void UpdateTransverter(int value);
    void UpdateAtt(int value);
    void UpdatePreAmp(int value);
    void UpdateNoiseRed(int value);
    void CheckAutoNotchDepth();

    // Bands and RIT (functions/bands.cpp, functions/rit.cpp)
    void LoadBand(int k);
    int CalcRIT(int pos);
    int CalcRITPot();

    // Antenna ports and tuning (functions/antenna.cpp)
    void SetAntPort(int port);
    void UpdateAntTun(int v);

    // CW keyer and Morse (functions/cw.cpp, functions/morse_sending.cpp)
    void UpdateQSK(int value);
    void UpdateCWKeyMode(int value);
    void UpdateCWOff(int value);
    int Send_morse_char(char c);
    int SendMorseText(std::string_view text);  // 1 sent, 0 failed (already reported)
    void SendCWBuf(int k);
    void GetCWBuf(int k);
    void MorseChar();

    // Logbook (logbook/logging.cpp, logbook/log_window.cpp)
    int LogContact();   // command 801: append the entry window's record
    void GetContact();  // the logbook entry window
    // The operator's loggers of ZTNET.CFG, fed every contact the logbook file has taken
    // (logbook/logger_feed_start.cpp)
    void startLoggerFeed();
    void feedLoggers(const LOG_DATA& logged);

    // Memory channels and scanning (functions/channels.cpp, functions/scan.cpp)
    int GetChannel();
    int GetGroup();
    void GetDwellTime();
    int GetScanBand();

    // Menu commands, by menu: each is defined with its operation and then set in the menu
    // table (core/menu_table.cpp); until then the table's entry does nothing.
    // Filters (functions/filters.cpp)
    void CmFilBPF3p5kHz();
    void CmFilBPF2p7kHz();
    void CmFilBPF2p4kHz();
    void CmFilBPF2p1kHz();
    void CmFilBPF1p7kHz();
    void CmFilBPF1kHz();
    void CmFilBPF500Hz();
    void CmFilBPF200Hz();
    void CmFilBPF100Hz();
    void CmFilBPFDATHi();
    void CmFilBPFDATMed();
    void CmFilIFShift();
    void CmFilNotchMan();
    void CmFilNotchAuto();
    void CmFilNotchWid();
    void CmFilNotchMed();
    void CmFilNotchNar();
    // Transmit (functions/tx_settings.cpp, functions/ctcss.cpp, panel/frequency_entry.cpp)
    void CmTxFreqB();
    void CmTxPwrout();
    void CmTxMic();
    void CmTxSpecProcOn();
    void CmTxSpecProcOff();
    void CmTxSpecProcCom();
    void CmTxSpecMonOn();
    void CmTxSpecMonOff();
    void CmTxVOXOn();
    void CmTxVOXOff();
    void CmTxVOXLevel();
    void CmTxAntiVOX();
    void CmTxVOXDly();
    void CmTxAmpOn();
    void CmTxAmpOff();
    void CmTxEq();
    void CmTxCTCSS();
    void CmTxBW4p0kHz();
    void CmTxBW3p1kHz();
    // Receive (functions/rx_settings.cpp, functions/bands.cpp, functions/rit.cpp,
    // panel/frequency_entry.cpp)
    void CmRxFreqA();
    void CmRxTvrOn();
    void CmRxTvrOff();
    void CmRxB160M();
    void CmRxB80M();
    void CmRxB40M();
    void CmRxB30M();
    void CmRxB20M();
    void CmRxB17M();
    void CmRxB15M();
    void CmRxB12M();
    void CmRxB10M();
    void CmRxAGC();
    void CmRxAGCAction();
    void CmRxAttOn();
    void CmRxAttOff();
    void CmRxPreAmpOn();
    void CmRxPreAmpOff();
    void CmRxSquelchLev();
    void CmRxSquelchSyl();
    void CmRxNoiseRedOn();
    void CmRxNoiseRedOff();
    void CmRxNRL();
    void CmRxRIT();
    // Antenna (functions/antenna.cpp, functions/impedance.cpp)
    void CmAntAIRet();
    void CmAntAIDsp();
    void CmAntTunOn();
    void CmAntTunOff();
    void CmAntPortBands();
    void CmAntPortAuto();
    void CmAntPortA();
    void CmAntPortB();
    void CmAntPortHybrid();
    void CmAntPortAClr();
    void CmAntPortBClr();
    // CW (functions/cw.cpp, windows/cw_windows.cpp)
    void CmCWKeyQSKOn();
    void CmCWKeyQSKOff();
    void CmCWKeySpd();
    void CmCWKeyDyn();
    void CmCWKeyWt();
    void CmCWKeyModeLH();
    void CmCWKeyModeRH();
    void CmCWKeyModeST();
    void CmCWOff300();
    void CmCWOff400();
    void CmCWOff500();
    void CmCWOff600();
    void CmCWOff700();
    void CmCWOff800();
    void CmCWFilWid();
    void CmCWFilNar();
    void CmCWBufDsp();
    void CmCWBuf1();
    void CmCWBuf2();
    void CmCWBuf3();
    void CmCWBuf4();
    void CmCWBuf5();
    void CmCWBuf6();
    void CmCWBuf7();
    void CmCWBuf8();
    void CmCWBuf9();
    void CmCWLiveType();
    // Sidetone (functions/cw.cpp)
    void CmSidetone();
    // Channels (functions/channels.cpp, functions/scan.cpp)
    void CmChanRecall();
    void CmChanSavChan();
    void CmChanSavGrp();
    void CmChanPrint();
    void CmChanClrChan();
    void CmChanClrGrp();
    void CmChanClrAll();
    void CmChanScanMem();
    void CmChanScanBand();
    void CmChanSqHoldOn();
    void CmChanSqHoldOff();
    void CmChanDwell();
    // Special (functions/station.cpp, functions/calibration.cpp, windows/band_sweep.cpp,
    // logbook/log_window.cpp, radio/logbook_interface.cpp, windows/port_settings.cpp)
    void CmSpBandSweep();
    void CmSpLogContact();
    void CmSpFuncKey();
    void CmSpBITEFRCal();
    void CmSpBITERCF();
    void CmSpCapsLockOn();
    void CmSpCapsLockOff();
    void CmSpTunNormGreen();
    void CmSpTunRevGreen();
    void CmSpTunRevYellow();
    void CmSpDspTmpCel();
    void CmSpDspTmpFah();
    void CmSpDspTmpOff();
    void CmSpVersion();
    void CmSpCallSign();
    void CmSpUTC();
    void CmSpPrtPort();
    void CmSpComPort();
    void CmSpTime();
    void CmSpDate();
    void CmSpLogIOn();
    void CmSpLogIOff();
    void CmSpDemoOn();
    void CmSpDemoOff();
    void CmSpLockOn();
    void CmSpLockOff();
    // Beyond the radio's own menu: the logbook as ADIF (logbook/adif_export.cpp) and the
    // network rig control for other programs (rigctl/)
    void CmSpExportAdif();
    void CmSpRigCtlOn();
    void CmSpRigCtlOff();

    // The network servers for station programs (rigctl/rig_control.cpp): rig control and
    // flrig's XML-RPC, on one panel as they see it; started after the start-up block when the
    // settings file says so, stopped (releasing a transmitter they keyed) before the ports close.
    void startRigControl();
    void stopRigControl();
    bool rigControlOn() const;
    void stopRemoteServers();
    void startFlrig();
    bool flrigOn() const;
    void saveRigSettings();  // ZTNET.CFG, told to the operator when it cannot be written
    RemoteServer* rigServer() { return remote_servers.empty() ? nullptr : remote_servers[0].get(); }
    RemoteServer* flrigServer() { return remote_servers.size() < 2 ? nullptr : remote_servers[1].get(); }
    PanelRemote* remotePanel() { return remote_panel.get(); }
    RigSettings rig_settings;
    void makeRemoteServers();
    bool startRemoteServer(RemoteServer& server, quint16 port, const char* what);
    // Help (panel/help_screens.cpp)
    void CmHelpLegendOn();
    void CmHelpLegendOff();
    void CmHelpFreq();
    void CmHelpButton();
    void CmHelpSlide();
    void CmHelpKeys();
    void CmHelpMainMenu();
    void CmHelpFilters();
    void CmHelpTx();
    void CmHelpRx();
    void CmHelpAnt();
    void CmHelpCW();
    void CmHelpMeters();
    void CmHelpChannels();
    void CmHelpSpecial();
    void CmHelpFkey();
    void CmHelpComPort();
    // User guide (windows/user_guide.cpp)
    void CmUserGuide();

    // Keyboard and tuning knob (core/keyboard.cpp, core/qt_key_codes.cpp, radio/knob.cpp)
    void EvKeyDown(unsigned key, unsigned repeat, unsigned flags);
    void EvKeyUp(unsigned key, unsigned repeat, unsigned flags);

    // Push-to-talk (core/push_to_talk.cpp)
    int PushToTalk();           // Space down: 1 keyed, 0 not acknowledged, -1 refused or already held
    int ReleaseTalk();          // Space up: 1 released (or nothing held), 0 not acknowledged
    bool transmitting() const;  // on the air, or keyed and not yet confirmed by the telemetry
    void keysLostFocus();       // a hold from the keyboard ends: its key-up is lost
    void releaseTransmitter();  // the end of a session: whatever keyed the transmitter is undone
    // A release the radio did not take (the link down): sent before any other frame once the
    // link is back; 1 when it was sent and acknowledged.
    int deliverPendingRelease();
    // A push-to-talk release: 1 acknowledged; 0 not, and then owed (pending_release).
    int sendRelease(int letter);
    // The first telemetry byte after start-up says "transmitting" and nothing here keyed it: a
    // panel before this one ended while keyed. Released, and said on standard error.
    void releaseOrphanedTransmitter(int b);
    int talk_letter = 0;  // 'x' or 'k' while the space bar's hold lasts
    bool talk_from_keys = false;
    int pending_release = 0;   // 'x' or 'k': a release still owed to the radio
    bool first_reinit = true;  // no re-initialisation has run since start-up

    // Mouse control and panel hit testing (core/mouse.cpp)
    void EvLButtonDown(unsigned modKeys, QPoint point);
    void EvMouseMove(unsigned modKeys, QPoint point);
    void EvLButtonUp(unsigned modKeys, QPoint point);

    // Entry points the keyboard reaches (core/menu_popup.cpp, core/mouse_pointer.cpp)
    void popupMenu(const char* path, int x, int y);  // a submenu of the main menu at a client point
    void moveMousePointer(int x, int y);             // the mouse pointer to a client point

    // Screen readers (accessibility/): the meter key moves the reader's focus to the receive
    // meter, the two transmit bars and back to the panel's controls; the elements and their
    // events are in accessibility/panel_elements.h and accessibility/panel_accessible.h.
    void MeterFocus();
    int meter_focus = 0;  // 0 the panel's controls, 1 receive meter, 2 and 3 the transmit bars

    // Frequency entry dialogs and the transverter offset (panel/frequency_entry.cpp)
    int GetFreqA();
    int GetFreqB();
    void CmRxTvrOffset();

    // Meter menu commands (functions/meters.cpp)
    void CmMetRxSUnits();
    void CmMetRxVolts();
    void CmMetRxDBm();
    void CmMetTxALC();
    void CmMetTxFwdPwr();
    void CmMetTxRefPwr();
    void CmMetTxVSWR();

    // Frequency display and buttons (panel/frequency_display.cpp, panel/buttons.cpp)
    int DrawFreqA(int val, int select);
    int DrawFreqB(int val, int select);
    void DrawFreqType(int val);
    void ClearFreqType();
    void Draw5xTune(int val);
    bool draw5xMark(int val);  // the mark alone, drawn as Draw5xTune draws it; true when lit
    void DrawMode(int button_pressed, int select);
    void DrawVFO(int button_pressed, int select);
    void DrawEqual(int button_pressed, int select);
    void DrawTune(int button_pressed, int select);
    void DrawReset(int button_pressed, int select);

    // Slide bars (panel/slide_bars.cpp)
    int DrawPot(int pot, int pt_x, int mouse, int select);
    int DrawVol(int pt_y, int mouse, int select);
    int DrawBandPot(int pt_x, int select);

    // Meters (functions/meters.cpp)
    void DrawRxSignal(int flag);
    void DrawTxSignal(int flag);
    void DrawRxMeter();
    void DrawTxMeter();
    void DrawFwdPwr();
    void DrawSquelch(int flag);
    void DrawFault(int mode);

    // Indicators, clock, tables and the key legend (panel/indicators.cpp, panel/tables.cpp,
    // panel/help_screens.cpp)
    void DrawDateTime();
    void GetDateTime(int apply_offset);
    void DrawTemp(int update);
    void DrawSpecProc(int phase);
    void DrawConstTune(int phase);
    void DrawNoiseRed(int phase);
    void UpdateConstTune(int on);
    void DrawFuncKeys(int how);
    void DrawChannels(int how);
    void DrawKeyLegend();
    void DrawTxIndicator(int on);  // " ON THE AIR " under the transmit meter

    // Receive settings, RIT and the settings display (functions/rx_settings.cpp, functions/rit.cpp,
    // functions/bands.cpp)
    void UpdateSquelch(int value, int flag);
    int ZeroParm(int id);
    void RestoreDisp();

    // Scanning (functions/scan.cpp)
    void PauseScan(int force);
    void StopScan();
    void pauseOrStopScan();  // a new frequency, mode or VFO: a band scan pauses, a memory scan ends
    void DrawScan(int kind);
    void scanStep();

    // Band sweep and calibration hooks of the telemetry tick (windows/band_sweep.cpp,
    // functions/calibration.cpp)
    void sweepStep(int b);      // band_sweep 1: the byte is a sweep sample
    bool sweepWaiting() const;  // the sweep waits for its next level: the line is its own
    void sweepEnd();            // band_sweep 2 or 6
    void calibrationTimer();    // timer 5

    // Knob and logbook interface hooks of the timers (radio/knob.cpp, radio/logbook_interface.cpp)
    void Get_knob();
    void Forever();        // starts the knob loop (radio/knob_loop.h) and returns at once
    void knobLoopPoll();   // one round of the knob loop: a byte can be read
    void knobLoopStill();  // the loop's still-time has passed
    void logiExchange();
    int LogiOpen();
    void LogiClose();

    // Keyboard and mouse replays of the timers (core/replays.cpp, core/mouse.cpp)
    void replayKeyUp();       // the key-up of last_key_dn
    void replayMouseUp();     // the mouse-up at rpt
    void replayMousePress();  // the press at mpt (auto-repeat)

    // The calibration frequency dialog (functions/calibration.cpp)
    void GetRefCalFreq();

    // Band sweep (windows/band_sweep.cpp): the settings dialog, the sweep window's drawing and
    // the steps of the start and of the telemetry tick's sweep hooks.
    int GetSweepBand();          // 1 accepted, 0 cancelled
    void DrawBandSweep();        // creates the sweep window when none is open, then draws
    void sweepMeasuringSetup();  // the radio's fixed configuration for measuring
    void sweepAwaitLevel();      // the next level is waited for on the line (windows/band_sweep_loop.h)
    void sweepLevelReady();      // a byte may be there, or the level's time-out has run out
    void sweepPause(int hundredths);

    // Help pages (panel/help_screens.cpp); the key legend, the help and user guide commands
    // are declared with the other drawing routines and menu commands.
    void DrawHelp(int page);

    // Mouse control (core/mouse.cpp): the working state of a press, from the press to its release;
    // what the keys and the timers share of it (fDrag, up_dn, mpt, ...) is InputState (core/state.h).
    int last_fClick = 0;  // fClick before a drag or the TUNE button, restored on release
    int cursor_x = 0;     // the last accepted point of the current drag or digit hold
    int cursor_y = 0;
    int save_it = 0;  // the press changed a setting: the release records it in the undo ring

    void FindParmClick(QPoint point);  // a press on the Current Settings values

    // Mouse capture on the panel view while a bar is dragged.
    void captureMouse();
    void releaseMouseCapture();
    void releaseMouseCaptureIfNoDrag();  // after every input event: whatever ended the drag

    // The fixed tables
    BPF_FILTERS bpf_fil[13];
    CW_OFFSETS cw_off_freq[6];
    COMMANDS commands[48];

    // Drawing objects
    QFont tfont[6];
    QBrush tbr[brush::Count];
    QPen tpnLight, tpnShade, tpnDark, tpnArrow;

private:
    // The frame writer (radio/senders.cpp). Waits up to 20 hundredths for the radio's answer: 1 on 255, 0 on
    // 254 or time-out.
    int awaitAck();
    int sendFrame(const unsigned char* frame, int length, bool awaitReply);
    int writeFrame(const unsigned char* frame, int length, bool awaitReply);  // the attempts alone

    Platform& pf;
    AppGlobals& g;
    std::unique_ptr<PanelRemote> remote_panel;
    // Rig control, then flrig's XML-RPC; gone before the panel they serve.
    std::vector<std::unique_ptr<RemoteServer>> remote_servers;
    std::unique_ptr<LoggerFeed> logger_feed;
    std::string caption;
    QImage panelImage;
    // What the window was last asked to show of panelImage, and the outermost drawing context
    // open on it (panel/draw_context.cpp).
    QImage shownImage;
    DrawContext* openContext = nullptr;
    // The areas routines remember having drawn (panel/drawn_area.h).
    std::array<DrawnArea*, 2> drawnAreas() { return {&rx_drawn_area, &squelch_drawn_area}; }
    friend class DrawContext;
    // The panel's timers 1 to 8, owned by a plain object so that their events do not pass the
    // window's event filters (core/timer_loop.cpp); made by the first SetTimer, a child.
    WindowTimers* windowTimers = nullptr;
    friend class WindowTimers;
    KnobLoop* knobLoop = nullptr;    // made by the first Forever(), a child of the window
    SweepLoop* sweepLoop = nullptr;  // made by the first sweep step that waits, a child of the window
    TimeOfDay sweepWaitStart{};      // when the wait for the sweep's next level began
    bool startupQueued = false;
    // The stored rectangle is put back once the window manager's frame is known (core/shell.cpp).
    static constexpr int kPlacementPolls = 50, kPlacementPollMs = 20;
    void placeWindow(int pollsLeft);
    bool placing = false;
    bool placed = false;

protected:
    // Window events (core/shell.cpp)
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
};
