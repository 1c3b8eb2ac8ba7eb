#pragma once
// The band sweep's wait for its next level: the event loop watches the radio line's descriptor
// and hands the sweep each moment a byte can be read, and once more when the level's time-out
// is due, so a step is one frame out, its acknowledgement and one level in, with everything
// else (the tick, keys, the pointer, repaints) served between steps. While no byte comes it
// costs nothing. A line without a descriptor (a port on the network) is polled instead.
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

class QSocketNotifier;

class SweepLoop : public QObject {
public:
    // `wake` looks at the line: a byte may be there, or the time-out may have run out.
    SweepLoop(QObject* parent, std::function<void()> wake);
    ~SweepLoop() override;

    static constexpr int kPollMs = 2;       // a line without a descriptor
    static constexpr int kTimeoutMs = 200;  // the level's wait: 20 hundredths
    static constexpr int kRecheckMs = 10;   // the clock decides: looked at again this often after

    // A new wait on `descriptor` (-1: polled), its time-out counted from now.
    void start(int descriptor);
    void stop();
    bool waiting() const { return waiting_; }

private:
    void watch(int descriptor);

    std::function<void()> wake_;
    std::unique_ptr<QSocketNotifier> notifier_;
    int descriptor_ = -1;
    QTimer poll_, deadline_;
    bool waiting_ = false;
};
