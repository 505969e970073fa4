/*
 * Drives the in-game location editor with hand-made input messages and checks the objects, cursor,
 * log, sounds and files that result. Messages go straight into the current location's input
 * handler, so each effect can be checked on the next line without running frames. One fixture
 * switches the editor on in the global game state and puts that state back afterwards; a second
 * one builds on it with two placed objects and a location file on disk, for the save tests. A save
 * rewrites the file with the edited location swapped in, and the tests compare the resulting text,
 * the log and what a fresh load reads back.
 */
#include "FaultUtil.h"
#include "LocationTestUtil.h"

#include <sys/stat.h>

namespace {

// The top byte is the alpha that the pixel hit test looks at, here fully opaque; the other bytes
// are red, green and blue.
constexpr uint32_t OPAQUE_RED = 0xFFFF0000u;
constexpr uint32_t OPAQUE_BLUE = 0xFF0000FFu;

// Runs with the editor on, class 0 chosen and offset mode 0. Whatever a test changes in these
// three global fields is undone in TearDown.
class Editor : public LocationTest {
protected:
    void SetUp() override
    {
        LocationTest::SetUp();
        gGameCore.editorEnabled = 1;
        gGameCore.editorClassIndex = 0;
        gGameCore.editorShapeShift = 0;
        // A save looks up the location by this name in the file, so it has to match the "cur"
        // entries written by the save tests.
        CopyText(Loc().name, sizeof Loc().name, "cur");
    }
    // The editor fields belong to the global game core and would leak into the next test, so they
    // are cleared before the base fixture takes its own state down.
    void TearDown() override
    {
        gGameCore.editorEnabled = 0;
        gGameCore.editorClassIndex = 0;
        gGameCore.editorShapeShift = 0;
        LocationTest::TearDown();
    }

    // Calls the handler directly, so the message has been fully dealt with when this returns.
    void Send(const fw::MSG &m) { Loc().HandleInput(m); }
    void Move(int x, int y) { Send(fw::MakeMouseMove(x, y)); }
    void Wheel(int notches) { Send(fw::MakeMouseWheel(notches)); }

    // A press of the buttons given at logical pixel (x, y); every button arrives
    // as the same message, told apart by the buttons held.
    void Press(int x, int y, bool left, bool right)
    {
        // The held state has to be set before the message is sent, because the handler reads it to
        // tell left from right. It is cleared afterwards without a release message, so later moves
        // and keys do not see a held button.
        fw::SetKeyDown(fw::VK_LBUTTON, left);
        fw::SetKeyDown(fw::VK_RBUTTON, right);
        Send(fw::MakeMouseDown(x, y));
        fw::SetKeyDown(fw::VK_LBUTTON, false);
        fw::SetKeyDown(fw::VK_RBUTTON, false);
    }
    void LeftClick(int x, int y) { Press(x, y, true, false); }
    void RightClick(int x, int y) { Press(x, y, false, true); }

    // Shift counts only while this one message is handled; it is released again so that the next
    // key arrives plain.
    void Key(int vk, bool shift = false)
    {
        fw::SetKeyDown(fw::VK_SHIFT, shift);
        Send(fw::MakeKeyDown(vk));
        fw::SetKeyDown(fw::VK_SHIFT, false);
    }

    // Gives the whole text of the saved file; a missing file reads as an empty string, which the
    // failed-save test relies on.
    std::string LocationsFile() const { return ReadTextFile(dir.file("Levels/locations.xml")); }

    // The "Saved!" text of the effect table; null when it is not shown.
    static const EffectRecord *SavedText()
    {
        // Returns the first match. The type is checked first, so the text is compared for fading
        // records only.
        for (int i = 0; i < gEffectManager.GetCount(); ++i) {
            const EffectRecord *r = gEffectManager.GetRecord(i);
            if (r->type == EFFECT_FADE && strcmp(r->text, "Saved!") == 0)
                return r;
        }
        return nullptr;
    }
};

// Each pass places two copies from the same cursor, one by mouse and one by key, and expects them
// to differ only in being active.
TEST_F(Editor, LeftClickAndSpacePlaceTheCursorWithItsOffsetMode)
{
    // Takes index 0, so that a placement which ignored the chosen class would show up as class 0
    // instead of 1.
    AddClass("a", "a", OPAQUE_RED);
    // Name and text differ on purpose: the images further down are found by "b", not by "bee".
    int b = AddClass("b", "bee", OPAQUE_BLUE);
    struct Case {
        const char *name;
        int mode;
        float x, y;
    } cases[] = {
        {"at the mouse", 0, 0.5f, 0.5f},
        {"half a width to the left", 1, 0.5f - OBJECT_WIDTH / 2.0f, 0.5f},
        {"half a height higher", 2, 0.5f, 0.5f - OBJECT_HEIGHT / 2.0f},
        {"half a width to the right", 3, 0.5f + OBJECT_WIDTH / 2.0f, 0.5f},
        {"half a height lower", 4, 0.5f, 0.5f + OBJECT_HEIGHT / 2.0f},
    };
    for (const Case &c : cases) {
        Loc().objectCount = 0;
        gGameCore.editorClassIndex = b;
        gGameCore.editorShapeShift = c.mode;
        // The count runs on through all cases, so each pass compares with its own starting value.
        int sounds = Sounds("find_item");
        // The move has to come before the click, since an insertion uses the cursor as the last
        // message left it. 400/800 and 300/600 put the mouse at 0.5, 0.5, and the offset mode
        // shifts the cursor from there.
        Move(400, 300);
        LeftClick(400, 300);
        Key(fw::VK_SPACE);
        ASSERT_EQ(Loc().objectCount, 2) << c.name;
        for (int k = 0; k < 2; ++k) {
            const ObjectItem &o = Loc().objects[k];
            EXPECT_EQ(o.class_index, b) << c.name;
            EXPECT_FLOAT_EQ(o.xc, c.x) << c.name;
            EXPECT_FLOAT_EQ(o.yc, c.y) << c.name;
            // Object 0 came from the click and object 1 from Space, in the order they were sent.
            EXPECT_EQ(o.active, k == 0 ? 1 : 0) << c.name << ": left click active, Space passive";
            EXPECT_EQ(o.inPlay, 1) << c.name;
            EXPECT_EQ(o.notFound, 1) << c.name;
            EXPECT_FLOAT_EQ(o.width, OBJECT_WIDTH) << c.name;
            EXPECT_FLOAT_EQ(o.height, OBJECT_HEIGHT) << c.name;
            EXPECT_EQ(o.sceneImage, gSpriteManager.GetTexture("Shapes\\b.png")) << c.name;
            EXPECT_EQ(o.iconImage, gSpriteManager.GetTexture("Icons\\b.png")) << c.name;
        }
        EXPECT_EQ(Sounds("find_item"), sounds + 2) << c.name;
    }
}

// Pins down the order inside the handler: a press first inserts the cursor as it stands, and only
// then moves the cursor to the press.
TEST_F(Editor, AnInsertionTakesTheCursorAsThePreviousMessageLeftIt)
{
    AddClass("a", "a", OPAQUE_RED);
    AddClass("b", "b", OPAQUE_BLUE);
    // Just switched on, the cursor is not yet in the scene: it is set up first,
    // so the copy is visible where the press was.
    Loc().cursorObject = ObjectItem();
    // 80/800 and 60/600 both give 0.1, so the copy lands at the press itself although no move came
    // before it.
    LeftClick(80, 60);
    ASSERT_EQ(Loc().objectCount, 1);
    EXPECT_EQ(Loc().objects[0].notFound, 1);
    EXPECT_FLOAT_EQ(Loc().objects[0].xc, 0.1f);
    EXPECT_FLOAT_EQ(Loc().objects[0].yc, 0.1f);

    // Sets the cursor to 100/800 = 0.125 and 150/600 = 0.25. The wheel then changes its class from
    // 0 to 1 but not its place, and the press at (200, 300) must not be used for the copy.
    Move(100, 150);
    Wheel(1);
    LeftClick(200, 300);
    ASSERT_EQ(Loc().objectCount, 2);
    EXPECT_EQ(Loc().objects[1].class_index, 1) << "the wheel's class";
    EXPECT_FLOAT_EQ(Loc().objects[1].xc, 0.125f) << "where the mouse was before the press";
    EXPECT_FLOAT_EQ(Loc().objects[1].yc, 0.25f);
    // 200/800 and 300/600: the position of the press reaches the cursor only once the copy has
    // been made.
    EXPECT_FLOAT_EQ(Loc().cursorObject.xc, 0.25f) << "the cursor follows after the press";
    EXPECT_FLOAT_EQ(Loc().cursorObject.yc, 0.5f);
}

TEST_F(Editor, NoInsertionIntoAFullLocationOrWithoutClasses)
{
    // No class has been added yet, so both ways of inserting must refuse and log it, not place an
    // object without a class.
    Move(400, 300);
    LeftClick(400, 300);
    Key(fw::VK_SPACE);
    EXPECT_EQ(Loc().objectCount, 0) << "no shape classes: nothing to place";
    EXPECT_NE(Log().find("WARNING(No shape classes to place)"), std::string::npos);

    // The array is filled directly, with a valid class in every slot, so that only the limit on
    // the count can stop the next insertion.
    int cls = AddClass("a", "a", OPAQUE_RED);
    for (int k = 0; k < MAX_LOCATION_OBJECTS; ++k)
        Loc().objects[k].class_index = cls;
    Loc().objectCount = MAX_LOCATION_OBJECTS;
    LeftClick(400, 300);
    Key(fw::VK_SPACE);
    EXPECT_EQ(Loc().objectCount, MAX_LOCATION_OBJECTS);
    // Covers both halves of the test: a refused insertion is silent.
    EXPECT_EQ(Sounds("find_item"), 0);
}

// Removal searches from the last object to the first and takes the first one with an opaque pixel
// under the mouse, whether or not it has been found already.
TEST_F(Editor, RightClickRemovesTheUpperObjectWhosePixelIsOpaque)
{
    int lower = AddClass("lower", "lower_text", OPAQUE_RED);
    int upper = AddClass("upper", "upper_text", OPAQUE_BLUE);
    int other = AddClass("other", "other_text", OPAQUE_RED);
    Place(lower);
    Place(upper);
    Place(other);
    // Moves object 1 onto object 0. The one with the higher index counts as the upper one, so it
    // is tried first.
    Loc().objects[1].xc = Loc().objects[0].xc;
    Loc().objects[0].notFound = 0; // found or not, it can be removed
    Finish();
    // The upper object's left half is clear (alpha 20).
    fw::MemoryImage *upperImage = gSpriteManager.GetTexture("Shapes\\upper.png");
    // These are the very pixels the hit test reads, so writing them changes what a click hits.
    // Rows are SCENE_SIZE pixels long; columns from SCENE_SIZE / 2 on stay opaque blue.
    for (int y = 0; y < SCENE_SIZE; ++y)
        for (int x = 0; x < SCENE_SIZE / 2; ++x)
            upperImage->GetBits()[y * SCENE_SIZE + x] = 0x14FF0000u;

    RightClick(400, 500);
    EXPECT_EQ(Loc().objectCount, 3) << "nothing under the cursor";
    EXPECT_EQ(Sounds("false_click"), 0);

    // Both buttons: the removal ends the press, nothing is placed.
    Press(ObjectColumn(0) - 4, 300, true, true);
    // Four pixels left of the centre lies in the clear half. Had the left button also been acted
    // on, the count would be back at 3: one removed and one added.
    ASSERT_EQ(Loc().objectCount, 2) << "through the clear half to the lower one";
    EXPECT_EQ(Loc().objects[0].class_index, upper) << "later objects move one place down";
    EXPECT_EQ(Loc().objects[1].class_index, other);
    EXPECT_NE(Log().find(Entry("Deleted object: lower_text")), std::string::npos);

    // The upper object is now at index 0, and this point lies in its opaque half, so it is the one
    // removed.
    RightClick(ObjectColumn(0) + 4, 300);
    ASSERT_EQ(Loc().objectCount, 1);
    EXPECT_EQ(Loc().objects[0].class_index, other);
    EXPECT_NE(Log().find(Entry("Deleted object: upper_text")), std::string::npos);
    // One sound for each of the two removals; the click on the empty spot added none.
    EXPECT_EQ(Sounds("false_click"), 2);
    EXPECT_EQ(Sounds("find_item"), 0);
}

// The steps build on each other, so their order matters: with three classes the index runs 0, 1,
// 2, 0, then back to 2, on to 0 and back to 2, where Shift holds it.
TEST_F(Editor, ClassesAndOffsetModesCycle)
{
    AddClass("a", "a", OPAQUE_RED);
    AddClass("b", "b", OPAQUE_RED);
    AddClass("c", "c", OPAQUE_RED);
    struct Step {
        const char *name;
        int wheel; // notches, or 0 for the key
        int key;
        bool shift;
        int classAfter;
    } steps[] = {
        {"wheel forward", 1, 0, false, 1},
        {"wheel forward", 1, 0, false, 2},
        {"wheel past the last class", 1, 0, false, 0},
        {"wheel backward below 0", -1, 0, false, 2},
        {"Up", 0, fw::VK_UP, false, 0},
        {"Down", 0, fw::VK_DOWN, false, 2},
        {"Shift + Up moves, keeps the class", 0, fw::VK_UP, true, 2},
        {"Shift + Down moves, keeps the class", 0, fw::VK_DOWN, true, 2},
    };
    for (const Step &s : steps) {
        // A wheel value of 0 marks a key step, so one table covers both kinds of input.
        if (s.wheel)
            Wheel(s.wheel);
        else
            Key(s.key, s.shift);
        EXPECT_EQ(gGameCore.editorClassIndex, s.classAfter) << s.name;
        // The cursor has to take the new class within the same message, or the next insertion
        // would still use the old one.
        EXPECT_EQ(Loc().cursorObject.class_index, s.classAfter) << s.name;
    }

    for (int i = 1; i <= 5; ++i) {
        Key(fw::VK_TAB);
        // Five modes, 0 to 4: four presses give 1 to 4 and the fifth wraps round to 0.
        EXPECT_EQ(gGameCore.editorShapeShift, i % 5) << "Tab " << i;
    }
}

// One press moves the object by one logical pixel, 1/800 of the width or 1/600 of the height. Only
// the last object in the list moves.
TEST_F(Editor, ShiftAndTheArrowsNudgeTheLastObject)
{
    int cls = AddClass("a", "a", OPAQUE_RED);
    // With an empty list there is no last object to index, so the key must leave the list alone.
    Key(fw::VK_LEFT, true);
    EXPECT_EQ(Loc().objectCount, 0) << "no objects: nothing moves";

    Place(cls);
    Place(cls);
    Finish();
    struct Case {
        const char *name;
        int key;
        bool shift;
        float dx, dy;
    } cases[] = {
        {"Shift + Left", fw::VK_LEFT, true, -1.0f / 800.0f, 0.0f},
        {"Shift + Right", fw::VK_RIGHT, true, 1.0f / 800.0f, 0.0f},
        {"Shift + Up", fw::VK_UP, true, 0.0f, -1.0f / 600.0f},
        {"Shift + Down", fw::VK_DOWN, true, 0.0f, 1.0f / 600.0f},
        {"Left alone", fw::VK_LEFT, false, 0.0f, 0.0f},
        {"Right alone", fw::VK_RIGHT, false, 0.0f, 0.0f},
    };
    // Taken once, before the loop, and compared exactly, so even a tiny drift of the other object
    // over all six keys would show.
    const ObjectItem first = Loc().objects[0];
    for (const Case &c : cases) {
        // Taken anew for each key, because the moves add up from one case to the next.
        ObjectItem before = Loc().objects[1];
        Key(c.key, c.shift);
        EXPECT_FLOAT_EQ(Loc().objects[1].xc, before.xc + c.dx) << c.name;
        EXPECT_FLOAT_EQ(Loc().objects[1].yc, before.yc + c.dy) << c.name;
        EXPECT_EQ(Loc().objects[0].xc, first.xc) << c.name;
        EXPECT_EQ(Loc().objects[0].yc, first.yc) << c.name;
    }
}

TEST_F(Editor, ResetShowsEveryObjectAgain)
{
    int cls = AddClass("a", "a", OPAQUE_RED);
    Place(cls);
    Place(cls);
    Finish();
    Loc().objects[1].notFound = 0;
    // Values other than 0 are set by hand so that the reset has something to undo besides the
    // found object.
    gGameCore.editorClassIndex = 1;
    gGameCore.editorShapeShift = 3;
    gGameCore.EditorReset();
    EXPECT_EQ(Loc().objects[0].notFound, 1);
    EXPECT_EQ(Loc().objects[1].notFound, 1) << "a found object is back in the scene";
    EXPECT_EQ(gGameCore.editorClassIndex, 0);
    EXPECT_EQ(gGameCore.editorShapeShift, 0);
}

// A location file with other locations, an unnamed one, two of the location
// being edited and elements that are no locations.
const char kLocationsFile[] = R"(<?xml version="1.0" ?>
<LocationList>
    <LocationDesc name="first" bgImage="Graphics\first.jpg" extra="kept">
        <ObjectItem class="x" xc="0.1" yc="0.2" active="false" state="1" />
        <Note>kept &amp; whole</Note>
    </LocationDesc>
    <LocationDesc name="cur" bgImage="old.jpg">
        <ObjectItem class="old" xc="0.5" yc="0.5" />
    </LocationDesc>
    <Other name="cur" />
    <LocationDesc bgImage="unnamed.jpg" />
    <LocationDesc name="cur" />
</LocationList>
<Trailer />
)";

// Adds what a save needs: two objects of known classes, the location's own attributes, and a file
// that already holds entries called "cur". Tests may overwrite the file or the attributes before
// saving.
class EditorSave : public Editor {
protected:
    void SetUp() override
    {
        Editor::SetUp();
        // The classes get indices 0 and 1; the file stores their names, and loading turns the
        // names back into indices.
        int a = AddClass("a", "a", OPAQUE_RED);
        int b = AddClass("b", "b", OPAQUE_BLUE);
        CLocationView &l = Loc();
        CopyText(l.bgImage, sizeof l.bgImage, "Graphics\\cur.jpg");
        CopyText(l.taskType, sizeof l.taskType, "findbyicon");
        CopyText(l.taskText, sizeof l.taskText, "task_icons");
        Place(a);
        // The second argument makes this object passive, so both values of the "active" attribute
        // get written.
        Place(b, 0);
        l.objects[0].xc = 0.25f;
        // A third has no exact decimal form, so it shows the six decimals of the file: 0.333333.
        l.objects[0].yc = 1.0f / 3.0f;
        l.objects[1].xc = 0.5f;
        l.objects[1].yc = 0.75f;
        WriteLevelsFile("locations.xml", kLocationsFile);
    }
};

// Compares the whole file, so order, indentation and attribute order all count.
TEST_F(EditorSave, F2ReplacesTheLocationAndKeepsTheOthers)
{
    Key(fw::VK_F2);
    // Both "cur" entries are replaced, even the empty one, and old attributes and objects go with
    // them. Other locations keep their unknown attributes and child nodes, and the unnamed one
    // stays. The XML declaration, the "Other" element and the trailing element are not written
    // back.
    EXPECT_EQ(LocationsFile(), "<LocationList>\n"
                               "    <LocationDesc name=\"first\" bgImage=\"Graphics\\first.jpg\""
                               " extra=\"kept\">\n"
                               "        <ObjectItem class=\"x\" xc=\"0.1\" yc=\"0.2\""
                               " active=\"false\" state=\"1\" />\n"
                               "        <Note>kept &amp; whole</Note>\n"
                               "    </LocationDesc>\n"
                               "    <LocationDesc name=\"cur\" bgImage=\"Graphics\\cur.jpg\""
                               " taskType=\"findbyicon\" taskText=\"task_icons\">\n"
                               "        <ObjectItem class=\"a\" state=\"1\" xc=\"0.250000\""
                               " yc=\"0.333333\" active=\"true\" />\n"
                               "        <ObjectItem class=\"b\" state=\"1\" xc=\"0.500000\""
                               " yc=\"0.750000\" active=\"false\" />\n"
                               "    </LocationDesc>\n"
                               "    <LocationDesc bgImage=\"unnamed.jpg\" />\n"
                               "    <LocationDesc name=\"cur\" bgImage=\"Graphics\\cur.jpg\""
                               " taskType=\"findbyicon\" taskText=\"task_icons\">\n"
                               "        <ObjectItem class=\"a\" state=\"1\" xc=\"0.250000\""
                               " yc=\"0.333333\" active=\"true\" />\n"
                               "        <ObjectItem class=\"b\" state=\"1\" xc=\"0.500000\""
                               " yc=\"0.750000\" active=\"false\" />\n"
                               "    </LocationDesc>\n"
                               "</LocationList>\n");
    // The new text is first written under this second name; after a successful save nothing may be
    // left there.
    EXPECT_FALSE(fw::FileExists(dir.file("Levels/locations2.xml").c_str()));
    const EffectRecord *saved = SavedText();
    ASSERT_NE(saved, nullptr);
    EXPECT_FLOAT_EQ(saved->holdTime, 2.0f);
    EXPECT_FLOAT_EQ(saved->x, 0.45f);
    EXPECT_FLOAT_EQ(saved->y, 0.5f);
    EXPECT_EQ(Sounds("exit_location"), 1);
}

// The first location passes through the XML reader and writer only, while "cur" is built from
// memory; special characters must survive on both ways.
TEST_F(EditorSave, ValuesAndOtherNodesAreWrittenAsTheyWereRead)
{
    WriteLevelsFile("locations.xml", "<?xml version=\"1.0\" ?>\n"
                                     "<LocationList>\n"
                                     "  <LocationDesc name=\"a &amp; b\" bgImage='say \"hi\"'"
                                     " taskText=\"&lt;it&apos;s&gt;\" note=\"tab&#9;end&#10;\""
                                     " high=\"&#233;\xE2\x82\xAC\" blanks=\"  two  \">\n"
                                     "    <!-- a  comment -->\n"
                                     "    <ObjectItem class=\"x\" />\n"
                                     "    text   with\n  blanks &amp; more\n"
                                     "    <![CDATA[ raw <data> ]]>\n"
                                     "    <Only>  one &lt; two  </Only>\n"
                                     "    <Data><![CDATA[x]]></Data>\n"
                                     "  </LocationDesc>\n"
                                     "  <LocationDesc name=\"cur\" />\n"
                                     "</LocationList>\n");
    CLocationView &l = Loc();
    CopyText(l.bgImage, sizeof l.bgImage, "Graphics\\caf\xC3\xA9 & \"bar\".jpg");
    CopyText(l.taskText, sizeof l.taskText, "it's <new>\tline");
    ASSERT_EQ(gGameCore.SaveLocation(), 1);
    // Values survive, but some spellings change. A tab given as &#9; comes back as &#x09;, &#233;
    // becomes the two UTF-8 bytes C3 A9, and a value containing double quotes is put in single
    // quotes. Runs of blanks in plain text shrink to one, while attributes, comments and CDATA
    // keep theirs.
    EXPECT_EQ(LocationsFile(),
              "<LocationList>\n"
              "    <LocationDesc name=\"a &amp; b\" bgImage='say &quot;hi&quot;'"
              " taskText=\"&lt;it&apos;s&gt;\" note=\"tab&#x09;end&#x0A;\""
              " high=\"\xC3\xA9\xE2\x82\xAC\" blanks=\"  two  \">\n"
              "        <!-- a  comment -->\n"
              "        <ObjectItem class=\"x\" />\n"
              "        text with blanks &amp; more\n"
              "        <![CDATA[ raw <data> ]]>\n"
              "        <Only>one &lt; two</Only>\n"
              "        <Data>\n"
              "            <![CDATA[x]]>\n"
              "        </Data>\n"
              "    </LocationDesc>\n"
              "    <LocationDesc name=\"cur\" bgImage='Graphics\\caf\xC3\xA9 &amp; &quot;bar&quot;.jpg'"
              " taskType=\"findbyicon\" taskText=\"it&apos;s &lt;new&gt;&#x09;line\">\n"
              "        <ObjectItem class=\"a\" state=\"1\" xc=\"0.250000\" yc=\"0.333333\""
              " active=\"true\" />\n"
              "        <ObjectItem class=\"b\" state=\"1\" xc=\"0.500000\" yc=\"0.750000\""
              " active=\"false\" />\n"
              "    </LocationDesc>\n"
              "</LocationList>\n");
}

TEST_F(EditorSave, ASavedLocationLoadsBackAsPlaced)
{
    // An object whose class is unknown keeps its place but loses its class.
    Place(-1);
    Loc().objects[2].xc = 0.125f;
    Finish("findbyicon");
    // Marks object 0 as found, to show that this is play state which the file does not carry:
    // after loading it is in the scene again.
    Loc().objects[0].notFound = 0;
    ASSERT_EQ(gGameCore.SaveLocation(), 1);
    // The save still succeeds; the lost class is only reported, by object index and location name.
    EXPECT_NE(Log().find("WARNING(Object 2 of 'cur' has no known class"), std::string::npos);

    CLocationView loaded;
    // A separate view, so that what is checked comes from the file and not from the objects still
    // in memory.
    loaded.Load("cur", 1);
    ASSERT_EQ(loaded.objectCount, 3);
    EXPECT_EQ(loaded.objects[0].class_index, 0);
    EXPECT_NEAR(loaded.objects[0].xc, 0.25f, 1e-6);
    // Six decimals leave an error of about 3.3e-7 for a third, within the 1e-6 allowed.
    EXPECT_NEAR(loaded.objects[0].yc, 1.0f / 3.0f, 1e-6);
    EXPECT_EQ(loaded.objects[1].class_index, 1);
    EXPECT_EQ(loaded.objects[1].active, 0);
    EXPECT_EQ(loaded.objects[2].class_index, -1);
    EXPECT_NEAR(loaded.objects[2].xc, 0.125f, 1e-6);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(loaded.objects[k].notFound, 1) << "object " << k << " is back in the scene";
    EXPECT_STREQ(loaded.taskType, "findbyicon");
    EXPECT_EQ(loaded.itemsToFind, 1);
}

// A save while an image failed to load, or with positions far off the screen,
// writes back what the file said for every object nobody touched; a moved one
// is written where it stands.
TEST_F(EditorSave, UntouchedObjectsAreWrittenAsTheFileHadThem)
{
    // Entered by hand, so the class is known by name while its image cannot be loaded.
    ShapeClass &gone = gGameCore.shapeClasses[gGameCore.shapeClassCount++];
    gone = ShapeClass();
    CopyText(gone.name, sizeof gone.name, "gone");
    CopyText(gone.image, sizeof gone.image, "Shapes\\gone.png");
    WriteLevelsFile("locations.xml", "<LocationList><LocationDesc name=\"cur\">"
                                     "<ObjectItem class=\"a\" xc=\"5\" yc=\"-3\" active=\"true\"/>"
                                     "<ObjectItem class=\"gone\" xc=\"0.4\" yc=\"0.5\"/>"
                                     "<ObjectItem class=\"b\" xc=\"1e30\" yc=\"0.5\" active=\"false\"/>"
                                     "</LocationDesc></LocationList>");
    // Replaces the objects of the fixture with the three from the file; only objects read from a
    // file have earlier values to keep.
    Loc().Load("cur", 3);
    ASSERT_EQ(Loc().objectCount, 3);
    // In memory the 5 is limited to POSITION_MAX, yet the save below has to write 5.000000 again.
    EXPECT_EQ(Loc().objects[0].xc, POSITION_MAX);
    EXPECT_EQ(Loc().objects[1].active, 1);
    // Without its image the object is out of play, but it keeps its active mark, which is what
    // gets written.
    EXPECT_EQ(Loc().objects[1].inPlay, 0);
    char far[64];
    // The position is held as a float, so the expected digits are those of the float nearest to
    // 1e30. That is 31 digits before the point and fits the buffer.
    snprintf(far, sizeof far, "%f", (double)1e30f);
    const std::string untouched[] = {
        "<ObjectItem class=\"a\" state=\"1\" xc=\"5.000000\" yc=\"-3.000000\" active=\"true\" />",
        "<ObjectItem class=\"gone\" state=\"1\" xc=\"0.400000\" yc=\"0.500000\" active=\"true\" />",
        std::string("<ObjectItem class=\"b\" state=\"1\" xc=\"") + far +
            "\" yc=\"0.500000\" active=\"false\" />",
    };
    Key(fw::VK_F2);
    std::string written = LocationsFile();
    for (const std::string &item : untouched)
        EXPECT_NE(written.find(item), std::string::npos) << item << "\n" << written;

    // Nudges the last object, the one read as 1e30. It stands at POSITION_MAX in memory, so it
    // moves to POSITION_MAX - 1/800, and from then on that place is written instead of the file's
    // value.
    Key(fw::VK_LEFT, true);
    Key(fw::VK_F2);
    char moved[64];
    snprintf(moved, sizeof moved, "%f", (double)(POSITION_MAX - 1.0f / 800.0f));
    EXPECT_NE(LocationsFile().find(std::string("<ObjectItem class=\"b\" state=\"1\" xc=\"") + moved),
              std::string::npos)
        << LocationsFile();
    // Moving one object must not cost the others the values they had in the file.
    EXPECT_NE(LocationsFile().find(untouched[0]), std::string::npos);
}

TEST_F(EditorSave, ASaveNeedsTheRoomOfOneCopyAndKeepsTheFilesMode)
{
    std::string path = dir.file("Levels/locations.xml");
    // Owner read and write plus group read: a mode that a newly created file would not normally
    // get, so it has to be carried over from the old one.
    chmod(path.c_str(), 0640);
    // Room for the new file, but not for a second copy of its text.
    PlayedWriteFaults faults;
    faults.Add("locations.xml", ENOSPC);
    Key(fw::VK_F2);
    EXPECT_NE(LocationsFile().find("taskType=\"findbyicon\" taskText=\"task_icons\""),
              std::string::npos)
        << LocationsFile();
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The mask keeps the permission bits and drops the file type bits, which stat returns in the
    // same field.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_FALSE(fw::FileExists(dir.file("Levels/locations2.xml").c_str()));
    EXPECT_NE(SavedText(), nullptr);
    EXPECT_EQ(Sounds("exit_location"), 1);

    // A file marked read-only is not replaced, for root neither.
    faults.Clear();
    chmod(path.c_str(), 0444);
    const std::string old = LocationsFile();
    // Gives the refused save a text that differs from the file, so the two can be told apart
    // below.
    Loc().objects[0].xc = 0.75f;
    ClearLog();
    Key(fw::VK_F2);
    EXPECT_EQ(LocationsFile(), old);
    EXPECT_NE(Log().find("Writing file: 'Levels\\locations.xml' ... FAILED (the file is marked "
                         "read-only)"),
              std::string::npos)
        << Log();
    EXPECT_NE(Log().find("WARNING(Cannot replace 'Levels\\locations.xml'; the new text is in "
                         "'Levels\\locations2.xml')"),
              std::string::npos);
    // The edit is not lost: the new text stays under the second name while the old file keeps its
    // content.
    EXPECT_NE(ReadTextFile(dir.file("Levels/locations2.xml")).find("xc=\"0.750000\""),
              std::string::npos);
}

// Whatever goes wrong, and at whichever step, the location file must stay the same byte for byte,
// and no sign of success may appear.
TEST_F(EditorSave, AFailedSaveLeavesTheOldFileWhole)
{
    // Stops before the closing quote, so it matches whatever detail follows the path. The table
    // below holds pointers into this string, so it has to outlive the table.
    const std::string cannotLoad =
        "CGameCore::SaveLocation(): WARNING('Fatal error, cannot load XML: Levels\\locations.xml";
    struct Case {
        const char *name;
        const char *file; // null: no location file
        bool blockNewFile;
        const char *logged;
        const char *location;
    } cases[] = {
        {"no location file", nullptr, false, cannotLoad.c_str(), "cur"},
        {"malformed XML", "<LocationList><LocationDesc name=\"cur\">", false, cannotLoad.c_str(),
         "cur"},
        {"no location list", "<Locations><LocationDesc name=\"cur\" /></Locations>", false,
         cannotLoad.c_str(), "cur"},
        {"the location is not in the file", kLocationsFile, false,
         "WARNING(Location 'nowhere' is not in 'Levels\\locations.xml'; nothing written)",
         "nowhere"},
        {"the new file cannot be written", kLocationsFile, true,
         "WARNING(Cannot write 'Levels\\locations2.xml'; 'Levels\\locations.xml' is unchanged)",
         "cur"},
    };
    for (const Case &c : cases) {
        ReplaceLevelsFile("locations.xml", c.file);
        // Clears a folder left in this place; when there is none the call just fails, and its
        // result is ignored.
        rmdir(dir.file("Levels/locations2.xml").c_str());
        // A folder in the new file's place makes its write fail.
        if (c.blockNewFile) {
            ASSERT_EQ(mkdir(dir.file("Levels/locations2.xml").c_str(), 0755), 0) << c.name;
        }
        // Set on every pass, because the case with the unknown name would otherwise carry over
        // into the next one.
        CopyText(Loc().name, sizeof Loc().name, c.location);
        ClearLog();
        Key(fw::VK_F2);
        EXPECT_EQ(LocationsFile(), c.file ? c.file : "") << c.name;
        // Holds for the blocked case too: the folder standing there does not count as a file.
        EXPECT_FALSE(fw::FileExists(dir.file("Levels/locations2.xml").c_str())) << c.name;
        EXPECT_NE(Log().find(c.logged), std::string::npos) << c.name << "\n" << Log();
        // The effect table and the sound counts are not cleared between cases, so a success shown
        // by one case would also fail those after it.
        EXPECT_EQ(SavedText(), nullptr) << c.name << ": no \"Saved!\"";
        EXPECT_EQ(Sounds("exit_location"), 0) << c.name;
    }
}

} // namespace
