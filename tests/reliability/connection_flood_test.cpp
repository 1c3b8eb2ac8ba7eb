// Another user of this machine flooding the rig-control port with connections: six processes
// running as `nobody`, each opening and dropping connections as fast as it can. Every one is
// refused, the panel's event loop keeps its turns and its memory stays where it was, and the
// operator's own program is still answered. Switching user needs root (as in CI); elsewhere the
// test is skipped and says so.
#include <arpa/inet.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTimer>
#include <fstream>
#include <string>
#include <vector>

#include "remote/remote_server.h"
#include "support/event_loop.h"
#include "support/panel_fixture.h"

namespace {
#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer holds freed memory back (its quarantine) and slows every call.
constexpr bool kMemoryMeasured = false;
constexpr int kSlower = 4;
#else
constexpr bool kMemoryMeasured = true;
constexpr int kSlower = 1;
#endif

long residentKb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long kb = 0;
    while (status >> key)
        if (key == "VmRSS:" && status >> kb) return kb;
    return 0;
}

// A child that drops its rights to `nobody` and connects to `port` until killed.
pid_t flood(quint16 port, uid_t uid, gid_t gid) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(1);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Bursts of connections made without waiting for any, then dropped.
    int fds[64];
    for (;;) {
        for (int& fd : fds) {
            fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            if (fd >= 0) ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        }
        for (const int fd : fds)
            if (fd >= 0) ::close(fd);
    }
}

class ConnectionFlood : public PanelFixture {};
}  // namespace

TEST_F(ConnectionFlood, AnotherUsersFloodCostsThePanelNothing) {
    const passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() != 0 || nobody == nullptr) GTEST_SKIP() << "needs root to run the flood as nobody";
    DFrame& d = connected();
    d.freq_a = 14200000;
    d.rig_settings.port = 0;
    d.startRigControl();
    ASSERT_TRUE(d.rigControlOn());
    const quint16 port = d.rigServer()->port();
    const long before = residentKb();

    // The event loop's turns: a timer every 10 ms, and the longest wait between two.
    QElapsedTimer sinceTick;
    qint64 longest = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { longest = std::max(longest, sinceTick.restart()); });
    QTcpSocket operatorsProgram;
    operatorsProgram.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(spinUntil([&] { return operatorsProgram.state() == QAbstractSocket::ConnectedState; }));
    spinUntil([] { return false; }, 100);
    std::vector<pid_t> children;
    for (int i = 0; i < 6; ++i) children.push_back(flood(port, nobody->pw_uid, nobody->pw_gid));
    sinceTick.start();
    tick.start(10);
    spinUntil([] { return false; }, 5000);
    // The operator's program, connected before, is answered meanwhile.
    std::string answer;
    operatorsProgram.write("f\n");
    spinUntil(
        [&] {
            answer += operatorsProgram.readAll().toStdString();
            return !answer.empty() && answer.back() == '\n';
        },
        2000);
    const qint64 stall = longest;
    tick.stop();
    for (const pid_t c : children) ::kill(c, SIGKILL);
    for (const pid_t c : children) ::waitpid(c, nullptr, 0);
    spinUntil([] { return false; }, 500);
    const long after = residentKb();

    EXPECT_EQ(answer, "14200000\n") << "the operator's program was not served during the flood";
    // Taking every waiting connection in one turn, with an object for each, stalled the loop
    // 200-350 ms and grew the panel 8 MB in these 5 s (seconds and hundreds of MB over 30 s).
    EXPECT_LT(stall, 100 * kSlower) << "the event loop stalled " << stall << " ms";
    if (kMemoryMeasured) {
        EXPECT_LT(after - before, 4 * 1024) << "memory grew from " << before << " kB to " << after << " kB";
    }
    EXPECT_EQ(d.rigServer()->clientCount(), 1) << "a refused connection was kept";
    RecordProperty("longest_turn_ms", static_cast<int>(stall));
    std::printf("longest event-loop wait %lld ms, resident %ld -> %ld kB\n", static_cast<long long>(stall),
                before, after);
}
