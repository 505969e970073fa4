#include "platform/Ini.h"

#include "FaultUtil.h"
#include "TestUtil.h"

#include <gtest/gtest.h>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace {

std::string Read(const char *section, const char *key, const std::string &path,
                 const char *def = "", size_t size = 255)
{
    std::vector<char> buf(size);
    fw::GetPrivateProfileString(section, key, def, buf.data(), size, path.c_str());
    return std::string(buf.data());
}

TEST(Ini, ReadsLikeThePrivateProfileFunctions)
{
    ScratchDir dir;
    std::string p = dir.file("a.ini");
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
    EXPECT_EQ(Read("Options", "k", dir.file("missing.ini"), "d"), "d");
}

TEST(Ini, LongValuesAreCutOnlyByTheCallerBuffer)
{
    ScratchDir dir;
    std::string p = dir.file("a.ini");
    std::string big(60000, 'Z');
    ASSERT_TRUE(fw::WritePrivateProfileString("S", "k", big.c_str(), p.c_str()));
    EXPECT_EQ(fw::GetPrivateProfileValue("S", "k", "", p.c_str()), big);
    EXPECT_EQ(Read("S", "k", p).size(), 254u);
}

TEST(Ini, WritesCreateReplaceAndDelete)
{
    ScratchDir dir;
    std::string p = dir.file("w.ini");
    ASSERT_TRUE(fw::WritePrivateProfileString("One", "a", "1", p.c_str()));
    ASSERT_TRUE(fw::WritePrivateProfileString("Two", "b", "2", p.c_str()));
    ASSERT_TRUE(fw::WritePrivateProfileString("one", "A", "11", p.c_str()));
    ASSERT_TRUE(fw::WritePrivateProfileString("One", "c", "3", p.c_str()));
    EXPECT_EQ(Read("One", "a", p), "11");
    EXPECT_EQ(Read("One", "c", p), "3");
    EXPECT_EQ(ReadTextFile(p), "[One]\r\na=11\r\nc=3\r\n[Two]\r\nb=2\r\n");

    ASSERT_TRUE(fw::WritePrivateProfileString("One", "a", nullptr, p.c_str()));
    EXPECT_EQ(Read("One", "a", p, "gone"), "gone");
    ASSERT_TRUE(fw::WritePrivateProfileString("One", nullptr, nullptr, p.c_str()));
    EXPECT_EQ(fw::GetPrivateProfileSectionNames(p.c_str()), std::vector<std::string>{"Two"});
}

TEST(Ini, ReplacingADuplicateReplacesTheFirst)
{
    ScratchDir dir;
    std::string p = dir.file("d.ini");
    WriteTextFile(p, "[S]\nk=1\nk=2\n");
    ASSERT_TRUE(fw::WritePrivateProfileString("S", "K", "9", p.c_str()));
    EXPECT_EQ(ReadTextFile(p), "[S]\nk=9\nk=2\n");
}

TEST(Ini, SectionNamesInFileOrder)
{
    ScratchDir dir;
    std::string p = dir.file("s.ini");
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
    };
    for (const Case &c : cases)
        EXPECT_FALSE(fw::WritePrivateProfileString(c.section, c.key, c.value, p.c_str())) << c.name;
    EXPECT_EQ(ReadTextFile(p), before);
}

TEST(Ini, StructRoundTripAndChecks)
{
    ScratchDir dir;
    std::string p = dir.file("st.ini");
    const unsigned char bytes[] = {0x01, 0x00, 0x00, 0x00, 0x41};
    ASSERT_TRUE(fw::WritePrivateProfileStruct("S", "k", bytes, sizeof bytes, p.c_str()));
    EXPECT_EQ(Read("S", "k", p), "010000004142");

    unsigned char back[5] = {};
    ASSERT_TRUE(fw::GetPrivateProfileStruct("S", "k", back, sizeof back, p.c_str()));
    EXPECT_EQ(0, memcmp(back, bytes, sizeof bytes));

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
        unsigned char buf[8];
        EXPECT_EQ(fw::GetPrivateProfileStruct("T", "k", buf, c.size, p.c_str()), c.ok) << c.name;
    }
    unsigned char buf[2];
    EXPECT_FALSE(fw::GetPrivateProfileStruct("T", "missing", buf, 2, p.c_str()));
}

TEST(Ini, FailedWriteLeavesTheOldFileWhole)
{
    ScratchDir dir;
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
        PlayedWriteFaults faults;
        faults.Add("p.ini", c.error, c.room);
        EXPECT_FALSE(fw::WritePrivateProfileString("S", "k", "new", p.c_str())) << c.name;
        EXPECT_EQ(fw::ListFolder(sub.c_str()).size(), 1u) << c.name;
    }
    EXPECT_EQ(Read("S", "k", p), "old");
    // The folder's own permission stops anyone but root.
    if (geteuid() != 0) {
        chmod(sub.c_str(), 0555);
        EXPECT_FALSE(fw::WritePrivateProfileString("S", "k", "new", p.c_str()));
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
    EXPECT_NE(before.st_ino, after.st_ino);
    EXPECT_EQ(fw::ListFolder(dir.path().c_str()).size(), 1u);
}

TEST(Ini, KilledWriterLeavesAWholeFile)
{
    // A writer killed at any moment leaves either the old or the new file, never a mix.
    ScratchDir dir;
    std::string p = dir.file("k.ini");
    const std::string a(200000, 'A'), b(200000, 'B');
    ASSERT_TRUE(fw::WritePrivateProfileString("S", "k", a.c_str(), p.c_str()));
    for (int round = 0; round < 5; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i)
                fw::WritePrivateProfileString("S", "k", (i % 2 ? a : b).c_str(), p.c_str());
        }
        usleep(20000 + round * 7000);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        std::string v = fw::GetPrivateProfileValue("S", "k", "", p.c_str());
        EXPECT_TRUE(v == a || v == b) << "round " << round << ": " << v.size() << " bytes";
    }
}

TEST(IniThreaded, WritesFromTwoThreadsAreNotLost)
{
    ScratchDir dir;
    std::string p = dir.file("t.ini");
    auto writer = [&](const char *section) {
        for (int i = 0; i < 50; ++i) {
            std::string key = "k" + std::to_string(i);
            fw::WritePrivateProfileString(section, key.c_str(), "v", p.c_str());
        }
    };
    std::thread a(writer, "A"), b(writer, "B");
    a.join();
    b.join();
    for (int i = 0; i < 50; ++i) {
        std::string key = "k" + std::to_string(i);
        EXPECT_EQ(Read("A", key.c_str(), p), "v");
        EXPECT_EQ(Read("B", key.c_str(), p), "v");
    }
}

} // namespace
