// How the radio's acknowledgement window copes with a network in between: the panel on the
// simulated radio through the real ser2net (rfc2217://) and a relay adding 0 to 150 ms of round
// trip. For each delay, commands sent, how many were acknowledged at the first attempt, how
// many needed a second or third, how many failed, and the mean time a command kept the window.
// Usage: zt640_bench_remote_latency [COMMANDS]   (figures for the README's "Remote operation")
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "core/dframe.h"
#include "platform/clock_system.h"
#include "platform/serial_by_name.h"
#include "remote/delay_relay.h"
#include "remote/ser2net_host.h"
#include "sim/pty_host.h"
#include "support/test_platform.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int commands = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());

    PtyHost radio;
    if (!radio.start()) return 1;
    Ser2net ser2net(radio.devicePath());
    if (!ser2net.start()) {
        std::fprintf(stderr, "ser2net did not start: %s\n", ser2net.output().c_str());
        return 1;
    }
    std::printf("%-10s %9s %8s %8s %8s %7s %12s\n", "round trip", "commands", "first", "second", "third",
                "failed", "ms/command");
    for (const int rtt : {0, 20, 50, 100, 150, 180, 200, 300, 400, 500, 600, 700}) {
        DelayRelay relay(ser2net.rfc2217Port, rtt);
        TestPlatform pf;
        NamedSerialDevice line;
        SystemClock clock;
        AppGlobals g;
        pf.radioDevice = &line;
        pf.clockImpl = &clock;
        pf.devices[1] = "rfc2217://127.0.0.1:" + std::to_string(relay.port);
        {
            DFrame d("Norwind ZT640R", pf, g);
            d.com_port = 1;
            d.demo = 0;
            d.Set_radio_com();
            // On line first: the telemetry reaches us, the line control is agreed.
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < 3000 && line.read() < 0) line.waitReadable(5);
            int attempts[4] = {0, 0, 0, 0};
            QElapsedTimer total;
            total.start();
            for (int i = 0; i < commands; ++i) {
                const std::size_t before = radio.withSim([](RadioSim& s) { return s.frames().size(); });
                const int ok = d.Send_cmd('W', 10 + i % 80);
                // Let late acknowledgements of the last attempt arrive before counting the frames.
                QElapsedTimer settle;
                settle.start();
                while (settle.elapsed() < rtt + 30) line.waitReadable(5), line.read();
                const std::size_t sent =
                    radio.withSim([](RadioSim& s) { return s.frames().size(); }) - before;
                ++attempts[ok == 1 ? std::min<std::size_t>(sent, 3) : 0];
            }
            const double msPerCommand =
                static_cast<double>(total.elapsed()) / commands - (rtt + 30);  // less the settling
            std::printf("%7d ms %9d %8d %8d %8d %7d %12.1f\n", rtt, commands, attempts[1], attempts[2],
                        attempts[3], attempts[0], msPerCommand);
            std::fflush(stdout);
        }
        line.close();
        ser2net.waitUntilDeviceFree();
    }
    return 0;
}
