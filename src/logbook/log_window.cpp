#include "logbook/log_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "core/dframe.h"
#include "core/menu_table.h"
#include "core/rules/qt_key_codes.h"
#include "logbook/callbook.h"
#include "logbook/logging.h"
#include "panel/colours.h"
#include "panel/fonts.h"
#include "panel/surface_painter.h"
#include "windows/owned_window.h"

namespace {
// The client area of the 220 x 244 window once its caption and sizing frame are taken off.
constexpr int kClientWidth = 212, kClientHeight = 217;

constexpr const char* kNoLogbooks =
    "Currently no logbooks. Log an entry and a\nlogbook will automatically be created, or\n"
    "use the logbook program to create a logbook.";
constexpr const char* kAlreadyLogged = "Data already logged, no entry made.";
constexpr const char* kNoDatabase = "QRZ database not found";
constexpr const char* kNotInDatabase = "Callsign not found in QRZ database";

// The window's painter: it repaints what was touched when it closes.
class Canvas : public SurfacePainter {
public:
    explicit Canvas(TLogCallsign& w) : SurfacePainter(w.surface()), w_(w) {}
    ~Canvas() {
        end();
        if (!touched().isEmpty()) w_.update(touched());
    }

    void fill(const TLogCallsign::Rect& r, const QBrush& brush) {
        fillRect(r.left, r.top, r.right, r.bottom, brush);
    }
    void frame(const TLogCallsign::Rect& r, const QPen& pen) {
        selectPen(pen);
        frameRect(r.left, r.top, r.right, r.bottom);
    }
    void polyline(std::initializer_list<QPoint> points, const QPen& pen) {
        selectPen(pen);
        SurfacePainter::polyline(points);
    }
    // bg null: transparent.
    void text(int x, int y, const char* s, const QFont& font, const QColor& fg, const QColor* bg) {
        selectFont(font);
        setTextColor(fg);
        setTransparent(!bg);
        if (bg) setBkColor(*bg);
        textOut(x, y, QString::fromLatin1(s));
    }

private:
    TLogCallsign& w_;
};

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A book's name and a file's may differ in case only: the logbook program lists names as the
// file system reports them.
bool sameIgnoringCase(const char* a, const std::string& b) {
    return std::strlen(a) == b.size() &&
           std::equal(b.begin(), b.end(), a, [](char x, char y) { return lower(x) == lower(y); });
}
}  // namespace

TLogCallsign::TLogCallsign(DFrame& frame)
    : QWidget(&frame, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      frame_(frame),
      g(frame.globals()),
      pf(frame.platform()) {
    tfont1 = panelFont(16, 5);
    tfont2 = panelFont(8, 3);
    tbrPanel = QBrush(LtGray);
    tbrBtnDn = QBrush(LtBlue);
    tbrBtnUp = QBrush(LtRed);
    tbrBkgrd = QBrush(Black);
    tpnHiLite = QPen(White, 1);
    tpnShadow = QPen(Gray, 1);
    tpnDark = QPen(Black, 1);
    callbookLocations = [] { return callbookIndexLocations(); };

    g.log_update = -1;

    setWindowTitle(QStringLiteral("LOG CALLSIGN"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    move(g.log_win_x, g.log_win_y);
    resize(kClientWidth, kClientHeight);
    const qreal ratio = devicePixelRatioF();
    image = QImage(QSize(kClientWidth, kClientHeight) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    Paint();
}

TLogCallsign::~TLogCallsign() {
    if (g.LogCallsignPtr == this) g.LogCallsignPtr = nullptr;
}

// ---- drawing

void TLogCallsign::Paint() {
    {
        Canvas dc(*this);
        dc.fill({0, 0, width(), height()}, tbrPanel);
    }
    DrawBooks();
    DrawContact(1);
    DrawRSTs(1);
    DrawRSTr(1);
    DrawQth(1);
    DrawComment(1);
    DrawLogBtn(0, 1);
    DrawQRZBtn(0, 1);
    DrawQRZDisp();
}

void TLogCallsign::DrawBook(int n) {
    static const char* const kLetters[] = {"A", "B", "C"};
    const Rect& r = n == 1 ? bookA : n == 2 ? bookB : bookC;
    Canvas dc(*this);
    dc.fill(r, tbrBkgrd);
    dc.text(r.left + 5, r.top + 2, kLetters[n - 1], tfont1, g.logABC_select == n ? LtGreen : LtGray, &Black);
    if (n == 1) dc.text(r.left - 60, r.top + 3, "Logbooks", tfont2, Black, &LtGray);
}

void TLogCallsign::DrawBooks() {
    for (int n = 1; n <= 3; ++n) DrawBook(n);
}

void TLogCallsign::drawField(int item, int flag) {
    static const char* const kLabels[] = {"Callsign", "RSTs", "RSTr", "Qth  (max 15 char)",
                                          "Comment  (max 15 char)"};
    const Rect* const rects[] = {&contact, &rsts, &rstr, &qth, &comment};
    const Rect& r = *rects[item - 1];
    char text[20];
    copyText(text, fieldText(log, item));
    if (text[0] == '\0') copyText(text, " ");

    Canvas dc(*this);
    dc.fill(r, tbrPanel);
    dc.frame(r, tpnDark);
    dc.text(r.left, r.top - 14, kLabels[item - 1], tfont2, Black, &LtGray);
    dc.text(r.left + 2, r.top + 4, text, tfont2, Black, flag == 1 && field == item ? &LtCyan : &LtGray);
}

void TLogCallsign::DrawContact(int flag) {
    drawField(kFieldCallsign, flag);
}
void TLogCallsign::DrawRSTs(int flag) {
    drawField(kFieldRSTs, flag);
}
void TLogCallsign::DrawRSTr(int flag) {
    drawField(kFieldRSTr, flag);
}
void TLogCallsign::DrawQth(int flag) {
    drawField(kFieldQth, flag);
}
void TLogCallsign::DrawComment(int flag) {
    drawField(kFieldComment, flag);
}

void TLogCallsign::drawButton(const Rect& r, const char* caption, int shadowX, int textX, int pressed,
                              bool lit) {
    Canvas dc(*this);
    dc.fill(r, pressed ? tbrBtnDn : tbrBtnUp);
    dc.frame(r, tpnDark);
    dc.polyline({{r.left + 1, r.bottom - 1}, {r.right - 1, r.bottom - 1}, {r.right - 1, r.top}}, tpnShadow);
    dc.polyline({{r.left + 1, r.bottom - 1}, {r.left + 1, r.top + 1}, {r.right - 1, r.top + 1}}, tpnHiLite);
    dc.text(r.left + shadowX, r.top + 4, caption, tfont1, Gray, nullptr);
    const QColor& face = lit ? LtCyan : White;
    dc.text(r.left + textX, r.top + 3, caption, tfont1, face, nullptr);
    dc.text(r.left + textX - 1, r.top + 3, caption, tfont1, face, nullptr);
}

void TLogCallsign::DrawLogBtn(int pressed, int highlight) {
    drawButton(logbtn, "LOG", 16, 15, pressed, highlight == 1 && field == 6);
}

void TLogCallsign::DrawQRZBtn(int pressed, int highlight) {
    drawButton(qrzbtn, "QRZ?", 12, 11, pressed, highlight == 1 && field == 7);
}

void TLogCallsign::DrawQRZDisp() {
    const Rect& r = qrzdisp;
    Canvas dc(*this);
    dc.fill(r, tbrBkgrd);
    dc.text(r.left + 18, r.top + 2, "QRZ Search Results", tfont2, White, &Black);
    dc.text(r.left + 137, r.top + 2, "Esc = clear", tfont2, White, &Black);
    dc.text(r.left + 5, r.top + 18, qrz.contact, tfont2, LtGreen, nullptr);
    dc.text(r.left + 5, r.top + 30, qrz.name, tfont2, LtGreen, nullptr);
    dc.text(r.left + 5, r.top + 42, qrz.street, tfont2, LtGreen, nullptr);
    dc.text(r.left + 5, r.top + 54, qrz.city, tfont2, LtGreen, nullptr);
}

void TLogCallsign::drawItem(int item, int flag) {
    if (item >= kFieldCallsign && item <= kFieldComment)
        drawField(item, flag);
    else if (item == 6)
        DrawLogBtn(0, flag);
    else if (item == 7)
        DrawQRZBtn(0, flag);
}

void TLogCallsign::SelectField(int step) {
    if (step == 0) {
        drawItem(field, 0);
        return;
    }
    field += step;
    if (field > 7) field = 1;
    if (field < 1) field = 7;
    drawItem(field, 1);
}

// ---- keys and mouse

void TLogCallsign::EvKillFocus() {
    const QPoint at = frameGeometry().topLeft();
    g.log_win_x = at.x();
    g.log_win_y = at.y();
}

void TLogCallsign::EvKeyDown(unsigned key, bool shift) {
    switch (key) {
        case 9:  // Tab
            edit = 0;
            SelectField(0);
            SelectField(shift ? -1 : 1);
            return;
        case 13:  // Enter
            if (field == 7) {
                DrawQRZBtn(1, 1);
                DrawQRZBtn(0, 1);
                QRZLookup();
            } else {
                DrawLogBtn(1, 1);
                CheckFields();
                DrawLogBtn(0, 1);
            }
            return;
        case 27:  // Esc
            qrz = QRZ{};
            DrawQRZDisp();
            return;
        case 33:
        case 34:
        case 35:
        case 36:
        case 38:
        case 39:
        case 40:
        case 45:
            return;
        default:
            break;
    }
    char* text = fieldText(log, field);
    if (!text || (key != 8 && key < 32)) return;

    const bool erase = key == 8 || key == 37 || key == 46;  // Backspace, Left, Delete
    const char c = erase ? 0 : fieldChar(key, shift, pf.keyboard().capsLockOn());
    if (!erase && c == 0) return;
    g.log_update = 1;
    if (erase) {
        eraseFromField(text, edit);
    } else if (!typeIntoField(text, fieldMaxLength(field), edit, c)) {
        if (!pf.sound().play("./ding.wav")) QApplication::beep();
    }
    drawField(field, 0);
}

void TLogCallsign::EvLButtonDown(QPoint point) {
    const Rect* const fields[] = {&contact, &rsts, &rstr, &qth, &comment};
    for (int i = 0; i < 5; ++i) {
        if (!fields[i]->contains(point)) continue;
        edit = 0;
        SelectField(0);
        field = i + 1;
        drawItem(field, 1);
        return;
    }
    if (logbtn.contains(point)) {
        SelectField(0);
        field = 6;
        fClick = 1;
        DrawLogBtn(1, 1);
        CheckFields();
        return;
    }
    if (qrzbtn.contains(point)) {
        SelectField(0);
        field = 7;
        fClick = 2;
        DrawQRZBtn(1, 1);
        DrawQRZBtn(0, 1);
        QRZLookup();
        return;
    }
    const Rect* const books[] = {&bookA, &bookB, &bookC};
    for (int n = 1; n <= 3; ++n) {
        if (!books[n - 1]->contains(point)) continue;
        g.logABC_select = n;
        copyText(g.log_name, book(n));
        DrawBooks();
        ChangeLogbook();
        return;
    }
}

void TLogCallsign::EvLButtonUp(QPoint) {
    if (fClick == 1) DrawLogBtn(0, 1);
    fClick = 0;
}

void TLogCallsign::EvLButtonDblClk(QPoint point) {
    const Rect* const books[] = {&bookA, &bookB, &bookC};
    int n = 1;
    while (n <= 3 && !books[n - 1]->contains(point)) ++n;
    if (n > 3) return;

    g.logABC_select = n;
    g.log_name[0] = '\0';
    const std::vector<std::string> names = findLogbooks();
    if (!names.empty())
        for (int b = 1; b <= 3; ++b)
            if (book(b)[0] == '\0') copyText(book(b), 16, names.front().c_str());
    DrawBooks();
    if (names.empty()) {
        message(kNoLogbooks, "LOG CALLSIGN");
        return;
    }

    DrawLogBtn(0, 1);
    LogbookNameStruct chooser;
    chooser.names = names;
    chooser.selection = 0;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (sameIgnoringCase(book(n), names[i])) chooser.selection = static_cast<int>(i);
    copyText(chooser.text, names[static_cast<std::size_t>(chooser.selection)].c_str());
    if (!pf.dialogs().logbookName(chooser)) return;
    const int count = static_cast<int>(names.size());
    const char* chosen = chooser.selection >= 0 && chooser.selection < count
                             ? names[static_cast<std::size_t>(chooser.selection)].c_str()
                             : chooser.text;
    if (strnlen(chosen, 13) == 12) copyText(g.log_name, chosen);
    copyText(book(n), 16, g.log_name);
    ChangeLogbook();
}

// ---- logging and the callbook

void TLogCallsign::CheckFields() {
    switch (logDecision(g.log_update)) {
        case LogDecision::Log:
            g.log_data = entryRecord(log, g.log_data);
            g.log_update = 0;
            copyText(g.log_name, currentBook(g.logABC_select, g.logA, g.logB, g.logC));
            frame_.command(cmd::LogContact);
            return;
        case LogDecision::AlreadyLogged:
            fClick = 0;
            DrawLogBtn(0, 1);
            message(kAlreadyLogged, "");
            return;
        case LogDecision::Nothing:
            return;
    }
}

void TLogCallsign::QRZLookup() {
    const CallbookResult r = lookupCallbook(
        std::string_view(log.contact, strnlen(log.contact, sizeof log.contact)), callbookLocations());
    switch (r.outcome) {
        case CallbookOutcome::NoDatabase:
            message(kNoDatabase, "", Buttons::Ok);
            return;
        case CallbookOutcome::NotFound:
            message(kNotInDatabase, "", Buttons::Ok);
            return;
        case CallbookOutcome::Found:
            qrz = r.entry;
            DrawQRZDisp();
            return;
    }
}

void TLogCallsign::ChangeLogbook() {
    changeLogbook(pf.desktop(), g.log_name);
}

char* TLogCallsign::book(int n) {
    return n == 2 ? g.logB : n == 3 ? g.logC : g.logA;
}

void TLogCallsign::message(const char* text, const std::string& caption, Buttons buttons) {
    pf.dialogs().messageBox(text, caption, buttons);
}

// ---- Qt events

void TLogCallsign::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(QPoint(0, 0), image);
}

void TLogCallsign::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const qreal ratio = devicePixelRatioF();
    if (image.deviceIndependentSize().toSize() == size() && image.devicePixelRatio() == ratio) return;
    image = QImage(size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    Paint();
}

void TLogCallsign::keyPressEvent(QKeyEvent* event) {
    if (systemKey(static_cast<Qt::Key>(event->key()), event->modifiers())) return;
    const unsigned vk = virtualKey(static_cast<Qt::Key>(event->key()), event->modifiers(), event->text());
    if (vk == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    EvKeyDown(vk, (event->modifiers() & Qt::ShiftModifier) || pf.keyboard().shiftDown());
}

void TLogCallsign::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) EvLButtonDown(event->position().toPoint());
}

void TLogCallsign::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) EvLButtonUp(event->position().toPoint());
}

void TLogCallsign::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) EvLButtonDblClk(event->position().toPoint());
}

void TLogCallsign::focusOutEvent(QFocusEvent* event) {
    EvKillFocus();
    QWidget::focusOutEvent(event);
}

void TLogCallsign::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted() && g.LogCallsignPtr == this) g.LogCallsignPtr = nullptr;
}

// ---- the main window's side

void DFrame::GetContact() {
    if (TLogCallsign* w = g.LogCallsignPtr) {
        w->setFocus();
        w->activateWindow();
        w->raise();
        w->Paint();
        return;
    }
    g.LogCallsignPtr = new TLogCallsign(*this);
    showOwnedBy(*g.LogCallsignPtr, *this, g.log_win_x, g.log_win_y);
}

void DFrame::CmSpLogContact() {
    if (scan > 0) return;
    GetContact();
}
