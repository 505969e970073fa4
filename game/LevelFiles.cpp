// The level files Levels\level_%d.xml of CGameCore: counting them, loading the
// level in play and the time remaining on it.
#include "game/GameCore.h"

#include "engine/Log.h"
#include "engine/Settings.h"
#include "game/XmlFile.h"
#include "platform/Files.h"

#include <cstdio>

namespace {

// The file of level n.
void LevelPath(char *out, size_t size, int n)
{
    snprintf(out, size, "Levels\\level_%d.xml", n);
}

} // namespace

int CGameCore::LevelFileExists(int n) const
{
    char path[64];
    LevelPath(path, sizeof path, n);
    XmlDocument doc;
    // A file without a Level element could not be played: it counts as missing.
    return (LoadXmlFile(doc, path) && doc.FirstChildElement("Level")) ? 1 : 0;
}

int CGameCore::CountLevels() const
{
    for (int n = 1; n <= MAX_LEVELS; ++n) {
        if (LevelFileExists(n))
            continue;
        // A missing file is the end of the levels; one that is there but unusable
        // ends them too, which its author needs to be told.
        char path[64];
        LevelPath(path, sizeof path, n);
        if (fw::FileExists(path)) {
            XmlDocument doc;
            char why[128] = "no Level element";
            if (!LoadXmlFile(doc, path))
                snprintf(why, sizeof why, "%s at line %d", doc.Error() ? doc.ErrorName() : "not readable",
                         doc.ErrorLineNum());
            WriteLogf(0, "CGameCore::CountLevels(): WARNING(Cannot parse '%s': %s)", path, why);
            WriteLogf(0, "CGameCore::CountLevels(): WARNING(Levels from %d on are not counted)", n);
        }
        return n - 1;
    }
    return MAX_LEVELS;
}

void CGameCore::LoadLevel()
{
    char path[64];
    LevelPath(path, sizeof path, currentLevel);
    XmlDocument doc;
    const tinyxml2::XMLElement *level = nullptr;
    if (LoadXmlFile(doc, path))
        level = doc.FirstChildElement("Level");
    if (!level) {
        WriteLogf(0, "%s%s",
                  "CGameCore::LoadLevel(): WARNING('Fatal error, cannot load XML: ", path);
        return;
    }

    const char *time = level->Attribute("levelTime");
    if (time && !FiniteAttributeToFloat(levelTime, time))
        WriteLogf(0, "CGameCore::LoadLevel(): WARNING(levelTime is not a number: '%s')", time);
    storyFile[0] = 0;
    CopyAttribute(storyFile, sizeof storyFile, level->Attribute("storyFile"));
    if (storyFile[0])
        storyMenu.Load(storyFile);
    levelMusic[0] = 0;
    CopyAttribute(levelMusic, sizeof levelMusic, level->Attribute("music"));

    int i = 0;
    for (const tinyxml2::XMLElement *e = level->FirstChildElement("Location"); e;
         e = e->NextSiblingElement("Location")) {
        const char *name = e->Attribute("name");
        int count = 0;
        AttributeToInt(count, e->Attribute("objectClassCount"));
        CLocationView &location = locations[i];
        location.Load(name ? name : "", count);
        FiniteAttributeToFloat(location.iconXC, e->Attribute("iconXC"));
        FiniteAttributeToFloat(location.iconYC, e->Attribute("iconYC"));
        CopyAttribute(location.iconName, sizeof location.iconName, e->Attribute("iconName"));
        ++i;
        if (i == MAX_LOCATIONS) {
            WriteLogf(0, "%s%d", "CGameCore::LoadLevel(): too many locations on the level = ", i);
            break;
        }
    }
    locationCount = i;
}

void CGameCore::UpdateTimeRemaining()
{
    float left = levelTime - levelTimer.GetTime();
    // Also a NaN difference shows as no time left.
    timeRemaining = left > 0.0f ? left : 0.0f;
}
