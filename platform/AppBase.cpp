/*
 * Runs the application on SDL: opens the window, renderer and audio device, then turns SDL events,
 * a 10 ms update clock and displayed frames into calls on the widgets. SetCommandLine comes before
 * Init, and Init before a run. Each pass of the main loop takes the events, runs the update steps
 * that are due and draws, while LoadResources works on a second thread; atomic flags carry
 * shutdown and the end of loading between the two. The push functions at the end queue made-up SDL
 * events, which the same event code handles like real ones.
 */
#include "platform/AppBase.h"

#include "platform/AudioDevice.h"
#include "platform/Clock.h"
#include "platform/EventQueue.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/MusicInterface.h"
#include "platform/Renderer.h"
#include "platform/SdlInput.h"
#include "platform/SettingsStore.h"

#include <SDL.h>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace fw {

AppBase *gApp = nullptr;

namespace {

SDL_Renderer *Sdl(void *r) { return static_cast<SDL_Renderer *>(r); }

// True when there is a display to open a window on.
bool HaveDisplay()
{
    // A driver named in the environment decides alone; DISPLAY and WAYLAND_DISPLAY count only when
    // none is named.
    const char *driver = getenv("SDL_VIDEODRIVER");
    if (driver && *driver)
        return strcmp(driver, "offscreen") != 0 && strcmp(driver, "dummy") != 0;
    return (getenv("DISPLAY") && *getenv("DISPLAY")) ||
           (getenv("WAYLAND_DISPLAY") && *getenv("WAYLAND_DISPLAY"));
}

// The 8-bit codes of a UTF-8 text; characters beyond 255 are dropped.
std::vector<char> Latin1FromUtf8(const char *s)
{
    // Bytes C3 A9 show the decoding: the lead byte leaves 3, and (3 << 6) | 0x29 gives 233, the
    // Latin-1 code of e acute.
    std::vector<char> out;
    const unsigned char *p = reinterpret_cast<const unsigned char *>(s);
    while (*p) {
        unsigned cp;
        int extra;
        if (*p < 0x80) {
            cp = *p;
            extra = 0;
        } else if ((*p & 0xE0) == 0xC0) {
            cp = *p & 0x1F;
            extra = 1;
        } else if ((*p & 0xF0) == 0xE0) {
            cp = *p & 0x0F;
            extra = 2;
        } else {
            cp = 0x110000;
            extra = (*p & 0xF8) == 0xF0 ? 3 : 0;
        }
        ++p;
        // Stops at the first byte that is not a continuation, the terminating zero included, so a
        // sequence cut short does not carry the walk past the end of the text.
        for (int i = 0; i < extra && (*p & 0xC0) == 0x80; ++i, ++p)
            cp = (cp << 6) | (*p & 0x3F);
        // Control codes are dropped here; Backspace, Tab, Return and Escape reach the widget
        // through ControlCharOfKey instead.
        if (cp >= 32 && cp <= 255 && cp != 127)
            out.push_back((char)(unsigned char)cp);
    }
    return out;
}

// Keys whose press the window system also reports as a typed control character.
int ControlCharOfKey(int vk)
{
    switch (vk) {
    case VK_BACK:
        return 8;
    case VK_TAB:
        return 9;
    case VK_RETURN:
        return 13;
    case VK_ESCAPE:
        return 27;
    default:
        return 0;
    }
}

int ClickCount(Uint8 button, Uint8 clicks)
{
    // The sign tells the button and the size tells single from double: a right double click is -2.
    // A third quick click still counts as a double, and other buttons give 3 however often they
    // are clicked.
    bool twice = clicks >= 2;
    switch (button) {
    case SDL_BUTTON_LEFT:
        return twice ? 2 : 1;
    case SDL_BUTTON_RIGHT:
        return twice ? -2 : -1;
    default:
        return 3;
    }
}

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

} // namespace

AppBase::AppBase() { gApp = this; }

// The subclass part is already gone when this runs, so a subclass whose LoadResources may still be
// working has to call Shutdown and WaitForLoading in its own destructor.
AppBase::~AppBase()
{
    mShutdown.store(true);
    if (mLoadingThread.joinable())
        mLoadingThread.join();
    // The audio thread stops before the sounds it reads are freed.
    mAudio.reset();
    // The renderer draws into the window, so it goes first.
    DestroyRenderer();
    if (mWindow)
        SDL_DestroyWindow(FromWindowHandle(mWindow));
    mWindow = nullptr;
    if (mSdlStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The installed clock source captures this object and must not outlive it.
    if (mFixedClockInstalled)
        SetClockSource(nullptr);
    // A later AppBase may have taken gApp over; its pointer is left alone.
    if (gApp == this)
        gApp = nullptr;
}

void AppBase::WaitForLoading()
{
    // A joined thread is no longer joinable, so repeated calls return at once. Must not be called
    // from the loading thread, which would be waiting for itself.
    if (mLoadingThread.joinable())
        mLoadingThread.join();
}

void AppBase::SetCommandLine(int argc, char **argv)
{
    mArgs.clear();
    for (int i = 1; i < argc; ++i)
        mArgs.push_back(argv[i] ? argv[i] : "");
}

bool AppBase::Init()
{
    // Each argument is one pair; the first '=' splits name from value, and quotes and
    // any further '=' are dropped: an '=' is part of neither.
    for (const std::string &arg : mArgs) {
        // The argument -name="a=b" gives the name -name, dash included, and the value ab.
        std::string name, value;
        bool inValue = false;
        for (char c : arg) {
            if (c == '"')
                continue;
            if (c == '=') {
                inValue = true;
                continue;
            }
            (inValue ? value : name) += c;
        }
        OnCommandLineParam(name, value);
    }
    // Comes after the parameters, so OnCommandLineParam can still change mChangeToProgramDir.
    if (mChangeToProgramDir)
        SetCurrentDir(ProgramDir().c_str());

    // Stored values replace whatever the command line set in mWindowed and mIs3D; an absent one
    // leaves the field as it was. ScreenMode 0 means windowed.
    if (!mRegKey.empty()) {
        SettingsStoreOpen(mRegKey.c_str());
        int v;
        if (RegistryReadInt("ScreenMode", v))
            mWindowed = v == 0;
        if (RegistryReadInt("Is3D", v))
            mIs3D = v != 0;
    }

    // Must come before SDL starts, which picks its drivers from these variables. The last argument
    // 0 keeps a value already set: with SDL_VIDEODRIVER=offscreen the video driver stays, and only
    // the audio driver becomes dummy.
    if (!HaveDisplay()) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return false;
    mSdlStarted = true;

    // The window stays hidden until MainLoop shows it, so a failed Init flashes nothing on the
    // screen.
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
    if (!mWindowed)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window *window = SDL_CreateWindow(mTitle.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, mWidth, mHeight, flags);
    if (!window)
        return false;
    mWindow = ToWindowHandle(window);

    // A failed query or a rate below 60 leaves mRefreshRate at its default, which also keeps the
    // divisions in MainLoop away from zero.
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window);
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 &&
        mode.refresh_rate >= MIN_REFRESH_RATE)
        mRefreshRate = mode.refresh_rate;
    if (!CreateRenderer())
        return false;

    // Last, once the video side has set itself up: SDL's settings are not guarded
    // against its audio thread. Sound works without an output device: loads
    // succeed and plays go nowhere.
    mAudio = std::make_unique<AudioDevice>();
    mAudio->Open();
    return true;
}

bool AppBase::CreateRenderer()
{
    SDL_Window *window = FromWindowHandle(mWindow);
    SDL_Renderer *r = nullptr;
    // Without acceleration, without a display, or when the accelerated renderer cannot be made,
    // the software one is used.
    if (mIs3D && HaveDisplay())
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!r)
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r)
        return false;
    // Has to be repeated for each new SDL renderer. SDL then also reports mouse positions in
    // logical coordinates, which PumpEvents compares with the widget rectangles.
    SDL_RenderSetLogicalSize(r, mWidth, mHeight);
    mSdlRenderer = r;
    // The Renderer object survives a switch of acceleration and only gets the new SDL handle,
    // because mGraphics keeps a pointer to it.
    if (mRenderer)
        mRenderer->Reset(r);
    else
        mRenderer = std::make_unique<Renderer>(r);
    if (!mGraphics)
        mGraphics = std::make_unique<Graphics>(mRenderer.get());
    return true;
}

void AppBase::DestroyRenderer()
{
    // Textures belong to the SDL renderer and are freed with it, so they are let go first. The
    // null handle left behind makes DrawFrame and ReadFrame return early.
    if (mRenderer)
        mRenderer->Textures().DropAll();
    if (mSdlRenderer)
        SDL_DestroyRenderer(Sdl(mSdlRenderer));
    mSdlRenderer = nullptr;
}

void AppBase::Set3DAccelerated(bool on)
{
    if (on == mIs3D)
        return;
    mIs3D = on;
    // Before Init only the flag is stored, and CreateRenderer picks it up later.
    if (!mWindow)
        return;
    DestroyRenderer();
    CreateRenderer();
}

void AppBase::SwitchScreenMode(bool windowed)
{
    mWindowed = windowed;
    if (mWindow)
        SDL_SetWindowFullscreen(FromWindowHandle(mWindow), windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void AppBase::RegistryWriteInt(const char *name, int value)
{
    if (mRegKey.empty())
        return;
    SettingsStoreOpen(mRegKey.c_str());
    SettingsWriteInt(name, value);
}

bool AppBase::RegistryReadInt(const char *name, int &value)
{
    if (mRegKey.empty())
        return false;
    // Does not open the store itself: that is done by Init, or by an earlier RegistryWriteInt.
    return SettingsReadInt(name, value);
}

std::unique_ptr<MemoryImage> AppBase::LoadImageFile(const char *path) { return fw::LoadImageFile(path); }

SoundManager *AppBase::GetSoundManager() { return mAudio ? &mAudio->Sounds() : nullptr; }

MusicInterface *AppBase::GetMusicInterface() { return mAudio ? &mAudio->Music() : nullptr; }

bool AppBase::PlaySample(int id) { return mAudio && mAudio->PlaySample(id); }

void AppBase::SetMusicVolume(double volume)
{
    if (mAudio)
        mAudio->SetMusicVolume(volume);
}

void AppBase::SetSfxVolume(double volume)
{
    if (mAudio)
        mAudio->SetSfxVolume(volume);
}

void AppBase::Run() { MainLoop(nullptr); }

void AppBase::RunScripted(const RunScript &script) { MainLoop(&script); }

void AppBase::MainLoop(const RunScript *script)
{
    bool fixed = script && script->fixedClock;
    // The fixed clock stays in place from the first fixed run to the end of the
    // object, so the time never runs back between runs.
    if (fixed && !mFixedClockInstalled) {
        // Starting from the current time keeps times taken before the switch comparable with later
        // ones.
        mFixedNow.store(TimeGetTime());
        SetClockSource([this] { return mFixedNow.load(); });
        mFixedClockInstalled = true;
    }
    // A scripted run may be followed by another: the loading work runs once.
    if (!mLoadingStarted) {
        mLoadingStarted = true;
        mLoadingThread = std::thread([this] {
            LoadResources();
            // SDL keeps data per thread (its error text among them) and frees it
            // by itself only for threads of its own.
            SDL_TLSCleanup();
            // The release store pairs with the acquire load in RunUpdateStep: once the main thread
            // sees true, it also sees everything LoadResources wrote.
            mLoadingReturned.store(true, std::memory_order_release);
        });
    }
    if (mWindow)
        SDL_ShowWindow(FromWindowHandle(mWindow));

    // At 60 Hz a frame lasts about 16.67 ms and stands for about 1.67 update steps, the amount
    // handed to OnFrameUpdate.
    const double frameMs = 1000.0 / mRefreshRate;
    const float stepsPerFrame = 100.0f / (float)mRefreshRate;
    double fixedClock = mFixedNow.load();
    // Steps continue from the last run, so short runs in a row still get their steps.
    if (mStepClock < 0)
        mStepClock = TimeGetTime();
    // A reference, so progress made in this run is kept in the member for the next one.
    double &stepClock = mStepClock;
    double nextFrame = TimeGetTime();
    for (int frame = 0; !IsShutdownRequested(); ++frame) {
        if (script && script->frames > 0 && frame >= script->frames)
            break;
        if (script && script->beforeFrame)
            script->beforeFrame(frame);
        PumpEvents();
        if (IsShutdownRequested())
            break;

        if (fixed) {
            fixedClock += frameMs;
            mFixedNow.store((uint32_t)fixedClock);
        }
        double now = TimeGetTime();
        int steps = 0;
        // With a fixed clock at 60 Hz starting from 1000, the first frame sees 1016 and runs one
        // step, to 1010. The next sees 1033 and runs two, to 1030; the leftover milliseconds wait
        // for later frames.
        while (stepClock + UPDATE_STEP_MS <= now && steps < MAX_STEPS_PER_FRAME) {
            stepClock += UPDATE_STEP_MS;
            RunUpdateStep();
            ++steps;
        }
        // After a stall of 1000 ms, 25 steps cover 250 ms and the rest is skipped.
        if (steps == MAX_STEPS_PER_FRAME)
            stepClock = now;
        DrawFrame(stepsPerFrame);

        if (!fixed) {
            // The schedule advances by exact frame lengths, so the fractions cut off by SleepMs do
            // not add up. When it falls more than four frames behind, about 67 ms at 60 Hz, it
            // restarts from now instead of rushing frames out.
            nextFrame += frameMs;
            double wait = nextFrame - TimeGetTime();
            if (wait > 0)
                SleepMs((uint32_t)wait);
            else if (wait < -frameMs * 4)
                nextFrame = TimeGetTime();
        }
    }
    // The loading work checks the shutdown flag between its steps. A scripted run
    // that ran out of frames leaves both running for the next one.
    if (IsShutdownRequested() || !script) {
        Shutdown();
        WaitForLoading();
    }
}

void AppBase::RunUpdateStep()
{
    // The plain flag is enough because it belongs to the main thread. It is set before the hook
    // runs, so the hook cannot be entered twice.
    if (!mLoadingNotified && mLoadingReturned.load(std::memory_order_acquire)) {
        mLoadingNotified = true;
        OnLoadingFinished();
    }
    // Music fades move by one step per update.
    if (mAudio)
        mAudio->Music().Update();
    mWidgetManager.ApplyPending();
    for (Widget *w : mWidgetManager.GetWidgets())
        w->OnTick();
}

void AppBase::DrawFrame(float steps)
{
    mWidgetManager.ApplyPending();
    // Runs before the dirty check, so a widget that marks itself here is drawn in this same frame.
    if (mFrameUpdateEnabled) {
        for (Widget *w : mWidgetManager.GetWidgets())
            w->OnFrameUpdate(steps);
    }
    bool dirty = false;
    for (Widget *w : mWidgetManager.GetWidgets())
        dirty = dirty || w->IsDirty();
    // With nothing dirty no new frame is presented, and the last one stays on screen.
    if (!dirty || !mSdlRenderer)
        return;
    SDL_Renderer *r = Sdl(mSdlRenderer);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (Widget *w : mWidgetManager.GetWidgets()) {
        if (w->IsDirty()) {
            w->OnDraw(*mGraphics);
            w->ClearDirty();
        }
    }
    SDL_RenderPresent(r);
}

Widget *AppBase::MouseTarget(int x, int y)
{
    const std::vector<Widget *> &ws = mWidgetManager.GetWidgets();
    // Searched from the back, so of overlapping widgets the later one in the list gets the mouse.
    // Right and bottom edges are exclusive: X 100 with width 50 covers 100 to 149.
    for (auto it = ws.rbegin(); it != ws.rend(); ++it) {
        Widget *w = *it;
        if (x >= w->GetX() && y >= w->GetY() && x < w->GetX() + w->GetWidth() &&
            y < w->GetY() + w->GetHeight())
            return w;
    }
    return nullptr;
}

void AppBase::PumpEvents()
{
    mWidgetManager.ApplyPending();
    SDL_Event e;
    // One event at a time: the key table is updated just before each is handed on.
    while (SDL_PollEvent(&e)) {
        TrackSdlEvent(e);
        // Read again for each event, since the handler of the one before may have moved the focus.
        Widget *focus = mWidgetManager.GetFocus();
        switch (e.type) {
        case SDL_QUIT:
            Shutdown();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && focus)
                focus->OnFocusLost();
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && focus)
                focus->OnFocusGained();
            else if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                Shutdown();
            break;
        case SDL_MOUSEMOTION: {
            // Positions outside the logical screen are pulled to its edge: x 810 becomes 799 on a
            // width of 800, so the widget at the border still hears of them.
            int x = Clamp(e.motion.x, 0, mWidth - 1), y = Clamp(e.motion.y, 0, mHeight - 1);
            if (Widget *w = MouseTarget(x, y)) {
                if (e.motion.state != 0)
                    w->OnMouseDrag(x - w->GetX(), y - w->GetY());
                else
                    w->OnMouseMove(x - w->GetX(), y - w->GetY());
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int x = Clamp(e.button.x, 0, mWidth - 1), y = Clamp(e.button.y, 0, mHeight - 1);
            // The mouse is not captured: a release goes to the widget under the pointer, which
            // need not be the one that got the press.
            if (Widget *w = MouseTarget(x, y)) {
                int clicks = ClickCount(e.button.button, e.button.clicks);
                if (e.type == SDL_MOUSEBUTTONDOWN)
                    w->OnMouseDown(x - w->GetX(), y - w->GetY(), clicks);
                else
                    w->OnMouseUp(x - w->GetX(), y - w->GetY(), clicks);
            }
            break;
        }
        case SDL_MOUSEWHEEL:
            if (focus) {
                // The wheel goes to the focused widget, wherever the pointer is. A flipped
                // direction is negated so that the sign means the same on all devices, and purely
                // horizontal scrolling gives 0 and is ignored.
                int n = e.wheel.y;
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
                    n = -n;
                if (n != 0)
                    focus->OnMouseWheel(n);
            }
            break;
        case SDL_TEXTINPUT:
            if (focus) {
                for (char c : Latin1FromUtf8(e.text.text))
                    focus->OnCharTyped(c);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (focus) {
                // Keys without a virtual-key code are ignored. For the others the widget gets
                // OnKeyDown first and the control character, if there is one, second.
                int vk = VirtualKeyFromSdlKey(e.key.keysym.sym);
                if (vk == 0)
                    break;
                if (e.type == SDL_KEYUP) {
                    focus->OnKeyUp(vk);
                    break;
                }
                focus->OnKeyDown(vk);
                if (int c = ControlCharOfKey(vk))
                    focus->OnCharTyped((char)c);
            }
            break;
        default:
            break;
        }
    }
}

std::unique_ptr<MemoryImage> AppBase::ReadFrame()
{
    if (!mSdlRenderer)
        return nullptr;
    SDL_Renderer *r = Sdl(mSdlRenderer);
    int w = 0, h = 0;
    // The image has the size of the renderer's output in real pixels, which differs from the
    // logical size when the window is scaled.
    if (SDL_GetRendererOutputSize(r, &w, &h) != 0 || w <= 0 || h <= 0)
        return nullptr;
    std::unique_ptr<MemoryImage> img = MemoryImage::Create(w, h);
    if (!img)
        return nullptr;
    // The logical viewport would clip the read to the letterboxed area: read the whole output.
    SDL_Rect whole{0, 0, w, h};
    if (SDL_RenderReadPixels(r, &whole, SDL_PIXELFORMAT_ARGB8888, img->GetBits(), w * 4) != 0)
        return nullptr;
    // Forces full opacity whatever alpha was read back: 0x00102030 becomes 0xFF102030.
    for (int i = 0; i < w * h; ++i)
        img->GetBits()[i] |= 0xFF000000u;
    return img;
}

void PushMouseMove(int x, int y, int heldButton)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    // With any other heldButton the state stays 0, and PumpEvents reports a plain move instead of
    // a drag.
    if (heldButton == MOUSE_LEFT)
        e.motion.state = SDL_BUTTON_LMASK;
    else if (heldButton == MOUSE_RIGHT)
        e.motion.state = SDL_BUTTON_RMASK;
    else if (heldButton == MOUSE_MIDDLE)
        e.motion.state = SDL_BUTTON_MMASK;
    SDL_PushEvent(&e);
}

void PushMouseButton(int x, int y, int button, bool down, int clicks)
{
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.x = x;
    e.button.y = y;
    // An unknown button counts as the left one.
    e.button.button = (Uint8)(button == MOUSE_RIGHT ? SDL_BUTTON_RIGHT
                              : button == MOUSE_MIDDLE ? SDL_BUTTON_MIDDLE : SDL_BUTTON_LEFT);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = (Uint8)clicks;
    SDL_PushEvent(&e);
}

void PushMouseWheel(int notches)
{
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = notches;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&e);
}

void PushText(const char *utf8)
{
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event's text is a fixed array: longer input is cut to fit, and the zeroed event supplies
    // the terminator. Null queues an empty text.
    strncpy(e.text.text, utf8 ? utf8 : "", sizeof e.text.text - 1);
    SDL_PushEvent(&e);
}

bool PushKey(int virtualKey, bool down)
{
    // SDL key codes use the lower-case letters, so 'C' becomes SDLK_a + 2, which is SDLK_c. A
    // pressed letter gives OnKeyDown only; typed characters need PushText.
    SDL_Keycode key = SDLK_UNKNOWN;
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        key = SDLK_a + (virtualKey - 'A');
    else if (virtualKey >= '0' && virtualKey <= '9')
        key = SDLK_0 + (virtualKey - '0');
    else {
        static const SDL_Keycode candidates[] = {
            SDLK_BACKSPACE, SDLK_TAB, SDLK_RETURN, SDLK_ESCAPE, SDLK_SPACE, SDLK_PAGEUP,
            SDLK_PAGEDOWN, SDLK_END, SDLK_HOME, SDLK_LEFT, SDLK_UP, SDLK_RIGHT, SDLK_DOWN,
            SDLK_INSERT, SDLK_DELETE, SDLK_LSHIFT, SDLK_RSHIFT, SDLK_LCTRL, SDLK_RCTRL,
            SDLK_LALT, SDLK_F1, SDLK_F2, SDLK_F3, SDLK_F4, SDLK_F5, SDLK_F6, SDLK_F7,
            SDLK_F8, SDLK_F9, SDLK_F10, SDLK_F11, SDLK_F12};
        // Finds the SDL key by running the forward mapping over the candidates; if several map to
        // the same code, the last one wins.
        for (SDL_Keycode k : candidates)
            if (VirtualKeyFromSdlKey(k) == virtualKey)
                key = k;
    }
    // Nothing is queued for a code that no key maps to.
    if (key == SDLK_UNKNOWN)
        return false;
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
    return true;
}

void PushFocus(bool gained)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    // Has an effect only if a widget holds the focus when the event is taken.
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
}

void PushQuit()
{
    // Events already queued are still handled first; PumpEvents then requests shutdown when it
    // reaches this one.
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

} // namespace fw
