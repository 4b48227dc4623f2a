#include <gtest/gtest.h>

#include <vector>

#include "platform/Clock.h"
#include "platform/Tweens.h"

using namespace plat;

namespace {

TEST(ClockTest, ALongFrameRunsEveryDueCallInOrder) {
    Clock clock;
    std::vector<int> calls;
    clock.repeat(0, 1, [&] { calls.push_back(1); });
    clock.after(1.5, [&] { calls.push_back(15); });
    clock.advance(0.01f);
    EXPECT_EQ(calls, (std::vector<int>{1}));
    clock.advance(3.0f);  // the app slept: 1.0, 1.5, 2.0, 3.0 fell due
    EXPECT_EQ(calls, (std::vector<int>{1, 1, 15, 1, 1}));
    EXPECT_NEAR(clock.time(), 3.01, 1e-6);
}

TEST(ClockTest, CancelStopsARepeatEvenFromInsideItsOwnCall) {
    Clock clock;
    int ticks = 0;
    TimerId id = 0;
    id = clock.repeat(1, 1, [&] {
        if (++ticks == 2) {
            EXPECT_TRUE(clock.cancel(id));
        }
    });
    EXPECT_TRUE(clock.pending(id));
    clock.advance(10);
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(clock.pending(id));
    EXPECT_FALSE(clock.cancel(id));
}

TEST(ClockTest, ATimerStartedDuringAdvanceWaitsForTheNextOne) {
    Clock clock;
    int inner = 0;
    clock.after(0, [&] { clock.after(0, [&] { ++inner; }); });
    clock.advance(0.1f);
    EXPECT_EQ(inner, 0);
    clock.advance(0.1f);
    EXPECT_EQ(inner, 1);
}

TEST(ClockTest, NextDueSaysHowLongTheAppMaySleep) {
    Clock clock;
    EXPECT_LT(clock.nextDue(), 0);
    clock.after(2, [] {});
    TimerId soon = clock.after(0.5, [] {});
    EXPECT_DOUBLE_EQ(clock.nextDue(), 0.5);
    clock.cancel(soon);
    clock.advance(0.5f);
    EXPECT_DOUBLE_EQ(clock.nextDue(), 1.5);
    clock.cancelAll();
    EXPECT_LT(clock.nextDue(), 0);
}

TEST(ClockTest, AResetOfTheTweensLeavesTimersAlone) {
    Clock clock;
    Tweens tweens;
    bool reEnabled = false;
    clock.after(0.2, [&] { reEnabled = true; });  // the undo buttons' short re-enable
    tweens.reset();
    clock.advance(0.25f);
    EXPECT_TRUE(reEnabled);
}

}  // namespace
