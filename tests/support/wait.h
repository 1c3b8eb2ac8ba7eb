#pragma once
// Waiting on another process without running this one's event loop.
#include <QElapsedTimer>
#include <QThread>
#include <functional>

// Looks every `pollMs` until `done` holds or `ms` have passed; whether it held.
inline bool waitFor(const std::function<bool()>& done, int ms, int pollMs = 20) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms) return false;
        QThread::msleep(static_cast<unsigned long>(pollMs));
    }
    return true;
}
