#include "engine/FontManager.h"

#include "TextTestUtil.h"
#include "engine/Log.h"
#include "engine/SpriteManager.h"

#include <string>

namespace {

// A grid image of cols x rows cells of 8 x 8 pixels, cell i painted colours[i].
std::unique_ptr<fw::MemoryImage> GridImage(int cols, int rows, std::vector<uint32_t> colours)
{
    auto image = BlankImage(cols * 8, rows * 8);
    for (size_t i = 0; i < colours.size(); ++i)
        FillBox(*image, (int)(i % cols) * 8, (int)(i / cols) * 8, 8, 8, colours[i]);
    return image;
}

class GridFontTest : public TextTest {
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        ResetGrid();
        AddTexture("Fonts\\grid.png", GridImage(16, 8, {RED, GREEN}));
    }
    void TearDown() override
    {
        ResetGrid();
        TextTest::TearDown();
    }

    // The grid state of a fresh run: 16 x 8, no widths, no image.
    void ResetGrid()
    {
        gSymbolsInRow = 16;
        gSymbolsInCol = 8;
        gSpriteManager.widthsLoaded = 0;
        for (float &w : gSpriteManager.symbolWidths)
            w = 0;
        gSpriteManager.symbolImage = nullptr;
        gSpriteManager.symbolList[0] = 0;
    }

    // Symbols A (full cell wide) and B (half a cell) on the default grid.
    void LoadAB(const std::string &extra = "")
    {
        WriteLanguage("SymbolList=AB\nLine01_Width=16,8\n" + extra);
        gSpriteManager.LoadSymbolFont("Fonts\\grid.png");
        ASSERT_NE(gSpriteManager.symbolImage, nullptr);
    }
};

// At size 0.1 (60 pixels) a cell of the 128 x 64 image is a box g of 60 pixels.
TEST_F(GridFontTest, AdvancesFollowTheWidths)
{
    LoadAB();
    EXPECT_EQ(gSpriteManager.GetSymbolIndex('A'), 0);
    EXPECT_EQ(gSpriteManager.GetSymbolIndex('B'), 1);
    EXPECT_EQ(gSpriteManager.GetSymbolIndex(' '), -1);
    EXPECT_EQ(gSpriteManager.GetSymbolIndex(0), -1);
    struct Case {
        const char *name;
        float x;
        int flags;
        int left; // where the line starts, pixels
    } cases[] = {
        // A centred at x + g/2, B at x + 1.25 g: the line is 1.5 g = 90 pixels.
        {"left", 0.25f, 0, 200},
        {"right", 0.5f, TEXT_ALIGN_RIGHT, 310},
        {"centre", 0.5f, TEXT_ALIGN_CENTER, 355},
        {"right wins", 0.5f, TEXT_ALIGN_RIGHT | TEXT_ALIGN_CENTER, 310},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        surface->Clear(BLACK);
        EXPECT_EQ(gSpriteManager.DrawSymbolText(c.x, 0.5f, 0.1f, -1, c.flags, "AB"), 0);
        Snap();
        // A's box covers left .. left + 60, B's (drawn over it) left + 45 .. left + 105.
        EXPECT_EQ(Pixel(c.left - 2, 300), BLACK);
        EXPECT_EQ(Pixel(c.left + 2, 300), RED);
        EXPECT_EQ(Pixel(c.left + 42, 300), RED);
        EXPECT_EQ(Pixel(c.left + 48, 300), GREEN);
        EXPECT_EQ(Pixel(c.left + 102, 300), GREEN);
        EXPECT_EQ(Pixel(c.left + 108, 300), BLACK);
        // The line height is size: 60 pixels about y.
        EXPECT_EQ(Pixel(c.left + 20, 272), RED);
        EXPECT_EQ(Pixel(c.left + 20, 327), RED);
        EXPECT_EQ(Pixel(c.left + 20, 268), BLACK);
        EXPECT_EQ(Pixel(c.left + 20, 331), BLACK);
    }
}

TEST_F(GridFontTest, UnlistedCharactersOnlyMoveThePen)
{
    LoadAB();
    // The blank moves the pen by g/2: the second A's box starts at 200 + 75.
    EXPECT_EQ(gSpriteManager.DrawSymbolText(0.25f, 0.5f, 0.1f, -1, 0, "A A"), 0);
    Snap();
    EXPECT_EQ(Pixel(258, 300), RED);
    EXPECT_EQ(Pixel(267, 300), BLACK);
    EXPECT_EQ(Pixel(278, 300), RED);
    EXPECT_EQ(Pixel(332, 300), RED);
    EXPECT_EQ(Pixel(338, 300), BLACK);

    surface->Clear(BLACK);
    gSpriteManager.DrawSymbolText(0.25f, 0.5f, 0.1f, -1, 0, "   ");
    std::string longText(400, 'A');
    gSpriteManager.DrawSymbolText(0.25f, 0.5f, 0.1f, -1, 0, ("  \t" + longText).c_str());
    Snap();
    // 255 characters at most: three unlisted move the pen 1.5 g, then 252 A's run off screen.
    EXPECT_EQ(Pixel(300, 300), BLACK);
    EXPECT_EQ(Pixel(310, 300), RED);
    EXPECT_EQ(Pixel(799, 300), RED);
}

TEST_F(GridFontTest, KeysAndImages)
{
    AddPicture();
    LoadAB("hello=BA\n");

    // A key with a language text draws the text: B first.
    gSpriteManager.DrawSymbolText(0.25f, 0.5f, 0.1f, -1, 0, "hello");
    Snap();
    EXPECT_EQ(Pixel(205, 300), GREEN);

    // A key without text that names an image draws it: height size, left edge at x.
    surface->Clear(BLACK);
    EXPECT_EQ(gSpriteManager.DrawSymbolText(0.25f, 0.5f, 0.1f, -1, 0, "pic.png"), 0);
    Snap();
    ExpectPictureAt200();

    // Typed text is never taken for an image path.
    surface->Clear(BLACK);
    gSpriteManager.DrawSymbolText(0.25f, 0.5f, 0.1f, -1, TEXT_LITERAL, "pic.png");
    Snap();
    EXPECT_EQ(CountLit(), 0);

    // Without a symbol image nothing is drawn.
    gSpriteManager.LoadSymbolFont("Fonts\\missing.png");
    EXPECT_EQ(gSpriteManager.symbolImage, nullptr);
    EXPECT_STREQ(gSpriteManager.symbolImageName, "Fonts\\missing.png");
    surface->Clear(BLACK);
    gSpriteManager.DrawSymbolText(0.25f, 0.5f, 0.1f, -1, 0, "AB");
    Snap();
    EXPECT_EQ(CountLit(), 0);
}

TEST_F(GridFontTest, GridSizeFromLanguage)
{
    struct Case {
        const char *name;
        std::string keys;
        int inRow, inCol;
        bool logged;
    } cases[] = {
        {"both", "SYMBOLS_IN_ROW=8\nSYMBOLS_IN_COL=4\n", 8, 4, false},
        {"row only", "SYMBOLS_IN_ROW=8\n", 16, 8, false},
        {"not a number", "SYMBOLS_IN_ROW=eight\nSYMBOLS_IN_COL=4\n", 16, 8, false},
        {"largest", "SYMBOLS_IN_ROW=15\nSYMBOLS_IN_COL=17\n", 15, 17, false},
        {"more cells than widths", "SYMBOLS_IN_ROW=16\nSYMBOLS_IN_COL=16\n", 16, 8, true},
        {"zero", "SYMBOLS_IN_ROW=0\nSYMBOLS_IN_COL=8\n", 16, 8, true},
        {"negative", "SYMBOLS_IN_ROW=-4\nSYMBOLS_IN_COL=-4\n", 16, 8, true},
        {"product overflows", "SYMBOLS_IN_ROW=65536\nSYMBOLS_IN_COL=65536\n", 16, 8, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ResetGrid();
        WriteLanguage("SymbolList=AB\n" + c.keys);
        WriteLog("grid", LOG_NEW_FILE);
        gSpriteManager.LoadSymbolFont("Fonts\\grid.png");
        EXPECT_EQ(gSymbolsInRow, c.inRow);
        EXPECT_EQ(gSymbolsInCol, c.inCol);
        EXPECT_EQ(ReadLog().find("WARNING: symbol grid") != std::string::npos, c.logged);
    }
}

TEST_F(GridFontTest, CellsFollowTheGrid)
{
    // On an 8 x 4 grid the tenth symbol sits in row 1, column 1.
    AddTexture("Fonts\\small.png", GridImage(8, 4, {RED, RED, RED, RED, RED, RED, RED, RED, RED,
                                                    BLUE}));
    WriteLanguage("SymbolList=ABCDEFGHIJ\nSYMBOLS_IN_ROW=8\nSYMBOLS_IN_COL=4\n"
                  "Line01_Width=16,16,16,16,16,16,16,16\nLine02_Width=16,16\n");
    gSpriteManager.LoadSymbolFont("Fonts\\small.png");
    EXPECT_FLOAT_EQ(gSpriteManager.symbolWidths[9], 1.0f);
    gSpriteManager.DrawSymbolText(0.5f, 0.5f, 0.1f, -1, TEXT_ALIGN_CENTER, "J");
    Snap();
    // The cell's top 8 % and right 6 % are left out; the rest fills the 60-pixel box.
    EXPECT_EQ(CountRow(300, 360, 440, BLUE), 60);
    EXPECT_EQ(CountLit(), 60 * 60);
}

TEST_F(GridFontTest, WidthsLoadOnce)
{
    // 17 pieces in row 1: the 17th is not in a row of 16 cells. Row 2 has a bad piece.
    std::string row1 = "16,,8";
    for (int i = 0; i < 14; ++i)
        row1 += ",4";
    WriteLanguage("SymbolList=AB\nLine01_Width=" + row1 +
                  ",12\nLine02_Width=16,x,16\nLine05_Width= 2.5 , 8\n");
    WriteLog("widths", LOG_NEW_FILE);
    gSpriteManager.LoadSymbolFont("Fonts\\grid.png");
    const float *w = gSpriteManager.symbolWidths;
    EXPECT_FLOAT_EQ(w[0], 1.0f);
    EXPECT_FLOAT_EQ(w[1], 0.5f);
    EXPECT_FLOAT_EQ(w[15], 0.25f);
    EXPECT_FLOAT_EQ(w[16], 1.0f);
    EXPECT_FLOAT_EQ(w[17], 0.0f);
    EXPECT_FLOAT_EQ(w[18], 0.0f);
    EXPECT_FLOAT_EQ(w[64], 2.5f / 16);
    EXPECT_FLOAT_EQ(w[65], 0.5f);
    EXPECT_EQ(gSpriteManager.widthsLoaded, 1);
    EXPECT_EQ(CountOf(ReadLog(), "Can't load symbol width from 'language.ini'"), 1);

    // A second load takes the new image and symbols but keeps the first widths.
    AddTexture("Fonts\\grid2.png", GridImage(16, 8, {GREEN}));
    WriteLanguage("SymbolList=BA\nLine01_Width=4,4\n");
    gSpriteManager.LoadSymbolFont("Fonts\\grid2.png");
    EXPECT_STREQ(gSpriteManager.symbolImageName, "Fonts\\grid2.png");
    EXPECT_STREQ(gSpriteManager.symbolList, "BA");
    EXPECT_FLOAT_EQ(w[0], 1.0f);
    EXPECT_FLOAT_EQ(w[1], 0.5f);
}

TEST_F(GridFontTest, RowsFromTenOnUseTwoDigitKeys)
{
    WriteLanguage("SymbolList=AB\nSYMBOLS_IN_ROW=16\nSYMBOLS_IN_COL=10\nLine10_Width=4\n"
                  "Line010_Width=8\n");
    gSpriteManager.LoadSymbolFont("Fonts\\grid.png");
    EXPECT_FLOAT_EQ(gSpriteManager.symbolWidths[9 * 16], 0.25f);
}

// After the texture table was emptied the grid image is taken again by the
// name it was selected with.
TEST_F(GridFontTest, AnEmptiedTextureTableIsFetchedAgainByName)
{
    fw::MakeFolders(dir.file("Fonts").c_str());
    ASSERT_TRUE(fw::WritePngFile(*GridImage(16, 8, {RED, GREEN}), dir.file("Fonts/disk.png").c_str()));
    WriteLanguage("SymbolList=AB\nLine01_Width=16,8\n");
    gSpriteManager.LoadSymbolFont("Fonts\\disk.png");
    gSpriteManager.DeleteAllTextures();
    EXPECT_EQ(gSpriteManager.symbolImage, nullptr);
    EXPECT_EQ(gSpriteManager.DrawSymbolText(0.25f, 0.5f, 0.1f, -1, 0, "A"), 0);
    Snap();
    EXPECT_EQ(CountRow(300, 200, 259, RED), 60);
    EXPECT_EQ(gSpriteManager.symbolImage, gSpriteManager.GetTexture("Fonts\\disk.png"));
}

} // namespace
