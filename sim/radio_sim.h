// The simulated transceiver: a state machine with bytes in, bytes out and time advanced by the
// caller. It answers every exchange the panel has with the radio: acknowledgements and refusals,
// the telemetry stream, sweep levels after each retune, the identification and impedance blocks
// and the calibration verdict.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "sim/antenna_model.h"
#include "sim/band_model.h"
#include "sim/blocks.h"
#include "sim/frame_parser.h"
#include "sim/impedance_store.h"

struct SimOptions {
    bool silent = false;   // the radio hears frames but never answers and streams nothing
    std::string refuse;    // letters answered 254
    bool garbage = false;  // the telemetry stream carries random bytes of every value
    int fault = 0;         // 215..217 reported in the stream now and then; 0 none
    unsigned seed = 1;     // fluctuation of levels and garbage bytes
    // A powered radio streams telemetry on its own; the panel sends 'd' 0 only after it has
    // heard a byte. false: the stream waits for the first 'd' 0.
    bool autostart = true;
};

class RadioSim {
public:
    struct Frame {
        char letter;
        int value;           // the value byte; 0 for a frequency frame
        std::uint32_t word;  // the tuning word as sent, port bits included; 0 for a value frame
        bool frequency;
    };

    static constexpr int kTelemetryPeriodMs = 20;
    static constexpr int kRetuneLevelMs = 5;     // the level of a new frequency follows an 'R' this soon
    static constexpr int kCalibrationMs = 2500;  // 'b' 8 to the verdict
    static constexpr int kTuningCycleMs = 3000;  // 'U' 2 to the end of the tuning cycle
    // The radio stops producing telemetry while this much is still waiting to go out.
    static constexpr std::size_t kMaxBacklog = 256;
    static constexpr std::size_t kMaxFrames = 65536;  // oldest frames are dropped beyond this

    // The 48 letters the radio knows; any other letter is refused.
    static bool knownLetter(char letter);

    explicit RadioSim(SimOptions options = {});

    // Bytes from the panel.
    void receive(std::uint8_t byte);
    void receive(const std::vector<std::uint8_t>& bytes);

    // Bytes to the panel.
    int popOutput();  // next byte, or -1 when none
    bool hasOutput() const { return !out_.empty(); }
    std::vector<std::uint8_t> drainOutput();

    // Time passes, in milliseconds.
    void advance(int ms);

    // Inspection.
    const std::vector<Frame>& frames() const { return frames_; }
    void clearFrames() { frames_.clear(); }
    int value(char letter) const;  // last value byte of a value letter, or its power-up value
    long receiveHz() const { return rxHz_; }
    long transmitHz() const { return split_ ? txHz_ : rxHz_; }
    long referenceHz() const { return refHz_; }
    long listeningHz() const;  // where the receiver is tuned: frequency A or B, plus RIT
    int antennaCode() const { return antennaCode_; }
    int receivePort() const;   // 1 A, 2 B
    int transmitPort() const;  // 1 A, 2 B
    int mode() const { return value('M'); }
    int bpf() const { return value('B'); }
    int power() const { return value('W'); }
    int squelchLevel() const { return value('L'); }
    bool attenuator() const { return value('G') != 0; }
    bool preamp() const { return value('p') != 0; }
    bool ptt() const { return value('x') != 0; }
    bool constantTune() const { return constantTune_; }
    bool split() const { return split_; }
    int rit() const { return ritHz_; }
    bool transmitting() const;
    bool streaming() const { return streaming_; }
    bool calibrating() const { return calEndsAt_ >= 0; }
    bool tuning() const { return tuneEndsAt_ >= 0; }
    double heatSinkC() const { return heatC_; }
    zt640sim::ReceiverSetup receiverSetup() const;
    zt640sim::Reflection transmitReflection() const;
    const zt640sim::BandModel& band() const { return band_; }
    const zt640sim::ImpedanceStore& impedances() const { return impedances_; }
    const SimOptions& options() const { return options_; }

    // Scenario controls.
    void setSilent(bool silent);
    void setRefuse(std::string letters) { options_.refuse = std::move(letters); }
    void setGarbage(bool garbage) { options_.garbage = garbage; }
    void setFault(int fault) { options_.fault = fault; }
    void injectTelemetry(std::uint8_t byte) { out_.push_back(byte); }
    void setIdentification(const zt640sim::Identification& id) { identification_ = id; }
    void setImpedanceRecord(int slot, const zt640sim::ImpedanceRecord& r) { impedances_.set(slot, r); }

private:
    void onFrame(const zt640sim::ParsedFrame& f);
    void apply(const zt640sim::ParsedFrame& f);
    void applyKeying(int code);
    void tick();
    void emitTelemetry();
    void emitTransmitReading(unsigned slot);
    void finishCalibration();
    void finishTuning();
    void push(int byte) { out_.push_back(static_cast<std::uint8_t>(byte)); }
    void push(const std::vector<std::uint8_t>& bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }
    double fluctuation(double spanDb);  // uniform in [-span, +span]
    int levelReading();
    void pushLevel(int level);
    int squelchDecision(int level) const;
    int temperatureByte() const;

    SimOptions options_;
    zt640sim::FrameParser parser_;
    zt640sim::BandModel band_;
    zt640sim::AntennaTuner tuner_;
    zt640sim::ImpedanceStore impedances_;
    zt640sim::Identification identification_;
    std::mt19937 rng_;
    std::deque<std::uint8_t> out_;
    std::vector<Frame> frames_;

    std::array<int, 128> values_{};
    long rxHz_ = 14200000;
    long txHz_ = 14200000;
    long refHz_ = 10000000;
    int antennaCode_ = 1;
    bool split_ = false;
    bool listenB_ = false;
    int ritHz_ = 0;
    bool constantTune_ = false;
    int keyingMs_ = 0;  // CW elements still being sent

    long now_ = 0;
    bool streaming_ = false;
    long nextByteAt_ = 0;
    bool levelDue_ = false;
    unsigned slot_ = 0;
    unsigned txPhase_ = 0;
    int squelchOpen_ = -1;  // -1 until reported
    int lastLevel_ = -1;
    long calEndsAt_ = -1;
    long tuneEndsAt_ = -1;
    double heatC_ = 25.0;
};
