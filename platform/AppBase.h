// The application object: window, renderer and main loop, the loading thread,
// the widget tree, the program's own settings, screen mode and 3-D acceleration,
// and image loading. The running application is reachable through gApp.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/Image.h"
#include "platform/Widget.h"
#include "platform/Window.h"

namespace fw {

class AudioDevice;
class Graphics;
class MusicInterface;
class Renderer;
class SoundManager;

// The logical screen that all drawing is laid out on.
constexpr int LOGICAL_WIDTH = 800;
constexpr int LOGICAL_HEIGHT = 600;

// Length of one fixed update step, in milliseconds.
constexpr int UPDATE_STEP_MS = 10;

// The refresh rate assumed when the display reports none, or less than this.
constexpr int MIN_REFRESH_RATE = 60;

// Most update steps run to catch up before a frame: a long stall is dropped, not replayed.
constexpr int MAX_STEPS_PER_FRAME = 25;

// A run that stops by itself, for tests and tools. beforeFrame runs on the main
// thread before each frame's events are taken, so it can queue input (see
// platform/EventQueue.h) or look at what the last frame drew.
struct RunScript {
    // Displayed frames to run; 0 runs until shutdown is requested.
    int frames = 0;
    // The millisecond clock advances by exactly one frame per frame (1000 / refresh
    // rate), with no waiting, whatever the real time.
    bool fixedClock = false;
    std::function<void(int frame)> beforeFrame;
};

class AppBase {
public:
    // Becomes gApp until it is destroyed.
    AppBase();
    virtual ~AppBase();
    AppBase(const AppBase &) = delete;
    AppBase &operator=(const AppBase &) = delete;

    // --- Hooks ---

    // Base initialisation: hands the command line to OnCommandLineParam, changes to
    // the program's folder, reads the settings store, opens the window, the
    // renderer (800 x 600 logical, scaled to the window) and the audio device.
    // False when no window or renderer could be made.
    virtual bool Init();
    // Runs once on the loading thread, which Run starts.
    virtual void LoadResources() {}
    // Called once on the main thread, at the start of the first update step after
    // LoadResources has returned.
    virtual void OnLoadingFinished() {}
    // One name/value pair of the command line ("-name=value"; no '=' gives an empty value;
    // an '=' is part of neither).
    virtual void OnCommandLineParam(const std::string &name, const std::string &value)
    {
        (void)name, (void)value;
    }

    // The arguments after the program name, for Init.
    void SetCommandLine(int argc, char **argv);

    // Starts the loading thread, shows the window and runs the main loop until
    // shutdown is requested; the loading thread is joined before it returns.
    void Run();
    // As Run, for a scripted number of frames (RunScript). Another scripted run
    // may follow; the loading work is started by the first run only.
    void RunScripted(const RunScript &script);

    // Ends the main loop. Any thread.
    void Shutdown() { mShutdown.store(true); }
    bool IsShutdownRequested() const { return mShutdown.load(); }
    // Waits until the loading thread has ended (at once when there is none).
    void WaitForLoading();
    // True once OnLoadingFinished has been called.
    bool IsLoadingFinishedNotified() const { return mLoadingNotified; }
    // True once the loading work has returned on its thread. Any thread.
    bool IsLoadingReturned() const { return mLoadingReturned.load(std::memory_order_acquire); }

    // --- Settings store, screen mode, acceleration ---

    // Stores an integer among the program's own settings; nothing while the
    // registry-key name is empty.
    void RegistryWriteInt(const char *name, int value);
    // Reads one; false (value untouched) when absent or when the key name is empty.
    bool RegistryReadInt(const char *name, int &value);

    // Windowed or full screen (the logical screen is scaled to the display).
    void SwitchScreenMode(bool windowed);
    bool IsWindowed() const { return mWindowed; }

    // True while drawing runs on an accelerated renderer.
    bool Is3DAccelerated() const { return mIs3D; }
    // Switches acceleration: the renderer is made again and images are uploaded
    // again from their pixels at their next draw.
    void Set3DAccelerated(bool on);

    // --- Queries ---

    int GetLogicalWidth() const { return mWidth; }
    int GetLogicalHeight() const { return mHeight; }
    WindowHandle GetWindowHandle() const { return mWindow; }
    WidgetManager *GetWidgetManager() { return &mWidgetManager; }
    // The display's refresh rate in Hz, MIN_REFRESH_RATE when it reports none or less.
    int GetRefreshRate() const { return mRefreshRate; }
    // The drawing context of the window; null before Init.
    Graphics *GetGraphics() { return mGraphics.get(); }

    // Loads an image file (see fw::LoadImageFile); the caller owns the result,
    // null when the file cannot be had.
    virtual std::unique_ptr<MemoryImage> LoadImageFile(const char *path);

    // --- Sound ---

    // The audio device, with its sound manager and music interface; null before Init.
    AudioDevice *GetAudioDevice() { return mAudio.get(); }
    SoundManager *GetSoundManager();
    MusicInterface *GetMusicInterface();
    // Plays sound id once; false when there is no such sound.
    bool PlaySample(int id);
    // Volumes 0..1 (clamped).
    void SetMusicVolume(double volume);
    void SetSfxVolume(double volume);

    // The last presented frame at the logical size; null when there is none.
    std::unique_ptr<MemoryImage> ReadFrame();

    // --- Settings a subclass gives before Init ---

    std::string mTitle;          // window caption
    std::string mProductName;    // shown nowhere else; kept with the title
    std::string mRegKey;         // the name the settings store is kept under
    std::string mProductVersion; // "1.0"
    bool mDebugKeysEnabled = false;
    // Calls each widget's OnFrameUpdate once per displayed frame.
    bool mFrameUpdateEnabled = false;
    // Init changes to the program's folder (tests keep their own folder).
    bool mChangeToProgramDir = true;

protected:
    int mWidth = LOGICAL_WIDTH;
    int mHeight = LOGICAL_HEIGHT;
    bool mIs3D = false;
    bool mWindowed = true;
    WindowHandle mWindow = nullptr;

private:
    bool CreateRenderer();
    void DestroyRenderer();
    void MainLoop(const RunScript *script);
    void PumpEvents();
    void RunUpdateStep();
    void DrawFrame(float steps);
    Widget *MouseTarget(int x, int y);

    std::vector<std::string> mArgs;
    WidgetManager mWidgetManager;
    std::unique_ptr<AudioDevice> mAudio;
    std::unique_ptr<Renderer> mRenderer;
    std::unique_ptr<Graphics> mGraphics;
    void *mSdlRenderer = nullptr;
    int mRefreshRate = MIN_REFRESH_RATE;
    bool mSdlStarted = false;

    std::atomic<bool> mShutdown{false};
    std::atomic<bool> mLoadingReturned{false};
    bool mLoadingStarted = false;
    bool mLoadingNotified = false;
    std::thread mLoadingThread;

    // The clock of a fixed-clock run, in milliseconds; read by any thread.
    std::atomic<uint32_t> mFixedNow{0};
    bool mFixedClockInstalled = false;
    // The time the update steps have been run up to, in milliseconds; -1 before the first run.
    double mStepClock = -1;
};

// The running application; null when none exists.
extern AppBase *gApp;

} // namespace fw
