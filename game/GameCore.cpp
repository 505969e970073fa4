/*
 * Defines the game-wide globals and maps each menu screen to its file; the GameApp constructor
 * uses that map to load the screens into gGameCore.menus.
 */
#include "game/GameCore.h"

GameApp *gGameApp = nullptr;
int gDebugMode = 0;
int gShowFPS = 0;
int gInputLocked = 0;
float gLastHintTime = 0.0f;

const char *MenuScreenFile(int screen)
{
    // Ordered by MenuScreen value, not by loading order: 3 is MENU_GAME_OVER and gives
    // "menu-game-over.xml". A new screen needs its name at the same position here.
    static const char *const kFiles[MENU_COUNT] = {
        "menu-main.xml",          "menu-location-complete.xml",     "menu-level-complete.xml",
        "menu-game-over.xml",     "menu-highscores.xml",            "menu-ingame.xml",
        "menu-pause.xml",         "menu-options.xml",               "menu-map.xml",
        "menu-map-pagebuttons.xml", "menu-clear-confirmation.xml", "menu-continue-confirmation.xml",
        "menu-game-complete.xml", "menu-instructions.xml",          "menu-instructions2.xml",
        "menu-instructions3.xml", "menu-intro.xml",                 "menu-credits.xml",
        "menu-select-player.xml", "menu-edit-player.xml",           "menu-logo.xml",
        "menu-movie1.xml",
    };
    return screen >= 0 && screen < MENU_COUNT ? kFiles[screen] : "";
}

// Members are initialised in the order the class declares them, whatever the order here.
// objectAlpha and fadeLevel start at 1, so nothing begins faded.
CGameCore::CGameCore()
    : timeRemaining(0.0f), levelTime(0.0f), objectAlpha(1.0f), shapeClasses(), shapeClassCount(0),
      currentLevel(0), lastOpenedLevel(0), levelCount(0), menus(), storyFile(), storyMenu(), levelMusic(), scores(),
      editorEnabled(0), fadeLevel(1.0f), lowTimeCounter(0), falseClickCount(0),
      optionsFromPause(0), locations(), locationCount(0), currentLocation(0),
      completedLocationCount(0), editorClassIndex(0), editorShapeShift(0), hintsLeft(0),
      totalTime(0), levelTimer(), introLogosDone(0), loadingDone(0), ambientSounds()
{
}

CGameCore::~CGameCore() {}
