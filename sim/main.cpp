// zt640-sim: the simulated radio on a pseudo-terminal. The first line on stdout is the device
// to open as the radio port; the program runs until SIGINT or SIGTERM.
#include <signal.h>
#include <time.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "sim/pty_host.h"
#include "sim/tuning_word.h"

namespace {

// The handler does nothing but set this flag; the main loop polls it, so all cleanup runs outside
// signal context.
volatile sig_atomic_t gStop = 0;

void onSignal(int) {
    gStop = 1;
}

void usage(FILE* out) {
    std::fprintf(out,
                 "usage: zt640-sim [options]\n"
                 "Simulates the transceiver on a pseudo-terminal and prints its device path.\n"
                 "  --silent          never answer and stream no telemetry\n"
                 "  --refuse LETTERS  answer these command letters with 254 (refused)\n"
                 "  --garbage         stream random bytes instead of telemetry\n"
                 "  --fault N         report fault N (215 temperature, 216 synthesizer, 217 test)\n"
                 "  --seed N          seed of the level fluctuation and the garbage\n"
                 "  --verbose         print every received frame on stderr\n"
                 "  --help            show this text\n");
}

// Accepts a whole decimal number only: "215" passes, while "12x" and an empty string fail. out is
// written even on failure.
bool parseNumber(const char* text, long& out) {
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return end != text && *end == '\0';
}

void printFrame(const RadioSim::Frame& f) {
    if (!f.frequency) {
        std::fprintf(stderr, "%c %d\n", f.letter, f.value);
        return;
    }
    // The port bits must be masked off before the conversion. They are printed as the antenna code
    // for letters other than 'r', whose frames leave the simulator's antenna selection alone.
    const long hz = zt640sim::frequencyOfWord(f.word & zt640sim::kWordFrequencyMask);
    if (f.letter == 'r')
        std::fprintf(stderr, "r %ld Hz\n", hz);
    else
        std::fprintf(stderr, "%c %ld Hz antenna %u\n", f.letter, hz, static_cast<unsigned>(f.word >> 30));
}

}  // namespace

// Exit status is 0 after help or a stop signal, 1 when the pseudo-terminal cannot be opened and 2
// for a bad option.
int main(int argc, char** argv) {
    SimOptions options;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        long n = 0;
        if (arg == "--help" || arg == "-h") {
            usage(stdout);
            return 0;
        } else if (arg == "--silent") {
            options.silent = true;
        } else if (arg == "--garbage") {
            options.garbage = true;
        } else if (arg == "--verbose") {
            verbose = true;
        } else if (arg == "--refuse" && hasValue) {
            options.refuse = argv[++i];
        } else if (arg == "--fault" && hasValue && parseNumber(argv[i + 1], n) && n >= 215 && n <= 217) {
            options.fault = static_cast<int>(n);
            ++i;
        } else if (arg == "--seed" && hasValue && parseNumber(argv[i + 1], n) && n >= 0) {
            options.seed = static_cast<unsigned>(n);
            ++i;
        } else {
            // A known option with a missing or unacceptable value also ends here, so "--fault 300"
            // is reported as a bad --fault.
            std::fprintf(stderr, "zt640-sim: bad option %s\n", arg.c_str());
            usage(stderr);
            return 2;
        }
    }

    // Installed before the device path is printed, so a caller may send a signal as soon as it has
    // read the path and still get an orderly stop.
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);

    PtyHost host(options);
    if (!host.start()) {
        std::fprintf(stderr, "zt640-sim: cannot open a pseudo-terminal: %s\n", std::strerror(errno));
        return 1;
    }
    std::printf("%s\n", host.devicePath().c_str());
    // Output to a pipe is fully buffered; without the flush a parent process would wait for the
    // path until exit.
    std::fflush(stdout);

    const timespec pause{0, 50 * 1000 * 1000};
    while (!gStop) {
        // A signal may be handled on the host's thread and leave this sleep undisturbed, so the
        // pause also bounds how long the flag can go unnoticed.
        nanosleep(&pause, nullptr);
        if (!verbose) continue;
        // Copying and clearing under one lock loses no frame that arrives in between. Printing
        // follows after the lock is released, so a slow stderr does not hold up the serving
        // thread.
        const std::vector<RadioSim::Frame> frames = host.withSim([](RadioSim& sim) {
            std::vector<RadioSim::Frame> taken = sim.frames();
            sim.clearFrames();
            return taken;
        });
        for (const auto& f : frames) printFrame(f);
    }
    host.stop();
    return 0;
}
