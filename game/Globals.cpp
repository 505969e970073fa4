// The game's static objects, defined here in the order they are built: the game
// state first, then the effect, sprite, font and player managers. Objects of one
// file are built in the order they appear, so this file fixes the order. The
// sound manager has no constructor: it starts zero-filled and is set up later.
#include "engine/EffectManager.h"
#include "engine/FontManager.h"
#include "engine/OggManager.h"
#include "engine/PlayerManager.h"
#include "engine/SpriteManager.h"
#include "game/GameCore.h"

CGameCore gGameCore;
CEffectManager gEffectManager;
CSpriteManager gSpriteManager;
CFontManager gFontManager;
CPlayerManager gPlayerManager;
COggManager gOggManager;
