#pragma once
#include <cstdint>
#include <functional>
#include <map>

namespace plat {

using TimerId = std::uint64_t;

// Frame time and timers that are independent of the tweens: a reset of the tweens never cancels
// them. The windowed app sleeps until the next timer is due; the next frame's delta covers the
// sleep, so timers lose no time.
class Clock {
public:
    float deltaTime() const { return dt_; }  // seconds of the current frame
    double time() const { return time_; }    // seconds since start

    // Calls fn once after `seconds`.
    TimerId after(double seconds, std::function<void()> fn);
    // Calls fn every `interval` seconds, first after `firstDelay`, until cancelled. A long frame
    // runs every call that fell due in it, in order.
    TimerId repeat(double firstDelay, double interval, std::function<void()> fn);
    bool cancel(TimerId id);  // false when it was not pending
    void cancelAll();
    bool pending(TimerId id) const;
    // Seconds until the next timer is due (0 when overdue), or a negative value when none.
    double nextDue() const;

    // The frame loop: advances time by dt and runs every timer due, in time order. Timers may
    // start and cancel timers; a timer started during advance first runs on the next one.
    // Returns how many calls ran.
    int advance(float dt);

private:
    struct Timer {
        double due;
        double interval;  // 0: one-shot
        std::function<void()> fn;
    };
    float dt_ = 0;
    double time_ = 0;
    TimerId nextId_ = 1;
    std::map<TimerId, Timer> timers_;
};

}  // namespace plat
