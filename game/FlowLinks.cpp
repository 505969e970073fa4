// Minimal bodies of the location's play and drawing, and of the editor's reset,
// that the game flow and the map call. They stand in only until the location
// view's and the editor's own operations are in this tree; this file goes then.
#include "engine/EffectManager.h"
#include "engine/SpriteManager.h"
#include "game/GameCore.h"
#include "game/LocationView.h"

// Stand-in: the background only; the objects, the in-game screen and the find
// lists are the location view's own drawing.
void CLocationView::Draw()
{
    gSpriteManager.DrawSprite(gSpriteManager.GetTexture(bgImage), 0.5f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f,
                              1.0f, 1.0f, -1, SPRITE_DRAW_NORMAL | SPRITE_DRAW_SOURCE_SIZE, 0.0f);
}

void CLocationView::FollowMouse()
{
    if (gGameCore.editorEnabled)
        return;
    cursorObject.xc = mouseX;
    cursorObject.yc = mouseY;
}

void CLocationView::CountFound()
{
    int count = objectCount < 0 ? 0 : objectCount > MAX_LOCATION_OBJECTS ? MAX_LOCATION_OBJECTS : objectCount;
    foundCount = 0;
    for (int i = 0; i < count; ++i) {
        const ObjectItem &o = objects[i];
        if (o.active && o.inPlay && !o.notFound)
            ++foundCount;
    }
}

bool CLocationView::IsComplete()
{
    CountFound();
    return foundCount >= itemsToFind && gEffectManager.IsEmpty();
}

// Stand-in: marks the items found without the effects and sounds of a find.
void CLocationView::FindAll()
{
    int count = objectCount < 0 ? 0 : objectCount > MAX_LOCATION_OBJECTS ? MAX_LOCATION_OBJECTS : objectCount;
    for (int i = count - 1; i >= 0; --i) {
        ObjectItem &o = objects[i];
        if (o.notFound && o.active && o.inPlay)
            o.notFound = 0;
    }
}

void CGameCore::EditorReset()
{
    if (currentLocation >= 0 && currentLocation < MAX_LOCATIONS) {
        CLocationView &l = locations[currentLocation];
        for (ObjectItem &o : l.objects)
            o.notFound = 1;
    }
    editorClassIndex = 0;
    editorShapeShift = 0;
}
