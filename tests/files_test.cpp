#include "platform/Files.h"
#include "platform/SettingsStore.h"
#include "platform/Shell.h"

#include "TestUtil.h"
#include "engine/Settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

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
    std::string abs = dir.path() + "\\GRAPHICS\\shapes\\Key.png";
    for (const Case &c : cases) {
        const char *p = c.path ? c.path : abs.c_str();
        EXPECT_EQ(fw::FileExists(p), c.found) << c.name;
    }
    EXPECT_EQ(fw::ResolvePath("graphics\\shapes\\new.png"), "Graphics/Shapes/new.png");
    FILE *f = fw::OpenFile("GRAPHICS\\Shapes\\key.png", "rb");
    ASSERT_NE(f, nullptr);
    fclose(f);
}

TEST(Files, SearchByPatternIsSortedAndIgnoresCase)
{
    ScratchDir dir;
    fw::MakeFolders("Sound/sub.ogg");
    for (const char *n : {"b.ogg", "A.OGG", "c.wav", "a2.ogg", "x.ogg.bak"})
        WriteTextFile(dir.file(std::string("Sound/") + n), "");
    EXPECT_EQ(fw::FindFiles("Sound\\*.ogg"), (std::vector<std::string>{"A.OGG", "a2.ogg", "b.ogg"}));
    EXPECT_EQ(fw::FindFiles("sound\\?.*"),
              (std::vector<std::string>{"A.OGG", "b.ogg", "c.wav", "x.ogg.bak"}));
    EXPECT_TRUE(fw::FindFiles("Nothing\\*.png").empty());
    WriteTextFile(dir.file("top.png"), "");
    std::vector<fw::DirEntry> here = fw::ListFolder("");
    ASSERT_EQ(here.size(), 2u);
    EXPECT_EQ(here[1].name, "top.png");
    EXPECT_TRUE(here[1].isRegularFile);
    EXPECT_TRUE(here[0].isFolder);
}

TEST(Files, SettingsStoreFolderComesFromTheTitle)
{
    ScratchDir dir;
    setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    fw::SettingsStoreOpen("../My/Game:\x01 Title");
    EXPECT_EQ(fw::SettingsStorePath(), dir.path() + "/MyGame Title/settings.ini");
    int v = 7;
    EXPECT_FALSE(fw::SettingsReadInt("Windowed", v));
    EXPECT_TRUE(fw::SettingsWriteInt("Windowed", 0));
    EXPECT_TRUE(fw::SettingsReadInt("Windowed", v));
    EXPECT_EQ(v, 0);
    unsetenv("XDG_CONFIG_HOME");
}

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fw::SetSpawnHook([this](const std::vector<std::string> &argv) {
            started.push_back(argv);
            return true;
        });
    }
    void TearDown() override { fw::SetSpawnHook(nullptr); }
    ScratchDir dir;
    std::vector<std::vector<std::string>> started;
};

TEST_F(ShellTest, UrlFilesOpenOnlyWebAddresses)
{
    struct Case {
        const char *name, *content;
        bool opened;
    } cases[] = {
        {"https", "[InternetShortcut]\r\nURL=https://example.org/play\r\n", true},
        {"http upper case", "[InternetShortcut]\nURL=HTTP://example.org/\n", true},
        {"file scheme", "[InternetShortcut]\nURL=file:///etc/passwd\n", false},
        {"option lookalike", "[InternetShortcut]\nURL=--help\n", false},
        {"control character", "[InternetShortcut]\nURL=https://a\x07.org\n", false},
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
    EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", "https://example.org/a b"}));
    EXPECT_EQ(OpenFileWithShell("missing.url"), 0);
}

TEST_F(ShellTest, ProgramsMustBeSafeExecutables)
{
    fw::MakeFolders("fscommand");
    std::string exe = dir.file("fscommand/tarvex.exe");
    WriteTextFile(exe, "#!/bin/sh\n");
    chmod(exe.c_str(), 0644);
    EXPECT_FALSE(fw::StartProgram("fscommand\\tarvex.exe")) << "not executable";
    chmod(exe.c_str(), 0777);
    EXPECT_FALSE(fw::StartProgram("fscommand\\tarvex.exe")) << "world-writable";
    chmod(exe.c_str(), 0755);
    EXPECT_TRUE(fw::StartProgram("fscommand\\tarvex.exe"));
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], std::vector<std::string>{"fscommand/tarvex.exe"});
    EXPECT_FALSE(fw::StartProgram("fscommand")) << "a folder";
    EXPECT_FALSE(fw::StartProgram("missing.exe"));
}

} // namespace
