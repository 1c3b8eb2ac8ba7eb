#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/serial_device.h"

// A serial line whose far end is a script: every complete frame written is recorded and
// handed to `onFrame`, which may queue the radio's answer at once or after some reads.
class ScriptedSerial : public SerialDevice {
public:
    using Frame = std::vector<std::uint8_t>;
    std::vector<std::uint8_t> written;
    std::vector<Frame> frames;
    std::function<void(ScriptedSerial&, const Frame&)> onFrame = acknowledgeAll();
    std::string device, settings;
    bool opened = false, failOpen = false;
    int discards = 0, clears = 0;

    static std::function<void(ScriptedSerial&, const Frame&)> acknowledgeAll();
    static std::function<void(ScriptedSerial&, const Frame&)> refuseAll();
    static std::function<void(ScriptedSerial&, const Frame&)> silent();
    // Acknowledges every frame but the ones whose letter is in `letters`, which are refused.
    static std::function<void(ScriptedSerial&, const Frame&)> refuse(std::string letters);

    void queue(int byte) { input.push_back(byte & 0xFF); }
    bool inputWaiting() const { return !input.empty(); }
    // The byte becomes readable only after `reads` more reads.
    void queueAfterReads(int byte, int reads) { delayed.push_back({reads, byte & 0xFF}); }
    std::string letters() const;  // the letters of every frame, in order
    // The tuning word a frequency frame carries, the antenna port bits taken off.
    static std::uint32_t frameWord(const Frame& f) {
        return (static_cast<std::uint32_t>(f[2] & 0x3F) << 24) | (f[3] << 16) | (f[4] << 8) | f[5];
    }
    // The tuning word of every frequency frame with this letter, in order.
    std::vector<std::uint32_t> words(char letter) const {
        std::vector<std::uint32_t> w;
        for (const Frame& f : frames)
            if (f.size() == 7 && f[1] == static_cast<std::uint8_t>(letter)) w.push_back(frameWord(f));
        return w;
    }
    // The value byte of the n-th frame carrying `letter`, or -1 when there is none.
    int valueOf(char letter, int nth = 0) const {
        for (const Frame& f : frames)
            if (f[1] == static_cast<std::uint8_t>(letter) && nth-- == 0) return f[2];
        return -1;
    }
    // The value byte of the last command frame carrying `letter`, or -1.
    int lastValue(char letter) const {
        int v = -1;
        for (const Frame& f : frames)
            if (f.size() == 4 && f[1] == static_cast<std::uint8_t>(letter)) v = f[2];
        return v;
    }
    // The frequencies, in hertz, of every frequency frame with this letter, in order.
    std::vector<long> frequencies(char letter) const;
    // The value byte of every command frame with this letter, in order.
    std::vector<int> values(char letter) const;
    // Each frame as its letter and first value byte, separated by blanks: "v1 v0 v2".
    std::string wire() const;
    void clearRecord() {
        written.clear();
        frames.clear();
    }

    bool open(const std::string& dev, int, int) override {
        device = dev;
        opened = !failOpen;
        return opened;
    }
    bool apply(const std::string& s) override {
        settings = s;
        return opened;
    }
    void write(int byte) override;
    int read() override;
    void discard(bool rx, bool) override {
        ++discards;
        if (rx) input.clear();
    }
    void clearErrors() override { ++clears; }
    void close() override { opened = false; }
    bool isOpen() const override { return opened; }

private:
    struct Delayed {
        int reads;
        int byte;
    };
    std::deque<int> input;
    std::vector<Delayed> delayed;
    Frame partial;
};
