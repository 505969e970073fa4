// The grid-font block of language.ini: the symbol tables read on a grid image
// (the widths afresh for every input) and texts drawn with them.
#include "FuzzUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::ScratchDir();
    fuzz::Surface();
    static bool once = [] {
        CopyText(gLanguageName, sizeof gLanguageName, "English");
        fuzz::RegisterImage("grid.png", 64, 32, 0xFFFFFFFF);
        fuzz::RegisterImage("tall.png", 1, 300, 0xFFFFFFFF);
        return true;
    }();
    (void)once;
    fuzz::FreshLog();
    fuzz::WriteFile("language.ini", data, size);
    gSymbolsInRow = 16;
    gSymbolsInCol = 8;
    gSpriteManager.widthsLoaded = 0;
    memset(gSpriteManager.symbolWidths, 0, sizeof gSpriteManager.symbolWidths);
    for (const char *image : {"grid.png", "tall.png"}) {
        gSpriteManager.LoadSymbolFont(image);
        for (int flags : {0, TEXT_ALIGN_CENTER, TEXT_ALIGN_RIGHT | TEXT_NATURAL_SIZE}) {
            gSpriteManager.DrawSymbolText(0.5f, 0.5f, 0.05f, -1, flags, "key");
            gSpriteManager.DrawSymbolText(0.5f, 0.5f, 0.05f, -1, flags,
                                          "ABCDEFGHIJKLMNOPQRSTUVWXYZ abc 0123456789 \xFF\x80");
        }
    }
    return 0;
}
