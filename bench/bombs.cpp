// Peak memory and time of loading hostile content files: small files that
// declare or decode to far more than they hold. Each load runs in a child
// process of its own, which reports how far its peak resident size rose above
// where it stood before the load, against what the decoded pixels or samples
// themselves take. Rounds go over the files in turn; the figures are the
// median with the lowest and highest of the rounds.
//
// bench_bombs [rounds]        makes the files in a scratch folder and loads each (default 3 rounds)
// bench_bombs load FILE       loads one file here and prints: peak rise kB, ms, result, needed kB
#include "platform/AudioDevice.h"
#include "platform/Image.h"
#include "platform/Mixer.h"
#include "platform/SoundManager.h"
#include "tests/ImageUtil.h"
#include "tests/SilentOgg.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// --- The files ---

using image_util::Bytes;
using image_util::PngChunk;

Bytes PngStart(uint32_t w, uint32_t h)
{
    Bytes ihdr;
    image_util::PutBE32(ihdr, w);
    image_util::PutBE32(ihdr, h);
    ihdr += Bytes("\x08\x06\x00\x00\x00", 5);
    return Bytes("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", ihdr);
}

// A text chunk declaring nearly 2 GB, and nothing after its header: 41 bytes.
Bytes PngHugeText() { return PngStart(1, 1) + PngChunk("tEXt", "", 0x7FFFFFF0u); }

// Compressed text chunks, about 1 MB in all, that inflate a thousandfold.
Bytes PngInflatingText()
{
    Bytes text = Bytes("Comment") + '\0' + '\0' + image_util::Deflate(Bytes(size_t(8) << 20, 'A'));
    Bytes png = PngStart(1, 1);
    while (png.size() + text.size() < (size_t(1) << 20) - 100)
        png += PngChunk("zTXt", text);
    // The one pixel row of the 1 x 1 image.
    return png + PngChunk("IDAT", image_util::Deflate(Bytes(5, '\0'))) + PngChunk("IEND", "");
}

// An RGBA PNG of side x side pixels whose image data holds its first rows and
// then ends, as does the file.
Bytes PngCut(uint32_t side)
{
    Bytes rows = image_util::Deflate(Bytes(size_t(side * 4 + 1) * 4, '\0'));
    return PngStart(side, side) + PngChunk("IDAT", rows.substr(0, rows.size() / 2));
}

// A run-length TGA of 16384 x 4096 32-bit pixels in packets of 128 that
// ends at 1 MB, before two thirds of its pixels.
Bytes TgaCut()
{
    Bytes b(18, '\0');
    b[2] = 10;
    b[12] = 0x00, b[13] = 0x40, b[14] = 0x00, b[15] = 0x10;
    b[16] = 32;
    b[17] = 8;
    while (b.size() + 5 <= (size_t(1) << 20))
        b += Bytes("\xff\x10\x20\x30\xff", 5);
    return b;
}

// An 8-bit run-length BMP of side x side pixels whose data ends at once.
Bytes BmpRle(int side)
{
    Bytes end("\x00\x01", 2);
    return image_util::BmpHeader(side, side, 8, 1, 256, uint32_t(end.size())) + Bytes(1024, '\0') + end;
}

// A 32-bit BMP header of side x side pixels, with none of its pixels after it.
Bytes BmpCut(int side)
{
    return image_util::BmpHeader(side, side, 32, 0, 0, uint32_t(side) * uint32_t(side) * 4) + Bytes(64, '\0');
}

// A bitmap header of 16384 x 4096 pixels of bits and compression, in the
// 40-byte form or the 12-byte one, with a few bytes and none of its rows after it.
Bytes BmpHuge(int bits, uint32_t compression, bool coreHeader = false)
{
    if (!coreHeader)
        return image_util::BmpHeader(16384, 4096, bits, compression, 0, 300) + Bytes(300, '\0');
    return image_util::BmpCoreHeader(16384, 4096, bits, 300) + Bytes(300, '\0');
}

// An 8-bit mono WAV of seconds seconds at rate.
Bytes WavU8(int rate, int seconds)
{
    uint32_t bytes = uint32_t(rate) * uint32_t(seconds);
    Bytes s = "RIFF";
    image_util::PutLE(s, 36 + bytes, 4);
    s += "WAVEfmt ";
    image_util::PutLE(s, 16, 4);
    image_util::PutLE(s, 1, 2);
    image_util::PutLE(s, 1, 2);
    image_util::PutLE(s, uint32_t(rate), 4);
    image_util::PutLE(s, uint32_t(rate), 4);
    image_util::PutLE(s, 1, 2);
    image_util::PutLE(s, 8, 2);
    s += "data";
    image_util::PutLE(s, bytes, 4);
    return s + Bytes(bytes, char(0x80));
}

struct Fixture {
    const char *what;
    const char *file;
    std::string bytes;
};

std::vector<Fixture> MakeFixtures()
{
    using silent_ogg::Make;
    return {
        {"PNG, text chunk declaring 2 GB", "huge-text.png", PngHugeText()},
        {"PNG, compressed text chunks inflating 1000x", "inflating-text.png", PngInflatingText()},
        {"PNG, 8192 x 8192 cut after its first rows", "cut.png", PngCut(8192)},
        {"JPEG, baseline 8192 x 8192 cut after its first rows", "cut.jpg",
         image_util::EncodeJpeg(8192, 8192, 0x808080, 0).substr(0, 2000)},
        {"JPEG, progressive 8192 x 8192 grey", "progressive.jpg", image_util::EncodeJpeg(8192, 8192, 128, 1, true)},
        {"JPEG, progressive 4096 x 4096 grey in 694 scans", "scans.jpg",
         image_util::EncodeJpeg(4096, 4096, 128, 630, true)},
        {"TGA, run-length 16384 x 4096 cut at 1 MB", "cut.tga", TgaCut()},
        {"BMP, run-length 8192 x 8192 without data", "rle.bmp", BmpRle(8192)},
        {"BMP, 32-bit 8192 x 8192 cut after its header", "cut.bmp", BmpCut(8192)},
        {"BMP, 12-byte header, 24-bit 16384 x 4096 without rows", "core.bmp", BmpHuge(24, 0, true)},
        {"BMP, 24-bit 16384 x 4096 of compression 4, without data", "jpeg-in.bmp", BmpHuge(24, 4)},
        {"BMP, run-length 8 at 32 bits, 16384 x 4096", "rle32.bmp", BmpHuge(32, 1) + Bytes("\x00\x01", 2)},
        {"Ogg, 8 silent channels at 8 kHz, 587 s", "eight.ogg", Make(8000, 8, 8000 * 587)},
        {"Ogg, mono at 192 kHz, 3600 s", "long.ogg", Make(192000, 1, int64_t(192000) * 3600)},
        {"Ogg, stereo at 192 kHz, 3600 s, declaring 10 s", "liar.ogg",
         Make(192000, 2, int64_t(192000) * 3600, 192000 * 10)},
        {"Ogg, mono at 192 kHz, 599 s (loads)", "long-ok.ogg", Make(192000, 1, int64_t(192000) * 599)},
        {"Ogg, mono at 192 kHz, 3600 s, no readable length", "unread.ogg",
         silent_ogg::MakeWithoutLength(192000, 1, int64_t(192000) * 3600)},
        {"Ogg, mono at 192 kHz, 599 s, no readable length (loads)", "unread-ok.ogg",
         silent_ogg::MakeWithoutLength(192000, 1, int64_t(192000) * 599)},
        {"WAV, 8-bit mono at 1750 Hz, 599 s (loads)", "slow.wav", WavU8(1750, 599)},
        {"WAV, 8-bit mono at 10 Hz, 599 s (loads)", "ten.wav", WavU8(10, 599)},
        {"Ogg, mono at 1 MHz, 590 s", "mega.ogg", Make(1000000, 1, int64_t(1000000) * 590)},
        {"Ogg, mono at 1 MHz, 115 s (loads)", "mega-ok.ogg", Make(1000000, 1, int64_t(1000000) * 115)},
    };
}

// --- One load, in the child ---

long StatusKb(const char *key)
{
    FILE *f = fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    char line[256];
    long kb = -1;
    size_t n = strlen(key);
    while (fgets(line, sizeof line, f))
        if (strncmp(line, key, n) == 0)
            kb = atol(line + n);
    fclose(f);
    return kb;
}

int LoadOne(const char *path)
{
    std::string p = path;
    std::string ext = p.substr(p.rfind('.'));
    fw::AudioDevice device;
    // The peak is set back to what is resident now, so what follows is the load alone.
    FILE *clear = fopen("/proc/self/clear_refs", "w");
    if (clear) {
        fputs("5", clear);
        fclose(clear);
    }
    long before = StatusKb("VmHWM:");
    auto t0 = std::chrono::steady_clock::now();
    bool ok;
    long needed = 0;
    if (ext == ".ogg" || ext == ".wav") {
        ok = device.Sounds().LoadSound(0, p.substr(0, p.size() - 4).c_str());
        needed = long(device.Sounds().GetFrames(0) * fw::MIX_CHANNELS * sizeof(int16_t) / 1024);
    } else {
        std::unique_ptr<fw::MemoryImage> image = fw::LoadImageFile(path);
        ok = image != nullptr;
        needed = ok ? long(size_t(image->GetWidth()) * size_t(image->GetHeight()) * 4 / 1024) : 0;
    }
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    long after = StatusKb("VmHWM:");
    printf("%ld %.1f %s %ld\n", after - before, ms, ok ? "loaded" : "refused", needed);
    return 0;
}

struct Result {
    long riseKb;
    double ms;
    std::string outcome;
    long neededKb;
};

bool RunChild(const char *self, const std::string &path, Result &r)
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        execl(self, self, "load", path.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    char buffer[256] = {};
    size_t got = 0;
    ssize_t n;
    while ((n = read(fds[0], buffer + got, sizeof buffer - 1 - got)) > 0)
        got += size_t(n);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    char outcome[32] = {};
    if (sscanf(buffer, "%ld %lf %31s %ld", &r.riseKb, &r.ms, outcome, &r.neededKb) != 4)
        return false;
    r.outcome = outcome;
    return true;
}

template <typename T> T Median(std::vector<T> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 2 && strcmp(argv[1], "load") == 0)
        return LoadOne(argv[2]);
    int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    char folder[] = "/tmp/quorvel-bombs-XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    std::vector<Fixture> fixtures = MakeFixtures();
    for (const Fixture &f : fixtures) {
        std::string path = std::string(folder) + "/" + f.file;
        FILE *out = fopen(path.c_str(), "wb");
        if (!out || fwrite(f.bytes.data(), 1, f.bytes.size(), out) != f.bytes.size())
            return 1;
        fclose(out);
    }
    std::vector<std::vector<Result>> results(fixtures.size());
    for (int r = 0; r < rounds; ++r)
        for (size_t i = 0; i < fixtures.size(); ++i) {
            Result one;
            if (!RunChild("/proc/self/exe", std::string(folder) + "/" + fixtures[i].file, one)) {
                fprintf(stderr, "the load of %s did not report\n", fixtures[i].file);
                return 1;
            }
            results[i].push_back(one);
        }
    printf("%-66s %-8s %-24s %-25s %s\n", "file (size)", "result", "peak rise MB [min, max]", "time ms [min, max]",
           "decoded MB");
    for (size_t i = 0; i < fixtures.size(); ++i) {
        std::vector<double> rise, ms;
        for (const Result &one : results[i]) {
            rise.push_back(double(one.riseKb) / 1024);
            ms.push_back(one.ms);
        }
        char name[96];
        snprintf(name, sizeof name, "%s (%zu B)", fixtures[i].what, fixtures[i].bytes.size());
        printf("%-66s %-8s %7.1f [%6.1f, %6.1f]  %7.1f [%6.1f, %6.1f]  %7.1f\n", name,
               results[i][0].outcome.c_str(), Median(rise), *std::min_element(rise.begin(), rise.end()),
               *std::max_element(rise.begin(), rise.end()), Median(ms), *std::min_element(ms.begin(), ms.end()),
               *std::max_element(ms.begin(), ms.end()), double(results[i][0].neededKb) / 1024);
    }
    std::string cmd = std::string("rm -rf '") + folder + "'";
    return system(cmd.c_str()) == 0 ? 0 : 1;
}
