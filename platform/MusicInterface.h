// Music: one song slot, streamed from its .ogg file while it plays (never
// decoded whole), with fades stepped by the game's fixed 10 ms update.
// Calls come from the main thread and from the loading thread (which sets the
// volume while the main thread's updates run a fade): the slot, the fade and
// the volume are under a lock of their own, taken before the mixer's.
#pragma once
#include <memory>
#include <mutex>

namespace fw {

class Mixer;
class OggDecoder;

// Songs held at once; the game uses song 0 only.
constexpr int MAX_SONGS = 1;
// Fade step per update that the game uses: 500 updates (5 s) from silence to full.
constexpr double MUSIC_FADE_STEP = 0.002;

class MusicInterface {
public:
    // The mixer is owned by the audio device and outlives this object.
    explicit MusicInterface(Mixer &mixer);
    ~MusicInterface();
    MusicInterface(const MusicInterface &) = delete;
    MusicInterface &operator=(const MusicInterface &) = delete;

    // Makes the .ogg file at path (extension included) song songId, stopped,
    // replacing and freeing what the slot held. False, with the slot left
    // empty, for a bad id or a file that cannot be opened as Ogg Vorbis.
    bool LoadMusic(int songId, const char *path);

    // Plays at full fade level from offsetMs milliseconds into the song (-1:
    // from where it stands); noLoop plays it once, else it repeats at its end.
    void PlayMusic(int songId, int offsetMs = 0, bool noLoop = false);
    // Stops the song where it stands (it stays loaded).
    void StopMusic(int songId);

    // Starts the song silent (from offsetMs, -1: from where it stands) and
    // raises its fade level by speed per Update until full.
    void FadeIn(int songId, int offsetMs = -1, double speed = MUSIC_FADE_STEP, bool noLoop = false);
    // Lowers the fade level by speed per Update; at silence the song stops
    // when stopSong is set, else it plays on unheard.
    void FadeOut(int songId, bool stopSong = true, double speed = MUSIC_FADE_STEP);

    // Stops the song at once and frees it; the slot is empty afterwards.
    void UnloadMusic(int songId);

    // Music volume, 0..1 (clamped); multiplies the fade level, leaving the fade as it is.
    void SetVolume(double volume);
    double GetVolume() const;

    // One fixed 10 ms step of the fades.
    void Update();

    // True when song songId is loaded.
    bool IsLoaded(int songId) const;
    // True while the song plays (also while silent in a fade out without stop).
    bool IsPlaying(int songId) const;
    // The fade level of the song, 0..1 (1 when no fade ran); 0 for a bad id.
    double GetFadeLevel(int songId) const;

private:
    struct Song;

    // These three are called with lock_ held.
    void ApplyGain();
    bool StartSong(int songId, int offsetMs, bool noLoop);
    void UnloadLocked(int songId);

    mutable std::mutex lock_;
    Mixer &mixer_;
    std::unique_ptr<Song> song_;
    double volume_ = 1.0;
};

} // namespace fw
