#include "platform/OggDecoder.h"

#include "platform/AudioConvert.h"
#include "platform/AudioError.h"
#include "platform/Files.h"
#include "platform/Mixer.h"

#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <tremor/ivorbisfile.h>

namespace fw {

namespace {

// Bytes asked of the decoder per call.
constexpr int kDecodeBytes = 4096;
// Frames of the longest block a Vorbis stream may have.
constexpr uint64_t kLongestBlock = 8192;
constexpr int kOutFrameBytes = MIX_CHANNELS * (int)sizeof(int16_t);

size_t ReadCallback(void *ptr, size_t size, size_t nmemb, void *source)
{
    return fread(ptr, size, nmemb, static_cast<FILE *>(source));
}

int SeekCallback(void *source, ogg_int64_t offset, int whence)
{
    return fseeko(static_cast<FILE *>(source), (off_t)offset, whence);
}

long TellCallback(void *source)
{
    return (long)ftello(static_cast<FILE *>(source));
}

} // namespace

struct OggDecoder::State {
    FILE *file = nullptr;
    OggVorbis_File vf;
    SDL_AudioStream *convert = nullptr;
    int rate = 0;
    int channels = 0;
    bool looping = false;
    bool ended = false;
    bool failed = false;
    // Bytes decoded since the start or the last loop: a file that gives none loops no more.
    long decodedSinceStart = 0;
    char buffer[kDecodeBytes];
};

OggDecoder::OggDecoder() = default;

OggDecoder::~OggDecoder()
{
    Close();
}

bool OggDecoder::Open(const char *path)
{
    Close();
    FILE *file = OpenFile(path, "rb");
    if (!file) {
        SetAudioError(std::string("cannot open ") + (path ? path : ""));
        return false;
    }
    auto state = std::make_unique<State>();
    state->file = file;
    // No close callback: the file is closed here, whether the open succeeds or not.
    ov_callbacks callbacks = {ReadCallback, SeekCallback, nullptr, TellCallback};
    if (ov_open_callbacks(file, &state->vf, nullptr, 0, callbacks) < 0) {
        fclose(file);
        SetAudioError(std::string("not an Ogg Vorbis file: ") + path);
        return false;
    }
    vorbis_info *info = ov_info(&state->vf, -1);
    state->rate = info ? (int)info->rate : 0;
    state->channels = info ? info->channels : 0;
    if (state->rate > 0 && state->channels > 0)
        state->convert = SDL_NewAudioStream(AUDIO_S16SYS, (Uint8)state->channels, state->rate,
                                            AUDIO_S16SYS, MIX_CHANNELS, MIX_RATE);
    if (!state->convert || state->channels > 8) {
        ov_clear(&state->vf);
        fclose(file);
        SetAudioError(std::string("unsupported Ogg format: ") + path);
        return false;
    }
    state_ = std::move(state);
    return true;
}

void OggDecoder::Close()
{
    if (!state_)
        return;
    ov_clear(&state_->vf);
    fclose(state_->file);
    SDL_FreeAudioStream(state_->convert);
    state_.reset();
}

bool OggDecoder::IsOpen() const
{
    return state_ != nullptr;
}

void OggDecoder::SetLooping(bool looping)
{
    if (state_)
        state_->looping = looping;
}

bool OggDecoder::Failed() const
{
    return state_ && state_->failed;
}

int OggDecoder::SourceRate() const
{
    return state_ ? state_->rate : 0;
}

int OggDecoder::SourceChannels() const
{
    return state_ ? state_->channels : 0;
}

int64_t OggDecoder::DeclaredFrames() const
{
    if (!state_)
        return -1;
    ogg_int64_t total = ov_pcm_total(&state_->vf, -1);
    return total >= 0 ? (int64_t)total : -1;
}

bool OggDecoder::Seek(int64_t frame)
{
    if (!state_ || frame < 0)
        return false;
    if (ov_pcm_seek(&state_->vf, frame) != 0)
        return false;
    SDL_AudioStreamClear(state_->convert);
    state_->ended = false;
    state_->failed = false;
    state_->decodedSinceStart = 0;
    return true;
}

long OggDecoder::ReadSource(char *buffer, int bytes)
{
    if (!state_ || !buffer || bytes <= 0)
        return 0;
    State &s = *state_;
    for (;;) {
        int bitstream = 0;
        long got = ov_read(&s.vf, buffer, bytes, &bitstream);
        if (got == OV_HOLE)
            continue; // a gap in the data: decoding goes on after it
        if (got < 0)
            return -1;
        if (got == 0)
            return 0;
        vorbis_info *info = ov_info(&s.vf, -1);
        // A chained file whose next link has another format is not taken on.
        if (!info || info->channels != s.channels || info->rate != s.rate)
            return -1;
        return got;
    }
}

void OggDecoder::EndStream(bool failed)
{
    State &s = *state_;
    s.ended = true;
    s.failed = s.failed || failed;
    // The converter holds back the last few milliseconds until more input
    // follows: a little silence pushes them out.
    long pad = (long)(s.rate / 20 + 1) * s.channels * (long)sizeof(int16_t);
    memset(s.buffer, 0, sizeof s.buffer);
    while (pad > 0) {
        int n = (int)std::min(pad, (long)sizeof s.buffer);
        if (SDL_AudioStreamPut(s.convert, s.buffer, n) != 0)
            break;
        pad -= n;
    }
    SDL_AudioStreamFlush(s.convert);
}

int OggDecoder::Read(int16_t *out, int frames)
{
    if (!state_ || !out || frames <= 0)
        return 0;
    State &s = *state_;
    int done = 0;
    while (done < frames) {
        int available = SDL_AudioStreamAvailable(s.convert) / kOutFrameBytes;
        if (available > 0) {
            int n = std::min(available, frames - done);
            int got = SDL_AudioStreamGet(s.convert, out + (size_t)done * MIX_CHANNELS,
                                         n * kOutFrameBytes);
            if (got <= 0)
                break;
            done += got / kOutFrameBytes;
            continue;
        }
        if (s.ended)
            break;
        long bytes = ReadSource(s.buffer, kDecodeBytes);
        if (bytes < 0) {
            EndStream(true);
            continue;
        }
        if (bytes == 0) {
            if (s.looping && s.decodedSinceStart > 0 && ov_pcm_seek(&s.vf, 0) == 0) {
                s.decodedSinceStart = 0;
                continue;
            }
            EndStream(false);
            continue;
        }
        s.decodedSinceStart += bytes;
        if (SDL_AudioStreamPut(s.convert, s.buffer, (int)bytes) != 0)
            EndStream(true);
    }
    return done;
}

bool DecodeOggFile(const char *path, std::vector<int16_t> &out, int maxSeconds)
{
    out.clear();
    OggDecoder decoder;
    if (!decoder.Open(path))
        return false;
    const int rate = decoder.SourceRate(), channels = decoder.SourceChannels();
    // Mono and stereo are what the mixer plays: more channels are not decoded at all.
    if (channels > MIX_CHANNELS) {
        SetAudioError(std::string("more channels than the mixer plays: ") + path);
        return false;
    }
    const uint64_t limit = maxSeconds > 0 ? (uint64_t)maxSeconds * MIX_RATE : 0;
    uint64_t most = limit;
    const int64_t declared = decoder.DeclaredFrames();
    if (declared >= 0) {
        const uint64_t frames = OutputConverter::OutputFrames((uint64_t)declared, rate);
        if (frames > limit) {
            SetAudioError(std::string("sound too long: ") + path);
            return false;
        }
        // The first and the last block may pass the declared length a little, never by a second.
        most = std::min(limit, frames + MIX_RATE + OutputConverter::OutputFrames(2 * kLongestBlock, rate));
        out.reserve((size_t)most * MIX_CHANNELS);
    }
    OutputConverter converter;
    if (!converter.Start(HostS16Format(), channels, rate, out, most)) {
        SetAudioError(std::string("unsupported Ogg format: ") + path);
        return false;
    }
    char buffer[kDecodeBytes];
    long got;
    while ((got = decoder.ReadSource(buffer, sizeof buffer)) > 0) {
        if (!converter.Put(buffer, (size_t)got)) {
            if (!converter.TooLong())
                SetAudioError(std::string("unsupported Ogg format: ") + path);
            else if (most < limit)
                SetAudioError(std::string("sound longer than its file declares: ") + path);
            else
                SetAudioError(std::string("sound too long: ") + path);
            return false;
        }
    }
    if (got < 0) {
        out.clear();
        SetAudioError(std::string("damaged Ogg data: ") + path);
        return false;
    }
    if (!converter.Finish()) {
        SetAudioError(std::string("unsupported Ogg format: ") + path);
        return false;
    }
    if (out.empty()) {
        SetAudioError(std::string("no sound in ") + path);
        return false;
    }
    return true;
}

long DecodeOggBare(const char *path)
{
    FILE *file = fopen(path, "rb");
    if (!file)
        return -1;
    OggVorbis_File vf;
    if (ov_open(file, &vf, nullptr, 0) < 0) {
        fclose(file);
        return -1;
    }
    vorbis_info *info = ov_info(&vf, -1);
    int channels = info ? info->channels : 1;
    char buffer[kDecodeBytes];
    long bytes = 0;
    for (;;) {
        int bitstream = 0;
        long n = ov_read(&vf, buffer, sizeof buffer, &bitstream);
        if (n == OV_HOLE)
            continue;
        if (n <= 0)
            break;
        bytes += n;
    }
    // Closes the file as well.
    ov_clear(&vf);
    return bytes / (2 * channels);
}

} // namespace fw
