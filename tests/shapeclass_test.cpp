/*
 * Checks both directions of the shape class list: reading class files into the table of gGameCore,
 * and generating class elements from the PNG files of a folder. Parsing fills shapeClasses and
 * shapeClassCount, FindShapeClass looks names up in them, and RefreshTexture uses an item's class
 * index to fetch its two images. The GameCoreTest fixture supplies the scratch folder and the log
 * helpers, and the tests compare the complete log, so they clear it between cases. The generator
 * writes bare elements without a root, which is not the form the parser accepts.
 */
#include "GameCoreTestUtil.h"
#include "engine/Xml.h"

#include <vector>

namespace {

// A class file of n classes c0, c1 ... with texts tN, images img\cN.png, icons ico\cN.png.
std::string ClassFile(int n)
{
    std::string xml = "<ObjectClassList>\n";
    for (int i = 0; i < n; ++i) {
        // The number goes into the name and the other fields, so an entry in the wrong place of
        // the table shows at once.
        std::string s = std::to_string(i);
        xml += "<ShapeClass name=\"c" + s + "\" text=\"t" + s + "\" image=\"img\\c" + s +
               ".png\" icon=\"ico\\c" + s + ".png\"/>\n";
    }
    return xml + "</ObjectClassList>\n";
}

using ShapeClasses = GameCoreTest;

TEST_F(ShapeClasses, TableStopsAtItsLimitWithTheWarningOnTheLastClass)
{
    const std::string warning =
        Entry("CGameCore::ParseShapeClasses(): too many object classes = 1000");
    // The limit is 1000 classes. The warning comes when the last place is filled, so a file with
    // exactly 1000 classes also logs it, although nothing was lost. With 1001 the last class is
    // dropped.
    struct Case {
        int inFile, loaded;
        bool warned;
    } cases[] = {{999, 999, false}, {1000, 1000, true}, {1001, 1000, true}};
    for (const Case &c : cases) {
        ClearLog();
        // The cases load into the same table one after another, so the counts also show that a new
        // load replaces the old classes instead of adding to them.
        WriteLevelsFile("objects.xml", ClassFile(c.inFile));
        EXPECT_EQ(gGameCore.ParseShapeClasses(SHAPE_CLASS_FILE), 1) << c.inFile;
        EXPECT_EQ(gGameCore.shapeClassCount, c.loaded) << c.inFile;
        EXPECT_STREQ(gGameCore.shapeClasses[c.loaded - 1].name,
                     ("c" + std::to_string(c.loaded - 1)).c_str());
        EXPECT_EQ(Log() == warning, c.warned) << c.inFile << ": " << Log();
        // This would be the 1001st class, which has no place in the table even when the file
        // contains it.
        EXPECT_EQ(gGameCore.FindShapeClass("c1000"), -1);
    }
    EXPECT_STREQ(gGameCore.shapeClasses[5].text, "t5");
    EXPECT_STREQ(gGameCore.shapeClasses[5].image, "img\\c5.png");
    EXPECT_STREQ(gGameCore.shapeClasses[5].icon, "ico\\c5.png");
}

TEST_F(ShapeClasses, NamesAreExactFirstWinsAndAbsentFieldsAreEmpty)
{
    // The stale entry shows that an absent attribute empties the field.
    strcpy(gGameCore.shapeClasses[1].icon, "stale.png");
    WriteLevelsFile("objects.xml", "<?xml version=\"1.0\"?>\n"
                                   "<Other><ShapeClass name=\"ignored\"/></Other>\n"
                                   "<ObjectClassList>\n"
                                   " <ShapeClass name=\"key\" text=\"KEY\" image=\"a.png\"/>\n"
                                   " <Comment name=\"skipped\"/>\n"
                                   " <ShapeClass name=\"Apple\"/>\n"
                                   " <ShapeClass name=\"key\" text=\"second\"/>\n"
                                   " <ShapeClass/>\n"
                                   "</ObjectClassList>\n");
    ASSERT_EQ(gGameCore.ParseShapeClasses(SHAPE_CLASS_FILE), 1);
    // Two keys, Apple and the class without a name. The element under Other and the Comment
    // element do not count.
    EXPECT_EQ(gGameCore.shapeClassCount, 4);
    EXPECT_STREQ(gGameCore.shapeClasses[1].icon, "");
    EXPECT_STREQ(gGameCore.shapeClasses[0].icon, "");
    // Lookup is case-sensitive and returns the first match, so "key" gives 0 and not 2. The class
    // without a name is stored with an empty one, which is why an empty name finds index 3, while
    // null finds nothing.
    struct Case {
        const char *name;
        int want;
    } cases[] = {{"key", 0},      {"Apple", 1},    {"apple", -1}, {"KEY", -1},
                 {"ignored", -1}, {"skipped", -1}, {"", 3},       {nullptr, -1}};
    for (const Case &c : cases)
        EXPECT_EQ(gGameCore.FindShapeClass(c.name), c.want) << (c.name ? c.name : "null");
}

TEST_F(ShapeClasses, UnloadableFileLeavesTheTableAsItWas)
{
    // Three good classes are loaded first, so that a failed load has something to destroy.
    WriteLevelsFile("objects.xml", ClassFile(3));
    ASSERT_EQ(gGameCore.ParseShapeClasses(SHAPE_CLASS_FILE), 1);
    struct Case {
        const char *name, *text; // text null: no file at all
    } cases[] = {{"missing", nullptr},
                 {"malformed", "<ObjectClassList><ShapeClass name=\"x\">"},
                 {"no class list", "<Classes><ShapeClass name=\"x\"/></Classes>"},
                 {"empty", ""}};
    for (const Case &c : cases) {
        ClearLog();
        ReplaceLevelsFile("broken.xml", c.text);
        EXPECT_EQ(gGameCore.ParseShapeClasses("Levels\\broken.xml"), 0) << c.name;
        EXPECT_EQ(gGameCore.shapeClassCount, 3) << c.name;
        // The four causes give the same message, because a file without an ObjectClassList counts
        // as one that could not be loaded.
        EXPECT_EQ(Log(), Entry("CGameCore::ParseShapeClasses(): WARNING('Fatal error, cannot load "
                               "XML: Levels\\broken.xml"))
            << c.name;
    }
}

TEST_F(ShapeClasses, ClassIndexOutsideTheLoadedTableGivesNoImages)
{
    WriteLevelsFile("objects.xml", "<ObjectClassList>"
                                   "<ShapeClass name=\"a\" image=\"a.png\" icon=\"ai.png\"/>"
                                   "<ShapeClass name=\"bare\"/>"
                                   "</ObjectClassList>");
    ASSERT_EQ(gGameCore.ParseShapeClasses(SHAPE_CLASS_FILE), 1);
    // A stale entry past the count, as an earlier, longer table would leave it.
    strcpy(gGameCore.shapeClasses[2].image, "stale.png");
    // A real image for the items to point at, so that a pointer left in place can be told from one
    // that was cleared. It stays owned here, and the items hold plain pointers to it.
    std::unique_ptr<fw::MemoryImage> earlier = fw::MemoryImage::Create(1, 1);
    fw::MemoryImage *old = earlier.get();

    EXPECT_STREQ(gGameCore.GetShapeImage(ObjectItem{0, 0, 0, 0, 0, 1, 1, 1, nullptr, nullptr}),
                 "a.png");
    // Index 2 is the first one past the two loaded classes, and its entry still holds a path. The
    // check must therefore use the loaded count and not the size of the table; 999 and 1000 lie on
    // either side of the limit.
    for (int index : {-1, 2, 999, 1000, -7, 123456}) {
        ClearLog();
        ObjectItem item{index, 0, 0, 0, 0, 1, 1, 1, old, old};
        EXPECT_STREQ(gGameCore.GetShapeImage(item), "") << index;
        // Both pointers must be cleared as well as the warning logged, or the item would go on
        // showing the images of an earlier class.
        gGameCore.RefreshTexture(&item);
        EXPECT_EQ(item.iconImage, nullptr) << index;
        EXPECT_EQ(item.sceneImage, nullptr) << index;
        EXPECT_EQ(Log(), Entry("CGameCore::RefreshTexture(): WARNING: class_index is invalid - " +
                               std::to_string(index)));
    }
    // A class without image paths leaves no image of an earlier class on the item.
    ObjectItem bare{1, 0, 0, 0, 0, 1, 1, 1, old, old};
    gGameCore.RefreshTexture(&bare);
    EXPECT_EQ(bare.iconImage, nullptr);
    EXPECT_EQ(bare.sceneImage, nullptr);
    // Null is accepted and the call simply returns.
    gGameCore.RefreshTexture(nullptr);
}

TEST_F(ShapeClasses, RefreshTakesBothImagesFromTheClass)
{
    // Registered under the paths the class uses, so that the refresh finds both images by name.
    RegisterImage("a.png");
    RegisterImage("ai.png");
    WriteLevelsFile("objects.xml", "<ObjectClassList>"
                                   "<ShapeClass name=\"a\" image=\"a.png\" icon=\"ai.png\"/>"
                                   "</ObjectClassList>");
    ASSERT_EQ(gGameCore.ParseShapeClasses(SHAPE_CLASS_FILE), 1);
    ObjectItem item{0, 0, 0, 0, 0, 1, 1, 1, nullptr, nullptr};
    gGameCore.RefreshTexture(&item);
    EXPECT_EQ(item.sceneImage, gSpriteManager.GetTexture("a.png"));
    EXPECT_EQ(item.iconImage, gSpriteManager.GetTexture("ai.png"));
    // Needed because two failed lookups would both give null and still pass the comparisons above.
    EXPECT_NE(item.sceneImage, nullptr);
    EXPECT_NE(item.iconImage, item.sceneImage);
}

using ObjectsGenerator = GameCoreTest;

// The ShapeClass elements of a generated file: name, text, image, icon each.
std::vector<std::vector<std::string>> GeneratedClasses(const std::string &text)
{
    std::vector<std::vector<std::string>> out;
    XmlDocument doc;
    ParseXmlText(doc, text.c_str());
    // The generated text has no root element, so the classes are siblings at the top level of the
    // document.
    for (const tinyxml2::XMLElement *e = doc.FirstChildElement(); e; e = e->NextSiblingElement()) {
        std::vector<std::string> row{e->Name()};
        // Keeps the attributes in file order, so that the comparisons also check the order in
        // which they were written.
        for (const tinyxml2::XMLAttribute *a = e->FirstAttribute(); a; a = a->Next())
            row.push_back(std::string(a->Name()) + "=" + a->Value());
        out.push_back(row);
    }
    return out;
}

TEST_F(ObjectsGenerator, WritesAClassForEveryPngOfTheFolder)
{
    // A folder whose name ends in .png, which must not be listed as an image. Creating it also
    // creates Graphics/Shapes.
    fw::MakeFolders(dir.file("Graphics/Shapes/sub.png").c_str());
    // The extension matches in either case, but it must be the end of the name, which leaves out
    // apple.png.bak.
    for (const char *f : {"key.PNG", "apple.png", "notes.txt", "apple.png.bak", "Kite.Png"})
        WriteTextFile(dir.file(std::string("Graphics/Shapes/") + f), "x");

    ASSERT_EQ(gGameCore.GenerateObjectsXml("Graphics\\Shapes\\"), 1);
    std::string text = ReadTextFile(dir.file("Graphics/Shapes/_objects.xml"));
    using Row = std::vector<std::string>;
    // Sorted by character code, so the capital K comes before the small a. The class name loses
    // its extension, while the image and icon paths keep the spelling of the file.
    std::vector<Row> want = {
        Row{"ShapeClass", "name=Kite", "text=Kite", "image=Graphics\\Shapes\\Kite.Png",
            "icon=Graphics\\Shapes\\Kite.Png"},
        Row{"ShapeClass", "name=apple", "text=apple", "image=Graphics\\Shapes\\apple.png",
            "icon=Graphics\\Shapes\\apple.png"},
        Row{"ShapeClass", "name=key", "text=key", "image=Graphics\\Shapes\\key.PNG",
            "icon=Graphics\\Shapes\\key.PNG"},
    };
    EXPECT_EQ(GeneratedClasses(text), want) << text;
    // The output is a fragment: no XML declaration and no surrounding list element.
    EXPECT_EQ(text.find("<?xml"), std::string::npos);
    EXPECT_EQ(text.find("ObjectClassList"), std::string::npos);
    EXPECT_EQ(Log(), "");
}

TEST_F(ObjectsGenerator, WritesOneLinePerClassWithItsCharactersAsReferences)
{
    fw::MakeFolders(dir.file("Shapes/x").c_str());
    // Names with the characters that XML treats specially, a tab and an accented letter in UTF-8.
    for (const char *f : {"a&b.png", "it's \"q\".png", "<caf\xC3\xA9>.png", "tab\there.png"})
        WriteTextFile(dir.file(std::string("Shapes/") + f), "x");
    ASSERT_EQ(gGameCore.GenerateObjectsXml("Shapes\\"), 1);
    // Markup characters, quotes and the tab become references, while the UTF-8 bytes pass through
    // unchanged. A name with a double quote in it switches the attributes of its element to single
    // quotes. The order is again by character code, so '<' comes first.
    EXPECT_EQ(ReadTextFile(dir.file("Shapes/_objects.xml")),
              "<ShapeClass name=\"&lt;caf\xC3\xA9&gt;\" text=\"&lt;caf\xC3\xA9&gt;\""
              " image=\"Shapes\\&lt;caf\xC3\xA9&gt;.png\" icon=\"Shapes\\&lt;caf\xC3\xA9&gt;.png\" />\n"
              "<ShapeClass name=\"a&amp;b\" text=\"a&amp;b\" image=\"Shapes\\a&amp;b.png\""
              " icon=\"Shapes\\a&amp;b.png\" />\n"
              "<ShapeClass name='it&apos;s &quot;q&quot;' text='it&apos;s &quot;q&quot;'"
              " image='Shapes\\it&apos;s &quot;q&quot;.png' icon='Shapes\\it&apos;s &quot;q&quot;.png'"
              " />\n"
              "<ShapeClass name=\"tab&#x09;here\" text=\"tab&#x09;here\""
              " image=\"Shapes\\tab&#x09;here.png\" icon=\"Shapes\\tab&#x09;here.png\" />\n");
}

TEST_F(ObjectsGenerator, ThePrefixsLastPartSelectsByNameStart)
{
    fw::MakeFolders(dir.file("Shapes").c_str());
    // The start of the name is matched without regard to case, so k selects both key and Kettle.
    // k.txt has the right start but is not an image.
    for (const char *f : {"key.png", "Kettle.png", "apple.png", "k.txt"})
        WriteTextFile(dir.file(std::string("Shapes/") + f), "x");
    // Lies in the current folder and not in Shapes, so it must not appear in the first list but is
    // the one result of the second.
    WriteTextFile(dir.file("kiwi.png"), "x");

    ASSERT_EQ(gGameCore.GenerateObjectsXml("Shapes\\k"), 1);
    using Row = std::vector<std::string>;
    std::vector<Row> want = {
        Row{"ShapeClass", "name=Kettle", "text=Kettle", "image=Shapes\\Kettle.png",
            "icon=Shapes\\Kettle.png"},
        Row{"ShapeClass", "name=key", "text=key", "image=Shapes\\key.png", "icon=Shapes\\key.png"},
    };
    EXPECT_EQ(GeneratedClasses(ReadTextFile(dir.file("Shapes/k_objects.xml"))), want);

    // No separator: the current folder, names starting with the whole prefix.
    ASSERT_EQ(gGameCore.GenerateObjectsXml("ki"), 1);
    want = {Row{"ShapeClass", "name=kiwi", "text=kiwi", "image=kiwi.png", "icon=kiwi.png"}};
    EXPECT_EQ(GeneratedClasses(ReadTextFile(dir.file("ki_objects.xml"))), want);
}

TEST_F(ObjectsGenerator, AFolderWithoutImagesGivesAnEmptyFile)
{
    fw::MakeFolders(dir.file("Empty").c_str());
    // Old content must be replaced even when there is nothing to list, and the call still counts
    // as a success.
    WriteTextFile(dir.file("Empty/_objects.xml"), "old content");
    ASSERT_EQ(gGameCore.GenerateObjectsXml("Empty/"), 1);
    EXPECT_EQ(ReadTextFile(dir.file("Empty/_objects.xml")), "");
}

TEST_F(ObjectsGenerator, ListsAnyFolderTheAuthorNamesAndReportsFailedWrites)
{
    // These folders must exist, because the prefixes below step into them and out again.
    fw::MakeFolders(dir.file("a/b").c_str());
    fw::MakeFolders(dir.file("pics").c_str());
    WriteTextFile(dir.file("pics/k.png"), "x");
    // The prefixes are an absolute path, two with steps upward, written with either separator, and
    // one that leaves the scratch folder and comes back through its own name. They all lead to the
    // same folder.
    struct Case {
        std::string prefix, output;
    } cases[] = {
        {dir.file("pics/"), "pics/_objects.xml"},
        {"a\\..\\pics\\", "pics/_objects.xml"},
        {"a/b/../../pics/", "pics/_objects.xml"},
        {"../" + dir.path().substr(dir.path().rfind('/') + 1) + "/pics/", "pics/_objects.xml"},
    };
    for (const Case &c : cases) {
        // The cases share one output file, so the old one is removed to prove that this case wrote
        // its own.
        fw::RemoveFile(dir.file(c.output).c_str());
        ClearLog();
        EXPECT_EQ(gGameCore.GenerateObjectsXml(c.prefix.c_str()), 1) << c.prefix;
        std::string text = ReadTextFile(dir.file(c.output));
        EXPECT_NE(text.find("name=\"k\""), std::string::npos) << c.prefix;
        // The prefix goes into the image path just as it was given, without being shortened or
        // having its separators changed.
        EXPECT_NE(text.find("image=\"" + c.prefix + "k.png\""), std::string::npos) << c.prefix << text;
        EXPECT_EQ(Log(), "") << c.prefix;
    }

    // The output's folder does not exist, so the file cannot be written.
    ClearLog();
    EXPECT_EQ(gGameCore.GenerateObjectsXml("Missing\\"), 0);
    // Two entries are expected in this order: first the file writer with the reason from the
    // system, then the generator with the name of the file.
    EXPECT_EQ(Log(), Entry("Writing file: 'Missing\\_objects.xml' ... FAILED (No such file or "
                           "directory)") +
                         Entry("CGameCore::GenerateObjectsXml(): WARNING(Cannot write "
                               "'Missing\\_objects.xml')"));
}

} // namespace
