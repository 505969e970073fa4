// Runs the real application headless on a copy of the sample content and prints
// (1) the time from start to the end of the loading work against a bare decode
// of the same image and sound files, and (2) frames per second of the main menu,
// drawn by the software renderer on a fixed frame clock (no waiting).
// Usage: bench_app [content folder]   (default: ../data beside the build)
#include "engine/OggManager.h"
#include "engine/PlayerManager.h"
#include "game/ApplicationMode.h"
#include "game/GameApp.h"
#include "game/GameCore.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Image.h"
#include "platform/OggDecoder.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

// Decodes every image of the loading folders and every sound, as plainly as possible.
double BareDecode()
{
    Clock::time_point t0 = Clock::now();
    size_t pixels = 0, samples = 0;
    for (const char *folder : {"kemblo/", "Graphics/", "Graphics/Shapes/"}) {
        for (const char *mask : {"*.png", "*.jpg", "*.tga", "*.bmp"}) {
            for (const std::string &name : fw::FindFiles((std::string(folder) + mask).c_str())) {
                std::unique_ptr<fw::MemoryImage> img = fw::LoadImageFile((folder + name).c_str());
                if (img)
                    pixels += (size_t)img->GetWidth() * img->GetHeight();
            }
        }
    }
    for (const std::string &name : fw::FindFiles("Sound/*.ogg")) {
        long n = fw::DecodeOggBare(("Sound/" + name).c_str());
        if (n > 0)
            samples += (size_t)n;
    }
    Clock::time_point t1 = Clock::now();
    fprintf(stderr, "(bare decode: %zu pixels, %zu samples)\n", pixels, samples);
    return Seconds(t0, t1);
}

} // namespace

int main(int argc, char **argv)
{
    std::string source = argc > 1 ? argv[1] : fw::ProgramDir() + "/../../data";
    char scratch[] = "/tmp/quorvel-bench-XXXXXX";
    if (!mkdtemp(scratch)) {
        fprintf(stderr, "no scratch folder\n");
        return 1;
    }
    std::string copy = "cp -r '" + source + "/.' '" + scratch + "/'";
    if (system(copy.c_str()) != 0) {
        fprintf(stderr, "cannot copy %s\n", source.c_str());
        return 1;
    }
    fw::SetCurrentDir(scratch);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("XDG_CONFIG_HOME", scratch, 1);

    double bare = BareDecode();

    Clock::time_point start = Clock::now();
    GameApp *app = new GameApp();
    gGameApp = app;
    app->mChangeToProgramDir = false;
    if (!app->Init()) {
        fprintf(stderr, "the application did not start\n");
        return 1;
    }
    fw::RunScript toLoaded;
    toLoaded.frames = 1;
    Clock::time_point loaded = start;
    bool seen = false;
    while (!seen) {
        app->RunScripted(toLoaded);
        if (gGameCore.loadingDone) {
            loaded = Clock::now();
            seen = true;
        }
    }

    // Past the intro logos on the fixed clock, to the main menu with a player.
    gPlayerManager.AddPlayer("Bench");
    gPlayerManager.ConfirmChanges();
    fw::RunScript intro;
    intro.frames = 60;
    intro.fixedClock = true;
    for (int i = 0; i < 40 && gApplicationMode != MENU; ++i)
        app->RunScripted(intro);

    fw::RunScript menu;
    menu.frames = 600;
    menu.fixedClock = true;
    Clock::time_point f0 = Clock::now();
    app->RunScripted(menu);
    Clock::time_point f1 = Clock::now();

    printf("start to end of loading: %.3f s; bare decode of the same files: %.3f s; ratio %.2f\n",
           Seconds(start, loaded), bare, Seconds(start, loaded) / bare);
    printf("main menu (%s): %.0f frames per second over %d frames\n",
           GetApplicationModeName(gApplicationMode), menu.frames / Seconds(f0, f1), menu.frames);

    delete app;
    gGameApp = nullptr;
    std::string clean = std::string("rm -rf '") + scratch + "'";
    return system(clean.c_str()) == 0 ? 0 : 0;
}
