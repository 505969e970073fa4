// The audio output: opens the sound card (or SDL's dummy driver) and feeds it
// from the mixer on SDL's audio thread. Owns the mixer, the sound manager and
// the music interface. Without any device everything still works: loads
// succeed and plays are mixed into nothing unless someone pulls output.
#pragma once
#include <cstdint>
#include <memory>

namespace fw {

class Mixer;
class SoundManager;
class MusicInterface;

class AudioDevice {
public:
    AudioDevice();
    // Closes the output first, so the audio thread is gone before anything is freed.
    ~AudioDevice();
    AudioDevice(const AudioDevice &) = delete;
    AudioDevice &operator=(const AudioDevice &) = delete;

    // Opens the output device through SDL (16-bit stereo at MIX_RATE): the
    // driver SDL picks, else fallbackDriver (none when null or empty). False,
    // with AudioError() saying why, when neither opens; the sounds and music
    // work on regardless, unheard.
    bool Open(const char *fallbackDriver = "dummy");
    // Stops and closes the output device; the loaded sounds stay.
    void Close();
    // True while an output device is open and pulling from the mixer.
    bool HasOutput() const;

    // Fills frames frames of interleaved stereo output, exactly as the audio
    // thread gets it; for use without an output device (tests, measurements).
    void Mix(int16_t *out, int frames);

    // Volume of all sound effects, 0..1 (clamped).
    void SetSfxVolume(double volume);
    double GetSfxVolume() const;
    // Volume of the music, 0..1 (clamped).
    void SetMusicVolume(double volume);
    double GetMusicVolume() const;

    // Starts one play of sound id; false when that slot is empty.
    bool PlaySample(int id);

    SoundManager &Sounds();
    MusicInterface &Music();
    Mixer &GetMixer();

private:
    bool OpenOutput();

    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<SoundManager> sounds_;
    std::unique_ptr<MusicInterface> music_;
    // SDL's device id; 0 when no output is open.
    uint32_t device_ = 0;
    // SDL's audio subsystem counted as started by us; the fallback driver started by name.
    bool audioStarted_ = false;
    bool driverStarted_ = false;
};

} // namespace fw
