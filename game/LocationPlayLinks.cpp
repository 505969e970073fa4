// Stand-ins for what the location's play and drawing call of the map, the saved
// game and the location editor, until those are built. Each body is the least
// that keeps play going; the real one replaces it.
#include "game/ApplicationMode.h"
#include "game/GameCore.h"

// Stand-in: the saved game is not written yet; a save changes nothing.
void CGameCore::SaveGame(int) {}

// Stand-in: the editor takes no input yet.
void CGameCore::EditorHandleInput(fw::MSG) {}

// Stand-in: fades to the map with the level music, without its location buttons.
void CLocationMap::Show()
{
    if (gApplicationMode == LOCATION_MAP)
        return;
    TransitionToApplicationMode(0.0f, 1.0f, LOCATION_MAP);
    gGameCore.PlayMusic(gGameCore.levelMusic);
}

// Stand-in: no time display yet.
void CLocationMap::DrawTime(bool) {}

// Stand-in: no clues display yet.
void CLocationMap::DrawCluesRemaining(bool) {}
