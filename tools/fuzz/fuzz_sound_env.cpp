// Levels\sound_environment.xml: the main menu's set and a location's set
// loaded, and played over ten minutes of frames.
#include "GameFuzzUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::ScratchDir();
    uint32_t &now = fuzz::Clock();
    fuzz::FreshLog();
    fuzz::SeedDraws(3);
    fuzz::ClearGameCore();
    fuzz::WriteFile("Levels/sound_environment.xml", data, size);
    CopyText(gGameCore.locations[0].name, sizeof gGameCore.locations[0].name, "loc_garden");
    for (ApplicationMode mode : {MENU, LOCATION_MAP}) {
        gApplicationMode = mode;
        gGameCore.LoadSoundEnvironment();
        for (int frame = 0; frame < 600; ++frame) {
            now += 1000;
            gGameCore.UpdateAmbientSounds();
        }
    }
    gGameCore.ambientSounds.clear();
    gApplicationMode = MENU;
    return 0;
}
