/*
 * Checks menus from file to screen: loading them from XML, changing them by name, feeding them
 * mouse and key messages, drawing them on an 800 x 600 surface and playing their sounds. LoadMenu
 * writes a screen into a scratch directory and loads it; the results are read from the menu's
 * fields, the log, config.ini, pixels or active voices. The stages depend on each other: loading
 * restores stored options, drawing records the sizes that hit tests need, and input writes options
 * back. Fonts, sprites, key states and the clock are global and outlive a single menu.
 */
#include "engine/Menu.h"

#include "SoundUtil.h"
#include "TestUtil.h"
#include "engine/FontManager.h"
#include "engine/OggManager.h"
#include "engine/Settings.h"
#include "engine/SpriteManager.h"
#include "platform/AudioDevice.h"
#include "platform/Clock.h"
#include "platform/Mixer.h"
#include "platform/Graphics.h"
#include "platform/Image.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string Repeat(const std::string &element, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += element;
    return out;
}

// The attributes go on the root element, where a screen keeps its background, sounds and button
// font.
std::string Screen(const std::string &body, const std::string &attributes = "")
{
    return "<?xml version=\"1.0\"?>\n<Screen " + attributes + ">\n" + body + "</Screen>\n";
}

// A menu is large and the game keeps its screens in static storage: so do tests.
std::unique_ptr<CMenu> LoadMenu(ScratchDir &dir, const std::string &xml, int *result = nullptr)
{
    // The file name is fixed, so a second call with the same directory replaces the first screen.
    // The menu is returned even when the load failed; a caller that cares passes result to learn
    // of it.
    fw::MakeFolders(dir.file("Menu").c_str());
    WriteTextFile(dir.file("Menu/menu-test.xml"), xml);
    auto menu = std::make_unique<CMenu>();
    int r = menu->Load("Menu\\menu-test.xml");
    if (result)
        *result = r;
    return menu;
}

std::string Log(ScratchDir &dir) { return ReadTextFile(dir.file("applog.htm")); }

std::string Option(const char *key)
{
    // A key that is not stored reads as an empty string, which the tests use to show that nothing
    // was written.
    char buf[SETTING_BUFFER_SIZE];
    ReadSetting(MENU_OPTIONS_SECTION, key, buf, sizeof buf);
    return buf;
}

TEST(MenuLoad, EachKindStopsAtItsLimitAndWarnsOnTheLastOneRead)
{
    struct Kind {
        const char *element;
        int limit;
        const char *warning;
        // A pointer to member lets one table name the counter of each kind, so the same loop can
        // check the flooded kind and the four others.
        int32_t CMenu::*count;
    } kinds[] = {
        {"<Button name=\"b\"/>", MAX_MENU_BUTTONS, "WARNING: Too many buttons in menu - 30",
         &CMenu::buttonCount},
        {"<Slider name=\"s\"/>", MAX_MENU_SLIDERS, "WARNING: Too many sliders in menu - 5",
         &CMenu::sliderCount},
        {"<Edit name=\"e\"/>", MAX_MENU_EDITS, "WARNING: Too many edit boxes in menu - 3",
         &CMenu::editCount},
        {"<Image img=\"i\"/>", MAX_MENU_IMAGES, "WARNING: Too many images in menu - 20",
         &CMenu::imageCount},
        {"<Text name=\"t\"/>", MAX_MENU_TEXTS, "WARNING: Too many text strings in menu - 45",
         &CMenu::textCount},
    };
    for (const Kind &k : kinds) {
        // One below the limit, exactly at it, and three beyond. For buttons with a limit of 30
        // that is 29, 30 and 33 elements.
        for (int extra : {-1, 0, 3}) {
            SCOPED_TRACE(std::string(k.element) + " count " + std::to_string(k.limit + extra));
            ScratchDir dir;
            // One element of every other kind after the flood must still be read.
            std::string others;
            for (const Kind &o : kinds)
                if (&o != &k)
                    others += o.element;
            auto menu = LoadMenu(dir, Screen(Repeat(k.element, k.limit + extra) + others));
            bool warned = Log(dir).find(k.warning) != std::string::npos;
            // The warning comes when the last slot is filled, not when an element is dropped: 30
            // buttons are all kept and still warned about, while 29 are not.
            EXPECT_EQ(warned, extra >= 0);
            EXPECT_EQ((*menu).*k.count, extra >= 0 ? k.limit : k.limit - 1);
            for (int32_t CMenu::*count : {&CMenu::buttonCount, &CMenu::sliderCount,
                                          &CMenu::editCount, &CMenu::imageCount, &CMenu::textCount}) {
                // The flood must not cost the other kinds anything: each of them had one element
                // after it and must count 1.
                if (count != k.count) {
                    EXPECT_EQ((*menu).*count, 1);
                }
            }
        }
    }
}

TEST(MenuLoad, FieldsFromAttributesAndFlagsSetAfterThem)
{
    ScratchDir dir;
    auto menu = LoadMenu(
        dir, Screen("<Text name=\"t1\" text=\"key1\" xc=\"0.1\"/>"
                    "<Button name=\"b1\" radioGroup=\"g\" text=\"lbl\" align=\"left\" stretch=\"no\""
                    " xc=\"0.5\" yc=\"0.25\" width=\"0.2\" height=\"0.1\" outImg=\"o.png\""
                    " overImg=\"v.png\" outImgChecked=\"oc.png\" overImgChecked=\"vc.png\""
                    " action=\"procGo\"/>"
                    "<Text name=\"t2\" text=\"key2\" size=\"0.05\" font=\"Fonts\\f.png\"/>"
                    "<Slider name=\"vol\" xc=\"0.5\" yc=\"0.75\" outThumbImg=\"th.png\"/>"
                    "<Edit name=\"ed\" text=\"Bob\" blockedchars=\"!?\" maxlen=\"12.9\"/>"
                    "<Image stretch=\"no\" img=\"pic.png\" width=\"junk\"/>",
                    "xc=\"0.5\" bgImage=\"Graphics\\back.jpg\" clickSound=\"Sound\\click.ogg\""
                    " buttonFont=\"Fonts\\b.png\""));
    EXPECT_STREQ(menu->bgImage, "Graphics\\back.jpg");
    EXPECT_FLOAT_EQ(menu->xc, 0.5f);
    EXPECT_STREQ(menu->clickSound, "Sound\\click.ogg");
    // The file gives no overSound, tint or alpha, so these checks show the defaults: an empty
    // name, -1 and 1.0.
    EXPECT_STREQ(menu->overSound, "");
    EXPECT_STREQ(menu->buttonFont, "Fonts\\b.png");
    EXPECT_EQ(menu->tint, -1);
    EXPECT_FLOAT_EQ(menu->alpha, 1.0f);

    const MenuButton &b = menu->buttons[0];
    EXPECT_STREQ(b.radioGroup, "g");
    EXPECT_STREQ(b.overImgChecked, "vc.png");
    EXPECT_STREQ(b.action, "procGo");
    EXPECT_FLOAT_EQ(b.yc, 0.25f);
    // None of these three is in the file; loading sets them. Although b1 belongs to a radio group
    // it starts unchecked, whereas a button put in by AddButton is checked on arrival.
    EXPECT_EQ(b.visible, 1);
    EXPECT_EQ(b.translateText, 1);
    EXPECT_EQ(b.checked, 0);

    // Texts keep their own document order around the button.
    EXPECT_STREQ(menu->texts[0].name, "t1");
    EXPECT_STREQ(menu->texts[1].font, "Fonts\\f.png");
    EXPECT_FLOAT_EQ(menu->GetTextSize("t2"), 0.05f);
    EXPECT_FLOAT_EQ(menu->GetTextX("t1"), 0.1f);
    // An unknown name reads as 0, the same as a text placed at 0, so the result alone does not
    // tell whether the text exists.
    EXPECT_FLOAT_EQ(menu->GetTextX("nothing"), 0.0f);

    // With nothing stored in config.ini, a slider starts at 0.75.
    EXPECT_FLOAT_EQ(menu->sliders[0].value, 0.75f);
    EXPECT_EQ(menu->sliders[0].visible, 1);
    // The bar has no size until a draw has measured its image.
    EXPECT_FLOAT_EQ(menu->sliders[0].barWidth, 0.0f);
    EXPECT_STREQ(menu->GetEditText("ed"), "Bob");
    // Unlike the numeric getters, this one reports an unknown name with a null pointer, so a
    // caller has to check before using the text.
    EXPECT_EQ(menu->GetEditText("none"), nullptr);
    EXPECT_EQ(menu->edits[0].enabled, 1);
    // The length is kept as the fraction read from the file, not cut to a whole number here.
    EXPECT_FLOAT_EQ(menu->edits[0].maxlen, 12.9f);
    EXPECT_FLOAT_EQ(menu->images[0].width, 0.0f); // not a number
    EXPECT_NE(Log(dir).find("Loading XML menu:  'Menu\\menu-test.xml' ... OK"), std::string::npos);
}

TEST(MenuLoad, SecondLoadKeepsWhatTheNewFileLeavesOutAndEmptiesWhatItEmpties)
{
    ScratchDir dir;
    fw::MakeFolders(dir.file("Menu").c_str());
    WriteTextFile(dir.file("Menu/a.xml"),
                  Screen("<Button name=\"b\" text=\"one\" xc=\"0.4\" action=\"procA\"/>",
                         "bgImage=\"first.jpg\" overSound=\"over.ogg\" width=\"1\""));
    WriteTextFile(dir.file("Menu/b.xml"),
                  Screen("<Button name=\"b\" text=\"\" xc=\"\"/>", "overSound=\"\""));
    // Both files are loaded into the same object, because the rule concerns what remains from the
    // first load.
    auto menu = std::make_unique<CMenu>();
    ASSERT_EQ(menu->Load("Menu\\a.xml"), 1);
    ASSERT_EQ(menu->Load(std::string("Menu\\b.xml")), 1);
    // b.xml does not mention bgImage or width, so both stay. It does mention overSound with an
    // empty value, and that empties the field.
    EXPECT_STREQ(menu->bgImage, "first.jpg");
    EXPECT_FLOAT_EQ(menu->width, 1.0f);
    EXPECT_STREQ(menu->overSound, "");
    // The rule holds inside elements too: the button takes the place of the earlier first one, its
    // empty xc becomes 0, and the action it leaves out is still procA.
    EXPECT_STREQ(menu->buttons[0].text, "");
    EXPECT_FLOAT_EQ(menu->buttons[0].xc, 0.0f);
    EXPECT_STREQ(menu->buttons[0].action, "procA");
}

TEST(MenuLoad, LongAttributesAreCutToTheirFields)
{
    ScratchDir dir;
    std::string longName(200, 'n');
    auto menu = LoadMenu(dir, Screen("<Button name=\"" + longName + "\" outImg=\"" + longName +
                                     "\"/>"));
    // Each field cuts at its own size and keeps one byte for the terminator, so the same 200
    // letters end at different lengths.
    EXPECT_EQ(std::string(menu->buttons[0].name), std::string(MENU_NAME_SIZE - 1, 'n'));
    EXPECT_EQ(std::string(menu->buttons[0].outImg), std::string(MENU_PATH_SIZE - 1, 'n'));
}

TEST(MenuLoad, BadFilesAndFilesWithoutAScreen)
{
    struct Case {
        const char *name;
        const char *xml; // null: no file at all
        int result;
        const char *logged;
        // The button count expected afterwards, starting from the one button of the first load. A
        // file that is missing or malformed leaves the menu as it was. A well-formed file without
        // a Screen counts as loaded and resets the count to 0, yet the background stays.
        int buttons;
    } cases[] = {
        {"missing file", nullptr, 0, "Loading XML menu:  'Menu\\menu-test.xml' ... FAILED", 1},
        {"malformed", "<Screen><Button", 0, "... FAILED", 1},
        {"no Screen", "<Other><Button name=\"x\"/></Other>", 1, "... OK", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        auto menu = LoadMenu(dir, Screen("<Button name=\"kept\"/>", "bgImage=\"bg.png\""));
        // The first load has logged its own OK line; without removing it, the search below could
        // find that one instead.
        fw::RemoveFile(dir.file("applog.htm").c_str());
        if (c.xml)
            WriteTextFile(dir.file("Menu/menu-test.xml"), c.xml);
        else
            fw::RemoveFile(dir.file("Menu/menu-test.xml").c_str());
        EXPECT_EQ(menu->Load("Menu\\menu-test.xml"), c.result);
        EXPECT_NE(Log(dir).find(c.logged), std::string::npos) << Log(dir);
        EXPECT_EQ(menu->buttonCount, c.buttons);
        EXPECT_STREQ(menu->bgImage, "bg.png");
    }
}

TEST(MenuLoad, CheckButtonsAndSlidersComeBackFromConfig)
{
    ScratchDir dir;
    // Written before the menu is loaded, since stored values are taken over during the load.
    WriteTextFile(dir.file("config.ini"), "[OPTIONS]\n"
                                          "btnOn=1\n"
                                          "btnPlain=1\n"
                                          "btnEmpty=\n"
                                          "Quiet=0.250000\n");
    auto menu = LoadMenu(dir, Screen("<Button name=\"btnOn\" outImgChecked=\"c.png\"/>"
                                     "<Button name=\"btnOff\" outImgChecked=\"c.png\"/>"
                                     "<Button name=\"btnEmpty\" outImgChecked=\"c.png\"/>"
                                     "<Button name=\"btnPlain\"/>"
                                     "<Slider name=\"Quiet\"/><Slider name=\"Loud\"/>"));
    // An image for the checked state is what makes a button a check button. btnOff has no entry
    // and btnEmpty an empty one; both come up unchecked.
    EXPECT_TRUE(menu->IsButtonChecked("btnOn"));
    EXPECT_FALSE(menu->IsButtonChecked("btnOff"));
    EXPECT_FALSE(menu->IsButtonChecked("btnEmpty"));
    EXPECT_FALSE(menu->IsButtonChecked("btnPlain")); // not a check button: never restored
    EXPECT_FLOAT_EQ(menu->GetSliderValue("Quiet"), 0.25f);
    // Loud has no stored value and keeps the starting 0.75, while a slider that does not exist
    // reads as 0.
    EXPECT_FLOAT_EQ(menu->GetSliderValue("Loud"), 0.75f);
    EXPECT_FLOAT_EQ(menu->GetSliderValue("None"), 0.0f);
}

MenuButton Template(const char *name, const char *group = "")
{
    // Zeroing the record gives empty strings and cleared flags, so visible has to be set by hand
    // or the button would be hidden.
    MenuButton b{};
    CopyText(b.name, sizeof b.name, name);
    CopyText(b.radioGroup, sizeof b.radioGroup, group);
    b.visible = 1;
    return b;
}

TEST(MenuButtons, RadioRuleAndSelection)
{
    ScratchDir dir;
    auto menu = std::make_unique<CMenu>();
    ASSERT_EQ(menu->AddButton(Template("r0", "g")), 1);
    ASSERT_EQ(menu->AddButton(Template("loner")), 1);
    ASSERT_EQ(menu->AddButton(Template("r2", "g")), 1);
    // Each button added to a group is checked and unchecks the others.
    EXPECT_FALSE(menu->IsButtonChecked("r0"));
    EXPECT_TRUE(menu->IsButtonChecked("r2"));
    EXPECT_FALSE(menu->IsButtonChecked("loner"));
    // The selection is counted among the members of the group, not among all buttons: r2 is the
    // third button of the menu but the second member of g, hence 1. An unknown group gives -1.
    EXPECT_EQ(menu->GetRadioSelection("g"), 1);
    EXPECT_EQ(menu->GetRadioSelection("none"), -1);

    // A group member cannot be unchecked: the rule checks it again, and that is stored.
    menu->SetButtonChecked("r2", 0);
    EXPECT_TRUE(menu->IsButtonChecked("r2"));
    EXPECT_EQ(Option("r2"), "1");
    menu->SetButtonChecked("r0", 1);
    EXPECT_EQ(menu->GetRadioSelection("g"), 0);
    // Checking r0 unchecks r2 in memory, but its stored value keeps the old 1.
    EXPECT_EQ(Option("r2"), "1"); // the unchecked mate is not written

    // Indexes outside the buttons in use change nothing.
    for (int index : {-1, 3, MAX_MENU_BUTTONS, 1000})
        menu->UpdateRadioGroup(index);
    // Three buttons are in use, so 3 is the first index past them, although it is still inside the
    // array. The selection made above must survive all four calls.
    EXPECT_EQ(menu->GetRadioSelection("g"), 0);
}

TEST(MenuButtons, FamiliesRemovedByPrefixAndAddedUpToTheLimit)
{
    auto menu = std::make_unique<CMenu>();
    for (const char *name : {"btnPlayerN3", "btnOk", "btnPlayerN0", "btnPlayerN1"})
        menu->AddButton(Template(name));
    int removed = 0;
    // Each call removes one button whose name starts with the prefix and returns 0 when none is
    // left, so a whole family takes a loop.
    while (menu->RemoveButton("btnPlayerN"))
        ++removed;
    EXPECT_EQ(removed, 3);
    ASSERT_EQ(menu->buttonCount, 1);
    // btnOk stood between the removed buttons and has moved up to the first slot.
    EXPECT_STREQ(menu->buttons[0].name, "btnOk");
    EXPECT_EQ(menu->RemoveButton("btnPlayerN"), 0);

    MenuButton t;
    EXPECT_EQ(menu->GetButton("missing", t), 0);
    ASSERT_EQ(menu->GetButton("btnOk", t), 1);
    CopyText(t.action, sizeof t.action, "procOk");
    // GetButton gives a copy, so a change to it takes effect in the menu only once SetButton
    // writes it back under the name.
    EXPECT_EQ(menu->SetButton("btnOk", t), 1);
    EXPECT_STREQ(menu->buttons[0].action, "procOk");

    // Fill the remaining slots with copies of one record. Names need not be unique, so the repeats
    // are accepted until the limit, where AddButton returns 0 and leaves the count alone.
    while (menu->buttonCount < MAX_MENU_BUTTONS)
        ASSERT_EQ(menu->AddButton(t), 1);
    EXPECT_EQ(menu->AddButton(t), 0);
    EXPECT_EQ(menu->buttonCount, MAX_MENU_BUTTONS);

    // A record without terminators from a caller is still held terminated.
    MenuButton raw;
    memset(&raw, 'x', sizeof raw);
    // The menu is full, so one copy is removed to make room. The new record goes to the end, which
    // is the last slot of the array.
    menu->RemoveButton("btnOk");
    ASSERT_EQ(menu->AddButton(raw), 1);
    // With each byte of the record set to x, strlen would run on into the next field had the menu
    // not ended the string itself.
    EXPECT_EQ(strlen(menu->buttons[MAX_MENU_BUTTONS - 1].action), MENU_NAME_SIZE - 1);
}

TEST(MenuButtons, TextsVisibilityAndEditContentsByName)
{
    ScratchDir dir;
    auto menu = LoadMenu(dir, Screen("<Text name=\"t\"/><Text name=\"t\"/><Text name=\"u\" text=\"k\"/>"
                                     "<Button name=\"b\"/><Button name=\"b\"/>"
                                     "<Edit name=\"e\"/>"));
    menu->SetText("t", std::string(300, 'a').c_str());
    // Changes by name reach all elements that share it, so both texts called t take the new
    // string, cut to the field. The text named u keeps its own.
    EXPECT_EQ(strlen(menu->texts[0].text), MENU_TEXT_SIZE - 1);
    EXPECT_EQ(strlen(menu->texts[1].text), MENU_TEXT_SIZE - 1);
    EXPECT_STREQ(menu->texts[2].text, "k");
    menu->SetButtonVisible("b", 0);
    EXPECT_EQ(menu->buttons[0].visible + menu->buttons[1].visible, 0);
    menu->SetEditText("e", std::string(300, 'z').c_str());
    EXPECT_EQ(strlen(menu->GetEditText("e")), MENU_TEXT_SIZE - 1);
}

TEST(MenuButtons, NamesThatCannotBeKeysAreNotStored)
{
    ScratchDir dir;
    WriteTextFile(dir.file("config.ini"), "[OPTIONS]\nkept=1\n");
    auto menu = std::make_unique<CMenu>();
    // In an INI file an equals sign ends the key, a leading bracket opens a section and a leading
    // semicolon begins a comment. An empty name gives no key at all. Written out, such names could
    // damage the file or read back as something else, so it must stay byte for byte the same.
    for (const char *name : {"a=b", "", "[x", ";c"})
        menu->AddButton(Template(name));
    for (const char *name : {"a=b", "", "[x", ";c"})
        menu->SetButtonChecked(name, 1);
    EXPECT_EQ(ReadTextFile(dir.file("config.ini")), "[OPTIONS]\nkept=1\n");
}

} // namespace

namespace {

// Pixel rectangles (edges outside): btnA x 150..250 y 112..187; btnB x 200..300
// same rows; chk x 550..650 same rows; r1 x 150..250 and r2 x 550..650, y 262..337.
const char kInputMenu[] =
    "<Screen clickSound=\"Sound\\click.ogg\" overSound=\"Sound\\over.ogg\">"
    "<Button name=\"btnA\" xc=\"0.25\" yc=\"0.25\" width=\"0.125\" height=\"0.125\" action=\"procA\"/>"
    "<Button name=\"btnB\" xc=\"0.3125\" yc=\"0.25\" width=\"0.125\" height=\"0.125\" action=\"procB\"/>"
    "<Button name=\"chk\" xc=\"0.75\" yc=\"0.25\" width=\"0.125\" height=\"0.125\""
    " outImgChecked=\"c.png\" action=\"procChk\"/>"
    "<Button name=\"r1\" radioGroup=\"grp\" xc=\"0.25\" yc=\"0.5\" width=\"0.125\" height=\"0.125\""
    " action=\"procR1\"/>"
    "<Button name=\"r2\" radioGroup=\"grp\" xc=\"0.75\" yc=\"0.5\" width=\"0.125\" height=\"0.125\""
    " outImgChecked=\"c.png\" action=\"procR2\"/>"
    "<Slider name=\"MusicVolume\" xc=\"0.5\" yc=\"0.75\" action=\"procVol\"/>"
    "<Edit name=\"e1\" maxlen=\"12\" blockedchars=\"!\"/>"
    "<Edit name=\"e2\" maxlen=\"50\"/>"
    "<Edit name=\"e3\"/>"
    "</Screen>";

// The font typed characters are checked against: lower-case letters and '!', no blank.
void SelectTestFont(ScratchDir &dir)
{
    fw::MakeFolders(dir.file("Fonts").c_str());
    // The image menutest.png is not written: these tests draw nothing, and checking typed
    // characters needs just the charlist.
    WriteTextFile(dir.file("Fonts/fonts.xml"),
                  "<Font image=\"Fonts\\menutest.png\" charlist=\"abcdefghijklmnopqrstuvwxyz!\"/>");
    gFontManager.LoadFonts("Fonts\\fonts.xml");
    gFontManager.SelectFont("Fonts\\menutest.png");
}

// The sizes a draw stores for a 200 by 75 pixel bar centred at (400, 450): x 300..500, y 412..487.
void DrawnSlider(CMenu &m)
{
    // Hit tests use the bar size recorded by a draw. These tests do not draw, so it is set here in
    // fractions of the screen: 200 / 800 and 75 / 600.
    m.sliders[0].barWidth = 0.25f;
    m.sliders[0].barHeight = 0.125f;
}

struct Step {
    // One message, the state of the mouse button while it is handled, and the action name
    // HandleInput must return, empty when nothing was triggered.
    fw::MSG msg;
    bool leftDown; // the left button as of this message
    const char *want;
};

fw::MSG Type(char c) { return fw::MakeChar(c); }

TEST(MenuInput, Cases)
{
    using Check = std::function<void(const CMenu &)>;
    using Setup = std::function<void(CMenu &)>;
    // A row prepares the menu, plays its steps in order with the return value checked after each,
    // and then looks at the final state.
    struct Case {
        const char *name;
        Setup setup;
        std::vector<Step> steps;
        Check check;
    };
    const Setup none = [](CMenu &) {};
    // Sixty characters are more than any box may hold, so a single run shows the limits of all
    // three edit boxes.
    std::vector<Step> sixtyAs;
    for (int i = 0; i < 60; ++i)
        sixtyAs.push_back({Type('a'), false, ""});

    const Case cases[] = {
        {"edge column and row are outside",
         none,
         {{fw::MakeMouseDown(150, 150), false, ""},
          {fw::MakeMouseDown(160, 112), false, ""},
          {fw::MakeMouseMove(150, 150), false, ""},
          {fw::MakeMouseDown(151, 113), false, "procA"}},
         [](const CMenu &m) { EXPECT_EQ(m.buttons[0].hover, 0); }},
        {"overlap: click goes to the earlier button, move hovers both",
         none,
         {{fw::MakeMouseMove(225, 150), false, ""}, {fw::MakeMouseDown(225, 150), false, "procA"}},
         [](const CMenu &m) {
             // x 225 lies in both rectangles, 150 to 250 and 200 to 300. Hover is kept per button,
             // so both have it, while the click returned the action of the first match alone.
             EXPECT_TRUE(m.IsButtonOver("btnA"));
             EXPECT_TRUE(m.IsButtonOver("btnB"));
         }},
        {"hidden button is passed over",
         [](CMenu &m) { m.SetButtonVisible("btnA", 0); },
         {{fw::MakeMouseMove(225, 150), false, ""}, {fw::MakeMouseDown(225, 150), false, "procB"}},
         [](const CMenu &m) { EXPECT_EQ(m.buttons[0].hover, 0); }},
        {"leaving clears hover, a click keeps it",
         none,
         {{fw::MakeMouseMove(175, 150), false, ""},
          {fw::MakeMouseDown(600, 150), false, "procChk"},
          {fw::MakeMouseMove(10, 10), false, ""}},
         [](const CMenu &m) {
             // btnA was hovered but not clicked, so nothing of it reached config.ini.
             EXPECT_FALSE(m.IsButtonOver("btnA"));
             EXPECT_EQ(Option("btnA"), "");
         }},
        {"check toggle writes 1 then 0",
         none,
         {{fw::MakeMouseDown(600, 150), false, "procChk"}},
         [](const CMenu &m) {
             // chk has an image for the checked state, so a click toggles it and stores the new
             // state at once.
             EXPECT_TRUE(m.IsButtonChecked("chk"));
             EXPECT_EQ(Option("chk"), "1");
         }},
        {"check toggle back",
         none,
         {{fw::MakeMouseDown(600, 150), false, "procChk"},
          {fw::MakeMouseDown(600, 150), false, "procChk"}},
         [](const CMenu &m) {
             // The second click toggles again and overwrites the stored 1 with 0.
             EXPECT_FALSE(m.IsButtonChecked("chk"));
             EXPECT_EQ(Option("chk"), "0");
         }},
        {"radio: plain member checks in memory only",
         none,
         {{fw::MakeMouseDown(200, 300), false, "procR1"}},
         [](const CMenu &m) {
             // r1 has no image for the checked state: the click selects it in its group, but it is
             // not stored as an option.
             EXPECT_EQ(m.GetRadioSelection("grp"), 0);
             EXPECT_EQ(Option("r1"), "");
         }},
        {"radio: a checked check member writes 0 yet stays checked",
         none,
         {{fw::MakeMouseDown(600, 300), false, "procR2"},
          {fw::MakeMouseDown(200, 300), false, "procR1"},
          {fw::MakeMouseDown(600, 300), false, "procR2"},
          {fw::MakeMouseDown(600, 300), false, "procR2"}},
         [](const CMenu &m) {
             // The clicks on r2, r1 and r2 end with r2 checked and 1 stored. The fourth click
             // toggles r2 off and stores 0, then the group rule checks it again in memory. So the
             // file and the menu differ here, unlike with SetButtonChecked, which stores the state
             // after the rule.
             EXPECT_TRUE(m.IsButtonChecked("r2"));
             EXPECT_FALSE(m.IsButtonChecked("r1"));
             EXPECT_EQ(Option("r2"), "0");
             EXPECT_EQ(Option("r1"), "");
         }},
        {"slider: move with the button up only hovers",
         DrawnSlider,
         {{fw::MakeMouseMove(400, 450), false, ""}},
         [](const CMenu &m) {
             // Without the button held, the pointer marks the slider as hovered, but the value
             // stays at its start and nothing is stored.
             EXPECT_EQ(m.sliders[0].hover, 1);
             EXPECT_FLOAT_EQ(m.GetSliderValue("MusicVolume"), 0.75f);
             EXPECT_EQ(Option("MusicVolume"), "");
         }},
        {"slider: drag with the button held sets and stores, off the bar it stops",
         DrawnSlider,
         {{fw::MakeMouseMove(400, 450), true, "procVol"},
          {fw::MakeMouseMove(520, 450), true, ""},
          {fw::MakeMouseMove(450, 300), true, ""}},
         [](const CMenu &m) {
             // The bar runs from 300 to 500, so x 400 gives (400 - 300) / 200 = 0.5. x 520 is past
             // its end and y 300 is above it: both moves clear the hover and leave the value where
             // it was, even though the button is still down.
             EXPECT_EQ(m.sliders[0].hover, 0);
             EXPECT_FLOAT_EQ(m.GetSliderValue("MusicVolume"), 0.5f);
             EXPECT_EQ(Option("MusicVolume"), "0.500000");
         }},
        {"slider: a click sets the value whatever the button state",
         DrawnSlider,
         {{fw::MakeMouseDown(350, 450), false, "procVol"}},
         [](const CMenu &m) {
             // (350 - 300) / 200 = 0.25. A click needs no held button and does not set the hover,
             // which comes from moves.
             EXPECT_FLOAT_EQ(m.GetSliderValue("MusicVolume"), 0.25f);
             EXPECT_EQ(Option("MusicVolume"), "0.250000");
             EXPECT_EQ(m.sliders[0].hover, 0);
         }},
        {"slider: never drawn, never hit",
         none,
         {{fw::MakeMouseDown(400, 450), false, ""}, {fw::MakeMouseMove(400, 450), true, ""}},
         [](const CMenu &m) { EXPECT_FLOAT_EQ(m.GetSliderValue("MusicVolume"), 0.75f); }},
        {"edit: maxlen 12, 50 (capped at 30) and absent (0)",
         none,
         sixtyAs,
         [](const CMenu &m) {
             // Typing goes to all boxes at once and each stops at its own limit. A maxlen of 50 is
             // capped at MAX_EDIT_LENGTH, and a missing one counts as 0, so e3 accepts nothing.
             EXPECT_EQ(std::string(m.GetEditText("e1")), std::string(12, 'a'));
             EXPECT_EQ(std::string(m.GetEditText("e2")), std::string(MAX_EDIT_LENGTH, 'a'));
             EXPECT_STREQ(m.GetEditText("e3"), "");
         }},
        {"edit: blocked by the first box or unknown to the font reaches no box; a blank does",
         none,
         {{Type('x'), false, ""},
          {Type('!'), false, ""},
          {Type('#'), false, ""},
          {Type((char)0xE9), false, ""},
          {Type(' '), false, ""}},
         [](const CMenu &m) {
             // The first box blocks the exclamation mark, and that keeps it from e2 as well,
             // although e2 blocks nothing. The # and the byte 0xE9 are not in the charlist. The
             // blank is not there either but is accepted.
             EXPECT_STREQ(m.GetEditText("e1"), "x ");
             EXPECT_STREQ(m.GetEditText("e2"), "x ");
         }},
        {"edit: disabled box takes nothing",
         [](CMenu &m) { m.edits[0].enabled = 0; },
         {{Type('!'), false, ""}, {Type('y'), false, ""}},
         [](const CMenu &m) {
             // A disabled box does not apply its blocked characters either, so the exclamation
             // mark now gets through to e2.
             EXPECT_STREQ(m.GetEditText("e1"), "");
             EXPECT_STREQ(m.GetEditText("e2"), "!y");
         }},
        {"edit: Backspace skips an empty first box; other keys do nothing",
         [](CMenu &m) { m.SetEditText("e2", "ab"); },
         {{fw::MakeKeyDown(fw::VK_DELETE), false, ""},
          {fw::MakeKeyDown(fw::VK_BACK), false, ""}},
         [](const CMenu &m) {
             // With e1 empty, Backspace takes the last letter of e2. Delete came first and changed
             // nothing, or a single a would not be left.
             EXPECT_STREQ(m.GetEditText("e1"), "");
             EXPECT_STREQ(m.GetEditText("e2"), "a");
         }},
        {"other messages change nothing",
         none,
         {{fw::MakeMouseWheel(3), false, ""}, {fw::MakeKeyDown(fw::VK_RETURN), false, ""}},
         [](const CMenu &m) { EXPECT_STREQ(m.GetEditText("e1"), ""); }},
    };

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        // The font has to be selected before any typing step, since typed characters are checked
        // against the current one.
        SelectTestFont(dir);
        auto menu = LoadMenu(dir, kInputMenu);
        c.setup(*menu);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            // A mouse message does not say whether the button is held; the menu takes that from
            // the key state, which therefore must be set before the message is handled.
            fw::SetKeyDown(fw::VK_LBUTTON, c.steps[i].leftDown);
            EXPECT_STREQ(menu->HandleInput(c.steps[i].msg), c.steps[i].want) << "step " << i;
        }
        // Key states are global, so a button left down here would turn a later row's plain move
        // into a drag.
        fw::ClearKeyStates();
        c.check(*menu);
    }
}

TEST(MenuInput, EmptyMenuTakesNothing)
{
    auto menu = std::make_unique<CMenu>();
    // No screen was loaded and no font selected, so moves, clicks, typing, Backspace and the wheel
    // must all cope with zero elements.
    for (const fw::MSG &m : {fw::MakeMouseMove(1, 1), fw::MakeMouseDown(400, 300), Type('a'),
                             fw::MakeKeyDown(fw::VK_BACK), fw::MakeMouseWheel(1)})
        EXPECT_STREQ(menu->HandleInput(m), "");
}

} // namespace

namespace {

void WriteSolidPng(const std::string &path, int w, int h, uint32_t argb)
{
    auto image = fw::MemoryImage::Create(w, h);
    // An ASSERT in a helper returns from the helper alone: the test is marked as failed but goes
    // on with the next line.
    ASSERT_NE(image, nullptr);
    for (int i = 0; i < w * h; ++i)
        image->GetBits()[i] = argb;
    ASSERT_TRUE(fw::WritePngFile(*image, path.c_str()));
}

// Gives each drawing test an 800 x 600 surface as render target and a scratch directory for its
// images. SetUp must succeed in creating the surface, because the target is a reference into it.
class MenuDraw : public ::testing::Test {
protected:
    void SetUp() override
    {
        surface = fw::RenderSurface::Create(800, 600);
        ASSERT_NE(surface, nullptr) << fw::RenderSurface::LastError();
        gSpriteManager.SetRenderTarget(nullptr, &surface->GetGraphics());
        fw::MakeFolders(dir.file("Graphics").c_str());
    }
    void TearDown() override
    {
        // The global sprite manager must let go of the surface here, as TearDown runs before the
        // fixture's members are destroyed. The text flag and the clock are put back as well, since
        // some of the tests change them.
        gSpriteManager.SetRenderTarget(nullptr, nullptr);
        gSpriteManager.menuTextFlag = 0;
        fw::SetClockSource(nullptr);
    }
    uint32_t At(int x, int y) { return surface->GetPixel(x, y); }
    void Frame(CMenu &menu)
    {
        // Starting from opaque black, a pixel that still reads 0xFF000000 was not touched by this
        // draw.
        surface->Clear(0xFF000000);
        menu.Draw();
    }
    ScratchDir dir;
    std::unique_ptr<fw::RenderSurface> surface;
};

TEST_F(MenuDraw, ButtonShowsTheImageOfItsStateAtItsNaturalSize)
{
    WriteSolidPng(dir.file("Graphics/mb_out.png"), 160, 60, 0xFFFF0000);
    WriteSolidPng(dir.file("Graphics/mb_over.png"), 160, 60, 0xFF00FF00);
    WriteSolidPng(dir.file("Graphics/mb_outc.png"), 160, 60, 0xFF0000FF);
    WriteSolidPng(dir.file("Graphics/mb_overc.png"), 160, 60, 0xFFFFFF00);
    WriteSolidPng(dir.file("Graphics/mb_half.png"), 160, 60, 0xFFFF0000);
    auto menu = LoadMenu(
        dir, Screen("<Button name=\"b\" stretch=\"no\" xc=\"0.5\" yc=\"0.5\" width=\"0.9\""
                    " height=\"0.9\" outImg=\"Graphics\\mb_out.png\" overImg=\"Graphics\\mb_over.png\""
                    " outImgChecked=\"Graphics\\mb_outc.png\""
                    " overImgChecked=\"Graphics\\mb_overc.png\"/>"
                    "<Button name=\"half\" xc=\"0.125\" yc=\"0.125\" width=\"0.1\" height=\"0.1\""
                    " outImg=\"Graphics\\mb_half.png\"/>"));
    struct Case {
        const char *name;
        int hover, checked;
        uint32_t centre;
    } cases[] = {
        {"normal", 0, 0, 0xFFFF0000},
        {"hovered", 1, 0, 0xFF00FF00},
        {"checked", 0, 1, 0xFF0000FF},
        {"hovered and checked", 1, 1, 0xFFFFFF00},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Hover and check are set directly in the record, so the choice of image is tested without
        // any input.
        menu->buttons[0].hover = c.hover;
        menu->buttons[0].checked = c.checked;
        Frame(*menu);
        EXPECT_EQ(At(400, 300), c.centre);
        // 160 x 60 pixels centred on (400, 300), whatever the file said.
        EXPECT_EQ(At(320, 270), c.centre);
        EXPECT_EQ(At(479, 329), c.centre);
        EXPECT_EQ(At(319, 300), 0xFF000000u);
        EXPECT_EQ(At(400, 330), 0xFF000000u);
        // The draw replaces the 0.9 from the file with the natural size, 160 / 800 and 60 / 600,
        // so the button's record matches what is on the screen.
        EXPECT_FLOAT_EQ(menu->buttons[0].width, 0.2f);
        EXPECT_FLOAT_EQ(menu->buttons[0].height, 0.1f);
    }
    // Stretched to its rectangle: 80 x 60 pixels from (60, 45).
    EXPECT_EQ(At(60, 45), 0xFFFF0000u);
    // The width of 0.1 makes 80 pixels centred on 100, so the last column is 139 and 140 is
    // already outside.
    EXPECT_EQ(At(139, 104), 0xFFFF0000u);
    EXPECT_EQ(At(140, 75), 0xFF000000u);

    // No hover image: nothing drawn while hovered; hidden: nothing at all.
    menu->buttons[1].hover = 1;
    menu->buttons[0].visible = 0;
    Frame(*menu);
    EXPECT_EQ(At(100, 75), 0xFF000000u);
    EXPECT_EQ(At(400, 300), 0xFF000000u);
}

TEST_F(MenuDraw, NaturalLabelHeightIsTheGridCellOrZeroWithoutRows)
{
    WriteSolidPng(dir.file("Graphics/grid_cells.png"), 32, 64, 0xFFFFFFFF);
    // The grid is loaded before the row count is read below, so the division uses the rows that go
    // with this image.
    gSpriteManager.LoadSymbolFont("Graphics\\grid_cells.png");
    auto menu = LoadMenu(dir, Screen("<Button name=\"b\" stretch=\"no\" text=\"x\"/>"
                                     "<Button name=\"c\" text=\"x\"/>"));
    const int rows = gSymbolsInCol;
    Frame(*menu);
    // An unstretched label takes the height of one grid cell, in whole pixels, as a fraction of
    // the screen: with 16 rows it would be 64 / 16 = 4 pixels, so 4 / 600. The other button uses
    // the default stretch and gets the fixed label size.
    EXPECT_FLOAT_EQ(menu->buttons[0].labelSize, (float)(64 / rows) / 600);
    EXPECT_FLOAT_EQ(menu->buttons[1].labelSize, MENU_LABEL_SIZE);
    // Without rows there is no cell height to divide out, so the label size must come out as 0.
    // The global count is put back right after the draw, before the check.
    gSymbolsInCol = 0;
    Frame(*menu);
    gSymbolsInCol = rows;
    EXPECT_FLOAT_EQ(menu->buttons[0].labelSize, 0.0f);
}

TEST_F(MenuDraw, SliderThumbFollowsTheValueAlongTheBar)
{
    WriteSolidPng(dir.file("Graphics/ms_bar.png"), 200, 20, 0xFFFFFFFF);
    WriteSolidPng(dir.file("Graphics/ms_thumb.png"), 10, 40, 0xFFFF0000);
    auto menu = LoadMenu(dir, Screen("<Slider name=\"s\" xc=\"0.5\" yc=\"0.75\""
                                     " outSliderImg=\"Graphics\\ms_bar.png\""
                                     " outThumbImg=\"Graphics\\ms_thumb.png\"/>"));
    struct Case {
        // The bar is 200 pixels wide and centred on 400, so the thumb's centre is 300 + value *
        // 200.
        float value;
        int thumbCentre;
    } cases[] = {{0.5f, 400}, {0.0f, 300}, {1.0f, 500}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        menu->sliders[0].value = c.value;
        Frame(*menu);
        // The thumb is 10 x 40 pixels and reaches from y 430 to 469, the bar only from 440 to 459.
        // So y 432 shows the thumb alone, and 428 is above both.
        EXPECT_EQ(At(c.thumbCentre, 450), 0xFFFF0000u);
        EXPECT_EQ(At(c.thumbCentre, 432), 0xFFFF0000u); // thumb above the bar
        // Eight pixels left of its centre is beside the thumb, which reaches 5. There the bar
        // shows, except at value 0, where x 292 lies left of the bar's start at 300.
        EXPECT_EQ(At(c.thumbCentre - 8, 450), c.thumbCentre == 300 ? 0xFF000000u : 0xFFFFFFFFu);
        EXPECT_EQ(At(c.thumbCentre, 428), 0xFF000000u);
    }
    // The draw records the sizes of the images in the slider, and input needs them later to find
    // the bar.
    EXPECT_FLOAT_EQ(menu->sliders[0].barWidth, 0.25f);
    EXPECT_FLOAT_EQ(menu->sliders[0].barHeight, 20.0f / 600);
    EXPECT_FLOAT_EQ(menu->sliders[0].thumbHeight, 40.0f / 600);
    // Once drawn, the bar can be hit.
    EXPECT_STREQ(menu->HandleInput(fw::MakeMouseDown(350, 450)), "");
}

TEST_F(MenuDraw, EmptyImageNamesAreNotLookedUp)
{
    auto menu = LoadMenu(dir, Screen("<Image xc=\"0.5\"/><Slider name=\"s\"/>"));
    // Whatever the load logged is removed, so that a FAILED line found below could only come from
    // the two draws.
    fw::RemoveFile(dir.file("applog.htm").c_str());
    Frame(*menu);
    Frame(*menu);
    EXPECT_EQ(Log(dir).find("FAILED"), std::string::npos) << Log(dir);
}

TEST_F(MenuDraw, FontSelectedBeforeTheMenuIsSelectedAfterIt)
{
    WriteSolidPng(dir.file("Graphics/grid_a.png"), 32, 16, 0xFFFFFFFF);
    WriteSolidPng(dir.file("Graphics/grid_b.png"), 32, 16, 0xFFFFFFFF);
    fw::MakeFolders(dir.file("Fonts").c_str());
    WriteTextFile(dir.file("Fonts/fonts.xml"), "<Font image=\"Fonts\\fa.png\" charlist=\"a\"/>"
                                               "<Font image=\"Fonts\\fb.png\" charlist=\"b\"/>");
    gFontManager.LoadFonts("Fonts\\fonts.xml");
    struct Case {
        const char *name;
        // Goes into menuTextFlag: 1 takes text fonts from the font manager's list, 0 uses a grid
        // image as the font.
        int bitmapFonts;
        const char *before, *other;
    } cases[] = {
        {"bitmap fonts", 1, "Fonts\\fa.png", "Fonts\\fb.png"},
        {"grid font", 0, "Graphics\\grid_a.png", "Graphics\\grid_b.png"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        gSpriteManager.menuTextFlag = c.bitmapFonts;
        std::string other = c.other;
        // The text and the button label both use the other font, so the draw has to switch away
        // from the selected one.
        auto menu = LoadMenu(dir, Screen("<Text text=\"x\" font=\"" + other + "\"/>"
                                         "<Button name=\"b\" text=\"y\"/>",
                                         "buttonFont=\"" + other + "\""));
        SelectTextFont(c.before);
        // Make sure the selection worked first; otherwise the check after the draw would prove
        // nothing.
        ASSERT_STREQ(GetCurrentFontName(), c.before);
        Frame(*menu);
        EXPECT_STREQ(GetCurrentFontName(), c.before);
    }
}

// A one-glyph bitmap font: the glyph is the opaque columns 1..2 of a 4 x 8 image.
void SelectOneGlyphFont(ScratchDir &dir, const char *file, const char *charlist)
{
    fw::MakeFolders(dir.file("Fonts").c_str());
    auto glyphs = fw::MemoryImage::Create(4, 8);
    ASSERT_NE(glyphs, nullptr);
    for (int y = 0; y < 8; ++y)
        for (int x = 1; x <= 2; ++x)
            glyphs->GetBits()[y * 4 + x] = 0xFFFFFFFF;
    ASSERT_TRUE(fw::WritePngFile(*glyphs, dir.file(std::string("Fonts/") + file).c_str()));
    std::string name = std::string("Fonts\\") + file;
    WriteTextFile(dir.file("Fonts/fonts.xml"),
                  "<Font image=\"" + name + "\" charlist=\"" + charlist + "\"/>");
    gFontManager.LoadFonts("Fonts\\fonts.xml");
    // Set before SelectTextFont, because the flag decides which kind of font that call selects.
    // TearDown resets it.
    gSpriteManager.menuTextFlag = 1;
    SelectTextFont(name.c_str());
}

TEST_F(MenuDraw, ButtonLabelBesideOrOnTheButtonByAlign)
{
    SelectOneGlyphFont(dir, "label.png", "x");
    // A transparent 200 x 50 button centred on (400, 300): edges at 300 and 500.
    WriteSolidPng(dir.file("Graphics/ml_clear.png"), 200, 50, 0x00000000);
    struct Case {
        const char *align;
        // The side labels stand a full button width of 200 from the centre. A left-aligned one
        // starts at 600 and a right-aligned one ends at 200, which puts the middle of the 2-pixel
        // glyph near 601 and 199.
        int x; // where the one-glyph label lands
    } cases[] = {{"centre", 400}, {"left", 601}, {"right", 199}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.align);
        auto menu = LoadMenu(dir, Screen(std::string("<Button name=\"b\" stretch=\"no\" text=\"x\""
                                                     " xc=\"0.5\" yc=\"0.5\" outImg=\"Graphics\\ml_clear.png\""
                                                     " align=\"") +
                                         c.align + "\"/>"));
        Frame(*menu);
        // All three places are examined for each alignment, so a label that appears twice or in
        // the wrong place is caught too. The address comparison is true just for the row being
        // drawn.
        for (const Case &at : cases) {
            bool lit = false;
            for (int x = at.x - 2; x <= at.x + 2; ++x)
                lit = lit || At(x, 300) != 0xFF000000u;
            EXPECT_EQ(lit, &at == &c) << "at x " << at.x;
        }
    }
}

TEST_F(MenuDraw, EditBoxCaretBlinksEveryHalfSecond)
{
    // The caret is drawn as the underscore glyph, so a font holding that one character is enough,
    // and the empty box shows nothing else.
    SelectOneGlyphFont(dir, "caret.png", "_");
    auto menu = LoadMenu(dir, Screen("<Edit name=\"e\" align=\"left\" stretch=\"no\" xc=\"0.5\""
                                     " yc=\"0.5\" size=\"0.1\" maxlen=\"10\"/>"));
    // Counts lit pixels in a small window around the left edge of the box at (400, 300), where the
    // caret of an empty left-aligned box stands.
    auto lit = [&] {
        int n = 0;
        for (int y = 290; y < 310; ++y)
            for (int x = 395; x < 410; ++x)
                n += At(x, y) != 0xFF000000u;
        return n;
    };
    struct Case {
        // The caret shows in the first half of each second, so both sides of the change at 500 and
        // the return at 1000 are tested.
        uint32_t ms;
        bool shown;
    } cases[] = {{0, true}, {499, true}, {500, false}, {999, false}, {1000, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ms);
        // The source refers to the loop's row, so it must not be called after the loop; the next
        // one is installed below before anything is drawn.
        fw::SetClockSource([&] { return c.ms; });
        Frame(*menu);
        EXPECT_EQ(lit() > 0, c.shown);
    }
    // Time 0 is a moment when the caret of an enabled box shows, so its absence comes from the box
    // being disabled.
    menu->edits[0].enabled = 0;
    fw::SetClockSource([] { return 0u; });
    Frame(*menu);
    EXPECT_EQ(lit(), 0);
}

} // namespace

namespace {

TEST(MenuSounds, OverSoundOncePerEntryAndClickSoundOnEveryClick)
{
    ScratchDir dir;
    fw::MakeFolders(dir.file("Sound").c_str());
    // A second of sound each, so no play ends while the test counts them.
    WriteWav(dir.file("Sound/over.wav"), fw::MIX_RATE, 1, SquareWave(fw::MIX_RATE, 1000));
    WriteWav(dir.file("Sound/click.wav"), fw::MIX_RATE, 1, SquareWave(fw::MIX_RATE, 1000));
    // The manager is given a pointer to this local device and must let go of it before the test
    // ends.
    fw::AudioDevice device;
    gOggManager.SetAudioDevice(&device);
    gOggManager.Init();
    auto menu = LoadMenu(dir, Screen("<Button name=\"b\" xc=\"0.5\" yc=\"0.5\" width=\"0.25\""
                                     " height=\"0.25\" action=\"procB\"/>",
                                     "overSound=\"Sound\\over.wav\" clickSound=\"Sound\\click.wav\""));
    auto plays = [&] { return device.GetMixer().ActiveVoices(); };
    struct Step {
        fw::MSG msg;
        // As no sound ends during the test, this equals the plays started so far. Entering the
        // button gives 1, moving inside it adds none, the click makes 2, leaving is silent, coming
        // back makes 3, and the last click hits nothing.
        int plays; // plays in progress after the message
    } steps[] = {
        {fw::MakeMouseMove(10, 10), 0},    {fw::MakeMouseMove(400, 300), 1},
        {fw::MakeMouseMove(410, 310), 1},  {fw::MakeMouseDown(410, 310), 2},
        {fw::MakeMouseMove(10, 10), 2},    {fw::MakeMouseMove(400, 300), 3},
        {fw::MakeMouseDown(10, 10), 3},
    };
    for (size_t i = 0; i < sizeof steps / sizeof steps[0]; ++i) {
        menu->HandleInput(steps[i].msg);
        EXPECT_EQ(plays(), steps[i].plays) << "step " << i;
    }
    // Three plays, but two sounds: each file is held once and played again from there. They are
    // listed in the order of first use, the hover sound before the click.
    ASSERT_EQ(gOggManager.GetSoundCount(), 2u);
    EXPECT_STREQ(gOggManager.GetSoundPath(0), "Sound\\over.wav");
    EXPECT_STREQ(gOggManager.GetSoundPath(1), "Sound\\click.wav");

    // A sound that cannot be loaded plays nothing; the click is handled all the same.
    CopyText(menu->clickSound, sizeof menu->clickSound, "Sound\\missing.wav");
    EXPECT_STREQ(menu->HandleInput(fw::MakeMouseDown(400, 300)), "procB");
    EXPECT_EQ(plays(), 3);

    // Free the sounds while the device still exists, then take the device away from the global
    // manager.
    gOggManager.FreeMusicManager();
    gOggManager.SetAudioDevice(nullptr);
}

} // namespace
