/*
 * Runs fw::AppBase through scripted frames and checks what reaches a widget, the command line hook
 * and the finished picture. TestApp puts a RecordingWidget into the widget manager, either from
 * the loading thread or when the test asks for it. RunScripted then runs a set number of frames on
 * a fixed clock, and its beforeFrame hook is where a test waits for loading or queues input. Once
 * the run has returned, the tests compare the recorded calls and counters, or read pixels back
 * with ReadFrame.
 */
#include "platform/AppBase.h"

#include "TestUtil.h"
#include "platform/Clock.h"
#include "platform/EventQueue.h"
#include "platform/Graphics.h"
#include "platform/Input.h"

#include <atomic>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A widget that writes down every call it receives.
class RecordingWidget : public fw::Widget {
public:
    std::vector<std::string> calls;
    int frameUpdates = 0;

    void OnTick() override { fw::Widget::OnTick(); }
    void OnFrameUpdate(float) override { ++frameUpdates; }
    void OnMouseMove(int x, int y) override { Log("move", x, y); }
    void OnMouseDrag(int x, int y) override { Log("drag", x, y); }
    void OnMouseDown(int x, int y, int clicks) override
    {
        // The last number is 1 while the left button counts as held during the call, which shows
        // whether a release still in the queue has already changed the state.
        Log("down", x, y, clicks, fw::IsLeftButtonDown() ? 1 : 0);
    }
    void OnMouseWheel(int n) override { Log("wheel", n); }
    // The cast fixes the sign on platforms where plain char is unsigned: byte 0xE9 is written as
    // -23 on all of them.
    void OnCharTyped(char c) override { Log("char", (signed char)c); }
    void OnKeyDown(int vk) override { Log("key", vk); }
    void OnFocusLost() override { Log("focuslost"); }
    void OnFocusGained() override { Log("focusgained"); }

private:
    template <typename... T> void Log(const char *what, T... v)
    {
        std::string s = what;
        ((s += " " + std::to_string(v)), ...);
        calls.push_back(s);
    }
};

class TestApp : public fw::AppBase {
public:
    RecordingWidget widget;
    int loadingFinished = 0;
    std::atomic<bool> loaded{false};
    bool addInLoading = true;
    std::vector<std::string> params;

    TestApp()
    {
        mChangeToProgramDir = false;
        mFrameUpdateEnabled = true;
        mTitle = "test";
    }
    void LoadResources() override
    {
        // The loading thread adds and focuses the widget, as the game's loading work does.
        if (addInLoading)
            AddWidget();
        // Set last, so a thread that sees it true also sees the widget added and focused.
        loaded.store(true);
    }
    void AddWidget()
    {
        widget.Resize(0, 0, 800, 600);
        GetWidgetManager()->AddWidget(&widget);
        GetWidgetManager()->SetFocus(&widget);
    }
    void OnLoadingFinished() override { ++loadingFinished; }
    void OnCommandLineParam(const std::string &name, const std::string &value) override
    {
        params.push_back(name + "|" + value);
    }
};

TEST(AppBaseThreaded, HeadlessRunDeliversStepsFramesAndLoading)
{
    TestApp app;
    // Writable arrays, since argv holds pointers to plain char. The program name in a0 is not
    // reported, quotes are dropped, and a5 comes out as name -v with value ab.
    char a0[] = "quorvel", a1[] = "-objects=Graphics\\Shapes\\", a2[] = "plain", a3[] = "\"-q\"=\"a b\"",
         a4[] = "-objects==x", a5[] = "-v=a=b=";
    char *argv[] = {a0, a1, a2, a3, a4, a5};
    app.SetCommandLine(6, argv);
    ASSERT_TRUE(app.Init());
    // An '=' is part of neither the name nor the value.
    EXPECT_EQ(app.params, (std::vector<std::string>{"-objects|Graphics\\Shapes\\", "plain|", "-q|a b",
                                                    "-objects|x", "-v|ab"}));

    fw::RunScript script;
    script.frames = 60;
    script.fixedClock = true;
    // The wait gives up after 2000 sleeps of 1 ms, so a loading thread that hangs cannot hold the
    // first frame forever.
    script.beforeFrame = [&](int frame) {
        // Let the loading thread finish first, so the counts below are exact.
        for (int i = 0; frame == 0 && !app.loaded.load() && i < 2000; ++i)
            fw::SleepMs(1);
    };
    app.RunScripted(script);
    EXPECT_EQ(app.loadingFinished, 1);
    ASSERT_EQ(app.GetRefreshRate(), 60);
    // One second at 60 frames a second: 60 frame updates and 100 steps of 10 ms
    // (99 when the last frame's clock lands just short of the full second).
    EXPECT_EQ(app.widget.frameUpdates, 60);
    EXPECT_GE(app.widget.GetUpdateCount(), 99);
    EXPECT_LE(app.widget.GetUpdateCount(), 100);
}

TEST(AppBase, EventsBecomeWidgetCalls)
{
    TestApp app;
    app.addInLoading = false;
    ASSERT_TRUE(app.Init());
    app.AddWidget();
    fw::RunScript script;
    script.frames = 6;
    script.fixedClock = true;
    script.beforeFrame = [](int frame) {
        if (frame != 3)
            return;
        fw::PushMouseMove(10, 20);
        // A quick click: the release is queued before the press is handled.
        fw::PushMouseButton(30, 40, fw::MOUSE_LEFT, true, 1);
        fw::PushMouseButton(30, 40, fw::MOUSE_LEFT, false, 1);
        fw::PushMouseButton(31, 41, fw::MOUSE_RIGHT, true, 1);
        fw::PushMouseButton(31, 41, fw::MOUSE_RIGHT, false, 1);
        fw::PushMouseButton(32, 42, fw::MOUSE_LEFT, true, 2);
        fw::PushMouseMove(50, 60, fw::MOUSE_LEFT);
        fw::PushMouseButton(32, 42, fw::MOUSE_LEFT, false, 2);
        fw::PushMouseButton(33, 43, fw::MOUSE_MIDDLE, true, 1);
        fw::PushMouseButton(900, -5, fw::MOUSE_MIDDLE, false, 1);
        fw::PushMouseWheel(-2);
        // UTF-8 for three characters: the letter a arrives as 97, U+00E9 as the single byte 0xE9,
        // and the euro sign, U+20AC, which does not fit in one byte, yields no call.
        fw::PushText("a\xc3\xa9\xe2\x82\xac");
        fw::PushKey(fw::VK_F8, true);
        fw::PushKey(fw::VK_F8, false);
        fw::PushKey(fw::VK_BACK, true);
        fw::PushFocus(false);
        fw::PushFocus(true);
    };
    app.RunScripted(script);
    // Releases leave no entry. The click value is 1 or 2 for the left button, -1 for the right and
    // 3 for the middle, and a move with the left button held becomes a drag. Backspace yields a
    // char call as well as a key call, though no text was queued for it.
    EXPECT_EQ(app.widget.calls, (std::vector<std::string>{
                                    "move 10 20", "down 30 40 1 1", "down 31 41 -1 0", "down 32 42 2 1",
                                    "drag 50 60", "down 33 43 3 0", "wheel -2", "char 97",
                                    "char -23", "key 119", "key 8", "char 8", "focuslost",
                                    "focusgained"}));
}

} // namespace

namespace {

// Draws one red square each frame.
class SquareWidget : public fw::Widget {
public:
    std::unique_ptr<fw::MemoryImage> image = fw::MemoryImage::Create(10, 10);
    SquareWidget()
    {
        for (int i = 0; i < 100; ++i)
            image->GetBits()[i] = 0xFFFF0000u;
    }
    void OnTick() override
    {
        fw::Widget::OnTick();
        // Asks for a redraw at every tick, so the picture is drawn anew after a switch.
        MarkDirty();
    }
    void OnDraw(fw::Graphics &g) override { g.DrawImage(image.get(), 100, 100); }
};

TEST(AppBase, SwitchingAccelerationKeepsDrawingTheSameImages)
{
    TestApp app;
    app.addInLoading = false;
    ASSERT_TRUE(app.Init());
    SquareWidget square;
    square.Resize(0, 0, 800, 600);
    app.GetWidgetManager()->AddWidget(&square);
    fw::RunScript script;
    script.frames = 3;
    script.fixedClock = true;
    // The switch comes after the check, so the second round draws accelerated and the third does
    // not.
    for (bool on : {true, false, true}) {
        app.RunScripted(script);
        std::unique_ptr<fw::MemoryImage> frame = app.ReadFrame();
        ASSERT_TRUE(frame);
        // The image covers 100 to 109 on both axes: 105 lies inside it, 95 on the black
        // background.
        EXPECT_EQ(frame->GetPixel(105, 105), 0xFFFF0000u);
        EXPECT_EQ(frame->GetPixel(95, 95), 0xFF000000u);
        app.Set3DAccelerated(on);
        EXPECT_EQ(app.Is3DAccelerated(), on);
    }
    // square was declared after app and is destroyed first, so the manager must let go of it here.
    app.GetWidgetManager()->RemoveWidget(&square);
}

} // namespace
