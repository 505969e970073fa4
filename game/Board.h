// The game's one widget: it covers the logical screen, runs the per-frame work
// of the current mode, draws it and turns every input event into an input record.
#pragma once
#include "platform/Input.h"
#include "platform/Widget.h"

class GameApp;

// Intro state: the logo being shown, whether its fades were started, and when.
extern int gIntroLogoIndex;
extern bool gIntroLogoShown;
extern float gIntroLogoStart;

class Board : public fw::Widget {
public:
    explicit Board(GameApp *app);
    ~Board() override = default;

    void OnTick() override;
    void OnFrameUpdate(float steps) override;
    void OnDraw(fw::Graphics &graphics) override;
    void OnFocusGained() override { hasFocus = true; }
    void OnFocusLost() override;
    void OnCharTyped(char c) override;
    void OnKeyDown(int virtualKey) override;
    void OnMouseMove(int x, int y) override;
    void OnMouseDown(int x, int y, int clickCount) override;
    void OnMouseDrag(int x, int y) override;
    void OnMouseWheel(int notches) override;

    GameApp *app;         // the application that created the board
    bool hasFocus = true; // the window has the keyboard focus
    int pressMode = -1;   // the mode in which the last mouse press reached the game

private:
    // The intro step; false when the frame ends after the black clear.
    bool DrawIntroduction();
    // The screen of the current mode.
    void DrawModeScreen();
    // Hands a record to the dispatcher, under the loading lock while loading runs.
    void Dispatch(const fw::MSG &message);
};
