#include "windows/smith_chart.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/rules/qt_key_codes.h"
#include "panel/colours.h"
#include "panel/fonts.h"
#include "panel/surface_painter.h"

namespace {
// Every caption is in one colour, on black when opaque.
void chartText(SurfacePainter& dc, int x, int y, const char* s, const QColor& colour) {
    dc.setTextColor(colour);
    dc.textOut(x, y, QString::fromLatin1(s));
}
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

void TSmithChart::Paint(QImage& image) {
    using namespace smith;
    constexpr int cx = kCentreX, cy = kCentreY;
    constexpr int R = static_cast<int>(kRadius);
    SurfacePainter dc(image);
    dc.selectFont(tfont);
    dc.setBkColor(Black);

    dc.fillRect(0, 0, width(), height(), tbr);

    dc.selectPen(tpnG);
    for (const Circle& c : kCircles) dc.polyline(circlePath(c.centreX, c.radius));
    dc.selectPen(tpnY);
    dc.moveTo({cx - R, cy});
    dc.lineTo({cx + R, cy});

    // The trace of the port's measurements in the band, from its lowest frequency up.
    dc.selectPen(tpnR);
    dc.setTransparent(true);
    const std::vector<QPoint> trace =
        tracePoints(g.ant_imp, g.ai_ant, lower_lim[band_idx], upper_lim[band_idx]);
    for (std::size_t i = 0; i < trace.size(); ++i) {
        if (i == 0) {
            dc.moveTo(trace[0]);
            const QPoint low = lowCaption(trace[0]);
            chartText(dc, low.x(), low.y(), "Low", LtRed);
        }
        dc.lineTo(trace[i]);
        for (const QPoint& q : crossPath(trace[i])) dc.lineTo(q);
    }
    if (trace.empty()) {
        chartText(dc, cx - 66, static_cast<int>(cy - 0.5 * kRadius), "N O    D A T A", LtRed);
    } else if (trace.size() > 1) {
        const QPoint high = highCaption(trace.front(), trace.back());
        chartText(dc, high.x(), high.y(), "High", LtRed);
    }

    chartText(dc, 2, cy - R - 15, g.ai_ant == 2 ? "Antenna: B" : "Antenna: A", LtYellow);
    chartText(dc, cx - 42, cy - R - 15, "I n d u c t a n c e", LtYellow);
    chartText(dc, cx - 45, cy + R, "C a p a c i t a n c e", LtYellow);
    chartText(dc, cx - R - 10, cy - 6, "0", LtYellow);
    chartText(dc, cx + R + 4, cy - 8, "o", LtYellow);  // two rings side by side: infinity
    chartText(dc, cx + R + 9, cy - 8, "o", LtYellow);
    for (const int x : {cx - R / 2, cx, cx + R / 2}) chartText(dc, x, cy - 6, "|", LtYellow);
    chartText(dc, cx - R / 2 - 14, cy + 4, "17 + 0 j", LtYellow);
    chartText(dc, cx - 14, cy + 4, "50 + 0 j", LtYellow);
    chartText(dc, cx + R / 2 - 19, cy + 4, "150 + 0 j", LtYellow);

    dc.setTransparent(false);
    chartText(dc, cx + R - 5, 10, "Display Band Data", LtCyan);
    chartText(dc, cx + R - 5, 25, "(Enter 1 - 9 or use", LtCyan);
    chartText(dc, cx + R - 5, 40, "up/down arrows)", LtCyan);
    for (int i = 0; i < kBandCount; ++i)
        chartText(dc, cx + R + 21, 60 + 19 * i, band_str[i], i == band_idx ? LtRed : White);
}

void TSmithChart::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    QImage image(size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    Paint(image);
    QPainter(this).drawImage(QPoint(0, 0), image);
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
