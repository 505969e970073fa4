// Translation of SDL's input events to virtual-key codes and the key state
// table. For the platform's own event loop only: it includes SDL.
#pragma once
#include <SDL.h>

namespace fw {

// The virtual-key code of an SDL key, 0 when it has none.
int VirtualKeyFromSdlKey(SDL_Keycode key);

// The virtual-key code of an SDL mouse button, 0 when it has none.
int VirtualKeyFromSdlButton(Uint8 button);

// Updates the key and button state table from one event taken from the queue:
// key and button presses and releases, and focus loss (which releases everything).
// Call it before the event is handed to the game.
void TrackSdlEvent(const SDL_Event &event);

} // namespace fw
