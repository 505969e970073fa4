// Fonts\fonts.xml: loaded into a font table of its own, every font selected
// (its image scanned), and a text drawn, measured and wrapped with each.
#include "FuzzUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::ScratchDir();
    fuzz::Surface();
    static bool images = [] {
        // A font image of four glyphs, one that is one glyph reaching the edge, a dot.
        std::unique_ptr<fw::MemoryImage> glyphs = fw::MemoryImage::Create(16, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 16; ++x)
                glyphs->GetBits()[y * 16 + x] = (x % 4 == 0) ? 0x05FFFFFFu : 0xFFFFFFFFu;
        gSpriteManager.LoadImageEnd("g.png", std::move(glyphs));
        fuzz::RegisterImage("o.png", 8, 8, 0xFFFFFFFF);
        fuzz::RegisterImage("d.png", 1, 1, 0xFFFFFFFF);
        return true;
    }();
    (void)images;
    fuzz::FreshLog();
    fuzz::WriteFile("Fonts/fonts.xml", data, size);

    CFontManager fonts;
    fonts.LoadFonts("Fonts\\fonts.xml");
    int count = fonts.GetFontCount();
    for (int i = 0; i < count && i < 64; ++i) {
        fonts.SelectFont(fonts.GetFont(i)->imagePath);
        fonts.DrawText(0.5f, 0.5f, 0.05f, -1, TEXT_LITERAL | TEXT_ALIGN_CENTER, "abc xyz");
        fonts.DrawText(0.1f, 0.5f, 0.05f, -1, TEXT_NATURAL_SIZE, "a.png");
        fonts.MeasureText("aaaa bbbb", 0.05f, 0);
        WrappedLines lines;
        fonts.WrapText("one two three four five six", 0.04f, 0, 0.1f, lines);
        fonts.GetCharIndex('a');
    }
    return 0;
}
