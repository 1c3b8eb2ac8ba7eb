#include "windows/rules/band_sweep_rules.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "core/window_globals.h"
#include "panel/rules/frequency_steps.h"

namespace {
constexpr std::array<i32, 5> kSpans = {25000, 50000, 100000, 200000, 500000};
constexpr std::array<int, 5> kResolutions = {100, 200, 500, 1000, 2000};
constexpr std::array<int, 5> kFilters = {9, 8, 7, 6, 4};

std::array<int*, 5> spanButtons(TSweepStruct& r) {
    return {&r.span1, &r.span2, &r.span3, &r.span4, &r.span5};
}
std::array<int*, 5> resButtons(TSweepStruct& r) {
    return {&r.res1, &r.res2, &r.res3, &r.res4, &r.res5};
}
std::array<int*, 4> typeButtons(TSweepStruct& r) {
    return {&r.sweep1, &r.sweep2, &r.sweep3, &r.sweep4};
}

// The index of the first checked button, or -1.
template <std::size_t N>
int firstChecked(const std::array<int*, N>& buttons) {
    for (std::size_t i = 0; i < N; ++i)
        if (*buttons[i] == 1) return static_cast<int>(i);
    return -1;
}
}  // namespace

int sweepSteps(i32 span, int res) {
    if (res <= 0 || span <= 0) return 0;
    return std::min(span / res, kSweepPoints - 1);
}

double sweepStart(i32 centre, i32 span) {
    return static_cast<double>(centre - span / 2);
}

bool centreAccepted(long long hz) {
    return hz >= kSweepLowestCentre && hz <= kSweepHighestCentre;
}

TSweepStruct sweepRecord(i32 centre, const SweepSettings& s, int trans_on_off, i32 trans_offset) {
    TSweepStruct r{};
    double khz = centre / 1000.0;
    if (trans_on_off == 1) khz += trans_offset / 1000.0;
    char text[64];
    std::snprintf(text, sizeof text, "%9.3f", khz);
    std::memcpy(r.cfreq, text, std::min(std::strlen(text), sizeof r.cfreq - 1));
    const auto spans = spanButtons(r);
    const auto resolutions = resButtons(r);
    const auto types = typeButtons(r);
    for (std::size_t i = 0; i < kSpans.size(); ++i) *spans[i] = s.span == kSpans[i] ? 1 : 0;
    for (std::size_t i = 0; i < kResolutions.size(); ++i) *resolutions[i] = s.res == kResolutions[i] ? 1 : 0;
    for (std::size_t i = 0; i < types.size(); ++i) *types[i] = s.type == static_cast<int>(i) + 1 ? 1 : 0;
    return r;
}

long long typedCentre(const TSweepStruct& record, int trans_on_off, i32 trans_offset) {
    const long long hz =
        kilohertzToHertz(std::string_view(record.cfreq, strnlen(record.cfreq, sizeof record.cfreq)));
    return trans_on_off == 1 ? hz - trans_offset : hz;
}

SweepSettings chosenSettings(const TSweepStruct& record, const SweepSettings& current) {
    TSweepStruct r = record;
    SweepSettings s = current;
    if (const int i = firstChecked(spanButtons(r)); i >= 0) s.span = kSpans[static_cast<std::size_t>(i)];
    if (const int i = firstChecked(resButtons(r)); i >= 0) s.res = kResolutions[static_cast<std::size_t>(i)];
    if (const int i = firstChecked(typeButtons(r)); i >= 0) s.type = i + 1;
    return s;
}

std::optional<int> sweepFilter(int res) {
    for (std::size_t i = 0; i < kResolutions.size(); ++i)
        if (kResolutions[i] == res) return kFilters[i];
    return std::nullopt;
}

bool waitElapsed(const TimeOfDay& start, const TimeOfDay& now, int hundredths) {
    return waitRemaining(start, now, hundredths) == 0;
}

int waitRemaining(const TimeOfDay& start, const TimeOfDay& now, int hundredths) {
    const int measure = now.hundredths + (now.second != start.second ? 100 : 0);
    return std::max(0, start.hundredths + hundredths - measure);
}

int storedPoints(const int* levels, int size) {
    return static_cast<int>(std::count_if(levels, levels + size, [](int v) { return v != -1; }));
}
