/*
 * Checks how text from INI files and attributes becomes strings, numbers and binary records, and
 * how language texts, random integers and the frame rate are produced. The file tests write into a
 * ScratchDir and read back through the setting functions by bare file name. A missing value
 * returns 0 and leaves the caller's variable alone, while unreadable text counts as the number 0.
 * Clock, time of day and random source are replaced where exact results are needed and then reset,
 * because they are shared by the whole process.
 */
#include "engine/Settings.h"

#include "TestUtil.h"
#include "engine/Log.h"
#include "platform/Clock.h"
#include "platform/Ini.h"

#include <clocale>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace {

TEST(Settings, ConfigValuesAndTypedReads)
{
    ScratchDir dir;
    WriteTextFile(dir.file("config.ini"),
                  "[OPTIONS]\n"
                  "empty=\n"
                  "exp=1e3\n"
                  "junk=7x\n"
                  "neg=-2.9\n"
                  "huge=1e300\n"
                  "nan=nan\n"
                  "vol=0.25\n"
                  "text=abc\n"
                  "long=" + std::string(300, 'q') + "\n");
    char buf[SETTING_BUFFER_SIZE];
    // An empty value counts as not set, but the buffer is still emptied.
    EXPECT_EQ(ReadSetting("OPTIONS", "empty", buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(ReadSetting("OPTIONS", "long", buf, sizeof buf), 1);
    // A long value is cut, not refused: 254 of the 300 characters arrive and the call still
    // returns 1.
    EXPECT_EQ(std::string(buf), std::string(254, 'q'));

    // The text is read as a floating-point number first, so 1e3 gives 1000. It is then cut toward
    // zero, -2.9 to -2, and clamped, 1e300 to INT_MAX.
    struct Case {
        const char *key;
        int ok, want;
    } ints[] = {
        {"exp", 1, 1000}, {"junk", 1, 7},       {"neg", 1, -2},     {"huge", 1, INT_MAX},
        {"nan", 1, 0},    {"text", 1, 0},       {"empty", 0, -99},  {"absent", 0, -99},
    };
    for (const Case &c : ints) {
        // A value no case in the file produces, so that -99 afterwards means the variable was not
        // written.
        int out = -99;
        EXPECT_EQ(ReadSettingInt("OPTIONS", c.key, out), c.ok) << c.key;
        EXPECT_EQ(out, c.want) << c.key;
    }
    float f = 0.75f;
    EXPECT_EQ(ReadSettingFloat("OPTIONS", "vol", f), 1);
    EXPECT_FLOAT_EQ(f, 0.25f);
    f = 0.75f;
    EXPECT_EQ(ReadSettingFloat("OPTIONS", "absent", f), 0);
    EXPECT_FLOAT_EQ(f, 0.75f);

    EXPECT_EQ(WriteSetting("PLAYERS", "CurrentPlayer", "2"), 1);
    int cur = 0;
    EXPECT_EQ(ReadSettingInt("PLAYERS", "CurrentPlayer", cur), 1);
    EXPECT_EQ(cur, 2);
}

TEST(Settings, NumbersIgnoreTheProcessLocale)
{
    const char *old = setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because the text returned by setlocale may be overwritten by the next call.
    std::string saved = old ? old : "C";
    // A locale with a decimal comma, when the machine has one.
    bool haveComma = setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    float f = 0;
    // With a decimal comma in force, strtod would stop at the point and return 0.
    AttributeToFloat(f, "0.5");
    EXPECT_FLOAT_EQ(f, 0.5f);
    // Restored before the skip below, which leaves the test. The check above has run by then, in
    // whichever locale was available.
    setlocale(LC_NUMERIC, saved.c_str());
    if (!haveComma)
        GTEST_SKIP() << "no decimal-comma locale here";
}

TEST(Settings, AttributeConversions)
{
    // Attributes accept hexadecimal, so 0x10 is 16. Null stands for an absent attribute: it
    // returns 0 and the variable keeps its 5.
    struct Case {
        const char *text;
        int ok, want;
    } cases[] = {
        {"2.9", 1, 2}, {"-2.9", 1, -2}, {"abc", 1, 0}, {"  42", 1, 42}, {"0x10", 1, 16},
        {"1e10", 1, INT_MAX}, {"-1e10", 1, INT_MIN}, {nullptr, 0, 5},
    };
    for (const Case &c : cases) {
        int out = 5;
        EXPECT_EQ(AttributeToInt(out, c.text), c.ok) << (c.text ? c.text : "null");
        EXPECT_EQ(out, c.want) << (c.text ? c.text : "null");
    }
    float f = 1.5f;
    EXPECT_EQ(AttributeToFloat(f, nullptr), 0);
    EXPECT_FLOAT_EQ(f, 1.5f);

    char field[8] = "keep";
    EXPECT_EQ(CopyAttribute(field, sizeof field, nullptr), 0);
    EXPECT_STREQ(field, "keep");
    // Eight bytes hold seven characters and the terminator, so the text ends after "a much ".
    EXPECT_EQ(CopyAttribute(field, sizeof field, "a much longer text"), 1);
    EXPECT_STREQ(field, "a much ");
    EXPECT_EQ(ParseInt("  -12abc"), -12);
    EXPECT_EQ(ParseInt("99999999999"), INT_MAX);
    EXPECT_EQ(DoubleToInt(NAN), 0);
}

TEST(Settings, NumbersTakeOneSignAtMost)
{
    // As the standard parse: a second sign, also one after "0x", ends the number.
    struct Case {
        const char *text;
        double number;
        int whole;
    } cases[] = {
        {"--5", 0, 0},    {"+-5", 0, 0},    {"-+5", 0, 0},     {"++5", 0, 0},
        {"0x-5", 0, 0},   {"0x+5", 0, 0},   {"-0x-5", 0, 0},   {" - 5", 0, 0},
        {"-5", -5, -5},   {"+5", 5, 5},     {"-0x10", -16, 0}, {"+0x1p1", 2, 0},
        {"-2.5e-1", -0.25, -2}, {"--inf", 0, 0},
    };
    for (const Case &c : cases) {
        // Exact comparison works here: the expected numbers have exact binary forms, and a minus
        // zero compares equal to 0.
        EXPECT_EQ(ParseNumber(c.text), c.number) << c.text;
        EXPECT_EQ(ParseInt(c.text), c.whole) << c.text;
    }
}

TEST(Settings, RecordsInAnyIniFile)
{
    ScratchDir dir;
    const unsigned char rec[4] = {1, 0, 0, 0};
    ASSERT_EQ(WriteProfileStruct("Bob", "Data", rec, sizeof rec, "players.ini"), 1);
    // The four bytes as hex digits, followed by their sum, 1, as the checksum 01.
    EXPECT_NE(ReadTextFile(dir.file("players.ini")).find("Data=0100000001"), std::string::npos);
    unsigned char back[4] = {};
    // Section and key are found regardless of case, but a record whose size differs from the one
    // asked for is refused.
    EXPECT_EQ(ReadProfileStruct("bob", "data", back, sizeof back, "players.ini"), 1);
    EXPECT_EQ(back[0], 1);
    EXPECT_EQ(ReadProfileStruct("Bob", "Data", back, 5, "players.ini"), 0);
}

TEST(Settings, LanguageTexts)
{
    ScratchDir dir;
    WriteTextFile(dir.file("language.ini"), "[ENGLISH]\nquorvel=The Game\n");
    CopyText(gLanguageName, sizeof gLanguageName, "ENGLISH");
    EXPECT_STREQ(GetLanguageText("quorvel"), "The Game");
    EXPECT_STREQ(GetLanguageText("missing"), "");

    // A fixed time makes the log lines predictable, so the whole file can be compared.
    fw::SetTimeOfDaySource([] { return fw::TimeOfDay{1, 2, 3}; });
    WriteLog("start", LOG_NEW_FILE);
    gLanguageName[0] = 0;
    // Asked twice, because the warning is written for each call and not just for the first.
    EXPECT_STREQ(GetLanguageText("quorvel"), "");
    EXPECT_STREQ(GetLanguageText("quorvel"), "");
    fw::SetTimeOfDaySource(nullptr);
    const std::string warning = "01:02:03 : Warning: language not defined in 'config.ini'<BR>";
    EXPECT_EQ(ReadTextFile(dir.file("applog.htm")), "01:02:03 : start<BR>" + warning + warning);
}

TEST(Settings, LanguageTextsFollowTheFileAndTheCurrentDirectory)
{
    // Files that look settled: only their identity shows a change.
    fw::SetIniClockSource([] { return 4000000000LL * 1000000000LL; });
    // Made before the next one, so that the later folder is the current one when the first text is
    // read.
    ScratchDir other;
    WriteTextFile(other.file("language.ini"), "[ENGLISH]\nbtn_play=Other\n");
    ScratchDir dir;
    WriteTextFile(dir.file("language.ini"), "[ENGLISH]\nbtn_play=Play\n");
    CopyText(gLanguageName, sizeof gLanguageName, "ENGLISH");
    EXPECT_STREQ(GetLanguageText("btn_play"), "Play");
    // Edited by hand while the game runs: same size, new text.
    WriteTextFile(dir.file("language.ini"), "[ENGLISH]\nbtn_play=Go!!\n");
    EXPECT_STREQ(GetLanguageText("btn_play"), "Go!!");
    // The same relative name now means another file, so texts remembered from the first folder
    // must not be returned.
    fw::SetCurrentDir(other.path().c_str());
    EXPECT_STREQ(GetLanguageText("btn_play"), "Other");
    fw::SetCurrentDir(dir.path().c_str());
    EXPECT_STREQ(GetLanguageText("btn_play"), "Go!!");
    fw::SetIniClockSource(nullptr);
}

TEST(Settings, RandomIntCoversItsRange)
{
    // A fixed seed gives the same draws in each run, so the counts below cannot fail by chance.
    fw::SeedRand(12345);
    struct Case {
        int lo, hi;
    } cases[] = {{0, 0}, {3, 5}, {0, 9}, {7, 7}};
    for (const Case &c : cases) {
        std::map<int, int> seen;
        for (int i = 0; i < 3000; ++i) {
            int r = RandomInt(c.lo, c.hi);
            ASSERT_GE(r, c.lo);
            ASSERT_LE(r, c.hi);
            ++seen[r];
        }
        EXPECT_EQ((int)seen.size(), c.hi - c.lo + 1) << c.lo << ".." << c.hi;
        // Each number must come up more than half as often as an even spread would give: for 0 to
        // 9 that is over 150 of the expected 300.
        for (auto &kv : seen)
            EXPECT_GT(kv.second, 3000 / (c.hi - c.lo + 1) / 2) << kv.first;
    }
    // A range whose end lies below its start gives the start.
    EXPECT_EQ(RandomInt(5, 2), 5);
}

TEST(Settings, RandomIntFollowsTheFifteenBitFormula)
{
    // k = floor(rand / 32767 * (hi + 1)); the top value 32767 lands past hi and is drawn again.
    std::vector<int> draws = {32767, 16383, 0};
    size_t next = 0;
    fw::SetRandSource([&] { return draws[next++ % draws.size()]; });
    // 32767 gives 10, which is past 9, so a second draw is taken: 16383 / 32767 * 10 is just under
    // 5 and gives 4. The next call uses the 0.
    EXPECT_EQ(RandomInt(0, 9), 4);
    EXPECT_EQ(RandomInt(0, 9), 0);
    fw::SetRandSource(nullptr);
}

TEST(Settings, FrameRateCounter)
{
    // Each rate is the frames counted since the last measurement over the time since it.
    uint32_t now = 0;
    fw::SetClockSource([&] { return now; });
    // GetFPS counts a frame per call and measures again once more than a second has passed. At
    // 1500 ms it has 2 frames over 1.5 s. At 2000 just 500 ms have gone by, so the old rate stays,
    // and at 2600 it has 2 frames over 1.1 s.
    struct Step {
        uint32_t ms;
        float want;
    } steps[] = {{500, 0.0f}, {1500, 2 / 1.5f}, {2000, 2 / 1.5f}, {2600, 2 / 1.1f}};
    for (const Step &s : steps) {
        now = s.ms;
        EXPECT_NEAR(GetFPS(), s.want, 0.001f) << s.ms;
    }
    fw::SetClockSource(nullptr);
}

} // namespace
