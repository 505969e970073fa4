/*
 * Checks how CLocationView::Load turns locations.xml into a scene: which objects keep a slot,
 * which stay in play and which reach the to-find list. Small helpers build the XML text, the
 * fixture writes it beside a known class list, and each test then loads a record of the shared
 * gGameCore and compares its fields and the log. Classes must be parsed before Load, because
 * objects refer to them by name. The last test instead starts from PNG files on disk and reaches
 * the location through LoadLevel.
 */
#include "GameCoreTestUtil.h"

#include <map>
#include <set>

namespace {

// An ObjectItem element; active null leaves the attribute out.
std::string Obj(const std::string &cls, double xc, double yc, const char *active = nullptr)
{
    // Values go in without XML escaping, so pass plain text. std::to_string writes six decimals,
    // so positions 0.001 apart stay distinct.
    std::string s = "<ObjectItem class=\"" + cls + "\" xc=\"" + std::to_string(xc) + "\" yc=\"" +
                    std::to_string(yc) + "\"";
    // An empty string is not null: it writes active="", which the tests tell apart from a missing
    // attribute.
    if (active)
        s += std::string(" active=\"") + active + "\"";
    return s + " state=\"1\"/>";
}

// attrs is raw attribute text and may be empty; objects is a run of Obj() results joined without
// separators.
std::string Desc(const std::string &name, const std::string &attrs, const std::string &objects)
{
    return "<LocationDesc name=\"" + name + "\" " + attrs + ">" + objects + "</LocationDesc>";
}

// Classes are listed from a0 upwards, so the digit in a name is also its class_index; a test below
// relies on this when it expects 3 for a3.
class Locations : public GameCoreTest {
protected:
    void SetUp() override
    {
        GameCoreTest::SetUp();
        // Classes a0..a9 with images; one without an image path; one whose image file is missing.
        std::string classes = "<ObjectClassList>";
        for (int i = 0; i < 10; ++i) {
            std::string n = "a" + std::to_string(i);
            classes += "<ShapeClass name=\"" + n + "\" text=\"" + n + "\" image=\"Shapes\\" + n +
                       ".png\" icon=\"Icons\\" + n + ".png\"/>";
        }
        // noimage does have an icon, which shows that an icon alone does not keep an object in
        // play.
        classes += "<ShapeClass name=\"noimage\" icon=\"Icons\\a0.png\"/>"
                   "<ShapeClass name=\"missingfile\" image=\"Shapes\\gone.png\"/>"
                   "</ObjectClassList>";
        WriteLevelsFile("objects.xml", classes);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
        // half-built class list.
        ASSERT_EQ(gGameCore.ParseShapeClasses(SHAPE_CLASS_FILE), 1);
        // Shapes\gone.png is deliberately not registered here; that is what makes missingfile a
        // class without a usable image.
        for (int i = 0; i < 10; ++i) {
            RegisterImage(("Shapes\\a" + std::to_string(i) + ".png").c_str());
            RegisterImage(("Icons\\a" + std::to_string(i) + ".png").c_str());
        }
        // Drops what parsing logged, since not every test clears the log before its first Load.
        ClearLog();
    }

    void WriteLocations(const std::string &descs)
    {
        WriteLevelsFile("locations.xml", "<LocationList>" + descs + "</LocationList>");
    }

    // Recounts from the flags instead of reading itemsToFind, so a total that disagrees with the
    // objects is noticed.
    static int ActiveInPlay(const CLocationView &l)
    {
        int n = 0;
        // Stops at objectCount because later slots may still hold objects of an earlier load.
        for (int k = 0; k < l.objectCount; ++k)
            n += l.objects[k].active && l.objects[k].inPlay;
        return n;
    }
};

TEST_F(Locations, LevelCountChoosesThatManyActiveObjectsAtRandom)
{
    std::string objects;
    for (int i = 0; i < 10; ++i)
        objects += Obj("a" + std::to_string(i), 0.05 * i, 0.5);
    // The passive objects reuse classes a0 to a3, so active and passive can be told apart only by
    // the flag, not by class.
    for (int i = 0; i < 4; ++i)
        objects += Obj("a" + std::to_string(i), 0.1, 0.1 * i, "false");
    WriteLocations(Desc("room", "bgImage=\"room.jpg\" taskText=\"TASK\"", objects));

    // Requests from 1 to 10 are met exactly. 0, 11 and -2 lie outside that range and fall back to
    // all ten active objects, with a warning.
    struct Case {
        int asked, want;
        bool warned;
    } cases[] = {{3, 3, false}, {1, 1, false},  {9, 9, false}, {10, 10, false},
                 {0, 10, true}, {11, 10, true}, {-2, 10, true}};
    for (const Case &c : cases) {
        ClearLog();
        CLocationView &l = gGameCore.locations[0];
        // The same record is loaded again for each case without a reset, so getting 9 right after
        // 1 also shows that inPlay is set afresh.
        l.Load("room", c.asked);
        EXPECT_EQ(l.objectCount, 14) << c.asked;
        EXPECT_EQ(l.activeCount, 10) << c.asked;
        EXPECT_EQ(l.itemsToFind, c.want) << c.asked;
        EXPECT_EQ(ActiveInPlay(l), c.want) << c.asked;
        // Passive objects are never taken out; everything stays in the scene.
        for (int k = 0; k < l.objectCount; ++k) {
            EXPECT_EQ(l.objects[k].notFound, 1);
            if (!l.objects[k].active) {
                EXPECT_EQ(l.objects[k].inPlay, 1);
            }
        }
        // The list holds exactly the active objects in play, in object order.
        ASSERT_EQ(l.toFindCount, c.want) << c.asked;
        // next moves only on a match while k visits every object. If objects 0, 4 and 7 were in
        // play, they would have to be entries 0, 1 and 2.
        int next = 0;
        for (int k = 0; k < l.objectCount; ++k) {
            if (l.objects[k].active && l.objects[k].inPlay) {
                EXPECT_EQ(l.toFind[next].class_index, l.objects[k].class_index);
                EXPECT_FLOAT_EQ(l.toFind[next].xc, l.objects[k].xc);
                EXPECT_NE(l.toFind[next].sceneImage, nullptr);
                ++next;
            }
        }
        std::string start = "10:20:30 : =>Loading location: 'room' ...";
        std::string log = Log();
        if (c.warned) {
            // The whole log is compared, so an extra entry fails too. This needs a time stamp that
            // is the same on every run.
            EXPECT_EQ(log, start +
                               "<B><FONT COLOR=#FF0000>10:20:30 : CLocationView::Load(): "
                               "WARNING(In level defined more objects (" +
                               std::to_string(c.asked) +
                               ") than found in location (10))</FONT></B><BR>");
        } else {
            EXPECT_EQ(log, start + Entry("(items to find=" + std::to_string(c.want) + ")"));
        }
    }
}

TEST_F(Locations, PairLocationKeepsEveryClassInEvenNumbers)
{
    // a0 and a1 twice each, a2 four times: eight active objects, four pairs.
    std::string objects;
    for (const char *cls : {"a0", "a2", "a1", "a2", "a0", "a2", "a1", "a2"})
        objects += Obj(cls, 0.3, 0.3);
    objects += Obj("a5", 0.6, 0.6, "false");
    // Both locations hold the same objects; only taskType differs, so any rounding to pairs must
    // come from it.
    WriteLocations(Desc("pairs", "taskType=\"findapair\"", objects) + Desc("plain", "", objects));
    // For pairs an odd request is rounded down, 5 to 4 and 3 to 2, while the plain location gives
    // the full 5.
    struct Case {
        const char *location;
        int asked, want;
    } cases[] = {{"pairs", 6, 6}, {"pairs", 4, 4}, {"pairs", 2, 2},
                 {"pairs", 5, 4}, {"pairs", 3, 2}, {"plain", 5, 5}};
    for (const Case &c : cases) {
        // The choice is random and one draw could be even by luck. Fixed seeds give 25 repeatable
        // draws per case.
        for (unsigned seed = 1; seed <= 25; ++seed) {
            SeedGenerator(seed);
            ClearLog();
            CLocationView &l = gGameCore.locations[3];
            l.Load(c.location, c.asked);
            EXPECT_EQ(l.itemsToFind, c.want) << c.location << " " << c.asked << " seed " << seed;
            EXPECT_EQ(ActiveInPlay(l), c.want);
            if (strcmp(c.location, "pairs") != 0)
                continue;
            // a2 may be left with 0, 2 or 4 objects, a0 and a1 with 0 or 2. A class with none in
            // play has no entry here.
            std::map<int, int> perClass;
            for (int k = 0; k < l.objectCount; ++k)
                if (l.objects[k].active && l.objects[k].inPlay)
                    ++perClass[l.objects[k].class_index];
            for (const auto &p : perClass)
                EXPECT_EQ(p.second % 2, 0)
                    << "class " << p.first << " asked " << c.asked << " seed " << seed;
            // The warning quotes the number asked for, not the rounded one: a request for 5 logs 5
            // although 4 are chosen. Even requests are warned about as well, being below 8.
            EXPECT_NE(Log().find("WARNING(In level defined less objects (" +
                                 std::to_string(c.asked) +
                                 ") than found in 'find a pair' location (8))"),
                      std::string::npos);
        }
    }
}

// An object whose image cannot be had is left out of play; its active flag
// stays as the file gives it, so that the editor writes it back unchanged.
TEST_F(Locations, ObjectsThatCouldNeverBeFoundLeavePlay)
{
    // Only the exact text "false" clears the flag; "False", "0", "no", an empty value and no
    // attribute all leave it set. The last row shows that a passive object without an image gives
    // no warning.
    struct Case {
        const char *cls, *active;
        int wantActive;
        bool warned;
    } cases[] = {
        {"a1", "false", 0, false},
        {"a1", "False", 1, false},
        {"a1", "0", 1, false},
        {"a1", "no", 1, false},
        {"a1", "", 1, false},
        {"a1", nullptr, 1, false},
        {"ghost", nullptr, 1, true},
        {"noimage", nullptr, 1, true},
        {"missingfile", nullptr, 1, true},
        {"", nullptr, 1, true},
        {"noimage", "false", 0, false},
    };
    std::string objects;
    for (const Case &c : cases)
        objects += Obj(c.cls, 0.5, 0.5, c.active);
    WriteLocations(Desc("mixed", "", objects));
    CLocationView &l = gGameCore.locations[0];
    l.Load("mixed", 1);
    // Row k describes object k, so the loop below needs equal counts. It also shows that objects
    // without an image keep their slot.
    ASSERT_EQ(l.objectCount, (int)(sizeof cases / sizeof cases[0]));
    // Copied now because the log is cleared before the second load, and the last check still needs
    // the first load's text.
    std::string log = Log();
    for (int k = 0; k < l.objectCount; ++k) {
        const Case &c = cases[k];
        EXPECT_EQ(l.objects[k].active, c.wantActive) << c.cls << " " << (c.active ? c.active : "-");
        std::string warning =
            "WARNING(Object " + std::to_string(k) + " of 'mixed' has no image and is left out of play)";
        EXPECT_EQ(log.find(warning) != std::string::npos, c.warned) << c.cls;
        if (c.warned) {
            EXPECT_EQ(l.objects[k].inPlay, 0) << c.cls;
        }
    }
    // Counts flags, not findable objects: 11 rows less the 2 passive ones give 9, including the 4
    // that have no image.
    EXPECT_EQ(l.activeCount, 9);
    EXPECT_EQ(l.itemsToFind, 1);
    EXPECT_EQ(ActiveInPlay(l), 1);
    // Asked for more than can be found: every findable object, and no other, is to be found.
    ClearLog();
    // 9 equals activeCount, but 4 of those have no image. The limit is therefore 5, and the
    // warning names 5.
    l.Load("mixed", 9);
    EXPECT_EQ(l.itemsToFind, 5);
    EXPECT_EQ(ActiveInPlay(l), 5);
    EXPECT_NE(Log().find("WARNING(In level defined more objects (9) than found in location (5))"),
              std::string::npos);
    // Object 6 is "ghost", a name missing from the class list, which gives class_index -1.
    EXPECT_EQ(l.objects[6].class_index, -1);
    EXPECT_NE(log.find("CGameCore::RefreshTexture(): WARNING: class_index is invalid - -1"),
              std::string::npos);
}

TEST_F(Locations, ListHoldsTheFirstSeventyFiveItemsToFind)
{
    // One below the list's capacity, exactly at it, and above it.
    for (int active : {74, 75, 80}) {
        std::string objects;
        // Classes repeat every ten objects, so xc, which differs for each, is what identifies an
        // entry.
        for (int i = 0; i < active; ++i)
            objects += Obj("a" + std::to_string(i % 10), i / 100.0, 0.5);
        objects += Obj("a1", 0.9, 0.9, "false");
        WriteLocations(Desc("crowd", "", objects));
        ClearLog();
        CLocationView &l = gGameCore.locations[0];
        // Asking for every active object takes chance out of the choice, so the last listed entry
        // is known in advance.
        l.Load("crowd", active);
        EXPECT_EQ(l.itemsToFind, active);
        // Only the list is capped, not itemsToFind: with 80 objects, 80 are to be found, 75 are
        // listed, and the last listed one has xc 0.74.
        int listed = active < 75 ? active : 75;
        EXPECT_EQ(l.toFindCount, listed);
        EXPECT_FLOAT_EQ(l.toFind[listed - 1].xc, (listed - 1) / 100.0f);
        bool warned = Log().find(Entry("CLocationView::FillToFindSection(): WARNING: Too many "
                                       "items to find - 75")) != std::string::npos;
        // The warning already appears at 75, when the list is just full and nothing has been left
        // out.
        EXPECT_EQ(warned, active >= 75) << active;
    }
}

TEST_F(Locations, SceneHoldsAtMostOneHundredTwentyObjects)
{
    for (int count : {119, 120, 121}) {
        std::string objects;
        // Steps of 0.001 tie each slot to its place in the file.
        for (int i = 0; i < count; ++i)
            objects += Obj("a1", i / 1000.0, 0.25, "false");
        WriteLocations(Desc("full", "", objects));
        ClearLog();
        CLocationView &l = gGameCore.locations[0];
        // Load can leave old positions in a slot, so a blank record makes sure the xc checked
        // below comes from this load.
        l = CLocationView();
        l.Load("full", 1);
        int kept = count < 120 ? count : 120;
        EXPECT_EQ(l.objectCount, kept);
        EXPECT_FLOAT_EQ(l.objects[kept - 1].xc, (kept - 1) / 1000.0f);
        // The 121st object is dropped; it does not overwrite the last slot, which still holds
        // object 119.
        if (count > 120) {
            EXPECT_FLOAT_EQ(l.objects[119].xc, 0.119f);
        }
        bool warned = Log().find("CLocationView::Load(): WARNING(Too many objects on the location "
                                 "- 120)") != std::string::npos;
        // As with the list, the warning comes once the limit is reached, so 120 objects log it
        // though all are kept.
        EXPECT_EQ(warned, count >= 120) << count;
    }
}

TEST_F(Locations, OnlyTheFirstSixtyDescriptionsAreConsidered)
{
    std::string descs;
    for (int i = 0; i < 61; ++i)
        descs += Desc("d" + std::to_string(i), "bgImage=\"bg" + std::to_string(i) + ".jpg\"",
                      Obj("a1", 0.5, 0.5, "false"));
    WriteLocations(descs);
    const std::string warning = "CLocationView::Load(): WARNING(Too many locations defined - 60)";
    // d59 is the sixtieth description and still loads; d60 is treated like an unknown name. The
    // warning is expected for all three, wherever the name stands.
    struct Case {
        const char *name;
        int wantObjects;
        const char *wantBg;
    } cases[] = {{"d0", 1, "bg0.jpg"}, {"d59", 1, "bg59.jpg"}, {"d60", 0, ""}};
    for (const Case &c : cases) {
        ClearLog();
        CLocationView &l = gGameCore.locations[0];
        // From a blank record, an empty bgImage for d60 means Load set none, rather than d59's
        // being left over.
        l = CLocationView();
        l.Load(c.name, 1);
        EXPECT_EQ(l.objectCount, c.wantObjects) << c.name;
        EXPECT_STREQ(l.bgImage, c.wantBg) << c.name;
        EXPECT_NE(Log().find(warning), std::string::npos) << c.name;
    }
}

TEST_F(Locations, UnknownNameLeavesAnEmptySceneUnderItsOwnName)
{
    WriteLocations(Desc("hall", "bgImage=\"hall.jpg\" taskType=\"findcardinlay\"",
                        Obj("a1", 0.5, 0.5, "false") + Obj("a2", 0.5, 0.5, "false")));
    CLocationView &l = gGameCore.locations[0];
    l.Load("hall", 1);
    ASSERT_EQ(l.objectCount, 2);
    // Play state of the location that was there before.
    l.pairFirstPick = 1;
    l.nextCard = 5;
    l.toFindCount = 1;

    ClearLog();
    // The file is readable but has no such name. The record still takes the requested name, and
    // the play state planted above goes back to its starting values.
    l.Load("cellar", 3);
    EXPECT_STREQ(l.name, "cellar");
    EXPECT_EQ(l.objectCount, 0);
    EXPECT_EQ(l.activeCount, 0);
    EXPECT_EQ(l.itemsToFind, 0);
    EXPECT_EQ(l.toFindCount, 0);
    EXPECT_EQ(l.pairFirstPick, -1);
    EXPECT_EQ(l.nextCard, 0);
    EXPECT_NE(Log().find("WARNING(In level defined more objects (3) than found in location (0))"),
              std::string::npos);
}

TEST_F(Locations, UnreadableFileLeavesNoObjects)
{
    CLocationView &l = gGameCore.locations[0];
    // No file, XML with unclosed elements, and well-formed XML under another root element: all
    // three must end the same way, with the same log entry.
    struct Case {
        const char *name, *text; // text null: no file
    } cases[] = {{"missing", nullptr},
                 {"malformed", "<LocationList><LocationDesc name=\"x\">"},
                 {"no list", "<Locations><LocationDesc name=\"x\"/></Locations>"}};
    for (const Case &c : cases) {
        ClearLog();
        ReplaceLevelsFile("locations.xml", c.text);
        // Planted values, so that a field Load resets can be told from one it leaves alone.
        l.objectCount = 7;
        l.toFindCount = 2;
        l.activeCount = 4;
        l.cursorObject.notFound = 1;
        l.Load("x", 2);
        EXPECT_STREQ(l.name, "x") << c.name;
        EXPECT_EQ(l.objectCount, 0) << c.name;
        EXPECT_EQ(l.toFindCount, 0) << c.name;
        EXPECT_EQ(l.cursorObject.notFound, 0) << c.name;
        // activeCount keeps its old value when the file cannot be read, unlike for an unknown
        // name, where it becomes 0. Do not rely on it after a failed load.
        EXPECT_EQ(l.activeCount, 4) << c.name;
        // No "items to find" entry or count warning follows, so nothing is chosen after a failed
        // read.
        EXPECT_EQ(Log(), "10:20:30 : =>Loading location: 'x' ..." +
                             Entry("CLocationView::Load(): WARNING(Cannot load XML: "
                                   "'Levels\\locations.xml')"))
            << c.name;
    }
}

TEST_F(Locations, LaterDescriptionOfTheSameNameWinsAndTaskKindStartsEmpty)
{
    // The second "hall" replaces the three objects of the first instead of adding to them.
    // Attributes it omits keep the first one's values, except taskType, which ends up empty; the
    // one from "other" must not show up either.
    WriteLocations(Desc("hall", "bgImage=\"b1.jpg\" taskType=\"findbyicon\" taskText=\"T1\"",
                        Obj("a1", 0.1, 0.1, "false") + Obj("a1", 0.2, 0.2, "false") +
                            Obj("a1", 0.3, 0.3, "false")) +
                   Desc("other", "taskType=\"findonetype\"", "") +
                   Desc("hall", "", Obj("a2", 0.7, 0.7, "false") + Obj("a3", 0.8, 0.8, "false")));
    CLocationView &l = gGameCore.locations[0];
    l.Load("hall", 1);
    EXPECT_EQ(l.objectCount, 2);
    EXPECT_FLOAT_EQ(l.objects[0].xc, 0.7f);
    EXPECT_EQ(l.objects[1].class_index, 3);
    EXPECT_STREQ(l.taskType, "");
    EXPECT_STREQ(l.bgImage, "b1.jpg");
    EXPECT_STREQ(l.taskText, "T1");
    // Obj() writes no size, so the default constants apply.
    EXPECT_FLOAT_EQ(l.objects[0].width, OBJECT_WIDTH);
    EXPECT_FLOAT_EQ(l.objects[0].height, OBJECT_HEIGHT);
}

TEST_F(Locations, PositionsAreLeadingNumbersAndBadOnesKeepTheSlot)
{
    // Written by hand because Obj() always writes both coordinates, and only as numbers.
    WriteLocations(Desc("pos", "",
                        "<ObjectItem class=\"a1\" active=\"false\"/>"
                        "<ObjectItem class=\"a1\" active=\"false\" xc=\"nan\" yc=\"inf\"/>"
                        "<ObjectItem class=\"a1\" active=\"false\" xc=\"1e39\" yc=\"-1e300\"/>"
                        "<ObjectItem class=\"a1\" active=\"false\" xc=\"abc\" yc=\"0.5junk\"/>"));
    CLocationView &l = gGameCore.locations[0];
    // Marks the slots before loading, so a coordinate that Load skips shows up as an unchanged
    // value.
    for (int k = 0; k < 4; ++k) {
        l.objects[k].xc = 0.125f;
        l.objects[k].yc = 0.375f;
    }
    l.Load("pos", 1);
    ASSERT_EQ(l.objectCount, 4);
    // A missing, nan, infinite or out-of-range value leaves the slot as it was; 1e39 is above the
    // largest float, about 3.4e38. Text without a leading number reads as 0, and "0.5junk" as 0.5.
    float want[4][2] = {{0.125f, 0.375f}, {0.125f, 0.375f}, {0.125f, 0.375f}, {0.0f, 0.5f}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(l.objects[k].xc, want[k][0]) << k;
        EXPECT_FLOAT_EQ(l.objects[k].yc, want[k][1]) << k;
    }
}

// Uses no fixture, since the constructor alone is checked and no files are needed.
TEST(LocationRecord, StartsWithNoCardAndNoPick)
{
    CLocationView l;
    EXPECT_EQ(l.pairFirstPick, -1);
    EXPECT_EQ(l.nextCard, 0);
    EXPECT_EQ(l.objectCount, 0);
    EXPECT_STREQ(l.name, "");
    // A std::string on one side makes this compare characters, not addresses.
    EXPECT_EQ(gHeartCardNames[0], std::string("heartas"));
    EXPECT_EQ(gHeartCardNames[12], std::string("heartking"));
}

} // namespace

namespace {

using GeneratedContent = GameCoreTest;

// Follows one path from end to end: PNG files, generated class elements, parsed classes, a level
// that names a location, and finally loaded images whose sizes lead back to the files.
TEST_F(GeneratedContent, GeneratedClassesServeALocationWithImagesFromDisk)
{
    fw::MakeFolders(dir.file("Graphics/Shapes").c_str());
    struct Image {
        // The sizes differ so that each loaded image can be traced to its file. The upper-case
        // extension checks that key.PNG is picked up as well.
        const char *file;
        int w, h;
    } images[] = {{"apple.png", 6, 4}, {"key.PNG", 3, 9}};
    for (const Image &i : images) {
        std::unique_ptr<fw::MemoryImage> image = fw::MemoryImage::Create(i.w, i.h);
        // Any fill will do, as only the image sizes are compared later.
        for (int p = 0; p < i.w * i.h; ++p)
            image->GetBits()[p] = 0xff00ff00u;
        ASSERT_TRUE(
            fw::WritePngFile(*image, dir.file(std::string("Graphics/Shapes/") + i.file).c_str()));
    }
    ASSERT_EQ(gGameCore.GenerateObjectsXml("Graphics\\Shapes\\"), 1);
    // The generated text holds class elements without a root, so it is wrapped in the list element
    // before parsing.
    WriteLevelsFile("objects.xml", "<ObjectClassList>" +
                                       ReadTextFile(dir.file("Graphics/Shapes/_objects.xml")) +
                                       "</ObjectClassList>");
    ASSERT_EQ(gGameCore.ParseShapeClasses(SHAPE_CLASS_FILE), 1);
    ASSERT_EQ(gGameCore.shapeClassCount, 2);

    // key is placed before apple, so objects[0] is the 3 by 9 image and objects[1] the 6 by 4 one.
    WriteLevelsFile("locations.xml", "<LocationList><LocationDesc name=\"hall\">"
                                     "<ObjectItem class=\"key\" xc=\"0.5\" yc=\"0.5\"/>"
                                     "<ObjectItem class=\"apple\" xc=\"0.25\" yc=\"0.5\"/>"
                                     "</LocationDesc></LocationList>");
    // The count equals the number of objects, so both must be chosen and the result does not
    // depend on chance.
    WriteLevelsFile("level_1.xml", "<Level levelTime=\"60\"><Location name=\"hall\" "
                                   "objectClassCount=\"2\"/></Level>");
    ASSERT_EQ(gGameCore.CountLevels(), 1);
    // LoadLevel works on currentLevel, so it is set first; 1 matches level_1.xml, the one level
    // written here.
    gGameCore.currentLevel = 1;
    gGameCore.LoadLevel();
    ASSERT_EQ(gGameCore.locationCount, 1);
    const CLocationView &hall = gGameCore.locations[0];
    ASSERT_EQ(hall.toFindCount, 2);
    int w = 0, h = 0;
    gSpriteManager.GetImageSize(hall.objects[0].sceneImage, w, h);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 9);
    // Reads the icon this time: it has the size of apple.png, the one file made for that class.
    gSpriteManager.GetImageSize(hall.objects[1].iconImage, w, h);
    EXPECT_EQ(w, 6);
    EXPECT_EQ(h, 4);
    EXPECT_STREQ(gGameCore.GetShapeImage(hall.objects[1]), "Graphics\\Shapes\\apple.png");
}

} // namespace
