#include "engine/Log.h"

#include "TestUtil.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

namespace {

const std::string kFrame = std::string(74, '*') + "<BR>";

class LogTest : public ::testing::Test {
protected:
    void SetUp() override { fw::SetTimeOfDaySource([] { return fw::TimeOfDay{9, 5, 7}; }); }
    void TearDown() override { fw::SetTimeOfDaySource(nullptr); }
    std::string Log() { return ReadTextFile(dir.file("applog.htm")); }
    ScratchDir dir;
};

TEST_F(LogTest, SessionStartReplacesTheFileWithAFramedEntry)
{
    WriteTextFile(dir.file("applog.htm"), "old run");
    WriteLog("*** SESSION STARTED ***", LOG_NEW_FILE | LOG_FRAME);
    EXPECT_EQ(Log(), kFrame + "09:05:07 : *** SESSION STARTED ***<BR>" + kFrame);
}

TEST_F(LogTest, EntriesByHighlightAndBreak)
{
    struct Case {
        const char *name, *message;
        unsigned flags;
        std::string want;
    } cases[] = {
        {"failure in red", "Loading image: 'a.png' ... FAILED", 0,
         "<B><FONT COLOR=#FF0000>09:05:07 : Loading image: 'a.png' ... FAILED</FONT></B><BR>"},
        {"upper-case WARNING in red", "WARNING: Too many buttons in menu - x", 0,
         "<B><FONT COLOR=#FF0000>09:05:07 : WARNING: Too many buttons in menu - x</FONT></B><BR>"},
        {"mixed-case warning plain", "Warning: language not defined in 'config.ini'", 0,
         "09:05:07 : Warning: language not defined in 'config.ini'<BR>"},
        {"lower-case failed plain", "it failed", 0, "09:05:07 : it failed<BR>"},
        {"HTML characters unchanged", "a < b & c %s %n", 0, "09:05:07 : a < b & c %s %n<BR>"},
        {"framed finish", "*** Session finished ***", LOG_FRAME,
         kFrame + "09:05:07 : *** Session finished ***<BR>" + kFrame},
    };
    for (const Case &c : cases) {
        WriteLog("", LOG_NEW_FILE | LOG_NO_BREAK);
        std::string start = Log();
        WriteLog(c.message, c.flags);
        EXPECT_EQ(Log().substr(start.size()), c.want) << c.name;
    }
}

TEST_F(LogTest, NoBreakEntryIsCompletedByTheNext)
{
    WriteLog("=>Loading location: 'loc1' ...", LOG_NEW_FILE | LOG_NO_BREAK);
    WriteLog("OK");
    EXPECT_EQ(Log(), "09:05:07 : =>Loading location: 'loc1' ...09:05:07 : OK<BR>");
    EXPECT_EQ(Log().find('\n'), std::string::npos);
}

TEST_F(LogTest, FormattedEntries)
{
    WriteLogf(LOG_NEW_FILE, "count = %d", 3);
    EXPECT_EQ(Log(), "09:05:07 : count = 3<BR>");
}

TEST_F(LogTest, UnwritableFileLosesTheEntryQuietly)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root can write a read-only file";
    WriteLog("first", LOG_NEW_FILE);
    chmod(dir.file("applog.htm").c_str(), 0444);
    WriteLog("second");
    chmod(dir.file("applog.htm").c_str(), 0644);
    WriteLog("third");
    EXPECT_EQ(Log(), "09:05:07 : first<BR>09:05:07 : third<BR>");
}

class LogThreaded : public LogTest {};

TEST_F(LogThreaded, EntriesAreNeverSplit)
{
    WriteLog("start", LOG_NEW_FILE);
    auto writer = [](const char *m) {
        for (int i = 0; i < 200; ++i)
            WriteLog(m);
    };
    std::thread a(writer, "aaaaaaaaaaaaaaaaaaaaaaaa"), b(writer, "bbbbbbbbbbbbbbbbbbbbbbbb");
    a.join();
    b.join();
    std::string log = Log();
    std::string entryA = "09:05:07 : aaaaaaaaaaaaaaaaaaaaaaaa<BR>";
    std::string entryB = "09:05:07 : bbbbbbbbbbbbbbbbbbbbbbbb<BR>";
    size_t pos = std::string("09:05:07 : start<BR>").size(), count = 0;
    while (pos < log.size()) {
        if (log.compare(pos, entryA.size(), entryA) == 0)
            pos += entryA.size();
        else if (log.compare(pos, entryB.size(), entryB) == 0)
            pos += entryB.size();
        else
            break;
        ++count;
    }
    EXPECT_EQ(count, 400u);
    EXPECT_EQ(pos, log.size());
}

} // namespace
