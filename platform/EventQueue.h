// Queues input as the window system would deliver it, for scripted runs and
// tests: the events go through the same translation as real ones.
#pragma once

namespace fw {

// Mouse buttons of PushMouseButton.
constexpr int MOUSE_LEFT = 1;
constexpr int MOUSE_MIDDLE = 2;
constexpr int MOUSE_RIGHT = 3;

// Positions are window pixels (the logical screen when the window is 800 x 600).
// heldButton: 0, or the button held during the move (a drag).
void PushMouseMove(int x, int y, int heldButton = 0);
void PushMouseButton(int x, int y, int button, bool down, int clicks = 1);
void PushMouseWheel(int notches);
// UTF-8 text as typed.
void PushText(const char *utf8);
// A key by its virtual-key code; false when the platform has no key for it.
bool PushKey(int virtualKey, bool down);
void PushFocus(bool gained);
void PushQuit();

} // namespace fw
