#include "windows/rules/smith_geometry.h"

#include <cmath>

namespace smith {

namespace {
constexpr unsigned kUp = 38, kDown = 40, kKey1 = 49, kKey9 = 57;

// The caption sits 10 pixels right of a point, or 30 left, and 7 above.
int captionOffset(QPoint first) {
    return first.x() < kCentreX ? 10 : -30;
}
}  // namespace

int bandForFrequency(i32 hz) {
    int band = 0;
    while (band < kBandCount - 1 && hz >= (band + 1) * 3000000) ++band;
    return band;
}

int bandAfterKey(int band, unsigned key) {
    if (key == kUp) return band == 0 ? kBandCount - 1 : band - 1;
    if (key == kDown) return band == kBandCount - 1 ? 0 : band + 1;
    if (key >= kKey1 && key <= kKey9) return static_cast<int>(key - kKey1);
    return -1;
}

QPoint chartPoint(double rho, double phase) {
    return {static_cast<int>(kCentreX + rho * kRadius * std::cos(phase)),
            static_cast<int>(kCentreY - rho * kRadius * std::sin(phase))};
}

std::vector<QPoint> circlePath(double centreX, double radius) {
    std::vector<QPoint> path{{static_cast<int>(kCentreX + kRadius), kCentreY}};
    for (int deg = 0; deg <= 360; ++deg) {
        const double a = deg * kDegree;
        path.push_back({static_cast<int>(centreX + radius * std::cos(a)),
                        static_cast<int>(kCentreY - radius * std::sin(a))});
    }
    return path;
}

std::vector<QPoint> tracePoints(const ANT_IMP (&table)[kAntImpRecords], int port, i32 lower, i32 upper) {
    std::vector<QPoint> points;
    for (const ANT_IMP& e : table) {
        if (e.port != port) continue;
        if (e.freq < lower || e.freq > upper) {
            if (!points.empty()) break;
            continue;
        }
        points.push_back(chartPoint(e.rho, e.phase));
    }
    return points;
}

std::vector<QPoint> crossPath(QPoint at) {
    const int x = at.x(), y = at.y();
    return {{x - 2, y - 2}, {x + 2, y + 2}, {x, y}, {x - 2, y + 2}, {x + 2, y - 2}, {x, y}};
}

QPoint lowCaption(QPoint first) {
    return {first.x() + captionOffset(first), first.y() - 7};
}

QPoint highCaption(QPoint first, QPoint last) {
    return {last.x() + captionOffset(first), last.y() - 7};
}

}  // namespace smith
