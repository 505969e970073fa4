// Conversion of sample buffers to the mixer's output format, block by block.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fw {

// Work space of one block of a sound converted whole: few blocks, little overlap.
constexpr uint64_t CONVERT_WORK_BYTES = 4u << 20;
// Work space of one block of streamed music: each pull of the audio thread stays short.
constexpr uint64_t STREAM_WORK_BYTES = 64u << 10;

// Converts interleaved samples to 16-bit stereo at MIX_RATE a block at a time,
// so that no stage holds more than a block of the sound, and refuses a sound
// as soon as its input would make more than a set number of output frames.
// Blocks are converted with a margin of input on each side and start on input
// frames that fall exactly on output frames, so the result is the one a
// conversion of the whole buffer gives.
class OutputConverter {
public:
    OutputConverter();
    ~OutputConverter();
    OutputConverter(const OutputConverter &) = delete;
    OutputConverter &operator=(const OutputConverter &) = delete;

    // Starts converting samples of sdlFormat (an SDL audio format code) at
    // channels and rate into out, which is emptied (its capacity is kept, so
    // a caller that knows the length reserves it first). Output is appended to
    // out a block at a time; the caller may take it out and empty out between
    // calls. workBytes bounds a block's work space (a rate whose output frames
    // line up only on long stretches of input takes more). False for a format,
    // rate or channel count that cannot be converted.
    bool Start(uint16_t sdlFormat, int channels, int rate, std::vector<int16_t> &out, uint64_t maxFrames,
               uint64_t workBytes = CONVERT_WORK_BYTES);
    // Takes bytes more input (a part frame waits for the rest). False when the
    // input would make more than maxFrames output frames, or converting failed;
    // out is then emptied and later calls fail too.
    bool Put(const void *data, size_t bytes);
    // Converts the rest of the input; false as for Put.
    bool Finish();

    // True when Put refused input for passing maxFrames.
    bool TooLong() const { return tooLong_; }
    // Input frames converted so far, margins included: at most about twice the input.
    uint64_t WorkFrames() const { return workFrames_; }

    // Output frames that frames input frames at rate make.
    static uint64_t OutputFrames(uint64_t frames, int rate);

private:
    bool Fail(bool tooLong);
    // Converts input frames [blockStart_, end) and keeps the output of [done_, keepEnd).
    bool Convert(uint64_t end, uint64_t keepEnd);

    std::vector<int16_t> *out_ = nullptr;
    uint16_t format_ = 0;
    int channels_ = 0;
    int rate_ = 0;
    size_t frameBytes_ = 0;
    size_t lenMult_ = 1;   // SDL's bound on how much a stage's output outgrows its input
    uint64_t maxFrames_ = 0;
    // Input frames per period, and output frames in one: a block starts on a period.
    uint64_t inPeriod_ = 1;
    uint64_t outPeriod_ = 1;
    uint64_t block_ = 0;   // input frames kept per block, whole periods
    uint64_t margin_ = 0;  // input frames converted on each side, whole periods
    // Input frames taken, converted, and the first one held in input_.
    uint64_t taken_ = 0;
    uint64_t done_ = 0;
    uint64_t blockStart_ = 0;
    uint64_t workFrames_ = 0;
    std::vector<uint8_t> input_;
    std::vector<uint8_t> work_;
    bool failed_ = false;
    bool tooLong_ = false;
};

// Converts bytes of interleaved samples (sdlFormat is an SDL audio format code,
// e.g. 16-bit signed in host order) at rate and channels to 16-bit stereo at
// MIX_RATE. False for a format, rate or channel count that cannot be
// converted, or when the result would pass maxFrames frames.
bool ConvertToOutput(const void *data, size_t bytes, uint16_t sdlFormat, int channels, int rate,
                     std::vector<int16_t> &out, uint64_t maxFrames = UINT64_MAX);

// The SDL format code of 16-bit signed samples in host order.
uint16_t HostS16Format();

} // namespace fw
