/*
 * Sums the sounds in play and one music stream into 16-bit stereo. SetSound fills a slot, Play
 * adds a voice that names the slot and keeps a frame position, and Mix advances the voices and
 * drops those that reach their end. Slots, voices, volumes and the stream share one mutex, which
 * is not recursive: a thread holding the result of Lock must release it before it calls another
 * locking method. Samples that are replaced or released are freed after the unlock, so the audio
 * thread does not wait for that.
 */
#include "platform/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace fw {

namespace {

// Output is mixed in blocks of this many frames, so Mix never allocates.
constexpr int kBlockFrames = 1024;

bool ValidSlot(int id)
{
    return id >= 0 && id < MAX_SOUND_SLOTS;
}

int16_t ClipSample(float v)
{
    // The limits are tested before the conversion because a sum can exceed 16 bits: two samples of
    // 30000 at full gain make 60000, which becomes 32767 instead of wrapping.
    if (v >= 32767.0f)
        return 32767;
    if (v <= -32768.0f)
        return -32768;
    return (int16_t)lrintf(v);
}

} // namespace

double ClampVolume(double volume)
{
    if (!(volume > 0.0))
        return 0.0; // also NaN
    return volume > 1.0 ? 1.0 : volume;
}

Mixer::Mixer()
    : slots_(MAX_SOUND_SLOTS), sum_(kBlockFrames * MIX_CHANNELS),
      musicBuffer_(kBlockFrames * MIX_CHANNELS)
{
    // Play refuses at MAX_VOICES, so with this room reserved its push_back never reallocates while
    // the lock is held.
    voices_.reserve(MAX_VOICES);
}

Mixer::~Mixer() = default;

std::unique_lock<std::mutex> Mixer::Lock() const
{
    return std::unique_lock<std::mutex>(lock_);
}

void Mixer::Mix(int16_t *out, int frames)
{
    if (!out || frames <= 0)
        return;
    std::lock_guard<std::mutex> guard(lock_);
    // A request for 2500 frames runs as blocks of 1024, 1024 and 452, all under one hold of the
    // lock.
    while (frames > 0) {
        int n = std::min(frames, kBlockFrames);
        size_t count = (size_t)n * MIX_CHANNELS;
        std::fill(sum_.begin(), sum_.begin() + count, 0.0f);

        for (size_t v = 0; v < voices_.size();) {
            Voice &voice = voices_[v];
            const std::vector<int16_t> &src = slots_[voice.slot].samples;
            size_t total = src.size() / MIX_CHANNELS;
            // The unsigned subtraction cannot wrap: Play takes no empty slot, finished voices are
            // removed below, and a slot's samples change only after its voices are gone. With 300
            // frames left and a block of 1024, take is 300 and the voice adds nothing to the rest.
            size_t take = std::min((size_t)n, total - voice.frame);
            float gain = voice.gain * sfxVolume_;
            const int16_t *s = src.data() + voice.frame * MIX_CHANNELS;
            for (size_t i = 0; i < take * MIX_CHANNELS; ++i)
                sum_[i] += s[i] * gain;
            voice.frame += take;
            if (voice.frame >= total) {
                // A finished play gives its place to the last one: order does not matter.
                voice = voices_.back();
                // v stays as it is, since the voice moved into this place has not been mixed into
                // this block yet.
                voices_.pop_back();
            } else {
                ++v;
            }
        }

        if (music_ && musicPlaying_) {
            int got = music_->Read(musicBuffer_.data(), n);
            for (size_t i = 0; i < (size_t)got * MIX_CHANNELS; ++i)
                sum_[i] += musicBuffer_[i] * musicGain_;
            // A short read means the song has ended, so the next block does not ask again; the
            // frames that did arrive are already in the sum.
            if (got < n)
                musicPlaying_ = false;
        }

        for (size_t i = 0; i < count; ++i)
            out[i] = ClipSample(sum_[i]);
        out += count;
        frames -= n;
    }
}

void Mixer::StopSlotLocked(int id)
{
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [id](const Voice &v) { return v.slot == id; }),
                  voices_.end());
}

bool Mixer::SetSound(int id, std::vector<int16_t> &&samples)
{
    if (!ValidSlot(id))
        return false;
    // Keep whole frames only, so a play never reads half a frame.
    samples.resize(samples.size() - samples.size() % MIX_CHANNELS);
    std::vector<int16_t> old;
    {
        std::lock_guard<std::mutex> guard(lock_);
        StopSlotLocked(id);
        old.swap(slots_[id].samples);
        slots_[id].samples.swap(samples);
        slots_[id].loaded = true;
        slots_[id].baseVolume = 1.0f;
    }
    return true;
}

void Mixer::ClearSound(int id)
{
    if (!ValidSlot(id))
        return;
    std::vector<int16_t> old;
    {
        std::lock_guard<std::mutex> guard(lock_);
        StopSlotLocked(id);
        old.swap(slots_[id].samples);
        slots_[id].loaded = false;
        slots_[id].baseVolume = 1.0f;
    }
}

bool Mixer::HasSound(int id) const
{
    if (!ValidSlot(id))
        return false;
    std::lock_guard<std::mutex> guard(lock_);
    return slots_[id].loaded;
}

size_t Mixer::SoundFrames(int id) const
{
    if (!ValidSlot(id))
        return 0;
    std::lock_guard<std::mutex> guard(lock_);
    return slots_[id].samples.size() / MIX_CHANNELS;
}

bool Mixer::SetBaseVolume(int id, double volume)
{
    if (!ValidSlot(id))
        return false;
    std::lock_guard<std::mutex> guard(lock_);
    slots_[id].baseVolume = (float)ClampVolume(volume);
    return true;
}

double Mixer::BaseVolume(int id) const
{
    if (!ValidSlot(id))
        return 0.0;
    std::lock_guard<std::mutex> guard(lock_);
    return slots_[id].baseVolume;
}

bool Mixer::Play(int id)
{
    if (!ValidSlot(id))
        return false;
    std::lock_guard<std::mutex> guard(lock_);
    const Slot &slot = slots_[id];
    // SetSound marks a slot loaded even when it was given no samples, hence the separate test for
    // empty.
    if (!slot.loaded || slot.samples.empty() || (int)voices_.size() >= MAX_VOICES)
        return false;
    // The base volume is copied into the voice, so a later SetBaseVolume leaves this play alone,
    // whereas Mix reads the effects volume anew for each block.
    voices_.push_back(Voice{id, 0, slot.baseVolume});
    return true;
}

void Mixer::ReleaseSounds()
{
    // The fresh slots are allocated before the lock is taken, and swapping them in also puts each
    // base volume back to 1.
    std::vector<Slot> old(MAX_SOUND_SLOTS);
    {
        std::lock_guard<std::mutex> guard(lock_);
        voices_.clear();
        old.swap(slots_);
    }
}

int Mixer::ActiveVoices() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return (int)voices_.size();
}

void Mixer::SetSfxVolume(double volume)
{
    std::lock_guard<std::mutex> guard(lock_);
    sfxVolume_ = (float)ClampVolume(volume);
}

double Mixer::SfxVolume() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return sfxVolume_;
}

std::unique_ptr<MusicStream> Mixer::SwapMusic(std::unique_ptr<MusicStream> stream)
{
    std::lock_guard<std::mutex> guard(lock_);
    // After the swap the parameter holds the old stream, which goes back to the caller.
    music_.swap(stream);
    musicPlaying_ = false;
    return stream;
}

void Mixer::SetMusicPlaying(bool playing)
{
    std::lock_guard<std::mutex> guard(lock_);
    musicPlaying_ = playing && music_;
}

bool Mixer::MusicPlaying() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return musicPlaying_;
}

void Mixer::SetMusicGain(double gain)
{
    std::lock_guard<std::mutex> guard(lock_);
    musicGain_ = (float)ClampVolume(gain);
}

double Mixer::MusicGain() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return musicGain_;
}

} // namespace fw
