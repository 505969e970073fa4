#include "platform/SoundManager.h"

#include "platform/AudioConvert.h"
#include "platform/AudioError.h"
#include "platform/Files.h"
#include "platform/Mixer.h"
#include "platform/OggDecoder.h"

#include <SDL.h>
#include <string>
#include <vector>

namespace fw {

namespace {

bool DecodeWavFile(const char *path, std::vector<int16_t> &out)
{
    out.clear();
    std::string bytes;
    if (!ReadWholeFile(path, bytes, MAX_WAV_FILE_BYTES)) {
        SetAudioError(std::string(FileExists(path) ? "sound file too large or unreadable: " : "cannot open ") + path);
        return false;
    }
    SDL_RWops *rw = SDL_RWFromConstMem(bytes.data(), (int)bytes.size());
    SDL_AudioSpec spec;
    Uint8 *samples = nullptr;
    Uint32 length = 0;
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &samples, &length)) {
        SetAudioError(std::string("not a readable WAV file: ") + path + " (" + SDL_GetError() + ")");
        return false;
    }
    // The length limit counts output frames; the conversion refuses anything longer.
    bool ok = length > 0 && ConvertToOutput(samples, length, spec.format, spec.channels, spec.freq, out,
                                            (uint64_t)MAX_SOUND_SECONDS * MIX_RATE) &&
              !out.empty();
    SDL_FreeWAV(samples);
    if (!ok) {
        out.clear();
        SetAudioError(std::string("unusable WAV data: ") + path);
    }
    return ok;
}

} // namespace

SoundManager::SoundManager(Mixer &mixer) : mixer_(mixer)
{
    // A WAV file cut short is refused rather than played up to the cut. Set here,
    // on the thread that builds the device: SDL's hints take no lock, and the
    // loading thread must not write one while the main thread's events read them.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "verystrict");
}

bool SoundManager::LoadSound(int id, const char *name)
{
    if (id < 0 || id >= MAX_SOUND_SLOTS || !name) {
        SetAudioError("sound id out of range");
        return false;
    }
    std::vector<int16_t> samples;
    std::string ogg = std::string(name) + ".ogg";
    std::string wav = std::string(name) + ".wav";
    bool ok;
    if (FileExists(ogg.c_str()))
        ok = DecodeOggFile(ogg.c_str(), samples, MAX_SOUND_SECONDS);
    else if (FileExists(wav.c_str()))
        ok = DecodeWavFile(wav.c_str(), samples);
    else {
        SetAudioError(std::string("no .ogg or .wav file for ") + name);
        ok = false;
    }
    if (!ok) {
        // The slot holds nothing that could be played by mistake.
        mixer_.ClearSound(id);
        return false;
    }
    return mixer_.SetSound(id, std::move(samples));
}

bool SoundManager::SetBaseVolume(int id, double volume)
{
    return mixer_.SetBaseVolume(id, volume);
}

double SoundManager::GetBaseVolume(int id) const
{
    return mixer_.BaseVolume(id);
}

bool SoundManager::PlaySound(int id)
{
    return mixer_.Play(id);
}

void SoundManager::ReleaseSounds()
{
    mixer_.ReleaseSounds();
}

bool SoundManager::IsLoaded(int id) const
{
    return mixer_.HasSound(id);
}

size_t SoundManager::GetFrames(int id) const
{
    return mixer_.SoundFrames(id);
}

void SoundManager::SetVolume(double volume)
{
    mixer_.SetSfxVolume(volume);
}

double SoundManager::GetVolume() const
{
    return mixer_.SfxVolume();
}

} // namespace fw
