// The program entry: the application, the main window, and optionally a simulated radio; or,
// from the command line alone, the export of a logbook as ADIF.
#include <unistd.h>

#include <QFile>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <memory>

#include "app/dapp.h"
#include "app/options.h"
#include "logbook/adif.h"
#include "platform/key_repeat.h"
#include "platform/qt_platform.h"
#include "sim/pty_host.h"
#include "windows/help_files.h"

namespace {
int signalPipe[2] = {-1, -1};

void onSignal(int) {
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &c, 1);
}

// SIGINT, SIGTERM and SIGHUP (the terminal the panel was started from closed) end the program
// through the same shutdown as Quit, so the files are saved, whatever dialog is open.
void routeTerminationSignals(DFrame& frame) {
    if (::pipe(signalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &frame);
    QObject::connect(notifier, &QSocketNotifier::activated, &frame, [&frame] {
        char c;
        [[maybe_unused]] const ssize_t n = ::read(signalPipe[0], &c, 1);
        frame.shutdown();
        // A modal dialog runs an event loop of its own, which closing the window does not end:
        // every loop is told to end, and a dialog opened afterwards returns at once, so the
        // program reaches its exit and the save there.
        QCoreApplication::exit(0);
    });
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    // Started under nohup, the hang-up stays ignored.
    struct sigaction hangUp {};
    if (sigaction(SIGHUP, nullptr, &hangUp) == 0 && hangUp.sa_handler != SIG_IGN)
        sigaction(SIGHUP, &sa, nullptr);
}

int usage(bool understood) {
    std::fputs(usageText(), understood ? stdout : stderr);
    return understood ? 0 : 2;
}

// --workdir: the directory is entered before any file is read or written.
bool enterWorkdirOf(const Options& options) {
    if (options.workdir.isEmpty()) return true;
    const QString dir = workdirPath(options.workdir);
    if (dir.isEmpty()) {
        std::fprintf(stderr,
                     "zt640: %s is $XDG_DATA_HOME/zt640 or $HOME/.local/share/zt640, and neither is set "
                     "to an absolute path\n",
                     kDataFolderToken);
        return false;
    }
    const auto error = enterWorkdir(dir);
    if (error) std::fprintf(stderr, "zt640: %s\n", qPrintable(*error));
    return !error;
}

QStringList commandLine(int argc, char** argv) {
    QStringList args;
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    return args;
}

// --export-adif: one line on stdout when the file is written, the reason on stderr when not.
int exportAdif(const Options& options) {
    const std::string in = QFile::encodeName(options.exportAdif).toStdString();
    const std::string out = QFile::encodeName(options.adifOut).toStdString();
    const AdifExportResult r = exportLogbookToAdif(in, out, savedStationCallsign());
    if (!r.ok()) {
        std::fprintf(stderr, "zt640: %s\n", r.error.c_str());
        return 1;
    }
    std::printf("%s\n", adifExportSummary(r.written, out).c_str());
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    // The export opens no window, so it is settled before there is an application object
    // (which would take Qt's own options off the command line first).
    // So is the help text, which needs no display either.
    if (const QStringList args = commandLine(argc, argv);
        args.contains("--export-adif") || args.contains("--help") || args.contains("-h")) {
        const auto options = parseOptions(args);
        if (!options || options->help) return usage(options.has_value());
        if (!enterWorkdirOf(*options)) return 1;
        return exportAdif(*options);
    }

    // The panel's redraws are small (a meter's bar, the clock's seconds): sent through the
    // socket they cost one request each, where X shared memory makes Qt wait for the server
    // (a round trip) before every redraw of the same place. An operator's own setting wins.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
    DApp app(argc, argv);
    useDetectableKeyRepeat();
    const auto options = parseOptions(app.arguments());
    if (!options || options->help) return usage(options.has_value());
    if (!enterWorkdirOf(*options)) return 1;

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
            if (!frame.grab().save(file, "PNG"))
                std::fprintf(stderr, "zt640: cannot write %s\n", qPrintable(file));
            frame.shutdown();
        });
    }
    const int result = app.exec();
    app.releaseMainWindow();
    return result;
}
