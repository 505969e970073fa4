// The input record builders and the key and button state table.
#include "platform/Input.h"

#include <atomic>

namespace fw {

namespace {

// Written by the main thread's event loop, read by whichever thread asks.
std::atomic<bool> gKeyDown[KEY_STATE_COUNT];

// Keys that have a left and a right variant, and the plain code both report.
struct KeyPair {
    int left, right, either;
};
constexpr KeyPair kPairs[] = {
    {VK_LSHIFT, VK_RSHIFT, VK_SHIFT},
    {VK_LCONTROL, VK_RCONTROL, VK_CONTROL},
};

bool InTable(int virtualKey) { return virtualKey >= 0 && virtualKey < KEY_STATE_COUNT; }

MSG Make(uint32_t message, int32_t wParam, int x, int y, HWND hwnd)
{
    MSG m{};
    m.hwnd = hwnd;
    m.message = message;
    m.wParam = wParam;
    m.pt.x = x;
    m.pt.y = y;
    return m;
}

} // namespace

MSG MakeMouseMove(int x, int y, HWND hwnd) { return Make(WM_MOUSEMOVE, 0, x, y, hwnd); }

MSG MakeMouseDown(int x, int y, HWND hwnd) { return Make(WM_LBUTTONDOWN, 0, x, y, hwnd); }

MSG MakeMouseWheel(int notches, HWND hwnd) { return Make(WM_MOUSEWHEEL, notches, 0, 0, hwnd); }

MSG MakeChar(char c, HWND hwnd) { return Make(WM_CHAR, (int32_t)(signed char)c, 0, 0, hwnd); }

MSG MakeKeyDown(int virtualKey, HWND hwnd) { return Make(WM_KEYDOWN, virtualKey, 0, 0, hwnd); }

bool IsKeyDown(int virtualKey)
{
    return InTable(virtualKey) && gKeyDown[virtualKey].load(std::memory_order_relaxed);
}

bool IsLeftButtonDown() { return IsKeyDown(VK_LBUTTON); }

int16_t GetAsyncKeyState(int virtualKey)
{
    return IsKeyDown(virtualKey) ? (int16_t)0x8000 : (int16_t)0;
}

void SetKeyDown(int virtualKey, bool down)
{
    if (!InTable(virtualKey))
        return;
    gKeyDown[virtualKey].store(down, std::memory_order_relaxed);
    for (const KeyPair &p : kPairs) {
        if (virtualKey == p.left || virtualKey == p.right) {
            bool either = IsKeyDown(p.left) || IsKeyDown(p.right);
            gKeyDown[p.either].store(either, std::memory_order_relaxed);
        }
    }
}

void ClearKeyStates()
{
    for (std::atomic<bool> &k : gKeyDown)
        k.store(false, std::memory_order_relaxed);
}

} // namespace fw
