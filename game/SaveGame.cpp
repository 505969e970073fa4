// The saved game of CGameCore: composing the block from the level in play,
// writing it through the player manager, and reading it back with every number
// checked before the game takes it.
#include "game/SaveGame.h"

#include "engine/EffectManager.h"
#include "engine/Log.h"
#include "engine/PlayerManager.h"
#include "game/GameApp.h"
#include "game/GameCore.h"

#include <cmath>
#include <cstring>

static_assert(PLAYER_DATA_SIZE == SAVE_DATA_SIZE, "the player manager stores the game's block");

namespace {

// Bytes of one stored location: its object records and its count.
constexpr int SAVED_LOCATION_BYTES = MAX_LOCATION_OBJECTS * SAVED_OBJECT_BYTES + 4;
// Bytes before the first location: five 4-byte fields.
constexpr int SAVE_HEADER_BYTES = 20;
static_assert(SAVE_HEADER_BYTES + MAX_SAVED_LOCATIONS * SAVED_LOCATION_BYTES == PLAYER_DATA_SIZE,
              "stored layout adds up to the block size");

// Sequential little-endian writer and reader over the block's bytes.
class ByteWriter {
public:
    explicit ByteWriter(unsigned char *out) : p_(out) {}
    void U32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            *p_++ = (unsigned char)(v >> (8 * i));
    }
    void I32(int32_t v) { U32((uint32_t)v); }
    void F32(float v)
    {
        uint32_t bits;
        memcpy(&bits, &v, sizeof bits);
        U32(bits);
    }

private:
    unsigned char *p_;
};

class ByteReader {
public:
    explicit ByteReader(const unsigned char *in) : p_(in) {}
    uint32_t U32()
    {
        uint32_t v = (uint32_t)p_[0] | (uint32_t)p_[1] << 8 | (uint32_t)p_[2] << 16 |
                     (uint32_t)p_[3] << 24;
        p_ += 4;
        return v;
    }
    int32_t I32() { return (int32_t)U32(); }
    float F32()
    {
        uint32_t bits = U32();
        float v;
        memcpy(&v, &bits, sizeof v);
        return v;
    }

private:
    const unsigned char *p_;
};

// Why a block read back cannot be right whatever the content, or null. A block
// that only disagrees with the content of now (a level file gone, a shorter class
// table) is played as it stands: a level that does not load keeps the previous
// level's data, an index past the classes is an unknown class. Entries beyond a
// location's object count are never used and are not checked.
const char *CheckSaveData(const SaveData &b)
{
    if (b.level < 1 || b.level > MAX_LEVELS)
        return "level outside every game's levels";
    // One past the last level marks a completed game.
    if (b.lastOpenedLevel < 1 || b.lastOpenedLevel > MAX_LEVELS + 1)
        return "last opened level outside every game's levels";
    if (b.totalTime < 0)
        return "negative total time";
    if (!std::isfinite(b.timeRemaining) || b.timeRemaining < 0.0f)
        return "time remaining is not a time";
    if (b.hintsLeft < 0 || b.hintsLeft > HINTS_PER_LEVEL)
        return "hints left out of range";
    for (const SavedLocation &l : b.locations) {
        if (l.objectCount < 0 || l.objectCount > MAX_LOCATION_OBJECTS)
            return "object count out of range";
        for (int j = 0; j < l.objectCount; ++j) {
            int c = l.objects[j].class_index;
            if (c < -1 || c >= MAX_SHAPE_CLASSES)
                return "shape class index outside the class table";
        }
    }
    return nullptr;
}

} // namespace

SavedObjectItem ToSavedObject(const ObjectItem &item)
{
    SavedObjectItem s{};
    s.class_index = item.class_index;
    s.xc = item.xc;
    s.yc = item.yc;
    s.width = item.width;
    s.height = item.height;
    s.active = item.active;
    s.inPlay = item.inPlay;
    s.notFound = item.notFound;
    return s;
}

ObjectItem FromSavedObject(const SavedObjectItem &s)
{
    ObjectItem item{};
    item.class_index = s.class_index;
    item.xc = s.xc;
    item.yc = s.yc;
    item.width = s.width;
    item.height = s.height;
    item.active = s.active;
    item.inPlay = s.inPlay;
    item.notFound = s.notFound;
    return item;
}

void EncodeSaveData(const SaveData &b, unsigned char *out)
{
    ByteWriter w(out);
    w.I32(b.totalTime);
    w.I32(b.level);
    w.I32(b.lastOpenedLevel);
    w.F32(b.timeRemaining);
    w.I32(b.hintsLeft);
    for (const SavedLocation &l : b.locations) {
        for (const SavedObjectItem &o : l.objects) {
            w.I32(o.class_index);
            w.F32(o.xc);
            w.F32(o.yc);
            w.F32(o.width);
            w.F32(o.height);
            w.I32(o.active);
            w.I32(o.inPlay);
            w.I32(o.notFound);
            w.U32(o.iconImage);
            w.U32(o.sceneImage);
        }
        w.I32(l.objectCount);
    }
}

void DecodeSaveData(const unsigned char *in, SaveData &b)
{
    ByteReader r(in);
    b.totalTime = r.I32();
    b.level = r.I32();
    b.lastOpenedLevel = r.I32();
    b.timeRemaining = r.F32();
    b.hintsLeft = r.I32();
    for (SavedLocation &l : b.locations) {
        for (SavedObjectItem &o : l.objects) {
            o.class_index = r.I32();
            o.xc = r.F32();
            o.yc = r.F32();
            o.width = r.F32();
            o.height = r.F32();
            o.active = r.I32();
            o.inPlay = r.I32();
            o.notFound = r.I32();
            o.iconImage = r.U32();
            o.sceneImage = r.U32();
        }
        l.objectCount = r.I32();
    }
}

void CGameCore::SaveGame(int flags)
{
    UpdateTimeRemaining();
    WriteLogf(0, "### SaveGame(Level=%d, LastOpenedLevel=%d, TimeRemain=%f) ###", currentLevel,
              lastOpenedLevel, timeRemaining);
    if (flags == 0)
        return;
    if ((flags & SAVE_LEVEL_ONLY) && !gPlayerManager.IsGameSaved())
        return;
    // A level-only save renews a snapshot; a block that holds none (nothing saved or
    // loaded in this run, or the last load failed) would store an empty game over
    // the player's block.
    if (!(flags & SAVE_FULL) && save_data.level == 0) {
        WriteLog("CGameCore::SaveGame(): WARNING: no saved game in memory, nothing stored");
        return;
    }

    save_data.level = currentLevel;
    save_data.lastOpenedLevel = lastOpenedLevel;
    if (flags & SAVE_FULL) {
        if (locationCount > MAX_SAVED_LOCATIONS)
            WriteLogf(0, "%s%d",
                      "CGameCore::SaveGame(): WARNING: too many locations for saving, max = ",
                      MAX_SAVED_LOCATIONS);
        save_data.totalTime = totalTime;
        save_data.timeRemaining = timeRemaining;
        save_data.hintsLeft = hintsLeft;
        for (int k = 0; k < MAX_SAVED_LOCATIONS; ++k) {
            const CLocationView &l = locations[k];
            save_data.locations[k].objectCount = l.objectCount;
            for (int j = 0; j < MAX_LOCATION_OBJECTS; ++j)
                save_data.locations[k].objects[j] = ToSavedObject(l.objects[j]);
        }
        WriteLog("Saving game (with location items)...", LOG_NO_BREAK);
    } else {
        WriteLog("Saving game (without location items)...", LOG_NO_BREAK);
    }

    unsigned char bytes[PLAYER_DATA_SIZE];
    EncodeSaveData(save_data, bytes);
    if (!gPlayerManager.SavePlayerData(bytes, PLAYER_DATA_SIZE)) {
        WriteLog("FAILED");
        return;
    }
    // Without its flag the block is never continued: the save holds only with both.
    if (!gPlayerManager.SetGameSaved(1) && !gPlayerManager.IsGameSaved()) {
        WriteLog("FAILED");
        return;
    }
    WriteLog("OK");
}

int CGameCore::LoadGame(int flags)
{
    WriteLog("### LoadGame() ###");
    if (flags == 0)
        return 0;
    WriteLog("Loading saved game structure...");

    unsigned char bytes[PLAYER_DATA_SIZE];
    SaveData block;
    const char *why = nullptr;
    if (gPlayerManager.LoadPlayerData(bytes, PLAYER_DATA_SIZE)) {
        DecodeSaveData(bytes, block);
        why = CheckSaveData(block);
        if (why)
            WriteLogf(0, "CGameCore::LoadGame(): WARNING: saved game cannot be right (%s)", why);
    } else {
        why = "not loaded";
    }
    if (why) {
        memset(&save_data, 0, sizeof save_data);
        WriteLog("WARNING: Unable to load 'save_data'");
        return 0;
    }
    save_data = block;

    currentLevel = save_data.level;
    lastOpenedLevel = save_data.lastOpenedLevel;
    totalTime = save_data.totalTime;
    timeRemaining = save_data.timeRemaining;
    WriteLogf(0, "...found saved game data (Level=%d, LastOpenedLevel=%d, TimeRemain=%f)",
              currentLevel, lastOpenedLevel, timeRemaining);

    StartLevel(1);
    hintsLeft = save_data.hintsLeft;
    for (int k = 0; k < MAX_SAVED_LOCATIONS; ++k) {
        CLocationView &l = locations[k];
        l.objectCount = save_data.locations[k].objectCount;
        for (int j = 0; j < MAX_LOCATION_OBJECTS; ++j) {
            ObjectItem o = FromSavedObject(save_data.locations[k].objects[j]);
            // A position that is not finite counts as absent, as in the location file.
            o.xc = SanePosition(o.xc, l.objects[j].xc);
            o.yc = SanePosition(o.yc, l.objects[j].yc);
            l.objects[j] = o;
        }
    }
    int count = locationCount < MAX_LOCATIONS ? locationCount : MAX_LOCATIONS;
    for (int i = 0; i < count; ++i) {
        locations[i].RefreshTextures();
        locations[i].SettleRestoredObjects();
        locations[i].FillToFindSection();
    }
    // A level file whose limit shrank since the save must not start the timer below 0.
    float used = levelTime - timeRemaining;
    levelTimer.Reset(used > 0.0f ? used : 0.0f);
    return 1;
}
