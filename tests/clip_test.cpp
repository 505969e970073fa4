/*
 * Checks that CClip loads XML clip files into a bounded list of ImageEffect entries and plays that
 * list as records of the global gEffectManager. Each test writes a small clip file into a scratch
 * folder, loads it by a relative path and then reads the entries, the lines logged to applog.htm
 * or the effect records. Time comes from a counter in the fixture, so a test sets the clock and
 * calls Update itself. The clock source and the effect manager outlive a test, so SetUp and
 * TearDown reset them.
 */
#include "engine/Clip.h"

#include "TestUtil.h"
#include "engine/EffectManager.h"
#include "platform/Clock.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

class ClipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lambda reads ms at each call, so changing the field moves the clock. It captures
        // this, so TearDown must take it out before the fixture dies.
        fw::SetClockSource([this] { return ms; });
        fw::MakeFolders(dir.file("Levels").c_str());
        gEffectManager.Clear();
    }
    void TearDown() override
    {
        gEffectManager.Clear();
        fw::SetClockSource(nullptr);
    }
    // Writes Levels/name holding a Clip element with the given entries.
    void WriteClip(const char *name, const std::string &entries)
    {
        WriteTextFile(dir.file(std::string("Levels/") + name),
                      "<?xml version=\"1.0\"?>\n<Clip>\n" + entries + "</Clip>\n");
    }
    // The xc values cycle from 0.0 to 0.9. Each entry has a showTime of 1, because Load skips
    // entries that take no time.
    static std::string Fades(int n)
    {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += "<ImageEffect type=\"fadein-fadeout\" xc=\"0." + std::to_string(i % 10) +
                 "\" img=\"Graphics\\logo.png\" showTime=\"1\"/>\n";
        return s;
    }
    std::string Log() { return ReadTextFile(dir.file("applog.htm")); }
    static int Count(const std::string &text, const std::string &what)
    {
        int n = 0;
        // The search resumes one character after each match, so overlapping matches would count
        // separately.
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
    void UpdateAt(double t)
    {
        // Rounding matters: a product such as 1.016 * 1000 can land just under 1016, and a plain
        // cast would lose a millisecond.
        ms = (uint32_t)llround(t * 1000.0);
        gEffectManager.Update();
    }

    ScratchDir dir;
    // The clock starts at one second, so an entry with startTime 2 begins at 3.0 when it is played
    // at once.
    uint32_t ms = 1000;
};

TEST_F(ClipTest, LoadStopsAtTwentyEntriesWithOneWarning)
{
    struct Case {
        // Reaching the limit is enough for the warning: a file of exactly 20 entries keeps them
        // all and still warns, while 19 stays silent.
        int entries, count, warnings;
    } cases[] = {{25, 20, 1}, {20, 20, 1}, {19, 19, 0}};
    for (const Case &c : cases) {
        WriteClip("clip1.xml", Fades(c.entries));
        WriteTextFile(dir.file("applog.htm"), "");
        CClip clip;
        EXPECT_TRUE(clip.Load("Levels\\clip1.xml")) << c.entries;
        EXPECT_EQ(clip.GetCount(), c.count) << c.entries;
        EXPECT_EQ(Count(Log(), "WARNING: Too many effect in clip - 20"), c.warnings) << c.entries;
        EXPECT_EQ(Count(Log(), "Loading XML clip:  'Levels\\clip1.xml' ... OK"), 1);
    }
}

TEST_F(ClipTest, AttributesAreReadAndAbsentOnesStayCleared)
{
    // The Other element is passed over. A number is read as far as it goes, so "0.5x" gives 0.5,
    // and "junk" leaves the cleared 0.
    WriteClip("clip1.xml",
              "<Other type=\"move\" showTime=\"1\"/>\n"
              "<ImageEffect type=\"move\" xc=\"0.25\" yc=\"0.5x\" xc2=\"0.75\" yc2=\"junk\""
              " img=\"Graphics\\a.png\" startTime=\"2\" showTime=\"1.5\" delayTime=\"3\""
              " hideTime=\"0.5\"/>\n");
    CClip clip;
    ASSERT_TRUE(clip.Load("Levels/clip1.xml"));
    ASSERT_EQ(clip.GetCount(), 1);
    const ImageEffect *e = clip.GetEntry(0);
    EXPECT_STREQ(e->type, "move");
    EXPECT_EQ(e->xc, 0.25f);
    EXPECT_EQ(e->yc, 0.5f);
    EXPECT_EQ(e->xc2, 0.75f);
    EXPECT_EQ(e->yc2, 0.0f);
    EXPECT_STREQ(e->img, "Graphics\\a.png");
    EXPECT_EQ(e->startTime, 2.0f);
    EXPECT_EQ(e->hideTime, 0.5f);

    // Loading again starts from the first entry, with nothing left of the old one.
    WriteClip("clip1.xml", "<ImageEffect type=\"zoomin-fadeout\" hideTime=\"1\"/>\n");
    ASSERT_TRUE(clip.Load("Levels/clip1.xml"));
    ASSERT_EQ(clip.GetCount(), 1);
    EXPECT_STREQ(clip.GetEntry(0)->type, "zoomin-fadeout");
    EXPECT_EQ(clip.GetEntry(0)->xc, 0.0f);
    EXPECT_STREQ(clip.GetEntry(0)->img, "");
    EXPECT_EQ(clip.GetEntry(1), nullptr);
}

TEST_F(ClipTest, BadFilesAndBadEntries)
{
    WriteClip("clip1.xml", Fades(3));
    CClip clip;
    ASSERT_TRUE(clip.Load("Levels\\clip1.xml"));

    // A missing or malformed file fails and leaves the clip as it was.
    EXPECT_FALSE(clip.Load("Levels\\missing.xml"));
    WriteTextFile(dir.file("Levels/broken.xml"), "<Clip><ImageEffect");
    EXPECT_FALSE(clip.Load("Levels\\broken.xml"));
    EXPECT_EQ(clip.GetCount(), 3);
    EXPECT_EQ(Count(Log(), "Loading XML clip:  'Levels\\missing.xml' ... FAILED"), 1);
    EXPECT_EQ(Count(Log(), "Loading XML clip:  'Levels\\broken.xml' ... FAILED"), 1);

    // A document with no Clip element is an empty clip.
    WriteTextFile(dir.file("Levels/other.xml"), "<Movie><ImageEffect showTime=\"1\"/></Movie>");
    // This also returns false, but unlike a missing or malformed file it empties the clip: the
    // three entries from before are gone.
    EXPECT_FALSE(clip.Load("Levels\\other.xml"));
    EXPECT_EQ(clip.GetCount(), 0);

    // Entries that would never end, or whose image name does not fit, are skipped.
    WriteClip("clip1.xml",
              "<ImageEffect type=\"move\" img=\"a.png\"/>\n"
              "<ImageEffect type=\"move\" showTime=\"1\" delayTime=\"-1\"/>\n"
              "<ImageEffect type=\"move\" showTime=\"nan\"/>\n"
              "<ImageEffect type=\"move\" showTime=\"1\" img=\"" + std::string(80, 'x') + "\"/>\n"
              "<ImageEffect type=\"move\" img=\"kept.png\" hideTime=\"0.5\"/>\n");
    // Emptying the log leaves just this load's warnings to count, one for each of the four skipped
    // entries. Their times add up to 0, to 1 - 1 = 0 and to no number, and the fourth has an
    // 80-character image name.
    WriteTextFile(dir.file("applog.htm"), "");
    ASSERT_TRUE(clip.Load("Levels\\clip1.xml"));
    ASSERT_EQ(clip.GetCount(), 1);
    EXPECT_STREQ(clip.GetEntry(0)->img, "kept.png");
    EXPECT_EQ(Count(Log(), "WARNING"), 4);
}

TEST_F(ClipTest, PlayAddsOneEffectPerKnownEntryOnTheLowerLayer)
{
    WriteClip("clip1.xml",
              "<ImageEffect type=\"fadein-fadeout\" xc=\"0.5\" yc=\"0.4\" img=\"a.png\""
              " startTime=\"2\" showTime=\"1\" delayTime=\"3\" hideTime=\"1\"/>\n"
              "<ImageEffect type=\"Move\" xc=\"0.5\" showTime=\"1\"/>\n"
              "<ImageEffect type=\"zoomin-fadeout\" xc=\"0.3\" yc=\"0.3\" showTime=\"0.5\""
              " delayTime=\"1\" hideTime=\"0.5\"/>\n"
              "<ImageEffect type=\"move\" xc=\"0.6\" yc=\"0.7\" startTime=\"1\" showTime=\"2\"/>\n");
    CClip clip;
    ASSERT_TRUE(clip.Load("Levels\\clip1.xml"));
    EXPECT_EQ(clip.GetCount(), 4);
    clip.Play();
    // The type is matched with its letter case, so "Move" adds nothing and four entries give three
    // records. The move entry is therefore record 2, not 3.
    ASSERT_EQ(gEffectManager.GetCount(), 3);

    const EffectRecord *fade = gEffectManager.GetRecord(0);
    EXPECT_EQ(fade->type, EFFECT_FADE);
    EXPECT_EQ(fade->layer, EFFECT_LAYER_LOWER);
    EXPECT_EQ(fade->startTime, 3.0f);
    // The duration is the sum of the show, delay and hide times: 1 + 3 + 1 = 5. The start time is
    // counted from the clock at Play: 1 + 2 = 3.
    EXPECT_EQ(fade->duration, 5.0f);
    EXPECT_EQ(fade->y, 0.4f);
    EXPECT_STREQ(fade->text, "");
    const EffectRecord *zoom = gEffectManager.GetRecord(1);
    EXPECT_EQ(zoom->type, EFFECT_ZOOM_FADE);
    EXPECT_EQ(zoom->duration, 2.0f);
    // A move without a target goes to the top-left corner, at its own size.
    const EffectRecord *move = gEffectManager.GetRecord(2);
    EXPECT_EQ(move->type, EFFECT_MOVE);
    EXPECT_EQ(move->layer, EFFECT_LAYER_LOWER);
    EXPECT_EQ(move->x, 0.6f);
    EXPECT_EQ(move->x2, 0.0f);
    EXPECT_EQ(move->y2, 0.0f);
    EXPECT_EQ(move->scaleA, 1.0f);
    EXPECT_EQ(move->scaleB, 1.0f);
    EXPECT_EQ(move->sparkTrail, 0);
}

TEST_F(ClipTest, PlayedFadeWaitsRunsItsPhasesAndLeavesAfterAboutSevenSeconds)
{
    WriteClip("clip1.xml", "<ImageEffect type=\"fadein-fadeout\" img=\"a.png\" startTime=\"2\""
                           " showTime=\"1\" delayTime=\"3\" hideTime=\"1\"/>\n");
    CClip clip;
    ASSERT_TRUE(clip.Load("Levels\\clip1.xml"));
    gEffectManager.Clear();
    clip.Play();
    const EffectRecord *r = gEffectManager.GetRecord(0);
    double leftAt = 0;
    // Frames of 16 ms cover 16 seconds at most. The effect should leave at 1 + 2 + 5 = 8 seconds,
    // seven after Play; if it stays, leftAt remains 0 and the check below fails.
    for (int frame = 1; frame <= 1000 && !leftAt; ++frame) {
        double t = 1.0 + frame * 0.016;
        UpdateAt(t);
        // The record is read just before its start at 3.0, so r is not used once the manager may
        // have dropped it.
        if (t < 2.99) {
            ASSERT_EQ(r->pending, 1) << t; // not drawn yet
        }
        if (gEffectManager.IsEmpty())
            leftAt = t;
    }
    EXPECT_NEAR(leftAt - 1.0, 7.0, 0.05);
}

} // namespace
