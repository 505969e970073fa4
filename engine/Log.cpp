#include "engine/Log.h"

#include "platform/Clock.h"
#include "platform/Files.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

const char kLogFile[] = "applog.htm";
const char kBreak[] = "<BR>";
const char kRedOpen[] = "<B><FONT COLOR=#FF0000>";
const char kRedClose[] = "</FONT></B>";

// One entry is never split by an entry of another thread.
std::mutex gLogMutex;

void Put(FILE *f, const char *text)
{
    fwrite(text, 1, strlen(text), f);
}

} // namespace

void WriteLog(const char *message, unsigned flags)
{
    if (!message)
        message = "";
    bool highlight = strstr(message, "FAIL") || strstr(message, "WARNING");

    std::lock_guard<std::mutex> lock(gLogMutex);
    FILE *f = fw::OpenFile(kLogFile, (flags & LOG_NEW_FILE) ? "wb" : "ab");
    if (!f)
        return;
    if (flags & LOG_FRAME) {
        Put(f, LOG_FRAME_LINE);
        Put(f, kBreak);
    }
    if (highlight)
        Put(f, kRedOpen);
    fw::TimeOfDay t = fw::LocalTimeOfDay();
    char stamp[40];
    snprintf(stamp, sizeof stamp, "%02d:%02d:%02d : ", t.hour, t.minute, t.second);
    Put(f, stamp);
    Put(f, message);
    if (highlight)
        Put(f, kRedClose);
    if (!(flags & LOG_NO_BREAK))
        Put(f, kBreak);
    if (flags & LOG_FRAME) {
        Put(f, LOG_FRAME_LINE);
        Put(f, kBreak);
    }
    fclose(f);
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
