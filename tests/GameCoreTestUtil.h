// Shared set-up for tests of the game core: a scratch current directory with a
// Levels folder, a cleared gGameCore, a fixed log clock and a repeatable generator.
#pragma once
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "TestUtil.h"
#include "engine/SpriteManager.h"
#include "game/GameCore.h"
#include "platform/Clock.h"
#include "platform/Image.h"

class GameCoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fw::MakeFolders(dir.file("Levels").c_str());
        fw::SetTimeOfDaySource([] { return fw::TimeOfDay{10, 20, 30}; });
        SeedGenerator(12345);
        ClearGameCore();
    }
    void TearDown() override
    {
        fw::SetTimeOfDaySource(nullptr);
        fw::SetRandSource(nullptr);
        fw::SetClockSource(nullptr);
        gSpriteManager.DeleteAllTextures();
        ClearGameCore();
    }

    static void ClearGameCore()
    {
        memset(gGameCore.shapeClasses, 0, sizeof gGameCore.shapeClasses);
        gGameCore.shapeClassCount = 0;
        gGameCore.levelTime = 0.0f;
        gGameCore.timeRemaining = 0.0f;
        gGameCore.currentLevel = 0;
        gGameCore.locationCount = 0;
        gGameCore.storyFile[0] = 0;
        gGameCore.levelMusic[0] = 0;
        gGameCore.levelTimer = CLevelTimer();
        for (CLocationView &l : gGameCore.locations)
            l = CLocationView();
    }

    // A linear congruential generator in place of the program's one, so a
    // seed gives the same draws on every machine.
    static void SeedGenerator(unsigned seed)
    {
        auto state = std::make_shared<unsigned>(seed);
        fw::SetRandSource([state] {
            *state = *state * 1103515245u + 12345u;
            return (int)((*state >> 16) & 0x7fff);
        });
    }

    // Puts an opaque w x h image into the texture table under name.
    static void RegisterImage(const char *name, int w = 8, int h = 8)
    {
        std::unique_ptr<fw::MemoryImage> image = fw::MemoryImage::Create(w, h);
        for (int i = 0; i < w * h; ++i)
            image->GetBits()[i] = 0xff336699u;
        gSpriteManager.LoadImageEnd(name, std::move(image));
    }

    void WriteLevelsFile(const std::string &name, const std::string &text)
    {
        WriteTextFile(dir.file("Levels/" + name), text);
    }

    // Replaces Levels/name with text, or removes it for a null text.
    void ReplaceLevelsFile(const std::string &name, const char *text)
    {
        fw::RemoveFile(dir.file("Levels/" + name).c_str());
        if (text)
            WriteLevelsFile(name, text);
    }

    void ClearLog() { fw::RemoveFile(dir.file("applog.htm").c_str()); }

    std::string Log() const { return ReadTextFile(dir.file("applog.htm")); }

    // Log entries as written: the time stamp, the message, "<BR>".
    static std::string Entry(const std::string &message)
    {
        bool red = message.find("WARNING") != std::string::npos ||
                   message.find("FAIL") != std::string::npos;
        if (red)
            return "<B><FONT COLOR=#FF0000>10:20:30 : " + message + "</FONT></B><BR>";
        return "10:20:30 : " + message + "<BR>";
    }

    ScratchDir dir;
};
