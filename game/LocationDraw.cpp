// Drawing of the location in play: background, hidden objects, the in-game menu,
// the find list of the task kind, the effects in two layers and the editor's
// cursor and help. Also which icons the icon task shows.
#include "game/LocationView.h"

#include "engine/EffectManager.h"
#include "engine/FontManager.h"
#include "engine/Menu.h"
#include "engine/Settings.h"
#include "engine/SpriteManager.h"
#include "game/GameCore.h"

#include <cstdio>
#include <cstring>

namespace {

const char kFontTime[] = "Fonts\\fonttime.png";
const char kFontInGame[] = "Fonts\\fontingame.png";
const char kFontInGameSmall[] = "Fonts\\fontingamesmall.png";

// Task text: widest line and the step between lines, screen fractions.
constexpr float TASK_TEXT_WIDTH = 0.08f;
constexpr float TASK_TEXT_STEP = 0.02f;

// Editor title and help lines: place, line height and step, screen fractions.
constexpr float EDITOR_TEXT_X = 0.05f;
constexpr float EDITOR_TEXT_Y = 0.86f;
constexpr float EDITOR_TEXT_SIZE = 0.03f;
constexpr float EDITOR_HELP_STEP = 0.03f;
const char *const kEditorHelp[] = {
    "Insert active - LButton, Insert passive - Space",
    "Remove - RButton, Select object - Wheel",
    "Change location - PgUp,PgDn, Save - F2",
    "Switch shape shift - TAB",
};

constexpr int NATURAL = SPRITE_DRAW_NORMAL | SPRITE_DRAW_SOURCE_SIZE;

// The image at its natural size centred at (x, y), screen fractions.
void DrawNatural(fw::MemoryImage *image, float x, float y, int colour, int flags)
{
    gSpriteManager.DrawSprite(image, x, y, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, colour, flags, 0.0f);
}

// The texture of a name; null for an empty name, so nothing is looked up for it.
fw::MemoryImage *Texture(const char *name)
{
    return (name && name[0]) ? gSpriteManager.GetTexture(name) : nullptr;
}

// An alpha factor as the colour's alpha byte: 255 x factor + 1, where 256 wraps to 0 (opaque).
int WhiteWithAlpha(float factor)
{
    uint32_t alpha = ((uint32_t)(255.0f * factor) + 1u) & 0xFFu;
    return (int)((alpha << 24) | 0x00FFFFFFu);
}

const CMenu &InGameMenu()
{
    return gGameCore.menus[MENU_INGAME];
}

} // namespace

int HeartCardPosition(const char *name)
{
    if (!name)
        return -1;
    for (int c = 0; c < HEART_CARD_COUNT; ++c)
        if (strcmp(gHeartCardNames[c], name) == 0)
            return c;
    return -1;
}

int CLocationView::ObjectsInUse() const
{
    return objectCount < 0                      ? 0
           : objectCount < MAX_LOCATION_OBJECTS ? objectCount
                                                : MAX_LOCATION_OBJECTS;
}

int CLocationView::ToFindInUse() const
{
    return toFindCount < 0 ? 0 : toFindCount < MAX_TO_FIND ? toFindCount : MAX_TO_FIND;
}

const ShapeClass *CLocationView::ClassOf(const ObjectItem &item)
{
    int count = gGameCore.shapeClassCount < MAX_SHAPE_CLASSES ? gGameCore.shapeClassCount
                                                              : MAX_SHAPE_CLASSES;
    if (item.class_index < 0 || item.class_index >= count)
        return nullptr;
    return &gGameCore.shapeClasses[item.class_index];
}

int CLocationView::ShownIcons(int shown[ICON_LIST_SHOWN]) const
{
    int k = 0;
    int count = ToFindInUse();
    // An entry of an unknown class has no icon: it takes no place in the list.
    for (int i = 0; i < count && k < ICON_LIST_SHOWN; ++i)
        if (toFind[i].notFound == 1 && ClassOf(toFind[i]))
            shown[k++] = i;
    return k;
}

bool CLocationView::IsAmongShownIcons(ObjectItem item) const
{
    if (strcmp(taskType, TASK_FIND_BY_ICON) != 0)
        return true;
    const ShapeClass *cls = ClassOf(item);
    if (!cls)
        return false;
    int shown[ICON_LIST_SHOWN];
    int n = ShownIcons(shown);
    for (int k = 0; k < n; ++k)
        if (strcmp(ClassOf(toFind[shown[k]])->name, cls->name) == 0)
            return true;
    return false;
}

void CLocationView::FollowMouse()
{
    if (gGameCore.editorEnabled)
        return;
    cursorObject.xc = mouseX;
    cursorObject.yc = mouseY;
}

void CLocationView::Draw()
{
    KeepTexturesCurrent();
    ScreenRect screen = gSpriteManager.GetScreenRect();
    fw::MemoryImage *background = Texture(bgImage);
    if (background) {
        int w = 0, h = 0;
        gSpriteManager.GetImageSize(background, w, h);
        // Top-left corner at the screen's: the centre is half the image's size.
        float cx = (float)w / (float)screen.logicalWidth / 2.0f;
        float cy = (float)h / (float)screen.logicalHeight / 2.0f;
        DrawNatural(background, cx, cy, -1, SPRITE_DRAW_SOURCE_SIZE);
    }

    DrawObjects();
    gEffectManager.Draw(EFFECT_LAYER_LOWER);
    gGameCore.menus[MENU_INGAME].Draw();

    gFontManager.SelectFont(kFontTime);
    char hints[16];
    snprintf(hints, sizeof hints, "%d", gGameCore.hintsLeft);
    gFontManager.DrawText(InGameMenu().GetTextX("txtHintNum"), InGameMenu().GetTextY("txtHintNum"),
                          0.0f, -1, TEXT_ALIGN_CENTER | TEXT_NATURAL_SIZE, hints);

    gFontManager.SelectFont(kFontInGame);
    DrawFindList();

    bool editor = gGameCore.editorEnabled != 0;
    if (cursorObject.notFound == 1 && (!editor || !fw::IsKeyDown(fw::VK_SHIFT)))
        DrawNatural(Texture(gGameCore.GetShapeImage(cursorObject)), cursorObject.xc,
                    cursorObject.yc, -1, NATURAL);

    gEffectManager.Draw(EFFECT_LAYER_UPPER);

    if (!editor)
        return;
    char title[LOCATION_FIELD_SIZE + 96];
    snprintf(title, sizeof title, "Location Editor: '%s' (%d of %d); F1 - Help", name,
             gGameCore.currentLocation + 1, gGameCore.locationCount);
    gFontManager.DrawText(EDITOR_TEXT_X, EDITOR_TEXT_Y, EDITOR_TEXT_SIZE, -1, TEXT_NATURAL_SIZE,
                          title);
    if (!fw::IsKeyDown(fw::VK_F1))
        return;
    for (int i = 0; i < (int)(sizeof kEditorHelp / sizeof kEditorHelp[0]); ++i)
        gFontManager.DrawText(EDITOR_TEXT_X, EDITOR_TEXT_Y + EDITOR_HELP_STEP * (float)(i + 1),
                              EDITOR_TEXT_SIZE, -1, TEXT_NATURAL_SIZE, kEditorHelp[i]);
}

void CLocationView::DrawObjects()
{
    int colour = WhiteWithAlpha(gGameCore.objectAlpha);
    float screenHeight = (float)gSpriteManager.GetScreenRect().logicalHeight;
    int count = ObjectsInUse();
    for (int k = 0; k < count; ++k) {
        const ObjectItem &o = objects[k];
        if (o.notFound != 1 || !o.sceneImage)
            continue;
        int w = 0, h = 0;
        gSpriteManager.GetImageSize(o.sceneImage, w, h);
        float y = o.yc;
        // An image that reaches above the screen's top edge is drawn one pixel higher.
        if ((int)(screenHeight * o.yc - (float)(h / 2)) < 0)
            y -= 1.0f / screenHeight;
        DrawNatural(o.sceneImage, o.xc, y, colour, NATURAL);
    }
}

void CLocationView::DrawFindList()
{
    const CMenu &menu = InGameMenu();
    gFontManager.SelectFont(kFontInGameSmall);
    gFontManager.DrawTextWrapped(menu.GetTextX("txtTaskText"), menu.GetTextY("txtTaskText"), 0.0f,
                                 -1, TEXT_ALIGN_CENTER | TEXT_NATURAL_SIZE, taskText,
                                 TASK_TEXT_WIDTH, TASK_TEXT_STEP);

    gFontManager.SelectFont(kFontInGame);
    float listX = menu.GetTextX("txtFindListTopPos");
    float listTop = menu.GetTextY("txtFindListTopPos");
    int count = ToFindInUse();

    if (taskType[0] == 0) {
        int k = 0;
        for (int i = 0; i < count && k < TEXT_LIST_SHOWN; ++i) {
            ObjectItem &entry = toFind[i];
            const ShapeClass *cls = ClassOf(entry);
            // An entry of an unknown class has no text: it takes no place in the list.
            if (entry.notFound != 1 || !cls)
                continue;
            const char *shown = cls->text[0] ? GetLanguageText(cls->text) : "";
            size_t length = strlen(shown[0] ? shown : cls->text);
            if (length >= 1 && length <= (size_t)LIST_TEXT_LARGE_MAX)
                gFontManager.SelectFont(kFontInGame);
            else
                gFontManager.SelectFont(kFontInGameSmall);
            entry.yc = listTop + (float)k * TEXT_LIST_STEP;
            gFontManager.DrawText(listX, entry.yc, 0.0f, -1, TEXT_ALIGN_CENTER | TEXT_NATURAL_SIZE,
                                  cls->text);
            gFontManager.SelectFont(kFontInGame);
            ++k;
        }
    } else if (strcmp(taskType, TASK_FIND_BY_ICON) == 0) {
        int shown[ICON_LIST_SHOWN];
        int n = ShownIcons(shown);
        for (int k = 0; k < n; ++k) {
            ObjectItem &entry = toFind[shown[k]];
            entry.yc = listTop + (float)k * ICON_LIST_STEP;
            DrawNatural(entry.iconImage, listX, entry.yc, -1, NATURAL);
        }
    } else if (strcmp(taskType, TASK_FIND_CARD_IN_LAY) == 0) {
        for (int c = 0; c < HEART_CARD_COUNT; ++c) {
            for (int i = 0; i < count; ++i) {
                ObjectItem &entry = toFind[i];
                const ShapeClass *cls = ClassOf(entry);
                if (!cls || strcmp(cls->name, gHeartCardNames[c]) != 0)
                    continue;
                entry.yc = listTop + CARD_LIST_OFFSET + (float)c * CARD_LIST_STEP;
                if (entry.notFound == 0)
                    DrawNatural(entry.iconImage, listX, entry.yc, -1, NATURAL);
            }
        }
    }

    gGameCore.locationMap.DrawCluesRemaining(false);
    if (strcmp(taskType, TASK_FIND_ONE_TYPE) == 0) {
        char left[16];
        snprintf(left, sizeof left, "%d", itemsToFind - foundCount);
        // The clues display leaves this font selected; chosen here again so the count never depends
        // on it.
        gFontManager.SelectFont(kFontTime);
        gFontManager.DrawText(listX, listTop, 0.0f, -1, TEXT_ALIGN_CENTER | TEXT_NATURAL_SIZE,
                              left);
    }
    gGameCore.locationMap.DrawTime(false);
}
