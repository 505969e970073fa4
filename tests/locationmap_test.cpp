/*
 * Plays the location map through the global game core: the time text, the page buttons, the
 * location buttons, entering a location, paging between levels and the drawn page. A test sets the
 * core's fields, clicks or calls the map, then reads the result from the core, the menus, the
 * stored save or the pixels of a surface. This state is global, so a test first sets up what its
 * checks depend on. A change of mode runs as an effect, so SettleEffects comes between a click
 * that should change the mode and the check of gApplicationMode.
 */
#include "FlowTestUtil.h"

#include "engine/FontManager.h"
#include "platform/Graphics.h"

namespace {

using LocationMap = FlowTest;

CLocationMap &Map() { return gGameCore.locationMap; }
CMenu &MapScreen() { return gGameCore.menus[MENU_MAP]; }
CMenu &PageButtons() { return gGameCore.menus[MENU_MAP_PAGEBUTTONS]; }

// False both for a hidden button and for a name the menu does not hold. GetButton fills a copy,
// which is read only when the lookup succeeds.
bool Visible(CMenu &menu, const char *button)
{
    MenuButton b;
    return menu.GetButton(button, b) && b.visible;
}

// A click at a point given in screen fractions.
void Click(float x, float y)
{
    // The screen is taken as 800 x 600 pixels, so (0.75, 0.5) becomes the point (600, 300).
    Map().HandleInput(fw::MakeMouseDown((int)(x * 800), (int)(y * 600)));
}

TEST(LocationMapTime, FiveCharactersCentredOnTheColon)
{
    // Minutes are padded with a blank to two places, which keeps the colon where it is: 754 s is
    // 12 * 60 + 34. Fractions of a second are dropped, not rounded, so 247.9 gives 4:07. From 100
    // minutes on the text grows to six characters, as 6000 s shows.
    struct Case {
        float seconds;
        const char *text;
    } cases[] = {
        {7.0f, " 0:07"}, {754.0f, "12:34"}, {247.9f, " 4:07"}, {0.0f, " 0:00"}, {6000.0f, "100:00"},
    };
    for (const Case &c : cases) {
        char text[MAP_TEXT_SIZE];
        CLocationMap::FormatTime(c.seconds, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.seconds;
    }
}

TEST_F(LocationMap, PageButtons)
{
    // Previous shows from level 2 on. Next shows on a page before the last opened one; on the open
    // page it shows when the editor is on or the page has no locations, but not on level 2, the
    // last of this two-level game.
    struct Case {
        const char *name;
        int level, lastOpened, locations, editor;
        bool previous, next;
    } cases[] = {
        {"first page, open", 1, 1, 2, 0, false, false},
        {"earlier page", 1, 2, 2, 0, false, true},
        {"open page two", 2, 2, 1, 0, true, false},
        {"open page, editor on", 1, 1, 2, 1, false, true},
        {"open page without locations", 1, 1, 0, 0, false, true},
        {"last level, editor on", 2, 2, 1, 1, true, false},
    };
    for (const Case &c : cases) {
        gGameCore.currentLevel = c.level;
        gGameCore.lastOpenedLevel = c.lastOpened;
        gGameCore.locationCount = c.locations;
        gGameCore.editorEnabled = c.editor;
        // The fields above are set directly, so the buttons must be rebuilt before their
        // visibility says anything about this row.
        Map().RebuildLocationButtons();
        EXPECT_EQ(Visible(PageButtons(), "btnPrevious"), c.previous) << c.name;
        EXPECT_EQ(Visible(PageButtons(), "btnNext"), c.next) << c.name;
    }
}

TEST_F(LocationMap, OneButtonPerLocationCopiedFromTheTemplate)
{
    gGameCore.BeginGame();
    MenuButton tmpl;
    ASSERT_EQ(MapScreen().GetButton("btnLocTemplate", tmpl), 1);
    // Showing the page again replaces the buttons instead of adding more.
    Map().Show();
    // Two buttons that stand for no location, the template among them, and one for each of the two
    // locations. Had the second Show added to the first, the count would be 6.
    EXPECT_EQ(MapScreen().buttonCount, 4);
    MenuButton b;
    ASSERT_EQ(MapScreen().GetButton("btnLocation2", b), 1);
    EXPECT_STREQ(b.action, "procLocation2");
    EXPECT_STREQ(b.stretch, "no");
    EXPECT_STREQ(b.text, "go");
    // The place is the location's own, while the size is taken from the template.
    EXPECT_FLOAT_EQ(b.xc, 0.75f);
    EXPECT_FLOAT_EQ(b.yc, 0.5f);
    EXPECT_FLOAT_EQ(b.width, tmpl.width);
    EXPECT_EQ(b.visible, 1);

    // A screen with no room left gives buttons only to the first locations.
    gGameCore.locationCount = 40;
    Map().RebuildLocationButtons();
    EXPECT_EQ(MapScreen().buttonCount, MAX_MENU_BUTTONS);
    // Of the 30 slots two are held by the other buttons, which leaves 28 for locations. The 29th
    // finds no room and is left out without disturbing those before it.
    EXPECT_EQ(MapScreen().GetButton("btnLocation28", b), 1);
    EXPECT_EQ(MapScreen().GetButton("btnLocation29", b), 0);
}

TEST_F(LocationMap, EnteringALocation)
{
    // A location opens while it still has something to find and its page is the open one. With
    // level 1 current, lastOpened 2 makes the page a finished one. The editor lifts both
    // conditions.
    struct Case {
        const char *name;
        bool complete;
        int lastOpened;
        int editor;
        bool enters;
    } cases[] = {
        {"location to play", false, 1, 0, true},
        {"complete location", true, 1, 0, false},
        {"finished page", false, 2, 0, false},
        {"editor, complete location", true, 1, 1, true},
        {"editor, finished page", false, 2, 1, true},
    };
    for (const Case &c : cases) {
        // Bring each row to the same start: level 1 begun with the editor off and its page open.
        // The row's own values go in after the start has settled, so they cannot influence it.
        gApplicationMode = MENU;
        gGameCore.editorEnabled = 0;
        gGameCore.currentLevel = 1;
        gGameCore.lastOpenedLevel = 1;
        gGameCore.StartLevel(1);
        SettleEffects();
        gGameCore.lastOpenedLevel = c.lastOpened;
        gGameCore.editorEnabled = c.editor;
        if (c.complete)
            FindAll(1);
        // Marker values: the 4 shows whether the count is cleared, and the 0 shows whether the
        // click reaches the second location, which has index 1.
        gGameCore.falseClickCount = 4;
        gGameCore.currentLocation = 0;

        Click(0.75f, 0.5f);
        // The location becomes the current one even when entry is refused, so this alone does not
        // mean that it was entered.
        EXPECT_EQ(gGameCore.currentLocation, 1) << c.name;
        SettleEffects();
        EXPECT_EQ(gApplicationMode, c.enters ? GAME : LOCATION_MAP) << c.name;
        // The false clicks start again only on a normal entry.
        EXPECT_EQ(gGameCore.falseClickCount, c.enters && !c.editor ? 0 : 4) << c.name;
        // In the row that first found everything, an editor entry must make all three objects
        // findable again.
        if (c.editor) {
            for (int j = 0; j < 3; ++j)
                EXPECT_EQ(gGameCore.locations[1].objects[j].notFound, 1) << c.name;
        }
    }
}

TEST_F(LocationMap, ALocationNumberOutsideTheLevelIsIgnored)
{
    gGameCore.BeginGame();
    SettleEffects();
    MenuButton extra;
    ASSERT_EQ(MapScreen().GetButton("btnLocation1", extra), 1);
    // A copy of a working button under another name, with an action whose number lies beyond the
    // level's two locations.
    CopyText(extra.name, sizeof extra.name, "btnStray");
    CopyText(extra.action, sizeof extra.action, "procLocation9");
    extra.xc = extra.yc = 0.9f;
    ASSERT_EQ(MapScreen().AddButton(extra), 1);
    gGameCore.currentLocation = 0;
    Click(0.9f, 0.9f);
    EXPECT_EQ(gGameCore.currentLocation, 0);
    // No effect in progress means that no change of mode was begun.
    EXPECT_TRUE(gEffectManager.IsEmpty());
}

TEST_F(LocationMap, MenuButtonStoresThePageAndLeaves)
{
    gGameCore.BeginGame();
    gGameCore.SaveGame(SAVE_FULL);
    SettleEffects();
    // Set in memory after the full save, so the 2 read back below comes from the save made on
    // leaving. The log is cleared for the same reason: the line looked for must belong to that
    // save.
    gGameCore.lastOpenedLevel = 2;
    ClearLog();
    Click(0.9f, 0.95f);
    SettleEffects();
    EXPECT_EQ(gApplicationMode, MENU);
    SaveData stored;
    ASSERT_TRUE(StoredBlock(stored));
    EXPECT_EQ(stored.lastOpenedLevel, 2);
    EXPECT_NE(Log().find("Saving game (without location items)"), std::string::npos);
}

TEST_F(LocationMap, PagingBackShowsTheLevelDoneAndForwardBringsTheProgressBack)
{
    // Level 2 opened, its first card found and saved on leaving the location.
    gGameCore.currentLevel = gGameCore.lastOpenedLevel = 2;
    gGameCore.totalTime = 50;
    // The level started is the one in currentLevel, 2 here; the argument 1 does not choose it.
    gGameCore.StartLevel(1);
    SettleEffects();
    Find(0, 0);
    // Recognisable values for hints and time go into the full save, so that their return can be
    // checked after paging back and forth.
    gGameCore.hintsLeft = 2;
    gGameCore.levelTimer.Reset(30.0f);
    gGameCore.SaveGame(SAVE_FULL);

    Click(0.05f, 0.95f); // btnPrevious
    EXPECT_EQ(gGameCore.currentLevel, 1);
    EXPECT_EQ(gGameCore.locationCount, 2);
    EXPECT_STREQ(gGameCore.locations[0].name, "hall");
    SaveData stored;
    ASSERT_TRUE(StoredBlock(stored));
    // The page change itself stores the level now shown, while the last opened level stays 2. That
    // difference is what makes page 1 a finished page.
    EXPECT_EQ(stored.level, 1);
    EXPECT_EQ(stored.lastOpenedLevel, 2);
    gGameCore.UpdateTimeRemaining();
    gGameCore.locationMap.Draw();
    // On a finished page nothing counts as left to find, although this test found no object of
    // level 1.
    EXPECT_EQ(Map().RemainingCount(0), 0);
    EXPECT_FALSE(Visible(MapScreen(), "btnLocation1"));
    EXPECT_FALSE(Visible(MapScreen(), "btnLocation2"));
    EXPECT_TRUE(Visible(PageButtons(), "btnNext"));
    EXPECT_EQ(gApplicationMode, LOCATION_MAP);

    Click(0.3f, 0.95f); // btnNext
    EXPECT_EQ(gGameCore.currentLevel, 2);
    EXPECT_STREQ(gGameCore.locations[0].name, "cards");
    EXPECT_EQ(gGameCore.locations[0].objects[0].notFound, 0);
    EXPECT_EQ(gGameCore.hintsLeft, 2);
    EXPECT_FLOAT_EQ(gGameCore.levelTimer.GetTime(), 30.0f);
    gGameCore.locationMap.Draw();
    // Three objects less the one found before the save.
    EXPECT_EQ(Map().RemainingCount(0), 2);
    EXPECT_TRUE(Visible(MapScreen(), "btnLocation1"));
    EXPECT_FALSE(Visible(PageButtons(), "btnNext"));
    // A page change keeps the mode: no fade.
    EXPECT_TRUE(gEffectManager.IsEmpty());
}

TEST_F(LocationMap, PagingForwardWithoutAStoredGameLoadsTheLevelAfresh)
{
    // The saves of this game failed: the open page must still be its own level.
    gGameCore.currentLevel = 1;
    gGameCore.lastOpenedLevel = 2;
    gGameCore.StartLevel(1);
    SettleEffects();
    Map().NextPage();
    EXPECT_EQ(gGameCore.currentLevel, 2);
    EXPECT_STREQ(gGameCore.locations[0].name, "cards");
    EXPECT_EQ(gGameCore.locationCount, 1);
    // Run the end-of-level check by hand: with the fresh level's objects still to be found, it
    // must leave the map showing.
    gGameCore.locationMap.CheckLevelEnd();
    EXPECT_EQ(gApplicationMode, LOCATION_MAP);
}

TEST_F(LocationMap, HeaderShowsThePageOnlyWithF3InDebugMode)
{
    gGameCore.BeginGame();
    // Debug mode and the held key are both needed; with either one missing the header is empty.
    struct Case {
        int debug;
        bool f3;
        const char *header;
    } cases[] = {{0, true, ""}, {1, false, ""}, {1, true, "Page 1 of 2"}};
    for (const Case &c : cases) {
        gDebugMode = c.debug;
        fw::SetKeyDown(fw::VK_F3, c.f3);
        Map().Draw();
        EXPECT_STREQ(MapScreen().texts[0].text, c.header) << c.debug << c.f3;
    }
}

TEST_F(LocationMap, CompleteLocationsLoseTheirButton)
{
    gGameCore.BeginGame();
    SettleEffects();
    // Index 0 belongs to btnLocation1, as button numbers run one ahead of location indexes.
    FindAll(0);
    Map().Draw();
    EXPECT_FALSE(Visible(MapScreen(), "btnLocation1"));
    EXPECT_TRUE(Visible(MapScreen(), "btnLocation2"));
    EXPECT_EQ(Map().RemainingCount(1), 3);
}

// An image of w x h pixels of one colour in the texture table under name.
void ColourImage(const char *name, int w, int h, uint32_t argb)
{
    std::unique_ptr<fw::MemoryImage> image = fw::MemoryImage::Create(w, h);
    for (int i = 0; i < w * h; ++i)
        image->GetBits()[i] = argb;
    // Pixels written straight into the buffer are announced before the image is handed over; the
    // move then gives up ownership of it.
    image->BitsChanged();
    gSpriteManager.LoadImageEnd(name, std::move(image));
}

TEST_F(LocationMap, DrawnPageShowsMapIconsBadgesAndStars)
{
    const uint32_t red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF, yellow = 0xFFFFFF00;
    const uint32_t black = 0xFF000000;
    ColourImage(MAP_IMAGE, 100, 60, red);
    ColourImage("icon.png", 200, 120, green);
    ColourImage("Graphics\\loc_count_text.png", 10, 10, blue);
    ColourImage(MAP_STAR_IMAGE, 6, 6, yellow);
    std::unique_ptr<fw::RenderSurface> surface = fw::RenderSurface::Create(800, 600);
    ASSERT_TRUE(surface) << fw::RenderSurface::LastError();
    // The sprite manager is given a pointer into this local surface, so the target is reset at the
    // end, before the surface is destroyed.
    gSpriteManager.SetRenderTarget(nullptr, &surface->GetGraphics());

    gGameCore.BeginGame();
    SettleEffects();
    for (int k = 0; k < 2; ++k)
        CopyText(gGameCore.locations[k].iconName, LOCATION_ICON_NAME_SIZE, "icon.png");
    FindAll(0);
    surface->Clear(black);
    Map().Draw();
    // The badge sits 0.03 inside the icon's top-right corner: x + 0.125 - 0.03, y - 0.1 + 0.03.
    struct Spot {
        // The 200 x 120 hall icon is centred on (200, 300) and covers x 100 to 299 and y 240 to
        // 359, so x 101 is inside and 99 outside. Its badge is centred on (276, 258), which is
        // 0.345 * 800 and 0.43 * 600. The badge spans 10 pixels and the star 6, so (272, 254) lies
        // on the badge but beside the star.
        const char *what;
        int x, y;
        uint32_t colour;
    } spots[] = {
        {"map at the top-left corner", 0, 0, red},
        {"map's last pixel", 99, 59, red},
        {"beside the map", 100, 30, black},
        {"hall icon", 120, 300, green},
        {"hall icon edge", 101, 241, green},
        {"outside hall icon", 99, 300, black},
        {"star over hall's badge", 276, 258, yellow},
        {"hall's badge around the star", 272, 254, blue},
        {"attic's badge, no star", 676, 258, blue},
    };
    for (const Spot &s : spots)
        EXPECT_EQ(surface->GetPixel(s.x, s.y), s.colour) << s.what;
    gSpriteManager.SetRenderTarget(nullptr, nullptr);
}

TEST_F(LocationMap, TimeDigitsStandAtAFixedPitchAroundTheColon)
{
    const uint32_t red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF;
    // The time font: glyph 0 red, : green, 7 blue, 4 pixels wide each.
    std::unique_ptr<fw::MemoryImage> glyphs = fw::MemoryImage::Create(32, 10);
    // The columns left unwritten between the colours separate the glyphs, which the charlist below
    // names from left to right.
    const struct {
        int x0;
        uint32_t colour;
    } columns[] = {{1, red}, {6, green}, {11, blue}};
    for (const auto &c : columns)
        for (int y = 0; y < 10; ++y)
            for (int x = c.x0; x < c.x0 + 4; ++x)
                glyphs->GetBits()[y * 32 + x] = c.colour;
    glyphs->BitsChanged();
    // Put in the texture table before the fonts are loaded, since the font list names this image
    // and the test writes no such file to disk.
    gSpriteManager.LoadImageEnd(MAP_FONT_TIME, std::move(glyphs));
    fw::MakeFolders(dir.file("Fonts").c_str());
    WriteTextFile(dir.file("Fonts/fonts.xml"),
                  "<Font image=\"Fonts\\fonttime.png\" charlist=\"0:7\"/>");
    ASSERT_TRUE(gFontManager.LoadFonts("Fonts\\fonts.xml"));
    CopyText(gLanguageName, sizeof gLanguageName, "ENGLISH");
    WriteTextFile(dir.file("map.xml"),
                  "<Screen><Text name=\"txtTimeNum\" xc=\"0.5\" yc=\"0.5\"/></Screen>");
    // A load keeps what the new file leaves out, so the screen is replaced by an empty one first.
    MapScreen() = CMenu();
    MapScreen().Load("map.xml");
    std::unique_ptr<fw::RenderSurface> surface = fw::RenderSurface::Create(800, 600);
    ASSERT_TRUE(surface) << fw::RenderSurface::LastError();
    gSpriteManager.SetRenderTarget(nullptr, &surface->GetGraphics());

    gGameCore.currentLevel = gGameCore.lastOpenedLevel = 1;
    gGameCore.timeRemaining = 7.5f; // " 0:07"
    surface->Clear(0xFF000000);
    Map().DrawTime(true);
    // Characters 0 to 4 centred at 400 + (k - 2) * 16 pixels, each glyph 4 wide;
    // the first is a blank.
    const uint32_t glyphAt[5] = {0, red, green, red, blue};
    // Centres run from 368 to 432, and the row is checked half a pitch beyond them on both sides.
    // The 7 is character 4, centred at 432, so pixels 430 to 433 must be blue and their neighbours
    // black.
    for (int x = 352; x < 448; ++x) {
        uint32_t want = 0xFF000000u;
        for (int k = 0; k < 5; ++k) {
            int centre = 400 + (k - 2) * 16;
            if (glyphAt[k] && x >= centre - 2 && x <= centre + 1)
                want = glyphAt[k];
        }
        EXPECT_EQ(surface->GetPixel(x, 300), want) << x;
    }

    // A finished page shows no time.
    gGameCore.lastOpenedLevel = 2;
    surface->Clear(0xFF000000);
    Map().DrawTime(true);
    int lit = 0;
    for (int x = 350; x < 450; ++x)
        lit += surface->GetPixel(x, 300) != 0xFF000000u;
    EXPECT_EQ(lit, 0);
    gSpriteManager.SetRenderTarget(nullptr, nullptr);
}

} // namespace
