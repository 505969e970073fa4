// The application object: the logical screen size, the 3-D acceleration state
// and image loading. The running application is reachable through gApp.
#pragma once
#include <memory>

#include "platform/Image.h"
#include "platform/Window.h"

namespace fw {

// The logical screen that all drawing is laid out on.
constexpr int LOGICAL_WIDTH = 800;
constexpr int LOGICAL_HEIGHT = 600;

class AppBase {
public:
    // Becomes gApp until it is destroyed.
    AppBase();
    virtual ~AppBase();
    AppBase(const AppBase &) = delete;
    AppBase &operator=(const AppBase &) = delete;

    // The logical screen size in pixels (800 x 600).
    int GetLogicalWidth() const { return mWidth; }
    int GetLogicalHeight() const { return mHeight; }

    // True while drawing runs with 3-D acceleration.
    bool Is3DAccelerated() const { return mIs3D; }

    // Records the 3-D acceleration state.
    void Set3DAccelerated(bool on) { mIs3D = on; }

    // The application window; null while there is none.
    WindowHandle GetWindowHandle() const { return mWindow; }

    // Loads an image file (see fw::LoadImageFile); the caller owns the result,
    // null when the file cannot be had.
    virtual std::unique_ptr<MemoryImage> LoadImageFile(const char *path);

protected:
    int mWidth = LOGICAL_WIDTH;
    int mHeight = LOGICAL_HEIGHT;
    bool mIs3D = false;
    WindowHandle mWindow = nullptr;
};

// The running application; null when none exists.
extern AppBase *gApp;

} // namespace fw
