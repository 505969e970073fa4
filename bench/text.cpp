// Cost of the per-frame text work: measuring, drawing a line and wrapping a
// longest text, on the software surface with a generated 66-glyph font.
#include "engine/FontManager.h"
#include "engine/SpriteManager.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Image.h"

#include <chrono>
#include <cstdio>
#include <string>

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

} // namespace

int main()
{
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

    std::string scratch = "/tmp/quorvel-bench-text";
    fw::MakeFolders(scratch.c_str());
    fw::SetCurrentDir(scratch.c_str());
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
    printf("MeasureText, %zu characters: %.2f us\n", sizeof line - 1, measure);
    printf("DrawText, %zu characters: %.2f us\n", sizeof line - 1, draw);
    printf("WrapText, 255 characters: %.2f us\n", wrap);
    printf("DrawTextWrapped, 255 characters: %.2f us\n", wrapDraw);
    return 0;
}
