#pragma once
// The panel on a network serial port: the simulated radio on a pseudo-terminal, the real
// ser2net in front of it, the panel's window on the program's own serial layer and clock,
// with its telemetry (50 ms) and housekeeping (1 s) timers running on the real event loop.
// A probe timer measures how long the event loop is kept from running.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <set>

#include "platform/clock_system.h"
#include "platform/serial_by_name.h"
#include "remote/ser2net_host.h"
#include "sim/pty_host.h"
#include "support/panel_fixture.h"
#include "support/sim_frames.h"

class RemoteFixture : public PanelFixture {
protected:
    void SetUp() override {
        if (Ser2net::program().isEmpty()) GTEST_SKIP() << "ser2net is not installed (scripts/install-deps)";
        ASSERT_TRUE(radio.start());
        ser2net = std::make_unique<Ser2net>(radio.devicePath());
        ASSERT_TRUE(ser2net->start()) << ser2net->output();
    }
    void TearDown() override {
        exitPanel();  // the window goes before the line it talks on
        if (ser2net) ser2net->kill();
    }

    // The panel's radio port 1 named `url`, opened, its timers started.
    DFrame& connectTo(const std::string& url) {
        panel().demo = 0;
        DFrame& d = connectedOn(line, clock, url);
        d.SetTimer(timer_id::Telemetry, 50);
        d.SetTimer(timer_id::Housekeeping, 1000);
        return d;
    }
    bool online() { return panel().tlm_lock > 0; }

    // Runs the event loop until `done` holds or `ms` pass; the time it took, or -1. The
    // longest the loop was kept away meanwhile is in longestStall.
    long runUntil(int ms, const std::function<bool()>& done) {
        QElapsedTimer t, sinceProbe;
        t.start();
        sinceProbe.start();
        longestStall = 0;
        QTimer probe;
        QObject::connect(&probe, &QTimer::timeout,
                         [&] { longestStall = std::max<long>(longestStall, sinceProbe.restart()); });
        probe.start(5);
        while (t.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (done()) return t.elapsed();
            QThread::msleep(1);
        }
        return done() ? t.elapsed() : -1;
    }
    long runFor(int ms) {
        return runUntil(ms, [] { return false; });
    }

    PtyHost radio;
    std::unique_ptr<Ser2net> ser2net;
    NamedSerialDevice line;
    SystemClock clock;
    long longestStall = 0;
};
