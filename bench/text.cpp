// Cost of the per-frame text work: measuring, drawing a line and wrapping a
// longest text, on the software surface with a generated 66-glyph font; and a
// text drawn by its key, looked up in language.ini as the game draws it, with
// the file holding 1 and 16 language sections, beside the one system call a
// lookup that sees an outside edit at once cannot do without.
#include "engine/FontManager.h"
#include "engine/Settings.h"
#include "engine/SpriteManager.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Image.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Microseconds per call of fn, over count calls.
template <typename Fn> double PerCall(int count, Fn fn)
{
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i)
        fn();
    std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / count;
}

// Keys per language section of the generated language.ini, about what the content has.
constexpr int KEYS_PER_LANGUAGE = 150;

// language.ini with sections sections of KEYS_PER_LANGUAGE keys and the key "line";
// the current language, ENGLISH, is the last section.
bool WriteLanguages(int sections, const char *line)
{
    std::string text = "; generated\r\n";
    for (int s = 0; s < sections; ++s) {
        text += s + 1 == sections ? std::string("[ENGLISH]\r\n")
                                  : "[LANGUAGE" + std::to_string(s) + "]\r\n";
        for (int k = 0; k < KEYS_PER_LANGUAGE; ++k)
            text += "key_" + std::to_string(k) + "=Text number " + std::to_string(k) + "\r\n";
        text += std::string("line=") + line + "\r\n\r\n";
    }
    return fw::WriteFileAtomic("language.ini", text);
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main()
{
    // The run log and the font list go to a scratch folder.
    std::string scratch = "/tmp/quorvel-bench-text";
    fw::MakeFolders(scratch.c_str());
    fw::SetCurrentDir(scratch.c_str());

    const std::string charlist = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.,!?";
    // Glyphs 6 columns wide with one empty column between, 32 pixels high.
    int glyphs = (int)charlist.size();
    auto image = fw::MemoryImage::Create(glyphs * 7 + 1, 32);
    if (!image) {
        fprintf(stderr, "cannot make the font image\n");
        return 1;
    }
    for (int g = 0; g < glyphs; ++g)
        for (int y = 0; y < 32; ++y)
            for (int x = 1; x <= 6; ++x)
                image->GetBits()[y * image->GetWidth() + g * 7 + x] = 0xFFFFFFFF;
    gSpriteManager.LoadImageEnd("bench_font.png", std::move(image));

    auto surface = fw::RenderSurface::Create(800, 600);
    if (!surface) {
        fprintf(stderr, "no render surface: %s\n", fw::RenderSurface::LastError());
        return 1;
    }
    gSpriteManager.SetRenderTarget(nullptr, &surface->GetGraphics());

    FILE *f = fw::OpenFile("fonts.xml", "wb");
    if (!f)
        return 1;
    fprintf(f, "<Font image=\"bench_font.png\" charlist=\"%s\" charinterval=\"1\"/>\n",
            charlist.c_str());
    fclose(f);

    CFontManager fonts;
    if (!fonts.LoadFonts("fonts.xml") || !fonts.SelectFont("bench_font.png"))
        return 1;

    const char line[] = "Find the golden key hidden in the old library!";
    std::string story;
    while (story.size() < 255)
        story += "word ";
    story.resize(255);

    double measure = PerCall(100000, [&] { fonts.MeasureText(line, 0.04f, 0); });
    double draw = PerCall(2000, [&] { fonts.DrawText(0.1f, 0.5f, 0.04f, -1, TEXT_LITERAL, line); });
    double wrap = PerCall(20000, [&] {
        WrappedLines lines;
        fonts.WrapText(story.c_str(), 0.04f, 0, 0.3f, lines);
    });
    double wrapDraw = PerCall(200, [&] {
        fonts.DrawTextWrapped(0.1f, 0.1f, 0.04f, -1, TEXT_LITERAL, story.c_str(), 0.3f, 0.04f);
    });
    // A keyed text against the same text drawn literally, interleaved over rounds.
    CopyText(gLanguageName, sizeof gLanguageName, "ENGLISH");
    const int rounds = 7;
    for (int sections : {1, 16}) {
        if (!WriteLanguages(sections, line))
            return 1;
        // As an installed file is: older than the tick within which a change could hide.
        fw::SleepMs(50);
        // The bare floor of a lookup that sees an edit at once: one status call on the open file.
        FILE *file = fw::OpenFile("language.ini", "rb");
        if (!file)
            return 1;
        std::vector<double> lookups, bare, ratios;
        for (int r = 0; r < rounds; ++r) {
            int k = 0;
            char key[16];
            lookups.push_back(PerCall(5000, [&] {
                snprintf(key, sizeof key, "key_%d", k++ % KEYS_PER_LANGUAGE);
                GetLanguageText(key);
            }));
            bare.push_back(PerCall(5000, [&] {
                snprintf(key, sizeof key, "key_%d", k++ % KEYS_PER_LANGUAGE);
                struct stat st;
                fstat(fileno(file), &st);
            }));
            double literal =
                PerCall(500, [&] { fonts.DrawText(0.1f, 0.5f, 0.04f, -1, TEXT_LITERAL, line); });
            double keyed = PerCall(500, [&] { fonts.DrawText(0.1f, 0.5f, 0.04f, -1, 0, "line"); });
            ratios.push_back(keyed / literal);
        }
        fclose(file);
        printf("%2d language sections: GetLanguageText of a present key %.3f us (spread %.3f to "
               "%.3f), a bare fstat %.3f us; DrawText by key / literal %.3f (spread %.3f to %.3f); "
               "medians of %d rounds\n",
               sections, Median(lookups), *std::min_element(lookups.begin(), lookups.end()),
               *std::max_element(lookups.begin(), lookups.end()), Median(bare), Median(ratios),
               *std::min_element(ratios.begin(), ratios.end()),
               *std::max_element(ratios.begin(), ratios.end()), rounds);
    }
    printf("MeasureText, %zu characters: %.2f us\n", sizeof line - 1, measure);
    printf("DrawText, %zu characters: %.2f us\n", sizeof line - 1, draw);
    printf("WrapText, 255 characters: %.2f us\n", wrap);
    printf("DrawTextWrapped, 255 characters: %.2f us\n", wrapDraw);
    return 0;
}
