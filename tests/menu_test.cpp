#include "engine/Menu.h"

#include "TestUtil.h"
#include "engine/Settings.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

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
