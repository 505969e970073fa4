// The sprite manager: the table of textures by name, loading of image folders,
// centre-based sprite drawing in screen fractions, and the grid font.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/Window.h"

// Most textures the table holds.
constexpr unsigned MAX_TEXTURES = 1500;
// Size of a texture name buffer: names of up to 254 characters.
constexpr size_t TEXTURE_NAME_SIZE = 255;

// Sprite flags of DrawSprite, combinable.
constexpr int SPRITE_DRAW_NORMAL = 1;      // normal (alpha) blending
constexpr int SPRITE_DRAW_ADDITIVE = 2;    // additive blending; wins over SPRITE_DRAW_NORMAL
constexpr int SPRITE_DRAW_SOURCE_SIZE = 8; // drawn at the source rectangle's pixel size

// Bar flags of DrawProgressBar.
constexpr int BAR_HORIZONTAL = 2;   // draw the filled part, growing from the left edge
constexpr int BAR_NATURAL_SIZE = 4; // the bar has the full image's natural size

// The failure result of DrawSprite.
constexpr int E_FAIL = static_cast<int>(0x80004005u);

// Grid font table sizes.
constexpr size_t SYMBOL_NAME_SIZE = 256; // symbol image name buffer
constexpr size_t SYMBOL_LIST_SIZE = 256; // symbol list buffer
constexpr size_t MAX_SYMBOLS = 255;      // entries of the symbol widths table

// Grid size of the grid font: cells per row (16) and rows (8); defined with the grid font.
extern int gSymbolsInRow;
extern int gSymbolsInCol;

// The logical screen size, then the window's client size, in pixels.
struct ScreenRect {
    int32_t logicalWidth;
    int32_t logicalHeight;
    int32_t clientWidth;
    int32_t clientHeight;
};

class CSpriteManager {
public:
    CSpriteManager();
    // Frees the file list and whatever images are still held.
    ~CSpriteManager();
    CSpriteManager(const CSpriteManager &) = delete;
    CSpriteManager &operator=(const CSpriteManager &) = delete;

    // --- Texture table and loading ---

    // Stores the window and the drawing context of the frame (neither owned).
    void SetRenderTarget(fw::WindowHandle window, fw::Graphics *graphics);
    // The drawing context stored by SetRenderTarget; null before the first.
    fw::Graphics *GetGraphics() const { return graphics; }

    // The logical size (800 x 600, also without an application) and the client size.
    ScreenRect GetScreenRect() const;

    // Width and height in pixels; 0 and 0 for a null image.
    void GetImageSize(const fw::MemoryImage *image, int &width, int &height) const;

    // Pixel (x, y) as 0xAARRGGBB; 0 outside the image and for a null image.
    uint32_t GetPixel(const fw::MemoryImage *image, int x, int y) const;

    // The brightness setting (0.5).
    float GetBrightness() const { return brightness; }

    // Loads folder + file into the table unless that name is already there.
    void LoadImage(const char *folder, const char *file);

    // The image named name (exact comparison), loaded on a miss; null when it cannot be had.
    fw::MemoryImage *GetTexture(const char *name);

    // The number of files of the folder matching *.png, *.jpg, *.tga and *.bmp.
    int CountImageFiles(const char *folder) const;

    // Mode 1: lists the folder's image files and loads the first; mode 2: loads
    // the next. True when a file was taken from the list, loaded or not.
    bool LoadNextTexture(const char *folder, int mode);

    // Releases every image and empties the table; returns 0.
    int DeleteAllTextures();
    // Counts the times the table was emptied: an image taken from it at another
    // count has been freed, and its holder fetches it again by name or drops it.
    unsigned GetTableGeneration() const { return tableGeneration; }

    // LoadImage and LoadNextTexture in steps, for a caller that decodes outside
    // its lock. LoadImageBegin checks the table (logging the overflow) and gives
    // the path; true when it must be decoded. LoadImageDecode reads the file and
    // touches no table state; warning receives what the decoder warned of in a
    // file that decoded all the same ("" for none). LoadImageEnd checks the
    // name again and appends the image, logging that warning and OK, or logs
    // FAILED for a null image.
    bool LoadImageBegin(const char *folder, const char *file, std::string &path);
    static std::unique_ptr<fw::MemoryImage> LoadImageDecode(const std::string &path, std::string *warning = nullptr);
    void LoadImageEnd(const std::string &path, std::unique_ptr<fw::MemoryImage> image,
                      const std::string &warning = "");
    // The file-list step of LoadNextTexture: file receives the name taken.
    bool TakeNextImageFile(const char *folder, int mode, std::string &file);

    // Entries in use, and the name of entry i ("" outside).
    unsigned GetTextureCount() const { return textureCount; }
    const char *GetTextureName(unsigned i) const;

    // --- Sprite drawing ---

    // Draws image centred at (x, y) with size (w, h), all screen fractions, the
    // source rectangle (u0, v0)-(u1, v1) in fractions of the image, colour
    // 0xAARRGGBB or -1 for none, flags SPRITE_DRAW_*, angle in radians. Returns 0
    // when drawn or culled, E_FAIL without a drawing context or image.
    int DrawSprite(fw::MemoryImage *image, float x, float y, float w, float h, float u0, float v0,
                   float u1, float v1, int colour, int flags, float angle);

    // Draws a bar of emptyImage centred at (x, y), size (w, h), filled to percent
    // (0..100, clamped by the caller) with the left part of fullImage; flags BAR_*.
    void DrawProgressBar(fw::MemoryImage *emptyImage, fw::MemoryImage *fullImage, float x, float y,
                         float w, float h, int percent, int flags);

    // --- Grid font (engine/GridFont.cpp) ---

    // Selects the grid image name and reads the symbol tables from language.ini.
    int LoadSymbolFont(const char *name);

    // Draws the text of key (or an image it names) at (x, y), line height size,
    // colour and TEXT_* flags. Returns 0.
    int DrawSymbolText(float x, float y, float size, int colour, int flags, const char *key);

    // The cell of the first symbol equal to c, or -1.
    int GetSymbolIndex(char c) const;

    // The grid image, fetched again by its name after the table was emptied.
    fw::MemoryImage *GetSymbolImage();

    // Grid-font state.
    fw::MemoryImage *symbolImage;              // owned by the texture table; null once it is emptied
    char symbolImageName[SYMBOL_NAME_SIZE];    // name the image was selected with
    char symbolList[SYMBOL_LIST_SIZE];         // cell symbols in row-major order
    float symbolWidths[MAX_SYMBOLS];           // symbol widths, fractions of a cell
    int widthsLoaded;                          // 1 once the widths were read

    // 1: menus, scores and DrawTextAny use the bitmap fonts; 0: the grid font.
    int menuTextFlag;
    // The same choice for the texts of effects.
    int effectTextFlag;

private:
    fw::Graphics *graphics;
    float brightness;
    fw::WindowHandle window;
    std::unique_ptr<fw::MemoryImage> textures[MAX_TEXTURES];
    char textureNames[MAX_TEXTURES][TEXTURE_NAME_SIZE];
    unsigned textureCount;
    unsigned tableGeneration;    // see GetTableGeneration
    unsigned symbolImageTable;   // the generation symbolImage was taken at
    std::vector<std::string> fileList;
    int nextFile;
};

// The one sprite manager.
extern CSpriteManager gSpriteManager;
