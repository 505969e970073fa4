/*
 * Turns sound names into playable ids: an event read from an INI file leads to one of its files,
 * and that file to its index in the table of loaded sounds. The device holds each sound under the
 * same index, so the table and the device's sounds have to be filled and emptied together.
 * PlayEvent only picks, loads and sets the volume; its result must go to PlaySound to be heard. A
 * device has to be set before loading, since LoadMusicFile fails without one.
 */
#include "engine/OggManager.h"

#include "engine/Log.h"
#include "engine/Settings.h"
#include "platform/AudioDevice.h"
#include "platform/Files.h"
#include "platform/Ini.h"
#include "platform/SoundManager.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Length of the extension that LoadMusicFile takes off, dot included.
constexpr size_t kExtensionLength = 4;

} // namespace

void COggManager::SetAudioDevice(fw::AudioDevice *device)
{
    device_ = device;
}

int COggManager::Init()
{
    soundCount_ = 0;
    LoadEvents("sound.ini");
    return 1;
}

void COggManager::LoadEvents(const char *file)
{
    std::string path = CurrentDirFile(file);
    eventCount_ = 0;

    // The names come as one list of SOUND_SECTION_LIST_SIZE bytes, each name and
    // its terminator, and one more terminator at the end: what does not fit is cut.
    std::vector<std::string> names = fw::GetPrivateProfileSectionNames(path.c_str());
    size_t listBytes = 1;
    for (const std::string &name : names) {
        if (eventCount_ >= (unsigned)MAX_SOUND_EVENTS)
            break;
        // The count starts at 1 for the list's closing terminator: the names "step" and "click"
        // bring it to 1 + 5 + 6 = 12 bytes.
        listBytes += name.size() + 1;
        if (listBytes > SOUND_SECTION_LIST_SIZE)
            break;
        SoundEvent &event = events_[eventCount_];
        // A cut name would never match the name the game plays.
        if (!CopyText(event.name, sizeof event.name, name.c_str())) {
            WriteLogf(0, "WARNING: COggManager::LoadEvents(): sound event name too long - %s",
                      name.c_str());
            continue;
        }
        // Raised only for a name that fitted, so the next name reuses the slot of a refused one.
        ++eventCount_;
    }

    for (unsigned i = 0; i < eventCount_; ++i) {
        SoundEvent &event = events_[i];
        // Larger than a path slot, so an overlong path arrives too long and is refused below
        // instead of being cut unnoticed to a size that fits.
        char value[SOUND_VALUE_SIZE];
        fw::GetPrivateProfileString(event.name, "volume", "", value, sizeof value, path.c_str());
        event.volume = value[0] ? (float)ParseNumber(value) : 1.0f;

        event.fileCount = 0;
        // The first missing or empty key ends the list: with file0 and file2 but no file1, only
        // file0 is read. An overlong path does not end it; the next good path takes its place in
        // files, which stays without gaps.
        for (int k = 0; k < MAX_EVENT_FILES; ++k) {
            char key[16];
            snprintf(key, sizeof key, "file%d", k);
            fw::GetPrivateProfileString(event.name, key, "", value, sizeof value, path.c_str());
            if (!value[0])
                break;
            // A cut path would load another file, or none, under this one's name.
            if (!CopyText(event.files[event.fileCount], SOUND_NAME_SIZE, value)) {
                WriteLogf(0, "WARNING: COggManager::LoadEvents(): sound path too long - %s",
                          value);
                continue;
            }
            ++event.fileCount;
        }
    }
    WriteLogf(0, "Loading sound events script: %d events parsed", (int)eventCount_);
}

int COggManager::LoadMusicFile(const char *path)
{
    if (soundCount_ >= (unsigned)MAX_SOUND_FILES) {
        WriteLog("WARNING: COggManager::LoadMusicFile(): too many sound files");
        return 0;
    }
    if (!path)
        path = "";
    size_t length = strlen(path);
    if (length >= SOUND_NAME_SIZE) {
        WriteLogf(0, "WARNING: COggManager::LoadMusicFile(): sound path too long - '%s'", path);
        return 0;
    }
    // At least one character must precede the dot: "a.ogg" has length 5 and its dot at index 1, so
    // "a" goes to the device, while ".ogg" is refused.
    if (length > kExtensionLength && path[length - kExtensionLength] == '.' && device_) {
        std::string name(path, length - kExtensionLength);
        if (device_->Sounds().LoadSound((int)soundCount_, name.c_str())) {
            CopyText(sounds_[soundCount_].path, SOUND_NAME_SIZE, path);
            // Counted only after the device accepted the sound, so a failed load leaves this id
            // free for the next one.
            ++soundCount_;
            WriteLogf(0, "Loading sound: '%s' ... OK", path);
            return 1;
        }
    }
    WriteLogf(0, "Loading sound: '%s' ... FAILED", path);
    return 0;
}

void COggManager::LoadSoundFolder(const char *folder)
{
    std::string prefix = folder ? folder : "";
    for (const char *pattern : {"*.ogg", "*.wav"}) {
        for (const std::string &entry : fw::FindFiles((prefix + pattern).c_str()))
            LoadMusicFile((prefix + entry).c_str());
    }
}

int COggManager::GetSoundIndex(const char *path)
{
    if (!path)
        return -1;
    for (unsigned i = 0; i < soundCount_; ++i) {
        if (strcmp(sounds_[i].path, path) == 0)
            return (int)i;
    }
    if (!LoadMusicFile(path))
        return -1;
    // A successful load appends, so the new sound is the last entry.
    return (int)soundCount_ - 1;
}

int COggManager::PlayEvent(const char *name)
{
    if (!name)
        name = "";
    const SoundEvent *event = nullptr;
    // The last event of that name in file order wins.
    for (unsigned i = 0; i < eventCount_; ++i) {
        if (strcmp(events_[i].name, name) == 0)
            event = &events_[i];
    }
    if (!event || event->fileCount <= 0) {
        WriteLogf(0, "Warning: couldn't find sound event - %s", name);
        return -1;
    }
    // RandomInt is asked only when there is a real choice.
    int k = event->fileCount == 1 ? 0 : RandomInt(0, event->fileCount - 1);
    int id = GetSoundIndex(event->files[k]);
    if (id < 0)
        return -1;
    // The volume is kept per sound id, so events sharing a file each set it again when picked.
    if (device_)
        device_->Sounds().SetBaseVolume(id, event->volume);
    return id;
}

int COggManager::PlaySound(int index)
{
    // The cast turns a negative index into a huge one, so the -1 of a failed PlayEvent is refused
    // by the same test.
    if ((unsigned)index >= soundCount_)
        return 0;
    if (device_)
        device_->PlaySample(index);
    return 1;
}

int COggManager::SetMusicVolume(float volume)
{
    if (device_)
        device_->SetMusicVolume((double)volume);
    return 1;
}

int COggManager::SetSfxVolume(float volume)
{
    if (device_)
        device_->SetSfxVolume((double)volume);
    return 1;
}

void COggManager::FreeMusicManager()
{
    if (device_)
        device_->Sounds().ReleaseSounds();
    // The slots are empty now: no index may hand one of them out to be played.
    soundCount_ = 0;
    WriteLog("COggManager::FreeMusicManager()");
}

const SoundEvent *COggManager::GetEvent(unsigned i) const
{
    return i < eventCount_ ? &events_[i] : nullptr;
}

const char *COggManager::GetSoundPath(unsigned i) const
{
    return i < soundCount_ ? sounds_[i].path : nullptr;
}
