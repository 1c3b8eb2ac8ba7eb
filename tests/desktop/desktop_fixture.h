#pragma once
// The real zt640 program under a real X server: Xvfb (key repeat on), optionally openbox, the
// simulated radio on a pseudo-terminal hosted by the test, a tuning knob on a second one, and a
// working directory and XDG_RUNTIME_DIR of its own. The program is driven only from outside:
// XTest key and pointer events through xdotool, window-manager moves, signals and restarts;
// what it did is read from the radio's received frames, the files and screenshots.
//
// Every child (Xvfb, openbox, zt640) dies with the test: killed in the destructor, and by the
// kernel should the test process itself die first.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "core/state.h"
#include "sim/pty_host.h"

class DesktopFixture : public ::testing::Test {
protected:
    DesktopFixture();
    ~DesktopFixture() override;

    // Time-outs are stretched by this factor under the sanitizers, which slow the program.
    static int slow();
    // Polls `done` every 10 ms until it holds or `ms` (stretched) have passed.
    static bool waitUntil(const std::function<bool()>& done, int ms);

    // --- The X server -----------------------------------------------------------------------
    // Starts Xvfb on a free display, and openbox on it when `windowManager` (a display and
    // panel started before are ended first).
    void startDesktop(bool windowManager = true);
    QString display() const { return display_; }
    // Runs one X client (xdotool, xprop, xwininfo...) on the display; its stdout.
    QString x(const QString& program, const QStringList& args, int ms = 5000);
    QString xdotool(const QStringList& args) { return x(QStringLiteral("xdotool"), args); }

    // --- The radio and the knob --------------------------------------------------------------
    PtyHost& radio() { return *radio_; }
    // The frames of `letter` the radio has received since the last clearFrames().
    std::vector<RadioSim::Frame> frames(char letter);
    void clearFrames();
    // The frequencies sent with 'R' since the last clearFrames().
    std::vector<long> tuned();
    void setRadioSilent(bool silent);
    // One knob report of `motion` steps (positive up), as a serial mouse sends it; with
    // `byteGapMs` between its bytes, as they come at the knob's own speed.
    void turnKnob(int motion, int byteGapMs = 0);

    // --- The program -------------------------------------------------------------------------
    QString dir() const { return work_.path(); }
    // The program's XDG_RUNTIME_DIR, where its single-instance socket lives.
    QString runtimeDir() const { return runtimeDir_; }
    // Writes ZT640.CFG: the factory setting on the radio port 1 and the knob on port 2, changed
    // by `edit`; and ZT640.PORTS naming the two pseudo-terminals.
    void writeSettings(const std::function<void(RadioState&, AppGlobals&)>& edit = {});
    // Reads ZT640.CFG back.
    bool readSettings(RadioState& s, AppGlobals& g) const;
    // Starts zt640 with extra environment ("NAME=value") and waits until its window is mapped
    // and the radio is on line (the whole setting sent).
    bool startPanel(const QStringList& env = {}, bool online = true);
    // The desktop with its window manager, the settings of writeSettings(), the panel started
    // on line and given the keyboard focus.
    void startFocusedPanel();
    // SIGTERM (saves the files, as Quit does) and waits for the exit; false if it did not end.
    bool stopPanel();
    QProcess& panel() { return *panel_; }
    qint64 panelPid() const;
    // The panel's top-level window (the X client window, not the manager's frame); 0 if none.
    unsigned long panelWindow();
    // Any other mapped top-level window of the panel's process (a message box, a dialog).
    std::vector<unsigned long> otherWindows();
    // The window's rectangle on the screen, of the client or of the manager's frame.
    QRect windowRect(unsigned long window, bool frame = false);
    // Gives the panel the keyboard focus (through the manager when there is one).
    void focusPanel();
    // CPU time used by the panel so far, in milliseconds.
    long panelCpuMs() const;
    // The times the panel's threads have been switched out so far (each wait that slept).
    long panelWakeups() const;

    // --- Driving -----------------------------------------------------------------------------
    void keyDown(const QString& key) { xdotool({"keydown", key}); }
    void keyUp(const QString& key) { xdotool({"keyup", key}); }
    void key(const QString& key) { xdotool({"key", key}); }
    // Holds `key` for `ms` with the X server's own key repeat.
    void holdKey(const QString& key, int ms);
    // Pointer in the panel's own coordinates (below the menu bar; logical pixels times `scale`).
    void pointerTo(int x, int y, double scale = 1.0);
    void buttonDown() { xdotool({"mousedown", "1"}); }
    void buttonUp() { xdotool({"mouseup", "1"}); }
    void click(int x, int y, double scale = 1.0);
    // The screen's contents under `window` (its client area), as the server has them.
    QImage screenshot(unsigned long window);
    // The panel's own drawing in the main window, below the menu bar, at scale 1.
    QImage panelShot();
    // True while some client holds an active pointer grab: a probe window cannot grab it then.
    bool pointerGrabbed();

private:
    int menuHeight();
    void startChild(QProcess& p, const QString& program, const QStringList& args);
    void killChild(std::unique_ptr<QProcess>& p);

    QTemporaryDir work_;
    QString runtimeDir_;
    QString display_;
    std::unique_ptr<QProcess> xvfb_, wm_, panel_;
    std::unique_ptr<PtyHost> radio_;
    int knobMaster_ = -1, knobHold_ = -1;
    std::string knobPath_;
    unsigned long window_ = 0;
    int menuHeight_ = -1;  // device pixels between the window's top and the panel's
};

// Readable rectangles and points in failure messages.
inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << "(" << r.x() << ", " << r.y() << ", " << r.width() << "x" << r.height() << ")";
}
inline void PrintTo(const QPoint& p, std::ostream* os) {
    *os << "(" << p.x() << ", " << p.y() << ")";
}
