/*
 * Checks how the game counts level files, loads one of them, and works out the time left. Most
 * tests write small XML files into a scratch folder, set gGameCore.currentLevel, call LoadLevel
 * and compare the global gGameCore and the log with what the file asked for. Since gGameCore keeps
 * its values from one load to the next, several tests plant earlier values first and check which
 * of them survive. The last test runs CLevelTimer alone on a clock of its own.
 */
#include "GameCoreTestUtil.h"

#include <climits>

namespace {

using LevelFiles = GameCoreTest;

const char kLevel[] = "<Level levelTime=\"300\"><Location name=\"room\"/></Level>";

TEST_F(LevelFiles, CountStopsAtTheFirstMissingOrBrokenFile)
{
    // A file that is there but unusable is named, with the levels it ends; a
    // missing one is the normal end and logs nothing. No later file is looked at.
    struct Case {
        const char *name;
        // Level number and file content; the numbers may leave gaps, as in "1, 2 and 4", where the
        // count ends at 2 because 3 is missing.
        std::vector<std::pair<int, std::string>> files;
        int want;
        const char *why; // null: nothing logged
    } cases[] = {
        {"none", {}, 0, nullptr},
        {"1, 2 and 4", {{1, kLevel}, {2, kLevel}, {4, kLevel}}, 2, nullptr},
        {"broken second", {{1, kLevel}, {2, "<Level levelTime=\"3\">"}, {3, "<"}}, 1, "XML_ERROR"},
        {"second without Level", {{1, kLevel}, {2, "<Other/>"}, {3, kLevel}}, 1, "no Level element"},
        {"second empty", {{1, kLevel}, {2, ""}}, 1, "XML_ERROR_EMPTY_DOCUMENT"},
        {"level 0 is not level 1", {{0, kLevel}}, 0, nullptr},
    };
    for (const Case &c : cases) {
        // A new scratch folder for each case, so that neither level files nor log lines of one
        // case reach the next.
        ScratchDir sub;
        fw::MakeFolders("Levels");
        for (const auto &f : c.files)
            WriteTextFile(sub.file("Levels/level_" + std::to_string(f.first) + ".xml"), f.second);
        EXPECT_EQ(gGameCore.CountLevels(), c.want) << c.name;
        std::string log = ReadTextFile(sub.file("applog.htm"));
        if (!c.why) {
            EXPECT_EQ(log, "") << c.name;
            continue;
        }
        // Each case that expects a log has its fault in level 2, so the file name and the number 2
        // are fixed here. A case with another bad level would need them in the table.
        EXPECT_NE(log.find("CGameCore::CountLevels(): WARNING(Cannot parse 'Levels\\level_2.xml': " +
                           std::string(c.why)),
                  std::string::npos)
            << c.name << "\n" << log;
        EXPECT_NE(log.find(Entry("CGameCore::CountLevels(): WARNING(Levels from 2 on are not counted)")),
                  std::string::npos)
            << c.name << "\n" << log;
        // In "broken second" file 3 is malformed too, so reading on past level 2 would leave its
        // name in the log.
        EXPECT_EQ(log.find("level_3"), std::string::npos) << c.name;
    }
}

TEST_F(LevelFiles, CountIsAtMostAHundred)
{
    for (int n = 1; n <= 101; ++n)
        WriteLevelsFile("level_" + std::to_string(n) + ".xml", kLevel);
    EXPECT_EQ(gGameCore.CountLevels(), 100);
    // The limit belongs to the count alone: file 101 is still reported as existing, and 102 was
    // never written.
    EXPECT_EQ(gGameCore.LevelFileExists(101), 1);
    EXPECT_EQ(gGameCore.LevelFileExists(102), 0);
}

TEST_F(LevelFiles, LoadTakesTimeStoryMusicAndLocations)
{
    // LoadLevel joins two files by location name: the image and task type come from this list, the
    // icon data from the level file.
    WriteLevelsFile("locations.xml", "<LocationList>"
                                     "<LocationDesc name=\"hall\" bgImage=\"hall.jpg\"/>"
                                     "<LocationDesc name=\"attic\" taskType=\"findapair\"/>"
                                     "</LocationList>");
    // The Other element between the two locations takes no index, so attic becomes location 1 and
    // the count is 2.
    WriteLevelsFile(
        "level_2.xml",
        "<Level levelTime=\"450.5\" storyFile=\"Menu\\story2.xml\" music=\"Music\\l2.ogg\">"
        " <Location name=\"hall\" objectClassCount=\"3.9\" iconXC=\"0.25\" iconYC=\"0.5\""
        "  iconName=\"Graphics\\hall-icon.png\" objectStateCount=\"7\"/>"
        " <Other name=\"skipped\"/>"
        " <Location name=\"attic\"/>"
        "</Level>");
    gGameCore.currentLevel = 2;
    // Planted before the load, because attic's entry has no icon attributes to replace them.
    gGameCore.locations[1].iconXC = 0.75f;
    strcpy(gGameCore.locations[1].iconName, "earlier.png");
    gGameCore.LoadLevel();

    EXPECT_FLOAT_EQ(gGameCore.levelTime, 450.5f);
    EXPECT_STREQ(gGameCore.storyFile, "Menu\\story2.xml");
    EXPECT_STREQ(gGameCore.levelMusic, "Music\\l2.ogg");
    ASSERT_EQ(gGameCore.locationCount, 2);
    const CLocationView &hall = gGameCore.locations[0];
    EXPECT_STREQ(hall.name, "hall");
    EXPECT_STREQ(hall.bgImage, "hall.jpg");
    EXPECT_FLOAT_EQ(hall.iconXC, 0.25f);
    EXPECT_FLOAT_EQ(hall.iconYC, 0.5f);
    EXPECT_STREQ(hall.iconName, "Graphics\\hall-icon.png");
    // Absent icon attributes keep what the record held.
    const CLocationView &attic = gGameCore.locations[1];
    EXPECT_STREQ(attic.taskType, "findapair");
    EXPECT_FLOAT_EQ(attic.iconXC, 0.75f);
    EXPECT_STREQ(attic.iconName, "earlier.png");
    // The truncated count 3 and the absent count 0 both ask for more than the empty scenes hold.
    std::string log = Log();
    EXPECT_NE(log.find("WARNING(In level defined more objects (3) than found in location (0))"),
              std::string::npos);
    EXPECT_NE(log.find("WARNING(In level defined more objects (0) than found in location (0))"),
              std::string::npos);
}

TEST_F(LevelFiles, AbsentAndBadNumbersKeepTheEarlierValues)
{
    WriteLevelsFile("locations.xml", "<LocationList/>");
    struct Case {
        const char *name, *levelAttrs, *locationAttrs;
        float wantTime, wantIconX;
        // The warning looked for concerns levelTime; a bad iconXC shows in wantIconX alone.
        const char *wantLog; // text the log holds, or null for no warning about numbers
    } cases[] = {
        {"absent", "", "", 120.0f, 0.4f, nullptr},
        {"infinite time", "levelTime=\"inf\"", "iconXC=\"-inf\"", 120.0f, 0.4f,
         "WARNING(levelTime is not a number: 'inf')"},
        {"not a number", "levelTime=\"nan\"", "iconXC=\"nan\"", 120.0f, 0.4f,
         "WARNING(levelTime is not a number: 'nan')"},
        {"beyond a float", "levelTime=\"1e300\"", "iconXC=\"1e39\"", 120.0f, 0.4f,
         "WARNING(levelTime is not a number: '1e300')"},
        {"text", "levelTime=\"soon\"", "iconXC=\"left\"", 0.0f, 0.0f, nullptr},
    };
    for (const Case &c : cases) {
        ClearLog();
        WriteLevelsFile("level_1.xml", std::string("<Level ") + c.levelAttrs + "><Location " +
                                           c.locationAttrs +
                                           " objectClassCount=\"1e99\"/></Level>");
        gGameCore.currentLevel = 1;
        // Planted again for every case, since the "text" case writes zeros and each load empties
        // the two file names.
        gGameCore.levelTime = 120.0f;
        gGameCore.locations[0].iconXC = 0.4f;
        strcpy(gGameCore.storyFile, "old-story.xml");
        strcpy(gGameCore.levelMusic, "old.ogg");
        gGameCore.LoadLevel();
        EXPECT_FLOAT_EQ(gGameCore.levelTime, c.wantTime) << c.name;
        EXPECT_FLOAT_EQ(gGameCore.locations[0].iconXC, c.wantIconX) << c.name;
        // Unlike the numbers, an absent story, music or location name does not keep the old text
        // but becomes empty.
        EXPECT_STREQ(gGameCore.storyFile, "") << c.name;
        EXPECT_STREQ(gGameCore.levelMusic, "") << c.name;
        EXPECT_STREQ(gGameCore.locations[0].name, "") << c.name;
        std::string log = Log();
        if (c.wantLog)
            EXPECT_NE(log.find(c.wantLog), std::string::npos) << c.name << ": " << log;
        else
            EXPECT_EQ(log.find("levelTime"), std::string::npos) << c.name << ": " << log;
        // A count beyond the int range is clamped, never converted out of range.
        EXPECT_NE(log.find("more objects (" + std::to_string(INT_MAX) + ")"), std::string::npos)
            << c.name;
    }
}

TEST_F(LevelFiles, SixtyLocationsAtMostWithTheWarningOnTheSixtieth)
{
    WriteLevelsFile("locations.xml", "<LocationList/>");
    // One below, at and above the limit: 59 load silently, 60 all load but warn, and of 61 the
    // last, loc60, is dropped.
    for (int count : {59, 60, 61}) {
        std::string xml = "<Level>";
        for (int i = 0; i < count; ++i)
            xml += "<Location name=\"loc" + std::to_string(i) + "\"/>";
        WriteLevelsFile("level_1.xml", xml + "</Level>");
        ClearLog();
        gGameCore.currentLevel = 1;
        gGameCore.LoadLevel();
        EXPECT_EQ(gGameCore.locationCount, count < 60 ? count : 60) << count;
        std::string warning = Entry("CGameCore::LoadLevel(): too many locations on the level = 60");
        std::string log = Log();
        // Loading may log other warnings before this one, so just the end of the log is compared;
        // this also shows that nothing is logged after it. The size test comes first because the
        // unsigned subtraction would wrap on a shorter log.
        bool warned = log.size() >= warning.size() &&
                      log.compare(log.size() - warning.size(), warning.size(), warning) == 0;
        EXPECT_EQ(warned, count >= 60) << count;
        // The last stored record: loc58 for 59 locations, loc59 for 60 and 61.
        EXPECT_STREQ(gGameCore.locations[count < 60 ? count - 1 : 59].name,
                     ("loc" + std::to_string(count < 60 ? count - 1 : 59)).c_str());
    }
}

TEST_F(LevelFiles, UnloadableLevelKeepsThePreviousLevel)
{
    // A good level is loaded first so that there is something to keep; naming hall twice gives a
    // count of 2.
    WriteLevelsFile("locations.xml", "<LocationList><LocationDesc name=\"hall\"/></LocationList>");
    WriteLevelsFile("level_1.xml",
                    "<Level levelTime=\"90\" music=\"m.ogg\"><Location name=\"hall\"/>"
                    "<Location name=\"hall\"/></Level>");
    gGameCore.currentLevel = 1;
    gGameCore.LoadLevel();
    ASSERT_EQ(gGameCore.locationCount, 2);

    struct Case {
        const char *name, *text; // text null: no file
    } cases[] = {{"missing", nullptr},
                 {"malformed", "<Level levelTime=\"5\"><Location name=\"x\"></Level>"},
                 {"no Level element", "<Levels levelTime=\"5\"><Location name=\"x\"/></Levels>"}};
    for (const Case &c : cases) {
        ClearLog();
        ReplaceLevelsFile("level_2.xml", c.text);
        gGameCore.currentLevel = 2;
        gGameCore.LoadLevel();
        // The whole log is compared, so a failed load writes this one entry and nothing else,
        // whatever the cause.
        EXPECT_EQ(Log(), Entry("CGameCore::LoadLevel(): WARNING('Fatal error, cannot load XML: "
                               "Levels\\level_2.xml"))
            << c.name;
        EXPECT_EQ(gGameCore.locationCount, 2) << c.name;
        // The two unusable files carry levelTime 5, so 90 shows that nothing was taken from them
        // before the load gave up.
        EXPECT_FLOAT_EQ(gGameCore.levelTime, 90.0f) << c.name;
        EXPECT_STREQ(gGameCore.levelMusic, "m.ogg") << c.name;
        EXPECT_STREQ(gGameCore.locations[0].name, "hall") << c.name;
    }
}

TEST_F(LevelFiles, TimeRemainingNeverGoesBelowZero)
{
    struct Case {
        // Limit minus used time, cut off at zero: 300 - 120.5 = 179.5, while 300 - 1000 = -700
        // gives 0, as does a negative limit.
        float limit, used, want;
    } cases[] = {{300.0f, 0.0f, 300.0f},  {300.0f, 120.5f, 179.5f}, {300.0f, 300.0f, 0.0f},
                 {300.0f, 1000.0f, 0.0f}, {0.0f, 0.0f, 0.0f},       {-5.0f, 0.0f, 0.0f}};
    for (const Case &c : cases) {
        gGameCore.levelTime = c.limit;
        // Reset also leaves the timer stopped, so the used time is exactly c.used when it is read.
        gGameCore.levelTimer.Reset(c.used);
        // A value the update can never produce, so a call that wrote nothing would be noticed.
        gGameCore.timeRemaining = -1.0f;
        gGameCore.UpdateTimeRemaining();
        EXPECT_FLOAT_EQ(gGameCore.timeRemaining, c.want) << c.limit << " - " << c.used;
    }
}

TEST(LevelTimer, MeasuresOnlyWhileRunning)
{
    uint32_t now = 5000;
    // The source refers to a local variable, so it must be removed before this test returns.
    fw::SetClockSource([&now] { return now; });
    CLevelTimer t;
    EXPECT_FLOAT_EQ(t.GetTime(), 0.0f);
    t.Start();
    now += 10000;
    t.Stop();
    now += 5000;
    EXPECT_FLOAT_EQ(t.GetTime(), 10.0f);
    t.Start();
    now += 2000;
    EXPECT_NEAR(t.GetTime(), 12.0f, 0.002f);
    t.Stop();
    now += 60000;
    EXPECT_NEAR(t.GetTime(), 12.0f, 0.002f);

    // A reset while running stops the timer at the value given.
    t.Start();
    now += 3000;
    t.Reset(100.0f);
    now += 3000;
    EXPECT_FLOAT_EQ(t.GetTime(), 100.0f);
    t.Start();
    now += 1000;
    EXPECT_NEAR(t.GetTime(), 101.0f, 0.002f);
    fw::SetClockSource(nullptr);
}

} // namespace
