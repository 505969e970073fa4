// Ogg Vorbis files read through the integer decoder, converted to the mixer's
// output format (16-bit stereo at MIX_RATE) as they are decoded.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace fw {

class OggDecoder {
public:
    OggDecoder();
    ~OggDecoder();
    OggDecoder(const OggDecoder &) = delete;
    OggDecoder &operator=(const OggDecoder &) = delete;

    // Opens the file (backslash paths and letter case as OpenFile resolves
    // them). False, with a log line, when it is missing, not Ogg Vorbis, or of
    // a channel count the converter cannot take.
    bool Open(const char *path);
    // Closes the file; Read gives 0 afterwards.
    void Close();
    bool IsOpen() const;

    // Writes up to frames frames of output to out. When the file ends it starts
    // again from its beginning if looping is set, else Read returns fewer
    // frames. A read error ends the song: fewer frames, and Failed() is true.
    // Each pass (from the start or a seek) comes out as the whole of it
    // converted at once would, however the output is pulled.
    int Read(int16_t *out, int frames);
    void SetLooping(bool looping);
    // Moves to frame position of the file (at its own rate); false when it cannot seek.
    bool Seek(int64_t frame);
    // Moves back to the start of the file, also when its length cannot be
    // read (which a seek to a frame needs); false when it cannot seek.
    bool Rewind();
    // True once a read error or a change of format in mid-file stopped decoding.
    bool Failed() const;

    // Decodes up to bytes bytes in the file's own format (interleaved 16-bit
    // samples at SourceRate and SourceChannels); 0 at the end, -1 on damaged
    // data or a change of format in mid-file.
    long ReadSource(char *buffer, int bytes);

    // The file's own rate and channel count (0 before Open).
    int SourceRate() const;
    int SourceChannels() const;
    // The length the file declares (its last page's position), in its own
    // frames; -1 when it declares none.
    int64_t DeclaredFrames() const;

private:
    struct State;

    std::unique_ptr<State> state_;
};

// Decodes a whole file into output-format samples, converted a block at a
// time. False, with a log line, when it cannot be opened or read to its end,
// has more channels than the mixer plays, holds no sound at all, or would
// make more than maxSeconds of output or decode more frames than maxSeconds
// at 192 kHz (a higher rate is taken for as long as that lasts): a file that
// declares such a length is refused unread, and one that decodes past what it
// declares (by more than a second) or past that bound is refused there. A file whose length cannot be read is decoded
// twice: once to measure it, without keeping its samples, then to keep them.
bool DecodeOggFile(const char *path, std::vector<int16_t> &out, int maxSeconds);

// Frames of rate and channels the file decodes to at the least, counted from
// the sizes of its packets without decoding them: what each link of a chain
// gives less the trim of its first and last pages, up to the first link of
// another format, where decoding stops (otherFormat is then set, when given).
// Counting stops once more than enough frames are found. 0 when the file
// cannot be opened.
uint64_t LeastOggFrames(const char *path, int rate, int channels, uint64_t enough, bool *otherFormat = nullptr);

// The decoder alone, as a yardstick: opens the file with plain stdio, decodes
// it to the end into a scratch buffer and discards the samples. Returns the
// frames decoded, or -1 when the file cannot be opened.
long DecodeOggBare(const char *path);

} // namespace fw
