// Stand-in for the location editor's reset, which the map calls when a location
// is entered with the editor on. It stays only until the editor's own lands; this
// file goes then.
#include "game/GameCore.h"

void CGameCore::EditorReset()
{
    if (currentLocation >= 0 && currentLocation < MAX_LOCATIONS) {
        for (ObjectItem &o : locations[currentLocation].objects)
            o.notFound = 1;
    }
    editorClassIndex = 0;
    editorShapeShift = 0;
}
