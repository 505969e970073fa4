#include "engine/Settings.h"
#include "game/GameApp.h"
#include "game/GameCore.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Shell.h"

#include <cstdio>

int main(int argc, char **argv)
{
    // The start folder takes config.ini and the log before the program's folder
    // takes over: both are ours for the whole run, or this copy writes nothing.
    std::vector<fw::FolderLock> folderLocks;
    std::string message;
    bool claimed = ClaimRuntimeFolders({fw::GetCurrentDir(), fw::ProgramDir()}, folderLocks, message);
    if (!message.empty())
        fputs(message.c_str(), stderr);
    if (!claimed)
        return 1;

    fw::SeedRand(fw::WallClockSeconds());
    GameApp *app = new GameApp();
    gGameApp = app;
    app->SetCommandLine(argc, argv);
    if (app->Init())
        app->Run();
    delete app;
    gGameApp = nullptr;

    OpenFileWithShell("play.url");
    const char *outside = "fscommand\\tarvex.exe";
    if (fw::FileExists(outside)) {
        fw::SleepMs(2500);
        fw::StartProgram(outside);
    }
    return 0;
}
