// Headless runs of the real application on a copy of the sample content: the
// game started in a scratch folder, frames on a fixed clock, clicks queued as
// the window system would deliver them, and the way from a new player to play.
#pragma once
#include <cstdlib>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "TestUtil.h"
#include "game/ApplicationMode.h"
#include "game/GameApp.h"
#include "game/GameCore.h"
#include "platform/Clock.h"
#include "platform/EventQueue.h"
#include "platform/Image.h"

class GameAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string cmd = "cp -r '" QUORVEL_DATA_DIR "/.' '" + dir.path() + "/'";
        ASSERT_EQ(system(cmd.c_str()), 0);
        setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    }
    void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }

    // Constructs and initialises the game in the scratch folder.
    GameApp *Start(std::vector<std::string> args = {})
    {
        app = std::make_unique<GameApp>();
        gGameApp = app.get();
        std::vector<char *> argv{const_cast<char *>("quorvel")};
        for (std::string &a : args)
            argv.push_back(a.data());
        app->SetCommandLine((int)argv.size(), argv.data());
        app->mChangeToProgramDir = false;
        EXPECT_TRUE(app->Init());
        return app.get();
    }
    // Runs frames on the fixed clock, waiting first for the loading work.
    void Run(int frames, std::function<void(int)> before = nullptr)
    {
        fw::RunScript script;
        script.frames = frames;
        script.fixedClock = true;
        script.beforeFrame = [&](int frame) {
            // The whole loading work, sounds included, however slow the machine is
            // (a minute at most); the first frame then sees it finished.
            for (int i = 0; frame == 0 && waitForLoading && !app->IsLoadingReturned() && i < 60000; ++i)
                fw::SleepMs(1);
            if (before)
                before(frame);
        };
        app->RunScripted(script);
    }
    std::string Log() { return ReadTextFile(dir.file("applog.htm")); }

    ScratchDir dir;
    std::unique_ptr<GameApp> app;
    bool waitForLoading = true;
};

// Writes the frame as a PNG into $QUORVEL_FRAME_DIR when it is set, for a look.
inline void KeepFrame(GameApp &app, const char *name)
{
    const char *dir = getenv("QUORVEL_FRAME_DIR");
    if (!dir)
        return;
    std::unique_ptr<fw::MemoryImage> frame = app.ReadFrame();
    if (frame)
        fw::WritePngFile(*frame, (std::string(dir) + "/" + name + ".png").c_str());
}

// Clicks the centre of a point given in screen fractions.
inline void ClickAt(float xc, float yc)
{
    int x = (int)(xc * 800), y = (int)(yc * 600);
    fw::PushMouseMove(x, y);
    fw::PushMouseButton(x, y, fw::MOUSE_LEFT, true, 1);
    fw::PushMouseButton(x, y, fw::MOUSE_LEFT, false, 1);
}

// The first button of a screen that carries action; null when there is none.
inline const MenuButton *ButtonOf(MenuScreen screen, const char *action)
{
    const CMenu &menu = gGameCore.menus[screen];
    for (int i = 0; i < menu.buttonCount; ++i)
        if (strcmp(menu.buttons[i].action, action) == 0)
            return &menu.buttons[i];
    return nullptr;
}

class GameAppPlayTest : public GameAppTest {
protected:
    // A new player starts a new game and reaches the map of level 1.
    void ReachMap()
    {
        fw::RemoveFile("players.ini");
        Start();
        Run(540);
        Run(30, [](int f) {
            if (f == 2)
                fw::PushText("Ann");
            if (f == 4)
                fw::PushKey(fw::VK_RETURN, true);
        });
        Run(20, [](int f) {
            if (f == 2)
                ClickAt(0.5f, 0.495f);
        });
        Run(1200);
        ASSERT_EQ(gApplicationMode, LOCATION_MAP);
    }
    // Clicks the button of location number (from 1) on the map page and waits for play.
    void EnterLocation(int number)
    {
        std::string action = "procLocation" + std::to_string(number);
        const MenuButton *button = ButtonOf(MENU_MAP, action.c_str());
        ASSERT_NE(button, nullptr) << action;
        float bx = button->xc, by = button->yc;
        Run(120, [&](int f) {
            if (f == 2)
                ClickAt(bx, by);
        });
        ASSERT_EQ(gApplicationMode, GAME);
    }
    void EnterFirstLocation() { EnterLocation(1); }
    // What the log gained while the application was destroyed.
    std::string LogOfExit()
    {
        size_t before = Log().size();
        app.reset();
        return Log().substr(before);
    }
};
