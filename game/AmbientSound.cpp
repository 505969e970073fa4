/*
 * Plays the ambient sounds of the main menu or the current location at random intervals, and
 * starts and stops the music. LoadSoundEnvironment rebuilds the shared list from the XML file for
 * the mode and location in force when it is called, so both must be set first.
 * UpdateAmbientSounds, run every frame, walks that list, and each entry carries its own schedule.
 * The music functions do not touch the list.
 */
#include "game/AmbientSound.h"

#include "engine/Log.h"
#include "engine/OggManager.h"
#include "engine/Settings.h"
#include "game/ApplicationMode.h"
#include "game/GameApp.h"
#include "game/GameCore.h"
#include "game/XmlFile.h"
#include "platform/Clock.h"
#include "platform/MusicInterface.h"

#include <cstring>

namespace {

const char kEnvironmentFile[] = "Levels\\sound_environment.xml";

// The music plays in song slot 0.
constexpr int SONG = 0;

float Now() { return (float)(fw::TimeGetTime() * 0.001); }

// A whole number of seconds from the entry's range.
float DrawInterval(const AmbientSound &s)
{
    // Loading skips entries whose converted maximum lies below the minimum, so the bounds arrive
    // here in order.
    return (float)RandomInt(DoubleToInt(s.minDelay), DoubleToInt(s.maxDelay));
}

// Null as long as there is no application; callers must check.
fw::MusicInterface *Music() { return gGameApp ? gGameApp->GetMusicInterface() : nullptr; }

} // namespace

void CGameCore::LoadSoundEnvironment()
{
    // Cleared before anything can fail: without a file, a list or a matching location the scene is
    // silent and does not keep the previous one's sounds.
    ambientSounds.clear();
    XmlDocument doc;
    if (!LoadXmlFile(doc, kEnvironmentFile)) {
        WriteLogf(0, "%s%s", "CGameCore::LoadLevel(): WARNING('Fatal error, cannot load XML: ",
                  kEnvironmentFile);
        return;
    }
    const tinyxml2::XMLElement *list = doc.FirstChildElement("SoundList");
    if (!list)
        return;
    const char *location = nullptr;
    if (gApplicationMode == LOCATION_MAP && currentLocation >= 0 && currentLocation < MAX_LOCATIONS)
        location = locations[currentLocation].name;
    else if (gApplicationMode == MENU)
        location = "MainMenu";
    if (!location)
        return;
    // The search goes on after a match, so several sets with the same name add up.
    for (const tinyxml2::XMLElement *set = list->FirstChildElement("Location"); set;
         set = set->NextSiblingElement("Location")) {
        const char *name = set->Attribute("name");
        if (!name || strcmp(name, location) != 0)
            continue;
        for (const tinyxml2::XMLElement *e = set->FirstChildElement("Sound"); e;
             e = e->NextSiblingElement("Sound")) {
            // The zeroed lastPlayed marks the entry as not yet scheduled.
            AmbientSound s{};
            CopyAttribute(s.soundEvent, sizeof s.soundEvent, e->Attribute("soundEvent"));
            FiniteAttributeToFloat(s.minDelay, e->Attribute("minDelay"));
            FiniteAttributeToFloat(s.maxDelay, e->Attribute("maxDelay"));
            // An empty range would have no interval to draw.
            if (DoubleToInt(s.maxDelay) < DoubleToInt(s.minDelay) || s.minDelay < 0) {
                WriteLogf(0, "CGameCore::LoadSoundEnvironment(): WARNING: sound '%s' has no delay "
                             "range (%g to %g), skipped", s.soundEvent, s.minDelay, s.maxDelay);
                continue;
            }
            ambientSounds.push_back(s);
            if (ambientSounds.size() == (size_t)MAX_AMBIENT_SOUNDS) {
                WriteLogf(0, "%s%d",
                          "CGameCore::LoadSoundEnvironment(): WARNING: too many ambient sounds = ",
                          MAX_AMBIENT_SOUNDS);
                return;
            }
        }
    }
}

void CGameCore::UpdateAmbientSounds()
{
    float now = Now();
    for (AmbientSound &s : ambientSounds) {
        // The first wait is shortened by minDelay: with a range of 10 to 30 and a draw of 25, the
        // sound first plays after about 15 seconds, later ones after the full wait.
        if (s.lastPlayed == 0.0f) {
            s.interval = DrawInterval(s);
            s.lastPlayed = now - s.minDelay;
        }
        if (now - s.lastPlayed > s.interval) {
            gOggManager.PlaySound(gOggManager.PlayEvent(s.soundEvent));
            s.interval = DrawInterval(s);
            // Counting from now, not from the time the play was due, means a long pause between
            // frames brings one play and no burst.
            s.lastPlayed = now;
        }
    }
}

void CGameCore::PlayMusic(const char *path)
{
    fw::MusicInterface *music = Music();
    if (!music || !path)
        return;
    music->LoadMusic(SONG, path);
    music->FadeIn(SONG, 0, fw::MUSIC_FADE_STEP, false);
}

void CGameCore::StopMusic()
{
    fw::MusicInterface *music = Music();
    if (!music)
        return;
    music->FadeOut(SONG, false, fw::MUSIC_FADE_STEP);
    music->UnloadMusic(SONG);
}
