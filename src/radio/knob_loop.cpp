#include "radio/knob_loop.h"

#include <QSocketNotifier>

KnobLoop::KnobLoop(QObject* parent, std::function<void()> poll, std::function<void()> still)
    : QObject(parent), poll_(std::move(poll)) {
    still_.setSingleShot(true);
    QObject::connect(&still_, &QTimer::timeout, this, std::move(still));
    QObject::connect(&pollTimer_, &QTimer::timeout, this, [this] { poll_(); });
}

KnobLoop::~KnobLoop() = default;

void KnobLoop::start(int descriptor) {
    stop();
    running_ = true;
    if (descriptor >= 0) {
        notifier_ = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { poll_(); });
    } else {
        pollTimer_.start(kPollMs);
    }
}

void KnobLoop::stop() {
    running_ = false;
    // Deleted later: stop() may run inside the notifier's own signal.
    if (notifier_) {
        notifier_->setEnabled(false);
        notifier_.release()->deleteLater();
    }
    pollTimer_.stop();
    still_.stop();
}
