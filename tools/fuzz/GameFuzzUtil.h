// Shared by the harnesses of the game's content files: the game core cleared
// for every input, the sample content of data/ copied beside it once.
#pragma once
#include "FuzzUtil.h"

#include "game/ApplicationMode.h"
#include "game/GameCore.h"

#ifndef QUORVEL_DATA_DIR
#error "build with -DQUORVEL_DATA_DIR=..."
#endif

namespace fuzz {

// Copies data/Levels/name into Levels/ of the scratch folder.
inline void CopyLevelsFile(const char *name)
{
    std::string text;
    fw::ReadWholeFile((std::string(QUORVEL_DATA_DIR) + "/Levels/" + name).c_str(), text);
    WriteFile((std::string("Levels/") + name).c_str(), text);
}

// Puts every image that data/Levels/objects.xml names into the texture table
// as a small opaque square, so the content's items have images.
inline void RegisterClassImages()
{
    for (int i = 0; i < gGameCore.shapeClassCount; ++i) {
        const ShapeClass &c = gGameCore.shapeClasses[i];
        if (c.image[0] && !gSpriteManager.GetTexture(c.image))
            RegisterImage(c.image, 8, 8, 0xFF336699);
        if (c.icon[0] && !gSpriteManager.GetTexture(c.icon))
            RegisterImage(c.icon, 4, 4, 0xFF336699);
    }
}

inline void ClearGameCore()
{
    memset(gGameCore.shapeClasses, 0, sizeof gGameCore.shapeClasses);
    gGameCore.shapeClassCount = 0;
    gGameCore.levelTime = 0.0f;
    gGameCore.timeRemaining = 0.0f;
    gGameCore.currentLevel = 1;
    gGameCore.lastOpenedLevel = 1;
    gGameCore.locationCount = 0;
    gGameCore.currentLocation = 0;
    gGameCore.storyFile[0] = 0;
    gGameCore.levelMusic[0] = 0;
    gGameCore.totalTime = 0;
    gGameCore.hintsLeft = HINTS_PER_LEVEL;
    gGameCore.levelTimer = CLevelTimer();
    gGameCore.storyMenu = CMenu();
    gGameCore.ambientSounds.clear();
    for (CLocationView &l : gGameCore.locations)
        l = CLocationView();
}

} // namespace fuzz
