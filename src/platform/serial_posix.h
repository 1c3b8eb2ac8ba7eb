#pragma once
#include <cstddef>
#include <string>

#include "platform/serial_device.h"

// A serial line on a termios device node (/dev/ttyS0, /dev/ttyUSB0, a pseudo-terminal),
// opened non-blocking and kept in raw mode, so single-byte reads return at once.
//
// A device that goes away under us (a USB adapter pulled, the far end of a pseudo-terminal
// closed) is noticed from EIO/ENXIO/ENODEV or a hang-up; from then on the device reads
// nothing and drops writes until it is closed and opened again. lost() tells the caller.
class PosixSerialDevice : public SerialDevice {
public:
    PosixSerialDevice() = default;
    ~PosixSerialDevice() override;
    PosixSerialDevice(const PosixSerialDevice&) = delete;
    PosixSerialDevice& operator=(const PosixSerialDevice&) = delete;

    // The queue sizes are kept for reference only: the Linux tty layer sizes its own buffers.
    bool open(const std::string& device, int rxQueue, int txQueue) override;
    bool apply(const std::string& settings) override;
    void write(int byte) override;
    void writeBlock(const unsigned char* bytes, int length) override;
    int read() override;
    int readFirstDiscardingRest() override;
    void discard(bool rx, bool tx) override;
    // Linux keeps no error state that stops the line (unlike a Windows comm handle), so this
    // only checks that the descriptor is still good and whether the device hung up.
    void clearErrors() override;
    void close() override;
    bool isOpen() const override { return fd_ >= 0; }
    void waitReadable(int ms) override;
    int descriptor() const override { return lost_ ? -1 : fd_; }

    bool lost() const override { return lost_; }
    const std::string& device() const { return device_; }
    int rxQueueSize() const { return rxQueue_; }
    int txQueueSize() const { return txQueue_; }

private:
    int readInto(unsigned char* buffer, std::size_t size);
    void noteError(int err);
    void checkHangup();

    int fd_ = -1;
    bool lost_ = false;
    std::string device_;
    int rxQueue_ = 0;
    int txQueue_ = 0;
};
