// Who the rig-control port serves, and the clients it drops so that none can hold the panel
// or the other clients up.
#include "rigctl/rig_access.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <fstream>
#include <memory>
#include <sstream>

#include "remote/remote_server.h"
#include "rigctl/rig_settings.h"
#include "support/event_loop.h"
#include "support/server_fixture.h"

TEST(RigAccess, AllowLinesDecideWhoIsServed) {
    std::vector<AllowedNetwork> allowed;
    for (const char* net : {"192.168.1.0/24", "127.0.0.2/32", "fd00::/8"})
        allowed.push_back(*parseAllowedNetwork(net));
    const struct {
        const char* peer;
        PeerAccess access;
    } cases[] = {
        {"127.0.0.1", PeerAccess::ServedIfSameUser},
        {"::1", PeerAccess::ServedIfSameUser},
        {"::ffff:127.0.0.1", PeerAccess::ServedIfSameUser},
        {"127.0.0.2", PeerAccess::ServedIfSameUser},  // allowed, but still this machine
        {"127.0.0.3", PeerAccess::Refused},
        {"192.168.1.20", PeerAccess::Served},
        {"::ffff:192.168.1.255", PeerAccess::Served},
        {"192.168.2.20", PeerAccess::Refused},
        {"fd12::5", PeerAccess::Served},
        {"fe80::1", PeerAccess::Refused},
        {"10.0.0.1", PeerAccess::Refused},
    };
    for (const auto& c : cases) EXPECT_EQ(peerAccess(QHostAddress(c.peer), allowed), c.access) << c.peer;
    EXPECT_EQ(peerAccess(QHostAddress("192.168.1.20"), {}), PeerAccess::Refused)
        << "no allow line: nobody else";
    for (const char* bad : {"192.168.1.0", "192.168.1.0/33", "host/24", "", "/8"})
        EXPECT_FALSE(parseAllowedNetwork(bad)) << bad;
}

TEST(RigAccess, ListenAndAllowLinesAreReadAndKept) {
    const RigSettings s = parseRigSettings(
        "rigctl on\nlisten 0.0.0.0\nallow 192.168.1.0/24\nallow 10.8.0.0/16\nallow nonsense\nallow "
        "10.0.0.1\n");
    EXPECT_EQ(s.listen, "0.0.0.0");
    EXPECT_EQ(s.allow, (std::vector<std::string>{"192.168.1.0/24", "10.8.0.0/16"}));
    const RigSettings back = parseRigSettings(rigSettingsText(s));
    EXPECT_EQ(back.listen, s.listen) << "the menu switch rewrites the file: the lines stay";
    EXPECT_EQ(back.allow, s.allow);
    EXPECT_EQ(parseRigSettings("listen somewhere\n").listen, "127.0.0.1");
    EXPECT_EQ(parseRigSettings("").listen, "127.0.0.1");
}

namespace {
class RigClients : public ServerFixture {
protected:
    void start(const char* settings) {
        d.freq_a = d.freq_b = 14200000;
        writeFile(kRigSettingsFile, std::vector<std::uint8_t>(settings, settings + std::strlen(settings)));
        d.rig_settings = readRigSettings(kRigSettingsFile);
        serveRigControl();
    }
    // A client from `from` to `to`; the answer to "f", or "" when it was closed unanswered, or
    // "refused" when nobody listens there.
    std::string askFrom(const char* from, const char* to = "127.0.0.1") {
        QTcpSocket s;
        if (!s.bind(QHostAddress(from))) return "cannot bind";
        s.connectToHost(QHostAddress(to), port);
        spinUntil([&] {
            return s.state() == QAbstractSocket::ConnectedState ||
                   s.state() == QAbstractSocket::UnconnectedState;
        });
        if (s.error() == QAbstractSocket::ConnectionRefusedError) return "refused";
        s.write("f\n");
        std::string got;
        spinUntil([&] {
            got += s.readAll().toStdString();
            return (!got.empty() && got.back() == '\n') || s.state() == QAbstractSocket::UnconnectedState;
        });
        return got;
    }
    std::unique_ptr<QTcpSocket> connectClient(int receiveBuffer = 0) {
        auto s = std::make_unique<QTcpSocket>();
        if (receiveBuffer) s->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, receiveBuffer);
        s->connectToHost(QHostAddress::LocalHost, port);
        EXPECT_TRUE(spinUntil([&] { return s->state() == QAbstractSocket::ConnectedState; }, 2000));
        return s;
    }
    bool closed(QTcpSocket& s) {
        return spinUntil([&] { return s.state() == QAbstractSocket::UnconnectedState; }, 0);
    }
};

// Bytes this process has read through read(2) and its kin so far.
long long bytesRead() {
    std::ifstream in("/proc/self/io");
    std::string key;
    long long value = 0;
    while (in >> key >> value)
        if (key == "rchar:") return value;
    return -1;
}
}  // namespace

TEST_F(RigClients, OnlyTheAllowedAddressesAreAnswered) {
    start("allow 127.0.0.2/32\nallow 127.0.1.0/24\n");
    const struct {
        const char* from;
        bool served;
    } cases[] = {{"127.0.0.1", true},
                 {"127.0.0.2", true},
                 {"127.0.1.77", true},
                 {"127.0.0.3", false},
                 {"127.0.2.1", false}};
    for (const auto& c : cases) EXPECT_EQ(askFrom(c.from), c.served ? "14200000\n" : "") << c.from;
}

TEST_F(RigClients, ListensOnTheAddressOfTheListenLine) {
    start("listen 127.0.0.9\n");
    EXPECT_EQ(askFrom("127.0.0.1", "127.0.0.9"), "14200000\n");
    EXPECT_EQ(askFrom("127.0.0.1", "127.0.0.1"), "refused");
}

// The owner check asks the kernel for the one peer socket: it must not read the machine's whole
// socket table for every connection (with thousands of sockets open that froze the window).
TEST_F(RigClients, OwnerCheckCostDoesNotGrowWithTheSocketsOnTheMachine) {
    start("");
    std::vector<std::unique_ptr<QTcpServer>> crowd(1500);
    for (auto& s : crowd) {
        s = std::make_unique<QTcpServer>();
        ASSERT_TRUE(s->listen(QHostAddress::LocalHost, 0));
    }
    std::ifstream table("/proc/net/tcp");
    const std::string text((std::istreambuf_iterator<char>(table)), std::istreambuf_iterator<char>());
    ASSERT_GT(text.size(), 100000u);

    constexpr int kClients = 5;
    const long long before = bytesRead();
    for (int i = 0; i < kClients; ++i) ASSERT_EQ(askFrom("127.0.0.1"), "14200000\n");
    const long long perClient = (bytesRead() - before) / kClients;
    // Reading the table once per connection would cost at least its size; the rest of a
    // connection's reading is a few kilobytes, whatever the table holds.
    EXPECT_LT(perClient, static_cast<long long>(text.size() / 2))
        << "each connection read " << perClient << " bytes; the socket table is " << text.size();
}

TEST_F(RigClients, ClientThatDoesNotReadItsRepliesIsDropped) {
    start("");
    auto s = connectClient(4096);  // the kernel holds little of the replies for it
    s->setReadBufferSize(1);       // Qt reads no more than this for us: the replies stay unread
    const QByteArray requests = QByteArray("dump_state\n").repeated(2000);
    bool dropped = false;
    for (int i = 0; i < 400 && !dropped; ++i) {
        s->write(requests);
        dropped = spinUntil([&] { return s->state() == QAbstractSocket::UnconnectedState; }, 50);
    }
    EXPECT_TRUE(dropped) << "a client that never reads is kept, its replies piling up";

    EXPECT_EQ(askFrom("127.0.0.1"), "14200000\n") << "the others are still served";
}

TEST_F(RigClients, SlowAndSilentClientsAreDroppedAndLetTheOthersIn) {
    start("");
    // Eight clients fill every place: each dribbling an unfinished line, or saying nothing at all.
    for (const bool silent : {false, true}) {
        const char* what = silent ? "silent" : "slow";
        std::vector<std::unique_ptr<QTcpSocket>> slow;
        for (int i = 0; i < RemoteServer::kMaxClients; ++i) {
            slow.push_back(connectClient());
            if (!silent) slow.back()->write("f");
        }
        spinUntil([] { return false; }, 200);
        EXPECT_EQ(askFrom("127.0.0.1"), "") << "a ninth client has no place: " << what;

        QElapsedTimer t;
        t.start();
        bool allClosed = false;
        while (!allClosed && t.elapsed() < RemoteServer::kLineTimeoutMs + 3000) {
            for (auto& c : slow)
                if (!silent && c->state() == QAbstractSocket::ConnectedState)
                    c->write(" ");  // a byte a second
            spinUntil([] { return false; }, 1000);
            allClosed = std::all_of(slow.begin(), slow.end(), [&](auto& c) { return closed(*c); });
        }
        EXPECT_TRUE(allClosed) << what << " clients for " << RemoteServer::kLineTimeoutMs << " ms are kept";
        EXPECT_GE(t.elapsed(), RemoteServer::kLineTimeoutMs - 1000) << what << ": dropped before their time";
        EXPECT_EQ(askFrom("127.0.0.1"), "14200000\n") << "the others get in after the " << what << " ones";
    }
}

// IPv6 networks hold IPv6 peers only; an IPv4-mapped network is the IPv4 range it maps. Peers
// of an IPv6 listener that came by IPv4 show as ::ffff:a.b.c.d and are IPv4 peers.
TEST(RigAccess, NetworksMatchPeersOfTheirOwnProtocol) {
    const struct {
        const char* allow;
        const char* peer;
        PeerAccess access;
    } cases[] = {
        {"::/0", "203.0.113.5", PeerAccess::Refused},
        {"::/0", "::ffff:203.0.113.5", PeerAccess::Refused},
        {"::/0", "2001:db8::1", PeerAccess::Served},
        {"::/96", "203.0.113.5", PeerAccess::Refused},
        {"::ffff:192.0.2.0/120", "192.0.2.77", PeerAccess::Served},
        {"::ffff:192.0.2.0/120", "::ffff:192.0.2.77", PeerAccess::Served},
        {"::ffff:192.0.2.0/120", "192.0.2.0", PeerAccess::Served},
        {"::ffff:192.0.2.0/120", "192.0.3.1", PeerAccess::Refused},
        {"::ffff:192.0.2.0/120", "2001:db8::1", PeerAccess::Refused},
        {"::ffff:0.0.0.0/96", "198.51.100.9", PeerAccess::Served},  // every IPv4 peer
        {"::ffff:0.0.0.0/96", "2001:db8::1", PeerAccess::Refused},
        {"::ffff:198.51.100.9/128", "::ffff:198.51.100.9", PeerAccess::Served},
        {"0.0.0.0/0", "203.0.113.5", PeerAccess::Served},
        {"0.0.0.0/0", "::ffff:203.0.113.5", PeerAccess::Served},
        {"0.0.0.0/0", "2001:db8::1", PeerAccess::Refused},
        {"192.168.1.0/24", "::ffff:192.168.1.7", PeerAccess::Served},
        {"2001:db8::/32", "2001:db8:5::1", PeerAccess::Served},
        {"2001:db8::/32", "192.168.1.7", PeerAccess::Refused},
    };
    for (const auto& c : cases) {
        const auto net = parseAllowedNetwork(c.allow);
        ASSERT_TRUE(net) << c.allow;
        EXPECT_EQ(peerAccess(QHostAddress(c.peer), {*net}), c.access) << c.allow << " " << c.peer;
    }
    // Qt reads "0", "10" and "10.1" as IPv4 addresses: a short form would widen the line.
    for (const char* bad : {"0/0", "10/8", "10.1/16", "0x7f.0.0.1/8"})
        EXPECT_FALSE(parseAllowedNetwork(bad)) << bad;
    for (const char* listen : {"127.0.0.1", "0.0.0.0", "::", "::1", "192.168.1.20"})
        EXPECT_TRUE(parseListenAddress(listen)) << listen;
    for (const char* bad : {"0", "1", "127.1", "localhost", "", "::g"})
        EXPECT_FALSE(parseListenAddress(bad)) << bad;
}
