// The game's application object: start-up, the loading work on the loading
// thread, the end of loading, the one command-line switch and shutdown.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/AppBase.h"
#include "platform/Files.h"
#include "platform/Input.h"

class Board;

// Size of the block every new player's saved game starts from, in bytes.
constexpr int SAVE_DATA_SIZE = 28844;

// Held by the loading work around each of its steps, and by the main thread
// around each board update, draw and input call until loading has finished.
extern std::mutex gLoadingLock;

// Reads a config.ini integer as atoi does; def when absent or empty. Writes nothing.
void ReadSettingIntDefault(const char *section, const char *key, int *out, int def);

// Claims the folders a run writes in, before anything is written there: each
// (once, however it is named) is locked into held for the whole run. False when
// another copy of the game holds one: message then says so, and the run must
// write nothing. A folder that cannot be written is said in message too, once,
// and the run goes on. message is empty when there is nothing to say.
bool ClaimRuntimeFolders(const std::vector<std::string> &folders, std::vector<fw::FolderLock> &held,
                         std::string &message);

class GameApp : public fw::AppBase {
public:
    // Reads the language and title, starts the log, loads the menus and fonts.
    GameApp();
    // Saves by mode, removes the board, frees textures and sounds, logs the end.
    ~GameApp() override;

    // Applies the options, starts the platform, reads the shape classes and the
    // scores, counts the levels and prepares the players. False when the platform
    // could not open its window.
    bool Init() override;
    // The loading work, on the loading thread.
    void LoadResources() override;
    // On the main thread once loading has returned: the intro may end.
    void OnLoadingFinished() override;
    // "-objects=PREFIX" writes the shape-class file for PREFIX; others are ignored.
    void OnCommandLineParam(const std::string &name, const std::string &value) override;

    // The input dispatcher: every input record of the board arrives here.
    void HandleInput(fw::MSG message);

    // Sees every input record before it is dispatched (tests); empty by default.
    std::function<void(const fw::MSG &)> inputObserver;

    Board *board = nullptr;                 // created by the loading work; owned
    std::atomic<uint32_t> texturesTotal{0};  // image files the loading work goes through
    std::atomic<uint32_t> texturesLoaded{0}; // of those, gone through so far
};
