/*
 * Checks the text that WriteLog and WriteLogf leave in applog.htm, character by character. The
 * fixture fixes the time of day and gives each test a scratch directory, so whole entries can be
 * compared with literal strings. Played write faults then show that an entry is written whole or
 * not at all, and that a failed write of another file is logged once for each file and cause. The
 * last test lets two threads write at the same time and walks the file to prove that no entry was
 * cut by another.
 */
#include "engine/Log.h"

#include "FaultUtil.h"
#include "TestUtil.h"
#include "engine/Settings.h"
#include "platform/Clock.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

namespace {

// One of these lines stands before and one after an entry written with LOG_FRAME.
const std::string kFrame = std::string(74, '*') + "<BR>";

class LogTest : public ::testing::Test {
protected:
    // A fixed time with single digits also shows the padding: 9, 5, 7 must come out as 09:05:07.
    // TearDown removes the source again, because it is global and would otherwise reach later
    // tests.
    void SetUp() override { fw::SetTimeOfDaySource([] { return fw::TimeOfDay{9, 5, 7}; }); }
    void TearDown() override { fw::SetTimeOfDaySource(nullptr); }
    std::string Log() { return ReadTextFile(dir.file("applog.htm")); }
    // The log is written without a folder yet read from here, so this member has to live as long
    // as a test writes entries.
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
    // Red depends on the words FAILED and WARNING in capitals, so the mixed-case and lower-case
    // rows stay plain. The message is not used as a format, which keeps %s and %n as they are.
    // Control bytes turn into visible escapes such as \x0D, while HTML characters pass through.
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
        {"control bytes of a content name escaped", "Loading location: 'a\r\nb\tc\x7f' ...", 0,
         "09:05:07 : Loading location: 'a\\x0D\\x0Ab\\x09c\\x7F' ...<BR>"},
        {"framed finish", "*** Session finished ***", LOG_FRAME,
         kFrame + "09:05:07 : *** Session finished ***<BR>" + kFrame},
    };
    for (const Case &c : cases) {
        // Each row starts from a new file that holds an empty entry without a break. Its length is
        // remembered, so that only the text added by the row's own entry is compared.
        WriteLog("", LOG_NEW_FILE | LOG_NO_BREAK);
        std::string start = Log();
        WriteLog(c.message, c.flags);
        EXPECT_EQ(Log().substr(start.size()), c.want) << c.name;
    }
}

TEST_F(LogTest, NoBreakEntryIsCompletedByTheNext)
{
    // The second entry follows on the same line but still carries its own time. Lines end in a
    // <BR> tag alone, so the file holds no newline character.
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

TEST_F(LogTest, UnwritableFileLosesTheEntryWholeAndQuietly)
{
    // A row with error 0 plays no fault and relies on the file's mode instead; the others pass
    // their errno and room to the played faults.
    struct Case {
        const char *name;
        int error;
        size_t room;
        bool readOnly;
    } cases[] = {
        {"read-only file", 0, 0, true},
        {"file that cannot be opened", EACCES, 0, false},
        {"disk full in the middle of the entry", ENOSPC, 13, false},
        {"disk full at the first byte", ENOSPC, 1, false},
    };
    for (const Case &c : cases) {
        WriteLog("first", LOG_NEW_FILE);
        {
            // The inner block ends the faults before the third entry is written. The mode is put
            // back inside it, so that this entry finds a writable file in each row.
            PlayedWriteFaults faults;
            if (c.error)
                faults.Add("applog.htm", c.error, c.room);
            if (c.readOnly)
                chmod(dir.file("applog.htm").c_str(), 0444);
            WriteLog("second, which is lost");
            WriteLog("*** SESSION STARTED ***", LOG_NEW_FILE | LOG_FRAME);
            chmod(dir.file("applog.htm").c_str(), 0644);
        }
        WriteLog("third");
        std::string log = Log();
        // A new file that could not be written may have been emptied, never cut.
        EXPECT_TRUE(log == "09:05:07 : first<BR>09:05:07 : third<BR>" || log == "09:05:07 : third<BR>")
            << c.name << ": " << log;
    }
}

TEST_F(LogTest, EachFailedWriteIsLoggedOncePerFileAndCause)
{
    WriteLog("start", LOG_NEW_FILE);
    const std::string config = dir.file("config.ini"), players = dir.file("players.ini");
    auto line = [](const std::string &path, const char *reason) {
        return "<B><FONT COLOR=#FF0000>09:05:07 : Writing file: '" + path + "' ... FAILED (" +
               reason + ")</FONT></B><BR>";
    };
    PlayedWriteFaults faults;
    faults.Add("config.ini", ENOSPC, 10);
    // A thousand failures with the same file and cause must leave a single line, and each call
    // still reports its failure by returning 0.
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ(WriteSetting("OPTIONS", "btnFullScreen", i % 2 ? "1" : "0"), 0);
    faults.Add("players.ini", ENOSPC, 0);
    for (int i = 0; i < 3; ++i)
        fw::WriteFileAtomic(players.c_str(), "[a]\n");
    faults.Clear();
    // The same file with another cause counts as news and is logged again, but once for the two
    // writes. In all, 1000 + 3 + 2 failures leave three lines.
    faults.Add("config.ini", EROFS);
    WriteSetting("OPTIONS", "btnFullScreen", "1");
    WriteSetting("OPTIONS", "btnFullScreen", "0");
    EXPECT_EQ(Log(), "09:05:07 : start<BR>" + line(config, "No space left on device") +
                         line(players, "No space left on device") +
                         line(config, "Read-only file system"));

    // While the log itself cannot be written the failure is not lost: it is
    // logged at the next failure once the log can be written again.
    std::string before = Log();
    faults.Clear();
    faults.Add("applog.htm", ENOSPC, 5);
    faults.Add("scores.ini", ENOSPC, 0);
    const std::string scores = dir.file("scores.ini");
    EXPECT_FALSE(fw::WriteFileAtomic(scores.c_str(), "x"));
    EXPECT_EQ(Log(), before);
    faults.Clear();
    // Clear removed the fault on the log along with this one, so the fault on scores.ini is set
    // again. Of the next two failures the first is logged and the second is a repeat.
    faults.Add("scores.ini", ENOSPC, 0);
    EXPECT_FALSE(fw::WriteFileAtomic(scores.c_str(), "x"));
    EXPECT_FALSE(fw::WriteFileAtomic(scores.c_str(), "x"));
    EXPECT_EQ(Log(), before + line(scores, "No space left on device"));
}

TEST_F(LogTest, AFailureToldBeforeTheSessionStartsIsToldInItsLog)
{
    // A run's first writes come before its log starts anew, which empties the
    // file that told of them; the same failure later is no news to the log.
    WriteTextFile(dir.file("applog.htm"), "old run");
    PlayedWriteFaults faults;
    faults.Add("config.ini", EROFS);
    EXPECT_EQ(WriteSetting("LANGUAGE", "Name", "ENGLISH"), 0);
    WriteLog("*** SESSION STARTED ***", LOG_NEW_FILE | LOG_FRAME);
    // Another section and key, but the same file and cause: exactly one line is expected after the
    // frame, although two writes failed.
    EXPECT_EQ(WriteSetting("VIDEO", "Brightness", "0.500000"), 0);
    EXPECT_EQ(Log(), kFrame + "09:05:07 : *** SESSION STARTED ***<BR>" + kFrame +
                         "<B><FONT COLOR=#FF0000>09:05:07 : Writing file: '" + dir.file("config.ini") +
                         "' ... FAILED (Read-only file system)</FONT></B><BR>");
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
    // Walk the file entry by entry in whatever order the threads wrote. A split or mixed entry
    // matches neither text and stops the walk, which leaves the count below 2 * 200 and pos short
    // of the end.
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
