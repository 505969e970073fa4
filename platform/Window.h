// The game window as the engine sees it: an opaque handle and its client size.
#pragma once

namespace fw {

// The platform's window; only platform code knows what it is.
struct NativeWindow;
using WindowHandle = NativeWindow *;

// The size of the window's client area in pixels; 0 x 0 for a null handle.
void GetWindowClientSize(WindowHandle window, int &width, int &height);

} // namespace fw
