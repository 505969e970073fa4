// Levels\level_1.xml, Levels\locations.xml and Levels\objects.xml (the input's
// three parts, split at "--8<--" lines; an empty part keeps the sample file):
// the levels counted, level 1 loaded and started, its map and each location
// drawn, and a few clicks played.
#include "GameFuzzUtil.h"

#include "engine/EffectManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::ScratchDir();
    fuzz::Surface();
    fuzz::SetUpText();
    uint32_t &now = fuzz::Clock();
    fuzz::FreshLog();
    fuzz::SeedDraws(1);
    fuzz::ClearGameCore();
    gEffectManager.Clear();
    std::vector<std::string> parts = fuzz::SplitInput(data, size, 3);
    const char *names[] = {"level_1.xml", "locations.xml", "objects.xml"};
    for (int k = 0; k < 3; ++k) {
        if (parts[(size_t)k].empty())
            fuzz::CopyLevelsFile(names[k]);
        else
            fuzz::WriteFile((std::string("Levels/") + names[k]).c_str(), parts[(size_t)k]);
    }
    fw::RemoveFile("Levels/level_2.xml");

    gGameCore.ParseShapeClasses(SHAPE_CLASS_FILE);
    fuzz::RegisterClassImages();
    gGameCore.levelCount = gGameCore.CountLevels();
    gGameCore.currentLevel = 1;
    gGameCore.LoadLevel();
    gGameCore.UpdateTimeRemaining();
    gApplicationMode = GAME;
    int count = gGameCore.locationCount < 8 ? gGameCore.locationCount : 8;
    for (int i = 0; i < count; ++i) {
        gGameCore.currentLocation = i;
        CLocationView &l = gGameCore.locations[i];
        l.Draw();
        for (int k = 0; k < 4; ++k) {
            l.mouseX = 0.1f + 0.2f * (float)k;
            l.mouseY = 0.5f;
            l.OnClick();
        }
        l.ShowHint();
        l.FindAll();
        now += 5000;
        gEffectManager.Update();
        l.Draw();
        l.IsComplete();
    }
    gEffectManager.Clear();
    gApplicationMode = MENU;
    return 0;
}
