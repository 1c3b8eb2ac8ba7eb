#include "accessibility/window_parts.h"

#include <QCursor>
#include <cmath>
#include <cstring>

#include "windows/band_sweep_window.h"
#include "windows/cw_windows.h"
#include "windows/rules/band_sweep_plot.h"
#include "windows/smith_chart.h"

namespace {
QRect box(int left, int top, int right, int bottom) {
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

std::vector<WindowPart> sweepParts(const TBandSweep& w, const AppGlobals& g) {
    std::vector<WindowPart> parts;
    parts.push_back({QStringLiteral("Sweep"), QStringLiteral("SWEEP"), true,
                     box(kBtnLeft, kBtnTop, kBtnRight, kBtnBottom)});
    parts.push_back({QStringLiteral("Resolution"), QStringLiteral("%1 Hz").arg(w.measured().res), false,
                     box(kGridLeft + 20, kGridTop - 18, kGridLeft + 150, kGridTop - 4)});
    const ZoomView& v = w.zoomView();
    const auto labels = frequencyLabels(v.fcenter, v.fspan, g.trans_on_off, g.trans_offset);
    parts.push_back({QStringLiteral("Shown"),
                     QStringLiteral("%1 to %2 kHz")
                         .arg(QString::fromStdString(labels.front().text).trimmed(),
                              QString::fromStdString(labels.back().text).trimmed()),
                     false, box(kGridLeft - 22, kGridBottom + 2, kGridRight + 20, kGridBottom + 16)});
    // The frequency under the pointer, as the read-out over the grid shows it.
    QString readout;
    const QPoint at = w.mapFromGlobal(QCursor::pos());
    if (at.x() >= kGridLeft && at.x() < kGridRight && at.y() >= kGridTop && at.y() < kGridBottom) {
        const Readout r = pointerReadout(pointerFrequency(at.x(), v.fcenter, v.fspan, w.measured().res),
                                         g.trans_on_off, g.trans_offset);
        readout = QString::fromStdString(r.value.text).trimmed() + QStringLiteral(" kHz");
    }
    parts.push_back({QStringLiteral("Read-out"), readout, false,
                     box(kReadoutClearX, kReadoutY, kReadoutUnitX + 24, kReadoutY + 14)});
    parts.push_back({QStringLiteral("Sweep state"),
                     g.band_sweep == sweep::Finished
                         ? QStringLiteral("finished: s sweeps again, arrows zoom and scroll")
                         : QStringLiteral("sweeping: Esc stops"),
                     false, box(kGridLeft - 22, kGridBottom + 18, kGridRight, kGridBottom + 32)});
    return parts;
}

std::vector<WindowPart> smithParts(const TSmithChart& w, const AppGlobals& g) {
    const int b = w.band_idx;
    return {
        {QStringLiteral("Antenna"), g.ai_ant == 2 ? QStringLiteral("B") : QStringLiteral("A"), false,
         box(2, 0, 90, 14)},
        {QStringLiteral("Band"), QString::fromLatin1(w.band_str[b]), false,
         box(260, 60 + 19 * b, 360, 74 + 19 * b)},
        {QStringLiteral("Impedance"), smithSummary(g.ant_imp, g.ai_ant, w.lower_lim[b], w.upper_lim[b]),
         false, box(24, 18, 264, 258)},
    };
}

std::vector<WindowPart> cwBufferParts(const AppGlobals& g) {
    std::vector<WindowPart> parts;
    for (int i = 0; i < 9; ++i)
        parts.push_back({QStringLiteral("CW buffer %1").arg(i + 1), shownLine(g.tbuf[i], sizeof g.tbuf[i]),
                         false, box(5, 5 + 14 * i, 300, 19 + 14 * i)});
    return parts;
}

std::vector<WindowPart> liveTypeParts(const TCWLiveType& w) {
    const CwTyping& t = w.typing();
    QString typing = QString::fromLatin1(w.shownLowerLine().c_str()).trimmed();
    if (typing.endsWith(QLatin1Char('_'))) typing.chop(1);  // the cursor
    return {
        {QStringLiteral("Mode"), w.windowTitle(), false, box(10, 10, 300, 24)},
        {QStringLiteral("Sent"), shownLine(t.line1, sizeof t.line1), false, box(10, 50, 300, 64)},
        {QStringLiteral("Typing"), typing.trimmed(), false, box(10, 70, 300, 84)},
    };
}
}  // namespace

QString smithSummary(const ANT_IMP (&table)[kAntImpRecords], int port, i32 lower, i32 upper) {
    int count = 0;
    double best = 0;
    i32 bestAt = 0;
    for (const ANT_IMP& e : table) {
        if (e.port != port) continue;
        if (e.freq < lower || e.freq > upper) {
            if (count > 0) break;  // the measurements of a band lie together, as the trace takes them
            continue;
        }
        const double rho = std::min(std::fabs(static_cast<double>(e.rho)), 0.99);
        const double swr = (1 + rho) / (1 - rho);
        if (count == 0 || swr < best) {
            best = swr;
            bestAt = e.freq;
        }
        ++count;
    }
    if (count == 0) return QStringLiteral("no data");
    return QStringLiteral("%1 %2, lowest SWR %3 at %4 kHz")
        .arg(count)
        .arg(count == 1 ? QStringLiteral("measurement") : QStringLiteral("measurements"))
        .arg(best, 0, 'f', 1)
        .arg(bestAt / 1000.0, 0, 'f', 1);
}

QString shownLine(const char* text, std::size_t size) {
    return QString::fromLatin1(text, static_cast<int>(strnlen(text, size))).trimmed();
}

std::vector<WindowPart> windowParts(const QWidget& window) {
    if (const auto* w = dynamic_cast<const TBandSweep*>(&window)) return sweepParts(*w, w->globals());
    if (const auto* w = dynamic_cast<const TSmithChart*>(&window)) return smithParts(*w, w->globals());
    if (const auto* w = dynamic_cast<const TCWBuf*>(&window)) return cwBufferParts(w->globals());
    if (const auto* w = dynamic_cast<const TCWLiveType*>(&window)) return liveTypeParts(*w);
    return {};
}
