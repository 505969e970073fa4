// The effect table: creators, the per-frame update, removal and drawing.
// Depends on the platform clock and random generator and the log.
#include "engine/EffectManager.h"

#include "engine/FontManager.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/SpriteManager.h"
#include "platform/Clock.h"

#include <cmath>
#include <cstring>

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

constexpr float kPi = 3.1415927f;
// The trail's bursts: how often, and what they look like.
constexpr float kTrailInterval = 0.01f;
constexpr float kTrailDuration = 0.35f;
constexpr float kTrailSize = 0.025f;
constexpr float kTrailRadius = 0.015f;
constexpr uint32_t kTrailColour = 0xFFFF88FFu;
// Size and flags of a fade's text.
constexpr float kFadeTextSize = 0.1f;
constexpr int kFadeTextFlags = TEXT_ALIGN_CENTER | TEXT_NATURAL_SIZE;
// Size of a glow as handed to the sprite drawing (it draws at the image's own size).
constexpr float kGlowWidth = 0.125f;
constexpr float kGlowHeight = 0.166f;
// Seconds over which rays and rings fade in at the start and out at the end.
constexpr float kRaysFade = 0.5f;
constexpr float kRingFade = 0.35f;
// "No colouring" for the sprite drawing.
constexpr uint32_t kNoColour = 0xFFFFFFFFu;

// White with the alpha byte of factor a: trunc(255 a) + 1, wrapping 256 to 0,
// which the sprite drawing shows opaque. a is held to 0..1; NaN counts as 0.
uint32_t AlphaColour(float a)
{
    if (!(a > 0.0f))
        a = 0.0f;
    if (a > 1.0f)
        a = 1.0f;
    uint32_t alpha = ((uint32_t)(255.0f * a) + 1u) & 0xFFu;
    return (alpha << 24) | 0xFFFFFFu;
}

// Each byte of an ARGB colour times f (0..1), then the alpha byte plus 1, wrapping.
uint32_t ScaleColour(uint32_t colour, float f)
{
    uint32_t a = (uint32_t)((float)((colour >> 24) & 0xFFu) * f);
    uint32_t r = (uint32_t)((float)((colour >> 16) & 0xFFu) * f);
    uint32_t g = (uint32_t)((float)((colour >> 8) & 0xFFu) * f);
    uint32_t b = (uint32_t)((float)(colour & 0xFFu) * f);
    return (((a + 1u) & 0xFFu) << 24) | (r << 16) | (g << 8) | b;
}

// num / den, or fallback when den is not positive (no NaN or infinity escapes).
float Fraction(float num, float den, float fallback)
{
    return den > 0.0f ? num / den : fallback;
}

// Alpha of the three phases: 1 until the fade-out starts, then falling to 0;
// a fade-out of no length is 0 at once.
float PhaseAlpha(float p, float fi, float ho, float fo)
{
    if (p < fi + ho)
        return 1.0f;
    float a = Fraction(p - fi - ho, fo, 1.0f);
    a = 1.0f - a;
    return a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a);
}

// The natural size of an image in screen fractions.
void NaturalSize(const fw::MemoryImage *image, float &w, float &h)
{
    int pw = 0, ph = 0;
    gSpriteManager.GetImageSize(image, pw, ph);
    ScreenRect screen = gSpriteManager.GetScreenRect();
    w = Fraction((float)pw, (float)screen.logicalWidth, 0.0f);
    h = Fraction((float)ph, (float)screen.logicalHeight, 0.0f);
}

// A random fraction r / 32767 of value, r from the program-wide 15-bit generator.
float RandomPart(float value)
{
    return (float)fw::Rand() * value / (float)fw::RAND_MAX15;
}

} // namespace

CEffectManager::CEffectManager()
    : count_(0), particlesPerBurst_(EFFECT_PARTICLES_HIGH), canvas_(nullptr)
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
    r.imageTable = gSpriteManager.GetTableGeneration();
    r.progress = 0.0f;
    r.startTime = (float)(Now() + delay);
    r.pending = 1;
    ++count_;
    return &r;
}

void CEffectManager::SetPhases(EffectRecord &r, float fadeIn, float hold, float fadeOut)
{
    r.fadeInTime = fadeIn;
    r.holdTime = hold;
    r.fadeOutTime = fadeOut;
    r.duration = fadeIn + hold + fadeOut;
}

void CEffectManager::SetPlace(EffectRecord &r, float duration, float x, float y,
                              fw::MemoryImage *image)
{
    r.duration = duration;
    r.x = x;
    r.y = y;
    r.image = image;
}

int CEffectManager::AddMoveEffect(int layer, float delay, float fadeIn, float hold, float fadeOut,
                                  float x, float y, float x2, float y2, float scale1, float scale2,
                                  fw::MemoryImage *image, int sparkTrail)
{
    EffectRecord *r = NewSlot(EFFECT_MOVE, layer, delay);
    if (!r)
        return 0;
    SetPhases(*r, fadeIn, hold, fadeOut);
    r->x = x;
    r->y = y;
    r->x2 = x2;
    r->y2 = y2;
    r->scaleA = scale1;
    r->scaleB = scale2;
    r->image = image;
    r->sparkTrail = sparkTrail;
    r->lastSparkTime = 0.0f;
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
    SetPhases(*r, fadeIn, hold, fadeOut);
    r->x = x;
    r->y = y;
    CopyText(r->text, sizeof(r->text), text ? text : "");
    r->image = image;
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
    SetPhases(*r, fadeIn, hold, fadeOut);
    r->x = x;
    r->y = y;
    r->image = image;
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
    return 1;
}

int CEffectManager::AddPulseEffect(int layer, float delay, float duration, float x, float y,
                                   float scaleA, float scaleB, float pulses,
                                   fw::MemoryImage *image)
{
    EffectRecord *r = NewSlot(EFFECT_PULSE, layer, delay);
    if (!r)
        return 0;
    SetPlace(*r, duration, x, y, image);
    r->scaleA = scaleA;
    r->scaleB = scaleB;
    r->pulses = pulses;
    return 1;
}

int CEffectManager::AddRaysEffect(int layer, float delay, float duration, float x, float y,
                                  float width, float height, float turnsPerSecond,
                                  fw::MemoryImage *image)
{
    EffectRecord *r = NewSlot(EFFECT_RAYS, layer, delay);
    if (!r)
        return 0;
    SetPlace(*r, duration, x, y, image);
    r->width = width;
    r->height = height;
    r->spinSpeed = turnsPerSecond;
    return 1;
}

int CEffectManager::AddSparkBurst(int layer, float delay, float duration, float x, float y,
                                  float size, float radius, fw::MemoryImage *image,
                                  uint32_t colour)
{
    EffectRecord *r = NewSlot(EFFECT_SPARK_BURST, layer, delay);
    if (!r)
        return 0;
    SetPlace(*r, duration, x, y, image);
    r->particleSize = size;
    r->radius = radius;
    PlaceParticles(*r, false, colour);
    return 1;
}

int CEffectManager::AddSparkRing(int layer, float delay, float duration, float x, float y,
                                 float size, float radius, fw::MemoryImage *image)
{
    EffectRecord *r = NewSlot(EFFECT_SPARK_RING, layer, delay);
    if (!r)
        return 0;
    SetPlace(*r, duration, x, y, image);
    r->particleSize = size;
    r->radius = radius;
    PlaceParticles(*r, true, 0xFFFFFFFFu);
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

int CEffectManager::RemoveIf(bool (*match)(const EffectRecord &record))
{
    if (!match)
        return 0;
    int kept = 0;
    for (int i = 0; i < count_; ++i) {
        if (match(slots_[i]))
            continue;
        if (kept != i)
            slots_[kept] = slots_[i];
        ++kept;
    }
    int removed = count_ - kept;
    count_ = kept;
    return removed;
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

void CEffectManager::SetCanvas(EffectCanvas *canvas)
{
    canvas_ = canvas;
}

void CEffectManager::Sprite(fw::MemoryImage *image, float x, float y, float w, float h,
                            uint32_t colour, int flags, float angle)
{
    if (!image)
        return;
    if (canvas_)
        canvas_->DrawSprite(image, x, y, w, h, (int)colour, flags, angle);
    else
        gSpriteManager.DrawSprite(image, x, y, w, h, 0.0f, 0.0f, 1.0f, 1.0f, (int)colour, flags,
                                  angle);
}

void CEffectManager::Text(float x, float y, float size, uint32_t colour, int flags,
                          const char *text)
{
    if (!text[0])
        return;
    if (canvas_)
        canvas_->DrawText(x, y, size, (int)colour, flags, text);
    else if (gSpriteManager.effectTextFlag)
        gFontManager.DrawText(x, y, size, (int)colour, flags, text);
    else
        gSpriteManager.DrawSymbolText(x, y, size, (int)colour, flags, text);
}

void CEffectManager::Draw(int layer)
{
    // count_ is read at every step: a trail adds its bursts to the table as it goes.
    for (int i = 0; i < count_; ++i) {
        const EffectRecord &r = slots_[i];
        if (r.pending)
            continue;
        if (r.layer != EFFECT_LAYER_ALL && r.layer != layer)
            continue;
        DrawSlot(i);
    }
}

void CEffectManager::DrawSlot(int index)
{
    EffectRecord &r = slots_[index];
    // The image went with the texture table: the effect runs its time and draws nothing.
    if (r.image && r.imageTable != gSpriteManager.GetTableGeneration())
        return;
    float now = Now();
    float e = now - r.startTime;
    float p = r.progress;
    float d = r.duration;
    float fi = Fraction(r.fadeInTime, d, 0.0f);
    float ho = Fraction(r.holdTime, d, 0.0f);
    float fo = Fraction(r.fadeOutTime, d, 0.0f);
    float wN = 0.0f, hN = 0.0f;

    switch (r.type) {
    case EFFECT_MOVE: {
        float t = p < fi ? Fraction(p, fi, 1.0f) : 1.0f;
        float x = r.x * (1.0f - t) + r.x2 * t;
        float y = r.y * (1.0f - t) + r.y2 * t;
        float s = r.scaleA * (1.0f - t) + r.scaleB * t;
        NaturalSize(r.image, wN, hN);
        Sprite(r.image, x, y, wN * s, hN * s, AlphaColour(PhaseAlpha(p, fi, ho, fo)),
               SPRITE_DRAW_NORMAL, 0.0f);
        if (r.sparkTrail && now - r.lastSparkTime > kTrailInterval) {
            // The burst goes to the end of the table; this slot stays where it is.
            // A full table takes none, so the image is not even looked up.
            if (count_ < MAX_EFFECTS)
                AddSparkBurst(EFFECT_LAYER_UPPER, 0.0f, kTrailDuration, x, y, kTrailSize,
                              kTrailRadius, gSpriteManager.GetTexture(EFFECT_SPARK_IMAGE),
                              kTrailColour);
            slots_[index].lastSparkTime = now;
        }
        break;
    }
    case EFFECT_FADE: {
        float a = p < fi ? Fraction(p, fi, 1.0f) : PhaseAlpha(p, fi, ho, fo);
        if (r.image)
            Sprite(r.image, r.x, r.y, 0.0f, 0.0f, AlphaColour(a),
                   SPRITE_DRAW_NORMAL | SPRITE_DRAW_SOURCE_SIZE, 0.0f);
        else
            Text(r.x, r.y, kFadeTextSize, AlphaColour(a), kFadeTextFlags, r.text);
        break;
    }
    case EFFECT_ZOOM_FADE: {
        if (!r.image)
            break;
        float s = p < fi ? Fraction(p, fi, 1.0f) : 1.0f;
        NaturalSize(r.image, wN, hN);
        Sprite(r.image, r.x, r.y, wN * s, hN * s, AlphaColour(PhaseAlpha(p, fi, ho, fo)),
               SPRITE_DRAW_NORMAL, (1.0f + s) * kPi);
        break;
    }
    case EFFECT_GLOW:
        if (!r.xSource || !r.ySource)
            break;
        Sprite(r.image, *r.xSource, *r.ySource, kGlowWidth, kGlowHeight,
               AlphaColour(0.5f - 0.5f * p), SPRITE_DRAW_ADDITIVE | SPRITE_DRAW_SOURCE_SIZE, 0.0f);
        break;
    case EFFECT_PULSE: {
        float swing = 2.0f * kPi * r.pulses * Fraction(e, d, 1.0f) + kPi;
        float s = r.scaleA + (r.scaleB - r.scaleA) / 2.0f * (1.0f + cosf(swing));
        NaturalSize(r.image, wN, hN);
        Sprite(r.image, r.x, r.y, wN * s, hN * s, kNoColour, SPRITE_DRAW_NORMAL, 0.0f);
        break;
    }
    case EFFECT_RAYS: {
        float angle = 2.0f * kPi * r.spinSpeed * e;
        float remaining = d - e;
        uint32_t colour = kNoColour;
        if (e <= kRaysFade)
            colour = AlphaColour(2.0f * e);
        // The end wins over the start, so a short effect fades out from its middle.
        if (remaining <= kRaysFade)
            colour = AlphaColour(2.0f * remaining);
        int flags = SPRITE_DRAW_ADDITIVE | SPRITE_DRAW_SOURCE_SIZE;
        Sprite(r.image, r.x, r.y, r.width, r.height, colour, flags, angle);
        Sprite(r.image, r.x, r.y, r.width, r.height, colour, flags, -angle);
        break;
    }
    case EFFECT_SPARK_BURST:
        for (int k = 0; k < r.particleCount && k < MAX_EFFECT_PARTICLES; ++k) {
            const EffectParticle &q = r.particles[k];
            if (!(q.life > 0.0f) || e < q.appearDelay || e > q.appearDelay + q.life)
                continue;
            float f = 1.0f - (e - q.appearDelay) / q.life;
            f = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
            float size = f * q.size;
            Sprite(r.image, q.x, q.y, size, size * kAspect, ScaleColour(q.colour, f),
                   SPRITE_DRAW_ADDITIVE | SPRITE_DRAW_SOURCE_SIZE, q.angle / 2.0f);
        }
        break;
    case EFFECT_SPARK_RING: {
        float remaining = d - e;
        uint32_t colour = kNoColour;
        if (e <= kRingFade)
            colour = AlphaColour(e / kRingFade);
        if (remaining <= kRingFade)
            colour = AlphaColour(remaining / kRingFade);
        for (int k = 0; k < r.particleCount && k < MAX_EFFECT_PARTICLES; ++k) {
            const EffectParticle &q = r.particles[k];
            float phi = q.phase + kPi * e;
            Sprite(r.image, q.x + cosf(phi) * q.size / 6.0f, q.y + sinf(phi) * q.size / 6.0f,
                   q.size, q.size * kAspect, colour, SPRITE_DRAW_ADDITIVE, 0.0f);
        }
        break;
    }
    default:
        // The tween, the int write and the call draw nothing.
        break;
    }
}
