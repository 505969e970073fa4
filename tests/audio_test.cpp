#include "platform/AudioConvert.h"
#include "platform/AudioDevice.h"
#include "platform/AudioError.h"
#include "platform/Mixer.h"
#include "platform/MusicInterface.h"
#include "platform/OggDecoder.h"
#include "platform/SoundManager.h"

#include "SilentOgg.h"
#include "SoundUtil.h"
#include "TestUtil.h"

#include <SDL.h>
#include <atomic>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Output frames of the half-second fixture once converted to MIX_RATE.
constexpr size_t kToneFrames = fw::MIX_RATE / 2;

// Interleaved 16-bit samples converted to the output format by SDL in one go; empty when it cannot.
std::vector<int16_t> ConvertWhole(const std::vector<int16_t> &in, int channels, int rate)
{
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, (Uint8)channels, rate, AUDIO_S16SYS, fw::MIX_CHANNELS,
                          fw::MIX_RATE) < 0)
        return {};
    std::vector<Uint8> work(in.size() * 2 * (size_t)cvt.len_mult);
    memcpy(work.data(), in.data(), in.size() * 2);
    cvt.buf = work.data();
    cvt.len = (int)(in.size() * 2);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0)
        return {};
    const int16_t *samples = reinterpret_cast<const int16_t *>(work.data());
    return std::vector<int16_t>(samples, samples + (cvt.needed ? cvt.len_cvt : cvt.len) / 2);
}

// The largest difference of two sample buffers over their common length.
int WorstDifference(const std::vector<int16_t> &a, const std::vector<int16_t> &b, size_t from = 0)
{
    int worst = 0;
    for (size_t i = from; i < a.size() && i < b.size(); ++i)
        worst = std::max(worst, std::abs(a[i] - b[i]));
    return worst;
}

TEST(AudioSounds, LoadsOggOrWavByNameWithoutExtension)
{
    ScratchDir dir;
    fw::AudioDevice device;
    fw::SoundManager &sounds = device.Sounds();

    WriteWav(dir.file("click.wav"), 22050, 1, SquareWave(2205, 1000));
    WriteTextFile(dir.file("both.ogg"), ReadTextFile(ToneOggName() + ".ogg"));
    WriteWav(dir.file("both.wav"), 22050, 1, SquareWave(2205, 1000));
    WriteTextFile(dir.file("LOUD.OGG"), ReadTextFile(ToneOggName() + ".ogg"));

    ASSERT_TRUE(sounds.LoadSound(0, ToneOggName().c_str())) << fw::AudioError();
    EXPECT_NEAR((double)sounds.GetFrames(0), (double)kToneFrames, 64);
    // A mono 22050 Hz file plays for as long at the output rate.
    ASSERT_TRUE(sounds.LoadSound(1, "click"));
    EXPECT_NEAR((double)sounds.GetFrames(1), 4410, 16);
    // The .ogg file is taken when both exist.
    ASSERT_TRUE(sounds.LoadSound(2, "both"));
    EXPECT_NEAR((double)sounds.GetFrames(2), (double)kToneFrames, 64);
    // Content written for Windows: backslashes and another letter case.
    ASSERT_TRUE(sounds.LoadSound(3, (dir.path() + "\\loud").c_str()));
    EXPECT_DOUBLE_EQ(sounds.GetBaseVolume(3), 1.0);

    EXPECT_FALSE(sounds.LoadSound(-1, "click"));
    EXPECT_FALSE(sounds.LoadSound(fw::MAX_SOUND_SLOTS, "click"));
}

TEST(AudioSounds, BadFilesFailCleanlyAndLeaveTheSlotEmpty)
{
    ScratchDir dir;
    std::string ogg = ReadTextFile(ToneOggName() + ".ogg");
    ASSERT_GT(ogg.size(), 1000u);
    std::string wav;
    WriteWav(dir.file("good.wav"), 22050, 1, SquareWave(2205, 1000));
    wav = ReadTextFile(dir.file("good.wav"));

    struct Case {
        const char *name;
        const char *file;
        std::string bytes;
    } cases[] = {
        {"empty ogg", "a.ogg", ""},
        {"text named ogg", "b.ogg", "this is not a sound file at all"},
        {"ogg cut in its headers", "c.ogg", ogg.substr(0, 200)},
        {"ogg cut in its samples", "i.ogg", ogg.substr(0, ogg.size() / 2)},
        {"ogg followed by a link of another format", "j.ogg", ogg + silent_ogg::Make(11025, 2, 20000)},
        {"ogg with its packets overwritten", "d.ogg",
         ogg.substr(0, 60) + std::string(ogg.size() - 60, '\x5a')},
        {"empty wav", "e.wav", ""},
        {"text named wav", "f.wav", "RIFF....WAVEjunk"},
        {"wav cut in its samples", "g.wav", wav.substr(0, wav.size() / 2)},
        {"wav without samples", "h.wav", wav.substr(0, 44)},
    };
    fw::AudioDevice device;
    fw::SoundManager &sounds = device.Sounds();
    for (const Case &c : cases) {
        WriteTextFile(dir.file(c.file), c.bytes);
        std::string name = std::string(c.file).substr(0, 1);
        // The slot held a sound before: a failed load leaves nothing playable in it.
        ASSERT_TRUE(sounds.LoadSound(7, "good"));
        fw::SetAudioError("");
        EXPECT_FALSE(sounds.LoadSound(7, name.c_str())) << c.name;
        EXPECT_FALSE(fw::AudioError().empty()) << c.name;
        EXPECT_FALSE(sounds.IsLoaded(7)) << c.name;
        EXPECT_FALSE(sounds.PlaySound(7)) << c.name;
    }
    EXPECT_FALSE(sounds.LoadSound(8, "missing"));
    EXPECT_FALSE(fw::AudioError().empty());
    // A good sound at the head of a file beyond the largest one read: refused
    // unread (the file is sparse, so it takes no room on disk).
    WriteTextFile(dir.file("huge.wav"), wav);
    ASSERT_EQ(truncate(dir.file("huge.wav").c_str(), off_t(fw::MAX_WAV_FILE_BYTES + 1)), 0);
    fw::SetAudioError("");
    EXPECT_FALSE(sounds.LoadSound(8, "huge"));
    EXPECT_NE(fw::AudioError().find("too large"), std::string::npos) << fw::AudioError();
}

// Files of silence that declare or decode to more than a sound may take: the
// limit counts output frames, channels beyond stereo are not decoded, and a
// file is believed only as far as the length it declares.
TEST(AudioSounds, OggSoundsAreBoundedByTheirOutput)
{
    using silent_ogg::Make;
    using fw::OutputConverter;
    ScratchDir dir;
    // Lengths are whole blocks of silence; the declared one is what the last page says.
    const uint64_t twoSeconds = 94 * silent_ogg::kBlockFrames;
    struct Case {
        const char *name;
        std::string bytes;
        int maxSeconds;
        uint64_t frames; // 0: refused
        // Its length is found by decoding it, before its samples are kept.
        bool measured = false;
    } cases[] = {
        {"mono at 192 kHz", Make(192000, 1, 192000 * 2), 3, OutputConverter::OutputFrames(twoSeconds, 192000)},
        // A higher rate decodes no more frames than the limit at 192 kHz: 576,000 here.
        {"mono at 1 MHz, 98 blocks", Make(1000000, 1, 98 * 4096), 3, OutputConverter::OutputFrames(98 * 4096, 1000000)},
        {"mono at 1 MHz, 1 s", Make(1000000, 1, 1000000), 3, 0},
        {"mono at 1 MHz, 2 s, without a readable length", silent_ogg::MakeWithoutLength(1000000, 1, 2000000), 3,
         0, true},
        {"stereo at 8 kHz", Make(8000, 2, 8000 * 2), 3, OutputConverter::OutputFrames(4 * 4096, 8000)},
        {"eight channels", Make(8000, 8, 8000), 600, 0},
        {"three channels", Make(44100, 3, 4410), 600, 0},
        {"declaring more than the limit", Make(192000, 1, 192000 * 4), 3, 0},
        {"decoding far past what it declares", Make(192000, 2, 192000 * 8, 192000 / 2), 600, 0},
        {"without a readable length", silent_ogg::MakeWithoutLength(192000, 2, 192000 * 6), 7,
         OutputConverter::OutputFrames(282 * 4096, 192000), true},
        {"without a readable length, too long", silent_ogg::MakeWithoutLength(192000, 1, 192000 * 6), 6, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteTextFile(dir.file("s.ogg"), c.bytes);
        std::vector<int16_t> out;
        fw::SetAudioError("");
        EXPECT_EQ(fw::DecodeOggFile("s.ogg", out, c.maxSeconds), c.frames > 0);
        EXPECT_EQ(out.size(), c.frames * fw::MIX_CHANNELS);
        EXPECT_EQ(fw::AudioError().empty(), c.frames > 0) << fw::AudioError();
        if (c.frames) {
            EXPECT_EQ(Peak(out), 0);
        }
        // Measured first, the samples take no more room than they need.
        if (c.frames && c.measured) {
            EXPECT_EQ(out.capacity(), out.size());
        }
    }
}

// The packet count a long file of unknown length is refused by agrees with
// what the file decodes to: never more, and less by no more than the trim of
// each link's first and last pages. Encoded files, a chain, a link of another
// format (counted no further), a stream beside the sound, gaps and junk.
TEST(AudioSounds, PacketCountIsALowerBoundOfTheDecodedLength)
{
    ScratchDir dir;
    auto data = [](const char *name) { return ReadTextFile(std::string(QUORVEL_DATA_DIR) + "/" + name); };
    const std::string song = data("Music/level1.ogg"), wind = data("Sound/amb_wind.ogg"),
                      chime = data("Sound/level_complete.ogg");
    // The first page of a stream of no known kind.
    std::string foreign = std::string("OggS\0\x02", 6) + std::string(8, '\0') + "\x42\0\0\0" + std::string(8, '\0');
    foreign += "\x01\x08\x01" "foreign";
    const uint32_t crc = silent_ogg::OggCrc(foreign);
    for (int i = 0; i < 4; ++i)
        foreign[22 + size_t(i)] = char((crc >> (8 * i)) & 0xFF);
    // A Vorbis stream's first page holds only its first header, in one segment.
    const size_t firstPage = 27 + 1 + (unsigned char)song[27];
    silent_ogg::Stream tone;
    tone.frames = 50000;
    tone.toneBin = 40;
    struct Case {
        const char *name;
        std::string bytes;
        int links;
        std::string decodes; // what the file decodes as, when not itself
    } cases[] = {
        {"music", song, 1, ""},
        {"a sound", wind, 1, ""},
        {"a chain", chime + wind, 2, ""},
        {"a link of another format", wind + silent_ogg::Make(44100, 2, 50000), 1, wind},
        {"a tone", silent_ogg::Build(tone), 1, ""},
        {"junk between pages", song.substr(0, song.size() / 2) + std::string(5000, 'x') + song.substr(song.size() / 2),
         1, ""},
        {"a page missing", song.substr(0, song.size() / 3) + song.substr(song.size() / 3 + 6000), 1, ""},
        {"cut short", song.substr(0, song.size() / 2), 1, ""},
        {"a stream before", foreign + song, 1, ""},
        {"a stream beside", song.substr(0, firstPage) + foreign + song.substr(firstPage), 1, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteTextFile(dir.file("d.ogg"), c.decodes.empty() ? c.bytes : c.decodes);
        const long decoded = fw::DecodeOggBare("d.ogg");
        WriteTextFile(dir.file("s.ogg"), c.bytes);
        fw::OggDecoder decoder;
        ASSERT_TRUE(decoder.Open("s.ogg"));
        const int rate = decoder.SourceRate(), channels = decoder.SourceChannels();
        bool otherFormat = false;
        const uint64_t least = fw::LeastOggFrames("s.ogg", rate, channels, UINT64_MAX, &otherFormat);
        EXPECT_EQ(otherFormat, !c.decodes.empty());
        ASSERT_GT(decoded, 0);
        EXPECT_LE(least, (uint64_t)decoded);
        EXPECT_GE(least + (uint64_t)c.links * 2 * 8192 + 4096, (uint64_t)decoded);
        // Counting stops within a block of enough.
        const uint64_t enough = 10000;
        const uint64_t stopped = fw::LeastOggFrames("s.ogg", rate, channels, enough);
        EXPECT_GT(stopped, enough);
        EXPECT_LE(stopped, enough + 4096);
    }
    EXPECT_EQ(fw::LeastOggFrames("missing.ogg", 44100, 1, UINT64_MAX), 0u);
}

// A sound converted a block at a time, fed in odd pieces, comes out as the
// whole buffer converted at once would, and each frame is converted about
// once: margins are at most as long as the block between them, also at rates
// whose every frame makes thousands of output frames.
TEST(AudioSounds, BlockConversionMatchesTheWholeBuffer)
{
    for (int rate : {10, 20, 8000, 22050, 44100, 48000, 192000}) {
        for (int channels : {1, 2}) {
            SCOPED_TRACE(std::to_string(rate) + " Hz, " + std::to_string(channels) + " channels");
            // Three seconds of a tone with noise, a thousand frames at least: several blocks at every rate.
            const int frames = std::max(rate * 3 + 17, 1000);
            std::vector<int16_t> in((size_t)frames * (size_t)channels);
            unsigned noise = 1;
            for (size_t i = 0; i < in.size(); ++i) {
                noise = noise * 1103515245u + 12345u;
                in[i] = (int16_t)(8000 * sin((double)i * 0.01) + (double)((noise >> 16) % 4000) - 2000);
            }
            const std::vector<int16_t> want = ConvertWhole(in, channels, rate);
            ASSERT_FALSE(want.empty());

            std::vector<int16_t> out;
            fw::OutputConverter converter;
            ASSERT_TRUE(converter.Start(fw::HostS16Format(), channels, rate, out, UINT64_MAX));
            const char *bytes = reinterpret_cast<const char *>(in.data());
            for (size_t at = 0; at < in.size() * 2; at += 777)
                ASSERT_TRUE(converter.Put(bytes + at, std::min<size_t>(777, in.size() * 2 - at)));
            ASSERT_TRUE(converter.Finish());
            ASSERT_EQ(out.size(), want.size());
            EXPECT_LE(WorstDifference(out, want), 1);
            // Both margins of the largest period (192 kHz against 44.1 kHz) beside the input twice over.
            EXPECT_LE(converter.WorkFrames(), 2 * (uint64_t)frames + 4 * 640);
        }
    }
    // Input that would make more output than allowed is refused as it comes.
    std::vector<int16_t> out;
    fw::OutputConverter converter;
    ASSERT_TRUE(converter.Start(fw::HostS16Format(), 1, 22050, out, 1000));
    std::vector<int16_t> half(500);
    EXPECT_TRUE(converter.Put(half.data(), half.size() * 2));
    EXPECT_FALSE(converter.Put(half.data(), 2));
    EXPECT_TRUE(converter.TooLong());
    EXPECT_TRUE(out.empty());
}

TEST(AudioMixer, BaseVolumeTimesSoundVolumeScalesTheDecodedSamples)
{
    fw::AudioDevice device;
    fw::SoundManager &sounds = device.Sounds();
    ASSERT_TRUE(sounds.LoadSound(0, ToneOggName().c_str()));

    ASSERT_TRUE(sounds.PlaySound(0));
    std::vector<int16_t> full = Pull(device, kToneFrames);
    int fullPeak = Peak(full);
    // Half scale in the file, give or take what the encoder adds.
    EXPECT_GT(fullPeak, 14000);
    EXPECT_LT(fullPeak, 18500);

    sounds.SetBaseVolume(0, 0.5);
    device.SetSfxVolume(0.5);
    ASSERT_TRUE(sounds.PlaySound(0));
    std::vector<int16_t> quarter = Pull(device, kToneFrames);
    for (size_t i = 0; i < full.size(); ++i)
        ASSERT_NEAR(quarter[i], full[i] / 4.0, 1.0) << "sample " << i;

    // Once the play has ended the output is silent.
    EXPECT_EQ(Peak(Pull(device, 1000)), 0);
    EXPECT_EQ(device.GetMixer().ActiveVoices(), 0);
}

TEST(AudioMixer, OverlappingPlaysSumAndClipWithoutWrapping)
{
    ScratchDir dir;
    fw::AudioDevice device;
    fw::SoundManager &sounds = device.Sounds();
    WriteWav(dir.file("loud.wav"), fw::MIX_RATE, 1, SquareWave(4410, 30000));
    ASSERT_TRUE(sounds.LoadSound(1, "loud"));
    ASSERT_TRUE(sounds.LoadSound(0, ToneOggName().c_str()));

    ASSERT_TRUE(sounds.PlaySound(1));
    ASSERT_TRUE(sounds.PlaySound(1));
    std::vector<int16_t> out = Pull(device, 4410);
    // Each sample is 30000 + 30000 or its negative: clipped to full scale, never wrapped.
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_TRUE(out[i] == 32767 || out[i] == -32768) << "sample " << i << " = " << out[i];

    // Two plays of one sound started 1000 frames apart sum sample by sample.
    sounds.PlaySound(0);
    std::vector<int16_t> single = Pull(device, kToneFrames);
    sounds.PlaySound(0);
    std::vector<int16_t> first = Pull(device, 1000);
    sounds.PlaySound(0);
    std::vector<int16_t> both = Pull(device, 4000);
    for (size_t i = 0; i < both.size(); ++i) {
        int want = single[2000 + i] + single[i];
        ASSERT_NEAR(both[i], std::clamp(want, -32768, 32767), 1) << "sample " << i;
    }
    EXPECT_EQ(device.GetMixer().ActiveVoices(), 2);
}

TEST(AudioMixer, ReleasedOrNeverLoadedIdsPlayNothing)
{
    fw::AudioDevice device;
    fw::SoundManager &sounds = device.Sounds();
    for (int id : {-1, 0, 5, fw::MAX_SOUND_SLOTS, 100000})
        EXPECT_FALSE(sounds.PlaySound(id)) << id;

    ASSERT_TRUE(sounds.LoadSound(5, ToneOggName().c_str()));
    ASSERT_TRUE(sounds.PlaySound(5));
    Pull(device, 100);
    sounds.ReleaseSounds();
    // The play in progress stops with the release.
    EXPECT_EQ(Peak(Pull(device, 2000)), 0);
    EXPECT_FALSE(sounds.IsLoaded(5));
    EXPECT_FALSE(sounds.PlaySound(5));
    EXPECT_EQ(Peak(Pull(device, 2000)), 0);
}

TEST(AudioMixer, VolumesAreClampedToZeroToOne)
{
    fw::AudioDevice device;
    struct Case {
        double in, want;
    } cases[] = {{-1.0, 0.0}, {0.0, 0.0}, {0.3, 0.3}, {1.0, 1.0}, {7.0, 1.0}, {NAN, 0.0}};
    ASSERT_TRUE(device.Sounds().LoadSound(0, ToneOggName().c_str()));
    for (const Case &c : cases) {
        device.SetSfxVolume(c.in);
        device.SetMusicVolume(c.in);
        device.Sounds().SetBaseVolume(0, c.in);
        EXPECT_NEAR(device.GetSfxVolume(), c.want, 1e-6) << c.in;
        EXPECT_NEAR(device.GetMusicVolume(), c.want, 1e-6) << c.in;
        EXPECT_NEAR(device.Sounds().GetBaseVolume(0), c.want, 1e-6) << c.in;
    }
}

TEST(AudioMusic, FadeInReachesFullLevelAfterFiveHundredSteps)
{
    fw::AudioDevice device;
    fw::MusicInterface &music = device.Music();
    std::string path = ToneOggName() + ".ogg";
    ASSERT_TRUE(music.LoadMusic(0, path.c_str()));
    EXPECT_TRUE(music.IsLoaded(0));
    EXPECT_FALSE(music.IsPlaying(0));
    EXPECT_EQ(Peak(Pull(device, 2000)), 0);

    music.FadeIn(0, 0, fw::MUSIC_FADE_STEP, false);
    EXPECT_TRUE(music.IsPlaying(0));
    EXPECT_EQ(music.GetFadeLevel(0), 0.0);
    EXPECT_EQ(Peak(Pull(device, 2000)), 0);
    for (int i = 0; i < 499; ++i)
        music.Update();
    EXPECT_LT(music.GetFadeLevel(0), 1.0);
    EXPECT_GT(music.GetFadeLevel(0), 0.99);
    music.Update();
    EXPECT_EQ(music.GetFadeLevel(0), 1.0);
    int peak = Peak(Pull(device, 4000));
    EXPECT_GT(peak, 14000);
    EXPECT_LT(peak, 18500);
}

TEST(AudioMusic, FadeOutWithoutStopLeavesTheSongLoadedAndPlaying)
{
    fw::AudioDevice device;
    fw::MusicInterface &music = device.Music();
    ASSERT_TRUE(music.LoadMusic(0, (ToneOggName() + ".ogg").c_str()));
    music.PlayMusic(0, 0, false);
    EXPECT_GT(Peak(Pull(device, 4000)), 14000);

    music.FadeOut(0, false, fw::MUSIC_FADE_STEP);
    for (int i = 0; i < 250; ++i)
        music.Update();
    EXPECT_NEAR(music.GetFadeLevel(0), 0.5, 1e-9);
    int half = Peak(Pull(device, 4000));
    EXPECT_GT(half, 7000);
    EXPECT_LT(half, 9250);
    for (int i = 0; i < 250; ++i)
        music.Update();
    EXPECT_EQ(music.GetFadeLevel(0), 0.0);
    EXPECT_TRUE(music.IsLoaded(0));
    EXPECT_TRUE(music.IsPlaying(0));
    EXPECT_EQ(Peak(Pull(device, 4000)), 0);

    // A fade out with stop ends the song at silence, still loaded.
    music.FadeIn(0, -1, 0.5, false);
    music.Update();
    music.Update();
    music.FadeOut(0, true, 0.5);
    music.Update();
    EXPECT_TRUE(music.IsPlaying(0));
    music.Update();
    EXPECT_FALSE(music.IsPlaying(0));
    EXPECT_TRUE(music.IsLoaded(0));
}

TEST(AudioMusic, VolumeLeavesTheFadeAsItIs)
{
    fw::AudioDevice device;
    fw::MusicInterface &music = device.Music();
    ASSERT_TRUE(music.LoadMusic(0, (ToneOggName() + ".ogg").c_str()));
    music.FadeIn(0, 0, fw::MUSIC_FADE_STEP, false);
    for (int i = 0; i < 100; ++i)
        music.Update();
    music.SetVolume(0.5);
    EXPECT_NEAR(music.GetFadeLevel(0), 0.2, 1e-9);
    EXPECT_NEAR(device.GetMixer().MusicGain(), 0.1, 1e-6);
    for (int i = 0; i < 400; ++i)
        music.Update();
    EXPECT_EQ(music.GetFadeLevel(0), 1.0);
    EXPECT_NEAR(device.GetMixer().MusicGain(), 0.5, 1e-6);
    music.SetVolume(0.0);
    EXPECT_EQ(Peak(Pull(device, 4000)), 0);
    EXPECT_EQ(music.GetFadeLevel(0), 1.0);
}

TEST(AudioMusic, LoopsAtItsEndUnlessPlayedOnce)
{
    fw::AudioDevice device;
    fw::MusicInterface &music = device.Music();
    ASSERT_TRUE(music.LoadMusic(0, (ToneOggName() + ".ogg").c_str()));
    music.PlayMusic(0, 0, false);
    std::vector<int16_t> out = Pull(device, (int)kToneFrames * 3);
    // The third pass through the half-second song still sounds.
    EXPECT_GT(Peak(out, kToneFrames * 2 * 2 + 2000), 14000);
    EXPECT_TRUE(music.IsPlaying(0));

    music.PlayMusic(0, 0, true);
    out = Pull(device, (int)kToneFrames * 2);
    EXPECT_GT(Peak(out, 0, kToneFrames), 14000);
    // The song's last milliseconds are heard, then silence.
    EXPECT_GT(Peak(out, (kToneFrames - 300) * 2, (kToneFrames - 50) * 2), 10000);
    EXPECT_EQ(Peak(out, kToneFrames * 2 + 200), 0);
    EXPECT_FALSE(music.IsPlaying(0));
    EXPECT_TRUE(music.IsLoaded(0));
}

// Music of any rate the mixer takes, streamed and pulled in pieces of every
// size, comes out as the whole file converted at once, pass after pass.
TEST(AudioMusic, StreamedMusicMatchesTheWholeFileConverted)
{
    struct Case {
        int rate, channels;
    } cases[] = {{48000, 1}, {48000, 2}, {32000, 2}, {16000, 1}, {96000, 2},
                 {8000, 1},  {22050, 1}, {44100, 2}, {44101, 1}};
    ScratchDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " channels");
        silent_ogg::Stream stream;
        stream.rate = c.rate;
        stream.channels = c.channels;
        stream.frames = c.rate * 3;
        // About 1 kHz where the tone's bins reach that high.
        stream.toneBin = std::min(254, 8192 * 1000 / c.rate / 2 * 2);
        WriteTextFile(dir.file("song.ogg"), silent_ogg::Build(stream));

        fw::OggDecoder decoder;
        ASSERT_TRUE(decoder.Open("song.ogg")) << fw::AudioError();
        std::vector<int16_t> source(4096);
        size_t sourceSamples = 0;
        long got;
        while ((got = decoder.ReadSource(reinterpret_cast<char *>(source.data() + sourceSamples), 8192)) > 0) {
            sourceSamples += (size_t)got / 2;
            source.resize(sourceSamples + 4096);
        }
        source.resize(sourceSamples);
        const std::vector<int16_t> want = ConvertWhole(source, c.channels, c.rate);
        ASSERT_GT(Peak(want), silent_ogg::kTonePeak * 9 / 10);

        fw::AudioDevice device;
        ASSERT_TRUE(device.Music().LoadMusic(0, "song.ogg"));
        device.Music().PlayMusic(0, 0, false);
        std::vector<int16_t> out;
        for (size_t piece = 0; out.size() < 2 * want.size(); ++piece) {
            std::vector<int16_t> more = Pull(device, (int)std::vector<size_t>{1000, 37, 4096, 1}[piece % 4]);
            out.insert(out.end(), more.begin(), more.end());
        }
        EXPECT_LE(WorstDifference(out, want), 1) << "first pass";
        std::vector<int16_t> second(out.begin() + (ptrdiff_t)want.size(), out.end());
        EXPECT_LE(WorstDifference(second, want), 1) << "second pass";
    }
}

TEST(AudioMusic, UnloadStopsAtOnceAndAFailedLoadLeavesTheSlotEmpty)
{
    ScratchDir dir;
    fw::AudioDevice device;
    fw::MusicInterface &music = device.Music();
    std::string good = ToneOggName() + ".ogg";
    ASSERT_TRUE(music.LoadMusic(0, good.c_str()));
    music.FadeIn(0, 0, 1.0, false);
    music.Update();
    EXPECT_GT(Peak(Pull(device, 2000)), 14000);
    music.UnloadMusic(0);
    EXPECT_FALSE(music.IsLoaded(0));
    EXPECT_FALSE(music.IsPlaying(0));
    EXPECT_EQ(Peak(Pull(device, 2000)), 0);

    WriteTextFile(dir.file("broken.ogg"), "OggS but nothing after it");
    for (const char *bad : {"missing.ogg", "broken.ogg"}) {
        ASSERT_TRUE(music.LoadMusic(0, good.c_str()));
        music.PlayMusic(0);
        EXPECT_FALSE(music.LoadMusic(0, bad)) << bad;
        EXPECT_FALSE(music.IsLoaded(0)) << bad;
        EXPECT_FALSE(music.IsPlaying(0)) << bad;
        EXPECT_EQ(Peak(Pull(device, 2000)), 0) << bad;
        // Operations on the empty slot do nothing.
        music.FadeIn(0);
        music.FadeOut(0);
        music.Update();
        EXPECT_FALSE(music.IsPlaying(0));
    }
    EXPECT_FALSE(music.LoadMusic(1, good.c_str()));
    EXPECT_FALSE(music.LoadMusic(-1, good.c_str()));
}

TEST(AudioDevice, WorksWithTheDummyDriverAndWithNoDeviceAtAll)
{
    const char *old = getenv("SDL_AUDIODRIVER");
    std::string saved = old ? old : "";
    // Whatever the machine has, the dummy driver stands in for a missing card or driver.
    for (const char *driver : {"dummy", "no-such-driver"}) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        fw::AudioDevice device;
        ASSERT_TRUE(device.Open()) << driver << ": " << fw::AudioError();
        EXPECT_TRUE(device.HasOutput());
        ASSERT_TRUE(device.Sounds().LoadSound(0, ToneOggName().c_str()));
        EXPECT_TRUE(device.PlaySample(0));
        device.Close();
        EXPECT_FALSE(device.HasOutput());
    }

    // No device at all: loads succeed, plays and music mix into what is pulled.
    fw::AudioDevice device;
    EXPECT_FALSE(device.Open("no-such-driver-either"));
    EXPECT_FALSE(device.HasOutput());
    EXPECT_FALSE(fw::AudioError().empty());
    ASSERT_TRUE(device.Sounds().LoadSound(0, ToneOggName().c_str()));
    EXPECT_TRUE(device.PlaySample(0));
    ASSERT_TRUE(device.Music().LoadMusic(0, (ToneOggName() + ".ogg").c_str()));
    device.Music().FadeIn(0, 0, fw::MUSIC_FADE_STEP, false);
    device.Music().Update();
    EXPECT_GT(Peak(Pull(device, 1000)), 0);
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

// The audio thread mixes while the game thread loads, plays, changes volumes
// and swaps music; run under ThreadSanitizer too.
TEST(AudioThreaded, MixingRacesNoGameThreadChange)
{
    ScratchDir dir;
    WriteWav(dir.file("blip.wav"), 22050, 1, SquareWave(500, 8000));
    fw::AudioDevice device;
    // The real callback thread when a driver is there, and a puller of our own either way.
    device.Open();
    std::atomic<bool> stop{false};
    std::thread puller([&] {
        std::vector<int16_t> out(512 * 2);
        while (!stop.load())
            device.Mix(out.data(), 512);
    });
    std::string song = ToneOggName() + ".ogg";
    for (int round = 0; round < 40; ++round) {
        fw::SoundManager &sounds = device.Sounds();
        ASSERT_TRUE(sounds.LoadSound(round % 4, round % 2 ? "blip" : ToneOggName().c_str()));
        for (int k = 0; k < 8; ++k) {
            sounds.SetBaseVolume(k % 4, k / 8.0);
            sounds.PlaySound(k % 4);
        }
        device.SetSfxVolume((round % 5) / 4.0);
        device.SetMusicVolume((round % 3) / 2.0);
        if (round % 10 == 0) {
            ASSERT_TRUE(device.Music().LoadMusic(0, song.c_str()));
        }
        device.Music().FadeIn(0, round % 7 == 0 ? 0 : -1, 0.1, round % 2 == 0);
        for (int u = 0; u < 5; ++u)
            device.Music().Update();
        if (round % 10 == 9)
            device.Music().UnloadMusic(0);
        if (round % 13 == 12)
            sounds.ReleaseSounds();
    }
    stop = true;
    puller.join();
    device.Close();
    EXPECT_EQ(device.Music().GetVolume(), 1.0 / 2.0 * (39 % 3));
}

} // namespace
