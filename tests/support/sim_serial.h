#pragma once
// A serial line whose far end is the radio simulator: written bytes go to the simulator and
// every read lets a few milliseconds of its time pass first, so a busy-waiting panel sees the
// radio answer and stream as it would at 9600 baud.
#include "platform/serial_device.h"
#include "sim/radio_sim.h"

class SimSerial : public SerialDevice {
public:
    RadioSim sim;
    int msPerRead = 5;

    bool open(const std::string&, int, int) override { return opened = true; }
    bool apply(const std::string&) override { return opened; }
    void write(int byte) override {
        if (opened) sim.receive(static_cast<std::uint8_t>(byte));
    }
    int read() override {
        if (!opened) return -1;
        sim.advance(msPerRead);
        return sim.popOutput();
    }
    void discard(bool rx, bool) override {
        if (rx) sim.drainOutput();
    }
    void clearErrors() override {}
    void close() override { opened = false; }
    bool isOpen() const override { return opened; }

private:
    bool opened = false;
};
