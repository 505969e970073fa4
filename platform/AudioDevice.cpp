#include "platform/AudioDevice.h"

#include "platform/AudioError.h"
#include "platform/Mixer.h"
#include "platform/MusicInterface.h"
#include "platform/SoundManager.h"

#include <SDL.h>
#include <string>

namespace fw {

namespace {

// Frames per audio callback: about 23 ms at 44100 Hz.
constexpr Uint16 kDeviceBufferFrames = 1024;

void AudioCallback(void *userdata, Uint8 *stream, int len)
{
    static_cast<Mixer *>(userdata)->Mix(reinterpret_cast<int16_t *>(stream),
                                        len / (MIX_CHANNELS * (int)sizeof(int16_t)));
}

} // namespace

AudioDevice::AudioDevice()
    : mixer_(std::make_unique<Mixer>()), sounds_(std::make_unique<SoundManager>(*mixer_)),
      music_(std::make_unique<MusicInterface>(*mixer_))
{
}

AudioDevice::~AudioDevice()
{
    Close();
}

bool AudioDevice::Open(const char *fallbackDriver)
{
    Close();
    // The driver SDL chooses (or the one SDL_AUDIODRIVER names) first; with no
    // sound card that fails, and the fallback driver (SDL's dummy) plays into nothing.
    std::string reason;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        audioStarted_ = true;
        if (OpenOutput())
            return true;
        reason = SDL_GetError();
    } else {
        reason = SDL_GetError();
    }
    if (fallbackDriver && fallbackDriver[0]) {
        // Starting another driver stops the one running first.
        if (SDL_AudioInit(fallbackDriver) == 0) {
            driverStarted_ = true;
            if (OpenOutput())
                return true;
        }
        reason += std::string("; ") + fallbackDriver + ": " + SDL_GetError();
    }
    SetAudioError("no audio device: " + reason);
    Close();
    return false;
}

bool AudioDevice::OpenOutput()
{
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = MIX_RATE;
    want.format = AUDIO_S16SYS;
    want.channels = MIX_CHANNELS;
    want.samples = kDeviceBufferFrames;
    want.callback = AudioCallback;
    want.userdata = mixer_.get();
    SDL_AudioSpec have;
    // No changes allowed: SDL converts to whatever the card takes, so the mixer's format is fixed.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0)
        return false;
    device_ = id;
    SDL_PauseAudioDevice(id, 0);
    return true;
}

void AudioDevice::Close()
{
    if (device_ != 0) {
        // Returns only when the audio thread has left the callback for good.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (driverStarted_ && !audioStarted_)
        SDL_AudioQuit();
    driverStarted_ = false;
    if (audioStarted_) {
        // Also stops a fallback driver started in its place.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioStarted_ = false;
    }
}

bool AudioDevice::HasOutput() const
{
    return device_ != 0;
}

void AudioDevice::Mix(int16_t *out, int frames)
{
    mixer_->Mix(out, frames);
}

void AudioDevice::SetSfxVolume(double volume)
{
    sounds_->SetVolume(volume);
}

double AudioDevice::GetSfxVolume() const
{
    return sounds_->GetVolume();
}

void AudioDevice::SetMusicVolume(double volume)
{
    music_->SetVolume(volume);
}

double AudioDevice::GetMusicVolume() const
{
    return music_->GetVolume();
}

bool AudioDevice::PlaySample(int id)
{
    return sounds_->PlaySound(id);
}

SoundManager &AudioDevice::Sounds()
{
    return *sounds_;
}

MusicInterface &AudioDevice::Music()
{
    return *music_;
}

Mixer &AudioDevice::GetMixer()
{
    return *mixer_;
}

} // namespace fw
