// Draws every menu screen, every map page and every location scene of the
// content to PNG files, so that a content author can look at them: run it in
// a copy of data/ (it writes sample players and scores there, as the game
// would) with the output folder as its argument.
//
// The screens are drawn with the game's own loaders and drawing: menus by
// CMenu::Draw over what the game shows under them, map pages and scenes from
// the loaded level, with the find lists, badges and counts laid out at the
// anchors the game reads from the in-game and map screens.
#include "engine/Clip.h"
#include "engine/EffectManager.h"
#include "engine/FontManager.h"
#include "engine/Menu.h"
#include "engine/PlayerManager.h"
#include "engine/Settings.h"
#include "engine/SpriteManager.h"
#include "game/GameCore.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Input.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

// The image folders the loading work loads, in its order.
const char *const kImageFolders[] = {"kemblo\\", "Graphics\\", "Graphics\\Shapes\\"};

// Natural-size drawing flags of the map and the scenes.
constexpr int NATURAL = SPRITE_DRAW_NORMAL | SPRITE_DRAW_SOURCE_SIZE;
// Text flags of the map's and the find list's texts.
constexpr int CENTRED_NATURAL = TEXT_ALIGN_CENTER | TEXT_NATURAL_SIZE;

// The clock the effects read, moved by hand to show a moment of the intro clip.
uint32_t gNow = 100000;

CMenu &Menu(MenuScreen screen)
{
    return gGameCore.menus[screen];
}

// An image at its pixel size with its top-left corner at the screen's.
void DrawTopLeft(const char *name)
{
    fw::MemoryImage *image = gSpriteManager.GetTexture(name);
    int w = 0, h = 0;
    gSpriteManager.GetImageSize(image, w, h);
    gSpriteManager.DrawSprite(image, w / 800.0f / 2, h / 600.0f / 2, 0, 0, 0, 0, 1, 1, -1,
                              SPRITE_DRAW_SOURCE_SIZE, 0);
}

void DrawNatural(const char *name, float x, float y)
{
    gSpriteManager.DrawSprite(gSpriteManager.GetTexture(name), x, y, 0, 0, 0, 0, 1, 1, -1, NATURAL,
                              0);
}

void DrawMenuBackground()
{
    gSpriteManager.DrawSprite(gSpriteManager.GetTexture("Graphics\\back_menu.jpg"), 0.5f, 0.5f, 1,
                              1, 0, 0, 1, 1, -1, SPRITE_DRAW_SOURCE_SIZE, 0);
}

// The time remaining as the map and the in-game panel show it: five characters
// at a fixed pitch, centred on the colon.
void DrawTime(const CMenu &anchors)
{
    int t = (int)gGameCore.timeRemaining;
    int minutes = t / 60, seconds = t - 60 * minutes;
    char text[32];
    snprintf(text, sizeof text, minutes < 10 ? " %d:" : "%d:", minutes);
    snprintf(text + strlen(text), sizeof text - strlen(text), seconds < 10 ? "0%d" : "%d", seconds);
    gFontManager.SelectFont("Fonts\\fonttime.png");
    float x = anchors.GetTextX("txtTimeNum"), y = anchors.GetTextY("txtTimeNum");
    for (int k = 0; k < 5 && text[k]; ++k) {
        char c[2] = {text[k], 0};
        gFontManager.DrawText(x + (k - 2) * 0.02f, y, 0.025f, -1, CENTRED_NATURAL, c);
    }
    gFontManager.SelectFont("Fonts\\fontingame.png");
}

void DrawCluesRemaining(const CMenu &anchors)
{
    int clues = 0;
    for (int i = 0; i < gGameCore.locationCount; ++i)
        clues += gGameCore.locations[i].itemsToFind - gGameCore.locations[i].foundCount;
    char text[16];
    snprintf(text, sizeof text, "%d", clues);
    gFontManager.SelectFont("Fonts\\fonttime.png");
    gFontManager.DrawText(anchors.GetTextX("txtHiddenCluesRemaining"),
                          anchors.GetTextY("txtHiddenCluesRemaining"), 0, -1, CENTRED_NATURAL, text);
}

// The map page of the loaded level: the picture, the story screen, every
// location's icon, badge, count and name, the location buttons, the page
// buttons, the time and the clues.
void DrawMap()
{
    // The font the clue count of the frame before left selected.
    gFontManager.SelectFont("Fonts\\fonttime.png");
    DrawTopLeft("Graphics\\map.jpg");
    if (gGameCore.storyFile[0])
        gGameCore.storyMenu.Draw();

    CMenu &map = Menu(MENU_MAP);
    while (map.RemoveButton("btnLocation")) {
    }
    MenuButton templ;
    const bool haveTemplate = map.GetButton("btnLocTemplate", templ) != 0;
    for (int i = 0; i < gGameCore.locationCount; ++i) {
        const CLocationView &loc = gGameCore.locations[i];
        if (haveTemplate) {
            MenuButton b = templ;
            snprintf(b.name, sizeof b.name, "btnLocation%d", i + 1);
            snprintf(b.action, sizeof b.action, "procLocation%d", i + 1);
            CopyText(b.stretch, sizeof b.stretch, "no");
            b.xc = loc.iconXC;
            b.yc = loc.iconYC;
            b.hover = b.checked = 0;
            b.visible = 1;
            map.AddButton(b);
        }
        DrawNatural(loc.iconName, loc.iconXC, loc.iconYC);
        int w = 0, h = 0;
        gSpriteManager.GetImageSize(gSpriteManager.GetTexture(loc.iconName), w, h);
        float dx = w / 800.0f / 2 - 0.03f, dy = -(h / 600.0f / 2) + 0.03f;
        const char *badge = nullptr;
        if (!loc.taskType[0])
            badge = "Graphics\\loc_count_text.png";
        else if (!strcmp(loc.taskType, "findbyicon"))
            badge = "Graphics\\loc_count_icon.png";
        else if (!strcmp(loc.taskType, "findonetype"))
            badge = "Graphics\\loc_count_one.png";
        else if (!strcmp(loc.taskType, "findcardinlay"))
            badge = "Graphics\\loc_count_card.png";
        else if (!strcmp(loc.taskType, "findapair"))
            badge = "Graphics\\loc_count_pair.png";
        if (badge)
            DrawNatural(badge, loc.iconXC + dx, loc.iconYC + dy);
        const int remaining = loc.itemsToFind - loc.foundCount;
        if (remaining == 0) {
            // A finished location: its button hidden, "Complete" and a star over the badge.
            char button[MENU_NAME_SIZE];
            snprintf(button, sizeof button, "btnLocation%d", i + 1);
            map.SetButtonVisible(button, 0);
            gFontManager.DrawText(loc.iconXC, loc.iconYC, 0, -1, CENTRED_NATURAL, "Complete");
            DrawNatural("Graphics\\loc_star.png", loc.iconXC + dx, loc.iconYC + dy);
        } else if (remaining > 0) {
            char count[16];
            snprintf(count, sizeof count, "%d", remaining);
            gFontManager.SelectFont("Fonts\\fonttime.png");
            gFontManager.DrawText(loc.iconXC + dx, loc.iconYC + dy - 0.01f, 0.025f, -1,
                                  CENTRED_NATURAL, count);
        }
        gFontManager.SelectFont("Fonts\\fontdairy.png");
        gFontManager.DrawText(loc.iconXC, loc.iconYC + 0.15f, 0.025f, -1, CENTRED_NATURAL,
                              loc.name);
        gFontManager.SelectFont("Fonts\\fontingame.png");
    }
    map.Draw();
    CMenu &pages = Menu(MENU_MAP_PAGEBUTTONS);
    pages.SetButtonVisible("btnPrevious", gGameCore.currentLevel > 1);
    pages.SetButtonVisible("btnNext", gGameCore.currentLevel < gGameCore.lastOpenedLevel &&
                                          gGameCore.currentLevel < gGameCore.levelCount);
    pages.Draw();
    DrawTime(map);
    DrawCluesRemaining(map);
}

// A location as the player first sees it: the scene with every object, the
// in-game panel, the hints, the task text and the find list of its kind.
void DrawLocation(CLocationView &loc)
{
    DrawTopLeft(loc.bgImage);
    for (int k = 0; k < loc.objectCount; ++k) {
        const ObjectItem &o = loc.objects[k];
        if (o.notFound)
            gSpriteManager.DrawSprite(o.sceneImage, o.xc, o.yc, 0, 0, 0, 0, 1, 1, -1, NATURAL, 0);
    }
    CMenu &panel = Menu(MENU_INGAME);
    panel.Draw();

    gFontManager.SelectFont("Fonts\\fonttime.png");
    char hints[16];
    snprintf(hints, sizeof hints, "%d", gGameCore.hintsLeft);
    gFontManager.DrawText(panel.GetTextX("txtHintNum"), panel.GetTextY("txtHintNum"), 0, -1,
                          CENTRED_NATURAL, hints);

    gFontManager.SelectFont("Fonts\\fontingamesmall.png");
    gFontManager.DrawTextWrapped(panel.GetTextX("txtTaskText"), panel.GetTextY("txtTaskText"), 0,
                                 -1, CENTRED_NATURAL, loc.taskText, 0.08f, 0.02f);
    gFontManager.SelectFont("Fonts\\fontingame.png");
    const float listX = panel.GetTextX("txtFindListTopPos");
    const float listTop = panel.GetTextY("txtFindListTopPos");
    const std::string task = loc.taskType;
    int shown = 0;
    for (int i = 0; i < loc.toFindCount; ++i) {
        ObjectItem &e = loc.toFind[i];
        if (!e.notFound || e.class_index < 0)
            continue;
        const ShapeClass &c = gGameCore.shapeClasses[e.class_index];
        if (task.empty() && shown < 12) {
            std::string text = GetLanguageText(c.text);
            if (text.empty())
                text = c.text;
            gFontManager.SelectFont(text.size() <= 15 ? "Fonts\\fontingame.png"
                                                      : "Fonts\\fontingamesmall.png");
            e.yc = listTop + shown * 0.03f;
            gFontManager.DrawText(listX, e.yc, 0, -1, CENTRED_NATURAL, c.text);
            gFontManager.SelectFont("Fonts\\fontingame.png");
            ++shown;
        } else if (task == "findbyicon" && shown < 4) {
            e.yc = listTop + shown * 0.1f;
            gSpriteManager.DrawSprite(e.iconImage, listX, e.yc, 0, 0, 0, 0, 1, 1, -1, NATURAL, 0);
            ++shown;
        }
    }
    // A card location shows its column filled, as at its end.
    if (task == "findcardinlay")
        for (int c = 0; c < HEART_CARD_COUNT; ++c)
            for (int i = 0; i < loc.toFindCount; ++i)
                if (loc.toFind[i].class_index >= 0 &&
                    !strcmp(gGameCore.shapeClasses[loc.toFind[i].class_index].name,
                            gHeartCardNames[c]))
                    gSpriteManager.DrawSprite(loc.toFind[i].iconImage, listX,
                                              listTop + 0.08f + c * 0.025f, 0, 0, 0, 0, 1, 1, -1,
                                              NATURAL, 0);
    DrawCluesRemaining(panel);
    if (task == "findonetype") {
        char left[16];
        snprintf(left, sizeof left, "%d", loc.itemsToFind - loc.foundCount);
        gFontManager.DrawText(listX, listTop, 0, -1, CENTRED_NATURAL, left);
    }
    DrawTime(panel);
}

class ShotWriter {
public:
    ShotWriter(fw::RenderSurface &surface, std::string folder) : surface_(surface), folder_(folder) {}

    // Clears the frame, lets draw fill it and writes it as name.png.
    template <typename Draw> void Shot(const std::string &name, Draw draw)
    {
        surface_.Clear(0xFF000000);
        // The font the game leaves selected once loading and the main menu have run.
        if (gSpriteManager.menuTextFlag)
            gFontManager.SelectFont("Fonts\\fontingame.png");
        draw();
        std::string path = folder_ + "/" + name + ".png";
        if (surface_.WritePng(path.c_str())) {
            printf("%s\n", path.c_str());
            ++written_;
        } else {
            fprintf(stderr, "cannot write %s\n", path.c_str());
            ++failed_;
        }
    }
    int Written() const { return written_; }
    int Failed() const { return failed_; }

private:
    fw::RenderSurface &surface_;
    std::string folder_;
    int written_ = 0;
    int failed_ = 0;
};

// The screen name of a menu file: its name without ".xml".
std::string ScreenName(MenuScreen screen)
{
    std::string file = MenuScreenFile(screen);
    return file.substr(0, file.size() - 4);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2 || !fw::FolderExists("Menu")) {
        fprintf(stderr, "usage: run in a copy of data/: bench_render_screens OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string out = argv[1];
    if (!fw::MakeFolders(out.c_str())) {
        fprintf(stderr, "cannot make %s\n", out.c_str());
        return 1;
    }
    fw::SetClockSource([] { return gNow; });

    // What the game reads before its window opens.
    if (!ReadSetting("LANGUAGE", "Name", gLanguageName, sizeof gLanguageName))
        CopyText(gLanguageName, sizeof gLanguageName, "ENGLISH");
    for (int screen = 0; screen < MENU_COUNT; ++screen)
        Menu((MenuScreen)screen).Load(std::string("Menu\\") + MenuScreenFile(screen));
    gFontManager.LoadFonts("Fonts\\fonts.xml");
    gGameCore.ParseShapeClasses("Levels\\objects.xml");
    gGameCore.levelCount = gGameCore.CountLevels();

    auto surface = fw::RenderSurface::Create(800, 600);
    if (!surface) {
        fprintf(stderr, "no render surface: %s\n", fw::RenderSurface::LastError());
        return 1;
    }
    gSpriteManager.SetRenderTarget(nullptr, &surface->GetGraphics());
    ShotWriter shots(*surface, out);

    // The intro is drawn while menu text still uses the grid font.
    shots.Shot(ScreenName(MENU_INTRO), [] {
        Menu(MENU_INTRO).Draw();
        gSpriteManager.DrawProgressBar(gSpriteManager.GetTexture("Graphics\\loading_empty.png"),
                                       gSpriteManager.GetTexture("Graphics\\loading_full.png"),
                                       Menu(MENU_INTRO).GetTextX("txtLoadingBar"),
                                       Menu(MENU_INTRO).GetTextY("txtLoadingBar"), 0.25f, 0.09f, 60,
                                       BAR_HORIZONTAL | BAR_NATURAL_SIZE);
    });
    for (int i = 0; i < Menu(MENU_LOGO).imageCount; ++i) {
        const MenuImage &logo = Menu(MENU_LOGO).images[i];
        shots.Shot(ScreenName(MENU_LOGO) + "-" + std::to_string(i + 1), [&logo] {
            gSpriteManager.DrawSprite(gSpriteManager.GetTexture(logo.img), logo.xc, logo.yc, 1, 1, 0,
                                      0, 1, 1, -1, 0, 0);
        });
    }

    // The loading work: every image, then the bitmap fonts for menu text.
    for (const char *folder : kImageFolders)
        for (bool more = gSpriteManager.LoadNextTexture(folder, 1); more;
             more = gSpriteManager.LoadNextTexture(folder, 2)) {
        }
    if (!gSpriteManager.GetTexture("kemblo\\logo_na.png") ||
        !gSpriteManager.GetTexture("kemblo\\logo_a.png"))
        Menu(MENU_MAIN).SetButtonVisible("btnLogo", 0);
    gSpriteManager.menuTextFlag = 1;
    gSpriteManager.effectTextFlag = 1;
    gFontManager.SelectFont("Fonts\\fontingame.png");

    // Sample players and the high-score table, as a player's game has them.
    static const unsigned char kEmptySave[28844] = {};
    gPlayerManager.Init(&Menu(MENU_SELECT_PLAYER), kEmptySave, (int)sizeof kEmptySave);
    // The first start: the name box alone, without its cancel button.
    shots.Shot(ScreenName(MENU_EDIT_PLAYER) + "-first", [] {
        Menu(MENU_SELECT_PLAYER).Draw();
        Menu(MENU_EDIT_PLAYER).SetButtonVisible("btnCancel", 0);
        Menu(MENU_EDIT_PLAYER).Draw();
        Menu(MENU_EDIT_PLAYER).SetButtonVisible("btnCancel", 1);
    });
    if (!gPlayerManager.LoadPlayers()) {
        gPlayerManager.AddPlayer("Ann");
        gPlayerManager.AddPlayer("Bartholomew Long");
        gPlayerManager.AddPlayer("Zoe");
        gPlayerManager.ConfirmChanges();
    }
    if (!gGameCore.scores.Load())
        gGameCore.scores.AddDefaultScores();

    // The main menu and the screens drawn over the menu background.
    shots.Shot(ScreenName(MENU_MAIN), [] {
        DrawMenuBackground();
        MenuButton b;
        if (Menu(MENU_MAIN).GetButton("btnChangePlayer", b)) {
            CopyText(b.text, sizeof b.text, gPlayerManager.GetCurrentPlayerName().c_str());
            Menu(MENU_MAIN).SetButton("btnChangePlayer", b);
        }
        gFontManager.SelectFont("Fonts\\fontingame.png");
        Menu(MENU_MAIN).Draw();
    });
    // The hovered look: the main menu's play and logo buttons, the options'
    // first slider and check button.
    shots.Shot(ScreenName(MENU_MAIN) + "-hover", [] {
        DrawMenuBackground();
        CMenu &m = Menu(MENU_MAIN);
        for (int i = 0; i < m.buttonCount; ++i)
            m.buttons[i].hover = !strcmp(m.buttons[i].name, "btnPlay") ||
                                 !strcmp(m.buttons[i].name, "btnLogo");
        m.Draw();
        for (int i = 0; i < m.buttonCount; ++i)
            m.buttons[i].hover = 0;
    });
    shots.Shot(ScreenName(MENU_OPTIONS) + "-hover", [] {
        DrawMenuBackground();
        CMenu &m = Menu(MENU_OPTIONS);
        if (m.sliderCount > 0)
            m.sliders[0].hover = 1;
        for (int i = 0; i < m.buttonCount; ++i)
            m.buttons[i].hover = m.buttons[i].outImgChecked[0] != 0;
        m.Draw();
        if (m.sliderCount > 0)
            m.sliders[0].hover = 0;
        for (int i = 0; i < m.buttonCount; ++i)
            m.buttons[i].hover = 0;
    });
    const MenuScreen overBackground[] = {MENU_OPTIONS,      MENU_INSTRUCTIONS,
                                         MENU_INSTRUCTIONS2, MENU_INSTRUCTIONS3,
                                         MENU_CLEAR_CONFIRMATION, MENU_CREDITS};
    for (MenuScreen screen : overBackground)
        shots.Shot(ScreenName(screen), [screen] {
            DrawMenuBackground();
            Menu(screen).Draw();
        });
    shots.Shot(ScreenName(MENU_HIGHSCORES), [] {
        DrawMenuBackground();
        gGameCore.scores.SetTable(0);
        gFontManager.SelectFont("Fonts\\fontblack.png");
        Menu(MENU_HIGHSCORES).Draw();
        gGameCore.scores.Draw(0.27f, 0.036f, 0.25f, 0.3f, 0.6f);
    });
    // A new best time whose name is being typed.
    shots.Shot(ScreenName(MENU_HIGHSCORES) + "-entry", [] {
        DrawMenuBackground();
        gGameCore.scores.SetTable(0);
        gGameCore.scores.AddScore(15000, "");
        for (const char *c = "Wil"; *c; ++c)
            gGameCore.scores.OnKey(fw::MakeChar(*c));
        gFontManager.SelectFont("Fonts\\fontblack.png");
        Menu(MENU_HIGHSCORES).Draw();
        gGameCore.scores.Draw(0.27f, 0.036f, 0.25f, 0.3f, 0.6f);
        gGameCore.scores.OnKey(fw::MakeKeyDown(27));
    });
    shots.Shot(ScreenName(MENU_SELECT_PLAYER), [] {
        Menu(MENU_SELECT_PLAYER).Draw();
    });
    shots.Shot(ScreenName(MENU_SELECT_PLAYER) + "-hint", [] {
        Menu(MENU_SELECT_PLAYER).SetText("txtHint", "You can't delete all players");
        Menu(MENU_SELECT_PLAYER).Draw();
        Menu(MENU_SELECT_PLAYER).SetText("txtHint", "");
    });
    shots.Shot(ScreenName(MENU_EDIT_PLAYER), [] {
        Menu(MENU_SELECT_PLAYER).Draw();
        Menu(MENU_EDIT_PLAYER).SetEditText("editPlayer", "Wilhelmina");
        Menu(MENU_EDIT_PLAYER).Draw();
    });
    // The continue confirmation shows nothing of its own in the game; drawn alone.
    shots.Shot(ScreenName(MENU_CONTINUE_CONFIRMATION), [] {
        DrawMenuBackground();
        Menu(MENU_CONTINUE_CONFIRMATION).Draw();
    });

    // The intro clip a moment after it began, under its skip screen.
    CClip clip;
    clip.Load("Levels\\clip1.xml");
    gEffectManager.Clear();
    clip.Play();
    // Moments of the clip: each picture held, the key on its way, the title grown.
    const int moments[] = {30, 60, 100, 140};
    int elapsed = 0;
    for (int tenths : moments) {
        for (; elapsed < tenths; ++elapsed) {
            gNow += 100;
            gEffectManager.Update();
        }
        shots.Shot(ScreenName(MENU_MOVIE1) + "-" + std::to_string(tenths / 10) + "s", [] {
            gEffectManager.Draw(1);
            gEffectManager.Draw(2);
            Menu(MENU_MOVIE1).Draw();
        });
    }
    gEffectManager.Clear();

    // Every level: its map page, its scenes, and the screens drawn over them.
    for (int level = 1; level <= gGameCore.levelCount; ++level) {
        gGameCore.currentLevel = level;
        gGameCore.lastOpenedLevel = level;
        gGameCore.LoadLevel();
        if (gGameCore.storyFile[0])
            gGameCore.storyMenu.Load(gGameCore.storyFile);
        gGameCore.timeRemaining = gGameCore.levelTime;
        gGameCore.hintsLeft = HINTS_PER_LEVEL;
        const std::string page = "map-level-" + std::to_string(level);
        shots.Shot(page, [] { DrawMap(); });
        // The page once every location of it is done.
        for (int i = 0; i < gGameCore.locationCount; ++i)
            gGameCore.locations[i].foundCount = gGameCore.locations[i].itemsToFind;
        shots.Shot(page + "-done", [] { DrawMap(); });
        if (level == 1)
            shots.Shot(ScreenName(MENU_LEVEL_COMPLETE), [] {
                DrawMap();
                Menu(MENU_LEVEL_COMPLETE).Draw();
            });
        for (int i = 0; i < gGameCore.locationCount; ++i)
            gGameCore.locations[i].foundCount = 0;
        for (int i = 0; i < gGameCore.locationCount; ++i) {
            CLocationView &loc = gGameCore.locations[i];
            gGameCore.currentLocation = i;
            shots.Shot("level-" + std::to_string(level) + "-" + loc.name,
                       [&loc] { DrawLocation(loc); });
            // The messages of a scene, where and as the game shows them (one at a time).
            shots.Shot("level-" + std::to_string(level) + "-" + loc.name + "-messages", [&loc] {
                DrawLocation(loc);
                gFontManager.DrawText(0.45f, 0.5f, 0.1f, 0x00FFFFFF, CENTRED_NATURAL,
                                      "Time penalty!");
                gFontManager.DrawText(0.45f, 0.56f, 0.1f, 0x00FFFFFF, CENTRED_NATURAL,
                                      "Wrong card");
            });
            if (level != 1 || i != 0)
                continue;
            const MenuScreen overScene[] = {MENU_PAUSE, MENU_LOCATION_COMPLETE, MENU_GAME_COMPLETE,
                                            MENU_GAME_OVER};
            for (MenuScreen screen : overScene)
                shots.Shot(ScreenName(screen), [&loc, screen] {
                    DrawLocation(loc);
                    Menu(screen).Draw();
                });
        }
    }
    // The in-game and map screens alone, to see what they hold themselves.
    shots.Shot(ScreenName(MENU_INGAME), [] { Menu(MENU_INGAME).Draw(); });
    shots.Shot(ScreenName(MENU_MAP), [] { Menu(MENU_MAP).Draw(); });
    shots.Shot(ScreenName(MENU_MAP_PAGEBUTTONS), [] { Menu(MENU_MAP_PAGEBUTTONS).Draw(); });

    gSpriteManager.SetRenderTarget(nullptr, nullptr);
    gSpriteManager.DeleteAllTextures();
    printf("%d screens written to %s\n", shots.Written(), out.c_str());
    return shots.Failed() ? 1 : 0;
}
