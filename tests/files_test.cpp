/*
 * Exercises file lookup, safe replacing and appending, the settings store, folder locks and
 * program starts against real files, links, pipes and child processes. Each test makes a
 * ScratchDir before it touches a path, because bare names such as "players.ini" must mean the same
 * file as dir.file("players.ini"). Refused writes are judged by the return value, by what is left
 * on disk and by the path and reason that RecordedWriteFailures gathered. Faults, sudden stops and
 * program starts are played through hooks, which have to be cleared so that they do not reach the
 * next test. Cases that need a file of another user run only as root and are skipped otherwise.
 */
#include "platform/Files.h"
#include "platform/SettingsStore.h"
#include "platform/Shell.h"

#include "FaultUtil.h"
#include "TestUtil.h"
#include "engine/Settings.h"

#include <cerrno>
#include <fcntl.h>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

// Paths written with backslashes and in another letter case must find the file on disk. The
// missing file in the same folder shows that the loose match does not accept just anything.
TEST(Files, BackslashesAndLetterCase)
{
    ScratchDir dir;
    fw::MakeFolders("Graphics/Shapes");
    WriteTextFile(dir.file("Graphics/Shapes/Key.png"), "k");
    struct Case {
        const char *name, *path;
        bool found;
    } cases[] = {
        {"backslashes", "Graphics\\Shapes\\Key.png", true},
        {"other case", "graphics\\SHAPES\\key.PNG", true},
        {"absolute with backslashes", nullptr, true},
        {"missing", "Graphics\\Shapes\\Cup.png", false},
    };
    // The scratch folder is known only at run time, so its case has a null path in the table and
    // the loop puts this string in its place.
    std::string abs = dir.path() + "\\GRAPHICS\\shapes\\Key.png";
    for (const Case &c : cases) {
        const char *p = c.path ? c.path : abs.c_str();
        EXPECT_EQ(fw::FileExists(p), c.found) << c.name;
    }
    // For a file that does not exist yet, the folders take their spelling from the disk and the
    // last part stays as given, so a new file lands in the existing folder and not in a second one
    // named "graphics".
    EXPECT_EQ(fw::ResolvePath("graphics\\shapes\\new.png"), "Graphics/Shapes/new.png");
    FILE *f = fw::OpenFile("GRAPHICS\\Shapes\\key.png", "rb");
    ASSERT_NE(f, nullptr);
    fclose(f);
}

TEST(Files, SearchByPatternIsSortedAndIgnoresCase)
{
    ScratchDir dir;
    // A folder whose name fits "*.ogg"; it is missing from the expected lists because a search
    // gives files only.
    fw::MakeFolders("Sound/sub.ogg");
    for (const char *n : {"b.ogg", "A.OGG", "c.wav", "a2.ogg", "x.ogg.bak"})
        WriteTextFile(dir.file(std::string("Sound/") + n), "");
    // The expected order is the same whether letter case counts or not: '.' sorts before '2', and
    // 'A' before 'a'.
    EXPECT_EQ(fw::FindFiles("Sound\\*.ogg"), (std::vector<std::string>{"A.OGG", "a2.ogg", "b.ogg"}));
    // The '?' takes exactly one character, so "a2.ogg" drops out, while '*' may run over a further
    // dot and lets "x.ogg.bak" in.
    EXPECT_EQ(fw::FindFiles("sound\\?.*"),
              (std::vector<std::string>{"A.OGG", "b.ogg", "c.wav", "x.ogg.bak"}));
    // A folder that does not exist gives an empty list, not an error.
    EXPECT_TRUE(fw::FindFiles("Nothing\\*.png").empty());
    WriteTextFile(dir.file("top.png"), "");
    std::vector<fw::DirEntry> here = fw::ListFolder("");
    // The two entries are the folder Sound and top.png; the list is sorted, so the folder is at
    // index 0.
    ASSERT_EQ(here.size(), 2u);
    EXPECT_EQ(here[1].name, "top.png");
    EXPECT_TRUE(here[1].isRegularFile);
    EXPECT_TRUE(here[0].isFolder);
}

// The title becomes a folder name, so whatever could lead out of the config folder or spoil a name
// is dropped: "../My/Game:\x01 Title" loses its dots, slashes, colon and control byte but keeps
// the space, giving "MyGame Title".
TEST(Files, SettingsStoreFolderComesFromTheTitle)
{
    ScratchDir dir;
    setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    fw::SettingsStoreOpen("../My/Game:\x01 Title");
    EXPECT_EQ(fw::SettingsStorePath(), dir.path() + "/MyGame Title/settings.ini");
    // Starts at a value other than the one written below, so that reading 0 proves the store
    // filled it in.
    int v = 7;
    EXPECT_FALSE(fw::SettingsReadInt("Windowed", v));
    EXPECT_TRUE(fw::SettingsWriteInt("Windowed", 0));
    EXPECT_TRUE(fw::SettingsReadInt("Windowed", v));
    EXPECT_EQ(v, 0);
    // A folder that cannot be made is a failed write like any other.
    WriteTextFile(dir.file("plain"), "");
    // The config folder is now a plain file, so making "Game" below it fails with ENOTDIR, whose
    // text is the reason expected below.
    setenv("XDG_CONFIG_HOME", dir.file("plain").c_str(), 1);
    fw::SettingsStoreOpen("Game");
    RecordedWriteFailures failures;
    EXPECT_FALSE(fw::SettingsWriteInt("Windowed", 1));
    EXPECT_EQ(failures.List(), (std::vector<std::pair<std::string, std::string>>{
                                   {dir.file("plain/Game/settings.ini"), "Not a directory"}}));
    // The variable belongs to the whole process; left set, it would point later tests at a scratch
    // folder that is gone.
    unsetenv("XDG_CONFIG_HOME");
}

// A pid that belonged to a process that has ended.
pid_t GonePid()
{
    pid_t child = fork();
    // _exit skips the exit handlers and stream buffers copied from the parent, which would
    // otherwise run or be flushed twice.
    if (child == 0)
        _exit(0);
    // Until it is waited for, an ended child stays in the process table as a zombie and its pid
    // still counts as in use.
    waitpid(child, nullptr, 0);
    return child;
}

// Permission bits together with setuid, setgid and sticky, or 0 when stat fails. It follows links,
// so for a link it gives the mode of the target.
mode_t ModeOf(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The names in the folder, sorted.
std::vector<std::string> Names(const std::string &folder)
{
    std::vector<std::string> names;
    for (const fw::DirEntry &e : fw::ListFolder(folder.c_str()))
        names.push_back(e.name);
    return names;
}

// A rename needs write permission on the folder, not on the file, so a read-only file could be
// replaced without any error from the system. The refusal therefore has to come from a check of
// the mode, and it must hold for root as well.
TEST(Files, ReplaceKeepsModeAndOwnerAndRefusesReadOnlyFiles)
{
    ScratchDir dir;
    // A numeric id is enough for chown; no account with this number has to exist.
    const uid_t other = 54321;
    struct Case {
        const char *name;
        mode_t mode;
        bool otherOwner, written;
    } cases[] = {
        {"private", 0600, false, true},
        {"group-readable", 0640, false, true},
        {"world-readable", 0644, false, true},
        {"read-only for all", 0444, false, false},
        {"read-only for its owner", 0400, false, false},
        {"another user's", 0666, true, true},
    };
    for (const Case &c : cases) {
        // Only root can give a file away.
        if (c.otherOwner && geteuid() != 0)
            continue;
        RecordedWriteFailures failures;
        std::string p = dir.file("players.ini");
        // The file of the last round may be read-only or belong to another user, so each round
        // starts with a new one.
        fw::RemoveFile(p.c_str());
        WriteTextFile(p, "old");
        chmod(p.c_str(), c.mode);
        if (c.otherOwner) {
            ASSERT_EQ(chown(p.c_str(), other, other), 0);
        }
        EXPECT_EQ(fw::WriteFileAtomic("players.ini", "new"), c.written) << c.name;
        EXPECT_EQ(ReadTextFile(p), c.written ? "new" : "old") << c.name;
        EXPECT_EQ(ModeOf(p), c.mode) << c.name;
        struct stat st;
        ASSERT_EQ(stat(p.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, c.otherOwner ? other : geteuid()) << c.name;
        if (c.written)
            EXPECT_TRUE(failures.List().empty()) << c.name;
        else
            EXPECT_EQ(failures.List(),
                      (std::vector<std::pair<std::string, std::string>>{
                          {"players.ini", "the file is marked read-only"}}))
                << c.name;
        // After a success as well as after a refusal, no temporary file may stay beside the
        // target.
        EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"players.ini"}) << c.name;
    }
    // A new file gets the usual mode of new files, not a private one.
    mode_t mask = umask(022);
    // With the mask at 022 the usual 0666 of a new file becomes 0644. A temporary file made
    // private and then renamed would show up here as 0600.
    ASSERT_TRUE(fw::WriteFileAtomic("fresh.ini", "x"));
    umask(mask);
    EXPECT_EQ(ModeOf(dir.file("fresh.ini")), 0644u);
}

// The two ways a file is written: replaced whole, or started anew as the log is.
struct Writer {
    const char *name;
    bool (*write)(const char *path, const std::string &bytes);
};
// The lambdas capture nothing, so they convert to the plain function pointer in Writer. The last
// argument of AppendToFile makes it start the file anew instead of adding to its end.
const Writer kWriters[] = {
    {"replace", [](const char *path, const std::string &bytes) { return fw::WriteFileAtomic(path, bytes); }},
    {"log start", [](const char *path, const std::string &bytes) { return fw::AppendToFile(path, bytes, true); }},
};

// A link is followed only if the user owns it and others cannot write in the folder that holds it;
// otherwise someone else could choose which of the user's files gets overwritten. In the refused
// cases the target must keep its bytes and its mode.
TEST(Files, WritesThroughALinkOnlyWhenOnlyTheUserCanChangeIt)
{
    ScratchDir dir;
    fw::MakeFolders("real");
    fw::MakeFolders("shared");
    // chmod is not subject to the umask, so the folder really becomes writable for all.
    chmod(dir.file("shared").c_str(), 0777);
    struct Case {
        const char *name, *link;
        bool otherOwner, written;
        const char *reason;
    } cases[] = {
        {"own link", "players.ini", false, true, ""},
        {"link in a folder others can write", "shared/players.ini", false, false,
         "others may change the folder of the symbolic link 'shared/players.ini'"},
        {"another user's link", "players.ini", true, false,
         "the symbolic link 'players.ini' belongs to another user"},
    };
    // Each case runs with both writers. The case is taken by copy, because its name is changed in
    // the loop.
    for (const Writer &w : kWriters)
    for (Case c : cases) {
        if (c.otherOwner && geteuid() != 0)
            continue;
        std::string label = std::string(w.name) + ", " + c.name;
        // The pointer stays good for this round only, as label ends with it.
        c.name = label.c_str();
        RecordedWriteFailures failures;
        WriteTextFile(dir.file("real/players.ini"), "old");
        chmod(dir.file("real/players.ini").c_str(), 0600);
        // symlink fails if the name exists, so the link of the previous round goes first. In the
        // first round there is nothing to remove and the result does not matter.
        unlink(dir.file(c.link).c_str());
        // A relative target is resolved from the folder of the link, not from the current one, so
        // the link inside "shared" has to go up one level first.
        std::string target = strchr(c.link, '/') ? "../real/players.ini" : "real/players.ini";
        ASSERT_EQ(symlink(target.c_str(), dir.file(c.link).c_str()), 0) << c.name;
        if (c.otherOwner) {
            // lchown gives away the link itself; chown would follow it and change the target
            // instead.
            ASSERT_EQ(lchown(dir.file(c.link).c_str(), 54321, 54321), 0);
        }
        EXPECT_EQ(w.write(c.link, "new"), c.written) << c.name;
        EXPECT_EQ(ReadTextFile(dir.file("real/players.ini")), c.written ? "new" : "old") << c.name;
        EXPECT_EQ(ModeOf(dir.file("real/players.ini")), 0600u) << c.name;
        struct stat st;
        // lstat looks at the link and not at its target, so a write that put a regular file in the
        // link's place would be noticed.
        ASSERT_EQ(lstat(dir.file(c.link).c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << c.name << ": the link stays a link";
        if (c.written)
            EXPECT_TRUE(failures.List().empty()) << c.name;
        else
            EXPECT_EQ(failures.List(), (std::vector<std::pair<std::string, std::string>>{
                                           {c.link, c.reason}}))
                << c.name;
        // The target's folder is the one to look at, since that is where a leftover temporary file
        // would lie when writing through a link.
        EXPECT_EQ(Names(dir.file("real")), std::vector<std::string>{"players.ini"}) << c.name;
    }
}

// Opening a pipe for writing normally blocks until a reader comes, so a wrong order of steps would
// hang this test rather than fail it. The pipe that has a reader covers the opposite: its open
// succeeds, so only a check of the file type can refuse it.
TEST(Files, OnlyARegularFileIsWrittenAndNoWriteWaitsForAReader)
{
    ScratchDir dir;
    ASSERT_EQ(mkfifo("pipe", 0644), 0);
    ASSERT_EQ(mkfifo("read pipe", 0644), 0);
    // A reader makes an open of the pipe for writing go through at once.
    int reader = open("read pipe", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_EQ(mkdir("folder", 0755), 0);
    // The user's own link may be followed, so here it is the type of the target that leads to the
    // refusal.
    ASSERT_EQ(symlink("/dev/null", "device"), 0);
    for (const Writer &w : kWriters) {
        for (const char *name : {"read pipe", "pipe", "folder", "device"}) {
            RecordedWriteFailures failures;
            EXPECT_FALSE(w.write(name, "entry")) << w.name << ", " << name;
            EXPECT_EQ(failures.List(), (std::vector<std::pair<std::string, std::string>>{
                                           {name, "not a regular file"}}))
                << w.name << ", " << name;
        }
    }
    char buf[16];
    // Without a writer a non-blocking read gives 0, or -1 on an error. A positive count would mean
    // that part of "entry" got into the pipe.
    EXPECT_LE(read(reader, buf, sizeof buf), 0);
    close(reader);
}

TEST(Files, AReadTakesOnlyARegularFileAndNeverWaitsForAWriter)
{
    ScratchDir dir;
    ASSERT_EQ(mkfifo("pipe.xml", 0644), 0);
    ASSERT_EQ(mkfifo("written pipe.xml", 0644), 0);
    // A writer lets an open of the pipe for reading go through at once.
    int reader = open("written pipe.xml", O_RDONLY | O_NONBLOCK);
    // The reader has to be open first, since a non-blocking open for writing fails with ENXIO when
    // the pipe has none.
    int writer = open("written pipe.xml", O_WRONLY | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(mkdir("folder.xml", 0755), 0);
    for (const char *name : {"written pipe.xml", "pipe.xml", "folder.xml"}) {
        // fopen in read mode also succeeds on a folder on Linux and only the later read fails, so
        // a null result here needs a check of the type.
        FILE *f = fw::OpenFile(name, "rb");
        EXPECT_EQ(f, nullptr) << name;
        if (f)
            fclose(f);
        std::string bytes;
        EXPECT_FALSE(fw::ReadWholeFile(name, bytes)) << name;
    }
    close(writer);
    close(reader);
    WriteTextFile(dir.file("plain.xml"), "<a/>");
    std::string bytes;
    EXPECT_TRUE(fw::ReadWholeFile("PLAIN.xml", bytes));
    EXPECT_EQ(bytes, "<a/>");
}

// A played read fault: bytes up to the room come, then the read fails with the
// error; seeking still works, and a file with no fault reads whole.
TEST(Files, APlayedReadFaultStopsTheReadAtItsRoom)
{
    ScratchDir dir;
    WriteTextFile(dir.file("a.xml"), "0123456789");
    WriteTextFile(dir.file("b.xml"), "abc");
    // The room is half the size: a.xml has 10 bytes, so 5 can be read before EIO. An empty
    // ReadFault means no fault.
    fw::SetReadFaultHook([](const char *path, size_t size) {
        return strstr(path, "a.xml") ? fw::ReadFault{EIO, size / 2} : fw::ReadFault{};
    });
    FILE *f = fw::OpenFile("a.xml", "rb");
    ASSERT_NE(f, nullptr);
    char buf[16] = {};
    EXPECT_EQ(fread(buf, 1, sizeof buf, f), 5u);
    EXPECT_STREQ(buf, "01234");
    EXPECT_TRUE(ferror(f));
    EXPECT_EQ(errno, EIO);
    // fseek clears the end-of-file mark but not the error mark, so the latter is cleared by hand.
    clearerr(f);
    ASSERT_EQ(fseek(f, 0, SEEK_END), 0);
    // The seek sees the full size of 10, not the room of 5.
    EXPECT_EQ(ftell(f), 10);
    ASSERT_EQ(fseek(f, 3, SEEK_SET), 0);
    // The room counts from the start of the file and not per read: from offset 3 up to 5 only two
    // bytes are left.
    EXPECT_EQ(fread(buf, 1, sizeof buf, f), 2u);
    fclose(f);
    std::string bytes;
    EXPECT_FALSE(fw::ReadWholeFile("a.xml", bytes));
    EXPECT_TRUE(fw::ReadWholeFile("b.xml", bytes));
    EXPECT_EQ(bytes, "abc");
    fw::SetReadFaultHook(nullptr);
    EXPECT_TRUE(fw::ReadWholeFile("a.xml", bytes));
    EXPECT_EQ(bytes, "0123456789");
}

// A temporary file is named after its target, then ".tmp", the writer's pid, a dot and a number. A
// write removes those of its own target whose process is gone; a living writer may still need its
// file, and a name that fits only in part may be somebody's data.
TEST(Files, StaleTemporaryFilesOfGoneWritersAreRemovedBeforeAWrite)
{
    ScratchDir dir;
    fw::MakeFolders("Levels");
    std::string gone = std::to_string(GonePid()), mine = std::to_string(getpid());
    struct Case {
        std::string name;
        bool removed;
    } cases[] = {
        {"Levels/locations.xml.tmp" + gone + ".3", true},
        {"Levels/locations.xml.tmp" + gone + ".0", true},
        {"Levels/locations.xml.tmp" + mine + ".7", false},  // a writer of this process
        {"Levels/locations.xml.tmp1.0", false},              // its writer still runs
        {"Levels/level_1.xml.tmp" + gone + ".0", false},     // another file's
        {"Levels/locations.xml.tmp" + gone + ".0.bak", false}, // not our pattern
        {"Levels/locations.xml.tmpx.0", false},
        {"Levels/locations.xml.tmp" + gone + ".", false},
    };
    for (const Case &c : cases)
        WriteTextFile(dir.file(c.name), "partial");
    // This name fits the pattern and the pid is gone, so only being a link keeps it.
    ASSERT_EQ(symlink("locations.xml", dir.file("Levels/locations.xml.tmp" + gone + ".9").c_str()), 0);

    ASSERT_TRUE(fw::WriteFileAtomic("Levels\\locations.xml", "<LocationList/>"));
    for (const Case &c : cases)
        EXPECT_EQ(fw::FileExists(c.name.c_str()), !c.removed) << c.name;
    struct stat st;
    EXPECT_EQ(lstat(dir.file("Levels/locations.xml.tmp" + gone + ".9").c_str(), &st), 0)
        << "only regular files go";
}

TEST(Files, AReplaceStoppedAtAnyStepLeavesTheOldOrTheNewFile)
{
    ScratchDir dir;
    struct Case {
        const char *name;
        fw::ReplaceStep step;
        const char *left;
    } cases[] = {
        {"after the temporary file", fw::ReplaceStep::TempWritten, "old"},
        {"after the flush", fw::ReplaceStep::TempFlushed, "old"},
        {"after the rename", fw::ReplaceStep::Renamed, "new"},
    };
    // A static variable can be used in the hook without a capture. It is set before the fork, so
    // the child's copy holds the step of this case.
    static fw::ReplaceStep stopAt;
    for (const Case &c : cases) {
        ASSERT_TRUE(fw::WriteFileAtomic("scores.ini", "old"));
        stopAt = c.step;
        // SIGKILL cannot be caught, so the writer stops with no cleanup at all, as in a crash. It
        // has to be a child, or the test itself would end.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            fw::SetReplaceStepHook([](fw::ReplaceStep step) {
                if (step == stopAt)
                    raise(SIGKILL);
            });
            fw::WriteFileAtomic("scores.ini", "new");
            // Reached only if the hook did not fire at the step; the child then ends normally and
            // the WIFSIGNALED check below fails.
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << c.name;
        EXPECT_EQ(ReadTextFile(dir.file("scores.ini")), c.left) << c.name;
        // The killed child has been waited for, so its pid is gone and this write must clear away
        // the temporary file it left.
        ASSERT_TRUE(fw::WriteFileAtomic("scores.ini", "next")) << c.name;
        EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"scores.ini"}) << c.name;
        EXPECT_EQ(ReadTextFile(dir.file("scores.ini")), "next") << c.name;
    }
}

TEST(Files, FailedWritesAreReportedAndLeaveNothingBehind)
{
    ScratchDir dir;
    WriteTextFile(dir.file("config.ini"), "old");
    WriteTextFile(dir.file("applog.htm"), "start");
    struct Case {
        const char *name;
        int error;
        // The number of bytes that still go through before the error. With 2, "new text" breaks
        // off after "ne"; with 0, nothing is written.
        size_t room;
        const char *reason;
    } cases[] = {
        {"disk full midway", ENOSPC, 2, "No space left on device"},
        {"read-only folder", EROFS, 0, "Read-only file system"},
        {"no permission", EACCES, 0, "Permission denied"},
    };
    for (const Case &c : cases) {
        // Made inside the loop so that the faults end with each round; the append after the loop
        // relies on that.
        PlayedWriteFaults faults;
        faults.Add("config.ini", c.error, c.room);
        faults.Add("applog.htm", c.error, c.room);
        RecordedWriteFailures failures;
        EXPECT_FALSE(fw::WriteFileAtomic("config.ini", "new text")) << c.name;
        EXPECT_FALSE(fw::AppendToFile("applog.htm", "an entry", false)) << c.name;
        // Starting the log anew may already have emptied it when the write fails, so below both
        // "start" and an empty file are accepted, but no part of an entry.
        EXPECT_FALSE(fw::AppendToFile("applog.htm", "an entry", true)) << c.name;
        EXPECT_EQ(failures.List(), (std::vector<std::pair<std::string, std::string>>{
                                       {"config.ini", c.reason},
                                       {"applog.htm", c.reason},
                                       {"applog.htm", c.reason}}))
            << c.name;
        EXPECT_EQ(ReadTextFile(dir.file("config.ini")), "old") << c.name;
        std::string log = ReadTextFile(dir.file("applog.htm"));
        EXPECT_TRUE(log == "start" || log.empty()) << c.name << ": " << log;
        // Puts the log back for the next case and for the append after the loop, which expects
        // "start" before " more".
        WriteTextFile(dir.file("applog.htm"), "start");
        EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"applog.htm", "config.ini"})) << c.name;
    }
    ASSERT_TRUE(fw::AppendToFile("applog.htm", " more", false));
    EXPECT_EQ(ReadTextFile(dir.file("applog.htm")), "start more");
}

TEST(Files, AFolderLockIsHeldOnceAndAFolderCheckLeavesNothing)
{
    ScratchDir dir;
    fw::FolderLock first, second;
    EXPECT_EQ(first.Take(dir.path().c_str()), fw::FolderLock::TAKEN);
    // Both locks are in the same process, so the lock has to belong to the object that took it and
    // not to the process.
    EXPECT_EQ(second.Take(dir.path().c_str()), fw::FolderLock::HELD_ELSEWHERE);
    EXPECT_FALSE(second.IsHeld());
    // A folder that cannot be opened is told apart from one that is locked by someone else.
    EXPECT_EQ(second.Take("missing"), fw::FolderLock::UNAVAILABLE);
    first.Release();
    EXPECT_EQ(second.Take(dir.path().c_str()), fw::FolderLock::TAKEN);

    std::string reason;
    EXPECT_TRUE(fw::CanWriteInFolder(dir.path().c_str(), reason)) << reason;
    PlayedWriteFaults faults;
    // The check has to really write to learn this: with room for one byte, its trial write runs
    // into the full disk.
    faults.Add(dir.path(), ENOSPC, 1);
    EXPECT_FALSE(fw::CanWriteInFolder(dir.path().c_str(), reason));
    EXPECT_EQ(reason, "No space left on device");
    // Neither the lock, which is still held here, nor the two checks may leave a file in the
    // folder.
    EXPECT_TRUE(Names(dir.path()).empty());
}

// Replaces the real start of a program by a recorder that keeps the argument list and reports
// success, so these tests launch nothing.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fw::SetSpawnHook([this](const std::vector<std::string> &argv) {
            started.push_back(argv);
            return true;
        });
    }
    // The hook holds a pointer to this fixture, which is destroyed after the test, so it must not
    // stay set.
    void TearDown() override { fw::SetSpawnHook(nullptr); }
    ScratchDir dir;
    std::vector<std::vector<std::string>> started;
};

TEST_F(ShellTest, UrlFilesOpenOnlyWebAddresses)
{
    // Control characters are refused in each form they can take: as a raw byte, as UTF-8 (C2 9B)
    // and in overlong forms, where C1 BF decodes to (1 << 6) | 0x3F = 0x7F, DEL. Looking for bytes
    // 0x80 to 0x9F alone would also refuse the letters C4 81 and D1 80, so sequences have to be
    // decoded. A lone E9 is not valid UTF-8 but passes as a Latin-1 letter.
    struct Case {
        const char *name, *content;
        bool opened;
    } cases[] = {
        {"https", "[InternetShortcut]\r\nURL=https://example.org/play\r\n", true},
        {"http upper case", "[InternetShortcut]\nURL=HTTP://example.org/\n", true},
        {"file scheme", "[InternetShortcut]\nURL=file:///etc/passwd\n", false},
        {"option lookalike", "[InternetShortcut]\nURL=--help\n", false},
        {"control character", "[InternetShortcut]\nURL=https://a\x07.org\n", false},
        {"C1 byte", "[InternetShortcut]\nURL=https://a\x85.org\n", false},
        {"C1 in UTF-8", "[InternetShortcut]\nURL=https://a\xC2\x9B.org\n", false},
        {"first C1 in UTF-8", "[InternetShortcut]\nURL=https://a\xC2\x80.org\n", false},
        {"LF in an overlong three-byte form", "[InternetShortcut]\nURL=https://a\xE0\x80\x8A.org\n", false},
        {"DEL in an overlong two-byte form", "[InternetShortcut]\nURL=https://a\xC1\xBF.org\n", false},
        {"DEL in an overlong three-byte form", "[InternetShortcut]\nURL=https://a\xE0\x81\xBF.org\n", false},
        {"ESC in an overlong four-byte form", "[InternetShortcut]\nURL=https://a\xF0\x80\x80\x9B.org\n",
         false},
        {"letters whose UTF-8 holds 0x80-0x9F", "[InternetShortcut]\nURL=https://\xC4\x81\xD1\x80.org/\n",
         true},
        {"Latin-1 letter", "[InternetShortcut]\nURL=https://caf\xE9.org/\n", true},
        {"no section", "URL=https://example.org/\n", false},
    };
    for (const Case &c : cases) {
        started.clear();
        WriteTextFile(dir.file("play.url"), c.content);
        EXPECT_EQ(OpenFileWithShell("play.url"), c.opened ? 1 : 0) << c.name;
        EXPECT_EQ(started.size(), c.opened ? 1u : 0u) << c.name;
    }
    started.clear();
    WriteTextFile(dir.file("play.url"), "[InternetShortcut]\nURL=https://example.org/a b\n");
    ASSERT_EQ(OpenFileWithShell("play.url"), 1);
    // The address with a space stays one argument, so no shell splits it on the way.
    EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", "https://example.org/a b"}));
    EXPECT_EQ(OpenFileWithShell("missing.url"), 0);
}

// Each round starts from a program that may be started, and make() then spoils one thing about it.
// The first row changes nothing and proves that the starting point is accepted, so a refusal in a
// later row comes from that row's change.
TEST_F(ShellTest, ProgramsStartOnlyWhenNoOneElseCanHavePutThemThere)
{
    fw::MakeFolders("fscommand");
    std::string exe = dir.file("fscommand/tarvex.exe");
    struct Case {
        const char *name;
        std::function<void()> make;
        bool started;
    } cases[] = {
        {"own executable", [] {}, true},
        {"not executable", [&] { chmod(exe.c_str(), 0644); }, false},
        {"world-writable", [&] { chmod(exe.c_str(), 0757); }, false},
        {"group-writable", [&] { chmod(exe.c_str(), 0775); }, false},
        {"setuid", [&] { chmod(exe.c_str(), 04755); }, false},
        {"setgid", [&] { chmod(exe.c_str(), 02755); }, false},
        {"folder others can write", [&] { chmod(dir.file("fscommand").c_str(), 0777); }, false},
        {"start folder others can write", [&] { chmod(dir.path().c_str(), 0777); }, false},
        {"link to a system program",
         [&] {
             unlink(exe.c_str());
             symlink("/bin/true", exe.c_str());
         },
         false},
        {"link to an own program",
         [&] {
             // The target is the user's own and has a proper mode, so the link alone is the reason
             // to refuse.
             WriteTextFile(dir.file("own.exe"), "#!/bin/sh\n");
             chmod(dir.file("own.exe").c_str(), 0755);
             unlink(exe.c_str());
             symlink("../own.exe", exe.c_str());
         },
         false},
        {"folder that is a link",
         [&] {
             fw::MakeFolders("elsewhere");
             // rmdir takes only an empty folder, so the program is moved out first. The path then
             // still leads to a good program, but through a linked folder.
             rename(exe.c_str(), dir.file("elsewhere/tarvex.exe").c_str());
             rmdir(dir.file("fscommand").c_str());
             symlink("elsewhere", dir.file("fscommand").c_str());
         },
         false},
        {"another user's", [&] { chown(exe.c_str(), 54321, 54321); }, false},
        {"a folder", [&] { rename(exe.c_str(), dir.file("x").c_str()); mkdir(exe.c_str(), 0755); }, false},
        {"missing", [&] { unlink(exe.c_str()); }, false},
    };
    for (const Case &c : cases) {
        // Only root can give a file away; the rows before it need no root.
        if (strcmp(c.name, "another user's") == 0 && geteuid() != 0)
            continue;
        // Empties the scratch folder but keeps the folder itself, since relative names are
        // resolved from it.
        std::string cleanup = "rm -rf '" + dir.path() + "'/* && mkdir '" + dir.path() + "/fscommand'";
        // Undoes the row that opened the start folder to others, which would otherwise make the
        // later rows fail for the wrong reason.
        chmod(dir.path().c_str(), 0700);
        ASSERT_EQ(system(cleanup.c_str()), 0);
        WriteTextFile(exe, "#!/bin/sh\n");
        chmod(exe.c_str(), 0755);
        c.make();
        started.clear();
        EXPECT_EQ(fw::StartProgram("fscommand\\tarvex.exe"), c.started) << c.name;
        EXPECT_EQ(started.size(), c.started ? 1u : 0u) << c.name;
        if (c.started) {
            // The started path is the resolved one with forward slashes, and no other arguments
            // are added.
            EXPECT_EQ(started[0], std::vector<std::string>{"fscommand/tarvex.exe"});
        }
    }
    chmod(dir.path().c_str(), 0700);
}

TEST(Shell, TheCheckedProgramIsTheOneStarted)
{
    // No recorder: the program really runs, and leaves its mark.
    ScratchDir dir;
    fw::MakeFolders("fscommand");
    std::string exe = dir.file("fscommand/tarvex.exe");
    WriteTextFile(exe, "#!/bin/sh\necho ran > \"" + dir.file("mark") + "\"\n");
    chmod(exe.c_str(), 0755);
    ASSERT_TRUE(fw::StartProgram("fscommand\\tarvex.exe"));
    int status = 0;
    // The program runs beside the test, so its end has to be awaited before the mark is read.
    ASSERT_GT(wait(&status), 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadTextFile(dir.file("mark")), "ran\n");
}

} // namespace
