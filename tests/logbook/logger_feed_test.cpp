// The logger feed on real sockets: what each destination receives for a logged contact, the
// heartbeat, multicast, and a destination nobody listens on; the ZTNET.CFG lines it reads and
// the rewrite of that file that keeps them.
#include "logbook/logger_feed.h"

#include <gtest/gtest.h>

#include <QNetworkDatagram>
#include <QUdpSocket>
#include <cstdio>

#include "logbook/logger_contact.h"
#include "rigctl/rig_settings.h"
#include "support/event_loop.h"

namespace {
// A UDP listener on this machine: unicast on 127.0.0.1, or a member of a multicast group.
struct Listener {
    QUdpSocket socket;
    std::vector<std::string> got;

    explicit Listener(const char* group = nullptr, quint16 port = 0) {
        const bool bound = group ? socket.bind(QHostAddress::AnyIPv4, port, QUdpSocket::ShareAddress)
                                 : socket.bind(QHostAddress::LocalHost, port);
        EXPECT_TRUE(bound) << socket.errorString().toStdString();
        if (group) {
            EXPECT_TRUE(socket.joinMulticastGroup(QHostAddress(group))) << socket.errorString().toStdString();
        }
        QObject::connect(&socket, &QUdpSocket::readyRead, [this] {
            while (socket.hasPendingDatagrams()) got.push_back(socket.receiveDatagram().data().toStdString());
        });
    }
    quint16 port() const { return socket.localPort(); }
    std::string at(const char* host = "127.0.0.1") const {
        return std::string(host) + ":" + std::to_string(port());
    }
    // The message types received (-1 for a datagram that is no WSJT-X message).
    std::vector<int> types() const {
        std::vector<int> t;
        for (const std::string& d : got) {
            const auto b = [&](std::size_t i) {
                return static_cast<unsigned>(static_cast<unsigned char>(d[i]));
            };
            const bool wsjtx = d.size() >= 12 && b(0) == 0xad && b(1) == 0xbc && b(2) == 0xcb && b(3) == 0xda;
            t.push_back(wsjtx ? static_cast<int>(b(11)) : -1);
        }
        return t;
    }
};

// Lets datagrams, and refusals, arrive.
void settle(int ms = 300) {
    spinUntil([] { return false; }, ms);
}

LoggerFeedSettings settings(const std::string& text) {
    const LoggerFeedSettings s = parseLoggerFeedSettings(text, "ZTNET.CFG");
    EXPECT_TRUE(s.problems.empty()) << s.problems.front();
    return s;
}

LOG_DATA contact(const char* call) {
    LOG_DATA r;
    r.mon_day = 6 * 256 + 1;
    r.year = 26;
    r.utc = 1830;
    r.mode_pwr = 4 * 256 + 100;
    std::snprintf(r.contact, sizeof r.contact, "%s", call);
    return r;
}
}  // namespace

TEST(LoggerFeed, EveryDestinationGetsOneCopyOfItsKind) {
    Listener a, b, adif, group("239.255.0.77");
    LoggerFeed feed(settings("wsjtx_udp " + a.at() + "\nwsjtx_udp " + b.at() +
                             "\nwsjtx_udp 239.255.0.77:" + std::to_string(group.port()) + "\nadif_udp " +
                             adif.at() + "\nwsjtx_udp localhost:" + std::to_string(a.port()) + "\n"),
                    [](const std::string& line) { ADD_FAILURE() << line; });
    settle();  // the first heartbeat goes at once
    feed.contactLogged(contact("W1AW"), "DL1ABC", {14'074'000, 0});
    settle();
    const LoggerDatagrams expected = loggerDatagrams(contact("W1AW"), "DL1ABC", {14'074'000, 0});
    for (const Listener* l : {&a, &b, &group}) {
        EXPECT_EQ(l->types(), (std::vector<int>{0, 5, 12})) << l->at();
        if (l->got.size() == 3) {
            EXPECT_EQ(l->got[1], expected.qso_logged);
            EXPECT_EQ(l->got[2], expected.logged_adif);
        }
    }
    EXPECT_EQ(adif.got, std::vector<std::string>{expected.adif});
}

TEST(LoggerFeed, HeartbeatEvery15SecondsToWsjtxListenersOnly) {
    Listener wsjtx, adif;
    LoggerFeed feed(settings("wsjtx_udp " + wsjtx.at() + "\nadif_udp " + adif.at()), {});
    settle();
    feed.heartbeat();  // what the 15 s timer calls
    settle();
    EXPECT_EQ(wsjtx.got, (std::vector<std::string>{loggerHeartbeat(), loggerHeartbeat()}));
    EXPECT_TRUE(adif.got.empty());
    EXPECT_EQ(kWsjtxHeartbeatSeconds, 15);
}

TEST(LoggerFeed, AnUnreachedDestinationIsToldOnceUntilItIsReachedAgain) {
    quint16 port = 0;
    {
        Listener probe;  // a free port nobody listens on once it is closed
        port = probe.port();
    }
    Listener other;
    std::vector<std::string> lines;
    LoggerFeed feed(settings("adif_udp 127.0.0.1:" + std::to_string(port) +
                             "\nwsjtx_udp 127.0.0.1:" + std::to_string(port) + "\nadif_udp " + other.at()),
                    [&](const std::string& line) { lines.push_back(line); });
    settle();
    feed.contactLogged(contact("W1AW"), "", {14'074'000, 0});
    settle();
    feed.contactLogged(contact("K1ABC"), "", {14'074'000, 0});
    feed.heartbeat();
    settle();
    ASSERT_EQ(lines.size(), 2u);  // one for each destination on that port
    EXPECT_EQ(lines[0], "logger at wsjtx_udp 127.0.0.1:" + std::to_string(port) +
                            " not reached (Connection refused); the logbook file keeps every contact");
    EXPECT_EQ(lines[1].substr(0, 19), "logger at adif_udp ") << lines[1];
    EXPECT_EQ(other.got.size(), 2u);  // the others are not held up

    {
        Listener back(nullptr, port);  // the logger starts
        settle();
        feed.contactLogged(contact("G4XYZ"), "", {14'074'000, 0});
        settle(1200);
        EXPECT_EQ(back.types(), (std::vector<int>{5, 12, -1})) << "the datagrams arrive again";
        EXPECT_EQ(lines.size(), 2u);
    }
    // It has gone again: told once more.
    feed.contactLogged(contact("VK2AB"), "", {14'074'000, 0});
    settle();
    feed.contactLogged(contact("JA1ZZ"), "", {14'074'000, 0});
    settle();
    EXPECT_EQ(lines.size(), 4u);
}

TEST(LoggerFeedSettings, LinesAreReadAndBadOnesNamed) {
    const LoggerFeedSettings s = parseLoggerFeedSettings(
        "rigctl on\n"
        "wsjtx_udp 127.0.0.1:2237\n"
        "wsjtx_udp 239.255.0.1:2237\r\n"
        "adif_udp [::1]:2333\n"
        "adif_udp localhost:12060\n"
        "wsjtx_udp 127.0.0.1:2237\n"  // the same again: one copy
        "# wsjtx_udp 10.0.0.1:1\n"
        "wsjtx_udp 127.0.0.1\n"
        "wsjtx_udp 127.0.0.1:0\n"
        "wsjtx_udp 127.0.0.1:65536\n"
        "adif_udp shack-pc:2333\n"
        "adif_udp 127.0.0.1:2333 2334\n"
        "adif_udp ::1:2333\n",
        "ZTNET.CFG");
    const std::vector<LoggerDestination> wsjtx = {{"127.0.0.1", 2237, false, false, "127.0.0.1:2237"},
                                                  {"239.255.0.1", 2237, false, true, "239.255.0.1:2237"}};
    const std::vector<LoggerDestination> adif = {{"::1", 2333, true, false, "[::1]:2333"},
                                                 {"127.0.0.1", 12060, false, false, "localhost:12060"}};
    EXPECT_EQ(s.wsjtx, wsjtx);
    EXPECT_EQ(s.adif, adif);
    ASSERT_EQ(s.problems.size(), 6u);
    EXPECT_EQ(s.problems[0],
              "ZTNET.CFG line 8: \"wsjtx_udp 127.0.0.1\" ignored: wsjtx_udp takes one ADDRESS:PORT, e.g. "
              "wsjtx_udp 127.0.0.1:2237");
    EXPECT_NE(s.problems[3].find("line 11"), std::string::npos) << s.problems[3];

    LoggerDestination d;
    EXPECT_TRUE(parseLoggerDestination("[ff02::1]:2237", d));
    EXPECT_TRUE(d.multicast && d.ipv6);
    EXPECT_TRUE(parseLoggerDestination("224.0.0.1:1", d) && d.multicast);
    EXPECT_TRUE(parseLoggerDestination("223.255.255.255:1", d) && !d.multicast);
    EXPECT_TRUE(parseLoggerDestination("240.0.0.1:1", d) && !d.multicast);
}

TEST(LoggerFeedSettings, RewritingZtnetCfgKeepsTheLoggerLines) {
    const std::string text =
        "rigctl off\nwsjtx_udp 239.255.0.1:2237\nport 4533\nadif_udp 127.0.0.1:2333\nwsjtx_udp "
        "127.0.0.1:2238\n"
        "wsjtx_udp nonsense\n";
    RigSettings s = parseRigSettings(text);
    s.enabled = true;  // what the menu switch changes before it rewrites the file
    const std::string rewritten = rigSettingsText(s);
    const LoggerFeedSettings before = parseLoggerFeedSettings(text, "ZTNET.CFG");
    const LoggerFeedSettings after = parseLoggerFeedSettings(rewritten, "ZTNET.CFG");
    EXPECT_EQ(after.wsjtx, before.wsjtx) << rewritten;
    EXPECT_EQ(after.adif, before.adif) << rewritten;
    EXPECT_EQ(after.problems.size(), 1u) << "the operator's bad line stays for the operator to mend";
    EXPECT_EQ(parseRigSettings(rewritten).port, 4533);
    EXPECT_TRUE(parseRigSettings(rewritten).enabled);
}
