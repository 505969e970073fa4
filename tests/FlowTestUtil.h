// Set-up shared by the tests of the game flow, the map and the saved game: two
// small levels, a player "Ann" in players.ini, map screens with a location
// template and page buttons, and a clock the test moves.
#pragma once
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "GameCoreTestUtil.h"
#include "engine/EffectManager.h"
#include "engine/PlayerManager.h"
#include "engine/Settings.h"
#include "game/ApplicationMode.h"
#include "game/SaveGame.h"
#include "platform/Input.h"

class FlowTest : public GameCoreTest {
protected:
    void SetUp() override
    {
        GameCoreTest::SetUp();
        fw::SetClockSource([this] { return now; });
        gEffectManager.Clear();
        gApplicationMode = MENU;
        gPreviousApplicationMode = MENU;
        gInputLocked = 0;
        gDebugMode = 0;
        fw::ClearKeyStates();
        gGameCore.fadeLevel = 1.0f;
        gGameCore.editorEnabled = 0;
        gGameCore.totalTime = 0;
        gGameCore.lastOpenedLevel = 0;
        gGameCore.currentLocation = 0;
        memset(&gGameCore.save_data, 0, sizeof gGameCore.save_data);

        // Classes c0..c3 and three heart cards, each with a scene image.
        std::string classes = "<ObjectClassList>";
        for (const char *c : {"c0", "c1", "c2", "c3", "heartas", "heart2", "heart3"}) {
            std::string n = c;
            classes += "<ShapeClass name=\"" + n + "\" text=\"t" + n + "\" image=\"img\\" + n +
                       ".png\" icon=\"ico\\" + n + ".png\"/>";
            RegisterImage(("img\\" + n + ".png").c_str());
        }
        WriteLevelsFile("objects.xml", classes + "</ObjectClassList>");
        gGameCore.ParseShapeClasses(SHAPE_CLASS_FILE);

        WriteLevelsFile("locations.xml",
                        "<LocationList>"
                        "<LocationDesc name=\"hall\">" + Objects({"c0", "c1", "c2", "c3"}) +
                            "</LocationDesc>"
                        "<LocationDesc name=\"attic\">" + Objects({"c0", "c1", "c2"}) +
                            "</LocationDesc>"
                        "<LocationDesc name=\"cards\" taskType=\"findcardinlay\">" +
                            Objects({"heartas", "heart2", "heart3"}) + "</LocationDesc>"
                        "</LocationList>");
        // Level 1: two of hall's four items and all of attic; level 2: the cards.
        WriteLevelsFile("level_1.xml",
                        "<Level levelTime=\"120\">"
                        "<Location name=\"hall\" objectClassCount=\"2\" iconXC=\"0.25\" iconYC=\"0.5\"/>"
                        "<Location name=\"attic\" objectClassCount=\"3\" iconXC=\"0.75\" iconYC=\"0.5\"/>"
                        "</Level>");
        WriteLevelsFile("level_2.xml",
                        "<Level levelTime=\"90\">"
                        "<Location name=\"cards\" objectClassCount=\"3\" iconXC=\"0.5\" iconYC=\"0.25\"/>"
                        "</Level>");
        gGameCore.levelCount = gGameCore.CountLevels();

        WriteTextFile(dir.file("map.xml"),
                      "<Screen><Button name=\"btnLocTemplate\" xc=\"0.1\" yc=\"0.1\" width=\"0.1\""
                      " height=\"0.1\" stretch=\"yes\" text=\"go\"/>"
                      "<Button name=\"btnMenu\" xc=\"0.9\" yc=\"0.95\" width=\"0.1\" height=\"0.05\""
                      " action=\"procMenu\"/>"
                      "<Text name=\"txtHeader\" text=\"\"/></Screen>");
        WriteTextFile(dir.file("pages.xml"),
                      "<Screen><Button name=\"btnPrevious\" xc=\"0.05\" yc=\"0.95\" width=\"0.1\""
                      " height=\"0.05\" action=\"procPrevious\"/>"
                      "<Button name=\"btnNext\" xc=\"0.3\" yc=\"0.95\" width=\"0.1\" height=\"0.05\""
                      " action=\"procNext\"/></Screen>");
        gGameCore.menus[MENU_MAP] = CMenu();
        gGameCore.menus[MENU_MAP].Load("map.xml");
        gGameCore.menus[MENU_MAP_PAGEBUTTONS] = CMenu();
        gGameCore.menus[MENU_MAP_PAGEBUTTONS].Load("pages.xml");

        static const unsigned char kEmpty[PLAYER_DATA_SIZE] = {};
        gPlayerManager = CPlayerManager();
        gPlayerManager.Init(nullptr, kEmpty, PLAYER_DATA_SIZE);
        ASSERT_EQ(gPlayerManager.AddPlayer("Ann"), 1);
        ASSERT_EQ(gPlayerManager.ConfirmChanges(), 1);
        ClearLog();
    }
    void TearDown() override
    {
        gEffectManager.Clear();
        fw::ClearKeyStates();
        gDebugMode = 0;
        GameCoreTest::TearDown();
    }

    static std::string Objects(std::vector<const char *> classes)
    {
        std::string xml;
        float x = 0.1f;
        for (const char *c : classes) {
            xml += std::string("<ObjectItem class=\"") + c + "\" xc=\"" + std::to_string(x) +
                   "\" yc=\"0.5\"/>";
            x += 0.1f;
        }
        return xml;
    }

    // Runs frames of ms milliseconds of effect updates until total ms have passed.
    void Frames(uint32_t total, uint32_t ms = 10)
    {
        for (uint32_t t = 0; t < total; t += ms) {
            now += ms;
            gEffectManager.Update();
        }
    }

    // Lets a transition run out and its delayed steps leave the effect table.
    void SettleEffects() { Frames(2100, 50); }

    // Finds object j of location k (as a click would, without effects).
    static void Find(int k, int j) { gGameCore.locations[k].objects[j].notFound = 0; }

    // Finds every item of location k.
    static void FindAll(int k)
    {
        CLocationView &l = gGameCore.locations[k];
        for (int j = 0; j < l.objectCount; ++j) {
            if (l.objects[j].active && l.objects[j].inPlay)
                l.objects[j].notFound = 0;
        }
    }

    // The stored Data of the current player, decoded; false when it does not load.
    static bool StoredBlock(SaveData &out)
    {
        std::vector<unsigned char> bytes(PLAYER_DATA_SIZE);
        if (!gPlayerManager.LoadPlayerData(bytes.data(), PLAYER_DATA_SIZE))
            return false;
        DecodeSaveData(bytes.data(), out);
        return true;
    }

    // Stores block as the current player's Data and marks the game saved.
    static void StoreBlock(const SaveData &block)
    {
        std::vector<unsigned char> bytes(PLAYER_DATA_SIZE);
        EncodeSaveData(block, bytes.data());
        ASSERT_EQ(gPlayerManager.SavePlayerData(bytes.data(), PLAYER_DATA_SIZE), 1);
        ASSERT_EQ(gPlayerManager.SetGameSaved(1), 1);
    }

    uint32_t now = 100000;
};
