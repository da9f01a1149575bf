/*
 * Checks how FrameTimer paces frames, using a VirtualClock that the tests move by hand, so each
 * wake-up time can be compared exactly.
 */
#include "platform/core/gfx/clock.h"

#include <gtest/gtest.h>

#include "platform/core/gfx/headless.h"

namespace vellmark {
namespace {

TEST(FrameTimerTest, SleepsUntilEachFrameIsDue) {
    VirtualClock clock;
    clock.advance(1000);
    FrameTimer timer(clock);
    timer.start(30);
    // Each time is counted from the start and rounded down: 1000 + 3 * 1000 / 30 = 1100. Adding a
    // rounded 33 ms per frame would drift to 1099.
    std::uint64_t due[] = {1033, 1066, 1100, 1133, 1166, 1200};
    for (std::uint64_t t : due) {
        EXPECT_EQ(timer.waitForNextFrame(), kKitOk);
        EXPECT_EQ(clock.nowMs(), t);
    }
}

TEST(FrameTimerTest, LateFrameRestartsTheCountWithoutCatchingUp) {
    VirtualClock clock;
    FrameTimer timer(clock);
    timer.start(30);
    EXPECT_EQ(timer.waitForNextFrame(), kKitOk);  // 33
    clock.advance(100);                           // a slow frame: 133
    EXPECT_EQ(timer.waitForNextFrame(), kKitLateFrame);
    EXPECT_EQ(clock.nowMs(), 133u);  // no sleep
    EXPECT_EQ(timer.waitForNextFrame(), kKitOk);
    EXPECT_EQ(clock.nowMs(), 166u);  // paced from the late moment
    // The clock now stands at 167, but the next frame is still due at 133 + 66 = 199, not 33 ms
    // after this moment.
    clock.advance(1);
    EXPECT_EQ(timer.waitForNextFrame(), kKitOk);  // due 199, still ahead
    EXPECT_EQ(clock.nowMs(), 199u);
}

TEST(FrameTimerTest, ZeroRateIsUnpaced) {
    VirtualClock clock;
    FrameTimer timer(clock);
    timer.start(0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(timer.waitForNextFrame(), kKitOk);
    EXPECT_EQ(clock.nowMs(), 0u);
}

}  // namespace
}  // namespace vellmark
