// Shared set-up for tests of a location in play: shape classes with generated
// scene images and icons, a scene built object by object, the in-game menu's
// anchors, an injected clock that drives the effects, and the sound events asked
// for (read from the log, as no sound.ini is loaded).
#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "GameCoreTestUtil.h"
#include "engine/EffectManager.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Settings.h"
#include "game/ApplicationMode.h"
#include "platform/Input.h"

// Scene images are SCENE_SIZE pixels square; object k of a scene lies with its
// centre on pixel column 50 * (k + 1), row 300, so that clicks land on exact fractions.
constexpr int SCENE_SIZE = 16;
constexpr int ICON_SIZE = 8;
inline int ObjectColumn(int k) { return 50 * (k + 1); }

class LocationTest : public GameCoreTest {
protected:
    void SetUp() override
    {
        GameCoreTest::SetUp();
        fw::SetClockSource([this] { return ms; });
        fw::ClearKeyStates();
        gEffectManager.Clear();
        gApplicationMode = GAME;
        gGameCore.falseClickCount = 0;
        gGameCore.hintsLeft = HINTS_PER_LEVEL;
        gGameCore.editorEnabled = 0;
        gGameCore.currentLocation = 0;
        gGameCore.locationCount = 1;
        gLastHintTime = 0.0f;
        gGameCore.menus[MENU_INGAME] = CMenu();
        AddAnchor("txtFindListTopPos", 0.9f, 0.25f);
        AddAnchor("txtTaskText", 0.9f, 0.2f);
        AddAnchor("txtHintNum", 0.95f, 0.85f);
        AddAnchor("txtTimeNum", 0.9f, 0.7f);
        AddAnchor("txtHiddenCluesRemaining", 0.9f, 0.8f);
        WriteLog("start", LOG_NEW_FILE);
    }
    void TearDown() override
    {
        gEffectManager.Clear();
        fw::ClearKeyStates();
        gGameCore.menus[MENU_INGAME] = CMenu();
        GameCoreTest::TearDown();
    }

    CLocationView &Loc() { return gGameCore.locations[0]; }

    // A text element of the in-game menu, as a layout anchor.
    static void AddAnchor(const char *name, float x, float y)
    {
        CMenu &menu = gGameCore.menus[MENU_INGAME];
        MenuText &t = menu.texts[menu.textCount++];
        CopyText(t.name, sizeof t.name, name);
        t.xc = x;
        t.yc = y;
    }

    // Appends a class whose scene image is a square of opaque colour and whose
    // icon is a smaller one of the same colour; returns its index.
    static int AddClass(const char *name, const char *text, uint32_t colour)
    {
        int i = gGameCore.shapeClassCount++;
        ShapeClass &c = gGameCore.shapeClasses[i];
        CopyText(c.name, sizeof c.name, name);
        CopyText(c.text, sizeof c.text, text);
        std::string image = std::string("Shapes\\") + name + ".png";
        std::string icon = std::string("Icons\\") + name + ".png";
        CopyText(c.image, sizeof c.image, image.c_str());
        CopyText(c.icon, sizeof c.icon, icon.c_str());
        Solid(image.c_str(), SCENE_SIZE, SCENE_SIZE, colour);
        Solid(icon.c_str(), ICON_SIZE, ICON_SIZE, colour);
        return i;
    }

    // Puts a w x h image of one ARGB colour into the texture table.
    static fw::MemoryImage *Solid(const char *name, int w, int h, uint32_t argb)
    {
        std::unique_ptr<fw::MemoryImage> image = fw::MemoryImage::Create(w, h);
        for (int i = 0; i < w * h; ++i)
            image->GetBits()[i] = argb;
        image->BitsChanged();
        gSpriteManager.LoadImageEnd(name, std::move(image));
        return gSpriteManager.GetTexture(name);
    }

    // Appends an object of class cls in the next place of the scene; returns its index.
    int Place(int cls, int active = 1, int inPlay = 1)
    {
        CLocationView &l = Loc();
        int k = l.objectCount++;
        ObjectItem &o = l.objects[k];
        o = ObjectItem();
        o.class_index = cls;
        o.xc = (float)ObjectColumn(k) / 800.0f;
        o.yc = 0.5f;
        o.width = OBJECT_WIDTH;
        o.height = OBJECT_HEIGHT;
        o.active = active;
        o.inPlay = inPlay;
        o.notFound = 1;
        return k;
    }

    // Finishes the scene as loading does: counts, images and the list of items to find.
    void Finish(const char *taskType = "")
    {
        CLocationView &l = Loc();
        CopyText(l.taskType, sizeof l.taskType, taskType);
        l.activeCount = 0;
        l.itemsToFind = 0;
        for (int k = 0; k < l.objectCount; ++k) {
            l.activeCount += l.objects[k].active;
            l.itemsToFind += l.objects[k].active && l.objects[k].inPlay;
        }
        l.RefreshTextures();
        l.FillToFindSection();
    }

    // A left click at logical pixel (x, y), through the location's input.
    void ClickAt(int x, int y = 300)
    {
        fw::SetKeyDown(fw::VK_LBUTTON, true);
        Loc().HandleInput(fw::MakeMouseDown(x, y));
        fw::SetKeyDown(fw::VK_LBUTTON, false);
    }
    void ClickObject(int k) { ClickAt(ObjectColumn(k)); }

    // Advances the clock by milliseconds in frames of 50 ms, updating the effects.
    void Run(uint32_t total)
    {
        for (uint32_t t = 0; t < total; t += 50) {
            ms += 50;
            gEffectManager.Update();
        }
    }

    // Effects of a type in the table.
    static int CountEffects(int type)
    {
        int n = 0;
        for (int i = 0; i < gEffectManager.GetCount(); ++i)
            n += gEffectManager.GetRecord(i)->type == type;
        return n;
    }

    // The first effect of a type; null when there is none.
    static const EffectRecord *FirstEffect(int type)
    {
        for (int i = 0; i < gEffectManager.GetCount(); ++i)
            if (gEffectManager.GetRecord(i)->type == type)
                return gEffectManager.GetRecord(i);
        return nullptr;
    }

    // How often a sound event has been asked for since the log was started.
    int Sounds(const std::string &event) const
    {
        std::string log = Log();
        std::string needle = "couldn't find sound event - " + event + "<";
        int n = 0;
        for (size_t at = log.find(needle); at != std::string::npos; at = log.find(needle, at + 1))
            ++n;
        return n;
    }

    uint32_t ms = 100000;
};
