// Headless runs of the real game: a double click whose first press changes the
// screen does not act on the new one with its second press.
#include "GameAppTestUtil.h"

namespace {

class DoubleClick : public GameAppPlayTest {
protected:
    // Both presses of a double click on the centre of a button of a screen.
    void DoubleClickButton(MenuScreen screen, const char *action)
    {
        const MenuButton *b = ButtonOf(screen, action);
        ASSERT_NE(b, nullptr) << action;
        DoubleClickAt((int)(b->xc * 800), (int)(b->yc * 600));
    }
    // A pixel of the current scene where no object lies.
    static void BareSpot(int &x, int &y)
    {
        CLocationView &l = gGameCore.locations[gGameCore.currentLocation];
        float mx = l.mouseX, my = l.mouseY;
        bool bare = false;
        for (y = 10; y < 600 && !bare; y += 7) {
            for (x = 10; x < 640 && !bare; x += 7) {
                l.mouseX = (float)x / 800.0f;
                l.mouseY = (float)y / 600.0f;
                bare = true;
                for (int k = 0; k < l.objectCount && bare; ++k)
                    bare = !(l.objects[k].notFound == 1 && l.MouseOverShapePixelTest(l.objects[k]));
            }
        }
        x -= 7;
        y -= 7;
        l.mouseX = mx;
        l.mouseY = my;
        ASSERT_TRUE(bare);
    }
    void DoubleClickAt(int x, int y)
    {
        Run(3, [&](int f) {
            if (f != 1)
                return;
            fw::PushMouseMove(x, y);
            fw::PushMouseButton(x, y, fw::MOUSE_LEFT, true, 1);
            fw::PushMouseButton(x, y, fw::MOUSE_LEFT, false, 1);
            fw::PushMouseButton(x, y, fw::MOUSE_LEFT, true, 2);
            fw::PushMouseButton(x, y, fw::MOUSE_LEFT, false, 2);
        });
    }
};

TEST_F(DoubleClick, TheSecondPressStaysOnTheScreenOfTheFirst)
{
    ReachMap();
    EnterFirstLocation();
    // Within one screen both presses count: two misses on the bare scene.
    int x = 0, y = 0;
    BareSpot(x, y);
    DoubleClickAt(x, y);
    EXPECT_EQ(gGameCore.falseClickCount, 2);
    gGameCore.falseClickCount = 0;

    // "Resume" back into play: the second press is no click on the scene.
    SetApplicationMode(GAME_PAUSE);
    DoubleClickButton(MENU_PAUSE, "procResume");
    EXPECT_EQ(gApplicationMode, GAME);
    EXPECT_EQ(gGameCore.falseClickCount, 0);

    // "Close" of the second help page, over the main menu's "Quit".
    SetApplicationMode(INSTRUCTIONS_2);
    DoubleClickButton(MENU_INSTRUCTIONS2, "procClose");
    EXPECT_EQ(gApplicationMode, MENU);
    EXPECT_FALSE(app->IsShutdownRequested());
}

} // namespace
