#pragma once
#include <string>

// One serial line, driven byte by byte. Reads never block; the protocol layer measures its
// own time-outs on the Clock and may ask waitReadable() to sleep until a byte could be there.
class SerialDevice {
public:
    virtual ~SerialDevice() = default;
    // Opens the device node (or whatever the implementation stands for) with the queue sizes
    // the caller asks for. False when it cannot be opened.
    virtual bool open(const std::string& device, int rxQueue, int txQueue) = 0;
    // Line settings as "speed,parity,bits,stop", for example "9600,n,8,1" or "1200,n,7,1".
    virtual bool apply(const std::string& settings) = 0;
    virtual void write(int byte) = 0;  // low 8 bits; ignored when closed
    // `length` bytes in order, as write() would send them one by one; a device may hand them
    // to its driver at once.
    virtual void writeBlock(const unsigned char* bytes, int length) {
        for (int i = 0; i < length; ++i) write(bytes[i]);
    }
    virtual int read() = 0;  // 0..255, or -1 when no byte is waiting
    virtual void discard(bool rx, bool tx) = 0;
    // The first byte waiting, the rest of the receive queue discarded (the telemetry tick's
    // read): -1 and nothing discarded when no byte is waiting.
    virtual int readFirstDiscardingRest() {
        const int b = read();
        if (b >= 0) discard(true, false);
        return b;
    }
    virtual void clearErrors() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // True once the device has gone away under an open port (a USB adapter pulled).
    virtual bool lost() const { return false; }
    // True when a byte written now can reach the far end: open, not lost, and (for a port on
    // the network) connected.
    virtual bool connected() const { return isOpen() && !lost(); }
    // Sleeps at most `ms` milliseconds or until a byte is waiting. Only a courtesy to the CPU:
    // callers keep measuring their own time-outs.
    virtual void waitReadable(int ms) { (void)ms; }
    // The descriptor an event loop can wait on for a byte, or -1 when there is none.
    virtual int descriptor() const { return -1; }
    // True while bytes already taken from the descriptor wait to be read: the descriptor does
    // not show them, so a reader woken by it reads again before it waits.
    virtual bool holdsBytes() const { return false; }
};
