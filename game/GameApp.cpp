/*
 * Brings the game up in stages and takes it down again. The constructor loads the language, menus
 * and fonts, which Init() and the loading work then rely on; Init() applies the options before it
 * opens the window and then prepares scores and players. LoadResources() runs on the loading
 * thread and shares the global managers with the main thread through gLoadingLock, taken afresh
 * for each step so that drawing can go on in between. OnLoadingFinished() reports the end through
 * gGameCore.loadingDone. The destructor stops and awaits the loading work before it saves and
 * frees anything.
 */
#include "game/GameApp.h"

#include "engine/EffectManager.h"
#include "engine/FontManager.h"
#include "engine/Log.h"
#include "engine/OggManager.h"
#include "engine/PlayerManager.h"
#include "engine/Settings.h"
#include "engine/SpriteManager.h"
#include "game/ApplicationMode.h"
#include "game/Board.h"
#include "game/GameCore.h"
#include "game/SaveGame.h"
#include "platform/Clock.h"

#include <cstdio>
#include <memory>
#include <string>

// A std::mutex is not recursive: code that runs under it must not lock it again on the same
// thread.
std::mutex gLoadingLock;

namespace {

// The order the constructor loads the screens in.
const MenuScreen kMenuLoadOrder[MENU_COUNT] = {
    MENU_MAIN,          MENU_GAME_OVER,        MENU_HIGHSCORES,           MENU_INGAME,
    MENU_PAUSE,         MENU_OPTIONS,          MENU_MAP,                  MENU_MAP_PAGEBUTTONS,
    MENU_CLEAR_CONFIRMATION, MENU_CONTINUE_CONFIRMATION, MENU_LOCATION_COMPLETE,
    MENU_LEVEL_COMPLETE, MENU_GAME_COMPLETE,   MENU_INSTRUCTIONS,         MENU_INSTRUCTIONS2,
    MENU_INSTRUCTIONS3, MENU_INTRO,            MENU_CREDITS,              MENU_EDIT_PLAYER,
    MENU_LOGO,          MENU_SELECT_PLAYER,    MENU_MOVIE1,
};

// The image folders of the loading work, in loading order.
const char *const kImageFolders[] = {"kemblo\\", "Graphics\\", "Graphics\\Shapes\\"};

} // namespace

void ReadSettingIntDefault(const char *section, const char *key, int *out, int def)
{
    char value[SETTING_BUFFER_SIZE];
    if (!out)
        return;
    *out = ReadSetting(section, key, value, sizeof value) ? ParseInt(value) : def;
}

bool ClaimRuntimeFolders(const std::vector<std::string> &folders, std::vector<fw::FolderLock> &held,
                         std::string &message)
{
    message.clear();
    for (size_t i = 0; i < folders.size(); ++i) {
        const std::string &folder = folders[i];
        // One folder by two names: a second lock of ours would be refused.
        bool again = false;
        // Only earlier entries are compared, so the first name of a folder is the one that takes
        // the lock. If entries 0 and 2 are the same folder, entry 2 is skipped.
        for (size_t j = 0; j < i; ++j)
            again = again || fw::IsSameFile(folder.c_str(), folders[j].c_str());
        if (again)
            continue;
        fw::FolderLock lock;
        // Only HELD_ELSEWHERE ends the run. A lock that fails for another reason is left out of
        // held, and the write test below gets to report the folder.
        if (lock.Take(folder.c_str()) == fw::FolderLock::HELD_ELSEWHERE) {
            message = "quorvel: another copy of the game is running in '" + folder +
                      "'; this one stops without writing anything.\n";
            // Locks taken in earlier rounds stay in held; the caller owns them on this path too.
            return false;
        }
        if (lock.IsHeld())
            held.push_back(std::move(lock));
    }
    // Tested in a second pass, once no folder has turned out to be in use by another copy. The
    // first folder that fails is reported and ends the loop, as one warning covers the run.
    for (const std::string &folder : folders) {
        std::string reason;
        if (!fw::CanWriteInFolder(folder.c_str(), reason)) {
            message += "quorvel: the folder '" + folder + "' cannot be written (" + reason +
                       "): settings, players, saved games and scores will not be kept.\n";
            break;
        }
    }
    return true;
}

GameApp::GameApp()
{
    // Settled before the first GetLanguageText() call. A missing setting is written back as
    // ENGLISH, so the next start finds it.
    if (!ReadSetting("LANGUAGE", "Name", gLanguageName, sizeof gLanguageName)) {
        CopyText(gLanguageName, sizeof gLanguageName, "ENGLISH");
        WriteSetting("LANGUAGE", "Name", gLanguageName);
    }
    // One looked-up text serves as title, product name and registry key, so changing it also
    // changes the key.
    mTitle = GetLanguageText("quorvel");
    mProductName = mTitle;
    mRegKey = mTitle;
    mProductVersion = "1.0";
    mWidth = fw::LOGICAL_WIDTH;
    mHeight = fw::LOGICAL_HEIGHT;
    mDebugKeysEnabled = false;
    mFrameUpdateEnabled = true;

    WriteLog("*** SESSION STARTED ***", LOG_NEW_FILE | LOG_FRAME);
    // A new MenuScreen value needs an entry in kMenuLoadOrder too: a missing one would be filled
    // with 0, which is MENU_MAIN, and load that screen a second time.
    for (MenuScreen screen : kMenuLoadOrder)
        gGameCore.menus[screen].Load(std::string("Menu\\") + MenuScreenFile(screen));
    gFontManager.LoadFonts("Fonts\\fonts.xml");
}

bool GameApp::Init()
{
    int fullScreen = 1, hardware = 1;
    ReadSettingIntDefault("OPTIONS", "btnFullScreen", &fullScreen, 1);
    RegistryWriteInt("ScreenMode", fullScreen);
    ReadSettingIntDefault("OPTIONS", "btn3DHardware", &hardware, 1);
    RegistryWriteInt("Is3D", hardware);
    ReadSettingIntDefault("OPTIONS", "DebugMode", &gDebugMode, 0);
    gEffectManager.SetHighQuality(hardware);

    // The options above are in the registry by now. On failure nothing below has run: no mode is
    // set and no players are prepared.
    if (!fw::AppBase::Init()) {
        WriteLog("GameApp::Init(): the window could not be opened ... FAILED");
        return false;
    }
    gOggManager.SetAudioDevice(GetAudioDevice());
    WriteLog("Init()");
    // The time since the system started: the time since our own start repeats from run to run.
    fw::SeedRand(fw::TickCount());

    gGameCore.ParseShapeClasses("Levels\\objects.xml");
    SetApplicationMode(INTRODUCTION);
    gGameCore.introLogosDone = 0;
    gGameCore.loadingDone = 0;

    // Without a readable score file the table starts from the default scores.
    if (!gGameCore.scores.Load())
        gGameCore.scores.AddDefaultScores();
    gGameCore.levelCount = gGameCore.CountLevels();

    // An all-zero block of SAVE_DATA_SIZE bytes. Being static, it stays valid for the whole run
    // and off the stack.
    static const unsigned char kEmptySave[SAVE_DATA_SIZE] = {};
    gPlayerManager.Init(&gGameCore.menus[MENU_SELECT_PLAYER], kEmptySave, SAVE_DATA_SIZE);
    gGameCore.PlayMusic("Music\\menu.ogg");
    return true;
}

void GameApp::LoadResources()
{
    gEffectManager.Clear();

    board = new Board(this);
    board->Resize(0, 0, GetLogicalWidth(), GetLogicalHeight());
    GetWidgetManager()->AddWidget(board);
    GetWidgetManager()->SetFocus(board);

    {
        std::lock_guard<std::mutex> lock(gLoadingLock);
        ScreenRect rect = gSpriteManager.GetScreenRect();
        WriteLogf(0, "Real Screen Resolution (%d, %d)", rect.logicalWidth, rect.logicalHeight);
    }
    // Asked between steps, outside the lock, so that closing the game does not have to wait for
    // all the loading.
    if (IsShutdownRequested())
        return;
    {
        std::lock_guard<std::mutex> lock(gLoadingLock);
        gOggManager.Init();
        const CMenu &options = gGameCore.menus[MENU_OPTIONS];
        // The sliders come from the options screen the constructor loaded; the sound manager has
        // to be initialised before it takes them.
        gOggManager.SetMusicVolume(options.GetSliderValue("MusicVolume"));
        gOggManager.SetSfxVolume(options.GetSliderValue("SfxVolume"));
    }
    if (IsShutdownRequested())
        return;

    // All folders are counted before the first image is loaded, so the total stays fixed while
    // texturesLoaded climbs. Folders with 2, 30 and 10 images give 42.
    uint32_t total = 0;
    {
        std::lock_guard<std::mutex> lock(gLoadingLock);
        for (const char *folder : kImageFolders)
            total += (uint32_t)gSpriteManager.CountImageFiles(folder);
    }
    texturesTotal.store(total);
    texturesLoaded.store(0);
    for (const char *folder : kImageFolders) {
        // Mode 1 asks for the folder's first file, mode 2 for each one after it. Three files take
        // the calls 1, 2, 2 and a last 2 that returns false and leaves the loop.
        for (int mode = 1; !IsShutdownRequested(); mode = 2) {
            std::string file, path;
            bool decode;
            {
                std::lock_guard<std::mutex> lock(gLoadingLock);
                if (!gSpriteManager.TakeNextImageFile(folder, mode, file))
                    break;
                decode = gSpriteManager.LoadImageBegin(folder, file.c_str(), path);
            }
            // Decoding is the slow part: the main thread keeps drawing meanwhile.
            if (decode) {
                std::string warning;
                std::unique_ptr<fw::MemoryImage> image = CSpriteManager::LoadImageDecode(path, &warning);
                // Locked again only now, because LoadImageEnd() works on the sprite manager the
                // main thread also uses.
                std::lock_guard<std::mutex> lock(gLoadingLock);
                gSpriteManager.LoadImageEnd(path, std::move(image), warning);
            }
            // Counted whether or not the file had to be decoded; otherwise the count would fall
            // short of the total.
            texturesLoaded.fetch_add(1);
            if (mode == 2)
                board->MarkDirty();
        }
    }
    if (IsShutdownRequested())
        return;

    {
        std::lock_guard<std::mutex> lock(gLoadingLock);
        // Can only be decided once the images are loaded. One missing logo image is enough to hide
        // the button.
        if (!gSpriteManager.GetTexture("kemblo\\logo_na.png") ||
            !gSpriteManager.GetTexture("kemblo\\logo_a.png"))
            gGameCore.menus[MENU_MAIN].SetButtonVisible("btnLogo", 0);
    }
    {
        std::lock_guard<std::mutex> lock(gLoadingLock);
        gSpriteManager.menuTextFlag = 1;
        gSpriteManager.effectTextFlag = 1;
        gFontManager.SelectFont("Fonts\\fontingame.png");
    }
    if (IsShutdownRequested())
        return;
    // The main thread plays no sound before loading has finished, and the log
    // keeps its lines whole on its own: the sound files need no loading lock.
    gOggManager.LoadSoundFolder("Sound\\");
}

void GameApp::OnLoadingFinished()
{
    // Loading also returns early on a shutdown; the flag then stays 0, as the resources are
    // incomplete.
    if (IsShutdownRequested())
        return;
    gGameCore.loadingDone = 1;
}

void GameApp::OnCommandLineParam(const std::string &name, const std::string &value)
{
    if (name != "-objects")
        return;
    WriteLog("***********************************");
    gGameCore.GenerateObjectsXml(value.c_str());
    WriteLog("theParamName = \"" + name + "\", theParamValue = \"" + value + "\"");
}

GameApp::~GameApp()
{
    // The loading work must be over before what it uses goes.
    Shutdown();
    // Shutdown() comes first so that the checks in LoadResources() end the work early and keep
    // this wait short.
    WaitForLoading();
    // Progress is kept only from play and from the map.
    if (gApplicationMode == GAME)
        gGameCore.SaveGame(SAVE_FULL);
    else if (gApplicationMode == LOCATION_MAP)
        gGameCore.SaveGame(SAVE_LEVEL_ONLY);
    // Taken out of the widget manager before it is deleted, so no pointer to a freed board remains
    // there. Textures and music go after it.
    GetWidgetManager()->RemoveWidget(board);
    delete board;
    board = nullptr;
    gSpriteManager.DeleteAllTextures();
    gOggManager.FreeMusicManager();
    gOggManager.SetAudioDevice(nullptr);
    WriteLog("*** Session finished ***", LOG_FRAME);
}
