// The rig-control server on a real loopback port: Hamlib's own client against the panel, the
// transmitter released when the program that keyed it goes away, and the clients turned away.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QThread>
#include <cstring>

#include "functions/rules/morse.h"
#include "platform/peer_owner.h"
#include "remote/remote_server.h"
#include "support/event_loop.h"
#include "support/server_fixture.h"

namespace {
class RigServerTest : public ServerFixture {
protected:
    void SetUp() override {
        tuneTo(14200000);
        serveRigControl();
        pf.radio.clearRecord();
    }
    // The reply to one request line from a client of our own.
    std::string exchange(QTcpSocket& s, const std::string& line) {
        s.write((line + "\n").c_str());
        std::string got;
        spinUntil([&] {
            got += s.readAll().toStdString();
            return !got.empty() && got.back() == '\n';
        });
        return got;
    }
};
}  // namespace

TEST_F(RigServerTest, HamlibsClientSetsAndReadsThePanel) {
    const QString rigctl = QStandardPaths::findExecutable("rigctl");
    ASSERT_FALSE(rigctl.isEmpty()) << "rigctl (libhamlib-utils) is not installed";
    QProcess client;
    client.setProcessChannelMode(QProcess::MergedChannels);
    client.start(rigctl, {"-m",  "2",       "-r", QString("127.0.0.1:%1").arg(port),
                          "F",   "7074000", "f",  "M",
                          "LSB", "2700",    "m",  "S",
                          "1",   "VFOB",    "I",  "7076000",
                          "s",   "T",       "1",  "t",
                          "T",   "0",       "t"});
    ASSERT_TRUE(spinUntil([&] { return client.state() == QProcess::NotRunning; }, 20000)) << "rigctl hung";
    const QString out = QString::fromLocal8Bit(client.readAll());
    EXPECT_EQ(client.exitCode(), 0) << out.toStdString();
    EXPECT_EQ(out.toStdString(), "7074000\nLSB\n2700\n1\nVFOB\n1\n0\n");

    // What reached the radio, and what the panel shows.
    EXPECT_EQ(pf.radio.frequencies('R').front(), 7074000);
    EXPECT_EQ(pf.radio.frequencies('T'), std::vector<long>{7076000});
    EXPECT_EQ(sent('M'), std::vector<int>{LSB});
    EXPECT_EQ(sent('x'), (std::vector<int>{1, 0}));
    EXPECT_EQ(d.freq_a, 7074000);
    EXPECT_EQ(d.freq_b, 7076000);
    EXPECT_EQ(d.vfo, vfo::Split);
    EXPECT_EQ(d.mode, LSB);
    EXPECT_EQ(d.bpf, 2);
    EXPECT_TRUE(pf.dlg.shown.empty());
}

// The commands station programs need beyond tuning, from the shell.
TEST_F(RigServerTest, HamlibsClientUsesSplitModeDataModesRitAndLevels) {
    const QString rigctl = QStandardPaths::findExecutable("rigctl");
    ASSERT_FALSE(rigctl.isEmpty()) << "rigctl (libhamlib-utils) is not installed";
    d.dbm = -56;  // S9 + 20 dB
    QProcess client;
    client.setProcessChannelMode(QProcess::MergedChannels);
    client.start(rigctl, {"-m", "2", "-r", QString("127.0.0.1:%1").arg(port), "X", "USB", "-1", "x", "M",
                          "PKTUSB", "-1", "J", "-500", "j", "l", "STRENGTH", "L", "RFPOWER", "0.25"});
    ASSERT_TRUE(spinUntil([&] { return client.state() == QProcess::NotRunning; }, 20000)) << "rigctl hung";
    const QString out = QString::fromLocal8Bit(client.readAll());
    EXPECT_EQ(client.exitCode(), 0) << out.toStdString();
    EXPECT_EQ(out.toStdString(), "USB\n2400\n-500\n20\n");
    EXPECT_EQ(sent('B'), std::vector<int>{10});
    EXPECT_EQ(sent('j'), std::vector<int>{256 - 50});
    EXPECT_EQ(sent('W'), std::vector<int>{26});
    EXPECT_TRUE(pf.dlg.shown.empty());
}

TEST_F(RigServerTest, TransmitterIsReleasedWhenItsClientGoesAway) {
    {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, port);
        ASSERT_TRUE(s.waitForConnected(2000));
        EXPECT_EQ(exchange(s, "T 1"), "RPRT 0\n");
        EXPECT_EQ(sent('x'), std::vector<int>{1});
    }  // the client ends without releasing
    EXPECT_TRUE(spinUntil([&] { return sent('x').size() == 2; }));
    EXPECT_EQ(sent('x'), (std::vector<int>{1, 0}));
    EXPECT_EQ(panel().spacebar, 0);

    // Switching the server off releases it too.
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(s.waitForConnected(2000));
    EXPECT_EQ(exchange(s, "T 1"), "RPRT 0\n");
    d.CmSpRigCtlOff();
    EXPECT_EQ(sent('x'), (std::vector<int>{1, 0, 1, 0}));
    EXPECT_FALSE(d.rigControlOn());
    EXPECT_TRUE(spinUntil([&] { return s.state() == QAbstractSocket::UnconnectedState; }));
}

// One transmitter for every program: the hold is the connection's that keyed, any release
// unkeys, and a program leaving releases only a transmission it still holds.
TEST_F(RigServerTest, OnlyTheHoldersDepartureReleasesTheTransmitter) {
    QTcpSocket a, b, c;
    for (QTcpSocket* s : {&a, &b, &c}) {
        s->connectToHost(QHostAddress::LocalHost, port);
        ASSERT_TRUE(s->waitForConnected(2000));
    }
    EXPECT_EQ(exchange(a, "T 1"), "RPRT 0\n");
    EXPECT_EQ(exchange(b, "T 0"), "RPRT 0\n");  // another program's release unkeys
    EXPECT_EQ(exchange(c, "T 1"), "RPRT 0\n");
    EXPECT_EQ(sent('x'), (std::vector<int>{1, 0, 1}));
    a.disconnectFromHost();  // A keyed once, but no longer holds the transmitter
    spinUntil([] { return false; }, 1000);
    EXPECT_EQ(sent('x'), (std::vector<int>{1, 0, 1})) << "C's transmission was cut";
    EXPECT_EQ(exchange(b, "t"), "1\n");
    c.disconnectFromHost();  // the holder leaving releases it
    EXPECT_TRUE(spinUntil([&] { return sent('x').size() == 4; }));
    EXPECT_EQ(sent('x'), (std::vector<int>{1, 0, 1, 0}));
    EXPECT_EQ(panel().spacebar, 0);
}

// The transmit time-out releases the hold too: the holder leaving later sends nothing more.
TEST_F(RigServerTest, TheTransmitTimeOutEndsTheHold) {
    d.rig_settings.ptt_timeout = 1;
    QTcpSocket a;
    a.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(a.waitForConnected(2000));
    EXPECT_EQ(exchange(a, "T 1"), "RPRT 0\n");
    EXPECT_TRUE(spinUntil([&] { return sent('x').size() == 2; }, 3000));
    EXPECT_EQ(pf.dlg.shown.size(), 1u);
    panel().EvKeyDown(32, 1, 0);  // the operator keys by hand
    EXPECT_EQ(sent('x'), (std::vector<int>{1, 0, 1}));
    a.disconnectFromHost();
    spinUntil([] { return false; }, 1000);
    EXPECT_EQ(sent('x'), (std::vector<int>{1, 0, 1})) << "the operator's transmission was cut";
    panel().EvKeyUp(32, 1, 0);
}

// Morse a program queued is its transmission: it stops when the program leaves, and the
// transmit time-out counts it.
TEST_F(RigServerTest, QueuedMorseStopsWithItsClientAndTheTimeOut) {
    d.UpdateMode(CW);
    const std::string text(150, 'E');
    for (const bool leave : {true, false}) {
        d.rig_settings.ptt_timeout = leave ? 600 : 1;
        pf.radio.clearRecord();
        pf.dlg.shown.clear();
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, port);
        ASSERT_TRUE(s.waitForConnected(2000));
        ASSERT_EQ(exchange(s, "b " + text), "RPRT 0\n");
        ASSERT_FALSE(sent('v').empty());
        EXPECT_NE(sent('v').back(), kCwStop);
        if (leave) s.disconnectFromHost();
        EXPECT_TRUE(spinUntil([&] { return sent('v').back() == kCwStop; }, 3000))
            << (leave ? "the client left" : "the time-out passed") << " and the radio keeps sending";
        if (!leave) {
            EXPECT_EQ(pf.dlg.shown.size(), 1u);
        }
    }
}

TEST_F(RigServerTest, QuitEndsTheConversationAndOverlongLinesDropTheClient) {
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(s.waitForConnected(2000));
    EXPECT_EQ(exchange(s, "f q f"), "14200000\nRPRT 0\n");
    EXPECT_TRUE(spinUntil([&] { return s.state() == QAbstractSocket::UnconnectedState; }));

    QTcpSocket flood;
    flood.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(flood.waitForConnected(2000));
    flood.write(QByteArray(RemoteServer::kMaxLine + 100, 'f'));
    EXPECT_TRUE(spinUntil([&] { return flood.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_TRUE(pf.radio.frames.empty());
}

// `echo f | nc localhost 4532`: a client that sends its request and closes its side at once
// still gets its answer, as from the daemon.
TEST_F(RigServerTest, ARequestFollowedByTheClientsEndIsAnswered) {
    for (const char* request : {"f\n", "F 7074000\nf\n"}) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        ASSERT_GT(::write(fd, request, std::strlen(request)), 0);
        ::shutdown(fd, SHUT_WR);
        std::string got;
        spinUntil([&] {
            char buf[256];
            const ssize_t n = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT);
            if (n > 0) got.append(buf, static_cast<std::size_t>(n));
            return n == 0;  // the panel closed its side too
        });
        ::close(fd);
        EXPECT_EQ(got, std::string(request).size() == 2 ? "14200000\n" : "RPRT 0\n7074000\n") << request;
    }
}

// Only the user running the panel may tune and key the radio. Needs root to be somebody else.
TEST_F(RigServerTest, OtherUsersAreTurnedAway) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to connect as another user";
    const pid_t child = ::fork();
    if (child == 0) {
        // Another user asks for the frequency; the answer, if any, is the exit status.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) ::_exit(3);
        (void)!::write(fd, "f\n", 2);
        char buf[64];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        ::_exit(n > 0 ? 1 : 0);  // 0: closed unanswered
    }
    ASSERT_GT(child, 0);
    int status = -1;
    bool ended = false;
    ASSERT_TRUE(spinUntil([&] { return ended = ended || ::waitpid(child, &status, WNOHANG) == child; }));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "another user's program was answered";

    // The operator's own programs are served.
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(s.waitForConnected(2000));
    EXPECT_EQ(exchange(s, "f"), "14200000\n");
}
