#pragma once
// Hamlib's client library against the panel's servers.
#include <hamlib/rig.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <atomic>
#include <clocale>
#include <functional>
#include <string>
#include <thread>

// Hamlib's calls save the numeric locale's name, switch to "C" and restore the saved name,
// which the switch has already freed unless the locale is "C" to begin with. Its trace is on
// when ZT640_HAMLIB_TRACE is set.
inline void prepareHamlib() {
    std::setlocale(LC_NUMERIC, "C");
    rig_set_debug(qEnvironmentVariableIsSet("ZT640_HAMLIB_TRACE") ? RIG_DEBUG_TRACE : RIG_DEBUG_NONE);
}

// Opens `model` on the panel's `port` and runs `body` on a thread of its own (the library
// blocks) while this thread's event loop serves it; the result of rig_open.
inline int withHamlibRig(rig_model_t model, quint16 port, const std::function<void(RIG*)>& body) {
    std::atomic<bool> done = false;
    int opened = 0;
    std::thread client([&] {
        RIG* rig = rig_init(model);
        const std::string path = "127.0.0.1:" + std::to_string(port);
        rig_set_conf(rig, rig_token_lookup(rig, "rig_pathname"), path.c_str());
        opened = rig_open(rig);
        if (opened == RIG_OK) {
            body(rig);
            rig_close(rig);
        }
        rig_cleanup(rig);
        done = true;
    });
    QElapsedTimer t;
    t.start();
    while (!done && t.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    client.join();
    return opened;
}
