// The sample content of data/, walked as the game reads it: every file that a
// menu, level, location, shape class, font, sound event, ambient entry or clip
// names must exist with its exact letter case and load, every text key must
// have an English text, and every location must be one a player can finish.
#include "ContentUtil.h"
#include "GameCoreTestUtil.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Clip.h"
#include "engine/FontManager.h"
#include "engine/Menu.h"
#include "engine/OggManager.h"
#include "engine/PlayerManager.h"
#include "engine/Settings.h"
#include "game/ApplicationMode.h"
#include "game/GameCore.h"
#include "game/XmlFile.h"
#include "platform/Files.h"
#include "platform/Image.h"
#include "platform/Ini.h"
#include "platform/Mixer.h"
#include "platform/OggDecoder.h"
#include "platform/SoundManager.h"

namespace {

// The sound events the game plays by name.
const char *const kGameEvents[] = {
    "enter_location", "exit_location",     "false_click",    "find_item", "hint",
    "level_complete", "location_complete", "level_failed",   "low_time",  "time_penalty",
};

// Text keys the code asks for by name: the title, the frame rate, the score
// table, the map, the card and penalty messages, the player-screen hints.
const char *const kCodeKeys[] = {
    "quorvel",       "FPS",
    "#",             "Name",
    "Score",         "hours",
    "minutes",       "Complete",
    "Wrong card",    "Time penalty!",
    "You can't create more than 6 players",
    "You can't delete all players",
    "The name you entered is already being used",
};

// Text keys of the location editor: its banner, help lines and save message.
const char *const kEditorKeys[] = {
    "Location Editor",
    "Insert active - LButton, Insert passive - Space",
    "Remove - RButton, Select object - Wheel",
    "Change location - PgUp,PgDn, Save - F2",
    "Switch shape shift - TAB",
    "Saved!",
};

// Fonts the game selects by name.
const char *const kGameFonts[] = {
    "Fonts\\fontingame.png", "Fonts\\fontingamesmall.png", "Fonts\\fonttime.png",
    "Fonts\\fontdairy.png",  "Fonts\\fontblack.png",
};

// The grid font's image, named by the screen shown while loading.
const char kGridFont[] = "Fonts\\fontgrid.png";

// Images the game names itself.
const char *const kGameImages[] = {
    "Graphics\\back_menu.jpg",      "Graphics\\map.jpg",
    "Graphics\\loading_empty.png",  "Graphics\\loading_full.png",
    "Graphics\\loc_count_text.png", "Graphics\\loc_count_icon.png",
    "Graphics\\loc_count_one.png",  "Graphics\\loc_count_card.png",
    "Graphics\\loc_count_pair.png", "Graphics\\loc_star.png",
    "Graphics\\particle-spark.jpg", "Graphics\\particle-rays.png",
    "kemblo\\logo_na.png",          "kemblo\\logo_a.png",
};

// The folders the loading work loads every image of.
const char *const kImageFolders[] = {"kemblo\\", "Graphics\\", "Graphics\\Shapes\\"};

// The task kinds a location may set.
const char *const kTaskKinds[] = {"", "findbyicon", "findonetype", "findcardinlay", "findapair"};

// Pixel column from which a click lies in the right-hand panel.
constexpr int PANEL_LEFT_COLUMN = 661;
// Alpha above which a pixel of an item takes a click.
constexpr unsigned HIT_ALPHA = 20;
// Fewest clickable pixels an item to find must show, and the share of its
// opaque pixels, so that a player can see it and hit it.
constexpr int MIN_CLICKABLE_PIXELS = 40;
// Both limits hold at once, and the larger one decides. An item of 1000 opaque pixels must show
// 150 of them, while one of 200 must show 40, since 15 percent would be just 30.
constexpr double MIN_CLICKABLE_SHARE = 0.15;
// Sample value (of 32767) below which a sound counts as silent.
constexpr int AUDIBLE_LEVEL = 300;
// Objects a scene needs to be a real search.
constexpr int MIN_SCENE_OBJECTS = 15;
// Seconds of level time a player is given at least per item to find.
constexpr float MIN_SECONDS_PER_ITEM = 15.0f;
// Locations a saved game holds per level.
constexpr int MAX_SAVED_LOCATIONS = 6;

// The search is case-sensitive and looks anywhere in the text, not just at its end. Other
// extensions do not count, so a key naming a .jpg is treated as an ordinary text key.
bool IsImageName(const char *text)
{
    return strstr(text, ".png") || strstr(text, ".tga");
}

// Fixture that gives each test its own copy of the sample content, so a test may damage files
// freely. The checks add to a Faults list instead of asserting, so one run reports everything a
// walk finds rather than stopping at the first problem.
class ContentTest : public GameCoreTest {
public:
    void SetUp() override
    {
        GameCoreTest::SetUp();
        // A fatal failure here makes the test framework skip the test body, so no walk runs on a
        // half-copied folder. TearDown still runs, and its resets accept pointers that were never
        // filled.
        ASSERT_TRUE(CopyContentInto(dir)) << "cannot copy " << QUORVEL_DATA_DIR;
        // The language must be set before any walk, because the text checks look keys up in the
        // current language. The fallback keeps those walks working without the setting;
        // WalkSettings reads the setting again itself, so a missing one is still reported.
        if (!ReadSetting("LANGUAGE", "Name", gLanguageName, sizeof gLanguageName))
            CopyText(gLanguageName, sizeof gLanguageName, "ENGLISH");
        // The sound manager is built on a reference to the mixer, so the mixer must be created
        // first and, in TearDown, released last.
        mixer = std::make_unique<fw::Mixer>();
        sounds = std::make_unique<fw::SoundManager>(*mixer);
    }
    void TearDown() override
    {
        images.clear();
        sounds.reset();
        mixer.reset();
        GameCoreTest::TearDown();
    }

    // The file exists with exactly this spelling; else a fault.
    bool CheckFile(Faults &faults, const std::string &where, const std::string &path)
    {
        // An empty result means the file is there with this spelling. Otherwise the text is the
        // fault message, such as 'Graphics\btn_out.png' is spelled 'Btn_out.png' on disk, which
        // catches names that load just where letter case is ignored.
        std::string problem = ExactFileProblem(path);
        if (problem.empty())
            return true;
        faults.Add(where, problem);
        return false;
    }

    // The image exists as spelled and decodes; null (and a fault) otherwise.
    const fw::MemoryImage *CheckImage(Faults &faults, const std::string &where,
                                      const std::string &path)
    {
        if (!CheckFile(faults, where, path))
            return nullptr;
        // Each path is decoded once, and a failed decode is kept as null. A broken image named in
        // five places is therefore decoded once but reported five times, each time with its own
        // place. The returned pointer belongs to the cache and is valid until images is cleared.
        auto it = images.find(path);
        if (it == images.end())
            it = images.emplace(path, fw::LoadImageFile(path.c_str())).first;
        if (!it->second)
            faults.Add(where, "image '" + path + "' does not decode");
        return it->second.get();
    }

    // The sound exists as spelled and decodes as the sound layer loads it (the
    // path without its three-letter extension).
    void CheckSound(Faults &faults, const std::string &where, const std::string &path)
    {
        if (!CheckFile(faults, where, path))
            return;
        // The shortest path that passes has five characters, such as a.ogg. The dot must be the
        // fourth character from the end, because the code below cuts off exactly four characters
        // to get the name the sound layer takes.
        if (path.size() <= 4 || path[path.size() - 4] != '.') {
            faults.Add(where, "sound '" + path + "' has no three-letter extension");
            return;
        }
        // An over-long path is reported, but the check goes on, so the same call can also report
        // that the sound does not decode. A length equal to the record size already counts as too
        // long, which leaves a place for the closing zero.
        if (path.size() >= SOUND_NAME_SIZE)
            faults.Add(where, "sound path '" + path + "' is longer than a sound record holds");
        std::string name = path.substr(0, path.size() - 4);
        // Slot 0 is used again for every sound, so this check keeps nothing loaded on purpose. A
        // sound that loads with no frames counts as one that does not decode.
        if (!sounds->LoadSound(0, name.c_str()) || sounds->GetFrames(0) == 0) {
            faults.Add(where, "sound '" + path + "' does not decode");
            return;
        }
        std::vector<int16_t> samples;
        // The order of the conditions matters: the extension is compared first, then decoding
        // fills samples, and then their level is judged. A .wav file skips this step, so for it
        // the load above is the whole check.
        if (path.compare(path.size() - 4, 4, ".ogg") == 0 &&
            fw::DecodeOggFile(path.c_str(), samples, fw::MAX_SOUND_SECONDS) && IsSilent(samples))
            faults.Add(where, "sound '" + path + "' is silent");
    }

    // No sample reaches a level a player could hear.
    static bool IsSilent(const std::vector<int16_t> &samples)
    {
        // The limit itself still counts as silent: 300 and -300 do, 301 and -301 do not. One
        // louder sample is enough to pass. An empty list comes out as silent.
        for (int16_t v : samples)
            if (v > AUDIBLE_LEVEL || v < -AUDIBLE_LEVEL)
                return false;
        return true;
    }

    // The music file exists as spelled and decodes to the end.
    void CheckMusic(Faults &faults, const std::string &where, const std::string &path)
    {
        if (!CheckFile(faults, where, path))
            return;
        // The limit of 3600 lets through pieces of up to an hour, where CheckSound uses the
        // shorter limit of the sound layer. Reaching the end with no samples is treated like a
        // failed decode.
        std::vector<int16_t> samples;
        if (!fw::DecodeOggFile(path.c_str(), samples, 3600) || samples.empty())
            faults.Add(where, "music '" + path + "' does not decode");
        else if (IsSilent(samples))
            faults.Add(where, "music '" + path + "' is silent");
    }

    // The key has a text in the current language; a text naming an image is
    // drawn as that image instead.
    void CheckKey(Faults &faults, const std::string &where, const std::string &key)
    {
        // An element may have no text at all, so an empty key is no fault. Callers can pass
        // optional fields without testing them first.
        if (key.empty())
            return;
        if (IsImageName(key.c_str())) {
            CheckImage(faults, where, key);
            return;
        }
        // A key without a text comes back as an empty string, so its first character tells the two
        // apart. An entry that is present but empty is reported in the same way.
        if (!GetLanguageText(key.c_str())[0])
            faults.Add(where, "text key '" + key + "' has no text in [" +
                                  std::string(gLanguageName) + "] of language.ini");
    }

    // The image paths of the bitmap fonts of Fonts\fonts.xml.
    std::set<std::string> FontNames()
    {
        // The names form a set because callers just ask whether a font is listed. The result of
        // LoadFonts is not looked at here: WalkFonts is the walk that reports a font file that
        // does not load.
        std::set<std::string> names;
        CFontManager fonts;
        fonts.LoadFonts("Fonts\\fonts.xml");
        for (int i = 0; i < fonts.GetFontCount(); ++i)
            names.insert(fonts.GetFont(i)->imagePath);
        return names;
    }

    // Every file, font and text key a loaded screen names.
    void CheckMenuContents(Faults &faults, const std::string &where, const CMenu &menu,
                           const std::set<std::string> &fonts)
    {
        // An empty path means the element has no such image, which is allowed. A path that is
        // given must exist as spelled and decode.
        auto image = [&](const std::string &what, const char *path) {
            if (path[0])
                CheckImage(faults, where + " " + what, path);
        };
        // The grid font is accepted without being in the font list, since WalkGridFont checks its
        // image and tables separately. An empty font name means none was chosen and is no fault.
        auto font = [&](const std::string &what, const char *name) {
            if (name[0] && !fonts.count(name) && strcmp(name, kGridFont) != 0)
                faults.Add(where + " " + what,
                           "font '" + std::string(name) + "' is not in Fonts\\fonts.xml");
        };
        image("bgImage", menu.bgImage);
        if (menu.clickSound[0])
            CheckSound(faults, where + " clickSound", menu.clickSound);
        if (menu.overSound[0])
            CheckSound(faults, where + " overSound", menu.overSound);
        font("buttonFont", menu.buttonFont);
        font("buttonOverFont", menu.buttonOverFont);
        for (int i = 0; i < menu.buttonCount; ++i) {
            const MenuButton &b = menu.buttons[i];
            std::string what = "Button " + std::string(b.name);
            image(what + " outImg", b.outImg);
            image(what + " overImg", b.overImg);
            image(what + " outImgChecked", b.outImgChecked);
            image(what + " overImgChecked", b.overImgChecked);
            if (b.outImgChecked[0] && !b.overImgChecked[0])
                faults.Add(where + " " + what, "a check button without overImgChecked");
            // A label without translateText is not looked up in the language file, so it needs no
            // key. Menu texts have no such switch and are checked below without a condition.
            if (b.translateText)
                CheckKey(faults, where + " " + what, b.text);
        }
        for (int i = 0; i < menu.sliderCount; ++i) {
            const MenuSlider &s = menu.sliders[i];
            std::string what = "Slider " + std::string(s.name);
            image(what + " outSliderImg", s.outSliderImg);
            image(what + " overSliderImg", s.overSliderImg);
            image(what + " outThumbImg", s.outThumbImg);
            image(what + " overThumbImg", s.overThumbImg);
        }
        for (int i = 0; i < menu.imageCount; ++i)
            image("Image " + std::to_string(i + 1) + " img", menu.images[i].img);
        for (int i = 0; i < menu.textCount; ++i) {
            const MenuText &t = menu.texts[i];
            std::string what = "Text " + std::string(t.name);
            font(what, t.font);
            CheckKey(faults, where + " " + what, t.text);
        }
    }

    // The names of the location descriptions the game considers, in file order.
    std::vector<std::string> LocationDescNames()
    {
        std::vector<std::string> names;
        XmlDocument doc;
        if (!LoadXmlFile(doc, LOCATIONS_FILE))
            return names;
        const tinyxml2::XMLElement *list = doc.FirstChildElement("LocationList");
        // Reading stops at MAX_LOCATIONS, so a level that uses a later description is reported by
        // WalkLevels as using an unknown one. A description without a name still takes a place, as
        // an empty string, and so counts toward the limit.
        for (const tinyxml2::XMLElement *d = list ? list->FirstChildElement("LocationDesc") : nullptr;
             d && (int)names.size() < MAX_LOCATIONS; d = d->NextSiblingElement("LocationDesc")) {
            const char *name = d->Attribute("name");
            names.push_back(name ? name : "");
        }
        return names;
    }

    // How many visible pixels of object k take a click: opaque enough, left of
    // the panel, on the screen and not covered by a later object of blockers.
    static void ClickablePixels(const CLocationView &loc, int k, const std::vector<bool> &blockers,
                                int &clickable, int &opaque)
    {
        clickable = opaque = 0;
        const ObjectItem &o = loc.objects[k];
        if (!o.sceneImage)
            return;
        const int w = o.sceneImage->GetWidth(), h = o.sceneImage->GetHeight();
        // The scan window is one pixel wider than the image on the near side, to absorb rounding;
        // Hits decides about each pixel. With xc 0.5 and a width of 41, x0 is 400 - 20 - 1 = 379
        // and the scan runs to 422, around an image that covers about 380 to 420.
        const int x0 = (int)std::floor(800.0f * o.xc) - w / 2 - 1;
        const int y0 = (int)std::floor(600.0f * o.yc) - h / 2 - 1;
        for (int sy = y0; sy <= y0 + h + 2; ++sy) {
            for (int sx = x0; sx <= x0 + w + 2; ++sx) {
                if (!Hits(o, sx, sy))
                    continue;
                // Opaque pixels are counted before the screen and panel tests. An item that is
                // half off the screen therefore keeps its full total, and its clickable share
                // falls to at most a half.
                ++opaque;
                if (sx < 0 || sx >= PANEL_LEFT_COLUMN || sy < 0 || sy >= 600)
                    continue;
                bool covered = false;
                // Objects are drawn in list order, so just those after k can lie over it. The ones
                // not marked in blockers are left out, because the player can find and remove them
                // first.
                for (int b = k + 1; b < loc.objectCount && !covered; ++b)
                    covered = blockers[b] && Hits(loc.objects[b], sx, sy);
                if (!covered)
                    ++clickable;
            }
        }
    }

    // Whether a click on screen pixel (sx, sy) lands on an opaque enough pixel
    // of the object, mapped as the game's hit test maps it.
    static bool Hits(const ObjectItem &o, int sx, int sy)
    {
        const fw::MemoryImage *im = o.sceneImage;
        if (!im)
            return false;
        const int w = im->GetWidth(), h = im->GetHeight();
        // The steps stay in single precision so that borderline pixels fall as they do in the
        // game. For an object at xc 0.5 with a width of 40, a click at sx 400 gives 800 * 0 + 20,
        // the middle column. The cast truncates toward zero, so a value such as -0.4 still lands
        // in column 0.
        int px = (int)(800.0f * ((float)sx / 800.0f - o.xc) + (float)(w / 2));
        int py = (int)(600.0f * ((float)sy / 600.0f - o.yc) + (float)(h / 2));
        if (px < 0 || px > w - 1 || py < 0 || py > h - 1)
            return false;
        // The top byte is the alpha value. A pixel of alpha 20 lets the click through, and 21
        // takes it.
        return (im->GetPixel(px, py) >> 24) > HIT_ALPHA;
    }

    // Checks one loaded location for everything that could stop a player from finishing it.
    // askedFor is the objectClassCount written in the level file. The call also adds to two
    // running totals of the caller: kinds, how often each task kind occurs, and toFind, the items
    // the level's time must be enough for. The shape classes must be parsed before, because
    // objects refer to them by index.
    void CheckLocation(Faults &faults, const std::string &where, const CLocationView &loc,
                       int askedFor, std::map<std::string, int> &kinds, int &toFind)
    {
        CheckImage(faults, where + " bgImage", loc.bgImage);
        // The lookup gives null both for a missing and for an undecodable image. CheckImage has
        // already reported either case, so just the size of a usable background is judged here.
        if (const fw::MemoryImage *bg = images[loc.bgImage].get())
            if (bg->GetWidth() < 800 || bg->GetHeight() < 600)
                faults.Add(where, std::string("background '") + loc.bgImage +
                                      "' is smaller than the 800 by 600 screen");
        if (const fw::MemoryImage *icon = CheckImage(faults, where + " iconName", loc.iconName)) {
            // Icon positions are fractions of the 800 by 600 screen and mark the icon's centre. An
            // icon 100 pixels wide at 0.5 covers 350 to 450. At 0.8 it would cover 590 to 690 and
            // reach into the panel, which begins at 661.
            float left = 800.0f * loc.iconXC - icon->GetWidth() / 2.0f;
            float top = 600.0f * loc.iconYC - icon->GetHeight() / 2.0f;
            if (left < 0 || top < 0 || left + icon->GetWidth() > PANEL_LEFT_COLUMN ||
                top + icon->GetHeight() > 600)
                faults.Add(where, "the map icon reaches off the map or into the panel");
        }
        CheckKey(faults, where + " taskText", loc.taskText);
        // Held as a string so that the comparisons here and further down compare characters and
        // not addresses. The empty string is a valid task kind, the plain list of names.
        const std::string task = loc.taskType;
        if (std::find(std::begin(kTaskKinds), std::end(kTaskKinds), task) == std::end(kTaskKinds))
            faults.Add(where, "taskType '" + task + "' is no task kind");
        ++kinds[task];

        if (loc.objectCount < MIN_SCENE_OBJECTS)
            faults.Add(where, "only " + std::to_string(loc.objectCount) + " objects in the scene");
        // A missing or unreadable objectClassCount arrives as 0 and is caught by the lower bound.
        // The upper bound catches a level that asks for more items than the scene has active
        // objects.
        if (askedFor < 1 || askedFor > loc.activeCount)
            faults.Add(where, "objectClassCount " + std::to_string(askedFor) + " but " +
                                  std::to_string(loc.activeCount) + " active objects");
        if (loc.itemsToFind < 1)
            faults.Add(where, "nothing to find");
        if (loc.toFindCount != loc.itemsToFind)
            faults.Add(where, "the find list cannot hold every item to find");
        toFind += loc.itemsToFind;

        // A later object that is never found hides what lies under it; when
        // the level asks for fewer items than there are, any active one may be a decoy.
        const bool allInPlay = askedFor >= loc.activeCount;
        // Inactive objects are blockers in every case, since they stay for the whole game. With
        // three active objects and three asked for, all active ones can be found and none blocks;
        // with two asked for, any of the three may stay behind, so all three count as blockers.
        std::vector<bool> blockers(loc.objectCount);
        for (int k = 0; k < loc.objectCount; ++k)
            blockers[k] = !loc.objects[k].active || !allInPlay;

        std::map<int, int> classCount;
        std::map<std::string, int> textCount;
        std::vector<std::string> cards;
        for (int k = 0; k < loc.objectCount; ++k) {
            const ObjectItem &o = loc.objects[k];
            // An object of unknown class is shown as '?', because there is no class name to print.
            // The next test reports it and leaves the object out of all counts below.
            std::string cls = o.class_index >= 0 ? gGameCore.shapeClasses[o.class_index].name : "?";
            std::string at = where + " object " + std::to_string(k + 1) + " '" + cls + "'";
            if (o.class_index < 0) {
                faults.Add(at, "its class is not in Levels\\objects.xml");
                continue;
            }
            if (!o.sceneImage) {
                faults.Add(at, "has no scene image");
                continue;
            }
            int w = o.sceneImage->GetWidth(), h = o.sceneImage->GetHeight();
            // The half width is a whole number, as in Hits, so both place the image alike. An
            // image 41 pixels wide at 0.5 starts at 400 - 20 = 380.
            float left = 800.0f * o.xc - w / 2, top = 600.0f * o.yc - h / 2;
            char pos[64];
            snprintf(pos, sizeof pos, " at (%.4f, %.4f)", o.xc, o.yc);
            if (left + w > PANEL_LEFT_COLUMN)
                faults.Add(at + pos, "reaches into the right-hand panel");
            if (left < 0 || top < 0 || top + h > 600)
                faults.Add(at + pos, "reaches off the screen");
            if (!o.active)
                continue;
            // The counts take in every active object, whether or not this load chose it to be
            // found. The choice can differ between games, so the rules below must hold for all the
            // candidates.
            ++classCount[o.class_index];
            ++textCount[gGameCore.shapeClasses[o.class_index].text];
            cards.push_back(cls);
            if (!o.iconImage && (task == TASK_FIND_BY_ICON || task == TASK_FIND_CARD_IN_LAY))
                faults.Add(at, "has no icon for the find list");
            int clickable, opaque;
            ClickablePixels(loc, k, blockers, clickable, opaque);
            // opaque is the item's whole visible area, so an item can pass the fixed limit and
            // still fail the share. An item of 1000 pixels with 100 free ones clears the 40 but
            // misses the 150.
            if (clickable < MIN_CLICKABLE_PIXELS || clickable < MIN_CLICKABLE_SHARE * opaque)
                faults.Add(at + pos, "shows only " + std::to_string(clickable) + " of its " +
                                         std::to_string(opaque) + " pixels to a click");
        }

        if (task.empty() || task == TASK_FIND_BY_ICON) {
            // A find clears every list entry of the same text, found or not.
            for (const auto &[text, n] : textCount)
                if (n > 1)
                    faults.Add(where, std::to_string(n) + " active objects share the list text '" +
                                          text + "': one find clears all their entries");
        } else if (task == TASK_FIND_ONE_TYPE) {
            // The counting is by list text and not by class. Two classes with different pictures
            // but the same text are therefore still one kind to the player.
            if (textCount.size() > 1)
                faults.Add(where, "the items to find are of " + std::to_string(textCount.size()) +
                                      " kinds, not of one");
        } else if (task == TASK_FIND_CARD_IN_LAY) {
            // Multisets also notice repeats. Fourteen active objects with one card twice would
            // equal the thirteen names as plain sets, but not here.
            std::multiset<std::string> have(cards.begin(), cards.end());
            std::multiset<std::string> want(std::begin(gHeartCardNames), std::end(gHeartCardNames));
            if (have != want)
                faults.Add(where, "the active objects are not the thirteen heart cards, each once");
            // Having the thirteen cards in the scene is not enough: with twelve asked for, the
            // game would leave one out and the order of the cards would have a hole.
            if (!allInPlay)
                faults.Add(where, "asks for fewer than all its cards, so a card may be left out");
        } else if (task == TASK_FIND_A_PAIR) {
            // This looks at all active objects, so an odd class is found whichever items were
            // chosen. The count after it looks at this load's choice, which must also take items
            // in twos: four coins in the scene with three in play would pass here and fail there.
            for (const auto &[cls, n] : classCount)
                if (n % 2)
                    faults.Add(where, std::to_string(n) + " active objects of class '" +
                                          gGameCore.shapeClasses[cls].name + "': one has no partner");
            std::map<int, int> inPlay;
            for (int k = 0; k < loc.objectCount; ++k)
                if (loc.objects[k].active && loc.objects[k].inPlay)
                    ++inPlay[loc.objects[k].class_index];
            for (const auto &[cls, n] : inPlay)
                if (n % 2)
                    faults.Add(where, "the choice of items left an odd number of '" +
                                          std::string(gGameCore.shapeClasses[cls].name) + "' in play");
        }
    }
    // The walks of the content, one per kind of file; each adds what it finds wrong.
    void WalkMenuScreens(Faults &faults);
    void WalkMenuElements(Faults &faults);
    void WalkFonts(Faults &faults);
    void WalkGridFont(Faults &faults);
    void WalkTextKeys(Faults &faults);
    void WalkSettings(Faults &faults);
    void WalkImageFolders(Faults &faults);
    void WalkShapeClasses(Faults &faults);
    void WalkSoundEvents(Faults &faults);
    void WalkAmbientSounds(Faults &faults);
    void WalkIntroClip(Faults &faults);
    void WalkLevels(Faults &faults);
    void WalkTextWidths(Faults &faults);
    void WalkGlyphSpacing(Faults &faults);
    void WalkMapDoneLabel(Faults &faults);
    void WalkScreensOverOthers(Faults &faults);

    // Decoded images by path, shared by all checks of a test, with null for a file that did not
    // decode. The paths are relative, so the cache must be cleared when a test moves on to another
    // copy of the content.
    std::map<std::string, std::unique_ptr<fw::MemoryImage>> images;
    std::unique_ptr<fw::Mixer> mixer;
    std::unique_ptr<fw::SoundManager> sounds;
};

// --- Menus ---

void ContentTest::WalkMenuScreens(Faults &faults)
{
    // Collected once for all screens, since each call of FontNames loads the font file again.
    std::set<std::string> fonts = FontNames();
    for (int screen = 0; screen < MENU_COUNT; ++screen) {
        std::string path = std::string("Menu\\") + MenuScreenFile(screen);
        if (!CheckFile(faults, "menu screens", path))
            continue;
        auto menu = std::make_unique<CMenu>();
        if (!menu->Load(path)) {
            faults.Add(path, "does not load as a menu screen");
            continue;
        }
        // Sliders and edit boxes are not part of the sum, so a screen made of those alone is
        // reported as well. A file that parses but has no Screen element ends up here with all
        // counts at 0.
        if (menu->buttonCount + menu->textCount + menu->imageCount == 0)
            faults.Add(path, "holds no Screen with elements");
        // A table filled to its limit has dropped whatever followed.
        const struct {
            int count, limit;
            const char *kind;
        } tables[] = {{menu->buttonCount, MAX_MENU_BUTTONS, "buttons"},
                      {menu->textCount, MAX_MENU_TEXTS, "texts"},
                      {menu->imageCount, MAX_MENU_IMAGES, "images"},
                      {menu->sliderCount, MAX_MENU_SLIDERS, "sliders"},
                      {menu->editCount, MAX_MENU_EDITS, "edit boxes"}};
        // This screen needs free places in its button table beyond the ones in the file, one for
        // each possible player. The general test below would accept a table with just one free
        // place.
        if (screen == MENU_SELECT_PLAYER && menu->buttonCount + MAX_PLAYERS > MAX_MENU_BUTTONS)
            faults.Add(path, "no room for the buttons of six players");
        for (const auto &t : tables)
            if (t.count >= t.limit)
                faults.Add(path, "holds " + std::to_string(t.limit) + " " + t.kind +
                                     " or more: the table is full");
        CheckMenuContents(faults, path, *menu, fonts);
    }
}

void ContentTest::WalkMenuElements(Faults &faults)
{
    // The order of these values is tied to the kinds array further down, which is indexed by them
    // to word the fault. A new kind needs its word at the same position there.
    enum Kind { BUTTON, TEXT, SLIDER, EDIT, ACTION };
    struct Need {
        MenuScreen screen;
        Kind kind;
        const char *name;
    } needs[] = {
        {MENU_MAIN, BUTTON, "btnChangePlayer"},
        {MENU_MAIN, BUTTON, "btnLogo"},
        {MENU_INGAME, TEXT, "txtHintNum"},
        {MENU_INGAME, TEXT, "txtTaskText"},
        {MENU_INGAME, TEXT, "txtFindListTopPos"},
        {MENU_INGAME, TEXT, "txtHiddenCluesRemaining"},
        {MENU_INGAME, TEXT, "txtTimeNum"},
        {MENU_MAP, BUTTON, "btnLocTemplate"},
        {MENU_MAP, TEXT, "txtHeader"},
        {MENU_MAP, TEXT, "txtTimeNum"},
        {MENU_MAP, TEXT, "txtHiddenCluesRemaining"},
        {MENU_MAP_PAGEBUTTONS, BUTTON, "btnPrevious"},
        {MENU_MAP_PAGEBUTTONS, BUTTON, "btnNext"},
        {MENU_OPTIONS, BUTTON, "btnFullScreen"},
        {MENU_OPTIONS, BUTTON, "btn3DHardware"},
        {MENU_OPTIONS, SLIDER, "MusicVolume"},
        {MENU_OPTIONS, SLIDER, "SfxVolume"},
        {MENU_SELECT_PLAYER, BUTTON, "btnPlayerTemplate"},
        {MENU_SELECT_PLAYER, BUTTON, "btnCreate"},
        {MENU_SELECT_PLAYER, BUTTON, "btnDelete"},
        {MENU_SELECT_PLAYER, TEXT, "txtHint"},
        {MENU_SELECT_PLAYER, TEXT, "txtPlayerBtnInterval"},
        {MENU_EDIT_PLAYER, BUTTON, "btnCancel"},
        {MENU_EDIT_PLAYER, EDIT, "editPlayer"},
        {MENU_INTRO, TEXT, "txtLoadingBar"},
        {MENU_MAIN, ACTION, "procChangePlayer"},
        {MENU_MAIN, ACTION, "procClassicGame"},
        {MENU_MAIN, ACTION, "procOptions"},
        {MENU_MAIN, ACTION, "procInstructions"},
        {MENU_MAIN, ACTION, "procHighScores"},
        {MENU_MAIN, ACTION, "procExit"},
        {MENU_MAIN, ACTION, "procLogo"},
        {MENU_SELECT_PLAYER, ACTION, "procOk"},
        {MENU_SELECT_PLAYER, ACTION, "procCancel"},
        {MENU_SELECT_PLAYER, ACTION, "procCreate"},
        {MENU_SELECT_PLAYER, ACTION, "procDelete"},
        {MENU_EDIT_PLAYER, ACTION, "procOk"},
        {MENU_EDIT_PLAYER, ACTION, "procCancel"},
        {MENU_INSTRUCTIONS, ACTION, "procNext"},
        {MENU_INSTRUCTIONS, ACTION, "procClose"},
        {MENU_INSTRUCTIONS2, ACTION, "procPrevious"},
        {MENU_INSTRUCTIONS2, ACTION, "procNext"},
        {MENU_INSTRUCTIONS2, ACTION, "procClose"},
        {MENU_INSTRUCTIONS3, ACTION, "procPrevious"},
        {MENU_INSTRUCTIONS3, ACTION, "procClose"},
        {MENU_PAUSE, ACTION, "procOptions"},
        {MENU_PAUSE, ACTION, "procResume"},
        {MENU_PAUSE, ACTION, "procEnd"},
        {MENU_HIGHSCORES, ACTION, "procClear"},
        {MENU_HIGHSCORES, ACTION, "procClose"},
        {MENU_CLEAR_CONFIRMATION, ACTION, "procYes"},
        {MENU_CLEAR_CONFIRMATION, ACTION, "procNo"},
        {MENU_OPTIONS, ACTION, "procSoundMode"},
        {MENU_OPTIONS, ACTION, "procMusicMode"},
        {MENU_OPTIONS, ACTION, "procFullScreenMode"},
        {MENU_OPTIONS, ACTION, "proc3DHardware"},
        {MENU_OPTIONS, ACTION, "procCredits"},
        {MENU_OPTIONS, ACTION, "procClose"},
        {MENU_CREDITS, ACTION, "procOk"},
        {MENU_LOCATION_COMPLETE, ACTION, "procOk"},
        {MENU_LEVEL_COMPLETE, ACTION, "procOk"},
        {MENU_GAME_COMPLETE, ACTION, "procMenu"},
        {MENU_GAME_OVER, ACTION, "procContinue"},
        {MENU_MOVIE1, ACTION, "procSkip"},
        {MENU_INGAME, ACTION, "procMenu"},
        {MENU_INGAME, ACTION, "procHint"},
        {MENU_INGAME, ACTION, "procMap"},
        {MENU_MAP, ACTION, "procMenu"},
        {MENU_MAP_PAGEBUTTONS, ACTION, "procPrevious"},
        {MENU_MAP_PAGEBUTTONS, ACTION, "procNext"},
    };
    // Screens are added in numeric order, including those that fail to load, so that
    // menus[n.screen] is the right one. Skipping a failed screen would shift all later ones.
    // WalkMenuScreens is where a failed load is reported.
    std::vector<std::unique_ptr<CMenu>> menus;
    for (int screen = 0; screen < MENU_COUNT; ++screen) {
        menus.push_back(std::make_unique<CMenu>());
        menus.back()->Load(std::string("Menu\\") + MenuScreenFile(screen));
    }
    const char *const kinds[] = {"Button", "Text", "Slider", "Edit", "element with the action"};
    for (const Need &n : needs) {
        const CMenu &m = *menus[n.screen];
        bool found = false;
        // A name must match an element of its own kind, but an action may sit on a button or on a
        // slider, so both loops accept ACTION. Once found is set, the conditions end the remaining
        // loops at once.
        for (int i = 0; i < m.buttonCount && !found; ++i)
            found = (n.kind == BUTTON && strcmp(m.buttons[i].name, n.name) == 0) ||
                    (n.kind == ACTION && strcmp(m.buttons[i].action, n.name) == 0);
        for (int i = 0; i < m.sliderCount && !found; ++i)
            found = (n.kind == SLIDER && strcmp(m.sliders[i].name, n.name) == 0) ||
                    (n.kind == ACTION && strcmp(m.sliders[i].action, n.name) == 0);
        for (int i = 0; i < m.textCount && !found; ++i)
            found = n.kind == TEXT && strcmp(m.texts[i].name, n.name) == 0;
        for (int i = 0; i < m.editCount && !found; ++i)
            found = n.kind == EDIT && strcmp(m.edits[i].name, n.name) == 0;
        if (!found)
            faults.Add(std::string("Menu\\") + MenuScreenFile(n.screen),
                       std::string("no ") + kinds[n.kind] + " '" + n.name + "'");
    }
    const CMenu &logo = *menus[MENU_LOGO];
    if (logo.imageCount == 0)
        faults.Add("Menu\\menu-logo.xml", "no Image to show as an intro logo");
}

// --- Fonts ---

void ContentTest::WalkFonts(Faults &faults)
{
    if (!CheckFile(faults, "fonts", "Fonts\\fonts.xml"))
        return;
    CFontManager fonts;
    if (!fonts.LoadFonts("Fonts\\fonts.xml")) {
        faults.Add("Fonts\\fonts.xml", "does not load");
        return;
    }
    for (int i = 0; i < fonts.GetFontCount(); ++i) {
        const FontRecord &f = *fonts.GetFont(i);
        std::string where = std::string("Fonts\\fonts.xml Font '") + f.imagePath + "'";
        if (!CheckImage(faults, where, f.imagePath))
            continue;
        // Selection comes before the count, and f refers to the record inside fonts, so the loop
        // below counts the glyph widths as they stand for a selected font.
        fonts.SelectFont(f.imagePath);
        int glyphs = 0;
        // The first width of 0 ends the glyphs, and MAX_CHAR_COUNT keeps the loop inside the array
        // when every place is used.
        while (glyphs < MAX_CHAR_COUNT && f.glyphWidth[glyphs] > 0)
            ++glyphs;
        int chars = (int)strlen(f.charlist);
        // A difference in either direction is a fault. Characters and glyphs are matched by
        // position, so one glyph too many or too few makes the characters after it show the wrong
        // picture.
        if (glyphs != chars)
            faults.Add(where, "the glyph scan finds " + std::to_string(glyphs) +
                                  " glyphs for the " + std::to_string(chars) +
                                  " characters of its charlist");
    }
    std::set<std::string> names = FontNames();
    for (const char *font : kGameFonts)
        if (!names.count(font))
            faults.Add("Fonts\\fonts.xml", std::string("no Font '") + font + "'");
}

void ContentTest::WalkGridFont(Faults &faults)
{
    // A missing image is reported here but does not end the walk: the tables in the language file
    // are still checked, and just the pixel checks at the end are skipped.
    const fw::MemoryImage *image = CheckImage(faults, "grid font", kGridFont);
    std::string symbols = GetLanguageText("SymbolList");
    int perRow = 0, rows = 0;
    if (sscanf(GetLanguageText("SYMBOLS_IN_ROW"), "%d", &perRow) != 1 ||
        sscanf(GetLanguageText("SYMBOLS_IN_COL"), "%d", &rows) != 1 || perRow < 1 || rows < 1) {
        faults.Add("language.ini", "SYMBOLS_IN_ROW and SYMBOLS_IN_COL do not give a grid");
        perRow = 16;
        rows = 8;
    }
    if (symbols.empty())
        faults.Add("language.ini", "no SymbolList");
    if ((int)symbols.size() > perRow * rows)
        faults.Add("language.ini", "SymbolList holds more symbols than the grid has cells");
    for (int r = 1; r <= rows; ++r) {
        char key[32];
        // The row number has two digits: row 3 asks for Line03_Width and row 12 for Line12_Width.
        // The rows count from 1.
        snprintf(key, sizeof key, r < 10 ? "Line0%d_Width" : "Line%d_Width", r);
        std::string widths = GetLanguageText(key);
        int widthCount = 0;
        size_t start = 0;
        // Splits the list at its commas. The condition allows start to equal the length, which
        // happens after a closing comma and yields one last empty piece. Empty pieces are not
        // counted, so "8,9,,10" holds three widths.
        while (start <= widths.size()) {
            size_t comma = widths.find(',', start);
            std::string value = widths.substr(start, comma == std::string::npos ? std::string::npos
                                                                                 : comma - start);
            float w;
            if (!value.empty()) {
                if (sscanf(value.c_str(), "%f", &w) != 1)
                    faults.Add(std::string("language.ini ") + key, "'" + value + "' is no width");
                // A value that is no number is reported and still counted, so that one bad width
                // does not also make the row look too short.
                ++widthCount;
            }
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
        // Just the rows that hold symbols need a full set of widths. The division rounds up: 100
        // symbols at 16 in a row give 115 / 16 = 7 rows, so row 8 may be empty without a fault.
        if (widthCount < perRow && r <= ((int)symbols.size() + perRow - 1) / perRow)
            faults.Add(std::string("language.ini ") + key,
                       std::to_string(widthCount) + " widths for a row of " + std::to_string(perRow));
    }
    if (image) {
        int w = image->GetWidth(), h = image->GetHeight();
        if (w % perRow || h % rows)
            faults.Add(kGridFont, "is not a grid of " + std::to_string(perRow) + " by " +
                                      std::to_string(rows) + " equal cells");
        // Cell sizes are whole pixels, so they are exact just for an image that passed the test
        // above. Symbols fill the grid row by row: with 16 in a row, symbol 18 counted from 0 is
        // in column 2 of row 1.
        int cw = w / perRow, ch = h / rows;
        for (size_t s = 0; s < symbols.size() && cw > 0 && ch > 0; ++s) {
            int cx = (int)s % perRow, cy = (int)s / perRow;
            bool inked = false;
            // One pixel above the limit for an empty glyph is enough, and inked stops both loops
            // as soon as it is found.
            for (int y = cy * ch; y < (cy + 1) * ch && !inked; ++y)
                for (int x = cx * cw; x < (cx + 1) * cw && !inked; ++x)
                    inked = (image->GetPixel(x, y) >> 24) > GLYPH_ALPHA_EMPTY;
            if (!inked)
                faults.Add(kGridFont, std::string("the cell of symbol '") + symbols[s] +
                                          "' is empty");
        }
    }
}

// --- Texts ---

void ContentTest::WalkTextKeys(Faults &faults)
{
    // Keys from all sources are first gathered with the place that names them and then checked in
    // one loop, so every source is held to the same rules and every fault can say where the key
    // comes from.
    std::vector<std::pair<std::string, std::string>> keys; // where, key
    for (const char *key : kCodeKeys)
        keys.push_back({"the game", key});
    for (const char *key : kEditorKeys)
        keys.push_back({"the location editor", key});
    for (int screen = 0; screen < MENU_COUNT; ++screen) {
        auto menu = std::make_unique<CMenu>();
        std::string path = std::string("Menu\\") + MenuScreenFile(screen);
        menu->Load(path);
        for (int i = 0; i < menu->buttonCount; ++i)
            if (menu->buttons[i].translateText)
                keys.push_back({path + " Button " + menu->buttons[i].name, menu->buttons[i].text});
        for (int i = 0; i < menu->textCount; ++i)
            keys.push_back({path + " Text " + menu->texts[i].name, menu->texts[i].text});
    }
    for (int n = 1; n <= gGameCore.CountLevels(); ++n) {
        XmlDocument level;
        std::string path = "Levels\\level_" + std::to_string(n) + ".xml";
        // The pointer refers into the level document, which is declared in the same loop pass for
        // that reason: it must live until the last use of story below.
        const char *story = nullptr;
        if (LoadXmlFile(level, path.c_str()) && level.FirstChildElement("Level"))
            story = level.FirstChildElement("Level")->Attribute("storyFile");
        auto menu = std::make_unique<CMenu>();
        if (!story || !menu->Load(story))
            continue;
        for (int i = 0; i < menu->textCount; ++i)
            keys.push_back({std::string(story) + " Text " + menu->texts[i].name, menu->texts[i].text});
    }
    // Fills the class table that the next loop reads. The table is global, so the walk parses the
    // file itself and does not rely on what another test left there.
    gGameCore.ParseShapeClasses(SHAPE_CLASS_FILE);
    for (int i = 0; i < gGameCore.shapeClassCount; ++i)
        keys.push_back({std::string("Levels\\objects.xml ShapeClass ") +
                            gGameCore.shapeClasses[i].name,
                        gGameCore.shapeClasses[i].text});
    XmlDocument doc;
    if (LoadXmlFile(doc, LOCATIONS_FILE) && doc.FirstChildElement("LocationList")) {
        // This loop has no limit on the number of descriptions, unlike LocationDescNames, so the
        // texts of descriptions past MAX_LOCATIONS are checked too.
        for (const tinyxml2::XMLElement *d =
                 doc.FirstChildElement("LocationList")->FirstChildElement("LocationDesc");
             d; d = d->NextSiblingElement("LocationDesc")) {
            const char *name = d->Attribute("name");
            const char *task = d->Attribute("taskText");
            std::string where = std::string("Levels\\locations.xml line ") +
                                std::to_string(d->GetLineNum()) + " LocationDesc " + (name ? name : "");
            // The map shows the location's name as a text key.
            keys.push_back({where + " name", name ? name : ""});
            keys.push_back({where + " taskText", task ? task : ""});
        }
    }

    // Characters that no glyph shows leave a gap in the drawn text.
    CFontManager fonts;
    fonts.LoadFonts("Fonts\\fonts.xml");
    // The in-game font stands for all texts here. If it is not in the font file the list stays
    // empty, which switches the character test off instead of reporting every letter of every
    // text; WalkFonts names the missing font.
    std::string charlist;
    for (int i = 0; i < fonts.GetFontCount(); ++i)
        if (strcmp(fonts.GetFont(i)->imagePath, "Fonts\\fontingame.png") == 0)
            charlist = fonts.GetFont(i)->charlist;

    for (const auto &[where, key] : keys) {
        if (key.empty() || IsImageName(key.c_str()))
            continue;
        std::string text = GetLanguageText(key.c_str());
        // The missing text is reported through CheckKey so that the message reads the same
        // everywhere. The character test then has nothing to look at and is skipped.
        if (text.empty()) {
            CheckKey(faults, where, key);
            continue;
        }
        // The text is tested byte by byte, and each unknown byte adds its own fault, so a text
        // with two such characters is reported twice. A blank needs no glyph.
        for (char c : text)
            if (c != ' ' && !charlist.empty() && charlist.find(c) == std::string::npos)
                faults.Add(where, "the text of '" + key + "' holds '" + std::string(1, c) +
                                      "', which Fonts\\fontingame.png has no glyph for");
    }
}

void ContentTest::WalkSettings(Faults &faults)
{
    char name[SETTING_BUFFER_SIZE];
    // Reads the setting directly, because gLanguageName already holds the fallback from SetUp and
    // would hide a missing entry.
    if (!ReadSetting("LANGUAGE", "Name", name, sizeof name) || strcmp(name, "ENGLISH") != 0)
        faults.Add("config.ini", "[LANGUAGE] Name is not ENGLISH");
    if (fw::GetPrivateProfileSectionNames("language.ini").empty())
        faults.Add("language.ini", "no sections");
    CheckFile(faults, "exit actions", "play.url");
    CheckFile(faults, "main menu logo", "website.url");
}

// --- Images ---

void ContentTest::WalkImageFolders(Faults &faults)
{
    // Counts the image files found in the three folders. Files that do not decode count as well,
    // and the images in kGameImages are checked without being added again.
    int total = 0;
    for (const char *folder : kImageFolders) {
        for (const char *pattern : {"*.png", "*.jpg", "*.tga", "*.bmp"}) {
            // The search returns bare file names, so the folder is put in front again to give the
            // path the checks expect.
            for (const std::string &file : fw::FindFiles((std::string(folder) + pattern).c_str())) {
                CheckImage(faults, std::string("folder ") + folder, folder + file);
                ++total;
            }
        }
    }
    if (total > (int)MAX_TEXTURES)
        faults.Add("image folders", std::to_string(total) + " images, more than the texture table holds");
    for (const char *path : kGameImages)
        CheckImage(faults, "the game", path);
}

void ContentTest::WalkShapeClasses(Faults &faults)
{
    if (!CheckFile(faults, "shape classes", SHAPE_CLASS_FILE))
        return;
    if (!gGameCore.ParseShapeClasses(SHAPE_CLASS_FILE)) {
        faults.Add(SHAPE_CLASS_FILE, "does not load");
        return;
    }
    std::set<std::string> seen;
    for (int i = 0; i < gGameCore.shapeClassCount; ++i) {
        const ShapeClass &c = gGameCore.shapeClasses[i];
        std::string where = std::string("Levels\\objects.xml ShapeClass '") + c.name + "'";
        // The insertion reports false when the name was already there. The fault is put on the
        // later class, the one a lookup by name does not reach.
        if (!seen.insert(c.name).second)
            faults.Add(where, "a second class of this name, never used");
        if (!c.text[0])
            faults.Add(where, "no text");
        // Both pictures go through the same checks, since each is drawn over something else. An
        // empty path is reported, but the other picture is still looked at.
        for (const char *path : {c.image, c.icon}) {
            if (!path[0]) {
                faults.Add(where, "no image or no icon");
                continue;
            }
            const fw::MemoryImage *image = CheckImage(faults, where, path);
            if (!image)
                continue;
            // Counts the pixels that would not take a click, using the same limit as the hit test.
            // One is enough to pass: the aim is to catch pictures saved with a solid background.
            int clear = 0;
            for (int y = 0; y < image->GetHeight(); ++y)
                for (int x = 0; x < image->GetWidth(); ++x)
                    clear += (image->GetPixel(x, y) >> 24) <= HIT_ALPHA ? 1 : 0;
            if (clear == 0)
                faults.Add(where, std::string("'") + path +
                                      "' has no transparent pixel: it shows as a box");
        }
    }
    for (const char *card : gHeartCardNames)
        if (gGameCore.FindShapeClass(card) < 0)
            faults.Add("Levels\\objects.xml", std::string("no card class '") + card + "'");
}

// --- Sounds ---

void ContentTest::WalkSoundEvents(Faults &faults)
{
    if (!CheckFile(faults, "sound events", "sound.ini"))
        return;
    // Written as a value-initialised object on purpose to keep: if the class has no constructor of
    // its own, this form starts its fields at zero, where a plain declaration would leave them
    // unset.
    COggManager events = COggManager();
    events.LoadEvents("sound.ini");
    std::map<std::string, const SoundEvent *> byName;
    // The map points into events, which must therefore outlive it. When a name occurs twice, the
    // later event replaces the earlier one, so just the later one's files are checked below.
    for (unsigned i = 0; i < events.GetEventCount(); ++i)
        byName[events.GetEvent(i)->name] = events.GetEvent(i);
    for (const char *name : kGameEvents) {
        auto it = byName.find(name);
        if (it == byName.end() || it->second->fileCount == 0)
            faults.Add("sound.ini", std::string("no event [") + name + "] with a file0");
    }
    // Files that events name outside the Sound folder. A set is used because several events may
    // share a file that is loaded once; files inside the folder are left out since the folder
    // search below counts them.
    std::set<std::string> outside;
    for (const auto &[name, event] : byName) {
        if (event->fileCount == 0)
            faults.Add("sound.ini [" + name + "]", "no file0: the event plays nothing");
        for (int k = 0; k < event->fileCount; ++k) {
            std::string path = event->files[k];
            CheckSound(faults, "sound.ini [" + name + "] file" + std::to_string(k), path);
            if (path.rfind("Sound\\", 0) != 0)
                outside.insert(path);
        }
    }
    // The total is what the sound table must hold: three files from elsewhere and forty in the
    // folder make 43. A file of the folder counts whether or not an event uses it.
    int loaded = (int)outside.size();
    for (const char *pattern : {"Sound\\*.ogg", "Sound\\*.wav"})
        for (const std::string &file : fw::FindFiles(pattern)) {
            CheckSound(faults, "folder Sound\\", "Sound\\" + file);
            ++loaded;
        }
    if (loaded > MAX_SOUND_FILES)
        faults.Add("Sound\\", std::to_string(loaded) + " sound files, more than the sound table holds");
    CheckMusic(faults, "the menu music", "Music\\menu.ogg");
}

void ContentTest::WalkAmbientSounds(Faults &faults)
{
    const char path[] = "Levels\\sound_environment.xml";
    if (!CheckFile(faults, "ambient sounds", path))
        return;
    // list points into doc, so doc must stay alive to the end of the walk. A file that does not
    // parse and one without a SoundList both leave list null and share one fault.
    XmlDocument doc;
    const tinyxml2::XMLElement *list = nullptr;
    if (LoadXmlFile(doc, path))
        list = doc.FirstChildElement("SoundList");
    if (!list) {
        faults.Add(path, "does not load or has no SoundList");
        return;
    }

    COggManager events = COggManager();
    events.LoadEvents("sound.ini");
    std::set<std::string> eventNames;
    // Events without a file are left out, so an entry that names one is reported just like an
    // entry with an unknown event: neither can be heard.
    for (unsigned i = 0; i < events.GetEventCount(); ++i)
        if (events.GetEvent(i)->fileCount > 0)
            eventNames.insert(events.GetEvent(i)->name);
    std::vector<std::string> places = LocationDescNames();
    // The main menu is no location of the locations file but may have ambient sounds too, so its
    // name is added to the known places.
    places.push_back("MainMenu");

    for (const tinyxml2::XMLElement *loc = list->FirstChildElement("Location"); loc;
         loc = loc->NextSiblingElement("Location")) {
        const char *name = loc->Attribute("name");
        std::string where = std::string(path) + " line " + std::to_string(loc->GetLineNum());
        if (!name || std::find(places.begin(), places.end(), name) == places.end())
            faults.Add(where, std::string("Location '") + (name ? name : "") +
                                  "' is neither MainMenu nor a location of Levels\\locations.xml");
        for (const tinyxml2::XMLElement *s = loc->FirstChildElement("Sound"); s;
             s = s->NextSiblingElement("Sound")) {
            std::string at = std::string(path) + " line " + std::to_string(s->GetLineNum());
            const char *event = s->Attribute("soundEvent");
            if (!event || !eventNames.count(event))
                faults.Add(at, std::string("soundEvent '") + (event ? event : "") +
                                   "' is no event of sound.ini with a file");
            // Both start at 0, so a missing minDelay is accepted, while a missing maxDelay fails
            // the last condition.
            float lo = 0, hi = 0;
            AttributeToFloat(lo, s->Attribute("minDelay"));
            AttributeToFloat(hi, s->Attribute("maxDelay"));
            // The delays are compared in whole seconds. A range from 2.7 to 2.1 passes, since both
            // become 2, and one from 0 to 0.9 fails because it never reaches a full second.
            if (lo < 0 || (int)hi < (int)lo || hi < 1)
                faults.Add(at, "minDelay and maxDelay give no wait of a whole second or more");
        }
    }
}

// --- The intro clip ---

void ContentTest::WalkIntroClip(Faults &faults)
{
    const char path[] = "Levels\\clip1.xml";
    if (!CheckFile(faults, "intro clip", path))
        return;
    CClip clip;
    if (!clip.Load(path) || clip.GetCount() == 0) {
        faults.Add(path, "does not load or has no ImageEffect");
        return;
    }
    for (int i = 0; i < clip.GetCount(); ++i) {
        const ImageEffect &e = *clip.GetEntry(i);
        // The number counts the entries that Load kept. If it skipped one, the numbers after it
        // are lower than the positions in the file.
        std::string where = std::string(path) + " ImageEffect " + std::to_string(i + 1);
        // The comparison is exact, letter case included, as it is when a clip is played: "Move"
        // would load without complaint and then add no effect.
        if (strcmp(e.type, CLIP_FADE) != 0 && strcmp(e.type, CLIP_ZOOM) != 0 &&
            strcmp(e.type, CLIP_MOVE) != 0)
            faults.Add(where, std::string("type '") + e.type + "' plays nothing");
        CheckImage(faults, where, e.img);
    }
}

// --- Levels and locations ---


void ContentTest::WalkLevels(Faults &faults)
{
    if (!gGameCore.ParseShapeClasses(SHAPE_CLASS_FILE)) {
        faults.Add(SHAPE_CLASS_FILE, "does not load");
        return;
    }
    if (!CheckFile(faults, "locations", LOCATIONS_FILE))
        return;
    std::vector<std::string> descs = LocationDescNames();
    std::set<std::string> fonts = FontNames();
    // Loaded once to learn how many buttons the map screen already has. Each level is then checked
    // for room, since every location takes one more button there.
    auto map = std::make_unique<CMenu>();
    map->Load("Menu\\menu-map.xml");
    int levels = gGameCore.CountLevels();
    if (levels < 3)
        faults.Add("Levels\\", "only " + std::to_string(levels) + " level files");
    // Collected over all levels, because the demand that each task kind is used twice is made of
    // the whole game and not of one level.
    std::map<std::string, int> kinds;
    for (int n = 1; n <= levels; ++n) {
        std::string path = "Levels\\level_" + std::to_string(n) + ".xml";
        CheckFile(faults, "levels", path);
        XmlDocument doc;
        LoadXmlFile(doc, path.c_str());
        const tinyxml2::XMLElement *level = doc.FirstChildElement("Level");
        if (!level)
            continue;
        // The XML elements in file order, beside the loaded locations with the same index. They
        // supply two things the checks need: the line number for messages and the objectClassCount
        // as it was written.
        std::vector<const tinyxml2::XMLElement *> entries;
        for (const tinyxml2::XMLElement *e = level->FirstChildElement("Location"); e;
             e = e->NextSiblingElement("Location"))
            entries.push_back(e);

        // LoadLevel works on the current level, so the number must be set first. It replaces the
        // level data in gGameCore, which means that everything below must be read before the next
        // pass.
        gGameCore.currentLevel = n;
        gGameCore.LoadLevel();
        if (gGameCore.levelTime <= 0)
            faults.Add(path, "no levelTime");
        if (map->buttonCount + gGameCore.locationCount > MAX_MENU_BUTTONS)
            faults.Add(path, "more locations than Menu\\menu-map.xml has room for buttons");
        if (gGameCore.locationCount < 1 || gGameCore.locationCount > MAX_SAVED_LOCATIONS)
            faults.Add(path, std::to_string(gGameCore.locationCount) +
                                 " locations; a saved game keeps 1 to 6");
        if (gGameCore.levelMusic[0])
            CheckMusic(faults, path + " music", gGameCore.levelMusic);
        if (gGameCore.storyFile[0] && CheckFile(faults, path + " storyFile", gGameCore.storyFile)) {
            auto story = std::make_unique<CMenu>();
            if (!story->Load(gGameCore.storyFile))
                faults.Add(gGameCore.storyFile, "does not load as a menu screen");
            else
                CheckMenuContents(faults, gGameCore.storyFile, *story, fonts);
        }
        int toFind = 0;
        // The loop runs as far as both lists go, so a loader that kept fewer locations than the
        // file names does not lead to an access past either end.
        for (int i = 0; i < gGameCore.locationCount && i < (int)entries.size(); ++i) {
            const CLocationView &loc = gGameCore.locations[i];
            std::string where = path + " line " + std::to_string(entries[i]->GetLineNum()) +
                                " Location '" + loc.name + "'";
            // An unknown location is reported once and then left, since it would otherwise add a
            // whole series of faults about missing images and objects.
            if (std::find(descs.begin(), descs.end(), loc.name) == descs.end()) {
                faults.Add(where, "is not a LocationDesc of Levels\\locations.xml");
                continue;
            }
            CheckKey(faults, where + " name", loc.name);
            float asked = 0;
            AttributeToFloat(asked, entries[i]->Attribute("objectClassCount"));
            // The asked number is passed as a whole number, with any fraction dropped.
            CheckLocation(faults, where, loc, (int)asked, kinds, toFind);
        }
        // Three items need at least 3 * 15 = 45 seconds, so a level of 20 seconds is reported.
        // Locations that were skipped above add nothing to the sum.
        if (gGameCore.levelTime < MIN_SECONDS_PER_ITEM * toFind)
            faults.Add(path, "levelTime " + std::to_string((int)gGameCore.levelTime) + " s for " +
                                 std::to_string(toFind) + " items to find");
    }
    // The index access creates a count of 0 for a kind that never occurred, so unused kinds are
    // reported too and not passed over.
    for (const char *kind : kTaskKinds)
        if (kinds[kind] < 2)
            faults.Add("Levels\\", std::string("the task kind '") + kind + "' is used " +
                                       std::to_string(kinds[kind]) + " times, not twice");
}

// --- Text widths ---

// Width left for a text of the find list and for the task text: the
// right-hand panel less a margin on each side.
constexpr float PANEL_TEXT_WIDTH = 0.16f;

// Measures texts with the real fonts and compares them with the room where they are drawn: button
// labels with their button, class names and one-line task texts with the side panel. Widths are
// fractions of the 800-pixel screen throughout, so 0.16 stands for 128 pixels.
void ContentTest::WalkTextWidths(Faults &faults)
{
    CFontManager fonts;
    if (!fonts.LoadFonts("Fonts\\fonts.xml")) {
        faults.Add("Fonts\\fonts.xml", "does not load");
        return;
    }
    // Width of the text of key (or the key itself) in font, as a screen fraction.
    auto width = [&fonts](const char *font, const char *key, float size, int flags) {
        std::string text = GetLanguageText(key);
        // A key without a text is measured as it stands. Its absence is reported by WalkTextKeys,
        // so it adds no fault of its own here.
        if (text.empty())
            text = key;
        // A width of 0 passes every comparison below, so a font that cannot be selected is not
        // reported as a text that does not fit.
        if (!fonts.SelectFont(font))
            return 0.0f;
        return fonts.MeasureText(text.c_str(), size, flags);
    };
    for (int screen = 0; screen < MENU_COUNT; ++screen) {
        std::string path = std::string("Menu\\") + MenuScreenFile(screen);
        auto menu = std::make_unique<CMenu>();
        if (!menu->Load(path))
            continue;
        // A screen without its own button font is measured in the in-game font.
        const char *font = menu->buttonFont[0] ? menu->buttonFont : "Fonts\\fontingame.png";
        for (int i = 0; i < menu->buttonCount; ++i) {
            const MenuButton &b = menu->buttons[i];
            // Labels aligned to the left or right are left out, as are empty ones and those not
            // translated. What remains is compared with the full width of the button.
            if (!b.text[0] || !b.translateText || !strcmp(b.align, "left") ||
                !strcmp(b.align, "right"))
                continue;
            float room = b.width;
            int flags = 0;
            if (!strcmp(b.stretch, "no")) {
                const fw::MemoryImage *image = CheckImage(faults, path, b.outImg);
                // An unstretched button is as wide as its picture: 200 pixels give 200 / 800 =
                // 0.25. Its label is then measured at natural size too. Without a picture the room
                // is 0, so the label is reported along with the missing image.
                room = image ? image->GetWidth() / 800.0f : 0;
                flags = TEXT_NATURAL_SIZE;
            }
            float w = width(font, b.text, MENU_LABEL_SIZE, flags);
            // Eight percent of the room stays free as a margin. On a button of 0.25 a label may
            // take 0.23, which is 184 of the 200 pixels.
            if (w > room * 0.92f)
                faults.Add(path + " Button " + b.name,
                           "the label of '" + std::string(b.text) + "' is " +
                               std::to_string((int)(w * 800)) + " pixels wide on a button of " +
                               std::to_string((int)(room * 800)));
        }
    }
    gGameCore.ParseShapeClasses(SHAPE_CLASS_FILE);
    for (int i = 0; i < gGameCore.shapeClassCount; ++i) {
        const ShapeClass &c = gGameCore.shapeClasses[i];
        std::string text = GetLanguageText(c.text);
        // Texts of up to 15 characters are measured in the larger font and longer ones in the
        // smaller. A text of 16 characters can thus pass where one of 15 fails.
        const char *font = text.size() <= 15 ? "Fonts\\fontingame.png" : "Fonts\\fontingamesmall.png";
        float w = width(font, c.text, 0, TEXT_NATURAL_SIZE);
        if (w > PANEL_TEXT_WIDTH)
            faults.Add(std::string("Levels\\objects.xml ShapeClass '") + c.name + "'",
                       "the list text of '" + std::string(c.text) + "' is wider than the panel");
    }
    for (const std::string &name : LocationDescNames()) {
        CLocationView loc;
        loc.Load(name.c_str(), 0);
        // The task text wraps by the words of its key; a key without a blank
        // gives one line of the whole text.
        if (strchr(loc.taskText, ' '))
            continue;
        float w = width("Fonts\\fontingamesmall.png", loc.taskText, 0, TEXT_NATURAL_SIZE);
        if (w > PANEL_TEXT_WIDTH)
            faults.Add("Levels\\locations.xml LocationDesc '" + name + "'",
                       "the task text of '" + std::string(loc.taskText) + "' is wider than the panel");
    }
}

// --- Glyph spacing ---

// Alpha below which a pixel shows next to nothing: a glyph whose first or last
// column holds no stronger pixel stands one empty column apart from its neighbours.
constexpr unsigned GLYPH_EDGE_ALPHA = 48;
// The background the spacing is looked at on, and how far a pixel must differ
// from it in one channel to count as ink.
constexpr uint32_t SPACING_BACKGROUND = 0xFFFF00FF;
// The difference must be greater than this value. Against a red background value of 255, a red of
// 239 still counts as background and 238 is ink.
constexpr int INK_STEP = 16;

bool IsInk(uint32_t argb)
{
    // Goes through red, green and blue, and one channel that differs enough settles it. Alpha is
    // left out of the comparison.
    for (int shift : {16, 8, 0}) {
        int have = (int)((argb >> shift) & 0xFF), ground = (int)((SPACING_BACKGROUND >> shift) & 0xFF);
        if (std::abs(have - ground) > INK_STEP)
            return true;
    }
    return false;
}

// Every glyph of every font must show ink in its first and last column, and
// every ordered pair of glyphs must be drawn side by side, each glyph where the
// widths before it put it: lines holding every pair are drawn at eight
// fractions of a pixel and in the three alignments, and each glyph's first and
// last column is looked for in the frame.
void ContentTest::WalkGlyphSpacing(Faults &faults)
{
    CFontManager fonts;
    if (!fonts.LoadFonts("Fonts\\fonts.xml")) {
        faults.Add("Fonts\\fonts.xml", "does not load");
        return;
    }
    auto surface = fw::RenderSurface::Create(800, 600);
    // A fatal assertion in a helper leaves just this function; the calling test goes on and is
    // still marked as failed.
    ASSERT_TRUE(surface) << fw::RenderSurface::LastError();
    // Drawing goes through the global sprite manager, so it is pointed at a surface in memory. The
    // surface is local, which is why the target must be taken back before the function ends.
    gSpriteManager.SetRenderTarget(nullptr, &surface->GetGraphics());
    for (int f = 0; f < fonts.GetFontCount(); ++f) {
        const FontRecord &font = *fonts.GetFont(f);
        const std::string where = std::string("Fonts\\fonts.xml Font '") + font.imagePath + "'";
        if (!fonts.SelectFont(font.imagePath) || !font.image)
            continue;
        const fw::MemoryImage &image = *font.image;
        // Gives the strongest alpha value of a whole pixel column, so a column with a single solid
        // pixel counts as visible.
        auto columnAlpha = [&image](int x) {
            unsigned most = 0;
            for (int y = 0; y < image.GetHeight(); ++y)
                most = std::max(most, (unsigned)(image.GetPixel(x, y) >> 24));
            return most;
        };
        std::string glyphs;
        for (int i = 0; font.charlist[i] && i < MAX_CHAR_COUNT; ++i) {
            const char c = font.charlist[i];
            // Blanks have no ink to look for, and a character without a glyph width has nothing to
            // draw. Both would make the search for edges below fail.
            if (c == ' ' || font.glyphWidth[i] <= 0)
                continue;
            glyphs += c;
            // The last column is start plus width less one. For a glyph one pixel wide both ends
            // are the same column.
            const int x0 = font.glyphX[i], x1 = x0 + font.glyphWidth[i] - 1;
            for (auto [x, side] : {std::pair<int, const char *>{x0, "left"}, {x1, "right"}})
                if (columnAlpha(x) < GLYPH_EDGE_ALPHA)
                    faults.Add(where, std::string("'") + c + "' shows nothing in its " + side +
                                          " column: it stands apart from every neighbour");
        }
        if (glyphs.empty())
            continue;

        // Every ordered pair: each glyph followed by every glyph, in lines that
        // fit the screen, each line starting with the last glyph of the one before.
        std::string pairs;
        // For the glyphs a and b this builds "aaabbabb": the pairs aa, ab, ba and bb one after the
        // other. Where two pairs meet, a further pair arises that is simply tested again.
        for (char a : glyphs)
            for (char b : glyphs)
                pairs += std::string(1, a) + b;
        const int interval = (int)font.charinterval, height = image.GetHeight();
        // The character index is looked up in the font that is selected, so the selection made
        // above must stay in force while lines are built and checked.
        auto width = [&](char c) { return font.glyphWidth[fonts.GetCharIndex(c)]; };
        std::vector<std::string> lines;
        // Fills lines of at most 760 pixels. With glyphs of 10 and an interval of 1, a line holds
        // 69 glyphs: 10 + 68 * 11 = 758. The next line starts at end - 1, so the pair at the break
        // is not lost. That step moves forward because two glyphs fit in a line.
        for (size_t at = 0; at + 1 < pairs.size();) {
            size_t end = at + 1;
            for (int w = width(pairs[at]); end < pairs.size() && w + interval + width(pairs[end]) <= 760; ++end)
                w += interval + width(pairs[end]);
            lines.push_back(pairs.substr(at, end - at));
            at = end - 1;
        }
        // Each row is the glyph height plus four pixels, two of them above and two below. A font
        // 20 pixels high gives 600 / 24 = 25 rows in a frame.
        const int rows = 600 / (height + 4);
        // Stops after three faults for a font. One wrong width would otherwise be reported for
        // nearly every line, and the other fonts would be hard to find in the report.
        int reported = 0;
        for (size_t first = 0; first < lines.size() && reported < 3; first += rows) {
            surface->Clear(SPACING_BACKGROUND);
            for (size_t k = first; k < lines.size() && k < first + rows; ++k) {
                const int flags[] = {0, TEXT_ALIGN_CENTER, TEXT_ALIGN_RIGHT};
                const float anchors[] = {10, 400, 790};
                const float x = (anchors[k % 3] + (float)(k % 8) / 8) / 800;
                // The y value is the middle of the row. For a height of 20, the third row of a
                // frame gives 48 + 10 + 2 = 60, in the band from 48 to 71 that the search below
                // looks through.
                const float y = ((float)((k - first) * (height + 4)) + height / 2.0f + 2) / 600;
                fonts.DrawText(x, y, 0, -1, flags[k % 3] | TEXT_NATURAL_SIZE | TEXT_LITERAL,
                               lines[k].c_str());
            }
            auto frame = surface->ReadFrame();
            if (!frame) {
                faults.Add(where, "the drawn frame cannot be read back");
                break;
            }
            for (size_t k = first; k < lines.size() && k < first + rows && reported < 3; ++k) {
                const int top = (int)(k - first) * (height + 4);
                auto inked = [&](int x) {
                    for (int y = top; y < top + height + 4; ++y)
                        if (x >= 0 && x < 800 && IsInk(frame->GetPixel(x, y)))
                            return true;
                    return false;
                };
                // The first inked column is taken from the frame itself, so the check does not
                // depend on how an alignment rounds. A line that was not drawn leaves left at 800
                // and fails at its first glyph.
                int left = 0;
                while (left < 800 && !inked(left))
                    ++left;
                const std::string &line = lines[k];
                // Walks the line by the sums of widths and intervals alone, without looking at
                // what was drawn. If one glyph is off by a pixel, the sum and the frame part
                // there. x is unsigned, but a negative interval still works, because the addition
                // wraps round to the smaller value.
                for (size_t g = 0, x = left; g < line.size(); x += width(line[g]) + interval, ++g) {
                    if (inked((int)x) && inked((int)x + width(line[g]) - 1))
                        continue;
                    // The message quotes up to three characters beginning with the one before the
                    // glyph, which shows the pair concerned. At the start of a line there is none
                    // before it, so the quote begins with the glyph itself.
                    faults.Add(where, "in '" + line.substr(g ? g - 1 : 0, 3) + "' the glyph '" +
                                          line[g] + "' is not drawn where the widths before it put it");
                    ++reported;
                    // The rest of the line is left, since one shift carries on to all the glyphs
                    // after it.
                    break;
                }
            }
        }
    }
    gSpriteManager.SetRenderTarget(nullptr, nullptr);
}

// The map writes "Complete" on a finished place in whichever font is current:
// the time font, which the clue count of the frame before leaves selected, or
// the in-game font, which every other drawing of the map and the scenes leaves.
void ContentTest::WalkMapDoneLabel(Faults &faults)
{
    const char *const current[] = {"Fonts\\fontingame.png", "Fonts\\fonttime.png"};
    CFontManager fonts;
    if (!fonts.LoadFonts("Fonts\\fonts.xml")) {
        faults.Add("Fonts\\fonts.xml", "does not load");
        return;
    }
    auto surface = fw::RenderSurface::Create(800, 600);
    ASSERT_TRUE(surface) << fw::RenderSurface::LastError();
    gSpriteManager.SetRenderTarget(nullptr, &surface->GetGraphics());
    // One frame for each font that may be current. Both are drawn with the same call on the same
    // background, so any difference comes from the font.
    std::unique_ptr<fw::MemoryImage> frames[2];
    for (int i = 0; i < 2; ++i) {
        surface->Clear(SPACING_BACKGROUND);
        fonts.SelectFont(current[i]);
        fonts.DrawText(0.5f, 0.5f, 0, -1, TEXT_ALIGN_CENTER | TEXT_NATURAL_SIZE, "Complete");
        frames[i] = surface->ReadFrame();
    }
    // The target is taken back before the frames are tested, so the early return below cannot
    // leave the sprite manager pointing at a destroyed surface.
    gSpriteManager.SetRenderTarget(nullptr, nullptr);
    if (!frames[0] || !frames[1]) {
        faults.Add("Fonts\\", "the drawn frame cannot be read back");
        return;
    }
    int differ = 0;
    // Pixels must be equal to the last bit. There is no tolerance: even a shift by a fraction of a
    // pixel shows up in the edges.
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            differ += frames[0]->GetPixel(x, y) != frames[1]->GetPixel(x, y);
    if (differ)
        faults.Add("Fonts\\", std::string("the map's 'Complete' label differs in ") +
                                  std::to_string(differ) + " pixels between " + current[0] +
                                  " and " + current[1]);
}

// Screens the game draws over another screen, and the main menu's logo button
// over the town, must hide what lies under them: their images are opaque inside
// their rounded rims.
void ContentTest::WalkScreensOverOthers(Faults &faults)
{
    const MenuScreen over[] = {MENU_EDIT_PLAYER,    MENU_PAUSE,        MENU_LOCATION_COMPLETE,
                               MENU_LEVEL_COMPLETE, MENU_GAME_COMPLETE, MENU_GAME_OVER};
    // This list hides the member of the same name within the function. CheckImage still uses the
    // member, so decoded images are cached as usual.
    std::vector<std::pair<std::string, std::string>> images;
    for (MenuScreen screen : over) {
        auto menu = std::make_unique<CMenu>();
        std::string path = std::string("Menu\\") + MenuScreenFile(screen);
        if (menu->Load(path))
            images.emplace_back(path + " bgImage", menu->bgImage);
        if (screen == MENU_EDIT_PLAYER) {
            MenuButton ok;
            // The allowance is half a pixel: 0.5 / 800 is 0.000625. A button at 0.41 on a box at
            // 0.5 is 72 pixels off and is reported.
            if (menu->GetButton("btnOk", ok) && std::fabs(ok.xc - menu->xc) > 0.5f / 800)
                faults.Add(path, "btnOk is off the box's middle line, where it stands alone at "
                                 "the first start");
        }
    }
    auto main = std::make_unique<CMenu>();
    MenuButton logo;
    if (main->Load("Menu\\menu-main.xml") && main->GetButton("btnLogo", logo)) {
        images.emplace_back("Menu\\menu-main.xml Button btnLogo outImg", logo.outImg);
        images.emplace_back("Menu\\menu-main.xml Button btnLogo overImg", logo.overImg);
    }
    for (const auto &[where, path] : images) {
        const fw::MemoryImage *image = CheckImage(faults, where, path);
        if (!image)
            continue;
        // An eighth of the shorter side is left out all round, as the rounded corners may be
        // transparent. An image of 64 by 64 loses 8 pixels on each side, which leaves 48 * 48 =
        // 2304 pixels to look at.
        const int w = image->GetWidth(), h = image->GetHeight(), rim = std::min(w, h) / 8;
        int seeThrough = 0;
        for (int y = rim; y < h - rim; ++y)
            for (int x = rim; x < w - rim; ++x)
                seeThrough += (image->GetPixel(x, y) >> 24) != 0xFF;
        if (seeThrough)
            faults.Add(where, "'" + path + "' lets what lies under it show through " +
                                  std::to_string(seeThrough) + " pixels");
    }
    // A page with nowhere to go hides both page buttons: a text of their own
    // screen would stand there alone.
    auto pages = std::make_unique<CMenu>();
    if (pages->Load("Menu\\menu-map-pagebuttons.xml") && pages->textCount > 0)
        faults.Add("Menu\\menu-map-pagebuttons.xml",
                   "a text stays on the map when neither page button is shown");
}

// --- The content as it stands ---

struct Walk {
    const char *name;
    // A pointer to a member of the fixture, so one test body can run each walk on its own fresh
    // copy of the content.
    void (ContentTest::*run)(Faults &);
};

// Joins the fixture with the parameter interface. Tests written directly for ContentTest stay free
// of a parameter.
class SampleContent : public ContentTest, public ::testing::WithParamInterface<Walk> {};

TEST_P(SampleContent, HasNoFault)
{
    Faults faults;
    (this->*GetParam().run)(faults);
    EXPECT_TRUE(faults.Empty()) << faults.Report();
}

// A walk runs as a test just when it is listed here; declaring it in the class is not enough. The
// name becomes part of the test's name, so it must be unique and consist of letters, digits and
// underscores. Each walk is a test of its own, so one with faults does not keep the others from
// running.
INSTANTIATE_TEST_SUITE_P(Walks, SampleContent, ::testing::Values(
    Walk{"EveryMenuScreenLoadsAndItsFilesFontsAndTextsExist", &ContentTest::WalkMenuScreens},
    Walk{"MenuScreensHoldTheElementsAndActionsTheGameUses", &ContentTest::WalkMenuElements},
    Walk{"EveryFontPassesTheGlyphScanWithOneGlyphPerCharacter", &ContentTest::WalkFonts},
    Walk{"GridFontImageAndSymbolTablesAgree", &ContentTest::WalkGridFont},
    Walk{"EveryTextKeyInUseHasAnEnglishTextInTheFontsCharacters", &ContentTest::WalkTextKeys},
    Walk{"SettingsNameTheLanguageAndTheExitFilesExist", &ContentTest::WalkSettings},
    Walk{"EveryImageOfTheLoadedFoldersAndEveryNamedImageDecodes", &ContentTest::WalkImageFolders},
    Walk{"ShapeClassesHaveTransparentItemImagesIconsAndTheThirteenCards", &ContentTest::WalkShapeClasses},
    Walk{"SoundEventsNameSoundsThatDecode", &ContentTest::WalkSoundEvents},
    Walk{"AmbientSoundsNameKnownPlacesAndEvents", &ContentTest::WalkAmbientSounds},
    Walk{"IntroClipShowsImagesThatDecode", &ContentTest::WalkIntroClip},
    Walk{"EveryLocationOfEveryLevelExistsAndCanBeCompleted", &ContentTest::WalkLevels},
    Walk{"ButtonLabelsAndFindListTextsFitWhereTheyAreDrawn", &ContentTest::WalkTextWidths},
    Walk{"EveryGlyphPairOfEveryFontIsDrawnWithoutAGap", &ContentTest::WalkGlyphSpacing},
    Walk{"TheMapsDoneLabelLooksAlikeInEveryFontThatCanBeCurrent", &ContentTest::WalkMapDoneLabel},
    Walk{"ScreensDrawnOverOthersHideWhatLiesUnder", &ContentTest::WalkScreensOverOthers}),
    [](const ::testing::TestParamInfo<Walk> &info) { return std::string(info.param.name); });

// --- The walks find what is wrong ---

// A one-level game of one pair location with every fault a scene can have:
// an odd pair, an item under the panel, an unknown class, an item covered by a
// decoy, too few objects.
const char kBrokenLevel[] =
    "<Level levelTime=\"20\"><Location name=\"loc_broken\" objectClassCount=\"3\" "
    "iconXC=\"0.5\" iconYC=\"0.5\" iconName=\"Graphics\\map.jpg\"/></Level>";
// Three objects are active and the level asks for three, so no active one blocks another. The
// teapot is inactive and lies on the same point as the ball, which makes it a blocker. The two
// coins are a complete pair and fully free, so they must not be reported.
const char kBrokenLocations[] =
    "<LocationList><LocationDesc name=\"loc_broken\" bgImage=\"Graphics\\back_menu.jpg\" "
    "taskType=\"findapair\" taskText=\"task_pairs\">"
    "<ObjectItem class=\"coin\" xc=\"0.2\" yc=\"0.3\"/>"
    "<ObjectItem class=\"coin\" xc=\"0.4\" yc=\"0.3\"/>"
    "<ObjectItem class=\"ball\" xc=\"0.3\" yc=\"0.6\"/>"
    "<ObjectItem class=\"teapot\" xc=\"0.3\" yc=\"0.6\" active=\"false\"/>"
    "<ObjectItem class=\"gem\" xc=\"0.95\" yc=\"0.5\" active=\"false\"/>"
    "<ObjectItem class=\"no_such_class\" xc=\"0.5\" yc=\"0.5\" active=\"false\"/>"
    "</LocationDesc></LocationList>";

// Tests the walks themselves: each case damages a fresh copy in one way, runs one walk and
// searches its report. Without this, a walk that overlooks everything would pass on good content
// unnoticed.
TEST_F(ContentTest, TheWalksNameTheFileAndTheFault)
{
    // breakIt changes the copy before the walk runs. The texts in want must all appear in the
    // report, and none of those in notWanted may, which shows that the walk does not blame what is
    // in order.
    struct Case {
        const char *name;
        std::function<void(const ScratchDir &)> breakIt;
        void (ContentTest::*walk)(Faults &);
        std::vector<const char *> want;
        std::vector<const char *> notWanted;
    } cases[] = {
        {"a button image in another letter case",
         [](const ScratchDir &d) {
             // The menu files still name the old spelling, so the file is there but not as
             // spelled.
             std::filesystem::rename(d.file("Graphics/btn_out.png"), d.file("Graphics/Btn_out.png"));
         },
         &ContentTest::WalkMenuScreens,
         {"outImg: 'Graphics\\btn_out.png' is spelled 'Btn_out.png' on disk"},
         {}},
        {"a key without a text",
         [](const ScratchDir &d) {
             WriteTextFile(d.file("Menu/menu-credits.xml"),
                           "<Screen><Text name=\"txtOdd\" text=\"no_such_key\"/></Screen>");
         },
         &ContentTest::WalkTextKeys,
         {"Menu\\menu-credits.xml Text txtOdd: text key 'no_such_key' has no text"},
         {}},
        {"a label wider than its button",
         [](const ScratchDir &d) {
             // With stretch set to no, the room for the label is the width of the small picture,
             // and the long text exceeds it. The main menu is untouched and must not be named.
             WriteTextFile(d.file("Menu/menu-credits.xml"),
                           "<Screen buttonFont=\"Fonts\\fontbutton.png\"><Button name=\"btnLong\" "
                           "text=\"credits_2\" stretch=\"no\" xc=\"0.5\" yc=\"0.5\" "
                           "outImg=\"Graphics\\btn_small_out.png\"/></Screen>");
         },
         &ContentTest::WalkTextWidths,
         {"Menu\\menu-credits.xml Button btnLong: the label of 'credits_2' is"},
         {"Menu\\menu-main.xml"}},
        {"a charlist longer than the glyphs",
         [](const ScratchDir &d) {
             // The new file lists one font, so the other fonts the game selects are missing as
             // well. The font that is listed must be reported for its glyph count and not as
             // absent.
             WriteTextFile(d.file("Fonts/fonts.xml"),
                           "<Font image=\"Fonts\\fonttime.png\" charlist=\"0123\"/>");
         },
         &ContentTest::WalkFonts,
         {"Font 'Fonts\\fonttime.png': the glyph scan finds", "no Font 'Fonts\\fontingame.png'"},
         {"no Font 'Fonts\\fonttime.png'"}},
        {"a sound in another letter case",
         [](const ScratchDir &d) {
             // The event is there with a file, and just the spelling is wrong. The report must
             // therefore name the file but not claim that the event is missing, while events such
             // as find_item really are.
             WriteTextFile(d.file("sound.ini"), "[hint]\nfile0=Sound\\Hint.ogg\n");
         },
         &ContentTest::WalkSoundEvents,
         {"sound.ini [hint] file0: 'Sound\\Hint.ogg' is spelled 'hint.ogg' on disk",
          "no event [find_item]"},
         {"no event [hint]"}},
        {"a glyph with an empty edge column",
         [](const ScratchDir &d) {
             auto image = fw::MemoryImage::Create(8, 6);
             for (int y = 0; y < 6; ++y)
                 for (int x = 1; x <= 6; ++x)
                     image->GetBits()[y * 8 + x] = x == 1 ? 0x14FFFFFF : x == 4 ? 0 : 0xFFFFFFFF;
             image->BitsChanged();
             fw::WritePngFile(*image, d.file("Fonts/gap.png").c_str());
             WriteTextFile(d.file("Fonts/fonts.xml"), "<Font image=\"Fonts\\gap.png\" charlist=\"ab\"/>");
         },
         &ContentTest::WalkGlyphSpacing,
         {"Font 'Fonts\\gap.png': 'a' shows nothing in its left column"},
         {"'a' shows nothing in its right column", "'b' shows nothing"}},
        {"a time font that spaces the map's label its own way",
         [](const ScratchDir &d) {
             std::string fonts = ReadTextFile(d.file("Fonts/fonts.xml"));
             // The inner search finds the entry of the time font, and the outer one finds the
             // first interval after it, so the intervals of other fonts stay as they are. The
             // replacement relies on the value being a single digit.
             size_t at = fonts.find("charinterval=", fonts.find("image=\"Fonts\\fonttime.png\""));
             fonts.replace(at, std::string("charinterval=\"0\"").size(), "charinterval=\"1\"");
             WriteTextFile(d.file("Fonts/fonts.xml"), fonts);
         },
         &ContentTest::WalkMapDoneLabel,
         {"the map's 'Complete' label differs in"},
         {}},
        {"a see-through box, an off-centre OK, a page label",
         [](const ScratchDir &d) {
             auto image = fw::MemoryImage::Create(64, 64);
             // Every pixel gets the alpha 0xEE, so the whole inner area of 48 by 48 is reported:
             // the 2304 in the expected text.
             for (int i = 0; i < 64 * 64; ++i)
                 image->GetBits()[i] = 0xEE203050;
             image->BitsChanged();
             fw::WritePngFile(*image, d.file("Graphics/panel_small.png").c_str());
             WriteTextFile(d.file("Menu/menu-edit-player.xml"),
                           "<Screen xc=\"0.5\" bgImage=\"Graphics\\panel_small.png\">"
                           "<Button name=\"btnOk\" xc=\"0.41\"/></Screen>");
             WriteTextFile(d.file("Menu/menu-map-pagebuttons.xml"),
                           "<Screen><Text name=\"txtPages\" text=\"title_map\"/></Screen>");
         },
         &ContentTest::WalkScreensOverOthers,
         {"Menu\\menu-edit-player.xml bgImage: 'Graphics\\panel_small.png' lets what lies under it "
          "show through 2304 pixels",
          "Menu\\menu-edit-player.xml: btnOk is off the box's middle line",
          "Menu\\menu-map-pagebuttons.xml: a text stays on the map"},
         {"menu-pause.xml", "btnLogo"}},
        {"a broken scene",
         [](const ScratchDir &d) {
             // The levels are counted from 1 without a gap, so taking away the second leaves a
             // count of one, whatever further level files the copy still holds.
             std::filesystem::remove(d.file("Levels/level_2.xml"));
             WriteTextFile(d.file("Levels/level_1.xml"), kBrokenLevel);
             WriteTextFile(d.file("Levels/locations.xml"), kBrokenLocations);
         },
         &ContentTest::WalkLevels,
         {"only 1 level files", "only 6 objects in the scene",
          "object 6 '?': its class is not in Levels\\objects.xml",
          "object 5 'gem' at (0.9500, 0.5000): reaches into the right-hand panel",
          "object 3 'ball' at (0.3000, 0.6000): shows only ",
          "1 active objects of class 'ball': one has no partner",
          "levelTime 20 s for 3 items to find",
          "the map icon reaches off the map or into the panel",
          "the task kind 'findbyicon' is used 0 times"},
         {"objectClassCount", "object 1 'coin'", "object 2 'coin'"}},
    };
    for (Case &c : cases) {
        // The walks use relative paths, so this copy must be where those paths lead while the case
        // runs. It is declared inside the loop, so each case starts with undamaged content.
        ScratchDir broken;
        ASSERT_TRUE(CopyContentInto(broken));
        c.breakIt(broken);
        // The class table and the image cache both outlive a case. An image cached from the copy
        // before has the same relative path, and a replaced file such as panel_small.png would
        // then not be read again.
        gGameCore.shapeClassCount = 0;
        images.clear();
        Faults faults;
        (this->*c.walk)(faults);
        std::string report = faults.Report();
        for (const char *want : c.want)
            EXPECT_NE(report.find(want), std::string::npos) << c.name << ": no '" << want << "' in\n"
                                                            << report;
        for (const char *unwanted : c.notWanted)
            EXPECT_EQ(report.find(unwanted), std::string::npos)
                << c.name << ": '" << unwanted << "' in\n" << report;
    }
}


// --- Items in sight ---

// Share of an active object's pixels that must stay in sight in the drawn
// scene. A card is found in its turn by the rank in its upper corner: it
// shows more of itself, and nearly all of its upper half.
constexpr double MIN_VISIBLE_SHARE = 0.40;
// Cards are held to this limit in place of the general one above it.
constexpr double MIN_CARD_VISIBLE_SHARE = 0.55;
constexpr double MIN_CARD_UPPER_SHARE = 0.95;
// At most this share in sight, an active object counts as partly covered; a
// scene covers at least a third of its active objects.
constexpr double COVERED_SHARE = 0.85;
// The side panel is drawn over the screen from this pixel column on.
constexpr int PANEL_FIRST_DRAWN_COLUMN = 660;

// The top-left pixel where the location drawing puts an object's image: its
// centre in single precision, truncated toward zero, one pixel higher for an
// image that reaches above the screen.
void DrawnCorner(const ObjectItem &o, int w, int h, int &left, int &top)
{
    float y = o.yc;
    // The cast truncates first, so an image that reaches less than one pixel above the screen is
    // not moved. With yc 0.01 and a height of 40 the value is 6 - 20 = -14, and the image is drawn
    // one pixel higher, at -15.
    if ((int)(600.0f * o.yc - (float)(h / 2)) < 0)
        y -= 1.0f / 600.0f;
    // The half here is not rounded, unlike in Hits. A width of 41 at 0.5 gives 400 - 20.5 = 379.5,
    // which becomes 379, where the whole-number half would give 380.
    left = DoubleToInt(800.0f * o.xc - (float)w / 2);
    top = DoubleToInt(600.0f * y - (float)h / 2);
}

// The shares of an object's opaque pixels in sight: of all of them, and of
// those in the upper half of its image.
struct Sight {
    // Both stay 0 for an object without an image, which an active object then fails with.
    double all = 0, upper = 0;
};

// The sight of every object in the scene as first drawn: a pixel is in sight
// on the screen, left of the panel and under no opaque pixel of a later object.
std::vector<Sight> SightOfObjects(const CLocationView &loc)
{
    // One flag for each screen pixel, row by row, so pixel (sx, sy) is at sy * 800 + sx. It is set
    // where an object already handled is opaque.
    std::vector<bool> covered(800 * 600, false);
    std::vector<Sight> sights(loc.objectCount);
    // Goes from the last object to the first, that is from the top of the scene down. When an
    // object is reached, covered holds exactly what lies over it. Unlike in ClickablePixels,
    // active objects cover too, since this is the scene before anything is found.
    for (int k = loc.objectCount - 1; k >= 0; --k) {
        const fw::MemoryImage *image = loc.objects[k].sceneImage;
        if (!image)
            continue;
        const int w = image->GetWidth(), h = image->GetHeight();
        // Index 0 counts the whole image and index 1 its upper half.
        int left, top, seen[2] = {0, 0}, total[2] = {0, 0};
        DrawnCorner(loc.objects[k], w, h, left, top);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if ((image->GetPixel(x, y) >> 24) <= HIT_ALPHA)
                    continue;
                // The half is cut to whole rows: at a height of 41, rows 0 to 19 are the upper
                // half. The value is 1 or 0 so that it can be added to the counts.
                const int half = y < h / 2 ? 1 : 0;
                ++total[0];
                total[1] += half;
                const int sx = left + x, sy = top + y;
                // The pixel has already been counted in the total, so parts off the screen lower
                // the share. Leaving here also keeps the index into covered in range.
                if (sx < 0 || sx >= 800 || sy < 0 || sy >= 600)
                    continue;
                if (sx < PANEL_FIRST_DRAWN_COLUMN && !covered[sy * 800 + sx]) {
                    ++seen[0];
                    seen[1] += half;
                }
                // Set after the test, so that an object is not hidden by its own pixel. Pixels
                // behind the panel are marked too, which changes nothing, since they are not
                // counted as seen anyway.
                covered[sy * 800 + sx] = true;
            }
        }
        // An image without a single opaque pixel gets 0 and not a division by zero.
        sights[k].all = total[0] ? (double)seen[0] / total[0] : 0.0;
        sights[k].upper = total[1] ? (double)seen[1] / total[1] : 0.0;
    }
    return sights;
}

std::string Percent(double share)
{
    // The fraction is cut off and not rounded, so a share of 0.399 is printed as 39% and does not
    // read as the 40% it fell short of.
    return std::to_string((int)(100 * share)) + "%";
}

// Every active object of every location of every level keeps enough of
// itself in sight, and every location covers enough of them.
void CheckItemsInSight(Faults &faults)
{
    // The objects hold indices into the class table, so it must be filled before the levels are
    // loaded. The function reads the files by relative path, which lets the tests below use it on
    // the sample and on a damaged copy.
    if (!gGameCore.ParseShapeClasses(SHAPE_CLASS_FILE)) {
        faults.Add(SHAPE_CLASS_FILE, "does not load");
        return;
    }
    const int levels = gGameCore.CountLevels();
    for (int n = 1; n <= levels; ++n) {
        gGameCore.currentLevel = n;
        gGameCore.LoadLevel();
        for (int i = 0; i < gGameCore.locationCount; ++i) {
            const CLocationView &loc = gGameCore.locations[i];
            const std::string where = "Levels\\level_" + std::to_string(n) + ".xml Location '" +
                                      loc.name + "'";
            std::vector<Sight> sights = SightOfObjects(loc);
            int active = 0, covered = 0;
            for (int k = 0; k < loc.objectCount; ++k) {
                const ObjectItem &o = loc.objects[k];
                // Decoys need not be seen, and an object of unknown class has no name to report;
                // WalkLevels deals with the latter. Neither counts among the active objects of the
                // scene.
                if (!o.active || o.class_index < 0)
                    continue;
                const char *cls = gGameCore.shapeClasses[o.class_index].name;
                const std::string at = where + " object " + std::to_string(k + 1) + " '" + cls + "'";
                // A name that is no heart card gives a negative position. A card is judged as one
                // wherever it lies, even in a location whose task is not about cards.
                const bool card = HeartCardPosition(cls) >= 0;
                const double least = card ? MIN_CARD_VISIBLE_SHARE : MIN_VISIBLE_SHARE;
                ++active;
                // The limit itself still counts as covered. An item that is hidden too far counts
                // here as well, so it is both a fault and part of the third.
                covered += sights[k].all <= COVERED_SHARE ? 1 : 0;
                if (sights[k].all < least)
                    faults.Add(at, "only " + Percent(sights[k].all) + " of it in sight, at least " +
                                       Percent(least) + " needed");
                if (card && sights[k].upper < MIN_CARD_UPPER_SHARE)
                    faults.Add(at, "only " + Percent(sights[k].upper) +
                                       " of its upper half, with the rank, in sight");
            }
            // Multiplying avoids rounding: of 10 active objects 4 must be covered, since 3 * 3 = 9
            // is less than 10, and of 9 it takes 3. A scene with no active objects passes.
            if (3 * covered < active)
                faults.Add(where, "only " + std::to_string(covered) + " of its " +
                                      std::to_string(active) +
                                      " active objects are partly covered, a third needed");
        }
    }
}

TEST_F(ContentTest, EveryActiveItemStaysInSightAndAThirdArePartlyCovered)
{
    Faults faults;
    CheckItemsInSight(faults);
    EXPECT_TRUE(faults.Empty()) << faults.Report();
}

// Two scenes: in one a ball lies under a teapot and the king of hearts under
// the five; the other covers nothing.
const char kSightLevel[] =
    "<Level levelTime=\"200\">"
    "<Location name=\"loc_hidden\" objectClassCount=\"4\"/>"
    "<Location name=\"loc_open\" objectClassCount=\"2\"/></Level>";
// In loc_hidden four objects are active and two of them, the ball and the king, lie under
// something. 3 * 2 = 6 is not less than 4, so the scene as a whole passes and just its two hidden
// items are reported. In loc_open nothing is covered, and 0 is less than 2.
const char kSightLocations[] =
    "<LocationList>"
    "<LocationDesc name=\"loc_hidden\" bgImage=\"Graphics\\back_menu.jpg\" taskText=\"task_list\">"
    "<ObjectItem class=\"ball\" xc=\"0.3\" yc=\"0.5\"/>"
    "<ObjectItem class=\"teapot\" xc=\"0.3\" yc=\"0.5\" active=\"false\"/>"
    "<ObjectItem class=\"heartking\" xc=\"0.6\" yc=\"0.4\"/>"
    "<ObjectItem class=\"heart5\" xc=\"0.6\" yc=\"0.4\"/>"
    "<ObjectItem class=\"coin\" xc=\"0.1\" yc=\"0.8\"/>"
    "</LocationDesc>"
    "<LocationDesc name=\"loc_open\" bgImage=\"Graphics\\back_menu.jpg\" taskText=\"task_list\">"
    "<ObjectItem class=\"coin\" xc=\"0.2\" yc=\"0.5\"/>"
    "<ObjectItem class=\"ball\" xc=\"0.5\" yc=\"0.5\"/>"
    "</LocationDesc></LocationList>";

TEST_F(ContentTest, TheSightCheckNamesAHiddenItemAHiddenCardAndAnOpenScene)
{
    ScratchDir broken;
    ASSERT_TRUE(CopyContentInto(broken));
    // With the second level gone the count ends at one, so just the scenes written here are
    // judged.
    std::filesystem::remove(broken.file("Levels/level_2.xml"));
    WriteTextFile(broken.file("Levels/level_1.xml"), kSightLevel);
    WriteTextFile(broken.file("Levels/locations.xml"), kSightLocations);
    Faults faults;
    CheckItemsInSight(faults);
    const std::string report = faults.Report();
    for (const char *want : {"Location 'loc_hidden' object 1 'ball': only ",
                             "Location 'loc_hidden' object 3 'heartking': only ",
                             "of its upper half, with the rank, in sight",
                             "Location 'loc_open': only 0 of its 2 active objects"})
        EXPECT_NE(report.find(want), std::string::npos) << "no '" << want << "' in\n" << report;
    // The five lies on top of the king and the coin lies alone, so neither object 4 nor object 5
    // may be named. The last text would mean that loc_hidden was blamed for covering too little.
    for (const char *unwanted : {"object 4", "object 5", "loc_hidden': only"})
        EXPECT_EQ(report.find(unwanted), std::string::npos) << "'" << unwanted << "' in\n" << report;
}

} // namespace
