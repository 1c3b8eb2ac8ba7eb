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
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/line_settings.h"
#include "platform/remote_port.h"
#include "platform/serial_device.h"
#include "platform/telnet_codec.h"

// The addresses of a remote port, each as the bytes of its sockaddr.
using SocketAddresses = std::vector<std::vector<unsigned char>>;

// The order an attempt tries the addresses in: the families taken in turn, starting with the
// first address's, so that a broken IPv6 route sorted first does not keep IPv4 waiting behind
// every IPv6 address (as RFC 8305 does).
SocketAddresses orderForConnecting(const SocketAddresses& addresses);

class NetworkSerialDevice : public SerialDevice {
public:
    static constexpr int kConnectTimeoutMs = 3000;
    // Within an attempt the next address is tried this long after the last one was started,
    // while the earlier ones go on; the first to answer is taken (RFC 8305's connection
    // attempt delay). An address that refuses at once gives its turn to the next at once.
    static constexpr int kAttemptDelayMs = 250;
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
    // The socket, once the connection is made.
    int descriptor() const override { return state_ == State::Open ? fd_ : -1; }
    bool holdsBytes() const override { return !rx_.empty(); }

    bool connected() const override { return state_ == State::Open && !withheld(); }
    bool lineControl() const { return telnet_.comPortAccepted(); }

    // Looks a host name up in place of the system's resolver, on the resolver's thread (tests:
    // a name whose addresses are chosen). Nothing means the name is unknown.
    using Resolver =
        std::function<std::optional<SocketAddresses>(const std::string& host, std::uint16_t port)>;
    void setResolver(Resolver resolver) { resolver_ = std::move(resolver); }

private:
    enum class State { Closed, Resolving, Connecting, Open, Lost };
    struct Resolution;

    void progress();
    bool startAttempt();
    void connecting();
    void closeAttempts();
    void connectionMade();
    void pump(bool drain);
    void send(const std::string& bytes);
    void flush();
    void sendSettings();
    void loseConnection();
    bool expired() const;
    bool settling() const;
    bool withheld() const { return state_ == State::Open && (settling() || !settleEnded_); }
    void endSettling();

    State state_ = State::Closed;
    int fd_ = -1;
    RemotePort remote_;
    std::shared_ptr<Resolution> resolution_;
    SocketAddresses addresses_;  // still to try
    std::vector<int> attempts_;  // connections under way
    std::chrono::steady_clock::time_point deadline_;
    std::chrono::steady_clock::time_point nextAttempt_;  // when the next address is tried
    std::chrono::steady_clock::time_point settled_;      // when the bytes of the connection count
    bool settleEnded_ = false;                           // and they were looked behind once more
    std::deque<unsigned char> rx_;
    std::string tx_;
    std::string early_;
    TelnetReceiver telnet_;
    std::optional<LineSettings> settings_;
    bool settingsSent_ = false;
    Resolver resolver_;
};
