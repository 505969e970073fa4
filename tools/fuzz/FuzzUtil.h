// Shared by the fuzz harnesses: a scratch current directory made once per
// process, files written from the input, and small in-memory images.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

#include "engine/Log.h"
#include "engine/SpriteManager.h"
#include "platform/Clock.h"
#include "engine/FontManager.h"
#include "engine/Settings.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Image.h"

namespace fuzz {

// Makes a scratch folder the current directory, once, removed at exit; returns its path.
inline const std::string &ScratchDir()
{
    static std::string path = [] {
        char pattern[] = "/tmp/quorvel-fuzz-XXXXXX";
        const char *made = mkdtemp(pattern);
        std::string p = made ? made : "/tmp";
        // The folder goes with the process, unless a fault ends it.
        static std::string removed = made ? p : "";
        atexit([] {
            if (!removed.empty())
                std::filesystem::remove_all(removed);
        });
        fw::SetCurrentDir(p.c_str());
        fw::MakeFolders("Levels");
        fw::MakeFolders("Menu");
        fw::MakeFolders("Fonts");
        // Every run draws the same numbers and stamps the same time.
        fw::SetTimeOfDaySource([] { return fw::TimeOfDay{1, 2, 3}; });
        return p;
    }();
    return path;
}

inline void WriteFile(const char *path, const uint8_t *data, size_t size)
{
    FILE *f = fopen(path, "wb");
    if (!f)
        return;
    if (size)
        fwrite(data, 1, size, f);
    fclose(f);
}

inline void WriteFile(const char *path, const std::string &text)
{
    WriteFile(path, (const uint8_t *)text.data(), text.size());
}

// The game's millisecond clock, moved by the harness: installed at the first call.
inline uint32_t &Clock()
{
    static uint32_t now = 1000;
    static bool installed = [] {
        fw::SetClockSource([] { return now; });
        return true;
    }();
    (void)installed;
    return now;
}

// The log is started afresh for every input, so it never grows across runs.
inline void FreshLog() { WriteLog("fuzz", LOG_NEW_FILE); }

// The input split at lines holding only "--8<--": part k, or "" past the last.
inline std::vector<std::string> SplitInput(const uint8_t *data, size_t size, size_t parts)
{
    std::string all((const char *)data, size);
    std::vector<std::string> out;
    const std::string mark = "\n--8<--\n";
    size_t at = 0;
    while (out.size() + 1 < parts) {
        size_t next = all.find(mark, at);
        if (next == std::string::npos)
            break;
        out.push_back(all.substr(at, next - at));
        at = next + mark.size();
    }
    out.push_back(all.substr(at));
    while (out.size() < parts)
        out.push_back("");
    return out;
}

// Puts a w x h image of one colour into the texture table under name.
inline void RegisterImage(const char *name, int w, int h, uint32_t argb)
{
    std::unique_ptr<fw::MemoryImage> image = fw::MemoryImage::Create(w, h);
    if (!image)
        return;
    for (int i = 0; i < w * h; ++i)
        image->GetBits()[i] = argb;
    gSpriteManager.LoadImageEnd(name, std::move(image));
}

// Deterministic draws for every input.
inline void SeedDraws(unsigned seed)
{
    static unsigned state;
    state = seed;
    fw::SetRandSource([] {
        state = state * 1103515245u + 12345u;
        return (int)((state >> 16) & 0x7fff);
    });
}

// An 800 x 600 frame in memory that the sprite manager draws into, made once.
inline fw::RenderSurface *Surface()
{
    static std::unique_ptr<fw::RenderSurface> surface = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::unique_ptr<fw::RenderSurface> s = fw::RenderSurface::Create(800, 600);
        if (s)
            gSpriteManager.SetRenderTarget(nullptr, &s->GetGraphics());
        return s;
    }();
    return surface.get();
}

// Text for both text systems: a language.ini whose grid block names a 16 x 8
// grid image, and one bitmap font "Fonts\\f.png" of three glyphs "abc".
inline void SetUpText()
{
    static bool done = [] {
        WriteFile("language.ini", "[English]\nSymbolList=abcdefghijklmnop ABC\n"
                                  "SYMBOLS_IN_ROW=16\nSYMBOLS_IN_COL=8\n"
                                  "Line01_Width=16,8,12,4\nkey=ab c\n");
        CopyText(gLanguageName, sizeof gLanguageName, "English");
        RegisterImage("Fonts\\grid.png", 64, 32, 0xFFFFFFFF);
        gSpriteManager.LoadSymbolFont("Fonts\\grid.png");
        std::unique_ptr<fw::MemoryImage> font = fw::MemoryImage::Create(12, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 12; ++x)
                font->GetBits()[y * 12 + x] = (x % 4 == 3) ? 0u : 0xFFFFFFFFu;
        gSpriteManager.LoadImageEnd("Fonts\\f.png", std::move(font));
        WriteFile("Fonts/fonts.xml", "<Font image=\"Fonts\\f.png\" charlist=\"abc\" charinterval=\"1\"/>");
        gFontManager.LoadFonts("Fonts\\fonts.xml");
        gFontManager.SelectFont("Fonts\\f.png");
        return true;
    }();
    (void)done;
}

} // namespace fuzz
