// The program entry: the application, the main window, and optionally a simulated radio.
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <memory>
#include <unistd.h>

#include "app/dapp.h"
#include "app/options.h"
#include "platform/qt_platform.h"
#include "sim/pty_host.h"
#include "windows/help_files.h"

namespace {
int signalPipe[2] = {-1, -1};

void onSignal(int) {
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &c, 1);
}

// SIGINT and SIGTERM end the program through the same shutdown as Quit, so the files are saved.
void routeTerminationSignals(DFrame& frame) {
    if (::pipe(signalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &frame);
    QObject::connect(notifier, &QSocketNotifier::activated, &frame, [&frame] {
        char c;
        [[maybe_unused]] const ssize_t n = ::read(signalPipe[0], &c, 1);
        frame.shutdown();
    });
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}
}  // namespace

int main(int argc, char** argv) {
    DApp app(argc, argv);
    const auto options = parseOptions(app.arguments());
    if (!options || options->help) {
        std::fputs(usageText(), options ? stdout : stderr);
        return options ? 0 : 2;
    }

    // Help, guide and topic list come with the program and are copied into a new working
    // directory, so help works out of the box.
    installHelpFiles(findShareDir(QCoreApplication::applicationDirPath().toStdString()));

    std::unique_ptr<PtyHost> radio;
    QtPlatform platform;
    if (options->simulate) {
        radio = std::make_unique<PtyHost>();
        if (!radio->start()) {
            std::fprintf(stderr, "zt640: cannot start the simulated radio\n");
            return 1;
        }
        // Whatever port the configuration names, it is the simulator's pseudo-terminal.
        for (int port = 1; port <= 127; ++port) platform.overridePort(port, radio->devicePath());
        std::printf("zt640: simulated radio on %s\n", radio->devicePath().c_str());
        std::fflush(stdout);
    }

    AppGlobals globals;
    DFrame& frame = app.InitMainWindow(platform, globals);
    if (options->simulate && frame.com_port == 0) {
        frame.com_port = 1;
        frame.Set_radio_com();
    }
    routeTerminationSignals(frame);
    frame.show();

    if (!options->screenshot.isEmpty()) {
        const QString file = options->screenshot;
        QTimer::singleShot(options->afterMs, &frame, [&frame, file] {
            if (!frame.grab().save(file, "PNG")) std::fprintf(stderr, "zt640: cannot write %s\n", qPrintable(file));
            frame.shutdown();
        });
    }
    const int result = app.exec();
    app.releaseMainWindow();
    return result;
}
