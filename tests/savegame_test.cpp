/*
 * Checks what saving and loading a game write, restore and refuse, by driving gGameCore and then
 * reading the players file, the log and the live state. A full save stores the whole level as a
 * hexadecimal block under the key Data and then sets the separate key IsGameSaved; a level-only
 * save renews two numbers in the block kept in gGameCore.save_data, so it depends on an earlier
 * full save or load. Loading has to reject a damaged block without touching the running game, yet
 * accept one that merely disagrees with the present content. The tests work on global state, so
 * they put modes, level numbers and the log into a known state just before the call they judge.
 */
#include "FlowTestUtil.h"

#include "platform/Ini.h"

#include <cmath>
#include <functional>

namespace {

using SaveGame = FlowTest;

std::string PlayersFile() { return CurrentDirFile(PLAYERS_FILE); }

// Reads the raw text of one of Ann's keys, past the player manager, so a test can compare or
// damage exactly what is on disk. The default is an empty string, so an absent key and an empty
// value look the same here.
std::string StoredText(const char *key)
{
    return fw::GetPrivateProfileValue("Ann", key, "", PlayersFile().c_str());
}

int32_t I32At(const std::vector<unsigned char> &b, size_t at)
{
    // Assembles the value from little-endian bytes: 11 00 00 00 gives 17. Each byte is widened to
    // unsigned before the shift, because a top byte of 0x80 or more shifted by 24 would not fit a
    // signed int. The caller must leave four bytes at and after the offset.
    return (int32_t)((uint32_t)b[at] | (uint32_t)b[at + 1] << 8 | (uint32_t)b[at + 2] << 16 |
                     (uint32_t)b[at + 3] << 24);
}

// First object of location k that the random choice kept in play.
int FirstInPlay(int k)
{
    // Which objects are in play depends on the random choice made when the level started, so tests
    // ask for an index here instead of assuming one.
    const CLocationView &l = gGameCore.locations[k];
    for (int j = 0; j < l.objectCount; ++j) {
        if (l.objects[j].active && l.objects[j].inPlay)
            return j;
    }
    // The caller has to rule out -1 before using the result as an index.
    return -1;
}

// Level 1 begun and shown, one item of hall and one of attic found, 3 hints
// left, 40 s used and 17 s of earlier levels, saved in full.
class SavedLevel : public SaveGame {
protected:
    // The order matters: the level must have begun before items can be found in it, and all the
    // play state must be in place before the save, because the tests compare the stored block with
    // exactly these values.
    void SetUp() override
    {
        SaveGame::SetUp();
        gGameCore.BeginGame();
        SettleEffects();
        hallFound = FirstInPlay(0);
        // A fatal failure here also keeps the test body from running, so no test indexes with -1.
        ASSERT_GE(hallFound, 0);
        Find(0, hallFound);
        Find(1, 2);
        gGameCore.hintsLeft = 3;
        gGameCore.totalTime = 17;
        // The level allows 120 s, so 40 s used leaves the 80 s that the log, the block and the
        // load are checked for.
        gGameCore.levelTimer.Reset(40.0f);
        for (int j = 0; j < 4; ++j)
            hallInPlay.push_back(gGameCore.locations[0].objects[j].inPlay);
        // An entry beyond the level's locations is stored as it stands.
        gGameCore.locations[4].objectCount = 7;
        // Leaves only the messages of the save itself, which the first test compares as a whole.
        ClearLog();
        gGameCore.SaveGame(SAVE_FULL);
    }
    int hallFound = -1;
    // The random choice as it was when saved, kept to tell a restored choice from a newly drawn
    // one.
    std::vector<int> hallInPlay;
};

TEST_F(SavedLevel, FullSaveWritesTheSnapshotAndMarksTheGameSaved)
{
    EXPECT_EQ(Log(), Entry("### SaveGame(Level=1, LastOpenedLevel=1, TimeRemain=80.000000) ###") +
                         "10:20:30 : Saving game (with location items)...10:20:30 : OK<BR>");
    EXPECT_EQ(gPlayerManager.IsGameSaved(), 1);

    std::vector<unsigned char> b(PLAYER_DATA_SIZE);
    // The block is read as plain bytes instead of a SaveData, so the checks below pin the stored
    // layout itself. A change to the structs that moved a field would fail here instead of
    // silently making existing saves unreadable.
    ASSERT_EQ(gPlayerManager.LoadPlayerData(b.data(), PLAYER_DATA_SIZE), 1);
    // The header takes 20 bytes. A location takes 4804: 120 objects of 40 bytes, then a 4-byte
    // count at offset 4800. That puts attic at 4824 and the fifth entry at 19236. The active flag
    // of hall object 3, for instance, is at 20 + 120 + 20 = 160. The two image slots of an object,
    // at 32 and 36, are stored as 0, since a pointer means nothing in another run.
    const size_t hall = 20, attic = 20 + 4804, fifth = 20 + 4 * 4804;
    struct Field {
        const char *what;
        size_t at;
        int32_t want;
    } fields[] = {
        {"total time", 0, 17},
        {"level", 4, 1},
        {"last opened level", 8, 1},
        {"hints left", 16, 3},
        {"hall object 1 class", hall + 40 * 1, 1},
        {"hall object 3 active", hall + 40 * 3 + 20, 1},
        {"hall found item", hall + 40 * (size_t)hallFound + 28, 0},
        {"hall icon slot", hall + 32, 0},
        {"hall scene slot", hall + 36, 0},
        {"hall object count", hall + 4800, 4},
        {"attic object 2 found", attic + 40 * 2 + 28, 0},
        {"attic object 1 hidden", attic + 40 * 1 + 28, 1},
        {"attic object count", attic + 4800, 3},
        {"fifth entry count", fifth + 4800, 7},
    };
    for (const Field &f : fields)
        EXPECT_EQ(I32At(b, f.at), f.want) << f.what;
    float time;
    // Copying the bytes avoids reading a float through a pointer of another type.
    memcpy(&time, &b[12], 4);
    EXPECT_FLOAT_EQ(time, 80.0f);
    float xc;
    memcpy(&xc, &b[hall + 40 * 1 + 4], 4);
    EXPECT_FLOAT_EQ(xc, 0.2f);
}

TEST_F(SavedLevel, LoadBringsBackTheSameItemsHintsAndTime)
{
    // Another run: the level starts afresh with another random choice.
    SeedGenerator(999);
    // The numbers, the location count and the block in memory are all set to something other than
    // what was saved, so a field that the load forgot to restore cannot pass by chance.
    gGameCore.currentLevel = 2;
    gGameCore.lastOpenedLevel = 2;
    gGameCore.totalTime = 0;
    gGameCore.StartLevel(1);
    gGameCore.locations[4].objectCount = 0;
    memset(&gGameCore.save_data, 0, sizeof gGameCore.save_data);
    ClearLog();

    ASSERT_EQ(gGameCore.LoadGame(SAVE_FULL), 1);
    EXPECT_EQ(gGameCore.currentLevel, 1);
    EXPECT_EQ(gGameCore.lastOpenedLevel, 1);
    EXPECT_EQ(gGameCore.totalTime, 17);
    EXPECT_EQ(gGameCore.hintsLeft, 3);
    EXPECT_FLOAT_EQ(gGameCore.timeRemaining, 80.0f);
    // The used time is not a field of its own: it follows from the level's 120 s less the stored
    // 80 s.
    EXPECT_FLOAT_EQ(gGameCore.levelTimer.GetTime(), 40.0f);
    const CLocationView &hall = gGameCore.locations[0];
    for (int j = 0; j < 4; ++j) {
        // The stored choice must win over the one StartLevel has just drawn with the other seed.
        EXPECT_EQ(hall.objects[j].inPlay, hallInPlay[(size_t)j]) << j;
        EXPECT_EQ(hall.objects[j].notFound, j == hallFound ? 0 : 1) << j;
        // Images are not part of the block, so the load has to attach them again.
        EXPECT_NE(hall.objects[j].sceneImage, nullptr) << j;
    }
    ASSERT_EQ(hall.toFindCount, 2);
    // Two items are listed and one of them was found, so the flags add up to 1. The sum is used
    // because the random choice decides which slot holds which item.
    EXPECT_EQ(hall.toFind[0].notFound + hall.toFind[1].notFound, 1);
    EXPECT_EQ(gGameCore.locations[1].objects[2].notFound, 0);
    EXPECT_EQ(gGameCore.locations[4].objectCount, 7);
    EXPECT_NE(Log().find("...found saved game data (Level=1, LastOpenedLevel=1, TimeRemain=80.000000)"),
              std::string::npos);
}

TEST_F(SavedLevel, LoadingFromTheMenuAlwaysShowsTheMap)
{
    // SetUp leaves the game outside the menu, so the mode is set here to take the path a player
    // takes.
    SetApplicationMode(MENU);
    ASSERT_EQ(gGameCore.LoadGame(SAVE_FULL), 1);
    SettleEffects();
    EXPECT_EQ(gApplicationMode, LOCATION_MAP);
    // The fade must have run to its end; a lower value would leave the map dimmed.
    EXPECT_EQ(gGameCore.fadeLevel, 1.0f);
}

TEST_F(SavedLevel, LevelOnlySaveRenewsOnlyTheLevelNumbers)
{
    SaveData full;
    ASSERT_TRUE(StoredBlock(full));
    // Play after the full save is not part of a level-only save.
    Find(0, hallFound == 0 ? 1 : 0);
    // A changed hint count must not reach the file, while the changed last opened level must.
    gGameCore.hintsLeft = 1;
    gGameCore.lastOpenedLevel = 2;
    ClearLog();
    gGameCore.SaveGame(SAVE_LEVEL_ONLY);

    SaveData stored;
    ASSERT_TRUE(StoredBlock(stored));
    EXPECT_EQ(stored.level, 1);
    EXPECT_EQ(stored.lastOpenedLevel, 2);
    // Patches the one number that may differ into the earlier block, so that comparing all bytes
    // proves the hints, the time and the items stayed as the full save left them.
    full.lastOpenedLevel = 2;
    EXPECT_EQ(memcmp(&stored, &full, sizeof stored), 0);
    EXPECT_NE(Log().find("Saving game (without location items)...10:20:30 : OK"), std::string::npos);
}

TEST_F(SaveGame, LevelOnlySaveWithoutASavedGameWritesNothing)
{
    gGameCore.BeginGame();
    std::string before = StoredText("Data");
    ClearLog();
    gGameCore.SaveGame(SAVE_LEVEL_ONLY);
    EXPECT_EQ(Log(), Entry("### SaveGame(Level=1, LastOpenedLevel=1, TimeRemain=120.000000) ###"));
    // Compares the text from before the call, since what the key holds for a player without a
    // saved game does not matter here.
    EXPECT_EQ(StoredText("Data"), before);
    EXPECT_EQ(gPlayerManager.IsGameSaved(), 0);
}

TEST_F(SaveGame, FailedWriteLeavesTheGameUnsaved)
{
    gPlayerManager = CPlayerManager(); // no player to store for
    gGameCore.BeginGame();
    ClearLog();
    gGameCore.SaveGame(SAVE_FULL);
    EXPECT_NE(Log().find("Saving game (with location items)...<B><FONT COLOR=#FF0000>10:20:30 : "
                         "FAILED"),
              std::string::npos)
        << Log();
    EXPECT_EQ(gPlayerManager.IsGameSaved(), 0);
}

TEST_F(SaveGame, ABlockStoredWithoutItsFlagIsAFailedSave)
{
    // The limit allows 10 bytes of growth. A line such as IsGameSaved=0100000001 needs 22
    // characters even without its line end, so the block goes through and the flag does not.
    gGameCore.BeginGame();
    ClearLog();
    {
        // The block is rewritten at its size; the flag would make the file grow.
        FileSizeLimit full(ReadTextFile(PlayersFile()).size() + 10);
        gGameCore.SaveGame(SAVE_FULL);
    }
    EXPECT_NE(Log().find("CPlayerManager::SetGameSaved(): FAILED for player 'Ann'"),
              std::string::npos)
        << Log();
    const std::string end = Entry("FAILED");
    // The save must report failure as its very last entry: a stored block without its flag would
    // not be offered as a saved game.
    EXPECT_EQ(Log().substr(Log().size() - end.size()), end) << Log();
    EXPECT_EQ(Log().find("OK<BR>"), std::string::npos) << Log();
    EXPECT_EQ(gPlayerManager.IsGameSaved(), 0);
}

TEST_F(SavedLevel, DamagedOrImpossibleBlocksLoadAsNoSavedGame)
{
    SaveData good;
    ASSERT_TRUE(StoredBlock(good));
    std::string goodText = StoredText("Data");
    // Each case breaks one thing. With change set, the block is stored again with a valid
    // checksum, so only the check of its values can reject it; with text set, the stored
    // characters are damaged, so reading the block has to fail.
    struct Case {
        const char *name;
        std::function<void(SaveData &)> change; // null: damage the stored text instead
        std::function<std::string(const std::string &)> text;
    } cases[] = {
        {"level 0 (an empty block)", [](SaveData &b) { b.level = 0; }, nullptr},
        {"level past every game", [](SaveData &b) { b.level = b.lastOpenedLevel = MAX_LEVELS + 1; },
         nullptr},
        {"last opened 0", [](SaveData &b) { b.lastOpenedLevel = 0; }, nullptr},
        {"last opened two past every game", [](SaveData &b) { b.lastOpenedLevel = MAX_LEVELS + 2; },
         nullptr},
        {"negative total time", [](SaveData &b) { b.totalTime = -5; }, nullptr},
        {"time not a number", [](SaveData &b) { b.timeRemaining = NAN; }, nullptr},
        {"negative time", [](SaveData &b) { b.timeRemaining = -1.0f; }, nullptr},
        {"too many hints", [](SaveData &b) { b.hintsLeft = 6; }, nullptr},
        {"object count 121", [](SaveData &b) { b.locations[1].objectCount = 121; }, nullptr},
        {"negative object count", [](SaveData &b) { b.locations[5].objectCount = -1; }, nullptr},
        {"class past the table", [](SaveData &b) { b.locations[0].objects[3].class_index = MAX_SHAPE_CLASSES; },
         nullptr},
        {"class below -1", [](SaveData &b) { b.locations[0].objects[0].class_index = -2; }, nullptr},
        {"wrong checksum", nullptr,
         [](std::string t) {
             // Swaps the last digit for one that is certain to differ: 0 becomes 1, anything else
             // becomes 0. The data before the checksum stays good.
             t.back() = t.back() == '0' ? '1' : '0';
             return t;
         }},
        {"one byte short", nullptr, [](const std::string &t) { return t.substr(2); }},
        {"not hexadecimal", nullptr, [](const std::string &t) { return "ZZ" + t.substr(2); }},
    };
    for (const Case &c : cases) {
        if (c.change) {
            SaveData bad = good;
            c.change(bad);
            StoreBlock(bad);
        } else {
            fw::WritePrivateProfileString("Ann", "Data", c.text(goodText).c_str(), PlayersFile().c_str());
        }
        // Level 2 differs from the stored level 1, and a nonzero level in save_data makes it
        // visible that the failed load cleared the block in memory.
        gGameCore.currentLevel = 2;
        gGameCore.save_data.level = 1;
        // With no effects left over from earlier, an empty manager after the call shows that the
        // load did not begin a transition.
        gEffectManager.Clear();
        ClearLog();
        EXPECT_EQ(gGameCore.LoadGame(SAVE_FULL), 0) << c.name;
        EXPECT_NE(Log().find("WARNING: Unable to load 'save_data'"), std::string::npos) << c.name;
        SaveData zero{};
        EXPECT_EQ(memcmp(&gGameCore.save_data, &zero, sizeof zero), 0) << c.name;
        // Nothing of the game changes: no level started, no map shown.
        EXPECT_EQ(gGameCore.currentLevel, 2) << c.name;
        EXPECT_TRUE(gEffectManager.IsEmpty()) << c.name;
    }
}

// Content changed since the save: the game is continued as it stands, and a
// later save is still the player's game, never a new one.
TEST_F(SavedLevel, ABlockThatOnlyDisagreesWithTheContentIsPlayed)
{
    SaveData good;
    ASSERT_TRUE(StoredBlock(good));
    struct Case {
        const char *name;
        std::function<void(CGameCore &, SaveData &)> change;
        int wantLevel;
        const char *wantLog;
    } cases[] = {
        {"level file gone",
         [this](CGameCore &g, SaveData &b) {
             b.level = b.lastOpenedLevel = 2;
             ReplaceLevelsFile("level_2.xml", nullptr);
             // The count has to be taken again once the file is gone, or the game would still
             // believe in a second level. The content changes are not undone between cases, so the
             // later ones run on top of them and stay on level 1.
             g.levelCount = g.CountLevels();
         },
         2, "CGameCore::LoadLevel(): WARNING('Fatal error, cannot load XML: Levels\\level_2.xml"},
        {"last opened past the game", [](CGameCore &, SaveData &b) { b.lastOpenedLevel = 4; }, 1,
         "...found saved game data (Level=1, LastOpenedLevel=4"},
        {"fewer classes",
         [this](CGameCore &g, SaveData &) {
             WriteLevelsFile("objects.xml", "<ObjectClassList><ShapeClass name=\"c0\" image=\"img\\c0.png\"/>"
                                            "<ShapeClass name=\"c1\" image=\"img\\c1.png\"/></ObjectClassList>");
             // An ASSERT macro returns without a value, which works here only because the lambda
             // returns void. It ends the lambda, not the test.
             ASSERT_EQ(g.ParseShapeClasses(SHAPE_CLASS_FILE), 1);
         },
         1, "CGameCore::RefreshTexture(): WARNING: class_index is invalid - 2"},
    };
    for (const Case &c : cases) {
        SaveData block = good;
        c.change(gGameCore, block);
        StoreBlock(block);
        std::string stored = StoredText("Data");
        // The previous case ended on the map; without leaving it, the check for the map below
        // would pass even if this load showed nothing.
        gApplicationMode = MENU;
        ClearLog();
        ASSERT_EQ(gGameCore.LoadGame(SAVE_FULL), 1) << c.name;
        EXPECT_EQ(gGameCore.currentLevel, c.wantLevel) << c.name;
        EXPECT_NE(Log().find(c.wantLog), std::string::npos) << c.name << "\n" << Log();
        SettleEffects();
        EXPECT_EQ(gApplicationMode, LOCATION_MAP) << c.name;
        // An item of a class that is gone cannot be clicked: it is no longer to be found.
        for (int k = 0; k < gGameCore.locationCount; ++k)
            for (int j = 0; j < gGameCore.locations[k].objectCount; ++j) {
                const ObjectItem &o = gGameCore.locations[k].objects[j];
                if (o.active && o.inPlay && o.notFound) {
                    EXPECT_NE(o.sceneImage, nullptr) << c.name << " " << k << " " << j;
                }
            }
        // Everything that can still be found is found at once. A location that stayed incomplete
        // after this would leave the player stuck in the level.
        gGameCore.FindAllInLevel();
        for (int k = 0; k < gGameCore.locationCount; ++k)
            EXPECT_TRUE(gGameCore.locations[k].IsComplete()) << c.name << " " << k;
        // Neither the load nor the play after it may rewrite the block, so the player's save
        // survives content that no longer fits it.
        EXPECT_EQ(StoredText("Data"), stored) << c.name;
        EXPECT_EQ(gPlayerManager.IsGameSaved(), 1) << c.name;
    }
}

// Blocks edited by hand whose counts and flags disagree with their objects still
// load into a level that ends once everything to be found is found.
TEST_F(SavedLevel, HandEditedBlocksLoadIntoALevelThatCanBeFinished)
{
    SaveData good;
    ASSERT_TRUE(StoredBlock(good));
    int hallLeft = -1;
    // Looks for a hall item that is in play and not yet found. Two of the four are in play and one
    // was found, so exactly one qualifies, and editing its flags changes what is left to do.
    for (int j = 0; j < 4 && hallLeft < 0; ++j)
        if (hallInPlay[j] && j != hallFound)
            hallLeft = j;
    ASSERT_GE(hallLeft, 0);
    // The expected number counts the items in play, found or not: normally 2. Taking the remaining
    // one out of play leaves 1, and a count of 0 leaves none. The values 2, 7 and -1 are nonzero,
    // so they read as 1 and the number stays 2.
    struct Case {
        const char *name;
        std::function<void(SaveData &)> change;
        int wantHallItems;
    } cases[] = {
        {"a location's count 0", [](SaveData &b) { b.locations[0].objectCount = 0; }, 0},
        {"notFound 2", [&](SaveData &b) { b.locations[0].objects[hallLeft].notFound = 2; }, 2},
        {"an item to find out of play", [&](SaveData &b) { b.locations[0].objects[hallLeft].inPlay = 0; },
         1},
        {"flags beyond 0 and 1",
         [&](SaveData &b) {
             b.locations[0].objects[hallLeft].active = 7;
             b.locations[0].objects[hallLeft].inPlay = -1;
         },
         2},
    };
    for (const Case &c : cases) {
        SaveData bad = good;
        c.change(bad);
        StoreBlock(bad);
        gApplicationMode = MENU;
        ASSERT_EQ(gGameCore.LoadGame(SAVE_FULL), 1) << c.name;
        SettleEffects();
        EXPECT_EQ(gGameCore.locations[0].itemsToFind, c.wantHallItems) << c.name;
        gGameCore.FindAllInLevel();
        // Asks for the end of the level directly, as the items were not found by clicking.
        gGameCore.locationMap.CheckLevelEnd();
        EXPECT_EQ(gApplicationMode, LEVEL_COMPLETE) << c.name;
        for (int k = 0; k < 2; ++k)
            for (int j = 0; j < gGameCore.locations[k].objectCount; ++j) {
                const ObjectItem &o = gGameCore.locations[k].objects[j];
                // The odd values must be brought to 0 or 1 in the live objects, not just
                // tolerated.
                EXPECT_TRUE(o.active == 0 || o.active == 1) << c.name;
                EXPECT_TRUE(o.notFound == 0 || o.notFound == 1) << c.name;
            }
        // Keeps what completing the level may have done to these numbers out of the next case.
        gGameCore.currentLevel = 1;
        gGameCore.lastOpenedLevel = 1;
    }
}

// Positions that are not finite count as absent and the others stay within a
// screen of the screen, so no pixel arithmetic overflows on them.
TEST_F(SavedLevel, StoredPositionsAreHeldNearTheScreen)
{
    SaveData block;
    ASSERT_TRUE(StoredBlock(block));
    struct Case {
        float xc, yc;
    } cases[] = {{1e30f, NAN}, {-1e30f, INFINITY}, {-INFINITY, 2.5f}, {0.25f, -1.5f}};
    float loadedX[4], loadedY[4];
    for (int j = 0; j < 4; ++j) {
        block.locations[0].objects[j].xc = cases[j].xc;
        block.locations[0].objects[j].yc = cases[j].yc;
        // Taken before the load, while the objects still have the positions of the level's
        // content; these are what a position that is not finite falls back to.
        loadedX[j] = gGameCore.locations[0].objects[j].xc;
        loadedY[j] = gGameCore.locations[0].objects[j].yc;
    }
    StoreBlock(block);
    gApplicationMode = MENU;
    ASSERT_EQ(gGameCore.LoadGame(SAVE_FULL), 1);
    // 1e30 is finite and is cut to POSITION_MAX, whereas NAN and both infinities are dropped in
    // favour of the content's position. So -INFINITY gives loadedX[2], not POSITION_MIN. 0.25 lies
    // within the range and comes through unchanged.
    float want[4][2] = {{POSITION_MAX, loadedY[0]}, {POSITION_MIN, loadedY[1]}, {loadedX[2], POSITION_MAX},
                        {0.25f, POSITION_MIN}};
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(gGameCore.locations[0].objects[j].xc, want[j][0]) << j;
        EXPECT_EQ(gGameCore.locations[0].objects[j].yc, want[j][1]) << j;
    }
}

// Only a save writes the flag, so a flag that is there but unreadable still
// marks the game, as long as the game itself loads: it is continued, and a
// level-only save renews it instead of being skipped.
TEST_F(SavedLevel, AnUnreadableSavedFlagStillMarksAGameThatLoads)
{
    std::string goodData = StoredText("Data");
    // The flag is a 4-byte number and a checksum byte: 01 00 00 00 and 01 for set. Text that
    // cannot be read this way counts as set if Data loads; a readable zero or a missing key means
    // no saved game, however good Data is.
    struct Case {
        const char *name;
        const char *flag; // null: no key
        bool damageData;
        int want;
    } cases[] = {
        {"as written", "0100000001", false, 1},
        {"a wrong length", "0100", false, 1},
        {"a wrong checksum", "0100000002", false, 1},
        {"empty", "", false, 1},
        {"zero", "0000000000", false, 0},
        {"absent", nullptr, false, 0},
        {"a wrong length, Data damaged", "0100", true, 0},
    };
    for (const Case &c : cases) {
        fw::WritePrivateProfileString("Ann", "IsGameSaved", c.flag, PlayersFile().c_str());
        std::string data = c.damageData ? goodData.substr(2) : goodData;
        fw::WritePrivateProfileString("Ann", "Data", data.c_str(), PlayersFile().c_str());
        EXPECT_EQ(gPlayerManager.IsGameSaved(), c.want) << c.name;
        // A level-only save also needs a block in memory, so one is provided; whether it writes
        // then depends on the flag alone.
        gGameCore.save_data.level = 1;
        gGameCore.currentLevel = 2;
        gGameCore.SaveGame(SAVE_LEVEL_ONLY);
        SaveData stored;
        // Level 2 can have come only from this save, because Data was put back with level 1 at the
        // start of the case. Damaged Data that was left alone fails to read and counts as not
        // written.
        bool written = StoredBlock(stored) && stored.level == 2;
        EXPECT_EQ(written, c.want == 1) << c.name;
        gGameCore.currentLevel = 1;
    }
}

TEST_F(SaveGame, OnlySixLocationsAreStored)
{
    gGameCore.BeginGame();
    gGameCore.locationCount = 7;
    gGameCore.locations[6].objectCount = 3;
    ClearLog();
    gGameCore.SaveGame(SAVE_FULL);
    // Too many locations is a warning and not a failure: the first six are stored and the game
    // still counts as saved.
    EXPECT_NE(Log().find(Entry("CGameCore::SaveGame(): WARNING: too many locations for saving, max = 6")),
              std::string::npos);
    EXPECT_EQ(gPlayerManager.IsGameSaved(), 1);
}

TEST_F(SaveGame, FlagZeroOnlyLogs)
{
    gGameCore.BeginGame();
    ClearLog();
    gGameCore.SaveGame(0);
    // With no flag set, the load reports 0 like a failed one, but without the warning about
    // save_data.
    EXPECT_EQ(gGameCore.LoadGame(0), 0);
    EXPECT_EQ(Log(), Entry("### SaveGame(Level=1, LastOpenedLevel=1, TimeRemain=120.000000) ###") +
                         Entry("### LoadGame() ###"));
    EXPECT_EQ(gPlayerManager.IsGameSaved(), 0);
}

TEST_F(SaveGame, LevelOnlySaveAfterAFailedLoadKeepsTheStoredBlock)
{
    // The player has a saved game that no longer loads; a new game is started.
    fw::WritePrivateProfileString("Ann", "Data", "00", PlayersFile().c_str());
    // Set after the damage, so the player is marked as having a game whose block is too short to
    // load.
    gPlayerManager.SetGameSaved(1);
    EXPECT_EQ(gGameCore.LoadGame(SAVE_FULL), 0);
    gGameCore.BeginGame();
    SettleEffects();
    // The failed load cleared save_data and starting a new game does not fill it, so there is no
    // block whose level numbers could be renewed.
    gGameCore.SaveGame(SAVE_LEVEL_ONLY);
    // An empty game with no time and no objects must not be stored as the saved game.
    EXPECT_EQ(StoredText("Data"), "00");
    EXPECT_NE(Log().find("WARNING: no saved game in memory"), std::string::npos);
}

} // namespace
