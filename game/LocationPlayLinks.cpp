// Stand-in for what the location's play calls of the location editor, until the
// editor is built. The body is the least that keeps play going; the real one replaces it.
#include "game/GameCore.h"

// Stand-in: the editor takes no input yet.
void CGameCore::EditorHandleInput(fw::MSG) {}
