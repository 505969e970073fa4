#include "platform/OggDecoder.h"

#include "platform/AudioConvert.h"
#include "platform/AudioError.h"
#include "platform/Files.h"
#include "platform/Mixer.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <tremor/ivorbisfile.h>

namespace fw {

namespace {

// Bytes asked of the decoder per call.
constexpr int kDecodeBytes = 4096;
// Frames of the longest block a Vorbis stream may have.
constexpr uint64_t kLongestBlock = 8192;
// A sound decodes at most its length limit at this rate, the highest in use:
// blocks of a byte or two make thousands of frames each, so at a rate of
// megahertz a small file would take many seconds to decode within the limit.
constexpr uint64_t kMostSourceRate = 192000;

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
    // Each pass through the file is converted as a whole buffer would be, a
    // short block at a time, into converted; Read hands it out from convertedAt.
    OutputConverter converter;
    std::vector<int16_t> converted;
    size_t convertedAt = 0;
    int rate = 0;
    int channels = 0;
    bool looping = false;
    // The pass has been decoded to its end and converted to its last frame.
    bool passEnded = false;
    bool ended = false;
    bool failed = false;
    // Bytes decoded since the start or the last loop: a file that gives none loops no more.
    long decodedSinceStart = 0;
    char buffer[kDecodeBytes];

    // Starts converting a pass through the file from where the decoder stands.
    bool StartPass()
    {
        convertedAt = 0;
        passEnded = false;
        return channels > 0 && channels <= 8 && rate > 0 &&
               converter.Start(HostS16Format(), channels, rate, converted, UINT64_MAX, STREAM_WORK_BYTES);
    }

    // Ends the pass: what the converter holds back for the frames that would
    // follow is converted now. After a failure Read gives 0 once that is out.
    void EndPass(bool failure)
    {
        bool finished = converter.Finish();
        failed = failed || failure || !finished;
        passEnded = true;
        ended = ended || failed;
    }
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
    if (!state->StartPass()) {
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
    state_->ended = false;
    state_->failed = false;
    state_->decodedSinceStart = 0;
    // What follows the new position is converted as a whole of its own.
    return state_->StartPass();
}

bool OggDecoder::Rewind()
{
    if (!state_ || ov_raw_seek(&state_->vf, 0) != 0)
        return false;
    state_->ended = false;
    state_->failed = false;
    state_->decodedSinceStart = 0;
    return state_->StartPass();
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

int OggDecoder::Read(int16_t *out, int frames)
{
    if (!state_ || !out || frames <= 0)
        return 0;
    State &s = *state_;
    int done = 0;
    while (done < frames) {
        size_t available = (s.converted.size() - s.convertedAt) / MIX_CHANNELS;
        if (available > 0) {
            size_t n = std::min(available, (size_t)(frames - done));
            std::copy_n(s.converted.data() + s.convertedAt, n * MIX_CHANNELS, out + (size_t)done * MIX_CHANNELS);
            s.convertedAt += n * MIX_CHANNELS;
            done += (int)n;
            continue;
        }
        // All that was converted has been handed out: the room is used again.
        s.converted.clear();
        s.convertedAt = 0;
        if (s.ended)
            break;
        if (s.passEnded) {
            if (s.looping && s.decodedSinceStart > 0 && ov_pcm_seek(&s.vf, 0) == 0 && s.StartPass()) {
                s.decodedSinceStart = 0;
                continue;
            }
            s.ended = true;
            break;
        }
        long bytes = ReadSource(s.buffer, kDecodeBytes);
        if (bytes <= 0) {
            s.EndPass(bytes < 0);
            continue;
        }
        s.decodedSinceStart += bytes;
        if (!s.converter.Put(s.buffer, (size_t)bytes))
            s.failed = s.ended = true;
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
    const uint64_t frameBytes = (uint64_t)channels * sizeof(int16_t);
    const uint64_t sourceLimit = maxSeconds > 0 ? (uint64_t)maxSeconds * kMostSourceRate : 0;
    uint64_t most = limit;
    const int64_t declared = decoder.DeclaredFrames();
    char buffer[kDecodeBytes];
    long got;
    if (declared >= 0) {
        const uint64_t frames = OutputConverter::OutputFrames((uint64_t)declared, rate);
        if (frames > limit || (uint64_t)declared > sourceLimit) {
            SetAudioError(std::string("sound too long: ") + path);
            return false;
        }
        // The first and the last block may pass the declared length a little, never by a second.
        most = std::min(limit, frames + MIX_RATE + OutputConverter::OutputFrames(2 * kLongestBlock, rate));
    } else {
        // Samples kept in a buffer that grows could take twice their size: the length is measured first.
        uint64_t bytes = 0;
        while ((got = decoder.ReadSource(buffer, sizeof buffer)) > 0) {
            bytes += (uint64_t)got;
            if (OutputConverter::OutputFrames(bytes / frameBytes, rate) > limit || bytes / frameBytes > sourceLimit) {
                SetAudioError(std::string("sound too long: ") + path);
                return false;
            }
        }
        if (got < 0) {
            SetAudioError(std::string("damaged Ogg data: ") + path);
            return false;
        }
        if (!decoder.Rewind()) {
            SetAudioError(std::string("cannot read again a sound of unknown length: ") + path);
            return false;
        }
        most = OutputConverter::OutputFrames(bytes / frameBytes, rate);
    }
    // Pages beyond what is written are never touched, so the room held is what the samples take.
    out.reserve((size_t)most * MIX_CHANNELS);
    OutputConverter converter;
    if (!converter.Start(HostS16Format(), channels, rate, out, most)) {
        SetAudioError(std::string("unsupported Ogg format: ") + path);
        return false;
    }
    uint64_t sourceBytes = 0;
    while ((got = decoder.ReadSource(buffer, sizeof buffer)) > 0) {
        sourceBytes += (uint64_t)got;
        // The first and the last block may pass a length a little, as above.
        if (sourceBytes / frameBytes > sourceLimit + 2 * kLongestBlock) {
            out.clear();
            out.shrink_to_fit();
            SetAudioError(std::string("sound too long: ") + path);
            return false;
        }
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
