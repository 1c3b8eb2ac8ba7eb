// Servers that turn the panel away or hang up: ser2net's "Port already in use" while another
// client has the line (kickolduser false, its default), and servers that close 13 ms or 600 ms
// after sending bytes that read like telemetry. The panel tries again every second; a box left
// open by an operator who is away stays the only one, and no re-initialisation runs under it.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include "remote/remote_fixture.h"
#include "remote/scripted_server.h"
#include "support/loopback.h"

namespace {
class RemoteRefusal : public RemoteFixture {
protected:
    // Every failure box stays open `ms`, as a real one does while nobody answers it: its own
    // event loop runs the panel's timers meanwhile.
    void boxesStayOpen(int ms) {
        pf.dlg.whileShown = [this, ms] {
            deepest = std::max(deepest, ++depth);
            QEventLoop loop;
            QTimer::singleShot(ms, &loop, &QEventLoop::quit);
            QTimer watch;
            QObject::connect(&watch, &QTimer::timeout, [&] {
                cameOnLine |= online();
                if (closeBoxes) loop.quit();
            });
            watch.start(5);
            loop.exec();
            --depth;
        };
    }
    // Runs `ms` and notes whether the panel was ever on line.
    void watch(int ms) {
        closeBoxes = false;
        QTimer::singleShot(ms, [this] { closeBoxes = true; });
        runUntil(ms + 1000, [this] {
            cameOnLine |= online();
            return closeBoxes && depth == 0;
        });
    }
    int depth = 0, deepest = 0;
    bool cameOnLine = false;
    bool closeBoxes = false;
};

// Bytes every 20 ms that read as signal levels, then the connection closed.
ScriptedServer::Script textThenClose(int closeAfterMs) {
    return [closeAfterMs](int fd, int, const std::atomic<bool>& stopping) {
        for (int t = 0; t < closeAfterMs; t += 20)
            if (!ScriptedServer::sendAll(fd, "Port already in use\r\n") ||
                !ScriptedServer::idle(fd, std::min(20, closeAfterMs - t), stopping))
                return;
    };
}

}  // namespace

TEST_F(RemoteRefusal, Ser2netsPortInUseNeverBringsThePanelOnLine) {
    for (const bool rfc2217 : {true, false}) {
        SCOPED_TRACE(rfc2217 ? "rfc2217://" : "tcp://");
        // Another client has the line.
        const int holder = connectToLoopback(rfc2217 ? ser2net->rfc2217Port : ser2net->rawPort);
        ASSERT_GE(holder, 0);
        ASSERT_TRUE(runUntil(2000, [&] { return ser2net->holdsDevice(); }) >= 0);
        cameOnLine = false;
        deepest = 0;
        pf.dlg.shown.clear();
        boxesStayOpen(20000);
        connectTo(ser2net->url(rfc2217));
        watch(5000);
        EXPECT_FALSE(cameOnLine) << "the refusal was read as the radio's telemetry";
        EXPECT_TRUE(pf.dlg.shown.empty()) << pf.dlg.shown.front().text;
        EXPECT_LE(deepest, 1);
        exitPanel();
        line.close();
        ::close(holder);
        ASSERT_TRUE(ser2net->waitUntilDeviceFree());
    }
}

TEST_F(RemoteRefusal, AServerThatHangsUpStacksNoBoxes) {
    const struct {
        int closeAfterMs;
        bool reachesThePanel;
    } cases[] = {{13, false}, {600, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.closeAfterMs);
        ScriptedServer server(textThenClose(c.closeAfterMs));
        cameOnLine = false;
        deepest = 0;
        pf.dlg.shown.clear();
        boxesStayOpen(20000);
        connectTo("tcp://127.0.0.1:" + std::to_string(server.port));
        watch(8000);
        EXPECT_GE(server.accepted(), 3) << "the panel gave up reconnecting";
        EXPECT_EQ(cameOnLine, c.reachesThePanel);
        EXPECT_LE(deepest, 1) << "a failure box opened under another";
        EXPECT_LE(pf.dlg.shown.size(), c.reachesThePanel ? 1u : 0u);
        exitPanel();
        line.close();
    }
}

TEST_F(RemoteRefusal, AnEndlessSubnegotiationIsALostLinkAndTheNextConnectionComesOnLine) {
    // The first connection opens a subnegotiation and never ends it, the radio's bytes going
    // on behind; the next ones carry the telemetry as they should.
    ScriptedServer server([](int fd, int index, const std::atomic<bool>& stopping) {
        if (index == 0 && !ScriptedServer::sendAll(fd, std::string("\xff\xfa\x2c", 3))) return;
        while (ScriptedServer::sendAll(fd, std::string(20, '\x3c')) &&
               ScriptedServer::idle(fd, 20, stopping)) {
        }
    });
    connectTo("rfc2217://127.0.0.1:" + std::to_string(server.port));
    const long t = runUntil(8000, [&] { return online(); });
    EXPECT_GE(t, 0) << "off line for good behind the unended subnegotiation";
    EXPECT_GE(server.accepted(), 2);
}

TEST(NetworkRefusal, ARefusalIsDroppedEvenWhenTheWindowLooksOnlyAfterTheSettlingTime) {
    for (const bool rfc2217 : {false, true}) {
        SCOPED_TRACE(rfc2217 ? "rfc2217://" : "tcp://");
        // The refusal comes a moment after the connection, and the window is busy by then.
        ScriptedServer server([](int fd, int, const std::atomic<bool>& stopping) {
            if (ScriptedServer::idle(fd, 50, stopping))
                ScriptedServer::sendAll(fd, "Port already in use\r\n");
        });
        NetworkSerialDevice dev;
        ASSERT_TRUE(
            dev.open((rfc2217 ? "rfc2217://127.0.0.1:" : "tcp://127.0.0.1:") + std::to_string(server.port),
                     1024, 1024));
        for (int i = 0; i < 50 && dev.isOpen() && !dev.lost() && server.accepted() == 0; ++i)
            dev.waitReadable(10);
        dev.waitReadable(0);  // the connection is made: its settling time runs
        QThread::msleep(NetworkSerialDevice::kSettleMs + 150);  // the window busy meanwhile
        EXPECT_EQ(dev.read(), -1) << "the refusal's text read as the radio's";
        EXPECT_TRUE(dev.lost());
        EXPECT_FALSE(dev.connected());
    }
}
