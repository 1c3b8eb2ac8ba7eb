#pragma once
// The knob loop's waiting: while it runs, the knob port is polled the moment a byte can be read
// (the event loop watches the port's descriptor), between all the other events, so nothing is
// nested and no timer stops; and a knob still for a while gets its arrow released. While no byte
// comes it costs nothing. A port without a descriptor (a network port not yet connected) is
// polled every few milliseconds instead, until it has one.
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

class QSocketNotifier;

class KnobLoop : public QObject {
public:
    // `poll` reads the knob once; `still` runs once the knob has been still for kStillMs.
    KnobLoop(QObject* parent, std::function<void()> poll, std::function<void()> still);
    ~KnobLoop() override;

    // The still-time of the loop: the knob's 3000 polls, taken continuously, as a fixed time.
    static constexpr int kStillMs = 300;
    static constexpr int kPollMs = 5;  // a port without a descriptor

    void start(int descriptor);
    void stop();
    bool running() const { return running_; }
    // A report came: the still-time starts again.
    void reported() { still_.start(kStillMs); }
    // The port's descriptor now: a loop that polls by the clock waits on it from here on.
    void watch(int descriptor);
    // Bytes the descriptor no longer shows wait in the port: it is polled again at once, from
    // the event loop.
    void pollAgain() { again_.start(0); }

private:
    void removeNotifier();

    std::function<void()> poll_;
    std::unique_ptr<QSocketNotifier> notifier_;
    QTimer pollTimer_, still_, again_;
    bool running_ = false;
};
