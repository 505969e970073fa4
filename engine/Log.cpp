#include "engine/Log.h"

#include "platform/Clock.h"
#include "platform/Files.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>

namespace {

const char kLogFile[] = "applog.htm";
const char kBreak[] = "<BR>";
const char kRedOpen[] = "<B><FONT COLOR=#FF0000>";
const char kRedClose[] = "</FONT></B>";

// One entry is never split by an entry of another thread.
std::mutex gLogMutex;

// The failed writes logged so far, as path and reason: each is told once.
std::mutex gReportedMutex;
std::set<std::pair<std::string, std::string>> gReported;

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
    entry.append(stamp).append(message);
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
    std::pair<std::string, std::string> key(path, reason ? reason : "");
    {
        std::lock_guard<std::mutex> lock(gReportedMutex);
        if (gReported.count(key))
            return;
        // Past the limit a failure is logged each time rather than kept.
        if (gReported.size() < MAX_REPORTED_WRITE_FAILURES)
            gReported.insert(key);
    }
    std::string message = "Writing file: '" + key.first + "' ... FAILED (" + key.second + ")";
    if (!WriteEntry(message.c_str(), 0)) {
        // Not logged after all: the next failure of the file tries again.
        std::lock_guard<std::mutex> lock(gReportedMutex);
        gReported.erase(key);
    }
}

// Every program that logs reports its failed writes there, from the first write on.
const bool gFailuresLogged = (fw::SetWriteFailureHook(LogWriteFailure), true);

} // namespace

void WriteLog(const char *message, unsigned flags)
{
    WriteEntry(message, flags);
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
