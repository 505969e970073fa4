// Sound effects: files decoded whole into numbered slots, played once on request.
// Called from the game (or loading) thread; the audio thread only mixes.
#pragma once
#include <cstddef>
#include <cstdint>

namespace fw {

class Mixer;

// Longest sound effect that is loaded whole, in seconds; music is streamed instead.
constexpr int MAX_SOUND_SECONDS = 600;
// Largest WAV file read: ten minutes of eight channels of 32-bit samples at
// 48 kHz, or of two at 192 kHz, fit; a huge file is never read into memory.
constexpr uint64_t MAX_WAV_FILE_BYTES = uint64_t(1) << 30;

class SoundManager {
public:
    // The mixer is owned by the audio device and outlives this object.
    explicit SoundManager(Mixer &mixer);

    // Loads name.ogg, else name.wav (name without extension; backslashes and
    // letter case resolved as OpenFile does) into slot id, converted to the
    // output format. A sound held there before is freed. False when the id is
    // out of range (0..MAX_SOUND_SLOTS-1) or no file decodes; the slot is then
    // left empty and AudioError() says why.
    bool LoadSound(int id, const char *name);

    // Base volume of slot id, 0..1 (clamped); every later play of it uses it.
    // False for an id out of range.
    bool SetBaseVolume(int id, double volume);
    // The base volume of slot id (1.0 after a load); 0 for a bad id.
    double GetBaseVolume(int id) const;

    // Starts one play of slot id, beside any plays already running. False for
    // an empty slot, an id out of range or MAX_VOICES plays at once.
    bool PlaySound(int id);

    // Stops every play and frees every sound.
    void ReleaseSounds();

    // True when slot id holds a sound.
    bool IsLoaded(int id) const;
    // Length of slot id in output frames; 0 when empty.
    size_t GetFrames(int id) const;

    // Volume of all sound effects, 0..1 (clamped); applies to plays in progress.
    void SetVolume(double volume);
    double GetVolume() const;

private:
    Mixer &mixer_;
};

} // namespace fw
