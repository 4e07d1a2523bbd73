#include "platform/x11/FrameTimer.h"

#include <algorithm>
#include <cmath>

namespace kuzo {

namespace {

// Milliseconds from `now` to `deadline`, rounded to the timer's whole
// milliseconds, at least 1 so that a late frame never spins the loop.
int delayMs(FrameTimer::Clock::time_point deadline, FrameTimer::Clock::time_point now) {
    double ms = std::chrono::duration<double, std::milli>(deadline - now).count();
    return std::max(1, static_cast<int>(std::lround(ms)));
}

}  // namespace

FrameTimer::FrameTimer(double hz, std::function<void()> onFrame)
    : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / hz))),
      onFrame_(std::move(onFrame)) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { fire(); });
}

void FrameTimer::start() {
    origin_ = Clock::now();
    n_ = 0;
    scheduleNext();
}

void FrameTimer::fire() {
    onFrame_();
    scheduleNext();
}

void FrameTimer::scheduleNext() {
    ++n_;
    Clock::time_point now = Clock::now();
    if (origin_ + n_ * period_ <= now) {
        // Behind (a stall, a busy machine): start a new cadence from now
        // instead of firing a burst of frames to catch up.
        origin_ = now;
        n_ = 1;
    }
    timer_.start(delayMs(origin_ + n_ * period_, now));
}

}  // namespace kuzo
