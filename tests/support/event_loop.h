#pragma once
// Runs the event loop until `done` holds or `ms` have passed; whether it holds in the end.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

template <typename F>
bool spinUntil(F done, int ms = 5000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return done();
}
