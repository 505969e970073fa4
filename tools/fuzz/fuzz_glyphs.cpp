// The glyph scan of a font image: the input is the image (two bytes of width,
// one of height, then alpha bytes, repeated over the pixels), a charlist and a
// text, and the font is scanned and drawn.
#include "FuzzUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::ScratchDir();
    fuzz::Surface();
    if (size < 3)
        return 0;
    fuzz::FreshLog();
    int width = 1 + ((data[0] | data[1] << 8) % 16384);
    int height = 1 + data[2] % 32;
    std::vector<std::string> rest = fuzz::SplitInput(data + 3, size - 3, 3);
    const std::string &alpha = rest[0];

    gSpriteManager.DeleteAllTextures();
    std::unique_ptr<fw::MemoryImage> image = fw::MemoryImage::Create(width, height);
    for (int i = 0; i < width * height; ++i) {
        uint32_t a = alpha.empty() ? 0 : (uint8_t)alpha[(size_t)i % alpha.size()];
        image->GetBits()[i] = a << 24 | 0xFFFFFF;
    }
    gSpriteManager.LoadImageEnd("Fonts\\x.png", std::move(image));

    std::string xml = "<Font image=\"Fonts\\x.png\" charinterval=\"-1\"/>";
    fuzz::WriteFile("Fonts/fonts.xml", xml);
    CFontManager fonts;
    fonts.LoadFonts("Fonts\\fonts.xml");
    // The charlist is set directly, so any byte may be in it.
    FontRecord *font = const_cast<FontRecord *>(fonts.GetFont(0));
    CopyText(font->charlist, sizeof font->charlist, rest[1].c_str());
    fonts.SelectFont("Fonts\\x.png");
    for (int flags : {0, TEXT_NATURAL_SIZE | TEXT_ALIGN_RIGHT}) {
        fonts.DrawText(0.5f, 0.5f, 0.1f, -1, flags | TEXT_LITERAL, rest[2].c_str());
        fonts.MeasureText(rest[2].c_str(), 0.1f, flags);
        WrappedLines lines;
        fonts.WrapText(rest[2].c_str(), 0.1f, flags, 0.2f, lines);
    }
    return 0;
}
