/*
 * Checks the CScores high score table, from inserting a value to naming it, saving it, loading it
 * back and drawing it. Lower values rank higher and zero marks an empty row. A score added with a
 * name is stored at once, while an empty name opens an entry that OnKey messages fill, Enter saves
 * and Escape drops by reloading. The tests run in a ScratchDir, which is the current folder, so
 * scores.ini, language.ini and applog.htm are found there by bare name. Tests that change the
 * language name, clock or render target reset them at the end.
 */
#include "engine/Scores.h"

#include "TestUtil.h"
#include "engine/FontManager.h"
#include "engine/Settings.h"
#include "engine/SpriteManager.h"
#include "game/GameApp.h"
#include "game/GameCore.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/Ini.h"
#include "platform/Input.h"

#include <cstring>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <vector>

namespace {

// Counts the files renamed onto one name of a folder: each replace of that file is one.
// Creations are watched too, so that the kernel never merges two renames into one event.
class ReplaceCounter {
public:
    // The watch starts here, so a counter made after a test's own setup writes does not count
    // them.
    ReplaceCounter(const std::string &folder, const char *name) : name_(name)
    {
        // Non-blocking, so that the read in Count() fails once the queue is empty instead of
        // waiting for another event.
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ >= 0)
            inotify_add_watch(fd_, folder.c_str(), IN_CREATE | IN_MOVED_TO);
    }
    ~ReplaceCounter()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    bool Watching() const { return fd_ >= 0; }
    // Drains the events queued since the last call and adds them to a running total, so calling it
    // again continues the count rather than restarting it.
    int Count()
    {
        // The kernel packs whole events into the buffer, and the cast below needs the first header
        // to be aligned as an inotify_event.
        alignas(inotify_event) char buf[4096];
        ssize_t n;
        while ((n = read(fd_, buf, sizeof buf)) > 0) {
            // Events differ in size: a header followed by len bytes of name and padding. One read
            // can return several, so the pointer advances by the size of the current event.
            for (char *p = buf; p < buf + n;) {
                const inotify_event *e = reinterpret_cast<const inotify_event *>(p);
                // Creations are dropped here, and an event without a name has len 0 and no text to
                // compare. The comparison stops at the first zero byte, so padding after the name
                // does not matter.
                if ((e->mask & IN_MOVED_TO) && e->len && name_ == e->name)
                    ++count_;
                p += sizeof(inotify_event) + e->len;
            }
        }
        return count_;
    }

private:
    int fd_ = -1;
    std::string name_;
    int count_ = 0;
};

// Times in seconds, best first: 13200 is 3 h 40 min and 34380 is 9 h 33 min. The order must stay
// ascending, because the tests compare it row by row with the table.
const std::vector<int32_t> kDefaultValues = {13200, 17760, 20760, 22860, 26040,
                                             27780, 28680, 31020, 33120, 34380};

// Reads the values of the currently selected table from the top row down, so one comparison checks
// both contents and order.
std::vector<int32_t> Values(const CScores &s)
{
    std::vector<int32_t> out;
    for (int r = 0; r < SCORE_ROW_COUNT; ++r)
        out.push_back(s.GetRow(r)->value);
    return out;
}

// Reads the raw hex text straight from the file, bypassing CScores, so that a test sees what was
// really stored and not what is in memory.
std::string StoredData()
{
    return fw::GetPrivateProfileValue("HIGH SCORES", "Data", "",
                                      CurrentDirFile("scores.ini").c_str());
}

// Sends one character message per byte of the text. Enter, Backspace and Escape are handled as
// key-down messages, so they cannot be typed this way.
void Type(CScores &s, const char *text)
{
    for (const char *p = text; *p; ++p)
        s.OnKey(fw::MakeChar(*p));
}

TEST(Scores, AddScorePlacesTheValue)
{
    // A result of 1 means the value was placed and 0 that it was refused. Adding 200 to 100, 200,
    // 300 puts it below its equal and moves 300 down a row. With ten rows in use the last one
    // drops out, and a value equal to the tenth does not get in. As an unsigned number -1 is
    // 4294967295, so it ranks below 100 and takes the first empty row.
    struct Case {
        const char *name;
        std::vector<int32_t> before;
        int32_t value;
        int result;
        std::vector<int32_t> after;
    } cases[] = {
        {"empty table", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 500, 1,
         {500, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"equal goes below", {100, 200, 300, 0, 0, 0, 0, 0, 0, 0}, 200, 1,
         {100, 200, 200, 300, 0, 0, 0, 0, 0, 0}},
        {"worse than all fills the first empty row", {100, 200, 0, 0, 0, 0, 0, 0, 0, 0}, 900, 1,
         {100, 200, 900, 0, 0, 0, 0, 0, 0, 0}},
        {"full table, row 5", {1, 2, 3, 4, 6, 7, 8, 9, 10, 11}, 5, 1,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"full table, equal to the tenth", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10, 0,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"full table, best", {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 1, 1,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"negative compares unsigned", {100, 0, 0, 0, 0, 0, 0, 0, 0, 0}, -1, 1,
         {100, -1, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        ScratchDir dir;
        CScores s;
        // The starting table is built through AddScore itself. Zeros stand for empty rows and are
        // skipped, and the name "x" keeps a name entry from opening.
        for (int32_t v : c.before) {
            if (v) {
                ASSERT_EQ(s.AddScore(v, "x"), 1) << c.name;
            }
        }
        EXPECT_EQ(s.AddScore(c.value, "new"), c.result) << c.name;
        EXPECT_EQ(Values(s), c.after) << c.name;
    }
}

TEST(Scores, ANamedScoreIsSavedAtOnceInTheStoredLayout)
{
    ScratchDir dir;
    CScores s;
    // The four bytes of this value all differ, so the stored text shows their order.
    ASSERT_EQ(s.AddScore(0x01020304, "Ann"), 1);
    std::string data = StoredData();
    // A row is 32 name bytes and 4 value bytes, a table is 10 rows or 360 bytes, and 10 tables
    // make 3600 bytes. That is 7200 hex digits, plus 2 for the checksum.
    ASSERT_EQ(data.size(), 7202u);
    // Row 0 of table 0: "Ann", zero bytes to 32, then the value little-endian.
    EXPECT_EQ(data.substr(0, 8), "416E6E00");
    EXPECT_EQ(data.substr(64, 8), "04030201");
    // Checksum: 'A' + 'n' + 'n' + 1 + 2 + 3 + 4 = 0x127.
    EXPECT_EQ(data.substr(7200), "27");
    // A second object has nothing in memory, so what it returns must have come from the file.
    CScores back;
    ASSERT_EQ(back.Load(), 1);
    EXPECT_STREQ(back.GetRow(0)->name, "Ann");
    EXPECT_EQ(back.GetRow(0)->value, 0x01020304);
}

TEST(Scores, NameEntryTypesIntoTheNewRow)
{
    ScratchDir dir;
    CScores s;
    ASSERT_EQ(s.AddScore(300, "Ann"), 1);
    // The empty name opens the entry. 200 beats 300, so the new row is row 0 and Ann moves down to
    // row 1.
    ASSERT_EQ(s.AddScore(200, ""), 1);
    EXPECT_TRUE(s.IsNameEntryOn());
    EXPECT_EQ(s.GetEditRow(), 0);

    // Enter with an empty name keeps the entry open.
    s.OnKey(fw::MakeKeyDown(fw::VK_RETURN));
    EXPECT_TRUE(s.IsNameEntryOn());

    // Seventeen letters are sent and sixteen are kept: typing stops at 16 characters, although the
    // row has room for 31.
    Type(s, "abcdefghijklmnopq");
    EXPECT_STREQ(s.GetRow(0)->name, "abcdefghijklmnop");
    s.OnKey(fw::MakeKeyDown(fw::VK_BACK));
    EXPECT_STREQ(s.GetRow(0)->name, "abcdefghijklmno");
    // Control codes arriving as characters are not typed; keys other than the three do nothing.
    for (char code : {8, 13, 27, 1, 31})
        s.OnKey(fw::MakeChar(code));
    s.OnKey(fw::MakeKeyDown('A'));
    // A mouse message carrying the number of 'A' must not be taken for a typed letter, so the kind
    // of message has to be checked before its value.
    s.OnKey(fw::MakeMouseMove('A', 0));
    EXPECT_STREQ(s.GetRow(0)->name, "abcdefghijklmno");
    // Codes above 127 arrive sign-extended; the low byte is the character.
    s.OnKey(fw::MakeChar((char)0xE9));
    EXPECT_STREQ(s.GetRow(0)->name, "abcdefghijklmno\xe9");

    // With a name present, Enter closes the entry and saves. The fresh object below finds both the
    // typed name and the new order in the file.
    s.OnKey(fw::MakeKeyDown(fw::VK_RETURN));
    EXPECT_FALSE(s.IsNameEntryOn());
    CScores back;
    ASSERT_EQ(back.Load(), 1);
    EXPECT_STREQ(back.GetRow(0)->name, "abcdefghijklmno\xe9");
    EXPECT_EQ(Values(back), (std::vector<int32_t>{200, 300, 0, 0, 0, 0, 0, 0, 0, 0}));

    // Once the entry is closed keys change nothing.
    Type(s, "zz");
    EXPECT_STREQ(s.GetRow(0)->name, "abcdefghijklmno\xe9");
}

TEST(Scores, BackspaceEmptiesAOneCharacterName)
{
    ScratchDir dir;
    CScores s;
    ASSERT_EQ(s.AddScore(200, ""), 1);
    Type(s, "a");
    s.OnKey(fw::MakeKeyDown(fw::VK_BACK));
    EXPECT_STREQ(s.GetRow(0)->name, "");
    // Backspace on a name that is already empty must change nothing, and it must not close the
    // entry either.
    s.OnKey(fw::MakeKeyDown(fw::VK_BACK));
    EXPECT_STREQ(s.GetRow(0)->name, "");
    EXPECT_TRUE(s.IsNameEntryOn());
}

TEST(Scores, EscapeReloadsTheSavedTables)
{
    ScratchDir dir;
    CScores s;
    ASSERT_EQ(s.AddScore(300, "Ann"), 1);
    // Taken before the nameless score is added, to show at the end that neither that row nor the
    // typed letters reached the file.
    std::string before = StoredData();
    // 100 beats 300 and pushes Ann to row 1. Escape has to bring her back to row 0, which it does
    // by loading the file again.
    ASSERT_EQ(s.AddScore(100, ""), 1);
    Type(s, "Bo");
    s.OnKey(fw::MakeKeyDown(fw::VK_ESCAPE));
    EXPECT_FALSE(s.IsNameEntryOn());
    EXPECT_EQ(Values(s), (std::vector<int32_t>{300, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_STREQ(s.GetRow(0)->name, "Ann");
    EXPECT_EQ(StoredData(), before);
}

TEST(Scores, ARefusedScoreKeepsTheOpenEntryOnItsRow)
{
    ScratchDir dir;
    CScores s;
    // Nine rows are filled, so 50 takes the tenth, row index 9, and opens its entry. 60 is worse
    // than 50 in a table that is now full and is refused. The refusal must leave the edit row
    // alone, or the letters typed next would go nowhere or into another row.
    for (int32_t v = 1; v <= 9; ++v)
        ASSERT_EQ(s.AddScore(v, "x"), 1);
    ASSERT_EQ(s.AddScore(50, ""), 1);
    EXPECT_EQ(s.GetEditRow(), 9);
    EXPECT_EQ(s.AddScore(60, ""), 0);
    EXPECT_EQ(s.GetEditRow(), 9);
    Type(s, "Zed");
    EXPECT_STREQ(s.GetRow(9)->name, "Zed");
    EXPECT_EQ(s.GetRow(9)->value, 50);
}

TEST(Scores, LongNamesAreCutToTheRow)
{
    ScratchDir dir;
    CScores s;
    // The name field has 32 bytes including the terminating zero, so 31 of the 40 characters fit.
    std::string longName(40, 'n');
    ASSERT_EQ(s.AddScore(10, longName.c_str()), 1);
    EXPECT_EQ(std::string(s.GetRow(0)->name), std::string(31, 'n'));
}

TEST(Scores, DamagedFileReadsAsEmptyTablesAndLogsTheFault)
{
    ScratchDir dir;
    CScores s;
    ASSERT_EQ(s.AddScore(10, "Ann"), 1);
    std::string good = StoredData();
    // Both damaged texts keep the full length, so they get past the length check. One has a
    // changed last checksum digit, the other a letter that is not a hex digit at index 100, which
    // the log counts from 1 and reports as character 101.
    std::string badSum = good;
    badSum[badSum.size() - 1] = badSum.back() == '0' ? '1' : '0';
    std::string badHex = good;
    badHex[100] = 'G';
    // The short case loses its first 4 digits, leaving 7202 - 4 = 7198. A missing file is the
    // normal state before the first save and is not logged, unlike a file without the key.
    struct Case {
        const char *name;
        std::string file;
        const char *fault; // in the log line; null: nothing logged
    } cases[] = {
        {"checksum", "[HIGH SCORES]\r\nData=" + badSum + "\r\n", "checksum"},
        {"short", "[HIGH SCORES]\r\nData=" + good.substr(4) + "\r\n", "7198 characters"},
        {"bad hex", "[HIGH SCORES]\r\nData=" + badHex + "\r\n", "digit at character 101"},
        {"1 MB value", "[HIGH SCORES]\r\nData=" + std::string(1 << 20, 'A') + "\r\n",
         "1048576 characters"},
        {"no key", "[HIGH SCORES]\r\n", "no 'Data'"},
        {"beyond what an INI file may hold",
         "[HIGH SCORES]\r\nData=" + good + "\r\n" + std::string(fw::MAX_INI_LINES, '\n'),
         "more than 65536 lines"},
        {"garbage", std::string("\x01\x02[[[==\xff\r\n", 10), "no 'Data'"},
        {"no file", "", nullptr},
    };
    for (const Case &c : cases) {
        // The log is removed too, so that the searches below cannot match an entry left by the
        // previous case.
        fw::RemoveFile(dir.file("applog.htm").c_str());
        fw::RemoveFile(dir.file("scores.ini").c_str());
        if (c.fault)
            WriteTextFile(dir.file("scores.ini"), c.file);
        CScores back;
        // Puts a row in memory without saving it, since its name is empty. A failed Load must
        // clear that row instead of leaving the old table in place.
        ASSERT_EQ(back.AddScore(5, ""), 1);
        EXPECT_EQ(back.Load(), 0) << c.name;
        EXPECT_EQ(Values(back), std::vector<int32_t>(10, 0)) << c.name;
        std::string log = ReadTextFile(dir.file("applog.htm"));
        if (!c.fault) {
            EXPECT_EQ(log, "") << c.name;
            continue;
        }
        // The shared part of the message is checked first, then the words particular to this kind
        // of damage.
        EXPECT_NE(log.find("WARNING: damaged table in 'scores.ini': "), std::string::npos)
            << c.name << ": " << log;
        EXPECT_NE(log.find(c.fault), std::string::npos) << c.name << ": " << log;
    }
}

// The first start writes the built-in table; an unreadable one is replaced.
TEST(Scores, StartWritesTheDefaultTableInOneReplace)
{
    struct Case {
        const char *name;
        const char *file;   // scores.ini before the start; null: none
        bool folder;        // a folder in its place, so every write fails
        int replaces;
        const char *logged; // null: no warning or failure
    } cases[] = {
        {"first start", nullptr, false, 1, nullptr},
        {"damaged table", "[HIGH SCORES]\r\nData=0011\r\n", false, 1, "damaged table"},
        {"write fails", nullptr, true, 0, "CScores::Save(): FAILED to write 'scores.ini'"},
    };
    for (const Case &c : cases) {
        ScratchDir dir;
        // Must be set before the app starts, so that a lookup through this variable stays inside
        // the scratch folder.
        setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
        if (c.file)
            WriteTextFile(dir.file("scores.ini"), c.file);
        // A file cannot be renamed onto a folder, so saving fails while the rest of the start goes
        // on.
        if (c.folder)
            fw::MakeFolders(dir.file("scores.ini").c_str());
        // Created after the setup above, so that what is counted comes from the app alone.
        ReplaceCounter replaces(dir.path(), "scores.ini");
        ASSERT_TRUE(replaces.Watching());
        {
            GameApp app;
            // Set before Init, because the relative file names must go on pointing into the
            // scratch folder.
            app.mChangeToProgramDir = false;
            ASSERT_TRUE(app.Init()) << c.name;
            // The table in play is the built-in one, written or not.
            EXPECT_EQ(Values(gGameCore.scores), kDefaultValues) << c.name;
        }
        unsetenv("XDG_CONFIG_HOME");
        EXPECT_EQ(replaces.Count(), c.replaces) << c.name;
        std::string log = ReadTextFile(dir.file("applog.htm"));
        if (c.logged)
            EXPECT_NE(log.find(c.logged), std::string::npos) << c.name;
        else
            EXPECT_EQ(log.find("scores.ini"), std::string::npos) << c.name;
        if (c.folder)
            continue;
        CScores back;
        ASSERT_EQ(back.Load(), 1) << c.name;
        EXPECT_EQ(Values(back), kDefaultValues) << c.name;
    }
}

TEST(Scores, ALoadedNameIsAlwaysTerminated)
{
    ScratchDir dir;
    // A record whose first name fills all 32 bytes.
    std::vector<unsigned char> data(SCORE_DATA_SIZE, 0);
    memset(data.data(), 'A', SCORE_NAME_SIZE);
    data[SCORE_NAME_SIZE] = 7;
    // Written with the same record function, so length and checksum are right and Load has no
    // reason to reject the data. What remains to test is the unterminated name.
    ASSERT_EQ(WriteProfileStruct("HIGH SCORES", "Data", data.data(), (unsigned)data.size(),
                                 "scores.ini"),
              1);
    CScores s;
    ASSERT_EQ(s.Load(), 1);
    // The last of the 32 bytes becomes the terminator, which leaves 31 letters. The value right
    // behind the name must stay untouched.
    EXPECT_EQ(std::string(s.GetRow(0)->name), std::string(31, 'A'));
    EXPECT_EQ(s.GetRow(0)->value, 7);
}

TEST(Scores, DefaultRowsReadBestFirst)
{
    ScratchDir dir;
    CScores s;
    s.AddDefaultScores();
    EXPECT_EQ(Values(s), kDefaultValues);
    // AddDefaultScores saves by itself: no other call comes before this load.
    CScores back;
    ASSERT_EQ(back.Load(), 1);
    EXPECT_EQ(Values(back), kDefaultValues);
    for (int r = 0; r < SCORE_ROW_COUNT; ++r)
        EXPECT_NE(back.GetRow(r)->name[0], 0) << r;
}

TEST(Scores, TablesAreSeparate)
{
    ScratchDir dir;
    CScores s;
    s.SetTable(3);
    ASSERT_EQ(s.AddScore(10, "t3"), 1);
    // Tables run from 0 to 9. An index outside that range is ignored and the selected table stays
    // 3.
    s.SetTable(10);
    EXPECT_EQ(s.GetTable(), 3);
    s.SetTable(0);
    EXPECT_EQ(s.GetRow(0)->value, 0);
    std::string data = StoredData();
    // Table 3 starts at byte 3 * 360.
    EXPECT_EQ(data.substr(3 * 360 * 2, 4), "7433");
    // Table 0 is selected here, yet table 3 is empty afterwards, so Clear empties the tables
    // together and saves the result.
    EXPECT_EQ(s.Clear(), 1);
    CScores back;
    ASSERT_EQ(back.Load(), 1);
    back.SetTable(3);
    EXPECT_EQ(back.GetRow(0)->value, 0);
}

TEST(Scores, TimeTextDropsSeconds)
{
    ScratchDir dir;
    WriteTextFile(dir.file("language.ini"), "[ENGLISH]\r\nhours=h\r\nminutes=min\r\n");
    CopyText(gLanguageName, sizeof gLanguageName, "ENGLISH");
    // Under a minute the text is empty; from 60 seconds on both units are shown, even when one is
    // zero. 34380 is 9 * 3600 + 1980, and 1980 seconds are 33 minutes.
    struct Case {
        int32_t value;
        const char *want;
    } cases[] = {
        {0, ""},           {59, ""},           {60, "0h 1min"},
        {3600, "1h 0min"}, {13200, "3h 40min"}, {34380, "9h 33min"},
    };
    for (const Case &c : cases) {
        // Starts with text in the buffer, so that an empty result must really have been written.
        char out[64] = "junk";
        CScores::FormatTime(c.value, out, sizeof out);
        EXPECT_STREQ(out, c.want) << c.value;
    }
    gLanguageName[0] = 0;
}

TEST(Scores, RowsShowRankNameAndTheBlinkingCaret)
{
    ScratchDir dir;
    WriteTextFile(dir.file("language.ini"), "[ENGLISH]\r\nhours=h\r\nminutes=min\r\n");
    CopyText(gLanguageName, sizeof gLanguageName, "ENGLISH");
    CScores s;
    ASSERT_EQ(s.AddScore(3600, "Ann"), 1);
    // 7260 seconds are 2 h 1 min, which ranks below 3600, so row 1 is the one being named.
    ASSERT_EQ(s.AddScore(7260, ""), 1);
    Type(s, "Bo");
    uint32_t now = 0;
    // The clock reads the local variable by reference, so each case can set the time. It has to be
    // removed before the variable goes out of scope.
    fw::SetClockSource([&now] { return now; });

    // The caret shows for the first 500 ms of each second and is replaced by a space for the rest,
    // so the text keeps its number of characters. Colour -1 is 0xFFFFFFFF, opaque white, and
    // 0xFFFF5555 marks the row being named.
    struct Case {
        const char *name;
        int row;
        uint32_t ms;
        int colour;
        const char *rank, *text, *time;
    } cases[] = {
        {"best row", 0, 0, -1, "1", "Ann", "1h 0min"},
        {"caret shown", 1, 499, (int)0xFFFF5555, "2", "Bo_", "2h 1min"},
        {"caret blank", 1, 500, (int)0xFFFF5555, "2", "Bo ", "2h 1min"},
        {"caret back", 1, 1000, (int)0xFFFF5555, "2", "Bo_", "2h 1min"},
        {"empty row", 9, 0, -1, "10", "", ""},
    };
    for (const Case &c : cases) {
        now = c.ms;
        ScoreRowText row;
        ASSERT_TRUE(s.GetRowText(c.row, 0.27f, 0.036f, row)) << c.name;
        // The heading takes the first step, so row 0 is one step down: 0.27 + 0.036 * 1.25 =
        // 0.315.
        EXPECT_FLOAT_EQ(row.y, 0.27f + (float)(c.row + 1) * 0.036f * 1.25f) << c.name;
        EXPECT_EQ(row.colour, c.colour) << c.name;
        EXPECT_STREQ(row.rank, c.rank) << c.name;
        EXPECT_STREQ(row.name, c.text) << c.name;
        EXPECT_STREQ(row.time, c.time) << c.name;
    }
    ScoreRowText row;
    EXPECT_FALSE(s.GetRowText(10, 0.27f, 0.036f, row));

    // Once named, the row is drawn like the others.
    s.OnKey(fw::MakeKeyDown(fw::VK_RETURN));
    ASSERT_TRUE(s.GetRowText(1, 0.27f, 0.036f, row));
    EXPECT_EQ(row.colour, -1);
    EXPECT_STREQ(row.name, "Bo");
    // Drawing with no font loaded draws nothing and fails nothing.
    s.Draw(0.27f, 0.036f, 0.25f, 0.3f, 0.6f);
    fw::SetClockSource({});
    gLanguageName[0] = 0;
}

// A font of solid white glyphs 4 pixels wide and 10 high, one column apart.
void WriteBlockFont(ScratchDir &dir, const char *charlist)
{
    int count = (int)strlen(charlist);
    // One empty column comes first, then 5 columns per glyph: 4 solid and 1 empty. Two glyphs give
    // a width of 11.
    auto image = fw::MemoryImage::Create(count * 5 + 1, 10);
    for (int g = 0; g < count; ++g) {
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 4; ++x)
                image->GetBits()[y * image->GetWidth() + 1 + g * 5 + x] = 0xFFFFFFFF;
        }
    }
    fw::MakeFolders(dir.file("Fonts").c_str());
    // A failed ASSERT leaves just this helper; the calling test goes on to its own check that the
    // font loads.
    ASSERT_TRUE(fw::WritePngFile(*image, dir.file("Fonts/block.png").c_str()));
    WriteTextFile(dir.file("Fonts/fonts.xml"),
                  std::string("<Font image=\"Fonts\\block.png\" charlist=\"") + charlist + "\"/>");
}

TEST(Scores, DrawShowsTheRowsOnScreen)
{
    ScratchDir dir;
    WriteTextFile(dir.file("language.ini"), "[ENGLISH]\r\nhours=h\r\nminutes=min\r\n");
    CopyText(gLanguageName, sizeof gLanguageName, "ENGLISH");
    // Holds the digits, the letters of the two units and names, and the caret, which are the
    // glyphs the rows below need.
    WriteBlockFont(dir, "0123456789hmin_ABo");
    ASSERT_TRUE(gFontManager.LoadFonts("Fonts/fonts.xml"));
    ASSERT_EQ(gFontManager.SelectFont("Fonts\\block.png"), 1);
    auto surface = fw::RenderSurface::Create(800, 600);
    ASSERT_NE(surface, nullptr) << fw::RenderSurface::LastError();
    gSpriteManager.SetRenderTarget(nullptr, &surface->GetGraphics());
    gSpriteManager.menuTextFlag = 1;
    // Time 0 falls in the half second in which the caret is shown.
    fw::SetClockSource([] { return 0u; });

    CScores s;
    ASSERT_EQ(s.AddScore(3600, "AB"), 1);
    ASSERT_EQ(s.AddScore(7200, ""), 1);
    Type(s, "Bo");
    s.Draw(0.27f, 0.036f, 0.25f, 0.3f, 0.6f);

    // Row r (from 1) is centred at y = (0.27 + r * 0.045) * 600; columns at 200, 240, 480.
    struct Case {
        const char *name;
        int y;
        uint32_t rank, text, time; // pixel just right of each column's start
    } cases[] = {
        {"named row", 189, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
        {"row being named", 216, 0xFFFF5555, 0xFFFF5555, 0xFFFF5555},
        {"empty row", 243, 0xFFFFFFFF, 0xFF000000, 0xFF000000},
        {"last row", 432, 0xFFFFFFFF, 0xFF000000, 0xFF000000},
    };
    for (const Case &c : cases) {
        // Text starts at x = 0.25 * 800 = 200, and a glyph is solid for 4 pixels, so one pixel
        // further right lies inside it. Empty rows still show their rank, but the name and time
        // columns stay black.
        EXPECT_EQ(surface->GetPixel(201, c.y), c.rank) << c.name;
        EXPECT_EQ(surface->GetPixel(241, c.y), c.text) << c.name;
        EXPECT_EQ(surface->GetPixel(481, c.y), c.time) << c.name;
    }
    // Nothing between the rows.
    EXPECT_EQ(surface->GetPixel(201, 202), 0xFF000000u);

    gSpriteManager.menuTextFlag = 0;
    // The surface is local to this test, so the sprite manager must let go of its graphics before
    // it is destroyed.
    gSpriteManager.SetRenderTarget(nullptr, nullptr);
    fw::SetClockSource({});
    gLanguageName[0] = 0;
}

} // namespace
