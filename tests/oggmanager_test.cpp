/*
 * Exercises the sound manager with small real files in a scratch folder and an audio device that
 * has no output. The tests follow one path: Init reads the event script, PlayEvent turns an event
 * name into a sound id and loads the file if needed, and PlaySound starts that id on the device's
 * mixer. Sound ids are indexes shared by the manager's table and the device, so both sides are
 * checked with the same number. Failures show up as return values and log entries. The script has
 * to be written before Init, which reads it once.
 */
#include "engine/OggManager.h"

#include "platform/AudioDevice.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Mixer.h"
#include "platform/SoundManager.h"

#include "SoundUtil.h"
#include "TestUtil.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A sound manager wired to an audio device with no output, in a scratch folder.
struct SoundFixture {
    // Members are destroyed in reverse order: the manager goes first, while the device it points
    // to and the scratch folder still exist.
    ScratchDir dir;
    fw::AudioDevice device;
    std::unique_ptr<COggManager> sounds = std::make_unique<COggManager>();

    SoundFixture()
    {
        sounds->SetAudioDevice(&device);
        fw::MakeFolders("Sound");
    }

    // A short quiet sound file in Sound\.
    void AddWav(const std::string &name)
    {
        WriteWav(dir.file("Sound/" + name), 22050, 1, SquareWave(300, 2000));
    }

    std::string Log() const { return ReadTextFile(dir.file("applog.htm")); }
};

TEST(OggManagerEvents, ReadsEventsVolumesAndFileLists)
{
    SoundFixture f;
    // Both strings come to 70 characters, the path as 6 for the folder, 60 letters and 4 for the
    // extension, which is over the limit for a name and for a path.
    std::string longName(70, 'n');
    std::string longPath = "Sound\\" + std::string(60, 'p') + ".wav";
    // Nine sections give eight events, because the section with the overlong name is dropped
    // whole. The other odd cases keep their event and differ only in volume or file list.
    WriteTextFile(f.dir.file("sound.ini"),
                  "[find_item]\nvolume=0.5\nfile0=Sound\\find.ogg\n"
                  "[no_volume]\nfile0=Sound\\a.wav\n"
                  "[empty_volume]\nvolume=\nfile0=Sound\\a.wav\n"
                  "[word_volume]\nvolume=loud\nfile0=Sound\\a.wav\n"
                  "[gap]\nfile0=Sound\\a.wav\nfile2=Sound\\c.wav\n"
                  "[no_files]\nvolume=0.3\n"
                  "[three]\nfile0=Sound\\a.wav\nfile1=Sound\\b.wav\nfile2=Sound\\c.wav\n"
                  "[" + longName + "]\nfile0=Sound\\a.wav\n"
                  "[long_path]\nfile0=" + longPath + "\nfile1=Sound\\b.wav\n");
    ASSERT_EQ(f.sounds->Init(), 1);

    // A missing or empty volume means 1.0, but a word that is no number reads as 0.0. File numbers
    // must be consecutive: "gap" stops at the absent file1 and never reaches file2. An overlong
    // path is only skipped, so in "long_path" file1 becomes the first entry.
    struct Want {
        const char *name;
        float volume;
        int files;
        const char *first;
        const char *last;
    } want[] = {
        {"find_item", 0.5f, 1, "Sound\\find.ogg", "Sound\\find.ogg"},
        {"no_volume", 1.0f, 1, "Sound\\a.wav", "Sound\\a.wav"},
        {"empty_volume", 1.0f, 1, "Sound\\a.wav", "Sound\\a.wav"},
        {"word_volume", 0.0f, 1, "Sound\\a.wav", "Sound\\a.wav"},
        {"gap", 1.0f, 1, "Sound\\a.wav", "Sound\\a.wav"},
        {"no_files", 0.3f, 0, nullptr, nullptr},
        {"three", 1.0f, 3, "Sound\\a.wav", "Sound\\c.wav"},
        {"long_path", 1.0f, 1, "Sound\\b.wav", "Sound\\b.wav"},
    };
    ASSERT_EQ(f.sounds->GetEventCount(), std::size(want));
    for (unsigned i = 0; i < std::size(want); ++i) {
        const SoundEvent *e = f.sounds->GetEvent(i);
        ASSERT_NE(e, nullptr);
        EXPECT_STREQ(e->name, want[i].name);
        EXPECT_FLOAT_EQ(e->volume, want[i].volume) << want[i].name;
        ASSERT_EQ(e->fileCount, want[i].files) << want[i].name;
        if (want[i].files) {
            EXPECT_STREQ(e->files[0], want[i].first);
            EXPECT_STREQ(e->files[e->fileCount - 1], want[i].last);
        }
    }
    // One past the last event gives null instead of a stale entry.
    EXPECT_EQ(f.sounds->GetEvent(std::size(want)), nullptr);

    std::string log = f.Log();
    EXPECT_NE(log.find("Loading sound events script: 8 events parsed<BR>"), std::string::npos);
    EXPECT_NE(log.find("WARNING: COggManager::LoadEvents(): sound event name too long - " +
                       longName),
              std::string::npos);
    EXPECT_NE(log.find("WARNING: COggManager::LoadEvents(): sound path too long - " + longPath),
              std::string::npos);
}

TEST(OggManagerEvents, MissingFileGivesNoEventsAndLimitIsAHundred)
{
    SoundFixture f;
    // There is no sound.ini here; Init still logs a count of zero, and event lookups fail with -1.
    f.sounds->Init();
    EXPECT_EQ(f.sounds->GetEventCount(), 0u);
    EXPECT_NE(f.Log().find("Loading sound events script: 0 events parsed"), std::string::npos);
    EXPECT_EQ(f.sounds->PlayEvent("find_item"), -1);

    std::string ini;
    // Of 105 sections the first hundred are kept in file order, so index 99 holds "event99" and
    // the last five are ignored.
    for (int i = 0; i < 105; ++i)
        ini += "[event" + std::to_string(i) + "]\nfile0=Sound\\a.wav\n";
    WriteTextFile(f.dir.file("many.ini"), ini);
    f.sounds->LoadEvents("many.ini");
    EXPECT_EQ(f.sounds->GetEventCount(), (unsigned)MAX_SOUND_EVENTS);
    EXPECT_STREQ(f.sounds->GetEvent(99)->name, "event99");
}

TEST(OggManagerEvents, PlayEventChoosesAFileAndSetsItsVolume)
{
    SoundFixture f;
    for (const char *n : {"a.wav", "b.wav", "c.wav"})
        f.AddWav(n);
    WriteTextFile(f.dir.file("sound.ini"),
                  "[hint]\nvolume=0.25\nfile0=Sound\\a.wav\n"
                  "[loud_hint]\nvolume=0.75\nfile0=Sound\\a.wav\n"
                  "[three]\nfile0=Sound\\a.wav\nfile1=Sound\\b.wav\nfile2=Sound\\c.wav\n"
                  "[no_files]\nvolume=0.5\n"
                  "[broken]\nfile0=Sound\\missing.wav\n");
    f.sounds->Init();

    int draws = 0;
    // The source counts how often a random number is asked for. It refers to a local variable, so
    // it is removed right after the call it measures.
    fw::SetRandSource([&draws] {
        ++draws;
        return 0;
    });
    int id = f.sounds->PlayEvent("hint");
    fw::SetRandSource({});
    // One file: no random draw, the file is loaded on first use.
    EXPECT_EQ(draws, 0);
    ASSERT_EQ(id, 0);
    EXPECT_STREQ(f.sounds->GetSoundPath(0), "Sound\\a.wav");
    // Volumes such as 0.25 and 0.75 are exact in binary, so the step from float to double does not
    // disturb the comparison.
    EXPECT_DOUBLE_EQ(f.device.Sounds().GetBaseVolume(0), 0.25);
    // The volume belongs to the sound: the event that chose it last sets it.
    EXPECT_EQ(f.sounds->PlayEvent("loud_hint"), 0);
    EXPECT_DOUBLE_EQ(f.device.Sounds().GetBaseVolume(0), 0.75);
    // PlayEvent only chooses; PlaySound starts it.
    EXPECT_EQ(f.device.GetMixer().ActiveVoices(), 0);
    EXPECT_EQ(f.sounds->PlaySound(id), 1);
    EXPECT_EQ(f.device.GetMixer().ActiveVoices(), 1);

    // A fixed seed makes the run repeatable. 3000 picks from three files average 1000 each, and
    // the bounds leave a margin of about 150 either way.
    fw::SeedRand(7);
    int chosen[3] = {0, 0, 0};
    for (int i = 0; i < 3000; ++i) {
        int k = f.sounds->PlayEvent("three");
        ASSERT_GE(k, 0);
        const char *path = f.sounds->GetSoundPath((unsigned)k);
        // The letter before the extension selects the counter: "Sound\b.wav" has 11 characters, so
        // index 6 is 'b' and counter 1 goes up.
        ++chosen[path[strlen(path) - 5] - 'a'];
    }
    for (int c : chosen) {
        EXPECT_GT(c, 850);
        EXPECT_LT(c, 1150);
    }
    // Repeated picks reuse the table entry, and a.wav was already loaded by "hint", so three files
    // make three sounds.
    EXPECT_EQ(f.sounds->GetSoundCount(), 3u);

    // Event names are case sensitive, so "Hint" does not match "hint". An event without files is
    // reported just like an unknown one.
    for (const char *name : {"nope", "no_files", "Hint", ""})
        EXPECT_EQ(f.sounds->PlayEvent(name), -1) << name;
    EXPECT_EQ(f.sounds->PlayEvent("broken"), -1);
    std::string log = f.Log();
    // Mixed case: the log does not highlight a missing event.
    size_t at = log.find("Warning: couldn't find sound event - nope<BR>");
    ASSERT_NE(at, std::string::npos);
    // Cuts out the start of this one entry, from the preceding line break to the message, since
    // highlighting tags would stand before the time stamp.
    size_t begin = log.rfind("<BR>", at);
    std::string entry = log.substr(begin == std::string::npos ? 0 : begin, at - begin);
    EXPECT_EQ(entry.find("FONT"), std::string::npos) << entry;
    EXPECT_NE(log.find("Warning: couldn't find sound event - no_files<BR>"), std::string::npos);
    EXPECT_NE(log.find("Loading sound: 'Sound\\missing.wav' ... FAILED</FONT></B><BR>"),
              std::string::npos);
}

TEST(OggManagerSounds, FolderScanLoadsOggThenWavAndLookupsAreExact)
{
    SoundFixture f;
    f.AddWav("a.wav");
    f.AddWav("c.wav");
    WriteTextFile(f.dir.file("Sound/b.ogg"), ReadTextFile(ToneOggName() + ".ogg"));
    WriteTextFile(f.dir.file("Sound/notes.txt"), "not a sound");
    f.sounds->Init();
    f.sounds->LoadSoundFolder("Sound\\");

    // All ogg files are loaded before the first wav, so b.ogg gets id 0 ahead of a.wav; the text
    // file is passed over.
    const char *order[] = {"Sound\\b.ogg", "Sound\\a.wav", "Sound\\c.wav"};
    ASSERT_EQ(f.sounds->GetSoundCount(), 3u);
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_STREQ(f.sounds->GetSoundPath(i), order[i]);
        EXPECT_TRUE(f.device.Sounds().IsLoaded((int)i));
    }
    EXPECT_NE(f.Log().find("Loading sound: 'Sound\\b.ogg' ... OK<BR>"), std::string::npos);

    // A path already in the table returns its existing id, and the count does not grow.
    EXPECT_EQ(f.sounds->GetSoundIndex("Sound\\c.wav"), 2);
    EXPECT_EQ(f.sounds->GetSoundCount(), 3u);
    // Another letter case is another path: loaded again under its own id.
    EXPECT_EQ(f.sounds->GetSoundIndex("Sound\\A.WAV"), 3);
    EXPECT_EQ(f.sounds->GetSoundCount(), 4u);

    // Besides the missing file, these paths have no extension, a cut one, nothing but an
    // extension, one letter too many, or no text at all. Each gives -1 and its own FAILED entry.
    struct Refused {
        const char *path;
    } refused[] = {{"Sound\\missing.wav"}, {"Sound\\a"}, {"a.w"}, {".wav"},
                   {"Sound\\a.wave"}, {""}};
    for (const Refused &r : refused) {
        EXPECT_EQ(f.sounds->GetSoundIndex(r.path), -1) << r.path;
        EXPECT_NE(f.Log().find(std::string("Loading sound: '") + r.path + "' ... FAILED"),
                  std::string::npos)
            << r.path;
    }
    // A path too long for the table is refused whole, never cut to another name.
    std::string longPath = "Sound\\" + std::string(60, 'x') + ".wav";
    EXPECT_EQ(f.sounds->GetSoundIndex(longPath.c_str()), -1);
    EXPECT_NE(f.Log().find("WARNING: COggManager::LoadMusicFile(): sound path too long - '" +
                           longPath + "'"),
              std::string::npos);
    // Refused paths use up no slot, which is why the next file that loads receives id 4.
    EXPECT_EQ(f.sounds->GetSoundCount(), 4u);

    // A file that failed is tried again on the next request.
    f.AddWav("missing.wav");
    EXPECT_EQ(f.sounds->GetSoundIndex("Sound\\missing.wav"), 4);
}

TEST(OggManagerSounds, TheHundredthSoundLoadsAndTheNextIsRefused)
{
    SoundFixture f;
    // The loop includes the limit itself, so it writes 101 files, s000 to s100. Three-digit
    // padding keeps name order equal to number order, which the index checks below depend on.
    for (int i = 0; i <= MAX_SOUND_FILES; ++i) {
        char name[16];
        snprintf(name, sizeof name, "s%03d.wav", i);
        f.AddWav(name);
    }
    f.sounds->Init();
    f.sounds->LoadSoundFolder("Sound\\");
    EXPECT_EQ(f.sounds->GetSoundCount(), (unsigned)MAX_SOUND_FILES);
    EXPECT_STREQ(f.sounds->GetSoundPath(99), "Sound\\s099.wav");
    EXPECT_TRUE(f.device.Sounds().IsLoaded(99));
    // The refused file must not reach the device either, or the two tables would no longer match.
    EXPECT_FALSE(f.device.Sounds().IsLoaded(100));
    EXPECT_NE(f.Log().find("WARNING: COggManager::LoadMusicFile(): too many sound files"),
              std::string::npos);
    EXPECT_EQ(f.sounds->GetSoundIndex("Sound\\s100.wav"), -1);
    // A full table still answers for paths it holds; only new ones are turned away.
    EXPECT_EQ(f.sounds->GetSoundIndex("Sound\\s042.wav"), 42);
}

TEST(OggManagerSounds, PlaySoundTakesOnlyIndexesOfTheTable)
{
    SoundFixture f;
    f.sounds->Init();
    for (int index : {-1, 0, 1, 100, 1 << 30})
        EXPECT_EQ(f.sounds->PlaySound(index), 0) << "empty table, " << index;

    f.AddWav("a.wav");
    f.AddWav("b.wav");
    f.sounds->LoadSoundFolder("Sound\\");
    // The bound is the number of loaded sounds, not the table's capacity: with two sounds, 2 and
    // 99 are refused although the table could hold them. The last index is the smallest int,
    // written as a subtraction because its positive part does not fit an int.
    struct Case {
        int index, want;
    } cases[] = {{-1, 0}, {0, 1}, {1, 1}, {2, 0}, {99, 0}, {-2147483647 - 1, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(f.sounds->PlaySound(c.index), c.want) << c.index;
    // Only the two accepted calls started a voice.
    EXPECT_EQ(f.device.GetMixer().ActiveVoices(), 2);
}

TEST(OggManagerSounds, VolumesReachTheDevice)
{
    SoundFixture f;
    EXPECT_EQ(f.sounds->SetMusicVolume(0.25f), 1);
    EXPECT_EQ(f.sounds->SetSfxVolume(0.5f), 1);
    EXPECT_DOUBLE_EQ(f.device.GetMusicVolume(), 0.25);
    EXPECT_DOUBLE_EQ(f.device.GetSfxVolume(), 0.5);
    // Values outside 0 to 1 are clamped before they reach the device: 3.0 becomes 1.0 and -1.0
    // becomes 0.0.
    f.sounds->SetMusicVolume(3.0f);
    f.sounds->SetSfxVolume(-1.0f);
    EXPECT_DOUBLE_EQ(f.device.GetMusicVolume(), 1.0);
    EXPECT_DOUBLE_EQ(f.device.GetSfxVolume(), 0.0);

    // Without a device the calls still answer as the game expects.
    COggManager alone{};
    // A volume call reports success even with no device, while loading gives -1 and playing gives
    // 0.
    EXPECT_EQ(alone.SetMusicVolume(0.5f), 1);
    EXPECT_EQ(alone.GetSoundIndex("Sound\\a.wav"), -1);
    EXPECT_EQ(alone.PlaySound(0), 0);
}

TEST(OggManagerSounds, AfterFreeNoIndexPlaysAReleasedSlot)
{
    SoundFixture f;
    f.AddWav("a.wav");
    WriteTextFile(f.dir.file("sound.ini"), "[hint]\nfile0=Sound\\a.wav\n");
    f.sounds->Init();
    f.sounds->LoadSoundFolder("Sound\\");
    ASSERT_EQ(f.sounds->PlaySound(0), 1);

    // Releasing stops the running voice, unloads the device's slot and empties the sound table, so
    // index 0 is refused until something is loaded again.
    f.sounds->FreeMusicManager();
    EXPECT_NE(f.Log().find("COggManager::FreeMusicManager()<BR>"), std::string::npos);
    EXPECT_FALSE(f.device.Sounds().IsLoaded(0));
    EXPECT_EQ(f.device.GetMixer().ActiveVoices(), 0);
    EXPECT_EQ(f.sounds->PlaySound(0), 0);
    // A later request loads the file afresh instead of naming the freed slot.
    int id = f.sounds->PlayEvent("hint");
    // The events survive the release, so "hint" is still found without another Init, and its file
    // takes id 0 because numbering starts over.
    ASSERT_EQ(id, 0);
    EXPECT_TRUE(f.device.Sounds().IsLoaded(0));
    EXPECT_EQ(f.sounds->PlaySound(id), 1);
}

} // namespace
