// Helpers of the sound tests: WAV files written on the spot, the Ogg fixtures,
// and output pulled from an audio device.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/AudioDevice.h"

// The committed Ogg fixture: half a second of 440 Hz at half scale, mono, 22050 Hz.
inline std::string ToneOggName()
{
    return std::string(QUORVEL_FIXTURE_DIR) + "/sound/tone";
}

// Writes a 16-bit PCM WAV file.
inline void WriteWav(const std::string &path, int rate, int channels,
                     const std::vector<int16_t> &samples)
{
    auto put32 = [](std::string &s, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            s.push_back((char)((v >> (8 * i)) & 0xff));
    };
    auto put16 = [](std::string &s, uint16_t v) {
        s.push_back((char)(v & 0xff));
        s.push_back((char)(v >> 8));
    };
    uint32_t dataBytes = (uint32_t)(samples.size() * 2);
    std::string s = "RIFF";
    put32(s, 36 + dataBytes);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);
    put16(s, (uint16_t)channels);
    put32(s, (uint32_t)rate);
    put32(s, (uint32_t)(rate * channels * 2));
    put16(s, (uint16_t)(channels * 2));
    put16(s, 16);
    s += "data";
    put32(s, dataBytes);
    for (int16_t v : samples)
        put16(s, (uint16_t)v);
    FILE *f = fopen(path.c_str(), "wb");
    if (f) {
        fwrite(s.data(), 1, s.size(), f);
        fclose(f);
    }
}

// A mono square wave of the given amplitude at MIX_RATE: converting it changes nothing.
inline std::vector<int16_t> SquareWave(int frames, int16_t amplitude, int period = 100)
{
    std::vector<int16_t> out(frames);
    for (int i = 0; i < frames; ++i)
        out[i] = (i / (period / 2)) % 2 ? (int16_t)-amplitude : amplitude;
    return out;
}

// Pulls frames frames of stereo output.
inline std::vector<int16_t> Pull(fw::AudioDevice &device, int frames)
{
    std::vector<int16_t> out((size_t)frames * 2);
    device.Mix(out.data(), frames);
    return out;
}

inline int Peak(const std::vector<int16_t> &samples, size_t from = 0, size_t to = SIZE_MAX)
{
    int peak = 0;
    for (size_t i = from; i < samples.size() && i < to; ++i)
        peak = std::max(peak, std::abs((int)samples[i]));
    return peak;
}
