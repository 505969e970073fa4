#include "engine/FontManager.h"

#include "TextTestUtil.h"
#include "engine/Log.h"

#include <cstring>
#include <functional>
#include <vector>

namespace {

// The drawing font: 32 x 10 pixels, glyph A red in columns 1-4 (4 wide), glyph B
// green in columns 6-13 (8 wide); at natural size a cell is 32 / 2 = 16 pixels.
// The width is a power of two so that glyph edges are exact fractions of it.
const char kFontName[] = "Fonts\\test.png";

// x positions a fraction of a pixel past column 400, so that edges never fall on
// a whole pixel and truncation gives the same column whatever the float rounding.
constexpr float kHalfPixel = 400.5f / 800;
constexpr float kQuarterPixel = 400.25f / 800;

class FontTest : public TextTest {
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        auto image = BlankImage(32, 10);
        FillColumns(*image, 1, 4, RED);
        FillColumns(*image, 6, 13, GREEN);
        AddTexture(kFontName, std::move(image));
    }

    // A font manager loaded from an XML text, with font name selected.
    void LoadAndSelect(const std::string &xml, const char *name = kFontName)
    {
        fw::MakeFolders(dir.file("Fonts").c_str());
        WriteTextFile(dir.file("Fonts/fonts.xml"), xml);
        ASSERT_TRUE(fonts.LoadFonts("Fonts\\fonts.xml"));
        ASSERT_EQ(fonts.SelectFont(name), 1);
    }

    void LoadTestFont(float charinterval = 0)
    {
        LoadAndSelect(std::string("<Font image=\"Fonts\\test.png\" charlist=\"AB\" charinterval=\"") +
                      std::to_string(charinterval) + "\"/>");
    }

    CFontManager fonts;
};

TEST_F(FontTest, SeveralTopLevelFontElementsAreReadInOrder)
{
    std::string longList(300, 'x');
    fw::MakeFolders(dir.file("Fonts").c_str());
    WriteTextFile(dir.file("Fonts/fonts.xml"),
                  "<?xml version=\"1.0\"?>\n"
                  "<Font image=\"Fonts\\a.png\" charlist=\"abc\" charinterval=\"-1.5\"/>\n"
                  "<Other image=\"Fonts\\ignored.png\"/>\n"
                  "<!-- a comment between fonts -->\n"
                  "<Font image=\"Fonts\\b.png\"></Font>\n"
                  "<Font charlist=\"" + longList + "\"/>\n");
    ASSERT_TRUE(fonts.LoadFonts("Fonts\\fonts.xml"));
    ASSERT_EQ(fonts.GetFontCount(), 3);
    EXPECT_STREQ(fonts.GetFont(0)->imagePath, "Fonts\\a.png");
    EXPECT_STREQ(fonts.GetFont(0)->charlist, "abc");
    EXPECT_FLOAT_EQ(fonts.GetFont(0)->charinterval, -1.5f);
    EXPECT_STREQ(fonts.GetFont(1)->imagePath, "Fonts\\b.png");
    EXPECT_STREQ(fonts.GetFont(1)->charlist, "");
    EXPECT_FLOAT_EQ(fonts.GetFont(1)->charinterval, 0);
    EXPECT_EQ(fonts.GetFont(1)->image, nullptr);
    EXPECT_EQ(fonts.GetFont(1)->initialised, 0);
    EXPECT_EQ(std::string(fonts.GetFont(2)->charlist), std::string(255, 'x'));
    EXPECT_STREQ(fonts.GetFont(2)->imagePath, "");
    EXPECT_STREQ(fonts.GetCurrentFontName(), "Fonts\\a.png");
    EXPECT_NE(ReadLog().find("Loading font data from XML:  'Fonts\\fonts.xml' ... OK"),
              std::string::npos);
}

TEST_F(FontTest, TheTableStopsAtItsLimitAndWarnsOnTheLastOneRead)
{
    fw::MakeFolders(dir.file("Fonts").c_str());
    const std::string warning = "CFontManager::LoadFonts(): WARNING: too many fonts = 1000";
    for (int extra : {-1, 0, 100000}) {
        SCOPED_TRACE(extra);
        std::string xml;
        for (int i = 0; i < MAX_FONTS + extra; ++i)
            xml += "<Font image=\"f" + std::to_string(i) + "\"/>";
        WriteTextFile(dir.file("Fonts/fonts.xml"), xml);
        WriteLog("start", LOG_NEW_FILE);
        CFontManager table;
        ASSERT_TRUE(table.LoadFonts("Fonts\\fonts.xml"));
        int want = extra < 0 ? MAX_FONTS + extra : MAX_FONTS;
        ASSERT_EQ(table.GetFontCount(), want);
        EXPECT_STREQ(table.GetFont(want - 1)->imagePath, ("f" + std::to_string(want - 1)).c_str());
        EXPECT_EQ(ReadLog().find(warning) != std::string::npos, extra >= 0);
        // A second file adds nothing to a full table.
        table.LoadFonts("Fonts\\fonts.xml");
        EXPECT_EQ(table.GetFontCount(), extra < 0 ? MAX_FONTS : want);
    }
}

TEST_F(FontTest, UnreadableFileLeavesTheFontsAsTheyWere)
{
    EXPECT_STREQ(fonts.GetCurrentFontName(), "");
    EXPECT_EQ(fonts.GetCharIndex('A'), -1);
    EXPECT_FALSE(fonts.LoadFonts("Fonts\\missing.xml"));
    WriteTextFile(dir.file("broken.xml"), "<Font image=\"a.png\" <<");
    EXPECT_FALSE(fonts.LoadFonts("broken.xml"));
    EXPECT_EQ(fonts.GetFontCount(), 0);
    EXPECT_STREQ(fonts.GetCurrentFontName(), "");
    std::string log = ReadLog();
    EXPECT_NE(log.find("Loading font data from XML:  'Fonts\\missing.xml' ... FAILED"),
              std::string::npos);
    EXPECT_NE(log.find("Loading font data from XML:  'broken.xml' ... FAILED"), std::string::npos);
}

// One glyph-scan case: an image built column by column and the glyphs expected.
struct ScanCase {
    const char *name;
    int width;
    std::function<void(fw::MemoryImage &)> paint;
    std::string charlist;
    bool ok;
    std::vector<std::pair<int, int>> glyphs; // x and width of the first glyphs
    std::vector<std::string> logLines;
};

TEST_F(FontTest, GlyphScan)
{
    const uint32_t opaque = 0xFFFFFFFF;
    std::string many(255, 'a');
    std::vector<ScanCase> cases = {
        {"ten pixel example", 10,
         [&](fw::MemoryImage &im) {
             FillColumns(im, 1, 2, opaque);
             FillColumns(im, 5, 7, opaque);
         },
         "ab", true, {{1, 2}, {5, 3}}, {"End of font initializing: 2 chars found"}},
        {"glyph touching the right edge is not counted", 10,
         [&](fw::MemoryImage &im) {
             FillColumns(im, 1, 2, opaque);
             FillColumns(im, 5, 9, opaque);
         },
         "ab", true, {{1, 2}, {5, 0}}, {"End of font initializing: 1 chars found"}},
        {"alpha 5 is empty, one pixel of alpha 6 is a glyph", 8,
         [&](fw::MemoryImage &im) {
             FillColumns(im, 1, 2, 0x05FFFFFF);
             FillColumns(im, 4, 4, 0x05FFFFFF);
             im.GetBits()[3 * im.GetWidth() + 4] = 0x06000000;
             im.BitsChanged();
         },
         "ab", true, {{4, 1}}, {"End of font initializing: 1 chars found"}},
        {"more glyphs than characters", 13,
         [&](fw::MemoryImage &im) {
             for (int g = 0; g < 4; ++g)
                 FillColumns(im, 1 + 3 * g, 2 + 3 * g, opaque);
         },
         "abc", false, {{1, 2}, {4, 2}, {7, 2}, {10, 2}},
         {"CFontManager::InitFont(): Too many chars found (>count of chars for this font defined "
          "in 'fonts.xml') = 4",
          "CFontManager::InitFont(): iCharListLen = 3", " : abc<BR>"}},
        {"255 glyphs", 2 * 255 + 1,
         [&](fw::MemoryImage &im) {
             for (int g = 0; g < 255; ++g)
                 FillColumns(im, 1 + 2 * g, 1 + 2 * g, opaque);
         },
         many, false, {{1, 1}, {3, 1}},
         {"CFontManager::InitFont(): Too many chars found (>=MAX_CHAR_COUNT) = 255"}},
    };
    int index = 0;
    for (const ScanCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::string name = "Fonts\\scan" + std::to_string(index++) + ".png";
        auto image = BlankImage(c.width, 5);
        c.paint(*image);
        AddTexture(name.c_str(), std::move(image));
        CFontManager scan;
        fw::MakeFolders(dir.file("Fonts").c_str());
        WriteTextFile(dir.file("Fonts/fonts.xml"),
                      "<Font image=\"" + name + "\" charlist=\"" + c.charlist + "\"/>");
        ASSERT_TRUE(scan.LoadFonts("Fonts\\fonts.xml"));
        WriteLog("scan", LOG_NEW_FILE);
        EXPECT_EQ(scan.InitFont(0, 0), c.ok);
        const FontRecord *font = scan.GetFont(0);
        for (size_t g = 0; g < c.glyphs.size(); ++g) {
            EXPECT_EQ(font->glyphX[g], c.glyphs[g].first) << "glyph " << g;
            EXPECT_EQ(font->glyphWidth[g], c.glyphs[g].second) << "glyph " << g;
        }
        std::string log = ReadLog();
        EXPECT_NE(log.find("Start font initializing: '" + name + "'..."), std::string::npos);
        for (const std::string &line : c.logLines)
            EXPECT_NE(log.find(line), std::string::npos) << line;
        // These lines report too many glyphs, not a failure: never shown in red.
        EXPECT_EQ(log.find("<FONT"), std::string::npos);
    }
}

TEST_F(FontTest, FontImageIsReadFromItsFile)
{
    // The scan sees the alpha of the decoded file: half-transparent columns are glyphs.
    auto image = BlankImage(9, 4);
    FillColumns(*image, 1, 2, 0x80FFFFFF);
    FillColumns(*image, 4, 4, 0x05FFFFFF);
    FillColumns(*image, 6, 7, 0xFF123456);
    fw::MakeFolders(dir.file("Fonts").c_str());
    ASSERT_TRUE(fw::WritePngFile(*image, dir.file("Fonts/disk.png").c_str()));
    LoadAndSelect("<Font image=\"Fonts\\disk.png\" charlist=\"xy\"/>", "Fonts\\disk.png");
    const FontRecord *font = fonts.GetFont(0);
    ASSERT_NE(font->image, nullptr);
    EXPECT_EQ(font->glyphX[0], 1);
    EXPECT_EQ(font->glyphWidth[0], 2);
    EXPECT_EQ(font->glyphX[1], 6);
    EXPECT_EQ(font->glyphWidth[1], 2);
    EXPECT_NE(ReadLog().find("End of font initializing: 2 chars found"), std::string::npos);
}

TEST_F(FontTest, SelectionIsExactAndScansOnce)
{
    LoadAndSelect("<Font image=\"Fonts\\test.png\" charlist=\"ABA\"/>"
                  "<Font image=\"Fonts\\none.png\" charlist=\"AB\"/>");
    EXPECT_EQ(fonts.GetFont(0)->initialised, 1);
    EXPECT_EQ(fonts.GetCharIndex('A'), 0);
    EXPECT_EQ(fonts.GetCharIndex('B'), 1);
    EXPECT_EQ(fonts.GetCharIndex('C'), -1);
    EXPECT_EQ(fonts.GetCharIndex(0), -1);

    EXPECT_EQ(fonts.SelectFont("fonts\\test.png"), 0);
    EXPECT_EQ(fonts.SelectFont(nullptr), 0);
    EXPECT_STREQ(fonts.GetCurrentFontName(), kFontName);

    // A font whose image cannot be had is selected, marked initialised, and draws nothing.
    EXPECT_EQ(fonts.SelectFont("Fonts\\none.png"), 1);
    EXPECT_EQ(fonts.GetFont(1)->initialised, 1);
    EXPECT_EQ(fonts.DrawText(0.5f, 0.5f, 0.1f, -1, 0, "AB"), 0);
    EXPECT_FLOAT_EQ(fonts.MeasureText("AB", 0.1f, 0), 0);

    WriteLog("again", LOG_NEW_FILE);
    EXPECT_EQ(fonts.SelectFont(kFontName), 1);
    EXPECT_EQ(ReadLog().find("font initializing"), std::string::npos);
    Snap();
    EXPECT_EQ(CountLit(), 0);
}

TEST_F(FontTest, EmptyCharlistDrawsNothingAndMeasuresZero)
{
    LoadAndSelect("<Font image=\"Fonts\\test.png\"/>");
    EXPECT_EQ(fonts.DrawText(0.5f, 0.5f, 0.1f, -1, TEXT_NATURAL_SIZE, "AB"), 0);
    EXPECT_FLOAT_EQ(fonts.MeasureText("AB", 0.1f, 0), 0);
    EXPECT_EQ(fonts.DrawTextWrapped(0.1f, 0.5f, 0.1f, -1, 0, "AB AB AB", 0.01f, 0.1f), 1);
    Snap();
    EXPECT_EQ(CountLit(), 0);
}

TEST_F(FontTest, NaturalSizeAlignmentOnPixels)
{
    LoadTestFont();
    // A is 4 pixels, B 8: the line is 12 pixels, glyphs at their own size.
    EXPECT_FLOAT_EQ(fonts.MeasureText("AB", 0.5f, TEXT_NATURAL_SIZE), 12.0f / 800);
    struct Case {
        const char *name;
        int flags;
        int left; // first pixel column of the line
    } cases[] = {
        {"left", 0, 400},
        {"centre", TEXT_ALIGN_CENTER, 394},
        {"right", TEXT_ALIGN_RIGHT, 388},
        {"right wins over centre", TEXT_ALIGN_RIGHT | TEXT_ALIGN_CENTER, 388},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        surface->Clear(BLACK);
        EXPECT_EQ(fonts.DrawText(kHalfPixel, 0.5f, 0.9f, -1, c.flags | TEXT_NATURAL_SIZE, "AB"),
                  1);
        Snap();
        int y = 300;
        EXPECT_EQ(Pixel(c.left - 1, y), BLACK);
        EXPECT_EQ(CountRow(y, c.left, c.left + 3, RED), 4);
        EXPECT_EQ(CountRow(y, c.left + 4, c.left + 11, GREEN), 8);
        EXPECT_EQ(Pixel(c.left + 12, y), BLACK);
        // The font image's pixel height, 10, whatever the size asked for.
        EXPECT_EQ(Pixel(c.left + 1, 295), RED);
        EXPECT_EQ(Pixel(c.left + 1, 304), RED);
        EXPECT_EQ(Pixel(c.left + 1, 294), BLACK);
        EXPECT_EQ(Pixel(c.left + 1, 305), BLACK);
        EXPECT_EQ(CountLit(), 12 * 10);
    }
}

TEST_F(FontTest, GlyphsWhoseEdgesFallOnWholePixelsAbut)
{
    // Glyphs one column apart in the image, in alternating colours, drawn so
    // that every glyph edge falls on a whole pixel: "Hints:" as the in-game
    // panel has it, then a long line with spacing, over which float sums of
    // the advances drift the most.
    struct Font {
        const char *name, *charlist;
        std::vector<int> widths;
        int charinterval;
    } const hints{"Fonts\\hints.png", "Hints:", {8, 4, 7, 6, 6, 3}, 0},
        pairs{"Fonts\\pairs.png", "ab", {2, 15}, 1};
    const uint32_t colours[] = {RED, GREEN, BLUE};
    for (const Font *f : {&hints, &pairs}) {
        int width = 1;
        for (int w : f->widths)
            width += w + 1;
        auto image = BlankImage(width, 10);
        for (size_t g = 0, x = 1; g < f->widths.size(); x += f->widths[g] + 1, ++g)
            FillColumns(*image, (int)x, (int)x + f->widths[g] - 1, colours[g % 3]);
        AddTexture(f->name, std::move(image));
    }
    std::string longLine;
    for (int i = 0; i < 33; ++i)
        longLine += "ab";
    struct Case {
        const Font &font;
        int flags;
        float x;
        std::string text;
        int left, right; // first and last pixel column of the line
    } cases[] = {{hints, TEXT_ALIGN_RIGHT, 0.935f, "Hints:", 714, 747},
                 {hints, TEXT_ALIGN_CENTER, 0.91375f, "Hints:", 714, 747},
                 {hints, 0, 0.8925f, "Hints:", 714, 747},
                 {pairs, TEXT_ALIGN_RIGHT, 0.875f, longLine, 74, 699}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        SCOPED_TRACE(c.flags);
        LoadAndSelect(std::string("<Font image=\"") + c.font.name + "\" charlist=\"" +
                          c.font.charlist + "\" charinterval=\"" +
                          std::to_string(c.font.charinterval) + "\"/>",
                      c.font.name);
        surface->Clear(BLACK);
        ASSERT_EQ(fonts.DrawText(c.x, 0.5f, 0, -1, c.flags | TEXT_NATURAL_SIZE | TEXT_LITERAL,
                                 c.text.c_str()),
                  1);
        Snap();
        // Every glyph where the widths before it put it: no gap, no overlap.
        EXPECT_EQ(Pixel(c.left - 1, 300), BLACK);
        int x = c.left;
        for (char ch : c.text) {
            const int g = (int)(strchr(c.font.charlist, ch) - c.font.charlist);
            const int w = c.font.widths[g];
            EXPECT_EQ(CountRow(300, x, x + w - 1, colours[g % 3]), w) << "glyph at " << x;
            x += w + c.font.charinterval;
        }
        EXPECT_EQ(x - c.font.charinterval, c.right + 1);
        EXPECT_EQ(Pixel(c.right + 1, 300), BLACK);
    }
}

TEST_F(FontTest, ColourTintsTheGlyphs)
{
    LoadTestFont();
    // A red tint (alpha byte 0 is opaque) keeps the red A and darkens the green B to black.
    EXPECT_EQ(fonts.DrawText(kHalfPixel, 0.5f, 0.1f, 0x00FF0000, TEXT_NATURAL_SIZE, "AB"), 1);
    Snap();
    EXPECT_EQ(CountRow(300, 400, 403, RED), 4);
    EXPECT_EQ(CountLit(), 4 * 10);
}

TEST_F(FontTest, ScaledGlyphsKeepTheirProportions)
{
    LoadTestFont();
    // Size 0.05 is 30 pixels: scale 3, so A is 12 pixels wide and B 24.
    const float size = 0.05f;
    EXPECT_NEAR(fonts.MeasureText("AB", size, 0) * 800, 36.0f, 1e-3);
    EXPECT_EQ(fonts.DrawText(200.5f / 800, 0.5f, size, -1, 0, "AB"), 1);
    Snap();
    // Each glyph fills its own advance, side by side: A from 200, B from 212.
    int y = 300;
    EXPECT_EQ(Pixel(199, y), BLACK);
    EXPECT_EQ(CountRow(y, 190, 250, RED), 12);
    EXPECT_EQ(CountRow(y, 200, 211, RED), 12);
    EXPECT_EQ(CountRow(y, 190, 250, GREEN), 24);
    EXPECT_EQ(CountRow(y, 212, 235, GREEN), 24);
    EXPECT_EQ(Pixel(236, y), BLACK);
    EXPECT_EQ(Pixel(220, 286), GREEN);
    EXPECT_EQ(Pixel(220, 313), GREEN);
    EXPECT_EQ(Pixel(220, 283), BLACK);
    EXPECT_EQ(Pixel(220, 316), BLACK);
}

TEST_F(FontTest, BlanksAndSpacingMoveThePen)
{
    LoadTestFont(2);
    // Natural size: a blank is half a cell (8 pixels); each character after the first
    // adds the spacing of 2. A glyph after a blank is placed from the blank's end.
    struct Case {
        const char *text;
        float width;   // pixels
        int secondRed; // first column of the last A, -1 when it has none
    } cases[] = {
        {"AA", 4 + 2 + 4, 406},
        {"A A", 4 + 2 + 8 + 2 + 4, 418},
        {" A", 8 + 2 + 4, 414},
        {"   ", 8 + 2 + 8 + 2 + 8, -1},
        {"", 0, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_NEAR(fonts.MeasureText(c.text, 0.1f, TEXT_NATURAL_SIZE) * 800, c.width, 1e-3);
        surface->Clear(BLACK);
        EXPECT_EQ(fonts.DrawText(kQuarterPixel, 0.5f, 0.1f, -1, TEXT_NATURAL_SIZE, c.text), 1);
        Snap();
        if (c.secondRed < 0) {
            EXPECT_EQ(CountLit(), 0);
            continue;
        }
        EXPECT_EQ(Pixel(c.secondRed - 1, 300), BLACK);
        EXPECT_EQ(CountRow(300, c.secondRed, c.secondRed + 3, RED), 4);
        EXPECT_EQ(CountRow(300, 400, 403, RED), c.text[0] == 'A' ? 4 : 0);
    }
}

TEST_F(FontTest, KeysLiteralsAndImages)
{
    WriteLanguage("AB=BA\nlogo=pic.png\n");
    AddPicture();
    LoadTestFont();
    struct Case {
        const char *name;
        const char *text;
        int flags;
        uint32_t first; // colour near the line's start
        bool image;
    } cases[] = {
        {"a key draws its language text", "AB", 0, GREEN, false},
        {"a literal is drawn as it stands", "AB", TEXT_LITERAL, RED, false},
        {"a text without language text draws itself", "BA", 0, GREEN, false},
        {"an image name draws the image", "pic.png", 0, BLUE, true},
        {"a language text naming an image draws it", "logo", 0, BLUE, true},
        {"a literal image name is only characters", "pic.png", TEXT_LITERAL, BLACK, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        surface->Clear(BLACK);
        EXPECT_EQ(fonts.DrawText(kHalfPixel, 0.5f, 0.1f, -1, c.flags | TEXT_NATURAL_SIZE, c.text),
                  1);
        Snap();
        EXPECT_EQ(Pixel(401, 300), c.first);
        EXPECT_EQ(CountLit() == 10 * 20, c.image);
    }

    // At line height 0.1 (60 pixels) the 10 x 20 picture is 30 pixels wide, left edge at x.
    surface->Clear(BLACK);
    EXPECT_EQ(fonts.DrawText(0.25f, 0.5f, 0.1f, -1, 0, "pic.png"), 1);
    Snap();
    ExpectPictureAt200();
    EXPECT_EQ(fonts.DrawImageText(0.25f, 0.5f, 0.1f, -1, 0, "AB"), 0);

    // Typed text naming a file is never loaded.
    unsigned count = gSpriteManager.GetTextureCount();
    WriteLog("typed", LOG_NEW_FILE);
    fonts.DrawText(0.5f, 0.5f, 0.1f, -1, TEXT_LITERAL, "..\\secret.tga");
    EXPECT_EQ(gSpriteManager.GetTextureCount(), count);
    EXPECT_EQ(ReadLog().find("secret"), std::string::npos);
}

TEST_F(FontTest, LongTextsAreCut)
{
    LoadTestFont();
    std::string longText(400, 'A');
    EXPECT_NEAR(fonts.MeasureText(longText.c_str(), 0.1f, TEXT_NATURAL_SIZE) * 800, 255 * 4,
                1e-2);
    EXPECT_EQ(fonts.DrawText(0.0f, 0.5f, 0.1f, -1, TEXT_NATURAL_SIZE, longText.c_str()), 1);
    // Without a drawing context the first glyph fails and the call says so.
    gSpriteManager.SetRenderTarget(nullptr, nullptr);
    EXPECT_EQ(fonts.DrawText(0.0f, 0.5f, 0.1f, -1, TEXT_NATURAL_SIZE, "AB"), 0);
}

// Word wrap at natural size: A is 4 pixels, a blank 8.
TEST_F(FontTest, WrapTable)
{
    LoadTestFont();
    std::string words25;
    for (int i = 0; i < 25; ++i)
        words25 += i ? " A" : "A";
    std::string blankless(300, 'A');
    std::string spaced;
    while (spaced.size() < 300)
        spaced += "A ";
    struct Case {
        const char *name;
        std::string text;
        float maxPixels;
        std::vector<std::string> lines;
    } cases[] = {
        {"fits whole", "AA AA", 100, {"AA AA"}},
        {"two lines", "AAA AAA AAA", 40, {"AAA AAA", "AAA"}},
        {"long first word stands alone", "AAAAAAAAAA AA", 20, {"AAAAAAAAAA", "AA"}},
        {"long word at the end", "AA AAAAAAAAAA", 20, {"AA", "AAAAAAAAAA"}},
        {"20-line cap", words25, 6, std::vector<std::string>(20, "A")},
        {"empty", "", 100, {}},
        {"no blank in 255 characters", blankless, 2000,
         {std::string(254, 'A'), std::string(1, 'A')}},
        {"all of 255 characters fit", spaced, 2000,
         {spaced.substr(0, 253), std::string(1, 'A')}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WrappedLines lines;
        fonts.WrapText(c.text.c_str(), 0.1f, TEXT_NATURAL_SIZE, c.maxPixels / 800, lines);
        ASSERT_EQ(lines.count, (int)c.lines.size());
        for (int k = 0; k < lines.count; ++k)
            EXPECT_EQ(std::string(lines.line[k]), c.lines[k]) << "line " << k;
    }
}

TEST_F(FontTest, WrappedLinesAreDrawnLineStepApart)
{
    // The text comes from the shared language buffer, which every line's lookup overwrites.
    WriteLanguage("story=AAA BBB\n");
    LoadTestFont();
    const char *story = GetLanguageText("story");
    EXPECT_EQ(fonts.DrawTextWrapped(kHalfPixel, 0.25f, 0.1f, -1, TEXT_NATURAL_SIZE, story,
                                    20.0f / 800, 0.1f),
              1);
    Snap();
    // Line 0 centred at 150, line 1 at 150 + 60.
    EXPECT_EQ(CountRow(150, 400, 440, RED), 12);
    EXPECT_EQ(CountRow(150, 400, 440, GREEN), 0);
    EXPECT_EQ(CountRow(210, 400, 440, GREEN), 24);
    EXPECT_EQ(CountRow(210, 400, 440, RED), 0);
    EXPECT_EQ(CountLit(), 12 * 10 + 24 * 10);
}

// A second game in one process empties the texture table while the fonts stay:
// a selected font takes its image again by its path and keeps its glyph tables.
TEST_F(FontTest, AnEmptiedTextureTableIsFetchedAgainByPath)
{
    auto image = BlankImage(32, 10);
    FillColumns(*image, 1, 4, RED);
    FillColumns(*image, 6, 13, GREEN);
    fw::MakeFolders(dir.file("Fonts").c_str());
    ASSERT_TRUE(fw::WritePngFile(*image, dir.file("Fonts/disk.png").c_str()));
    LoadAndSelect("<Font image=\"Fonts\\disk.png\" charlist=\"AB\"/>", "Fonts\\disk.png");
    const float width = fonts.MeasureText("AB", 0.1f, TEXT_NATURAL_SIZE);
    ASSERT_GT(width, 0.0f);

    gSpriteManager.DeleteAllTextures();
    WriteLog("emptied", LOG_NEW_FILE);
    EXPECT_FLOAT_EQ(fonts.MeasureText("AB", 0.1f, TEXT_NATURAL_SIZE), width);
    EXPECT_EQ(fonts.GetFont(0)->image, gSpriteManager.GetTexture("Fonts\\disk.png"));
    EXPECT_EQ(fonts.DrawText(kHalfPixel, 0.5f, 0.1f, -1, TEXT_NATURAL_SIZE, "AB"), 1);
    Snap();
    EXPECT_EQ(CountRow(300, 400, 403, RED), 4);
    EXPECT_EQ(CountRow(300, 404, 420, GREEN), 8);
    std::string log = ReadLog();
    EXPECT_EQ(CountOf(log, "Loading image: 'Fonts\\disk.png' ... OK"), 1);
    EXPECT_EQ(log.find("Start font initializing"), std::string::npos) << "the glyphs are not scanned again";

    // An image that cannot be had again leaves the font with none: nothing is measured or drawn.
    ASSERT_TRUE(fw::RemoveFile("Fonts/disk.png"));
    gSpriteManager.DeleteAllTextures();
    EXPECT_EQ(fonts.MeasureText("AB", 0.1f, TEXT_NATURAL_SIZE), 0.0f);
    EXPECT_EQ(fonts.DrawText(kHalfPixel, 0.5f, 0.1f, -1, TEXT_NATURAL_SIZE, "AB"), 0);
    EXPECT_EQ(fonts.GetFont(0)->image, nullptr);
}

} // namespace
