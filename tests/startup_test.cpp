// What a run claims before it writes anything: its folders, alone, and whether
// they can be written at all.
#include "game/GameApp.h"

#include "FaultUtil.h"
#include "TestUtil.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

namespace {

TEST(Startup, ASecondCopyInTheSameFolderStopsWithoutWriting)
{
    ScratchDir dir, start;
    // The first copy is another process that holds the folder until told to go.
    int ready[2], done[2];
    // Two pipes keep the processes in step: over ready the child reports its claim, over done it
    // is told to end.
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        std::vector<fw::FolderLock> held;
        std::string message;
        bool claimed = ClaimRuntimeFolders({dir.path()}, held, message);
        char c = claimed ? '1' : '0';
        // The read blocks until the parent writes, and held stays alive meanwhile, so the folder
        // remains claimed during all the cases below.
        if (write(ready[1], &c, 1) != 1 || read(done[0], &c, 1) < 0) {
        }
        // Ends without running destructors, so the child does not clean up the scratch folders
        // that the parent still uses.
        _exit(0);
    }
    char c = 0;
    // Waits for the child's claim; otherwise the parent could be first and get the folder itself.
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, '1');

    struct Case {
        const char *name;
        std::vector<std::string> folders;
    } cases[] = {
        {"same folder", {dir.path()}},
        {"the program's folder is held", {start.path(), dir.path()}},
        {"by another name", {dir.path() + "/."}},
    };
    for (const Case &c : cases) {
        std::vector<fw::FolderLock> held;
        std::string message;
        // In each case the held folder is the last of the list, which is why the message must name
        // folders.back().
        EXPECT_FALSE(ClaimRuntimeFolders(c.folders, held, message)) << c.name;
        EXPECT_EQ(message, "quorvel: another copy of the game is running in '" + c.folders.back() +
                               "'; this one stops without writing anything.\n")
            << c.name;
    }
    EXPECT_TRUE(fw::ListFolder(dir.path().c_str()).empty());
    EXPECT_TRUE(fw::ListFolder(start.path().c_str()).empty());

    ASSERT_EQ(write(done[1], "x", 1), 1);
    // The child must be gone before the next claim, since its lock lasts until it ends.
    waitpid(first, nullptr, 0);
    std::vector<fw::FolderLock> held;
    std::string message;
    EXPECT_TRUE(ClaimRuntimeFolders({dir.path()}, held, message)) << "the first copy has ended";
    EXPECT_EQ(message, "");
}

TEST(Startup, OneFolderByTwoNamesIsClaimedOnce)
{
    ScratchDir dir;
    std::vector<fw::FolderLock> held;
    std::string message;
    // All three names lead to the current folder. Taken as different folders, the second claim
    // would meet the lock of the first.
    EXPECT_TRUE(ClaimRuntimeFolders({dir.path(), dir.path() + "/.", "."}, held, message));
    EXPECT_EQ(held.size(), 1u);
    EXPECT_EQ(message, "");
}

TEST(Startup, AnUnwritableFolderIsToldOnceAndTheRunGoesOn)
{
    ScratchDir dir;
    struct Case {
        const char *name;
        int error;
        size_t room;
        const char *reason;
    } cases[] = {
        {"read-only folder", EROFS, 0, "Read-only file system"},
        {"no space", ENOSPC, 1, "No space left on device"},
    };
    for (const Case &c : cases) {
        PlayedWriteFaults faults;
        faults.Add(dir.path(), c.error, c.room);
        std::vector<fw::FolderLock> held;
        std::string message;
        // The folder is passed twice, yet the message must hold its warning once. A folder that
        // cannot be written does not stop the run, unlike one that is held.
        EXPECT_TRUE(ClaimRuntimeFolders({dir.path(), dir.path()}, held, message)) << c.name;
        EXPECT_EQ(message, "quorvel: the folder '" + dir.path() + "' cannot be written (" + c.reason +
                               "): settings, players, saved games and scores will not be kept.\n")
            << c.name;
        // The trial of writing leaves no file behind, whichever error it met.
        EXPECT_TRUE(fw::ListFolder(dir.path().c_str()).empty()) << c.name;
    }
}

} // namespace
