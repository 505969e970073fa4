// The software mixer behind the audio device: loaded sounds in slots, the
// plays of them in progress and one music stream, summed into the device's
// 16-bit stereo output. The audio thread pulls output with Mix; every other
// call comes from the game thread. All state is guarded by one lock.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace fw {

// The one output format: everything is converted to it at load.
constexpr int MIX_RATE = 44100;    // frames per second
constexpr int MIX_CHANNELS = 2;    // interleaved left, right
// Sound slots of the sound manager; the game uses ids below 100.
constexpr int MAX_SOUND_SLOTS = 256;
// Plays in progress at once; a play beyond it is refused, so a device that
// nobody pulls (no output) cannot gather plays without end.
constexpr int MAX_VOICES = 256;

// Music already in the output format, read on the audio thread under the mixer lock.
class MusicStream {
public:
    virtual ~MusicStream() = default;
    // Writes up to frames frames to out; fewer only when a song that does not
    // loop has ended (or cannot be read on), 0 from then on.
    virtual int Read(int16_t *out, int frames) = 0;
};

class Mixer {
public:
    Mixer();
    ~Mixer();
    Mixer(const Mixer &) = delete;
    Mixer &operator=(const Mixer &) = delete;

    // Fills frames frames of interleaved stereo output (silence when nothing plays).
    void Mix(int16_t *out, int frames);

    // Puts frames of output-format samples into slot id; a sound held there
    // before is stopped and freed. False for an id out of range.
    bool SetSound(int id, std::vector<int16_t> &&samples);
    // Stops the plays of slot id and empties it; nothing for a bad id.
    void ClearSound(int id);
    // True when slot id holds a sound.
    bool HasSound(int id) const;
    // The number of frames of slot id; 0 when empty or out of range.
    size_t SoundFrames(int id) const;
    // Base volume of slot id, 0..1 (clamped); later plays use it. False for a bad id.
    bool SetBaseVolume(int id, double volume);
    // Base volume of slot id; 0 for a bad id.
    double BaseVolume(int id) const;
    // Starts one play of slot id; false for an empty slot, a bad id or too many plays.
    bool Play(int id);
    // Stops every play and empties every slot.
    void ReleaseSounds();
    // The number of plays in progress.
    int ActiveVoices() const;

    // Sound-effect volume, 0..1 (clamped); applies to plays in progress too.
    void SetSfxVolume(double volume);
    double SfxVolume() const;

    // Replaces the music stream (null empties it) and returns the old one, so
    // that the caller frees it outside the lock. The new stream starts stopped.
    std::unique_ptr<MusicStream> SwapMusic(std::unique_ptr<MusicStream> stream);
    // Starts or stops reading the music stream.
    void SetMusicPlaying(bool playing);
    // True while the music stream is read (false once a song without loop ended).
    bool MusicPlaying() const;
    // Gain of the music, 0..1: the music volume times the fade level.
    void SetMusicGain(double gain);
    double MusicGain() const;

    // The lock held by every operation above; the music interface takes it to
    // change its stream while the audio thread may be reading it.
    std::unique_lock<std::mutex> Lock() const;

private:
    struct Slot {
        std::vector<int16_t> samples;
        float baseVolume = 1.0f;
        bool loaded = false;
    };
    struct Voice {
        int slot;
        size_t frame;
        float gain;
    };

    void StopSlotLocked(int id);

    mutable std::mutex lock_;
    std::vector<Slot> slots_;
    std::vector<Voice> voices_;
    float sfxVolume_ = 1.0f;
    std::unique_ptr<MusicStream> music_;
    bool musicPlaying_ = false;
    float musicGain_ = 1.0f;
    // Scratch space of Mix: the sum before clipping, and music as read.
    std::vector<float> sum_;
    std::vector<int16_t> musicBuffer_;
};

// Clamps a volume to 0..1; NaN gives 0.
double ClampVolume(double volume);

} // namespace fw
