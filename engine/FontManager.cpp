#include "engine/FontManager.h"

#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/SpriteManager.h"
#include "engine/Xml.h"

#include <cstring>

namespace {

const char kTooManyGlyphs[] = "CFontManager::InitFont(): Too many chars found (>=MAX_CHAR_COUNT) = ";
const char kMoreGlyphsThanChars[] =
    "CFontManager::InitFont(): Too many chars found (>count of chars for this font defined in "
    "'fonts.xml') = ";
const char kCharListLength[] = "CFontManager::InitFont(): iCharListLen = ";

// Texts that name a picture are drawn as that picture.
bool NamesImage(const char *text)
{
    return strstr(text, ".png") != nullptr || strstr(text, ".tga") != nullptr;
}

// Length of text, never more than MAX_TEXT_LENGTH.
size_t BoundedLength(const char *text)
{
    size_t n = 0;
    while (n < (size_t)MAX_TEXT_LENGTH && text[n] != 0)
        ++n;
    return n;
}

// A record with empty texts, no image, zero tables.
FontRecord EmptyRecord()
{
    FontRecord r;
    memset(&r, 0, sizeof r);
    r.image = nullptr;
    return r;
}

} // namespace

float AlignedLeft(float x, float width, int flags)
{
    if (flags & TEXT_ALIGN_RIGHT)
        return x - width;
    if (flags & TEXT_ALIGN_CENTER)
        return x - width / 2;
    return x;
}

CFontManager::CFontManager() : current_(0) {}

CFontManager::~CFontManager() = default;

bool CFontManager::LoadFonts(const char *path)
{
    if (!path)
        path = "";
    XmlDocument doc;
    if (!LoadXmlFile(doc, path)) {
        WriteLogf(0, "Loading font data from XML:  '%s' ... FAILED", path);
        return false;
    }
    // The file has no common root: every top-level Font element is a font.
    for (const tinyxml2::XMLElement *e = doc.FirstChildElement("Font");
         e && fonts_.size() < (size_t)MAX_FONTS;
         e = e->NextSiblingElement("Font")) {
        FontRecord r = EmptyRecord();
        CopyAttribute(r.imagePath, sizeof r.imagePath, e->Attribute("image"));
        CopyAttribute(r.charlist, sizeof r.charlist, e->Attribute("charlist"));
        AttributeToFloat(r.charinterval, e->Attribute("charinterval"));
        fonts_.push_back(r);
        if (fonts_.size() == (size_t)MAX_FONTS) {
            WriteLogf(0, "%s%d", "CFontManager::LoadFonts(): WARNING: too many fonts = ", MAX_FONTS);
            break;
        }
    }
    WriteLogf(0, "Loading font data from XML:  '%s' ... OK", path);
    return true;
}

int CFontManager::SelectFont(const char *name)
{
    if (!name)
        return 0;
    for (size_t i = 0; i < fonts_.size(); ++i) {
        if (strcmp(fonts_[i].imagePath, name) != 0)
            continue;
        current_ = (int)i;
        if (!fonts_[i].initialised) {
            InitFont((int)i, 0);
            // Set whatever the scan gave, so a failing font is not scanned again.
            fonts_[i].initialised = 1;
        }
        return 1;
    }
    return 0;
}

bool CFontManager::InitFont(int index, int /*unused*/)
{
    if (index < 0 || (size_t)index >= fonts_.size())
        return false;
    FontRecord &font = fonts_[index];
    WriteLogf(0, "Start font initializing: '%s'...", font.imagePath);
    font.image = gSpriteManager.GetTexture(font.imagePath);
    font.imageTable = gSpriteManager.GetTableGeneration();
    if (!font.image)
        return false;

    int width = 0, height = 0;
    gSpriteManager.GetImageSize(font.image, width, height);
    int found = 0;
    int charCount = (int)strlen(font.charlist);
    bool previousEmpty = true;
    for (int c = 0; c < width; ++c) {
        bool empty = true;
        for (int y = 0; y < height && empty; ++y)
            empty = (gSpriteManager.GetPixel(font.image, c, y) >> 24) <= GLYPH_ALPHA_EMPTY;
        if (previousEmpty && !empty)
            font.glyphX[found] = c;
        if (!previousEmpty && empty) {
            font.glyphWidth[found] = c - font.glyphX[found];
            ++found;
            if (found >= MAX_CHAR_COUNT) {
                WriteLogf(0, "%s%d", kTooManyGlyphs, found);
                return false;
            }
            if (found > charCount) {
                WriteLogf(0, "%s%d", kMoreGlyphsThanChars, found);
                WriteLogf(0, "%s%d", kCharListLength, charCount);
                WriteLog(font.charlist, 0);
                return false;
            }
        }
        previousEmpty = empty;
    }
    WriteLogf(0, "End of font initializing: %d chars found", found);
    return true;
}

int CFontManager::GetCharIndex(char c) const
{
    if (c == 0 || fonts_.empty())
        return -1;
    const char *list = fonts_[current_].charlist;
    const char *hit = strchr(list, c);
    return hit ? (int)(hit - list) : -1;
}

const char *CFontManager::GetCurrentFontName() const
{
    return fonts_.empty() ? "" : fonts_[current_].imagePath;
}

int CFontManager::GetFontCount() const
{
    return (int)fonts_.size();
}

const FontRecord *CFontManager::GetFont(int index) const
{
    if (index < 0 || (size_t)index >= fonts_.size())
        return nullptr;
    return &fonts_[index];
}

bool CFontManager::GetLayout(float size, int flags, Layout &out) const
{
    if (fonts_.empty())
        return false;
    const FontRecord &font = fonts_[current_];
    fw::MemoryImage *image = FontImage(font);
    int iw = 0, ih = 0;
    gSpriteManager.GetImageSize(image, iw, ih);
    size_t n = strlen(font.charlist);
    // Without an image or characters there is no cell to lay out (and no divisor).
    if (!image || iw <= 0 || ih <= 0 || n == 0)
        return false;
    ScreenRect screen = gSpriteManager.GetScreenRect();
    float W = (float)screen.logicalWidth;
    float H = (float)screen.logicalHeight;
    out.font = &font;
    out.image = image;
    out.imageWidth = iw;
    out.imageHeight = ih;
    out.screenWidth = W;
    out.scale = (flags & TEXT_NATURAL_SIZE) ? 1.0f : size / ((float)ih / H);
    out.cell = out.scale * ((float)iw / (float)n) / W;
    out.spacing = out.scale * font.charinterval / W;
    return true;
}

fw::MemoryImage *CFontManager::FontImage(const FontRecord &font) const
{
    // The glyph tables stay as the first scan left them; only the image is taken anew.
    if (font.initialised && font.imageTable != gSpriteManager.GetTableGeneration()) {
        font.image = gSpriteManager.GetTexture(font.imagePath);
        font.imageTable = gSpriteManager.GetTableGeneration();
    }
    return font.image;
}

float CFontManager::Advance(const Layout &layout, char c) const
{
    int index = GetCharIndex(c);
    if (index < 0)
        return layout.cell / 2;
    return (float)layout.font->glyphWidth[index] / layout.screenWidth * layout.scale;
}

float CFontManager::LineWidth(const Layout &layout, const char *text, size_t length) const
{
    // Summed in double: over a long line float sums drift by more than the
    // hair that separates one pixel column from the next.
    double width = 0;
    for (size_t i = 0; i < length; ++i) {
        width += Advance(layout, text[i]);
        if (i > 0)
            width += layout.spacing;
    }
    return (float)width;
}

int CFontManager::DrawText(float x, float y, float size, int colour, int flags, const char *text)
{
    if (!text)
        text = "";
    if (!(flags & TEXT_LITERAL)) {
        const char *found = GetLanguageText(text);
        if (found[0] != 0)
            text = found;
    }
    // Our own copy: the language buffer is shared, and a text holds at most 255 characters.
    char line[MAX_TEXT_LENGTH + 1];
    CopyText(line, sizeof line, text);

    // Typed input (TEXT_LITERAL) is never taken for a file path.
    if (!(flags & TEXT_LITERAL) && DrawImageText(x, y, size, colour, flags, line))
        return 1;

    Layout layout;
    if (!GetLayout(size, flags, layout))
        return 0;
    const FontRecord &font = *layout.font;
    size_t length = strlen(line);
    float lineWidth = LineWidth(layout, line, length);
    float left = AlignedLeft(x, lineWidth, flags);

    int spriteFlags = (flags & TEXT_NATURAL_SIZE) ? SPRITE_DRAW_SOURCE_SIZE : 0;
    float iw = (float)layout.imageWidth;
    // The pen in double for the same reason as the line width.
    double pen = 0;
    double previousAdvance = 0;
    for (size_t i = 0; i < length; ++i) {
        int index = GetCharIndex(line[i]);
        float advance = Advance(layout, line[i]);
        if (index < 0) {
            // An unlisted character moves the pen by its own advance only.
            pen += advance + (i > 0 ? layout.spacing : 0);
            previousAdvance = advance;
            continue;
        }
        if (i == 0)
            pen += advance / 2;
        else
            pen += (previousAdvance + advance) / 2 + layout.spacing;
        previousAdvance = advance;
        float u0 = (float)font.glyphX[index] / iw;
        float u1 = (float)(font.glyphX[index] + font.glyphWidth[index]) / iw;
        // The glyph fills its own advance, so it keeps its proportions and never
        // covers its neighbours.
        if (gSpriteManager.DrawSprite(layout.image, (float)(left + pen), y, advance, size, u0, 0, u1, 1,
                                      colour, spriteFlags, 0) < 0)
            return 0;
    }
    return 1;
}

int CFontManager::DrawImageText(float x, float y, float size, int colour, int flags,
                                const char *text)
{
    if (!text || !NamesImage(text))
        return 0;
    fw::MemoryImage *image = gSpriteManager.GetTexture(text);
    int iw = 0, ih = 0;
    gSpriteManager.GetImageSize(image, iw, ih);
    ScreenRect screen = gSpriteManager.GetScreenRect();
    float W = (float)screen.logicalWidth;
    float H = (float)screen.logicalHeight;
    float w = ih > 0 ? size * ((float)iw / (float)ih) * (H / W) : 0;
    float h = size;
    int spriteFlags = SPRITE_DRAW_NORMAL;
    if (flags & TEXT_NATURAL_SIZE) {
        w = (float)iw / W;
        h = (float)ih / H;
        spriteFlags |= SPRITE_DRAW_SOURCE_SIZE;
    }
    gSpriteManager.DrawSprite(image, AlignedLeft(x, w, flags) + w / 2, y, w, h, 0, 0, 1, 1, colour,
                              spriteFlags, 0);
    return 1;
}

float CFontManager::MeasureText(const char *text, float size, int flags) const
{
    Layout layout;
    if (!text || !GetLayout(size, flags, layout))
        return 0;
    return LineWidth(layout, text, BoundedLength(text));
}

void CFontManager::WrapText(const char *text, float size, int flags, float maxWidth,
                            WrappedLines &out) const
{
    out.count = 0;
    char copy[MAX_TEXT_LENGTH + 1];
    CopyText(copy, sizeof copy, text ? text : "");
    Layout layout;
    bool canMeasure = GetLayout(size, flags, layout);

    const char *rest = copy;
    while (out.count < MAX_WRAPPED_LINES && rest[0] != 0) {
        size_t restLength = strlen(rest);
        size_t fitLength = 0; // the longest start of rest found to fit, ending before a blank
        size_t lineLength = 0;
        size_t skip = 0;
        bool placed = false;
        // Width of the first j characters, summed as MeasureText sums them.
        float w = 0;
        for (size_t j = 0; j <= (size_t)MAX_WRAPPED_LINE_LENGTH && !placed; ++j) {
            bool atEnd = j == restLength;
            if (j > 0 && canMeasure) {
                w += Advance(layout, rest[j - 1]);
                if (j > 1)
                    w += layout.spacing;
            }
            if (!atEnd && rest[j] != ' ')
                continue;
            if (w <= maxWidth) {
                if (atEnd) {
                    lineLength = skip = j;
                    placed = true;
                } else {
                    fitLength = j;
                }
            } else if (fitLength > 0) {
                lineLength = fitLength;
                skip = fitLength + 1;
                placed = true;
            } else {
                // The first word alone is too wide: it stands alone on its line.
                lineLength = j;
                skip = atEnd ? j : j + 1;
                placed = true;
            }
        }
        if (!placed) {
            // No end within the longest line: break at the last fitting blank, else hard
            // at the line limit, so every pass makes progress.
            lineLength = fitLength > 0 ? fitLength : (size_t)MAX_WRAPPED_LINE_LENGTH;
            skip = fitLength > 0 ? fitLength + 1 : lineLength;
        }
        memcpy(out.line[out.count], rest, lineLength);
        out.line[out.count][lineLength] = 0;
        ++out.count;
        rest += skip;
    }
}

int CFontManager::DrawTextWrapped(float x, float y, float size, int colour, int flags,
                                  const char *text, float maxWidth, float lineStep)
{
    WrappedLines lines;
    WrapText(text, size, flags, maxWidth, lines);
    for (int k = 0; k < lines.count; ++k)
        DrawText(x, y + (float)k * lineStep, size, colour, flags, lines.line[k]);
    return 1;
}
