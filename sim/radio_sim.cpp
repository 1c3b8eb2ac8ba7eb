#include "sim/radio_sim.h"

#include <algorithm>
#include <cmath>

#include "radio/radio_description.h"
#include "sim/tuning_word.h"

using namespace zt640sim;

namespace {

constexpr std::uint8_t kAck = 255;
constexpr std::uint8_t kRefused = 254;

// Telemetry slots: the temperature and a set fault come round now and then, the squelch state
// is repeated so that a panel that samples the stream still sees it.
constexpr unsigned kTemperatureEvery = 50;
constexpr unsigned kFaultEvery = 10;
constexpr unsigned kSquelchEvery = 8;

constexpr double kAmbientC = 25.0;
constexpr double kHeatPerWattC = 0.45;  // heat-sink rise at full carrier, per watt
constexpr double kHeatUpMs = 90000.0;   // time constants
constexpr double kCoolDownMs = 180000.0;

constexpr double kCarrierToleranceHz = 300.0;  // calibration needs a carrier this close

int signedByte(int v) {
    return static_cast<std::int8_t>(static_cast<std::uint8_t>(v));
}

}  // namespace

bool RadioSim::knownLetter(char letter) {
    return radioLetter(letter) != nullptr;
}

RadioSim::RadioSim(SimOptions options) : options_(std::move(options)), rng_(options_.seed) {
    values_.fill(0);
    // Power-up setting: USB, 2.4 kHz filter, 100 W, squelch open, mid microphone gain and
    // keyer speed, simplex.
    values_['M'] = kRadioUsb;
    values_['B'] = kSsbNormalFilter;
    values_['W'] = kHighestPowerW;
    values_['L'] = 127;
    values_['m'] = 128;
    values_['S'] = 128;
    values_['F'] = 1;
    if (options_.autostart) {
        streaming_ = true;
        nextByteAt_ = kTelemetryPeriodMs;
    }
}

int RadioSim::value(char letter) const {
    const auto i = static_cast<unsigned char>(letter);
    return i < values_.size() ? values_[i] : 0;
}

long RadioSim::listeningHz() const {
    return (split_ && listenB_ ? txHz_ : rxHz_) + ritHz_;
}

// Antenna codes: 1 A for both, 2 B for both, 3 transmit A and receive B, 0 receive A and transmit B.
int RadioSim::receivePort() const {
    return (antennaCode_ == 2 || antennaCode_ == 3) ? 2 : 1;
}
int RadioSim::transmitPort() const {
    return (antennaCode_ == 2 || antennaCode_ == 0) ? 2 : 1;
}

// Constant-tune makes the carrier what is sent; push-to-talk keys it. Released, the radio is
// back on receive whether or not constant-tune is still on.
bool RadioSim::transmitting() const {
    return ptt() || keyingMs_ > 0;
}

ReceiverSetup RadioSim::receiverSetup() const {
    ReceiverSetup rx;
    rx.dialHz = static_cast<double>(listeningHz());
    rx.mode = mode();
    rx.bpf = bpf();
    rx.ifShiftHz = signedByte(value('I')) * kIfShiftStepHz;  // the panel sends the shift as a signed byte
    rx.attenuator = attenuator();
    rx.preamp = preamp();
    return rx;
}

Reflection RadioSim::transmitReflection() const {
    return tuner_.reflection(transmitPort(), static_cast<double>(transmitHz()));
}

void RadioSim::receive(const std::vector<std::uint8_t>& bytes) {
    for (std::uint8_t b : bytes) receive(b);
}

void RadioSim::receive(std::uint8_t byte) {
    if (const auto f = parser_.feed(byte)) onFrame(*f);
}

void RadioSim::onFrame(const ParsedFrame& f) {
    if (frames_.size() >= kMaxFrames) frames_.erase(frames_.begin(), frames_.begin() + kMaxFrames / 4);
    frames_.push_back({f.letter, f.value, f.word, f.frequency});
    if (options_.silent) return;  // the line back to the panel is dead: the frame changes nothing
    // 'd' and 'v' are never answered; the panel does not wait for them.
    const RadioLetter* letter = radioLetter(f.letter);
    const bool answered = letter == nullptr || letter->acknowledged;
    if (letter == nullptr || options_.refuse.find(f.letter) != std::string::npos) {
        if (answered) push(kRefused);
        return;
    }
    if (answered) push(kAck);
    apply(f);
}

void RadioSim::apply(const ParsedFrame& f) {
    if (f.frequency) {
        const long hz = frequencyOfWord(f.word & kWordFrequencyMask);
        if (f.letter == 'r') {
            refHz_ = hz;
            return;
        }
        antennaCode_ = static_cast<int>(f.word >> 30);
        if (f.letter == 'R') {
            rxHz_ = hz;
            // A sweep reads the level of the new frequency right after the acknowledgement.
            if (streaming_ && !transmitting()) {
                levelDue_ = true;
                nextByteAt_ = std::min(nextByteAt_, now_ + kRetuneLevelMs);
            }
        } else {
            txHz_ = hz;
        }
        return;
    }
    values_[static_cast<unsigned char>(f.letter)] = f.value;
    switch (f.letter) {
        case 'd':
            if (f.value == 0 && !streaming_) {
                streaming_ = true;
                nextByteAt_ = now_ + kTelemetryPeriodMs;
            }
            break;
        case 'F':  // 1 simplex, 4 split, 2 listen on A, 3 listen on B
            if (f.value == 1) split_ = false;
            if (f.value == 4) split_ = true;
            listenB_ = f.value == 3;
            break;
        case 'J':
            ritHz_ = signedByte(f.value) * 100;
            break;
        case 'j':
            ritHz_ = signedByte(f.value) * 10;
            break;
        case 'v':
            applyKeying(f.value);
            break;
        case 'b':
            if (f.value == 0) push(identificationBlock(identification_));
            if (f.value == 1) push(impedanceBlock(impedances_.records()));
            if (f.value == 8) calEndsAt_ = now_ + kCalibrationMs;
            break;
        case 'U':
            if (f.value == 2) tuneEndsAt_ = now_ + kTuningCycleMs;
            if (f.value == 3 || f.value == 4) {
                const int port = f.value - 2;
                impedances_.clearPort(port);
                tuner_.clear(port);
            }
            break;
        default:
            break;
    }
}

// CW keying: 0 dot, 1 dash, 2 end of character, 3 word space, 4 stop; 5/6 constant-tune off/on.
void RadioSim::applyKeying(int code) {
    const int wpm = 5 + value('S') * 75 / 255;
    const int unitMs = 1200 / wpm;
    static const int units[] = {2, 4, 2, 4};
    if (code >= 0 && code <= 3) keyingMs_ += units[code] * unitMs;
    if (code == 4) keyingMs_ = 0;
    if (code == 5) constantTune_ = false;
    if (code == 6) constantTune_ = true;
}

int RadioSim::popOutput() {
    if (out_.empty()) return -1;
    const int b = out_.front();
    out_.pop_front();
    return b;
}

std::vector<std::uint8_t> RadioSim::drainOutput() {
    std::vector<std::uint8_t> bytes(out_.begin(), out_.end());
    out_.clear();
    return bytes;
}

void RadioSim::setSilent(bool silent) {
    options_.silent = silent;
    if (silent) out_.clear();
}

void RadioSim::advance(int ms) {
    for (int i = 0; i < ms; ++i) tick();
}

void RadioSim::tick() {
    ++now_;
    const double target = kAmbientC + (transmitting() ? kHeatPerWattC * power() : 0.0);
    heatC_ += (target - heatC_) / (transmitting() ? kHeatUpMs : kCoolDownMs);
    if (keyingMs_ > 0) --keyingMs_;
    if (tuneEndsAt_ >= 0 && now_ >= tuneEndsAt_) finishTuning();
    if (calEndsAt_ >= 0 && now_ >= calEndsAt_) finishCalibration();
    // The radio is busy while it calibrates and streams nothing until the verdict.
    if (streaming_ && !calibrating() && now_ >= nextByteAt_) {
        nextByteAt_ = now_ + kTelemetryPeriodMs;
        if (!options_.silent && out_.size() < kMaxBacklog) emitTelemetry();
    }
}

void RadioSim::finishCalibration() {
    calEndsAt_ = -1;
    nextByteAt_ = now_ + kTelemetryPeriodMs;
    if (!options_.silent)
        push(band_.carrierNear(static_cast<double>(refHz_), kCarrierToleranceHz) ? kAck : kRefused);
}

// The tuner matches the transmit port at the transmit frequency and keeps the measurement.
void RadioSim::finishTuning() {
    tuneEndsAt_ = -1;
    const double hz = static_cast<double>(transmitHz());
    tuner_.tune(transmitPort(), hz);
    impedances_.measure(transmitPort(), hz);
}

double RadioSim::fluctuation(double spanDb) {
    const double unit = static_cast<double>(rng_()) / 4294967296.0;  // [0, 1)
    return (unit * 2.0 - 1.0) * spanDb;
}

int RadioSim::levelReading() {
    return levelByte(band_.levelDbm(receiverSetup()) + fluctuation(1.5));
}

// Open while the signal is stronger than the threshold, with 2 dB of hysteresis on closing.
int RadioSim::squelchDecision(int level) const {
    const int threshold = squelchLevel();
    if (squelchOpen_ == 1) return level < threshold + 2 ? 1 : 0;
    return level < threshold ? 1 : 0;
}

int RadioSim::temperatureByte() const {
    const int step = static_cast<int>((heatC_ - 17.5) / 2.5);
    return 220 + std::clamp(step, 0, 29);
}

void RadioSim::emitTelemetry() {
    if (options_.garbage) {
        push(static_cast<int>(rng_() & 0xFF));
        return;
    }
    const unsigned slot = slot_++;
    if (transmitting()) {
        levelDue_ = false;
        squelchOpen_ = -1;  // reported afresh after the transmission
        emitTransmitReading(slot);
        return;
    }
    const int level = levelReading();
    if (levelDue_) {
        levelDue_ = false;
        pushLevel(level);
        return;
    }
    const int open = squelchDecision(level);
    if (open != squelchOpen_) {
        squelchOpen_ = open;
        push(open ? 128 : 129);
    } else if (slot % kTemperatureEvery == kTemperatureEvery / 2) {
        push(temperatureByte());
    } else if (options_.fault != 0 && slot % kFaultEvery == kFaultEvery / 2) {
        push(options_.fault);
    } else if (slot % kSquelchEvery == kSquelchEvery / 2) {
        push(squelchOpen_ ? 128 : 129);
    } else {
        pushLevel(level);
    }
}

// A sweep waits for a level that differs from the one it stored last, so the reading never
// repeats exactly: a repeat moves by one dB, as the noise would a moment later.
void RadioSim::pushLevel(int level) {
    if (level == lastLevel_) level += (level >= 127 || (level > 0 && (rng_() & 1))) ? -1 : 1;
    lastLevel_ = level;
    push(level);
}

// ALC, forward and reflected power in turn: ALC 130 + dB/2 from the microphone gain, forward
// power 140 + percent/2 of the set power (folding back into a bad match), reflected power
// 190 + percent/2 of the forward power from the transmit antenna's match.
void RadioSim::emitTransmitReading(unsigned slot) {
    if (slot % kTemperatureEvery == kTemperatureEvery / 2) {
        push(temperatureByte());
        return;
    }
    if (options_.fault != 0 && slot % kFaultEvery == kFaultEvery / 2) {
        push(options_.fault);
        return;
    }
    const double reflected = reflectedPercent(transmitReflection());
    switch (txPhase_++ % 3) {
        case 0: {
            const double alcDb = value('m') * 18.0 / 255.0;
            push(130 + std::clamp(static_cast<int>(std::lround(alcDb / 2)), 0, 9));
            break;
        }
        case 1: {
            double forward = 0.0;
            if (power() > 0) forward = 97.0 + fluctuation(1.0) - std::max(0.0, reflected - 20.0);
            push(140 + std::clamp(static_cast<int>(std::lround(forward / 2)), 0, 49));
            break;
        }
        default:
            push(190 + std::clamp(static_cast<int>(std::lround(reflected / 2)), 0, 24));
            break;
    }
}
