// A menu screen file (Menu\*.xml): loaded, drawn with both text systems and
// given mouse, key and character input.
#include "FuzzUtil.h"

#include "engine/Menu.h"
#include "platform/Input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::ScratchDir();
    fuzz::Surface();
    fuzz::SetUpText();
    static bool images = [] {
        fuzz::RegisterImage("a.png", 16, 16, 0xFF808080);
        fuzz::RegisterImage("b.png", 1, 1, 0x80FFFFFF);
        fuzz::RegisterImage("c.png", 640, 8, 0xFF00FF00);
        return true;
    }();
    (void)images;
    fuzz::FreshLog();
    fw::RemoveFile("config.ini");
    fuzz::WriteFile("Menu/m.xml", data, size);

    static CMenu menu;
    menu = CMenu();
    menu.Load("Menu\\m.xml");
    // A second load over the first, as the story screen is loaded level after level.
    menu.Load("Menu\\m.xml");
    for (int flag : {0, 1}) {
        gSpriteManager.menuTextFlag = flag;
        menu.Draw();
    }
    const fw::MSG input[] = {
        fw::MakeMouseMove(400, 300), fw::MakeMouseDown(400, 300), fw::MakeMouseMove(1, 1),
        fw::MakeMouseDown(1, 1),     fw::MakeChar('a'),           fw::MakeChar('\xE9'),
        fw::MakeKeyDown(fw::VK_BACK), fw::MakeMouseMove(799, 599), fw::MakeMouseDown(200, 500),
    };
    for (const fw::MSG &m : input)
        menu.HandleInput(m);
    menu.Draw();
    gSpriteManager.menuTextFlag = 0;
    menu.GetRadioSelection("g");
    menu.RemoveButton("b");
    menu.SetButtonChecked("b", 1);
    return 0;
}
