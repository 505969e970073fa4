#include "engine/Menu.h"

#include "TestUtil.h"
#include "engine/FontManager.h"
#include "engine/Settings.h"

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

std::string Screen(const std::string &body, const std::string &attributes = "")
{
    return "<?xml version=\"1.0\"?>\n<Screen " + attributes + ">\n" + body + "</Screen>\n";
}

// A menu is large and the game keeps its screens in static storage: so do tests.
std::unique_ptr<CMenu> LoadMenu(ScratchDir &dir, const std::string &xml, int *result = nullptr)
{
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
            EXPECT_EQ(warned, extra >= 0);
            EXPECT_EQ((*menu).*k.count, extra >= 0 ? k.limit : k.limit - 1);
            for (int32_t CMenu::*count : {&CMenu::buttonCount, &CMenu::sliderCount,
                                          &CMenu::editCount, &CMenu::imageCount, &CMenu::textCount}) {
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
    EXPECT_STREQ(menu->overSound, "");
    EXPECT_STREQ(menu->buttonFont, "Fonts\\b.png");
    EXPECT_EQ(menu->tint, -1);
    EXPECT_FLOAT_EQ(menu->alpha, 1.0f);

    const MenuButton &b = menu->buttons[0];
    EXPECT_STREQ(b.radioGroup, "g");
    EXPECT_STREQ(b.overImgChecked, "vc.png");
    EXPECT_STREQ(b.action, "procGo");
    EXPECT_FLOAT_EQ(b.yc, 0.25f);
    EXPECT_EQ(b.visible, 1);
    EXPECT_EQ(b.translateText, 1);
    EXPECT_EQ(b.checked, 0);

    // Texts keep their own document order around the button.
    EXPECT_STREQ(menu->texts[0].name, "t1");
    EXPECT_STREQ(menu->texts[1].font, "Fonts\\f.png");
    EXPECT_FLOAT_EQ(menu->GetTextSize("t2"), 0.05f);
    EXPECT_FLOAT_EQ(menu->GetTextX("t1"), 0.1f);
    EXPECT_FLOAT_EQ(menu->GetTextX("nothing"), 0.0f);

    EXPECT_FLOAT_EQ(menu->sliders[0].value, 0.75f);
    EXPECT_EQ(menu->sliders[0].visible, 1);
    EXPECT_FLOAT_EQ(menu->sliders[0].barWidth, 0.0f);
    EXPECT_STREQ(menu->GetEditText("ed"), "Bob");
    EXPECT_EQ(menu->GetEditText("none"), nullptr);
    EXPECT_EQ(menu->edits[0].enabled, 1);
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
    auto menu = std::make_unique<CMenu>();
    ASSERT_EQ(menu->Load("Menu\\a.xml"), 1);
    ASSERT_EQ(menu->Load(std::string("Menu\\b.xml")), 1);
    EXPECT_STREQ(menu->bgImage, "first.jpg");
    EXPECT_FLOAT_EQ(menu->width, 1.0f);
    EXPECT_STREQ(menu->overSound, "");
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
    EXPECT_TRUE(menu->IsButtonChecked("btnOn"));
    EXPECT_FALSE(menu->IsButtonChecked("btnOff"));
    EXPECT_FALSE(menu->IsButtonChecked("btnEmpty"));
    EXPECT_FALSE(menu->IsButtonChecked("btnPlain")); // not a check button: never restored
    EXPECT_FLOAT_EQ(menu->GetSliderValue("Quiet"), 0.25f);
    EXPECT_FLOAT_EQ(menu->GetSliderValue("Loud"), 0.75f);
    EXPECT_FLOAT_EQ(menu->GetSliderValue("None"), 0.0f);
}

MenuButton Template(const char *name, const char *group = "")
{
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
    EXPECT_EQ(menu->GetRadioSelection("g"), 1);
    EXPECT_EQ(menu->GetRadioSelection("none"), -1);

    // A group member cannot be unchecked: the rule checks it again, and that is stored.
    menu->SetButtonChecked("r2", 0);
    EXPECT_TRUE(menu->IsButtonChecked("r2"));
    EXPECT_EQ(Option("r2"), "1");
    menu->SetButtonChecked("r0", 1);
    EXPECT_EQ(menu->GetRadioSelection("g"), 0);
    EXPECT_EQ(Option("r2"), "1"); // the unchecked mate is not written

    // Indexes outside the buttons in use change nothing.
    for (int index : {-1, 3, MAX_MENU_BUTTONS, 1000})
        menu->UpdateRadioGroup(index);
    EXPECT_EQ(menu->GetRadioSelection("g"), 0);
}

TEST(MenuButtons, FamiliesRemovedByPrefixAndAddedUpToTheLimit)
{
    auto menu = std::make_unique<CMenu>();
    for (const char *name : {"btnPlayerN3", "btnOk", "btnPlayerN0", "btnPlayerN1"})
        menu->AddButton(Template(name));
    int removed = 0;
    while (menu->RemoveButton("btnPlayerN"))
        ++removed;
    EXPECT_EQ(removed, 3);
    ASSERT_EQ(menu->buttonCount, 1);
    EXPECT_STREQ(menu->buttons[0].name, "btnOk");
    EXPECT_EQ(menu->RemoveButton("btnPlayerN"), 0);

    MenuButton t;
    EXPECT_EQ(menu->GetButton("missing", t), 0);
    ASSERT_EQ(menu->GetButton("btnOk", t), 1);
    CopyText(t.action, sizeof t.action, "procOk");
    EXPECT_EQ(menu->SetButton("btnOk", t), 1);
    EXPECT_STREQ(menu->buttons[0].action, "procOk");

    while (menu->buttonCount < MAX_MENU_BUTTONS)
        ASSERT_EQ(menu->AddButton(t), 1);
    EXPECT_EQ(menu->AddButton(t), 0);
    EXPECT_EQ(menu->buttonCount, MAX_MENU_BUTTONS);

    // A record without terminators from a caller is still held terminated.
    MenuButton raw;
    memset(&raw, 'x', sizeof raw);
    menu->RemoveButton("btnOk");
    ASSERT_EQ(menu->AddButton(raw), 1);
    EXPECT_EQ(strlen(menu->buttons[MAX_MENU_BUTTONS - 1].action), MENU_NAME_SIZE - 1);
}

TEST(MenuButtons, TextsVisibilityAndEditContentsByName)
{
    ScratchDir dir;
    auto menu = LoadMenu(dir, Screen("<Text name=\"t\"/><Text name=\"t\"/><Text name=\"u\" text=\"k\"/>"
                                     "<Button name=\"b\"/><Button name=\"b\"/>"
                                     "<Edit name=\"e\"/>"));
    menu->SetText("t", std::string(300, 'a').c_str());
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
    WriteTextFile(dir.file("Fonts/fonts.xml"),
                  "<Font image=\"Fonts\\menutest.png\" charlist=\"abcdefghijklmnopqrstuvwxyz!\"/>");
    gFontManager.LoadFonts("Fonts\\fonts.xml");
    gFontManager.SelectFont("Fonts\\menutest.png");
}

// The sizes a draw stores for a 200 by 75 pixel bar centred at (400, 450): x 300..500, y 412..487.
void DrawnSlider(CMenu &m)
{
    m.sliders[0].barWidth = 0.25f;
    m.sliders[0].barHeight = 0.125f;
}

struct Step {
    fw::MSG msg;
    bool leftDown; // the left button as of this message
    const char *want;
};

fw::MSG Type(char c) { return fw::MakeChar(c); }

TEST(MenuInput, Cases)
{
    using Check = std::function<void(const CMenu &)>;
    using Setup = std::function<void(CMenu &)>;
    struct Case {
        const char *name;
        Setup setup;
        std::vector<Step> steps;
        Check check;
    };
    const Setup none = [](CMenu &) {};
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
             EXPECT_FALSE(m.IsButtonOver("btnA"));
             EXPECT_EQ(Option("btnA"), "");
         }},
        {"check toggle writes 1 then 0",
         none,
         {{fw::MakeMouseDown(600, 150), false, "procChk"}},
         [](const CMenu &m) {
             EXPECT_TRUE(m.IsButtonChecked("chk"));
             EXPECT_EQ(Option("chk"), "1");
         }},
        {"check toggle back",
         none,
         {{fw::MakeMouseDown(600, 150), false, "procChk"},
          {fw::MakeMouseDown(600, 150), false, "procChk"}},
         [](const CMenu &m) {
             EXPECT_FALSE(m.IsButtonChecked("chk"));
             EXPECT_EQ(Option("chk"), "0");
         }},
        {"radio: plain member checks in memory only",
         none,
         {{fw::MakeMouseDown(200, 300), false, "procR1"}},
         [](const CMenu &m) {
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
             EXPECT_TRUE(m.IsButtonChecked("r2"));
             EXPECT_FALSE(m.IsButtonChecked("r1"));
             EXPECT_EQ(Option("r2"), "0");
             EXPECT_EQ(Option("r1"), "");
         }},
        {"slider: move with the button up only hovers",
         DrawnSlider,
         {{fw::MakeMouseMove(400, 450), false, ""}},
         [](const CMenu &m) {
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
             EXPECT_EQ(m.sliders[0].hover, 0);
             EXPECT_FLOAT_EQ(m.GetSliderValue("MusicVolume"), 0.5f);
             EXPECT_EQ(Option("MusicVolume"), "0.500000");
         }},
        {"slider: a click sets the value whatever the button state",
         DrawnSlider,
         {{fw::MakeMouseDown(350, 450), false, "procVol"}},
         [](const CMenu &m) {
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
             EXPECT_STREQ(m.GetEditText("e1"), "x ");
             EXPECT_STREQ(m.GetEditText("e2"), "x ");
         }},
        {"edit: disabled box takes nothing",
         [](CMenu &m) { m.edits[0].enabled = 0; },
         {{Type('!'), false, ""}, {Type('y'), false, ""}},
         [](const CMenu &m) {
             EXPECT_STREQ(m.GetEditText("e1"), "");
             EXPECT_STREQ(m.GetEditText("e2"), "!y");
         }},
        {"edit: Backspace skips an empty first box; other keys do nothing",
         [](CMenu &m) { m.SetEditText("e2", "ab"); },
         {{fw::MakeKeyDown(fw::VK_DELETE), false, ""},
          {fw::MakeKeyDown(fw::VK_BACK), false, ""}},
         [](const CMenu &m) {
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
        SelectTestFont(dir);
        auto menu = LoadMenu(dir, kInputMenu);
        c.setup(*menu);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            fw::SetKeyDown(fw::VK_LBUTTON, c.steps[i].leftDown);
            EXPECT_STREQ(menu->HandleInput(c.steps[i].msg), c.steps[i].want) << "step " << i;
        }
        fw::ClearKeyStates();
        c.check(*menu);
    }
}

TEST(MenuInput, EmptyMenuTakesNothing)
{
    auto menu = std::make_unique<CMenu>();
    for (const fw::MSG &m : {fw::MakeMouseMove(1, 1), fw::MakeMouseDown(400, 300), Type('a'),
                             fw::MakeKeyDown(fw::VK_BACK), fw::MakeMouseWheel(1)})
        EXPECT_STREQ(menu->HandleInput(m), "");
}

} // namespace
