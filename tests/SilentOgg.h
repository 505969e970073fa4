// Ogg Vorbis files of silence, or of one steady tone, built byte by byte, of any
// rate, channel count and length: every block is a few bytes, so an hour of
// sound fits in a few hundred kilobytes. The loaders' limits are tested and
// measured with them, and the converters' output is compared on the tones.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace silent_ogg {

// Writes bits least significant first, as Vorbis packs them.
class BitWriter {
public:
    void Put(uint32_t value, int bits)
    {
        for (int i = 0; i < bits; ++i) {
            if (used_ == 0)
                bytes_.push_back('\0');
            if ((value >> i) & 1u)
                bytes_.back() = char((unsigned char)bytes_.back() | (1u << used_));
            used_ = (used_ + 1) % 8;
        }
    }
    void Bytes(const std::string &s)
    {
        for (char c : s)
            Put((unsigned char)c, 8);
    }
    std::string Take() { return bytes_; }

private:
    std::string bytes_;
    int used_ = 0;
};

inline uint32_t OggCrc(const std::string &page)
{
    uint32_t crc = 0;
    for (char c : page) {
        crc ^= uint32_t((unsigned char)c) << 24;
        for (int k = 0; k < 8; ++k)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

inline void PutLE(std::string &s, uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        s.push_back(char((v >> (8 * i)) & 0xFF));
}

// Frames of output per block: both block sizes are 8192 samples, and each block
// after the first completes half of one.
constexpr int64_t kBlockFrames = 4096;
// A tone's flat floor (step 118 of the 128 of the floor's decibel scale, which
// covers the first 256 bins) and its one residue value (a packed Vorbis float,
// 1.0) make a tone of this peak.
constexpr int kTonePeak = 9907;
constexpr uint32_t kToneFloor = 118;
constexpr uint32_t kToneValue = (788u << 21) | 1u;

// What a built stream holds.
struct Stream {
    int rate = 44100;
    int channels = 1;
    // Frames of sound, rounded up to whole blocks.
    int64_t frames = 0;
    // The length the last page declares when not negative, so a file can lie about how long it is.
    int64_t declaredFrames = -1;
    // The frequency bin of a tone of steady amplitude (near kTonePeak) in every
    // channel, -1 for silence: an even bin below 256 sounds at toneBin * rate / 8192 Hz.
    int toneBin = -1;
    // Streams of other serial numbers can follow one another in a file.
    uint32_t serial = 0x51u;
};

inline std::string Build(const Stream &stream)
{
    const int rate = stream.rate, channels = stream.channels;
    const bool tone = stream.toneBin >= 0;
    const uint32_t serial = stream.serial;
    uint32_t sequence = 0;
    std::string file;
    // Packets on one page each for the headers; audio packets 250 to a page.
    auto page = [&](const std::vector<std::string> &packets, int flags, int64_t granule) {
        std::string p = "OggS";
        p.push_back('\0');
        p.push_back(char(flags));
        PutLE(p, uint64_t(granule), 8);
        PutLE(p, serial, 4);
        PutLE(p, sequence++, 4);
        PutLE(p, 0, 4);
        std::string lacing, body;
        for (const std::string &packet : packets) {
            size_t n = packet.size();
            for (; n >= 255; n -= 255)
                lacing.push_back(char(255));
            lacing.push_back(char(n));
            body += packet;
        }
        p.push_back(char(lacing.size()));
        p += lacing + body;
        uint32_t crc = OggCrc(p);
        for (int i = 0; i < 4; ++i)
            p[22 + size_t(i)] = char((crc >> (8 * i)) & 0xFF);
        file += p;
    };

    std::string id = "\x01vorbis";
    PutLE(id, 0, 4);
    id.push_back(char(channels));
    PutLE(id, uint32_t(rate), 4);
    for (int bitrate = 0; bitrate < 3; ++bitrate)
        PutLE(id, 0, 4);
    id.push_back(char(0xDD)); // block sizes 2^13 and 2^13
    id.push_back('\x01');
    page({id}, 0x02, 0);

    std::string comment = "\x03vorbis";
    PutLE(comment, 0, 4);
    PutLE(comment, 0, 4);
    comment.push_back('\x01');

    BitWriter setup;
    setup.Bytes("\x05vorbis");
    setup.Put(tone ? 1 : 0, 8); // one codebook, two for a tone
    setup.Put(0x564342, 24);  // its sync pattern
    setup.Put(1, 16);         // of one dimension
    setup.Put(2, 24);         // two entries
    setup.Put(0, 1);          // not ordered
    setup.Put(0, 1);          // not sparse
    setup.Put(0, 5);          // both codewords one bit long
    setup.Put(0, 5);
    setup.Put(0, 4);          // no value lookup
    if (tone) {
        // The tone's book: as the first, but its entry 0 stands for the value kToneValue.
        setup.Put(0x564342, 24);
        setup.Put(1, 16);
        setup.Put(2, 24);
        setup.Put(0, 1);
        setup.Put(0, 1);
        setup.Put(0, 5);
        setup.Put(0, 5);
        setup.Put(1, 4);      // values looked up: multiplicand times delta plus minimum
        setup.Put(0, 32);     // minimum 0
        setup.Put(kToneValue, 32);
        setup.Put(0, 4);      // one-bit multiplicands, not a sequence: 1 and 0
        setup.Put(0, 1);
        setup.Put(1, 1);
        setup.Put(0, 1);
    }
    setup.Put(0, 6);          // one time-domain placeholder
    setup.Put(0, 16);
    setup.Put(0, 6);          // one floor, of type 1
    setup.Put(1, 16);
    setup.Put(1, 5);          // one partition of class 0
    setup.Put(0, 4);
    setup.Put(0, 3);          // class 0: dimension 1, no subclasses, no book
    setup.Put(0, 2);
    setup.Put(0, 8);
    setup.Put(1, 2);          // multiplier 2
    setup.Put(8, 4);          // 8 range bits: posts 0, 256 and 128
    setup.Put(128, 8);
    setup.Put(0, 6);          // one residue, of type 0
    setup.Put(0, 16);
    // Covering nothing, or for a tone its one bin, in a partition of one.
    setup.Put(tone ? uint32_t(stream.toneBin) : 0, 24);
    setup.Put(tone ? uint32_t(stream.toneBin) + 1 : 0, 24);
    setup.Put(0, 24);
    setup.Put(0, 6);          // one classification, classified by book 0
    setup.Put(0, 8);
    setup.Put(tone ? 1 : 0, 3); // with no stages, or for a tone one stage of book 1
    setup.Put(0, 1);
    if (tone)
        setup.Put(1, 8);
    setup.Put(0, 6);          // one mapping, of type 0
    setup.Put(0, 16);
    setup.Put(0, 1);          // one submap
    setup.Put(0, 1);          // no channel coupling
    setup.Put(0, 2);
    setup.Put(0, 8);          // the submap: floor 0, residue 0
    setup.Put(0, 8);
    setup.Put(0, 8);
    setup.Put(0, 6);          // one mode: short blocks, mapping 0
    setup.Put(0, 1);
    setup.Put(0, 16);
    setup.Put(0, 16);
    setup.Put(0, 8);
    setup.Put(1, 1);          // framing
    page({comment, setup.Take()}, 0, 0);

    // An audio packet: the audio flag, then "floor unused" for every channel;
    // for a tone a flat floor in every channel, then the residue's class and value.
    BitWriter block;
    block.Put(0, 1);
    for (int c = 0; c < channels; ++c) {
        block.Put(tone ? 1 : 0, 1);
        if (tone) {
            block.Put(kToneFloor, 7);
            block.Put(kToneFloor, 7);
        }
    }
    // Per channel the residue's class (entry 0 of book 0) and value (entry 0 of book 1).
    if (tone)
        block.Put(0, 2 * channels);
    const std::string packet = block.Take();
    const int64_t blocks = (stream.frames + kBlockFrames - 1) / kBlockFrames + 1;
    std::vector<std::string> packets;
    for (int64_t b = 0; b < blocks; ++b) {
        packets.push_back(packet);
        bool last = b + 1 == blocks;
        if (packets.size() == 250 || last) {
            int64_t granule = b * kBlockFrames;
            if (last && stream.declaredFrames >= 0)
                granule = stream.declaredFrames;
            page(packets, last ? 0x04 : 0, granule);
            packets.clear();
        }
    }
    return file;
}

// A stream of frames frames of silence (rounded up to whole blocks) that
// declares declaredFrames as its length when that is not negative.
inline std::string Make(int rate, int channels, int64_t frames, int64_t declaredFrames = -1)
{
    Stream stream;
    stream.rate = rate;
    stream.channels = channels;
    stream.frames = frames;
    stream.declaredFrames = declaredFrames;
    return Build(stream);
}

// A file of frames frames of silence (more than 250 blocks) whose length cannot
// be read: a stream of all but the last block that declares nearly the longest
// length a 64-bit count holds, then a stream of that block, which makes the sum
// of the two pass it.
inline std::string MakeWithoutLength(int rate, int channels, int64_t frames)
{
    Stream stream;
    stream.rate = rate;
    stream.channels = channels;
    stream.frames = frames > kBlockFrames ? frames - kBlockFrames : 1;
    stream.declaredFrames = INT64_MAX - 1;
    std::string file = Build(stream);
    stream.frames = 1;
    stream.serial += 1;
    return file + Build(stream);
}

} // namespace silent_ogg
