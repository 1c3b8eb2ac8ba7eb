// Serves a RadioSim on a pseudo-terminal from a thread of its own, so that the panel opens the
// terminal's slave side exactly as it opens a serial port.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "sim/radio_sim.h"

class PtyHost {
public:
    explicit PtyHost(SimOptions options = {});
    ~PtyHost();  // stops the thread
    PtyHost(const PtyHost&) = delete;
    PtyHost& operator=(const PtyHost&) = delete;

    // Opens the pseudo-terminal (both ends raw, 9600 baud 8N1) and starts serving. The host
    // keeps the slave side open as well: without it the master reads a hang-up whenever the
    // panel closes the port, and the pseudo-terminal would not survive a close and reopen.
    bool start();
    // Joins the thread and closes both ends.
    void stop();
    bool running() const { return thread_.joinable(); }
    // The slave's device name, e.g. /dev/pts/7; empty before start().
    std::string devicePath() const { return path_; }
    // Lets go of the host's own hold on the slave side (a panel that closes the port then
    // hangs the line up, as an unplugged cable would).
    void closeSlaveHold();

    // Runs f(RadioSim&) under the host's lock, for options, inspection and scenarios.
    template <class F>
    decltype(auto) withSim(F&& f) {
        std::lock_guard<std::mutex> lock(mutex_);
        return std::forward<F>(f)(sim_);
    }

private:
    void run();

    RadioSim sim_;
    std::mutex mutex_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    int master_ = -1;
    std::atomic<int> slaveHold_{-1};
    std::string path_;
};
