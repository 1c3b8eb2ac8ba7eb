#pragma once
// A serial line served over the network: rfc2217://HOST:PORT (telnet with COM-PORT-OPTION, as
// ser2net serves it) or tcp://HOST:PORT (the bytes alone).
//
// Nothing here blocks the caller: the name is resolved on a thread of its own, the connection
// is made without waiting, and a connection that is not made within kConnectTimeoutMs counts
// as lost. A lost connection (the server gone, the peer reset, a dead link found by the keep-
// alive probes) reads nothing and drops writes until the port is closed and opened again,
// exactly as a pulled USB adapter does, so the radio code's reopening covers it.
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/line_settings.h"
#include "platform/remote_port.h"
#include "platform/serial_device.h"
#include "platform/telnet_codec.h"

class NetworkSerialDevice : public SerialDevice {
public:
    static constexpr int kConnectTimeoutMs = 3000;
    static constexpr std::size_t kEarlyBytes = 4096;  // written before the connection is made
    // A new connection's bytes are held this long: a server that turns the panel away (ser2net's
    // "Port already in use" when another client has the line) says so and closes at once, and
    // its text must not be read as the radio's telemetry. A connection that ends within this
    // time counts as never made, and what it brought is dropped.
    static constexpr int kSettleMs = 250;

    NetworkSerialDevice() = default;
    ~NetworkSerialDevice() override;
    NetworkSerialDevice(const NetworkSerialDevice&) = delete;
    NetworkSerialDevice& operator=(const NetworkSerialDevice&) = delete;

    // False when the name is not a remote port or the connection was refused at once.
    bool open(const std::string& name, int rxQueue, int txQueue) override;
    // rfc2217: sent to the server (now, or as soon as it agrees to line control); tcp: left to
    // the server, true.
    bool apply(const std::string& settings) override;
    void write(int byte) override;
    int read() override;
    // Drops what has arrived; rfc2217 also has the server purge its buffers.
    void discard(bool rx, bool tx) override;
    void clearErrors() override;
    void close() override;
    bool isOpen() const override { return state_ != State::Closed; }
    bool lost() const override { return state_ == State::Lost; }
    void waitReadable(int ms) override;

    bool connected() const override { return state_ == State::Open && !settling(); }
    bool lineControl() const { return telnet_.comPortAccepted(); }

private:
    enum class State { Closed, Resolving, Connecting, Open, Lost };
    struct Resolution;

    void progress();
    bool connectNext();
    void connectionMade();
    void pump(bool drain);
    void send(const std::string& bytes);
    void flush();
    void sendSettings();
    void loseConnection();
    bool expired() const;
    bool settling() const;

    State state_ = State::Closed;
    int fd_ = -1;
    RemotePort remote_;
    std::shared_ptr<Resolution> resolution_;
    std::vector<std::vector<unsigned char>> addresses_;  // sockaddr bytes still to try
    std::chrono::steady_clock::time_point deadline_;
    std::chrono::steady_clock::time_point settled_;  // when the bytes of the connection count
    std::deque<unsigned char> rx_;
    std::string tx_;
    std::string early_;
    TelnetReceiver telnet_;
    std::optional<LineSettings> settings_;
    bool settingsSent_ = false;
};
