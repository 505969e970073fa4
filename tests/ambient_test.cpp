/*
 * Tests how gGameCore picks, times and limits its background sounds. The fixture writes a small
 * sound list into a scratch folder and replaces the clock with one moved by hand. A test sets the
 * application mode, calls LoadSoundEnvironment, then looks at ambientSounds or moves the clock and
 * calls UpdateAmbientSounds. Plays and warnings are read back from applog.htm. The mode, gGameCore
 * and the clock source are shared by the whole process, so SetUp empties the sound list and
 * TearDown puts the mode and clock back.
 */
#include "game/AmbientSound.h"

#include "TestUtil.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "game/ApplicationMode.h"
#include "game/GameCore.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>
#include <set>

namespace {

const char kEnvironment[] =
    "<SoundList>"
    "<Location name=\"MainMenu\"><Sound soundEvent=\"amb_even\" minDelay=\"5\" maxDelay=\"5\"/></Location>"
    "<Location name=\"loc_kitchen\"><Sound soundEvent=\"amb_range\" minDelay=\"2.7\" maxDelay=\"4.9\"/></Location>"
    "<Location name=\"MainMenu\"><Sound soundEvent=\"amb_second\" minDelay=\"1\" maxDelay=\"2\"/>"
    "<Sound soundEvent=\"amb_backwards\" minDelay=\"4\" maxDelay=\"3\"/></Location>"
    "</SoundList>";

class AmbientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lambda reads now at each call, so a test moves time by adding to it. It holds this,
        // so TearDown has to drop it before the fixture is gone.
        fw::SetClockSource([this] { return now; });
        fw::MakeFolders("Levels");
        WriteTextFile(dir.file("Levels/sound_environment.xml"), kEnvironment);
        WriteLog("start", LOG_NEW_FILE);
        gGameCore.ambientSounds.clear();
    }
    void TearDown() override
    {
        fw::SetClockSource(nullptr);
        fw::SetRandSource(nullptr);
        gApplicationMode = INTRODUCTION;
    }
    // Plays of an event, counted from the sound layer's line for an event it does not know.
    int Plays(const char *event)
    {
        std::string log = ReadTextFile(dir.file("applog.htm"));
        // The closing break tag keeps longer names from counting: without it amb_even would also
        // match amb_evening.
        std::string line = std::string("couldn't find sound event - ") + event + "<BR>";
        int n = 0;
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
            ++n;
        return n;
    }
    ScratchDir dir;
    uint32_t now = 100000;
};

TEST_F(AmbientTest, TheSetFollowsTheMode)
{
    struct Case {
        int mode;
        const char *location;
        std::vector<std::string> events;
    } cases[] = {
        {MENU, "", {"amb_even", "amb_second"}}, // both MainMenu sets; the empty range is skipped
        {LOCATION_MAP, "loc_kitchen", {"amb_range"}},
        {LOCATION_MAP, "loc_nowhere", {}},
        {GAME, "loc_kitchen", {}},
    };
    // Nothing is cleared between cases, so the loc_nowhere case also shows that a load drops the
    // amb_range left by the case before.
    for (const Case &c : cases) {
        gApplicationMode = c.mode;
        gGameCore.currentLocation = 0;
        CopyText(gGameCore.locations[0].name, sizeof gGameCore.locations[0].name, c.location);
        gGameCore.LoadSoundEnvironment();
        std::vector<std::string> got;
        for (const AmbientSound &s : gGameCore.ambientSounds)
            got.push_back(s.soundEvent);
        EXPECT_EQ(got, c.events) << GetApplicationModeName(c.mode) << " " << c.location;
    }
    EXPECT_NE(ReadTextFile(dir.file("applog.htm")).find("WARNING: sound 'amb_backwards'"), std::string::npos);
}

TEST_F(AmbientTest, ASoundPlaysOnceMoreThanItsWaitHasPassed)
{
    gApplicationMode = MENU;
    gGameCore.LoadSoundEnvironment();
    // Equal bounds make the wait known without fixing the random source.
    gGameCore.ambientSounds.resize(1); // amb_even, 5 to 5 seconds
    gGameCore.UpdateAmbientSounds();
    EXPECT_EQ(Plays("amb_even"), 0) << "the clock has not moved";
    now += 1;
    gGameCore.UpdateAmbientSounds();
    EXPECT_EQ(Plays("amb_even"), 1) << "the first frame after the clock moved";
    now += 5000;
    gGameCore.UpdateAmbientSounds();
    EXPECT_EQ(Plays("amb_even"), 1) << "exactly 5 s is not more than 5 s";
    // The last play was at 100001, so 105001 is 5000 ms later and still waits, while 105002 is
    // 5001 ms later and plays.
    now += 1;
    gGameCore.UpdateAmbientSounds();
    EXPECT_EQ(Plays("amb_even"), 2);
}

TEST_F(AmbientTest, WaitsAreWholeSecondsOfTheRange)
{
    gApplicationMode = LOCATION_MAP;
    gGameCore.currentLocation = 0;
    CopyText(gGameCore.locations[0].name, sizeof gGameCore.locations[0].name, "loc_kitchen");
    gGameCore.LoadSoundEnvironment();
    ASSERT_EQ(gGameCore.ambientSounds.size(), 1u);
    std::set<float> waits;
    for (int i = 0; i < 200; ++i) {
        // Five seconds is longer than the longest wait, 4 s, so each round plays the sound and
        // draws a new wait.
        now += 5000;
        gGameCore.UpdateAmbientSounds();
        waits.insert(gGameCore.ambientSounds[0].interval);
    }
    // The bounds 2.7 and 4.9 lose their fractions and both ends can be drawn, giving 2, 3 or 4.
    // With even draws, 200 rounds leave next to no chance of missing one.
    EXPECT_EQ(waits, (std::set<float>{2, 3, 4}));
}

TEST_F(AmbientTest, TheSetStopsAtItsLimitAndWarnsOnTheLastOneRead)
{
    gApplicationMode = MENU;
    const std::string warning =
        "CGameCore::LoadSoundEnvironment(): WARNING: too many ambient sounds = 100";
    // The sounds of two sets of one name count together.
    for (int extra : {-1, 0, 100000}) {
        SCOPED_TRACE(extra);
        // With a limit of 100, extra -1 splits 99 sounds into 49 and 50, while extra 100000 puts
        // 50050 in each set, so the first alone passes the limit.
        int half = (MAX_AMBIENT_SOUNDS + extra) / 2;
        std::string set = "<Location name=\"MainMenu\">";
        for (int i = 0; i < half; ++i)
            set += "<Sound soundEvent=\"a\" maxDelay=\"1\"/>";
        set += "</Location>";
        std::string second = "<Location name=\"MainMenu\">";
        for (int i = half; i < MAX_AMBIENT_SOUNDS + extra; ++i)
            second += "<Sound soundEvent=\"b\" maxDelay=\"1\"/>";
        second += "</Location>";
        WriteTextFile(dir.file("Levels/sound_environment.xml"),
                      "<SoundList>" + set + second + "</SoundList>");
        WriteLog("start", LOG_NEW_FILE);
        gGameCore.LoadSoundEnvironment();
        // Exactly the limit is kept whole yet already logs the warning; one fewer does not.
        int want = extra < 0 ? MAX_AMBIENT_SOUNDS + extra : MAX_AMBIENT_SOUNDS;
        EXPECT_EQ(gGameCore.ambientSounds.size(), (size_t)want);
        EXPECT_EQ(ReadTextFile(dir.file("applog.htm")).find(warning) != std::string::npos,
                  extra >= 0);
    }
}

TEST_F(AmbientTest, AMissingFileLeavesNoSounds)
{
    fw::RemoveFile("Levels/sound_environment.xml");
    gApplicationMode = MENU;
    gGameCore.LoadSoundEnvironment();
    EXPECT_TRUE(gGameCore.ambientSounds.empty());
    EXPECT_NE(ReadTextFile(dir.file("applog.htm"))
                  .find("CGameCore::LoadLevel(): WARNING('Fatal error, cannot load XML: "
                        "Levels\\sound_environment.xml"),
              std::string::npos);
}

} // namespace
