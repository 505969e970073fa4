// A sound file loaded as the game loads it, chosen when the harness is built
// (FUZZ_SOUND): "ogg" and "wav" through the sound manager, decoded whole;
// "music" streamed from an Ogg file as the mixer pulls it, looping, with a
// seek and a rewind. A loaded sound must be of the output's whole frames, and
// the file may cost no more than its samples and the bound of DecoderFuzz.h.
#include "DecoderFuzz.h"

#include "platform/Mixer.h"
#include "platform/OggDecoder.h"
#include "platform/SoundManager.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#ifndef FUZZ_SOUND
#error "FUZZ_SOUND names the loader"
#endif

namespace {

void LoadWhole(const uint8_t *data, size_t size, const char *extension)
{
    std::string file = std::string("s.") + extension;
    if (!decoder_fuzz::WriteInput(file.c_str(), data, size))
        return;
    static fw::Mixer mixer;
    static fw::SoundManager sounds(mixer);
    long base = decoder_fuzz::Begin();
    bool loaded = sounds.LoadSound(0, "s");
    size_t frames = sounds.GetFrames(0);
    if (loaded != (frames > 0) || frames > size_t(fw::MAX_SOUND_SECONDS) * fw::MIX_RATE) {
        fprintf(stderr, "loaded %d with %zu frames\n", int(loaded), frames);
        abort();
    }
    decoder_fuzz::Check(base, frames * fw::MIX_CHANNELS * sizeof(int16_t), "sound load");
    // The sound plays to its end without reading past it.
    if (loaded && sounds.PlaySound(0)) {
        std::vector<int16_t> out(4096 * fw::MIX_CHANNELS);
        for (size_t done = 0; done < frames + 4096; done += 4096)
            mixer.Mix(out.data(), 4096);
    }
    sounds.ReleaseSounds();
}

void Stream(const uint8_t *data, size_t size)
{
    if (!decoder_fuzz::WriteInput("m.ogg", data, size))
        return;
    long base = decoder_fuzz::Begin();
    fw::OggDecoder decoder;
    if (!decoder.Open("m.ogg"))
        return;
    decoder.SetLooping(true);
    // Ten seconds of output pulled as the audio thread pulls it, the file looping.
    std::vector<int16_t> out(1024 * fw::MIX_CHANNELS);
    for (int pull = 0; pull < 430; ++pull) {
        int got = decoder.Read(out.data(), 1024);
        if (got < 0 || got > 1024) {
            fprintf(stderr, "a pull of 1024 frames gave %d\n", got);
            abort();
        }
        if (got < 1024)
            break;
    }
    decoder.Seek(int64_t(size) * 37);
    decoder.Read(out.data(), 1024);
    decoder.Rewind();
    decoder.Read(out.data(), 1024);
    decoder_fuzz::Check(base, 0, "music stream");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (strcmp(FUZZ_SOUND, "music") == 0)
        Stream(data, size);
    else
        LoadWhole(data, size, FUZZ_SOUND);
    return 0;
}
