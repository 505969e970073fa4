// Bitmap fonts: the font table read from Fonts\fonts.xml, the glyph scan of a
// font image, and text drawing, measuring and word wrap with the current font.
// Depends on the sprite manager (images, pixels, drawing), the language texts
// and the run log.
#pragma once
#include <cstddef>
#include <vector>

namespace fw {
class MemoryImage;
}

// Size of the glyph tables of one font; the scan fails when the 255th glyph ends,
// so a font has at most 254 glyphs.
constexpr int MAX_CHAR_COUNT = 255;

// Fonts the table holds, far more than the content has: a record is some 2 KB,
// so a file of countless Font elements must not take memory without end.
constexpr int MAX_FONTS = 1000;

// Size of a font's path and charlist fields (at most 255 characters each).
constexpr size_t FONT_TEXT_SIZE = 256;

// Longest text drawn or measured; longer texts are cut to it.
constexpr int MAX_TEXT_LENGTH = 255;

// Longest line that word wrap places.
constexpr int MAX_WRAPPED_LINE_LENGTH = 254;

// Most lines that word wrap places; the rest of a longer text is not drawn.
constexpr int MAX_WRAPPED_LINES = 20;

// Text flags, combinable; shared by every text operation (bitmap and grid font).
constexpr int TEXT_ALIGN_CENTER = 1;    // the line is centred on x (else it starts at x)
constexpr int TEXT_ALIGN_RIGHT = 2;     // the line ends at x; wins over TEXT_ALIGN_CENTER
constexpr int TEXT_NATURAL_SIZE = 0x10; // glyphs at the font image's pixel size; size unused
constexpr int TEXT_LITERAL = 0x20;      // the text itself: no language lookup, never an image

// Where a line of the given width (screen fraction) starts when x is placed by
// the align flags: at x, centred on x, or ending at x (right wins).
float AlignedLeft(float x, float width, int flags);

// Alpha at or below which a pixel counts as transparent in the glyph scan.
constexpr unsigned GLYPH_ALPHA_EMPTY = 5;

// One font: an image of glyphs side by side on one line, and the characters they show.
struct FontRecord {
    char imagePath[FONT_TEXT_SIZE];  // texture name of the image; also the font's name
    // Owned by the texture table; set by InitFont, and fetched again by imagePath
    // (also by a query) once the table has been emptied since imageTable.
    mutable fw::MemoryImage *image;
    mutable unsigned imageTable;     // the texture table's generation image was taken at
    char charlist[FONT_TEXT_SIZE];   // glyph i shows charlist character i
    int glyphX[MAX_CHAR_COUNT];      // pixel column where glyph i begins
    int glyphWidth[MAX_CHAR_COUNT];  // glyph i's width in pixel columns
    int initialised;                 // 1 once the font has been selected
    float charinterval;              // extra space between glyphs in image pixels (may be < 0)
};

// The lines word wrap breaks a text into.
struct WrappedLines {
    char line[MAX_WRAPPED_LINES][MAX_WRAPPED_LINE_LENGTH + 1];
    int count;
};

class CFontManager {
public:
    // Empty font list, current font 0.
    CFontManager();
    ~CFontManager();
    CFontManager(const CFontManager &) = delete;
    CFontManager &operator=(const CFontManager &) = delete;

    // Appends one font per top-level Font element of the XML file at path, up to
    // MAX_FONTS in the table. False (fonts unchanged) when the file cannot be read
    // or parsed.
    bool LoadFonts(const char *path);

    // Makes the first font whose image path equals name exactly the current one,
    // scanning it on its first selection. 1 when found; 0 leaves the current font.
    int SelectFont(const char *name);

    // Fetches font index's image and scans its columns for glyphs. The second
    // argument is unused. False for a bad index, a missing image or too many glyphs
    // (the glyphs found so far stay).
    bool InitFont(int index, int unused);

    // Position of the first occurrence of c in the current font's charlist; -1 when
    // absent, for the character 0, or when there is no font.
    int GetCharIndex(char c) const;

    // The current font's image path; "" when no font is loaded.
    const char *GetCurrentFontName() const;

    // Draws a text key (its language text, else the key itself; with TEXT_LITERAL
    // the text unchanged) at screen fractions x (see the align flags) and y (line
    // centre), size the line height as a fraction of the screen height, colour ARGB
    // or -1. 1 when drawn, also as an image or empty; 0 when the font cannot draw
    // (no font, no image, empty charlist) or a glyph failed.
    int DrawText(float x, float y, float size, int colour, int flags, const char *text);

    // Draws the image a text names (it contains ".png" or ".tga"), its height size
    // (or its pixel size with TEXT_NATURAL_SIZE). 0 when the text names no image.
    int DrawImageText(float x, float y, float size, int colour, int flags, const char *text);

    // Width of the text itself (no lookup, no image rule) as a fraction of the
    // screen width; only TEXT_NATURAL_SIZE matters. 0 when the font cannot draw.
    float MeasureText(const char *text, float size, int flags) const;

    // Breaks the text itself into lines no wider than maxWidth (a screen-width
    // fraction; a single longer word stands alone) and draws line k centred at
    // y + k * lineStep. The text is copied first, so the shared language buffer may
    // be passed. At most MAX_WRAPPED_LINES lines. Returns 1.
    int DrawTextWrapped(float x, float y, float size, int colour, int flags, const char *text,
                        float maxWidth, float lineStep);

    // The lines DrawTextWrapped would draw for text.
    void WrapText(const char *text, float size, int flags, float maxWidth,
                  WrappedLines &out) const;

    // Number of fonts loaded.
    int GetFontCount() const;

    // Font index, or null for a bad index.
    const FontRecord *GetFont(int index) const;

private:
    // Layout of one call with the current font: false when it cannot draw.
    struct Layout {
        const FontRecord *font;
        fw::MemoryImage *image;       // the font's image, current
        int imageWidth, imageHeight;
        float screenWidth;            // logical screen width in pixels
        float scale, cell, spacing;   // see DrawText
    };
    bool GetLayout(float size, int flags, Layout &out) const;
    // The image of a selected font, fetched again when the texture table was emptied since.
    fw::MemoryImage *FontImage(const FontRecord &font) const;
    float Advance(const Layout &layout, char c) const;
    float LineWidth(const Layout &layout, const char *text, size_t length) const;

    std::vector<FontRecord> fonts_; // in file order
    int current_;                   // index into fonts_
};

// The one font manager.
extern CFontManager gFontManager;
