#pragma once
// The two CW windows: the list of the nine stored CW messages, and the live-type window that
// turns the keyboard into a Morse keyboard. Both are top-level windows of their own, owned by
// the main window; neither talks to the radio: every character goes to the main window as
// command 591.
#include <QBrush>
#include <QFont>
#include <QTimer>
#include <QWidget>
#include <string>

#include "windows/rules/cw_typing.h"

class DFrame;
struct AppGlobals;

class TCWBuf : public QWidget {
public:
    TCWBuf(DFrame& frame, AppGlobals& globals);
    ~TCWBuf() override;

    void EvKillFocus();  // remembers where the window stands
    const AppGlobals& globals() const { return g; }

    QFont tfont;
    QBrush tbr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    AppGlobals& g;
};

class TCWLiveType : public QWidget {
public:
    TCWLiveType(DFrame& frame, AppGlobals& globals);
    ~TCWLiveType() override;

    void EvSetFocus();
    void EvKillFocus();
    void EvTimer(unsigned id);                 // 7: the cursor
    void EvKeyDown(unsigned key, bool shift);  // a virtual-key code
    void Paint();                              // the whole window, the lower line with its cursor

    const CwTyping& typing() const { return text; }
    const std::string& shownLowerLine() const { return lower; }  // as last drawn
    bool cursorTimerRunning() const { return cursorTimer.isActive(); }

    int blink = 0;            // cursor phase 0..3
    int init_cwlivetype = 0;  // 1 once the cursor timer runs
    QFont tfont;
    QBrush tbr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Tab hands the keyboard back to the panel; it moves no focus inside this window.
    bool focusNextPrevChild(bool) override { return false; }

private:
    void drawLower(std::string line);
    void handOver(int value);

    DFrame& frame;
    AppGlobals& g;
    CwTyping text;
    std::string lower = "_";
    QTimer cursorTimer;
};
