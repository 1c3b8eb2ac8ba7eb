#include "windows/band_sweep_loop.h"

#include <QSocketNotifier>

SweepLoop::SweepLoop(QObject* parent, std::function<void()> wake) : QObject(parent), wake_(std::move(wake)) {
    deadline_.setSingleShot(true);
    deadline_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&poll_, &QTimer::timeout, this, [this] {
        if (waiting_) wake_();
    });
    QObject::connect(&deadline_, &QTimer::timeout, this, [this] {
        if (!waiting_) return;
        wake_();
        // The sweep measures its time-out on its own clock: until that says so, it waits on.
        if (waiting_ && !deadline_.isActive()) deadline_.start(kRecheckMs);
    });
}

SweepLoop::~SweepLoop() = default;

void SweepLoop::watch(int descriptor) {
    if (notifier_ && descriptor_ == descriptor) {
        notifier_->setEnabled(true);
        return;
    }
    if (notifier_) {
        // Deleted later: a new wait may start inside the old notifier's own signal.
        notifier_->setEnabled(false);
        notifier_.release()->deleteLater();
    }
    descriptor_ = descriptor;
    notifier_ = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
        if (waiting_) wake_();
    });
}

void SweepLoop::start(int descriptor) {
    waiting_ = true;
    if (descriptor >= 0) {
        poll_.stop();
        watch(descriptor);
    } else {
        if (notifier_) notifier_->setEnabled(false);
        if (!poll_.isActive()) poll_.start(kPollMs);
    }
    deadline_.start(kTimeoutMs);
}

void SweepLoop::stop() {
    waiting_ = false;
    if (notifier_) notifier_->setEnabled(false);
    poll_.stop();
    deadline_.stop();
}
