/*
 * Checks CEffectManager, a table of at most MAX_EFFECTS timed records, on a clock moved by hand
 * and with scripted random numbers. The creators append a record and return 1, or 0 when the table
 * is full; Update then finds effects due, advances their progress, writes their targets, runs
 * their callbacks and drops finished slots, while Draw paints one layer. A new effect stays
 * pending until an Update finds it due, so the drawing tests update at least once before they
 * expect output. Some pictures follow the stored progress and others the clock itself, which is
 * why the fixtures keep UpdateAt and DrawAt apart. The later fixtures change only where drawing
 * ends up: in recorded calls, in real pixels or in font text.
 */
#include "engine/EffectManager.h"

#include "TestUtil.h"
#include "TextTestUtil.h"
#include "engine/FontManager.h"
#include "engine/SpriteManager.h"
#include "platform/Clock.h"
#include "platform/Image.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// A table on a clock the test moves by hand, with a scripted random source.
class EffectsTest : public ::testing::Test {
protected:
    // Both sources capture this, so they must be unhooked in TearDown before the fixture is
    // destroyed.
    void SetUp() override
    {
        fw::SetClockSource([this] { return ms; });
        // The script repeats when it runs out, so four numbers can serve every particle of a
        // burst. With an empty script each draw is 0 and nextDraw does not move.
        fw::SetRandSource([this] { return draws.empty() ? 0 : draws[nextDraw++ % draws.size()]; });
        fx = std::make_unique<CEffectManager>();
    }
    void TearDown() override
    {
        fw::SetClockSource(nullptr);
        fw::SetRandSource(nullptr);
    }
    // Moves the clock to t game seconds and runs one update.
    void UpdateAt(double t)
    {
        // Rounding instead of truncating keeps a product that falls just under a whole millisecond
        // from losing that millisecond.
        ms = (uint32_t)llround(t * 1000.0);
        fx->Update();
    }

    ScratchDir dir; // the log of a refused removal goes here
    // Game time starts at 1.0 s, so an effect added at once with a delay of 1.25 s is due at 2.25
    // s.
    uint32_t ms = 1000;
    std::vector<int> draws;
    size_t nextDraw = 0;
    std::unique_ptr<CEffectManager> fx;
};

// Adds one effect of every creator; returns how many of them were accepted.
int AddOneOfEach(CEffectManager &fx, float *f, int32_t *n)
{
    // Static because the glow keeps these addresses and reads the position through them later,
    // after this function has returned.
    static const float gx = 0.5f, gy = 0.5f;
    // The sum counts acceptances because each creator returns 1 or 0. The order in which the
    // operands of + are evaluated is not fixed, so no test may rely on which slot each kind gets
    // here.
    return fx.AddMoveEffect(1, 0, 0.5f, 0, 0, 0, 0, 1, 1, 1, 1, nullptr, 0) +
           fx.AddFadeEffect(1, 0, 0.5f, 1, 0.5f, 0, 0, "key", 0, nullptr) +
           fx.AddZoomFadeEffect(1, 0, 0.5f, 1, 0.5f, 0, 0, "", nullptr) +
           fx.AddFollowGlow(1, 0, 1, &gx, &gy, nullptr) + fx.AddDelayedSetInt(0, 1, n) +
           fx.AddDelayedCall(0, 1, nullptr) + fx.AddPulseEffect(1, 0, 1, 0, 0, 1, 2, 2, nullptr) +
           fx.AddRaysEffect(1, 0, 1, 0, 0, 0.1f, 0.1f, 1, nullptr) +
           fx.AddSparkBurst(2, 0, 1, 0, 0, 0.1f, 0.1f, nullptr, 0xFFFF88FFu) +
           fx.AddSparkRing(1, 0, 1, 0, 0, 0.1f, 0.1f, nullptr) + fx.AddFloatTween(0, 1, 0, 1, f);
}

// The x of each fade is its index and serves as its identity, which shows how slots move: after
// slot 0 is removed, record 0 has x 1 and the new rays effect is last.
TEST_F(EffectsTest, FullTableRefusesEveryCreatorUntilASlotIsFreed)
{
    float f = 0;
    int32_t n = 0;
    for (int i = 0; i < MAX_EFFECTS; ++i)
        ASSERT_EQ(fx->AddFadeEffect(1, 0, 1, 1, 1, (float)i, 0, "", 0, nullptr), 1);
    EXPECT_EQ(AddOneOfEach(*fx, &f, &n), 0);
    EXPECT_EQ(fx->GetCount(), MAX_EFFECTS);

    fx->RemoveAt(0);
    EXPECT_EQ(fx->AddRaysEffect(1, 0, 1, 0, 0, 0.1f, 0.1f, 1, nullptr), 1);
    EXPECT_EQ(fx->GetCount(), MAX_EFFECTS);
    EXPECT_EQ(fx->GetRecord(MAX_EFFECTS - 1)->type, EFFECT_RAYS);
    EXPECT_EQ(fx->GetRecord(0)->x, 1.0f);

    fx->Clear();
    EXPECT_TRUE(fx->IsEmpty());
    // One for each of the eleven creators, so clearing has made room for every kind and none is
    // refused for another reason.
    EXPECT_EQ(AddOneOfEach(*fx, &f, &n), 11);
}

TEST_F(EffectsTest, RemoveAtKeepsTheOrderOfTheOthers)
{
    for (int i = 0; i < 5; ++i)
        fx->AddFadeEffect(1, 0, 1, 1, 1, (float)i, 0, "", 0, nullptr);
    // Taking index 3 out of x values 0 to 4 must close the gap by shifting, not by moving the last
    // record into it; both ways give 0, 1, 2, 4 here, because only one record follows.
    fx->RemoveAt(3);
    ASSERT_EQ(fx->GetCount(), 4);
    const float want[] = {0, 1, 2, 4};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(fx->GetRecord(i)->x, want[i]);

    // An index outside the table changes nothing and is logged.
    fx->RemoveAt(4);
    // With four records left, 4 is the first index past the end and -1 the first before the start,
    // so both bounds are tried.
    fx->RemoveAt(-1);
    EXPECT_EQ(fx->GetCount(), 4);
    EXPECT_NE(ReadTextFile(dir.file("applog.htm")).find("CEffectManager::RemoveAt()"),
              std::string::npos);
}

TEST_F(EffectsTest, RemoveIfTakesTheMatchingEffectsWithoutFiringThem)
{
    int32_t target = 0;
    for (int i = 0; i < 6; ++i) {
        // Odd steps add int writes and even steps add fades, so matches and survivors alternate:
        // three writes go, and the fades with x 0, 2 and 4 stay. Neighbours shifting into a freed
        // slot must not be skipped.
        if (i % 2)
            fx->AddDelayedSetInt(0, 7, &target);
        else
            fx->AddFadeEffect(1, 0, 1, 1, 1, (float)i, 0, "", 0, nullptr);
    }
    // An empty predicate matches nothing, so it removes nothing and returns 0.
    EXPECT_EQ(fx->RemoveIf(nullptr), 0);
    EXPECT_EQ(fx->RemoveIf([](const EffectRecord &r) { return r.type == EFFECT_SET_INT; }), 3);
    ASSERT_EQ(fx->GetCount(), 3);
    const float want[] = {0, 2, 4};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(fx->GetRecord(i)->x, want[i]);
    // The writes had no delay and would be due by now. The target still being 0 shows that removal
    // dropped them without running their action.
    UpdateAt(2);
    EXPECT_EQ(target, 0);
}

TEST_F(EffectsTest, FloatTweenWritesFromThenFallsAndEndsExactlyOnTo)
{
    // A start value outside the range 0 to 1 makes the first write visible: -5 must become 1 at
    // progress 0.
    float value = -5;
    ASSERT_EQ(fx->AddFloatTween(0, 1, 1.0f, 0.0f, &value), 1);
    // This pointer is read again after each update, which works because the only slot stays in
    // place until the update at 2.06.
    const EffectRecord *r = fx->GetRecord(0);
    EXPECT_EQ(r->layer, EFFECT_LAYER_ALL);

    UpdateAt(1.0);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(r->progress, 0.0f);
    UpdateAt(1.25);
    EXPECT_FLOAT_EQ(value, 0.75f);
    UpdateAt(1.5);
    EXPECT_FLOAT_EQ(value, 0.5f);
    // 1.05 s have passed on a tween of 1 s. Progress is held at 1 and the target gets exactly 0,
    // not the -0.05 that running on would give; the slot then lives until the next update.
    UpdateAt(2.05);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(r->progress, 1.0f);
    EXPECT_EQ(fx->GetCount(), 1);
    UpdateAt(2.06);
    EXPECT_TRUE(fx->IsEmpty());
}

// State shared by the callbacks, which receive nothing but an int. Each test that uses it sets it
// back first, because it outlives the fixture.
int gCalls;
int gLastValue;
void CountCall(int value)
{
    ++gCalls;
    gLastValue = value;
}

TEST_F(EffectsTest, DelayedCallAndIntWriteActOnceByTheFirstUpdateAfterTheirTime)
{
    gCalls = 0;
    int32_t target = 0;
    fx->AddDelayedCall(0.45f, 7, CountCall);
    fx->AddDelayedSetInt(0.45f, 9, &target);

    // Frames every 100 ms: due at 1.45, acted on by the update at 1.5.
    double emptyAt = 0;
    for (int frame = 1; frame <= 40 && emptyAt == 0; ++frame) {
        UpdateAt(1.0 + frame * 0.1);
        // Frame 4 is at 1.4 s, 50 ms before the due time, so neither action may have run yet.
        if (frame == 4) {
            EXPECT_EQ(gCalls, 0);
            EXPECT_EQ(target, 0);
        }
        if (fx->IsEmpty())
            emptyAt = 1.0 + frame * 0.1;
    }
    EXPECT_EQ(gCalls, 1);
    EXPECT_EQ(gLastValue, 7);
    EXPECT_EQ(target, 9);
    // The slots stay for their second after acting, then one more frame.
    EXPECT_NEAR(emptyAt, 2.6, 0.15);
}

// The table a callback works on while that table's update runs.
CEffectManager *gTable;
// Empties the table from inside its own update and refills it, passing value + 1 on so that the
// second call can be told from the first: 40 gives 41.
void ClearAndAdd(int value)
{
    ++gCalls;
    gTable->Clear();
    gTable->AddFadeEffect(1, 0, 1, 1, 1, (float)value, 0, "after", 0, nullptr);
    gTable->AddDelayedCall(0, value + 1, CountCall);
}
// Appends without clearing, so the slots that follow the caller keep their places.
void AddOnly(int value)
{
    ++gCalls;
    gTable->AddFadeEffect(1, 0, 1, 1, 1, (float)value, 0, "added", 0, nullptr);
}

TEST_F(EffectsTest, CallbackMayClearAndAddWhileTheUpdateRuns)
{
    gTable = fx.get();
    gCalls = 0;
    gLastValue = 0;
    fx->AddFadeEffect(1, 0, 1, 1, 1, 0, 0, "before", 0, nullptr);
    fx->AddDelayedCall(0, 40, ClearAndAdd);
    // These slots come after the calling effect, so the running update still has them ahead when
    // the callback clears the table. It must neither touch the old ones nor carry on by the old
    // count.
    for (int i = 0; i < 5; ++i)
        fx->AddFadeEffect(1, 0, 1, 1, 1, 0, 0, "gone", 0, nullptr);

    UpdateAt(1.0);
    // Only the first callback ran. The call it added has no delay but must wait for a later
    // update, otherwise a callback that adds itself again could keep one update going for ever.
    EXPECT_EQ(gCalls, 1);
    ASSERT_EQ(fx->GetCount(), 2);
    EXPECT_STREQ(fx->GetRecord(0)->text, "after");
    EXPECT_EQ(fx->GetRecord(1)->type, EFFECT_CALLBACK);

    // The new delayed call fires once, by a later update.
    UpdateAt(1.1);
    // The extra update shows that the call does not fire again while its slot lives on: one call
    // of ClearAndAdd and one of CountCall make 2.
    UpdateAt(1.2);
    EXPECT_EQ(gCalls, 2);
    EXPECT_EQ(gLastValue, 41);

    // A call that only adds: the effects after it still get their update.
    fx->Clear();
    fx->AddDelayedCall(0, 5, AddOnly);
    fx->AddFadeEffect(1, 0, 1, 1, 1, 0, 0, "later", 0, nullptr);
    UpdateAt(2.0);
    ASSERT_EQ(fx->GetCount(), 3);
    // Slot 0 is the call waiting out its second, slot 1 the fade that stood behind it and slot 2
    // the one it added. Slot 1 no longer being pending proves that the update went on past the
    // callback.
    EXPECT_EQ(fx->GetRecord(1)->pending, 0);
    EXPECT_STREQ(fx->GetRecord(2)->text, "added");
}

TEST_F(EffectsTest, SlotsWithoutPositiveDurationEndInsteadOfStaying)
{
    // The sums are 0, -0.5 and NaN. NaN compares false with every number, so a test for a duration
    // of zero or less would not catch it, and such a slot could never reach its end.
    struct Case {
        const char *name;
        float fadeIn, hold, fadeOut;
    } cases[] = {
        {"all phases zero", 0, 0, 0},
        {"negative sum", 0.5f, -1, 0},
        {"not a number", NAN, 0, 0},
    };
    double t = 1.0;
    for (const Case &c : cases) {
        fx->AddFadeEffect(1, 0, c.fadeIn, c.hold, c.fadeOut, 0, 0, "", 0, nullptr);
        // The life of such a slot takes three updates: the first finds it due, the second sets
        // progress to 1 and the third removes it.
        UpdateAt(t); // due
        UpdateAt(t + 0.01);
        EXPECT_EQ(fx->GetRecord(0)->progress, 1.0f) << c.name;
        UpdateAt(t + 0.02);
        EXPECT_TRUE(fx->IsEmpty()) << c.name;
        t += 1.0;
    }

    float value = 0;
    // The clock stands still through the next three updates, so the steps come from the updates
    // and not from time: first the start value 3, then the end value 8, then removal.
    fx->AddFloatTween(0, 0, 3.0f, 8.0f, &value);
    UpdateAt(t);
    EXPECT_EQ(value, 3.0f);
    UpdateAt(t);
    EXPECT_EQ(value, 8.0f);
    UpdateAt(t);
    EXPECT_TRUE(fx->IsEmpty());
}

TEST_F(EffectsTest, DelayedEffectWaitsThenStartsAtProgressZero)
{
    // Added at 1.0 s with a delay of 2 s, so it is due at 3.0 s. The three phases add up to a
    // duration of 2.5 s.
    fx->AddFadeEffect(1, 2.0f, 0.5f, 1.5f, 0.5f, 0, 0, "", 0, nullptr);
    const EffectRecord *r = fx->GetRecord(0);
    UpdateAt(2.0);
    UpdateAt(2.9);
    EXPECT_EQ(r->pending, 1);
    EXPECT_EQ(r->progress, 0.0f);
    // This late update finds the effect due and starts it at progress 0, without crediting the 50
    // ms already missed. The next one, 0.25 s later, therefore gives 0.25 / 2.5 = 0.1, not 0.3 /
    // 2.5.
    UpdateAt(3.05);
    EXPECT_EQ(r->pending, 0);
    EXPECT_EQ(r->progress, 0.0f);
    UpdateAt(3.3);
    EXPECT_FLOAT_EQ(r->progress, 0.25f / 2.5f);
}

TEST_F(EffectsTest, LimitTypeDurationCutsOnlyRingsThatWouldRunLonger)
{
    // The four records differ in one respect each: a ring that is too long, one that ends soon
    // anyway, one that has not started and one of another type.
    fx->AddSparkRing(1, 0, 300, 0.5f, 0.5f, 0.03f, 0.025f, nullptr);
    fx->AddSparkRing(1, 0, 2.1f, 0.5f, 0.5f, 0.03f, 0.025f, nullptr);
    fx->AddSparkRing(1, 10, 300, 0.5f, 0.5f, 0.03f, 0.025f, nullptr);
    fx->AddSparkBurst(1, 0, 300, 0.5f, 0.5f, 0.03f, 0.025f, nullptr, 0xFFFF88FFu);
    UpdateAt(1.0);
    UpdateAt(3.0);

    // A type number that none of the records has leaves them all alone.
    fx->LimitTypeDuration(EFFECT_SPARK_BURST + 100, 0.35f);
    EXPECT_EQ(fx->GetRecord(0)->duration, 300.0f);

    fx->LimitTypeDuration(EFFECT_SPARK_RING, 0.35f);
    // The new duration is the elapsed time plus the limit, 2 + 0.35 = 2.35 s, and it replaces the
    // old one only when it is positive and shorter. The waiting ring gets -8 + 0.35, which is not
    // positive.
    EXPECT_FLOAT_EQ(fx->GetRecord(0)->duration, 2.35f);
    EXPECT_FLOAT_EQ(fx->GetRecord(1)->duration, 2.1f);   // already shorter
    EXPECT_EQ(fx->GetRecord(2)->duration, 300.0f);       // starts in 8 s: no positive candidate
    EXPECT_EQ(fx->GetRecord(3)->duration, 300.0f);       // another kind

    // Progress keeps its value and runs on over the shorter time: about
    // (1 - 2/300) * 2.35 s more before the ring leaves.
    double goneAt = 0;
    for (int frame = 1; frame <= 400 && goneAt == 0; ++frame) {
        UpdateAt(3.0 + frame * 0.01);
        // When the cut ring leaves, the waiting ring of 300 s moves up to slot 0. It has the same
        // type, so the duration is what tells the two apart.
        if (fx->GetRecord(0)->type != EFFECT_SPARK_RING || fx->GetRecord(0)->duration > 100)
            goneAt = 3.0 + frame * 0.01;
    }
    EXPECT_NEAR(goneAt - 3.0, (1 - 2.0 / 300) * 2.35, 0.05);
}

TEST_F(EffectsTest, BurstParticlesFollowTheRandomDrawsInOrder)
{
    // angle, distance, appear delay, life for each particle.
    draws = {32767, 16384, 0, 32767};
    ASSERT_EQ(fx->AddSparkBurst(2, 0, 2.0f, 0.5f, 0.5f, 0.025f, 0.04f, nullptr, 0xFFFF88FFu), 1);
    const EffectRecord *r = fx->GetRecord(0);
    ASSERT_EQ(r->particleCount, 16);
    const EffectParticle &p = r->particles[0];
    // About half of the radius of 0.04, so roughly 0.02.
    float distance = 16384.0f * 0.04f / 32767.0f;
    EXPECT_FLOAT_EQ(p.angle, 6.2831855f);
    EXPECT_FLOAT_EQ(p.x, 0.5f + cosf(6.2831855f) * distance);
    EXPECT_NEAR(p.y, 0.5f, 1e-6);
    EXPECT_EQ(p.appearDelay, 0.0f);
    EXPECT_FLOAT_EQ(p.life, 0.75f); // (2 + 1) / 4
    EXPECT_EQ(p.colour, 0xFFFF88FFu);
    EXPECT_EQ(p.size, 0.025f);
    // Sixteen particles with four draws each, 64 in all. An extra or missing draw would shift
    // every later value.
    EXPECT_EQ(nextDraw, 16u * 4);

    // A ring draws two numbers per particle and puts every spark on the circle.
    draws = {8192, 0};
    nextDraw = 0;
    fx->AddSparkRing(1, 0, 1, 0.5f, 0.5f, 0.03f, 0.025f, nullptr);
    const EffectParticle &q = fx->GetRecord(1)->particles[3];
    EXPECT_NEAR(q.x, 0.5f, 1e-4);              // a quarter turn
    EXPECT_NEAR(q.y, 0.5f + 0.025f * 4 / 3, 1e-4);
    EXPECT_EQ(q.colour, 0xFFFFFFFFu);
    EXPECT_EQ(nextDraw, 16u * 2);
}

TEST_F(EffectsTest, QualitySettingAppliesToLaterBurstsOnly)
{
    fx->AddSparkBurst(2, 0, 1, 0.5f, 0.5f, 0.025f, 0.04f, nullptr, 0xFFFF88FFu);
    fx->SetHighQuality(0);
    fx->AddSparkBurst(2, 0, 1, 0.5f, 0.5f, 0.025f, 0.04f, nullptr, 0xFFFF88FFu);
    fx->AddSparkRing(1, 0, 1, 0.5f, 0.5f, 0.03f, 0.025f, nullptr);
    // Any nonzero value counts as high quality. The count is fixed when the effect is made, so the
    // first burst keeps 16 particles although the setting dropped to 0 after it.
    fx->SetHighQuality(5);
    fx->AddSparkRing(1, 0, 1, 0.5f, 0.5f, 0.03f, 0.025f, nullptr);
    const int want[] = {16, 8, 8, 16};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(fx->GetRecord(i)->particleCount, want[i]) << i;
}

TEST_F(EffectsTest, CreatorsStoreTheirArguments)
{
    int32_t n = 0;
    fx->AddMoveEffect(2, 1.25f, 0.5f, 0, 0, 0.1f, 0.2f, 0.9f, 0.8f, 1.0f, 0.2f, nullptr, 1);
    // The temporary string dies at the end of this statement, so the record must hold its own copy
    // of the text. Of the 300 characters 255 are kept.
    fx->AddFadeEffect(1, 0, 0.5f, 1.5f, 0.5f, 0.45f, 0.5f, std::string(300, 'k').c_str(), 0,
                      nullptr);
    fx->AddDelayedSetInt(2.0f, 0, &n);
    const EffectRecord *m = fx->GetRecord(0);
    EXPECT_EQ(m->type, EFFECT_MOVE);
    EXPECT_EQ(m->layer, 2);
    EXPECT_FLOAT_EQ(m->startTime, 2.25f);
    EXPECT_EQ(m->duration, 0.5f);
    EXPECT_EQ(m->x2, 0.9f);
    EXPECT_EQ(m->scaleB, 0.2f);
    EXPECT_EQ(m->sparkTrail, 1);
    EXPECT_EQ(m->pending, 1);
    const EffectRecord *f = fx->GetRecord(1);
    EXPECT_EQ(f->duration, 2.5f);
    EXPECT_EQ(std::string(f->text), std::string(255, 'k'));
    const EffectRecord *s = fx->GetRecord(2);
    EXPECT_EQ(s->layer, EFFECT_LAYER_ALL);
    // A delayed write has no length of its own; this second is the time its slot stays after
    // acting.
    EXPECT_EQ(s->duration, 1.0f);
    EXPECT_EQ(s->intTarget, &n);
}

// What the effects asked to draw, in order.
struct SpriteCall {
    fw::MemoryImage *image;
    float x, y, w, h;
    uint32_t colour;
    int flags;
    float angle;
};
// The text is stored as a string, so it stays readable whatever becomes of the pointer that
// DrawText was given.
struct TextCall {
    float x, y, size;
    uint32_t colour;
    int flags;
    std::string text;
};
// Takes the place of the real output and keeps the arguments of each call, so tests can compare
// exact values without rendering.
class RecordingCanvas : public EffectCanvas {
public:
    void DrawSprite(fw::MemoryImage *image, float x, float y, float w, float h, int colour,
                    int flags, float angle) override
    {
        // Colours arrive as signed ints. The cast allows comparison with literals such as
        // 0xFFFFFFFF, and brace initialisation would reject the conversion without it.
        sprites.push_back({image, x, y, w, h, (uint32_t)colour, flags, angle});
    }
    void DrawText(float x, float y, float size, int colour, int flags, const char *text) override
    {
        texts.push_back({x, y, size, (uint32_t)colour, flags, text});
    }
    void Reset()
    {
        sprites.clear();
        texts.clear();
    }
    std::vector<SpriteCall> sprites;
    std::vector<TextCall> texts;
};

class EffectDrawTest : public EffectsTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it creates fx, which gets the canvas on the next
        // line.
        EffectsTest::SetUp();
        fx->SetCanvas(&canvas);
        // On a screen of 800 x 600 this image has a natural size of 0.1 by 0.1, which keeps the
        // expected sizes simple.
        image = fw::MemoryImage::Create(80, 60);
    }
    // Draws layer with the clock at t, recording afresh.
    void DrawAt(double t, int layer)
    {
        // Moves the clock without an update, so stored progress stays as it was and only pictures
        // computed from the clock change.
        ms = (uint32_t)llround(t * 1000.0);
        canvas.Reset();
        fx->Draw(layer);
    }
    RecordingCanvas canvas;
    std::unique_ptr<fw::MemoryImage> image;
};

TEST_F(EffectDrawTest, EachCallDrawsItsLayerAndTheSharedOneButNothingPending)
{
    float f = 0;
    fx->AddFadeEffect(1, 0, 1, 1, 1, 0.1f, 0, "", 0, image.get());
    fx->AddFadeEffect(2, 0, 1, 1, 1, 0.2f, 0, "", 0, image.get());
    fx->AddFadeEffect(2, 5, 1, 1, 1, 0.3f, 0, "", 0, image.get()); // not due yet
    fx->AddFloatTween(0, 1, 0, 1, &f);

    DrawAt(1.0, 2);
    EXPECT_TRUE(canvas.sprites.empty()); // nothing has been found due yet
    UpdateAt(1.0);
    DrawAt(1.0, 2);
    ASSERT_EQ(canvas.sprites.size(), 1u);
    EXPECT_EQ(canvas.sprites[0].x, 0.2f);
    DrawAt(1.0, 1);
    ASSERT_EQ(canvas.sprites.size(), 1u);
    EXPECT_EQ(canvas.sprites[0].x, 0.1f);
    // Asking for the shared layer itself reaches only the tween, which has no picture, so nothing
    // is drawn.
    DrawAt(1.0, EFFECT_LAYER_ALL);
    EXPECT_TRUE(canvas.sprites.empty());
}

TEST_F(EffectDrawTest, FadeAlphaRisesHoldsAndFalls)
{
    fx->AddFadeEffect(1, 0, 0.5f, 1.5f, 0.5f, 0.45f, 0.5f, "", 0, image.get());
    fx->AddFadeEffect(1, 0, 0.5f, 1.5f, 0.5f, 0.45f, 0.5f, "Time penalty!", 0, nullptr);
    UpdateAt(1.0);
    // Over 2.5 s the phases end at progress 0.2, 0.8 and 1. The expected bytes fit the whole part
    // of 255 * alpha, plus 1: half gives 127 + 1 = 0x80 and zero gives 0x01. Full alpha gives 256,
    // whose low byte is 0x00, so 0x00 here means opaque, not invisible.
    struct Case {
        double progress;
        uint32_t alphaByte;
    } cases[] = {
        {0.0, 0x01}, {0.1, 0x80}, {0.2, 0x00}, {0.5, 0x00}, {0.8, 0x00}, {0.9, 0x80}, {1.0, 0x01},
    };
    double t = 1.0;
    for (const Case &c : cases) {
        double next = 1.0 + c.progress * 2.5;
        // The update above has already brought the effect to progress 0, so the first case needs
        // no other.
        if (next > t)
            UpdateAt(next);
        t = next;
        DrawAt(t, 1);
        ASSERT_EQ(canvas.sprites.size(), 1u);
        const SpriteCall &s = canvas.sprites[0];
        EXPECT_EQ(s.colour, (c.alphaByte << 24) | 0xFFFFFFu) << "progress " << c.progress;
        EXPECT_EQ(s.flags, SPRITE_DRAW_NORMAL | SPRITE_DRAW_SOURCE_SIZE);
        EXPECT_EQ(s.image, image.get());
        // The fade without an image shows its text key with the same alpha.
        ASSERT_EQ(canvas.texts.size(), 1u);
        const TextCall &x = canvas.texts[0];
        EXPECT_EQ(x.colour, s.colour) << "progress " << c.progress;
        EXPECT_EQ(x.text, "Time penalty!");
        EXPECT_EQ(x.size, 0.1f);
        EXPECT_EQ(x.flags, TEXT_ALIGN_CENTER | TEXT_NATURAL_SIZE);
        EXPECT_EQ(x.x, 0.45f);
    }
}

TEST_F(EffectDrawTest, PhasesOfNoLengthGiveNoNaNAndAFinalTransparentFrame)
{
    // "Saved!": no fade in, no fade out; then a fade whose whole duration is zero.
    fx->AddFadeEffect(1, 0, 0, 2.0f, 0, 0.45f, 0.5f, "Saved!", 0, nullptr);
    // All phases are zero, so a plain division of progress by phase length would be 0 / 0. Colour
    // and angle must still come out as numbers.
    fx->AddZoomFadeEffect(1, 0, 0, 0, 0, 0.5f, 0.5f, "", image.get());
    UpdateAt(1.0);
    DrawAt(1.0, 1);
    ASSERT_EQ(canvas.texts.size(), 1u);
    // Without a fade in the text is opaque from its first frame, and without a fade out it turns
    // nearly transparent only at progress 1.
    EXPECT_EQ(canvas.texts[0].colour, 0x00FFFFFFu);
    ASSERT_EQ(canvas.sprites.size(), 1u);
    EXPECT_EQ(canvas.sprites[0].colour >> 24, 0x01u);
    EXPECT_FALSE(std::isnan(canvas.sprites[0].angle));
    UpdateAt(3.0);
    DrawAt(3.0, 1);
    ASSERT_EQ(canvas.texts.size(), 1u);
    EXPECT_EQ(canvas.texts[0].colour, 0x01FFFFFFu);
}

TEST_F(EffectDrawTest, MoveTravelsOpaqueAndEndsAtItsTargetNearlyTransparent)
{
    // The 0.5 s are all travel, with no hold and no fade out, so the move stays opaque until its
    // last frame.
    fx->AddMoveEffect(1, 0, 0.5f, 0, 0, 0.1f, 0.2f, 0.9f, 0.8f, 1.0f, 0.2f, image.get(), 0);
    fx->AddMoveEffect(1, 0, 0.5f, 0, 0, 0.1f, 0.2f, 0.9f, 0.8f, 1.0f, 0.2f, nullptr, 0);
    UpdateAt(1.0);
    DrawAt(1.0, 1);
    ASSERT_EQ(canvas.sprites.size(), 1u); // the move without an image draws nothing
    EXPECT_EQ(canvas.sprites[0].x, 0.1f);
    EXPECT_EQ(canvas.sprites[0].colour, 0x00FFFFFFu);

    UpdateAt(1.25);
    DrawAt(1.25, 1);
    ASSERT_EQ(canvas.sprites.size(), 1u);
    // Halfway the scale is 0.6 of the image's natural size (80 x 60 of 800 x 600).
    EXPECT_FLOAT_EQ(canvas.sprites[0].w, 0.06f);
    EXPECT_FLOAT_EQ(canvas.sprites[0].h, 0.06f);
    EXPECT_FLOAT_EQ(canvas.sprites[0].x, 0.5f);
    EXPECT_FLOAT_EQ(canvas.sprites[0].y, 0.5f);
    EXPECT_EQ(canvas.sprites[0].colour, 0x00FFFFFFu);
    EXPECT_EQ(canvas.sprites[0].flags, SPRITE_DRAW_NORMAL);
    EXPECT_EQ(canvas.sprites[0].angle, 0.0f);

    UpdateAt(1.5);
    DrawAt(1.5, 1);
    ASSERT_EQ(canvas.sprites.size(), 1u);
    EXPECT_EQ(canvas.sprites[0].x, 0.9f);
    EXPECT_EQ(canvas.sprites[0].y, 0.8f);
    EXPECT_EQ(canvas.sprites[0].colour, 0x01FFFFFFu);
}

TEST_F(EffectDrawTest, RaysFadeInAndOutTheEndWinning)
{
    // Both fades last 0.5 s. At 0.35 s of 0.8 s the rise would give 0.7 and the remaining 0.45 s
    // give 0.9; the latter is used. The second effect is long enough for a stretch with neither
    // fade.
    fx->AddRaysEffect(1, 0, 0.8f, 0.3f, 0.4f, 0.0890625f, 0.11875f, 0.07f, image.get());
    fx->AddRaysEffect(2, 0, 2.6f, 0.3f, 0.4f, 0.0890625f, 0.11875f, 0.07f, image.get());
    UpdateAt(1.0);
    struct Case {
        int layer;
        double e;
        uint32_t colour;
    } cases[] = {
        {1, 0.1, 0x34FFFFFFu},  // fading in: colour(0.2)
        {1, 0.35, 0xE6FFFFFFu}, // the fade-out rule: colour(0.9), not colour(0.7)
        {1, 0.9, 0x01FFFFFFu},  // past its end: colour(0)
        {2, 1.0, 0xFFFFFFFFu},  // no colouring between
        {2, 2.45, 0x4DFFFFFFu}, // colour(0.3)
    };
    for (const Case &c : cases) {
        DrawAt(1.0 + c.e, c.layer);
        ASSERT_EQ(canvas.sprites.size(), 2u) << c.e;
        // The image is drawn twice, turning in opposite directions at 0.07 turns per second; after
        // 1 s that is about 0.44 radians each way. No update runs between the cases, so the angle
        // and colour must come from the clock.
        float angle = 2.0f * 3.1415927f * 0.07f * (float)c.e;
        for (int k = 0; k < 2; ++k) {
            const SpriteCall &s = canvas.sprites[k];
            EXPECT_EQ(s.colour, c.colour) << c.e;
            EXPECT_EQ(s.flags, SPRITE_DRAW_ADDITIVE | SPRITE_DRAW_SOURCE_SIZE);
            EXPECT_EQ(s.w, 0.0890625f);
            EXPECT_NEAR(s.angle, k == 0 ? angle : -angle, 1e-4) << c.e;
        }
    }
}

TEST_F(EffectDrawTest, BurstParticleShowsOnlyDuringItsLifeFadingByItsColour)
{
    // Every particle: angle 0, distance 0, appear delay 1 s (half of 2 s), life 0.25 s.
    draws = {0, 0, 32767, 0};
    fx->AddSparkBurst(2, 0, 2.0f, 0.5f, 0.5f, 0.025f, 0.04f, image.get(), 0xFFFF88FFu);
    UpdateAt(1.0);
    // Life runs from 1.0 to 1.25 s after the start. At 1.125 s half of it is left, so the size
    // halves to 0.0125 and each colour part is halved too: 0xFF becomes 0x7F and 0x88 becomes
    // 0x44.
    struct Case {
        double e;
        size_t drawn;
        uint32_t colour;
        float size;
    } cases[] = {
        {0.99, 0, 0, 0},
        {1.0, 16, 0x00FF88FFu, 0.025f},
        {1.125, 16, 0x807F447Fu, 0.0125f},
        {1.26, 0, 0, 0},
    };
    for (const Case &c : cases) {
        DrawAt(1.0 + c.e, 2);
        ASSERT_EQ(canvas.sprites.size(), c.drawn) << c.e;
        if (!c.drawn)
            continue;
        const SpriteCall &s = canvas.sprites[0];
        EXPECT_EQ(s.colour, c.colour) << c.e;
        EXPECT_NEAR(s.w, c.size, 1e-5);
        EXPECT_NEAR(s.h, c.size * 4 / 3, 1e-5);
        EXPECT_EQ(s.flags, SPRITE_DRAW_ADDITIVE | SPRITE_DRAW_SOURCE_SIZE);
        EXPECT_EQ(s.x, 0.5f);
    }
}

TEST_F(EffectDrawTest, CutRingFadesWithinItsNewTimeThenStaysTransparentUntilRemoved)
{
    draws = {0, 0};
    fx->AddSparkRing(1, 0, 300, 0.5f, 0.5f, 0.03f, 0.025f, image.get());
    UpdateAt(1.0);
    UpdateAt(3.0);
    DrawAt(3.0, 1);
    ASSERT_EQ(canvas.sprites.size(), 16u);
    EXPECT_EQ(canvas.sprites[0].colour, 0xFFFFFFFFu);
    EXPECT_EQ(canvas.sprites[0].flags, SPRITE_DRAW_ADDITIVE);
    // phase 0 plus half a turn per second: after 2 s back at angle 0.
    EXPECT_NEAR(canvas.sprites[0].x, 0.525f + 0.03f / 6, 1e-5);
    EXPECT_NEAR(canvas.sprites[0].h, 0.04f, 1e-6);

    fx->LimitTypeDuration(EFFECT_SPARK_RING, 0.35f);
    DrawAt(3.1, 1);
    // The duration is now 2.35 s and 2.1 s have passed, so 0.25 s of the 0.35 s are left.
    EXPECT_EQ(canvas.sprites[0].colour, 0xB7FFFFFFu); // colour(0.25 / 0.35)
    // By 3.4 s the new time is over and the fade has reached its end. Progress was only 2 / 300 at
    // the cut, though, and needs about 2.33 s more, so the slot goes on being drawn at the lowest
    // alpha meanwhile.
    for (double t = 3.4; t < 5.5; t += 0.1) {
        UpdateAt(t);
        if (fx->IsEmpty())
            break;
        DrawAt(t, 1);
        EXPECT_EQ(canvas.sprites[0].colour, 0x01FFFFFFu) << t;
    }
    EXPECT_TRUE(fx->IsEmpty());
}

TEST_F(EffectDrawTest, GlowFollowsTheGameValueAndFadesOut)
{
    float gx = 0.2f, gy = 0.3f;
    fx->AddFollowGlow(1, 0, 2.0f, &gx, &gy, image.get());
    UpdateAt(1.0);
    DrawAt(1.0, 1);
    ASSERT_EQ(canvas.sprites.size(), 1u);
    EXPECT_EQ(canvas.sprites[0].colour, 0x80FFFFFFu); // colour(0.5)
    EXPECT_EQ(canvas.sprites[0].flags, SPRITE_DRAW_ADDITIVE | SPRITE_DRAW_SOURCE_SIZE);
    // The effect holds pointers, so the new x must show up without any call to the manager, while
    // the unchanged y stays. Alpha starts at one half and falls with progress, to 0.25 midway.
    gx = 0.7f;
    UpdateAt(2.0);
    DrawAt(2.0, 1);
    EXPECT_EQ(canvas.sprites[0].x, 0.7f);
    EXPECT_EQ(canvas.sprites[0].y, 0.3f);
    EXPECT_EQ(canvas.sprites[0].colour, 0x40FFFFFFu); // colour(0.25)
}

TEST_F(EffectDrawTest, TrailShedsBurstsOnTheUpperLayerAtMostEveryHundredthOfASecond)
{
    fx->AddMoveEffect(1, 0, 0.5f, 0, 0, 0.1f, 0.2f, 0.9f, 0.8f, 1.0f, 0.2f, image.get(), 1);
    UpdateAt(1.0);
    DrawAt(1.0, 2); // the move is not drawn here, so it sheds nothing
    EXPECT_EQ(fx->GetCount(), 1);

    int frames = 0;
    // Frames are 4 ms apart, so with a gap of at least 10 ms roughly every third one sheds a
    // burst, about nine in 0.1 s. Drawing adds records to the table here; no update runs, so none
    // of them ends and the move stays at its start, x 0.1.
    for (double t = 1.0; t < 1.1; t += 0.004, ++frames)
        DrawAt(t, 1);
    int bursts = fx->GetCount() - 1;
    EXPECT_GT(bursts, 5);
    EXPECT_LT(bursts, frames);
    const EffectRecord *b = fx->GetRecord(1);
    EXPECT_EQ(b->type, EFFECT_SPARK_BURST);
    EXPECT_EQ(b->layer, EFFECT_LAYER_UPPER);
    EXPECT_EQ(b->duration, 0.35f);
    EXPECT_EQ(b->particleSize, 0.025f);
    EXPECT_EQ(b->radius, 0.015f);
    EXPECT_EQ(b->x, 0.1f);

    // A full table takes no burst, and the move is still drawn.
    while (fx->GetCount() < MAX_EFFECTS)
        fx->AddDelayedCall(10, 0, nullptr);
    // Enough time has passed for another burst, so only the lack of a slot prevents it.
    DrawAt(1.2, 1);
    EXPECT_EQ(fx->GetCount(), MAX_EFFECTS);
    ASSERT_FALSE(canvas.sprites.empty());
    EXPECT_EQ(canvas.sprites[0].image, image.get());
}

TEST_F(EffectDrawTest, ZoomFadeTurnsUprightAsItGrows)
{
    fx->AddZoomFadeEffect(1, 0, 1.0f, 1.0f, 1.0f, 0.5f, 0.5f, "", image.get());
    fx->AddZoomFadeEffect(1, 0, 1.0f, 1.0f, 1.0f, 0.5f, 0.5f, "", nullptr);
    UpdateAt(1.0);
    UpdateAt(1.5);
    DrawAt(1.5, 1);
    ASSERT_EQ(canvas.sprites.size(), 1u);
    // Halfway through the growth the image is still a quarter turn short of the full turn at which
    // it stays upright. At 3.5 s it is halfway through the fade out and no longer turns.
    EXPECT_NEAR(canvas.sprites[0].angle, 1.5f * 3.1415927f, 1e-4);
    EXPECT_EQ(canvas.sprites[0].colour, 0x00FFFFFFu);
    EXPECT_EQ(canvas.sprites[0].flags, SPRITE_DRAW_NORMAL);
    UpdateAt(3.5);
    DrawAt(3.5, 1);
    EXPECT_NEAR(canvas.sprites[0].angle, 2 * 3.1415927f, 1e-4);
    EXPECT_EQ(canvas.sprites[0].colour, 0x80FFFFFFu);
}

TEST_F(EffectDrawTest, PulseSwingsOnElapsedTimeFromItsFirstScale)
{
    // Two swings in 1.25 s take 0.625 s each, so the second scale is reached at 0.3125 s and the
    // first again at 0.625 s. The last case goes back in time, which works only if the scale
    // depends on the clock and not on earlier draws.
    fx->AddPulseEffect(1, 0, 1.25f, 0.5f, 0.5f, 1.0f, 0.75f, 2, image.get());
    UpdateAt(1.0);
    struct Case {
        double e;
        float scale;
    } cases[] = {{0, 1.0f}, {0.3125, 0.75f}, {0.625, 1.0f}, {0.15625, 0.875f}};
    for (const Case &c : cases) {
        DrawAt(1.0 + c.e, 1);
        ASSERT_EQ(canvas.sprites.size(), 1u);
        // The clock counts whole milliseconds.
        EXPECT_NEAR(canvas.sprites[0].w, 0.1f * c.scale, 2e-4) << c.e;
        EXPECT_NEAR(canvas.sprites[0].h, 0.1f * c.scale, 2e-4) << c.e;
        EXPECT_EQ(canvas.sprites[0].colour, 0xFFFFFFFFu);
        EXPECT_EQ(canvas.sprites[0].flags, SPRITE_DRAW_NORMAL);
    }
}

// Effects drawn through the sprite manager onto the software renderer.
class EffectPixelTest : public EffectsTest {
protected:
    void SetUp() override
    {
        EffectsTest::SetUp();
        surface = fw::RenderSurface::Create(800, 600);
        ASSERT_NE(surface, nullptr) << fw::RenderSurface::LastError();
        // No canvas is set on fx, so its drawing goes through this global manager. TearDown must
        // detach the target again, because the surface is destroyed with the fixture.
        gSpriteManager.SetRenderTarget(nullptr, &surface->GetGraphics());
        red = fw::MemoryImage::Create(40, 40);
        for (int i = 0; i < 40 * 40; ++i)
            red->GetBits()[i] = 0xFFFF0000u;
    }
    void TearDown() override
    {
        gSpriteManager.SetRenderTarget(nullptr, nullptr);
        EffectsTest::TearDown();
    }
    void DrawAt(double t, int layer)
    {
        ms = (uint32_t)llround(t * 1000.0);
        // Starting from opaque black means that 0xFF000000 at a point shows that nothing was drawn
        // there.
        surface->Clear(0xFF000000u);
        fx->Draw(layer);
    }
    uint32_t At(int x, int y) { return surface->GetPixel(x, y); }
    std::unique_ptr<fw::RenderSurface> surface;
    std::unique_ptr<fw::MemoryImage> red;
};

TEST_F(EffectPixelTest, FadeShowsTheImageAtItsOwnSizeWithItsAlpha)
{
    fx->AddFadeEffect(1, 0, 0.5f, 1.5f, 0.5f, 0.5f, 0.5f, "", 0, red.get());
    UpdateAt(1.0);
    UpdateAt(1.25); // progress 0.1: alpha 0.5
    DrawAt(1.25, 1);
    uint32_t half = At(400, 300);
    // Half of 255 over black, with a little room for rounding in the blend.
    EXPECT_NEAR((int)((half >> 16) & 0xFF), 128, 3);
    EXPECT_EQ(half & 0xFFFF, 0u);

    UpdateAt(2.0); // holding: opaque
    DrawAt(2.0, 1);
    EXPECT_EQ(At(400, 300), 0xFFFF0000u);
    // Centred on 400, 300, the image covers columns 380 to 419 and rows 280 to 319, so columns 379
    // and 420 must stay black.
    EXPECT_EQ(At(380, 280), 0xFFFF0000u); // top-left pixel of the 40 x 40 image
    EXPECT_EQ(At(379, 300), 0xFF000000u);
    EXPECT_EQ(At(420, 300), 0xFF000000u);

    DrawAt(2.0, 2); // another layer draws nothing
    EXPECT_EQ(At(400, 300), 0xFF000000u);
}

TEST_F(EffectPixelTest, PulseGrowsThroughTheSpriteManagersNaturalSize)
{
    fx->AddPulseEffect(1, 0, 1.0f, 0.5f, 0.5f, 1.0f, 2.0f, 1, red.get());
    UpdateAt(1.0);
    DrawAt(1.0, 1); // scale 1: 40 pixels wide
    EXPECT_EQ(At(410, 300), 0xFFFF0000u);
    EXPECT_EQ(At(430, 300), 0xFF000000u);
    // At 80 pixels the image covers columns 360 to 439, so column 430 is now red while 445 stays
    // black.
    DrawAt(1.5, 1); // scale 2 at the top of the swing: 80 pixels wide
    EXPECT_EQ(At(430, 300), 0xFFFF0000u);
    EXPECT_EQ(At(445, 300), 0xFF000000u);
}

// The texture table emptied under running effects (a second game in one
// process): those whose image went with it run their time and draw nothing.
TEST_F(EffectPixelTest, EffectsWhoseImageWasFreedDrawNothing)
{
    static const float gx = 0.5f, gy = 0.5f;
    // Adds one of each of the eight kinds that take an image. The burst and the ring get radius 0,
    // which keeps their sparks at or near the pixel that is tested.
    auto add = [this](fw::MemoryImage *im) {
        return fx->AddMoveEffect(1, 0, 1, 5, 1, 0.5f, 0.5f, 0.5f, 0.5f, 1, 1, im, 0) +
               fx->AddFadeEffect(1, 0, 0, 5, 1, 0.5f, 0.5f, "", 0, im) +
               fx->AddZoomFadeEffect(1, 0, 0, 5, 1, 0.5f, 0.5f, "", im) +
               fx->AddFollowGlow(1, 0, 5, &gx, &gy, im) + fx->AddPulseEffect(1, 0, 5, 0.5f, 0.5f, 1, 1, 1, im) +
               fx->AddRaysEffect(1, 0, 5, 0.5f, 0.5f, 0.1f, 0.1f, 0, im) +
               fx->AddSparkBurst(1, 0, 5, 0.5f, 0.5f, 0.1f, 0, im, 0xFFFFFFFFu) +
               fx->AddSparkRing(1, 0, 5, 0.5f, 0.5f, 0.1f, 0, im);
    };
    // The table takes ownership of what it is given, so it gets a copy and red remains available
    // for the second round. Each pixel is four bytes.
    auto tableImage = [this] {
        auto copy = fw::MemoryImage::Create(40, 40);
        memcpy(copy->GetBits(), red->GetBits(), 40 * 40 * 4);
        return AddTexture("Graphics\\red.png", std::move(copy));
    };
    ASSERT_EQ(add(tableImage()), 8);
    UpdateAt(1.0);
    UpdateAt(1.5);
    DrawAt(1.5, 1);
    EXPECT_NE(At(400, 300), 0xFF000000u);

    gSpriteManager.DeleteAllTextures();
    // Clock and effects are the same as in the draw before, so the emptied table is the only
    // difference. The effects still hold pointers to images that are gone and must notice that
    // before using them.
    DrawAt(1.5, 1);
    EXPECT_EQ(At(400, 300), 0xFF000000u);
    EXPECT_EQ(fx->GetCount(), 8) << "the effects keep their time";

    // Effects made with the images of the table as it is now draw as usual.
    fx->Clear();
    // A new image may get the address of a freed one, so effects made now must not be mistaken for
    // those whose image was lost.
    ASSERT_EQ(add(tableImage()), 8);
    UpdateAt(2.0);
    UpdateAt(2.5);
    DrawAt(2.5, 1);
    EXPECT_NE(At(400, 300), 0xFF000000u);
}

// A fade without an image on a real font: glyph A is red columns 1-4 of a 32 x 10 image.
class EffectTextTest : public TextTest {
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        // Time stands still, so the fade stays at progress 0. It has no fade in, which makes it
        // opaque there.
        fw::SetClockSource([] { return 1000u; });
        auto image = BlankImage(32, 10);
        FillColumns(*image, 1, 4, RED);
        // The name is the one that fonts.xml gives for its image; the picture is put in the
        // texture table and no image file is written.
        AddTexture("Fonts\\test.png", std::move(image));
        fw::MakeFolders(dir.file("Fonts").c_str());
        WriteTextFile(dir.file("Fonts/fonts.xml"),
                      "<Font image=\"Fonts\\test.png\" charlist=\"A\"/>");
        ASSERT_TRUE(gFontManager.LoadFonts("Fonts\\fonts.xml"));
        ASSERT_EQ(gFontManager.SelectFont("Fonts\\test.png"), 1);
    }
    void TearDown() override
    {
        // The flag belongs to a global object, so leaving it set would change how effect text is
        // drawn in later tests.
        gSpriteManager.effectTextFlag = 0;
        fw::SetClockSource(nullptr);
        TextTest::TearDown();
    }
};

TEST_F(EffectTextTest, FadeTextUsesTheBitmapFontOnlyOnceTheEffectTextFlagIsSet)
{
    // The effect stores the key, and the language file turns it into the single letter A, the only
    // glyph the font has.
    WriteLanguage("Wrong card=A\n");
    CEffectManager fx;
    fx.AddFadeEffect(1, 0, 0, 2.0f, 0, 0.5f, 0.5f, "Wrong card", 0, nullptr);
    // Without this update the fade would be pending, and the empty picture below would prove
    // nothing about the font.
    fx.Update();

    // Before loading sets the flag the grid font is used, which has no image yet.
    fx.Draw(1);
    Snap();
    EXPECT_EQ(CountLit(), 0);

    gSpriteManager.effectTextFlag = 1;
    fx.Draw(1);
    Snap();
    // The text is centred on 0.5, 0.5, which is column 400 of row 300, so red belongs near the
    // middle of that row and nowhere else on it.
    EXPECT_GT(CountRow(300, 380, 420, RED), 0);
    EXPECT_EQ(CountRow(300, 0, 379, RED) + CountRow(300, 421, 799, RED), 0);
}

} // namespace
