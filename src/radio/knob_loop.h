#pragma once
// The knob loop's waiting: while it runs, the knob port is polled the moment a byte can be read
// (the event loop watches the port's descriptor), between all the other events, so nothing is
// nested and no timer stops; and a knob still for a while gets its arrow released. While no byte
// comes it costs nothing. A port without a descriptor is polled every few milliseconds instead.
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

private:
    std::function<void()> poll_;
    std::unique_ptr<QSocketNotifier> notifier_;
    QTimer pollTimer_, still_;
    bool running_ = false;
};
