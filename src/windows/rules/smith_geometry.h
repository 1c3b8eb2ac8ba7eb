#pragma once
// Where the Smith chart window puts things: the chart's circles and real axis, the trace of
// one port's measurements in one band with its end labels, and the band list with its keys.
// Client-area pixels, origin top left.
#include <QPoint>
#include <vector>

#include "core/rules/radio_types.h"

namespace smith {

constexpr double kRadius = 120.0;
constexpr int kCentreX = static_cast<int>(kRadius + 24);  // 144
constexpr int kCentreY = static_cast<int>(kRadius + 18);  // 138
constexpr double kDegree = 0.0174532925;

constexpr int kBandCount = 9;
// Neighbouring bands overlap by 30 kHz, so a measurement near an inner edge shows in both.
constexpr i32 kLowerLimit[kBandCount] = {1570000,  2970000,  5970000,  8970000, 11970000,
                                         14970000, 17970000, 20970000, 23970000};
constexpr i32 kUpperLimit[kBandCount] = {2999999,  5999999,  8999999,  11999999, 14999999,
                                         17999999, 20999999, 23999999, 30000000};
constexpr int kBandCaptionKHz[kBandCount] = {1600, 3000, 6000, 9000, 12000, 15000, 18000, 21000, 24000};

// The band a new window opens on for a frequency in Hz.
int bandForFrequency(i32 hz);

// The band after a key in the window (virtual-key code): Up and Down step round the list,
// "1" to "9" choose. -1 for any other key.
int bandAfterKey(int band, unsigned key);

// Magnitude and angle of a reflection coefficient to its pixel.
QPoint chartPoint(double rho, double phase);

// A circle through (cx + R, cy) with its centre on the real axis: the start point, then one
// point per degree from 0 to 360, each joined to the one before.
std::vector<QPoint> circlePath(double centreX, double radius);

// The outer circle and the constant-resistance circles of 50/3, 50 and 150 ohms.
struct Circle {
    double centreX, radius;
};
inline constexpr Circle kCircles[] = {{kCentreX, kRadius},
                                      {kCentreX + 0.25 * kRadius, 0.75 * kRadius},
                                      {kCentreX + 0.5 * kRadius, 0.5 * kRadius},
                                      {kCentreX + 0.75 * kRadius, 0.25 * kRadius}};

// The points of the trace, in table order: the entries of `port` within [lower, upper]. The
// first entry of the port above the band after a plotted one ends it: the table is sorted.
std::vector<QPoint> tracePoints(const ANT_IMP (&table)[kAntImpRecords], int port, i32 lower, i32 upper);

// The small cross drawn at each plotted point, as the path the pen follows from it.
std::vector<QPoint> crossPath(QPoint at);

// Where the "Low" caption of the first point goes, and "High" of the last: to the right of a
// trace that starts left of the centre, else to its left.
QPoint lowCaption(QPoint first);
QPoint highCaption(QPoint first, QPoint last);

}  // namespace smith
