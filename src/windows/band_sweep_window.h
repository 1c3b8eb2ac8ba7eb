#pragma once
// The band sweep window: the spectrum trace on a grid scaled in dBm and S units, drawn point
// by point while a sweep runs and whole when it has finished; zoom and scroll with the arrow
// keys, a frequency read-out under the pointer, click or drag to tune, and the SWEEP button.
// It never talks to the radio: it changes the shared sweep state and sends the main window
// command ids (300 tune to pending_freq, 880 start the next sweep) and key-ups.
//
// The window draws into a retained image with fixed pixel coordinates; its paint event only
// copies the image, so a repaint by the window system never adds a point twice.
#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include "windows/rules/band_sweep_plot.h"

// The SWEEP button, (left, top)-(right, bottom).
constexpr int kBtnLeft = 156, kBtnTop = 4, kBtnRight = 204, kBtnBottom = 20;

class DFrame;
struct AppGlobals;

// The main window takes the keyboard back (after a click in the grid, and when a sweep ends).
void focusMainWindow(DFrame& frame);

class TBandSweep : public QWidget {
public:
    TBandSweep(DFrame& frame, AppGlobals& globals);
    ~TBandSweep() override;

    // Draws what the sweep state asks for: a new sweep's empty grid (0), the newest point (1),
    // the finished sweep (3), the grid over the trace at the wrap of a continuous sweep (4).
    void Paint(bool erase);

    // The window's events in virtual-key codes and client points.
    void EvKillFocus();
    void EvKeyDown(unsigned key);
    void EvKeyUp(unsigned key);
    void EvLButtonDown(QPoint point);
    void EvMouseMove(QPoint point);
    void EvLButtonUp(QPoint point);

    void CalcRxFreq(QPoint point);  // pending_freq from a point in the grid
    void SetRxFreq();               // the main window tunes to pending_freq (at most twice a tick)
    void StopSweep();
    void DrawBtn(int pressed);
    void DrawGrid();

    const QImage& surface() const { return image; }
    const LiveTrace& liveTrace() const { return trace; }
    const ZoomView& zoomView() const { return view; }
    const MeasuredSweep& measured() const { return sweep_; }
    int drag() const { return fDrag; }
    const AppGlobals& globals() const { return g; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void repaintWindow();  // the whole window again for the state it is in
    void drawFinished();
    void drawNewestPoint();
    void showLater(const QRect& drawn);  // while sweeping: on the screen with the next repaint
    void clearAndDrawGrid();
    QRect drawReadout(QPoint point);  // what it drew
    QRect imageRect() const;          // the image in window coordinates
    // Asks the window for the pixels inside `area` that differ from what it shows.
    void showChanged(const QRect& area);

    DFrame& frame;
    AppGlobals& g;
    QImage image;
    QImage shown;  // what the window was last asked to show

    int fDrag = 0;         // 0 none, 1 tuning by drag in the grid, 2 SWEEP button held
    QPoint cur_pt;         // last pointer position inside the grid, where a drag is held
    MeasuredSweep sweep_;  // what the trace shown was measured with
    LiveTrace trace;
    ZoomView view;
    // While a sweep runs its points reach the screen at most this often, together.
    static constexpr int kRepaintMs = 100;
    QRect unshown;
    QTimer repaintTimer;

    QFont tfont1, tfont2;
    QBrush tbrPanel, tbrBtnDn, tbrBtnUp;
    QPen tpnGrid, tpnSweep, tpnPanel, tpnHiLite, tpnShadow;
};
