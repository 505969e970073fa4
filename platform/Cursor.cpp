/*
 * Both calls go through SDL and return false, changing nothing, while its video subsystem is not
 * running.
 */
#include "platform/Cursor.h"

#include <SDL.h>

namespace fw {

bool GetCursorPos(int &x, int &y)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return false;
    SDL_GetGlobalMouseState(&x, &y);
    return true;
}

bool SetCursorPos(int x, int y)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return false;
    return SDL_WarpMouseGlobal(x, y) == 0;
}

} // namespace fw
