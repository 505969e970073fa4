/*
 * Drives a whole game through its screens, from the first map to failure, level end or completed
 * game, and checks the shared globals after each step. The tests add milliseconds to now to pass
 * time, gApplicationMode tells which screen stands, and gEffectManager holds running effects,
 * among them the transitions that change the mode. A test therefore settles the effects after
 * beginning or loading a game, before it sets or checks a mode. Level ends are provoked by finding
 * all objects and calling CheckLevelEnd; a derived fixture adds a short time limit and a frame
 * step for play inside a location.
 */
#include "FlowTestUtil.h"

#include <climits>

namespace {

using GameFlow = FlowTest;

// Puts in place a level of count locations without files, all complete or not.
void FakeLevel(int count, bool complete)
{
    gGameCore.locationCount = count;
    for (int k = 0; k < count; ++k) {
        CLocationView &l = gGameCore.locations[k];
        // Wipes whatever an earlier case or a loaded level left in the slot, so only the values
        // below count.
        l = CLocationView();
        l.objectCount = 1;
        l.objects[0] = ObjectItem{0, 0.5f, 0.5f, OBJECT_WIDTH, OBJECT_HEIGHT, 1, 1,
                                  complete ? 0 : 1, nullptr, nullptr};
        // Stays 1 in a complete level too: the two kinds of level differ only in the 0 or 1 set in
        // the object above.
        l.itemsToFind = 1;
    }
}

TEST_F(GameFlow, BeginGameOpensLevelOneOnTheMap)
{
    // Each of these differs from the value expected after BeginGame, so no check can pass on a
    // value left alone.
    gGameCore.totalTime = 99;
    gGameCore.currentLevel = 2;
    gGameCore.lastOpenedLevel = 2;
    gGameCore.hintsLeft = 0;
    gGameCore.BeginGame();
    EXPECT_EQ(gGameCore.totalTime, 0);
    EXPECT_EQ(gGameCore.currentLevel, 1);
    EXPECT_EQ(gGameCore.lastOpenedLevel, 1);
    EXPECT_EQ(gGameCore.hintsLeft, HINTS_PER_LEVEL);
    EXPECT_EQ(gGameCore.locationCount, 2);
    EXPECT_FLOAT_EQ(gGameCore.levelTimer.GetTime(), 0.0f);
    // Position 0 means that the entry opens the log, not merely that it occurs somewhere in it.
    EXPECT_EQ(Log().find(Entry("StartLevel(Level=1)")), 0u);
    SettleEffects();
    EXPECT_EQ(gApplicationMode, LOCATION_MAP);
    MenuButton b;
    EXPECT_EQ(gGameCore.menus[MENU_MAP].GetButton("btnLocation2", b), 1);
}

// What a location started ends with its attempt; a transition under way runs on.
TEST_F(GameFlow, StartingALevelEndsThePlayEffectsButNotARunningTransition)
{
    gGameCore.BeginGame();
    SettleEffects();
    SetApplicationMode(GAME);
    CLocationView &l = gGameCore.locations[0];
    gEffectManager.AddSparkRing(EFFECT_LAYER_LOWER, 0, 300, 0.5f, 0.5f, 0.03f, 0.025f, nullptr);
    // This effect and the glow hold addresses inside the location. If the delayed write outlived
    // StartLevel, it would mark an object of the new attempt as found, which the last loop of the
    // test would catch.
    gEffectManager.AddDelayedSetInt(2.0f, 0, &l.toFind[0].notFound);
    gEffectManager.AddFollowGlow(EFFECT_LAYER_LOWER, 0, 4, &l.objects[0].xc, &l.objects[0].yc, nullptr);
    gEffectManager.AddFadeEffect(EFFECT_LAYER_LOWER, 0, 0.5f, 1.5f, 0.5f, 0.45f, 0.5f, "Time penalty!", 0,
                                 nullptr);
    TransitionToApplicationMode(0.0f, 1.0f, GAME_OVER);
    gLastHintTime = (float)(now * 0.001);
    Frames(100);

    gGameCore.StartLevel(0);
    for (int i = 0; i < gEffectManager.GetCount(); ++i)
        EXPECT_TRUE(IsModeChangeEffect(*gEffectManager.GetRecord(i))) << i;
    // The loop above would also pass with no effects at all; the exact count proves that the
    // transition is still there.
    EXPECT_EQ(gEffectManager.GetCount(), 4);
    EXPECT_EQ(gLastHintTime, 0.0f);
    SettleEffects();
    EXPECT_EQ(gApplicationMode, GAME_OVER);
    EXPECT_EQ(gGameCore.fadeLevel, 1.0f);
    EXPECT_EQ(gInputLocked, 0);
    EXPECT_TRUE(gEffectManager.IsEmpty());
    for (int i = 0; i < l.toFindCount; ++i)
        EXPECT_EQ(l.toFind[i].notFound, 1) << i;
}

TEST_F(GameFlow, LevelEndCheck)
{
    // A level end counts only when level equals lastOpened, all locations are complete and no
    // effect runs. Level 1 of 2 then gives level 2 and last opened 2; the last level keeps its
    // number but raises last opened to 3, which marks the game as completed.
    struct Case {
        const char *name;
        int locations;
        bool complete;
        bool effectRunning;
        int level, lastOpened;
        int wantMode, wantLevel, wantLastOpened;
    } cases[] = {
        {"all done, more levels", 2, true, false, 1, 1, LEVEL_COMPLETE, 2, 2},
        {"all done, last level", 2, true, false, 2, 2, GAME_COMPLETE, 2, 3},
        {"one location left", 2, false, false, 1, 1, LOCATION_MAP, 1, 1},
        {"an effect still running", 2, true, true, 1, 1, LOCATION_MAP, 1, 1},
        {"no locations", 0, true, false, 1, 1, LOCATION_MAP, 1, 1},
        {"finished page", 2, true, false, 1, 2, LOCATION_MAP, 1, 2},
        {"completed game shown again", 2, true, false, 2, 3, LOCATION_MAP, 2, 3},
    };
    for (const Case &c : cases) {
        gEffectManager.Clear();
        gApplicationMode = LOCATION_MAP;
        FakeLevel(c.locations, c.complete);
        if (c.effectRunning) {
            // Static, so the address held by the effect stays valid after this block is left.
            static int32_t target;
            gEffectManager.AddDelayedSetInt(5.0f, 1, &target);
        }
        gGameCore.currentLevel = c.level;
        gGameCore.lastOpenedLevel = c.lastOpened;
        gGameCore.locationMap.CheckLevelEnd();
        EXPECT_EQ(gApplicationMode, c.wantMode) << c.name;
        EXPECT_EQ(gGameCore.currentLevel, c.wantLevel) << c.name;
        EXPECT_EQ(gGameCore.lastOpenedLevel, c.wantLastOpened) << c.name;
    }
}

// A saved game may hold any total a block can; the level's seconds never wrap it.
TEST_F(GameFlow, ScoreOfAContinuedGameStopsAtTheLargestTotal)
{
    gGameCore.BeginGame();
    SettleEffects();
    gGameCore.totalTime = INT_MAX - 10;
    gGameCore.SaveGame(SAVE_FULL);
    // Cleared so that the total checked after loading can only have come from the save.
    gGameCore.totalTime = 0;
    ASSERT_EQ(gGameCore.LoadGame(SAVE_FULL), 1);
    ASSERT_EQ(gGameCore.totalTime, INT_MAX - 10);
    SettleEffects();
    SetApplicationMode(GAME);
    // 65.7 seconds of play are far more than the 10 that still fit below INT_MAX, so a plain
    // addition would overflow.
    now += 65700;
    for (int k = 0; k < gGameCore.locationCount; ++k)
        FindAll(k);
    gGameCore.locationMap.CheckLevelEnd();
    ASSERT_EQ(gApplicationMode, LEVEL_COMPLETE);
    EXPECT_EQ(gGameCore.totalTime, INT_MAX);
}

TEST_F(GameFlow, ScoreIsTheWholeSecondsOfEveryLevelButTheLast)
{
    gGameCore.BeginGame();
    SettleEffects();
    struct Level {
        // The first level adds 65 of its 65.7 seconds, and the 30 seconds on the map add nothing.
        // The second is the last level, so its 30.2 seconds leave the total at 65.
        uint32_t playedMs, mapMs;
        int wantTotal, wantMode;
    } levels[] = {{65700, 30000, 65, LEVEL_COMPLETE}, {30200, 5000, 65, GAME_COMPLETE}};
    for (const Level &l : levels) {
        // Time on the map does not count; time in a location does.
        now += l.mapMs;
        SetApplicationMode(GAME);
        now += l.playedMs;
        for (int k = 0; k < gGameCore.locationCount; ++k)
            FindAll(k);
        gGameCore.locationMap.CheckLevelEnd();
        EXPECT_EQ(gGameCore.totalTime, l.wantTotal);
        EXPECT_EQ(gApplicationMode, l.wantMode);
        if (gApplicationMode == LEVEL_COMPLETE) {
            // "procOk": the next level and its map, then a full save.
            gGameCore.StartLevel(1);
            gGameCore.SaveGame(SAVE_FULL);
            SettleEffects();
        }
    }
    SaveData stored;
    ASSERT_TRUE(StoredBlock(stored));
    EXPECT_EQ(stored.totalTime, 65);
    EXPECT_EQ(stored.level, 2);
    // The test saves only after the first level, when last opened is 2, so the 3 must have been
    // stored by the end of the last level itself.
    EXPECT_EQ(stored.lastOpenedLevel, 3);

    // Continuing the completed game shows the last map and nothing further happens.
    SetApplicationMode(MENU);
    ASSERT_EQ(gGameCore.LoadGame(SAVE_FULL), 1);
    SettleEffects();
    gGameCore.locationMap.CheckLevelEnd();
    EXPECT_EQ(gApplicationMode, LOCATION_MAP);
    EXPECT_EQ(gGameCore.currentLevel, 2);
    EXPECT_EQ(gGameCore.locationMap.RemainingCount(0), 0);
}

class InLocation : public GameFlow {
protected:
    void SetUp() override
    {
        GameFlow::SetUp();
        gGameCore.BeginGame();
        SettleEffects();
        gGameCore.levelTime = 12.0f;
        gGameCore.currentLocation = 0;
        SetApplicationMode(GAME);
        // Brings the time remaining in line with the new 12 second limit before the first frame
        // reads it.
        gGameCore.UpdateTimeRemaining();
    }
    // One displayed frame of play: the game update, then the time remaining.
    void Frame(uint32_t ms)
    {
        // UpdateGame runs before the time is recomputed, so it acts on the time left after the
        // previous frame. A test that jumps the clock needs one more short frame to see the
        // effect.
        now += ms;
        gGameCore.UpdateGame();
        gGameCore.UpdateTimeRemaining();
    }
};

TEST_F(InLocation, LowTimeSoundsTenTimesThenTheLevelFails)
{
    int plays = 0;
    // Each sound raises the counter; nothing else does.
    int counter = gGameCore.lowTimeCounter;
    while (gApplicationMode == GAME) {
        Frame(10);
        if (gGameCore.lowTimeCounter != counter)
            ++plays;
        // A frame that raises the counter by several steps still counts as one play.
        counter = gGameCore.lowTimeCounter;
    }
    EXPECT_EQ(plays, 10);
    EXPECT_EQ(gApplicationMode, GAME_OVER);
    SaveData stored;
    ASSERT_TRUE(StoredBlock(stored));
    EXPECT_FLOAT_EQ(stored.timeRemaining, 0.0f);
    EXPECT_EQ(stored.level, 1);
}

TEST_F(InLocation, AFrameThatJumpsSecondsSoundsOnce)
{
    Frame(2500); // 9.5 s left
    Frame(10);
    EXPECT_EQ(gGameCore.lowTimeCounter, 1);
    Frame(4300); // 5.2 s left
    Frame(10);
    // The counter follows the whole seconds passed from 10 down, not the number of sounds: at 9.5
    // seconds it is 1, and at about 5.2 the marks 10, 9, 8, 7 and 6 are behind, so it goes from 1
    // to 5 in one frame.
    EXPECT_EQ(gGameCore.lowTimeCounter, 5);
}

TEST_F(InLocation, F8EndsTheTimeOnlyInDebugMode)
{
    // The key stays down for both frames and nearly 12 seconds remain, so only the debug flag can
    // make the difference.
    fw::SetKeyDown(fw::VK_F8, true);
    Frame(10);
    EXPECT_EQ(gApplicationMode, GAME);
    gDebugMode = 1;
    Frame(10);
    EXPECT_EQ(gApplicationMode, GAME_OVER);
}

TEST_F(InLocation, CompletedLocationSavesOnceNoEffectIsLeft)
{
    FindAll(0);
    static int32_t target;
    // Everything is found, yet this pending effect must hold back both the completion and its save
    // until it has run out.
    gEffectManager.AddDelayedSetInt(0.5f, 1, &target);
    Frame(10);
    EXPECT_EQ(gApplicationMode, GAME);
    EXPECT_EQ(gPlayerManager.IsGameSaved(), 0);
    Frames(1600);
    Frame(10);
    EXPECT_EQ(gApplicationMode, LOCATION_COMPLETE);
    SaveData stored;
    ASSERT_TRUE(StoredBlock(stored));
    for (int j = 0; j < 4; ++j) {
        const SavedObjectItem &o = stored.locations[0].objects[j];
        // In a completed location the objects in play are stored as found, while those not in play
        // keep their 1.
        EXPECT_EQ(o.notFound, o.inPlay ? 0 : 1) << j;
    }
}

// The time runs out in the very frame the location would complete: the time-up
// screen stands, with its silent music for "Continue" to bring back.
TEST_F(InLocation, ATimeUpInTheFrameOfCompletionFailsTheLevel)
{
    FindAll(0);
    static int32_t target;
    gEffectManager.AddDelayedSetInt(0.5f, 1, &target);
    // Uses up all 12 seconds at once. The mode is still GAME afterwards because the time reaches
    // zero only after UpdateGame has run.
    Frame(12000);
    ASSERT_EQ(gGameCore.timeRemaining, 0.0f);
    ASSERT_EQ(gApplicationMode, GAME);
    Frames(1600);
    ASSERT_TRUE(gEffectManager.IsEmpty());
    Frame(10);
    EXPECT_EQ(gApplicationMode, GAME_OVER);
    // The final mode alone would not reveal a completion that was entered and then replaced, so
    // the log is searched too.
    EXPECT_EQ(Log().find("==>'LOCATION_COMPLETE'"), std::string::npos);
}

TEST_F(GameFlow, JumpToLastLevelFindsEverythingAndKeepsTheLevelLoaded)
{
    gGameCore.BeginGame();
    SettleEffects();
    gGameCore.JumpToLastLevel();
    EXPECT_EQ(gGameCore.currentLevel, 2);
    EXPECT_EQ(gGameCore.lastOpenedLevel, 1);
    // Only the level number has moved: the locations in memory are still those of level one.
    // Loading the save below reads the locations of level 2, hence the other name there.
    EXPECT_STREQ(gGameCore.locations[0].name, "hall");
    for (int k = 0; k < 2; ++k)
        EXPECT_TRUE(gGameCore.locations[k].IsComplete()) << k;
    // A game stored from the jumped page still continues there.
    gGameCore.SaveGame(SAVE_FULL);
    SetApplicationMode(MENU);
    ASSERT_EQ(gGameCore.LoadGame(SAVE_FULL), 1);
    EXPECT_EQ(gGameCore.currentLevel, 2);
    EXPECT_STREQ(gGameCore.locations[0].name, "cards");
}

TEST_F(GameFlow, MainMenuShowsTheCurrentPlayer)
{
    WriteTextFile(dir.file("main.xml"),
                  "<Screen><Button name=\"btnChangePlayer\" text=\"change\""
                  " action=\"procChangePlayer\"/></Screen>");
    gGameCore.menus[MENU_MAIN].Load("main.xml");
    // The button is loaded with the text "change"; drawing the menu must replace it with the
    // player's name and leave the action alone.
    gGameCore.DrawMainMenu();
    MenuButton b;
    ASSERT_EQ(gGameCore.menus[MENU_MAIN].GetButton("btnChangePlayer", b), 1);
    EXPECT_STREQ(b.text, "Ann");
    EXPECT_STREQ(b.action, "procChangePlayer");
}

} // namespace
