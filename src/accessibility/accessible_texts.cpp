#include "accessibility/accessible_texts.h"

#include <algorithm>
#include <cmath>

#include "functions/rules/meter_scales.h"
#include "functions/rules/rit_scale.h"
#include "panel/rules/agc.h"
#include "panel/rules/frequency_steps.h"
#include "panel/slide_bar_params.h"

QString digitName(int digit) {
    static const char* const kNames[] = {"1 Hz", "10 Hz", "100 Hz", "1 kHz", "10 kHz", "100 kHz", "1 MHz"};
    if (digit >= 1 && digit <= 7) return QString::fromLatin1(kNames[digit - 1]);
    return QStringLiteral("10 MHz");
}

QString frequencyReading(long long hz, int digit) {
    QString text = QString::fromStdString(frequencyText(hz)).trimmed() + QStringLiteral(" kHz");
    if (digit > 0) text += QStringLiteral(", digit ") + digitName(digit);
    return text;
}

int digitPosition(const QString& reading, int digit) {
    // The number ends at its first blank; its digits count from the right, past the separators.
    int end = static_cast<int>(reading.indexOf(QLatin1Char(' ')));
    if (end < 0) end = static_cast<int>(reading.size());
    int seen = 0;
    for (int i = end - 1; i >= 0; --i) {
        if (!reading[i].isDigit()) continue;
        if (++seen == digit) return i;
    }
    return -1;
}

QString sMeterReading(int dbm) {
    dbm = clampDbm(dbm);
    constexpr int kS9 = -76;
    if (dbm > kS9) return QStringLiteral("S9+%1 dB").arg(dbm - kS9);
    // S0 at -121 dBm; below it the meter rests at S0.
    const int units = dbm <= -121 ? 0 : (dbm + 121) / 5;
    return QStringLiteral("S%1").arg(units);
}

QString voltsReading(int dbm) {
    // 0.1 microvolts at -127.25 dBm, 20 dB to the decade.
    const double microvolts = 0.1 * std::pow(10.0, (clampDbm(dbm) + 127.25) / 20.0);
    if (microvolts >= 1000.0) return QStringLiteral("%1 millivolts").arg(microvolts / 1000.0, 0, 'f', 1);
    return QStringLiteral("%1 microvolts").arg(microvolts, 0, 'f', microvolts < 1.0 ? 2 : 1);
}

QString receiveMeterReading(int meter_rx, int dbm) {
    switch (meter_rx) {
        case rx_meter::SUnits:
            return sMeterReading(dbm);
        case rx_meter::Volts:
            return voltsReading(dbm);
        case rx_meter::Dbm:
            return QStringLiteral("%1 dBm").arg(clampDbm(dbm));
        default:
            return QString();
    }
}

QString alcReading(int alc) {
    return QStringLiteral("ALC %1 dB").arg(clampAlc(alc));
}

int forwardWatts(int fwd_pwr, int pwr_out) {
    return static_cast<int>(clampFwdPwr(fwd_pwr) * 1.0 / 100 * pwr_out);
}

QString forwardPowerReading(int fwd_pwr, int pwr_out) {
    return QStringLiteral("forward %1 W").arg(forwardWatts(fwd_pwr, pwr_out));
}

QString reflectedPowerReading(int ref_pwr, int fwd_pwr, int pwr_out) {
    const double watts = clampRefPwr(ref_pwr) / 100.0 * forwardWatts(fwd_pwr, pwr_out);
    return QStringLiteral("reflected %1 W").arg(watts, 0, 'f', 1);
}

QString swrReading(float vswr) {
    // Below 5 W forward the panel takes no reading (0).
    if (vswr < 1.0f) return QStringLiteral("SWR no reading");
    return QStringLiteral("SWR %1").arg(static_cast<double>(clampVswr(vswr)), 0, 'f', 1);
}

QString transmitLeftReading(int meter_tx, const MeterState& m, int pwr_out) {
    if (meter_tx & tx_meter::Alc) return alcReading(m.alc);
    if (meter_tx & tx_meter::FwdPower) return forwardPowerReading(m.fwd_pwr, pwr_out);
    return QString();
}

QString transmitRightReading(int meter_tx, const MeterState& m, int pwr_out) {
    if (meter_tx & tx_meter::RefPower) return reflectedPowerReading(m.ref_pwr, m.fwd_pwr, pwr_out);
    if (meter_tx & tx_meter::Swr) return swrReading(m.vswr);
    return QString();
}

QString statusReading(int fault, int squelch_busy, int vswr_warning) {
    if (const char* t = faultText(fault)) return QString::fromLatin1(t).trimmed();
    if (vswr_warning > 0) return QStringLiteral("VSWR");
    if (squelch_busy == 1) return QStringLiteral("Squelch Busy");
    return QString();
}

QString fieldReading(const DispValue& v, int fromX, int toX) {
    QString text;
    for (const TextRun& r : v.runs) {
        if (r.x < fromX || r.x >= toX || r.text.trimmed().isEmpty()) continue;
        if (!text.isEmpty()) text += QLatin1Char(' ');
        text += r.text.simplified();
    }
    return text;
}

namespace {
int shareOfTravel(const SlideBarParam& p, int stored) {
    return static_cast<int>(std::lround((knobLeft(p, stored) - kKnobMin) * 100.0 / (kKnobMax - kKnobMin)));
}

QString endLabels(const SlideBarParam& p) {
    if (p.labels.empty()) return QString();
    return QStringLiteral(", %1 to %2")
        .arg(QString::fromLatin1(p.labels.front().text), QString::fromLatin1(p.labels.back().text));
}
}  // namespace

QString barReading(int id, const RadioState& s) {
    const SlideBarParam* p = slideBarParam(id);
    if (!p) return QString();
    switch (id) {
        case 2:
        case 3:
        case 4:
        case 12:
        case 22:
        case 32:
            return fieldReading(dispValue(id, s, false, false));
        case 28:
            return QStringLiteral("%1 dBm").arg(s.squelch_level == 0 ? 0 : -s.squelch_level);
        case 31:
            return QStringLiteral("%1 dB").arg(std::lround(s.spec_comp / 255.0 * 18));
        default:
            break;
    }
    return QStringLiteral("%1 %").arg(shareOfTravel(*p, s.*barMember(*p, s.mode))) + endLabels(*p);
}

double barNumber(int id, int pos) {
    const SlideBarParam* p = slideBarParam(id);
    if (!p) return 0;
    if (p->rit) return calcRit(pos) / 1000.0;
    const int stored = p->inverted ? p->top - pos : pos;
    switch (id) {
        case 2:
            return (stored - 128) * 10;
        case 3:
            return stored == 0 ? 0 : (stored + 20) * 10;
        case 4:
            return stored;
        case 12:
            return std::round(static_cast<double>(ConvertAGC(stored)) * 1000.0) / 1000.0;
        case 28:
            return stored == 0 ? 0 : -stored;
        case 31:
            return static_cast<double>(std::lround(stored / 255.0 * 18));
        default:
            return shareOfTravel(*p, stored);
    }
}

double barNumberStep(int id) {
    switch (id) {
        case 2:
        case 3:
            return 10;
        case 12:
            return 0.001;
        case 32:
            return 0.01;
        default:
            return 1;
    }
}

QString volumeReading(int volume, int vol_mute) {
    if (vol_mute == 1) return QStringLiteral("muted");
    return QStringLiteral("%1 %").arg(volumeShare(volume));
}

int volumeShare(int volume) {
    return static_cast<int>(std::lround(volume * 100.0 / 255));
}

std::optional<int> nearestPosition(double number, int lo, int hi,
                                   const std::function<double(int)>& numberAt) {
    if (std::isnan(number) || lo > hi) return std::nullopt;
    // The numbers run one way along the travel: beyond either end's is that end (an infinity
    // or a huge number is no distance to compare).
    const double atLo = numberAt(lo), atHi = numberAt(hi);
    if (number <= std::min(atLo, atHi)) return atLo <= atHi ? lo : hi;
    if (number >= std::max(atLo, atHi)) return atLo <= atHi ? hi : lo;
    int best = lo;
    double bestDistance = std::fabs(numberAt(lo) - number);
    for (int pos = lo + 1; pos <= hi; ++pos) {
        const double d = std::fabs(numberAt(pos) - number);
        if (d < bestDistance) {
            best = pos;
            bestDistance = d;
        }
    }
    return best;
}

QString rowReading(const std::vector<QString>& cells) {
    QStringList parts;
    for (const QString& c : cells)
        if (!c.trimmed().isEmpty()) parts << c.simplified();
    return parts.join(QStringLiteral(", "));
}
