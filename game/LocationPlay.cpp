// Play in a location: the input of the GAME mode, the hit test on image pixels,
// the rules of the five task kinds, finds with their effects, false clicks and
// the time penalty, hints, and the completion check.
#include "game/LocationView.h"

#include "engine/EffectManager.h"
#include "engine/Menu.h"
#include "engine/OggManager.h"
#include "engine/SpriteManager.h"
#include "game/ApplicationMode.h"
#include "game/GameCore.h"
#include "platform/Clock.h"

#include <cstring>

namespace {

const char kSparkImage[] = "Graphics\\particle-spark.jpg";
const char kRaysImage[] = "Graphics\\particle-rays.png";

// A pair pick's rings: they last until the next click cuts them to PICK_RING_END.
constexpr float PICK_RING_DURATION = 300.0f;
constexpr float PICK_RING_END = 0.35f;

// Game seconds: the millisecond clock times 0.001.
float Now()
{
    return (float)(fw::TimeGetTime() * 0.001);
}

// Plays a sound event of sound.ini; an unknown one plays nothing.
void PlaySoundEvent(const char *name)
{
    gOggManager.PlaySound(gOggManager.PlayEvent(name));
}

// The texture of a name; null for an empty name, so nothing is looked up for it.
fw::MemoryImage *Texture(const char *name)
{
    return (name && name[0]) ? gSpriteManager.GetTexture(name) : nullptr;
}

// A text shown in the middle of the scene for 2.5 s (a language key).
void ShowMessage(const char *key)
{
    gEffectManager.AddFadeEffect(EFFECT_LAYER_LOWER, 0.0f, 0.5f, 1.5f, 0.5f, 0.45f, 0.5f, key, 0,
                                 nullptr);
}

} // namespace

void CLocationView::HandleInput(fw::MSG message)
{
    if (message.message == fw::WM_MOUSEMOVE || message.message == fw::WM_LBUTTONDOWN) {
        ScreenRect screen = gSpriteManager.GetScreenRect();
        mouseX = (float)message.pt.x / (float)screen.logicalWidth;
        mouseY = (float)message.pt.y / (float)screen.logicalHeight;
    }
    if (gGameCore.editorEnabled) {
        gGameCore.EditorHandleInput(message);
        return;
    }

    const char *action = gGameCore.menus[MENU_INGAME].HandleInput(message);
    if (strcmp(action, "procMenu") == 0) {
        gGameCore.SaveGame(SAVE_FULL);
        SetApplicationMode(GAME_PAUSE);
    } else if (strcmp(action, "procHint") == 0) {
        int current = gGameCore.currentLocation;
        if (current >= 0 && current < MAX_LOCATIONS)
            gGameCore.locations[current].ShowHint();
    } else if (strcmp(action, "procMap") == 0) {
        // Rings of a pair pick last until the next click, which the map never sends here.
        if (strcmp(taskType, TASK_FIND_A_PAIR) == 0) {
            gEffectManager.LimitTypeDuration(EFFECT_SPARK_RING, PICK_RING_END);
            pairFirstPick = -1;
        }
        EndEffectsOfLocationLeft();
        gGameCore.SaveGame(SAVE_FULL);
        gGameCore.locationMap.Show();
        PlaySoundEvent("exit_location");
    }

    // Every mouse button arrives as a left press: only the left one is a scene click.
    if (message.message == fw::WM_LBUTTONDOWN && fw::IsLeftButtonDown())
        OnClick();
}

void CLocationView::OnClick()
{
    KeepTexturesCurrent();
    if (mouseX > 1.0f - SIDE_PANEL_WIDTH)
        return;
    const bool pairs = strcmp(taskType, TASK_FIND_A_PAIR) == 0;
    if (pairs)
        gEffectManager.LimitTypeDuration(EFFECT_SPARK_RING, PICK_RING_END);

    int count = ObjectsInUse();
    int hit = -1;
    for (int k = count - 1; k >= 0 && hit < 0; --k)
        if (objects[k].notFound == 1 && MouseOverShapePixelTest(objects[k]))
            hit = k;
    if (hit < 0 || !objects[hit].active || !objects[hit].inPlay ||
        !IsAmongShownIcons(objects[hit])) {
        OnFalseClick();
        return;
    }
    ObjectItem &o = objects[hit];

    if (pairs) {
        int pick = pairFirstPick;
        bool match = pick >= 0 && pick < count && pick != hit && objects[pick].notFound == 1 &&
                     objects[pick].class_index == o.class_index;
        if (match) {
            OnItemFound(hit);
            OnItemFound(pick);
            pairFirstPick = -1;
        } else {
            pairFirstPick = hit;
            fw::MemoryImage *spark = Texture(kSparkImage);
            for (int r = 0; r < 2; ++r)
                gEffectManager.AddSparkRing(EFFECT_LAYER_LOWER, 0.0f, PICK_RING_DURATION, o.xc,
                                            o.yc, 0.03f, 0.025f, spark);
        }
        gGameCore.falseClickCount = 0;
        return;
    }

    if (strcmp(taskType, TASK_FIND_CARD_IN_LAY) == 0) {
        // The next card is the first of the order still to find, so a card the
        // level left out, or one already found in a restored game, is skipped.
        nextCard = FirstCardToFind();
        const ShapeClass *cls = ClassOf(o);
        if (nextCard < HEART_CARD_COUNT && cls &&
            strcmp(cls->name, gHeartCardNames[nextCard]) == 0) {
            OnItemFound(hit);
            gGameCore.falseClickCount = 0;
            nextCard = FirstCardToFind();
        } else {
            ShowMessage("Wrong card");
            OnFalseClick();
        }
        return;
    }

    OnItemFound(hit);
    gGameCore.falseClickCount = 0;
}

bool CLocationView::MouseOverShapePixelTest(ObjectItem item) const
{
    if (!item.sceneImage)
        return false;
    int w = 0, h = 0;
    gSpriteManager.GetImageSize(item.sceneImage, w, h);
    ScreenRect screen = gSpriteManager.GetScreenRect();
    int px = (int)((float)screen.logicalWidth * (mouseX - item.xc) + (float)(w / 2));
    int py = (int)((float)screen.logicalHeight * (mouseY - item.yc) + (float)(h / 2));
    if (px < 0 || px > w - 1 || py < 0 || py > h - 1)
        return false;
    return (gSpriteManager.GetPixel(item.sceneImage, px, py) >> 24) > HIT_ALPHA_MIN;
}

int CLocationView::ToFindEntryOf(int index) const
{
    if (index < 0 || index >= ObjectsInUse() || !objects[index].active || !objects[index].inPlay)
        return -1;
    // The list holds the objects active and in play, in object order.
    int entry = 0;
    for (int k = 0; k < index; ++k)
        entry += (objects[k].active && objects[k].inPlay) ? 1 : 0;
    return entry < ToFindInUse() ? entry : -1;
}

void CLocationView::OnItemFound(int index)
{
    int count = ObjectsInUse();
    if (index < 0 || index >= count)
        return;
    ObjectItem &o = objects[index];
    o.notFound = 0;
    if (gApplicationMode != GAME)
        return;

    const CMenu &menu = gGameCore.menus[MENU_INGAME];
    float targetX = menu.GetTextX("txtFindListTopPos");
    float targetY = menu.GetTextY("txtFindListTopPos");
    const ShapeClass *cls = ClassOf(o);
    const bool icons = strcmp(taskType, TASK_FIND_BY_ICON) == 0;
    const bool cards = strcmp(taskType, TASK_FIND_CARD_IN_LAY) == 0;
    if (icons) {
        // Only this object's own icon leaves the list: another object of its class
        // must keep its icon shown, or it could never be found.
        int entry = ToFindEntryOf(index);
        if (entry >= 0) {
            gEffectManager.AddDelayedSetInt(2.0f, 0, &toFind[entry].notFound);
            targetY = toFind[entry].yc;
        }
    } else if (cls && (taskType[0] == 0 || cards)) {
        const char *key = cards ? cls->name : cls->text;
        int entries = ToFindInUse();
        for (int i = 0; i < entries; ++i) {
            const ShapeClass *entryClass = ClassOf(toFind[i]);
            if (!entryClass || strcmp(cards ? entryClass->name : entryClass->text, key) != 0)
                continue;
            gEffectManager.AddDelayedSetInt(2.0f, 0, &toFind[i].notFound);
            targetY = toFind[i].yc;
        }
    }

    fw::MemoryImage *image = Texture(gGameCore.GetShapeImage(o));
    gEffectManager.AddPulseEffect(EFFECT_LAYER_LOWER, 0.0f, 1.25f, o.xc, o.yc, 1.0f, 0.75f, 2.0f,
                                  image);
    gEffectManager.AddMoveEffect(EFFECT_LAYER_UPPER, 1.25f, 0.5f, 0.0f, 0.0f, o.xc, o.yc, targetX,
                                 targetY, 1.0f, 0.2f, image, 1);
    gEffectManager.AddSparkBurst(EFFECT_LAYER_UPPER, 0.0f, 2.25f, o.xc, o.yc, 0.025f, 0.04f,
                                 Texture(kSparkImage), 0xFFFF88FFu);
    PlaySoundEvent("find_item");
}

void CLocationView::OnFalseClick()
{
    PlaySoundEvent("false_click");
    ++gGameCore.falseClickCount;
    CheckTimePenalty();
}

void CLocationView::CheckTimePenalty()
{
    if (gGameCore.falseClickCount < FALSE_CLICKS_PER_PENALTY)
        return;
    gGameCore.falseClickCount = 0;
    ShowMessage("Time penalty!");
    PlaySoundEvent("time_penalty");
    float penalty = TIME_PENALTY;
    if (gGameCore.timeRemaining < TIME_PENALTY)
        penalty = gGameCore.timeRemaining - 2.0f;
    gGameCore.levelTimer.Reset(gGameCore.levelTime - gGameCore.timeRemaining + penalty);
    // The level timer runs only while a location is played; entering GAME starts it again.
    if (gApplicationMode == GAME)
        gGameCore.levelTimer.Start();
}

void CLocationView::CountFound()
{
    int count = ObjectsInUse();
    foundCount = 0;
    for (int k = 0; k < count; ++k)
        foundCount += (objects[k].active && objects[k].inPlay && objects[k].notFound == 0) ? 1 : 0;
}

bool CLocationView::IsComplete()
{
    CountFound();
    return foundCount >= itemsToFind && gEffectManager.IsEmpty();
}

void CLocationView::FindAll()
{
    int count = ObjectsInUse();
    for (int k = count - 1; k >= 0; --k)
        if (objects[k].notFound == 1 && objects[k].active && objects[k].inPlay)
            OnItemFound(k);
    // Nothing is left to pick or to turn up next.
    if (strcmp(taskType, TASK_FIND_A_PAIR) == 0 && pairFirstPick >= 0) {
        gEffectManager.LimitTypeDuration(EFFECT_SPARK_RING, PICK_RING_END);
        pairFirstPick = -1;
    }
    if (strcmp(taskType, TASK_FIND_CARD_IN_LAY) == 0)
        nextCard = FirstCardToFind();
}

int CLocationView::FirstCardToFind() const
{
    int count = ObjectsInUse();
    int first = HEART_CARD_COUNT;
    for (int k = 0; k < count; ++k) {
        const ObjectItem &o = objects[k];
        const ShapeClass *cls = ClassOf(o);
        if (!o.active || !o.inPlay || o.notFound != 1 || !cls)
            continue;
        int c = HeartCardPosition(cls->name);
        if (c >= 0 && c < first)
            first = c;
    }
    return first;
}

void CLocationView::ShowHint()
{
    CountFound();
    float now = Now();
    if (itemsToFind - foundCount <= 0 || now - gLastHintTime < HINT_SPACING ||
        gGameCore.hintsLeft <= 0)
        return;

    const bool icons = strcmp(taskType, TASK_FIND_BY_ICON) == 0;
    const bool cards = strcmp(taskType, TASK_FIND_CARD_IN_LAY) == 0;
    const bool pairs = strcmp(taskType, TASK_FIND_A_PAIR) == 0;
    if (cards)
        nextCard = FirstCardToFind();
    int count = ObjectsInUse();
    int chosen = -1, partner = -1;
    for (int k = 0; k < count && chosen < 0; ++k) {
        const ObjectItem &o = objects[k];
        if (!o.active || !o.inPlay || o.notFound != 1)
            continue;
        if (icons && !IsAmongShownIcons(o))
            continue;
        if (cards) {
            const ShapeClass *cls = ClassOf(o);
            if (!cls || nextCard >= HEART_CARD_COUNT ||
                strcmp(cls->name, gHeartCardNames[nextCard]) != 0)
                continue;
        }
        if (pairs) {
            // The partner must be one the player can still click: a decoy or a
            // found object of the same class would point at a miss. An object of
            // an unknown class has none.
            for (int m = k + 1; ClassOf(o) && m < count && partner < 0; ++m) {
                const ObjectItem &p = objects[m];
                if (p.class_index == o.class_index && p.active && p.inPlay && p.notFound == 1)
                    partner = m;
            }
            if (partner < 0)
                continue;
        }
        chosen = k;
    }
    // A hint that would show nothing is not spent.
    if (chosen < 0)
        return;
    if (partner >= 0)
        HighlightObject(partner, HINT_DURATION);
    HighlightObject(chosen, HINT_DURATION);
    PlaySoundEvent("hint");
    gLastHintTime = now;
    --gGameCore.hintsLeft;
}

void CLocationView::HighlightObject(int index, float duration)
{
    int count = ObjectsInUse();
    if (index < 0 || index >= count)
        return;
    ObjectItem &o = objects[index];
    gEffectManager.AddRaysEffect(EFFECT_LAYER_LOWER, 0.0f, duration * 0.65f, o.xc, o.yc,
                                 OBJECT_WIDTH, OBJECT_HEIGHT, 0.07f, Texture(kRaysImage));
    fw::MemoryImage *image = Texture(gGameCore.GetShapeImage(o));
    for (int g = 0; g < 2; ++g)
        gEffectManager.AddFollowGlow(EFFECT_LAYER_LOWER, 0.0f, duration, &o.xc, &o.yc, image);
}
