// Cost of a scene frame as the game draws it (background, items, the in-game
// panel, the find list, the time and the hints, every text looked up in
// language.ini) against the very same sprite and glyph copies made by bare SDL
// calls, interleaved over rounds on one software renderer of the dummy video
// driver. The busiest scene of the content is the one with the most copies.
// Repeated with language.ini holding 1, 4 and 16 language sections.
// Usage: bench_frame [content folder]   (default: the build's runtime folder)
#include "engine/FontManager.h"
#include "engine/Menu.h"
#include "engine/Settings.h"
#include "engine/SpriteManager.h"
#include "game/ApplicationMode.h"
#include "game/Board.h"
#include "game/GameCore.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Renderer.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// One copy or fill the game made, with the state it made it in.
struct DrawOp {
    SDL_Texture *texture; // null for a fill
    SDL_Rect src;
    SDL_FRect dest;
    bool whole;   // integer destination (SDL_RenderCopy)
    double angle; // SDL_RenderCopyExF when not 0
    SDL_RendererFlip flip;
    bool ex;
    SDL_BlendMode blend;
    Uint8 r, g, b, a;
};

// On while one game frame is recorded.
bool gRecording = false;
std::vector<DrawOp> gOps;

template <typename Fn> Fn Real(const char *name)
{
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

void RecordCopy(SDL_Texture *t, const SDL_Rect *s, const SDL_FRect &d, bool whole, bool ex,
                double angle, SDL_RendererFlip flip)
{
    DrawOp op{};
    op.texture = t;
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    op.src = s ? *s : SDL_Rect{0, 0, w, h};
    op.dest = d;
    op.whole = whole;
    op.ex = ex;
    op.angle = angle;
    op.flip = flip;
    SDL_GetTextureBlendMode(t, &op.blend);
    SDL_GetTextureColorMod(t, &op.r, &op.g, &op.b);
    SDL_GetTextureAlphaMod(t, &op.a);
    gOps.push_back(op);
}

} // namespace

// The game's copies pass through here on their way to SDL, so one frame of them
// can be recorded and replayed bare.
extern "C" int SDL_RenderCopy(SDL_Renderer *r, SDL_Texture *t, const SDL_Rect *s, const SDL_Rect *d)
{
    static auto real =
        Real<int (*)(SDL_Renderer *, SDL_Texture *, const SDL_Rect *, const SDL_Rect *)>(
            "SDL_RenderCopy");
    if (gRecording && d)
        RecordCopy(t, s, SDL_FRect{float(d->x), float(d->y), float(d->w), float(d->h)}, true, false,
                   0, SDL_FLIP_NONE);
    return real(r, t, s, d);
}

extern "C" int SDL_RenderCopyF(SDL_Renderer *r, SDL_Texture *t, const SDL_Rect *s,
                               const SDL_FRect *d)
{
    static auto real =
        Real<int (*)(SDL_Renderer *, SDL_Texture *, const SDL_Rect *, const SDL_FRect *)>(
            "SDL_RenderCopyF");
    if (gRecording && d)
        RecordCopy(t, s, *d, false, false, 0, SDL_FLIP_NONE);
    return real(r, t, s, d);
}

extern "C" int SDL_RenderCopyExF(SDL_Renderer *r, SDL_Texture *t, const SDL_Rect *s,
                                 const SDL_FRect *d, double angle, const SDL_FPoint *centre,
                                 SDL_RendererFlip flip)
{
    static auto real =
        Real<int (*)(SDL_Renderer *, SDL_Texture *, const SDL_Rect *, const SDL_FRect *, double,
                     const SDL_FPoint *, SDL_RendererFlip)>("SDL_RenderCopyExF");
    if (gRecording && d)
        RecordCopy(t, s, *d, false, true, angle, flip);
    return real(r, t, s, d, angle, centre, flip);
}

extern "C" int SDL_RenderFillRect(SDL_Renderer *r, const SDL_Rect *rect)
{
    static auto real = Real<int (*)(SDL_Renderer *, const SDL_Rect *)>("SDL_RenderFillRect");
    if (gRecording && rect) {
        DrawOp op{};
        op.dest = SDL_FRect{float(rect->x), float(rect->y), float(rect->w), float(rect->h)};
        SDL_GetRenderDrawBlendMode(r, &op.blend);
        SDL_GetRenderDrawColor(r, &op.r, &op.g, &op.b, &op.a);
        gOps.push_back(op);
    }
    return real(r, rect);
}

namespace {

// The recorded frame through plain SDL calls: state set for each copy, then the copy.
void DrawBare(SDL_Renderer *r, const std::vector<DrawOp> &ops)
{
    for (const DrawOp &op : ops) {
        if (!op.texture) {
            SDL_SetRenderDrawBlendMode(r, op.blend);
            SDL_SetRenderDrawColor(r, op.r, op.g, op.b, op.a);
            SDL_Rect rect{int(op.dest.x), int(op.dest.y), int(op.dest.w), int(op.dest.h)};
            SDL_RenderFillRect(r, &rect);
            continue;
        }
        SDL_SetTextureBlendMode(op.texture, op.blend);
        SDL_SetTextureColorMod(op.texture, op.r, op.g, op.b);
        SDL_SetTextureAlphaMod(op.texture, op.a);
        if (op.ex) {
            SDL_RenderCopyExF(r, op.texture, &op.src, &op.dest, op.angle, nullptr, op.flip);
        } else if (op.whole) {
            SDL_Rect d{int(op.dest.x), int(op.dest.y), int(op.dest.w), int(op.dest.h)};
            SDL_RenderCopy(r, op.texture, &op.src, &d);
        } else {
            SDL_RenderCopyF(r, op.texture, &op.src, &op.dest);
        }
    }
    SDL_RenderFlush(r);
}

// The image folders the loading work loads, in its order.
const char *const kImageFolders[] = {"kemblo\\", "Graphics\\", "Graphics\\Shapes\\"};

// language.ini with sections copies of the current language's section before it.
bool WriteLanguages(const std::string &original, int sections)
{
    size_t at = original.find("[" + std::string(gLanguageName) + "]");
    if (at == std::string::npos)
        return false;
    size_t next = original.find("\n[", at + 1);
    std::string body =
        original.substr(at, next == std::string::npos ? std::string::npos : next + 1 - at);
    std::string text = original.substr(0, at);
    for (int i = 1; i < sections; ++i) {
        std::string copy = body;
        copy.replace(1, strlen(gLanguageName), "LANGUAGE" + std::to_string(i));
        text += copy + "\n";
    }
    text += original.substr(at);
    return fw::WriteFileAtomic("language.ini", text);
}

// The frame's pixels as the renderer holds them.
std::vector<Uint32> ReadPixels(SDL_Renderer *r)
{
    std::vector<Uint32> pixels(800 * 600);
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 800 * 4);
    return pixels;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    std::string source = argc > 1 ? argv[1] : fw::ProgramDir() + "/../runtime";
    char scratch[] = "/tmp/quorvel-bench-frame-XXXXXX";
    if (!mkdtemp(scratch)) {
        fprintf(stderr, "no scratch folder\n");
        return 1;
    }
    std::string copy = "cp -r '" + source + "/.' '" + scratch + "/'";
    if (system(copy.c_str()) != 0 || !fw::SetCurrentDir(scratch)) {
        fprintf(stderr, "cannot copy %s\n", source.c_str());
        return 1;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "no video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window *window = SDL_CreateWindow("bench", 0, 0, 800, 600, SDL_WINDOW_HIDDEN);
    SDL_Renderer *sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!sdl) {
        fprintf(stderr, "no software renderer: %s\n", SDL_GetError());
        return 1;
    }
    fw::Renderer renderer(sdl);
    fw::Graphics graphics(&renderer);

    // What the game reads before its window opens, and its loading work.
    if (!ReadSetting("LANGUAGE", "Name", gLanguageName, sizeof gLanguageName))
        CopyText(gLanguageName, sizeof gLanguageName, "ENGLISH");
    for (int screen = 0; screen < MENU_COUNT; ++screen)
        gGameCore.menus[screen].Load(std::string("Menu\\") + MenuScreenFile(screen));
    gFontManager.LoadFonts("Fonts\\fonts.xml");
    gGameCore.ParseShapeClasses("Levels\\objects.xml");
    gGameCore.levelCount = gGameCore.CountLevels();
    for (const char *folder : kImageFolders)
        for (bool more = gSpriteManager.LoadNextTexture(folder, 1); more;
             more = gSpriteManager.LoadNextTexture(folder, 2)) {
        }
    gSpriteManager.menuTextFlag = 1;
    gSpriteManager.effectTextFlag = 1;
    gFontManager.SelectFont("Fonts\\fontingame.png");
    gSpriteManager.SetRenderTarget(nullptr, &graphics);
    gGameCore.loadingDone = 1;
    gGameCore.fadeLevel = 1;
    gApplicationMode = GAME;

    Board board(nullptr);
    board.Resize(0, 0, 800, 600);
    auto gameFrame = [&] {
        board.OnDraw(graphics);
        SDL_RenderFlush(sdl);
    };
    auto record = [&] {
        gOps.clear();
        gRecording = true;
        gameFrame();
        gRecording = false;
    };

    // The busiest scene: the most copies in one frame.
    int bestLevel = 0, bestLocation = 0;
    size_t bestOps = 0;
    std::string bestName;
    for (int level = 1; level <= gGameCore.levelCount; ++level) {
        gGameCore.currentLevel = gGameCore.lastOpenedLevel = level;
        gGameCore.LoadLevel();
        for (int i = 0; i < gGameCore.locationCount; ++i) {
            gGameCore.currentLocation = i;
            gGameCore.timeRemaining = gGameCore.levelTime;
            gGameCore.hintsLeft = HINTS_PER_LEVEL;
            record();
            if (gOps.size() > bestOps) {
                bestOps = gOps.size();
                bestLevel = level;
                bestLocation = i;
                bestName = gGameCore.locations[i].name;
            }
        }
    }
    if (bestOps == 0) {
        fprintf(stderr, "no scene drew anything\n");
        return 1;
    }
    gGameCore.currentLevel = gGameCore.lastOpenedLevel = bestLevel;
    gGameCore.LoadLevel();
    gGameCore.currentLocation = bestLocation;
    gGameCore.timeRemaining = gGameCore.levelTime;
    gGameCore.hintsLeft = HINTS_PER_LEVEL;
    printf("busiest scene: level %d, '%s', %zu copies a frame\n", bestLevel, bestName.c_str(),
           bestOps);
    // The bare replay must draw what the game draws, pixel for pixel.
    record();
    std::vector<Uint32> drawn = ReadPixels(sdl);
    SDL_SetRenderDrawColor(sdl, 255, 0, 255, 255);
    SDL_RenderClear(sdl);
    DrawBare(sdl, gOps);
    std::vector<Uint32> replayed = ReadPixels(sdl);
    size_t differ = 0;
    for (size_t i = 0; i < drawn.size(); ++i)
        differ += drawn[i] != replayed[i];
    printf("bare replay against the game's frame: %zu of %zu pixels differ\n", differ,
           drawn.size());

    std::string original;
    fw::ReadWholeFile("language.ini", original);
    const int rounds = 15, frames = 60;
    for (int sections : {1, 4, 16}) {
        if (!WriteLanguages(original, sections)) {
            fprintf(stderr, "no [%s] in language.ini\n", gLanguageName);
            return 1;
        }
        // As an installed file is: older than the tick within which a change could hide.
        fw::SleepMs(50);
        record();
        const std::vector<DrawOp> ops = gOps;
        std::vector<double> ratios, gameSeconds, bareSeconds;
        for (int r = 0; r < rounds; ++r) {
            double game = 0, bare = 0;
            // Alternate which side goes first, so neither always has the warm caches.
            for (int side = 0; side < 2; ++side) {
                bool gameSide = (side == 0) == (r % 2 == 0);
                Clock::time_point t0 = Clock::now();
                for (int f = 0; f < frames; ++f) {
                    if (gameSide)
                        gameFrame();
                    else
                        DrawBare(sdl, ops);
                }
                double s = std::chrono::duration<double>(Clock::now() - t0).count() / frames;
                (gameSide ? game : bare) = s;
            }
            ratios.push_back(game / bare);
            gameSeconds.push_back(game);
            bareSeconds.push_back(bare);
        }
        auto [lo, hi] = std::minmax_element(ratios.begin(), ratios.end());
        printf("%2d language sections: game frame %.0f us (%.0f frames/s), bare %.0f us, ratio %.3f "
               "(median of %d rounds, spread %.3f to %.3f)\n",
               sections, Median(gameSeconds) * 1e6, 1 / Median(gameSeconds),
               Median(bareSeconds) * 1e6, Median(ratios), rounds, *lo, *hi);
    }

    gSpriteManager.SetRenderTarget(nullptr, nullptr);
    renderer.Textures().DropAll();
    gSpriteManager.DeleteAllTextures();
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    fw::SetCurrentDir("/");
    std::string clean = std::string("rm -rf '") + scratch + "'";
    return system(clean.c_str()) == 0 ? 0 : 1;
}
