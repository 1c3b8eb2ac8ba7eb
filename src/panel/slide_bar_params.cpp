#include "panel/slide_bar_params.h"

#include <algorithm>

#include "functions/rules/rit_scale.h"
#include "panel/colours.h"
#include "radio/rules/setting_values.h"

namespace {
using RS = RadioSetting;
constexpr TitleRole Title = TitleRole::Title;

const std::vector<SlideBarParam>& table() {
    static const std::vector<SlideBarParam> t = {
        {.id = 2,
         .title = {{" IF Shift ", 172, Title}},
         .labels = {{"-1280Hz", 27}, {"1270Hz", 325}},
         .member = &RS::ifshift,
         .letter = 'I',
         .greying = Greying::AmFm,
         .ticks = TickRow::IfShift,
         .sent = Sent::Offset128,
         .follow = {.dispVal = 2}},
        {.id = 3,
         .title = {{" Notch Filter ", 162, Title}},
         .labels = {{"210Hz", 34}, {"2750Hz", 325}},
         .member = &RS::notch,
         .letter = 'n',
         .greying = Greying::AmFm,
         .follow = {.dispVal = 3, .clearsAutoNotch = true}},
        {.id = 4,
         .title = {{" Power Out ", 164, Title}},
         .labels = {{"1W", 37}, {"100W", 328}},
         .member = &RS::pwr_out,
         .letter = 'W',
         .scale = 100,
         .lo = 1,
         .hi = 100,
         .loInAm = 5,
         .follow = {.dispVal = 4, .powerChecks = true}},
        {.id = 5,
         .title = {{" Mic ", 157, TitleRole::OutsideCw},
                   {"/", 179, TitleRole::Separator},
                   {" CW Gain ", 184, TitleRole::InCw}},
         .labels = {{"Low", 35}, {"High", 330}},
         .member = &RS::mic,
         .letter = 'm',
         .cwMember = &RS::cw_gain},
        {.id = 7,
         .title = {{" VOX ", 177, Title}},
         .labels = {{"Low", 35}, {"High", 330}},
         .member = &RS::vox,
         .letter = 'X',
         .voxGate = true},
        {.id = 8,
         .title = {{" AntiVOX ", 169, Title}},
         .labels = {{"Low", 35}, {"High", 330}},
         .member = &RS::antivox,
         .letter = 'Y'},
        {.id = 9,
         .title = {{" VOX Delay ", 163, Title}},
         .labels = {{"Short", 31}, {"Long", 328}},
         .member = &RS::vox_dly,
         .letter = 'y'},
        {.id = 12,
         .title = {{" AGC Speed ", 161, Title}},
         .labels = {{"Slow", 33}, {"Fast", 328}},
         .member = &RS::agc,
         .letter = 'A',
         .greying = Greying::AmFm,
         .scale = 253,
         .inverted = true,
         .top = 255,
         .lo = 2,
         .sent = Sent::Agc,
         .follow = {.dispVal = 12}},
        {.id = 16,
         .title = {{" CW Keyer Speed ", 149, Title}},
         .labels = {{"5", 42}, {"10", 112}, {"40", 260}, {"80wpm", 324}},
         .member = &RS::cw_key_spd,
         .letter = 'S',
         .ticks = TickRow::KeyerSpeed},
        {.id = 17,
         .title = {{" CW Keyer Dynamics ", 141, Title}},
         .labels = {{"Soft", 34}, {"Hard", 326}},
         .member = &RS::cw_key_dyn,
         .letter = 'D'},
        {.id = 18,
         .title = {{" CW Keyer Weight ", 147, Title}},
         .labels = {{"Light", 33}, {"Heavy", 324}},
         .member = &RS::cw_key_wt,
         .letter = 'w'},
        {.id = 19,
         .title = {{" Voice ", 140, TitleRole::OutsideCw},
                   {"/", 173, TitleRole::Separator},
                   {" CW ", 178, TitleRole::InCw},
                   {" Sidetone ", 200, Title}},
         .labels = {{"Min", 35}, {"Max", 329}},
         .member = &RS::spec_mon_sdtn,
         .letter = 's',
         .cwMember = &RS::cw_key_sdtn},
        {.id = 22,
         .title = {{" Tx Eq ", 175, Title}},
         .labels = {{"12dB", 33}, {"Bass", 88}, {"Treble", 270}, {"12dB", 328}},
         .member = &RS::tx_eq,
         .letter = 'E',
         .ticks = TickRow::TxEq,
         .sent = Sent::Offset128,
         .follow = {.dispVal = 22}},
        {.id = 28,
         .title = {{" Squelch Level ", 155, Title}},
         .labels = {{"-127 dBm", 21}, {"0", 337}},
         .member = &RS::squelch_level,
         .letter = 'L',
         .scale = 127,
         .inverted = true,
         .top = 127,
         .hi = 127,
         .follow = {.squelchArrow = true}},
        {.id = 29,
         .title = {{" Noise Reduction Level ", 135, Title}},
         .labels = {{"Min", 35}, {"Max", 329}},
         .member = &RS::nrl,
         .letter = 'o',
         .greying = Greying::NrLevel,
         .stepGuard = StepGuard::NrLevel},
        {.id = 31,
         .title = {{" Compression ", 159, Title}},
         .labels = {{"0 dB", 35}, {"18 dB", 325}},
         .member = &RS::spec_comp,
         .letter = 'H'},
        {.id = 32,
         .title = {{" RIT ", 179, Title}},
         .labels = {{"-9.9kHz", 31}, {"9.9kHz", 326}},
         .member = &RS::rit,
         .letter = 'j',
         .lo = -kRitMax,
         .hi = kRitMax,
         .sent = Sent::Rit,
         .rit = true,
         .follow = {.dispVal = 32, .freqA = true}},
        {.id = 33,
         .title = {{" Digital AGC Action ", 145, Title}},
         .labels = {{"Min", 33}, {"Max", 328}},
         .member = &RS::agc_action,
         .letter = 'g',
         .greying = Greying::AmFm},
        {.id = 34,
         .title = {{" Automatic Notch Depth ", 135, Title}},
         .labels = {{"Min", 35}, {"Max", 329}},
         .member = &RS::auto_notch_depth,
         .letter = 'o',
         .greying = Greying::NotchDepth,
         .stepGuard = StepGuard::NotchDepth},
    };
    return t;
}

int clampFor(const SlideBarParam& p, int v, int mode) {
    return std::clamp(v, mode == AM && p.loInAm != 0 ? p.loInAm : p.lo, p.hi);
}
}  // namespace

const SlideBarParam* slideBarParam(int id) {
    for (const SlideBarParam& p : table())
        if (p.id == id) return &p;
    return nullptr;
}

std::vector<TitleRun> titleRuns(const SlideBarParam& p, int mode) {
    // The meaning that does not apply goes down first, then the separator, then the rest.
    const TitleRole inactive = mode == CW ? TitleRole::OutsideCw : TitleRole::InCw;
    std::vector<TitleRun> runs;
    for (const TitlePart& t : p.title)
        if (t.role == inactive) runs.push_back({QString::fromLatin1(t.text), t.x, false});
    for (const TitlePart& t : p.title)
        if (t.role == TitleRole::Separator) runs.push_back({QString::fromLatin1(t.text), t.x, false});
    for (const TitlePart& t : p.title)
        if (t.role != inactive && t.role != TitleRole::Separator)
            runs.push_back({QString::fromLatin1(t.text), t.x, true});
    return runs;
}

bool barGreyed(const SlideBarParam& p, const RadioSetting& s) {
    const bool amFm = s.mode == AM || s.mode == FM;
    switch (p.greying) {
        case Greying::Never:
            return false;
        case Greying::AmFm:
            return amFm;
        case Greying::NrLevel:
            return amFm || (s.noise_red == 0 && s.auto_notch == 1);
        case Greying::NotchDepth:
            return amFm || s.noise_red == 1 || s.auto_notch == 0;
    }
    return false;
}

TitleStyle titleStyle(bool greyed, int select) {
    if (greyed) return {Gray, LtGray};
    if (select == 2 || select == 3) return {White, LtBlue};
    return plainTitleStyle();
}

TitleStyle plainTitleStyle() {
    return {Black, LtGray};
}

std::vector<int> tickPositions(TickRow row) {
    std::vector<int> xs;
    switch (row) {
        case TickRow::IfShift:
            for (int i = 1; i <= 9; ++i) xs.push_back(static_cast<int>(45 + i * 29.5));
            break;
        case TickRow::KeyerSpeed:
            for (int i = 1; i <= 3; ++i) xs.push_back(static_cast<int>(44 + i * 73.75));
            break;
        case TickRow::TxEq:
            xs = {191, 63, 81, 118, 321, 303, 266};
            break;
        case TickRow::Standard:
            for (int i = 1; i <= 9; ++i) xs.push_back(static_cast<int>(43 + i * 29.5));
            break;
    }
    xs.push_back(44);
    xs.push_back(339);
    return xs;
}

int RadioSetting::*barMember(const SlideBarParam& p, int mode) {
    return mode == CW && p.cwMember ? p.cwMember : p.member;
}

int valueFromMouse(const SlideBarParam& p, int x, int mode) {
    if (p.rit) return calcRit(std::clamp(x, kRitPosMin, kRitPosMax));
    const int v = static_cast<int>(static_cast<double>(x - 45) / kBarTravel * p.scale + 0.9);
    return clampFor(p, p.inverted ? p.top - v : v, mode);
}

int valueAfterStep(const SlideBarParam& p, int stored, int step, int mode) {
    if (p.rit) return calcRit(std::clamp(calcRitPot(stored) + step, kRitPosMin, kRitPosMax));
    return clampFor(p, p.inverted ? stored - step : stored + step, mode);
}

int knobLeft(const SlideBarParam& p, int stored) {
    int left;
    if (p.rit) {
        left = calcRitPot(stored) - kKnobWidth / 2;
    } else {
        const int v = p.inverted ? p.top - stored : stored;
        left = static_cast<int>(static_cast<double>(v) / p.scale * kBarTravel + kBarLeft);
    }
    return std::clamp(left, kKnobMin, kKnobMax);
}

int sentValue(const SlideBarParam& p, int stored, const RadioSetting& s) {
    switch (p.sent) {
        case Sent::Offset128:
            return offset128(stored);
        case Sent::Agc:
            return agcSent(stored, s.noise_red);
        case Sent::Plain:
        case Sent::Rit:
            break;
    }
    return stored;
}

StepAction barAction(const SlideBarParam& p, const RadioSetting& s, bool isStep) {
    if (p.voxGate && s.vox_on_off != 1) return StepAction::StoreOnly;
    if (isStep) {
        if (p.stepGuard == StepGuard::NrLevel && !(s.noise_red != 0 || s.auto_notch != 1))
            return StepAction::Drop;
        if (p.stepGuard == StepGuard::NotchDepth && !(s.noise_red != 1 && s.auto_notch != 0))
            return StepAction::Drop;
    }
    return StepAction::Send;
}

bool tempFaultCleared(int fault, int pwr_out) {
    return fault == 215 && pwr_out <= 10;
}
