// The grid font of the sprite manager: one symbol per equal cell of an image,
// the symbols, grid size and widths taken from language.ini.
#include "engine/FontManager.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/SpriteManager.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

int gSymbolsInRow = 16;
int gSymbolsInCol = 8;

namespace {

// A whole number read with "%d"; false when the text holds none.
bool ReadGridNumber(const char *key, int &out)
{
    return sscanf(GetLanguageText(key), "%d", &out) == 1;
}

// Widths are given in sixteenths of a cell.
constexpr float kWidthUnit = 0.0625f;

// The cell drawn is trimmed at the top and the right, away from the neighbours' pixels.
constexpr float kCellTrimTop = 0.08f;
constexpr float kCellTrimRight = 0.06f;

} // namespace

int CSpriteManager::LoadSymbolFont(const char *name)
{
    if (!name)
        name = "";
    CopyText(symbolList, sizeof symbolList, GetLanguageText("SymbolList"));
    symbolImage = GetTexture(name);
    symbolImageTable = tableGeneration;
    CopyText(symbolImageName, sizeof symbolImageName, name);

    int inRow = 0, inCol = 0;
    bool rowRead = ReadGridNumber("SYMBOLS_IN_ROW", inRow);
    bool colRead = ReadGridNumber("SYMBOLS_IN_COL", inCol);
    if (rowRead && colRead) {
        // The widths table has one entry per cell, so the grid must fit it.
        int64_t cells = (int64_t)inRow * (int64_t)inCol;
        if (inRow >= 1 && inCol >= 1 && cells <= (int64_t)MAX_SYMBOLS) {
            gSymbolsInRow = inRow;
            gSymbolsInCol = inCol;
        } else {
            WriteLogf(0,
                      "CSpriteManager::LoadSymbolFont(): WARNING: symbol grid %d x %d does not "
                      "fit %d cells, keeping %d x %d",
                      inRow, inCol, (int)MAX_SYMBOLS, gSymbolsInRow, gSymbolsInCol);
        }
    }

    if (!widthsLoaded) {
        for (int r = 0; r < gSymbolsInCol; ++r) {
            char key[32];
            snprintf(key, sizeof key, r + 1 < 10 ? "Line0%d_Width" : "Line%d_Width", r + 1);
            // Our own copy: strtok writes into it and the language buffer is shared.
            char widths[SETTING_BUFFER_SIZE];
            CopyText(widths, sizeof widths, GetLanguageText(key));
            char *save = nullptr;
            char *piece = strtok_r(widths, ",", &save);
            for (int c = 0; c < gSymbolsInRow && piece; ++c) {
                float value = 0;
                if (sscanf(piece, "%f", &value) != 1) {
                    WriteLog("Can't load symbol width from 'language.ini'", 0);
                    break;
                }
                symbolWidths[r * gSymbolsInRow + c] = value * kWidthUnit;
                piece = strtok_r(nullptr, ",", &save);
            }
        }
        widthsLoaded = 1;
    }
    return symbolImage ? 1 : 0;
}

int CSpriteManager::GetSymbolIndex(char c) const
{
    if (c == 0)
        return -1;
    const char *hit = strchr(symbolList, c);
    return hit ? (int)(hit - symbolList) : -1;
}

int CSpriteManager::DrawSymbolText(float x, float y, float size, int colour, int flags,
                                   const char *key)
{
    if (!key)
        key = "";
    const char *found = GetLanguageText(key);
    // Our own copy: the language buffer is shared, and a text holds at most 255 characters.
    char text[MAX_TEXT_LENGTH + 1];
    CopyText(text, sizeof text, found[0] != 0 ? found : key);

    // Typed input (TEXT_LITERAL) is never taken for a file path.
    if (!(flags & TEXT_LITERAL) && gFontManager.DrawImageText(x, y, size, colour, flags, text))
        return 0;

    fw::MemoryImage *image = GetSymbolImage();
    int iw = 0, ih = 0;
    GetImageSize(image, iw, ih);
    if (!image || iw <= 0 || ih <= 0 || gSymbolsInRow < 1 || gSymbolsInCol < 1)
        return 0;

    ScreenRect screen = GetScreenRect();
    float W = (float)screen.logicalWidth;
    float H = (float)screen.logicalHeight;
    float cellWidth = (float)iw / (float)gSymbolsInRow;
    float cellHeight = (float)ih / (float)gSymbolsInCol;
    // The box of one cell: its width when its height is size, or its pixel width.
    float box = (flags & TEXT_NATURAL_SIZE) ? cellWidth / W
                                            : size * (cellWidth / W) / (cellHeight / H);

    size_t length = strlen(text);
    float lineWidth = 0;
    for (size_t i = 0; i < length; ++i) {
        int index = GetSymbolIndex(text[i]);
        lineWidth += index >= 0 ? symbolWidths[index] * box : box / 2;
    }
    float left = AlignedLeft(x, lineWidth, flags);

    int spriteFlags = (flags & TEXT_NATURAL_SIZE) ? SPRITE_DRAW_SOURCE_SIZE : 0;
    float pen = 0;
    float previousAdvance = 0;
    for (size_t i = 0; i < length; ++i) {
        int index = GetSymbolIndex(text[i]);
        if (index < 0) {
            // An unlisted character moves the pen by its own advance only.
            pen += box / 2;
            previousAdvance = box / 2;
            continue;
        }
        float advance = symbolWidths[index] * box;
        pen += i == 0 ? advance / 2 : (previousAdvance + advance) / 2;
        previousAdvance = advance;
        int column = index % gSymbolsInRow;
        int row = index / gSymbolsInRow;
        float u0 = (float)column / (float)gSymbolsInRow;
        float v0 = ((float)row + kCellTrimTop) / (float)gSymbolsInCol;
        float u1 = ((float)column + 1 - kCellTrimRight) / (float)gSymbolsInRow;
        float v1 = (float)(row + 1) / (float)gSymbolsInCol;
        DrawSprite(image, left + pen, y, box, size, u0, v0, u1, v1, colour, spriteFlags, 0);
    }
    return 0;
}
