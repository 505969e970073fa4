// The saved-game block of players.ini (28,844 bytes; a shorter input is padded
// with zeros): stored as a player's Data, loaded over the sample levels, its map
// and locations drawn and played, saved again in both kinds, the level ended.
#include "GameFuzzUtil.h"

#include "engine/EffectManager.h"
#include "engine/PlayerManager.h"

// Turns the input into the one player's stored block and tries to resume a game from it. Player
// and level files are set up once per process, while the game core, effects, log and draw seed are
// renewed for each input. Only if the load succeeds are the locations played, the map paged, both
// saves made and the level ended.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::ScratchDir();
    fuzz::Surface();
    fuzz::SetUpText();
    uint32_t &now = fuzz::Clock();
    static bool once = [] {
        for (const char *f : {"objects.xml", "locations.xml", "level_1.xml", "level_2.xml",
                              "level_3.xml"})
            fuzz::CopyLevelsFile(f);
        static const unsigned char kEmpty[PLAYER_DATA_SIZE] = {};
        gPlayerManager.Init(nullptr, kEmpty, PLAYER_DATA_SIZE);
        gPlayerManager.AddPlayer("P");
        gPlayerManager.ConfirmChanges();
        return true;
    }();
    (void)once;
    fuzz::FreshLog();
    fuzz::SeedDraws(5);
    fuzz::ClearGameCore();
    gEffectManager.Clear();
    gGameCore.ParseShapeClasses(SHAPE_CLASS_FILE);
    fuzz::RegisterClassImages();
    gGameCore.levelCount = gGameCore.CountLevels();
    // Zeroed for each input, since the global outlives a call and bytes from the previous input
    // would make a run depend on its predecessors.
    memset(&gGameCore.save_data, 0, sizeof gGameCore.save_data);

    std::vector<unsigned char> block(PLAYER_DATA_SIZE, 0);
    // A longer input is cut at the block's size: of 30,000 bytes only the first 28,844 are copied.
    memcpy(block.data(), data, size < block.size() ? size : block.size());
    gPlayerManager.SavePlayerData(block.data(), PLAYER_DATA_SIZE);
    gPlayerManager.SetGameSaved(1);

    gApplicationMode = LOCATION_MAP;
    if (gGameCore.LoadGame(SAVE_FULL)) {
        gGameCore.locationMap.Draw();
        // The loaded count is capped to bound the run: 9 gives 6 passes, 2 gives 2, and zero or
        // less gives none.
        int count = gGameCore.locationCount < 6 ? gGameCore.locationCount : 6;
        for (int i = 0; i < count; ++i) {
            gApplicationMode = GAME;
            gGameCore.currentLocation = i;
            CLocationView &l = gGameCore.locations[i];
            l.Draw();
            l.mouseX = 0.3f;
            l.mouseY = 0.4f;
            l.OnClick();
            l.ShowHint();
            gGameCore.UpdateTimeRemaining();
            gGameCore.UpdateGame();
            // now refers to the shared clock, so the effects update sees 2500 more ticks on each
            // pass.
            now += 2500;
            gEffectManager.Update();
            l.Draw();
        }
        gApplicationMode = LOCATION_MAP;
        gGameCore.locationMap.Show();
        gGameCore.locationMap.HandleInput(fw::MakeMouseDown(200, 300));
        gGameCore.locationMap.PreviousPage();
        gGameCore.locationMap.Draw();
        gGameCore.locationMap.NextPage();
        gGameCore.locationMap.Draw();
        gGameCore.SaveGame(SAVE_LEVEL_ONLY);
        gGameCore.SaveGame(SAVE_FULL);
        gGameCore.locationMap.CheckLevelEnd();
        gGameCore.OnLevelComplete();
        gGameCore.LoadGame(SAVE_FULL);
    }
    // Outside the if, so a refused load also leaves no effects or game mode behind for the next
    // input.
    gEffectManager.Clear();
    gApplicationMode = MENU;
    return 0;
}
