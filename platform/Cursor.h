// The mouse pointer's position on the screen, read and set.
#pragma once

namespace fw {

// The pointer's position in screen pixels; false when it cannot be read.
bool GetCursorPos(int &x, int &y);

// Moves the pointer to a screen position; false when the platform cannot.
bool SetCursorPos(int x, int y);

} // namespace fw
