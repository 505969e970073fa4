#include "game/GameCore.h"

CGameCore gGameCore;

GameApp *gGameApp = nullptr;
int gDebugMode = 0;
int gShowFPS = 0;
int gInputLocked = 0;
float gLastHintTime = 0.0f;

CGameCore::CGameCore()
    : timeRemaining(0.0f), levelTime(0.0f), objectAlpha(1.0f), shapeClasses(), shapeClassCount(0),
      currentLevel(0), lastOpenedLevel(0), levelCount(0), storyFile(), levelMusic(),
      editorEnabled(0), fadeLevel(1.0f), lowTimeCounter(0), falseClickCount(0),
      optionsFromPause(0), locations(), locationCount(0), currentLocation(0),
      completedLocationCount(0), editorClassIndex(0), editorShapeShift(0), hintsLeft(0),
      totalTime(0), levelTimer(), introLogosDone(0), loadingDone(0)
{
}

CGameCore::~CGameCore() {}
