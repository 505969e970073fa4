// SDL keys and buttons as virtual-key codes.
#include "platform/SdlInput.h"

#include "platform/Input.h"

namespace fw {

namespace {

struct KeyName {
    SDL_Keycode sdl;
    int vk;
};

// Letters and digits are missing here because VirtualKeyFromSdlKey computes them. Several keys may
// share one code: both Enter keys give VK_RETURN and both Alt keys VK_MENU, while Shift and Ctrl
// keep separate left and right codes.
constexpr KeyName kKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},   {SDLK_TAB, VK_TAB},         {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},  {SDLK_ESCAPE, VK_ESCAPE},   {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},     {SDLK_PAGEDOWN, VK_NEXT},   {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},        {SDLK_LEFT, VK_LEFT},       {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},      {SDLK_DOWN, VK_DOWN},       {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},    {SDLK_LSHIFT, VK_LSHIFT},   {SDLK_RSHIFT, VK_RSHIFT},
    {SDLK_LCTRL, VK_LCONTROL},   {SDLK_RCTRL, VK_RCONTROL},  {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},        {SDLK_F1, VK_F1},           {SDLK_F2, VK_F2},
    {SDLK_F3, VK_F3},            {SDLK_F4, VK_F4},           {SDLK_F5, VK_F5},
    {SDLK_F6, VK_F6},            {SDLK_F7, VK_F7},           {SDLK_F8, VK_F8},
    {SDLK_F9, VK_F9},            {SDLK_F10, VK_F10},         {SDLK_F11, VK_F11},
    {SDLK_F12, VK_F12},
};

} // namespace

int VirtualKeyFromSdlKey(SDL_Keycode key)
{
    // SDL numbers letter keys by their lowercase ASCII characters, virtual-key codes by the
    // uppercase ones, so the offset from a is added to 'A': SDLK_c is 2 past SDLK_a and gives 'C',
    // 67.
    if (key >= SDLK_a && key <= SDLK_z)
        return 'A' + (int)(key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9)
        return '0' + (int)(key - SDLK_0);
    for (const KeyName &k : kKeys)
        if (k.sdl == key)
            return k.vk;
    // TrackSdlEvent takes 0 as false, so a key without a code leaves the state table untouched.
    return 0;
}

int VirtualKeyFromSdlButton(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT:
        return VK_LBUTTON;
    case SDL_BUTTON_RIGHT:
        return VK_RBUTTON;
    case SDL_BUTTON_MIDDLE:
        return VK_MBUTTON;
    default:
        return 0;
    }
}

void TrackSdlEvent(const SDL_Event &event)
{
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // The keycode follows the keyboard layout, not the key's place. Auto-repeat sends further
        // SDL_KEYDOWN events, which only mark the key down again.
        if (int vk = VirtualKeyFromSdlKey(event.key.keysym.sym))
            SetKeyDown(vk, event.type == SDL_KEYDOWN);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (int vk = VirtualKeyFromSdlButton(event.button.button))
            SetKeyDown(vk, event.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_WINDOWEVENT:
        // A key let go while another window has the focus may send no release here, and would
        // otherwise stay down in the table.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            ClearKeyStates();
        break;
    default:
        break;
    }
}

} // namespace fw
