// The location map page of the current level: drawing, the location and page
// buttons, the time and clue displays shared with the in-game screen, and the
// level-end check.
#include "game/LocationMap.h"

#include "engine/EffectManager.h"
#include "engine/FontManager.h"
#include "engine/Log.h"
#include "engine/OggManager.h"
#include "engine/Settings.h"
#include "engine/SpriteManager.h"
#include "game/ApplicationMode.h"
#include "game/GameCore.h"

#include <cstdio>
#include <cstring>

namespace {

// The transition to and from the map, seconds.
constexpr float MAP_FADE_SECONDS = 1.0f;

// Drawing flags: the image at its pixel size; texts centred at the font's size.
constexpr int NATURAL_SPRITE = SPRITE_DRAW_NORMAL | SPRITE_DRAW_SOURCE_SIZE;
constexpr int MAP_TEXT_FLAGS = TEXT_ALIGN_CENTER | TEXT_NATURAL_SIZE;

// Text size of the counts, the names and the time digits, screen-height fractions.
constexpr float MAP_TEXT_HEIGHT = 0.025f;
// The badge sits this far inside the icon's top-right corner.
constexpr float BADGE_INSET = 0.03f;
// The count is raised this much above the badge's centre; the name lies this far below the icon.
constexpr float COUNT_RAISE = 0.01f;
constexpr float NAME_DROP = 0.15f;
// Pitch of the time's five characters, screen-width fraction.
constexpr float TIME_PITCH = 0.02f;

CMenu &MapScreen() { return gGameCore.menus[MENU_MAP]; }
CMenu &PageButtons() { return gGameCore.menus[MENU_MAP_PAGEBUTTONS]; }

// The screen whose text elements anchor the time and clue displays.
const CMenu &AnchorScreen(bool onMap)
{
    return gGameCore.menus[onMap ? MENU_MAP : MENU_INGAME];
}

int LocationsInLevel()
{
    int n = gGameCore.locationCount;
    return n < 0 ? 0 : n > MAX_LOCATIONS ? MAX_LOCATIONS : n;
}

void DrawNatural(fw::MemoryImage *image, float x, float y, int flags = NATURAL_SPRITE)
{
    gSpriteManager.DrawSprite(image, x, y, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, -1, flags, 0.0f);
}

// The badge of a task kind; null for a kind that has none.
const char *BadgeImage(const char *taskType)
{
    static const struct {
        const char *task;
        const char *image;
    } kBadges[] = {
        {"", "Graphics\\loc_count_text.png"},
        {TASK_FIND_BY_ICON, "Graphics\\loc_count_icon.png"},
        {TASK_FIND_ONE_TYPE, "Graphics\\loc_count_one.png"},
        {TASK_FIND_CARD_IN_LAY, "Graphics\\loc_count_card.png"},
        {TASK_FIND_A_PAIR, "Graphics\\loc_count_pair.png"},
    };
    for (const auto &b : kBadges) {
        if (strcmp(taskType, b.task) == 0)
            return b.image;
    }
    return nullptr;
}

void LocationButtonName(char *out, size_t size, int number)
{
    snprintf(out, size, "%s%d", MAP_LOCATION_BUTTON, number);
}

} // namespace

bool CLocationMap::IsOpenPage() const { return gGameCore.currentLevel >= gGameCore.lastOpenedLevel; }

int CLocationMap::RemainingCount(int index) const
{
    if (index < 0 || index >= LocationsInLevel() || !IsOpenPage())
        return 0;
    const CLocationView &l = gGameCore.locations[index];
    return l.itemsToFind - l.foundCount;
}

void CLocationMap::FormatTime(float secondsLeft, char *out, int size)
{
    if (!out || size <= 0)
        return;
    int t = DoubleToInt(secondsLeft);
    int minutes = t / 60;
    int seconds = t - 60 * minutes;
    snprintf(out, (size_t)size, minutes < 10 ? " %d:" : "%d:", minutes);
    size_t used = strlen(out);
    snprintf(out + used, (size_t)size - used, seconds < 10 ? "0%d" : "%d", seconds);
}

void CLocationMap::Show()
{
    if (gApplicationMode != LOCATION_MAP) {
        TransitionToApplicationMode(0.0f, MAP_FADE_SECONDS, LOCATION_MAP);
        gGameCore.PlayMusic(gGameCore.levelMusic);
    }
    RebuildLocationButtons();
}

void CLocationMap::RebuildLocationButtons()
{
    CMenu &map = MapScreen();
    while (map.RemoveButton(MAP_LOCATION_BUTTON)) {
    }
    MenuButton tmpl;
    if (!map.GetButton(MAP_TEMPLATE_BUTTON, tmpl)) {
        WriteLogf(0, "CLocationMap::RebuildLocationButtons(): WARNING: no '%s' on the map screen",
                  MAP_TEMPLATE_BUTTON);
    } else {
        int count = LocationsInLevel();
        for (int i = 0; i < count; ++i) {
            MenuButton b = tmpl;
            LocationButtonName(b.name, sizeof b.name, i + 1);
            snprintf(b.action, sizeof b.action, "%s%d", MAP_LOCATION_ACTION, i + 1);
            CopyText(b.stretch, sizeof b.stretch, "no");
            b.xc = gGameCore.locations[i].iconXC;
            b.yc = gGameCore.locations[i].iconYC;
            b.hover = 0;
            b.checked = 0;
            b.visible = 1;
            // A full screen keeps the later locations drawn but without a button.
            if (!map.AddButton(b))
                break;
        }
    }

    const CGameCore &g = gGameCore;
    CMenu &pages = PageButtons();
    pages.SetButtonVisible("btnPrevious", g.currentLevel > 1 ? 1 : 0);
    bool atOpenPage = g.currentLevel >= g.lastOpenedLevel && g.locationCount != 0 && !g.editorEnabled;
    pages.SetButtonVisible("btnNext", atOpenPage || g.currentLevel >= g.levelCount ? 0 : 1);
}

void CLocationMap::Draw()
{
    fw::MemoryImage *map = gSpriteManager.GetTexture(MAP_IMAGE);
    int w = 0, h = 0;
    gSpriteManager.GetImageSize(map, w, h);
    // Top-left corner at the screen's: the centre lies half the image inside.
    DrawNatural(map, w / 800.0f / 2.0f, h / 600.0f / 2.0f, SPRITE_DRAW_SOURCE_SIZE);

    char text[MAP_TEXT_SIZE] = "";
    if (gDebugMode && fw::IsKeyDown(fw::VK_F3))
        snprintf(text, sizeof text, "Page %d of %d", gGameCore.currentLevel, gGameCore.levelCount);
    MapScreen().SetText("txtHeader", text);

    if (gGameCore.storyFile[0])
        gGameCore.storyMenu.Draw();

    int count = LocationsInLevel();
    for (int i = 0; i < count; ++i) {
        CLocationView &l = gGameCore.locations[i];
        l.CountFound();
        int remaining = RemainingCount(i);
        char number[MAP_TEXT_SIZE];
        snprintf(number, sizeof number, "%d", remaining);

        fw::MemoryImage *icon = gSpriteManager.GetTexture(l.iconName);
        DrawNatural(icon, l.iconXC, l.iconYC);
        gSpriteManager.GetImageSize(icon, w, h);
        float bx = l.iconXC + (w / 800.0f / 2.0f - BADGE_INSET);
        float by = l.iconYC + (-(h / 600.0f / 2.0f) + BADGE_INSET);
        const char *badge = BadgeImage(l.taskType);
        if (badge)
            DrawNatural(gSpriteManager.GetTexture(badge), bx, by);

        char button[MAP_TEXT_SIZE];
        LocationButtonName(button, sizeof button, i + 1);
        MapScreen().SetButtonVisible(button, 1);
        if (remaining == 0) {
            MapScreen().SetButtonVisible(button, 0);
            gFontManager.DrawText(l.iconXC, l.iconYC, 0.0f, -1, MAP_TEXT_FLAGS, "Complete");
            DrawNatural(gSpriteManager.GetTexture(MAP_STAR_IMAGE), bx, by);
        } else if (remaining > 0) {
            gFontManager.SelectFont(MAP_FONT_TIME);
            gFontManager.DrawText(bx, by - COUNT_RAISE, MAP_TEXT_HEIGHT, -1, MAP_TEXT_FLAGS, number);
        }
        gFontManager.SelectFont(MAP_FONT_NAME);
        gFontManager.DrawText(l.iconXC, l.iconYC + NAME_DROP, MAP_TEXT_HEIGHT, -1, MAP_TEXT_FLAGS,
                              l.name);
        gFontManager.SelectFont(MAP_FONT_INGAME);
    }

    MapScreen().Draw();
    PageButtons().Draw();
    DrawTime(true);
    DrawCluesRemaining(true);
    gEffectManager.Draw(EFFECT_LAYER_LOWER);
    gEffectManager.Draw(EFFECT_LAYER_UPPER);
}

void CLocationMap::DrawTime(bool onMap)
{
    if (!IsOpenPage())
        return;
    char time[MAP_TEXT_SIZE];
    FormatTime(gGameCore.timeRemaining, time, sizeof time);
    gFontManager.SelectFont(MAP_FONT_TIME);
    const CMenu &anchors = AnchorScreen(onMap);
    float x = anchors.GetTextX("txtTimeNum");
    float y = anchors.GetTextY("txtTimeNum");
    // Five characters at a fixed pitch, centred on the colon; a longer text is cut.
    for (int k = 0; k < 5 && time[k]; ++k) {
        char one[2] = {time[k], 0};
        gFontManager.DrawText(x + (k - 2) * TIME_PITCH, y, MAP_TEXT_HEIGHT, -1, MAP_TEXT_FLAGS, one);
    }
    gFontManager.SelectFont(MAP_FONT_INGAME);
}

void CLocationMap::DrawCluesRemaining(bool onMap)
{
    int sum = 0;
    if (IsOpenPage()) {
        int count = LocationsInLevel();
        for (int i = 0; i < count; ++i) {
            if (!gGameCore.locations[i].IsComplete())
                sum += RemainingCount(i);
        }
    }
    char text[MAP_TEXT_SIZE];
    snprintf(text, sizeof text, "%d", sum);
    const CMenu &anchors = AnchorScreen(onMap);
    gFontManager.SelectFont(MAP_FONT_TIME);
    // The font stays selected: the in-game one-type count is drawn in it next.
    gFontManager.DrawText(anchors.GetTextX("txtHiddenCluesRemaining"),
                          anchors.GetTextY("txtHiddenCluesRemaining"), 0.0f, -1, MAP_TEXT_FLAGS, text);
}

void CLocationMap::HandleInput(fw::MSG message)
{
    char action[MENU_NAME_SIZE];
    // The menu's result lives in the screen, which the steps below change.
    CopyText(action, sizeof action, MapScreen().HandleInput(message));

    if (strcmp(action, "procMenu") == 0) {
        gGameCore.StopMusic();
        gGameCore.PlayMusic("Music\\menu.ogg");
        gGameCore.SaveGame(SAVE_LEVEL_ONLY);
        TransitionToApplicationMode(0.0f, MAP_FADE_SECONDS, MENU);
    } else if (strncmp(action, MAP_LOCATION_ACTION, strlen(MAP_LOCATION_ACTION)) == 0) {
        int n = 0;
        if (sscanf(action + strlen(MAP_LOCATION_ACTION), "%d", &n) == 1 && n >= 1 &&
            n <= LocationsInLevel()) {
            gGameCore.currentLocation = n - 1;
            CLocationView &l = gGameCore.locations[n - 1];
            if (gGameCore.editorEnabled) {
                gGameCore.EditorReset();
                TransitionToApplicationMode(0.0f, MAP_FADE_SECONDS, GAME);
            } else if (!l.IsComplete() && IsOpenPage()) {
                TransitionToApplicationMode(0.0f, MAP_FADE_SECONDS, GAME);
                gGameCore.LoadSoundEnvironment();
                gOggManager.PlaySound(gOggManager.PlayEvent("enter_location"));
                gGameCore.falseClickCount = 0;
            }
        } else {
            WriteLogf(0, "CLocationMap::HandleInput(): WARNING: no location for '%s'", action);
        }
    }

    CopyText(action, sizeof action, PageButtons().HandleInput(message));
    if (strcmp(action, "procPrevious") == 0)
        PreviousPage();
    else if (strcmp(action, "procNext") == 0)
        NextPage();
}

void CLocationMap::PreviousPage()
{
    if (gGameCore.currentLevel <= 1)
        return;
    --gGameCore.currentLevel;
    gGameCore.SaveGame(SAVE_LEVEL_ONLY);
    gGameCore.StartLevel(1);
}

void CLocationMap::NextPage()
{
    if (gGameCore.currentLevel >= gGameCore.levelCount)
        return;
    int leavingCount = gGameCore.locationCount;
    gGameCore.NextLevel();
    gGameCore.SaveGame(SAVE_LEVEL_ONLY);
    if (gGameCore.currentLevel == gGameCore.lastOpenedLevel && leavingCount > 0 &&
        !gGameCore.editorEnabled) {
        // Without a stored game the open page still loads afresh: the page must
        // never show the previous level's locations as its own.
        if (gGameCore.LoadGame(SAVE_FULL))
            return;
    }
    gGameCore.StartLevel(1);
}

void CLocationMap::CheckLevelEnd()
{
    if (gGameCore.IsGameComplete())
        gGameCore.OnGameComplete();
    else if (gGameCore.IsLevelComplete())
        gGameCore.OnLevelComplete();
}
