/*
 * Checks application mode changes and timed transitions against a simulated clock, so no test
 * waits for real time. Each test starts from the same reset globals, an empty effect table and a
 * new log. SetApplicationMode acts at once, while a transition queues effects that progress only
 * as Frame moves the clock and updates the effect manager. Results are read back from the globals
 * and the log file.
 */
#include "game/ApplicationMode.h"

#include "TestUtil.h"
#include "engine/EffectManager.h"
#include "engine/Log.h"
#include "game/GameCore.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace {

class ModesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lambda captures the fixture itself, so TearDown has to remove it before the fixture
        // is destroyed.
        fw::SetClockSource([this] { return now; });
        // A fixed time of day gives every log entry the same stamp, which lets a test compare the
        // whole log text.
        fw::SetTimeOfDaySource([] { return fw::TimeOfDay{12, 0, 0}; });
        WriteLog("start", LOG_NEW_FILE);
        gEffectManager.Clear();
        gApplicationMode = INTRODUCTION;
        gPreviousApplicationMode = INTRODUCTION;
        gInputLocked = 0;
        gGameCore.fadeLevel = 1.0f;
        gGameCore.optionsFromPause = 0;
        gGameCore.levelTimer.Reset(0);
    }
    void TearDown() override
    {
        // Queued effects hold pointers to their targets, such as a test's local variable, so none
        // may survive into the next test.
        gEffectManager.Clear();
        fw::SetClockSource(nullptr);
        fw::SetTimeOfDaySource(nullptr);
    }
    // Advances the clock and runs the frame's effect update.
    void Frame(uint32_t ms)
    {
        // The clock moves first, so Update works with the time at the end of the frame.
        now += ms;
        gEffectManager.Update();
    }
    std::string Log() { return ReadTextFile(dir.file("applog.htm")); }

    ScratchDir dir;
    uint32_t now = 1000;
};

TEST_F(ModesTest, EveryChangeIsLoggedWithBothNames)
{
    SetApplicationMode(INTRODUCTION);
    SetApplicationMode(MENU);
    SetApplicationMode(MOVIE);
    // An unknown mode is refused before anything changes: the mode stays MOVIE and the previous
    // one stays MENU.
    SetApplicationMode(42);
    EXPECT_EQ(gApplicationMode, MOVIE);
    EXPECT_EQ(GetPreviousApplicationMode(), MENU);
    EXPECT_EQ(Log(), "12:00:00 : start<BR>"
                     "12:00:00 : SetApplicationMode: 'INTRODUCTION'==>'INTRODUCTION'<BR>"
                     "12:00:00 : SetApplicationMode: 'INTRODUCTION'==>'MENU'<BR>"
                     "12:00:00 : SetApplicationMode: 'MENU'==>''<BR>"
                     "<B><FONT COLOR=#FF0000>12:00:00 : WARNING: SetApplicationMode: no such mode "
                     "42</FONT></B><BR>");
}

TEST_F(ModesTest, LevelTimerRunsOnlyInGame)
{
    SetApplicationMode(GAME);
    now += 2000;
    SetApplicationMode(GAME_PAUSE);
    now += 5000;
    SetApplicationMode(GAME);
    now += 1000;
    SetApplicationMode(GAME); // already playing: neither stopped nor restarted
    now += 1000;
    SetApplicationMode(LOCATION_MAP);
    now += 3000;
    // 2 s before the pause and 1 s + 1 s after it make 4 s; the 5 s pause and the 3 s on the map
    // do not count.
    EXPECT_NEAR(gGameCore.levelTimer.GetTime(), 4.0f, 0.01f);
}

TEST_F(ModesTest, OptionsRememberThePauseMenu)
{
    struct Step {
        int mode;
        int fromPause;
    } steps[] = {
        {GAME_PAUSE, 0}, {OPTIONS, 1}, {CREDITS, 1}, {OPTIONS, 1}, // back from the credits
        {MENU, 1},       {OPTIONS, 0},                             // opened from the main menu
    };
    for (const Step &s : steps) {
        SetApplicationMode(s.mode == OPTIONS && gApplicationMode == CREDITS
                               ? GetPreviousApplicationMode()
                               : s.mode);
        EXPECT_EQ(gGameCore.optionsFromPause, s.fromPause) << GetApplicationModeName(s.mode);
    }
}

TEST_F(ModesTest, TransitionTimeline)
{
    SetApplicationMode(LOCATION_MAP);
    // Half of the 1 s fades out, the mode switches at 500 ms with the fade at 0, and the other
    // half fades in.
    TransitionToApplicationMode(0.0f, 1.0f, GAME);
    EXPECT_EQ(gInputLocked, 1);
    struct Check {
        uint32_t atMs;
        int mode;
        float fade;
        int locked;
    } checks[] = {
        {250, LOCATION_MAP, 0.5f, 1}, {499, LOCATION_MAP, 0.002f, 1}, {500, GAME, 0.0f, 1},
        {750, GAME, 0.5f, 1},         {999, GAME, 0.998f, 1},         {1000, GAME, 1.0f, 0},
        {1600, GAME, 1.0f, 0},
    };
    uint32_t start = now;
    // The last frame is shortened to land exactly on the check: from 250 to 499 ms that is 24
    // frames of 10 ms and one of 9.
    for (const Check &c : checks) {
        // Frames of 10 ms up to the checked moment.
        while (now < start + c.atMs)
            Frame(start + c.atMs - now < 10 ? start + c.atMs - now : 10);
        EXPECT_EQ(gApplicationMode, c.mode) << c.atMs;
        EXPECT_NEAR(gGameCore.fadeLevel, c.fade, 0.025f) << c.atMs;
        EXPECT_EQ(gInputLocked, c.locked) << c.atMs;
    }
    // The delayed steps stay for a second after they fired.
    EXPECT_FALSE(gEffectManager.IsEmpty());
    for (int i = 0; i < 100; ++i)
        Frame(10);
    EXPECT_TRUE(gEffectManager.IsEmpty());
}

TEST_F(ModesTest, FullEffectTableStillCompletesTheTransition)
{
    int dummy = 0;
    // Only three slots stay free, too few for the transition, so its end state must be applied at
    // once.
    while (gEffectManager.GetCount() < MAX_EFFECTS - 3)
        gEffectManager.AddDelayedSetInt(100.0f, 1, &dummy);
    TransitionToApplicationMode(0.0f, 0.5f, MOVIE);
    EXPECT_EQ(gApplicationMode, MOVIE);
    EXPECT_EQ(gInputLocked, 0);
    EXPECT_FLOAT_EQ(gGameCore.fadeLevel, 1.0f);
    // The unchanged count shows that no part of the transition was left in the table.
    EXPECT_EQ(gEffectManager.GetCount(), MAX_EFFECTS - 3);
    EXPECT_NE(Log().find("WARNING: TransitionToApplicationMode"), std::string::npos);
}

} // namespace
