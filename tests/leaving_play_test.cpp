// Headless runs of the real game around leaving a location in the middle of
// play: for the map, and by the window losing the focus.
#include "GameAppTestUtil.h"
#include "engine/EffectManager.h"
#include "engine/SpriteManager.h"

namespace {

class LeavingPlay : public GameAppPlayTest {
protected:
    static CLocationView &Current() { return gGameCore.locations[gGameCore.currentLocation]; }

    // Clicks an item still to find where it lies on top; returns its index, -1 for none.
    int FindAnItem()
    {
        CLocationView &l = Current();
        for (int k = 0; k < l.objectCount; ++k) {
            const ObjectItem &o = l.objects[k];
            if (!o.active || !o.inPlay || !o.notFound || !l.IsAmongShownIcons(o) || !o.sceneImage)
                continue;
            int w = 0, h = 0;
            gSpriteManager.GetImageSize(o.sceneImage, w, h);
            for (int py = 0; py < h; py += 2) {
                for (int px = 0; px < w; px += 2) {
                    int x = (int)(o.xc * 800) - w / 2 + px, y = (int)(o.yc * 600) - h / 2 + py;
                    if (x < 0 || x >= 640 || y < 0 || y >= 600 || !TopmostAt(l, x, y, k))
                        continue;
                    Run(3, [&](int f) {
                        if (f == 1) {
                            fw::PushMouseMove(x, y);
                            fw::PushMouseButton(x, y, fw::MOUSE_LEFT, true, 1);
                            fw::PushMouseButton(x, y, fw::MOUSE_LEFT, false, 1);
                        }
                    });
                    return l.objects[k].notFound == 0 ? k : -1;
                }
            }
        }
        return -1;
    }

    // True when a click at pixel (x, y) would hit object k.
    static bool TopmostAt(CLocationView &l, int x, int y, int k)
    {
        float mx = l.mouseX, my = l.mouseY;
        l.mouseX = (float)x / 800.0f;
        l.mouseY = (float)y / 600.0f;
        int hit = -1;
        for (int j = l.objectCount - 1; j >= 0 && hit < 0; --j)
            if (l.objects[j].notFound == 1 && l.MouseOverShapePixelTest(l.objects[j]))
                hit = j;
        l.mouseX = mx;
        l.mouseY = my;
        return hit == k;
    }

    void ClickButton(MenuScreen screen, const char *action)
    {
        const MenuButton *b = ButtonOf(screen, action);
        ASSERT_NE(b, nullptr) << action;
        float x = b->xc, y = b->yc;
        Run(3, [&](int f) {
            if (f == 1)
                ClickAt(x, y);
        });
    }
};

// A find and a hint, then the map at once: the map, and the location entered
// next, show nothing of them, and the found item has left its list.
TEST_F(LeavingPlay, TheMapShowsNothingOfTheLocationLeft)
{
    ReachMap();
    EnterLocation(1);
    int found = FindAnItem();
    ASSERT_GE(found, 0);
    ClickButton(MENU_INGAME, "procHint");
    ClickButton(MENU_INGAME, "procMap");
    Run(70);
    ASSERT_EQ(gApplicationMode, LOCATION_MAP);
    for (int i = 0; i < gEffectManager.GetCount(); ++i)
        EXPECT_TRUE(IsModeChangeEffect(*gEffectManager.GetRecord(i)))
            << "effect " << i << " of type " << gEffectManager.GetRecord(i)->type;
    const CLocationView &left = gGameCore.locations[0];
    int entry = -1;
    for (int i = 0; i < left.toFindCount; ++i)
        if (left.toFind[i].class_index == left.objects[found].class_index)
            entry = i;
    ASSERT_GE(entry, 0);
    EXPECT_EQ(left.toFind[entry].notFound, 0) << "the found item stays in the list";
}

// The window loses the focus in play and the run ends from the pause screen:
// the next run continues the game with the find.
TEST_F(LeavingPlay, AFocusLossKeepsWhatWasFound)
{
    ReachMap();
    EnterLocation(1);
    int found = FindAnItem();
    ASSERT_GE(found, 0);
    Run(5, [](int f) {
        if (f == 1)
            fw::PushFocus(false);
    });
    ASSERT_EQ(gApplicationMode, GAME_PAUSE);
    app.reset();

    Start();
    Run(540);
    ASSERT_EQ(gApplicationMode, MENU);
    ClickButton(MENU_MAIN, "procClassicGame");
    Run(150);
    EXPECT_EQ(gApplicationMode, LOCATION_MAP) << "a new game began";
    EXPECT_EQ(gGameCore.locations[0].objects[found].notFound, 0);
}

} // namespace
