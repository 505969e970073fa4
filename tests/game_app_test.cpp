// Headless runs of the real application on a copy of the sample content.
#include "GameAppTestUtil.h"
#include "engine/EffectManager.h"
#include "engine/Settings.h"
#include "game/ApplicationMode.h"
#include "game/Board.h"
#include "game/GameCore.h"
#include "game/SaveGame.h"
#include "platform/Clock.h"
#include "platform/EventQueue.h"
#include "platform/SettingsStore.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Starts without a config file, runs three frames and ends the session, then checks the language
// setting and the log left on disk.
TEST_F(GameAppTest, FirstStartWritesLanguageAndFramedLog)
{
    fw::RemoveFile("config.ini");
    Start();
    Run(3);
    // The app has to be gone before the log is read, because the checks below expect the closing
    // message and its frame at the very end of the file.
    app.reset();
    char name[SETTING_BUFFER_SIZE];
    ASSERT_EQ(ReadSetting("LANGUAGE", "Name", name, sizeof name), 1);
    EXPECT_STREQ(name, "ENGLISH");
    std::string log = Log();
    // The frame is 74 asterisks plus the four characters of <BR>, so 78 characters. Finding it at
    // position 0 means that nothing precedes it in the log.
    const std::string frame = std::string(74, '*') + "<BR>";
    EXPECT_EQ(log.find(frame), 0u);
    EXPECT_NE(log.find(" : *** SESSION STARTED ***<BR>" + frame), std::string::npos);
    EXPECT_NE(log.find("Real Screen Resolution (800, 600)"), std::string::npos);
    EXPECT_NE(log.find("SetApplicationMode: 'INTRODUCTION'==>'INTRODUCTION'"), std::string::npos);
    // The last frame must end exactly where the log ends, so even a trailing line break would fail
    // here.
    EXPECT_EQ(log.rfind(frame + "") + frame.size(), log.size());
    EXPECT_NE(log.find(" : *** Session finished ***<BR>" + frame), std::string::npos);
}

// Each case builds its own GameApp and calls Init without running a frame, then compares what the
// options became. A missing key takes its default (1, 1 and 0 here), while a value that is present
// but not a number counts as 0. Leading digits are kept, so "7x" gives 7.
TEST_F(GameAppTest, OptionsFromConfig)
{
    struct Case {
        const char *name, *options;
        int screenMode, is3D, debug, particles;
    } cases[] = {
        {"absent", "", 1, 1, 0, EFFECT_PARTICLES_HIGH},
        {"all set", "btnFullScreen=0\nbtn3DHardware=0\nDebugMode=1\n", 0, 0, 1, EFFECT_PARTICLES_LOW},
        {"not numbers", "btnFullScreen=yes\nbtn3DHardware=x\nDebugMode=7x\n", 0, 0, 7,
         EFFECT_PARTICLES_LOW},
    };
    for (const Case &c : cases) {
        WriteTextFile(dir.file("config.ini"), std::string("[LANGUAGE]\nName=ENGLISH\n[OPTIONS]\n") + c.options);
        GameApp probe;
        probe.mChangeToProgramDir = false;
        // No case expects -1, so a value left over from the case before cannot pass for one that
        // this Init has set.
        gDebugMode = -1;
        ASSERT_TRUE(probe.Init()) << c.name;
        int v = -1;
        // The two values below are read back through this key. The skip returns from the whole
        // test, so the remaining cases are not run either.
        if (probe.mRegKey.empty())
            GTEST_SKIP() << "no window title in the content";
        EXPECT_TRUE(probe.RegistryReadInt("ScreenMode", v)) << c.name;
        EXPECT_EQ(v, c.screenMode) << c.name;
        EXPECT_TRUE(probe.RegistryReadInt("Is3D", v)) << c.name;
        EXPECT_EQ(v, c.is3D) << c.name;
        EXPECT_EQ(gDebugMode, c.debug) << c.name;
        EXPECT_EQ(gEffectManager.GetParticlesPerBurst(), c.particles) << c.name;
    }
}

TEST_F(GameAppTest, ObjectsSwitchWritesTheClassFileAndLogsIt)
{
    Start({"-objects=Graphics\\Shapes\\", "-other=1"});
    EXPECT_TRUE(fw::FileExists("Graphics\\Shapes\\_objects.xml"));
    std::string log = Log();
    EXPECT_NE(log.find(" : ***********************************<BR>"), std::string::npos);
    EXPECT_NE(log.find("theParamName = \"-objects\", theParamValue = \"Graphics\\Shapes\\\""),
              std::string::npos);
    // A switch the game does not know must leave no trace in the log, even when it follows a known
    // one.
    EXPECT_EQ(log.find("-other"), std::string::npos);
}

// Thirteen events go in and eight records are expected: the four button releases and the release
// of F1 produce none.
TEST_F(GameAppTest, BoardTurnsEventsIntoRecords)
{
    Start();
    std::vector<fw::MSG> records;
    std::vector<bool> leftHeld;
    // The left button is sampled while each record is delivered. Presses of the right and middle
    // buttons also arrive as WM_LBUTTONDOWN, so the held state is what tells them from a left
    // press.
    app->inputObserver = [&](const fw::MSG &m) {
        records.push_back(m);
        leftHeld.push_back(fw::IsLeftButtonDown());
    };
    // All events are queued in one frame. The held state must therefore follow the queue event by
    // event: the first record expects the left button down although its release is already
    // waiting.
    Run(4, [](int frame) {
        if (frame != 1)
            return;
        fw::PushMouseButton(100, 200, fw::MOUSE_LEFT, true, 1);
        fw::PushMouseButton(100, 200, fw::MOUSE_LEFT, false, 1);
        fw::PushMouseButton(101, 201, fw::MOUSE_RIGHT, true, 1);
        fw::PushMouseButton(101, 201, fw::MOUSE_RIGHT, false, 1);
        fw::PushMouseButton(102, 202, fw::MOUSE_LEFT, true, 2);
        fw::PushMouseButton(102, 202, fw::MOUSE_LEFT, false, 2);
        fw::PushMouseButton(103, 203, fw::MOUSE_MIDDLE, true, 1);
        fw::PushMouseMove(104, 204, fw::MOUSE_MIDDLE);
        fw::PushMouseButton(103, 203, fw::MOUSE_MIDDLE, false, 1);
        fw::PushMouseWheel(3);
        // These two UTF-8 bytes are the character U+00E9, 233 as a single byte. The record carries
        // it as a signed char, hence 233 - 256 = -23 in the table below.
        fw::PushText("\xc3\xa9");
        fw::PushKey(fw::VK_F1, true);
        fw::PushKey(fw::VK_F1, false);
    });
    struct Want {
        uint32_t message;
        int32_t wParam;
        int x, y;
        bool left;
    } want[] = {
        {fw::WM_LBUTTONDOWN, 0, 100, 200, true}, {fw::WM_LBUTTONDOWN, 0, 101, 201, false},
        {fw::WM_LBUTTONDOWN, 0, 102, 202, true}, {fw::WM_LBUTTONDOWN, 0, 103, 203, false},
        {fw::WM_MOUSEMOVE, 0, 104, 204, false},  {fw::WM_MOUSEWHEEL, 3, 0, 0, false},
        {fw::WM_CHAR, -23, 0, 0, false},         {fw::WM_KEYDOWN, fw::VK_F1, 0, 0, false},
    };
    // This has to stop the test on a mismatch, since the loop runs over records and would read
    // past the end of want if there were more of them.
    ASSERT_EQ(records.size(), std::size(want));
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].message, want[i].message) << i;
        EXPECT_EQ(records[i].wParam, want[i].wParam) << i;
        EXPECT_EQ(records[i].pt.x, want[i].x) << i;
        EXPECT_EQ(records[i].pt.y, want[i].y) << i;
        EXPECT_EQ(records[i].lParam, 0) << i;
        EXPECT_EQ(records[i].time, 0u) << i;
        EXPECT_EQ(leftHeld[i], want[i].left) << i;
    }
}

TEST_F(GameAppTest, FocusLossPausesOnlyAGame)
{
    Start();
    Run(2);
    struct Case {
        int mode, after;
    } cases[] = {{GAME, GAME_PAUSE}, {LOCATION_MAP, LOCATION_MAP}, {MENU, MENU}};
    for (const Case &c : cases) {
        SetApplicationMode(c.mode);
        // Focus is lost in frame 0, which leaves a further frame for the mode to change, or to
        // show that it stays.
        Run(2, [](int frame) {
            if (frame == 0)
                fw::PushFocus(false);
        });
        EXPECT_EQ(gApplicationMode, c.after) << GetApplicationModeName(c.mode);
    }
}

// Suites named Threaded also run under ThreadSanitizer.
class GameAppThreaded : public GameAppTest {};

TEST_F(GameAppThreaded, QuitDuringLoadingLeavesNothingRunning)
{
    // Frames start while the loading thread is still at work, which is what lets the quit arrive
    // in the middle of the loading.
    waitForLoading = false;
    Start();
    Run(50, [](int frame) {
        if (frame == 0)
            fw::PushQuit();
    });
    // Still 0 after the run, which proves that the quit did cut the loading short and the test did
    // not just end a finished one.
    EXPECT_EQ(gGameCore.loadingDone, 0);
    app.reset();
    EXPECT_NE(Log().find("*** Session finished ***"), std::string::npos);
}

// Quitting at any moment of the loading, with frames running from the first
// one on: the loading thread's steps (the volumes among them, while the menu
// music fades in) never race with the main thread's updates and draws, and
// each game of the row ends whole.
TEST_F(GameAppThreaded, QuitAtEachMomentOfTheLoading)
{
    waitForLoading = false;
    // Eighths of the image files gone through; 9 is once the loading has ended.
    for (int moment = 0; moment <= 9; ++moment) {
        SCOPED_TRACE("moment " + std::to_string(moment));
        Start();
        bool quit = false;
        // The frame count is just a generous limit; the quit is meant to end the run long before
        // it.
        Run(100000, [&](int) {
            uint32_t total = app->texturesTotal.load(), loaded = app->texturesLoaded.load();
            // With 100 images, moment 3 is due at 38 loaded (304 >= 300) but not at 37 (296). The
            // total > 0 test matters because before the total is known 0 >= 0 would hold, and
            // moments 1 to 8 would all quit at once. Moment 8 needs every image but not the end of
            // the loading, so moment 9 asks loadingDone instead.
            bool due = moment == 9 ? gGameCore.loadingDone != 0
                                   : moment == 0 || (total > 0 && loaded * 8 >= total * uint32_t(moment));
            // Once due, the condition can stay true in later frames; the flag keeps the quit to a
            // single event.
            if (due && !quit) {
                fw::PushQuit();
                quit = true;
            }
        });
        EXPECT_TRUE(quit);
        // Ends this game inside the loop, so that its closing message can be checked before the
        // next Start.
        app.reset();
        EXPECT_NE(Log().find("*** Session finished ***"), std::string::npos);
    }
}

} // namespace

namespace {

TEST_F(GameAppThreaded, IntroShowsTheLogosThenTheFirstScreen)
{
    // Without a player on file the intro has to lead to EDIT_PLAYER, the mode expected at the last
    // moment.
    fw::RemoveFile("players.ini");
    Start();
    struct Moment {
        int frame;
        const char *name;
        bool black;
        int mode;
    } moments[] = {
        {1, "intro-start", true, INTRODUCTION},
        {150, "intro-logo1", false, INTRODUCTION},   // 2.5 s: the first logo at full brightness
        {390, "intro-logo2", false, INTRODUCTION},   // 6.5 s: the second logo
        {540, "first-screen", false, EDIT_PLAYER},   // 9 s: both logos shown, no player yet
    };
    int done = 0;
    for (const Moment &m : moments) {
        // The table holds frames counted from the start, while Run takes how many more to run: 1,
        // 149, 240 and 150. At 60 frames a second, 540 frames make the 9 seconds.
        Run(m.frame - done);
        done = m.frame;
        KeepFrame(*app, m.name);
        std::unique_ptr<fw::MemoryImage> frame = app->ReadFrame();
        ASSERT_TRUE(frame) << m.name;
        // The mask drops the alpha byte, so opaque black adds nothing and the sum is 0 just when
        // the whole frame is black. A white 800 x 600 frame adds up to about 8 * 10^12, too much
        // for 32 bits.
        uint64_t sum = 0;
        for (int i = 0; i < frame->GetWidth() * frame->GetHeight(); ++i)
            sum += frame->GetBits()[i] & 0xFFFFFF;
        EXPECT_EQ(sum == 0, m.black) << m.name;
        EXPECT_EQ(gApplicationMode, m.mode) << m.name;
    }
}

} // namespace

namespace {

TEST_F(GameAppTest, NewPlayerReachesTheMainMenu)
{
    fw::RemoveFile("players.ini");
    Start();
    // As long as the whole intro, whose last moment in the test above is also frame 540.
    Run(540);
    ASSERT_EQ(gApplicationMode, EDIT_PLAYER);
    // The name is typed some frames before Return, so that it is already in the entry when it is
    // confirmed. The remaining frames leave time to get to the menu.
    Run(70, [](int frame) {
        if (frame == 5)
            fw::PushText("Ann");
        if (frame == 10) {
            fw::PushKey(fw::VK_RETURN, true);
            fw::PushKey(fw::VK_RETURN, false);
        }
    });
    KeepFrame(*app, "main-menu");
    EXPECT_EQ(gApplicationMode, MENU);
    EXPECT_NE(ReadTextFile(dir.file("players.ini")).find("[Ann]"), std::string::npos);
}

} // namespace

namespace {

// A player plays the first location of a new game to its end, with the debug
// key that finds every item, and the game is saved on the way back to the map.
TEST_F(GameAppPlayTest, PlayerFinishesTheFirstLocation)
{
    // Init reads the debug option, so it has to be in the config before ReachMap.
    WriteSetting("OPTIONS", "DebugMode", "1");
    ReachMap();
    KeepFrame(*app, "play-map");
    EnterFirstLocation();
    KeepFrame(*app, "play-location");

    // The key goes down in frame 2, and the rest of the 300 frames, about five seconds, leaves
    // time for the location to complete.
    Run(300, [](int f) {
        if (f == 2)
            fw::PushKey(fw::VK_F7, true);
    });
    KeepFrame(*app, "play-location-complete");
    EXPECT_EQ(gApplicationMode, LOCATION_COMPLETE);
    EXPECT_TRUE(gGameCore.locations[gGameCore.currentLocation].IsComplete());
    EXPECT_NE(ReadTextFile(dir.file("players.ini")).find("Data="), std::string::npos);
}

// With the debug key that finds every item of a level, a player goes through
// every level and enters the total time into the high scores.
TEST_F(GameAppPlayTest, PlayerCompletesTheGameAndEntersAScore)
{
    WriteSetting("OPTIONS", "DebugMode", "1");
    ReachMap();
    // Each round finishes one level from its map. The last level leads straight to GAME_COMPLETE,
    // so no click follows it. If the key did not finish a level, the mode check at the top of the
    // next round fails and names the level.
    for (int level = 1; level <= gGameCore.levelCount && gApplicationMode != GAME_COMPLETE; ++level) {
        ASSERT_EQ(gApplicationMode, LOCATION_MAP) << "level " << level;
        Run(60, [](int f) {
            if (f == 2)
                fw::PushKey(fw::VK_F11, true);
        });
        if (gApplicationMode == LEVEL_COMPLETE) {
            KeepFrame(*app, "play-level-complete");
            Run(150, [](int f) {
                if (f == 2)
                    ClickAt(0.4125f, 0.6f); // on to the next level's map
            });
        }
    }
    KeepFrame(*app, "play-game-complete");
    ASSERT_EQ(gApplicationMode, GAME_COMPLETE);
    // The level number stays on the last level and does not run past it.
    EXPECT_EQ(gGameCore.currentLevel, gGameCore.levelCount);
    Run(30, [](int f) {
        if (f == 2)
            ClickAt(0.4125f, 0.71f); // back to the menu, through the score table
    });
    ASSERT_EQ(gApplicationMode, SCORES);
    Run(30, [](int f) {
        if (f == 2)
            fw::PushText("Ann");
        if (f == 4)
            fw::PushKey(fw::VK_RETURN, true);
    });
    KeepFrame(*app, "play-scores");
    EXPECT_FALSE(gGameCore.scores.IsNameEntryOn());
    bool found = false;
    // The total time decides the rank, so the name may be in any of the ten rows. The pointer is
    // tested before the name is read, in case a row has no entry.
    for (int row = 0; row < 10; ++row) {
        const ScoreEntry *e = gGameCore.scores.GetRow(row);
        found = found || (e && strcmp(e->name, "Ann") == 0);
    }
    EXPECT_TRUE(found);
}

// An author switches the editor on in a location, removes an item with a right
// click and saves the location: the location file loses that item.
TEST_F(GameAppPlayTest, EditorRemovesAnItemAndSavesTheLocation)
{
    WriteSetting("OPTIONS", "DebugMode", "1");
    ReachMap();
    EnterFirstLocation();
    // A reference, so objectCount can be read again after the run, while before keeps the old
    // count.
    const CLocationView &loc = gGameCore.locations[gGameCore.currentLocation];
    int before = loc.objectCount;
    // An opaque pixel of the first placed item.
    const ObjectItem &item = loc.objects[0];
    // Copied now because item refers to slot 0 of the array, which may hold another item once this
    // one is removed.
    float x = item.xc, y = item.yc;
    std::string fileBefore = ReadTextFile(dir.file("Levels/locations.xml"));
    // The steps are frames apart and in a fixed order: the editor goes on, the item is removed,
    // then F2 saves. Saving before the removal would write the file with the item still in it.
    Run(30, [&](int f) {
        if (f == 2)
            fw::PushKey(fw::VK_F12, true);
        if (f == 5) {
            // The item's position is a fraction of the 800 x 600 screen, so 0.5 and 0.5 would give
            // pixel 400, 300.
            fw::PushMouseMove((int)(x * 800), (int)(y * 600));
            fw::PushMouseButton((int)(x * 800), (int)(y * 600), fw::MOUSE_RIGHT, true, 1);
            fw::PushMouseButton((int)(x * 800), (int)(y * 600), fw::MOUSE_RIGHT, false, 1);
        }
        if (f == 10)
            fw::PushKey(fw::VK_F2, true);
    });
    KeepFrame(*app, "editor");
    EXPECT_EQ(gGameCore.editorEnabled, 1);
    EXPECT_EQ(loc.objectCount, before - 1);
    EXPECT_NE(Log().find("Deleted object: "), std::string::npos);
    std::string fileAfter = ReadTextFile(dir.file("Levels/locations.xml"));
    EXPECT_NE(fileAfter, fileBefore);
    // The save has to end up in locations.xml itself, with no second file left beside it.
    EXPECT_FALSE(fw::FileExists("Levels\\locations2.xml"));
}

// The map ignores a loss of focus, as FocusLossPausesOnlyAGame shows. Here the loss comes while
// the map is still showing but play is already on its way, so it has to take effect once the fade
// is through.
TEST_F(GameAppPlayTest, FocusLostDuringTheFadeIntoPlayEndsInPause)
{
    ReachMap();
    TransitionToApplicationMode(0.0f, 1.0f, GAME);
    Run(20, [](int f) {
        if (f == 5)
            fw::PushFocus(false);
    });
    ASSERT_EQ(gApplicationMode, LOCATION_MAP); // still fading out
    Run(60);
    EXPECT_EQ(gApplicationMode, GAME_PAUSE);
    // Paused at once: the level timer no longer moves.
    float paused = gGameCore.levelTimer.GetTime();
    // Another second of frames, enough for a running timer to show a clear difference.
    Run(60);
    EXPECT_FLOAT_EQ(gGameCore.levelTimer.GetTime(), paused);
}

// This and the next two tests compare what an exit saves: nothing from the pause menu, the level
// without its items from the map, and everything from play.
TEST_F(GameAppPlayTest, ExitFromThePauseMenuSavesNothing)
{
    ReachMap();
    gGameCore.SaveGame(SAVE_FULL); // the saved game exists
    SetApplicationMode(GAME);
    SetApplicationMode(GAME_PAUSE);
    // Both save messages begin with these words, so their absence rules out either kind of save.
    EXPECT_EQ(LogOfExit().find("Saving game"), std::string::npos);
}

TEST_F(GameAppPlayTest, ExitFromTheMapSavesTheLevel)
{
    ReachMap();
    gGameCore.SaveGame(SAVE_FULL);
    EXPECT_NE(LogOfExit().find("Saving game (without location items)..."), std::string::npos);
}

TEST_F(GameAppPlayTest, ExitFromPlaySavesEverything)
{
    ReachMap();
    // No save is made beforehand here, so the exit has to write a full one by itself.
    SetApplicationMode(GAME);
    EXPECT_NE(LogOfExit().find("Saving game (with location items)..."), std::string::npos);
}

} // namespace
