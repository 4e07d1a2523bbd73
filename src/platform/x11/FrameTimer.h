#pragma once
// A steady 60 Hz heartbeat on the main thread. Qt timers count whole
// milliseconds, and 16 ms alone would run at 62.5 Hz, so each firing is
// scheduled against the absolute deadline start + n / 60 s. Qt timers also
// fire inside the nested event loops of menus and drags, so the pet keeps
// moving while those are open.
#include <chrono>
#include <functional>

#include <QObject>
#include <QTimer>

namespace kuzo {

class FrameTimer final : public QObject {
public:
    using Clock = std::chrono::steady_clock;

    FrameTimer(double hz, std::function<void()> onFrame);
    void start();

private:
    void fire();
    void scheduleNext();

    Clock::duration period_;
    std::function<void()> onFrame_;
    QTimer timer_;
    Clock::time_point origin_;
    long n_ = 0;
};

}  // namespace kuzo
