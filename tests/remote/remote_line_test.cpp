// What the network line does on its own: the line settings reach the serial device behind
// ser2net, and a connection that cannot be made is given up and tried again while the window
// keeps running.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>

#include "remote/remote_fixture.h"

namespace {
// What a pseudo-terminal keeps of the framing: the speed and the stop bits. It forces 8 data
// bits without parity whatever it is asked, so those two are checked on the wire instead
// (the COM-PORT-OPTION commands in the platform tests).
struct Framing {
    speed_t speed;
    bool twoStops;
    bool operator==(const Framing&) const = default;
};
Framing framingOf(const termios& t) {
    return {cfgetospeed(&t), (t.c_cflag & CSTOPB) != 0};
}

class RemoteLine : public RemoteFixture {
protected:
    // The pseudo-terminal's attributes as ser2net left them.
    termios deviceTermios() {
        termios t{};
        const int fd = ::open(radio.devicePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        EXPECT_GE(fd, 0);
        ::tcgetattr(fd, &t);
        ::close(fd);
        return t;
    }
    // Keeps the device talking until the pseudo-terminal's framing is `want` or a second passed.
    Framing settle(SerialDevice& dev, const Framing& want) {
        QElapsedTimer t;
        t.start();
        Framing f{};
        do {
            dev.waitReadable(2);
            dev.read();
            f = framingOf(deviceTermios());
        } while (!(f == want) && t.elapsed() < 1000);
        return f;
    }
};

// A loopback port whose connections are never completed: the listener's queue is full and
// the kernel drops further SYNs, as a firewall or a dead far end would.
class BlackHole {
public:
    BlackHole() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 0);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
        for (int i = 0; i < 3; ++i) fillers_[i] = connectNow(a);
    }
    ~BlackHole() {
        for (int f : fillers_) ::close(f);
        ::close(fd_);
    }
    // Whether a further connection really hangs here.
    bool swallows() {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(port);
        const int probe = connectNow(a);
        pollfd p{probe, POLLOUT, 0};
        const bool hung = ::poll(&p, 1, 300) == 0;
        ::close(probe);
        return hung;
    }
    std::uint16_t port = 0;

private:
    static int connectNow(const sockaddr_in& a) {
        const int f = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(f, reinterpret_cast<const sockaddr*>(&a), sizeof a);
        return f;
    }
    int fd_ = -1;
    int fillers_[3] = {-1, -1, -1};
};
}  // namespace

TEST_F(RemoteLine, LineSettingsReachTheDeviceOverRfc2217Only) {
    const struct {
        const char* settings;
        Framing expected;
    } cases[] = {
        {"1200,n,7,1", {B1200, false}},  // the knob
        {"4800,e,8,2", {B4800, true}},
        {"2400,o,7,1", {B2400, false}},
        {"9600,n,8,1", {B9600, false}},  // the radio
    };
    NetworkSerialDevice dev;
    ASSERT_TRUE(dev.open(ser2net->url(true), 1024, 128));
    for (const auto& c : cases) {
        ASSERT_TRUE(dev.apply(c.settings)) << c.settings;
        const Framing f = settle(dev, c.expected);
        ASSERT_TRUE(dev.lineControl());
        EXPECT_EQ(f.speed, c.expected.speed) << c.settings;
        EXPECT_EQ(f.twoStops, c.expected.twoStops) << c.settings;
    }
    dev.close();
    ASSERT_TRUE(ser2net->waitUntilDeviceFree());

    // Raw TCP leaves the line as the server's configuration sets it (9600n81).
    ASSERT_TRUE(dev.open(ser2net->url(false), 1024, 128));
    ASSERT_TRUE(dev.apply("4800,n,8,2"));
    const Framing f = settle(dev, {B4800, true});
    EXPECT_EQ(f.speed, static_cast<speed_t>(B9600));
    EXPECT_FALSE(f.twoStops);
}

TEST_F(RemoteLine, ConnectionThatHangsIsGivenUpAndRetriedWhileTheWindowRuns) {
    BlackHole hole;
    if (!hole.swallows()) GTEST_SKIP() << "this kernel completes or refuses connections to a full queue";
    DFrame& d = connectTo("rfc2217://127.0.0.1:" + std::to_string(hole.port));
    QTimer keys;  // the operator tunes meanwhile
    QObject::connect(&keys, &QTimer::timeout, [&] {
        d.EvKeyDown(38, 0, 0);
        d.EvKeyUp(38, 0, 0);
    });
    keys.start(300);
    bool sawLost = false, retried = false;
    const long t = runUntil(NetworkSerialDevice::kConnectTimeoutMs + 3000, [&] {
        if (line.lost()) sawLost = true;
        if (sawLost && line.isOpen() && !line.lost()) retried = true;
        return retried;
    });
    EXPECT_GE(t, NetworkSerialDevice::kConnectTimeoutMs) << "given up before its time";
    EXPECT_TRUE(sawLost) << "a connection that never completes was not given up";
    EXPECT_TRUE(retried) << "and not tried again on the housekeeping second";
    EXPECT_FALSE(online());
    EXPECT_LE(longestStall, 100) << "the window was held while connecting";
}

TEST_F(RemoteLine, ANameWhoseFirstAddressNeverAnswersIsConnectedThroughTheNext) {
    BlackHole hole;
    if (!hole.swallows()) GTEST_SKIP() << "this kernel completes or refuses connections to a full queue";
    // The shack's name: a first address whose connections are never completed, then ser2net.
    const auto address = [](std::uint16_t port) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(port);
        const auto* p = reinterpret_cast<const unsigned char*>(&a);
        return std::vector<unsigned char>(p, p + sizeof a);
    };
    const SocketAddresses addresses = {address(hole.port), address(ser2net->rfc2217Port)};
    std::vector<std::string> asked;
    line.network().setResolver([&, addresses](const std::string& host, std::uint16_t) {
        asked.push_back(host);
        return std::optional<SocketAddresses>(addresses);
    });
    connectTo("rfc2217://shack.test:3001");
    const long t = runUntil(NetworkSerialDevice::kConnectTimeoutMs + 3000, [&] { return online(); });
    EXPECT_GE(t, 0) << "never on line through the second address";
    EXPECT_LT(t, NetworkSerialDevice::kConnectTimeoutMs) << "not within the first attempt";
    EXPECT_EQ(asked, std::vector<std::string>{"shack.test"});
    EXPECT_LE(longestStall, 100) << "the window was held while connecting";
}
