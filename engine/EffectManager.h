// The timed effect table: images that fly, fade, zoom, pulse, glow or spin,
// bursts and rings of sparks, fading texts, and three effects that draw nothing
// but act on the game after a delay (a float tween, an int write, a call).
// The game reaches nothing here by name: it hands in pointers and a function.
#pragma once
#include <cstddef>
#include <cstdint>

namespace fw {
class MemoryImage;
}

// Slots in the table; a creator refuses a new effect when all are in use.
constexpr int MAX_EFFECTS = 150;
// Particles a burst or a ring can hold; the quality setting uses 16 or 8 of them.
constexpr int MAX_EFFECT_PARTICLES = 16;
// Particles per burst with high quality, and without.
constexpr int EFFECT_PARTICLES_HIGH = 16;
constexpr int EFFECT_PARTICLES_LOW = 8;
// Size of a fade's text-key buffer, terminator included.
constexpr size_t EFFECT_TEXT_SIZE = 256;

// The kinds of effect; callers rely on the numbers (LimitTypeDuration).
enum EffectType : int32_t {
    EFFECT_FLOAT_TWEEN = 4,
    EFFECT_FADE = 8,
    EFFECT_GLOW = 11,
    EFFECT_SET_INT = 14,
    EFFECT_CALLBACK = 15,
    EFFECT_RAYS = 16,
    EFFECT_PULSE = 17,
    EFFECT_MOVE = 18,
    EFFECT_SPARK_BURST = 19,
    EFFECT_SPARK_RING = 20,
    EFFECT_ZOOM_FADE = 22,
};

// Drawing layers: -1 is visited by every Draw call (the kinds that draw nothing),
// 1 lies under the in-game menu, 2 over it.
constexpr int EFFECT_LAYER_ALL = -1;
constexpr int EFFECT_LAYER_LOWER = 1;
constexpr int EFFECT_LAYER_UPPER = 2;

// The game function a delayed call runs (the game passes its mode change).
typedef void (*EffectCallback)(int value);

// One spark of a burst or a ring. Positions in screen fractions, angles in radians.
struct EffectParticle {
    float x;
    float y;
    float angle;        // burst: offset direction (halved, its rotation); ring: place on the circle
    float phase;        // ring: where its small circling starts
    float size;
    uint32_t colour;    // ARGB; a ring stores 0xFFFFFFFF (-1) and never reads it
    float appearDelay;  // burst: seconds after the effect's start
    float life;         // burst: seconds it is drawn for
};

// One slot. A creator clears the whole record, then sets the fields of its kind.
struct EffectRecord {
    int32_t type;
    int32_t layer;
    const float *xSource;        // glow: the game's centre x, read at every drawing; not owned
    const float *ySource;        // glow: the game's centre y; not owned
    float x;                     // centre x (move: starting point)
    float y;
    float width;                 // rays
    float height;                // rays
    char text[EFFECT_TEXT_SIZE]; // fade without an image: the text key shown
    float progress;              // 0 to 1
    float duration;              // seconds
    float startTime;             // game seconds at which it becomes due
    float fadeInTime;            // seconds (move, fade, zoom-fade)
    float holdTime;
    float fadeOutTime;
    float particleSize;          // burst, ring
    EffectParticle particles[MAX_EFFECT_PARTICLES];
    int32_t particleCount;       // burst, ring: how many of the particles are used
    float radius;                // burst, ring: spread in horizontal screen fractions
    fw::MemoryImage *image;      // owned by the sprite manager; may be null
    unsigned imageTable;         // the texture table's generation at creation: at another, image is freed
    float from;                  // float tween
    float to;
    float *floatTarget;          // float tween; not owned
    int32_t *intTarget;          // delayed int write; not owned
    int32_t intValue;            // delayed int write: the value; delayed call: the argument
    EffectCallback callback;     // delayed call
    int32_t done;                // set when progress reaches 1
    int32_t pending;             // 1 until the first update that finds the effect due
    float x2;                    // move: target
    float y2;
    float spinSpeed;             // rays: turns per second
    float scaleA;                // move: start scale; pulse: the scale it starts from
    float scaleB;                // move: target scale; pulse: the other end of its swing
    float pulses;                // pulse: full swings over the duration
    float lastSparkTime;         // move: game seconds of the trail's last burst
    int32_t sparkTrail;          // move: sheds spark bursts when non-zero
};

// Receives what the effects draw: sprites with the whole image as source
// rectangle (arguments as CSpriteManager::DrawSprite) and text keys (as
// CFontManager::DrawText). The default canvas hands them to the sprite manager
// and to the text drawing the effect-text flag chooses; a test may record them.
class EffectCanvas {
public:
    virtual ~EffectCanvas() = default;
    virtual void DrawSprite(fw::MemoryImage *image, float x, float y, float w, float h, int colour,
                            int flags, float angle) = 0;
    virtual void DrawText(float x, float y, float size, int colour, int flags, const char *text) = 0;
};

// The image the trail of a moving image sheds its bursts with.
constexpr const char *EFFECT_SPARK_IMAGE = "Graphics\\particle-spark.jpg";

class CEffectManager {
public:
    // Empty table, 16 particles per burst, last update time = now.
    CEffectManager();
    virtual ~CEffectManager();

    // Every creator takes times in seconds from now and positions and sizes in
    // screen fractions, and returns 1 when added, or 0 (nothing changed, nothing
    // logged) when all MAX_EFFECTS slots are in use. Images may be null.

    // Flies image from (x, y) to (x2, y2), scaling scale1 to scale2, during fadeIn;
    // holds; fades out. A non-zero sparkTrail sheds spark bursts on the way.
    int AddMoveEffect(int layer, float delay, float fadeIn, float hold, float fadeOut, float x,
                      float y, float x2, float y2, float scale1, float scale2,
                      fw::MemoryImage *image, int sparkTrail);
    // Shows image, or the text key when image is null, fading in, holding, fading out.
    // value is not used; text is cut to 255 characters; a null text is empty.
    int AddFadeEffect(int layer, float delay, float fadeIn, float hold, float fadeOut, float x,
                      float y, const char *text, int value, fw::MemoryImage *image);
    // Grows image from nothing to its natural size during fadeIn, holds, fades out.
    // text is not used.
    int AddZoomFadeEffect(int layer, float delay, float fadeIn, float hold, float fadeOut,
                          float x, float y, const char *text, fw::MemoryImage *image);
    // An additive glow that fades out wherever *xSource, *ySource put it; both must
    // stay valid while the effect lives.
    int AddFollowGlow(int layer, float delay, float duration, const float *xSource,
                      const float *ySource, fw::MemoryImage *image);
    // When due, *target = value; the slot then stays for 1 s. A null target writes nothing.
    int AddDelayedSetInt(float delay, int value, int32_t *target);
    // When due, fn(value) once; the slot then stays for 1 s. A null fn calls nothing.
    int AddDelayedCall(float delay, int value, EffectCallback fn);
    // Swings the image's scale between scaleA and scaleB pulses times over duration.
    int AddPulseEffect(int layer, float delay, float duration, float x, float y, float scaleA,
                       float scaleB, float pulses, fw::MemoryImage *image);
    // Two additive copies of image turning in opposite directions at turnsPerSecond.
    int AddRaysEffect(int layer, float delay, float duration, float x, float y, float width,
                      float height, float turnsPerSecond, fw::MemoryImage *image);
    // Sparks scattered within radius of (x, y), each appearing and fading on its own;
    // colour is ARGB.
    int AddSparkBurst(int layer, float delay, float duration, float x, float y, float size,
                      float radius, fw::MemoryImage *image, uint32_t colour);
    // Sparks on a circle of radius around (x, y), each circling its own place.
    int AddSparkRing(int layer, float delay, float duration, float x, float y, float size,
                     float radius, fw::MemoryImage *image);
    // When due, *target = from; then frame by frame it moves to to, reached exactly
    // at the end. A null target writes nothing.
    int AddFloatTween(float delay, float duration, float from, float to, float *target);

    // Advances every due effect by the time since the last update and removes
    // finished ones; once per displayed frame, main thread. A delayed call may
    // clear the table or add effects while this runs.
    void Update();
    // Draws the effects of layer (and of layer -1) in creation order; pending
    // effects are not drawn. A moving image with a trail adds spark bursts.
    void Draw(int layer);
    // Where Draw sends its sprites and texts (not owned); null restores the default.
    void SetCanvas(EffectCanvas *canvas);
    // Removes slot index keeping the order of the others; a bad index is logged and ignored.
    void RemoveAt(int index);
    // Removes every effect for which match is true, without firing pending actions,
    // keeping the order of the others. Returns how many went; a null match removes none.
    int RemoveIf(bool (*match)(const EffectRecord &record));
    // True when no effect of any kind is in the table.
    bool IsEmpty() const;
    // Removes every effect without firing pending actions; last update time = now.
    void Clear();
    // Cuts every effect of type to end at most seconds from now (measured from its
    // start); never makes a duration zero or negative.
    void LimitTypeDuration(int type, float seconds);
    // Particles of bursts and rings created from now on: 16 when flag is non-zero, else 8.
    void SetHighQuality(int flag);

    // Number of slots in use.
    int GetCount() const;
    // Slot index, or null when index is not in use.
    const EffectRecord *GetRecord(int index) const;
    // Particles a burst or ring created now would get.
    int GetParticlesPerBurst() const;

private:
    int count_;
    int particlesPerBurst_;
    EffectRecord slots_[MAX_EFFECTS];
    float lastUpdateTime_;
    EffectCanvas *canvas_; // null: the sprite and font managers

    // Takes slot count_, cleared, with the fields every kind shares; null when full.
    EffectRecord *NewSlot(int type, int layer, float delay);
    // The three phase times and their sum as the duration.
    static void SetPhases(EffectRecord &r, float fadeIn, float hold, float fadeOut);
    // Duration, centre and image.
    static void SetPlace(EffectRecord &r, float duration, float x, float y, fw::MemoryImage *image);
    void PlaceParticles(EffectRecord &r, bool ring, uint32_t colour);
    void DrawSlot(int index);
    void Sprite(fw::MemoryImage *image, float x, float y, float w, float h, uint32_t colour,
                int flags, float angle);
    void Text(float x, float y, float size, uint32_t colour, int flags, const char *text);
};

// The one effect table, built before the program entry runs.
extern CEffectManager gEffectManager;
