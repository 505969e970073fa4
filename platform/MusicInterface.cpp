/*
 * Streams one song through the mixer and steps its fades. LoadMusic gives the stream to the mixer
 * and keeps a raw pointer to it in song_; PlayMusic and FadeIn both start it through StartSong,
 * and Update moves the fade level that ApplyGain multiplies by the volume. song_ tells whether a
 * song is loaded, while the mixer alone knows whether it is playing. lock_ is taken first and the
 * mixer's lock inside it; taking them in the reverse order could deadlock.
 */
#include "platform/MusicInterface.h"

#include "platform/AudioError.h"
#include "platform/Mixer.h"
#include "platform/OggDecoder.h"

#include <cmath>

namespace fw {

namespace {

// Fade levels this close to an end count as that end, so that 500 steps of
// 0.002 arrive at exactly full level despite rounding.
constexpr double kFadeEpsilon = 1e-9;

// The song as the mixer reads it: decoded from the file as it is pulled.
class OggMusicStream : public MusicStream {
public:
    OggDecoder decoder;

    int Read(int16_t *out, int frames) override { return decoder.Read(out, frames); }
};

} // namespace

struct MusicInterface::Song {
    // Owned by the mixer; used here only under the mixer's lock.
    OggMusicStream *stream = nullptr;
    double fade = 1.0;
    double fadeStep = 0.0;
    bool stopAtSilence = false;
};

MusicInterface::MusicInterface(Mixer &mixer) : mixer_(mixer) {}

MusicInterface::~MusicInterface()
{
    std::lock_guard<std::mutex> hold(lock_);
    // The mixer outlives this object, so the song is taken out of it here rather than left behind.
    UnloadLocked(0);
}

bool MusicInterface::LoadMusic(int songId, const char *path)
{
    if (songId < 0 || songId >= MAX_SONGS) {
        SetAudioError("song id out of range");
        return false;
    }
    std::lock_guard<std::mutex> hold(lock_);
    // Unloading comes before the open, so a file that fails to open leaves the slot empty, not
    // with the old song.
    UnloadLocked(songId);
    auto stream = std::make_unique<OggMusicStream>();
    if (!stream->decoder.Open(path))
        return false;
    auto song = std::make_unique<Song>();
    // The raw pointer must be taken before the move below, which leaves the local stream null.
    song->stream = stream.get();
    mixer_.SwapMusic(std::move(stream));
    song_ = std::move(song);
    ApplyGain();
    return true;
}

bool MusicInterface::StartSong(int songId, int offsetMs, bool noLoop)
{
    if (songId < 0 || songId >= MAX_SONGS || !song_)
        return false;
    {
        // The audio thread may be inside decoder.Read, so looping and position change under the
        // mixer's lock. The block ends before SetMusicPlaying, which takes the same lock and would
        // otherwise deadlock.
        auto lock = mixer_.Lock();
        OggDecoder &decoder = song_->stream->decoder;
        decoder.SetLooping(!noLoop);
        // A negative offset leaves the position alone. Otherwise milliseconds become source
        // frames: 1500 ms at 44100 Hz gives 66150. The 64-bit product matters, as 60000 ms at that
        // rate already exceeds a 32-bit int before the division.
        if (offsetMs >= 0)
            decoder.Seek((int64_t)offsetMs * decoder.SourceRate() / 1000);
    }
    mixer_.SetMusicPlaying(true);
    return true;
}

void MusicInterface::PlayMusic(int songId, int offsetMs, bool noLoop)
{
    std::lock_guard<std::mutex> hold(lock_);
    if (!StartSong(songId, offsetMs, noLoop))
        return;
    song_->fade = 1.0;
    song_->fadeStep = 0.0;
    ApplyGain();
}

void MusicInterface::StopMusic(int songId)
{
    std::lock_guard<std::mutex> hold(lock_);
    if (songId < 0 || songId >= MAX_SONGS || !song_)
        return;
    mixer_.SetMusicPlaying(false);
    // Without this, Update would go on changing the level of a stopped song; the level itself
    // stays where the fade had brought it.
    song_->fadeStep = 0.0;
}

void MusicInterface::FadeIn(int songId, int offsetMs, double speed, bool noLoop)
{
    std::lock_guard<std::mutex> hold(lock_);
    if (!StartSong(songId, offsetMs, noLoop))
        return;
    // A step that is not a positive number would never arrive: such a fade is at full at once.
    bool valid = speed > 0.0 && std::isfinite(speed);
    song_->fade = valid ? 0.0 : 1.0;
    song_->fadeStep = valid ? speed : 0.0;
    ApplyGain();
}

void MusicInterface::FadeOut(int songId, bool stopSong, double speed)
{
    std::lock_guard<std::mutex> hold(lock_);
    if (songId < 0 || songId >= MAX_SONGS || !song_)
        return;
    bool valid = speed > 0.0 && std::isfinite(speed);
    song_->stopAtSilence = stopSong;
    if (valid) {
        // The fade starts from the present level, so it can turn a fade in around: from 0.4 with a
        // step of 0.002 it takes 200 updates.
        song_->fadeStep = -speed;
        return;
    }
    song_->fade = 0.0;
    song_->fadeStep = 0.0;
    if (stopSong)
        mixer_.SetMusicPlaying(false);
    ApplyGain();
}

void MusicInterface::UnloadMusic(int songId)
{
    std::lock_guard<std::mutex> hold(lock_);
    UnloadLocked(songId);
}

void MusicInterface::UnloadLocked(int songId)
{
    if (songId < 0 || songId >= MAX_SONGS || !song_)
        return;
    // The song goes first because its raw pointer would dangle once the stream is freed.
    song_.reset();
    // The old stream is freed here, outside the mixer's lock.
    std::unique_ptr<MusicStream> old = mixer_.SwapMusic(nullptr);
}

void MusicInterface::SetVolume(double volume)
{
    std::lock_guard<std::mutex> hold(lock_);
    volume_ = ClampVolume(volume);
    ApplyGain();
}

double MusicInterface::GetVolume() const
{
    std::lock_guard<std::mutex> hold(lock_);
    return volume_;
}

void MusicInterface::Update()
{
    std::lock_guard<std::mutex> hold(lock_);
    if (!song_ || song_->fadeStep == 0.0)
        return;
    Song &s = *song_;
    s.fade += s.fadeStep;
    // A step that overshoots is also caught here: 0.9 plus 0.3 is set to 1. Clearing fadeStep
    // makes later updates return early.
    if (s.fade >= 1.0 - kFadeEpsilon) {
        s.fade = 1.0;
        s.fadeStep = 0.0;
    } else if (s.fade <= kFadeEpsilon) {
        s.fade = 0.0;
        s.fadeStep = 0.0;
        if (s.stopAtSilence)
            mixer_.SetMusicPlaying(false);
    }
    ApplyGain();
}

bool MusicInterface::IsLoaded(int songId) const
{
    std::lock_guard<std::mutex> hold(lock_);
    return songId >= 0 && songId < MAX_SONGS && song_ != nullptr;
}

bool MusicInterface::IsPlaying(int songId) const
{
    std::lock_guard<std::mutex> hold(lock_);
    return songId >= 0 && songId < MAX_SONGS && song_ && mixer_.MusicPlaying();
}

double MusicInterface::GetFadeLevel(int songId) const
{
    std::lock_guard<std::mutex> hold(lock_);
    return songId >= 0 && songId < MAX_SONGS && song_ ? song_->fade : 0.0;
}

void MusicInterface::ApplyGain()
{
    // With volume 0.5 and fade 0.4 the gain is 0.2. Without a song the fade counts as 1, so the
    // gain is the volume alone.
    mixer_.SetMusicGain(volume_ * (song_ ? song_->fade : 1.0));
}

} // namespace fw
