/*
 * Checks the INI reading and writing calls of fw, mostly by putting exact bytes in a file, making
 * one call and comparing the answer or the whole file afterwards. The tests work in scratch
 * directories, and a bare name such as "k.ini" is found there because the scratch directory is the
 * current one. Reads go through a cache, so one group of tests edits files behind its back under a
 * shifted clock. Others fork, kill or thread the writers to show that a file is replaced whole and
 * that no key is lost. Hooks and fault objects stand in for failing disks and for a writer stopped
 * at a chosen step.
 */
#include "platform/Ini.h"

#include "FaultUtil.h"
#include "TestUtil.h"

#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace {

// The result ends at the first zero byte and the call's returned count is dropped. The buffer must
// hold the terminator too, so the default size of 255 gives at most 254 characters.
std::string Read(const char *section, const char *key, const std::string &path,
                 const char *def = "", size_t size = 255)
{
    std::vector<char> buf(size);
    fw::GetPrivateProfileString(section, key, def, buf.data(), size, path.c_str());
    return std::string(buf.data());
}

// Writes [section] k0 .. k(count - 1) = v, one write a key.
void WriteKeys(const char *section, const std::string &path, int count)
{
    // Each key costs a full read, change and replace of the file, which gives a second writer many
    // chances to come in between. The tests with two writers depend on that.
    for (int i = 0; i < count; ++i) {
        std::string key = "k" + std::to_string(i);
        fw::WritePrivateProfileString(section, key.c_str(), "v", path.c_str());
    }
}

// Every key of WriteKeys is in the file.
void ExpectKeys(const char *section, const std::string &path, int count)
{
    // EXPECT lets the loop go on after a failure, so one run names each key that was lost.
    for (int i = 0; i < count; ++i) {
        std::string key = "k" + std::to_string(i);
        EXPECT_EQ(Read(section, key.c_str(), path), "v") << section << " " << key;
    }
}

TEST(Ini, ReadsLikeThePrivateProfileFunctions)
{
    ScratchDir dir;
    std::string p = dir.file("a.ini");
    // The first section ends its lines with CRLF and the second with LF, so one file shows both
    // being read. The keys dup and DUP count as the same key, which is why the first one answers.
    WriteTextFile(p,
                  "[Options]\r\n"
                  "  Volume  =  0.5  \r\n"
                  "quoted=\"  spaced  \"\r\n"
                  "half=\"open\r\n"
                  "semi=a;b\r\n"
                  "dup=first\r\n"
                  "DUP=second\r\n"
                  "empty=\r\n"
                  "[lf]\n"
                  "k=v\n");
    // The "empty value" row has the default "x" but wants "", since a key that is there with
    // nothing after its '=' must not fall back to the default.
    struct Case {
        const char *name, *section, *key, *def, *want;
    } cases[] = {
        {"blanks trimmed", "Options", "Volume", "", "0.5"},
        {"section and key ignore case", "OPTIONS", "volume", "", "0.5"},
        {"quotes on both ends removed", "Options", "quoted", "", "  spaced  "},
        {"one quote stays", "Options", "half", "", "\"open"},
        {"semicolon kept", "Options", "semi", "", "a;b"},
        {"first duplicate wins", "Options", "dup", "", "first"},
        {"empty value", "Options", "empty", "x", ""},
        {"LF endings", "lf", "k", "", "v"},
        {"missing key gives default trimmed", "Options", "nope", "def  ", "def"},
        {"missing section", "None", "k", "d", "d"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Read(c.section, c.key, p, c.def), c.want) << c.name;
    // A file that is not there acts like one without the key: the default comes back.
    EXPECT_EQ(Read("Options", "k", dir.file("missing.ini"), "d"), "d");
}

TEST(Ini, ReadsFilesWrittenOnWindowsAsWindowsDoes)
{
    // Each row: a small file, what is asked of it, and what Windows answers.
    const std::string q254 = "\"" + std::string(254, 'q') + "\"";
    // The length rows pin an uneven rule. Quoted text of exactly size - 1 characters loses its
    // last one: 254 gives 253 in a 255 buffer, and abcd gives abc in a buffer of 5. Shorter text,
    // such as 253, comes back whole, and longer text fills the buffer: 255 gives 254. Without
    // quotes, 254 fits. The row with a zero byte passes its length, 11, because a string built
    // from the bare literal would stop at the zero.
    struct Case {
        const char *name;
        std::string file;
        const char *section, *key;
        size_t size;
        std::string want;
    } cases[] = {
        {"byte-order mark skipped", "\xEF\xBB\xBF[S]\r\nk=v\r\n", "S", "k", 255, "v"},
        {"bare CR ends a line", "[S]\rk=v\rj=w\r", "S", "j", 255, "w"},
        {"CR, LF and CRLF mixed", "[S]\r\na=1\nb=2\rc=3", "S", "c", 255, "3"},
        {"CR inside a value ends it", "[S]\nk=a\rb\n", "S", "k", 255, "a"},
        {"single quotes stripped", "[S]\nk= 'a b' \n", "S", "k", 255, "a b"},
        {"double quotes stripped", "[S]\nk=\"a b\"\n", "S", "k", 255, "a b"},
        {"quotes that differ kept", "[S]\nk='a\"\n", "S", "k", 255, "'a\""},
        {"a lone quote kept", "[S]\nk='\n", "S", "k", 255, "'"},
        {"a line with no '=' is no key", "[S]\nlonely\n", "S", "lonely", 255, "def"},
        {"a header needs its ']'", "[S]\nk=1\n[T\nj=2\n", "T", "j", 255, "def"},
        {"keys after a broken header stay in the section", "[S]\nk=1\n[T\nj=2\n", "S", "j", 255,
         "2"},
        {"a header ends at the last ']'", "[A]]\nk=1\n", "A]", "k", 255, "1"},
        {"the first ']' does not end it", "[A]]\nk=1\n", "A", "k", 255, "def"},
        {"text after the last ']' ignored", "[A] x ] ; note\nk=1\n", "A] x", "k", 255, "1"},
        {"section argument trimmed", "[T]\nk=1\n", " T ", "k", 255, "1"},
        {"key argument trimmed", "[T]\nk=1\n", "T", "\tk ", 255, "1"},
        {"second section of a name unseen", "[S]\na=1\n[U]\n[s]\nb=2\n", "S", "b", 255, "def"},
        {"quoted 254 inside a 255 buffer", "[S]\nk=" + q254 + "\n", "S", "k", 255,
         std::string(253, 'q')},
        {"quoted 253 inside a 255 buffer", "[S]\nk=\"" + std::string(253, 'q') + "\"\n", "S", "k",
         255, std::string(253, 'q')},
        {"quoted 255 inside a 255 buffer", "[S]\nk=\"" + std::string(255, 'q') + "\"\n", "S", "k",
         255, std::string(254, 'q')},
        {"unquoted 254 inside a 255 buffer", "[S]\nk=" + std::string(254, 'q') + "\n", "S", "k",
         255, std::string(254, 'q')},
        {"quoted 4 inside a 5 buffer", "[S]\nk='abcd'\n", "S", "k", 5, "abc"},
        {"a value ends at a zero byte, its quote with it", std::string("[S]\nk=\"a\0b\"\n", 11), "S",
         "k", 255, "\"a"},
        {"an empty key finds nothing", "[S]\n=v\n", "S", "", 255, "def"},
        {"a blank key finds nothing", "[S]\n=v\n", "S", " ", 255, "def"},
    };
    ScratchDir dir;
    int n = 0;
    for (const Case &c : cases) {
        // A new file for each row keeps what was read for one row from answering the next.
        std::string p = dir.file("w" + std::to_string(n++) + ".ini");
        WriteTextFile(p, c.file);
        EXPECT_EQ(Read(c.section, c.key, p, "def", c.size), c.want) << c.name;
    }
    // The whole value, uncut, loses its quotes too.
    std::string p = dir.file("whole.ini");
    WriteTextFile(p, "[S]\nk=" + q254 + "\n");
    // This call takes no buffer, so the uneven cut above does not apply: 256 stored characters
    // lose two quotes and 254 remain.
    EXPECT_EQ(fw::GetPrivateProfileValue("S", "k", "", p.c_str()), std::string(254, 'q'));
    // What comes after a zero byte is no part of the value, nor of its count.
    WriteTextFile(p, std::string("[S]\nk=ab \0cd\n", 14));
    // The blank stays because it stands before the zero byte and not at the end of the line, which
    // is where blanks are trimmed.
    EXPECT_EQ(fw::GetPrivateProfileValue("S", "k", "", p.c_str()), "ab ");
    char buf[16];
    // The count is that of "ab " alone: two letters and a blank, without the terminator and
    // without cd.
    EXPECT_EQ(fw::GetPrivateProfileString("S", "k", "", buf, sizeof buf, p.c_str()), 3u);
}

TEST(Ini, EmptySectionNamesAreNotListed)
{
    ScratchDir dir;
    std::string p = dir.file("s.ini");
    // Four lines after [a] look like headers. [] and [ ] have blank names and are left out, [B has
    // no closing bracket and is no header, and [c]] ends at its last bracket, which makes its name
    // c]. The byte-order mark must not hide [a].
    WriteTextFile(p, "\xEF\xBB\xBF[a]\n[]\nk=1\n[ ]\n[B\n[c]]\n");
    EXPECT_EQ(fw::GetPrivateProfileSectionNames(p.c_str()), (std::vector<std::string>{"a", "c]"}));
}

TEST(Ini, WritesKeepTheFilesOwnLayout)
{
    // Each row: a file, one write, and the whole file afterwards.
    struct Case {
        const char *name;
        std::string before;
        // A null value deletes the key, and a null key deletes the section with its lines.
        const char *section, *key, *value;
        // Compared byte for byte. A new key goes after the last line of its section that is not
        // blank, so j=2 lands before the empty line and not after it. A new section goes to the
        // end of the file, and its lines take the ending the file already uses.
        std::string after;
    } cases[] = {
        {"byte-order mark kept, section found", "\xEF\xBB\xBF[S]\r\nk=1\r\n", "S", "k", "2",
         "\xEF\xBB\xBF[S]\r\nk=2\r\n"},
        {"trimmed names find their section", "[T]\nk=1\n", " T ", " k ", "2", "[T]\nk=2\n"},
        {"trimmed names are written trimmed", "[T]\nk=1\n", " U ", "\tj ", "2",
         "[T]\nk=1\n[U]\nj=2\n"},
        {"bare CR endings kept", "[S]\rk=1\r", "S", "k", "2", "[S]\rk=2\r"},
        {"each line keeps its ending", "[S]\r\na=1\nb=2\r\n", "S", "b", "3", "[S]\r\na=1\nb=3\r\n"},
        {"comments and blank lines kept", "; c\n[S]\nk=1\n\n[U]\n", "S", "j", "2",
         "; c\n[S]\nk=1\nj=2\n\n[U]\n"},
        {"a broken header is no section", "[S\nk=1\n", "S", "k", "2", "[S\nk=1\n[S]\nk=2\n"},
        {"a line with no '=' is no key", "[S]\nk\n", "S", "k", "1", "[S]\nk\nk=1\n"},
        {"key deleted by a trimmed name", "[S]\na=1\nb=2\n", "S", " a", nullptr, "[S]\nb=2\n"},
        {"section deleted by a trimmed name", "[S]\na=1\n[T]\nb=2\n", "S ", nullptr, nullptr,
         "[T]\nb=2\n"},
    };
    ScratchDir dir;
    int n = 0;
    for (const Case &c : cases) {
        std::string p = dir.file("l" + std::to_string(n++) + ".ini");
        WriteTextFile(p, c.before);
        EXPECT_TRUE(fw::WritePrivateProfileString(c.section, c.key, c.value, p.c_str())) << c.name;
        EXPECT_EQ(ReadTextFile(p), c.after) << c.name;
    }
}

TEST(Ini, LongValuesAreCutOnlyByTheCallerBuffer)
{
    ScratchDir dir;
    std::string p = dir.file("a.ini");
    // Far longer than the 255-byte buffer of Read, so a fixed buffer anywhere on the way to the
    // file or back would show as a shorter value.
    std::string big(60000, 'Z');
    ASSERT_TRUE(fw::WritePrivateProfileString("S", "k", big.c_str(), p.c_str()));
    EXPECT_EQ(fw::GetPrivateProfileValue("S", "k", "", p.c_str()), big);
    // The same stored value through a 255-byte buffer: 254 characters and the terminator.
    EXPECT_EQ(Read("S", "k", p).size(), 254u);
}

TEST(Ini, WritesCreateReplaceAndDelete)
{
    ScratchDir dir;
    std::string p = dir.file("w.ini");
    ASSERT_TRUE(fw::WritePrivateProfileString("One", "a", "1", p.c_str()));
    ASSERT_TRUE(fw::WritePrivateProfileString("Two", "b", "2", p.c_str()));
    // Names are matched without regard to case, so this changes the existing key. The file keeps
    // the spelling of the first write, [One] and a, as the full text below shows.
    ASSERT_TRUE(fw::WritePrivateProfileString("one", "A", "11", p.c_str()));
    // The section is no longer the last one, so the key has to be inserted before [Two] and not
    // added at the end of the file.
    ASSERT_TRUE(fw::WritePrivateProfileString("One", "c", "3", p.c_str()));
    EXPECT_EQ(Read("One", "a", p), "11");
    EXPECT_EQ(Read("One", "c", p), "3");
    // A file made by the library itself gets CRLF endings, as there is no earlier line to take an
    // ending from.
    EXPECT_EQ(ReadTextFile(p), "[One]\r\na=11\r\nc=3\r\n[Two]\r\nb=2\r\n");

    ASSERT_TRUE(fw::WritePrivateProfileString("One", "a", nullptr, p.c_str()));
    EXPECT_EQ(Read("One", "a", p, "gone"), "gone");
    // Section One still holds c=3 here, so this also shows that a section with keys left in it
    // goes as a whole.
    ASSERT_TRUE(fw::WritePrivateProfileString("One", nullptr, nullptr, p.c_str()));
    EXPECT_EQ(fw::GetPrivateProfileSectionNames(p.c_str()), std::vector<std::string>{"Two"});
}

TEST(Ini, ReplacingADuplicateReplacesTheFirst)
{
    ScratchDir dir;
    std::string p = dir.file("d.ini");
    WriteTextFile(p, "[S]\nk=1\nk=2\n");
    // Reads answer with the first of two equal keys, so the write must change that one, or the new
    // value would never be seen. The second line stays as it was.
    ASSERT_TRUE(fw::WritePrivateProfileString("S", "K", "9", p.c_str()));
    EXPECT_EQ(ReadTextFile(p), "[S]\nk=9\nk=2\n");
}

TEST(Ini, SectionNamesInFileOrder)
{
    ScratchDir dir;
    std::string p = dir.file("s.ini");
    // The order b, a, C differs from a sorted one, and the last two sections have no keys, so the
    // listing must neither sort nor skip empty sections.
    WriteTextFile(p, "[b]\nx=1\n\n[a]\n[C]\n");
    EXPECT_EQ(fw::GetPrivateProfileSectionNames(p.c_str()),
              (std::vector<std::string>{"b", "a", "C"}));
}

TEST(Ini, RefusesWhatWouldBreakTheFile)
{
    ScratchDir dir;
    std::string p = dir.file("r.ini");
    ASSERT_TRUE(fw::WritePrivateProfileString("S", "k", "v", p.c_str()));
    std::string before = ReadTextFile(p);
    // Each row would change the meaning of the file if it were written as given. A value a, line
    // feed, b would put b on a line of its own, and a carriage return ends a line just as well.
    // Names are judged after trimming, so " [S" is refused like "[S" and a name made of blanks
    // like an empty one.
    struct Case {
        const char *name, *section, *key, *value;
    } cases[] = {
        {"CR in value", "S", "k", "a\rb"},
        {"LF in value", "S", "k", "a\nb"},
        {"LF in key", "S", "a\nb", "v"},
        {"equals in key", "S", "a=b", "v"},
        {"bracket in section", "a]b", "k", "v"},
        {"LF in section", "a\nb", "k", "v"},
        {"empty section", "", "k", "v"},
        {"empty key", "S", "", "v"},
        {"key that reads as a section", "S", "[x", "v"},
        {"key that reads as a comment", "S", ";x", "v"},
        {"section that starts with '['", "[S", "k", "v"},
        {"the same once trimmed", " [S", "k", "v"},
        {"blank section", " \t", "k", "v"},
        {"blank key", "S", "  ", "v"},
    };
    for (const Case &c : cases)
        EXPECT_FALSE(fw::WritePrivateProfileString(c.section, c.key, c.value, p.c_str())) << c.name;
    // One comparison after the whole table is enough: a row that had written anything would leave
    // different text.
    EXPECT_EQ(ReadTextFile(p), before);
}

TEST(Ini, StructRoundTripAndChecks)
{
    ScratchDir dir;
    std::string p = dir.file("st.ini");
    const unsigned char bytes[] = {0x01, 0x00, 0x00, 0x00, 0x41};
    ASSERT_TRUE(fw::WritePrivateProfileStruct("S", "k", bytes, sizeof bytes, p.c_str()));
    // Two hex digits for each byte, then one more byte with the sum of the others: 01 + 00 + 00 +
    // 00 + 41 = 42 in hex. Five bytes therefore take 12 digits.
    EXPECT_EQ(Read("S", "k", p), "010000004142");

    unsigned char back[5] = {};
    ASSERT_TRUE(fw::GetPrivateProfileStruct("S", "k", back, sizeof back, p.c_str()));
    EXPECT_EQ(0, memcmp(back, bytes, sizeof bytes));

    // For size 2 the text must have exactly 6 digits, four for the data and two for the sum. 0a +
    // 0b = 15 in hex, so 0a0b15 passes, 0a0b16 has the wrong sum, and texts of 5 or 8 digits have
    // the wrong length. The last row has 4 bytes with the sum 01.
    struct Case {
        const char *name, *text;
        size_t size;
        bool ok;
    } cases[] = {
        {"lower-case digits", "0a0b15", 2, true},
        {"wrong checksum", "0a0b16", 2, false},
        {"too short", "0a0b1", 2, false},
        {"too long", "0a0b1500", 2, false},
        {"not hex", "0g0b15", 2, false},
        {"four bytes", "0100000001", 4, true},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(fw::WritePrivateProfileString("T", "k", c.text, p.c_str()));
        // Larger than the biggest size in the table, 4, so each row's size fits.
        unsigned char buf[8];
        EXPECT_EQ(fw::GetPrivateProfileStruct("T", "k", buf, c.size, p.c_str()), c.ok) << c.name;
    }
    unsigned char buf[2];
    EXPECT_FALSE(fw::GetPrivateProfileStruct("T", "missing", buf, 2, p.c_str()));
}

TEST(Ini, FailedWriteLeavesTheOldFileWhole)
{
    ScratchDir dir;
    // A folder of its own inside the scratch directory, so that its permission can be taken away
    // later without touching the scratch directory itself.
    std::string sub = dir.file("ro");
    mkdir(sub.c_str(), 0755);
    std::string p = sub + "/p.ini";
    ASSERT_TRUE(fw::WritePrivateProfileString("S", "k", "old", p.c_str()));
    struct Case {
        const char *name;
        int error;
        size_t room;
    } cases[] = {
        {"read-only folder", EROFS, 0},
        {"disk full midway", ENOSPC, 4},
    };
    for (const Case &c : cases) {
        // Made anew for each row, so a row plays only its own error.
        PlayedWriteFaults faults;
        faults.Add("p.ini", c.error, c.room);
        EXPECT_FALSE(fw::WritePrivateProfileString("S", "k", "new", p.c_str())) << c.name;
        // The one entry is p.ini. A second one would be a temporary file that the failed write
        // left behind.
        EXPECT_EQ(fw::ListFolder(sub.c_str()).size(), 1u) << c.name;
    }
    EXPECT_EQ(Read("S", "k", p), "old");
    // The folder's own permission stops anyone but root.
    if (geteuid() != 0) {
        // Without the write bit on the folder no file can be created in it or renamed into place,
        // even though p.ini itself could still be written. The write fails because it needs a new
        // file beside the old one.
        chmod(sub.c_str(), 0555);
        EXPECT_FALSE(fw::WritePrivateProfileString("S", "k", "new", p.c_str()));
        // The write bit has to come back, or the entries of the folder could not be deleted
        // afterwards.
        chmod(sub.c_str(), 0755);
        EXPECT_EQ(Read("S", "k", p), "old");
    }
}

TEST(Ini, WriteGoesThroughATemporaryFileAndRename)
{
    // An interrupted write is a temporary file left beside the old one: the old
    // file is replaced only by a rename of a complete new file.
    ScratchDir dir;
    std::string p = dir.file("p.ini");
    ASSERT_TRUE(fw::WritePrivateProfileString("S", "k", "old", p.c_str()));
    struct stat before;
    stat(p.c_str(), &before);
    ASSERT_TRUE(fw::WritePrivateProfileString("S", "k", "new", p.c_str()));
    struct stat after;
    stat(p.c_str(), &after);
    // Writing into the old file would keep its inode number. The old and the new file exist side
    // by side until the rename, so the two numbers cannot be equal by reuse.
    EXPECT_NE(before.st_ino, after.st_ino);
    EXPECT_EQ(fw::ListFolder(dir.path().c_str()).size(), 1u);
}

TEST(Ini, KilledWriterLeavesAWholeFile)
{
    // A writer killed at any moment leaves either the old or the new file, never a mix.
    ScratchDir dir;
    std::string p = dir.file("k.ini");
    // Equal in length and made of one letter each, so a mix of the two equals neither, even when
    // its size is right.
    const std::string a(200000, 'A'), b(200000, 'B');
    ASSERT_TRUE(fw::WritePrivateProfileString("S", "k", a.c_str(), p.c_str()));
    for (int round = 0; round < 5; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The loop has no end: only the parent's SIGKILL stops the child, so it can never run
            // on into the rest of the test.
            for (int i = 0;; ++i)
                fw::WritePrivateProfileString("S", "k", (i % 2 ? a : b).c_str(), p.c_str());
        }
        // The wait grows by 7 ms a round, from 20 to 48 ms, so that the kill falls at different
        // points of a write.
        usleep(20000 + round * 7000);
        kill(child, SIGKILL);
        // Besides collecting the child, this makes sure it is gone before the file is read.
        waitpid(child, nullptr, 0);
        std::string v = fw::GetPrivateProfileValue("S", "k", "", p.c_str());
        EXPECT_TRUE(v == a || v == b) << "round " << round << ": " << v.size() << " bytes";
    }
}

TEST(Ini, AWriteKilledAtEachStepLeavesTheOldOrTheNewFile)
{
    // The file is locked, then replaced: a writer stopped at any step leaves the
    // old content or the new, and the next write leaves nothing else behind.
    enum Stop { AFTER_LOCK, AFTER_TEMPORARY, AFTER_FLUSH, AFTER_RENAME };
    struct Case {
        const char *name;
        Stop stop;
        // True where the new content must be visible after the kill. Up to the flush the new text
        // is only in the temporary file.
        bool renamed;
    } cases[] = {
        {"after its lock", AFTER_LOCK, false},
        {"after the temporary file", AFTER_TEMPORARY, false},
        {"after the flush", AFTER_FLUSH, false},
        {"after the rename", AFTER_RENAME, true},
    };
    // Static, because the hooks below are lambdas without captures, and such a lambda can use a
    // static variable but not an ordinary local one.
    static Stop stopAt;
    ScratchDir dir;
    for (const Case &c : cases) {
        for (bool existed : {true, false}) {
            const std::string label = std::string(c.name) + (existed ? ", file there" : ", no file yet");
            // Each pass starts with no k.ini, whatever the pass before left there.
            fw::RemoveFile("k.ini");
            if (existed) {
                ASSERT_TRUE(fw::WritePrivateProfileString("S", "k", "old", "k.ini"));
            }
            // Must be set before the fork, as the child works on its own copy of the memory.
            stopAt = c.stop;
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // The fault hook is asked after the lock is taken, before any temporary file.
                fw::SetWriteFaultHook([](const char *, size_t) {
                    if (stopAt == AFTER_LOCK)
                        raise(SIGKILL);
                    // An empty fault lets the write go on, which the three later stops need in
                    // order to be reached.
                    return fw::WriteFault{};
                });
                // Both hooks are set in the child only, so the parent's own writes run
                // undisturbed. SIGKILL cannot be caught, so the writer gets no chance to tidy up
                // at the step where it dies.
                fw::SetReplaceStepHook([](fw::ReplaceStep step) {
                    if ((step == fw::ReplaceStep::TempWritten && stopAt == AFTER_TEMPORARY) ||
                        (step == fw::ReplaceStep::TempFlushed && stopAt == AFTER_FLUSH) ||
                        (step == fw::ReplaceStep::Renamed && stopAt == AFTER_RENAME))
                        raise(SIGKILL);
                });
                fw::WritePrivateProfileString("S", "k", "new", "k.ini");
                // Reached only if no hook fired. The normal exit then fails the parent's
                // WIFSIGNALED check, so a step that is no longer reported cannot pass unseen.
                // _exit also keeps the child from running the parent's cleanup.
                _exit(0);
            }
            int status = 0;
            waitpid(child, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status)) << label;
            // With no file before, a writer killed ahead of the rename may leave the empty file
            // that its lock made. That file has no key, so the default "none" is right whether it
            // is there or not.
            EXPECT_EQ(Read("S", "k", "k.ini", "none"), c.renamed ? "new" : existed ? "old" : "none")
                << label;
            // The dead writer must not block this write through its lock, and the count below
            // shows that its temporary file is gone as well.
            ASSERT_TRUE(fw::WritePrivateProfileString("S", "j", "next", "k.ini")) << label;
            EXPECT_EQ(Read("S", "j", "k.ini"), "next") << label;
            EXPECT_EQ(fw::ListFolder(".").size(), 1u) << label;
        }
    }
}

// Every file looks settled to the cache, its times a while past, so only its
// identity can tell the cache that it changed.
class IniCache : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs ten seconds ahead of the real clock (10,000,000,000 ns), so that a file written a
        // moment ago already looks ten seconds old.
        fw::SetIniClockSource([] {
            auto now = std::chrono::system_clock::now().time_since_epoch();
            return (long long)std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() +
                   10000000000LL;
        });
    }
    // Takes the shifted clock away, so that tests outside this fixture do not run with it.
    void TearDown() override { fw::SetIniClockSource(nullptr); }

    // Sets the file's modification time to a fixed moment in the past.
    static void SetTime(const std::string &path, long nanoseconds)
    {
        // The first entry is the access time, the second the modification time. The seconds are
        // fixed, so edits with the times 5 and 6 are one nanosecond apart.
        timespec times[2] = {{1600000000, 0}, {1600000000, nanoseconds}};
        // This cannot set the inode's change time, which the system moves to the present with each
        // such call. After an edit in place with the old time put back, size, inode and
        // modification time are equal, and the change time is what differs.
        utimensat(AT_FDCWD, path.c_str(), times, 0);
    }
};

TEST_F(IniCache, SeesAnEditMadeBehindTheReadersBack)
{
    // Every edit keeps the size; some put the old modification time back.
    enum How { IN_PLACE, RENAMED_OVER, REMADE };
    struct Case {
        const char *name;
        How how;
        long time;
    } cases[] = {
        {"in place, a new time", IN_PLACE, 6},
        {"in place, the old time put back", IN_PLACE, 5},
        {"replaced by a rename", RENAMED_OVER, 5},
        {"removed and made anew", REMADE, 5},
    };
    auto edit = [](const Case &c, const std::string &path, const std::string &text) {
        // For a rename the new text goes to a second file first, so path itself is never opened
        // for writing.
        std::string target = c.how == RENAMED_OVER ? path + ".new" : path;
        if (c.how == REMADE)
            unlink(path.c_str());
        // "r+b" writes over the old bytes without emptying the file, so the inode stays and the
        // size never changes, even for a moment. "wb" makes a new file here, as the old one is
        // already unlinked or the name is a fresh one.
        FILE *f = fopen(target.c_str(), c.how == IN_PLACE ? "r+b" : "wb");
        fwrite(text.data(), 1, text.size(), f);
        fclose(f);
        // Set before the rename, which carries the modification time along, so the file has its
        // final times when it appears under its name.
        SetTime(target, c.time);
        if (c.how == RENAMED_OVER)
            rename(target.c_str(), path.c_str());
    };
    ScratchDir dir;
    int n = 0;
    for (const Case &c : cases) {
        // A bare name in the current directory and a full path are checked in different ways.
        std::string name = "e" + std::to_string(n++) + ".ini";
        for (const std::string &path : {name, dir.file("full-" + name)}) {
            WriteTextFile(path, "[S]\nk=old\n");
            SetTime(path, 5);
            ASSERT_EQ(Read("S", "k", path), "old") << c.name;
            // The second read can be answered from what the first one kept, so the edit below
            // meets a filled cache.
            EXPECT_EQ(Read("S", "k", path), "old") << c.name;
            edit(c, path, "[S]\nk=new\n");
            EXPECT_EQ(Read("S", "k", path), "new") << c.name << ", " << path;
        }
    }
}

TEST_F(IniCache, ABareNameIsTheFileOfTheCurrentDirectory)
{
    // Two files alike in size and times: only the folder tells them apart.
    ScratchDir a;
    ScratchDir b;
    WriteTextFile(a.file("same.ini"), "[S]\nk=aaa\n");
    WriteTextFile(b.file("same.ini"), "[S]\nk=bbb\n");
    SetTime(a.file("same.ini"), 5);
    SetTime(b.file("same.ini"), 5);
    // The second round comes back to folders whose files were already read, so an answer kept
    // under the bare name alone would now be the wrong folder's.
    for (int round = 0; round < 2; ++round) {
        fw::SetCurrentDir(a.path().c_str());
        EXPECT_EQ(Read("S", "k", "same.ini"), "aaa");
        fw::SetCurrentDir(b.path().c_str());
        EXPECT_EQ(Read("S", "k", "same.ini"), "bbb");
    }
}

TEST_F(IniCache, ANameThatIsALinkFollowsItsLink)
{
    // A link turned to another file leaves both files as they were.
    ScratchDir dir;
    WriteTextFile(dir.file("one.ini"), "[S]\nk=one\n");
    WriteTextFile(dir.file("two.ini"), "[S]\nk=two\n");
    SetTime(dir.file("one.ini"), 5);
    SetTime(dir.file("two.ini"), 5);
    ASSERT_EQ(symlink("one.ini", "current.ini"), 0);
    EXPECT_EQ(Read("S", "k", "current.ini"), "one");
    ASSERT_EQ(symlink("two.ini", "next.ini"), 0);
    // Renaming a ready link over the old one turns current.ini in one step and touches neither
    // target. Only following the link again can show the change.
    ASSERT_EQ(rename("next.ini", "current.ini"), 0);
    EXPECT_EQ(Read("S", "k", "current.ini"), "two");
}

TEST_F(IniCache, AnOutsideEditBetweenTwoWritesSurvives)
{
    ScratchDir dir;
    for (const std::string &path : {std::string("o.ini"), dir.file("full.ini")}) {
        ASSERT_TRUE(fw::WritePrivateProfileString("Game", "a", "1", path.c_str()));
        // Fills the cache with the file as it is before the outside edit.
        EXPECT_EQ(Read("Game", "a", path), "1");
        // Added by hand while the game runs.
        FILE *f = fopen(path.c_str(), "ab");
        // Goes straight to the file, with no lock and no word to the library.
        fputs("[Outside]\r\nk=kept\r\n", f);
        fclose(f);
        ASSERT_TRUE(fw::WritePrivateProfileString("Game", "b", "2", path.c_str()));
        // b=2 stands inside [Game] and the added section is still there, so the second write
        // worked from the file as it was on disk and not from the text kept at the read.
        EXPECT_EQ(ReadTextFile(path), "[Game]\r\na=1\r\nb=2\r\n[Outside]\r\nk=kept\r\n") << path;
        EXPECT_EQ(Read("Outside", "k", path), "kept") << path;
    }
}

// How many of this process's open descriptors name the file.
int OpenDescriptorsOf(const std::string &path)
{
    int count = 0;
    // Linux lists each open descriptor here as a link to the full path of its file. The path given
    // must therefore be absolute and free of links itself, or nothing matches.
    for (const fw::DirEntry &e : fw::ListFolder("/proc/self/fd")) {
        char target[4096];
        ssize_t n = readlink(("/proc/self/fd/" + e.name).c_str(), target, sizeof target - 1);
        // readlink adds no terminator, so the length it returns bounds the text. A descriptor
        // closed since the listing gives -1 and is passed over.
        if (n > 0 && std::string(target, (size_t)n) == path)
            ++count;
    }
    return count;
}

TEST_F(IniCache, TheKeptFilesTakeNoMoreThanTheCacheHolds)
{
    // A kept file holds its descriptor open. Each of these takes 6 to 7 MB as
    // parsed, however few bytes it has: 32 MB hold four or five of them, not eight.
    ScratchDir dir;
    std::vector<std::string> names;
    for (int i = 0; i < 8; ++i) {
        names.push_back("c" + std::to_string(i) + ".ini");
        // Only 60,008 bytes, but 60,002 lines, which stays below the limit of 65536 lines. The
        // memory goes into the lines, so a cache that counted file bytes would keep all eight
        // files.
        WriteTextFile(names.back(), "[S]\nk=v\n" + std::string(60000, '\n'));
        SetTime(names.back(), 5);
        ASSERT_EQ(Read("S", "k", names.back()), "v");
    }
    int kept = 0;
    for (const std::string &name : names)
        kept += OpenDescriptorsOf(dir.file(name));
    // 32 / 7 is a little over 4 and 32 / 6 a little over 5, which gives the two bounds.
    EXPECT_GE(kept, 4);
    EXPECT_LE(kept, 5);
    EXPECT_EQ(OpenDescriptorsOf(dir.file(names.back())), 1) << "the last one read is kept";
}

TEST(Ini, WritersInTwoProcessesLoseNothing)
{
    // Each process reads, changes and replaces the file; the lock keeps one out
    // while the other does, so neither replaces what the other just wrote.
    ScratchDir dir;
    std::string p = dir.file("shared.ini");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        WriteKeys("Child", p, 30);
        // Leaves without running the parent's test code or removing its scratch directory.
        // WriteKeys checks nothing itself, so a write that failed in the child shows up only when
        // the parent looks for the keys.
        _exit(0);
    }
    WriteKeys("Parent", p, 30);
    int status = 0;
    // The keys are counted only when both writers are done.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ExpectKeys("Child", p, 30);
    ExpectKeys("Parent", p, 30);
    EXPECT_EQ(fw::ListFolder(dir.path().c_str()).size(), 1u);
}

TEST(Ini, AFileThatIsNoRegularFileReadsAsMissing)
{
    // Neither waits for a writer on a pipe nor replaces a folder.
    ScratchDir dir;
    // Opening a pipe for reading normally blocks until someone opens it for writing, so a plain
    // open would hang this test and not just fail it.
    ASSERT_EQ(mkfifo("pipe.ini", 0644), 0);
    ASSERT_EQ(mkdir("folder.ini", 0755), 0);
    for (const char *name : {"pipe.ini", "folder.ini"}) {
        EXPECT_EQ(Read("S", "k", name, "def"), "def") << name;
        EXPECT_FALSE(fw::WritePrivateProfileString("S", "k", "v", name)) << name;
        EXPECT_TRUE(fw::GetPrivateProfileSectionNames(name).empty()) << name;
    }
}

TEST(Ini, AWriteRefusedBeforeItsReplaceIsReportedToo)
{
    // Each row fails before any temporary file is made: it is told once, with
    // the file and why, as a failed replace is, and nothing is left behind.
    ScratchDir dir;
    ASSERT_EQ(mkfifo("pipe.ini", 0644), 0);
    ASSERT_EQ(mkdir("folder.ini", 0755), 0);
    // A link to a device: the check has to look at what the name leads to, and the list at the end
    // shows that the link was not replaced by a file.
    ASSERT_EQ(symlink("/dev/null", "device.ini"), 0);
    struct Case {
        const char *name, *file, *section, *key, *value, *reason;
    } cases[] = {
        {"a folder", "folder.ini", "S", "k", "v", "not a regular file"},
        {"a pipe", "pipe.ini", "S", "k", "v", "not a regular file"},
        {"a device", "device.ini", "S", "k", "v", "not a regular file"},
        {"a folder that is not there", "missing/p.ini", "S", "k", "v",
         "No such file or directory"},
        {"a section the file cannot hold", "p.ini", "a]b", "k", "v",
         "a section name that an INI file cannot hold"},
        {"a key the file cannot hold", "p.ini", "S", "a=b", "v",
         "a key name that an INI file cannot hold"},
        {"a value with a line break", "p.ini", "S", "k", "a\nb",
         "a value that an INI file cannot hold"},
    };
    for (const Case &c : cases) {
        // One recorder for each row, so that the list holds the reports of a single write.
        RecordedWriteFailures failures;
        const std::string path = dir.file(c.file);
        EXPECT_FALSE(fw::WritePrivateProfileString(c.section, c.key, c.value, path.c_str())) << c.name;
        // Comparing the whole list checks the number of reports too: a second one for the same
        // write would fail the row.
        EXPECT_EQ(failures.List(), (std::vector<std::pair<std::string, std::string>>{{path, c.reason}}))
            << c.name;
    }
    std::vector<std::string> names;
    for (const fw::DirEntry &e : fw::ListFolder(dir.path().c_str()))
        names.push_back(e.name);
    // p.ini is not among the names, so a refused section, key or value does not even leave an
    // empty file.
    EXPECT_EQ(names, (std::vector<std::string>{"device.ini", "folder.ini", "pipe.ini"}));
}

TEST(Ini, ANewFileGetsTheModeOfAnyNewFile)
{
    // The file the lock makes first is the one the replace keeps the mode of.
    ScratchDir dir;
    // A new file is normally asked for with 0666, and 0666 without the bits of 002 is 0664. A
    // temporary file's private mode, or a fixed 0644, would fail here.
    const mode_t old = umask(002);
    const bool written = fw::WritePrivateProfileString("S", "k", "v", "new.ini");
    // Put back before the assertion, since a failing ASSERT returns at once and would leave the
    // mask changed for the tests that follow.
    umask(old);
    ASSERT_TRUE(written);
    struct stat st;
    ASSERT_EQ(stat("new.ini", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0664u);
}

TEST(Ini, AFileBeyondTheBoundsReadsAsUnreadableAndIsNotReplaced)
{
    // However short its lines, each costs a record: a flood of them must not
    // take the memory, nor a file too large to be one the game wrote.
    const std::string head = "[S]\nk=v\n";
    struct Case {
        const char *name;
        std::string file;
        const char *reason;
    } cases[] = {
        {"too many lines", head + std::string(fw::MAX_INI_LINES, '\n'),
         "the file holds more than 65536 lines"},
        {"too many bytes", head + std::string(fw::MAX_INI_FILE_BYTES, 'x'),
         "the file holds more than 4194304 bytes"},
    };
    ScratchDir dir;
    for (const Case &c : cases) {
        const std::string p = dir.file("big.ini");
        WriteTextFile(p, c.file);
        EXPECT_EQ(Read("S", "k", p, "def"), "def") << c.name;
        EXPECT_TRUE(fw::GetPrivateProfileSectionNames(p.c_str()).empty()) << c.name;
        RecordedWriteFailures failures;
        EXPECT_FALSE(fw::WritePrivateProfileString("S", "k", "w", p.c_str())) << c.name;
        EXPECT_EQ(failures.List(), (std::vector<std::pair<std::string, std::string>>{{p, c.reason}}))
            << c.name;
        // The refused write must also leave the file on disk at its full size, not cut to what was
        // read of it.
        EXPECT_EQ(ReadTextFile(p).size(), c.file.size()) << c.name;
    }
    // Just inside the bounds, the file reads as any other; a write that would take
    // it beyond them is refused, or the file could never be read or written again.
    const std::string edge = dir.file("edge.ini");
    // 2 + 65,534 lines make exactly 65,536, the largest number that is still read.
    WriteTextFile(edge, head + std::string(fw::MAX_INI_LINES - 2, '\n'));
    EXPECT_EQ(Read("S", "k", edge), "v");
    RecordedWriteFailures failures;
    // A new section needs a header and a key line, which would make 65,538 lines.
    EXPECT_FALSE(fw::WritePrivateProfileString("T", "j", "w", edge.c_str()));
    const std::string huge(fw::MAX_INI_FILE_BYTES, 'h');
    // The value alone fills the byte limit, so the header and the key push it over.
    EXPECT_FALSE(fw::WritePrivateProfileString("S", "k", huge.c_str(), dir.file("new.ini").c_str()));
    EXPECT_EQ(failures.List(),
              (std::vector<std::pair<std::string, std::string>>{
                  {edge, "the file would hold more than 65536 lines"},
                  {dir.file("new.ini"), "the file would hold more than 4194304 bytes"}}));
    EXPECT_EQ(Read("S", "k", edge), "v");
    // A refused first write leaves no file behind, not even an empty one.
    EXPECT_FALSE(fw::FileExists(dir.file("new.ini").c_str()));
}

TEST(IniThreaded, ReadersSeeTheOldOrTheNewValueNeverATornOne)
{
    ScratchDir dir;
    const std::string a(4000, 'a'), b(4000, 'b');
    const std::string full = dir.file("t.ini");
    ASSERT_TRUE(fw::WritePrivateProfileString("S", "k", a.c_str(), full.c_str()));
    std::atomic<bool> done{false};
    std::atomic<int> torn{0}, reads{0};
    auto reader = [&](std::string path) {
        while (!done.load()) {
            std::string v = fw::GetPrivateProfileValue("S", "k", "", path.c_str());
            char buf[255];
            fw::GetPrivateProfileString("S", "k", "", buf, sizeof buf, path.c_str());
            std::string cut(buf);
            // The writer may replace the file between the two calls, so v can be the old value and
            // cut the new one. Each is therefore compared by itself and not with the other.
            if ((v != a && v != b) || (cut != a.substr(0, 254) && cut != b.substr(0, 254)))
                torn.fetch_add(1);
            reads.fetch_add(1);
        }
    };
    // One reader by the bare name, one by the full path: the cache checks them differently.
    std::thread r1(reader, std::string("t.ini")), r2(reader, full);
    std::thread writer([&] {
        for (int i = 0; i < 40; ++i) {
            fw::WritePrivateProfileString("S", "k", (i % 2 ? a : b).c_str(), full.c_str());
            // Replaces the file without changing k, so the readers also meet a new file with the
            // same value, one that grows by a key each time.
            fw::WritePrivateProfileString("Other", ("n" + std::to_string(i)).c_str(), "x",
                                          full.c_str());
        }
        // Stored after the last write, so the readers run for as long as the file is changing.
        done.store(true);
    });
    writer.join();
    r1.join();
    r2.join();
    EXPECT_EQ(torn.load(), 0);
    // Without this, a run in which no reader got a turn would pass with zero torn values.
    EXPECT_GT(reads.load(), 0);
}

TEST(IniThreaded, WritesFromTwoThreadsAreNotLost)
{
    ScratchDir dir;
    std::string p = dir.file("t.ini");
    // The threads share one process, so a lock that only keeps processes apart would not be enough
    // here. The rivals must be kept out from reading the file until replacing it, or one would
    // write back a copy without the other's newest key.
    std::thread a(WriteKeys, "A", p, 50), b(WriteKeys, "B", p, 50);
    a.join();
    b.join();
    ExpectKeys("A", p, 50);
    ExpectKeys("B", p, 50);
}

} // namespace
