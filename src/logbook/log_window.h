#pragma once
// The logbook entry window "LOG CALLSIGN": a drawn form for callsign, reports, location and
// comment, the LOG and "QRZ?" buttons, the three logbook buttons and the callbook result
// panel. It never talks to the radio: LOG hands the entry to the main window (command 801).
#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "logbook/rules/callbook_format.h"
#include "logbook/rules/check_fields.h"
#include "platform/dialogs.h"

class DFrame;
class Platform;
struct AppGlobals;

class TLogCallsign : public QWidget {
public:
    // A rectangle as the layout gives it: left and top inside, right and bottom outside.
    struct Rect {
        int left, top, right, bottom;
        bool contains(QPoint p) const {
            return p.x() >= left && p.x() < right && p.y() >= top && p.y() < bottom;
        }
    };

    // A top-level window owned by the main window, at (log_win_x, log_win_y). It deletes
    // itself when closed and then clears LogCallsignPtr.
    explicit TLogCallsign(DFrame& frame);
    ~TLogCallsign() override;

    // Drawing (the client area is kept in surface(); each routine draws at once)
    void Paint();
    void DrawBook(int book);  // 1, 2, 3: A, B, C
    void DrawBooks();
    void DrawContact(int flag);
    void DrawRSTs(int flag);
    void DrawRSTr(int flag);
    void DrawQth(int flag);
    void DrawComment(int flag);
    void DrawLogBtn(int pressed, int highlight);
    void DrawQRZBtn(int pressed, int highlight);
    void DrawQRZDisp();
    void SelectField(int step);

    // Events, by virtual-key code and client point
    void EvKillFocus();
    void EvKeyDown(unsigned key, bool shift);
    void EvLButtonDown(QPoint point);
    void EvLButtonUp(QPoint point);
    void EvLButtonDblClk(QPoint point);

    void CheckFields();    // LOG: the entry to the logbook
    void QRZLookup();      // "QRZ?": the callsign in the callbook
    void ChangeLogbook();  // log_name becomes the current logbook

    QImage& surface() { return image; }

    LOG log;
    QRZ qrz;
    int fClick = 0;  // 0 none, 1 LOG, 2 "QRZ?" held with the mouse
    int field = 1;   // 1 Callsign, 2 RSTs, 3 RSTr, 4 Qth, 5 Comment, 6 LOG, 7 "QRZ?"
    int edit = 0;    // 0: the next character replaces the field's text; 1: it is appended
    Rect bookA{70, 3, 90, 23}, bookB{100, 3, 120, 23}, bookC{130, 3, 150, 23};
    Rect contact{10, 40, 70, 60}, rsts{100, 40, 142, 60}, rstr{150, 40, 192, 60};
    Rect qth{10, 80, 142, 100}, comment{10, 120, 142, 140};
    Rect logbtn{150, 79, 205, 100}, qrzbtn{150, 119, 205, 140};
    Rect qrzdisp{10, 146, 206, 216};
    QFont tfont1, tfont2;
    QBrush tbrPanel, tbrBtnDn, tbrBtnUp, tbrBkgrd;
    QPen tpnHiLite, tpnShadow, tpnDark;

    // The index files the lookup tries, in order (the environment's search by default).
    std::function<std::vector<std::string>()> callbookLocations;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Tab and Shift+Tab move the form's own selection.
    bool focusNextPrevChild(bool) override { return false; }

private:
    void drawField(int item, int flag);
    void drawItem(int item, int flag);  // a field or a button, selected look or not
    void drawButton(const Rect& r, const char* caption, int shadowX, int textX, int pressed, bool lit);
    char* book(int n);
    void message(const char* text, const std::string& caption, Buttons buttons = Buttons::OkCancel);

    DFrame& frame_;
    AppGlobals& g;
    Platform& pf;
    QImage image;
};
