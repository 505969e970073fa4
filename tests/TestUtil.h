// Shared test helpers: a scratch folder that is the current directory for the
// life of the object, and small file helpers.
#pragma once
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/Files.h"

class ScratchDir {
public:
    ScratchDir()
    {
        char pattern[] = "/tmp/quorvel-test-XXXXXX";
        const char *made = mkdtemp(pattern);
        path_ = made ? made : "/tmp";
        old_ = fw::GetCurrentDir();
        fw::SetCurrentDir(path_.c_str());
    }
    ~ScratchDir()
    {
        fw::SetCurrentDir(old_.c_str());
        std::string cmd = "rm -rf '" + path_ + "'";
        if (system(cmd.c_str()) != 0) {
        }
    }
    ScratchDir(const ScratchDir &) = delete;
    ScratchDir &operator=(const ScratchDir &) = delete;

    const std::string &path() const { return path_; }
    std::string file(const std::string &name) const { return path_ + "/" + name; }

private:
    std::string path_;
    std::string old_;
};

inline void WriteTextFile(const std::string &path, const std::string &text)
{
    FILE *f = fopen(path.c_str(), "wb");
    if (f) {
        fwrite(text.data(), 1, text.size(), f);
        fclose(f);
    }
}

inline std::string ReadTextFile(const std::string &path)
{
    std::string out;
    fw::ReadWholeFile(path.c_str(), out);
    return out;
}

// While it lives, a write that would make a file larger than bytes fails, as on a
// nearly full disk, for root too; reading and smaller files go on as before.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = SIG_DFL;
};
