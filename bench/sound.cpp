// Sound costs: loading an .ogg file (decode and conversion to the output
// format) against the decoder alone on the same file, and the mixer's time per
// second of output with 16 overlapping sounds and streamed music.
//
// bench_sound [file.ogg]          all figures (default: the three-second fixture of the tests)
// bench_sound bare|ours [file.ogg]  decodes the file 50 times one way only, to
//                                  time the two ways as whole processes
#include "platform/AudioDevice.h"
#include "platform/Mixer.h"
#include "platform/MusicInterface.h"
#include "platform/OggDecoder.h"
#include "platform/SoundManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string DefaultSong()
{
    std::string here = __FILE__;
    return here.substr(0, here.rfind('/')) + "/../tests/fixtures/sound/song.ogg";
}

// The best of several runs of fn, in milliseconds.
template <typename Fn> double BestOf(int runs, Fn fn)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        Clock::time_point start = Clock::now();
        fn();
        best = std::min(best, MsSince(start));
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "bare" || mode == "ours") {
        std::string file = argc > 2 ? argv[2] : DefaultSong();
        std::vector<int16_t> out;
        for (int i = 0; i < 50; ++i) {
            bool ok = mode == "bare" ? fw::DecodeOggBare(file.c_str()) > 0
                                     : fw::DecodeOggFile(file.c_str(), out, fw::MAX_SOUND_SECONDS);
            if (!ok)
                return 1;
        }
        return 0;
    }
    std::string song = argc > 1 ? argv[1] : DefaultSong();
    std::vector<std::string> files = {song};
    // The fixture of the tests as well: mono at half the output rate, so converted on load.
    if (argc <= 1)
        files.push_back(song.substr(0, song.rfind('/')) + "/tone.ogg");
    const int runs = 20;
    for (const std::string &file : files) {
        long frames = fw::DecodeOggBare(file.c_str());
        std::vector<int16_t> samples;
        if (frames <= 0 || !fw::DecodeOggFile(file.c_str(), samples, fw::MAX_SOUND_SECONDS)) {
            fprintf(stderr, "cannot decode %s\n", file.c_str());
            return 1;
        }
        double seconds = samples.size() / 2.0 / fw::MIX_RATE;
        double bare = BestOf(runs, [&] { fw::DecodeOggBare(file.c_str()); });
        double ours = BestOf(runs, [&] {
            fw::DecodeOggFile(file.c_str(), samples, fw::MAX_SOUND_SECONDS);
        });
        printf("decode %s (%.2f s of sound, %ld source frames), best of %d:\n", file.c_str(),
               seconds, frames, runs);
        printf("  bare decoder loop      %8.3f ms\n", bare);
        printf("  our loader (+convert)  %8.3f ms  (%.2fx the bare loop)\n", ours, ours / bare);
    }

    // Mixing: 16 plays of the song as a sound, started 0.1 s apart, and the song as music.
    fw::AudioDevice device;
    std::string name = song.substr(0, song.size() - 4);
    if (!device.Sounds().LoadSound(0, name.c_str()) ||
        !device.Music().LoadMusic(0, song.c_str())) {
        fprintf(stderr, "cannot load %s\n", song.c_str());
        return 1;
    }
    device.Music().PlayMusic(0, 0, false);
    device.SetSfxVolume(0.5);
    const int block = 1024;
    std::vector<int16_t> out(block * fw::MIX_CHANNELS);
    const int outputSeconds = 10;
    double total = 0.0;
    long pulled = 0;
    for (int s = 0; s < outputSeconds; ++s) {
        Clock::time_point start = Clock::now();
        int done = 0;
        while (done < fw::MIX_RATE) {
            // Keep 16 plays running, as sounds end new ones start.
            while (device.GetMixer().ActiveVoices() < 16)
                device.Sounds().PlaySound(0);
            device.Mix(out.data(), block);
            done += block;
        }
        total += MsSince(start);
        pulled += done;
    }
    double perSecond = total / (pulled / (double)fw::MIX_RATE);
    printf("mix 16 sounds + streamed music, %d s of output in blocks of %d frames:\n",
           outputSeconds, block);
    printf("  %.3f ms per second of output (%.3f%% of one core in real time)\n", perSecond,
           perSecond / 10.0);
    return 0;
}
