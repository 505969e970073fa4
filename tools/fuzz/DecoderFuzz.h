// Shared by the decoder harnesses (README.md, "Decoders"): a watch on the peak
// resident size that stops a run whose peak passes what its decoded pixels or
// samples take by more than a set bound, and a scratch folder for decoders
// that read a path.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>


#include "platform/Files.h"

// Freed memory is handed back soon, so that the resident size follows the
// heap; the sanitizer's shadow of what is touched adds an eighth. Each
// harness is one file, which includes this once.
extern "C" const char *__asan_default_options() { return "quarantine_size_mb=16"; }
// The Vorbis decoder keeps 4 bytes of a header it could not read when its open fails.
extern "C" const char *__lsan_default_suppressions() { return "leak:libvorbisidec.so\n"; }

namespace decoder_fuzz {

// The most a file may cost beside what it decodes to.
constexpr size_t kSpareBytes = size_t(64) << 20;


inline long StatusKb(const char *key)
{
    FILE *f = fopen("/proc/self/status", "r");
    if (!f)
        return 0;
    char line[256];
    long kb = 0;
    size_t n = strlen(key);
    while (fgets(line, sizeof line, f))
        if (strncmp(line, key, n) == 0)
            kb = atol(line + n);
    fclose(f);
    return kb;
}

// Starts a measure: the peak resident size is set back to what is resident now.
inline long Begin()
{
    FILE *clear = fopen("/proc/self/clear_refs", "w");
    if (clear) {
        fputs("5", clear);
        fclose(clear);
    }
    return StatusKb("VmHWM:");
}

// Stops the run when the peak resident size rose above base by more than
// needed and the bound, with the sanitizer's shadow and quarantine.
inline void Check(long baseKb, size_t needed, const char *what)
{
    size_t rise = size_t(std::max(0L, StatusKb("VmHWM:") - baseKb)) * 1024;
    size_t allowed = (needed + kSpareBytes) / 8 * 9 + (size_t(16) << 20);
    if (rise > allowed) {
        fprintf(stderr, "%s: the peak resident size rose by %zu MB for %zu MB of output\n", what, rise >> 20,
                needed >> 20);
        abort();
    }
}

inline std::string gScratchFile;

// Removes the input file and the scratch folder.
inline void RemoveScratch();

// A scratch folder made once per process (in memory where there is one),
// the current directory; returns its path.
inline const std::string &Scratch()
{
    static std::string path = [] {
        std::string pattern = access("/dev/shm", W_OK) == 0 ? "/dev/shm/quorvel-decoders-XXXXXX"
                                                            : "/tmp/quorvel-decoders-XXXXXX";
        const char *made = mkdtemp(pattern.data());
        std::string p = made ? made : "/tmp";
        fw::SetCurrentDir(p.c_str());
        atexit([] { RemoveScratch(); });
        return p;
    }();
    return path;
}

// Writes the input to name in the scratch folder; false when it cannot.
inline bool WriteInput(const char *name, const uint8_t *data, size_t size)
{
    const std::string &folder = Scratch();
    gScratchFile = folder + "/" + name;
    FILE *f = fopen(name, "wb");
    if (!f)
        return false;
    bool ok = fwrite(data, 1, size, f) == size;
    return fclose(f) == 0 && ok;
}

inline void RemoveScratch()
{
    if (!gScratchFile.empty())
        unlink(gScratchFile.c_str());
    rmdir(Scratch().c_str());
}

} // namespace decoder_fuzz
