// The CW buffers window and the CW live-type window, and the CW menu commands that open them.
#include "windows/cw_windows.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cstring>

#include "core/dframe.h"
#include "core/menu_table.h"
#include "core/rules/qt_key_codes.h"
#include "functions/slide_bar_commands.h"
#include "panel/colours.h"
#include "windows/owned_window.h"

namespace {
constexpr int kCursorTimer = 7;
constexpr int kCursorMs = 250;
constexpr unsigned kKeyC = 67;

// Text with the top-left of its cell at (x, y).
void textOut(QPainter& p, int x, int y, const QString& text) {
    const QFontMetrics m(p.font());
    p.drawText(QRect(x, y, m.horizontalAdvance(text) + 1, m.height()), Qt::AlignLeft | Qt::AlignTop, text);
}

QString latin1(const char* text, std::size_t limit) {
    return QString::fromLatin1(text, static_cast<qsizetype>(strnlen(text, limit)));
}

QString latin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The windows belong to the main window but stand on their own on the screen.
void placeWindow(QWidget& w, int x, int y, int width, int height, const char* caption) {
    w.setWindowFlag(Qt::Window);
    w.setAttribute(Qt::WA_DeleteOnClose);
    w.setWindowTitle(QString::fromLatin1(caption));
    w.resize(width, height);
    w.move(x, y);
}
}  // namespace

// The buffers window

TCWBuf::TCWBuf(DFrame& frame, AppGlobals& globals) : QWidget(&frame), g(globals) {
    tfont = frame.tfont[5];
    tbr = QBrush(LtGray);
    placeWindow(*this, g.cwbuf_win_x, g.cwbuf_win_y, 240, 160, "ZT640R CW Buffers");
    // It takes the focus when activated, so that it notices losing it.
    setFocusPolicy(Qt::StrongFocus);
}

TCWBuf::~TCWBuf() {
    if (g.CWBufPtr == this) g.CWBufPtr = nullptr;
}

void TCWBuf::EvKillFocus() {
    g.cwbuf_win_x = pos().x();
    g.cwbuf_win_y = pos().y();
}

void TCWBuf::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), tbr);
    p.setFont(tfont);
    p.setPen(Black);
    for (int i = 0; i < 9; ++i) textOut(p, 5, 5 + 14 * i, latin1(g.tbuf[i], sizeof g.tbuf[i]));
}

void TCWBuf::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    EvKillFocus();
}

void TCWBuf::closeEvent(QCloseEvent* event) {
    EvKillFocus();
    QWidget::closeEvent(event);
}

// The live-type window

TCWLiveType::TCWLiveType(DFrame& owner, AppGlobals& globals) : QWidget(&owner), frame(owner), g(globals) {
    tfont = frame.tfont[5];
    tbr = QBrush(LtGray);
    placeWindow(*this, g.cw_win_x, g.cw_win_y, 310, 120, liveTypeCaption(g.send_mode));
    setFocusPolicy(Qt::StrongFocus);
    cursorTimer.setInterval(kCursorMs);
    connect(&cursorTimer, &QTimer::timeout, this, [this] { EvTimer(kCursorTimer); });
}

TCWLiveType::~TCWLiveType() {
    cursorTimer.stop();
    if (g.CWLiveTypePtr == this) g.CWLiveTypePtr = nullptr;
}

void TCWLiveType::EvSetFocus() {
    if (g.cur_mode != CW) frame.EvKeyDown(kKeyC, 1, 0);  // the panel switches to CW
}

void TCWLiveType::EvKillFocus() {
    g.cw_win_x = pos().x();
    g.cw_win_y = pos().y();
}

void TCWLiveType::EvTimer(unsigned id) {
    if (id != kCursorTimer) return;
    blink = (blink + 1) % 4;
    // Half a second on, half a second off.
    if (blink == 1)
        drawLower(lowerLine(text, "_"));
    else if (blink == 0)
        drawLower(lowerLine(text, "  "));
}

void TCWLiveType::EvKeyDown(unsigned key, bool shift) {
    blink = 0;
    const TypingResult r = typeKey(text, g.send_mode, key, shift);
    if (r.focusPanel) {
        frame.activateWindow();
        frame.raise();
        if (QWidget* panel = frame.centralWidget())
            panel->setFocus(Qt::OtherFocusReason);
        else
            frame.setFocus(Qt::OtherFocusReason);
        return;
    }
    if (r.captionChanged) setWindowTitle(QString::fromLatin1(liveTypeCaption(g.send_mode)));
    if (r.repaint) Paint();
    if (r.lower == TypingResult::Lower::WithCursor) drawLower(lowerLine(text, "_"));
    if (r.lower == TypingResult::Lower::Erased) drawLower(lowerLine(text, "_     "));
    for (const int value : r.handover) handOver(value);
}

void TCWLiveType::Paint() {
    lower = lowerLine(text, "_");
    update();
}

void TCWLiveType::drawLower(std::string line) {
    lower = std::move(line);
    update();
}

// Synchronous, so that the characters reach the sender in typing order.
void TCWLiveType::handOver(int value) {
    g.morse_char = value;
    frame.command(cmd::MorseChar);
}

void TCWLiveType::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), tbr);
    p.setFont(tfont);
    p.setPen(Black);
    textOut(p, 10, 10, QStringLiteral("Esc = abort transmission"));
    textOut(p, 140, 10, QStringLiteral("Tab = return to ZT640R"));
    textOut(p, 10, 25, QStringLiteral("Page Down = clear text"));
    textOut(p, 140, 25, QStringLiteral("F1/F2/F3 = char/word/line mode"));
    p.setPen(LtBlue);
    textOut(p, 10, 50, latin1(text.line1, sizeof text.line1));
    textOut(p, 10, 70, latin1(lower));
    if (init_cwlivetype == 0) {
        init_cwlivetype = 1;
        cursorTimer.start();
    }
}

void TCWLiveType::keyPressEvent(QKeyEvent* event) {
    if (systemKey(static_cast<Qt::Key>(event->key()), event->modifiers())) return;
    const unsigned vk = virtualKey(static_cast<Qt::Key>(event->key()), event->modifiers(), event->text());
    if (vk == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    EvKeyDown(vk, event->modifiers().testFlag(Qt::ShiftModifier));
}

void TCWLiveType::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    EvSetFocus();
}

void TCWLiveType::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    EvKillFocus();
}

void TCWLiveType::closeEvent(QCloseEvent* event) {
    EvKillFocus();
    QWidget::closeEvent(event);
}

// The menu commands

void DFrame::CmCWBufDsp() {
    endFrequencyEntry(*this);
    for (int i = 0; i < kCwBuffers; ++i) {
        const std::string line =
            std::to_string(i + 1) + ". " + std::string(cw_buf[i], strnlen(cw_buf[i], sizeof cw_buf[i]));
        char* out = g.tbuf[i];
        std::memset(out, 0, sizeof g.tbuf[i]);
        std::memcpy(out, line.data(), std::min(line.size(), sizeof g.tbuf[i] - 1));
    }
    if (g.CWBufPtr) {
        g.CWBufPtr->update();
        return;
    }
    g.CWBufPtr = new TCWBuf(*this, g);
    showOwnedBy(*g.CWBufPtr, *this, g.cwbuf_win_x, g.cwbuf_win_y);
}

void DFrame::CmCWLiveType() {
    if (mode != CW) EvKeyDown(kKeyC, 1, 0);  // the panel's own key selects CW
    g.cur_mode = CW;
    if (TCWLiveType* w = g.CWLiveTypePtr) {
        w->activateWindow();
        w->setFocus(Qt::OtherFocusReason);
        w->Paint();
        return;
    }
    SaveHist();
    auto* w = new TCWLiveType(*this, g);
    g.CWLiveTypePtr = w;
    showOwnedBy(*w, *this, g.cw_win_x, g.cw_win_y);
    w->activateWindow();
    w->setFocus(Qt::OtherFocusReason);
}
