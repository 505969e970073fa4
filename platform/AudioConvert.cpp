#include "platform/AudioConvert.h"

#include "platform/Mixer.h"

#include <SDL.h>
#include <algorithm>
#include <cstring>
#include <numeric>

namespace fw {

namespace {

// A rate whose shortest block needs more work space than this is refused.
constexpr uint64_t kMaxWorkBytes = 24u << 20;
// Input frames converted on each side of a block, at least: several times what
// the resampler reaches, so the kept output is what the whole buffer would give.
constexpr uint64_t kMarginFrames = 64;

uint64_t RoundUp(uint64_t value, uint64_t step) { return (value + step - 1) / step * step; }

} // namespace

uint16_t HostS16Format()
{
    return AUDIO_S16SYS;
}

OutputConverter::OutputConverter() = default;

OutputConverter::~OutputConverter() = default;

uint64_t OutputConverter::OutputFrames(uint64_t frames, int rate)
{
    if (rate <= 0)
        return 0;
    // Whole periods first, so that the product cannot overflow.
    uint64_t g = std::gcd((uint64_t)rate, (uint64_t)MIX_RATE);
    uint64_t in = (uint64_t)rate / g, out = (uint64_t)MIX_RATE / g;
    return frames / in * out + frames % in * out / in;
}

bool OutputConverter::Fail(bool tooLong)
{
    failed_ = true;
    tooLong_ = tooLong;
    if (out_) {
        out_->clear();
        out_->shrink_to_fit();
    }
    input_.clear();
    input_.shrink_to_fit();
    work_.clear();
    work_.shrink_to_fit();
    return false;
}

bool OutputConverter::Start(uint16_t sdlFormat, int channels, int rate, std::vector<int16_t> &out,
                            uint64_t maxFrames, uint64_t workBytes)
{
    out_ = &out;
    out.clear();
    format_ = sdlFormat;
    channels_ = channels;
    rate_ = rate;
    maxFrames_ = maxFrames;
    taken_ = done_ = blockStart_ = workFrames_ = 0;
    input_.clear();
    failed_ = tooLong_ = false;
    SDL_AudioCVT cvt;
    if (channels <= 0 || channels > 8 || rate <= 0 ||
        SDL_BuildAudioCVT(&cvt, sdlFormat, (Uint8)channels, rate, AUDIO_S16SYS, MIX_CHANNELS, MIX_RATE) < 0)
        return Fail(false);
    frameBytes_ = (size_t)(SDL_AUDIO_BITSIZE(sdlFormat) / 8) * (size_t)channels;
    uint64_t g = std::gcd((uint64_t)rate, (uint64_t)MIX_RATE);
    inPeriod_ = (uint64_t)rate / g;
    outPeriod_ = (uint64_t)MIX_RATE / g;
    if (frameBytes_ == 0 || cvt.len_mult <= 0)
        return Fail(false);
    margin_ = rate == MIX_RATE ? 0 : RoundUp(kMarginFrames, inPeriod_);
    // As many whole periods as the work buffer holds beside the two margins,
    // and never fewer frames than the margins, so that at most half of what is
    // converted is margin: a low rate's frames each make thousands of output frames.
    const uint64_t perFrame = (uint64_t)frameBytes_ * (uint64_t)cvt.len_mult;
    const uint64_t fit = workBytes / perFrame;
    const uint64_t least = std::max(RoundUp(2 * margin_, inPeriod_), inPeriod_);
    block_ = fit > 2 * margin_ + least ? (fit - 2 * margin_) / inPeriod_ * inPeriod_ : least;
    if ((block_ + 2 * margin_) * perFrame > kMaxWorkBytes)
        return Fail(false);
    lenMult_ = (size_t)cvt.len_mult;
    return true;
}

bool OutputConverter::Convert(uint64_t end, uint64_t keepEnd)
{
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format_, (Uint8)channels_, rate_, AUDIO_S16SYS, MIX_CHANNELS, MIX_RATE) < 0)
        return Fail(false);
    size_t bytes = (size_t)(end - blockStart_) * frameBytes_;
    // As large as this block needs: a short sound takes no more than its own size.
    if (work_.size() < bytes * lenMult_)
        work_.resize(bytes * lenMult_);
    memcpy(work_.data(), input_.data(), bytes);
    cvt.buf = work_.data();
    cvt.len = (int)bytes;
    workFrames_ += end - blockStart_;
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0)
        return Fail(false);
    const int16_t *converted = reinterpret_cast<const int16_t *>(work_.data());
    size_t convertedFrames = (cvt.needed ? (size_t)cvt.len_cvt : bytes) / (MIX_CHANNELS * sizeof(int16_t));
    // The block starts on a period, so its output frame k is output frame first + k of the sound.
    uint64_t first = blockStart_ / inPeriod_ * outPeriod_;
    uint64_t from = OutputFrames(done_, rate_) - first;
    uint64_t to = std::min<uint64_t>(OutputFrames(keepEnd, rate_) - first, convertedFrames);
    if (to > from)
        out_->insert(out_->end(), converted + from * MIX_CHANNELS, converted + to * MIX_CHANNELS);
    done_ = keepEnd;
    // The next block starts a margin before the first frame it keeps.
    uint64_t next = done_ > margin_ ? done_ - margin_ : 0;
    input_.erase(input_.begin(), input_.begin() + (ptrdiff_t)((next - blockStart_) * frameBytes_));
    blockStart_ = next;
    return true;
}

bool OutputConverter::Put(const void *data, size_t bytes)
{
    if (failed_ || !out_)
        return false;
    if (bytes == 0)
        return true;
    const uint8_t *p = static_cast<const uint8_t *>(data);
    size_t partBefore = input_.size() % frameBytes_;
    uint64_t frames = (partBefore + bytes) / frameBytes_;
    if (OutputFrames(taken_ + frames, rate_) > maxFrames_)
        return Fail(true);
    while (bytes > 0) {
        // Whole blocks are converted as soon as their right-hand margin is in.
        uint64_t need = done_ + block_ + margin_;
        size_t room = (size_t)(need - blockStart_) * frameBytes_ - input_.size();
        size_t n = std::min(room, bytes);
        input_.insert(input_.end(), p, p + n);
        p += n;
        bytes -= n;
        taken_ = blockStart_ + input_.size() / frameBytes_;
        if (taken_ == need && !Convert(need, done_ + block_))
            return false;
    }
    return true;
}

bool OutputConverter::Finish()
{
    if (failed_ || !out_)
        return false;
    // A part frame at the end is dropped.
    input_.resize((size_t)(taken_ - blockStart_) * frameBytes_);
    if (taken_ > done_ && !Convert(taken_, taken_))
        return false;
    work_.clear();
    work_.shrink_to_fit();
    input_.clear();
    input_.shrink_to_fit();
    return true;
}

bool ConvertToOutput(const void *data, size_t bytes, uint16_t sdlFormat, int channels, int rate,
                     std::vector<int16_t> &out, uint64_t maxFrames)
{
    out.clear();
    if (!data || channels <= 0 || rate <= 0)
        return false;
    size_t frameBytes = (size_t)(SDL_AUDIO_BITSIZE(sdlFormat) / 8) * (size_t)channels;
    if (frameBytes == 0)
        return false;
    uint64_t frames = OutputConverter::OutputFrames(bytes / frameBytes, rate);
    if (frames > maxFrames)
        return false;
    out.reserve((size_t)frames * MIX_CHANNELS);
    OutputConverter converter;
    return converter.Start(sdlFormat, channels, rate, out, maxFrames) && converter.Put(data, bytes) &&
           converter.Finish();
}

} // namespace fw
