#include "engine/Log.h"

#include "platform/Clock.h"
#include "platform/Files.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace {

const char kLogFile[] = "applog.htm";
const char kBreak[] = "<BR>";
const char kRedOpen[] = "<B><FONT COLOR=#FF0000>";
const char kRedClose[] = "</FONT></B>";

// One entry is never split by an entry of another thread.
std::mutex gLogMutex;

// The failed writes logged so far, as path and reason, in the order told: each is told once.
using Failure = std::pair<std::string, std::string>;
std::mutex gReportedMutex;
std::vector<Failure> gReported;

bool Reported(const Failure &f)
{
    return std::find(gReported.begin(), gReported.end(), f) != gReported.end();
}

std::string FailureMessage(const Failure &f)
{
    return "Writing file: '" + f.first + "' ... FAILED (" + f.second + ")";
}

// The message with every control byte written as \xNN: an entry is one line of
// the file whatever a name or a content text carries into it.
std::string EscapeControlBytes(const char *message)
{
    std::string out;
    for (const unsigned char *p = (const unsigned char *)message; *p; ++p) {
        if (*p < 0x20 || *p == 0x7f) {
            char code[8];
            snprintf(code, sizeof code, "\\x%02X", (unsigned)*p);
            out += code;
        } else {
            out += (char)*p;
        }
    }
    return out;
}

// Writes one entry whole, or nothing of it; false when nothing was written.
bool WriteEntry(const char *message, unsigned flags)
{
    if (!message)
        message = "";
    bool highlight = strstr(message, "FAIL") || strstr(message, "WARNING");
    std::string entry;
    if (flags & LOG_FRAME)
        entry.append(LOG_FRAME_LINE).append(kBreak);
    if (highlight)
        entry.append(kRedOpen);

    std::lock_guard<std::mutex> lock(gLogMutex);
    fw::TimeOfDay t = fw::LocalTimeOfDay();
    char stamp[40];
    snprintf(stamp, sizeof stamp, "%02d:%02d:%02d : ", t.hour, t.minute, t.second);
    entry.append(stamp).append(EscapeControlBytes(message));
    if (highlight)
        entry.append(kRedClose);
    if (!(flags & LOG_NO_BREAK))
        entry.append(kBreak);
    if (flags & LOG_FRAME)
        entry.append(LOG_FRAME_LINE).append(kBreak);
    return fw::AppendToFile(kLogFile, entry, (flags & LOG_NEW_FILE) != 0);
}

void LogWriteFailure(const char *path, const char *reason)
{
    // The log cannot tell of its own failures in itself; it loses the entry quietly.
    if (!path || strcmp(path, kLogFile) == 0)
        return;
    Failure key(path, reason ? reason : "");
    {
        std::lock_guard<std::mutex> lock(gReportedMutex);
        if (Reported(key))
            return;
        // Past the limit a failure is logged each time rather than kept.
        if (gReported.size() < MAX_REPORTED_WRITE_FAILURES)
            gReported.push_back(key);
    }
    if (!WriteEntry(FailureMessage(key).c_str(), 0)) {
        // Not logged after all: the next failure of the file tries again.
        std::lock_guard<std::mutex> lock(gReportedMutex);
        gReported.erase(std::remove(gReported.begin(), gReported.end(), key), gReported.end());
    }
}

// A new file has lost the failures told in the old one: they are told again,
// or one that happened before the run's log started would never be seen.
void RetellFailures()
{
    std::vector<Failure> told;
    {
        std::lock_guard<std::mutex> lock(gReportedMutex);
        told = gReported;
    }
    for (const Failure &f : told) {
        if (!WriteEntry(FailureMessage(f).c_str(), 0)) {
            std::lock_guard<std::mutex> lock(gReportedMutex);
            gReported.erase(std::remove(gReported.begin(), gReported.end(), f), gReported.end());
        }
    }
}

// Every program that logs reports its failed writes there, from the first write on.
const bool gFailuresLogged = (fw::SetWriteFailureHook(LogWriteFailure), true);

} // namespace

void WriteLog(const char *message, unsigned flags)
{
    if (WriteEntry(message, flags) && (flags & LOG_NEW_FILE))
        RetellFailures();
}

void WriteLog(const std::string &message)
{
    WriteLog(message.c_str(), 0);
}

void WriteLogf(unsigned flags, const char *format, ...)
{
    char buf[2048];
    va_list args;
    va_start(args, format);
    vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    WriteLog(buf, flags);
}
