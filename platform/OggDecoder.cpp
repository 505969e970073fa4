#include "platform/OggDecoder.h"

#include "platform/AudioConvert.h"
#include "platform/AudioError.h"
#include "platform/Files.h"
#include "platform/Mixer.h"

#include <algorithm>
#include <cstdio>
#include <memory>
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

// One logical stream of a file, followed from its first page.
struct ScanLink {
    ogg_stream_state stream;
    vorbis_info info;
    vorbis_comment comment;
    int headers = 0;
    long previous = 0;
    uint64_t frames = 0;

    explicit ScanLink(int serial)
    {
        ogg_stream_init(&stream, serial);
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~ScanLink()
    {
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
        ogg_stream_clear(&stream);
    }
    ScanLink(const ScanLink &) = delete;
    ScanLink &operator=(const ScanLink &) = delete;
};

} // namespace

uint64_t LeastOggFrames(const char *path, int rate, int channels, uint64_t enough, bool *otherFormat)
{
    if (otherFormat)
        *otherFormat = false;
    FILE *file = OpenFile(path, "rb");
    if (!file)
        return 0;
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    std::unique_ptr<ScanLink> link;
    uint64_t counted = 0;
    bool done = false;
    // What a link decodes to, less what the trim of its first and last pages may take.
    auto close = [&]() {
        if (link && link->headers == 3)
            counted += link->frames > 2 * kLongestBlock ? link->frames - 2 * kLongestBlock : 0;
        link.reset();
    };
    const uint64_t stop = enough > UINT64_MAX - 2 * kLongestBlock ? UINT64_MAX : enough + 2 * kLongestBlock;
    while (!done) {
        ogg_page page;
        int paged = ogg_sync_pageout(&sync, &page);
        if (paged == 0) {
            char *room = ogg_sync_buffer(&sync, 65536);
            size_t got = room ? fread(room, 1, 65536, file) : 0;
            if (got == 0)
                break;
            ogg_sync_wrote(&sync, (long)got);
            continue;
        }
        if (paged < 0)
            continue; // bytes skipped to the next page
        if (ogg_page_bos(&page)) {
            // A new link of a chain, also after one cut before its end; the first
            // pages of streams beside the sound are passed over.
            if (link && link->headers == 3 && link->frames > 0)
                close();
            if (!link)
                link = std::make_unique<ScanLink>(ogg_page_serialno(&page));
        }
        if (!link || ogg_page_serialno(&page) != link->stream.serialno)
            continue;
        ogg_stream_pagein(&link->stream, &page);
        ogg_packet packet;
        int out;
        while ((out = ogg_stream_packetout(&link->stream, &packet)) != 0) {
            if (out < 0) {
                link->previous = 0; // a gap: the next packet starts afresh
                continue;
            }
            if (link->headers < 3) {
                if (vorbis_synthesis_headerin(&link->info, &link->comment, &packet) != 0) {
                    link.reset();
                    break;
                }
                if (++link->headers == 3 && (link->info.rate != rate || link->info.channels != channels)) {
                    // A link of another format: decoding stops there.
                    link.reset();
                    done = true;
                    if (otherFormat)
                        *otherFormat = true;
                    break;
                }
                continue;
            }
            long size = vorbis_packet_blocksize(&link->info, &packet);
            if (size <= 0)
                continue;
            if (link->previous > 0)
                link->frames += (uint64_t)(link->previous / 4 + size / 4);
            link->previous = size;
            if (counted + link->frames > stop) {
                done = true;
                break;
            }
        }
        if (link && ogg_page_eos(&page) && !done)
            close();
    }
    close();
    ogg_sync_clear(&sync);
    fclose(file);
    return counted;
}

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
    // A file too long by the sizes of its packets alone, or one that decoding
    // would give up at a link of another format, is refused before it is
    // decoded, which could take seconds.
    bool otherFormat = false;
    const uint64_t enough = std::min(sourceLimit, limit * (uint64_t)rate / MIX_RATE + 1);
    const uint64_t least = LeastOggFrames(path, rate, channels, enough, &otherFormat);
    if (OutputConverter::OutputFrames(least, rate) > limit || least > sourceLimit) {
        SetAudioError(std::string("sound too long: ") + path);
        return false;
    }
    if (otherFormat) {
        SetAudioError(std::string("damaged Ogg data: ") + path);
        return false;
    }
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
