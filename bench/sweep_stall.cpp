// How long the band sweep keeps the event loop from running: the panel in process on the
// simulated radio's pseudo-terminal, with the program's own serial line and clock and its
// telemetry (50 ms) and housekeeping (1 s) timers, sweeping the band again and again for
// SECONDS (100 kHz at 1000 Hz, the dialog's defaults; the next sweep as S starts it). A 5 ms
// probe timer records the longest gap between its runs while the sweep steps (state 1), and
// apart from that the longest over the starts and ends, whose set-up and restore are the
// acknowledged command sequences every panel command is.
// Usage: zt640_bench_sweep_stall [SECONDS]   (printed by bench/idle's sweep scenario)
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/dframe.h"
#include "core/menu_table.h"
#include "platform/clock_system.h"
#include "platform/serial_by_name.h"
#include "sim/pty_host.h"
#include "support/test_platform.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());

    PtyHost radio;
    if (!radio.start()) return 1;
    TestPlatform pf;
    NamedSerialDevice line;
    SystemClock clock;
    AppGlobals g;
    pf.radioDevice = &line;
    pf.clockImpl = &clock;
    pf.devices[1] = radio.devicePath();
    DFrame d("Norwind ZT640R", pf, g);
    d.com_port = 1;
    d.demo = 0;
    d.Set_radio_com();
    d.SetTimer(2, 50);
    d.SetTimer(3, 1000);

    QElapsedTimer run, sinceProbe;
    long steppingStall = 0, otherStall = 0;
    int sweeps = 0;
    bool wasStepping = false;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const long gap = sinceProbe.restart();
        // A gap counts for the steps when the sweep stepped on both sides of it.
        const bool stepping = g.band_sweep == sweep::Running;
        if (stepping && wasStepping)
            steppingStall = std::max(steppingStall, gap);
        else if (sweeps > 0)
            otherStall = std::max(otherStall, gap);
        wasStepping = stepping;
    });
    QTimer restart;
    QObject::connect(&restart, &QTimer::timeout, [&] {
        if (d.tlm_lock == 0 || g.band_sweep == sweep::Running || sweep::ending(g.band_sweep)) return;
        if (sweeps == 0) {
            pf.dlg.bandSweepAnswers.push_back([](TSweepStruct&) { return true; });
        } else {
            g.band_sweep = sweep::Restart;
        }
        ++sweeps;
        d.command(cmd::BandSweep);
        wasStepping = false;
    });
    const std::size_t framesBefore = radio.withSim([](RadioSim& s) { return s.frames().size(); });
    run.start();
    sinceProbe.start();
    probe.start(5);
    restart.start(20);
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    app.exec();
    const std::size_t frames = radio.withSim([](RadioSim& s) { return s.frames().size(); }) - framesBefore;
    std::printf(
        "sweeps %d, frames %.1f/s, longest event-loop stall while the sweep steps: %ld ms, "
        "at a start or an end: %ld ms\n",
        sweeps, static_cast<double>(frames) * 1000.0 / static_cast<double>(run.elapsed()), steppingStall,
        otherStall);
    return 0;
}
