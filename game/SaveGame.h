// The saved-game block: a fixed record of the level in play that the player
// manager stores per player in players.ini, and its conversion to and from the
// stored little-endian bytes. Saving and loading are CGameCore::SaveGame and
// CGameCore::LoadGame (game/SaveGame.cpp).
#pragma once
#include <cstdint>

#include "engine/PlayerManager.h"
#include "game/LocationView.h"

// Flags of SaveGame and LoadGame. Full: a snapshot of the level in play (for
// loading: load and apply). Level only: the stored block with its two level
// numbers renewed, and only when the player already has a saved game.
constexpr int SAVE_FULL = 1;
constexpr int SAVE_LEVEL_ONLY = 2;

// Locations of the level in play whose objects the block holds.
constexpr int MAX_SAVED_LOCATIONS = 6;

// Bytes of one stored object record.
constexpr int SAVED_OBJECT_BYTES = 40;

// One object in its stored form: the fields of ObjectItem with the two image
// references as 4-byte slots that carry no meaning (written as 0, never read).
struct SavedObjectItem {
    int32_t class_index;  // index into the shape-class table; -1 for an unknown class
    float xc, yc;         // centre as screen fractions
    float width, height;  // nominal size as screen fractions
    int32_t active;       // 1 may be an item to find, 0 a decoy
    int32_t inPlay;       // 1 chosen as an item to find
    int32_t notFound;     // 1 while hidden, 0 once found
    uint32_t iconImage;   // stored as 0
    uint32_t sceneImage;  // stored as 0
};
static_assert(sizeof(SavedObjectItem) == SAVED_OBJECT_BYTES, "stored object record is 40 bytes");

// The objects of one location: all of its records, used or not, and its count.
struct SavedLocation {
    SavedObjectItem objects[MAX_LOCATION_OBJECTS];
    int32_t objectCount;
};

// The whole block, in stored field order.
struct SaveData {
    int32_t totalTime;       // whole seconds used on completed levels
    int32_t level;           // the level in play, 1-based; 0 in a block that holds no game
    int32_t lastOpenedLevel; // the highest level opened
    float timeRemaining;     // seconds left on the level in play
    int32_t hintsLeft;       // hints left on the level in play
    SavedLocation locations[MAX_SAVED_LOCATIONS]; // locations 0..5 of the level in play
};
static_assert(sizeof(SaveData) == PLAYER_DATA_SIZE, "the saved-game block is 28,844 bytes");

// Writes block into out (PLAYER_DATA_SIZE bytes) in the stored little-endian form.
void EncodeSaveData(const SaveData &block, unsigned char *out);

// Reads PLAYER_DATA_SIZE stored bytes into block. It checks nothing.
void DecodeSaveData(const unsigned char *in, SaveData &block);

// The stored form of an object (image slots 0), and back (images null until the
// location takes them from the class again).
SavedObjectItem ToSavedObject(const ObjectItem &item);
ObjectItem FromSavedObject(const SavedObjectItem &item);
