// The cycle of a game in CGameCore: a new game, the start of a level, the
// per-frame watch over the level in play, the ends of a location, a level and
// the game, the debug shortcuts and the two drawing helpers of the board.
#include "game/GameCore.h"

#include "engine/EffectManager.h"
#include "engine/FontManager.h"
#include "engine/Log.h"
#include "engine/OggManager.h"
#include "engine/PlayerManager.h"
#include "engine/Settings.h"
#include "engine/SpriteManager.h"
#include "game/ApplicationMode.h"
#include "platform/Input.h"

#include <climits>
#include <cstdint>

namespace {

// The last seconds of a level, each announced by the low-time sound.
constexpr int LOW_TIME_SECONDS = 10;

// The main menu's background and the button that shows the current player.
constexpr const char *MENU_BACKGROUND = "Graphics\\back_menu.jpg";
constexpr const char *CHANGE_PLAYER_BUTTON = "btnChangePlayer";

void PlayEventSound(const char *event) { gOggManager.PlaySound(gOggManager.PlayEvent(event)); }

// Locations of the level in play, never beyond the table.
int LevelLocations()
{
    int n = gGameCore.locationCount;
    return n < 0 ? 0 : n > MAX_LOCATIONS ? MAX_LOCATIONS : n;
}

} // namespace

void CGameCore::BeginGame()
{
    totalTime = 0;
    currentLevel = 1;
    lastOpenedLevel = 1;
    StartLevel(1);
}

void CGameCore::StartLevel(int showMap)
{
    WriteLogf(0, "StartLevel(Level=%d)", currentLevel);
    // Nothing of an earlier attempt may act on this one: its delayed writes would
    // land in the reloaded records, its rings would keep a location from ending,
    // and its last hint would hold back the first hint of this attempt.
    EndEffectsOfPlay();
    gLastHintTime = 0.0f;
    lowTimeCounter = 0;
    LoadLevel();
    levelTimer.Reset(0.0f);
    hintsLeft = HINTS_PER_LEVEL;
    if (showMap)
        locationMap.Show();
}

void CGameCore::UpdateGame()
{
    bool inLevel = currentLocation >= 0 && currentLocation < locationCount;
    if (inLevel)
        locations[currentLocation].FollowMouse();
    if (IsTimeUp())
        OnLevelFailed();
    // A time-up in this frame has ended play: the location does not complete over it.
    if (inLevel && gApplicationMode == GAME && locations[currentLocation].IsComplete()) {
        SaveGame(SAVE_FULL);
        SetApplicationMode(LOCATION_COMPLETE);
        PlayEventSound("location_complete");
    }
    // timeRemaining is the previous frame's: the board renews it after this update.
    if (timeRemaining < (float)(LOW_TIME_SECONDS - lowTimeCounter)) {
        PlayEventSound("low_time");
        lowTimeCounter = LOW_TIME_SECONDS - DoubleToInt(timeRemaining);
    }
}

int CGameCore::IsTimeUp()
{
    if (gDebugMode && fw::IsKeyDown(fw::VK_F8))
        timeRemaining = 0.0f;
    return timeRemaining <= 0.0f ? 1 : 0;
}

void CGameCore::OnLevelFailed()
{
    // The level music goes silent but keeps playing, for the replay.
    gOggManager.SetMusicVolume(0.0f);
    PlayEventSound("level_failed");
    SaveGame(SAVE_FULL);
    // The time-up screen wins over a transition under way (the fade to the map).
    CancelPendingModeChanges();
    SetApplicationMode(GAME_OVER);
}

void CGameCore::CountCompletedLocations()
{
    int count = LevelLocations();
    completedLocationCount = 0;
    for (int i = 0; i < count; ++i) {
        if (locations[i].IsComplete())
            ++completedLocationCount;
    }
}

int CGameCore::IsLevelComplete()
{
    CountCompletedLocations();
    return completedLocationCount == locationCount && currentLevel == lastOpenedLevel &&
                   locationCount > 0
               ? 1
               : 0;
}

int CGameCore::IsGameComplete() { return IsLevelComplete() && currentLevel >= levelCount ? 1 : 0; }

void CGameCore::OnLevelComplete()
{
    StopMusic();
    PlayEventSound("level_complete");
    // A total from a saved game may stand near the top of the int range.
    int64_t total = (int64_t)totalTime + DoubleToInt(levelTimer.GetTime());
    totalTime = total > INT_MAX ? INT_MAX : total < INT_MIN ? INT_MIN : (int)total;
    NextLevel();
    SetApplicationMode(LEVEL_COMPLETE);
}

void CGameCore::OnGameComplete()
{
    // One past the last level: the finished last level never counts as complete again.
    lastOpenedLevel = currentLevel + 1;
    gOggManager.SetMusicVolume(0.0f);
    SaveGame(SAVE_FULL);
    SetApplicationMode(GAME_COMPLETE);
}

void CGameCore::NextLevel()
{
    ++currentLevel;
    if (currentLevel > lastOpenedLevel)
        lastOpenedLevel = currentLevel;
}

void CGameCore::FindAllInLevel()
{
    int count = LevelLocations();
    for (int i = 0; i < count; ++i)
        locations[i].FindAll();
}

void CGameCore::JumpToLastLevel()
{
    FindAllInLevel();
    currentLevel = levelCount;
}

void CGameCore::DrawCurrentLocation()
{
    if (currentLocation >= 0 && currentLocation < MAX_LOCATIONS)
        locations[currentLocation].Draw();
}

void CGameCore::DrawMainMenu()
{
    gSpriteManager.DrawSprite(gSpriteManager.GetTexture(MENU_BACKGROUND), 0.5f, 0.5f, 0.0f, 0.0f,
                              0.0f, 0.0f, 1.0f, 1.0f, -1, SPRITE_DRAW_SOURCE_SIZE, 0.0f);
    CMenu &menu = menus[MENU_MAIN];
    MenuButton button;
    if (menu.GetButton(CHANGE_PLAYER_BUTTON, button)) {
        CopyText(button.text, sizeof button.text, gPlayerManager.GetCurrentPlayerName().c_str());
        menu.SetButton(CHANGE_PLAYER_BUTTON, button);
    }
    gFontManager.SelectFont(MAP_FONT_INGAME);
    menu.Draw();
    gEffectManager.Draw(EFFECT_LAYER_ALL);
}
