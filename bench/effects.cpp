// Frame cost of the effect table: Update plus Draw of a full table of mixed
// effects on the software renderer, against drawing the same sprites with bare
// DrawSprite calls.
// "table" times Update and Draw alone, into a canvas that draws nothing.
//   bench_effects [effects|bare|table|both] [frames]
#include "engine/EffectManager.h"
#include "engine/SpriteManager.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/Image.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// One recorded sprite of a frame, replayed by the bare loop.
struct Call {
    fw::MemoryImage *image;
    float x, y, w, h;
    int colour, flags;
    float angle;
};

class Recorder : public EffectCanvas {
public:
    void DrawSprite(fw::MemoryImage *image, float x, float y, float w, float h, int colour,
                    int flags, float angle) override
    {
        calls.push_back({image, x, y, w, h, colour, flags, angle});
    }
    void DrawText(float, float, float, int, int, const char *) override {}
    std::vector<Call> calls;
};

// Counts the sprites and draws nothing.
class Discard : public EffectCanvas {
public:
    void DrawSprite(fw::MemoryImage *, float, float, float, float, int, int, float) override
    {
        ++sprites;
    }
    void DrawText(float, float, float, int, int, const char *) override {}
    size_t sprites = 0;
};

std::unique_ptr<fw::MemoryImage> MakeImage(int w, int h, uint32_t argb)
{
    auto image = fw::MemoryImage::Create(w, h);
    for (int i = 0; i < w * h; ++i)
        image->GetBits()[i] = argb;
    return image;
}

// Fills the table with 150 effects, 15 of each of ten kinds, none ending during the run.
void FillTable(CEffectManager &fx, fw::MemoryImage *item, fw::MemoryImage *spark)
{
    static float gx[15], gy[15];
    static float tween;
    for (int i = 0; i < 15; ++i) {
        float x = 0.05f + 0.06f * (float)i, y = 0.1f + 0.05f * (float)(i % 8);
        gx[i] = x;
        gy[i] = 1.0f - y;
        fx.AddMoveEffect(1, 0, 500, 100, 100, x, y, 1 - x, 1 - y, 1.0f, 0.2f, item, 0);
        fx.AddFadeEffect(1, 0, 1, 500, 1, x, y + 0.3f, "", 0, item);
        fx.AddZoomFadeEffect(2, 0, 500, 1, 1, 1 - x, y, "", item);
        fx.AddFollowGlow(1, 0, 600, &gx[i], &gy[i], item);
        fx.AddPulseEffect(1, 0, 600, x, 0.9f - y, 1.0f, 0.75f, 200, item);
        fx.AddRaysEffect(1, 0, 600, 1 - x, 0.8f - y, 0.09f, 0.12f, 0.07f, spark);
        fx.AddSparkBurst(2, 0, 600, x, 0.5f, 0.025f, 0.04f, spark, 0xFFFF88FFu);
        fx.AddSparkRing(1, 0, 600, 1 - x, 0.5f, 0.03f, 0.025f, spark);
        fx.AddFloatTween(0, 600, 0, 1, &tween);
        fx.AddDelayedSetInt(500, 1, nullptr);
    }
}

uint32_t gNowMs = 1000;
// The sparks are placed from a generator restarted for each table, so both tables match.
uint32_t gRandState = 1;

} // namespace

int main(int argc, char **argv)
{
    const char *mode = argc > 1 ? argv[1] : "both";
    int frames = argc > 2 ? atoi(argv[2]) : 600;
    if (frames < 1)
        frames = 1;

    auto surface = fw::RenderSurface::Create(800, 600);
    if (!surface) {
        fprintf(stderr, "no render surface: %s\n", fw::RenderSurface::LastError());
        return 1;
    }
    gSpriteManager.SetRenderTarget(nullptr, &surface->GetGraphics());
    auto item = MakeImage(64, 64, 0xC0FF8040u);
    auto spark = MakeImage(16, 16, 0xFFFFFFFFu);

    // A frame clock of 60 Hz, so every run draws the same frames.
    fw::SetClockSource([] { return gNowMs; });
    fw::SetRandSource([] {
        gRandState = gRandState * 214013u + 2531011u;
        return (int)((gRandState >> 16) & 0x7FFF);
    });
    static CEffectManager fx;
    FillTable(fx, item.get(), spark.get());
    fx.Update();
    gNowMs += 16;
    fx.Update();

    bool runTable = strcmp(mode, "table") == 0;
    bool runEffects = !runTable && strcmp(mode, "bare") != 0;
    bool runBare = !runTable && strcmp(mode, "effects") != 0;
    using Clock = std::chrono::steady_clock;
    const uint32_t firstFrameMs = gNowMs;

    if (runTable) {
        Discard discard;
        fx.SetCanvas(&discard);
        auto t0 = Clock::now();
        for (int f = 0; f < frames; ++f) {
            gNowMs += 16;
            fx.Update();
            fx.Draw(1);
            fx.Draw(2);
        }
        double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        printf("table:   %d effects, %.2f us a frame for Update and Draw, %zu sprites\n",
               fx.GetCount(), us / frames, discard.sprites / (size_t)frames);
        fx.SetCanvas(nullptr);
    }
    if (runEffects) {
        auto t0 = Clock::now();
        for (int f = 0; f < frames; ++f) {
            gNowMs += 16;
            surface->Clear();
            fx.Update();
            fx.Draw(1);
            fx.Draw(2);
            // Reading a pixel makes the renderer finish the frame.
            (void)surface->GetPixel(0, 0);
        }
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        printf("effects: %d effects, %.3f ms a frame\n", fx.GetCount(), ms / frames);
    }
    if (runBare) {
        // The same frames again, their sprites recorded first (not timed), then
        // drawn with bare DrawSprite calls.
        static CEffectManager twin;
        gNowMs = firstFrameMs - 16;
        gRandState = 1;
        FillTable(twin, item.get(), spark.get());
        twin.Update();
        gNowMs += 16;
        twin.Update();
        Recorder recorder;
        twin.SetCanvas(&recorder);
        std::vector<size_t> frameEnd;
        for (int f = 0; f < frames; ++f) {
            gNowMs += 16;
            twin.Update();
            twin.Draw(1);
            twin.Draw(2);
            frameEnd.push_back(recorder.calls.size());
        }
        auto t0 = Clock::now();
        size_t k = 0;
        for (int f = 0; f < frames; ++f) {
            surface->Clear();
            for (; k < frameEnd[(size_t)f]; ++k) {
                const Call &c = recorder.calls[k];
                gSpriteManager.DrawSprite(c.image, c.x, c.y, c.w, c.h, 0, 0, 1, 1, c.colour,
                                          c.flags, c.angle);
            }
            (void)surface->GetPixel(0, 0);
        }
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        printf("bare:    %.1f sprites a frame, %.3f ms a frame\n",
               (double)recorder.calls.size() / frames, ms / frames);
    }
    gSpriteManager.SetRenderTarget(nullptr, nullptr);
    return 0;
}
