#include "platform/Clock.h"

#include <algorithm>

#include "platform/Guard.h"

namespace plat {

namespace {
// A repeat faster than this would run without end in one long frame.
constexpr double kMinRepeatInterval = 0.001;  // seconds
// Frame deltas are floats: a timer this close to due runs now rather than after one more tiny sleep.
constexpr double kDueTolerance = 1e-5;  // seconds
}  // namespace

TimerId Clock::after(double seconds, std::function<void()> fn) {
    TimerId id = nextId_++;
    timers_[id] = Timer{time_ + std::max(0.0, seconds), 0, std::move(fn)};
    return id;
}

TimerId Clock::repeat(double firstDelay, double interval, std::function<void()> fn) {
    TimerId id = nextId_++;
    timers_[id] =
        Timer{time_ + std::max(0.0, firstDelay), std::max(kMinRepeatInterval, interval), std::move(fn)};
    return id;
}

bool Clock::cancel(TimerId id) {
    return timers_.erase(id) > 0;
}

void Clock::cancelAll() {
    timers_.clear();
}

bool Clock::pending(TimerId id) const {
    return timers_.count(id) > 0;
}

double Clock::nextDue() const {
    if (timers_.empty()) return -1;
    double due = timers_.begin()->second.due;
    for (const auto& [id, timer] : timers_) due = std::min(due, timer.due);
    return std::max(0.0, due - time_);
}

int Clock::advance(float dt) {
    dt_ = std::max(0.0f, dt);
    time_ += dt_;
    const TimerId firstNew = nextId_;  // timers started from here on wait for the next frame
    int ran = 0;
    for (;;) {
        auto next = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end() && it->first < firstNew; ++it)
            if (it->second.due <= time_ + kDueTolerance &&
                (next == timers_.end() || it->second.due < next->second.due))
                next = it;
        if (next == timers_.end()) return ran;

        TimerId id = next->first;
        // The call may cancel its own timer, so it runs from a moved-out copy.
        std::function<void()> fn = std::move(next->second.fn);
        if (next->second.interval > 0) {
            next->second.due += next->second.interval;
        } else {
            timers_.erase(next);
        }
        ++ran;
        guarded("a timer", [&] {
            if (fn) fn();
        });
        auto still = timers_.find(id);
        if (still != timers_.end()) still->second.fn = std::move(fn);
    }
}

}  // namespace plat
