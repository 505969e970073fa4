#include "engine/EffectManager.h"

#include "TestUtil.h"
#include "platform/Clock.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// A table on a clock the test moves by hand, with a scripted random source.
class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fw::SetClockSource([this] { return ms; });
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
        ms = (uint32_t)llround(t * 1000.0);
        fx->Update();
    }

    ScratchDir dir; // the log of a refused removal goes here
    uint32_t ms = 1000;
    std::vector<int> draws;
    size_t nextDraw = 0;
    std::unique_ptr<CEffectManager> fx;
};

// Adds one effect of every creator; returns how many of them were accepted.
int AddOneOfEach(CEffectManager &fx, float *f, int32_t *n)
{
    static const float gx = 0.5f, gy = 0.5f;
    return fx.AddMoveEffect(1, 0, 0.5f, 0, 0, 0, 0, 1, 1, 1, 1, nullptr, 0) +
           fx.AddFadeEffect(1, 0, 0.5f, 1, 0.5f, 0, 0, "key", 0, nullptr) +
           fx.AddZoomFadeEffect(1, 0, 0.5f, 1, 0.5f, 0, 0, "", nullptr) +
           fx.AddFollowGlow(1, 0, 1, &gx, &gy, nullptr) + fx.AddDelayedSetInt(0, 1, n) +
           fx.AddDelayedCall(0, 1, nullptr) + fx.AddPulseEffect(1, 0, 1, 0, 0, 1, 2, 2, nullptr) +
           fx.AddRaysEffect(1, 0, 1, 0, 0, 0.1f, 0.1f, 1, nullptr) +
           fx.AddSparkBurst(2, 0, 1, 0, 0, 0.1f, 0.1f, nullptr, 0xFFFF88FFu) +
           fx.AddSparkRing(1, 0, 1, 0, 0, 0.1f, 0.1f, nullptr) + fx.AddFloatTween(0, 1, 0, 1, f);
}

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
    EXPECT_EQ(AddOneOfEach(*fx, &f, &n), 11);
}

TEST_F(EffectsTest, RemoveAtKeepsTheOrderOfTheOthers)
{
    for (int i = 0; i < 5; ++i)
        fx->AddFadeEffect(1, 0, 1, 1, 1, (float)i, 0, "", 0, nullptr);
    fx->RemoveAt(3);
    ASSERT_EQ(fx->GetCount(), 4);
    const float want[] = {0, 1, 2, 4};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(fx->GetRecord(i)->x, want[i]);

    // An index outside the table changes nothing and is logged.
    fx->RemoveAt(4);
    fx->RemoveAt(-1);
    EXPECT_EQ(fx->GetCount(), 4);
    EXPECT_NE(ReadTextFile(dir.file("applog.htm")).find("CEffectManager::RemoveAt()"),
              std::string::npos);
}

TEST_F(EffectsTest, FloatTweenWritesFromThenFallsAndEndsExactlyOnTo)
{
    float value = -5;
    ASSERT_EQ(fx->AddFloatTween(0, 1, 1.0f, 0.0f, &value), 1);
    const EffectRecord *r = fx->GetRecord(0);
    EXPECT_EQ(r->layer, EFFECT_LAYER_ALL);

    UpdateAt(1.0);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(r->progress, 0.0f);
    UpdateAt(1.25);
    EXPECT_FLOAT_EQ(value, 0.75f);
    UpdateAt(1.5);
    EXPECT_FLOAT_EQ(value, 0.5f);
    UpdateAt(2.05);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(r->progress, 1.0f);
    EXPECT_EQ(fx->GetCount(), 1);
    UpdateAt(2.06);
    EXPECT_TRUE(fx->IsEmpty());
}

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
void ClearAndAdd(int value)
{
    ++gCalls;
    gTable->Clear();
    gTable->AddFadeEffect(1, 0, 1, 1, 1, (float)value, 0, "after", 0, nullptr);
    gTable->AddDelayedCall(0, value + 1, CountCall);
}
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
    for (int i = 0; i < 5; ++i)
        fx->AddFadeEffect(1, 0, 1, 1, 1, 0, 0, "gone", 0, nullptr);

    UpdateAt(1.0);
    EXPECT_EQ(gCalls, 1);
    ASSERT_EQ(fx->GetCount(), 2);
    EXPECT_STREQ(fx->GetRecord(0)->text, "after");
    EXPECT_EQ(fx->GetRecord(1)->type, EFFECT_CALLBACK);

    // The new delayed call fires once, by a later update.
    UpdateAt(1.1);
    UpdateAt(1.2);
    EXPECT_EQ(gCalls, 2);
    EXPECT_EQ(gLastValue, 41);

    // A call that only adds: the effects after it still get their update.
    fx->Clear();
    fx->AddDelayedCall(0, 5, AddOnly);
    fx->AddFadeEffect(1, 0, 1, 1, 1, 0, 0, "later", 0, nullptr);
    UpdateAt(2.0);
    ASSERT_EQ(fx->GetCount(), 3);
    EXPECT_EQ(fx->GetRecord(1)->pending, 0);
    EXPECT_STREQ(fx->GetRecord(2)->text, "added");
}

TEST_F(EffectsTest, SlotsWithoutPositiveDurationEndInsteadOfStaying)
{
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
        UpdateAt(t); // due
        UpdateAt(t + 0.01);
        EXPECT_EQ(fx->GetRecord(0)->progress, 1.0f) << c.name;
        UpdateAt(t + 0.02);
        EXPECT_TRUE(fx->IsEmpty()) << c.name;
        t += 1.0;
    }

    float value = 0;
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
    fx->AddFadeEffect(1, 2.0f, 0.5f, 1.5f, 0.5f, 0, 0, "", 0, nullptr);
    const EffectRecord *r = fx->GetRecord(0);
    UpdateAt(2.0);
    UpdateAt(2.9);
    EXPECT_EQ(r->pending, 1);
    EXPECT_EQ(r->progress, 0.0f);
    UpdateAt(3.05);
    EXPECT_EQ(r->pending, 0);
    EXPECT_EQ(r->progress, 0.0f);
    UpdateAt(3.3);
    EXPECT_FLOAT_EQ(r->progress, 0.25f / 2.5f);
}

TEST_F(EffectsTest, LimitTypeDurationCutsOnlyRingsThatWouldRunLonger)
{
    fx->AddSparkRing(1, 0, 300, 0.5f, 0.5f, 0.03f, 0.025f, nullptr);
    fx->AddSparkRing(1, 0, 2.1f, 0.5f, 0.5f, 0.03f, 0.025f, nullptr);
    fx->AddSparkRing(1, 10, 300, 0.5f, 0.5f, 0.03f, 0.025f, nullptr);
    fx->AddSparkBurst(1, 0, 300, 0.5f, 0.5f, 0.03f, 0.025f, nullptr, 0xFFFF88FFu);
    UpdateAt(1.0);
    UpdateAt(3.0);

    fx->LimitTypeDuration(EFFECT_SPARK_BURST + 100, 0.35f);
    EXPECT_EQ(fx->GetRecord(0)->duration, 300.0f);

    fx->LimitTypeDuration(EFFECT_SPARK_RING, 0.35f);
    EXPECT_FLOAT_EQ(fx->GetRecord(0)->duration, 2.35f);
    EXPECT_FLOAT_EQ(fx->GetRecord(1)->duration, 2.1f);   // already shorter
    EXPECT_EQ(fx->GetRecord(2)->duration, 300.0f);       // starts in 8 s: no positive candidate
    EXPECT_EQ(fx->GetRecord(3)->duration, 300.0f);       // another kind

    // Progress keeps its value and runs on over the shorter time: about
    // (1 - 2/300) * 2.35 s more before the ring leaves.
    double goneAt = 0;
    for (int frame = 1; frame <= 400 && goneAt == 0; ++frame) {
        UpdateAt(3.0 + frame * 0.01);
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
    float distance = 16384.0f * 0.04f / 32767.0f;
    EXPECT_FLOAT_EQ(p.angle, 6.2831855f);
    EXPECT_FLOAT_EQ(p.x, 0.5f + cosf(6.2831855f) * distance);
    EXPECT_NEAR(p.y, 0.5f, 1e-6);
    EXPECT_EQ(p.appearDelay, 0.0f);
    EXPECT_FLOAT_EQ(p.life, 0.75f); // (2 + 1) / 4
    EXPECT_EQ(p.colour, 0xFFFF88FFu);
    EXPECT_EQ(p.size, 0.025f);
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
    EXPECT_EQ(s->duration, 1.0f);
    EXPECT_EQ(s->intTarget, &n);
}

} // namespace
