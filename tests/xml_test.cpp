// What every XML loader of the game makes of a file: the values it reads and
// the files it refuses.
#include "GameCoreTestUtil.h"
#include "engine/Clip.h"
#include "engine/EffectManager.h"
#include "engine/FontManager.h"
#include "engine/Menu.h"
#include "engine/Settings.h"
#include "engine/Xml.h"
#include "game/ApplicationMode.h"

#include <atomic>
#include <fcntl.h>
#include <functional>
#include <future>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using XmlLoaders = GameCoreTest;

// Each loader, the file it reads and the line it logs when the file does not load.
struct Loader {
    const char *name;
    const char *file;
    const char *logged;
    std::function<bool()> load; // true when the file was taken
};

std::vector<Loader> EveryLoader()
{
    return {
        {"menu", "Menu/test.xml", "Loading XML menu:  'Menu\\test.xml' ... FAILED",
         [] { return std::make_unique<CMenu>()->Load("Menu\\test.xml") == 1; }},
        {"fonts", "Fonts/fonts.xml", "Loading font data from XML:  'Fonts\\fonts.xml' ... FAILED",
         [] { return CFontManager().LoadFonts("Fonts\\fonts.xml"); }},
        {"clip", "Levels/clip1.xml", "Loading XML clip:  'Levels\\clip1.xml' ... FAILED",
         [] { return CClip().Load("Levels\\clip1.xml"); }},
        {"shape classes", "Levels/objects.xml",
         "CGameCore::ParseShapeClasses(): WARNING('Fatal error, cannot load XML: "
         "Levels\\objects.xml",
         [] { return gGameCore.ParseShapeClasses("Levels\\objects.xml") == 1; }},
        {"level count", "Levels/level_1.xml", "", [] { return gGameCore.CountLevels() == 1; }},
        {"level", "Levels/level_1.xml",
         "CGameCore::LoadLevel(): WARNING('Fatal error, cannot load XML: Levels\\level_1.xml",
         [] {
             gGameCore.currentLevel = 1;
             gGameCore.locationCount = 0;
             gGameCore.LoadLevel();
             return gGameCore.locationCount == 1;
         }},
        {"locations", "Levels/locations.xml",
         "CLocationView::Load(): WARNING(Cannot load XML: 'Levels\\locations.xml')",
         [] {
             gGameCore.locations[0].Load("cur", 1);
             return gGameCore.locations[0].objectCount == 1;
         }},
        {"location editor", "Levels/locations.xml",
         "CGameCore::SaveLocation(): WARNING('Fatal error, cannot load XML: "
         "Levels\\locations.xml",
         [] {
             gGameCore.currentLocation = 0;
             CopyText(gGameCore.locations[0].name, sizeof gGameCore.locations[0].name, "cur");
             bool saved = gGameCore.SaveLocation() == 1;
             gEffectManager.Clear();
             return saved;
         }},
        {"ambient sounds", "Levels/sound_environment.xml",
         "CGameCore::LoadLevel(): WARNING('Fatal error, cannot load XML: "
         "Levels\\sound_environment.xml",
         [] {
             int mode = gApplicationMode;
             gApplicationMode = MENU;
             gGameCore.LoadSoundEnvironment();
             gApplicationMode = mode;
             return gGameCore.ambientSounds.size() == 1;
         }},
    };
}

// One file that every loader takes: each finds its own root and ignores the rest.
const char kEveryRoot[] = R"(<?xml version="1.0"?>
<Screen />
<Font image="f.png" />
<Clip><ImageEffect type="move" showTime="1" /></Clip>
<ObjectClassList><ShapeClass name="a" /></ObjectClassList>
<Level><Location name="cur" /></Level>
<LocationList><LocationDesc name="cur"><ObjectItem class="a" /></LocationDesc></LocationList>
<SoundList><Location name="MainMenu"><Sound soundEvent="e" maxDelay="1" /></Location></SoundList>
)";

TEST_F(XmlLoaders, ADocumentCutInsideACharacterIsRefusedByEveryLoader)
{
    fw::MakeFolders(dir.file("Menu").c_str());
    fw::MakeFolders(dir.file("Fonts").c_str());
    const std::string head = "<?xml version=\"1.0\"?><Clip a=\"";
    struct Cut {
        const char *name;
        std::string bytes;
    } cuts[] = {
        {"two-byte character", head + "\xDF"},
        {"three-byte character", head + "\xE2\x82"},
        {"four-byte character", head + "\xF0\x9F\x98"},
        {"without a declaration", "<Clip a=\"\xDF"},
    };
    for (const Loader &l : EveryLoader()) {
        WriteTextFile(dir.file(l.file), kEveryRoot);
        EXPECT_TRUE(l.load()) << l.name << " takes the whole file";
        for (const Cut &c : cuts) {
            SCOPED_TRACE(std::string(l.name) + ", " + c.name);
            WriteTextFile(dir.file(l.file), c.bytes);
            ClearLog();
            EXPECT_FALSE(l.load());
            EXPECT_NE(Log().find(l.logged), std::string::npos) << Log();
        }
        fw::RemoveFile(dir.file(l.file).c_str());
    }
}

TEST_F(XmlLoaders, AFileLargerThanTheLimitIsRefusedByEveryLoader)
{
    fw::MakeFolders(dir.file("Menu").c_str());
    fw::MakeFolders(dir.file("Fonts").c_str());
    // Blanks after the last element: the document is whole at every size.
    std::string atLimit = kEveryRoot;
    atLimit.resize((size_t)MAX_XML_FILE_SIZE, ' ');
    for (const Loader &l : EveryLoader()) {
        SCOPED_TRACE(l.name);
        WriteTextFile(dir.file(l.file), atLimit);
        EXPECT_TRUE(l.load()) << "a file of the limit is read";
        WriteTextFile(dir.file(l.file), atLimit + " ");
        ClearLog();
        EXPECT_FALSE(l.load());
        std::string log = Log();
        EXPECT_NE(log.find("is larger than 16777216 bytes and is not read"), std::string::npos) << log;
        EXPECT_NE(log.find(l.logged), std::string::npos) << log;
        fw::RemoveFile(dir.file(l.file).c_str());
    }
}

// A pipe in place of a content file: opening it would wait for a writer. The
// test is the writer; its open returns once a reader holds the pipe, which is
// either the loader, still waiting for the end of the file, or the loader's
// thread after the load has ended.
TEST(XmlLoadersThreaded, APipeInPlaceOfAFileIsNotOpened)
{
    ScratchDir dir;
    fw::MakeFolders(dir.file("Menu").c_str());
    const std::string pipe = dir.file("Menu/pipe.xml");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::atomic<bool> loaded{false};
    std::promise<void> writerOpen;
    int result = -1;
    std::thread loader([&] {
        result = std::make_unique<CMenu>()->Load("Menu\\pipe.xml");
        loaded = true;
        int release = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
        writerOpen.get_future().wait();
        if (release >= 0)
            close(release);
    });
    int writer = open(pipe.c_str(), O_WRONLY);
    EXPECT_TRUE(loaded) << "the loader opened the pipe";
    writerOpen.set_value();
    if (writer >= 0)
        close(writer);
    loader.join();
    EXPECT_EQ(result, 0);
}

// A menu text read from a file of the given declaration and attribute value.
std::string ReadText(ScratchDir &dir, const std::string &declaration, const std::string &value)
{
    fw::MakeFolders(dir.file("Menu").c_str());
    WriteTextFile(dir.file("Menu/test.xml"),
                  declaration + "<Screen>\n<Text text=\"" + value + "\" />\n</Screen>\n");
    auto menu = std::make_unique<CMenu>();
    if (menu->Load("Menu\\test.xml") != 1 || menu->textCount != 1)
        return "(not read)";
    return menu->texts[0].text;
}

TEST(XmlValues, AttributeValuesReadAsTheGameHasAlwaysReadThem)
{
    const std::string declared = "<?xml version=\"1.0\" ?>\n";
    struct Case {
        const char *name;
        std::string declaration;
        std::string value;
        std::string read;
    } cases[] = {
        {"blanks are kept", declared, "  two  blanks \t", "  two  blanks \t"},
        {"line ends become one line feed", declared, "a\r\nb\rc\nd", "a\nb\nc\nd"},
        {"empty", declared, "", ""},
        {"named references", declared, "&lt;&gt;&amp;&quot;&apos;", "<>&\"'"},
        {"a reference spelt out", declared, "&amp;lt;", "&lt;"},
        {"character references", declared, "&#65;&#x42;&#x4a;", "ABJ"},
        {"a reference as UTF-8 when declared", declared, "&#233;&#x20AC;",
         "\xC3\xA9\xE2\x82\xAC"},
        {"a reference as UTF-8 in UTF-8", "<?xml version=\"1.0\" encoding=\"utf-8\"?>", "&#233;",
         "\xC3\xA9"},
        {"a reference as UTF-8 after a byte-order mark", "\xEF\xBB\xBF", "&#233;", "\xC3\xA9"},
        {"a reference as one byte without a declaration", "", "&#233;", "\xE9"},
        {"a reference as one byte in a single-byte encoding",
         "<?xml version=\"1.0\" encoding=\"windows-1252\"?>", "&#233;", "\xE9"},
        {"bytes are kept as written", "", "\xE9t\xC3\xA9", "\xE9t\xC3\xA9"},
    };
    for (const Case &c : cases) {
        ScratchDir dir;
        EXPECT_EQ(ReadText(dir, c.declaration, c.value), c.read) << c.name;
    }
}

// Each "&#" starts a reference that never ends: a decoder that looked for the
// end of each would read the rest of the value once per reference.
TEST(XmlValues, AValueOfManyUnendedReferencesIsReadThrough)
{
    std::string value;
    for (int i = 0; i < (4 << 20); ++i)
        value += "&#";
    value += "&#65;";
    ScratchDir dir;
    std::string read = ReadText(dir, "", value);
    EXPECT_EQ(read, value.substr(0, MENU_TEXT_SIZE - 1));
}

} // namespace
