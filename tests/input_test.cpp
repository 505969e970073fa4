/*
 * Checks the two things game code reads for input: message records built by the fw::Make
 * functions, and the key table behind SetKeyDown, IsKeyDown and GetAsyncKeyState. The first test
 * compares the fields of each record; the second sets keys and asks for them again. The table is
 * shared state, so that test clears it before and after its work.
 */
#include "platform/Input.h"

#include <gtest/gtest.h>

namespace {

TEST(Input, RecordsCarryWhatTheirMessageSays)
{
    struct Case {
        const char *name;
        fw::MSG msg;
        uint32_t message;
        int32_t wParam;
        int x, y;
    } cases[] = {
        {"move", fw::MakeMouseMove(12, 34), fw::WM_MOUSEMOVE, 0, 12, 34},
        {"press", fw::MakeMouseDown(799, 599), fw::WM_LBUTTONDOWN, 0, 799, 599},
        {"wheel back", fw::MakeMouseWheel(-2), fw::WM_MOUSEWHEEL, -2, 0, 0},
        {"plain char", fw::MakeChar('a'), fw::WM_CHAR, 'a', 0, 0},
        {"char above 127 is negative", fw::MakeChar((char)0xE9), fw::WM_CHAR, -23, 0, 0},
        {"key", fw::MakeKeyDown(fw::VK_BACK), fw::WM_KEYDOWN, 8, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.msg.message, c.message);
        EXPECT_EQ(c.msg.wParam, c.wParam);
        EXPECT_EQ(c.msg.pt.x, c.x);
        EXPECT_EQ(c.msg.pt.y, c.y);
        EXPECT_EQ(c.msg.lParam, 0);
        EXPECT_EQ(c.msg.time, 0u);
    }
    // The sign-extended character keeps its byte: -23 + 256 = 233 = 0xE9.
    EXPECT_EQ(fw::LowByte(fw::MakeChar((char)0xE9).wParam), 0xE9);
}

TEST(Input, KeyTableAnswersAsLastSet)
{
    fw::ClearKeyStates();
    EXPECT_FALSE(fw::IsLeftButtonDown());
    fw::SetKeyDown(fw::VK_LBUTTON, true);
    EXPECT_TRUE(fw::IsLeftButtonDown());
    // The cast compares bit patterns, so a signed return value with its top bit set still equals
    // 0x8000.
    EXPECT_EQ((uint16_t)fw::GetAsyncKeyState(fw::VK_LBUTTON), 0x8000u);
    EXPECT_EQ(fw::GetAsyncKeyState(fw::VK_RBUTTON), 0);

    // Either shift key holds Shift down until both are up.
    fw::SetKeyDown(fw::VK_LSHIFT, true);
    fw::SetKeyDown(fw::VK_RSHIFT, true);
    fw::SetKeyDown(fw::VK_LSHIFT, false);
    EXPECT_TRUE(fw::IsKeyDown(fw::VK_SHIFT));
    fw::SetKeyDown(fw::VK_RSHIFT, false);
    EXPECT_FALSE(fw::IsKeyDown(fw::VK_SHIFT));

    // Codes outside the table are never down and never stored.
    fw::SetKeyDown(-1, true);
    fw::SetKeyDown(fw::KEY_STATE_COUNT, true);
    EXPECT_FALSE(fw::IsKeyDown(-1));
    EXPECT_FALSE(fw::IsKeyDown(fw::KEY_STATE_COUNT));

    fw::ClearKeyStates();
    EXPECT_FALSE(fw::IsLeftButtonDown());
}

} // namespace
