#pragma once
// The program's serial line: a device node through termios, or a remote port (rfc2217:// or
// tcp://) over the network, chosen by the name each open() is given.
#include "platform/serial_device.h"
#include "platform/serial_network.h"
#include "platform/serial_posix.h"

class NamedSerialDevice : public SerialDevice {
public:
    bool open(const std::string& name, int rxQueue, int txQueue) override {
        active().close();
        active_ = parseRemotePort(name) ? static_cast<SerialDevice*>(&network_) : &posix_;
        return active_->open(name, rxQueue, txQueue);
    }
    bool apply(const std::string& settings) override { return active().apply(settings); }
    void write(int byte) override { active().write(byte); }
    void writeBlock(const unsigned char* bytes, int length) override { active().writeBlock(bytes, length); }
    int read() override { return active().read(); }
    int readFirstDiscardingRest() override { return active().readFirstDiscardingRest(); }
    void discard(bool rx, bool tx) override { active().discard(rx, tx); }
    void clearErrors() override { active().clearErrors(); }
    void close() override { active().close(); }
    bool isOpen() const override { return active_->isOpen(); }
    bool lost() const override { return active_->lost(); }
    bool connected() const override { return active_->connected(); }
    void waitReadable(int ms) override { active().waitReadable(ms); }
    int descriptor() const override { return active_->descriptor(); }
    bool holdsBytes() const override { return active_->holdsBytes(); }

    bool remote() const { return active_ == &network_; }
    NetworkSerialDevice& network() { return network_; }

private:
    SerialDevice& active() { return *active_; }

    PosixSerialDevice posix_;
    NetworkSerialDevice network_;
    SerialDevice* active_ = &posix_;
};
