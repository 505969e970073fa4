// The effect table: creators, the per-frame update, removal and drawing.
// Depends on the platform clock and random generator and the log.
#include "engine/EffectManager.h"

#include "engine/Log.h"
#include "engine/Settings.h"
#include "platform/Clock.h"

#include <cmath>
#include <cstring>

CEffectManager gEffectManager;

namespace {

// One full turn as the game's formulas write it.
constexpr float kTwoPi = 6.2831855f;
// Vertical stretch that keeps a spread circular on the 4:3 screen.
constexpr float kAspect = 4.0f / 3.0f;
// How long a one-shot slot (int write, call) stays after it acted.
constexpr float kOneShotDuration = 1.0f;

// Game seconds: the millisecond clock times 0.001.
float Now()
{
    return (float)(fw::TimeGetTime() * 0.001);
}

// A random fraction r / 32767 of value, r from the program-wide 15-bit generator.
float RandomPart(float value)
{
    return (float)fw::Rand() * value / (float)fw::RAND_MAX15;
}

} // namespace

CEffectManager::CEffectManager() : count_(0), particlesPerBurst_(EFFECT_PARTICLES_HIGH)
{
    memset(slots_, 0, sizeof(slots_));
    lastUpdateTime_ = 0.0f;
    Clear();
}

CEffectManager::~CEffectManager() {}

EffectRecord *CEffectManager::NewSlot(int type, int layer, float delay)
{
    if (count_ >= MAX_EFFECTS)
        return nullptr;
    EffectRecord &r = slots_[count_];
    // A cleared record leaves nothing of an earlier effect behind in the reused slot.
    memset(&r, 0, sizeof(r));
    r.type = type;
    r.layer = layer;
    r.progress = 0.0f;
    r.startTime = (float)(Now() + delay);
    r.pending = 1;
    return &r;
}

int CEffectManager::AddMoveEffect(int layer, float delay, float fadeIn, float hold, float fadeOut,
                                  float x, float y, float x2, float y2, float scale1, float scale2,
                                  fw::MemoryImage *image, int sparkTrail)
{
    EffectRecord *r = NewSlot(EFFECT_MOVE, layer, delay);
    if (!r)
        return 0;
    r->fadeInTime = fadeIn;
    r->holdTime = hold;
    r->fadeOutTime = fadeOut;
    r->duration = fadeIn + hold + fadeOut;
    r->x = x;
    r->y = y;
    r->x2 = x2;
    r->y2 = y2;
    r->scaleA = scale1;
    r->scaleB = scale2;
    r->image = image;
    r->sparkTrail = sparkTrail;
    r->lastSparkTime = 0.0f;
    ++count_;
    return 1;
}

int CEffectManager::AddFadeEffect(int layer, float delay, float fadeIn, float hold, float fadeOut,
                                  float x, float y, const char *text, int value,
                                  fw::MemoryImage *image)
{
    (void)value;
    EffectRecord *r = NewSlot(EFFECT_FADE, layer, delay);
    if (!r)
        return 0;
    r->fadeInTime = fadeIn;
    r->holdTime = hold;
    r->fadeOutTime = fadeOut;
    r->duration = fadeIn + hold + fadeOut;
    r->x = x;
    r->y = y;
    CopyText(r->text, sizeof(r->text), text ? text : "");
    r->image = image;
    ++count_;
    return 1;
}

int CEffectManager::AddZoomFadeEffect(int layer, float delay, float fadeIn, float hold,
                                      float fadeOut, float x, float y, const char *text,
                                      fw::MemoryImage *image)
{
    (void)text;
    EffectRecord *r = NewSlot(EFFECT_ZOOM_FADE, layer, delay);
    if (!r)
        return 0;
    r->fadeInTime = fadeIn;
    r->holdTime = hold;
    r->fadeOutTime = fadeOut;
    r->duration = fadeIn + hold + fadeOut;
    r->x = x;
    r->y = y;
    r->image = image;
    ++count_;
    return 1;
}

int CEffectManager::AddFollowGlow(int layer, float delay, float duration, const float *xSource,
                                  const float *ySource, fw::MemoryImage *image)
{
    EffectRecord *r = NewSlot(EFFECT_GLOW, layer, delay);
    if (!r)
        return 0;
    r->duration = duration;
    r->xSource = xSource;
    r->ySource = ySource;
    r->image = image;
    ++count_;
    return 1;
}

int CEffectManager::AddDelayedSetInt(float delay, int value, int32_t *target)
{
    EffectRecord *r = NewSlot(EFFECT_SET_INT, EFFECT_LAYER_ALL, delay);
    if (!r)
        return 0;
    r->duration = kOneShotDuration;
    r->intValue = value;
    r->intTarget = target;
    ++count_;
    return 1;
}

int CEffectManager::AddDelayedCall(float delay, int value, EffectCallback fn)
{
    EffectRecord *r = NewSlot(EFFECT_CALLBACK, EFFECT_LAYER_ALL, delay);
    if (!r)
        return 0;
    r->duration = kOneShotDuration;
    r->intValue = value;
    r->callback = fn;
    ++count_;
    return 1;
}

int CEffectManager::AddPulseEffect(int layer, float delay, float duration, float x, float y,
                                   float scaleA, float scaleB, float pulses,
                                   fw::MemoryImage *image)
{
    EffectRecord *r = NewSlot(EFFECT_PULSE, layer, delay);
    if (!r)
        return 0;
    r->duration = duration;
    r->x = x;
    r->y = y;
    r->scaleA = scaleA;
    r->scaleB = scaleB;
    r->pulses = pulses;
    r->image = image;
    ++count_;
    return 1;
}

int CEffectManager::AddRaysEffect(int layer, float delay, float duration, float x, float y,
                                  float width, float height, float turnsPerSecond,
                                  fw::MemoryImage *image)
{
    EffectRecord *r = NewSlot(EFFECT_RAYS, layer, delay);
    if (!r)
        return 0;
    r->duration = duration;
    r->x = x;
    r->y = y;
    r->width = width;
    r->height = height;
    r->spinSpeed = turnsPerSecond;
    r->image = image;
    ++count_;
    return 1;
}

int CEffectManager::AddSparkBurst(int layer, float delay, float duration, float x, float y,
                                  float size, float radius, fw::MemoryImage *image,
                                  uint32_t colour)
{
    EffectRecord *r = NewSlot(EFFECT_SPARK_BURST, layer, delay);
    if (!r)
        return 0;
    r->duration = duration;
    r->x = x;
    r->y = y;
    r->particleSize = size;
    r->radius = radius;
    r->image = image;
    PlaceParticles(*r, false, colour);
    ++count_;
    return 1;
}

int CEffectManager::AddSparkRing(int layer, float delay, float duration, float x, float y,
                                 float size, float radius, fw::MemoryImage *image)
{
    EffectRecord *r = NewSlot(EFFECT_SPARK_RING, layer, delay);
    if (!r)
        return 0;
    r->duration = duration;
    r->x = x;
    r->y = y;
    r->particleSize = size;
    r->radius = radius;
    r->image = image;
    PlaceParticles(*r, true, 0xFFFFFFFFu);
    ++count_;
    return 1;
}

int CEffectManager::AddFloatTween(float delay, float duration, float from, float to, float *target)
{
    EffectRecord *r = NewSlot(EFFECT_FLOAT_TWEEN, EFFECT_LAYER_ALL, delay);
    if (!r)
        return 0;
    r->duration = duration;
    r->from = from;
    r->to = to;
    r->floatTarget = target;
    ++count_;
    return 1;
}

void CEffectManager::PlaceParticles(EffectRecord &r, bool ring, uint32_t colour)
{
    int n = particlesPerBurst_;
    if (n > MAX_EFFECT_PARTICLES)
        n = MAX_EFFECT_PARTICLES;
    r.particleCount = n;
    // The random numbers are drawn in a fixed order per particle, so a seeded
    // generator always gives the same sparks.
    for (int i = 0; i < n; ++i) {
        EffectParticle &p = r.particles[i];
        p.size = r.particleSize;
        p.angle = RandomPart(kTwoPi);
        if (ring) {
            p.phase = RandomPart(kTwoPi);
            p.x = r.x + cosf(p.angle) * r.radius;
            p.y = r.y + sinf(p.angle) * r.radius * kAspect;
            p.colour = 0xFFFFFFFFu;
        } else {
            float distance = RandomPart(r.radius);
            p.x = r.x + cosf(p.angle) * distance;
            p.y = r.y + sinf(p.angle) * distance * kAspect;
            p.appearDelay = RandomPart(r.duration * 0.5f);
            p.colour = colour;
            p.life = (RandomPart(r.duration) + 1.0f) * 0.25f;
        }
    }
}

void CEffectManager::Update()
{
    float now = Now();
    float delta = now - lastUpdateTime_;
    lastUpdateTime_ = now;

    // count_ is read at every step: a delayed call may clear the table or add to it.
    for (int i = 0; i < count_;) {
        EffectRecord &r = slots_[i];
        if (r.startTime > now) {
            ++i;
            continue;
        }
        if (r.pending) {
            r.pending = 0;
            if (r.type == EFFECT_FLOAT_TWEEN) {
                if (r.floatTarget)
                    *r.floatTarget = r.from;
            } else if (r.type == EFFECT_SET_INT) {
                if (r.intTarget)
                    *r.intTarget = r.intValue;
            } else if (r.type == EFFECT_CALLBACK) {
                EffectCallback fn = r.callback;
                int value = r.intValue;
                // The call may change the table under r, so r is not touched after it.
                ++i;
                if (fn)
                    fn(value);
                continue;
            }
            ++i;
            continue;
        }
        if (r.progress == 0.0f) {
            r.done = 0;
        } else if (r.done) {
            RemoveAt(i);
            continue;
        }
        // A slot with no positive duration ends at once instead of staying for ever.
        if (r.duration > 0.0f)
            r.progress = (float)(r.progress + delta / r.duration);
        else
            r.progress = 1.0f;
        if (!(r.progress < 1.0f)) {
            r.progress = 1.0f;
            r.done = 1;
        }
        if (r.type == EFFECT_FLOAT_TWEEN && r.floatTarget) {
            if (r.done)
                *r.floatTarget = r.to;
            else
                *r.floatTarget = (1.0f - r.progress) * r.from + r.progress * r.to;
        }
        ++i;
    }
}

void CEffectManager::RemoveAt(int index)
{
    if (index < 0 || index >= count_) {
        WriteLogf(0, "CEffectManager::RemoveAt(): no effect at index = %d", index);
        return;
    }
    memmove(&slots_[index], &slots_[index + 1], sizeof(EffectRecord) * (size_t)(count_ - index - 1));
    --count_;
}

bool CEffectManager::IsEmpty() const
{
    return count_ == 0;
}

void CEffectManager::Clear()
{
    lastUpdateTime_ = Now();
    count_ = 0;
}

void CEffectManager::LimitTypeDuration(int type, float seconds)
{
    for (int i = 0; i < count_; ++i) {
        EffectRecord &r = slots_[i];
        if (r.type != type)
            continue;
        float candidate = (float)(Now() - r.startTime) + seconds;
        // An effect that has not started yet would get no positive time left: it keeps its own.
        if (candidate > 0.0f && r.duration > candidate)
            r.duration = candidate;
    }
}

void CEffectManager::SetHighQuality(int flag)
{
    particlesPerBurst_ = flag ? EFFECT_PARTICLES_HIGH : EFFECT_PARTICLES_LOW;
}

int CEffectManager::GetCount() const
{
    return count_;
}

const EffectRecord *CEffectManager::GetRecord(int index) const
{
    if (index < 0 || index >= count_)
        return nullptr;
    return &slots_[index];
}

int CEffectManager::GetParticlesPerBurst() const
{
    return particlesPerBurst_;
}
