// Headless runs of the real game on positions far off the screen or not numbers
// at all, from the location file and from a saved game: they are held near the
// screen, and playing and drawing them stays within defined arithmetic (the
// sanitizer build checks the conversions to pixels).
#include "GameAppTestUtil.h"
#include "engine/Settings.h"
#include "game/SaveGame.h"
#include "platform/Ini.h"

#include <cmath>

namespace {

class FarPositions : public GameAppPlayTest {
protected:
    void SetUp() override
    {
        GameAppPlayTest::SetUp();
        std::unique_ptr<fw::MemoryImage> image = fw::MemoryImage::Create(40, 40);
        for (int i = 0; i < 40 * 40; ++i)
            image->GetBits()[i] = 0xff2040a0u;
        ASSERT_TRUE(fw::WritePngFile(*image, dir.file("Graphics/Shapes/qa.png").c_str()));
        WriteTextFile(dir.file("Levels/objects.xml"),
                      "<ObjectClassList><ShapeClass name=\"qa\" text=\"qa\" image=\"Graphics\\Shapes\\qa.png\""
                      " icon=\"Graphics\\Shapes\\qa.png\"/></ObjectClassList>");
        WriteTextFile(dir.file("Levels/level_1.xml"),
                      "<Level levelTime=\"600\"><Location name=\"far\" objectClassCount=\"5\" iconXC=\"0.3\""
                      " iconYC=\"0.5\"/></Level>");
        WriteSetting("OPTIONS", "DebugMode", "1");
    }

    void WriteLocation(const char *positions[][2], int count)
    {
        std::string items;
        for (int k = 0; k < count; ++k)
            items += std::string("<ObjectItem class=\"qa\" xc=\"") + positions[k][0] + "\" yc=\"" +
                     positions[k][1] + "\"/>";
        WriteTextFile(dir.file("Levels/locations.xml"),
                      "<LocationList><LocationDesc name=\"far\">" + items + "</LocationDesc></LocationList>");
    }

    // Clicks all over the scene, asks for a hint, finds everything and lets every
    // effect run out, drawing each frame.
    void Probe()
    {
        Run(400, [](int f) {
            if (f < 100 && f % 5 == 0)
                ClickAt((float)(f % 20) / 20.0f, (float)(f % 15) / 15.0f);
            if (f == 110) {
                const MenuButton *hint = ButtonOf(MENU_INGAME, "procHint");
                if (hint)
                    ClickAt(hint->xc, hint->yc);
            }
            if (f == 130)
                fw::PushKey(fw::VK_F7, true);
            if (f == 131)
                fw::PushKey(fw::VK_F7, false);
        });
        EXPECT_EQ(gApplicationMode, LOCATION_COMPLETE);
    }

    static bool NearTheScreen(float v) { return v >= POSITION_MIN && v <= POSITION_MAX; }
};

TEST_F(FarPositions, FromTheLocationFile)
{
    const char *positions[][2] = {
        {"1e30", "0.5"}, {"0.3", "nan"}, {"-1e30", "1e30"}, {"inf", "-inf"}, {"0.5", "0.5"}};
    WriteLocation(positions, 5);
    ReachMap();
    const CLocationView &l = gGameCore.locations[0];
    ASSERT_EQ(l.objectCount, 5);
    EXPECT_EQ(l.objects[0].xc, POSITION_MAX);
    EXPECT_EQ(l.objects[2].xc, POSITION_MIN);
    EXPECT_EQ(l.objects[2].yc, POSITION_MAX);
    EXPECT_EQ(l.objects[4].xc, 0.5f);
    for (int k = 0; k < l.objectCount; ++k) {
        EXPECT_TRUE(NearTheScreen(l.objects[k].xc)) << k;
        EXPECT_TRUE(NearTheScreen(l.objects[k].yc)) << k;
    }
    EnterLocation(1);
    Probe();
}

TEST_F(FarPositions, FromASavedGame)
{
    const char *positions[][2] = {
        {"0.1", "0.5"}, {"0.2", "0.5"}, {"0.3", "0.5"}, {"0.4", "0.5"}, {"0.5", "0.5"}};
    WriteLocation(positions, 5);
    // A player whose saved game holds the level with the positions edited.
    SaveData block{};
    block.level = block.lastOpenedLevel = 1;
    block.timeRemaining = 500.0f;
    block.hintsLeft = HINTS_PER_LEVEL;
    const float stored[][2] = {{1e30f, 0.5f}, {0.3f, NAN}, {-1e30f, 1e30f}, {INFINITY, -INFINITY}, {0.5f, 0.5f}};
    block.locations[0].objectCount = 5;
    for (int k = 0; k < 5; ++k) {
        SavedObjectItem &o = block.locations[0].objects[k];
        o = SavedObjectItem{0, stored[k][0], stored[k][1], OBJECT_WIDTH, OBJECT_HEIGHT, 1, 1, 1, 0, 0};
    }
    std::vector<unsigned char> bytes(PLAYER_DATA_SIZE);
    EncodeSaveData(block, bytes.data());
    std::string players = dir.file("players.ini");
    fw::RemoveFile(players.c_str());
    ASSERT_TRUE(fw::WritePrivateProfileStruct("Ann", "Data", bytes.data(), bytes.size(), players.c_str()));
    const unsigned char one[4] = {1, 0, 0, 0};
    ASSERT_TRUE(fw::WritePrivateProfileStruct("Ann", "IsGameSaved", one, 4, players.c_str()));

    Start();
    Run(540);
    ASSERT_EQ(gApplicationMode, MENU);
    Run(120, [](int f) {
        if (f == 2)
            ClickAt(0.5f, 0.495f); // Play: the saved game
    });
    ASSERT_EQ(gApplicationMode, LOCATION_MAP);
    const CLocationView &l = gGameCore.locations[0];
    EXPECT_EQ(l.objects[0].xc, POSITION_MAX);
    EXPECT_EQ(l.objects[1].yc, 0.5f); // the loaded value stays
    EXPECT_EQ(l.objects[2].xc, POSITION_MIN);
    EXPECT_EQ(l.objects[2].yc, POSITION_MAX);
    EXPECT_EQ(l.objects[3].xc, 0.4f);
    EnterLocation(1);
    Probe();
}

} // namespace
