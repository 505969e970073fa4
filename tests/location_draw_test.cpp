#include "LocationTestUtil.h"

#include "engine/FontManager.h"
#include "platform/Graphics.h"

#include <vector>

namespace {

constexpr uint32_t BLACK = 0xFF000000u;
constexpr uint32_t RED = 0xFFFF0000u;
constexpr uint32_t GREEN = 0xFF00FF00u;
constexpr uint32_t BLUE = 0xFF0000FFu;
constexpr uint32_t WHITE = 0xFFFFFFFFu;
constexpr uint32_t GREY = 0xFF808080u;

// The list's anchor in pixels: column 720, top row 150.
constexpr int LIST_X = 720;
constexpr int LIST_TOP = 150;

// The characters of the editor's texts, each a glyph of the in-game font.
const char kEditorChars[] =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 -,:;'()";

// A location drawn on an 800 x 600 surface, with three fonts: the in-game font
// (every glyph 2 pixels wide and red), the small one (green) and the time font
// (digit d blue and 2 d + 2 pixels wide, so its width tells the digit drawn).
// Glyphs land on fractional columns, so a drawn width may lose a pixel.
class LocationDraw : public LocationTest {
protected:
    void SetUp() override
    {
        LocationTest::SetUp();
        CopyText(gLanguageName, sizeof gLanguageName, "ENGLISH");
        surface = fw::RenderSurface::Create(800, 600);
        ASSERT_TRUE(surface) << fw::RenderSurface::LastError();
        surface->Clear(BLACK);
        gSpriteManager.SetRenderTarget(nullptr, &surface->GetGraphics());

        int n = (int)strlen(kEditorChars);
        Font("Fonts\\fontingame.png", n, [](int) { return 2; }, RED);
        Font("Fonts\\fontingamesmall.png", n, [](int) { return 2; }, GREEN);
        Font("Fonts\\fonttime.png", 10, [](int d) { return 2 * d + 2; }, BLUE);
        fw::MakeFolders(dir.file("Fonts").c_str());
        std::string chars = std::string("charlist=\"") + kEditorChars + "\"";
        WriteTextFile(dir.file("Fonts/fonts.xml"),
                      "<Font image=\"Fonts\\fontingame.png\" " + chars + "/>"
                      "<Font image=\"Fonts\\fontingamesmall.png\" " + chars + "/>"
                      "<Font image=\"Fonts\\fonttime.png\" charlist=\"0123456789\"/>");
        ASSERT_TRUE(gFontManager.LoadFonts("Fonts\\fonts.xml"));
    }
    void TearDown() override
    {
        gSpriteManager.SetRenderTarget(nullptr, nullptr);
        LocationTest::TearDown();
    }

    // A font image 6 pixels high of count glyphs, glyph i width(i) columns of
    // colour, each followed by one clear column.
    static void Font(const char *name, int count, int (*width)(int), uint32_t colour)
    {
        int total = 0;
        for (int i = 0; i < count; ++i)
            total += width(i) + 1;
        std::unique_ptr<fw::MemoryImage> image = fw::MemoryImage::Create(total, 6);
        int x = 0;
        for (int i = 0; i < count; ++i) {
            for (int c = 0; c < width(i); ++c, ++x)
                for (int y = 0; y < 6; ++y)
                    image->GetBits()[y * total + x] = colour;
            ++x;
        }
        image->BitsChanged();
        gSpriteManager.LoadImageEnd(name, std::move(image));
    }

    void Draw()
    {
        surface->Clear(BLACK);
        Loc().Draw();
        frame = surface->ReadFrame();
        ASSERT_TRUE(frame);
    }

    uint32_t Pixel(int x, int y) const { return frame->GetPixel(x, y) | 0xFF000000u; }

    // Pixels of colour in row y, columns x0 to x1.
    int CountRow(int y, int x0, int x1, uint32_t colour) const
    {
        int n = 0;
        for (int x = x0; x <= x1; ++x)
            n += Pixel(x, y) == colour;
        return n;
    }

    // Pixels that are not black in rows y0 to y1.
    int LitRows(int y0, int y1) const
    {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            n += 800 - CountRow(y, 0, 799, BLACK);
        return n;
    }

    std::unique_ptr<fw::RenderSurface> surface;
    std::unique_ptr<fw::MemoryImage> frame;
};

TEST_F(LocationDraw, TheIconListShowsTheFirstFourIconsStillToFind)
{
    const uint32_t colours[] = {RED, GREEN, BLUE, WHITE, GREY};
    const char *names[] = {"a", "b", "c", "d", "e"};
    for (int i = 0; i < 5; ++i)
        Place(AddClass(names[i], names[i], colours[i]));
    Finish(TASK_FIND_BY_ICON);

    Draw();
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(Pixel(LIST_X, LIST_TOP + 60 * k), colours[k]) << k;
        EXPECT_FLOAT_EQ(Loc().toFind[k].yc, 0.25f + 0.1f * k);
    }
    EXPECT_EQ(Pixel(LIST_X, LIST_TOP + 240), BLACK) << "no fifth icon";
    EXPECT_FLOAT_EQ(Loc().toFind[4].yc, 0.5f) << "an entry never shown keeps its height";
    EXPECT_FALSE(Loc().IsAmongShownIcons(Loc().objects[4]));

    // The first icon leaves the list: the others move up and the fifth comes in.
    Loc().toFind[0].notFound = 0;
    Draw();
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(Pixel(LIST_X, LIST_TOP + 60 * k), colours[k + 1]) << k;
    EXPECT_TRUE(Loc().IsAmongShownIcons(Loc().objects[4]));
}

TEST_F(LocationDraw, TheCardColumnFillsInCardOrderAsCardsAreFound)
{
    // The file lists heart2 before heartas; heart3 is not found yet.
    Place(AddClass("heart2", "two", GREEN));
    Place(AddClass("heartas", "as", RED));
    Place(AddClass("heart3", "three", BLUE));
    Finish(TASK_FIND_CARD_IN_LAY);
    Loc().toFind[0].notFound = 0;
    Loc().toFind[1].notFound = 0;
    Draw();
    // Slots at listTop + 0.08 and + 0.105: rows 198 and 213.
    EXPECT_EQ(Pixel(LIST_X, LIST_TOP + 48), RED);
    EXPECT_EQ(Pixel(LIST_X, LIST_TOP + 63), GREEN);
    EXPECT_EQ(Pixel(LIST_X, LIST_TOP + 78), BLACK) << "heart3's slot stays empty";
    EXPECT_FLOAT_EQ(Loc().toFind[2].yc, 0.25f + 0.08f + 2 * 0.025f);
}

TEST_F(LocationDraw, TheTextListShowsTwelveNamesInAFontThatFitsTheirLength)
{
    WriteTextFile(dir.file("language.ini"),
                  "[ENGLISH]\nshort=aaaaaaaaaaaaaaa\nlong=aaaaaaaaaaaaaaaa\n");
    int shortName = AddClass("s", "short", RED);
    int longName = AddClass("l", "long", RED);
    int untranslated = AddClass("u", "abc", RED);
    Place(shortName);
    Place(longName);
    Place(untranslated);
    for (int i = 3; i < 15; ++i)
        Place(untranslated);
    Finish();
    Draw();
    // Row of each entry: 150 + 18 k.
    EXPECT_NEAR(CountRow(LIST_TOP, 600, 799, RED), 30, 1) << "15 characters: the in-game font";
    EXPECT_EQ(CountRow(LIST_TOP, 600, 799, GREEN), 0);
    EXPECT_NEAR(CountRow(LIST_TOP + 18, 600, 799, GREEN), 32, 1) << "16 characters: the small font";
    EXPECT_EQ(CountRow(LIST_TOP + 18, 600, 799, RED), 0);
    EXPECT_NEAR(CountRow(LIST_TOP + 36, 600, 799, RED), 6, 1)
        << "a key without a text shows itself";
    EXPECT_FLOAT_EQ(Loc().toFind[11].yc, 0.25f + 11 * 0.03f);
    EXPECT_FLOAT_EQ(Loc().toFind[12].yc, 0.5f) << "the thirteenth is not shown";

    // A find: after 2 s its name leaves and the thirteenth moves into the list.
    ClickObject(0);
    Draw();
    EXPECT_NEAR(CountRow(LIST_TOP, 600, 799, RED), 30, 1)
        << "the found name stays while its image flies";
    Run(2100);
    Draw();
    EXPECT_NEAR(CountRow(LIST_TOP, 600, 799, GREEN), 32, 1);
    EXPECT_FLOAT_EQ(Loc().toFind[12].yc, 0.25f + 11 * 0.03f);
}

TEST_F(LocationDraw, ObjectsInTheSceneAndTheNumbersOfThePanel)
{
    Solid("bg.jpg", 100, 50, GREY);
    CopyText(Loc().bgImage, sizeof Loc().bgImage, "bg.jpg");
    Place(AddClass("found", "x", RED));
    Place(AddClass("decoy", "y", GREEN), 0);
    Place(AddClass("top", "z", BLUE));
    Place(2);
    // Object 2 reaches above the screen (4.5 pixels down, 16 high); object 3 just fits.
    Loc().objects[2].yc = 4.5f / 600.0f;
    Loc().objects[3].yc = 8.0f / 600.0f;
    Finish(TASK_FIND_ONE_TYPE);
    Loc().objects[0].notFound = 0;
    Loc().foundCount = 1;
    gGameCore.hintsLeft = 0;
    Draw();

    EXPECT_EQ(Pixel(5, 5), GREY) << "the background from the top-left corner";
    EXPECT_EQ(Pixel(99, 49), GREY);
    EXPECT_EQ(Pixel(100, 30), BLACK);
    EXPECT_EQ(Pixel(ObjectColumn(0), 300), BLACK) << "a found object is not drawn";
    EXPECT_EQ(Pixel(ObjectColumn(1), 300), GREEN) << "a decoy is";
    EXPECT_EQ(Pixel(ObjectColumn(2), 11), BLUE);
    EXPECT_EQ(Pixel(ObjectColumn(2), 12), BLACK) << "one pixel higher than its place";
    EXPECT_EQ(Pixel(ObjectColumn(3), 0), BLUE);
    EXPECT_EQ(Pixel(ObjectColumn(3), 15), BLUE) << "in its place";
    // Digits of the time font are 2 d + 2 pixels wide.
    EXPECT_NEAR(CountRow(510, 740, 799, BLUE), 2, 1) << "no hints left: 0";
    EXPECT_NEAR(CountRow(LIST_TOP, 600, 799, BLUE), 6, 1) << "items left: 2";
}

TEST_F(LocationDraw, TheEditorShowsItsCursorTitleAndHelp)
{
    int cls = AddClass("a", "a", WHITE);
    Place(cls);
    Finish("findapair");
    CLocationView &l = Loc();
    l.cursorObject = l.objects[0];
    l.cursorObject.xc = 0.5f;
    l.cursorObject.yc = 0.25f;

    Draw();
    EXPECT_EQ(Pixel(400, 150), WHITE) << "the cursor object";
    EXPECT_EQ(LitRows(513, 599), 0) << "no editor texts while it is off";
    fw::SetKeyDown(fw::VK_SHIFT, true);
    Draw();
    EXPECT_EQ(Pixel(400, 150), WHITE) << "Shift hides it only in the editor";

    gGameCore.editorEnabled = 1;
    Draw();
    EXPECT_EQ(Pixel(400, 150), BLACK);
    EXPECT_GT(LitRows(513, 519), 0) << "the title";
    EXPECT_EQ(LitRows(525, 599), 0) << "help only while F1 is held";
    fw::SetKeyDown(fw::VK_SHIFT, false);
    fw::SetKeyDown(fw::VK_F1, true);
    Draw();
    EXPECT_EQ(Pixel(400, 150), WHITE);
    for (int line = 1; line <= 4; ++line)
        EXPECT_GT(LitRows(516 + 18 * line - 3, 516 + 18 * line + 2), 0) << line;
    l.cursorObject.notFound = 0;
    Draw();
    EXPECT_EQ(Pixel(400, 150), BLACK) << "a cleared cursor is not drawn";
}

} // namespace
