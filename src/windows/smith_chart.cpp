#include "windows/smith_chart.h"
#include "panel/fonts.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/keymap.h"
#include "panel/colours.h"

namespace {
// Lines include their start and exclude their end point, text is anchored at the top left of
// its cell and fills the cell with black when opaque: the pixels come out as the layout says.
class ChartPen {
public:
    ChartPen(QPainter& p, const QFont& font) : p_(p) {
        p_.setRenderHint(QPainter::Antialiasing, false);
        p_.setRenderHint(QPainter::TextAntialiasing, false);
        p_.setFont(font);
    }
    void select(const QPen& pen) { colour_ = pen.color(); }
    void moveTo(QPoint at) { pos_ = at; }
    void lineTo(QPoint to) {
        segment(pos_, to);
        pos_ = to;
    }
    void path(const std::vector<QPoint>& points) {
        if (points.empty()) return;
        moveTo(points.front());
        for (std::size_t i = 1; i < points.size(); ++i) lineTo(points[i]);
    }
    void setOpaque(bool on) { opaque_ = on; }
    void text(int x, int y, const char* s, const QColor& colour) {
        const QString t = QString::fromLatin1(s);
        const QFontMetrics fm = p_.fontMetrics();
        const QRect cell(x, y, fm.horizontalAdvance(t), fm.height());
        if (opaque_) p_.fillRect(cell, Black);
        p_.setPen(colour);
        p_.drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, t);
    }

private:
    void segment(QPoint from, QPoint to) {
        const int x1 = to.x(), y1 = to.y();
        const int dx = std::abs(x1 - from.x()), dy = -std::abs(y1 - from.y());
        const int sx = from.x() < x1 ? 1 : -1, sy = from.y() < y1 ? 1 : -1;
        int err = dx + dy, x = from.x(), y = from.y();
        while (x != x1 || y != y1) {
            p_.fillRect(x, y, 1, 1, colour_);
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y += sy;
            }
        }
    }

    QPainter& p_;
    QColor colour_ = LtGreen;
    QPoint pos_;
    bool opaque_ = true;
};
}  // namespace

TSmithChart::TSmithChart(AppGlobals& globals, QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      g(globals) {
    using namespace smith;
    band_idx = bandForFrequency(g.smith_chart_freq);
    for (int i = 0; i < kBandCount; ++i) {
        std::snprintf(band_str[i], sizeof band_str[i], "%d: %dkHz", i + 1, kBandCaptionKHz[i]);
        lower_lim[i] = kLowerLimit[i];
        upper_lim[i] = kUpperLimit[i];
    }
    tfont = panelFont(8, 3);
    tbr = QBrush(Black);
    tpnY = QPen(LtYellow, 1);
    tpnG = QPen(LtGreen, 1);
    tpnR = QPen(LtRed, 1);

    setWindowTitle(QStringLiteral("ZT640R Smith Chart"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    move(g.smith_win_x, g.smith_win_y);
    resize(360, 300);
}

TSmithChart::~TSmithChart() {
    if (g.SmithChartPtr == this) g.SmithChartPtr = nullptr;
}

void TSmithChart::EvKillFocus() {
    const QPoint at = frameGeometry().topLeft();
    g.smith_win_x = at.x();
    g.smith_win_y = at.y();
}

void TSmithChart::EvKeyDown(unsigned key) {
    const int band = smith::bandAfterKey(band_idx, key);
    if (band < 0) return;
    band_idx = band;
    update();
}

void TSmithChart::Paint(QPainter& p) {
    using namespace smith;
    constexpr int cx = kCentreX, cy = kCentreY;
    constexpr int R = static_cast<int>(kRadius);
    ChartPen dc(p, tfont);

    p.fillRect(QRect(QPoint(0, 0), size()), tbr);

    dc.select(tpnG);
    for (const Circle& c : kCircles) dc.path(circlePath(c.centreX, c.radius));
    dc.select(tpnY);
    dc.moveTo({cx - R, cy});
    dc.lineTo({cx + R, cy});

    // The trace of the port's measurements in the band, from its lowest frequency up.
    dc.select(tpnR);
    dc.setOpaque(false);
    const std::vector<QPoint> trace =
        tracePoints(g.ant_imp, g.ai_ant, lower_lim[band_idx], upper_lim[band_idx]);
    for (std::size_t i = 0; i < trace.size(); ++i) {
        if (i == 0) {
            dc.moveTo(trace[0]);
            const QPoint low = lowCaption(trace[0]);
            dc.text(low.x(), low.y(), "Low", LtRed);
        }
        dc.lineTo(trace[i]);
        for (const QPoint& q : crossPath(trace[i])) dc.lineTo(q);
    }
    if (trace.empty()) {
        dc.text(cx - 66, static_cast<int>(cy - 0.5 * kRadius), "N O    D A T A", LtRed);
    } else if (trace.size() > 1) {
        const QPoint high = highCaption(trace.front(), trace.back());
        dc.text(high.x(), high.y(), "High", LtRed);
    }

    dc.text(2, cy - R - 15, g.ai_ant == 2 ? "Antenna: B" : "Antenna: A", LtYellow);
    dc.text(cx - 42, cy - R - 15, "I n d u c t a n c e", LtYellow);
    dc.text(cx - 45, cy + R, "C a p a c i t a n c e", LtYellow);
    dc.text(cx - R - 10, cy - 6, "0", LtYellow);
    dc.text(cx + R + 4, cy - 8, "o", LtYellow);  // two rings side by side: infinity
    dc.text(cx + R + 9, cy - 8, "o", LtYellow);
    for (const int x : {cx - R / 2, cx, cx + R / 2}) dc.text(x, cy - 6, "|", LtYellow);
    dc.text(cx - R / 2 - 14, cy + 4, "17 + 0 j", LtYellow);
    dc.text(cx - 14, cy + 4, "50 + 0 j", LtYellow);
    dc.text(cx + R / 2 - 19, cy + 4, "150 + 0 j", LtYellow);

    dc.setOpaque(true);
    dc.text(cx + R - 5, 10, "Display Band Data", LtCyan);
    dc.text(cx + R - 5, 25, "(Enter 1 - 9 or use", LtCyan);
    dc.text(cx + R - 5, 40, "up/down arrows)", LtCyan);
    for (int i = 0; i < kBandCount; ++i)
        dc.text(cx + R + 21, 60 + 19 * i, band_str[i], i == band_idx ? LtRed : White);
}

void TSmithChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Paint(p);
}

void TSmithChart::keyPressEvent(QKeyEvent* event) {
    EvKeyDown(virtualKey(static_cast<Qt::Key>(event->key()), event->modifiers(), event->text()));
}

void TSmithChart::focusOutEvent(QFocusEvent* event) {
    EvKillFocus();
    QWidget::focusOutEvent(event);
}

// A window that closes with the focus loses it first.
void TSmithChart::closeEvent(QCloseEvent* event) {
    EvKillFocus();
    event->accept();
}
