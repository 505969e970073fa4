/*
 * Checks how CLevelTimer adds up its running time, on a clock moved by hand: Wait advances the
 * fixture's now, which the installed clock source returns, so no test really waits.
 */
#include "game/LevelTimer.h"

#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace {

class LevelTimerTest : public ::testing::Test {
protected:
    void SetUp() override { fw::SetClockSource([this] { return now; }); }
    // The source captures the fixture, so it has to be removed before the fixture is destroyed.
    void TearDown() override { fw::SetClockSource(nullptr); }
    void Wait(float seconds) { now += (uint32_t)(seconds * 1000); }
    uint32_t now = 5000;
    CLevelTimer timer;
};

TEST_F(LevelTimerTest, PausedTimeDoesNotCount)
{
    timer.Start();
    Wait(10);
    timer.Stop();
    Wait(5);
    EXPECT_FLOAT_EQ(timer.GetTime(), 10.0f);
    timer.Start();
    Wait(2);
    EXPECT_NEAR(timer.GetTime(), 12.0f, 0.002f);
    timer.Stop();
    Wait(100);
    EXPECT_NEAR(timer.GetTime(), 12.0f, 0.002f);
}

TEST_F(LevelTimerTest, ResetStopsAtTheGivenValue)
{
    timer.Start();
    Wait(3);
    timer.Reset(100);
    Wait(3);
    EXPECT_FLOAT_EQ(timer.GetTime(), 100.0f);
    timer.Start();
    Wait(1);
    EXPECT_NEAR(timer.GetTime(), 101.0f, 0.002f);
}

TEST_F(LevelTimerTest, StartingARunningTimerDropsItsRunningPart)
{
    timer.Start();
    Wait(4);
    // This Start drops the 4 s that no Stop has banked, leaving 1 s, not 5.
    timer.Start();
    Wait(1);
    EXPECT_NEAR(timer.GetTime(), 1.0f, 0.002f);
}

} // namespace
