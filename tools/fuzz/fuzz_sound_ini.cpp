// sound.ini through the sound event loader: the events read, and each of them,
// and a few names, played (no audio device: every sound load fails).
#include "FuzzUtil.h"

#include "engine/OggManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::ScratchDir();
    fuzz::FreshLog();
    fuzz::SeedDraws(4);
    fuzz::WriteFile("sound.ini", data, size);
    static COggManager sounds;
    sounds = COggManager();
    sounds.SetAudioDevice(nullptr);
    sounds.Init();
    for (unsigned i = 0; i < sounds.GetEventCount() && i < 200; ++i) {
        const SoundEvent *e = sounds.GetEvent(i);
        if (e)
            sounds.PlaySound(sounds.PlayEvent(e->name));
    }
    for (const char *name : {"find_item", "", "hint"})
        sounds.PlaySound(sounds.PlayEvent(name));
    return 0;
}
