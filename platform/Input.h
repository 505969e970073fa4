// Input as the game reads it: the window-message record built for every input
// event, the message codes and virtual-key codes content and code were written
// with, and the key and button state table that answers "is this key down now".
#pragma once
#include <cstdint>

#include "platform/Window.h"

namespace fw {

// The application window, as the input record names it.
using HWND = WindowHandle;

// A point in logical pixels of the 800 by 600 screen.
struct POINT {
    int32_t x;
    int32_t y;
};

// One input event. Mouse messages carry the cursor in pt; wheel, character and
// key messages carry their value in wParam and the point (0, 0). lParam and time
// are always 0. Built afresh for every event and passed by value.
struct MSG {
    HWND hwnd;
    uint32_t message;
    int32_t wParam;
    int32_t lParam;
    uint32_t time;
    POINT pt;
};

// Message codes, with the values of the window-message numbers they stand for.
constexpr uint32_t WM_KEYDOWN = 0x100;     // wParam: the virtual-key code
constexpr uint32_t WM_CHAR = 0x102;        // wParam: the 8-bit character, sign-extended
constexpr uint32_t WM_MOUSEMOVE = 0x200;   // pt: the cursor; also every drag
constexpr uint32_t WM_LBUTTONDOWN = 0x201; // pt: the cursor; any mouse button, any click count
constexpr uint32_t WM_MOUSEWHEEL = 0x20A;  // wParam: signed notches, positive away from the user

// Builders of the five records; hwnd is the window the record names.
MSG MakeMouseMove(int x, int y, HWND hwnd = nullptr);
MSG MakeMouseDown(int x, int y, HWND hwnd = nullptr);
MSG MakeMouseWheel(int notches, HWND hwnd = nullptr);
// c is taken as a signed 8-bit code, so 128..255 arrive as -128..-1.
MSG MakeChar(char c, HWND hwnd = nullptr);
MSG MakeKeyDown(int virtualKey, HWND hwnd = nullptr);

// The low byte of wParam, the character or key code that the receivers compare.
inline unsigned char LowByte(int32_t wParam) { return (unsigned char)(wParam & 0xFF); }

// Virtual-key codes, with their usual values.
constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_MBUTTON = 0x04;
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12; // Alt
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21; // Page Up
constexpr int VK_NEXT = 0x22;  // Page Down
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_DELETE = 0x2E;
// Digits and letters are their upper-case ASCII codes ('0'..'9', 'A'..'Z').
constexpr int VK_F1 = 0x70;
constexpr int VK_F2 = 0x71;
constexpr int VK_F3 = 0x72;
constexpr int VK_F4 = 0x73;
constexpr int VK_F5 = 0x74;
constexpr int VK_F6 = 0x75;
constexpr int VK_F7 = 0x76;
constexpr int VK_F8 = 0x77;
constexpr int VK_F9 = 0x78;
constexpr int VK_F10 = 0x79;
constexpr int VK_F11 = 0x7A;
constexpr int VK_F12 = 0x7B;
constexpr int VK_LSHIFT = 0xA0;
constexpr int VK_RSHIFT = 0xA1;
constexpr int VK_LCONTROL = 0xA2;
constexpr int VK_RCONTROL = 0xA3;

// Size of the key and button state table: every virtual-key code is below it.
constexpr int KEY_STATE_COUNT = 256;

// The key and button state table. The platform's event loop sets an entry as it
// takes each press or release from its queue, before the event is handed on, so
// a query made while a message is handled answers as of that message (a quick
// click whose release is still queued reads as down). Any thread may query.

// True while the key or button is down; false for a code outside 0..255.
bool IsKeyDown(int virtualKey);

// The left mouse button, as IsKeyDown(VK_LBUTTON).
bool IsLeftButtonDown();

// The asynchronous key state in its 16-bit form: the top bit (0x8000) set while
// the key is down, 0 otherwise.
int16_t GetAsyncKeyState(int virtualKey);

// Sets one entry (the event loop; tests). A code outside 0..255 is ignored.
// VK_LSHIFT/VK_RSHIFT (and the control pair) also keep VK_SHIFT (VK_CONTROL)
// down while either of the pair is down.
void SetKeyDown(int virtualKey, bool down);

// Releases every key and button (focus lost: releases that happen elsewhere never arrive).
void ClearKeyStates();

} // namespace fw
