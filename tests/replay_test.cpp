// Headless runs of the real game around a level whose time runs out: the replay
// that follows keeps nothing of the failed attempt, and a time-up during the
// fade to the map still shows its screen.
#include "GameAppTestUtil.h"
#include "engine/EffectManager.h"
#include "engine/Settings.h"
#include "platform/AudioDevice.h"

namespace {

// A level of two locations, a pair location and an icon location, each with
// every object to find, on a content of its own: two classes with opaque images.
class Replay : public GameAppPlayTest {
protected:
    void SetUp() override
    {
        GameAppPlayTest::SetUp();
        for (const char *name : {"qa", "qb"}) {
            std::unique_ptr<fw::MemoryImage> image = fw::MemoryImage::Create(40, 40);
            for (int i = 0; i < 40 * 40; ++i)
                image->GetBits()[i] = 0xff20a040u;
            ASSERT_TRUE(fw::WritePngFile(*image, dir.file(std::string("Graphics/Shapes/") + name + ".png").c_str()));
        }
        WriteTextFile(dir.file("Levels/objects.xml"),
                      "<ObjectClassList>"
                      "<ShapeClass name=\"qa\" text=\"qa\" image=\"Graphics\\Shapes\\qa.png\" icon=\"Graphics\\Shapes\\qa.png\"/>"
                      "<ShapeClass name=\"qb\" text=\"qb\" image=\"Graphics\\Shapes\\qb.png\" icon=\"Graphics\\Shapes\\qb.png\"/>"
                      "</ObjectClassList>");
        WriteTextFile(dir.file("Levels/locations.xml"),
                      "<LocationList>"
                      "<LocationDesc name=\"pairs\" taskType=\"findapair\">" +
                          Item("qa", 0.2f, 0.3f) + Item("qa", 0.4f, 0.3f) + Item("qb", 0.2f, 0.7f) +
                          Item("qb", 0.4f, 0.7f) +
                          "</LocationDesc>"
                          "<LocationDesc name=\"icons\" taskType=\"findbyicon\">" +
                          Item("qa", 0.2f, 0.3f) + Item("qb", 0.4f, 0.3f) +
                          "</LocationDesc></LocationList>");
        WriteTextFile(dir.file("Levels/level_1.xml"),
                      "<Level levelTime=\"600\">"
                      "<Location name=\"pairs\" objectClassCount=\"4\" iconXC=\"0.25\" iconYC=\"0.5\"/>"
                      "<Location name=\"icons\" objectClassCount=\"2\" iconXC=\"0.6\" iconYC=\"0.5\"/>"
                      "</Level>");
        WriteSetting("OPTIONS", "DebugMode", "1");
    }

    static std::string Item(const char *cls, float x, float y)
    {
        return std::string("<ObjectItem class=\"") + cls + "\" xc=\"" + std::to_string(x) +
               "\" yc=\"" + std::to_string(y) + "\"/>";
    }

    // Pushes a left click on a button of a screen, found by its action.
    static void ClickButton(MenuScreen screen, const char *action)
    {
        const MenuButton *b = ButtonOf(screen, action);
        ASSERT_NE(b, nullptr) << action;
        ClickAt(b->xc, b->yc);
    }

    // Holds F8 for one frame: the level's time is up.
    void TimeOut()
    {
        Run(3, [](int f) {
            if (f == 0)
                fw::PushKey(fw::VK_F8, true);
            if (f == 2)
                fw::PushKey(fw::VK_F8, false);
        });
        ASSERT_EQ(gApplicationMode, GAME_OVER);
    }

    static CLocationView &Location(int k) { return gGameCore.locations[k]; }
};

// A pair pick starts rings that last until the next pick. After the time ran
// out and the level began again, they must not keep a completed location in play.
TEST_F(Replay, RingsOfAPairPickEndWithTheFailedAttempt)
{
    ReachMap();
    EnterLocation(1);
    Run(5, [](int f) {
        if (f == 1)
            ClickAt(0.2f, 0.3f);
    });
    ASSERT_EQ(Location(0).pairFirstPick, 0);
    TimeOut();
    Run(150, [](int f) {
        if (f == 2)
            ClickButton(MENU_GAME_OVER, "procContinue");
    });
    ASSERT_EQ(gApplicationMode, LOCATION_MAP);

    EnterLocation(2);
    Run(300, [](int f) {
        if (f == 2)
            fw::PushKey(fw::VK_F7, true);
        if (f == 3)
            fw::PushKey(fw::VK_F7, false);
    });
    EXPECT_EQ(gApplicationMode, LOCATION_COMPLETE);
}

// A find clears its icon from the list 2 s later. When the time runs out and the
// player continues within those 2 s, the icon of the level begun afresh stays.
TEST_F(Replay, AFindJustBeforeTheTimeOutLeavesTheReplaysListWhole)
{
    ReachMap();
    EnterLocation(2);
    Run(5, [](int f) {
        if (f == 1)
            ClickAt(0.2f, 0.3f);
    });
    ASSERT_EQ(Location(1).objects[0].notFound, 0);
    TimeOut();
    Run(240, [](int f) {
        if (f == 2)
            ClickButton(MENU_GAME_OVER, "procContinue");
    });
    ASSERT_EQ(gApplicationMode, LOCATION_MAP);
    const CLocationView &icons = Location(1);
    ASSERT_EQ(icons.toFindCount, 2);
    for (int i = 0; i < icons.toFindCount; ++i)
        EXPECT_EQ(icons.toFind[i].notFound, 1) << i;

    // The replay can be finished by clicking: each icon shows, so each item counts.
    EnterLocation(2);
    Run(400, [](int f) {
        if (f == 2)
            ClickAt(0.2f, 0.3f);
        if (f == 150)
            ClickAt(0.4f, 0.3f);
    });
    EXPECT_EQ(gApplicationMode, LOCATION_COMPLETE);
}

// The time runs out while the screen fades from the location to the map: the
// time-up screen shows, and "Continue" brings the music back as after any time-up.
TEST_F(Replay, TimeUpDuringTheFadeToTheMapShowsTheTimeUpScreen)
{
    ReachMap();
    EnterLocation(1);
    std::vector<int> modes;
    Run(120, [&](int f) {
        if (f == 2)
            ClickButton(MENU_INGAME, "procMap");
        if (f == 15)
            fw::PushKey(fw::VK_F8, true);
        if (f == 16)
            fw::PushKey(fw::VK_F8, false);
        if (modes.empty() || modes.back() != gApplicationMode)
            modes.push_back(gApplicationMode);
    });
    EXPECT_EQ(modes, (std::vector<int>{GAME, GAME_OVER}));
    EXPECT_EQ(gApplicationMode, GAME_OVER);
    EXPECT_FLOAT_EQ(gGameCore.fadeLevel, 1.0f);
    EXPECT_EQ(gInputLocked, 0);

    fw::AudioDevice *audio = app->GetAudioDevice();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->GetMusicVolume(), 0.0);
    Run(150, [](int f) {
        if (f == 2)
            ClickButton(MENU_GAME_OVER, "procContinue");
    });
    EXPECT_EQ(gApplicationMode, LOCATION_MAP);
    float slider = gGameCore.menus[MENU_OPTIONS].GetSliderValue("MusicVolume");
    EXPECT_GT(slider, 0.0f);
    EXPECT_DOUBLE_EQ(audio->GetMusicVolume(), (double)slider);
}

} // namespace
