// Levels\clip1.xml: loaded, played into the effect table, and run and drawn to
// its end over a minute of frames.
#include "FuzzUtil.h"

#include "engine/Clip.h"
#include "engine/EffectManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::ScratchDir();
    fuzz::Surface();
    fuzz::SetUpText();
    uint32_t &now = fuzz::Clock();
    static bool clock = [] {
        fuzz::RegisterImage("a.png", 32, 32, 0xFFFFFFFF);
        return true;
    }();
    (void)clock;
    fuzz::FreshLog();
    fuzz::WriteFile("Levels/clip1.xml", data, size);

    gEffectManager.Clear();
    CClip clip;
    clip.Load("Levels\\clip1.xml");
    clip.Play();
    for (int frame = 0; frame < 120; ++frame) {
        now += 500;
        gEffectManager.Update();
        gEffectManager.Draw(EFFECT_LAYER_LOWER);
    }
    gEffectManager.Clear();
    return 0;
}
