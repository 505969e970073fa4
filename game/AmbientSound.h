// Ambient sounds: sound events played at random intervals while the player is
// in the main menu or a location, as Levels\sound_environment.xml describes.
#pragma once

// Size of an ambient entry's event name, terminator included.
constexpr int AMBIENT_EVENT_SIZE = 256;

// Ambient sounds in force at once, far more than a scene has: every frame looks
// at each, so a file of countless sounds must not slow every frame down.
constexpr int MAX_AMBIENT_SOUNDS = 100;

struct AmbientSound {
    char soundEvent[AMBIENT_EVENT_SIZE]; // the sound.ini event to play
    float minDelay;                      // shortest wait between two plays, seconds
    float maxDelay;                      // longest wait between two plays, seconds
    float lastPlayed;                    // game seconds of the last play; 0 = not yet scheduled
    float interval;                      // the current wait, a whole number of seconds
};
