#include "radio/knob_loop.h"

#include <QSocketNotifier>

KnobLoop::KnobLoop(QObject* parent, std::function<void()> poll, std::function<void()> still)
    : QObject(parent), poll_(std::move(poll)) {
    still_.setSingleShot(true);
    again_.setSingleShot(true);
    QObject::connect(&still_, &QTimer::timeout, this, std::move(still));
    QObject::connect(&pollTimer_, &QTimer::timeout, this, [this] { poll_(); });
    QObject::connect(&again_, &QTimer::timeout, this, [this] {
        if (running_) poll_();
    });
}

KnobLoop::~KnobLoop() = default;

void KnobLoop::start(int descriptor) {
    stop();
    running_ = true;
    if (descriptor >= 0)
        watch(descriptor);
    else
        pollTimer_.start(kPollMs);
}

void KnobLoop::watch(int descriptor) {
    if (!running_ || descriptor < 0 || (notifier_ && notifier_->socket() == descriptor)) return;
    removeNotifier();
    pollTimer_.stop();
    notifier_ = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { poll_(); });
}

void KnobLoop::removeNotifier() {
    // Deleted later: this may run inside the notifier's own signal.
    if (notifier_) {
        notifier_->setEnabled(false);
        notifier_.release()->deleteLater();
    }
}

void KnobLoop::stop() {
    running_ = false;
    removeNotifier();
    pollTimer_.stop();
    still_.stop();
    again_.stop();
}
