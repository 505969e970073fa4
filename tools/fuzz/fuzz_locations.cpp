// Levels\locations.xml against the sample shape classes: a location named by
// the input's first line loaded with the item count of its second, drawn,
// played, and written back by the location editor.
#include "GameFuzzUtil.h"

#include "engine/EffectManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::ScratchDir();
    fuzz::Surface();
    fuzz::SetUpText();
    uint32_t &now = fuzz::Clock();
    static bool once = [] {
        fuzz::CopyLevelsFile("objects.xml");
        return true;
    }();
    (void)once;
    fuzz::FreshLog();
    fuzz::SeedDraws(2);
    fuzz::ClearGameCore();
    gEffectManager.Clear();
    gGameCore.ParseShapeClasses(SHAPE_CLASS_FILE);
    fuzz::RegisterClassImages();

    std::string all((const char *)data, size);
    size_t line1 = all.find('\n');
    size_t line2 = line1 == std::string::npos ? line1 : all.find('\n', line1 + 1);
    if (line2 == std::string::npos)
        return 0;
    std::string name = all.substr(0, line1);
    int count = ParseInt(all.substr(line1 + 1, line2 - line1 - 1).c_str());
    fuzz::WriteFile("Levels/locations.xml", all.substr(line2 + 1));

    gApplicationMode = GAME;
    gGameCore.locationCount = 1;
    gGameCore.currentLocation = 0;
    CLocationView &l = gGameCore.locations[0];
    l.Load(name.c_str(), count);
    l.Draw();
    for (int k = 0; k < 6; ++k) {
        l.mouseX = 0.05f + 0.15f * (float)k;
        l.mouseY = 0.3f + 0.1f * (float)k;
        l.OnClick();
    }
    l.ShowHint();
    now += 3000;
    gEffectManager.Update();
    l.Draw();
    l.FindAll();
    l.IsComplete();
    // The editor: a placed object, a nudge, and the file written back and read again.
    gGameCore.editorEnabled = 1;
    gGameCore.EditorReset();
    gGameCore.EditorHandleInput(fw::MakeMouseMove(100, 100));
    gGameCore.EditorHandleInput(fw::MakeKeyDown(fw::VK_SPACE));
    gGameCore.EditorHandleInput(fw::MakeKeyDown(fw::VK_TAB));
    gGameCore.EditorHandleInput(fw::MakeKeyDown(fw::VK_F2));
    l.Draw();
    gGameCore.editorEnabled = 0;
    l.Load(name.c_str(), count);
    gEffectManager.Clear();
    gApplicationMode = MENU;
    return 0;
}
