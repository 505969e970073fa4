// Sound events from sound.ini and the table of loaded sound files, played
// through the application's audio device; the music and effect volumes.
#pragma once
#include <cstddef>

namespace fw {
class AudioDevice;
}

// Events read from sound.ini; further sections are ignored.
constexpr int MAX_SOUND_EVENTS = 100;
// Sound files one event may choose from (keys file0..file9).
constexpr int MAX_EVENT_FILES = 10;
// Sound files loaded at once; their table index is their sound id.
constexpr int MAX_SOUND_FILES = 100;
// Size of an event name or a sound path, terminator included.
constexpr size_t SOUND_NAME_SIZE = 60;
// Size of the list of section names read from sound.ini.
constexpr size_t SOUND_SECTION_LIST_SIZE = 10000;
// Size of the buffer a sound.ini value is read into.
constexpr size_t SOUND_VALUE_SIZE = 255;

// One named event of sound.ini.
struct SoundEvent {
    char name[SOUND_NAME_SIZE];
    char files[MAX_EVENT_FILES][SOUND_NAME_SIZE];
    int fileCount;
    float volume;
};

// One loaded sound: the path exactly as it was asked for, extension included.
struct SoundFile {
    char path[SOUND_NAME_SIZE];
};

// No constructor: the global starts all zero and Init sets it up.
class COggManager {
public:
    // Chooses the audio device that sounds and volumes go to (null: none, every load fails).
    void SetAudioDevice(fw::AudioDevice *device);
    // Empties the sound table and reads the events of sound.ini; returns 1.
    int Init();
    // Replaces the event table from the INI file (a name in the current directory).
    void LoadEvents(const char *file);
    // Loads a sound file (path with its three-letter extension) as the next table
    // entry; 1 on success, 0 when refused or the load failed.
    int LoadMusicFile(const char *path);
    // Loads every *.ogg, then every *.wav file of folder (ending in a backslash).
    void LoadSoundFolder(const char *folder);
    // The table index of path (exact, case-sensitive), loading it when absent; -1 when it cannot be.
    int GetSoundIndex(const char *path);
    // Chooses a file of the event at random and sets its base volume; its index, or -1. Plays nothing.
    int PlayEvent(const char *name);
    // Plays table index once; 1 when passed on, 0 for an index that is not in the table.
    int PlaySound(int index);
    // Music volume, 0..1; returns 1.
    int SetMusicVolume(float volume);
    // Sound-effect volume, 0..1; returns 1.
    int SetSfxVolume(float volume);
    // Frees every loaded sound at shutdown; the table is empty afterwards.
    void FreeMusicManager();

    // The number of events read.
    unsigned GetEventCount() const { return eventCount_; }
    // Event i, or null when i is not below the event count.
    const SoundEvent *GetEvent(unsigned i) const;
    // The number of sounds in the table.
    unsigned GetSoundCount() const { return soundCount_; }
    // The path of table entry i, or null when i is not below the sound count.
    const char *GetSoundPath(unsigned i) const;

private:
    SoundEvent events_[MAX_SOUND_EVENTS];
    unsigned eventCount_;
    SoundFile sounds_[MAX_SOUND_FILES];
    unsigned soundCount_;
    fw::AudioDevice *device_;
};

extern COggManager gOggManager;
