#include "engine/Settings.h"
#include "game/GameApp.h"
#include "game/GameCore.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Shell.h"

int main(int argc, char **argv)
{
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
